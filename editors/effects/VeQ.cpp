/*
 * Builds the equaliser form, binds its controls to the effect's parameters by address, and runs
 * two behaviours of its own: folding the graph panel and repeating a held flat key. The
 * constructor makes and connects the children, languageChange gives them pictures and addresses,
 * and init measures the window and sets the bar open. A click on the bar goes through setBarStatus
 * to translateControls and updateSize, which share barClosed, controlsTranslated and the three
 * heights. The flat key's press saves an undo step, starts flatTimer and flattens the graph. Its
 * release, or the window being hidden, disabled, greyed or closed, stops the timer.
 */
#include "editors/effects/VeQ.h"

#include "graphwidgets/CVEQGraph.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QEvent>
#include <QFrame>
#include <QTimer>

namespace {

const QColor kLabelText(236, 236, 236);
const QColor kLabelBack(59, 80, 94);
const QString kPrefix = QStringLiteral("images/");

// The bar's clickable middle, where its grip is drawn.
const QRect kBarHotSpot(200, 0, 128, 20);
// The bar is 19 pixels high, so it ends at 381 + 19 = 400, the form's full height. Folding moves
// it up by kPanelHeight to 189, where it again ends at the window's edge, 208. A change to one of
// these numbers has to be carried into the others.
constexpr int kBarY = 381;

// A tableId of 0 leaves the dial without a value table, as for the two filter-type knobs, which
// also ask for 4 pictures instead of the usual 51. The parent owns the dial.
CDial* makeDial(QWidget* parent, const char* name, const QRect& r, int tableId, int pictures = 51)
{
    auto* d = new CDial(parent, name);
    d->setGeometry(r);
    d->setMinimumSize(r.size());
    d->setImageLookup(true);
    d->setnSubImages(pictures);
    if (tableId != 0)
        d->setTableId(tableId);
    return d;
}

// Width picks the sample texts for the font: the 21 pixel Q read-outs need only a short number,
// while the 33 and 37 pixel ones must hold a gain or a frequency with its unit. A new label
// narrower than 30 pixels is therefore fitted for the short number alone.
CLabelDisplay* makeLabel(QWidget* parent, const char* name, const QRect& r)
{
    auto* l = new CLabelDisplay(parent, name);
    l->setGeometry(r);
    FormLook::setColours(l, kLabelText, kLabelBack);
    Qt3::setBackgroundOrigin(l, Qt3::WidgetOrigin);
    l->setAlignment(Qt::AlignCenter);
    // The read-outs are eight pixels high: their face in pixels, so that the window's larger
    // point sizes leave it as it is, and narrowed until the longest value text fits.
    const QStringList longest =
        r.width() < 30 ? QStringList{QStringLiteral("10.00")}
                       : QStringList{QStringLiteral("- 18.0dB"), QStringLiteral("20.0kHz")};
    // The font is fitted to a box one pixel taller than the label, 33 by 9 for a label of 33 by 8.
    l->setFont(FormLook::fittingFont(l->font(), longest, r.size() + QSize(0, 1)));
    return l;
}

// The operation mode decides how the control answers the mouse, so each caller has to choose it:
// Simple2 for the band switches, Push for the keys, VerticalSwitch for the drive/clean lamp.
CToggleControl* makeToggle(QWidget* parent, const char* name, const QRect& r,
                           CToggleSwitch::operMode mode)
{
    auto* t = new CToggleControl(parent, name);
    t->setGeometry(r);
    Qt3::setBackgroundMode(t, Qt3::NoBackground);
    t->setOperation(mode);
    return t;
}

// A band switch's pictures, in the order off, second and first step of the travel, on.
QString switchImages(const char* band)
{
    // For "sw1red" the stem is VEQsw1red, and the list reads
    // VEQsw1redOff.png;VEQsw1redDown2.png;VEQsw1redDown1.png;VEQsw1redOn.png. The semicolons
    // separate the entries, and the order matters because setTrackingStateIndex picks an entry by
    // its position.
    const QString stem = QStringLiteral("VEQ%1").arg(QLatin1String(band));
    return stem + QStringLiteral("Off.png;") + stem + QStringLiteral("Down2.png;") + stem +
           QStringLiteral("Down1.png;") + stem + QStringLiteral("On.png");
}

} // namespace

