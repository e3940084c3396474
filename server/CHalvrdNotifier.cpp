#include "server/CHalvrdNotifier.h"
