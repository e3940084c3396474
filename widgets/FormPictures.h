#pragma once

#include <QPixmap>
#include <QRect>

class COnOffButton;
class QWidget;

// What the editor forms share to build their picture controls.
namespace FormPictures {

// A picture of the image library (or of the disk) by name; null when there is none.
QPixmap picture(const char* name);

// A picture key without text: its off, tracking and on pictures by name, placed at r.
COnOffButton* button(QWidget* parent, const char* name, const QRect& r, const char* off,
                     const char* tracking, const char* onState);

} // namespace FormPictures
