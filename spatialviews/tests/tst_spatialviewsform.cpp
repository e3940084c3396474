// The spatial views' test form against the emulated console: each page's unit holds its effect,
// the early-reflection page's wall graph follows and writes its own unit's words, and the mark
// buttons follow the shared mark store.
#include "PreviewOutline.h"
#include "SpatialViewsForm.h"
#include "SurroundUnitFixture.h"
#include "server/CSimpleNotifier.h"
#include "spatialviews/CFrotPreview.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/RoomERGeometry.h"
#include "spatialviews/SpatialPicture.h"

#include <QMouseEvent>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kReflection = 11, kLowPass = 12;
const QColor kLine(108, 13, 107);

} // namespace

class tst_SpatialViewsForm : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<SpatialViewsForm> m_form;

    bool previewFieldAt(const QPoint& p)
    {
        return previewOutlineNear(m_form->frotPreview()->grab().toImage(), p);
    }
    // Every aspect of the field rotation standing still at the console.
    bool frotStandsStill()
    {
        for (int n : {10, 14, 18, 22})
            if (!m_unit.consoleSets(n, 64, frUnit()))
                return false;
        return true;
    }
    static int erUnit() { return SpatialViewsForm::unitOf(SpatialViewsForm::kEarlyReflectionPage); }
    static int frUnit() { return SpatialViewsForm::unitOf(SpatialViewsForm::kFieldRotationPage); }
    // A pointer event on the field scope at the point the scope keeps (it takes the event's
    // position one pixel right and three below its own pointer).
    void sendToScope(QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::NoButton)
    {
        CFrotFieldScope* scope = m_form->fieldScope();
        const QPointF pos(at + QPoint(1, 3));
        // A move names the button it holds.
        QMouseEvent e(type, pos, scope->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QApplication::sendEvent(scope, &e);
    }
    // The host's loop and Qt's until done() holds: the room view's notifiers deliver through
    // posted events.
    static bool settle(const std::function<bool()>& done)
    {
        return runHostLoopUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
    }
    bool lineAt(int x, int y)
    {
        return QColor(m_form->wallGraph()->grab().toImage().pixel(x, y)) == kLine;
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        for (int m = 0; m < SpatialViewsForm::kMarks; ++m)
            CRoomERPositionMark::shared().clearMark(m);
        QVERIFY(m_unit.init(erUnit(), SpatialViewsForm::kEarlyReflectionType));
        for (auto page : {SpatialViewsForm::kAutoDopplerPage, SpatialViewsForm::kFieldRotationPage})
            QVERIFY(m_unit.load(SpatialViewsForm::unitOf(page), SpatialViewsForm::typeOf(page)));
        QVERIFY(m_unit.consoleSets(kReflection, 30, erUnit()));
        QVERIFY(m_unit.consoleSets(kLowPass, 40, erUnit()));
        m_form = std::make_unique<SpatialViewsForm>();
        m_form->bind(m_unit.server());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_form.reset();
        m_unit.cleanup();
    }

    void everyPageOnItsEffect()
    {
        QCOMPARE(m_form->tabs()->count(), int(SpatialViewsForm::kPages));
        for (int p = 0; p < SpatialViewsForm::kPages; ++p) {
            const auto page = SpatialViewsForm::Page(p);
            QCOMPARE(m_unit.editorType(SpatialViewsForm::unitOf(page)),
                     SpatialViewsForm::typeOf(page));
            QCOMPARE(m_unit.consoleType(SpatialViewsForm::unitOf(page)),
                     SpatialViewsForm::typeOf(page));
        }
        // Every view is on its page and named for the picture it is grabbed into.
        for (const SpatialViewsForm::View& v : m_form->views()) {
            QCOMPARE(v.widget->parentWidget(), m_form->page(v.page));
            QVERIFY(!v.grabName.isEmpty());
        }
    }

    void wallGraphOnTheEarlyReflectionUnit()
    {
        CWallCharacterGraph* graph = m_form->wallGraph();
        QCOMPARE(graph->geometry(), QRect(532, 63, 116, 114));
        QCOMPARE(graph->notifierCount(), 2);
        for (CSimpleNotifier* n : graph->findChildren<CSimpleNotifier*>())
            QCOMPARE(int(n->channel()), erUnit());
        QCOMPARE(graph->reflection(), 30);
        QCOMPARE(graph->lowPass(), 40);
    }

    // A drag of the handle writes the early-reflection unit's two words at the console, and no
    // other unit's.
    void dragOfTheHandle()
    {
        m_form->showPage(SpatialViewsForm::kEarlyReflectionPage);
        CWallCharacterGraph* graph = m_form->wallGraph();
        const int otherUnit = SpatialViewsForm::unitOf(SpatialViewsForm::kFieldRotationPage);
        const int otherBefore = m_unit.consoleParam(kReflection, otherUnit);
        // The handle's middle for r 30, l 40, as the pointer's event position.
        const QPoint at = CWallCharacterGraph::handleRect(30, 40).center() + QPoint(1, 3);
        QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(graph, at + QPoint(15, -10));
        QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at + QPoint(15, -10));
        QCOMPARE(m_unit.editorParam(kReflection, erUnit()), 40);
        QCOMPARE(m_unit.editorParam(kLowPass, erUnit()), 55);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(kReflection, erUnit()) == 40 &&
                   m_unit.consoleParam(kLowPass, erUnit()) == 55;
        }));
        QCOMPARE(m_unit.consoleParam(kReflection, otherUnit), otherBefore);
        // The picture shows the new corner: the flat line at 107 - 40 up to x 62.
        QVERIFY(lineAt(20, 67));
        QVERIFY(lineAt(62, 67));
        QVERIFY(!lineAt(20, 77));
    }

    // The console's change moves the line and the handle.
    void consoleChangeMovesIt()
    {
        QVERIFY(lineAt(20, 77));
        QVERIFY(m_unit.consoleSets(kReflection, 70, erUnit()));
        QVERIFY(m_unit.consoleSets(kLowPass, 10, erUnit()));
        runHostLoopFor(20);
        QVERIFY(lineAt(12, 37));
        QVERIFY(!lineAt(20, 77));
        // The handle now takes a press at its new place only.
        CWallCharacterGraph* graph = m_form->wallGraph();
        QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier,
                          CWallCharacterGraph::handleRect(30, 40).center() + QPoint(1, 3));
        QVERIFY(!graph->dragging());
        QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier,
                          CWallCharacterGraph::handleRect(70, 10).center() + QPoint(1, 3));
        QVERIFY(graph->dragging());
        QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier,
                            CWallCharacterGraph::handleRect(70, 10).center() + QPoint(1, 3));
    }

    // Behind its lines the graph shows the page's background picture where it lies: the plot
    // the editor's background carries there.
    void graphShowsTheBackground()
    {
        QWidget* page = m_form->page(SpatialViewsForm::kEarlyReflectionPage);
        const QImage background = page->palette().brush(page->backgroundRole()).texture().toImage();
        QCOMPARE(background.size(), QSize(867, 387));
        const QImage plot = SpatialPicture::load(QStringLiteral("rmer_bak_wal.png")).toImage();
        const QImage shown = m_form->wallGraph()->grab().toImage();
        for (const QPoint& at : {QPoint(3, 3), QPoint(100, 20), QPoint(60, 110), QPoint(9, 50)}) {
            QCOMPARE(shown.pixel(at), background.pixel(at + QPoint(532, 63)));
            QCOMPARE(shown.pixel(at), plot.pixel(at));
        }
    }

    void roomViewOnTheEarlyReflectionUnit()
    {
        CRoomERPositionView* room = m_form->roomView();
        QCOMPARE(room->geometry(), QRect(0, 0, 321, 323));
        QCOMPARE(room->parentWidget(), m_form->page(SpatialViewsForm::kEarlyReflectionPage));
        QVERIFY(room->valuesLoaded());
        QCOMPARE(room->notifierCount(), 11);
        for (CSimpleNotifier* n : room->findChildren<CSimpleNotifier*>())
            QCOMPARE(int(n->channel()),
                     n->namedAddress().startsWith(QLatin1String("00")) ? 0 : erUnit());
    }

    // A drag of the source writes its two words on the early-reflection unit, in the editor
    // and at the console, and no other unit's; a change at the console moves it back.
    void dragOfTheSourceAndBack()
    {
        m_form->showPage(SpatialViewsForm::kEarlyReflectionPage);
        constexpr int kSourceLR = 1, kSourceFR = 2;
        QVERIFY(m_unit.consoleSets(kSourceLR, 63, erUnit()));
        QVERIFY(m_unit.consoleSets(kSourceFR, 63, erUnit()));
        QVERIFY(m_unit.consoleSets(10, 30, erUnit()));
        CRoomERPositionView* room = m_form->roomView();
        QVERIFY(settle([&] {
            return room->objectPixel(CRoomERPositionView::kViewSource) == QPoint(161, 161);
        }));
        const int otherUnit = SpatialViewsForm::unitOf(SpatialViewsForm::kFieldRotationPage);
        const int otherBefore = m_unit.consoleParam(kSourceLR, otherUnit);
        // 40 pixels left and 20 down: (int)(-40 * 127 / 255 + 127.5) - 127 = -20 steps, -10.
        const QPoint at(162, 164);
        QTest::mousePress(room, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(room, at + QPoint(-20, 10));
        QTest::mouseMove(room, at + QPoint(-40, 20));
        QTest::mouseRelease(room, Qt::LeftButton, Qt::NoModifier, at + QPoint(-40, 20));
        QCOMPARE(m_unit.editorParam(kSourceLR, erUnit()), 43);
        QCOMPARE(m_unit.editorParam(kSourceFR, erUnit()), 53);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(kSourceLR, erUnit()) == 43 &&
                   m_unit.consoleParam(kSourceFR, erUnit()) == 53;
        }));
        QCOMPARE(m_unit.consoleParam(kSourceLR, otherUnit), otherBefore);
        // (43 - 63) * 255 / 127 + 161.5 = 121.3; (63 - 53) * 255 / 127 + 161.5 = 181.6
        QCOMPARE(room->objectPixel(CRoomERPositionView::kViewSource), QPoint(121, 181));
        // The source's green disc, beside its letter.
        const QColor sourceGreen = room->grab().toImage().pixel(117, 181);
        QVERIFY(sourceGreen.green() > 150 && sourceGreen.red() < 120);

        QVERIFY(m_unit.consoleSets(kSourceLR, 110, erUnit()));
        QVERIFY(m_unit.consoleSets(kSourceFR, 20, erUnit()));
        QVERIFY(settle([&] {
            return room->objectPixel(CRoomERPositionView::kViewSource) ==
                   QPoint(RoomERGeometry::valueToPixelX(110), RoomERGeometry::valueToPixelY(20));
        }));
        // 47 * 255 / 127 + 161.5 = 255.9; 43 * 255 / 127 + 161.5 = 247.8
        QCOMPARE(room->objectPixel(CRoomERPositionView::kViewSource), QPoint(255, 247));
        const QImage after = room->grab().toImage();
        // The room's floor where the source was.
        QVERIFY(QColor(after.pixel(117, 181)).green() < 150);
        QVERIFY(QColor(after.pixel(251, 247)).green() > 150);
    }

    // An edit in the room view is a step of the editor's undo, a drag as a nudge by the arrow
    // keys, a Command drag along the guide line too: the undo puts the source's words back in the
    // editor and at the console, and the source where it was.
    void roomEditIsUndone_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("nudges");
        QTest::addColumn<int>("lr");
        QTest::addColumn<int>("fr");
        QTest::addColumn<int>("laterNudges");
        // 40 pixels left and 20 down are 20 steps left and 10 back.
        QTest::newRow("drag") << Qt::KeyboardModifiers() << 0 << 43 << 53 << 0;
        // The listener, 64 pixels below, is the guide centre: the source slides down its ray to
        // the pointer's projection, 20 pixels, 10 steps back.
        QTest::newRow("Command drag")
            << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 63 << 53 << 0;
        QTest::newRow("three nudges left") << Qt::KeyboardModifiers() << 3 << 60 << 63 << 0;
        // A burst of keys is one step; one after a pause is the next.
        QTest::newRow("three nudges, then two") << Qt::KeyboardModifiers() << 3 << 60 << 63 << 2;
    }
    void roomEditIsUndone()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, nudges);
        QFETCH(int, lr);
        QFETCH(int, fr);
        QFETCH(int, laterNudges);
        m_form->showPage(SpatialViewsForm::kEarlyReflectionPage);
        constexpr int kSourceLR = 1, kSourceFR = 2, kListenerLR = 5, kListenerFR = 6;
        for (const auto& [n, value] : {std::pair{kSourceLR, 63},
                                       {kSourceFR, 63},
                                       {kListenerLR, 63},
                                       {kListenerFR, 31},
                                       {10, 30}})
            QVERIFY(m_unit.consoleSets(n, value, erUnit()));
        CRoomERPositionView* room = m_form->roomView();
        QVERIFY(settle([&] {
            return room->objectPixel(CRoomERPositionView::kViewSource) == QPoint(161, 161) &&
                   room->storedPixel(CRoomERPositionView::kViewListener) == QPoint(161, 225);
        }));
        // The pointer's events as a user's, through the application and so its event filters,
        // with the modifier held throughout.
        auto mouse = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), room->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          modifiers);
            QApplication::sendEvent(room, &e);
        };
        const QPoint at(162, 164);
        const QPoint to = nudges ? at : at + QPoint(-40, 20);
        mouse(QEvent::MouseMove, at, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseMove, (at + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        for (int k = 0; k < nudges; ++k)
            QTest::keyClick(room, Qt::Key_Left);
        QCOMPARE(m_unit.editorParam(kSourceLR, erUnit()), lr);
        QCOMPARE(m_unit.editorParam(kSourceFR, erUnit()), fr);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(kSourceLR, erUnit()) == lr &&
                   m_unit.consoleParam(kSourceFR, erUnit()) == fr;
        }));
        if (laterNudges) {
            // The server ends a step of keys once they pause.
            QTest::qWait(QApplication::cursorFlashTime() / 2 + 100);
            for (int k = 0; k < laterNudges; ++k)
                QTest::keyClick(room, Qt::Key_Left);
            QCOMPARE(m_unit.editorParam(kSourceLR, erUnit()), lr - laterNudges);
            m_unit.server().performUndoRedo(true);
            QCOMPARE(m_unit.editorParam(kSourceLR, erUnit()), lr);
        }

        m_unit.server().performUndoRedo(true);
        QCOMPARE(m_unit.editorParam(kSourceLR, erUnit()), 63);
        QCOMPARE(m_unit.editorParam(kSourceFR, erUnit()), 63);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(kSourceLR, erUnit()) == 63 &&
                   m_unit.consoleParam(kSourceFR, erUnit()) == 63;
        }));
        QVERIFY(settle([&] {
            return room->objectPixel(CRoomERPositionView::kViewSource) == QPoint(161, 161);
        }));
    }

    // A mark button turned on lights its mark in the room.
    void markButtonLightsItsMark()
    {
        CRoomERPositionMark::shared().setMark(2, 20, 20);
        m_form->markButton(2)->setOn(true);
        QVERIFY(m_form->roomView()->markLit(2));
        m_form->markButton(2)->setOn(false);
        QVERIFY(!m_form->roomView()->markLit(2));
    }

    void markButtonsInTheirRow()
    {
        for (int m = 0; m < SpatialViewsForm::kMarks; ++m) {
            CPositionMarkButton* b = m_form->markButton(m);
            QCOMPARE(b->objectName(), QStringLiteral("Mark%1").arg(m + 1));
            QCOMPARE(b->geometry(), QRect(55 + 27 * m, 340, 25, 25));
            QCOMPARE(b->parentWidget(), m_form->page(SpatialViewsForm::kEarlyReflectionPage));
            QVERIFY(!b->image().isNull());
        }
    }

    // A mark stored or cleared in the shared store shows on its button.
    void markButtonsFollowTheStore()
    {
        CRoomERPositionMark& store = CRoomERPositionMark::shared();
        store.setMark(4, 0, 126);
        store.setMark(4, 126, 0);
        CPositionMarkButton* five = m_form->markButton(4);
        QCOMPARE(five->positionCount(), 2);
        const QImage image = five->grab().toImage();
        QCOMPARE(image.pixel(4, 4), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(18, 18), qRgb(255, 255, 255));
        QCOMPARE(m_form->markButton(3)->positionCount(), 0);
        store.clearMark(4);
        QCOMPARE(five->positionCount(), 0);
        QVERIFY(five->grab().toImage().pixel(4, 4) != qRgb(255, 255, 255));
    }

    void previewOnTheFieldRotationUnit()
    {
        CFrotPreview* preview = m_form->frotPreview();
        QCOMPARE(preview->objectName(), QStringLiteral("prevScope"));
        QCOMPARE(preview->geometry(), QRect(563, 63, 112, 109));
        QCOMPARE(preview->parentWidget(), m_form->page(SpatialViewsForm::kFieldRotationPage));
        QCOMPARE(preview->notifiers().size(), 23);
        for (CSimpleNotifier* n : preview->notifiers())
            QCOMPARE(int(n->channel()), frUnit());
        // The page's background shows through it where it lies.
        QWidget* page = m_form->page(SpatialViewsForm::kFieldRotationPage);
        const QImage background = page->palette().brush(page->backgroundRole()).texture().toImage();
        QCOMPARE(preview->grab().toImage().pixel(2, 2), background.pixel(565, 65));
    }

    // Changes at the console's surface reach the preview: with the field standing still it
    // shows the current values at its next tick, the offset and radius as the console sets them.
    void consoleChangeMovesThePreview()
    {
        m_form->showPage(SpatialViewsForm::kFieldRotationPage);
        CFrotPreview* preview = m_form->frotPreview();
        QVERIFY(frotStandsStill());
        QVERIFY(m_unit.consoleSets(5, 30, frUnit())); // radius 31: 20 pixels
        QVERIFY(m_unit.consoleSets(6, 9, frUnit()));  // a circle
        QVERIFY(m_unit.consoleSets(7, 63, frUnit()));
        QVERIFY(m_unit.consoleSets(8, 63, frUnit()));
        QTRY_COMPARE(preview->currentFrame().radius, 20);
        QTRY_COMPARE(preview->currentFrame().x, 0);
        QVERIFY(previewFieldAt(QPoint(56 - 20, 55)));
        QVERIFY(!previewFieldAt(QPoint(56 - 20, 55 - 13)));

        // 20 to the front: 13 pixels up.
        QVERIFY(m_unit.consoleSets(8, 83, frUnit()));
        QTRY_COMPARE(preview->currentFrame().y, -13);
        QVERIFY(previewFieldAt(QPoint(56 - 20, 55 - 13)));
        QVERIFY(!previewFieldAt(QPoint(56 - 20, 55)));
        // The preview wrote nothing back.
        QCOMPARE(m_unit.editorParam(8, frUnit()), 83);
    }

    // Its own timer moves the picture: a looping angle turns while nothing else changes.
    void theTimerTurnsThePreview()
    {
        m_form->showPage(SpatialViewsForm::kFieldRotationPage);
        CFrotPreview* preview = m_form->frotPreview();
        QVERIFY(frotStandsStill());
        QVERIFY(m_unit.consoleSets(5, 62, frUnit()));
        QVERIFY(m_unit.consoleSets(11, 2, frUnit()));   // loop
        QVERIFY(m_unit.consoleSets(10, 127, frUnit())); // 18.9 degrees a tick
        QTRY_COMPARE(preview->settings().speed[FrotPreviewSettings::Degree], 189);
        const int degree = preview->currentFrame().degree;
        const QImage before = preview->grab().toImage();
        QTRY_VERIFY(preview->currentFrame().degree != degree);
        QVERIFY(preview->grab().toImage() != before);
        QCOMPARE(preview->rateTimer()->interval(), FrotPreviewMotion::kTickMs);
    }

    // The auto-doppler page: the field and the pitch graph where the editor places them, on the
    // auto doppler's unit.
    void dopplerViewsOnTheirUnit()
    {
        const int unit = SpatialViewsForm::unitOf(SpatialViewsForm::kAutoDopplerPage);
        QWidget* page = m_form->page(SpatialViewsForm::kAutoDopplerPage);
        QCOMPARE(m_form->dopplerField()->geometry(), QRect(0, 0, 286, 282));
        QCOMPARE(m_form->pitchGraph()->geometry(), QRect(536, 66, 103, 78));
        QCOMPARE(m_form->dopplerField()->parentWidget(), page);
        QCOMPARE(int(m_form->dopplerField()->channel()), unit);
        QCOMPARE(int(m_form->pitchGraph()->channel()), unit);
        const auto notifiers = m_form->dopplerField()->findChildren<CSimpleNotifier*>();
        QCOMPARE(notifiers.size(), 14);
        for (CSimpleNotifier* n : notifiers)
            QCOMPARE(int(n->channel()), unit);
    }

    // Behind its curve the pitch graph shows the light plot the editor's background carries
    // where it lies: nearly all of the curve's rows (0 to 64) are light enough for the dark
    // purple curve, the strip of the transit flag below them dark.
    void pitchGraphShowsItsPlot()
    {
        const QImage shown = m_form->pitchGraph()->grab().toImage();
        QCOMPARE(shown.size(), QSize(103, 78));
        int light = 0;
        for (int y = 0; y <= 64; ++y)
            for (int x = 0; x < 103; ++x)
                light += qGray(shown.pixel(x, y)) > qGray(qRgb(108, 13, 107)) + 80;
        QVERIFY2(light * 100 >= 103 * 65 * 90, qPrintable(QString::number(light)));
        int strip = 0;
        for (int y = 65; y < 78; ++y)
            for (int x = 0; x < 103; ++x)
                strip += qGray(shown.pixel(x, y));
        QVERIFY(strip / (103 * 13) < 60);
    }

    // The offset handle dragged on the page writes the auto doppler's offset words at the
    // console; a change of them in the model moves the path and the handle, through the words
    // the page follows as the editor does.
    void dopplerDragAndConsoleChange()
    {
        const int unit = SpatialViewsForm::unitOf(SpatialViewsForm::kAutoDopplerPage);
        m_form->showPage(SpatialViewsForm::kAutoDopplerPage);
        // The vertex 3 m ahead, straight across, the transit point as never set, times 0.
        const int words[][2] = {{5, 3200}, {6, 3230}, {7, 180}, {8, 64}, {27, 0}, {28, 0},
                                {17, 0},   {18, 0},   {19, 0},  {20, 0}, {21, 0}, {22, 0}};
        for (const auto& w : words)
            QVERIFY(m_unit.consoleSets(w[0], w[1], unit));
        CAutoDopplerField* field = m_form->dopplerField();
        field->zoomFitAct();
        // At slider 101 the vertex lies at (144, 105); the pointer at (165, 128) is 15.92 dm
        // right and 11.64 dm ahead of the listener (as in the field's own tests).
        QCOMPARE(field->getHandleDeviceRect(CAutoDopplerField::HandleOffset),
                 QRect(139, 100, 10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(145, 108), QPointF(145, 108),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(165, 128), QPointF(165, 128), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(165, 128), QPointF(165, 128),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &release);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(5, unit) == 3215 && m_unit.consoleParam(6, unit) == 3211;
        }));
        // The words hold whole decimetres: the vertex at (15, 11) lies at x 21 +
        // trunc((6400 + 15 * 66.718) * 247 / 12800) = 163, y 23 + trunc((6400 - 11 * 66.718) *
        // 239 / 12800) = 128.
        QCOMPARE(field->getHandleDeviceRect(CAutoDopplerField::HandleOffset).topLeft(),
                 QPoint(158, 123));

        // Back to 3 m ahead and 1 m right, as a change arriving in the model: the vertex at x 21
        // + trunc((6400 + 10 * 66.718) * 247 / 12800) = 157, back on row 105. (In the model the
        // effect display moves the transit point with the offset; the emulated console's
        // surface writes the offset words alone, so a change there would leave it behind.)
        m_unit.modelSets(5, 3210, unit);
        m_unit.modelSets(6, 3230, unit);
        runHostLoopFor(20);
        QCOMPARE(field->getHandleDeviceRect(CAutoDopplerField::HandleOffset).topLeft(),
                 QPoint(152, 100));
        // The straight path across runs on the vertex's row again (it ran on row 128).
        int inView = 0;
        for (const QPoint& p : field->fieldGeometry().parabolaPoints()) {
            if (!CAutoDopplerField::DAreaRect.contains(p))
                continue;
            ++inView;
            QCOMPARE(p.y(), 105);
        }
        QVERIFY(inView > 10);
    }

    // A form made later shows the marks stored before it, as a window opened later does.
    void laterFormShowsEarlierMarks()
    {
        CRoomERPositionMark::shared().setMark(7, 63, 63);
        SpatialViewsForm later;
        QCOMPARE(later.markButton(7)->positionCount(), 1);
        QCOMPARE(later.markButton(7)->positionLR(0), 63);
    }

    // The field scope on the field-rotation unit, where the editor places it.
    void fieldScopeOnTheFieldRotationUnit()
    {
        CFrotFieldScope* scope = m_form->fieldScope();
        QCOMPARE(scope->objectName(), QStringLiteral("fieldScope"));
        QCOMPARE(scope->geometry(), QRect(0, 0, 312, 312));
        QCOMPARE(int(scope->channel()), frUnit());
        for (CSimpleNotifier* n : scope->findChildren<CSimpleNotifier*>())
            QCOMPARE(int(n->channel()), frUnit());
        QCOMPARE(scope->displayedRadius(), m_unit.editorParam(5, frUnit()) + 1);
    }

    // A drag of the scope's offset handle writes the field-rotation unit's x and y offsets at
    // the console, and a change of the words at the console moves the field and its handles.
    void fieldScopeDragAndWords()
    {
        m_form->showPage(SpatialViewsForm::kFieldRotationPage);
        CFrotFieldScope* scope = m_form->fieldScope();
        // Radius 30, a circle, in the middle.
        QVERIFY(m_unit.consoleSets(5, 29, frUnit()));
        QVERIFY(m_unit.consoleSets(6, 9, frUnit()));
        QVERIFY(m_unit.consoleSets(7, 63, frUnit()));
        QVERIFY(m_unit.consoleSets(8, 63, frUnit()));
        scope->grab();
        QCOMPARE(scope->handlePosition(CFrotFieldScope::OffsetHandle), QPoint(153, 154));
        const int otherBefore = m_unit.consoleParam(7, erUnit());
        m_unit.clearSent();
        const QPoint from(158, 159);
        sendToScope(QEvent::MouseMove, from);
        QVERIFY(scope->hovered(CFrotFieldScope::OffsetHandle));
        sendToScope(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // 41 pixels right and 21 up are 30 and 15 steps of 4/3 pixel.
        sendToScope(QEvent::MouseMove, from + QPoint(41, -21), Qt::LeftButton);
        sendToScope(QEvent::MouseButtonRelease, from + QPoint(41, -21), Qt::LeftButton);
        QCOMPARE(m_unit.editorParam(7, frUnit()), 63 + 30);
        QCOMPARE(m_unit.editorParam(8, frUnit()), 63 + 15);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(7, frUnit()) == 93 && m_unit.consoleParam(8, frUnit()) == 78;
        }));
        const auto sent = m_unit.sent();
        QVERIFY(std::find(sent.begin(), sent.end(), m_unit.paramChange(7, 93, frUnit())) !=
                sent.end());
        QVERIFY(std::find(sent.begin(), sent.end(), m_unit.paramChange(8, 78, frUnit())) !=
                sent.end());
        QCOMPARE(m_unit.consoleParam(7, erUnit()), otherBefore);
        scope->grab();
        QCOMPARE(scope->fieldCentre(), QPoint(158 + 40, 159 - 20));

        // The words changed at the console: radius 45 and offset (-12, 0).
        QVERIFY(m_unit.consoleSets(5, 44, frUnit()));
        QVERIFY(m_unit.consoleSets(7, 63 - 12, frUnit()));
        QVERIFY(m_unit.consoleSets(8, 63, frUnit()));
        scope->grab();
        QCOMPARE(scope->fieldCentre(), QPoint(158 - 16, 159));
        QCOMPARE(scope->semiAxisA(), 60);
        QCOMPARE(scope->handlePosition(CFrotFieldScope::RRatioRight),
                 QPoint(158 - 16 + 60 - 5, 159 - 5));
    }
};

APPSERVER_TEST_MAIN(tst_SpatialViewsForm)
#include "tst_spatialviewsform.moc"
