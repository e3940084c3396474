// The envelope of one reverb type: its table, the time warp and the knob times both ways.
#include "graphs/RevLine.h"
#include "graphs/ReverbTables.h"

#include "graphs/tests/NearlyEqual.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A line set up as the reverb shape sets up each of its three.
std::unique_ptr<RevLine> makeLine(int type)
{
    static const AttackCurve* const attacks[] = {&HallAttackCurve, &RoomAttackCurve,
                                                 &PlateAttackCurve};
    static const ReleaseCurve* const releases[] = {HallReleaseCurve, RoomReleaseCurve,
                                                   PlateReleaseCurve};
    static const short counts[] = {kHallReleaseCount, kRoomReleaseCount, kPlateReleaseCount};
    auto line = std::make_unique<RevLine>();
    const ReverbTypeBase& base = ReverbTypeBaseTable[type];
    line->SetEnvelope(attacks[type], releases[type], counts[type]);
    line->SetAtkMaxAdress();
    line->SetReleaseRate();
    line->SetBaseRevTime(short(type), base.roomSize, base.reverbTimeIndex);
    line->SetBaseDecayInit(base.decay);
    return line;
}

} // namespace

class tst_RevLine : public QObject
{
    Q_OBJECT

private slots:
    // Table length: (records x 4000 + attack samples)/44.1, truncated; attack length: attack
    // samples/44.1; release rate: the last record's rate x 44.1; base time: the type's table time
    // at its base room size; the attack's share of it.
    void setUp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("attack");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("share");
        QTest::newRow("hall") << 0 << 1909 << 185.918367 << -0.001155796 << 2900.0 << 0.0641098;
        QTest::newRow("room") << 1 << 517 << 63.673469 << -0.0140238 << 500.0 << 0.1273469;
        QTest::newRow("plate") << 2 << 2113 << 27.641723 << -0.0009702 << 2800.0 << 0.0098720;
    }
    void setUp()
    {
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(double, attack);
        QFETCH(double, rate);
        QFETCH(double, base);
        QFETCH(double, share);
        const auto line = makeLine(type);
        QCOMPARE(line->GetTableLength(), length);
        QCOMPARE_NEAR(line->GetAttackLength(), attack, 1e-4);
        QCOMPARE_NEAR(line->GetReleaseRate(), rate, 1e-9);
        QCOMPARE_NEAR(line->GetBaseReverbTime(), base, 1e-3);
        QCOMPARE_NEAR(line->GetAttackShare(), share, 1e-7);
        // At its base settings the line is not warped.
        QCOMPARE_NEAR(line->GetAttackEnd(), attack, 1e-3);
        QCOMPARE_NEAR(line->GetAttackTimeScale(), 1.0, 1e-6);
        for (short band = 0; band < 3; ++band) {
            QCOMPARE_NEAR(line->GetBandRatio(band), 1.0, 1e-6);
            QCOMPARE_NEAR(line->GetBandOffset(band), 0.0, 1e-3);
        }
    }

    // 20 log10 of the amplitude at truncate(ms x 44.1) samples: s x slope during the attack,
    // then start x exp(r x rate) in the record r/4000 of the release.
    void calcEnvelope_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("dB");
        QTest::newRow("hall rising: 4410 samples") << 0 << 100 << 81.168088;
        QTest::newRow("hall in its ninth release record") << 0 << 1000 << 60.054463;
        QTest::newRow("hall's last entry") << 0 << 1908 << 45.588048;
        QTest::newRow("room's last attack sample before the peak") << 1 << 63 << 87.516354;
        QTest::newRow("room 14 samples into the release") << 1 << 64 << 87.579981;
        QTest::newRow("room in its last record") << 1 << 500 << 36.574466;
        QTest::newRow("plate at 44 samples") << 2 << 1 << 57.066037;
        QTest::newRow("plate at 88 samples") << 2 << 2 << 63.086637;
    }
    void calcEnvelope()
    {
        QFETCH(int, type);
        QFETCH(int, ms);
        QFETCH(double, dB);
        const auto line = makeLine(type);
        QCOMPARE_NEAR(line->CalcEnvelope(ms), dB, 1e-4);
        // Unwarped, the envelope reads the table.
        QCOMPARE_NEAR(line->GetEnvelope(1, float(ms)), dB, 1e-3);
    }

    void readingTheTable()
    {
        const auto hall = makeLine(0);
        // Between entries linearly: (81.168088 + 81.254320)/2.
        QCOMPARE_NEAR(hall->GetEnvelope(1, 100.5f), 81.211204, 1e-3);
        // Between the last entry and the table's end: the last entry.
        QCOMPARE_NEAR(hall->GetEnvelope(1, 1908.5f), 45.588048, 1e-3);
        // Beyond: the last rate goes on, -0.0011558 x 8.6859 dB per ms over 91 ms.
        QCOMPARE_NEAR(hall->GetEnvelope(1, 2000.0f), 44.674488, 1e-3);
        // The first entry, whose level is silence, is drawn on the line of the next two.
        const auto plate = makeLine(2);
        QCOMPARE_NEAR(plate->GetEnvelope(1, 0.0f), 51.045437, 1e-3);
        // A time before the start holds the first entry rather than reading before the table.
        QCOMPARE(plate->GetEnvelope(1, -5.0f), plate->GetEnvelope(1, 0.0f));
        QVERIFY(std::isinf(plate->CalcEnvelope(0)) && plate->CalcEnvelope(0) < 0);
        // Bands outside 0 to 2 are the nearest band.
        hall->SetLowShelfGain(0.5f);
        QCOMPARE(hall->GetEnvelope(-1, 500.0f), hall->GetEnvelope(0, 500.0f));
        QCOMPARE(hall->GetEnvelope(7, 500.0f), hall->GetEnvelope(2, 500.0f));
        QVERIFY(hall->GetEnvelope(0, 500.0f) != hall->GetEnvelope(2, 500.0f));
    }

    // RT the actual time; a = share x exp((decay - base decay) ln16/63), at most 0.4;
    // w = (base/RT)(1 - share)/(1 - a); attack end a RT; scale = attack length/attack end;
    // offset = attack length - w x attack end.
    void warp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("decay");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("attackEnd");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::newRow("hall at 5 s: the whole curve stretched alike")
            << 0 << 47 << 30 << 51 << 0.58 << 320.548899 << 0.58 << 0.0;
        QTest::newRow("hall two steps smaller")
            << 0 << 26 << 28 << 51 << 1.073676 << 173.160515 << 1.073676 << 0.0;
        QTest::newRow("hall two steps more decay: a longer attack")
            << 0 << 26 << 30 << 53 << 1.006343 << 203.024437 << 0.915744 << -18.393790;
        QTest::newRow("room with more decay")
            << 1 << 2 << 19 << 40 << 1.141939 << 117.907305 << 0.540030 << -70.969475;
        QTest::newRow("room at the most decay: the attack held at 0.4 of the time")
            << 1 << 2 << 19 << 63 << 1.454422 << 200.0 << 0.318367 << -227.210886;
    }
    void warp()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(int, room);
        QFETCH(int, decay);
        QFETCH(double, ratio);
        QFETCH(double, attackEnd);
        QFETCH(double, scale);
        QFETCH(double, offset);
        const auto line = makeLine(type);
        line->SetReverbTime(short(index));
        line->SetRoomSize(short(room));
        line->SetDecayTime(short(decay));
        QCOMPARE_NEAR(line->GetAttackEnd(), attackEnd, 1e-3);
        QCOMPARE_NEAR(line->GetAttackTimeScale(), scale, 1e-5);
        for (short band = 0; band < 3; ++band) {
            QCOMPARE_NEAR(line->GetBandRatio(band), ratio, 1e-5);
            QCOMPARE_NEAR(line->GetBandOffset(band), offset, 1e-3);
        }
        // The attack and the release meet at the attack's end: the curve does not jump.
        const float end = line->GetAttackEnd();
        for (short band = 0; band < 3; ++band)
            QCOMPARE_NEAR(line->GetEnvelope(band, end - 0.01f),
                          line->GetEnvelope(band, end + 0.01f), 0.01);
    }

    // A shelf gain stretches its band's release alone: half the gain, twice the ratio.
    void shelfGains()
    {
        const auto hall = makeLine(0);
        hall->SetLowShelfGain(0.5f);
        QCOMPARE_NEAR(hall->GetBandRatio(0), 2.0, 1e-6);
        QCOMPARE_NEAR(hall->GetBandRatio(1), 1.0, 1e-6);
        QCOMPARE_NEAR(hall->GetBandRatio(2), 1.0, 1e-6);
        QCOMPARE_NEAR(hall->GetBandOffset(0), -185.918367, 1e-3);
        // The low band reaches at 500 ms what the others reach at 842 ms (2 x 500 - 185.9).
        QCOMPARE_NEAR(hall->GetEnvelope(0, 500.0f), hall->GetEnvelope(1, 814.081633f), 1e-3);
        hall->SetMidShelfGain(4.0f);
        QCOMPARE_NEAR(hall->GetBandRatio(1), 0.25, 1e-6);
        hall->SetHighShelfGain(2.0f);
        QCOMPARE_NEAR(hall->GetBandRatio(2), 0.5, 1e-6);
    }

    // A gain of 0 makes the ratio infinite: the band falls silent after its attack, and no
    // time gives a level that is not a number.
    void zeroShelfGain()
    {
        const auto hall = makeLine(0);
        hall->SetHighShelfGain(0.0f);
        QVERIFY(std::isinf(hall->GetBandRatio(2)));
        const float end = hall->GetAttackEnd();
        QCOMPARE_NEAR(hall->GetEnvelope(2, end - 10), hall->GetEnvelope(1, end - 10), 1e-4);
        for (float t : {end + 0.001f, end + 10, 5000.0f}) {
            const float level = hall->GetEnvelope(2, t);
            QVERIFY(!std::isnan(level));
            QVERIFY(std::isinf(level) && level < 0);
            QVERIFY(std::isfinite(hall->GetEnvelope(1, t)));
        }
    }

    // Hall at 2.9 s from the table, room 28 (2.701 s), initial delay 20 ms, ratios 8 and 12.
    void knobPositions()
    {
        const auto hall = makeLine(0);
        hall->SetReverbTime(26);
        hall->SetRoomSize(28);
        hall->SetInitialDelay(20);
        hall->SetHighRatio(8);
        hall->SetLowRatio(12);
        QCOMPARE_NEAR(hall->GetReverbTimeEditNob(), 2721.0, 1e-3);
        QCOMPARE_NEAR(hall->GetIRoomSizeEditNob(), 2721.0, 1e-3);
        QCOMPARE_NEAR(hall->GetHighRatioNob(), 2180.8, 1e-3);
        QCOMPARE_NEAR(hall->GetLowRatioNob(), 3261.2, 1e-3);
        // 0.0641098 x 2701 + 20.
        QCOMPARE_NEAR(hall->GetDecayEditNob(), 193.160515, 1e-3);
        QCOMPARE(hall->GetInitialDelayEditNob(), 20.0f);
        // At 5 s the reverb time knob moves (4.656 s), the room size knob keeps to the base
        // time's 2.701 s.
        hall->SetReverbTime(47);
        QCOMPARE_NEAR(hall->GetReverbTimeEditNob(), 4676.0, 1e-3);
        QCOMPARE_NEAR(hall->GetIRoomSizeEditNob(), 2721.0, 1e-3);
    }

    void reverbTimeParam_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<float>("ms");
        QTest::addColumn<int>("index");
        QTest::newRow("the knob's own time") << 28 << 2721.0f << 26;
        // 5.5 and 6.0 are exact: at 5.75 s the upper is not strictly nearer.
        QTest::newRow("half way between 5.5 and 6 s") << 30 << 5770.0f << 48;
        QTest::newRow("just past half way") << 30 << 5771.0f << 49;
        // 5.75 x 0.965^2 = 5.3545 s takes the room factor out first.
        QTest::newRow("half way, in the room's time") << 28 << 5374.5f << 48;
        QTest::newRow("before the initial delay") << 30 << 10.0f << 0;
        QTest::newRow("beyond the table") << 30 << 1e9f << 69;
    }
    void reverbTimeParam()
    {
        QFETCH(int, room);
        QFETCH(float, ms);
        QFETCH(int, index);
        const auto hall = makeLine(0);
        hall->SetRoomSize(short(room));
        hall->SetInitialDelay(20);
        QCOMPARE(int(hall->GetReverbTimeParam(ms)), index);
    }

    // Every reverb time's knob position reads back as its own index.
    void reverbTimeRoundTrip()
    {
        for (int type = 0; type < 3; ++type) {
            const auto line = makeLine(type);
            line->SetInitialDelay(33.3f);
            for (short room : {0, 14, 28}) {
                line->SetRoomSize(room);
                for (short index = 0; index < kReverbTimeCount; ++index) {
                    line->SetReverbTime(index);
                    QCOMPARE(line->GetReverbTimeParam(line->GetReverbTimeEditNob()), index);
                }
            }
        }
    }

    // The room size whose knob sits at a time: base room - ln(x/y)/ln 0.965 below the base time
    // y (2900 ms), + ln(x/y)/ln 1.035 above it; truncated and taken into 0 to 31. The table's
    // 2.9 s in single precision lies 0.0001 ms above 2900 ms, so 2900 ms itself is a hair below
    // the base room size and truncates to 29.
    void roomSizeParam_data()
    {
        QTest::addColumn<float>("ms");
        QTest::addColumn<int>("room");
        QTest::addColumn<float>("unrounded");
        QTest::newRow("2.5 steps below the base") << 2672.872f << 27 << 27.5f;
        QTest::newRow("10.3 steps below") << 2029.2285f << 19 << 19.7f;
        QTest::newRow("at the base time: a hair below 30") << 2920.0f << 29 << 30.0f;
        QTest::newRow("half a step above the base") << 2970.3135f << 30 << 30.5f;
        // 2900 x 1.035^3 = 3215.282: room 33, taken into 31.
        QTest::newRow("three steps above the base: the largest, 31") << 3235.282f << 31 << 31.0f;
        QTest::newRow("40 steps below") << 717.4138f << 0 << 0.0f;
        QTest::newRow("at the initial delay") << 20.0f << 0 << 0.0f;
    }
    void roomSizeParam()
    {
        QFETCH(float, ms);
        QFETCH(int, room);
        QFETCH(float, unrounded);
        const auto hall = makeLine(0);
        hall->SetInitialDelay(20);
        QCOMPARE(int(hall->GetRoomSizeParam(ms)), room);
        QCOMPARE_NEAR(hall->GetRoomSizeParam_Float(ms), unrounded, 1e-3);
    }

    // Before the initial delay there is no room size: the unrounded one is NaN, the setting 0.
    void roomSizeBeforeTheDelay()
    {
        const auto hall = makeLine(0);
        hall->SetInitialDelay(20);
        QVERIFY(std::isnan(hall->GetRoomSizeParam_Float(10)));
        QCOMPARE(int(hall->GetRoomSizeParam(10)), 0);
    }

    // floor(ln((t - delay)/RT/share)/(ln16/63) + base decay + 0.5), into 0 to 63; hall at
    // 2.701 s with 20 ms of delay.
    void decayParam_data()
    {
        QTest::addColumn<float>("ms");
        QTest::addColumn<int>("decay");
        QTest::newRow("decay 40's time") << 126.710142f << 40;
        QTest::newRow("0.6 below 51 rounds to 50") << 188.647948f << 50;
        QTest::newRow("0.4 below 51 rounds to 51") << 190.138917f << 51;
        QTest::newRow("decay 0's time") << 38.352071f << 0;
        QTest::newRow("decay 60's time") << 277.315537f << 60;
        // 9980/2701/0.0641098 = 57.63: 92.1 steps above 51, taken into 63.
        QTest::newRow("far beyond: the most, 63") << 10000.0f << 63;
        QTest::newRow("at the initial delay") << 20.0f << 0;
    }
    void decayParam()
    {
        QFETCH(float, ms);
        QFETCH(int, decay);
        const auto hall = makeLine(0);
        hall->SetRoomSize(28);
        hall->SetInitialDelay(20);
        QCOMPARE(int(hall->GetDecayParam(ms)), decay);
    }

    // Past the attack's limit the knob stays at 0.4 of the reverb time, which reads back as the
    // decay that reaches the limit: ln(0.4/0.127347)/(ln16/63) + 26.5 = 52.5.
    void decayBeyondTheAttackLimit()
    {
        const auto room = makeLine(1);
        room->SetDecayTime(63);
        QCOMPARE_NEAR(room->GetDecayEditNob(), 200.0, 1e-3);
        QCOMPARE(int(room->GetDecayParam(room->GetDecayEditNob())), 52);
        room->SetDecayTime(40);
        QCOMPARE(int(room->GetDecayParam(room->GetDecayEditNob())), 40);
    }

    // truncate((t - delay)/RT x 10) into 1 to 10 and 1 to 14; hall at 2.701 s, 20 ms of delay.
    void ratioParams()
    {
        const auto hall = makeLine(0);
        hall->SetRoomSize(28);
        hall->SetInitialDelay(20);
        QCOMPARE(int(hall->GetHighRatioParam(2181.0f)), 8);
        QCOMPARE(int(hall->GetHighRatioParam(2153.79f)), 7);
        QCOMPARE(int(hall->GetHighRatioParam(20)), 1);
        QCOMPARE(int(hall->GetHighRatioParam(1e6f)), 10);
        QCOMPARE(int(hall->GetLowRatioParam(3261.25f)), 12);
        QCOMPARE(int(hall->GetLowRatioParam(1e6f)), 14);
        QCOMPARE(int(hall->GetLowRatioParam(-500)), 1);
        QCOMPARE_NEAR(hall->GetHighRatioParam_Float(1505.55f), 5.5, 1e-4);
        QCOMPARE_NEAR(hall->GetHighRatioParam_Float(1e6f), 10.0, 0);
        QCOMPARE_NEAR(hall->GetLowRatioParam_Float(1e6f), 14.0, 0);
        QCOMPARE_NEAR(hall->GetLowRatioParam_Float(20), 1.0, 0);
        QCOMPARE(int(hall->GetInitialDelayParam(12.7f)), 120);
        QCOMPARE(int(hall->GetInitialDelayParam(500)), 1250);
    }

    // Each ratio knob's own position reads back as its ratio. The reverb times here are whole
    // milliseconds that the rounding to 0.001 s leaves a hair above the whole number (1765 ms
    // is 1765.0000000000002): ten times the knob's time after the delay, divided by that, falls
    // a hair below the ratio and truncates to the one under it, while the time divided by the
    // reverb time, then times ten, comes back to the ratio itself.
    void ratioRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("delay");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::newRow("hall at 1.765 s") << 0 << 10 << 33 << 0.0f << 9 << 12;
        QTest::newRow("hall at 3.760 s, 0.5 ms of delay") << 0 << 22 << 47 << 0.5f << 3 << 14;
        QTest::newRow("room at 0.475 s, 10 ms of delay") << 1 << 24 << 1 << 10.0f << 6 << 12;
        QTest::newRow("room at 3.820 s, the longest delay") << 1 << 2 << 51 << 125.0f << 7 << 14;
        QTest::newRow("plate at 1.640 s, 10 ms of delay") << 2 << 1 << 24 << 10.0f << 9 << 14;
    }
    void ratioRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(int, room);
        QFETCH(int, index);
        QFETCH(float, delay);
        QFETCH(int, high);
        QFETCH(int, low);
        const auto line = makeLine(type);
        line->SetRoomSize(short(room));
        line->SetReverbTime(short(index));
        line->SetInitialDelay(delay);
        line->SetHighRatio(short(high));
        line->SetLowRatio(short(low));
        QCOMPARE(int(line->GetHighRatioParam(line->GetHighRatioNob())), high);
        QCOMPARE(int(line->GetLowRatioParam(line->GetLowRatioNob())), low);
        QCOMPARE(int(line->GetHighRatioParam_Float(line->GetHighRatioNob())), high);
        QCOMPARE(int(line->GetLowRatioParam_Float(line->GetLowRatioNob())), low);
    }

    // The room size knob sits at the type's base reverb time moved by the room size, rounded
    // to whole milliseconds; reading it back truncates, so a time the rounding took down reads
    // as the room size below. Hall (base 30 at 2.9 s): room 28 gives 2700.55 ms, rounded up to
    // 2701, back as 28.005; room 27 gives 2606.03 ms, rounded down to 2606, back as 26.9996.
    // Plate (base 15 at 2.8 s): room 12 gives 2516.17 ms, rounded down to 2516, back as 11.998.
    // The hall's base room 30 gives 2900 ms, which the single-precision 2.9 s lies above: back as
    // 29.999999; room 31 gives 3001.5 ms, rounded up to 3002, back as 31.007.
    void roomSizeRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("back");
        QTest::newRow("hall 28, rounded up") << 0 << 28 << 28;
        QTest::newRow("hall 27, rounded down") << 0 << 27 << 26;
        QTest::newRow("hall 30, its base, below the table's time") << 0 << 30 << 29;
        QTest::newRow("hall 31, the largest, rounded up") << 0 << 31 << 31;
        QTest::newRow("plate 12, rounded down") << 2 << 12 << 11;
    }
    void roomSizeRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(int, room);
        QFETCH(int, back);
        const auto line = makeLine(type);
        line->SetRoomSize(short(room));
        line->SetInitialDelay(20);
        QCOMPARE(int(line->GetRoomSizeParam(line->GetIRoomSizeEditNob())), back);
    }

    // The decay knob's time reads back to the nearest step, so within the attack's limit every
    // decay comes back as itself.
    void decayRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("decay");
        QTest::newRow("hall 40") << 0 << 40;
        QTest::newRow("room 50: 0.366 of the reverb time") << 1 << 50;
        QTest::newRow("plate at the top, 63: 16 times the attack share") << 2 << 63;
        QTest::newRow("plate at the bottom, 0") << 2 << 0;
    }
    void decayRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(int, decay);
        const auto line = makeLine(type);
        line->SetRoomSize(14);
        line->SetInitialDelay(20);
        line->SetDecayTime(short(decay));
        QCOMPARE(int(line->GetDecayParam(line->GetDecayEditNob())), decay);
    }

    // A line without curves has an empty table and reads silence.
    void withoutCurves()
    {
        RevLine line;
        line.SetEnvelope(nullptr, nullptr, 0);
        line.SetAtkMaxAdress();
        line.SetReleaseRate();
        QCOMPARE(line.GetTableLength(), 0);
        QVERIFY(std::isinf(line.GetEnvelope(1, 100)));
        QVERIFY(std::isinf(line.CalcEnvelope(100)));
    }
};

QTEST_APPLESS_MAIN(tst_RevLine)
#include "tst_revline.moc"
