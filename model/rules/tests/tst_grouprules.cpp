/*
 * Checks how channels join and leave groups and how the scene's master enables turn a membership
 * into an assignment to a fader or mute master. Put lays down raw state without running the rules,
 * and set, SetGroupSolo or a mem_ function then triggers the rule under test. Memberships are
 * separate flags per group, whereas an assignment is one number counted from 1, with 0 for none;
 * the lookups and the master elements count from 0. So kInGroupMute2, master index 1 and
 * assignment 2 all mean the same group. Each test has its own RuleFixture.
 */
#include "RuleFixture.h"
#include "model/rules/GroupMasters.h"
#include "model/rules/GroupRules.h"

#include <QtTest>

// Group membership, the scene's group enables, the lookups, and the fader and mute masters.
class TestGroupRules : public QObject
{
    Q_OBJECT

    static constexpr std::uint32_t kOn = 0;
    static constexpr std::uint32_t kFader = 0;

private slots:
    // The lookup stops at the first group the channel is a member of and only then looks at its
    // enable. A disabled group 1 therefore gives -1 even if the channel is in group 2 as well, and
    // the enable of group 1 does not matter to a channel that is only in group 2.
    void lookup_data()
    {
        QTest::addColumn<int>("member1"); // kInGroupFader1 of channel 4
        QTest::addColumn<int>("member2");
        QTest::addColumn<int>("enable1"); // kInFaderGroup1
        QTest::addColumn<int>("group");
        QTest::newRow("no group") << 0 << 0 << 1 << -1;
        QTest::newRow("groups 1 and 2: the first counts") << 1 << 1 << 1 << 0;
        QTest::newRow("first group disabled: none, though 2 is enabled") << 1 << 1 << 0 << -1;
        QTest::newRow("group 2 only") << 0 << 1 << 0 << 1;
    }
    void lookup()
    {
        QFETCH(int, member1);
        QFETCH(int, member2);
        QFETCH(int, enable1);
        QFETCH(int, group);
        RuleFixture f;
        f.put(kInputGroup, 4, "kInGroupFader1", member1);
        f.put(kInputGroup, 4, "kInGroupFader2", member2);
        f.put(kSceneInputGroup, 0, "kInFaderGroup1", enable1);
        QCOMPARE(mem_ChFaderFindGroup(f.elements(), 4), group);
    }

