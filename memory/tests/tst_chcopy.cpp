/*
 * Drives the channel copier from the selected channel or a channel number and checks what arrives
 * in the edit buffer or in a stored scene. Two scene numbers decide where Copy() and Paste() work:
 * when they are equal it is the edit buffer, when they differ it is the scene chosen now. Copied
 * settings wait in the copier's buffer until a paste, which carries the groups chosen in the
 * preferences. Most tests use a scene store made for testing; one repeats the scene paste with the
 * console's own scene memory. Each data row starts from a freshly reset memory.
 */
#include "ElementNumbers.h"
#include "SceneAccessDouble.h"
#include "memory/CChCopy.h"
#include "memory/CChLibrary.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneAccess.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>
#include <vector>

// Channel copy and paste of the console memory's own channel copier, in the edit buffer and in
// stored scenes.

namespace {

// Handed unchanged to parameter writes, channel pastes and the scene memory's store and protect
// calls.
constexpr std::uint32_t kAll = 0x1FFF;
// The index of the selected channel within "kBackupKeySelect"; Copy() and Paste() take their
// channel from there.
constexpr std::uint32_t kKeySelectSelCh = 24;
// Indexes within "kBackupMemoryScene". Scene 7 now and 4 last makes Copy() read stored scene 7; 4
// and 4 makes it read the edit buffer.
constexpr std::uint32_t kMemSceneNow = 0;
constexpr std::uint32_t kMemSceneLast = 1;

// The paste choices: channels of "kSetupPreference".
constexpr int kPasteAll = 23;
// Choose() clears these by counting from kPasteAll to kPasteEQ, so the numbers must stay without
// gaps and in this range.
constexpr int kPasteFader = 24;
constexpr int kPasteOn = 25;
constexpr int kPastePan = 26;
constexpr int kPasteSurround = 27;
constexpr int kPasteSendLevel = 28;
constexpr int kPasteSendOn = 29;
constexpr int kPasteEQ = 30;

// One setting of an input channel, its value on the copied channel and on the target.
struct Setting
{
    // Element and index together name one parameter; the channel is added by the test, so the same
    // list serves source and target.
    std::uint32_t element;
    std::uint32_t index;
    std::int32_t copied;
    std::int32_t before;
};

// Bit i of an expectation stands for kSettings[i].
const Setting kSettings[] = {
    {kInputFader, 0, 777, 100},     // 0 fader
    {kInputChannelOn, 0, 0, 1},     // 1 channel on
    {kInputChannelPan, 0, 30, -30}, // 2 pan
    {kInputSurround, 3, 90, 5},     // 3 surround LFE
    {kInputAUX, 2, 500, 10},        // 4 AUX 1 level
    {kInputAUX, 0, 0, 1},           // 5 AUX 1 on
    {kInputEQ, 3, 50, -50},         // 6 EQ low gain
    {kInputGate, 0, 1, 0},          // 7 gate on
    {kInputGate, 1, 1, 0},          // 8 gate link
    {kInputDelay, 3, 4000, 12},     // 9 delay time
};
constexpr int kNumSettings = int(sizeof kSettings / sizeof kSettings[0]);

// The copier takes a plain function, which cannot reach the test object, so the callback leaves
// its findings in globals. init() resets them; -1 means that no call came.
int gCallbackCalls = 0;
int gCallbackModule = -1;
int gCallbackChannel = -1;

void PasteCallback(std::uint16_t module, std::uint16_t channel, std::uint8_t)
{
    ++gCallbackCalls;
    gCallbackModule = module;
    gCallbackChannel = channel;
}

} // namespace

