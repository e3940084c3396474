/*
 * Puts the JACK server's MIDI ports into the host's port list and carries System Exclusive
 * messages between them and the editor over a fixed number of client port pairs. Reservations, or
 * a send to an unreserved port, change the wanted routing; a routing thread then makes the
 * connections, and output is held per pair until its connection stands. A second thread looks at
 * the server's ports again a moment after a change. The state of the sides is shared under
 * m_routingMutex; a pair's send mutex, where both are needed, is taken first. open() starts both
 * threads; close() stops them before it closes the client, or leaves a stuck client behind.
 */
#include "host/JackPorts.h"

#include "host/HostAsyncOutput.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostPortReservation.h"
#include "host/MidiInputThread.h"
#include "host/MidiPortTable.h"

#include <QStringList>

namespace {

// The client counts its pairs from 0; the host, as the ports' names do, from 1.
int clientPair(int pair)
{
    return pair - 1;
}

// The prefix is six characters long. reportLine() puts it back in front of the whole line, so an
// error quoted inside a report does not carry it a second time.
QString withoutPrefix(const std::string& text)
{
    const QString line = QString::fromStdString(text);
    return line.startsWith(QLatin1String("jack: ")) ? line.mid(6) : line;
}

// Reads as "out 12 name" for port 12. The direction is the editor's: an output is a port it sends
// to.
QString described(const MidiPort& port)
{
    return QStringLiteral("%1 %2 %3")
        .arg(port.output ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(port.number)
        .arg(port.name);
}

// A client a thread was left inside: never destroyed, and known to the end of the process.
void keepForever(std::unique_ptr<JackMidiClient> client)
{
    static std::mutex mutex;
    // Allocated and never freed, so that no destructor runs at exit while a detached thread may
    // still be inside one of these clients.
    static auto* kept = new std::vector<std::unique_ptr<JackMidiClient>>;
    std::lock_guard<std::mutex> lock(mutex);
    kept->push_back(std::move(client));
}

} // namespace

// Members are initialized in the order of their declaration, so m_pairs has to be declared before
// m_routing, which is built from it. m_self is a token that dies with this object; tellEditor()
// hands out weak references to it.
JackPorts::JackPorts(Host host, JackMidiClient::Options options)
    : m_host(std::move(host)), m_pairs(options.pairs), m_options(std::move(options)),
      m_routing(m_pairs), m_self(std::make_shared<JackPorts*>(this))
{
    // One mutex per pair, so that a slow send on one pair does not hold up the others. They are
    // held by pointer because a std::mutex cannot be moved when the vector grows.
    for (int i = 0; i < m_pairs; ++i)
        m_sendMutex.push_back(std::make_unique<std::mutex>());
    for (std::vector<Side>& sides : m_sides)
        sides.resize(std::size_t(std::max(m_pairs, 0)));
    makeClient();
}

// Builds a client whose callbacks reach this object only through a gate made for that client. A
// callback holds the gate shared while it runs, so taking it exclusively waits for callbacks under
// way, and emptying it cuts off an abandoned client without touching its successor.
void JackPorts::makeClient()
{
    m_gate = std::make_shared<EventGate>();
    m_gate->ports = this;
    // The callbacks share ownership of the gate, so it stays valid for a client kept forever after
    // m_gate was replaced.
    const std::shared_ptr<EventGate> gate = m_gate;
    JackMidiClient::Events events;
    events.received = [gate](int pair, std::vector<std::uint8_t> message) {
        std::shared_lock<std::shared_timed_mutex> lock(gate->mutex);
        if (gate->ports)
            gate->ports->received(pair + 1, std::move(message));
    };
    events.report = [gate](const std::string& text) {
        std::shared_lock<std::shared_timed_mutex> lock(gate->mutex);
        if (gate->ports)
            gate->ports->report(QString::fromStdString(text));
    };
    // Looks at once and again after the settle time, since the server's graph may not show the
    // change yet.
    events.portsChanged = [gate] {
        std::shared_lock<std::shared_timed_mutex> lock(gate->mutex);
        if (gate->ports) {
            gate->ports->refresh();
            gate->ports->settleLater();
        }
    };
    m_client = std::make_unique<JackMidiClient>(m_options, std::move(events));
}

JackPorts::~JackPorts()
{
    close();
}

// Nothing is started when the client cannot be opened, and a call on open ports just returns true.
// After close() the same object can be opened again.
bool JackPorts::open(std::string* error)
{
    if (m_open)
        return true;
    if (!m_client->open(error))
        return false;
    m_open = true;
    m_host.asyncOutput.setJackPeer(
        [this](std::uint32_t port, const QByteArray& message) { return send(port, message); });
    m_host.reservation.setObserver([this] { followReservations(); });
    {
        std::lock_guard<std::mutex> lock(m_settleMutex);
        // close() leaves this set; without the reset the new settle thread would end at once.
        m_settleStop = false;
    }
    m_settler = std::thread([this] { settle(); });
    {
        std::lock_guard<std::mutex> lock(m_routerMutex);
        m_router = std::make_shared<Router>();
    }
    m_routerThread = std::thread([this, router = m_router] { runRouter(router); });
    // Comes last because it needs both m_open, without which it returns early, and the router,
    // without which its wake is lost. That wake also covers a message that was sent before the
    // router existed.
    refresh();
    return true;
}

void JackPorts::close()
{
    if (!m_open)
        return;
    // Cleared before anything else, so that a refresh() starting from now on returns at once and
    // plugs no port back in.
    m_open = false;
    {
        std::lock_guard<std::mutex> lock(m_settleMutex);
        m_settleStop = true;
    }
    m_settleWake.notify_all();
    if (m_settler.joinable())
        m_settler.join();
    // Nothing new reaches the client, and a send under way ends, before it closes.
    m_host.asyncOutput.setJackPeer(nullptr);
    m_host.reservation.setObserver(nullptr);
    if (stopRouter()) {
        m_client->close();
    } else {
        report(QStringLiteral("the JACK server does not answer; leaving its connections as they "
                              "are"));
        // The thread left inside the client still uses it, and the server may answer it one
        // day: the client is left as it is, only its events no longer reach here.
        {
            // Waits for callbacks under way, which hold the gate shared. The wait is bounded so
            // that a callback that does not return cannot hang close().
            std::unique_lock<std::shared_timed_mutex> lock(m_gate->mutex, std::defer_lock);
            if (lock.try_lock_for(std::chrono::seconds(1)))
                m_gate->ports = nullptr;
        }
        keepForever(std::move(m_client));
        // m_client is empty after the move, while status() and send() use it without asking; the
        // next open() needs a fresh client too.
        makeClient();
    }
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        m_routing.clear();
    }
    for (int pair = 0; pair < m_pairs; ++pair) {
        // Goes before the reset of the side, which would lose the held messages without a word.
        dropHeld(pair, QStringLiteral("the JACK ports are closed"));
        std::lock_guard<std::mutex> lock(m_routingMutex);
        for (std::vector<Side>& sides : m_sides)
            sides[std::size_t(pair)] = Side{};
    }
    // The reservation observer is off by now, so dropping these ports no longer leads into
    // followReservations().
    if (unplugAll())
        tellEditor();
}

