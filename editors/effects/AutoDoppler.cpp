// The auto doppler editor's face: every control where the window places it, the texts and
// addresses that bind them, and the signals that reach the form's slots.
#include "editors/effects/AutoDoppler.h"

#include "editors/effects/AutoDopplerSpeedTexts.h"
#include "editors/effects/SurroundDivergencePanel.h"
#include "editors/effects/SurroundEditConnections.h"
#include "editors/effects/SurroundEditLook.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CComboBoxImages.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/CFaderTune.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include "qt3compat/qerasepixmap.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const char kBackground[] = "atdp_bak_all.png";
const char kTimeDigits[] = "atdp_txt_tcd.png";
// The addresses are separated by semicolons. Two parameters make up one time: 17 and 18 the start,
// 19 and 20 the transit, 21 and 22 the end. This list is the three pairs together and has to
// follow them if one changes.
const char kAllTimeWords[] = "FEkEffect/kEffectParam17;FEkEffect/kEffectParam18;"
                             "FEkEffect/kEffectParam19;FEkEffect/kEffectParam20;"
                             "FEkEffect/kEffectParam21;FEkEffect/kEffectParam22";
const char kStartWords[] = "FEkEffect/kEffectParam17;FEkEffect/kEffectParam18";
const char kTransitWords[] = "FEkEffect/kEffectParam19;FEkEffect/kEffectParam20";
const char kEndWords[] = "FEkEffect/kEffectParam21;FEkEffect/kEffectParam22";

// Base for the image buttons of the window. The parent owns the button, and the rectangle is in
// the parent's coordinates.
COnOffButtonImages* key(QWidget* parent, const char* name, const QRect& r, const char* image)
{
    auto* b = new COnOffButtonImages(parent, name);
    b->setGeometry(r);
    b->setImage(FormPictures::picture(image));
    return b;
}

// A push button: it acts once per click and springs back.
COnOffButtonImages* pushKey(QWidget* parent, const char* name, const QRect& r, const char* image)
{
    COnOffButtonImages* b = key(parent, name, r, image);
    // A button that is not checkable emits clicked but never toggled, so the connections for these
    // keys have to use clicked.
    b->setCheckable(false);
    b->setnSubImages(2);
    return b;
}

CButtonGroup* radioGroup(QWidget* parent, const char* name, const QRect& r)
{
    auto* g = new CButtonGroup(parent, name);
    g->setGeometry(r);
    // The group is there to hold its buttons together, so it is made flat; languageChange also
    // clears its title.
    g->setFlat(true);
    return g;
}

CRadioButtonImages* radio(CButtonGroup* group, const char* name, const QRect& r, const char* image,
                          int onValue)
{
    auto* b = new CRadioButtonImages(group, name);
    b->setGeometry(r);
    b->setImage(FormPictures::picture(image));
    // A value of 0 is not passed on, so PlaybackModeOnce and Stop keep the button's initial value.
    // The other buttons of a group need values that differ from it and from each other, since the
    // buttons of a group share one address.
    if (onValue != 0)
        b->setOnValue(onValue);
    return b;
}

// Common set-up of the number fields. The range division is set to 1 here, so a field that needs
// another division has to set it after this call, as FADETIME does. The display rectangle is
// relative to the field.
CEditSlider* valueEdit(QWidget* parent, const char* name, const QRect& r, int minValue,
                       int maxValue, int maxLength, const QRect& display)
{
    auto* e = new CEditSlider(parent, name);
    e->setGeometry(r);
    e->setMinValue(minValue);
    e->setMaxValue(maxValue);
    e->setRangeDiv(1);
    e->setDisplay(display);
    e->setMaxLength(maxLength);
    colourSurroundEdit(e, true);
    return e;
}

CEditSlider* divergenceEdit(QWidget* panel, const char* name, int x)
{
    // Passed to buildSurroundDivergencePanel as the function that makes its two edits. They differ
    // only in x; three characters are enough for the top value of 100.
    return valueEdit(panel, name, QRect(x, 102, 26, 12), 0, 100, 3, QRect(2, 2, 20, 9));
}

