// The field rotation editor's window: its widgets, their places, pictures and console addresses.
#include "editors/effects/FieldRotation.h"

#include "editors/effects/FieldRotationTexts.h"
#include "editors/effects/SurroundDivergencePanel.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CCircleButton.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"

#include <QButtonGroup>
#include <QFont>
#include <QFrame>
#include <QStringList>

namespace {

// The editor's colours: light blue text, the edits' cyan on slate while typed into.
const QColor kText(174, 199, 255);
// This colour and the ones below reach the value and position edits through colourEdit alone.
// kEditGround is also the ground of the speed indicators, so changing it alters both.
const QColor kEditText(0, 255, 255);
const QColor kEditGround(56, 66, 85);
const QColor kHighlight(0, 255, 255);
const QColor kHighlightedText(0, 0, 0);

// languageChange hands these prefixes to the knobs together with a picture name. They are objects
// at namespace scope because its KnobRow table keeps references to them, which need something that
// outlives the table.
const QString kKnobPrefix = QStringLiteral("images/FieldRotation/");
const QString kDivergencePrefix = QStringLiteral("images/issp/");

// Makes one key of a radio group. The rectangle counts from the group's corner, since the group is
// the parent. That parentage matters later too: languageChange finds the keys with findChildren on
// their group and gives them the group's address, so a key made under another parent would get
// none. The keys of a group then share one parameter and differ only in onValue.
CRadioButtonImages* radio(CButtonGroup* group, const char* name, const QRect& r,
                          const char* picture, int onValue)
{
    auto* b = new CRadioButtonImages(group, name);
    b->setGeometry(r);
    b->setImage(FormPictures::picture(picture));
    b->setOnValue(onValue);
    return b;
}

CButtonGroup* group(QWidget* parent, const char* name, const QRect& r)
{
    auto* g = new CButtonGroup(parent, name);
    g->setGeometry(r);
    return g;
}

// Both edit and pan end here, so the two kinds of edit look the same. rebindDegree in
// FieldRotationSlots.cpp overrides the text colour of the degree edit for the keys and puts this
// one back for the values being edited.
void colourEdit(CEditSlider* e)
{
    FormLook::setTextColour(e, kText);
    e->setPaletteEditForegroundColor(kEditText);
    e->setPaletteEditBackgroundColor(kEditGround);
    e->setPaletteHighlightColor(kHighlight);
    e->setPaletteHighlightedTextColor(kHighlightedText);
}

// A value edit: its place, the text's place inside it, its range and the offset its number is
// shown with, and the most characters typed into it.
CEditSlider* edit(QWidget* parent, const char* name, const QRect& r, const QRect& display,
                  int minimum, int maximum, int offset = 0, int maxLength = 6)
{
    auto* e = new CEditSlider(parent, name);
    e->setGeometry(r);
    e->setDisplay(display);
    e->setMinValue(minimum);
    e->setMaxValue(maximum);
    e->setRangeDiv(1);
    // The offset changes only the number shown, not the value held. The radius edits hold 0 to 62
    // and pass an offset of 1, so they read 1 to 63. rebindDegree uses the same means to show 360
    // while the edit holds 0.
    e->setRangeOffset(offset);
    e->setMaxLength(maxLength);
    colourEdit(e);
    return e;
}

// A position edit: -63 to +63 about the centre, which shows as the editor's centre mark.
CEditPan* pan(QWidget* parent, const char* name, const QRect& r, const QRect& display)
{
    // No range is set here, unlike in edit. The value held is not the signed number shown:
    // offsetButtonSlot keeps it within 0 to 126, so the centre is 63, the far ends being 63 steps
    // away on either side.
    auto* e = new CEditPan(parent, name);
    e->setGeometry(r);
    e->setDisplay(display);
    e->setRangeDiv(1);
    e->setCenterImage(FormPictures::picture("frot_txt_cen.png"));
    colourEdit(e);
    return e;
}

CFaderImages* speedFader(QWidget* parent, const char* name, const QRect& r, const char* strip)
{
    // The four faders share the range 0 to 127 and differ only in place and thumb picture. Their
    // parameters come later, in languageChange, and their indicators are attached by followFader.
    auto* f = new CFaderImages(parent, name);
    f->setGeometry(r);
    // With mouse tracking on, Qt delivers pointer moves while no button is held, which it
    // otherwise does not.
    f->setMouseTracking(true);
    f->setMinValue(0);
    f->setMaxValue(127);
    f->setOrientation(Qt::Horizontal);
    f->setThumbImage(FormPictures::picture(strip));
    f->setSlider(QRect(0, 0, 13, 13));
    f->setSliderRange(QRect(0, 0, 105, 13));
    return f;
}

CIndicator* speedIndicator(QWidget* parent, const char* name, const QRect& r)
{
    auto* d = new CIndicator(parent, name);
    d->setGeometry(r);
    // Text and ground match those of an edit being looked at and typed into, so the number beside
    // the thumb reads like the rest of the window.
    FormLook::setColours(d, kText, kEditGround);
    d->setIgnoreFirstSet(true);
    d->setFontOffset(QPoint(5, 1));
    d->setFontOffsetRight(true);
    return d;
}

// Passed as a function to buildSurroundDivergencePanel, which decides when to call it, so its
// parameters have to stay as the builder expects them. Only the x position varies.
CEditSlider* divergenceEdit(QWidget* panel, const char* name, int x)
{
    // Of the last four numbers, 0 and 100 are the range, the next 0 is the offset shown and the
    // final 100 is the limit on typed characters, not a second maximum.
    return edit(panel, name, QRect(x, 102, 26, 12), QRect(2, 2, 20, 9), 0, 100, 0, 100);
}

// Makes a knob that has no picture yet: languageChange supplies the picture name, the folder
// prefix and the address. Both knobs made here run from 0 to 10; the divergence dials come from
// the panel builder instead.
CDialHighPrecision* knob(QWidget* parent, const char* name, const QRect& r, int maximum)
{
    auto* k = new CDialHighPrecision(parent, name);
    k->setGeometry(r);
    k->setMinimum(0);
    k->setMaximum(maximum);
    k->setImageLookup(true);
    k->setnSubImages(101);
    k->setHighPrecision(true);
    return k;
}

// Makes a round step key. The key holds no state of its own to toggle, hence not checkable, and
// repeats while it is held down, so a long press walks through the range. Style 2 goes to the keys
// whose slots understand directions 1 and 2, style 4 to the offset key, whose slot takes 1 to 4.
CCircleButton* circleKey(QWidget* parent, const char* name, const QRect& r, const char* picture,
                         int style)
{
    auto* b = new CCircleButton(parent, name);
    b->setGeometry(r);
    b->setMouseTracking(true);
    b->setCheckable(false);
    b->setAutoRepeat(true);
    b->setImage(FormPictures::picture(picture));
    b->setBtnStyle(style);
    return b;
}

// Every speed fader drives its indicator: shown while the pointer is over the fader or drags
// it, following the thumb.
void followFader(CFaderImages* fader, CIndicator* indicator)
{
    // Hovering and dragging are reported through two separate pairs of slots, and each begin has
    // its matching end. These connections are made by name, so Qt checks them only at run time:
    // after renaming a signal or slot the code still compiles, and Qt merely prints a warning and
    // leaves the connection out.
    QObject::connect(fader, SIGNAL(mouseEnter()), indicator, SLOT(absDisplayBegin()));
    QObject::connect(fader, SIGNAL(mouseLeave()), indicator, SLOT(absDisplayEnd()));
    QObject::connect(fader, SIGNAL(sliderPressed()), indicator, SLOT(altDisplayBegin()));
    QObject::connect(fader, SIGNAL(sliderReleased()), indicator, SLOT(altDisplayEnd()));
    QObject::connect(fader, SIGNAL(valueChanged(int)), indicator, SLOT(setValue(int)));
    QObject::connect(fader, SIGNAL(sliderMoved(const QPoint&)), indicator,
                     SLOT(setPosition(const QPoint&)));
}

} // namespace

