/*
 * Turns picture names, read as Latin-1, into pixmaps through the shared loader, and builds picture
 * keys on the common pictureButton template, with their text set to a null string.
 */
#include "widgets/FormPictures.h"

#include "server/NS_Utilities.h"
#include "widgets/COnOffButton.h"
#include "widgets/PictureButton.h"

namespace FormPictures {

QPixmap picture(const char* name)
{
    return NS_Utilities::loadPixmap(QString::fromLatin1(name));
}

COnOffButton* button(QWidget* parent, const char* name, const QRect& r, const char* off,
                     const char* tracking, const char* onState)
{
    auto* b = pictureButton<COnOffButton>(parent, name, r, off, tracking, onState);
    b->setText(QString());
    return b;
}

} // namespace FormPictures
