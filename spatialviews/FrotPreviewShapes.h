#pragma once

#include "spatialviews/FrotPreviewFrame.h"
#include "spatialviews/FrotPreviewSettings.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRgb>

class QPainter;

// The shapes of the field-rotation preview's picture, in widget pixels: the field as a cyan
// ellipse with its rotation line, the two offset keys as small squares and the offset path
// between them, a line or the circle through both keys.
struct FrotPreviewShapes
{
    // The preview's centre: an offset of (0, 0) lies here.
    static constexpr QPoint GraphCenter{56, 55};
    static constexpr QRgb kFieldColour = qRgb(0, 255, 255);
    static constexpr QRgb kPathColour = qRgb(29, 57, 121);
    static constexpr int kFieldPenWidth = 2;
    static constexpr int kKeySquare = 7;

    // The shapes of a frame, the keys and path mode taken from s.
    static FrotPreviewShapes of(const FrotPreviewFrame& f, const FrotPreviewSettings& s);
    // Draws them, the field over the keys under the path.
    void draw(QPainter& p) const;

    // The field's centre, and the bounding square of its ellipse (pixels x to x + w - 1).
    QPoint centre;
    QRect field;
    // Where the rotation line from the centre ends.
    QPoint rotationEnd;
    // The offset keys' points and their filled squares.
    QPoint keyPoint[2];
    QRect keySquare[2];
    // The circle path's bounding square; with circlePath false the path is the line between
    // the key points.
    bool circlePath = false;
    QRect pathCircle;
};
