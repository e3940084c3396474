/*
 * Keeps a cached copy of a name in step with the parameters that hold it in the server's model,
 * one character per index. An alert reaches process, which queues a single emitChanges; that
 * rereads the characters, replaces the cached name and emits nameChange. Edits go the other way
 * through setName, which writes the characters and then alerts once. One recursive mutex guards
 * the cached names and the count of pending reloads on both paths.
 */
#include "server/TNameObserver.h"

#include "server/TMemAPIBasic.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace {

// The layout of a name with a short part: 4 characters, then 16.
constexpr int s_start[2] = {0, 4};
constexpr int s_count[2] = {4, 16};

} // namespace

TNameObserver::TNameObserver(QObject* parent, const QString& address, int first, int last)
    : QObject(parent), m_first(static_cast<std::uint8_t>(first)),
      m_last(static_cast<std::uint8_t>(last))
{
    setNamedAddress(address);
}

int TNameObserver::partStart(bool shortName) const
{
    if (!hasShortName())
        return 0;
    return s_start[shortName ? 0 : 1];
}

int TNameObserver::partCount(bool shortName) const
{
    if (!hasShortName())
        return 16;
    return s_count[shortName ? 0 : 1];
}

void TNameObserver::connectMemAPI()
{
    const int global = globalElement();
    if (!memAPIReady() || !assigned() || global < 0)
        return;
    // Each character has its own key, so the whole range is registered; disconnectMemAPI must walk
    // the same range to undo it.
    for (int index = m_first; index <= m_last; ++index)
        m_server->registerObserver(this, TMemAPIBasic::buildUniqueKey(global, index, m_channel));
}

void TNameObserver::disconnectMemAPI()
{
    const int global = globalElement();
    if (registered() && memAPIReady() && assigned() && global >= 0) {
        for (int index = m_first; index <= m_last; ++index)
            m_server->unregisterObserver(this,
                                         TMemAPIBasic::buildUniqueKey(global, index, m_channel));
    }
    setFlag(kRegistered, false);
}

void TNameObserver::process(const UINT8*, int length, UInt32)
{
    // Only a call with length 0 counts as an alert; its data is ignored because the reload fetches
    // the characters from the server.
    if (length != 0 || !memAPIReady() || !assigned())
        return;
    QMutexLocker locker(&m_mutex);
    // Every character of a name alerts; one reload on the Qt thread covers them all.
    if (m_pendingReloads != 0)
        return;
    // The count drops only after emitChanges has reloaded, under the same mutex, so an alert from
    // another thread during a reload waits and then queues a fresh one.
    ++m_pendingReloads;
    QMetaObject::invokeMethod(
        this, [this] { emitChanges(); }, Qt::QueuedConnection);
}

void TNameObserver::emitChanges()
{
    QMutexLocker locker(&m_mutex);
    reloadNames();
    if (m_pendingReloads > 0)
        --m_pendingReloads;
}

void TNameObserver::reloadNames()
{
    const int global = globalElement();
    if (!memAPIReady() || !assigned() || global < 0)
        return;
    for (bool shortName : {true, false}) {
        if (shortName && !hasShortName())
            continue;
        QString name;
        // With m_index 0 and a short part, the short name is read from 0 to 3 and the long name
        // from 4 to 19.
        const int start = partStart(shortName) + m_index;
        for (int i = 0; i < partCount(shortName); ++i)
            name.append(QChar(
                static_cast<ushort>(m_server->getIndParam(global, start + i, m_channel) & 0xFF)));
        (shortName ? m_shortName : m_longName) = name;
        emit nameChange(shortName, name);
    }
}

QString TNameObserver::getName(bool shortName)
{
    QMutexLocker locker(&m_mutex);
    return shortName && hasShortName() ? m_shortName : m_longName;
}

void TNameObserver::setName(bool shortName, const QString& name)
{
    if (shortName && !hasShortName())
        return;
    QMutexLocker locker(&m_mutex);
    QString& stored = shortName ? m_shortName : m_longName;
    // An unchanged name ends here, so a bound object that passes a nameChange back does not start
    // a loop.
    if (name == stored)
        return;
    stored = name;
    const int global = globalElement();
    if (assigned() && memAPIReady() && global >= 0) {
        const int start = partStart(shortName) + m_index;
        m_server->lock();
        // The characters go out together; the bound objects hear of the name once.
        m_server->suspendNotifications();
        for (int i = 0; i < partCount(shortName); ++i) {
            // Spaces fill the rest of the part and overwrite the tail of a longer old name;
            // characters beyond the part are not sent.
            int code = 32;
            if (i < name.size()) {
                const ushort unicode = name.at(i).unicode();
                // Codes from 128 up go out as negative values: 228 becomes -28, which the 0xFF
                // mask in reloadNames turns back into 228.
                code = unicode < 256 ? static_cast<std::int8_t>(unicode) : 0;
            }
            m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, start + i,
                                  m_channel, code, TMemAPIBasic::dirtyAllFlags());
        }
        m_server->resumeNotifications();
        m_server->unlock();
        if (m_server->memApiTask() && !m_server->blocked())
            m_server->alertObserver(TMemAPIBasic::buildUniqueKey(global, start, m_channel));
    }
    emit nameChange(shortName, name);
}
