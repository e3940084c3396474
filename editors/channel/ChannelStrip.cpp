/*
 * Builds one channel strip of a mixer as a column of fixed-size sections and fills each with small
 * controls at hand-set pixel positions. Construction runs in a fixed order: sections, then the
 * controls inside them, then texts, pictures and parameter addresses, then signal connections, and
 * last the start state with its final shifts. Each control is tied to its parameter by an address
 * string, so no value passes through the strip's own code here; the connections only carry value
 * texts to two small displays. The picture lists hold six entries in one shared order, which the
 * mapping from channel type to picture index at the end relies on.
 */
#include "editors/channel/ChannelStrip.h"

#include "editors/channel/TUserAssignableInfo.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/CAux.h"
#include "widgets/CCompCurve.h"
#include "widgets/CCompositeAux.h"
#include "widgets/CCompositeRouter.h"
#include "widgets/CDial.h"
#include "widgets/CEqCurve.h"
#include "widgets/CFader.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CSurround.h"
#include "widgets/CTextSlider.h"
#include "widgets/CThresholdMeter.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/StateDisplayWidget.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>

namespace {

const QColor kTextForeground(165, 207, 211);
const QColor kTextBackground(49, 50, 119);

// The console's dot font at 8 points, which its platform drew 8 pixels high. Where the font
// is not installed a narrow sans takes its place, so that the strip's short texts still fit.
QFont stripFont()
{
    FormLook::substituteDotFonts();
    QFont f(FormLook::kDotFont1);
    // Set in pixels, because the controls sit at fixed pixel positions. A size of 8 points would
    // come to about 11 pixels at 96 dpi (8 * 96 / 72 = 10.7) and outgrow fields that are 10 or 11
    // pixels high.
    f.setPixelSize(8);
    return f;
}

using FormPictures::picture;

// The curves and the LFE bar take their background from Qt 3's palette background pixmap.
using Qt3::setPaletteBackgroundPixmap;

using FormLook::setTextColour;

// The one place that applies the strip's text colours, so popups, text sliders, displays and the
// name editor stay alike.
void setTextColours(QWidget* w)
{
    FormLook::setColours(w, kTextForeground, kTextBackground);
}

// Makes an empty section that its parent owns. All sections share one width and differ in height;
// the fixed size keeps a layout from stretching them, which would pull the pictures away from the
// controls placed over them. No position is set here.
StateDisplayWidget* section(QWidget* parent, const char* name, int height)
{
    auto* s = new StateDisplayWidget(parent, name);
    s->setFixedSize(ChannelStrip::kSectionWidth, height);
    s->setFrameShape(QFrame::NoFrame);
    s->setLineWidth(0);
    return s;
}

using FormPictures::button;

// Makes a flat popup for a source choice. The rectangle gives both the place and the size, and the
// size is then fixed so that a longer text cannot widen the popup beyond its section.
CPopup* sourceSelector(QWidget* parent, const char* name, const QRect& r)
{
    auto* p = new CPopup(parent, name);
    p->setGeometry(r);
    p->setFixedSize(r.size());
    setTextColours(p);
    p->setButtonTextColor(kTextForeground);
    p->setFlat(true);
    p->setLabelSize(QSize(44, 15));
    p->setCellMargin(2);
    p->setCellSpacing(1);
    p->setUndoEnable(false);
    return p;
}

// Makes a text slider in the strip's colours. The rectangle is relative to the section passed as
// parent, as for the other helpers here.
CTextSlider* textSlider(QWidget* parent, const char* name, const QRect& r)
{
    auto* t = new CTextSlider(parent, name);
    t->setGeometry(r);
    setTextColours(t);
    t->setPageStep(10);
    return t;
}

// Makes one block of four sends. The blocks differ only in firstChild, the number of their first
// send: 1, 5 and 9 give sends 1 to 4, 5 to 8 and 9 to 12. A block made with a wrong start would
// repeat or skip sends, since the count of four is fixed here.
CCompositeAux* auxSends(QWidget* parent, const char* name, int firstChild)
{
    auto* a = new CCompositeAux(parent, name);
    a->setGeometry(0, 0, 38, 32);
    a->setThumbImage(picture("2911_OVc_26-2.png"));
    a->setOffPreFader(picture("AUX_greenoutline.png"));
    a->setOnPreFader(picture("AUX_solidgreen.png"));
    a->setOffPostFader(picture("AUX_orangeoutline.png"));
    a->setNumChildren(4);
    a->setHeaderSpace(1);
    a->setSeparation(7);
    a->setChildIndexStart(firstChild);
    return a;
}

// Eight names "<prefix>N<suffix>" for N = 1 to 8, ";"-separated.
QString numberedList(const char* prefix, const char* suffix)
{
    // With "CS_Routing" and "Off.png" the result is "CS_Routing1Off.png;CS_Routing2Off.png" and so
    // on up to 8, with no separator at the end. The chained arg() calls fill the lowest
    // placeholder left each time, so a prefix that itself held something like "%2" would be filled
    // in by the next call.
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("%1%2%3")
                     .arg(QLatin1String(prefix))
                     .arg(i)
                     .arg(QLatin1String(suffix));
    return names.join(QLatin1Char(';'));
}

} // namespace