// True when the routing thread has ended or none was running. False when it did not answer: it is
// then marked abandoned and detached, and the caller must leave the client to it. Takes about
// three seconds at the longest, two for the thread to finish and one for its alive lock.
bool JackPorts::stopRouter()
{
    std::shared_ptr<Router> router;
    {
        std::lock_guard<std::mutex> lock(m_routerMutex);
        // Taken out of the member, so that later wakes find no router. The thread holds a
        // reference of its own and can go on using the state after this returns.
        router = std::move(m_router);
    }
    if (!router)
        return true;
    // A connection the server takes longer than this to make, it does not make.
    constexpr auto RouterWait = std::chrono::seconds(2);
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(router->mutex);
        router->stop = true;
        router->wake.notify_all();
        // The same condition variable serves both directions: the thread waits on it for work or
        // stop, this call for done. Hence notify_all() on both sides.
        done = router->wake.wait_for(lock, RouterWait, [&] { return router->done; });
    }
    if (done) {
        m_routerThread.join();
        return true;
    }
    // Waits for the thread to be inside the server again, not working on this.
    std::unique_lock<std::timed_mutex> alive(router->alive, std::defer_lock);
    const bool held = alive.try_lock_for(std::chrono::seconds(1));
    // The thread holds the alive lock while it works on this object and gives it up only around
    // client calls. Coming back from one, it sees this flag before it touches a member again.
    router->abandoned = true;
    if (held)
        alive.unlock();
    m_routerThread.detach();
    return false;
}

