/*
 * Assembles a two-channel compressor window from two DBX160Strip halves and adds a link key, a
 * link LED and two meters to each. The constructor builds the widgets, copies the strips' pointers
 * into the public members, connects the signals and then finishes the frame. languageChange
 * supplies pictures and parameter addresses, init resets the displays, and postInitializeForm ties
 * the meters to the effect unit. The link state lives in m_link and is shown on both LEDs.
 */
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
// link key and its LED left of the knee key, the two meters at the right edge.
constexpr int kHalfHeight = 60;
// Both X values are key centres, not left edges: keyAt takes off half of the 27 pixel width, so
// the link key starts at 85 - 13 = 72.
constexpr int kLinkX = 85;
constexpr int kKneeX = 131;
const QSize kKey(27, 16);
const QRect kGainReduction(408, 15, 114, 8);
const QRect kLevel(408, 37, 114, 8);

// Channel 2's dials show the display positions eight further on than channel 1's, and its
// parameters lie six further on (kEffectParam7 to 12).
constexpr int kChannelPositions = 8;
constexpr int kChannelParameters = 6;

// The stem "dbxGRMeter" with channel 2 gives "dbxGRMeter_2".
QString channelName(const char* stem, int channel)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(channel);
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

    m_strips[0] =
        DBX160Strip::build(background, QStringLiteral("_1"), kKneeX, "stateDisplayWidget1", 0);
    buildLinkAndMeters(background, 1, "linkLED");
    m_strips[1] = DBX160Strip::build(background_2, QStringLiteral("_2"), kKneeX,
                                     "stateDisplayWidget2", kChannelPositions);
    buildLinkAndMeters(background_2, 2, "linkLED_2");
    for (const DBX160Strip& s : m_strips)
        FormLook::fixSize(s.knee, kKey.width(), kKey.height());
    // The public members are second names for the strips' widgets, so both sets of pointers must
    // stay in step: a control replaced in one has to be replaced in the other.
    const DBX160Strip& one = m_strips[0];
    const DBX160Strip& two = m_strips[1];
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
    makeConnections();
    finishConstruction(QSize(kWidth, kHeight));
}

// The halves are created as children of this window and the strips' controls as children of the
// halves, so Qt's parent ownership deletes them.
DBX160::~DBX160() = default;

// Stores its widgets in the members of the given channel: 1 selects the first set, any other
// number the second. It has to run for both channels before makeConnections, which uses channel
// 1's link key.
void DBX160::buildLinkAndMeters(QWidget* half, int channel, const char* linkLedName)
{
    COnOffButton* link = FormPictures::button(
        half, channelName("dbx_swLinkButton", channel).toLatin1(), DBX160Strip::keyAt(kLinkX),
        "DBX160SWKneeOn.png", "DBX160SWKneeOff.png", "DBX160SWKneeOn.png");
    // An 8 pixel LED from 81 has its middle at 85, the key's centre; it ends at y 28, four pixels
    // above the key row.
    StateDisplayWidget* led = DBX160Strip::lamp(half, linkLedName, QRect(kLinkX - 4, 20, 8, 8));
    CPixmapMeter* reduction =
        DBX160Strip::meter(half, channelName("dbxGRMeter", channel), kGainReduction);
    CPixmapMeter* level = DBX160Strip::meter(half, channelName("dbxLvlMeter", channel), kLevel);
    (channel == 1 ? dbx_swLinkButton_1 : dbx_swLinkButton_2) = link;
    (channel == 1 ? linkLED : linkLED_2) = led;
    (channel == 1 ? dbxGRMeter_1 : dbxGRMeter_2) = reduction;
    (channel == 1 ? dbxLvlMeter_1 : dbxLvlMeter_2) = level;
}

void DBX160::languageChange()
{
    setWindowTitle(tr("Kestrel"));
    const QString prefix = QStringLiteral("images/");
    // The strip has no tr of its own. Inside this member function tr is the editor's, so the
    // strip's texts are looked up in this class's translation context.
    const auto translate = [](const char* text) { return tr(text); };
    m_strips[0].languageChange(translate, 0);
    // The offset moves channel 2 to parameters 7 to 12, for example its threshold from 1 to 7 and
    // its output from 6 to 12.
    m_strips[1].languageChange(translate, kChannelParameters);

    // Both link keys and both LEDs get this one address, because the link is a single parameter of
    // the unit and not one per channel.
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

// Meant to run once, from the constructor: a second connection of the link key would flip m_link
// twice per change and leave it where it was.
void DBX160::makeConnections()
{
    for (const DBX160Strip& s : m_strips)
        s.connectReadOuts();
    // Every change of channel 1's link key, a click or the console's, flips the link.
    connect(dbx_swLinkButton_1, &QAbstractButton::toggled, this, &DBX160::linkButtonPushed);
}

// The base class goes first, so the values set here replace whatever it leaves in these controls.
// The LEDs are set through updateLinkDisplay and not through linkButtonPushed, which would flip
// m_link.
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

// postInitializeForm walks this list, so a meter missing from it is not assigned to the effect
// unit.
QList<CPixmapMeter*> DBX160::meters() const
{
    return {dbxGRMeter_1, dbxGRMeter_2, dbxLvlMeter_1, dbxLvlMeter_2};
}

// Steps the displayed state 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 is 0. The display itself
// holds the state; there is no separate member for it.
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

// Takes no argument, so the state that toggled carries is dropped and m_link is flipped instead.
// It counts from the false set in init: true after one change, false after two.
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
