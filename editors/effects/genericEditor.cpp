// The generic effect editor's form: every widget at its fixed place, the texts, pictures and
// addresses of the language step, and the connections between dials and their labels.
#include "editors/effects/genericEditor.h"

#include "editors/effects/EffectButtonGroup.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CRadioButton.h"
#include "widgets/CSurround.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/PictureButton.h"

#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

namespace {

using FormPictures::picture;

// The value colours go to the numeric read-outs, the name editor and the two effect labels.
// kChannelText is for the channel names under the two meter panels.
const QColor kValueText(165, 207, 211);
const QColor kValueBackground(49, 50, 119);
const QColor kChannelText(143, 161, 203);

using FormLook::kDotFont1;
using FormLook::kDotFont3;
using FormLook::substituteDotFonts;

// The substitute is wider than the dot font, whose glyphs stayed within the points' height:
// a pixel less keeps the console's widest eight-character names ("REC MODE", "LOOP NUM")
// within a 44-pixel read-out.
constexpr int kDotFontNarrowing = 1;
// The read-outs' size once the window management has enlarged the form's fonts; the smaller
// channel names keep their full height.
constexpr int kReadOutPoints = 10;

// Compares the family a font asks for, not the one found on the system, so it stays true while a
// substitute is being drawn. fitDotFonts() relies on that.
bool isDotFont(const QString& family)
{
    return family == kDotFont1 || family == kDotFont3;
}

using FormLook::setBackgroundPicture;

// Sets the same pair of colours on two kinds of widget. A label paints with WindowText on Window,
// a line edit with Text on Base, so both roles of each pair are set. Without the auto-fill a label
// would leave its background unpainted and the panel picture would show through.
void setColours(QWidget* w, const QColor& text, const QColor& background)
{
    // Starts from the widget's present palette, so the roles not named here keep their colours.
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        pal.setColor(role, text);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

using FormLook::setFamily;

// The parent owns the frame. The members that hold the result are plain pointers and must not be
// deleted separately.
QFrame* frame(QWidget* parent, const char* name, const QRect& r,
              QFrame::Shape shape = QFrame::StyledPanel, QFrame::Shadow shadow = QFrame::Raised)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(r);
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    f->setLineWidth(0);
    return f;
}

EffectButtonGroup* buttonGroup(QWidget* parent, const char* name, const QRect& r)
{
    auto* g = new EffectButtonGroup(parent, name);
    g->setGeometry(r);
    g->setFrameShape(QFrame::StyledPanel);
    g->setFrameShadow(QFrame::Raised);
    g->setLineWidth(0);
    g->setMidLineWidth(0);
    return g;
}

// Makes a picture radio button and adds it to its group. The number it gets in the group follows
// the order of insertion, while onValue is given separately. The two can differ: on GR_51 cRadio
// is inserted second but has on value 2.
CRadioButton* radio(EffectButtonGroup* group, const char* name, const QRect& r, const char* off,
                    const char* tracking, const char* on, int onValue)
{
    auto* b = pictureButton<CRadioButton>(group, name, r, off, tracking, on);
    b->move(r.topLeft());
    b->setOnValue(onValue);
    group->insert(b);
    return b;
}

// A null tracking picture leaves the control's tracking state as constructed. The resting pictures
// and the address are not set here but in languageChange().
CToggleControl* toggle(QWidget* parent, const char* name, const QRect& r,
                       CToggleControl::operMode operation, const char* tracking = nullptr)
{
    auto* t = new CToggleControl(parent, name);
    t->setGeometry(r);
    t->setOperation(operation);
    t->setAutoFillBackground(false);
    if (tracking)
        t->setTrackingState(picture(tracking));
    return t;
}

// Meters are 8 pixels wide, and the callers place neighbours 16 pixels apart, which leaves a gap
// of 8.
CMeter* meter(QWidget* parent, const char* name, int x, int y, int h, const char* image,
              const char* reduction)
{
    auto* m = new CMeter(parent, name);
    m->setGeometry(x, y, 8, h);
    m->setMeterImage(picture(image));
    m->setReductionImage(picture(reduction));
    return m;
}

// Prepares a dial for a strip of 31 pictures. The strip itself is named in languageChange(), so a
// strip with another number of pictures needs a change in both places.
CDial* knob(QWidget* parent, const char* name, const QRect& r)
{
    auto* d = new CDial(parent, name);
    d->setGeometry(r);
    d->setImageLookup(true);
    d->setnSubImages(31);
    return d;
}

// The unit selectors' pictures: off, tracking and on of unit u (1 to 8).
QByteArray unitPicture(int u, int state)
{
    // The unit and the state each appear twice, the second state counted from one. Unit 3 in state
    // 1 gives "7031_EE_1-3-2.png".
    return QStringLiteral("70%1%2_EE_1-%3-%4.png")
        .arg(u)
        .arg(state)
        .arg(u)
        .arg(state + 1)
        .toLatin1();
}

// The on value counts from zero: unit 1 has 0 and unit 8 has 7.
CRadioButton* unitButton(EffectButtonGroup* group, const char* name, int u, const QPoint& at)
{
    // The byte arrays are temporaries that live until the end of this statement, so the pointers
    // are valid during the call to radio(). Keeping such a pointer for later use would leave it
    // dangling.
    auto* b = radio(group, name, QRect(at, QSize(18, 14)), unitPicture(u, 0).constData(),
                    unitPicture(u, 1).constData(), unitPicture(u, 2).constData(), u - 1);
    b->setMinimumSize(18, 14);
    b->setMaximumSize(18, 14);
    return b;
}

// The dials' object names do not follow the group numbers.
QString dialName(int n)
{
    // From 17 on the names repeat those of 16 places earlier with "_2" added. Group 3 is
    // "cDial1_5" and group 16 "cDial1_18"; group 19 is "cDial1_5_2" and group 32 would be
    // "cDial1_18_2". The numbers 2 and 3 after "cDial1_" are taken by groups 17 and 2, so a lookup
    // by name must go through this function and not compute the number.
    if (n == 1)
        return QStringLiteral("cDial1");
    if (n == 2)
        return QStringLiteral("cDial1_3");
    if (n <= 16)
        return QStringLiteral("cDial1_%1").arg(n + 2);
    if (n == 17)
        return QStringLiteral("cDial1_2");
    if (n == 18)
        return QStringLiteral("cDial1_3_2");
    return QStringLiteral("cDial1_%1_2").arg(n - 14);
}

} // namespace