// Children are made first and connected afterwards, since the connections need both ends to exist.
// Pictures of the controls and their parameter addresses are not set here but in languageChange.
// Later children of the same parent lie above earlier ones, so moving a creation line can change
// what covers what.
VeQ::VeQ(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // The form's own name, also for the window class the factory derives from it.
    if (!name)
        setObjectName(QStringLiteral("VeQ"));
    FormLook::substituteDotFonts();

    backGround = new QFrame(this);
    backGround->setObjectName(QStringLiteral("backGround"));
    // Apart from the zoom keys, the controls are children of this frame. Qt clips children to
    // their parent, so shortening the frame in translateControls also cuts off whatever lies below
    // its new edge.
    backGround->setGeometry(0, 0, kWidth, kFullHeight);
    FormLook::setBackgroundPicture(backGround, "EQBack.png");
    backGround->setFrameShape(QFrame::StyledPanel);
    backGround->setFrameShadow(QFrame::Plain);
    backGround->setLineWidth(0);

    QWidget* b = backGround;
    F6_Label = makeLabel(b, "F6_Label", QRect(466, 98, 33, 8));
    F1_Label = makeLabel(b, "F1_Label", QRect(181, 98, 33, 8));
    F2Label = makeLabel(b, "F2Label", QRect(238, 98, 33, 8));
    F3_Label = makeLabel(b, "F3_Label", QRect(295, 98, 33, 8));
    F4_Label = makeLabel(b, "F4_Label", QRect(352, 98, 33, 8));
    F5_Label = makeLabel(b, "F5_Label", QRect(409, 98, 33, 8));
    Q2Label = makeLabel(b, "Q2Label", QRect(300, 51, 21, 8));
    Q3Label = makeLabel(b, "Q3Label", QRect(357, 51, 21, 8));
    Q4Label = makeLabel(b, "Q4Label", QRect(414, 51, 21, 8));
    Q1Label = makeLabel(b, "Q1Label", QRect(243, 51, 21, 8));

    // This list runs from band 6 down to band 1 and must stay in step with the band number worked
    // out in the loop, or a member would point to another band's switch.
    CToggleControl** switches[] = {&sw6Toggle, &sw5Toggle, &sw4Toggle,
                                   &sw3Toggle, &sw2Toggle, &sw1Toggle};
    for (int i = 0; i < 6; ++i) {
        // The columns are 57 pixels apart: i = 0 gives band 6, named sw6Toggle, at x = 187 + 57 *
        // 5 = 472, and i = 5 gives band 1 at x = 187.
        const int band = 6 - i;
        const QByteArray name = QByteArray("sw") + QByteArray::number(band) + "Toggle";
        CToggleControl* t = makeToggle(
            b, name.constData(), QRect(187 + 57 * (band - 1), 162, 23, 23), CToggleSwitch::Simple2);
        t->setFrameDelay(20);
        // Counted from zero, entry 2 of the list from switchImages is the Down1 picture, the same
        // one that band 1 is given by name below.
        t->setTrackingStateIndex(2);
        *switches[i] = t;
    }
    sw1Toggle->setTrackingState(FormPictures::picture("VEQsw1redDown1.png"));

    // The bar takes the same background picture as the frame but with its own origin, so the
    // picture starts at the bar's corner and doesn't depend on where the bar stands. That matters
    // because the bar moves when the panel folds.
    closeBarLabel = new CHotspotLabel(b, "closeBarLabel");
    closeBarLabel->setGeometry(0, kBarY, kWidth, 19);
    FormLook::setBackgroundPicture(closeBarLabel, "EQBack.png");
    Qt3::setBackgroundOrigin(closeBarLabel, Qt3::WidgetOrigin);
    closeBarLabel->setPixmap(NS_Utilities::loadPixmap(QStringLiteral("veqClosedBar.png")));
    closeBarLabel->setHotSpot(kBarHotSpot);

    flatToggle = makeToggle(b, "flatToggle", QRect(152, 166, 18, 18), CToggleSwitch::Push);

    // The Q numbers run one behind the bands, since the outer bands have no Q. volumeDialQ1 stands
    // above volumeDialF2 at x = 236 and takes parameter 5, next to that band's frequency 6 and
    // gain 7. volumeDialQ4 likewise belongs to band 5.
    volumeDialQ1 = makeDial(b, "volumeDialQ1", QRect(236, 16, 35, 35), -101);
    volumeDialQ2 = makeDial(b, "volumeDialQ2", QRect(293, 16, 35, 35), -105);
    volumeDialQ3 = makeDial(b, "volumeDialQ3", QRect(350, 16, 35, 35), -109);
    volumeDialQ4 = makeDial(b, "volumeDialQ4", QRect(407, 16, 35, 35), -113);
    volumeDialF6 = makeDial(b, "volumeDialF6", QRect(464, 63, 35, 35), -122);
    volumeDialF2 = makeDial(b, "volumeDialF2", QRect(236, 63, 35, 35), -102);
    volumeDialF3 = makeDial(b, "volumeDialF3", QRect(293, 63, 35, 35), -106);
    volumeDialF4 = makeDial(b, "volumeDialF4", QRect(350, 63, 35, 35), -110);
    volumeDialF5 = makeDial(b, "volumeDialF5", QRect(407, 63, 35, 35), -114);
    volumeDialG2 = makeDial(b, "volumeDialG2", QRect(232, 110, 43, 42), -103);
    volumeDialG3 = makeDial(b, "volumeDialG3", QRect(289, 110, 43, 42), -107);
    volumeDialG4 = makeDial(b, "volumeDialG4", QRect(346, 110, 43, 42), -111);
    volumeDialG5 = makeDial(b, "volumeDialG5", QRect(403, 110, 43, 42), -115);
    volumeDialL = makeDial(b, "volumeDialL", QRect(20, 104, 43, 43), -125);
    volumeDialR = makeDial(b, "volumeDialR", QRect(115, 104, 43, 43), -126);
    volumeDialG6 = makeDial(b, "volumeDialG6", QRect(460, 110, 43, 42), -123);
    // The filter-type knobs fill the places in the outer columns where the inner bands have their
    // Q. Their values drive showBandGain through the connections below.
    volumeDialLC = makeDial(b, "volumeDialLC", QRect(174, 17, 45, 43), 0, 4);
    volumeDialHC = makeDial(b, "volumeDialHC", QRect(459, 17, 45, 43), 0, 4);

    driveCleanToggle =
        makeToggle(b, "driveCleanToggle", QRect(31, 47, 64, 29), CToggleSwitch::VerticalSwitch);
    driveCleanToggle->setMinimumSize(64, 29);
    // This control and typeToggle are bound to the same parameter and share the OutState link
    // mode. A change to one binding needs the same change to the other.
    driveCleanToggle->setMemLinkMode(CToggleSwitch::OutState);

    VEQGraphBG = new CVEQGraph(b, "VEQGraphBG");
    VEQGraphBG->setGeometry(9, 197, 512, 179);
    Qt3::setBackgroundMode(VEQGraphBG, Qt3::NoBackground);
    VEQGraphBG->setPixmap(NS_Utilities::loadPixmap(QStringLiteral("VEQGraphbackground.png")));
    VEQGraphBG->setAlignment(Qt::AlignTop);

    typeToggle = makeToggle(b, "typeToggle", QRect(113, 59, 32, 19), CToggleSwitch::Push);
    typeToggle->setMinimumSize(32, 19);
    typeToggle->setMemLinkMode(CToggleSwitch::OutState);
    typeToggle->setOutStateNum(2);

    volumeDialF1 = makeDial(b, "volumeDialF1", QRect(179, 63, 35, 35), -118);

    // The loop goes over the addresses of the members, so comparing with &LevelMeterR tells the
    // side before either pointer is set. The meters touch: the left one starts at 87 and is 11
    // wide, so the right one starts at 98.
    for (CPixmapMeter** m : {&LevelMeterR, &LevelMeterL}) {
        const bool right = m == &LevelMeterR;
        auto* meter = new CPixmapMeter(b, right ? "LevelMeterR" : "LevelMeterL");
        meter->setGeometry(right ? 98 : 87, 88, 11, 75);
        meter->setMinimumSize(11, 75);
        meter->setMaximumSize(11, 75);
        meter->setSubDirection(CPixmapMeter::ColImages);
        meter->setnSubImages(12);
        meter->setMeterTableId(1130);
        *m = meter;
    }

    volumeDialG1 = makeDial(b, "volumeDialG1", QRect(175, 110, 43, 42), -119);
    volumeDialG1->setMaximumSize(43, 42);
    // The six gain knobs share one disabled picture. Here showBandGain disables the outer two, and
    // the graph's setEq1SelDisabled signal acts on the first as well.
    for (CDial* g :
         {volumeDialG1, volumeDialG2, volumeDialG3, volumeDialG4, volumeDialG5, volumeDialG6})
        g->setDisabledState(FormPictures::picture("VEQVo_G1Disabled.png"));

    CLabelDisplay** gains[] = {&G1Label, &G2Label, &G3Label, &G4Label, &G5Label, &G6Label};
    // Six labels at the same 57 pixel pitch as the switches: G1Label at x = 178, G6Label at 178 +
    // 57 * 5 = 463.
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = QByteArray("G") + QByteArray::number(i + 1) + "Label";
        *gains[i] = makeLabel(b, name.constData(), QRect(178 + 57 * i, 151, 37, 8));
    }
    volInLabel = makeLabel(b, "volInLabel", QRect(23, 146, 37, 8));
    volOutLabel = makeLabel(b, "volOutLabel", QRect(118, 146, 37, 8));

    // The zoom keys sit on the graph's corner, on the form itself.
    zoomOutButton = makeToggle(this, "zoomOutButton", QRect(466, 203, 21, 11), CToggleSwitch::Push);
    zoomOutButton->setTrackingState(FormPictures::picture("VEQZoomOutTracking.png"));
    zoomInButton = makeToggle(this, "zoomInButton", QRect(490, 203, 21, 11), CToggleSwitch::Push);
    zoomInButton->setTrackingState(FormPictures::picture("VEQZoomInTracking.png"));

    connect(closeBarLabel, &CHotspotLabel::hotspotClicked, this, &VeQ::handleCloseBar);
    // The press starts the sequence and the release, connected further down, ends it. Both ends
    // are needed, as the timer repeats until it is stopped.
    connect(flatToggle, &CToggleSwitch::pressed, this, &VeQ::startFlatSeq);
    // Pairs each dial with the label that prints its value text. The filter-type knobs are left
    // out because they have no read-out.
    const std::pair<CDial*, CLabelDisplay*> readOuts[] = {
        {volumeDialG1, G1Label},  {volumeDialG2, G2Label},   {volumeDialG3, G3Label},
        {volumeDialG4, G4Label},  {volumeDialG5, G5Label},   {volumeDialG6, G6Label},
        {volumeDialF2, F2Label},  {volumeDialF3, F3_Label},  {volumeDialF4, F4_Label},
        {volumeDialF5, F5_Label}, {volumeDialF6, F6_Label},  {volumeDialF1, F1_Label},
        {volumeDialQ1, Q1Label},  {volumeDialQ2, Q2Label},   {volumeDialQ3, Q3Label},
        {volumeDialQ4, Q4Label},  {volumeDialL, volInLabel}, {volumeDialR, volOutLabel},
    };
    for (const auto& [d, l] : readOuts)
        connect(d, &CDial::textualValueChange, l, &CLabelDisplay::setText);
    connect(VEQGraphBG, &CVEQGraph::setEq1SelDisabled, volumeDialG1, &QWidget::setDisabled);
    connect(zoomInButton, &CToggleSwitch::pushed, VEQGraphBG, &CVEQGraph::doZoomIn);
    connect(zoomOutButton, &CToggleSwitch::pushed, VEQGraphBG, &CVEQGraph::doZoomOut);
    connect(flatToggle, &CToggleSwitch::released, this, &VeQ::resetFlatTimer);
    // Each filter-type knob has two receivers. Qt calls them in the order of connection, so the
    // gain knob and its label are updated before the graph hears of the new type.
    connect(volumeDialLC, &QAbstractSlider::valueChanged, this, &VeQ::handleChageLowFilterType);
    connect(volumeDialHC, &QAbstractSlider::valueChanged, this, &VeQ::handleChangeHighFilterType);
    connect(volumeDialLC, &QAbstractSlider::valueChanged, VEQGraphBG, &CVEQGraph::setG1Status);
    connect(volumeDialHC, &QAbstractSlider::valueChanged, VEQGraphBG, &CVEQGraph::setG6Status);
    // Comes last, when the children exist and are connected, and passes the unfolded size.
    finishConstruction(QSize(kWidth, kFullHeight));
}

