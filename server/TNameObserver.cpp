#include "server/TNameObserver.h"
