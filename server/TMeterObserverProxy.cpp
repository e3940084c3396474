/*
 * Collects the console's meter levels and passes them on to the display. Each meter position has a
 * slot whose element is made on first use; usage counts say which groups of meters are wanted.
 * Wanted groups are requested from the console over and over by one timer, replies go through
 * activate into the elements, and a second timer emits meterUpdate for as long as there are users.
 * Elements, counts and sent requests are shared between threads under m_mutex, which must be
 * recursive because some methods call others with it held. Timers belong to the Qt thread, so
 * calls from elsewhere are queued to it.
 */
#include "server/TMeterObserverProxy.h"

#include "server/CMeterObserverElement.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPIBasic.h"
#include "transport/TMIDIProxyInOut.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>

namespace {

// The meter setup of the console: peak hold and the meter points of inputs and outputs.
constexpr std::uint32_t kSetupMeterSetup = 139;
constexpr std::uint32_t kMeterSetupInpPoint = 0;
constexpr std::uint32_t kMeterSetupOutPoint = 1;
constexpr std::uint32_t kMeterSetupPeakHold = 6;

// The MIDI end-of-exclusive byte. Data bytes lie below 80 hex, so it cannot occur inside a level.
constexpr std::uint8_t kEnd = 0xF7;
// Meter kind, meter point and first channel precede the levels.
constexpr std::size_t kKindOffset = 6;
constexpr std::size_t kFirstLevel = 9;
// Header, two bytes for each slot and the end byte; it bounds the scan for the end of a message
// that comes without a length.
constexpr std::size_t kLongestReply = kFirstLevel + 2 * TMeterObserverProxy::kSlotCount + 1;

// Where the meters of one element sit. Each meter point is a row of channels; a reply fills
// one row from its first channel on and never spills into the next row.
struct MeterKind
{
    unsigned long element;
    // Must equal the row's position in kKinds, because activate uses the kind byte of a reply as
    // an index into the table.
    int kind; // the meter kind in requests and replies
    // Rows follow one another without gaps: inputs take 6 * 40 = 240 slots, so buses start at 240,
    // auxes at 240 + 32 = 272, stereo at 304 and effects at 304 + 8 = 312. Changing points or
    // channels shifts the bases after it.
    int base;
    int stride; // between two meter points
    int points;
    // 0 makes slotIndex refuse every channel, so the matrix can share base 304 with the stereo
    // meters without a clash.
    int channels;
    int groupSize;
};

// By meter kind 0..6 as the replies give it. The matrix has no channels on this console.
constexpr MeterKind kKinds[] = {
    {TMeterObserverProxy::kMeterInputRaw, 0, 0, 40, 6, 40, 16},
    {TMeterObserverProxy::kMeterBusRaw, 1, 240, 8, 4, 8, 8},
    {TMeterObserverProxy::kMeterAUXRaw, 2, 272, 8, 4, 8, 8},
    {TMeterObserverProxy::kMeterMatrixRaw, 3, 304, 0, 4, 0, 0},
    {TMeterObserverProxy::kMeterStereoRaw, 4, 304, 2, 4, 2, 2},
    {TMeterObserverProxy::kMeterMonitorRaw, 5, TMeterObserverProxy::kMonitorSlotBase, 0, 1, 8, 8},
    {TMeterObserverProxy::kMeterEffectRaw, 6, 312, 4, 32, 4, 4},
};

// Null for an element that has no meters; both callers have to handle it.
const MeterKind* kindOfElement(unsigned long element)
{
    for (const MeterKind& k : kKinds)
        if (k.element == element)
            return &k;
    return nullptr;
}

// Gain-reduction meters, whose better direction is down.
bool isReverse(unsigned long element, unsigned long index)
{
    // The result is fixed in the element when it is constructed, so it depends on element and
    // meter point but not on the channel.
    switch (element) {
    case TMeterObserverProxy::kMeterInputRaw:
        return index == 3 || index == 5;
    case TMeterObserverProxy::kMeterBusRaw:
    case TMeterObserverProxy::kMeterAUXRaw:
    case TMeterObserverProxy::kMeterMatrixRaw:
    case TMeterObserverProxy::kMeterStereoRaw:
        return index == 3;
    case TMeterObserverProxy::kMeterEffectRaw:
        return index >= 16 && index <= 23;
    default:
        return false;
    }
}

} // namespace

