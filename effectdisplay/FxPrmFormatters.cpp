// The formatters of the effect value texts: how a display number becomes the 8 characters the
// console's display shows.
#include "effectdisplay/FxNumberTables.h"
#include "effectdisplay/FxTypes.h"
#include "effectdisplay/FxValueText.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kCurrentFsIndex = 0;
constexpr std::uint32_t kTimeRefFramesIndex = 4;
constexpr int kTextWidth = 6; // the columns a number takes before the unit

char* chars(signed char* text)
{
    return reinterpret_cast<char*>(text);
}

// An index outside the table reads the nearest end. The inner maximum keeps the bounds in order
// for an empty table.
int clampIndex(int n, int count)
{
    return std::clamp(n, 0, std::max(count - 1, 0));
}

// A value of the console model that the texts depend on; 0 when the model lacks it.
std::int32_t modelValue(CElement** elements, std::uint32_t element, std::uint32_t index)
{
    // The channel count is tested as well, because the value is read from channel 0.
    if (!elements || !elements[element] || elements[element]->GetNumChannels() == 0)
        return 0;
    return elements[element]->GetIndParam(0, index);
}

// A missing model gives 0, the same as the first rate index.
int currentFs(CElement** elements)
{
    return modelValue(elements, kBackupCurrentFs, kCurrentFsIndex);
}

void stars(signed char* text)
{
    std::memset(text, '*', kTextWidth);
}

// "%6d" of n in columns 0-5; a number too wide for them shows as stars rather than spilling
// over the unit.
void printNumber(signed char* text, int n)
{
    // Room for the longest int with its sign and terminator. Six characters without a terminator
    // are copied on, so the unit columns stay untouched.
    char field[16];
    const int length = std::snprintf(field, sizeof field, "%6d", n);
    if (length > kTextWidth)
        std::memset(field, '*', kTextWidth);
    std::memcpy(text, field, kTextWidth);
}

// n with its decimal point; a number that leaves no room for the point shows as stars.
void printFixed(signed char* text, int n, int decimals)
{
    printNumber(text, n);
    // y_decimal moves the leading digits one column left to make room for the point, so column 0
    // has to be blank. A minus sign standing there counts as too wide, too.
    if (decimals > 0 && text[0] != ' ') {
        stars(text);
        return;
    }
    // Called even with no decimals, because it also blanks the minus sign. Callers that show
    // negative numbers add the sign afterwards.
    y_decimal(kTextWidth, decimals, text);
}

void putUnit(signed char* text, const FX_PRMCTL* ctl)
{
    text[kFxUnitColumn] = static_cast<signed char>(ctl->unit[0]);
    text[kFxUnitColumn + 1] = static_cast<signed char>(ctl->unit[1]);
}

// The sign in column 0, unless a digit is there: then the number is too wide to be shown.
void putSignChar(signed char* text, char sign)
{
    // The sign goes to column 0, not next to the digits: -60 shows as "-   60".
    if (text[0] == ' ')
        text[0] = sign;
    else if (text[0] != '*')
        stars(text);
}

// "+" for 1 and more, "-" below 0, in column 0.
void putSign(signed char* text, int n)
{
    if (n >= 1)
        putSignChar(text, '+');
    else if (n < 0)
        putSignChar(text, '-');
}

void putWord(signed char* text, const char* word)
{
    // No terminator is copied. The words used here are 8 characters long and cover the unit
    // columns, which is why their callers return without putUnit.
    std::memcpy(text, word, std::strlen(word));
}

int decimalsOf(const FX_PRMCTL* ctl)
{
    // The low four bits hold the number of decimals.
    return ctl->decimals & 0x0F;
}

// A blank, the 5-character frequency text and the unit.
int frequency(signed char* text, const FX_PRMCTL* ctl, const FxText5* table, int count, int index)
{
    text[0] = ' ';
    std::memcpy(text + 1, table[clampIndex(index, count)].s, 5);
    putUnit(text, ctl);
    return 1;
}

