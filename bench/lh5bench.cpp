// Prints how fast lh5 packs and unpacks the blocks the console packs: a scene of a console after
// power-on reset, a 2,048-byte automix piece and incompressible bytes, each next to zlib's
// deflate and inflate of the same bytes in the same run, in MB/s of unpacked data (10^6 bytes),
// with the packed sizes.

#include "memory/CMixerMemory.h"
#include "memory/Lh5Codec.h"

#include <QElapsedTimer>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSceneBytes = 5544;
constexpr int kRounds = 7;
// Each timed round repeats its call until this many bytes have passed, so that short blocks are
// timed over several milliseconds.
constexpr std::uint64_t kBytesPerRound = 4u << 20;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Bytes Scene()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    const std::uint8_t* record = memory.GetSceneBaseAddress();
    return Bytes(record, record + kSceneBytes);
}

// Events of an automix piece: a growing 32-bit time stamp, a channel, an element and a 16-bit
// value that moves a little at a time.
Bytes AutomixPiece()
{
    Bytes bytes;
    std::uint32_t time = 0, value = 512;
    for (std::uint32_t i = 0; bytes.size() < 2048; ++i) {
        time += 3 + i % 5;
        value = (value + (i % 4 == 0 ? 2 : 1023)) % 1024;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(std::uint8_t(time >> shift));
        bytes.push_back(std::uint8_t(i % 8));
        bytes.push_back(std::uint8_t(i % 3 == 0 ? 0x10 : 0x11));
        bytes.push_back(std::uint8_t(value >> 8));
        bytes.push_back(std::uint8_t(value));
    }
    bytes.resize(2048);
    return bytes;
}

Bytes Random(std::uint32_t count)
{
    std::mt19937 generator(1);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(generator());
    return bytes;
}

// MB/s of a call that handles length unpacked bytes; false from the call stops the benchmark.
double Rate(std::uint32_t length, const std::function<bool()>& call)
{
    const std::uint64_t calls = std::max<std::uint64_t>(1, kBytesPerRound / length);
    std::vector<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (std::uint64_t i = 0; i < calls; ++i) {
            if (!call()) {
                std::fprintf(stderr, "lh5bench: a pack or unpack failed\n");
                std::exit(1);
            }
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        rates.push_back(double(calls * length) / 1e6 / seconds);
    }
    return median(rates);
}

struct Figures
{
    std::uint32_t packed;
    double pack;
    double unpack;
};

Figures Lh5(const Bytes& data)
{
    const auto length = std::uint32_t(data.size());
    Bytes packed(mem_Lh5CompBound(length));
    Bytes unpacked(length);
    const std::int32_t size =
        mem_Lh5Comp(data.data(), length, packed.data(), std::uint32_t(packed.size()));
    if (size < 0)
        std::exit(1);
    Figures f{std::uint32_t(size), 0, 0};
    f.pack = Rate(length, [&] {
        return mem_Lh5Comp(data.data(), length, packed.data(), std::uint32_t(packed.size())) ==
               size;
    });
    f.unpack = Rate(length, [&] {
        return mem_Lh5Decomp(packed.data(), std::uint32_t(size), unpacked.data(), length) ==
               std::int32_t(length);
    });
    if (unpacked != data)
        std::exit(1);
    return f;
}

Figures Zlib(const Bytes& data)
{
    const auto length = std::uint32_t(data.size());
    Bytes packed(compressBound(length));
    Bytes unpacked(length);
    uLongf size = uLongf(packed.size());
    if (compress2(packed.data(), &size, data.data(), length, Z_DEFAULT_COMPRESSION) != Z_OK)
        std::exit(1);
    Figures f{std::uint32_t(size), 0, 0};
    f.pack = Rate(length, [&] {
        uLongf n = uLongf(packed.size());
        return compress2(packed.data(), &n, data.data(), length, Z_DEFAULT_COMPRESSION) == Z_OK;
    });
    f.unpack = Rate(length, [&] {
        uLongf n = length;
        return uncompress(unpacked.data(), &n, packed.data(), size) == Z_OK && n == length;
    });
    if (unpacked != data)
        std::exit(1);
    return f;
}

void Row(const char* name, const Bytes& data)
{
    const Figures lh5 = Lh5(data);
    const Figures zlib = Zlib(data);
    std::printf("%-22s %7zu | %7u %9.1f %9.1f | %7u %9.1f %9.1f\n", name, data.size(), lh5.packed,
                lh5.pack, lh5.unpack, zlib.packed, zlib.pack, zlib.unpack);
}

} // namespace

int main()
{
    std::printf("%-22s %7s | %-27s | %-27s\n", "", "", "lh5 (1,024-byte dictionary)",
                "zlib (deflate, level 6)");
    std::printf("%-22s %7s | %7s %9s %9s | %7s %9s %9s\n", "block", "bytes", "packed", "pack MB/s",
                "unpk MB/s", "packed", "defl MB/s", "infl MB/s");
    Row("scene after reset", Scene());
    Row("automix piece", AutomixPiece());
    Row("incompressible", Random(kSceneBytes));
    std::printf("median of %d rounds of %llu MB each\n", kRounds,
                (unsigned long long)(kBytesPerRound >> 20));
    return 0;
}
