#include "jackmidi/JackMidiClient.h"

#include "jackmidi/MessageRing.h"
#include "jackmidi/OutputPump.h"
#include "jackmidi/SysExAssembler.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

std::int64_t steadyUs()
{
    using namespace std::chrono;
    return std::int64_t(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t steadyMs()
{
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// "4,812": the reports count bytes a user reads.
std::string withThousands(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return digits;
}

std::string portLabel(int pair, bool output)
{
    return std::string(output ? "midi_out_" : "midi_in_") + std::to_string(pair + 1);
}

std::string droppedText(std::uint64_t messages, std::uint64_t bytes)
{
    return withThousands(messages) + " queued message(s) (" + withThousands(bytes) + " bytes)";
}

std::string statusText(jack_status_t status, const std::string& clientName)
{
    if (status & (JackServerFailed | JackServerError))
        return "jack: no JACK server is running";
    if (status & JackNameNotUnique)
        return "jack: the client name \"" + clientName + "\" is taken";
    if (status & JackVersionError)
        return "jack: the JACK server speaks another protocol version";
    if (status & JackShmFailure)
        return "jack: the JACK server's shared memory cannot be reached";
    if (status & JackInvalidOption)
        return "jack: the JACK server does not take the options asked for";
    if (status & JackInitFailure)
        return "jack: the JACK client could not be set up";
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", unsigned(status));
    return std::string("jack: the JACK server refused the client (status ") + code + ")";
}

// Looking for a vanished server every second would have the JACK library print its failure to
// connect every second. Its messages go to the standard error as before, except those of a
// retry's own thread while it looks.
thread_local bool t_quietJack = false;

void printJackMessage(const char* text)
{
    if (!t_quietJack)
        std::fprintf(stderr, "%s\n", text);
}

void quietRetriesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(&printJackMessage);
        jack_set_info_function(&printJackMessage);
    });
}

// jack_client_close may never return when the library cancels the client's notification thread
// while it holds a lock (jack2 issue 395); the host must still be able to quit. The close goes
// on a thread of its own, waited for a while and else left behind; `done` says when it ends.
struct PendingClose
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool isDone()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
};

std::shared_ptr<PendingClose> closeWithin(jack_client_t* client, int ms)
{
    auto pending = std::make_shared<PendingClose>();
    std::thread closer([client, pending] {
        jack_client_close(client);
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->done = true;
        pending->ended.notify_all();
    });
    std::unique_lock<std::mutex> lock(pending->mutex);
    const bool done = pending->ended.wait_for(lock, std::chrono::milliseconds(ms),
                                              [&pending] { return pending->done; });
    lock.unlock();
    if (done)
        closer.join();
    else
        closer.detach();
    return pending;
}

constexpr int kCloseWaitMs = 5000;
const char* const kStuckText = "jack: the JACK library did not finish closing the client within "
                               "5 s; it is left behind";

// One period's output port buffer. JACK wants events in time order within the period; a
// frame past its end would be refused, so such events go at its last frame.
class PortBuffer final : public MidiEventBuffer
{
public:
    PortBuffer(void* buffer, jack_nframes_t frames) : m_buffer(buffer), m_frames(frames) {}
    std::size_t room() const override { return jack_midi_max_event_size(m_buffer); }
    bool write(std::uint32_t frame, const std::uint8_t* bytes, std::size_t length) override
    {
        if (m_frames == 0)
            return false;
        if (frame >= m_frames)
            frame = m_frames - 1;
        return jack_midi_event_write(m_buffer, frame, bytes, length) == 0;
    }

private:
    void* m_buffer;
    jack_nframes_t m_frames;
};

// Lets a pump carry out a discard while no process cycle runs (the client is closed): nothing
// fits, so nothing but the discard happens.
class NoBuffer final : public MidiEventBuffer
{
public:
    std::size_t room() const override { return 0; }
    bool write(std::uint32_t, const std::uint8_t*, std::size_t) override { return false; }
};

struct Pair
{
    explicit Pair(const JackMidiClient::Options& options)
        : ring(options.ringBytes), pump(ring), assembler(options.largestMessage)
    {
    }

    MessageRing ring; // send() is its producer, under sendMutex; the pump its consumer
    OutputPump pump;
    SysExAssembler assembler; // worker thread only
    // Written only while no process callback runs (before activation, after closing).
    jack_port_t* in = nullptr;
    jack_port_t* out = nullptr;
    // Under the client's api mutex.
    std::string inName;
    std::string outName;
    std::string routedIn;
    std::string routedOut;
    // The routed ports' lasting identities: a port renamed is the same port still.
    jack_uuid_t routedInUuid = 0;
    jack_uuid_t routedOutUuid = 0;
    // Connections of the own ports undone and not yet seen gone: each is said once.
    std::vector<std::string> undoneIn;
    std::vector<std::string> undoneOut;
    // Asks the process callback to mark, in the input ring, where the input's routing changed;
    // cleared once the mark is in.
    std::atomic<bool> inputMarkWanted{false};
    std::mutex sendMutex;
    // Incoming events the input ring had no room for, counted by the process callback.
    std::atomic<std::uint64_t> inputDroppedMessages{0};
    std::atomic<std::uint64_t> inputDroppedBytes{0};
    // What of them the worker has reported.
    std::uint64_t reportedDroppedMessages = 0;
    std::uint64_t reportedDroppedBytes = 0;
};

