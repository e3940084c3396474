#pragma once

#include "console/ConsoleMessage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Builds the console family's System Exclusive messages byte for byte, in the console's role:
// what it sends (parameter changes, blocks, index tables, the online answer, bulk dumps) and, so
// that tests can play the editor, what it receives (requests, functions, pair messages).
// Written on its own from the message formats, independently of the editor's encoder, so that a
// fault in either shows up against the other.
class CConsoleMessageEncoder
{
public:
    // The console model's bulk tag.
    static const char kBulkTag[9];
    // Largest slice of entry data in one bulk dump block, so a block stays within 3,639 bytes.
    static constexpr std::size_t kBulkChunk = 3072;

    static std::vector<std::uint8_t> parameterChange(std::uint8_t device, std::uint8_t kind,
                                                     std::uint16_t element, std::uint8_t index,
                                                     std::uint8_t channel, std::int32_t value);
    // index or channel 0x7F stand for all; values run indexes outer and channels inner.
    static std::vector<std::uint8_t> blockParameterChange(std::uint8_t device, std::uint8_t kind,
                                                          std::uint16_t element, std::uint8_t index,
                                                          std::uint8_t channel,
                                                          const std::vector<std::int32_t>& values);
    static std::vector<std::uint8_t> parameterRequest(std::uint8_t device, std::uint8_t kind,
                                                      std::uint16_t element, std::uint8_t index,
                                                      std::uint8_t channel);
    static std::vector<std::uint8_t> function(std::uint8_t device, std::uint8_t f, std::uint8_t b,
                                              std::uint16_t entry,
                                              const std::vector<std::uint8_t>& operands);
    static std::vector<std::uint8_t> pair(std::uint8_t device, std::uint8_t flag,
                                          std::uint16_t first, std::uint16_t second);
    static std::vector<std::uint8_t> indexTable(std::uint8_t device, std::uint8_t table,
                                                const std::vector<std::uint8_t>& contents);
    static std::vector<std::uint8_t> indexTableRequest(std::uint8_t device, std::uint8_t table);
    static std::vector<std::uint8_t> meterRequest(std::uint8_t device,
                                                  const std::array<std::uint8_t, 4>& key);
    static std::vector<std::uint8_t> meterStop(std::uint8_t device);
    // Levels of one meter group, each value as two 7-bit bytes, high first.
    static std::vector<std::uint8_t> meterReply(std::uint8_t device, std::uint8_t kind,
                                                std::uint8_t point, std::uint8_t firstChannel,
                                                const std::vector<std::int32_t>& values);
    static std::vector<std::uint8_t> timeCodeRequest(std::uint8_t device, std::uint8_t start);
    // The console's time-code counter: the mode byte (0 a time code, else a date), then hours,
    // minutes, seconds and frames, or the year's high and low 7 bits, the month and the day.
    static std::vector<std::uint8_t> timeCode(std::uint8_t device,
                                              const std::array<std::uint8_t, 5>& bytes);
    static std::vector<std::uint8_t> onlineAnswer(std::uint8_t device);
    // F0 43 1n 3E 7F 12 code 00 press 00 unit F7: a freeze or auto-pan key of an effect unit.
    static std::vector<std::uint8_t> effectEvent(std::uint8_t device, std::uint8_t code,
                                                 std::uint8_t press, std::uint8_t unit);
    static std::vector<std::uint8_t> bulkRequest(std::uint8_t device, const char* tag,
                                                 char category, std::uint16_t number);
    // One block of a dump: data is unpacked entry data (at most kBulkChunk bytes).
    static std::vector<std::uint8_t> bulkDump(std::uint8_t device, const char* tag, char category,
                                              std::uint16_t number, std::uint16_t block,
                                              std::uint16_t lastBlock,
                                              const std::vector<std::uint8_t>& data);

    // Any decoded message back to bytes (a parameter change with one value gives the single form).
    static std::vector<std::uint8_t> encode(const ConsoleMessage& message);

    // The bulk checksum: minus the sum of the bytes, low 7 bits.
    static std::uint8_t checksum(const std::uint8_t* bytes, std::size_t length);

private:
    static void appendHeader(std::vector<std::uint8_t>& out, std::uint8_t status,
                             std::uint8_t device, std::uint8_t group);
    static void appendAddress(std::vector<std::uint8_t>& out, std::uint8_t kind,
                              std::uint16_t element, std::uint8_t index, std::uint8_t channel);
    static void appendValue(std::vector<std::uint8_t>& out, std::int32_t value);
    static void append14(std::vector<std::uint8_t>& out, std::uint16_t number);
};
