#pragma once

#include "ElementNumbers.h"

#include "memory/CCollectionBase.h"

#include <cstdint>

// Rows of the element tables of the collections.
namespace CollectionRows {

constexpr CCollectionBase::ElementRow Row(std::uint16_t element, std::uint16_t first,
                                          std::uint16_t last, std::uint16_t channels,
                                          std::uint16_t flags)
{
    return {channels, element, last, first, flags, 0};
}

// Collected and delivered, from channel 0.
constexpr std::uint16_t kFromChannel0 = 0xD000;
// Collected and delivered; the bank is the channel.
constexpr std::uint16_t kBankChannel = 0xE000;
// Collected and delivered; the bank selects a block of channels.
constexpr std::uint16_t kBankBlock = 0xF000;

// Every collection image begins with its title, version and attribute.
constexpr CCollectionBase::ElementRow kTitleRow = Row(kSceneTitle, 0, 15, 1, 0x1000);
constexpr CCollectionBase::ElementRow kVersionRow = Row(kSceneVersion, 0, 0, 1, 0x9000);
constexpr CCollectionBase::ElementRow kAttributeRow = Row(kSceneAttribute, 0, 0, 1, 0x1000);
// ... and ends with its checksum.
constexpr CCollectionBase::ElementRow kCheckSumRow = Row(kSceneCheckSum, 0, 0, 1, 0x1000);
constexpr CCollectionBase::ElementRow kSetupCheckSumRow = Row(kSetupCheckSum, 0, 0, 1, 0x1000);

template <std::uint32_t N>
constexpr CCollectionBase::ElementTable Table(const CCollectionBase::ElementRow (&rows)[N])
{
    return {N, rows};
}

} // namespace CollectionRows