// The order of the calls below matters: buildControls() uses the sections as parents,
// languageChange() and makeConnections() use the controls, and init() moves controls from the
// places buildControls() gave them.
ChannelStrip::ChannelStrip(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
{
    Qt3::applyWidgetFlags(this, f);
    // A null name is allowed and falls back to "ChannelStrip"; QLatin1String(nullptr) would leave
    // the object name empty.
    setObjectName(QLatin1String(name ? name : "ChannelStrip"));
    QPalette pal = palette();
    // Child widgets inherit this palette and the font set below, so a control needs colours of its
    // own only where it differs from white text.
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    setPalette(pal);
    Qt3::setBackgroundOrigin(this, Qt3::WidgetOrigin);
    setFont(stripFont());

    ChannelStripLayout = new QGridLayout(this);
    ChannelStripLayout->setObjectName(QStringLiteral("ChannelStripLayout"));
    ChannelStripLayout->setContentsMargins(0, 0, 0, 0);
    ChannelStripLayout->setSpacing(0);
    wholeStrip = new QFrame(this);
    wholeStrip->setObjectName(QStringLiteral("wholeStrip"));
    wholeStrip->setFrameShape(QFrame::NoFrame);
    wholeStrip->setLineWidth(0);
    // The width is fixed while the height may follow the layout.
    wholeStrip->setFixedWidth(kFrameWidth);
    wholeStrip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ChannelStripLayout->addWidget(wholeStrip, 0, 0);

    buildSections();
    buildControls();
    languageChange();
    // expandedTo() takes the larger value for width and height separately: a hint of 60 by 1200
    // would give 122 by 1200. This is only a starting size; the strip can still be resized
    // afterwards.
    resize(minimumSizeHint().expandedTo(QSize(122, 1128)));
    makeConnections();
    init();
}

// Only the helper object needs deleting by hand. The sections and controls have parents, so
// QWidget's destructor deletes them after this body has run.
ChannelStrip::~ChannelStrip()
{
    destroy();
}

// Hides QWidget::destroy(), which releases the native window; a plain destroy() in this class
// means this one. The pointer is cleared after the delete, so a second call does nothing.
void ChannelStrip::destroy()
{
    delete m_userAssignableInfo;
    m_userAssignableInfo = nullptr;
}

// The heights are tied to the geometry in buildControls(), because a parent clips its children.
// Comp's 38 is exactly the end of its curve (11 + 27), EQ's 36 that of its curve (11 + 25), and
// Gate's 30 that of its slider (20 + 10). Making a section lower cuts off its lowest control.
void ChannelStrip::buildSections()
{
    HiLight = section(wholeStrip, "HiLight", 1);
    Source = section(wholeStrip, "Source", 21);
    Routing = section(wholeStrip, "Routing", 67);
    Phase = section(wholeStrip, "Phase", 10);
    Insert = section(wholeStrip, "Insert", 10);
    Gate = section(wholeStrip, "Gate", 30);
    Comp = section(wholeStrip, "Comp", 38);
    EQ = section(wholeStrip, "EQ", 36);
    Delay = section(wholeStrip, "Delay", 21);
    Ch_ID = section(wholeStrip, "Ch_ID", 11);
    AuxTxt = section(wholeStrip, "AuxTxt", 10);
    AUX1_4 = section(wholeStrip, "AUX1_4", 32);
    AUX5_8 = section(wholeStrip, "AUX5_8", 32);
    AUX9_12 = section(wholeStrip, "AUX9_12", 29);
    // The form holds the fader section 10 pixels higher; init() shortens it.
    Fader = section(wholeStrip, "Fader", 301);
    // A section without an image list shows its background as its only picture. The others'
    // plain backgrounds are never seen: their list has a picture from the start (its first,
    // until the first channel picks one), so they are not loaded.
    HiLight->setImageList(QStringLiteral("CS_HiLight.png"));
}

// Positions are relative to the section, not to the strip, so a section can move without any
// change here. Addresses and most texts follow in languageChange(), which needs every control made
// here to exist.
void ChannelStrip::buildControls()
{
    sourcePopup = sourceSelector(Source, "sourcePopup", QRect(1, 10, 35, 11));

    CompositeRouter = new CCompositeRouter(Routing, "CompositeRouter");
    CompositeRouter->setGeometry(1, 0, 37, 36);
    setTextColour(CompositeRouter, QColor(170, 255, 255));
    // Eight children in two columns. The picture lists in languageChange() have eight entries
    // each, so a change of this number must reach those lists and numberedList() too.
    CompositeRouter->setNumChildren(8);
    CompositeRouter->setNumColumns(2);
    CompositeRouter->setHeaderSpace(1);
    CompositeRouter->setMargin(5);
    CompositeRouter->setPaddingH(9);
    CompositeRouter->setPaddingV(1);
    stereoButton = button(Routing, "stereoButton", QRect(6, 37, 27, 9), "CS_StereoOff.png",
                          "CS_Stereotrack.png", "CS_StereoOn.png");
    chnlDirectButton = button(Routing, "chnlDirectButton", QRect(6, 47, 27, 9), "CS_DirectOff.png",
                              "CS_Directtrack.png", "CS_DirectOn.png");
    sourcePopup_2 = sourceSelector(Routing, "sourcePopup_2", QRect(1, 57, 35, 11));

    phaseButton = button(Phase, "phaseButton", QRect(6, 1, 27, 9), "CS_PhaseOff.png",
                         "CS_Phasetrack.png", "CS_PhaseOn.png");
    insertButton = button(Insert, "insertButton", QRect(6, 1, 27, 9), "CS_InsertOff.png",
                          "CS_Inserttrack.png", "CS_InsertOn.png");

    gateButton = button(Gate, "gateButton", QRect(6, 1, 27, 9), "CS_GateOff.png",
                        "CS_Gatetrack.png", "CS_GateOn.png");
    cThresholdMeter2 = new CThresholdMeter(Gate, "cThresholdMeter2");
    cThresholdMeter2->setGeometry(8, 13, 21, 5);
    cThresholdMeter2->setFixedSize(21, 5);
    cThresholdMeter2->setImageList(QStringLiteral("CS_GTOff.png;CS_GTGreen.png;CS_GTRed.png"));
    cThresholdMeter2->setPathPrefix(QStringLiteral("images/"));
    routingTextSlider = textSlider(Gate, "routingTextSlider", QRect(1, 20, 36, 10));

    compButton = button(Comp, "compButton", QRect(6, 1, 27, 9), "CS_CompOff.png",
                        "CS_Comptrack.png", "CS_CompOn.png");
    cCompCurve1 = new CCompCurve(Comp, "cCompCurve1");
    cCompCurve1->setGeometry(5, 11, 27, 27);
    setTextColour(cCompCurve1, QColor(255, 0, 0));
    setPaletteBackgroundPixmap(cCompCurve1, picture("12020_OVc_20.png"));

    eqButton =
        button(EQ, "eqButton", QRect(6, 1, 27, 9), "CS_EqOff.png", "CS_Eqtrack.png", "CS_EqOn.png");
    eq_curve = new CEqCurve(EQ, "eq_curve");
    eq_curve->setGeometry(2, 11, 33, 25);
    setTextColour(eq_curve, QColor(74, 96, 166));
    {
        // palette() is read into a copy, so the colour takes effect only through setPalette().
        // Asking the widget for its background role sets the colour under the role it really
        // paints its background with.
        QPalette pal = eq_curve->palette();
        pal.setColor(eq_curve->backgroundRole(), QColor(0, 255, 255));
        eq_curve->setPalette(pal);
    }
    setPaletteBackgroundPixmap(eq_curve, picture("12030_OVc_22.png"));

    delayButton = button(Delay, "delayButton", QRect(6, 1, 27, 9), "CS_DelayOff.png",
                         "CS_Delaytrack.png", "CS_DelayOn.png");
    delayTextSlider = textSlider(Delay, "delayTextSlider", QRect(1, 10, 36, 10));
    delayTextSlider->setRangeDiv(-1);

    chIndex_display = new CLabelDisplay(Ch_ID, "chIndex_display");
    chIndex_display->setGeometry(1, 0, 37, 11);

    CompositeAux1 = auxSends(AUX1_4, "CompositeAux1", 1);
    CompositeAux2 = auxSends(AUX5_8, "CompositeAux2", 5);
    CompositeAux3 = auxSends(AUX9_12, "CompositeAux3", 9);

    display_common = new CLabelDisplay(Fader, "display_common");
    display_common->setGeometry(1, 1, 36, 11);
    setTextColours(display_common);

    // This frame and the pan dial share one area of the fader section: the frame covers x 2 to 36
    // and y 11 to 54, the dial x 6 to 32 and y 16 to 42. The dial is created later and so lies on
    // top when both are visible.
    surroundFrame = new StateDisplayWidget(Fader, "surroundFrame");
    surroundFrame->setGeometry(2, 11, 35, 44);
    surroundFrame->setImageList(QStringLiteral("12061_OVc_104.png"));
    // A child of the frame, as is the LFE bar, so hiding the frame hides both. Its place (4, 3)
    // counts from the frame's corner at (2, 11), which makes it (6, 14) in the fader section.
    surroundControl = new CSurround(surroundFrame, "surroundControl");
    surroundControl->setGeometry(4, 3, 27, 27);
    surroundControl->setFixedSize(27, 27);
    // Properties set by name are not checked by the compiler. A misspelt name still compiles and
    // merely creates a dynamic property that the widget's own code does not read. The same holds
    // for "nSubImages" on the pan dial.
    surroundControl->setProperty("m_imageBgnd", picture("12062_OVc_102.png"));
    surroundControl->setProperty("m_imageMain", picture("12063_OVc_102-2.png"));
    layer_surroundLFE = new CAux(surroundFrame, "layer_surroundLFE");
    layer_surroundLFE->setGeometry(1, 39, 32, 4);
    setPaletteBackgroundPixmap(layer_surroundLFE, picture("3150_OVc_103-1.png"));
    layer_surroundLFE->setThumbImage(picture("3151_OVc_103-2.png"));

    pan = new CDial(Fader, "pan");
    pan->setGeometry(6, 16, 27, 27);
    pan->setMaximum(127);
    pan->setTableId(4);
    pan->setImageLookup(true);
    pan->setProperty("nSubImages", 31);
    pan->setImageList(QStringLiteral("layer_pan_dial.png"));
    pan->setPathPrefix(QStringLiteral("images/"));

    w_auto = new StateDisplayWidget(Fader, "w_auto");
    // init() moves "select" onto exactly this rectangle, so a change of place or size here must be
    // matched there.
    w_auto->setGeometry(6, 55, 27, 9);
    w_auto->setImageList(QStringLiteral("3210_OVc_40-1.png;3213_OVc_40-4.png;3214_OVc_40-5.png;"
                                        "3212_OVc_40-3.png;3211_OVc_40-2.png;3217_OVc_40-8.png"));

    // These lie 10 pixels lower in the form; init() moves them up.
    select = button(Fader, "select", QRect(6, 65, 27, 9), "CS_SelectOff.png", "CS_Selecttrack.png",
                    "CS_SelectOn.png");
    select->setSelectMode(true);
    solo = button(Fader, "solo", QRect(6, 75, 27, 9), "CS_SoloOff.png", "CS_Solotrack.png",
                  "CS_SoloOn.png");
    on = button(Fader, "on", QRect(6, 85, 27, 9), "CS_OnOff.png", "CS_Ontrack.png", "CS_OnOn.png");
    on->setOnStateTrigger(COnOffButton::buttonPush);
    // Has the same rectangle as "on" and differs only in the picture of its on state. The two must
    // keep the same place and, through setOnAndFader(), the same address, or swapping one for the
    // other would shift the button or switch something else.
    onGray = button(Fader, "onGray", QRect(6, 85, 27, 9), "CS_OnOff.png", "CS_Ontrack.png",
                    "CS_OnOnGray.png");
    onGray->setOnStateTrigger(COnOffButton::buttonPush);

    chName_display = new CNameEditor(Fader, "chName_display");
    chName_display->setGeometry(2, 95, 35, 11);
    setTextColours(chName_display);
    // Names are limited to four characters. Focus comes by click only, so the Tab key does not
    // stop in the name field.
    chName_display->setMaxLength(4);
    chName_display->setAlignment(Qt::AlignHCenter);
    chName_display->setDragEnabled(false);
    chName_display->setFocusPolicy(Qt::ClickFocus);
    chName_display->setFrame(false);

    fader = new CFader(Fader, "fader");
    fader->setGeometry(11, 106, 20, 186);
    fader->setCursor(Qt::ArrowCursor);
    fader->setMaxValue(255);
    fader->setValue(0);
    fader->setThumbImage(picture("12071_OVc_45-2.png"));
    fader->setFlipValues(true);
    fader->setTableId(5);
    fader->setNumDefaultKind(2);

    meter = new CMeter(Fader, "meter");
    meter->setGeometry(32, 116, 3, 168);
    meter->setMeterImage(picture("Meter_display_2.png"));

    fader_display = new CLabelDisplay(Fader, "fader_display");
    fader_display->setGeometry(1, 291, 36, 10);
    setTextColours(fader_display);
    // Plain text shows what the fader reports as it stands; with Qt's automatic detection, a text
    // that looked like markup would be rendered as rich text.
    fader_display->setTextFormat(Qt::PlainText);
}

// The fader writes to its own display at the bottom, while pan, sends, LFE bar and surround
// control share display_common, where the latest text replaces the one before. Connections by
// SIGNAL and SLOT strings are checked only at run time: a renamed signal still compiles, and
// leaves a warning and a display that no longer changes.
void ChannelStrip::makeConnections()
{
    connect(fader, SIGNAL(textualValueChange(QString)), fader_display, SLOT(setText(QString)));
    connect(pan, SIGNAL(textualValueChange(QString)), display_common, SLOT(setText(QString)));
    // The list type is spelled out because the elements are pointers to different classes, from
    // which the compiler could not deduce a common type. Besides their text, these four announce
    // the begin and end of an alternative display; the pan dial above is connected for its text
    // only.
    for (QObject* o : std::initializer_list<QObject*>{CompositeAux1, CompositeAux2, CompositeAux3,
                                                      layer_surroundLFE}) {
        connect(o, SIGNAL(alternativeDisplayBegin()), display_common, SLOT(altDisplayBegin()));
        connect(o, SIGNAL(alternativeDisplayEnd()), display_common, SLOT(altDisplayEnd()));
        connect(o, SIGNAL(textualValueChange(QString)), display_common, SLOT(setText(QString)));
    }
    // Connected on its own because its signal has another name than that of the other controls.
    connect(surroundControl, SIGNAL(textualPositionChange(QString)), display_common,
            SLOT(setText(QString)));
}

// Sets far more than translated texts: picture lists and every parameter address are given here
// too. Running it again therefore puts the addresses back to those below and the shared display
// back to "label".
void ChannelStrip::languageChange()
{
    setWindowTitle(tr("Mixer"));
    // The six pictures of a section by channel kind: input, bus, AUX, fader-group master (the
    // fader section) or remote, remote, stereo input.
    struct
    {
        StateDisplayWidget* section;
        // The piece of the file name that stands for the section. It often differs from the
        // section's own name, as "Eq" for EQ or "CHID" for Ch_ID, so it cannot be derived from it.
        // HiLight and Fader are not in the table because they get their lists elsewhere.
        const char* part;
    } const lists[] = {
        {Source, "Source"}, {Routing, "Routing"}, {Phase, "Phase"},  {Insert, "Insert"},
        {Gate, "Gate"},     {Comp, "Comp"},       {EQ, "Eq"},        {Delay, "Delay"},
        {Ch_ID, "CHID"},    {AuxTxt, "AUXtxt"},   {AUX1_4, "AUX01"}, {AUX5_8, "AUX02"},
        {AUX9_12, "AUX03"},
    };
    for (const auto& l : lists) {
        const QString p = QLatin1String(l.part);
        // One arg() call replaces every "%1", so a single part fills all six names: "Gate" gives
        // InputGate.png, BusGate.png, AUXGate.png, RemoteGate.png twice and StInGate.png. The
        // repeated remote picture keeps the stereo input at index 5, where ch2Image() points.
        l.section->setImageList(
            QStringLiteral("Input%1.png;Bus%1.png;AUX%1.png;Remote%1.png;Remote%1.png;StIn%1.png")
                .arg(p));
    }

    sourcePopup->setText(tr("NONE"));
    sourcePopup_2->setText(tr("NONE"));
    for (COnOffButton* b : {stereoButton, chnlDirectButton, phaseButton, insertButton, gateButton,
                            compButton, eqButton, delayButton, select, solo, on, onGray})
        b->setText(QString());
    display_common->setText(tr("label"));
    fader_display->setText(QString());
    routingTextSlider->setValueLabel(tr("dB"));

    sourcePopup->setNamedAddress(QStringLiteral("FEkChannelInput/kChannelIn"));
    sourcePopup_2->setNamedAddress(QStringLiteral("FEkDirectOut/kDirectOutIndex"));
    for (CCompositeAux* a : {CompositeAux1, CompositeAux2, CompositeAux3}) {
        // The sends take their partner's address when they are given their own.
        a->setAltNamedAddress(QStringLiteral("FEkInputAUX/kAUX%1On"));
        a->setNamedAddress(QStringLiteral("FEkInputAUX/kAUX%1Level"));
    }
    phaseButton->setNamedAddress(QStringLiteral("FEkInputPhase/kPhase"));
    insertButton->setNamedAddress(
        QStringLiteral("FEkInputInsert/kInsertOn;08FEkBusInsert/kInsertOn;0CFEkAUXInsert/"
                       "kInsertOn;08FEkMatrixInsert/kInsertOn;02FEkStereoInsert/kInsertOn"));
    eqButton->setNamedAddress(QStringLiteral("FEkInputEQ/kEQOn;08FEkBusEQ/kEQOn;0CFEkAUXEQ/"
                                             "kEQOn;08FEkMatrixEQ/kEQOn;02FEkStereoEQ/kEQOn"));
    eq_curve->setNamedAddress(
        QStringLiteral("FEkInputEQ;08FEkBusEQ;0CFEkAUXEQ;08FEkMatrixEQ;02FEkStereoEQ"));
    delayButton->setNamedAddress(QStringLiteral(
        "FEkInputDelay/kInDelayOn;08FEkBusDelay;0CFEkAUXDelay;08FEkMatrixDelay;02FEkStereoDelay"));
    delayTextSlider->setNamedAddress(QStringLiteral(
        "FEkInputDelay/kInDelayTime;08FEkBusDelay/kOutDelayTime;0CFEkAUXDelay/kOutDelayTime;"
        "08FEkMatrixDelay/kOutDelayTime;02FEkStereoDelay/kOutDelayTime"));
    CompositeRouter->setChildNamedAddressPrefix(QStringLiteral("kRoutingBus%1"));
    CompositeRouter->setNamedAddress(QStringLiteral("FEkInputRouting/"));
    // The off, on and tracking lists are built from one pattern, so entry N names the same button
    // in each of them. The second set below is written out by hand and must keep its eight entries
    // in one order across its three lists.
    CompositeRouter->setOffImageList(numberedList("CS_Routing", "Off.png"));
    CompositeRouter->setOnImageList(numberedList("CS_Routing", "On.png"));
    CompositeRouter->setTrackingImageList(numberedList("CS_Routing", "track.png"));
    CompositeRouter->setOffImageList2(
        QStringLiteral("LY_RLOff.png;LY_RROff.png;LY_RLsOff.png;LY_RRsOff.png;LY_RCOff.png;"
                       "LY_RBsOff.png;LY_RLfeOff.png;LY_RSOff.png"));
    CompositeRouter->setOnImageList2(
        QStringLiteral("LY_RLON.png;LY_RROn.png;LY_RLsOn.png;LY_RRsOn.png;LY_RCOn.png;"
                       "LY_RBsOn.png;LY_RLfeOn.png;LY_RSOn.png"));
    CompositeRouter->setTrackingImageList2(
        QStringLiteral("LY_RLDown.png;LY_RRDown.png;LY_RLsDown.png;LY_RRsDown.png;LY_RCDown.png;"
                       "LY_RBsDown.png;LY_RLfeDown.png;LY_RSDown.png"));
    stereoButton->setNamedAddress(
        QStringLiteral("FEkInputRouting/kRoutingStereo;08FEkBusToStereo/kBusToStereoOn;0CFE"));
    chnlDirectButton->setNamedAddress(QStringLiteral("FEkInputRouting/kRoutingDirect"));
    compButton->setNamedAddress(
        QStringLiteral("FEkInputComp/kCompOn;08FEkBusComp/kCompOn;0CFEkAUXComp/kCompOn;"
                       "08FEkMatrixComp/kCompOn;02FEkStereoComp/kCompOn"));
    cCompCurve1->setNamedAddress(QStringLiteral(
        "FEkInputComp/kCompThreshold;08FEkBusComp/kCompThreshold;0CFEkAUXComp/kCompThreshold;"
        "08FEkMatrixComp/kCompThreshold;02FEkStereoComp/kCompThreshold"));
    gateButton->setNamedAddress(QStringLiteral("FEkInputGate/kGateOn"));
    cThresholdMeter2->setNamedAddress(QStringLiteral("FEkMeterInputRaw/kMeterGateGR"));
    // The meter takes two addresses: the level to show, set above, and the gate's on state, which
    // is the same parameter that gateButton switches.
    cThresholdMeter2->setStateNamedAddress(QStringLiteral("FEkInputGate/kGateOn"));
    routingTextSlider->setNamedAddress(QStringLiteral("FEkInputGate/kGateThreshold"));
    pan->setNamedAddress(QStringLiteral("FEkInputChannelPan"));
    surroundControl->setNamedAddress(QStringLiteral("FEkInputSurround"));
    layer_surroundLFE->setNamedAddress(QStringLiteral("FEkInputSurround/kSurroundLFE"));
    meter->setNamedAddress(QStringLiteral(
        "FEkMeterInputRaw/kMeterChannel;08FEkMeterBusRaw/kMeterChannel;0CFEkMeterAUXRaw/"
        "kMeterChannel;08FEkMeterMatrixRaw/kMeterChannel;02FEkMeterStereoRaw/kMeterChannel"));
    // This list and the fader's below have eight entries in the same order: input, bus, AUX,
    // matrix, stereo, remote, input group master and output group master. Adding or moving an
    // entry in one calls for the same change in the other.
    const QString onAddress = QStringLiteral(
        "FEkInputChannelOn;08FEkBusChannelOn;0CFEkAUXChannelOn;08FEkMatrixChannelOn;"
        "02FEkStereoChannelOn;60FE#kRemote/kRemoteChannelOn1;08FEkInFaderGrpMaster/kMasterOn;"
        "04FEkOutFaderGrpMaster/kMasterOn");
    setOnAndFader(
        onAddress,
        QStringLiteral("FEkInputFader;08FEkBusFader;0CFEkAUXFader;08FEkMatrixFader;"
                       "02FEkStereoFader;60FE#kRemote/kRemoteFader1;08FEkInFaderGrpMaster/"
                       "kFader;04FEkOutFaderGrpMaster/kFader"));
    // Follows the same eight places. The sixth, for remote, carries no parameter name but still
    // has to be there, or the two group masters would move up one place.
    w_auto->setNamedAddress(QStringLiteral(
        "FEkInputAutoStatus/kAutoStatus;08FEkBusAutoStatus/kAutoStatus;0CFEkAUXAutoStatus/"
        "kAutoStatus;08FEkMatrixAutoStatus/kAutoStatus;02FEkStereoAutoStatus/kAutoStatus;60FE;"
        "08FEkInGrpMasterAutoStatus/kAutoStatus;04FEkOutGrpMasterAutoStatus/kAutoStatus"));
    solo->setNamedAddress(QStringLiteral(
        "FEkSetupSoloChOn/kSoloChOn;1BFEkSetupSoloMasterOn;;02FE;57FE;08FEkSetupGroupSoloChOn/"
        "kSoloChOn;04FEkSetupGroupSoloMasterOn/kSoloMasterOn"));
}

// Must run only once for each strip, after buildControls(): the moves below are relative, so a
// second run would shift the controls another 10 pixels up.
void ChannelStrip::init()
{
    FormLook::setNameEditColours(chName_display);

    m_channel = -1;
    m_position = 0;
    m_layer = -2;
    m_server = nullptr;
    m_pairMode = false;
    m_state = 0;
    m_auxHidden = false;
    m_surroundShown = false;
    m_layerChangePending = 0;

    setSurroundShown(false);
    // The same six places as in languageChange(), except that index 3 has a picture of its own
    // here. For channel type 8 ch2Image() gives 3, which is FaderMasterGroup_brisca.png in this
    // section but the remote picture in the others.
    Fader->setImageList(QStringLiteral(
        "FaderInput_brisca_2.png;FaderBus_brisca_2.png;FaderAUX_brisca_2.png;"
        "FaderMasterGroup_brisca.png;FaderRemote_brisca.png;FaderStIn_brisca_2.png"));

    // The form's fader section is 10 pixels higher than the strip shows it: "select" takes
    // the automation status' place and lies above it.
    Fader->setFixedHeight(291);
    // "select" goes from y 65 to 55, "solo" from 75 to 65, both "on" buttons from 85 to 75. The
    // fader display goes from 291 to 281 and, being 10 high, ends exactly at the new section
    // height of 291. A control added below "select" belongs in this list as well.
    for (QWidget* w : std::initializer_list<QWidget*>{select, solo, on, onGray, chName_display,
                                                      meter, fader, fader_display})
        w->move(w->x(), w->y() - 10);
    w_auto->hide();
    // Taken after the move, so it holds the place the strip really shows, (32, 106) with size 3 by
    // 168. Read before the loop it would be 10 pixels too low.
    m_meterGeometry = meter->geometry();
}

// Sets the addresses of the three controls together, so that a change of address cannot reach "on"
// and miss its grey twin.
void ChannelStrip::setOnAndFader(const QString& onAddress, const QString& faderAddress)
{
    // The grey "on" stands in for "on" and switches the same parameter.
    on->setNamedAddress(onAddress);
    onGray->setNamedAddress(onAddress);
    fader->setNamedAddress(faderAddress);
}

int ChannelStrip::ch2Image(int channelType)
{
    switch (channelType) {
    case 2:
        return 5;
    case 3:
        return 1;
    case 4:
    // Types 4 and 6 share the AUX pictures.
    case 6:
        return 2;
    case 7:
        return 4;
    case 8:
        return 3;
    // Any type not listed, negative values included, gets the input pictures, so the result always
    // lies between 0 and 5.
    default:
        return 0;
    }
}
