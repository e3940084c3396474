#pragma once

#include "server/TMemAPIBasic.h"
#include "server/TObserverProxy.h"
#include "transport/TMIDIProxyInOut.h"

#include <QList>
#include <QMutex>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Records what the server writes and, when asked to, which ports it selects: input and
// output answer as the current ports and take each selection unless keepsPorts (a transport
// whose ports stay where the host put them); selections, when given, lists every selection.
// The notification thread writes while the test reads, so writes take the test's guard.
class FakeTransport : public TMIDIProxyInOut
{
public:
    std::vector<Bytes>* sent = nullptr;
    QUuid* input = nullptr;
    QUuid* output = nullptr;
    QList<std::pair<QUuid, QUuid>>* selections = nullptr;
    bool keepsPorts = false;
    QMutex* guard = nullptr;

    bool write(int length, const void* data) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        QMutexLocker locker(guard);
        sent->emplace_back(bytes, bytes + length);
        return true;
    }
    QUuid portIdentity(int direction) const override
    {
        const QUuid* port = direction ? output : input;
        return port ? *port : QUuid();
    }
    int selectPorts(const QUuid& in, const QUuid& out) override
    {
        if (selections)
            selections->append({in, out});
        if (keepsPorts)
            return 0;
        if (input)
            *input = in;
        if (output)
            *output = out;
        return 0;
    }
    int read(int, const void*) override { return 0; }
};

inline Bytes fromList(const QList<int>& list)
{
    Bytes out;
    for (int b : list)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// What the server sent through its fake transports. The notification thread writes while the
// test reads, so every access takes the guard.
class SentMessages
{
public:
    // A transport that records here; input and output, when given, record port selections.
    FakeTransport* newTransport(QUuid* input = nullptr, QUuid* output = nullptr)
    {
        auto* t = new FakeTransport;
        t->sent = &m_sent;
        t->guard = &m_guard;
        t->input = input;
        t->output = output;
        return t;
    }
    std::size_t size()
    {
        QMutexLocker locker(&m_guard);
        return m_sent.size();
    }
    Bytes operator[](std::size_t i)
    {
        QMutexLocker locker(&m_guard);
        return m_sent.at(i);
    }
    bool contains(const Bytes& message)
    {
        QMutexLocker locker(&m_guard);
        return std::find(m_sent.begin(), m_sent.end(), message) != m_sent.end();
    }
    // How many of the messages sent are message.
    int count(const Bytes& message)
    {
        QMutexLocker locker(&m_guard);
        return int(std::count(m_sent.begin(), m_sent.end(), message));
    }
    void clear()
    {
        QMutexLocker locker(&m_guard);
        m_sent.clear();
    }

private:
    std::vector<Bytes> m_sent;
    QMutex m_guard;
};

// The relay the server alerts for one parameter, registered as a bound object's registration
// makes it, so that a test can count its alerts.
inline TObserverProxy* registeredRelay(TMemAPIBasic& server, std::uint32_t element, int index,
                                       int channel)
{
    const unsigned long key = TMemAPIBasic::buildUniqueKey(element, index, std::uint32_t(channel));
    server.registerObserver(nullptr, key);
    return server.findObserver(key);
}
