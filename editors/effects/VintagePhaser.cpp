/*
 * Builds the phaser's form from picture knobs with small value displays, a mode switch, a stage
 * knob and a foot switch. The constructor lays them out and ties each display to its knob,
 * languageChange gives them pictures and parameter addresses, and init installs the functions that
 * turn a knob's value into text. Those functions read the text from tables by index, so the knobs'
 * ranges and the table lengths must agree. The mode and the stage together decide whether the
 * colour section looks greyed, and a change to either redraws it.
 */
#include "editors/effects/VintagePhaser.h"

#include "editors/effects/KnobDisplay.h"
#include "editors/effects/PhaserTables.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CToggleControlImages.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QLabel>

namespace {

// Ends in a slash, as the knobs' picture lists hold bare file names.
const QString kPathPrefix = QStringLiteral("./images/VintagePhaser/");

// The colour section's pictures: the knob's, the display's background's and its font's, each
// greyed and normal.
const char* const table_PictureFileName[] = {
    "vph_Vo_Color_dis.png", "vph_Vo_Color.png", "vph_Fontback_dis.png",
    "vph_Fontback.png",     "vph_Font_dis.png", "vph_Font.png",
};

} // namespace

// Only the layout, the fixed pictures and the connections are set up here. The displays are made
// after the knobs, since the connections at the end need both.
VintagePhaser::VintagePhaser(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // The face covers the whole form and is made first, so the controls made after it lie above
    // it.
    textLabel1 = new QLabel(this);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    textLabel1->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(textLabel1, "vph_Back.png");
    textLabel1->setFocusPolicy(Qt::ClickFocus);

    // The speed: 1 to 251 over the arc, 0 (the tempo sync) at the detent below.
    cDialSwitch_SPEED = new CDialSwitch(this, "cDialSwitch_SPEED");
    cDialSwitch_SPEED->setGeometry(27, 49, 48, 52);
    cDialSwitch_SPEED->setMinimumSize(48, 52);
    cDialSwitch_SPEED->setMaximumSize(48, 52);
    cDialSwitch_SPEED->setMouseTracking(true);
    // The value is used directly as an index into the speed table, whose count is given as 252 in
    // Speed_LookupFunc, one for each value from 0 to 251.
    cDialSwitch_SPEED->setMaximum(251);
    cDialSwitch_SPEED->setImageLookup(true);
    cDialSwitch_SPEED->setnSubImages(52);
    cDialSwitch_SPEED->setEffective(QRect(0, 0, 45, 45));
    // The arc runs from -132 to 150 degrees, and the detent lies at -156, 24 degrees before its
    // start. That gap keeps the sync position apart from the slowest speed.
    cDialSwitch_SPEED->setMinDegree(-132);
    cDialSwitch_SPEED->setMaxDegree(150);
    cDialSwitch_SPEED->setHighPrecision(true);
    cDialSwitch_SPEED->setOffDegree(-156);

    cDialHighPrecision_MANUAL = amountKnob("cDialHighPrecision_MANUAL", QRect(85, 49, 48, 44));
    cDialHighPrecision1_DEPTH = amountKnob("cDialHighPrecision1_DEPTH", QRect(143, 49, 48, 44));
    cDialHighPrecision_FEEDBACK = amountKnob("cDialHighPrecision_FEEDBACK", QRect(201, 49, 48, 44));
    // The colour knob carries its legend above it, greyed with it.
    cDialHighPrecision_COLOR = amountKnob("cDialHighPrecision_COLOR", QRect(259, 38, 48, 55));
    // The knob is 11 pixels taller than the other amount knobs and starts 11 higher, at 38 instead
    // of 49, so all of them end at y = 93.
    cDialHighPrecision_COLOR->setMinimumSize(48, 55);
    cDialHighPrecision_COLOR->setMaximumSize(48, 55);
    // Replaces the rectangle set by amountKnob with one 8 pixels lower, which leaves out the
    // legend at the top.
    cDialHighPrecision_COLOR->setEffective(QRect(0, 8, 45, 45));

    cToggleControlImages_MODE = new CToggleControlImages(this, "cToggleControlImages_MODE");
    cToggleControlImages_MODE->setGeometry(53, 108, 49, 15);
    cToggleControlImages_MODE->setImage(FormPictures::picture("vph_Sw_Mode.png"));

    // Four stage counts, picked by turning or by a click on the number printed beside each.
    cDialHighPrecision_STAGE = new CDialHighPrecision(this, "cDialHighPrecision_STAGE");
    cDialHighPrecision_STAGE->setGeometry(32, 152, 89, 83);
    cDialHighPrecision_STAGE->setMinimumSize(89, 83);
    cDialHighPrecision_STAGE->setMaximumSize(89, 83);
    // Values 0 to 3 are positions, not stage counts; IsEnableColorDial compares against these
    // numbers.
    cDialHighPrecision_STAGE->setMinimum(0);
    cDialHighPrecision_STAGE->setMaximum(3);
    cDialHighPrecision_STAGE->setPageStep(1);
    cDialHighPrecision_STAGE->setImageLookup(true);
    cDialHighPrecision_STAGE->setnSubImages(4);
    cDialHighPrecision_STAGE->setEffective(QRect(0, 0, 79, 83));
    // Four positions over 90 degrees lie 30 degrees apart.
    cDialHighPrecision_STAGE->setMinDegree(-150);
    cDialHighPrecision_STAGE->setMaxDegree(-60);
    cDialHighPrecision_STAGE->setOpposite(true);
    // These four rectangles are in the form's coordinates, unlike the one for setEffective: y =
    // 215 would lie outside a knob only 83 pixels high, but inside its place on the form, which
    // runs from 152 to 235. They have to be moved along with the knob.
    cDialHighPrecision_STAGE->setEffectiveScope1(QRect(51, 215, 19, 17));
    cDialHighPrecision_STAGE->setEffectiveScope2(QRect(37, 201, 19, 14));
    cDialHighPrecision_STAGE->setEffectiveScope3(QRect(32, 184, 20, 17));
    cDialHighPrecision_STAGE->setEffectiveScope4(QRect(35, 167, 21, 17));

    // The speed display is wider than the others, 46 pixels against 36, and has its own background
    // and an extra sync picture.
    cIndicator_SPEED = display("cIndicator_SPEED", QRect(26, 95, 46, 16), "vph_Fontback_hz.png");
    cIndicator_SPEED->setImage(FormPictures::picture("vph_Fontback_Sync.png"));
    cIndicator_MANUAL = display("cIndicator_MANUAL", QRect(89, 95, 36, 16), "vph_Fontback.png");
    cIndicator_DEPTH = display("cIndicator_DEPTH", QRect(147, 95, 36, 16), "vph_Fontback.png");
    cIndicator_FEEDBACK =
        display("cIndicator_FEEDBACK", QRect(205, 95, 36, 16), "vph_Fontback.png");
    cIndicator_FEEDBACK->setMinimumSize(0, 0);
    cIndicator_COLOR = display("cIndicator_COLOR", QRect(263, 95, 36, 16), "vph_Fontback.png");
    cIndicator_COLOR->setEnabled(true);

    cOnOffButtonImages_FOOT = new COnOffButtonImages(this, "cOnOffButtonImages_FOOT");
    cOnOffButtonImages_FOOT->setGeometry(196, 106, 59, 123);
    cOnOffButtonImages_FOOT->setImage(FormPictures::picture("vph_Sw_Foot4.png"));
    cOnOffButtonImages_FOOT->setnSubImages(4);
    cOnOffButtonImages_FOOT->setReverse(true);
    // Only the lower part of the picture takes clicks, from 55 pixels down; the part above it
    // reaches up between the displays and knobs.
    cOnOffButtonImages_FOOT->setEffective(QRect(1, 55, 54, 67));
    cOnOffButtonImages_FOOT->setClickDelay(0);

    // A display stays readable over the switches that reach into its window.
    for (CIndicator* d : {cIndicator_SPEED, cIndicator_MANUAL, cIndicator_DEPTH,
                          cIndicator_FEEDBACK, cIndicator_COLOR})
        d->raise();

    // The stage knob has no display, so it appears neither here nor in the hover links below.
    KnobDisplay::followPressAndValue(cDialSwitch_SPEED, cIndicator_SPEED);
    KnobDisplay::followPressAndValue(cDialHighPrecision_MANUAL, cIndicator_MANUAL);
    KnobDisplay::followPressAndValue(cDialHighPrecision1_DEPTH, cIndicator_DEPTH);
    KnobDisplay::followPressAndValue(cDialHighPrecision_FEEDBACK, cIndicator_FEEDBACK);
    KnobDisplay::followPressAndValue(cDialHighPrecision_COLOR, cIndicator_COLOR);
    // Mode and stage are both connected because the colour section's look depends on the two
    // together. The slot takes no argument and reads both controls again, so it doesn't matter
    // which of them changed.
    connect(cToggleControlImages_MODE, &CToggleSwitch::stateChanged, this,
            &VintagePhaser::ChageColorDialImage);
    connect(cDialHighPrecision_STAGE, &QAbstractSlider::valueChanged, this,
            &VintagePhaser::ChageColorDialImage);
    KnobDisplay::followHover(cDialSwitch_SPEED, cIndicator_SPEED);
    KnobDisplay::followHover(cDialHighPrecision_MANUAL, cIndicator_MANUAL);
    KnobDisplay::followHover(cDialHighPrecision1_DEPTH, cIndicator_DEPTH);
    KnobDisplay::followHover(cDialHighPrecision_FEEDBACK, cIndicator_FEEDBACK);
    KnobDisplay::followHover(cDialHighPrecision_COLOR, cIndicator_COLOR);
    finishConstruction(QSize(kWidth, kHeight));
}

