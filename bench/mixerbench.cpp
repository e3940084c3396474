// Prints, for the mixer layer window driven through the stand-in host: the start-up from
// loading the editor bundle to the window first painted with its 20 strips (each sample in a
// fresh process) next to a bare Qt window of as many plain widgets, and the CPU time and peak
// memory of those whole processes; the time from a fader moved at the console to the strip's
// fader repainted, next to the MIDI wire time of the console's message; the editor process's CPU
// while the meters move (the console's own swing, and every meter moving every round), above the
// same host idle, next to a plain Qt window of 20 bar meters repainted as often; and the meter
// levels each window asks the console for, in bytes per second next to the wire's capacity; the
// same CPU and meter figures for the meter window, whose input page shows 32 meters.

#include "bench/BenchFigures.h"
#include "host/BundleLoader.h"
#include "host/EditorSession.h"
#include "host/HostConsole.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostWindow.h"
#include "host/ScriptRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using BenchFigures::median;
using BenchFigures::ms;
using BenchFigures::percentile99;

constexpr int StripCount = 20;
const char* const MixerName = "Briscai;23";
const char* const MeterWindowName = "Briscai;29";
// The MIDI wire: 31,250 bits per second, ten bits per byte.
constexpr double WireBytesPerSecond = 3125.0;
constexpr int StartTimeoutMs = 20000;

using BenchFigures::median;
using BenchFigures::ms;
using BenchFigures::percentile99;

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processCpuSeconds()
{
    return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The strip of a widget: the ancestor (or the widget itself) named ChannelStrip<n> that lies
// in a window named window; -1 for none.
int stripOf(const QObject* object, const char* window)
{
    int strip = -1;
    for (const QObject* o = object; o; o = o->parent()) {
        const QString name = o->objectName();
        if (strip < 0 && name.startsWith(QLatin1String("ChannelStrip"))) {
            bool number = false;
            const int n = name.mid(12).toInt(&number);
            if (number)
                strip = n;
        }
        if (name == QLatin1String(window))
            return strip;
    }
    return -1;
}

// Watches the whole application for paint events of the columns of a window: done once each
// of its count columns has been painted.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(const char* window, int count) : m_window(window), m_count(count) {}

    bool done() const { return m_painted.size() >= m_count; }
    int painted() const { return int(m_painted.size()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const int column = stripOf(watched, m_window);
            if (column >= 0 && column < m_count)
                m_painted.insert(column);
        }
        return false;
    }

private:
    const char* m_window;
    int m_count;
    QSet<int> m_painted;
};

// Counts the paint events of one widget, and keeps the time of the last on the clock given.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const QElapsedTimer* clock = nullptr) : m_clock(clock) {}

    int count() const { return m_count; }
    qint64 lastPaintNs() const { return m_lastPaintNs; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count;
            if (m_clock)
                m_lastPaintNs = m_clock->nsecsElapsed();
        }
        return false;
    }

private:
    const QElapsedTimer* m_clock;
    int m_count = 0;
    qint64 m_lastPaintNs = 0;
};

QWidget* findMixer(EditorSession& session)
{
    return session.window() ? session.window()->findChild<QWidget*>(QLatin1String(MixerName))
                            : nullptr;
}

// The editor up to its mixer window shown: load, connect, activate, show, with one pass of the
// loop after each step as the host's loop turns between user actions; the watcher, when given,
// sees every paint from the moment the Qt application exists. With the console, the editor
// talks to the emulated console from before its windows open, as with its ports chosen in an
// earlier session.
bool openMixer(EditorSession& session, HostLoop& loop, const QString& bundle, PaintWatcher* watcher,
               bool console)
{
    if (!session.load(bundle).ok)
        return false;
    if (watcher)
        qApp->installEventFilter(watcher);
    loop.runOnce();
    if (!session.connect().ok)
        return false;
    loop.runOnce();
    if (console) {
        if (!session.selectPorts(QStringLiteral("console"), QString()).ok)
            return false;
        loop.runOnce();
    }
    if (!session.activate().ok)
        return false;
    loop.runOnce();
    return session.show(true).ok;
}

