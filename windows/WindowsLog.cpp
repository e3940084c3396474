/*
 * Defines the category object once; files that include the header share it.
 */
#include "windows/WindowsLog.h"

Q_LOGGING_CATEGORY(lcWindows, "briscai.windows")
