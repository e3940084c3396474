#include "editors/effects/DBX160.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/FormPictures.h"
#include "widgets/StateDisplayWidget.h"

#include <QLabel>

namespace {

// Each half of the window is one channel's strip, laid out on the background's wells: the
// dials on one row with their read-outs under them, the link and knee keys with their lamps
// above them, the two meters at the right edge.
constexpr int kHalfHeight = 60;
constexpr int kDialSize = 27;
constexpr int kDialTop = 11;
constexpr int kLabelTop = 43;
constexpr int kLabelWidth = 44;
constexpr int kLabelHeight = 11;
constexpr int kThresholdX = 32;
constexpr int kLinkX = 85;
constexpr int kKneeX = 131;
constexpr int kAttackX = 186;
constexpr int kReleaseX = 246;
constexpr int kRatioX = 306;
constexpr int kOutputX = 366;
constexpr int kKeyTop = 32;
const QSize kKey(27, 16);
const QRect kGainReduction(408, 15, 114, 8);
const QRect kLevel(408, 37, 114, 8);

const QColor kLabelText(255, 255, 255);
const QColor kLabelBack(44, 43, 40);

// The display positions of the dials of channel 1; channel 2's are eight further on.
constexpr int kThresholdPosition = 0;
constexpr int kOutputPosition = 1;
constexpr int kAttackPosition = 2;
constexpr int kReleasePosition = 3;
constexpr int kRatioPosition = 4;
constexpr int kChannelPositions = 8;

// The parameters of channel 1 (kEffectParam1 to 6); channel 2's are six further on.
constexpr int kChannelParameters = 6;

QString channelName(const char* stem, int channel)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(channel);
}

CDial* dial(QWidget* half, const char* stem, int channel, int centreX, int position)
{
    auto* d = new CDial(half);
    d->setObjectName(channelName(stem, channel));
    d->setGeometry(centreX - kDialSize / 2, kDialTop, kDialSize, kDialSize);
    d->setnSubImages(51);
    d->setImageLookup(true);
    // The value text is the effect display's for this dial's position.
    d->setTableId(-(101 + position + (channel - 1) * kChannelPositions));
    return d;
}

CLabelDisplay* label(QWidget* half, const char* stem, int channel, int centreX)
{
    auto* l = new CLabelDisplay(half);
    l->setObjectName(channelName(stem, channel));
    l->setGeometry(centreX - kLabelWidth / 2, kLabelTop, kLabelWidth, kLabelHeight);
    FormLook::setColours(l, kLabelText, kLabelBack);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

StateDisplayWidget* lamp(QWidget* half, const char* name, const QRect& r)
{
    auto* s = new StateDisplayWidget(half, name);
    s->setGeometry(r);
    s->setLineWidth(0);
    return s;
}

CPixmapMeter* meter(QWidget* half, const char* stem, int channel, const QRect& r)
{
    auto* m = new CPixmapMeter(half);
    m->setObjectName(channelName(stem, channel));
    m->setGeometry(r);
    m->setnSubImages(20);
    m->setMeterTableId(1110);
    m->setBoundList(QString());
    return m;
}

QRect keyAt(int centreX)
{
    return QRect(QPoint(centreX - kKey.width() / 2, kKeyTop), kKey);
}

} // namespace

DBX160::DBX160(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::substituteDotFonts();

    background = new QLabel(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kWidth, kHalfHeight);
    background_2 = new QLabel(this);
    background_2->setObjectName(QStringLiteral("background_2"));
    background_2->setGeometry(0, kHalfHeight, kWidth, kHalfHeight);
    for (QLabel* half : {background, background_2}) {
        FormLook::setBackgroundPicture(half, "DBX160Back.png");
        half->setScaledContents(false);
    }

    const Strip one = buildStrip(background, 1, "stateDisplayWidget1", "linkLED");
    const Strip two = buildStrip(background_2, 2, "stateDisplayWidget2", "linkLED_2");
    dbx_thresholdDial_1 = one.threshold;
    dbx_thresholdDial_2 = two.threshold;
    dbx_attackDial_1 = one.attack;
    dbx_attackDial_2 = two.attack;
    dbx_releaseDial_1 = one.release;
    dbx_releaseDial_2 = two.release;
    dbx_ratioDial_1 = one.ratio;
    dbx_ratioDial_2 = two.ratio;
    dbx_outputDial_1 = one.output;
    dbx_outputDial_2 = two.output;
    dbx_thresholdLabel_1 = one.thresholdLabel;
    dbx_thresholdLabel_2 = two.thresholdLabel;
    dbx_attackLabel_1 = one.attackLabel;
    dbx_attackLabel_2 = two.attackLabel;
    dbx_releaseLabel_1 = one.releaseLabel;
    dbx_releaseLabel_2 = two.releaseLabel;
    dbx_ratioLabel_1 = one.ratioLabel;
    dbx_ratioLabel_2 = two.ratioLabel;
    dbx_outputLabel_1 = one.outputLabel;
    dbx_outputLabel_2 = two.outputLabel;
    dbx_swKneeButton_1 = one.knee;
    dbx_swKneeButton_2 = two.knee;
    stateDisplayWidget1 = one.kneeDisplay;
    stateDisplayWidget2 = two.kneeDisplay;
    dbx_swLinkButton_1 = one.link;
    dbx_swLinkButton_2 = two.link;
    linkLED = one.linkLed;
    linkLED_2 = two.linkLed;
    dbxLvlMeter_1 = one.level;
    dbxLvlMeter_2 = two.level;
    dbxGRMeter_1 = one.reduction;
    dbxGRMeter_2 = two.reduction;

    makeConnections();
    finishConstruction(QSize(kWidth, kHeight));
}