// An input ring entry with this bit in its tag carries no bytes: it marks where a pair's input
// routing changed, so that the worker resets the pair's assembler there.
constexpr std::uint32_t kRoutingMark = 0x80000000u;

} // namespace

struct JackMidiClient::State
{
    State(Options o, Events e)
        : options(std::move(o)), events(std::move(e)), input(options.ringBytes)
    {
        if (options.pairs < 1)
            options.pairs = 1;
        for (int i = 0; i < options.pairs; ++i)
            pairs.emplace_back(new Pair(options));
        sem_init(&wake, 0, 0);
    }
    ~State() { sem_destroy(&wake); }

    Options options;
    Events events;
    std::vector<std::unique_ptr<Pair>> pairs;
    MessageRing input; // the process callback produces, the worker consumes; tag: the pair

    // Guards the client handle, the port names and routings, and every call into JACK made
    // outside its callbacks.
    mutable std::mutex api;
    jack_client_t* client = nullptr;
    bool opened = false;  // open() succeeded and close() has not come yet
    bool closing = false; // close() under way: the worker opens no new client
    bool namedServer = false;
    std::string serverName; // the server open() found, looked for again when it goes

    std::thread worker;
    std::atomic<bool> stop{false};
    sem_t wake;

    std::atomic<bool> connected{false};
    // Set before a client is closed: a close left behind may let its callbacks run again once
    // the server answers, with nothing of them to do but keep the outputs silent.
    std::atomic<bool> callbacksOff{false};
    std::atomic<bool> portsDirty{false};
    std::atomic<bool> serverGone{false};
    char goneReason[256] = {};
    // The client whose process callback runs, for the callback's own calls into JACK.
    std::atomic<jack_client_t*> processClient{nullptr};
    std::atomic<std::uint32_t> periodFrames{0};
    std::atomic<std::uint32_t> sampleRate{0};
    std::atomic<std::uint64_t> cycles{0};

    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> droppedMessages{0};
    std::atomic<std::uint64_t> droppedBytes{0};
    std::atomic<bool> notConnectedReported{false};

    // A close the JACK library has not finished: no new client until it has.
    std::shared_ptr<PendingClose> unfinishedClose;
    std::vector<std::uint8_t> scratch; // worker only
    std::uint64_t nextRetryMs = 0;     // worker only

    void report(const std::string& text) const
    {
        if (events.report)
            events.report(text);
    }
    void portsChanged() const
    {
        if (events.portsChanged)
            events.portsChanged();
    }
    void countDrop(std::uint64_t bytes)
    {
        droppedMessages.fetch_add(1);
        droppedBytes.fetch_add(bytes);
    }

    // JACK callbacks. The process callback is real-time: no lock, no allocation, no print.
    static int process(jack_nframes_t frames, void* arg);
    // The process callback's period on the steady clock; unknown when the server cannot tell.
    OutputPump::Period periodTimes(jack_nframes_t frames) const;
    static void portRegistered(jack_port_id_t, int, void* arg);
    static void portConnected(jack_port_id_t, jack_port_id_t, int, void* arg);
    static void portRenamed(jack_port_id_t, const char*, const char*, void* arg);
    static int bufferSizeChanged(jack_nframes_t frames, void* arg);
    static int sampleRateChanged(jack_nframes_t rate, void* arg);
    static void shutdown(jack_status_t, const char* reason, void* arg);

    bool openClient(std::string* error); // api held
    // Api held. False when the JACK library did not finish closing it within the wait.
    bool closeClient();
    void runWorker();
    void waitForWake(int ms);
    void drainInput();
    void deliver(int pair, SysExAssembler::Output& out);
    void reportInputDrops();
    bool followRename(Pair& pair, bool output); // api held
    void checkRoutings();
    void undoForeignConnections();
    // Api taken here; what to report goes to text, said by the caller once it is let go.
    bool route(int pair, bool output, const std::string& port, std::string* error,
               std::string* text);
    void handleServerGone();
    void tryReconnect();
    std::pair<std::uint64_t, std::uint64_t> discardWhileRunning(Pair& pair);
    std::pair<std::uint64_t, std::uint64_t> discardWhileClosed(Pair& pair);
    void markInputWhileRunning(Pair& pair);
    bool waitForCycles(std::uint64_t count);
    void resetAssemblers();
};

