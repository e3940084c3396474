#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The early reflection editor's divergence panel: a dark plate titled DIVERGENCE with the
// front divergence's legend, the recessed wells its knob's read-out sits in, and, in the frame
// of 6.1 surround only, the rear divergence's legend and well and the link key's place between
// the two knobs. The panel's frames are by surround mode as it shows them: 3-1 in frame 0,
// stereo and 5.1 in frame 1, 6.1 in frame 2.
namespace RoomERPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace RoomERPainter