VintagePhaser::~VintagePhaser() = default;

// Shared by the four knobs that run from 0 to 250. Minimum and maximum size are equal, which fixes
// the knob's size. With 51 pictures for 251 values, neighbouring values have to share a picture.
CDialHighPrecision* VintagePhaser::amountKnob(const char* name, const QRect& r)
{
    auto* k = new CDialHighPrecision(this, name);
    k->setGeometry(r);
    k->setMinimumSize(r.size());
    k->setMaximumSize(r.size());
    k->setMouseTracking(true);
    k->setMinimum(0);
    k->setMaximum(250);
    k->setImageLookup(true);
    k->setnSubImages(51);
    k->setEffective(QRect(0, 0, 45, 45));
    k->setMinDegree(-150);
    k->setMaxDegree(150);
    k->setHighPrecision(true);
    return k;
}

// Makes a display in its normal, not greyed look; ChageColorDialImage later exchanges the font and
// background of the colour display only.
CIndicator* VintagePhaser::display(const char* name, const QRect& r, const char* background)
{
    auto* d = new CIndicator(this, name);
    d->setGeometry(r);
    FormLook::setBackgroundPicture(d, background);
    d->setIgnoreFirstSet(true);
    d->setFontImage(FormPictures::picture("vph_Font.png"));
    d->setFontOffset(QPoint(5, 3));
    // On the amount scale 250 / 25 = 10, which fits the two-decimal format set in languageChange.
    d->setValueDiv(25);
    return d;
}

