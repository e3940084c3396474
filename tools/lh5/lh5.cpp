// Packs a file as the console packs scenes and automix pieces, or unpacks such a file:
//   lh5 pack IN OUT     OUT is the packed buffer, its 4-byte length field included
//   lh5 unpack IN OUT   OUT is the data IN expands to
// Exits 0 when OUT is written, 1 when IN cannot be read, packed or unpacked or OUT cannot be
// written (with a message on stderr), 2 for a wrong command line.

#include "memory/Lh5Codec.h"
#include "model/MemStatus.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A damaged length field must not make the tool ask for gigabytes before the stream is read;
// packing takes no more, so that whatever it writes unpacks again.
constexpr std::uint32_t kMaxUnpacked = 256u << 20;

int Fail(const std::string& file, const std::string& message)
{
    std::fprintf(stderr, "lh5: %s: %s\n", file.c_str(), message.c_str());
    return 1;
}

std::string StatusText(std::int32_t status)
{
    switch (status) {
    case kMemStatusWrongDataSize:
        return "damaged packed data (the stream and its length field disagree)";
    case kMemStatusBufferTooSmall:
        return "does not fit its room";
    case kMemStatusOutOfRange:
        return "out of range";
    default:
        return "failed with status " + std::to_string(status);
    }
}

bool ReadFile(const std::string& path, Bytes& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

int Pack(const std::string& in, const Bytes& data, Bytes& out)
{
    if (data.size() > kMaxUnpacked)
        return Fail(in,
                    "larger than the " + std::to_string(kMaxUnpacked) + " bytes this tool packs");
    const auto length = static_cast<std::uint32_t>(data.size());
    out.resize(mem_Lh5CompBound(length));
    const std::int32_t written =
        mem_Lh5Comp(data.data(), length, out.data(), static_cast<std::uint32_t>(out.size()));
    if (written < 0)
        return Fail(in, StatusText(written));
    out.resize(std::size_t(written));
    return 0;
}

int Unpack(const std::string& in, const Bytes& packed, Bytes& out)
{
    if (packed.size() < lh5::kHeaderSize)
        return Fail(in, "shorter than the 4-byte length field");
    if (packed.size() > std::numeric_limits<std::uint32_t>::max())
        return Fail(in, "too large to unpack");
    const std::uint32_t length = (std::uint32_t(packed[0]) << 24) |
                                 (std::uint32_t(packed[1]) << 16) |
                                 (std::uint32_t(packed[2]) << 8) | packed[3];
    if (length > kMaxUnpacked)
        return Fail(in, "announces " + std::to_string(length) + " bytes, more than the " +
                            std::to_string(kMaxUnpacked) + " this tool unpacks");
    try {
        out.resize(length);
    } catch (const std::bad_alloc&) {
        return Fail(in, "no memory for " + std::to_string(length) + " bytes");
    }
    const std::int32_t status =
        mem_Lh5Decomp(packed.data(), std::uint32_t(packed.size()), out.data(), length);
    if (status < 0)
        return Fail(in, StatusText(status));
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: lh5 pack IN OUT\n       lh5 unpack IN OUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    const std::string command = argv[1];
    const std::string in = argv[2];
    const std::string outPath = argv[3];
    if (command != "pack" && command != "unpack")
        return Usage();

    Bytes input;
    if (!ReadFile(in, input))
        return Fail(in, std::string("cannot read: ") + std::strerror(errno));
    Bytes output;
    const int result = command == "pack" ? Pack(in, input, output) : Unpack(in, input, output);
    if (result != 0)
        return result;
    if (!WriteFile(outPath, output))
        return Fail(outPath, std::string("cannot write: ") + std::strerror(errno));
    return 0;
}
