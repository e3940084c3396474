// The generic effect editor's live functions: meters, freeze, the auto-pan triggers, tap
// tempo, the sampling rate, and the switching between effect units with the slave window that
// keeps to one unit.
#include "editors/effects/genericEditor.h"

#include "editors/effects/EffectButtonGroup.h"
#include "editors/effects/EffectTexts.h"
#include "editors/effects/FxMeterChannels.h"
#include "effectdisplay/FxAddressConversion.h"
#include "effectdisplay/FxTypes.h"
#include "memory/CMixerMemory.h"
#include "memory/FxFixups.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "transport/TMIDIProxyInOut.h"
#include "widgets/CDial.h"
#include "widgets/CMeter.h"
#include "widgets/CRadioButton.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace {

// The element and the two indices that the unit's recording time and meter position are read from;
// the channel of each read is the unit.
constexpr std::uint32_t kBackupEffectElement = 302;
constexpr std::uint32_t kEffectRecTimerIndex = 4;
constexpr std::uint32_t kEffectMeterPosIndex = 10;

constexpr int kMultiBandDynamics = 49;
constexpr int kComp51 = 50;
constexpr int kCompand51 = 51;

// Taps further apart than this are a new start, not a tempo.
constexpr int kLongestTapMs = 3000;
// A day in milliseconds, 86,400,000; tapTimeAt adds it when the clock has passed midnight between
// two taps.
constexpr int kDayMs = 24 * 60 * 60 * 1000;

// The sampling-frequency codes of the double rates, whose freeze memory holds twice the samples.
bool doubleRate(int fs)
{
    // Codes other than 2 and 3, unknown ones included, count as single rate.
    return fs == 2 || fs == 3;
}

} // namespace

// --- meters ---

void genericEditor::buildMeter(int unit)
{
    if (!m_server)
        return;
    // The type chooses the gain reduction meter: 49 shows GR, 50 and 51 show GR_51, and other
    // types show neither.
    const int type = effectType(unit);
    if (m_utility && m_installed) {
        smallMeter->show();
        largeMeter->hide();
        GR->setVisible(type == kMultiBandDynamics);
        GR_51->setVisible(type == kComp51 || type == kCompand51);
        radioInOutMeterGroup->show();
    } else {
        // Without the utility, or before the editor is installed, every meter widget and the
        // in/out choice go. The large meter is hidden in both branches.
        for (QWidget* w : {static_cast<QWidget*>(largeMeter), static_cast<QWidget*>(smallMeter),
                           static_cast<QWidget*>(GR), static_cast<QWidget*>(GR_51),
                           static_cast<QWidget*>(radioInOutMeterGroup)})
            w->hide();
    }
}

// Mode 1 shows the small meter, 0 and 2 hide it, and other values leave it as it is.
void genericEditor::updateMeter(int mode)
{
    if (mode == 1)
        smallMeter->show();
    else if (mode == 0 || mode == 2)
        smallMeter->hide();
}

// The value passed is ignored: the position is read from the server again, so a call with any
// argument brings the meters and labels up to date.
void genericEditor::handle_FxMeterInOutChanged(int)
{
    if (!m_server)
        return;
    TMemAPIBasic& server = *m_server;
    const bool outputs =
        server.getIndParam(kBackupEffectElement, kEffectMeterPosIndex, m_unit) != 0;
    const QString prefix = outputs ? QStringLiteral("FEkMeterEffectRaw/kMeterOut")
                                   : QStringLiteral("FEkMeterEffectRaw/kMeterIn");
    // The meter leaves its old address before the name changes, and is assigned to the unit's
    // channel under the new one.
    const auto readdress = [&](CMeter* meter, int n) {
        meter->disconnectMemAPI();
        meter->setNamedAddress(prefix + QString::number(n));
        server.assignServerChannel(meter, m_unit);
    };
    // Meter names count from 1: index 0 becomes kMeterIn1 or kMeterOut1, index 7 the eighth.
    for (int i = 0; i < 8; ++i)
        readdress(effect_large_meter[i], i + 1);
    // The small pair takes the same two addresses as the first two large meters.
    for (int i = 0; i < 2; ++i)
        readdress(effect_small_meter[i], i + 1);

    // Stays empty when no channel map is found, which clears both labels instead of leaving the
    // last unit's channels there.
    QString text;
    FX_CHN map{};
    if (FxMeterChannels::channelMap(server, m_unit, map)) {
        const std::uint8_t* channels = outputs ? map.outChannel : map.inChannel;
        text = FxMeterChannels::channelText(channels[0], channels[1]);
    }
    FxChInfoLabel_l->setText(text);
    FxChInfoLabel_s->setText(text);
    // simplified() turns line breaks and runs of spaces into single spaces, so the text fits on
    // one line.
    effectLabel2->setText(EffectTexts::ioText(server, effectType(m_unit)).simplified());
}

// --- effect event messages ---

void genericEditor::sendEffectEvent(int code, bool press)
{
    if (!m_server)
        return;
    // Without a transport the event is dropped, and the caller is not told.
    TMIDIProxyInOut* transport = m_server->transport();
    if (!transport)
        return;
    const NS_SysExMessages::Bytes message =
        NS_SysExMessages::effectEvent(m_server->midiCommunicationChannel(), code, press, m_unit);
    if (!message.empty())
        transport->write(int(message.size()), message.data());
}

void genericEditor::AutoPanTriggerEvent()
{
    sendEffectEvent(NS_SysExMessages::kAutoPanTrigger, true);
}

