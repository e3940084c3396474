#include "console/CEmulatedConsole.h"

#include "ElementNumbers.h"

#include "console/CConsoleEffectUnits.h"
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneRecordLoad.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/NS_LookupUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t kAllKinds = CElement::kAllDirtyKinds;
constexpr std::uint8_t kAll = 0x7F;

// The effect units and the parameters their freeze and auto-pan keys drive.
constexpr std::size_t kEffectUnits = 4;
constexpr std::uint32_t kEffectTypeIndex = 49;
constexpr std::uint32_t kEffectPlayFlag = 2;
constexpr std::uint32_t kEffectRecFlag = 3;
constexpr std::uint32_t kEffectRecTimer = 4;
constexpr std::uint32_t kEffectPanTrig = 5;
constexpr std::int32_t kFreezeType = 41;
constexpr std::int32_t kAutoPan51Type = 45;
// The effect units' meters: kind 6, their gain reduction from point 16.
constexpr std::uint8_t kEffectMeterKind = 6;
constexpr std::uint8_t kEffectGainReductionPoint = 16;
constexpr double kDeepestReduction = 400.0;
// The gain-reduction points of the channel meters: the compressor's of every channel kind
// (inputs 0, buses 1, AUX 2, matrix 3, stereo 4) and the gate's of the inputs.
constexpr std::uint8_t kCompGainReductionPoint = 3;
constexpr std::uint8_t kGateGainReductionPoint = 5;

bool isChannelGainReduction(std::uint8_t kind, std::uint8_t point)
{
    return (kind <= 4 && point == kCompGainReductionPoint) ||
           (kind == 0 && point == kGateGainReductionPoint);
}

// The console's solo state (kBackupSolo): its own solo and the cascade's, each on or off and
// the kind of solo (input or output channels or groups, or all off).
constexpr std::uint32_t kSoloLocal = 0;
constexpr std::uint32_t kSoloGlobal = 1;
constexpr std::uint32_t kSoloInOutLocal = 2;
constexpr std::uint32_t kSoloInOutGlobal = 3;
constexpr std::uint32_t kSoloInOutGlobalBK = 4;
constexpr std::int32_t kSoloAllOff = 2;

// The pair elements by channel word base: input, bus, AUX, matrix, stereo.
constexpr int kPairElements[5] = {23, 38, 51, 64, 74};

struct ModuleLibrary
{
    int library;
    char category; // 0: no library behind the module code
};

// Module code of a function message to the library it acts on and that library's category.
constexpr ModuleLibrary kModules[12] = {
    {0, 'm'}, {4, 'Q'}, {2, 'G'}, {3, 'Y'}, {6, 'E'}, {5, 0},
    {1, 'H'}, {7, 'R'}, {8, 'O'}, {9, 0},   {10, 0},  {11, 'a'},
};

// The library's internal entry number from a function message's entry word.
std::uint16_t entryFromWire(int library, std::uint16_t x)
{
    if (x == 8192)
        return 0;
    if (library == 11 || library == 2 || library == 3 || library == 4 || library == 6)
        return x;
    return std::uint16_t(x + 1);
}

// Whether the module code has the function (f and operation bits).
bool functionExists(std::uint8_t f, std::uint8_t operationBits, std::uint8_t module)
{
    if (module > 11)
        return false;
    if (f == 0x10)
        return true;
    if (operationBits == 0x00 || operationBits == 0x40)
        return module == 0 || module == 11;
    if (operationBits == 0x20)
        return module == 0;
    return false;
}

} // namespace

CEmulatedConsole::CEmulatedConsole(std::uint8_t deviceNumber)
    : m_memory(std::make_unique<CMixerMemory>()), m_automix(std::make_unique<CAutomixLibrary>()),
      m_bulk(*m_memory, *m_automix), m_device(std::uint8_t(deviceNumber & 0x0F))
{
    NS_LookupUtility::AddRef();
    m_memory->Initialize();
    m_memory->PowerOnReset();
    CConsoleEffectUnits::powerOn(*m_memory);
    m_automix->Initialize(m_memory->GetElements());
    // No automix plays on a console that has just been switched on.
    m_automixInfo = {1, 0, 0, 0};
    const CElement* solo = m_memory->GetElements()[kBackupSolo];
    m_localSolo = {solo->GetIndParam(0, kSoloLocal), solo->GetIndParam(0, kSoloInOutLocal)};
}

CEmulatedConsole::~CEmulatedConsole()
{
    NS_LookupUtility::Release();
}

void CEmulatedConsole::setDeviceNumber(std::uint8_t deviceNumber)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_device = std::uint8_t(deviceNumber & 0x0F);
}

std::uint8_t CEmulatedConsole::deviceNumber() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_device;
}

void CEmulatedConsole::setSink(Sink sink)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.setSink(std::move(sink));
}

