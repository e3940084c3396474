/*
 * Exercises the rules that keep two channels of a pair equal, or deliberately apart, when one of
 * them is written. Most cases are rows of start cells, one write, a result and expected cells, run
 * by the shared runWriteRow; the callbacks, the M/S rule, the disabled state and the rule table
 * have test bodies of their own. Channels count from 0 and a pair is an even channel with the next
 * one, so 3 belongs with 2. Rows write either half, since a rule has to find the partner in both
 * directions.
 */
#include "LinkTestRows.h"
#include "model/GroupProcTableRows.h"
#include "model/rules/PairRules.h"

#include <cstring>

// Channel pairs: the pair switches, the pair copies, the gate link, the sends of paired AUX
// buses, the routing of stereo inputs and the AUX bus type.

namespace {

constexpr int kOK = RuleFixture::kOK;
constexpr int kRefused = RuleFixture::kSameParam;
constexpr int kNoChannels = RuleFixture::kOutOfRange;

// The pair callbacks of the console memory, recorded.
int gChannelCallback = -1;
int gBusCallback = -1;
int gAUXCallback = -1;
// The recorders take an unsigned short, which never becomes negative when stored in an int, so -1
// in a variable means that its callback was not called.
void recordChannel(unsigned short channel)
{
    gChannelCallback = channel;
}
void recordBus(unsigned short channel)
{
    gBusCallback = channel;
}
void recordAUX(unsigned short channel)
{
    gAUXCallback = channel;
}

} // namespace

class TestPairRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name and _data at the end.
    // Both have to stay under private slots, or they are not found.
    void pairCopies_data();
    void pairCopies() { runWriteRow(); }
    void pairSwitches_data();
    void pairSwitches() { runWriteRow(); }
    void pairCallbacks_data();
    void pairCallbacks();
    void pairMS_data();
    void pairMS();
    void gate_data();
    void gate() { runWriteRow(); }
    void sends_data();
    void sends() { runWriteRow(); }
    void routing_data();
    void routing() { runWriteRow(); }
    void auxPair_data();
    void auxPair() { runWriteRow(); }
    void auxType_data();
    void auxType() { runWriteRow(); }
    void disabledHandlingChangesTheWrittenChannelOnly();
    void everyRowOfTheseFamiliesHasItsRule();
};

