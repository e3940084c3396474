// The tape machine editor's window: its widgets, their pictures and addresses, and the
// connections that restyle each machine when its menu changes.
#include "editors/effects/Reelhaus.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMovieWidget.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"

#include <QLabel>

namespace {

// Pictures in a knob's strip for one machine; with kMachines categories, a knob's image is
// expected to hold 51 positions for each of the four machines.
constexpr int kKnobPositions = 51;
constexpr int kLevelFrames = 18;
constexpr int kNeedleFrames = 60;

const QColor kLabelBack(0, 0, 0);
const QColor kLabelText(255, 255, 255);

// Makes a knob whose picture has a category for each machine, so a machine id sent to its
// setCurrentImage restyles it. The image and the address are not set here: languageChange gives
// them, from a table that needs a row for each new knob.
CDial* knob(QWidget* form, const char* name, const QRect& r, int tableId)
{
    auto* d = new CDial(form);
    d->setObjectName(QLatin1String(name));
    d->setGeometry(r);
    d->setnSubImages(kKnobPositions);
    d->setnImageCategories(Reelhaus::kMachines);
    d->setImageLookup(true);
    d->setTableId(tableId);
    d->setDisableDblBuffering(true);
    return d;
}

CToggleControl* toggle(QWidget* form, const char* name, const QRect& r)
{
    auto* t = new CToggleControl(form);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(r);
    Qt3::setBackgroundMode(t, Qt3::NoBackground);
    return t;
}

// Makes a meter without picture or address; languageChange sets both. The level meters take 18
// frames and the needles 60, so the frame count must change together with the pictures numbered()
// lists.
CPixmapMeter* meter(QWidget* form, const char* name, const QRect& r, int frames, int table)
{
    auto* m = new CPixmapMeter(form);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(r);
    m->setnSubImages(frames);
    m->setMeterTableId(table);
    m->setBoundList(QString());
    return m;
}

CPixmapSwitcher* machine(QWidget* form, const char* name, const QRect& r)
{
    auto* s = new CPixmapSwitcher(form);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(r);
    Qt3::setBackgroundMode(s, Qt3::NoBackground);
    return s;
}

CPullDownMenu* machineMenu(QWidget* form, const char* name, const QRect& r)
{
    auto* m = new CPullDownMenu(form);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(r);
    m->setUndoEnable(true);
    Qt3::setBackgroundMode(m, Qt3::NoBackground);
    return m;
}

// Makes a centred read-out, white on black at first. The text colour lasts only until recolour
// runs for the label's group; the black back is not touched there.
CLabelDisplay* valueLabel(QWidget* form, const char* name, const QRect& r)
{
    auto* l = new CLabelDisplay(form);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    l->setLineWidth(0);
    l->setAlignment(Qt::AlignCenter);
    FormLook::setColours(l, kLabelText, kLabelBack);
    return l;
}

// One image name per machine: stem + machine + suffix, joined by ";".
QString perMachine(const char* stem, const char* suffix)
{
    // This order must stay that of Reelhaus::Machine, since the place in the list is the machine
    // id. perMachine("RhPDMenu", ".png") gives
    // "RhPDMenuSwiss70.png;RhPDMenuSwiss78.png;RhPDMenuSwiss85.png;RhPDMenuAmerica70.png".
    QStringList names;
    for (const char* m : {"Swiss70", "Swiss78", "Swiss85", "America70"})
        names << QLatin1String(stem) + QLatin1String(m) + QLatin1String(suffix);
    return names.join(QLatin1Char(';'));
}

// A meter's pictures: stem_1.png to stem_4.png, one per machine.
QString numbered(const char* stem)
{
    // File numbers start at 1 but machine ids at 0: for the stem "RhVuMeter1", Swiss78 (id 1) has
    // the second name, "RhVuMeter1_2.png".
    QStringList names;
    for (int i = 1; i <= Reelhaus::kMachines; ++i)
        names << QStringLiteral("%1_%2.png").arg(QLatin1String(stem)).arg(i);
    return names.join(QLatin1Char(';'));
}

} // namespace

