/*
 * Builds the dual phaser's form and ties its controls to the unit's parameters and to their
 * read-outs. The constructor makes the widgets through the small helpers below, connects knobs to
 * read-outs and then calls finishConstruction(), which runs languageChange() and after it init().
 * Both work on the finished widgets, so a new control has to be created before that call. A turned
 * knob sends its raw position to its read-out, and the lookup function set in init() makes the
 * text from it.
 */
#include "editors/effects/DualPhaser.h"

#include "editors/effects/DualPhaserTexts.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/CToggleControlImages.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QLabel>

namespace {

// The upper font serves the read-outs of LFO 1 and phaser A, the lower one those of LFO 2 and
// phaser B.
const char kUpperFont[] = "dph_Font_top.png";
const char kLowerFont[] = "dph_Font_under.png";

// What every rate, depth and feedback knob shares: the pointer shows its read-out, and the
// strip's 51 pictures are picked by the value.
template <class Knob>
Knob* knob(QWidget* form, const char* name, const QRect& r, const QRect& effective,
           double minDegree, double maxDegree)
{
    auto* k = new Knob(form, name);
    k->setGeometry(r);
    // Without tracking, Qt reports pointer moves only while a button is held.
    k->setMouseTracking(true);
    k->setImageLookup(true);
    k->setnSubImages(51);
    k->setHighPrecision(true);
    k->setEffective(effective);
    k->setMinDegree(minDegree);
    k->setMaxDegree(maxDegree);
    return k;
}

// A rate knob: 1 to 251, and past the lowest rate the sync position 0 at its own angle.
CDialSwitch* rateKnob(QWidget* form, const char* name, const QRect& r)
{
    auto* k = knob<CDialSwitch>(form, name, r, QRect(0, 0, 61, 61), -132, 150);
    // 251 is also the last index of the rate text tables, which hold 252 entries counting the sync
    // entry at 0. A higher maximum would give positions without a text of their own.
    k->setMaximum(251);
    // 24 degrees beyond the -132 of the lowest rate, so that sync stands visibly apart from the
    // scale.
    k->setOffDegree(-156);
    return k;
}

// A depth or feedback knob, turning equally far to both sides of the top: 144 gives -144 to 144
// degrees.
CDialHighPrecision* amountKnob(QWidget* form, const char* name, const QRect& r, double degrees)
{
    auto* k = knob<CDialHighPrecision>(form, name, r, QRect(0, 0, 61, 59), -degrees, degrees);
    // These 251 positions match the entries of the depth and feedback text tables one for one.
    k->setRange(0, 250);
    return k;
}

// A three-picture lever switch thrown up and down.
CToggleControlImages* lever(QWidget* form, const char* name, const QRect& r, const char* picture)
{
    auto* s = new CToggleControlImages(form, name);
    s->setGeometry(r);
    s->setImage(FormPictures::picture(picture));
    s->setnSubImages(3);
    s->setOperation(CToggleSwitch::VerticalSwitch);
    return s;
}

CIndicator* readOut(QWidget* form, const char* name, const QRect& r, const char* background,
                    const char* font)
{
    auto* d = new CIndicator(form, name);
    d->setGeometry(r);
    FormLook::setBackgroundPicture(d, background);
    d->setIgnoreFirstSet(true);
    d->setFontImage(FormPictures::picture(font));
    d->setFontOffset(QPoint(4, 2));
    // With a divisor of 25, position 250 stands for 10.00, which is the feedback scale. Depths and
    // rates run on other scales and depend on their lookup functions for the right number.
    d->setValueDiv(25);
    d->setValueFormat(QStringLiteral("%5.2f"));
    return d;
}

} // namespace

