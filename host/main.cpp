#include "host/BundleLoader.h"
#include "host/EditorSession.h"
#include "host/HostInterrupt.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/HostOutput.h"
#include "host/HostWindow.h"
#include "host/ScriptRunner.h"
#include "host/ScriptSource.h"

#include <cstdio>
#include <cstdlib>

namespace {

// What the host answers when SIGINT or SIGTERM ended the run, after its teardown.
constexpr int InterruptedExitCode = 3;

// Ends a run after its commands: says a signal that cut it short (doing what), tears the session
// down and answers the exit code; signalExits: a signal ends it with InterruptedExitCode.
int finish(EditorSession& session, HostLoop& loop, HostOutput& output, int failures,
           const char* doing, bool signalExits)
{
    const int interrupted = loop.interruption();
    if (interrupted)
        std::fprintf(stderr, "editorhost: %s, %s\n", HostInterrupt::name(interrupted), doing);
    // The teardown's waits run in full: they are how the editor lets go in order.
    loop.setInterruption(nullptr);
    for (const CommandResult& r : session.teardown()) {
        output.line(r.line());
        ++failures;
    }
    if (interrupted && signalExits)
        return InterruptedExitCode;
    return failures == 0 ? 0 : 1;
}

int runInteractive(EditorSession& session, HostLoop& loop, HostOutput& output)
{
    int failures = 0;
    // The emulated console's ports are chosen for the editor, as a user does in System Setup on
    // the first start; the dialog can choose others.
    for (const CommandResult& r :
         {session.connect(), session.selectPorts(QStringLiteral("console"), QString()),
          session.activate(), session.show(true)}) {
        output.line(r.line());
        failures += r.ok ? 0 : 1;
    }
    // As on a console in use, the engineer brings up the first sixteen inputs and the stereo
    // inputs at the surface; the console tells the editor, and the meters have levels to show.
    for (int channel = 0; channel < 40; ++channel)
        if (channel < 16 || channel >= 32)
            session.console().set(QStringLiteral("kInputFader"), QStringLiteral("kFader"), channel,
                                  700 + (channel * 53) % 200);
    while (session.window() && !session.window()->closedByUser() && !loop.interruption())
        loop.runOnce();
    return failures;
}

// The emulated console alone on JACK ports, for an editor in another process: no bundle, the
// script's console commands or nothing until a signal.
int runConsoleOnly(EditorSession& session, HostLoop& loop, HostOutput& output,
                   const HostOptions& options, ScriptSource* script)
{
    QString error;
    if (!session.startConsoleOnly(options.jackClientName(), &error)) {
        std::fprintf(stderr, "editorhost: --console-only needs a JACK server: %s\n",
                     qPrintable(error));
        return 2;
    }
    output.line(QStringLiteral("console-only: the emulated console on %1 and %2")
                    .arg(session.jackConsole()->inputPort(), session.jackConsole()->outputPort()));
    int failures = 0;
    if (script) {
        ScriptRunner runner(session, loop, output);
        failures = runner.run(*script);
    } else {
        while (!loop.interruption())
            loop.runOnce();
    }
    // Without a script a signal is the way to end it, not an interruption.
    return finish(session, loop, output, failures, "closing the JACK client", script != nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostOptions options = HostOptions::parse(arguments);
    if (options.help || !options.error.isEmpty()) {
        if (!options.error.isEmpty())
            std::fprintf(stderr, "editorhost: %s\n", qPrintable(options.error));
        std::fputs(qPrintable(HostOptions::usage()), options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }

    std::unique_ptr<ScriptSource> script;
    if (!options.script.isEmpty()) {
        QString error;
        script = ScriptSource::open(options.script, &error);
        if (!script) {
            std::fprintf(stderr, "editorhost: %s\n", qPrintable(error));
            return 2;
        }
    }
    // Before the editor makes the Qt application, which picks its platform once.
    if (options.headless && !options.consoleOnly)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Ctrl-C or a kill ends the run through the same teardown as closing the window, so the
    // editor is disconnected and released in order even then.
    HostInterrupt::install();

    HostOutput output(stdout);
    HostLoop loop;
    loop.setInterruption(&HostInterrupt::signal());
    EditorSession session(output, loop);
    session.console().setPaced(!options.unpaced);
    if (options.consoleOnly)
        return runConsoleOnly(session, loop, output, options, script.get());
    if (options.jack) {
        QString error;
        // Without a server the host runs as it does without JACK.
        if (!session.startJack(options.jackClientName(), options.jackPairs, &error))
            std::fprintf(stderr,
                         "editorhost: no JACK server is running (%s); the JACK ports stay off\n",
                         qPrintable(error));
    }
    const QString bundle = options.bundle.isEmpty() ? BundleLoader::defaultPath() : options.bundle;
    const CommandResult loaded = session.load(bundle);
    if (!loaded.ok) {
        output.line(loaded.line());
        for (const CommandResult& r : session.teardown())
            output.line(r.line());
        return 1;
    }
    std::fprintf(stderr, "editorhost: loaded %s\n", qPrintable(bundle));

    int failures = 0;
    if (script) {
        ScriptRunner runner(session, loop, output);
        failures = runner.run(*script);
    } else {
        failures = runInteractive(session, loop, output);
    }
    return finish(session, loop, output, failures, "tearing down", true);
}