void CEmulatedConsole::setTimedSink(CConsoleOutput::TimedSink sink, std::int64_t leadUs)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.setTimedSink(std::move(sink), leadUs);
}

void CEmulatedConsole::setPaced(bool paced)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.setPaced(paced);
}

void CEmulatedConsole::dropNext(unsigned count)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.dropNext(count);
}

void CEmulatedConsole::delayNext(unsigned count, std::int64_t delayMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.delayNext(count, delayMs);
}

void CEmulatedConsole::corruptNext(std::size_t offset)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.corruptNext(offset);
}

void CEmulatedConsole::truncateNext(std::size_t keepBytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.truncateNext(keepBytes);
}

void CEmulatedConsole::corruptNextDumps(unsigned count)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.corruptNextDumps(count);
}

void CEmulatedConsole::truncateNextDumps(unsigned count)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.truncateNextDumps(count);
}

void CEmulatedConsole::clearFaults()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_output.clearFaults();
}

std::size_t CEmulatedConsole::queuedOutputBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_output.queuedBytes();
}

std::size_t CEmulatedConsole::queuedAnswerBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_output.queuedAnswerBytes();
}

std::uint64_t CEmulatedConsole::outputBytesReleased() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_output.bytesReleased();
}

std::vector<ConsoleMessage> CEmulatedConsole::functionLog() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_functions;
}

bool CEmulatedConsole::metersRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return !m_meterGroups.empty();
}

bool CEmulatedConsole::timeCodeRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_timeCodeRunning;
}

std::uint64_t CEmulatedConsole::messagesHandled() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_handled;
}

std::uint64_t CEmulatedConsole::messagesIgnored() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_ignored;
}

std::vector<std::uint8_t> CEmulatedConsole::indexTable(std::uint8_t table) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<std::uint8_t> bytes;
    if (table == 11) {
        bytes.resize(m_automix->GetLibIndexTableSize());
        m_automix->GetLibIndexTable(reinterpret_cast<std::uint16_t*>(bytes.data()));
    } else if (CSceneMemory* scenes = m_memory->GetSceneMemory()) {
        bytes.resize(scenes->GetLibIndexTableSize());
        scenes->GetLibIndexTable(reinterpret_cast<std::uint16_t*>(bytes.data()));
    }
    return bytes;
}

void CEmulatedConsole::tick(std::int64_t nowMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_nowMs = nowMs;
    if (!m_onlineSent || nowMs - m_lastOnlineMs >= kDefaultOnlineIntervalMs) {
        m_onlineSent = true;
        m_lastOnlineMs = nowMs;
        send(CConsoleMessageEncoder::onlineAnswer(m_device), true, true);
    }
    for (auto it = m_meterGroups.begin(); it != m_meterGroups.end();)
        it = nowMs - it->second.requestedMs > kMeterLapseMs ? m_meterGroups.erase(it)
                                                            : std::next(it);
    // The levels of a round still on the cable make the next round wait: a console sends its
    // meters only into a free output, so that they cannot pile up ahead of its answers.
    if (!m_meterGroups.empty() && nowMs - m_lastMeterMs >= kMeterIntervalMs &&
        m_output.queuedBytes() == 0) {
        m_lastMeterMs = nowMs;
        for (const auto& [key, group] : m_meterGroups) {
            const auto kind = std::uint8_t(key >> 16);
            const auto point = std::uint8_t((key >> 8) & 0xFF);
            const auto first = std::uint8_t(key & 0xFF);
            std::vector<std::int32_t> levels(group.count, m_meterLevel);
            if (m_meterLevel < 0)
                for (std::size_t i = 0; i < levels.size(); ++i)
                    levels[i] = movingMeterLevel(kind, point, first + std::uint32_t(i), nowMs);
            send(CConsoleMessageEncoder::meterReply(m_device, kind, point, first, levels), true,
                 true);
        }
    }
    advanceFreezeRecording();
    m_output.tick(nowMs);
}

std::size_t CEmulatedConsole::meterGroupCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_meterGroups.size();
}

std::size_t CEmulatedConsole::meterRoundBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::size_t total = 0;
    for (const auto& [key, group] : m_meterGroups)
        total += CConsoleMessageEncoder::meterReply(m_device, 0, 0, 0,
                                                    std::vector<std::int32_t>(group.count, 0))
                     .size();
    return total;
}

void CEmulatedConsole::setMeterLevel(std::int32_t level)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_meterLevel = level < 0 ? -1 : level & 0x3FFF;
}

void CEmulatedConsole::setSteadyMeterLevel(std::int32_t level)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_steadyMeterLevel = level < 0 ? -1 : level & 0x3FFF;
}

