#pragma once

#include "PictureManifest.h"

class QPainter;
class QRectF;

// The pictures of the field-rotation scope: its round face with the console's real speakers
// (frotface), the virtual speaker turned to each of 360 facing angles (frotspeaker) and its
// handles (frothandle). Speakers and handles stand on the face's own colour, which the scope
// keys out, so that their soft edges blend into the face.
namespace FrotPainter {

// The styles drawn here.
bool draws(const QString& style);
// One frame of a picture of those styles, in r.
void paint(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace FrotPainter
