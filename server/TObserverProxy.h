#pragma once

#include "server/TMemProxyBasic.h"

#include <QEvent>
#include <QObject>
#include <QRecursiveMutex>

// The relay of one parameter: alerts from any thread become one trigger on the Qt thread.
class TObserverProxy : public QObject
{
    Q_OBJECT

public:
    static constexpr int kEventType = 1000;

    explicit TObserverProxy(bool direct = false);

    virtual void activate(const unsigned char* data);
    bool eventPending() const { return m_eventPending; }

    bool event(QEvent* e) override;

signals:
    void trigger(const UINT8* data, int length, UInt32 flags);

private:
    bool m_direct;
    bool m_eventPending = false;
    QRecursiveMutex m_mutex;
};