std::int32_t CEmulatedConsole::movingMeterLevel(std::uint8_t kind, std::uint8_t point,
                                                std::uint32_t channel, std::int64_t nowMs) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The fader and on switch of the channel the meter belongs to; the other meters run at
    // full scale.
    int fader = -1;
    int on = -1;
    switch (kind) {
    case 0:
        fader = kInputFader, on = kInputChannelOn;
        break;
    case 1:
        fader = kBusFader, on = kBusChannelOn;
        break;
    case 2:
        fader = kAUXFader, on = kAUXChannelOn;
        break;
    case 4:
        fader = kStereoFader, on = kStereoChannelOn;
        break;
    default:
        break;
    }
    double scale = 1.0;
    if (fader >= 0) {
        const CElement* f = m_memory->GetElements()[fader];
        const CElement* o = m_memory->GetElements()[on];
        if (channel >= f->GetNumChannels() || channel >= o->GetNumChannels())
            return 0;
        if (o->GetIndParam(channel, 0) == 0)
            return isChannelGainReduction(kind, point) ? 4095 : 0;
        const std::int32_t max = f->GetIndParamMax(0, channel);
        const std::int32_t min = f->GetIndParamMin(0, channel);
        scale = max > min ? double(f->GetIndParam(channel, 0) - min) / double(max - min) : 0.0;
    }
    // A slow swing of a few seconds, each channel and meter point at its own phase.
    const double phase = double(nowMs) / 1000.0 * 1.7 + channel * 0.9 + point * 0.4;
    const bool steady = m_steadyMeterLevel >= 0;
    const double swing = steady ? 1.0 : 0.55 + 0.45 * std::sin(phase);
    // An effect's gain-reduction meters (points 16 to 23) rest at 4095, no reduction, and dip
    // by up to about 9 dB with the signal.
    if (kind == kEffectMeterKind && point >= kEffectGainReductionPoint &&
        point < kEffectGainReductionPoint + 8)
        return std::int32_t(4095.0 - swing * kDeepestReduction);
    // So do a channel's compressor and gate gain reduction, as far as its fader lets signal
    // through; a closed or switched-off channel reduces nothing.
    if (isChannelGainReduction(kind, point)) {
        if (fader >= 0 && scale <= 0.0)
            return 4095;
        return std::int32_t(4095.0 - swing * scale * kDeepestReduction);
    }
    // The console's meter values rise about 43 a dB up to 4095 at 0 dB; a full fader peaks a
    // few dB below that, as a mix does, so the meters move through their scale.
    const double loudest = steady ? double(m_steadyMeterLevel) : 3900.0;
    return std::clamp(std::int32_t(swing * scale * loudest), std::int32_t(0), std::int32_t(0x3FFF));
}

bool CEmulatedConsole::sendTimeCode(const std::array<std::uint8_t, 5>& bytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_timeCodeRunning)
        return false;
    send(CConsoleMessageEncoder::timeCode(m_device, bytes), true);
    return true;
}

void CEmulatedConsole::send(std::vector<std::uint8_t> message, bool unasked, bool ownClock)
{
    m_output.send(std::move(message), m_nowMs, !unasked, ownClock);
}

void CEmulatedConsole::receive(const std::uint8_t* bytes, std::size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t b = bytes[i];
        if (b >= 0xF8)
            continue; // real-time bytes may fall anywhere on the wire
        if (b == 0xF0) {
            if (m_inMessage)
                ++m_ignored; // the message before it never ended
            m_partial.assign(1, b);
            m_inMessage = true;
            continue;
        }
        if (!m_inMessage)
            continue;
        if (b == 0xF7) {
            m_partial.push_back(b);
            m_inMessage = false;
            const std::vector<std::uint8_t> message = std::move(m_partial);
            m_partial.clear();
            receiveMessage(message.data(), message.size());
            continue;
        }
        if (b & 0x80) {
            // Any other status byte ends the System Exclusive message unfinished.
            m_inMessage = false;
            m_partial.clear();
            ++m_ignored;
            continue;
        }
        m_partial.push_back(b);
    }
}

bool CEmulatedConsole::receiveMessage(const std::uint8_t* bytes, std::size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    ConsoleMessage message;
    const bool ok = CConsoleMessageDecoder::decode(bytes, length, message) &&
                    message.device == m_device && handle(message);
    ++(ok ? m_handled : m_ignored);
    if (ok)
        followLocalSolo();
    return ok;
}

