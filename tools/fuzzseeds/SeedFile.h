#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What the seed programs of the fuzz build share: each writes its seeds, one file apiece, into
// the folder it is given.
namespace SeedFile {

using Bytes = std::vector<std::uint8_t>;

// Writes bytes to folder/name; false unless the whole file was written and closed.
inline bool Write(const std::string& folder, const std::string& name, const Bytes& bytes)
{
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The messages one after another, as one stream.
inline Bytes Joined(const std::vector<Bytes>& messages)
{
    Bytes out;
    for (const Bytes& m : messages)
        out.insert(out.end(), m.begin(), m.end());
    return out;
}

// A seed and the name of its file.
struct Named
{
    const char* name;
    Bytes bytes;
};

// Writes every seed into folder; the exit status of a seed program: 1, after saying which file
// program could not write, when one is not written.
template <std::size_t N>
int WriteAll(const char* program, const std::string& folder, const Named (&seeds)[N])
{
    for (const Named& seed : seeds)
        if (!Write(folder, seed.name, seed.bytes)) {
            std::fprintf(stderr, "%s: cannot write %s/%s\n", program, folder.c_str(), seed.name);
            return 1;
        }
    return 0;
}

} // namespace SeedFile
