#include "server/CSimpleNotifier.h"
