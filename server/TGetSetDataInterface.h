#pragma once

#include <cstdint>
#include <vector>

// How a bulk transfer reads and writes the entries of one library or collection. current
// selects current data (a = channel kind, b = channel within it) instead of a stored entry
// (a = entry number); transferForm selects the console's compressed transfer form where the
// target has one. Results are 0 or the target's negative status code. Every accessor takes the
// server lock around its work.
class TGetSetDataInterface
{
public:
    virtual ~TGetSetDataInterface() = default;

    // Reads the entry into out (resized to what it holds).
    virtual int getData(bool current, std::uint16_t a, std::uint16_t b,
                        std::vector<std::uint8_t>& out, std::uint16_t first, bool transferForm) = 0;
    // The number of bytes the entry holds; 0 for an empty one.
    virtual std::uint32_t getDataInfo(bool current, std::uint16_t a, std::uint16_t first) const
    {
        (void)current;
        (void)a;
        (void)first;
        return 0;
    }
    virtual int setData(bool current, std::uint16_t a, std::uint16_t b, const void* data,
                        std::uint32_t size, bool transferForm) = 0;
    // Whether an empty dump of a stored entry clears it through the server's library access.
    virtual bool regularCase() const { return true; }
};