// Rows with a pair expect the partner to take the written value itself, not a step. Rows without
// one, or with a pair of another kind, expect it to keep its old value.
void TestPairRules::pairCopies_data()
{
    addWriteColumns();
    QTest::newRow("input insert follows the input pair")
        << paired(kInputPair, 2) << Recall::None << at(kInputInsert, 2, "kInsertOn", 1) << kOK
        << Cells{at(kInputInsert, 3, "kInsertOn", 1)};
    QTest::newRow("input insert of an unpaired channel stays its own")
        << Cells{} << Recall::None << at(kInputInsert, 3, "kInsertOn", 1) << kOK
        << Cells{at(kInputInsert, 3, "kInsertOn", 1), at(kInputInsert, 2, "kInsertOn", 0)};
    QTest::newRow("input recall safe follows from the second channel")
        << paired(kInputPair, 6) << Recall::None << at(kSceneRecallSafeIn, 7, "kRecallSafeIndex", 1)
        << kOK << Cells{at(kSceneRecallSafeIn, 6, "kRecallSafeIndex", 1)};
    QTest::newRow("input fade time follows the input pair")
        << paired(kInputPair, 0) << Recall::None
        << at(kGlobalInputFadeTime, 0, "kFadeTimeIndex", 120) << kOK
        << Cells{at(kGlobalInputFadeTime, 1, "kFadeTimeIndex", 120)};
    QTest::newRow("bus fade time follows the bus pair")
        << paired(kBusPair, 4) << Recall::None << at(kGlobalBusFadeTime, 5, "kFadeTimeIndex", 30)
        << kOK << Cells{at(kGlobalBusFadeTime, 4, "kFadeTimeIndex", 30)};
    // AUX 4 and 5 are paired here instead of the buses with the same numbers, so the row also
    // fails if the rule looks at the wrong kind of pair.
    QTest::newRow("bus fade time of an unpaired bus stays its own")
        << paired(kAUXPair, 4) << Recall::None << at(kGlobalBusFadeTime, 5, "kFadeTimeIndex", 30)
        << kOK << Cells{at(kGlobalBusFadeTime, 4, "kFadeTimeIndex", 0)};
    QTest::newRow("bus insert follows the bus pair, every index")
        << paired(kBusPair, 0) << Recall::None << at(kBusInsert, 0, "kInsertLocInsert", 2) << kOK
        << Cells{at(kBusInsert, 1, "kInsertLocInsert", 2)};
    QTest::newRow("AUX send pre point follows the AUX pair")
        << paired(kAUXPair, 2) << Recall::None << at(kAuxSendPrePoint, 3, "kPrePoint", 0) << kOK
        << Cells{at(kAuxSendPrePoint, 2, "kPrePoint", 0)};
    QTest::newRow("AUX insert follows the AUX pair, not the bus pair")
        << paired(kBusPair, 2) << Recall::None << at(kAUXInsert, 2, "kInsertOn", 1) << kOK
        << Cells{at(kAUXInsert, 3, "kInsertOn", 0)};
    QTest::newRow("stereo attenuator follows the stereo pair")
        << paired(kStereoPair, 0) << Recall::None << at(kStereoAttenuator, 0, "kAtt", -200) << kOK
        << Cells{at(kStereoAttenuator, 1, "kAtt", -200)};
    QTest::newRow("stereo fade time of an unpaired stereo bus stays its own")
        << Cells{} << Recall::None << at(kGlobalStereoFadeTime, 1, "kFadeTimeIndex", 50) << kOK
        << Cells{at(kGlobalStereoFadeTime, 0, "kFadeTimeIndex", 0)};
    QTest::newRow("bus to stereo on follows the bus pair")
        << paired(kBusPair, 2) << Recall::None << at(kBusToStereo, 2, "kBusToStereoLevel", 700)
        << kOK << Cells{at(kBusToStereo, 3, "kBusToStereoLevel", 700)};
    // Of the two bus to stereo parameters tested, the level is copied and the pan is not, even
    // with the same pair and the same written channel.
    QTest::newRow("bus to stereo pan of a paired bus stays its own")
        << paired(kBusPair, 2) << Recall::None << at(kBusToStereo, 2, "kBusToStereoPan", -20) << kOK
        << Cells{at(kBusToStereo, 3, "kBusToStereoPan", 0)};
    QTest::newRow("scene pair mode is accepted on its one channel")
        << Cells{} << Recall::None << at(kScenePairMode, 0, "kPairMode", 2) << kOK
        << Cells{at(kScenePairMode, 0, "kPairMode", 2)};
    // The element has no channels, so the write ends with the out of range result and there are no
    // cells to compare.
    QTest::newRow("matrix sends of an AUX bus do not exist on this console")
        << paired(kAUXPair, 0) << Recall::None << at(kAUXToMatrix, 0, "kBusToMatrix1On", 1)
        << kNoChannels << Cells{};
}

void TestPairRules::pairSwitches_data()
{
    addWriteColumns();
    QTest::newRow("bus pair on switches the partner on")
        << Cells{} << Recall::None << at(kBusPair, 2, "kPair", 1) << kOK
        << Cells{at(kBusPair, 2, "kPair", 1), at(kBusPair, 3, "kPair", 1)};
    // The write goes to channel 3, the second of the pair, and has to clear the link on channel 2
    // as well. A link left on would keep the compressors coupled after the pair is gone.
    QTest::newRow("bus pair off clears both compressor links")
        << paired(kBusPair, 2) +
               Cells{at(kBusComp, 2, "kCompLink", 1), at(kBusComp, 3, "kCompLink", 1)}
        << Recall::None << at(kBusPair, 3, "kPair", 0) << kOK
        << Cells{at(kBusPair, 2, "kPair", 0), at(kBusComp, 2, "kCompLink", 0),
                 at(kBusComp, 3, "kCompLink", 0)};
    QTest::newRow("stereo pair on switches the other side on")
        << Cells{} << Recall::None << at(kStereoPair, 1, "kPair", 1) << kOK
        << Cells{at(kStereoPair, 0, "kPair", 1)};
    // The start state has no stereo pair, and the insert is still copied; the fade time of an
    // unpaired stereo bus is not.
    QTest::newRow("stereo insert is one switch for both sides, paired or not")
        << Cells{} << Recall::None << at(kStereoInsert, 1, "kInsertLocInsert", 2) << kOK
        << Cells{at(kStereoInsert, 0, "kInsertLocInsert", 2)};
    QTest::newRow("input pair on switches the partner on")
        << Cells{} << Recall::None << at(kInputPair, 4, "kPair", 1) << kOK
        << Cells{at(kInputPair, 5, "kPair", 1)};
    // Both kinds of link are set on both channels first, so each of the four zeros expected
    // afterwards must come from the unpairing.
    QTest::newRow("input pair off clears the gate and compressor links of both")
        << paired(kInputPair, 4) +
               Cells{at(kInputGate, 4, "kGateLink", 1), at(kInputGate, 5, "kGateLink", 1),
                     at(kInputComp, 4, "kCompLink", 1), at(kInputComp, 5, "kCompLink", 1)}
        << Recall::None << at(kInputPair, 4, "kPair", 0) << kOK
        << Cells{at(kInputPair, 5, "kPair", 0), at(kInputGate, 4, "kGateLink", 0),
                 at(kInputGate, 5, "kGateLink", 0), at(kInputComp, 4, "kCompLink", 0),
                 at(kInputComp, 5, "kCompLink", 0)};
    // The start state is empty, so the expected 1 on both sides is the value a new fixture has for
    // this stereo input.
    QTest::newRow("a stereo input cannot be unpaired")
        << Cells{} << Recall::None << at(kInputPair, 33, "kPair", 0) << kRefused
        << Cells{at(kInputPair, 32, "kPair", 1), at(kInputPair, 33, "kPair", 1)};
}

