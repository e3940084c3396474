/*
 * Gives each server one shared slot holding the request that currently waits for a reply. A
 * handler acquires the slot when constructed, answer or interrupt wakes it from another thread,
 * and release lets the next thread in.
 */
#include "server/TReplySlot.h"

#include "server/TParamChangeResponeHandler.h"

#include <QMutexLocker>
#include <QThread>

#include <map>

namespace {

QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<const TMemAPIBasic*, std::shared_ptr<TReplySlot>>& registry()
{
    static std::map<const TMemAPIBasic*, std::shared_ptr<TReplySlot>> table;
    return table;
}

} // namespace

std::shared_ptr<TReplySlot> TReplySlot::of(const TMemAPIBasic* server)
{
    QMutexLocker guard(&registryMutex());
    auto& slot = registry()[server];
    if (!slot)
        slot = std::make_shared<TReplySlot>();
    // Callers share ownership, so a slot still in use outlives forget.
    return slot;
}

void TReplySlot::forget(const TMemAPIBasic* server)
{
    QMutexLocker guard(&registryMutex());
    registry().erase(server);
}

void TReplySlot::acquire(TParamChangeResponeHandler* handler)
{
    QMutexLocker guard(&m_mutex);
    QThread* self = QThread::currentThread();
    // The owning thread passes without waiting, since it would otherwise wait for itself; its
    // newer handler then takes the slot over.
    while (m_current && m_owner != self)
        m_free.wait(&m_mutex);
    m_current = handler;
    m_owner = self;
}

void TReplySlot::release(TParamChangeResponeHandler* handler)
{
    QMutexLocker guard(&m_mutex);
    // A handler releases after its wait and again when destroyed; this check keeps the second call
    // from freeing a slot another handler has since taken.
    if (m_current != handler)
        return;
    m_current = nullptr;
    m_owner = nullptr;
    m_free.wakeAll();
}

bool TReplySlot::answer(int kind, int a, int b, int c, long code)
{
    // Held while answering, so the handler cannot be released and destroyed meanwhile.
    QMutexLocker guard(&m_mutex);
    if (!m_current || !m_current->matches(kind, a, b, c))
        return false;
    m_current->msgReceived(code);
    return true;
}

bool TReplySlot::interrupt(long code)
{
    QMutexLocker guard(&m_mutex);
    if (!m_current)
        return false;
    m_current->abort(code);
    return true;
}

bool TReplySlot::busy() const
{
    QMutexLocker guard(&m_mutex);
    return m_current != nullptr;
}
