#pragma once

#include <functional>

// The early-reflection words that show the room view at work, for the viewer's pictures and the
// benchmark: a room a little wider than deep, 8 m across; the source front right, narrow and
// turned towards the listener's left, moving from a start key through key 1 and key 2 on a
// smooth loop and turning with its movement; the listener behind the middle facing front.
namespace RoomViewAtWork {

// Calls set(n, value) for each kEffectParam n.
inline void setWords(const std::function<void(int, int)>& set)
{
    static const int words[][2] = {{1, 90},
                                   {2, 95},
                                   {3, 45},
                                   {4, 2},
                                   {5, 63},
                                   {6, 45},
                                   {7, 180},
                                   {9, 40},
                                   {10, 26},
                                   {13, 1},
                                   {14, 0},
                                   {18, 200},
                                   {19, 0},
                                   {20, 2},
                                   {22, 10},
                                   {23, 20},
                                   {24, 1},
                                   {30, 30 * 127 + 100},
                                   {31, 100 * 127 + 110},
                                   {32, 110 * 127 + 30}};
    for (const auto& w : words)
        set(w[0], w[1]);
}

} // namespace RoomViewAtWork