// Each row expects one callback to receive the lower channel of the pair and the other two to stay
// at -1, so a rule that called the wrong one fails too.
void TestPairRules::pairCallbacks_data()
{
    QTest::addColumn<Cell>("write");
    QTest::addColumn<int>("channelCallback");
    QTest::addColumn<int>("busCallback");
    QTest::addColumn<int>("auxCallback");
    QTest::newRow("pairing input 5 hands over the pair's first channel 4")
        << at(kInputPair, 5, "kPair", 1) << 4 << -1 << -1;
    QTest::newRow("pairing input 4 hands over 4") << at(kInputPair, 4, "kPair", 1) << 4 << -1 << -1;
    // This name counts buses from 1, as the AUX row does, while the input rows name channels from
    // 0. Bus 8 is channel 7 and its pair starts at 6.
    QTest::newRow("pairing bus 8 hands over 6") << at(kBusPair, 7, "kPair", 1) << -1 << 6 << -1;
    QTest::newRow("pairing AUX 4 hands over 2") << at(kAUXPair, 3, "kPair", 1) << -1 << -1 << 2;
}

void TestPairRules::pairCallbacks()
{
    QFETCH(Cell, write);
    QFETCH(int, channelCallback);
    QFETCH(int, busCallback);
    QFETCH(int, auxCallback);
    RuleFixture fixture;
    // The recorders are global and outlive the fixture. Without this reset a row would see the
    // channel recorded by the row before it.
    gChannelCallback = gBusCallback = gAUXCallback = -1;
    // The callbacks are installed through one element but expected for writes to three different
    // ones, so they do not belong to the element that installs them.
    CElement* first = fixture.element(0);
    first->SetChPairCallbackProc(recordChannel);
    first->SetBusPairCallbackProc(recordBus);
    first->SetAUXPairCallbackProc(recordAUX);
    QCOMPARE(fixture.set(write.element, write.channel, write.index, write.value), kOK);
    QCOMPARE(gChannelCallback, channelCallback);
    QCOMPARE(gBusCallback, busCallback);
    QCOMPARE(gAUXCallback, auxCallback);
}

// The M/S switch has no range on this console (0 to 0), so no write reaches its rule; the rule
// is asked directly.
void TestPairRules::pairMS_data()
{
    QTest::addColumn<Cells>("start");
    QTest::addColumn<std::uint32_t>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Cells>("after");
    // The two channel pans differ in sign so that centring both is visible. Pan link is on for AUX
    // 3 and 4 but is not set for AUX 5 and 6, whose pan of 20 has to survive.
    const Cells pans{
        at(kInputChannelPan, 6, "kChannelPan", 30), at(kInputChannelPan, 7, "kChannelPan", -30),
        at(kInputAUXPan, 6, "kAUX0304Pan", 20),     at(kInputAUXPan, 7, "kAUX0304Pan", 20),
        at(kInputAUXPan, 6, "kAUX0506Pan", 20),     at(kScenePanLink, 0, "kPanLinkAUX0304", 1)};
    QTest::newRow("M/S on centres both pans and the linked AUX pans")
        << paired(kInputPair, 6) + pans << 7u << 1 << true
        << Cells{at(kInputChannelPan, 6, "kChannelPan", 0),
                 at(kInputChannelPan, 7, "kChannelPan", 0), at(kInputAUXPan, 6, "kAUX0304Pan", 0),
                 at(kInputAUXPan, 7, "kAUX0304Pan", 0), at(kInputAUXPan, 6, "kAUX0506Pan", 20)};
    // The call names channel 7, but the values go from 6 to 7: fader 700 replaces 100, and the
    // group level 40 is copied too. The direction depends on the order in the pair, not on the
    // channel written.
    QTest::newRow("M/S off on a pair gives the second channel the first one's fader")
        << paired(kInputPair, 6) + Cells{at(kInputFader, 6, "kFader", 700),
                                         at(kInputFader, 7, "kFader", 100),
                                         at(kInputGroup, 6, "kInGroupLevel", 40)}
        << 7u << 0 << true
        << Cells{at(kInputFader, 7, "kFader", 700), at(kInputGroup, 7, "kInGroupLevel", 40),
                 at(kInputFader, 6, "kFader", 700)};
    // The expected cells are empty, so this row checks the refusal alone and not that the pans
    // stay as they were.
    QTest::newRow("M/S of a stereo input is refused") << pans << 34u << 1 << false << Cells{};
}

