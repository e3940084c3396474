// The grid pop-up selector: its labels, string tables and value lists, the grid its window
// lays out (plain and grouped), the highlight and keys of the window, and its binding to a
// real console server: a chosen cell reaches the console, a model change only shows.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CPopupLabel.h"
#include "widgets/tests/QuestionAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// Not 0, so a binding that lost its channel would reach another channel's value and be noticed.
constexpr int kChannel = 3;
// The input patch of a channel, 0 .. 150.
const QString kPatchAddress = QStringLiteral("03kChannelInput/kChannelIn");

// Builds labels that carry their own position: numbered(3) gives "P0;P1;P2". After entries are
// removed or remapped, the text still tells which value a label began with.
QString numbered(int n, const QString& prefix = QStringLiteral("P"))
{
    QStringList list;
    for (int k = 0; k < n; ++k)
        list << prefix + QString::number(k);
    return list.join(QLatin1Char(';'));
}

// Sends a press without a release. The handler has finished when this returns, so callers check
// the result at once.
void sendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Carries out pending deleteLater() calls for all objects now. Other posted events stay queued, so
// a test can check that a window is gone without running a whole event loop.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Grid = QList<QList<int>>;

} // namespace

// The bound tests follow one pattern: put a value into the server's memory, bind a selector, clear
// the console mark, act, then compare the memory, the mark and what the selector shows. The mark
// is what tells a user's choice, which must be passed on, from a change that is merely displayed.
// Each test gets its own server, so values and marks do not carry over.
class tst_Popup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Reads the server's value, not the selector's, so a test can see whether a choice really got
    // there.
    std::int32_t patch() const { return m_server->getIndParam(kChannelInput, 0, kChannel); }
    // Writes the element directly instead of through the server, so a bound selector does not
    // follow until it is reloaded or notified. Mind the argument order: the channel comes first
    // here, but last in the server's getIndParam.
    void setPatchQuietly(std::int32_t v)
    {
        m_server->memory()->GetElements()[kChannelInput]->SetIndParam(std::uint32_t(kChannel), 0, v,
                                                                      0);
    }
    // The last argument 0 leaves the mark as it is, so the check can be repeated. clearConsoleMark
    // makes the same call with 1 to reset it.
    bool markedForConsole()
    {
        return m_server->getIndParamDirty(kChannelInput, 0, kChannel, TMemAPI::hvFlags(), 0) != 0;
    }
    // Call it after the binding and just before the action under test; otherwise an earlier mark
    // could be taken for the action's.
    void clearConsoleMark()
    {
        m_server->getIndParamDirty(kChannelInput, 0, kChannel, TMemAPI::hvFlags(), 1);
    }
    // Builds a selector whose 151 labels match the patch values 0 to 150, so position and value
    // are equal until an entry is removed. Labels and address are set before the channel is
    // assigned, because assigning binds the selector and takes over the current value. The caller
    // owns the result, which goes out of scope before cleanup() drops the server.
    std::unique_ptr<CPopup> boundPopup(const QString& address = kPatchAddress,
                                       int channel = kChannel)
    {
        auto popup = std::make_unique<CPopup>(nullptr, "popup");
        popup->setLabels(numbered(151));
        popup->setNamedAddress(address);
        m_server->assignServerChannel(popup.get(), channel);
        return popup;
    }

