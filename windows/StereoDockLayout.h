#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

// Where the stereo master panel's dock window stands, as the saved window layout keeps it: one
// line of text, "Master docked left", "Master docked right" or "Master floating X Y W H" (the
// floating window's place and size on the desktop) and a line end. The layout comes from a
// document, so the reader takes nothing but exactly that.
struct StereoDockLayout
{
    enum Place
    {
        DockedLeft,
        DockedRight,
        Floating
    };

    // A floating frame lies within these of the desktop's origin and is at least a pixel and
    // at most this big each way.
    static constexpr int kMaxCoordinate = 100000;
    static constexpr int kMaxSide = 10000;

    Place place = DockedRight;
    QRect frame; // Floating only

    QByteArray write() const;
    // Nothing for any text that is not a layout as write gives it.
    static std::optional<StereoDockLayout> read(const QByteArray& text);

    bool operator==(const StereoDockLayout& other) const
    {
        return place == other.place && (place != Floating || frame == other.frame);
    }
};
