#include "server/TMemAPI.h"

#include "ElementNumbers.h"

#include "appserver/TMarshallEvent.h"
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxAddressConversion.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CDefaultParam.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/MemAPITask.h"
#include "server/NS_SysExMessages.h"
#include "server/ServerLog.h"
#include "server/TMeterObserverProxy.h"
#include "server/TReplySlot.h"

#include <QMutexLocker>

#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

constexpr std::uint32_t kGEQLimitType = 35;
constexpr std::uint32_t kCompType = 3;
constexpr std::uint32_t kCompKnee = 8;
constexpr std::uint32_t kEffectPlayFlag = 2;
constexpr std::uint32_t kEffectRecFlag = 3;
constexpr std::uint32_t kEffectVUAdjust = 46;
constexpr std::uint32_t kKeySelectLayer = 23;
constexpr std::uint32_t kKeySelectSelCh = 24;
constexpr std::uint32_t kKeySelectSelRmt4 = 28;

bool isCompressor(std::uint32_t e)
{
    return e == kInputComp || e == kBusComp || e == kAUXComp || e == kMatrixComp ||
           e == kStereoComp;
}

bool isFader00dB(std::int32_t e)
{
    return e == static_cast<std::int32_t>(kBusFader) || e == static_cast<std::int32_t>(kAUXFader) ||
           e == static_cast<std::int32_t>(kMatrixFader) ||
           e == static_cast<std::int32_t>(kStereoFader);
}

bool isFader10dB(std::int32_t e)
{
    return e == static_cast<std::int32_t>(kInputFader) ||
           e == static_cast<std::int32_t>(kInFaderGrpMaster) ||
           e == static_cast<std::int32_t>(kOutFaderGrpMaster);
}

// The linked-parameter rules change the solo modes and the dim count, whose elements carry no
// display plane, so the change-notification thread never finds those changes; a write compares
// them before and after and tells their observers itself.
struct UnmarkedRuleTarget
{
    std::uint32_t element;
    std::uint32_t index;
};
constexpr UnmarkedRuleTarget kUnmarkedRuleTargets[] = {{kBackupSolo, 0}, {kBackupSolo, 1},
                                                       {kBackupSolo, 2}, {kBackupSolo, 3},
                                                       {kBackupSolo, 4}, {kBackupDimmBack, 0}};
constexpr std::size_t kNumUnmarkedRuleTargets = std::size(kUnmarkedRuleTargets);
using UnmarkedValues = std::array<std::int32_t, kNumUnmarkedRuleTargets>;

UnmarkedValues unmarkedValues(CMixerMemory* memory)
{
    UnmarkedValues values{};
    for (std::size_t k = 0; k < kNumUnmarkedRuleTargets; ++k) {
        const UnmarkedRuleTarget& t = kUnmarkedRuleTargets[k];
        values[k] = memory->GetElements()[t.element]->GetIndParam(0, t.index);
    }
    return values;
}

// The written parameter itself is alerted by the write.
void alertUnmarkedRuleTargets(TMemAPIBasic& server, CMixerMemory* memory,
                              const UnmarkedValues& before, std::uint32_t written,
                              std::uint32_t writtenIndex)
{
    const UnmarkedValues after = unmarkedValues(memory);
    for (std::size_t k = 0; k < kNumUnmarkedRuleTargets; ++k) {
        const UnmarkedRuleTarget& t = kUnmarkedRuleTargets[k];
        if (before[k] != after[k] && !(t.element == written && t.index == writtenIndex))
            server.alertObserver(TMemAPIBasic::buildUniqueKey(int(t.element), int(t.index), 0));
    }
}

} // namespace

TMemAPI::ReadHook TMemAPI::s_readHook;

TMemAPI::TMemAPI(IMIDIPortAccessor* port)
    : TMemAPIBasic("Briscai", port), m_memory(std::make_unique<CMixerMemory>()),
      m_consoleInput(*this), m_reader(m_consoleInput, TReplySlot::of(this))
{
    QMutexLocker<TMemAPI> guard(this);
    m_memory->Initialize();
    m_automix = std::make_unique<CAutomixLibrary>();
    m_automix->Initialize(m_memory->GetElements());
    // Console input lands in the model the editor reads and writes.
    m_consoleInput.attachMemory(m_memory.get());
    m_consoleInput.setPreferenceFlags(preferenceFlags());
    m_reader.setDeviceNumber(midiCommunicationChannel());
    m_meterObserver = std::make_unique<TMeterObserverProxy>(this);
    connectMeterInput();
    RegisterExtension(QStringLiteral(".Vesk"), QStringLiteral("Editor File"));
    RegisterExtension(smartMediaFileFormatExtension(), QStringLiteral("Console File"));
    connectLibraryInput();
    connectSyncInput();
    // No task runs yet, so the reset cannot wait for one under the lock.
    reset2defaults();
}

