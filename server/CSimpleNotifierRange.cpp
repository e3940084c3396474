#include "server/CSimpleNotifierRange.h"