// The order of the steps matters. languageChange() and makeConnections() use the widget pointers
// without checking them, so buildForm() has to fill them first. init() comes last and so finds the
// form built, labelled and connected.
genericEditor::genericEditor(QWidget* parent, const char* name, Qt3::WFlags fl)
    : QWidget(parent, Qt3::windowFlags(fl))
{
    setObjectName(QString::fromLatin1(name ? name : "genericEditor"));
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    setBackgroundPicture(this, "15000_EE_0.png");
    substituteDotFonts();
    // Set before any child exists, so the children inherit this font unless they are given their
    // own. The FontChange event it raises finds no children, and fitDotFonts() has nothing to fit
    // until a later change of font.
    QFont f = font();
    f.setFamily(kDotFont1);
    f.setPointSize(8);
    setFont(f);

    buildForm();
    languageChange();
    // The minimum and maximum size are equal, so the form ends at kWidth by kHeight even when the
    // size hint is larger.
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    makeConnections();
    init();
}

// The child widgets still exist while this body runs; QWidget's own destructor deletes them
// afterwards.
genericEditor::~genericEditor()
{
    destroy();
}

// Creates the widgets and sets what does not depend on the language. Strips, image lists, named
// addresses and texts are left to languageChange(), so a new control usually needs an entry there
// too, and one in makeConnections() if it has a slot or a label to feed.
void genericEditor::buildForm()
{
    // Creation order gives the stacking where panels share a place: the later lies on top.
    soloGroup = frame(this, "soloGroup", QRect(556, 286, 118, 52));
    setBackgroundPicture(soloGroup, "15058_EE_108.png");
    lowToggle = toggle(soloGroup, "lowToggle", QRect(11, 27, 25, 14), CToggleControl::Simple,
                       "7411_EE_28-2.png");
    midToggle = toggle(soloGroup, "midToggle", QRect(46, 27, 25, 14), CToggleControl::Simple,
                       "7421_EE_29-2.png");
    highToggle = toggle(soloGroup, "highToggle", QRect(81, 27, 25, 14), CToggleControl::Simple,
                        "7431_EE_30-2.png");

    buildDialBanks();

    radioButtonGroup = buttonGroup(this, "radioButtonGroup", QRect(96, 24, 130, 60));
    // With click focus the panel itself takes the focus when its empty area is clicked, which
    // takes it away from the name editor.
    radioButtonGroup->setFocusPolicy(Qt::ClickFocus);
    // Their creation order gives each button its number in the group.
    for (int u = 1; u <= 8; ++u) {
        const QByteArray objectName = QStringLiteral("effect_%1").arg(u).toLatin1();
        // Four buttons to a row, 28 pixels apart, the rows 22 apart. Unit 6 has column 1 and row 1
        // and stands at (40, 33).
        effect[u - 1] = unitButton(radioButtonGroup, objectName.constData(), u,
                                   QPoint(12 + 28 * ((u - 1) % 4), 11 + 22 * ((u - 1) / 4)));
    }

    mix_bypass = frame(this, "mix_bypass", QRect(556, 343, 81, 105));
    setBackgroundPicture(mix_bypass, "EE_mixBalance.png");
    mixBalanceGroup = frame(mix_bypass, "mixBalanceGroup", QRect(9, 38, 60, 70));
    mixBalanceLabel = new CLabelDisplay(mixBalanceGroup, "mixBalanceLabel");
    mixBalanceLabel->setGeometry(9, 1, 44, 13);
    setColours(mixBalanceLabel, kValueText, kValueBackground);
    mixBalanceDial = knob(mixBalanceGroup, "mixBalanceDial", QRect(11, 17, 37, 37));
    mixBalanceDial->setTableId(0);
    bypassButton =
        pictureButton<COnOffButton>(mix_bypass, "bypassButton", QRect(21, 20, 36, 14),
                                    "7110_EE_7-1.png", "7111_EE_7-2.png", "7112_EE_7-3.png");

    buildTitleArea();
    buildSidePanels();
}

