#pragma once

#include <QLoggingCategory>

// The debug lines of the image widgets, category "briscai.imagewidgets".
Q_DECLARE_LOGGING_CATEGORY(lcImageWidgets)
