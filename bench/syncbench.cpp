// Whole synchronisations each way between the server and the emulated console.
//
// Paced: both directions run at the MIDI wire's 3,125 bytes per second, what the editor sends
// reaching the console as the cable carries it, and the console's answers likewise. Each figure
// stands next to its reference, the time every byte moved needs on the wire (both directions,
// one after the other, as requests and answers alternate) plus the pauses the transfer keeps
// (the interval after each dump block sent, 10 ms after each protection, clear or index-table
// message), and their ratio. A send is timed until its last byte has reached the console; the
// editor's pauses overlap the bytes still on the wire, so a send can come in under 1.
//
// Unpaced: the console answers at once. The CPU time of the process per synchronisation,
// next to the CPU time the console alone takes to answer the same requests (replayed to a
// console of its own), so that the editor's share is the difference, and their ratio; beside
// them the CPU time two plain threads take to hand a message to and fro as many times as the
// synchronisation has requests, since each request leaves on the synchronisation's thread and
// its answer comes back on the input thread.
//
//     syncbench [ROUNDS] [unpaced] [receive]
//
// By default 3 unpaced rounds and one paced round each way; "unpaced" leaves the paced rounds
// out, "receive" the sends.
#include "ElementNumbers.h"
#include "appserver/CAppServer.h"
#include "console/CConsoleOutput.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "platform/EventLoopTimer.h"
#include "server/TMemAPI.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace ConsoleLink;

constexpr double kWireBytesPerSecond = 3125.0;

// The host's loop: its timers run the Qt application's turn.
void runHostLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        RunDueEventLoopTimers(GetMainEventLoop());
        QThread::usleep(50);
    }
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The editor's side of the cable: what the server writes is kept for the count and reaches the
// console as the wire carries it, paced like the console's own output (or at once, unpaced).
class WireTransport : public ConsoleTransport
{
public:
    explicit WireTransport(bool paced)
    {
        m_wire.setPaced(paced);
        m_wire.setSink(
            [this](const std::vector<std::uint8_t>& m) { console->receive(m.data(), m.size()); });
    }
    bool write(int length, const void* data) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        {
            std::lock_guard<std::mutex> lock(guard);
            sent.emplace_back(bytes, bytes + length);
        }
        std::lock_guard<std::mutex> lock(m_wireLock);
        m_wire.send(Bytes(bytes, bytes + length), QDateTime::currentMSecsSinceEpoch());
        return true;
    }
    void tick(std::int64_t nowMs)
    {
        std::lock_guard<std::mutex> lock(m_wireLock);
        m_wire.tick(nowMs);
    }
    // Every byte written has reached the console.
    bool drained()
    {
        std::lock_guard<std::mutex> lock(m_wireLock);
        return m_wire.queuedBytes() == 0;
    }

private:
    std::mutex m_wireLock;
    CConsoleOutput m_wire;
};

struct Traffic
{
    std::size_t bytesOut = 0;
    std::size_t bytesIn = 0;
    int dumpBlocksOut = 0;
    int shortPauses = 0;
};

// The editor's and the console's ends, with the console's clock running.
class Rig
{
public:
    explicit Rig(bool paced)
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(paced);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<Link>(*m_server, *m_console);
        // The server deletes the link's own transport.
        m_wire = new WireTransport(paced);
        m_wire->console = m_console.get();
        m_server->assignTransport(m_wire);
        m_link->transport = m_wire;
        // Count what comes in, beside delivering it.
        InputThread* in = &m_link->input;
        m_console->setSink([this, in](const std::vector<std::uint8_t>& m) {
            m_in += m.size();
            in->post(m);
        });
        m_clock = std::make_unique<ConsoleLink::Clock>([this](qint64 now) {
            m_wire->tick(now);
            m_console->tick(now);
        });
        runHostLoopFor(50);
    }
    ~Rig()
    {
        m_clock.reset();
        m_console->setSink(nullptr);
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    // One whole synchronisation with the libraries; its status and what went over the wire.
    long run(bool receive, Traffic* traffic, std::vector<Bytes>* requests = nullptr)
    {
        {
            std::lock_guard<std::mutex> lock(m_link->transport->guard);
            m_link->transport->sent.clear();
        }
        m_in = 0;
        const long status = m_server->sync(receive, true, nullptr, nullptr);
        // A send is whole when its last byte has reached the console.
        while (!m_wire->drained())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        *traffic = Traffic{};
        for (const Bytes& m : m_link->transport->sent) {
            traffic->bytesOut += m.size();
            const bool dump = m.size() > 3 && (m[2] & 0xF0) == 0x00 && m[3] == 0x7E;
            const bool function = m.size() > 5 && (m[2] & 0xF0) == 0x10 && m[4] == 0x7F &&
                                  (m[5] == 0x10 || m[5] == 0x14);
            const bool table =
                m.size() > 5 && (m[2] & 0xF0) == 0x10 && m[4] == 0x1A && m[5] == 0x13;
            if (dump)
                ++traffic->dumpBlocksOut;
            else if (function || table)
                ++traffic->shortPauses;
        }
        traffic->bytesIn = m_in.load();
        if (requests)
            *requests = m_link->transport->sent;
        return status;
    }

    TMemAPI& server() { return *m_server; }

private:
    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<Link> m_link;
    WireTransport* m_wire = nullptr; // the server's
    std::atomic<std::size_t> m_in{0};
    std::unique_ptr<ConsoleLink::Clock> m_clock;
};

