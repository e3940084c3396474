#pragma once

#include <QLoggingCategory>

// The debug lines of the widgets, category "briscai.widgets".
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
