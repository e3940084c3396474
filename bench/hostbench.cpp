// Prints how long the stand-in host takes from loading the editor bundle to an activated
// property page (each sample in a fresh process: the editor's Qt application is made
// once per process), and how many messages per second the editor's event filter takes,
// next to what the MIDI wire carries, and how long a bound write takes to leave the editor.

#include "host/BundleLoader.h"
#include "host/EditorSession.h"
#include "host/HostEventQueue.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/MidiInputThread.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The MIDI wire: 31,250 bits per second, ten bits per byte.
constexpr double WireBytesPerSecond = 3125.0;
// A parameter change as the console sends it: F0 43 1n 3E 7F kind element index channel,
// four value groups, F7.
const QByteArray ParameterChange("\xF0\x43\x10\x3E\x7F\x01\x05\x00\x00\x00\x00\x01\x7F\xF7", 14);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One cold start in this process: prints "load connect activate total" in ms.
int startOnce(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    QElapsedTimer clock;
    clock.start();
    if (!session.load(bundle).ok)
        return 1;
    const double loaded = ms(clock);
    if (!session.connect().ok)
        return 1;
    const double connected = ms(clock);
    if (!session.activate().ok)
        return 1;
    // The page opens its first window on the loop's next pass.
    loop.runOnce();
    const double activated = ms(clock);
    std::printf("%.3f %.3f %.3f %.3f\n", loaded, connected - loaded, activated - connected,
                activated);
    std::fflush(stdout);
    session.teardown();
    return 0;
}

void coldStarts(const std::string& self, const QString& bundle, int samples)
{
    std::vector<double> load, connect, activate, total;
    const std::string command =
        "'" + self + "' --start-once '" + bundle.toStdString() + "' 2>/dev/null";
    for (int i = 0; i < samples; ++i) {
        FILE* child = popen(command.c_str(), "r");
        double l = 0, c = 0, a = 0, t = 0;
        const bool read = child && std::fscanf(child, "%lf %lf %lf %lf", &l, &c, &a, &t) == 4;
        if (child)
            pclose(child);
        if (!read) {
            std::printf("start-up: the editor did not come up\n");
            return;
        }
        load.push_back(l);
        connect.push_back(c);
        activate.push_back(a);
        total.push_back(t);
    }
    std::printf("start-up, median of %d fresh processes:\n", samples);
    std::printf("  dlopen + initialise component (makes the Qt application): %8.2f ms\n",
                median(load));
    std::printf("  MPConnect:                                                %8.2f ms\n",
                median(connect));
    std::printf("  property page made, SetObjects, Activate, one loop pass:  %8.2f ms\n",
                median(activate));
    std::printf("  dlopen to activated page:                                 %8.2f ms\n",
                median(total));
}

// Messages through the host's input thread, in bursts of burst messages (the thread
// gathers up to 256 a batch); answers messages per second.
double throughInputThread(EditorSession& session, int messages, int burst)
{
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < messages; sent += burst) {
        std::vector<std::future<DeliveryReport>> pending;
        for (int i = 0; i < burst; ++i)
            pending.push_back(session.input().post(2, ParameterChange));
        for (auto& p : pending)
            p.wait();
    }
    return messages / (double(clock.nsecsElapsed()) / 1e9);
}

// Batches handed to MPOnEvents directly, without the input thread's hand-over.
double directBatches(IMPEventFilter* filter, int messages, int batch)
{
    tagMPQSTATUS status{};
    status.flags = MPQSTATUS_Events;
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < messages; sent += batch) {
        HostEventQueue queue;
        for (int i = 0; i < batch; ++i)
            queue.addSystemExclusive(2, ParameterChange, std::uint64_t(sent + i));
        filter->MPOnEvents(&queue, status);
    }
    return messages / (double(clock.nsecsElapsed()) / 1e9);
}

int throughput(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!session.load(bundle).ok || !session.connect().ok || !session.eventFilter()) {
        std::printf("event filter: the editor did not connect\n");
        return 1;
    }
    const double wire = WireBytesPerSecond / ParameterChange.size();
    std::printf("event filter, %d-byte parameter changes (the MIDI wire carries %.0f a second):\n",
                int(ParameterChange.size()), wire);
    std::printf("  reserved input port: %s (messages on other ports are taken and freed)\n",
                session.host().reservation().reservedPort(false) ? "yes" : "none");
    const int messages = 200000;
    struct Row
    {
        const char* what;
        double rate;
    } rows[] = {
        {"input thread, one message a batch", throughInputThread(session, 20000, 1)},
        {"input thread, bursts of 1000", throughInputThread(session, messages, 1000)},
        {"MPOnEvents directly, batches of 1", directBatches(session.eventFilter(), messages, 1)},
        {"MPOnEvents directly, batches of 256",
         directBatches(session.eventFilter(), messages, 256)},
    };
    for (const Row& r : rows)
        std::printf("  %-36s %12.0f messages/s  %8.0f x the wire\n", r.what, r.rate, r.rate / wire);
    session.teardown();
    return 0;
}

// A write as a bound object makes it, from the call to the message reaching the host's
// IMPAsyncOutput (sent by the editor's notification thread).
int serverRoad(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!session.load(bundle).ok || !session.connect().ok ||
        !session.selectPorts(QStringLiteral("console"), QString()).ok) {
        std::printf("bound write: the editor did not connect\n");
        return 1;
    }
    session.waitIdle(5000);
    const int samples = 1000;
    std::vector<double> latencies;
    for (int i = 0; i < samples; ++i) {
        const std::uint64_t before = session.host().asyncOutput().messagesSent();
        QElapsedTimer clock;
        clock.start();
        if (!session
                 .setParameter(QStringLiteral("kInputFader"), QStringLiteral("kFader"), 3,
                               100 + i % 800)
                 .ok)
            break;
        while (session.host().asyncOutput().messagesSent() == before && clock.elapsed() < 1000)
            std::this_thread::yield();
        if (session.host().asyncOutput().messagesSent() != before)
            latencies.push_back(ms(clock));
        // The console's side settles before the next write, as between two user moves.
        loop.runOnce();
    }
    std::sort(latencies.begin(), latencies.end());
    const double wireMs = 14 / WireBytesPerSecond * 1000;
    std::printf("bound write to IMPAsyncOutput (%zu of %d):\n", latencies.size(), samples);
    if (!latencies.empty())
        std::printf(
            "  median %.3f ms, 99th percentile %.3f ms; 14 bytes take %.2f ms on the wire\n",
            latencies[latencies.size() / 2],
            latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)], wireMs);
    session.teardown();
    return 0;
}

std::string selfPath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string("hostbench");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--start-once") == 0)
        return startOnce(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--throughput") == 0)
        return throughput(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--server-road") == 0)
        return serverRoad(QString::fromLocal8Bit(argv[2]));
    const QString bundle = argc > 1 ? QString::fromLocal8Bit(argv[1]) : BundleLoader::defaultPath();
    const std::string self = selfPath();
    coldStarts(self, bundle, 9);
    std::fflush(stdout);
    // In a child of its own as well: each editor's Qt application lives until its process ends.
    int failed = 0;
    for (const char* mode : {"--throughput", "--server-road"}) {
        const std::string command =
            "'" + self + "' " + mode + " '" + bundle.toStdString() + "' 2>/dev/null";
        failed += std::system(command.c_str()) == 0 ? 0 : 1;
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
