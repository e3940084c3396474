/*
 * Packs two patch links into one big-endian word of the live scene and unpacks them again. Each
 * setter reads the word, replaces only its own bits and writes it back, so the other link
 * survives. Without a memory or a current scene the setters do nothing and the getters report no
 * link.
 */
#include "memory/ScenePatchLink.h"

#include "memory/CMixerMemoryBase.h"

namespace {

constexpr std::uint32_t kLinkWordOffset = 18;
constexpr std::uint16_t kOutPatchBits = 0x007F;
constexpr std::uint16_t kInPatchLowBit = 0x0080;
constexpr std::uint16_t kInPatchHighBits = 0xFC00;
// The shift is 9, not 10, because the patch number still carries its bit 0, which lands on word
// bit 9 and is masked off.
constexpr unsigned kInPatchHighShift = 9; // patch bits 1-6 to word bits 10-15

// The live scene, whatever image a library is recalling into.
std::uint8_t* LinkWord(const CMixerMemoryBase* memory)
{
    return memory != nullptr && memory->GetSceneBaseAddress() != nullptr
               ? memory->GetSceneBaseAddress() + kLinkWordOffset
               : nullptr;
}

std::uint16_t ReadWord(const std::uint8_t* word)
{
    return std::uint16_t(word[0] << 8 | word[1]);
}

void WriteWord(std::uint8_t* word, std::uint16_t value)
{
    word[0] = std::uint8_t(value >> 8);
    word[1] = std::uint8_t(value);
}

std::uint16_t Checked(std::uint16_t patch)
{
    // Applied on writing and on reading, so an out-of-range number is neither stored nor reported.
    return patch > ScenePatchLink::kMaxPatch ? 0 : patch;
}

} // namespace

namespace ScenePatchLink {

void SetCurrentInPatch(CMixerMemoryBase* memory, std::uint16_t patch)
{
    std::uint8_t* word = LinkWord(memory);
    if (word == nullptr)
        return;
    patch = Checked(patch);
    // Bits 0-6, the output link, and bits 8-9 are kept.
    std::uint16_t value = ReadWord(word) & ~(kInPatchLowBit | kInPatchHighBits);
    value |= (patch & 1) != 0 ? kInPatchLowBit : 0;
    // Patch 33 sets 0x0080 for its low bit and gives 0x4200 here, masked to 0x4000: together
    // 0x4080.
    value |= std::uint16_t(patch << kInPatchHighShift) & kInPatchHighBits;
    WriteWord(word, value);
}

void SetCurrentOutPatch(CMixerMemoryBase* memory, std::uint16_t patch)
{
    std::uint8_t* word = LinkWord(memory);
    if (word == nullptr)
        return;
    const std::uint16_t value = (ReadWord(word) & ~kOutPatchBits) | Checked(patch);
    WriteWord(word, value);
}

std::uint16_t GetCurrentInPatch(const CMixerMemoryBase* memory)
{
    const std::uint8_t* word = LinkWord(memory);
    if (word == nullptr)
        return 0;
    const std::uint16_t value = ReadWord(word);
    // The reverse of the setter: 0x4000 >> 9 is 32, and the low bit makes it 33.
    const auto patch = std::uint16_t((value & kInPatchHighBits) >> kInPatchHighShift |
                                     ((value & kInPatchLowBit) != 0 ? 1 : 0));
    return Checked(patch);
}

std::uint16_t GetCurrentOutPatch(const CMixerMemoryBase* memory)
{
    const std::uint8_t* word = LinkWord(memory);
    return word == nullptr ? 0 : Checked(ReadWord(word) & kOutPatchBits);
}

} // namespace ScenePatchLink
