#pragma once

#include <cstdint>

// The numbered string tables and meter value tables that widgets name in their settings,
// so that every widget naming the same number shows the same words.
//
// A string table is an array of zero-terminated strings ended by a null entry and followed
// by one more string, the fallback name shown for an out-of-range value.
namespace NS_DisplayStrings {

// The frequency the server runs at when nobody has said otherwise.
constexpr int kDefaultFrequencyHz = 48000;

// Tables 6 and 7 exist once per sampling frequency: number × 1000 + frequency in kHz × 10,
// rounded down (6 at 48 kHz is 6480). Other numbers are answered unchanged.
int resolveTableNumber(int number, int frequencyHz = kDefaultFrequencyHz);

// The table of a number, after the frequency step. A number that names no table answers an
// empty table whose fallback is the empty string, never null, so callers can always read
// entry maxStringIndex + 1.
const char* const* stringTable(int number, int frequencyHz = kDefaultFrequencyHz);

// The entries before the end marker, counted once and cached; 0 for an unregistered number.
int maxStringIndex(int number, int frequencyHz = kDefaultFrequencyHz);

// True when the number (after the frequency step) names a registered table.
bool isRegisteredTable(int number, int frequencyHz = kDefaultFrequencyHz);

// The entry a value shows: its own for 0 .. maxStringIndex - 1, else the fallback name.
const char* tableEntry(int number, int value, int frequencyHz = kDefaultFrequencyHz);

// The thresholds of a meter table and maxIndex = count - 1; null and maxIndex 0 when the
// number names no table.
const std::uint16_t* meterTable(int number, int& maxIndex);

} // namespace NS_DisplayStrings
