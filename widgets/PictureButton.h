#pragma once

#include "server/NS_Utilities.h"

#include <QRect>
#include <QString>

class QWidget;

// A button drawn from pictures (COnOffButton, CRadioButton) placed at r, with its off, tracking
// and on pictures read from the named image files.
template <class Button>
Button* pictureButton(QWidget* parent, const char* name, const QRect& r, const char* off,
                      const char* tracking, const char* on)
{
    auto* b = new Button(parent, name);
    b->setGeometry(r);
    b->setOffState(NS_Utilities::loadPixmap(QString::fromLatin1(off)));
    b->setTrackingState(NS_Utilities::loadPixmap(QString::fromLatin1(tracking)));
    b->setOnState(NS_Utilities::loadPixmap(QString::fromLatin1(on)));
    return b;
}
