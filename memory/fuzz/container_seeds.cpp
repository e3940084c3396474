// Writes the seeds of the container and library disk fuzzers into the folder it is given:
// library files of each kind and directories of several, as the encoder builds them.
#include "memory/CSmtDataEncoder.h"
#include "memory/SmtRecords.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = SeedFile::Bytes;

struct Item
{
    std::uint8_t category;
    std::uint16_t number;
    std::uint32_t size;
};

// A record-like item: a title, then bytes that tell items apart.
Bytes Record(std::uint16_t number, std::uint32_t size)
{
    Bytes bytes(size);
    // Neighbouring numbers get titles shifted by one letter: number 40 starts at 'O' (40 % 26 =
    // 14), 41 at 'P'. Numbers 26 apart share a title and differ only from byte 16 on, where number
    // * 7 + i is cut to a byte.
    for (std::uint32_t i = 0; i < size; ++i)
        bytes[i] = i < 16 ? std::uint8_t('A' + (number + i) % 26) : std::uint8_t(number * 7 + i);
    return bytes;
}

// For a library file the root is the category its items share; with kSmtDirectory the items bring
// categories of their own.
Bytes Container(std::uint8_t root, const std::vector<Item>& items)
{
    CSmtDataEncoder encoder;
    // A refused start gives an empty vector, which main treats as a failure.
    if (!encoder.Start(kSmtFileType, root))
        return {};
    for (const Item& item : items) {
        const Bytes bytes = Record(item.number, item.size);
        encoder.SetData(item.category, item.number, bytes.data(), item.size);
    }
    std::uint32_t size = 0;
    const std::uint8_t* block = encoder.End(&size);
    // Copies the bytes out while the encoder is still alive, so the result does not depend on its
    // block.
    return Bytes(block, block + size);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Seed
    {
        const char* name;
        Bytes bytes;
    };
    // All containers are encoded here, before the first file is written. The lists vary what the
    // encoder meets: no items at all, odd sizes (61, 21, 5) that need a padding byte, numbers out
    // of ascending order (41 before 40), and a directory where two items of category 0x31 are
    // separated by one of 0x32.
    const Seed seeds[] = {
        {"empty-scene", Container(0x10, {})},
        {"scene", Container(0x10, {{0x10, 1, 60}, {0x10, 99, 61}, {0x10, 0x100, 22}})},
        {"channel", Container(0x35, {{0x35, 2, 64}, {0x35, 128, 64}})},
        {"gate", Container(0x32, {{0x32, 5, 40}, {0x32, 6, 21}})},
        {"comp", Container(0x33, {{0x33, 37, 44}})},
        {"eq", Container(0x31, {{0x31, 41, 52}, {0x31, 40, 52}, {0x31, 200, 52}})},
        {"effect", Container(0x34, {{0x34, 45, 90}, {0x34, 128, 90}})},
        {"patch", Container(0x37, {{0x37, 1, 30}, {0x37, 32, 30}})},
        {"odd-item", Container(0x38, {{0x38, 3, 5}})},
        {"layers", Container(0x41, {{0x41, 0, 8}, {0x41, 7, 8}})},
        {"setup", Container(0x50, {{0x50, 12, 40}})},
        {"plugin-card", Container(0xF0, {{0xF0, 0x1234, 16}})},
        {"directory", Container(kSmtDirectory, {{0x31, 41, 52}, {0x32, 5, 40}, {0x31, 42, 52}})},
        {"all-kinds", Container(kSmtDirectory, {{0x10, 2, 30},
                                                {0x35, 3, 30},
                                                {0x32, 7, 30},
                                                {0x33, 40, 30},
                                                {0x34, 60, 30},
                                                {0x37, 2, 30},
                                                {0x38, 2, 30},
                                                {0x20, 1, 1024}})},
    };
    for (const Seed& seed : seeds) {
        // The empty test comes first, so a container that failed to encode is not written; files
        // from earlier turns of the loop stay in the folder.
        if (seed.bytes.empty() || !SeedFile::Write(folder, seed.name, seed.bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], seed.name);
            return 1;
        }
    }
    return 0;
}