void genericEditor::AutoPanResetEvent()
{
    sendEffectEvent(NS_SysExMessages::kAutoPanReset, true);
}

void genericEditor::FreezeRecEvent()
{
    sendEffectEvent(NS_SysExMessages::kFreezeRecord, true);
}

void genericEditor::FreezePlayPressEvent()
{
    sendEffectEvent(NS_SysExMessages::kFreezePlay, true);
}

// The one event sent with press false; it ends what FreezePlayPressEvent began, so the two slots
// belong to the two edges of one key.
void genericEditor::FreezePlayReleaseEvent()
{
    sendEffectEvent(NS_SysExMessages::kFreezePlay, false);
}

// --- freeze progress, tap tempo, sampling rate ---

void genericEditor::setFrzPrgBarMax(int fs)
{
    // 0x3FFFF is 262,143 and 0x1FFFF is 131,071, the last positions of 262,144 and 131,072
    // samples.
    m_progressMax = doubleRate(fs) ? 0x3FFFF : 0x1FFFF;
    FrzprogressBar->setMaximum(m_progressMax);
}

void genericEditor::handle_FrzPrgBarChanged(int)
{
    if (!m_server)
        return;
    const int elapsed = m_server->getIndParam(kBackupEffectElement, kEffectRecTimerIndex, m_unit);
    // Set before the value, so that the value is measured against the range of the current rate.
    FrzprogressBar->setMaximum(m_progressMax);
    // The bar ignores a value outside its range; the console's timer never runs past the end.
    FrzprogressBar->setValue(std::clamp(elapsed, 0, m_progressMax));
}

// Beats per minute rounded down, or -1 for no tempo: 500 ms gives 120, 450 ms gives 133 and 3000
// ms, the longest accepted, 20. Zero is refused before the division.
int genericEditor::tapTempo(int intervalMs)
{
    if (intervalMs <= 0 || intervalMs > kLongestTapMs)
        return -1;
    return int(std::floor(1000.0 / double(intervalMs) * 60.0));
}

void genericEditor::tapTime()
{
    tapTimeAt(QTime::currentTime());
}

void genericEditor::tapTimeAt(const QTime& now)
{
    int interval = 0;
    if (m_tapTime.isValid()) {
        // From 23:59:59.800 to 00:00:00.300 msecsTo gives -86,399,500; a day added makes it 500
        // ms, or 120 bpm.
        interval = m_tapTime.msecsTo(now);
        // Taps on either side of midnight.
        if (interval < 0)
            interval += kDayMs;
    }
    // Stored even when the interval is refused, so after a long pause one tap starts the count and
    // the next gives a tempo. The first tap of all has interval 0 and emits nothing.
    m_tapTime = now;
    const int bpm = tapTempo(interval);
    if (bpm >= 0)
        emit elapsedBPM(bpm);
}

void genericEditor::handle_sampleFreqChanged(int fs)
{
    if (!m_server)
        return;
    const int type = effectType(m_unit);
    setFrzPrgBarMax(fs);
    // Only a TMemAPI has element memory to adjust; with another server just the bar and the dials
    // follow the rate.
    if (auto* console = dynamic_cast<TMemAPI*>(m_server); console && console->memory()) {
        console->lock();
        fx_frzClipSample(console->memory()->GetElements(), m_unit);
        console->unlock();
    }
    // Texts that depend on the rate are redrawn.
    for (int i = 1; i <= kPositionCount; ++i) {
        // Group names count from 1 but display positions from 0, hence i - 1 below. A position
        // without a group or an address is passed over.
        auto* group = findChild<QFrame*>(QStringLiteral("dialGroup_%1").arg(i));
        FX_MEMAPI_ADR address;
        if (!group || fx_cnvDispToAdrOfs(std::uint8_t(type), std::uint8_t(i - 1), &address) != 1)
            continue;
        if (CDial* dial = group->findChild<CDial*>())
            dial->reloadMemoryAPIValues();
    }
}

// --- effect units ---

void genericEditor::handle_unitChange(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    // The unit's key is lit and every other put out: in a slave window no console value puts
    // out the old key, and the key clicked may lie on either side of it.
    if (m_currentUnitGroup) {
        // The search ends at the first id without a button, so ids must run from 0 without a gap.
        // The key is matched by its onValue, not its id.
        for (int id = 0; QAbstractButton* b = m_currentUnitGroup->find(id); ++id) {
            auto* radio = qobject_cast<CRadioButton*>(b);
            if (radio && radio->onValue() == unit) {
                m_currentUnitGroup->setButton(id);
                break;
            }
        }
    }
    buildUI(unit);
}

void genericEditor::handle_radioButtonGroup(int id)
{
    if (!m_currentUnitGroup)
        return;
    // The id only finds the key; the unit is the key's onValue.
    if (auto* b = qobject_cast<CRadioButton*>(m_currentUnitGroup->find(id)))
        handle_unitChange(b->onValue());
}

// Swaps the visible key group and makes it the one handle_unitChange and handle_radioButtonGroup
// search; setKarstel does the reverse.
void genericEditor::setQuillon()
{
    radioButtonGroup->hide();
    radioButtonGroupQuillon->show();
    m_currentUnitGroup = radioButtonGroupQuillon;
}

void genericEditor::setKarstel()
{
    radioButtonGroupQuillon->hide();
    radioButtonGroup->show();
    m_currentUnitGroup = radioButtonGroup;
}

void genericEditor::setSlaveWindow(bool slave)
{
    m_slave = slave;
}

bool genericEditor::isSlaveWindow() const
{
    return m_slave;
}
