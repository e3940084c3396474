// Writes the seeds of the bulk-dump fuzzer into the folder it is given: the editor's own
// entries of every category after its power-on reset, read through the library map as they
// are sent to the console, each behind its category's place in the map and its number.
#include "server/TMemAPI.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    TMemAPI server(nullptr);
    int place = 0;
    int written = 0;
    for (const auto& entry : server.libMapper(false)) {
        TLibraryInfo& info = *entry.second;
        for (const TIndexRange& range : info.ranges()) {
            if (range.last < range.first && range.first != TLibraryInfo::kMarkerNumber)
                continue;
            const int number = range.first;
            const bool current = info.isCurrent(number);
            std::vector<std::uint8_t> image;
            info.accessor()->getData(current, std::uint16_t(info.normalize(number)),
                                     std::uint16_t(number - std::max(range.offset, 0)), image,
                                     std::uint16_t(range.first), true);
            SeedFile::Bytes seed{std::uint8_t(place), std::uint8_t(number >> 8),
                                 std::uint8_t(number)};
            seed.insert(seed.end(), image.begin(), image.end());
            const std::string name =
                std::string(1, entry.first) + "-" + std::to_string(number) + ".bin";
            if (!SeedFile::Write(argv[1], name, seed)) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name.c_str());
                return 1;
            }
            ++written;
        }
        ++place;
    }
    return written > 0 ? 0 : 1;
}
