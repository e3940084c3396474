// Writes the seeds of the meter-reply fuzzer into the folder it is given: replies of every meter
// group as the emulated console builds them, alone and a few in one input.
#include "console/CConsoleMessageEncoder.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

constexpr std::uint8_t kDevice = 0;

Bytes reply(std::uint8_t kind, std::uint8_t point, std::uint8_t first, int count, int level)
{
    std::vector<std::int32_t> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back((level + 517 * i) & 0x3FFF);
    return CConsoleMessageEncoder::meterReply(kDevice, kind, point, first, levels);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const SeedFile::Named seeds[] = {
        {"input-block.syx", reply(0, 1, 16, 16, 900)},
        // The last input block has eight channels; the console still sends sixteen levels.
        {"input-last-block.syx", reply(0, 5, 32, 16, 0x3FFF)},
        {"bus.syx", reply(1, 3, 0, 8, 40)},
        {"aux.syx", reply(2, 0, 0, 8, 0)},
        {"stereo.syx", reply(4, 1, 0, 2, 12000)},
        {"monitor.syx", reply(5, 0, 0, 8, 3000)},
        {"effect-gain-reduction.syx", reply(6, 16, 0, 4, 200)},
        {"effect-last-point.syx", reply(6, 31, 0, 8, 7000)},
        // Levels rising and falling within one frame, and a reply cut after one byte of a level.
        {"frame.syx",
         SeedFile::Joined({reply(0, 1, 16, 16, 10), reply(0, 1, 16, 16, 4000),
                           reply(0, 3, 32, 8, 50), reply(0, 3, 32, 8, 20), reply(5, 0, 4, 4, 600),
                           reply(6, 31, 3, 1, 8191)})},
        {"truncated.syx",
         [] {
             Bytes r = reply(1, 0, 6, 2, 1234);
             r.erase(r.end() - 2);
             return r;
         }()},
    };
    return SeedFile::WriteAll(argv[0], folder, seeds);
}
