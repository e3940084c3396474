#include "host/HostLoop.h"
#include "host/HostObject.h"
#include "host/HostOutput.h"
#include "host/HostStatus.h"
#include "host/JackPorts.h"
#include "host/MidiInputThread.h"

#include <QTest>

#include <jack/jack.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr int WaitMs = 5000;

bool jackRequired()
{
    return qEnvironmentVariable("EDITOR_REQUIRE_JACK") == QLatin1String("1");
}

bool serverAnswers()
{
    jack_client_t* probe = jack_client_open("tst_jackports_probe", JackNoStartServer, nullptr);
    if (!probe)
        return false;
    jack_client_close(probe);
    return true;
}

// Names of this process's own, so that tests running side by side never meet.
std::string uniqueName(const char* what)
{
    return std::string("tst_jackports_") + what + "_" + std::to_string(getpid());
}

// Plays the editor's notification sink, counting the ports-changed notifications and where
// they came from.
class CountingSink final : public IMPNotificationSink
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (sameIdentifier(iid, IID_IUnknown) || sameIdentifier(iid, IID_IMPNotificationSink)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT MPNotify(const tagMPMSG& message) override
    {
        if (sameIdentifier(message.identifier, MPMSG_PortsChanged)) {
            ++portChanges;
            offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        }
        return S_OK;
    }
    int refs = 1;
    int portChanges = 0;
    bool offMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Plays the editor's event filter: keeps each System Exclusive message with its port.
class RecordingFilter final : public IMPEventFilter
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (sameIdentifier(iid, IID_IUnknown) || sameIdentifier(iid, IID_IMPEventFilter)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS&) override
    {
        tagMPEVENT event{};
        ULONG found = 0;
        ULONG more = 0;
        queue->MPGetFirstEvent(&found, &event, &more, MPEVENT_QueueMask);
        while (found) {
            if (event.type == MPEVENT_SystemExclusive) {
                QByteArray message(1, char(0xF0));
                message.append(reinterpret_cast<const char*>(event.data), int(event.length));
                std::lock_guard<std::mutex> lock(mutex);
                received.push_back({event.port, message});
            }
            if (event.type & MPEVENT_OwnsDataMask)
                std::free(const_cast<std::uint8_t*>(event.data));
            if (!more)
                break;
            queue->MPGetNextEvent(&found, &event, &more, MPEVENT_QueueMask);
        }
        return S_OK;
    }
    HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT*, _MPTIME_FORMAT*, ULONG*) override
    {
        return S_OK;
    }
    HRESULT MPSetTimeFormat(_MPTIME_FORMAT) override { return S_OK; }

    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, QByteArray>> received;
    std::atomic<int> refs{1};
};

// The host's standard output, caught in memory.
class CapturedOutput
{
public:
    CapturedOutput() : m_stream(open_memstream(&m_buffer, &m_size)), output(m_stream) {}
    ~CapturedOutput()
    {
        std::fclose(m_stream);
        std::free(m_buffer);
    }
    QString text()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::fflush(m_stream);
        return QString::fromUtf8(m_buffer, int(m_size));
    }

private:
    std::mutex m_mutex;
    char* m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE* m_stream;

public:
    HostOutput output;
};

// Another client on the server, as a MIDI interface that is plugged in and pulled out.
class Peer
{
public:
    Peer()
    {
        JackMidiClient::Options options;
        options.clientName = uniqueName("peer");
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

} // namespace

#define REQUIRE_SERVER()                                                                           \
    do {                                                                                           \
        if (!serverAnswers()) {                                                                    \
            if (jackRequired())                                                                    \
                QFAIL("no JACK server answers, and EDITOR_REQUIRE_JACK=1 asks for one");           \
            QSKIP("no JACK server answers (start one: jackd -n NAME --no-realtime -d dummy, "      \
                  "JACK_DEFAULT_SERVER=NAME)");                                                    \
        }                                                                                          \
    } while (false)

class TestJackPorts : public QObject
{
    Q_OBJECT

private slots:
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
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        HostLoop loop;
        CountingSink sink;
        ULONG cookie = 0;
        QCOMPARE(host.sinkPoint().Advise(&sink, &cookie), S_OK);
        JackMidiClient::Options options;
        options.clientName = uniqueName("host");
        JackPorts jack({host.ports(), host.reservation(), host.asyncOutput(), input, out.output,
                        loop,
                        [&] {
                            host.sinkPoint().notifyAll(tagMPMSG{MPMSG_PortsChanged, 0, nullptr});
                        }},
                       options);
        std::string error;
        QVERIFY2(jack.open(&error), error.c_str());

