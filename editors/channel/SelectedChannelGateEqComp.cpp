// The gate, EQ and compressor sections of the selected-channel window.
#include "editors/channel/SelectedChannel.h"

#include "editors/channel/SelectedChannelLook.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/CCompCurve.h"
#include "widgets/CDial.h"
#include "widgets/CEqCurve.h"
#include "widgets/CGateCurve.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/PictureButton.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QStringList>

using namespace SelectedChannelLook;
using FormPictures::picture;

namespace {

// The places below follow the section pictures "SC_GateBG_2.png", "SC_CompBG.png" and
// "SC_EqualizerBG.png", whose captions and wells are drawn where these widgets sit: move a
// widget and its row in the picture manifest moves with it.
constexpr QSize kDial(27, 27);
// Even width, so a read-out has no exact centre pixel: displayAt() puts 24 pixels to the left of
// the given x and 24 from it onwards. At centre 160 it covers x 136 to 183.
constexpr int kDisplayWidth = 48;
constexpr int kDisplayHeight = 12;

// A knob whose centre lies at x, its top at y.
QRect dialAt(int centre, int top)
{
    // The odd width makes the halving exact: 27 / 2 truncates to 13, which leaves 13 pixels on
    // either side of the centre one. For centre 160 the knob starts at 147 and ends at 173. An
    // even kDial width would shift every knob half a pixel off its caption.
    return QRect(centre - kDial.width() / 2, top, kDial.width(), kDial.height());
}
// The value read-out under a knob of that centre.
QRect displayAt(int centre, int top)
{
    return QRect(centre - kDisplayWidth / 2, top, kDisplayWidth, kDisplayHeight);
}

// Gate and compressor share one plan: the title row, the curve with its two meters on the
// left, two knobs above two selectors on the right, and a row of knobs at the bottom.
const QRect kTypeName(50, 3, 100, 12);
// The two title-row keys end at x 235 and 281, inside the 288 pixels of the gate and compressor
// sections. The EQ section is only 253 wide, which is why it has key places of its own below.
const QRect kLibraryKey(198, 2, 38, 14);
const QRect kOnKey(242, 2, 40, 14);
const QRect kCurve(8, 22, 91, 91);
const QRect kReductionMeter(104, 22, 6, 96);
const QRect kOutputMeter(118, 22, 6, 96);
// With centres 80 apart and read-outs 48 wide, the two upper columns cover x 136 to 183 and 216 to
// 263, clear of the output meter, which ends at 123.
constexpr int kUpperLeft = 160;
constexpr int kUpperRight = 240;
// Tops, not centres. A knob from 34 reaches 60, so the read-out at 64 leaves three free rows; in
// the lower pair the knob ends at 182 and the read-out starts at 187.
constexpr int kUpperDialTop = 34;
constexpr int kUpperDisplayTop = 64;
constexpr int kSelectorTop = 96;
constexpr int kLowerDialTop = 156;
constexpr int kLowerDisplayTop = 187;
// The gate's lower row of three knobs; the compressor's four around its link key.
constexpr int kGateLower[3] = {48, 144, 240};
// The wide step between 84 and 200 makes room for the link key: read-outs at those centres end at
// 107 and begin at 176, and linkGroup takes x 119 to 164. The outermost read-outs, 4 to 51 and 232
// to 279, still fit the 288 pixel section.
constexpr int kCompLower[4] = {28, 84, 200, 256};

// The EQ: four bands in columns, Q over frequency over gain, under the response curve.
const QRect kEqLibraryKey(163, 2, 38, 14);
const QRect kEqOnKey(207, 2, 40, 14);
const QRect kEqCurve(16, 22, 221, 91);
// Columns are 63 pixels apart, so neighbouring 48 pixel read-outs keep 15 pixels between them. The
// outer ones reach x 8 and 244, within the section's 253.
constexpr int kBandLow = 32;
constexpr int kBandLowMid = 95;
constexpr int kBandHighMid = 158;
constexpr int kBandHigh = 221;
constexpr int kQTop = 150;
constexpr int kFTop = 220;
constexpr int kGTop = 290;
// Measured from the top of the knob, not its bottom edge. In the Q row the knob covers y 150 to
// 176 and its read-out 180 to 191, well above the next row at 220. A taller knob would need a
// larger value here.
constexpr int kReadoutBelow = 30;
const QRect kAtt(150, 386, 27, 27);
// Beside the knob rather than below it, and level with its middle: 386 + 13 and 393 + 6 both give
// 399.
const QRect kAttDisplay(182, 393, 48, 12);

const QColor kMeterBlack(5, 5, 5);
const QColor kMeterYellow(255, 255, 0);
const QColor kCurveRed(255, 0, 0);

// Qt 3's palette background pixmap over the background colour, which Qt 3 kept beside it; a
// picture the library does not hold leaves the colour alone instead of a null brush that
// would paint nothing.
void setBackgroundImage(QWidget* w, const char* name)
{
    const QPixmap pm = picture(name);
    if (pm.isNull())
        return;
    // A local copy is changed and handed back, because palette() gives read-only access and only
    // setPalette() makes the widget take up the change.
    QPalette pal = w->palette();
    QBrush brush(pm);
    // The colour must be read before setBrush() replaces the role's brush. A brush made from a
    // pixmap carries black as its colour, so without this step a later lookup of the background
    // colour would return black instead of the one set earlier.
    brush.setColor(pal.color(w->backgroundRole()));
    pal.setBrush(w->backgroundRole(), brush);
    w->setPalette(pal);
}

// Sets up a meter for gain reduction: besides its own picture it needs the reduction mode switched
// on. The gate and the compressor use the same settings and differ only in parent, name and,
// later, address.
CMeter* reductionMeter(QWidget* parent, const char* name, const QRect& r)
{
    auto* m = new CMeter(parent, name);
    m->setGeometry(r);
    FormLook::setBackgroundColour(m, kMeterBlack);
    m->setReductionImage(picture("4331_CHgt_2-2.png"));
    m->setReductionMode(true);
    return m;
}

CMeter* outputMeter(QWidget* parent, const char* name, const QRect& r, const char* background)
{
    auto* m = new CMeter(parent, name);
    m->setGeometry(r);
    FormLook::setBackgroundColour(m, kMeterYellow);
    // Has to follow the colour: setBackgroundImage() stores in its brush whatever background
    // colour the palette holds at that moment.
    setBackgroundImage(m, background);
    m->setMeterImage(picture("7091_EE_6-2.png"));
    return m;
}

// Works for curve classes that can be constructed from a parent and a name and are widgets. The
// gate and compressor curves are made here; the EQ curve is built by hand in buildGateEqComp() and
// is not given the red text colour.
template <class Curve>
Curve* curve(QWidget* parent, const char* name, const QRect& r, const char* background)
{
    auto* c = new Curve(parent, name);
    c->setGeometry(r);
    FormLook::setTextColour(c, kCurveRed);
    Qt3::setPaletteBackgroundPixmap(c, picture(background));
    return c;
}

// QLabel's constructor takes no object name, so the name is set separately. The parent owns the
// label and deletes it. The label starts out empty; languageChangeGateEqComp() gives the gate and
// compressor type names their text.
QLabel* typeName(QWidget* parent, const char* name, const QRect& r)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    return l;
}

