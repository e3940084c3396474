/*
 * Defines the logging category under which the setup dialog's debug lines appear.
 */
#include "editors/setup/SetupLog.h"

Q_LOGGING_CATEGORY(lcSetup, "briscai.editors.setup")