// One cold start in this process: prints "milliseconds strips-painted child-widgets".
int startMixerOnce(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    PaintWatcher watcher(MixerName, StripCount);
    QElapsedTimer clock;
    clock.start();
    if (!openMixer(session, loop, bundle, &watcher, false))
        return 1;
    loop.runUntil([&] { return watcher.done(); }, StartTimeoutMs);
    const double painted = ms(clock);
    qApp->removeEventFilter(&watcher);
    int children = 0;
    if (QWidget* mixer = findMixer(session))
        if (QWidget* strip = mixer->findChild<QWidget*>(QStringLiteral("ChannelStrip3")))
            children = int(strip->findChildren<QWidget*>().size());
    std::printf("%.3f %d %d\n", painted, watcher.painted(), children);
    std::fflush(stdout);
    session.teardown();
    return 0;
}

// The same shape with plain Qt: 20 columns of children labels, sliders and buttons, timed
// from making the application to every column painted. Prints "milliseconds".
int startBareOnce(int children, int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    PaintWatcher watcher("bare", StripCount);
    app.installEventFilter(&watcher);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int column = 0; column < StripCount; ++column) {
        auto* strip = new QWidget(&window);
        strip->setObjectName(QStringLiteral("ChannelStrip%1").arg(column));
        auto* stack = new QVBoxLayout(strip);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        for (int i = 0; i < children; ++i) {
            QWidget* child = nullptr;
            switch (i % 3) {
            case 0:
                child = new QLabel(QStringLiteral("%1").arg(i), strip);
                break;
            case 1:
                child = new QSlider(Qt::Vertical, strip);
                break;
            default:
                child = new QPushButton(QStringLiteral("On"), strip);
                break;
            }
            stack->addWidget(child);
        }
        row->addWidget(strip);
    }
    window.resize(996, 716);
    window.show();
    while (!watcher.done() && clock.elapsed() < StartTimeoutMs)
        app.processEvents(QEventLoop::WaitForMoreEvents, 1);
    app.removeEventFilter(&watcher);
    std::printf("%.3f\n", ms(clock));
    std::fflush(stdout);
    return watcher.done() ? 0 : 1;
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// A fresh process's output and what the system counted for the whole of it.
struct ChildRun
{
    std::string output;
    double cpuMs = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs self with args in a child process (its error output thrown away) and reads its output
// and, once it has ended, its user and system time and its peak resident memory.
ChildRun runChild(const std::string& self, const std::vector<std::string>& args)
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(self.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            run.output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpuMs = (seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1000;
    run.peakMb = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The figures of one kind of start over its fresh processes.
struct StartFigures
{
    std::vector<double> wallMs, cpuMs, peakMb;

    void add(double wall, const ChildRun& run)
    {
        wallMs.push_back(wall);
        cpuMs.push_back(run.cpuMs);
        peakMb.push_back(run.peakMb);
    }
};

void startUps(const std::string& self, const QString& bundle, int samples)
{
    StartFigures mixer, bare;
    int strips = 0, children = 0;
    // Taken in turn, so that a change in the machine's load falls on both alike.
    for (int i = 0; i < samples; ++i) {
        const ChildRun run = runChild(self, {"--start-mixer", bundle.toStdString()});
        double t = 0;
        if (!run.ok || std::sscanf(run.output.c_str(), "%lf %d %d", &t, &strips, &children) != 3) {
            std::printf("start-up: the editor did not come up\n");
            return;
        }
        mixer.add(t, run);
        const ChildRun plain = runChild(self, {"--start-bare", std::to_string(children)});
        if (plain.ok && std::sscanf(plain.output.c_str(), "%lf", &t) == 1)
            bare.add(t, plain);
    }
    std::printf("start-up, median of %d fresh processes each:\n", samples);
    if (strips < StripCount)
        std::printf("  dlopen to mixer window painted: not available (%d of %d strips painted "
                    "within %d ms)\n",
                    strips, StripCount, StartTimeoutMs);
    else
        std::printf("  %-58s %8.2f ms\n",
                    "dlopen to mixer window painted with its 20 strips:", median(mixer.wallMs));
    const std::string bareWhat =
        "bare Qt window, 20 columns x " + std::to_string(children) + " plain widgets, painted:";
    if (bare.wallMs.empty()) {
        std::printf("  bare Qt window: did not come up\n");
        return;
    }
    std::printf("  %-58s %8.2f ms (a strip holds %d widgets)\n", bareWhat.c_str(),
                median(bare.wallMs), children);
    const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        return median(b) > 0 ? median(a) / median(b) : 0.0;
    };
    std::printf("  %-58s %8.2f x\n",
                "mixer start next to the bare window:", ratio(mixer.wallMs, bare.wallMs));
    std::printf("  whole process, start to exit: CPU %.1f ms next to %.1f ms (%.2f x), peak "
                "memory %.1f MB next to %.1f MB (%.2f x)\n",
                median(mixer.cpuMs), median(bare.cpuMs), ratio(mixer.cpuMs, bare.cpuMs),
                median(mixer.peakMb), median(bare.peakMb), ratio(mixer.peakMb, bare.peakMb));
}

// A fader moved at the console, to the strip's fader widget painted, a few hundred times.
int faderRoad(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!openMixer(session, loop, bundle, nullptr, true)) {
        std::printf("console to fader: the editor did not come up\n");
        return 1;
    }
    loop.runUntil([&] { return findMixer(session) && findMixer(session)->isVisible(); },
                  StartTimeoutMs);
    session.waitIdle(5000);
    const QString path = QStringLiteral("%1/ChannelStrip3/fader").arg(QLatin1String(MixerName));
    QWidget* mixer = findMixer(session);
    QWidget* strip = mixer ? mixer->findChild<QWidget*>(QStringLiteral("ChannelStrip3")) : nullptr;
    QWidget* fader = strip ? strip->findChild<QWidget*>(QStringLiteral("fader")) : nullptr;
    std::printf("console change of kInputFader kFader, channel 3, to %s repainted:\n",
                qPrintable(path));
    if (!fader) {
        std::printf("  not available (no strip fader)\n");
        session.teardown();
        return 0;
    }
    // Unpaced, so that the figure is the editor's own share; the wire's is printed beside it.
    session.console().setPaced(false);
    // The clock stops in the paint event itself, not when the loop's pass around it ends.
    QElapsedTimer clock;
    PaintCounter paints(&clock);
    fader->installEventFilter(&paints);
    loop.runFor(50);
    // Paints that come without a change (a meter beside it, a blinking lamp) would be taken
    // for answers; how many there are is printed with the figures.
    const int quietBefore = paints.count();
    loop.runFor(1000);
    const int unprompted = paints.count() - quietBefore;
    const int samples = 300;
    std::vector<double> latencies, consoleSets;
    std::uint64_t wireBytes = 0;
    int value = 0;
    for (int i = 0; i < samples; ++i) {
        const int next = 100 + (i * 37) % 800;
        value = next == value ? next + 1 : next;
        const int before = paints.count();
        const std::uint64_t sent = session.console().console().outputBytesReleased();
        clock.start();
        if (!session.console()
                 .set(QStringLiteral("kInputFader"), QStringLiteral("kFader"), 3, value)
                 .ok)
            break;
        consoleSets.push_back(ms(clock));
        wireBytes += session.console().console().outputBytesReleased() - sent;
        if (loop.runUntil([&] { return paints.count() != before; }, 1000))
            latencies.push_back(double(paints.lastPaintNs()) / 1e6);
        // The next move comes after this one has settled, as between two of a user's moves.
        loop.runFor(2);
    }
    fader->removeEventFilter(&paints);
    const double bytesPerChange = double(wireBytes) / samples;
    const double wireMs = bytesPerChange / WireBytesPerSecond * 1000;
    if (latencies.empty())
        std::printf("  not available (the fader was not repainted within 1 s)\n");
    else
        std::printf("  %zu of %d changes: median %.3f ms, 99th percentile %.3f ms; the console's "
                    "%.0f bytes a change take %.2f ms on the wire (console output unpaced; %d "
                    "repaints of the fader in a second without a change); the emulated console's "
                    "own handling of the change, its message leaving on the way, median %.3f ms\n",
                    latencies.size(), samples, median(latencies), percentile99(latencies),
                    bytesPerChange, wireMs, unprompted, median(consoleSets));
    session.teardown();
    return 0;
}

struct CpuSample
{
    double percent = 0;
    // Of it, the Qt thread's (the host's loop, the editor's events and paints).
    double qtThreadPercent = 0;
    double consoleBytesPerSecond = 0;
    double meterPaintsPerSecond = 0;
    bool meters = false;
};

// The console's level steps every pass of the loop after stepMs (0: the console's own slow
// swing; -1: one level all along, so that the levels arrive and no meter moves). Seven levels of
// the 12-point scale, each 30 ms, so that two rounds of the console 100 ms apart never carry the
// same level: every meter moves every round.
CpuSample measureCpu(HostLoop& loop, EditorSession& session, int wallMs, const PaintCounter* paints,
                     int stepMs = 0)
{
    static const std::int32_t steps[] = {2100, 2600, 2850, 3100, 3350, 3450, 3600};
    CEmulatedConsole& console = session.console().console();
    const std::uint64_t bytes = console.outputBytesReleased();
    const int paintsBefore = paints ? paints->count() : 0;
    const double cpu = processCpuSeconds();
    const double qtCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer clock;
    clock.start();
    if (stepMs < 0) {
        console.setMeterLevel(steps[0]);
        loop.runFor(wallMs);
        console.setMeterLevel(-1);
    } else if (stepMs > 0) {
        std::size_t step = 0;
        while (clock.elapsed() < wallMs) {
            console.setMeterLevel(steps[step++ % std::size(steps)]);
            loop.runFor(stepMs);
        }
        console.setMeterLevel(-1);
    } else {
        loop.runFor(wallMs);
    }
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    CpuSample s;
    s.percent = (processCpuSeconds() - cpu) / wall * 100;
    s.qtThreadPercent = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - qtCpu) / wall * 100;
    s.consoleBytesPerSecond = double(console.outputBytesReleased() - bytes) / wall;
    s.meterPaintsPerSecond = paints ? (paints->count() - paintsBefore) / wall : 0;
    s.meters = console.metersRunning();
    return s;
}

