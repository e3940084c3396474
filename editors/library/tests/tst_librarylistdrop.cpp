// Drag and drop of library rows, through the drop the host and these tests call: copy and
// Shift-swap within a list and between the console's list and the file's, insert within a list,
// the question when more rows are dragged than fit, and each refusal by its text; where the
// drag tracker puts the drop; and a drop onto the console's list against the emulated console.
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/tests/LibraryListTestSupport.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"

#include <QDateTime>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace LibraryListTestSupport;

namespace {

// The same kind picks the lists shown, the server's library and the emulated console's library, so
// entries compared between them belong together.
constexpr int kChannelKind = 1;
constexpr std::uint32_t kTitleSize = 17;
// The lists' rows as the test puts them: "c4" is row 4 of the console's list, "f0" row 0 of
// the file's.
const QString kStoring = QStringLiteral("Storing - Are you sure ?");
// This question takes the place of kStoring and is not asked in addition: the cases that expect it
// list no kStoring, and one "Yes" both accepts the cut-off and starts the store.
const QString kTooMany = QStringLiteral("Too many rows are selected. - Storing anyway ?");

} // namespace

// Checks what a drop of library rows does to the console's and the file's list. The test functions
// run on a fresh server with a freshly seeded console library, call dropRows on the destination
// list with the source list as an argument, and then read both lists back by row names such as
// "c4". BoxAnswers stands in for the user while a drop runs and keeps the texts shown. The drag
// tracker is tested separately by feeding it points, and one test links an emulated console to see
// which entries reach it.
class tst_LibraryListDrop : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Declared behind the server it was built on, so that the lists are destroyed first even if
    // cleanup() has not run.
    std::unique_ptr<ListPair> m_lists;

    // Asked anew at each call because init() replaces the server; a pointer kept from one test
    // would dangle in the next.
    CLibraryBase* library() const { return m_server->memory()->Library(kChannelKind); }
    // Only the first letter counts, and anything but "c" means the file's list, so a mistyped name
    // is not reported here.
    CLibraryList* list(const QString& name) const
    {
        return name.startsWith(QLatin1Char('c')) ? m_lists->console : m_lists->file;
    }
    // "c14" gives 14. toInt() returns 0 for text that is no number, so a malformed name would
    // silently mean row 0.
    static int rowOf(const QString& name) { return name.mid(1).toInt(); }
    // What a row shows: its title without the blanks, "-" for an empty entry.
    QString shown(const QString& name) const
    {
        CLibraryList* l = list(name);
        const int row = rowOf(name);
        // Validity is asked first, so an entry that holds data under a blank title shows as an
        // empty text and is not mistaken for an empty entry.
        return l->lib_HasValidData(row) ? l->lib_GetTitle(row).trimmed() : QStringLiteral("-");
    }
    // Console entries 5 to 10 (rows 4 to 9) titled E5 to E10, entry 12 (row 11) protected,
    // entries 127 to 129 (rows 126 to 128) titled T127 to T129 and 128 protected.
    void seedConsole()
    {
        // Entries count from 1 and rows from 0, so entry 5 is row 4. Rows 10, 12, 13 and 14 stay
        // empty; the cases below use them as empty sources and free targets.
        for (int entry : {5, 6, 7, 8, 9, 10, 12, 127, 128, 129}) {
            // Entry 5 becomes "E5" and entry 127 "T127"; entry 12 gets no number and is plain
            // "Locked". After a drop the title therefore tells which entry a row's content came
            // from.
            const QByteArray title = (entry > 100   ? "T"
                                      : entry == 12 ? "Locked"
                                                    : "E") +
                                     (entry == 12 ? QByteArray() : QByteArray::number(entry));
            // A failing QCOMPARE leaves only this function, not its caller. That is enough as long
            // as seeding stays the last step of init().
            QCOMPARE(library()->StoreWithTitle(0, 0, std::uint16_t(entry), title.constData(), 0),
                     0);
        }
        // Protection is set after the titles, so the seeding does not depend on a store into a
        // protected entry being accepted. The numbers are entries: 12 is row 11, and 128 below is
        // row 127.
        QCOMPARE(library()->SetProtect(12, 1, 0), 0);
        QCOMPARE(library()->SetProtect(128, 1, 0), 0);
    }