class TestChCopy : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // Belongs to m_memory and becomes invalid with it.
    CChCopy* m_copy = nullptr;
    // Shared with the scene access given to the copier, so a test can prepare and inspect the very
    // scenes the copier works on.
    std::shared_ptr<SceneStore> m_scenes;

    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }

    // The write is made with groups and pairs switched off, and they are back on before the copier
    // runs. The comparison comes after that because a failing QCOMPARE leaves the function at once
    // and would otherwise leave them off. It leaves only this helper: the calling test goes on,
    // with the failure recorded.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        m_memory->SetGroupPairEnable(0);
        E(element)->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(E(element)->GetIndParam(channel, index), value);
    }

    // Reads from wherever the scene elements currently point. That is normally the edit buffer,
    // but pasteIntoTheSceneMemory() points them at a scene block and reads it through this same
    // helper.
    std::int32_t Get(std::uint32_t element, std::uint32_t channel, std::uint32_t index) const
    {
        return E(element)->GetIndParam(channel, index);
    }

    void Select(int selected) { Put(kBackupKeySelect, 0, kKeySelectSelCh, selected); }

    // The scene chosen for store and recall, and the one last recalled.
    void SceneNumbers(int now, int last)
    {
        Put(kBackupMemoryScene, 0, kMemSceneNow, now);
        Put(kBackupMemoryScene, 0, kMemSceneLast, last);
    }

    // All choices are cleared first, so neither the power-on state nor an earlier call adds a
    // group the test did not ask for.
    void Choose(const QList<int>& choices)
    {
        for (int c = kPasteAll; c <= kPasteEQ; ++c)
            Put(kSetupPreference, std::uint32_t(c), 0, 0);
        for (const int c : choices)
            Put(kSetupPreference, std::uint32_t(c), 0, 1);
    }

    // Marks a channel as source or target by giving it one full column of kSettings.
    void SetSettings(std::uint32_t channel, bool copied)
    {
        for (const Setting& s : kSettings)
            Put(s.element, channel, s.index, copied ? s.copied : s.before);
    }

