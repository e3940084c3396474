#pragma once

// The editor's server and the emulated console wired together as in the stand-in host: the
// server's transport feeds the console, and what the console sends comes back to the server on
// an input thread of its own. For tests that want both ends real.
#include "console/CEmulatedConsole.h"
#include "server/TMemAPI.h"
#include "transport/TMIDIProxyInOut.h"

#include <QDateTime>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ConsoleLink {

using Bytes = std::vector<std::uint8_t>;

// The host's MIDI input thread: delivers the console's messages to the server one by one.
class InputThread
{
public:
    explicit InputThread(TMemAPI& server) : m_server(server), m_thread([this] { run(); }) {}
    ~InputThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void post(const Bytes& message)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(message);
        }
        m_wake.notify_all();
    }
    std::atomic<int> delivered{0};
    // Every message posted so far has been read by the server: what it alerts has been posted
    // to the Qt thread.
    bool idle()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.empty() && !m_reading;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            const Bytes message = m_queue.front();
            m_queue.pop_front();
            m_reading = true;
            lock.unlock();
            m_server.read(int(message.size()), message.data());
            ++delivered;
            lock.lock();
            m_reading = false;
        }
    }

    TMemAPI& m_server;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Bytes> m_queue;
    bool m_stop = false;
    bool m_reading = false;
    std::thread m_thread;
};

// The editor's side of the wire: every message it writes goes to the console.
class ConsoleTransport : public TMIDIProxyInOut
{
public:
    CEmulatedConsole* console = nullptr;
    std::vector<Bytes> sent;
    std::mutex guard;
    bool write(int length, const void* data) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        {
            std::lock_guard<std::mutex> lock(guard);
            sent.emplace_back(bytes, bytes + length);
        }
        console->receive(bytes, std::size_t(length));
        return true;
    }
    QUuid portIdentity(int) const override { return QUuid(); }
    int selectPorts(const QUuid&, const QUuid&) override { return 0; }
    int read(int, const void*) override { return 0; }
};

// Wires server and console: the server takes a ConsoleTransport (which it owns), the console's
// sink posts to the input thread. Undone (sink cleared, thread stopped) by its destructor,
// which must run before the server and the console go.
class Link
{
public:
    Link(TMemAPI& server, CEmulatedConsole& console) : m_console(console), input(server)
    {
        InputThread* in = &input;
        console.setSink([in](const std::vector<std::uint8_t>& m) { in->post(m); });
        transport = new ConsoleTransport;
        transport->console = &console;
        server.assignTransport(transport);
    }
    ~Link() { m_console.setSink(nullptr); }

private:
    CEmulatedConsole& m_console;

public:
    InputThread input;
    ConsoleTransport* transport = nullptr;
};

// The console's clock, as time passes for a real one (delayed and paced answers come out on it):
// a thread that ticks every millisecond with the time, until the clock goes.
class Clock
{
public:
    explicit Clock(CEmulatedConsole& console)
        : Clock([&console](qint64 now) { console.tick(now); })
    {
    }
    explicit Clock(std::function<void(qint64)> tick)
        : m_thread([this, tick = std::move(tick)] {
              while (m_running.load()) {
                  tick(QDateTime::currentMSecsSinceEpoch());
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~Clock()
    {
        m_running = false;
        m_thread.join();
    }
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

private:
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

} // namespace ConsoleLink
