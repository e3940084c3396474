// The cells of the five patch matrices against a real console server: a click patches the
// console parameter of its row or column and a click on the ball unpatches it, the keyboard's
// cursor patches the same way, a patch the console's rules refuse leaves the cells showing the
// model's value, and rows or columns outside the matrix patch nothing. The cursor follows the
// mouse unless the keyboard has just moved it.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "server/TMemAPI.h"
#include "widgets/tests/PatchMatrixFixture.h"

#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Halves the sum of opposite edges in whole pixels. Clicks and colour checks share this point, so
// both speak of the same spot in a cell.
QPoint cellCentre(const CPatchCommon& c, int column, int row)
{
    return QPoint((c.cellLeft(column) + c.cellRight(column)) / 2,
                  (c.cellTop(row) + c.cellBottom(row)) / 2);
}

// sendEvent returns after the widget has handled the event, so callers can check the result at
// once. The real pointer does not move, and no hit test is made: a position outside the widget is
// delivered too. On release, buttons is empty because it lists the buttons still held down.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    const QPointF local(at);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Both events go to one cell, which a patch needs: onlyALeftClickInOneCellPatches shows that
// neither a press released elsewhere nor a release alone will do. If the canvas asks for
// confirmation, the question is opened and answered inside this call.
void click(CMatrixCanvas* canvas, int column, int row)
{
    const QPoint at = cellCentre(*canvas->patchCommon(), column, row);
    sendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// A ball is drawn in the cell: its middle is the ball's blue, not the white of an empty cell
// or the green of the cursor.
bool ballIn(CMatrixCanvas* canvas, int column, int row)
{
    // grab renders the canvas as it is now, even if it was never shown. The margin of 60 rules out
    // white, where blue equals red and green, and the green cursor, where blue is not the
    // strongest part.
    const QImage image = canvas->grab().toImage();
    const QColor middle(image.pixel(cellCentre(*canvas->patchCommon(), column, row)));
    return middle.blue() > middle.red() + 60 && middle.blue() > middle.green() + 60;
}

// The values of every parameter of the matrix, as the console stores them.
QList<long> allValues(const CMatrixCanvas& canvas)
{
    // Comparing the whole list before and after an action also catches a patch that landed on the
    // wrong parameter, which a look at one value would miss.
    QList<long> values;
    for (int pos = 0; pos < canvas.parameterCount(); ++pos) {
        // Stays -1 in the list if connectValueAt writes nothing for that position.
        long raw = -1;
        canvas.connectValueAt(pos, &raw);
        values << raw;
    }
    return values;
}

// Answers the next modal question with button and keeps what it asked.
struct QuestionAnswerer
{
    // The timer of 0 ms fires as soon as an event loop runs, which is the loop of the message box
    // itself. Create the object just before the click that asks, and keep it alive until the click
    // returns, for the lambda holds this. If no box is up when it fires, asked stays 0.
    explicit QuestionAnswerer(TMemAPIBasic* server, QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, server, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++asked;
            // Everything is read before the button is clicked, since the click closes the box and
            // ends its modal state.
            text = box->text();
            caption = box->windowTitle();
            modalCount = server->modalCounter();
            defaultNo = box->defaultButton() == box->button(QMessageBox::No);
            box->button(button)->click();
        });
    }
    int asked = 0;
    QString text;
    QString caption;
    // -1 tells "never asked" from a counter that was read as 0.
    int modalCount = -1;
    bool defaultNo = false;
};

} // namespace

