#include "host/JackPorts.h"

#include "host/HostAsyncOutput.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostPortReservation.h"
#include "host/MidiInputThread.h"
#include "host/MidiPortTable.h"

#include <QStringList>

namespace {

QString jackLine(const QString& text)
{
    return text.startsWith(QLatin1String("jack: ")) ? text : QStringLiteral("jack: ") + text;
}

// The client counts its pairs from 0; the host, as the ports' names do, from 1.
int clientPair(int pair)
{
    return pair - 1;
}

QString withoutPrefix(const std::string& text)
{
    const QString line = QString::fromStdString(text);
    return line.startsWith(QLatin1String("jack: ")) ? line.mid(6) : line;
}

QString described(const MidiPort& port)
{
    return QStringLiteral("%1 %2 %3")
        .arg(port.output ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(port.number)
        .arg(port.name);
}

} // namespace

JackPorts::JackPorts(Host host, JackMidiClient::Options options)
    : m_host(std::move(host)), m_pairs(options.pairs), m_routing(options.pairs),
      m_self(std::make_shared<JackPorts*>(this))
{
    JackMidiClient::Events events;
    events.received = [this](int pair, std::vector<std::uint8_t> message) {
        received(pair + 1, std::move(message));
    };
    events.report = [this](const std::string& text) { report(QString::fromStdString(text)); };
    events.portsChanged = [this] {
        refresh();
        settleLater();
    };
    m_client = std::make_unique<JackMidiClient>(std::move(options), std::move(events));
}

JackPorts::~JackPorts()
{
    close();
}

bool JackPorts::open(std::string* error)
{
    if (m_open)
        return true;
    if (!m_client->open(error))
        return false;
    m_open = true;
    m_host.asyncOutput.setJackPeer(
        [this](std::uint32_t port, const QByteArray& message) { send(port, message); });
    m_host.reservation.setObserver([this] { followReservations(); });
    {
        std::lock_guard<std::mutex> lock(m_settleMutex);
        m_settleStop = false;
    }
    m_settler = std::thread([this] { settle(); });
    refresh();
    return true;
}

void JackPorts::close()
{
    if (!m_open)
        return;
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
    m_client->close();
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        m_routing.clear();
    }
    if (unplugAll())
        tellEditor();
}

bool JackPorts::unplugAll()
{
    std::vector<std::uint32_t> unplugged;
    for (const MidiPort& port : m_host.ports.ports()) {
        if (port.jack && m_host.ports.isPlugged(port.number)) {
            m_host.ports.setPlugged(port.number, false);
            unplugged.push_back(port.number);
        }
    }
    // Outside every lock of ours: dropping calls the reservation observer.
    for (std::uint32_t number : unplugged)
        m_host.reservation.dropPort(number);
    return !unplugged.empty();
}

void JackPorts::refresh()
{
    std::lock_guard<std::mutex> refreshing(m_refreshMutex);
    if (!m_open)
        return;
    bool changed = false;
    if (!m_client->connected()) {
        // The server went away: its ports with it, and the editor goes offline.
        {
            std::lock_guard<std::mutex> applying(m_applyMutex);
            std::lock_guard<std::mutex> lock(m_routingMutex);
            m_routing.clear();
        }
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
        for (std::uint32_t number : gone)
            m_host.reservation.dropPort(number);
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
        m_settleAt = std::chrono::steady_clock::now() + SettleTime;
        m_settleDue = true;
    }
    m_settleWake.notify_all();
}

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
        if (std::chrono::steady_clock::now() < m_settleAt)
            continue;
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

void JackPorts::followReservations()
{
    std::vector<std::uint32_t> reserved[2];
    for (bool output : {false, true})
        for (std::uint32_t number : m_host.reservation.reservedPorts(output)) {
            const MidiPort* port = m_host.ports.byNumber(number);
            if (port && port->jack)
                reserved[output].push_back(number);
        }
    std::lock_guard<std::mutex> applying(m_applyMutex);
    std::vector<JackRouting::Change> changes;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        changes = m_routing.follow(reserved[1], reserved[0]);
    }
    apply(changes);
}

