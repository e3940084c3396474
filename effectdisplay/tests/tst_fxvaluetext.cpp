// The effect value texts: every text kind and the formatters per family, read from the console's
// control rows, at their edges and beyond, and the type names and channel counts.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxAddressConversion.h"
#include "effectdisplay/FxNumberTables.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTypes.h"
#include "effectdisplay/FxValueText.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include "ElementNumbers.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Stands outside the rate codes 0 to 3, so a row can ask for a call with no element array at all.
constexpr int kNoModel = -1;

// Reads up to the first zero byte, so the buffer has to end in one. Padding spaces are kept, and
// the expected strings therefore have to match column by column. A buffer still full of zeros
// compares equal to an empty QByteArray.
QByteArray text9(const signed char* text)
{
    return QByteArray(reinterpret_cast<const char*>(text));
}

// Builds a row that the console's own table need not contain, so that kind, formatter, limit and
// offset can be combined at will. The unit "xy" makes it visible in the result where the six value
// columns end and the unit begins.
FxPrmCtlRecord control(int kindByte, int formatter, std::int32_t maximum, std::int16_t offset = 0,
                       int decimals = 0)
{
    FxPrmCtlRecord c{};
    std::memcpy(c.name, "TEST    ", 8);
    std::memcpy(c.unit, "xy", 2);
    c.maximum = maximum;
    c.offset = offset;
    // The kind goes in the low bits with two higher bits set beside it, so kind 3 is stored as
    // 0x63. The expected texts only hold if those higher bits do not influence the choice of kind.
    c.kindByte = std::uint8_t(0x60 | kindByte);
    c.decimals = std::uint8_t(decimals);
    c.formatter = std::uint8_t(formatter);
    return c;
}

} // namespace

// Every test works on the one m_memory, so a value written to the model outlives the test that
// wrote it. Tests that depend on the sample rate, the frame rate or the surround mode set it
// themselves, and some put the default back. Each xxx_data function fills the table that Qt Test
// feeds row by row to xxx. Most checks come in pairs: the text itself, and the answer code that
// says whether there is a text, a picture or nothing.
class tst_FxValueText : public QObject
{
    Q_OBJECT

    CMixerMemory m_memory;

    CElement** elements() { return m_memory.GetElements(); }
    // A failed check in here leaves only this helper; Qt records the failure but the calling test
    // carries on. Channel 0 is fixed, as the settings used here are read from there.
    void setModel(std::uint32_t element, std::uint32_t index, int value)
    {
        // Answers from -4 upwards are accepted, so the answer alone does not show that the value
        // arrived. The read-back on the next line does.
        QVERIFY(elements()[element]->SetIndParam(0, index, value, 0x1FFF) >= -4);
        QCOMPARE(elements()[element]->GetIndParam(0, index), value);
    }

    // The console's own writes: no availability check of the type.
    void setEffect(int unit, std::uint32_t index, int value)
    {
        // Nothing is read back here. A test that depends on the value having arrived checks it
        // itself, as knobTexts does for the type.
        elements()[kEffect]->SetIndParamAmx(std::uint32_t(unit), index, value);
    }

private slots:
    // Qt Test runs this once before the first test and skips the others if it fails, so they can
    // rely on an initialized and reset model.
    void initTestCase()
    {
        QCOMPARE(m_memory.Initialize(), 0);
        m_memory.PowerOnReset();
    }

