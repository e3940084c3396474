#pragma once

#include "ElementNumbers.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemoryBase.h"
#include "model/MemStatus.h"

#include <array>
#include <cstring>
#include <iterator>

// A small gate library for tests of what acts on a console memory's libraries, whatever the
// memory builds itself: 129 entries shown from 1, the undo entry, two presets ("Gate" with
// attack 5, "Ducking" with attack 6) and user entries 3 to 128, each holding one input
// channel's kInputGate kGateType .. kGateThreshold.
class SmallGateLibrary : public CLibraryBase
{
public:
    static constexpr std::uint32_t kLength = 28;
    static constexpr std::uint32_t kPresets = 2;
    static constexpr std::uint32_t kAttack = 6; // kGateAttack
    static constexpr std::int32_t kPresetAttack = 5;

    explicit SmallGateLibrary(CMixerMemoryBase* memory) : CLibraryBase(memory)
    {
        m_numEntries = 129;
        m_numPresets = kPresets;
        m_presetTable = Presets().data();
        m_readOnlyFirst = 0;
        m_readOnlyLast = kPresets;
        m_firstDisplayNumber = 1;
        m_numberElement = kBackupMemoryGtLibrary;
        m_titleElement = kBackupGtLibraryTitle;
    }
    int Initialize() override
    {
        // The header, the type bit at 19, attack, range, hold and decay at 20-23, the
        // threshold word at 24-25, the checksum at 26.
        static constexpr ElementRow kRows[] = {
            {1, kBackupGtLibraryTitle, 15, 0, 0xC000, 0}, {1, kSceneVersion, 0, 0, 0x8000, 0},
            {1, kSceneAttribute, 0, 0, 0x1000, 0},        {1, kInputGate, 10, 5, 0xE000, 0},
            {1, kSceneCheckSum, 0, 0, 0x1000, 0},
        };
        static constexpr ElementTable kTable = {std::size(kRows), kRows};
        static constexpr VerCtrl kVerTable[] = {{&kTable, nullptr}};
        m_verCtrlTable = kVerTable;
        InitializeSizes();
        return kMemStatusOK;
    }

    // Puts library (or none) into the memory's slot of kind, in place of what was there.
    static void Replace(CMixerMemoryBase& memory, std::uint32_t kind, CLibraryBase* library)
    {
        CLibraryBase** libraries = memory.GetLibraries();
        delete libraries[kind];
        libraries[kind] = library;
        if (library != nullptr)
            library->Initialize();
    }

private:
    using Block = std::array<std::uint8_t, kPresets * kLength>;

    static const Block& Presets()
    {
        static const Block block = [] {
            Block b{};
            const char* titles[kPresets] = {"Gate", "Ducking"};
            for (std::uint32_t p = 0; p < kPresets; ++p) {
                std::uint8_t* r = b.data() + p * kLength;
                std::memset(r, ' ', kTitleLength);
                std::memcpy(r, titles[p], std::strlen(titles[p]));
                r[20] = static_cast<std::uint8_t>(kPresetAttack + p);
                std::uint16_t sum = 0;
                for (std::uint32_t i = 0; i + 2 < kLength; i += 2)
                    sum = static_cast<std::uint16_t>(sum + ((r[i] << 8) | r[i + 1]));
                sum = static_cast<std::uint16_t>(~sum);
                r[kLength - 2] = static_cast<std::uint8_t>(sum >> 8);
                r[kLength - 1] = static_cast<std::uint8_t>(sum);
            }
            return b;
        }();
        return block;
    }
};
