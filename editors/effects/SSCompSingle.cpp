/*
 * Builds the window of a compressor with one strip of controls, whose single key column switches a
 * left and a right meter place together. A key's toggled signal reaches one of four handlers
 * through kHandlers, and the handler changes both places and records the key in m_choice. init
 * makes gain reduction the first choice, and effectStateApplied replays the recorded one when the
 * frame enables the editor.
 */
#include "editors/effects/SSCompSingle.h"

#include "server/TMemAPIBasic.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormLook.h"

#include <QLabel>

namespace {

// The left meter place above the right one, beside the key column.
const QPoint kLeftPlace(318, 48);
// Same left edge as the other place, 110 - 48 = 62 pixels lower.
const QPoint kRightPlace(318, 110);

// The handlers of the keys, by choice.
using Handler = void (SSCompSingle::*)();
// Indexed by OspreyForm::Choice, so the entries must keep the order of its values.
const Handler kHandlers[4] = {&SSCompSingle::VUGRMeterChanged, &SSCompSingle::VU10MeterChanged,
                              &SSCompSingle::VU20MeterChanged, &SSCompSingle::VUMeterOff};

} // namespace

SSCompSingle::SSCompSingle(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::substituteDotFonts();

    background = new QLabel(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kWidth, kHeight);
    FormLook::setBackgroundPicture(background, "SSCompback_stereo.png");
    background->setScaledContents(true);

    m_strip = OspreyForm::buildStrip(background, QString(), 0);
    sscmp_inputDial = m_strip.input;
    sscmp_ratioDial = m_strip.ratio;
    sscmp_attackDial = m_strip.attack;
    sscmp_releaseDial = m_strip.release;
    sscmp_outputDial = m_strip.output;
    sscmp_autoToggle = m_strip.autoSwitch;
    sscmp_sideToggle = m_strip.sideSwitch;
    sscmp_inputLabel = m_strip.inputLabel;
    sscmp_attackLabel = m_strip.attackLabel;
    sscmp_releaseLabel = m_strip.releaseLabel;
    sscmp_outputLabel = m_strip.outputLabel;

    m_left = OspreyForm::buildMeterPlace(background, QStringLiteral("_L"), kLeftPlace);
    m_right = OspreyForm::buildMeterPlace(background, QStringLiteral("_R"), kRightPlace);
    sscmp_GRMeter_L = m_left.reduction;
    sscmp_VUMeter_L = m_left.level;
    sscmp_OffMeter_L = m_left.off;
    sscmp_GRMeter_R = m_right.reduction;
    sscmp_VUMeter_R = m_right.level;
    sscmp_OffMeter_R = m_right.off;

    m_column = OspreyForm::buildRadioColumn(background, "buttonGroup", QString());
    buttonGroup = m_column.group;
    sscmp_GRRadio = m_column.reduction;
    sscmp_Push_10Radio = m_column.vuFirst;
    sscmp_Push_20Radio = m_column.vuSecond;
    sscmp_OffRadio = m_column.off;

    OspreyForm::connectStrip(m_strip);
    // Every change of a key's state runs its handler, the chosen key's last.
    for (int c = OspreyForm::GainReduction; c <= OspreyForm::MeterOff; ++c)
        connect(m_column.key(OspreyForm::Choice(c)), &QAbstractButton::toggled, this, kHandlers[c]);
    finishConstruction(QSize(kWidth, kHeight));
}

SSCompSingle::~SSCompSingle() = default;

void SSCompSingle::languageChange()
{
    setWindowTitle(tr("Ospreys"));
    OspreyForm::nameStrip(m_strip, "SSCompSingle", 1);
    OspreyForm::nameMeterPlace(m_left, "SSCompSingle", 1);
    OspreyForm::nameMeterPlace(m_right, "SSCompSingle", 2);
}

void SSCompSingle::init()
{
    EffectEditorFrame::init();
    m_choice = sscmp_GRRadio;
    m_column.choose(m_column.choiceOf(m_choice));
    // Needed besides choose: a key that is already on emits no toggled signal, and its handler
    // would not run.
    VUGRMeterChanged();
}

void SSCompSingle::postInitializeForm(TMemAPIBasic& server)
{
    server.assignServerChannel(sscmp_GRMeter_L, effectUnit());
    server.assignServerChannel(sscmp_GRMeter_R, effectUnit());
}

void SSCompSingle::effectStateApplied(State state)
{
    // Calls the handler without touching the keys; in any other state m_choice simply waits.
    if (state == Enabled)
        (this->*kHandlers[m_column.choiceOf(m_choice)])();
}

// The right place is tried only once the left has answered true, and the key is recorded only when
// both have. Otherwise m_choice keeps the earlier key.
void SSCompSingle::chooseLevel(CRadioButton* key, int left, int right)
{
    TMemAPIBasic* server = memoryServer();
    if (m_left.showLevel(server, effectUnit(), left) &&
        m_right.showLevel(server, effectUnit(), right))
        m_choice = key;
}

void SSCompSingle::VU10MeterChanged()
{
    chooseLevel(sscmp_Push_10Radio, 1, 2);
}

void SSCompSingle::VU20MeterChanged()
{
    // Left takes the odd meter number and right the even one: 1 and 2 for the first VU key, 3 and
    // 4 for this one.
    chooseLevel(sscmp_Push_20Radio, 3, 4);
}

void SSCompSingle::VUGRMeterChanged()
{
    // No server is asked for here, so this choice is recorded at once, unlike the two VU choices.
    m_choice = sscmp_GRRadio;
    m_left.showReduction();
    m_right.showReduction();
}

void SSCompSingle::VUMeterOff()
{
    m_choice = sscmp_OffRadio;
    m_left.showOff();
    m_right.showOff();
}
