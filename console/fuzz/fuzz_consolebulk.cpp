// libFuzzer over the emulated console's taking of bulk dumps: arbitrary entry images, sent as
// one well-framed dump of a category and number, into the console's own memory. A dump the
// console refuses changes nothing, neither the entry nor the model; one it takes reads back.
//
// Input: a category selector byte, the internal entry number (two bytes, big-endian), then the
// image. The entry checked is the one the console reads the number's wire form as.
#include "console/CConsoleBulkStore.h"
#include "console/CConsoleMessageEncoder.h"
#include "console/CEmulatedConsole.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr char kCategories[] = {'V', 'L', 'U', 'S', 'C', 'P', 'N', 'm',
                                'Q', 'G', 'Y', 'E', 'H', 'R', 'O', 'a'};

// The number the entry travels as: one less where the console counts the category from 1. An
// entry no wire number names (entry 0 of those) is sent as its own number, which names another.
std::uint16_t wireOf(char category, std::uint16_t number)
{
    if (number >= 1 && CConsoleBulkStore::internalFromWire(category, number - 1) == number)
        return std::uint16_t(number - 1);
    return number;
}

std::vector<std::int32_t> model(CEmulatedConsole& console)
{
    std::vector<std::int32_t> values;
    CElement** elements = console.memory().GetElements();
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
        for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
            for (std::uint32_t c = 0; c < elements[e]->GetNumChannels(); ++c)
                values.push_back(elements[e]->GetIndParam(c, i));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static CEmulatedConsole console;
    const char category = kCategories[data[0] % sizeof kCategories];
    const Bytes image(data + 3, data + size);
    if (image.size() > CConsoleMessageEncoder::kBulkChunk)
        return 0;
    const std::uint16_t wire = wireOf(category, std::uint16_t(((data[1] << 8) | data[2]) & 0x3FFF));
    // What is checked is the entry the console reads the wire number as.
    const std::uint16_t number = CConsoleBulkStore::internalFromWire(category, wire);

    Bytes entryBefore;
    const bool readable = console.bulkStore().contents(category, number, entryBefore);
    const std::vector<std::int32_t> modelBefore = model(console);
    const Bytes message = CConsoleMessageEncoder::bulkDump(0, CConsoleMessageEncoder::kBulkTag,
                                                           category, wire, 0, 0, image);
    if (!console.receiveMessage(message)) {
        Bytes entryAfter;
        if (console.bulkStore().contents(category, number, entryAfter) != readable ||
            entryAfter != entryBefore || model(console) != modelBefore)
            std::abort();
        return 0;
    }
    Bytes entryAfter;
    if (!console.bulkStore().contents(category, number, entryAfter))
        std::abort();
    return 0;
}