// Builds one group of caption, read-out and dial for each parameter. Object names count from 1 and
// the member arrays from 0: dialGroup_5 and its dial and labels are found at index 4 of dialGroup,
// paramDial, textLabel and valueLabel. makeConnections() pairs dial and read-out by that shared
// index.
void genericEditor::buildDialBanks()
{
    rightDialBank = frame(this, "rightDialBank", QRect(290, 110, 224, 340));
    leftDialBank = frame(this, "leftDialBank", QRect(20, 110, 224, 340));
    for (QFrame* bank : {rightDialBank, leftDialBank})
        bank->setFocusPolicy(Qt::ClickFocus);

    for (int n = 1; n <= kDialGroupCount; ++n) {
        // The place within a bank of four by four. Group 22 has k = 5, so column 1 and row 1 of
        // the right bank, at (63, 92). A group 33 would get k = 0 again and cover group 17, so the
        // two banks hold 32 groups at most.
        const int k = (n - 1) % 16;
        QFrame* bank = n <= 16 ? leftDialBank : rightDialBank;
        // Held in a variable because frame() takes a bare character pointer into it.
        const QByteArray groupName = QStringLiteral("dialGroup_%1").arg(n).toLatin1();
        QFrame* group =
            frame(bank, groupName.constData(), QRect(11 + 52 * (k % 4), 11 + 81 * (k / 4), 46, 75),
                  QFrame::NoFrame, QFrame::Plain);
        group->setMinimumSize(46, 75);
        setBackgroundPicture(group, "15042_EE_31-2.png");

        const QByteArray dial = dialName(n).toLatin1();
        paramDial[n - 1] = knob(group, dial.constData(), QRect(4, 32, 37, 37));

        auto* caption = new QLabel(group);
        caption->setObjectName(QStringLiteral("textLabel_%1").arg(n));
        caption->setGeometry(1, 1, 44, 13);
        setColours(caption, Qt::white, Qt::black);
        caption->setScaledContents(false);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(caption->font());

        // Created without a name, since the name is numbered and set on the next line.
        auto* value = new CLabelDisplay(group, nullptr);
        value->setObjectName(QStringLiteral("valueLabel_%1").arg(n));
        value->setGeometry(1, 15, 44, 13);
        setColours(value, kValueText, kValueBackground);

        dialGroup[n - 1] = group;
        textLabel[n - 1] = caption;
        valueLabel[n - 1] = value;
    }
}

// Builds the title strip: the library button with its disabled picture, the effect's name and two
// labels, and a message label that is a child of the form and not of the strip.
void genericEditor::buildTitleArea()
{
    libraryGroup = frame(this, "libraryGroup", QRect(240, 22, 277, 61));
    setBackgroundPicture(libraryGroup, "15000_EE_title.png");
    libraryGroup->setFocusPolicy(Qt::ClickFocus);

    ge_libraryButton =
        FormPictures::button(libraryGroup, "ge_libraryButton", QRect(219, 11, 38, 14),
                             "4350_CHgt_4-1.png", "4351_CHgt_4-2.png", "4351_CHgt_4-2.png");
    ge_libraryButton->move(219, 11);
    // The button cannot stay on, so the pressed picture is simply given again as its third one.
    ge_libraryButton->setCheckable(false);
    ge_libraryButton->setAutoFillBackground(false);

    // Lies exactly over the library button and was created after it. While this label is shown, a
    // click there goes to the label and on to libraryGroup, and does not reach the button.
    ge_libraryButtonDisable = new QLabel(libraryGroup);
    ge_libraryButtonDisable->setObjectName(QStringLiteral("ge_libraryButtonDisable"));
    ge_libraryButtonDisable->setGeometry(219, 11, 38, 14);
    ge_libraryButtonDisable->setPixmap(picture("4354_CHgt_4-5.png"));

    effectNameEdit = new CNameEditor(libraryGroup, "effectNameEdit");
    effectNameEdit->setGeometry(91, 11, 118, 14);
    setColours(effectNameEdit, kValueText, kValueBackground);
    setFamily(effectNameEdit, kDotFont3);
    effectNameEdit->setFocusPolicy(Qt::ClickFocus);
    effectNameEdit->setAcceptDrops(false);
    effectNameEdit->setFrame(false);
    // A longer name is cut at 16 characters. With drops and dragging off, the mouse cannot drag
    // text into or out of the field.
    effectNameEdit->setMaxLength(16);
    effectNameEdit->setDragEnabled(false);

    effectLabel2 = new QLabel(libraryGroup);
    effectLabel2->setObjectName(QStringLiteral("effectLabel2"));
    effectLabel2->setGeometry(205, 36, 54, 13);
    setColours(effectLabel2, kValueText, kValueBackground);
    setFamily(effectLabel2, kDotFont3);
    effectLabel2->setAlignment(Qt::AlignCenter);

    effectLabel1 = new QLabel(libraryGroup);
    effectLabel1->setObjectName(QStringLiteral("effectLabel1"));
    effectLabel1->setGeometry(89, 36, 110, 13);
    setColours(effectLabel1, kValueText, kValueBackground);
    setFamily(effectLabel1, kDotFont3);
    effectLabel1->setIndent(3);

    // Lies above libraryGroup, as it is created later with the form as its parent. It gets a text
    // colour but no filled background, so while its text is empty the strip below stays visible.
    validMessageBox = new QLabel(this);
    validMessageBox->setObjectName(QStringLiteral("validMessageBox"));
    validMessageBox->setGeometry(280, 36, 220, 30);
    {
        QPalette pal = validMessageBox->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        validMessageBox->setPalette(pal);
    }
}

