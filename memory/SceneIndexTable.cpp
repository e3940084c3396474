/*
 * Checks and carries out moves and swaps of blocks in a table of big-endian 16-bit scene numbers.
 * CheckCondition has to accept the arguments before Insert or Swap is called with them, because
 * those two index the table without any checks of their own. Both only rearrange values, so a
 * table that names each scene once still does so afterwards.
 */
#include "memory/SceneIndexTable.h"
#include "model/MemStatus.h"

#include <algorithm>
#include <array>

namespace SceneIndexTable {

std::uint16_t Get(const std::uint8_t* table, std::uint16_t entry)
{
    // Assembled from single bytes, so the result depends on neither the host's byte order nor the
    // table's alignment. Entry 5 lies in bytes 10 and 11.
    return static_cast<std::uint16_t>(table[2 * entry] << 8 | table[2 * entry + 1]);
}

void Set(std::uint8_t* table, std::uint16_t entry, std::uint16_t raw)
{
    table[2 * entry] = static_cast<std::uint8_t>(raw >> 8);
    table[2 * entry + 1] = static_cast<std::uint8_t>(raw);
}

void SetIdentity(std::uint8_t* table)
{
    for (std::uint16_t e = 0; e < kNumEntries; ++e)
        Set(table, e, e);
}

namespace {

bool AnyReadOnly(std::uint32_t first, std::uint32_t last, ReadOnlyTest isReadOnly,
                 const void* owner)
{
    // last is included, so callers pass the end of a block minus one; a count of 0 has been
    // refused before that.
    for (std::uint32_t e = first; e <= last; ++e) {
        if (isReadOnly(owner, static_cast<std::uint16_t>(e)))
            return true;
    }
    return false;
}

} // namespace

int CheckCondition(std::uint16_t source, std::uint16_t destination, std::uint16_t count, bool swap,
                   ReadOnlyTest isReadOnly, const void* owner)
{
    // Kept in 32 bits so that a large count cannot wrap around and pass the range tests.
    const std::uint32_t sourceEnd = std::uint32_t{source} + count; // one past the block
    const std::uint32_t destinationEnd = std::uint32_t{destination} + count;
    if (source == destination || count == 0 || sourceEnd > kNumEntries)
        return kMemStatusOutOfRange;
    if (swap) {
        if (destinationEnd > kNumEntries)
            return kMemStatusOutOfRange;
        // Two blocks overlap when each begins before the other ends. With source 10 and count 5,
        // destination 14 is refused and 15 accepted.
        if (source < destinationEnd && destination < sourceEnd)
            return kMemStatusOutOfRange;
        if (AnyReadOnly(source, sourceEnd - 1, isReadOnly, owner) ||
            AnyReadOnly(destination, destinationEnd - 1, isReadOnly, owner))
            return kMemStatusReadOnly;
        return kMemStatusOK;
    }
    if (destination > kNumEntries)
        return kMemStatusOutOfRange;
    // A block cannot be moved into itself. For source 10 and count 3, destinations 11 and 12 fail;
    // 13 passes and moves nothing.
    if (destination > source && destination < sourceEnd)
        return kMemStatusOutOfRange;
    // Every position between the block and its destination shifts, so each of them must be
    // writable, not only the two blocks.
    const std::uint32_t first = std::min<std::uint32_t>(source, destination);
    // For source 10 and count 3, destination 20 tests entries 10 to 19 and destination 5 tests
    // entries 5 to 12.
    const std::uint32_t last = std::max<std::uint32_t>(sourceEnd, destination) - 1;
    if (AnyReadOnly(first, last, isReadOnly, owner))
        return kMemStatusReadOnly;
    return kMemStatusOK;
}

void Insert(std::uint8_t* table, std::uint16_t source, std::uint16_t destination,
            std::uint16_t count)
{
    std::array<std::uint16_t, kNumEntries> values{};
    for (std::uint16_t e = 0; e < kNumEntries; ++e)
        values[e] = Get(table, e);
    auto first = values.begin() + source;
    auto last = first + count;
    auto to = values.begin() + destination;
    // Either way the block and its neighbours trade places by one rotation. From 0 1 2 3 4 5,
    // moving two values from 3 to 1, or two from 1 to 5, gives 0 3 4 1 2 5.
    if (to < first)
        std::rotate(to, first, last);
    else
        std::rotate(first, last, to);
    for (std::uint16_t e = 0; e < kNumEntries; ++e)
        Set(table, e, values[e]);
}

void Swap(std::uint8_t* table, std::uint16_t source, std::uint16_t destination, std::uint16_t count)
{
    for (std::uint16_t i = 0; i < count; ++i) {
        // Both values are read before either is written; the blocks must be disjoint, or later
        // steps would pick up values already exchanged.
        const std::uint16_t a = Get(table, static_cast<std::uint16_t>(source + i));
        const std::uint16_t b = Get(table, static_cast<std::uint16_t>(destination + i));
        Set(table, static_cast<std::uint16_t>(source + i), b);
        Set(table, static_cast<std::uint16_t>(destination + i), a);
    }
}

} // namespace SceneIndexTable
