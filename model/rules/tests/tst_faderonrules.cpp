/*
 * Checks how one write to a fader or an on switch spreads to other channels. Each test builds its
 * own RuleFixture, lays down memberships, pairs and positions with put, then makes the write under
 * test with set and reads back the channels that should or should not have moved. Put has to be
 * used for the preparation because set runs the rules being tested: it refuses a direct write to a
 * DSP-on switch, for instance. A pattern runs through the tables: an active group takes the
 * change, and when it cannot act, the pair partner follows instead.
 */
#include "RuleFixture.h"
#include "model/rules/FaderOnRules.h"
#include "model/rules/GroupMasters.h"

#include <QtTest>

// Faders and on switches of inputs and outputs: fader groups, mute groups, pair partners, the
// solo release of a raised fader and the DSP-on switch behind each on switch.
class TestFaderOnRules : public QObject
{
    Q_OBJECT

    static constexpr std::uint32_t kFader = 0;
    static constexpr std::uint32_t kFadeTime = 1;
    // Parameter indexes count within their own element, so kOn and kFader may both be 0: one is
    // read from the on elements, the other from the fader elements.
    static constexpr std::uint32_t kOn = 0;

    // Input channels 2 and 5 in fader group 1 with their levels at their faders; channel 3 is
    // 2's pair partner when paired.
    static void twoInGroupOne(RuleFixture& f, std::int32_t fader2, std::int32_t fader5)
    {
        // The u suffix keeps both pairs the same type, which the braced list needs to be deduced.
        // Each channel's group level is put equal to its fader, so both members start exactly at
        // their reference and the first move is the plain difference from it.
        for (const auto& [ch, fader] : {std::pair{2u, fader2}, std::pair{5u, fader5}}) {
            f.put(kInputGroup, ch, "kInGroupFader1", 1);
            f.put(kInputFader, ch, kFader, fader);
            f.put(kInputGroup, ch, "kInGroupLevel", fader);
        }
        // 100 is far from the positions the group or the pair would give, so a partner left alone
        // (100) cannot be mistaken for one that followed (863).
        f.put(kInputFader, 3, kFader, 100);
    }

    // Marks both halves of a pair, first and first + 1. The callers pass an even channel, such as
    // 2 for the pair 2 and 3.
    static void pair(RuleFixture& f, std::uint32_t pairElement, std::uint32_t first)
    {
        f.put(pairElement, first, "kPair", 1);
        f.put(pairElement, first + 1, "kPair", 1);
    }

