#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The framing and address bytes of the console family's messages.
namespace ConsoleWire {
constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;
constexpr std::uint8_t kMaker = 0x43;
constexpr std::uint8_t kMixerGroup = 0x3E;
constexpr std::uint8_t kBulkGroup = 0x7E;
constexpr std::uint8_t kFamilyModel = 0x7F;
constexpr std::uint8_t kConsoleModel = 0x1A;
} // namespace ConsoleWire

// One System Exclusive message of the console family, taken apart into its fields. Only the
// fields of the message's kind carry meaning; the others keep their defaults. Numbers are as they
// travel on the wire (element within its kind, entry and bulk numbers unconverted), so that an
// encoder and a decoder can be checked against each other field by field.
struct ConsoleMessage
{
    enum class Kind
    {
        ParameterChange, // one value, or a block of values (index or channel 0x7F = all)
        ParameterRequest,
        Function,
        Pair,
        IndexTable,
        IndexTableRequest,
        MeterRequest,
        MeterStop,
        MeterReply, // console to editor: the levels of one meter group
        TimeCodeRequest,
        OnlineAnswer,
        BulkRequest,
        BulkDump,
        EffectEvent, // editor to console: a freeze or auto-pan key of an effect unit
    };

    Kind kind = Kind::OnlineAnswer;
    std::uint8_t device = 0; // 0..15

    // Parameter change and request.
    std::uint8_t model = 0x7F;    // 0x7F family-wide, 0x1A this console
    std::uint8_t addressKind = 0; // 1 scene .. 5 editor window
    std::uint16_t element = 0;    // number within the kind
    std::uint8_t index = 0;
    std::uint8_t channel = 0;
    std::vector<std::int32_t> values;

    // Function: f (0x10 or 0x14), b (operation bits ORed with the module code), entry x and the
    // operand bytes that follow x.
    std::uint8_t function = 0;
    std::uint8_t operation = 0;
    std::uint16_t entry = 0;
    std::vector<std::uint8_t> operands;

    // Pair: flag byte and the two channel words.
    std::uint8_t pairFlag = 0;
    std::uint16_t first = 0;
    std::uint16_t second = 0;

    // Index table and its request: t. Time-code request: s.
    std::uint8_t table = 0;
    std::uint8_t timeCode = 0;
    // Meter request: g3 g2 g1 g0 (kind, point, first channel, number of meters). Meter reply:
    // kind, point and first channel in the first three, and one value per meter in values.
    std::array<std::uint8_t, 4> meterKey{};

    // Bulk request and dump.
    std::array<char, 8> tag{};
    char category = 0;
    std::uint16_t number = 0; // 14 bits, as on the wire
    std::uint16_t block = 0;
    std::uint16_t lastBlock = 0;

    // Index-table and bulk-dump payload, unpacked to 8-bit bytes.
    std::vector<std::uint8_t> data;

    // Effect event: the key (0 freeze play, 1 freeze record, 2 auto-pan trigger, 3 auto-pan
    // reset), pressed (1) or released (0), on the effect unit.
    std::uint8_t eventCode = 0;
    std::uint8_t press = 0;
    std::uint8_t unit = 0;
};