void TestPairRules::pairMS()
{
    QFETCH(Cells, start);
    QFETCH(std::uint32_t, channel);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QFETCH(Cells, after);
    RuleFixture fixture;
    putAll(fixture, start);
    std::uint32_t element = kInputPair;
    std::uint32_t index = RuleFixture::index(kInputPair, "kPairMS");
    std::int32_t v = value;
    // The parameters are passed as addresses of the locals above, which therefore have to live
    // until the rule returns.
    ElementParams params{&element, &channel, &index, &v};
    // A rule called directly answers with non-zero for accepted, the opposite of a write through
    // set, where success is 0.
    QCOMPARE(InputPairProc(fixture.elements(), &params, RuleFixture::kAll) != 0, accepted);
    verifyAll(fixture, after);
}

void TestPairRules::gate_data()
{
    addWriteColumns();
    // These three values differ from what a new fixture holds, so finding them on channel 3 proves
    // a copy.
    const Cells ownGate{at(kInputGate, 2, "kGateAttack", 50), at(kInputGate, 2, "kGateHold", 100),
                        at(kInputGate, 2, "kGateThreshold", -100)};
    const Cells linked{at(kInputGate, 2, "kGateLink", 1), at(kInputGate, 3, "kGateLink", 1)};
    // Channel 3 starts without any of these settings. Switching the link on for channel 2 also
    // sets it on 3 and brings over attack 50, hold 100 and threshold -100.
    QTest::newRow("linking the gate of an unpaired channel copies its gate to the partner")
        << ownGate << Recall::None << at(kInputGate, 2, "kGateLink", 1) << kOK
        << Cells{at(kInputGate, 3, "kGateLink", 1), at(kInputGate, 3, "kGateAttack", 50),
                 at(kInputGate, 3, "kGateHold", 100), at(kInputGate, 3, "kGateThreshold", -100)};
    // While the inputs are paired the link cannot be switched off, and the refused write leaves
    // both channels linked.
    QTest::newRow("a paired channel keeps its gate link")
        << paired(kInputPair, 2) + linked << Recall::None << at(kInputGate, 2, "kGateLink", 0)
        << kRefused << Cells{at(kInputGate, 2, "kGateLink", 1), at(kInputGate, 3, "kGateLink", 1)};
    QTest::newRow("unlinking an unpaired gate unlinks the partner")
        << linked << Recall::None << at(kInputGate, 3, "kGateLink", 0) << kOK
        << Cells{at(kInputGate, 2, "kGateLink", 0)};
    // Only the range is written, but the start state has left the two gates different. The copy
    // takes the whole gate, so attack, hold and threshold become equal as well.
    QTest::newRow("a linked gate parameter goes to the partner with the rest of the gate")
        << linked + ownGate << Recall::None << at(kInputGate, 2, "kGateRange", -30) << kOK
        << Cells{at(kInputGate, 3, "kGateRange", -30), at(kInputGate, 3, "kGateAttack", 50),
                 at(kInputGate, 3, "kGateHold", 100), at(kInputGate, 3, "kGateThreshold", -100)};
    QTest::newRow("a paired gate follows without the gate link")
        << paired(kInputPair, 2) << Recall::None << at(kInputGate, 3, "kGateOn", 1) << kOK
        << Cells{at(kInputGate, 2, "kGateOn", 1)};
    // The partner keeps the range of -56 and the attack of 0 that a new fixture gives it.
    QTest::newRow("an unlinked gate stays its own")
        << ownGate << Recall::None << at(kInputGate, 2, "kGateRange", -30) << kOK
        << Cells{at(kInputGate, 3, "kGateRange", -56), at(kInputGate, 3, "kGateAttack", 0)};
    // Same start and write as the linked row before, but during the recall the partner gets the
    // range alone and keeps attack 0 and hold 60. Copying the rest would overwrite settings that
    // this write did not name.
    QTest::newRow("a recall sends only the written gate parameter to the partner")
        << linked + ownGate << Recall::Data << at(kInputGate, 2, "kGateRange", -30) << kOK
        << Cells{at(kInputGate, 3, "kGateRange", -30), at(kInputGate, 3, "kGateAttack", 0),
                 at(kInputGate, 3, "kGateHold", 60)};
    // The last block has the eight mono inputs 24 to 31, so key channels 0 to 7 exist in it. Key
    // channel 8 would be input 32, which is a stereo input.
    QTest::newRow("key channel 8 does not exist in the last block (channel 25)")
        << Cells{} << Recall::None << at(kInputGate, 24, "kGateKeyCh", 8) << kRefused
        << Cells{at(kInputGate, 24, "kGateKeyCh", 0)};
    QTest::newRow("key channel 7 exists in the last block")
        << Cells{} << Recall::None << at(kInputGate, 24, "kGateKeyCh", 7) << kOK
        << Cells{at(kInputGate, 24, "kGateKeyCh", 7)};
    // Channel 23 is the highest of the block 12 to 23, and 12 + 11 is 23, so key channel 11 is the
    // last one there.
    QTest::newRow("key channel 11 exists in a full block (channel 24)")
        << Cells{} << Recall::None << at(kInputGate, 23, "kGateKeyCh", 11) << kOK
        << Cells{at(kInputGate, 23, "kGateKeyCh", 11)};
    QTest::newRow("a stereo input has no gate")
        << Cells{} << Recall::None << at(kInputGate, 32, "kGateOn", 1) << kNoChannels << Cells{};
}