    // Also puts kSoloStatus to 0, so a test that wants another status has to put it after this
    // call.
    static void setSoloRelease(RuleFixture& f, bool on)
    {
        f.put(kSetupSolo, 0, "kSoloFaderRelease", on ? 1 : 0);
        f.put(kSetupSolo, 0, "kSoloStatus", 0);
    }

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name and calls that slot
    // once per row. QFETCH finds a column by its name and needs the exact type given to addColumn,
    // so a renamed or retyped column must change in both places.
    void inputFader_data()
    {
        QTest::addColumn<bool>("faderGroups"); // shared switch
        QTest::addColumn<bool>("faderPairs");  // shared switch
        QTest::addColumn<int>("groupEnable");  // kSceneInputGroup kInFaderGroup1
        QTest::addColumn<int>("masterEnable"); // kInFaderGrpMasterEnable
        QTest::addColumn<bool>("paired");      // channels 2 and 3
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<int>("value");  // written to channel 2, at 823 (0 dB)
        QTest::addColumn<int>("fader5"); // from 623 (-10 dB)
        QTest::addColumn<int>("fader3"); // from 100

        // +2 dB on channel 2: channel 5 from -10 dB to -8 dB, position 663 of the +10 dB law.
        QTest::newRow("group member moves by the same dB")
            << true << true << 1 << 0 << false << false << 863 << 663 << 100;
        // 783 is 40 positions, or 2 dB, below the reference 823, so channel 5 goes from 623 to
        // 583.
        QTest::newRow("group member moves down by the same dB")
            << true << true << 1 << 0 << false << false << 783 << 583 << 100;
        // Position 0 is off, not a distance in dB. Shifting channel 5 by the 823 positions channel
        // 2 has lost would go below the range, and the member is expected at 0 as well.
        QTest::newRow("reference off turns the member off")
            << true << true << 1 << 0 << false << false << 0 << 0 << 100;
        // The group takes the move; a partner outside the group is not written.
        QTest::newRow("group wins over the pair")
            << true << true << 1 << 0 << true << false << 863 << 663 << 100;
        // A pair partner takes the written position itself, not a difference: channel 3 jumps from
        // 100 to 863, whereas a group member would keep its distance.
        QTest::newRow("fader groups off: only the pair partner follows")
            << false << true << 1 << 0 << true << false << 863 << 623 << 863;
        QTest::newRow("group disabled in the scene: the pair partner follows")
            << true << true << 0 << 0 << true << false << 863 << 623 << 863;
        QTest::newRow("fader master on: the pair partner follows")
            << true << true << 1 << 1 << true << false << 863 << 623 << 863;
        // During a recall the group is passed over although both shared switches, the scene enable
        // and the membership are in place; the pair rule still runs.
        QTest::newRow("recall: no group move, the pair partner follows")
            << true << true << 1 << 0 << true << true << 863 << 623 << 863;
        // The groups are switched off here too. With them on, the group would take the move and
        // the row would say nothing about the pair switch.
        QTest::newRow("fader pairs off")
            << false << false << 1 << 0 << true << false << 863 << 623 << 100;
    }
    void inputFader()
    {
        QFETCH(bool, faderGroups);
        QFETCH(bool, faderPairs);
        QFETCH(int, groupEnable);
        QFETCH(int, masterEnable);
        QFETCH(bool, paired);
        QFETCH(bool, recalling);
        QFETCH(int, value);
        QFETCH(int, fader5);
        QFETCH(int, fader3);

        RuleFixture f;
        twoInGroupOne(f, 823, 623);
        f.put(kSceneInputGroup, 0, "kInFaderGroup1", groupEnable);
        f.put(kSceneInputGroup, 0, "kInFaderGrpMasterEnable", masterEnable);
        // The pair is put in place before the write, as the partner is looked for when channel 2
        // is set.
        if (paired)
            pair(f, kInputPair, 2);
        f.memory().SetFaderGroupEnable(faderGroups ? 1 : 0);
        f.memory().SetFaderPairEnable(faderPairs ? 1 : 0);
        f.memory().SetRecalling(recalling ? 1 : 0, 0);

        // The written channel keeps the exact value asked for; the rules change the other channels
        // around it.
        QCOMPARE(f.set(kInputFader, 2, kFader, value), RuleFixture::kOK);
        QCOMPARE(f.get(kInputFader, 2, kFader), value);
        QCOMPARE(f.get(kInputFader, 5, kFader), fader5);
        QCOMPARE(f.get(kInputFader, 3, kFader), fader3);
        // The group levels are references and stay where they were.
        QCOMPARE(f.get(kInputGroup, 2, "kInGroupLevel"), 823);
        // If a move also shifted these levels, the next one would be measured from a reference
        // that had already moved.
        QCOMPARE(f.get(kInputGroup, 5, "kInGroupLevel"), 623);
    }

    void groupMovesFromTheReference()
    {
        // A second move is measured from the group levels again, not from the last position.
        RuleFixture f;
        // The references are 823 and 623. Writing 843 to channel 2 is 20 positions above its
        // level, so channel 5 becomes 623 + 20 = 643. Writing 603 to channel 5 is 20 below its
        // level, so channel 2 becomes 823 - 20 = 803. Either member can lead the group.
        twoInGroupOne(f, 823, 623);
        f.set(kInputFader, 2, kFader, 863);
        f.set(kInputFader, 2, kFader, 843);
        QCOMPARE(f.get(kInputFader, 5, kFader), 643);
        // Moving the member moves the first by its own reference.
        f.set(kInputFader, 5, kFader, 603);
        QCOMPARE(f.get(kInputFader, 2, kFader), 803);
    }

