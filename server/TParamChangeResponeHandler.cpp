#include "server/TParamChangeResponeHandler.h"

#include "server/TMemAPIBasic.h"
#include "server/TReplySlot.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

TParamChangeResponeHandler::TParamChangeResponeHandler(TMemAPIBasic& server, int a, int b, int c,
                                                       int kind)
    : m_server(server), m_slot(TReplySlot::of(&server)), m_a(a), m_b(b), m_c(c), m_kind(kind)
{
    // A second request waits here until the first has finished waiting; the first is never
    // deleted under its waiter.
    m_slot->acquire(this);
}

TParamChangeResponeHandler::~TParamChangeResponeHandler()
{
    m_slot->release(this);
    // A reader still inside msgReceived finishes before the mutex goes.
    m_mutex.lock();
    m_mutex.unlock();
}

long TParamChangeResponeHandler::wait(const std::uint8_t* request, int length, int milliseconds)
{
    bool aborted = false;
    {
        // Anything that arrived before this request went out is not its reply.
        QMutexLocker guard(&m_mutex);
        m_status = kTimeOut;
        m_replied = false;
        aborted = m_aborted;
    }
    // Sent without the mutex held, so that a transport that answers at once, on this very
    // thread, can deliver the reply.
    TMIDIProxyInOut* transport = aborted ? nullptr : m_server.transport();
    if (transport)
        transport->write(length, request);
    long result = kTimeOut;
    {
        QMutexLocker guard(&m_mutex);
        // The reply flag is tested under the mutex before every wait, and the condition
        // releases the mutex only as it starts waiting: a reply delivered at any moment after
        // the send is seen, never lost to a time-out.
        QDeadlineTimer deadline(milliseconds);
        while (!m_replied && !m_aborted) {
            if (!m_condition.wait(&m_mutex, deadline))
                break;
        }
        result = m_aborted ? m_abortCode : (m_replied ? m_status : kTimeOut);
    }
    m_slot->release(this);
    return result;
}

void TParamChangeResponeHandler::msgReceived(long code)
{
    doMsgReceived(code);
}

void TParamChangeResponeHandler::abort(long code)
{
    QMutexLocker guard(&m_mutex);
    m_aborted = true;
    m_abortCode = code;
    m_condition.wakeAll();
}

void TParamChangeResponeHandler::doMsgReceived(long code)
{
    QMutexLocker guard(&m_mutex);
    m_status = code;
    m_replied = true;
    m_condition.wakeAll();
}

void TParamChangeResponeHandler::DoMsgReceived_bridge(QObject* handler, int code)
{
    if (auto* self = qobject_cast<TParamChangeResponeHandler*>(handler))
        self->doMsgReceived(code);
}

bool TParamChangeResponeHandler::matches(int kind, int a, int b, int c) const
{
    return kind == m_kind && a == m_a && b == m_b && c == m_c;
}

long TParamChangeResponeHandler::status() const
{
    QMutexLocker guard(&m_mutex);
    return m_status;
}
