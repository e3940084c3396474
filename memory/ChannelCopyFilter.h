#pragma once

#include <cstdint>

class CElement;

// Which values a channel paste carries: the user's paste choices are preference switches of the
// console ("kSetupPreference" channels 23-30). Each filter answers true to deliver a value.

// The channel copier's paste filter.
bool mem_CopyFilter(CElement** elements, std::uint32_t element, std::uint32_t index,
                    std::uint32_t channel, std::int32_t value, std::uint32_t kinds);
// What a channel image never carries: the link and key-in settings of the dynamics, and an
// AUX pan whose pair has its pan linked.
bool mem_ChLibFilter(CElement** elements, std::uint32_t element, std::uint32_t index,
                     std::uint32_t channel, std::int32_t value, std::uint32_t kinds);

// The on switches of the input sends (kInputAUX) and of the to-matrix sends.
bool IsAUXOn(std::uint32_t index);
bool IsMatrixOn(std::uint32_t index);
