/*
 * Pins down the two fader laws, which map 1024 positions to hundredths of a decibel, and the
 * functions built on them. The levels are checked at chosen positions and for strict ascent;
 * linear gains, the nearest-position search and the group move are then checked against figures
 * that follow from those levels. Most tests pick their law through the plus10 column.
 */
#include "model/rules/FaderLaw.h"
#include "model/rules/FaderOnRules.h"

#include <QtTest>

#include <cstdint>

// The two fader laws, their linear gains, the nearest-position search and the group move.
class TestFaderLaw : public QObject
{
    Q_OBJECT

private:
    // Gives the raw table in the form that the search and the group move take as their last
    // argument.
    static const std::int16_t* law(bool plus10)
    {
        return plus10 ? fad_p10dB.data() : fad_p00dB.data();
    }

private slots:
    // The steps shrink towards the top. In the 0 dB law, positions 3 to 35 cover 32 dB at 1 dB
    // each, and 423 to 1023 cover 30 dB at 0.05 dB each.
    void levels_data()
    {
        QTest::addColumn<bool>("plus10");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("level");
        // Every run's ends and a step inside the top run, in hundredths of a decibel.
        QTest::newRow("0 dB law off") << false << 0 << -32768;
        QTest::newRow("0 dB law -138 dB") << false << 1 << -13800;
        QTest::newRow("0 dB law 2 dB step") << false << 2 << -13600;
        QTest::newRow("0 dB law -134 dB") << false << 3 << -13400;
        QTest::newRow("0 dB law -102 dB") << false << 35 << -10200;
        QTest::newRow("0 dB law -78 dB") << false << 83 << -7800;
        QTest::newRow("0 dB law -50 dB") << false << 223 << -5000;
        QTest::newRow("0 dB law -30 dB") << false << 423 << -3000;
        QTest::newRow("0 dB law 0.05 dB step") << false << 1022 << -5;
        QTest::newRow("0 dB law top") << false << 1023 << 0;
        QTest::newRow("+10 dB law off") << true << 0 << -32768;
        QTest::newRow("+10 dB law -138 dB") << true << 1 << -13800;
        QTest::newRow("+10 dB law 3 dB step") << true << 14 << -9900;
        QTest::newRow("+10 dB law -96 dB") << true << 15 << -9600;
        QTest::newRow("+10 dB law -78 dB") << true << 33 << -7800;
        QTest::newRow("+10 dB law -40 dB") << true << 223 << -4000;
        QTest::newRow("+10 dB law -20 dB") << true << 423 << -2000;
        QTest::newRow("+10 dB law 0 dB") << true << 823 << 0;
        QTest::newRow("+10 dB law top") << true << 1023 << 1000;
    }
    void levels()
    {
        QFETCH(bool, plus10);
        QFETCH(int, position);
        QFETCH(int, level);
        QCOMPARE(int(law(plus10)[position]), level);
    }

    // Strict ascent means that no level occurs twice, so a search for an exact entry has just one
    // right answer.
    void lawsAscend()
    {
        for (std::size_t i = 1; i < kFaderPositions; ++i) {
            QVERIFY(fad_p00dB[i] > fad_p00dB[i - 1]);
            QVERIFY(fad_p10dB[i] > fad_p10dB[i - 1]);
        }
    }

    // Unity is 2^29 in the +10 dB law and 2^30 in the 0 dB law, so the same level gives half the
    // number in the first. At -138 dB the factor is about 1.26e-7, which rounds to 68 and 135.
    void linear_data()
    {
        QTest::addColumn<bool>("plus10");
        QTest::addColumn<int>("position");
        QTest::addColumn<quint32>("gain");
        QTest::newRow("+10 dB law off") << true << 0 << quint32(0);
        QTest::newRow("+10 dB law -138 dB") << true << 1 << quint32(68);
        QTest::newRow("+10 dB law unity") << true << 823 << quint32(536870912);
        // 10 dB is a factor of about 3.1623, and 536870912 times that gives this value.
        QTest::newRow("+10 dB law top") << true << 1023 << quint32(1697734891);
        QTest::newRow("0 dB law off") << false << 0 << quint32(0);
        QTest::newRow("0 dB law -138 dB") << false << 1 << quint32(135);
        QTest::newRow("0 dB law -30 dB") << false << 423 << quint32(33954698);
        QTest::newRow("0 dB law unity") << false << 1023 << quint32(1073741824);
    }
    void linear()
    {
        QFETCH(bool, plus10);
        QFETCH(int, position);
        QFETCH(quint32, gain);
        // The calculation has to run before the table is read below; it answers with the number of
        // entries.
        QCOMPARE(plus10 ? Calc_FadTbl_p10dB() : Calc_FadTbl_p00dB(), std::uint32_t(1024));
        QCOMPARE(plus10 ? fad_tbl_p10dB[position] : fad_tbl_p00dB[position], gain);
    }