void TMemAPI::reset2defaults()
{
    // The defaults and the notifiers made again below look their parameters up by name; one use
    // of the name map for the whole reset keeps it from being built again for each of them.
    const CDefaultParam::NameScope names;
    TMemAPIBasic::reset2defaults();
    // Entries the console stored by itself belong to the session they were stored in: a fetch
    // still waiting would bring them into the new one.
    dropExternalStores();
    // The task scans the model that is about to change under it.
    terminateMemApiTaskObject();
    {
        QMutexLocker<TMemAPI> guard(this);
        suspendNotifications();
        m_memory->PowerOnReset();
        m_automix->SetToDefault();
        m_effectDisp.reset();
        CEffectDisp* display = nullptr;
        fx_displibInit(&display, m_memory->GetElements());
        m_effectDisp.reset(display);
        // The power-on state has nothing to send or show.
        for (std::uint32_t e = m_memory->GetNumElements(); e-- > 0;)
            if (CElement* el = m_memory->GetElements()[e])
                el->ResetAllParamDirty(dirtyAllFlags());
        m_internalLayer = 0;
        resumeNotifications();
    }
    notifyTaskObject(-1, mainThreadRunning());
    // The base part deleted the notifiers that keep the internal layer and empty undo.
    threadedConstructor();
}

void TMemAPI::threadedConstructor_bridge(QObject* server)
{
    if (auto* self = qobject_cast<TMemAPI*>(server))
        self->threadedConstructor();
}

void TMemAPI::threadedConstructor()
{
    if (terminating())
        return;
    if (!mainThreadRunning()) {
        postToAppServer(new TMarshallEvent(this, &TMemAPI::threadedConstructor_bridge));
        return;
    }
    QMutexLocker<TMemAPI> guard(this);
    if (CSimpleNotifier* layer = layerNotifier()) {
        connect(layer, &CSimpleNotifier::valueChanged, this, &TMemAPI::setInternalLayer,
                Qt::UniqueConnection);
        m_internalLayer = layer->getValue();
    }
    fsNotifier();
}

bool TMemAPI::consoleAnswering() const
{
    return hardOnline();
}

void TMemAPI::requestOnlineState()
{
    reqAutomixSeqStatus();
    reqSampleFreq();
}

void TMemAPI::broadcastOnlineStateTransition()
{
    TMemAPIBasic::broadcastOnlineStateTransition();
    if (m_automix && !terminating())
        m_automix->SetOnLine(online() && consoleAnswering());
}

void TMemAPI::modalStateChanged(bool modal)
{
    // A window command from the console must not open or close windows under a question.
    m_consoleInput.setWindowCommandsHeld(modal);
}

void TMemAPI::preferencesChanged(int key)
{
    TMemAPIBasic::preferencesChanged(key);
    m_consoleInput.setPreferenceFlags(preferenceFlags());
    // The console answers with the device number the editor sends with.
    if (key == TSystemPreferences::kDeviceNumber)
        m_reader.setDeviceNumber(midiCommunicationChannel());
}

TMemAPI::~TMemAPI()
{
    // A synchronisation still running reads this model: it ends first.
    terminateBulkTask(0x80000007L);
    {
        QMutexLocker syncGuard(&m_syncLock);
    }
    // The windows read this model and unregister from the server as they go: first of all.
    deleteEditorsForTermination();
    // Meter replies stop reaching the observer before it goes; its relay key goes with it.
    m_consoleInput.meterObserver = nullptr;
    m_consoleInput.timeCodeObserver = nullptr;
    m_consoleInput.functionHandler = nullptr;
    m_consoleInput.indexTableSizeHandler = nullptr;
    m_consoleInput.indexTableHandler = nullptr;
    m_consoleInput.categoryHandler = nullptr;
    m_consoleInput.bulkDumpHandler = nullptr;
    unregisterObserver(nullptr, kMeterObserverKey);
    m_meterBindings.clear();
    m_meterObserver.reset();
    // The task reads this model, so it stops before any of it goes.
    shutDownNotifications();
    TReplySlot::forget(this);
    m_consoleInput.attachMemory(nullptr);
}

