/*
 * Defines the shell's log categories; QtInfoMsg keeps trace debug lines off by default.
 */
#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "briscai.shell")
Q_LOGGING_CATEGORY(lcShellTrace, "briscai.shell.trace", QtInfoMsg)