    void search_data()
    {
        QTest::addColumn<bool>("plus10");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("position");
        QTest::newRow("exact entry") << true << 0 << 823;
        QTest::newRow("exact top") << false << 0 << 1023;
        // Position 1 is -13800 and position 2 is -13600, so -13700 is 100 from both and the higher
        // position wins; one step lower, the distances are 99 and 101.
        QTest::newRow("tie between 1 and 2 goes up") << false << -13700 << 2;
        QTest::newRow("just below the tie") << false << -13701 << 1;
        // Position 822 is -5 and 823 is 0: -2 is nearer to 0, and -3 is nearer to -5.
        QTest::newRow("nearer the upper entry") << true << -2 << 823;
        QTest::newRow("nearer the lower entry") << true << -3 << 822;
        QTest::newRow("below the law") << true << -40000 << 0;
        // -20000 is 6200 away from position 1 but 12768 away from off.
        QTest::newRow("between off and the first step") << true << -20000 << 1;
        QTest::newRow("above the law") << false << 2000 << 1023;
    }
    void search()
    {
        QFETCH(bool, plus10);
        QFETCH(int, level);
        QFETCH(int, position);
        QCOMPARE(int(mem_SerachFromFaderTable(level, law(plus10))), position);
    }

    // A member moves by the same number of decibels as the reference, not by the same number of
    // positions; the two agree only where the step size is equal.
    void groupMove_data()
    {
        QTest::addColumn<bool>("plus10");
        QTest::addColumn<int>("newLevel");
        QTest::addColumn<int>("refLevel");
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("expected");
        QTest::newRow("reference unchanged keeps the member") << true << 500 << 500 << 300 << 300;
        QTest::newRow("reference off turns every member off") << true << 0 << 500 << 300 << 0;
        QTest::newRow("member at the reference takes the new position")
            << true << 700 << 500 << 500 << 700;
        // Measured from -32768, the rise of the reference is so large that any real member level
        // passes the top.
        QTest::newRow("reference from off drives the member to the top")
            << true << 400 << 0 << 300 << 1023;
        QTest::newRow("off member stays off") << true << 700 << 500 << 0 << 0;
        // The member at the reference is asked before the reference from off.
        QTest::newRow("member and reference both off take the new position")
            << true << 400 << 0 << 0 << 400;
        // 0.05 dB per position at the top of both laws: +77 positions for the member too.
        QTest::newRow("0 dB law 823 to 900 moves 700 to 777") << false << 900 << 823 << 700 << 777;
        // +2 dB from unity: -10 dB (623) becomes -8 dB (663).
        QTest::newRow("+10 dB law +2 dB") << true << 863 << 823 << 623 << 663;
        // -20 dB at 423 down 10 dB into the 0.1 dB run: -30 dB is 323.
        QTest::newRow("across runs") << true << 623 << 823 << 423 << 323;
        // The reference rises 20 dB, from -10 to +10. Member 900 is at +3.85 dB and would reach
        // +23.85 dB, so it ends at 1023.
        QTest::newRow("beyond the top stops at the top") << true << 1023 << 623 << 900 << 1023;
    }
    void groupMove()
    {
        QFETCH(bool, plus10);
        QFETCH(int, newLevel);
        QFETCH(int, refLevel);
        QFETCH(int, member);
        QFETCH(int, expected);
        QCOMPARE(int(CalcGroupFaderLevel(newLevel, refLevel, member, law(plus10))), expected);
    }
};

QTEST_APPLESS_MAIN(TestFaderLaw)
#include "tst_faderlaw.moc"