// Moves itself to the application's thread first, so that queued calls and timer slots of this
// object run there. A null server leaves it without notifiers and connections.
TMeterObserverProxy::TMeterObserverProxy(TMemAPIBasic* server)
    : TObserverProxy(true), m_server(server)
{
    // Timers and the display loop run on the Qt thread, whichever thread made the server.
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
    if (m_server) {
        // Levels from before going offline or coming online mean nothing now.
        connect(m_server, &TMemAPIBasic::onlineChanged, this,
                &TMeterObserverProxy::handleResetMeter);
        threadedConstructor();
    }
}

// Timers and elements are made without a QObject parent, so nothing else deletes them.
TMeterObserverProxy::~TMeterObserverProxy()
{
    delete m_requestTimer;
    delete m_frameTimer;
    for (CMeterObserverElement*& e : m_elements) {
        delete e;
        e = nullptr;
    }
}

// Second half of the construction, which must run on the Qt thread; from another thread it queues
// itself and returns, so the notifiers may not exist yet when the constructor is done.
void TMeterObserverProxy::threadedConstructor()
{
    if (!mainThreadRunning()) {
        QMetaObject::invokeMethod(this, &TMeterObserverProxy::threadedConstructor,
                                  Qt::QueuedConnection);
        return;
    }
    // m_peakHold doubles as the mark that this has run, so a repeated call creates no second set
    // of notifiers.
    if (!m_server || m_peakHold)
        return;
    m_peakHold = CSimpleNotifier::Create(
        *m_server, this, QStringLiteral("00kSetupMeterSetup/kMeterSetupPeakHold"), -1, nullptr);
    m_inpPoint = CSimpleNotifier::Create(
        *m_server, this, QStringLiteral("00kSetupMeterSetup/kMeterSetupInpPoint"), -1, nullptr);
    m_outPoint = CSimpleNotifier::Create(
        *m_server, this, QStringLiteral("00kSetupMeterSetup/kMeterSetupOutPoint"), -1, nullptr);
    connect(m_peakHold, &CSimpleNotifier::valueChanged, this,
            &TMeterObserverProxy::handlePeakHoldChanged);
    connect(m_inpPoint, &CSimpleNotifier::valueChanged, this,
            &TMeterObserverProxy::handleMeterPointChanged);
    connect(m_outPoint, &CSimpleNotifier::valueChanged, this,
            &TMeterObserverProxy::handleMeterPointChanged);
    // Assigned after the connections are made, so that a value reported during the assignment
    // already finds its slot.
    for (CSimpleNotifier* n : {m_peakHold, m_inpPoint, m_outPoint})
        m_server->assignServerChannel(n, 0);
}

// Stereo, meter point 2, channel 1 gives 304 + 2 * 2 + 1 = 309. Anything outside the table gives
// -1, which callers must test before indexing.
int TMeterObserverProxy::slotIndex(unsigned long element, unsigned long index, int channel)
{
    const MeterKind* k = kindOfElement(element);
    if (!k || index >= unsigned(k->points) || channel < 0 || channel >= k->channels)
        return -1;
    return k->base + int(index) * k->stride + channel;
}

// Names the block of meters that the console sends as one: kind in bits 24 and up, meter point
// from bit 16, input block from bit 12, group size at the bottom. Input channel 20 at point 3
// gives 0x031010. An unknown element gets 16, which is also the key of the first 16 inputs at
// point 0.
unsigned long TMeterObserverProxy::groupIdentifier(unsigned long element, unsigned long index,
                                                   int channel)
{
    const MeterKind* k = kindOfElement(element);
    if (!k)
        return 16;
    unsigned long key =
        (unsigned long)(k->kind) << 24 | (index & 0xFF) << 16 | (unsigned long)(k->groupSize);
    // Input meters come in blocks of 16 channels.
    if (element == kMeterInputRaw && channel > 0)
        key |= (unsigned long)(channel / 16) << 12;
    return key;
}

// The pointer outlives the lock because a filled slot is emptied only by the destructor.
CMeterObserverElement* TMeterObserverProxy::element(int slot) const
{
    QMutexLocker guard(&m_mutex);
    return slot >= 0 && slot < kSlotCount ? m_elements[std::size_t(slot)] : nullptr;
}

