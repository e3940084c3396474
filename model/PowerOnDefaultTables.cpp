/*
 * Holds the constant tables of the power-on defaults and builds the regular ones from short rules.
 * Port and remote names are composed by TextField, which cuts at the field width and leaves spaces
 * behind the text. The control-change table is expanded from runs of slots that share a kind and
 * sub-code. The preference and user-defined key tables are written out in full. The steps in
 * model/PowerOnDefaults.cpp copy the tables value by value into the elements.
 */
#include "model/PowerOnDefaultTables.h"

namespace {

// Writes texts and decimal numbers into a fixed-width, space-padded field at compile time.
class TextField
{
public:
    // Blanks the whole field first, so a short text needs no padding later. Nothing is written at
    // out[width]: where a record has a terminating zero, it comes from the record's own zero
    // initialisation.
    constexpr TextField(char* out, unsigned width) : m_out(out), m_width(width), m_pos(0)
    {
        for (unsigned i = 0; i < width; ++i)
            out[i] = ' ';
    }

    constexpr TextField& text(const char* s)
    {
        // Characters beyond the width are dropped without notice, so prefix, number and suffix
        // together have to fit the field.
        while (*s != '\0' && m_pos < m_width)
            m_out[m_pos++] = *s++;
        return *this;
    }

    constexpr TextField& number(unsigned n)
    {
        // Digits come out lowest first and are written back in reverse: 16 is stored as '6', '1'
        // and written as "16". The do loop also gives 0 one digit, and ten places hold the largest
        // 32-bit number.
        char digits[10] = {};
        unsigned count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count > 0 && m_pos < m_width)
            m_out[m_pos++] = digits[--count];
        return *this;
    }

    // Continues at column, padding with spaces up to it.
    constexpr TextField& at(unsigned column)
    {
        // Moves forward only; the skipped columns are already blank. A column behind the position
        // changes nothing, and one past the field stops at its end.
        if (column > m_pos)
            m_pos = column < m_width ? column : m_width;
        return *this;
    }

private:
    char* m_out;
    unsigned m_width;
    unsigned m_pos;
};

// Records numbered from 1: prefix, number, suffix.
template <unsigned N>
constexpr std::array<ShortNameRecord, N> ShortNames(const char* prefix)
{
    // Value initialisation supplies the terminating zero of each record. "AD" gives "AD1 " up to
    // "AD16", which just fills the four characters.
    std::array<ShortNameRecord, N> table{};
    for (unsigned i = 0; i < N; ++i)
        TextField(table[i].text, kShortNameLength).text(prefix).number(i + 1);
    return table;
}

template <unsigned N>
constexpr std::array<LongNameRecord, N> LongNames(const char* prefix, const char* suffix)
{
    std::array<LongNameRecord, N> table{};
    for (unsigned i = 0; i < N; ++i)
        TextField(table[i].text, kLongNameLength).text(prefix).number(i + 1).text(suffix);
    return table;
}

// Takes the texts as they are, without numbers. The length of the list fixes the size of the
// table, so it has to match the declared array.
template <unsigned N>
constexpr std::array<ShortNameRecord, N> ShortNames(const char* const (&texts)[N])
{
    std::array<ShortNameRecord, N> table{};
    for (unsigned i = 0; i < N; ++i)
        TextField(table[i].text, kShortNameLength).text(texts[i]);
    return table;
}

template <unsigned N>
constexpr std::array<LongNameRecord, N> LongNames(const char* const (&texts)[N])
{
    std::array<LongNameRecord, N> table{};
    for (unsigned i = 0; i < N; ++i)
        TextField(table[i].text, kLongNameLength).text(texts[i]);
    return table;
}

// Slot names: "S1-1" to "S1-9", then "S110" on, so that they stay four characters.
constexpr std::array<ShortNameRecord, 16> SlotShortNames()
{
    std::array<ShortNameRecord, 16> table{};
    // i counts from 0, so i < 9 covers the numbers 1 to 9. With the dash kept, number 10 would be
    // cut to "S1-1", the same name as the first slot channel.
    for (unsigned i = 0; i < 16; ++i)
        TextField(table[i].text, kShortNameLength).text(i < 9 ? "S1-" : "S1").number(i + 1);
    return table;
}

// A remote bank: title; short names shortPrefix + n; long names longPrefix + n, continued at
// column 8 with longSuffix.
constexpr RmtBankRecord RemoteBank(const char* title, const char* shortPrefix,
                                   const char* longPrefix, const char* longSuffix)
{
    RmtBankRecord bank{};
    TextField(bank.title, 16).text(title);
    // These fields have no terminating zero; readers have to go by length. Column 8 lines the
    // suffixes up: "GM-CH1  VOLUME" and "GM-CH10 VOLUME". The 14-character prefix of the last bank
    // is already past column 8, and with two digits it fills all 16.
    for (unsigned k = 0; k < kRemoteChannelsPerBank; ++k) {
        TextField(bank.channels[k].shortName, kShortNameLength).text(shortPrefix).number(k + 1);
        TextField(bank.channels[k].longName, kLongNameLength)
            .text(longPrefix)
            .number(k + 1)
            .at(8)
            .text(longSuffix);
    }
    bank.latch = 1;
    return bank;
}

