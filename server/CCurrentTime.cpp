/*
 * Asks the server for time-code messages, turns each changed one into a single number and reports
 * it with valueChanged. Requests are repeated from two places: process() while messages arrive,
 * and a one-second timer when they don't.
 */
#include "server/CCurrentTime.h"

#include "server/TMemAPIBasic.h"

#include <QTimerEvent>

#include <cstring>

// Shared by all instances, so a request by one postpones the periodic request of the others.
QElapsedTimer CCurrentTime::s_requestClock;

namespace {

// Where the five time-code bytes sit in the console's message.
constexpr int kTimeCodeOffset = 6;
// Asked again after this much time even while messages come.
constexpr qint64 kRequestIntervalMs = 8000;

} // namespace

CCurrentTime::CCurrentTime(TMemAPIBasic& server, QObject* parent) : CSimpleNotifier(parent)
{
    m_server = &server;
    s_requestClock.start();
    requestTimeCode();
    startTimer(1000);
}

CCurrentTime* CCurrentTime::Create(TMemAPIBasic& server, QObject* parent, const char* slot)
{
    auto* notifier = new CCurrentTime(server, parent);
    if (slot && parent)
        QObject::connect(notifier, SIGNAL(valueChanged(int)), parent, slot);
    return notifier;
}

void CCurrentTime::requestTimeCode()
{
    if (m_server)
        m_server->reqTimeCodeCounter(true, this);
}

void CCurrentTime::process(const UINT8* data, int length, UInt32)
{
    if (data && length == 0) {
        const UINT8* bytes = data + kTimeCodeOffset;
        // Only a change is reported; a repeated time code still counts as received.
        if (std::memcmp(bytes, m_timeCode, sizeof m_timeCode) != 0) {
            std::memcpy(m_timeCode, bytes, sizeof m_timeCode);
            // A nonzero first byte gives 0. Otherwise bytes 0, 1, 2, 3, 4 give 0x01020304, which
            // is 1 h 2 min 3 s, frame 4.
            m_value = m_timeCode[0] != 0 ? 0
                                         : (int(m_timeCode[1]) << 24) | (int(m_timeCode[2]) << 16) |
                                               (int(m_timeCode[3]) << 8) | int(m_timeCode[4]);
            emit valueChanged(m_value);
        }
        m_received = true;
    }
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    if (s_requestClock.elapsed() > kRequestIntervalMs) {
        s_requestClock.restart();
        requestTimeCode();
    }
}

void CCurrentTime::timerEvent(QTimerEvent* e)
{
    if (!m_received && mainThreadRunning()) {
        s_requestClock.restart();
        requestTimeCode();
    }
    // Cleared on each tick, so the next one asks again unless a message arrives in between.
    m_received = false;
    (void)e;
}
