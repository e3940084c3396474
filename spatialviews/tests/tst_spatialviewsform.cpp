// The spatial views' test form against the emulated console: each page's unit holds its effect,
// the early-reflection page's wall graph follows and writes its own unit's words, and the mark
// buttons follow the shared mark store.
#include "SpatialViewsForm.h"
#include "SurroundUnitFixture.h"
#include "server/CSimpleNotifier.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionMark.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/RoomERGeometry.h"
#include "spatialviews/SpatialPicture.h"

#include <QTabWidget>
#include <QtTest>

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

    static int erUnit() { return SpatialViewsForm::unitOf(SpatialViewsForm::kEarlyReflectionPage); }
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
    // laid into the editor's background.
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

    // A form made later shows the marks stored before it, as a window opened later does.
    void laterFormShowsEarlierMarks()
    {
        CRoomERPositionMark::shared().setMark(7, 63, 63);
        SpatialViewsForm later;
        QCOMPARE(later.markButton(7)->positionCount(), 1);
        QCOMPARE(later.markButton(7)->positionLR(0), 63);
    }
};

QTEST_MAIN(tst_SpatialViewsForm)
#include "tst_spatialviewsform.moc"
