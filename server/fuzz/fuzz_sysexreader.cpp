// Feeds arbitrary bytes to the console-input reader, as the host's MIDI input would, with a
// real console memory behind it and every library hook accepting, so that each decoded
// message travels the whole way into the model.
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
        TConsoleInputWriter& input = server.consoleInput();
        // Every filtered address is let through, to reach the most of the write path.
        input.setPreferenceFlags(0xFFFFFFFFu);
        input.functionHandler = [](const TSysExFunction& f) { return f.entry != 0; };
        input.indexTableSizeHandler = [](int library) {
            return library == 0 ? std::size_t(300) : std::size_t(20);
        };
        input.indexTableHandler = [](int, const std::uint8_t*, std::size_t) { return true; };
        input.categoryHandler = [](std::uint8_t) { return true; };
        input.bulkDumpHandler = [](const TSysExBulkDump& dump) { return !dump.data.empty(); };
        input.meterObserver = [](const std::uint8_t*, std::size_t) {};
        input.timeCodeObserver = [](const std::uint8_t*, std::size_t) {};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    harness->server.read(int(size), data);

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
