#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the phaser editors, which look like the effect pedals they stand for: the
// pedal's painted face with its legends, knobs on that face, the foot switch with its lamp,
// the windows of the value displays and the lit segment digits drawn into them. Every picture
// that sits on the face is filled with the face's colour, so a knob's or a switch's frame
// joins the background without a seam.
namespace PedalPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace PedalPainter