// Returns the one element of a position, so all who ask for the same meter share it and none of
// them may delete it. Null means there is no such position.
CMeterObserverElement* TMeterObserverProxy::channelProxy(unsigned long element, unsigned long index,
                                                         int channel)
{
    const int slot = slotIndex(element, index, channel);
    if (slot < 0)
        return nullptr;
    QMutexLocker guard(&m_mutex);
    CMeterObserverElement*& e = m_elements[std::size_t(slot)];
    // An element that is already there may have nothing new to report to the latest user, so it is
    // marked dirty instead of being made again.
    if (e)
        e->setDirty();
    else
        e = createElement(element, index, channel);
    return e;
}

// Called with m_mutex held, from channelProxy. Without a server the element is returned
// unconnected and without the setup values.
CMeterObserverElement* TMeterObserverProxy::createElement(unsigned long element,
                                                          unsigned long index, int channel)
{
    (void)channel;
    auto* e = new CMeterObserverElement(isReverse(element, index));
    e->moveToThread(thread());
    if (!m_server)
        return e;
    connect(this, &TMeterObserverProxy::meterUpdate, e, &CMeterObserverElement::updateMeter);
    connect(this, &TMeterObserverProxy::meterReset, e, &CMeterObserverElement::resetMeter);
    connect(this, &TMeterObserverProxy::peakHoldChanged, e, &CMeterObserverElement::peakHoldChange);
    // The signals tell only of later changes, so the current setting is handed over once directly.
    e->peakHoldChange(m_server->getIndParam(kSetupMeterSetup, kMeterSetupPeakHold, 0));
    // Only meter point 0 follows the movable point of the setup: inputs listen to the input point,
    // buses, auxes, matrix and stereo to the output point. Monitor and effect meters follow
    // neither.
    if (index == 0) {
        if (element == kMeterInputRaw) {
            connect(this, &TMeterObserverProxy::inpPointChanged, e,
                    &CMeterObserverElement::positionChange);
            e->positionChange(m_server->getIndParam(kSetupMeterSetup, kMeterSetupInpPoint, 0));
        } else if (element == kMeterBusRaw || element == kMeterAUXRaw ||
                   element == kMeterMatrixRaw || element == kMeterStereoRaw) {
            connect(this, &TMeterObserverProxy::outPointChanged, e,
                    &CMeterObserverElement::positionChange);
            e->positionChange(m_server->getIndParam(kSetupMeterSetup, kMeterSetupOutPoint, 0));
        }
    }
    return e;
}

// Counts a user of the group in or out and returns the new count. It sends nothing itself;
// postMeterRequest and releaseGroup act on the counts.
int TMeterObserverProxy::setGroupUsage(bool on, unsigned long element, unsigned long index,
                                       int channel)
{
    QMutexLocker guard(&m_mutex);
    const unsigned long key = groupIdentifier(element, index, channel);
    // Creates the entry at 0 if needed, and entries are not removed at 0, which is why the loops
    // over the map test for at least 1.
    int& users = m_groupUsage[key];
    if (on)
        ++users;
    else if (users > 0)
        --users;
    return users;
}

int TMeterObserverProxy::groupUsage(unsigned long key) const
{
    QMutexLocker guard(&m_mutex);
    return m_groupUsage.value(key, 0);
}

// Asks the server's overall count of meter users, which is separate from the counts by group kept
// here.
bool TMeterObserverProxy::hasUsers() const
{
    return m_server && m_server->meterUserCount() >= 1;
}

// The caller holds m_mutex. A key is remembered only if the write succeeded, so m_requested lists
// what the console was really asked for.
void TMeterObserverProxy::send(unsigned long key)
{
    if (TMIDIProxyInOut* t = m_server ? m_server->transport() : nullptr) {
        const auto m = NS_SysExMessages::meterRequest(m_server->midiCommunicationChannel(),
                                                      std::uint32_t(key));
        if (!m.empty() && t->write(int(m.size()), m.data()))
            m_requested.insert(key);
    }
}

// The stop message carries no key and ends all groups together, hence the whole set is cleared.
// After a failed write the set stays, and the groups still count as requested.
void TMeterObserverProxy::sendStop()
{
    if (TMIDIProxyInOut* t = m_server ? m_server->transport() : nullptr) {
        const auto m = NS_SysExMessages::meterStop(m_server->midiCommunicationChannel());
        if (!m.empty() && t->write(int(m.size()), m.data()))
            m_requested.clear();
    }
}