DBX160::~DBX160() = default;

DBX160::Strip DBX160::buildStrip(QWidget* half, int channel, const char* kneeDisplayName,
                                 const char* linkLedName)
{
    Strip s{};
    s.threshold = dial(half, "dbx_thresholdDial", channel, kThresholdX, kThresholdPosition);
    s.attack = dial(half, "dbx_attackDial", channel, kAttackX, kAttackPosition);
    s.release = dial(half, "dbx_releaseDial", channel, kReleaseX, kReleasePosition);
    s.ratio = dial(half, "dbx_ratioDial", channel, kRatioX, kRatioPosition);
    s.output = dial(half, "dbx_outputDial", channel, kOutputX, kOutputPosition);
    s.thresholdLabel = label(half, "dbx_thresholdLabel", channel, kThresholdX);
    s.attackLabel = label(half, "dbx_attackLabel", channel, kAttackX);
    s.releaseLabel = label(half, "dbx_releaseLabel", channel, kReleaseX);
    s.ratioLabel = label(half, "dbx_ratioLabel", channel, kRatioX);
    s.outputLabel = label(half, "dbx_outputLabel", channel, kOutputX);

    // The knee key steps its parameter through its three states itself.
    s.knee = new CToggleControl(half);
    s.knee->setObjectName(channelName("dbx_swKneeButton", channel));
    s.knee->setGeometry(keyAt(kKneeX));
    s.knee->setOperation(CToggleControl::Push);
    s.knee->setMemLinkMode(CToggleSwitch::OutState);
    s.knee->setOutStateNum(3);
    FormLook::fixSize(s.knee, kKey.width(), kKey.height());
    Qt3::setBackgroundMode(s.knee, Qt3::NoBackground);
    s.kneeDisplay = lamp(half, kneeDisplayName, QRect(kKneeX - 13, 22, 27, 5));

    s.link = FormPictures::button(half, channelName("dbx_swLinkButton", channel).toLatin1(),
                                  keyAt(kLinkX), "DBX160SWKneeOn.png", "DBX160SWKneeOff.png",
                                  "DBX160SWKneeOn.png");
    s.linkLed = lamp(half, linkLedName, QRect(kLinkX - 4, 20, 8, 8));

    s.reduction = meter(half, "dbxGRMeter", channel, kGainReduction);
    s.level = meter(half, "dbxLvlMeter", channel, kLevel);
    return s;
}

