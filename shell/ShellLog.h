#pragma once

#include <QLoggingCategory>

// The debug lines of the host plug-in shell, category "briscai.shell".
Q_DECLARE_LOGGING_CATEGORY(lcShell)
