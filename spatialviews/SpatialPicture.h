#pragma once

#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

// The pictures of the spatial views: taken from the image library by name, else from the
// folder prefix names on disk ("images/" unless a view keeps its pictures in a folder of its
// own). A view whose picture is missing draws without it (a plain background, no handle
// picture); the missing name is warned about once, however often it is asked for, so that a
// paint never throws and the log is not flooded by repaints.
namespace SpatialPicture {

QPixmap load(const QString& name, const QString& prefix = QStringLiteral("images/"));

// What of w's parent lies under w, painted over w's own rectangle from (0, 0): the parent's erase
// pixmap from w's place, else the brush the parent fills itself with (a form's background
// picture); w's own window colour without a parent. For a view that paints every pixel itself.
void drawParentBackground(QPainter& p, const QWidget* w);

} // namespace SpatialPicture
