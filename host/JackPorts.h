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

    // A message the editor sends to a JACK port of the table.
    void send(std::uint32_t port, const QByteArray& message);

    // What the `jack` command answers.
    CommandResult status() const;
    // The same for any client of the host: its server, its pairs' connections and its counts.
    static CommandResult status(const JackMidiClient& client, int pairs);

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
    void apply(const std::vector<JackRouting::Change>& changes);
    // Sides whose connection the server lost (its other end went and came back) are connected
    // again.
    void reconnect();
    void received(int pair, std::vector<std::uint8_t> message);
    void report(const QString& text);
    void tellEditor();

    Host m_host;
    int m_pairs;
    std::unique_ptr<JackMidiClient> m_client;
    // Routing decisions and the connections they make, one at a time; before m_routingMutex.
    std::mutex m_applyMutex;
    mutable std::mutex m_routingMutex;
    JackRouting m_routing;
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
};
