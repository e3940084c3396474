// Writes the seeds of the library-record fuzzer into the folder it is given: the built-in
// records of the gate, compressor, EQ, effect and patch libraries and the current state of a
// channel of each, as the console sends them, behind the fuzzer's four bytes of library, table,
// channel and entry.
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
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
    const std::string folder = argv[1];
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();

    // Library selector of the fuzzer, kind, a table and channel it has, a preset and a user
    // entry.
    const struct
    {
        std::uint8_t selector;
        std::uint32_t kind;
        std::uint8_t table;
        std::uint8_t channel;
        std::uint8_t preset;
        std::uint8_t user;
    } kinds[] = {
        {0, 2, 0, 5, 2, 10},  {1, 3, 1, 3, 7, 40}, {2, 4, 4, 1, 2, 100},
        {3, 6, 0, 1, 19, 60}, {4, 7, 0, 0, 1, 5},  {5, 8, 0, 0, 1, 33},
    };
    for (const auto& k : kinds) {
        CLibraryBase* library = memory.Library(k.kind);
        void* address = nullptr;
        std::uint32_t size = 0;
        if (library == nullptr || library->GetDataInfo(k.preset, &address, &size) != 0)
            return 1;
        Bytes preset(size);
        Bytes current(size);
        if (library->GetData(k.preset, preset.data(), size) != 0 ||
            library->GetCurrentData(k.table, k.channel, current.data(), size) != 0)
            return 1;
        const Bytes header = {k.selector, k.table, k.channel, k.user};
        preset.insert(preset.begin(), header.begin(), header.end());
        current.insert(current.begin(), header.begin(), header.end());
        const std::string stem = "kind" + std::to_string(k.kind);
        if (!SeedFile::Write(folder, stem + "-preset.bin", preset) ||
            !SeedFile::Write(folder, stem + "-current.bin", current))
            return 1;
    }
    return 0;
}