Reelhaus::Reelhaus(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::substituteDotFonts();
    // The background is created first because Qt stacks later siblings above earlier ones; made
    // after the controls, it would cover them.
    Background = new QLabel(this);
    Background->setObjectName(QStringLiteral("Background"));
    Background->setGeometry(0, 0, 530, 270);
    Background->setScaledContents(false);

    // The build order is also the stacking order: the machine pictures go under the knobs, meters
    // and labels that lie on them. makeConnections must follow all four builders, since the widget
    // pointers it uses have no value before.
    buildMachines();
    buildControls();
    buildMeters();
    buildLabels();
    makeConnections();
    finishConstruction(QSize(kWidth, kHeight));
}

// Nothing to delete by hand: the widgets are children of the window, and Qt destroys them with it.
Reelhaus::~Reelhaus() = default;

void Reelhaus::buildMachines()
{
    // The two pictures touch: the left one ends at 24 + 318 = 342, where the right one starts.
    // handleRecord restores this joint after the pictures change size, by moving the right one to
    // the left one's new edge.
    leftPixmapSwitcher = machine(this, "leftPixmapSwitcher", QRect(24, 23, 318, 177));
    rightPixmapSwitcher = machine(this, "rightPixmapSwitcher", QRect(342, 23, 164, 177));
    rightPixmapSwitcher->setMinimumSize(50, 177);
    leftPullDownMenu = machineMenu(this, "leftPullDownMenu", QRect(113, 6, 68, 12));
    rightPullDownMenu = machineMenu(this, "rightPullDownMenu", QRect(349, 6, 68, 12));
}

void Reelhaus::buildControls()
{
    farLeftDial = knob(this, "farLeftDial", QRect(45, 83, 59, 48), -105);
    leftTopDial = knob(this, "leftTopDial", QRect(116, 54, 47, 43), -109);
    bottomLeftDial = knob(this, "bottomLeftDial", QRect(116, 129, 47, 43), -113);
    farRightDial = knob(this, "farRightDial", QRect(426, 83, 59, 48), -106);
    rightTopDial = knob(this, "rightTopDial", QRect(367, 54, 47, 43), -110);
    lowDial = knob(this, "lowDial", QRect(367, 126, 47, 43), -114);
    // The VU adjust shows its plain number.
    vuAdjustDial = knob(this, "vuAdjustDial", QRect(242, 126, 47, 43), -10);

    recordToggleControl = toggle(this, "recordToggleControl", QRect(251, 6, 28, 15));
    speedToggleControl = toggle(this, "speedToggleControl", QRect(287, 254, 58, 15));
    oldNewToggleControl = toggle(this, "oldNewToggleControl", QRect(428, 254, 70, 15));
    MakeUpToggle = toggle(this, "MakeUpToggle", QRect(48, 169, 52, 11));
    // Each machine has its own off and on pair, so the picture depends on both the switch state
    // and the machine that updateLeftView sends.
    MakeUpToggle->setnImageCategories(kMachines);
    vuAdjustToggle = toggle(this, "vuAdjustToggle", QRect(34, 254, 11, 11));
    // A push key reports a press and holds no mode of its own for the window: doVUChange flips
    // m_vuAdjustMode, which is where the mode is kept.
    vuAdjustToggle->setOperation(CToggleSwitch::Push);

    tapeMovie = new CMovieWidget(this);
    tapeMovie->setObjectName(QStringLiteral("tapeMovie"));
    tapeMovie->setGeometry(0, 210, 530, 37);
    Qt3::setBackgroundMode(tapeMovie, Qt3::NoBackground);
}

void Reelhaus::buildMeters()
{
    // The meters with number 1 are the upper pair and stay visible; those with number 2 are the
    // lower pair, which gives way to the VU adjust knob. Each level meter shares its table with
    // the other, and so do the needles.
    LevelMeter1 = meter(this, "LevelMeter1", QRect(206, 47, 119, 7), kLevelFrames, 1120);
    LevelMeter2 = meter(this, "LevelMeter2", QRect(203, 102, 127, 32), kLevelFrames, 1120);
    VuMeter1 = meter(this, "VuMeter1", QRect(206, 55, 118, 47), kNeedleFrames, 1121);
    VuMeter2 = meter(this, "VuMeter2", QRect(206, 134, 118, 59), kNeedleFrames, 1121);
}

