// The formatter table of the effect value texts and its string tables.
#include "effectdisplay/FxNumberTables.h"
#include "effectdisplay/FxValueText.h"

#include <array>

namespace {

// Writes value right-aligned in columns [from, from + width) of s, zero-padded to at least
// minDigits digits.
constexpr void putNumber(char* s, int from, int width, int value, int minDigits = 1)
{
    // Digits are written from the last one leftward and stop at column from, so leading digits
    // that don't fit are dropped: 1234 in width 3 leaves 234. A value of 0 still prints one 0,
    // because digits starts below minDigits. Columns left of the number keep what they held, so
    // callers blank the text first. The value must not be negative.
    int at = from + width - 1;
    int digits = 0;
    while (at >= from && (value > 0 || digits < minDigits)) {
        s[at--] = char('0' + value % 10);
        value /= 10;
        ++digits;
    }
}

constexpr FxText6 blank6()
{
    // The braces zero the whole array before the six columns become spaces, so whatever follows
    // column 5 stays zero and ends the string.
    FxText6 t{};
    for (int i = 0; i < 6; ++i)
        t.s[i] = ' ';
    return t;
}

// A word of up to 6 characters, right-aligned.
constexpr FxText6 right6(const char* word)
{
    FxText6 t = blank6();
    int length = 0;
    // Counting stops at six, so a longer word loses its tail instead of running past the text. A
    // shorter one moves right: OFF has length 3 and lands in columns 3 to 5.
    while (word[length] && length < 6)
        ++length;
    for (int i = 0; i < length; ++i)
        t.s[6 - length + i] = word[i];
    return t;
}

// A letter and a number 1-63, right-aligned ("   L63").
constexpr FxText6 sideStep(char side, int step)
{
    FxText6 t = blank6();
    putNumber(t.s, 3, 3, step);
    // The letter goes directly before the number, so its column depends on the digit count: step 5
    // puts the side in column 4, step 63 in column 3. A step of three digits would lose its first
    // digit to the letter.
    t.s[step < 10 ? 4 : 3] = side;
    return t;
}

// The pan steps: first side 63 down to 1, "CENTER", second side 1 up to 63.
constexpr std::array<FxText6, 127> panSteps(char first, char second)
{
    std::array<FxText6, 127> table{};
    for (int k = 0; k < 127; ++k) {
        // k = 0 gives step 63, k = 62 gives 1, k = 64 gives 1 on the second side and k = 126 gives
        // 63. The middle index 63 is tied to the table size of 127.
        if (k < 63)
            table[k] = sideStep(first, 63 - k);
        else if (k == 63)
            table[k] = right6("CENTER");
        else
            table[k] = sideStep(second, k - 63);
    }
    return table;
}

// "OFF", the notes C 1 to C 6, "ALL".
constexpr std::array<FxText6, 63> midiTriggers()
{
    constexpr const char* names[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                       "F#", "G ", "G#", "A ", "A#", "B "};
    std::array<FxText6, 63> table{};
    table[0] = right6("OFF");
    // k - 1 counts semitones from C 1. For k = 61, 60 % 12 = 0 picks C and 60 / 12 = 5 turns '1'
    // into '6', thus C 6. Natural notes carry a trailing space in names so that the octave stays
    // in column 5.
    for (int k = 1; k < 62; ++k) {
        FxText6 t = blank6();
        t.s[3] = names[(k - 1) % 12][0];
        t.s[4] = names[(k - 1) % 12][1];
        t.s[5] = char('1' + (k - 1) / 12);
        table[k] = t;
    }
    table[62] = right6("ALL");
    return table;
}

// Q of the switched EQ, 0.50 to 16.00 in twelfth-octave steps, rounded to hundredths.
constexpr std::array<FxText6, 61> switchedEqQ()
{
    // 2^(k/12) in ten-thousandths.
    constexpr int semitone[12] = {10000, 10595, 11225, 11892, 12599, 13348,
                                  14142, 14983, 15874, 16818, 17818, 18877};
    std::array<FxText6, 61> table{};
    for (int k = 0; k < 61; ++k) {
        // 50 is 0.50 in hundredths, the shift doubles it for each octave and the added 5000 rounds
        // the division. For k = 40 this is (50 * 8 * 12599 + 5000) / 10000 = 504, shown as 5.04.
        // The largest product, 16000000 at k = 60, fits a 32-bit int; check that again before
        // extending the range or the precision of semitone.
        const int hundredths = (50 * (1 << (k / 12)) * semitone[k % 12] + 5000) / 10000;
        FxText6 t = blank6();
        putNumber(t.s, 0, 3, hundredths / 100);
        t.s[3] = '.';
        // Two digits are forced, otherwise the 4 of 5.04 would follow a space instead of a 0.
        putNumber(t.s, 4, 2, hundredths % 100, 2);
        table[k] = t;
    }
    return table;
}

// Aspect ratios: "1/4.0" to "1/1.1", "1/1", "1.1/1" to "4.0/1".
constexpr std::array<FxText6, 61> aspects()
{
    std::array<FxText6, 61> table{};
    for (int k = 0; k < 61; ++k) {
        FxText6 t = blank6();
        if (k == 30) {
            t = right6("1/1");
        } else {
            // Both halves count away from the middle: k = 0 gives 40 tenths and 1/4.0, k = 29
            // gives 11 and 1/1.1, k = 31 gives 11 and 1.1/1. fxRoomLimits derives its span from
            // the aspect with the same two formulas, so texts and limits must change together.
            const int tenths = k < 30 ? 40 - k : k - 20;
            char number[4] = {char('0' + tenths / 10), '.', char('0' + tenths % 10), 0};
            char text[6] = {};
            if (k < 30) {
                text[0] = '1';
                text[1] = '/';
                for (int i = 0; i < 3; ++i)
                    text[2 + i] = number[i];
            } else {
                for (int i = 0; i < 3; ++i)
                    text[i] = number[i];
                text[3] = '/';
                text[4] = '1';
            }
            t = right6(text);
        }
        table[k] = t;
    }
    return table;
}

// Doppler speeds in km: 3 to 30 by 1, to 90 by 2, then growing to 1000.
constexpr std::array<FxText6, 128> speeds()
{
    constexpr int upper[70] = {
        93,  95,  97,  100, 104, 107, 111, 115, 119, 123, 128, 132, 137, 142, 147, 152, 157, 163,
        169, 175, 181, 187, 194, 201, 208, 215, 223, 231, 239, 248, 257, 266, 275, 285, 295, 305,
        316, 327, 339, 351, 364, 376, 390, 404, 418, 433, 448, 464, 481, 498, 515, 534, 553, 572,
        593, 614, 635, 658, 681, 705, 731, 756, 783, 811, 840, 870, 901, 933, 966, 1000};
    std::array<FxText6, 128> table{};
    for (int k = 0; k < 128; ++k) {
        // The three ranges join at k = 28, which gives 32 after 30, and at k = 58, which takes 93
        // from upper[0] after 90. Index 127 reads upper[69], so the length of upper depends on
        // both the split at 58 and the table size.
        const int km = k < 28 ? 3 + k : k < 58 ? 32 + 2 * (k - 28) : upper[k - 58];
        FxText6 t = blank6();
        putNumber(t.s, 0, 4, km);
        t.s[4] = 'k';
        t.s[5] = 'm';
        table[k] = t;
    }
    return table;
}

// A frequency of three significant digits (mantissa 100-999) in decade 0 (tens of hertz) to 3
// (tens of kilohertz), as 5 characters: "16.0 ", " 100 ", "1.00k", "20.0k".
constexpr FxText5 frequencyText(int mantissa, int decade)
{
    FxText5 t{{' ', ' ', ' ', ' ', ' ', 0}};
    switch (decade) {
    case 0:
        putNumber(t.s, 0, 2, mantissa / 10);
        t.s[2] = '.';
        t.s[3] = char('0' + mantissa % 10);
        break;
    case 1:
        putNumber(t.s, 1, 3, mantissa);
        break;
    case 2:
        t.s[0] = char('0' + mantissa / 100);
        t.s[1] = '.';
        // The leading zero has to be forced: mantissa 106 leaves 6 here and must read 1.06k.
        putNumber(t.s, 2, 2, mantissa % 100, 2);
        t.s[4] = 'k';
        break;
    default:
        // Mantissa 200 gives 20.0k, the layout of decade 0 plus the k. A decade above 3 would also
        // land here and read as decade 3, so callers must not go beyond it.
        putNumber(t.s, 0, 2, mantissa / 10);
        t.s[2] = '.';
        t.s[3] = char('0' + mantissa % 10);
        t.s[4] = 'k';
        break;
    }
    return t;
}

// Twelfth-octave steps from 16 Hz: the preferred numbers of forty to a decade.
constexpr std::array<FxText5, kFxEqFreqCount> eqFrequencies()
{
    constexpr int mantissa[40] = {100, 106, 112, 118, 125, 132, 140, 150, 160, 170,
                                  180, 190, 200, 212, 224, 236, 250, 265, 280, 300,
                                  315, 335, 355, 375, 400, 425, 450, 475, 500, 530,
                                  560, 600, 630, 670, 710, 750, 800, 850, 900, 950};
    std::array<FxText5, kFxEqFreqCount> table{};
    // The offset 8 starts the table at mantissa 160 in decade 0, which is 16.0. The remainder
    // picks the mantissa and the quotient the decade: k = 32 gives index 40, thus mantissa 100 in
    // decade 1.
    for (int k = 0; k < kFxEqFreqCount; ++k)
        table[k] = frequencyText(mantissa[(k + 8) % 40], (k + 8) / 40);
    return table;
}

// Sixth-octave steps from 20 Hz: twenty to a decade.
constexpr std::array<FxText5, kFxSrEqFreqCount> sixthOctaveFrequencies()
{
    constexpr int mantissa[20] = {100, 110, 125, 140, 160, 180, 200, 220, 250, 280,
                                  320, 360, 400, 450, 500, 560, 630, 710, 800, 900};
    std::array<FxText5, kFxSrEqFreqCount> table{};
    // The offset 6 starts at 200 in decade 0, and k = 14 reaches index 20, thus 100 in decade 1.
    // The offset must be the same in both expressions, or mantissa and decade would wrap at
    // different entries.
    for (int k = 0; k < kFxSrEqFreqCount; ++k)
        table[k] = frequencyText(mantissa[(k + 6) % 20], (k + 6) / 20);
    return table;
}

// A byte can index its own text directly, without formatting: entry 7 is two spaces and a 7. The
// widest value, 255, just fills the three columns, and the fourth character ends the string.
constexpr std::array<std::array<char, 4>, 256> decimals3()
{
    std::array<std::array<char, 4>, 256> table{};
    for (int k = 0; k < 256; ++k) {
        table[k] = {' ', ' ', ' ', 0};
        putNumber(table[k].data(), 0, 3, k);
    }
    return table;
}

// The literal tables from here on have their padding to six columns typed by hand. A text too long
// for the array doesn't compile, but one that is too short is filled up with zeros and ends early.
// The position of a text is its index, so inserting one in the middle renumbers those after it.
constexpr FxText6 erstr[] = {{"S-Hall"}, {"L-Hall"}, {"Random"}, {"Revers"},
                             {" Plate"}, {"Spring"}, {"Type-A"}, {"Type-B"}};
constexpr FxText6 eff_onoff[] = {{"   OFF"}, {"    ON"}};
constexpr FxText6 eff_wave[] = {{"  Sine"}, {"   Tri"}, {"Square"}};
constexpr FxText6 stgstr[] = {{"     2"}, {"     4"}, {"     6"}, {"     8"},
                              {"    10"}, {"    12"}, {"    14"}, {"    16"}};
constexpr FxText6 dirstr1[] = {{" L<->R"}, {" L-->R"}, {" L<--R"}, {"Turn L"}, {"Turn R"}};
constexpr FxText6 dirstr2[] = {{"    UP"}, {"  DOWN"}};
constexpr FxText6 rotstr[] = {{"  STOP"}, {" START"}};
constexpr FxText6 spdstr[] = {{"  SLOW"}, {"  FAST"}};
constexpr FxText6 srcstr1[] = {{"   OSC"}, {"  SELF"}};
constexpr FxText6 srcstr2[] = {{" INPUT"}, {"  MIDI"}};
constexpr FxText6 filtstr[] = {{"   LPF"}, {"   HPF"}, {"   BPF"}};
constexpr FxText6 dststr[] = {{"  DST1"}, {"  DST2"}, {"  OVD1"}, {"  OVD2"}, {"CRUNCH"}};
constexpr FxText6 ampstr[] = {{"STK-M1"}, {"STK-M2"}, {"THRASH"}, {"MIDBST"}, {"CMB-PG"},
                              {"CMB-VR"}, {"CMB-DX"}, {"CMB-TW"}, {"  MINI"}, {"  FLAT"}};
constexpr FxText6 recmd[] = {{"MANUAL"}, {" INPUT"}};
constexpr FxText6 plymd[] = {{"MOMENT"}, {"CONTI."}, {" INPUT"}};
constexpr FxText6 revtype[] = {{"  Hall"}, {"  Room"}, {" Stage"}, {" Plate"}};
constexpr FxText6 joystick[] = {{"   OFF"}, {"NORMAL"}, {"INVERT"}};
constexpr FxText6 srcstr3[] = {{"   OFF"}, {"  HOLD"}, {"INPUT1"}, {"INPUT2"}, {"INPUT3"},
                               {"INPUT4"}, {"INPUT5"}, {"INPUT6"}, {"  MIDI"}};
constexpr FxText6 ratiostr[] = {
    {"   1:1"}, {" 1.1:1"}, {" 1.3:1"}, {" 1.5:1"}, {" 1.7:1"}, {"   2:1"}, {" 2.5:1"}, {"   3:1"},
    {" 3.5:1"}, {"   4:1"}, {"   5:1"}, {"   6:1"}, {"   8:1"}, {"  10:1"}, {"  20:1"}, {"  oo:1"}};
constexpr FxText6 keystr[] = {{"   5.1"}, {"   5.0"}, {"   3+2"}, {"   2+2"}};
constexpr FxText6 slopestr[] = {{"-  6dB"}, {"- 12dB"}};
constexpr FxText6 cmpdstr[] = {{"  Soft"}, {"  Hard"}};
constexpr FxText6 fx_sscmpRatioStr[] = {{"   2:1"}, {"   4:1"}, {"   8:1"}, {"  12:1"}, {"  20:1"}};
constexpr FxText6 deckstr[] = {{"Swss70"}, {"Swss78"}, {"Swss85"}, {"Amer70"}};
constexpr FxText6 tpspeedstr[] = {{"   15i"}, {"   30i"}};
constexpr FxText6 tpkindstr[] = {{"   Old"}, {"   New"}};
constexpr FxText6 swteq_typestr1[] = {{" HPF-2"}, {" HPF-1"}, {" LSH-1"}, {" LSH-2"}};
constexpr FxText6 swteq_typestr2[] = {{" LPF-2"}, {" LPF-1"}, {" HSH-1"}, {" HSH-2"}};
constexpr FxText6 fx_160dxKneeStr[] = {{"  SOFT"}, {"MEDIUM"}, {"  HARD"}};
constexpr FxText6 exDctypeStr[] = {{"  OMNI"}, {"  WIDE"}, {"NARROW"}};
constexpr FxText6 exSrcmodeStr[] = {{"MANUAL"}, {"FORWRD"}, {"   LIS"}};
constexpr FxText6 exLismodeStr[] = {{"MANUAL"}, {"FORWRD"}, {"   SRC"}};
constexpr FxText6 exPosctrlStr[] = {{"   SRC"}, {"   OFF"}, {"   LIS"}};
// These are the values of aStepTbl in the same order. fxSnapDegree looks the step up there by
// index, so a change to one list has to be made in the other.
constexpr FxText6 frDegstepStr[] = {{"     1"}, {"     2"}, {"     3"}, {"     6"},
                                    {"    10"}, {"    20"}, {"    30"}, {"    45"},
                                    {"    60"}, {"    90"}, {"   120"}};
// Entry 9 is 1.00, and the entries after it are the rounded reciprocals of those before it,
// mirrored: entry 10 is 1 / 0.90 = 1.11 and entry 18 is 1 / 0.10 = 10.0.
constexpr FxText6 frRratioStr[] = {{"  0.10"}, {"  0.20"}, {"  0.30"}, {"  0.40"}, {"  0.50"},
                                   {"  0.60"}, {"  0.70"}, {"  0.80"}, {"  0.90"}, {"  1.00"},
                                   {"  1.11"}, {"  1.25"}, {"  1.43"}, {"  1.67"}, {"  2.00"},
                                   {"  2.50"}, {"  3.33"}, {"  5.00"}, {"  10.0"}};
constexpr FxText6 frDistanceStr[] = {{"   OFF"}, {"     1"}, {"     2"}, {"     3"},
                                     {"     4"}, {"     5"}, {"     6"}, {"     7"},
                                     {"     8"}, {"     9"}, {"    10"}};
constexpr FxText6 frOfsipStr[] = {{"LINEAR"}, {"CIRCLE"}};
constexpr FxText6 autostaStr[] = {{"  STOP"}, {"  PLAY"}, {"   RTZ"}};
constexpr FxText6 pbmode1Str[] = {{"  ONCE"}, {"GO&REV"}, {"  LOOP"}};
constexpr FxText6 pbmode2Str[] = {{"  ONCE"}, {"GO&REV"}};
constexpr FxText6 fx_DPhaShpStr[] = {{"  Sine"}, {"Square"}};
constexpr FxText6 fx_DPhaSwpStr[] = {{"  LFO1"}, {"  LFO2"}};
constexpr FxText6 fx_DPhaSyncStr[] = {{"  NORM"}, {"   REV"}};

// The three pan tables share their positions and differ only in the letters. The generated tables
// live as long as the program, which the pointers taken by strings() rely on.
constexpr auto panstrLR = panSteps('L', 'R');
constexpr auto panstrFR = panSteps('F', 'R');
constexpr auto panstrRF = panSteps('R', 'F');
constexpr auto miditrg = midiTriggers();
constexpr auto swteq_qstr = switchedEqQ();
constexpr auto exAspectStr = aspects();
constexpr auto adSpeedStr = speeds();

// The count comes from the array type, so a text added to a table reaches its entry without a
// further edit. Passing a plain pointer would lose N.
template <std::size_t N>
constexpr FxPrmTableEntry strings(const FxText6 (&table)[N])
{
    return {FxPrmTableEntry::Strings, nullptr, table, nullptr, int(N)};
}
template <std::size_t N>
constexpr FxPrmTableEntry strings(const std::array<FxText6, N>& table)
{
    return {FxPrmTableEntry::Strings, nullptr, table.data(), nullptr, int(N)};
}
// The braces fill the fields by position, so reordering FxPrmTableEntry means adjusting these
// helpers and entry 45 of the table as well.
template <std::size_t N>
constexpr FxPrmTableEntry numbers(const std::uint16_t (&table)[N])
{
    return {FxPrmTableEntry::Numbers, nullptr, nullptr, table, int(N)};
}
constexpr FxPrmTableEntry routine(FxPrmRoutine f)
{
    return {FxPrmTableEntry::Routine, f, nullptr, nullptr, 0};
}
// The kind stays Routine, but the entry also carries the numbers and their count; the overload
// without a table leaves these null and 0.
template <std::size_t N>
constexpr FxPrmTableEntry routine(FxPrmRoutine f, const std::uint16_t (&table)[N])
{
    return {FxPrmTableEntry::Routine, f, nullptr, table, int(N)};
}

} // namespace