int eqFrequency(signed char* text, const FX_PRMCTL* ctl, int index)
{
    return frequency(text, ctl, fx_eq_freq_str.data(), kFxEqFreqCount, index);
}

int sixthOctaveFrequency(signed char* text, const FX_PRMCTL* ctl, int index)
{
    return frequency(text, ctl, fx_sreq_freq_str.data(), kFxSrEqFreqCount, index);
}

// Entry n of the number table that the row's formatter names.
int tableNumber(const FX_PRMCTL* ctl, int n)
{
    const FxPrmTableEntry* entry = fxPrmEntry(ctl);
    // A row without a number table gives 0 instead of failing.
    if (!entry || !entry->numbers || entry->count <= 0)
        return 0;
    return entry->numbers[clampIndex(n, entry->count)];
}

// The rate knobs: 0 follows the tempo, the others read the table with three decimals.
int rate(int n, signed char* text, const FX_PRMCTL* ctl)
{
    // Index 0 is taken by SYNC, so the table's entry 0 is not shown. An entry of 1250 reads "
    // 1.250".
    if (n == 0) {
        putWord(text, "  SYNC  ");
        return 1;
    }
    printFixed(text, tableNumber(ctl, n), 3);
    putUnit(text, ctl);
    return 1;
}

int hundredths(int n, signed char* text, const FX_PRMCTL* ctl)
{
    printFixed(text, tableNumber(ctl, n), 2);
    putUnit(text, ctl);
    return 1;
}

// A table time with three decimals up to the entry where it changes to two.
int time(int n, signed char* text, const FX_PRMCTL* ctl, int twoDecimalsFrom)
{
    printFixed(text, tableNumber(ctl, n), n < twoDecimalsFrom ? 3 : 2);
    putUnit(text, ctl);
    return 1;
}

// An influence distance in tenths around 3200: the side letter and the distance.
int influence(int n, signed char* text, const FX_PRMCTL* ctl, char below, char above)
{
    // Each of the three formats fills exactly six columns with the letter next to the digits: 3075
    // is 125 tenths below the centre and gives " L12.5" with side L, 3205 gives "  R0.5" with side
    // R.
    const int d = n - 3200;
    if (d == 0) {
        putWord(text, "CENTER  ");
        return 1;
    }
    const int magnitude = std::abs(d);
    const int whole = magnitude / 10;
    const char side = d < 0 ? below : above;
    char field[16];
    if (whole < 10)
        std::snprintf(field, sizeof field, "  %c%d.%d", side, whole, magnitude % 10);
    else if (whole < 100)
        std::snprintf(field, sizeof field, " %c%2d.%d", side, whole, magnitude % 10);
    else
        std::snprintf(field, sizeof field, "%c%3d.%d", side, whole, magnitude % 10);
    // Limits the copy to the number's columns, should the distance need more digits.
    std::memcpy(text, field, std::min<std::size_t>(std::strlen(field), kTextWidth));
    putUnit(text, ctl);
    return 1;
}

} // namespace

// Puts a decimal point into a right-aligned number in place, without changing its width. "  1234"
// with two decimals becomes " 12.34", and "     5" becomes "  0.05". Column 0 is overwritten, so a
// digit there would be lost; printFixed tests for that first.
void y_decimal(int width, int decimals, signed char* text)
{
    if (!text || width <= 0 || width > kFxTextLength)
        return;
    // The sign is the caller's: a "-" left among the digits would read as a digit.
    for (int i = 0; i < width; ++i)
        if (text[i] == '-')
            text[i] = ' ';
    const int point = width - decimals - 1;
    // Without decimals the work ends here, with the minus sign already blanked.
    if (decimals <= 0 || point < 0)
        return;
    for (int i = 0; i < point; ++i)
        text[i] = text[i + 1];
    text[point] = '.';
    // Supplies the zero before the point for numbers below one.
    if (point > 0 && text[point - 1] == ' ')
        text[point - 1] = '0';
    // Blanks after the point become zeros. The last column is left out because a right-aligned
    // number has a digit there.
    for (int i = point + 1; i < width - 1; ++i)
        if (text[i] == ' ')
            text[i] = '0';
}