VeQ::~VeQ() = default;

// Sets titles, picture lists and addresses, so it has to reach every control that shows a picture
// or follows a parameter. A control added in the constructor needs its entry here too.
void VeQ::languageChange()
{
    setWindowTitle(tr("Ferrule"));
    const char* const bands[] = {"sw1red",   "sw2orange", "sw3yellow",
                                 "sw4green", "sw5blue",   "sw6purple"};
    CToggleControl* const switches[] = {sw1Toggle, sw2Toggle, sw3Toggle,
                                        sw4Toggle, sw5Toggle, sw6Toggle};
    for (int i = 5; i >= 0; --i) {
        switches[i]->setImageList(switchImages(bands[i]));
        switches[i]->setPathPrefix(kPrefix);
        // Each band owns a block of four parameters with its switch last: band 1 gets 4 * 1 = 4
        // and band 6 gets 4 * 6 = 24.
        switches[i]->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(4 * (i + 1)));
    }
    // The flat key gets pictures but no address: it works through its pressed and released
    // signals. The zoom keys are treated the same way.
    flatToggle->setImageList(tr("VEQFlatSWOn.png;VEQFlatSWOff.png"));
    flatToggle->setPathPrefix(kPrefix);

    struct DialRow
    {
        CDial* dial;
        const char* image;
        int parameter;
    };
    // Within a band's block of four come the Q or filter type, the frequency and the gain, then
    // the switch. Band 2 has 5, 6 and 7 here and its switch at 8; band 6 has 21, 22 and 23 with
    // the switch at 24. The two levels follow at 25 and 26, and the type at 27.
    const DialRow dials[] = {
        {volumeDialQ1, "VEQVo_Q2.png", 5},      {volumeDialQ2, "VEQVo_Q3.png", 9},
        {volumeDialQ3, "VEQVo_Q4.png", 13},     {volumeDialQ4, "VEQVo_Q5.png", 17},
        {volumeDialF6, "VEQVo_F6.png", 22},     {volumeDialF2, "VEQVo_F2.png", 6},
        {volumeDialF3, "VEQVo_F3.png", 10},     {volumeDialF4, "VEQVo_F4.png", 14},
        {volumeDialF5, "VEQVo_F5.png", 18},     {volumeDialG2, "VEQVo_G2.png", 7},
        {volumeDialG3, "VEQVo_G3.png", 11},     {volumeDialG4, "VEQVo_G4.png", 15},
        {volumeDialG5, "VEQVo_G5.png", 19},     {volumeDialL, "VEQVolumeDial.png", 25},
        {volumeDialR, "VEQVolumeDial.png", 26}, {volumeDialG6, "VEQVo_G6.png", 23},
        {volumeDialLC, "VEQVo_LC.png", 1},      {volumeDialHC, "VEQVo_HC.png", 21},
        {volumeDialF1, "VEQVo_F1.png", 2},      {volumeDialG1, "VEQVo_G1.png", 3},
    };
    for (const DialRow& row : dials) {
        row.dial->setImageList(tr(row.image));
        row.dial->setPathPrefix(kPrefix);
        row.dial->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(row.parameter));
    }
    // The lamp and the key both follow the type: the key steps it, the lamp shows it.
    driveCleanToggle->setImageList(tr("VEQTypeLEDOn.png;VEQTypeLEDOff.png"));
    driveCleanToggle->setPathPrefix(kPrefix);
    driveCleanToggle->setNamedAddress(tr("FEkEffect/kEffectParam27"));
    typeToggle->setImageList(tr("VEQTypeSWOff.png;VEQTypeSWOn.png"));
    typeToggle->setPathPrefix(kPrefix);
    typeToggle->setNamedAddress(tr("FEkEffect/kEffectParam27"));
    // The graph watches the whole effect element of the unit.
    VEQGraphBG->setNamedAddress(tr("FEkEffect"));
    const std::pair<CPixmapMeter*, const char*> meters[] = {
        {LevelMeterR, "VEQLevelMeter_R.png"},
        {LevelMeterL, "VEQLevelMeter_L.png"},
    };
    for (const auto& [m, image] : meters) {
        m->setImageList(tr(image));
        m->setPathPrefix(kPrefix);
        m->setBoundList(QString());
    }
    // The right meter reads the second channel and the left meter the first, although the right
    // one comes first in the code.
    LevelMeterR->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU2"));
    LevelMeterL->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU1"));
    zoomOutButton->setImageList(tr("VEQZoomOutOff.png;VEQZoomOutTracking.png"));
    zoomOutButton->setPathPrefix(kPrefix);
    zoomInButton->setImageList(tr("VEQZoomInOff.png;VEQZoomInTracking.png"));
    zoomInButton->setPathPrefix(kPrefix);
}