CShowDigit* shownDigit(QWidget* parent, const char* name, int x)
{
    // Digits that show the current time. They use the same digit picture as the editable times, so
    // the two kinds look alike.
    auto* d = new CShowDigit(parent, name);
    d->setGeometry(x, 25, 11, 9);
    d->setDigitImage(FormPictures::picture(kTimeDigits));
    return d;
}

CEditDigit* timeDigit(QWidget* parent, const char* name, int x, int y)
{
    auto* d = new CEditDigit(parent, name);
    d->setGeometry(x, y, 25, 12);
    // The digits start 7 pixels inside the field, which lines them up with the current time above:
    // StartH at 687 shows its digits at 694, where CurrentH stands.
    d->setDisplay(QRect(7, 2, 11, 9));
    d->setDigitImage(FormPictures::picture(kTimeDigits));
    colourSurroundEdit(d, false);
    return d;
}

} // namespace

AutoDoppler::AutoDoppler(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::setBackgroundPicture(this, kBackground);
    // A click on the empty face gives the window the focus and so takes it away from a number
    // field that was being edited.
    setFocusPolicy(Qt::ClickFocus);

    cComboBoxImages_SpeedUnit = new CComboBoxImages(this, "cComboBoxImages_SpeedUnit");
    cComboBoxImages_SpeedUnit->setGeometry(473, 94, 42, 18);
    FormLook::setBackgroundPicture(cComboBoxImages_SpeedUnit, kBackground);
    cComboBoxImages_SpeedUnit->setItemImage(FormPictures::picture("atdp_pdm_kmh.png"));
    // The first unit is chosen before makeConnections runs, so this does not call comboChanged.
    // The matching speed functions are installed in init.
    cComboBoxImages_SpeedUnit->setCurrentItem(0);

    // languageChange goes through controls from all four build steps, so the steps have to be done
    // before it can run. The connections come last, so that values set while building do not reach
    // the slots.
    buildPanelAndDigits();
    buildButtons();
    buildEditsAndViews();
    buildFadersAndTimes();
    // Opened on a unit that does not hold the auto doppler (a saved layout names it), the
    // window stays and says so.
    waitForEffectWhenNotLoaded(tr("Auto Doppler"));
    finishConstruction(QSize(kWidth, kHeight));
    makeConnections();
}

// The controls made here are children of the window or of a group inside it, so Qt deletes them
// with their parent.
AutoDoppler::~AutoDoppler() = default;

void AutoDoppler::buildPanelAndDigits()
{
    // The panel is built by a shared function and handed back as a set of pointers, which are
    // copied into the members because languageChange binds them by member. The names are given in
    // a set order: panel, link, front dial, rear dial, front edit, rear edit.
    const SurroundDivergencePanel panel = buildSurroundDivergencePanel(
        this, QPoint(524, 194),
        {"SurroundPanel", "SurroundLink", "DivFDial", "DivRDial", "DivFEdit", "DivREdit"},
        "atdp_psw_lnk.png", divergenceEdit, SurroundDivergenceOrder::DialsFirst);
    SurroundPanel = panel.panel;
    SurroundLink = panel.link;
    DivFDial = panel.frontDial;
    DivRDial = panel.rearDial;
    DivFEdit = panel.frontEdit;
    DivREdit = panel.rearEdit;

    // Minutes, seconds and frames stand 30 pixels apart. The hours digit belongs to the same row
    // at 694 but is made in buildEditsAndViews.
    CurrentM = shownDigit(this, "CurrentM", 724);
    CurrentS = shownDigit(this, "CurrentS", 754);
    CurrentF = shownDigit(this, "CurrentF", 784);
}