// Wakes merge: several before the next pass lead to a single pass, which reads the wanted routing
// as it is then. checkLost stays set once one of them asked for it. Without a router the wake does
// nothing.
void JackPorts::wakeRouter(bool checkLost)
{
    std::shared_ptr<Router> router;
    {
        std::lock_guard<std::mutex> lock(m_routerMutex);
        router = m_router;
    }
    if (!router)
        return;
    std::lock_guard<std::mutex> lock(router->mutex);
    router->due = true;
    router->checkLost = router->checkLost || checkLost;
    router->wake.notify_all();
}

// Body of the routing thread. It holds its own reference to the router state, which may outlive
// this object if the thread is abandoned.
void JackPorts::runRouter(const std::shared_ptr<Router>& router)
{
    for (;;) {
        bool checkLost = false;
        {
            std::unique_lock<std::mutex> lock(router->mutex);
            router->wake.wait(lock, [&] { return router->stop || router->due; });
            if (router->stop) {
                // Set under the router's mutex as the thread's last act here, so that stopRouter()
                // can join it without a long wait.
                router->done = true;
                router->wake.notify_all();
                return;
            }
            // Both requests are taken before the pass begins, so a wake that arrives during it
            // starts another pass and is not lost.
            router->due = false;
            checkLost = std::exchange(router->checkLost, false);
        }
        AliveLock alive(router->alive);
        if (router->abandoned || !routeOnce(router, alive, checkLost))
            return;
    }
}