// Queues the check instead of stopping at once, so several releases in a row lead to one check,
// and a group taken up again in the meantime keeps running.
void TMeterObserverProxy::releaseGroup()
{
    QMutexLocker guard(&m_mutex);
    if (m_releasePending)
        return;
    m_releasePending = true;
    QMetaObject::invokeMethod(this, &TMeterObserverProxy::stopReleasedGroups, Qt::QueuedConnection);
}

void TMeterObserverProxy::stopReleasedGroups()
{
    QMutexLocker guard(&m_mutex);
    // Cleared before any return, as otherwise later releases would be taken for pending and
    // dropped.
    m_releasePending = false;
    // Halted or off, the console was told to stop already.
    if (!running())
        return;
    bool unwanted = false;
    // Compares what was asked for with what is still used; groups that were never requested cannot
    // cause a stop.
    for (unsigned long key : std::as_const(m_requested))
        unwanted = unwanted || m_groupUsage.value(key, 0) < 1;
    if (!unwanted)
        return;
    // With groups A and B requested and B now at 0, the console is stopped for both and then asked
    // for A again.
    sendStop();
    for (auto it = m_groupUsage.cbegin(); it != m_groupUsage.cend(); ++it)
        if (it.value() >= 1)
            send(it.key());
}

// Requests each group in use and arms the timer, whose timeout comes back here. The cycle ends by
// itself once the proxy is not running or has no users, and needs a new call to start again.
void TMeterObserverProxy::postMeterRequest()
{
    QMutexLocker guard(&m_mutex);
    if (!running() || !hasUsers())
        return;
    for (auto it = m_groupUsage.cbegin(); it != m_groupUsage.cend(); ++it)
        if (it.value() >= 1)
            send(it.key());
    startMeterRequestTimer();
}

// Requests a single group at once, so that a new meter need not wait for the next cycle. A group
// without users is not sent, but the timer is armed all the same.
void TMeterObserverProxy::postMeterRequest(unsigned long key)
{
    QMutexLocker guard(&m_mutex);
    if (!running() || !hasUsers())
        return;
    if (m_groupUsage.value(key, 0) >= 1)
        send(key);
    startMeterRequestTimer();
}

void TMeterObserverProxy::postMeterStopRequest()
{
    QMutexLocker guard(&m_mutex);
    sendStop();
}

// Looks at the users anew because a queued call may arrive after the last one has gone.
void TMeterObserverProxy::startMeterRequestTimer()
{
    if (!hasUsers())
        return;
    if (!mainThreadRunning()) {
        QMetaObject::invokeMethod(this, &TMeterObserverProxy::startMeterRequestTimer,
                                  Qt::QueuedConnection);
        return;
    }
    QTimer* timer = meterRequestTimer();
    // A running timer is left alone; restarting it with every single request could push the common
    // renewal back again and again.
    if (!timer->isActive())
        timer->start(kRequestIntervalMs);
}

QTimer* TMeterObserverProxy::meterRequestTimer()
{
    if (!m_requestTimer) {
        m_requestTimer = new QTimer;
        m_requestTimer->moveToThread(thread());
        // Single shot, so the next interval begins only after the requests of this one have been
        // sent.
        m_requestTimer->setSingleShot(true);
        connect(m_requestTimer, &QTimer::timeout, this,
                qOverload<>(&TMeterObserverProxy::postMeterRequest));
    }
    return m_requestTimer;
}

// For callers that do not know the length: looks for the end byte, within the longest possible
// reply, and counts it in.
void TMeterObserverProxy::activate(const unsigned char* message)
{
    if (!message)
        return;
    std::size_t length = 0;
    while (length < kLongestReply && message[length] != kEnd)
        ++length;
    activate(message, length + 1);
}

