// Prints, for the mixer layer window driven through the stand-in host: the start-up from
// loading the editor bundle to the window first painted with its 20 strips (each sample in a
// fresh process) next to a bare Qt window of as many plain widgets; the time from a fader
// moved at the console to the strip's fader repainted, next to the MIDI wire time of the
// console's message; the editor process's CPU while the meters move, next to it idle; and the
// meter levels each window asks the console for, in bytes per second next to the wire's
// capacity.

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
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using BenchFigures::median;
using BenchFigures::ms;
using BenchFigures::percentile99;

constexpr int StripCount = 20;
const char* const MixerName = "Briscai;23";
// The MIDI wire: 31,250 bits per second, ten bits per byte.
constexpr double WireBytesPerSecond = 3125.0;
constexpr int StartTimeoutMs = 20000;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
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

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    int count() const { return m_count; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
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

void startUps(const std::string& self, const QString& bundle, int samples)
{
    std::vector<double> mixer, bare;
    int strips = 0, children = 0;
    const std::string command =
        quoted(self) + " --start-mixer " + quoted(bundle.toStdString()) + " 2>/dev/null";
    for (int i = 0; i < samples; ++i) {
        FILE* child = popen(command.c_str(), "r");
        double t = 0;
        const bool read = child && std::fscanf(child, "%lf %d %d", &t, &strips, &children) == 3;
        if (child)
            pclose(child);
        if (!read) {
            std::printf("start-up: the editor did not come up\n");
            return;
        }
        mixer.push_back(t);
    }
    const std::string bareCommand =
        quoted(self) + " --start-bare " + std::to_string(children) + " 2>/dev/null";
    for (int i = 0; i < samples; ++i) {
        FILE* child = popen(bareCommand.c_str(), "r");
        double t = 0;
        const bool read = child && std::fscanf(child, "%lf", &t) == 1;
        if (child)
            pclose(child);
        if (read)
            bare.push_back(t);
    }
    std::printf("start-up, median of %d fresh processes:\n", samples);
    if (strips < StripCount)
        std::printf("  dlopen to mixer window painted: not available (%d of %d strips painted "
                    "within %d ms)\n",
                    strips, StripCount, StartTimeoutMs);
    else
        std::printf("  %-58s %8.2f ms\n",
                    "dlopen to mixer window painted with its 20 strips:", median(mixer));
    const std::string bareWhat =
        "bare Qt window, 20 columns x " + std::to_string(children) + " plain widgets, painted:";
    if (bare.empty())
        std::printf("  bare Qt window: did not come up\n");
    else
        std::printf("  %-58s %8.2f ms (a strip holds %d widgets)\n", bareWhat.c_str(), median(bare),
                    children);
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
    PaintCounter paints;
    fader->installEventFilter(&paints);
    loop.runFor(50);
    // Paints that come without a change (a meter beside it, a blinking lamp) would be taken
    // for answers; how many there are is printed with the figures.
    const int quietBefore = paints.count();
    loop.runFor(1000);
    const int unprompted = paints.count() - quietBefore;
    const int samples = 300;
    std::vector<double> latencies;
    std::uint64_t wireBytes = 0;
    int value = 0;
    for (int i = 0; i < samples; ++i) {
        const int next = 100 + (i * 37) % 800;
        value = next == value ? next + 1 : next;
        const int before = paints.count();
        const std::uint64_t sent = session.console().console().outputBytesReleased();
        QElapsedTimer clock;
        clock.start();
        if (!session.console()
                 .set(QStringLiteral("kInputFader"), QStringLiteral("kFader"), 3, value)
                 .ok)
            break;
        wireBytes += session.console().console().outputBytesReleased() - sent;
        if (loop.runUntil([&] { return paints.count() != before; }, 1000))
            latencies.push_back(ms(clock));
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
                    "repaints of the fader in a second without a change)\n",
                    latencies.size(), samples, median(latencies), percentile99(latencies),
                    bytesPerChange, wireMs, unprompted);
    session.teardown();
    return 0;
}

struct CpuSample
{
    double percent = 0;
    double consoleBytesPerSecond = 0;
    bool meters = false;
};

CpuSample measureCpu(HostLoop& loop, EditorSession& session, int wallMs)
{
    CEmulatedConsole& console = session.console().console();
    const std::uint64_t bytes = console.outputBytesReleased();
    const double cpu = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    loop.runFor(wallMs);
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    CpuSample s;
    s.percent = (processCpuSeconds() - cpu) / wall * 100;
    s.consoleBytesPerSecond = double(console.outputBytesReleased() - bytes) / wall;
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
    const CpuSample moving = measureCpu(loop, session, wallMs);
    const double meterPaintsPerSecond = meterPaints.count() / (wallMs / 1000.0);

    // Without its page the editor shows no window and binds no meter; it stays connected.
    session.deactivate();
    // The meters stop when the editor says so, or lapse at the console when it stops asking.
    loop.runUntil([&] { return !console.metersRunning(); },
                  int(CEmulatedConsole::kMeterLapseMs) + 2000);
    loop.runFor(500);
    const CpuSample idle = measureCpu(loop, session, wallMs);

    auto row = [](const char* what, const CpuSample& s) {
        std::printf("  %-42s %6.1f %% of one core; console meters %s, %.0f bytes/s from it\n", what,
                    s.percent, s.meters ? "running" : "stopped", s.consoleBytesPerSecond);
    };
    std::printf("editor process CPU over %d ms of wall time (the host loop wakes every ms):\n",
                wallMs);
    row("mixer window open, meters moving:", moving);
    if (meters == 0)
        std::printf("  %-42s not available (no strip meter)\n", "meter repaints:");
    else
        std::printf("  %-42s %6.1f a second over %d strip meters\n",
                    "meter repaints:", meterPaintsPerSecond, meters);
    row("page deactivated, no window, idle:", idle);
    session.teardown();
    return 0;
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
    if (argc == 4 && std::strcmp(argv[1], "--meter-scene") == 0)
        return meterScene(QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]));
    const std::string self = BenchFigures::selfPath("mixerbench");
    // --meters [BUNDLE]: the table of what the windows' meters ask for, alone.
    if (argc > 1 && std::strcmp(argv[1], "--meters") == 0) {
        meterTable(self, argc > 2 ? QString::fromLocal8Bit(argv[2]) : BundleLoader::defaultPath());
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
    meterTable(self, bundle);
    return failed ? 1 : 0;
}