// init and cleanup run around each data row, so a row starts with its own server and no patch
// carries over from the row before.
class tst_MatrixCanvas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    CImageServer* m_images = nullptr;

    std::int32_t param(int element, int index, int channel) const
    {
        return m_server->getIndParam(element, index, channel);
    }
    // A change the console made: the model takes it, nothing is sent back.
    void setFromConsole(int element, int index, int channel, std::int32_t v)
    {
        // The value can be read back with param at once, but the canvas may hear of it only when
        // the host loop runs. Tests that wait for a repaint therefore keep that loop going with
        // runHostLoopUntil.
        m_server->setIndParam(element, index, channel, v, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(element, index, channel);
    }

    // A row names a cell, the address of the parameter behind it (element, index, channel) and the
    // value a patch there must store. keyCursorPatches uses the same rows without the three
    // columns of the other cell.
    static void addPatchColumns()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");
        // Another cell of the same parameter, and its value.
        QTest::addColumn<int>("otherColumn");
        QTest::addColumn<int>("otherRow");
        QTest::addColumn<int>("otherStored");
    }
    static void addPatchRows()
    {
        // In this matrix the row picks the parameter and the column its value: row 5 is channel 6,
        // stored under channel 5. Values do not simply count up with the columns: column 0 stores
        // 1, but column 16 stores 41.
        QTest::newRow("input: ADAT IN 1, then AD IN 1, to channel 6")
            << 1 << 16 << 5 << int(kChannelInput) << 0 << 5 << 41 << 0 << 5 << 1;
        // Here it is the other way round: column 8 picks the output and the row picks the source,
        // so the other cell shares the column. Row 0 stores 1 and row 17 stores 30.
        QTest::newRow("output: ST R, then BUS1, to SLOT OUT 1")
            << 2 << 8 << 17 << int(kSlotOutput) << 0 << 0 << 30 << 8 << 0 << 1;
        QTest::newRow("insert out: CH1, then BUS1, to ADAT OUT 1")
            << 3 << 0 << 0 << int(kSlotOutput) << 0 << 1 << 31 << 0 << 32 << 127;
        // Back to a parameter per row: columns 16 and 24 of row 0 both write to CH1, so patching
        // the second replaces the first.
        QTest::newRow("insert in: ADAT IN 1, then SLOT IN 1, to CH1")
            << 4 << 16 << 0 << int(kChannelInsertInput) << 0 << 0 << 41 << 24 << 0 << 25;
        QTest::newRow("direct out: SLOT OUT 1, then ADAT OUT 1, of channel 4")
            << 5 << 8 << 3 << int(kDirectOut) << 0 << 3 << 1 << 0 << 3 << 17;
    }

