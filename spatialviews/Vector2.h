#pragma once

#include <QPoint>

namespace AutoDopplerHelpers {

// A plain pair of coordinates: decimetres of the auto-doppler plane as doubles, widget pixels
// as ints.
template <typename T>
struct Vector2
{
    T x{};
    T y{};

    friend bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

template <typename T>
Vector2<T> toVector2(const QPoint& p)
{
    return Vector2<T>{T(p.x()), T(p.y())};
}

} // namespace AutoDopplerHelpers