// The attenuator's knob is a list of 31 separate pictures, one per step.
QString attenuatorPictures()
{
    QStringList names;
    // Both numbers in a file name advance together: k = 1 gives "4720_CHeq_31-1ATT.png" and k = 31
    // gives "4750_CHeq_31-31ATT.png". Counting from 0 would ask for different files.
    for (int k = 1; k <= 31; ++k)
        names << QStringLiteral("%1_CHeq_31-%2ATT.png").arg(4719 + k).arg(k);
    // join() puts the semicolon only between names, so the list has no empty entry at its end.
    return names.join(QLatin1Char(';'));
}

} // namespace

// Creates the widgets of the three sections and stores them in members, containers before their
// contents. Addresses, knob pictures and translated texts are left to languageChangeGateEqComp()
// and the signal wiring to connectGateEqComp(); both use these pointers, so this method has to run
// first.
void SelectedChannel::buildGateEqComp()
{
    // The sections tile this frame: the gate takes 217 rows and the compressor the 216 below it,
    // together 433, while the EQ starts at x 290, right after their 2 + 288, and uses the full
    // height. Resizing one section means moving its neighbours.
    frame21 = FormLook::plainFrame(this, "frame21", QRect(300, 80, 545, 433));

    // --- Gate ---
    gate = sectionFrame(frame21, "gate", QRect(2, 0, 288, 217), "SC_GateBG_2.png");
    // A layer as large as the section that carries all the gate's controls. Hiding it hides them
    // together and leaves the section picture standing. As it sits at (0, 0), places inside it are
    // also places on the picture.
    gateBlankGroup = FormLook::plainFrame(gate, "gateBlankGroup", QRect(0, 0, 288, 217));
    FormLook::setTextColour(gateBlankGroup, kWhite);
    Qt3::setBackgroundOrigin(gateBlankGroup, Qt3::WidgetOrigin);
    // A click on a bare spot gives the focus to the layer, so a control that held it loses it. The
    // Tab key does not stop here.
    gateBlankGroup->setFocusPolicy(Qt::ClickFocus);
    QWidget* g = gateBlankGroup;

    gate_range = dial(g, "gate_range", dialAt(kUpperRight, kUpperDialTop), -4);
    gate_attack = dial(g, "gate_attack", dialAt(kGateLower[0], kLowerDialTop), -2);
    gate_decay = dial(g, "gate_decay", dialAt(kGateLower[2], kLowerDialTop), 7);
    gate_threshold = dial(g, "gate_threshold", dialAt(kUpperLeft, kUpperDialTop), -1);
    cMeter1 = reductionMeter(g, "cMeter1", kReductionMeter);
    linkOnOffButton = onOff(g, "linkOnOffButton", QRect(kUpperRight - 20, kSelectorTop - 1, 40, 14),
                            "4360_CHgt_5-1.png", "4361_CHgt_5-2.png", "4362_CHgt_5-3.png");
    gate_hold = dial(g, "gate_hold", dialAt(kGateLower[1], kLowerDialTop), 6);
    cGateCurve1 = curve<CGateCurve>(g, "cGateCurve1", kCurve, "14040_CHgt_1.png");
    gate_threshold_display =
        display(g, "gate_threshold_display", displayAt(kUpperLeft, kUpperDisplayTop));
    gate_range_display = display(g, "gate_range_display", displayAt(kUpperRight, kUpperDisplayTop));
    gate_decay_display =
        display(g, "gate_decay_display", displayAt(kGateLower[2], kLowerDisplayTop));
    gate_hold_display = display(g, "gate_hold_display", displayAt(kGateLower[1], kLowerDisplayTop));
    gate_attack_display =
        display(g, "gate_attack_display", displayAt(kGateLower[0], kLowerDisplayTop));
    cOnOffButton4_2 = onOff(g, "cOnOffButton4_2", kOnKey, "4310_CH_22-1.png", "SC_WhiteDown.png",
                            "SC_WhiteOn.png");
    // Half of the 44 pixel width is taken off so that the selector is centred under the threshold
    // knob, x 138 to 181. The size is repeated in the fixSize() call, and the two must change
    // together.
    popupMenu_2 = popup(g, "popupMenu_2", QRect(kUpperLeft - 22, kSelectorTop, 44, 13), 5);
    FormLook::fixSize(popupMenu_2, 44, 13);
    popupMenu_2->setTableId(1000);
    // The helper also receives the address of a second member, gate_libraryButtonDisable, besides
    // returning the button. The EQ and compressor library keys follow the same pattern.
    gate_libraryButton =
        libraryButton(g, "gate_libraryButton", kLibraryKey, &gate_libraryButtonDisable);
    sc_gate_type = typeName(g, "sc_gate_type", kTypeName);
    FormLook::setColours(sc_gate_type, kWhite, kSlate);
    FormLook::setFamily(sc_gate_type, FormLook::kDotFont3);
    cMeter_gateout = outputMeter(g, "cMeter_gateout", kOutputMeter, "");

    // --- Equalizer ---
    equalizer = sectionFrame(frame21, "equalizer", QRect(290, 0, 253, 433), "SC_EqualizerBG.png");
    equalizer->setFocusPolicy(Qt::ClickFocus);
    QWidget* e = equalizer;

    // The radio buttons' places are relative to this frame, not to the section: 2 to 52 and 54 to
    // 104 in a width of 107.
    buttonGroup7 = FormLook::plainFrame(e, "buttonGroup7", QRect(13, 384, 107, 31));
    FormLook::showAncestorBackground(buttonGroup7);
    sc_radio_type1 = pictureButton<CRadioButton>(buttonGroup7, "sc_radio_type1",
                                                 QRect(2, 2, 51, 27), "4692_CHeq_28-1.png",
                                                 "4693_CHeq_28-2.png", "4694_CHeq_28-3.png");
    // Both radio buttons are later given the same kEQMode address, so only the on value tells them
    // apart: 0 for this one, 1 for sc_radio_type2.
    sc_radio_type1->setOnValue(0);
    sc_radio_type2 = pictureButton<CRadioButton>(buttonGroup7, "sc_radio_type2",
                                                 QRect(54, 2, 51, 27), "4710_CHeq_29-1.png",
                                                 "4711_CHeq_29-2.png", "4712_CHeq_29-3.png");
    sc_radio_type2->setOnValue(1);
    cEqCurve2 = new CEqCurve(e, "cEqCurve2");
    cEqCurve2->setGeometry(kEqCurve);
    Qt3::setPaletteBackgroundPixmap(cEqCurve2, picture("14060_CHeq_1.png"));
    att_display = display(e, "att_display", kAttDisplay);
    sc_eq_on_button = onOff(e, "sc_eq_on_button", kEqOnKey, "4310_CH_22-1.png", "SC_GreenDown.png",
                            "4691_CHeq_26-3.png");
    g_high = dial(e, "g_high", dialAt(kBandHigh, kGTop), 9);
    // Only the outer bands' gain knobs, g_low and g_high, get an alternative address. They are
    // also the only ones whose mode is switched by their band's Q knob, in connectGateEqComp().
    g_high->setAltAddress(14);
    g_low_mid = dial(e, "g_low_mid", dialAt(kBandLowMid, kGTop), 9);
    g_high_display = display(e, "g_high_display", displayAt(kBandHigh, kGTop + kReadoutBelow));
    g_low = dial(e, "g_low", dialAt(kBandLow, kGTop), 9);
    g_low->setAltAddress(4);
    g_high_mid_display =
        display(e, "g_high_mid_display", displayAt(kBandHighMid, kGTop + kReadoutBelow));
    g_low_display = display(e, "g_low_display", displayAt(kBandLow, kGTop + kReadoutBelow));
    g_low_mid_display =
        display(e, "g_low_mid_display", displayAt(kBandLowMid, kGTop + kReadoutBelow));
    g_high_mid = dial(e, "g_high_mid", dialAt(kBandHighMid, kGTop), 9);
    q_low_display = display(e, "q_low_display", displayAt(kBandLow, kQTop + kReadoutBelow));
    q_high = dial(e, "q_high", dialAt(kBandHigh, kQTop), 11);
    // The Q knobs do not share one lookup number: the low band uses 1, the high band 2, and both
    // middle bands 3. A Q knob moved to another band has to take that band's number with it.
    q_high->setTblLookup(2);
    q_low_mid_display =
        display(e, "q_low_mid_display", displayAt(kBandLowMid, kQTop + kReadoutBelow));
    q_high_display = display(e, "q_high_display", displayAt(kBandHigh, kQTop + kReadoutBelow));
    q_low = dial(e, "q_low", dialAt(kBandLow, kQTop), 11);
    q_low->setTblLookup(1);
    q_low_mid = dial(e, "q_low_mid", dialAt(kBandLowMid, kQTop), 11);
    q_low_mid->setTblLookup(3);
    q_high_mid_display =
        display(e, "q_high_mid_display", displayAt(kBandHighMid, kQTop + kReadoutBelow));
    q_high_mid = dial(e, "q_high_mid", dialAt(kBandHighMid, kQTop), 11);
    q_high_mid->setTblLookup(3);
    f_low_mid = dial(e, "f_low_mid", dialAt(kBandLowMid, kFTop), 12);
    f_high_mid_display =
        display(e, "f_high_mid_display", displayAt(kBandHighMid, kFTop + kReadoutBelow));
    f_high_mid = dial(e, "f_high_mid", dialAt(kBandHighMid, kFTop), 12);
    f_low_mid_display =
        display(e, "f_low_mid_display", displayAt(kBandLowMid, kFTop + kReadoutBelow));
    f_high = dial(e, "f_high", dialAt(kBandHigh, kFTop), 12);
    f_low = dial(e, "f_low", dialAt(kBandLow, kFTop), 12);
    f_high_display = display(e, "f_high_display", displayAt(kBandHigh, kFTop + kReadoutBelow));
    f_low_display = display(e, "f_low_display", displayAt(kBandLow, kFTop + kReadoutBelow));
    eq_libraryButton =
        libraryButton(e, "eq_libraryButton", kEqLibraryKey, &eq_libraryButtonDisable);
    // The attenuator's knob follows its steps through a list of pictures of its own rather
    // than a strip.
    att = new CDial(e, "att");
    // Made directly instead of through dial(), so its place, background origin and table settings
    // are all given here. kAtt is already a full rectangle and needs no dialAt().
    att->setGeometry(kAtt);
    Qt3::setBackgroundOrigin(att, Qt3::WidgetOrigin);
    att->setTblLookup(4);
    att->setTableId(-1);

    // --- Compressor ---
    compressor = sectionFrame(frame21, "compressor", QRect(2, 217, 288, 216), "SC_CompBG.png");
    FormLook::setTextColour(compressor, kWhite);
    compressor->setFocusPolicy(Qt::ClickFocus);
    // The same arrangement as the gate's layer: every compressor control goes inside it, and the
    // section itself keeps only the picture. Here the white text colour is set on the section, the
    // layer's parent.
    compBlankGroup = FormLook::plainFrame(compressor, "compBlankGroup", QRect(0, 0, 288, 216));
    compBlankGroup->setFocusPolicy(Qt::ClickFocus);
    QWidget* c = compBlankGroup;

    cMeter1_2 = reductionMeter(c, "cMeter1_2", kReductionMeter);
    cMeter3 = outputMeter(c, "cMeter3", kOutputMeter, "7090_EE_6-1.png");
    comp_threshhold = dial(c, "comp_threshhold", dialAt(kUpperLeft, kUpperDialTop), -1);
    comp_ratio = dial(c, "comp_ratio", dialAt(kUpperRight, kUpperDialTop), 8);
    comp_knee = dial(c, "comp_knee", dialAt(kCompLower[0], kLowerDialTop), -3);
    // A frame for the link key alone, so the key can be shown or hidden through it. The key begins
    // 3 pixels in, which puts its 40 pixels at x 122 to 161 of the layer, centred on 142, midway
    // between the knobs at 84 and 200.
    linkGroup = FormLook::plainFrame(c, "linkGroup", QRect(119, 157, 46, 14));
    FormLook::showAncestorBackground(linkGroup);
    linkOnOffButton_2 = onOff(linkGroup, "linkOnOffButton_2", QRect(3, 0, 40, 14),
                              "4360_CHgt_5-1.png", "4361_CHgt_5-2.png", "4362_CHgt_5-3.png");
    comp_release = dial(c, "comp_release", dialAt(kCompLower[2], kLowerDialTop), 7);
    stateKneeWidth = new StateDisplayWidget(c, "stateKneeWidth");
    // Sits above the knee knob and is centred on it: x 13 to 43 around 28, y 145 to 151, with four
    // free rows before the knob at 156.
    stateKneeWidth->setGeometry(kCompLower[0] - 15, kLowerDialTop - 11, 31, 7);
    cCompCurve1 = curve<CCompCurve>(c, "cCompCurve1", kCurve, "14040_CHgt_1.png");
    comp_threshhold_display =
        display(c, "comp_threshhold_display", displayAt(kUpperLeft, kUpperDisplayTop));
    comp_ratio_display = display(c, "comp_ratio_display", displayAt(kUpperRight, kUpperDisplayTop));
    comp_attack_displa =
        display(c, "comp_attack_displa", displayAt(kCompLower[1], kLowerDisplayTop));
    comp_release_display =
        display(c, "comp_release_display", displayAt(kCompLower[2], kLowerDisplayTop));
    outgain_display = display(c, "outgain_display", displayAt(kCompLower[3], kLowerDisplayTop));
    comp_knee_display = display(c, "comp_knee_display", displayAt(kCompLower[0], kLowerDisplayTop));
    cOnOffButton4 = onOff(c, "cOnOffButton4", kOnKey, "4310_CH_22-1.png", "4311_CH_22-2.png",
                          "4312_CH_22-3.png");
    popupMenu_2_2 = popup(c, "popupMenu_2_2", QRect(kUpperLeft - 22, kSelectorTop, 44, 13), 2);
    FormLook::fixSize(popupMenu_2_2, 44, 13);
    // Wide enough for "ins-comp" in the enlarged font the window is shown with.
    const QRect order(kUpperRight - 29, kSelectorTop, 58, 13);
    // Takes x 211 to 268, centred on the ratio knob's 240, and so stays clear of the selector on
    // its left, which ends at 181.
    popupMenu_2_2_2 = popup(c, "popupMenu_2_2_2", order, 2, 50, 15);
    comp_attack = dial(c, "comp_attack", dialAt(kCompLower[1], kLowerDialTop), -2);
    comp_outgain = dial(c, "comp_outgain", dialAt(kCompLower[3], kLowerDialTop), 90);
    comp_libraryButton =
        libraryButton(c, "comp_libraryButton", kLibraryKey, &comp_libraryButtonDisable);
    sc_comp_type = typeName(c, "sc_comp_type", kTypeName);
    // Unlike sc_gate_type, this label gets no text colour of its own; white was set on the
    // compressor section that encloses it.
    FormLook::setBackgroundColour(sc_comp_type, kSlate);
    FormLook::setFamily(sc_comp_type, FormLook::kDotFont3);
    // Has the same rectangle as popupMenu_2_2_2 and is created after it. Qt stacks later siblings
    // on top, so while both are visible the label covers the selector. Creating them in the other
    // order would reverse that.
    order_disable = typeName(c, "order_disable", order);
    FormLook::setBackgroundColour(order_disable, kSlate);
    FormLook::setBackgroundPicture(order_disable, "order_disable.png");
    FormLook::setFamily(order_disable, FormLook::kDotFont3);
}

