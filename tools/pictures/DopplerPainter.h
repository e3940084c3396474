#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the auto-doppler editor's views: the field's floor seen from above, darker and
// narrower in its lit range the more the air absorbs (one frame a step), the scale labels of its
// grid, and the small marks placed on it (the listener's head, the path's handles, its start,
// transit and end keys, the moving source, the pitch graph's transit label). A mark stands on
// pure black, which the views mask out. The pitch graph's plot: light paper over the curve's
// rows with a faint line where the pitch is unchanged, above a dark strip for the transit flag.
namespace DopplerPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace DopplerPainter
