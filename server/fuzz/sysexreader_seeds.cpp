// Writes seeds of the System Exclusive reader's fuzzer into the folder it is given: every kind
// of message the reader takes, as the emulated console's encoder builds them, with entry data
// taken from a console memory after its power-on reset. Multi-block transfers are whole
// inputs of several messages: complete ones, and ones that follow an incomplete transfer.
#include "console/CConsoleMessageEncoder.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;
using Encoder = CConsoleMessageEncoder;

constexpr std::uint8_t kDevice = 0;
constexpr std::uint32_t kPlanes = 8159;

// The console's dump of an entry in blocks of at most chunk bytes; the blocks listed in skip
// are lost on the way.
Bytes dump(char category, std::uint16_t wire, const Bytes& data, std::size_t chunk = 3072,
           const std::vector<int>& skip = {})
{
    const std::size_t blocks = data.empty() ? 1 : (data.size() + chunk - 1) / chunk;
    std::vector<Bytes> out;
    for (std::size_t k = 0; k < blocks; ++k) {
        bool lost = false;
        for (int s : skip)
            lost = lost || std::size_t(s) == k;
        if (lost)
            continue;
        const std::size_t from = k * chunk;
        const std::size_t to = std::min(data.size(), from + chunk);
        out.push_back(Encoder::bulkDump(
            kDevice, Encoder::kBulkTag, category, wire, std::uint16_t(k), std::uint16_t(blocks - 1),
            Bytes(data.begin() + std::ptrdiff_t(from), data.begin() + std::ptrdiff_t(to))));
    }
    return SeedFile::Joined(out);
}

Bytes entryOf(CLibraryBase* library, std::uint16_t entry)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!library || library->GetDataInfo(entry, &address, &size) != 0 || size == 0)
        return {};
    Bytes out(size);
    return library->GetData(entry, out.data(), size) == 0 ? out : Bytes();
}

Bytes bankOf(CCollectionBase* collection, std::uint32_t bank)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!collection || collection->GetDataInfo(bank, &address, &size) != 0 || size == 0)
        return {};
    Bytes out(size);
    return collection->GetData(bank, out.data(), size) == 0 ? out : Bytes();
}

Bytes currentOf(CLibraryBase* library, std::uint16_t kind, std::uint16_t channel)
{
    Bytes out(65536);
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!library || library->GetDataInfo(0, &address, &size) != 0 || size == 0 ||
        size > out.size() || library->GetCurrentData(kind, channel, out.data(), size) != 0)
        return {};
    out.resize(size);
    return out;
}

Bytes function(std::uint8_t f, std::uint8_t b, std::uint16_t entry, const Bytes& operands)
{
    return Encoder::function(kDevice, f, b, entry, operands);
}

