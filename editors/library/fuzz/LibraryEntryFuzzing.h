#pragma once

// What the fuzzer of the library file entries and its seeds share: the disk kinds an input's
// first byte chooses among (the window's tabs and the graphic EQ).
#include <cstddef>

namespace LibraryEntryFuzzing {

constexpr int kKinds[] = {0, 1, 2, 3, 4, 7, 8, 6, 5};
constexpr std::size_t kNumKinds = sizeof kKinds / sizeof kKinds[0];

} // namespace LibraryEntryFuzzing
