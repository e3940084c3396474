#pragma once

// What the meter tests share: a real console server whose sent messages are recorded, the
// address of a channel's EQ-out meter, the console's reply for that meter point written out byte
// by byte, and the meter requests the server sent.

#include "appserver/tests/HostLoop.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace MeterTestKit {

// The header of an address names the console channel.
inline QString eqOutMeter(int channel)
{
    return QStringLiteral("%1kMeterInputRaw/kMeterEQOut").arg(channel, 2, 16, QLatin1Char('0'));
}

// The console's reply for meter point 1 (EQ out) of input block 0: one level a channel from
// channel 0 on, each in two seven-bit bytes.
inline Bytes eqOutReply(std::initializer_list<int> levels)
{
    Bytes m = {0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x21, 0x00, 0x01, 0x00};
    for (int v : levels) {
        m.push_back(std::uint8_t((v >> 7) & 0x7F));
        m.push_back(std::uint8_t(v & 0x7F));
    }
    m.push_back(0xF7);
    return m;
}

// A fresh server for each test function, with nothing sent yet.
class MeterServerFixture
{
protected:
    void startServer()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->assignTransport(m_sent.newTransport());
        runHostLoopFor(20);
        m_sent.clear();
    }
    void stopServer() { m_server.reset(); }

    // How many times the server asked the console for the meter group of key.
    int meterRequests(std::uint32_t key)
    {
        return m_sent.count(NS_SysExMessages::meterRequest(0, key));
    }

    std::unique_ptr<TMemAPI> m_server;
    SentMessages m_sent;
};

} // namespace MeterTestKit
