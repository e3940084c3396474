// The surround effects' automation times: the frame rates of the time reference's codes, ticks
// to digits and back (a typed 75 minutes, hours past a day, a frame of another rate), the text
// of a time and its reading within the day, the console's packed running time code, and the
// start time as typed and as captured, kept within the day and out of the trigger flag's bit.
#include "editors/effects/SurroundTimeCode.h"

#include <QtTest>

using Digits = SurroundTimeCode::Digits;
// Registers Digits with Qt's meta-type system so that addColumn and QFETCH can carry it through
// the test tables inside a QVariant.
Q_DECLARE_METATYPE(Digits)

namespace {

// Fills the four fields and checks none of them. The tables rely on this to hand 75 minutes, 45
// frames or -5 seconds unchanged to the code under test.
Digits hmsf(int h, int m, int s, int f)
{
    Digits d;
    d.hours = h;
    d.minutes = m;
    d.seconds = s;
    d.frames = f;
    return d;
}

} // namespace

namespace QTest {
// QCOMPARE prints its operands through QTest::toString, so with this specialisation a failed
// comparison shows the digits of both times. It has to be declared ahead of the first comparison
// of two Digits, hence its place above the class.
template <>
char* toString(const Digits& d)
{
    // QtTest releases the string with delete[], so it must be a heap copy as qstrdup makes it; a
    // pointer into the temporary QByteArray would dangle. The parts are not padded: an hour and 15
    // frames prints as 1:0:0:15.
    return qstrdup(QByteArray::number(d.hours) + ':' + QByteArray::number(d.minutes) + ':' +
                   QByteArray::number(d.seconds) + ':' + QByteArray::number(d.frames));
}
} // namespace QTest

