#pragma once

#include <QLoggingCategory>

// The debug lines of the host plug-in shell, category "briscai.shell".
Q_DECLARE_LOGGING_CATEGORY(lcShell)
// The components' call trace (references taken and given back, connect and disconnect), written
// in debug builds only, under "briscai.shell.trace". Every host call takes and gives back
// references, so the trace is off unless asked for
// (QT_LOGGING_RULES="briscai.shell.trace.debug=true"): a debug build starts as quietly as a
// release build.
Q_DECLARE_LOGGING_CATEGORY(lcShellTrace)
