#pragma once

#include "shell/TMIDIProxyInOut.h"

#include <QList>
#include <QMutex>
#include <QUuid>

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Records what the server writes and, when asked to, which ports it selects. The
// notification thread writes while the test reads, so writes take the test's guard.
class FakeTransport : public TMIDIProxyInOut
{
public:
    std::vector<Bytes>* sent = nullptr;
    QUuid* input = nullptr;
    QUuid* output = nullptr;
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