// Needs the window at its unfolded height, since both heights used by the fold are taken from
// height(): 400 gives a folded height of 400 - 192 = 208.
void VeQ::init()
{
    EffectEditorFrame::init();
    // Marks the controls as already in place for an open bar, so that the next translateControls
    // call moves nothing.
    controlsTranslated = true;
    barClosed = false;
    fullHeight = currentHeight = height();
    closedHeight = height() - kPanelHeight;
    updateSize();
    for (CToggleControl* t : {typeToggle, driveCleanToggle, sw1Toggle, sw2Toggle, sw3Toggle,
                              sw4Toggle, sw5Toggle, sw6Toggle})
        t->setState(false);
    backGround->setGeometry(0, 0, kWidth, kFullHeight);
    flatTimer = nullptr;
    Qt3::setBackgroundMode(volumeDialG1, Qt3::NoBackground);
    Qt3::setBackgroundMode(volumeDialG6, Qt3::NoBackground);
}

void VeQ::postInitialize(TMemAPIBasic& server)
{
    EffectEditorFrame::postInitialize(server);
    VEQGraphBG->update();
}

// Stopping the timer here ends the repeats at once, without waiting for the next tick to find that
// flatMayRepeat no longer holds.
void VeQ::effectChanged()
{
    EffectEditorFrame::effectChanged();
    // Off the Qt thread the frame only posts the change; the state is read where it is applied.
    if (!mainThreadRunning())
        return;
    // A window that can no longer be used ends a held flat key's repeats: the key's release
    // may never come.
    if (state() == Greyed || state() == Closed)
        resetFlatTimer();
}