void DBX160::languageChange()
{
    setWindowTitle(tr("Kestrel"));
    const QString prefix = QStringLiteral("images/");

    struct DialRow
    {
        CDial* dial;
        const char* image;
        int parameter; // of channel 1
    };
    const DialRow dials[] = {
        {dbx_thresholdDial_1, "DBX160Vo_Threshold.png", 1},
        {dbx_attackDial_1, "DBX160Vo_Attack.png", 3},
        {dbx_releaseDial_1, "DBX160Vo_Release.png", 4},
        {dbx_ratioDial_1, "DBX160Vo_Ratio.png", 5},
        {dbx_outputDial_1, "DBX160Vo_Output.png", 6},
        {dbx_thresholdDial_2, "DBX160Vo_Threshold.png", 1 + kChannelParameters},
        {dbx_attackDial_2, "DBX160Vo_Attack.png", 3 + kChannelParameters},
        {dbx_releaseDial_2, "DBX160Vo_Release.png", 4 + kChannelParameters},
        {dbx_ratioDial_2, "DBX160Vo_Ratio.png", 5 + kChannelParameters},
        {dbx_outputDial_2, "DBX160Vo_Output.png", 6 + kChannelParameters},
    };
    for (const DialRow& row : dials) {
        row.dial->setImageList(tr(row.image));
        row.dial->setPathPrefix(prefix);
        row.dial->setNamedAddress(tr("FEkEffect/kEffectParam%1").arg(row.parameter));
    }

    const QString knee = tr("FEkEffect/kEffectParam2");
    const QString knee2 = tr("FEkEffect/kEffectParam8");
    for (CToggleControl* k : {dbx_swKneeButton_1, dbx_swKneeButton_2}) {
        k->setImageList(tr("DBX160SWKneeOn.png;DBX160SWKneeOff.png"));
        k->setPathPrefix(prefix);
    }
    dbx_swKneeButton_1->setNamedAddress(knee);
    dbx_swKneeButton_2->setNamedAddress(knee2);
    for (StateDisplayWidget* s : {stateDisplayWidget1, stateDisplayWidget2}) {
        s->setImageList(tr("dbx_kneenone.png;dbx_kneeyellow.png;dbx_kneered.png"));
        s->setPathPrefix(prefix);
    }
    stateDisplayWidget1->setNamedAddress(knee);
    stateDisplayWidget2->setNamedAddress(knee2);

    const QString link = tr("FEkEffect/kEffectParam13");
    for (COnOffButton* b : {dbx_swLinkButton_1, dbx_swLinkButton_2}) {
        b->setText(QString());
        b->setNamedAddress(link);
    }
    for (StateDisplayWidget* s : {linkLED, linkLED_2}) {
        s->setImageList(tr("DBX160LinkBlackLED.png;DBX160LinkRedLED.png"));
        s->setPathPrefix(prefix);
        s->setNamedAddress(link);
    }

    for (CPixmapMeter* m : {dbxLvlMeter_1, dbxLvlMeter_2}) {
        m->setImageList(tr("dbxMeter_Lvl.png"));
        m->setPathPrefix(prefix);
    }
    for (CPixmapMeter* m : {dbxGRMeter_1, dbxGRMeter_2}) {
        m->setImageList(tr("dbxMeter_GR.png"));
        m->setPathPrefix(prefix);
    }
    dbxLvlMeter_1->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU1"));
    dbxLvlMeter_2->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU2"));
    dbxGRMeter_1->setNamedAddress(tr("FEkMeterEffectRaw/kMeterGR1"));
    dbxGRMeter_2->setNamedAddress(tr("FEkMeterEffectRaw/kMeterGR2"));
}

void DBX160::makeConnections()
{
    // The ratio keeps its unit; the other read-outs have no room for it.
    const std::pair<CDial*, CLabelDisplay*> noUnit[] = {
        {dbx_thresholdDial_1, dbx_thresholdLabel_1}, {dbx_thresholdDial_2, dbx_thresholdLabel_2},
        {dbx_attackDial_1, dbx_attackLabel_1},       {dbx_attackDial_2, dbx_attackLabel_2},
        {dbx_releaseDial_1, dbx_releaseLabel_1},     {dbx_releaseDial_2, dbx_releaseLabel_2},
        {dbx_outputDial_1, dbx_outputLabel_1},       {dbx_outputDial_2, dbx_outputLabel_2},
    };
    for (const auto& [d, l] : noUnit)
        connect(d, &CDial::textualValueChange, l, &CLabelDisplay::setTextNoUnit);
    connect(dbx_ratioDial_1, &CDial::textualValueChange, dbx_ratioLabel_1, &CLabelDisplay::setText);
    connect(dbx_ratioDial_2, &CDial::textualValueChange, dbx_ratioLabel_2, &CLabelDisplay::setText);
    // Every change of channel 1's link key, a click or the console's, flips the link.
    connect(dbx_swLinkButton_1, &QAbstractButton::toggled, this, &DBX160::linkButtonPushed);
}

void DBX160::init()
{
    EffectEditorFrame::init();
    stateDisplayWidget1->setValue(0);
    stateDisplayWidget2->setValue(0);
    m_link = false;
    dbx_swKneeButton_1->setState(false);
    updateLinkDisplay(false);
}

void DBX160::postInitializeForm(TMemAPIBasic& server)
{
    for (CPixmapMeter* m : meters())
        server.assignServerChannel(m, effectUnit());
}

QList<CPixmapMeter*> DBX160::meters() const
{
    return {dbxGRMeter_1, dbxGRMeter_2, dbxLvlMeter_1, dbxLvlMeter_2};
}

void DBX160::kneeButtonPushed()
{
    updateKneeDisplay((stateDisplayWidget1->value() + 1) % 3);
}

void DBX160::kneeButton2Pushed()
{
    updateKneeDisplay2((stateDisplayWidget2->value() + 1) % 3);
}

void DBX160::updateKneeDisplay(int v)
{
    stateDisplayWidget1->setValueFromData(v);
}

void DBX160::updateKneeDisplay2(int v)
{
    stateDisplayWidget2->setValueFromData(v);
}

void DBX160::linkButtonPushed()
{
    m_link = !m_link;
    updateLinkDisplay(m_link);
}

void DBX160::updateLinkDisplay(bool on)
{
    linkLED->setValue(on ? 1 : 0);
    linkLED_2->setValue(on ? 1 : 0);
}