// The editor's CPU while the console's meters move, then with its page deactivated.
int meterCpu(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!openMixer(session, loop, bundle, nullptr, true)) {
        std::printf("meter CPU: the editor did not come up\n");
        return 1;
    }
    loop.runUntil([&] { return findMixer(session) && findMixer(session)->isVisible(); },
                  StartTimeoutMs);
    // The emulated console scales a channel's meter by its fader and on switch: the 20 input
    // channels of the first layer go on and up, so that every strip's meter swings.
    for (int channel = 0; channel < StripCount; ++channel) {
        session.console().set(QStringLiteral("kInputChannelOn"), QStringLiteral("kChannelOn"),
                              channel, 1);
        session.console().set(QStringLiteral("kInputFader"), QStringLiteral("kFader"), channel,
                              823);
    }
    session.waitIdle(5000);
    CEmulatedConsole& console = session.console().console();
    loop.runUntil([&] { return console.metersRunning(); }, StartTimeoutMs);
    loop.runFor(500);
    PaintCounter meterPaints;
    int meters = 0;
    if (QWidget* mixer = findMixer(session))
        for (int position = 0; position < StripCount; ++position)
            if (QWidget* strip =
                    mixer->findChild<QWidget*>(QStringLiteral("ChannelStrip%1").arg(position)))
                if (QWidget* meter = strip->findChild<QWidget*>(QStringLiteral("meter"))) {
                    meter->installEventFilter(&meterPaints);
                    ++meters;
                }
    const int wallMs = 3000;
    const CpuSample swinging = measureCpu(loop, session, wallMs, &meterPaints);
    const CpuSample everyRound = measureCpu(loop, session, wallMs, &meterPaints, 30);
    // The steady levels come after a round of the first step, so that the meters stand still.
    console.setMeterLevel(2100);
    loop.runFor(500);
    const CpuSample steady = measureCpu(loop, session, wallMs, &meterPaints, -1);

    // The meter window in the Layer window's place, on its input page: every input channel on
    // and up, so that its 32 channel meters all move.
    ScriptRunner runner(session, loop, quiet);
    for (const char* command : {"menu Windows Close", "menu Windows Meter"})
        runner.execute(HostScript::parse(QString::fromLatin1(command)));
    for (int channel = StripCount; channel < 32; ++channel) {
        session.console().set(QStringLiteral("kInputChannelOn"), QStringLiteral("kChannelOn"),
                              channel, 1);
        session.console().set(QStringLiteral("kInputFader"), QStringLiteral("kFader"), channel,
                              823);
    }
    session.waitIdle(5000);
    loop.runFor(1000);
    PaintCounter windowMeterPaints;
    int windowMeters = 0;
    if (QWidget* window =
            session.window() ? session.window()->findChild<QWidget*>(QLatin1String(MeterWindowName))
                             : nullptr)
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->inherits("CMeter") && w->isVisible()) {
                w->installEventFilter(&windowMeterPaints);
                ++windowMeters;
            }
    const CpuSample windowSwinging = measureCpu(loop, session, wallMs, &windowMeterPaints);
    const CpuSample windowEveryRound = measureCpu(loop, session, wallMs, &windowMeterPaints, 30);

    // Without its page the editor shows no window and binds no meter; it stays connected.
    session.deactivate();
    // The meters stop when the editor says so, or lapse at the console when it stops asking.
    loop.runUntil([&] { return !console.metersRunning(); },
                  int(CEmulatedConsole::kMeterLapseMs) + 2000);
    loop.runFor(500);
    const CpuSample idle = measureCpu(loop, session, wallMs, nullptr);

    auto row = [&](const char* what, const CpuSample& s, int shown, const char* kind) {
        std::printf("  %-46s %5.2f %% of one core (Qt thread %5.2f %%); console meters %s, %.0f "
                    "bytes/s from it",
                    what, s.percent, s.qtThreadPercent, s.meters ? "running" : "stopped",
                    s.consoleBytesPerSecond);
        if (shown > 0)
            std::printf("; %.1f meter repaints a second over %d %s; above the idle "
                        "host: %.2f %% of one core (Qt thread %.2f %%)",
                        s.meterPaintsPerSecond, shown, kind, s.percent - idle.percent,
                        s.qtThreadPercent - idle.qtThreadPercent);
        std::printf("\n");
    };
    std::printf("editor process CPU over %d ms of wall time each (the host loop wakes every ms; "
                "the emulated console runs in the process):\n",
                wallMs);
    row("mixer window open, the console's meter swing:", swinging, meters, "strip meters");
    row("mixer window open, every meter every round:", everyRound, meters, "strip meters");
    row("mixer window open, levels arriving, steady:", steady, meters, "strip meters");
    if (meters == 0)
        std::printf("  %-46s not available (no strip meter)\n", "meter repaints:");
    row("meter window, input page, the console's swing:", windowSwinging, windowMeters,
        "shown meters");
    row("meter window, input page, every meter moving:", windowEveryRound, windowMeters,
        "shown meters");
    if (windowMeters == 0)
        std::printf("  %-46s not available (no meter shown)\n", "meter window repaints:");
    row("page deactivated, no window, idle:", idle, 0, "");
    session.teardown();
    return 0;
}

