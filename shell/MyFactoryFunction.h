#pragma once

#include "platform/CoreFoundation.h"

// A new editor component for typeID with one reference for the caller, or null.
void* MyFactoryFunction(CFAllocatorRef allocator, CFUUIDRef typeID);