DualPhaser::DualPhaser(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // Created first and as large as the form: Qt stacks later siblings above earlier ones, so the
    // controls lie over this background.
    textLabel1 = new QLabel(this);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    textLabel1->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(textLabel1, "dph_Back.png");
    textLabel1->setFocusPolicy(Qt::ClickFocus);

    LFO1_RATE = rateKnob(this, "LFO1_RATE", QRect(36, 50, 60, 58));
    LFO1_SHAPE = lever(this, "LFO1_SHAPE", QRect(106, 55, 21, 52), "dph_Sw_Shape_1.png");
    LFO1_SHAPE->setTurnoverOrder(true);
    LFO2_RATE = rateKnob(this, "LFO2_RATE", QRect(36, 137, 60, 58));
    LFO2_SHAPE = lever(this, "LFO2_SHAPE", QRect(106, 143, 21, 52), "dph_Sw_Shape_2.png");
    LFO2_SHAPE->setTurnoverOrder(true);

    Phaser_A_DEPTH = amountKnob(this, "Phaser_A_DEPTH", QRect(150, 50, 60, 57), 144);
    Phaser_A_FEEDBACK = amountKnob(this, "Phaser_A_FEEDBACK", QRect(217, 50, 60, 57), 150);
    Phaser_A_ON_OFF = lever(this, "Phaser_A_ON_OFF", QRect(384, 50, 22, 50), "dph_Sw_onoff_A.png");
    // In the switch's own coordinates: the top 15 rows are left out, and 15 + 35 reaches the
    // bottom of its 50 rows.
    Phaser_A_ON_OFF->setEffective(QRect(0, 15, 22, 35));
    Phaser_B_DEPTH = amountKnob(this, "Phaser_B_DEPTH", QRect(151, 137, 60, 57), 144);
    Phaser_B_FEEDBACK = amountKnob(this, "Phaser_B_FEEDBACK", QRect(217, 137, 60, 57), 150);
    Phaser_B_ON_OFF = lever(this, "Phaser_B_ON_OFF", QRect(384, 138, 22, 50), "dph_Sw_onoff_B.png");
    Phaser_B_ON_OFF->setEffective(QRect(0, 15, 22, 35));
    Phaser_B_SWEEP_LFO_LFO2 =
        lever(this, "Phaser_B_SWEEP_LFO_LFO2", QRect(297, 135, 28, 54), "dph_Sw_Lfo.png");
    Phaser_B_SWEEP_LFO_LFO2->setSWReverse(true);
    Phaser_B_SWEEP_NORM_REV =
        lever(this, "Phaser_B_SWEEP_NORM_REV", QRect(329, 135, 28, 54), "dph_Sw_Synk.png");
    Phaser_B_SWEEP_NORM_REV->setSWReverse(true);

    // The mode knob's four printed positions above it pick a mode with one click.
    ModeDial = new CDialHighPrecision(this, "ModeDial");
    ModeDial->setGeometry(439, 135, 52, 60);
    ModeDial->setRange(1, 4);
    ModeDial->setImageLookup(true);
    ModeDial->setnSubImages(4);
    ModeDial->setEffective(QRect(0, 0, 47, 61));
    // Four modes over 90 degrees lie 30 apart: -45, -15, 15 and 45.
    ModeDial->setMinDegree(-45);
    ModeDial->setMaxDegree(45);
    ModeDial->setOpposite(true);
    // Unlike the effective rectangle, these four are in the form's coordinates and must move along
    // when the dial's geometry does. They join without gaps across its width: 439, 452, 463 and
    // 476, ending at 491, which is 439 + 52.
    ModeDial->setEffectiveScope1(QRect(439, 141, 13, 14));
    ModeDial->setEffectiveScope2(QRect(452, 135, 11, 15));
    ModeDial->setEffectiveScope3(QRect(463, 135, 13, 15));
    ModeDial->setEffectiveScope4(QRect(476, 141, 15, 14));

    cIndicator_LFO1_RATE = readOut(this, "cIndicator_LFO1_RATE", QRect(44, 105, 44, 13),
                                   "dph_Fontback_hz_1.png", kUpperFont);
    cIndicator_LFO1_RATE->setImage(FormPictures::picture("dph_Fontback_Sync_1.png"));
    cIndicator_Phaser_A_DEPTH = readOut(this, "cIndicator_Phaser_A_DEPTH", QRect(164, 105, 34, 13),
                                        "dph_Fontback_top.png", kUpperFont);
    cIndicator_Phaser_A_FEEDBACK =
        readOut(this, "cIndicator_Phaser_A_FEEDBACK", QRect(230, 105, 34, 13),
                "dph_Fontback_top.png", kUpperFont);
    cIndicator_LFO2_RATE = readOut(this, "cIndicator_LFO2_RATE", QRect(44, 193, 44, 13),
                                   "dph_Fontback_hz_2.png", kLowerFont);
    cIndicator_LFO2_RATE->setImage(FormPictures::picture("dph_Fontback_Sync_2.png"));
    cIndicator_Phaser_B_DEPTH = readOut(this, "cIndicator_Phaser_B_DEPTH", QRect(164, 193, 34, 13),
                                        "dph_Fontback_under.png", kLowerFont);
    cIndicator_Phaser_B_DEPTH->setnSubImages(1);
    cIndicator_Phaser_B_FEEDBACK =
        readOut(this, "cIndicator_Phaser_B_FEEDBACK", QRect(230, 193, 34, 13),
                "dph_Fontback_under.png", kLowerFont);

    makeConnections();
    // Has to stay last. The virtual calls it makes reach this class's languageChange() and init(),
    // which use the widgets without a null check.
    finishConstruction(QSize(kWidth, kHeight));
}

DualPhaser::~DualPhaser() = default;