private slots:
    // The new server is owned by m_server. The host loop then runs briefly, so that events already
    // queued are handled before the test body starts.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // Windows waiting for deletion go first, while the server still exists; the other order would
    // destroy them after it.
    void cleanup()
    {
        deleteLaterNow();
        m_server.reset();
    }

    void constructedPopupHasItsDefaults()
    {
        CPopup popup(nullptr, "popup");
        QCOMPARE(popup.objectName(), QStringLiteral("popup"));
        QCOMPARE(popup.columnsCount(), 12);
        QCOMPARE(popup.labelSize(), QSize(37, 16));
        QCOMPARE(popup.cellMargin(), 3);
        QCOMPARE(popup.cellSpacing(), 1);
        QCOMPARE(popup.tableId(), 0);
        // -1 stands for no selection, as 0 is a valid position.
        QCOMPARE(popup.currentSelection(), -1);
        QCOMPARE(popup.buttonTextColor(), QColor(165, 207, 211));
        QCOMPARE(popup.groupMatchCnt(), 1);
        QVERIFY(!popup.grouping());
        QCOMPARE(popup.popupKind, 0);
        QCOMPARE(popup.focusPolicy(), Qt::NoFocus);
        QCOMPARE(popup.numDefaultKind(), 0);
        QVERIFY(popup.isUndoEnable());
        QVERIFY(!popup.valueList());
    }

    void labelsDropEmptyEntries()
    {
        CPopup popup;
        // Positions count the entries that remain: C is at position 2, although it is the fourth
        // field of the text.
        popup.setLabels(QStringLiteral("A;;B;C;"));
        QCOMPARE(popup.labelList(), QStringList({"A", "B", "C"}));
        QCOMPARE(popup.property("labels").toString(), QStringLiteral("A;B;C"));
    }

    void valueOfAPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("inside") << 7 << 7;
        QTest::newRow("last") << 9 << 9;
        // The fallback is 0, the same answer as for the first position, so a caller cannot
        // recognise a bad position from the value.
        QTest::newRow("beyond counts as 0") << 10 << 0;
        QTest::newRow("negative counts as 0") << -1 << 0;
    }
    void valueOfAPosition()
    {
        QFETCH(int, position);
        QFETCH(int, value);
        CPopup popup;
        popup.setLabels(numbered(10));
        QCOMPARE(popup.calculateValueFromIndex(position), value);
        // Removing an entry outside the labels makes no value list.
        popup.removeMenuEntry(10);
        QVERIFY(!popup.valueList());
    }

    void removingEntriesFromTheTop()
    {
        CPopup popup;
        popup.setLabels(numbered(179));
        // The loop runs from the top down so that each index still names the entry meant. Going
        // up, every removal would shift the entries above it. The 28 removals, 178 down to 151,
        // leave 151 labels.
        for (int k = 178; k >= 151; --k)
            popup.removeMenuEntry(k);
        QVERIFY(popup.valueList());
        QCOMPARE(popup.labelList().size(), 151);
        QCOMPARE(popup.labelList().last(), QStringLiteral("P150"));
        QCOMPARE(popup.calculateValueFromIndex(150), 150);
        // Position 151 no longer exists after the removals, so this is the out-of-range 0 and not
        // a stored value.
        QCOMPARE(popup.calculateValueFromIndex(151), 0);
        // An entry in the middle: the values above keep theirs.
        popup.removeMenuEntry(20);
        QCOMPARE(popup.labelList().at(20), QStringLiteral("P21"));
        QCOMPARE(popup.calculateValueFromIndex(20), 21);
        // Position 140 now holds the value 141; the value 140 still occurs, at 139.
        popup.removeMenuEntry(140);
        QCOMPARE(popup.labelList().size(), 149);
        // Dropping the value list makes a position its own value again: position 20 goes from 21
        // back to 20.
        popup.mappingsDelete();
        QVERIFY(!popup.valueList());
        QCOMPARE(popup.calculateValueFromIndex(20), 20);
    }

    void remappingMovesABlockOfValues()
    {
        CPopup popup;
        popup.setLabels(numbered(61));
        // Without a value list there is nothing to remap, and the call must not create one.
        popup.reMapping(33, 48, 25);
        QVERIFY(!popup.valueList());
        // The identity list 0 .. 60: the values of 62 labels less the last.
        popup.setLabels(numbered(62));
        popup.removeMenuEntry(61);
        QCOMPARE(popup.valueList()->size(), 61);
        // The first two arguments are positions and the third is the first new value. Positions 33
        // to 48 get the values 25 to 40, then positions 25 to 32 get 41 to 48, so two neighbouring
        // blocks trade places. The second call must not select by value: positions 33 to 40
        // already hold 25 to 32 and would be moved twice.
        popup.reMapping(33, 48, 25);
        popup.reMapping(25, 32, 41);
        for (int p = 0; p < 61; ++p) {
            int expected = p;
            if (p >= 33 && p <= 48)
                expected = p - 8;
            else if (p >= 25 && p <= 32)
                expected = p + 16;
            QCOMPARE(popup.calculateValueFromIndex(p), expected);
        }
        // A backward range changes nothing.
        popup.reMapping(40, 30, 0);
        QCOMPARE(popup.calculateValueFromIndex(33), 25);
    }

    // A positive table number means that the table is still to be loaded. The first opening loads
    // it and negates the number, so 5 becomes -5 and later openings leave the labels alone.
    void tableLoadsOnceAtTheFirstUse()
    {
        CPopup popup(nullptr, "popup");
        m_server->assignServerChannel(&popup, kChannel);
        QSignalSpy tables(&popup, &CPopup::updateTableId);
        popup.setTableId(5);
        popup.dynamicPopup();
        QStringList expected;
        // The expected labels come from the server's own table, so the test does not depend on its
        // wording. The check for an empty list keeps the comparison from passing on nothing.
        QVERIFY(m_server->stringTable(5, expected));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(popup.labelList(), expected);
        QCOMPARE(popup.tableId(), -5);
        QCOMPARE(tables.count(), 1);
        // The signal carries the number as it was before loading: 5 at the first opening, -5 at
        // the second.
        QCOMPARE(tables.at(0).at(0).toInt(), 5);
        QVERIFY(popup.openWindow());
        QCOMPARE(popup.openWindow()->labels(), expected);
        // Labels set after the load must survive the next opening; a second load would replace
        // them with the table's.
        popup.setLabels(QStringLiteral("X;Y"));
        popup.dynamicPopup();
        QCOMPARE(tables.count(), 2);
        QCOMPARE(tables.at(1).at(0).toInt(), -5);
        QCOMPARE(popup.labelList(), QStringList({"X", "Y"}));
    }

    void unknownTableLeavesNoLabels()
    {
        CPopup popup;
        popup.setLabels(QStringLiteral("A;B"));
        m_server->assignServerChannel(&popup, kChannel);
        popup.setTableId(9999);
        // A failed load also counts as done: it clears the earlier labels and negates the number.
        // Position 0 then has no label, so selecting it changes nothing.
        popup.createDynamicStringList();
        QVERIFY(popup.labelList().isEmpty());
        QCOMPARE(popup.tableId(), -9999);
        popup.setSelection(0);
        QCOMPARE(popup.currentSelection(), -1);
    }

    // A grid row lists the label positions from left to right, with -1 for an empty place. The
    // plain layout leaves the grid empty, so that row expects no entries.
    void windowLaysTheCellsOut_data()
    {
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("overrides");
        QTest::addColumn<Grid>("grid");
        QTest::newRow("plain") << false << "" << Grid();
        // The override "0" groups by the leading character: five A, two B and four C labels. Each
        // group starts a new row. Five labels do not fit into four columns and are divided evenly
        // as 3 + 2, not 4 + 1.
        QTest::newRow("by prefix")
            << true << "0" << Grid({{0, 1, 2, -1}, {3, 4, -1, -1}, {5, 6, -1, -1}, {7, 8, 9, 10}});
        QTest::newRow("groups of three")
            << true << "3" << Grid({{0, 1, 2, -1}, {3, 4, 5, -1}, {6, 7, 8, -1}, {9, 10, -1, -1}});
        // The last size repeats for the labels left over: after the group of six, shown as 3 + 3,
        // positions 6 to 10 each form a group of one with a row of its own.
        QTest::newRow("sizes then the last one") << true << "6;1"
                                                 << Grid({{0, 1, 2, -1},
                                                          {3, 4, 5, -1},
                                                          {6, -1, -1, -1},
                                                          {7, -1, -1, -1},
                                                          {8, -1, -1, -1},
                                                          {9, -1, -1, -1},
                                                          {10, -1, -1, -1}});
        // A size larger than the list takes the labels there are: 11 labels make rows of 4, 4 and
        // 3.
        QTest::newRow("size past the end")
            << true << "20" << Grid({{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, -1}});
    }
    void windowLaysTheCellsOut()
    {
        QFETCH(bool, grouping);
        QFETCH(QString, overrides);
        QFETCH(Grid, grid);
        CPopup popup;
        popup.setLabels(QStringLiteral("A1;A2;A3;A4;A5;B1;B2;C1;C2;C3;C4"));
        popup.setColumnsCount(4);
        popup.setGrouping(grouping);
        popup.setGroupOverride(overrides);
        popup.setLabelSize(QSize(30, 12));
        // The window is built directly, without opening the selector, so columns, grouping and
        // label size have to be set before this line. Being declared after the selector, it is
        // also destroyed before it.
        CPopupItem item(&popup, popup.labelList());
        QCOMPARE(item.grid(), grid);

        // The layout is expected as the window's first child. value(0) gives null when there are
        // no children, so the check below fails cleanly instead of crashing.
        auto* layout = qobject_cast<QGridLayout*>(item.children().value(0));
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins().left(), 3);
        QCOMPARE(layout->spacing(), 1);
        for (int k = 0; k < 11; ++k) {
            CPopupLabel* cell = item.cell(k);
            QVERIFY(cell);
            QCOMPARE(cell->text(), popup.labelList().at(k));
            QCOMPARE(cell->size(), QSize(30, 12));
            QCOMPARE(cell->sizeHint(), QSize(30, 12));
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            layout->getItemPosition(layout->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
            if (grid.isEmpty()) {
                QCOMPARE(row, k / 4);
                QCOMPARE(column, k % 4);
            } else {
                // The grid and the real layout must agree, since the grid gives the expected place
                // and the layout decides where the cell is drawn.
                QCOMPARE(grid.at(row).at(column), k);
            }
        }
        QVERIFY(!item.cell(11));
    }

    void zeroColumnsDoNotDivideByZero()
    {
        CPopup popup;
        popup.setLabels(QStringLiteral("A;B;C"));
        // Zero columns are treated as one: the grouped window puts each of the three labels on its
        // own row.
        popup.setColumnsCount(0);
        CPopupItem plain(&popup, popup.labelList());
        QVERIFY(plain.cell(2));
        popup.setGrouping(true);
        CPopupItem grouped(&popup, popup.labelList());
        QCOMPARE(grouped.grid(), Grid({{0}, {1}, {2}}));
    }

    // The rows refer to this grid, with a dash for an empty place: 0 1 2 - / 3 4 - - / 5 6 - - / 7
    // 8 9 10. Down from 2 skips two empty places and reaches 9. Down from 7, the foot of the first
    // column, goes to 1, the head of the second. Up from 0 wraps to the foot of the last column,
    // 10.
    void upAndDownWalkTheColumns_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("to");
        QTest::newRow("down in the column") << 0 << true << 3;
        QTest::newRow("down into another group") << 3 << true << 5;
        QTest::newRow("down from the last row to the next column") << 7 << true << 1;
        QTest::newRow("down past empty cells") << 2 << true << 9;
        QTest::newRow("down from the last column to the first") << 10 << true << 0;
        QTest::newRow("up in the column") << 5 << false << 3;
        QTest::newRow("up past empty cells") << 9 << false << 2;
        QTest::newRow("up from the first row to the previous column") << 1 << false << 7;
        QTest::newRow("up from the first column to the last") << 0 << false << 10;
    }
    void upAndDownWalkTheColumns()
    {
        QFETCH(int, from);
        QFETCH(bool, down);
        QFETCH(int, to);
        CPopup popup;
        popup.setLabels(QStringLiteral("A1;A2;A3;A4;A5;B1;B2;C1;C2;C3;C4"));
        popup.setColumnsCount(4);
        popup.setGrouping(true);
        popup.setGroupOverride(QStringLiteral("0"));
        CPopupItem item(&popup, popup.labelList());
        QCOMPARE(down ? item.nextDown(from) : item.nextUp(from), to);
    }

    void plainWindowWalksItsRows()
    {
        CPopup popup;
        popup.setLabels(numbered(10));
        popup.setColumnsCount(4);
        CPopupItem item(&popup, popup.labelList());
        // Ten labels in four columns give the rows 0 to 3, 4 to 7 and 8 to 9. Cell 9 is the foot
        // of the second column, so down goes to 2, the head of the third, and up from 2 returns to
        // 9. Left and right follow the list and wrap at its ends.
        QCOMPARE(item.nextDown(1), 5);
        QCOMPARE(item.nextDown(5), 9);
        QCOMPARE(item.nextDown(9), 2);
        QCOMPARE(item.nextUp(2), 9);
        QCOMPARE(item.nextLeft(0), 9);
        QCOMPARE(item.nextRight(9), 0);
    }

    void choosingACellWritesTheParameter()
    {
        // The value is put in place before the binding, so the selector must pick up 4 by itself.
        setPatchQuietly(4);
        auto popup = boundPopup();
        QCOMPARE(popup->currentSelection(), 4);
        QCOMPARE(popup->text(), QStringLiteral("P4"));
        clearConsoleMark();
        QSignalSpy chosen(popup.get(), qOverload<int>(&CPopup::selectionChanged));
        QSignalSpy closed(popup.get(), &CPopup::closePopup);
        popup->dynamicPopup();
        // QPointer becomes null when the window is deleted, which lets the end of the test check
        // this without touching a dead object.
        QPointer<CPopupItem> item = popup->openWindow();
        QVERIFY(item);
        QVERIFY(item->isVisible());
        QCOMPARE(item->selectedItem(), 4);
        // The addresses are compared, not the colours: currentPalette() points to one of the
        // cell's own palettes, so this tells which one is in use even if two look alike.
        QCOMPARE(item->cell(4)->currentPalette(), &item->cell(4)->selectedPalette());
        QCOMPARE(item->cell(5)->currentPalette(), &item->cell(5)->normalPalette());

        // The click runs the whole choice before it returns, so the value, the mark and the
        // signals can be checked without the host loop. The window itself goes with the deferred
        // delete further down.
        item->cell(7)->click();
        QCOMPARE(patch(), 7);
        QVERIFY(markedForConsole());
        QCOMPARE(popup->currentSelection(), 7);
        QCOMPARE(popup->text(), QStringLiteral("P7"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 7);
        // Closing the window brings the button up.
        QCOMPARE(closed.count(), 1);
        deleteLaterNow();
        QVERIFY(!item);
    }

    void reChoosingTheSelectedCellWritesNothing()
    {
        setPatchQuietly(4);
        auto popup = boundPopup();
        clearConsoleMark();
        QSignalSpy chosen(popup.get(), qOverload<int>(&CPopup::selectionChanged));
        popup->dynamicPopup();
        // Cell 4 is already selected, so the click must leave both the console mark and the signal
        // count untouched.
        popup->openWindow()->cell(4)->click();
        QVERIFY(!markedForConsole());
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(patch(), 4);
    }

    void keysMoveTheHighlightAndChoose_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosen");
        QTest::newRow("right") << QList<int>{Qt::Key_Right, Qt::Key_Return} << 5;
        QTest::newRow("left") << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Space} << 2;
        // The selector keeps its 12 default columns, so one row down from cell 4 is 4 + 12 = 16.
        QTest::newRow("down one row") << QList<int>{Qt::Key_Down, Qt::Key_Enter} << 16;
        // Home is not sent as a key here; it tells the test to start at cell 0. Left from there
        // wraps to 150, the last of the 151 labels.
        QTest::newRow("left from the first wraps to the last")
            << QList<int>{Qt::Key_Home, Qt::Key_Left, Qt::Key_Return} << 150;
    }
    void keysMoveTheHighlightAndChoose()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, chosen);
        setPatchQuietly(4);
        auto popup = boundPopup();
        clearConsoleMark();
        popup->dynamicPopup();
        CPopupItem* item = popup->openWindow();
        if (keys.first() == Qt::Key_Home) {
            // Start from the first cell: highlight it as the mouse would.
            item->setHighlightedItem(item->cell(0));
            keys.removeFirst();
        }
        // Stops before the last key, which is the one that chooses. Until then just the highlight
        // moves, and the parameter still holds 4.
        for (int k = 0; k + 1 < keys.size(); ++k) {
            sendKey(item, keys.at(k));
            QVERIFY(item->highlightedItem() >= 0);
            CPopupLabel* lit = item->cell(item->highlightedItem());
            QCOMPARE(lit->currentPalette(), &lit->hoverPalette());
        }
        QCOMPARE(patch(), 4);
        sendKey(item, keys.last());
        QCOMPARE(patch(), chosen);
        QVERIFY(markedForConsole());
        QCOMPARE(popup->currentSelection(), chosen);
    }

    // The highlight covers a cell's palette for a while. When it moves on, the cell must return to
    // what it was: the selected cell to its selected palette, not to the normal one.
    void highlightGivesThePreviousPaletteBack()
    {
        CPopup popup;
        popup.setLabels(numbered(5));
        // The selection has to be made before the window is built, as the window marks the
        // selected cell while it is being set up.
        popup.setSelectText(2);
        CPopupItem item(&popup, popup.labelList());
        CPopupLabel* selected = item.cell(2);
        CPopupLabel* other = item.cell(3);
        QCOMPARE(selected->currentPalette(), &selected->selectedPalette());
        item.setHighlightedItem(selected);
        QCOMPARE(selected->currentPalette(), &selected->hoverPalette());
        item.setHighlightedItem(other);
        QCOMPARE(selected->currentPalette(), &selected->selectedPalette());
        QCOMPARE(other->currentPalette(), &other->hoverPalette());
        QCOMPARE(item.highlightedItem(), 3);

        // Both other palettes are derived from the normal one, so the expected colours are
        // computed from it instead of being fixed. darker(200) halves the brightness, which sets
        // the selected cell apart from the highlighted one.
        const QPalette base = other->normalPalette();
        QCOMPARE(other->hoverPalette().color(QPalette::Button),
                 base.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(other->hoverPalette().color(QPalette::ButtonText),
                 base.color(QPalette::Active, QPalette::HighlightedText));
        QCOMPARE(other->selectedPalette().color(QPalette::Button),
                 base.color(QPalette::Active, QPalette::Highlight).darker(200));
        QCOMPARE(other->selectedPalette().color(QPalette::ButtonText),
                 base.color(QPalette::Active, QPalette::BrightText));
    }

    void cellIsDrawnInItsPalette()
    {
        CPopup popup;
        popup.setLabels(QStringLiteral("A"));
        CPopupItem item(&popup, popup.labelList());
        CPopupLabel* cell = item.cell(0);
        cell->setSelectedPalette();
        const QImage picture = cell->grab().toImage();
        // The pixel next to the corner stands for the background, away from the text in the
        // middle. grab() paints the cell without showing the window.
        QCOMPARE(picture.pixelColor(1, 1), cell->selectedPalette().color(QPalette::Button));
        cell->setNormalPalette();
        QCOMPARE(cell->grab().toImage().pixelColor(1, 1),
                 cell->normalPalette().color(QPalette::Button));
    }

    void modelChangeMovesTheSelectionWithoutEcho()
    {
        setPatchQuietly(4);
        auto popup = boundPopup();
        clearConsoleMark();
        popup->dynamicPopup();
        CPopupItem* item = popup->openWindow();
        QSignalSpy chosen(popup.get(), qOverload<int>(&CPopup::selectionChanged));
        // The flags leave out the console's, so the write itself does not set the mark. A mark
        // found at the end would mean that the selector had sent the value back.
        m_server->setIndParam(kChannelInput, 0, kChannel, 9, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // The notification arrives through the host loop, so the new selection has to be waited
        // for.
        m_server->trigerMemAPITask(kChannelInput, 0, kChannel);
        QVERIFY(runHostLoopUntil([&] { return popup->currentSelection() == 9; }));
        QCOMPARE(popup->text(), QStringLiteral("P9"));
        // A change from the model still emits the signal once; what it must not do is write.
        QCOMPARE(chosen.count(), 1);
        QVERIFY(!markedForConsole());
        // The open window follows.
        QCOMPARE(item->selectedItem(), 9);
        QCOMPARE(item->cell(9)->currentPalette(), &item->cell(9)->selectedPalette());
        QCOMPARE(item->cell(4)->currentPalette(), &item->cell(4)->normalPalette());
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setPatchQuietly(4);
        auto popup = boundPopup();
        setPatchQuietly(11);
        CPopup* p = popup.get();
        // The thread has ended before the next check, and the selection is still 4. The call
        // therefore just hands the work over, and the host loop carries it out on the Qt thread.
        std::thread([p] { p->process(nullptr, 0, 0); }).join();
        QCOMPARE(popup->currentSelection(), 4);
        QVERIFY(runHostLoopUntil([&] { return popup->currentSelection() == 11; }));
    }

    void valueListMapsTheModelValue()
    {
        setPatchQuietly(4);
        auto popup = boundPopup();
        // Drop position 3: from there on position p shows value p + 1.
        popup->removeMenuEntry(3);
        // The direct write does not notify the selector, hence the explicit reload. Value 10 now
        // sits at position 9, because the entry 3 below it is gone.
        setPatchQuietly(10);
        popup->reloadMemoryAPIValues();
        QCOMPARE(popup->currentSelection(), 9);
        QCOMPARE(popup->text(), QStringLiteral("P10"));
        // The value 3 no longer has a label: the selection stays.
        setPatchQuietly(3);
        popup->reloadMemoryAPIValues();
        QCOMPARE(popup->currentSelection(), 9);
        clearConsoleMark();
        // Ports 17 to 24 cannot feed a channel on this console, so the choice is port 25.
        popup->setSelection(24);
        QCOMPARE(patch(), 25);
        QVERIFY(markedForConsole());
        // setSelectText takes a value, not a position: value 40 is found at position 39. It
        // changes the display without writing, so the parameter still holds 25 at the end.
        popup->setSelectText(40);
        QCOMPARE(popup->currentSelection(), 39);
        QCOMPARE(popup->text(), QStringLiteral("P40"));
        // Value 3 has no label any more. Unlike the reload above, which kept the selection, this
        // clears it to -1, and the button falls back to the first label.
        popup->setSelectText(3);
        QCOMPARE(popup->currentSelection(), -1);
        QCOMPARE(popup->text(), QStringLiteral("P0"));
        QCOMPARE(patch(), 25);
    }

    void disabledSelectorShowsDashesAndIgnoresChoices()
    {
        CPopup popup;
        popup.setLabels(QStringLiteral("A;B;C"));
        popup.setSelection(1);
        QCOMPARE(popup.text(), QStringLiteral("B"));
        // Disabling replaces the text shown but keeps the selection, so B comes back on enabling
        // without a new choice. Both ways of selecting are ignored in between.
        popup.setEnabled(false);
        QCOMPARE(popup.text(), QStringLiteral("---"));
        QSignalSpy chosen(&popup, qOverload<int>(&CPopup::selectionChanged));
        popup.setSelection(2);
        popup.setSelectText(0);
        QCOMPARE(popup.currentSelection(), 1);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(popup.text(), QStringLiteral("---"));
        popup.setEnabled(true);
        QCOMPARE(popup.text(), QStringLiteral("B"));
    }

    void withoutServerAChoiceOnlyShows()
    {
        CPopup popup;
        popup.setLabels(QStringLiteral("A;B;C"));
        // This overload also passes the selector itself, so a receiver serving several selectors
        // can tell which one changed.
        QSignalSpy chosen(&popup, qOverload<int, CPopup*>(&CPopup::selectionChanged));
        popup.setSelection(2);
        QCOMPARE(popup.text(), QStringLiteral("C"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(1).value<CPopup*>(), &popup);
        // Position 5 lies past the three labels, so the earlier selection stays.
        popup.setSelection(5);
        QCOMPARE(popup.currentSelection(), 2);
    }

    void resetCopyAndPaste()
    {
        setPatchQuietly(30);
        auto popup = boundPopup();
        const int def = m_server->getIndParamDefault(kChannelInput, 0, kChannel);
        // If the default were 30, the reset would change nothing and the checks below would prove
        // nothing.
        QVERIFY(def != 30);
        clearConsoleMark();
        popup->reset2defaults(0);
        QCOMPARE(patch(), def);
        QCOMPARE(popup->currentSelection(), def);
        QVERIFY(markedForConsole());

        setPatchQuietly(12);
        popup->reloadMemoryAPIValues();
        // The inner block ends the writing stream before the bytes are read.
        QByteArray copied;
        {
            QDataStream out(&copied, QIODevice::WriteOnly);
            popup->copyParameters(out, 0);
        }
        QDataStream in(copied);
        TParamInfoReader record(&in);
        QVERIFY(record.ok());
        QCOMPARE(record.value, 12);
        // The value is moved away from 12, so that finding 12 afterwards must be the work of the
        // paste.
        setPatchQuietly(1);
        popup->reloadMemoryAPIValues();
        // A second stream is needed because the first has already been read past the record.
        QDataStream again(copied);
        popup->pasteParameters(again, 0);
        QCOMPARE(patch(), 12);
        QCOMPARE(popup->currentSelection(), 12);
    }

    void hardwareProxyTakesThePlaceOfTheParameter()
    {
        QWidget window;
        // The widgets are children of the window and are deleted with it, so they need no owner of
        // their own.
        auto* follower = new CHardwareWidget(&window);
        auto* popup = new CPopup(&window, "channels");
        popup->setLabels(numbered(40, QStringLiteral("CH")));
        m_server->assignServerChannel(&window, 0);
        // With a proxy the selection is tied to that widget's channel in both directions, although
        // the selector has no parameter address: channel 6 shows as CH6, and choosing 9 moves the
        // widget to channel 9.
        popup->setHardwareProxy(follower);
        follower->changeChannel(6);
        QCOMPARE(popup->currentSelection(), 6);
        QCOMPARE(popup->text(), QStringLiteral("CH6"));
        popup->setSelection(9);
        QCOMPARE(follower->ownChannel(), 9);
        // Without the proxy the tie is cut: the widget goes to channel 12 while the selector stays
        // at 9.
        popup->setHardwareProxy(nullptr);
        follower->changeChannel(12);
        QCOMPARE(popup->currentSelection(), 9);
    }

    void channelSelectorDrivesTheWindowsChannel()
    {
        QWidget window;
        auto* follower = new CHardwareWidget(&window);
        auto* popup = new CPopup(&window, "channels");
        // The kind alone makes the difference here: no proxy and no address are set, yet the
        // choice reaches the other widget in the window.
        popup->popupKind = CPopup::kChannelSelector;
        popup->setLabels(numbered(40, QStringLiteral("CH")));
        m_server->assignServerChannel(&window, 0);
        popup->dynamicPopup();
        popup->openWindow()->cell(13)->click();
        QCOMPARE(follower->ownChannel(), 13);
        // The channel goes to the follower, not to the button.
        QCOMPARE(popup->currentSelection(), -1);
    }

    // occupant is what the destination port already carries, opening is the channel's own patch
    // before the choice, and answer 0 means that no question is expected. written tells whether
    // port 1 must end up in the parameter.
    void patchChoiceAsksWhenTheDestinationIsTaken_data()
    {
        QTest::addColumn<int>("occupant");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("written");
        QTest::newRow("free destination applies at once") << 0 << 0 << 0 << "" << 1;
        // The question names the present occupant: 31 appears as Ins_Out CH1 and 9 as AUX1.
        QTest::newRow("taken destination asks, yes")
            << 31 << 0 << int(QMessageBox::Yes)
            << "Change Patch? CH1 Insert OUT : P1\nIns_Out CH1 Already Patched to P1." << 1;
        QTest::newRow("taken destination asks, no")
            << 9 << 0 << int(QMessageBox::No)
            << "Change Patch? CH1 Insert OUT : P1\nAUX1 Already Patched to P1." << 0;
        // The destination is free here, yet the channel already has patch 5, which the choice
        // would replace, so the question is about giving up that patch.
        QTest::newRow("patched insert out always asks")
            << 0 << 5 << int(QMessageBox::Yes)
            << "Change Patch? CH1 Insert OUT : P1\n\nCancel the Existing CH1 Insert-Out Patch."
            << 1;
    }
    void patchChoiceAsksWhenTheDestinationIsTaken()
    {
        QFETCH(int, occupant);
        QFETCH(int, opening);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, written);
        // Slot output 1 is port 1 of the insert-out selector.
        m_server->memory()->GetElements()[kSlotOutput]->SetIndParam(0, 0, occupant, 0);
        // The current channel differs from channel 3, to which the selector is bound, so the CH1
        // in the question cannot come from the binding.
        m_server->setCurrentChannel(0);
        setPatchQuietly(opening);
        QWidget window;
        new CHardwareWidget(&window);
        auto* popup = new CPopup(&window, "insertOut");
        popup->popupKind = 500;
        popup->setLabels(numbered(139));
        popup->setNamedAddress(kPatchAddress);
        m_server->assignServerChannel(&window, kChannel);
        QCOMPARE(popup->currentSelection(), opening);
        clearConsoleMark();

        // The answerer must be in place before the click, because the click does not return until
        // the question is answered. Rows that expect no question still supply No, so an unexpected
        // one is counted.
        QuestionAnswerer answerer(answer ? QMessageBox::StandardButton(answer) : QMessageBox::No,
                                  m_server.get());
        popup->dynamicPopup();
        QPointer<CPopupItem> item = popup->openWindow();
        item->cell(1)->click();
        QCOMPARE(answerer.asked, question.isEmpty() ? 0 : 1);
        QCOMPARE(answerer.text, question);
        if (!question.isEmpty()) {
            QCOMPARE(answerer.caption, m_server->componentName());
            QCOMPARE(answerer.defaultButton, QMessageBox::No);
            // Console window commands wait while the question is shown.
            QCOMPARE(answerer.modalCount, 1);
        }
        // The count must be back at 0 whether the answer was Yes or No, or there was no question;
        // otherwise console commands would go on waiting.
        QCOMPARE(m_server->modalCounter(), 0);
        // A refused choice must leave the old patch in place and set no console mark.
        QCOMPARE(patch(), written ? 1 : opening);
        QCOMPARE(markedForConsole(), bool(written));
        // Either way the window goes.
        deleteLaterNow();
        QVERIFY(!item);
    }

    void effectOutputQuestionNamesTheOutput()
    {
        // Port 2 of an effect-output selector is channel input 2.
        m_server->memory()->GetElements()[kChannelInput]->SetIndParam(1, 0, 1, 0);
        auto popup = std::make_unique<CPopup>(nullptr, "fxOut");
        // The kind carries the output as well: the base 400 plus 13 appears in the question as
        // FX2-OUT4.
        popup->popupKind = 400 + 13;
        popup->setLabels(numbered(251));
        m_server->assignServerChannel(popup.get(), kChannel);
        QuestionAnswerer answerer(QMessageBox::No);
        popup->dynamicPopup();
        popup->openWindow()->cell(2)->click();
        QCOMPARE(answerer.asked, 1);
        QCOMPARE(answerer.text,
                 QStringLiteral("Change Patch? FX2-OUT4 : P2\nAD1 Already Patched to P2."));
        // The answer was No, so the selector still has nothing selected.
        QCOMPARE(popup->currentSelection(), -1);
    }

    // Kinds 100 and 300 depend on the preference, kind 1000 asks even with it off, and kind 0
    // applies even with it on. Cell 4 is the current value, so choosing it just closes the window.
    void plainPatchSelectorAsksOnlyWithThePreference_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("preference");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("selection");
        QTest::newRow("preference off applies") << 100 << false << 6 << "" << 6;
        QTest::newRow("preference on asks") << 300 << true << 6 << "Change Patch?" << 6;
        QTest::newRow("current cell closes without a question") << 100 << true << 4 << "" << 4;
        QTest::newRow("surround mode asks") << 1000 << false << 6 << "Change Surround Mode?" << 6;
        QTest::newRow("surround current cell closes") << 1000 << false << 4 << "" << 4;
        QTest::newRow("other kinds apply") << 0 << true << 6 << "" << 6;
    }
    void plainPatchSelectorAsksOnlyWithThePreference()
    {
        QFETCH(int, kind);
        QFETCH(bool, preference);
        QFETCH(int, cell);
        QFETCH(QString, question);
        QFETCH(int, selection);
        // Written in both cases, so a row does not depend on the preference's earlier value.
        m_server->preferences().setProperty(TSystemPreferences::kConfirmPatchChange,
                                            preference ? 1 : 0);
        setPatchQuietly(4);
        auto popup = boundPopup();
        popup->popupKind = kind;
        clearConsoleMark();
        // Yes is given to any question, so the rows differ in whether one is asked and not in
        // whether the choice is applied.
        QuestionAnswerer answerer(QMessageBox::Yes);
        popup->dynamicPopup();
        QPointer<CPopupItem> item = popup->openWindow();
        item->cell(cell)->click();
        QCOMPARE(answerer.asked, question.isEmpty() ? 0 : 1);
        QCOMPARE(answerer.text, question);
        QCOMPARE(popup->currentSelection(), selection);
        QCOMPARE(patch(), selection);
        QCOMPARE(markedForConsole(), selection != 4);
        deleteLaterNow();
        QVERIFY(!item);
    }

    // offset tells how far the window is pushed past an edge, and shift is the correction
    // expected. They are opposites, so the window must end flush with the edge it crossed.
    void windowStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("inside") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("30 below the bottom") << QPoint(0, 30) << QPoint(0, -30);
        QTest::newRow("10 left of the area") << QPoint(-10, 0) << QPoint(10, 0);
        QTest::newRow("past the right and the top") << QPoint(5, -7) << QPoint(-5, 7);
    }
    void windowStaysOnTheScreen()
    {
        QFETCH(QPoint, offset);
        QFETCH(QPoint, shift);
        CPopup popup;
        popup.setLabels(numbered(4));
        popup.setColumnsCount(2);
        CPopupItem item(&popup, popup.labelList());
        // The window is never shown, so its size has to be settled here before the positions are
        // worked out from it.
        item.adjustSize();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size = item.frameGeometry().size();
        // The window must be smaller than the screen area, or no position could satisfy the rows.
        QVERIFY(size.width() < area.width() && size.height() < area.height());
        // Start from a place that touches the edges the row moves it past.
        QPoint start(area.left() + 20, area.top() + 20);
        // QRect's bottom() is the last row inside, one less than top plus height, hence the + 1.
        // With an area from 0 to 999 and a window 100 high, 999 - 100 + 1 = 900 is flush, and the
        // offset 30 gives 930. The right edge works the same way.
        if (offset.y() > 0)
            start.setY(area.bottom() - size.height() + 1 + offset.y());
        if (offset.y() < 0)
            start.setY(area.top() + offset.y());
        if (offset.x() < 0)
            start.setX(area.left() + offset.x());
        if (offset.x() > 0)
            start.setX(area.right() - size.width() + 1 + offset.x());
        item.move(start);
        item.adjustPositionToRect();
        QCOMPARE(item.pos(), start + shift);
    }

    void buttonShowsItsTextInItsColour()
    {
        CPopup popup;
        popup.resize(60, 20);
        QFont big = popup.font();
        // Large bold letters make sure that some pixels are covered completely. Thin smoothed
        // strokes may contain none of exactly this colour.
        big.setPixelSize(18);
        big.setBold(true);
        popup.setFont(big);
        popup.setButtonTextColor(QColor(255, 0, 0));
        popup.setLabels(QStringLiteral("MMM"));
        const auto redPixels = [&popup] {
            const QImage image = popup.grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == QColor(255, 0, 0);
            return n;
        };
        // Labels are present but nothing is selected, so no text may be drawn yet.
        QCOMPARE(redPixels(), 0);
        popup.setSelection(0);
        QVERIFY(redPixels() > 0);
    }

    // A colour given while a label shows must not keep that label on the button under the
    // ones chosen later.
    void colourChangeLeavesNoLabelBehind_data()
    {
        // Both columns are positions in the list WWW, I, OXO, chosen so that the earlier label is
        // wider than, narrower than or different from the later one.
        QTest::addColumn<int>("shownFirst");
        QTest::addColumn<int>("shownLast");
        QTest::newRow("wide under narrow") << 0 << 1;
        QTest::newRow("narrow under wide") << 1 << 0;
        QTest::newRow("other text") << 2 << 1;
    }
    void colourChangeLeavesNoLabelBehind()
    {
        QFETCH(int, shownFirst);
        QFETCH(int, shownLast);
        // Builds identical buttons, so that a difference between the two pictures can come just
        // from the order of the calls. The fixed background colours and the filled background give
        // both the same ground.
        const auto make = [] {
            auto p = std::make_unique<CPopup>();
            p->resize(60, 20);
            QPalette pal = p->palette();
            pal.setColor(QPalette::Button, QColor(31, 31, 34));
            pal.setColor(QPalette::Window, QColor(31, 31, 34));
            p->setPalette(pal);
            p->setAutoFillBackground(true);
            QFont big = p->font();
            big.setPixelSize(16);
            p->setFont(big);
            p->setLabels(QStringLiteral("WWW;I;OXO"));
            return p;
        };
        auto changed = make();
        changed->setSelection(shownFirst);
        // The colour changes while the first label shows. The comparison button gets its colour
        // before it has any label, so nothing could have stayed behind on it.
        changed->setButtonTextColor(QColor(255, 170, 0));
        changed->setSelection(shownLast);
        auto fresh = make();
        fresh->setButtonTextColor(QColor(255, 170, 0));
        fresh->setSelection(shownLast);
        QCOMPARE(changed->text(), fresh->text());
        // The texts alone would agree even with an old label underneath, so the drawn pixels are
        // compared too.
        QCOMPARE(changed->grab().toImage(), fresh->grab().toImage());
    }

    void addressNamingNoParameterLeavesTheButtonDisabledAndDrawn()
    {
        setPatchQuietly(4);
        // An address that finds no parameter disables the button but keeps it visible with dashes,
        // so it still takes its place in the window.
        auto popup = boundPopup(QStringLiteral("03kNoSuchElement/kNoSuchParameter"));
        QVERIFY(!popup->isEnabled());
        QVERIFY(!popup->isHidden());
        QCOMPARE(popup->text(), QStringLiteral("---"));
        popup->setNamedAddress(kPatchAddress);
        // A new address takes effect when the channel is assigned again. That binding enables the
        // button and picks up the value 4.
        m_server->assignServerChannel(popup.get(), kChannel);
        QVERIFY(popup->isEnabled());
        QCOMPARE(popup->currentSelection(), 4);
        QCOMPARE(popup->text(), QStringLiteral("P4"));
    }

    void addressNotServingTheChannelHidesTheButton()
    {
        // Channel 200 is outside what this address serves. Unlike an unknown parameter, this hides
        // the button and leaves it enabled, so the two cases can be told apart.
        auto popup = boundPopup(QStringLiteral("FEkChannelInput/kChannelIn"), 200);
        QVERIFY(!popup->registered());
        QVERIFY(popup->isHidden());
        QVERIFY(popup->isEnabled());
    }
};

APPSERVER_TEST_MAIN(tst_Popup)

#include "tst_popup.moc"