void TMemAPI::setReadHook(ReadHook hook)
{
    s_readHook = std::move(hook);
}

int TMemAPI::read(int length, const void* data)
{
    if (s_readHook)
        return s_readHook(this, length, data);
    m_reader.read(length, data);
    // Console input marks only the planes the editor shows; the task alerts their relays.
    trigerMemAPITask(-1, 0, 0);
    // Console input marks the document through its writer; the document's bit is the server's.
    if (m_consoleInput.documentDirty()) {
        m_consoleInput.clearDocumentDirty();
        setDocumentDirty(true);
    }
    return length;
}

CElement* TMemAPI::element(std::uint32_t e) const
{
    if (!m_memory || e >= m_memory->GetElementArraySize())
        return nullptr;
    return m_memory->GetElements()[e];
}

std::uint32_t TMemAPI::getNumElements() const
{
    return m_memory ? m_memory->GetNumElements() : 0;
}

std::uint32_t TMemAPI::getNumParams(std::uint32_t e) const
{
    const CElement* el = element(e);
    return el ? el->GetNumParams() : 0;
}

std::uint32_t TMemAPI::getNumChannels(std::uint32_t e) const
{
    const CElement* el = element(e);
    return el ? el->GetNumChannels() : 0;
}

int TMemAPIBasic::translateElementIndex(int kind, int e)
{
    // Kind 0 numbers the elements as kind 1 does.
    if (kind == 0)
        kind = 1;
    const int base = NS_LookupUtility::firstGlobalOfKind(unsigned(kind));
    return base < 0 ? -1 : base + e;
}

bool TMemAPI::getLibBaseInfo(std::uint32_t e, int* kind, std::uint32_t* inKind)
{
    // The window element (kind 5) has no console address.
    if (e > 414)
        return false;
    *kind = NS_LookupUtility::kindOf(int(e));
    *inKind = std::uint32_t(NS_LookupUtility::numberInKind(int(e)));
    return true;
}

std::int32_t TMemAPI::getIndParam(std::uint32_t e, std::uint32_t index, int channel) const
{
    QMutexLocker<const TMemAPI> guard(this);
    if (e == kEffect) {
        FX_PRMINFO info;
        if (getFxParam(info, e, index, channel, FxRequest::kValue))
            return info.value;
    }
    if (e == kAutomixInfo && m_automix)
        return m_automix->GetConsoleInfo(index);
    const CElement* el = element(e);
    return el ? el->GetIndParam(std::abs(channel), index) : 0;
}

std::int32_t TMemAPI::getIndParamMin(std::uint32_t e, std::uint32_t index, int channel) const
{
    const std::uint32_t ch = std::abs(channel);
    if (e == kGEQ) {
        if (index < 4 || index > 34)
            return 0;
        switch (getIndParam(kGEQ, kGEQLimitType, channel)) {
        case 0:
            return -150;
        case 1:
            return -120;
        case 2:
            return -60;
        case 3:
            return -240;
        default:
            return 0;
        }
    }
    QMutexLocker<const TMemAPI> guard(this);
    if (e == kEffect) {
        FX_PRMINFO info;
        if (getFxParam(info, e, index, channel, FxRequest::kMinimum))
            return info.min;
        // The effect words hold no negative values, whatever their storage allows.
        constexpr std::uint32_t kEffectParam1 = 16, kEffectParam32 = 47;
        if (index >= kEffectParam1 && index <= kEffectParam32)
            return 0;
    }
    const CElement* el = element(e);
    return el ? el->GetIndParamMin(index, ch) : 0;
}

std::int32_t TMemAPI::getIndParamMax(std::uint32_t e, std::uint32_t index, int channel) const
{
    const std::uint32_t ch = std::abs(channel);
    lock();
    const CElement* el = element(e);
    std::int32_t value = el ? el->GetIndParamMax(index, ch) : 0;
    if (e == kEffect) {
        FX_PRMINFO info;
        if (getFxParam(info, e, index, channel, FxRequest::kMaximum))
            value = info.max;
    }
    unlock();
    if (e == kGEQ && index >= 4 && index <= 34) {
        switch (getIndParam(kGEQ, kGEQLimitType, channel)) {
        case 0:
            return 150;
        case 1:
            return 120;
        case 2:
            return 60;
        case 3:
            return 0;
        default:
            return value;
        }
    }
    if (e == kBackupEffect && index == kEffectVUAdjust)
        return 20;
    if (isCompressor(e) && index == kCompKnee && getIndParam(e, kCompType, channel) <= 1)
        return 5;
    return value;
}