        Peer peer;
        QVERIFY(peer.client->open(&error));
        // A JACK port that takes input is one the editor sends to.
        const QString name = peer.port(!output);
        const MidiPort* port = nullptr;
        QVERIFY(loop.runUntil(
            [&] {
                port = host.ports().find(name, output);
                return port && sink.portChanges > 0;
            },
            WaitMs));
        QVERIFY(port->jack);
        QVERIFY(port->number >= MidiPortTable::FirstJackPort);
        QVERIFY(out.text().contains(QStringLiteral("jack: port added: %1 %2 %3")
                                        .arg(output ? "out" : "in")
                                        .arg(port->number)
                                        .arg(name)));
        const std::uint32_t number = port->number;
        const CFUUIDBytes identity = port->identity;

        // The editor reserves it: the host's pair 1 is connected to it.
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        QCOMPARE(
            host.reservation().MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor, &host, 0),
            S_OK);
        QCOMPARE(QString::fromStdString(jack.client().routedTo(0, output)), name);
        QVERIFY(jack.status().text.contains(
            (output ? QStringLiteral("pair 1 out -> ") : QStringLiteral("in <- ")) + name));

        // Pulled out: unplugged, its reservation gone, the editor told on the main thread.
        const int before = sink.portChanges;
        peer.client->close();
        QVERIFY2(loop.runUntil([&] { return !host.ports().isPlugged(number); }, WaitMs),
                 qPrintable(out.text()));
        QVERIFY(loop.runUntil([&] { return sink.portChanges > before; }, WaitMs));
        QVERIFY(!host.ports().byIdentity(identity));
        QCOMPARE(host.reservation().describe(), QStringLiteral("none"));
        QVERIFY(jack.client().routedTo(0, output).empty());
        QVERIFY(out.text().contains(QStringLiteral("jack: port gone: ")));

        // Plugged in again: the same number and identity.
        const int gone = sink.portChanges;
        QVERIFY(peer.client->open(&error));
        QVERIFY(loop.runUntil([&] { return host.ports().isPlugged(number); }, WaitMs));
        QVERIFY(loop.runUntil([&] { return sink.portChanges > gone; }, WaitMs));
        QCOMPARE(host.ports().find(name, output)->number, number);
        QCOMPARE(host.ports().byIdentity(identity)->number, number);
        QVERIFY(!sink.offMainThread);

        jack.close();
        loop.runFor(10);
        QVERIFY(!host.ports().isPlugged(number));
        QCOMPARE(host.sinkPoint().Unadvise(cookie), S_OK);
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
        CapturedOutput out;
        MidiInputThread input(out.output);
        RecordingFilter filter;
        input.setFilter(&filter);
        input.start();
        HostObject host(input, out.output);
        HostLoop loop;
        JackMidiClient::Options options;
        options.clientName = uniqueName("host");
        JackPorts jack(
            {host.ports(), host.reservation(), host.asyncOutput(), input, out.output, loop, {}},
            options);
        std::string error;
        QVERIFY2(jack.open(&error), error.c_str());
        Peer peer;
        QVERIFY(peer.client->open(&error));
        const MidiPort* to = nullptr;
        const MidiPort* from = nullptr;
        QVERIFY(loop.runUntil(
            [&] {
                to = host.ports().find(peer.port(false), true);
                from = host.ports().find(peer.port(true), false);
                return to && from;
            },
            WaitMs));
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        for (const MidiPort* port : {to, from})
            QCOMPARE(host.reservation().MPReservePort(MPRESERVE_Reserve, &port->identity, 0,
                                                      &editor, &host, 0),
                     S_OK);

        // The editor's record carries the message without its leading F0.
        const QByteArray sent = message(length);
        tagMPEVENT event{};
        event.type = MPEVENT_SystemExclusive;
        event.port = to->number;
        event.length = ULONG(sent.size() - 1);
        event.data = reinterpret_cast<const std::uint8_t*>(sent.constData()) + 1;
        QCOMPARE(host.asyncOutput().MPOutput(&event, 1), S_OK);
        QVERIFY(loop.runUntil([&] { return peer.count() == 1; }, WaitMs));
        {
            std::lock_guard<std::mutex> lock(peer.mutex);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(peer.received[0].data()),
                                int(peer.received[0].size())),
                     sent);
        }

        const QByteArray back = message(length);
        QVERIFY(peer.client->send(0, reinterpret_cast<const std::uint8_t*>(back.constData()),
                                  std::size_t(back.size())));
        QVERIFY(loop.runUntil(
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
        QCOMPARE(jack.client().statistics().messagesDropped, std::uint64_t(0));
        jack.close();
        peer.client->close();
        input.stop();
        input.setFilter(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestJackPorts)
#include "tst_jackports.moc"
