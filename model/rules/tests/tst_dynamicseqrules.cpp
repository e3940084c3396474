/*
 * Checks what a single write to a compressor or EQ parameter does to the parameters around it:
 * limits that clip, links and pairs that copy to a partner, groups that spread to members, and the
 * display marks left behind. Each test, and each row of a table, builds its own RuleFixture, so
 * nothing carries over from one to the next. Starting values go in with put, which skips the
 * rules; the write under test goes through set, and the results are read back with get or marked.
 */
#include "RuleFixture.h"

#include <QtTest>

// Compressor limits and links, EQ links, and the display marks of EQ band and mode changes.
class TestDynamicsEQRules : public QObject
{
    Q_OBJECT

    static constexpr std::uint32_t kDisplay = 0x08;

    // Tells whether the display bit of a parameter's dirty marks is set. The fixture clears the
    // marks of the power-on reset in its constructor, so a mark seen here comes from the test's
    // own writes.
    static bool marked(RuleFixture& f, std::uint32_t element, std::uint32_t channel,
                       const char* param)
    {
        return f.element(element)->GetIndParamDirty(channel, RuleFixture::index(element, param),
                                                    kDisplay, 0) != 0;
    }

private slots:
    // Type 2 caps the ratio at 14 and type 1 caps the knee at 5. The cap works from both sides: on
    // a write of the ratio or knee under that type, and on a change to the type while the stored
    // value is too high. Types 0 and 3 serve as the counterexamples that leave 15 and 10 alone.
    void compressorLimits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ratio"); // starting values, placed past the rules
        QTest::addColumn<int>("knee");
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("typeAfter");
        QTest::addColumn<int>("ratioAfter");
        QTest::addColumn<int>("kneeAfter");
        // The numbers read as type, ratio and knee before, the parameter and value written, then
        // type, ratio and knee after.
        QTest::newRow("type 2 ratio 15 stores 14")
            << 2 << 6 << 2 << "kCompRatio" << 15 << 2 << 14 << 2;
        QTest::newRow("type 0 ratio 15 stays") << 0 << 6 << 2 << "kCompRatio" << 15 << 0 << 15 << 2;
        QTest::newRow("type 1 knee 10 stores 5") << 1 << 6 << 2 << "kCompKnee" << 10 << 1 << 6 << 5;
        QTest::newRow("type 3 knee 10 stays") << 3 << 6 << 2 << "kCompKnee" << 10 << 3 << 6 << 10;
        QTest::newRow("type 0 knee 10 to type 3 keeps the knee")
            << 0 << 6 << 10 << "kCompType" << 3 << 3 << 6 << 10;
        QTest::newRow("type 0 knee 10 to type 1 writes knee 5")
            << 0 << 6 << 10 << "kCompType" << 1 << 1 << 6 << 5;
        QTest::newRow("ratio 15 to type 2 writes ratio 14")
            << 0 << 15 << 2 << "kCompType" << 2 << 2 << 14 << 2;
        // A knee already at the cap of 5 is not touched by the change of type.
        QTest::newRow("knee 5 to type 1 stays") << 3 << 6 << 5 << "kCompType" << 1 << 1 << 6 << 5;
    }
    void compressorLimits()
    {
        QFETCH(int, type);
        QFETCH(int, ratio);
        QFETCH(int, knee);
        QFETCH(QString, param);
        QFETCH(int, value);
        QFETCH(int, typeAfter);
        QFETCH(int, ratioAfter);
        QFETCH(int, kneeAfter);
        RuleFixture f;
        // The order of these three does not matter, because put skips the rules and no value is
        // clipped on the way in.
        f.put(kBusComp, 4, "kCompType", type);
        f.put(kBusComp, 4, "kCompRatio", ratio);
        f.put(kBusComp, 4, "kCompKnee", knee);
        // A clipped write still answers kOK: ratio 15 under type 2 is accepted and stored as 14,
        // so a caller learns the real value only by reading it back.
        QCOMPARE(f.set(kBusComp, 4, param.toLatin1().constData(), value), RuleFixture::kOK);
        QCOMPARE(f.get(kBusComp, 4, "kCompType"), typeAfter);
        QCOMPARE(f.get(kBusComp, 4, "kCompRatio"), ratioAfter);
        QCOMPARE(f.get(kBusComp, 4, "kCompKnee"), kneeAfter);
    }

    void linkingCopiesTheCompressor()
    {
        // Channels 3 and 4 as the console counts them (2 and 3 here), unpaired.
        RuleFixture f;
        // The location is part of this list: linking copies it to the partner, whereas a dynamics
        // group leaves each member its own.
        const std::pair<const char*, std::int32_t> values[] = {
            {"kCompLocComp", 2}, {"kCompOn", 1},       {"kCompType", 1},
            {"kCompAttack", 50}, {"kCompRelease", 60}, {"kCompRatio", 9},
            {"kCompGain", 33},   {"kCompKnee", 4},     {"kCompThreshold", -200}};
        for (const auto& [param, value] : values)
            f.put(kInputComp, 2, param, value);
        // The two channels start in different dynamics groups, so the checks below can tell a
        // copied membership from a merged one.
        f.put(kInputGroup, 2, "kInGroupDynamics3", 1);
        f.put(kInputGroup, 3, "kInGroupDynamics1", 1);
        // Setting the link on channel 2 makes that channel the source; channel 3 takes its values,
        // its link switch and its group memberships.
        QCOMPARE(f.set(kInputComp, 2, "kCompLink", 1), RuleFixture::kOK);
        for (const auto& [param, value] : values)
            QCOMPARE(f.get(kInputComp, 3, param), value);
        QCOMPARE(f.get(kInputComp, 3, "kCompLink"), 1);
        QCOMPARE(f.get(kInputGroup, 3, "kInGroupDynamics3"), 1);
        // Channel 3 loses the group that channel 2 is not in: memberships are replaced, not added.
        QCOMPARE(f.get(kInputGroup, 3, "kInGroupDynamics1"), 0);

        // Linked: a change goes to the partner.
        QCOMPARE(f.set(kInputComp, 3, "kCompGain", 44), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 2, "kCompGain"), 44);
        // Unlinking an unpaired pair unlinks the partner.
        QCOMPARE(f.set(kInputComp, 2, "kCompLink", 0), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 3, "kCompLink"), 0);
    }

    // While both channels are paired, the link cannot be switched off on one of them.
    void unlinkingAPairIsRefused()
    {
        RuleFixture f;
        f.put(kInputPair, 8, "kPair", 1);
        f.put(kInputPair, 9, "kPair", 1);
        f.put(kInputComp, 8, "kCompLink", 1);
        f.put(kInputComp, 9, "kCompLink", 1);
        // A refused write shows up as kSameParam and the stored link stays 1; the unpaired
        // channels of the test above get kOK for the same write.
        QCOMPARE(f.set(kInputComp, 8, "kCompLink", 0), RuleFixture::kSameParam);
        QCOMPARE(f.get(kInputComp, 8, "kCompLink"), 1);
        // A paired compressor follows without the link.
        QCOMPARE(f.set(kInputComp, 8, "kCompAttack", 40), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 9, "kCompAttack"), 40);
    }

    // The gain column shows whether more than the written parameter reached the member. A
    // threshold write also brings channel 1's gain of 17 to channel 4, while a write of the
    // location spreads nothing and leaves the gain at 0.
    void dynamicsGroup_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("sceneRecall");
        QTest::addColumn<int>("member");     // channel 4's value of param afterwards
        QTest::addColumn<int>("memberGain"); // channel 4's gain afterwards, from 0
        // The member takes the write and the rest of channel 1's compressor but its location.
        QTest::newRow("threshold goes to the members")
            << "kCompThreshold" << -30 << false << -30 << 17;
        QTest::newRow("location stays with the channel") << "kCompLocComp" << 1 << false << 0 << 0;
        QTest::newRow("scene recall writes one channel")
            << "kCompThreshold" << -30 << true << -5 << 0;
    }
    void dynamicsGroup()
    {
        QFETCH(QString, param);
        QFETCH(int, value);
        QFETCH(bool, sceneRecall);
        QFETCH(int, member);
        QFETCH(int, memberGain);
        // Channels 1, 4 and 35 in dynamics group 1; the compressors stop at channel 32, so the
        // write to 35 fails and changes nothing.
        RuleFixture f;
        for (const std::uint32_t ch : {1u, 4u, 35u})
            f.put(kInputGroup, ch, "kInGroupDynamics1", 1);
        f.put(kInputComp, 1, "kCompLocComp", 2);
        f.put(kInputComp, 1, "kCompGain", 17);
        f.put(kInputComp, 4, "kCompLocComp", 0);
        f.put(kInputComp, 4, "kCompThreshold", -5);
        f.put(kInputComp, 4, "kCompGain", 0);
        // Both arguments are set together, so the recall here is a scene recall; a recall of
        // stored data alone is not covered by this table.
        f.memory().SetRecalling(sceneRecall ? 1 : 0, sceneRecall ? 1 : 0);
        const QByteArray name = param.toLatin1();
        QCOMPARE(f.set(kInputComp, 1, name.constData(), value), RuleFixture::kOK);
        QCOMPARE(f.get(kInputComp, 1, name.constData()), value);
        QCOMPARE(f.get(kInputComp, 4, name.constData()), member);
        QCOMPARE(f.get(kInputComp, 4, "kCompGain"), memberGain);
        // Holds for every row: channel 1 has location 2, or 1 after the location row, and channel
        // 4 keeps its 0.
        QCOMPARE(f.get(kInputComp, 4, "kCompLocComp"), 0);
    }

    // Output groups reach across elements: a write to a bus compressor must arrive at a stereo
    // compressor of the same group. Stereo 0 starts at 3, so an unwanted copy of 77 would be
    // noticed.
    void outputDynamicsGroup()
    {
        // Bus 2 and stereo 1 in output dynamics group 2; stereo 0 outside it.
        RuleFixture f;
        f.put(kBusOutGroup, 2, "kBusGroupDynamics2", 1);
        f.put(kStereoOutGroup, 1, "kBusGroupDynamics2", 1);
        f.put(kStereoComp, 0, "kCompAttack", 3);
        QCOMPARE(f.set(kBusComp, 2, "kCompAttack", 77), RuleFixture::kOK);
        QCOMPARE(f.get(kStereoComp, 1, "kCompAttack"), 77);
        QCOMPARE(f.get(kStereoComp, 0, "kCompAttack"), 3);
    }

    // The group partner is channel 37, beyond the 32 channels of the compressors, so this also
    // shows that the EQ group reaches further. The expected 0 under a scene recall is the low gain
    // left by the power-on reset, as no starting value is put.
    void eqGroup_data()
    {
        QTest::addColumn<bool>("sceneRecall");
        QTest::addColumn<int>("member");
        QTest::newRow("grouped EQ goes to every member") << false << 30;
        QTest::newRow("scene recall writes one channel only") << true << 0;
    }
    void eqGroup()
    {
        QFETCH(bool, sceneRecall);
        QFETCH(int, member);
        RuleFixture f;
        f.put(kInputGroup, 1, "kInGroupEQ1", 1);
        f.put(kInputGroup, 37, "kInGroupEQ1", 1);
        f.memory().SetRecalling(sceneRecall ? 1 : 0, sceneRecall ? 1 : 0);
        QCOMPARE(f.set(kInputEQ, 1, "kEQLowG", 30), RuleFixture::kOK);
        QCOMPARE(f.get(kInputEQ, 1, "kEQLowG"), 30);
        QCOMPARE(f.get(kInputEQ, 37, "kEQLowG"), member);
    }

    void busEQGroupHighPass()
    {
        // Low Q 44 is the high-pass filter: every member bus gets it and each member's
        // high-pass switch is marked for the console display; bus 3's pair partner too.
        RuleFixture f;
        for (const std::uint32_t bus : {3u, 5u})
            f.put(kBusOutGroup, bus, "kBusGroupEQ2", 1);
        f.put(kAUXOutGroup, 0, "kBusGroupEQ2", 1);
        // Bus 2 is in no group and can only get the value through its pairing with bus 3, the bus
        // written.
        f.put(kBusPair, 2, "kPair", 1);
        f.put(kBusPair, 3, "kPair", 1);
        QCOMPARE(f.set(kBusEQ, 3, "kEQLowQ", 44), RuleFixture::kOK);
        for (const auto& [eq, ch] : {std::pair{kBusEQ, 3u}, std::pair{kBusEQ, 5u},
                                     std::pair{kAUXEQ, 0u}, std::pair{kBusEQ, 2u}}) {
            QCOMPARE(f.get(eq, ch, "kEQLowQ"), 44);
            QVERIFY(marked(f, eq, ch, "kEQHPFOn"));
            // Going into the high-pass filter marks the switch but not the low gain; the gain is
            // marked on the way out, as the rows of displayMarks show.
            QVERIFY(!marked(f, eq, ch, "kEQLowG"));
        }
        // Bus 4 is neither grouped nor paired here, so it must stay unmarked.
        QVERIFY(!marked(f, kBusEQ, 4, "kEQHPFOn"));
    }

    // The last column names the complete set of marks expected; a listed parameter must be marked
    // and the others among the six checked must not be.
    void displayMarks_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("marks");
        const QStringList none;
        QTest::newRow("low Q to high-pass") << "kEQLowQ" << 20 << 44 << QStringList{"kEQHPFOn"};
        QTest::newRow("low Q out of high-pass") << "kEQLowQ" << 44 << 20 << QStringList{"kEQLowG"};
        QTest::newRow("low Q 43 marks the low-pass switch")
            << "kEQLowQ" << 20 << 43 << QStringList{"kEQLPFOn"};
        // Leaving the high-pass filter for Q 43 still gives the low gain back.
        QTest::newRow("low Q from high-pass to 43")
            << "kEQLowQ" << 44 << 43 << QStringList{"kEQLPFOn", "kEQLowG"};
        // Moving from 20 to 21 enters or leaves no filter, so no mark is expected.
        QTest::newRow("low Q within its range") << "kEQLowQ" << 20 << 21 << none;
        QTest::newRow("high Q to low-pass") << "kEQHiQ" << 20 << 43 << QStringList{"kEQLPFOn"};
        QTest::newRow("high Q out of low-pass") << "kEQHiQ" << 43 << 20 << QStringList{"kEQHiG"};
        // A change of mode marks all four gains but neither filter switch.
        QTest::newRow("EQ mode") << "kEQMode" << 0 << 1
                                 << QStringList{"kEQLowG", "kEQLowMidG", "kEQHiMidG", "kEQHiG"};
    }
    void displayMarks()
    {
        QFETCH(QString, param);
        QFETCH(int, from);
        QFETCH(int, value);
        QFETCH(QStringList, marks);
        RuleFixture f;
        const QByteArray name = param.toLatin1();
        // The parameter put here is a Q or the mode, none of which is among the six checked, so
        // its own marks cannot disturb the result.
        f.put(kStereoEQ, 1, name.constData(), from);
        QCOMPARE(f.set(kStereoEQ, 1, name.constData(), value), RuleFixture::kOK);
        for (const char* p :
             {"kEQLowG", "kEQHPFOn", "kEQLowMidG", "kEQHiMidG", "kEQHiG", "kEQLPFOn"})
            QCOMPARE(marked(f, kStereoEQ, 1, p), marks.contains(QLatin1String(p)));
    }
};

// The tests need no event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(TestDynamicsEQRules)
#include "tst_dynamicseqrules.moc"