// One routing pass. It compares the wanted routing with the sides under m_routingMutex, notes the
// sides to work on, and then calls the client without that mutex, since the server can hold such a
// call up. False means the thread was abandoned and may touch no member any more; true also covers
// a stop request and a lost server.
bool JackPorts::routeOnce(const std::shared_ptr<Router>& router, AliveLock& alive, bool checkLost)
{
    // Runs f outside the alive lock; false when close() gave up on this thread meanwhile.
    const auto outside = [&](auto f) {
        // The results f fills in live on this thread's stack, so a call that returns late writes
        // to nothing that close() may have torn down.
        alive.unlock();
        f();
        alive.lock();
        return !router->abandoned;
    };
    if (!m_client->connected()) {
        // The server's connections went with it; they are made again once it is back.
        for (int pair = 0; pair < m_pairs; ++pair) {
            {
                // Waits for a send under way on this pair. The order, send mutex before routing
                // mutex, is the one send() and flushHeld() use; the reverse could deadlock.
                std::lock_guard<std::mutex> sending(*m_sendMutex[std::size_t(pair)]);
                std::lock_guard<std::mutex> lock(m_routingMutex);
                for (std::vector<Side>& sides : m_sides) {
                    // The failures are forgotten as well, so that a port that could not be
                    // connected is tried afresh once the server is back.
                    sides[std::size_t(pair)].connected = sides[std::size_t(pair)].failed = 0;
                    sides[std::size_t(pair)].routed.clear();
                }
            }
            dropHeld(pair, QStringLiteral("the JACK server went away"));
        }
        return true;
    }
    struct Want
    {
        int pair; // from 0
        bool output;
        std::uint32_t port;
        bool check; // connected as wanted: only looked at whether the client lost it
    };
    std::vector<Want> wants;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        // Sides freed first, so that a port the editor moved to is never on two pairs.
        for (const bool freeing : {true, false})
            for (const bool output : {true, false})
                for (int pair = 0; pair < m_pairs; ++pair) {
                    const Side& side = m_sides[output][std::size_t(pair)];
                    const std::uint32_t wanted = m_routing.portOn(pair + 1, output);
                    if ((wanted == 0) != freeing)
                        continue;
                    if (wanted == side.connected) {
                        if (checkLost && wanted)
                            wants.push_back({pair, output, wanted, true});
                    } else if (wanted != side.failed || checkLost) {
                        wants.push_back({pair, output, wanted, false});
                    }
                }
    }
    for (const Want& want : wants) {
        if (want.check) {
            // A side the client still routes, to whatever name its port now has, stays so.
            bool lost = false;
            if (!outside([&] { lost = m_client->routedTo(want.pair, want.output).empty(); }))
                return false;
            if (!lost)
                continue;
        }
        // Stays empty for port 0, which asks the client for no connection.
        std::string name;
        if (want.port) {
            const MidiPort* port = m_host.ports.byNumber(want.port);
            if (!port)
                continue;
            name = port->name.toStdString();
        }
        std::uint32_t before = 0;
        {
            // What is sent meanwhile is held, not queued for a pair on its way elsewhere.
            std::lock_guard<std::mutex> sending(*m_sendMutex[std::size_t(want.pair)]);
            std::lock_guard<std::mutex> lock(m_routingMutex);
            // With 0 here send() finds its port not connected and holds the message. The old port
            // is kept for the drain below.
            before = std::exchange(m_sides[want.output][std::size_t(want.pair)].connected, 0);
        }
        bool routed = false;
        std::string error;
        // A pair moving from port 5 to port 7 is routed to nothing, drained, and then routed to 7.
        // There is nothing to drain when it led nowhere before, or when the same port is only
        // connected again.
        if (want.output && before && before != want.port) {
            // What the pair still has queued for the port it leaves must not reach the next:
            // it leaves into no connection first.
            if (want.port &&
                !outside([&] { routed = m_client->route(want.pair, true, std::string(), &error); }))
                return false;
            if (routed) {
                std::lock_guard<std::mutex> lock(m_routingMutex);
                m_sides[1][std::size_t(want.pair)].routed.clear();
            }
            // drain() gives false only on a stop request. Returning true takes the thread back to
            // runRouter(), which sees the stop and reports itself done.
            if (!drain(router, want.pair, before))
                return true;
        }
        if (!outside([&] { routed = m_client->route(want.pair, want.output, name, &error); }))
            return false;
        if (!routed) {
            report(QStringLiteral("pair %1 %2 %3: %4")
                       .arg(want.pair + 1)
                       .arg(want.output ? QStringLiteral("out ->") : QStringLiteral("in <-"))
                       .arg(name.empty() ? QStringLiteral("none") : QString::fromStdString(name))
                       .arg(withoutPrefix(error)));
            {
                std::lock_guard<std::mutex> lock(m_routingMutex);
                // Remembered so that a plain wake does not repeat the attempt and send() refuses
                // messages for this port instead of holding them. A pass with checkLost tries it
                // again.
                m_sides[want.output][std::size_t(want.pair)].failed = want.port;
                m_sides[want.output][std::size_t(want.pair)].routed.clear();
            }
            // No connection is on its way that these messages could wait for.
            if (want.output)
                dropHeld(want.pair, QStringLiteral("its pair could not be connected"));
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_routingMutex);
            m_sides[want.output][std::size_t(want.pair)].failed = 0;
            m_sides[want.output][std::size_t(want.pair)].routed = name;
            // An input counts as connected at once. For an output flushHeld() sets this, after the
            // held messages have gone out, so that newer ones cannot overtake them.
            if (!want.output)
                m_sides[0][std::size_t(want.pair)].connected = want.port;
        }
        if (want.output) {
            // The server's process graph takes the connection a cycle or so later; what the
            // pair sent before would go nowhere.
            const std::uint32_t rate = m_client->sampleRate();
            // Two periods in microseconds: 256 frames at 48000 Hz give 10666, and with the extra
            // millisecond the thread sleeps 11666. A rate of 0 leaves the millisecond alone, and
            // very long periods are cut at 100 ms.
            const auto periods = std::chrono::microseconds(
                rate ? std::uint64_t(m_client->periodFrames()) * 2'000'000 / rate : 0);
            std::this_thread::sleep_for(std::min(periods + std::chrono::milliseconds(1),
                                                 std::chrono::microseconds(100'000)));
            flushHeld(want.pair, want.port);
        }
    }
    return true;
}

// Polls every millisecond until the client has dealt with all that was handed to it. After two
// seconds, or when the server goes away, it reports the fact and still returns true, so that the
// pair gets its new connection anyway.
bool JackPorts::drain(const std::shared_ptr<Router>& router, int pair, std::uint32_t port)
{
    // The client tells only its counts over every pair: all that was handed to it has left
    // or was dropped. A drop on the way in counts too, so this may end early.
    constexpr auto Longest = std::chrono::seconds(2);
    const auto until = std::chrono::steady_clock::now() + Longest;
    for (;;) {
        const JackMidiClient::Statistics counts = m_client->statistics();
        // With 10 messages taken and 2 refused, the client's sent and dropped counts must reach 12
        // together. The refused ones belong in the sum because the client counts them as dropped.
        if (counts.messagesSent + counts.messagesDropped >= m_handed.load() + m_refused.load())
            return true;
        {
            // Looked at on each round, so that close() need not wait for the whole drain.
            std::lock_guard<std::mutex> lock(router->mutex);
            if (router->stop)
                return false;
        }
        if (std::chrono::steady_clock::now() >= until || !m_client->connected()) {
            const MidiPort* left = m_host.ports.byNumber(port);
            report(QStringLiteral("pair %1: what was queued for %2 did not leave in time; the "
                                  "rest of it may reach the port the pair goes to")
                       .arg(pair + 1)
                       .arg(left ? described(*left) : QString::number(port)));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// All sends to the client go through here, because drain() compares these two counters with the
// client's own. A send made around them would let it end too early. The caller holds the pair's
// send mutex where the pair matters.
bool JackPorts::handOn(int pair, const std::uint8_t* bytes, std::size_t length)
{
    const bool taken = m_client->send(pair, bytes, length);
    ++(taken ? m_handed : m_refused);
    return taken;
}

// Sends what was held for the port in the order it came, then marks the pair connected. The send
// mutex is held throughout, so that send() cannot slip a newer message in between. For port 0
// nothing is sent: messages for the port wanted next are kept, the others dropped.
void JackPorts::flushHeld(int pair, std::uint32_t port)
{
    std::lock_guard<std::mutex> sending(*m_sendMutex[std::size_t(pair)]);
    // Held for the port the editor has since moved the pair to: held on for the next pass.
    std::vector<Held> kept;
    for (;;) {
        std::vector<Held> held;
        std::uint32_t wanted = 0;
        {
            std::lock_guard<std::mutex> lock(m_routingMutex);
            Side& side = m_sides[1][std::size_t(pair)];
            // The first round takes the queue and the next finds it empty. The pair is marked
            // connected under the same lock that saw the empty queue, so no message is left behind
            // unnoticed.
            if (side.held.empty()) {
                side.held = std::move(kept);
                // Counted afresh for the messages put back, since send() measures its limit
                // against this sum.
                side.heldBytes = 0;
                for (const Held& h : side.held)
                    side.heldBytes += std::size_t(h.message.size());
                side.connected = port;
                return;
            }
            held.swap(side.held);
            side.heldBytes = 0;
            wanted = m_routing.portOn(pair + 1, true);
        }
        std::size_t messages = 0;
        qsizetype bytes = 0;
        bool refused = false;
        for (Held& h : held) {
            // Say the pair now leads to 5 and messages for 5, 7 and 5 are held. If the editor
            // wants 7 by now, the middle one is kept for the next pass; if it still wants 5, that
            // one is dropped. The other two are sent.
            if (h.port != port && h.port == wanted) {
                kept.push_back(std::move(h));
                continue;
            }
            // Held for a port this pair no longer leads to, or behind one the client refused
            // (a full queue would make each wait in turn).
            if (h.port != port || refused) {
                ++messages;
                bytes += h.message.size();
                continue;
            }
            // The refused message itself is not part of the count reported below; the client
            // counts it.
            refused = !handOn(pair, reinterpret_cast<const std::uint8_t*>(h.message.constData()),
                              std::size_t(h.message.size()));
        }
        if (messages)
            report(QStringLiteral("pair %1: %2 message(s) (%3 bytes) held for another port or "
                                  "behind a refused one dropped")
                       .arg(pair + 1)
                       .arg(messages)
                       .arg(bytes));
    }
}

// Empties the pair's output queue under the lock but reports after releasing it. Says nothing when
// no message was waiting, so callers need not look first.
void JackPorts::dropHeld(int pair, const QString& why)
{
    std::vector<Held> held;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        Side& side = m_sides[1][std::size_t(pair)];
        held.swap(side.held);
        side.heldBytes = 0;
    }
    if (held.empty())
        return;
    qsizetype bytes = 0;
    for (const Held& h : held)
        bytes += h.message.size();
    report(QStringLiteral("pair %1: %2 message(s) (%3 bytes) waiting for its connection dropped: "
                          "%4")
               .arg(pair + 1)
               .arg(held.size())
               .arg(bytes)
               .arg(why));
}

// Unplugs the JACK ports and no others. The result tells whether any was still plugged, so that
// the editor hears only of a real change.
bool JackPorts::unplugAll()
{
    std::vector<std::uint32_t> unplugged;
    for (const MidiPort& port : m_host.ports.ports()) {
        if (port.jack && m_host.ports.isPlugged(port.number)) {
            // Every port is marked before the first reservation is dropped, so that whoever is
            // called by a drop finds them all unplugged.
            m_host.ports.setPlugged(port.number, false);
            unplugged.push_back(port.number);
        }
    }
    // Outside every lock of ours: dropping calls the reservation observer.
    for (std::uint32_t number : unplugged)
        m_host.reservation.dropPort(number);
    return !unplugged.empty();
}

// Brings the host's list in line with the server's ports. It is called from open(), the client's
// callbacks and the settle thread, so a mutex lets one run at a time. A port that is gone is only
// marked unplugged and keeps its entry; when it comes back, that entry is plugged again.
void JackPorts::refresh()
{
    std::lock_guard<std::mutex> refreshing(m_refreshMutex);
    if (!m_open)
        return;
    bool changed = false;
    if (!m_client->connected()) {
        // The server went away: its ports with it, and the editor goes offline.
        {
            std::lock_guard<std::mutex> lock(m_routingMutex);
            m_routing.clear();
        }
        wakeRouter(false);
        changed = unplugAll();
        if (changed)
            report(QStringLiteral("the JACK ports are unplugged until the server is back"));
    } else {
        const std::vector<JackMidiClient::Port> system = m_client->systemPorts();
        std::vector<std::uint32_t> present;
        QStringList lines;
        for (const JackMidiClient::Port& p : system) {
            const QString name = QString::fromStdString(p.name);
            // A JACK port that takes input is one the editor sends to.
            bool added = false;
            const MidiPort* port = m_host.ports.addJackPort(name, p.takesInput, &added);
            if (!port) {
                // Told once for each name, though every later refresh meets the same full list.
                if (!m_leftOut.contains(name)) {
                    m_leftOut.insert(name);
                    lines << QStringLiteral("the host's port list is full (%1 JACK ports); %2 "
                                            "left out")
                                 .arg(MidiPortTable::MaxJackPorts)
                                 .arg(name);
                }
                continue;
            }
            present.push_back(port->number);
            // A port neither new nor back was plugged all along and gives no line.
            if (added) {
                lines << QStringLiteral("port added: ") + described(*port);
                changed = true;
            } else if (!m_host.ports.isPlugged(port->number)) {
                m_host.ports.setPlugged(port->number, true);
                lines << QStringLiteral("port back: ") + described(*port);
                changed = true;
            }
        }
        std::vector<std::uint32_t> gone;
        for (const MidiPort& port : m_host.ports.ports()) {
            if (!port.jack || !m_host.ports.isPlugged(port.number) ||
                std::find(present.begin(), present.end(), port.number) != present.end())
                continue;
            m_host.ports.setPlugged(port.number, false);
            gone.push_back(port.number);
            lines << QStringLiteral("port gone: ") + described(port);
            changed = true;
        }
        for (const QString& line : lines)
            report(line);
        // Comes after the table is up to date, because each drop calls the reservation observer,
        // which looks ports up in it.
        for (std::uint32_t number : gone)
            m_host.reservation.dropPort(number);
        // Done even when no port changed: the client may have lost a connection, or a port that
        // failed before may work now.
        reconnect();
    }
    if (changed)
        tellEditor();
}

void JackPorts::settleLater()
{
    // Long enough for the server's graph to show what it told of.
    constexpr auto SettleTime = std::chrono::milliseconds(250);
    {
        std::lock_guard<std::mutex> lock(m_settleMutex);
        // Each call moves the time out: changes at 0, 100 and 200 ms lead to one look, at 450 ms.
        m_settleAt = std::chrono::steady_clock::now() + SettleTime;
        m_settleDue = true;
    }
    m_settleWake.notify_all();
}

// Body of the settle thread. m_settleMutex is given up only while waiting and around refresh(), so
// that settleLater() is not held up by a look under way.
void JackPorts::settle()
{
    std::unique_lock<std::mutex> lock(m_settleMutex);
    for (;;) {
        m_settleWake.wait(lock, [this] { return m_settleStop || m_settleDue; });
        if (m_settleStop)
            return;
        // A later change moves the look further out.
        if (m_settleWake.wait_until(lock, m_settleAt, [this] { return m_settleStop; }))
            return;
        // The time was moved while this waited. m_settleDue is still set, so the loop goes
        // straight into the next wait.
        if (std::chrono::steady_clock::now() < m_settleAt)
            continue;
        // Cleared before the look, so that a change reported during it brings another one.
        m_settleDue = false;
        lock.unlock();
        refresh();
        lock.lock();
    }
}

void JackPorts::tellEditor()
{
    // The editor's sinks hear of it on the main thread, as of every other change of the host.
    std::weak_ptr<JackPorts*> self = m_self;
    m_host.loop.post([self] {
        if (const std::shared_ptr<JackPorts*> alive = self.lock())
            if ((*alive)->m_host.portsChanged)
                (*alive)->m_host.portsChanged();
    });
}

// Called on a change of the reservations. It hands over the complete lists instead of the
// difference, so a repeated call does no harm. Ports that are not JACK's are left out and take up
// no pair.
void JackPorts::followReservations()
{
    std::vector<std::uint32_t> reserved[2];
    for (bool output : {false, true})
        for (std::uint32_t number : m_host.reservation.reservedPorts(output)) {
            const MidiPort* port = m_host.ports.byNumber(number);
            if (port && port->jack)
                reserved[output].push_back(number);
        }
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        // Index 1 holds the outputs, as in m_sides, and they go first in this call.
        m_routing.follow(reserved[1], reserved[0]);
    }
    wakeRouter(false);
}

// Unlike a plain wake this makes the pass look for connections the client has lost and try failed
// ports again.
void JackPorts::reconnect()
{
    wakeRouter(true);
}

namespace {

// What the client takes: a whole System Exclusive message.
bool wholeSysEx(const QByteArray& message)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.constData());
    const qsizetype length = message.size();
    // The length is tested first, since an empty message has no last byte to read. F0 F7 is the
    // shortest message accepted.
    if (length < 2 || bytes[0] != 0xF0 || bytes[length - 1] != 0xF7)
        return false;
    // Between the two ends only data bytes below 0x80 may stand: F0 43 F7 passes, F0 90 F7 does
    // not.
    for (qsizetype i = 1; i + 1 < length; ++i)
        if (bytes[i] >= 0x80)
            return false;
    return true;
}

} // namespace