void TestPairRules::sends_data()
{
    addWriteColumns();
    const Cells aux34 = paired(kAUXPair, 2);
    // Two links multiply here: inputs 0 and 1 with AUX 3 and 4 make four sends. The written one
    // and the three listed must all end at 500.
    QTest::newRow("a send of a paired channel to a paired AUX bus reaches all four sends")
        << paired(kInputPair, 0) + aux34 << Recall::None << at(kInputAUX, 0, "kAUX3Level", 500)
        << kOK
        << Cells{at(kInputAUX, 0, "kAUX4Level", 500), at(kInputAUX, 1, "kAUX3Level", 500),
                 at(kInputAUX, 1, "kAUX4Level", 500)};
    // Input 9 is not paired, so the copy goes across the AUX pair only and both sends of input 8
    // stay at 0.
    QTest::newRow("the second bus of an AUX pair reaches the first")
        << aux34 << Recall::None << at(kInputAUX, 9, "kAUX4Pre", 1) << kOK
        << Cells{at(kInputAUX, 9, "kAUX3Pre", 1), at(kInputAUX, 8, "kAUX3Pre", 0),
                 at(kInputAUX, 8, "kAUX4Pre", 0)};
    // Sends start switched on, so the row writes 0 to make a change. AUX 6 staying on shows that
    // an unpaired bus does not pass the write to its neighbour.
    QTest::newRow("a send of a paired channel to an unpaired bus reaches the partner's")
        << paired(kInputPair, 0) << Recall::None << at(kInputAUX, 1, "kAUX5On", 0) << kOK
        << Cells{at(kInputAUX, 0, "kAUX5On", 0), at(kInputAUX, 0, "kAUX6On", 1)};
    // AUX 9 is written like a send to an unpaired bus: the paired input gets 300, while AUX 10
    // stays at 0.
    QTest::newRow("a send to AUX 9 has no AUX bus type or pair on this console")
        << paired(kInputPair, 0) << Recall::None << at(kInputAUX, 0, "kAUX9Level", 300) << kOK
        << Cells{at(kInputAUX, 1, "kAUX9Level", 300), at(kInputAUX, 0, "kAUX10Level", 0)};
    // The type is stored by bus with channels from 0, so channel 1 is AUX 2.
    const Cells type1{at(kAUXType, 1, "kAUXTypeIndex", 1)};
    QTest::newRow("level of a send to a type 1 AUX bus is refused")
        << type1 << Recall::None << at(kInputAUX, 0, "kAUX2Level", 100) << kRefused
        << Cells{at(kInputAUX, 0, "kAUX2Level", 0)};
    QTest::newRow("pre of a send to a type 1 AUX bus is refused")
        << type1 << Recall::None << at(kInputAUX, 0, "kAUX2Pre", 1) << kRefused << Cells{};
    QTest::newRow("on of a stereo input's send to a type 1 bus goes to the other side")
        << type1 << Recall::None << at(kInputAUX, 36, "kAUX2On", 0) << kOK
        << Cells{at(kInputAUX, 37, "kAUX2On", 0)};
    // With a type 1 bus the on switch does not follow an ordinary input pair, although it does for
    // AUX 5 above. Stereo inputs, as in the row before, still keep both sides equal.
    QTest::newRow("on of a paired mono input's send to a type 1 bus stays its own")
        << type1 + paired(kInputPair, 0) << Recall::None << at(kInputAUX, 0, "kAUX2On", 0) << kOK
        << Cells{at(kInputAUX, 1, "kAUX2On", 1)};
}

