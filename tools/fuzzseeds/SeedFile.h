#pragma once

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

} // namespace SeedFile