// True means that the client took the message or that it is held for its pair, not that it has
// left. A message for an unplugged port, or one that finds no free pair, is reported and dropped.
bool JackPorts::send(std::uint32_t port, const QByteArray& message)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.constData());
    // The client says why it refuses these, as it counts them.
    if (!m_client->connected() || !wholeSysEx(message))
        return handOn(0, bytes, std::size_t(message.size()));
    if (!m_host.ports.isPlugged(port)) {
        const MidiPort* gone = m_host.ports.byNumber(port);
        report(QStringLiteral("%1 is gone: a message of %2 byte(s) for it dropped")
                   .arg(gone ? described(*gone) : QString::number(port))
                   .arg(message.size()));
        return false;
    }
    int pair = 0;
    bool claimed = false;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        pair = m_routing.pairOf(port, true);
        if (!pair) {
            // Sent to without a reservation: it gets a pair of its own while one is free.
            JackRouting::Change change{};
            pair = m_routing.claim(port, &change);
            claimed = change.pair != 0;
        }
    }
    // The claimed pair is not connected yet; without this wake the message held below would wait
    // until something else woke the router.
    if (claimed)
        wakeRouter(false);
    const MidiPort* target = m_host.ports.byNumber(port);
    const QString described = target ? ::described(*target) : QString::number(port);
    if (!pair) {
        report(QStringLiteral("no free pair for %1: a message of %2 byte(s) dropped")
                   .arg(described)
                   .arg(message.size()));
        return false;
    }
    // Held until the client has the message, so that the routing thread cannot move the pair
    // elsewhere between the check and the send.
    std::lock_guard<std::mutex> sending(*m_sendMutex[std::size_t(pair - 1)]);
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        Side& side = m_sides[1][std::size_t(pair - 1)];
        // Messages still in the queue hold a new one back as well, even for a connected port, so
        // that it does not overtake them.
        if (side.connected != port || !side.held.empty()) {
            // Not connected to it yet: held until it is, as the pair would send it to nobody.
            QString refused;
            // The held bytes may fill the limit exactly: with ringBytes at 1000 and 900 held, a
            // message of 100 bytes still fits and one of 101 is refused.
            if (side.failed == port)
                refused = QStringLiteral("pair %1 could not be connected to it").arg(pair);
            else if (side.heldBytes + std::size_t(message.size()) > m_options.ringBytes)
                refused = QStringLiteral("no room to hold it until pair %1 is connected").arg(pair);
            if (refused.isEmpty()) {
                side.held.push_back({port, message});
                side.heldBytes += std::size_t(message.size());
                return true;
            }
            // The last two texts go in by one arg() call, so that a percent sign with a digit in a
            // port's name is not taken for a place mark.
            report(QStringLiteral("a message of %1 byte(s) for %2 dropped: %3")
                       .arg(message.size())
                       .arg(described, refused));
            return false;
        }
    }
    return handOn(pair - 1, bytes, std::size_t(message.size()));
}