// Gives the built widgets their pictures, parameter addresses and translated texts. It creates
// nothing and only calls setters, so it can run again when the language changes, but not before
// buildGateEqComp() has filled the members.
void SelectedChannel::languageChangeGateEqComp()
{
    const QString knobStrip = QStringLiteral("CHgt_8_strip.png");
    const QString gainStrip = QStringLiteral("SC_gaindial.png");
    const QString eqStrip = QStringLiteral("CHeq_11_strip.png");

    // Gate: an input channel's only.
    const struct
    {
        CDial* dial;
        const char* address;
    } gateDials[] = {{gate_threshold, "FEkInputGate/kGateThreshold"},
                     {gate_range, "FEkInputGate/kGateRange"},
                     {gate_attack, "FEkInputGate/kGateAttack"},
                     {gate_hold, "FEkInputGate/kGateHold"},
                     {gate_decay, "FEkInputGate/kGateDecay"}};
    // The gate addresses are complete, fixed strings, whereas the EQ and compressor loops below
    // pass a section and a parameter name to fiveKind().
    for (const auto& d : gateDials) {
        setKnobPictures(d.dial, knobStrip);
        d.dial->setNamedAddress(QString::fromLatin1(d.address));
    }
    // The curve is given the same address as the threshold knob, not one of its own.
    cGateCurve1->setNamedAddress(QStringLiteral("FEkInputGate/kGateThreshold"));
    cMeter1->setNamedAddress(QStringLiteral("FEkMeterInputRaw/kMeterGateGR"));
    // The one address in the gate section that comes from fiveKindMeter(); the gate's other
    // addresses are fixed to the input channel.
    cMeter_gateout->setNamedAddress(fiveKindMeter("kMeterGateOut"));
    cOnOffButton4_2->setNamedAddress(QStringLiteral("FEkInputGate/kGateOn"));
    linkOnOffButton->setNamedAddress(QStringLiteral("FEkInputGate/kGateLink"));
    popupMenu_2->setText(tr("Self"));
    sc_gate_type->setText(tr("DUCKING"));

    // EQ.
    sc_radio_type1->setNamedAddress(fiveKind("EQ", "kEQMode"));
    sc_radio_type2->setNamedAddress(fiveKind("EQ", "kEQMode"));
    // No parameter name here: the curve is addressed to the EQ as a whole, while each knob names a
    // single parameter.
    cEqCurve2->setNamedAddress(fiveKind("EQ"));
    sc_eq_on_button->setNamedAddress(fiveKind("EQ", "kEQOn"));
    const struct
    {
        CDial* dial;
        const char* parameter;
        // The picture strip is part of the row because the gain knobs use a different one from the
        // Q and frequency knobs. In the gate and compressor tables one strip serves all rows.
        QString pictures;
    } eqDials[] = {{g_low, "kEQLowG", gainStrip},        {g_low_mid, "kEQLowMidG", gainStrip},
                   {g_high_mid, "kEQHiMidG", gainStrip}, {g_high, "kEQHiG", gainStrip},
                   {q_low, "kEQLowQ", eqStrip},          {q_low_mid, "kEQLowMidQ", eqStrip},
                   {q_high_mid, "kEQHiMidQ", eqStrip},   {q_high, "kEQHiQ", eqStrip},
                   {f_low, "kEQLowF", eqStrip},          {f_low_mid, "kEQLowMidF", eqStrip},
                   {f_high_mid, "kEQHiMidF", eqStrip},   {f_high, "kEQHiF", eqStrip}};
    for (const auto& d : eqDials) {
        setKnobPictures(d.dial, d.pictures);
        d.dial->setNamedAddress(fiveKind("EQ", d.parameter));
    }
    // The list of 31 names goes through the same setKnobPictures() call that the other knobs use
    // with a single strip name.
    setKnobPictures(att, attenuatorPictures());
    att->setNamedAddress(fiveKind("Attenuator", "kAtt"));

    // Compressor.
    const struct
    {
        CDial* dial;
        const char* parameter;
    } compDials[] = {{comp_threshhold, "kCompThreshold"},
                     {comp_ratio, "kCompRatio"},
                     {comp_knee, "kCompKnee"},
                     {comp_attack, "kCompAttack"},
                     {comp_release, "kCompRelease"},
                     {comp_outgain, "kCompGain"}};
    for (const auto& d : compDials) {
        setKnobPictures(d.dial, knobStrip);
        d.dial->setNamedAddress(fiveKind("Comp", d.parameter));
    }
    // As with the gate, the curve shares its threshold knob's address.
    cCompCurve1->setNamedAddress(fiveKind("Comp", "kCompThreshold"));
    // Entries count by position, so the repeated names are needed: the first two are the knee
    // caption and the last two the width caption. Dropping a duplicate would shift the entries
    // after it.
    stateKneeWidth->setImageList(
        QStringLiteral("SC_knee.png;SC_knee.png;SC_width.png;SC_width.png"));
    stateKneeWidth->setPathPrefix(QStringLiteral("images/"));
    stateKneeWidth->setNamedAddress(fiveKind("Comp", "kCompType"));
    cMeter1_2->setNamedAddress(fiveKindMeter("kMeterCompGR"));
    cMeter3->setNamedAddress(fiveKindMeter("kMeterCompOut"));
    cOnOffButton4->setNamedAddress(fiveKind("Comp", "kCompOn"));
    linkOnOffButton_2->setNamedAddress(fiveKind("Comp", "kCompLink"));
    popupMenu_2_2->setText(tr("PreFad"));
    // Translated as one string, so a translation has to keep both semicolons and the order of the
    // parts to give the same three choices.
    popupMenu_2_2->setLabels(tr("Pre EQ;PreFad;PostFad"));
    popupMenu_2_2->setNamedAddress(fiveKind("Comp", "kCompLocComp"));
    popupMenu_2_2_2->setText(tr("PreFad"));
    popupMenu_2_2_2->setLabels(tr("ins-comp;comp-ins"));
    // The order of insert and compressor belongs to the Insert parameters, although its selector
    // sits in the compressor section.
    popupMenu_2_2_2->setNamedAddress(fiveKind("Insert", "kInsertLocInsertFirst"));
    sc_comp_type->setText(tr("COMPANDER(S)"));
}

