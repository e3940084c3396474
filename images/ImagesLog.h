#pragma once

#include <QLoggingCategory>

// The debug lines of the image library, category "briscai.images".
Q_DECLARE_LOGGING_CATEGORY(lcImages)