std::int32_t TMemAPI::getIndParamDefault(std::uint32_t e, std::uint32_t index, int channel) const
{
    QMutexLocker<const TMemAPI> guard(this);
    if (e == kEffect) {
        FX_PRMINFO info;
        if (getFxParam(info, e, index, channel, FxRequest::kDefault))
            return info.defaultValue;
    }
    const CElement* el = element(e);
    if (!el)
        return 0;
    std::int32_t preset = 0;
    if (presetDefault(e, index, std::abs(channel), &preset))
        return preset;
    return el->GetIndParamDefault(index);
}

bool TMemAPI::presetDefault(std::uint32_t e, std::uint32_t index, std::uint32_t channel,
                            std::int32_t* value) const
{
    // Where the console's libraries hold the value a reset should give: the initial scene for
    // the pans, the gate or compressor preset of the kind the channel runs. The libraries carry
    // one channel of a gate or compressor, channel 0.
    constexpr std::uint16_t kSceneLibrary = 0, kGateLibrary = 2, kCompLibrary = 3;
    constexpr std::uint32_t kGateType = 5;
    std::uint16_t library = 0;
    std::uint16_t entry = 1;
    std::uint16_t fromChannel = 0;
    if (e == kInputChannelPan || e == kStereoToMatrixPan) {
        library = kSceneLibrary;
        fromChannel = static_cast<std::uint16_t>(channel);
    } else if (e == kInputGate) {
        library = kGateLibrary;
        entry = element(e)->GetIndParam(channel, kGateType) == 1 ? 2 : 1;
    } else if (isCompressor(e)) {
        library = kCompLibrary;
        switch (element(e)->GetIndParam(channel, kCompType)) {
        case 1:
            entry = 2;
            break;
        case 2:
            entry = 3;
            break;
        case 3:
            entry = 4;
            break;
        default:
            entry = 1;
            break;
        }
    } else {
        return false;
    }
    CLibraryBase** libraries = m_memory->GetLibraries();
    CLibraryBase* from = libraries ? libraries[library] : nullptr;
    if (!from || channel > 0xFFFF)
        return false;
    return from->ExtractIndParam(entry, e, index, fromChannel, value) == kMemStatusOK;
}

bool TMemAPI::getIndParamAltDefault(std::uint32_t e, std::uint32_t index, int,
                                    std::int32_t* out) const
{
    bool found = false;
    if (e == kInputFader && index == 0)
        found = true;
    else if (e == kInputAUX && index >= 2 && index <= 35 && (index - 2) % 3 == 0)
        found = true;
    else if ((e == kBusToMatrix || e == kAUXToMatrix || e == kStereoToMatrix) && index >= 1 &&
             index <= 15 && index % 2 == 1)
        found = true;
    if (out)
        *out = found ? 823 : 0;
    return found;
}

std::uint8_t TMemAPI::getIndParamDirty(std::uint32_t e, std::uint32_t index, int channel,
                                       std::uint32_t planes, std::uint8_t reset)
{
    QMutexLocker<TMemAPI> guard(this);
    CElement* el = element(e);
    return el && el->GetIndParamDirty(std::abs(channel), index, planes, reset) > 0 ? 1 : 0;
}

std::uint8_t TMemAPI::getElementDirty(std::uint32_t e, std::uint32_t planes) const
{
    lock();
    const CElement* el = element(e);
    const bool dirty = el && el->GetElementDirty(planes) > 0;
    unlock();
    return dirty ? 1 : 0;
}

int TMemAPI::nextDirtyElement(std::uint32_t from, std::uint32_t planes) const
{
    QMutexLocker<const TMemAPI> guard(this);
    return m_memory ? m_memory->GetDirtyElements()->next(planes, from, getNumElements()) : -1;
}

