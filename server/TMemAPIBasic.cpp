/*
 * Connects parameter changes to the objects that display them, and carries the server's online
 * state, dirty state, transport and preferences. A write reaches trigerMemAPITask, which has the
 * background task process the written element and then alerts the relay stored under the
 * parameter's key; the relay triggers process on the proxies bound to it. While notifications are
 * suspended or prohibited, alerts are kept as keys and delivered when both counters are back at
 * zero. Relays, bindings, held alerts and the task pointer are guarded by m_lock, which has to be
 * recursive because methods holding it call others that take it again. Shutdown sets m_terminating
 * first, then ends the task, then drops the relays.
 */
#include "server/TMemAPIBasic.h"

#include <algorithm>
#include <utility>

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/CForeignWindowWrapper.h"
#include "server/CSimpleNotifier.h"
#include "server/IEditorWindows.h"
#include "server/MemAPITask.h"
#include "server/TObserverEvent.h"
#include "server/TObserverProxy.h"

#include "model/NS_LookupUtility.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMenuBar>
#include <QMutexLocker>
#include <QPixmap>
#include <QStringList>
#include <QThread>
#include <QTimer>

QThread* TMemAPIBasic::s_guiThread = nullptr;

// False on every thread until a first server has been constructed, because s_guiThread is still
// null then.
bool mainThreadRunning()
{
    return TMemAPIBasic::s_guiThread == QThread::currentThread();
}

TMemAPIBasic::TMemAPIBasic(const char* name, IMIDIPortAccessor* port) : m_portAccessor(port)
{
    setObjectName(QString::fromLatin1(name));
    // The first server constructed fixes the Qt thread for all later ones, so it has to be
    // constructed on that thread.
    if (!s_guiThread)
        s_guiThread = QThread::currentThread();
    m_preferences.setOwner(this);
    m_uiState.setServer(this);
}

// The order matters: editors go first, then the task and relays, and only then the transport.
TMemAPIBasic::~TMemAPIBasic()
{
    deleteEditorsForTermination();
    shutDownNotifications();
    assignTransport(nullptr);
    delete std::exchange(m_layerNotifier, nullptr);
    delete std::exchange(m_fsNotifier, nullptr);
    qDeleteAll(m_undoKillers);
    m_undoKillers.clear();
    // Terminating by now, so the undo buffers go at once rather than in a queued call.
    killClipboard();
    killUndo();
    delete std::exchange(m_undoGroupTimer, nullptr);
}

// Made on first use, and that first call belongs on the server's own thread, since Qt does not
// accept a child whose parent lives in another thread. Once termination has begun no timer is
// made, so a caller can get null.
QTimer* TMemAPIBasic::blinkingTimer()
{
    QMutexLocker guard(&m_lock);
    if (!m_blinkingTimer && !m_terminating) {
        // A child of the server: it goes with it.
        m_blinkingTimer = new QTimer(this);
        connect(m_blinkingTimer, &QTimer::timeout, this, [this] { m_blinkPhase = !m_blinkPhase; });
        // The console's automix status is polled with the blink.
        connect(m_blinkingTimer, &QTimer::timeout, this, &TMemAPIBasic::toggleAutomixOnOffState);
        // The phase flips at each tick, so a full on-and-off cycle lasts 1024 ms.
        m_blinkingTimer->start(512);
    }
    return m_blinkingTimer;
}

void TMemAPIBasic::shutDownNotifications()
{
    // Set before the task is ended, so that startMemApiTask and notifyTaskObject refuse to bring
    // up a new one in the meantime.
    m_terminating = true;
    terminateMemApiTaskObject();
    // Taken only after the task has ended: waiting for it with the lock held would deadlock, as
    // its scan needs the same lock.
    QMutexLocker guard(&m_lock);
    for (auto& binding : m_bindings)
        QObject::disconnect(binding.second);
    m_bindings.clear();
    // The map owns its relays except the meter's, which is dropped from the map without being
    // deleted.
    for (auto& entry : m_observers)
        if (entry.first != kMeterObserverKey)
            delete entry.second;
    m_observers.clear();
    m_heldAlerts.clear();
}

