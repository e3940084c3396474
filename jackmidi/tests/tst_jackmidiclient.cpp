#include "jackmidi/JackMidiClient.h"
#include "jackmidi/SysExAssembler.h"
#include "jackmidi/tests/JackTestServer.h"

#include <QtTest>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::int64_t steadyUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A System Exclusive message of the given whole length, its data bytes following the seed so
// that two messages of one length differ.
Bytes sysex(std::size_t length, std::uint8_t seed)
{
    Bytes message(length, 0);
    message.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i)
        message[i] = std::uint8_t((seed + i * 7) & 0x7F);
    message.back() = 0xF7;
    return message;
}

// Client names unique to this process and test, so that runs never meet each other's clients.
std::string uniqueName(const char* role)
{
    static int counter = 0;
    return "tst_jmc_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + role;
}

// The tests on a server of their own run in a process of their own (ctest's
// tst_jackmidiclient_ownserver sets JACKMIDI_TEST_OWN_SERVER=1): the JACK library keeps one
// server's shared state for all the clients of a process, so that clients of two servers in one
// process break each other.
bool ownServerRun()
{
    return qEnvironmentVariable("JACKMIDI_TEST_OWN_SERVER") == QLatin1String("1");
}

#define REQUIRE_OWN_SERVER_RUN()                                                                   \
    do {                                                                                           \
        if (!ownServerRun())                                                                       \
            QSKIP("runs in a process of its own, with JACKMIDI_TEST_OWN_SERVER=1");                \
    } while (false)

using JackTest::PrivateServer;

// Whether the server of that name answers, without starting one.
bool serverAnswers(const std::string& server)
{
    return JackTest::serverAnswers(uniqueName("probe"), server);
}

// What one client's events told, written by its worker thread and read by the test.
class Recorder
{
public:
    // A failed test shows what its clients were told.
    ~Recorder()
    {
        if (QTest::currentTestFailed() && !m_reports.isEmpty())
            qInfo().noquote() << "reports:" << m_reports.join(" | ");
    }
    JackMidiClient::Events events()
    {
        JackMidiClient::Events e;
        e.received = [this](int pair, Bytes message) {
            const std::int64_t now = steadyUs();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrivedUs.push_back(now);
            m_pairs.push_back(pair);
            m_messages.push_back(std::move(message));
        };
        e.report = [this](const std::string& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reports << QString::fromStdString(text);
            m_timeline << m_reports.back();
        };
        e.portsChanged = [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_portsChanged;
            m_timeline << QString();
        };
        return e;
    }
    std::vector<Bytes> messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }
    std::size_t messageCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages.size();
    }
    std::vector<int> pairs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pairs;
    }
    // When each message was handed on, in microseconds of the steady clock.
    std::vector<std::int64_t> arrivals() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivedUs;
    }
    QStringList reports() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    QStringList reportsWith(const QString& part) const { return reports().filter(part); }
    QStringList reportsWith(const QRegularExpression& pattern) const
    {
        return reports().filter(pattern);
    }
    // Whether the ports' change was said after a report that matches.
    bool portsChangedAfter(const QRegularExpression& pattern) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const qsizetype at = m_timeline.indexOf(pattern);
        return at >= 0 && m_timeline.indexOf(QString(), at) > at;
    }
    int portsChanged() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_portsChanged;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_messages;
    std::vector<int> m_pairs;
    std::vector<std::int64_t> m_arrivedUs;
    QStringList m_reports;
    QStringList m_timeline; // the reports and, as empty entries, the ports' changes
    int m_portsChanged = 0;
};

// A JackMidiClient with its recorder.
struct Peer
{
    explicit Peer(const char* role, JackMidiClient::Options options = {})
    {
        options.clientName = uniqueName(role);
        client.reset(new JackMidiClient(options, recorder.events()));
    }
    std::string in() const { return client->ownPortName(0, false); }
    std::string out() const { return client->ownPortName(0, true); }
    bool send(const Bytes& message) { return client->send(0, message.data(), message.size()); }

    Recorder recorder;
    std::unique_ptr<JackMidiClient> client;
};

// A plain JACK client with one MIDI output that writes what the test releases, one event a
// period: the sender of bytes JackMidiClient itself would never send.
class RawWriter
{
public:
    RawWriter(std::vector<Bytes> events) : m_events(std::move(events)) {}
    ~RawWriter()
    {
        if (m_client)
            jack_client_close(m_client);
    }
    bool open()
    {
        m_client = jack_client_open(uniqueName("writer").c_str(), JackNoStartServer, nullptr);
        if (!m_client)
            return false;
        m_port = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, &RawWriter::process, this);
        return m_port && jack_activate(m_client) == 0;
    }
    std::string portName() const { return jack_port_name(m_port); }
    // Connects its port to another client's input, as a patchbay would.
    bool connectTo(const std::string& input)
    {
        return jack_connect(m_client, jack_port_name(m_port), input.c_str()) == 0;
    }
    bool rename(const char* shortName)
    {
        return jack_port_rename(m_client, m_port, shortName) == 0;
    }
    // Lets the process callback write the events up to count.
    void release(std::size_t count) { m_released.store(count); }
    std::size_t written() const { return m_written.load(); }

private:
    static int process(jack_nframes_t frames, void* arg)
    {
        RawWriter& w = *static_cast<RawWriter*>(arg);
        void* buffer = jack_port_get_buffer(w.m_port, frames);
        jack_midi_clear_buffer(buffer);
        const std::size_t next = w.m_written.load();
        if (next < w.m_released.load() && next < w.m_events.size()) {
            const Bytes& event = w.m_events[next];
            if (jack_midi_event_write(buffer, 0, event.data(), event.size()) == 0)
                w.m_written.store(next + 1);
        }
        return 0;
    }

    std::vector<Bytes> m_events;
    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    std::atomic<std::size_t> m_released{0};
    std::atomic<std::size_t> m_written{0};
};

