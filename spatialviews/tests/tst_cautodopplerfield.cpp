// The auto-doppler field on a unit holding the auto doppler, linked to the emulated console:
// what a drag of each handle and the arrow keys write, at the editor and at the console, the
// zoom fit, the path following the words, the field's binding, and its drawing without its
// pictures.
#include "SurroundUnitFixture.h"

#include "server/CSimpleNotifier.h"
#include "spatialviews/CAutoDopplerField.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 1;
// kEffectParam n of the auto doppler.
constexpr int kSpeed = 1;
constexpr int kEffectOn = 2;
constexpr int kOffsetX = 5;
constexpr int kOffsetY = 6;
constexpr int kAngle = 7;
constexpr int kCurve = 8;
constexpr int kTransitX = 27;
constexpr int kTransitY = 28;

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void drag(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
void release(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
void key(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The pointer position that hits a handle's middle: the field takes pointer positions one
// pixel left and three up of the event's.
QPoint onHandle(const CAutoDopplerField& f, CAutoDopplerField::HandleType t)
{
    return f.getHandleDeviceRect(t).topLeft() + QPoint(5, 5) + QPoint(1, 3);
}

} // namespace

class tst_CAutoDopplerField : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<CAutoDopplerField> m_field;

    // The path's vertex 3 m ahead of the listener, straight across from left to right, the
    // transit point as never set (5 m ahead), the times all 0: the field fitted to it shows
    // about 19 m across.
    bool bindOnStraightPath()
    {
        if (!m_unit.init(kUnit, SurroundUnitFixture::kAutoDoppler))
            return false;
        const int words[][2] = {{kEffectOn, 1}, {kOffsetX, 3200}, {kOffsetY, 3230}, {kAngle, 180},
                                {kCurve, 64},   {kTransitX, 0},   {kTransitY, 0}};
        for (const auto& w : words)
            if (!m_unit.consoleSets(w[0], w[1]))
                return false;
        for (int n = 17; n <= 22; ++n)
            if (!m_unit.consoleSets(n, 0))
                return false;
        m_field = std::make_unique<CAutoDopplerField>(nullptr, "cAutoDopplerField1");
        m_unit.server().assignServerChannel(m_field.get(), kUnit);
        m_field->zoomFitAct();
        m_field->calcFieldArea();
        return true;
    }
    bool consoleHas(int n, int value)
    {
        return runHostLoopUntil([&] { return m_unit.consoleParam(n) == value; });
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void cleanup()
    {
        m_field.reset();
        m_unit.cleanup();
    }

    // Slider 101 is z = 2^-0.06: 191.85 dm across, 66.718 of the plane's units a decimetre.
    // The vertex (0, 30) lies at x 21 + trunc(6400 * 247 / 12800) = 144 and y 23 +
    // trunc((6400 - 30 * 66.718) * 239 / 12800) = 105; the curve handles 46 pixels (35.73 dm) to
    // each side, the rotation handle 23 pixels (17.48 dm) ahead.
    void handlesWhereTheGeometryPutsThem()
    {
        QVERIFY(bindOnStraightPath());
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleOffset),
                 QRect(139, 100, 10, 10));
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleCurvePlus),
                 QRect(185, 100, 10, 10));
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleCurveMinus),
                 QRect(93, 100, 10, 10));
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleRotation),
                 QRect(139, 78, 10, 10));
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleNone), QRect());
        QCOMPARE(m_field->getHandleTypeFromPos(QPoint(145, 108)), CAutoDopplerField::HandleOffset);
        QCOMPARE(m_field->getHandleTypeFromPos(QPoint(145, 118)), CAutoDopplerField::HandleNone);
    }

    void dragWritesTheWords_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("otherWord");
        QTest::addColumn<int>("otherValue");
        // The drag takes the pointer's own position (the hit test alone moves it one left and
        // three up). The vertex to the pointer at (165, 128): x (-6400 + 144 * 12800 / 247) /
        // 66.718 = 15.92 dm, y -(-6400 + 105 * 12800 / 239) / 66.718 = 11.64 dm.
        QTest::newRow("offset handle")
            << QPoint(145, 108) << QPoint(165, 128) << kOffsetX << 3215 << kOffsetY << 3211;
        // Turned towards (165, 86), (15.92, 45.35) dm: 15.35 ahead and 15.92 right of the
        // vertex, the bearing 90 - atan(15.35 / 15.92) = 46.04 degrees.
        QTest::newRow("rotation handle")
            << QPoint(145, 86) << QPoint(165, 86) << kAngle << 226 << kCurve << 64;
        // Bent through (191, 103), 36.12 dm along the axis and 1.708 dm off it (more than the
        // 1.32 dm of 1.7 pixels): a = 1.708 / 36.12^2 = 0.001309, the curve word
        // 8 log2(200 a) + 136 = 120.53.
        QTest::newRow("curve handle")
            << QPoint(191, 108) << QPoint(191, 103) << kCurve << 120 << kAngle << 180;
        // Within 1.7 pixels of the axis (0.102 dm off it at (191, 105)) the path stays straight.
        QTest::newRow("curve handle on the axis")
            << QPoint(191, 108) << QPoint(191, 105) << kCurve << 64 << kOffsetY << 3230;
        // Bent the other way through (191, 107), 1.503 dm behind the axis: a = -1.503 /
        // 36.12^2 = -0.001152, the curve word -8 log2(-200 a) - 8 = 8.12.
        QTest::newRow("curve handle bent back")
            << QPoint(191, 108) << QPoint(191, 107) << kCurve << 8 << kAngle << 180;
        // Pressed beside every handle: nothing moves.
        QTest::newRow("no handle")
            << QPoint(60, 60) << QPoint(80, 80) << kOffsetX << 3200 << kOffsetY << 3230;
    }
    void dragWritesTheWords()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, word);
        QFETCH(int, value);
        QFETCH(int, otherWord);
        QFETCH(int, otherValue);
        QVERIFY(bindOnStraightPath());
        press(m_field.get(), from);
        drag(m_field.get(), to);
        QCOMPARE(m_unit.editorParam(word), value);
        QCOMPARE(m_unit.editorParam(otherWord), otherValue);
        QVERIFY(consoleHas(word, value));
        QVERIFY(consoleHas(otherWord, otherValue));
        release(m_field.get(), to);
        QCOMPARE(m_field->activeHandle(), int(CAutoDopplerField::HandleNone));
    }

    void arrowsNudgeTheHeldHandle_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("after");
        const int rot = CAutoDopplerField::HandleRotation;
        const int ofs = CAutoDopplerField::HandleOffset;
        const int crv = CAutoDopplerField::HandleCurvePlus;
        // Angles wrap within -180 to 179 (words 0 to 359).
        QTest::newRow("angle 179 up") << rot << kAngle << 359 << int(Qt::Key_Up) << 0;
        QTest::newRow("angle -180 down") << rot << kAngle << 0 << int(Qt::Key_Down) << 359;
        QTest::newRow("angle right") << rot << kAngle << 190 << int(Qt::Key_Right) << 191;
        QTest::newRow("angle left") << rot << kAngle << 190 << int(Qt::Key_Left) << 189;
        // A metre a step.
        QTest::newRow("offset up") << ofs << kOffsetY << 3230 << int(Qt::Key_Up) << 3240;
        QTest::newRow("offset down") << ofs << kOffsetY << 3230 << int(Qt::Key_Down) << 3220;
        QTest::newRow("offset left") << ofs << kOffsetX << 3200 << int(Qt::Key_Left) << 3190;
        QTest::newRow("offset right") << ofs << kOffsetX << 3200 << int(Qt::Key_Right) << 3210;
        QTest::newRow("curve up") << crv << kCurve << 64 << int(Qt::Key_Up) << 65;
        QTest::newRow("curve down") << crv << kCurve << 64 << int(Qt::Key_Down) << 63;
        QTest::newRow("curve left") << crv << kCurve << 64 << int(Qt::Key_Left) << 64;
    }
    void arrowsNudgeTheHeldHandle()
    {
        QFETCH(int, handle);
        QFETCH(int, word);
        QFETCH(int, before);
        QFETCH(int, arrow);
        QFETCH(int, after);
        QVERIFY(bindOnStraightPath());
        QVERIFY(m_unit.consoleSets(word, before));
        m_field->calcFieldArea();
        const QPoint at = onHandle(*m_field, CAutoDopplerField::HandleType(handle));
        press(m_field.get(), at);
        QCOMPARE(m_field->activeHandle(), handle);
        key(m_field.get(), arrow);
        QCOMPARE(m_unit.editorParam(word), after);
        QVERIFY(consoleHas(word, after));
        // Once an arrow was used, the pointer no longer drags until the release.
        QVERIFY(m_field->keyboardLock());
        drag(m_field.get(), at + QPoint(30, 30));
        QCOMPARE(m_unit.editorParam(word), after);
        release(m_field.get(), at);
        QVERIFY(!m_field->keyboardLock());
    }

    // The pointer entering grows the guide circle; reaching a curve handle stretches the lines
    // to both curve handles out, leaving it draws them back in.
    void hoverPlaysTheGuides()
    {
        QVERIFY(bindOnStraightPath());
        // A play ends at the paint that shows its last frame: the field is on screen.
        m_field->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_field.get()));
        QEnterEvent enter(QPointF(60, 60), QPointF(60, 60), m_field->mapToGlobal(QPointF(60, 60)));
        QCoreApplication::sendEvent(m_field.get(), &enter);
        QVERIFY(m_field->mouseInside());
        QVERIFY(m_field->curveCircleAnimation().isPlaying());
        QVERIFY(!m_field->curveLineAnimationMinus().isPlaying());
        sendMouse(m_field.get(), QEvent::MouseMove, QPoint(191, 108), Qt::NoButton);
        QCOMPARE(m_field->hoverHandle(), int(CAutoDopplerField::HandleCurvePlus));
        QVERIFY(m_field->curveLineAnimationMinus().isPlaying());
        QVERIFY(!m_field->angleCircleAnimation().isPlaying());
        // The plays end by themselves, 150 ms on.
        QTRY_VERIFY(!m_field->curveLineAnimationMinus().isPlaying());
        sendMouse(m_field.get(), QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
        QCOMPARE(m_field->hoverHandle(), int(CAutoDopplerField::HandleNone));
        QVERIFY(m_field->curveLineAnimationMinus().isPlaying());
        // The rotation handle has its own circle.
        sendMouse(m_field.get(), QEvent::MouseMove, QPoint(145, 86), Qt::NoButton);
        QCOMPARE(m_field->hoverHandle(), int(CAutoDopplerField::HandleRotation));
        QVERIFY(m_field->angleCircleAnimation().isPlaying());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_field.get(), &leave);
        QVERIFY(!m_field->mouseInside());
        QCOMPARE(m_field->hoverHandle(), int(CAutoDopplerField::HandleNone));
    }

    void arrowsWithoutAHeldHandleDoNothing()
    {
        QVERIFY(bindOnStraightPath());
        for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
            key(m_field.get(), k);
        QCOMPARE(m_unit.editorParam(kAngle), 180);
        QCOMPARE(m_unit.editorParam(kOffsetX), 3200);
        QCOMPARE(m_unit.editorParam(kOffsetY), 3230);
        QCOMPARE(m_unit.editorParam(kCurve), 64);
    }

    // A change of the vertex at the console moves the drawn path once the geometry runs again:
    // 5 dm further right is trunc(5 * 66.718 * 247 / 12800) = 6 pixels.
    void aWordChangeMovesThePath()
    {
        QVERIFY(bindOnStraightPath());
        const QPolygon before = m_field->fieldGeometry().parabolaPoints();
        QVERIFY(!before.isEmpty());
        QVERIFY(m_unit.consoleSets(kOffsetX, 3205));
        m_field->calcFieldArea();
        const QPolygon after = m_field->fieldGeometry().parabolaPoints();
        QCOMPARE(after.size(), before.size());
        // The path's vertices on row 105 each 6 or 7 pixels to the right; the start and end keys
        // among them lie at the transit point, off the path, which stays.
        const auto onPath = [](const QPolygon& points) {
            QPolygon kept;
            for (const QPoint& p : points)
                if (p.y() == 105)
                    kept << p;
            return kept;
        };
        const QPolygon was = onPath(before);
        const QPolygon is = onPath(after);
        // The polyline holds 28000 / 15 = 1866 points: two of them the keys where the path
        // parameter of the transit point falls between two samples.
        QCOMPARE(was.size(), 1864);
        QVERIFY(is.size() >= was.size());
        for (int i = 0; i < was.size(); ++i) {
            const int dx = is.at(i).x() - was.at(i).x();
            QVERIFY2(dx == 6 || dx == 7, qPrintable(QString::number(i)));
        }
        QCOMPARE(m_field->getHandleDeviceRect(CAutoDopplerField::HandleOffset).topLeft(),
                 QPoint(145, 100));
    }

    void zoomFitEmitsTheSliderValue_data()
    {
        QTest::addColumn<int>("transitY");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("level");
        // Within 100 dm: z = 1, s = trunc(0 + 101) = 101.
        QTest::newRow("5 m ahead") << 0 << 101 << 0;
        // 100 m ahead (1000 dm): z = 16, s = trunc(-4 / 6 * 100 + 101) = 34.
        QTest::newRow("100 m ahead") << 6400 + 1000 << 34 << 4;
        // 640 m: z = 64, s = trunc(-100 + 101) = 1.
        QTest::newRow("640 m behind") << 0 + 1 << 1 << 6;
    }
    void zoomFitEmitsTheSliderValue()
    {
        QFETCH(int, transitY);
        QFETCH(int, slider);
        QFETCH(int, level);
        QVERIFY(bindOnStraightPath());
        QVERIFY(m_unit.consoleSets(kTransitX, 6400));
        QVERIFY(m_unit.consoleSets(kTransitY, transitY));
        m_field->calcFieldArea();
        QSignalSpy spy(m_field.get(), &CAutoDopplerField::setZoomSlider);
        m_field->zoomFitAct();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), slider);
        QCOMPARE(m_field->fieldGeometry().zoomLevel(), level);
    }

    void airAbsorptionKeepsItsRange()
    {
        QVERIFY(bindOnStraightPath());
        QVERIFY(m_field->setAirAbsorption(100));
        QVERIFY(!m_field->setAirAbsorption(101));
        QVERIFY(!m_field->setAirAbsorption(-1));
        QCOMPARE(m_field->airAbsorption(), 100);
        // 100 / 10 + trunc(6 * 101 / 100) = 16, the last of the 11 patterns.
        QCOMPARE(m_field->backgroundPattern(), 10);
        QVERIFY(m_field->setAirAbsorption(35));
        m_field->setZoom(50);
        // 3 + trunc(6 * 50 / 100) = 6.
        QCOMPARE(m_field->backgroundPattern(), 6);
    }

    // Binding again (the editor re-bound to its unit) replaces the notifiers: a change then
    // repaints once, and a copy writes each of the four words once.
    void rebindingReplacesTheNotifiers()
    {
        QVERIFY(bindOnStraightPath());
        QCOMPARE(m_field->findChildren<CSimpleNotifier*>().size(), 14);
        m_unit.server().assignServerChannel(m_field.get(), kUnit);
        m_unit.server().assignServerChannel(m_field.get(), kUnit);
        QCOMPARE(m_field->findChildren<CSimpleNotifier*>().size(), 14);
        QCOMPARE(m_field->boundNotifiers().size(), 14);
        QCOMPARE(m_field->copiedNotifiers().size(), 4);
        const int words[] = {kOffsetX, kOffsetY, kAngle, kCurve};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_field->copiedNotifiers().at(i)->index(),
                     SurroundUnitFixture::paramIndex(words[i]));
    }

    // Without the image library's pictures the field draws its scene on a plain ground and says
    // so once, rather than ending the program at its first paint.
    void missingPicturesDrawAPlainGround()
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kAutoDoppler));
        qCleanupImages_hv2_briscai_resources();
        // Each of the field's ten pictures is missed once, however often it is asked for.
        for (int i = 0; i < 10; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no picture \"atdp_"));
        auto field = std::make_unique<CAutoDopplerField>(nullptr, "cAutoDopplerField1");
        auto again = std::make_unique<CAutoDopplerField>(nullptr, "cAutoDopplerField1");
        qInitImages_hv2_briscai_resources();
        QTest::failOnWarning(QRegularExpression("no picture"));
        m_unit.server().assignServerChannel(field.get(), kUnit);
        field->zoomFitAct();
        field->calcFieldArea();
        QVERIFY(field->getBGPixmap(0).isNull());
        QVERIFY(field->getHandlePixmap(CAutoDopplerField::HandleOffset, false).isNull());
        const QImage first = field->grab().toImage();
        const QImage second = field->grab().toImage();
        // A corner of the drawing area, away from the grid's lines and the marks.
        QCOMPARE(first.pixelColor(22, 24), CAutoDopplerField::PlainBackgroundColor);
        QCOMPARE(second.pixelColor(22, 24), CAutoDopplerField::PlainBackgroundColor);
    }

    // The times all 0 put the start, transit and end at one point: nothing of the path is
    // travelled, so all of it, on either side of that point, is drawn as the part ahead.
    void pathWithItsKeysTogetherIsNotTravelled()
    {
        QVERIFY(bindOnStraightPath());
        const QPoint start = m_field->fieldGeometry().logicalToDevice(m_field->getStartPoint());
        QCOMPARE(m_field->fieldGeometry().logicalToDevice(m_field->getEndPoint()), start);
        QCOMPARE(m_field->fieldGeometry().logicalToDevice(m_field->getTransitPoint()), start);
        QVERIFY(m_field->fieldGeometry().parabolaPoints().contains(start));
        const QImage shown = m_field->grab().toImage();
        int ahead = 0;
        int travelled = 0;
        // The path on row 105, drawn one pixel up and left, three pixels wide.
        for (int x = CAutoDopplerField::DAreaRect.left(); x <= CAutoDopplerField::DAreaRect.right();
             ++x) {
            const QColor c = shown.pixelColor(x, 104);
            ahead += c == CAutoDopplerField::ParabolaColorOutside;
            travelled += c == CAutoDopplerField::ParabolaColor;
        }
        QCOMPARE(travelled, 0);
        QVERIFY2(ahead > 200, qPrintable(QString::number(ahead)));
    }

    // The offset handle's mask takes its corners away and keeps its square rim, one pixel in,
    // in the colour of the cross at its middle.
    void offsetHandleKeepsItsRim()
    {
        QVERIFY(bindOnStraightPath());
        for (bool lit : {true, false}) {
            const QImage handle =
                m_field->getHandlePixmap(CAutoDopplerField::HandleOffset, lit).toImage();
            QCOMPARE(handle.size(), QSize(10, 10));
            QCOMPARE(handle.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(handle.pixelColor(9, 9).alpha(), 0);
            const QColor rim = handle.pixelColor(4, 4);
            QCOMPARE(rim.alpha(), 255);
            for (int i = 1; i <= 8; ++i)
                for (const QPoint& at : {QPoint(i, 1), QPoint(i, 8), QPoint(1, i), QPoint(8, i)})
                    QVERIFY2(handle.pixelColor(at) == rim,
                             qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        }
    }

    // With them, the floor picture lies under the drawing area.
    void floorPictureUnderTheDrawingArea()
    {
        QVERIFY(bindOnStraightPath());
        const QPixmap floor = m_field->getBGPixmap(m_field->backgroundPattern());
        QVERIFY(!floor.isNull());
        QCOMPARE(floor.size(), QSize(247, 239));
        const QImage shown = m_field->grab().toImage();
        QCOMPARE(shown.pixelColor(22, 24), floor.toImage().pixelColor(1, 1));
    }
};

APPSERVER_TEST_MAIN(tst_CAutoDopplerField)
#include "tst_cautodopplerfield.moc"