double waitSeconds(const Traffic& t, int intervalMs)
{
    return t.dumpBlocksOut * intervalMs / 1000.0 + t.shortPauses * 0.010;
}

// The cable: both directions at wire speed, one after the other, and the pauses.
double cableSeconds(const Traffic& t, int intervalMs)
{
    return double(t.bytesOut + t.bytesIn) / kWireBytesPerSecond + waitSeconds(t, intervalMs);
}

// The console alone answering the requests of one synchronisation.
double consoleAloneCpuSeconds(const std::vector<Bytes>& requests)
{
    CEmulatedConsole console;
    console.setPaced(false);
    std::size_t answered = 0;
    console.setSink([&answered](const std::vector<std::uint8_t>& m) { answered += m.size(); });
    const double start = processCpuSeconds();
    for (const Bytes& m : requests)
        console.receive(m.data(), m.size());
    return processCpuSeconds() - start;
}

// Two threads handing a message to and fro, turns times: what the thread switches of a
// request and its answer cost without any work.
double handoffCpuSeconds(std::size_t turns)
{
    std::mutex lock;
    std::condition_variable changed;
    std::size_t sent = 0;
    std::size_t answered = 0;
    const double start = processCpuSeconds();
    std::thread input([&] {
        for (std::size_t turn = 1; turn <= turns; ++turn) {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [&] { return sent >= turn; });
            answered = turn;
            changed.notify_all();
        }
    });
    for (std::size_t turn = 1; turn <= turns; ++turn) {
        std::unique_lock<std::mutex> guard(lock);
        sent = turn;
        changed.notify_all();
        changed.wait(guard, [&] { return answered >= turn; });
    }
    input.join();
    return processCpuSeconds() - start;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CAppServer* app = CAppServer::Instance();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    bool paced = true;
    bool sends = true;
    for (int a = 2; a < argc; ++a) {
        paced = paced && std::strcmp(argv[a], "unpaced") != 0;
        sends = sends && std::strcmp(argv[a], "receive") != 0;
    }

    if (paced)
        std::printf("paced (both directions at %.0f bytes/s):\n", kWireBytesPerSecond);
    for (const bool receive : {true, false}) {
        if (!paced || (!receive && !sends))
            break;
        Rig rig(true);
        Traffic traffic;
        QElapsedTimer clock;
        clock.start();
        const long status = rig.run(receive, &traffic);
        const double seconds = clock.elapsed() / 1000.0;
        const int interval = rig.server().sysexInterval();
        const double cable = cableSeconds(traffic, interval);
        std::printf("  %-7s status %ld: %.2f s; %zu bytes out, %zu in, %d blocks, %d pauses\n"
                    "          reference (every byte both ways at wire speed + pauses) %.2f s, "
                    "ratio %.2f\n",
                    receive ? "receive" : "send", status, seconds, traffic.bytesOut,
                    traffic.bytesIn, traffic.dumpBlocksOut, traffic.shortPauses, cable,
                    cable > 0 ? seconds / cable : 0.0);
    }

    std::printf("unpaced (console answers at once), %d round(s):\n", rounds);
    for (const bool receive : {true, false}) {
        if (!receive && !sends)
            break;
        Rig rig(false);
        rig.server().setSysexInterval(0);
        double cpu = 0;
        double wall = 0;
        double console = 0;
        double handoffs = 0;
        std::size_t turns = 0;
        long status = 0;
        for (int r = 0; r < rounds; ++r) {
            Traffic traffic;
            std::vector<Bytes> requests;
            QElapsedTimer clock;
            clock.start();
            const double start = processCpuSeconds();
            status |= rig.run(receive, &traffic, &requests);
            cpu += processCpuSeconds() - start;
            wall += clock.elapsed() / 1000.0;
            console += consoleAloneCpuSeconds(requests);
            handoffs += handoffCpuSeconds(requests.size());
            turns += requests.size();
        }
        std::printf("  %-7s status %ld: CPU %.1f ms per synchronisation (wall %.1f ms); the "
                    "console alone %.1f ms; the editor's share %.1f ms\n",
                    receive ? "receive" : "send", status, 1000 * cpu / rounds, 1000 * wall / rounds,
                    1000 * console / rounds, 1000 * (cpu - console) / rounds);
        std::printf("          ratio to the console alone %.1f; two threads handing a message to "
                    "and fro %zu times %.1f ms\n",
                    console > 0 ? cpu / console : 0.0, turns / std::size_t(rounds),
                    1000 * handoffs / rounds);
    }
    app->release();
    return 0;
}