int JackMidiClient::State::process(jack_nframes_t frames, void* arg)
{
    State& s = *static_cast<State*>(arg);
    if (s.callbacksOff.load(std::memory_order_acquire)) {
        for (const auto& pair : s.pairs) {
            if (void* buffer = pair->out ? jack_port_get_buffer(pair->out, frames) : nullptr)
                jack_midi_clear_buffer(buffer);
        }
        return 0;
    }
    bool wakeWorker = false;
    const OutputPump::Period period = s.periodTimes(frames);
    for (std::size_t i = 0; i < s.pairs.size(); ++i) {
        Pair& pair = *s.pairs[i];

        void* outBuffer = jack_port_get_buffer(pair.out, frames);
        jack_midi_clear_buffer(outBuffer);
        PortBuffer buffer(outBuffer, frames);
        pair.pump.run(buffer, s.options.periodBudget, period);

        void* inBuffer = jack_port_get_buffer(pair.in, frames);
        const jack_nframes_t count = jack_midi_get_event_count(inBuffer);
        // Without its mark in the ring, what comes after the routing changed would join what
        // came before: a period the mark does not fit in drops the input's events too.
        const std::uint8_t none = 0;
        const bool markPending = pair.inputMarkWanted.load(std::memory_order_acquire);
        const bool marked = markPending && s.input.push(std::uint32_t(i) | kRoutingMark, &none, 0);
        if (marked) {
            pair.inputMarkWanted.store(false, std::memory_order_release);
            wakeWorker = true;
        }
        for (jack_nframes_t e = 0; e < count; ++e) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, inBuffer, e) != 0 || event.size == 0)
                continue;
            if ((markPending && !marked) ||
                !s.input.push(std::uint32_t(i), event.buffer, std::uint32_t(event.size))) {
                pair.inputDroppedMessages.fetch_add(1, std::memory_order_relaxed);
                pair.inputDroppedBytes.fetch_add(event.size, std::memory_order_relaxed);
            }
            wakeWorker = true;
        }
    }
    s.cycles.fetch_add(1, std::memory_order_release);
    if (wakeWorker)
        sem_post(&s.wake);
    return 0;
}

OutputPump::Period JackMidiClient::State::periodTimes(jack_nframes_t frames) const
{
    OutputPump::Period period;
    jack_client_t* c = processClient.load(std::memory_order_acquire);
    jack_nframes_t startFrame = 0;
    jack_time_t startUs = 0;
    jack_time_t nextUs = 0;
    float periodUs = 0;
    if (!c || frames == 0 ||
        jack_get_cycle_times(c, &startFrame, &startUs, &nextUs, &periodUs) != 0 ||
        nextUs <= startUs)
        return period;
    // JACK's clock need not be the steady clock: both read now, and the period put on the
    // steady one by the distance.
    const std::int64_t jackNow = std::int64_t(jack_get_time());
    const std::int64_t steadyNow = steadyUs();
    period.startUs = steadyNow - (jackNow - std::int64_t(startUs));
    period.endUs = steadyNow + (std::int64_t(nextUs) - jackNow);
    period.frames = frames;
    return period;
}

void JackMidiClient::State::portRegistered(jack_port_id_t, int, void* arg)
{
    State& s = *static_cast<State*>(arg);
    s.portsDirty.store(true);
    sem_post(&s.wake);
}

void JackMidiClient::State::portConnected(jack_port_id_t, jack_port_id_t, int, void* arg)
{
    portRegistered(0, 0, arg);
}

void JackMidiClient::State::portRenamed(jack_port_id_t, const char*, const char*, void* arg)
{
    portRegistered(0, 0, arg);
}

int JackMidiClient::State::bufferSizeChanged(jack_nframes_t frames, void* arg)
{
    static_cast<State*>(arg)->periodFrames.store(frames);
    return 0;
}

int JackMidiClient::State::sampleRateChanged(jack_nframes_t rate, void* arg)
{
    static_cast<State*>(arg)->sampleRate.store(rate);
    return 0;
}

void JackMidiClient::State::shutdown(jack_status_t, const char* reason, void* arg)
{
    State& s = *static_cast<State*>(arg);
    std::strncpy(s.goneReason, reason ? reason : "", sizeof s.goneReason - 1);
    s.goneReason[sizeof s.goneReason - 1] = '\0';
    s.serverGone.store(true, std::memory_order_release);
    sem_post(&s.wake);
}

