/*
 * Builds the parts of a compressor window as free functions over small structs of widget pointers:
 * control strips, a place where three meters share one spot, and a column of keys choosing between
 * them. A strip or meter place is built first and then named, which gives it pictures and memory
 * addresses; a strip is also connected, so that its labels follow its dials. The structs only
 * point to the widgets, which belong to the background passed in, so they must not be used after
 * it is gone.
 */
#include "editors/effects/OspreyForm.h"

#include "editors/effects/EffectButtonGroup.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/PictureButton.h"

#include <QCoreApplication>

namespace OspreyForm {

namespace {

// A strip's controls on its background's wells: the input dial above the output dial, the
// ratio dial above the auto and side switches, the attack dial above the release dial, each
// read-out under its dial, then the meter place and the meter keys at the right edge.
constexpr int kDialSize = 41;
constexpr int kTopRow = 30;
constexpr int kBottomRow = 112;
constexpr int kInputX = 41;
constexpr int kRatioX = 140;
constexpr int kAttackX = 238;
// Measured from the dial's top edge: with dials 41 high, the read-out starts 3 below the dial.
constexpr int kLabelBelow = 44;
const QSize kLabel(56, 12);
const QSize kSwitch(20, 36);
constexpr int kSwitchTop = 114;
constexpr int kAutoX = 135;
constexpr int kSideX = 167;
const QSize kMeter(127, 43);
const QPoint kRadioColumn(476, 42);
constexpr int kRadioSize = 29;

const QColor kLabelText(255, 255, 255);
const QColor kLabelBack(0, 0, 0);

// The display positions of a section's dials after its first.
constexpr int kOutputPosition = 1;
// Display positions run input, output, attack, release. Parameter numbers run in another order,
// with the output last of the dials, so one cannot be derived from the other.
constexpr int kAttackPosition = 2;
constexpr int kReleasePosition = 3;

QString named(const char* stem, const QString& suffix)
{
    return QLatin1String(stem) + suffix;
}

CDial* dial(QWidget* parent, const char* stem, const QString& suffix, int x, int y)
{
    auto* d = new CDial(parent);
    d->setObjectName(named(stem, suffix));
    d->setGeometry(x, y, kDialSize, kDialSize);
    d->setImageLookup(true);
    // The default for the dials; buildStrip lowers it for the ratio.
    d->setnSubImages(51);
    return d;
}

CDial* valueDial(QWidget* parent, const char* stem, const QString& suffix, int x, int y,
                 int position)
{
    CDial* d = dial(parent, stem, suffix, x, y);
    // Position 0 gives table id -101. In a strip whose first position is 4, the release dial has
    // position 7 and id -108.
    d->setTableId(-(101 + position));
    return d;
}

CLabelDisplay* label(QWidget* parent, const char* stem, const QString& suffix, const CDial* under)
{
    auto* l = new CLabelDisplay(parent);
    l->setObjectName(named(stem, suffix));
    // Needs the dial's geometry to be set already. The x is the dial's middle and the y the
    // label's top edge: a dial at 41, 30 gives 62, 74, and the 56 wide label then starts at x 34.
    const QPoint centre(under->geometry().center().x() + 1, under->y() + kLabelBelow);
    l->setGeometry(QRect(QPoint(centre.x() - kLabel.width() / 2, centre.y()), kLabel));
    FormLook::setColours(l, kLabelText, kLabelBack);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

CToggleControl* toggle(QWidget* parent, const char* stem, const QString& suffix, int x)
{
    auto* t = new CToggleControl(parent);
    t->setObjectName(named(stem, suffix));
    t->setGeometry(QRect(QPoint(x, kSwitchTop), kSwitch));
    t->setOperation(CToggleSwitch::VerticalSwitch);
    Qt3::setBackgroundMode(t, Qt3::NoBackground);
    return t;
}

CPixmapMeter* meter(QWidget* parent, const char* stem, const QString& suffix, const QPoint& at,
                    int pictures, int table)
{
    auto* m = new CPixmapMeter(parent);
    m->setObjectName(named(stem, suffix));
    m->setGeometry(QRect(at, kMeter));
    m->setFocusPolicy(Qt::NoFocus);
    m->setSubDirection(CPixmapMeter::ColImages);
    m->setnSubImages(pictures);
    m->setMeterTableId(table);
    m->setBoundList(QString());
    return m;
}

QString translated(const char* context, const char* text)
{
    // Looked up in the caller's context; without a translation the text comes back unchanged.
    // Picture names and address patterns pass through here too, so a translated pattern must keep
    // its %1.
    return QCoreApplication::translate(context, text);
}

// A meter key's off, pressed and on pictures, named after its choice.
struct KeyPictures
{
    // The start of the key's object name; the strip's suffix is appended to it.
    const char* stem;
    // The start of its picture names: "SSCompGR" becomes SSCompGROff.png, SSCompGRDown.png and
    // SSCompGROn.png.
    const char* name;
};

// The rows must stand in the order of the Choice values, because buildRadioColumn uses the row
// number as the key's value and picks the keys out again by Choice.
const KeyPictures kKeys[] = {
    {"sscmp_GRRadio", "SSCompGR"},
    {"sscmp_Push_10Radio", "SSCompPush-6"},
    {"sscmp_Push_20Radio", "SSCompPush-16"},
    {"sscmp_OffRadio", "SSCompOFF"},
};

} // namespace

Strip buildStrip(QWidget* background, const QString& suffix, int firstPosition)
{
    // The suffix keeps the object names of several strips apart, and firstPosition says where this
    // strip's four display positions begin.
    Strip s{};
    s.input = valueDial(background, "sscmp_inputDial", suffix, kInputX, kTopRow, firstPosition);
    s.output = valueDial(background, "sscmp_outputDial", suffix, kInputX, kBottomRow,
                         firstPosition + kOutputPosition);
    // The ratio's five steps are engraved around it; it has no read-out.
    s.ratio = dial(background, "sscmp_ratioDial", suffix, kRatioX, kTopRow);
    // Replaces the 51 pictures that dial has just set.
    s.ratio->setnSubImages(5);
    s.attack = valueDial(background, "sscmp_attackDial", suffix, kAttackX, kTopRow,
                         firstPosition + kAttackPosition);
    s.release = valueDial(background, "sscmp_releaseDial", suffix, kAttackX, kBottomRow,
                          firstPosition + kReleasePosition);
    s.autoSwitch = toggle(background, "sscmp_autoToggle", suffix, kAutoX);
    s.sideSwitch = toggle(background, "sscmp_sideToggle", suffix, kSideX);
    s.inputLabel = label(background, "sscmp_inputLabel", suffix, s.input);
    s.outputLabel = label(background, "sscmp_outputLabel", suffix, s.output);
    s.attackLabel = label(background, "sscmp_attackLabel", suffix, s.attack);
    s.releaseLabel = label(background, "sscmp_releaseLabel", suffix, s.release);
    return s;
}

void nameStrip(const Strip& s, const char* context, int firstParameter)
{
    const QString prefix = QStringLiteral("images/");
    const QString address = translated(context, "FEkEffect/kEffectParam%1");
    const std::pair<CDial*, const char*> dials[] = {
        {s.input, "SSCompVo_Input.png"},   {s.ratio, "SSCompVo_Ratio.png"},
        {s.attack, "SSCompVo_Attack.png"}, {s.release, "SSCompVo_Release.png"},
        {s.output, "SSCompVo_Output.png"},
    };
    // A strip takes seven parameters in a row. From 1 they are input 1, ratio 2, attack 3, release
    // 4, output 5, auto 6 and side 7, so the order of the list above decides which parameter each
    // dial controls.
    int parameter = firstParameter;
    for (const auto& [d, image] : dials) {
        d->setImageList(translated(context, image));
        d->setPathPrefix(prefix);
        d->setNamedAddress(address.arg(parameter++));
    }
    s.autoSwitch->setImageList(translated(
        context, "SSCompSwitchAutoOff.png;SSCompSwitchAutoDown.png;SSCompSwitchAutoOn.png"));
    s.sideSwitch->setImageList(translated(
        context, "SSCompSwitchSideOff.png;SSCompSwitchSideDown.png;SSCompSwitchSideOn.png"));
    // The count goes on from the dials, so auto must stay before side.
    for (CToggleControl* t : {s.autoSwitch, s.sideSwitch}) {
        t->setPathPrefix(prefix);
        t->setNamedAddress(address.arg(parameter++));
    }
}

void connectStrip(const Strip& s)
{
    const std::pair<CDial*, CLabelDisplay*> readOuts[] = {
        {s.input, s.inputLabel},
        {s.output, s.outputLabel},
        {s.attack, s.attackLabel},
        {s.release, s.releaseLabel},
    };
    // Call this once for each strip: Qt keeps repeated connections, and every text would then be
    // delivered twice.
    for (const auto& [d, l] : readOuts)
        QObject::connect(d, &CDial::textualValueChange, l, &CLabelDisplay::setTextNoUnit);
}

void MeterPlace::showReduction() const
{
    // The three meters cover the same rectangle, so each of the show methods hides the other two.
    reduction->show();
    off->hide();
    level->hide();
}

void MeterPlace::showOff() const
{
    level->hide();
    reduction->hide();
    off->show();
}

bool MeterPlace::showLevel(TMemAPIBasic* server, int unit, int meter) const
{
    // Checked before anything is hidden, so that without a server the meter shown until now stays.
    if (!server)
        return false;
    off->hide();
    reduction->hide();
    level->show();
    // The level meter serves several addresses in turn. It is released from the old one before it
    // gets the new one, and the unit is assigned last; meter 2 reads kMeterVU2.
    level->disconnectMemAPI();
    level->setNamedAddress(QStringLiteral("FEkMeterEffectRaw/kMeterVU%1").arg(meter));
    server->assignServerChannel(level, unit);
    return true;
}

MeterPlace buildMeterPlace(QWidget* background, const QString& suffix, const QPoint& at)
{
    MeterPlace m{};
    // All three are left unhidden here, so one of the show methods has to be called to settle
    // which is seen.
    m.reduction = meter(background, "sscmp_GRMeter", suffix, at, 41, 1100);
    m.level = meter(background, "sscmp_VUMeter", suffix, at, 52, 1101);
    m.off = meter(background, "sscmp_OffMeter", suffix, at, 1, 0);
    return m;
}

void nameMeterPlace(const MeterPlace& m, const char* context, int reductionMeter)
{
    const QString prefix = QStringLiteral("images/");
    m.reduction->setImageList(translated(context, "sscmp_VU_gr.png"));
    m.level->setImageList(translated(context, "sscmp_VU_on.png"));
    m.off->setImageList(translated(context, "sscmp_VU_off.png"));
    for (CPixmapMeter* p : {m.reduction, m.level, m.off})
        p->setPathPrefix(prefix);
    // Only the reduction meter has a fixed address. The level meter gets its own in showLevel, and
    // the off meter, a single picture, needs none.
    m.reduction->setNamedAddress(
        translated(context, "FEkMeterEffectRaw/kMeterGR%1").arg(reductionMeter));
}

Choice RadioColumn::choiceOf(const QAbstractButton* k) const
{
    if (k == reduction)
        return GainReduction;
    if (k == vuFirst)
        return VuFirstRange;
    if (k == vuSecond)
        return VuSecondRange;
    // Any other button, the off key included, counts as off.
    return MeterOff;
}

CRadioButton* RadioColumn::key(Choice c) const
{
    switch (c) {
    case GainReduction:
        return reduction;
    case VuFirstRange:
        return vuFirst;
    case VuSecondRange:
        return vuSecond;
    case MeterOff:
        break;
    }
    // A value outside the four choices also ends here, so a built column never returns null.
    return off;
}

void RadioColumn::choose(Choice c) const
{
    // Relies on the button number being equal to the Choice value, as buildRadioColumn arranges.
    group->setButton(int(c));
}

RadioColumn buildRadioColumn(QWidget* background, const char* groupName, const QString& suffix)
{
    RadioColumn c{};
    c.group = new EffectButtonGroup(background, groupName);
    c.group->setGeometry(QRect(kRadioColumn, QSize(kRadioSize, 4 * kRadioSize)));
    c.group->setLineWidth(0);
    c.group->setExclusive(true);
    CRadioButton* keys[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = named(kKeys[i].stem, suffix).toLatin1();
        const QByteArray stem(kKeys[i].name);
        // The joined picture names are temporaries that last only until this call returns. The
        // keys lie 29 apart, so the third one starts at y 58.
        keys[i] = pictureButton<CRadioButton>(
            c.group, name.constData(), QRect(0, i * kRadioSize, kRadioSize, kRadioSize),
            (stem + "Off.png").constData(), (stem + "Down.png").constData(),
            (stem + "On.png").constData());
        keys[i]->setText(QString());
        keys[i]->setOnValue(i);
        c.group->insert(keys[i]);
    }
    // Picked by Choice value, so a changed order in kKeys would hand out the wrong keys here.
    c.reduction = keys[GainReduction];
    c.vuFirst = keys[VuFirstRange];
    c.vuSecond = keys[VuSecondRange];
    c.off = keys[MeterOff];
    return c;
}

} // namespace OspreyForm
