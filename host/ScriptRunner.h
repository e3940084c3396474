#pragma once

#include "host/CommandResult.h"
#include "host/HostScript.h"
#include "host/WidgetCommands.h"

class EditorSession;
class HostLoop;
class HostOutput;
class ScriptSource;

// Runs a host script: one command a line, each answered with one "ok ..." or
// "error: ..." line, the host's loop running between commands.
class ScriptRunner
{
public:
    ScriptRunner(EditorSession& session, HostLoop& loop, HostOutput& output)
        : m_session(session), m_loop(loop), m_output(output), m_widgets(loop)
    {
    }

    // Runs until the script ends or quits, or the loop is interrupted (which ends the command
    // under way too); answers how many commands failed.
    int run(ScriptSource& source);

    CommandResult execute(const ScriptCommand& command);

private:
    EditorSession& m_session;
    HostLoop& m_loop;
    HostOutput& m_output;
    WidgetCommands m_widgets;
};
