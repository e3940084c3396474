#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the early-reflection room view: the source, listener and key points as discs
// with their letter in each state the view shows them (selected, normal, pointer in or out of
// the view, ghost), the room's corner and the path's handles, the Shift, Command and Option mode
// indicators, the name strips of the header and the Shift mode cursor. Every picture but the
// indicators and the name strips stands on black, the colour the view keys out.
namespace RoomPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace RoomPainter