// A plain JACK client with one MIDI input that counts what each period brings: the witness of
// how a client spreads its output over periods. With thru, it hands each event on unchanged on
// an output of its own in the same period.
class RawReader
{
public:
    explicit RawReader(bool thru = false) : m_thru(thru) {}
    ~RawReader()
    {
        if (m_client)
            jack_client_close(m_client);
    }
    bool open()
    {
        m_client = jack_client_open(uniqueName("reader").c_str(), JackNoStartServer, nullptr);
        if (!m_client)
            return false;
        m_port = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (m_thru)
            m_thruPort =
                jack_port_register(m_client, "thru", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, &RawReader::process, this);
        return m_port && (!m_thru || m_thruPort) && jack_activate(m_client) == 0;
    }
    std::string portName() const { return jack_port_name(m_port); }
    std::string thruName() const { return m_thruPort ? jack_port_name(m_thruPort) : ""; }
    // Connects another client's output to its input, as a patchbay would.
    bool connectFrom(const std::string& output)
    {
        return jack_connect(m_client, output.c_str(), jack_port_name(m_port)) == 0;
    }
    std::uint64_t bytes() const { return m_bytes.load(); }
    std::uint64_t periods() const { return m_periods.load(); }
    std::uint64_t mostInOnePeriod() const { return m_most.load(); }

private:
    static int process(jack_nframes_t frames, void* arg)
    {
        RawReader& r = *static_cast<RawReader*>(arg);
        void* buffer = jack_port_get_buffer(r.m_port, frames);
        void* thru = r.m_thruPort ? jack_port_get_buffer(r.m_thruPort, frames) : nullptr;
        if (thru)
            jack_midi_clear_buffer(thru);
        std::uint64_t bytes = 0;
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t e = 0; e < count; ++e) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, e) == 0) {
                bytes += event.size;
                if (thru)
                    jack_midi_event_write(thru, event.time, event.buffer, event.size);
            }
        }
        if (bytes) {
            r.m_bytes.fetch_add(bytes);
            r.m_periods.fetch_add(1);
            if (bytes > r.m_most.load())
                r.m_most.store(bytes);
        }
        return 0;
    }

    bool m_thru;
    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    jack_port_t* m_thruPort = nullptr;
    std::atomic<std::uint64_t> m_bytes{0};
    std::atomic<std::uint64_t> m_periods{0};
    std::atomic<std::uint64_t> m_most{0};
};

// Points the clients opened meanwhile at another server, and puts the ambient one back.
class ServerNameOverride
{
public:
    explicit ServerNameOverride(const std::string& name)
    {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) {
            m_had = true;
            m_old = old;
        }
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    }
    ~ServerNameOverride()
    {
        if (m_had)
            setenv("JACK_DEFAULT_SERVER", m_old.c_str(), 1);
        else
            unsetenv("JACK_DEFAULT_SERVER");
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Named after the ambient server rather than the process: the test kills it, and JACK's registry
// of servers, which holds eight, keeps a killed server's entry until one of the same name starts.
std::string privateServerName()
{
    const char* ambient = std::getenv("JACK_DEFAULT_SERVER");
    return std::string(ambient && *ambient ? ambient : "default") + "b-gone";
}

// The test's own plain client on the ambient server, open for the whole run, to look at the
// graph and change it behind the clients' backs.
jack_client_t* g_look = nullptr;

// Whom a port is connected to, as the server tells the test's own client.
QStringList connectionsOf(const std::string& port)
{
    QStringList names;
    jack_port_t* known = jack_port_by_name(g_look, port.c_str());
    if (!known)
        return {"(no port)"};
    if (const char** connections = jack_port_get_all_connections(g_look, known)) {
        for (const char** c = connections; *c; ++c)
            names << QString::fromLatin1(*c);
        jack_free(connections);
    }
    names.sort();
    return names;
}

} // namespace

#define REQUIRE_AMBIENT_SERVER()                                                                   \
    do {                                                                                           \
        if (ownServerRun())                                                                        \
            QSKIP("runs in the process on the ambient server, without JACKMIDI_TEST_OWN_SERVER");  \
        if (!m_ambient) {                                                                          \
            JACK_TEST_SKIP_OR_FAIL("no JACK server answers (start one: jackd -n NAME "             \
                                   "--no-realtime -d dummy, and set JACK_DEFAULT_SERVER=NAME)",    \
                                   "no JACK server answers, and EDITOR_REQUIRE_JACK=1 asks for "   \
                                   "one");                                                         \
        }                                                                                          \
    } while (false)

#define OPEN(peer)                                                                                 \
    do {                                                                                           \
        std::string why;                                                                           \
        QVERIFY2((peer).client->open(&why), why.c_str());                                          \
    } while (false)

#define ROUTE(peer, output, port)                                                                  \
    do {                                                                                           \
        std::string why;                                                                           \
        QVERIFY2((peer).client->route(0, output, port, &why), why.c_str());                        \
    } while (false)

Q_DECLARE_METATYPE(Bytes)

class tst_JackMidiClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void messagesArriveWholeAndInOrder_data();
    void messagesArriveWholeAndInOrder();
    void pairsKeepTheirOwnTraffic();
    void messageWithAMomentWaitsForItsPeriod();
    void routeRefusesWhatIsNoFittingMidiPort_data();
    void routeRefusesWhatIsNoFittingMidiPort();
    void routeUndoesTheOwnPortsOtherConnections_data();
    void routeUndoesTheOwnPortsOtherConnections();
    void othersConnectionsToARoutedPortAreUndone_data();
    void othersConnectionsToARoutedPortAreUndone();
    void reroutingDropsWhatWasMeantForTheOldPort_data();
    void reroutingDropsWhatWasMeantForTheOldPort();
    void systemPortsAreTheOtherClients();
    void takenClientNameGetsTheServersName();
    void sendRefusesWhatIsNoWholeSysEx_data();
    void sendRefusesWhatIsNoWholeSysEx();
    void sendWaitsForRoomThenGivesUp_data();
    void sendWaitsForRoomThenGivesUp();
    void closeReportsWhatStayedQueued();
    void eventsTooLargeForTheInputRingAreReported();
    void peerClosedMidTransfer();
    void unfinishedMessageIsReportedStalled_data();
    void unfinishedMessageIsReportedStalled();
    void renamedPortStaysRouted();
    void senderGoneMidMessageIsReported();
    void openWithoutServerSaysSo();
    void serverGoneAndBack_data();
    void serverGoneAndBack();
    void closeOnAFrozenServerEnds();