bool TMemAPI::marksDocument(std::uint32_t e)
{
    // The window commands and the key selections are the desk's, not the session's; the
    // sampling rate and the automix state are the console's own, asked for whenever it comes
    // online, and no document holds them: an answer that differs changes nothing to save.
    return e != kHlvrdWindow && e != kBackupKeySelect && e != kBackupCurrentFs && e != kAutomixInfo;
}

bool TMemAPI::excludedFromSend(std::uint32_t e, std::uint32_t index) const
{
    const std::uint32_t flags = preferenceFlags();
    if (e == kBackupKeySelect) {
        if (index >= kKeySelectSelCh && index <= kKeySelectSelRmt4)
            return !(flags & 1u);
        if (index == kKeySelectLayer)
            return !(flags & 4u);
    }
    return e == kBackupEffect && (index == kEffectPlayFlag || index == kEffectRecFlag);
}

int TMemAPI::setIndParam(int e, int index, int channel, std::int32_t value, std::uint32_t planes,
                         EPostAction post)
{
    if (e < 0 || index < 0)
        return -1;
    const std::uint32_t el = static_cast<std::uint32_t>(e);
    const std::uint32_t ix = static_cast<std::uint32_t>(index);
    const std::uint32_t ch = static_cast<std::uint32_t>(std::abs(channel));
    // The console-send plane is this write's own decision below, never the caller's.
    const std::uint32_t localPlanes = planes & ~hvFlags();
    int result = 0;
    UnmarkedValues unmarked{};
    {
        QMutexLocker<TMemAPI> guard(this);
        CElement* target = element(el);
        if (!target)
            return -1;
        const std::int32_t old = getIndParam(el, ix, channel);
        if (old == value)
            return 0;
        // The play and record flags are the console's own; a write of them changes nothing, so
        // it must not mark the document either.
        if (el == kBackupEffect && (ix == kEffectPlayFlag || ix == kEffectRecFlag))
            return 0;
        if (marksDocument(el))
            setDocumentDirty(true);
        unmarked = unmarkedValues(m_memory.get());
        // An effect value is the display's reading of its words: one knob may span two words,
        // and the console's rules tie further words to it. What the console is sent is every
        // stored word the write changed, and only those, whatever the display now reads.
        const bool effectWords = el == kEffect && ch < target->GetNumChannels();
        std::vector<std::int32_t> wordsBefore;
        if (effectWords)
            for (std::uint32_t k = 0; k < target->GetNumParams(); ++k)
                wordsBefore.push_back(target->GetIndParam(ch, k));
        // A write that never sends must not reach the console through the effect display
        // either: the console-send plane is marked below, by the post action alone.
        if (el == kEffect && setFxParam(el, ix, channel, value, localPlanes))
            result = 0;
        else
            result = target->SetIndParamAndDirty(ch, ix, value, localPlanes);
        if (post == kPost && !excludedFromSend(el, ix)) {
            if (effectWords) {
                for (std::uint32_t k = 0; k < wordsBefore.size(); ++k)
                    if (target->GetIndParam(ch, k) != wordsBefore[k])
                        target->SetIndParamDirty(ch, k, localPlanes | hvFlags());
            } else if (getIndParam(el, ix, channel) != old) {
                target->SetIndParamDirty(ch, ix, localPlanes | hvFlags());
            }
        }
    }
    alertUnmarkedRuleTargets(*this, m_memory.get(), unmarked, el, ix);
    trigerMemAPITask(e, index, channel);
    return result;
}