void TestPairRules::routing_data()
{
    addWriteColumns();
    // The index is written as 0u because a plain 0 would also convert to a null name pointer, and
    // the call could not choose between the number and the name form of at.
    const Cells linkPreference{at(kSetupPreference, 46, 0u, 1)};
    QTest::newRow("stereo routing of a paired input is its own without the preference")
        << paired(kInputPair, 0) << Recall::None << at(kInputRouting, 0, "kRoutingStereo", 0) << kOK
        << Cells{at(kInputRouting, 1, "kRoutingStereo", 1)};
    QTest::newRow("stereo routing of a paired input follows with the preference")
        << paired(kInputPair, 0) + linkPreference << Recall::None
        << at(kInputRouting, 0, "kRoutingStereo", 0) << kOK
        << Cells{at(kInputRouting, 1, "kRoutingStereo", 0)};
    // The preference is on as in the row before, but a scene recall suppresses the copy and the
    // partner keeps its 1.
    QTest::newRow("a scene recall routes a paired input's stereo switch alone")
        << paired(kInputPair, 0) + linkPreference << Recall::Scene
        << at(kInputRouting, 0, "kRoutingStereo", 0) << kOK
        << Cells{at(kInputRouting, 1, "kRoutingStereo", 1)};
    // A stereo input needs neither the preference nor a recall state of none: both sides are
    // routed together even during a scene recall.
    QTest::newRow("stereo routing of a stereo input always follows")
        << Cells{} << Recall::Scene << at(kInputRouting, 33, "kRoutingStereo", 0) << kOK
        << Cells{at(kInputRouting, 32, "kRoutingStereo", 0)};
    QTest::newRow("bus routing of a stereo input follows")
        << Cells{} << Recall::None << at(kInputRouting, 38, "kRoutingBus8", 1) << kOK
        << Cells{at(kInputRouting, 39, "kRoutingBus8", 1)};
    QTest::newRow("bus routing of a paired mono input stays its own")
        << paired(kInputPair, 10) << Recall::None << at(kInputRouting, 10, "kRoutingBus3", 1) << kOK
        << Cells{at(kInputRouting, 11, "kRoutingBus3", 0)};
    // Refused by the rule and not by the range: the element does have channel 32, as the other
    // routing rows show, and the switch stays at 0.
    QTest::newRow("a stereo input has no direct out")
        << Cells{} << Recall::None << at(kInputRouting, 32, "kRoutingDirect", 1) << kRefused
        << Cells{at(kInputRouting, 32, "kRoutingDirect", 0)};
    QTest::newRow("direct out of a paired mono input stays its own")
        << paired(kInputPair, 0) << Recall::None << at(kInputRouting, 0, "kRoutingDirect", 1) << kOK
        << Cells{at(kInputRouting, 1, "kRoutingDirect", 0)};
}

