/*
 * Finds the words a string table shows for a value and the thresholds of a meter table. The first
 * lookup fills one registry from the builders in NS_DisplayStringsData; after that its maps are
 * only read, and just the cached count of an entry still changes. String lookups turn number and
 * frequency into the registered number before they search the map, while meter lookups use their
 * number unchanged.
 */
#include "server/NS_DisplayStrings.h"

#include "server/NS_DisplayStringsData.h"

#include <atomic>
#include <map>
#include <memory>

namespace NS_DisplayStrings {

namespace {

// An unregistered number shows nothing rather than the words of an unrelated table.
const char* const kEmptyTable[] = {nullptr, ""};

struct StringEntry
{
    const char* const* table = nullptr;
    // -1 until first counted; counting is cheap but widgets ask on every repaint.
    mutable std::atomic<int> count{-1};
};

struct Registry
{
    std::map<int, std::unique_ptr<StringEntry>> strings;
    std::map<int, NS_DisplayStringsData::RegisteredMeter> meters;

    Registry()
    {
        auto add = [this](const std::vector<NS_DisplayStringsData::RegisteredStrings>& list) {
            for (const auto& r : list) {
                auto entry = std::make_unique<StringEntry>();
                entry->table = r.table;
                // A number given twice keeps the table added last, so a name table would win over
                // a scale table.
                strings[r.number] = std::move(entry);
            }
        };
        add(NS_DisplayStringsData::scaleTables());
        add(NS_DisplayStringsData::nameTables());
        for (const auto& m : NS_DisplayStringsData::meterTables())
            meters[m.number] = m;
    }
};

const Registry& registry()
{
    // Built on the first call; other threads that call meanwhile wait until it is complete.
    static const Registry r;
    return r;
}

const StringEntry* findEntry(int number, int frequencyHz)
{
    const auto& strings = registry().strings;
    const auto it = strings.find(resolveTableNumber(number, frequencyHz));
    return it == strings.end() ? nullptr : it->second.get();
}

} // namespace

int resolveTableNumber(int number, int frequencyHz)
{
    if (number != 6 && number != 7)
        return number;
    // A frequency that is not positive cannot be the console's; read it as the default.
    const int hz = frequencyHz > 0 ? frequencyHz : kDefaultFrequencyHz;
    // Table 7 at 44100 Hz is 7000 + 441 = 7441.
    return number * 1000 + hz / 100;
}

const char* const* stringTable(int number, int frequencyHz)
{
    const StringEntry* entry = findEntry(number, frequencyHz);
    return entry ? entry->table : kEmptyTable;
}

int maxStringIndex(int number, int frequencyHz)
{
    const StringEntry* entry = findEntry(number, frequencyHz);
    if (!entry)
        return 0;
    // Two threads may both read -1 and count; the table does not change, so both store the same
    // number.
    int count = entry->count.load(std::memory_order_acquire);
    if (count < 0) {
        count = 0;
        while (entry->table[count])
            ++count;
        entry->count.store(count, std::memory_order_release);
    }
    return count;
}

bool isRegisteredTable(int number, int frequencyHz)
{
    return findEntry(number, frequencyHz) != nullptr;
}

const char* tableEntry(int number, int value, int frequencyHz)
{
    const char* const* table = stringTable(number, frequencyHz);
    const int max = maxStringIndex(number, frequencyHz);
    // table[max] is the null marker, hence max + 1. An unregistered number has max 0 and reads the
    // empty string at index 1.
    return (value >= 0 && value < max) ? table[value] : table[max + 1];
}

const std::uint16_t* meterTable(int number, int& maxIndex)
{
    const auto& meters = registry().meters;
    const auto it = meters.find(number);
    if (it == meters.end() || it->second.count <= 0 || !it->second.values) {
        maxIndex = 0;
        return nullptr;
    }
    maxIndex = it->second.count - 1;
    return it->second.values;
}

} // namespace NS_DisplayStrings
