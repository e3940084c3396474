// The stand-in host's MIDI through a JACK server, each figure next to its reference from the
// same run:
//
// 1. A parameter change from one process's output to another process's input: median and 99th
//    percentile, next to one JACK period and the message's time on the MIDI wire. The other
//    process is this program again (--echo NAME): it stamps each arrival on the steady clock,
//    which on Linux is CLOCK_MONOTONIC and so the same in every process, and answers at once
//    with the stamp and the answer's own departure in a System Exclusive message, so that both
//    latencies are one way only: there, and the answer back.
// 2. A whole synchronisation each way through JACK (editorhost --midi jack against
//    editorhost --console-only), next to the same in one process (the host's emulated console),
//    paced as a console answers and, with --unpaced at the console, at once.
//
// Without a JACK server (JACK_DEFAULT_SERVER names one) it says so and prints the in-process
// figures only.
//
//     jackbench [MESSAGES]     (default 500 parameter changes, 2 ms apart)
//
// JACKBENCH_STDERR=1 keeps the standard error of the processes it starts.
#include "jackmidi/JackMidiClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The MIDI wire: 31,250 bits per second, ten bits per byte.
constexpr double WireBytesPerSecond = 3125.0;
// The echo's answer: a manufacturer number for non-commercial use, the value groups of the
// parameter change it answers, then its arrival stamp and the answer's own departure stamp, each
// in ten groups of seven bits.
constexpr std::uint8_t EchoId = 0x7D;
constexpr std::size_t ValueGroups = 4;
constexpr std::size_t StampGroups = 10;
constexpr std::size_t EchoLength = 2 + ValueGroups + 2 * StampGroups + 1;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A parameter change as the editor sends it (input fader 4), its value groups carrying the
// sequence number: F0 43 1n 3E 7F kind element index channel, four value groups, F7.
std::vector<std::uint8_t> parameterChange(std::uint32_t sequence)
{
    std::vector<std::uint8_t> m = {0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C, 0x00, 0x03};
    for (int shift = 21; shift >= 0; shift -= 7)
        m.push_back(std::uint8_t((sequence >> shift) & 0x7F));
    m.push_back(0xF7);
    return m;
}

std::uint32_t sequenceOf(const std::uint8_t* groups)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < ValueGroups; ++i)
        value = value << 7 | groups[i];
    return value;
}

void appendStamp(std::vector<std::uint8_t>* m, std::int64_t stamp)
{
    for (std::size_t i = 0; i < StampGroups; ++i)
        m->push_back(std::uint8_t((std::uint64_t(stamp) >> (7 * i)) & 0x7F));
}

std::int64_t stampAt(const std::uint8_t* groups)
{
    std::uint64_t stamp = 0;
    for (std::size_t i = 0; i < StampGroups; ++i)
        stamp |= std::uint64_t(groups[i]) << (7 * i);
    return std::int64_t(stamp);
}

std::string selfPath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string("jackbench");
}

std::string serverName()
{
    const char* name = std::getenv("JACK_DEFAULT_SERVER");
    return name && *name ? name : "default";
}

// A program of ours, its standard input and output on pipes, its standard error dropped unless
// asked for (editorhost warns a lot while it starts).
class Child
{
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    bool start(const std::vector<std::string>& arguments)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return false;
        if (pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return false;
        }
        const bool keepErrors = std::getenv("JACKBENCH_STDERR") != nullptr;
        // Made before the fork: the JACK client's threads may hold the allocator's lock then.
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            if (!keepErrors) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 2);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        if (m_pid < 0) {
            closePipes();
            return false;
        }
        return true;
    }

    bool writeLine(const std::string& line)
    {
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (m_in >= 0 && done < text.size()) {
            const ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
            if (n <= 0)
                return false;
            done += std::size_t(n);
        }
        return m_in >= 0;
    }

    // The next line of the child's output; false at its end or after timeoutMs.
    bool readLine(std::string* line, int timeoutMs)
    {
        const std::int64_t deadline = nowNs() + std::int64_t(timeoutMs) * 1000000;
        for (;;) {
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                *line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            const std::int64_t left = (deadline - nowNs()) / 1000000;
            if (m_out < 0 || left <= 0)
                return false;
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, int(std::min<std::int64_t>(left, 1000))) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(m_out);
                m_out = -1;
                continue;
            }
            m_buffer.append(chunk, std::size_t(n));
        }
    }

    // Closes its input (our programs end there), then asks it to end, and at last ends it.
    int stop()
    {
        if (m_pid <= 0)
            return m_status;
        if (m_in >= 0) {
            ::close(m_in);
            m_in = -1;
        }
        if (!waitFor(5000)) {
            kill(m_pid, SIGTERM);
            if (!waitFor(20000)) {
                kill(m_pid, SIGKILL);
                waitFor(-1);
            }
        }
        closePipes();
        return m_status;
    }

    pid_t pid() const { return m_pid; }