private:
    bool m_ambient = false;
};

void tst_JackMidiClient::initTestCase()
{
    if (ownServerRun())
        return;
    g_look = jack_client_open(uniqueName("look").c_str(), JackNoStartServer, nullptr);
    m_ambient = g_look != nullptr;
}

void tst_JackMidiClient::cleanupTestCase()
{
    if (g_look)
        jack_client_close(g_look);
    g_look = nullptr;
}

void tst_JackMidiClient::messagesArriveWholeAndInOrder_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("budget");
    QTest::newRow("parameter change") << QList<int>{14} << 0;
    QTest::newRow("5,000-byte dump") << QList<int>{5000} << 0;
    QTest::newRow("change, dump, change") << QList<int>{14, 5000, 14} << 0;
    QTest::newRow("dump over 512-byte periods, then a change") << QList<int>{5000, 14} << 512;
    QTest::newRow("two dumps over 512-byte periods") << QList<int>{5000, 5000, 14} << 512;
}

void tst_JackMidiClient::messagesArriveWholeAndInOrder()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(QList<int>, lengths);
    QFETCH(int, budget);

    JackMidiClient::Options options;
    options.periodBudget = std::size_t(budget);
    Peer a("a", options);
    Peer b("b");
    OPEN(a);
    OPEN(b);
    // A witness between A and B, that hands on what it sees: a routed output goes to one
    // port only.
    RawReader witness(true);
    QVERIFY(witness.open());
    ROUTE(a, true, witness.portName());
    QCOMPARE(a.client->routedTo(0, true), witness.portName());
    ROUTE(b, false, witness.thruName());

    std::vector<Bytes> sent;
    for (int i = 0; i < lengths.size(); ++i) {
        sent.push_back(sysex(std::size_t(lengths[i]), std::uint8_t(i)));
        QVERIFY(a.send(sent.back()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), sent.size(), 5000);
    QVERIFY(b.recorder.messages() == sent);
    QCOMPARE(b.recorder.pairs(), std::vector<int>(sent.size(), 0));
    QCOMPARE(b.recorder.reports(), QStringList());
    QCOMPARE(a.client->statistics().messagesSent, std::uint64_t(sent.size()));
    QCOMPARE(b.client->statistics().messagesReceived, std::uint64_t(sent.size()));
    QCOMPARE(a.client->statistics().messagesDropped, std::uint64_t(0));

    std::uint64_t total = 0;
    for (const Bytes& message : sent)
        total += message.size();
    QTRY_COMPARE_WITH_TIMEOUT(witness.bytes(), total, 5000);
    if (budget) {
        QVERIFY2(witness.mostInOnePeriod() <= std::uint64_t(budget),
                 qPrintable(QString::number(witness.mostInOnePeriod())));
        QVERIFY(witness.periods() >= (total + std::uint64_t(budget) - 1) / std::uint64_t(budget));
    }
}

void tst_JackMidiClient::pairsKeepTheirOwnTraffic()
{
    REQUIRE_AMBIENT_SERVER();
    JackMidiClient::Options two;
    two.pairs = 2;
    Peer a("a", two);
    Peer b("b", two);
    OPEN(a);
    OPEN(b);
    QCOMPARE(b.client->ownPortName(1, false),
             b.client->ownPortName(0, false).substr(0, b.in().size() - 1) + "2");
    // Crossed over: A's first pair reaches B's second and the other way round.
    std::string why;
    QVERIFY2(a.client->route(0, true, b.client->ownPortName(1, false), &why), why.c_str());
    QVERIFY2(a.client->route(1, true, b.client->ownPortName(0, false), &why), why.c_str());
    const Bytes first = sysex(3000, 1);
    const Bytes second = sysex(14, 2);
    QVERIFY(a.client->send(0, first.data(), first.size()));
    QVERIFY(a.client->send(1, second.data(), second.size()));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(2), 5000);
    const std::vector<Bytes> messages = b.recorder.messages();
    const std::vector<int> pairs = b.recorder.pairs();
    for (std::size_t i = 0; i < messages.size(); ++i)
        QVERIFY(messages[i] == (pairs[i] == 1 ? first : second));
    QVERIFY(pairs[0] != pairs[1]);
}

// A message queued with a moment to leave at waits for the period that holds it, and what is
// queued behind it without one waits for it: the console of another process hands its paced
// answers over ahead of their wire time, and the editor must not have them sooner.
void tst_JackMidiClient::messageWithAMomentWaitsForItsPeriod()
{
    REQUIRE_AMBIENT_SERVER();
    Peer a("a");
    Peer b("b");
    OPEN(a);
    OPEN(b);
    ROUTE(a, true, b.in());
    const std::int64_t periodUs =
        std::int64_t(a.client->periodFrames()) * 1000000 / std::int64_t(a.client->sampleRate());
    const Bytes timed = sysex(14, 1);
    const Bytes behind = sysex(14, 2);
    const std::int64_t dueUs = steadyUs() + 300000;
    QVERIFY(a.client->send(0, timed.data(), timed.size(), dueUs));
    QVERIFY(a.client->send(0, behind.data(), behind.size()));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(2), 5000);
    QVERIFY(b.recorder.messages() == (std::vector<Bytes>{timed, behind}));
    // A client that runs after the sender in the server's cycle reads the period the sender
    // wrote, whose start may be that much before the moment.
    const std::vector<std::int64_t> arrivals = b.recorder.arrivals();
    QVERIFY2(arrivals[0] >= dueUs - periodUs,
             qPrintable(QStringLiteral("%1 us early").arg(dueUs - arrivals[0])));
    QCOMPARE(b.recorder.reports(), QStringList());
}

