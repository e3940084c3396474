/*
 * Checks the complete console memory: its 416 elements, its libraries, the shared switches and the
 * byte layout of the scene record. A new memory is built and initialised for each test, and
 * elements are reached by number through E(). Several tests first call PowerOnReset for known
 * values, then write through an element and look at the status, the value read back, the edit flag
 * or the raw record bytes. Scene writes go to the scene target address, which is normally the live
 * record.
 */
#include "ElementNumbers.h"
#include "memory/CCompLibrary.h"
#include "memory/CEQLibrary.h"
#include "memory/CEffectLibrary.h"
#include "memory/CGateLibrary.h"
#include "memory/CInPatchLibrary.h"
#include "memory/CMixerMemory.h"
#include "memory/COutPatchLibrary.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>
#include <vector>

// The console memory over the console's own descriptor tables.

namespace {

// Global element numbers used here.

constexpr std::uint32_t kGateRange = 7;
// Like the constants around it, this is a parameter index inside one element, passed after the
// channel; the elements themselves are named by constants such as kInputFader.
constexpr std::uint32_t kMemSceneEditFlag = 2;
constexpr std::uint32_t kChNameInputAutoCopy = 2;
constexpr std::uint32_t kAutomixTotalSize = 3;
constexpr std::uint32_t kMachineOutClock = 56;

// Less than the 6,976 bytes of the region 0 pool. The checksum takes the last two bytes, 5,542 and
// 5,543.
constexpr std::uint32_t kSceneRecordBytes = 5544;

// The order in which the scene elements lie in the scene record.
std::vector<std::uint32_t> SceneRecordOrder()
{
    // Pairs of first and last element number, both included. Together they name each number from 0
    // to 104 once, but not in ascending order: element 96 follows 13, and 14 follows 102.
    const std::uint32_t runs[][2] = {{0, 13},  {96, 102}, {14, 21}, {51, 51}, {54, 54}, {37, 37},
                                     {22, 36}, {50, 50},  {38, 49}, {63, 63}, {52, 53}, {55, 62},
                                     {73, 73}, {64, 72},  {85, 85}, {74, 84}, {86, 95}, {103, 104}};
    std::vector<std::uint32_t> order;
    for (const auto& run : runs) {
        for (std::uint32_t e = run[0]; e <= run[1]; ++e)
            order.push_back(e);
    }
    return order;
}

// Answers 0xFFFFFFFF when the element has no such parameter in the scene; no offset in a
// 5,544-byte record can have that value. Size and bit are filled in by the call but not needed
// here.
std::uint32_t Offset(CElement* element, std::uint32_t channel, std::uint32_t index)
{
    std::uint32_t offset = 0, size = 0, bit = 0;
    if (element->GetIndSceneParamAddessOffset(channel, index, &offset, &size, &bit) != 0)
        return 0xFFFFFFFFu;
    return offset;
}

} // namespace

class TestMixerMemory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // There is no range check: e must be below 416. The elements go away with m_memory, so a
    // pointer must not be kept beyond one test.
    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }

