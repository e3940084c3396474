// The early reflection editor's face: every control where the window places it, the texts and
// addresses that bind them, and the signals that reach the form's slots.
#include "editors/effects/RoomER.h"

#include "editors/effects/RoomERTexts.h"
#include "editors/effects/SurroundDivergencePanel.h"
#include "editors/effects/SurroundEditConnections.h"
#include "editors/effects/SurroundEditLook.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionView.h"
#include "spatialviews/CWallCharacterGraph.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QFont>
#include <QFrame>
#include <QTimer>

namespace {

// Shared by the digit edits and the running time read-out, so both draw their figures from the
// same picture.
const char kTimeDigits[] = "rmer_txt_tcd.png";
// One time spread over two parameters, listed with a semicolon between the addresses.
// StartCapture, TCTrig and the four start digits all refer to this same pair.
const char kStartTimeWords[] = "FEkEffect/kEffectParam28;FEkEffect/kEffectParam29";
const char kKeyTimeWords[] =
    "FEkEffect/kEffectParam21;FEkEffect/kEffectParam22;FEkEffect/kEffectParam23";

// Makes one of the two divergence edits. It is a free function because buildSurroundPanel passes
// it by pointer to the shared panel builder, which supplies the parent, the name and x; the rest
// is fixed here, so both edits match. The position counts from the panel's corner, not the
// window's.
CEditSlider* divergenceEdit(QWidget* panel, const char* name, int x)
{
    auto* e = new CEditSlider(panel, name);
    e->setGeometry(x, 102, 26, 12);
    e->setMaxValue(100);
    e->setRangeDiv(1);
    e->setDisplay(QRect(2, 2, 20, 9));
    e->setMaxLength(3);
    colourSurroundEdit(e, true);
    return e;
}

} // namespace