// A bar meter as plain Qt draws one: the lit part filled, the rest the background, the whole
// widget repainted on a change.
class BareMeter : public QWidget
{
public:
    explicit BareMeter(QWidget* parent) : QWidget(parent) { setFixedSize(3, 168); }

    void setLevel(int level)
    {
        if (level == m_level)
            return;
        m_level = level;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int lit = height() * m_level / 12;
        p.fillRect(0, 0, width(), height() - lit, QColor(20, 40, 20));
        p.fillRect(0, height() - lit, width(), lit, QColor(40, 220, 60));
    }

private:
    int m_level = 0;
};

// The reference: a plain Qt window of 20 such meters, each moving to a new level every 100 ms
// (200 repaints a second), in Qt's own event loop. Prints "percent repaints-a-second".
int bareMeterCpu(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    auto* row = new QHBoxLayout(&window);
    std::vector<BareMeter*> meters;
    PaintCounter paints;
    for (int i = 0; i < StripCount; ++i) {
        meters.push_back(new BareMeter(&window));
        meters.back()->installEventFilter(&paints);
        row->addWidget(meters.back());
    }
    window.resize(996, 716);
    window.show();
    int round = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++round;
        for (int i = 0; i < StripCount; ++i)
            meters[std::size_t(i)]->setLevel(1 + (round * 3 + i) % 7);
    });
    timer.start(int(CEmulatedConsole::kMeterIntervalMs));
    auto runFor = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runFor(500);
    const int wallMs = 3000;
    const int paintsBefore = paints.count();
    const double cpu = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runFor(wallMs);
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    std::printf("%.3f %.1f\n", (processCpuSeconds() - cpu) / wall * 100,
                (paints.count() - paintsBefore) / wall);
    return 0;
}