// Without a memory server the graph is left as it is, but the layout is still put right.
void VeQ::effectStateApplied(State)
{
    if (TMemAPIBasic* server = memoryServer())
        VEQGraphBG->InitialiseEffect(*server);
    // No move is pending at this point, so this call only sets the visibility of the graph and the
    // zoom keys again. Without it a folded panel would show them after the frame has shown its
    // children.
    translateControls();
    updateSize();
}

// Once the window is hidden the key's release may not arrive, so the repeats are ended here.
void VeQ::hideEvent(QHideEvent* e)
{
    resetFlatTimer();
    EffectEditorFrame::hideEvent(e);
}

// Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new one.
// Becoming enabled again doesn't restart the repeats.
void VeQ::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        resetFlatTimer();
    EffectEditorFrame::changeEvent(e);
}

// Fixes the size so that the user can't drag the window to a height between the two. The width is
// kept as it is.
void VeQ::updateSize()
{
    currentHeight = barClosed ? closedHeight : fullHeight;
    setFixedSize(width(), currentHeight);
}

// Moves the bar and resizes the face by a relative step, which must happen once for each change of
// the bar. Folding takes the bar from y = 381 to 189 and the frame from 400 to 208; unfolding adds
// the same 192 back. controlsTranslated guards the step, so that calls made only to restore
// visibility don't shift the controls again.
void VeQ::translateControls()
{
    const int shift = barClosed ? -kPanelHeight : kPanelHeight;
    if (!controlsTranslated) {
        closeBarLabel->move(closeBarLabel->x(), closeBarLabel->y() + shift);
        backGround->setFixedHeight(backGround->height() + shift);
    }
    VEQGraphBG->setVisible(!barClosed);
    // The zoom keys lie on the form itself, beside the face: a greyed window's pale cover keeps
    // them hidden with the face.
    for (QWidget* w : {zoomInButton, zoomOutButton})
        w->setVisible(!barClosed && state() != Greyed);
    controlsTranslated = true;
}

