#pragma once

// What the table generators share: how they report the problems they found and how they write
// their output.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace tablegen {

// Prints the first 50 problems, then how many more there are; returns the failing status.
inline int reportErrors(const char* tool, const std::vector<std::string>& errors)
{
    const std::size_t shown = std::min<std::size_t>(errors.size(), 50);
    for (std::size_t i = 0; i < shown; ++i)
        std::cerr << errors[i] << "\n";
    if (errors.size() > shown)
        std::cerr << tool << ": " << errors.size() - shown << " more errors\n";
    return 1;
}

// Writes text to path; a file already holding it is left alone so that nothing depending on it
// is rebuilt. False when the file cannot be written.
inline bool writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

} // namespace tablegen
