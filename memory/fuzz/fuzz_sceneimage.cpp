// Feeds arbitrary bytes to the scene memory as a stored scene handed in from outside (SetData of
// a scene entry, as bulk synchronisation and library files do). The first byte picks the number
// (0 the undo scene, 1..100 a scene, 101..200 a shadow); bit 0 of the second overrides
// protection and bit 1 puts a right checksum into the image, so that damaged packed bytes
// reach the expansion instead of stopping at the checksum. The rest is the compressed scene.
//
// A refused scene must leave its file and the scene edit buffer exactly as they were; an accepted
// one must expand again to a whole record, and the scenes it recalls into must recall.
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneFileStore.h"
#include "memory/SceneRecordFormat.h"
#include "model/CElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;

[[noreturn]] void fail(const char* what, unsigned number, int status)
{
    std::fprintf(stderr, "scene image: %s (number %u, status %d)\n", what, number, status);
    std::abort();
}

CMixerMemory& Memory()
{
    static std::unique_ptr<CMixerMemory> memory = [] {
        auto m = std::make_unique<CMixerMemory>();
        m->Initialize();
        m->PowerOnReset();
        // A few stored scenes, one of them protected, so that overwrites and refusals of
        // protected entries are reached.
        CSceneMemory* scenes = m->GetSceneMemory();
        scenes->Store(0, 0, 2, kAll);
        scenes->Store(0, 0, 3, kAll);
        scenes->SetProtect(3, 1, kAll);
        return m;
    }();
    return *memory;
}

std::vector<std::uint8_t> FileOf(CSceneMemory* scenes, std::uint16_t number)
{
    std::vector<std::uint8_t> data(CSceneMemory::kMinWorkSize + 16);
    void* address = nullptr;
    std::uint32_t size = 0;
    // The raw form as the console would read it back; empty entries have none.
    if (scenes->GetDataInfo(number, &address, &size) != 0)
        return {};
    data.assign(static_cast<const std::uint8_t*>(address),
                static_cast<const std::uint8_t*>(address) + size);
    return data;
}

std::vector<std::uint8_t> EditBuffer(CMixerMemory& memory, std::uint32_t size)
{
    const std::uint8_t* base = memory.GetSceneBaseAddress();
    return std::vector<std::uint8_t>(base, base + size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    CMixerMemory& memory = Memory();
    CSceneMemory* scenes = memory.GetSceneMemory();
    const auto number = static_cast<std::uint16_t>(data[0] % CSceneMemory::kNumRawNumbers);
    const std::uint8_t force = (data[1] & 0x01) != 0 ? 1 : 0;
    std::vector<std::uint8_t> image(data + 2, data + size);
    if ((data[1] & 0x02) != 0 && image.size() >= 2)
        SceneRecordFormat::SetCheckSum(image.data(), static_cast<std::uint32_t>(image.size()));
    // Scenes 2 and 3 and their shadows keep what they hold; any other number starts empty, so
    // that the memory file does not fill up over the run. The index table stays as the reset
    // left it: number n is file n.
    const bool kept = number == 2 || number == 3 || number == CSceneMemory::kNumScenes + 1 ||
                      number == CSceneMemory::kNumScenes + 2;
    if (!kept)
        scenes->FileStore()->Empty(number);

    const std::vector<std::uint8_t> fileBefore = FileOf(scenes, number);
    const std::vector<std::uint8_t> editBefore = EditBuffer(memory, scenes->GetSceneSize());
    const int status = scenes->SetData(number, image.empty() ? nullptr : image.data(),
                                       static_cast<std::uint32_t>(image.size()), kAll, force);
    if (status != 0) {
        if (FileOf(scenes, number) != fileBefore)
            fail("a refused scene changed its entry", number, status);
        if (EditBuffer(memory, scenes->GetSceneSize()) != editBefore)
            fail("a refused scene changed the edit buffer", number, status);
        return 0;
    }

    std::vector<std::uint8_t> record(CSceneMemory::kMinWorkSize + 16);
    const int expanded = scenes->GetDataWithExpand(number, record.data(), nullptr);
    if (expanded != 0)
        fail("an accepted scene does not expand", number, expanded);
    if (number >= 2 && number < CSceneMemory::kNumScenes) {
        const int recalled = scenes->Recall(0, 0, number, kAll);
        if (recalled != 0)
            fail("an accepted scene does not recall", number, recalled);
        // Back to the initial scene, so that every input starts from the same model.
        scenes->Recall(0, 0, 1, kAll);
    }
    if (!kept)
        scenes->FileStore()->Empty(number);
    return 0;
}