bool CEmulatedConsole::handle(const ConsoleMessage& message)
{
    using Kind = ConsoleMessage::Kind;
    switch (message.kind) {
    case Kind::ParameterChange:
        return applyParameterChange(message);
    case Kind::ParameterRequest:
        return answerParameterRequest(message);
    case Kind::Function:
        return applyFunction(message);
    case Kind::Pair:
        return applyPair(message);
    case Kind::IndexTable:
        return applyIndexTable(message);
    case Kind::IndexTableRequest:
        if (message.table != 0 && message.table != 11)
            return false;
        send(
            CConsoleMessageEncoder::indexTable(m_device, message.table, indexTable(message.table)));
        return true;
    case Kind::MeterRequest: {
        const std::uint8_t count = message.meterKey[3];
        if (count == 0 || count > 64)
            return false;
        const std::uint32_t key = std::uint32_t(message.meterKey[0]) << 16 |
                                  std::uint32_t(message.meterKey[1]) << 8 | message.meterKey[2];
        if (m_meterGroups.empty())
            m_lastMeterMs = m_nowMs - kMeterIntervalMs; // the first levels go out at the next tick
        m_meterGroups[key] = MeterGroup{count, m_nowMs};
        return true;
    }
    case Kind::MeterStop:
        m_meterGroups.clear();
        return true;
    case Kind::MeterReply:
        return false; // only a console sends it
    case Kind::TimeCodeRequest:
        m_timeCodeRunning = message.timeCode == 0x00;
        return true;
    case Kind::OnlineAnswer:
        return false; // only a console sends it
    case Kind::BulkRequest:
        return answerBulkRequest(message);
    case Kind::BulkDump:
        return applyBulkDump(message);
    case Kind::EffectEvent:
        return applyEffectEvent(message);
    }
    return false;
}

bool CEmulatedConsole::applyEffectEvent(const ConsoleMessage& message)
{
    if (message.unit >= kEffectUnits || message.eventCode > 3 || message.press > 1)
        return false;
    m_effectEvents.push_back(message);
    const std::uint32_t unit = message.unit;
    const std::int32_t type = m_memory->GetElements()[kEffect]->GetIndParam(unit, kEffectTypeIndex);
    const bool press = message.press == 1;
    // A key that the unit's effect has not does nothing on the console, as its surface keys.
    switch (message.eventCode) {
    case 0: // freeze play: plays while held
        if (type == kFreezeType)
            setFromConsole(kBackupEffect, kEffectPlayFlag, unit, press ? 1 : 0);
        break;
    case 1: // freeze record: a press starts a recording, which ends by itself
        if (type == kFreezeType && press && m_freezeRecordStartMs[unit] < 0) {
            m_freezeRecordStartMs[unit] = m_nowMs;
            m_freezeReportMs[unit] = m_nowMs;
            setFromConsole(kBackupEffect, kEffectRecTimer, unit, 0);
            setFromConsole(kBackupEffect, kEffectRecFlag, unit, 1);
        }
        break;
    case 2: // auto-pan trigger
        if (type == kAutoPan51Type && press)
            setFromConsole(kBackupEffect, kEffectPanTrig, unit, 1);
        break;
    case 3: // auto-pan reset
        if (type == kAutoPan51Type && press)
            setFromConsole(kBackupEffect, kEffectPanTrig, unit, 0);
        break;
    }
    return true;
}

void CEmulatedConsole::advanceFreezeRecording()
{
    CElement* backup = m_memory->GetElements()[kBackupEffect];
    for (std::uint32_t unit = 0; unit < kEffectUnits; ++unit) {
        const std::int64_t start = m_freezeRecordStartMs[unit];
        if (start < 0)
            continue;
        const std::int32_t full = backup->GetIndParamMax(kEffectRecTimer, unit);
        const std::int64_t elapsed = std::max<std::int64_t>(0, m_nowMs - start);
        if (elapsed >= kFreezeRecordMs) {
            m_freezeRecordStartMs[unit] = -1;
            setFromConsole(kBackupEffect, kEffectRecTimer, unit, full);
            setFromConsole(kBackupEffect, kEffectRecFlag, unit, 0);
            continue;
        }
        if (m_nowMs - m_freezeReportMs[unit] < kFreezeReportMs)
            continue;
        m_freezeReportMs[unit] = m_nowMs;
        setFromConsole(kBackupEffect, kEffectRecTimer, unit,
                       std::int32_t(std::int64_t(full) * elapsed / kFreezeRecordMs));
    }
}

void CEmulatedConsole::setFromConsole(int global, std::uint32_t index, std::uint32_t channel,
                                      std::int32_t value)
{
    if (m_memory->GetElements()[global]->SetIndParamAndDirty(channel, index, value, kAllKinds) == 0)
        sendChange(global, index, channel);
}

std::vector<ConsoleMessage> CEmulatedConsole::effectEventLog() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_effectEvents;
}

bool CEmulatedConsole::freezeRecording(std::uint8_t unit) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return unit < kEffectUnits && m_freezeRecordStartMs[unit] >= 0;
}

