#pragma once

#include <cstdint>

class CMixerMemoryBase;

// The patch entries the current scene is linked to, as the patch libraries set them after a
// store or a recall. The links live in the current scene's word at bytes 18-19 (big-endian):
// bits 0-6 the output patch, bit 7 and bits 10-15 the input patch (its bit 0, then bits 1-6);
// 0 is no link, 1 to 33 a patch library entry.
namespace ScenePatchLink {

constexpr std::uint16_t kMaxPatch = 33;

void SetCurrentInPatch(CMixerMemoryBase* memory, std::uint16_t patch);
void SetCurrentOutPatch(CMixerMemoryBase* memory, std::uint16_t patch);
// A stored link above 33 reads as none.
std::uint16_t GetCurrentInPatch(const CMixerMemoryBase* memory);
std::uint16_t GetCurrentOutPatch(const CMixerMemoryBase* memory);

} // namespace ScenePatchLink
