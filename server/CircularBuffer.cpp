#include "server/CircularBuffer.h"