bool JackMidiClient::State::openClient(std::string* error)
{
    jack_status_t status = jack_status_t(0);
    const jack_options_t flags =
        jack_options_t(JackNoStartServer | (namedServer ? JackServerName : 0));
    jack_client_t* c =
        jack_client_open(options.clientName.c_str(), flags, &status, serverName.c_str());
    if (!c) {
        if (error)
            *error = statusText(status, options.clientName);
        return false;
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = *pairs[i];
        pair.in = jack_port_register(c, portLabel(int(i), false).c_str(), JACK_DEFAULT_MIDI_TYPE,
                                     JackPortIsInput, 0);
        pair.out = jack_port_register(c, portLabel(int(i), true).c_str(), JACK_DEFAULT_MIDI_TYPE,
                                      JackPortIsOutput, 0);
        if (!pair.in || !pair.out) {
            jack_client_close(c);
            for (auto& p : pairs)
                p->in = p->out = nullptr;
            if (error)
                *error = "jack: the JACK server refused the port pair " + portLabel(int(i), false) +
                         " and " + portLabel(int(i), true);
            return false;
        }
    }
    processClient.store(c, std::memory_order_release);
    jack_set_process_callback(c, &State::process, this);
    jack_set_port_registration_callback(c, &State::portRegistered, this);
    jack_set_port_connect_callback(c, &State::portConnected, this);
    jack_set_port_rename_callback(c, &State::portRenamed, this);
    jack_set_buffer_size_callback(c, &State::bufferSizeChanged, this);
    jack_set_sample_rate_callback(c, &State::sampleRateChanged, this);
    jack_on_info_shutdown(c, &State::shutdown, this);
    periodFrames.store(jack_get_buffer_size(c));
    sampleRate.store(jack_get_sample_rate(c));
    serverGone.store(false);
    callbacksOff.store(false, std::memory_order_release);
    if (jack_activate(c) != 0) {
        jack_client_close(c);
        for (auto& p : pairs)
            p->in = p->out = nullptr;
        periodFrames.store(0);
        sampleRate.store(0);
        if (error)
            *error = "jack: the JACK server did not let the client start";
        return false;
    }
    for (auto& p : pairs) {
        p->inName = jack_port_name(p->in);
        p->outName = jack_port_name(p->out);
        p->routedIn.clear();
        p->routedOut.clear();
    }
    client = c;
    notConnectedReported.store(false);
    connected.store(true);
    return true;
}

bool JackMidiClient::State::closeClient()
{
    connected.store(false);
    callbacksOff.store(true, std::memory_order_release);
    bool closed = true;
    if (client) {
        std::shared_ptr<PendingClose> pending = closeWithin(client, kCloseWaitMs);
        closed = pending->isDone();
        if (!closed)
            unfinishedClose = pending;
    }
    client = nullptr;
    if (closed)
        processClient.store(nullptr, std::memory_order_release);
    for (auto& p : pairs) {
        // The ports of a client left behind stay for its process callback, which may run again.
        if (closed)
            p->in = p->out = nullptr;
        p->routedIn.clear();
        p->routedOut.clear();
    }
    periodFrames.store(0);
    sampleRate.store(0);
    return closed;
}

void JackMidiClient::State::waitForWake(int ms)
{
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += long(ms) * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (sem_clockwait(&wake, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
    // One wake serves every post that came meanwhile.
    while (sem_trywait(&wake) == 0) {
    }
}

void JackMidiClient::State::deliver(int pair, SysExAssembler::Output& out)
{
    for (SysExAssembler::Message& message : out.messages) {
        received.fetch_add(1);
        if (events.received)
            events.received(pair, std::move(message));
    }
    for (const SysExAssembler::Drop& drop : out.drops) {
        countDrop(drop.bytes);
        report("jack: " + portLabel(pair, false) + ": " + SysExAssembler::describe(drop));
    }
    out.messages.clear();
    out.drops.clear();
}

void JackMidiClient::State::drainInput()
{
    SysExAssembler::Output out;
    std::uint32_t tag = 0;
    std::uint32_t length = 0;
    while (input.front(&tag, &length)) {
        scratch.resize(length);
        const std::uint32_t copied = input.copyFront(0, scratch.data(), length);
        input.pop();
        if ((tag & kRoutingMark) && (tag & ~kRoutingMark) < pairs.size()) {
            const std::uint32_t pair = tag & ~kRoutingMark;
            pairs[pair]->assembler.reset(out);
            deliver(int(pair), out);
            continue;
        }
        if (tag >= pairs.size())
            continue;
        pairs[tag]->assembler.feed(scratch.data(), copied, steadyMs(), out);
        deliver(int(tag), out);
    }
    const std::uint64_t now = steadyMs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i]->assembler.expire(now, std::uint64_t(options.stallMs), out);
        deliver(int(i), out);
    }
}

void JackMidiClient::State::reportInputDrops()
{
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = *pairs[i];
        const std::uint64_t messages = pair.inputDroppedMessages.load();
        const std::uint64_t bytes = pair.inputDroppedBytes.load();
        if (messages == pair.reportedDroppedMessages)
            continue;
        report("jack: " + portLabel(int(i), false) + ": " +
               withThousands(messages - pair.reportedDroppedMessages) + " incoming event(s) (" +
               withThousands(bytes - pair.reportedDroppedBytes) +
               " bytes) dropped: the input queue was full");
        pair.reportedDroppedMessages = messages;
        pair.reportedDroppedBytes = bytes;
    }
}

