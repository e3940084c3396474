// The library list over the console model: the rows and what they show, the selection, the
// title editor, and the store and recall of the window's buttons with their refusals.
#include "appserver/tests/HostLoop.h"
#include "editors/library/CLibListItem.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/CLibTitleEdit.h"
#include "editors/library/tests/LibraryListTestSupport.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "server/TMemAPI.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <future>
#include <memory>

using namespace LibraryListTestSupport;

namespace {

// Kind numbers as Library(), showKind() and setLibTitles() take them. The tests below also use 0
// for scenes, 4 for EQ and 6 for effects as plain numbers.
constexpr int kChannelKind = 1;
constexpr int kGateKind = 2;
constexpr int kCompKind = 3;
// Sixteen characters and the closing zero. Titles come back padded with spaces to the full
// sixteen, so the expected strings below carry the padding.
constexpr std::uint32_t kTitleSize = 17;

// In viewport coordinates, as visualItemRect gives them. Mouse events must therefore go to
// list->viewport() and not to the list itself.
QPoint rowCentre(CLibraryList* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

} // namespace

// Drives a console list and a file list side by side over one server model. A test changes the
// model directly through seed() and library(), or acts on a list by clicks, keys and its lib_
// calls, then checks the other end: the library entry, the list's state or the text of a message
// box. Qt Test calls init() and cleanup() around each data row, so no row sees the entries or undo
// steps of the one before. Throughout, a row of the console list is one less than its entry
// number.
class tst_LibraryList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Built on the raw server pointer, hence declared after m_server, so that it is also destroyed
    // first.
    std::unique_ptr<ListPair> m_lists;