// One index runs through three tables: 0-51 in the first, 52-179 in the second and 180-215 in the
// third. Writes five characters and a terminator, so out needs six bytes.
void fx_setHold(signed char* out, int value, CElement** elements)
{
    const int fs = currentFs(elements);
    // A rate index outside 0-3 uses the row of index 1.
    const int row = fx_FsToDim[fs >= 0 && fs < 4 ? fs : 1];
    const int n = std::clamp(value, 0, kFxHoldCount1 + kFxHoldCount2 + kFxHoldCount3 - 1);
    long t;
    if (n < kFxHoldCount1)
        t = fx_dyn_hld_dt[row][n];
    else if (n < kFxHoldCount1 + kFxHoldCount2)
        t = fx_dyn_hld_dt2[row][n - kFxHoldCount1];
    else
        t = 10L * fx_dyn_hld_dt3[row][n - kFxHoldCount1 - kFxHoldCount2];
    // t counts 10 microseconds.
    char* s = chars(out);
    // The precision falls as the time grows, to stay within five characters: 250 gives "2.50m",
    // 1234 gives "12.3m", 12345 gives " 123m" and 123456, now in seconds, " 1.23". Digits are cut
    // off, not rounded.
    if (t < 1000)
        std::snprintf(s, 6, "%ld.%02ldm", t / 100, t % 100);
    else if (t < 10000)
        std::snprintf(s, 6, "%2ld.%ldm", t / 100, (t / 10) % 10);
    else if (t < 100000)
        std::snprintf(s, 6, " %3ldm", t / 100);
    else
        std::snprintf(s, 6, " %ld.%02ld", t / 100000, (t / 1000) % 100);
}

// Writes four characters and a terminator: 345 gives "345m", 2345 gives "2.34" and 12345 gives
// "12.3", the last two in seconds. A value outside the table uses its nearest end.
void fx_setDecay(signed char* out, int value, CElement** elements)
{
    const int fs = currentFs(elements);
    const int row = fx_FsToDim[fs >= 0 && fs < 4 ? fs : 1];
    const long t = fx_dyn_decay[row][std::clamp(value, 0, kFxDecayCount - 1)];
    char* s = chars(out);
    if (t < 1000)
        std::snprintf(s, 5, "%3ldm", t);
    else if (t < 10000)
        std::snprintf(s, 5, "%ld.%02ld", t / 1000, (t % 1000) / 10);
    else
        std::snprintf(s, 5, "%2ld.%ld", t / 1000, (t % 1000) / 100);
}

int gate_lvl(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    if (n == 0) {
        putWord(text, "   OFF  ");
        return 1;
    }
    // Value 1 is -60 and value 61 is 0. printFixed drops the minus sign, so it is put back below.
    printFixed(text, n - 61, 0);
    if (n - 61 < 0)
        putSignChar(text, '-');
    putUnit(text, ctl);
    return 1;
}

int eff_lpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // The control's highest value means no filtering; the values below it start at entry 20 of the
    // frequency table.
    if (n == ctl->maximum) {
        putWord(text, "  Thru  ");
        return 1;
    }
    return eqFrequency(text, ctl, 20 + n);
}

int eff_hpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    if (n == 0) {
        putWord(text, "  Thru  ");
        return 1;
    }
    // Value 0 is taken by Thru, so the first frequency shown is entry 5.
    return eqFrequency(text, ctl, 4 + n);
}

int eff_hld(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements)
{
    // The buffer is sized for fx_setHold's terminator, which is not copied on.
    signed char hold[6] = {};
    fx_setHold(hold, n, elements);
    text[0] = ' ';
    std::memcpy(text + 1, hold, 5);
    putUnit(text, ctl);
    return 1;
}