void JackPorts::apply(const std::vector<JackRouting::Change>& changes)
{
    // The server gone, its connections went with it; they are made again once it is back.
    if (!m_client->connected())
        return;
    for (const JackRouting::Change& change : changes) {
        std::string name;
        if (change.port) {
            const MidiPort* port = m_host.ports.byNumber(change.port);
            if (!port)
                continue;
            name = port->name.toStdString();
        }
        std::string error;
        if (!m_client->route(clientPair(change.pair), change.output, name, &error))
            report(QStringLiteral("pair %1 %2 %3: %4")
                       .arg(change.pair)
                       .arg(change.output ? QStringLiteral("out ->") : QStringLiteral("in <-"))
                       .arg(name.empty() ? QStringLiteral("none") : QString::fromStdString(name))
                       .arg(withoutPrefix(error)));
    }
}

void JackPorts::reconnect()
{
    std::lock_guard<std::mutex> applying(m_applyMutex);
    std::vector<JackRouting::Change> lost;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        for (int pair = 1; pair <= m_pairs; ++pair)
            for (bool output : {true, false})
                if (const std::uint32_t port = m_routing.portOn(pair, output))
                    lost.push_back({pair, output, port});
    }
    std::vector<JackRouting::Change> again;
    for (const JackRouting::Change& side : lost) {
        const MidiPort* port = m_host.ports.byNumber(side.port);
        if (port &&
            m_client->routedTo(clientPair(side.pair), side.output) != port->name.toStdString())
            again.push_back(side);
    }
    apply(again);
}

void JackPorts::send(std::uint32_t port, const QByteArray& message)
{
    int pair = 0;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        pair = m_routing.pairOf(port, true);
    }
    if (!pair) {
        // Sent to without a reservation: it gets a pair of its own while one is free.
        std::lock_guard<std::mutex> applying(m_applyMutex);
        JackRouting::Change change{};
        {
            std::lock_guard<std::mutex> lock(m_routingMutex);
            pair = m_routing.claim(port, &change);
        }
        if (change.pair)
            apply({change});
    }
    if (!pair) {
        const MidiPort* target = m_host.ports.byNumber(port);
        report(QStringLiteral("no free pair for %1: a message of %2 byte(s) dropped")
                   .arg(target ? described(*target) : QString::number(port))
                   .arg(message.size()));
        return;
    }
    // The client counts and reports what it cannot send.
    m_client->send(clientPair(pair), reinterpret_cast<const std::uint8_t*>(message.constData()),
                   std::size_t(message.size()));
}

void JackPorts::received(int pair, std::vector<std::uint8_t> message)
{
    std::uint32_t port = 0;
    {
        std::lock_guard<std::mutex> lock(m_routingMutex);
        port = m_routing.portOn(pair, false);
    }
    if (!port) {
        report(QStringLiteral("a message of %1 byte(s) on pair %2, whose input leads to no port "
                              "the editor reserved, dropped")
                   .arg(message.size())
                   .arg(pair));
        return;
    }
    m_host.input.post(
        port, QByteArray(reinterpret_cast<const char*>(message.data()), int(message.size())));
}

void JackPorts::report(const QString& text)
{
    m_host.output.line(jackLine(text));
}

CommandResult JackPorts::status() const
{
    return status(*m_client, m_pairs);
}

CommandResult JackPorts::status(const JackMidiClient& client, int pairs)
{
    const JackMidiClient::Statistics counts = client.statistics();
    const QString traffic = QStringLiteral("sent %1, received %2, dropped %3 message(s) (%4 bytes)")
                                .arg(counts.messagesSent)
                                .arg(counts.messagesReceived)
                                .arg(counts.messagesDropped)
                                .arg(counts.bytesDropped);
    if (!client.connected())
        return CommandResult::success(QStringLiteral("jack: waiting for the JACK server; ") +
                                      traffic);
    QStringList sides;
    const auto peer = [&](int pair, bool output) {
        const std::string name = client.routedTo(clientPair(pair), output);
        return name.empty() ? QStringLiteral("not routed") : QString::fromStdString(name);
    };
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