// Takes ownership of the transport and deletes the previous one. Passing the current transport
// again changes nothing, and null just removes it, as the destructor does.
void TMemAPIBasic::assignTransport(TMIDIProxyInOut* transport)
{
    QMutexLocker guard(&m_lock);
    if (transport == m_transport)
        return;
    TMIDIProxyInOut* old = m_transport;
    // The new pointer is in place before transportAssigned runs and before the old object dies, so
    // nothing called from here finds the old transport through m_transport.
    m_transport = transport;
    // Marks left while there was no transport go out now.
    if (transport)
        transportAssigned();
    // The accessor is usually the same object; it must not outlive its transport here.
    if (old && dynamic_cast<IMIDIPortAccessor*>(old) == m_portAccessor)
        m_portAccessor = nullptr;
    delete old;
}

// Does nothing here; assignTransport calls it with the lock held, and only for a transport that is
// not null.
void TMemAPIBasic::transportAssigned() {}

void TMemAPIBasic::assignPortAccessor(IMIDIPortAccessor* port)
{
    QMutexLocker guard(&m_lock);
    m_portAccessor = port;
}

void TMemAPIBasic::setResourcePath(const QString& path)
{
    QMutexLocker guard(&m_lock);
    m_resourcePath = path;
}

QString TMemAPIBasic::resourcePath() const
{
    QMutexLocker guard(&m_lock);
    return m_resourcePath;
}

QString TMemAPIBasic::moduleName() const
{
    return QStringLiteral("Briscai");
}

bool TMemAPIBasic::online() const
{
    QMutexLocker guard(&m_lock);
    return m_online;
}

// Setting the state it already has is a no-op, with neither signal nor broadcast. The inner scope
// ends this method's hold on the lock before the signal goes out, so that connected slots do not
// run under it. During termination the signal is left out, but the broadcast still runs.
void TMemAPIBasic::setOnline(bool on)
{
    {
        QMutexLocker guard(&m_lock);
        if (on == m_online)
            return;
        m_online = on;
    }
    if (!m_terminating)
        emit onlineChanged(on);
    broadcastOnlineStateTransition();
}

// Only the dirty bit changes. The lock spans the read and the write back, so that a concurrent
// call here cannot lose its update.
void TMemAPIBasic::setDocumentDirty(bool dirty)
{
    QMutexLocker guard(&m_lock);
    if (dirty)
        setDocumentStatus(documentStatus() | kDirtyBit);
    else
        setDocumentStatus(documentStatus() & ~kDirtyBit);
}

bool TMemAPIBasic::documentDirty() const
{
    QMutexLocker guard(&m_lock);
    return TDocuSaveLoad::documentDirty();
}

bool TMemAPIBasic::documentSaved() const
{
    QMutexLocker guard(&m_lock);
    return TDocuSaveLoad::documentSaved();
}

std::uint32_t TMemAPIBasic::preferenceFlags() const
{
    QMutexLocker guard(&m_lock);
    return m_preferences.flags();
}

int TMemAPIBasic::midiCommunicationChannel() const
{
    QMutexLocker guard(&m_lock);
    return m_preferences.getProperty(TSystemPreferences::kDeviceNumber).toInt();
}

void TMemAPIBasic::preferencesChanged(int key)
{
    if (key == TSystemPreferences::kMidiInputPort || key == TSystemPreferences::kMidiOutputPort)
        applyPortPreferences();
}

// Returns -1 when there is no transport; the preferences keep their values and can be applied by a
// later call.
int TMemAPIBasic::applyPortPreferences()
{
    QMutexLocker guard(&m_lock);
    if (!m_transport)
        return -1;
    return m_transport->selectPorts(m_preferences.getGUID(false), m_preferences.getGUID(true));
}

// Packs the three numbers into one map key: index in the low 12 bits, channel in the next 8,
// element above. Element 3, index 5, channel 2 gives 0x302005. Keys stay distinct only while index
// is below 4096 and channel below 256.
unsigned long TMemAPIBasic::buildUniqueKey(unsigned long element, int index, unsigned long channel)
{
    return (element << 20) | (channel << 12) | static_cast<unsigned long>(index);
}

