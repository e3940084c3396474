#include "shell/MyFactoryFunction.h"

// The bundle's one export: the host creates every editor component through it.
extern "C" __attribute__((visibility("default"))) void* MacLoaderFactory(CFAllocatorRef allocator,
                                                                         CFUUIDRef typeID)
{
    return MyFactoryFunction(allocator, typeID);
}
