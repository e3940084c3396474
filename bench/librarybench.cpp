// Prints, for the library window driven through the stand-in host against the emulated console:
// a channel entry stored and recalled with the window's buttons, from the click (for a store,
// the click on Yes of its confirmation) to the console's acceptance of the function message,
// next to that message's time on the MIDI wire; and the opening of the library window with every
// console library full, from the menu item to both lists painted, next to the opening of a mixer
// layer view (a new mixer window) to its 20 strips painted, measured in the same processes.

#include "bench/BenchEditor.h"
#include "bench/BenchFigures.h"
#include "console/CEmulatedConsole.h"
#include "host/BundleLoader.h"
#include "host/EditorSession.h"
#include "host/HostConsole.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using BenchEditor::startEditor;
using BenchEditor::within;
using BenchFigures::median;
using BenchFigures::ms;
using BenchFigures::percentile99;

// The MIDI wire: 31,250 bits per second, ten bits per byte.
constexpr double WireBytesPerSecond = 3125.0;
constexpr int StartTimeoutMs = 20000;
constexpr int Samples = 40;
constexpr int Processes = 5;
// The window opened from Windows -> Library -> Channel first is named after that item.
const char* const LibraryName = "Briscai;2";
const char* const MixerViewPrefix = "Briscai;23";

// Done once both lists of the library window have been painted.
class LibraryPaintWatcher : public QObject
{
public:
    bool done() const { return m_left && m_right; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && within(watched, "libraryList")) {
            m_left = m_left || within(watched, "librarypanel_left");
            m_right = m_right || within(watched, "librarypanel_right");
        }
        return false;
    }

private:
    bool m_left = false;
    bool m_right = false;
};

// Done once the 20 strips of a mixer window made after it started watching have been painted.
class MixerPaintWatcher : public QObject
{
public:
    explicit MixerPaintWatcher(QSet<const QObject*> existing) : m_existing(std::move(existing)) {}
    bool done() const { return m_strips.size() >= 20; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QObject* strip = nullptr;
        for (const QObject* o = watched; o; o = o->parent()) {
            if (!strip && o->objectName().startsWith(QLatin1String("ChannelStrip")))
                strip = o;
            if (o->objectName() == QLatin1String(MixerViewPrefix) && !m_existing.contains(o)) {
                if (strip)
                    m_strips.insert(strip);
                break;
            }
        }
        return false;
    }

private:
    QSet<const QObject*> m_existing;
    QSet<const QObject*> m_strips;
};

QWidget* library(EditorSession& session)
{
    return session.window() ? session.window()->findChild<QWidget*>(QLatin1String(LibraryName))
                            : nullptr;
}

// Every user entry of every console library of the editor holds data; answers how many were
// stored.
int fillLibraries(EditorSession& session)
{
    int stored = 0;
    struct Range
    {
        const char* kind;
        int first;
        int last;
        const char* target;
    };
    const Range ranges[] = {{"scene", 1, 99, nullptr},   {"channel", 3, 129, "input 0"},
                            {"gate", 5, 128, "0"},       {"comp", 37, 128, "input 0"},
                            {"eq", 41, 200, "input 0"},  {"effect", 45, 128, "0"},
                            {"inpatch", 1, 32, nullptr}, {"outpatch", 1, 32, nullptr}};
    for (const Range& r : ranges)
        for (int n = r.first; n <= r.last; ++n) {
            QStringList words{QStringLiteral("store"), QLatin1String(r.kind), QString::number(n)};
            if (r.target)
                words += QString::fromLatin1(r.target).split(u' ');
            if (session.library(words).ok)
                ++stored;
        }
    return stored;
}