void AutoDoppler::buildButtons()
{
    TCTrig = key(this, "TCTrig", QRect(655, 298, 31, 18), "rmer_psw_tct.png");

    PlaybackModeGroup = radioGroup(this, "PlaybackModeGroup", QRect(743, 268, 66, 20));
    // The rectangles are relative to the group: x 33 for the second button is x 776 in the window.
    PlaybackModeOnce = radio(PlaybackModeGroup, "PlaybackModeOnce", QRect(1, 1, 31, 18),
                             "rmer_psw_pbm_fwd.png", 0);
    PlaybackModeGoRev = radio(PlaybackModeGroup, "PlaybackModeGoRev", QRect(33, 1, 31, 18),
                              "rmer_psw_pbm_fbk.png", 1);

    // The picture set here is used a second time in init, where part of it becomes the button's
    // background.
    DopplerButton = key(this, "DopplerButton", QRect(613, 158, 31, 18), "rmer_psw_dly.png");
    AutoMuteButton = key(this, "AutoMuteButton", QRect(655, 269, 31, 18), "rmer_psw_smt.png");
}

void AutoDoppler::buildEditsAndViews()
{
    // Shared by the four fields below, which have the same size; the divergence edits are narrower
    // and bring their own.
    const QRect text(2, 2, 26, 9);
    DISTANCE = valueEdit(this, "DISTANCE", QRect(475, 223, 32, 12), 0, 100, 3, text);
    AIRABSORPTION = valueEdit(this, "AIRABSORPTION", QRect(475, 294, 32, 12), 0, 100, 3, text);
    // Until bound, the km/h ends of the speed scale; the parameter holds the scale's index.
    SPEED = valueEdit(this, "SPEED", QRect(475, 72, 32, 12), 3, 1000, 4, text);
    FADETIME = valueEdit(this, "FADETIME", QRect(475, 159, 32, 12), 1, 100, 4, text);
    FADETIME->setValue(1);
    // These calls follow valueEdit because it has set the division to 1. The field is the only one
    // of the four shown with a decimal, through the format given in languageChange.
    FADETIME->setRangeDiv(10);
    FADETIME->setRangeOffset(1);

    FITButton = pushKey(this, "FITButton", QRect(239, 293, 31, 18), "atdp_psw_fit.png");

    AutoStartGroup = radioGroup(this, "AutoStartGroup", QRect(700, 293, 95, 18));
    // The values do not follow the order on screen: from left to right the buttons are RTZ with 2,
    // Stop with 0 and Play with 1. They are what the shared parameter holds for each button, so
    // moving a button must not change its number.
    RTZ = radio(AutoStartGroup, "RTZ", QRect(0, 0, 31, 18), "atdp_psw_rwd.png", 2);
    RTZ->setnSubImages(2);
    Play = radio(AutoStartGroup, "Play", QRect(64, 0, 31, 18), "atdp_psw_ply.png", 1);
    Play->setClickFixed(true);
    Stop = radio(AutoStartGroup, "Stop", QRect(32, 0, 31, 18), "atdp_psw_stp.png", 0);
    Stop->setnSubImages(2);
    // The helper leaves the trigger alone, so it is set here for the three transport buttons. The
    // playback mode buttons keep the widget's own.
    for (CRadioButtonImages* b : {RTZ, Play, Stop})
        b->setTrigger(CRadioButtonImages::buttonPush);

    PitchGraph = new CPitchGraph(this, "PitchGraph");
    // Position and size come from the graph's own constants, so its layout is changed there and
    // not here.
    PitchGraph->setGeometry(CPitchGraph::kFormX, CPitchGraph::kFormY, CPitchGraph::kWidth,
                            CPitchGraph::kHeight);
    CurrentH = shownDigit(this, "CurrentH", 694);
    cAutoDopplerField1 = new CAutoDopplerField(this, "cAutoDopplerField1");
    cAutoDopplerField1->setGeometry(0, 0, 286, 282);

    // The three capture keys stand 58 pixels apart at y 100, 158 and 216, each one pixel above the
    // row of time digits it belongs to at 101, 159 and 217.
    TimeCodeButtonStart =
        pushKey(this, "TimeCodeButtonStart", QRect(662, 100, 17, 17), "atdp_psw_tcs.png");
    TimeCodeButtonTransit =
        pushKey(this, "TimeCodeButtonTransit", QRect(662, 158, 17, 17), "atdp_psw_tc2.png");
    TimeCodeButtonEnd =
        pushKey(this, "TimeCodeButtonEnd", QRect(662, 216, 17, 17), "atdp_psw_tce.png");
}