// Builds the panels of the right-hand side, several of which share a place. tempoGroup,
// FerruleGroup and FRotGroup have the same rectangle, as have triggerGroup and plyRecGroup, and
// smallMeter and largeMeter; GR, GR_51 and rev51Group overlap. None is hidden here, so until that
// is done the later panel covers the earlier.
void genericEditor::buildSidePanels()
{
    tempoGroup = frame(this, "tempoGroup", QRect(644, 343, 139, 105));
    tempoGroup->setMinimumSize(139, 105);
    setBackgroundPicture(tempoGroup, "15050_EE_100.png");
    tempoBPMLabel = new CLabelDisplay(tempoGroup, "tempoBPMLabel");
    tempoBPMLabel->setGeometry(14, 40, 44, 13);
    setColours(tempoBPMLabel, kValueText, kValueBackground);
    tempoBPMDial = knob(tempoGroup, "tempoBPMDial", QRect(17, 57, 37, 37));
    tempoTapTempoButton =
        toggle(tempoGroup, "tempoTapTempoButton", QRect(71, 70, 49, 14), CToggleControl::Push);
    tempoMIDIClockButton = toggle(tempoGroup, "tempoMIDIClockButton", QRect(71, 40, 49, 14),
                                  CToggleControl::Simple, "7220_EE_13-2.png");

    // An alternative to radioButtonGroup at nearly the same place, with four units in one row. Its
    // buttons carry the same on values and the same address as the first four there, so both
    // groups stand for one selection.
    radioButtonGroupQuillon = buttonGroup(this, "radioButtonGroupQuillon", QRect(92, 23, 138, 58));
    radioButtonGroupQuillon->setFocusPolicy(Qt::ClickFocus);
    setBackgroundPicture(radioButtonGroupQuillon, "GE_QuillonEffectNo.png");
    // Numbered as the units they choose: button n chooses unit n.
    for (int u = 1; u <= 4; ++u) {
        const QByteArray objectName = QStringLiteral("quillon_effect_%1").arg(u).toLatin1();
        quillon_effect[u - 1] = unitButton(radioButtonGroupQuillon, objectName.constData(), u,
                                           QPoint(16 + 28 * (u - 1), 22));
    }

    triggerGroup = frame(this, "triggerGroup", QRect(556, 263, 152, 75));
    setBackgroundPicture(triggerGroup, "15070.png");
    resetButton = toggle(triggerGroup, "resetButton", QRect(88, 35, 49, 14), CToggleControl::Push);
    triggerButton =
        toggle(triggerGroup, "triggerButton", QRect(15, 35, 49, 14), CToggleControl::Push);

    smallMeter = frame(this, "smallMeter", QRect(556, 27, 229, 127));
    setBackgroundPicture(smallMeter, "15005_EE_02.png");
    effect_small_meter[0] = meter(smallMeter, "effect_small_meter_1", 54, 19, 84,
                                  "Meter_effect.png", "Meter_SampleGreen.png");
    effect_small_meter[1] = meter(smallMeter, "effect_small_meter_2", 70, 19, 84,
                                  "Meter_effect.png", "Meter_SampleGreen.png");
    FxChInfoLabel_s = new QLabel(smallMeter);
    FxChInfoLabel_s->setObjectName(QStringLiteral("FxChInfoLabel_s"));
    FxChInfoLabel_s->setGeometry(56, 109, 40, 10);

    GR = frame(this, "GR", QRect(556, 154, 149, 127));
    setBackgroundPicture(GR, "15054_EE_104.png");
    // These three meters and those of GR_51 get the same addresses in languageChange(), so either
    // panel shows the same gain reduction values.
    for (int i = 0; i < 3; ++i) {
        const QByteArray objectName = QStringLiteral("effect_GR_meter_%1").arg(i + 1).toLatin1();
        effect_GR_meter[i] = meter(GR, objectName.constData(), 54 + 16 * i, 20, 85,
                                   "Meter_GR_effect.png", "Meter_GR_effect.png");
        effect_GR_meter[i]->setReductionMode(true);
    }

    GR_51 = buttonGroup(this, "GR_51", QRect(556, 154, 229, 127));
    setBackgroundPicture(GR_51, "15061_EE_110.png");
    // The on values 0 to 3 run down the panel: lrRadio, lsrsRadio, cRadio, lfeRadio. The order of
    // creation is another one, so a button's number in the group must not be taken for its value:
    // lfeRadio is the third created but has value 3, and lsrsRadio the fourth with value 1.
    lrRadio = radio(GR_51, "lrRadio", QRect(157, 26, 30, 15), "7350_EE_24-1.png",
                    "7351_EE_24-2.png", "7352_EE_24-3.png", 0);
    cRadio = radio(GR_51, "cRadio", QRect(157, 74, 30, 15), "7370_EE_26-1.png", "7371_EE_26-2.png",
                   "7372_EE_26-3.png", 2);
    lfeRadio = radio(GR_51, "lfeRadio", QRect(157, 98, 30, 15), "7380_EE_27-1.png",
                     "7381_EE_27-2.png", "7382_EE_27-3.png", 3);
    lsrsRadio = radio(GR_51, "lsrsRadio", QRect(157, 50, 30, 15), "7360_EE_25-1.png",
                      "7361_EE_25-2.png", "7362_EE_25-3.png", 1);
    // Name, place and array slot all come from i, so the order of creation does not move a meter:
    // i = 2 is effect_GR51_meter_3 at x = 86 although it is made second.
    for (int i : {0, 2, 1}) {
        const QByteArray objectName = QStringLiteral("effect_GR51_meter_%1").arg(i + 1).toLatin1();
        effect_GR51_meter[i] = meter(GR_51, objectName.constData(), 54 + 16 * i, 20, 85,
                                     "Meter_GR_effect.png", "Meter_GR_effect.png");
        effect_GR51_meter[i]->setReductionMode(true);
    }

    rev51Group = frame(this, "rev51Group", QRect(556, 164, 229, 111));
    setBackgroundPicture(rev51Group, "15056_EE_106.png");
    // Pointers to the three members, so that one loop can create the controls and store each in
    // its own member. The two arrays must stay in the same order, which is also the order from
    // left to right, at x = 10, 82 and 154.
    CSurround** surrounds[] = {&posSurround, &erSurround, &revSurround};
    const char* surroundNames[] = {"posSurround", "erSurround", "revSurround"};
    for (int i = 0; i < 3; ++i) {
        auto* s = new CSurround(rev51Group, surroundNames[i]);
        s->setGeometry(10 + 72 * i, 31, 65, 65);
        s->setPixmapBgnd(picture("15060_EE_17-1.png"));
        s->setPixmapMain(picture("7310_EE_17-2.png"));
        s->setSurroundKind(CSurround::FxSurr);
        *surrounds[i] = s;
    }

    largeMeter = frame(this, "largeMeter", QRect(556, 27, 229, 127));
    setBackgroundPicture(largeMeter, "15005_EE_08.png");
    // The first meter is created last but still goes to x = 54 and slot 0, since both follow from
    // i.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 0}) {
        const QByteArray objectName = QStringLiteral("effect_large_meter_%1").arg(i + 1).toLatin1();
        effect_large_meter[i] = meter(largeMeter, objectName.constData(), 54 + 16 * i, 19, 84,
                                      "Meter_effect.png", "Meter_SampleGreen.png");
    }
    FxChInfoLabel_l = new QLabel(largeMeter);
    FxChInfoLabel_l->setObjectName(QStringLiteral("FxChInfoLabel_l"));
    FxChInfoLabel_l->setGeometry(56, 109, 140, 10);
    // Both labels are styled here, after the second exists; moving this loop up to the first label
    // would use a pointer not yet set.
    for (QLabel* l : {FxChInfoLabel_s, FxChInfoLabel_l}) {
        setColours(l, kChannelText, Qt::black);
        setFamily(l, kDotFont3);
        l->setScaledContents(false);
        l->setAlignment(Qt::AlignLeft);
    }

    radioInOutMeterGroup = buttonGroup(this, "radioInOutMeterGroup", QRect(556, 12, 92, 14));
    radioInOutMeterGroup->setFrameShadow(QFrame::Plain);
    setBackgroundPicture(radioInOutMeterGroup, "EE_InOutMeter.png");
    FxInMeter = radio(radioInOutMeterGroup, "FxInMeter", QRect(4, 0, 38, 14), "EE_InMeter-1.png",
                      "EE_InMeter-2.png", "EE_InMeter-3.png", 0);
    FxOutMeter = radio(radioInOutMeterGroup, "FxOutMeter", QRect(50, 0, 38, 14),
                       "EE_OutMeter-1.png", "EE_OutMeter-2.png", "EE_OutMeter-3.png", 1);
    for (CRadioButton* b : {FxInMeter, FxOutMeter}) {
        b->setMinimumSize(38, 14);
        b->setMaximumSize(38, 14);
    }

    FerruleGroup = frame(this, "FerruleGroup", QRect(644, 343, 139, 105));
    setBackgroundPicture(FerruleGroup, "EE_Ferrule.png");
    FerruleTypeGroup = buttonGroup(FerruleGroup, "FerruleTypeGroup", QRect(16, 56, 101, 41));
    FerruleTypeGroup->setFrameShape(QFrame::NoFrame);
    // Created first but with on value 1, while CleanButton has 0. In FRotButtonGroup below, the
    // values follow the order of creation instead.
    DriveButton = radio(FerruleTypeGroup, "DriveButton", QRect(29, 3, 49, 14), "EE_Drive_Off.png",
                        "EE_Drive_Down.png", "EE_Drive_On.png", 1);
    CleanButton = radio(FerruleTypeGroup, "CleanButton", QRect(29, 24, 49, 14), "EE_Clean_Off.png",
                        "EE_Clean_Down.png", "EE_Clean_On.png", 0);
    FlatButton = toggle(FerruleGroup, "FlatButton", QRect(45, 10, 49, 14), CToggleControl::Push);

    FRotGroup = frame(this, "FRotGroup", QRect(644, 343, 139, 105));
    setBackgroundPicture(FRotGroup, "EE_FieldRotation.png");
    FRotButtonGroup = buttonGroup(FRotGroup, "FRotButtonGroup", QRect(16, 56, 101, 41));
    FRotButtonGroup->setFrameShape(QFrame::NoFrame);
    CAVButton = radio(FRotButtonGroup, "CAVButton", QRect(29, 3, 49, 14), "EE_CAV_Off.png",
                      "EE_CAV_Down.png", "EE_CAV_On.png", 0);
    // Apart from its name it has nothing in common with CleanButton. It shows the EE_CLV pictures
    // and shares its address with CAVButton, as that button's alternative.
    CleanButton_2 = radio(FRotButtonGroup, "CleanButton_2", QRect(29, 24, 49, 14), "EE_CLV_Off.png",
                          "EE_CLV_Down.png", "EE_CLV_On.png", 1);

    plyRecGroup = frame(this, "plyRecGroup", QRect(556, 263, 152, 75));
    setBackgroundPicture(plyRecGroup, "15052_EE_102.png");
    recordButton = toggle(plyRecGroup, "recordButton", QRect(88, 26, 36, 18), CToggleControl::Push,
                          "7250_EE_14-2.png");
    recordButton->setUndoEnable(false);
    playButton = toggle(plyRecGroup, "playButton", QRect(28, 26, 36, 18), CToggleControl::Push,
                        "7261_EE_15-2.png");
    playButton->setUndoEnable(false);

    FrzprogressBar = new QProgressBar(plyRecGroup);
    FrzprogressBar->setObjectName(QStringLiteral("FrzprogressBar"));
    FrzprogressBar->setGeometry(15, 55, 122, 10);
    FrzprogressBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FrzprogressBar->setMouseTracking(false);
    // QProgressBar ignores a value outside its range, so a caller that passes more than 262143
    // leaves the bar where it was. Setting 0 takes the bar out of its initial reset state, which
    // lies below the minimum.
    FrzprogressBar->setRange(0, 262143);
    FrzprogressBar->setValue(0);
    FrzprogressBar->setTextVisible(false);
    {
        // Sets the same colours for the active, inactive and disabled states, so the bar does not
        // change with the window's focus. The one difference is the grey of WindowText and
        // ButtonText when disabled.
        QPalette pal;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor grey = g == QPalette::Disabled ? QColor(128, 128, 128) : QColor(Qt::white);
            for (QPalette::ColorRole r : {QPalette::Light, QPalette::Midlight, QPalette::Text,
                                          QPalette::BrightText, QPalette::HighlightedText})
                pal.setColor(g, r, Qt::white);
            pal.setColor(g, QPalette::WindowText, grey);
            pal.setColor(g, QPalette::ButtonText, grey);
            pal.setColor(g, QPalette::Button, Qt::white);
            pal.setColor(g, QPalette::Dark, QColor(127, 127, 127));
            pal.setColor(g, QPalette::Mid, QColor(170, 170, 170));
            for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Shadow,
                                          QPalette::Link, QPalette::LinkVisited})
                pal.setColor(g, r, Qt::black);
            pal.setColor(g, QPalette::Highlight, QColor(85, 255, 0));
        }
        FrzprogressBar->setPalette(pal);
    }
}