// Pairs count from 1 here. While an input is being moved its port is 0, so what arrives then is
// reported and dropped instead of being credited to the wrong port.
void JackPorts::received(int pair, std::vector<std::uint8_t> message)
{
    std::uint32_t port = 0;
    {
        // Said to be from the port the pair's input is connected to now.
        std::lock_guard<std::mutex> lock(m_routingMutex);
        if (pair >= 1 && pair <= m_pairs)
            port = m_sides[0][std::size_t(pair - 1)].connected;
    }
    if (!port) {
        report(QStringLiteral("a message of %1 byte(s) on pair %2, whose input leads to no port "
                              "the editor reserved, dropped")
                   .arg(message.size())
                   .arg(pair));
        return;
    }
    // QByteArray copies the bytes, so the vector may go when this returns.
    m_host.input.post(
        port, QByteArray(reinterpret_cast<const char*>(message.data()), int(message.size())));
}

QString JackPorts::reportLine(const QString& text)
{
    // Texts from the client may carry the prefix already; it is not added twice.
    return text.startsWith(QLatin1String("jack: ")) ? text : QStringLiteral("jack: ") + text;
}

void JackPorts::report(const QString& text)
{
    m_host.output.line(reportLine(text));
}

CommandResult JackPorts::status() const
{
    // From what the routing thread made, so that the answer never waits for a client call
    // held up by a server that does not answer.
    return status(*m_client, m_pairs, [this](int pair, bool output) {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        return m_sides[output][std::size_t(pair)].routed;
    });
}