// A frozen server runs no cycle: the wait ends after 500 ms whatever happened.
bool JackMidiClient::State::waitForCycles(std::uint64_t count)
{
    const std::uint64_t start = cycles.load(std::memory_order_acquire);
    const std::uint64_t until = steadyMs() + 500;
    while (cycles.load(std::memory_order_acquire) < start + count) {
        if (steadyMs() >= until || stop.load() || serverGone.load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::pair<std::uint64_t, std::uint64_t> JackMidiClient::State::discardWhileRunning(Pair& pair)
{
    const std::uint64_t messages = pair.pump.messagesDropped();
    const std::uint64_t bytes = pair.pump.bytesDropped();
    pair.pump.requestDiscard();
    // The discard happens in the next process cycle; two cycles on, it is certainly done.
    waitForCycles(2);
    return {pair.pump.messagesDropped() - messages, pair.pump.bytesDropped() - bytes};
}

void JackMidiClient::State::markInputWhileRunning(Pair& pair)
{
    // The cycle under way may still bring the old routing's events; the mark goes after them.
    waitForCycles(1);
    pair.inputMarkWanted.store(true, std::memory_order_release);
    const std::uint64_t until = steadyMs() + 500;
    while (pair.inputMarkWanted.load(std::memory_order_acquire) && steadyMs() < until &&
           !stop.load() && !serverGone.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::pair<std::uint64_t, std::uint64_t> JackMidiClient::State::discardWhileClosed(Pair& pair)
{
    const std::uint64_t messages = pair.pump.messagesDropped();
    const std::uint64_t bytes = pair.pump.bytesDropped();
    pair.pump.requestDiscard();
    NoBuffer none;
    pair.pump.run(none, 0);
    return {pair.pump.messagesDropped() - messages, pair.pump.bytesDropped() - bytes};
}

void JackMidiClient::State::resetAssemblers()
{
    SysExAssembler::Output out;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i]->assembler.reset(out);
        deliver(int(i), out);
    }
}

bool JackMidiClient::State::followRename(Pair& pair, bool output)
{
    const jack_uuid_t uuid = output ? pair.routedOutUuid : pair.routedInUuid;
    const char** connections = jack_port_get_connections(output ? pair.out : pair.in);
    if (!connections)
        return false;
    bool found = false;
    for (const char** c = connections; *c && !found; ++c) {
        jack_port_t* port = jack_port_by_name(client, *c);
        found = port && jack_port_uuid(port) == uuid;
        if (found)
            (output ? pair.routedOut : pair.routedIn) = *c;
    }
    jack_free(connections);
    return found;
}

void JackMidiClient::State::checkRoutings()
{
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = *pairs[i];
        for (const bool output : {true, false}) {
            std::string name;
            {
                std::lock_guard<std::mutex> lock(api);
                name = output ? pair.routedOut : pair.routedIn;
                if (name.empty() || !client || jack_port_by_name(client, name.c_str()) ||
                    followRename(pair, output))
                    continue;
            }
            std::string text = "jack: " + name + " went away; ";
            if (output) {
                const auto dropped = discardWhileRunning(pair);
                text += dropped.first
                            ? droppedText(dropped.first, dropped.second) + " for it dropped"
                            : std::string("nothing was queued for it");
            } else {
                SysExAssembler::Output out;
                pair.assembler.reset(out);
                std::size_t bytes = 0;
                for (const SysExAssembler::Drop& drop : out.drops) {
                    countDrop(drop.bytes);
                    bytes += drop.bytes;
                }
                text += bytes ? "a message under way from it (" + withThousands(bytes) +
                                    " bytes) dropped"
                              : std::string("no message from it was under way");
            }
            // Said before the routing is forgotten, so that whoever sees it gone finds why.
            report(text);
            {
                std::lock_guard<std::mutex> lock(api);
                std::string& routed = output ? pair.routedOut : pair.routedIn;
                if (routed == name)
                    routed.clear();
            }
        }
    }
}

void JackMidiClient::State::undoForeignConnections()
{
    std::vector<std::string> texts;
    {
        std::lock_guard<std::mutex> lock(api);
        if (!client)
            return;
        for (auto& p : pairs) {
            Pair& pair = *p;
            for (const bool output : {true, false}) {
                const std::string& routed = output ? pair.routedOut : pair.routedIn;
                std::vector<std::string>& undone = output ? pair.undoneOut : pair.undoneIn;
                if (routed.empty()) {
                    undone.clear();
                    continue;
                }
                const jack_uuid_t uuid = output ? pair.routedOutUuid : pair.routedInUuid;
                const std::string& own = output ? pair.outName : pair.inName;
                std::vector<std::string> foreign;
                if (const char** connections =
                        jack_port_get_connections(output ? pair.out : pair.in)) {
                    for (const char** c = connections; *c; ++c) {
                        jack_port_t* port = jack_port_by_name(client, *c);
                        if (routed != *c && !(port && jack_port_uuid(port) == uuid))
                            foreign.push_back(*c);
                    }
                    jack_free(connections);
                }
                for (const std::string& other : foreign) {
                    if (output)
                        jack_disconnect(client, own.c_str(), other.c_str());
                    else
                        jack_disconnect(client, other.c_str(), own.c_str());
                    if (std::find(undone.begin(), undone.end(), other) != undone.end())
                        continue;
                    texts.push_back(
                        output ? "jack: a connection from " + own + " to " + other +
                                     " undone: this output goes only to the port the editor chose"
                               : "jack: a connection from " + other + " to " + own +
                                     " undone: this input takes only the port the editor chose");
                }
                // One seen gone is forgotten: made again, it is said again.
                undone = foreign;
            }
        }
    }
    for (const std::string& text : texts)
        report(text);
}

void JackMidiClient::State::handleServerGone()
{
    const std::string reason = goneReason;
    connected.store(false);
    report("jack: the JACK server went away (" + (reason.empty() ? "no reason given" : reason) +
           "); trying again every " + std::to_string(options.reconnectMs) + " ms");
    bool closed = true;
    {
        std::lock_guard<std::mutex> lock(api);
        closed = closeClient();
        serverGone.store(false);
    }
    if (!closed)
        report(kStuckText);
    drainInput();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto dropped = discardWhileClosed(*pairs[i]);
        if (dropped.first)
            report("jack: " + portLabel(int(i), true) + ": " +
                   droppedText(dropped.first, dropped.second) + " dropped");
    }
    resetAssemblers();
    portsDirty.store(false);
    portsChanged();
    nextRetryMs = steadyMs() + std::uint64_t(options.reconnectMs);
}

void JackMidiClient::State::tryReconnect()
{
    if (steadyMs() < nextRetryMs)
        return;
    // A send that raced the server's going may have queued a message since; it was meant for a
    // routing that is gone.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto dropped = discardWhileClosed(*pairs[i]);
        if (dropped.first)
            report("jack: " + portLabel(int(i), true) + ": " +
                   droppedText(dropped.first, dropped.second) + " dropped");
    }
    bool back = false;
    {
        std::lock_guard<std::mutex> lock(api);
        if (closing || (unfinishedClose && !unfinishedClose->isDone()))
            return;
        unfinishedClose.reset();
        t_quietJack = true;
        back = openClient(nullptr);
        t_quietJack = false;
    }
    nextRetryMs = steadyMs() + std::uint64_t(options.reconnectMs);
    if (!back)
        return;
    portsDirty.store(false);
    report("jack: the JACK server is back");
    portsChanged();
}

