#pragma once

#include "PictureManifest.h"

#include <QImage>

// Draws one manifest picture: every frame of a strip, in the house look of the editor
// (dark panels, light legends, one accent colour a picture). Drawing depends only on
// the manifest line, so the same manifest gives the same pixels on every build.
class PicturePainter
{
public:
    // ARGB32 for depth 32; Indexed8 with exactly entry.colors entries for depth 8.
    static QImage paint(const PictureManifest::Entry& entry);
};
