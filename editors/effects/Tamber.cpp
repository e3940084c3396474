/*
 * Builds an effect editor window with a four-position mode dial, a speed knob and a bypass button,
 * and ties the dial and the knob each to a display of its own. The constructor makes and places
 * the widgets, and languageChange gives the controls their picture names and parameter addresses.
 * init installs the table lookup for the speed text once the frame's own init has run. The
 * KnobDisplay connections carry hover, press and value from each knob to its display.
 */
#include "editors/effects/Tamber.h"

#include "editors/effects/KnobDisplay.h"
#include "editors/effects/PhaserTables.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QLabel>

namespace {

// The knobs take their pictures by name from the image library, else from the editor's own
// folder.
const QString kPathPrefix = QStringLiteral("./images/Tamber/");

} // namespace

Tamber::Tamber(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // Made first, because Qt stacks later siblings above earlier ones and this label fills the
    // whole window.
    textLabel4 = new QLabel(this);
    textLabel4->setObjectName(QStringLiteral("textLabel4"));
    textLabel4->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(textLabel4, "tmb_Back.png");
    // A click on the bare background takes the keyboard focus away from the control that had it.
    textLabel4->setFocusPolicy(Qt::ClickFocus);

    // Four modes, picked by turning or by a click on the number printed beside each.
    cDialHighPrecision_MODE = new CDialHighPrecision(this, "cDialHighPrecision_MODE");
    cDialHighPrecision_MODE->setGeometry(26, 23, 65, 66);
    // Equal minimum and maximum sizes keep a layout or a resize from changing the dial.
    cDialHighPrecision_MODE->setMinimumSize(65, 66);
    cDialHighPrecision_MODE->setMaximumSize(65, 66);
    cDialHighPrecision_MODE->setMouseTracking(true);
    cDialHighPrecision_MODE->setMinimum(0);
    // Modes 0 to 3 match the four sub-images of both the dial and its display; a further mode
    // would need a change in all three places.
    cDialHighPrecision_MODE->setMaximum(3);
    cDialHighPrecision_MODE->setPageStep(1);
    cDialHighPrecision_MODE->setImageLookup(true);
    cDialHighPrecision_MODE->setnSubImages(4);
    cDialHighPrecision_MODE->setEffective(QRect(0, 0, 51, 51));
    cDialHighPrecision_MODE->setClockwise(false);
    // The four places join without a gap: 26 + 14 = 40, 40 + 14 = 54 and 54 + 17 = 71. They fit
    // the dial's geometry when measured from the window's corner, as 71 + 18 = 89 lies within 26 +
    // 65 = 91; measured from the dial's own corner they would pass its right edge.
    cDialHighPrecision_MODE->setEffectiveScope1(QRect(26, 64, 14, 20));
    cDialHighPrecision_MODE->setEffectiveScope2(QRect(40, 72, 14, 17));
    cDialHighPrecision_MODE->setEffectiveScope3(QRect(54, 72, 17, 17));
    cDialHighPrecision_MODE->setEffectiveScope4(QRect(71, 64, 18, 20));

    // The mode display shows the mode's picture, never a text.
    cIndicator_MODE = new CIndicator(this, "cIndicator_MODE");
    cIndicator_MODE->setGeometry(20, 88, 72, 13);
    cIndicator_MODE->setImage(FormPictures::picture("tmb_Fontback_Mode.png"));
    cIndicator_MODE->setnSubImages(4);
    cIndicator_MODE->setIgnoreFirstSet(true);

    // The speed knob: 1 to 251 over its arc, 0 (the tempo sync) at its detent below.
    cDialSwitch_SPEED = new CDialSwitch(this, "cDialSwitch_SPEED");
    cDialSwitch_SPEED->setGeometry(119, 23, 62, 66);
    cDialSwitch_SPEED->setMinimumSize(62, 66);
    cDialSwitch_SPEED->setMaximumSize(62, 66);
    cDialSwitch_SPEED->setMouseTracking(true);
    cDialSwitch_SPEED->setNotchTarget(2.7);
    cDialSwitch_SPEED->setNotchesVisible(false);
    cDialSwitch_SPEED->setMaximum(251);
    // Starts at the lowest speed on the arc, not at the sync detent.
    cDialSwitch_SPEED->setValue(1);
    cDialSwitch_SPEED->setImageLookup(true);
    cDialSwitch_SPEED->setnSubImages(52);
    cDialSwitch_SPEED->setEffective(QRect(0, 0, 51, 51));
    cDialSwitch_SPEED->setMinDegree(-132);
    cDialSwitch_SPEED->setMaxDegree(150);
    cDialSwitch_SPEED->setHighPrecision(true);
    // The detent lies 24 degrees outside the arc, which runs from -132 to 150, so it cannot be
    // mistaken for the lowest speed.
    cDialSwitch_SPEED->setOffDegree(-156);

    // The speed in hertz over the window that carries the unit; the sync position shows its
    // own picture instead.
    cIndicator_SPEED = new CIndicator(this, "cIndicator_SPEED");
    cIndicator_SPEED->setGeometry(124, 88, 44, 13);
    FormLook::setBackgroundPicture(cIndicator_SPEED, "tmb_Fontback_hz.png");
    cIndicator_SPEED->setImage(FormPictures::picture("tmb_Fontback_Sync.png"));
    cIndicator_SPEED->setnSubImages(1);
    cIndicator_SPEED->setIgnoreFirstSet(true);
    cIndicator_SPEED->setFontImage(FormPictures::picture("tmb_Font.png"));
    cIndicator_SPEED->setFontOffset(QPoint(4, 2));
    cIndicator_SPEED->setValueDiv(25);

    cOnOffButtonImages_Foot = new COnOffButtonImages(this, "cOnOffButtonImages_Foot");
    cOnOffButtonImages_Foot->setGeometry(84, 146, 46, 67);
    cOnOffButtonImages_Foot->setImage(FormPictures::picture("tmb_Sw_Foot4.png"));
    cOnOffButtonImages_Foot->setnSubImages(4);
    cOnOffButtonImages_Foot->setReverse(true);
    cOnOffButtonImages_Foot->setEffective(QRect(1, 23, 31, 31));

    // Each pair must name the knob and its own display, both made by now; a mixed pair would show
    // one knob's value in the other's window.
    KnobDisplay::followHover(cDialHighPrecision_MODE, cIndicator_MODE);
    KnobDisplay::followPressAndValue(cDialHighPrecision_MODE, cIndicator_MODE);
    KnobDisplay::followHover(cDialSwitch_SPEED, cIndicator_SPEED);
    KnobDisplay::followPressAndValue(cDialSwitch_SPEED, cIndicator_SPEED);
    finishConstruction(QSize(kWidth, kHeight));
}