// The first registration of a key stores the given relay or makes one; a relay passed for a key
// that already has one is not adopted. With a null proxy the relay is set up without a binding.
// After termination has begun nothing is registered.
void TMemAPIBasic::registerObserver(TMemProxyBasic* p, unsigned long key, TObserverProxy* relay,
                                    bool direct)
{
    QMutexLocker guard(&m_lock);
    if (m_terminating)
        return;
    auto found = m_observers.find(key);
    if (found == m_observers.end())
        found = m_observers.emplace(key, relay ? relay : new TObserverProxy(direct)).first;
    if (!p)
        return;
    QObject* target = p->proxyObject();
    const auto bindingKey = std::make_pair(key, p);
    if (!target)
        return;
    // A binding whose object is gone leaves its entry behind (bound objects do not unregister
    // as they die); a new object at the same address must still be connected.
    const auto old = m_bindings.find(bindingKey);
    if (old != m_bindings.end()) {
        // A connection tests true while it is live, so registering the same proxy twice under a
        // key still gives one process call per trigger.
        if (old->second)
            return;
        m_bindings.erase(old);
    }
    // The object's own thread runs process; with the relay on the Qt thread that is a
    // direct call.
    m_bindings[bindingKey] = QObject::connect(
        found->second, &TObserverProxy::trigger, target,
        [p](const UINT8* data, int length, UInt32 flags) { p->process(data, length, flags); });
}

// Removes the proxy's binding, but an ordinary relay stays in the map for other proxies and for
// later registrations, until shutdown.
void TMemAPIBasic::unregisterObserver(TMemProxyBasic* p, unsigned long key)
{
    QMutexLocker guard(&m_lock);
    const auto found = m_observers.find(key);
    if (found == m_observers.end())
        return;
    if (p) {
        const auto binding = m_bindings.find(std::make_pair(key, p));
        if (binding != m_bindings.end()) {
            QObject::disconnect(binding->second);
            m_bindings.erase(binding);
        }
    }
    // The meter relay belongs to its owner, which is letting it go.
    if (key == kMeterObserverKey)
        m_observers.erase(found);
}

TObserverProxy* TMemAPIBasic::findObserver(unsigned long key)
{
    QMutexLocker guard(&m_lock);
    const auto found = m_observers.find(key);
    return found == m_observers.end() ? nullptr : found->second;
}

// Returns whether a relay exists for the key, so a held alert also counts as true. Held keys form
// a set: ten alerts for one parameter while blocked become a single activation later.
bool TMemAPIBasic::alertObserver(unsigned long key)
{
    QMutexLocker guard(&m_lock);
    TObserverProxy* relay = findObserver(key);
    if (!relay)
        return false;
    // The task clears the marks even while blocked, so the alert would be lost for good.
    if (blocked())
        m_heldAlerts.insert(key);
    else
        relay->activate(nullptr);
    return true;
}

void TMemAPIBasic::deliverHeldAlerts()
{
    QMutexLocker guard(&m_lock);
    if (blocked() || m_terminating)
        return;
    // The set is emptied before any relay is activated, so an alert held again during delivery
    // goes into the member and not into the set being walked.
    const std::set<unsigned long> held = std::move(m_heldAlerts);
    m_heldAlerts.clear();
    for (unsigned long key : held)
        if (TObserverProxy* relay = findObserver(key))
            relay->activate(nullptr);
}

// Keeps at most one event queued per proxy. The first call raises the pending count from 0 to 1
// and posts; a second call sees 1, takes its increment back and relies on the queued event.
void TMemAPIBasic::postObserverEvent(TMemProxyBasic* p)
{
    if (m_terminating || !p)
        return;
    if (p->eventPending().fetchAndAddOrdered(1) > 0) {
        p->eventPending().fetchAndAddOrdered(-1);
        return;
    }
    QCoreApplication::postEvent(this, new TObserverEvent(p));
}

bool TMemAPIBasic::event(QEvent* e)
{
    if (e->type() != static_cast<QEvent::Type>(TObserverEvent::kEventType))
        return QObject::event(e);
    if (TMemProxyBasic* p = static_cast<TObserverEvent*>(e)->proxy()) {
        // Lowered before process runs, so a change that arrives during processing can queue a
        // fresh event and is not swallowed.
        p->eventPending().fetchAndAddOrdered(-1);
        p->process(nullptr, 0, 0);
    }
    if (m_timeDisplay)
        QMetaObject::invokeMethod(m_timeDisplay, "updateIfNeeded", Qt::DirectConnection);
    return true;
}

// A negative element names no parameter: the task is still notified, but no relay is alerted.
void TMemAPIBasic::trigerMemAPITask(int element, int index, int channel)
{
    if (m_terminating)
        return;
    // On the Qt thread the task is made at once, so that the scan below sees the write's
    // marks before a new task's first pass could alert them a second time.
    notifyTaskObject(element, mainThreadRunning(), index, channel);
    // The written parameter is alerted here, once, whether or not its element carries the
    // display plane (the window commands' element does not).
    if (element >= 0)
        alertObserver(buildUniqueKey(element, index, channel));
}