void bareMeterReference(const std::string& self)
{
    FILE* child = popen((quoted(self) + " --bare-meters 2>/dev/null").c_str(), "r");
    double percent = 0, repaints = 0;
    const bool read = child && std::fscanf(child, "%lf %lf", &percent, &repaints) == 2;
    if (child)
        pclose(child);
    if (!read)
        std::printf("  plain Qt window: did not come up\n");
    else
        std::printf("  %-46s %5.2f %% of one core in all; %.1f repaints a second over %d bar "
                    "meters\n",
                    "plain Qt window, 20 bar meters, Qt's own loop:", percent, repaints,
                    StripCount);
}

// The meters of one window alone, or of windows together: the host's commands that open them
// once the Layer window (shown at start) is closed.
struct MeterScene
{
    const char* name;
    std::vector<const char*> commands;
};

const std::vector<MeterScene>& meterScenes()
{
    static const std::vector<MeterScene> scenes = {
        {"Layer (the window at start)", {"menu Windows \"Layer/Main View\""}},
        {"Master", {"menu Windows Master"}},
        {"Selected Channel on CH4",
         {"console set kBackupKeySelect kKeySelectSelCh 0 3",
          "menu Windows \"Selected Channel/Main View\""}},
        {"Selected Channel on BUS2",
         {"console set kBackupKeySelect kKeySelectSelCh 0 49",
          "menu Windows \"Selected Channel/Main View\""}},
        {"Selected Channel on STEREO",
         {"console set kBackupKeySelect kKeySelectSelCh 0 56",
          "menu Windows \"Selected Channel/Main View\""}},
        {"Effect Editor (generic, unit 1)", {"menu Windows \"Effect Editor/Generic Editor\""}},
        {"Layer + Selected Channel on BUS2",
         {"console set kBackupKeySelect kKeySelectSelCh 0 49", "menu Windows \"Layer/Main View\"",
          "menu Windows \"Selected Channel/Main View\""}},
        {"Meter, input channels page", {"menu Windows Meter"}},
        {"Meter, stereo inputs page",
         {"menu Windows Meter", "click Briscai;29/tabSwitcher @133,33"}},
        {"Meter, master page", {"menu Windows Meter", "click Briscai;29/tabSwitcher @210,33"}},
        {"Meter, effects page", {"menu Windows Meter", "click Briscai;29/tabSwitcher @287,33"}},
        {"Meter, stereo page", {"menu Windows Meter", "click Briscai;29/tabSwitcher @364,33"}},
        {"Layer + Selected Channel on CH4 + Effect Editor",
         {"console set kBackupKeySelect kKeySelectSelCh 0 3", "menu Windows \"Layer/Main View\"",
          "menu Windows \"Selected Channel/Main View\"",
          "menu Windows \"Effect Editor/Generic Editor\""}},
    };
    return scenes;
}

