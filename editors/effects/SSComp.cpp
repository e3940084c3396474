/*
 * Builds the window of a two-channel compressor from the pieces of OspreyForm, one strip, one
 * meter place and one key column for each half, and copies their widgets into the public members.
 * A key's toggled signal runs one of eight handlers, which switch that channel's meter place and
 * record the key in m_choice1 or m_choice2. The key columns have to be built before
 * makeConnections can connect their keys. init sets the first choice, and effectStateApplied
 * replays the recorded ones when the frame enables the editor.
 */
#include "editors/effects/SSComp.h"

#include "editors/effects/EffectButtonGroup.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CRadioButton.h"
#include "widgets/FormLook.h"

#include <QLabel>

namespace {

// Each channel's meter place, in the middle of its half.
const QPoint kMeterPlace(318, 79);
// Channel 2's dials show the display positions eight on from channel 1's, and write the
// parameters seven on.
constexpr int kChannelPositions = 8;
constexpr int kChannelParameters = 7;

} // namespace

SSComp::SSComp(QWidget* parent, const char* name, Qt3::WFlags fl)
    : EffectEditorFrame(kOwnType, parent, name, fl)
{
    FormLook::substituteDotFonts();

    // Qt deletes both labels as children of this window, so the destructor releases nothing by
    // hand.
    background = new QLabel(this);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(0, 0, kWidth, OspreyForm::kStripHeight);
    background_2 = new QLabel(this);
    background_2->setObjectName(QStringLiteral("background_2"));
    background_2->setGeometry(0, OspreyForm::kStripHeight, kWidth, OspreyForm::kStripHeight);
    for (QLabel* half : {background, background_2}) {
        FormLook::setBackgroundPicture(half, "SSCompback_mono.png");
        half->setScaledContents(true);
    }

    m_strip1 = OspreyForm::buildStrip(background, QStringLiteral("_1"), 0);
    m_strip2 = OspreyForm::buildStrip(background_2, QStringLiteral("_2"), kChannelPositions);
    // References, not copies: the public pointers below are read from the same strips that
    // languageChange names later.
    const OspreyForm::Strip& one = m_strip1;
    const OspreyForm::Strip& two = m_strip2;
    sscmp_inputDial_1 = one.input;
    sscmp_inputDial_2 = two.input;
    sscmp_ratioDial_1 = one.ratio;
    sscmp_ratioDial_2 = two.ratio;
    sscmp_attackDial_1 = one.attack;
    sscmp_attackDial_2 = two.attack;
    sscmp_releaseDial_1 = one.release;
    sscmp_releaseDial_2 = two.release;
    sscmp_outputDial_1 = one.output;
    sscmp_outputDial_2 = two.output;
    sscmp_autoToggle_1 = one.autoSwitch;
    sscmp_autoToggle_2 = two.autoSwitch;
    sscmp_sideToggle_1 = one.sideSwitch;
    sscmp_sideToggle_2 = two.sideSwitch;
    sscmp_inputLabel_1 = one.inputLabel;
    sscmp_outputLabel_1 = one.outputLabel;
    sscmp_attackLabel_1 = one.attackLabel;
    sscmp_releaseLabel_1 = one.releaseLabel;
    sscmp_inputLabel_2 = two.inputLabel;
    sscmp_outputLabel_2 = two.outputLabel;
    sscmp_attackLabel_2 = two.attackLabel;
    sscmp_releaseLabel_2 = two.releaseLabel;

    // One point serves both channels because each place is built on its own half, and the lower
    // half already starts kStripHeight further down.
    m_place1 = OspreyForm::buildMeterPlace(background, QStringLiteral("_1"), kMeterPlace);
    m_place2 = OspreyForm::buildMeterPlace(background_2, QStringLiteral("_2"), kMeterPlace);
    sscmp_GRMeter_1 = m_place1.reduction;
    sscmp_VUMeter_1 = m_place1.level;
    sscmp_OffMeter_1 = m_place1.off;
    sscmp_GRMeter_2 = m_place2.reduction;
    sscmp_VUMeter_2 = m_place2.level;
    sscmp_OffMeter_2 = m_place2.off;

    m_column1 = OspreyForm::buildRadioColumn(background, "buttonGroup", QStringLiteral("_1"));
    m_column2 = OspreyForm::buildRadioColumn(background_2, "buttonGroup_2", QStringLiteral("_2"));
    buttonGroup = m_column1.group;
    buttonGroup_2 = m_column2.group;
    sscmp_GRRadio_1 = m_column1.reduction;
    sscmp_Push_10Radio_1 = m_column1.vuFirst;
    sscmp_Push_20Radio_1 = m_column1.vuSecond;
    sscmp_OffRadio_1 = m_column1.off;
    sscmp_GRRadio_2 = m_column2.reduction;
    sscmp_Push_10Radio_2 = m_column2.vuFirst;
    sscmp_Push_20Radio_2 = m_column2.vuSecond;
    sscmp_OffRadio_2 = m_column2.off;

    OspreyForm::connectStrip(one);
    OspreyForm::connectStrip(two);
    makeConnections();
    finishConstruction(QSize(kWidth, kHeight));
}