bool CEmulatedConsole::addresses(const ConsoleMessage& message, int& global,
                                 std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const
{
    out.clear();
    global = NS_LookupUtility::globalElement(message.addressKind, message.element);
    if (global < 0)
        return false;
    const std::uint8_t index = message.index;
    const std::uint8_t channel = message.channel;
    const CElement* element = m_memory->GetElements()[global];
    const std::uint32_t numParams = element->GetNumParams();
    // An element without channels still answers for channel 0, with its defaults.
    const std::uint32_t numChannels = std::max<std::uint32_t>(element->GetNumChannels(), 1);
    const bool allIndexes = numParams <= 127 && index == kAll;
    const bool allChannels = numChannels <= 127 && channel == kAll;
    if (!allIndexes && index >= numParams)
        return false;
    if (!allChannels && channel >= numChannels)
        return false;
    const std::uint32_t i0 = allIndexes ? 0 : index;
    const std::uint32_t i1 = allIndexes ? numParams : index + 1u;
    const std::uint32_t c0 = allChannels ? 0 : channel;
    const std::uint32_t c1 = allChannels ? numChannels : channel + 1u;
    for (std::uint32_t i = i0; i < i1; ++i)
        for (std::uint32_t c = c0; c < c1; ++c)
            out.emplace_back(i, c);
    return true;
}

std::int32_t CEmulatedConsole::read(int global, std::uint32_t index, std::uint32_t channel) const
{
    if (global == kAutomixInfo)
        return index < m_automixInfo.size() ? m_automixInfo[index] : 0;
    return m_memory->GetElements()[global]->GetIndParam(channel, index);
}

bool CEmulatedConsole::writeFromEditor(int global, std::uint32_t index, std::uint32_t channel,
                                       std::int32_t value, bool runRules)
{
    if (global == kAutomixInfo) {
        if (index >= m_automixInfo.size())
            return false;
        m_automixInfo[index] = value;
        return true;
    }
    // The editor sends the one parameter a user changed and the console moves its partners by
    // its own rules, as the editor's model did; the forms that carry many values bring every
    // value already linked, so the rules stay out of their way.
    const std::uint8_t rules = m_memory->GetGroupPairEnable();
    m_memory->SetGroupPairEnable(runRules ? rules : 0);
    const int result =
        m_memory->GetElements()[global]->SetIndParamAndDirty(channel, index, value, kAllKinds);
    m_memory->SetGroupPairEnable(rules);
    return result == 0 || result == -4;
}

bool CEmulatedConsole::applyParameterChange(const ConsoleMessage& message)
{
    int global = -1;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> targets;
    if (!addresses(message, global, targets))
        return false;
    const CElement* element = m_memory->GetElements()[global];
    // All indexes and all channels at once is a form a console does not apply.
    if (element->GetNumParams() <= 127 && message.index == kAll &&
        std::max<std::uint32_t>(element->GetNumChannels(), 1) <= 127 && message.channel == kAll)
        return true;
    if (message.values.size() != targets.size())
        return false;
    bool any = false;
    const bool single = targets.size() == 1;
    // A new effect type from the editor: the unit loads the type's factory setting and tells the
    // editor every word of it, as the type itself is already the editor's.
    if (single && isEffectType(global, targets[0].first)) {
        const auto [index, channel] = targets[0];
        // A type the console does not know is no effect to load; clamped into range it would
        // be another one.
        if (!CConsoleEffectUnits::knownType(message.values[0]))
            return false;
        const std::vector<std::int32_t> before = snapshot();
        const std::int32_t previous = read(global, index, channel);
        if (!writeFromEditor(global, index, channel, message.values[0], true))
            return false;
        if (read(global, index, channel) != previous)
            loadEffectType(channel, before);
        return true;
    }
    for (std::size_t k = 0; k < targets.size(); ++k)
        any |=
            writeFromEditor(global, targets[k].first, targets[k].second, message.values[k], single);
    return any;
}

bool CEmulatedConsole::isEffectType(int global, std::uint32_t index)
{
    return global == kEffect && index == CConsoleEffectUnits::kEffectType;
}

// Calls visit(global, index, channel, k) for every value the memory holds, k counting them in the
// order of a snapshot.
template <typename Visit>
static void forEachValue(CElement** elements, Visit visit)
{
    std::size_t k = 0;
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
        const CElement* element = elements[e];
        const std::uint32_t params = element->GetNumParams();
        const std::uint32_t channels = element->GetNumChannels();
        for (std::uint32_t i = 0; i < params; ++i)
            for (std::uint32_t c = 0; c < channels; ++c, ++k)
                visit(e, i, c, k);
    }
}

void CEmulatedConsole::loadEffectType(std::uint32_t unit, const std::vector<std::int32_t>& before)
{
    CConsoleEffectUnits::loadFactorySetting(*m_memory, unit);
    // The unit's whole setting goes out, changed or not, so that an editor whose model was not
    // in step with the unit has it all afterwards; then whatever else the load moved.
    for (std::uint32_t i = CConsoleEffectUnits::kEffectTitle1; i <= CConsoleEffectUnits::kEffectMix;
         ++i)
        sendChange(kEffect, i, unit);
    std::vector<std::int32_t> mark = before;
    CElement** elements = m_memory->GetElements();
    forEachValue(elements, [&](std::uint32_t e, std::uint32_t i, std::uint32_t c, std::size_t k) {
        if (int(e) == kEffect && c == unit &&
            (i <= CConsoleEffectUnits::kEffectMix || i == CConsoleEffectUnits::kEffectType))
            mark[k] = elements[e]->GetIndParam(c, i); // told above, or the editor's own
    });
    sendChangesSince(mark);
}