private slots:
    void initTestCase() { m_images = CImageServer::Instance(); }
    void cleanupTestCase()
    {
        // The image server is shared and not owned by the test: it is handed back with release and
        // not deleted.
        if (m_images)
            m_images->release();
    }
    void init()
    {
        // cleanup has emptied the pointer by now. Otherwise reset would get a second server built
        // while the first still lived, as its argument is evaluated before the old object goes.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // Runs after the test function has returned, so its local MatrixFixture, which was given the
    // raw server pointer, is already gone.
    void cleanup() { m_server.reset(); }

    void ballPictureReadsAsABall()
    {
        const QPixmap ball = NS_Utilities::loadPixmap(QStringLiteral("patchballblue.png"));
        QCOMPARE(ball.size(), QSize(11, 11));
        const QImage image = ball.toImage();
        // White corners, which the matrix masks out, around a blue middle.
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
        // Pixel 5 is the middle of 11. The margin is the one ballIn uses: with a paler picture
        // ballIn would find no ball in any cell and the matrix tests would fail for the wrong
        // reason.
        const QColor middle(image.pixel(5, 5));
        QVERIFY(middle.blue() > middle.red() + 60);
        const QColor red(
            NS_Utilities::loadPixmap(QStringLiteral("patchballred.png")).toImage().pixel(5, 5));
        QVERIFY(red.red() > red.blue() + 60);
    }

    void clickPatchesMovesAndUnpatches_data()
    {
        addPatchColumns();
        addPatchRows();
    }
    void clickPatchesMovesAndUnpatches()
    {
        QFETCH(int, matrix);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, stored);
        QFETCH(int, otherColumn);
        QFETCH(int, otherRow);
        QFETCH(int, otherStored);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        // 0 means not patched. It is set first because the new server may already hold a patch
        // here, and a click on its ball would remove it instead of storing the expected value.
        setFromConsole(element, index, channel, 0);
        QCOMPARE(param(element, index, channel), 0);
        QVERIFY(!ballIn(f.canvas, column, row));
        QSignalSpy pressed(f.canvas, &CMatrixCanvas::mousePress);

        click(f.canvas, column, row);
        QCOMPARE(param(element, index, channel), stored);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(ballIn(f.canvas, column, row));

        // Both cells belong to one parameter, which holds one value: the new patch has to replace
        // the old one, and the first ball has to go without a click of its own.
        click(f.canvas, otherColumn, otherRow);
        QCOMPARE(param(element, index, channel), otherStored);
        QVERIFY(ballIn(f.canvas, otherColumn, otherRow));
        QVERIFY(!ballIn(f.canvas, column, row));

        // The ball itself: the patch is taken away.
        click(f.canvas, otherColumn, otherRow);
        QCOMPARE(param(element, index, channel), 0);
        QVERIFY(!ballIn(f.canvas, otherColumn, otherRow));
    }

    void keyCursorPatches_data()
    {
        addPatchColumns();
        addPatchRows();
    }
    void keyCursorPatches()
    {
        QFETCH(int, matrix);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, stored);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        setFromConsole(element, index, channel, 0);
        QSignalSpy rows(f.canvas, &CMatrixCanvas::rowTitleMoved);
        QSignalSpy moved(f.canvas, &CMatrixCanvas::lineCursorMoved);
        // moveLineCursor takes distances, not positions. Pushing far past the corner brings the
        // cursor to 0, 0 from wherever it was, so the next move by column and row ends exactly on
        // that cell.
        f.canvas->moveLineCursor(-1000, -1000);
        QCOMPARE(f.common->cursorColumn, 0);
        QCOMPARE(f.common->cursorRow, 0);
        f.canvas->moveLineCursor(column, row);
        QCOMPARE(f.common->cursorColumn, column);
        QCOMPARE(f.common->cursorRow, row);
        QVERIFY(f.canvas->hoverLatch());
        // The signal carries the row the cursor left and the row it reached.
        QCOMPARE(rows.last(), (QList<QVariant>{0, row}));
        QCOMPARE(moved.last().at(0).toInt(), row);
        // What Return does with the cursor.
        f.canvas->connectionChange(f.common->cursorColumn, f.common->cursorRow);
        QCOMPARE(param(element, index, channel), stored);
        QVERIFY(ballIn(f.canvas, column, row));
        // The same call on the same cell takes the patch away again, so the keyboard toggles just
        // as clicks do.
        f.canvas->connectionChange(f.common->cursorColumn, f.common->cursorRow);
        QCOMPARE(param(element, index, channel), 0);

        // The cursor stays inside the matrix however far it is pushed.
        f.canvas->moveLineCursor(1000, 1000);
        QCOMPARE(f.common->cursorColumn, f.common->columnCount - 1);
        QCOMPARE(f.common->cursorRow, f.common->rowCount - 1);
    }

    void cellsOutsideTheMatrixPatchNothing_data()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // No fixture exists while the rows are made, so the sizes of the matrices are unknown here
        // and -2 and -3 hold their place.
        for (int m = 1; m <= 5; ++m) {
            const QString name = matrixSetup(m).name;
            QTest::newRow(qPrintable(name + QStringLiteral(" left"))) << m << -1 << 0;
            QTest::newRow(qPrintable(name + QStringLiteral(" above"))) << m << 0 << -1;
            // -2: one past the last column, -3: one past the last row.
            QTest::newRow(qPrintable(name + QStringLiteral(" right"))) << m << -2 << 0;
            QTest::newRow(qPrintable(name + QStringLiteral(" below"))) << m << 0 << -3;
        }
        // Disabled cells: the cascade inputs take no USB or effect port, the USB outputs no
        // cascade source.
        QTest::newRow("input patch cascade on USB") << 1 << 45 << 50;
        QTest::newRow("output patch USB on cascade") << 2 << 30 << 20;
    }
    void cellsOutsideTheMatrixPatchNothing()
    {
        QFETCH(int, matrix);
        QFETCH(int, column);
        QFETCH(int, row);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        // With the fixture built the counts are known. For the input patch, -2 becomes 66 and -3
        // becomes 60, each the first index that is no longer valid; -1 goes through as it is.
        if (column == -2)
            column = f.common->columnCount;
        if (row == -3)
            row = f.common->rowCount;
        // Compared with what was there before and not with 0, so patches the server starts with do
        // no harm.
        const QList<long> before = allValues(*f.canvas);
        f.canvas->connectionChange(column, row);
        QCOMPARE(allValues(*f.canvas), before);

        // A click there: beyond the cells the canvas is as wide as a viewport can be.
        f.canvas->resize(f.common->matrixWidth() + 40, f.common->matrixHeight() + 40);
        // Column -1 is clicked at x = -5, a column past the end 10 pixels beyond the cells, which
        // is inside the 40 pixels just added. For a disabled cell it is the cell's own centre; the
        // 0 given to cellCentre is only a filler for the coordinate not used.
        const QPoint at(column < 0                        ? -5
                        : column >= f.common->columnCount ? f.common->matrixWidth() + 10
                                                          : cellCentre(*f.common, column, 0).x(),
                        row < 0                     ? -5
                        : row >= f.common->rowCount ? f.common->matrixHeight() + 10
                                                    : cellCentre(*f.common, 0, row).y());
        QSignalSpy pressed(f.canvas, &CMatrixCanvas::mousePress);
        sendMouse(f.canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(f.canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        QCOMPARE(allValues(*f.canvas), before);
        // mousePress has to stay silent too, for disabled cells as well as for points outside.
        QCOMPARE(pressed.count(), 0);
    }

    void cursorOperationsKeepInsideTheMatrix_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("moves");
        // 0 moveToVLineCursor, 1 moveToHLineCursor, 2 moveOnlyVerticalCursor; the input patch
        // has 66 columns and 60 rows.
        QTest::newRow("column inside") << 0 << 65 << true;
        QTest::newRow("column past the end") << 0 << 66 << false;
        // -1 is a valid column and means that no column cursor is shown. Rows have no such value:
        // the same -1 is refused for them below.
        QTest::newRow("no column") << 0 << -1 << true;
        QTest::newRow("column left") << 0 << -2 << false;
        QTest::newRow("row inside") << 1 << 59 << true;
        QTest::newRow("row past the end") << 1 << 60 << false;
        QTest::newRow("row above") << 1 << -1 << false;
        QTest::newRow("only row inside") << 2 << 7 << true;
        QTest::newRow("only row past the end") << 2 << 60 << false;
    }
    void cursorOperationsKeepInsideTheMatrix()
    {
        QFETCH(int, operation);
        QFETCH(int, target);
        QFETCH(bool, moves);
        MatrixFixture f(m_server.get(), matrixSetup(1));
        // A new fixture has its cursor at 0, 0, so this lands on column 3, row 4. The spies are
        // created afterwards and do not count this move.
        f.canvas->moveLineCursor(3, 4);
        QSignalSpy columns(f.canvas, &CMatrixCanvas::columnTitleMoved);
        QSignalSpy rows(f.canvas, &CMatrixCanvas::rowTitleMoved);
        if (operation == 0)
            f.canvas->moveToVLineCursor(target);
        else if (operation == 1)
            f.canvas->moveToHLineCursor(target);
        else
            f.canvas->moveOnlyVerticalCursor(target);
        const int column = f.common->cursorColumn;
        const int row = f.common->cursorRow;
        // A refused target changes nothing and announces nothing: listeners must not redraw titles
        // for a move that did not happen.
        if (!moves) {
            QCOMPARE(column, 3);
            QCOMPARE(row, 4);
            QCOMPARE(columns.count() + rows.count(), 0);
            return;
        }
        if (operation == 0) {
            QCOMPARE(column, target);
            QCOMPARE(columns.last(), (QList<QVariant>{3, target}));
        } else {
            QCOMPARE(row, target);
            QCOMPARE(rows.last(), (QList<QVariant>{4, target}));
        }
        if (operation == 2) {
            // The other matrix of the insert page moved the row: this one's column cursor
            // goes away.
            QCOMPARE(column, -1);
            QCOMPARE(columns.last(), (QList<QVariant>{3, -1}));
        }
    }

    void focusReturnRepaintsTheWholeColumnTitle()
    {
        MatrixFixture f(m_server.get(), matrixSetup(1));
        f.canvas->moveLineCursor(3, 4);
        QSignalSpy columns(f.canvas, &CMatrixCanvas::columnTitleMoved);
        // A move by nothing, with the last argument false, leaves the cursor on column 3 but
        // reports -1 as the column it came from, so no single old column is named.
        f.canvas->moveLineCursor(0, 0, false);
        QCOMPARE(columns.last(), (QList<QVariant>{-1, 3}));
    }

    void bindingFollowsEveryParameterOfTheMatrix_data()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        // The rows mostly take parameters from the far end of a group, such as channel 31 for the
        // 32nd channel: registration that stopped early would miss them.
        QTest::newRow("input: last cascade") << 1 << int(kSoloCascadeInput) << 0 << 1;
        QTest::newRow("output: eighth ADAT output") << 2 << int(kSlotOutput) << 7 << 1;
        QTest::newRow("output: last USB output") << 2 << int(kSlotOutput) << 15 << 2;
        QTest::newRow("insert out: FX4 IN 2") << 3 << int(kEffectInput) << 1 << 3;
        QTest::newRow("insert in: ST R") << 4 << int(kStereoInsertInput) << 0 << 1;
        QTest::newRow("direct out: channel 32") << 5 << int(kDirectOut) << 0 << 31;
    }
    void bindingFollowsEveryParameterOfTheMatrix()
    {
        QFETCH(int, matrix);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        QVERIFY(f.canvas->registered());
        const unsigned long key = TMemAPIBasic::buildUniqueKey(element, index, channel);
        QVERIFY(m_server->findObserver(key));
        // A hidden widget gets no paint events, so the page has to be on screen before any are
        // counted.
        f.stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.stack.get()));
        // Lets the paints caused by showing the window pass first, so the counter sees only those
        // that follow the console's change.
        QCoreApplication::processEvents();
        int painted = 0;
        struct PaintCounter : QObject
        {
            int* count;
            explicit PaintCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*count;
                // false lets the event go on to the canvas, which still paints as usual.
                return false;
            }
        } counter(&painted);
        f.canvas->installEventFilter(&counter);
        setFromConsole(element, index, channel, 1);
        // Two steps are needed for a count: the host loop brings the change to the canvas, then
        // processEvents delivers the paint it asked for.
        QVERIFY(runHostLoopUntil([&] {
            QCoreApplication::processEvents();
            return painted > 0;
        }));
        f.canvas->disconnectMemAPI();
        QVERIFY(!f.canvas->registered());
    }

    void onlyALeftClickInOneCellPatches()
    {
        MatrixFixture f(m_server.get(), matrixSetup(1));
        setFromConsole(kChannelInput, 0, 5, 0);
        const CPatchCommon& c = *f.common;
        sendMouse(f.canvas, QEvent::MouseButtonPress, cellCentre(c, 16, 5), Qt::LeftButton);
        // Column 17 is the neighbour in the same row, so it belongs to the same parameter and
        // still must not be patched.
        sendMouse(f.canvas, QEvent::MouseButtonRelease, cellCentre(c, 17, 5), Qt::LeftButton);
        QCOMPARE(param(kChannelInput, 0, 5), 0);
        sendMouse(f.canvas, QEvent::MouseButtonPress, cellCentre(c, 16, 5), Qt::RightButton);
        sendMouse(f.canvas, QEvent::MouseButtonRelease, cellCentre(c, 16, 5), Qt::RightButton);
        QCOMPARE(param(kChannelInput, 0, 5), 0);
        // A release without a press of its own.
        sendMouse(f.canvas, QEvent::MouseButtonRelease, cellCentre(c, 16, 5), Qt::LeftButton);
        QCOMPARE(param(kChannelInput, 0, 5), 0);
    }

    void refusedPatchKeepsTheModelsValue_data()
    {
        QTest::addColumn<int>("matrix");
        QTest::addColumn<int>("blockElement");
        QTest::addColumn<int>("blockIndex");
        QTest::addColumn<int>("blockChannel");
        QTest::addColumn<int>("blockValue");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kept");
        // A cascade input holds AD IN 1: no channel may take it. Channel 6 keeps SLOT IN 1.
        QTest::newRow("input held by a cascade") << 1 << int(kBusCascadeInput) << 0 << 0 << 1 << 24
                                                 << 0 << 5 << int(kChannelInput) << 5 << 25;
        // SLOT OUT 1 takes a direct out as its source: no direct out may go there.
        QTest::newRow("direct out claimed by an output")
            << 5 << int(kSlotOutput) << 0 << 0 << 167 << 0 << 8 << 3 << int(kDirectOut) << 3 << 17;
    }
    void refusedPatchKeepsTheModelsValue()
    {
        QFETCH(int, matrix);
        QFETCH(int, blockElement);
        QFETCH(int, blockIndex);
        QFETCH(int, blockChannel);
        QFETCH(int, blockValue);
        QFETCH(int, firstColumn);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, kept);
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        setFromConsole(element, 0, channel, 0);
        // The first patch is made before the block is set, so there is a ball that a wrongly
        // handled refusal could move or lose.
        click(f.canvas, firstColumn, row);
        QCOMPARE(param(element, 0, channel), kept);
        setFromConsole(blockElement, blockIndex, blockChannel, blockValue);
        // Makes sure the block itself was accepted; without it the next click would be allowed and
        // the test would say nothing about refusals.
        QCOMPARE(param(blockElement, blockIndex, blockChannel), blockValue);

        click(f.canvas, column, row);
        QCOMPARE(param(element, 0, channel), kept);
        // The ball has to come from the stored value. A canvas that drew the clicked cell without
        // asking the model would fail here although the parameter is right.
        QVERIFY(ballIn(f.canvas, firstColumn, row));
        QVERIFY(!ballIn(f.canvas, column, row));
        // The keyboard is refused alike.
        f.canvas->connectionChange(column, row);
        QCOMPARE(param(element, 0, channel), kept);
        QVERIFY(ballIn(f.canvas, firstColumn, row));
    }

    void consoleChangesMoveTheBall()
    {
        MatrixFixture f(m_server.get(), matrixSetup(2));
        f.stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.stack.get()));
        // Value 30 of this output is the cell at column 8, row 17: the pair from addPatchRows,
        // this time read from value to cell.
        setFromConsole(kSlotOutput, 0, 0, 30);
        QVERIFY(runHostLoopUntil([&] {
            QCoreApplication::processEvents();
            return ballIn(f.canvas, 8, 17);
        }));
    }

    void confirmationAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("no") << int(QMessageBox::No) << 0;
        QTest::newRow("yes") << int(QMessageBox::Yes) << 41;
    }
    void confirmationAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, stored);
        // Tests that click without a QuestionAnswerer need this preference off, for nobody would
        // answer the box.
        m_server->preferences().setProperty(TSystemPreferences::kConfirmPatchChange, 1);
        MatrixFixture f(m_server.get(), matrixSetup(1));
        setFromConsole(kChannelInput, 0, 5, 0);
        // Has to exist before the click, which does not return until the question is answered.
        QuestionAnswerer answerer(m_server.get(), QMessageBox::StandardButton(answer));
        click(f.canvas, 16, 5);
        QCOMPARE(answerer.asked, 1);
        QCOMPARE(answerer.text, QStringLiteral("Change Patch?"));
        QCOMPARE(answerer.caption, m_server->componentName());
        QVERIFY(answerer.defaultNo);
        // The counter was 1 while the box was open and must be back at 0 afterwards, whichever
        // answer was given.
        QCOMPARE(answerer.modalCount, 1);
        QCOMPARE(m_server->modalCounter(), 0);
        QVERIFY(f.canvas->timerEnabled());
        QCOMPARE(param(kChannelInput, 0, 5), stored);
    }

    void cursorFollowsTheMouse()
    {
        MatrixFixture f(m_server.get(), matrixSetup(1));
        f.stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.stack.get()));
        const CPatchCommon& c = *f.common;
        // Moves the real pointer, since the cursor follows its position and events from sendMouse
        // would not change that. The wait gives the canvas time to notice, and dx shifts the
        // pointer inside the cell.
        const auto hover = [&](int column, int row, int dx = 0) {
            QCursor::setPos(f.canvas->mapToGlobal(cellCentre(c, column, row) + QPoint(dx, 0)));
            QTest::qWait(150);
        };
        hover(3, 4);
        // Some platforms ignore setPos. Reading the position back tells them apart, and the test
        // is skipped instead of failing.
        if (QCursor::pos() != f.canvas->mapToGlobal(cellCentre(c, 3, 4)))
            QSKIP("this platform cannot move the mouse");
        QCOMPARE(c.cursorColumn, 3);
        QCOMPARE(c.cursorRow, 4);

        // The keyboard moves the cursor; a still mouse leaves it there.
        f.canvas->moveLineCursor(2, 2);
        QTest::qWait(150);
        // Moved by 2, 2 from 3, 4. The pointer still rests over 3, 4 and must not pull the cursor
        // back.
        QCOMPARE(c.cursorColumn, 5);
        QCOMPARE(c.cursorRow, 6);
        // Three pixels hand it back to the mouse.
        hover(3, 4, 3);
        QCOMPARE(c.cursorColumn, 3);
        QCOMPARE(c.cursorRow, 4);

        // Not while a title is edited.
        auto* editor = new QDialog(f.matrix);
        editor->show();
        hover(7, 8);
        QCOMPARE(c.cursorRow, 4);
        editor->hide();
        // The pointer is already at this place from the hover before, so the cursor has to catch
        // up without a new movement.
        hover(7, 8);
        QCOMPARE(c.cursorRow, 8);

        // Not on a page that is not shown.
        auto* other = new QWidget(f.stack.get());
        f.stack->addWidget(other);
        f.stack->setCurrentWidget(other);
        f.stack->setCurrentWidget(f.page);
        // The page has been shown once more and left again, so it is hidden now and the cursor has
        // to stay on row 8.
        f.stack->setCurrentWidget(other);
        hover(9, 10);
        QCOMPARE(c.cursorRow, 8);
    }

    void hoverTakesTheFocusFromTheLinkedMatrix()
    {
        MatrixFixture f(m_server.get(), matrixSetup(3));
        auto* right = new QWidget(f.matrix->parentWidget());
        // The linked matrix is represented by a plain widget with this object name, next to the
        // real one under the same parent.
        right->setObjectName(QStringLiteral("cPatchMatrix4"));
        right->setFocusPolicy(Qt::StrongFocus);
        // Another page is shown: only the focus of the linked matrix lets the cursor follow.
        auto* other = new QWidget(f.stack.get());
        f.stack->addWidget(other);
        f.stack->setCurrentWidget(other);
        f.stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.stack.get()));
        // Keyboard focus is given only within the active window, so this has to come before
        // setFocus.
        QApplication::setActiveWindow(f.stack.get());
        const CPatchCommon& c = *f.common;
        const auto hover = [&](int column, int row) {
            QCursor::setPos(f.canvas->mapToGlobal(cellCentre(c, column, row)));
            QTest::qWait(150);
        };
        hover(2, 3);
        if (QCursor::pos() != f.canvas->mapToGlobal(cellCentre(c, 2, 3)))
            QSKIP("this platform cannot move the mouse");
        // The counter-check: without focus on the linked matrix the pointer moves nothing, so the
        // later move is due to the focus alone.
        QCOMPARE(c.cursorRow, 0);
        right->setFocus();
        if (!right->hasFocus())
            QSKIP("this platform gives no keyboard focus");
        hover(4, 5);
        QCOMPARE(c.cursorColumn, 4);
        QCOMPARE(c.cursorRow, 5);
        QVERIFY(f.matrix->hasFocus());
    }

    // Pictures of every matrix with a few patches, when PATCH_MATRIX_SHOTS names a folder.
    void screenshots_data()
    {
        QTest::addColumn<int>("matrix");
        for (int m = 1; m <= 5; ++m)
            QTest::newRow(qPrintable(matrixSetup(m).name)) << m;
    }
    void screenshots()
    {
        QFETCH(int, matrix);
        const QString folder = qEnvironmentVariable("PATCH_MATRIX_SHOTS");
        if (folder.isEmpty())
            QSKIP("PATCH_MATRIX_SHOTS names no folder");
        MatrixFixture f(m_server.get(), matrixSetup(matrix));
        const CPatchCommon& c = *f.common;
        // Tells which axis holds the parameters: columns if vertical, rows otherwise. The other
        // axis holds the values to choose from.
        const bool vertical = c.vertical();
        const int params = vertical ? c.columnCount : c.rowCount;
        const int values = vertical ? c.rowCount : c.columnCount;
        // A diagonal of patches, each on a cell that takes one.
        for (int pos = 0; pos < params; pos += 3) {
            // Starts on the diagonal, wrapped by the modulo if there are more parameters than
            // values, and walks on to the first cell that is enabled. A parameter with none from
            // there to the end gets no patch.
            for (int d = pos % values; d < values; ++d) {
                const int column = vertical ? pos : d;
                const int row = vertical ? d : pos;
                if (c.isEnablePatch(column, row)) {
                    f.canvas->connectionChange(column, row);
                    break;
                }
            }
        }
        f.canvas->moveLineCursor(2, 5);
        const QPixmap shot = f.canvas->grab();
        const QString name = c.owner->objectName();
        // save does not create the folder, so a missing one fails the test here.
        QVERIFY(shot.save(QStringLiteral("%1/%2.png").arg(folder, name)));
        // The corner four times as large, to look at the cells and balls up close.
        QVERIFY(shot.copy(0, 0, 120, 120)
                    .scaled(480, 480)
                    .save(QStringLiteral("%1/%2-corner.png").arg(folder, name)));
    }
};

QTEST_MAIN(tst_MatrixCanvas)
#include "tst_matrixcanvas.moc"
