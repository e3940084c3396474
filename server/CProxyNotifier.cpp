#include "server/CProxyNotifier.h"