bool CEmulatedConsole::answerParameterRequest(const ConsoleMessage& message)
{
    int global = -1;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> targets;
    if (!addresses(message, global, targets))
        return false;
    std::vector<std::int32_t> values;
    values.reserve(targets.size());
    for (const auto& [index, channel] : targets)
        values.push_back(read(global, index, channel));
    // The answer carries the request's address bytes, 0x7F included.
    send(CConsoleMessageEncoder::blockParameterChange(
        m_device, message.addressKind, message.element, message.index, message.channel, values));
    return true;
}

bool CEmulatedConsole::applyFunction(const ConsoleMessage& message)
{
    const std::uint8_t operationBits = message.operation & 0x60;
    const std::uint8_t module = message.operation & 0x1F;
    if (!functionExists(message.function, operationBits, module))
        return false;
    const ModuleLibrary target = kModules[module];
    if (target.category == 0)
        return false; // libraries 5, 9 and 10 hold nothing
    const std::uint16_t entry = entryFromWire(target.library, message.entry);
    const unsigned code = unsigned(message.function) * 256 + operationBits;
    if (!runFunction(code, target.library, target.category, entry, message))
        return false;
    m_functions.push_back(message);
    return true;
}

bool CEmulatedConsole::runFunction(unsigned code, int library, char category, std::uint16_t entry,
                                   const ConsoleMessage& message)
{
    const std::vector<std::uint8_t>& operands = message.operands;
    const auto word = [&operands](std::size_t at) {
        return std::uint16_t((operands[at] << 7) | operands[at + 1]);
    };
    constexpr std::uint32_t planes = CLibraryBase::kAllPlanes;
    CLibraryBase* lib = library == 11 ? nullptr : m_memory->Library(std::uint32_t(library));
    if (library != 11 && lib == nullptr)
        return false;
    // The channel word of a recall or store: module kind and channel for the channel-strip
    // libraries, the effect unit for the effect library, nothing for the whole-console ones.
    std::uint16_t table = 0;
    std::uint16_t channel = 0;
    if ((code == 0x1000 || code == 0x1020) && operands.size() >= 2) {
        const std::uint16_t y = word(0);
        if (library >= 1 && library <= 4)
            table = std::uint16_t(y >> 7), channel = std::uint16_t(y & 0x7F);
        else if (library == 6)
            channel = y;
    }
    switch (code) {
    case 0x1000: // recall entry into the channel
        if (library == 11)
            return m_automix->Recall(entry) == 0;
        return std::int16_t(lib->Recall(table, channel, entry, planes)) == 0;
    case 0x1020: // store the channel into the entry
        if (library == 11)
            return false; // an automix is stored from its recording, not from a channel
        return std::int16_t(lib->Store(table, channel, entry, planes)) == 0;
    case 0x1040: { // title
        char title[CLibraryBase::kTitleLength + 1] = {};
        std::memcpy(title, operands.data(), std::min<std::size_t>(operands.size(), 16));
        if (library == 11)
            return m_automix->SetTitle(entry, title) == 0;
        return std::int16_t(lib->SetTitle(entry, title, planes)) == 0;
    }
    case 0x1060: // clear
        return m_bulk.clear(category, entry);
    case 0x1400: // protection
        return m_bulk.setProtected(category, entry, word(0) != 0);
    case 0x1420: { // the scene's input and output patch numbers
        auto* scenes = static_cast<CSceneMemory*>(lib);
        const std::uint16_t in = word(0);
        const std::uint16_t out = word(2);
        if (in > 0xFF || out > 0xFF)
            return false;
        return std::int16_t(scenes->SetInPatch(entry, std::uint8_t(in), planes)) == 0 &&
               std::int16_t(scenes->SetOutPatch(entry, std::uint8_t(out), planes)) == 0;
    }
    case 0x1440: { // scene sort, automix swap: both numbers as they travel
        const std::uint16_t second = word(0);
        if (library == 11)
            return m_automix->SwapLibrary(message.entry, second, 1, planes) == 0;
        return std::int16_t(
                   static_cast<CSceneMemory*>(lib)->SortScene(message.entry, second, planes)) == 0;
    }
    }
    return false;
}