void tst_JackMidiClient::routeRefusesWhatIsNoFittingMidiPort_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("port"); // "B:in" and "B:out" stand for the peer's ports
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown port") << true << "tst_jmc_nobody:midi_in_9"
                                  << "no MIDI port";
    QTest::newRow("output to an output") << true << "B:out"
                                         << "to send to: it takes no input";
    QTest::newRow("input from an input") << false << "B:in"
                                         << "to receive from: it gives no output";
    QTest::newRow("output to an audio port") << true << "audio"
                                             << "audio port";
}

void tst_JackMidiClient::routeRefusesWhatIsNoFittingMidiPort()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(bool, output);
    QFETCH(QString, port);
    QFETCH(QString, says);

    Peer a("a");
    Peer b("b");
    OPEN(a);
    OPEN(b);
    ROUTE(a, true, b.in());
    ROUTE(a, false, b.out());

    std::string name = port.toStdString();
    if (port == "B:in")
        name = b.in();
    else if (port == "B:out")
        name = b.out();
    else if (port == "audio") {
        const char** ports =
            jack_get_ports(g_look, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
        if (ports && ports[0])
            name = ports[0];
        jack_free(ports);
        if (name == "audio")
            QSKIP("the server has no audio port that takes input");
    }

    std::string why;
    QVERIFY(!a.client->route(0, output, name, &why));
    QVERIFY2(QString::fromStdString(why).contains(says), why.c_str());
    QVERIFY2(why.find("\"" + name + "\"") != std::string::npos, why.c_str());

    // Nothing else changed: both routings stand and carry messages.
    QCOMPARE(a.client->routedTo(0, true), b.in());
    QCOMPARE(a.client->routedTo(0, false), b.out());
    const Bytes there = sysex(14, 1);
    const Bytes back = sysex(20, 2);
    QVERIFY(a.send(there));
    QVERIFY(b.send(back));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(b.recorder.messages().front() == there);
    QVERIFY(a.recorder.messages().front() == back);
}

void tst_JackMidiClient::routeUndoesTheOwnPortsOtherConnections_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("second"); // "C": the second peer's port; "": none
    // Whether the first routing, and another's connection, show before the second routing.
    QTest::addColumn<bool>("settled");
    QTest::newRow("output moved") << true << "C" << true;
    QTest::newRow("input moved") << false << "C" << true;
    QTest::newRow("output undone") << true << "" << true;
    QTest::newRow("input undone") << false << "" << true;
    QTest::newRow("output moved at once") << true << "C" << false;
    QTest::newRow("input undone at once") << false << "" << false;
}

void tst_JackMidiClient::routeUndoesTheOwnPortsOtherConnections()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(bool, output);
    QFETCH(QString, second);
    QFETCH(bool, settled);

    Peer a("a");
    Peer b("b");
    Peer c("c");
    Peer d("d");
    OPEN(a);
    OPEN(b);
    OPEN(c);
    OPEN(d);
    const std::string own = output ? a.out() : a.in();
    auto far = [output](const Peer& p) { return output ? p.in() : p.out(); };
    if (settled) {
        // A connection someone else made to the port while it was not routed stays until it
        // is routed, and goes then.
        const std::string extra = far(d);
        const int made = output ? jack_connect(g_look, own.c_str(), extra.c_str())
                                : jack_connect(g_look, extra.c_str(), own.c_str());
        QCOMPARE(made, 0);
        // What a client reads of the connections is the last period's graph.
        QTRY_COMPARE_WITH_TIMEOUT(connectionsOf(own), QStringList{QString::fromStdString(extra)},
                                  5000);
        QTest::qWait(100); // the worker has looked at the change, and left it as it is
        QCOMPARE(connectionsOf(own), QStringList{QString::fromStdString(extra)});
    }
    ROUTE(a, output, far(b));
    if (settled)
        QTRY_COMPARE_WITH_TIMEOUT(connectionsOf(own), QStringList{QString::fromStdString(far(b))},
                                  5000);

    const std::string target = second == "C" ? far(c) : std::string();
    ROUTE(a, output, target);
    QCOMPARE(a.client->routedTo(0, output), target);
    QTRY_COMPARE_WITH_TIMEOUT(
        connectionsOf(own),
        target.empty() ? QStringList() : QStringList{QString::fromStdString(target)}, 5000);
    // What route() undid itself is no one else's doing to be reported.
    QCOMPARE(a.recorder.reports(), QStringList());
}

void tst_JackMidiClient::othersConnectionsToARoutedPortAreUndone_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("a keyboard connected to the input") << false;
    QTest::newRow("a monitor connected to the output") << true;
}

void tst_JackMidiClient::othersConnectionsToARoutedPortAreUndone()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(bool, output);
    // The console's dump arrives in pieces over periods, so that anything merged in would land
    // inside it.
    const Bytes dump = sysex(3000, 1);
    const Bytes change = sysex(14, 2);
    RawWriter console({Bytes(dump.begin(), dump.begin() + 1000),
                       Bytes(dump.begin() + 1000, dump.begin() + 2000),
                       Bytes(dump.begin() + 2000, dump.end()), change});
    RawWriter keyboard({Bytes{0x90, 0x40, 0x7F}, sysex(20, 3), Bytes{0x80, 0x40, 0x00}});
    RawReader monitor;
    QVERIFY(console.open());
    QVERIFY(keyboard.open());
    QVERIFY(monitor.open());
    Peer a("a");
    Peer b("b");
    OPEN(a);
    OPEN(b);
    ROUTE(a, false, console.portName());
    ROUTE(a, true, b.in());

    // Someone else connects itself to A's routed port, as a patchbay would.
    const std::string own = output ? a.out() : a.in();
    const std::string other = output ? monitor.portName() : keyboard.portName();
    QVERIFY(output ? monitor.connectFrom(own) : keyboard.connectTo(own));
    const QString undone =
        QString::fromStdString("jack: a connection from " + (output ? own : other) + " to " +
                               (output ? other : own) + " undone: ") +
        (output ? "this output goes only to the port the editor chose"
                : "this input takes only the port the editor chose");
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.reports(), QStringList{undone}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        connectionsOf(own),
        QStringList{QString::fromStdString(output ? b.in() : console.portName())}, 5000);
    QCOMPARE(a.client->routedTo(0, output), output ? b.in() : console.portName());

    // The keyboard plays while the console dumps; only the console's stream arrives.
    keyboard.release(3);
    console.release(4);
    const Bytes there = sysex(5000, 4);
    QVERIFY(a.send(there));
    QTRY_COMPARE_WITH_TIMEOUT(keyboard.written(), std::size_t(3), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.messageCount(), std::size_t(2), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(a.recorder.messages() == (std::vector<Bytes>{dump, change}));
    QVERIFY(b.recorder.messages().front() == there);
    QCOMPARE(monitor.bytes(), std::uint64_t(0));
    // Said once, however often the graph changed since.
    QCOMPARE(a.recorder.reports(), QStringList{undone});
    QCOMPARE(a.client->statistics().messagesDropped, std::uint64_t(0));
}

