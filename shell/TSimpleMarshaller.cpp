#include "shell/TSimpleMarshaller.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

TSimpleMarshaller::TSimpleMarshaller(IUnknown* target, bool counted)
    : m_target(target), m_counted(counted)
{
    if (m_target && m_counted)
        m_target->AddRef();
    // The Qt thread schedules the deletion; a marshaller of another thread would wait
    // for a loop that never runs.
    if (TMemAPIBasic::s_guiThread && thread() != TMemAPIBasic::s_guiThread)
        moveToThread(TMemAPIBasic::s_guiThread);
}

TSimpleMarshaller::~TSimpleMarshaller()
{
    if (m_target && m_counted)
        m_target->Release();
}

HRESULT TSimpleMarshaller::post(void (*function)(QObject*), bool asynchronous)
{
    // The mode is set before the event goes out: a Qt thread that runs it at once
    // still finds it.
    setAsynchronous(asynchronous);
    CMarshallDispatcher* dispatcher = CAppServer::MS();
    if (!dispatcher) {
        delete this;
        return E_FAIL;
    }
    QCoreApplication::postEvent(dispatcher, new TMarshallEvent(this, function));
    // An asynchronous marshaller may already be gone: the Qt thread deletes it as soon
    // as its call has run, so nothing of it is touched after the post.
    if (asynchronous)
        return S_OK;
    return statusCode(false);
}

HRESULT TSimpleMarshaller::statusCode(bool asynchronous)
{
    if (asynchronous)
        return S_OK;
    QElapsedTimer clock;
    clock.start();
    while (m_state.load() != Done) {
        if (clock.elapsed() >= kSynchronousTimeoutMs) {
            int expected = Pending;
            if (m_state.compare_exchange_strong(expected, Abandoned)) {
                // The Qt thread may still come to the event; it finds the call given up
                // and deletes the marshaller. Nothing here touches it any more.
                return E_FAIL;
            }
            // The call is running on the Qt thread right now; it will finish.
        }
        NS_Utilities::milisecondDelay(kPollIntervalMs);
    }
    const HRESULT status = m_status;
    if (CMarshallDispatcher* dispatcher = CAppServer::MS())
        QCoreApplication::postEvent(dispatcher, new TMarshallEvent(this, deleteLater_bridge));
    return status;
}

bool TSimpleMarshaller::beginCall()
{
    int expected = Pending;
    if (m_state.compare_exchange_strong(expected, Running))
        return true;
    deleteLater();
    return false;
}

void TSimpleMarshaller::releaseWaitCondition()
{
    InterlockedExchangeAdd(&m_done, 1);
    // Read the mode before the waiter can see Done: from then on it may hand the
    // marshaller to its deletion.
    const bool asynchronous = m_asynchronous;
    m_state.store(Done);
    if (asynchronous)
        deleteLater();
}

void deleteLater_bridge(QObject* object)
{
    if (object)
        QTimer::singleShot(2000, Qt::PreciseTimer, object, &QObject::deleteLater);
}