void JackMidiClient::State::runWorker()
{
    while (!stop.load()) {
        waitForWake(100);
        drainInput();
        reportInputDrops();
        if (serverGone.load(std::memory_order_acquire))
            handleServerGone();
        if (!connected.load()) {
            tryReconnect();
            continue;
        }
        if (portsDirty.exchange(false)) {
            // A client going away unregisters its ports one by one: let the burst settle.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            portsDirty.store(false);
            checkRoutings();
            // JACK merges whatever is connected to an input: anything else connected to a routed
            // port would mingle with the console's stream, or hear what is meant for it alone.
            undoForeignConnections();
            portsChanged();
        }
    }
    drainInput();
    reportInputDrops();
    resetAssemblers();
}

JackMidiClient::JackMidiClient(Options options, Events events)
    : m_state(new State(std::move(options), std::move(events)))
{
}

JackMidiClient::~JackMidiClient()
{
    close();
    // A client left behind may still call back into the state once its server answers again:
    // the state is left to it rather than freed under it.
    if (m_state->unfinishedClose && !m_state->unfinishedClose->isDone())
        (void)m_state.release();
}

bool JackMidiClient::open(std::string* error)
{
    State& s = *m_state;
    std::lock_guard<std::mutex> lock(s.api);
    if (s.opened) {
        if (!s.connected.load() && error)
            *error = "jack: the JACK server went away; trying again";
        return s.connected.load();
    }
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    s.namedServer = server && *server;
    s.serverName = s.namedServer ? server : "";
    if (s.unfinishedClose && !s.unfinishedClose->isDone()) {
        if (error)
            *error = "jack: the JACK library has not finished closing the previous client";
        return false;
    }
    s.unfinishedClose.reset();
    s.closing = false;
    quietRetriesOnce();
    if (!s.openClient(error))
        return false;
    s.opened = true;
    s.stop.store(false);
    s.worker = std::thread([&s] { s.runWorker(); });
    return true;
}

