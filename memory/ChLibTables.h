#pragma once

#include "memory/CCollectionBase.h"

#include <cstdint>

// The element tables of the channel library: one version table per module (input, bus, AUX,
// matrix, stereo), versions 0 to 2.
namespace ChLibTables {
constexpr std::uint32_t kNumModules = 5;
constexpr std::uint16_t kNumVersions = 3;
extern const CCollectionBase::VerCtrl* const ChLibVerTables[kNumModules];
} // namespace ChLibTables
