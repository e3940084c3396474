#include "host/HostLoop.h"
#include "host/HostObject.h"
#include "host/HostOutput.h"
#include "host/HostStatus.h"
#include "host/JackPorts.h"
#include "host/MidiInputThread.h"
#include "host/tests/CapturedOutput.h"
#include "host/tests/CountingSink.h"
#include "host/tests/RecordingFilter.h"
#include "jackmidi/tests/JackTestServer.h"

#include <QTest>

#include <jack/jack.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr int WaitMs = 5000;

bool serverAnswers()
{
    return JackTest::serverAnswers("tst_jackports_probe");
}

// This run is the one that starts a JACK server of its own: the JACK library cannot hold clients
// of two servers in one process.
bool ownServerRun()
{
    return qEnvironmentVariable("JACKPORTS_TEST_OWN_SERVER") == QLatin1String("1");
}

// Names of this process's own, so that tests running side by side never meet.
std::string uniqueName(const char* what)
{
    return std::string("tst_jackports_") + what + "_" + std::to_string(getpid());
}

// Named after the ambient server rather than the process: JACK's registry of servers keeps the
// entry of a server that ended unclean until one of the same name starts, and holds only eight.
std::string privateServerName()
{
    const char* ambient = std::getenv("JACK_DEFAULT_SERVER");
    return std::string(ambient && *ambient ? ambient : "default") + "-frozen";
}

// Another client on the server, as a MIDI interface that is plugged in and pulled out.
class Peer
{
public:
    explicit Peer(const char* name = "peer")
    {
        JackMidiClient::Options options;
        options.clientName = uniqueName(name);
        JackMidiClient::Events events;
        events.received = [this](int, std::vector<std::uint8_t> message) {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(std::move(message));
        };
        client = std::make_unique<JackMidiClient>(options, events);
    }
    QString port(bool output) const
    {
        return QString::fromStdString(client->ownPortName(0, output));
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received.size();
    }

    std::unique_ptr<JackMidiClient> client;
    std::mutex mutex;
    std::vector<std::vector<std::uint8_t>> received;
};

// A System Exclusive message of length bytes, its data counting up.
QByteArray message(int length)
{
    QByteArray bytes(length, char(0));
    bytes[0] = char(0xF0);
    for (int i = 1; i < length - 1; ++i)
        bytes[i] = char(i % 0x80);
    bytes[length - 1] = char(0xF7);
    return bytes;
}

// A plain JACK client with one MIDI port, which the test may rename.
class RawPort
{
public:
    RawPort(const std::string& client, bool takesInput)
    {
        m_client = jack_client_open(client.c_str(), JackNoStartServer, nullptr);
        if (m_client)
            m_port = jack_port_register(m_client, "port", JACK_DEFAULT_MIDI_TYPE,
                                        takesInput ? JackPortIsInput : JackPortIsOutput, 0);
        if (m_port && jack_activate(m_client) != 0)
            m_port = nullptr;
    }
    ~RawPort()
    {
        if (m_client)
            jack_client_close(m_client);
    }
    bool ok() const { return m_port; }
    QString name() const { return QString::fromLatin1(jack_port_name(m_port)); }
    bool rename(const char* shortName)
    {
        return jack_port_rename(m_client, m_port, shortName) == 0;
    }

private:
    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
};

// The editor's record of a System Exclusive message (without its leading F0) for a port.
tagMPEVENT sysExEvent(std::uint32_t port, const QByteArray& message)
{
    tagMPEVENT event{};
    event.type = MPEVENT_SystemExclusive;
    event.port = port;
    event.length = ULONG(message.size() - 1);
    event.data = reinterpret_cast<const std::uint8_t*>(message.constData()) + 1;
    return event;
}

// The host's side of JACK as an editor session wires it: its output, input thread, host object,
// loop and JACK ports (not yet open); with notifySinks, the ports' changes reach the sinks
// registered with the host, as the session's main thread sends them.
struct JackHost
{
    explicit JackHost(const JackMidiClient::Options& options, bool notifySinks = false)
        : input(out.output), host(input, out.output),
          jack({host.ports(), host.reservation(), host.asyncOutput(), input, out.output, loop,
                notifySinks ? std::function<void()>([this] {
                    host.sinkPoint().notifyAll(tagMPMSG{MPMSG_PortsChanged, 0, nullptr});
                })
                            : std::function<void()>()},
               options)
    {
    }
    bool open(std::string* error) { return jack.open(error); }