void tst_JackMidiClient::reroutingDropsWhatWasMeantForTheOldPort_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("toAnother"); // else routed to nothing
    QTest::newRow("output moved to another port") << true << true;
    QTest::newRow("output routed to nothing") << true << false;
    QTest::newRow("input moved to another port") << false << true;
    QTest::newRow("input routed to nothing") << false << false;
}

void tst_JackMidiClient::reroutingDropsWhatWasMeantForTheOldPort()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(bool, output);
    QFETCH(bool, toAnother);
    JackMidiClient::Options options;
    options.periodBudget = 16; // a 5,000-byte dump takes some 300 periods
    options.stallMs = 60000;   // a head left behind is not dropped as stalled meanwhile
    Peer a("a", options);
    OPEN(a);

    if (output) {
        RawReader first;
        QVERIFY(first.open());
        Peer second("second");
        OPEN(second);
        ROUTE(a, true, first.portName());
        QVERIFY(a.send(sysex(5000, 1)));
        QVERIFY(a.send(sysex(5000, 2)));
        QTRY_VERIFY_WITH_TIMEOUT(first.bytes() > 0, 5000);
        const std::string target = toAnother ? second.in() : std::string();
        ROUTE(a, true, target);
        const QRegularExpression moved(
            "^" +
            QRegularExpression::escape(
                QString::fromStdString("jack: midi_out_1 moved from " + first.portName() + " to " +
                                       (toAnother ? target : std::string("no port")) + "; ")) +
            "2 queued message\\(s\\) \\([\\d,]+ bytes\\) for " +
            QRegularExpression::escape(QString::fromStdString(first.portName())) + " dropped$");
        QCOMPARE(a.recorder.reportsWith(moved).size(), 1);
        QVERIFY(first.bytes() < 5000);
        const JackMidiClient::Statistics statistics = a.client->statistics();
        QCOMPARE(statistics.messagesSent + statistics.messagesDropped, std::uint64_t(2));
        QCOMPARE(statistics.messagesDropped, std::uint64_t(2));
        if (!toAnother)
            return;
        // The new port gets the next message whole, and nothing of the old ones before it.
        const Bytes next = sysex(300, 3);
        QVERIFY(a.send(next));
        QTRY_COMPARE_WITH_TIMEOUT(second.recorder.messageCount(), std::size_t(1), 5000);
        QVERIFY(second.recorder.messages().front() == next);
        QCOMPARE(second.recorder.reports(), QStringList());
        return;
    }

    // The old port stops mid-message; the new one starts with the end of another message, then
    // sends a whole one.
    const Bytes cut = sysex(3000, 1);
    RawWriter first({Bytes(cut.begin(), cut.begin() + 1000)});
    const Bytes other = sysex(3000, 2);
    const Bytes whole = sysex(20, 3);
    RawWriter second({Bytes(other.begin() + 2000, other.end()), whole});
    QVERIFY(first.open());
    QVERIFY(second.open());
    ROUTE(a, false, first.portName());
    first.release(1);
    QTRY_COMPARE_WITH_TIMEOUT(first.written(), std::size_t(1), 5000);
    ROUTE(a, false, toAnother ? second.portName() : std::string());
    const QString reset = QString::fromStdString(
        "jack: midi_in_1: " + SysExAssembler::describe({SysExAssembler::Drop::Reset, 1000, 0}));
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.reportsWith(reset).size(), 1, 5000);
    QCOMPARE(a.recorder.messageCount(), std::size_t(0));
    if (!toAnother)
        return;
    second.release(2);
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(a.recorder.messages().front() == whole);
    // The tail without its start is said as data outside any message, not joined to the head.
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.reports().size(), 2, 5000);
}

void tst_JackMidiClient::systemPortsAreTheOtherClients()
{
    REQUIRE_AMBIENT_SERVER();
    Peer a("a");
    Peer b("b");
    OPEN(a);
    OPEN(b);
    bool sawIn = false;
    bool sawOut = false;
    for (const JackMidiClient::Port& port : a.client->systemPorts()) {
        QVERIFY2(port.name != a.in() && port.name != a.out(), port.name.c_str());
        if (port.name == b.in()) {
            QVERIFY(port.takesInput);
            sawIn = true;
        }
        if (port.name == b.out()) {
            QVERIFY(!port.takesInput);
            sawOut = true;
        }
    }
    QVERIFY(sawIn && sawOut);
}

