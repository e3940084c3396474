#pragma once

// The interface lives with the server, which saves and restores the windows' data through it.
#include "server/IPersistPrivateData.h"