private:
    bool waitFor(int ms)
    {
        const std::int64_t deadline = nowNs() + std::int64_t(ms) * 1000000;
        for (;;) {
            int status = 0;
            const pid_t r = waitpid(m_pid, &status, ms < 0 ? 0 : WNOHANG);
            if (r == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                m_pid = 0;
                return true;
            }
            if (r < 0) {
                m_pid = 0;
                return true;
            }
            if (ms >= 0 && nowNs() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void closePipes()
    {
        if (m_in >= 0)
            ::close(m_in);
        if (m_out >= 0)
            ::close(m_out);
        m_in = m_out = -1;
    }

    pid_t m_pid = 0;
    int m_in = -1;
    int m_out = -1;
    int m_status = -1;
    std::string m_buffer;
};

// --echo NAME: a JACK client that answers each parameter change with its arrival stamp and the
// answer's departure, until its standard input ends. Prints "ready IN OUT" (its own ports) once
// open.
int echo(const std::string& name)
{
    std::mutex guard;
    std::condition_variable wake;
    std::deque<std::vector<std::uint8_t>> answers;
    bool done = false;

    JackMidiClient::Events events;
    events.received = [&](int, std::vector<std::uint8_t> message) {
        const std::int64_t arrival = nowNs();
        if (message.size() < ValueGroups + 2)
            return;
        std::vector<std::uint8_t> answer = {0xF0, EchoId};
        answer.insert(answer.end(), message.end() - 1 - ValueGroups, message.end() - 1);
        appendStamp(&answer, arrival);
        std::lock_guard<std::mutex> lock(guard);
        answers.push_back(std::move(answer));
        wake.notify_one();
    };
    JackMidiClient::Options options;
    options.clientName = name;
    JackMidiClient client(options, events);
    std::string error;
    if (!client.open(&error)) {
        std::printf("error: %s\n", error.c_str());
        return 1;
    }
    std::printf("ready %s %s\n", client.ownPortName(0, false).c_str(),
                client.ownPortName(0, true).c_str());
    std::fflush(stdout);

    std::thread input([&] {
        char c;
        while (::read(0, &c, 1) > 0) {
        }
        std::lock_guard<std::mutex> lock(guard);
        done = true;
        wake.notify_one();
    });
    std::unique_lock<std::mutex> lock(guard);
    for (;;) {
        wake.wait(lock, [&] { return done || !answers.empty(); });
        if (done)
            break;
        std::vector<std::uint8_t> answer = std::move(answers.front());
        answers.pop_front();
        lock.unlock();
        appendStamp(&answer, nowNs());
        answer.push_back(0xF7);
        client.send(0, answer.data(), answer.size());
        lock.lock();
    }
    lock.unlock();
    input.join();
    client.close();
    return 0;
}

double percentile(const std::vector<double>& sorted, int p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, sorted.size() * std::size_t(p) / 100)];
}