// Fits the dot fonts again whenever the form's own font changes. fitDotFonts() sets fonts on the
// children and not on the form, so it does not bring the form back here.
void genericEditor::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fitDotFonts();
}

// Gives the children a pixel size in place of a point size while a substitute font stands in for
// the dot font. With the real font installed, with another family on the form, or with a form font
// already sized in pixels, nothing is done.
void genericEditor::fitDotFonts()
{
    const QFont own = font();
    // QFontInfo tells the family really used, which differs from the one asked for when the dot
    // font is not installed.
    const bool substituted = QFontInfo(own).family() != own.family();
    if (!isDotFont(own.family()) || !substituted || own.pointSize() <= 0)
        return;
    for (QWidget* w : findChildren<QWidget*>()) {
        // A widget without a font of its own is judged by the form's font. Its font() could
        // already hold a pixel size passed down from a parent fitted earlier in this loop, and
        // would then be skipped below.
        QFont f = w->testAttribute(Qt::WA_SetFont) ? w->font() : own;
        // A font sized in pixels reports a point size of -1. A widget fitted once is therefore
        // passed over at the next font change and does not shrink by another pixel.
        if (!isDotFont(f.family()) || f.pointSize() <= 0)
            continue;
        const int points = f.pointSize();
        // The number of points is used as the number of pixels, which makes the height independent
        // of the screen's resolution. A read-out of 10 points becomes 9 pixels high, a channel
        // name of 8 points stays at 8.
        f.setPixelSize(points >= kReadOutPoints ? points - kDotFontNarrowing : points);
        w->setFont(f);
    }
}

