/*
 * Checks the gate, compressor and EQ libraries through their public calls, with data rows that
 * pick the kind. The helpers at the top turn a kind's number into its library, its parameter names
 * and the element holding its library numbers. Settings go from a channel's element through
 * Store() into an entry and back through Recall() to a channel, and the tests compare both ends. A
 * table selector picks the module kind: 0 input, 1 bus, 2 AUX, 3 matrix, 4 stereo. All tests work
 * on one console member, built anew for each data row, so rows do not depend on each other.
 */
#include "ElementNumbers.h"
#include "LibraryConsole.h"
#include "memory/CCompLibrary.h"
#include "memory/CEQLibrary.h"
#include "memory/CGateLibrary.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>

namespace {

// These numbers go straight to LibraryConsole to pick a library and its titles, so they must stay
// the numbers it uses.
constexpr int kGate = 2;
constexpr int kComp = 3;
constexpr int kEQ = 4;

// Number last of the library number element.
constexpr std::uint32_t kNumberLast = 1;

// The order of the names is the order of the numbers in the rows' value lists. For the gate, {1,
// 93, -22, 202, 113, -190} is type 1, attack 93, range -22, hold 202, decay 113 and threshold
// -190. Moving a name here would pair settings with the wrong numbers.
const QStringList kGateParams = {"kGateType", "kGateAttack", "kGateRange",
                                 "kGateHold", "kGateDecay",  "kGateThreshold"};
// The threshold comes last, after the knee: in {3, 38, 66, 5, 145, 53, -240} the knee is 53 and
// the threshold -240.
const QStringList kCompParams = {"kCompType", "kCompAttack", "kCompRelease",  "kCompRatio",
                                 "kCompGain", "kCompKnee",   "kCompThreshold"};
// The Q, F and G of a band follow one another, and the two filter switches take the fifth and the
// fifteenth place. In bassDrum2 the low band is therefore 17, 28, 80, the high-pass switch 0 and
// the low-pass switch 1.
const QStringList kEQParams = {"kEQMode",    "kEQLowQ",    "kEQLowF",    "kEQLowG",   "kEQHPFOn",
                               "kEQLowMidQ", "kEQLowMidF", "kEQLowMidG", "kEQHiMidQ", "kEQHiMidF",
                               "kEQHiMidG",  "kEQHiQ",     "kEQHiF",     "kEQHiG",    "kEQLPFOn"};

// A kind other than the gate or the compressor counts as EQ, so a new kind needs its own case here
// and in NumberElementOf().
QStringList ParamsOf(int kind)
{
    return kind == kGate ? kGateParams : kind == kComp ? kCompParams : kEQParams;
}

// Each library has its own number element. With the wrong one, NumberLast() would read another
// library's numbers and the check after a store would say nothing about the library under test.
std::uint32_t NumberElementOf(int kind)
{
    return kind == kGate   ? kBackupMemoryGtLibrary
           : kind == kComp ? kBackupMemoryCoLibrary
                           : kBackupMemoryEQLibrary;
}

} // namespace

// Qt Test runs the private slots as tests, so the helpers stay in the plain private part. A slot
// ending in _data supplies the rows of the test with the same name; the two must be renamed
// together. QFETCH finds a column by its name and type at run time, so a mismatch shows up only
// when the test runs.
class TestChannelLibraries : public QObject
{
    Q_OBJECT

private:
    // Pointers to libraries and elements taken from the console last for one data row, which is
    // why each test fetches them again.
    std::unique_ptr<LibraryConsole> m_console;

    CLibraryBase* Library(int kind) const { return m_console->Library(std::uint32_t(kind)); }
    // The number is read from the element and not asked of the library, so the tests see what a
    // store or recall really left there.
    std::int32_t NumberLast(int kind) const
    {
        return m_console->Elements()[NumberElementOf(kind)]->GetIndParam(0, kNumberLast);
    }

private slots:
    // Qt Test calls this before every data row, not once per function. Stored entries, moved
    // numbers and a switched table thus vanish between rows; storesAndRecallsAChannel() needs
    // that, as it expects its entry to be empty at the start.
    void init() { m_console = std::make_unique<LibraryConsole>(); }
    void cleanup() { m_console.reset(); }