void Reelhaus::buildLabels()
{
    // The names do not tell which knob a label serves; the position does. In order, the labels sit
    // below leftTopDial, bottomLeftDial, farLeftDial, vuAdjustDial, lowDial, rightTopDial and
    // farRightDial, and makeConnections must pair them the same way.
    lHighDisplay = valueLabel(this, "lHighDisplay", QRect(124, 100, 29, 8));
    lHighDisplay_2 = valueLabel(this, "lHighDisplay_2", QRect(124, 172, 29, 8));
    lHighDisplay_2_2 = valueLabel(this, "lHighDisplay_2_2", QRect(60, 136, 29, 8));
    lHighDisplay_2_2_2 = valueLabel(this, "lHighDisplay_2_2_2", QRect(260, 172, 11, 8));
    lHighDisplay_2_2_2_2 = valueLabel(this, "lHighDisplay_2_2_2_2", QRect(378, 172, 24, 8));
    lHighDisplay_2_2_2_2_2 = valueLabel(this, "lHighDisplay_2_2_2_2_2", QRect(375, 100, 29, 8));
    lHighDisplay_2_2_2_2_2_2 = valueLabel(this, "lHighDisplay_2_2_2_2_2_2", QRect(441, 136, 29, 8));
}

// Sets more than the visible texts: pictures, path prefixes and parameter addresses are given here
// too, so a widget added to a builder also needs its entry here.
void Reelhaus::languageChange()
{
    setWindowTitle(tr("Reelhaus"));
    const QString prefix = QStringLiteral("images/");
    FormLook::setBackgroundPicture(Background, "RhBack.png");

    // Two groups of four names, each in machine order: first the "nr" pictures, then the "r" ones.
    // Swiss 85 is thus the third and the seventh name. handleRecord picks the group with
    // setImageGroup, while the machine menu picks the place within it.
    leftPixmapSwitcher->setImageList(
        tr("RhSwiss70_nr_left.png;RhSwiss78_nr_left.png;RhSwiss85_nr_left.png;"
           "RhAmerica70_nr_left.png;RhSwiss70_r_left.png;RhSwiss78_r_left.png;"
           "RhSwiss85_r_left.png;RhAmerica70_r_left.png"));
    rightPixmapSwitcher->setImageList(
        tr("RhSwiss70_nr_right.png;RhSwiss78_nr_right.png;RhSwiss85_nr_right.png;"
           "RhAmerica70_nr_right.png;RhSwiss70_r_right.png;RhSwiss78_r_right.png;"
           "RhSwiss85_r_right.png;RhAmerica70_r_right.png"));
    for (CPixmapSwitcher* s : {leftPixmapSwitcher, rightPixmapSwitcher})
        s->setPathPrefix(prefix);

    // The items must stand in machine order, because the value a menu reports goes to setLeftImage
    // or setRightImage as the machine id.
    const QString menuItems = tr("Swiss 70;Swiss 78;Swiss 85;America 70");
    for (CPullDownMenu* m : {leftPullDownMenu, rightPullDownMenu}) {
        m->setImageList(perMachine("RhPDMenu", ".png"));
        m->setPathPrefix(prefix);
        m->setMenuItemList(menuItems);
    }
    // Parameters 1 to 4 belong to the left machine and 5 to 8 to the right, each block starting
    // with its menu; 9 to 11 are the switches.
    leftPullDownMenu->setNamedAddress(tr("FEkEffect/kEffectParam1"));
    rightPullDownMenu->setNamedAddress(tr("FEkEffect/kEffectParam5"));

    struct KnobRow
    {
        CDial* dial;
        const char* image;
        const char* address;
    };
    // Six knobs address the effect's own parameters; the VU adjust alone goes to FEkBackupEffect,
    // as the record switch does below.
    const KnobRow knobs[] = {
        {farLeftDial, "RhVoB_L.png", "FEkEffect/kEffectParam2"},
        {leftTopDial, "RhVoS_LHigh.png", "FEkEffect/kEffectParam3"},
        {bottomLeftDial, "RhVoS_LBias.png", "FEkEffect/kEffectParam4"},
        {farRightDial, "RhVoB_R.png", "FEkEffect/kEffectParam6"},
        {rightTopDial, "RhVoS_RHigh.png", "FEkEffect/kEffectParam7"},
        {lowDial, "RhVoS_RLow.png", "FEkEffect/kEffectParam8"},
        {vuAdjustDial, "RhVoS_VUad.png", "FEkBackupEffect/kEffectVUAdjust"},
    };
    for (const KnobRow& k : knobs) {
        k.dial->setImageList(tr(k.image));
        k.dial->setPathPrefix(prefix);
        k.dial->setNamedAddress(tr(k.address));
    }

    struct ToggleRow
    {
        CToggleControl* toggle;
        QString images;
        const char* address;
    };
    const ToggleRow toggles[] = {
        {recordToggleControl, tr("RhrecordOff.png;RhrecordOn.png"),
         "FEkBackupEffect/kEffectVUType"},
        {speedToggleControl, tr("RhspeedOff.png;RhspeedOn.png"), "FEkEffect/kEffectParam9"},
        {oldNewToggleControl, tr("RholdNewOff.png;RholdNewOn.png"), "FEkEffect/kEffectParam10"},
        // An off and an on picture for each machine, the machine being the category.
        {MakeUpToggle,
         tr("RhMUSwiss70Off.png;RhMUSwiss70On.png;RhMUSwiss78Off.png;RhMUSwiss78On.png;"
            "RhMUSwiss85Off.png;RhMUSwiss85On.png;RhMUAmerica70Off.png;RhMUAmerica70On.png"),
         "FEkEffect/kEffectParam11"},
        // The VU adjust key only swaps the window's VU section: the "On" picture is its rest.
        {vuAdjustToggle, tr("RhvuAdjustOn.png;RhvuAdjustOff.png"), nullptr},
    };
    for (const ToggleRow& t : toggles) {
        t.toggle->setImageList(t.images);
        t.toggle->setPathPrefix(prefix);
        // Only vuAdjustToggle has no address: its press is handled inside the window by
        // doVUChange.
        if (t.address)
            t.toggle->setNamedAddress(tr(t.address));
    }
    tapeMovie->setImageFileNameList(tr("tapeAnimOld.mng;tapeAnimNew.mng"));
    // setMovieFolder sets this same prefix, so a resource folder has to be given after this call
    // to stay in force.
    tapeMovie->setPathPrefix(prefix);

    const std::pair<CPixmapMeter*, const char*> meters[] = {
        {LevelMeter1, "RhLevelMeter1"},
        {LevelMeter2, "RhLevelMeter2"},
        {VuMeter1, "RhVuMeter1"},
        {VuMeter2, "RhVuMeter2"},
    };
    for (const auto& [m, stem] : meters) {
        m->setImageList(numbered(stem));
        m->setPathPrefix(prefix);
    }
    // The level meters start on the pair for mode 0. meterModeChange gives them the other pair
    // when the VU type changes, always in the order LevelMeter1, LevelMeter2.
    const QStringList levels = levelMeterAddresses(0);
    LevelMeter1->setNamedAddress(levels.at(0));
    LevelMeter2->setNamedAddress(levels.at(1));
    // The needles keep these addresses in both VU types; postInitializeForm only assigns them to
    // the window's unit.
    VuMeter1->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU1"));
    VuMeter2->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU2"));
}

