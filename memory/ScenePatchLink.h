#pragma once

#include <cstdint>

class CLibraryBase;

// The patch entries the current scene is linked to, as the patch libraries set them after a
// store or a recall: the scene memory (library 0) keeps them in the current scene.
namespace ScenePatchLink {

void SetCurrentInPatch(CLibraryBase** libraries, std::uint16_t patch);
void SetCurrentOutPatch(CLibraryBase** libraries, std::uint16_t patch);

} // namespace ScenePatchLink
