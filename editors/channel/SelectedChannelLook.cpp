// The recurring looks of the selected-channel window's widgets.
#include "editors/channel/SelectedChannelLook.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/PictureButton.h"
#include "widgets/StateDisplayWidget.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QStringList>

namespace SelectedChannelLook {

// Starts from the widget's current font and replaces only family and size, so its other
// attributes, such as weight, survive. It has to run before display() creates children, because
// display() copies its parent's font at that moment.
void setWindowFont(QWidget* w)
{
    QFont f = w->font();
    f.setFamily(FormLook::kDotFont1);
    f.setPointSize(8);
    w->setFont(f);
}

// The fixed size comes from r and is not read from the picture, so r must carry the picture's own
// width and height.
QFrame* sectionFrame(QWidget* parent, const char* name, const QRect& r, const char* picture)
{
    QFrame* f = FormLook::plainFrame(parent, name, r);
    FormLook::fixSize(f, r.width(), r.height());
    FormLook::setBackgroundPicture(f, picture);
    return f;
}

QFrame* groupFrame(QWidget* parent, const char* name, const QRect& r)
{
    QFrame* f = FormLook::plainFrame(parent, name, r);
    FormLook::showAncestorBackground(f);
    return f;
}

// With stem "X" and parameter "kY" the list begins "FEkInputX/kY;08FEkBusX/kY". Bus and matrix
// share the prefix 08FE and differ only in the element name after it.
QString fiveKind(const char* stem, const char* parameter)
{
    QStringList items;
    for (const char* prefix : {"FEkInput", "08FEkBus", "0CFEkAUX", "08FEkMatrix", "02FEkStereo"}) {
        QString item = QLatin1String(prefix) + QLatin1String(stem);
        // A null parameter leaves out the slash as well; an empty but non-null string would still
        // add it.
        if (parameter)
            item += QLatin1Char('/') + QLatin1String(parameter);
        items.append(item);
    }
    return items.join(QLatin1Char(';'));
}

// The parameter is required here: the slash is written whatever its value, unlike in fiveKind().
QString fiveKindMeter(const char* parameter)
{
    QStringList items;
    for (const char* prefix : {"FEkMeterInputRaw", "08FEkMeterBusRaw", "0CFEkMeterAUXRaw",
                               "08FEkMeterMatrixRaw", "02FEkMeterStereoRaw"})
        items.append(QLatin1String(prefix) + QLatin1Char('/') + QLatin1String(parameter));
    return items.join(QLatin1Char(';'));
}

void setKnobPictures(CDial* dial, const QString& pictures)
{
    dial->setImageList(pictures);
    dial->setPathPrefix(QStringLiteral("images/"));
}

// Sets neither pictures nor address; the caller supplies both later, as languageChangeMatrix()
// does for the matrix pairs.
StateDisplayWidget* pairIndicator(QWidget* parent, const char* name, const QRect& r)
{
    auto* s = new StateDisplayWidget(parent, name);
    s->setGeometry(r);
    s->setBooleanLogic(true);
    return s;
}

CLabelDisplay* display(QWidget* parent, const char* name, const QRect& r)
{
    auto* d = new CLabelDisplay(parent, name);
    d->setGeometry(r);
    FormLook::setColours(d, kValueText, kValueBackground);
    d->setLineWidth(0);
    d->setFont(parent->font());
    return d;
}

CDial* dial(QWidget* parent, const char* name, const QRect& r, int tableId)
{
    auto* d = new CDial(parent, name);
    d->setGeometry(r);
    Qt3::setBackgroundOrigin(d, Qt3::WidgetOrigin);
    d->setTableId(tableId);
    d->setImageLookup(true);
    // The property is set by name, so the compiler does not catch a misspelling.
    d->setProperty("nSubImages", 31);
    return d;
}

COnOffButton* onOff(QWidget* parent, const char* name, const QRect& r, const char* off,
                    const char* tracking, const char* on)
{
    return pictureButton<COnOffButton>(parent, name, r, off, tracking, on);
}

COnOffButton* libraryButton(QWidget* parent, const char* name, const QRect& r,
                            QLabel** disabledLook)
{
    // Tracking and on share one picture, so pressing the key already shows its on look.
    auto* b = onOff(parent, name, r, "4350_CHgt_4-1.png", "4351_CHgt_4-2.png", "4351_CHgt_4-2.png");
    Qt3::setBackgroundMode(b, Qt3::NoBackground);
    b->setCheckable(false);
    // A caller that needs no disabled look passes null, and then no label is created.
    if (disabledLook) {
        // Created after the button as its sibling in the same rectangle, the label stacks above
        // it. Nothing here ties its visibility to the button's state, so that is left to the
        // caller; the parent owns and deletes it.
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Disable"));
        label->setGeometry(r);
        label->setPixmap(FormPictures::picture("4354_CHgt_4-5.png"));
        *disabledLook = label;
    }
    return b;
}

// Returns the pop-up without entries; the caller adds them.
CPopup* popup(QWidget* parent, const char* name, const QRect& r, int columns, int labelWidth,
              int labelHeight)
{
    auto* p = new CPopup(parent, name);
    p->setGeometry(r);
    p->setFlat(true);
    FormLook::setColours(p, kValueText, kValueBackground);
    FormLook::setFamily(p, FormLook::kDotFont3);
    p->setColumnsCount(columns);
    p->setLabelSize(QSize(labelWidth, labelHeight));
    p->setCellMargin(2);
    p->setCellSpacing(1);
    return p;
}

} // namespace SelectedChannelLook