void Reelhaus::makeConnections()
{
    // Each machine menu restyles its side: picture, menu, knobs; the left one also the VU
    // adjust knob and the make-up switch.
    connect(this, &Reelhaus::updateLeftView, leftPixmapSwitcher, &CPixmapSwitcher::setCurrentImage);
    // The switchers must have the new machine by the time the emit returns: setLeftImage and
    // setRightImage then call updateVUControls, which reads the id back from a switcher. A queued
    // connection here would leave the VU section one choice behind.
    connect(this, &Reelhaus::updateRightView, rightPixmapSwitcher,
            &CPixmapSwitcher::setCurrentImage);
    // The menus also listen, because a machine does not always come from them: init sends Swiss78
    // through setCurrentImage, and the menus have to show it.
    connect(this, &Reelhaus::updateLeftView, leftPullDownMenu, &CPullDownMenu::indexChanged);
    connect(this, &Reelhaus::updateRightView, rightPullDownMenu, &CPullDownMenu::indexChanged);
    for (CDial* d : {bottomLeftDial, farLeftDial, leftTopDial})
        connect(this, &Reelhaus::updateLeftView, d, &CDial::setCurrentImage);
    for (CDial* d : {farRightDial, rightTopDial, lowDial})
        connect(this, &Reelhaus::updateRightView, d, &CDial::setCurrentImage);
    // The left machine is only the first word on this knob's picture. updateVUControls runs after
    // each emit and sets it again, to the right machine when the record switch is on.
    connect(this, &Reelhaus::updateLeftView, vuAdjustDial, &CDial::setCurrentImage);

    connect(recordToggleControl, &CToggleSwitch::stateChanged, this, &Reelhaus::handleRecord);
    // A menu choice makes a round trip: setLeftImage stores the id, recolours the labels and emits
    // updateLeftView, which reaches the widgets connected above. The right menu does the same for
    // its side.
    connect(leftPullDownMenu, &CPullDownMenu::valueChanged, this, &Reelhaus::setLeftImage);
    connect(rightPullDownMenu, &CPullDownMenu::valueChanged, this, &Reelhaus::setRightImage);
    connect(vuAdjustToggle, &CToggleSwitch::pushed, this, &Reelhaus::doVUChange);
    connect(oldNewToggleControl, &CToggleSwitch::stateChanged, tapeMovie,
            &CMovieWidget::toggleMovie);
    connect(speedToggleControl, &CToggleSwitch::stateChanged, tapeMovie,
            &CMovieWidget::playBackSpeed);
    // The make-up switch follows the left machine alone, whatever the VU type.
    connect(this, &Reelhaus::updateLeftView, MakeUpToggle, &CToggleControl::setCurrentImage);

    // The read-outs have room for the number alone, but the bias and the VU adjust have no
    // unit to drop.
    const std::pair<CDial*, CLabelDisplay*> noUnit[] = {
        {leftTopDial, lHighDisplay},
        {farLeftDial, lHighDisplay_2_2},
        {rightTopDial, lHighDisplay_2_2_2_2_2},
        {farRightDial, lHighDisplay_2_2_2_2_2_2},
        {lowDial, lHighDisplay_2_2_2_2},
    };
    for (const auto& [d, l] : noUnit)
        connect(d, &CDial::textualValueChange, l, &CLabelDisplay::setTextNoUnit);
    connect(bottomLeftDial, &CDial::textualValueChange, lHighDisplay_2, &CLabelDisplay::setText);
    connect(vuAdjustDial, &CDial::textualValueChange, lHighDisplay_2_2_2, &CLabelDisplay::setText);
}