// Being constexpr, the tables are worked out during the build, so an index past the end of a
// mantissa list stops the build instead of showing up at run time.
constexpr std::array<FxText5, kFxEqFreqCount> fx_eq_freq_str = eqFrequencies();
constexpr std::array<FxText5, kFxSrEqFreqCount> fx_sreq_freq_str = sixthOctaveFrequencies();
constexpr std::array<std::array<char, 4>, 256> fx_DEC_D = decimals3();
constexpr std::uint8_t fx_FsToDim[4] = {1, 2, 4, 5};

// Q from 10 down to 0.1 in sixth-octave steps, then the filter shapes; the first character is
// not shown.
constexpr std::array<FxText8, kFxQCount> fx_q_str_tbl = {{
    {"   10.0 "}, {"    9.0 "}, {"    8.0 "}, {"    7.1 "}, {"    6.3 "}, {"    5.6 "},
    {"    5.0 "}, {"    4.5 "}, {"    4.0 "}, {"    3.5 "}, {"    3.2 "}, {"    2.8 "},
    {"    2.5 "}, {"    2.2 "}, {"    2.0 "}, {"    1.8 "}, {"    1.6 "}, {"    1.4 "},
    {"    1.2 "}, {"    1.1 "}, {"    1.0 "}, {"   0.90 "}, {"   0.80 "}, {"   0.70 "},
    {"   0.63 "}, {"   0.56 "}, {"   0.50 "}, {"   0.45 "}, {"   0.40 "}, {"   0.35 "},
    {"   0.32 "}, {"   0.28 "}, {"   0.25 "}, {"   0.22 "}, {"   0.20 "}, {"   0.18 "},
    {"   0.16 "}, {"   0.14 "}, {"   0.12 "}, {"   0.11 "}, {"   0.10 "}, {" L.SHELF"},
    {" H.SHELF"}, {"    LPF "}, {"    HPF "},
}};

