// The reverb graph's conversions between console values, physical values, pixels and texts.
#include "graphs/ReverbTables.h"
#include "graphs/ReverbUtils.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Runs one writer on a fresh buffer and returns what it wrote as a QString. The array is passed by
// reference, so its size stays part of the writer's signature.
QString text(void (*write)(float, ReverbText&), float v)
{
    // The buffer starts uninitialised and fromLatin1 reads up to the first zero byte, so a writer
    // has to end its text itself.
    ReverbText buffer;
    write(v, buffer);
    return QString::fromLatin1(buffer);
}

using Writer = void (*)(float, ReverbText&);

} // namespace

// Makes the function pointer type usable as a test data column. The macro has to stand at global
// scope, outside the unnamed namespace, and before the first addColumn<Writer>.
Q_DECLARE_METATYPE(Writer)

class tst_ReverbUtils : public QObject
{
    Q_OBJECT

private slots:
    // T = the table's time at the index, times 0.965 per step of room size below the type's
    // base (hall 30, room 19, plate 15) or 1.035 per step above, to the whole millisecond.
    void actualReverbTime_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("seconds");
        QTest::newRow("hall at its base room size") << 0 << 30 << 26 << 2.9;
        // 2.9 x 0.965 = 2.7985: the table's single-precision 2.9 lies just above 2.9.
        QTest::newRow("hall one step smaller") << 0 << 29 << 26 << 2.799;
        // 0.5 x 1.035 = 0.5175 rounds up only in double; in single it is 517.49994 ms.
        QTest::newRow("room one step larger") << 1 << 20 << 2 << 0.518;
        // At the base room size the factor is 1, so the table's time comes through unchanged: 0.3
        // + 25 x 0.1 = 2.8 s.
        QTest::newRow("plate at its base") << 2 << 15 << 25 << 2.8;
        // 2.9 x 0.965^2 = 2.70055.
        QTest::newRow("hall two steps smaller") << 0 << 28 << 26 << 2.701;
        // 2.9 x 1.035 = 3.0015: the single-precision 2.9 just above it takes it up.
        QTest::newRow("hall at the largest room") << 0 << 31 << 26 << 3.002;
        // 30 x 0.965^30 = 10.3021.
        QTest::newRow("hall at the smallest room, longest time") << 0 << 0 << 69 << 10.302;
        // 0.3 x 0.965^15 = 0.17601.
        QTest::newRow("plate at the smallest room, shortest time") << 2 << 0 << 0 << 0.176;
        // Type 3 has no base room size to count steps from, so room 5 has no effect.
        QTest::newRow("no such type: the table's time") << 3 << 5 << 10 << 1.3;
        // Index 70 is one past the end. Room 19 is this type's base, so the entry held to shows
        // unscaled.
        QTest::newRow("an index beyond the table takes the last") << 1 << 19 << 70 << 30.0;
        QTest::newRow("an index below the table takes the first") << 1 << 19 << -1 << 0.3;
    }
    void actualReverbTime()
    {
        QFETCH(int, type);
        QFETCH(int, room);
        QFETCH(int, index);
        QFETCH(double, seconds);
        // For doubles QCOMPARE allows a relative difference of about 1e-12, so a time that was not
        // rounded to the millisecond, such as 2.7985 for 2.799, fails.
        QCOMPARE(GetActualReverbTime(type, room, index), seconds);
    }

    void tables()
    {
        // The entries checked sit where the spacing changes: on average (5.0 - 0.3)/47 = 0.1 s per
        // index up to 47, then 0.5 s up to 57, then 1 s up to 67.
        QCOMPARE(ReverbTimeTable[0], 0.3f);
        QCOMPARE(ReverbTimeTable[47], 5.0f);
        QCOMPARE(ReverbTimeTable[48], 5.5f);
        QCOMPARE(ReverbTimeTable[57], 10.0f);
        QCOMPARE(ReverbTimeTable[58], 11.0f);
        QCOMPARE(ReverbTimeTable[67], 20.0f);
        QCOMPARE(ReverbTimeTable[69], 30.0f);
        // The times must rise strictly: with two equal entries a time could not be turned back
        // into one index. The message names the index that breaks the order.
        for (int i = 1; i < kReverbTimeCount; ++i)
            QVERIFY2(ReverbTimeTable[i] > ReverbTimeTable[i - 1], qPrintable(QString::number(i)));
        QCOMPARE(FilterCutoffTable[0], 20.0f);
        // Index 34 is also the lowest the LPF accepts, so this entry fixes that filter's lower
        // limit at 1 kHz.
        QCOMPARE(FilterCutoffTable[34], 1000.0f);
        QCOMPARE(FilterCutoffTable[54], 10000.0f);
        QCOMPARE(FilterCutoffTable[60], 20000.0f);
        for (int i = 1; i < kFilterCutoffCount; ++i)
            QVERIFY(FilterCutoffTable[i] > FilterCutoffTable[i - 1]);
        // Each attack ends where its release begins.
        QVERIFY(std::abs(HallAttackCurve.length * HallAttackCurve.slope -
                         HallReleaseCurve[0].start) < 0.5);
        // The start is a whole number while the product need not be, so the two are held to agree
        // within half a unit.
        QVERIFY(std::abs(RoomAttackCurve.length * RoomAttackCurve.slope -
                         RoomReleaseCurve[0].start) < 0.5);
        QVERIFY(std::abs(PlateAttackCurve.length * PlateAttackCurve.slope -
                         PlateReleaseCurve[0].start) < 0.5);
        // The last record is reached through its count, so a count that no longer matches its
        // table is likely to show here.
        QCOMPARE(HallReleaseCurve[kHallReleaseCount - 1].start, 211);
        // This rate also carries the envelope on beyond its table: times 44.1 samples per ms it is
        // -0.0140238 per ms.
        QCOMPARE(RoomReleaseCurve[kRoomReleaseCount - 1].rate, -3.18e-4);
        QCOMPARE(PlateReleaseCurve[kPlateReleaseCount - 1].start, 140);
        // One field from each type's row. The room size is the one at which the time factor is 1,
        // and time index 2 stands for 0.5 s.
        QCOMPARE(ReverbTypeBaseTable[0].roomSize, 30);
        QCOMPARE(ReverbTypeBaseTable[1].reverbTimeIndex, 2);
        QCOMPARE(ReverbTypeBaseTable[2].decay, 0);
    }

    void positions_data()
    {
        // One set of rows serves both conversions; this flag picks which one a row runs.
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("p0");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p");
        QTest::newRow("linear: the middle") << false << 5.0 << 0.0 << 10.0 << 100 << 200 << 150;
        // 0.5 of a span of 3 is 1.5, which goes to 2.
        QTest::newRow("linear: a half rounds away from zero")
            << false << 0.5 << 0.0 << 1.0 << 0 << 3 << 2;
        // -1.5 goes to -2, where adding 0.5 and truncating would give -1. The row also shows that
        // a value below the minimum is not held at the start.
        QTest::newRow("linear: a negative half too") << false << -0.5 << 0.0 << 1.0 << 0 << 3 << -2;
        QTest::newRow("linear: below a half rounds down")
            << false << 0.49 << 0.0 << 1.0 << 0 << 3 << 1;
        // The pixels may run downward as the value rises: 293 + 0.25 x (209 - 293) = 272.
        QTest::newRow("linear: a falling range")
            << false << 2.5 << 0.0 << 10.0 << 293 << 209 << 272;
        // Equal limits would mean a division by zero, so the first pixel is returned instead.
        QTest::newRow("linear: no span gives the start")
            << false << 4.0 << 3.0 << 3.0 << 17 << 40 << 17;
        // The reverb graph's slices: 39 + ln(f/20) 90/ln(1000), truncated.
        QTest::newRow("log: 100 Hz") << true << 100.0 << 20.0 << 20000.0 << 39 << 129 << 59;
        // 39 + ln(50) x 90/ln(1000) = 89.97, so truncation gives 89 where rounding would give 90.
        QTest::newRow("log: 1 kHz") << true << 1000.0 << 20.0 << 20000.0 << 39 << 129 << 89;
        QTest::newRow("log: 10 kHz") << true << 10000.0 << 20.0 << 20000.0 << 39 << 129 << 119;
        // Because the result is truncated, the ratio of the logarithms has to reach 1 here; a hair
        // less would give 128.
        QTest::newRow("log: the end") << true << 20000.0 << 20.0 << 20000.0 << 39 << 129 << 129;
        QTest::newRow("log: truncated toward the start")
            << true << 30.0 << 20.0 << 20000.0 << 0 << 90 << 5;
        // The logarithm of 0 is minus infinity, which has no int value, so the start is returned.
        QTest::newRow("log: no logarithm of 0")
            << true << 0.0 << 20.0 << 20000.0 << 39 << 129 << 39;
    }
    void positions()
    {
        QFETCH(bool, logarithmic);
        QFETCH(double, v);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, p0);
        QFETCH(int, p1);
        QFETCH(int, p);
        QCOMPARE(logarithmic ? Log2Pos(v, min, max, p0, p1) : Float2Pos(v, min, max, p0, p1), p);
    }

    void inversePositions()
    {
        QCOMPARE(Pos2Float(150, 0, 10, 100, 200), 5.0);
        // Undoes the falling range above: (272 - 293)/(209 - 293) = 0.25 of 10.
        QCOMPARE(Pos2Float(272, 0, 10, 293, 209), 2.5);
        // With both pixels equal there is nothing to divide by, and the minimum comes back.
        QCOMPARE(Pos2Float(50, 3, 7, 20, 20), 3.0);
        // Half way along a logarithmic axis is the geometric mean: 20 sqrt(1000).
        QCOMPARE(Pos2Log(45, 20, 20000, 0, 90), 632.4555320336759);
        QCOMPARE(Pos2Log(90, 20, 20000, 0, 90), 20000.0);
        QCOMPARE(Pos2Log(5, 20, 20000, 7, 7), 20.0);
    }

    // The nearest table frequency on a logarithmic scale: the boundary between two steps is
    // their geometric mean (20 and 22: 20.98 Hz; 1000 and 1100: 1048.8 Hz).
    void frequencyIndex_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("index");
        QTest::newRow("below the 20/22 boundary") << 20.9 << 0;
        QTest::newRow("above it") << 21.0 << 1;
        QTest::newRow("below the table") << 5.0 << 0;
        // A negative frequency has no logarithm, so it takes the first index.
        QTest::newRow("not positive") << -3.0 << 0;
        QTest::newRow("1 kHz") << 1000.0 << 34;
        QTest::newRow("below the 1000/1100 boundary") << 1048.0 << 34;
        QTest::newRow("above it") << 1049.0 << 35;
        QTest::newRow("the last") << 20000.0 << 60;
        QTest::newRow("beyond the table") << 25000.0 << 60;
        // Comparisons with NaN are false, so a search for the nearest entry cannot be relied on to
        // settle it; the result is fixed at 0.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void frequencyIndex()
    {
        QFETCH(double, f);
        QFETCH(int, index);
        QCOMPARE(int(ConvDisptoTLIB_Freq(f)), index);
    }

    void filterRanges()
    {
        // 20 kHz is index 60 in the table, but the HPF ends at 52. The LPF runs from 34 to 60 and
        // the low shelf from 1 to 59, so the same frequency can give different settings.
        QCOMPARE(ConvDisptoTLIB_HPF(20000), 52.0f);
        QCOMPARE(ConvDisptoTLIB_HPF(20), 0.0f);
        QCOMPARE(ConvDisptoTLIB_LPF(20), 34.0f);
        QCOMPARE(ConvDisptoTLIB_LPF(20000), 60.0f);
        QCOMPARE(ConvDisptoTLIB_LowFreq(20), 1.0f);
        QCOMPARE(ConvDisptoTLIB_LowFreq(20000), 59.0f);
        QCOMPARE(ConvDisptoTLIB_LowFreq(800), 32.0f);
        // Console values are truncated, then taken into each filter's range.
        QCOMPARE(ConvTLIBtoDisp_HPF(34.9f), 1000.0f);
        QCOMPARE(ConvTLIBtoDisp_HPF(60), 8000.0f);
        QCOMPARE(ConvTLIBtoDisp_HPF(-3), 20.0f);
        QCOMPARE(ConvTLIBtoDisp_LPF(0), 1000.0f);
        QCOMPARE(ConvTLIBtoDisp_LPF(60), 20000.0f);
        // The low shelf starts at index 1, so 0 is raised to 1 and gives 22 Hz rather than 20.
        QCOMPARE(ConvTLIBtoDisp_LowFreq(0), 22.0f);
        QCOMPARE(ConvTLIBtoDisp_LowFreq(70), 18000.0f);
    }

    void initialDelay()
    {
        QCOMPARE(ConvTLIBtoDisp_InitDly(5), 0.5f);
        // The console counts tenths of a millisecond and is rounded to a whole step first: 204.5
        // becomes 205, then 20.5 ms.
        QCOMPARE(ConvTLIBtoDisp_InitDly(204.5f), 20.5f);
        QCOMPARE(ConvTLIBtoDisp_InitDly(1249.6f), 125.0f);
        QCOMPARE(ConvTLIBtoDisp_InitDly(2000), 125.0f);
        QCOMPARE(ConvTLIBtoDisp_InitDly(-7), 0.0f);
        // The way back takes whole milliseconds.
        QCOMPARE(ConvDisptoTLIB_InitDly(0.05f), 0.0f);
        // A delay below 1 ms is lost on the way back: console 5 shows as 0.5 ms, which returns as
        // 0.
        QCOMPARE(ConvDisptoTLIB_InitDly(0.5f), 0.0f);
        QCOMPARE(ConvDisptoTLIB_InitDly(1.0f), 10.0f);
        QCOMPARE(ConvDisptoTLIB_InitDly(12.7f), 120.0f);
        // 125.5 is cut to 125 ms before it is multiplied by 10, so it lands on the upper limit of
        // 1250.
        QCOMPARE(ConvDisptoTLIB_InitDly(125.5f), 1250.0f);
        QCOMPARE(ConvDisptoTLIB_InitDly(300), 1250.0f);
        QCOMPARE(ConvDisptoTLIB_InitDly(-1), 0.0f);
        QCOMPARE(ConvDisptoTLIB_InitDly(std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // The second and third arguments may be equal without harm; the last two limit the console
        // value, as the next row shows by holding 123.4 at 100.
        QCOMPARE(ConvTLIBtoDispLog(123.4f, 9, 9, 0, 1250), 12.3f);
        QCOMPARE(ConvTLIBtoDispLog(123.4f, 0, 0, 0, 100), 10.0f);
        QCOMPARE(ConvDisptoTLIBExp(12.7f, 0, 125, 0, 1250), 120.0f);
        QCOMPARE(ConvDisptoTLIBExp(200, 0, 125, 0, 1250), 1250.0f);
        QCOMPARE(ConvDisptoTLIBExp(-5, 0, 125, 0, 1250), 0.0f);
        // The limit applies to the console value: 50 ms is 500, held at 300.
        QCOMPARE(ConvDisptoTLIBExp(50, 0, 125, 0, 300), 300.0f);
    }

    void texts_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<float>("v");
        QTest::addColumn<QString>("text");
        // The number of decimals falls as the delay grows: three below 1 ms, two below 10 ms, one
        // from there on.
        QTest::newRow("delay below 1 ms") << Writer(Float2InitDlyStr) << 5.0f << "0.500ms";
        QTest::newRow("delay below 10 ms") << Writer(Float2InitDlyStr) << 50.0f << "5.00ms";
        QTest::newRow("delay from 10 ms") << Writer(Float2InitDlyStr) << 200.0f << "20.0ms";
        // 9.6 is rounded to 10 before the format is chosen. Choosing first would treat it as 0.96
        // ms and write three decimals.
        QTest::newRow("delay rounded to a tenth") << Writer(Float2InitDlyStr) << 9.6f << "1.00ms";
        QTest::newRow("delay beyond the range") << Writer(Float2InitDlyStr) << 2000.0f << "125.0ms";
        QTest::newRow("delay below it") << Writer(Float2InitDlyStr) << -3.0f << "0.000ms";
        // Frequency texts are padded on the left to six characters, so they line up whichever unit
        // they carry.
        QTest::newRow("HPF at 1 kHz") << Writer(Float2HPFStr) << 34.0f << "1.0kHz";
        QTest::newRow("HPF at 20 Hz") << Writer(Float2HPFStr) << 0.0f << "  20Hz";
        QTest::newRow("HPF at 900 Hz") << Writer(Float2HPFStr) << 33.0f << " 900Hz";
        QTest::newRow("HPF beyond its range") << Writer(Float2HPFStr) << 54.0f << "8.0kHz";
        // From 10 kHz the decimal is dropped, which keeps the text within the same six characters.
        QTest::newRow("LPF at 20 kHz") << Writer(Float2LPFStr) << 60.0f << " 20kHz";
        QTest::newRow("LPF at 11 kHz") << Writer(Float2LPFStr) << 55.0f << " 11kHz";
        QTest::newRow("LPF below its range") << Writer(Float2LPFStr) << 0.0f << "1.0kHz";
        QTest::newRow("low shelf below its range") << Writer(Float2LowFreqStr) << 0.0f << "  22Hz";
        QTest::newRow("low shelf at 5.6 kHz") << Writer(Float2LowFreqStr) << 49.0f << "5.6kHz";
        QTest::newRow("low shelf beyond its range")
            << Writer(Float2LowFreqStr) << 60.0f << " 18kHz";
        // The mix is (v - 64)/63 x 50 + 50 in percent, right-aligned in three characters, so 1 and
        // not 0 is the setting that gives exactly 0.
        QTest::newRow("mix at 1") << Writer(Float2MixStr) << 1.0f << "  0";
        QTest::newRow("mix at 64") << Writer(Float2MixStr) << 64.0f << " 50";
        QTest::newRow("mix at 127") << Writer(Float2MixStr) << 127.0f << "100";
        // 36/63 x 50 + 50 = 78.57.
        QTest::newRow("mix truncated") << Writer(Float2MixStr) << 100.0f << " 78";
        QTest::newRow("mix at 0: -0.79 truncates to 0") << Writer(Float2MixStr) << 0.0f << "  0";
        QTest::newRow("type hall") << Writer(Float2TypeStr) << 0.0f << "Hall";
        // The type is truncated, so 1.7 is still type 1.
        QTest::newRow("type room") << Writer(Float2TypeStr) << 1.7f << "Room";
        QTest::newRow("type plate") << Writer(Float2TypeStr) << 2.0f << "Plate";
        // An unknown type falls back to the first name rather than leaving the buffer unwritten.
        QTest::newRow("type unknown") << Writer(Float2TypeStr) << 3.0f << "Hall";
        // The setting is cut to whole tenths before it is written: 8.9 becomes 8, hence 0.8 and
        // not 0.9.
        QTest::newRow("ratio") << Writer(Float2RatioStr) << 8.9f << "0.8";
        QTest::newRow("ratio above 1") << Writer(Float2RatioStr) << 14.0f << "1.4";
        // The coefficient is stored with an offset of 1000, in thousandths: (1250 - 1000)/1000 =
        // 0.250, and 750 gives -0.250.
        QTest::newRow("all-pass") << Writer(Float2ApfStr) << 1250.0f << "0.250";
        QTest::newRow("all-pass below 0") << Writer(Float2ApfStr) << 750.0f << "-0.250";
        // The setting counts hundredths of a millisecond: 124.6 is 1.246 ms, written as 1.25.
        QTest::newRow("all-pass delay") << Writer(Float2ApfDStr) << 124.6f << "1.25ms";
        // Truncation goes toward zero; rounding down would give -4.
        QTest::newRow("short") << Writer(Float2StrShort) << -3.7f << "-3";
    }
    void texts()
    {
        QFETCH(Writer, write);
        QFETCH(float, v);
        QFETCH(QString, text);
        // The fetched QString named text hides the helper of the same name, so the call needs the
        // leading ::.
        QCOMPARE(::text(write, v), text);
    }

    void reverbTimeTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("half a second") << 0.5 << "500ms";
        QTest::newRow("the shortest") << 0.3 << "300ms";
        // Feeds the computed time straight into the writer, so the two are checked together:
        // 0.5175 s has already become 0.518 when it is written.
        QTest::newRow("the room one step larger") << GetActualReverbTime(1, 20, 2) << "518ms";
        // Times in seconds are rounded, not cut: 2.799 gives 2.80.
        QTest::newRow("below 10 s") << 2.799 << "2.80 s";
        QTest::newRow("the hall's base") << 2.9 << "2.90 s";
        QTest::newRow("from 10 s") << 10.302 << "10.3 s";
        QTest::newRow("the longest") << 30.0 << "30.0 s";
    }
    void reverbTimeTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        ReverbText buffer;
        Float2RevTimeStr(seconds, buffer);
        QCOMPARE(QString::fromLatin1(buffer), text);
    }

    // Every whole millisecond below a second, as the reverb time comes, writes itself: the
    // thousandth it is stored as does not truncate a millisecond away.
    void everyMillisecondWritesItself()
    {
        for (int ms = 1; ms < 1000; ++ms) {
            ReverbText buffer;
            Float2RevTimeStr(ms * 0.001, buffer);
            // The number is padded to three places, so 5 ms is expected as two spaces and "5ms".
            QCOMPARE(QString::fromLatin1(buffer), QString::asprintf("%3dms", ms));
        }
    }

    // A value far beyond any setting still fits the buffer, cut short.
    void textsFitTheirBuffer()
    {
        ReverbText buffer;
        // Filling the buffer with a non-zero byte first means that a terminator found later was
        // put there by the writer.
        std::memset(buffer, 'x', sizeof buffer);
        Float2RevTimeStr(1e30, buffer);
        // This has to come before the text is read: without a zero byte inside the buffer,
        // fromLatin1 would run past its end. A failed QVERIFY leaves the function.
        QVERIFY(std::memchr(buffer, 0, sizeof buffer));
        QVERIFY(QString::fromLatin1(buffer).startsWith("10000"));
    }
};

// The conversions need no event loop or window, so the test runs without an application object.
QTEST_APPLESS_MAIN(tst_ReverbUtils)
#include "tst_reverbutils.moc"