Bytes title(const char* text)
{
    Bytes out(16, ' ');
    for (std::size_t k = 0; k < 16 && text[k]; ++k)
        out[k] = std::uint8_t(text[k]);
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
    CAutomixLibrary automix;
    automix.Initialize(memory.GetElements());
    CSceneMemory* scenes = memory.GetSceneMemory();
    // Entries of every library to dump: each stored from the power-on channels.
    struct Stored
    {
        char category;
        int library;
        std::uint16_t entry;
        std::uint16_t wire;
    };
    const Stored stored[] = {{'Q', 4, 41, 40}, {'G', 2, 5, 4}, {'Y', 3, 37, 36}, {'E', 6, 57, 56},
                             {'H', 1, 3, 2},   {'R', 7, 2, 1}, {'O', 8, 33, 32}, {'m', 0, 5, 4}};
    for (const Stored& s : stored)
        memory.Library(std::uint32_t(s.library))
            ->Store(0, s.library == 0 || s.library >= 7 ? 256 : 0, s.entry, kPlanes);

    std::vector<std::pair<std::string, Bytes>> seeds;
    // Parameter changes of every kind, a block over all indexes and one over all channels.
    seeds.push_back(
        {"param-kinds.syx", SeedFile::Joined({Encoder::parameterChange(kDevice, 1, 27, 0, 3, 500),
                                              Encoder::parameterChange(kDevice, 2, 4, 0, 1, 65),
                                              Encoder::parameterChange(kDevice, 3, 89, 0, 127, 1),
                                              Encoder::parameterChange(kDevice, 4, 42, 139, 0, 2),
                                              Encoder::parameterChange(kDevice, 5, 0, 0, 0, 1)})});
    seeds.push_back({"block-all-indexes.syx",
                     Encoder::blockParameterChange(kDevice, 1, 27, 0x7F, 5, {300, 1})});
    // The functions of the libraries: recall, store (also the store left to the editor),
    // title and clear for every module; protection, patch link and move of the scene memory
    // and the automix library.
    std::vector<Bytes> functions;
    // Module, an entry of the library's own (as on the wire) and the channel word.
    const struct
    {
        std::uint8_t module;
        std::uint16_t entry;
        Bytes word;
    } modules[] = {{0, 6, {0x02, 0x00}},  {1, 42, {0x00, 0x01}}, {2, 6, {0x00, 0x02}},
                   {3, 38, {0x04, 0x00}}, {4, 58, {0x00, 0x01}}, {6, 3, {0x01, 0x02}},
                   {7, 3, {0x02, 0x00}},  {8, 4, {0x02, 0x00}},  {11, 2, {0x02, 0x00}}};
    for (const auto& m : modules) {
        functions.push_back(function(0x10, 0x20 | m.module, m.entry, m.word));
        functions.push_back(function(0x10, 0x20 | m.module, m.entry, {0x7F, 0x7F}));
        functions.push_back(function(0x10, 0x00 | m.module, m.entry, m.word));
        functions.push_back(function(0x10, 0x40 | m.module, m.entry, title("Fuzz Seed")));
        functions.push_back(function(0x10, 0x60 | m.module, m.entry, {}));
    }
    seeds.push_back({"functions.syx", SeedFile::Joined(functions)});
    seeds.push_back(
        {"scene-functions.syx", SeedFile::Joined({function(0x10, 0x20, 4, {0x02, 0x00}),
                                                  function(0x14, 0x20, 4, {0x00, 0x02, 0x00, 0x03}),
                                                  function(0x14, 0x00, 4, {0x00, 0x01}),
                                                  function(0x14, 0x00, 4, {0x00, 0x00}),
                                                  function(0x14, 0x40, 4, {0x00, 0x09})})});
    seeds.push_back(
        {"automix-functions.syx", SeedFile::Joined({function(0x14, 0x0B, 2, {0x00, 0x01}),
                                                    function(0x14, 0x4B, 2, {0x00, 0x05}),
                                                    function(0x10, 0x0B, 2, {0x01, 0x00})})});
    // Index tables of the scene memory and the automix library, as they stand.
    Bytes sceneTable(scenes->GetLibIndexTableSize());
    scenes->GetLibIndexTable(reinterpret_cast<std::uint16_t*>(sceneTable.data()));
    seeds.push_back({"index-table-scenes.syx", Encoder::indexTable(kDevice, 0, sceneTable)});
    Bytes automixTable(automix.GetLibIndexTableSize());
    automix.GetLibIndexTable(reinterpret_cast<std::uint16_t*>(automixTable.data()));
    seeds.push_back({"index-table-automix.syx", Encoder::indexTable(kDevice, 11, automixTable)});
    // Meters, time code and the online answer.
    seeds.push_back({"meter-and-time-code.syx",
                     SeedFile::Joined(
                         {Encoder::meterReply(kDevice, 0, 1, 0, std::vector<std::int32_t>(16, 900)),
                          Bytes{0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x22, 0x01, 0x02, 0x03, 0x04, 0x05,
                                0x06, 0x07, 0xF7},
                          Encoder::onlineAnswer(kDevice)})});

    // Bulk dumps: each stored entry, the collections, current data and the marker.
    for (const Stored& s : stored)
        seeds.push_back(
            {std::string("bulk-stored-") + s.category + ".syx",
             dump(s.category, s.wire, entryOf(memory.Library(std::uint32_t(s.library)), s.entry))});
    CCollectionBase** collections = memory.GetCollections();
    seeds.push_back(
        {"bulk-collections.syx",
         SeedFile::Joined(
             {dump('V', 2, bankOf(collections[8], 2)), dump('L', 1, bankOf(collections[6], 1)),
              dump('U', 3, bankOf(collections[11], 3)), dump('S', 256, bankOf(collections[9], 0)),
              dump('P', 256, bankOf(collections[4], 0))})});
    // The control collection takes two blocks.
    seeds.push_back({"bulk-control-two-blocks.syx", dump('C', 256, bankOf(collections[5], 0))});
    seeds.push_back(
        {"bulk-current.syx",
         SeedFile::Joined({dump('H', 256 + 3, currentOf(memory.Library(1), 0, 3)),
                           dump('G', 8448 + 2, currentOf(memory.Library(2), 0, 2)),
                           dump('Q', 8448 + 128 * 2 + 4, currentOf(memory.Library(4), 2, 4)),
                           dump('R', 256, currentOf(memory.Library(7), 0, 0)),
                           dump('E', 8192, entryOf(memory.Library(6), 57))})});
    Bytes compressed(65536);
    std::uint32_t compressedSize = 0;
    if (scenes->CollectParamsCompressToBuffer(0, 0, compressed.data(), &compressedSize) == 0) {
        compressed.resize(compressedSize);
        seeds.push_back(
            {"bulk-current-scene.syx",
             SeedFile::Joined({dump('m', 256, compressed), dump('m', 8448, compressed)})});
    }
    // An empty dump clears a stored entry; the plug-in card takes any bytes.
    seeds.push_back({"bulk-empty-and-card.syx",
                     SeedFile::Joined({dump('Q', 40, {}), dump('N', 0, Bytes(40, 0x5A))})});
    // Multi-block transfers: complete, after one with a lost middle block, after one with a
    // lost last block, and a transfer of another entry in between.
    const Bytes card(700, 0x33);
    const Bytes scene = entryOf(scenes, 5);
    seeds.push_back({"multi-block-complete.syx", dump('N', 0, card, 256)});
    seeds.push_back({"multi-block-after-lost-middle.syx",
                     SeedFile::Joined({dump('N', 0, card, 256, {1}), dump('N', 0, card, 256)})});
    seeds.push_back({"multi-block-after-lost-last.syx",
                     SeedFile::Joined({dump('m', 4, scene, 200, {int(scene.size() / 200)}),
                                       dump('m', 4, scene, 200)})});
    const Bytes eq = entryOf(memory.Library(4), 41);
    seeds.push_back(
        {"multi-block-interleaved.syx", SeedFile::Joined({dump('Q', 40, eq, eq.size() / 5 + 1, {2}),
                                                          dump('Q', 41, eq, eq.size() / 5 + 1)})});

    for (const auto& seed : seeds) {
        if (seed.second.empty()) {
            std::fprintf(stderr, "%s: no data\n", seed.first.c_str());
            return 1;
        }
        if (!SeedFile::Write(folder, seed.first, seed.second)) {
            std::fprintf(stderr, "%s: cannot write\n", seed.first.c_str());
            return 1;
        }
    }
    return 0;
}