// A run of control slots first..last (inclusive) with one kind and sub-code, the channel
// counting up from firstChannel.
struct CtlRun
{
    std::uint8_t first;
    // 0 marks an unused entry, so no run can consist of slot 0 alone.
    std::uint8_t last;
    std::uint8_t kind;
    std::uint8_t subCode;
    std::uint8_t firstChannel;
};

// Set by the longest list, that of MIDI channel 2. Shorter lists are filled up with zero entries,
// which count as unused.
constexpr unsigned kMaxRunsPerChannel = 10;
struct CtlRuns
{
    CtlRun runs[kMaxRunsPerChannel];
};

// MIDI channels 3, 5, 7 and 9 share one layout and 4, 6, 8 and 10 another; only the sub-codes of
// their four runs differ.
constexpr CtlRuns OddBlockRuns(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    // The arguments follow the slot order, not the order of the sub-codes. Each run gives 24 slots
    // to channels 0 to 23; the even layout carries on at channel 24 with 12 slots per run, up to
    // channel 35.
    return {{{1, 24, 9, a, 0}, {33, 56, 9, b, 0}, {64, 87, 9, c, 0}, {89, 112, 9, d, 0}}};
}
constexpr CtlRuns EvenBlockRuns(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return {{{1, 12, 9, a, 24}, {33, 44, 9, b, 24}, {64, 75, 9, c, 24}, {89, 100, 9, d, 24}}};
}
constexpr CtlRuns WithRun(CtlRuns runs, CtlRun extra)
{
    // The extra run goes into the first unused entry, here the fifth after the four of
    // EvenBlockRuns. A full list would come back unchanged.
    for (CtlRun& run : runs.runs) {
        if (run.last == 0) {
            run = extra;
            break;
        }
    }
    return runs;
}

// Kind and sub-code are 0 here, but last is not, so the run counts as used and gives slot 82
// channel 2. It belongs to MIDI channels 10, 12, 14 and 16, whose other runs leave that slot free.
constexpr CtlRun kSlot82Run = {82, 82, 0, 0, 2};

// Entry 0 is MIDI channel 1. Within a list the runs do not overlap; if two did, the later one
// would win in BuildMidiCtlDefault.
constexpr CtlRuns kControlRuns[kMidiChannels] = {
    {{{1, 24, 1, 0, 0},
      {30, 30, 1, 1, 16},
      {33, 56, 2, 0, 0},
      {62, 62, 2, 1, 16},
      {64, 87, 3, 0, 0},
      {89, 112, 12, 0, 0}}},
    {{{1, 12, 1, 0, 24},
      {13, 28, 1, 1, 0},
      {30, 30, 3, 1, 16},
      {33, 44, 2, 0, 24},
      {45, 60, 2, 1, 0},
      {62, 62, 13, 0, 0},
      {64, 75, 3, 0, 24},
      {76, 83, 3, 1, 0},
      {89, 104, 12, 0, 24},
      {105, 112, 3, 1, 8}}},
    OddBlockRuns(3, 4, 2, 1),
    EvenBlockRuns(3, 4, 2, 1),
    OddBlockRuns(7, 8, 6, 5),
    EvenBlockRuns(7, 8, 6, 5),
    OddBlockRuns(11, 12, 10, 9),
    EvenBlockRuns(11, 12, 10, 9),
    OddBlockRuns(15, 16, 14, 13),
    WithRun(EvenBlockRuns(15, 16, 14, 13), kSlot82Run),
    {{{1, 24, 9, 17, 0}, {33, 56, 9, 18, 0}, {64, 87, 9, 19, 0}, {89, 112, 9, 20, 0}}},
    {{{1, 16, 9, 17, 24},
      {33, 48, 9, 18, 24},
      {64, 75, 9, 19, 24},
      kSlot82Run,
      {89, 100, 9, 20, 24}}},
    {{{1, 24, 14, 0, 0}, {33, 56, 14, 1, 0}, {64, 87, 14, 2, 0}, {89, 112, 9, 0, 0}}},
    {{{1, 16, 14, 0, 24},
      {33, 48, 14, 1, 24},
      {64, 79, 14, 2, 24},
      kSlot82Run,
      {89, 100, 9, 0, 24}}},
    {{{1, 24, 14, 4, 0}, {33, 56, 14, 5, 0}, {64, 87, 14, 6, 0}, {89, 112, 14, 7, 0}}},
    {{{1, 16, 14, 4, 24},
      {33, 48, 14, 5, 24},
      {64, 79, 14, 6, 24},
      kSlot82Run,
      {89, 104, 14, 7, 24}}},
};