void AutoDoppler::buildFadersAndTimes()
{
    // Common set-up of the horizontal faders. It takes the base type, so it serves both fader
    // classes. The slider range suits the 161 pixel wide faders; the wider zoom fader replaces it
    // afterwards.
    const auto fader = [this](CFaderImages* f, const QRect& r, int minValue, int maxValue,
                              const char* thumb) {
        f->setGeometry(r);
        f->setOrientation(Qt::Horizontal);
        f->setMinValue(minValue);
        f->setMaxValue(maxValue);
        f->setThumbImage(FormPictures::picture(thumb));
        f->setSliderRange(QRect(0, 0, 155, 17));
    };
    cFaderImages_SPEED = new CFaderTune(this, "cFaderImages_SPEED");
    // The fader works on the position in the speed scale, 0 to 127, while the SPEED field beside
    // it shows the speed itself. Both are bound to the same parameter.
    fader(cFaderImages_SPEED, QRect(310, 70, 161, 24), 0, 127, "atdp_sld_spd.png");
    cFaderImages_SPEED->setcenterPoint(61);
    cFaderImages_FADE_TIME = new CFaderTune(this, "cFaderImages_FADE_TIME");
    fader(cFaderImages_FADE_TIME, QRect(310, 157, 161, 24), 1, 100, "atdp_sld_fdt.png");
    cFaderImages_FADE_TIME->setcenterPoint(49);
    cFaderImages_AIR_ABSORPTION = new CFaderImages(this, "cFaderImages_AIR_ABSORPTION");
    fader(cFaderImages_AIR_ABSORPTION, QRect(310, 292, 161, 24), 0, 100, "atdp_sld_aab.png");
    cFaderImages_DISTANCE = new CFaderImages(this, "cFaderImages_DISTANCE");
    fader(cFaderImages_DISTANCE, QRect(310, 220, 161, 24), 0, 100, "atdp_sld_dst.png");
    cFaderImages_ZOOM = new CFaderImages(this, "cFaderImages_ZOOM");
    fader(cFaderImages_ZOOM, QRect(62, 292, 174, 24), 0, 100, "atdp_sld_zom.png");
    cFaderImages_ZOOM->setSlider(QRect(1, 0, 13, 17));
    // This has to follow the helper call, which has just set the range for the narrower faders.
    // From 7 it runs 163 pixels to 170, inside the 174 pixel wide fader.
    cFaderImages_ZOOM->setSliderRange(QRect(7, 0, 163, 17));

    // Columns for hours, minutes, seconds and frames, with one row each for start, transit and
    // end.
    const int x[] = {687, 717, 747, 777};
    // The digits are made down one column and up the next. Qt's default tab order follows
    // creation, so reordering these lines for looks would also change how the Tab key moves
    // through them.
    StartH = timeDigit(this, "StartH", x[0], 101);
    TransitH = timeDigit(this, "TransitH", x[0], 159);
    EndH = timeDigit(this, "EndH", x[0], 217);
    EndM = timeDigit(this, "EndM", x[1], 217);
    TransitM = timeDigit(this, "TransitM", x[1], 159);
    StartM = timeDigit(this, "StartM", x[1], 101);
    StartS = timeDigit(this, "StartS", x[2], 101);
    TransitS = timeDigit(this, "TransitS", x[2], 159);
    EndS = timeDigit(this, "EndS", x[2], 217);
    EndF = timeDigit(this, "EndF", x[3], 217);
    TransitF = timeDigit(this, "TransitF", x[3], 159);
    StartF = timeDigit(this, "StartF", x[3], 101);
}