void tst_JackMidiClient::takenClientNameGetsTheServersName()
{
    REQUIRE_AMBIENT_SERVER();
    JackMidiClient::Options options;
    options.clientName = uniqueName("same");
    Recorder firstEvents;
    Recorder secondEvents;
    JackMidiClient first(options, firstEvents.events());
    JackMidiClient second(options, secondEvents.events());
    std::string why;
    QVERIFY2(first.open(&why), why.c_str());
    QVERIFY2(second.open(&why), why.c_str());
    const std::string secondIn = second.ownPortName(0, false);
    QVERIFY(secondIn != first.ownPortName(0, false));
    QVERIFY2(first.route(0, true, secondIn, &why), why.c_str());
    const Bytes message = sysex(14, 3);
    QVERIFY(first.send(0, message.data(), message.size()));
    QTRY_COMPARE_WITH_TIMEOUT(secondEvents.messageCount(), std::size_t(1), 5000);
    QVERIFY(secondEvents.messages().front() == message);
}

void tst_JackMidiClient::sendRefusesWhatIsNoWholeSysEx_data()
{
    QTest::addColumn<Bytes>("message");
    QTest::newRow("note on") << Bytes{0x90, 0x40, 0x7F};
    QTest::newRow("no end byte") << Bytes{0xF0, 0x43, 0x10};
    QTest::newRow("no start byte") << Bytes{0x43, 0x10, 0xF7};
    QTest::newRow("a status byte inside") << Bytes{0xF0, 0x43, 0x90, 0x10, 0xF7};
    QTest::newRow("the end byte alone") << Bytes{0xF7};
    QTest::newRow("nothing") << Bytes{};
}

void tst_JackMidiClient::sendRefusesWhatIsNoWholeSysEx()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(Bytes, message);
    Peer a("a");
    Peer b("b");
    OPEN(a);
    OPEN(b);
    ROUTE(a, true, b.in());

    QVERIFY(!a.client->send(0, message.data(), message.size()));
    QCOMPARE(a.recorder.reportsWith("midi_out_1: not a whole System Exclusive message").size(), 1);
    QCOMPARE(a.client->statistics().messagesDropped, std::uint64_t(1));
    QCOMPARE(a.client->statistics().bytesDropped, std::uint64_t(message.size()));
    // Nothing of it went out: what arrives next is the next whole message alone.
    const Bytes whole = sysex(14, 4);
    QVERIFY(a.send(whole));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(b.recorder.messages().front() == whole);
    QCOMPARE(b.recorder.reports(), QStringList());
}

void tst_JackMidiClient::sendWaitsForRoomThenGivesUp_data()
{
    QTest::addColumn<int>("sendWaitMs");
    QTest::addColumn<bool>("secondQueued");
    // A ring with room for one 5,000-byte dump that leaves at 64 bytes a period: the second
    // dump finds room only once the first is out, some 80 periods (0.4 s) later.
    QTest::newRow("waits for room") << 5000 << true;
    QTest::newRow("gives up at once") << 0 << false;
}

void tst_JackMidiClient::sendWaitsForRoomThenGivesUp()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(int, sendWaitMs);
    QFETCH(bool, secondQueued);
    JackMidiClient::Options options;
    options.ringBytes = 8192;
    options.periodBudget = 64;
    options.sendWaitMs = sendWaitMs;
    Peer a("a", options);
    Peer b("b");
    OPEN(a);
    OPEN(b);
    ROUTE(a, true, b.in());

    const Bytes first = sysex(5000, 1);
    const Bytes second = sysex(5000, 2);
    QVERIFY(a.send(first));
    QCOMPARE(a.send(second), secondQueued);
    QCOMPARE(a.recorder.reportsWith("midi_out_1: no room in the output queue").size(),
             secondQueued ? 0 : 1);
    const std::vector<Bytes> expected =
        secondQueued ? std::vector<Bytes>{first, second} : std::vector<Bytes>{first};
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), expected.size(), 5000);
    QVERIFY(b.recorder.messages() == expected);
    QCOMPARE(a.client->statistics().messagesDropped, std::uint64_t(secondQueued ? 0 : 1));
}

void tst_JackMidiClient::closeReportsWhatStayedQueued()
{
    REQUIRE_AMBIENT_SERVER();
    JackMidiClient::Options options;
    options.periodBudget = 64;
    Peer a("a", options);
    OPEN(a);
    for (int i = 0; i < 3; ++i)
        QVERIFY(a.send(sysex(5000, std::uint8_t(i))));
    a.client->close();
    const QStringList closing = a.recorder.reportsWith("jack: closing; ");
    QCOMPARE(closing.size(), 1);
    QVERIFY2(closing.front().endsWith(" for midi_out_1 dropped"), qPrintable(closing.front()));
    const JackMidiClient::Statistics statistics = a.client->statistics();
    QCOMPARE(statistics.messagesSent + statistics.messagesDropped, std::uint64_t(3));
    QVERIFY(statistics.messagesDropped >= 2);
    QVERIFY(!a.client->connected());
    QVERIFY(!a.send(sysex(14, 9)));
    a.client->close(); // twice is harmless and says nothing more
    QCOMPARE(a.recorder.reportsWith("jack: closing; ").size(), 1);
}

void tst_JackMidiClient::eventsTooLargeForTheInputRingAreReported()
{
    REQUIRE_AMBIENT_SERVER();
    Peer a("a");
    JackMidiClient::Options small;
    small.ringBytes = 64; // a parameter change fits, no piece of a dump does
    Peer b("b", small);
    OPEN(a);
    OPEN(b);
    ROUTE(a, true, b.in());

    const Bytes dump = sysex(5000, 1);
    QVERIFY(a.send(dump));
    const QRegularExpression full(
        "^jack: midi_in_1: \\d+ incoming event\\(s\\) \\([\\d,]+ bytes\\) "
        "dropped: the input queue was full$");
    QTRY_VERIFY_WITH_TIMEOUT(!b.recorder.reportsWith(full).isEmpty(), 5000);
    // Nothing of the dump became a message, and what fits still arrives whole.
    const Bytes change = sysex(14, 2);
    QVERIFY(a.send(change));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(b.recorder.messages().front() == change);
    const JackMidiClient::Statistics statistics = b.client->statistics();
    QVERIFY(statistics.messagesDropped >= 1);
    QCOMPARE(statistics.bytesDropped, std::uint64_t(dump.size()));
}

