#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A function message from the console, decoded and checked.
struct TSysExFunction
{
    int code = 0;        // f × 256 + operation bits
    int library = 0;     // library number of the console memory
    std::uint32_t x = 0; // entry number as received
    std::uint32_t y = 0; // second 14-bit number (channel word, protection, patch, entry)
    std::uint32_t z = 0; // third 14-bit number (output patch of a patch link)
    std::uint16_t entry = 0;
    std::uint16_t channelKind = 0;
    std::uint16_t channel = 0;
    std::vector<std::uint8_t> title; // the 16 title bytes of a set-title
    std::uint32_t planes = 0;        // dirty planes the change is to be marked with
};

// A whole bulk dump from the console, all its blocks joined and unpacked.
struct TSysExBulkDump
{
    std::uint8_t category = 0;
    int wireNumber = 0; // as received; the reply key
    int number = 0;     // the library's internal number
    std::vector<std::uint8_t> data;
};

// Where the reader puts what it decoded. The reader checks every message before it calls
// any of these, so a refused message reaches none of them.
class ISysExInputSink
{
public:
    virtual ~ISysExInputSink() = default;

    // The console answered the online query.
    virtual void consoleOnline() = 0;
    virtual bool isOnline() const = 0;
    // The whole message for the meter or time-code observer; false when none is registered.
    virtual bool meterReply(const std::uint8_t* bytes, std::size_t length) = 0;
    virtual bool timeCodeReply(const std::uint8_t* bytes, std::size_t length) = 0;

    // The server lock, held for the whole of one message.
    virtual void lockModel() = 0;
    virtual void unlockModel() = 0;
    // Parameters and channels of a global element; false when there is no such element.
    virtual bool elementShape(std::uint32_t element, std::uint32_t* params,
                              std::uint32_t* channels) const = 0;
    // One value from the console for (element, index, channel), channel as addressed.
    virtual void writeConsoleValue(std::uint32_t element, std::uint32_t index,
                                   std::uint32_t channel, std::int32_t value) = 0;
    // True when the function was carried out.
    virtual bool applyFunction(const TSysExFunction& function) = 0;
    // Wakes the change-notification thread after function messages.
    virtual void changesApplied() = 0;

    // The size the library's index table must have; 0 when it has none.
    virtual std::size_t indexTableSize(int library) const = 0;
    // True when the library took the table.
    virtual bool takeIndexTable(int library, const std::uint8_t* table, std::size_t length) = 0;

    // True when the category names a library of the library map.
    virtual bool knowsCategory(std::uint8_t category) const = 0;
    // True when the accessor took (or, for empty data, cleared) the entry.
    virtual bool takeBulkDump(const TSysExBulkDump& dump) = 0;
    // Progress of a running bulk task: blocks to come, and one block accepted.
    virtual void bulkBlocksExpected(int count) {}
    virtual void bulkBlockAccepted() {}
};