// Asks the client itself for the routes, for a caller such as JackConsole that keeps no record of
// them.
CommandResult JackPorts::status(const JackMidiClient& client, int pairs)
{
    return status(client, pairs,
                  [&](int pair, bool output) { return client.routedTo(pair, output); });
}

CommandResult JackPorts::status(const JackMidiClient& client, int pairs,
                                const std::function<std::string(int, bool)>& routedTo)
{
    const JackMidiClient::Statistics counts = client.statistics();
    const QString traffic = QStringLiteral("sent %1, received %2, dropped %3 message(s) (%4 bytes)")
                                .arg(counts.messagesSent)
                                .arg(counts.messagesReceived)
                                .arg(counts.messagesDropped)
                                .arg(counts.bytesDropped);
    // Without a server there are no routes, period or rate to tell, but the message counts still
    // hold.
    if (!client.connected())
        return CommandResult::success(QStringLiteral("jack: waiting for the JACK server; ") +
                                      traffic);
    QStringList sides;
    const auto peer = [&](int pair, bool output) {
        const std::string name = routedTo(clientPair(pair), output);
        return name.empty() ? QStringLiteral("not routed") : QString::fromStdString(name);
    };
    // Pairs are shown from 1 while peer() asks for them from 0, so the first one shown is the
    // client's pair 0.
    for (int pair = 1; pair <= pairs; ++pair)
        sides << QStringLiteral("pair %1 out -> %2, in <- %3")
                     .arg(pair)
                     .arg(peer(pair, true), peer(pair, false));
    return CommandResult::success(QStringLiteral("jack: connected, period %1 frames at %2 Hz; ")
                                      .arg(client.periodFrames())
                                      .arg(client.sampleRate()) +
                                  sides.join(QStringLiteral("; ")) + QStringLiteral("; ") +
                                  traffic);
}