    // The unpaired row expects 0 for channel 7, the value its fade time has when nothing has
    // written it.
    void fadeTimeFollowsThePair_data()
    {
        QTest::addColumn<bool>("paired");
        QTest::addColumn<int>("partner");
        QTest::newRow("paired") << true << 120;
        QTest::newRow("unpaired") << false << 0;
    }
    void fadeTimeFollowsThePair()
    {
        QFETCH(bool, paired);
        QFETCH(int, partner);
        RuleFixture f;
        if (paired)
            pair(f, kInputPair, 6);
        f.memory().SetFaderPairEnable(0); // the fade time goes with the pair regardless
        QCOMPARE(f.set(kInputFader, 6, kFadeTime, 120), RuleFixture::kOK);
        QCOMPARE(f.get(kInputFader, 7, kFadeTime), partner);
    }

    // The solo is released only when the fader goes up, kSoloFaderRelease is on and kSoloStatus is
    // 0. The first row meets all of these, and each later row breaks one of them.
    void soloRelease_data()
    {
        QTest::addColumn<bool>("release");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("solo2");
        QTest::addColumn<int>("solo5"); // the other member of fader group 1
        // Channel 5 is not written by the test. It loses its solo because the group moves its
        // fader along with channel 2.
        QTest::newRow("raising a soloed fader releases it and the moved member's")
            << true << 0 << 0 << 500 << 0 << 0;
        QTest::newRow("lowering a fader to 0 keeps the solo") << true << 0 << 500 << 0 << 1 << 1;
        QTest::newRow("release off keeps the solo") << false << 0 << 0 << 500 << 1 << 1;
        QTest::newRow("solo status on keeps the solo") << true << 1 << 0 << 500 << 1 << 1;
    }
    void soloRelease()
    {
        QFETCH(bool, release);
        QFETCH(int, status);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, solo2);
        QFETCH(int, solo5);
        RuleFixture f;
        // The starting position of channel 2 is also its group level, so a row starting at 0 has a
        // reference that is off. Neither the group enable nor the shared switches are put here;
        // the test relies on the fixture starting with them on.
        twoInGroupOne(f, from, 700);
        setSoloRelease(f, release);
        // Has to come after setSoloRelease, which would put the status back to 0 and make the last
        // row release the solo.
        f.put(kSetupSolo, 0, "kSoloStatus", status);
        f.put(kSetupSoloChOn, 2, "kSoloChOn", 1);
        f.put(kSetupSoloChOn, 5, "kSoloChOn", 1);
        QCOMPARE(f.set(kInputFader, 2, kFader, to), RuleFixture::kOK);
        QCOMPARE(f.get(kSetupSoloChOn, 2, "kSoloChOn"), solo2);
        QCOMPARE(f.get(kSetupSoloChOn, 5, "kSoloChOn"), solo5);
    }

    // Outputs of different kinds share one group numbering, so a bus can move an AUX and a stereo
    // output. The pair partner, bus 1, starts at 10 and is in no group: it reads 10 when the group
    // acts and 923 when the pair does.
    void outputFader_data()
    {
        QTest::addColumn<int>("masterEnable"); // kOutFaderGrpMasterEnable
        QTest::addColumn<bool>("faderGroups");
        QTest::addColumn<int>("aux3");
        QTest::addColumn<int>("stereo1");
        QTest::addColumn<int>("bus1"); // bus 0's pair partner, outside the group
        QTest::addColumn<int>("bus4"); // another bus of the group
        // Bus 0 from 1023 down 5 dB (100 positions of 0.05 dB on the 0 dB law).
        QTest::newRow("group moves buses, AUX and stereo by the same dB")
            << 0 << true << 800 << 923 << 10 << 500;
        QTest::newRow("fader master on: only the pair partner follows")
            << 1 << true << 900 << 1023 << 923 << 600;
        QTest::newRow("fader groups off: only the pair partner follows")
            << 0 << false << 900 << 1023 << 923 << 600;
    }
    void outputFader()
    {
        QFETCH(int, masterEnable);
        QFETCH(bool, faderGroups);
        QFETCH(int, aux3);
        QFETCH(int, stereo1);
        QFETCH(int, bus1);
        QFETCH(int, bus4);
        RuleFixture f;
        // Output fader group 2: bus 0, bus 4, AUX 3 and stereo 1.
        const struct
        {
            // The kinds differ in the elements that hold their membership and their fader, but the
            // parameter names are the same for all of them, so one loop can fill the whole group.
            std::uint32_t group, fader, channel;
            std::int32_t level;
        } members[] = {{kBusOutGroup, kBusFader, 0, 1023},
                       {kBusOutGroup, kBusFader, 4, 600},
                       {kAUXOutGroup, kAUXFader, 3, 900},
                       {kStereoOutGroup, kStereoFader, 1, 1023}};
        for (const auto& m : members) {
            f.put(m.group, m.channel, "kBusGroupFader2", 1);
            // Level and fader are put to the same value, so every member starts at its reference.
            // Bus 0 going from 1023 to 923 then takes AUX 3 from 900 to 800 and stereo 1 from 1023
            // to 923.
            f.put(m.group, m.channel, "kBusGroupLevel", m.level);
            f.put(m.fader, m.channel, kFader, m.level);
        }
        f.put(kBusFader, 1, kFader, 10);
        pair(f, kBusPair, 0);
        f.put(kSceneOutputGroup, 0, "kOutFaderGrpMasterEnable", masterEnable);
        f.memory().SetFaderGroupEnable(faderGroups ? 1 : 0);

        QCOMPARE(f.set(kBusFader, 0, kFader, 923), RuleFixture::kOK);
        QCOMPARE(f.get(kBusFader, 0, kFader), 923);
        QCOMPARE(f.get(kAUXFader, 3, kFader), aux3);
        QCOMPARE(f.get(kStereoFader, 1, kFader), stereo1);
        QCOMPARE(f.get(kBusFader, 1, kFader), bus1);
        // 600 is -21.15 dB on the 0 dB law (in its 0.05 dB run); -26.15 dB is 500.
        QCOMPARE(f.get(kBusFader, 4, kFader), bus4);
    }

    void sameNumberOfAnotherKindFollows_data()
    {
        QTest::addColumn<bool>("onSwitch"); // the on switches, else the faders
        QTest::newRow("fader") << false;
        QTest::newRow("on switch") << true;
    }
    void sameNumberOfAnotherKindFollows()
    {
        // AUX 2 and bus 2 in output group 1: only the written channel's own kind skips
        // channel 2. AUX 2 goes 1 dB down the 0 dB law (20 positions of 0.05 dB).
        QFETCH(bool, onSwitch);
        RuleFixture f;
        // Both kinds use channel number 2 on purpose. A rule that skipped the written channel by
        // its number alone would leave bus 2 where it is, at 900 or still on.
        for (const std::uint32_t group : {kAUXOutGroup, kBusOutGroup}) {
            f.put(group, 2, onSwitch ? "kBusGroupMute1" : "kBusGroupFader1", 1);
            f.put(group, 2, "kBusGroupLevel", group == kAUXOutGroup ? 1023 : 900);
        }
        f.put(kAUXFader, 2, kFader, 1023);
        f.put(kBusFader, 2, kFader, 900);
        f.put(kAUXChannelOn, 2, kOn, 1);
        f.put(kBusChannelOn, 2, kOn, 1);
        if (onSwitch) {
            // A mute group flips each member's own state. Bus 2 starts on like AUX 2, so it ends
            // off, and its DSP-on switch goes off with it.
            QCOMPARE(f.set(kAUXChannelOn, 2, kOn, 0), RuleFixture::kOK);
            QCOMPARE(f.get(kBusChannelOn, 2, kOn), 0);
            QCOMPARE(f.get(kBusChannelDSPOn, 2, kOn), 0);
        } else {
            // 1003 is 20 positions below the level 1023, so bus 2 goes from 900 to 880.
            QCOMPARE(f.set(kAUXFader, 2, kFader, 1003), RuleFixture::kOK);
            QCOMPARE(f.get(kBusFader, 2, kFader), 880);
        }
    }

    void outputFadeTime_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("pairElement");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("partner");
        // The casts give each value exactly the column's type, which Qt Test checks when a row is
        // filled.
        QTest::newRow("bus") << quint32(kBusFader) << quint32(kBusPair) << 0 << 50;
        QTest::newRow("AUX") << quint32(kAUXFader) << quint32(kAUXPair) << 0 << 50;
        QTest::newRow("stereo") << quint32(kStereoFader) << quint32(kStereoPair) << 0 << 50;
    }
    void outputFadeTime()
    {
        QFETCH(quint32, element);
        QFETCH(quint32, pairElement);
        QFETCH(int, result);
        QFETCH(int, partner);
        RuleFixture f;
        // Channels 0 and 1 are paired and in no group, so the 50 read from channel 1 can only have
        // come through the pair.
        pair(f, pairElement, 0);
        QCOMPARE(f.set(element, 0, kFadeTime, 50), result);
        QCOMPARE(f.get(element, 1, kFadeTime), partner);
    }

    void matrixFadeTimeRefused()
    {
        // The matrix has no channels here, so the rule is asked directly.
        RuleFixture f;
        std::uint32_t element = kMatrixFader, channel = 0, index = kFadeTime;
        std::int32_t value = 50;
        // The params hold pointers to these locals, so they must outlive the calls, and changing
        // index below is enough to ask the same rule about another parameter. It answers 0 for the
        // fade time and 1 for the fader position.
        ElementParams params{&element, &channel, &index, &value};
        QCOMPARE(int(MatrixFaderProc(f.elements(), &params, RuleFixture::kAll)), 0);
        index = kFader;
        QCOMPARE(int(MatrixFaderProc(f.elements(), &params, RuleFixture::kAll)), 1);
        // Through the element the same write ends as out of range, since there is no matrix
        // channel 0 to write.
        QCOMPARE(f.set(kMatrixFader, 0, kFadeTime, 50), RuleFixture::kOutOfRange);
    }

    // The group members start opposite to channel 4, so toggling and copying give different
    // results. Switching 4 from 1 to 0 turns 6 and 9 from 0 to 1, while a copied 0 would leave
    // them unchanged. Partner 5 starts at 1, so it shows whether the pair rule ran.
    void inputOn_data()
    {
        QTest::addColumn<int>("muteMaster");  // kInMuteGrpMasterEnable
        QTest::addColumn<int>("groupEnable"); // kInMuteGroup1
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<int>("on5"); // 4's pair partner, outside the group, from 1
        QTest::addColumn<int>("on6"); // group members, from 0
        QTest::addColumn<int>("on9");
        // Channel 4 (on) and channels 6 and 9 (off) in mute group 1; 4 is switched off.
        QTest::newRow("mute group toggles the other members") << 0 << 1 << false << 1 << 1 << 1;
        QTest::newRow("mute master on: the pair partner follows") << 1 << 1 << false << 0 << 0 << 0;
        QTest::newRow("group disabled: the pair partner follows") << 0 << 0 << false << 0 << 0 << 0;
        QTest::newRow("recall: the pair partner follows") << 0 << 1 << true << 0 << 0 << 0;
    }
    void inputOn()
    {
        QFETCH(int, muteMaster);
        QFETCH(int, groupEnable);
        QFETCH(bool, recalling);
        QFETCH(int, on5);
        QFETCH(int, on6);
        QFETCH(int, on9);
        RuleFixture f;
        for (const std::uint32_t ch : {4u, 6u, 9u})
            f.put(kInputGroup, ch, "kInGroupMute1", 1);
        for (const auto& [ch, on] :
             {std::pair{4u, 1}, std::pair{5u, 1}, std::pair{6u, 0}, std::pair{9u, 0}}) {
            // On and DSP-on start equal, as they would be without a master mute, and the checks
            // expect them to be equal again afterwards in every row.
            f.put(kInputChannelOn, ch, kOn, on);
            f.put(kInputChannelDSPOn, ch, kOn, on);
        }
        pair(f, kInputPair, 4);
        f.put(kSceneInputGroup, 0, "kInMuteGrpMasterEnable", muteMaster);
        f.put(kSceneInputGroup, 0, "kInMuteGroup1", groupEnable);
        f.memory().SetRecalling(recalling ? 1 : 0, 0);

        QCOMPARE(f.set(kInputChannelOn, 4, kOn, 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelOn, 4, kOn), 0);
        QCOMPARE(f.get(kInputChannelDSPOn, 4, kOn), 0);
        for (const auto& [ch, on] : {std::pair{5u, on5}, std::pair{6u, on6}, std::pair{9u, on9}}) {
            QCOMPARE(f.get(kInputChannelOn, ch, kOn), on);
            QCOMPARE(f.get(kInputChannelDSPOn, ch, kOn), on);
        }
    }

    // DSP-on becomes 1 when the channel is on and the master it is assigned to is not muting. The
    // first row has master 2 muting while channel 7 is unassigned, which shows that a master
    // counts only through the assignment.
    void dspOnFollowsUnlessMasterMutes_data()
    {
        QTest::addColumn<int>("assignment"); // kInMasterMuteAsgn of channel 7: 0 none, g + 1
        QTest::addColumn<int>("masterMute"); // kMasterMute of mute master 2
        QTest::addColumn<int>("dspOn");
        QTest::newRow("unassigned") << 0 << 1 << 1;
        QTest::newRow("assigned to a master that is not muting") << 2 << 0 << 1;
        QTest::newRow("assigned to a muting master") << 2 << 1 << 0;
        QTest::newRow("assigned elsewhere") << 1 << 1 << 1;
    }
    void dspOnFollowsUnlessMasterMutes()
    {
        QFETCH(int, assignment);
        QFETCH(int, masterMute);
        QFETCH(int, dspOn);
        RuleFixture f;
        // Both switches start at 0, so a DSP-on of 1 at the end must come from the write to the on
        // switch.
        f.put(kInputChannelOn, 7, kOn, 0);
        f.put(kInputChannelDSPOn, 7, kOn, 0);
        f.put(kInputGroup, 7, "kInMasterMuteAsgn", assignment);
        // Masters are indexed from 0 but assignments count from 1 because 0 means none. Index 1 is
        // therefore the master that assignment 2 points to, and assignment 1 looks at index 0.
        f.put(kInMuteGrpMaster, 1, "kMasterMute", masterMute);
        QCOMPARE(f.set(kInputChannelOn, 7, kOn, 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelOn, 7, kOn), 1);
        QCOMPARE(f.get(kInputChannelDSPOn, 7, kOn), dspOn);
    }

    void dspOnRefusesDirectWrites()
    {
        RuleFixture f;
        // A direct write is turned down with kSameParam. The switch is derived from the on switch
        // and the master mute, so the next two lines change it by way of the on switch.
        QCOMPARE(f.set(kInputChannelDSPOn, 3, kOn, 0), RuleFixture::kSameParam);
        QCOMPARE(f.set(kInputChannelOn, 3, kOn, 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelDSPOn, 3, kOn), 0);
    }

    // As with the inputs, members start off and are flipped to on when bus 0 goes off. Bus 1
    // starts on and stays on, unless the mute master hands the change to the pair.
    void outputOn_data()
    {
        QTest::addColumn<int>("muteMaster");
        QTest::addColumn<int>("bus1"); // bus 0's pair partner, outside the group, from 1
        QTest::addColumn<int>("aux2"); // group members, from 0
        QTest::addColumn<int>("stereo1");
        QTest::newRow("mute group toggles bus, AUX and stereo members") << 0 << 1 << 1 << 1;
        QTest::newRow("mute master on: the pair partner follows") << 1 << 0 << 0 << 0;
    }
    void outputOn()
    {
        QFETCH(int, muteMaster);
        QFETCH(int, bus1);
        QFETCH(int, aux2);
        QFETCH(int, stereo1);
        RuleFixture f;
        f.put(kBusOutGroup, 0, "kBusGroupMute1", 1);
        f.put(kAUXOutGroup, 2, "kBusGroupMute1", 1);
        f.put(kStereoOutGroup, 1, "kBusGroupMute1", 1);
        // Each tuple joins an on element to its DSP-on element. The channel numbers differ between
        // the kinds, so a member is reached through its own membership and not by sharing a number
        // with bus 0.
        for (const auto& [on, dsp, ch, value] :
             {std::tuple{kBusChannelOn, kBusChannelDSPOn, 0u, 1},
              std::tuple{kBusChannelOn, kBusChannelDSPOn, 1u, 1},
              std::tuple{kAUXChannelOn, kAUXChannelDSPOn, 2u, 0},
              std::tuple{kStereoChannelOn, kStereoChannelDSPOn, 1u, 0}}) {
            f.put(on, ch, kOn, value);
            f.put(dsp, ch, kOn, value);
        }
        pair(f, kBusPair, 0);
        f.put(kSceneOutputGroup, 0, "kOutMuteGrpMasterEnable", muteMaster);

        QCOMPARE(f.set(kBusChannelOn, 0, kOn, 0), RuleFixture::kOK);
        QCOMPARE(f.get(kBusChannelDSPOn, 0, kOn), 0);
        QCOMPARE(f.get(kBusChannelOn, 1, kOn), bus1);
        QCOMPARE(f.get(kBusChannelDSPOn, 1, kOn), bus1);
        QCOMPARE(f.get(kAUXChannelOn, 2, kOn), aux2);
        QCOMPARE(f.get(kAUXChannelDSPOn, 2, kOn), aux2);
        QCOMPARE(f.get(kStereoChannelOn, 1, kOn), stereo1);
        QCOMPARE(f.get(kStereoChannelDSPOn, 1, kOn), stereo1);
    }

    // The automix entry point takes the element as an argument and must answer -1 for one that it
    // cannot switch.
    void automixChannelOn_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("dspElement");
        QTest::addColumn<int>("result");
        QTest::newRow("input") << quint32(kInputChannelOn) << quint32(kInputChannelDSPOn) << 0;
        QTest::newRow("bus") << quint32(kBusChannelOn) << quint32(kBusChannelDSPOn) << 0;
        QTest::newRow("AUX") << quint32(kAUXChannelOn) << quint32(kAUXChannelDSPOn) << 0;
        QTest::newRow("stereo") << quint32(kStereoChannelOn) << quint32(kStereoChannelDSPOn) << 0;
        // The matrix has no channels here.
        QTest::newRow("matrix") << quint32(kMatrixChannelOn) << quint32(kMatrixChannelDSPOn) << -1;
        // The same element stands in both columns, so both reads at the end look at parameter 0 of
        // the input fader, its position, and show that it was not touched.
        QTest::newRow("not an on element") << quint32(kInputFader) << quint32(kInputFader) << -1;
    }
    void automixChannelOn()
    {
        QFETCH(quint32, element);
        QFETCH(quint32, dspElement);
        QFETCH(int, result);
        RuleFixture f;
        QCOMPARE(mem_SetChannelOnAmx(f.elements(), element, 1, 0, 0x1FFD), result);
        // After a refusal the value expected is the element's own default for parameter 0, which
        // is how a call that wrote nothing looks.
        const int expected = result == 0 ? 0 : f.element(element)->GetIndParamDefault(0);
        QCOMPARE(f.get(element, 1, kOn), expected);
        QCOMPARE(f.get(dspElement, 1, kOn), expected);
    }
};

// Gives this file its own main without an application object, so it builds as a separate program.
// The .moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestFaderOnRules)
#include "tst_faderonrules.moc"