void JackMidiClient::close()
{
    State& s = *m_state;
    {
        std::lock_guard<std::mutex> lock(s.api);
        if (!s.opened)
            return;
        // No jack_deactivate here: a server that does not answer (stopped with SIGSTOP) would
        // hold it for ever. The close below deactivates too, and is waited for 5 s at most.
        s.closing = true;
    }
    s.stop.store(true);
    sem_post(&s.wake);
    if (s.worker.joinable())
        s.worker.join();
    bool closed = true;
    {
        std::lock_guard<std::mutex> lock(s.api);
        closed = s.closeClient();
        s.opened = false;
    }
    if (!closed)
        s.report(kStuckText);
    for (std::size_t i = 0; i < s.pairs.size(); ++i) {
        const auto dropped = s.discardWhileClosed(*s.pairs[i]);
        if (dropped.first)
            s.report("jack: closing; " + droppedText(dropped.first, dropped.second) + " for " +
                     portLabel(int(i), true) + " dropped");
    }
}

bool JackMidiClient::connected() const
{
    return m_state->connected.load();
}

std::vector<JackMidiClient::Port> JackMidiClient::systemPorts() const
{
    State& s = *m_state;
    std::vector<Port> ports;
    std::lock_guard<std::mutex> lock(s.api);
    if (!s.client || !s.connected.load())
        return ports;
    const char** names = jack_get_ports(s.client, nullptr, JACK_DEFAULT_MIDI_TYPE, 0);
    if (!names)
        return ports;
    for (const char** name = names; *name; ++name) {
        jack_port_t* port = jack_port_by_name(s.client, *name);
        if (!port || jack_port_is_mine(s.client, port))
            continue;
        ports.push_back({*name, (jack_port_flags(port) & JackPortIsInput) != 0});
    }
    jack_free(names);
    return ports;
}

std::string JackMidiClient::ownPortName(int pair, bool output) const
{
    State& s = *m_state;
    if (pair < 0 || std::size_t(pair) >= s.pairs.size())
        return {};
    std::lock_guard<std::mutex> lock(s.api);
    return output ? s.pairs[std::size_t(pair)]->outName : s.pairs[std::size_t(pair)]->inName;
}

bool JackMidiClient::route(int pair, bool output, const std::string& port, std::string* error)
{
    State& s = *m_state;
    std::string text; // said once the api lock is let go: an event may call in again
    const bool routed = s.route(pair, output, port, error, &text);
    if (!text.empty())
        s.report(text);
    return routed;
}

bool JackMidiClient::State::route(int pair, bool output, const std::string& port,
                                  std::string* error, std::string* text)
{
    State& s = *this;
    std::string unasked;
    if (!error)
        error = &unasked;
    auto fail = [error](const std::string& text) {
        *error = text;
        return false;
    };
    if (pair < 0 || std::size_t(pair) >= s.pairs.size())
        return fail("jack: no port pair " + std::to_string(pair + 1));
    std::lock_guard<std::mutex> lock(s.api);
    if (!s.client || !s.connected.load())
        return fail("jack: not connected to a JACK server");
    Pair& own = *s.pairs[std::size_t(pair)];
    jack_port_t* ownPort = output ? own.out : own.in;
    const std::string ownName = output ? own.outName : own.inName;
    std::string& routed = output ? own.routedOut : own.routedIn;
    std::vector<std::string>& undone = output ? own.undoneOut : own.undoneIn;

    std::string target;
    jack_uuid_t uuid = 0;
    if (!port.empty()) {
        jack_port_t* other = jack_port_by_name(s.client, port.c_str());
        if (!other)
            return fail("jack: no MIDI port \"" + port + "\"");
        const char* type = jack_port_type(other);
        if (!type || std::strcmp(type, JACK_DEFAULT_MIDI_TYPE) != 0) {
            if (type && std::strcmp(type, JACK_DEFAULT_AUDIO_TYPE) == 0)
                return fail("jack: no MIDI port \"" + port + "\": it is an audio port");
            return fail("jack: no MIDI port \"" + port + "\": it carries \"" + (type ? type : "") +
                        "\"");
        }
        const int flags = jack_port_flags(other);
        if (output && !(flags & JackPortIsInput))
            return fail("jack: no MIDI port \"" + port +
                        "\" to send to: it takes no input, it gives output");
        if (!output && !(flags & JackPortIsOutput))
            return fail("jack: no MIDI port \"" + port +
                        "\" to receive from: it gives no output, it takes input");
        target = jack_port_name(other);
        uuid = jack_port_uuid(other);
    }
    auto undo = [&](const char* other) {
        if (output)
            jack_disconnect(s.client, ownName.c_str(), other);
        else
            jack_disconnect(s.client, other, ownName.c_str());
        // Undone here, not by someone else's doing: nothing to say when the worker sees it go.
        if (std::find(undone.begin(), undone.end(), other) == undone.end())
            undone.push_back(other);
    };
    auto connect = [&](const std::string& other) {
        const std::string& from = output ? ownName : other;
        const std::string& to = output ? other : ownName;
        const int result = jack_connect(s.client, from.c_str(), to.c_str());
        if (result != 0 && result != EEXIST)
            return fail("jack: " + from + " could not be connected to " + to + " (error " +
                        std::to_string(result) + ")");
        return true;
    };
    // What is queued or under way belongs to the old routing: a message split over periods
    // would leave its head at one port and its tail at the other. The old port goes first, what
    // was meant for it next, and only then does the new one come.
    // The connections a client reads are the graph of the last period: one made a moment ago
    // may not show yet, so the previous routing is undone by name.
    if (!routed.empty() && routed != target) {
        const std::string previous = routed;
        undo(previous.c_str());
        if (output) {
            const auto dropped = s.discardWhileRunning(own);
            if (dropped.first)
                *text = "jack: " + portLabel(pair, true) + " moved from " + previous + " to " +
                        (target.empty() ? std::string("no port") : target) + "; " +
                        droppedText(dropped.first, dropped.second) + " for " + previous +
                        " dropped";
        } else {
            s.markInputWhileRunning(own);
        }
        if (!target.empty() && !connect(target)) {
            std::string ignored;
            std::swap(ignored, *error);
            connect(previous); // as it was, but for what was dropped
            std::swap(ignored, *error);
            return false;
        }
    } else if (!target.empty() && !connect(target)) {
        return false;
    }
    if (const char** connections = jack_port_get_connections(ownPort)) {
        for (const char** c = connections; *c; ++c) {
            if (target != *c && routed != *c)
                undo(*c);
        }
        jack_free(connections);
    }
    routed = target;
    (output ? own.routedOutUuid : own.routedInUuid) = uuid;
    return true;
}