private slots:
    // Runs before each test function and data row, so a test may leave switches and values
    // changed.
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        QCOMPARE(m_memory->Initialize(), 0);
    }
    void cleanup() { m_memory.reset(); }

    void buildsEveryElement()
    {
        QCOMPARE(m_memory->GetNumElements(), 416u);
        // The place in the array and the element's own number must agree, as all access by number
        // rests on it.
        for (std::uint32_t e = 0; e < 416; ++e) {
            QVERIFY(E(e) != nullptr);
            QCOMPARE(E(e)->GetElementNumber(), e);
            QCOMPARE(E(e)->GetNumTotalElements(), 416u);
        }
        // Channel counts and regions of a few elements.
        QCOMPARE(E(kInputFader)->GetNumChannels(), 40u);
        // An element can have no channels on this console and is still built, so that the
        // numbering has no gaps.
        QCOMPARE(E(kMatrixFader)->GetNumChannels(), 0u);
        QCOMPARE(E(kSetupPreference)->GetNumChannels(), 47u);
        QVERIFY(E(kAutomixInfo)->IsNonBackup());
        QVERIFY(!E(kInputFader)->IsNonBackup());
    }

    // The counter is shared by all memories and already holds the 416 elements of m_memory, so
    // only the difference counts. Leaving the inner block destroys the second memory, and its
    // elements must go with it.
    void liveInstanceCount()
    {
        const int before = CElement::sNumAllocatedForClass;
        {
            CMixerMemory other;
            other.Initialize();
            QCOMPARE(CElement::sNumAllocatedForClass, before + 416);
        }
        QCOMPARE(CElement::sNumAllocatedForClass, before);
    }

    void regionUse()
    {
        QCOMPARE(m_memory->GetMemorySize(0x00000000u), kSceneRecordBytes);
        // One pointer for each element: 3,328 bytes with 8-byte pointers.
        QCOMPARE(m_memory->GetMemorySize(0xB0000000u), std::uint32_t(416 * sizeof(CElement*)));
        // Eleven library pointers, for kinds 0 to 10; Library() answers null from 11 on.
        QCOMPARE(m_memory->GetMemorySize(0xC0000000u), std::uint32_t(11 * sizeof(void*)));
        QCOMPARE(m_memory->GetMemorySize(0xD0000000u), std::uint32_t(12 * sizeof(void*)));
        QCOMPARE(m_memory->GetMemorySize(0x0F000000u), 0u);
        // Every element fits its pools.
        QCOMPARE(m_memory->GetOverflowTotal(), 0u);
        QCOMPARE(m_memory->AllocateMemory(4, 2, 0x12345678u), static_cast<void*>(nullptr));
    }

    // Each library sits at its kind's number; the kinds the console does not use are plain
    // libraries that are never initialised and answer -3.
    void librariesAtTheirKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("library");
        QTest::newRow("2") << 2 << "gate";
        QTest::newRow("3") << 3 << "compressor";
        QTest::newRow("4") << 4 << "EQ";
        QTest::newRow("5") << 5 << "plain";
        QTest::newRow("6") << 6 << "effect";
        QTest::newRow("7") << 7 << "input patch";
        QTest::newRow("8") << 8 << "output patch";
        QTest::newRow("9") << 9 << "plain";
        QTest::newRow("10") << 10 << "plain";
    }
    void librariesAtTheirKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, library);
        CLibraryBase* built = m_memory->GetLibraries()[kind];
        QCOMPARE(m_memory->Library(std::uint32_t(kind)), built);
        QVERIFY(built != nullptr);
        // Finds the real class by trying each special library in turn; "plain" means that none of
        // the six casts succeeded.
        const QString found = dynamic_cast<CGateLibrary*>(built)       ? "gate"
                              : dynamic_cast<CCompLibrary*>(built)     ? "compressor"
                              : dynamic_cast<CEQLibrary*>(built)       ? "EQ"
                              : dynamic_cast<CEffectLibrary*>(built)   ? "effect"
                              : dynamic_cast<CInPatchLibrary*>(built)  ? "input patch"
                              : dynamic_cast<COutPatchLibrary*>(built) ? "output patch"
                                                                       : "plain";
        QCOMPARE(found, library);
        QCOMPARE(built->IsInitialized(), library != "plain");
        if (library == "plain") {
            QCOMPARE(built->Store(0, 0, 1, 0x1FFF), kMemStatusNotAvailable);
            QCOMPARE(built->Recall(0, 0, 1, 0x1FFF), kMemStatusNotAvailable);
        }
        QCOMPARE(m_memory->Library(11), static_cast<CLibraryBase*>(nullptr));
    }

    void sharedStateAfterInitialize()
    {
        // Which element is asked does not matter: these switches are common to all of them.
        CElement* any = E(kInputFader);
        QCOMPARE(any->GetGroupPairEnable(), std::uint8_t(1));
        QCOMPARE(any->GetFaderGroupEnable(), std::uint8_t(1));
        QCOMPARE(any->GetFaderPairEnable(), std::uint8_t(1));
        QCOMPARE(any->GetSoloPairEnable(), std::uint8_t(1));
        QCOMPARE(any->GetEditFlagMask(), std::uint8_t(0));
        QCOMPARE(any->GetRecalling(), std::uint8_t(0));
        QCOMPARE(any->GetSceneRecalling(), std::uint8_t(0));
        QCOMPARE(any->GetRelatedDIrtyFlag(), 0x1FFFu);
        QCOMPARE(m_memory->GetElmCallbackEnable(), std::uint8_t(1));
        QCOMPARE(m_memory->GetLibCallbackEnable(), std::uint8_t(1));
        QCOMPARE(m_memory->GetRawAccess(), std::uint8_t(0));
        QVERIFY(m_memory->GetSceneBaseAddress() != nullptr);
        // At the start the target is the live record, so scene writes change the current scene.
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());
        QCOMPARE(any->GetSceneBaseAddress(), m_memory->GetSceneBaseAddress());
        QVERIFY(any->GetPlayBufferBaseAddress() != nullptr);
    }

    void moduleCounts()
    {
        // The position in this table is the parameter index of the module-count element.
        const std::int32_t counts[] = {40, 8, 8, 0, 2, 0, 4, 1, 1, 0};
        for (std::uint32_t i = 0; i < 10; ++i)
            QCOMPARE(E(kNumModules)->GetIndParam(0, i), counts[i]);
    }

    void sceneRecordLayout()
    {
        // Title, version and the shared attribute word open the record; the checksum ends it.
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(Offset(E(kSceneTitle), 0, i), i);
        // The title fills bytes 0 to 15, so the version takes 16 and 17 and the attribute word
        // starts at 18.
        QCOMPARE(Offset(E(kSceneVersion), 0, 0), 16u);
        QCOMPARE(E(kSceneVersion)->GetIndParamSize(0), 2u);
        QCOMPARE(Offset(E(kSceneAttribute), 0, 0), 18u);
        QCOMPARE(Offset(E(kSceneCheckSum), 0, 0), kSceneRecordBytes - 2);
        QCOMPARE(E(kSceneCheckSum)->GetIndParamSize(0), 2u);

        // Every scene element lies after the one before it in record order.
        std::uint32_t end = 0;
        // end is the first byte behind the element before. A gap is allowed, an overlap is not,
        // and the last element with storage must end exactly at the record size.
        for (const std::uint32_t e : SceneRecordOrder()) {
            CElement* element = E(e);
            QCOMPARE(element->GetSceneBaseAddress(), m_memory->GetSceneBaseAddress());
            // Without channels or parameters there is no offset to ask for, so end stays where it
            // is.
            if (element->GetNumChannels() == 0 || element->GetNumParams() == 0)
                continue;
            const std::uint32_t first = Offset(element, 0, 0);
            QVERIFY2(first >= end, qPrintable(QString("element %1").arg(e)));
            end = first + element->GetAllocatedBytesTotal();
            QVERIFY(end <= kSceneRecordBytes);
        }
        QCOMPARE(end, kSceneRecordBytes);
        // Nothing outside the scene lives in region 0.
        std::uint32_t offset = 0, size = 0, bit = 0;
        // 105 is the first number that does not occur in the record order.
        QCOMPARE(E(105)->GetIndSceneParamAddessOffset(0, 0, &offset, &size, &bit),
                 int(kMemStatusOutOfRange));
    }

    void powerOnDefaults()
    {
        // Something to reset.
        E(kInputFader)->SetIndParam(3, 0, 700, 0x1FFF);
        QCOMPARE(m_memory->PowerOnReset(), 0);
        // The reset must leave the switches as Initialize left them: raw access off, pairing and
        // callbacks on.
        QCOMPARE(m_memory->GetRawAccess(), std::uint8_t(0));
        QCOMPARE(E(0)->GetGroupPairEnable(), std::uint8_t(1));
        QCOMPARE(m_memory->GetLibCallbackEnable(), std::uint8_t(1));

        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), E(kInputFader)->GetIndParamDefault(0));
        QCOMPARE(E(kInputGate)->GetIndParam(0, kGateRange), -56);
        // No channels on this console: every read is the default.
        QCOMPARE(E(kAutomixInfo)->GetNumChannels(), 0u);
        QCOMPARE(E(kAutomixInfo)->GetIndParam(0, kAutomixTotalSize), 7251968);
        QCOMPARE(E(kSetupMachineControl)->GetIndParam(0, kMachineOutClock), 1);
        // The record carries its version big-endian in bytes 16-17.
        const std::uint8_t* record = m_memory->GetSceneBaseAddress();
        // Read as raw bytes, because the order matters: 0 then 7 is version 7 with the high byte
        // first.
        QCOMPARE(int(record[16]), 0);
        QCOMPARE(int(record[17]), 7);
        QCOMPARE(E(kBackupMemoryScene)->GetIndParam(0, kMemSceneEditFlag), 0);

        // Input channels 33 to 40 start paired, panned hard left and right.
        CElement* pair = E(kInputPair);
        CElement* pan = E(kInputChannelPan);
        // Channels count from 0 here, so 33 to 40 are 32 to 39. An even number is the left side:
        // 32 is panned to -63, 33 to 63. The pan of unpaired channels is not checked.
        for (std::uint32_t channel = 0; channel < 40; ++channel) {
            const bool paired = channel >= 32;
            QCOMPARE(pair->GetIndParam(channel, 0), paired ? 1 : 0);
            if (paired)
                QCOMPARE(pan->GetIndParam(channel, 0), channel % 2 == 0 ? -63 : 63);
        }
    }

    void elementStoreOnTheConsole()
    {
        m_memory->PowerOnReset();
        m_memory->SetGroupPairEnable(0);
        CElement* fader = E(kInputFader);

        // A scene write marks the scene edited; the title does not.
        CElement* title = E(kSceneTitle);
        // The new character must differ from the stored one, as writing an equal value answers
        // kMemStatusSameParam instead of 0.
        const std::int32_t character = title->GetIndParam(0, 0) == 'X' ? 'Y' : 'X';
        QCOMPARE(title->SetIndParam(0, 0, character, 0x1FFF), 0);
        QCOMPARE(E(kBackupMemoryScene)->GetIndParam(0, kMemSceneEditFlag), 0);
        QCOMPARE(fader->SetIndParam(1, 0, 5, 0x1FFF), 0);
        QCOMPARE(E(kBackupMemoryScene)->GetIndParam(0, kMemSceneEditFlag), 1);

        // Values beyond the range are clamped and still answer 0: 2,000 is stored as 1,023.
        // Writing 1,023 after that changes nothing and gets the same-value status.
        QCOMPARE(fader->SetIndParam(0, 0, 2000, 0x1FFF), 0);
        QCOMPARE(fader->GetIndParam(0, 0), 1023);
        QCOMPARE(fader->SetIndParam(0, 0, 1023, 0x1FFF), int(kMemStatusSameParam));
        // Channel 40 is one past the last of 40. Reading it is no error; it answers the default.
        QCOMPARE(fader->GetIndParam(40, 0), fader->GetIndParamDefault(0));
        QCOMPARE(E(kInputAttenuator)->SetIndParam(0, 0, -2000, 0x1FFF), 0);
        QCOMPARE(E(kInputAttenuator)->GetIndParam(0, 0), -960);
        // Writes to another element by its number, here from element 0 to the gate. The answer is
        // 0, yet the gate reads -56 and not 5, so a status of 0 does not prove that the value was
        // stored as passed.
        QCOMPARE(E(0)->SetRelatedParam(kInputGate, 0, kGateRange, 5, 0x1FFF), 0);
        QCOMPARE(E(kInputGate)->GetIndParam(0, kGateRange), -56);
        // An element without channels refuses writes, whereas reading one answers the default.
        QCOMPARE(E(kMatrixFader)->SetIndParam(0, 0, 1, 0x1FFF), int(kMemStatusOutOfRange));
        // -1 comes back as -1: it is neither clamped to 0 nor turned into a large positive number.
        QCOMPARE(E(kMeterStereo32P)->SetIndParam(0, 0, -1, 0x1FFF), 0);
        QCOMPARE(E(kMeterStereo32P)->GetIndParam(0, 0), -1);
        // The signed 32-bit kind is clamped.
        CElement* machine = E(kSetupMachineControl);
        QCOMPARE(machine->GetIndParamKind(kMachineOutClock), std::uint32_t(kParamKindS32));
        // The range is 0 to 786,431: 1,000,000 comes down to the upper end, and -5 below goes up
        // to 0.
        QCOMPARE(machine->SetIndParam(0, kMachineOutClock, 1000000, 0x1FFF), 0);
        QCOMPARE(machine->GetIndParam(0, kMachineOutClock), 786431);
        QCOMPARE(machine->SetIndParam(0, kMachineOutClock, -5, 0x1FFF), 0);
        QCOMPARE(machine->GetIndParam(0, kMachineOutClock), 0);
        QCOMPARE(E(kAutomixInfo)->SetIndParam(0, kAutomixTotalSize, 100, 0x1FFF),
                 int(kMemStatusOutOfRange));
    }

    void nameAutoCopyOnTheConsole()
    {
        m_memory->PowerOnReset();
        m_memory->SetGroupPairEnable(0);
        CElement* name = E(kInputChannelName);
        // Puts 'K' at characters 3 and 9 first, so that the later writes repeat a stored value.
        QCOMPARE(name->SetIndParam(2, 3, 'K', 0x1FFF), 0);
        QCOMPARE(name->SetIndParam(2, 9, 'K', 0x1FFF), 0);
        E(kSetupNameAutoCopy)->SetIndParam(0, kChNameInputAutoCopy, 1, 0x1FFF);
        // With the switch on, repeating the stored character at index 3 answers 0 and not the
        // same-value status. Index 9 is treated as before, and so is index 3 once the switch is
        // off again.
        QCOMPARE(name->SetIndParam(2, 3, 'K', 0x1FFF), 0);
        QCOMPARE(name->SetIndParam(2, 9, 'K', 0x1FFF), int(kMemStatusSameParam));
        E(kSetupNameAutoCopy)->SetIndParam(0, kChNameInputAutoCopy, 0, 0x1FFF);
        QCOMPARE(name->SetIndParam(2, 3, 'K', 0x1FFF), int(kMemStatusSameParam));
    }

    void sceneTargetOnTheConsole()
    {
        m_memory->PowerOnReset();
        m_memory->SetGroupPairEnable(0);
        // A full copy of the live record, so that offsets in it are the same as in the original.
        std::vector<std::uint8_t> scene(m_memory->GetSceneBaseAddress(),
                                        m_memory->GetSceneBaseAddress() + kSceneRecordBytes);
        m_memory->SetSceneTargetAddress(scene.data());
        // While the target is another buffer, this setup element refuses to be written.
        QCOMPARE(E(kSetupPreference)->SetIndParam(0, 0, 1, 0x1FFF), int(kMemStatusReadOnly));
        QCOMPARE(E(kInputFader)->SetIndParam(2, 0, 0x0155, 0x1FFF), 0);
        // The offset is relative to the record, so it also serves for the copy. 0x0155 must lie
        // there high byte first, as 0x01 and 0x55.
        const std::uint32_t at = Offset(E(kInputFader), 2, 0);
        QCOMPARE(int(scene[at]), 0x01);
        QCOMPARE(int(scene[at + 1]), 0x55);
        // Put back before the vector goes out of scope, and before the read below, which must see
        // the live record. That still holds 0, so the write reached only the copy.
        m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
        QCOMPARE(E(kInputFader)->GetIndParam(2, 0), 0);
    }
};

QTEST_APPLESS_MAIN(TestMixerMemory)
#include "tst_mixermemory.moc"
