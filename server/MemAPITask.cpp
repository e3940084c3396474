#include "server/MemAPITask.h"

#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"

#include <QMutexLocker>

MemAPITask::MemAPITask(TMemAPI* server)
{
    assignServer(server, 0);
}

void MemAPITask::assignServer(TMemAPIBasic* server, int)
{
    m_server = server;
    m_scanned = dynamic_cast<TMemAPI*>(server);
}

void MemAPITask::wake()
{
    QMutexLocker guard(&m_waitLock);
    m_signalled = true;
    m_condition.wakeAll();
}

void MemAPITask::wakeIfMarked()
{
    TMemAPI* server = m_scanned;
    if (server && server->nextDirtyElement(0, scannedPlanes()) >= 0)
        wake();
}

std::uint32_t MemAPITask::scannedPlanes()
{
    return TMemAPI::lcdFlags() | TMemAPI::hvFlags();
}

void MemAPITask::requestTermination()
{
    QMutexLocker guard(&m_waitLock);
    m_stop = true;
    m_signalled = true;
    m_condition.wakeAll();
}

bool MemAPITask::alertProxy(int element, int index, int channel)
{
    TMemAPI* server = m_scanned;
    if (!server)
        return false;
    return server->alertObserver(TMemAPIBasic::buildUniqueKey(element, index, channel));
}

void MemAPITask::processSingleElement(int e, int skipIndex, int skipChannel)
{
    TMemAPI* server = m_scanned;
    if (!server || m_stop || e < 0)
        return;
    const std::uint32_t element = static_cast<std::uint32_t>(e);
    const std::uint32_t d = TMemAPI::lcdFlags();
    // Without a transport a console-send mark would be cleared by a send that goes nowhere;
    // it stays until a transport is assigned.
    QMutexLocker<TMemAPI> guard(server);
    const bool canSend = server->transport() != nullptr;
    const std::uint32_t s = canSend ? TMemAPI::hvFlags() : 0u;
    // The element's dirty test answers for the first plane it is asked about only, so each
    // plane is asked on its own: a mark in the send plane alone must not be missed.
    if (!server->getElementDirty(element, d) && !(s && server->getElementDirty(element, s)))
        return;
    const std::uint32_t params = server->getNumParams(element);
    const std::uint32_t channels = server->getNumChannels(element);
    for (std::uint32_t i = 0; i < params && !m_stop; ++i)
        for (std::uint32_t c = 0; c < channels && !m_stop; ++c) {
            const bool send = canSend && server->getIndParamDirty(element, i, int(c), s, 1);
            const bool show = server->getIndParamDirty(element, i, int(c), d, 1);
            if (!send && !show)
                continue;
            if (int(i) != skipIndex || int(c) != skipChannel)
                alertProxy(e, int(i), int(c));
            // The stored word, as a whole synchronisation sends it: an effect knob's reading
            // spans its words and is no word of the console's.
            if (send)
                server->postParamChangeMIDImsg(element, i, int(c),
                                               server->getIndParamDirectMemAPI(element, i, int(c)));
        }
}

void MemAPITask::run()
{
    m_signalled = false;
    if (m_stop || !m_scanned)
        return;
    TMemAPI* server = m_scanned;
    // A pass goes over the elements in order but looks only at those marked in either plane:
    // the others would answer no at once.
    const std::uint32_t planes = scannedPlanes();
    while (!m_stop) {
        for (int pass = 0; pass < 2 && !m_stop; ++pass)
            for (int e = server->nextDirtyElement(0, planes); e >= 0 && !m_stop;
                 e = server->nextDirtyElement(std::uint32_t(e) + 1, planes))
                processSingleElement(e);
        if (m_stop)
            break;
        QMutexLocker guard(&m_waitLock);
        if (!m_signalled && !m_stop)
            m_condition.wait(&m_waitLock);
        m_signalled = false;
    }
}