private slots:
    // Qt Test runs this before each test function and also before each data row, so no case sees
    // the drops of the one before it.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        // Lets events queued while the server was created run before the lists are built on it.
        runHostLoopFor(20);
        m_lists = shownLists(m_server.get(), kChannelKind);
        // On failure this returns from init(), and Qt Test then skips the test body, which would
        // use m_lists unchecked.
        QVERIFY(m_lists);
        seedConsole();
    }
    void cleanup()
    {
        // The lists work on the server, so they have to go before it.
        m_lists.reset();
        m_server.reset();
    }

    // Each row is one drop for drops(). Fewer answers than boxes is normal: a refusal is listed
    // among the boxes but needs no answer, and two empty lists mean that the drop must run without
    // showing anything.
    void drops_data()
    {
        QTest::addColumn<QStringList>("rows"); // dragged: the source list's rows
        QTest::addColumn<QString>("target");   // the row dropped on (or inserted before)
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("answers"); // the buttons the questions get
        QTest::addColumn<QStringList>("boxes");   // the texts the user was shown
        // 0 for a drop carried out, kDropNotPerformed for one declined or without effect,
        // otherwise the error code of the operation that refused.
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("after"); // rows and what they show afterwards
        // The code column is declared as int and Qt Test checks the type of each streamed value,
        // hence the int here and the casts of the operator codes below.
        const int notDone = CLibraryList::kDropNotPerformed;

        // Row 13 is checked as well, to show that the row in front of the target stays untouched.
        QTest::newRow("copy within the console's list")
            << QStringList{"c4"} << "c14" << false << false << QStringList{"Yes"}
            << QStringList{kStoring} << 0 << QStringList{"c4=E5", "c14=E5", "c13=-"};
        QTest::newRow("copy declined")
            << QStringList{"c4"} << "c14" << false << false << QStringList{"No"}
            << QStringList{kStoring} << notDone << QStringList{"c14=-"};
        // This ends before the question: no box is expected although confirmation is on.
        QTest::newRow("copy onto itself")
            << QStringList{"c4"} << "c4" << false << false << QStringList{} << QStringList{}
            << notDone << QStringList{"c4=E5"};
        // The rows go to consecutive targets: E5 to f0 and E6 to f1. That f2 stays empty shows
        // where the copy ends, and c4 that the source keeps its entry.
        QTest::newRow("copy of two rows into the file")
            << QStringList{"c4", "c5"} << "f0" << false << false << QStringList{"Yes"}
            << QStringList{kStoring} << 0 << QStringList{"f0=E5", "f1=E6", "f2=-", "c4=E5"};
        // Row 12 is entry 13, which was never seeded. Copying its emptiness over E5 is still a
        // store, so the question comes as usual.
        QTest::newRow("copy of an empty row clears")
            << QStringList{"c12"} << "c4" << false << false << QStringList{"Yes"}
            << QStringList{kStoring} << 0 << QStringList{"c4=-"};
        // Between the lists no insertion is offered: the rows are copied.
        QTest::newRow("insert into the other list copies")
            << QStringList{"c4"} << "f3" << true << false << QStringList{"Yes"}
            << QStringList{kStoring} << 0 << QStringList{"f3=E5", "f4=-"};
        // The refusal comes instead of the question; the user is not asked to confirm a store that
        // cannot happen.
        QTest::newRow("copy onto a protected row")
            << QStringList{"c4"} << "c11" << false << false << QStringList{}
            << QStringList{"Protected."} << int(CLibOperatorBasic::kProtected)
            << QStringList{"c11=Locked"};
        QTest::newRow("copy onto a preset")
            << QStringList{"c4"} << "c0" << false << false << QStringList{}
            << QStringList{"Read only."} << int(CLibOperatorBasic::kReadOnly)
            << QStringList{"c4=E5"};

        // A swap loses nothing, and no question is expected even though confirmation is on.
        QTest::newRow("swap within the list")
            << QStringList{"c4"} << "c6" << false << true << QStringList{} << QStringList{} << 0
            << QStringList{"c4=E7", "c6=E5"};
        // Within one list protection does not hinder a swap, since the entry is still there
        // afterwards, in another row.
        QTest::newRow("swap with a protected row within the list")
            << QStringList{"c4"} << "c11" << false << true << QStringList{} << QStringList{} << 0
            << QStringList{"c4=Locked", "c11=E5"};
        // Row 7 of the file is empty, so the swap hands that emptiness back and c5 ends up empty.
        QTest::newRow("swap into the file")
            << QStringList{"c5"} << "f7" << false << true << QStringList{} << QStringList{} << 0
            << QStringList{"f7=E6", "c5=-"};
        // Unlike the swap within the list, this one would take the protected entry out of the
        // console's library, so it is refused and both sides keep their content.
        QTest::newRow("swap of a protected row into the file")
            << QStringList{"c11"} << "f7" << false << true << QStringList{}
            << QStringList{"Protected."} << int(CLibOperatorBasic::kProtected)
            << QStringList{"f7=-", "c11=Locked"};
        QTest::newRow("swap of two rows")
            << QStringList{"c4", "c5"} << "c8" << false << true << QStringList{}
            << QStringList{"Unsupported Operation : multiple selection swap."} << notDone
            << QStringList{"c4=E5", "c8=E9"};
        QTest::newRow("swap onto a preset")
            << QStringList{"c4"} << "c1" << false << true << QStringList{}
            << QStringList{"Read only."} << int(CLibOperatorBasic::kReadOnly)
            << QStringList{"c4=E5"};

        // The block E5, E6, E7 leaves rows 4 to 6, so E8 and E9 move up by three to rows 4 and 5.
        // The block then starts at 9 - 3 = 6, and E10 in row 9, the row inserted before, does not
        // move.
        QTest::newRow("insert behind the block")
            << QStringList{"c4", "c5", "c6"} << "c9" << true << false << QStringList{}
            << QStringList{} << 0
            << QStringList{"c4=E8", "c5=E9", "c6=E5", "c7=E6", "c8=E7", "c9=E10"};
        // Moving upwards needs no correction: the block lands on row 4 itself, and E5 to E7 slide
        // down by its two rows to rows 6 to 8.
        QTest::newRow("insert before the block")
            << QStringList{"c7", "c8"} << "c4" << true << false << QStringList{} << QStringList{}
            << 0 << QStringList{"c4=E8", "c5=E9", "c6=E5", "c7=E6", "c8=E7", "c9=E10"};
        // Before any row of the block or right behind it the block stays where it is.
        for (const char* target : {"c4", "c5", "c6", "c7"})
            QTest::addRow("insert onto the block before %s", target)
                << QStringList{"c4", "c5", "c6"} << target << true << false << QStringList{}
                << QStringList{} << notDone << QStringList{"c4=E5", "c6=E7", "c7=E8"};
        // Row 5 is missing between the two, so they form no block. Nothing moves.
        QTest::newRow("insert of separated rows")
            << QStringList{"c4", "c6"} << "c9" << true << false << QStringList{}
            << QStringList{"Unsupported Operation : Separated rows cannot be inserted."} << notDone
            << QStringList{"c4=E5", "c9=E10"};
        // Inserting before row 1 would push the preset there down a row. Its title is not fixed in
        // this test, so the expected text is the placeholder from shownPreset().
        QTest::newRow("insert across a preset")
            << QStringList{"c4"} << "c1" << true << false << QStringList{}
            << QStringList{"Read only."} << int(CLibOperatorBasic::kReadOnly)
            << QStringList{"c1=" + shownPreset(), "c4=E5"};
        // A protected row may be moved by an insertion; only presets stop it.
        QTest::newRow("insert across a protected row")
            << QStringList{"c9"} << "c11" << true << false << QStringList{} << QStringList{} << 0
            << QStringList{"c9=-", "c10=E10", "c11=Locked"};

        // The file's list has rows 0 to 126: five rows dropped on row 124 leave three that fit.
        QTest::newRow("too many rows, stored anyway")
            << QStringList{"c4", "c5", "c6", "c7", "c8"} << "f124" << false << false
            << QStringList{"Yes"} << QStringList{kTooMany} << 0
            << QStringList{"f123=-", "f124=E5", "f125=E6", "f126=E7"};
        // Declining drops the whole operation: even the three rows that would have fitted are not
        // stored.
        QTest::newRow("too many rows, declined")
            << QStringList{"c4", "c5", "c6", "c7", "c8"} << "f124" << false << false
            << QStringList{"No"} << QStringList{kTooMany} << notDone
            << QStringList{"f124=-", "f126=-"};
        // Console rows 126 to 128 are entries 127 to 129, 128 protected; the library ends at 129.
        QTest::newRow("too many rows over a protected one")
            << QStringList{"c4", "c5", "c6", "c7"} << "c126" << false << false << QStringList{"Yes"}
            << QStringList{kTooMany, "Read only  or  Protected."}
            << int(CLibOperatorBasic::kProtected) << QStringList{"c126=T127", "c127=T128"};
    }
    // Placeholder in the "after" column for "the same as before the drop"; drops() replaces it
    // with the text it read beforehand.
    static QString shownPreset() { return QStringLiteral("?"); }
    // Carries out one drop of the table and checks in turn the boxes shown, the code returned and
    // the rows named in "after".
    void drops()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, target);
        QFETCH(bool, insert);
        QFETCH(bool, shift);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(int, code);
        QFETCH(QStringList, after);
        // The first name decides the source for the whole drag, so the rows of one case must all
        // come from the same list.
        CLibraryList* source = list(rows.first());
        CLibraryList* destination = list(target);
        QList<int> numbers;
        for (const QString& r : rows)
            numbers << rowOf(r);
        // Has to be read before dropRows changes anything; it is the only source for rows expected
        // to be unchanged.
        QMap<QString, QString> before;
        for (const QString& a : after)
            before[a.section(QLatin1Char('='), 0, 0)] = shown(a.section(QLatin1Char('='), 0, 0));

        // Must exist before the drop, because the boxes open and are answered inside the dropRows
        // call.
        BoxAnswers answered(answers);
        const int r = destination->dropRows(source, numbers, rowOf(target), insert,
                                            shift ? Qt::ShiftModifier : Qt::NoModifier);
        // Compared before the code, so that an unexpected refusal shows up as its text and not as
        // a bare number.
        QCOMPARE(answered.texts, boxes);
        QCOMPARE(r, code);
        for (const QString& a : after) {
            // "c4=E5" is split at the first equals sign into the row "c4" and the expected text
            // "E5".
            const QString row = a.section(QLatin1Char('='), 0, 0);
            QString expected = a.section(QLatin1Char('='), 1);
            if (expected == shownPreset())
                expected = before[row];
            // The row name is put on both sides so that a failure message says which row differs.
            QCOMPARE(row + QLatin1Char('=') + shown(row), row + QLatin1Char('=') + expected);
        }
    }

    // The selection column holds row numbers in the destination list, as they are after the drop.
    void movedRowsAreSelected_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<int>>("selection");
        // Three rows taken from above row 9 make the block start at 6, so the selection follows
        // the rows and not the target number.
        QTest::newRow("insert behind")
            << QStringList{"c4", "c5", "c6"} << "c9" << true << false << QList<int>{6, 7, 8};
        // Here the block starts at the target row itself.
        QTest::newRow("insert before")
            << QStringList{"c7", "c8"} << "c4" << true << false << QList<int>{4, 5};
        QTest::newRow("swap") << QStringList{"c4"} << "f2" << false << true << QList<int>{2};
        QTest::newRow("copy") << QStringList{"c4", "c5"} << "f2" << false << false
                              << QList<int>{2, 3};
    }
    void movedRowsAreSelected()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, target);
        QFETCH(bool, insert);
        QFETCH(bool, shift);
        QFETCH(QList<int>, selection);
        // With the question switched off, the copy case needs no answer and any box that appears
        // is an error.
        m_server->preferences().setProperty(TSystemPreferences::kConfirmStore, 0);
        QList<int> numbers;
        for (const QString& r : rows)
            numbers << rowOf(r);
        CLibraryList* destination = list(target);
        BoxAnswers answered;
        QCOMPARE(destination->dropRows(list(rows.first()), numbers, rowOf(target), insert,
                                       shift ? Qt::ShiftModifier : Qt::NoModifier),
                 0);
        QVERIFY(answered.texts.isEmpty());
        QList<int> now;
        destination->selectedIndices(destination, now);
        QCOMPARE(now, selection);
        // Between two lists the selection moves along with the rows: the source list must end with
        // none. Within one list there is no second selection to check.
        if (destination != list(rows.first())) {
            QList<int> other;
            destination->selectedIndices(list(rows.first()), other);
            QVERIFY(other.isEmpty());
        }
    }

    void copyWithoutConfirmation()
    {
        m_server->preferences().setProperty(TSystemPreferences::kConfirmStore, 0);
        BoxAnswers answered;
        QCOMPARE(m_lists->console->dropRows(m_lists->console, {4}, 20, false, Qt::NoModifier), 0);
        QVERIFY(answered.texts.isEmpty());
        QCOMPARE(shown("c20"), QStringLiteral("E5"));
    }

    // Several rows stored by one drop, or both sides of a swap, must come back with a single undo.
    void copyAndSwapAreOneUndoStep()
    {
        m_server->preferences().setProperty(TSystemPreferences::kConfirmStore, 0);
        QCOMPARE(m_lists->file->dropRows(m_lists->console, {4, 5}, 0, false, Qt::NoModifier), 0);
        QCOMPARE(shown("f1"), QStringLiteral("E6"));
        // The drop went to the file's list but is undone from the console's, so the two share one
        // undo step. Both rows must vanish at once.
        m_lists->console->lib_Undo();
        QCOMPARE(shown("f0"), QStringLiteral("-"));
        QCOMPARE(shown("f1"), QStringLiteral("-"));
        // A second undo takes back the first, so the copied rows return.
        m_lists->console->lib_Undo();
        QCOMPARE(shown("f0"), QStringLiteral("E5"));
        QCOMPARE(shown("f1"), QStringLiteral("E6"));

        // f0 holds E5 from the copy and row 6 of the console E7; the swap exchanges them, and the
        // undo below must restore both lists.
        QCOMPARE(m_lists->file->dropRows(m_lists->console, {6}, 0, false, Qt::ShiftModifier), 0);
        QCOMPARE(shown("f0"), QStringLiteral("E7"));
        QCOMPARE(shown("c6"), QStringLiteral("E5"));
        m_lists->file->lib_Undo();
        QCOMPARE(shown("f0"), QStringLiteral("E5"));
        QCOMPARE(shown("c6"), QStringLiteral("E7"));
    }

    void dropsFromElsewhereAreIgnored()
    {
        // A list of another window, though of the same kind and server.
        ListPair other(m_server.get());
        other.showKind(kChannelKind);
        BoxAnswers answered;
        // Tried in both directions: a foreign list as the source here, and a foreign list as the
        // destination next.
        QCOMPARE(m_lists->file->dropRows(other.console, {4}, 0, false, Qt::NoModifier),
                 CLibraryList::kDropNotPerformed);
        QCOMPARE(other.file->dropRows(m_lists->console, {4}, 0, false, Qt::NoModifier),
                 CLibraryList::kDropNotPerformed);
        QVERIFY(answered.texts.isEmpty());
        QCOMPARE(shown("f0"), QStringLiteral("-"));
        // Asked directly because shown() knows only the lists of m_lists.
        QVERIFY(!other.file->lib_HasValidData(0));
    }

    void dropWhileAnOperationRuns()
    {
        // A drop from the nested loop of the question of another drop does nothing.
        CLibraryList* console = m_lists->console;
        // Starts as 0, the code for success, so the comparison at the end cannot pass unless the
        // inner drop really ran and was turned down.
        int inner = 0;
        bool asked = false;
        QTimer poll;
        // The timer fires inside the event loop of the modal question, which is the only moment
        // when a second drop can meet one still running.
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || asked)
                return;
            // Set before the inner drop: should that drop open a box of its own, the timer would
            // fire again in its loop and start yet another drop.
            asked = true;
            inner = console->dropRows(console, {5}, 30, false, Qt::NoModifier);
            // Answers the outer question, without which the outer dropRows would not return.
            box->button(QMessageBox::Yes)->click();
        });
        poll.start(5);
        QCOMPARE(console->dropRows(console, {4}, 20, false, Qt::NoModifier), 0);
        QVERIFY(asked);
        QCOMPARE(inner, CLibraryList::kDropNotPerformed);
        QCOMPARE(shown("c20"), QStringLiteral("E5"));
        QCOMPARE(shown("c30"), QStringLiteral("-"));
    }

    void dropsReachTheConsole()
    {
        CEmulatedConsole console;
        console.setPaced(false);
        auto link = std::make_unique<ConsoleLink::Link>(*m_server, console);
        auto clock = std::make_unique<ConsoleLink::Clock>(console);
        // A failing check returns from the middle of the test. The guard then still stops the
        // clock first and takes down the link after it, while the console and the server both
        // exist.
        auto stopClock = qScopeGuard([&] {
            clock.reset();
            link.reset();
        });
        m_server->setOnline(true);
        // Going online takes an exchange with the console, so the event loop has to run until the
        // server reports it.
        QVERIFY(runHostLoopUntil([&] { return m_server->hardOnline(); }));
        m_server->preferences().setProperty(TSystemPreferences::kConfirmStore, 0);
        // The emulated console's own memory, apart from the server's library, so a match between
        // them shows that the data really crossed the link.
        CLibraryBase* atConsole = console.memory().Library(kChannelKind);
        // Returns the data of an entry cut to the library's data size, or an empty array if the
        // entry is empty or cannot be read.
        auto entryBytes = [](CLibraryBase* l, std::uint16_t entry) {
            QByteArray bytes;
            if (!l->HasValidData(entry))
                return bytes;
            bytes.resize(1024);
            bytes.resize(l->GetData(entry, bytes.data(), std::uint32_t(bytes.size())) == 0
                             ? qsizetype(l->GetDataSize())
                             : 0);
            return bytes;
        };
        BoxAnswers answered;
        // Into the file, which the console never hears of; from there into console entry 21.
        QCOMPARE(m_lists->file->dropRows(m_lists->console, {4, 5}, 0, false, Qt::NoModifier), 0);
        QVERIFY(!atConsole->HasValidData(21));
        // Rows 20 and 21 are entries 21 and 22.
        QCOMPARE(m_lists->console->dropRows(m_lists->file, {0, 1}, 20, false, Qt::NoModifier), 0);
        // Waits for the second of the two entries before both are compared.
        QVERIFY(runHostLoopUntil([&] { return atConsole->HasValidData(22); }));
        // Two empty arrays would compare equal, so the data must first be shown to exist.
        QVERIFY(!entryBytes(library(), 21).isEmpty());
        QCOMPARE(entryBytes(atConsole, 21), entryBytes(library(), 21));
        QCOMPARE(entryBytes(atConsole, 22), entryBytes(library(), 22));
        // Entry 5 went through the file and back to entry 21, and its data must have survived both
        // copies.
        QCOMPARE(entryBytes(atConsole, 21), entryBytes(library(), 5));
        // An empty file row swapped in empties the console's entry too.
        QCOMPARE(m_lists->console->dropRows(m_lists->file, {9}, 20, false, Qt::ShiftModifier), 0);
        QVERIFY(runHostLoopUntil([&] { return !atConsole->HasValidData(21); }));
        QCOMPARE(shown("f9"), QStringLiteral("E5"));
        // A refused drop sends nothing: the console keeps entry 22.
        std::size_t sent = 0;
        {
            // The list of sent messages is read under the transport's lock. The block ends before
            // the drop so that the lock is not held while the server may want to send.
            std::lock_guard<std::mutex> lock(link->transport->guard);
            sent = link->transport->sent.size();
        }
        QCOMPARE(m_lists->console->dropRows(m_lists->file, {0}, 0, false, Qt::NoModifier),
                 int(CLibOperatorBasic::kReadOnly));
        // Gives a message sent by mistake the time to go out before the count is compared.
        runHostLoopFor(50);
        {
            std::lock_guard<std::mutex> lock(link->transport->guard);
            QCOMPARE(link->transport->sent.size(), sent);
        }
        QVERIFY(atConsole->HasValidData(22));
        QCOMPARE(answered.texts, QStringList{"Read only."});
    }

    // Near its top and bottom edge a row offers an insertion, in the middle a drop onto it. The
    // "mark" column tells whether the drop is shown as possible.
    void tracking_data()
    {
        QTest::addColumn<bool>("fromThisList");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("y"); // from the row's top; negative from its bottom
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("mark");
        QTest::newRow("top zone") << true << 10 << 1 << true << 10 << true;
        QTest::newRow("top zone's last pixel") << true << 10 << 2 << true << 10 << true;
        QTest::newRow("middle") << true << 10 << 3 << false << 10 << true;
        // The lower edge of row 10 means inserting before row 11, so the target is one more than
        // the row under the pointer.
        QTest::newRow("bottom zone") << true << 10 << -1 << true << 11 << true;
        QTest::newRow("bottom zone's first pixel") << true << 10 << -2 << true << 11 << true;
        QTest::newRow("above the bottom zone") << true << 10 << -3 << false << 10 << true;
        // From the other list the edges offer no insertion either; the whole row counts as a drop
        // onto it.
        QTest::newRow("from the other list, top") << false << 10 << 1 << false << 10 << true;
        QTest::newRow("from the other list, bottom") << false << 10 << -1 << false << 10 << true;
        QTest::newRow("onto a preset") << true << 0 << 6 << false << 0 << false;
        QTest::newRow("next to a preset") << true << 1 << -1 << true << 2 << false;
        // A protected row cannot be overwritten, so there is no mark, while the next case may
        // insert before it.
        QTest::newRow("onto a protected row") << true << 11 << 6 << false << 11 << false;
        QTest::newRow("before a protected row") << true << 11 << 1 << true << 11 << true;
        // The same spot as in the case before, but from the other list it means a drop onto the
        // protected row and so gets no mark.
        QTest::newRow("protected, from the other list") << false << 11 << 1 << false << 11 << false;
    }
    void tracking()
    {
        QFETCH(bool, fromThisList);
        QFETCH(int, row);
        QFETCH(int, y);
        QFETCH(bool, insert);
        QFETCH(int, target);
        QFETCH(bool, mark);
        CLibraryList* list = m_lists->console;
        const QRect r = list->visualItemRect(list->item(row));
        // The tracker's zones are tested to the pixel, so the row drawn must be as high as the
        // list says.
        QCOMPARE(r.height(), list->rowHeight());
        // QRect::bottom() is the last pixel inside the rectangle, so y = -1 gives bottom + 1 - 1,
        // that last pixel, and -2 the one above it.
        const int at = y >= 0 ? r.top() + y : r.bottom() + 1 + y;
        list->trackDrag(QPoint(r.center().x(), at), fromThisList);
        QCOMPARE(list->dropInsertMode(), insert);
        QCOMPARE(list->dropTargetRow(), target);
        QCOMPARE(list->dropFeedback(), mark);
        // Off the rows the mark goes.
        list->trackDrag(QPoint(r.center().x(), list->viewport()->height() + 5), fromThisList);
        QVERIFY(!list->dropFeedback());
    }
};

APPSERVER_TEST_MAIN(tst_LibraryListDrop)
#include "tst_librarylistdrop.moc"
