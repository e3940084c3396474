#include "server/CCurrentTime.h"