// Builds the widgets and wires them to each other and to the slots. What they are bound to is set
// elsewhere: addresses, knob pictures and number formats in languageChange, lookup functions in
// init. A new widget therefore usually needs an entry in those two as well as a place here.
FieldRotation::FieldRotation(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    // Equal minimum and maximum fix the window at 889 by 335, because every widget has an absolute
    // place on a background picture and nothing here could follow a resize.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);

    frame3 = new QFrame(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setGeometry(0, 0, kWidth, kHeight);
    frame3->setMinimumSize(kWidth, kHeight);
    frame3->setMaximumSize(kWidth, kHeight);
    FormLook::setBackgroundPicture(frame3, "frot_bak_all.png");
    // A click on the bare ground gives the frame the keyboard focus and so takes it away from an
    // edit that was being typed into.
    frame3->setFocusPolicy(Qt::ClickFocus);
    frame3->setFrameShape(QFrame::NoFrame);
    frame3->setFrameShadow(QFrame::Plain);

    btnGrpRot = group(frame3, "btnGrpRot", QRect(510, 203, 24, 34));
    rBtnCav = radio(btnGrpRot, "rBtnCav", QRect(0, 0, 26, 17), "frot_psw_cav.png", 0);
    rBtnClv = radio(btnGrpRot, "rBtnClv", QRect(0, 17, 26, 17), "frot_psw_clv.png", 1);

    // All three keys have the on value 0 because they write no parameter. Which one is chosen is
    // read from their checked state, in selectedSet.
    btnGrpEditKey = group(frame3, "btnGrpEditKey", QRect(440, 44, 97, 19));
    btnEdit = radio(btnGrpEditKey, "btnEdit", QRect(0, 0, 31, 18), "frot_psw_edt.png", 0);
    // The window starts on the values being edited. This check comes before the keys are connected
    // further down, so editKeyChangeSlot does not run for it; the addresses given in
    // languageChange are already those of this set.
    btnEdit->setChecked(true);
    btnKey1 = radio(btnGrpEditKey, "btnKey1", QRect(32, 0, 31, 18), "frot_psw_ky1.png", 0);
    btnKey2 = radio(btnGrpEditKey, "btnKey2", QRect(64, 0, 31, 18), "frot_psw_ky2.png", 0);

    // The four play mode groups (degree, radius, offset and radius ratio) use the same coding: 0
    // for the left key, 1 for the middle, 2 for the right. The keys are not created in the same
    // order in each group; place and value come from the arguments, not from that order.
    btnGrpDegree = group(frame3, "btnGrpDegree", QRect(742, 245, 106, 24));
    rBtnLoopDegree =
        radio(btnGrpDegree, "rBtnLoopDegree", QRect(64, 0, 31, 18), "frot_psw_dgp_lop.png", 2);
    rBtnGoRevDegree =
        radio(btnGrpDegree, "rBtnGoRevDegree", QRect(32, 0, 31, 18), "frot_psw_dgp_fbk.png", 1);
    rBtnOnceDegree =
        radio(btnGrpDegree, "rBtnOnceDegree", QRect(0, 0, 31, 18), "frot_psw_dgp_fwd.png", 0);

    btnGrpRadius = group(frame3, "btnGrpRadius", QRect(742, 76, 92, 23));
    rBtnOnceRadius =
        radio(btnGrpRadius, "rBtnOnceRadius", QRect(0, 0, 31, 18), "frot_psw_rdp_fwd.png", 0);
    rBtnGoRevRadius =
        radio(btnGrpRadius, "rBtnGoRevRadius", QRect(32, 0, 31, 18), "frot_psw_rdp_fbk.png", 1);
    rBtnLoopRadius =
        radio(btnGrpRadius, "rBtnLoopRadius", QRect(64, 0, 31, 18), "frot_psw_rdp_lop.png", 2);

    // The transport acts as the key goes down, and a second press of the lit key writes again.
    btnGrpPlay = group(frame3, "btnGrpPlay", QRect(741, 293, 105, 23));
    // The values here do not follow the position: from left to right the three keys write 2, 0 and
    // 1.
    cRadioButtonImages18 =
        radio(btnGrpPlay, "cRadioButtonImages18", QRect(64, 0, 31, 18), "frot_psw_ply.png", 1);
    cRadioButtonImages17 =
        radio(btnGrpPlay, "cRadioButtonImages17", QRect(32, 0, 31, 18), "frot_psw_stp.png", 0);
    cRadioButtonImages16 =
        radio(btnGrpPlay, "cRadioButtonImages16", QRect(0, 0, 31, 18), "frot_psw_rwd.png", 2);
    for (CRadioButtonImages* b :
         {cRadioButtonImages18, cRadioButtonImages17, cRadioButtonImages16}) {
        b->setClickFixed(true);
        b->setTrigger(CRadioButtonImages::buttonPush);
    }

    btnGrpOffset = group(frame3, "btnGrpOffset", QRect(742, 178, 93, 19));
    rBtnOnceOffset =
        radio(btnGrpOffset, "rBtnOnceOffset", QRect(0, 0, 31, 18), "frot_psw_ofp_fwd.png", 0);
    rBtnGoRevOffset =
        radio(btnGrpOffset, "rBtnGoRevOffset", QRect(32, 0, 31, 18), "frot_psw_ofp_fbk.png", 1);
    rBtnLoopOffset =
        radio(btnGrpOffset, "rBtnLoopOffset", QRect(64, 0, 31, 18), "frot_psw_ofp_lop.png", 2);

    btnGrpOffsetIpMode = group(frame3, "btnGrpOffsetIpMode", QRect(758, 196, 73, 18));
    rBtnLineOffset =
        radio(btnGrpOffsetIpMode, "rBtnLineOffset", QRect(0, 0, 31, 18), "frot_psw_ofp_pth.png", 0);
    rBtnCircleOffset = radio(btnGrpOffsetIpMode, "rBtnCircleOffset", QRect(32, 0, 31, 18),
                             "frot_psw_ofp_ccle.png", 1);

    btnGrpRRation = group(frame3, "btnGrpRRation", QRect(742, 126, 98, 18));
    rBtnGoRevRratio =
        radio(btnGrpRRation, "rBtnGoRevRratio", QRect(32, 0, 31, 18), "frot_psw_rrp_fbk.png", 1);
    rBtnLoopRratio =
        radio(btnGrpRRation, "rBtnLoopRratio", QRect(64, 0, 31, 18), "frot_psw_rrp_lop.png", 2);
    rBtnOnceRratio =
        radio(btnGrpRRation, "rBtnOnceRratio", QRect(0, 0, 31, 18), "frot_psw_rrp_fwd.png", 0);

    // The preview gets its degree step from stepEditValueChangeSlot, together with the field
    // scope.
    prevScope = new CFrotPreview(frame3, "prevScope");
    prevScope->setGeometry(563, 63, 112, 109);

    radiusSpSlider =
        speedFader(frame3, "radiusSpSlider", QRect(736, 97, 110, 19), "frot_sld_rds.png");
    rratioSpSlider =
        speedFader(frame3, "rratioSpSlider", QRect(736, 147, 110, 19), "frot_sld_rrs.png");
    offsetSpSlider =
        speedFader(frame3, "offsetSpSlider", QRect(736, 217, 110, 19), "frot_sld_ofs.png");
    degreeSpSlider =
        speedFader(frame3, "degreeSpSlider", QRect(736, 267, 110, 19), "frot_sld_dgs.png");

    // The knob and stepEdit are bound to the same parameter. Its value is a position in aStepTbl,
    // not a number of degrees, as degreeButtonSlot and stepEditValueChangeSlot show.
    stepDial = knob(frame3, "stepDial", QRect(511, 261, 23, 23), 10);

    // The braces give the object names in the order panel, link, front dial, rear dial, front
    // edit, rear edit. The widgets come back by name in the result and are kept in members,
    // because languageChange binds them and surroundModeChanged hides the link and the rear pair.
    const SurroundDivergencePanel panel = buildSurroundDivergencePanel(
        frame3, QPoint(549, 190),
        {"surroundPanel", "surrLinkButton", "divFDial", "divRDial", "divFEdit", "divREdit"},
        "frot_psw_lnk.png", divergenceEdit, SurroundDivergenceOrder::EditsAroundDials);
    surroundPanel = panel.panel;
    surrLinkButton = panel.link;
    divFEdit = panel.frontEdit;
    divFDial = panel.frontDial;
    divRDial = panel.rearDial;
    divREdit = panel.rearEdit;

    stepEdit = edit(frame3, "stepEdit", QRect(506, 292, 32, 12), QRect(4, 2, 24, 9), 1, 120);
    // The text's place inside a narrow edit: 24 wide in a widget of 32, which leaves 4 on each
    // side. The ordinary edits use it as well as the position edits.
    const QRect panText(4, 2, 24, 9);
    // Key 1's edits stand in the column left of the speed faders and key 2's in the one right of
    // them, so each row reads as start, speed and end of one value.
    offsetXKey1Edit = pan(frame3, "offsetXKey1Edit", QRect(704, 178, 32, 12), panText);
    offsetYKey1Edit = pan(frame3, "offsetYKey1Edit", QRect(704, 200, 32, 12), panText);
    offsetXKey2Edit = pan(frame3, "offsetXKey2Edit", QRect(841, 178, 32, 12), panText);
    offsetYKey2Edit = pan(frame3, "offsetYKey2Edit", QRect(841, 200, 32, 12), panText);
    rratioKey1Edit = edit(frame3, "rratioKey1Edit", QRect(704, 128, 32, 12), panText, 0, 18);
    offsetSpIndicator = speedIndicator(frame3, "offsetSpIndicator", QRect(730, 205, 26, 11));
    degreeSpIndicator = speedIndicator(frame3, "degreeSpIndicator", QRect(730, 255, 26, 11));
    offsetVEdit = pan(frame3, "offsetVEdit", QRect(375, 292, 32, 12), panText);
    radiusButton = circleKey(frame3, "radiusButton", QRect(339, 88, 66, 66), "frot_psw_rds.png", 2);
    rratioButton = circleKey(frame3, "rratioButton", QRect(427, 88, 66, 66), "frot_psw_rto.png", 2);
    // The range is one full turn, 0 to 359, and 359 is followed by 0. The round degree key does
    // its own wrapping in degreeButtonSlot.
    degreeEdit = edit(frame3, "degreeEdit", QRect(444, 292, 32, 12), panText, 0, 359);
    degreeEdit->setRangeRepeat(true);
    degreeButton =
        circleKey(frame3, "degreeButton", QRect(427, 210, 66, 66), "frot_psw_deg.png", 2);
    offsetHEdit = pan(frame3, "offsetHEdit", QRect(337, 292, 32, 12), QRect(3, 2, 24, 9));
    // The limits of this edit and of rratioEdit are repeated as kRadiusMax and kRratioMax in
    // FieldRotationSlots.cpp, where the round keys stop. Change them together, or key and edit end
    // at different values.
    radiusEdit = edit(frame3, "radiusEdit", QRect(356, 160, 32, 12), panText, 0, 62, 1);
    rratioEdit = edit(frame3, "rratioEdit", QRect(444, 160, 32, 12), panText, 0, 18);
    radiusKey1Edit = edit(frame3, "radiusKey1Edit", QRect(704, 78, 32, 12), panText, 0, 62, 1);
    radiusKey2Edit = edit(frame3, "radiusKey2Edit", QRect(841, 78, 32, 12), panText, 0, 62, 1);
    rratioKey2Edit = edit(frame3, "rratioKey2Edit", QRect(839, 128, 32, 12), panText, 0, 18);
    radiusSpIndicator = speedIndicator(frame3, "radiusSpIndicator", QRect(730, 85, 26, 11));
    rratioSpIndicator = speedIndicator(frame3, "rratioSpIndicator", QRect(730, 135, 26, 11));
    // Knob and edit are bound to one parameter and have the same range, 0 to 10, so either can set
    // any value the other shows.
    distanceDial = knob(frame3, "distanceDial", QRect(511, 129, 23, 23), 10);
    distanceEdit = edit(frame3, "distanceEdit", QRect(506, 160, 32, 12), panText, 0, 10);
    offsetButton =
        circleKey(frame3, "offsetButton", QRect(339, 210, 66, 66), "frot_psw_ofs.png", 4);
    // Only this key sets its number of partial pictures; circleKey leaves the others at the
    // class's own default.
    offsetButton->setnSubImages(5);

    fieldScope = new CFrotFieldScope(frame3, "fieldScope");
    fieldScope->setGeometry(0, 0, 312, 312);
    // The button is a child of the scope, so it lies over the drawing and its place counts from
    // the scope's corner, not the frame's.
    viewButton = new COnOffButtonImages(fieldScope, "viewButton");
    viewButton->setGeometry(20, 283, 32, 30);
    viewButton->setImage(FormPictures::picture("frot_psw_spv.png"));
    // Checked before the connection to virtSpViewChg is made below, so the scope does not hear of
    // this first check. Changing the starting state here alone would not reach the scope.
    viewButton->setChecked(true);

    // The edit keys carry no parameter: the choice among them is the window's own. The picture
    // radios never take their own check away, so the one chosen clears the others.
    auto* editKeys = new QButtonGroup(this);
    // In an exclusive group Qt refuses to uncheck the checked button through setChecked(false),
    // and the handler below relies on exactly that call. The group serves only to number the keys
    // and report them together.
    editKeys->setExclusive(false);
    for (CRadioButtonImages* key : {btnEdit, btnKey1, btnKey2}) {
        // The number is the group's size before the key is added, so btnEdit gets 0, btnKey1 gets
        // 1 and btnKey2 gets 2, the same numbers selectedSet returns. The order in the braces must
        // therefore stay.
        editKeys->addButton(key, int(editKeys->buttons().size()));
        connect(key, &QAbstractButton::toggled, this, [editKeys, key](bool on) {
            // Clearing another key makes it emit toggled(false), which ends here, so the handlers
            // do not set each other off endlessly. With key 1 lit and key 2 chosen, key 2 clears
            // key 1, and key 1's own handler returns at once.
            if (!on)
                return;
            for (QAbstractButton* other : editKeys->buttons())
                if (other != key)
                    other->setChecked(false);
        });
    }

    // Each round key sends its direction to a slot of the window, which steps the edit beside it.
    // The mouseOn connections that follow tell the scope which of the keys the pointer is on.
    connect(radiusButton, &CCircleButton::buttonChanged, this, &FieldRotation::radiusButtonSlot);
    connect(rratioButton, &CCircleButton::buttonChanged, this, &FieldRotation::rratioButtonSlot);
    connect(degreeButton, &CCircleButton::buttonChanged, this, &FieldRotation::degreeButtonSlot);
    connect(offsetButton, &CCircleButton::buttonChanged, this, &FieldRotation::offsetButtonSlot);
    connect(radiusButton, &CCircleButton::mouseOn, fieldScope, &CFrotFieldScope::mOverRadiBtnSlot);
    connect(degreeButton, &CCircleButton::mouseOn, fieldScope, &CFrotFieldScope::mOverDegBtnSlot);
    connect(rratioButton, &CCircleButton::mouseOn, fieldScope, &CFrotFieldScope::mOverRRatBtnSlot);
    connect(offsetButton, &CCircleButton::mouseOn, fieldScope, &CFrotFieldScope::mOverOffsBtnSlot);
    connect(stepEdit, SIGNAL(valueChanged(int)), this, SLOT(stepEditValueChangeSlot(int)));
    // Arrow keys move the choice among the keys without a click: the set follows the key lit.
    connect(editKeys, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A button emits its own toggled before the group emits idToggled, so the other keys are
        // already cleared when this runs. That matters because editKeyChangeSlot asks selectedSet,
        // which returns the first checked key it meets. The key going dark is skipped, so one
        // change of choice binds the controls once.
        if (on)
            editKeyChangeSlot(id);
    });
    connect(viewButton, &QAbstractButton::toggled, fieldScope, &CFrotFieldScope::virtSpViewChg);
    followFader(radiusSpSlider, radiusSpIndicator);
    followFader(rratioSpSlider, rratioSpIndicator);
    followFader(offsetSpSlider, offsetSpIndicator);
    followFader(degreeSpSlider, degreeSpIndicator);
    connect(offsetButton, &CCircleButton::changeDirt, fieldScope, &CFrotFieldScope::setOffsetDirt);

    // Each call puts its second widget directly after its first, so the calls form one chain and
    // have to run in this order. A widget added in the middle needs both neighbouring calls
    // changed.
    setTabOrder(distanceDial, rratioEdit);
    setTabOrder(rratioEdit, radiusEdit);
    setTabOrder(radiusEdit, stepDial);
    setTabOrder(stepDial, degreeEdit);
    setTabOrder(degreeEdit, stepEdit);
    setTabOrder(stepEdit, offsetHEdit);
    setTabOrder(offsetHEdit, offsetVEdit);
    setTabOrder(offsetVEdit, distanceEdit);

    // The ratios are the only four-character texts of the narrow edits: their face is fitted to
    // them at the size the opened window shows its texts, in pixels, so that it stays so.
    QFont shown = font();
    shown.setPointSize(10);
    QStringList ratios;
    // Every text of the table goes into the fit, so a longer ratio added there makes the font of
    // these three edits smaller without a change here.
    for (const char* ratio : rratioTable)
        ratios << QString::fromLatin1(ratio);
    // The width is that of the text's place, 24, but the height is the whole edit's, 12, rather
    // than the 9 of the text's place.
    for (CEditSlider* e : {rratioEdit, rratioKey1Edit, rratioKey2Edit})
        e->setFont(FormLook::fittingFont(shown, ratios, QSize(e->display().width(), e->height())));

    // Opened on a unit that does not hold the field rotation (a saved layout names it), the
    // window stays and says so.
    waitForEffectWhenNotLoaded(tr("Field Rotation"));
    // Comes after every widget has been made. languageChange and init use the member pointers
    // without checking them, so nothing that leads to either may run earlier in this constructor.
    finishConstruction(QSize(kWidth, kHeight));
}

