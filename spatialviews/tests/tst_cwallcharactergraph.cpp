// The early-reflection wall character graph on a unit holding the effect: where it draws the
// reflection line and its slope, where its handle shows, what a drag of the handle writes in the
// editor and at the console, how it follows the console's changes, and what a rebinding leaves.
#include "PointerCrossing.h"
#include "SurroundUnitFixture.h"
#include "server/CSimpleNotifier.h"
#include "server/TParamInfo.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "spatialviews/SpatialPicture.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kUnit = 1;
constexpr int kReflection = 11, kLowPass = 12;
const QColor kLine(108, 13, 107);

} // namespace

class tst_CWallCharacterGraph : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<QWidget> m_parent;
    CWallCharacterGraph* m_graph = nullptr;

    bool wordsAt(int r, int l)
    {
        return m_unit.consoleSets(kReflection, r) && m_unit.consoleSets(kLowPass, l);
    }
    // Where the graph's picture with the pointer inside differs from the one without: the
    // handle.
    QRect handleShown()
    {
        PointerCrossing::leaves(m_graph);
        const QImage out = m_graph->grab().toImage();
        PointerCrossing::enters(m_graph);
        const QImage in = m_graph->grab().toImage();
        QRect changed;
        for (int y = 0; y < in.height(); ++y)
            for (int x = 0; x < in.width(); ++x)
                if (in.pixel(x, y) != out.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }
    bool lineAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)) == kLine; }
    // The event position of a press on the middle of the handle for words r and l.
    static QPoint handleCentre(int r, int l)
    {
        return CWallCharacterGraph::handleRect(r, l).center() + QPoint(1, 3);
    }
    bool sent(int n, int value)
    {
        const auto all = m_unit.sent();
        return std::find(all.begin(), all.end(), m_unit.paramChange(n, value)) != all.end();
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void init()
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kEarlyReflection));
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(200, 200);
        m_graph = new CWallCharacterGraph(m_parent.get(), "WallCharacterGraph");
        m_graph->setGeometry(20, 30, 116, 114);
        m_unit.server().assignServerChannel(m_graph, kUnit);
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    }
    void cleanup()
    {
        m_parent.reset();
        m_graph = nullptr;
        m_unit.cleanup();
    }

    void geometry_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("l");
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("nothing") << 0 << 0 << QPoint(7, 107) << QPoint(7, 107);
        // 90 + 30 / 1.5 = 110 passes 101: cut at the right edge, (101 - 90) * 1.5 = 16.5.
        QTest::newRow("cut at the edge") << 30 << 90 << QPoint(97, 77) << QPoint(108, 93);
        QTest::newRow("down to the baseline") << 30 << 20 << QPoint(27, 77) << QPoint(47, 107);
        // 40 / 1.5 = 26.67 goes to 26.
        QTest::newRow("truncated run") << 40 << 50 << QPoint(57, 67) << QPoint(83, 107);
        QTest::newRow("exactly at the edge") << 45 << 71 << QPoint(78, 62) << QPoint(108, 107);
    }
    void geometry()
    {
        QFETCH(int, r);
        QFETCH(int, l);
        QFETCH(QPoint, corner);
        QFETCH(QPoint, end);
        QCOMPARE(CWallCharacterGraph::cornerPoint(r, l), corner);
        QCOMPARE(CWallCharacterGraph::slopeEnd(r, l), end);
    }

    void drawsTheWordsTheConsoleHolds()
    {
        QVERIFY(wordsAt(30, 40));
        runHostLoopFor(20);
        QImage image = m_graph->grab().toImage();
        // The flat line at 107 - 30 from x 7 to 47, then the slope reaching the baseline at
        // 47 + 20.
        QVERIFY(lineAt(image, 7, 77));
        QVERIFY(lineAt(image, 30, 77));
        QVERIFY(lineAt(image, 47, 77));
        QVERIFY(!lineAt(image, 30, 76));
        QVERIFY(lineAt(image, 67, 107));
        QVERIFY(!lineAt(image, 70, 107));
        // The console turns the corner: the picture follows.
        QVERIFY(wordsAt(10, 60));
        runHostLoopFor(20);
        image = m_graph->grab().toImage();
        QVERIFY(lineAt(image, 60, 97));
        QVERIFY(!lineAt(image, 30, 77));
    }

    // The strip cut in two: the dragged handle whole, the idle one with its corners (the
    // plot's colour) taken away and its ring and inside kept.
    // Nothing to reflect and the corner at the left edge: the line is one point at (7, 107).
    void nothingIsOnePoint()
    {
        QVERIFY(wordsAt(0, 0));
        runHostLoopFor(20);
        const QImage image = m_graph->grab().toImage();
        QVERIFY(lineAt(image, 7, 107));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += lineAt(image, x, y) ? 1 : 0;
        QCOMPARE(drawn, 1);
    }

    void handlePictures()
    {
        QCOMPARE(m_graph->draggingHandle().size(), QSize(9, 9));
        QCOMPARE(m_graph->idleHandle().size(), QSize(9, 9));
        const QImage idle = m_graph->idleHandle().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(idle.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(idle.pixel(8, 8)), 0);
        QCOMPARE(qAlpha(idle.pixel(4, 4)), 255);
        const QImage dragged = m_graph->draggingHandle().toImage();
        QCOMPARE(qAlpha(dragged.pixel(0, 0)), 255);
        QCOMPARE(QColor(dragged.pixel(4, 4)), kLine);
    }

    void handleOnlyWithThePointerOver()
    {
        QVERIFY(wordsAt(30, 40));
        runHostLoopFor(20);
        QVERIFY(!m_graph->idleHandle().isNull());
        const QRect shown = handleShown();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(QRect(43, 73, 9, 9).contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(shown.x())
                                                                     .arg(shown.y())
                                                                     .arg(shown.width())
                                                                     .arg(shown.height())));
        // A change of the words moves it.
        QVERIFY(wordsAt(50, 20));
        runHostLoopFor(20);
        const QRect moved = handleShown();
        QVERIFY(!moved.isEmpty());
        QVERIFY(QRect(23, 53, 9, 9).contains(moved));
    }

    void dragWritesBothWords_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("l");
        QTest::newRow("up and right") << QPoint(10, -5) << QPoint(12, -6) << 36 << 52;
        QTest::newRow("down and left") << QPoint(-8, 4) << QPoint(-9, 7) << 23 << 31;
        QTest::newRow("straight up") << QPoint(0, -20) << QPoint(0, -25) << 55 << 40;
    }
    void dragWritesBothWords()
    {
        QFETCH(QPoint, move);
        QFETCH(QPoint, release);
        QFETCH(int, r);
        QFETCH(int, l);
        QVERIFY(wordsAt(30, 40));
        runHostLoopFor(20);
        m_unit.clearSent();
        const QPoint at = handleCentre(30, 40);
        QTest::mousePress(m_graph, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(m_graph->dragging());
        QTest::mouseMove(m_graph, at + move);
        // Each move is written at once, and the picture shows it at once.
        const int movedR = 30 - move.y(), movedL = 40 + move.x();
        QCOMPARE(m_unit.editorParam(kReflection), movedR);
        QCOMPARE(m_unit.editorParam(kLowPass), movedL);
        QVERIFY(lineAt(m_graph->grab().toImage(), 7, 107 - movedR));
        QTest::mouseRelease(m_graph, Qt::LeftButton, Qt::NoModifier, at + release);
        QVERIFY(!m_graph->dragging());
        QCOMPARE(m_unit.editorParam(kReflection), r);
        QCOMPARE(m_unit.editorParam(kLowPass), l);
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.consoleParam(kReflection) == r && m_unit.consoleParam(kLowPass) == l;
        }));
        // A word the step left as it was is not sent again.
        QCOMPARE(sent(kReflection, movedR), movedR != 30);
        QCOMPARE(sent(kLowPass, movedL), movedL != 40);
        QCOMPARE(sent(kReflection, r), r != movedR);
        QCOMPARE(sent(kLowPass, l), l != movedL);
    }

    // The graph's working words follow the pointer without limit; the server keeps what it
    // holds within the words' range, and the way back starts from the working word.
    void dragPastTheRange()
    {
        QVERIFY(wordsAt(30, 40));
        runHostLoopFor(20);
        const int top = m_unit.server().getIndParamMax(
            kEffect, SurroundUnitFixture::paramIndex(kReflection), kUnit);
        const int bottom = m_unit.server().getIndParamMin(
            kEffect, SurroundUnitFixture::paramIndex(kReflection), kUnit);
        QVERIFY(top > 30 && bottom < 30);
        const QPoint at = handleCentre(30, 40);
        const int far = top - 30 + 50;
        QTest::mousePress(m_graph, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(m_graph, at - QPoint(0, far));
        QCOMPARE(m_unit.editorParam(kReflection), top);
        // 45 back down leaves the working word 5 above the top: the server still holds the top.
        QTest::mouseMove(m_graph, at - QPoint(0, far - 45));
        QCOMPARE(m_unit.editorParam(kReflection), top);
        // Back where it started, the working word is the one it started from (a working word
        // kept to the range would come back 50 below it).
        QTest::mouseRelease(m_graph, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(m_unit.editorParam(kReflection), 30);
        QVERIFY(runHostLoopUntil([&] { return m_unit.consoleParam(kReflection) == 30; }));
    }

    void pressesThatStartNoDrag_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        // The handle's square is (43, 73) to (51, 81) in pointer coordinates, the event
        // position moved 1 left and 3 up.
        QTest::newRow("left of the handle") << QPoint(43, 81) << int(Qt::LeftButton);
        QTest::newRow("below the handle") << QPoint(48, 86) << int(Qt::LeftButton);
        QTest::newRow("right button on it") << handleCentre(30, 40) << int(Qt::RightButton);
    }
    void pressesThatStartNoDrag()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QVERIFY(wordsAt(30, 40));
        runHostLoopFor(20);
        m_unit.clearSent();
        QTest::mousePress(m_graph, Qt::MouseButton(button), Qt::NoModifier, at);
        QVERIFY(!m_graph->dragging());
        QTest::mouseMove(m_graph, at + QPoint(10, -10));
        QTest::mouseRelease(m_graph, Qt::MouseButton(button), Qt::NoModifier, at + QPoint(10, -10));
        QCOMPARE(m_unit.editorParam(kReflection), 30);
        QCOMPARE(m_unit.editorParam(kLowPass), 40);
        runHostLoopFor(20);
        QVERIFY(m_unit.sent().empty());
    }

    // The handle's press area for r 30 and l 40, (43, 73) to (51, 81), at its corners.
    void handleEdges_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("starts");
        QTest::newRow("top left") << QPoint(43, 73) << true;
        QTest::newRow("bottom right") << QPoint(51, 81) << true;
        QTest::newRow("past the right") << QPoint(52, 77) << false;
        QTest::newRow("above") << QPoint(47, 72) << false;
    }
    void handleEdges()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, starts);
        QVERIFY(wordsAt(30, 40));
        QTest::mousePress(m_graph, Qt::LeftButton, Qt::NoModifier, pointer + QPoint(1, 3));
        QCOMPARE(m_graph->dragging(), starts);
        QTest::mouseRelease(m_graph, Qt::LeftButton, Qt::NoModifier, pointer + QPoint(1, 3));
    }

    // A binding replaces the notifiers of the one before: after a second binding a change is
    // delivered once, and after a move to another unit that unit's words are followed.
    void rebindingKeepsTwoNotifiers()
    {
        QCOMPARE(m_graph->notifierCount(), 2);
        m_unit.server().assignServerChannel(m_graph, kUnit);
        m_unit.server().assignServerChannel(m_graph, kUnit);
        QCOMPARE(m_graph->notifierCount(), 2);
        QCOMPARE(m_graph->findChildren<CSimpleNotifier*>().size(), 2);
        m_unit.server().assignServerChannel(m_graph, 2);
        QCOMPARE(m_graph->findChildren<CSimpleNotifier*>().size(), 2);
        for (CSimpleNotifier* n : m_graph->findChildren<CSimpleNotifier*>())
            QCOMPARE(n->channel(), 2);
    }

    // Copying the graph for undo takes both words with their values.
    void copyWritesBothWords()
    {
        QVERIFY(wordsAt(33, 44));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            m_graph->process(reinterpret_cast<const UINT8*>(&out), 3, 0);
        }
        QCOMPARE(bytes.size(), 2 * TParamInfo::kStreamSize);
        QDataStream in(bytes);
        TParamInfoReader first(&in);
        TParamInfoReader second(&in);
        QVERIFY(first.ok() && second.ok());
        QCOMPARE(int(first.index), SurroundUnitFixture::paramIndex(kReflection));
        QCOMPARE(first.value, 33);
        QCOMPARE(int(second.index), SurroundUnitFixture::paramIndex(kLowPass));
        QCOMPARE(second.value, 44);
        QCOMPARE(first.channel, kUnit);
        // Other kinds write nothing.
        QByteArray none;
        {
            QBuffer buffer(&none);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            m_graph->process(reinterpret_cast<const UINT8*>(&out), 0, 0);
        }
        QVERIFY(none.isEmpty());
    }
};

APPSERVER_TEST_MAIN(tst_CWallCharacterGraph)
#include "tst_cwallcharactergraph.moc"