    // Text of a console control row for a raw value, at a sample rate code (or without a model).
    void controlRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("fs");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        // Keeps the table short: most rows expect answer 1 at rate code 1, which is 48 kHz. Code 0
        // is 44.1 kHz and code 3 is 96 kHz, as the freeze rows further down show.
        auto row = [](const char* name, int r, int raw, const char* text, int answer = 1,
                      int fs = 1) {
            QTest::newRow(name) << r << raw << fs << QByteArray(text) << answer;
        };
        // Plain numbers, with decimals and unit, limited to the row's range.
        row("delay 0", 1, 0, "   0.0ms");
        // The text is six value columns followed by two unit columns: raw 123 with one decimal
        // becomes "  12.3" and then "ms".
        row("delay 12.3", 1, 123, "  12.3ms");
        row("delay max", 1, 5000, " 500.0ms");
        row("delay beyond max", 1, 6000, " 500.0ms");
        row("delay negative", 1, -5, "   0.0ms");
        // Raw 0 shows as 0.1 because the row's offset is added before the decimal point is placed.
        row("ratio offset", 2, 0, "   0.1  ");
        row("diffusion", 4, 10, "    10  ");
        row("sample count", 142, 262000, "262000  ");
        // Numbers through a table: the plain reverb time.
        row("reverb time 0", 0, 0, "   0.3s ");
        // Raw 83 picks the last entry of the table, 750 in tenths of a second. Larger raw values
        // stop at the same entry.
        row("reverb time max", 0, 83, "  75.0s ");
        row("reverb time beyond", 0, 500, "  75.0s ");
        row("kestrel release 0", 275, 0, "   6.2ms");
        row("kestrel release max", 275, 300, " 999.0ms");
        row("osprey release 0", 217, 0, " 10.00ms");
        // Signed numbers.
        row("feedback 0", 19, 0, "-   99% ");
        // The sign stands in the first column and the digits stay right-aligned. With an offset of
        // -99, raw 0 is -99, raw 99 is 0 and raw 198 is +99; zero carries no sign.
        row("feedback middle", 19, 99, "     0% ");
        row("feedback max", 19, 198, "+   99% ");
        row("feedback beyond", 19, 400, "+   99% ");
        row("pitch lowest", 74, 0, "-   12  ");
        row("band gain lowest", 164, 0, "- 96.0dB");
        // Tenths of a dB around raw 960: (0 - 960) / 10 is -96.0 and (1080 - 960) / 10 is +12.0.
        row("band gain zero", 164, 960, "   0.0dB");
        row("band gain top", 164, 1080, "+ 12.0dB");
        // String tables followed by the unit.
        row("sync off", 39, 0, "   OFF  ");
        row("sync on", 39, 1, "    ON  ");
        // A raw value past the end shows the last string, here ON, rather than reading on.
        row("sync beyond", 39, 9, "    ON  ");
        row("early reflections", 14, 5, "Spring  ");
        row("gate type offset", 15, 0, "Type-A  ");
        row("gate type beyond", 15, 5, "Type-B  ");
        // Raw 63 is the centre and the number is the distance from it: 63 - 62 gives L1, 64 - 63
        // gives R1, and 126 - 63 gives R63.
        row("pan left", 90, 0, "   L63  ");
        row("pan L1", 90, 62, "    L1  ");
        row("pan centre", 90, 63, "CENTER  ");
        row("pan R1", 90, 64, "    R1  ");
        row("pan right", 90, 126, "   R63  ");
        row("front/rear front", 149, 0, "   F63  ");
        // Same scale as row 149 but with the letters the other way round: raw 0 is the rear here
        // and the front there.
        row("rear/front rear", 300, 0, "   R63  ");
        row("rear/front front", 300, 126, "   F63  ");
        row("midi trigger off", 144, 0, "   OFF  ");
        // From raw 1 on there is one entry per semitone, so an octave is 12 steps: 1 + 12 = 13 is
        // C 2 and 1 + 5 * 12 = 61 is C 6. OFF and ALL take the entries on either side.
        row("midi trigger C 1", 144, 1, "   C 1  ");
        row("midi trigger C#1", 144, 2, "   C#1  ");
        row("midi trigger C 2", 144, 13, "   C 2  ");
        row("midi trigger C 6", 144, 61, "   C 6  ");
        row("midi trigger all", 144, 62, "   ALL  ");
        row("ratio 20:1", 294, 14, "  20:1  ");
        row("surround speed 3", 321, 0, "   3km/h");
        // Raw 0 to 27 covers 3 to 30 km/h, but raw 28 is already 32. The steps widen on the way
        // up, so no single offset and factor gives the speed.
        row("surround speed 30", 321, 27, "  30km/h");
        row("surround speed 32", 321, 28, "  32km/h");
        row("surround speed 93", 321, 58, "  93km/h");
        row("surround speed top", 321, 127, "1000km/h");
        // Raw 30 is 1/1 and each step away adds 0.1 to the larger side: 30 steps down give 1/4.0
        // and 30 steps up give 4.0/1.
        row("aspect 1/4.0", 308, 0, " 1/4.0  ");
        row("aspect 1/1.1", 308, 29, " 1/1.1  ");
        row("aspect 1/1", 308, 30, "   1/1  ");
        row("aspect 4.0/1", 308, 60, " 4.0/1  ");
        row("tape speed", 243, 1, "   30ips");
        row("degree step", 332, 10, "   120dg");
        row("switched EQ type", 245, 3, " LSH-2  ");
        // Filters: HPF and LPF "Thru", frequency tables.
        row("hpf thru", 8, 0, "  Thru  ");
        // Raw 0 is taken by "Thru", so the lowest frequency only comes at raw 1.
        row("hpf first", 8, 1, " 21.2 Hz");
        row("hpf max", 8, 104, " 8.00kHz");
        row("lpf lowest", 9, 0, " 50.0 Hz");
        // For the low-pass, "Thru" is at the upper end: raw 100 is still a frequency, and raw 101
        // and everything beyond it is "Thru".
        row("lpf below thru", 9, 100, " 16.0kHz");
        row("lpf thru", 9, 101, "  Thru  ");
        row("lpf beyond", 9, 300, "  Thru  ");
        row("eq frequency", 62, 0, "  100 Hz");
        row("low shelf", 60, 0, " 21.2 Hz");
        row("high shelf top", 65, 100, " 16.0kHz");
        row("multi filter", 125, 0, " 28.0 Hz");
        row("crossover", 185, 0, " 21.2 Hz");
        // These raw values are the same indices that textTables checks in fx_eq_freq_str: 0, 72,
        // 124 and 136. The "k" belongs to the value columns, and the unit adds only "Hz".
        row("switched EQ 16 Hz", 246, 0, " 16.0 Hz");
        row("switched EQ 1 kHz", 246, 72, " 1.00kHz");
        row("switched EQ 20 kHz", 246, 124, " 20.0kHz");
        row("switched EQ 40 kHz", 246, 136, " 40.0kHz");
        row("halo hpf thru", 211, 0, "  Thru  ");
        row("halo hpf first", 211, 1, " 22.0 Hz");
        row("halo hpf max", 211, 52, " 8.00kHz");
        // Raw 0 shows the frequency that fx_sreq_freq_str holds at entry 34, and raw 26 is where
        // "Thru" takes over. The 20.0k of entry 60 (34 + 26) is therefore not shown as a
        // frequency.
        row("halo lpf lowest", 212, 0, " 1.00kHz");
        row("halo lpf thru", 212, 26, "  Thru  ");
        row("halo low frequency", 213, 0, " 22.0 Hz");
        row("halo low frequency max", 213, 58, " 18.0kHz");
        // Q.
        row("eq Q 10", 64, 0, "  10.0  ");
        row("eq Q 0.1", 64, 40, "  0.10  ");
        // The Q strings go on past entry 40: textTables finds LPF at 43 and HPF at 44. Raw 44 must
        // be limited to the row's own maximum before the lookup, or a filter name would appear
        // here.
        row("eq Q beyond", 64, 44, "  0.10  ");
        // Here Q rises with the raw value and doubles every 12 steps: 0.50 at raw 0, 1.00 at 12,
        // and 0.50 * 2^5 = 16.00 at 60. Raw 3 gives 0.5946, shown as 0.59.
        row("switched Q 0.50", 249, 0, "  0.50");
        row("switched Q 0.59", 249, 3, "  0.59");
        row("switched Q 1.00", 249, 12, "  1.00");
        row("switched Q 16.00", 249, 60, " 16.00");
        // Gain in dB.
        row("gate level off", 10, 0, "   OFF  ");
        // Raw 0 is OFF, so the level is raw - 61: 1 gives -60 dB and 61 gives 0 dB.
        row("gate level lowest", 10, 1, "-   60dB");
        row("gate level top", 10, 61, "     0dB");
        row("shelf gain lowest", 61, 0, "- 12.0dB");
        // Half a dB per step around raw 24: (25 - 24) / 2 is +0.5 and (48 - 24) / 2 is +12.0.
        row("shelf gain flat", 61, 24, "   0.0dB");
        row("shelf gain half step", 61, 25, "+  0.5dB");
        row("shelf gain top", 61, 48, "+ 12.0dB");
        row("ceiling lowest", 188, 0, "-  6.0dB");
        // Tenths of a dB below raw 60, with OFF one step above zero instead of at the bottom.
        row("ceiling zero", 188, 60, "   0.0dB");
        row("ceiling off", 188, 61, "   OFF  ");
        row("kestrel threshold lowest", 272, 0, "- 60.0dB");
        row("kestrel threshold top", 272, 300, "   0.0dB");
        row("kestrel output lowest", 277, 0, "- 20.0dB");
        // A positive level has no plus sign in this row, unlike the band and shelf gains.
        row("kestrel output top", 277, 300, "  40.0dB");
        row("osprey level bottom", 214, 0, "-180.0dB");
        // Raw 100 of 200 is half the amplitude, and 20 * log10(0.5) is -6.02 dB. The number of
        // decimals changes along the scale, from one at the bottom to two here and none at 0 dB.
        row("osprey level half", 214, 100, "- 6.02dB");
        row("osprey level top", 214, 200, "     0dB");
        // Modulation.
        row("mod frequency lowest", 48, 0, "  0.05Hz");
        // Steps of 0.05 Hz starting at one step: (799 + 1) * 0.05 = 40.00.
        row("mod frequency top", 48, 799, " 40.00Hz");
        // The circle is split into 64 steps of 5.625 degrees, rounded to two decimals: 1 step
        // gives 5.63 and 63 steps give 354.375, shown as 354.38.
        row("phase step", 70, 1, "  5.63dg");
        row("phase top", 70, 63, "354.38dg");
        // Steps of 0.05 around raw 20: (0 - 20) * 0.05 = -1.00. Zero has no sign but keeps its
        // decimals.
        row("bias lowest", 238, 0, "- 1.00  ");
        row("bias zero", 238, 20, "  0.00  ");
        row("bias top", 238, 40, "+ 1.00  ");
        row("phaser stages", 369, 0, "     4  ");
        row("phaser stages top", 369, 3, "    10  ");
        // Raw 0 means SYNC and has no speed, which is why numberTables checks the speed tables
        // from entry 1 only.
        row("tamber sync", 362, 0, "  SYNC  ");
        row("tamber slowest", 362, 1, " 0.100Hz");
        row("tamber fastest", 362, 251, "10.000Hz");
        row("dual phaser rate top", 370, 251, "20.000Hz");
        row("vintage manual", 364, 0, "  0.00  ");
        // The table holds 4 * raw in hundredths, so raw 250 is 1000 and shows as 10.00.
        row("vintage manual top", 364, 250, " 10.00  ");
        row("dual depth", 374, 0, "  1.00  ");
        row("dual depth top", 374, 250, " 10.00  ");
        // Dynamics times at the sample rates.
        row("hold 0 at 44.1k", 12, 0, " 0.02ms ", 1, 0);
        // The same raw value picks another table row at another sample rate, so the model's rate
        // must be set before the call.
        row("hold 0 at 96k", 12, 0, " 0.01ms ", 1, 3);
        // The unit of this row is just "s ". For short times the sixth value column holds the "m"
        // of "ms", and for long ones a digit, which is how one row shows both 0.02ms and 2.13s.
        row("hold top at 44.1k", 12, 215, "  2.13s ", 1, 0);
        row("decay 0 at 44.1k", 13, 0, "    6ms ", 1, 0);
        row("decay 0 at 96k", 13, 0, "    3ms ", 1, 3);
        row("decay top at 44.1k", 13, 159, "  46.0s ", 1, 0);
        row("osprey attack fast", 216, 0, " 0.100ms");
        row("osprey attack slow", 216, 105, " 10.00ms");
        row("kestrel attack fast", 274, 0, " 0.100ms");
        // Kestrel ratios: the infinite entry has no text.
        row("kestrel ratio 1", 276, 0, "  1.00  ");
        // The table holds hundredths, but fewer decimals are shown as the ratio grows: two at
        // 1.00, one at 5.5 and none at 20.
        row("kestrel ratio tenths", 276, 86, "   5.5  ");
        row("kestrel ratio whole", 276, 115, "    20  ");
        // No text is written in this case; the caller has to recognise the infinite ratio by the
        // answer code.
        row("kestrel ratio infinite", 276, 120, "", int(kFxTextInfinite));
        // Freeze points in milliseconds at the sample rate.
        row("freeze 1 s at 48k", 139, 48000, "1000.0ms", 1, 1);
        // The raw value counts samples, so the time is raw * 1000 / rate: 44100 samples at 44.1
        // kHz are 1000.0 ms.
        row("freeze 1 s at 44.1k", 139, 44100, "1000.0ms", 1, 0);
        // 262000 / 44.1 is 5940.998, so the tenth is rounded; cutting it off would show 5940.9.
        row("freeze top at 44.1k", 139, 262000, "5941.0ms", 1, 0);
        row("freeze 1 s at 96k", 139, 96000, "1000.0ms", 1, 3);
        // Without a model there is no rate to read, and 44100 samples coming out as one second
        // shows that 44.1 kHz is used instead.
        row("freeze without model", 139, 44100, "1000.0ms", 1, kNoModel);
        // Auto doppler and surround times.
        row("fade time lowest", 330, 0, "   0.1s ");
        row("fade time top", 330, 99, "  10.0s ");
        // Tenths of a metre away from raw 3200: 3195 is 5 steps to the left, or 0.5 m, and 6400 is
        // 320.0 m to the right. The letter stands directly before the number, not in a fixed
        // column.
        row("influence left", 324, 3195, "  L0.5m ");
        row("influence right end", 324, 6400, "R320.0m ");
        row("influence left end", 324, 0, "L320.0m ");
        row("influence centre", 324, 3200, "CENTER  ");
        row("influence ten", 324, 3300, " R10.0m ");
        row("influence beyond", 324, 9000, "R320.0m ");
        row("influence rear", 325, 3195, "  R0.5m ");
        row("influence front", 325, 6400, "F320.0m ");
        row("frame length first", 317, 0, "000.01  ");
        // Seconds and frames of raw + 1 frames. At 30 frames a second, raw 0 is frame 1 of second
        // 0, and 3600 / 30 is 120 seconds exactly.
        row("frame length top", 317, 3599, "120.00  ");
        // Pictures.
        row("note of 14", 37, 3, "", int(kFxTextNoteImage13));
        // For pictures the text stays empty and the answer code names the set of images. The raw
        // value 3 does not come back, so the caller has to use its own copy to choose the image.
        row("note of 13", 46, 3, "", int(kFxTextNoteImage13));
        row("note of 12", 38, 3, "", int(kFxTextNoteImage12));
        row("ratio picture", 171, 3, "", int(kFxTextRatioImage));
    }
    void controlRows()
    {
        QFETCH(int, row);
        QFETCH(int, raw);
        QFETCH(int, fs);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        // With no model the rate left by the previous row stays in place. It cannot matter, as a
        // null element array is passed below.
        if (fs != kNoModel)
            setModel(kBackupCurrentFs, 0, fs);
        // Starts zeroed so that the rows for pictures and the infinite ratio can prove that no
        // text was left behind.
        signed char text[9] = {};
        const int got =
            fxValueText(&fx_prmCtl[row], raw, nullptr, fs == kNoModel ? nullptr : elements(), text);
        QCOMPARE(text9(text), expected);
        QCOMPARE(got, answer);
        QCOMPARE(text[8], 0);
    }

    void frameRates_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("expected");
        // Frame code 4 is 25 frames a second, so 3600 frames take 144 seconds. Code 0 is 30, where
        // raw 29 is the 30th frame and completes one second.
        QTest::newRow("25 frames") << 4 << 3599 << QByteArray("144.00  ");
        QTest::newRow("30 frames") << 0 << 29 << QByteArray("001.00  ");
    }
    void frameRates()
    {
        QFETCH(int, frames);
        QFETCH(int, raw);
        QFETCH(QByteArray, expected);
        setModel(kSetupTimeReference, 4, frames);
        signed char text[9] = {};
        QCOMPARE(fxValueText(&fx_prmCtl[317], raw, nullptr, elements(), text), 1);
        QCOMPARE(text9(text), expected);
        // Back to code 0, the 30 frames a second for which the frame length texts in controlRows
        // are worked out.
        setModel(kSetupTimeReference, 4, 0);
    }

    // The Halo reverb time follows the room size against each type's reference room.
    void haloReverbTime_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("roomSize");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        QTest::newRow("reference room") << 59 << 19 << 69 << QByteArray(" 38.00s ") << 1;
        QTest::newRow("reference room shortest") << 59 << 19 << 0 << QByteArray("  0.30s ") << 1;
        // The reference for type 59 is room 19, where the table's 38.00 s shows unchanged. One
        // size larger stretches it to 39.33 s.
        QTest::newRow("one larger") << 59 << 20 << 69 << QByteArray(" 39.33s ") << 1;
        // Type 58 refers to room 30, so size 28 is two below it and shortens 38.00 s to 35.39 s.
        QTest::newRow("two smaller") << 58 << 28 << 69 << QByteArray(" 35.39s ") << 1;
        QTest::newRow("plate reference") << 60 << 15 << 69 << QByteArray(" 38.00s ") << 1;
        QTest::newRow("not a halo type") << 57 << 19 << 69 << QByteArray() << 2;
    }
    void haloReverbTime()
    {
        QFETCH(int, type);
        QFETCH(int, roomSize);
        QFETCH(int, raw);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        FX_PRM prm{};
        prm.type = std::uint8_t(type);
        // Word 5 is where the room size is read from for these types. The raw time is passed
        // separately and does not have to be in the words.
        prm.words[5] = std::uint16_t(roomSize);
        signed char text[9] = {};
        QCOMPARE(fxValueText(&fx_prmCtl[206], raw, &prm, elements(), text), answer);
        QCOMPARE(text9(text), expected);
        // The first call's text has to go, or the next check could not tell an untouched buffer
        // from a written one.
        std::memset(text, 0, sizeof text);
        // Without the unit's words neither type nor room size is known, and the answer is 2, just
        // as for a type that is not a Halo.
        QCOMPARE(fxValueText(&fx_prmCtl[206], raw, nullptr, elements(), text), 2);
        QCOMPARE(text9(text), QByteArray());
    }

    // Rows that name no formatter, or one of the wrong sort, answer 4 and leave the text empty;
    // values far beyond a table read its last entry; a number too wide never spills.
    void unsafeRows_data()
    {
        QTest::addColumn<int>("kindByte");
        QTest::addColumn<int>("formatter");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        // Formatter 255 stands for none. Kinds 2, 3, 6 and 8 all need one, while the plain number
        // kinds 0 and 1 further down show their value without it.
        QTest::newRow("text, no formatter") << 2 << 255 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("text, beyond the table") << 3 << 96 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("lookup, no formatter") << 8 << 255 << 10 << 0 << 3 << QByteArray() << 4;
        // Formatter 7 is a list of strings, and kind 2 shows it as OFF and ON below. Kind 8 looks
        // up numbers, so the same index is refused.
        QTest::newRow("lookup, a string table") << 8 << 7 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("text, a number table") << 3 << 0 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("text, Osprey release") << 3 << 49 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("text, Kestrel release") << 3 << 61 << 10 << 0 << 3 << QByteArray() << 4;
        // Kind 3 and kind 6 draw on separate groups of formatters: 45 belongs to the second group
        // and 12 to the first. Each is refused under the other's kind.
        QTest::newRow("text, second formatter") << 3 << 45 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("second text, first formatter")
            << 6 << 12 << 10 << 0 << 3 << QByteArray() << 4;
        QTest::newRow("second text, none") << 6 << 255 << 10 << 0 << 3 << QByteArray() << 4;
        // The row's maximum of 100000 lets raw 99999 through, so only the table's own count can
        // stop the index at the last string.
        QTest::newRow("string far beyond")
            << 2 << 7 << 100000 << 0 << 99999 << QByteArray("    ONxy") << 1;
        // The offset of -50 turns raw 0 into a negative index, which has to end up at the first
        // string.
        QTest::newRow("string below") << 2 << 7 << 10 << -50 << 0 << QByteArray("   OFFxy") << 1;
        QTest::newRow("lookup far beyond")
            << 8 << 0 << 100000 << 0 << 99999 << QByteArray("   750xy") << 1;
        QTest::newRow("frequency far beyond")
            << 3 << 10 << 100000 << 0 << 99999 << QByteArray(" 40.0kxy") << 1;
        QTest::newRow("hold far beyond")
            << 3 << 4 << 100000 << 0 << 99999 << QByteArray("  2.13xy") << 1;
        // Seven digits do not fit into six columns. The value becomes stars, but the unit is still
        // written and the answer stays 1.
        QTest::newRow("number too wide")
            << 0 << 255 << 10000000 << 0 << 9999999 << QByteArray("******xy") << 1;
        // The sign and five digits fill the six columns exactly. widths shows the same number no
        // longer fitting once a decimal point is added.
        QTest::newRow("signed too wide")
            << 1 << 255 << 10 << -32768 << 0 << QByteArray("-32768xy") << 1;
        QTest::newRow("nothing to show") << 7 << 255 << 10 << 0 << 3 << QByteArray() << 1;
    }
    void unsafeRows()
    {
        QFETCH(int, kindByte);
        QFETCH(int, formatter);
        QFETCH(int, maximum);
        QFETCH(int, offset);
        QFETCH(int, raw);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        // The hold time in the table above is the one for 44.1 kHz, so rate code 0 has to be in
        // place.
        setModel(kBackupCurrentFs, 0, 0);
        const FxPrmCtlRecord c = control(kindByte, formatter, maximum, std::int16_t(offset));
        signed char text[12] = {};
        // The text may use bytes 0 to 8. The three behind them hold a pattern that would show a
        // write past the end.
        std::memset(text + 9, 0x55, 3);
        QCOMPARE(fxValueText(&c, raw, nullptr, elements(), text), answer);
        QCOMPARE(text9(text), expected);
        QCOMPARE(text[8], 0);
        QCOMPARE(text[9], 0x55);
    }

    // Every control row at every sample rate, over its range and beyond: never more than 8
    // characters, never a byte past the text.
    void everyRowStaysInItsText()
    {
        // The type and word 5 are set anew for each call, because the Halo rows need a valid type
        // and a room size to produce a text at all.
        FX_PRM prm{};
        for (int fs = 0; fs < 4; ++fs) {
            setModel(kBackupCurrentFs, 0, fs);
            for (int row = 0; row < kFxPrmCtlCount; ++row) {
                const FxPrmCtlRecord& c = fx_prmCtl[row];
                // Long ranges are sampled: at a maximum of 262000, steps of 97 leave about 2700
                // values per rate and room. Ranges up to 4000 are tried in full.
                const long step = c.maximum > 4000 ? 97 : 1;
                // Below zero the step is always 1, so -3, -2 and -1 are all tried and the wider
                // steps begin exactly at 0.
                for (long v = -3; v <= long(c.maximum) + 3; v += (v < 0 ? 1 : step)) {
                    for (int room : {0, 19, 16383}) {
                        // Rooms 0 and 16383 are divisible by 3 and go with type 58; room 19 leaves
                        // 1 and goes with type 59.
                        prm.type = std::uint8_t(58 + room % 3);
                        prm.words[5] = std::uint16_t(room);
                        signed char text[16];
                        std::memset(text, 0, 9);
                        std::memset(text + 9, 0x55, 7);
                        fxValueText(&c, v, &prm, elements(), text);
                        // The answer is ignored here because it differs from row to row. What
                        // counts is the closing zero and the pattern, checked at its first and
                        // last byte.
                        QVERIFY2(text[8] == 0 && text[9] == 0x55 && text[15] == 0x55,
                                 qPrintable(QString("row %1 value %2").arg(row).arg(v)));
                    }
                }
            }
        }
    }

    // The text of a word offset of a unit's buffer: its row, a continuation word showing the
    // parameter it continues.
    void wordTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ofs");
        QTest::addColumn<QList<int>>("words"); // offset, value pairs
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        using L = QList<int>;
        QTest::newRow("reverb time") << 0 << 1 << L{1, 0} << QByteArray("   0.3s ") << 1;
        QTest::newRow("initial delay") << 0 << 0 << L{0, 123} << QByteArray("  12.3ms") << 1;
        QTest::newRow("reverb hpf thru") << 0 << 6 << L{6, 0} << QByteArray("  Thru  ") << 1;
        QTest::newRow("reverb hpf first") << 0 << 6 << L{6, 1} << QByteArray(" 21.2 Hz") << 1;
        // Each word carries 14 bits, the high word first: 1 * 16384 + 0 = 16384 tenths, or 1638.4
        // ms.
        QTest::newRow("two-word delay") << 7 << 0 << L{0, 1, 1, 0} << QByteArray("1638.4ms") << 1;
        QTest::newRow("its second word") << 7 << 1 << L{0, 1, 1, 0} << QByteArray("1638.4ms") << 1;
        // 127 * 16384 + 16383 is far above the row's maximum. The limit applies to the joined
        // value, not to each word, and gives 2730.0 ms.
        QTest::newRow("two-word delay beyond")
            << 7 << 0 << L{0, 0x7F, 1, 0x3FFF} << QByteArray("2730.0ms") << 1;
        QTest::newRow("sync on") << 7 << 6 << L{6, 1} << QByteArray("    ON  ") << 1;
        QTest::newRow("feedback") << 7 << 2 << L{2, 0} << QByteArray("-   99% ") << 1;
        QTest::newRow("note picture")
            << 8 << 8 << L{8, 3} << QByteArray() << int(kFxTextNoteImage13);
        QTest::newRow("halo reverb time")
            << 59 << 0 << L{0, 69, 5, 19} << QByteArray(" 38.00s ") << 1;
        // 2 * 16384 + 15232 = 48000 samples, one second at 48 kHz. Both words are read from either
        // offset, but offset 5 shows the time and offset 6 the sample count.
        QTest::newRow("freeze start")
            << 41 << 5 << L{5, 2, 6, 15232} << QByteArray("1000.0ms") << 1;
        QTest::newRow("freeze sample count")
            << 41 << 6 << L{5, 2, 6, 15232} << QByteArray(" 48000  ") << 1;
        QTest::newRow("beyond the words") << 0 << 14 << L{} << QByteArray() << 4;
        QTest::newRow("type beyond the list") << 68 << 0 << L{} << QByteArray() << 2;
    }
    void wordTexts()
    {
        QFETCH(int, type);
        QFETCH(int, ofs);
        QFETCH(QList<int>, words);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        // The freeze rows count on 48 kHz, so the rate is set rather than taken over from an
        // earlier test.
        setModel(kBackupCurrentFs, 0, 1);
        CEffectDisp* created = nullptr;
        fx_displibInit(&created, elements());
        // fx_displibInit hands back the new object through the pointer; from here on the test owns
        // it and deletes it on every way out, failed checks included.
        std::unique_ptr<CEffectDisp> display(created);
        QVERIFY(display);
        FX_PRM prm{};
        prm.type = std::uint8_t(type);
        for (int i = 0; i + 1 < words.size(); i += 2)
            prm.words[words[i]] = std::uint16_t(words[i + 1]);
        signed char text[9] = {};
        QCOMPARE(int(display->GetDispPrmData(ofs, &prm, text)), answer);
        QCOMPARE(text9(text), expected);
    }

    // A knob's text as the memory server asks for it, through the display positions and the
    // model.
    void knobTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ofs");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        QTest::newRow("reverb hpf thru") << 0 << 6 << 0 << QByteArray("  Thru  ") << 1;
        QTest::newRow("reverb hpf first") << 0 << 6 << 1 << QByteArray(" 21.2 Hz") << 1;
        QTest::newRow("reverb time") << 0 << 1 << 0 << QByteArray("   0.3s ") << 1;
        QTest::newRow("feedback top") << 7 << 2 << 198 << QByteArray("+   99% ") << 1;
        QTest::newRow("kestrel infinite ratio")
            << 54 << 4 << 120 << QByteArray() << int(kFxTextInfinite);
        QTest::newRow("ratio picture") << 49 << 5 << 3 << QByteArray() << int(kFxTextRatioImage);
    }
    void knobTexts()
    {
        QFETCH(int, type);
        QFETCH(int, ofs);
        QFETCH(int, raw);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        setModel(kBackupCurrentFs, 0, 1);
        // Parameter 53 is the unit's in-use flag, which unitNames also switches. The type follows
        // in parameter 49, and the knob value only after that, since its offset has a meaning only
        // within a type.
        setEffect(3, 53, 1);
        setEffect(3, 49, type);
        QCOMPARE(elements()[kEffect]->GetIndParam(3, 49), type);
        // The words of the effect start at parameter 16, so offset 6 is written to parameter 22.
        setEffect(3, std::uint32_t(16 + ofs), raw);
        // GetParam expects a display position, not a word offset. The table translates one into
        // the other for each type, and an offset without a position could not be asked for at all.
        const int position = fxAdrOfsToPosTbl[type][ofs];
        QVERIFY(position != kFxNoPosition);
        CEffectDisp* created = nullptr;
        fx_displibInit(&created, elements());
        std::unique_ptr<CEffectDisp> display(created);
        FX_PRMINFO info;
        // With no zero byte in the buffer beforehand, the text can only end where GetParam ends
        // it. That also covers the picture rows, where it has to leave an empty text.
        std::memset(info.text, 0x55, sizeof info.text);
        QCOMPARE(int(display->GetParam(3, position, &info, FxRequest::kText)), answer);
        QCOMPARE(QByteArray(info.text), expected);
    }

    // A layout that continues a parameter from before its first word shows nothing.
    void continuationFirst()
    {
        CEffectDisp* created = nullptr;
        fx_displibInit(&created, elements());
        std::unique_ptr<CEffectDisp> display(created);
        FX_PRM prm{};
        prm.type = 61;
        signed char text[9] = {};
        // Only the lowest bit is checked. It is set in answer 1, the one for a written text, and
        // clear in 2 and 4.
        QVERIFY(!(display->GetDispPrmData(0, &prm, text) & 1));
        QCOMPARE(text9(text), QByteArray());
    }

    // The figures the console's curves are known by, and that each curve only rises (or falls).
    void numberTables()
    {
        // Strictly rising, so two equal neighbours fail. Entry "from" is only the starting point
        // for comparison, and entries before it are not looked at.
        auto rising = [](const std::uint16_t* t, int from, int count) {
            for (int i = from + 1; i < count; ++i)
                if (t[i] <= t[i - 1])
                    return false;
            return true;
        };
        QCOMPARE(int(revtim[0]), 3);
        QCOMPARE(int(revtim[kFxRevTimeCount - 1]), 750);
        QVERIFY(rising(revtim, 0, kFxRevTimeCount));
        QCOMPARE(int(fx_160dxRlsTimeStr[0]), 62);
        QCOMPARE(int(fx_160dxRlsTimeStr[kFxKestrelReleaseCount - 1]), 9990);
        QVERIFY(rising(fx_160dxRlsTimeStr, 0, kFxKestrelReleaseCount));
        QCOMPARE(int(fx_160dxRatioStr[0]), 100);
        QCOMPARE(int(fx_160dxRatioStr[1]), 105);
        QCOMPARE(int(fx_160dxRatioStr[kFxKestrelRatioCount - 1]), int(kFxInfiniteRatio));
        for (const std::uint16_t* speeds : {fx_TamberSpdStr, fx_VPhaSpdStr}) {
            QCOMPARE(int(speeds[1]), 100);
            QCOMPARE(int(speeds[kFxSpeedCount - 1]), 10000);
            // Starts at entry 1 because entry 0 is the place of SYNC and not part of the curve.
            QVERIFY(rising(speeds, 1, kFxSpeedCount));
        }
        for (const std::uint16_t* rates : {fx_DPhaRate1Str, fx_DPhaRate2Str}) {
            QCOMPARE(int(rates[kFxSpeedCount - 1]), 20000);
            QVERIFY(rising(rates, 1, kFxSpeedCount));
        }
        for (const std::uint16_t* amounts :
             {fx_VPhaManuStr, fx_VPhaDepStr, fx_VPhaFBStr, fx_VPhaClrStr, fx_DPhaFBStr})
            for (int i = 0; i < kFxAmountCount; ++i)
                QCOMPARE(int(amounts[i]), 4 * i);
        QCOMPARE(int(fx_DPhaDepStr[0]), 100);
        QCOMPARE(int(fx_DPhaDepStr[kFxAmountCount - 1]), 1000);
        QVERIFY(rising(fx_DPhaDepStr, 0, kFxAmountCount));
        // Osprey levels: tenths below 5, hundredths from there, falling to 0 dB at 200.
        QCOMPARE(int(fx_sscmpLvlStr[0]), 1800);
        QCOMPARE(int(fx_sscmpLvlStr[kFxOspreyCount - 1]), 0);
        for (int i = 1; i < kFxOspreyCount; ++i) {
            // Both neighbours are brought to hundredths first. Entry 4 is in tenths and entry 5 in
            // hundredths, so comparing them as stored would set different units against each
            // other.
            const int before = fx_sscmpLvlStr[i - 1] * (i - 1 < 5 ? 10 : 1);
            QVERIFY2(fx_sscmpLvlStr[i] * (i < 5 ? 10 : 1) < before, qPrintable(QString::number(i)));
        }
        // Hold and decay per sample rate: the shortest at 44.1 and 96 kHz, and rising throughout.
        QCOMPARE(int(fx_dyn_hld_dt[fx_FsToDim[0]][0]), 2);
        QCOMPARE(int(fx_dyn_hld_dt[fx_FsToDim[3]][0]), 1);
        QCOMPARE(int(fx_dyn_decay[fx_FsToDim[0]][0]), 6);
        QCOMPARE(int(fx_dyn_decay[fx_FsToDim[3]][0]), 3);
        for (int fs = 0; fs < 4; ++fs) {
            // The rate code is not the table row itself; fx_FsToDim translates it, and the hold
            // and decay tables share that translation.
            const int row = fx_FsToDim[fs];
            long before = -1;
            for (int n = 0; n < kFxHoldCount1 + kFxHoldCount2 + kFxHoldCount3; ++n) {
                // The hold curve is spread over three tables that follow on from each other. The
                // third counts in units ten times as large, hence the factor that makes its first
                // entry comparable with the last of the second.
                const long t = n < kFxHoldCount1 ? fx_dyn_hld_dt[row][n]
                               : n < kFxHoldCount1 + kFxHoldCount2
                                   ? fx_dyn_hld_dt2[row][n - kFxHoldCount1]
                                   : 10L * fx_dyn_hld_dt3[row][n - kFxHoldCount1 - kFxHoldCount2];
                // Equal neighbours are accepted here, unlike in rising; only a step back fails.
                QVERIFY2(t >= before, qPrintable(QString("rate %1 hold %2").arg(fs).arg(n)));
                before = t;
            }
            QVERIFY(rising(fx_dyn_decay[row], 0, kFxDecayCount));
        }
    }

    // A number that leaves no column for its sign or its point shows as stars, never as other
    // digits.
    void widths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("six digits signed") << 1 << 0 << 123456 << 0 << QByteArray("******xy");
        // One column goes to the sign, so five digits are the most a signed number can show; with
        // six it would need seven columns.
        QTest::newRow("five digits signed") << 1 << 0 << 12345 << 0 << QByteArray("+12345xy");
        QTest::newRow("six digits with a point") << 0 << 0 << 123456 << 1 << QByteArray("******xy");
        // The point takes a column as well: 1234.5 fills all six, and 12345.6 would need seven.
        QTest::newRow("five digits with a point") << 0 << 0 << 12345 << 1 << QByteArray("1234.5xy");
        QTest::newRow("negative without room") << 1 << -32768 << 0 << 1 << QByteArray("******xy");
        QTest::newRow("negative with its point") << 1 << -9600 << 0 << 1 << QByteArray("-960.0xy");
        // Sign, five digits and point come to seven columns, although either the sign or the point
        // alone would still fit.
        QTest::newRow("five digits, sign and point")
            << 1 << 0 << 12345 << 1 << QByteArray("******xy");
    }
    void widths()
    {
        QFETCH(int, kind);
        QFETCH(int, offset);
        QFETCH(int, raw);
        QFETCH(int, decimals);
        QFETCH(QByteArray, expected);
        // The maximum of 200000 lets 123456 through unlimited, so the stars come from the width
        // and not from the range.
        const FxPrmCtlRecord c = control(kind, 255, 200000, std::int16_t(offset), decimals);
        signed char text[9] = {};
        QCOMPARE(fxValueText(&c, raw, nullptr, nullptr, text), 1);
        QCOMPARE(text9(text), expected);
    }

    // The fixed text tables at the entries the console's display is known by.
    void textTables()
    {
        QCOMPARE(QByteArray(fx_DEC_D[0].data()), QByteArray("  0"));
        QCOMPARE(QByteArray(fx_DEC_D[255].data()), QByteArray("255"));
        // From entry 100 on, skipping the first character leaves two digits with a leading zero:
        // 107 becomes "07". The entries below 100 are padded with spaces instead.
        QCOMPARE(QByteArray(fx_DEC_D[100 + 7].data() + 1), QByteArray("07"));
        // Twelve entries make an octave in this list: 124 is 20.0k and 136 is 40.0k. The fifth
        // character is either a blank or the "k", so "Hz" can follow in both cases.
        const std::pair<int, const char*> eq[] = {{0, "16.0 "},   {1, "17.0 "},  {4, "20.0 "},
                                                  {5, "21.2 "},   {32, " 100 "}, {72, "1.00k"},
                                                  {124, "20.0k"}, {136, "40.0k"}};
        for (const auto& [k, text] : eq)
            QCOMPARE(QByteArray(fx_eq_freq_str[k].s), QByteArray(text));
        const std::pair<int, const char*> sixth[] = {{0, "20.0 "}, {1, "22.0 "}, {2, "25.0 "},
                                                     {3, "28.0 "}, {4, "32.0 "}, {34, "1.00k"},
                                                     {60, "20.0k"}};
        for (const auto& [k, text] : sixth)
            QCOMPARE(QByteArray(fx_sreq_freq_str[k].s), QByteArray(text));
        // The six value columns begin at the second character of an entry, so the first one is
        // skipped.
        QCOMPARE(QByteArray(fx_q_str_tbl[0].s + 1, 6), QByteArray("  10.0"));
        QCOMPARE(QByteArray(fx_q_str_tbl[40].s + 1, 6), QByteArray("  0.10"));
        QCOMPARE(QByteArray(fx_q_str_tbl[43].s).trimmed(), QByteArray("LPF"));
        QCOMPARE(QByteArray(fx_q_str_tbl[44].s).trimmed(), QByteArray("HPF"));
        // Every string-table entry of the formatter table is 6 characters.
        for (int i = 0; i < kFxPrmTableSize; ++i)
            if (fxPrmTable[i].kind == FxPrmTableEntry::Strings)
                for (int k = 0; k < fxPrmTable[i].count; ++k)
                    QVERIFY2(std::strlen(fxPrmTable[i].strings[k].s) == 6,
                             qPrintable(QString("table %1 entry %2").arg(i).arg(k)));
    }

    void formatterDispatch()
    {
        signed char text[9] = {};
        // Entry 0 holds numbers (kind 8 shows it as a lookup in unsafeRows), so there is no
        // function to call.
        QCOMPARE(fxPrmFunc(0, text, nullptr, nullptr), 4);
        const FxPrmCtlRecord hpf = fx_prmCtl[8];
        // No raw value is passed: the formatter gets only the row as stored, and the result is the
        // text that raw 1 has in controlRows.
        QCOMPARE(fxPrmFunc(1, text, &hpf, nullptr), 1);
        QCOMPARE(text9(text), QByteArray(" 21.2 Hz"));
        // The same index through the second group's dispatcher is refused, since entry 1 belongs
        // to the first group.
        QCOMPARE(fxPrmFunc2(1, text, &hpf, nullptr, nullptr), 4);
    }

    void decimalPoint_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one decimal") << QByteArray("   123") << 1 << QByteArray("  12.3");
        // The digits before the point move one column to the left, and empty places around it are
        // filled with zeros, so a lone 5 becomes 0.05.
        QTest::newRow("two decimals") << QByteArray("     5") << 2 << QByteArray("  0.05");
        QTest::newRow("three decimals") << QByteArray("   100") << 3 << QByteArray(" 0.100");
        // The minus sign is dropped even when no decimals are asked for.
        QTest::newRow("negative") << QByteArray("   -60") << 1 << QByteArray("   6.0");
        QTest::newRow("no decimals") << QByteArray("   -60") << 0 << QByteArray("    60");
        QTest::newRow("small negative") << QByteArray("    -5") << 2 << QByteArray("  0.05");
        // Six decimals leave no column for a point within a field of six, so the field stays as it
        // was.
        QTest::newRow("too many decimals") << QByteArray("    12") << 6 << QByteArray("    12");
    }
    void decimalPoint()
    {
        QFETCH(QByteArray, field);
        QFETCH(int, decimals);
        QFETCH(QByteArray, expected);
        signed char text[9] = {};
        // Only the six columns are copied, without a terminator; the zeroed rest of the buffer
        // ends the text.
        std::memcpy(text, field.constData(), 6);
        y_decimal(6, decimals, text);
        QCOMPARE(text9(text), expected);
    }

    void typeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        QTest::newRow("first") << 0 << QByteArray("REVERB HALL     ") << 1;
        QTest::newRow("last") << 67 << QByteArray("DUAL PHASER     ") << 1;
        QTest::newRow("beyond") << 68 << QByteArray() << 2;
        QTest::newRow("negative") << -1 << QByteArray() << 2;
    }
    void typeNames()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        // A name is padded to 16 characters, which leaves one byte for the closing zero.
        signed char name[17] = {};
        QCOMPARE(fx_getTypeName(type, name), answer);
        QCOMPARE(text9(name), expected);
    }

    void unitNames_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("utility");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        QTest::newRow("in use") << 1 << 1 << 7 << QByteArray("MONO DELAY  ") << 1;
        // The unit still has type 7, but the in-use flag is looked at first and replaces the name.
        QTest::newRow("not in use") << 2 << 0 << 7 << QByteArray("Not Work !! ") << 1;
        QTest::newRow("no such unit") << 9 << 1 << 7 << QByteArray() << 4;
    }
    void unitNames()
    {
        QFETCH(int, unit);
        QFETCH(int, utility);
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        CElement* effect = elements()[kEffect];
        // Unit 9 does not exist, so nothing may be written for it; only the name request itself is
        // made with that number.
        if (unit < int(effect->GetNumChannels())) {
            setEffect(unit, 53, utility);
            setEffect(unit, 49, type);
        }
        signed char name[13] = {};
        QCOMPARE(fx_getTypeName2(elements(), unit, name), answer);
        QCOMPARE(text9(name), expected);
    }

    void ioType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("answer");
        // Mode 1 is 3-1, 2 is 5.1 and 3 is 6.1. For type 62 only the outputs follow the mode,
        // while type 64 changes inputs and outputs together.
        QTest::newRow("room ER at 3-1") << 62 << 1 << QByteArray("1IN/4OUT") << 1;
        QTest::newRow("room ER at 6.1") << 62 << 3 << QByteArray("1IN/6OUT") << 1;
        QTest::newRow("room ER at 5.1") << 62 << 2 << QByteArray("1IN/5OUT") << 1;
        QTest::newRow("rotation at 3-1") << 64 << 1 << QByteArray("4IN/4OUT") << 1;
        QTest::newRow("rotation at 6.1") << 64 << 3 << QByteArray("7IN/7OUT") << 1;
        // In stereo there is no surround format to follow, and type 64 falls back to six channels
        // each way.
        QTest::newRow("rotation in stereo") << 64 << 0 << QByteArray("6IN/6OUT") << 1;
        QTest::newRow("octa reverb") << 44 << 0 << QByteArray("8IN/8OUT") << 1;
        QTest::newRow("reverb hall") << 0 << 0 << QByteArray("1IN/2OUT") << 1;
        QTest::newRow("beyond the list") << 68 << 0 << QByteArray() << 2;
    }
    void ioType()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        setModel(kSceneSurroundMode, 0, mode);
        signed char text[9] = {};
        QCOMPARE(fx_getIOType(elements(), type, text), answer);
        QCOMPARE(text9(text), expected);
        // Later tests should find stereo again, the mode in which channelMap runs.
        setModel(kSceneSurroundMode, 0, 0);
    }

    void channelMap_data()
    {
        QTest::addColumn<int>("utility");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected"); // in ports, in channels, out ports, out channels
        QTest::addColumn<int>("answer");
        // 0xff marks an unused place. The length of 8 has to be given because the strings contain
        // zero bytes and would otherwise end at the first one.
        QTest::newRow("not in use")
            << 0 << 0 << QByteArray("\x00\x01\xff\xff\x00\x01\xff\xff", 8) << 1;
        // Input channel 0 is used alone, and the two outputs are channels 8 and 9.
        QTest::newRow("mono in, stereo out")
            << 1 << 0 << QByteArray("\x00\x01\x00\xff\x00\x01\x08\x09", 8) << 1;
        QTest::newRow("dual in and out")
            << 1 << 54 << QByteArray("\x00\x01\x00\x01\x00\x01\x00\x01", 8) << 1;
        // Types with more than two outputs do not fit the pairs. The answer is 2 and the record
        // keeps the pattern it was filled with.
        QTest::newRow("surround out") << 1 << 62 << QByteArray(8, '\x77') << 2;
        QTest::newRow("5.1 out") << 1 << 43 << QByteArray(8, '\x77') << 2;
    }
    void channelMap()
    {
        QFETCH(int, utility);
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        QFETCH(int, answer);
        setEffect(0, 53, utility);
        setEffect(0, 49, type);
        FX_CHN info;
        std::memset(&info, 0x77, sizeof info);
        QCOMPARE(fx_getFxChInfo(elements(), 0, &info), answer);
        // The record is compared byte by byte, which also ties its size to 8 bytes and its fields
        // to the order given above.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&info), sizeof info), expected);
        QCOMPARE(fx_getFxChInfo(elements(), 200, &info), 2);
    }

    // Replacing an effect needs no confirmation: the answer is yes and nothing is written.
    void confirmation()
    {
        // Starts with nonzero bytes so that clearing the text would be noticed too.
        signed char text[9] = {1, 2, 3};
        QCOMPARE(fx_getConf(0, 1, 2, 3, text), 1);
        QCOMPARE(int(text[0]), 1);
        QCOMPARE(fx_getConf(3, 0, 0, 0, nullptr), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the program to link.
QTEST_MAIN(tst_FxValueText)
#include "tst_fxvaluetext.moc"