// The decay text is one character shorter than the hold text, so two blanks go before it to end in
// the same column.
int eff_dcy(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements)
{
    signed char decay[5] = {};
    fx_setDecay(decay, n, elements);
    text[0] = ' ';
    text[1] = ' ';
    std::memcpy(text + 2, decay, 4);
    putUnit(text, ctl);
    return 1;
}

int modfreq(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    printFixed(text, 5 * n, decimalsOf(ctl));
    putUnit(text, ctl);
    return 1;
}

int eff_eqf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // The equaliser and filter formatters share one frequency table and differ in the entry where
    // their range starts, here 32.
    return eqFrequency(text, ctl, 32 + n);
}

int eff_eqg(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // Each step is half a unit: -3 becomes -15 tenths and shows as "-  1.5". The sign is taken
    // from n because the digits have lost it.
    printFixed(text, 5 * n, 1);
    putSign(text, n);
    putUnit(text, ctl);
    return 1;
}

int eff_eqq(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // Skips the first character of the table text and copies the six after it.
    std::memcpy(text, fx_q_str_tbl[clampIndex(n, kFxQCount)].s + 1, 6);
    putUnit(text, ctl);
    return 1;
}

int eff_lsf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return eqFrequency(text, ctl, 5 + n);
}

int eff_hsf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return eqFrequency(text, ctl, 20 + n);
}

int modphase(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // A step is 5.625, held here in hundredths and rounded: 1 gives 5.63, 2 gives 11.25, and 64
    // gives 360.00, which fills all six columns.
    printFixed(text, (5625 * n + 5) / 10, 2);
    putUnit(text, ctl);
    return 1;
}

int multifrq(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return eqFrequency(text, ctl, 10 + n);
}

int sampleToMsec(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements)
{
    static constexpr double rates[4] = {44100.0, 48000.0, 88200.0, 96000.0};
    const int fs = currentFs(elements);
    const double rateHz = fs >= 0 && fs < 4 ? rates[fs] : 48000.0;
    // Samples become tenths of a millisecond: 480 at 48000 Hz give 100, which a row with one
    // decimal shows as 10.0. An unknown rate index counts as 48000 Hz.
    printFixed(text, int(double(n) * 10000.0 / rateHz + 0.5), decimalsOf(ctl));
    putUnit(text, ctl);
    return 1;
}

int xoverf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return eqFrequency(text, ctl, 5 + n);
}

int ceiling(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // Here n already includes the row's offset, so OFF is the value just above 0.
    if (n == 1) {
        putWord(text, "   OFF  ");
        return 1;
    }
    printFixed(text, n, decimalsOf(ctl));
    putSign(text, n);
    putUnit(text, ctl);
    return 1;
}

int eff_srhpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    if (n == 0) {
        putWord(text, "  Thru  ");
        return 1;
    }
    return sixthOctaveFrequency(text, ctl, n);
}

int eff_srlpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // The last table entry stands for no filtering, so its frequency text is not used.
    if (n == kFxSrEqFreqCount - 1) {
        putWord(text, "  Thru  ");
        return 1;
    }
    return sixthOctaveFrequency(text, ctl, n);
}

int eff_srlofrq(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return sixthOctaveFrequency(text, ctl, n);
}

// Scales a reverb time by the room size in words[5], relative to a reference for each of the types
// 58-60. Any other type, or a null prm, answers 2 and leaves the text alone.
int fx_sprevRT(int n, signed char* text, const FX_PRMCTL* ctl, FX_PRM* prm)
{
    if (!prm || prm->type < 58 || prm->type > 60)
        return 2;
    static constexpr int referenceRoom[3] = {30, 19, 15};
    // The reference index is the type minus 58, which the test above keeps within 0-2.
    const int d = static_cast<std::int8_t>(referenceRoom[prm->type - 58] - int(prm->words[5]));
    // A room larger than the reference rings longer, a smaller one shorter.
    const double factor = d < 1 ? std::pow(1.035, -d) : std::pow(0.965, d);
    // The factor 10 adds one digit, which the row's decimals have to count. For type 58 a table
    // entry of 100 becomes 1188 with room 35 (1.035 to the fifth) and 837 with room 25 (0.965 to
    // the fifth).
    const int time = int(revtim[clampIndex(n, kFxRevTimeCount)] * factor * 10.0 + 0.5);
    printFixed(text, time, decimalsOf(ctl));
    putUnit(text, ctl);
    return 1;
}

