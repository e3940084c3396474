// Prints, for each dedicated effect editor driven through the stand-in host against the emulated
// console: its opening from the Effect Editor menu on an effect unit running its type, from the
// menu item to the window shown and painted, next to the generic editor opened on the same unit
// in the same run. Each window is closed and gone before the next opening, so that every opening
// builds its window afresh.

#include "bench/BenchEditor.h"
#include "bench/BenchFigures.h"
#include "host/BundleLoader.h"
#include "host/EditorSession.h"
#include "host/HostConsole.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/HostWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using BenchEditor::startEditor;
using BenchEditor::within;
using BenchFigures::median;
using BenchFigures::ms;

constexpr int Runs = 15;
constexpr int OpenTimeoutMs = 10000;
// The unit the editors are opened on; the menu shows it as "1 - ...". The generic editor
// follows the console's selected effect unit, which is this one after a start.
constexpr int Unit = 0;
const char* const GenericName = "Briscai;11";

// One row a dedicated editor: the effect type it edits, its name in the Effect Editor menu and
// its window's object name; for a type the console takes from a file only, the session file
// that loads it and the unit it loads it into.
struct DedicatedEditor
{
    const char* title;
    int type;
    const char* menuName;
    const char* objectName;
    const char* sessionFile = nullptr;
    int unit = Unit;
};

const DedicatedEditor Editors[] = {
    {"Kestrel compressor (DBX160)", 54, "KESTREL", "Briscai;14"},
    {"Kestrels compressor (DBX160s)", 55, "KESTRELS", "Briscai;15"},
    {"Osprey compressor (SSComp)", 52, "OSPREY", "Briscai;16"},
    {"Osprey single (SSCompSingle)", 53, "OSPREYS", "Briscai;17"},
    {"Dual phaser (DualPhaser)", 67, "DUAL PHASER", "Briscai;35"},
    {"Reelhaus tape deck (Reelhaus)", 57, "REELHAUS", "Briscai;12"},
    {"Tamber phaser (Tamber)", 65, "TAMBER", "Briscai;33"},
    {"Vintage phaser (VintagePhaser)", 66, "VNTG PHASER", "Briscai;34"},
    {"Halo hall (reverbEffect)", 58, "HALO HALL", "Briscai;18"},
    {"Halo room (reverbRoomEffect)", 59, "HALO ROOM", "Briscai;19"},
    {"Halo plate (reverbPlateEffect)", 60, "HALO PLATE", "Briscai;20"},
    {"Ferrule vintage EQ (VeQ)", 56, "FERRULE", "Briscai;13"},
    {"Field rotation (FieldRotation)", 64, "FLD ROTATION", "Briscai;32",
     "field-rotation-session.Vesk", 1},
    {"Early reflection (RoomER)", 62, "ROOM ER", "Briscai;30", "roomer-session.Vesk", 0},
    {"Auto doppler (AutoDoppler)", 63, "AUTO DOPPLER", "Briscai;31", "auto-doppler-session.Vesk",
     1},
};

// Done once a visible window of that name has been painted.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(const char* name) : m_name(name) {}
    bool done() const { return m_painted; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && within(watched, m_name))
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isVisible())
                m_painted = true;
        return false;
    }

private:
    const char* m_name;
    bool m_painted = false;
};

QWidget* findWindow(EditorSession& session, const char* name)
{
    return session.window() ? session.window()->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

// The opening from the menu item to the window painted, in ms (-1 when it did not come up);
// the window is closed again afterwards and the close awaited.
double openAndClose(EditorSession& session, HostLoop& loop, const QString& item, const char* name)
{
    PaintWatcher paints(name);
    qApp->installEventFilter(&paints);
    QElapsedTimer clock;
    clock.start();
    session.menu(QStringLiteral("Windows"), item, QString());
    loop.runUntil([&] { return paints.done(); }, OpenTimeoutMs);
    const double opened = paints.done() ? ms(clock) : -1;
    qApp->removeEventFilter(&paints);
    QPointer<QWidget> window = findWindow(session, name);
    if (window)
        window->close();
    // The generic editor's close only hides it; it goes, so that each opening builds its window
    // as the dedicated editor's does.
    if (window)
        window->deleteLater();
    loop.runUntil([&] { return !window; }, OpenTimeoutMs);
    loop.runFor(50);
    return opened;
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QString bundle =
        argc >= 2 ? QString::fromLocal8Bit(argv[1]) : BundleLoader::defaultPath();
    HostOutput quiet(stderr);
    HostLoop loop;
    EditorSession session(quiet, loop);
    if (!startEditor(session, loop, bundle)) {
        std::printf("the editor did not come up\n");
        return 1;
    }
    std::printf("opening from the Effect Editor menu to the window painted, on unit %d, each "
                "closed before the next (median and minimum of %d runs, turn about in one "
                "process):\n",
                Unit + 1, Runs);
    QTemporaryDir scratch;
    for (const DedicatedEditor& e : Editors) {
        if (e.sessionFile) {
            // The file puts the effect into its unit and opens its window from the layout; the
            // session is saved first, so that the question before the opening saves it.
            session.document(QStringLiteral("save"), scratch.filePath(QStringLiteral("b.Vesk")));
            session.document(QStringLiteral("open"),
                             QStringLiteral(BENCH_SESSIONS_DIR "/") + QLatin1String(e.sessionFile));
            loop.runFor(300);
            if (QPointer<QWidget> opened = findWindow(session, e.objectName)) {
                opened->close();
                loop.runUntil([&] { return !opened; }, OpenTimeoutMs);
            }
        } else {
            // Loaded at the console, as a user does there; the console sends the editor the unit.
            session.console().set(QStringLiteral("kEffect"), QStringLiteral("kEffectType"), Unit,
                                  e.type);
        }
        session.waitIdle(5000);
        loop.runFor(300);
        const QString dedicatedItem =
            QStringLiteral("Effect Editor/%1 - %2").arg(e.unit + 1).arg(QLatin1String(e.menuName));
        const QString genericItem = QStringLiteral("Effect Editor/Generic Editor");
        std::vector<double> dedicated, generic;
        for (int i = 0; i < Runs; ++i) {
            const double d = openAndClose(session, loop, dedicatedItem, e.objectName);
            const double g = openAndClose(session, loop, genericItem, GenericName);
            if (d >= 0)
                dedicated.push_back(d);
            if (g >= 0)
                generic.push_back(g);
        }
        if (dedicated.empty() || generic.empty()) {
            std::printf("  %s, type %d: not available (%zu and %zu openings came up)\n", e.title,
                        e.type, dedicated.size(), generic.size());
            continue;
        }
        std::printf("  %-30s type %2d: median %7.2f ms (min %7.2f), generic editor on the "
                    "same unit %7.2f ms (min %7.2f): %.2f x\n",
                    e.title, e.type, median(dedicated), minimum(dedicated), median(generic),
                    minimum(generic), median(dedicated) / median(generic));
    }
    session.teardown();
    return 0;
}