std::string JackMidiClient::routedTo(int pair, bool output) const
{
    State& s = *m_state;
    if (pair < 0 || std::size_t(pair) >= s.pairs.size())
        return {};
    std::lock_guard<std::mutex> lock(s.api);
    return output ? s.pairs[std::size_t(pair)]->routedOut : s.pairs[std::size_t(pair)]->routedIn;
}

bool JackMidiClient::send(int pair, const std::uint8_t* data, std::size_t length,
                          std::int64_t dueUs)
{
    State& s = *m_state;
    if (pair < 0 || std::size_t(pair) >= s.pairs.size()) {
        s.countDrop(length);
        s.report("jack: no port pair " + std::to_string(pair + 1) + "; a message (" +
                 withThousands(length) + " bytes) for it dropped");
        return false;
    }
    const std::string label = portLabel(pair, true);
    bool framed = data && length >= 2 && data[0] == 0xF0 && data[length - 1] == 0xF7;
    for (std::size_t i = 1; framed && i + 1 < length; ++i)
        framed = data[i] < 0x80;
    if (!framed) {
        s.countDrop(length);
        char head[8] = "none";
        if (data && length)
            std::snprintf(head, sizeof head, "0x%02X", unsigned(data[0]));
        s.report("jack: " + label + ": not a whole System Exclusive message (" +
                 withThousands(length) + " bytes, first byte " + head + "); not sent");
        return false;
    }
    if (!s.connected.load()) {
        s.countDrop(length);
        if (!s.notConnectedReported.exchange(true))
            s.report("jack: not connected to a JACK server; what is sent meanwhile is dropped");
        return false;
    }
    Pair& own = *s.pairs[std::size_t(pair)];
    if (length > own.ring.largestMessage()) {
        s.countDrop(length);
        s.report("jack: " + label + ": a message of " + withThousands(length) +
                 " bytes is longer than the output queue takes (" +
                 withThousands(own.ring.largestMessage()) + "); not sent");
        return false;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(own.sendMutex);
        const std::uint64_t until = steadyMs() + std::uint64_t(std::max(s.options.sendWaitMs, 0));
        const std::uint32_t tag = OutputPump::tagFor(dueUs);
        while (!(queued = own.ring.push(tag, data, std::uint32_t(length)))) {
            if (!s.connected.load() || steadyMs() >= until)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!queued) {
        s.countDrop(length);
        s.report("jack: " + label + ": no room in the output queue within " +
                 std::to_string(std::max(s.options.sendWaitMs, 0)) + " ms; a message (" +
                 withThousands(length) + " bytes) dropped");
    }
    return queued;
}

std::uint32_t JackMidiClient::periodFrames() const
{
    return m_state->periodFrames.load();
}

std::uint32_t JackMidiClient::sampleRate() const
{
    return m_state->sampleRate.load();
}

JackMidiClient::Statistics JackMidiClient::statistics() const
{
    const State& s = *m_state;
    Statistics statistics;
    statistics.messagesReceived = s.received.load();
    statistics.messagesDropped = s.droppedMessages.load();
    statistics.bytesDropped = s.droppedBytes.load();
    for (const auto& pair : s.pairs) {
        statistics.messagesSent += pair->pump.messagesSent();
        statistics.messagesDropped +=
            pair->pump.messagesDropped() + pair->inputDroppedMessages.load();
        statistics.bytesDropped += pair->pump.bytesDropped() + pair->inputDroppedBytes.load();
    }
    return statistics;
}
