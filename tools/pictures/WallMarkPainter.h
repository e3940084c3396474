#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the early-reflection editor's wall character graph and position marks: the
// graph's plot (light paper with a grid, the level rising up, frequency to the right), its drag
// handle (a disc in the line's colour while dragged, a ring otherwise, on the paper's colour
// that the idle frame's mask takes away) and the mark keys, a key face with a dark miniature
// of the room in which the mark's positions show as white dots, the mark's number faint in the
// room, lit amber in the lit frames and one pixel lower in the pressed ones.
namespace WallMarkPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace WallMarkPainter
