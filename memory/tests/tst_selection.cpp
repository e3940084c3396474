/*
 * Sets a console memory to a named state and checks what each filter then answers: whether a
 * recalled scene value is let through, whether a value is pasted globally, and whether a channel
 * paste delivers a parameter. Each data row names its state as a few switches, a category mask and
 * a list of selected channels; the helpers write these into the element table, and the filters
 * read the same table through its pointer array. The pair tests check the link functions by
 * themselves. Settings have to be in place before a filter is asked, and a fresh memory per row
 * keeps one row's selections out of the next.
 */
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "memory/ChannelCopyFilter.h"
#include "memory/SceneRecallSafe.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

// The recall-safe, global paste and channel paste choices over a whole console memory.

namespace {

// Goes in as the last argument of each SetIndParam and filter call here, the place where the scene
// memory tests pass CElement::kAllDirtyKinds.
constexpr std::uint32_t kAll = 0x1FFF;

// Parameters of the enable elements.
constexpr std::uint32_t kEnable = 0;
// The recall-safe enable elements hold the on switch at 0, so their mode and mask sit at 1 and 2.
// The scene and the global element share this layout.
constexpr std::uint32_t kRecallSafeMode = 1;
constexpr std::uint32_t kRecallSafeIndMode = 2;
// The paste element has no on switch in front, so mode and mask sit one place lower than in the
// recall-safe elements. Mixing up the two sets would write the mask where the mode belongs.
constexpr std::uint32_t kGlobalPasteMode = 0;
constexpr std::uint32_t kGlobalPasteIndMode = 1;

// A preference number is passed where other elements take a channel; the parameter index is then
// 0.
constexpr std::uint32_t kPreferenceGlobalRecallSafe = 43;

// A selection switched on: element, channel.
using Selection = QList<QPair<int, int>>;

// Tells Choose() which settings to fill. Data rows carry it as an int, because the type is not
// declared to Qt's metatype system, and recallSafe() casts it back.
enum Record
{
    kSceneRecord,
    kGlobalRecord,
    kPasteRecord
};

} // namespace

// Lets a selection list be a test data column. It has to stand at global scope because it
// specializes a Qt template, and the alias keeps the comma of QPair<int, int> out of the macro
// argument.
Q_DECLARE_METATYPE(Selection)

class TestSelection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // Borrowed from m_memory, so it is valid only while that object lives; init() fetches it again
    // for each new memory.
    CElement** m_elements = nullptr;

    CElement* E(std::uint32_t e) const { return m_elements[e]; }

    // Writes past the linked-parameter rules, so that a test sets exactly the state it names.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        // With the pair rules active, a write to one channel could also change its partner. The
        // group test needs channels 4 and 5 to hold 1 and 0 although they are paired.
        m_memory->SetGroupPairEnable(0);
        E(element)->SetIndParam(channel, index, value, kAll);
        // Switched on again before returning, so the filters and pair functions under test run
        // with the pair rules active.
        m_memory->SetGroupPairEnable(1);
        // Reads the value back, so a setting that was refused or altered shows up here and not as
        // a puzzling filter answer. QCOMPARE returns from this helper only: the test is marked as
        // failed, but its body goes on.
        QCOMPARE(E(element)->GetIndParam(channel, index), value);
    }

    // Enable switch, all-parameters mode and category mask of one record, and its selections.
    void Choose(Record record, int enable, int allMode, int categories, const Selection& selected)
    {
        // The paste record has no enable switch, so the enable argument is ignored there and
        // callers pass 0.
        switch (record) {
        case kSceneRecord:
            Put(kSceneRecallSafeEnable, 0, kEnable, enable);
            Put(kSceneRecallSafeEnable, 0, kRecallSafeMode, allMode);
            Put(kSceneRecallSafeEnable, 0, kRecallSafeIndMode, categories);
            break;
        case kGlobalRecord:
            Put(kGlobalRecallSafeEnable, 0, kEnable, enable);
            Put(kGlobalRecallSafeEnable, 0, kRecallSafeMode, allMode);
            Put(kGlobalRecallSafeEnable, 0, kRecallSafeIndMode, categories);
            break;
        case kPasteRecord:
            Put(kGlobalPasteEnable, 0, kGlobalPasteMode, allMode);
            Put(kGlobalPasteEnable, 0, kGlobalPasteIndMode, categories);
            break;
        }
        // Selections are only switched on. Nothing clears earlier ones, so this counts on the
        // fresh memory that init() builds before each row.
        for (const auto& s : selected)
            Put(s.first, s.second, 0, 1);
    }

    // Sets the pair switch on both partners, because Put() holds back the rules that might carry
    // it across. PairInputs(4) pairs channels 4 and 5.
    void PairInputs(std::uint32_t first)
    {
        Put(kInputPair, first, 0, 1);
        Put(kInputPair, first + 1, 0, 1);
    }