    void librariesHaveTheirKindsSizes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("presets");
        QTest::addColumn<int>("recordLength");
        // The entry count includes entry 0, the preset count does not. The gate's 129 entries are
        // 0 to 128, with presets 1 to 4, so its user entries start at 5. By the same sum the EQ's
        // 201 entries with 40 presets leave 41 to 200 to the user.
        QTest::newRow("gate") << kGate << 129 << 4 << 28;
        QTest::newRow("compressor") << kComp << 129 << 36 << 30;
        QTest::newRow("EQ") << kEQ << 201 << 40 << 42;
    }
    void librariesHaveTheirKindsSizes()
    {
        QFETCH(int, kind);
        QFETCH(int, entries);
        QFETCH(int, presets);
        QFETCH(int, recordLength);
        CLibraryBase* library = Library(kind);
        QVERIFY(library != nullptr);
        QVERIFY(library->IsInitialized());
        QCOMPARE(library->GetNumLibrary(), std::uint32_t(entries));
        QCOMPARE(library->GetNumPresets(), std::uint32_t(presets));
        void* address = nullptr;
        std::uint32_t size = 0;
        // Entry 1 is a preset in all three libraries, so there is a record to measure without
        // storing one first.
        QCOMPARE(library->GetDataInfo(1, &address, &size), 0);
        QCOMPARE(size, std::uint32_t(recordLength));
    }

    // An entry keeps a channel's settings and gives them back, onto the same module kind or
    // another: every kind's settings have one layout.
    void storesAndRecallsAChannel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("storeTable");
        QTest::addColumn<QString>("storeElement");
        QTest::addColumn<int>("storeChannel");
        QTest::addColumn<int>("recallTable");
        QTest::addColumn<QString>("recallElement");
        QTest::addColumn<int>("recallChannel");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("values");

        // A list must differ from preset 1 of its library, or the check after the first recall
        // fails. The entries in the rows must lie past the presets, since a preset is neither
        // empty nor writable.
        const QList<int> ducking = {1, 93, -22, 202, 113, -190};
        const QList<int> overTop = {3, 38, 66, 5, 145, 53, -240};
        const QList<int> hipComp = {3, 15, 27, 14, 180, 14, -230};
        const QList<int> bassDrum2 = {0, 17, 28, 80, 0, 7, 56, -70, 13, 88, 60, 43, 116, 0, 1};
        const QList<int> piano3 = {0, 2, 32, 45, 0, 0, 59, -130, 1, 87, 45, 42, 112, 25, 0};

        // Channels count from 0 and the row titles from 1, so input 6 is channel 5. Table, element
        // and channel are given for the store, then again for the recall, then the entry. The
        // table number and the element name must mean the same module kind, because settings are
        // written by name but stored by number.
        QTest::newRow("gate, input 6")
            << kGate << 0 << "kInputGate" << 5 << 0 << "kInputGate" << 5 << 5 << ducking;
        QTest::newRow("gate, input 1 to input 17")
            << kGate << 0 << "kInputGate" << 0 << 0 << "kInputGate" << 16 << 128 << ducking;
        QTest::newRow("compressor, input 1")
            << kComp << 0 << "kInputComp" << 0 << 0 << "kInputComp" << 0 << 37 << overTop;
        QTest::newRow("compressor, bus 3")
            << kComp << 1 << "kBusComp" << 2 << 1 << "kBusComp" << 2 << 40 << hipComp;
        // AUX 8 is table 2, channel 7, and the recall goes to table 4, channel 1. The values were
        // written to the AUX channel alone, so the stereo channel can get them only from entry
        // 128.
        QTest::newRow("compressor, AUX 8 to stereo")
            << kComp << 2 << "kAUXComp" << 7 << 4 << "kStereoComp" << 1 << 128 << hipComp;
        QTest::newRow("compressor, stereo to input 30")
            << kComp << 4 << "kStereoComp" << 0 << 0 << "kInputComp" << 29 << 100 << overTop;
        QTest::newRow("EQ, input 40")
            << kEQ << 0 << "kInputEQ" << 39 << 0 << "kInputEQ" << 39 << 41 << bassDrum2;
        QTest::newRow("EQ, bus 8 to AUX 1")
            << kEQ << 1 << "kBusEQ" << 7 << 2 << "kAUXEQ" << 0 << 200 << piano3;
        QTest::newRow("EQ, stereo 2")
            << kEQ << 4 << "kStereoEQ" << 1 << 4 << "kStereoEQ" << 1 << 150 << piano3;
    }
    void storesAndRecallsAChannel()
    {
        QFETCH(int, kind);
        QFETCH(int, storeTable);
        QFETCH(QString, storeElement);
        QFETCH(int, storeChannel);
        QFETCH(int, recallTable);
        QFETCH(QString, recallElement);
        QFETCH(int, recallChannel);
        QFETCH(int, entry);
        QFETCH(QList<int>, values);
        CLibraryBase* library = Library(kind);
        const QStringList params = ParamsOf(kind);
        const auto at = std::uint16_t(entry);

        m_console->Put(storeElement, params, std::uint32_t(storeChannel), values);
        // Reading back at once proves that the element took every value unchanged. Otherwise a
        // value it limits would look like a fault of the library later.
        QCOMPARE(m_console->Get(storeElement, params, std::uint32_t(storeChannel)), values);
        // The entry must be empty here, or valid data after the store would prove nothing.
        QVERIFY(!library->HasValidData(at));
        QCOMPARE(library->Store(std::uint16_t(storeTable), std::uint16_t(storeChannel), at,
                                LibraryConsole::kAll),
                 0);
        QVERIFY(library->HasValidData(at));
        QCOMPARE(NumberLast(kind), entry);

        // Preset 1 puts other settings on the channel first.
        QCOMPARE(library->Recall(std::uint16_t(recallTable), std::uint16_t(recallChannel), 1,
                                 LibraryConsole::kAll),
                 0);
        // Where the store and the recall use the same channel, it still holds the values. Without
        // this check the last comparison would pass even if the second recall did nothing.
        QVERIFY(m_console->Get(recallElement, params, std::uint32_t(recallChannel)) != values);

        QCOMPARE(library->Recall(std::uint16_t(recallTable), std::uint16_t(recallChannel), at,
                                 LibraryConsole::kAll),
                 0);
        QCOMPARE(m_console->Get(recallElement, params, std::uint32_t(recallChannel)), values);
        // The recall of preset 1 came in between, so the number is checked once more after the
        // entry itself is recalled.
        QCOMPARE(NumberLast(kind), entry);
    }

    // The built-in presets are there after the power-on reset, read-only, and recall the
    // console's values.
    void presetsAfterPowerOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("values");

        QTest::newRow("gate 1") << kGate << 0 << "kInputGate" << 3 << 1 << "Gate"
                                << QList<int>{0, 0, -56, 60, 44, -260};
        QTest::newRow("gate 4") << kGate << 0 << "kInputGate" << 12 << 4 << "A.Dr.SN"
                                << QList<int>{0, 1, -23, 27, 36, -80};
        QTest::newRow("compressor 2, input") << kComp << 0 << "kInputComp" << 0 << 2 << "Expand"
                                             << QList<int>{1, 1, 11, 4, 35, 2, -230};
        QTest::newRow("compressor 7, bus") << kComp << 1 << "kBusComp" << 1 << 7 << "A.Dr.SN"
                                           << QList<int>{0, 8, 1, 6, 35, 2, -170};
        QTest::newRow("compressor 33, AUX") << kComp << 2 << "kAUXComp" << 4 << 33 << "Limiter1"
                                            << QList<int>{3, 20, 101, 7, 150, 89, -90};
        QTest::newRow("compressor 36, stereo")
            << kComp << 4 << "kStereoComp" << 0 << 36 << "Total Comp2"
            << QList<int>{0, 11, 30, 11, 60, 1, -160};
        // The numbers are those of bassDrum2 in storesAndRecallsAChannel_data(), here expected
        // from the preset itself.
        QTest::newRow("EQ 2, AUX")
            << kEQ << 2 << "kAUXEQ" << 3 << 2 << "Bass Drum 2"
            << QList<int>{0, 17, 28, 80, 0, 7, 56, -70, 13, 88, 60, 43, 116, 0, 1};
        QTest::newRow("EQ 26, input")
            << kEQ << 0 << "kInputEQ" << 20 << 26 << "Male Vocal 2"
            << QList<int>{0, 39, 41, 20, 0, 0, 47, -50, 5, 89, -25, 42, 105, 40, 0};
        QTest::newRow("EQ 40, stereo")
            << kEQ << 4 << "kStereoEQ" << 0 << 40 << "Narrator"
            << QList<int>{0, 8, 33, -40, 0, 3, 66, -10, 24, 88, 20, 42, 112, 0, 0};
    }
    void presetsAfterPowerOn()
    {
        QFETCH(int, kind);
        QFETCH(int, table);
        QFETCH(QString, element);
        QFETCH(int, channel);
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(QList<int>, values);
        CLibraryBase* library = Library(kind);
        const auto at = std::uint16_t(entry);

        QVERIFY(library->HasValidData(at));
        QVERIFY(library->IsReadOnly(at));
        // The library keeps titles at a fixed width, so the row's short title is padded before it
        // is compared.
        QCOMPARE(m_console->Title(std::uint32_t(kind), at), LibraryConsole::Padded(title));

        QCOMPARE(
            library->Recall(std::uint16_t(table), std::uint16_t(channel), at, LibraryConsole::kAll),
            0);
        QCOMPARE(m_console->Get(element, ParamsOf(kind), std::uint32_t(channel)), values);
        // The recall must also leave the preset's title with the channel's module, which is looked
        // up by table and channel and not by entry.
        QCOMPARE(m_console->CurrentTitle(std::uint32_t(kind), std::uint16_t(table),
                                         std::uint16_t(channel)),
                 LibraryConsole::Padded(title));

        // A preset takes no store, no new title and no clearing.
        QCOMPARE(
            library->Store(std::uint16_t(table), std::uint16_t(channel), at, LibraryConsole::kAll),
            kMemStatusReadOnly);
        QCOMPARE(library->SetTitle(at, "Overwritten     ", LibraryConsole::kAll),
                 kMemStatusReadOnly);
        QCOMPARE(library->Clear(at, LibraryConsole::kAll), kMemStatusReadOnly);
        // A refusal status alone is not enough: title and data must have survived all three
        // attempts.
        QCOMPARE(m_console->Title(std::uint32_t(kind), at), LibraryConsole::Padded(title));
        QVERIFY(library->HasValidData(at));
    }

    // Past the presets the entries start empty and writable.
    void userEntriesStartEmpty_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("firstUser");
        QTest::addColumn<int>("lastUser");
        QTest::newRow("gate") << kGate << 5 << 128;
        QTest::newRow("compressor") << kComp << 37 << 128;
        QTest::newRow("EQ") << kEQ << 41 << 200;
    }
    void userEntriesStartEmpty()
    {
        QFETCH(int, kind);
        QFETCH(int, firstUser);
        QFETCH(int, lastUser);
        CLibraryBase* library = Library(kind);
        // Only the two ends of the user range are tried, where a wrong count shows. With one
        // preset too many, entry 5 of the gate would be read-only.
        for (const int entry : {firstUser, lastUser}) {
            const auto at = std::uint16_t(entry);
            QVERIFY(!library->IsReadOnly(at));
            QVERIFY(!library->HasValidData(at));
            QCOMPARE(m_console->Title(std::uint32_t(kind), at), QString("[   No Data!   ]"));
            // An empty user entry fails on its checksum, while entry 0 below answers with another
            // status; callers can tell the two apart.
            QCOMPARE(library->Recall(0, 0, at, LibraryConsole::kAll), kMemStatusInvalidCheckSum);
        }
        // Entry 0 is read-only and, after the power-on reset, without undo data.
        QVERIFY(library->IsReadOnly(0));
        QCOMPARE(library->Recall(0, 0, 0, LibraryConsole::kAll), kMemStatusNotAvailable);
    }

    // The entries the console shows, and none past them.
    void numberStrings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("gate undo") << kGate << 0 << 0 << "  U.";
        QTest::newRow("gate 1") << kGate << 1 << 0 << "  1.";
        QTest::newRow("gate 128") << kGate << 128 << 0 << "128.";
        QTest::newRow("gate past the last") << kGate << 129 << -1 << "";
        QTest::newRow("compressor 128") << kComp << 128 << 0 << "128.";
        QTest::newRow("compressor past the last") << kComp << 129 << -1 << "";
        QTest::newRow("EQ 200") << kEQ << 200 << 0 << "200.";
        QTest::newRow("EQ past the last") << kEQ << 201 << -1 << "";
    }
    void numberStrings()
    {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(int, result);
        QFETCH(QString, text);
        // Room for four characters and the closing zero, which "128." fills completely. As the
        // array starts zeroed, a refused number that writes nothing reads as the empty text the
        // row expects.
        char number[5] = {};
        QCOMPARE(Library(kind)->GetNumberString(std::uint16_t(entry), number), result);
        QCOMPARE(QString::fromLatin1(number), text);
        // Showing and storing must end at the same entry: the gate's 129 has no number string and
        // takes no store either.
        if (result != 0)
            QCOMPARE(Library(kind)->Store(0, 0, std::uint16_t(entry), LibraryConsole::kAll),
                     kMemStatusOutOfRange);
    }

    // The selector is the module kind; one past the stereo is refused and changes nothing.
    void switchElementTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("switched");
        QTest::newRow("compressor, bus") << kComp << 1 << 0 << true;
        QTest::newRow("compressor, stereo") << kComp << 4 << 0 << true;
        QTest::newRow("compressor, past the stereo") << kComp << 5 << -1 << false;
        QTest::newRow("EQ, AUX") << kEQ << 2 << 0 << true;
        QTest::newRow("EQ, past the stereo") << kEQ << 5 << -1 << false;
        // The largest value a 16-bit selector can hold, to show that the limit holds far beyond
        // the first number past the stereo.
        QTest::newRow("EQ, far past") << kEQ << 0xFFFF << -1 << false;
    }
    void switchElementTable()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        QFETCH(int, result);
        QFETCH(bool, switched);
        CLibraryBase* library = Library(kind);
        // The table in use is noted before the switch and compared by address afterwards, so a
        // refused selector must leave the very same table current.
        const CCollectionBase::ElementTable* input = library->GetCurrentElementTable();
        QCOMPARE(library->SwitchElementTable(std::uint16_t(selector)), result);
        QCOMPARE(library->GetCurrentElementTable() != input, switched);
    }

    // Any module kind's element reads an entry as the input one.
    void extractReadsEveryModuleKindAsInput_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("value");
        // The expected values come from the presets: -170 is the threshold, the last number, of
        // compressor 7 in presetsAfterPowerOn_data().
        QTest::newRow("bus compressor threshold of preset 7")
            << kComp << 7 << int(kBusComp) << "kCompThreshold" << -170;
        QTest::newRow("stereo compressor gain of preset 3")
            << kComp << 3 << int(kStereoComp) << "kCompGain" << 180;
        QTest::newRow("input compressor knee of preset 11")
            << kComp << 11 << int(kInputComp) << "kCompKnee" << 53;
        QTest::newRow("AUX EQ low gain of preset 2") << kEQ << 2 << int(kAUXEQ) << "kEQLowG" << 80;
        QTest::newRow("bus EQ LPF of preset 2") << kEQ << 2 << int(kBusEQ) << "kEQLPFOn" << 1;
        QTest::newRow("stereo EQ high-mid gain of preset 26")
            << kEQ << 26 << int(kStereoEQ) << "kEQHiMidG" << -25;
    }
    void extractReadsEveryModuleKindAsInput()
    {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(int, element);
        QFETCH(QString, param);
        QFETCH(int, value);
        CLibraryBase* library = Library(kind);
        // Another table selected before does not change how the entry is read.
        library->SwitchElementTable(4);
        // The index is taken from the input element even when the row asks for a bus, AUX or
        // stereo element, because the entry is read in the input layout. The rows hold no gate, so
        // everything but the compressor is EQ here.
        const std::uint32_t index =
            m_console->Param(kind == kComp ? "kInputComp" : "kInputEQ", param).Index();
        std::int32_t read = 0;
        QCOMPARE(
            library->ExtractIndParam(std::uint16_t(entry), std::uint32_t(element), index, &read),
            0);
        QCOMPARE(read, value);
        // Cleared so that the second form of the call has to deliver the value itself. No row
        // expects 0, so a call that writes nothing is noticed.
        read = 0;
        QCOMPARE(library->ExtractIndParam(std::uint16_t(entry), std::uint32_t(element), index,
                                          std::uint16_t(0), &read),
                 0);
        QCOMPARE(read, value);
    }

    // The console has no matrix: its table keeps nothing, so no entry is made from it and no
    // entry is delivered through it; a selector past the stereo names no table at all. Both
    // are refused before the library or its numbers change.
    void tablesWithoutRowsAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("table");
        QTest::newRow("compressor, matrix") << kComp << 3;
        QTest::newRow("compressor, past the stereo") << kComp << 5;
        QTest::newRow("EQ, matrix") << kEQ << 3;
        QTest::newRow("EQ, past the stereo") << kEQ << 5;
    }
    void tablesWithoutRowsAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, table);
        CLibraryBase* library = Library(kind);
        CElement* numbers = m_console->Elements()[NumberElementOf(kind)];
        // Both numbers are read before the refused calls, so the comparisons at the end catch a
        // change made by any of the three.
        const std::int32_t numberNow = numbers->GetIndParam(0, 0);
        const std::int32_t numberLast = NumberLast(kind);
        const auto selector = std::uint16_t(table);

        // Entry 50 is a writable user entry in both libraries, and preset 1 below holds data. The
        // table is thus the only reason left for a refusal.
        QCOMPARE(library->Store(selector, 0, 50, LibraryConsole::kAll), kMemStatusOutOfRange);
        QVERIFY(!library->HasValidData(50));
        QCOMPARE(library->Recall(selector, 0, 1, LibraryConsole::kAll), kMemStatusOutOfRange);
        // The records are 30 bytes for the compressor and 42 for the EQ, so 64 bytes hold either
        // and the size cannot cause the refusal.
        std::uint8_t record[64] = {};
        QCOMPARE(library->GetCurrentData(selector, 0, record, sizeof record), kMemStatusOutOfRange);
        QCOMPARE(numbers->GetIndParam(0, 0), numberNow);
        QCOMPARE(NumberLast(kind), numberLast);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it, or the test does not link.
QTEST_GUILESS_MAIN(TestChannelLibraries)
#include "tst_channellibraries.moc"
