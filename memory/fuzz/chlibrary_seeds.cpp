// Writes the seeds of the channel-library fuzzer into the folder it is given: a stored channel
// of every module with channels, as an entry and as current data, each with the switch that
// has the fuzzer keep its checksum right.
#include "memory/CChLibrary.h"
#include "memory/CMixerMemory.h"
#include "model/MemStatus.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    auto* library = dynamic_cast<CChLibrary*>(memory.GetLibraries()[1]);
    if (library == nullptr)
        return 1;
    bool ok = true;
    const std::uint16_t modules[] = {0, 1, 2, 4};
    for (const std::uint16_t module : modules) {
        const auto entry = static_cast<std::uint16_t>(10 + module);
        if (library->Store(module, 1, entry, 0x1FFF) != kMemStatusOK)
            return 1;
        Bytes raw(library->ModuleDataSize(module));
        if (library->GetData(entry, raw.data(), static_cast<std::uint32_t>(raw.size())) != 0)
            return 1;
        Bytes asEntry{2, static_cast<std::uint8_t>(entry), 0};
        asEntry.insert(asEntry.end(), raw.begin(), raw.end());
        Bytes asCurrent{3, static_cast<std::uint8_t>(module), 1};
        asCurrent.insert(asCurrent.end(), raw.begin(), raw.end());
        ok = SeedFile::Write(argv[1], "entry-" + std::to_string(module), asEntry) && ok;
        ok = SeedFile::Write(argv[1], "current-" + std::to_string(module), asCurrent) && ok;
    }
    return ok ? 0 : 1;
}
