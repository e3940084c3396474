// Writes the seeds of the System Exclusive assembler's fuzzer into the folder it is given:
// after the three bytes that choose the largest message, the slices and the timing, streams
// as a MIDI input port delivers them, a dump of 5,000 bytes in JACK-sized events among them.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool write(const std::string& folder, const std::string& name, const Bytes& header,
           const Bytes& stream)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    file.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    // A dump with a clock byte every hundred bytes, between two notes.
    Bytes dump{0x90, 0x40, 0x7F, 0xF0, 0x43, 0x10, 0x3E};
    for (std::size_t n = 0; dump.size() < 5002; ++n)
        dump.push_back(n % 100 == 99 ? 0xF8 : std::uint8_t((n * 13) & 0x7F));
    dump.insert(dump.end(), {0xF7, 0x80, 0x40, 0x00});

    const struct
    {
        const char* name;
        Bytes header; // largest, slices, timing
        Bytes stream;
    } seeds[] = {
        {"message.bin", {0x80, 0x00, 0x00}, {0xF0, 0x43, 0x10, 0x3E, 0x01, 0x02, 0x7F, 0xF7}},
        {"dump-in-events.bin", {0x80, 0x39, 0x01}, dump},
        {"dump-byte-by-byte.bin", {0x80, 0x10, 0x09}, dump},
        {"interrupted-and-stray.bin",
         {0x80, 0x22, 0x12},
         {0x01, 0x02, 0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7, 0xF0, 0x04, 0x90, 0x40, 0x7F,
          0x41, 0x7F, 0xF7, 0x05, 0xF0, 0x06, 0xF2, 0x00, 0x00, 0xF0, 0x07, 0xFE, 0xF7}},
        {"too-long.bin", {0x07, 0x13, 0x00}, {0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                              0x09, 0xF7, 0xF0, 0x01, 0xF7, 0xF0, 0x01, 0x02, 0x03,
                                              0x04, 0x05, 0x06, 0x07, 0x08, 0x90, 0x40}},
        {"unfinished.bin", {0x80, 0x01, 0x27}, {0xF0, 0x43, 0x10, 0x3E, 0x01, 0xF8, 0x02, 0x03}},
    };
    for (const auto& seed : seeds) {
        if (!write(folder, seed.name, seed.header, seed.stream)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], seed.name);
            return 1;
        }
    }
    return 0;
}