// Returns false and leaves the text alone for a missing table or an index outside it. Both limits
// are checked, so a count larger than the table can't lead to a read past its end.
bool VintagePhaser::GetVintagePhaserTableValue(QString& text, int index, const QStringList* table,
                                               int count)
{
    if (!table || index < 0 || index >= count || index >= table->size())
        return false;
    const QString& entry = table->at(index);
    // Pads a four-character entry to five, so that "1.50" becomes " 1.50" and lines up with
    // "10.00". Entries of other lengths are passed on unchanged.
    text = entry.size() == 4 ? QLatin1Char(' ') + entry : entry;
    return true;
}

bool VintagePhaser::Manual_Depth_Feedback_Color_LookupFunc(QString& text, int value)
{
    const QStringList& table = PhaserTables::amount();
    // 251 entries for the values 0 to 250 set in amountKnob. A wider knob range needs a longer
    // table and a larger count.
    return GetVintagePhaserTableValue(text, value, &table, 251);
}

bool VintagePhaser::Speed_LookupFunc(QString& text, int value)
{
    const QStringList& table = PhaserTables::speed();
    return GetVintagePhaserTableValue(text, value, &table, 252);
}

// With the mode on, the colour counts at stage positions 1 and 2; with it off, only at position 3.
// At position 3, switching the mode on therefore greys the section, and at position 1 it brings it
// back.
bool VintagePhaser::IsEnableColorDial() const
{
    const int stage = cDialHighPrecision_STAGE->value();
    if (cToggleControlImages_MODE->getState())
        return stage == 1 || stage == 2;
    return stage == 3;
}