// One process: the library window opened with full libraries, then a mixer view. Prints
// "library-ms mixer-ms".
int openOnce(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!startEditor(session, loop, bundle))
        return 1;
    const int stored = fillLibraries(session);
    loop.runFor(100);

    LibraryPaintWatcher libraryPaints;
    qApp->installEventFilter(&libraryPaints);
    QElapsedTimer clock;
    clock.start();
    session.menu(QStringLiteral("Windows"), QStringLiteral("Library/Channel"), QString());
    loop.runUntil([&] { return libraryPaints.done(); }, StartTimeoutMs);
    const double libraryMs = libraryPaints.done() ? ms(clock) : -1;
    qApp->removeEventFilter(&libraryPaints);
    loop.runFor(100);

    QSet<const QObject*> existing;
    for (QWidget* w : session.window()->findChildren<QWidget*>(QLatin1String(MixerViewPrefix)))
        existing.insert(w);
    MixerPaintWatcher mixerPaints(existing);
    qApp->installEventFilter(&mixerPaints);
    clock.restart();
    session.menu(QStringLiteral("Windows"), QStringLiteral("Layer/Additional View"), QString());
    loop.runUntil([&] { return mixerPaints.done(); }, StartTimeoutMs);
    const double mixerMs = mixerPaints.done() ? ms(clock) : -1;
    qApp->removeEventFilter(&mixerPaints);
    std::printf("%.3f %.3f %d\n", libraryMs, mixerMs, stored);
    std::fflush(stdout);
    session.teardown();
    return 0;
}

void openings(const std::string& self, const QString& bundle)
{
    std::vector<double> libraries, mixers;
    int stored = 0;
    const std::string command =
        "'" + self + "' --open-once '" + bundle.toStdString() + "' 2>/dev/null";
    for (int i = 0; i < Processes; ++i) {
        FILE* child = popen(command.c_str(), "r");
        double l = -1, m = -1;
        const bool read = child && std::fscanf(child, "%lf %lf %d", &l, &m, &stored) == 3;
        if (child)
            pclose(child);
        if (read && l >= 0)
            libraries.push_back(l);
        if (read && m >= 0)
            mixers.push_back(m);
    }
    std::printf("opening, median of %d fresh processes, every console library full (%d user "
                "entries stored):\n",
                Processes, stored);
    if (libraries.empty() || mixers.empty()) {
        std::printf("  not available (a window did not come up)\n");
        return;
    }
    std::printf("  Windows -> Library -> Channel to both lists painted:   %8.2f ms\n",
                median(libraries));
    std::printf("  Windows -> Layer -> Additional View to 20 strips painted: %8.2f ms\n",
                median(mixers));
}

// The one function message the console accepts next, and when.
struct Acknowledge
{
    double ms = -1;
    std::size_t bytes = 0;
};

Acknowledge waitForFunction(EditorSession& session, HostLoop& loop, std::size_t before,
                            const QElapsedTimer& clock)
{
    CEmulatedConsole& console = session.console().console();
    Acknowledge a;
    loop.runUntil([&] { return console.functionLog().size() > before; }, 2000);
    const std::vector<ConsoleMessage> log = console.functionLog();
    if (log.size() > before) {
        a.ms = ms(clock);
        // F0 43 1n 3E 7F f b xhi xlo, the operands, F7.
        a.bytes = 10 + log.back().operands.size();
    }
    return a;
}

// The buttons work on the list that has the keyboard focus; a box that closed may have taken
// the window's activation with it.
void focusList(QWidget* list, HostLoop& loop)
{
    if (!list->window()->isActiveWindow()) {
        list->window()->activateWindow();
        loop.runFor(5);
    }
    list->setFocus(Qt::MouseFocusReason);
    loop.runOnce();
}