SSComp::~SSComp() = default;

void SSComp::languageChange()
{
    setWindowTitle(tr("Osprey"));
    OspreyForm::nameStrip(m_strip1, "SSComp", 1);
    // Channel 2's names start at parameter 1 + 7 = 8, right after the seven of channel 1.
    OspreyForm::nameStrip(m_strip2, "SSComp", 1 + kChannelParameters);
    OspreyForm::nameMeterPlace(m_place1, "SSComp", 1);
    OspreyForm::nameMeterPlace(m_place2, "SSComp", 2);
}

// The handlers of each channel's keys, by choice.
using Handler = void (SSComp::*)();
// Rows count channels from 0 and columns follow the values of OspreyForm::Choice, so a change to
// that order must be repeated here. The handlers are virtual, and a call through these pointers
// still reaches an override.
const Handler kHandlers[2][4] = {
    {&SSComp::VUGRMeter1Changed, &SSComp::VU10Meter1Changed, &SSComp::VU20Meter1Changed,
     &SSComp::VUMeter1Off},
    {&SSComp::VUGRMeter2Changed, &SSComp::VU10Meter2Changed, &SSComp::VU20Meter2Changed,
     &SSComp::VUMeter2Off},
};

// Must run once for each window: a second run would connect every key twice and run each handler
// twice for a change.
void SSComp::makeConnections()
{
    // Every change of a key's state, on or off, runs its handler: the key switched off first,
    // the chosen one last, so that the chosen one decides.
    for (int channel = 0; channel < 2; ++channel) {
        const OspreyForm::RadioColumn& column = channel == 0 ? m_column1 : m_column2;
        // Relies on the choices being consecutive numbers, with GainReduction as 0 and MeterOff as
        // 3, to stay within the four columns of the table.
        for (int c = OspreyForm::GainReduction; c <= OspreyForm::MeterOff; ++c)
            connect(column.key(OspreyForm::Choice(c)), &QAbstractButton::toggled, this,
                    kHandlers[channel][c]);
    }
}

void SSComp::init()
{
    EffectEditorFrame::init();
    m_choice1 = sscmp_GRRadio_1;
    m_choice2 = sscmp_GRRadio_2;
    m_column1.choose(m_column1.choiceOf(m_choice1));
    m_column2.choose(m_column2.choiceOf(m_choice2));
    // Called directly because toggled is emitted only when a key's state changes: if the reduction
    // key is already on, choosing it again would run no handler.
    VUGRMeter1Changed();
    VUGRMeter2Changed();
}

void SSComp::postInitializeForm(TMemAPIBasic& server)
{
    server.assignServerChannel(sscmp_GRMeter_1, effectUnit());
    server.assignServerChannel(sscmp_GRMeter_2, effectUnit());
}

void SSComp::effectStateApplied(State state)
{
    // In the other states the recorded choices stay untouched, ready for the next time the editor
    // is enabled.
    if (state != Enabled)
        return;
    (this->*kHandlers[0][m_column1.choiceOf(m_choice1)])();
    (this->*kHandlers[1][m_column2.choiceOf(m_choice2)])();
}

// Here channels count from 1, and any number but 1 means channel 2. If showLevel answers false,
// the recorded choice stays as it was, and that earlier key is the one effectStateApplied replays.
void SSComp::chooseLevel(int channel, CRadioButton* key, int meter)
{
    const OspreyForm::MeterPlace& place = channel == 1 ? m_place1 : m_place2;
    if (place.showLevel(memoryServer(), effectUnit(), meter))
        (channel == 1 ? m_choice1 : m_choice2) = key;
}

void SSComp::VU10Meter1Changed()
{
    chooseLevel(1, sscmp_Push_10Radio_1, 1);
}

void SSComp::VU10Meter2Changed()
{
    chooseLevel(2, sscmp_Push_10Radio_2, 2);
}

void SSComp::VU20Meter1Changed()
{
    chooseLevel(1, sscmp_Push_20Radio_1, 3);
}

void SSComp::VU20Meter2Changed()
{
    // Meter numbers run through the channels first, then the keys: the first VU key uses 1 and 2,
    // the second 3 and 4, so channel 2 with the second key gives 2 + 2 = 4.
    chooseLevel(2, sscmp_Push_20Radio_2, 4);
}

void SSComp::VUGRMeter1Changed()
{
    // Recorded without a condition, since showing the reduction takes no server. When the user
    // leaves the first VU key for this one, VU10Meter1Changed runs first and this handler then
    // overwrites its choice.
    m_choice1 = sscmp_GRRadio_1;
    m_place1.showReduction();
}

void SSComp::VUGRMeter2Changed()
{
    m_choice2 = sscmp_GRRadio_2;
    m_place2.showReduction();
}

void SSComp::VUMeter1Off()
{
    m_choice1 = sscmp_OffRadio_1;
    m_place1.showOff();
}

void SSComp::VUMeter2Off()
{
    m_choice2 = sscmp_OffRadio_2;
    m_place2.showOff();
}
