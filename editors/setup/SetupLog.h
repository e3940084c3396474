#pragma once

#include <QLoggingCategory>

// The debug lines of the system setup dialog, category "briscai.editors.setup".
Q_DECLARE_LOGGING_CATEGORY(lcSetup)
