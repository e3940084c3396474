/*
 * Builds a library of eight 26-byte records over a live mixer memory and compares what its
 * operations return and leave behind with records laid out by hand, byte for byte. The fixture
 * resets the memory, lays out two presets and initializes the library before a test runs. Data
 * then goes from the channel elements and the current title through Store into an entry, and
 * through Recall back into a channel, while entry 0 takes what a store, recall or clear replaces.
 * Refusal tests take a snapshot of the entries and the number element first and expect it
 * unchanged. Callback tests read a global call list, which must be emptied before the calls that
 * count.
 */
#include "ElementNumbers.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

// The library base over a small library kind of the console's own elements: one channel's fader
// and channel-on switch with the EQ library's title and number elements, two presets and five
// user entries. Store, recall, clear, titles, protection, the refusals of raw records and the
// undo entry.

namespace {

using Row = CCollectionBase::ElementRow;
using Image = std::vector<std::uint8_t>;

constexpr Row MakeRow(std::uint16_t element, std::uint16_t first, std::uint16_t last,
                      std::uint16_t channels, std::uint16_t flags)
{
    // The row takes its fields in another order than the parameters: channels come first, and last
    // stands before first. The title row below thus becomes {1, kBackupEQLibraryTitle, 15, 0,
    // 0xC000, 0}.
    return {channels, element, last, first, flags, 0};
}

// Title 0-15 (the current title, collected), version 16-17, attribute 18 (not collected), the
// fader of the channel 20-21 (u16, aligned up from 19), its channel-on bit at 22 bit 0, the
// checksum 24-25 (aligned up from 23): 26 bytes.
constexpr Row kRows[] = {
    MakeRow(kBackupEQLibraryTitle, 0, 15, 1, 0xC000), MakeRow(kSceneVersion, 0, 0, 1, 0x9000),
    MakeRow(kSceneAttribute, 0, 0, 1, 0x1000),        MakeRow(kInputFader, 0, 0, 1, 0xE000),
    MakeRow(kInputChannelOn, 0, 0, 1, 0xE000),        MakeRow(kSceneCheckSum, 0, 0, 1, 0x1000),
};
// The 6 is the row count of kRows written by hand. A row added or removed there must change it
// too, along with kSize, the offsets below and the layout in MakeRecord.
constexpr CCollectionBase::ElementTable kTable = {6, kRows};
// Version 0 cannot be read; version 1 is the current one.
constexpr CCollectionBase::VerCtrl kVerTable[] = {{nullptr, nullptr}, {&kTable, nullptr}};

// freshLibraryHoldsPresetsOnly compares this with the size the library works out from the rows, so
// a layout that drifts from the table fails there first.
constexpr std::uint32_t kSize = 26;
constexpr std::uint32_t kFaderOffset = 20;
constexpr std::uint32_t kOnOffset = 22;
// Entry 0 is the undo entry, 1 and 2 are the presets, and 3 to 7 are the five user entries.
// kEntries itself is the first number out of range, and the tests use it as such.
constexpr std::uint16_t kEntries = 8;
constexpr std::uint16_t kPresets = 2;
constexpr std::uint16_t kFirstUser = kPresets + 1;
// The mask selects which registered callbacks an operation may call. This one has the bits 0x1,
// 0x2, 0x4 and 0x8 set, but not 0x2000000.
constexpr std::uint32_t kRecallMask = 0x1FFF;

std::uint16_t U16(const Image& image, std::uint32_t offset)
{
    // Words in a record are big-endian whatever the host is: the bytes 0x02 0xA5 read as 0x2A5,
    // which is 677.
    return static_cast<std::uint16_t>((image[offset] << 8) | image[offset + 1]);
}

void PutU16(Image& image, std::uint32_t offset, std::uint16_t value)
{
    image[offset] = static_cast<std::uint8_t>(value >> 8);
    image[offset + 1] = static_cast<std::uint8_t>(value);
}

// The complement of the sum of every big-endian word but the last, in the last word.
void Seal(Image& image)
{
    // The sum wraps at 16 bits. For 26 bytes the loop ends with the word at 22, so the old
    // checksum at 24 never counts and sealing twice gives the same record. Fields must be written
    // before sealing, and the length must be even for the words to line up.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i + 2 < image.size(); i += 2)
        sum = static_cast<std::uint16_t>(sum + ((image[i] << 8) | image[i + 1]));
    PutU16(image, static_cast<std::uint32_t>(image.size() - 2), static_cast<std::uint16_t>(~sum));
}

// A record of the test kind laid out by hand.
Image MakeRecord(const char* title, std::uint16_t fader, bool on, std::uint8_t attribute = 0,
                 std::uint16_t version = 1)
{
    // The zero fill also covers the gaps at 19 and 23. They belong to summed words and to the byte
    // comparisons, so the library has to leave them at 0 as well.
    Image image(kSize, 0);
    // Copies exactly 16 characters without the closing null, so a title passed here must be padded
    // with blanks to at least that length.
    std::memcpy(image.data(), title, 16);
    PutU16(image, 16, version);
    image[18] = attribute;
    PutU16(image, kFaderOffset, fader);
    image[kOnOffset] = on ? 1 : 0;
    Seal(image);
    return image;
}

// The smallest library kind that works: the constructor fills in the settings the base class
// leaves to its derived classes, and Initialize() adds the version table. Both steps are needed
// before an entry is used.
class TestLibrary : public CLibraryBase
{
public:
    TestLibrary(CMixerMemoryBase* memory, const std::uint8_t* presets,
                std::uint32_t entries = kEntries, std::uint16_t firstDisplay = 1)
        : CLibraryBase(memory)
    {
        // Version 1 is the index of the only kVerTable row that has an element table. As it is
        // also the last version, an imported record with version 2 is refused, and so is one with
        // version 0.
        m_currentVersion = 1;
        m_lastVersion = 1;
        m_numEntries = entries;
        m_numPresets = kPresets;
        m_numExtraBlocks = 1;
        // Only the pointer is kept here, so the preset bytes must outlive the library. They lie
        // one after the other, kSize bytes each, starting with entry 1.
        m_presetTable = presets;
        m_readOnlyFirst = 0;
        // The range 0 to 2 takes in the undo entry as well as the presets, which is why a store
        // into entry 0 answers -5 like one into a preset.
        m_readOnlyLast = kPresets;
        // Display numbers count from this value for entry 1: entry = number - first + 1.
        m_firstDisplayNumber = firstDisplay;
        m_numberElement = kBackupMemoryEQLibrary;
        m_numberLastIndex = 1;
        m_titleElement = kBackupEQLibraryTitle;
    }
    // Called by the tests after construction, since a virtual call made inside the base
    // constructor would not reach this override. The table is set before InitializeSizes() runs.
    int Initialize() override
    {
        m_verCtrlTable = kVerTable;
        InitializeSizes();
        return 0;
    }
};

// One recorded callback. The slot does not come from the library: it is the template argument of
// the Record function that was called, and tells the registrations apart.
struct Call
{
    std::uint32_t slot;
    std::uint32_t event;
    CallbackParams params;
};
// Global because the callbacks are plain functions without a pointer to the test object. init()
// and cleanup() empty it, and tests empty it again after their preparing stores.
std::vector<Call> gCalls;

// Each Slot value makes a function of its own, so several callbacks can be registered at once and
// the list still shows which of them ran and in what order.
template <std::uint32_t Slot>
void Record(std::uint32_t event, CallbackParams params)
{
    gCalls.push_back({Slot, event, params});
}

} // namespace