void AutoDoppler::init()
{
    // The base class is initialised first, and the speed field is adjusted after it.
    EffectEditorFrame::init();
    // The SPEED field gets its functions for km/h here, because the unit box was set to its first
    // item before its signal was connected. From now on they translate between the parameter and
    // the speed shown.
    SPEED->setLookupFunc(&SPEEDLookupFuncKmH);
    SPEED->setSetupFunc(&SPEEDSetupFuncKmH);
    // The Doppler switch stands on the third frame of its own strip.
    const QPixmap strip = DopplerButton->image();
    // Without a loaded picture there is nothing to cut the frame from, and the button keeps its
    // background.
    if (!strip.isNull()) {
        const int w = DopplerButton->width();
        const int h = DopplerButton->height();
        QPixmap ground(w, h);
        // A new pixmap has undefined contents, so it is cleared first; transparent parts of the
        // strip would otherwise show leftovers.
        ground.fill(Qt::transparent);
        QPainter p(&ground);
        // The frames lie below each other in the strip, each as high as the button. With a button
        // of 31 by 18 the third frame starts at y 36.
        p.drawPixmap(0, 0, strip, 0, 2 * h, w, h);
        // The painter has to be finished before the pixmap is used as a background, since it is
        // still being drawn on until then.
        p.end();
        Qt3::setPaletteBackgroundPixmap(DopplerButton, ground);
        DopplerButton->setAutoFillBackground(true);
    }
}

void AutoDoppler::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QBrush face = palette().brush(backgroundRole());
    // Only the exposed rectangles are filled. The brush pattern starts at the window's origin and
    // not at the rectangle, so a partial repaint joins the rest of the picture without a seam.
    for (const QRect& r : e->region())
        p.fillRect(r, face);
}

void AutoDoppler::languageChange()
{
    setWindowTitle(tr("Auto Doppler"));
    // The titles and button texts are cleared because the pictures already carry the look of these
    // controls.
    for (CButtonGroup* g : {PlaybackModeGroup, AutoStartGroup})
        g->setTitle(QString());
    const struct
    {
        CButtonGroup* group;
        const char* address;
    } choices[] = {
        {PlaybackModeGroup, "FEkEffect/kEffectParam11"},
        {AutoStartGroup, "FEkEffect/kEffectParam9"},
    };
    // All buttons of a group receive the same address. Which of them is on follows from the value
    // each was given when it was built, for example 1 for Play and 0 for Stop.
    for (const auto& c : choices)
        for (CRadioButtonImages* b : c.group->findChildren<CRadioButtonImages*>()) {
            b->setText(QString());
            b->setNamedAddress(tr(c.address));
        }

    for (COnOffButtonImages* b : {SurroundLink, DopplerButton, AutoMuteButton, TCTrig, FITButton,
                                  TimeCodeButtonStart, TimeCodeButtonTransit, TimeCodeButtonEnd})
        b->setText(QString());
    // The addresses pass through tr like the visible texts, so a translation has to leave them as
    // they are, or the control would be bound to something else.
    SurroundLink->setNamedAddress(tr("FEkEffect/kEffectParam15"));
    DopplerButton->setNamedAddress(tr("FEkEffect/kEffectParam2"));
    AutoMuteButton->setNamedAddress(tr("FEkEffect/kEffectParam10"));
    // This key and the time code keys refer to lists of parameters and have no single address of
    // their own. What they do comes from the slots connected in makeConnections.
    TCTrig->setReferNamedAddressList(tr(kStartWords));
    // The start key refers to all six time parameters and not just to the start pair, as do the
    // start digits below. The transit and end keys refer to their own pair.
    TimeCodeButtonStart->setReferNamedAddressList(tr(kAllTimeWords));
    TimeCodeButtonTransit->setReferNamedAddressList(tr(kTransitWords));
    TimeCodeButtonEnd->setReferNamedAddressList(tr(kEndWords));

    // The front dial uses parameter 13 and the rear dial 14, the same as DivFEdit and DivREdit
    // below, so that dial and number show one value.
    bindSurroundDivergenceDials(DivFDial, DivRDial, tr("images/"), tr("FEkEffect/kEffectParam13"),
                                tr("FEkEffect/kEffectParam14"));

    const struct
    {
        CEditSlider* edit;
        const char* format;
        const char* address;
    } edits[] = {
        {SPEED, "%1.0f", "FEkEffect/kEffectParam1"},
        {FADETIME, "%1.1f", "FEkEffect/kEffectParam12"},
        {DISTANCE, "%1.0f", "FEkEffect/kEffectParam4"},
        {AIRABSORPTION, "%1.0f", "FEkEffect/kEffectParam3"},
        {DivFEdit, "%1.0f", "FEkEffect/kEffectParam13"},
        {DivREdit, "%1.0f", "FEkEffect/kEffectParam14"},
    };
    for (const auto& e : edits) {
        e.edit->setValueLabel(QString());
        e.edit->setFormatLabel(tr(e.format));
        e.edit->setNamedAddress(tr(e.address));
    }
    // Each fader shares its address with the number field of the same name. No signal connects the
    // two directly, so a wrong address here would let them drift apart.
    cFaderImages_SPEED->setNamedAddress(tr("FEkEffect/kEffectParam1"));
    cFaderImages_FADE_TIME->setNamedAddress(tr("FEkEffect/kEffectParam12"));
    cFaderImages_DISTANCE->setNamedAddress(tr("FEkEffect/kEffectParam4"));
    cFaderImages_AIR_ABSORPTION->setNamedAddress(tr("FEkEffect/kEffectParam3"));

    for (CEditDigit* d : {StartH, StartM, StartS, StartF})
        d->setReferNamedAddressList(tr(kAllTimeWords));
    for (CEditDigit* d : {TransitH, TransitM, TransitS, TransitF})
        d->setReferNamedAddressList(tr(kTransitWords));
    for (CEditDigit* d : {EndH, EndM, EndS, EndF})
        d->setReferNamedAddressList(tr(kEndWords));
}