Tamber::~Tamber() = default;

// Answers true and fills text only when value is an index of the speed table; otherwise text stays
// as the caller passed it.
bool Tamber::SpeedLookupFunc(QString& text, int value)
{
    const QStringList& table = PhaserTables::speed();
    // The cast lets one comparison refuse both ends: -1 becomes 4294967295, which is beyond the
    // table's size.
    if (unsigned(value) >= unsigned(table.size()))
        return false;
    text = table.at(value);
    return true;
}

void Tamber::init()
{
    EffectEditorFrame::init();
    cIndicator_SPEED->setLookupFunc(&Tamber::SpeedLookupFunc);
}

void Tamber::languageChange()
{
    setWindowTitle(tr("Tamber"));
    cOnOffButtonImages_Foot->setText(QString());
    // Addresses and picture names pass through tr as the title does, so a translation has to leave
    // them unchanged or the controls would get a different address or picture.
    cOnOffButtonImages_Foot->setNamedAddress(tr("FEkEffect/kEffectBypass"));
    cDialSwitch_SPEED->setImageList(tr("tmb_Vo_Speed.png"));
    cDialSwitch_SPEED->setPathPrefix(kPathPrefix);
    cDialSwitch_SPEED->setNamedAddress(tr("FEkEffect/kEffectParam2"));
    cIndicator_SPEED->setValueFormat(tr("%5.2f"));
    cDialHighPrecision_MODE->setImageList(tr("tmb_Vo_Mode.png"));
    cDialHighPrecision_MODE->setPathPrefix(kPathPrefix);
    cDialHighPrecision_MODE->setNamedAddress(tr("FEkEffect/kEffectParam1"));
}