// The members are plain pointers to widgets owned by their Qt parents, which delete them, so there
// is nothing to release here.
FieldRotation::~FieldRotation() = default;

// Runs the base class's part first, then gives the widgets whose values are not shown as plain
// numbers their functions. The three ratio edits share one pair, so a value reads the same in the
// centre and at both keys.
void FieldRotation::init()
{
    EffectEditorFrame::init();
    stepEdit->setLookupFunc(&degStepLookupFunc);
    stepEdit->setSetupFunc(&degStepSetupFunc);
    distanceEdit->setLookupFunc(&distanceLookupFunc);
    distanceEdit->setSetupFunc(&distanceSetupFunc);
    for (CEditSlider* e : {rratioEdit, rratioKey1Edit, rratioKey2Edit}) {
        e->setLookupFunc(&rratioLookupFunc);
        e->setSetupFunc(&rratioSetupFunc);
    }
    // The indicators only display a speed and take no typing, so they get a lookup function and no
    // setup function.
    for (CIndicator* d :
         {radiusSpIndicator, rratioSpIndicator, offsetSpIndicator, degreeSpIndicator})
        d->setLookupFunc(&speedLookupFunc);
}

// Besides the texts this sets every console address of the window, the knob pictures and the
// number formats, mostly from tables of one row per widget. The centre controls receive the
// addresses of the values being edited; editKeyChangeSlot gives them those of a key.
void FieldRotation::languageChange()
{
    setWindowTitle(tr("Field Rotation"));
    for (CButtonGroup* g : {btnGrpRot, btnGrpEditKey, btnGrpDegree, btnGrpRadius, btnGrpPlay,
                            btnGrpOffset, btnGrpOffsetIpMode, btnGrpRRation})
        g->setTitle(QString());
    struct RadioRow
    {
        CButtonGroup* group;
        const char* address;
    };
    // The edit keys are listed with a null address: they lose their text like the others but are
    // bound to nothing.
    const RadioRow radios[] = {
        {btnGrpRot, "FEkEffect/kEffectParam30"},
        {btnGrpEditKey, nullptr},
        {btnGrpDegree, "FEkEffect/kEffectParam11"},
        {btnGrpRadius, "FEkEffect/kEffectParam15"},
        {btnGrpPlay, "FEkEffect/kEffectParam9"},
        {btnGrpOffset, "FEkEffect/kEffectParam23"},
        {btnGrpOffsetIpMode, "FEkEffect/kEffectParam26"},
        {btnGrpRRation, "FEkEffect/kEffectParam19"},
    };
    for (const RadioRow& row : radios)
        for (CRadioButtonImages* b : row.group->findChildren<CRadioButtonImages*>()) {
            b->setText(QString());
            if (row.address)
                b->setNamedAddress(tr(row.address));
        }

    // Each speed has the number just below its play mode's in the table above: radius 14 and 15,
    // ratio 18 and 19, offset 22 and 23, degree 10 and 11.
    radiusSpSlider->setNamedAddress(tr("FEkEffect/kEffectParam14"));
    rratioSpSlider->setNamedAddress(tr("FEkEffect/kEffectParam18"));
    offsetSpSlider->setNamedAddress(tr("FEkEffect/kEffectParam22"));
    degreeSpSlider->setNamedAddress(tr("FEkEffect/kEffectParam10"));

    struct KnobRow
    {
        CDialHighPrecision* knob;
        const char* image;
        const QString& prefix;
        const char* address;
    };
    // The two divergence dials take their pictures from the other folder, which is why the prefix
    // is part of the row. Each knob here shares its address with an edit in the table below.
    const KnobRow knobs[] = {
        {stepDial, "frot_knb_stp.png", kKnobPrefix, "FEkEffect/kEffectParam2"},
        {divFDial, "issp_knb_dif.png", kDivergencePrefix, "FEkEffect/kEffectParam27"},
        {divRDial, "issp_knb_dvr.png", kDivergencePrefix, "FEkEffect/kEffectParam28"},
        {distanceDial, "frot_knb_dis.png", kKnobPrefix, "FEkEffect/kEffectParam3"},
    };
    for (const KnobRow& row : knobs) {
        row.knob->setImageList(tr(row.image));
        row.knob->setPathPrefix(row.prefix);
        row.knob->setNamedAddress(tr(row.address));
    }

    surrLinkButton->setText(QString());
    surrLinkButton->setNamedAddress(tr("FEkEffect/kEffectParam29"));

    struct EditRow
    {
        CEditSlider* edit;
        const char* address;
        const char* format;
    };
    // The addresses of the key edits must agree with the parameter arrays in
    // FieldRotationSlots.cpp. With key 1 chosen, radiusEdit is bound to parameter 12, the one
    // radiusKey1Edit has here, so both show the same radius.
    const EditRow edits[] = {
        {divFEdit, "FEkEffect/kEffectParam27", "%3.0f"},
        {divREdit, "FEkEffect/kEffectParam28", "%3.0f"},
        {stepEdit, "FEkEffect/kEffectParam2", "%3.0f"},
        {offsetXKey1Edit, "FEkEffect/kEffectParam20", nullptr},
        {offsetYKey1Edit, "FEkEffect/kEffectParam21", nullptr},
        {offsetXKey2Edit, "FEkEffect/kEffectParam24", nullptr},
        {offsetYKey2Edit, "FEkEffect/kEffectParam25", nullptr},
        {rratioKey1Edit, "FEkEffect/kEffectParam16", nullptr},
        {offsetVEdit, "FEkEffect/kEffectParam8", nullptr},
        {degreeEdit, "FEkEffect/kEffectParam1", "%3.0f"},
        {offsetHEdit, "FEkEffect/kEffectParam7", nullptr},
        {radiusEdit, "FEkEffect/kEffectParam5", "%1.0f"},
        {rratioEdit, "FEkEffect/kEffectParam6", nullptr},
        {radiusKey1Edit, "FEkEffect/kEffectParam12", "%1.0f"},
        {radiusKey2Edit, "FEkEffect/kEffectParam13", "%1.0f"},
        {rratioKey2Edit, "FEkEffect/kEffectParam17", nullptr},
        {distanceEdit, "FEkEffect/kEffectParam3", "%3.0f"},
    };
    for (const EditRow& row : edits) {
        row.edit->setNamedAddress(tr(row.address));
        // The position edits keep their side letters and number; the others show no unit.
        if (!qobject_cast<CEditPan*>(row.edit))
            row.edit->setValueLabel(QString());
        // A null format leaves the widget's own in place. The formats follow printf: "%3.0f" pads
        // 7 to three characters, "%1.0f" gives just the digit, and neither shows decimals.
        if (row.format)
            row.edit->setFormatLabel(tr(row.format));
    }
    // The vertical offsets run from the rear to the front.
    for (CEditPan* e : {offsetYKey1Edit, offsetYKey2Edit, offsetVEdit}) {
        // The horizontal edits are not in this loop and keep the letters of their class.
        e->setNegativeLabel(tr("R"));
        e->setPositiveLabel(tr("F"));
    }

    radiusButton->setText(QString());
    // Each round key is bound to the same parameter as the edit it steps; editKeyChangeSlot moves
    // the two together.
    radiusButton->setNamedAddress(tr("FEkEffect/kEffectParam5"));
    rratioButton->setText(QString());
    rratioButton->setNamedAddress(tr("FEkEffect/kEffectParam6"));
    degreeButton->setText(QString());
    degreeButton->setNamedAddress(tr("FEkEffect/kEffectParam1"));
    offsetButton->setText(QString());
    // The offset key stands for two parameters, given as a list parted by a semicolon, horizontal
    // first and vertical second. editKeyChangeSlot builds its list in the same order.
    offsetButton->setReferNamedAddressList(tr("FEkEffect/kEffectParam7;FEkEffect/kEffectParam8"));
    viewButton->setText(QString());
}