// Must run once only: a second call would double every connection, and each press would then call
// its slot twice.
void genericEditor::makeConnections()
{
    for (int i = 0; i < kDialGroupCount; ++i) {
        // A parameter dial can describe its value as a picture or as text, so both signals lead to
        // its read-out. The mix and tempo dials below are connected for text alone.
        connect(paramDial[i], &CDial::pixmapValueChange, valueLabel[i], &CLabelDisplay::setPixmap);
        connect(paramDial[i], &CDial::textualValueChange, valueLabel[i], &CLabelDisplay::setText);
    }
    connect(mixBalanceDial, &CDial::textualValueChange, mixBalanceLabel, &CLabelDisplay::setText);
    connect(tempoBPMDial, &CDial::textualValueChange, tempoBPMLabel, &CLabelDisplay::setText);
    connect(tempoTapTempoButton, &CToggleControl::pressed, this, &genericEditor::tapTime);
    // A tempo sent by elapsedBPM goes to the dial, and the dial's textualValueChange then updates
    // tempoBPMLabel. The label needs no connection of its own to the signal.
    connect(this, &genericEditor::elapsedBPM, tempoBPMDial, &CDial::setValue);
    connect(ge_libraryButton, &QAbstractButton::clicked, this, &genericEditor::doLibrary);
    connect(triggerButton, &CToggleControl::pressed, this, &genericEditor::AutoPanTriggerEvent);
    connect(resetButton, &CToggleControl::pressed, this, &genericEditor::AutoPanResetEvent);
    connect(recordButton, &CToggleControl::pressed, this, &genericEditor::FreezeRecEvent);
    // Play is the one button here connected for release as well as press, so its two slots have to
    // be kept as a pair.
    connect(playButton, &CToggleControl::pressed, this, &genericEditor::FreezePlayPressEvent);
    connect(playButton, &CToggleControl::released, this, &genericEditor::FreezePlayReleaseEvent);
    connect(FlatButton, &CToggleControl::pressed, this, &genericEditor::handle_FerruledoFlat);
}

