#pragma once

#include <cstdint>

// The constant tables of the effect types and their parameter controls. They are written at
// build time from the text tables in effectdisplay/data by tools/fxtables, which refuses any
// table that breaks their figures. Multi-byte fields hold host values; the byte images below
// give the records as the console's files lay them out.

// One effect type, indexed by the type number.
struct FxTypeRecord
{
    char name[16];            // padded with blanks, no terminator
    std::uint8_t layoutGroup; // row of fx_prmTypeNum
    std::uint8_t wordCount;   // parameter words the type uses
    std::uint8_t tempoRow;    // kFxNoTempoRow when the type has no tempo parameters
    std::uint8_t inputCode;
    std::uint8_t outputCode;
    std::uint8_t count;
};

// One parameter control: what a word means and how its value becomes a text.
struct FxPrmCtlRecord
{
    char name[8]; // padded with blanks, no terminator
    char unit[2];
    std::int32_t maximum;  // the minimum is always 0; kFxTwoWordMaximum or more spans two words
    std::int16_t offset;   // the number shown is raw value + offset
    std::uint8_t kindByte; // bits 0-2 the text kind, bit 3 number via table, bits 4-7 width
    std::uint8_t decimals;
    std::uint8_t formatter; // kFxNoFormatter when none
};

// The factory setting of one effect type.
struct FxDefaultRecord
{
    char title[16]; // padded with blanks, no terminator
    std::uint16_t words[32];
    std::uint8_t mix;
    std::uint8_t type;
};

constexpr int kFxTypeCount = 68, kFxLayoutGroupCount = 62, kFxPrmCtlCount = 383,
              kFxDefaultCount = 56;
constexpr int kFxWordCount = 32;

constexpr std::uint16_t kFxContinuation = 65535; // second word of a two-word parameter
constexpr std::uint16_t kFxSampleRow = 142;      // second word of a freeze point, shown itself
constexpr std::uint8_t kFxNoTempoRow = 255;
constexpr std::uint8_t kFxNoFormatter = 255;
constexpr std::uint8_t kFxNoOffset = 255;   // fxDispToAdrOfsTbl: no word at the position
constexpr std::uint8_t kFxNoPosition = 255; // fxAdrOfsToPosTbl: no position shows the word
constexpr std::int32_t kFxTwoWordMaximum = 16384;

// Text kinds, bits 0-2 of kindByte.
constexpr std::uint8_t kFxKindNumber = 0, kFxKindSignedNumber = 1, kFxKindTextAndUnit = 2,
                       kFxKindText = 3, kFxKindNoteImage = 4, kFxKindRatioImage = 5,
                       kFxKindSecondText = 6;
constexpr std::uint8_t kFxKindMask = 0x07, kFxKindLookup = 0x08;

extern const FxTypeRecord fx_type[kFxTypeCount];
// Entry k of a group is the fx_prmCtl row of word k of the group's types.
extern const std::uint16_t fx_prmTypeNum[kFxLayoutGroupCount][kFxWordCount];
extern const FxPrmCtlRecord fx_prmCtl[kFxPrmCtlCount];
// Types 0-42, 49, 52-60 and 65-67, in that order.
extern const FxDefaultRecord EffDefault[kFxDefaultCount];

// Per type and display position 0-31: the word offset shown there, or kFxNoOffset.
extern const std::uint8_t fxDispToAdrOfsTbl[kFxTypeCount][kFxWordCount];
// Per type and word offset 0-31: the display position that shows the word, or kFxNoPosition.
extern const std::uint8_t fxAdrOfsToPosTbl[kFxTypeCount][kFxWordCount];

// The records' byte images: little-endian, the default words big-endian. An index outside
// the table gives false and an image of zeros.
constexpr int kFxTypeRecordSize = 23, kFxPrmCtlRecordSize = 24, kFxDefaultRecordSize = 88;
bool fxTypeRecordBytes(int type, std::uint8_t out[kFxTypeRecordSize]);
bool fxPrmCtlRecordBytes(int row, std::uint8_t out[kFxPrmCtlRecordSize]);
bool fxDefaultRecordBytes(int index, std::uint8_t out[kFxDefaultRecordSize]);