void TestPairRules::auxPair_data()
{
    addWriteColumns();
    const Cells mode1{at(kSceneSurroundMode, 0, "kSurroundMode", 1)};
    // Surround mode 1 allows the front/surround pair for AUX 4 but not for AUX 5, and the refused
    // write must leave both channels of that pair at 0. In mode 3 the pair reaches AUX 8.
    QTest::newRow("front/surround pair of AUX 5 is beyond surround mode 1")
        << mode1 << Recall::None << at(kAUXPair, 4, "kPairFS", 1) << kRefused
        << Cells{at(kAUXPair, 4, "kPairFS", 0), at(kAUXPair, 5, "kPairFS", 0)};
    QTest::newRow("front/surround pair of AUX 4 in surround mode 1 pairs AUX 3 too")
        << mode1 << Recall::None << at(kAUXPair, 3, "kPairFS", 1) << kOK
        << Cells{at(kAUXPair, 2, "kPairFS", 1)};
    // No surround mode is set, so this relies on a new fixture being in stereo mode.
    QTest::newRow("no front/surround pair in stereo mode")
        << Cells{} << Recall::None << at(kAUXPair, 0, "kPairFS", 1) << kRefused << Cells{};
    QTest::newRow("front/surround pair of AUX 8 in surround mode 3")
        << Cells{at(kSceneSurroundMode, 0, "kSurroundMode", 3)} << Recall::None
        << at(kAUXPair, 7, "kPairFS", 1) << kOK << Cells{at(kAUXPair, 6, "kPairFS", 1)};
    const Cells frontSurround =
        mode1 + Cells{at(kAUXPair, 2, "kPairFS", 1), at(kAUXPair, 3, "kPairFS", 1)};
    // The ordinary pair and the front/surround pair exclude each other for normal writes: while
    // kPairFS is on, kPair is refused for both buses.
    QTest::newRow("a front/surround paired AUX bus keeps its pair switch")
        << frontSurround << Recall::None << at(kAUXPair, 2, "kPair", 1) << kRefused
        << Cells{at(kAUXPair, 2, "kPair", 0), at(kAUXPair, 3, "kPair", 0)};
    // During a recall that restriction does not apply, but the switch still reaches the partner,
    // so 2 and 3 both end at 1.
    QTest::newRow("a recall sets the pair switch of a front/surround paired AUX bus")
        << frontSurround << Recall::Data << at(kAUXPair, 2, "kPair", 1) << kOK
        << Cells{at(kAUXPair, 2, "kPair", 1), at(kAUXPair, 3, "kPair", 1)};
    QTest::newRow("AUX pair off clears both compressor links")
        << paired(kAUXPair, 6) +
               Cells{at(kAUXComp, 6, "kCompLink", 1), at(kAUXComp, 7, "kCompLink", 1)}
        << Recall::None << at(kAUXPair, 7, "kPair", 0) << kOK
        << Cells{at(kAUXPair, 6, "kPair", 0), at(kAUXComp, 6, "kCompLink", 0),
                 at(kAUXComp, 7, "kCompLink", 0)};
    // Inputs 5 and 39 check a positive and a negative pan, the latter on a stereo input. Input 0
    // has a send pan of 10 but a centred channel pan, so its send has to fall back to 0.
    QTest::newRow("pairing a pan-linked AUX bus gives every input's send pan its channel pan")
        << Cells{at(kScenePanLink, 0, "kPanLinkAUX0304", 1),
                 at(kInputChannelPan, 5, "kChannelPan", 20),
                 at(kInputChannelPan, 39, "kChannelPan", -30),
                 at(kInputAUXPan, 0, "kAUX0304Pan", 10)}
        << Recall::None << at(kAUXPair, 2, "kPair", 1) << kOK
        << Cells{at(kAUXPair, 3, "kPair", 1), at(kInputAUXPan, 5, "kAUX0304Pan", 20),
                 at(kInputAUXPan, 39, "kAUX0304Pan", -30), at(kInputAUXPan, 0, "kAUX0304Pan", 0)};
    QTest::newRow("pairing an AUX bus without pan link leaves the send pans")
        << Cells{at(kInputChannelPan, 5, "kChannelPan", 20)} << Recall::None
        << at(kAUXPair, 2, "kPair", 1) << kOK << Cells{at(kInputAUXPan, 5, "kAUX0304Pan", 0)};
}

