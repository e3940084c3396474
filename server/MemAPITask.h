#pragma once

#include "server/TMemProxyBasic.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class TMemAPI;

// The change-notification thread: finds the parameters marked in the display and
// console-send planes, sends the console-bound ones and alerts their relays.
class MemAPITask : public QThread, public TMemProxyBasic
{
    Q_OBJECT

public:
    explicit MemAPITask(TMemAPI* server);

    // The task binds nothing; it only keeps the server it scans.
    void assignServer(TMemAPIBasic* server, int) override;
    void process(const UINT8*, int, UInt32) override {}
    QObject* proxyObject() override { return this; }

    void requestTermination();
    void wake();
    // Wakes the task when a parameter is marked for it (under the server's lock); a pass that
    // would find nothing is not worth the thread switch.
    void wakeIfMarked();
    bool stopRequested() const { return m_stop; }

    // Scans one element; any thread. The parameter (skipIndex, skipChannel) is sent and
    // cleared like the others but not alerted: the writer that names it alerts it itself.
    void processSingleElement(int element, int skipIndex = -1, int skipChannel = -1);
    // Alerts the relay of one parameter unless the server is blocked; whether one exists.
    bool alertProxy(int element, int index, int channel);

protected:
    void run() override;

private:
    // The planes the task looks at.
    static std::uint32_t scannedPlanes();

    std::atomic<TMemAPI*> m_scanned{nullptr};
    // The flags are set by one thread and read by the other; the signalled flag covers a
    // wake that comes before the wait.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_signalled{false};
    QMutex m_waitLock;
    QWaitCondition m_condition;
};