void tst_JackMidiClient::peerClosedMidTransfer()
{
    REQUIRE_AMBIENT_SERVER();
    JackMidiClient::Options slow;
    slow.periodBudget = 512; // the train takes many periods, so that closing B cuts it
    Peer a("a", slow);
    auto b = std::make_unique<Peer>("b");
    OPEN(a);
    OPEN(*b);
    ROUTE(a, true, b->in());
    const std::string bIn = b->in();

    const int train = 40;
    for (int i = 0; i < train; ++i)
        QVERIFY(a.send(sysex(5000, std::uint8_t(i))));
    QTRY_VERIFY_WITH_TIMEOUT(b->recorder.messageCount() >= 1, 5000);
    const int changesBefore = a.recorder.portsChanged();
    b->client->close();
    const std::size_t arrived = b->recorder.messageCount();
    b.reset();

    QTRY_VERIFY_WITH_TIMEOUT(a.client->routedTo(0, true).empty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(a.recorder.portsChanged() > changesBefore, 5000);
    const QStringList gone = a.recorder.reportsWith(QString::fromStdString(bIn) + " went away");
    QCOMPARE(gone.size(), 1);
    QVERIFY2(gone.front().contains("dropped"), qPrintable(gone.front()));
    // Nothing vanished unsaid: what B did not get, A sent into the void or reported dropped.
    const JackMidiClient::Statistics statistics = a.client->statistics();
    QVERIFY(statistics.messagesDropped >= 1);
    QVERIFY(statistics.bytesDropped >= 5000 * (statistics.messagesDropped - 1));
    QVERIFY(arrived + statistics.messagesDropped <= std::size_t(train));
    QCOMPARE(statistics.messagesSent + statistics.messagesDropped, std::uint64_t(train));

    // A still works: routed afresh, its messages reach a new client whole and in order.
    Peer c("c");
    OPEN(c);
    ROUTE(a, true, c.in());
    const Bytes dump = sysex(5000, 77);
    const Bytes change = sysex(14, 78);
    QVERIFY(a.send(dump));
    QVERIFY(a.send(change));
    QTRY_COMPARE_WITH_TIMEOUT(c.recorder.messageCount(), std::size_t(2), 5000);
    QVERIFY(c.recorder.messages() == (std::vector<Bytes>{dump, change}));
}

void tst_JackMidiClient::unfinishedMessageIsReportedStalled_data()
{
    QTest::addColumn<QList<int>>("pieces"); // the unfinished message's events, by length
    QTest::newRow("the start byte alone") << QList<int>{1};
    QTest::newRow("start and data bytes") << QList<int>{6};
    QTest::newRow("1,500 bytes over three periods") << QList<int>{500, 500, 500};
}

void tst_JackMidiClient::unfinishedMessageIsReportedStalled()
{
    REQUIRE_AMBIENT_SERVER();
    QFETCH(QList<int>, pieces);

    std::vector<Bytes> events;
    std::size_t unfinished = 0;
    for (int length : pieces) {
        Bytes piece(std::size_t(length), 0x11);
        if (events.empty())
            piece.front() = 0xF0;
        events.push_back(piece);
        unfinished += piece.size();
    }
    const Bytes whole = sysex(12, 5);
    events.push_back(whole);

    RawWriter writer(events);
    QVERIFY(writer.open());
    JackMidiClient::Options options;
    options.stallMs = 150;
    Peer b("b", options);
    OPEN(b);
    ROUTE(b, false, writer.portName());

    writer.release(events.size() - 1);
    // How long it stayed silent varies; the rest of the report does not.
    const std::string silentForNothing =
        SysExAssembler::describe({SysExAssembler::Drop::Stalled, unfinished, 0});
    const QString stalled =
        "jack: midi_in_1: " +
        QString::fromStdString(silentForNothing.substr(0, silentForNothing.rfind("0 ms")));
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.reportsWith(stalled).size(), 1, 5000);
    QVERIFY(b.recorder.reports().front().startsWith(stalled));
    QCOMPARE(b.recorder.messageCount(), std::size_t(0));

    writer.release(events.size());
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(b.recorder.messages().front() == whole);
    QCOMPARE(b.recorder.reports().size(), 1);
}

void tst_JackMidiClient::renamedPortStaysRouted()
{
    REQUIRE_AMBIENT_SERVER();
    const Bytes first = sysex(14, 1);
    const Bytes second = sysex(3000, 2);
    RawWriter writer({first, Bytes(second.begin(), second.begin() + 1000),
                      Bytes(second.begin() + 1000, second.end())});
    QVERIFY(writer.open());
    Peer b("b");
    OPEN(b);
    ROUTE(b, false, writer.portName());
    writer.release(1);
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(1), 5000);

    const int changes = b.recorder.portsChanged();
    QVERIFY(writer.rename("renamed"));
    QTRY_VERIFY_WITH_TIMEOUT(b.recorder.portsChanged() > changes, 5000);
    QCOMPARE(b.client->routedTo(0, false), writer.portName());
    writer.release(3);
    QTRY_COMPARE_WITH_TIMEOUT(b.recorder.messageCount(), std::size_t(2), 5000);
    QVERIFY(b.recorder.messages().back() == second);
    QCOMPARE(b.recorder.reports(), QStringList());
}

void tst_JackMidiClient::senderGoneMidMessageIsReported()
{
    REQUIRE_AMBIENT_SERVER();
    Bytes unfinished(501, 0x22);
    unfinished.front() = 0xF0;
    auto writer = std::make_unique<RawWriter>(std::vector<Bytes>{unfinished});
    QVERIFY(writer->open());
    const std::string writerPort = writer->portName();
    Peer b("b");
    OPEN(b);
    ROUTE(b, false, writerPort);
    writer->release(1);
    QTRY_COMPARE_WITH_TIMEOUT(writer->written(), std::size_t(1), 5000);
    writer.reset();
    QTRY_VERIFY_WITH_TIMEOUT(b.client->routedTo(0, false).empty(), 5000);
    QCOMPARE(b.recorder.reports(),
             QStringList{QString::fromStdString(
                 "jack: " + writerPort +
                 " went away; a message under way from it (501 bytes) dropped")});
    QCOMPARE(b.client->statistics().bytesDropped, std::uint64_t(501));
    QCOMPARE(b.recorder.messageCount(), std::size_t(0));
}

