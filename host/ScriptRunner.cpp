/*
 * Runs a script one command at a time: a line is fetched from the source, parsed, executed against
 * the session, the console, the widgets, the output or the loop, and answered with one result. The
 * host's loop is turned between commands and while the source has no line ready, so the editor
 * keeps running on the same thread. Failures are counted and do not stop the script; the end of
 * the source, a quit command or an interruption does.
 */
#include "host/ScriptRunner.h"

#include "host/EditorSession.h"
#include "host/HostInterrupt.h"
#include "host/HostLoop.h"
#include "host/HostOutput.h"
#include "host/ScriptSource.h"

int ScriptRunner::run(ScriptSource& source)
{
    // Nobody is there to answer a dialog: each is cancelled as it opens and named in the
    // answer of the command that opened it (through the teardown as well).
    m_session.guardModalDialogs(true);
    int failures = 0;
    // Asked before each line, so once a signal has come no further command starts.
    while (!m_loop.interruption()) {
        QString line;
        const ScriptSource::Next next = source.next(&line);
        if (next == ScriptSource::Next::End)
            break;
        // No line yet is not the end: the loop gets a pass and the source is asked again.
        if (next == ScriptSource::Next::Waiting) {
            m_loop.runOnce();
            continue;
        }
        const ScriptCommand command = HostScript::parse(line);
        // Such a line gives no answer, counts as nothing and costs no pass of the loop.
        if (command.kind == ScriptCommand::Nothing)
            continue;
        CommandResult result = execute(command);
        // The command was cut short; what it would answer says nothing then.
        if (const int signal = m_loop.interruption())
            result = CommandResult::failure(
                QStringLiteral("\"%1\" interrupted by %2")
                    .arg(line.trimmed(), QLatin1String(HostInterrupt::name(signal))));
        // Taken after the interruption check, so the dialogs are also named behind an
        // "interrupted" text, which would otherwise replace them. A dialog caught in the loop pass
        // after a command is named with the next command that runs.
        const QStringList dialogs = m_session.takeCancelledDialogs();
        if (!dialogs.isEmpty())
            result.text +=
                QStringLiteral(" (modal dialog %1)").arg(dialogs.join(QStringLiteral(", ")));
        m_output.line(result.line());
        // Counts the final result: a command that succeeded but was interrupted is one failure,
        // and so is a line that did not parse.
        if (!result.ok)
            ++failures;
        // Tested after the answer is written, so quit is answered like other commands; only the
        // closing loop pass is left out.
        if (command.kind == ScriptCommand::Quit)
            break;
        // One pass between commands, as the real host's loop turns between user actions.
        m_loop.runOnce();
    }
    // Zero when no command failed. An interruption while waiting for a line adds nothing, so zero
    // does not prove that the script reached its end.
    return failures;
}

