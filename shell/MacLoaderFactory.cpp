#include "platform/CoreFoundation.h"

// The bundle's one export: the host creates every editor component through it.
// The components themselves arrive with the host shell; until then nothing is made.
extern "C" __attribute__((visibility("default"))) void* MacLoaderFactory(CFAllocatorRef allocator,
                                                                         CFUUIDRef typeID)
{
    (void)allocator;
    (void)typeID;
    return nullptr;
}