bool CEmulatedConsole::applyPair(const ConsoleMessage& message)
{
    const unsigned base = message.first >> 7;
    if (base >= 5 || (message.second >> 7) != base)
        return false;
    const int global = kPairElements[base];
    CElement* element = m_memory->GetElements()[global];
    const std::uint32_t a = message.first & 0x7F;
    const std::uint32_t b = message.second & 0x7F;
    // The two channels of one pair, the one to copy from first; the flag byte asks for both
    // to be reset instead.
    if (a >= element->GetNumChannels() || b >= element->GetNumChannels() || (a ^ 1u) != b ||
        message.pairFlag > 1)
        return false;
    // The console makes the two channels equal as the editor did before it sent the message;
    // the pair switches follow as parameter changes of their own.
    return element->PairCopy(std::uint32_t(global), a, b, message.pairFlag, kAllKinds) == 0;
}

bool CEmulatedConsole::applyIndexTable(const ConsoleMessage& message)
{
    if (message.table == 11) {
        if (message.data.size() != m_automix->GetLibIndexTableSize())
            return false;
        return m_automix->SetLibIndexTable(
                   reinterpret_cast<const std::uint16_t*>(message.data.data())) == 0;
    }
    CSceneMemory* scenes = m_memory->GetSceneMemory();
    if (message.table != 0 || scenes == nullptr ||
        message.data.size() != scenes->GetLibIndexTableSize())
        return false;
    // A table that is no permutation of the scenes is refused whole.
    return std::int16_t(scenes->SetLibIndexTable(
               reinterpret_cast<const std::uint16_t*>(message.data.data()))) == 0;
}

bool CEmulatedConsole::answerBulkRequest(const ConsoleMessage& message)
{
    if (std::memcmp(message.tag.data(), CConsoleMessageEncoder::kBulkTag, 8) != 0)
        return false;
    const char category = message.category;
    const std::uint16_t number = CConsoleBulkStore::internalFromWire(category, message.number);
    std::vector<std::uint8_t> data;
    // An entry that names nothing, or that the memory cannot read, gets no answer.
    if (!m_bulk.contents(category, number, data))
        return false;
    const std::size_t chunk = CConsoleMessageEncoder::kBulkChunk;
    const std::size_t blocks = data.empty() ? 1 : (data.size() + chunk - 1) / chunk;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t from = k * chunk;
        const std::size_t to = std::min(data.size(), from + chunk);
        const std::vector<std::uint8_t> slice(data.begin() + std::ptrdiff_t(from),
                                              data.begin() + std::ptrdiff_t(to));
        send(CConsoleMessageEncoder::bulkDump(m_device, CConsoleMessageEncoder::kBulkTag, category,
                                              message.number, std::uint16_t(k),
                                              std::uint16_t(blocks - 1), slice));
    }
    return true;
}

bool CEmulatedConsole::applyBulkDump(const ConsoleMessage& message)
{
    if (std::memcmp(message.tag.data(), CConsoleMessageEncoder::kBulkTag, 8) != 0)
        return false;
    const std::uint16_t number =
        CConsoleBulkStore::internalFromWire(message.category, message.number);
    if (!CConsoleBulkStore::validNumber(message.category, number))
        return false;
    return m_bulk.receiveBlock(message.category, number, message.block, message.lastBlock,
                               message.data);
}

std::vector<std::int32_t> CEmulatedConsole::snapshot() const
{
    std::vector<std::int32_t> values;
    values.reserve(m_snapshotSize);
    CElement** elements = m_memory->GetElements();
    forEachValue(elements, [&](std::uint32_t e, std::uint32_t i, std::uint32_t c, std::size_t) {
        values.push_back(elements[e]->GetIndParam(c, i));
    });
    m_snapshotSize = values.size();
    return values;
}

void CEmulatedConsole::sendChange(int global, std::uint32_t index, std::uint32_t channel)
{
    NS_LookupUtility::element_s address{};
    NS_LookupUtility::address(global, address);
    send(CConsoleMessageEncoder::parameterChange(m_device, address.kind, address.element,
                                                 std::uint8_t(index), std::uint8_t(channel),
                                                 read(global, index, channel)));
}

bool CEmulatedConsole::set(const char* elementName, const char* paramName, std::uint32_t channel,
                           std::int32_t value)
{
    NS_LookupUtility::element_s address{};
    if (!NS_LookupUtility::lookup(address, elementName, paramName))
        return false;
    const int global = NS_LookupUtility::globalElement(address.kind, address.element);
    return global >= 0 && set(global, address.index, channel, value);
}

bool CEmulatedConsole::set(int global, std::uint32_t index, std::uint32_t channel,
                           std::int32_t value)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const bool done = setAtSurface(global, index, channel, value);
    followLocalSolo();
    return done;
}