// Spreads one reply over the slots of its row. Byte 6 is the kind, 7 the meter point, 8 the first
// channel, and each following pair of bytes is one level. Replies without a level, or arriving
// while not running, are ignored.
void TMeterObserverProxy::activate(const unsigned char* message, std::size_t length)
{
    if (!message || length <= kFirstLevel)
        return;
    QMutexLocker guard(&m_mutex);
    if (!running())
        return;
    const unsigned kind = message[kKindOffset];
    if (kind >= std::size(kKinds))
        return;
    const MeterKind& k = kKinds[kind];
    const int point = message[kKindOffset + 1];
    const int first = message[kKindOffset + 2];
    // A reply for a meter point or channel the console does not have is dropped whole; one
    // that runs past its row stops at the row's end.
    if (point >= k.points || first >= k.channels)
        return;
    // Kind 4 at point 1 fills slots 306 and 307 only: the row starts at 304 + 2 and ends before
    // 308.
    const int rowStart = k.base + point * k.stride;
    const int rowEnd = std::min(rowStart + k.channels, int(kSlotCount));
    // Advances with every pair, also where no element exists, so that later levels still reach
    // their own channels. A lone byte before the end byte is not used.
    int slot = rowStart + first;
    for (std::size_t i = kFirstLevel;
         i + 1 < length && message[i] != kEnd && message[i + 1] != kEnd && slot < rowEnd;
         i += 2, ++slot)
        if (CMeterObserverElement* e = m_elements[std::size_t(slot)])
            e->activate(message + i);
}

// Acts only when the running state really changes, so switching on while halted sends nothing;
// resume looks at m_active later and makes the request then.
void TMeterObserverProxy::setState(bool active)
{
    QMutexLocker guard(&m_mutex);
    const bool was = running();
    m_active = active;
    if (running() == was)
        return;
    if (running()) {
        postMeterRequest();
    } else {
        sendStop();
        // Clears the displays, since no further replies are taken while stopped.
        emit meterReset();
    }
}

// Halts nest, and each needs its own resume. The running test comes before the count goes up, so
// only the outermost halt sends a stop.
void TMeterObserverProxy::halt()
{
    QMutexLocker guard(&m_mutex);
    if (running())
        sendStop();
    ++m_haltCount;
}

void TMeterObserverProxy::resume()
{
    QMutexLocker guard(&m_mutex);
    // A surplus resume does not take the count below 0, which would otherwise cancel out a later
    // halt.
    if (m_haltCount > 0)
        --m_haltCount;
    // After two halts the first resume leaves the count at 1 and requests nothing; the second one
    // starts the meters again.
    if (m_active && m_haltCount == 0)
        postMeterRequest();
}

// One turn of the display loop: emits meterUpdate and arms the single-shot timer for the next
// turn. Without users it returns before arming, which ends the loop until someone calls it again.
void TMeterObserverProxy::updateMeter()
{
    if (!hasUsers())
        return;
    if (!mainThreadRunning()) {
        QMutexLocker guard(&m_mutex);
        if (m_updatePending)
            return;
        m_updatePending = true;
        QMetaObject::invokeMethod(this, &TMeterObserverProxy::updateMeter, Qt::QueuedConnection);
        return;
    }
    {
        QMutexLocker guard(&m_mutex);
        m_updatePending = false;
    }
    // Emitted after the locked block has closed, so directly connected slots do not run with the
    // mutex held by this call.
    emit meterUpdate();
    // One loop only, however often a first user starts it.
    if (!m_frameTimer) {
        m_frameTimer = new QTimer;
        m_frameTimer->setSingleShot(true);
        connect(m_frameTimer, &QTimer::timeout, this, &TMeterObserverProxy::updateMeter);
    }
    if (!m_frameTimer->isActive())
        m_frameTimer->start(kUpdateIntervalMs);
}

void TMeterObserverProxy::handlePeakHoldChanged(int value)
{
    (void)value;
    changePeakHold();
}

void TMeterObserverProxy::handleMeterPointChanged(int value)
{
    (void)value;
    // Both points change together when a setup is recalled: one change follows.
    QTimer::singleShot(200, this, &TMeterObserverProxy::changeMeterPoint);
}

// Reads the setting from the server again rather than taking the notifier's value, so elements get
// the number from the same source as in createElement.
void TMeterObserverProxy::changePeakHold()
{
    if (m_server)
        emit peakHoldChanged(m_server->getIndParam(kSetupMeterSetup, kMeterSetupPeakHold, 0));
}

// Reads both points at the time it runs, so running it twice after a recall does no more than
// repeat the current values.
void TMeterObserverProxy::changeMeterPoint()
{
    if (!m_server)
        return;
    emit inpPointChanged(m_server->getIndParam(kSetupMeterSetup, kMeterSetupInpPoint, 0));
    emit outPointChanged(m_server->getIndParam(kSetupMeterSetup, kMeterSetupOutPoint, 0));
}

void TMeterObserverProxy::resetMeter()
{
    emit meterReset();
}

void TMeterObserverProxy::handleResetMeter()
{
    resetMeter();
}