int fx_sscmpSetLvlStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // Below 200 the table holds magnitudes, so the minus sign is added here; the first five have
    // one decimal, the others two. From 200 on the number is shown whole and without a sign.
    if (n < 200) {
        printFixed(text, tableNumber(ctl, n), n < 5 ? 1 : 2);
        putSignChar(text, '-');
    } else {
        printNumber(text, tableNumber(ctl, n));
    }
    putUnit(text, ctl);
    return 1;
}

int fx_sscmpSetAttackStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // From entry 105 on, the table's numbers have two decimals instead of three.
    return time(n, text, ctl, 105);
}

int bias(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // The magnitude is printed and the sign then taken from n.
    printFixed(text, std::abs(5 * n), decimalsOf(ctl));
    putSign(text, n);
    putUnit(text, ctl);
    return 1;
}

int swteq_frq(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return eqFrequency(text, ctl, n);
}

int fx_160dxSetThreStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // The level is in tenths, two per step: 0 gives -60.0, 295 gives -1.0 and 300 gives 0.0.
    const int level = 2 * n - 600;
    printFixed(text, level, 1);
    if (level < 0)
        putSignChar(text, '-');
    putUnit(text, ctl);
    return 1;
}

int fx_160dxSetAttackStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return time(n, text, ctl, 214);
}

int fx_160dxSetRatStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    const int ratio = tableNumber(ctl, n);
    // The infinite ratio writes no text: the answer code tells the caller to show it.
    if (ratio == kFxInfiniteRatio)
        return int(kFxTextInfinite);
    // The table's scale changes with the index: two decimals below 86, one for 86-114 and none
    // from 115.
    printFixed(text, ratio, n < 86 ? 2 : n < 115 ? 1 : 0);
    putUnit(text, ctl);
    return 1;
}

int fx_160dxSetOLvlStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // In tenths again: 0 gives -20.0 and 100 gives 0.0. Levels above 0 carry no sign.
    const int level = 2 * n - 200;
    printFixed(text, level, 1);
    if (level < 0)
        putSignChar(text, '-');
    putUnit(text, ctl);
    return 1;
}

int exTime(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements)
{
    const int frames = modelValue(elements, kSetupTimeReference, kTimeRefFramesIndex);
    // n counts frames, shown as seconds and remaining frames. Index 4 means 25 frames a second, 5
    // means 24 and any other 30, also when the model lacks the element. So 100 reads "004.00" at
    // 25 and "003.10" at 30.
    const int fps = frames == 4 ? 25 : frames == 5 ? 24 : 30;
    char field[24];
    std::snprintf(field, sizeof field, "%03d.%02d", n / fps, n % fps);
    std::memcpy(text, field, std::min<std::size_t>(std::strlen(field), kTextWidth));
    putUnit(text, ctl);
    return 1;
}

int adFadetime(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    printFixed(text, n, decimalsOf(ctl));
    putUnit(text, ctl);
    return 1;
}

int adInfllr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return influence(n, text, ctl, 'L', 'R');
}

int adInflfr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return influence(n, text, ctl, 'R', 'F');
}

int fx_TamberSetSpdStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // This and the similar formatters below pass the work on to rate or hundredths; the table they
    // read depends on ctl alone, through tableNumber.
    return rate(n, text, ctl);
}

int fx_VPhaSetSpdStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return rate(n, text, ctl);
}

int fx_VPhaSetManuStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

int fx_VPhaSetDepStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

int fx_VPhaSetFBStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

int fx_VPhaSetClrStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

int fx_VPhaSetStgStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    // Value 0 shows 4, and each step adds 2.
    printNumber(text, 2 * n + 4);
    putUnit(text, ctl);
    return 1;
}