QList<CLabelDisplay*> Reelhaus::leftLabels() const
{
    // The list is a fresh copy, so setLeftFontColor can append the VU adjust label in record mode
    // 0 without changing the group; setRightFontColor does so in mode 1.
    return {lHighDisplay, lHighDisplay_2, lHighDisplay_2_2};
}

QList<CLabelDisplay*> Reelhaus::rightLabels() const
{
    return {lHighDisplay_2_2_2_2, lHighDisplay_2_2_2_2_2, lHighDisplay_2_2_2_2_2_2};
}

QColor Reelhaus::labelColour(int machine)
{
    // The cast folds the negative test into one comparison: -1 becomes the largest unsigned value
    // and is white, 1 is not above Swiss78 and is red, 2 is white.
    return unsigned(machine) > unsigned(Swiss78) ? QColor(255, 255, 255) : QColor(255, 0, 0);
}

QStringList Reelhaus::levelMeterAddresses(int mode)
{
    // Both branches must return exactly two addresses, as languageChange and meterModeChange read
    // entries 0 and 1 without checking the size.
    if (mode == 1)
        return {QStringLiteral("FEkMeterEffectRaw/kMeterVU5"),
                QStringLiteral("FEkMeterEffectRaw/kMeterVU6")};
    return {QStringLiteral("FEkMeterEffectRaw/kMeterVU3"),
            QStringLiteral("FEkMeterEffectRaw/kMeterVU4")};
}

QString Reelhaus::machineName(int machine)
{
    // These names are not passed through tr, unlike the menu items, so they stay the same in every
    // language. Their order is that of Machine.
    static const char* const names[kMachines] = {"Swiss 70", "Swiss 78", "Swiss 85", "America 70"};
    // The range is tested before the array is read: 3 gives "America 70", while -1 and 4 give an
    // empty string.
    return machine >= 0 && machine < kMachines ? QLatin1String(names[machine]) : QString();
}
