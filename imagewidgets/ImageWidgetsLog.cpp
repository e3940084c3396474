/*
 * Defines the logging category that ImageStrip::reportMissing writes to.
 */
#include "imagewidgets/ImageWidgetsLog.h"

Q_LOGGING_CATEGORY(lcImageWidgets, "briscai.imagewidgets")
