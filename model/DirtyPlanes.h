#pragma once

#include <cstdint>

// The dirty planes every parameter of the model carries, as bits of a planes word.
namespace DirtyPlanes {

// The change-notification thread alerts the observers of a parameter marked here.
constexpr std::uint32_t kDisplay = 8;
// The change-notification thread sends a parameter marked here to the console.
constexpr std::uint32_t kConsoleSend = 32;
// Every plane; bit 12 is accepted but has no array.
constexpr std::uint32_t kAll = 0x1FFF;
// What a value that must not go back to the console is marked with.
constexpr std::uint32_t kAllButConsoleSend = kAll & ~kConsoleSend;

} // namespace DirtyPlanes
