#pragma once

#include <cstdint>

// The scene index table: for every scene entry the raw scene number whose file holds it, as
// big-endian 16-bit values. Sorting and moving scenes only permute these values.
namespace SceneIndexTable {

constexpr std::uint16_t kNumEntries = 101;
constexpr std::uint32_t kSizeBytes = kNumEntries * 2;

std::uint16_t Get(const std::uint8_t* table, std::uint16_t entry);
void Set(std::uint8_t* table, std::uint16_t entry, std::uint16_t raw);
// Entry e holds raw scene e.
void SetIdentity(std::uint8_t* table);

// Whether the entry at a position is read-only.
using ReadOnlyTest = bool (*)(const void* owner, std::uint16_t entry);

// 0, or -1 for the same block, an empty or too long block or overlapping blocks, or -5 when an
// entry that the move would shift is read-only.
int CheckCondition(std::uint16_t source, std::uint16_t destination, std::uint16_t count, bool swap,
                   ReadOnlyTest isReadOnly, const void* owner);
// Moves the count values from source to stand before position destination, shifting those
// between; destination may be one past the last entry.
void Insert(std::uint8_t* table, std::uint16_t source, std::uint16_t destination,
            std::uint16_t count);
// Exchanges the count values at source with those at destination.
void Swap(std::uint8_t* table, std::uint16_t source, std::uint16_t destination,
          std::uint16_t count);

} // namespace SceneIndexTable