// Can be called again, since it replaces settings and adds nothing. It does put captions and
// channel names back to the placeholder and empties the effect labels and the message, so whoever
// calls it later must fill in the current texts afterwards.
void genericEditor::languageChange()
{
    setWindowTitle(tr("Effect Editor"));

    const QString prefix = QStringLiteral("images/");
    for (CDial* d : paramDial) {
        d->setImageList(tr("CH_19_strip.png"));
        d->setPathPrefix(prefix);
    }
    for (CDial* d : {mixBalanceDial, tempoBPMDial}) {
        d->setImageList(tr("CH_19_strip.png"));
        d->setPathPrefix(prefix);
    }
    mixBalanceDial->setNamedAddress(tr("00kEffect/kEffectMix"));
    // An empty address: this dial is driven through elapsedBPM and not bound to a named parameter
    // here.
    tempoBPMDial->setNamedAddress(QString());

    for (QLabel* l : textLabel)
        l->setText(tr("PARAMETER"));
    FxChInfoLabel_s->setText(tr("PARAMETER"));
    FxChInfoLabel_l->setText(tr("PARAMETER"));

    // One row for each toggle: its pictures, separated by semicolons, and its address, or null for
    // none. The toggles without an address work through the slots connected in makeConnections();
    // record and play have both.
    struct ToggleRow
    {
        CToggleControl* control;
        const char* images;
        const char* address;
    };
    // The "-2" picture of a toggle that has one was already given to toggle() as its tracking
    // state and is left out of the list. FlatButton was given none there and lists three pictures.
    const ToggleRow toggles[] = {
        {lowToggle, "7410_EE_28-1.png;7412_EE_28-3.png", "FEkEffect/kEffectParam30"},
        {midToggle, "7420_EE_29-1.png;7422_EE_29-3.png", "FEkEffect/kEffectParam31"},
        {highToggle, "7430_EE_30-1.png;7432_EE_30-3.png", "FEkEffect/kEffectParam32"},
        {tempoTapTempoButton, "7210_EE_12-1.png;7212_EE_12-3.png", nullptr},
        {tempoMIDIClockButton, "7220_EE_13-1.png;7222_EE_13-3.png",
         "FEkBackupEffect/kEffectMidiClkFlag"},
        {resetButton, "7450.png;7452.png", nullptr},
        {triggerButton, "7440.png;7442.png", nullptr},
        {FlatButton, "EE_Flat_Off.png;EE_Flat_Down.png;EE_Flat_On.png", nullptr},
        {recordButton, "7250_EE_14-1.png;7252_EE_14-3.png", "FEkBackupEffect/kEffectRecFlag"},
        {playButton, "7260_EE_15-1.png;7261_EE_15-3.png", "FEkBackupEffect/kEffectPlayFlag"},
    };
    for (const ToggleRow& row : toggles) {
        row.control->setImageList(tr(row.images));
        row.control->setPathPrefix(prefix);
        // The test keeps a null address away from tr() and gives the control an empty string
        // instead.
        row.control->setNamedAddress(row.address ? tr(row.address) : QString());
    }

    // The buttons of a group share one address and differ by their on value, so selecting unit 3
    // stands for the value 2.
    for (CRadioButton* b : effect) {
        b->setText(QString());
        b->setNamedAddress(tr("00kBackupKeySelect/kKeySelectEffUnit"));
    }
    for (CRadioButton* b : quillon_effect) {
        b->setText(QString());
        b->setNamedAddress(tr("00kBackupKeySelect/kKeySelectEffUnit"));
    }
    bypassButton->setText(QString());
    bypassButton->setNamedAddress(tr("FEkEffect/kEffectBypass"));
    ge_libraryButton->setText(QString());

    for (EffectButtonGroup* g : {radioButtonGroup, radioButtonGroupQuillon, GR_51,
                                 radioInOutMeterGroup, FerruleTypeGroup, FRotButtonGroup})
        g->setTitle(QString());
    effectLabel1->setText(QString());
    effectLabel2->setText(QString());
    validMessageBox->setText(QString());

    // The small panel's two meters use the same addresses as the first two of the large one, so
    // the panels are two views of the same outputs.
    for (int i = 0; i < 2; ++i)
        effect_small_meter[i]->setNamedAddress(tr("FEkMeterEffectRaw/kMeterOut%1").arg(i + 1));
    for (int i = 0; i < 3; ++i) {
        effect_GR_meter[i]->setNamedAddress(tr("FEkMeterEffectRaw/kMeterGR%1").arg(i + 1));
        effect_GR51_meter[i]->setNamedAddress(tr("FEkMeterEffectRaw/kMeterGR%1").arg(i + 1));
    }
    for (int i = 0; i < 8; ++i)
        effect_large_meter[i]->setNamedAddress(tr("FEkMeterEffectRaw/kMeterOut%1").arg(i + 1));
    for (CRadioButton* b : {lrRadio, cRadio, lfeRadio, lsrsRadio}) {
        b->setText(QString());
        b->setNamedAddress(tr("FEkBackupEffect/kEffectGRSelect"));
    }
    // The parameter numbers are not evenly spaced, so each address is written out and not computed
    // in a loop.
    posSurround->setNamedAddress(tr("FEkEffect/kEffectParam10"));
    erSurround->setNamedAddress(tr("FEkEffect/kEffectParam13"));
    revSurround->setNamedAddress(tr("FEkEffect/kEffectParam17"));
    for (CRadioButton* b : {FxInMeter, FxOutMeter}) {
        b->setText(QString());
        b->setNamedAddress(tr("FEkBackupEffect/kEffectMeterPos"));
    }
    for (CRadioButton* b : {DriveButton, CleanButton}) {
        b->setText(QString());
        b->setNamedAddress(tr("FEkEffect/kEffectParam27"));
    }
    // The same address as lowToggle has above, so a change of either affects the parameter the
    // other one uses.
    for (CRadioButton* b : {CAVButton, CleanButton_2}) {
        b->setText(QString());
        b->setNamedAddress(tr("FEkEffect/kEffectParam30"));
    }
}
