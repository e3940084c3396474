/*
 * Describes a small library kind through compile-time tables: Row builds the rows, the rows form
 * one element table per readable version, and kVerTable is indexed by the version number itself.
 * The constructor fills in the counts and element numbers kept in the base class, and Initialize
 * sets the version table before it calls InitializeSizes. TableOfVersion reaches the same tables
 * without an instance.
 */
#pragma once

#include "ElementNumbers.h"
#include "memory/CLibraryBase.h"
#include "model/MemUtilities.h"

#include <cstdint>

namespace fuzzlibrary {

constexpr CCollectionBase::ElementRow Row(std::uint16_t element, std::uint16_t first,
                                          std::uint16_t last, std::uint16_t channels,
                                          std::uint16_t flags)
{
    // The struct's order differs from the parameters': Row(kInputFader, 0, 1, 1, 0xE000) becomes
    // {1, kInputFader, 1, 0, 0xE000, 0}.
    return {channels, element, last, first, flags, 0};
}

inline constexpr CCollectionBase::ElementRow kRows2[] = {
    Row(kBackupGtLibraryTitle, 0, 15, 1, 0xC000), Row(kSceneVersion, 0, 0, 1, 0x9000),
    Row(kSceneAttribute, 0, 0, 1, 0x1000),        Row(kInputFader, 0, 1, 1, 0xE000),
    Row(kInputChannelOn, 0, 0, 1, 0xE000),        Row(kInputAttenuator, 0, 0, 1, 0xE000),
    Row(kStereoBalance, 0, 0, 2, 0xD000),         Row(kSetupUserDefine, 0, 1, 4, 0xF000),
    Row(kSceneRecallSafeEnable, 0, 1, 1, 0xC000), Row(kSceneCheckSum, 0, 0, 1, 0x1000),
};
// The count is written by hand and must follow the rows above, here five lines of two.
inline constexpr CCollectionBase::ElementTable kTable2 = {10, kRows2};

inline constexpr CCollectionBase::ElementRow kRows1[] = {
    Row(kBackupGtLibraryTitle, 0, 15, 1, 0xC000), Row(kSceneVersion, 0, 0, 1, 0x9000),
    Row(kSceneAttribute, 0, 0, 1, 0x1000),        Row(kInputFader, 0, 0, 1, 0xE000),
    Row(kInputChannelOn, 0, 0, 1, 0xE000),        Row(kSceneCheckSum, 0, 0, 1, 0x1000),
};
inline constexpr CCollectionBase::ElementTable kTable1 = {6, kRows1};
// Names the one element of version 1 that needs converting; its row there covers index 0 only,
// while version 2 has 0 and 1.
inline constexpr CCollectionBase::ConvertRow kConvertRows1[] = {
    {kInputFader, 0, kParamKindU8, mem_upConvertFader00dB},
};
inline constexpr CCollectionBase::ConvertList kConvert1 = {1, kConvertRows1};

// Version 0 cannot be read.
inline constexpr CCollectionBase::VerCtrl kVerTable[] = {
    {nullptr, nullptr},
    {&kTable1, &kConvert1},
    {&kTable2, nullptr},
};

} // namespace fuzzlibrary

// A library kind for the image fuzzer and its seeds: values of every width, a channel-block row
// and an older version whose faders were 8-bit, so that imports walk the conversion as well.
class FuzzLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kEntries = 8;
    static constexpr std::uint32_t kPresets = 1;
    static constexpr std::uint16_t kCurrent = 2;

    explicit FuzzLibrary(CMixerMemoryBase* memory, const std::uint8_t* presets = nullptr)
        : CLibraryBase(memory)
    {
        m_currentVersion = kCurrent;
        m_lastVersion = kCurrent;
        m_numEntries = kEntries;
        // Without a preset table the count is 0, which also makes m_readOnlyLast 0 below; with
        // one, both become 1.
        m_numPresets = presets != nullptr ? kPresets : 0;
        m_numExtraBlocks = 1;
        m_presetTable = presets;
        m_readOnlyFirst = 0;
        m_readOnlyLast = static_cast<std::uint16_t>(m_numPresets);
        m_numberElement = kBackupMemoryGtLibrary;
        m_numberLastIndex = 1;
        m_titleElement = kBackupGtLibraryTitle;
    }

    int Initialize() override
    {
        m_verCtrlTable = fuzzlibrary::kVerTable;
        InitializeSizes();
        return 0;
    }

    // The element table of a version, for the seeds of the older one.
    static const ElementTable* TableOfVersion(std::uint16_t version)
    {
        // The table has entries 0 to 2, so the test keeps the index inside it; version 0 yields
        // null just like version 3. Raising kCurrent needs a new entry in kVerTable.
        return version <= kCurrent ? fuzzlibrary::kVerTable[version].table : nullptr;
    }
};
