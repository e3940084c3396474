// Writes the seeds of the lh5 fuzzer into the folder it is given: blocks packed as the console
// packs them (a scene of a console after power-on reset, automix-like events, random bytes, runs
// and a few tiny blocks).
#include "memory/CMixerMemory.h"
#include "memory/Lh5Codec.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

constexpr std::uint32_t kSceneBytes = 5544;

// The output buffer is sized to the codec's bound for this input, then cut to the length the
// packer returned; a result of zero or less gives an empty block.
Bytes packed(const Bytes& data)
{
    Bytes out(mem_Lh5CompBound(static_cast<std::uint32_t>(data.size())));
    const std::int32_t n = mem_Lh5Comp(data.data(), static_cast<std::uint32_t>(data.size()),
                                       out.data(), static_cast<std::uint32_t>(out.size()));
    out.resize(n > 0 ? std::size_t(n) : 0);
    return out;
}

// The record lies inside the local memory object, so its bytes are copied out before that object
// is destroyed on return.
Bytes scene()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    const std::uint8_t* record = memory.GetSceneBaseAddress();
    return Bytes(record, record + kSceneBytes);
}

// Each pass appends eight bytes, high byte first: four of time, a number 0 to 7, 0x10 and two of
// value. The first pass has time 3 and value 514, giving 00 00 00 03 00 10 02 02.
Bytes events(std::uint32_t count)
{
    Bytes bytes;
    std::uint32_t time = 0, value = 512;
    for (std::uint32_t i = 0; bytes.size() < count; ++i) {
        time += 3 + i % 5;
        // Adding 1023 modulo 1024 steps down by one, so 514 is followed by 513, and the value
        // stays within 0 to 1023.
        value = (value + (i % 4 == 0 ? 2 : 1023)) % 1024;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(time >> shift));
        bytes.push_back(static_cast<std::uint8_t>(i % 8));
        bytes.push_back(0x10);
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // The loop adds whole events, so a count that is not a multiple of eight cuts the last one
    // short.
    bytes.resize(count);
    return bytes;
}

Bytes random(std::uint32_t count, std::uint32_t seed)
{
    // The standard fixes this generator's sequence, so the same seed gives the same bytes on every
    // run.
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The chain stops at the first failed write: later seeds are neither built nor written, and
    // the exit code is 1.
    const bool ok = SeedFile::Write(folder, "empty", packed({})) &&
                    SeedFile::Write(folder, "one", packed({'A'})) &&
                    SeedFile::Write(folder, "two", packed({'A', 'B'})) &&
                    SeedFile::Write(folder, "run", packed(Bytes(1000, 'x'))) &&
                    SeedFile::Write(folder, "scene", packed(scene())) &&
                    SeedFile::Write(folder, "automix", packed(events(2048))) &&
                    SeedFile::Write(folder, "random", packed(random(3000, 1)));
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