bool CEmulatedConsole::setAtSurface(int global, std::uint32_t index, std::uint32_t channel,
                                    std::int32_t value)
{
    if (global < 0 || global >= int(CMixerMemory::kNumElements))
        return false;
    const CElement* element = m_memory->GetElements()[global];
    if (index >= element->GetNumParams() ||
        channel >= std::max<std::uint32_t>(element->GetNumChannels(), 1))
        return false;
    if (global == kAutomixInfo) {
        m_automixInfo[index] = value;
        sendChange(global, index, channel);
        return true;
    }
    if (isEffectType(global, index) && !CConsoleEffectUnits::knownType(value))
        return false;
    const std::vector<std::int32_t> before = snapshot();
    const int result =
        m_memory->GetElements()[global]->SetIndParamAndDirty(channel, index, value, kAllKinds);
    if (result == -4) {
        // The memory answers the same for a value it already holds and for one the console's
        // rules refused; only the first is a success.
        const std::int32_t lo = element->GetIndParamMin(index, channel);
        const std::int32_t hi = element->GetIndParamMax(index, channel);
        const std::int32_t asked = lo <= hi ? std::clamp(value, lo, hi) : value;
        if (element->GetIndParam(channel, index) == asked)
            return true; // nothing changed, nothing to tell
        sendChangesSince(before);
        return false;
    }
    if (result != 0)
        return false;
    sendChange(global, index, channel);
    if (isEffectType(global, index)) {
        // The type first, then the unit's new setting and what it moved.
        loadEffectType(channel, before);
        return true;
    }
    // Then every partner that the console's linked-parameter rules changed.
    sendChangesSince(before, global, index, channel);
    return true;
}

void CEmulatedConsole::sendChangesSince(const std::vector<std::int32_t>& before, int skipGlobal,
                                        std::uint32_t skipIndex, std::uint32_t skipChannel)
{
    const std::vector<std::int32_t> after = snapshot();
    forEachValue(m_memory->GetElements(), [&](std::uint32_t e, std::uint32_t i, std::uint32_t c,
                                              std::size_t k) {
        if (before[k] != after[k] && !(int(e) == skipGlobal && i == skipIndex && c == skipChannel))
            sendChange(int(e), i, c);
    });
}

bool CEmulatedConsole::loadEffectTypeAsFile(std::uint32_t unit, std::int32_t type)
{
    constexpr std::uint32_t kEffectUnits = 4;
    if (unit >= kEffectUnits || type < 0 || type > 0xFF)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return SceneRecordLoad::loadEffectType(*m_memory, int(unit), type) &&
           (read(kEffect, SceneRecordLoad::kEffectTypeIndex, unit) & 0xFF) == type;
}

LibraryCommand::Answer CEmulatedConsole::library(const std::string& command)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const std::vector<std::int32_t> before = snapshot();
    const LibraryCommand::Answer answer = LibraryCommand::Run(*m_memory, command, m_automix.get());
    if (answer.changed)
        sendChangesSince(before);
    followLocalSolo();
    return answer;
}

void CEmulatedConsole::followLocalSolo()
{
    // A console on its own is the whole of its solo cascade: when its own solo changes, the
    // global solo becomes its own, in the kind of solo it runs. When its solo is all off the
    // global kind returns to the output kind it keeps aside, and the console's rule for that
    // brings back the output solos it saved. Between such changes the global solo is left to
    // whoever sets it, as the master of a cascade does.
    CElement* solo = m_memory->GetElements()[kBackupSolo];
    const auto local = [solo] {
        return std::make_pair(solo->GetIndParam(0, kSoloLocal),
                              solo->GetIndParam(0, kSoloInOutLocal));
    };
    if (local() == m_localSolo)
        return;
    const std::int32_t localKind = solo->GetIndParam(0, kSoloInOutLocal);
    const std::int32_t globalKind =
        localKind == kSoloAllOff ? solo->GetIndParam(0, kSoloInOutGlobalBK) : localKind;
    const std::vector<std::int32_t> before = snapshot();
    if (solo->GetIndParam(0, kSoloInOutGlobal) != globalKind)
        solo->SetIndParamAndDirty(0, kSoloInOutGlobal, globalKind, kAllKinds);
    // Read again: bringing the saved solos back sets the local solo as well.
    solo->SetIndParamAndDirty(0, kSoloGlobal, solo->GetIndParam(0, kSoloLocal), kAllKinds);
    m_localSolo = local();
    sendChangesSince(before);
}

std::int32_t CEmulatedConsole::value(const char* elementName, const char* paramName,
                                     std::uint32_t channel) const
{
    NS_LookupUtility::element_s address{};
    if (!NS_LookupUtility::lookup(address, elementName, paramName))
        return 0;
    return value(NS_LookupUtility::globalElement(address.kind, address.element), address.index,
                 channel);
}

std::int32_t CEmulatedConsole::value(int global, std::uint32_t index, std::uint32_t channel) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (global < 0 || global >= int(CMixerMemory::kNumElements))
        return 0;
    return read(global, index, channel);
}