// Qt Test runs the private slots as tests, calls init() and cleanup() around each of them, and
// takes the rows of a test from the slot of the same name ending in _data. The helpers stand in
// the plain private section so that they are not run as tests.
class TestLibraryBase : public QObject
{
    Q_OBJECT

private:
    // The library is built on a raw pointer to this memory, so the memory is created first and
    // released last.
    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<TestLibrary> m_library;
    Image m_presets;

    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    // Parameters 0 and 1 both give the entry last stored or recalled. The undo kind parameter
    // reads 0 after a store over data, 1 after a recall, 2 after a recall of the undo entry and 3
    // after a clear. The undo number is the entry to go back to.
    std::int32_t Number(std::uint32_t parameter) const
    {
        return E(kBackupMemoryEQLibrary)->GetIndParam(0, parameter);
    }
    void SetChannel(std::uint32_t channel, std::int32_t fader, bool on)
    {
        E(kInputFader)->SetIndParam(channel, 0, fader, CElement::kAllDirtyKinds);
        E(kInputChannelOn)->SetIndParam(channel, 0, on ? 1 : 0, CElement::kAllDirtyKinds);
    }
    std::int32_t Fader(std::uint32_t channel) const
    {
        return E(kInputFader)->GetIndParam(channel, 0);
    }
    std::int32_t On(std::uint32_t channel) const
    {
        return E(kInputChannelOn)->GetIndParam(channel, 0);
    }
    void SetCurrent(const char* title)
    {
        // A failing QCOMPARE returns from this helper only. The test is marked as failed, but its
        // remaining lines still run.
        QCOMPARE(m_library->SetCurrentTitle(0, 0, title, 0x1FFF), 0);
    }
    QByteArray Current()
    {
        // Room for 16 characters and the closing null, at which QByteArray stops. Titles come back
        // with their blanks, so the expected texts are padded to 16 as well.
        char title[17];
        m_library->GetCurrentTitle(title);
        return QByteArray(title);
    }
    QByteArray Title(std::uint16_t entry)
    {
        char title[17] = {};
        // A refusal becomes a text of 9 characters, which cannot be mistaken for a title of 16.
        if (m_library->GetTitle(entry, title) != 0)
            return QByteArray("<refused>");
        return QByteArray(title);
    }
    Image Entry(std::uint16_t entry)
    {
        Image image(kSize);
        // A refused read gives an empty image, which equals no record. An empty entry is
        // different: it reads without error as kSize zero bytes.
        if (m_library->GetData(entry, image.data(), kSize) != 0)
            return {};
        return image;
    }
    // Every entry's record and the number element: what a refused operation must leave.
    std::vector<Image> Everything()
    {
        std::vector<Image> all;
        for (std::uint16_t e = 0; e < kEntries; ++e)
            all.push_back(Entry(e));
        // The six parameters are narrowed to bytes so that they fit into the same list as the
        // records. The entry numbers used here are at most 7, so nothing is lost.
        Image numbers;
        for (std::uint32_t p = 0; p < 6; ++p)
            numbers.push_back(static_cast<std::uint8_t>(Number(p)));
        all.push_back(numbers);
        return all;
    }
    // Stores channel 3 with the given values and title into an entry.
    void StoreState(std::uint16_t entry, const char* title, std::uint16_t fader, bool on)
    {
        SetChannel(3, fader, on);
        // The title is one of the collected elements, so it has to be current before Store runs. A
        // second StoreState into the same entry moves the first record to the undo entry, which
        // several tests use to fill entry 0.
        SetCurrent(title);
        QCOMPARE(m_library->Store(0, 3, entry, kRecallMask), 0);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        QCOMPARE(m_memory->Initialize(), 0);
        QCOMPARE(m_memory->PowerOnReset(), 0);
        // Preset 1 is sealed, preset 2 carries checksum word 0 as built-in presets may.
        const Image one = MakeRecord("Preset One      ", 700, true);
        Image two = MakeRecord("Preset Two      ", 100, false);
        // Overwrites the checksum after sealing, which makes preset 2 the case of a built-in
        // record without one. Nothing may seal this image again.
        PutU16(two, kSize - 2, 0);
        m_presets = one;
        // Puts preset 2 directly behind preset 1, at byte 26, as the library finds an entry's
        // preset by its position in one block.
        m_presets.insert(m_presets.end(), two.begin(), two.end());
        m_library = std::make_unique<TestLibrary>(m_memory.get(), m_presets.data());
        QCOMPARE(m_library->Initialize(), 0);
        gCalls.clear();
    }
    void cleanup()
    {
        // The library goes first because it works on the memory and on the preset bytes.
        m_library.reset();
        m_memory.reset();
        gCalls.clear();
    }