void tst_JackMidiClient::openWithoutServerSaysSo()
{
    REQUIRE_OWN_SERVER_RUN();
    const ServerNameOverride nowhere(privateServerName() + "-none");
    Peer a("a");
    std::string why;
    QVERIFY(!a.client->open(&why));
    QCOMPARE(why, std::string("jack: no JACK server is running"));
    QVERIFY(!a.client->connected());
    QVERIFY(a.client->systemPorts().empty());
    QVERIFY(!a.send(sysex(14, 0)));
    a.client->close();
    a.client->close();
}

void tst_JackMidiClient::serverGoneAndBack_data()
{
    QTest::addColumn<bool>("kill");
    QTest::newRow("server stopped") << false;
    QTest::newRow("server killed") << true;
}

void tst_JackMidiClient::serverGoneAndBack()
{
    REQUIRE_OWN_SERVER_RUN();
    QFETCH(bool, kill);
    if (QStandardPaths::findExecutable("jackd").isEmpty())
        JACK_TEST_SKIP_OR_FAIL("no jackd to start a server of the test's own",
                               "no jackd to start a server of the test's own, and "
                               "EDITOR_REQUIRE_JACK=1");
    PrivateServer server(privateServerName());
    QVERIFY2(server.start(), "the test's own JACK server did not start");

    JackMidiClient::Options options;
    options.reconnectMs = 250;
    options.periodBudget = 64; // what is queued when the server goes is still queued
    Peer a("a", options);
    {
        const ServerNameOverride there(server.name());
        OPEN(a);
    }
    QVERIFY(a.client->connected());
    QVERIFY(a.client->periodFrames() > 0);
    const int queued = 3;
    for (int i = 0; i < queued; ++i)
        QVERIFY(a.send(sysex(5000, std::uint8_t(i))));

    server.stop(kill);
    QTRY_VERIFY_WITH_TIMEOUT(!a.recorder.reportsWith("jack: the JACK server went away").isEmpty(),
                             5000);
    QVERIFY(!a.client->connected());
    const QString gone = a.recorder.reportsWith("jack: the JACK server went away").front();
    QVERIFY2(gone.endsWith("; trying again every 250 ms"), qPrintable(gone));
    // What was queued is said dropped, not kept for a server that may never come back.
    const QRegularExpression dropped("^jack: midi_out_1: \\d queued message\\(s\\) "
                                     "\\([\\d,]+ bytes\\) dropped$");
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.reportsWith(dropped).size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(a.recorder.portsChangedAfter(dropped), 5000);
    const JackMidiClient::Statistics statistics = a.client->statistics();
    QCOMPARE(statistics.messagesSent + statistics.messagesDropped, std::uint64_t(queued));
    QVERIFY(statistics.messagesDropped >= 2);
    QVERIFY(a.client->systemPorts().empty());
    QCOMPARE(a.client->periodFrames(), std::uint32_t(0));
    // Sends meanwhile fail, said once rather than once a message.
    QVERIFY(!a.send(sysex(14, 1)));
    QVERIFY(!a.send(sysex(14, 2)));
    QCOMPARE(a.recorder.reportsWith("not connected").size(), 1);

    const int changesWhileGone = a.recorder.portsChanged();
    QVERIFY2(server.start(), "the test's own JACK server did not start again");
    QTRY_VERIFY_WITH_TIMEOUT(a.client->connected(), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.reportsWith("jack: the JACK server is back").size(), 1,
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(a.recorder.portsChanged() > changesWhileGone, 5000);
    QCOMPARE(a.client->routedTo(0, true), std::string());

    // Back on the same server it left, with working ports: its output reaches its own input.
    ROUTE(a, true, a.in());
    const Bytes dump = sysex(3000, 9);
    QVERIFY(a.send(dump));
    QTRY_COMPARE_WITH_TIMEOUT(a.recorder.messageCount(), std::size_t(1), 5000);
    QVERIFY(a.recorder.messages().front() == dump);
    a.client->close();
}

void tst_JackMidiClient::closeOnAFrozenServerEnds()
{
    REQUIRE_OWN_SERVER_RUN();
    // While one JACK server is stopped, no other server on the machine finishes starting: the
    // other tests that start one would fail meanwhile. Run it alone, by asking for it.
    if (qEnvironmentVariable("JACKMIDI_TEST_FREEZE") != QLatin1String("1"))
        QSKIP("stops a JACK server, which holds every other server's start meanwhile; run it "
              "alone with JACKMIDI_TEST_FREEZE=1");
    if (QStandardPaths::findExecutable("jackd").isEmpty())
        JACK_TEST_SKIP_OR_FAIL("no jackd to start a server of the test's own",
                               "no jackd to start a server of the test's own, and "
                               "EDITOR_REQUIRE_JACK=1");
    // A server killed leaves its entry in the JACK library's list of servers, which holds eight
    // and reclaims an entry only for a server of the same name: this one's name is the same
    // from run to run.
    const char* ambient = std::getenv("JACK_DEFAULT_SERVER");
    PrivateServer server(std::string(ambient && *ambient ? ambient : "default") + "b-frozen");
    QVERIFY2(server.start(), "the test's own JACK server did not start");
    Peer a("a");
    {
        const ServerNameOverride there(server.name());
        OPEN(a);
    }
    server.freeze(true);
    // Whatever the JACK library waits for, the host can still quit: close() comes back.
    a.client->close();
    server.freeze(false);
    QCOMPARE(a.recorder.reportsWith("did not finish closing the client").size(), 1);
    QVERIFY(!a.client->connected());
    server.stop(false);
}

QTEST_GUILESS_MAIN(tst_JackMidiClient)
#include "tst_jackmidiclient.moc"
