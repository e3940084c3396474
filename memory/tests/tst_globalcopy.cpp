#include "ElementNumbers.h"
#include "SceneAccessDouble.h"
#include "memory/CChCopy.h"
#include "memory/CGlobalCopy.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneRecallSafe.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>
#include <vector>

// Global scene paste: the edit buffer pasted into a range of stored scenes, carrying only the
// chosen channels and categories, with one level of undo.

namespace {

constexpr std::uint32_t kAll = 0x1FFF;
// Indexes in kBackupMemoryScene. A channel paste into a scene goes to the number held at
// kMemSceneNow, as the test that protects scene 6 shows.
constexpr std::uint32_t kMemSceneNow = 0;
constexpr std::uint32_t kMemSceneLast = 1;
constexpr std::uint32_t kGlobalPasteMode = 0;
constexpr std::uint32_t kGlobalPasteIndMode = 1;
constexpr std::uint32_t kGlobalPasteDstMin = 2;
constexpr std::uint32_t kGlobalPasteDstMax = 3;
constexpr std::uint32_t kEQLowG = 3;
// Unlike the constants above, this one is used as a channel of kSetupPreference, with index 0.
constexpr std::uint32_t kPreferenceSceneAuto = 17;

// Category mask bits of the paste choices.
constexpr int kFaders = 1 << 0;
constexpr int kOns = 1 << 1;
constexpr int kEQs = 1 << 3;

// The library slot the stand-in scene library takes (a plain library on this console).
constexpr std::uint32_t kSceneSlot = 10;

// A scene library for the global copier: its image is a collection of some scene parameters
// of every channel, collected from and delivered into whatever scene the scene elements point
// at, as the scene memory's own image is.
class TestSceneLibrary : public CLibraryBase
{
public:
    // Holds no state of its own. The setup of the tables is left to Initialize, which has to be
    // called before the library is used.
    explicit TestSceneLibrary(CMixerMemory* memory) : CLibraryBase(memory) {}

    int Initialize() override
    {
        // There is a single version, so the current and the last version are both entry 0 of the
        // table. The sizes are worked out last, when the tables they depend on are in place.
        m_verCtrlTable = kVersions;
        m_currentVersion = 0;
        m_lastVersion = 0;
        m_rawDelivery = 1;
        InitializeSizes();
        return kMemStatusOK;
    }

private:
    // The flags say which way a row goes. Title and version are collected but not delivered, the
    // channel rows go both ways, and the checksum row has neither flag. An element that kItems
    // uses needs a row here with both flags, or its value would not survive a store and a paste.
    static constexpr ElementRow kRows[] = {
        {1, kSceneTitle, 15, 0, kRowCollect, 0},
        {1, kSceneVersion, 0, 0, kRowCollect, 0},
        {40, kInputFader, 0, 0, kRowCollect | kRowDeliver, 0},
        {40, kInputChannelOn, 0, 0, kRowCollect | kRowDeliver, 0},
        {40, kInputEQ, 15, 0, kRowCollect | kRowDeliver, 0},
        {8, kBusFader, 0, 0, kRowCollect | kRowDeliver, 0},
        {1, kSceneCheckSum, 0, 0, 0, 0},
    };
    // The row count comes from the array size, so a row can be added without changing a number
    // here.
    static constexpr ElementTable kTable = {sizeof kRows / sizeof kRows[0], kRows};
    static constexpr VerCtrl kVersions[] = {{&kTable, nullptr}};
};

// One value of the edit buffer the tests look at: in the stored scenes before the paste, and
// in the edit buffer that is pasted.
struct Item
{
    std::uint32_t element;
    std::uint32_t channel;
    std::uint32_t index;
    // The values stored and edit differ in every entry, which lets a comparison tell a pasted item
    // from an untouched one.
    std::int32_t stored;
    std::int32_t edit;
};

// Bit i of an expectation stands for kItems[i].
const Item kItems[] = {
    {kInputFader, 4, 0, 100, 900},   // 0
    {kInputChannelOn, 4, 0, 1, 0},   // 1
    {kInputEQ, 4, kEQLowG, -10, 60}, // 2
    {kInputFader, 5, 0, 110, 910},   // 3
    {kInputEQ, 5, kEQLowG, -11, 61}, // 4
    {kBusFader, 2, 0, 120, 920},     // 5
};

} // namespace

