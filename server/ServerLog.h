#pragma once

#include <QLoggingCategory>

// The debug lines of the memory server, category "briscai.server".
Q_DECLARE_LOGGING_CATEGORY(lcServer)
