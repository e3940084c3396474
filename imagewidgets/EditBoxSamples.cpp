/*
 * Builds four value boxes, each fully set up before it is returned. The boxes that take an address
 * get it as their last step, while the show box has none and waits for its caller's values. Both
 * digit boxes load the same strip through ImageStrip::load, which logs a missing picture and still
 * hands on the null pixmap.
 */
#include "imagewidgets/EditBoxSamples.h"

#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/ImageStrip.h"

namespace EditBoxSamples {

QString digitPicture()
{
    return QStringLiteral("EditDigits.png");
}

QString panCenterPicture()
{
    return QStringLiteral("EditPanCenter.png");
}

CEditSlider* editSlider(QWidget* parent, const QString& address)
{
    auto* box = new CEditSlider(parent, "editSlider");
    box->resize(56, 16);
    box->setRangeDiv(0);
    box->setNamedAddress(address);
    return box;
}

CEditPan* editPan(QWidget* parent, const QString& address)
{
    auto* box = new CEditPan(parent, "editPan");
    box->resize(48, 16);
    box->setCenterImage(ImageStrip::load(panCenterPicture()));
    box->setNamedAddress(address);
    return box;
}

CEditDigit* editDigit(QWidget* parent, const QString& address)
{
    auto* box = new CEditDigit(parent, "editDigit");
    box->resize(48, 16);
    // Five digits reach 99999, enough for a delay of up to 43400 samples.
    box->setDigits(5);
    box->setDigitImage(ImageStrip::load(digitPicture()));
    box->setNamedAddress(address);
    return box;
}

CShowDigit* showDigit(QWidget* parent)
{
    auto* box = new CShowDigit(parent, "showDigit");
    box->resize(40, 16);
    box->setDigits(4);
    box->setDigitImage(ImageStrip::load(digitPicture()));
    return box;
}

} // namespace EditBoxSamples