    void freshLibraryHoldsPresetsOnly()
    {
        QCOMPARE(m_library->GetDataSize(), kSize);
        QCOMPARE(m_library->GetNumLibrary(), std::uint32_t(kEntries));
        QVERIFY(!m_library->HasValidData(0));
        QVERIFY(m_library->HasValidData(1));
        // Preset 2 counts as valid although its checksum word is 0. For a user entry the same word
        // means no valid data, as defaultRecord shows.
        QVERIFY(m_library->HasValidData(2));
        for (std::uint16_t e = kFirstUser; e < kEntries; ++e)
            QVERIFY(!m_library->HasValidData(e));
        QVERIFY(!m_library->HasValidData(kEntries));
        QCOMPARE(Entry(1), MakeRecord("Preset One      ", 700, true));
    }

    void plainLibraryAnswersNotAvailable()
    {
        // A base object without the settings of a derived class has no entries and no version
        // table, so its operations answer -3 instead of touching anything.
        CLibraryBase plain(m_memory.get());
        plain.Initialize();
        char text[17] = {};
        Image buffer(kSize);
        QCOMPARE(plain.Store(0, 0, 1, kRecallMask), -3);
        QCOMPARE(plain.Recall(0, 0, 1, kRecallMask), -3);
        QCOMPARE(plain.Clear(1, kRecallMask), -3);
        QCOMPARE(plain.GetTitle(1, text), -3);
        QCOMPARE(plain.SetProtect(1, 1, kRecallMask), -3);
        QCOMPARE(plain.GetData(1, buffer.data(), kSize), -3);
        QCOMPARE(plain.SetData(1, buffer.data(), kSize, kRecallMask, 0), -3);
        QCOMPARE(plain.GetProtect(1), 0);
        QCOMPARE(plain.GetNumLibrary(), 0u);
    }

    void storeCollectsTheChannelIntoTheRecord()
    {
        // 0x2A5 has two different bytes, so swapped bytes would show in the record. Channel 4 gets
        // other values to reveal a store that collects the wrong channel.
        SetChannel(3, 0x2A5, false);
        SetChannel(4, 0x111, true);
        SetCurrent("Vocal Lead      ");
        QCOMPARE(m_library->Store(0, 3, 4, kRecallMask), 0);
        QCOMPARE(Entry(4), MakeRecord("Vocal Lead      ", 0x2A5, false));
        QVERIFY(m_library->HasValidData(4));
        QCOMPARE(Number(0), 4);
        QCOMPARE(Number(1), 4);
        // The entry was empty: nothing went to the undo entry.
        QVERIFY(!m_library->HasValidData(0));
        QCOMPARE(Entry(0), Image(kSize, 0));

        std::int32_t value = 0;
        QCOMPARE(m_library->ExtractIndParam(4, kInputFader, 0, &value), 0);
        QCOMPARE(value, 0x2A5);
        // Entry 5 is empty and answers -2, while a number beyond the library answers -1.
        QCOMPARE(m_library->ExtractIndParam(5, kInputFader, 0, &value), -2);
        QCOMPARE(m_library->ExtractIndParam(kEntries, kInputFader, 0, &value), -1);
    }

    void storeByDisplayNumber()
    {
        TestLibrary library(m_memory.get(), m_presets.data(), kEntries, 10);
        QCOMPARE(library.Initialize(), 0);
        SetChannel(0, 321, true);
        // Display number 13 is entry 13 - 10 + 1 = 4.
        QCOMPARE(library.StoreWithNum(0, 0, 13), 0);
        QVERIFY(library.HasValidData(4));
        // Entry 3 is what 13 - 10 would give without the added 1.
        QVERIFY(!library.HasValidData(3));
    }

    void storeOverAnEntryKeepsTheOldOneForUndo()
    {
        StoreState(5, "First           ", 100, true);
        StoreState(5, "Second          ", 200, false);
        QCOMPARE(Entry(5), MakeRecord("Second          ", 200, false));
        QCOMPARE(Entry(0), MakeRecord("First           ", 100, true));
        QVERIFY(m_library->HasValidData(0));
        // Kind 0 and number 5 say that the undo entry came from a store into entry 5, which is
        // where an undo has to copy it back.
        QCOMPARE(Number(CLibraryBase::kUndoKindParam), 0);
        QCOMPARE(Number(CLibraryBase::kUndoNumberParam), 5);
        // Undo of the store: the undo entry goes back where it came from.
        QCOMPARE(m_library->CopyLibrary(0, 5), 0);
        QCOMPARE(Entry(5), MakeRecord("First           ", 100, true));
    }

