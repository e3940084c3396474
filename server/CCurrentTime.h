#pragma once

#include "server/CSimpleNotifier.h"

#include <QElapsedTimer>

#include <cstdint>

class QTimerEvent;

// Follows the console's time-code counter: valueChanged reports the time as
// hours << 24 | minutes << 16 | seconds << 8 | frames, 0 while the counter is off.
class CCurrentTime : public CSimpleNotifier
{
    Q_OBJECT

public:
    CCurrentTime(TMemAPIBasic& server, QObject* parent);

    static CCurrentTime* Create(TMemAPIBasic& server, QObject* parent, const char* slot);

    bool received() const { return m_received; }

public slots:
    // With data and length 0, data is a time-code message from the console.
    void process(const UINT8* data, int length, UInt32 flags) override;

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    // Asks the console for its time-code stream.
    void requestTimeCode();

    bool m_received = false;
    std::uint8_t m_timeCode[5] = {0, 0, 0, 0, 0};
    // The console stops its stream after a while unless it is asked again.
    static QElapsedTimer s_requestClock;
};
