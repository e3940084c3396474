// Feeds arbitrary lines to the library commands, as a script or a person types them, on a
// console memory with every library the memory builds and an automix library beside it (whose
// current automix is set once, so that stores reach the entries): any line must be answered,
// refused with a reason or run, and a refused line must leave the memory's libraries as they
// were.
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/LibraryCommand.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The number of entries with data in every library, to see that a refusal changed nothing.
std::uint32_t EntriesWithData(CMixerMemory& memory)
{
    std::uint32_t count = 0;
    for (std::uint32_t kind = 0; kind < CMixerMemoryBase::kNumLibraries; ++kind) {
        CLibraryBase* library = memory.GetLibraries()[kind];
        if (library == nullptr)
            continue;
        for (std::uint32_t e = 0; e < library->GetNumLibrary() && e <= 0xFFFF; ++e)
            count += library->HasValidData(static_cast<std::uint16_t>(e)) ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CMixerMemory* memory = [] {
        auto* m = new CMixerMemory;
        m->Initialize();
        m->PowerOnReset();
        return m;
    }();
    static CAutomixLibrary* automix = [] {
        auto* a = new CAutomixLibrary;
        a->Initialize(memory->GetElements());
        std::vector<std::uint8_t> current(CAutomixLibrary::kHeaderSize + 100, 7);
        std::memset(current.data(), 0, CAutomixLibrary::kHeaderSize);
        std::memcpy(&current[CAutomixLibrary::kSignatureOffset], "AmxFile ", 9);
        current[CAutomixLibrary::kDataSizeOffset + 3] = 100;
        a->SetCurrentData(current.data(), std::uint32_t(current.size()), 0, 0);
        return a;
    }();
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::uint32_t before = EntriesWithData(*memory);
    const LibraryCommand::Answer answer = LibraryCommand::Run(*memory, line, automix);
    if (answer.text.empty())
        std::abort();
    if (!answer.understood && EntriesWithData(*memory) != before)
        std::abort();
    return 0;
}
