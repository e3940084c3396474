#include "SurroundUnitFixture.h"

#include "qt3compat/qerasepixmap.h"
#include "server/CSimpleNotifier.h"
#include "server/TParamInfo.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/RoomERGeometry.h"

#include <QBuffer>
#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

// The room view bound to an effect unit that holds the early reflections: what it shows of the
// parameters, and what the mouse and the keys write, in the editor's model and at the console.
class tst_CRoomERPositionView : public QObject
{
    Q_OBJECT

    static constexpr int kUnit = 1;
    SurroundUnitFixture m_unit;
    std::unique_ptr<CRoomERPositionView> m_view;

    using V = CRoomERPositionView;

    // Runs the host and Qt until done() holds.
    bool settle(const std::function<bool()>& done)
    {
        return runHostLoopUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
    }
    // kEffectParam n changed in the editor's model, once the view shows the change.
    bool modelSets(int n, int value)
    {
        m_unit.modelSets(n, value);
        QCoreApplication::processEvents();
        return settle([&] { return m_unit.editorParam(n) == value; });
    }
    // The widget position of a pixel of the room: the view takes the event position 1 left
    // and 3 up.
    static QPoint at(QPoint pixel) { return pixel + QPoint(1, 3); }
    static QPoint at(int x, int y) { return at(QPoint(x, y)); }
    void press(QPoint pixel, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(m_view.get(), Qt::LeftButton, m, at(pixel));
    }
    void move(QPoint pixel, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at(pixel)),
                      m_view->mapToGlobal(QPointF(at(pixel))), Qt::NoButton, Qt::LeftButton, m);
        QCoreApplication::sendEvent(m_view.get(), &e);
    }
    void release(QPoint pixel, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, m, at(pixel));
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        press(from, m);
        move((from + to) / 2, m);
        move(to, m);
        release(to, m);
    }
    bool consoleHas(int n, int value)
    {
        return settle([&] { return m_unit.consoleParam(n) == value; });
    }
    // The smallest rectangle holding every pixel of the colour within the window.
    static QRect extent(const QImage& image, const QColor& colour, const QRect& window)
    {
        QRect found;
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                if (QColor(image.pixel(x, y)) == colour)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kEarlyReflection));
        // A square room of 4 m, source and listener in the middle, the source omnidirectional,
        // both turned by hand, no automation.
        const int start[][2] = {{1, 63}, {2, 63},  {3, 0},  {4, 0},   {5, 63},
                                {6, 40}, {7, 180}, {9, 0},  {10, 30}, {13, 0},
                                {14, 0}, {19, 1},  {22, 0}, {23, 0},  {24, 0}};
        // Set at the console, so that both sides start alike.
        for (const auto& s : start)
            QVERIFY(m_unit.consoleSets(s[0], s[1]));
        m_view = std::make_unique<CRoomERPositionView>(nullptr, "RoomERPositionView");
        m_view->setGeometry(0, 0, 321, 323);
        m_unit.server().assignServerChannel(m_view.get(), kUnit);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QVERIFY(settle([&] { return m_view->valuesLoaded(); }));
        m_unit.clearSent();
    }
    void cleanup()
    {
        m_view.reset();
        m_unit.cleanup();
    }

    void bindsItsParameters()
    {
        // Eleven written parameters take part in copying; nine more and the surround mode are
        // only followed.
        QCOMPARE(m_view->notifierCount(), 11);
        QCOMPARE(m_view->findChildren<CSimpleNotifier*>().size(), 21);
        QCOMPARE(m_view->objectPixel(V::kViewSource), QPoint(161, 161));
        // FR 40: (63 - 40) * 255 / 127 + 161.5 = 207.68
        QCOMPARE(m_view->objectPixel(V::kViewListener), QPoint(161, 207));
        QCOMPARE(m_view->roomRect(), QRect(21, 21, 281, 281));
    }

    void copyWritesTheWrittenParameters()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        m_view->process(reinterpret_cast<const UINT8*>(&out), 3, 0);
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        QList<int> indices;
        QList<int> values;
        for (TParamInfoReader r(&in); r.ok(); r = TParamInfoReader(&in)) {
            indices << r.index;
            values << r.value;
        }
        QCOMPARE(indices, QList<int>({16, 17, 18, 20, 21, 22, 25, 33, 45, 46, 47}));
        QCOMPARE(values.mid(0, 7), QList<int>({63, 63, 0, 63, 40, 180, 30}));
    }

    void rebindingReplacesTheNotifiers()
    {
        const QPointer<CSimpleNotifier> old = m_view->findChildren<CSimpleNotifier*>().first();
        m_unit.server().assignServerChannel(m_view.get(), kUnit);
        QVERIFY(old.isNull());
        QCOMPARE(m_view->findChildren<CSimpleNotifier*>().size(), 21);
        QCOMPARE(m_view->notifierCount(), 11);
        // The new binding still follows the model.
        QVERIFY(modelSets(1, 20));
        QVERIFY(settle([&] { return m_view->objectPixel(V::kViewSource).x() == 75; }));
    }

    // A new address unbinds the view: its notifiers go, and with them every delivery, a late
    // one included; bound again it follows its unit as before.
    void unbindingDropsTheNotifiers()
    {
        const QPointer<CSimpleNotifier> old = m_view->findChildren<CSimpleNotifier*>().first();
        m_view->setNamedAddress(QStringLiteral("FEkEffect/"));
        QVERIFY(old.isNull());
        QCOMPARE(m_view->findChildren<CSimpleNotifier*>().size(), 0);
        QCOMPARE(m_view->notifierCount(), 0);
        QVERIFY(modelSets(1, 20));
        QCoreApplication::processEvents();
        m_view->valueChange();
        QCOMPARE(m_view->objectPixel(V::kViewSource), QPoint(161, 161));

        m_unit.server().assignServerChannel(m_view.get(), kUnit);
        QCOMPARE(m_view->findChildren<CSimpleNotifier*>().size(), 21);
        // LR 20: (20 - 63) * 255 / 127 + 161.5 = 75.2
        QVERIFY(settle([&] { return m_view->objectPixel(V::kViewSource).x() == 75; }));
    }

    void parameterChangeMovesTheSource_data()
    {
        QTest::addColumn<int>("lr");
        QTest::addColumn<int>("fr");
        QTest::addColumn<QPoint>("pixel");
        // (lr - 63) * 255 / 127 + 161.5, truncated
        QTest::newRow("left rear") << 20 << 10 << QPoint(75, 267);
        QTest::newRow("right front") << 100 << 120 << QPoint(235, 47);
        QTest::newRow("corner") << 126 << 126 << QPoint(287, 35);
    }
    void parameterChangeMovesTheSource()
    {
        QFETCH(int, lr);
        QFETCH(int, fr);
        QFETCH(QPoint, pixel);
        QVERIFY(modelSets(1, lr));
        QVERIFY(modelSets(2, fr));
        QVERIFY(settle([&] { return m_view->objectPixel(V::kViewSource) == pixel; }));
    }

    void narrowRoomHoldsTheSourceAtItsWall()
    {
        QVERIFY(modelSets(10, 40));
        QVERIFY(modelSets(1, 126));
        // Aspect 40: LR half range 28, so the source is drawn at LR 91 and its ghost at 126.
        QVERIFY(settle([&] { return m_view->lrHalfRange() == 28; }));
        QCOMPARE(m_view->objectLR(V::kViewSource), 91);
        QCOMPARE(m_view->objectPixel(V::kViewSource).x(), 217);
        QCOMPARE(m_view->storedPixel(V::kViewSource).x(), 287);
    }

    void aspectBeyondItsRangeIsClamped_data()
    {
        QTest::addColumn<int>("aspect");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<int>("lrHalf");
        QTest::addColumn<int>("frHalf");
        QTest::newRow("200") << 200 << QRect(126, 21, 70, 281) << 10 << 63;
        QTest::newRow("-40") << -40 << QRect(21, 126, 281, 70) << 63 << 10;
    }
    void aspectBeyondItsRangeIsClamped()
    {
        QFETCH(int, aspect);
        QFETCH(QRect, room);
        QFETCH(int, lrHalf);
        QFETCH(int, frHalf);
        m_unit.modelSets(10, aspect);
        QVERIFY(settle([&] { return m_view->roomRect() == room; }));
        QCOMPARE(m_view->lrHalfRange(), lrHalf);
        QCOMPARE(m_view->frHalfRange(), frHalf);
        // The source stays inside the room drawn.
        QVERIFY(m_view->roomRect().contains(m_view->objectPixel(V::kViewSource)));
    }

    void dragMovesTheSourceAndWritesIt()
    {
        // 20 pixels right and 10 up: (int)(20 * 127 / 255 + 127.5) - 127 = 10 steps and 5.
        drag(QPoint(161, 161), QPoint(181, 151));
        QCOMPARE(m_unit.editorParam(1), 73);
        QCOMPARE(m_unit.editorParam(2), 68);
        QVERIFY(consoleHas(1, 73));
        QVERIFY(consoleHas(2, 68));
        const auto sent = m_unit.sent();
        QVERIFY(std::find(sent.begin(), sent.end(), m_unit.paramChange(1, 73)) != sent.end());
        QCOMPARE(m_view->objectPixel(V::kViewSource),
                 QPoint(RoomERGeometry::valueToPixelX(73), RoomERGeometry::valueToPixelY(68)));
        QVERIFY(m_view->isSelected(V::kViewSource));
        QCOMPARE(m_view->dragTarget(), V::kViewNone);
    }

    void dragStopsAtTheEdgeOfTheValues()
    {
        // 200 pixels right: 99 steps, cut to 63 at LR 126.
        drag(QPoint(161, 161), QPoint(361, 161));
        QCOMPARE(m_unit.editorParam(1), 126);
        QCOMPARE(m_unit.editorParam(2), 63);
    }

    void dragInNarrowRoomWritesTheGhost()
    {
        QVERIFY(modelSets(10, 40));
        // 100 pixels right: 50 steps; the stored position goes to 113, the icon stops at 91.
        drag(QPoint(161, 161), QPoint(261, 161));
        QCOMPARE(m_unit.editorParam(1), 113);
        QCOMPARE(m_view->objectLR(V::kViewSource), 91);
        QCOMPARE(m_view->storedPixel(V::kViewSource).x(), RoomERGeometry::valueToPixelX(113));
    }

    void clicksStepThroughAStack()
    {
        // Source and listener on the same spot, both selected by a band over the room: the
        // first click takes the front one, the next without a move the one below it.
        QVERIFY(modelSets(6, 63));
        press(QPoint(30, 30));
        move(QPoint(200, 200));
        move(QPoint(300, 300));
        release(QPoint(300, 300));
        QCOMPARE(m_view->selectedCount(), 2);
        press(QPoint(161, 161));
        const V::ViewObject first = m_view->dragTarget();
        release(QPoint(161, 161));
        press(QPoint(161, 161));
        const V::ViewObject second = m_view->dragTarget();
        release(QPoint(161, 161));
        QCOMPARE(first, V::kViewSource);
        QCOMPARE(second, V::kViewListener);
        QCOMPARE(m_view->selectedCount(), 2);
    }

    void blockOfTwoStopsAtTheFirstWall()
    {
        QVERIFY(modelSets(1, 110));
        // Source at LR 110 (x 255), listener at 63: both selected, dragged right by 60 steps.
        press(QPoint(255, 161));
        release(QPoint(255, 161));
        press(QPoint(161, 207), Qt::ShiftModifier);
        release(QPoint(161, 207), Qt::ShiftModifier);
        QCOMPARE(m_view->selectedCount(), 2);
        drag(QPoint(161, 207), QPoint(281, 207));
        // The source reaches 126 after 16 steps; the listener moves the same 16.
        QCOMPARE(m_unit.editorParam(1), 126);
        QCOMPARE(m_unit.editorParam(5), 79);
    }

    void arrowTurnsTheSource_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("direction");
        QTest::newRow("left") << QPoint(100, 161) << 90;
        QTest::newRow("up") << QPoint(161, 100) << 180;
        QTest::newRow("right") << QPoint(220, 161) << 270;
    }
    void arrowTurnsTheSource()
    {
        QFETCH(QPoint, to);
        QFETCH(int, direction);
        QVERIFY(modelSets(4, 1));
        QVERIFY(settle([&] { return m_view->arrowShown(0); }));
        // Facing the rear, the arrow lies below the source, 10 to 21 pixels out.
        drag(QPoint(161, 176), to);
        QCOMPARE(m_unit.editorParam(3), direction);
        QVERIFY(consoleHas(3, direction));
    }

    void roomCornerSetsTheAspect_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("aspect");
        QTest::newRow("twice as wide") << QPoint(261, 211) << 20;
        QTest::newRow("twice as deep") << QPoint(211, 261) << 40;
        QTest::newRow("other quadrant") << QPoint(100, 211) << 30;
    }
    void roomCornerSetsTheAspect()
    {
        QFETCH(QPoint, to);
        QFETCH(int, aspect);
        press(QPoint(301, 301));
        move(to);
        release(to);
        QCOMPARE(m_unit.editorParam(10), aspect);
        QVERIFY(consoleHas(10, aspect));
    }

    void arrowKeysOnTheRoomStayInRange()
    {
        QVERIFY(modelSets(10, 60));
        // Held on the room's corner, Up would raise the aspect past 60.
        press(QPoint(126, 21));
        QCOMPARE(m_view->dragTarget(), V::kViewRoom);
        QTest::keyClick(m_view.get(), Qt::Key_Up);
        QCOMPARE(m_unit.editorParam(10), 60);
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(m_unit.editorParam(10), 59);
        release(QPoint(126, 21));
    }

    void arrowKeysNudgeTheSelection()
    {
        press(QPoint(161, 161));
        release(QPoint(161, 161));
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QCOMPARE(m_unit.editorParam(1), 64);
        QTest::keyClick(m_view.get(), Qt::Key_Up);
        QCOMPARE(m_unit.editorParam(2), 64);
        QVERIFY(consoleHas(1, 64));
    }

    void commandDragSlidesAlongTheGuideLine()
    {
        // Source at (100, 63), listener the guide centre at (63, 40); Command-drag the source
        // straight away from the listener: its direction from the listener is kept.
        QVERIFY(modelSets(1, 100));
        const QPoint s = m_view->objectPixel(V::kViewSource);
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        drag(s, s + QPoint(-30, 0), Qt::ControlModifier);
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        const int lr = m_unit.editorParam(1);
        const int fr = m_unit.editorParam(2);
        QVERIFY(lr < 100);
        // (lr - 63) / (fr - 40) stays 37 / 23 within a step.
        QVERIFY(qAbs((lr - 63) * 23 - (fr - 40) * 37) <= 37);
    }

    void optionDragTurnsBothAroundTheCentre()
    {
        // Source at (100, 63), listener at (63, 40): both selected, the guide centre is the
        // room's centre. A quarter turn of the pointer clockwise about it.
        QVERIFY(modelSets(1, 100));
        const QPoint s = m_view->objectPixel(V::kViewSource);
        press(s);
        release(s);
        press(QPoint(161, 207), Qt::ShiftModifier);
        release(QPoint(161, 207), Qt::ShiftModifier);
        QCOMPARE(m_view->selectedCount(), 2);
        QTest::keyPress(m_view.get(), Qt::Key_Alt);
        press(s, Qt::AltModifier);
        // From right of the centre round to below it.
        const int r = s.x() - 161;
        move(QPoint(161 + r * 7 / 10, 161 + r * 7 / 10), Qt::AltModifier);
        move(QPoint(161, 161 + r), Qt::AltModifier);
        release(QPoint(161, 161 + r), Qt::AltModifier);
        QTest::keyRelease(m_view.get(), Qt::Key_Alt);
        // The source from 37 steps right to 37 steps behind, the listener from 23 behind to 23
        // left, each within a step.
        QVERIFY2(qAbs(m_unit.editorParam(1) - 63) <= 1,
                 qPrintable(QString::number(m_unit.editorParam(1))));
        QVERIFY2(qAbs(m_unit.editorParam(2) - 26) <= 1,
                 qPrintable(QString::number(m_unit.editorParam(2))));
        QVERIFY2(qAbs(m_unit.editorParam(5) - 40) <= 1,
                 qPrintable(QString::number(m_unit.editorParam(5))));
        QVERIFY2(qAbs(m_unit.editorParam(6) - 63) <= 1,
                 qPrintable(QString::number(m_unit.editorParam(6))));
    }

    void forwardSourceTurnsWithItsMovementOffline_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("direction");
        // Moved 7 steps right from facing the rear: 90 degrees to turn towards 270, a step of
        // min((max(7, 49 >> 3) * 90 + 20) / 40, 90 >> 2) = 16, the short way round.
        QTest::newRow("forward") << 1 << 344;
        QTest::newRow("manual") << 0 << 0;
    }
    void forwardSourceTurnsWithItsMovementOffline()
    {
        QFETCH(int, mode);
        QFETCH(int, direction);
        m_unit.server().setOnline(false);
        QVERIFY(modelSets(13, mode));
        QVERIFY(modelSets(1, 70));
        QVERIFY(settle([&] { return m_view->objectLR(V::kViewSource) == 70; }));
        QCOMPARE(m_unit.editorParam(3), direction);
    }

    void commandDuringADragGoesOnWithoutAJump()
    {
        // A plain drag of the source 10 pixels right (5 steps), then Command: the drag goes on
        // along the guide line from where the source is, not from where it was pressed.
        press(QPoint(161, 161));
        move(QPoint(166, 161));
        move(QPoint(171, 161));
        QCOMPARE(m_unit.editorParam(1), 68);
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QVERIFY(m_view->viewFlags() & V::kCommandMode);
        move(QPoint(172, 161), Qt::ControlModifier);
        release(QPoint(172, 161), Qt::ControlModifier);
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QVERIFY(qAbs(m_unit.editorParam(1) - 68) <= 1);
        QVERIFY(qAbs(m_unit.editorParam(2) - 63) <= 1);
    }

    void shiftWithinCommandReturnsToCommand()
    {
        move(QPoint(100, 250));
        // The key events alone: QTest would release a modifier given with a key.
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTest::keyPress(m_view.get(), Qt::Key_Shift);
        QVERIFY(!(m_view->viewFlags() & V::kShiftMode));
        QTest::keyRelease(m_view.get(), Qt::Key_Shift);
        QVERIFY(m_view->viewFlags() & V::kCommandMode);
        QVERIFY(!(m_view->viewFlags() & V::kShiftMode));
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QVERIFY(!(m_view->viewFlags() & V::kCommandMode));
    }

    void arrowKeyMovesSourceAndKeyTogether()
    {
        QVERIFY(modelSets(19, 0));
        QVERIFY(modelSets(22, 10));
        QVERIFY(modelSets(31, RoomERGeometry::packKey(90, 100)));
        QVERIFY(settle([&] { return m_view->isVisible(V::kViewKey1); }));
        press(QPoint(161, 161));
        release(QPoint(161, 161));
        const QPoint key1 = m_view->objectPixel(V::kViewKey1);
        press(key1, Qt::ShiftModifier);
        release(key1, Qt::ShiftModifier);
        QCOMPARE(m_view->selectedCount(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Left);
        QCOMPARE(m_unit.editorParam(1), 62);
        QCOMPARE(m_unit.editorParam(31), RoomERGeometry::packKey(89, 100));
        QVERIFY(consoleHas(31, RoomERGeometry::packKey(89, 100)));
    }

    void keyPathShowsItsHandle()
    {
        // The source moves: start key at (40, 100), key 1 at (90, 100), clear of the source.
        QVERIFY(modelSets(19, 0));
        QVERIFY(modelSets(22, 10));
        QVERIFY(modelSets(30, RoomERGeometry::packKey(40, 100)));
        QVERIFY(modelSets(31, RoomERGeometry::packKey(90, 100)));
        QVERIFY(settle([&] { return m_view->isVisible(V::kViewKey1); }));
        QVERIFY(!m_view->isVisible(V::kViewKey2));
        m_view->repaint();
        QCOMPARE(m_view->pathHandleCount(), 1);
        const int x0 = RoomERGeometry::valueToPixelX(40);
        const int x1 = RoomERGeometry::valueToPixelX(90);
        // FR 100: (63 - 100) * 255 / 127 + 161.5 = 87.2
        QCOMPARE(m_view->pathHandle(0), QPoint((x0 + x1) / 2, 87));
        // Dragging the handle moves the whole path: 20 pixels right, 10 steps.
        drag(m_view->pathHandle(0), m_view->pathHandle(0) + QPoint(20, 0));
        QCOMPARE(m_unit.editorParam(30), RoomERGeometry::packKey(50, 100));
        QCOMPARE(m_unit.editorParam(31), RoomERGeometry::packKey(100, 100));
        QVERIFY(consoleHas(31, RoomERGeometry::packKey(100, 100)));
    }

    // Keys beyond the walls of a shallow room: the length of their segment is written beside its
    // handle, out on the floor around the room, not pulled in against the room's wall.
    void keyPathLengthBesideItsHandleBeyondTheRoom()
    {
        QVERIFY(modelSets(10, 0));
        QVERIFY(modelSets(19, 0));
        QVERIFY(modelSets(22, 10));
        QVERIFY(modelSets(30, RoomERGeometry::packKey(40, 120)));
        QVERIFY(modelSets(31, RoomERGeometry::packKey(90, 120)));
        QVERIFY(settle([&] { return m_view->isVisible(V::kViewKey1); }));
        m_view->repaint();
        QCOMPARE(m_view->pathHandleCount(), 1);
        // FR 120: (63 - 120) * 255 / 127 + 161.5 = 47.05, far above the room's top wall.
        const QPoint handle = m_view->pathHandle(0);
        QCOMPARE(handle.y(), 47);
        const QRect room = m_view->roomRect();
        QVERIFY(room.top() > handle.y() + 60);
        // The label shows while one of its keys is selected.
        const QPoint key1 = m_view->objectPixel(V::kViewKey1);
        press(key1);
        release(key1);
        QVERIFY(m_view->isSelected(V::kViewKey1));
        const QImage image = m_view->grab().toImage();
        int top = 1000, bottom = -1;
        for (int y = 21; y <= 301; ++y)
            for (int x = handle.x() - 30; x <= handle.x() + 30; ++x)
                if (QColor(image.pixel(x, y)) == QColor(255, 255, 0)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // The label's 11 rows lie 12 pixels to one side of the handle.
        QVERIFY2(bottom >= 0, "no length label");
        QVERIFY2(top >= handle.y() - 18 && bottom <= handle.y() + 18,
                 qPrintable(QStringLiteral("label rows %1 to %2").arg(top).arg(bottom)));
    }

    // The glow inside the walls while the pointer is in the view: each ring as wide on the right
    // and at the bottom as the rings before it leave room for, the outline alone on the wall.
    void glowRingsInsideTheWalls()
    {
        move(QPoint(100, 250));
        const QImage image = m_view->grab().toImage();
        const QColor glow[] = {QColor(86, 91, 139), QColor(95, 99, 150), QColor(106, 110, 167)};
        // The room is the whole area, 21 to 301; row and column 100 cross no grid line.
        QCOMPARE(QColor(image.pixel(301, 100)), QColor(255, 255, 255));
        QCOMPARE(QColor(image.pixel(100, 301)), QColor(255, 255, 255));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(QColor(image.pixel(300 - i, 100)), glow[i]);
            QCOMPARE(QColor(image.pixel(100, 300 - i)), glow[i]);
        }
        QCOMPARE(QColor(image.pixel(297, 100)), QColor(124, 127, 179));
        QCOMPARE(QColor(image.pixel(100, 297)), QColor(124, 127, 179));
    }

    // With Option held the guide circle about the listener passes through the selected source:
    // its radius is the 46 pixels between them, and it spans that far each way, not a pixel
    // more on the right or below.
    void guideCircleSpansItsRadius()
    {
        move(QPoint(100, 250));
        press(QPoint(161, 161));
        release(QPoint(161, 161));
        QTest::keyPress(m_view.get(), Qt::Key_Alt);
        QVERIFY(m_view->viewFlags() & V::kOptionMode);
        // The circle grows in over sixteen paints.
        for (int i = 0; i < 20; ++i)
            m_view->repaint();
        const QImage image = m_view->grab().toImage();
        // 23 steps: (int)(23 * 255 / 127.0 + 0.5) = 46 about the listener's (161, 207).
        const QColor yellow(255, 255, 0);
        QCOMPARE(extent(image, yellow, QRect(100, 195, 120, 25)).left(), 161 - 46);
        QCOMPARE(extent(image, yellow, QRect(100, 195, 120, 25)).right(), 161 + 46);
        QCOMPARE(extent(image, yellow, QRect(150, 230, 25, 40)).bottom(), 207 + 46);
        QTest::keyRelease(m_view.get(), Qt::Key_Alt);
    }

    // At the largest scales the loudspeakers are small discs of their stated diameter.
    void smallLoudspeakerIsItsDiameter()
    {
        // The source out of the way, at the far left.
        QVERIFY(modelSets(1, 20));
        QVERIFY(modelSets(9, 200));
        m_view->repaint();
        // 281 / 24 = 11.71 pixels a metre, s = 0.234: a disc of (int)(20 s) = 4 pixels. The one
        // in the listener's direction, 180, stands 2.5 m + 8 s = 31.1 pixels from it (the
        // rotation turns the offset upwards), its corner 2 pixels up and left: (159, 174).
        const QImage image = m_view->grab().toImage();
        QCOMPARE(extent(image, QColor(64, 19, 84), QRect(152, 166, 19, 21)), QRect(159, 174, 4, 4));
    }

    // On a parent with an erase pixmap (a panel's background picture) the view's margins show
    // the part of the picture under them.
    void parentsErasePixmapShowsInTheMargins()
    {
        QImage picture(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, 77));
        QWidget panel;
        panel.resize(400, 400);
        Qt3::setErasePixmap(&panel, QPixmap::fromImage(picture));
        auto* view = new CRoomERPositionView(&panel, "RoomERPositionView");
        view->setGeometry(30, 40, 321, 323);
        m_unit.server().assignServerChannel(view, kUnit);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(settle([&] { return view->valuesLoaded(); }));
        const QImage shown = view->grab().toImage();
        for (const QPoint& at : {QPoint(3, 3), QPoint(3, 150), QPoint(315, 150), QPoint(315, 318)})
            QCOMPARE(QColor(shown.pixel(at)), QColor(picture.pixel(at + QPoint(30, 40))));
    }

    void keyVisibility_data()
    {
        QTest::addColumn<int>("assign");
        QTest::addColumn<int>("time1");
        QTest::addColumn<int>("time2");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("key1");
        QTest::addColumn<bool>("key2");
        QTest::newRow("off") << 1 << 10 << 20 << false << false << false;
        QTest::newRow("both") << 0 << 10 << 20 << true << true << true;
        QTest::newRow("same times") << 2 << 10 << 10 << true << true << false;
        QTest::newRow("key 2 only") << 0 << 0 << 20 << true << false << true;
    }
    void keyVisibility()
    {
        QFETCH(int, assign);
        QFETCH(int, time1);
        QFETCH(int, time2);
        QFETCH(bool, start);
        QFETCH(bool, key1);
        QFETCH(bool, key2);
        QVERIFY(modelSets(22, time1));
        QVERIFY(modelSets(23, time2));
        QVERIFY(modelSets(19, assign));
        QVERIFY(settle([&] { return m_view->isVisible(V::kViewStartKey) == start; }));
        QCOMPARE(m_view->isVisible(V::kViewKey1), key1);
        QCOMPARE(m_view->isVisible(V::kViewKey2), key2);
    }

    void marksTakeTheSelection()
    {
        QSignalSpy changed(m_view.get(), &CRoomERPositionView::markChanged);
        press(QPoint(161, 161));
        release(QPoint(161, 161));
        press(QPoint(161, 207), Qt::ShiftModifier);
        release(QPoint(161, 207), Qt::ShiftModifier);
        m_view->setMark(3);
        QCOMPARE(m_view->getMarkCount(3), 2);
        QCOMPARE(m_view->getMarkLR(3, 0), 63);
        QCOMPARE(m_view->getMarkFR(3, 0), 63);
        QCOMPARE(m_view->getMarkFR(3, 1), 40);
        // One for the clear, one for each position.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(m_view->getMarkCount(10), 0);
        QCOMPARE(m_view->getMarkLR(10, 0), -1);
        m_view->lightsOnMark(3);
        QVERIFY(m_view->markLit(3) && !m_view->markHighlighted(3));
        m_view->highlightMark(3);
        QVERIFY(m_view->markHighlighted(3));
        m_view->lightsOffMark(3);
        QVERIFY(!m_view->markLit(3));
        m_view->lightsOnMark(12);
        QVERIFY(!m_view->markLit(12));
        CRoomERPositionMark::shared().clearMark(3);
    }

    // With the pointer outside the view its indicators show their third frame and no handle
    // is drawn; inside, the room's corners carry their handles and the Shift lamp follows the
    // Shift key.
    void pointerInsideShowsHandlesAndIndicators()
    {
        const QColor face(0x1d, 0x22, 0x44);
        const QColor lampOff(0x4a, 0x4f, 0x70);
        const QColor lampOn(255, 210, 60);
        const QPoint shiftLamp(21 + 5, 306 + 6);
        const QPoint corner(21, 21);
        QImage image = m_view->grab().toImage();
        QCOMPARE(QColor(image.pixel(shiftLamp)), face);
        QCOMPARE(QColor(image.pixel(corner)), QColor(255, 255, 255));
        move(QPoint(100, 250));
        image = m_view->grab().toImage();
        QCOMPARE(QColor(image.pixel(shiftLamp)), lampOff);
        QCOMPARE(QColor(image.pixel(corner)), QColor(0x3a, 0x3f, 0x78));
        move(QPoint(101, 250), Qt::ShiftModifier);
        QVERIFY(m_view->viewFlags() & V::kShiftMode);
        QCOMPARE(QColor(m_view->grab().toImage().pixel(shiftLamp)), lampOn);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_view.get(), &leave);
        QCOMPARE(QColor(m_view->grab().toImage().pixel(corner)), QColor(255, 255, 255));
    }

    void header_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("cm");
        // Listener 23 steps behind the source: k = 182, (23 * 182 + 32) >> 6 = 65 at scale 0;
        // k = 457, (23 * 457 + 32) >> 6 = 164 at scale 60. The console's fixed-point root of a
        // single axis falls one short of it: 65 reads 64, 164 reads 163.
        QTest::newRow("scale 0") << 0 << 64;
        QTest::newRow("scale 60") << 60 << 163;
    }
    void header()
    {
        QFETCH(int, scale);
        QFETCH(int, cm);
        QVERIFY(modelSets(9, scale));
        QCOMPARE(m_view->headerA(), V::kViewListener);
        QCOMPARE(m_view->headerB(), V::kViewSource);
        QCOMPARE(RoomERGeometry::distanceCm(63, 40, 63, 63, scale), cm);
    }
};

APPSERVER_TEST_MAIN(tst_CRoomERPositionView)

#include "tst_croomerpositionview.moc"