int TMemAPI::setIndParamAndDirty(int e, int index, int channel, std::int32_t value,
                                 std::uint32_t planes)
{
    if (e < 0 || index < 0)
        return -1;
    const std::uint32_t el = static_cast<std::uint32_t>(e);
    const std::uint32_t ix = static_cast<std::uint32_t>(index);
    // A console channel c comes as -1 - c: its own absolute value would be the next channel.
    const bool fromConsole = channel < 0;
    const int ch = fromConsole ? -1 - channel : channel;
    int result = 0;
    bool redirected = false;
    std::uint32_t converted = ix;
    bool paired = false;
    bool linking = false;
    bool displayRefused = false;
    UnmarkedValues unmarked{};
    {
        QMutexLocker<TMemAPI> guard(this);
        CElement* target = element(el);
        if (!target || ch >= int(target->GetNumChannels()))
            return -1;
        linking = m_memory->GetGroupPairEnable() != 0;
        constexpr std::uint32_t kEffectParam1 = 16;
        constexpr std::uint32_t kEffectParam32 = 47;
        if (!fromConsole && el == kEffect && ix >= kEffectParam1 && ix <= kEffectParam32) {
            int unit = 0;
            int position = 0;
            if (!m_effectDisp || !effectPosition(el, ix, ch, &unit, &position, &converted, &paired))
                return -108;
            redirected = true;
            const std::uint32_t answer = m_effectDisp->SetParam(unit, position, value, planes);
            if (answer == FxResult::kDone)
                m_effectDisp->SetParamDirty(unit, position, planes);
            else if (answer & FxResult::kRefused)
                displayRefused = true; // other words may have changed: they are still shown
            else if (!(answer & FxResult::kDone))
                return kMemStatusOutOfRange;
        } else {
            unmarked = unmarkedValues(m_memory.get());
            result = target->SetIndParam(std::uint32_t(ch), ix, value, planes);
        }
    }
    // A value the model already held changes nothing of the document: the console's answers
    // to the editor's own requests would otherwise ask to save an untouched session.
    if (marksDocument(el) && result != kMemStatusSameParam)
        setDocumentDirty(true);
    // A refused write may have changed related parameters all the same.
    if (!redirected)
        alertUnmarkedRuleTargets(*this, m_memory.get(), unmarked, el, ix);
    // A window command repeats even when its value does not change.
    if (result != 0 && !(result == kMemStatusSameParam && el == kHlvrdWindow))
        return result;
    if (!terminating()) {
        if (!linking) {
            // With the rules off only the scene's edit flag changes beside the parameter.
            constexpr std::uint32_t kMemSceneEditFlag = 2;
            if (getIndParamDirty(kBackupMemoryScene, kMemSceneEditFlag, 0, lcdFlags(), 1))
                alertObserver(buildUniqueKey(kBackupMemoryScene, kMemSceneEditFlag, 0));
        } else {
            notifyTaskObject(e, mainThreadRunning(), index, ch);
        }
        if (redirected) {
            alertObserver(buildUniqueKey(el, int(converted), std::uint32_t(ch)));
            if (paired)
                alertObserver(buildUniqueKey(el, int(converted) + 1, std::uint32_t(ch)));
        } else {
            alertObserver(buildUniqueKey(el, index, std::uint32_t(ch)));
        }
    }
    return displayRefused ? kMemStatusOutOfRange : 0;
}

int TMemAPI::pairCopy(int e, std::uint32_t source, std::uint32_t target, std::uint8_t flag)
{
    int result = -1;
    {
        QMutexLocker<TMemAPI> guard(this);
        CElement* pairElement = e >= 0 ? element(std::uint32_t(e)) : nullptr;
        if (!pairElement)
            return -1;
        result = pairElement->PairCopy(std::uint32_t(e), source, target, flag, dirtyAllWOhvFlags());
        if (result == 0)
            setDocumentDirty(true);
    }
    if (result == 0) {
        postPairMessage(e, std::uint16_t(source), std::uint16_t(target), flag);
        notifyTaskObject(-1, mainThreadRunning());
    }
    return result;
}

double TMemAPI::frequency() const
{
    switch (getIndParam(kBackupCurrentFs, 0, 0)) {
    case 0:
        return 44.1;
    case 1:
        return 48.0;
    case 2:
        return 88.2;
    case 3:
        return 96.0;
    default:
        return 48.0;
    }
}

std::int32_t TMemAPI::FaderConvertNonLinearToLinear(std::int16_t e, std::int16_t,
                                                    std::int32_t value)
{
    if (value == 0 || (!isFader00dB(e) && !isFader10dB(e)))
        return value;
    // The tables cover 0..1023 only; values outside are clamped into it first.
    const std::int32_t in = value < 0 ? 0 : (value > 1023 ? 1023 : value);
    std::int32_t step = 0;
    if ((isFader00dB(e) ? mem_downConvertFader00dB(in, &step)
                        : mem_downConvertFader10dB(in, &step)) != 0)
        step = 0;
    step = step < 0 ? 0 : (step > 255 ? 255 : step);
    return step == 255 ? 1023 : step * 4;
}

std::int32_t TMemAPI::FaderConvertLinearToNonLinear(std::int16_t e, std::int16_t,
                                                    std::int32_t value)
{
    if (value == 0 || (!isFader00dB(e) && !isFader10dB(e)))
        return value;
    if (value >= 1023)
        return 1023;
    if (value < 0)
        return 0;
    std::int32_t out = 0;
    if ((isFader00dB(e) ? mem_upConvertFader00dB(value / 4, &out)
                        : mem_upConvertFader10dB(value / 4, &out)) != 0)
        out = 0;
    return out < 0 ? 0 : (out > 1023 ? 1023 : out);
}

