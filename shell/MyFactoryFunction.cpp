/*
 * Creates the component that matches a requested type UUID, a property page or an initialise
 * component; a null or unknown type gives null.
 */
#include "shell/MyFactoryFunction.h"

#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"

namespace {

bool isType(CFUUIDRef typeID, const CFUUIDBytes& bytes)
{
    // The temporary UUID is owned here, so it is released once compared.
    CFUUIDRef id = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, bytes);
    const bool equal = CFEqual(typeID, id);
    CFRelease(id);
    return equal;
}

} // namespace

void* MyFactoryFunction(CFAllocatorRef allocator, CFUUIDRef typeID)
{
    (void)allocator;
    if (!typeID)
        return nullptr;
    // The cast comes before the conversion to void*, so the caller gets the interface's address.
    if (isType(typeID, IID_IPropertyPage))
        return static_cast<IPropertyPage*>(new CompIPropertyPage(nullptr, IID_IUnknown, false));
    if (isType(typeID, IID_IMPInitialise))
        return static_cast<IMPInitialise*>(new CompIMPInitialise(nullptr, IID_IUnknown, false));
    return nullptr;
}