private slots:
    // Qt Test runs this before every data row, not just once per test function, so each row starts
    // from the power-on state. The element table is fetched last, once the memory is set up.
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_elements = m_memory->GetElements();
    }
    void cleanup() { m_memory.reset(); }

    // In the last column 1 means the recalled value goes through and 0 means the console keeps its
    // own. The category mask counts only when all mode is off: 1 is bit 0 (faders), 8 is bit 3
    // (EQ), 32 is bit 5 (gate) and 64 is bit 6 (send levels).
    void recallSafe_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("globalPreference");
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("allMode");
        QTest::addColumn<int>("categories");
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<bool>("pair45");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("delivered");

        const Selection in4{{kSceneRecallSafeIn, 4}};
        QTest::newRow("enable off delivers a selected fader")
            << int(kSceneRecord) << false << 0 << 1 << 0 << in4 << false << int(kInputFader) << 0
            << 4 << 1;
        QTest::newRow("all mode keeps the selected fader")
            << int(kSceneRecord) << false << 1 << 1 << 0 << in4 << false << int(kInputFader) << 0
            << 4 << 0;
        QTest::newRow("all mode keeps the selected phase")
            << int(kSceneRecord) << false << 1 << 1 << 0 << in4 << false << int(kInputPhase) << 0
            << 4 << 0;
        QTest::newRow("an unselected channel is recalled")
            << int(kSceneRecord) << false << 1 << 1 << 0 << in4 << false << int(kInputFader) << 0
            << 5 << 1;
        // Only channel 4 is selected, yet channel 5 is kept too, because the pair extends the
        // protection to the partner. The row before asks the same without the pair and gets 1.
        QTest::newRow("the paired partner keeps its fader")
            << int(kSceneRecord) << false << 1 << 1 << 0 << in4 << true << int(kInputFader) << 0
            << 5 << 0;
        QTest::newRow("faders only: selected fader kept")
            << int(kSceneRecord) << false << 1 << 0 << 1 << in4 << false << int(kInputFader) << 0
            << 4 << 0;
        QTest::newRow("faders only: selected phase recalled")
            << int(kSceneRecord) << false << 1 << 0 << 1 << in4 << false << int(kInputPhase) << 0
            << 4 << 1;
        QTest::newRow("faders only: selected on switch recalled")
            << int(kSceneRecord) << false << 1 << 0 << 1 << in4 << false << int(kInputChannelOn)
            << 0 << 4 << 1;
        QTest::newRow("EQ only (bit 3): selected EQ gain kept")
            << int(kSceneRecord) << false << 1 << 0 << 8 << in4 << false << int(kInputEQ) << 3 << 4
            << 0;
        QTest::newRow("gate only: the gate link is not classified")
            << int(kSceneRecord) << false << 1 << 0 << 32 << in4 << false << int(kInputGate) << 1
            << 4 << 1;
        QTest::newRow("gate only: the gate threshold is kept")
            << int(kSceneRecord) << false << 1 << 0 << 32 << in4 << false << int(kInputGate) << 10
            << 4 << 0;
        QTest::newRow("send levels: an AUX level is kept")
            << int(kSceneRecord) << false << 1 << 0 << 64 << in4 << false << int(kInputAUX) << 5
            << 4 << 0;
        QTest::newRow("send levels: an AUX on switch is recalled")
            << int(kSceneRecord) << false << 1 << 0 << 64 << in4 << false << int(kInputAUX) << 3
            << 4 << 1;
        // All mode is on and ten category bits are set, yet the pair switch is still recalled: a
        // parameter that the filter does not classify cannot be protected.
        QTest::newRow("a parameter without a row is always recalled")
            << int(kSceneRecord) << false << 1 << 1 << 0x3FF << in4 << false << int(kInputPair) << 0
            << 4 << 1;
        // One selection at channel 0 stands for both sides, so asking for channel 1 also answers
        // 0. Buses differ: in the next row bus 2 is selected and bus 3 is still recalled.
        QTest::newRow("the stereo selection covers L and R")
            << int(kSceneRecord) << false << 1 << 1 << 0 << Selection{{kSceneRecallSafeStereo, 0}}
            << false << int(kStereoFader) << 0 << 1 << 0;
        QTest::newRow("a bus selection is by bus")
            << int(kSceneRecord) << false << 1 << 1 << 0 << Selection{{kSceneRecallSafeBus, 2}}
            << false << int(kBusFader) << 0 << 3 << 1;
        // Mode and mask are both 0, which would protect no input channel, but the effect is kept
        // all the same. The selection is at 0 while the channel asked is 3.
        QTest::newRow("an effect is selected whatever the modes")
            << int(kSceneRecord) << false << 1 << 0 << 0 << Selection{{kSceneRecallSafeEffect, 0}}
            << false << int(kEffect) << 20 << 3 << 0;
        // The scene settings would keep this fader. With the preference on they are passed over
        // for the global ones, whose enable is still off after the reset, so the value is
        // delivered.
        QTest::newRow("preference 43 reads the global setting, which is off")
            << int(kSceneRecord) << true << 1 << 1 << 0 << in4 << false << int(kInputFader) << 0
            << 4 << 1;
        QTest::newRow("preference 43 reads the global selection")
            << int(kGlobalRecord) << true << 1 << 1 << 0 << Selection{{kGlobalRecallSafeIn, 4}}
            << false << int(kInputFader) << 0 << 4 << 0;
        QTest::newRow("without preference 43 the global selection is not read")
            << int(kGlobalRecord) << false << 1 << 1 << 0 << Selection{{kGlobalRecallSafeIn, 4}}
            << false << int(kInputFader) << 0 << 4 << 1;
    }

    // The filter takes the parameter before the channel, while SetIndParam, GetIndParam and Put()
    // take the channel first. Keep this in mind when adding a call, as both are plain integers and
    // the compiler will not notice a swap.
    void recallSafe()
    {
        QFETCH(int, record);
        QFETCH(bool, globalPreference);
        QFETCH(int, enable);
        QFETCH(int, allMode);
        QFETCH(int, categories);
        QFETCH(Selection, selected);
        QFETCH(bool, pair45);
        QFETCH(int, element);
        QFETCH(int, parameter);
        QFETCH(int, channel);
        QFETCH(int, delivered);

        Put(kSetupPreference, kPreferenceGlobalRecallSafe, 0, globalPreference ? 1 : 0);
        Choose(static_cast<Record>(record), enable, allMode, categories, selected);
        if (pair45)
            PairInputs(4);
        // Read after all settings are made, so the comparison at the end shows only what the
        // filter call itself did.
        const std::int32_t before = E(element)->GetIndParam(channel, parameter);
        QCOMPARE(int(mem_SceneRecallSafe(m_elements, element, parameter, channel, before, kAll)),
                 delivered);
        // A plain filter answer changes nothing.
        QCOMPARE(E(element)->GetIndParam(channel, parameter), before);
    }

    void recallSafeGroupOfAPair_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("takesValue");
        // Index 4 selected, 4 and 5 paired: both keep their group settings, and the one that
        // is not selected takes the selected one's.
        QTest::newRow("the unselected partner asked") << 5 << 4 << 5;
        QTest::newRow("the selected channel asked") << 4 << 4 << 5;
    }

    // Here the filter does more than answer. Channel 4 holds 1 and channel 5 holds 0; asked about
    // either one with a recalled 0, it returns false and also copies the 1 of the selected channel
    // 4 to channel 5. Both channels therefore read 1 afterwards.
    void recallSafeGroupOfAPair()
    {
        QFETCH(int, asked);
        QFETCH(int, kept);
        QFETCH(int, takesValue);
        constexpr std::uint32_t kInGroupFader3 = 2;
        Choose(kSceneRecord, 1, 1, 0, {{kSceneRecallSafeIn, 4}});
        PairInputs(4);
        Put(kInputGroup, 4, kInGroupFader3, 1);
        Put(kInputGroup, 5, kInGroupFader3, 0);
        QVERIFY(!mem_SceneRecallSafe(m_elements, kInputGroup, kInGroupFader3, asked, 0, kAll));
        QCOMPARE(E(kInputGroup)->GetIndParam(takesValue, kInGroupFader3), 1);
        QCOMPARE(E(kInputGroup)->GetIndParam(kept, kInGroupFader3), 1);
    }

    void recallSafeGroupOfSingleChannel()
    {
        // Without a pair, a group setting of the unselected neighbour is recalled untouched.
        constexpr std::uint32_t kInGroupMute1 = 8;
        Choose(kSceneRecord, 1, 1, 0, {{kSceneRecallSafeIn, 4}});
        Put(kInputGroup, 4, kInGroupMute1, 1);
        Put(kInputGroup, 5, kInGroupMute1, 0);
        // Channel 5 may take the recalled 1, but the filter only says so and does not write it.
        // That is why the last check still finds 0, which also shows that the 1 of channel 4 was
        // not copied over as it would be for a pair.
        QVERIFY(mem_SceneRecallSafe(m_elements, kInputGroup, kInGroupMute1, 5, 1, kAll));
        QVERIFY(!mem_SceneRecallSafe(m_elements, kInputGroup, kInGroupMute1, 4, 0, kAll));
        QCOMPARE(E(kInputGroup)->GetIndParam(5, kInGroupMute1), 0);
    }

    void pairTests_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("test");
        QTest::addColumn<bool>("paired");
        // test: 0 input, 1 gate, 2 comp, 3 surround, 4 bus, 5 bus comp, 6 AUX, 7 AUX comp
        QTest::newRow("input pair") << int(kInputPair) << 6 << 0 << 1 << 0 << true;
        QTest::newRow("input unpaired") << int(kInputPair) << 6 << 0 << 0 << 0 << false;
        // Each kind of link has its own parameter: 1 on the gate, 2 on the compressors. A gate
        // link satisfies the gate test but not the plain input test, as the next row shows, and
        // the bus compressor link behaves likewise towards the bus test.
        QTest::newRow("gate link") << int(kInputGate) << 6 << 1 << 1 << 1 << true;
        QTest::newRow("gate link does not pair the faders")
            << int(kInputGate) << 6 << 1 << 1 << 0 << false;
        QTest::newRow("comp link") << int(kInputComp) << 6 << 2 << 1 << 2 << true;
        QTest::newRow("surround link") << int(kInputSurround) << 6 << 1 << 1 << 3 << true;
        QTest::newRow("bus pair") << int(kBusPair) << 2 << 0 << 1 << 4 << true;
        QTest::newRow("bus comp link") << int(kBusComp) << 2 << 2 << 1 << 5 << true;
        QTest::newRow("bus comp link, plain bus test")
            << int(kBusComp) << 2 << 2 << 1 << 4 << false;
        QTest::newRow("AUX pair") << int(kAUXPair) << 2 << 0 << 1 << 6 << true;
        QTest::newRow("AUX comp link") << int(kAUXComp) << 2 << 2 << 1 << 7 << true;
    }

    void pairTests()
    {
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(int, test);
        QFETCH(bool, paired);
        // The order must match the test numbers used in the data rows, since the column is a
        // direct index into this array.
        const PairTestProc tests[] = {checkPairInput,     checkPairInputGate, checkPairInputComp,
                                      checkPairInputSurr, checkPairBus,       checkPairBusComp,
                                      checkPairAUX,       checkPairAUXComp};
        Put(element, channel, index, value);
        QCOMPARE(tests[test](m_elements, channel), paired);
        // The default function answers false whatever link the row has set.
        QVERIFY(!checkPairDefault(m_elements, channel));
    }

    // The sense is opposite to recall safe: a selection lets a value through here, where there it
    // holds the value back. So an unclassified parameter is never pasted, although it is always
    // recalled.
    void globalPaste_data()
    {
        QTest::addColumn<int>("allMode");
        QTest::addColumn<int>("categories");
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("pasted");
        const Selection in4{{kGlobalPasteIn, 4}};
        QTest::newRow("all mode pastes a selected fader")
            << 1 << 0 << in4 << int(kInputFader) << 0 << 4 << 1;
        QTest::newRow("an unselected channel is not pasted")
            << 1 << 0 << in4 << int(kInputFader) << 0 << 5 << 0;
        QTest::newRow("a parameter without a row is never pasted")
            << 1 << 0x3FF << in4 << int(kInputPair) << 0 << 4 << 0;
        QTest::newRow("on switches only: the fader is not pasted")
            << 0 << 2 << in4 << int(kInputFader) << 0 << 4 << 0;
        QTest::newRow("on switches only: the on switch is pasted")
            << 0 << 2 << in4 << int(kInputChannelOn) << 0 << 4 << 1;
        // Category 2 is bit 1, the on switches. It also covers the mute assignments among the
        // group parameters, so more than the channel on switch is pasted.
        QTest::newRow("on switches only: the mute groups are pasted")
            << 0 << 2 << in4 << int(kInputGroup) << 9 << 4 << 1;
        QTest::newRow("the AUX selection pastes an AUX EQ")
            << 1 << 0 << Selection{{kGlobalPasteAUX, 7}} << int(kAUXEQ) << 15 << 7 << 1;
        // Mode and mask are both 0 and the value is still pasted, so this selection does not
        // depend on a category.
        QTest::newRow("the input master fader with its enable")
            << 0 << 0 << Selection{{kGlobalPasteInMasterFader, 0}} << int(kSceneInputGroup) << 25
            << 0 << 1;
    }

    void globalPaste()
    {
        QFETCH(int, allMode);
        QFETCH(int, categories);
        QFETCH(Selection, selected);
        QFETCH(int, element);
        QFETCH(int, parameter);
        QFETCH(int, channel);
        QFETCH(int, pasted);
        Choose(kPasteRecord, 0, allMode, categories, selected);
        QCOMPARE(int(mem_GlobalPasteFilter(m_elements, element, parameter, channel, 0, kAll)),
                 pasted);
    }

    // A paste setting is valid when it could paste something. A mode or mask without a channel is
    // not enough, nor is a channel without either; an effect needs no category.
    void pasteSettingValidity_data()
    {
        QTest::addColumn<int>("allMode");
        QTest::addColumn<int>("categories");
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<int>("valid");
        QTest::newRow("nothing chosen") << 1 << 0x3FF << Selection{} << 0;
        QTest::newRow("a channel but no category") << 0 << 0 << Selection{{kGlobalPasteIn, 4}} << 0;
        QTest::newRow("a channel in all mode") << 1 << 0 << Selection{{kGlobalPasteIn, 4}} << 1;
        // Input 35 has no compressor, so choosing only dynamics (16) for it leaves nothing to
        // paste and the answer is 0. Input 31 has one, and the same mask gives 1.
        QTest::newRow("dynamics of an input without a compressor")
            << 0 << 16 << Selection{{kGlobalPasteIn, 35}} << 0;
        QTest::newRow("dynamics of an input with a compressor")
            << 0 << 16 << Selection{{kGlobalPasteIn, 31}} << 1;
        QTest::newRow("an effect alone") << 0 << 0 << Selection{{kGlobalPasteEffect, 0}} << 1;
    }

    void pasteSettingValidity()
    {
        QFETCH(int, allMode);
        QFETCH(int, categories);
        QFETCH(Selection, selected);
        QFETCH(int, valid);
        Choose(kPasteRecord, 0, allMode, categories, selected);
        QCOMPARE(mem_CheckPasteSettingValidity(m_elements), valid);
    }

    // The choices are preference numbers: 23 everything, 24 fader, 25 on, 26 pan, 27 surround, 28
    // send levels, 29 send switches, 30 EQ.
    void channelPaste_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<bool>("panLinked");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delivered");
        const QList<int> fader{24};
        QTest::newRow("fader choice: fader") << fader << false << int(kInputFader) << 0 << 1;
        QTest::newRow("fader choice: fade time") << fader << false << int(kInputFader) << 1 << 0;
        QTest::newRow("fader choice: EQ") << fader << false << int(kInputEQ) << 3 << 0;
        QTest::newRow("no choice: fader") << QList<int>{} << false << int(kInputFader) << 0 << 0;
        // Even the choice of everything leaves out the gate link, the bus compressor link and a
        // linked AUX pan.
        QTest::newRow("everything: gate link refused")
            << QList<int>{23} << false << int(kInputGate) << 1 << 0;
        QTest::newRow("everything: gate type")
            << QList<int>{23} << false << int(kInputGate) << 5 << 1;
        QTest::newRow("everything: bus comp link refused")
            << QList<int>{23} << false << int(kBusComp) << 2 << 0;
        QTest::newRow("everything: linked AUX pan refused")
            << QList<int>{23} << true << int(kInputAUXPan) << 2 << 0;
        QTest::newRow("on choice: matrix on")
            << QList<int>{25} << false << int(kMatrixChannelOn) << 0 << 1;
        QTest::newRow("pan choice: stereo balance")
            << QList<int>{26} << false << int(kStereoBalance) << 0 << 1;
        QTest::newRow("surround choice: any surround parameter")
            << QList<int>{27} << false << int(kInputSurround) << 12 << 1;
        QTest::newRow("send levels: a level")
            << QList<int>{28} << false << int(kInputAUX) << 2 << 1;
        QTest::newRow("send levels: an on switch")
            << QList<int>{28} << false << int(kInputAUX) << 33 << 0;
        QTest::newRow("send levels: a to-matrix level")
            << QList<int>{28} << false << int(kBusToMatrix) << 3 << 1;
        // The linked AUX pan follows the send levels when these are chosen alone. Adding the pan
        // choice (26) refuses it, and with the link off the same two choices deliver it again.
        QTest::newRow("send levels: an AUX pan")
            << QList<int>{28} << true << int(kInputAUXPan) << 2 << 1;
        QTest::newRow("send levels and pans: a linked AUX pan")
            << QList<int>{26, 28} << true << int(kInputAUXPan) << 2 << 0;
        QTest::newRow("send levels and pans: an unlinked AUX pan")
            << QList<int>{26, 28} << false << int(kInputAUXPan) << 2 << 1;
        QTest::newRow("send switches: an on switch")
            << QList<int>{29} << false << int(kInputAUX) << 33 << 1;
        QTest::newRow("send switches: a to-matrix on")
            << QList<int>{29} << false << int(kStereoToMatrix) << 14 << 1;
        QTest::newRow("send switches: a to-matrix level")
            << QList<int>{29} << false << int(kStereoToMatrix) << 15 << 0;
        QTest::newRow("EQ choice: matrix EQ")
            << QList<int>{30} << false << int(kMatrixEQ) << 5 << 1;
    }

    void channelPaste()
    {
        QFETCH(QList<int>, choices);
        QFETCH(bool, panLinked);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, delivered);
        // Writes all eight choices, also the ones that are off, so the result does not depend on
        // their power-on values.
        for (std::uint32_t channel = 23; channel <= 30; ++channel)
            Put(kSetupPreference, channel, 0, choices.contains(int(channel)) ? 1 : 0);
        // Parameter 2 of the pan link element is the one that decides the AUX pan rows.
        Put(kScenePanLink, 0, 2, panLinked ? 1 : 0);
        QCOMPARE(int(mem_CopyFilter(m_elements, element, index, 0, 0, kAll)), delivered);
    }
};

// Builds a main() on QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