int TMemAPI::pendingConsoleSends() const
{
    int marked = 0;
    for (int e = nextDirtyElement(0, hvFlags()); e >= 0; e = nextDirtyElement(e + 1, hvFlags()))
        ++marked;
    return marked;
}

std::int32_t TMemAPI::getIndParamDirectMemAPI(std::uint32_t e, std::uint32_t index,
                                              int channel) const
{
    QMutexLocker<const TMemAPI> guard(this);
    const CElement* el = element(e);
    return el && channel >= 0 ? el->GetIndParam(std::uint32_t(channel), index) : 0;
}

void TMemAPI::sendDirtyChanges()
{
    notifyTaskObject(-1, false);
}

MemAPITask* TMemAPI::createMemApiTask()
{
    return new MemAPITask(this);
}

int TMemAPI::currentChannel() const
{
    return getIndParam(kBackupKeySelect, kKeySelectSelCh, 0);
}

void TMemAPI::setCurrentChannel(int serial)
{
    constexpr std::uint32_t kKeySelectSelStereo = 33;
    constexpr std::uint32_t kKeySelectSelStIn1 = 38;
    // A number from a file or a widget that names no channel: past the remote layer's it would
    // be taken for a key of another layer, and the model makes a negative one channel 0.
    constexpr int kLastChannel = 73;
    if (serial < 0 || serial > kLastChannel) {
        qCDebug(lcServer, "TMemAPI::setCurrentChannel: no console channel %d", serial);
        return;
    }
    if (serial == 56 || serial == 57)
        setIndParam(kBackupKeySelect, kKeySelectSelStereo, 0, serial & 1, dirtyAllFlags(), kPost);
    else if (serial >= 32 && serial <= 39)
        setIndParam(kBackupKeySelect, kKeySelectSelStIn1 + (serial - 32) / 2, 0, serial & 1,
                    dirtyAllFlags(), kPost);
    if (serial == currentChannel())
        return;
    if (serial < 58) {
        m_internalLayer = serial / 16 < 2 ? serial / 16 : 2;
        setIndParam(kBackupKeySelect, kKeySelectSelCh, 0, serial, dirtyAllFlags(), kPost);
        emit channelChanged(currentChannel());
        return;
    }
    m_internalLayer = (serial - 58) / 16 + 3;
    setIndParam(kBackupKeySelect, m_internalLayer + 22, 0, (serial - 58) % 16, dirtyAllFlags(),
                kPost);
}

void TMemAPI::nextChannel()
{
    const int now = currentChannel();
    setCurrentChannel(now == -3 ? 0 : (now + 1) % 74);
}

void TMemAPI::prevChannel()
{
    const int now = currentChannel();
    setCurrentChannel(now == -3 ? 0 : (now <= 0 ? 73 : now - 1));
}

void TMemAPI::inPatchAutoSetup()
{
    static constexpr std::int32_t kInputDefaults[40] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14,  15,  16,  41,  42,  43,  44,
        45, 46, 47, 48, 25, 26, 27, 28, 29, 30, 31, 32, 121, 122, 129, 130, 137, 138, 139, 140};
    QMutexLocker<TMemAPI> guard(this);
    for (int c = 0; c < 40; ++c)
        setIndParam(kChannelInput, 0, c, kInputDefaults[c], dirtyAllFlags(), kPost);
}

void TMemAPI::outPatchAutoSetup()
{
    QMutexLocker<TMemAPI> guard(this);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i)
            setIndParam(kSlotOutput, i, c, i % 8 + 1, dirtyAllFlags(), kPost);
    for (int c = 0; c < 4; ++c)
        setIndParam(kOmniOutput, 0, c, 9 + c, dirtyAllFlags(), kPost);
    for (int c = 0; c < 2; ++c)
        setIndParam(kDigital2trOut, 0, c, 29 + c, dirtyAllFlags(), kPost);
}

TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port)
{
    auto* server = new TMemAPI(port);
    server->setIndParam(kBackupCurrentFs, 0, 0, 1, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    server->setDocumentDirty(false);
    return server;
}
