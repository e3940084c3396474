/*
 * Stores, recalls, names, protects, clears and exchanges channel strips in a console memory's
 * channel library, checking both status codes and the resulting live values. Each test row gets a
 * new CMixerMemory from init(), and m_library points into it, so nothing carries over between
 * rows. Modules are numbered 0 input, 1 bus, 2 AUX, 3 matrix and 4 stereo. Entry 0 is the undo
 * entry, 1 and 2 are read-only presets, and 3 to 129 belong to the user. Put() and SetStrip() set
 * the live state, a library call moves it into or out of an entry, and CompareStrip() or a byte
 * check reads the result.
 */
#include "ElementNumbers.h"
#include "memory/CChLibrary.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

// The channel library of a whole console memory: channel strips stored and recalled as entries.

namespace {

// Thirteen set bits, passed in the position where SetIndParam takes its dirty kinds, and to the
// library calls that write.
constexpr std::uint32_t kAll = 0x1FFF;
constexpr std::uint16_t kFirstUserEntry = 3;

// Parameters used here.
constexpr std::uint32_t kFader = 0;
// An index counts within one element, so several of these are 0 and mean something only together
// with their element.
constexpr std::uint32_t kChannelOn = 0;
constexpr std::uint32_t kEQLowG = 3;
constexpr std::uint32_t kGateOn = 0;
constexpr std::uint32_t kGateLink = 1;
constexpr std::uint32_t kCompLink = 2;
constexpr std::uint32_t kInDelayTime = 3;
constexpr std::uint32_t kBalance = 0;

// Byte positions in a stored image that say where the strip came from; sendPairMarks checks all
// three against a collected image.
constexpr std::uint32_t kModuleOffset = 19;
constexpr std::uint32_t kChannelOffset = 20;
constexpr std::uint32_t kSendPairOffset = 21;

// The fader, channel-on and EQ elements of each module.
constexpr std::uint32_t kFaderOf[] = {kInputFader, kBusFader, kAUXFader, kMatrixFader,
                                      kStereoFader};
// The three arrays share the module number as index and have five places, so a caller must keep
// the module at 4 or below.
constexpr std::uint32_t kOnOf[] = {kInputChannelOn, kBusChannelOn, kAUXChannelOn, kMatrixChannelOn,
                                   kStereoChannelOn};
constexpr std::uint32_t kEQOf[] = {kInputEQ, kBusEQ, kAUXEQ, kMatrixEQ, kStereoEQ};

// The deliver filter is a plain function with no context argument, so it reaches the memory and
// its results through these two globals.
CMixerMemory* gSpyMemory = nullptr;
std::vector<int> gFlipDuringDelivery;

// Records the balance flip switch once per call and returns true, which lets the value through; a
// filter returning false refuses it.
bool SpyFlip(CElement**, std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t, std::uint32_t)
{
    gFlipDuringDelivery.push_back(gSpyMemory->GetColFlipBalanceCh());
    return true;
}

} // namespace