class TestGlobalCopy : public QObject
{
    Q_OBJECT

private:
    // The copier and the scene store are both built on this memory, so it is created first in
    // init, and cleanup releases the copier before it.
    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<CGlobalCopy> m_copy;
    std::shared_ptr<SceneStore> m_scenes;

    // Scene elements read and write wherever the scene target address points, so the result
    // depends on the address set at that moment. CompareRealScene makes use of this.
    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }

    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // Pair handling is off for this write alone, so that setting one channel is not passed on
        // to a linked one. The read-back confirms that the element took the value unchanged.
        m_memory->SetGroupPairEnable(0);
        E(element)->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(E(element)->GetIndParam(channel, index), value);
    }

    // Both ends belong to the range. The order is not checked here, and one test passes 7 and 5 on
    // purpose.
    void Range(int first, int last)
    {
        Put(kGlobalPasteEnable, 0, kGlobalPasteDstMin, first);
        Put(kGlobalPasteEnable, 0, kGlobalPasteDstMax, last);
    }

    // Channels count from 0, so 4 means input 5. With allMode 1 the chosen channels are pasted
    // whole even when categories is 0; with allMode 0 the category bits decide. Choices are only
    // switched on and never off, so a second call in the same test would add to the first.
    void Choose(int allMode, int categories, const QList<int>& inputs, const QList<int>& buses)
    {
        Put(kGlobalPasteEnable, 0, kGlobalPasteMode, allMode);
        Put(kGlobalPasteEnable, 0, kGlobalPasteIndMode, categories);
        for (const int c : inputs)
            Put(kGlobalPasteIn, std::uint32_t(c), 0, 1);
        for (const int c : buses)
            Put(kGlobalPasteBus, std::uint32_t(c), 0, 1);
    }

    // Scenes first..last hold the stored values, the edit buffer the pasted ones.
    void StoreScenes(int first, int last, bool shadows = false)
    {
        // Storing takes what the edit buffer holds, so the stored values have to pass through it
        // first.
        for (const Item& item : kItems)
            Put(item.element, item.channel, item.index, item.stored);
        for (int scene = first; scene <= last; ++scene) {
            // With shadows set, a second copy goes to the same number plus 100, so scene 5 also
            // fills 105.
            m_scenes->StoreEditBuffer(std::uint16_t(scene));
            if (shadows)
                m_scenes->StoreEditBuffer(std::uint16_t(scene + 100));
        }
        // From here on the edit buffer differs from every scene just stored, in all six items.
        for (const Item& item : kItems)
            Put(item.element, item.channel, item.index, item.edit);
    }

    void CompareScene(int scene, int pasted)
    {
        // Bit i of pasted selects which value of item i is expected. The shift binds tighter than
        // the and. With 0x21, which is 1 + 32, items 0 and 5 must hold their edit values and items
        // 1 to 4 their stored ones.
        for (int i = 0; i < int(sizeof kItems / sizeof kItems[0]); ++i) {
            const Item& item = kItems[i];
            const std::int32_t expected = (pasted >> i & 1) != 0 ? item.edit : item.stored;
            QVERIFY2(m_scenes->SceneValue(std::uint16_t(scene), item.element, item.channel,
                                          item.index) == expected,
                     qPrintable(QString("scene %1 item %2").arg(scene).arg(i)));
        }
    }

    // The console memory's own scene memory and global copier.
    CSceneMemory* Scenes() const { return m_memory->GetSceneMemory(); }

    // Does the same as StoreScenes, but with the real scene memory. Each store is checked, since a
    // store that failed would make the later comparisons meaningless.
    void StoreRealScenes(int first, int last)
    {
        for (const Item& item : kItems)
            Put(item.element, item.channel, item.index, item.stored);
        for (int scene = first; scene <= last; ++scene)
            QCOMPARE(Scenes()->Store(0, 0, std::uint16_t(scene), kAll), int(kMemStatusOK));
        for (const Item& item : kItems)
            Put(item.element, item.channel, item.index, item.edit);
    }

    // The compressed form of a stored scene.
    std::vector<std::uint8_t> Stored(std::uint16_t number)
    {
        // Returns a copy of the bytes, so a snapshot stays as it was when the scene is written
        // again. A scene without data gives an empty vector, which lets unused numbers be compared
        // in the same way as used ones.
        void* address = nullptr;
        std::uint32_t size = 0;
        if (Scenes()->GetDataInfo(number, &address, &size) != kMemStatusOK)
            return {};
        const auto* bytes = static_cast<const std::uint8_t*>(address);
        return std::vector<std::uint8_t>(bytes, bytes + size);
    }

    void CompareRealScene(std::uint16_t number, int pasted)
    {
        // A stored scene is compressed, so it is expanded into a block of its own. The scene
        // elements are then pointed at that block and read through the normal parameter calls.
        std::vector<std::uint8_t> block(Scenes()->GetWorkSize());
        std::uint8_t converted = 0;
        QCOMPARE(Scenes()->GetDataWithExpand(number, block.data(), &converted), int(kMemStatusOK));
        m_memory->SetSceneTargetAddress(block.data());
        std::vector<std::int32_t> values;
        for (const Item& item : kItems)
            values.push_back(E(item.element)->GetIndParam(item.channel, item.index));
        // Points the elements back at the edit buffer before anything is compared. QVERIFY2
        // returns at the first mismatch, and if the address still led into block, later reads and
        // writes would use freed memory.
        m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
        for (int i = 0; i < int(values.size()); ++i) {
            const std::int32_t expected =
                (pasted >> i & 1) != 0 ? kItems[i].edit : kItems[i].stored;
            QVERIFY2(values[std::size_t(i)] == expected,
                     qPrintable(QString("scene %1 item %2").arg(number).arg(i)));
        }
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        CLibraryBase** libraries = m_memory->GetLibraries();
        // The table holds plain owning pointers, so the library in this slot is deleted before
        // another takes its place. The memory then owns the new one.
        delete libraries[kSceneSlot];
        libraries[kSceneSlot] = new TestSceneLibrary(m_memory.get());
        libraries[kSceneSlot]->Initialize();
        m_copy = std::make_unique<CGlobalCopy>(m_memory.get(), kSceneSlot, mem_GlobalPasteFilter);
        QVERIFY(m_copy->Initialize() != nullptr);
        m_scenes = std::make_shared<SceneStore>(m_memory.get());
        m_scenes->globalCopy = m_copy.get();
        // The access object shares ownership of the store, while the tests keep their own pointer
        // to it for looking at scenes and setting failures.
        m_copy->SetSceneAccess(std::make_unique<SceneAccessDouble>(m_scenes));
    }
    void cleanup()
    {
        // The copier goes first because it was built on the memory, and the store is let go last.
        m_copy.reset();
        m_memory.reset();
        m_scenes.reset();
    }

    void kindOfCopier()
    {
        QVERIFY(!m_copy->SourceIsScene());
        QVERIFY(m_copy->DstIsScene());
        // Starts at 7 so that the 0 checked below must have been written by IsEmpty.
        std::uint16_t module = 7;
        QVERIFY(m_copy->IsEmpty(&module));
        QCOMPARE(module, std::uint16_t(0));
        QCOMPARE(m_copy->Paste(), int(kMemStatusNotAvailable));
        QCOMPARE(m_copy->Paste(5), int(kMemStatusNotAvailable));
        // Copy fills the copier, yet Paste is still refused afterwards. This kind of copier writes
        // to its scenes through ExecCopyPaste.
        QCOMPARE(m_copy->Copy(), int(kMemStatusOK));
        QVERIFY(!m_copy->IsEmpty(&module));
        QCOMPARE(m_copy->Paste(), int(kMemStatusNotAvailable));
        // Without its buffer the copier copies nothing.
        CGlobalCopy bare(m_memory.get(), kSceneSlot, mem_GlobalPasteFilter);
        // Initialize was not called on this one, so it has no buffer, and Copy and Undo must
        // answer with a status instead of using it.
        QCOMPARE(bare.Copy(), int(kMemStatusNotAvailable));
        QVERIFY(!bare.HasValidUndo());
        QCOMPARE(bare.Undo(), int(kMemStatusNotAvailable));
    }

    // The console memory's own global copier works on library 0, the scene memory.
    void ownedByTheConsoleMemory()
    {
        CGlobalCopy* owned = m_memory->GetGlobalCopy();
        QVERIFY(owned != nullptr);
        QVERIFY(!owned->HasValidUndo());
        std::uint16_t module = 3;
        QVERIFY(owned->IsEmpty(&module));
        QVERIFY(owned->DstIsScene());
    }

    void pastesTheChosenParts_data()
    {
        QTest::addColumn<int>("allMode");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QList<int>>("inputs");
        QTest::addColumn<QList<int>>("buses");
        QTest::addColumn<int>("pasted");
        // 0x07 is items 0, 1 and 2: fader, on and EQ of channel 4. The category mask is 0 and
        // plays no part in this mode.
        QTest::newRow("all of input 5") << 1 << 0 << QList<int>{4} << QList<int>{} << 0x07;
        QTest::newRow("faders of input 5 and bus 3")
            << 0 << kFaders << QList<int>{4} << QList<int>{2} << 0x21;
        // The EQ items are 2 and 4, so the mask is 4 + 16 = 0x14, and the faders of the same two
        // inputs must stay as stored.
        QTest::newRow("EQ of inputs 5 and 6")
            << 0 << kEQs << QList<int>{4, 5} << QList<int>{} << 0x14;
        QTest::newRow("faders and ons of input 5")
            << 0 << (kFaders | kOns) << QList<int>{4} << QList<int>{} << 0x03;
        QTest::newRow("all of bus 3") << 1 << 0 << QList<int>{} << QList<int>{2} << 0x20;
        // Ten category bits are set as well, and the result is still just the two chosen inputs:
        // items 0 to 4 give 0x1F, without the bus fader.
        QTest::newRow("every category of inputs 5 and 6")
            << 1 << 0x3FF << QList<int>{4, 5} << QList<int>{} << 0x1F;
    }
    void pastesTheChosenParts()
    {
        QFETCH(int, allMode);
        QFETCH(int, categories);
        QFETCH(QList<int>, inputs);
        QFETCH(QList<int>, buses);
        QFETCH(int, pasted);
        // One more scene is stored on each side of the range 5 to 7, so a paste that ran past
        // either end would change scene 4 or scene 8.
        StoreScenes(4, 8);
        const std::vector<std::uint8_t> outside4 = m_scenes->scenes[4];
        const std::vector<std::uint8_t> outside8 = m_scenes->scenes[8];
        Range(5, 7);
        Choose(allMode, categories, inputs, buses);
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        for (int scene = 5; scene <= 7; ++scene)
            CompareScene(scene, pasted);
        QVERIFY(m_scenes->scenes[4] == outside4);
        QVERIFY(m_scenes->scenes[8] == outside8);
        // The edit buffer is the source and stays as it is.
        for (const Item& item : kItems)
            QCOMPARE(E(item.element)->GetIndParam(item.channel, item.index), item.edit);
        // The paste may point the scene elements at other scenes while it works, but it has to
        // leave them on the edit buffer.
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());
    }

    void nothingToPaste_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("no choice made") << 0;
        QTest::newRow("every scene of the range empty") << 1;
        QTest::newRow("every scene of the range protected") << 2;
        QTest::newRow("last scene before the first") << 3;
    }
    void nothingToPaste()
    {
        QFETCH(int, reason);
        // For reason 1 only scene 8 is stored. It lies outside the range, so 5 to 7 are empty
        // although the store is not.
        StoreScenes(reason == 1 ? 8 : 5, 8);
        if (reason == 2) {
            for (std::uint16_t scene = 5; scene <= 7; ++scene)
                m_scenes->protectedScenes.insert(scene);
        }
        const auto before = m_scenes->scenes;
        if (reason == 3)
            Range(7, 5);
        else
            Range(5, 7);
        // Reason 0 leaves the paste choices as the power-on reset set them, with no channel
        // chosen.
        if (reason != 0)
            Choose(1, 0, {4}, {});
        // All four reasons give the same status, and none of them may leave an undo behind.
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusNotAvailable));
        QVERIFY(m_scenes->scenes == before);
        QVERIFY(!m_copy->HasValidUndo());
    }

    // Empty and protected scenes inside the range are passed over; the others are pasted.
    void passesOverScenesItCannotWrite()
    {
        // The range below has one scene of each kind: 5 can be written, 6 is erased, 7 is
        // protected and 8 was never stored. One usable scene is enough for the paste to succeed.
        StoreScenes(5, 7);
        m_scenes->scenes.erase(6);
        m_scenes->protectedScenes.insert(7);
        const std::vector<std::uint8_t> protectedScene = m_scenes->scenes[7];
        Range(5, 8);
        Choose(1, 0, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        CompareScene(5, 0x07);
        // The count is asked first because the index operator of a map would add an empty entry
        // for a missing scene.
        QVERIFY(m_scenes->scenes.count(6) == 0 || m_scenes->scenes[6].empty());
        QVERIFY(m_scenes->scenes[7] == protectedScene);
        QCOMPARE(m_copy->CheckDstSceneStatus(6), int(kMemStatusNoData));
        QCOMPARE(m_copy->CheckDstSceneStatus(7), int(kMemStatusProtected));
        QCOMPARE(m_copy->CheckDstSceneStatus(5), int(kMemStatusOK));
    }

    // A scene that cannot be written makes the paste answer its failure, the first one when
    // several fail; the other scenes of the range are pasted all the same.
    void answersTheFirstFailure_data()
    {
        QTest::addColumn<QList<int>>("failingScenes");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("result");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << 0;
        QTest::newRow("the middle scene is full")
            << QList<int>{6} << QList<int>{int(kMemStatusMemoryFull)} << int(kMemStatusMemoryFull);
        QTest::newRow("the last scene has no room")
            << QList<int>{7} << QList<int>{int(kFileStatusNoRoom)} << int(kFileStatusNoRoom);
        QTest::newRow("two fail, the first is answered")
            << QList<int>{6, 7} << QList<int>{int(kFileStatusNoRoom), int(kMemStatusMemoryFull)}
            << int(kFileStatusNoRoom);
    }
    void answersTheFirstFailure()
    {
        QFETCH(QList<int>, failingScenes);
        QFETCH(QList<int>, codes);
        QFETCH(int, result);
        StoreScenes(5, 7);
        // Scenes and codes are matched by position. In the last row scene 6 gets kFileStatusNoRoom
        // and scene 7 kMemStatusMemoryFull, and the code of scene 6 is the answer.
        for (int i = 0; i < failingScenes.size(); ++i)
            m_scenes->failingWrites[std::uint16_t(failingScenes[i])] = codes[i];
        Range(5, 7);
        Choose(0, kFaders, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), result);
        for (int scene = 5; scene <= 7; ++scene)
            CompareScene(scene, failingScenes.contains(scene) ? 0 : 0x01);
        // What was pasted can be undone.
        m_scenes->failingWrites.clear();
        // The failures were lifted just before, so the undo can write every scene it kept,
        // including those the paste could not write.
        QCOMPARE(m_copy->Undo(), int(kMemStatusOK));
        for (int scene = 5; scene <= 7; ++scene)
            CompareScene(scene, 0);
    }

    // A paste whose undo cannot be kept is not made.
    void noPasteWithoutUndo()
    {
        StoreScenes(5, 7);
        // Scene 6 is in the middle of the range. Scene 5 can be kept without trouble and still
        // must not be pasted, so the undo for the whole range has to be complete before the first
        // write. What was kept up to the failure is dropped again.
        m_scenes->failingReads.insert(6);
        const auto before = m_scenes->scenes;
        Range(5, 7);
        Choose(1, 0, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOutOfRange));
        QVERIFY(m_scenes->scenes == before);
        QVERIFY(!m_copy->HasValidUndo());
    }

    void undoRestoresTheScenes()
    {
        StoreScenes(4, 8);
        const auto before = m_scenes->scenes;
        Range(5, 7);
        Choose(1, 0, {4, 5}, {2});
        QVERIFY(!m_copy->HasValidUndo());
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        QVERIFY(m_copy->HasValidUndo());
        // Makes sure that the paste changed something. Otherwise the comparison after the undo
        // would pass without proving anything.
        QVERIFY(m_scenes->scenes != before);
        QCOMPARE(m_copy->Undo(), int(kMemStatusOK));
        QVERIFY(m_scenes->scenes == before);
        QVERIFY(!m_copy->HasValidUndo());
        // An undo uses up what was kept, so it cannot be repeated and does not act as a redo.
        QCOMPARE(m_copy->Undo(), int(kMemStatusNotAvailable));
    }

    // The widest range, 2 to 100, with the second copies of the scene auto mode: every scene
    // and every second copy is kept for the undo, and all of them come back.
    void undoOfTheWidestRange_data()
    {
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<int>("kept");
        // Scenes 2 to 100 are 99 scenes, and with their second copies 2 * 99 = 198, which is
        // exactly the number of undo slots.
        QTest::newRow("scene auto mode") << true << 198;
        QTest::newRow("scenes only") << false << 99;
    }
    void undoOfTheWidestRange()
    {
        QFETCH(bool, autoMode);
        QFETCH(int, kept);
        QCOMPARE(CGlobalCopy::kNumUndo, 198u);
        m_scenes->autoMode = autoMode;
        StoreScenes(2, 100, autoMode);
        const auto before = m_scenes->scenes;
        Range(2, 100);
        Choose(0, kFaders, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        int used = 0;
        for (std::uint32_t slot = 0; slot < CGlobalCopy::kNumUndo; ++slot) {
            const GlobalCopyUndoInfo& info = m_copy->GetUndoInfo(slot);
            // A size of 0 marks a slot that holds nothing. Without the auto mode the upper 99
            // slots stay like this.
            if (info.size == 0)
                continue;
            ++used;
            // The slots come in two halves, scenes first and second copies after them. Slot 0
            // holds scene 2, slot 98 scene 100, slot 99 scene 102 and slot 197 scene 200.
            const int expected = slot < 99 ? int(slot) + 2 : int(slot) - 99 + 102;
            QCOMPARE(int(info.scene), expected);
            QCOMPARE(info.size, m_scenes->workSize);
        }
        QCOMPARE(used, kept);
        CompareScene(2, 0x01);
        CompareScene(100, 0x01);
        if (autoMode) {
            // In auto mode the paste also changes the second copies, so they need an undo of their
            // own.
            CompareScene(102, 0x01);
            CompareScene(200, 0x01);
        }
        QCOMPARE(m_copy->Undo(), int(kMemStatusOK));
        QVERIFY(m_scenes->scenes == before);
    }

    // Second copies are written back only while the scene memory keeps them.
    void undoLeavesSecondCopiesOutsideAutoMode()
    {
        m_scenes->autoMode = true;
        StoreScenes(5, 6, true);
        Range(5, 6);
        Choose(0, kFaders, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        // The mode is switched off between paste and undo. The slots for 105 and 106 are filled,
        // but these two scenes must keep what was pasted.
        m_scenes->autoMode = false;
        QCOMPARE(m_copy->Undo(), int(kMemStatusOK));
        CompareScene(5, 0);
        CompareScene(6, 0);
        CompareScene(105, 0x01);
        CompareScene(106, 0x01);
        // The whole undo counts as used, even though part of it was not written back.
        QVERIFY(!m_copy->HasValidUndo());
    }

    void clearShadowUndo()
    {
        m_scenes->autoMode = true;
        StoreScenes(5, 6, true);
        Range(5, 6);
        Choose(0, kFaders, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        // Removes only the slots of the second copies. The slots of the scenes themselves remain,
        // so there is still something to undo.
        QCOMPARE(m_copy->ClearShodowUndo(), int(kMemStatusOK));
        QVERIFY(m_copy->HasValidUndo());
        for (std::uint32_t slot = 0; slot < CGlobalCopy::kNumUndo; ++slot)
            QVERIFY(m_copy->GetUndoInfo(slot).scene <= 100);
        QCOMPARE(m_copy->Undo(), int(kMemStatusOK));
        CompareScene(5, 0);
        // The auto mode is still on here, so 105 keeps its pasted value because its slot was
        // dropped, not because of the mode.
        CompareScene(105, 0x01);
    }

    // A channel paste into a scene changes it behind the global paste's back: nothing is left
    // to undo. A channel paste that fails leaves the undo as it was.
    void channelPasteIntoASceneClearsTheUndo_data()
    {
        QTest::addColumn<bool>("pasteFails");
        QTest::newRow("paste made") << false;
        QTest::newRow("paste refused") << true;
    }
    void channelPasteIntoASceneClearsTheUndo()
    {
        QFETCH(bool, pasteFails);
        StoreScenes(5, 7);
        Range(5, 7);
        Choose(1, 0, {4}, {});
        QCOMPARE(m_copy->ExecCopyPaste(), int(kMemStatusOK));
        QVERIFY(m_copy->HasValidUndo());

        CChCopy* channels = m_memory->GetChCopy();
        // The channel copier gets the same store, so its paste changes the very scenes that the
        // global paste wrote.
        channels->SetSceneAccess(std::make_unique<SceneAccessDouble>(m_scenes));
        QCOMPARE(channels->ChannelCopy(3, false), int(kMemStatusOK));
        // Protected only now, after the global paste. A protected scene 6 would have been passed
        // over there, and here it makes the channel paste fail.
        if (pasteFails)
            m_scenes->protectedScenes.insert(6);
        Put(kBackupMemoryScene, 0, kMemSceneNow, 6);
        Put(kBackupMemoryScene, 0, kMemSceneLast, 2);
        QCOMPARE(channels->ChannelPaste(8, true, kAll), pasteFails ? int(kMemStatusProtected) : 0);
        QCOMPARE(m_copy->HasValidUndo(), pasteFails);
    }

    // A power-on reset formats the scenes the undo would write back.
    void powerOnResetDropsTheUndo()
    {
        CGlobalCopy* owned = m_memory->GetGlobalCopy();
        // The console memory's own copier gets a separate store. StoreScenes fills m_scenes, so
        // its scenes are copied across before the backup reads scene 5.
        auto scenes = std::make_shared<SceneStore>(m_memory.get());
        owned->SetSceneAccess(std::make_unique<SceneAccessDouble>(scenes));
        StoreScenes(5, 5);
        scenes->scenes = m_scenes->scenes;
        // Fills one undo slot directly, which is enough for HasValidUndo and saves setting up a
        // range and choices.
        QCOMPARE(owned->BackupToUndoCore(5, 0), int(kMemStatusOK));
        QVERIFY(owned->HasValidUndo());
        m_memory->PowerOnReset();
        QVERIFY(!owned->HasValidUndo());
    }

    // The console memory's own global copier on its scene memory.
    void pastesIntoTheSceneMemory_data()
    {
        QTest::addColumn<bool>("autoMode");
        QTest::newRow("scenes only") << false;
        QTest::newRow("scene auto mode") << true;
    }
    void pastesIntoTheSceneMemory()
    {
        QFETCH(bool, autoMode);
        CGlobalCopy* copy = m_memory->GetGlobalCopy();
        StoreRealScenes(5, 8);
        QCOMPARE(Scenes()->SetProtect(7, 1, kAll), int(kMemStatusOK));
        if (autoMode) {
            // The mode is turned on after the scenes were stored, so the second copies do not
            // exist yet, and CopySceneShadow has to make them before the snapshot is taken.
            Put(kSetupPreference, kPreferenceSceneAuto, 0, 1);
            QCOMPARE(Scenes()->CopySceneShadow(0), int(kMemStatusOK));
        }
        QCOMPARE(Scenes()->IsSceneAutoMode(), autoMode);
        // One snapshot for each number from 0 to 200, so the position in the vector is the scene
        // number. This covers the second copies from 101 upwards and the numbers that hold
        // nothing.
        std::vector<std::vector<std::uint8_t>> before;
        for (std::uint16_t n = 0; n <= 200; ++n)
            before.push_back(Stored(n));
        Range(5, 8);
        Choose(0, kFaders | kEQs, {4}, {});
        QCOMPARE(copy->ExecCopyPaste(), int(kMemStatusOK));
        // Faders and EQ of input 5 are items 0 and 2, which gives 0x05. Item 1, the on switch, was
        // not chosen. Scene 7 is protected and expects 0x00.
        CompareRealScene(5, 0x05);
        CompareRealScene(6, 0x05);
        CompareRealScene(7, 0x00);
        CompareRealScene(8, 0x05);
        if (autoMode) {
            CompareRealScene(105, 0x05);
            CompareRealScene(108, 0x05);
        }
        QVERIFY(Stored(4) == before[4]);
        QVERIFY(Stored(9) == before[9]);

        QVERIFY(copy->HasValidUndo());
        QCOMPARE(copy->Undo(), int(kMemStatusOK));
        // Compares the compressed bytes of every number, which is stricter than the six items and
        // also shows that the undo touched no scene it should have left alone.
        for (std::uint16_t n = 0; n <= 200; ++n)
            QVERIFY2(Stored(n) == before[n], qPrintable(QString("scene %1").arg(n)));
        QCOMPARE(copy->Undo(), int(kMemStatusNotAvailable));
    }

    // A channel paste into a stored scene, or a scene taken from the console, clears the undo.
    void sceneMemoryClearsTheUndo_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("undoKept");
        QTest::newRow("channel paste into a scene") << 0 << false;
        QTest::newRow("scene set from outside") << 1 << false;
        QTest::newRow("channel paste into the edit buffer") << 2 << true;
    }
    void sceneMemoryClearsTheUndo()
    {
        QFETCH(int, change);
        QFETCH(bool, undoKept);
        CGlobalCopy* copy = m_memory->GetGlobalCopy();
        StoreRealScenes(5, 6);
        Range(5, 6);
        Choose(1, 0, {4}, {});
        QCOMPARE(copy->ExecCopyPaste(), int(kMemStatusOK));
        QVERIFY(copy->HasValidUndo());
        CChCopy* channels = m_memory->GetChCopy();
        // Fills the channel copier for the two cases that paste. In the third case it has no
        // effect on the result.
        QCOMPARE(channels->ChannelCopy(3, false), int(kMemStatusOK));
        if (change == 0) {
            Put(kBackupMemoryScene, 0, kMemSceneNow, 6);
            Put(kBackupMemoryScene, 0, kMemSceneLast, 2);
            QCOMPARE(channels->ChannelPaste(9, true, kAll), int(kMemStatusOK));
        } else if (change == 1) {
            // The data goes to scene 9, outside the pasted range 5 to 6, and the undo must be
            // cleared all the same.
            const std::vector<std::uint8_t> scene = Stored(5);
            QCOMPARE(Scenes()->SetData(9, scene.data(), std::uint32_t(scene.size()), kAll, 0),
                     int(kMemStatusOK));
        } else {
            // This paste changes the edit buffer and no stored scene, so what the undo would write
            // back still fits.
            QCOMPARE(channels->ChannelPaste(9, false, kAll), int(kMemStatusOK));
        }
        QCOMPARE(copy->HasValidUndo(), undoKept);
    }

    void backupSlots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("result");
        QTest::newRow("first") << 0 << 0;
        // Slot 197 is the last one because kNumUndo is 198. The next row uses 198 itself, the
        // first number to be refused.
        QTest::newRow("last") << 197 << 0;
        QTest::newRow("past the last") << 198 << int(kMemStatusOutOfRange);
    }
    void backupSlots()
    {
        QFETCH(int, slot);
        QFETCH(int, result);
        StoreScenes(5, 5);
        QCOMPARE(m_copy->BackupToUndoCore(5, std::uint32_t(slot)), result);
        QCOMPARE(m_copy->HasValidUndo(), result == 0);
        // A scene that cannot be written is not kept, and that is no failure.
        QCOMPARE(m_copy->BackupToUndoCore(9, 0), 0);
        // Clearing has to succeed in the refused row too, where nothing was kept.
        QCOMPARE(m_copy->ClearUndo(), 0);
        QVERIFY(!m_copy->HasValidUndo());
    }
};

// Uses a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestGlobalCopy)
#include "tst_globalcopy.moc"
