// Writes the seeds of the console's bulk-dump fuzzer into the folder it is given: the images
// an emulated console dumps for entries of every category, after a few stores, each behind
// its category selector and entry number.
#include "console/CConsoleBulkStore.h"
#include "console/CEmulatedConsole.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    CEmulatedConsole console;
    console.set("kInputFader", "kFader", 3, 600);
    console.library("store scene 4");
    console.memory().Library(4)->Store(0, 3, 41, CLibraryBase::kAllPlanes);
    console.memory().Library(2)->Store(0, 3, 5, CLibraryBase::kAllPlanes);
    console.memory().Library(3)->Store(1, 2, 37, CLibraryBase::kAllPlanes);
    console.memory().Library(6)->Store(0, 1, 57, CLibraryBase::kAllPlanes);
    console.memory().Library(1)->Store(0, 2, 3, CLibraryBase::kAllPlanes);
    console.memory().Library(7)->Store(0, 0, 2, CLibraryBase::kAllPlanes);
    console.memory().Library(8)->Store(0, 0, 2, CLibraryBase::kAllPlanes);
    // The selector indexes the fuzzer's category list: V L U S C P N m Q G Y E H R O a.
    const struct
    {
        std::uint8_t selector;
        char category;
        std::uint16_t number;
    } entries[] = {
        {0, 'V', 2},   {1, 'L', 0},    {2, 'U', 1},   {3, 'S', 256},  {4, 'C', 256},
        {5, 'P', 256}, {7, 'm', 5},    {7, 'm', 256}, {8, 'Q', 41},   {8, 'Q', 8448 + 3},
        {9, 'G', 5},   {10, 'Y', 37},  {11, 'E', 57}, {12, 'H', 3},   {12, 'H', 256 + 2},
        {13, 'R', 2},  {13, 'R', 256}, {14, 'O', 2},  {14, 'O', 256},
    };
    for (const auto& e : entries) {
        SeedFile::Bytes seed = {e.selector, std::uint8_t(e.number >> 8),
                                std::uint8_t(e.number & 0xFF)};
        const SeedFile::Bytes image = console.bulkStore().contents(e.category, e.number);
        // A dump carries at most 3,072 bytes of an entry; the fuzzer sends one block.
        if (image.size() > 3072)
            continue;
        seed.insert(seed.end(), image.begin(), image.end());
        const std::string name =
            std::string(1, e.category) + "-" + std::to_string(e.number) + ".bin";
        if (!SeedFile::Write(folder, name, seed)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name.c_str());
            return 1;
        }
    }
    return 0;
}
