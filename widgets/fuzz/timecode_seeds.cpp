// Writes the seeds of the time-code fuzzer into the folder it is given: readings as the
// emulated console builds them, time codes and dates, alone and a few in one input.
#include "console/CConsoleMessageEncoder.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

constexpr std::uint8_t kDevice = 0;

Bytes reading(std::uint8_t mode, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return CConsoleMessageEncoder::timeCode(kDevice, {mode, a, b, c, d});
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
        {"timecode.syx", reading(0, 1, 2, 3, 4)},
        {"last-frame.syx", reading(0, 23, 59, 59, 29)},
        {"date.syx", reading(1, 15, 86, 12, 25)},
        {"running.syx", SeedFile::Joined({reading(0, 0, 0, 1, 28), reading(0, 0, 0, 1, 29),
                                          reading(0, 0, 0, 2, 0), reading(0, 0, 0, 2, 0)})},
        {"time-then-date.syx",
         SeedFile::Joined({reading(0, 10, 20, 30, 12), reading(1, 15, 100, 1, 2)})},
    };
    return SeedFile::WriteAll(argv[0], folder, seeds);
}