namespace {

void notifyTaskBridge(QObject* server, int element)
{
    TMemAPIBasic::notifyTaskObject_bridge(server, element);
}

} // namespace

// True means a task is running, whether it was started now or earlier. It fails during termination
// or when createMemApiTask yields none.
bool TMemAPIBasic::startMemApiTask()
{
    QMutexLocker guard(&m_lock);
    if (m_task)
        return true;
    if (m_terminating)
        return false;
    m_task.reset(createMemApiTask());
    if (!m_task)
        return false;
    m_task->start();
    return true;
}

// With a task present, the element is processed on the calling thread, whichever that is. Without
// one, a direct call creates it on the spot, while any other call posts a request that ends in
// notifyTaskObject_bridge. The skip arguments name the parameter that trigerMemAPITask alerts
// itself.
void TMemAPIBasic::notifyTaskObject(int element, bool direct, int skipIndex, int skipChannel)
{
    // The task is only used under the lock, so that its termination cannot pull it away.
    QMutexLocker guard(&m_lock);
    if (m_terminating)
        return;
    if (!m_task) {
        if (!direct) {
            // The task is made and started on the Qt thread only. One request stands for a
            // burst of writes: the new task scans every element.
            if (!m_taskRequested) {
                QObject* dispatcher = CAppServer::MS();
                if (!dispatcher && s_guiThread) {
                    dispatcher = new CMarshallDispatcher(nullptr);
                    // Posted events are handled in the receiver's thread, so a dispatcher made
                    // elsewhere has to move before the event is posted to it.
                    if (QThread::currentThread() != s_guiThread)
                        dispatcher->moveToThread(s_guiThread);
                }
                if (dispatcher) {
                    m_taskRequested = true;
                    QCoreApplication::postEvent(
                        dispatcher, new TMarshallEvent(this, &notifyTaskBridge, element));
                }
            }
            return;
        }
        if (!startMemApiTask())
            return;
    }
    if (element >= 0)
        m_task->processSingleElement(element, skipIndex, skipChannel);
    // Under the lock, so that no mark can come between the look and the wake.
    m_task->wakeIfMarked();
}

void TMemAPIBasic::notifyTaskObject_bridge(QObject* object, int element)
{
    auto* server = qobject_cast<TMemAPIBasic*>(object);
    if (!server)
        return;
    QMutexLocker guard(&server->m_lock);
    // Cleared before the start is tried, so that after a failed start a later write can post a new
    // request.
    server->m_taskRequested = false;
    if (!server->startMemApiTask())
        return;
    if (element >= 0)
        server->m_task->processSingleElement(element);
    server->m_task->wake();
}

void TMemAPIBasic::terminateMemApiTaskObject()
{
    std::unique_ptr<MemAPITask> task;
    {
        QMutexLocker guard(&m_lock);
        // Moving the pointer out under the lock lets other threads see that there is no task, and
        // makes a second call return at once.
        task = std::move(m_task);
    }
    if (!task)
        return;
    task->requestTermination();
    task->requestTermination();
    // Without the lock: the task takes it for every element it scans.
    task->wait();
}

void TMemAPIBasic::suspendNotifications()
{
    QMutexLocker guard(&m_lock);
    ++m_suspendCount;
}

// Calls nest: after two suspends, one resume leaves the count at 1 and the alerts held. A surplus
// resume leaves it at zero. Delivery also waits for the prohibit count.
void TMemAPIBasic::resumeNotifications()
{
    QMutexLocker guard(&m_lock);
    if (m_suspendCount > 0)
        --m_suspendCount;
    deliverHeldAlerts();
}

void TMemAPIBasic::prohibitNotifications()
{
    QMutexLocker guard(&m_lock);
    ++m_prohibitCount;
}

void TMemAPIBasic::permitNotifications()
{
    QMutexLocker guard(&m_lock);
    if (m_prohibitCount > 0)
        --m_prohibitCount;
    deliverHeldAlerts();
}

bool TMemAPIBasic::blocked() const
{
    QMutexLocker guard(&m_lock);
    return m_suspendCount > 0 || m_prohibitCount > 0;
}

