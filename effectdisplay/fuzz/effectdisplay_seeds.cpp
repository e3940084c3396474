// Writes the seeds of the effect display's fuzzer into the folder it is given: each effect
// type's factory setting at a single and a double sampling rate, followed by a few writes.
#include "effectdisplay/FxTables.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 0; i < kFxDefaultCount; ++i) {
        for (int fs : {1, 3}) {
            SeedFile::Bytes seed{EffDefault[i].type, std::uint8_t(fs)};
            for (int k = 0; k < kFxWordCount; ++k) {
                seed.push_back(std::uint8_t(EffDefault[i].words[k] >> 8));
                seed.push_back(std::uint8_t(EffDefault[i].words[k]));
            }
            // Writes of 0, a small step, the largest and a negative value.
            for (int v : {0, 1, 0x7FFF, -1})
                for (int b = 0; b < 2; ++b)
                    seed.push_back(std::uint8_t(b == 0 ? (v >> 8) : v));
            const std::string name = "default" + std::to_string(i) + "-fs" + std::to_string(fs);
            if (!SeedFile::Write(folder, name, seed)) {
                std::fprintf(stderr, "%s: cannot write %s/%s\n", argv[0], folder.c_str(),
                             name.c_str());
                return 1;
            }
        }
    }
    // The surround types and the types without a setting, with empty words.
    for (int type : {43, 50, 61, 62, 63, 64, 68, 255}) {
        SeedFile::Bytes seed(2 + 2 * kFxWordCount, 0);
        seed[0] = std::uint8_t(type);
        seed[1] = 1;
        if (!SeedFile::Write(folder, "type" + std::to_string(type), seed))
            return 1;
    }
    return 0;
}
