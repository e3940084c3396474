// Writes the seeds of the scene-image fuzzer into the folder it is given: scenes compressed by
// the scene memory itself (the power-on scene, an edited one, the undo scene), each behind the
// byte that picks the number it is handed to and the byte of flags.
#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "model/CElement.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;

Bytes Raw(CSceneMemory* scenes, std::uint16_t entry, std::uint8_t number, std::uint8_t flags)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    Bytes out{number, flags};
    if (scenes->GetDataInfo(entry, &address, &size) == 0)
        out.insert(out.end(), static_cast<const std::uint8_t*>(address),
                   static_cast<const std::uint8_t*>(address) + size);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    CSceneMemory* scenes = memory.GetSceneMemory();
    CElement** elements = memory.GetElements();
    const Bytes initial = Raw(scenes, 1, 10, 0);

    for (std::uint32_t c = 0; c < 40; ++c)
        elements[kInputFader]->SetIndParam(c, 0, static_cast<std::int32_t>(c * 23), kAll);
    elements[kInputEQ]->SetIndParam(7, 2, 40, kAll);
    scenes->Store(0, 0, 5, kAll);
    const Bytes edited = Raw(scenes, 5, 20, 2);
    scenes->Recall(0, 0, 1, kAll);
    const Bytes undo = Raw(scenes, 0, 0, 0);
    Bytes shadow = edited;
    shadow[0] = 130; // the shadow of scene 29, protection overridden
    shadow[1] = 3;

    const struct
    {
        const char* name;
        const Bytes& bytes;
    } seeds[] = {
        {"initial.scene", initial},
        {"edited.scene", edited},
        {"undo.scene", undo},
        {"shadow.scene", shadow},
    };
    for (const auto& seed : seeds) {
        if (seed.bytes.size() < 3 || !SeedFile::Write(folder, seed.name, seed.bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], seed.name);
            return 1;
        }
    }
    return 0;
}
