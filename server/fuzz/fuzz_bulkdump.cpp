// Arbitrary entry images delivered to the editor as whole bulk dumps of every category, framed
// as the console frames them (so that they pass the reader's checks and reach the library map),
// one block or several: the input's first byte picks the category, the next two the entry
// number, the rest is the image.
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TMemAPI* server = new TMemAPI(nullptr);
    static const std::vector<char> categories = [] {
        std::vector<char> out;
        for (const auto& entry : server->libMapper(false))
            out.push_back(entry.first);
        return out;
    }();
    if (size < 3)
        return 0;
    const char category = categories[data[0] % categories.size()];
    // Numbers across stored entries, current data, the marker and beyond.
    const int number = ((data[1] << 8) | data[2]) % 9100;
    const std::uint8_t* image = data + 3;
    const std::size_t length = size - 3;
    constexpr std::size_t kChunk = 3072;
    const std::size_t blocks = std::max<std::size_t>(1, (length + kChunk - 1) / kChunk);
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t offset = k * kChunk;
        const std::size_t chunk = std::min(kChunk, length - std::min(length, offset));
        const auto dump = NS_SysExMessages::bulkDump(0, std::uint8_t(category), number, int(k),
                                                     int(blocks - 1), image + offset, chunk);
        if (!dump.empty())
            server->read(int(dump.size()), dump.data());
    }
    return 0;
}
