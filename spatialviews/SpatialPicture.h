#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the spatial views: taken from the image library by name, else from the
// "images/" folder. A view whose picture is missing draws without it (a plain background, no
// handle picture); the missing name is warned about once, however often it is asked for, so
// that a paint never throws and the log is not flooded by repaints.
namespace SpatialPicture {

QPixmap load(const QString& name);

} // namespace SpatialPicture