// Slots that no run covers stay zero in all three fields. Both ends of a run are included, so last
// has to stay below kControlSlots.
constexpr std::array<MidiCtlRecord, kMidiChannels> BuildMidiCtlDefault()
{
    std::array<MidiCtlRecord, kMidiChannels> table{};
    for (unsigned m = 0; m < kMidiChannels; ++m) {
        for (const CtlRun& run : kControlRuns[m].runs) {
            if (run.last == 0)
                continue;
            for (unsigned slot = run.first; slot <= run.last; ++slot) {
                MidiCtlEntry& entry = table[m].slots[slot];
                entry.kind = run.kind;
                entry.subCode = run.subCode;
                // The channel counts up with the slot: in the run {33, 44, 2, 0, 24}, slot 40 gets
                // 24 + 40 - 33 = 31.
                entry.channel = static_cast<std::uint8_t>(run.firstChannel + slot - run.first);
            }
        }
    }
    return table;
}

} // namespace

const std::array<PreferenceDefault, kNumPreferenceDefaults> PreferenceDefaultTable = {{
    {0, 1},  {1, 1},  {2, 1},  {3, 0},  {4, 0},  {6, 1},  {7, 0},  {8, 0},  {5, 0},  {10, 0},
    {11, 0}, {12, 1}, {13, 1}, {14, 1}, {15, 0}, {16, 1}, {17, 0}, {18, 1}, {19, 1}, {21, 0},
    {22, 0}, {31, 1}, {35, 0}, {41, 1}, {32, 1}, {34, 0}, {42, 1}, {39, 0}, {40, 1}, {33, 1},
    {23, 1}, {24, 0}, {25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {38, 0}, {36, 1},
    {9, 0},  {20, 0}, {37, 0}, {43, 0}, {44, 0}, {45, 1}, {0, 0},
}};

const std::array<ShortNameRecord, 16> InputNameShortTable = ShortNames<16>("AD");
const std::array<LongNameRecord, 16> InputNameLongTable = LongNames<16>("AD IN ", "");
const std::array<ShortNameRecord, 16> SlotNameShortTable = SlotShortNames();
const std::array<LongNameRecord, 16> SlotInNameLongTable = LongNames<16>("Slot1 CH", " IN");
const std::array<LongNameRecord, 16> SlotOutNameLongTable = LongNames<16>("Slot1 CH", " OUT");
const std::array<ShortNameRecord, 2> D2TrNameShortTable = ShortNames({"2D L", "2D R"});
const std::array<LongNameRecord, 2> D2TrInNameLongTable =
    LongNames({"2TR IN Dig L", "2TR IN Dig R"});
const std::array<LongNameRecord, 2> D2TrOutNameLongTable =
    LongNames({"2TR OUT Dig L", "2TR OUT Dig R"});
const std::array<ShortNameRecord, 4> OmniNameShortTable = ShortNames<4>("OMN");
const std::array<LongNameRecord, 4> OmniNameLongTable = LongNames<4>("OMNI OUT ", "");

const std::array<RmtBankRecord, kRemoteBanks> RmtDefault = {{
    RemoteBank("General MIDI 1", "GM", "GM-CH", "VOLUME"),
    RemoteBank("General MIDI 2", "GM", "GM-CH", "EFFECT1"),
    RemoteBank("QP Parameter 1", "QP", "QP-CH", "VOLUME"),
    RemoteBank("Verdane Mixer", "CH", "Verdane Mix CH", ""),
}};

const std::array<MidiCtlRecord, kMidiChannels> MidiCtlDefault = BuildMidiCtlDefault();

// Names are written out to 16 characters with their spaces, because that many are copied and a
// shorter one would put zeros into the parameters. The number after the functions says how many
// parameters are written; the bank with 12 also sets keys 9 to 12 to 0.
const std::array<UserDefineBankDefault, kUserDefineBanks> UserDefineDefaultTable = {{
    {"Scene Recall    ", {3, 3, 3, 3, 3, 3, 3, 3}, 8, {2, 3, 4, 5, 6, 7, 8, 9}},
    {"Group Enable    ", {38, 46, 39, 47, 40, 48, 41, 49}, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"DAW 1           ", {74, 151, 163, 162, 119, 120, 116, 115}, 8, {3, 0, 0, 0, 0, 0, 0, 0}},
    {"DAW 2           ", {74, 159, 138, 139, 140, 141, 142, 143}, 8, {2, 0, 0, 0, 0, 0, 0, 0}},
    {"Machine Control ", {83, 84, 87, 78, 80, 79, 82, 81}, 8, {0, 1, 2, 3, 0, 0, 0, 0}},
    {"Program Change  ", {76, 76, 76, 76, 76, 76, 76, 76}, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"Special Function", {70, 71, 68, 69, 0, 0, 0, 0}, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"No Assign       ", {0, 0, 0, 0, 0, 0, 0, 0}, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
}};

// Four digits and the terminating zero; only the digits are copied into the parameters.
const char kFactoryOpeLockPassword[5] = "1234";