    CapturedOutput out;
    MidiInputThread input;
    HostObject host;
    HostLoop loop;
    JackPorts jack;
};

} // namespace

#define REQUIRE_SERVER()                                                                           \
    do {                                                                                           \
        if (!serverAnswers()) {                                                                    \
            JACK_TEST_SKIP_OR_FAIL("no JACK server answers (start one: jackd -n NAME "             \
                                   "--no-realtime -d dummy, JACK_DEFAULT_SERVER=NAME)",            \
                                   "no JACK server answers, and EDITOR_REQUIRE_JACK=1 asks for "   \
                                   "one");                                                         \
        }                                                                                          \
    } while (false)

class TestJackPorts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (ownServerRun() &&
            qstrcmp(QTest::currentTestFunction(), "aFrozenServerHoldsUpNoCallOfTheEditor") != 0)
            QSKIP("this run is for the test with a server of its own");
    }

    // The peer's port the editor reserves: one it sends to, or one it reads.
    void aPortThatComesAndGoesIsPluggedUnpluggedAndItsReservationDropped_data()
    {
        QTest::addColumn<bool>("output");
        QTest::newRow("a port the editor sends to") << true;
        QTest::newRow("a port the editor reads") << false;
    }

    void aPortThatComesAndGoesIsPluggedUnpluggedAndItsReservationDropped()
    {
        REQUIRE_SERVER();
        QFETCH(bool, output);
        CountingSink sink;
        JackMidiClient::Options options;
        options.clientName = uniqueName("host");
        JackHost h(options, true);
        ULONG cookie = 0;
        QCOMPARE(h.host.sinkPoint().Advise(&sink, &cookie), S_OK);
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());

        Peer peer;
        QVERIFY(peer.client->open(&error));
        // A JACK port that takes input is one the editor sends to.
        const QString name = peer.port(!output);
        const MidiPort* port = nullptr;
        QVERIFY(h.loop.runUntil(
            [&] {
                port = h.host.ports().find(name, output);
                return port && sink.portChanges > 0;
            },
            WaitMs));
        QVERIFY(port->jack);
        QVERIFY(port->number >= MidiPortTable::FirstJackPort);
        QVERIFY(h.out.text().contains(QStringLiteral("jack: port added: %1 %2 %3")
                                          .arg(output ? "out" : "in")
                                          .arg(port->number)
                                          .arg(name)));
        const std::uint32_t number = port->number;
        const CFUUIDBytes identity = port->identity;

        // The editor reserves it: the host's pair 1 is connected to it.
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor,
                                                    &h.host, 0),
                 S_OK);
        QVERIFY2(
            h.loop.runUntil(
                [&] { return QString::fromStdString(h.jack.client().routedTo(0, output)) == name; },
                WaitMs),
            qPrintable(h.out.text()));
        QVERIFY(h.loop.runUntil(
            [&] {
                return h.jack.status().text.contains(
                    (output ? QStringLiteral("pair 1 out -> ") : QStringLiteral("in <- ")) + name);
            },
            WaitMs));

        // Pulled out: unplugged, its reservation gone, the editor told on the main thread.
        const int before = sink.portChanges;
        peer.client->close();
        QVERIFY2(h.loop.runUntil([&] { return !h.host.ports().isPlugged(number); }, WaitMs),
                 qPrintable(h.out.text()));
        QVERIFY(h.loop.runUntil([&] { return sink.portChanges > before; }, WaitMs));
        QVERIFY(!h.host.ports().byIdentity(identity));
        QCOMPARE(h.host.reservation().describe(), QStringLiteral("none"));
        QVERIFY(h.jack.client().routedTo(0, output).empty());
        QVERIFY(h.out.text().contains(QStringLiteral("jack: port gone: ")));

        // Plugged in again: the same number and identity.
        const int gone = sink.portChanges;
        QVERIFY(peer.client->open(&error));
        QVERIFY(h.loop.runUntil([&] { return h.host.ports().isPlugged(number); }, WaitMs));
        QVERIFY(h.loop.runUntil([&] { return sink.portChanges > gone; }, WaitMs));
        QCOMPARE(h.host.ports().find(name, output)->number, number);
        QCOMPARE(h.host.ports().byIdentity(identity)->number, number);
        QVERIFY(!sink.offMainThread);

        h.jack.close();
        h.loop.runFor(10);
        QVERIFY(!h.host.ports().isPlugged(number));
        QCOMPARE(h.host.sinkPoint().Unadvise(cookie), S_OK);
        peer.client->close();
    }

    // Messages of these sizes, from the editor to the peer and from the peer to the editor.
    void messagesCrossTheReservedPortsWhole_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("a parameter change") << 14;
        QTest::newRow("a dump of 5,000 bytes") << 5000;
    }

    void messagesCrossTheReservedPortsWhole()
    {
        REQUIRE_SERVER();
        QFETCH(int, length);
        RecordingFilter filter;
        JackMidiClient::Options options;
        options.clientName = uniqueName("host");
        JackHost h(options);
        h.input.setFilter(&filter);
        h.input.start();
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());
        Peer peer;
        QVERIFY(peer.client->open(&error));
        const MidiPort* to = nullptr;
        const MidiPort* from = nullptr;
        QVERIFY(h.loop.runUntil(
            [&] {
                to = h.host.ports().find(peer.port(false), true);
                from = h.host.ports().find(peer.port(true), false);
                return to && from;
            },
            WaitMs));
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        for (const MidiPort* port : {to, from})
            QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &port->identity, 0,
                                                        &editor, &h.host, 0),
                     S_OK);

        // The editor's record carries the message without its leading F0.
        const QByteArray sent = message(length);
        tagMPEVENT event{};
        event.type = MPEVENT_SystemExclusive;
        event.port = to->number;
        event.length = ULONG(sent.size() - 1);
        event.data = reinterpret_cast<const std::uint8_t*>(sent.constData()) + 1;
        QCOMPARE(h.host.asyncOutput().MPOutput(&event, 1), S_OK);
        QVERIFY(h.loop.runUntil([&] { return peer.count() == 1; }, WaitMs));
        {
            std::lock_guard<std::mutex> lock(peer.mutex);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(peer.received[0].data()),
                                int(peer.received[0].size())),
                     sent);
        }

        const QByteArray back = message(length);
        QVERIFY(peer.client->send(0, reinterpret_cast<const std::uint8_t*>(back.constData()),
                                  std::size_t(back.size())));
        QVERIFY(h.loop.runUntil(
            [&] {
                std::lock_guard<std::mutex> lock(filter.mutex);
                return !filter.received.empty();
            },
            WaitMs));
        {
            std::lock_guard<std::mutex> lock(filter.mutex);
            QCOMPARE(int(filter.received.size()), 1);
            QCOMPARE(filter.received[0].first, from->number);
            QCOMPARE(filter.received[0].second, back);
        }
        QCOMPARE(h.jack.client().statistics().messagesDropped, std::uint64_t(0));
        h.jack.close();
        peer.client->close();
        h.input.stop();
        h.input.setFilter(nullptr);
    }

    // Sends the client cannot carry: the editor is answered a failure for that event.
    void aSendThatIsDroppedIsAnsweredAFailure_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("toTheReservedPort");
        QTest::newRow("a status byte inside the message")
            << QByteArray::fromHex("f0411290f7") << true;
        QTest::newRow("no free pair for a second port") << message(14) << false;
    }

    void aSendThatIsDroppedIsAnsweredAFailure()
    {
        REQUIRE_SERVER();
        QFETCH(QByteArray, sent);
        QFETCH(bool, toTheReservedPort);
        JackMidiClient::Options options;
        options.clientName = uniqueName("refusing");
        options.pairs = 1;
        JackHost h(options);
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());
        RawPort first(uniqueName("first"), true);
        RawPort second(uniqueName("second"), true);
        QVERIFY(first.ok() && second.ok());
        const MidiPort* reserved = nullptr;
        const MidiPort* other = nullptr;
        QVERIFY(h.loop.runUntil(
            [&] {
                reserved = h.host.ports().find(first.name(), true);
                other = h.host.ports().find(second.name(), true);
                return reserved && other;
            },
            WaitMs));
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &reserved->identity, 0,
                                                    &editor, &h.host, 0),
                 S_OK);
        const std::uint32_t to = toTheReservedPort ? reserved->number : other->number;
        const tagMPEVENT event = sysExEvent(to, sent);
        QCOMPARE(h.host.asyncOutput().MPOutput(&event, 1), E_FAIL);
        QVERIFY(h.out.text().contains(QStringLiteral("jack: ")));
        // A good message alongside still leaves, and the call still answers the failure.
        const QByteArray good = message(10);
        const tagMPEVENT both[] = {sysExEvent(reserved->number, good), event};
        QCOMPARE(h.host.asyncOutput().MPOutput(both, 2), E_FAIL);
        h.jack.close();
    }

    // The editor's side of a port renamed: the old name gone, the new one come, and nothing
    // connected again under the name the port no longer has.
    void aRenamedPortIsAPortGoneAndAPortAdded()
    {
        REQUIRE_SERVER();
        JackMidiClient::Options options;
        options.clientName = uniqueName("renaming");
        JackHost h(options);
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());
        RawPort raw(uniqueName("renamed"), true);
        QVERIFY(raw.ok());
        const QString before = raw.name();
        const MidiPort* port = nullptr;
        QVERIFY(
            h.loop.runUntil([&] { return (port = h.host.ports().find(before, true)); }, WaitMs));
        const std::uint32_t number = port->number;
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &port->identity, 0, &editor,
                                                    &h.host, 0),
                 S_OK);
        QVERIFY(h.loop.runUntil(
            [&] { return QString::fromStdString(h.jack.client().routedTo(0, true)) == before; },
            WaitMs));

        QVERIFY(raw.rename("other"));
        const QString after = raw.name();
        QVERIFY(after != before);
        const MidiPort* renamed = nullptr;
        QVERIFY2(h.loop.runUntil(
                     [&] {
                         renamed = h.host.ports().find(after, true);
                         return renamed && h.host.ports().isPlugged(renamed->number) &&
                                !h.host.ports().isPlugged(number) &&
                                h.jack.client().routedTo(0, true).empty();
                     },
                     WaitMs),
                 qPrintable(h.out.text()));
        QVERIFY(renamed->number != number);
        QCOMPARE(h.host.reservation().describe(), QStringLiteral("none"));
        h.loop.runFor(300);
        QVERIFY2(!h.out.text().contains(QStringLiteral("no MIDI port")), qPrintable(h.out.text()));
        QVERIFY(h.jack.client().routedTo(0, true).empty());

        // The port under its new name is one the editor can reserve like any other.
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &renamed->identity, 0,
                                                    &editor, &h.host, 0),
                 S_OK);
        QVERIFY(h.loop.runUntil(
            [&] { return QString::fromStdString(h.jack.client().routedTo(0, true)) == after; },
            WaitMs));
        h.jack.close();
    }

    // The editor moves its output to another port while a dump is still leaving: none of the
    // dump reaches the port it moved to, and what it sends there arrives whole.
    void aMovedOutputTakesNothingQueuedForThePortItLeft()
    {
        REQUIRE_SERVER();
        JackMidiClient::Options options;
        options.clientName = uniqueName("moving");
        // The dump leaves over many periods.
        options.periodBudget = 64;
        JackHost h(options);
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());
        Peer left("left");
        Peer next("next");
        QVERIFY(left.client->open(&error));
        QVERIFY(next.client->open(&error));
        const MidiPort* from = nullptr;
        const MidiPort* to = nullptr;
        QVERIFY(h.loop.runUntil(
            [&] {
                from = h.host.ports().find(left.port(false), true);
                to = h.host.ports().find(next.port(false), true);
                return from && to;
            },
            WaitMs));
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &from->identity, 0, &editor,
                                                    &h.host, 0),
                 S_OK);
        QVERIFY(h.loop.runUntil(
            [&] { return h.jack.client().routedTo(0, true) == left.port(false).toStdString(); },
            WaitMs));

        const QByteArray dump = message(5000);
        const tagMPEVENT first = sysExEvent(from->number, dump);
        QCOMPARE(h.host.asyncOutput().MPOutput(&first, 1), S_OK);
        QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Change, &to->identity, 0, &editor,
                                                    &h.host, 0),
                 S_OK);
        const QByteArray change = message(14);
        const tagMPEVENT second = sysExEvent(to->number, change);
        QCOMPARE(h.host.asyncOutput().MPOutput(&second, 1), S_OK);

        QVERIFY2(h.loop.runUntil([&] { return next.count() >= 1; }, WaitMs),
                 qPrintable(h.out.text()));
        // Anything of the dump behind it would come within a few periods.
        h.loop.runFor(200);
        QCOMPARE(next.count(), std::size_t(1));
        {
            std::lock_guard<std::mutex> lock(next.mutex);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(next.received[0].data()),
                                int(next.received[0].size())),
                     change);
        }
        QCOMPARE(next.client->statistics().messagesDropped, std::uint64_t(0));
        h.jack.close();
        left.client->close();
        next.client->close();
    }

    // The server stops answering (as if stopped in a debugger): reserving, sending and
    // letting go of its ports still return, and so does closing.
    void aFrozenServerHoldsUpNoCallOfTheEditor()
    {
        if (!ownServerRun())
            QSKIP("starts a JACK server of its own, so runs in a process of its own: "
                  "JACKPORTS_TEST_OWN_SERVER=1 (ctest: tst_jackports_ownserver)");
        JackTest::PrivateServer server(privateServerName());
        if (!server.start()) {
            const QByteArray said = server.said();
            // The JACK library's limit on servers at once is the machine's, not the host's.
            if (said.contains("Too many servers already active"))
                QSKIP("jackd did not start: the machine runs as many JACK servers as it can");
            JACK_TEST_SKIP_OR_FAIL(
                qPrintable(QStringLiteral("jackd did not start: ") + QString::fromLocal8Bit(said)),
                qPrintable(QStringLiteral("jackd did not start, and EDITOR_REQUIRE_JACK=1 asks "
                                          "for a JACK server: ") +
                           QString::fromLocal8Bit(said)));
        }
        // The host's client reaches the server through the ambient name, as a user's would.
        setenv("JACK_DEFAULT_SERVER", server.name().c_str(), 1);
        JackMidiClient::Options options;
        options.clientName = uniqueName("frozenhost");
        JackHost h(options);
        std::string error;
        QVERIFY2(h.open(&error), error.c_str());
        {
            RawPort raw(uniqueName("frozenpeer"), true);
            QVERIFY(raw.ok());
            const MidiPort* port = nullptr;
            QVERIFY(h.loop.runUntil([&] { return (port = h.host.ports().find(raw.name(), true)); },
                                    WaitMs));
            const CFUUIDBytes identity = port->identity;
            const std::uint32_t number = port->number;

            server.freeze(true);
            const CFUUIDBytes editor = CLSID_CompIMPInitialise;
            QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor,
                                                        &h.host, 0),
                     S_OK);
            // Held for the pair, whose connection the server has not made.
            const QByteArray sent = message(14);
            const tagMPEVENT event = sysExEvent(number, sent);
            QCOMPARE(h.host.asyncOutput().MPOutput(&event, 1), S_OK);
            // The jack command answers too.
            QVERIFY(h.jack.status().ok);
            QCOMPARE(h.host.reservation().MPReleaseAll(&editor), S_OK);
            QCOMPARE(h.host.reservation().MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor,
                                                        &h.host, 0),
                     S_OK);
            h.jack.close();
            QVERIFY2(h.out.text().contains(QStringLiteral(
                         "jack: the JACK server does not answer; leaving its connections as "
                         "they are")),
                     qPrintable(h.out.text()));
            QVERIFY(!h.host.ports().isPlugged(number));
            server.freeze(false);
        }
    }
};

QTEST_GUILESS_MAIN(TestJackPorts)
#include "tst_jackports.moc"