void DualPhaser::makeConnections()
{
    // The mode knob is missing here because it has no read-out. The rate knobs fit in through
    // their base class.
    const std::pair<CDialHighPrecision*, CIndicator*> pairs[] = {
        {LFO1_RATE, cIndicator_LFO1_RATE},
        {LFO2_RATE, cIndicator_LFO2_RATE},
        {Phaser_A_DEPTH, cIndicator_Phaser_A_DEPTH},
        {Phaser_A_FEEDBACK, cIndicator_Phaser_A_FEEDBACK},
        {Phaser_B_DEPTH, cIndicator_Phaser_B_DEPTH},
        {Phaser_B_FEEDBACK, cIndicator_Phaser_B_FEEDBACK},
    };
    // Held and turned first, the pointer's coming and going after.
    for (const auto& [k, d] : pairs) {
        connect(k, &CDial::dialPressed, d, &CIndicator::altDisplayBegin);
        connect(k, &CDial::dialReleased, d, &CIndicator::altDisplayEnd);
        // Carries the position and not the shown number: 0 to 250 for the amounts, up to 251 for
        // the rates.
        connect(k, &QDial::valueChanged, d, &CIndicator::setValue);
    }
    for (const auto& [k, d] : pairs) {
        // Hovering has its own pair of slots, so a pointer leaving the knob does not call the slot
        // that ends the display for a held one.
        connect(k, &CDialHighPrecision::mouseEnter, d, &CIndicator::absDisplayBegin);
        connect(k, &CDialHighPrecision::mouseLeave, d, &CIndicator::absDisplayEnd);
    }
}

void DualPhaser::init()
{
    // The frame's part comes first; it also fixes the window at the size finishConstruction() has
    // just given it.
    EffectEditorFrame::init();
    // Each LFO has a rate table of its own, while both phasers share the depth and feedback
    // tables. Position 125, for example, reads 5.50 as a depth and 5.00 as a feedback.
    cIndicator_LFO1_RATE->setLookupFunc(Lfo1RateLookupFunc);
    cIndicator_LFO2_RATE->setLookupFunc(Lfo2RateLookupFunc);
    cIndicator_Phaser_A_DEPTH->setLookupFunc(DepthLookupFunc);
    cIndicator_Phaser_B_DEPTH->setLookupFunc(DepthLookupFunc);
    cIndicator_Phaser_A_FEEDBACK->setLookupFunc(FeedbackLookupFunc);
    cIndicator_Phaser_B_FEEDBACK->setLookupFunc(FeedbackLookupFunc);
}

void DualPhaser::languageChange()
{
    setWindowTitle(tr("Dual Phaser"));
    textLabel1->setText(QString());
    const QString prefix = QStringLiteral("./images/DualPhaser/");

    struct KnobRow
    {
        CDialHighPrecision* knob;
        const char* image;
        int parameter;
    };
    // Together with the switches below, this covers parameters 1 to 13, each bound to one control.
    const KnobRow knobs[] = {
        {LFO1_RATE, "dph_Vo_Rate_1.png", 1},       {LFO2_RATE, "dph_Vo_Rate_2.png", 3},
        {Phaser_A_DEPTH, "dph_Vo_Depth_A.png", 5}, {Phaser_A_FEEDBACK, "dph_Vo_Feedback_A.png", 6},
        {Phaser_B_DEPTH, "dph_Vo_Depth_B.png", 8}, {Phaser_B_FEEDBACK, "dph_Vo_Feedback_B.png", 9},
        {ModeDial, "dph_Vo_Mode.png", 13},
    };
    for (const KnobRow& row : knobs) {
        row.knob->setImageList(tr(row.image));
        row.knob->setPathPrefix(prefix);
        // Row 13 gives "FEkEffect/kEffectParam13". The address names the parameter alone, without
        // the unit.
        row.knob->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(row.parameter));
    }

    const std::pair<CToggleControlImages*, int> switches[] = {
        {LFO1_SHAPE, 2},
        {LFO2_SHAPE, 4},
        {Phaser_A_ON_OFF, 7},
        {Phaser_B_ON_OFF, 10},
        {Phaser_B_SWEEP_LFO_LFO2, 11},
        {Phaser_B_SWEEP_NORM_REV, 12},
    };
    for (const auto& [s, parameter] : switches)
        s->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(parameter));

    // The same format as readOut() sets, now open to translation. It serves when a lookup function
    // answers false.
    for (CIndicator* d :
         {cIndicator_LFO1_RATE, cIndicator_Phaser_A_DEPTH, cIndicator_Phaser_A_FEEDBACK,
          cIndicator_LFO2_RATE, cIndicator_Phaser_B_DEPTH, cIndicator_Phaser_B_FEEDBACK})
        d->setValueFormat(tr("%5.2f"));
}