bool TMemAPIBasic::suspended() const
{
    QMutexLocker guard(&m_lock);
    return m_suspendCount >= 1;
}

bool TMemAPIBasic::prohibited() const
{
    QMutexLocker guard(&m_lock);
    return m_prohibitCount >= 1;
}

// Takes an element numbered within its kind and forwards the write under its global number; -1
// means that the pair has no global element and nothing was written.
int TMemAPIBasic::setIndParam(unsigned char kind, int element, int index, int channel,
                              std::int32_t value, std::uint32_t mask)
{
    const int global = translateElementIndex(kind, element);
    if (global < 0)
        return -1;
    return setIndParam(global, index, channel, value, mask, kPost);
}

// Each text's position in the list equals the value it stands for. When the table is not accepted,
// the list is left untouched.
bool TMemAPIBasic::stringTable(int table, QStringList& out)
{
    if (!stringTable(table))
        return false;
    out.clear();
    const int n = maxStringIndex(table);
    for (int value = 0; value < n; ++value) {
        QString text;
        QPixmap picture;
        getDisplayStringForValue(0, table, text, picture, value, 0);
        out << text;
    }
    return true;
}

// The result is within 0 to 3. An override of zero or more wins over the stored parameter, so 5
// gives 3; a negative override means that the parameter decides, and an unknown parameter gives 0.
int TMemAPIBasic::selectedEffectUnit() const
{
    if (m_effectUnitOverride >= 0)
        return std::min(m_effectUnitOverride, 3);
    const int global = NS_LookupUtility::globalElement("kBackupKeySelect");
    const int index = NS_LookupUtility::parameterIndex(global, "kKeySelectEffUnit");
    if (index < 0)
        return 0;
    return std::clamp(getIndParam(std::uint32_t(global), std::uint32_t(index), 0), 0, 3);
}

void TMemAPIBasic::setupSampleFreq()
{
    // With an answering console online, the stored value is left alone.
    if (online() && consoleAnswering())
        return;
    const int dio = NS_LookupUtility::globalElement("kSetupDIOParam");
    const int master = NS_LookupUtility::parameterIndex(dio, "kDIOWcMaster");
    const int fs = NS_LookupUtility::globalElement("kBackupCurrentFs");
    const int current = NS_LookupUtility::parameterIndex(fs, "kCurrentFs");
    if (master < 0 || current < 0)
        return;
    const std::int32_t clock = getIndParam(std::uint32_t(dio), std::uint32_t(master), 0);
    // Clock values 0, 2 and 3 are kept as they are and any other becomes 1, so 7 is stored as 1.
    const std::int32_t code = clock == 0 || clock == 2 || clock == 3 ? clock : 1;
    setIndParam(fs, current, 0, code, dirtyAllWOhvFlags(), kNoPost);
}

// Falls back to moduleName when there is no workspace or its top window has an empty title.
QString TMemAPIBasic::componentName() const
{
    QMutexLocker guard(&m_lock);
    QString title;
    if (QWorkspace* workspace = m_workspace.data()) {
        QWidget* top = workspace->window();
        if (auto* wrapper = qobject_cast<CForeignWindowWrapper*>(top))
            title = wrapper->getForeignWindowTitle();
        else if (top)
            title = top->windowTitle();
    }
    return title.isEmpty() ? moduleName() : title;
}

void TMemAPIBasic::setSysexInterval(int ms)
{
    // Values above 300 are ignored and the previous interval stays; they are not cut down to 300.
    if (ms < 301)
        m_sysexInterval = ms;
}

// Converts between a layout of two blocks of 16 and one where partners sit side by side. Towards
// pair order, 3 becomes 6 and 19 becomes 7; the other way, 7 becomes 19 again. Channels above 31,
// or a zero enable, pass through unchanged.
int TMemAPIBasic::translatePairCh(int channel, bool toPairOrder, int enable, int)
{
    if (channel > 31 || enable == 0)
        return channel;
    if (toPairOrder)
        return channel < 16 ? 2 * channel : 2 * channel - 31;
    return channel % 2 == 0 ? channel / 2 : channel / 2 + 16;
}

// Channels from 58 up are shifted down by one before the remainder, so 57 and 58 both give 9 and
// 59 gives 10.
int TMemAPIBasic::translateRemoteCh(int channel)
{
    // C++ keeps the remainder's sign with the dividend, as the console's arithmetic does.
    return (channel >= 58 ? channel - 1 : channel) % 16;
}