void AutoDoppler::makeConnections()
{
    connect(cComboBoxImages_SpeedUnit, &CComboBoxImages::changed, this, &AutoDoppler::comboChanged);
    // A time is spread over four fields but kept in two parameters, so a change in one digit calls
    // one slot for the whole time.
    connectValueChanges({StartH, StartM, StartS, StartF}, this,
                        &AutoDoppler::updateStartTimeOrTrigger);
    connectValueChanges({TransitH, TransitM, TransitS, TransitF}, this,
                        &AutoDoppler::updateTransitTime);
    connectValueChanges({EndH, EndM, EndS, EndF}, this, &AutoDoppler::updateEndTime);
    // The trigger key shares the slot of the start digits, just as it refers to the start
    // parameters. It uses toggled, which Qt also emits when the state is changed by the program
    // and not only after a click.
    connect(TCTrig, &QAbstractButton::toggled, this, &AutoDoppler::updateStartTimeOrTrigger);
    connect(TimeCodeButtonStart, &QAbstractButton::clicked, this, &AutoDoppler::captureStartTime);
    connect(TimeCodeButtonTransit, &QAbstractButton::clicked, this,
            &AutoDoppler::captureTransitTime);
    connect(TimeCodeButtonEnd, &QAbstractButton::clicked, this, &AutoDoppler::captureEndTime);
    // The zoom fader has no parameter address; it acts on the field alone. The overload has to be
    // named because setZoom exists in more than one form.
    connect(cFaderImages_ZOOM, &CSlider::valueChanged, cAutoDopplerField1,
            qOverload<int>(&CAutoDopplerField::setZoom));
    connect(cFaderImages_AIR_ABSORPTION, &CSlider::valueChanged, cAutoDopplerField1,
            &CAutoDopplerField::setAirAbsorption);
    // The way back: a zoom that comes from the field moves the fader. Together with the connection
    // from fader to field this makes a ring, which comes to rest only if an unchanged value is not
    // announced again.
    connect(cAutoDopplerField1, &CAutoDopplerField::setZoomSlider, cFaderImages_ZOOM,
            &CSlider::setValue);
    connect(FITButton, &QAbstractButton::clicked, cAutoDopplerField1,
            &CAutoDopplerField::zoomFitAct);
    // A reset on one digit resets the whole time, not just that digit, so the four fields of a row
    // lead to the same slot.
    connectResets({StartH, StartM, StartS, StartF}, this, &AutoDoppler::reset2DefaultsStartTime);
    connectResets({TransitH, TransitM, TransitS, TransitF}, this,
                  &AutoDoppler::reset2DefaultsTransitTime);
    connectResets({EndH, EndM, EndS, EndF}, this, &AutoDoppler::reset2DefaultsEndTime);
}