    void refusedStoreChangesNothing_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("protect");
        QTest::addColumn<int>("result");
        // The results tell the reasons apart: -5 for a read-only entry, -1 for a number out of
        // range and -11 for a protected entry.
        QTest::newRow("undo entry") << 0 << false << -5;
        QTest::newRow("first preset") << 1 << false << -5;
        QTest::newRow("last preset") << int(kPresets) << false << -5;
        QTest::newRow("beyond the library") << int(kEntries) << false << -1;
        QTest::newRow("protected") << 6 << true << -11;
    }
    void refusedStoreChangesNothing()
    {
        QFETCH(int, entry);
        QFETCH(bool, protect);
        // Two stores leave \"Kept\" in the undo entry and \"Kept again\" in entry 6. With an empty
        // undo entry, a refused store that cleared it first would go unnoticed.
        StoreState(6, "Kept            ", 55, true);
        StoreState(6, "Kept again      ", 66, true); // the undo entry holds data too
        if (protect)
            QCOMPARE(m_library->SetProtect(6, 1, kRecallMask), 0);
        const std::vector<Image> before = Everything();
        // The channel now differs from both stored records, so a store that went through in spite
        // of its result would change the snapshot.
        SetChannel(3, 999, false);
        QTEST(m_library->Store(0, 3, static_cast<std::uint16_t>(entry), kRecallMask), "result");
        QCOMPARE(Everything(), before);
    }

    void recallDeliversIntoTheChannel()
    {
        StoreState(4, "Drums           ", 640, false);
        StoreState(5, "Bass            ", 320, true);
        // Channel 7 starts with the opposite switch state and another fader value. The record came
        // from channel 3, which shows that a record is not tied to the channel it was stored from.
        SetChannel(7, 10, true);
        SetCurrent("Other           ");
        QCOMPARE(m_library->Recall(0, 7, 4, kRecallMask), 0);
        QCOMPARE(Fader(7), 640);
        QCOMPARE(On(7), 0);
        QCOMPARE(Current(), QByteArray("Drums           "));
        // The state before the recall is the undo entry, with its own checksum.
        QVERIFY(m_library->HasValidData(0));
        const Image undo = Entry(0);
        QCOMPARE(U16(undo, kFaderOffset), std::uint16_t(10));
        QCOMPARE(undo[kOnOffset], std::uint8_t(1));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(undo.data()), 16),
                 QByteArray("Other           "));
        QCOMPARE(Number(0), 4);
        QCOMPARE(Number(1), 4);
        QCOMPARE(Number(CLibraryBase::kUndoKindParam), 1);
        // The undo number is the entry recalled last before this recall (5, the last store).
        QCOMPARE(Number(CLibraryBase::kUndoNumberParam), 5);
        // The library itself is untouched.
        QCOMPARE(Entry(4), MakeRecord("Drums           ", 640, false));
    }

    void recallOfAPresetLeavesItAsItWas()
    {
        SetChannel(2, 0, false);
        // Preset 2 has to recall despite its checksum word of 0. Preset 1 follows because it
        // changes both the fader and the switch, from 100 and off to 700 and on.
        QCOMPARE(m_library->Recall(0, 2, 2, kRecallMask), 0);
        QCOMPARE(Fader(2), 100);
        QCOMPARE(On(2), 0);
        QCOMPARE(m_library->Recall(0, 2, 1, kRecallMask), 0);
        QCOMPARE(Fader(2), 700);
        QCOMPARE(On(2), 1);
        QCOMPARE(Current(), QByteArray("Preset One      "));
        QCOMPARE(Entry(1), MakeRecord("Preset One      ", 700, true));
    }

    void refusedRecallChangesNothing_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        // Recall answers -2 for an empty entry and also for a number beyond the library, where
        // Store and RecallToBuffer answer -1. The empty undo entry has its own result, -3.
        QTest::newRow("empty user entry") << 5 << -2;
        QTest::newRow("empty undo entry") << 0 << -3;
        QTest::newRow("beyond the library") << int(kEntries) << -2;
    }
    void refusedRecallChangesNothing()
    {
        QFETCH(int, entry);
        StoreState(4, "Only            ", 12, true);
        // The clear moves the record of entry 4 to the undo entry, and InitUndo() then makes that
        // invalid. The store into entry 3 finds it empty and so leaves the undo entry alone, which
        // keeps the undo row of the data valid.
        QCOMPARE(m_library->Clear(4, kRecallMask), 0);
        QCOMPARE(m_library->InitUndo(), 0);
        StoreState(3, "Stays           ", 34, true);
        SetChannel(1, 77, false);
        const std::vector<Image> before = Everything();
        QTEST(m_library->Recall(0, 1, static_cast<std::uint16_t>(entry), kRecallMask), "result");
        QCOMPARE(Everything(), before);
        QCOMPARE(Fader(1), 77);
        QCOMPARE(On(1), 0);
    }

    // Recalling the undo entry swaps the channel's state with it: undo, then redo.
    void undoAndRedoOfARecall()
    {
        StoreState(3, "Recalled        ", 500, false);
        SetChannel(6, 40, true);
        SetCurrent("Before          ");
        QCOMPARE(m_library->Recall(0, 6, 3, kRecallMask), 0);
        QCOMPARE(Fader(6), 500);

        // Recalling entry 0 brings back fader 40 and puts the 500 it replaces into entry 0. The
        // same call made again therefore works as a redo.
        QCOMPARE(m_library->Recall(0, 6, 0, kRecallMask), 0); // undo
        QCOMPARE(Fader(6), 40);
        QCOMPARE(On(6), 1);
        QCOMPARE(Number(CLibraryBase::kUndoKindParam), 2);
        QCOMPARE(Number(CLibraryBase::kUndoNumberParam), 0);
        QCOMPARE(U16(Entry(0), kFaderOffset), std::uint16_t(500));
        // A filled undo entry answers this fixed title instead of the one in its record, which
        // would be \"Recalled\" here.
        QCOMPARE(Title(0), QByteArray("   Undo Data    "));

        QCOMPARE(m_library->Recall(0, 6, 0, kRecallMask), 0); // redo
        QCOMPARE(Fader(6), 500);
        QCOMPARE(On(6), 0);
        QCOMPARE(U16(Entry(0), kFaderOffset), std::uint16_t(40));
        QCOMPARE(Entry(3), MakeRecord("Recalled        ", 500, false));
    }

    // A recall into a caller's scene image writes the image only.
    void recallIntoASceneImage()
    {
        StoreState(4, "Image           ", 812, false);
        SetChannel(5, 20, true);
        std::uint32_t end = 0, size = 0, bit = 0;
        // The offset and size of the scene's checksum element give the end of the part that is
        // copied, so the image covers the scene up to and including that element.
        QCOMPARE(E(kSceneCheckSum)->GetIndSceneParamAddessOffset(0, 0, &end, &size, &bit), 0);
        const std::uint8_t* base = m_memory->GetSceneBaseAddress();
        Image scene(base, base + end + size);
        std::uint32_t fader = 0, on = 0, onBit = 0;
        QCOMPARE(E(kInputFader)->GetIndSceneParamAddessOffset(5, 0, &fader, &size, &bit), 0);
        QCOMPARE(E(kInputChannelOn)->GetIndSceneParamAddessOffset(5, 0, &on, &size, &onBit), 0);
        // Checks the offsets before the recall: the values just set on channel 5 must be found at
        // them in the copy, otherwise the checks after the recall would prove nothing.
        QCOMPARE(U16(scene, fader), std::uint16_t(20));
        QVERIFY((scene[on] >> onBit & 1) != 0);

        const std::vector<Image> before = Everything();
        const QByteArray title = Current();
        QCOMPARE(m_library->RecallToBuffer(0, 5, 4, scene.data()), 0);
        QCOMPARE(U16(scene, fader), std::uint16_t(812));
        QVERIFY((scene[on] >> onBit & 1) == 0);
        QCOMPARE(Fader(5), 20);
        QCOMPARE(On(5), 1);
        QCOMPARE(Current(), title);
        QCOMPARE(Everything(), before);
        // The memory must point at its own scene again when the call returns, not at the caller's
        // image.
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());

        // In turn: no image given, an empty user entry, the undo entry while it is empty, and a
        // number beyond the library.
        QCOMPARE(m_library->RecallToBuffer(0, 5, 4, nullptr), -3);
        QCOMPARE(m_library->RecallToBuffer(0, 5, 5, scene.data()), -2);
        QCOMPARE(m_library->RecallToBuffer(0, 5, 0, scene.data()), -3);
        QCOMPARE(m_library->RecallToBuffer(0, 5, kEntries, scene.data()), -1);
    }

    void clearKeepsTheEntryForUndo()
    {
        StoreState(7, "Cleared         ", 901, true);
        const Image stored = Entry(7);
        QCOMPARE(m_library->Clear(7, kRecallMask), 0);
        QVERIFY(!m_library->HasValidData(7));
        // Clearing sets the whole record to 0, while the undo entry gets the old one unchanged,
        // checksum included.
        QCOMPARE(Entry(7), Image(kSize, 0));
        QCOMPARE(Entry(0), stored);
        QCOMPARE(Number(CLibraryBase::kUndoKindParam), 3);
        QCOMPARE(Number(CLibraryBase::kUndoNumberParam), 7);
        QCOMPARE(Title(7), QByteArray("[   No Data!   ]"));
        // Undo of the clear.
        QCOMPARE(m_library->CopyLibrary(0, 7), 0);
        QCOMPARE(Entry(7), stored);
    }

    void refusedClearChangesNothing_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::newRow("empty") << 4 << -2;
        // Reasons have the same numbers as for a store, and an empty entry adds -2: there is
        // nothing to clear or to keep for an undo.
        QTest::newRow("beyond the library") << int(kEntries) << -1;
        QTest::newRow("undo entry") << 0 << -5;
        QTest::newRow("preset") << 1 << -5;
        QTest::newRow("protected") << 6 << -11;
    }
    void refusedClearChangesNothing()
    {
        QFETCH(int, entry);
        StoreState(6, "Guarded         ", 1, true);
        StoreState(6, "Guarded again   ", 2, true);
        QCOMPARE(m_library->SetProtect(6, 1, kRecallMask), 0);
        const std::vector<Image> before = Everything();
        QTEST(m_library->Clear(static_cast<std::uint16_t>(entry), kRecallMask), "result");
        QCOMPARE(Everything(), before);
    }

    void titles()
    {
        StoreState(5, "Old Title       ", 3, true);
        QCOMPARE(Title(5), QByteArray("Old Title       "));
        QCOMPARE(Title(4), QByteArray("[   No Data!   ]"));
        QCOMPARE(Title(0), QByteArray("[   No Data!   ]"));
        QCOMPARE(Title(1), QByteArray("Preset One      "));
        QCOMPARE(Title(kEntries), QByteArray("<refused>"));

        // Makes the current title differ from the one in entry 5, so that the check of Current()
        // below can only pass if SetTitle changed it.
        SetCurrent("Somewhere else  ");
        QCOMPARE(m_library->SetTitle(5, "New Title       ", kRecallMask), 0);
        // MakeRecord seals its result, so this also proves that the checksum was renewed and that
        // fader and switch stayed as they were.
        QCOMPARE(Entry(5), MakeRecord("New Title       ", 3, true));
        QVERIFY(m_library->HasValidData(5));
        // Not a patch library: the new title is the current one at once.
        QCOMPARE(Current(), QByteArray("New Title       "));
        // By display number (first display number 1: number 5 is entry 5).
        QCOMPARE(m_library->SetTitleWithNum(5, "By Number       "), 0);
        QCOMPARE(Title(5), QByteArray("By Number       "));
    }

    void shortTitleIsPaddedWithBlanks()
    {
        StoreState(5, "Long Long Long  ", 3, true);
        QCOMPARE(m_library->SetTitle(5, "Kick", kRecallMask), 0);
        QCOMPARE(Title(5), QByteArray("Kick            "));
        QCOMPARE(Current(), QByteArray("Kick            "));
        QVERIFY(m_library->HasValidData(5));
    }

    void refusedTitleChangesNothing_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::newRow("preset") << 1 << -5;
        // An empty entry answers -3 here, but -2 from Clear.
        QTest::newRow("empty") << 4 << -3;
        QTest::newRow("protected") << 6 << -11;
        QTest::newRow("beyond the library") << int(kEntries) << -1;
    }
    void refusedTitleChangesNothing()
    {
        QFETCH(int, entry);
        StoreState(6, "Fixed           ", 8, false);
        QCOMPARE(m_library->SetProtect(6, 1, kRecallMask), 0);
        const std::vector<Image> before = Everything();
        const QByteArray current = Current();
        QTEST(
            m_library->SetTitle(static_cast<std::uint16_t>(entry), "Changed         ", kRecallMask),
            "result");
        QCOMPARE(Everything(), before);
        QCOMPARE(Current(), current);
    }

    void presetsAreReadOnly()
    {
        const std::vector<Image> before = Everything();
        const Image record = MakeRecord("Import          ", 1, true);
        // The last argument forces the import. That overrides protection, as importOfARecord
        // shows, but not the read-only range.
        QCOMPARE(m_library->SetData(1, record.data(), kSize, kRecallMask, 1), -5);
        QCOMPARE(m_library->FillZero(2), -3);
        QCOMPARE(m_library->SetDefault(2), -3);
        QCOMPARE(m_library->SetProtect(1, 1, kRecallMask), -5);
        QCOMPARE(m_library->SetLibAttribute(2, 1), -5);
        QCOMPARE(m_library->CopyLibrary(4, 1), -1);
        // Answers success, yet the comparison below requires the checksum word of preset 2 to stay
        // 0: preset data is never rewritten.
        QCOMPARE(m_library->SetCheckSum(2, kSize), 0);
        QCOMPARE(Everything(), before);
        QVERIFY(m_library->IsReadOnly(1));
        QVERIFY(m_library->IsReadOnly(0));
        QVERIFY(!m_library->IsReadOnly(kFirstUser));
        // Force write enable lifts the read-only range, but a preset stays constant data.
        m_library->ForceWriteEnable(1);
        QVERIFY(!m_library->IsReadOnly(1));
        SetChannel(3, 5, true);
        QCOMPARE(m_library->Store(0, 3, 1, kRecallMask), -5);
        // The range must be in force again before the test ends its checks, and the attempted
        // store must have left no trace in the entries.
        m_library->ForceWriteEnable(0);
        QCOMPARE(Everything(), before);
    }

    void copyOfAPresetGetsItsChecksum()
    {
        // Preset 2 carries checksum word 0; its copy is sealed.
        QCOMPARE(m_library->CopyLibrary(2, 5), 0);
        QVERIFY(m_library->HasValidData(5));
        QCOMPARE(Entry(5), MakeRecord("Preset Two      ", 100, false));
    }

    void protection()
    {
        StoreState(5, "Mine            ", 250, true);
        QCOMPARE(m_library->GetProtect(5), 0);
        QCOMPARE(m_library->SetProtect(5, 1, kRecallMask), 0);
        QCOMPARE(m_library->GetProtect(5), 1);
        // Protection is bit 0 of the attribute byte inside the record, so setting it changes the
        // data and the checksum has to follow.
        QCOMPARE(Entry(5), MakeRecord("Mine            ", 250, true, 1));
        QVERIFY(m_library->HasValidData(5));
        // A number beyond the library reads as protected, an empty entry as not protected.
        QCOMPARE(m_library->GetProtect(kEntries), 1);
        QCOMPARE(m_library->GetProtect(4), 0);
        QCOMPARE(m_library->SetProtect(4, 1, kRecallMask), -3);

        const Image record = MakeRecord("Imported        ", 9, false);
        QCOMPARE(m_library->SetData(5, record.data(), kSize, kRecallMask, 0), -11);
        QCOMPARE(Entry(5), MakeRecord("Mine            ", 250, true, 1));
        // A protected entry still recalls.
        QCOMPARE(m_library->Recall(0, 2, 5, kRecallMask), 0);
        QCOMPARE(Fader(2), 250);

        QCOMPARE(m_library->SetProtect(5, 0, kRecallMask), 0);
        QCOMPARE(m_library->GetProtect(5), 0);
        SetChannel(3, 260, true);
        QCOMPARE(m_library->Store(0, 3, 5, kRecallMask), 0);
        QCOMPARE(U16(Entry(5), kFaderOffset), std::uint16_t(260));
    }

    void protectionOfABuffer()
    {
        // Attribute 2 becomes 3 and then 2 again: only bit 0 changes, and the buffer is sealed
        // anew each time. No entry takes part in this.
        Image record = MakeRecord("Buffer          ", 5, true, 2);
        QCOMPARE(m_library->SetProtectToBuffer(record.data(), kSize, 1), 0);
        QCOMPARE(record, MakeRecord("Buffer          ", 5, true, 3));
        QCOMPARE(m_library->GetProtectFromBuffer(record.data()), 1);
        QCOMPARE(m_library->SetProtectToBuffer(record.data(), kSize, 0), 0);
        QCOMPARE(record, MakeRecord("Buffer          ", 5, true, 2));
        QCOMPARE(m_library->GetProtectFromBuffer(record.data()), 0);
    }

    void importOfARecord()
    {
        const Image record = MakeRecord("From Console    ", 432, false, 1);
        QCOMPARE(m_library->SetData(6, record.data(), kSize, kRecallMask, 0), 0);
        QCOMPARE(Entry(6), record);
        // The protection came in with the record, whose attribute is 1. It did not stop the import
        // itself, because only the entry's own state before the import counts.
        QCOMPARE(m_library->GetProtect(6), 1);
        // Forced, a protected entry takes the new record.
        const Image other = MakeRecord("Forced          ", 1, true);
        QCOMPARE(m_library->SetData(6, other.data(), kSize, kRecallMask, 1), 0);
        QCOMPARE(Entry(6), other);
    }

    void refusedImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        Image record = MakeRecord("Bad             ", 77, true);
        Image image = record;
        // Changes the fader from 0x004D to 0x014D after sealing, so the sum no longer matches. The
        // version rows below are sealed again by MakeRecord, which leaves the version as their
        // only fault.
        image[kFaderOffset] ^= 0x01;
        QTest::newRow("checksum") << QByteArray(reinterpret_cast<const char*>(image.data()), kSize)
                                  << -2;
        image = MakeRecord("Bad             ", 77, true, 0, 2);
        QTest::newRow("version above the last")
            << QByteArray(reinterpret_cast<const char*>(image.data()), kSize) << -9;
        image = MakeRecord("Bad             ", 77, true, 0, 0);
        QTest::newRow("version that cannot be read")
            << QByteArray(reinterpret_cast<const char*>(image.data()), kSize) << -9;
        image = record;
        // Drops the checksum and seals the remaining 24 bytes, so the last word is correct for
        // that length and only the size can be the reason for -6.
        image.resize(kSize - 2);
        Seal(image);
        QTest::newRow("short") << QByteArray(reinterpret_cast<const char*>(image.data()),
                                             int(image.size()))
                               << -6;
        image = record;
        // Two zeros before the checksum make 28 bytes. Sealing again keeps the sum correct, so
        // here too the size alone is refused.
        image.insert(image.end() - 2, {0, 0});
        Seal(image);
        QTest::newRow("long") << QByteArray(reinterpret_cast<const char*>(image.data()),
                                            int(image.size()))
                              << -6;
        QTest::newRow("two bytes") << QByteArray(2, '\0') << -6;
    }
    void refusedImportChangesNothing()
    {
        QFETCH(QByteArray, data);
        StoreState(6, "Stored          ", 11, false);
        const std::vector<Image> before = Everything();
        // Registered after the preparing store, so the list is still empty. The import is forced
        // and its mask includes bit 0x1, so a callback made before the record is checked would
        // show up.
        m_library->SetLibraryCallbackProc(0x1, Record<0>);
        QTEST(m_library->SetData(6, data.constData(), std::uint32_t(data.size()), kRecallMask, 1),
              "result");
        QCOMPARE(Everything(), before);
        QVERIFY(gCalls.empty());
    }

    void currentDataGoesThroughTheUndoEntry()
    {
        SetChannel(2, 600, false);
        SetCurrent("Exchanged       ");
        // Four bytes more than a record, filled with a value that is not 0, to show whether the
        // rest of the buffer is cleared too.
        Image image(kSize + 4, 0xEE);
        QCOMPARE(m_library->GetCurrentData(0, 2, image.data(), kSize - 1), -16);
        QCOMPARE(m_library->GetCurrentData(0, 2, image.data(), kSize + 4), 0);
        QCOMPARE(image[kSize], std::uint8_t(0)); // cleared to its full size
        image.resize(kSize);
        QCOMPARE(image, MakeRecord("Exchanged       ", 600, false));

        SetChannel(4, 30, true);
        SetCurrent("Before          ");
        // Works like a recall from a buffer: the channel takes the record's values, its former
        // state with fader 30 goes to the undo entry, and the undo kind is 1.
        QCOMPARE(m_library->SetCurrentData(0, 4, kRecallMask, image.data(), kSize, 1), 0);
        QCOMPARE(Fader(4), 600);
        QCOMPARE(On(4), 0);
        QCOMPARE(Current(), QByteArray("Exchanged       "));
        QCOMPARE(U16(Entry(0), kFaderOffset), std::uint16_t(30));
        QCOMPARE(Number(CLibraryBase::kUndoKindParam), 1);

        Image bad = image;
        // Turns fader 600 (0x0258) into 584 (0x0248) without a new checksum. The refusal must come
        // before the undo entry is written, or the snapshot would differ.
        bad[kFaderOffset + 1] ^= 0x10;
        const std::vector<Image> before = Everything();
        QCOMPARE(m_library->SetCurrentData(0, 4, kRecallMask, bad.data(), kSize, 1), -2);
        QCOMPARE(Everything(), before);
        QCOMPARE(Fader(4), 600);
    }

    void defaultRecord()
    {
        // The fill shows that the gaps and the rows that are not collected are really set to 0.
        Image image(kSize, 0xAA);
        QCOMPARE(m_library->GetInitialData(image.data(), kSize - 2, 0), -6);
        QCOMPARE(m_library->GetInitialData(image.data(), kSize, 0), 0);
        // Descriptor defaults: the title element's "Initial Data", version 7, fader 0, channel
        // on; the attribute and checksum rows are not collected and stay 0.
        Image expected = MakeRecord("Initial Data    ", 0, true, 0, 7);
        PutU16(expected, kSize - 2, 0);
        QCOMPARE(image, expected);
        QCOMPARE(m_library->SetDefault(5), 0);
        // The default record has checksum word 0, which is not valid in a user entry until
        // SetCheckSum seals it. After that it counts as valid although its version 7 is above the
        // library's last version.
        QVERIFY(!m_library->HasValidData(5));
        QCOMPARE(m_library->SetCheckSum(5, kSize), 0);
        QVERIFY(m_library->HasValidData(5));
        QCOMPARE(m_library->SetDefault(kEntries), -1);
    }

    void initUndoLeavesAnInvalidUndoEntry()
    {
        StoreState(4, "A               ", 1, true);
        StoreState(4, "B               ", 2, true);
        QVERIFY(m_library->HasValidData(0));
        QCOMPARE(m_library->InitUndo(), 0);
        QVERIFY(!m_library->HasValidData(0));
        // The undo entry is not zeroed: it holds the text for no data as its title, and the
        // checksum word 0 is what makes it invalid.
        const Image undo = Entry(0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(undo.data()), 16),
                 QByteArray("[   No Data!   ]"));
        QCOMPARE(U16(undo, kSize - 2), std::uint16_t(0));
        QCOMPARE(m_library->Recall(0, 3, 0, kRecallMask), -3);
    }

    void numberStrings_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("undo entry") << 1 << 0 << QByteArray("  U.");
        QTest::newRow("one") << 1 << 1 << QByteArray("  1.");
        QTest::newRow("ten") << 1 << 10 << QByteArray(" 10.");
        QTest::newRow("hundred and five") << 1 << 105 << QByteArray("105.");
        QTest::newRow("hundred and twenty-eight") << 1 << 128 << QByteArray("128.");
        // The number is first + entry - 1 kept to 8 bits: 200 + 100 - 1 = 299, less 256 gives 43.
        // In the next row 200 + 57 - 1 = 256 becomes 0.
        QTest::newRow("wraps at 256") << 200 << 100 << QByteArray(" 43.");
        QTest::newRow("zero after wrapping") << 200 << 57 << QByteArray("  0.");
    }
    void numberStrings()
    {
        QFETCH(int, first);
        QFETCH(int, entry);
        // 130 entries make room for three-digit numbers. Only the number text is asked for here,
        // so the two presets are enough data.
        TestLibrary library(m_memory.get(), m_presets.data(), 130,
                            static_cast<std::uint16_t>(first));
        QCOMPARE(library.Initialize(), 0);
        // Three places for the number, a full stop and the closing null.
        char text[5] = {'x', 'x', 'x', 'x', 'x'};
        QCOMPARE(library.GetNumberString(static_cast<std::uint16_t>(entry), text), 0);
        QTEST(QByteArray(text), "text");
        QCOMPARE(library.GetNumberString(130, text), -1);
    }

    void attributeKeepsItsOtherBits()
    {
        const Image record = MakeRecord("Attributes      ", 1, true, 0xF0);
        QCOMPARE(m_library->SetData(5, record.data(), kSize, kRecallMask, 0), 0);
        QCOMPARE(m_library->GetLibAttribute(5), 0);
        // Of 0x06 only the low two bits, 2, reach the record, so 0xF0 becomes 0xF2. SetProtect
        // then sets bit 0 and makes it 0xF3.
        QCOMPARE(m_library->SetLibAttribute(5, 0x06), 0); // only the low two bits are written
        QCOMPARE(Entry(5), MakeRecord("Attributes      ", 1, true, 0xF2));
        QCOMPARE(m_library->GetLibAttribute(5), 2);
        QCOMPARE(m_library->SetProtect(5, 1, kRecallMask), 0);
        QCOMPARE(Entry(5), MakeRecord("Attributes      ", 1, true, 0xF3));
        QCOMPARE(m_library->SetLibAttribute(4, 1), -3);
        QCOMPARE(m_library->SetLibAttribute(kEntries, 1), -1);
        QCOMPARE(m_library->SetLibAttribute(0, 1), -5);
    }

    void storeWithTitle()
    {
        SetChannel(3, 44, true);
        SetCurrent("Current         ");
        // The given title goes into the record in place of the current one, while fader and switch
        // are collected from the channel as in a plain store.
        QCOMPARE(m_library->StoreWithTitle(0, 3, 5, "Given           ", kRecallMask), 0);
        QCOMPARE(Entry(5), MakeRecord("Given           ", 44, true));
        QCOMPARE(m_library->SetProtect(5, 1, kRecallMask), 0);
        const std::vector<Image> before = Everything();
        QCOMPARE(m_library->StoreWithTitle(0, 3, 5, "Refused         ", kRecallMask), -11);
        QCOMPARE(Everything(), before);
    }

    void versions()
    {
        StoreState(5, "Versioned       ", 2, false);
        std::uint16_t version = 99;
        QCOMPARE(m_library->GetVersion(5, &version), 0);
        QCOMPARE(version, std::uint16_t(1));
        QCOMPARE(m_library->GetVersion(1, &version), 0);
        QCOMPARE(version, std::uint16_t(1));
        QCOMPARE(m_library->GetVersion(kEntries, &version), -1);
        // The version is written even when the entry is refused: the 1 left by the call before has
        // to become 0.
        QCOMPARE(version, std::uint16_t(0));
    }

    void libraryParametersMarkedDirty()
    {
        // Clears the marks left by the reset first, otherwise the checks below would find them set
        // without SetLibParamDirty having done anything.
        for (const std::uint32_t e : {kInputFader, kInputChannelOn, kBackupEQLibraryTitle})
            E(e)->ResetAllParamDirty(CElement::kAllDirtyKinds);
        QCOMPARE(m_library->SetLibParamDirty(0, 0x20), 0);
        QVERIFY(E(kInputFader)->GetElementDirty(0x20) != 0);
        QVERIFY(E(kInputChannelOn)->GetElementDirty(0x20) != 0);
        // Only the kind that was asked for, 0x20, may be marked.
        QCOMPARE(E(kInputFader)->GetElementDirty(0x08), 0);
        CLibraryBase plain(m_memory.get());
        QCOMPARE(plain.SetLibParamDirty(0, 0x20), -3);
    }

    void storeEvents()
    {
        QCOMPARE(m_library->SetLibraryCallbackProc(0x8, Record<8>), 1);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x2, Record<2>), 1);
        StoreState(5, "One             ", 1, true);
        gCalls.clear();
        StoreState(5, "Two             ", 2, true);
        // The old record went to the undo entry (event 3 of entry 0, for bit 8 only), then the
        // new one was stored (event 0).
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
        // Packs event and entry into one number: 300 is event 3 on entry 0, and 5 is event 0 on
        // entry 5.
        for (const Call& call : gCalls)
            seen.push_back({call.slot, call.event * 100 + call.params.entry});
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
            {8, 300}, {2, 300}, {8, 5}, {2, 5}};
        QCOMPARE(seen, expected);
        QCOMPARE(gCalls[0].params.mask, 0x8u);

        gCalls.clear();
        SetChannel(3, 3, true);
        // Bit 0x8 is not in this mask, so its callback stays silent. The one for 0x2 runs
        // regardless of the mask, once for the undo entry and once for the store.
        QCOMPARE(m_library->Store(0, 3, 5, 0x1), 0);
        for (const Call& call : gCalls)
            QCOMPARE(call.slot, 2u);
        QCOMPARE(gCalls.size(), std::size_t(2));
    }

    void callbacksInTheirOrder()
    {
        // Refused with 0: the value 3 has two bits set, and 0x100 is a single bit that is not
        // accepted. Record<99> must therefore never appear in the list.
        QCOMPARE(m_library->SetLibraryCallbackProc(3, Record<99>), 0);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x100, Record<99>), 0);
        // Registered in the order 2, 1, 4, 8, 25, but called as 4, 1, 25, 2: the library's own
        // order counts, not that of registration.
        QCOMPARE(m_library->SetLibraryCallbackProc(0x2, Record<2>), 1);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x1, Record<1>), 1);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x4, Record<4>), 1);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x8, Record<8>), 1);
        QCOMPARE(m_library->SetLibraryCallbackProc(0x2000000, Record<25>), 1);
        StoreState(4, "Called          ", 5, true);
        gCalls.clear();
        // Bits 0x4 and 0x1 are in the mask, 0x8 is not; 0x2000000 and 0x2 are always called.
        QCOMPARE(m_library->Recall(0, 3, 4, 0x5), 0);
        std::vector<std::uint32_t> order;
        for (const Call& call : gCalls) {
            // The recall reports its undo entry as well, so only the calls for the recalled event
            // are compared.
            if (call.event == CLibraryBase::kEventRecalled) {
                order.push_back(call.slot);
                QCOMPARE(call.params.entry, std::uint16_t(4));
                QCOMPARE(call.params.channel, std::uint16_t(3));
                QCOMPARE(call.params.elements, m_memory->GetElements());
            }
        }
        QCOMPARE(order, (std::vector<std::uint32_t>{4, 1, 25, 2}));

        gCalls.clear();
        QCOMPARE(m_library->SetProtect(4, 1, 0), 0);
        // Even an empty mask reaches these two. They run in the same order as above, so the first
        // recorded call is that of 0x2000000.
        QCOMPARE(gCalls.size(), std::size_t(2)); // 0x2000000 and 0x2
        QCOMPARE(gCalls[0].event, std::uint32_t(CLibraryBase::kEventProtectChanged));
        QCOMPARE(gCalls[0].params.table, std::uint16_t(1));

        gCalls.clear();
        // Switches all callbacks off, including the two that ignore the mask. The operation itself
        // still succeeds.
        m_library->SetCallbackEnable(0);
        QCOMPARE(m_library->SetProtect(4, 0, 0xFFFF), 0);
        QVERIFY(gCalls.empty());
        m_library->SetCallbackEnable(1);
    }
};

// Runs the tests without creating an application object, which they do not need. The generated moc
// source is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_APPLESS_MAIN(TestLibraryBase)
#include "tst_librarybase.moc"