// A slot with a partner ending in _data runs once for each row of that partner's table. The
// expected numbers all rest on one scale of 600 ticks to the second, so an hour is 2160000 ticks
// and a day 51840000. The class has no fields, so no test depends on another having run.
class tst_SurroundTimeCode : public QObject
{
    Q_OBJECT

private slots:
    // Codes 4 and 5 give 25 and 24 frames; the other codes listed, the negative one included, fall
    // back to 30. A frame lasts 600 / rate ticks, and the day's last frame starts one frame before
    // midnight: at 25 that is 51840000 - 24 = 51839976.
    void rates_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("ticksPerFrame");
        QTest::addColumn<int>("lastFrame");
        QTest::addColumn<int>("lastFrameOfDay");
        QTest::newRow("code 0") << 0 << 30 << 20 << 29 << 51839980;
        QTest::newRow("code 3") << 3 << 30 << 20 << 29 << 51839980;
        QTest::newRow("code 4") << 4 << 25 << 24 << 24 << 51839976;
        QTest::newRow("code 5") << 5 << 24 << 25 << 23 << 51839975;
        QTest::newRow("code 6") << 6 << 30 << 20 << 29 << 51839980;
        QTest::newRow("negative code") << -1 << 30 << 20 << 29 << 51839980;
    }
    void rates()
    {
        QFETCH(int, code);
        QFETCH(int, fps);
        QFETCH(int, ticksPerFrame);
        QFETCH(int, lastFrame);
        QFETCH(int, lastFrameOfDay);
        const SurroundTimeCode tc = SurroundTimeCode::ofTimeRefFrames(code);
        QCOMPARE(tc.framesPerSecond(), fps);
        QCOMPARE(tc.ticksPerFrame(), ticksPerFrame);
        QCOMPARE(tc.lastFrame(), lastFrame);
        QCOMPARE(tc.lastFrameOfDay(), lastFrameOfDay);
    }

    // A rate must divide the 600 ticks of a second evenly, as 30, 25 and 24 do. 29 does not and 0
    // cannot divide at all, so both are taken as 30, which is also the default.
    void otherRatesCountAsThirty()
    {
        QCOMPARE(SurroundTimeCode(29).framesPerSecond(), 30);
        QCOMPARE(SurroundTimeCode(0).framesPerSecond(), 30);
        QCOMPARE(SurroundTimeCode().framesPerSecond(), 30);
    }

    // The conversion is a plain weighted sum that neither carries nor limits: 75 minutes are 75 *
    // 36000 = 2700000 ticks and 45 frames at 30 are 45 * 20 = 900. Keeping a time within the day
    // is left to typedStart and capturedStart.
    void ticksOfDigits_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<Digits>("digits");
        QTest::addColumn<qint64>("ticks");
        QTest::newRow("an hour and 15 frames") << 30 << hmsf(1, 0, 0, 15) << qint64(2160300);
        QTest::newRow("a second and 15 frames") << 30 << hmsf(0, 0, 1, 15) << qint64(900);
        // The frame's length depends on the rate: 600 for the second and 12 * 24 = 288 for the
        // frames.
        QTest::newRow("12 frames at 25") << 25 << hmsf(0, 0, 1, 12) << qint64(888);
        QTest::newRow("last frame of a day at 30")
            << 30 << hmsf(23, 59, 59, 29) << qint64(51839980);
        QTest::newRow("last frame of a day at 25")
            << 25 << hmsf(23, 59, 59, 24) << qint64(51839976);
        QTest::newRow("last frame of a day at 24")
            << 24 << hmsf(23, 59, 59, 23) << qint64(51839975);
        QTest::newRow("75 minutes typed") << 30 << hmsf(0, 75, 0, 0) << qint64(2700000);
        QTest::newRow("frames past the second") << 30 << hmsf(0, 0, 0, 45) << qint64(900);
        // The sign survives, which lets a later step recognise a time below zero and raise it to
        // zero.
        QTest::newRow("negative seconds") << 30 << hmsf(0, 0, -5, 0) << qint64(-3000);
        // 32767 * 2160000 = 70776720000 does not fit in 32 bits, so the sum and this table's
        // column are 64 bits wide. In 32 bits it would wrap round, and a limit applied afterwards
        // would see a wrong time.
        QTest::newRow("the most hours an edit takes")
            << 30 << hmsf(32767, 0, 0, 0) << qint64(70776720000);
    }
    void ticksOfDigits()
    {
        QFETCH(int, fps);
        QFETCH(Digits, digits);
        QFETCH(qint64, ticks);
        QCOMPARE(SurroundTimeCode(fps).ticks(digits), ticks);
    }

    // Ticks belong to no frame rate, so the same 900 ticks appear under all three rates with
    // different digits. The rate only decides how the part below a second is divided.
    void digitsAndTextOfTicks_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<Digits>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 30 << 0 << hmsf(0, 0, 0, 0) << "00:00:00:00";
        QTest::newRow("a second and a half at 30")
            << 30 << 900 << hmsf(0, 0, 1, 15) << "00:00:01:15";
        // After the whole second 300 ticks remain, and 300 / 24 = 12.5 is cut to 12. That frame
        // starts at tick 888, so digits taken from ticks between two frames do not lead back to
        // the same ticks.
        QTest::newRow("the same after a change to 25")
            << 25 << 900 << hmsf(0, 0, 1, 12) << "00:00:01:12";
        // Here the division is exact: 300 / 25 = 12.
        QTest::newRow("the same after a change to 24")
            << 24 << 900 << hmsf(0, 0, 1, 12) << "00:00:01:12";
        QTest::newRow("75 minutes") << 30 << 2700000 << hmsf(1, 15, 0, 0) << "01:15:00:00";
        QTest::newRow("last frame of a day at 30")
            << 30 << 51839980 << hmsf(23, 59, 59, 29) << "23:59:59:29";
        QTest::newRow("last frame of a day at 25")
            << 25 << 51839976 << hmsf(23, 59, 59, 24) << "23:59:59:24";
        // The last tick of the day is 599 ticks into its second, and 599 / 20 is cut to 29.
        // Rounding up would show a frame 30, which does not exist at this rate.
        QTest::newRow("between frames") << 30 << 51839999 << hmsf(23, 59, 59, 29) << "23:59:59:29";
        // 216000000 / 2160000 = 100. The hours are neither reduced to a day nor cut to two places;
        // two digits are the least the text has, not the most.
        QTest::newRow("hours not wrapped")
            << 30 << 216000000 << hmsf(100, 0, 0, 0) << "100:00:00:00";
    }
    void digitsAndTextOfTicks()
    {
        QFETCH(int, fps);
        QFETCH(int, ticks);
        QFETCH(Digits, digits);
        QFETCH(QString, text);
        const SurroundTimeCode tc(fps);
        QCOMPARE(tc.digits(ticks), digits);
        QCOMPARE(tc.text(ticks), text);
    }

    // Reading is stricter than writing: exactly four parts of two digits, each within its range
    // for the rate and the whole within a day. The text 100:00:00:00 that text() can produce is
    // therefore refused here. In the refused rows the ticks column is not used.
    void parse_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("ticks");
        QTest::newRow("zero") << 30 << "00:00:00:00" << true << 0;
        QTest::newRow("last frame of a day") << 30 << "23:59:59:29" << true << 51839980;
        QTest::newRow("last frame at 25") << 25 << "23:59:59:24" << true << 51839976;
        QTest::newRow("last frame at 24") << 24 << "23:59:59:23" << true << 51839975;
        QTest::newRow("24 hours") << 30 << "24:00:00:00" << false << 0;
        // 64 hours are 138240000 ticks, more than bit 27's 134217728. Stored as a start time, such
        // a value would set the trigger flag by itself.
        QTest::newRow("past the trigger's bit") << 30 << "64:59:59:29" << false << 0;
        // The frame limit follows the rate: 29 is the last frame at 30 but lies past 24, the last
        // one at 25.
        QTest::newRow("frame 29 at 25") << 25 << "23:59:59:29" << false << 0;
        QTest::newRow("frame 24 at 24") << 24 << "00:00:00:24" << false << 0;
        QTest::newRow("60 minutes") << 30 << "00:60:00:00" << false << 0;
        QTest::newRow("60 seconds") << 30 << "00:00:60:00" << false << 0;
        QTest::newRow("one-digit hours") << 30 << "1:00:00:00" << false << 0;
        QTest::newRow("three-digit hours") << 30 << "100:00:00:00" << false << 0;
        QTest::newRow("a part too many") << 30 << "00:00:00:00:00" << false << 0;
        QTest::newRow("a part too few") << 30 << "00:00:00" << false << 0;
        QTest::newRow("blank before") << 30 << " 00:00:00:00" << false << 0;
        // In a regular expression, $ also matches just before a final line break, so a check built
        // that way would let this text through. The whole text has to match.
        QTest::newRow("line break after") << 30 << "00:00:01:12\n" << false << 0;
        QTest::newRow("a sign") << 30 << "-1:00:00:00" << false << 0;
        QTest::newRow("letters") << 30 << "aa:bb:cc:dd" << false << 0;
        // These are Arabic-Indic digits, which QChar::isDigit accepts. Only the digits 0 to 9 may
        // count.
        QTest::newRow("other digits")
            << 30 << QString::fromUtf8("\u0661\u0662:00:00:00") << false << 0;
        QTest::newRow("empty") << 30 << "" << false << 0;
    }
    void parse()
    {
        QFETCH(int, fps);
        QFETCH(QString, text);
        QFETCH(bool, answers);
        QFETCH(int, ticks);
        // A value that no row expects, so the test can tell a result left alone from one set to 0.
        // A refused text must leave the caller's variable as it was.
        constexpr std::int32_t kBefore = 12345;
        std::int32_t result = kBefore;
        QCOMPARE(SurroundTimeCode(fps).parse(text, result), answers);
        QCOMPARE(result, answers ? ticks : kBefore);
    }

    // Every frame's text at every rate reads back as its ticks, across a whole minute.
    void textsReadBack_data()
    {
        QTest::addColumn<int>("fps");
        QTest::newRow("30") << 30;
        QTest::newRow("25") << 25;
        QTest::newRow("24") << 24;
    }
    void textsReadBack()
    {
        QFETCH(int, fps);
        const SurroundTimeCode tc(fps);
        // A minute is 60 * 600 = 36000 ticks, a whole number of frames at each rate (1800, 1500 or
        // 1440). The loop therefore starts on a frame boundary and ends exactly on the day's last
        // frame; from a tick between frames the text could not read back to the same value.
        const std::int32_t from = tc.lastFrameOfDay() - 60 * 600;
        for (std::int32_t t = from; t <= tc.lastFrameOfDay(); t += tc.ticksPerFrame()) {
            std::int32_t back = -1;
            QVERIFY2(tc.parse(tc.text(t), back), qPrintable(tc.text(t)));
            QCOMPARE(back, t);
        }
    }

    // The packed code holds hours, minutes, seconds and frames in one byte each, hours on top:
    // 0x173B3B1D splits into 0x17 = 23, 0x3B = 59, 0x3B = 59 and 0x1D = 29.
    void fromConsole_data()
    {
        QTest::addColumn<int>("timeCode");
        QTest::addColumn<Digits>("digits");
        QTest::newRow("one byte each") << 0x01020304 << hmsf(1, 2, 3, 4);
        QTest::newRow("last frame of a day") << 0x173B3B1D << hmsf(23, 59, 59, 29);
        // As an int this value is negative, and a plain right shift would carry the sign down and
        // give -1 hours. Each byte has to be read as 0 to 255.
        QTest::newRow("top byte unsigned") << int(0xFF000000u) << hmsf(255, 0, 0, 0);
        QTest::newRow("none yet") << 0 << hmsf(0, 0, 0, 0);
    }
    void fromConsole()
    {
        QFETCH(int, timeCode);
        QFETCH(Digits, digits);
        QCOMPARE(SurroundTimeCode::fromConsole(timeCode), digits);
    }

    // The start time as it is stored: the time in bits 0 to 26, the trigger in bit 27, split
    // over the two 14-bit parameters.
    void start_data()
    {
        QTest::addColumn<bool>("captured");
        QTest::addColumn<int>("fps");
        QTest::addColumn<Digits>("time");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // 2160300 splits at 14 bits: 131 * 16384 = 2146304 goes to the high half and the remaining
        // 13996 to the low half.
        QTest::newRow("typed") << false << 30 << hmsf(1, 0, 0, 15) << false << 2160300 << 131
                               << 13996;
        // The trigger adds 134217728, bit 27, which is bit 13 of the high half: 131 + 8192 = 8323.
        // The low half does not change.
        QTest::newRow("typed with the trigger")
            << false << 30 << hmsf(1, 0, 0, 15) << true << 136378028 << 8323 << 13996;
        // The upper limit is the start of the last frame and not the last tick, so it changes with
        // the rate: 51839980 at 30, 51839975 at 24.
        QTest::newRow("typed 24 hours at 30")
            << false << 30 << hmsf(24, 0, 0, 0) << false << 51839980 << 3164 << 1004;
        QTest::newRow("typed 24 hours at 24")
            << false << 24 << hmsf(24, 0, 0, 0) << false << 51839975 << 3164 << 999;
        QTest::newRow("typed below 0") << false << 30 << hmsf(0, -1, 0, 0) << false << 0 << 0 << 0;
        // The time is limited before the flag is added, so a negative time leaves the flag alone
        // in the value and none of its sign bits.
        QTest::newRow("typed below 0 with the trigger")
            << false << 30 << hmsf(0, -1, 0, 0) << true << 134217728 << 8192 << 0;
        QTest::newRow("captured") << true << 30 << hmsf(10, 0, 0, 0) << false << 21600000 << 1318
                                  << 5888;
        QTest::newRow("captured with the trigger")
            << true << 30 << hmsf(10, 0, 0, 0) << true << 155817728 << 9510 << 5888;
        QTest::newRow("captured at the last frame of a day")
            << true << 30 << hmsf(23, 59, 59, 29) << false << 51839980 << 3164 << 1004;
        // Only the total is limited, not each part: 51839400 for 23:59:59 plus 40 * 20 = 800
        // passes midnight and is brought back to the last frame.
        QTest::newRow("captured with frames past the last")
            << true << 30 << hmsf(23, 59, 59, 40) << false << 51839980 << 3164 << 1004;
        // 63 hours are 136080000 ticks, which already has bit 27 set. Without the limit this row
        // would store a trigger that was not asked for.
        QTest::newRow("captured at 63 hours")
            << true << 30 << hmsf(63, 0, 0, 0) << false << 51839980 << 3164 << 1004;
        QTest::newRow("captured at 100 hours")
            << true << 30 << hmsf(100, 0, 0, 0) << false << 51839980 << 3164 << 1004;
        QTest::newRow("captured at 100 hours with the trigger")
            << true << 30 << hmsf(100, 0, 0, 0) << true << 186057708 << 11356 << 1004;
        QTest::newRow("captured at the most a time code holds, 25")
            << true << 25 << hmsf(255, 255, 255, 255) << false << 51839976 << 3164 << 1000;
    }
    void start()
    {
        QFETCH(bool, captured);
        QFETCH(int, fps);
        QFETCH(Digits, time);
        QFETCH(bool, trigger);
        QFETCH(int, stored);
        QFETCH(int, high);
        QFETCH(int, low);
        const SurroundTimeCode tc(fps);
        const std::int32_t v =
            captured ? tc.capturedStart(time, trigger) : tc.typedStart(time, trigger);
        QCOMPARE(v, stored);
        QCOMPARE(SurroundTimeCode::hasTrigger(v), trigger);
        QCOMPARE(SurroundTimeCode::highHalf(v), high);
        QCOMPARE(SurroundTimeCode::lowHalf(v), low);
        // Joining the halves must restore the whole value, flag included, since the two parameters
        // are stored apart.
        QCOMPARE(SurroundTimeCode::fromHalves(high, low), v);
        QVERIFY(SurroundTimeCode::timeOf(v) <= tc.lastFrameOfDay());
    }

    // Each half counts with its low 14 bits only. A bit 14 left in the low half would run into the
    // high half's lowest bit, and one left in the high half would reach bit 28, above the trigger.
    void halvesKeepTheirBits()
    {
        QCOMPARE(SurroundTimeCode::fromHalves(0x7FFF, 0x7FFF), 0xFFFFFFF);
        QCOMPARE(SurroundTimeCode::fromHalves(1, 0), 16384);
        // Clearing the trigger removes bit 27 and keeps the 27 bits of time below it; timeOf gives
        // the same result from the same value.
        QCOMPARE(SurroundTimeCode::withTrigger(0xFFFFFFF, false), 0x7FFFFFF);
        QCOMPARE(SurroundTimeCode::timeOf(0xFFFFFFF), 0x7FFFFFF);
    }
};

QTEST_MAIN(tst_SurroundTimeCode)
#include "tst_surroundtimecode.moc"