// Figure 1. Answers the server's period in ms, 0 when no JACK server answers.
double latency(int messages, int spacingMs)
{
    const std::string tag = std::to_string(getpid());
    std::vector<std::int64_t> sent(std::size_t(messages), 0);
    std::vector<std::int64_t> arrived(std::size_t(messages), 0);
    std::vector<std::int64_t> departed(std::size_t(messages), 0);
    std::vector<std::int64_t> returned(std::size_t(messages), 0);
    std::mutex guard;
    std::atomic<int> answers{0};

    JackMidiClient::Events events;
    events.received = [&](int, std::vector<std::uint8_t> m) {
        const std::int64_t now = nowNs();
        if (m.size() != EchoLength || m[1] != EchoId)
            return;
        const std::uint32_t sequence = sequenceOf(&m[2]);
        if (sequence >= std::uint32_t(messages))
            return;
        std::lock_guard<std::mutex> lock(guard);
        arrived[sequence] = stampAt(&m[2 + ValueGroups]);
        departed[sequence] = stampAt(&m[2 + ValueGroups + StampGroups]);
        returned[sequence] = now;
        ++answers;
    };
    std::atomic<int> reports{0};
    events.report = [&](const std::string& text) {
        if (reports++ < 5)
            std::fprintf(stderr, "jackbench: %s\n", text.c_str());
    };
    JackMidiClient::Options options;
    options.clientName = "jb-latency-" + tag;
    JackMidiClient client(options, events);
    std::string error;
    if (!client.open(&error)) {
        std::printf("JACK: no server answers (JACK_DEFAULT_SERVER=%s): %s\n"
                    "  the JACK figures are left out; the in-process ones follow\n",
                    serverName().c_str(), error.c_str());
        return 0;
    }
    const double periodMs =
        client.sampleRate() ? 1000.0 * client.periodFrames() / client.sampleRate() : 0.0;

    Child child;
    std::string ready;
    if (!child.start({selfPath(), "--echo", "jb-echo-" + tag}) || !child.readLine(&ready, 10000) ||
        ready.compare(0, 6, "ready ") != 0) {
        std::printf("latency: the echo process did not come up (%s)\n", ready.c_str());
        return periodMs;
    }
    char echoIn[512] = {}, echoOut[512] = {};
    if (std::sscanf(ready.c_str(), "ready %511s %511s", echoIn, echoOut) != 2 ||
        !client.route(0, true, echoIn, &error) || !client.route(0, false, echoOut, &error)) {
        std::printf("latency: could not connect to the echo process: %s\n", error.c_str());
        return periodMs;
    }

    // A few unmeasured messages first: the connections take a period or two to hold.
    const std::vector<std::uint8_t> warmUp = parameterChange(0x0FFFFFFF);
    for (int i = 0; i < 20; ++i) {
        client.send(0, warmUp.data(), warmUp.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(spacingMs));
    }
    const std::size_t bytes = parameterChange(0).size();
    for (int i = 0; i < messages; ++i) {
        const std::vector<std::uint8_t> m = parameterChange(std::uint32_t(i));
        {
            std::lock_guard<std::mutex> lock(guard);
            sent[std::size_t(i)] = nowNs();
        }
        client.send(0, m.data(), m.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(spacingMs));
    }
    const std::int64_t deadline = nowNs() + 2000000000LL;
    while (answers.load() < messages && nowNs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    std::vector<double> there, back;
    {
        std::lock_guard<std::mutex> lock(guard);
        for (std::size_t i = 0; i < std::size_t(messages); ++i) {
            if (returned[i] == 0)
                continue;
            there.push_back(double(arrived[i] - sent[i]) / 1e6);
            back.push_back(double(returned[i] - departed[i]) / 1e6);
        }
    }
    std::sort(there.begin(), there.end());
    std::sort(back.begin(), back.end());
    const JackMidiClient::Statistics statistics = client.statistics();
    std::printf("JACK server \"%s\": %u frames a period at %u Hz\n", serverName().c_str(),
                client.periodFrames(), client.sampleRate());
    std::printf("parameter change (%zu bytes), one process's output to another's input, %zu of "
                "%d answered with %zu bytes (%d ms apart; %llu dropped here); one period %.3f ms, "
                "%zu bytes "
                "on the MIDI wire %.2f ms:\n",
                bytes, there.size(), messages, EchoLength, spacingMs,
                static_cast<unsigned long long>(statistics.messagesDropped), periodMs, bytes,
                1000.0 * double(bytes) / WireBytesPerSecond);
    // Sent at any moment of a period, a message waits for the next; an answer leaves just after
    // one, and in a loop of two clients one direction waits for one period more.
    const struct
    {
        const char* what;
        const std::vector<double>& ms;
    } rows[] = {{"there", there}, {"answer back", back}};
    for (const auto& row : rows)
        if (!row.ms.empty())
            std::printf("  %-15s median %.3f ms, 99th percentile %.3f ms (least %.3f, most %.3f); "
                        "%.2f periods\n",
                        row.what, percentile(row.ms, 50), percentile(row.ms, 99), row.ms.front(),
                        row.ms.back(), periodMs > 0 ? percentile(row.ms, 50) / periodMs : 0.0);
    std::fflush(stdout);
    // This side first, so that the echo's ports going away is nothing to report.
    client.close();
    child.stop();
    return periodMs;
}

std::string editorhostPath()
{
    const std::string self = selfPath();
    const std::string beside = self.substr(0, self.rfind('/') + 1) + "editorhost";
    if (access(EDITORHOST_PATH, X_OK) == 0)
        return EDITORHOST_PATH;
    return beside;
}

bool isAnswer(const std::string& line)
{
    return line.compare(0, 3, "ok ") == 0 || line.compare(0, 7, "error: ") == 0;
}

// One command to a host's script; its answer line (the other lines skipped), empty when none
// came within timeoutMs.
std::string command(Child& host, const std::string& line, int timeoutMs)
{
    if (!host.writeLine(line))
        return {};
    std::string answer;
    while (host.readLine(&answer, timeoutMs))
        if (isAnswer(answer))
            return answer;
    return {};
}

struct SyncResult
{
    std::string answer; // the host's line, or why there is none
    bool ok = false;
    long status = -1;
    long out = 0;
    long in = 0;
    double ms = 0;
};

SyncResult parseSync(const std::string& answer)
{
    SyncResult r;
    r.answer = answer.empty() ? "no answer" : answer;
    static const std::regex pattern(
        R"(status (\d+) .*?(\d+) message\(s\) out, (\d+) in, (\d+) ms)");
    std::smatch m;
    if (std::regex_search(answer, m, pattern)) {
        r.status = std::stol(m[1]);
        r.out = std::stol(m[2]);
        r.in = std::stol(m[3]);
        r.ms = std::stod(m[4]);
        r.ok = answer.compare(0, 3, "ok ") == 0;
    }
    return r;
}

constexpr int SyncTimeoutMs = 180000;

// Connects, chooses the ports, activates, then both synchronisations; results in the order of
// the directions. portsLine may need the other side a moment to appear, so it is tried again.
// A host on JACK adds its client's state to a synchronisation that failed.
std::vector<SyncResult> syncs(Child& host, const std::string& portsLine, bool jack,
                              std::string* failure)
{
    std::vector<SyncResult> results;
    std::string answer = command(host, "connect", 30000);
    if (answer.compare(0, 3, "ok ") != 0) {
        *failure = "connect: " + (answer.empty() ? std::string("no answer") : answer);
        return results;
    }
    for (int tries = 0; tries < 50; ++tries) {
        answer = command(host, portsLine, 10000);
        if (answer.compare(0, 3, "ok ") == 0 || answer.empty())
            break;
        command(host, "sleep 200", 10000);
    }
    if (answer.compare(0, 3, "ok ") != 0) {
        *failure = portsLine + ": " + (answer.empty() ? std::string("no answer") : answer);
        return results;
    }
    answer = command(host, "activate", 30000);
    if (answer.compare(0, 3, "ok ") != 0) {
        *failure = "activate: " + (answer.empty() ? std::string("no answer") : answer);
        return results;
    }
    // The console's first answers settle before the clock starts.
    command(host, "wait-idle", 30000);
    for (const char* direction : {"receive", "send"}) {
        results.push_back(
            parseSync(command(host, std::string("sync ") + direction + " all", SyncTimeoutMs)));
        if (jack && !results.back().ok)
            results.back().answer += "; " + command(host, "jack", 10000);
    }
    command(host, "quit", 10000);
    return results;
}

std::vector<SyncResult> inProcess(bool paced, std::string* failure)
{
    Child host;
    std::vector<std::string> arguments = {editorhostPath(), "--headless"};
    if (!paced)
        arguments.push_back("--unpaced");
    arguments.insert(arguments.end(), {"--script", "-"});
    if (!host.start(arguments)) {
        *failure = "could not start " + editorhostPath();
        return {};
    }
    std::vector<SyncResult> results = syncs(host, "ports console", false, failure);
    host.stop();
    return results;
}

std::vector<SyncResult> throughJack(bool paced, std::string* failure)
{
    const std::string tag = std::to_string(getpid());
    const std::string consoleName = "jb-console-" + tag;
    // On a script from standard input, so that it ends when this side closes it.
    Child console;
    std::vector<std::string> consoleArguments = {editorhostPath(), "--console-only", "--jack-name",
                                                 consoleName};
    if (!paced)
        consoleArguments.push_back("--unpaced");
    consoleArguments.insert(consoleArguments.end(), {"--script", "-"});
    std::string ready;
    if (!console.start(consoleArguments) || !console.readLine(&ready, 20000) ||
        ready.compare(0, 14, "console-only: ") != 0) {
        *failure = "editorhost --console-only did not come up" +
                   (ready.empty() ? std::string() : " (" + ready + ")");
        return {};
    }
    Child host;
    if (!host.start({editorhostPath(), "--headless", "--midi", "jack", "--jack-name",
                     "jb-host-" + tag, "--script", "-"})) {
        *failure = "could not start " + editorhostPath() + " --midi jack";
        return {};
    }
    std::vector<SyncResult> results =
        syncs(host, "ports \"" + consoleName + ":midi_out_1\" \"" + consoleName + ":midi_in_1\"",
              true, failure);
    host.stop();
    console.stop();
    return results;
}

// periodMs: the JACK server's, 0 for none.
void printSyncs(bool paced, double periodMs)
{
    std::printf("whole synchronisation (all libraries), %s:\n",
                paced ? "paced (the console answers at 3,125 bytes/s)"
                      : "unpaced (the console answers at once)");
    std::fflush(stdout);
    std::string failure;
    const std::vector<SyncResult> local = inProcess(paced, &failure);
    if (local.empty()) {
        std::printf("  in-process: %s\n", failure.c_str());
        return;
    }
    std::vector<SyncResult> through;
    std::string jackFailure;
    if (periodMs > 0) {
        through = throughJack(paced, &jackFailure);
        if (through.empty())
            std::printf("  through JACK: %s\n", jackFailure.c_str());
    }
    const char* directions[] = {"receive", "send"};
    for (std::size_t i = 0; i < local.size(); ++i) {
        const SyncResult& l = local[i];
        if (!l.ok) {
            std::printf("  %-7s in-process: %s\n", directions[i], l.answer.c_str());
            continue;
        }
        std::printf("  %-7s in-process    status %ld: %8.0f ms, %ld messages out, %ld in\n",
                    directions[i], l.status, l.ms, l.out, l.in);
        if (i >= through.size())
            continue;
        const SyncResult& j = through[i];
        if (!j.ok) {
            std::printf("          through JACK: %s\n", j.answer.c_str());
        } else {
            // The editor waits for each answer, and each request and answer waits for periods.
            const double more = j.out > 0 ? (j.ms - l.ms) / double(j.out) : 0.0;
            std::printf("          through JACK  status %ld: %8.0f ms, %ld messages out, %ld in; "
                        "ratio to in-process %.2f; %.2f ms more a message out, %.2f periods\n",
                        j.status, j.ms, j.out, j.in, l.ms > 0 ? j.ms / l.ms : 0.0, more,
                        more / periodMs);
        }
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--echo") == 0)
        return echo(argv[2]);
    signal(SIGPIPE, SIG_IGN);
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const double periodMs = latency(messages, 2);
    printSyncs(true, periodMs);
    printSyncs(false, periodMs);
    return 0;
}