// Wires the widgets made by buildGateEqComp(). To be run once: Qt does not merge repeated
// connections, so a second run would make every slot here fire twice per signal.
void SelectedChannel::connectGateEqComp()
{
    const struct
    {
        CDial* dial;
        CLabelDisplay* display;
    } readouts[] = {{gate_range, gate_range_display},
                    {gate_attack, gate_attack_display},
                    {gate_decay, gate_decay_display},
                    {gate_threshold, gate_threshold_display},
                    {gate_hold, gate_hold_display},
                    {g_high, g_high_display},
                    {g_high_mid, g_high_mid_display},
                    {g_low_mid, g_low_mid_display},
                    {g_low, g_low_display},
                    {q_high, q_high_display},
                    {q_high_mid, q_high_mid_display},
                    {q_low_mid, q_low_mid_display},
                    {q_low, q_low_display},
                    {f_high, f_high_display},
                    {f_high_mid, f_high_mid_display},
                    {f_low_mid, f_low_mid_display},
                    {f_low, f_low_display},
                    {att, att_display},
                    {comp_threshhold, comp_threshhold_display},
                    {comp_ratio, comp_ratio_display},
                    {comp_knee, comp_knee_display},
                    {comp_release, comp_release_display},
                    {comp_attack, comp_attack_displa},
                    {comp_outgain, outgain_display}};
    // Each of the 24 knobs, five for the gate, twelve for the EQ, the attenuator and six for the
    // compressor, sends its value as ready-made text straight to its label. A new knob needs a row
    // here or its read-out will not follow it.
    for (const auto& r : readouts)
        connect(r.dial, &CDial::textualValueChange, r.display, &CLabelDisplay::setText);

    // The shelving bands: at its lowest Q the band's gain knob turns its filter on and off.
    connect(q_low, &CDial::altAddressMode, g_low, &CDial::changeAltAddressMode);
    connect(q_high, &CDial::altAddressMode, g_high, &CDial::changeAltAddressMode);

    connect(gate_libraryButton, &COnOffButton::clicked, this, &SelectedChannel::doGateLibrary);
    connect(eq_libraryButton, &COnOffButton::clicked, this, &SelectedChannel::doEQLibrary);
    connect(comp_libraryButton, &COnOffButton::clicked, this, &SelectedChannel::doCompLibrary);
    // The gate's selector reports through updateTableId, unlike the compressor's position selector
    // below, which reports the chosen entry.
    connect(popupMenu_2, &CPopup::updateTableId, this, &SelectedChannel::adjustKeyInPopup);
    // selectionChanged has more than one overload, so the int version must be named for the
    // compiler to resolve the pointer. A new choice of compressor position runs
    // updateOrderPopup().
    connect(popupMenu_2_2, qOverload<int>(&CPopup::selectionChanged), this,
            &SelectedChannel::updateOrderPopup);
}
