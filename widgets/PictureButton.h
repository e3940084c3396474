#pragma once

#include "widgets/FormPictures.h"

#include <QRect>

class QWidget;

// A button drawn from pictures (COnOffButton, CRadioButton) placed at r, with its off, tracking
// and on pictures read from the named image files.
template <class Button>
Button* pictureButton(QWidget* parent, const char* name, const QRect& r, const char* off,
                      const char* tracking, const char* on)
{
    auto* b = new Button(parent, name);
    b->setGeometry(r);
    b->setOffState(FormPictures::picture(off));
    b->setTrackingState(FormPictures::picture(tracking));
    b->setOnState(FormPictures::picture(on));
    return b;
}
