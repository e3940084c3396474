#pragma once

#include "PictureManifest.h"

#include <QStringList>

class QPainter;
class QRectF;

// The tape machine editor's own looks: a machine's face plate (deck), the knob strips whose
// columns are the four machine models (tapeknob), a VU needle meter (vuneedle) and the running
// tape between its two reels (tapemovie). The machine= option picks the model's finish: 0 the
// silver Swiss 70, 1 the anthracite Swiss 78, 2 the grey Swiss 85, 3 the black America 70.
namespace TapeDeckPainter {

QStringList styles();
bool handles(const QString& style);
void paintFrame(QPainter& p, const QRectF& r, int frame, const PictureManifest::Entry& e);

} // namespace TapeDeckPainter
