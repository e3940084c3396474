#pragma once

#include "effectdisplay/FxTables.h"

#include <array>
#include <cstdint>

class CElement;
struct FX_PRM;

// The value texts of effect parameters, laid out as the console's display shows them: 8
// characters and a NUL, numbers right-aligned with a fixed point, a sign in the first column and
// the control's 2-character unit in the last two.

using FX_PRMCTL = FxPrmCtlRecord;

constexpr int kFxTextLength = 8; // a value text is 8 characters and a NUL
constexpr int kFxUnitColumn = 6; // the unit fills columns 6 and 7
constexpr int kFxPrmTableSize = 96;

// Answers of a value text besides 1 (done): a picture stands for the text. The memory server
// loads the picture of its series (0x20: 0, 0x40: 100, 0x80: 200) plus the value.
constexpr unsigned kFxTextNoteImage13 = 0x21; // note pictures of a 13- or 14-step note control
constexpr unsigned kFxTextNoteImage12 = 0x41; // note pictures of a 12-step note control
constexpr unsigned kFxTextRatioImage = 0x81;
constexpr unsigned kFxTextInfinite = 0x201; // the Kestrel ratio at its top: the server shows INF

// One string-table entry: 6 characters and a NUL.
struct FxText6
{
    char s[7];
};
// One frequency text: 5 characters and a NUL, shown at text columns 1 to 5.
struct FxText5
{
    char s[6];
};
// One Q text of the channel-EQ style filters: 8 characters, the first not shown.
struct FxText8
{
    char s[9];
};

using FxPrmRoutine = int (*)(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);

// One entry of the formatter table: a routine, a string table or a number table. A routine
// that reads a number table names it too.
struct FxPrmTableEntry
{
    enum Kind : std::uint8_t
    {
        Routine,
        Strings,
        Numbers,
        SecondRoutine
    };
    Kind kind;
    FxPrmRoutine routine;
    const FxText6* strings;
    const std::uint16_t* numbers;
    int count; // entries of the string or number table
};
extern const FxPrmTableEntry fxPrmTable[kFxPrmTableSize];

// The formatter table entry of a control row, or nullptr for none (255) or an index beyond
// the table.
const FxPrmTableEntry* fxPrmEntry(const FX_PRMCTL* ctl);

// Frequency and Q texts.
constexpr int kFxEqFreqCount = 137, kFxSrEqFreqCount = 61, kFxQCount = 45;
extern const std::array<FxText5, kFxEqFreqCount> fx_eq_freq_str;
extern const std::array<FxText5, kFxSrEqFreqCount> fx_sreq_freq_str;
extern const std::array<FxText8, kFxQCount> fx_q_str_tbl;
// kCurrentFs 0-3 to the row of the hold and decay tables.
extern const std::uint8_t fx_FsToDim[4];
// The numbers 0-255 as three characters right-aligned and a NUL; entry 100 + k gives the two
// digits of k with a leading zero.
extern const std::array<std::array<char, 4>, 256> fx_DEC_D;

// The value text of a display value v of a control row, into text (9 characters, cleared by
// the caller): the display number is v limited to the row's range plus the row's offset, then
// the row's kind makes the text. prm (the unit's buffer) is read by the second formatter only.
// Answers 1, an image code, or 4 when the row names no usable formatter.
int fxValueText(const FX_PRMCTL* ctl, long v, FX_PRM* prm, CElement** elements, signed char* text);

// Kinds 2 and 3: the formatter of the row; 4 for an index beyond the table or one without a
// formatter routine or string table.
int fxPrmFunc(int value, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
// Kind 6: only the Halo reverb time (index 45); 4 for any other.
int fxPrmFunc2(int value, signed char* text, const FX_PRMCTL* ctl, FX_PRM* prm,
               CElement** elements);

// A number printed right-aligned in width columns gets its decimal point; signs become blanks
// (the caller writes the sign itself in column 0).
void y_decimal(int width, int decimals, signed char* text);

// Hold text of a gate (5 characters and a NUL) and decay text (4 characters and a NUL) at the
// console's current sample rate.
void fx_setHold(signed char* out, int value, CElement** elements);
void fx_setDecay(signed char* out, int value, CElement** elements);

// The formatters; each writes columns 0 to 7 at most.
int gate_lvl(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_lpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_hpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_hld(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_dcy(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int modfreq(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_eqf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_eqg(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_eqq(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_lsf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_hsf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int modphase(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int multifrq(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int sampleToMsec(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int xoverf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int ceiling(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_srhpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_srlpf(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int eff_srlofrq(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_sprevRT(int n, signed char* text, const FX_PRMCTL* ctl, FX_PRM* prm);
int fx_sscmpSetLvlStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_sscmpSetAttackStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int bias(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int swteq_frq(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_160dxSetThreStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_160dxSetAttackStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_160dxSetRatStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_160dxSetOLvlStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int exTime(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int adFadetime(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int adInfllr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int adInflfr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_TamberSetSpdStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetSpdStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetManuStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetDepStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetFBStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetClrStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_VPhaSetStgStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_DPhaSetRate1Str(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_DPhaSetRate2Str(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_DPhaSetDepStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);
int fx_DPhaSetFBStr(int n, signed char* text, const FX_PRMCTL* ctl, CElement** elements);

// The type's name, 16 characters and a NUL; 2 for a type beyond the list.
int fx_getTypeName(int type, signed char* name);
// The name of the unit's type as 12 characters and a NUL, or "Not Work !! " when the unit is
// not in use; 2 for a type beyond the list, 4 for a unit the console does not have.
int fx_getTypeName2(CElement** elements, int unit, signed char* name);
// "%dIN/%dOUT" of the type's inputs and outputs at the current surround mode; 2 for a type
// beyond the list.
int fx_getIOType(CElement** elements, int type, signed char* text);

// The ports and channels a unit's effect takes and gives: 255 for a channel not used.
struct FX_CHN
{
    std::uint8_t inPort[2];
    std::uint8_t inChannel[2];
    std::uint8_t outPort[2];
    std::uint8_t outChannel[2];
};
// Answers 2, leaving info as it was, for a surround code, a type beyond the list or a unit the
// console does not have.
int fx_getFxChInfo(CElement** elements, unsigned char unit, FX_CHN* info);
