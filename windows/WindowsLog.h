#pragma once

#include <QLoggingCategory>

// The debug lines of the window management, category "briscai.windows".
Q_DECLARE_LOGGING_CATEGORY(lcWindows)
