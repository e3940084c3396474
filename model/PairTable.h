#pragma once

#include <cstdint>

// What a pair copy copies: rows of an element and an inclusive parameter range.
struct PairTableRow
{
    std::uint16_t element; // global element number
    std::uint16_t firstIndex;
    std::uint16_t lastIndex;
    // 1: through the element's SetIndParamAndDirty, so that its rule runs; 0: SetRelatedParam.
    std::uint16_t how;
};

constexpr std::uint16_t kPairCopyRelated = 0;
constexpr std::uint16_t kPairCopyWithRule = 1;

// The largest table (the input channels') sets the capacity; rows past count are unused.
constexpr unsigned kMaxPairTableRows = 27;

struct PairTable
{
    std::uint16_t count;
    PairTableRow rows[kMaxPairTableRows];
};

extern const PairTable ChPairTbl;
extern const PairTable BusPairTbl;
extern const PairTable AUXPairTbl;