// Picks one call by the command's kind and hands it the fields that kind uses. Fields are shared
// between kinds, so what count, path, words or toConsole means depends on the case that reads it.
// A new kind needs a case here, or it ends in the failure at the bottom.
CommandResult ScriptRunner::execute(const ScriptCommand& command)
{
    switch (command.kind) {
    // run() skips this kind before it gets here.
    case ScriptCommand::Nothing:
        return CommandResult::success(QString());
    // The parser's message becomes the answer, and the script goes on with the next line.
    case ScriptCommand::Invalid:
        return CommandResult::failure(command.error);
    case ScriptCommand::Connect:
        return m_session.connect();
    case ScriptCommand::Disconnect:
        return m_session.disconnect();
    case ScriptCommand::Activate:
        return m_session.activate();
    case ScriptCommand::Deactivate:
        return m_session.deactivate();
    case ScriptCommand::Show:
        return m_session.show(true);
    case ScriptCommand::Hide:
        return m_session.show(false);
    // Switched on the output directly, without the session, and answered as a success either way.
    case ScriptCommand::MidiLog:
        m_output.setMidiLog(command.on);
        return CommandResult::success(command.on ? QStringLiteral("midi-log on")
                                                 : QStringLiteral("midi-log off"));
    case ScriptCommand::SendIn:
        return m_session.sendIn(command.bytes);
    case ScriptCommand::Screenshot:
        return m_session.screenshot(command.path);
    // Waits through the host's loop instead of blocking the thread. If a signal arrives meanwhile,
    // run() replaces this success with a failure.
    case ScriptCommand::Sleep:
        m_loop.runFor(command.milliseconds);
        return CommandResult::success(QStringLiteral("sleep %1").arg(command.milliseconds));
    case ScriptCommand::Ports:
        return m_session.ports();
    case ScriptCommand::PortsChanged:
        return m_session.portsChanged();
    case ScriptCommand::SelectPorts:
        return m_session.selectPorts(command.inputPort, command.outputPort);
    // The count field carries the device here.
    case ScriptCommand::SelectDevice:
        return m_session.selectDevice(command.count);
    case ScriptCommand::ConsoleFault:
        return m_session.console().fault(command.fault, command.milliseconds, command.count);
    case ScriptCommand::ConsoleTimeCode:
        return m_session.console().timeCode(command.words);
    case ScriptCommand::ConsoleEffectEvents:
        return m_session.console().effectEvents();
    case ScriptCommand::ConsoleLoadEffect:
        return m_session.console().loadEffect(command.channel, command.value);
    case ScriptCommand::Set:
        return m_session.setParameter(command.element, command.parameter, command.channel,
                                      command.value);
    case ScriptCommand::Get:
        return m_session.getParameter(command.element, command.parameter, command.channel);
    case ScriptCommand::Windows:
        return m_session.windows();
    case ScriptCommand::SelectedChannel:
        return m_session.selectedChannel();
    case ScriptCommand::Menu:
        return m_session.menu(command.menu, command.item, command.path);
    case ScriptCommand::WaitIdle:
        return m_session.waitIdle(command.milliseconds);
    case ScriptCommand::ConsoleMeterLevel:
        return m_session.console().meterLevel(command.value);
    // Goes to the session, unlike its neighbours, which ask the console directly.
    case ScriptCommand::ConsoleMetersStopped:
        return m_session.waitMetersStopped(command.milliseconds);
    // Takes the same four values as Set, but addresses the console instead of the editor session.
    case ScriptCommand::ConsoleSet:
        return m_session.console().set(command.element, command.parameter, command.channel,
                                       command.value);
    case ScriptCommand::ConsoleGet:
        return m_session.console().get(command.element, command.parameter, command.channel);
    case ScriptCommand::Library:
        return m_session.library(command.words);
    case ScriptCommand::ConsoleLibrary:
        return m_session.console().library(command.words);
    case ScriptCommand::Sync:
        return m_session.sync(command.toConsole, command.libraries);
    // Only arms the cancel, so it belongs before the sync it is meant for.
    case ScriptCommand::SyncCancelAfter:
        return m_session.armSyncCancel(command.milliseconds);
    // These kinds share one call that receives the whole command, as the kind tells them apart.
    // The window is asked for anew each time, so no pointer to it is kept here between commands.
    case ScriptCommand::Widget:
    case ScriptCommand::Click:
    case ScriptCommand::DoubleClick:
    case ScriptCommand::Drag:
    case ScriptCommand::Wheel:
    case ScriptCommand::Hover:
    case ScriptCommand::Keys:
    case ScriptCommand::Context:
        return m_widgets.execute(command, m_session.window());
    case ScriptCommand::Document:
        return m_session.document(command.document, command.path);
    // The third argument is toConsole turned round: a command with toConsole set passes false.
    case ScriptCommand::LibraryDrop:
        return m_session.libraryDrop(command.on, command.words, !command.toConsole,
                                     command.channel, command.document);
    case ScriptCommand::PersistSave:
        return m_session.persistSave(command.path);
    case ScriptCommand::PersistLoad:
        return m_session.persistLoad(command.path);
    case ScriptCommand::PersistDirty:
        return m_session.persistDirty();
    case ScriptCommand::Services:
        return m_session.services();
    case ScriptCommand::Recall:
        return m_session.recall(command.on, command.libraries);
    // One call serves both kinds; the comparison gives true for Plug and false for Unplug.
    case ScriptCommand::Plug:
    case ScriptCommand::Unplug:
        return m_session.plugPort(command.port, command.kind == ScriptCommand::Plug);
    // Concerns the next dialog, so it has to come before the command that opens it.
    case ScriptCommand::Answer:
        return m_session.answerNextDialog(command.words);
    // The path field carries the second argument here.
    case ScriptCommand::Pair:
        return m_session.pair(command.channel, command.path);
    case ScriptCommand::Jack:
        return m_session.jack();
    // Does nothing but answer; run() leaves its loop when it sees this kind.
    case ScriptCommand::Quit:
        return CommandResult::success(QStringLiteral("quit"));
    }
    // Reached by a kind without a case above; the switch has no default.
    return CommandResult::failure(QStringLiteral("unhandled command"));
}
