#pragma once

#include <cstdint>

// How the libraries of the console memory are named inside System Exclusive messages:
// the module codes of function messages, the entry and channel words, and the bulk
// category letters.
namespace NS_SysExLibraryCodes {

// The value of a module table entry that names no library.
constexpr int kNoLibrary = 99;
constexpr int kAutomixLibrary = 11;
constexpr int kSceneLibrary = 0;
constexpr int kEffectLibrary = 6;
// The entry number that stands for internal entry 0 on the wire.
constexpr std::uint16_t kEntryZeroOnWire = 8192;
// The channel word of libraries that are not per channel.
constexpr std::uint16_t kNoChannelWord = 256;

// The module table (s_libFunctionMapper): half 0 for function 0x10, half 1 for 0x14,
// entry = operation bits | module code. kNoLibrary outside the table.
int libFunctionMapper(int half, int entry);

// The b byte for a function code (f × 256 + operation bits) and library: the first of the
// 32 entries from (code & 0xFF) that names the library. -1 when none does or the code is
// not one of the seven function codes.
int moduleByteFor(int code, int library);

std::uint16_t convertIndexToParamChng(int library, std::uint16_t number);
std::uint16_t convertIndexFromParamChng(int library, std::uint16_t number);
std::uint16_t convertChToParamChng(int library, std::uint16_t channelKind, std::uint16_t channel);
bool convertChFromParamChng(int library, std::uint16_t word, std::uint16_t* channelKind,
                            std::uint16_t* channel);

// The bulk category letter of a library number.
std::uint8_t getBulkCategoryID(int library);
// True for the categories whose entry numbers below 256 travel as internal number - 1.
bool isShiftedCategory(std::uint8_t category);
// The entry number of a bulk message on the wire, or -1 when it cannot be carried.
int bulkNumberToWire(std::uint8_t category, int number);
// The internal entry number of a received one.
int bulkNumberFromWire(std::uint8_t category, int wireNumber);

} // namespace NS_SysExLibraryCodes
