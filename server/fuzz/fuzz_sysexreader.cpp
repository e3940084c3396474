// Feeds arbitrary bytes to the console-input reader, as the host's MIDI input would, with the
// running editor's own handlers behind it: the decoded messages travel the whole way into the
// model, its libraries and collections. An input may hold several messages (a multi-block
// transfer, a transfer after an incomplete one); each goes to the reader on its own.
#include "server/NS_SysExPacking.h"
#include "server/TMemAPI.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Harness
{
    TMemAPI server{nullptr};

    Harness()
    {
        // Every filtered address is let through, to reach the most of the write path.
        server.consoleInput().setPreferenceFlags(0xFFFFFFFFu);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    // Each input starts without a transfer half assembled, so that it replays alike.
    harness->server.sysExReader().resetAssemblies();
    // The messages as the host cuts them: each up to and including its F7; what follows the
    // last F7 is a message of its own.
    std::size_t start = 0;
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] != 0xF7)
            continue;
        harness->server.read(int(k + 1 - start), data + start);
        start = k + 1;
    }
    if (start < size)
        harness->server.read(int(size - start), data + start);

    // The pure decoders on the same bytes.
    std::uint32_t element = 0;
    NS_SysExPacking::readElement(data, size, &element);
    if (size >= 4) {
        std::int32_t value = 0;
        NS_SysExPacking::readValue(data, &value);
    }
    std::vector<std::uint8_t> copy(data, data + size);
    std::vector<std::uint8_t> out(NS_SysExPacking::unpackedLength(size) + 1);
    NS_SysExPacking::convert7to8(copy.data(), copy.size(), out.data());
    NS_SysExPacking::convert7to8(copy.data(), copy.size());
    return 0;
}
