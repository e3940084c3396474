// Prints the memory server's figures: how long a parameter change from the console takes to
// reach a bound object's reload on the Qt thread, and how many parameter changes a second the
// editor's and the emulated console's encoders and decoders handle, next to what the MIDI wire
// carries.

#include "appserver/CAppServer.h"

#include "ElementNumbers.h"
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "platform/EventLoopTimer.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMemProxyBasic.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// MIDI runs at 31250 bits a second and frames each byte in ten bits, start and stop included:
// 31250 / 10 = 3125.
constexpr double WireBytesPerSecond = 3125.0;

// A bound object that notes when its reload runs.
class Reloaded : public QObject, public TMemProxyBasic
{
public:
    std::atomic<int> calls{0};
    std::chrono::steady_clock::time_point at;
    void assignServer(TMemAPIBasic*, int) override {}
    void process(const UINT8*, int, UInt32) override
    {
        // The time is stored before the count rises, and the order must stay: whoever sees the new
        // count through the atomic then also sees this time, though the time itself is not atomic.
        at = std::chrono::steady_clock::now();
        ++calls;
    }
    QObject* proxyObject() override { return this; }
};

// Takes its own copy, so the sort leaves the caller's samples in their order.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // The index is cut to a whole number: for 500 samples p = 0.5 gives 250, the 251st smallest.
    // For p = 1 it would be 500, one past the end, so it is held at 499.
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// The host's loop: its timers run the Qt application's turn, 1 ms apart.
void hostLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Ends on the condition or on the timeout without saying which, so a caller that cares has to
    // test its condition again.
    while (!done() && clock.elapsed() < timeoutMs) {
        RunDueEventLoopTimers(GetMainEventLoop());
        QThread::usleep(50);
    }
}

void consoleToObserver(TMemAPI& server, int samples)
{
    Reloaded bound;
    server.registerObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3));
    std::vector<double> latencies;
    for (int i = 0; i < samples; ++i) {
        // Another value each time, so that every message changes the model.
        const NS_SysExMessages::Bytes message =
            NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 3, 100 + (i % 800));
        // Read before the thread starts. Read later, it could already include this message's
        // reload, and the wait would run to its timeout.
        const int before = bound.calls;
        const auto start = std::chrono::steady_clock::now();
        // Console input arrives on the host's input thread.
        std::thread reader([&] { server.read(int(message.size()), message.data()); });
        // The timers have to turn here while the reader thread works; joining first would hold
        // them up until the read had returned.
        hostLoopUntil([&] { return bound.calls > before; }, 2000);
        reader.join();
        // A sample that timed out adds no latency; it shows only as a smaller first number in the
        // printed heading.
        if (bound.calls > before)
            latencies.push_back(
                std::chrono::duration<double, std::milli>(bound.at - start).count());
    }
    // The bound object is a local and the server outlives this function, so it is taken out under
    // the key it was registered with.
    server.unregisterObserver(&bound, TMemAPIBasic::buildUniqueKey(kInputFader, 0, 3));
    std::printf("console parameter change to the observer's reload on the Qt thread (%zu of %d):\n",
                latencies.size(), samples);
    std::printf("  median %.3f ms, 99th percentile %.3f ms (the host's timer turns every 1 ms)\n",
                percentile(latencies, 0.5), percentile(latencies, 0.99));
}

template <class F>
double perSecond(int n, F&& f)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < n; ++i)
        f(i);
    // Nanoseconds become seconds first: 200000 calls in 0.1 s give 2000000 a second.
    return n / (double(clock.nsecsElapsed()) / 1e9);
}

void codecs(TMemAPI& server)
{
    const int n = 200000;
    // Volatile, so that each addition is carried out and the results of the timed calls count as
    // used.
    volatile std::size_t sink = 0;
    const NS_SysExMessages::Bytes sample =
        NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 3, 700);
    const double wire = WireBytesPerSecond / double(sample.size());
    // The measuring happens while this array is filled, one row after another in the written
    // order, before anything is printed.
    struct Row
    {
        const char* what;
        double rate;
    } rows[] = {
        {"editor encoder", perSecond(n,
                                     [&](int i) {
                                         sink += NS_SysExMessages::parameterChange(
                                                     0, 1, kInputFader, 0, i % 40, i % 1024)
                                                     .size();
                                     })},
        {"editor reader, into the model",
         perSecond(n, [&](int) { server.read(int(sample.size()), sample.data()); })},
        {"console encoder", perSecond(n,
                                      [&](int i) {
                                          sink += CConsoleMessageEncoder::parameterChange(
                                                      0, 1, kInputFader, 0, std::uint8_t(i % 40),
                                                      i % 1024)
                                                      .size();
                                      })},
        {"console decoder", perSecond(n,
                                      [&](int) {
                                          ConsoleMessage m;
                                          sink += CConsoleMessageDecoder::decode(sample.data(),
                                                                                 sample.size(), m);
                                      })},
    };
    std::printf("%zu-byte parameter changes (the MIDI wire carries %.0f a second):\n",
                sample.size(), wire);
    for (const Row& r : rows)
        std::printf("  %-32s %12.0f messages/s  %8.0f x the wire\n", r.what, r.rate, r.rate / wire);
}

} // namespace

int main()
{
    // Qt reads this when the application object is made, so it is set before the call that may
    // make one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CAppServer* app = CAppServer::Instance();
    {
        TMemAPI* server = static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr));
        // The condition is never true, so this turns the timers for the full 50 ms before the
        // first sample.
        hostLoopUntil([] { return false; }, 50);
        consoleToObserver(*server, 500);
        codecs(*server);
        delete server;
    }
    app->release();
    return 0;
}