// Asking for the state the bar already has must do nothing, as a second shift in the same
// direction would push the bar out of place. Otherwise barClosed is set first, because the
// direction of the shift and the new height are both read from it.
void VeQ::setBarStatus(bool closed)
{
    if (closed == barClosed)
        return;
    barClosed = closed;
    controlsTranslated = false;
    translateControls();
    updateSize();
}

void VeQ::handleCloseBar()
{
    setBarStatus(!barClosed);
}

// Before the first press there is no timer, which counts as not active.
bool VeQ::flatTimerActive() const
{
    return flatTimer && flatTimer->isActive();
}

// Runs once for each press. The undo step is taken before doFlat changes anything, so it holds the
// old values. With no memory server the step is skipped and the flattening still goes ahead. The
// list names typeToggle but not the lamp, which has the same parameter.
void VeQ::startFlatSeq()
{
    if (TMemAPIBasic* server = memoryServer()) {
        TMemProxy* parts[] = {volumeDialLC, volumeDialQ1, volumeDialQ2, volumeDialQ3,
                              volumeDialQ4, volumeDialHC, sw1Toggle,    sw2Toggle,
                              sw3Toggle,    sw4Toggle,    sw5Toggle,    sw6Toggle,
                              volumeDialL,  volumeDialR,  typeToggle,   VEQGraphBG};
        server->pushUndoObject(server->save4undo(parts, int(std::size(parts)), 0), true, true,
                               false);
    }
    // A short press gives one doFlat. Holding the key adds a doDefault after each further 1000 ms,
    // through flatTimerTick.
    setFlatTimer();
    VEQGraphBG->doFlat();
}

