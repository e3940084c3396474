// Writes the seeds of the collection fuzzer into the folder it is given: the images of every
// collection as a console memory collects them after a power-on reset with some values changed,
// images of the older versions at their own lengths, an old console's setup, and short images.
// Each seed is the selector byte (collection, bit 7: seal), the bank, then the image.
#include "memory/CCollectionBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

// The fuzzer's order: program, control, remote layers, user keys, setup, assignable layers.
constexpr std::uint32_t kKinds[] = {4, 5, 6, 8, 9, 11};
constexpr std::uint8_t kSeal = 0x80;

Bytes seed(std::uint8_t selector, std::uint8_t bank, const Bytes& image)
{
    Bytes out{selector, bank};
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// An image of zeros of the given length and version; the fuzzer seals it.
Bytes blank(std::uint32_t size, std::uint16_t version)
{
    Bytes image(size, 0);
    if (size >= 18) {
        image[16] = static_cast<std::uint8_t>(version >> 8);
        image[17] = static_cast<std::uint8_t>(version);
    }
    return image;
}

// Moves every value of the model away from its default where its range allows.
void changeValues(CMixerMemory& memory)
{
    for (std::uint32_t e = 128; e < 258; ++e) {
        CElement* element = memory.GetElements()[e];
        for (std::uint32_t i = 0; i < element->GetNumParams(); ++i) {
            for (std::uint32_t c = 0; c < element->GetNumChannels(); ++c) {
                const std::int32_t min = element->GetIndParamMin(i, c);
                const std::int32_t max = element->GetIndParamMax(i, c);
                if (max > min)
                    element->SetIndParam(c, i, min + std::int32_t((c + i) % (max - min + 1)),
                                         CElement::kAllDirtyKinds);
            }
        }
    }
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
    changeValues(memory);

    std::vector<std::pair<std::string, Bytes>> seeds;
    for (std::uint8_t k = 0; k < sizeof kKinds / sizeof kKinds[0]; ++k) {
        CCollectionBase* collection = memory.GetCollections()[kKinds[k]];
        const std::uint16_t banks = collection->GetNumBanks();
        for (const std::uint16_t bank : {std::uint16_t(0), std::uint16_t(banks - 1)}) {
            Bytes image(collection->GetDataSize());
            if (collection->GetData(bank, image.data(), std::uint32_t(image.size())) != 0)
                return 1;
            const std::string name =
                "kind" + std::to_string(kKinds[k]) + "-bank" + std::to_string(bank);
            // Collected images carry their checksum already.
            seeds.push_back({name + ".img", seed(k, std::uint8_t(bank), image)});
            if (banks == 1)
                break;
        }
    }
    // Older versions at their own lengths: setup 3, remote layers 0, assignable layers 1.
    seeds.push_back({"setup-v3.img", seed(4 | kSeal, 0, blank(2038, 3))});
    seeds.push_back({"remote-layer-v0.img", seed(2 | kSeal, 1, blank(2822, 0))});
    seeds.push_back({"assignable-layer-v1.img", seed(5 | kSeal, 3, blank(62, 1))});
    // An old console's setup: 4,700 bytes of version 0.
    seeds.push_back({"old-console-setup.img", seed(4 | kSeal, 0, blank(4700, 0))});
    // Too short for a version or a checksum.
    seeds.push_back({"three-bytes.img", seed(0 | kSeal, 0, blank(3, 0))});
    seeds.push_back({"seventeen-bytes.img", seed(3, 0, blank(17, 0))});

    for (const auto& [name, bytes] : seeds) {
        if (!SeedFile::Write(folder, name, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
