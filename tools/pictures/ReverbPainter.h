#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the reverb graph: the box it draws its curves in (floor, left wall and back
// wall with their grid and scales) and its drag knobs, each a tab with its name, a dark window
// where the graph writes the value, and a tip that marks the knob's place on its track.
namespace ReverbPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r: a knob's frame 0 at rest, 1 pressed, 2 disabled.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace ReverbPainter