// The position in this list is the number fxPrmEntry looks up, so inserting or removing an entry
// in the middle renumbers the rest; the numbers in the comments are not checked. Too many entries
// fail to compile, too few leave zero-filled ones at the end. Entry 45 is written out because no
// helper makes a SecondRoutine; it has no function and shares the revtim numbers with entry 0.
const FxPrmTableEntry fxPrmTable[kFxPrmTableSize] = {
    /* 0 */ numbers(revtim),
    /* 1 */ routine(gate_lvl),
    /* 2 */ routine(eff_lpf),
    /* 3 */ routine(eff_hpf),
    /* 4 */ routine(eff_hld),
    /* 5 */ routine(eff_dcy),
    /* 6 */ strings(erstr),
    /* 7 */ strings(eff_onoff),
    /* 8 */ routine(modfreq),
    /* 9 */ strings(eff_wave),
    /* 10 */ routine(eff_eqf),
    /* 11 */ routine(eff_eqg),
    /* 12 */ routine(eff_eqq),
    /* 13 */ routine(eff_lsf),
    /* 14 */ routine(eff_hsf),
    /* 15 */ routine(modphase),
    /* 16 */ strings(stgstr),
    /* 17 */ strings(dirstr1),
    /* 18 */ strings(dirstr2),
    /* 19 */ strings(panstrLR),
    /* 20 */ strings(rotstr),
    /* 21 */ strings(spdstr),
    /* 22 */ strings(srcstr1),
    /* 23 */ strings(srcstr2),
    /* 24 */ strings(filtstr),
    /* 25 */ strings(dststr),
    /* 26 */ strings(ampstr),
    /* 27 */ routine(multifrq),
    /* 28 */ routine(sampleToMsec),
    /* 29 */ strings(recmd),
    /* 30 */ strings(plymd),
    /* 31 */ strings(miditrg),
    /* 32 */ strings(revtype),
    /* 33 */ strings(panstrFR),
    /* 34 */ strings(joystick),
    /* 35 */ strings(srcstr3),
    /* 36 */ strings(ratiostr),
    /* 37 */ strings(keystr),
    /* 38 */ strings(slopestr),
    /* 39 */ routine(xoverf),
    /* 40 */ strings(cmpdstr),
    /* 41 */ routine(ceiling),
    /* 42 */ routine(eff_srhpf),
    /* 43 */ routine(eff_srlpf),
    /* 44 */ routine(eff_srlofrq),
    /* 45 */ {FxPrmTableEntry::SecondRoutine, nullptr, nullptr, revtim, kFxRevTimeCount},
    /* 46 */ routine(fx_sscmpSetLvlStr, fx_sscmpLvlStr),
    /* 47 */ strings(fx_sscmpRatioStr),
    /* 48 */ routine(fx_sscmpSetAttackStr, fx_sscmpAtckTimeStr),
    /* 49 */ numbers(fx_sscmpRlsTimeStr),
    /* 50 */ strings(deckstr),
    /* 51 */ routine(bias),
    /* 52 */ strings(tpspeedstr),
    /* 53 */ strings(tpkindstr),
    /* 54 */ strings(swteq_typestr1),
    /* 55 */ strings(swteq_typestr2),
    /* 56 */ routine(swteq_frq),
    /* 57 */ strings(swteq_qstr),
    /* 58 */ routine(fx_160dxSetThreStr),
    /* 59 */ strings(fx_160dxKneeStr),
    /* 60 */ routine(fx_160dxSetAttackStr, fx_160dxAtkTimeStr),
    /* 61 */ numbers(fx_160dxRlsTimeStr),
    /* 62 */ routine(fx_160dxSetRatStr, fx_160dxRatioStr),
    /* 63 */ routine(fx_160dxSetOLvlStr),
    /* 64 */ strings(exAspectStr),
    /* 65 */ strings(exDctypeStr),
    /* 66 */ strings(exSrcmodeStr),
    /* 67 */ strings(exLismodeStr),
    /* 68 */ strings(exPosctrlStr),
    /* 69 */ routine(exTime),
    /* 70 */ strings(adSpeedStr),
    /* 71 */ routine(adFadetime),
    /* 72 */ routine(adInfllr),
    /* 73 */ routine(adInflfr),
    /* 74 */ strings(frDegstepStr),
    /* 75 */ strings(frRratioStr),
    /* 76 */ strings(frDistanceStr),
    /* 77 */ strings(frOfsipStr),
    /* 78 */ strings(panstrRF),
    /* 79 */ strings(autostaStr),
    /* 80 */ strings(pbmode1Str),
    /* 81 */ strings(pbmode2Str),
    /* 82 */ routine(fx_TamberSetSpdStr, fx_TamberSpdStr),
    /* 83 */ routine(fx_VPhaSetSpdStr, fx_VPhaSpdStr),
    /* 84 */ routine(fx_VPhaSetManuStr, fx_VPhaManuStr),
    /* 85 */ routine(fx_VPhaSetDepStr, fx_VPhaDepStr),
    /* 86 */ routine(fx_VPhaSetFBStr, fx_VPhaFBStr),
    /* 87 */ routine(fx_VPhaSetClrStr, fx_VPhaClrStr),
    /* 88 */ routine(fx_VPhaSetStgStr),
    /* 89 */ routine(fx_DPhaSetRate1Str, fx_DPhaRate1Str),
    /* 90 */ strings(fx_DPhaShpStr),
    /* 91 */ routine(fx_DPhaSetRate2Str, fx_DPhaRate2Str),
    /* 92 */ routine(fx_DPhaSetDepStr, fx_DPhaDepStr),
    /* 93 */ routine(fx_DPhaSetFBStr, fx_DPhaFBStr),
    /* 94 */ strings(fx_DPhaSwpStr),
    /* 95 */ strings(fx_DPhaSyncStr),
};

const FxPrmTableEntry* fxPrmEntry(const FX_PRMCTL* ctl)
{
    // Testing the pointer first keeps formatter from being read through null. A number from
    // kFxPrmTableSize up also gives null, so callers must test the result. Otherwise it points
    // into the static table and is not theirs to free.
    if (!ctl || ctl->formatter >= kFxPrmTableSize)
        return nullptr;
    return &fxPrmTable[ctl->formatter];
}