// The timer is made on first use and owned by the form, and its timeout is connected only then, so
// one timeout gives one tick. A timer already running is not restarted, so a repeated call doesn't
// put off the next tick.
void VeQ::setFlatTimer()
{
    if (!flatTimer) {
        flatTimer = new QTimer(this);
        connect(flatTimer, &QTimer::timeout, this, &VeQ::flatTimerTick);
    }
    if (!flatTimer->isActive())
        flatTimer->start(kFlatRepeatMs);
}

// May be called at any time, also before the first press or when nothing is running. The timer is
// only stopped and is used again for the next press.
void VeQ::resetFlatTimer()
{
    if (flatTimer)
        flatTimer->stop();
}

bool VeQ::flatMayRepeat() const
{
    // The unit holding another type closes the window (its state Closed) before Qt deletes it.
    return isVisible() && isEnabled() && state() == Enabled;
}

// Checks again at each tick, as the window's state may have changed since the last one. When it
// may not repeat, the timer stops before the graph is touched.
void VeQ::flatTimerTick()
{
    if (!flatMayRepeat()) {
        resetFlatTimer();
        return;
    }
    VEQGraphBG->doDefault();
}

// Types 0 and 1 switch the band's gain off, and types from 2 up switch it on: going from 1 to 2
// enables the knob and brings back its label. The knob itself stays visible and shows its disabled
// picture, while the label is hidden.
void VeQ::showBandGain(CDial* gain, CLabelDisplay* label, int type)
{
    if (type <= 1) {
        gain->setEnabled(false);
        label->setEnabled(false);
        label->hide();
        return;
    }
    gain->setEnabled(true);
    label->setEnabled(true);
    label->show();
    // The label shows again the value it held while hidden.
    const QString text = label->keptText(0);
    // The kept text has been copied out by now, so replacing the label's text can't lose it.
    label->setText(QString());
    label->setText(text);
}

// The low filter belongs to band 1 and the high filter, below, to band 6, so each handler passes
// on its own band's gain knob and read-out.
void VeQ::handleChageLowFilterType(int type)
{
    showBandGain(volumeDialG1, G1Label, type);
}

void VeQ::handleChangeHighFilterType(int type)
{
    showBandGain(volumeDialG6, G6Label, type);
}