    // The console's own library, read past the list, so that a check does not depend on the list
    // it is checking.
    CLibraryBase* library(int kind) const { return m_server->memory()->Library(kind); }
    // An entry of the console's library of a kind, stored from input 1 under a title.
    void seed(int kind, int entry, const char* title)
    {
        // A failed QCOMPARE in a helper returns from the helper only. The test is marked as failed
        // but runs on with the entry unset.
        QCOMPARE(library(kind)->StoreWithTitle(0, 0, std::uint16_t(entry), title, 0), 0);
    }
    QString title(int kind, int entry) const
    {
        // GetTitle is given no length, so the buffer has to hold a full title. Zero filling keeps
        // the string terminated.
        char buffer[kTitleSize] = {};
        library(kind)->GetTitle(std::uint16_t(entry), buffer);
        return QString::fromLatin1(buffer);
    }
    // Clicks a row at its centre, or at a chosen x in the row's middle line; the y of a given
    // point is replaced. The list must show the row, since the position comes from where the row
    // is drawn now.
    void click(CLibraryList* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPoint at = QPoint())
    {
        // A null QPoint is (0, 0), so a click at x 0 cannot be asked for: it would land on the
        // row's centre.
        if (at.isNull())
            at = rowCentre(list, row);
        else
            at.setY(rowCentre(list, row).y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
        // Two clicks of a hand are never one double click.
        QTest::qWait(QApplication::doubleClickInterval() / 4);
    }
    // The selected rows as a list that can be compared at once. The expected lists in the tests
    // are ascending, whatever order the rows were clicked in.
    static QList<int> selected(CLibraryList* list)
    {
        QList<int> rows;
        list->selectedIndices(list, rows);
        return rows;
    }

private slots:
    void init()
    {
        // The instance is owned here and made anew for each run, so stores and protections of one
        // test do not reach the next.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        m_lists = shownLists(m_server.get(), kChannelKind);
        // When init() fails, Qt Test does not run the test function, so the tests can use m_lists
        // without checking it.
        QVERIFY(m_lists);
    }
    void cleanup()
    {
        // The lists hold the server's pointer and must go while it is still alive.
        m_lists.reset();
        m_server.reset();
    }

    void rowsAndNumbersFollowTheTab_data()
    {
        // The number shown is neither the row nor the entry. Console channels show 0 in row 0,
        // which stands for entry 1, while console EQ starts at 1. The last number minus the first
        // plus one gives the row count: for the effect file 128 - 45 + 1 = 84.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("console");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstNumber");
        QTest::addColumn<QString>("lastNumber");
        QTest::newRow("console scenes") << 0 << true << 100 << "0"
                                        << "99";
        QTest::newRow("scene file") << 0 << false << 99 << "1"
                                    << "99";
        QTest::newRow("console channels") << 1 << true << 129 << "0"
                                          << "128";
        QTest::newRow("channel file") << 1 << false << 127 << "2"
                                      << "128";
        QTest::newRow("console EQ") << 4 << true << 200 << "1"
                                    << "200";
        QTest::newRow("effect file") << 6 << false << 84 << "45"
                                     << "128";
    }
    void rowsAndNumbersFollowTheTab()
    {
        QFETCH(int, kind);
        QFETCH(bool, console);
        QFETCH(int, rows);
        QFETCH(QString, firstNumber);
        QFETCH(QString, lastNumber);
        m_lists->showKind(kind);
        CLibraryList* list = console ? m_lists->console : m_lists->file;
        QCOMPARE(list->count(), rows);
        QCOMPARE(list->rowNumber(), rows);
        QCOMPARE(list->libItem(0)->numberText(), firstNumber);
        QCOMPARE(list->libItem(rows - 1)->numberText(), lastNumber);
        // A new row count selects the first row.
        QCOMPARE(selected(list), QList<int>{0});
    }

    void rowsSpanTheViewport()
    {
        CLibraryList* list = m_lists->console;
        // Both a narrower and a wider size than the first, so that rows which only grow or only
        // shrink with the view would be noticed.
        for (int width : {374, 300, 420}) {
            list->resize(width, 456);
            // The view lays its rows out again soon after a resize.
            QTRY_COMPARE(list->visualItemRect(list->item(3)).width(), list->viewport()->width());
            const QRect row = list->visualItemRect(list->item(3));
            QCOMPARE(row.height(), list->fontMetrics().height() + 2);
            // The editor covers the title cell: what the viewport leaves beside the number column,
            // less two pixels. It has to follow a resize even while it is closed.
            QCOMPARE(list->titleEditor()->width(),
                     list->viewport()->width() - list->indexWidth() - 2);
        }
    }

    void titleEditorTab()
    {
        seed(kChannelKind, 5, "Normal");
        CLibraryList* list = m_lists->console;
        // The first click selects the row and the second, on the row already selected, opens the
        // title editor. The same pair opens it in the tests below.
        click(list, 4);
        click(list, 4);
        QSignalSpy tabs(list->titleEditor(), &CLibTitleEdit::tabPressed);
        QTest::keyClick(list->titleEditor(), Qt::Key_Tab);
        // Tab and Shift-Tab are one signal with a flag for backwards. Qt delivers Shift-Tab as the
        // key Backtab, so that is the key sent here.
        QTest::keyClick(list->titleEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs.at(0).first().toBool(), false);
        QCOMPARE(tabs.at(1).first().toBool(), true);
    }

    void consoleRowStandsForTheNextEntry()
    {
        // The console list never shows entry 0, the recall's undo: row 4 is entry 5.
        seed(kChannelKind, 5, "Kick In 4");
        CLibraryList* list = m_lists->console;
        // Row 4 reads entry 5. The nine characters of the title are padded with seven spaces.
        QCOMPARE(list->lib_GetTitle(4), QStringLiteral("Kick In 4       "));
        QVERIFY(list->lib_HasValidData(4));
        // Row 5 is entry 6, which was never stored. With row and entry taken as equal, this row
        // would hold the data and row 4 would not.
        QVERIFY(!list->lib_HasValidData(5));
        QCOMPARE(list->libItem(4)->text(), QStringLiteral("Kick In 4       "));
    }

    void itemTypes()
    {
        seed(kChannelKind, 5, "Normal");
        seed(kChannelKind, 6, "Locked");
        QCOMPARE(library(kChannelKind)->SetProtect(6, 1, 0), 0);
        CLibraryList* list = m_lists->console;
        // Entries 1 and 2 are the console's own presets.
        QCOMPARE(list->getItemType(0), int(CLibraryList::kItemReadOnly));
        // Rows 4, 5 and 6 are entries 5, 6 and 7: stored, stored and protected, and never stored.
        QCOMPARE(list->getItemType(4), int(CLibraryList::kItemNormal));
        QCOMPARE(list->getItemType(5), int(CLibraryList::kItemProtected));
        QCOMPARE(list->getItemType(6), int(CLibraryList::kItemEmpty));
        // Only the type decides here: both rows hold a title, but the protected one may not be
        // edited.
        QVERIFY(list->isTitleEdited(list->libItem(4)));
        QVERIFY(!list->isTitleEdited(list->libItem(5)));
    }

    void extendedSelection_data()
    {
        // Each row gives a series of clicks with the modifiers of each, then what must be
        // selected. The last column is -1 as soon as more than one row is selected, even if the
        // rows adjoin.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("modifiers");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<bool>("contiguous");
        QTest::addColumn<int>("single");
        QTest::newRow("one click") << QList<int>{3} << QList<int>{0} << QList<int>{3} << true << 3;
        QTest::newRow("click moves")
            << QList<int>{3, 7} << QList<int>{0, 0} << QList<int>{7} << true << 7;
        QTest::newRow("shift range") << QList<int>{2, 4} << QList<int>{0, int(Qt::ShiftModifier)}
                                     << QList<int>{2, 3, 4} << true << -1;
        // Rows 0, 2 and 3 leave a gap at 1, so the selection is not contiguous although two of its
        // rows touch.
        QTest::newRow("control adds")
            << QList<int>{0, 2, 3}
            << QList<int>{0, int(Qt::ControlModifier), int(Qt::ControlModifier)}
            << QList<int>{0, 2, 3} << false << -1;
        // Taking the current row out of the selection leaves one row selected that is not the
        // current one: that row is the one a recall acts on.
        QTest::newRow("current row deselected")
            << QList<int>{2, 5, 5}
            << QList<int>{0, int(Qt::ControlModifier), int(Qt::ControlModifier)} << QList<int>{2}
            << true << 2;
    }
    void extendedSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, modifiers);
        QFETCH(QList<int>, selection);
        QFETCH(bool, contiguous);
        QFETCH(int, single);
        CLibraryList* list = m_lists->console;
        for (int i = 0; i < rows.size(); ++i)
            click(list, rows[i], Qt::KeyboardModifiers(modifiers[i]));
        QCOMPARE(selected(list), selection);
        QCOMPARE(list->numSelected(), int(selection.size()));
        QCOMPARE(list->isContinuouslySelected(), contiguous);
        QCOMPARE(list->singleSelectedRow(), single);
        // Control-clicking row 5 a second time deselects it but leaves it current. Code that took
        // currentRow() for the selected row would act on 5 here and not on 2.
        if (QTest::currentDataTag() == QByteArray("current row deselected"))
            QCOMPARE(list->currentRow(), 5);
    }

    void movedEntriesAreSelected()
    {
        CLibraryList* list = m_lists->console;
        // Puts selection and focus into the other list first. updateSelection() must then clear
        // the partner's selection and take the focus, not just select its own rows.
        click(m_lists->file, 3);
        // First row and count: 6 and 3 select rows 6, 7 and 8, and the last of them becomes
        // current.
        list->updateSelection(6, 3);
        QCOMPARE(selected(list), (QList<int>{6, 7, 8}));
        QVERIFY(selected(m_lists->file).isEmpty());
        QCOMPARE(list->currentRow(), 8);
        QVERIFY(list->hasFocus());
        // The anchor stays on the first: Shift-Up from the last row keeps it in the range.
        QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
        // The current row went from 8 to 7 with the anchor at 6. An anchor at 8 would have given 7
        // and 8.
        QCOMPARE(selected(list), (QList<int>{6, 7}));
    }

    void keysGoToThePartner_data()
    {
        // There are just two lists, so Left and Right both lead to the same partner.
        QTest::addColumn<int>("key");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("left") << int(Qt::Key_Left);
        QTest::newRow("right") << int(Qt::Key_Right);
    }
    void keysGoToThePartner()
    {
        QFETCH(int, key);
        click(m_lists->console, 2);
        QVERIFY(m_lists->console->hasFocus());
        QTest::keyClick(m_lists->console, Qt::Key(key));
        QVERIFY(m_lists->file->hasFocus());
    }

    void secondClickOpensTheTitleEditor_data()
    {
        // An x of 0 stands for the row's centre. The modifier belongs to the second click; the
        // first is always plain, so that the row is the one selected row by then.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("opens");
        // Row 4: normal; 5: protected; 6: empty; 0: read-only.
        QTest::newRow("normal") << 4 << 0 << 0 << false << true;
        QTest::newRow("protected") << 5 << 0 << 0 << false << false;
        QTest::newRow("empty") << 6 << 0 << 0 << false << false;
        QTest::newRow("read-only") << 0 << 0 << 0 << false << false;
        QTest::newRow("shift") << 4 << int(Qt::ShiftModifier) << 0 << false << false;
        QTest::newRow("control") << 4 << int(Qt::ControlModifier) << 0 << false << false;
        QTest::newRow("in the link columns") << 4 << 0 << 320 << true << false;
        QTest::newRow("title with links shown") << 4 << 0 << 100 << true << true;
    }
    void secondClickOpensTheTitleEditor()
    {
        QFETCH(int, row);
        QFETCH(int, modifier);
        QFETCH(int, x);
        QFETCH(bool, links);
        QFETCH(bool, opens);
        seed(kChannelKind, 5, "Normal");
        seed(kChannelKind, 6, "Locked");
        QCOMPARE(library(kChannelKind)->SetProtect(6, 1, 0), 0);
        CLibraryList* list = m_lists->console;
        // Shows the link columns on a channel list, which lets the seeded channel entries serve
        // for both layouts. With them shown, x 320 is a link column and x 100 is still the title.
        list->setPatchLinkShow(links);
        const QPoint at = x ? QPoint(x, 0) : QPoint();
        click(list, row, Qt::NoModifier, at);
        // The first click only selects, whatever the row's type.
        QVERIFY(!list->titleEditor()->isVisible());
        // Present before the second click, so that a box raised by it is answered and does not
        // hold up the test.
        BoxAnswers boxes;
        click(list, row, Qt::KeyboardModifiers(modifier), at);
        QCOMPARE(list->titleEditor()->isVisible(), opens);
        if (opens) {
            QCOMPARE(list->titleEditor()->text(), QStringLiteral("Normal"));
            QVERIFY(list->titleEditor()->hasFocus());
        }
    }

    void doubleClickOpensNoEditor()
    {
        // Its second click is no second click on a selected row.
        seed(kChannelKind, 5, "Normal");
        CLibraryList* list = m_lists->console;
        // Selects another row, so that row 4 is not selected when the double click begins.
        // Otherwise its first click would already count as the second one and open the editor.
        click(list, 3);
        // As the window system delivers one: press, release, press, double click, release.
        const QPoint at = rowCentre(list, 4);
        const QPointF global = list->viewport()->mapToGlobal(QPointF(at));
        for (QEvent::Type type :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The event's button names the one that changed and its buttons those held afterwards,
            // so a release carries LeftButton and then NoButton.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Sent by hand to give exactly this series, without the pause that click() makes
            // between two clicks.
            QApplication::sendEvent(list->viewport(), &e);
        }
        QVERIFY(!list->titleEditor()->isVisible());
        QCOMPARE(selected(list), QList<int>{4});
    }

    void titleEditing_data()
    {
        // An end of 0 means that no key closes the editor and the focus moves away instead. What
        // was typed replaces the old title: Abc gives Abc, not NormalAbc.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("title");
        QTest::newRow("return") << "Abc" << int(Qt::Key_Return) << "Abc             ";
        QTest::newRow("enter") << "Snare Top" << int(Qt::Key_Enter) << "Snare Top       ";
        QTest::newRow("escape") << "Abc" << int(Qt::Key_Escape) << "Normal          ";
        // Nineteen letters typed, sixteen kept: the title ends at P.
        QTest::newRow("too long") << "ABCDEFGHIJKLMNOPQRS" << int(Qt::Key_Return)
                                  << "ABCDEFGHIJKLMNOP";
        // Clicking elsewhere in the window takes the focus and keeps what was typed.
        QTest::newRow("focus elsewhere") << "Xyz" << 0 << "Xyz             ";
    }
    void titleEditing()
    {
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(QString, title);
        seed(kChannelKind, 5, "Normal");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        click(list, 4);
        CLibTitleEdit* editor = list->titleEditor();
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, typed);
        if (end)
            QTest::keyClick(editor, Qt::Key(end));
        else
            m_lists->file->setFocus(Qt::MouseFocusReason);
        QVERIFY(!editor->isVisible());
        // The local variable title hides the helper of the same name, hence this->. It reads the
        // library, so the edit must have reached the entry and not only the row.
        QCOMPARE(this->title(kChannelKind, 5), title);
        // Closing by key, Escape included, hands the focus back to the list. When the focus went
        // to the other list, it must stay there.
        if (end)
            QVERIFY(list->hasFocus());
    }

    void patchLinks_data()
    {
        // The x positions pick the column. 297 still belongs to the input link, which pins the
        // border between the two columns to the pixel.
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("input");
        QTest::newRow("input") << 270 << true;
        QTest::newRow("input's last pixel") << 297 << true;
        QTest::newRow("output") << 320 << false;
    }
    void patchLinks()
    {
        QFETCH(int, x);
        QFETCH(bool, input);
        m_lists->showKind(0);
        CSceneMemory* scenes = m_server->memory()->GetSceneMemory();
        QCOMPARE(scenes->StoreWithTitle(0, 0, 6, "Act Two", 0), 0);
        CLibraryList* list = m_lists->console;
        CLibListItem* row = list->libItem(5);
        // A link value of 0 is shown as a dash and any other as one less, so the 5 stored below
        // reads as 4.
        QCOMPARE(row->linkText(input), QStringLiteral("-"));
        click(list, 5, Qt::NoModifier, QPoint(x, 0));
        CPopup* popup = list->patchPopup();
        QVERIFY(popup->isVisible());
        QVERIFY(popup->openWindow());
        // Choice 0 is the one for no link, where a newly stored scene starts.
        QCOMPARE(popup->currentSelection(), 0);
        // Choice 5 is input patch entry 4.
        popup->setSelection(5);
        std::uint8_t in = 0;
        std::uint8_t out = 0;
        QCOMPARE(scenes->GetInPatch(6, &in), 0);
        QCOMPARE(scenes->GetOutPatch(6, &out), 0);
        QCOMPARE(int(input ? in : out), 5);
        // The other link must stay as it was. A click taken for the wrong column would swap these
        // two results.
        QCOMPARE(int(input ? out : in), 0);
        QCOMPARE(row->linkText(input), QStringLiteral("4"));
        QCOMPARE(row->linkText(!input), QStringLiteral("-"));
        // Opened again, the grid starts on the link.
        popup->openWindow()->cancelClose();
        // The same spot again, now with 5 in the entry: the grid must take its start from the
        // scene and not open at 0.
        click(list, 5, Qt::NoModifier, QPoint(x, 0));
        QCOMPARE(popup->currentSelection(), 5);
    }

    void patchLinkOfAnEmptyScene()
    {
        m_lists->showKind(0);
        CLibraryList* list = m_lists->console;
        BoxAnswers boxes;
        // Row 7 is entry 8, never stored. The position is that of the input link, where a stored
        // scene would open the grid.
        click(list, 7, Qt::NoModifier, QPoint(270, 0));
        QCOMPARE(boxes.texts, QStringList{"Selected Library is empty."});
        QVERIFY(!list->patchPopup()->isVisible());
        QVERIFY(!list->patchPopup()->openWindow());
    }

    void dragStartsBeyondTwoPixels_data()
    {
        // Each axis is measured by itself, not the sum: 2 and 2 is no drag although it adds up to
        // 4, while 3 along one axis is. The limit holds in both directions.
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("drags");
        QTest::newRow("still") << QPoint(0, 0) << false;
        QTest::newRow("2 and 2") << QPoint(2, 2) << false;
        QTest::newRow("-2 and -2") << QPoint(-2, -2) << false;
        QTest::newRow("3 across") << QPoint(3, 0) << true;
        QTest::newRow("3 up") << QPoint(0, -3) << true;
    }
    void dragStartsBeyondTwoPixels()
    {
        // A second press on the one selected row opens the title editor at its release, unless
        // the press became a drag.
        QFETCH(QPoint, move);
        QFETCH(bool, drags);
        seed(kChannelKind, 5, "Normal");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        const QPoint at = rowCentre(list, 4);
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A move has no button of its own, so it names NoButton as the one changed and LeftButton
        // as the one held. Without the held button it would not count as part of a press.
        QMouseEvent moved(QEvent::MouseMove, QPointF(at + move),
                          list->viewport()->mapToGlobal(QPointF(at + move)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &moved);
        // By the time the event returns, nothing of a drag may be left over: no modal state in the
        // server and no dragging flag, in the rows that drag as in those that do not.
        QCOMPARE(m_server->modalCounter(), 0);
        QVERIFY(!CLibraryList::dragging);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at + move);
        QCOMPARE(list->titleEditor()->isVisible(), !drags);
        // A press on the selected row keeps it selected, dragged or not.
        QCOMPARE(selected(list), QList<int>{4});
    }

    void scrollingClosesTheEditor()
    {
        seed(kChannelKind, 5, "Normal");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        click(list, 4);
        QTest::keyClicks(list->titleEditor(), "Gone");
        // Scrolling moves the row from under the editor. Unlike a loss of focus, which keeps the
        // typed text, it drops the text and the entry keeps its title.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 3);
        QVERIFY(!list->titleEditor()->isVisible());
        QCOMPARE(title(kChannelKind, 5), QStringLiteral("Normal          "));
    }

    void storeIntoTheSelection()
    {
        // Input 4 selected at the console; three rows: the first is stored, the others get a
        // copy of it.
        m_server->setCurrentChannel(3);
        CLibraryList* list = m_lists->console;
        click(list, 4);
        // Rows 4 to 6, which are entries 5 to 7. Entry 8 is checked as the first one past the
        // range.
        click(list, 6, Qt::ShiftModifier);
        BoxAnswers boxes;
        list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        QVERIFY(boxes.texts.isEmpty());
        for (int entry : {5, 6, 7})
            QVERIFY2(library(kChannelKind)->HasValidData(std::uint16_t(entry)),
                     qPrintable(QString::number(entry)));
        QVERIFY(!library(kChannelKind)->HasValidData(8));
        QCOMPARE(title(kChannelKind, 6), title(kChannelKind, 5));
        // Nothing selected, nothing stored.
        list->clearSelection();
        // NoUpdate makes row 7 current without selecting it. A store that went by the current row
        // would now fill entry 8.
        list->setCurrentRow(7, QItemSelectionModel::NoUpdate);
        list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(!library(kChannelKind)->HasValidData(8));
    }

    void refusalsByTheirTexts_data()
    {
        // Channel is the console channel selected before the operation. The gate and compressor
        // rows refuse for that channel's sake, not for the entry's.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("store");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Row 0 of the console's channel list is a preset, row 6 empty.
        QTest::newRow("store over a preset") << kChannelKind << 3 << true << 0 << "Read only.";
        // The model's own text where the list has none.
        QTest::newRow("recall past the end")
            << kChannelKind << 3 << false << 300 << "MEM:Out Of Range";
        QTest::newRow("gate of a bus")
            << kGateKind << 48 << false << 3 << "This channel has no Gate data.";
        QTest::newRow("gate of a stereo input")
            << kGateKind << 33 << true << 3 << "This channel has no Gate data.";
        QTest::newRow("compressor of a stereo input")
            << kCompKind << 33 << false << 3 << "This channel has no Comp data.";
    }
    void refusalsByTheirTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(bool, store);
        QFETCH(int, row);
        QFETCH(QString, text);
        m_lists->showKind(kind);
        m_server->setCurrentChannel(channel);
        CLibraryList* list = m_lists->console;
        // Row 300 cannot be clicked because the list has no such row. It goes to lib_Recall() as a
        // bare number, past the checks that a selected row would meet.
        if (row < list->count())
            click(list, row);
        BoxAnswers boxes;
        if (store)
            list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        else
            list->lib_Recall(std::uint16_t(row), TMemAPIBasic::dirtyAllFlags());
        // Exactly one box: a refusal reported by both the list and the model would give two texts.
        QCOMPARE(boxes.texts, QStringList{text});
    }

    void compressorOfABusIsAllowed()
    {
        m_lists->showKind(kCompKind);
        // A bus has no gate but does have a compressor. The refusal of channel 48 for gates must
        // therefore not be carried over to this kind, which refuses the stereo input 33.
        m_server->setCurrentChannel(50);
        CLibraryList* list = m_lists->console;
        click(list, 40);
        BoxAnswers boxes;
        list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QVERIFY(library(kCompKind)->HasValidData(41));
    }

    void protectAndUndo()
    {
        seed(kChannelKind, 5, "One");
        seed(kChannelKind, 6, "Two");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        click(list, 5, Qt::ShiftModifier);
        list->lib_SetProtect(true);
        // Read from the library, because getProtectState() alone could be right while the entries
        // were not.
        QVERIFY(library(kChannelKind)->GetProtect(5) && library(kChannelKind)->GetProtect(6));
        QVERIFY(list->getProtectState());
        // Both protections are one step.
        list->lib_Undo();
        QVERIFY(!library(kChannelKind)->GetProtect(5) && !library(kChannelKind)->GetProtect(6));
        // The second undo takes back the first, so both entries are protected again. Undo thus
        // swaps between two states and does not go further back.
        list->lib_Undo();
        QVERIFY(library(kChannelKind)->GetProtect(5) && library(kChannelKind)->GetProtect(6));
    }

    void clearOfTheSelection()
    {
        seed(kChannelKind, 5, "One");
        seed(kChannelKind, 7, "Three");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        // Leaves out row 5 between them. The clear has to work through the selected rows, not from
        // the first to the last, and still make a single step of them.
        click(list, 6, Qt::ControlModifier);
        list->lib_Clear();
        QVERIFY(!library(kChannelKind)->HasValidData(5));
        QVERIFY(!library(kChannelKind)->HasValidData(7));
        list->lib_Undo();
        QVERIFY(library(kChannelKind)->HasValidData(5));
        QVERIFY(library(kChannelKind)->HasValidData(7));
    }

    // A change the model refuses, or one that changes nothing, records no undo step: the two
    // steps the list keeps stay the last real ones, and Undo still undoes the last of them.
    void refusedChangesKeepTheUndoSteps_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        // Row 0 of the console's channel list is a preset; rows 7 and 8 are empty.
        QTest::newRow("store over a preset") << true << QList<int>{0} << "Read only.";
        QTest::newRow("clear of empty rows")
            << false << QList<int>{7, 8} << "Selected Library is empty.";
    }
    void refusedChangesKeepTheUndoSteps()
    {
        QFETCH(bool, store);
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        m_server->setCurrentChannel(3);
        CLibraryList* list = m_lists->console;
        // Two stores fill the list of undo steps, which keeps no more than two. A third step would
        // push out the store into entry 5.
        for (int row : {4, 5}) {
            click(list, row);
            list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        }
        QVERIFY(library(kChannelKind)->HasValidData(5) && library(kChannelKind)->HasValidData(6));
        LibraryDiskData& disk = *m_lists->disks;
        const unsigned steps = disk.numUndos();
        // popUndo() only hands out the newest step and leaves it in place. The pointer is compared
        // as well as the count, since at the limit of two a new step would replace an old one and
        // the count would not change.
        const undoObject* newest = disk.popUndo();
        // The click drops the selection of the stores; the loop then adds the remaining rows,
        // which a plain click each could not do.
        click(list, rows.front());
        for (int row : rows)
            list->item(row)->setSelected(true);
        BoxAnswers boxes;
        if (store)
            list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        else
            list->lib_Clear();
        QCOMPARE(boxes.texts, QStringList{text});
        QCOMPARE(disk.numUndos(), steps);
        QCOMPARE(disk.popUndo(), newest);
        list->lib_Undo();
        // The newest step is the store into row 5, entry 6. Entry 5 stays, which shows that just
        // that one step was undone.
        QVERIFY(!library(kChannelKind)->HasValidData(6));
        QVERIFY(library(kChannelKind)->HasValidData(5));
    }

    // Clear refuses a selection it cannot clear by its text while it holds no lock of the
    // server: the console's input keeps flowing while the box is open.
    void clearRefusesWhileNothingIsLocked_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("protected") << 4 << "Protected.";
        QTest::newRow("preset") << 0 << "Read only.";
        QTest::newRow("empty") << 7 << "Selected Library is empty.";
    }
    void clearRefusesWhileNothingIsLocked()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        seed(kChannelKind, 5, "Locked");
        QCOMPARE(library(kChannelKind)->SetProtect(5, 1, 0), 0);
        CLibraryList* list = m_lists->console;
        // Row 0 is a preset, row 4 the protected entry 5 and row 7 an empty entry, so each data
        // row meets a different refusal.
        click(list, row);
        BoxAnswers boxes;
        bool lockFree = false;
        // Runs while the box is open, which is the moment that counts: a lock released only after
        // the answer would look free by the time lib_Clear() returns.
        boxes.probe = [&] {
            // The lock is tried from another thread, because only that tells whether others can
            // get it. launch::async makes sure that it is a real thread and not a call put off
            // until the result is asked for.
            auto other = std::async(std::launch::async, [&] {
                m_server->lock();
                m_server->unlock();
            });
            lockFree = other.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
        };
        list->lib_Clear();
        QCOMPARE(boxes.texts, QStringList{text});
        QVERIFY(lockFree);
        // Holds for all the data rows, the clear of a preset or of an empty row included: the
        // protected entry is not touched.
        QVERIFY(library(kChannelKind)->HasValidData(5));
    }

    // The console stores its own automix and the editor's copy stays as it was until the
    // console sends it: the store records no step that would undo nothing.
    void automixStoreRecordsNoStep()
    {
        m_lists->showKind(CLibOperatorBasic::kAutomixKind);
        CLibraryList* list = m_lists->console;
        // Checked before the store as well, so that the same check at the end speaks of the store
        // and not of a step left from changing the kind.
        QVERIFY(!m_lists->disks->hasUndo());
        click(list, 1);
        BoxAnswers boxes;
        list->lib_Store(TMemAPIBasic::dirtyAllFlags());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QVERIFY(!m_lists->disks->hasUndo());
    }

    void drawing()
    {
        seed(kChannelKind, 5, "Normal");
        seed(kChannelKind, 6, "Locked");
        QCOMPARE(library(kChannelKind)->SetProtect(6, 1, 0), 0);
        CLibraryList* list = m_lists->console;
        const QColor base(29, 26, 43);
        const QColor text(165, 207, 211);
        // Colour at a spot given from the row's top left corner. It renders the viewport anew at
        // each call, so it sees the current focus, selection and drag marks without waiting for a
        // repaint. Widget positions are used as image pixels, which holds at a device pixel ratio
        // of 1.
        auto pixel = [list](int row, int x, int y) {
            const QImage image = list->viewport()->grab().toImage();
            const QRect r = list->visualItemRect(list->item(row));
            return QColor(image.pixel(r.left() + x, r.top() + y));
        };
        const int w = list->indexWidth();
        const int h = list->rowHeight();
        // A blank spot of the title cell: the selection inverts it while the list has the
        // focus, and is not shown at all without it.
        click(list, 4);
        QVERIFY(list->hasFocus());
        // The background takes the text's colour. The spot lies to the right of the short title,
        // so no letter can be hit.
        QCOMPARE(pixel(4, w + 150, h / 2), text);
        QCOMPARE(pixel(3, w + 150, h / 2), base);
        m_lists->file->setFocus();
        QCOMPARE(pixel(4, w + 150, h / 2), base);
        // The padlock's shackle on the protected row only; the presets' box with an R.
        QCOMPARE(pixel(5, 217, 1), text);
        QCOMPARE(pixel(4, 217, 1), base);
        QCOMPARE(pixel(0, 214, 1), text);

        // The copy mark in the number cell, and the insert mark's line over a row.
        QPixmap tri(11, 11);
        tri.fill(Qt::black);
        {
            // The painter's block ends before the pixmap is handed on: a pixmap must not be in use
            // by a painter when it is copied or drawn.
            QPainter p(&tri);
            p.fillRect(2, 2, 7, 7, Qt::red);
        }
        list->setTriMarkImg(tri);
        // With false the mark is for a copy onto the row under the pointer, here 8; row 7 must
        // stay without it.
        list->trackDrag(rowCentre(list, 8), false);
        QVERIFY(list->dropFeedback());
        QCOMPARE(pixel(8, w - 6, h / 2 + 1), QColor(Qt::red));
        QCOMPARE(pixel(7, w - 6, h / 2 + 1), base);
        const QRect row9 = list->visualItemRect(list->item(9));
        // One pixel below the top of row 9, with true for an insert: the line appears along the
        // top of that row, before which the block would go.
        list->trackDrag(QPoint(100, row9.top() + 1), true);
        QVERIFY(list->dropInsertMode());
        QCOMPARE(pixel(9, w + 50, 0), text);
        // Changing over to the insert mark must also take the copy mark off row 8.
        QCOMPARE(pixel(8, w - 6, h / 2 + 1), base);
        // The top pixel line of a row without the mark is black, so the text colour found in row 9
        // is the insert line and not the row's usual look.
        QCOMPARE(pixel(10, w + 50, 0), QColor(Qt::black));
    }

    void protectStateOfTheConsoleList()
    {
        // The window's protect button follows the first selected row of the focused list on
        // the right.
        seed(kChannelKind, 5, "Normal");
        seed(kChannelKind, 6, "Locked");
        QCOMPARE(library(kChannelKind)->SetProtect(6, 1, 0), 0);
        QSignalSpy right(m_lists->console, &CLibraryList::updateProtectControl);
        QSignalSpy left(m_lists->file, &CLibraryList::updateProtectControl);
        click(m_lists->console, 5);
        // Painted at once and not at some later turn of the event loop, so that a signal sent
        // while painting has arrived before the check.
        m_lists->console->viewport()->repaint();
        QVERIFY(!right.isEmpty());
        QCOMPARE(right.last().first().toBool(), true);
        click(m_lists->console, 4);
        m_lists->console->viewport()->repaint();
        // Only the last signal counts, since the number of repaints between the clicks is not
        // fixed.
        QCOMPARE(right.last().first().toBool(), false);
        click(m_lists->file, 0);
        m_lists->file->viewport()->repaint();
        // The file list had the focus, a selected row and a repaint, all that made the console
        // list report, and still must send nothing.
        QVERIFY(left.isEmpty());
    }

    void autoScrollWhileDragging()
    {
        CLibraryList* list = m_lists->console;
        QScrollBar* bar = list->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // The flag is set by hand in place of a real drag, which would take over the event loop
        // and leave the test no control.
        CLibraryList::dragging = true;
        // The flag is static and outlives the lists. A failing check returns early, and without
        // the guard the following tests would run as if in a drag.
        auto stop = qScopeGuard([] { CLibraryList::dragging = false; });
        // Over the rows nothing scrolls.
        QCursor::setPos(list->viewport()->mapToGlobal(QPoint(50, 100)));
        QTest::qWait(120);
        QCOMPARE(bar->value(), 0);
        // Four pixels below the viewport's lower edge, which is what starts the scrolling down.
        QCursor::setPos(list->viewport()->mapToGlobal(QPoint(50, list->viewport()->height() + 4)));
        // A line at each tick of the tracker while the drag is held there.
        QTRY_VERIFY(bar->value() >= 2);
        CLibraryList::dragging = false;
        // Read after the flag is cleared. No tick can come between the two lines, as the timer
        // needs the event loop; the pointer is still outside, so only the flag can stop the
        // scrolling.
        const int scrolled = bar->value();
        QTest::qWait(100);
        QCOMPARE(bar->value(), scrolled);
    }

    void picture()
    {
        // A look at the lists as a user sees them; kept only when asked for.
        const QByteArray path = qgetenv("LIBRARY_LIST_PICTURE");
        // Without the variable the test is reported as skipped, not as passed, and nothing is
        // written.
        if (path.isEmpty())
            QSKIP("set LIBRARY_LIST_PICTURE to a file to draw the lists into");
        m_lists->showKind(0);
        // Entries 2, 3, 4 and 6 are rows 1, 2, 3 and 5. With entry 3 protected, rows 0 to 2
        // selected and the copy mark on row 6, one picture shows most of the row states.
        for (int entry : {2, 3, 4, 6})
            QCOMPARE(m_server->memory()->Library(0)->StoreWithTitle(0, 0, std::uint16_t(entry),
                                                                    "Act One", 0),
                     0);
        QCOMPARE(m_server->memory()->Library(0)->SetProtect(3, 1, 0), 0);
        click(m_lists->console, 0);
        click(m_lists->console, 2, Qt::ShiftModifier);
        m_lists->console->trackDrag(rowCentre(m_lists->console, 6), false);
        QVERIFY(m_lists->window.grab().save(QString::fromLocal8Bit(path)));
    }

    void kindChangeDropsTheUndoSteps()
    {
        // Only the console's list changes kind: its steps go with its operator.
        seed(kChannelKind, 5, "One");
        CLibraryList* list = m_lists->console;
        click(list, 4);
        list->lib_SetProtect(true);
        QVERIFY(m_lists->disks->hasUndo());
        // Called on the console list alone; showKind() is not used here, so that the file list
        // keeps its kind.
        list->setLibTitles(kGateKind);
        QVERIFY(!m_lists->disks->hasUndo());
        list->lib_Undo();
        // With its step gone, the undo must do nothing. The entry is looked up under the old kind,
        // where a step left behind would have taken the protection off.
        QVERIFY(library(kChannelKind)->GetProtect(5));
    }

    void singleSelectionRequired()
    {
        CLibraryList* list = m_lists->console;
        click(list, 4);
        // With one row selected it answers true; no BoxAnswers exists yet, as no box is expected.
        QVERIFY(list->ensureSingleSelect());
        click(list, 5, Qt::ShiftModifier);
        BoxAnswers boxes;
        // Two rows are selected now. The call itself shows the text, so a caller only has to stop
        // when the answer is false.
        QVERIFY(!list->ensureSingleSelect());
        QCOMPARE(boxes.texts, QStringList{"This operation requires single selection."});
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output has to be included after it, as the
// last line does.
APPSERVER_TEST_MAIN(tst_LibraryList)
#include "tst_librarylist.moc"