// One scene in this process: prints "groups bytes-a-round asked-bytes/s arrived-bytes/s".
int meterScene(const QString& bundle, int scene)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (scene < 0 || scene >= int(meterScenes().size()) ||
        !openMixer(session, loop, bundle, nullptr, true))
        return 1;
    loop.runUntil([&] { return findMixer(session) && findMixer(session)->isVisible(); },
                  StartTimeoutMs);
    ScriptRunner runner(session, loop, quiet);
    if (!runner.execute(HostScript::parse(QStringLiteral("menu Windows Close"))).ok)
        return 1;
    for (const char* command : meterScenes()[std::size_t(scene)].commands) {
        if (!runner.execute(HostScript::parse(QString::fromLatin1(command))).ok)
            return 1;
        loop.runFor(300);
    }
    // The console stops what the closed Layer window gave back and sends what the scene's
    // windows ask for.
    CEmulatedConsole& console = session.console().console();
    loop.runFor(1000);
    const std::size_t groups = console.meterGroupCount();
    const std::size_t roundBytes = console.meterRoundBytes();
    const double asked = double(roundBytes) * 1000.0 / double(CEmulatedConsole::kMeterIntervalMs);
    // What reaches the editor once the wire is the limit.
    loop.runFor(500);
    const std::uint64_t before = console.outputBytesReleased();
    QElapsedTimer clock;
    clock.start();
    loop.runFor(3000);
    const double arrived =
        double(console.outputBytesReleased() - before) / (double(clock.nsecsElapsed()) / 1e9);
    std::printf("%zu %zu %.0f %.0f\n", groups, roundBytes, asked, arrived);
    std::fflush(stdout);
    session.teardown();
    return 0;
}