private slots:
    // Runs before every data row. The memory must be initialized and reset before its copier is
    // used, and the scene store needs the finished memory, which it is given as a plain pointer.
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_copy = m_memory->GetChCopy();
        QVERIFY(m_copy != nullptr);
        m_scenes = std::make_shared<SceneStore>(m_memory.get());
        m_copy->SetSceneAccess(std::make_unique<SceneAccessDouble>(m_scenes));
        // Equal numbers, so tests that do not set them work on the edit buffer.
        SceneNumbers(2, 2);
        gCallbackCalls = 0;
        gCallbackModule = gCallbackChannel = -1;
    }
    void cleanup()
    {
        // The plain pointer goes before the memory it points into. The scene store goes last, but
        // it was built on that memory and must not be used in between.
        m_copy = nullptr;
        m_memory.reset();
        m_scenes.reset();
    }

    void ownedByTheConsoleMemory()
    {
        QVERIFY(m_memory->GetGlobalCopy() != nullptr);
        QVERIFY(m_copy->GetBuffer() != nullptr);
        // The buffer holds the largest channel image, in whole words.
        QCOMPARE(m_copy->GetBufferSize(), 200u);
        QVERIFY(!m_copy->HasValidData());
        // Starts at 9 so that the 0 checked below must have been written by IsEmpty().
        std::uint16_t module = 9;
        QVERIFY(m_copy->IsEmpty(&module));
        QCOMPARE(module, std::uint16_t(0));
    }

    void selectedChannels_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("channel");
        // Selection numbers run through inputs 0 to 39, AUX 40 to 47, bus 48 to 55 and stereo 56
        // and 57. The AUX come before the buses here, though their module number 2 is higher than
        // the bus's 1: selection 47 is module 2, channel 7, and 48 is module 1, channel 0.
        QTest::newRow("input 1") << 0 << 0 << 0 << 0;
        QTest::newRow("input 40") << 39 << 0 << 0 << 39;
        QTest::newRow("AUX 1") << 40 << 0 << 2 << 0;
        QTest::newRow("AUX 8") << 47 << 0 << 2 << 7;
        QTest::newRow("bus 1") << 48 << 0 << 1 << 0;
        QTest::newRow("bus 8") << 55 << 0 << 1 << 7;
        QTest::newRow("stereo L") << 56 << 0 << 4 << 0;
        QTest::newRow("stereo R") << 57 << 0 << 4 << 1;
        QTest::newRow("past the stereo") << 58 << int(kMemStatusOutOfRange) << -1 << -1;
        QTest::newRow("60") << 60 << int(kMemStatusOutOfRange) << -1 << -1;
    }
    void selectedChannels()
    {
        QFETCH(int, selected);
        QFETCH(int, result);
        QFETCH(int, module);
        QFETCH(int, channel);
        std::uint16_t m = 0xFFFF, c = 0xFFFF;
        QCOMPARE(m_copy->GetModuleCh(std::uint32_t(selected), &m, &c), result);
        // On a refusal the row's -1 for module and channel is only a filler and is not compared.
        if (result == kMemStatusOK) {
            QCOMPARE(int(m), module);
            QCOMPARE(int(c), channel);
        }
        // The selected-channel parameter holds no number past the stereo; the copier is asked
        // for such a channel directly.
        if (result == kMemStatusOK) {
            Select(selected);
            QCOMPARE(m_copy->Copy(), result);
        } else {
            QCOMPARE(m_copy->ChannelCopy(std::uint32_t(selected), false), result);
        }
        // A refused copy must leave the buffer empty, and the module then reads 0, the same as for
        // an input. Callers have to look at the result of IsEmpty() and not at the module alone.
        QCOMPARE(m_copy->HasValidData(), result == kMemStatusOK);
        std::uint16_t copied = 0xFFFF;
        QCOMPARE(m_copy->IsEmpty(&copied), result != kMemStatusOK);
        QCOMPARE(int(copied), result == kMemStatusOK ? module : 0);
    }

    // Copy one channel, paste it onto another of the selected kind.
    void pastePairs_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("result");
        QTest::newRow("input onto input") << 3 << 12 << 0;
        QTest::newRow("AUX onto AUX") << 41 << 46 << 0;
        QTest::newRow("bus onto bus") << 49 << 54 << 0;
        QTest::newRow("stereo L onto stereo R") << 56 << 57 << 0;
        QTest::newRow("input onto bus 1") << 3 << 48 << int(kMemStatusDifferentKind);
        QTest::newRow("bus onto AUX") << 50 << 40 << int(kMemStatusDifferentKind);
        QTest::newRow("AUX onto stereo") << 40 << 56 << int(kMemStatusDifferentKind);
        QTest::newRow("input onto 60") << 3 << 60 << int(kMemStatusOutOfRange);
    }
    void pastePairs()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(int, result);
        Choose({kPasteFader});
        std::uint16_t sm = 0, sc = 0, tm = 0, tc = 0;
        QCOMPARE(m_copy->GetModuleCh(std::uint32_t(source), &sm, &sc), 0);
        // False only for 60, which has no module; its fader is then neither set nor read.
        const bool targetKnown = m_copy->GetModuleCh(std::uint32_t(target), &tm, &tc) == 0;
        // Indexed by module number, so the order is fixed and the matrix has to hold place 3
        // although no row uses it. Selection 50, for example, is module 1, channel 2, and uses
        // kBusFader.
        const std::uint32_t faders[] = {kInputFader, kBusFader, kAUXFader, kMatrixFader,
                                        kStereoFader};
        // The source gets 654 and the target 12, so the target's fader tells afterwards whether
        // the paste took place.
        Put(faders[sm], sc, 0, 654);
        if (targetKnown)
            Put(faders[tm], tc, 0, 12);
        Select(source);
        QCOMPARE(m_copy->Copy(), 0);
        m_copy->SetPasteCallbackProc(1, PasteCallback);
        if (targetKnown) {
            Select(target);
            QCOMPARE(m_copy->Paste(), result);
        } else {
            // Select() cannot be used for 60, because Put() would fail on reading the number back.
            QCOMPARE(m_copy->ChannelPaste(std::uint32_t(target), false, kAll), result);
        }
        if (targetKnown)
            QCOMPARE(Get(faders[tm], tc, 0), result == 0 ? 654 : 12);
        // The callback reports pastes that were made; a refused one must not call it.
        QCOMPARE(gCallbackCalls, result == 0 ? 1 : 0);
        if (result == 0) {
            QCOMPARE(gCallbackModule, int(tm));
            QCOMPARE(gCallbackChannel, int(tc));
        }
    }

    // Nothing has been copied since init(), so both ways to paste must refuse, with the selected
    // channel and with a channel given directly.
    void pasteBeforeCopy()
    {
        Select(5);
        QCOMPARE(m_copy->Paste(), int(kMemStatusNotAvailable));
        QCOMPARE(m_copy->ChannelPaste(5, false, kAll), int(kMemStatusNotAvailable));
    }

    // The paste carries only the chosen groups of settings.
    void pasteChoices_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<int>("pasted");
        QTest::newRow("nothing chosen") << QList<int>{} << 0x000;
        // 0x2FF is bits 0 to 7 and bit 9. The one left out is bit 8, the gate link, which stays
        // with the target even when everything is pasted. Gate on and delay time appear under no
        // single choice, only under this one.
        QTest::newRow("all but the links") << QList<int>{kPasteAll} << 0x2FF;
        QTest::newRow("all outweighs the others") << QList<int>{kPasteAll, kPasteFader} << 0x2FF;
        QTest::newRow("fader only") << QList<int>{kPasteFader} << 0x001;
        QTest::newRow("channel on") << QList<int>{kPasteOn} << 0x002;
        QTest::newRow("pan") << QList<int>{kPastePan} << 0x004;
        QTest::newRow("surround") << QList<int>{kPasteSurround} << 0x008;
        QTest::newRow("send levels") << QList<int>{kPasteSendLevel} << 0x010;
        QTest::newRow("send switches") << QList<int>{kPasteSendOn} << 0x020;
        QTest::newRow("EQ") << QList<int>{kPasteEQ} << 0x040;
        QTest::newRow("fader and EQ") << QList<int>{kPasteFader, kPasteEQ} << 0x041;
        QTest::newRow("sends") << QList<int>{kPasteSendLevel, kPasteSendOn} << 0x030;
    }
    void pasteChoices()
    {
        QFETCH(QList<int>, choices);
        QFETCH(int, pasted);
        SetSettings(2, true);
        SetSettings(6, false);
        QCOMPARE(m_copy->ChannelCopy(2, false), 0);
        // The choices are made after the copy, so the copy must have taken all settings and the
        // paste alone does the sorting. With nothing chosen the paste still succeeds but changes
        // nothing.
        Choose(choices);
        QCOMPARE(m_copy->ChannelPaste(6, false, kAll), 0);
        for (int i = 0; i < kNumSettings; ++i) {
            const Setting& s = kSettings[i];
            // Shifts bit i down and tests it. For 0x041 that is true at i = 0 and i = 6, so the
            // fader and the EQ gain must be the copied values and the other eight the target's
            // own.
            const bool carried = (pasted >> i & 1) != 0;
            QVERIFY2(Get(s.element, 6, s.index) == (carried ? s.copied : s.before),
                     qPrintable(QString("setting %1").arg(i)));
            // The copied channel is left as it was.
            QCOMPARE(Get(s.element, 2, s.index), s.copied);
        }
    }

    // Copy from the edit buffer or from the stored scene the user looks at.
    void copySource_data()
    {
        QTest::addColumn<bool>("fromScene");
        QTest::addColumn<bool>("sceneStored");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("fader");
        QTest::newRow("edit buffer") << false << true << 0 << 777;
        QTest::newRow("stored scene") << true << true << 0 << 333;
        QTest::newRow("empty scene") << true << false << int(kMemStatusNotAvailable) << 100;
    }
    void copySource()
    {
        QFETCH(bool, fromScene);
        QFETCH(bool, sceneStored);
        QFETCH(int, result);
        QFETCH(int, fader);
        // 333 goes into the scene before the edit buffer changes to 777, so the value pasted later
        // shows which of the two the copy read. The target's 100 remains if there was nothing to
        // copy.
        Put(kInputFader, 2, 0, 333);
        if (sceneStored)
            m_scenes->StoreEditBuffer(7);
        Put(kInputFader, 2, 0, 777);
        Put(kInputFader, 6, 0, 100);
        Choose({kPasteFader});
        SceneNumbers(fromScene ? 7 : 4, 4);
        Select(2);
        QCOMPARE(m_copy->Copy(), result);
        // Reading a stored scene leaves the scene elements on the edit buffer.
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());
        QCOMPARE(Get(kInputFader, 2, 0), 777);
        // Back to equal numbers before the paste; otherwise it would go into scene 7 and not into
        // the edit buffer that is checked below.
        SceneNumbers(4, 4);
        Select(6);
        QCOMPARE(m_copy->Paste(), result == 0 ? 0 : int(kMemStatusNotAvailable));
        QCOMPARE(Get(kInputFader, 6, 0), fader);
    }

    // Paste into the stored scene the user looks at; the edit buffer stays as it is.
    void pasteIntoScene_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("result");
        QTest::newRow("stored scene") << 0 << 0;
        QTest::newRow("protected scene") << 1 << int(kMemStatusProtected);
        QTest::newRow("read-only scene") << 2 << int(kMemStatusReadOnly);
        QTest::newRow("empty scene") << 3 << int(kMemStatusNotAvailable);
        QTest::newRow("scene memory full") << 4 << int(kMemStatusMemoryFull);
    }
    void pasteIntoScene()
    {
        QFETCH(int, state);
        QFETCH(int, result);
        // The order matters: channel 6 is set before the scene is stored, channel 2 after it.
        // Scene 9 therefore holds the target's old values, and the copied ones can reach it only
        // through the paste.
        SetSettings(6, false);
        if (state != 3)
            m_scenes->StoreEditBuffer(9);
        if (state == 1)
            m_scenes->protectedScenes.insert(9);
        if (state == 2)
            m_scenes->readOnlyScenes.insert(9);
        if (state == 4)
            m_scenes->failingWrites[9] = kMemStatusMemoryFull;
        const std::vector<std::uint8_t> before = m_scenes->scenes[9];
        SetSettings(2, true);
        Choose({kPasteFader, kPasteEQ});
        // The copy is made while the numbers are still equal and so takes the edit buffer. Only
        // then do 9 and 3 direct the paste to the scene.
        QCOMPARE(m_copy->ChannelCopy(2, false), 0);
        SceneNumbers(9, 3);
        Select(6);
        m_copy->SetPasteCallbackProc(2, PasteCallback);
        QCOMPARE(m_copy->Paste(), result);
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());
        // The edit buffer is not the destination.
        for (const Setting& s : kSettings)
            QCOMPARE(Get(s.element, 6, s.index), s.before);
        // A paste into a scene does not call the callback, not even when it succeeds.
        QCOMPARE(gCallbackCalls, 0);
        if (result != 0) {
            // After a refusal or a failed write the scene must be the same byte for byte, so a
            // half-written channel would be noticed.
            QVERIFY(m_scenes->scenes[9] == before);
            QCOMPARE(m_scenes->globalUndoClears, 0);
            return;
        }
        QCOMPARE(m_scenes->SceneValue(9, kInputFader, 6, 0), 777);
        QCOMPARE(m_scenes->SceneValue(9, kInputEQ, 6, 3), 50);
        // Channel on and delay were not chosen, so the scene keeps the target's 1 and 12 and not
        // the source's 0 and 4000.
        QCOMPARE(m_scenes->SceneValue(9, kInputChannelOn, 6, 0), 1);
        QCOMPARE(m_scenes->SceneValue(9, kInputDelay, 6, 3), 12);
        // A scene changed behind the global paste's back cannot be undone by it.
        QCOMPARE(m_scenes->globalUndoClears, 1);
    }

    // The same through the console memory's own scene memory.
    void pasteIntoTheSceneMemory_data()
    {
        QTest::addColumn<bool>("protect");
        QTest::addColumn<int>("result");
        QTest::newRow("stored scene") << false << 0;
        QTest::newRow("protected scene") << true << int(kMemStatusProtected);
    }
    void pasteIntoTheSceneMemory()
    {
        QFETCH(bool, protect);
        QFETCH(int, result);
        // Replaces the test double from init(); the copier takes ownership of the new access.
        m_copy->SetSceneAccess(std::unique_ptr<CSceneAccess>(mem_NewSceneAccess(m_memory.get())));
        CSceneMemory* scenes = m_memory->GetSceneMemory();
        SetSettings(6, false);
        Put(kInputFader, 2, 0, 333);
        Put(kInputEQ, 2, 3, 40);
        QCOMPARE(scenes->Store(0, 0, 9, kAll), int(kMemStatusOK));
        if (protect)
            QCOMPARE(scenes->SetProtect(9, 1, kAll), int(kMemStatusOK));
        SetSettings(2, true);
        Choose({kPasteFader, kPasteEQ});
        SceneNumbers(9, 3);
        // The copy comes from the stored scene the user looks at.
        Select(2);
        // Expected to succeed in both rows: protection stops a paste into the scene but not a copy
        // out of it.
        QCOMPARE(m_copy->Copy(), 0);
        SceneNumbers(3, 3);
        QCOMPARE(m_copy->ChannelPaste(6, false, kAll), 0);
        QCOMPARE(Get(kInputFader, 6, 0), 333);
        QCOMPARE(Get(kInputEQ, 6, 3), 40);
        // Back into the stored scene, from the edit buffer.
        SetSettings(6, false);
        QCOMPARE(m_copy->ChannelCopy(2, false), 0);
        SceneNumbers(9, 3);
        Select(6);
        QCOMPARE(m_copy->Paste(), result);
        QCOMPARE(m_memory->GetSceneTargetAddress(), m_memory->GetSceneBaseAddress());
        QCOMPARE(Get(kInputFader, 6, 0), 100);
        std::vector<std::uint8_t> block(scenes->GetWorkSize());
        std::uint8_t converted = 0;
        QCOMPARE(scenes->GetDataWithExpand(9, block.data(), &converted), 0);
        // Points the scene elements at the unpacked scene, so that Get() reads scene 9 without
        // recalling it over the edit buffer.
        m_memory->SetSceneTargetAddress(block.data());
        // The values are kept in variables and compared only after the address is restored. A
        // failing QCOMPARE would return at once and leave the elements pointing into a block that
        // is freed on return.
        const std::int32_t fader = Get(kInputFader, 6, 0);
        const std::int32_t eq = Get(kInputEQ, 6, 3);
        const std::int32_t delay = Get(kInputDelay, 6, 3);
        m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
        QCOMPARE(fader, result == 0 ? 777 : 100);
        QCOMPARE(eq, result == 0 ? 50 : -50);
        QCOMPARE(delay, 12);
    }

    void pasteCallbacks_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("stored");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("second") << 2 << true;
        QTest::newRow("none") << 0 << false;
        QTest::newRow("third") << 3 << false;
    }
    void pasteCallbacks()
    {
        QFETCH(int, which);
        QFETCH(bool, stored);
        // Only places 1 and 2 exist; any other number is refused and its function is not kept.
        QCOMPARE(m_copy->SetPasteCallbackProc(std::uint32_t(which), PasteCallback), stored);
        QCOMPARE(m_copy->ChannelCopy(40, false), 0);
        // AUX 1 onto AUX 4 with the choices as they are after the reset. The test counts calls
        // only, so it does not matter which settings were carried.
        QCOMPARE(m_copy->ChannelPaste(43, false, kAll), 0);
        QCOMPARE(gCallbackCalls, stored ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestChCopy)
#include "tst_chcopy.moc"
