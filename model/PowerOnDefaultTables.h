#pragma once

#include <array>
#include <cstdint>

// Constant data of the power-on defaults: the values that differ from the descriptor defaults.

// One preference channel of kSetupPreference and the value it starts with.
struct PreferenceDefault
{
    std::uint8_t channel;
    std::uint8_t value;
};
constexpr unsigned kNumPreferenceDefaults = 47;
extern const std::array<PreferenceDefault, kNumPreferenceDefaults> PreferenceDefaultTable;

// Port names: a short name of 4 characters and a long name of 16, space padded, each with a
// terminating zero.
constexpr unsigned kShortNameLength = 4;
constexpr unsigned kLongNameLength = 16;
struct ShortNameRecord
{
    char text[kShortNameLength + 1];
};
struct LongNameRecord
{
    char text[kLongNameLength + 1];
};

extern const std::array<ShortNameRecord, 16> InputNameShortTable;
extern const std::array<LongNameRecord, 16> InputNameLongTable;
extern const std::array<ShortNameRecord, 16> SlotNameShortTable;
extern const std::array<LongNameRecord, 16> SlotInNameLongTable;
extern const std::array<LongNameRecord, 16> SlotOutNameLongTable;
extern const std::array<ShortNameRecord, 2> D2TrNameShortTable;
extern const std::array<LongNameRecord, 2> D2TrInNameLongTable;
extern const std::array<LongNameRecord, 2> D2TrOutNameLongTable;
extern const std::array<ShortNameRecord, 4> OmniNameShortTable;
extern const std::array<LongNameRecord, 4> OmniNameLongTable;

// One bank of the user-defined remote: its title, the names of its 16 remote channels and the
// latch value of its on switches.
constexpr unsigned kRemoteBanks = 4;
constexpr unsigned kRemoteChannelsPerBank = 16;
struct RmtChannelRecord
{
    char shortName[kShortNameLength];
    char longName[kLongNameLength];
};
struct RmtBankRecord
{
    char title[16];
    RmtChannelRecord channels[kRemoteChannelsPerBank];
    std::uint16_t latch;
};
extern const std::array<RmtBankRecord, kRemoteBanks> RmtDefault;

// The control-change table: per MIDI channel, per controller slot, a parameter kind code, a
// sub-code and a channel number.
constexpr unsigned kMidiChannels = 16;
constexpr unsigned kControlSlots = 114;
struct MidiCtlEntry
{
    std::uint8_t kind;
    std::uint8_t subCode;
    std::uint8_t channel;
};
struct MidiCtlRecord
{
    MidiCtlEntry slots[kControlSlots];
};
extern const std::array<MidiCtlRecord, kMidiChannels> MidiCtlDefault;

// User-defined key banks: the name and the functions of keys 1 to 8 of each bank, and the
// parameters of keys 1 to 8 (of keys 1 to 12 in one bank); later keys keep their defaults.
constexpr unsigned kUserDefineBanks = 8;
constexpr unsigned kUserDefineFunctionKeys = 8;
constexpr unsigned kUserDefineParameterKeysMax = 12;
struct UserDefineBankDefault
{
    char name[17];
    std::uint8_t functions[kUserDefineFunctionKeys];
    std::uint8_t parameterKeys; // keys whose parameter is written, from key 1
    std::uint8_t parameters[kUserDefineParameterKeysMax];
};
extern const std::array<UserDefineBankDefault, kUserDefineBanks> UserDefineDefaultTable;

// Factory operation-lock password, four ASCII digits.
extern const char kFactoryOpeLockPassword[5];