void TestPairRules::auxType_data()
{
    addWriteColumns();
    // The sends start away from the values the rules will set, and the AUX 1 level of 100 shows
    // whether a neighbouring bus is touched.
    const Cells sends{at(kInputAUX, 0, "kAUX2Pre", 1), at(kInputAUX, 0, "kAUX2Level", 100),
                      at(kInputAUX, 39, "kAUX2Level", 1000), at(kInputAUX, 0, "kAUX1Level", 100)};
    // Levels 100 and 1000 both become 823, so the rule sets a fixed level rather than limiting or
    // scaling the old one. AUX 1 keeps its type and its level because the two buses are not
    // paired.
    QTest::newRow("type 1 turns every input's send off, pre off, level 823")
        << sends << Recall::None << at(kAUXType, 1, "kAUXTypeIndex", 1) << kOK
        << Cells{at(kInputAUX, 0, "kAUX2On", 0),       at(kInputAUX, 0, "kAUX2Pre", 0),
                 at(kInputAUX, 0, "kAUX2Level", 823),  at(kInputAUX, 39, "kAUX2On", 0),
                 at(kInputAUX, 39, "kAUX2Level", 823), at(kInputAUX, 0, "kAUX1Level", 100),
                 at(kAUXType, 0, "kAUXTypeIndex", 0)};
    // The bus starts as type 1 so that writing 0 is a change. Input 20 starts with its send off to
    // show that the rule really switches sends on.
    QTest::newRow("type 0 turns every input's send on at the bottom, pre off")
        << sends + Cells{at(kAUXType, 1, "kAUXTypeIndex", 1), at(kInputAUX, 20, "kAUX2On", 0)}
        << Recall::None << at(kAUXType, 1, "kAUXTypeIndex", 0) << kOK
        << Cells{at(kInputAUX, 0, "kAUX2On", 1), at(kInputAUX, 0, "kAUX2Pre", 0),
                 at(kInputAUX, 0, "kAUX2Level", 0), at(kInputAUX, 20, "kAUX2On", 1),
                 at(kInputAUX, 39, "kAUX2Level", 0)};
    // The write names AUX 2, and the pair carries the type back to AUX 1, whose sends get the same
    // off switch and level 823.
    QTest::newRow("the type of a paired AUX bus goes to the partner and its sends")
        << sends + paired(kAUXPair, 0) << Recall::None << at(kAUXType, 1, "kAUXTypeIndex", 1) << kOK
        << Cells{at(kAUXType, 0, "kAUXTypeIndex", 1), at(kInputAUX, 0, "kAUX1Level", 823),
                 at(kInputAUX, 39, "kAUX1On", 0), at(kInputAUX, 0, "kAUX2Level", 823)};
}

// Attenuator and insert normally reach a paired partner by different rules, one by step and one by
// copy. With handling disabled both writes succeed and the partner keeps 0 for each.
void TestPairRules::disabledHandlingChangesTheWrittenChannelOnly()
{
    RuleFixture fixture;
    putAll(fixture, paired(kInputPair, 0));
    fixture.memory().SetGroupPairEnable(0);
    QCOMPARE(fixture.set(kInputAttenuator, 0, "kAtt", -100), kOK);
    QCOMPARE(fixture.set(kInputInsert, 0, "kInsertOn", 1), kOK);
    QCOMPARE(fixture.get(kInputAttenuator, 0, "kAtt"), -100);
    QCOMPARE(fixture.get(kInputAttenuator, 1, "kAtt"), 0);
    QCOMPARE(fixture.get(kInputInsert, 1, "kInsertOn"), 0);
}

// Walks the whole rule table and checks that each row with one of these names has a function bound
// to it. The names are distinct, so a row can match just once and is counted once.
void TestPairRules::everyRowOfTheseFamiliesHasItsRule()
{
    // The rules of pairs, offset links, pans, surround inputs, the plug-in and the bus insert.
    const char* const names[] = {
        "PairModeProc",      "ChPairProc",        "BusPairProc",         "AUXModulePairProc",
        "StereoPairProc",    "BusToStereoProc",   "ChPairAUXProc",       "PairProc",
        "InputPairProc",     "ChGateProc",        "InputRoutingProc",    "BusToMatrixProc",
        "AUXPairProc",       "AUXTypeProc",       "InputAttenuatorProc", "BusAttenuatorProc",
        "AUXAttenuatorProc", "ChDelayProc",       "BusDelayProc",        "AUXDelayProc",
        "MatrixDelayProc",   "StereoDelayProc",   "MatrixBalanceProc",   "StereoBalanceProc",
        "PanModeProc",       "PanLinkProc",       "SurrModeProc",        "ChPanProc",
        "ChPanLinkProc",     "SurrBusAssignProc", "InputSurroundProc",   "PluginProc",
        "BusInsertProc"};
    int bound = 0;
    for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
        const GroupProcRow& row = groupProcTable.rows[r];
        for (const char* name : names) {
            if (std::strcmp(row.ruleName, name) != 0)
                continue;
            // A null rule ends the test at once, with the rule's name as the failure message.
            QVERIFY2(row.rule != nullptr, row.ruleName);
            ++bound;
        }
    }
    // Five input pair copies, four bus, six AUX and two stereo; five PairProc and three
    // BusToMatrixProc rows; one row for each of the other 27.
    QCOMPARE(bound, 5 + 4 + 6 + 2 + 5 + 3 + 27);
}

QTEST_GUILESS_MAIN(TestPairRules)
#include "tst_pairrules.moc"