int storeRecall(const QString& bundle)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!startEditor(session, loop, bundle)) {
        std::printf("store and recall: the editor did not come up\n");
        return 1;
    }
    // Unpaced, so that the figure is the editor's and the console's own share; the wire's is
    // printed beside it.
    session.console().setPaced(false);
    session.menu(QStringLiteral("Windows"), QStringLiteral("Library/Channel"), QString());
    loop.runFor(200);
    QWidget* window = library(session);
    auto* list = window ? window->findChild<QListWidget*>(QStringLiteral("libraryList"),
                                                          Qt::FindChildrenRecursively)
                        : nullptr;
    // The console's list is the right panel's.
    if (QWidget* right =
            window ? window->findChild<QWidget*>(QStringLiteral("librarypanel_right")) : nullptr)
        list = right->findChild<QListWidget*>(QStringLiteral("libraryList"));
    auto* store =
        window ? window->findChild<QAbstractButton*>(QStringLiteral("store_button")) : nullptr;
    auto* recall =
        window ? window->findChild<QAbstractButton*>(QStringLiteral("recall_button")) : nullptr;
    if (!list || !store || !recall) {
        std::printf("store and recall: not available (no library window)\n");
        session.teardown();
        return 0;
    }
    session.setParameter(QStringLiteral("kBackupKeySelect"), QStringLiteral("kKeySelectSelCh"), 3,
                         3);
    session.setParameter(QStringLiteral("kInputFader"), QStringLiteral("kFader"), 3, 700);
    session.waitIdle(5000);
    window->activateWindow();
    list->setFocus(Qt::MouseFocusReason);
    list->setCurrentRow(5);
    loop.runFor(50);

    CEmulatedConsole& console = session.console().console();
    std::vector<double> stores, recalls;
    std::size_t storeBytes = 0, recallBytes = 0;
    for (int i = 0; i < Samples; ++i) {
        // The store's confirmation is answered from its own loop, and the clock starts there.
        QElapsedTimer clock;
        const std::size_t before = console.functionLog().size();
        QString refusal;
        QTimer answerer;
        answerer.setInterval(1);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answerer.stop();
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::YesRole) {
                    clock.start();
                    b->click();
                    return;
                }
            refusal = box->text();
            box->reject();
        });
        answerer.start();
        focusList(list, loop);
        store->click();
        answerer.stop();
        if (!clock.isValid()) {
            std::printf("  the store was refused: %s\n", qPrintable(refusal));
            break;
        }
        const Acknowledge s = waitForFunction(session, loop, before, clock);
        if (s.ms >= 0) {
            stores.push_back(s.ms);
            storeBytes = s.bytes;
        }
        session.waitIdle(2000);

        QElapsedTimer recallClock;
        const std::size_t beforeRecall = console.functionLog().size();
        // A box that closes hands the focus back late; the buttons work on the focused list.
        focusList(list, loop);
        recallClock.start();
        recall->click();
        const Acknowledge r = waitForFunction(session, loop, beforeRecall, recallClock);
        if (r.ms >= 0) {
            recalls.push_back(r.ms);
            recallBytes = r.bytes;
        }
        session.waitIdle(2000);
    }
    std::printf("a channel entry stored and recalled with the window's buttons, to the console's "
                "acceptance of the function message (console unpaced):\n");
    if (stores.empty() || recalls.empty()) {
        std::printf("  not available (%zu stores, %zu recalls reached the console)\n",
                    stores.size(), recalls.size());
    } else {
        std::printf("  store, from Yes: median %.3f ms, 99th percentile %.3f ms (%zu samples); "
                    "its %zu bytes take %.2f ms on the wire\n",
                    median(stores), percentile99(stores), stores.size(), storeBytes,
                    storeBytes / WireBytesPerSecond * 1000);
        std::printf("  recall, from the click: median %.3f ms, 99th percentile %.3f ms (%zu "
                    "samples); its %zu bytes take %.2f ms on the wire\n",
                    median(recalls), percentile99(recalls), recalls.size(), recallBytes,
                    recallBytes / WireBytesPerSecond * 1000);
    }
    session.teardown();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString defaultBundle = BundleLoader::defaultPath();
    if (argc >= 3 && std::string(argv[1]) == "--open-once")
        return openOnce(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::string(argv[1]) == "--store-recall")
        return storeRecall(QString::fromLocal8Bit(argv[2]));
    const QString bundle = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : defaultBundle;
    const std::string self = BenchFigures::selfPath("librarybench");
    // Each part in a process of its own: the editor is loaded once per process.
    const std::string command =
        "'" + self + "' --store-recall '" + bundle.toStdString() + "' 2>/dev/null";
    if (FILE* child = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, child))
            std::fputs(line, stdout);
        pclose(child);
    }
    openings(self, bundle);
    return 0;
}
