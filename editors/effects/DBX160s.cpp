/*
 * Assembles the single-channel compressor window from one DBX160Strip and three meters on one
 * background. The constructor builds the widgets, mirrors the strip's pointers in the public
 * members, connects the read-outs and then finishes the frame. languageChange gives the controls
 * their pictures and addresses, init resets the knee, and postInitializeForm assigns the meters to
 * the effect unit.
 */
#include "editors/effects/DBX160s.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormLook.h"
#include "widgets/StateDisplayWidget.h"

#include <QLabel>

namespace {

// The strip's controls sit where the two-channel editor's do, but for the knee key, which takes
// the middle of the place the link key leaves; the three meters share the right edge, the
// gain reduction above the left and the right level.
constexpr int kKneeX = 109;
const QRect kGainReduction(408, 11, 114, 8);
// The left level ends at y 40 and the right one starts at 45, so the pair sits closer together
// than the gain reduction, which ends at 19.
const QRect kLevelLeft(408, 32, 114, 8);
const QRect kLevelRight(408, 45, 114, 8);

} // namespace

DBX160s::DBX160s(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::substituteDotFonts();

    // The label fills the window and is also the parent of the strip and the meters, so their
    // coordinates count from its corner.
    background = new QLabel(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(background, "DBX_background2.png");
    background->setScaledContents(false);

    // Without a suffix the controls keep their plain names, such as "dbx_attackDial". Offset 0
    // selects display positions 0 to 4.
    m_strip = DBX160Strip::build(background, QString(), kKneeX, "stateDisplayWidget", 0);
    dbx_thresholdDial = m_strip.threshold;
    dbx_attackDial = m_strip.attack;
    dbx_releaseDial = m_strip.release;
    dbx_ratioDial = m_strip.ratio;
    dbx_outputDial = m_strip.output;
    dbx_thresholdLabel = m_strip.thresholdLabel;
    dbx_attackLabel = m_strip.attackLabel;
    dbx_releaseLabel = m_strip.releaseLabel;
    dbx_ratioLabel = m_strip.ratioLabel;
    dbx_outputLabel = m_strip.outputLabel;
    dbx_swKneeButton = m_strip.knee;
    stateDisplayWidget = m_strip.kneeDisplay;
    dbxGRMeter = DBX160Strip::meter(background, QStringLiteral("dbxGRMeter"), kGainReduction);
    dbxLvlMeter_L = DBX160Strip::meter(background, QStringLiteral("dbxLvlMeter_L"), kLevelLeft);
    dbxLvlMeter_R = DBX160Strip::meter(background, QStringLiteral("dbxLvlMeter_R"), kLevelRight);

    m_strip.connectReadOuts();
    finishConstruction(QSize(kWidth, kHeight));
}

DBX160s::~DBX160s() = default;

void DBX160s::languageChange()
{
    setWindowTitle(tr("Kestrels"));
    // Offset 0 binds the strip to parameters 1 to 6.
    m_strip.languageChange([](const char* text) { return tr(text); }, 0);

    const QString prefix = QStringLiteral("images/");
    dbxGRMeter->setImageList(tr("dbxMeter_GR.png"));
    for (CPixmapMeter* m : {dbxLvlMeter_L, dbxLvlMeter_R})
        m->setImageList(tr("dbxMeter_Lvl.png"));
    // Reads the meter members, so it needs the meters built beforehand.
    for (CPixmapMeter* m : meters())
        m->setPathPrefix(prefix);
    // The gain reduction is the first channel's; the levels are both of the unit's.
    dbxGRMeter->setNamedAddress(tr("FEkMeterEffectRaw/kMeterGR1"));
    dbxLvlMeter_L->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU1"));
    dbxLvlMeter_R->setNamedAddress(tr("FEkMeterEffectRaw/kMeterVU2"));
}

// The base class runs first, so the knee's lamp and key end in the state set here.
void DBX160s::init()
{
    EffectEditorFrame::init();
    stateDisplayWidget->setValue(0);
    dbx_swKneeButton->setState(false);
}

void DBX160s::postInitializeForm(TMemAPIBasic& server)
{
    for (CPixmapMeter* m : meters())
        server.assignServerChannel(m, effectUnit());
}

// Serves both languageChange, for the path prefix, and postInitializeForm, so a new meter has to
// be listed here to get either.
QList<CPixmapMeter*> DBX160s::meters() const
{
    return {dbxGRMeter, dbxLvlMeter_L, dbxLvlMeter_R};
}

// The next state comes from the lamp's current value and wraps at three: 0 to 1, 1 to 2, 2 to 0.
void DBX160s::kneeButtonPushed()
{
    updateKneeDisplay((stateDisplayWidget->value() + 1) % 3);
}

void DBX160s::updateKneeDisplay(int v)
{
    stateDisplayWidget->setValueFromData(v);
}
