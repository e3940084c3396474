#pragma once

#include "platform/CoreFoundation.h"
#include "platform/MacTypes.h"
#include "platform/PlatformExport.h"

// The system's search for its standard folders. One folder is known here: the local domain's
// Application Support folder. The local domain is the folder that $MACPLATFORM_LOCAL_DOMAIN
// names (its root "/" on the original system), else $HOME/.local/share/macplatform; the folder
// lies at Library/Application Support inside it.
constexpr SInt16 kLocalDomain = -32765;
constexpr OSType kApplicationSupportFolderType = FourCharCode("asup");

enum : OSStatus
{
    fnfErr = -43,
};

// *folder gets a new URL of the folder (the caller releases it): noErr, or fnfErr when the
// folder is missing and createFolder is false or it cannot be made, or paramErr for another
// domain or folder kind (*folder is then null).
MACPLATFORM_EXPORT OSStatus FSFindFolder(SInt16 domain, OSType folderType, Boolean createFolder,
                                         CFURLRef* folder);
