#pragma once

#include <QtGlobal>

// A check for what a caller must never do: a null that cannot be null, an index no caller
// passes. When the condition fails, a warning names it with its file and line, and the
// statement goes on with the fallback action (a return, a break, a default value): the editor
// runs inside the host's process, and a slip of ours must not take the host down with it.
//
//     CONSOLE_ASSERT(receiver && slot, return);
//
// The warning reads: SOFT ASSERT: "receiver && slot" in file server/Foo.cpp, line 12. A test
// that provokes it expects it with QTest::ignoreMessage(QtWarningMsg, ...).
//
// Bad input from outside (a malformed message from the console, a damaged file) is no slip of
// ours: it takes an ordinary error path, not this one.
#define CONSOLE_ASSERT(cond, action)                                                               \
    if (Q_LIKELY(cond)) {                                                                          \
    } else {                                                                                       \
        qWarning("SOFT ASSERT: \"%s\" in file %s, line %d", #cond, __FILE__, __LINE__);            \
        action;                                                                                    \
    }                                                                                              \
    do {                                                                                           \
    } while (false)
