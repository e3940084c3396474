#pragma once

#include <array>

// The speeds of the auto-doppler's speed scale in km/h, by the speed word 0 to 127. The field,
// the pitch graph and the editor's speed texts all read this one table.
namespace AutoDopplerSpeeds {

inline constexpr int kCount = 128;

inline constexpr std::array<int, kCount> kKmH = {
    // 3 to 30 by 1 (0 to 27)
    3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30,
    // 32 to 90 by 2 (28 to 57)
    32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78,
    80, 82, 84, 86, 88, 90,
    // 93 to 170 (58 to 89)
    93, 95, 97, 100, 103, 105, 107, 110, 113, 115, 117, 120, 123, 125, 127, 130, 133, 135, 137, 140,
    143, 145, 147, 150, 153, 155, 157, 160, 163, 165, 167, 170,
    // 175 to 300 (90 to 103)
    175, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300,
    // 330 to 800 (104 to 123)
    330, 350, 370, 400, 430, 450, 470, 500, 530, 550, 570, 600, 630, 650, 670, 700, 730, 750, 770,
    800,
    // 850 to 1000 (124 to 127)
    850, 900, 950, 1000};

// The index of the fader's centre, 100 km/h.
inline constexpr int kCentre = 61;

// A short list would leave zeros at the end without a word.
static_assert(kKmH[kCount - 1] == 1000 && kKmH[kCentre] == 100 && kKmH[57] == 90);

} // namespace AutoDopplerSpeeds