// Every scene, each in a fresh process.
void meterTable(const std::string& self, const QString& bundle)
{
    std::printf("meter levels the windows ask for (the console sends every group asked for each "
                "%lld ms while its output is free; the wire carries %.0f bytes/s, of which the "
                "meters are to leave a fifth, %.0f bytes/s, to the console's parameter "
                "changes):\n",
                static_cast<long long>(CEmulatedConsole::kMeterIntervalMs), WireBytesPerSecond,
                WireBytesPerSecond / 5);
    std::printf("  %-48s %6s %8s %10s %7s %10s\n", "window", "groups", "B/round", "asked B/s",
                "of wire", "arrived");
    for (std::size_t i = 0; i < meterScenes().size(); ++i) {
        const std::string command = quoted(self) + " --meter-scene " + std::to_string(i) + " " +
                                    quoted(bundle.toStdString()) + " 2>/dev/null";
        FILE* child = popen(command.c_str(), "r");
        std::size_t groups = 0, roundBytes = 0;
        double asked = 0, arrived = 0;
        const bool read = child && std::fscanf(child, "%zu %zu %lf %lf", &groups, &roundBytes,
                                               &asked, &arrived) == 4;
        if (child)
            pclose(child);
        if (!read) {
            std::printf("  %-48s not available (the scene did not come up)\n",
                        meterScenes()[i].name);
            continue;
        }
        std::printf("  %-48s %6zu %8zu %10.0f %6.0f%% %10.0f%s\n", meterScenes()[i].name, groups,
                    roundBytes, asked, asked / WireBytesPerSecond * 100, arrived,
                    asked > WireBytesPerSecond * 4 / 5 ? "  (leaves less than a fifth)" : "");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--start-mixer") == 0)
        return startMixerOnce(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--start-bare") == 0)
        return startBareOnce(std::atoi(argv[2]), 1, argv);
    if (argc == 3 && std::strcmp(argv[1], "--fader") == 0)
        return faderRoad(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--meter-cpu") == 0)
        return meterCpu(QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], "--bare-meters") == 0)
        return bareMeterCpu(1, argv);
    if (argc == 4 && std::strcmp(argv[1], "--meter-scene") == 0)
        return meterScene(QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]));
    const std::string self = BenchFigures::selfPath("mixerbench");
    // --meters [BUNDLE]: the table of what the windows' meters ask for, alone.
    if (argc > 1 && std::strcmp(argv[1], "--meters") == 0) {
        meterTable(self, argc > 2 ? QString::fromLocal8Bit(argv[2]) : BundleLoader::defaultPath());
        return 0;
    }
    // --cpu [BUNDLE]: the editor's CPU with the meters moving and the plain Qt window's, alone.
    if (argc > 1 && std::strcmp(argv[1], "--cpu") == 0) {
        const QString bundle =
            argc > 2 ? QString::fromLocal8Bit(argv[2]) : BundleLoader::defaultPath();
        const std::string command =
            quoted(self) + " --meter-cpu " + quoted(bundle.toStdString()) + " 2>/dev/null";
        const int status = std::system(command.c_str());
        std::fflush(stdout);
        bareMeterReference(self);
        return status == 0 ? 0 : 1;
    }
    // --start-ups [BUNDLE]: the start-up figures alone.
    if (argc > 1 && std::strcmp(argv[1], "--start-ups") == 0) {
        startUps(self, argc > 2 ? QString::fromLocal8Bit(argv[2]) : BundleLoader::defaultPath(), 7);
        return 0;
    }
    const QString bundle = argc > 1 ? QString::fromLocal8Bit(argv[1]) : BundleLoader::defaultPath();
    startUps(self, bundle, 7);
    std::fflush(stdout);
    // Each in a child of its own: the editor's Qt application lives until its process ends.
    int failed = 0;
    for (const char* mode : {"--fader", "--meter-cpu"}) {
        const std::string command =
            quoted(self) + " " + mode + " " + quoted(bundle.toStdString()) + " 2>/dev/null";
        failed += std::system(command.c_str()) == 0 ? 0 : 1;
        std::fflush(stdout);
    }
    bareMeterReference(self);
    std::fflush(stdout);
    meterTable(self, bundle);
    return failed ? 1 : 0;
}
