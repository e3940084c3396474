/*
 * Defines the logging category that TBulkTaskThread's debug line is written to.
 */
#include "server/ServerLog.h"

Q_LOGGING_CATEGORY(lcServer, "briscai.server")
