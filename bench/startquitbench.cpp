// The stand-in host's whole life with nothing to do: `editorhost --headless` on a script that
// only quits (it loads the editor bundle, makes its window, answers the quit and tears the editor
// down), next to a minimal Qt program that opens one window, shows it and quits, each a fresh
// process, the two taking turns so that both see the same machine. Prints the median wall time
// and CPU time of each, their ratio, and the host's time from its quit answer to its exit (the
// teardown).
//
//     startquitbench [RUNS]     (default 15 of each)
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int WindowTimeoutMs = 10000;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string selfPath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string("startquitbench");
}

std::string editorhostPath()
{
    if (access(EDITORHOST_PATH, X_OK) == 0)
        return EDITORHOST_PATH;
    const std::string self = selfPath();
    return self.substr(0, self.rfind('/') + 1) + "editorhost";
}

// --minimal-window: a Qt application with one window of the host's size, shown until the
// window system has it on screen, then gone.
int minimalWindow(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(996, 716);
    window.show();
    const double until = nowMs() + WindowTimeoutMs;
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed()) {
        if (nowMs() > until)
            return 1;
        app.processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    app.processEvents();
    return 0;
}

struct Run
{
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double teardownMs = -1; // from the line "ok quit" to the exit; -1 when not seen
};

// Runs a program to its end, its standard error dropped, its standard output read for the line
// marker (empty: none looked for).
Run runOnce(const std::vector<std::string>& arguments, const std::string& marker)
{
    Run run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return run;
    }
    std::string text;
    double markedAt = -1;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        text.append(chunk, std::size_t(n));
        if (markedAt < 0 && !marker.empty() && text.find(marker + "\n") != std::string::npos)
            markedAt = nowMs();
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    const double end = nowMs();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wallMs = end - start;
    run.cpuMs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1000.0 +
                (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1000.0;
    if (markedAt >= 0)
        run.teardownMs = end - markedAt;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--minimal-window") == 0)
        return minimalWindow(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    char scriptPath[] = "/tmp/startquitbench-XXXXXX";
    const int script = mkstemp(scriptPath);
    if (script < 0 || ::write(script, "quit\n", 5) != 5) {
        std::printf("startquitbench: cannot write the host's script\n");
        return 1;
    }
    ::close(script);
    const std::vector<std::string> host = {editorhostPath(), "--headless", "--script", scriptPath};
    const std::vector<std::string> bare = {selfPath(), "--minimal-window"};

    // One of each first, unmeasured: the files they map come into the page cache.
    runOnce(host, {});
    runOnce(bare, {});
    std::vector<double> hostWall, hostCpu, teardown, bareWall, bareCpu, ratios;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        const Run h = runOnce(host, "ok quit");
        const Run b = runOnce(bare, {});
        if (!h.ok || !b.ok) {
            ++failed;
            continue;
        }
        hostWall.push_back(h.wallMs);
        hostCpu.push_back(h.cpuMs);
        if (h.teardownMs >= 0)
            teardown.push_back(h.teardownMs);
        bareWall.push_back(b.wallMs);
        bareCpu.push_back(b.cpuMs);
        ratios.push_back(h.wallMs / b.wallMs);
    }
    unlink(scriptPath);
    if (hostWall.empty()) {
        std::printf("startquitbench: no run ended well (%d failed)\n", failed);
        return 1;
    }
    std::printf("start and quit, median of %zu fresh processes each, taking turns%s:\n",
                hostWall.size(), failed ? " (some runs failed and are left out)" : "");
    std::printf("  %-44s wall %8.1f ms, CPU %8.1f ms; from its quit answer to its exit %.1f ms\n",
                "editorhost --headless, a script of quit:", median(hostWall), median(hostCpu),
                median(teardown));
    std::printf("  %-44s wall %8.1f ms, CPU %8.1f ms\n",
                "minimal Qt program opening one window:", median(bareWall), median(bareCpu));
    std::printf("  ratio: wall %.2f (median of the pairs' %.2f), CPU %.2f\n",
                median(hostWall) / median(bareWall), median(ratios),
                median(hostCpu) / median(bareCpu));
    return failed ? 1 : 0;
}
