#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the response graphs: the vintage-EQ graph's bed (the panel with the dark
// plotting well the graph draws its scales and curves over) and its band markers, a disc per
// band in the band's curve colours with the band's number, and the same disc lit for the band
// being dragged.
namespace GraphPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace GraphPainter