RoomER::RoomER(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // Made before any build step, because the helpers below pass background as the parent; with
    // the pointer still unset they would parent their widgets to garbage.
    background = new QFrame(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(background, "rmer_bak_all.png");
    // A click on an empty part of the picture takes the keyboard focus, so an edit that was being
    // typed in gives it up.
    background->setFocusPolicy(Qt::ClickFocus);
    background->setFrameShape(QFrame::NoFrame);
    background->setFrameShadow(QFrame::Plain);

    // The steps run in the creation order the header promises. Each fills its own share of the
    // public widget pointers, which have no initial value, so nothing may read one before its step
    // has run.
    buildDirectionGroups();
    buildCaptureButtons();
    buildSurroundPanel();
    buildTransport();
    buildFadersAndEdits();
    buildViewsAndMarks();
    buildTimeDigits();
    // Opened on a unit that does not hold the early reflections (a saved layout names the
    // window), it stays and says so.
    waitForEffectWhenNotLoaded(tr("Early Reflection"));
    finishConstruction(QSize(kWidth, kHeight));
    // Comes after every build step, since it dereferences or connects the pointers they set. It
    // runs once per form; a second run would connect the signals twice and each edit would call
    // its slot twice.
    makeConnections();
}

// Nothing is deleted by hand: background and the blink timer are children of the form, and Qt
// deletes children with their parent.
RoomER::~RoomER() = default;

// The rectangle is in background coordinates. The group is the parent of its radio buttons, which
// both places them and lets languageChange find them.
CButtonGroup* RoomER::radioGroup(const char* name, const QRect& r)
{
    auto* g = new CButtonGroup(background, name);
    g->setGeometry(r);
    g->setFlat(true);
    return g;
}

// The rectangle counts from the group's corner: a button at x 67 in a group at x 410 appears at
// 477 in the window. Moving the group therefore moves its choices with it.
CRadioButtonImages* RoomER::radio(CButtonGroup* group, const char* name, const QRect& r,
                                  const char* image, int onValue)
{
    auto* b = new CRadioButtonImages(group, name);
    b->setGeometry(r);
    b->setImage(FormPictures::picture(image));
    // A choice numbered 0 keeps the on value the button was built with, so the zero entries of the
    // build steps depend on that initial value.
    if (onValue != 0)
        b->setOnValue(onValue);
    return b;
}

COnOffButtonImages* RoomER::key(QWidget* parent, const char* name, const QRect& r,
                                const char* image)
{
    auto* b = new COnOffButtonImages(parent, name);
    b->setGeometry(r);
    b->setImage(FormPictures::picture(image));
    return b;
}

// Sets what the number edits share. The scaling is left to the caller: a divider, an offset or,
// for AspectEdit and LPF, the text functions given in init.
CEditSlider* RoomER::valueEdit(const char* name, const QRect& r, int maxValue, int maxLength)
{
    auto* e = new CEditSlider(background, name);
    e->setGeometry(r);
    e->setMaxValue(maxValue);
    e->setDisplay(QRect(2, 2, 26, 9));
    e->setMaxLength(maxLength);
    colourSurroundEdit(e, true);
    return e;
}

// A position edit for one axis. The address and the letters for its two ends come later, in
// languageChange, because they differ between left-right and front-rear edits.
CEditPan* RoomER::positionEdit(const char* name, const QRect& r)
{
    auto* e = new CEditPan(background, name);
    e->setGeometry(r);
    e->setDisplay(QRect(2, 2, 26, 9));
    e->setCenterImage(FormPictures::picture("rmer_txt_cen.png"));
    colourSurroundEdit(e, true);
    return e;
}

// The hours flag really selects the narrower field that opens a row; deltaRow passes true for its
// minutes as well. The narrow field is 19 wide with its digits at 4, the others 20 wide with
// digits at 5.
CEditDigit* RoomER::timeDigit(const char* name, int x, int y, bool hours)
{
    auto* d = new CEditDigit(background, name);
    d->setGeometry(x, y, hours ? 19 : 20, 12);
    d->setDisplay(hours ? QRect(4, 2, 11, 9) : QRect(5, 2, 11, 9));
    d->setDigitImage(FormPictures::picture(kTimeDigits));
    colourSurroundEdit(d, false);
    return d;
}

void RoomER::buildDirectionGroups()
{
    // The last argument of each radio is the value it stands for. On screen the values run 0, 1, 2
    // from left to right (x 3, 35, 67), although the buttons are created in the reverse order.
    SourceDirectionCharacteristicsGroup =
        radioGroup("SourceDirectionCharacteristicsGroup", QRect(410, 160, 100, 30));
    SourceDirectionCharacteristicsNarrow =
        radio(SourceDirectionCharacteristicsGroup, "SourceDirectionCharacteristicsNarrow",
              QRect(67, 2, 31, 18), "rmer_psw_sdc_nar.png", 2);
    SourceDirectionCharacteristicsWide =
        radio(SourceDirectionCharacteristicsGroup, "SourceDirectionCharacteristicsWide",
              QRect(35, 2, 31, 18), "rmer_psw_sdc_wid.png", 1);
    SourceDirectionCharacteristicsOMNI =
        radio(SourceDirectionCharacteristicsGroup, "SourceDirectionCharacteristicsOMNI",
              QRect(3, 2, 31, 18), "rmer_psw_sdc_omn.png", 0);

    SourceDirectionModeGroup = radioGroup("SourceDirectionModeGroup", QRect(410, 130, 100, 30));
    SourceDirectionModeLis = radio(SourceDirectionModeGroup, "SourceDirectionModeLis",
                                   QRect(67, 4, 31, 18), "rmer_psw_sdm_lis.png", 2);
    SourceDirectionModeForward = radio(SourceDirectionModeGroup, "SourceDirectionModeForward",
                                       QRect(35, 4, 31, 18), "rmer_psw_sdm_fwd.png", 1);
    SourceDirectionModeManual = radio(SourceDirectionModeGroup, "SourceDirectionModeManual",
                                      QRect(3, 4, 31, 18), "rmer_psw_sdm_man.png", 0);
}

void RoomER::buildCaptureButtons()
{
    // Push buttons: a capture takes the time code once and springs back.
    EndCapture = key(background, "EndCapture", QRect(728, 284, 17, 17), "rmer_psw_tce_mon.png");
    // The four captures stand 53 pixels apart, at 125, 178, 231 and 284, each one pixel above the
    // top of its time row in buildTimeDigits. Move a row and its button together.
    Key2Capture = key(background, "Key2Capture", QRect(728, 231, 17, 17), "rmer_psw_tc2_mon.png");
    Key1Capture = key(background, "Key1Capture", QRect(728, 178, 17, 17), "rmer_psw_tc1_mon.png");
    StartCapture = key(background, "StartCapture", QRect(728, 125, 17, 17), "rmer_psw_tcs_mon.png");
    // A button that is not checkable emits clicked but no toggled, which is why makeConnections
    // listens to clicked for these four and to toggled for TCTrig and MarkStore.
    for (COnOffButtonImages* b : {EndCapture, Key2Capture, Key1Capture, StartCapture}) {
        b->setCheckable(false);
        b->setnSubImages(2);
    }

    LisDirectionModeGroup = radioGroup("LisDirectionModeGroup", QRect(410, 270, 100, 30));
    LisDirectionModeLis = radio(LisDirectionModeGroup, "LisDirectionModeLis", QRect(67, 9, 31, 18),
                                "rmer_psw_ldm_lis.png", 2);
    LisDirectionModeForward = radio(LisDirectionModeGroup, "LisDirectionModeForward",
                                    QRect(35, 9, 31, 18), "rmer_psw_ldm_fwd.png", 1);
    LisDirectionModeManual = radio(LisDirectionModeGroup, "LisDirectionModeManual",
                                   QRect(3, 9, 31, 18), "rmer_psw_ldm_man.png", 0);
}

void RoomER::buildSurroundPanel()
{
    // The names go in as panel, link, front dial, rear dial, front edit, rear edit, and the
    // returned struct hands back the widgets in the same roles. The members are copied out because
    // languageChange binds the link, dials and edits through them.
    const SurroundDivergencePanel panel = buildSurroundDivergencePanel(
        background, QPoint(531, 247),
        {"SurroundPanel", "SurroundLink", "DivFDial", "DivRDial", "DivFEdit", "DivREdit"},
        "rmer_psw_lnk.png", divergenceEdit, SurroundDivergenceOrder::DialsFirst);
    SurroundPanel = panel.panel;
    SurroundLink = panel.link;
    DivFDial = panel.frontDial;
    DivRDial = panel.rearDial;
    DivFEdit = panel.frontEdit;
    DivREdit = panel.rearEdit;
}

void RoomER::buildTransport()
{
    SmoothButton = key(background, "SmoothButton", QRect(676, 322, 31, 18), "rmer_psw_smt.png");
    // Left checkable by this code, unlike the captures: its toggled signal is what writes the
    // trigger.
    TCTrig = key(background, "TCTrig", QRect(676, 351, 31, 18), "rmer_psw_tct.png");

    // Values by position are 0, 1, 2 from left to right (x 7, 39, 72); the creation order differs
    // and has no bearing on them.
    PlaybackModeGroup = radioGroup("PlaybackModeGroup", QRect(740, 320, 110, 20));
    PlaybackModeGoRev = radio(PlaybackModeGroup, "PlaybackModeGoRev", QRect(39, 2, 31, 18),
                              "rmer_psw_pbm_fbk.png", 1);
    PlaybackModeLoop = radio(PlaybackModeGroup, "PlaybackModeLoop", QRect(72, 2, 31, 18),
                             "rmer_psw_pbm_lop.png", 2);
    PlaybackModeOnce = radio(PlaybackModeGroup, "PlaybackModeOnce", QRect(7, 2, 31, 18),
                             "rmer_psw_pbm_fwd.png", 0);

    // The transport acts as the button goes down, as a tape machine's keys do.
    AutoStartGroup = radioGroup("AutoStartGroup", QRect(730, 340, 110, 30));
    // The values do not follow the screen: from left to right they are 2, 0, 1. All three share
    // one parameter, so the number alone tells the choices apart.
    RTZ = radio(AutoStartGroup, "RTZ", QRect(4, 6, 31, 18), "rmer_psw_rwd.png", 2);
    RTZ->setnSubImages(2);
    Stop = radio(AutoStartGroup, "Stop", QRect(36, 6, 31, 18), "rmer_psw_stp.png", 0);
    Stop->setnSubImages(2);
    Play = radio(AutoStartGroup, "Play", QRect(68, 6, 31, 18), "rmer_psw_ply.png", 1);
    // Play is treated apart from the other two: it is click-fixed and keeps its default number of
    // sub-images, while RTZ and Stop are given two.
    Play->setClickFixed(true);
    for (CRadioButtonImages* b : {RTZ, Stop, Play})
        b->setTrigger(CRadioButtonImages::buttonPush);

    // Here too the values part from the screen order, which reads 0, 2, 1 from left to right. Off
    // is 1, so a parameter of 0 selects Source rather than switching the assignment off.
    AutomationAssignGroup = radioGroup("AutomationAssignGroup", QRect(740, 40, 110, 40));
    AutomationAssignLis = radio(AutomationAssignGroup, "AutomationAssignLis", QRect(39, 10, 31, 18),
                                "rmer_psw_aas_lis.png", 2);
    AutomationAssignOff = radio(AutomationAssignGroup, "AutomationAssignOff", QRect(71, 10, 31, 18),
                                "rmer_psw_aas_off.png", 1);
    AutomationAssignSource = radio(AutomationAssignGroup, "AutomationAssignSource",
                                   QRect(7, 10, 31, 18), "rmer_psw_aas_src.png", 0);
}

void RoomER::buildFadersAndEdits()
{
    // Bound to the same parameter as AirAbsorptionEdit, so the range 0 to 100 has to match the
    // maximum given to that edit.
    AirAbsorptionSlider = new CFaderImages(background, "AirAbsorptionSlider");
    AirAbsorptionSlider->setGeometry(347, 343, 174, 25);
    AirAbsorptionSlider->setMinValue(0);
    AirAbsorptionSlider->setMaxValue(100);
    AirAbsorptionSlider->setOrientation(Qt::Horizontal);
    AirAbsorptionSlider->setThumbImage(FormPictures::picture("rmer_sld_aab.png"));
    AirAbsorptionSlider->setSliderRange(QRect(1, 0, 163, 17));

    ScaleFader = new CFaderImages(background, "ScaleFader");
    ScaleFader->setGeometry(359, 57, 31, 188);
    ScaleFader->setMinValue(0);
    // The same top value as ScaleEdit, which shares this parameter; change one and the other must
    // follow, or the two controls would cover different ranges.
    ScaleFader->setMaxValue(260);
    ScaleFader->setThumbImage(FormPictures::picture("rmer_fdr_scl.png"));
    ScaleFader->setSlider(QRect(0, 0, 21, 14));
    ScaleFader->setSliderRange(QRect(0, 0, 21, 183));

    SourceLR = positionEdit("SourceLR", QRect(472, 65, 32, 12));
    SourceFR = positionEdit("SourceFR", QRect(472, 84, 32, 12));
    LisLR = positionEdit("LisLR", QRect(472, 209, 32, 12));
    LisFR = positionEdit("LisFR", QRect(472, 228, 32, 12));

    ScaleEdit = valueEdit("ScaleEdit", QRect(353, 247, 32, 12), 260, 4);
    // The divider of 10 goes with the one-decimal format in languageChange: one step of the stored
    // number is a tenth on display.
    ScaleEdit->setRangeDiv(10);
    ScaleEdit->setRangeOffset(40);
    // No divider or format is set, because its text comes from the lookup function installed in
    // init.
    AspectEdit = valueEdit("AspectEdit", QRect(353, 281, 32, 12), 60, 5);
    // Edits for a full circle. The stored 0 to 359 is shifted by -180, so 0 shows as -180, 180 as
    // 0 and 359 as 179. The ends are neighbouring angles, hence the repeat; the length of 4 leaves
    // room for the minus sign.
    const auto degreeEdit = [this](const char* name, const QRect& r) {
        CEditSlider* e = valueEdit(name, r, 359, 4);
        e->setRangeDiv(1);
        e->setRangeOffset(-180);
        e->setRangeRepeat(true);
        return e;
    };
    SourceDeg = degreeEdit("SourceDeg", QRect(472, 103, 32, 12));
    LisDeg = degreeEdit("LisDeg", QRect(472, 247, 32, 12));
    AirAbsorptionEdit = valueEdit("AirAbsorptionEdit", QRect(472, 315, 32, 12), 100, 3);
    AirAbsorptionEdit->setRangeDiv(1);
    REF = valueEdit("REF", QRect(605, 190, 32, 12), 100, 3);
    REF->setRangeDiv(1);
    LPF = valueEdit("LPF", QRect(605, 209, 32, 12), 101, 5);
    // Their texts run to five characters ("1/3.8", "16.0k"), more than the window's enlarged
    // dot font fits in the edit: a size the opening leaves alone keeps them whole.
    for (CEditSlider* e : {AspectEdit, LPF}) {
        // Works on a copy, since font() gives the widget's font for reading; the change takes
        // effect with setFont.
        QFont f = e->font();
        f.setPointSize(7);
        e->setFont(f);
    }
    StartDeg = degreeEdit("StartDeg", QRect(682, 126, 32, 12));
}

void RoomER::buildViewsAndMarks()
{
    WallCharacterGraph = new CWallCharacterGraph(background, "WallCharacterGraph");
    WallCharacterGraph->setGeometry(532, 63, 116, 114);
    RoomERPositionView = new CRoomERPositionView(background, "RoomERPositionView");
    RoomERPositionView->setGeometry(0, 0, 321, 323);
    DelayButton = key(background, "DelayButton", QRect(532, 208, 31, 18), "rmer_psw_dly.png");

    const char* const names[kMarks] = {"Mark1", "Mark2", "Mark3", "Mark4", "Mark5",
                                       "Mark6", "Mark7", "Mark8", "Mark9", "Mark10"};
    // Ten buttons 25 wide at a pitch of 27, which leaves two pixels between them: the first starts
    // at 55, the last at 55 + 27 * 9 = 298.
    for (int m = 0; m < kMarks; ++m) {
        auto* b = new CPositionMarkButton(background, names[m]);
        b->setGeometry(55 + 27 * m, 340, 25, 25);
        // Picture numbers start at one while m starts at zero: m = 0 takes rmer_psw_mk1.png and m
        // = 8 takes rmer_psw_mk9.png. The tenth has an x in place of a number.
        const QByteArray image =
            m < 9 ? QByteArray("rmer_psw_mk") + QByteArray::number(m + 1) + ".png"
                  : QByteArray("rmer_psw_mkx.png");
        b->setImage(FormPictures::picture(image.constData()));
        m_marks[m] = b;
    }
    // The named members and the array hold the same pointers. The loops and markButton use the
    // array, so a mark replaced in one place must be replaced in the other.
    Mark1 = m_marks[0];
    Mark2 = m_marks[1];
    Mark3 = m_marks[2];
    Mark4 = m_marks[3];
    Mark5 = m_marks[4];
    Mark6 = m_marks[5];
    Mark7 = m_marks[6];
    Mark8 = m_marks[7];
    Mark9 = m_marks[8];
    Mark10 = m_marks[9];
    // Stays checkable as far as this step goes, so it can hold its state while the marks blink;
    // the toggled signal carries that state to markBlinking.
    MarkStore = key(background, "MarkStore", QRect(11, 343, 41, 18), "rmer_psw_sto.png");

    Key2FR = positionEdit("Key2FR", QRect(682, 232, 32, 12));
    Key2LR = positionEdit("Key2LR", QRect(682, 213, 32, 12));
    Key1FR = positionEdit("Key1FR", QRect(682, 179, 32, 12));
    Key1LR = positionEdit("Key1LR", QRect(682, 160, 32, 12));
    StartFR = positionEdit("StartFR", QRect(682, 107, 32, 12));
    StartLR = positionEdit("StartLR", QRect(682, 88, 32, 12));
}

void RoomER::buildTimeDigits()
{
    // Addresses of the members, so that the loop can fill each one; the three arrays are read with
    // the same index and must keep the same order.
    CShowDigit** current[] = {&CurrentH, &CurrentM, &CurrentS, &CurrentF};
    const char* const currentNames[] = {"CurrentH", "CurrentM", "CurrentS", "CurrentF"};
    // These columns line up with the digits inside the edits below: the hours edit at 750 draws
    // from 750 + 4 = 754, the minutes at 772 from 772 + 5 = 777, then 800 and 823.
    const int currentX[] = {754, 777, 800, 823};
    for (int i = 0; i < 4; ++i) {
        auto* d = new CShowDigit(background, currentNames[i]);
        d->setGeometry(currentX[i], 27, 11, 9);
        d->setDigitImage(FormPictures::picture(kTimeDigits));
        *current[i] = d;
    }
    // Builds an hours, minutes, seconds, frames row. Each object name is the row name plus a
    // letter, so "Start" gives StartH, StartM, StartS and StartF.
    const auto timeRow = [this](const char* row, int y, CEditDigit** h, CEditDigit** m,
                                CEditDigit** s, CEditDigit** f) {
        const QByteArray r(row);
        *h = timeDigit((r + 'H').constData(), 750, y, true);
        *m = timeDigit((r + 'M').constData(), 772, y, false);
        *s = timeDigit((r + 'S').constData(), 795, y, false);
        *f = timeDigit((r + 'F').constData(), 818, y, false);
    };
    // The shorter row, without hours. Its minutes use the narrow field one pixel further right:
    // 773 + 4 puts the digits at 777, exactly under those of a full row at 772 + 5, and both
    // fields end at 792.
    const auto deltaRow = [this](const char* row, int y, CEditDigit** m, CEditDigit** s,
                                 CEditDigit** f) {
        const QByteArray r = QByteArray(row) + "Delta";
        *m = timeDigit((r + 'M').constData(), 773, y, true);
        *s = timeDigit((r + 'S').constData(), 795, y, false);
        *f = timeDigit((r + 'F').constData(), 818, y, false);
    };
    // Each delta row sits 19 pixels above the full row it belongs to (160 and 179, 213 and 232,
    // 266 and 285). The start is the first time of the sequence and has no delta row.
    timeRow("Start", 126, &StartH, &StartM, &StartS, &StartF);
    deltaRow("Key1", 160, &Key1DeltaM, &Key1DeltaS, &Key1DeltaF);
    timeRow("Key1", 179, &Key1H, &Key1M, &Key1S, &Key1F);
    deltaRow("Key2", 213, &Key2DeltaM, &Key2DeltaS, &Key2DeltaF);
    timeRow("Key2", 232, &Key2H, &Key2M, &Key2S, &Key2F);
    deltaRow("End", 266, &EndDeltaM, &EndDeltaS, &EndDeltaF);
    timeRow("End", 285, &EndH, &EndM, &EndS, &EndF);
}

CPositionMarkButton* RoomER::markButton(int mark) const
{
    // The test comes before the access because the array's own index operator checks nothing.
    return mark >= 0 && mark < kMarks ? m_marks[mark] : nullptr;
}

void RoomER::init()
{
    EffectEditorFrame::init();
    // Guards against a repeated init: a second timer would leave the first one orphaned, and two
    // live timers would both flip the light. The timer is connected here but not started.
    if (!markBlinkTimer) {
        markBlinkTimer = new QTimer(this);
        connect(markBlinkTimer, &QTimer::timeout, this, &RoomER::markLightToggle);
    }
    // These two edits show texts rather than scaled numbers, so each gets a pair of functions.
    // They are the same two that carry a null format in languageChange.
    AspectEdit->setLookupFunc(&AspectLookupFunc);
    AspectEdit->setSetupFunc(&AspectSetupFunc);
    LPF->setLookupFunc(&LPFLookupFunc);
    LPF->setSetupFunc(&LPFSetupFunc);
}

// Sets every text and address of the form again. It touches nearly all the widgets, so it needs
// the build steps to have finished; it creates nothing and can run repeatedly.
void RoomER::languageChange()
{
    setWindowTitle(tr("RoomER"));
    for (CButtonGroup* g :
         {SourceDirectionCharacteristicsGroup, SourceDirectionModeGroup, LisDirectionModeGroup,
          PlaybackModeGroup, AutoStartGroup, AutomationAssignGroup})
        g->setTitle(QString());
    // One parameter per group. All buttons of a group get the same address and differ in their on
    // value, so a new choice needs a radio call but no new row here.
    const struct
    {
        CButtonGroup* group;
        const char* address;
    } choices[] = {
        {SourceDirectionCharacteristicsGroup, "FEkEffect/kEffectParam4"},
        {SourceDirectionModeGroup, "FEkEffect/kEffectParam13"},
        {LisDirectionModeGroup, "FEkEffect/kEffectParam14"},
        {PlaybackModeGroup, "FEkEffect/kEffectParam20"},
        {AutoStartGroup, "FEkEffect/kEffectParam17"},
        {AutomationAssignGroup, "FEkEffect/kEffectParam19"},
    };
    // The buttons are found as children of the group, so one created with another parent would
    // silently stay without an address.
    for (const auto& c : choices)
        for (CRadioButtonImages* b : c.group->findChildren<CRadioButtonImages*>()) {
            // The picture is the button's whole face; a text would have nothing to add.
            b->setText(QString());
            b->setNamedAddress(tr(c.address));
        }

    // Given as a reference list, not as the button's own address: the button does not stand for
    // one parameter's value, and its click is carried out by captureStartTime.
    StartCapture->setReferNamedAddressList(tr(kStartTimeWords));
    // Each of the three refers to all three key parameters, not just to its own.
    for (COnOffButtonImages* b : {Key1Capture, Key2Capture, EndCapture})
        b->setReferNamedAddressList(tr(kKeyTimeWords));
    // The trigger shares the start time's pair because the two are written together;
    // updateStartTimeOrTrigger serves both.
    TCTrig->setReferNamedAddressList(tr(kStartTimeWords));
    // Of these, TCTrig, MarkStore and the captures get no named address in this method and act
    // through their slots; the other three are bound just below.
    for (COnOffButtonImages* b : {EndCapture, Key2Capture, Key1Capture, StartCapture, SurroundLink,
                                  SmoothButton, TCTrig, DelayButton, MarkStore})
        b->setText(QString());
    for (CPositionMarkButton* b : m_marks)
        b->setText(QString());
    SurroundLink->setNamedAddress(tr("FEkEffect/kEffectParam27"));
    SmoothButton->setNamedAddress(tr("FEkEffect/kEffectParam24"));
    DelayButton->setNamedAddress(tr("FEkEffect/kEffectParam15"));

    // The dials take the same two parameters as DivFEdit and DivREdit in the table below, so a
    // dial and its edit are two views of one value.
    bindSurroundDivergenceDials(DivFDial, DivRDial, tr("images/RoomER/"),
                                tr("FEkEffect/kEffectParam25"), tr("FEkEffect/kEffectParam26"));

    // A null format marks an edit whose text comes from the lookup functions set in init.
    const struct
    {
        CEditSlider* edit;
        const char* format;
        const char* address;
    } edits[] = {
        {DivFEdit, "%1.0f", "FEkEffect/kEffectParam25"},
        {DivREdit, "%1.0f", "FEkEffect/kEffectParam26"},
        {ScaleEdit, "%1.1f", "FEkEffect/kEffectParam9"},
        {AspectEdit, nullptr, "FEkEffect/kEffectParam10"},
        {SourceDeg, "%1.0f", "FEkEffect/kEffectParam3"},
        {LisDeg, "%1.0f", "FEkEffect/kEffectParam7"},
        {AirAbsorptionEdit, "%1.0f", "FEkEffect/kEffectParam16"},
        {REF, "%1.0f", "FEkEffect/kEffectParam11"},
        {LPF, nullptr, "FEkEffect/kEffectParam12"},
        {StartDeg, "%1.0f", "FEkEffect/kEffectParam18"},
    };
    for (const auto& e : edits) {
        e.edit->setValueLabel(QString());
        // Skips the null entries: there is no format to translate, and the edit keeps whatever it
        // had.
        if (e.format)
            e.edit->setFormatLabel(tr(e.format));
        e.edit->setNamedAddress(tr(e.address));
    }
    // The same addresses as AirAbsorptionEdit and ScaleEdit above, which ties each fader to its
    // edit through the parameter.
    AirAbsorptionSlider->setNamedAddress(tr("FEkEffect/kEffectParam16"));
    ScaleFader->setNamedAddress(tr("FEkEffect/kEffectParam9"));

    // The bound rows have a parameter for each axis, such as 1 for SourceLR and 2 for SourceFR. In
    // the others one parameter serves both axes: StartLR and StartFR both name 30. Neither edit
    // can stand for the whole value, so they merely refer to it and the update slots do the
    // writing.
    const struct
    {
        CEditPan* edit;
        const char* address;
        bool frontRear;
        bool bound;
    } positions[] = {
        {SourceLR, "FEkEffect/kEffectParam1", false, true},
        {SourceFR, "FEkEffect/kEffectParam2", true, true},
        {LisLR, "FEkEffect/kEffectParam5", false, true},
        {LisFR, "FEkEffect/kEffectParam6", true, true},
        {Key2FR, "FEkEffect/kEffectParam32", true, false},
        {Key2LR, "FEkEffect/kEffectParam32", false, false},
        {Key1FR, "FEkEffect/kEffectParam31", true, false},
        {Key1LR, "FEkEffect/kEffectParam31", false, false},
        {StartFR, "FEkEffect/kEffectParam30", true, false},
        {StartLR, "FEkEffect/kEffectParam30", false, false},
    };
    for (const auto& p : positions) {
        if (p.bound)
            p.edit->setNamedAddress(tr(p.address));
        else
            p.edit->setReferNamedAddressList(tr(p.address));
        // Only front-rear edits get letters here, R on the negative side and F on the positive;
        // left-right edits keep the labels they were built with.
        if (p.frontRear) {
            p.edit->setNegativeLabel(tr("R"));
            p.edit->setPositiveLabel(tr("F"));
        }
    }

    // A single digit field is just a part of the time, so it refers to the parameters instead of
    // being bound to one.
    for (CEditDigit* d : {StartH, StartM, StartS, StartF})
        d->setReferNamedAddressList(tr(kStartTimeWords));
    // Listing all three key parameters for every field matches the capture buttons above. A digit
    // field added to a row must be added here and to the connections below.
    for (CEditDigit* d : {Key1DeltaM, Key1DeltaS, Key1DeltaF, Key1H, Key1M, Key1S, Key1F,
                          Key2DeltaM, Key2DeltaS, Key2DeltaF, Key2H, Key2M, Key2S, Key2F,
                          EndDeltaM,  EndDeltaS,  EndDeltaF,  EndH,  EndM,  EndS,  EndF})
        d->setReferNamedAddressList(tr(kKeyTimeWords));
}

void RoomER::makeConnections()
{
    // Both axes lead to one slot, because a change of either means writing the parameter they
    // share.
    connectValueChanges({StartLR, StartFR}, this, &RoomER::updateStartPosition);
    connectValueChanges({Key1LR, Key1FR}, this, &RoomER::updateKey1Position);
    connectValueChanges({Key2LR, Key2FR}, this, &RoomER::updateKey2Position);
    // Resets, unlike changes, have a slot per axis, which lets the slot know which half of the
    // shared value is meant.
    connectResets({StartLR}, this, &RoomER::reset2DefaultsStartLR);
    connectResets({StartFR}, this, &RoomER::reset2DefaultsStartFR);
    connectResets({Key1LR}, this, &RoomER::reset2DefaultsKey1LR);
    connectResets({Key1FR}, this, &RoomER::reset2DefaultsKey1FR);
    connectResets({Key2LR}, this, &RoomER::reset2DefaultsKey2LR);
    connectResets({Key2FR}, this, &RoomER::reset2DefaultsKey2FR);

    connect(StartCapture, &QAbstractButton::clicked, this, &RoomER::captureStartTime);
    // The slot takes no argument, so it has to work from the state of the widgets; that is what
    // lets four digits and the trigger button share it.
    connectValueChanges({StartH, StartM, StartS, StartF}, this, &RoomER::updateStartTimeOrTrigger);
    connectResets({StartH, StartM, StartS, StartF}, this, &RoomER::reset2DefaultsStartTime);

    connect(Key1Capture, &QAbstractButton::clicked, this, &RoomER::captureKey1Time);
    connectValueChanges({Key1H, Key1M, Key1S, Key1F}, this, &RoomER::updateKey1Time);
    // The full time and the delta describe the same key in two ways, so each row has its own slot
    // for edits, while a reset on either row leads to one slot for the key.
    connectValueChanges({Key1DeltaM, Key1DeltaS, Key1DeltaF}, this, &RoomER::updateKey1DeltaTime);
    connectResets({Key1H, Key1M, Key1S, Key1F, Key1DeltaM, Key1DeltaS, Key1DeltaF}, this,
                  &RoomER::reset2DefaultsKey1Time);

    connect(Key2Capture, &QAbstractButton::clicked, this, &RoomER::captureKey2Time);
    connectValueChanges({Key2H, Key2M, Key2S, Key2F}, this, &RoomER::updateKey2Time);
    connectValueChanges({Key2DeltaM, Key2DeltaS, Key2DeltaF}, this, &RoomER::updateKey2DeltaTime);
    connectResets({Key2H, Key2M, Key2S, Key2F, Key2DeltaM, Key2DeltaS, Key2DeltaF}, this,
                  &RoomER::reset2DefaultsKey2Time);

    connect(EndCapture, &QAbstractButton::clicked, this, &RoomER::captureEndTime);
    connectValueChanges({EndH, EndM, EndS, EndF}, this, &RoomER::updateEndTime);
    connectValueChanges({EndDeltaM, EndDeltaS, EndDeltaF}, this, &RoomER::updateEndDeltaTime);
    connectResets({EndH, EndM, EndS, EndF, EndDeltaM, EndDeltaS, EndDeltaF}, this,
                  &RoomER::reset2DefaultsEndTime);

    // The trigger written as it is switched, with the start it belongs to.
    connect(TCTrig, &QAbstractButton::toggled, this, &RoomER::updateStartTimeOrTrigger);
    // Takes toggled rather than clicked, so the slot also hears when the button is released by
    // code, not just by the mouse.
    connect(MarkStore, &QAbstractButton::toggled, this, &RoomER::markBlinking);

    using MarkSlot = void (RoomER::*)(bool);
    // The slots receive a bool and no mark number, so the position in these tables is what ties a
    // slot to its button: entry m belongs to m_marks[m]. Two entries swapped would still compile
    // and act on the wrong mark.
    const MarkSlot toggled[kMarks] = {
        &RoomER::mark1Toggled, &RoomER::mark2Toggled, &RoomER::mark3Toggled, &RoomER::mark4Toggled,
        &RoomER::mark5Toggled, &RoomER::mark6Toggled, &RoomER::mark7Toggled, &RoomER::mark8Toggled,
        &RoomER::mark9Toggled, &RoomER::mark10Toggled};
    const MarkSlot entered[kMarks] = {
        &RoomER::mark1Entered, &RoomER::mark2Entered, &RoomER::mark3Entered, &RoomER::mark4Entered,
        &RoomER::mark5Entered, &RoomER::mark6Entered, &RoomER::mark7Entered, &RoomER::mark8Entered,
        &RoomER::mark9Entered, &RoomER::mark10Entered};
    // Connects the press and the hover of each button; the size kMarks of all three arrays keeps
    // the index in range.
    for (int m = 0; m < kMarks; ++m) {
        connect(m_marks[m], &QAbstractButton::toggled, this, toggled[m]);
        connect(m_marks[m], &CPositionMarkButton::mouseEntered, this, entered[m]);
    }
    // The view reports the mark by number, so a single slot serves all ten here.
    connect(RoomERPositionView, &CRoomERPositionView::markChanged, this, &RoomER::markChanged);
}