    // Bus 3 is put in a different group for each kind: fader 3, mute 2, dynamics 1 and EQ 4. The
    // number found, counted from 0, thus tells which kind of membership was read.
    void outputLookup_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<int>("group");
        QTest::newRow("bus fader") << quint32(kBusFader) << 2;
        QTest::newRow("bus on") << quint32(kBusChannelOn) << 1;
        QTest::newRow("bus compressor") << quint32(kBusComp) << 0;
        QTest::newRow("bus EQ") << quint32(kBusEQ) << 3;
        QTest::newRow("not an output element") << quint32(kInputFader) << -1;
    }
    void outputLookup()
    {
        QFETCH(quint32, element);
        QFETCH(int, group);
        RuleFixture f;
        f.put(kBusOutGroup, 3, "kBusGroupFader3", 1);
        f.put(kBusOutGroup, 3, "kBusGroupMute2", 1);
        f.put(kBusOutGroup, 3, "kBusGroupDynamics1", 1);
        f.put(kBusOutGroup, 3, "kBusGroupEQ4", 1);
        // -2 stands for no lookup having answered yet and is turned into -1 for the comparison.
        std::int32_t found = -2;
        // Every lookup is asked about the same element, and those it is not meant for should
        // return -1. For the bus compressor, only the dynamics membership may answer, with 0.
        for (auto lookup : {mem_OutFaderFindGroup, mem_OutOnFindGroup, mem_OutCompFindGroup,
                            mem_OutEQFindGroup}) {
            const std::int32_t g = lookup(f.elements(), element, 3);
            if (g != -1)
                found = g;
        }
        QCOMPARE(found == -2 ? -1 : found, group);
    }

    // A channel can be in one fader group at a time when it joins through set: entering group 3
    // clears groups 1 and 8. A pair moves as one, so partner 11 ends in group 3 and out of group
    // 1; unpaired, it keeps its old membership.
    void joiningAFaderGroup_data()
    {
        QTest::addColumn<bool>("paired");  // channels 10 and 11
        QTest::addColumn<int>("partner3"); // kInGroupFader3 of 11 afterwards
        QTest::addColumn<int>("partner1");
        QTest::newRow("unpaired") << false << 0 << 1;
        QTest::newRow("paired: the partner leaves and joins too") << true << 1 << 0;
    }
    void joiningAFaderGroup()
    {
        QFETCH(bool, paired);
        QFETCH(int, partner3);
        QFETCH(int, partner1);
        RuleFixture f;
        for (const std::uint32_t ch : {10u, 11u}) {
            // Put can leave a channel in two groups at once, which lets the test see that joining
            // clears all the others and not just the first one found.
            f.put(kInputGroup, ch, "kInGroupFader1", 1);
            f.put(kInputGroup, ch, "kInGroupFader8", 1);
            f.put(kInputPair, ch, "kPair", paired ? 1 : 0);
        }
        // Channel 20 already in group 3 with a stale level.
        f.put(kInputGroup, 20, "kInGroupFader3", 1);
        f.put(kInputFader, 20, kFader, 400);
        f.put(kInputFader, 10, kFader, 700);

        // Joining takes new levels for the whole group, not only for the channel that joins, so
        // that later moves of any member start from where the faders are now.
        QCOMPARE(f.set(kInputGroup, 10, "kInGroupFader3", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputGroup, 10, "kInGroupFader3"), 1);
        QCOMPARE(f.get(kInputGroup, 10, "kInGroupFader1"), 0);
        QCOMPARE(f.get(kInputGroup, 10, "kInGroupFader8"), 0);
        QCOMPARE(f.get(kInputGroup, 11, "kInGroupFader3"), partner3);
        QCOMPARE(f.get(kInputGroup, 11, "kInGroupFader1"), partner1);
        // Levels of the group taken from the faders: the old member's and the joining one's.
        QCOMPARE(f.get(kInputGroup, 20, "kInGroupLevel"), 400);
        QCOMPARE(f.get(kInputGroup, 10, "kInGroupLevel"), 700);
        QCOMPARE(mem_ChFaderFindGroup(f.elements(), 10), 2);
    }

    // The assignments follow from memberships and master enables, so a direct set is refused with
    // kSameParam and the value stays 0.
    void assignmentsAreNotWrittenDirectly_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<QString>("param");
        QTest::newRow("input fader master") << quint32(kInputGroup) << "kInMasterFaderAsgn";
        QTest::newRow("input mute master") << quint32(kInputGroup) << "kInMasterMuteAsgn";
        QTest::newRow("bus fader master") << quint32(kBusOutGroup) << "kOutMasterFaderAsgn";
        QTest::newRow("AUX mute master") << quint32(kAUXOutGroup) << "kOutMasterMuteAsgn";
        QTest::newRow("stereo mute master") << quint32(kStereoOutGroup) << "kOutMasterMuteAsgn";
    }
    void assignmentsAreNotWrittenDirectly()
    {
        QFETCH(quint32, element);
        QFETCH(QString, param);
        RuleFixture f;
        // The byte array is kept in a variable because constData points into it and is used by
        // both calls below.
        const QByteArray name = param.toLatin1();
        QCOMPARE(f.set(element, 1, name.constData(), 1), RuleFixture::kSameParam);
        QCOMPARE(f.get(element, 1, name.constData()), 0);
    }

    void inputMuteMaster()
    {
        // Channels 1 and 3 in mute group 2, both on; master 2 muting.
        RuleFixture f;
        for (const std::uint32_t ch : {1u, 3u}) {
            f.put(kInputGroup, ch, "kInGroupMute2", 1);
            f.put(kInputChannelOn, ch, kOn, 1);
            f.put(kInputChannelDSPOn, ch, kOn, 1);
        }
        f.put(kInMuteGrpMaster, 1, "kMasterMute", 1);

        // Switching the enable on through set assigns the members and applies a mute that was
        // already there: DSP-on goes to 0 while the channel's own on switch stays 1. Channel 2 is
        // not a member and stays unassigned.
        QCOMPARE(f.set(kSceneInputGroup, 0, "kInMuteGrpMasterEnable", 1), RuleFixture::kOK);
        for (const std::uint32_t ch : {1u, 3u}) {
            QCOMPARE(f.get(kInputGroup, ch, "kInMasterMuteAsgn"), 2);
            QCOMPARE(f.get(kInputChannelDSPOn, ch, kOn), 0);
            QCOMPARE(f.get(kInputChannelOn, ch, kOn), 1);
        }
        QCOMPARE(f.get(kInputGroup, 2, "kInMasterMuteAsgn"), 0);

        // Automix playback switches the channel off and on again; the master still holds it.
        QCOMPARE(f.element(kInputChannelOn)->SetIndParamAmx(1, kOn, 0), RuleFixture::kOK);
        QCOMPARE(f.element(kInputChannelOn)->SetIndParamAmx(1, kOn, 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelOn, 1, kOn), 1);
        QCOMPARE(f.get(kInputChannelDSPOn, 1, kOn), 0);

        // Releasing the master mute gives the members their own switches back.
        QCOMPARE(f.set(kInMuteGrpMaster, 1, "kMasterMute", 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelDSPOn, 1, kOn), 1);
        QCOMPARE(f.set(kInMuteGrpMaster, 1, "kMasterMute", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputChannelDSPOn, 3, kOn), 0);

        // Master 2 is muting again at this point. The members get their sound back because the
        // assignment is released, not because the mute has gone.
        QCOMPARE(f.set(kSceneInputGroup, 0, "kInMuteGrpMasterEnable", 0), RuleFixture::kOK);
        for (const std::uint32_t ch : {1u, 3u}) {
            QCOMPARE(f.get(kInputGroup, ch, "kInMasterMuteAsgn"), 0);
            QCOMPARE(f.get(kInputChannelDSPOn, ch, kOn), 1);
        }
    }

    void outputMuteMaster()
    {
        RuleFixture f;
        f.put(kAUXOutGroup, 5, "kBusGroupMute4", 1);
        // The enable is put, not set, so no assignment is made for AUX 5. This leaves a member
        // without an assignment next to bus 2, which gets its own by joining through set.
        f.put(kSceneOutputGroup, 0, "kOutMuteGrpMasterEnable", 1);
        // Joining the group with the master on assigns the AUX bus to master 4.
        QCOMPARE(f.set(kBusOutGroup, 2, "kBusGroupMute4", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kBusOutGroup, 2, "kOutMasterMuteAsgn"), 4);
        QCOMPARE(f.set(kOutMuteGrpMaster, 3, "kMasterMute", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kBusChannelDSPOn, 2, kOn), 0);
        QCOMPARE(f.get(kBusChannelOn, 2, kOn), 1);
        // The AUX bus was a member before the master was on and is not assigned.
        QCOMPARE(f.get(kAUXChannelDSPOn, 5, kOn), 1);
        // Leaving the group releases the assignment.
        QCOMPARE(f.set(kBusOutGroup, 2, "kBusGroupMute4", 0), RuleFixture::kOK);
        QCOMPARE(f.get(kBusOutGroup, 2, "kOutMasterMuteAsgn"), 0);
        QCOMPARE(f.get(kBusChannelDSPOn, 2, kOn), 1);
    }

    void outputGroupSolo()
    {
        // Output fader group 2: bus 0, AUX 3 and stereo 0. With the fader master on, the group's
        // solo sets the total solo of bus 0 (channel 0) and AUX 3 (channel 11); the stereo
        // output has no place among the 16 output solos and nothing else changes.
        RuleFixture f;
        f.put(kBusOutGroup, 0, "kBusGroupFader2", 1);
        f.put(kAUXOutGroup, 3, "kBusGroupFader2", 1);
        f.put(kStereoOutGroup, 0, "kBusGroupFader2", 1);
        // Set is used here so that the rule assigns the members already in the group, of all three
        // kinds.
        QCOMPARE(f.set(kSceneOutputGroup, 0, "kOutFaderGrpMasterEnable", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kBusOutGroup, 0, "kOutMasterFaderAsgn"), 2);
        QCOMPARE(f.get(kAUXOutGroup, 3, "kOutMasterFaderAsgn"), 2);
        QCOMPARE(f.get(kStereoOutGroup, 0, "kOutMasterFaderAsgn"), 2);

        // Group index 1 is output group 2.
        QCOMPARE(SetGroupSolo(f.elements(), &GroupMasterOutGrpSolo, 1, 1, RuleFixture::kAll), 0);
        QCOMPARE(f.get(kSetupGroupSoloMasterOn, 1, "kSoloMasterOn"), 1);
        // Goes through all 16 output solos to show that none but the members' are set. The AUX
        // outputs come after the buses, from 8 on, so AUX 3 is 8 + 3 = 11 and AUX 6, used below,
        // is 14.
        for (std::uint32_t ch = 0; ch < 16; ++ch)
            QCOMPARE(f.get(kSetupSoloMasterOn, ch, "kSoloMasterTotalOn"),
                     ch == 0 || ch == 11 ? 1 : 0);
        // A member joining now takes the group's solo as its effective solo.
        QCOMPARE(f.set(kAUXOutGroup, 6, "kBusGroupFader2", 1), RuleFixture::kOK);
        // The total solo combines the group's solo with the channel's own. The own switch stays 0,
        // so the channel has not been soloed itself.
        QCOMPARE(f.get(kSetupSoloMasterOn, 14, "kSoloMasterTotalOn"), 1);
        QCOMPARE(f.get(kSetupSoloMasterOn, 14, "kSoloMasterOn"), 0);
    }

    void faderMasterOffResetsLevels()
    {
        RuleFixture f;
        // Fader and level are put apart, at 300 and 900, so the level can only become 300 by being
        // read from the fader. No membership is put for channel 12: the reset is not limited to
        // members of a group.
        f.put(kInputFader, 12, kFader, 300);
        f.put(kInputGroup, 12, "kInGroupLevel", 900);
        // The enable is put to 1 first so that the set below really switches the master off.
        f.put(kSceneInputGroup, 0, "kInFaderGrpMasterEnable", 1);
        QCOMPARE(f.set(kSceneInputGroup, 0, "kInFaderGrpMasterEnable", 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputGroup, 12, "kInGroupLevel"), 300);
    }

    void groupEnableAssigns()
    {
        // With the input fader master on, enabling a group assigns its members and takes their
        // levels; disabling it releases them.
        RuleFixture f;
        f.put(kSceneInputGroup, 0, "kInFaderGrpMasterEnable", 1);
        f.put(kSceneInputGroup, 0, "kInFaderGroup5", 0);
        f.put(kInputGroup, 8, "kInGroupFader5", 1);
        f.put(kInputFader, 8, kFader, 555);
        // Only the channel's own solo is put. The total solo expected later has to be worked out
        // by the rule when the channel is assigned.
        f.put(kSetupSoloChOn, 8, "kSoloChOn", 1);
        QCOMPARE(f.set(kSceneInputGroup, 0, "kInFaderGroup5", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputGroup, 8, "kInMasterFaderAsgn"), 5);
        QCOMPARE(f.get(kInputGroup, 8, "kInGroupLevel"), 555);
        QCOMPARE(f.get(kSetupSoloChOn, 8, "kSoloChTotalOn"), 1);
        QCOMPARE(f.set(kSceneInputGroup, 0, "kInFaderGroup5", 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputGroup, 8, "kInMasterFaderAsgn"), 0);
    }

    // The group solo of a master fader follows the same idea as a channel's solo: it is released
    // when the fader goes up from 300 to 500 with the release on, and kept when the fader goes
    // down.
    void masterFaderReleasesGroupSolo_data()
    {
        QTest::addColumn<int>("release"); // kSoloFaderRelease
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("solo");
        QTest::newRow("raising releases the group solo") << 1 << 500 << 0;
        QTest::newRow("release off keeps it") << 0 << 500 << 1;
        QTest::newRow("lowering to 0 keeps it") << 1 << 0 << 1;
    }
    void masterFaderReleasesGroupSolo()
    {
        QFETCH(int, release);
        QFETCH(int, value);
        QFETCH(int, solo);
        RuleFixture f;
        f.put(kSetupSolo, 0, "kSoloFaderRelease", release);
        f.put(kInFaderGrpMaster, 2, "kFader", 300);
        f.put(kSetupGroupSoloChOn, 2, "kSoloChOn", 1);
        QCOMPARE(f.set(kInFaderGrpMaster, 2, "kFader", value), RuleFixture::kOK);
        QCOMPARE(f.get(kSetupGroupSoloChOn, 2, "kSoloChOn"), solo);
    }

    // The joining AUX takes over the EQ of a member already in the group, whatever kind of output
    // that member is. With no other member there is nothing to copy, and its own gain of -20
    // stays.
    void eqGroupJoinTakesAMembersEQ_data()
    {
        QTest::addColumn<quint32>("sourceGroup");
        QTest::addColumn<quint32>("sourceEQ");
        QTest::addColumn<int>("gain");
        QTest::newRow("first member a bus") << quint32(kBusOutGroup) << quint32(kBusEQ) << 50;
        QTest::newRow("first member a stereo channel")
            << quint32(kStereoOutGroup) << quint32(kStereoEQ) << 50;
        QTest::newRow("no member: own EQ kept") << quint32(0) << quint32(0) << -20;
    }
    void eqGroupJoinTakesAMembersEQ()
    {
        QFETCH(quint32, sourceGroup);
        QFETCH(quint32, sourceEQ);
        QFETCH(int, gain);
        RuleFixture f;
        // A source of 0 marks the row without another member, so nothing is put for it.
        if (sourceGroup != 0) {
            f.put(sourceGroup, 1, "kBusGroupEQ1", 1);
            f.put(sourceEQ, 1, "kEQLowG", 50);
        }
        f.put(kAUXEQ, 2, "kEQLowG", -20);
        // Being in EQ group 3 beforehand shows that joining group 1 also ends the old EQ
        // membership.
        f.put(kAUXOutGroup, 2, "kBusGroupEQ3", 1);
        QCOMPARE(f.set(kAUXOutGroup, 2, "kBusGroupEQ1", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kAUXEQ, 2, "kEQLowG"), gain);
        QCOMPARE(f.get(kAUXOutGroup, 2, "kBusGroupEQ3"), 0);
    }

    // The compressor link alone takes the partner along here, as no pair is put. Linked, channel 7
    // gets both the ratio of 10 and the membership; unlinked, it keeps its ratio of 6 and stays
    // outside.
    void dynamicsGroupJoin_data()
    {
        QTest::addColumn<int>("link"); // kCompLink of channel 6 (partner 7, unpaired)
        QTest::addColumn<int>("partnerRatio");
        QTest::addColumn<int>("partnerMember");
        QTest::newRow("unlinked") << 0 << 6 << 0;
        QTest::newRow("linked compressors take the partner along") << 1 << 10 << 1;
    }
    void dynamicsGroupJoin()
    {
        QFETCH(int, link);
        QFETCH(int, partnerRatio);
        QFETCH(int, partnerMember);
        RuleFixture f;
        f.put(kInputGroup, 3, "kInGroupDynamics2", 1);
        f.put(kInputComp, 3, "kCompRatio", 10);
        f.put(kInputComp, 6, "kCompLink", link);
        QCOMPARE(f.set(kInputGroup, 6, "kInGroupDynamics2", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 6, "kCompRatio"), 10);
        // The link is left out of the copied compressor settings: channel 6 keeps its own value in
        // both rows, while its ratio becomes that of channel 3.
        QCOMPARE(f.get(kInputComp, 6, "kCompLink"), link);
        QCOMPARE(f.get(kInputComp, 7, "kCompRatio"), partnerRatio);
        QCOMPARE(f.get(kInputGroup, 7, "kInGroupDynamics2"), partnerMember);
    }

    void joiningAfterAStereoInputKeepsTheCompressor()
    {
        // Stereo inputs have no compressor: a group whose only member is one gives nothing.
        RuleFixture f;
        f.put(kInputGroup, 34, "kInGroupDynamics2", 1);
        // 11 is put as channel 6's own ratio, so any compressor values taken over from the group
        // would show.
        f.put(kInputComp, 6, "kCompRatio", 11);
        QCOMPARE(f.set(kInputGroup, 6, "kInGroupDynamics2", 1), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 6, "kCompRatio"), 11);
    }

    void sceneResets()
    {
        // After a recall: memberships and the master enables decide the assignments anew.
        RuleFixture f;
        // Everything here is put, so no rule has run yet and the assignments do not match the
        // memberships. The reset then has to do two things: assign channel 30 to master 6, with
        // that master's mute applied, and clear the assignment of channel 31, which has no
        // membership behind it.
        f.put(kSceneInputGroup, 0, "kInMuteGrpMasterEnable", 1);
        f.put(kInputGroup, 30, "kInGroupMute6", 1);
        f.put(kInputGroup, 31, "kInMasterMuteAsgn", 3); // stale
        f.put(kInMuteGrpMaster, 5, "kMasterMute", 1);
        mem_ResetAllMuteGroupInput(f.elements(), RuleFixture::kAll);
        QCOMPARE(f.get(kInputGroup, 30, "kInMasterMuteAsgn"), 6);
        QCOMPARE(f.get(kInputChannelDSPOn, 30, kOn), 0);
        QCOMPARE(f.get(kInputGroup, 31, "kInMasterMuteAsgn"), 0);

        f.put(kBusOutGroup, 5, "kBusGroupFader1", 1);
        f.put(kBusFader, 5, kFader, 812);
        // The level is taken from the fader again, so the next group move starts at 812.
        mem_ResetFaderGroupLevelOutput(f.elements(), 0, RuleFixture::kAll);
        QCOMPARE(f.get(kBusOutGroup, 5, "kBusGroupLevel"), 812);
    }
};

// This file is a test program of its own as well, with a main that needs no application object.
QTEST_APPLESS_MAIN(TestGroupRules)
#include "tst_grouprules.moc"