class TestChLibrary : public QObject
{
    Q_OBJECT

private:
    // Owns the whole console; m_library is only a pointer into it and is valid no longer than this
    // object.
    std::unique_ptr<CMixerMemory> m_memory;
    CChLibrary* m_library = nullptr;

    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }

    // Writes past the linked-parameter rules, so that a test sets exactly the state it names.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // Pairing is off for this single write, so a linked partner is left alone. It always ends
        // up on again, whatever it was before, and the library calls under test therefore run with
        // the rules active.
        m_memory->SetGroupPairEnable(0);
        E(element)->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        // Reading back catches a value the element did not take as given. A failing QCOMPARE here
        // leaves only this helper; the calling test goes on, already marked as failed.
        QCOMPARE(E(element)->GetIndParam(channel, index), value);
    }

    std::int32_t Get(std::uint32_t element, std::uint32_t channel, std::uint32_t index) const
    {
        return E(element)->GetIndParam(channel, index);
    }

    // Gives the raw bytes of an entry, or null when the library refuses the number. A test that
    // needs the old bytes for a later comparison has to copy them.
    const std::uint8_t* Record(std::uint16_t entry)
    {
        std::uint8_t* address = nullptr;
        if (m_library->GetIndLibAddress(entry, &address) != kMemStatusOK)
            return nullptr;
        return address;
    }

    // Three values from three different elements stand for the whole strip, so a recall that
    // misses one element shows up. The module indexes the arrays above and must be 0 to 4.
    void SetStrip(std::uint16_t module, std::uint16_t channel, std::int32_t fader, std::int32_t on,
                  std::int32_t eqGain)
    {
        Put(kFaderOf[module], channel, kFader, fader);
        Put(kOnOf[module], channel, kChannelOn, on);
        Put(kEQOf[module], channel, kEQLowG, eqGain);
    }

    void CompareStrip(std::uint16_t module, std::uint16_t channel, std::int32_t fader,
                      std::int32_t on, std::int32_t eqGain)
    {
        QCOMPARE(Get(kFaderOf[module], channel, kFader), fader);
        QCOMPARE(Get(kOnOf[module], channel, kChannelOn), on);
        QCOMPARE(Get(kEQOf[module], channel, kEQLowG), eqGain);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        // The reset gives the starting state the tests count on: valid presets in entries 1 and 2,
        // empty user entries and an invalid undo entry.
        m_memory->PowerOnReset();
        // The cast gives null if library 1 is of another type; the check below then fails init()
        // and QtTest skips the test row.
        m_library = dynamic_cast<CChLibrary*>(m_memory->GetLibraries()[1]);
        QVERIFY(m_library != nullptr);
    }
    void cleanup()
    {
        // The pointer is dropped before its owner is destroyed, so it never points at freed
        // memory.
        m_library = nullptr;
        m_memory.reset();
    }

    void imageSizes_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("size");
        QTest::newRow("input") << 0 << 200;
        QTest::newRow("bus") << 1 << 134;
        QTest::newRow("AUX") << 2 << 132;
        // Size 0 has two meanings: the matrix module exists and has a table but no strip data,
        // while module 5 does not exist at all. The status codes in the test tell them apart.
        QTest::newRow("matrix has no channels") << 3 << 0;
        QTest::newRow("stereo") << 4 << 128;
        QTest::newRow("past the last module") << 5 << 0;
    }
    void imageSizes()
    {
        QFETCH(int, module);
        QFETCH(int, size);
        QCOMPARE(m_library->ModuleDataSize(std::uint16_t(module)), std::uint32_t(size));
        // The maximum is the input size whichever module is asked about, since 200 is more than
        // 134, 132 and 128. A buffer of this size holds a strip of any module.
        QCOMPARE(m_library->GetMaxDataSize(), 200u);
        const CCollectionBase::VerCtrl* table = nullptr;
        QCOMPARE(m_library->GetElementTable(std::uint16_t(module), &table),
                 module <= 4 ? int(kMemStatusOK) : int(kMemStatusOutOfRange));
        if (module <= 4) {
            QCOMPARE(m_library->SwitchElementTable(std::uint16_t(module)), int(kMemStatusOK));
            // GetDataSize() answers for the current module, so it must follow the switch just
            // made.
            QCOMPARE(m_library->GetDataSize(), std::uint32_t(size));
        } else {
            QCOMPARE(m_library->SwitchElementTable(std::uint16_t(module)),
                     int(kMemStatusOutOfRange));
        }
    }

    // A strip stored from one channel comes back on another of the same kind.
    void storeAndRecall_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("entry");
        // The rows use both ends of the user entries, 3 and 129, and both the first and a high
        // input channel, 0 and 31.
        QTest::newRow("input 3 onto input 7") << 0 << 3 << 7 << 3;
        QTest::newRow("input 0 onto input 31") << 0 << 0 << 31 << 129;
        QTest::newRow("bus 1 onto bus 6") << 1 << 1 << 6 << 10;
        QTest::newRow("AUX 2 onto AUX 5") << 2 << 2 << 5 << 40;
        QTest::newRow("stereo L onto stereo L") << 4 << 0 << 0 << 77;
    }
    void storeAndRecall()
    {
        QFETCH(int, module);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(int, entry);
        const auto m = std::uint16_t(module);
        // These values differ from the later 100, 1, -20 in all three places, so a recall that
        // leaves one of them out cannot pass.
        SetStrip(m, std::uint16_t(source), 700, 0, 50);
        QCOMPARE(m_library->Store(m, std::uint16_t(source), std::uint16_t(entry), kAll),
                 int(kMemStatusOK));
        QVERIFY(m_library->HasValidData(std::uint16_t(entry)));
        QCOMPARE(int(m_library->GetModule(std::uint16_t(entry))), module);
        // The entry remembers the channel it was stored from, not the one it is recalled onto
        // later.
        QCOMPARE(int(m_library->GetChannel(std::uint16_t(entry))), source);

        // In the stereo row source and target are the same channel. Overwriting it here means that
        // the 700, 0, 50 found after the recall can only come from the entry.
        SetStrip(m, std::uint16_t(target), 100, 1, -20);
        QCOMPARE(m_library->Recall(m, std::uint16_t(target), std::uint16_t(entry), kAll),
                 int(kMemStatusOK));
        CompareStrip(m, std::uint16_t(target), 700, 0, 50);

        // The undo entry holds the strip from before the recall; recalling it swaps back.
        QCOMPARE(m_library->Recall(m, std::uint16_t(target), 0, kAll), int(kMemStatusOK));
        CompareStrip(m, std::uint16_t(target), 100, 1, -20);
        // The recall of entry 0 put the strip it replaced, 700, 0, 50, into entry 0 in its turn,
        // so a second one works as a redo.
        QCOMPARE(m_library->Recall(m, std::uint16_t(target), 0, kAll), int(kMemStatusOK));
        CompareStrip(m, std::uint16_t(target), 700, 0, 50);
    }

    void recallRefusals_data()
    {
        // A storedModule of -1 means that nothing is stored first, so the row meets the entry as
        // the power-on reset left it.
        QTest::addColumn<int>("storedModule");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("targetModule");
        QTest::addColumn<int>("result");
        QTest::newRow("input entry onto a bus") << 0 << 5 << 1 << int(kMemStatusDifferentKind);
        QTest::newRow("bus entry onto an input") << 1 << 5 << 0 << int(kMemStatusDifferentKind);
        QTest::newRow("stereo entry onto an AUX") << 4 << 5 << 2 << int(kMemStatusDifferentKind);
        // Presets are not tied to a module: the same library that refuses an input entry on a bus
        // accepts entry 1 there, and entry 2 on a stereo channel.
        QTest::newRow("preset onto a bus") << -1 << 1 << 1 << int(kMemStatusOK);
        QTest::newRow("second preset onto a stereo") << -1 << 2 << 4 << int(kMemStatusOK);
        QTest::newRow("empty user entry") << -1 << 6 << 0 << int(kMemStatusInvalidCheckSum);
        QTest::newRow("empty undo entry") << -1 << 0 << 0 << int(kMemStatusNotAvailable);
        // Entries run from 0 to 129, so 130 is the first number outside.
        QTest::newRow("entry past the library") << -1 << 130 << 0 << int(kMemStatusOutOfRange);
        // Entry 5 is valid here, so the refusal can only come from the target module.
        QTest::newRow("module past the last") << 0 << 5 << 5 << int(kMemStatusOutOfRange);
    }
    void recallRefusals()
    {
        QFETCH(int, storedModule);
        QFETCH(int, entry);
        QFETCH(int, targetModule);
        QFETCH(int, result);
        if (storedModule >= 0) {
            QCOMPARE(m_library->Store(std::uint16_t(storedModule), 0, std::uint16_t(entry), kAll),
                     int(kMemStatusOK));
        }
        const auto target = std::uint16_t(targetModule);
        // Module 5 has no place in the element arrays, so for it the strip is neither set nor
        // compared.
        if (target <= 4)
            SetStrip(target, 1, 321, 1, 7);
        // Stored strips come from channel 0 and the recall aims at channel 1, which holds 321, 1,
        // 7; a refused recall must leave exactly that behind.
        QCOMPARE(m_library->Recall(target, 1, std::uint16_t(entry), kAll), result);
        if (result != kMemStatusOK && target <= 4)
            CompareStrip(target, 1, 321, 1, 7);
    }

    void presetsResetTheStrip_data()
    {
        // Titles are 16 characters padded with spaces: the 12 of "Reset(-oodB)" take 4 spaces, the
        // 10 of "Reset(0dB)" take 6.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("fader");
        QTest::newRow("Reset(-oodB)") << 1 << "Reset(-oodB)    " << 0;
        QTest::newRow("Reset(0dB)") << 2 << "Reset(0dB)      " << 823;
    }
    void presetsResetTheStrip()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(int, fader);
        // A fader of 500 is neither preset's result, so both rows have to move it.
        SetStrip(1, 4, 500, 0, 33);
        QCOMPARE(m_library->Recall(1, 4, std::uint16_t(entry), kAll), int(kMemStatusOK));
        QCOMPARE(Get(kBusFader, 4, kFader), fader);
        // The expected gain is asked from the element, so the test holds if the default is changed
        // there.
        QCOMPARE(Get(kBusEQ, 4, kEQLowG), E(kBusEQ)->GetIndParamDefault(kEQLowG));
        // One byte more than the 16 of a title; zeroing the array guarantees the end mark for
        // fromLatin1.
        char text[17] = {};
        QCOMPARE(m_library->GetTitle(std::uint16_t(entry), text), int(kMemStatusOK));
        QCOMPARE(QString::fromLatin1(text), title);
        QCOMPARE(m_library->Store(1, 4, std::uint16_t(entry), kAll), int(kMemStatusReadOnly));
    }

    // A recalled input channel keeps its own gate link and dynamics link.
    void recallKeepsLinks()
    {
        // The entry is stored with both links on, the gate on and a delay of 900. The live channel
        // is then set to the opposite or another value, so each result tells whether it came from
        // the entry or stayed live.
        Put(kInputGate, 2, kGateLink, 1);
        Put(kInputComp, 2, kCompLink, 1);
        Put(kInputGate, 2, kGateOn, 1);
        Put(kInputDelay, 2, kInDelayTime, 900);
        QCOMPARE(m_library->Store(0, 2, 8, kAll), int(kMemStatusOK));
        Put(kInputGate, 2, kGateLink, 0);
        Put(kInputComp, 2, kCompLink, 0);
        Put(kInputGate, 2, kGateOn, 0);
        Put(kInputDelay, 2, kInDelayTime, 10);
        QCOMPARE(m_library->Recall(0, 2, 8, kAll), int(kMemStatusOK));
        // Both links keep the live 0 although the entry holds 1, while gate-on and delay below
        // come from the entry.
        QCOMPARE(Get(kInputGate, 2, kGateLink), 0);
        QCOMPARE(Get(kInputComp, 2, kCompLink), 0);
        QCOMPARE(Get(kInputGate, 2, kGateOn), 1);
        QCOMPARE(Get(kInputDelay, 2, kInDelayTime), 900);
    }

    void sendPairMarks_data()
    {
        QTest::addColumn<QList<int>>("pairedAUXChannels");
        QTest::addColumn<int>("mark");
        QTest::newRow("none") << QList<int>{} << 0x00;
        // Each AUX pair has one bit, from the top down: 0x80 for 1-2, 0x40 for 3-4, 0x20 for 5-6
        // and 0x10 for 7-8. Channels 0 and 4 start pairs 1-2 and 5-6, so the mark is 0x80 + 0x20 =
        // 0xA0.
        QTest::newRow("AUX 1-2 and 5-6") << QList<int>{0, 4} << 0xA0;
        QTest::newRow("AUX 7-8") << QList<int>{6} << 0x10;
        QTest::newRow("all four pairs") << QList<int>{0, 2, 4, 6} << 0xF0;
    }
    void sendPairMarks()
    {
        QFETCH(QList<int>, pairedAUXChannels);
        QFETCH(int, mark);
        // All pairs are opened first, so the mark depends on the row alone and not on the state
        // after reset.
        for (std::uint32_t c = 0; c < 8; ++c)
            Put(kAUXPair, c, 0, 0);
        for (const int c : pairedAUXChannels) {
            // Put() works with the pairing rules off, so both channels of the pair have to be set
            // by hand.
            Put(kAUXPair, std::uint32_t(c), 0, 1);
            Put(kAUXPair, std::uint32_t(c + 1), 0, 1);
        }
        std::vector<std::uint8_t> image(m_library->GetMaxDataSize());
        QCOMPARE(m_library->CollectParamsToBuffer(0, 9, image.data(), 1), int(kMemStatusOK));
        QCOMPARE(int(image[kSendPairOffset]), mark);
        QCOMPARE(int(image[kModuleOffset]), 0);
        QCOMPARE(int(image[kChannelOffset]), 9);
        // The collected input image fills all 200 bytes and already carries a matching checksum; 1
        // means that it matches.
        QCOMPARE(m_library->CheckCheckSumCore(image.data(), 200), 1);
        // The same mark must also come back through a stored entry, not only from a freshly
        // collected image.
        QCOMPARE(m_library->Store(0, 9, 20, kAll), int(kMemStatusOK));
        QCOMPARE(int(m_library->GetSendPair(20)), mark);
    }

    void marksOfEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("module");
        // An entry number outside the library answers 0, the same as an input channel, so a 0
        // alone does not prove that the entry exists.
        QTest::newRow("past the library") << 130 << 0;
        QTest::newRow("far past the library") << 1000 << 0;
        QTest::newRow("stored AUX") << 50 << 2;
    }
    void marksOfEntries()
    {
        QFETCH(int, entry);
        QFETCH(int, module);
        QCOMPARE(m_library->Store(2, 3, 50, kAll), int(kMemStatusOK));
        QCOMPARE(int(m_library->GetModule(std::uint16_t(entry))), module);
        QCOMPARE(int(m_library->GetChannel(std::uint16_t(entry))), module == 2 ? 3 : 0);
    }

    // Entries of different modules keep their place and stay valid whichever module is current.
    void entriesOfEveryModuleLiveSideBySide()
    {
        SetStrip(0, 1, 601, 1, 11);
        SetStrip(1, 1, 602, 0, 12);
        SetStrip(2, 1, 603, 1, 13);
        SetStrip(4, 1, 604, 0, 14);
        // Module 3 is left out because a matrix has no strip to store. Faders were set in this
        // order, so entry 10 + i must hold 601 + i.
        const std::uint16_t modules[] = {0, 1, 2, 4};
        for (std::uint16_t i = 0; i < 4; ++i)
            QCOMPARE(m_library->Store(modules[i], 1, std::uint16_t(10 + i), kAll),
                     int(kMemStatusOK));
        // Each module becomes current in turn while all four entries are read. An entry measured
        // by the current module's size or layout instead of its own would fail in some of these
        // rounds.
        for (const std::uint16_t current : modules) {
            m_library->SwitchElementTable(current);
            for (std::uint16_t i = 0; i < 4; ++i) {
                QVERIFY(m_library->HasValidData(std::uint16_t(10 + i)));
                QCOMPARE(m_library->GetModule(std::uint16_t(10 + i)), std::uint8_t(modules[i]));
                std::int32_t fader = 0;
                // The channel is 0 although the strip was stored from channel 1: an image holds a
                // single strip, so its channels count from 0 again.
                QCOMPARE(m_library->ExtractIndParam(std::uint16_t(10 + i), kFaderOf[modules[i]],
                                                    kFader, 0, &fader),
                         int(kMemStatusOK));
                QCOMPARE(fader, 601 + i);
            }
            // Reading entries of other modules must leave the current module as it was set.
            QCOMPARE(m_library->GetCurrentModule(), current);
        }
    }

    // Title, protection and clear of an entry of another module than the current one.
    void entryOperationsFollowTheEntrysModule()
    {
        QCOMPARE(m_library->Store(4, 0, 12, kAll), int(kMemStatusOK));
        // The current module is now input with 200 bytes, while entry 12 is a stereo strip with
        // 128. The calls below must work by the entry's size, or its checksum would no longer
        // match.
        m_library->SwitchElementTable(0);
        QCOMPARE(m_library->SetTitle(12, "Stereo strip    ", kAll), int(kMemStatusOK));
        QVERIFY(m_library->HasValidData(12));
        char title[17] = {};
        m_library->GetTitle(12, title);
        QCOMPARE(QString::fromLatin1(title), QStringLiteral("Stereo strip    "));
        QCOMPARE(m_library->SetProtect(12, 1, kAll), int(kMemStatusOK));
        QVERIFY(m_library->HasValidData(12));
        QCOMPARE(m_library->GetProtect(12), 1);
        // Clearing a protected entry is refused, and succeeds once the protection is taken off.
        QCOMPARE(m_library->Clear(12, kAll), int(kMemStatusProtected));
        QCOMPARE(m_library->SetProtect(12, 0, kAll), int(kMemStatusOK));
        QCOMPARE(m_library->Clear(12, kAll), int(kMemStatusOK));
        QVERIFY(!m_library->HasValidData(12));
        const std::uint8_t* record = Record(12);
        QVERIFY(record != nullptr);
        // The whole 200-byte record must be zero, not just the 128 bytes the stereo strip used, so
        // nothing is left over for a later, longer entry.
        for (std::uint32_t i = 0; i < m_library->GetMaxDataSize(); ++i)
            QCOMPARE(int(record[i]), 0);
        // The cleared entry went to the undo entry, whole.
        QVERIFY(m_library->HasValidData(0));
        QCOMPARE(int(m_library->GetModule(std::uint16_t(0))), 4);
        m_library->InitUndo();
        QVERIFY(!m_library->HasValidData(0));
    }

    // A raw entry taken out is taken back in; a damaged one is refused and changes nothing.
    void rawEntriesRoundTrip_data()
    {
        QTest::addColumn<int>("module");
        // Damage 0 leaves the entry whole, 1 lengthens it and renews the checksum, 2 flips bits in
        // one byte, 3 changes the module byte, and 4 cuts it down to 21 bytes.
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("result");
        QTest::newRow("bus whole") << 1 << 0 << int(kMemStatusOK);
        QTest::newRow("stereo whole") << 4 << 0 << int(kMemStatusOK);
        QTest::newRow("input whole") << 0 << 0 << int(kMemStatusOK);
        QTest::newRow("bus at the input's length") << 1 << 1 << int(kMemStatusWrongDataSize);
        QTest::newRow("bus bad checksum") << 1 << 2 << int(kMemStatusInvalidCheckSum);
        // The checksum is not renewed after the module byte is changed, yet the answer is out of
        // range: the module is judged before the checksum.
        QTest::newRow("unknown module") << 1 << 3 << int(kMemStatusOutOfRange);
        QTest::newRow("header only") << 1 << 4 << int(kMemStatusWrongDataSize);
    }
    void rawEntriesRoundTrip()
    {
        QFETCH(int, module);
        QFETCH(int, damage);
        QFETCH(int, result);
        const auto m = std::uint16_t(module);
        SetStrip(m, 1, 444, 1, 4);
        QCOMPARE(m_library->Store(m, 1, 30, kAll), int(kMemStatusOK));
        void* address = nullptr;
        std::uint32_t size = 0;
        // A different module is made current, so the size reported below must come from the entry
        // itself.
        m_library->SwitchElementTable(m == 0 ? 1 : 0);
        QCOMPARE(m_library->GetDataInfo(30, &address, &size), int(kMemStatusOK));
        QCOMPARE(size, m_library->ModuleDataSize(m));
        std::vector<std::uint8_t> raw(size);
        QCOMPARE(m_library->GetData(30, raw.data(), size), int(kMemStatusOK));
        switch (damage) {
        case 1:
            raw.resize(200);
            // With a correct checksum over the new length, 200 bytes instead of the bus's 134 is
            // the only thing wrong.
            m_library->SetCheckSumCore(raw.data(), 200);
            break;
        case 2:
            raw[40] ^= 0x11;
            break;
        case 3:
            raw[kModuleOffset] = 9;
            break;
        case 4:
            raw.resize(kSendPairOffset);
            break;
        default:
            break;
        }
        // A copy, because the record itself is the target of the SetData() below.
        std::vector<std::uint8_t> before(Record(31), Record(31) + m_library->GetMaxDataSize());
        QCOMPARE(m_library->SetData(31, raw.data(), std::uint32_t(raw.size()), kAll, 0), result);
        if (result == kMemStatusOK) {
            QVERIFY(m_library->HasValidData(31));
            // Only the entry's own size is compared; the rest of the 200-byte record is not part
            // of the strip.
            QCOMPARE(std::memcmp(Record(31), Record(30), size), 0);
        } else {
            QVERIFY(std::equal(before.begin(), before.end(), Record(31)));
            QVERIFY(!m_library->HasValidData(31));
        }
    }

    // The balance of a stereo side recalled onto the other side is mirrored while it is
    // delivered; the switch is off again afterwards.
    void stereoSidesFlipBalance_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("flip");
        // The flip is expected when source and target are different sides, in either direction.
        QTest::newRow("L onto R") << 0 << 1 << 1;
        QTest::newRow("R onto L") << 1 << 0 << 1;
        QTest::newRow("L onto L") << 0 << 0 << 0;
    }
    void stereoSidesFlipBalance()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(int, flip);
        Put(kStereoBalance, std::uint32_t(source), kBalance, 20);
        std::vector<std::uint8_t> image(m_library->GetMaxDataSize());
        QCOMPARE(m_library->CollectParamsToBuffer(4, std::uint32_t(source), image.data(), 1),
                 int(kMemStatusOK));
        // The image holds 20 by now. The live values are changed after collecting, so that the
        // delivery is not a mere repeat of what is already there.
        Put(kStereoBalance, std::uint32_t(source), kBalance, 0);
        Put(kStereoFader, std::uint32_t(target), kFader, 1);
        // Must be set before the filter is installed, since the filter reads through it.
        gSpyMemory = m_memory.get();
        gFlipDuringDelivery.clear();
        m_library->SetDeliverFilter(SpyFlip);
        QCOMPARE(m_library->DeliverParamsFromBuffer(4, std::uint32_t(target), kAll, image.data()),
                 int(kMemStatusOK));
        m_library->SetDeliverFilter(nullptr);
        // Without this check the loop below would also pass if the filter was never called.
        QVERIFY(!gFlipDuringDelivery.empty());
        for (const int seen : gFlipDuringDelivery)
            QCOMPARE(seen, flip);
        QCOMPARE(int(m_memory->GetColFlipBalanceCh()), 0);
    }

    void defaultEntryIsAnInputChannel()
    {
        Put(kAUXPair, 0, 0, 1);
        Put(kAUXPair, 1, 0, 1);
        // Stereo is made current to show that a default entry does not follow the current module.
        // With only AUX 1-2 paired, its mark is 0x80.
        m_library->SwitchElementTable(4);
        QCOMPARE(m_library->SetDefault(40), int(kMemStatusOK));
        QCOMPARE(int(m_library->GetModule(std::uint16_t(40))), 0);
        QCOMPARE(int(m_library->GetChannel(std::uint16_t(40))), 0);
        QCOMPARE(int(m_library->GetSendPair(std::uint16_t(40))), 0x80);
        // A default record stays invalid until it gets its checksum.
        QVERIFY(!m_library->HasValidData(40));
        // A preset and a number outside the library are refused with different codes.
        QCOMPARE(m_library->SetDefault(1), int(kMemStatusNotAvailable));
        QCOMPARE(m_library->SetDefault(130), int(kMemStatusOutOfRange));
    }

    // A power-on reset leaves every user entry empty and the undo entry invalid.
    void powerOnResetEmptiesTheLibrary()
    {
        // The first and last user entries are filled, from different modules, so the reset has
        // something to empty at both ends of the range.
        QCOMPARE(m_library->Store(1, 0, 3, kAll), int(kMemStatusOK));
        QCOMPARE(m_library->Store(0, 0, 129, kAll), int(kMemStatusOK));
        m_memory->PowerOnReset();
        for (std::uint16_t entry = kFirstUserEntry; entry < 130; ++entry)
            QVERIFY(!m_library->HasValidData(entry));
        QVERIFY(!m_library->HasValidData(0));
        QVERIFY(m_library->HasValidData(1));
        QVERIFY(m_library->HasValidData(2));
    }
};

// Runs with a QCoreApplication and no GUI. The class is declared in a .cpp file, so the moc output
// has to be included after it.
QTEST_GUILESS_MAIN(TestChLibrary)
#include "tst_chlibrary.moc"
