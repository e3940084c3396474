#pragma once

#include "host/CommandResult.h"
#include "host/JackRouting.h"
#include "jackmidi/JackMidiClient.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class HostAsyncOutput;
class HostLoop;
class HostOutput;
class HostPortReservation;
class MidiInputThread;
class MidiPortTable;

// The system's JACK MIDI ports as ports of the host, for the editor's session: the host's own
// JACK client with its port pairs, the port table kept in step with the ports the server has
// (a port that goes is unplugged, one that comes back plugged in again, all of them while the
// server is away), and the pairs connected to the JACK ports the editor reserved. What the
// editor sends to a JACK port leaves on the pair routed to it; what arrives on a pair reaches
// the editor as from the port routed to that pair's input.
//
// No call of the editor waits for the JACK server, which may not answer: the editor's calls
// only decide which port a pair should lead to, and a routing thread of this class's own makes
// the connections. What the editor sends to a port whose pair is not connected to it yet is
// held here and handed to the pair once it is; what is held for a port its pair no longer leads
// to is dropped and said.
class JackPorts
{
public:
    struct Host
    {
        MidiPortTable& ports;
        HostPortReservation& reservation;
        HostAsyncOutput& asyncOutput;
        MidiInputThread& input;
        HostOutput& output;
        HostLoop& loop;
        // Tells the editor that the ports changed; run on the main thread.
        std::function<void()> portsChanged;
    };

    JackPorts(Host host, JackMidiClient::Options options);
    ~JackPorts();
    JackPorts(const JackPorts&) = delete;
    JackPorts& operator=(const JackPorts&) = delete;

    // Opens the client and takes the server's ports into the table; false with the reason when
    // no server answers, and then nothing of the host changed.
    bool open(std::string* error);
    // Closes the client: no more traffic, the JACK ports unplugged.
    void close();

    // A message the editor sends to a JACK port of the table; false when it is dropped (no
    // free pair, refused by the client, or no room to hold it), which is then said.
    bool send(std::uint32_t port, const QByteArray& message);

    // A report of the JACK side as its own line of the host's output, "jack: " in front.
    static QString reportLine(const QString& text);

    // What the `jack` command answers.
    CommandResult status() const;
    // The same for any client of the host: its server, its pairs' connections and its counts.
    static CommandResult status(const JackMidiClient& client, int pairs);
    // The same, with each side's routing as routedTo(pair from 0, output) tells it.
    static CommandResult status(const JackMidiClient& client, int pairs,
                                const std::function<std::string(int, bool)>& routedTo);

    JackMidiClient& client() { return *m_client; }

private:
    void refresh();
    // The server may still list a port it just told us is gone: the ports are looked at once
    // more a while after each change was told, from a thread of this class's own.
    void settleLater();
    void settle();
    // Unplugs every JACK port of the table; answers whether any was plugged in.
    bool unplugAll();
    void followReservations();
    // Sides whose connection the client lost (its other end went and came back) are connected
    // again; a side the client still routes, under whatever name, is left alone.
    void reconnect();
    void wakeRouter(bool checkLost);

    // What the routing thread and close() share; the thread keeps it, so that a thread left
    // inside a server that does not answer finds it still there when it comes back.
    struct Router
    {
        // Held by the thread while it works on this class, not while it waits or calls the
        // server.
        std::timed_mutex alive;
        std::mutex mutex; // the flags below
        std::condition_variable wake;
        bool due = false;
        bool checkLost = false;
        bool stop = false;
        bool done = false;
        std::atomic<bool> abandoned{false}; // close() gave up on the thread
    };
    using AliveLock = std::unique_lock<std::timed_mutex>;
    void runRouter(const std::shared_ptr<Router>& router);
    // One pass: every side the wanted routing and the connections disagree on is routed; false
    // when close() gave up meanwhile, and then nothing of this may be touched.
    bool routeOnce(const std::shared_ptr<Router>& router, AliveLock& alive, bool checkLost);
    // Stops the routing thread; false when it did not stop in time and was left behind.
    bool stopRouter();
    void makeClient();
    // Waits, a while at most, until what the client has queued has left; false when the
    // routing thread is to stop.
    bool drain(const std::shared_ptr<Router>& router, int pair, std::uint32_t port);
    // Queues a message with the client, counting what it takes and what it refuses.
    bool handOn(int pair, const std::uint8_t* bytes, std::size_t length);
    // Hands what is held for a pair's output port to the client, once the pair leads to it.
    void flushHeld(int pair, std::uint32_t port);
    void dropHeld(int pair, const QString& why);

    struct Held
    {
        std::uint32_t port;
        QByteArray message;
    };
    struct Side
    {
        std::uint32_t connected = 0; // the port the routing thread connected it to
        // Output sides: what is held for the pair until it is connected; under m_routingMutex.
        std::vector<Held> held;
        std::size_t heldBytes = 0;
        std::uint32_t failed = 0; // the port routing it to failed; tried again on a change
        std::string routed;       // the name of the port the routing thread last routed it to
    };
    void received(int pair, std::vector<std::uint8_t> message);
    void report(const QString& text);
    void tellEditor();

    Host m_host;
    int m_pairs;
    JackMidiClient::Options m_options;
    std::unique_ptr<JackMidiClient> m_client;
    // The client's events reach this only while ports is set.
    struct EventGate
    {
        std::shared_timed_mutex mutex;
        JackPorts* ports = nullptr;
    };
    std::shared_ptr<EventGate> m_gate;
    // Each pair's sends, so that the routing thread can stop them while it moves the pair;
    // before m_routingMutex.
    std::vector<std::unique_ptr<std::mutex>> m_sendMutex;
    mutable std::mutex m_routingMutex;
    JackRouting m_routing;        // the wanted routing
    std::vector<Side> m_sides[2]; // [output], by pair from 0
    std::mutex m_routerMutex;     // m_router itself
    std::shared_ptr<Router> m_router;
    std::thread m_routerThread;
    std::mutex m_refreshMutex;
    std::mutex m_settleMutex;
    std::condition_variable m_settleWake;
    std::chrono::steady_clock::time_point m_settleAt{};
    bool m_settleDue = false;
    bool m_settleStop = false;
    std::thread m_settler;
    QSet<QString> m_leftOut; // ports the full table could not take, said once
    // Tasks posted to the loop hold it weakly, so that none runs once this is gone.
    std::shared_ptr<JackPorts*> m_self;
    // Read by the client's worker too.
    std::atomic<bool> m_open{false};
    std::atomic<std::uint64_t> m_handed{0};
    std::atomic<std::uint64_t> m_refused{0};
};
