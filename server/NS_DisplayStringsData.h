#pragma once

#include <cstdint>
#include <vector>

// What the table files build, read only by the registry. Every builder runs once and its
// result lives for the program.
namespace NS_DisplayStringsData {

struct RegisteredStrings
{
    int number;
    const char* const* table;
};

struct RegisteredMeter
{
    int number;
    const std::uint16_t* values;
    int count;
};

// The name tables (sources, destinations, patch descriptors).
std::vector<RegisteredStrings> nameTables();
// The long scales (faders, times, gains, frequencies) and the short fixed lists.
std::vector<RegisteredStrings> scaleTables();
// The meter threshold tables.
std::vector<RegisteredMeter> meterTables();

} // namespace NS_DisplayStringsData