void VintagePhaser::ChageColorDialImage()
{
    // Only the pictures change: the knob stays bound and writes its parameter either way.
    cIndicator_COLOR->setEnabled(false);
    // The table holds greyed and normal pictures in pairs, so 0 or 1 added to an even start picks
    // the look: normal = 1 takes entries 1, 3 and 5, and normal = 0 takes 0, 2 and 4. The order of
    // the table must not change without these offsets.
    const int normal = IsEnableColorDial() ? 1 : 0;
    cDialHighPrecision_COLOR->setImageList(QString::fromLatin1(table_PictureFileName[normal]));
    FormLook::setBackgroundPicture(cIndicator_COLOR, table_PictureFileName[2 + normal]);
    cIndicator_COLOR->setFontImage(FormPictures::picture(table_PictureFileName[4 + normal]));
    // The display is enabled again in both cases, so a greyed look never leaves it disabled.
    cIndicator_COLOR->setEnabled(true);
}

// The speed has a table of its own, while the four amount displays share one function and so show
// the same text for the same value.
void VintagePhaser::init()
{
    EffectEditorFrame::init();
    cIndicator_SPEED->setLookupFunc(&VintagePhaser::Speed_LookupFunc);
    for (CIndicator* d :
         {cIndicator_MANUAL, cIndicator_DEPTH, cIndicator_FEEDBACK, cIndicator_COLOR})
        d->setLookupFunc(&VintagePhaser::Manual_Depth_Feedback_Color_LookupFunc);
}

void VintagePhaser::languageChange()
{
    setWindowTitle(tr("Vintage Phaser"));
    textLabel1->setText(QString());
    cToggleControlImages_MODE->setNamedAddress(tr("FEkEffect/kEffectParam6"));
    // Holds the knob as a CDial, so the speed switch and the high-precision knobs can go through
    // one loop.
    struct KnobRow
    {
        CDial* knob;
        const char* image;
        int parameter;
    };
    // Parameter 6 is missing from the rows because it belongs to the mode switch, which was given
    // its address above.
    const KnobRow knobs[] = {
        {cDialSwitch_SPEED, "vph_Vo_Speed.png", 1},
        {cDialHighPrecision_MANUAL, "vph_Vo_Manual.png", 2},
        {cDialHighPrecision1_DEPTH, "vph_Vo_Depth.png", 3},
        {cDialHighPrecision_FEEDBACK, "vph_Vo_Feedback.png", 4},
        {cDialHighPrecision_COLOR, "vph_Vo_Color.png", 5},
        {cDialHighPrecision_STAGE, "vph_Vo_Stage.png", 7},
    };
    for (const KnobRow& row : knobs) {
        row.knob->setImageList(tr(row.image));
        row.knob->setPathPrefix(kPathPrefix);
        row.knob->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(row.parameter));
    }
    for (CIndicator* d : {cIndicator_SPEED, cIndicator_MANUAL, cIndicator_DEPTH,
                          cIndicator_FEEDBACK, cIndicator_COLOR})
        d->setValueFormat(tr("%5.2f"));
    cOnOffButtonImages_FOOT->setText(QString());
    // The foot switch follows the effect's bypass, not one of the numbered parameters.
    cOnOffButtonImages_FOOT->setNamedAddress(tr("FEkEffect/kEffectBypass"));
}