int fx_DPhaSetRate1Str(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return rate(n, text, ctl);
}

int fx_DPhaSetRate2Str(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return rate(n, text, ctl);
}

int fx_DPhaSetDepStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

int fx_DPhaSetFBStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement**)
{
    return hundredths(n, text, ctl);
}

// Finds the row's table entry and either copies a fixed text or calls the entry's routine. Answers
// 4, with nothing written, if there is no entry or it is of another kind. Routines get the value
// unlimited and have to guard their own table reads.
int fxPrmFunc(int value, signed char* text, const FX_PRMCTL* ctl, CElement** elements)
{
    const FxPrmTableEntry* entry = fxPrmEntry(ctl);
    if (!entry || !text)
        return 4;
    switch (entry->kind) {
    case FxPrmTableEntry::Strings:
        // Six characters are copied; the unit columns are left to the caller.
        std::memcpy(text, entry->strings[clampIndex(value, entry->count)].s, 6);
        return 1;
    case FxPrmTableEntry::Routine:
        return entry->routine(value, text, ctl, elements);
    default:
        return 4;
    }
}

int fxPrmFunc2(int value, signed char* text, const FX_PRMCTL* ctl, FX_PRM* prm, CElement**)
{
    // Formatter 45 is the one that needs the unit's other words, so it is called directly with
    // prm.
    if (!ctl || !text || ctl->formatter != 45)
        return 4;
    return fx_sprevRT(value, text, ctl, prm);
}

// Turns a raw control value into its text, choosing the formatter by the row's kind. The answer
// has bit 0 set for a finished text; the image kinds answer a code instead and write no characters
// of their own.
int fxValueText(const FX_PRMCTL* ctl, long v, FX_PRM* prm, CElement** elements, signed char* text)
{
    if (!ctl || !text)
        return 4;
    // The raw value is limited before the offset is added: with a maximum of 40 and an offset of
    // -20, a raw 50 counts as 40 and shows 20.
    const long limited = std::clamp<long>(v, 0, std::max<long>(ctl->maximum, 0));
    int n = int(limited) + ctl->offset;
    int answer = 1;
    switch (ctl->kindByte & kFxKindMask) {
    case kFxKindNumber:
        // With the lookup bit set, n is an index into the row's number table, not the number
        // itself.
        if (ctl->kindByte & kFxKindLookup) {
            const FxPrmTableEntry* entry = fxPrmEntry(ctl);
            if (!entry || !entry->numbers || entry->count <= 0)
                return 4;
            n = entry->numbers[clampIndex(n, entry->count)];
        }
        printFixed(text, n, decimalsOf(ctl));
        putUnit(text, ctl);
        break;
    case kFxKindSignedNumber:
        printFixed(text, n, decimalsOf(ctl));
        if (n > 0)
            putSignChar(text, '+');
        else if (n < 0)
            putSignChar(text, '-');
        putUnit(text, ctl);
        break;
    case kFxKindTextAndUnit:
        answer = fxPrmFunc(n, text, ctl, elements);
        // An answer of 4 means nothing was written, so no unit is put beside it.
        if (answer & 1)
            putUnit(text, ctl);
        break;
    case kFxKindText:
        answer = fxPrmFunc(n, text, ctl, elements);
        break;
    case kFxKindNoteImage:
        answer = ctl->maximum == 12                         ? int(kFxTextNoteImage12)
                 : ctl->maximum == 13 || ctl->maximum == 14 ? int(kFxTextNoteImage13)
                                                            : 1;
        break;
    case kFxKindRatioImage:
        answer = int(kFxTextRatioImage);
        break;
    case kFxKindSecondText:
        answer = fxPrmFunc2(n, text, ctl, prm, elements);
        break;
    default:
        break;
    }
    // The terminator goes after the 8 characters, so text has to hold 9 bytes, even for kinds that
    // write no characters.
    text[kFxTextLength] = 0;
    return answer;
}
