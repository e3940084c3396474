// Writes the seeds of the automix fuzzer into the folder it is given: packed automixes as the
// library packs them, of one piece, of several, and of data that hardly packs.
#include "memory/CAutomixLibrary.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;
using L = CAutomixLibrary;

// Builds a zeroed header plus dataSize bytes of content and returns them compressed, or an empty
// vector when CompressData reports an error.
Bytes packed(std::uint32_t dataSize, bool noise)
{
    Bytes automix(L::kHeaderSize + dataSize, 0);
    std::memcpy(automix.data() + L::kSignatureOffset, "AmxFile ", L::kSignatureLength);
    // Stores the size most significant byte first: 5000 (0x1388) becomes 00 00 13 88.
    for (int i = 0; i < 4; ++i)
        automix[L::kDataSizeOffset + i] = std::uint8_t(dataSize >> (24 - 8 * i));
    std::memcpy(automix.data() + L::kTitleOffset, "Seed Take       ", L::kTitleLength);
    // The fixed start value makes every run produce the same noise.
    std::uint32_t state = 12345;
    for (std::uint32_t i = 0; i < dataSize; ++i) {
        state = state * 1103515245u + 12345u;
        // Noise takes the top byte because the low bits of this generator repeat after short
        // periods. Otherwise each value fills eight bytes, and the pattern starts again at 0 after
        // 2048 bytes.
        automix[L::kHeaderSize + i] = noise ? std::uint8_t(state >> 24) : std::uint8_t(i / 8);
    }
    CAutomixLibrary library;
    // Allocated at the bound first, then cut down to the size CompressData reports.
    Bytes out(L::GetPackedSizeBound(std::uint32_t(automix.size())));
    std::uint32_t size = 0;
    if (library.CompressData(automix.data(), std::uint32_t(automix.size()), out.data(),
                             std::uint32_t(out.size()), &size) != 0)
        return {};
    out.resize(size);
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
    const bool ok = SeedFile::Write(folder, "one-byte", packed(1, false)) &&
                    SeedFile::Write(folder, "one-piece", packed(2048, false)) &&
                    SeedFile::Write(folder, "three-pieces", packed(5000, false)) &&
                    SeedFile::Write(folder, "noise", packed(3000, true));
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
