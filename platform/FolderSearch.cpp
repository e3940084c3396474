/*
 * Finds the Application Support folder of the local domain and hands it out as a URL. The domain's
 * root comes from the environment on each call, and the fixed subpath is appended to it. Missing
 * folders are made only on request, parents first.
 */
#include "platform/FolderSearch.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

bool isFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes path and the folders above it that are missing.
bool makeFolders(const std::string& path)
{
    if (path.empty() || isFolder(path))
        return true;
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        return false;
    // EEXIST covers a folder that another process made after the check above.
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string localDomain()
{
    if (const char* root = std::getenv("MACPLATFORM_LOCAL_DOMAIN"); root && root[0])
        return root;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.local/share/macplatform";
}

} // namespace

OSStatus FSFindFolder(SInt16 domain, OSType folderType, Boolean createFolder, CFURLRef* folder)
{
    if (!folder)
        return paramErr;
    *folder = nullptr;
    if (domain != kLocalDomain || folderType != kApplicationSupportFolderType)
        return paramErr;
    std::string path = localDomain();
    // Drops trailing slashes but keeps a lone "/": "/srv/mac//" becomes "/srv/mac", and "/" leads
    // to "/Library/Application Support".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    path += (path == "/" ? "" : "/");
    path += "Library/Application Support";
    if (!isFolder(path) && (!createFolder || !makeFolders(path)))
        return fnfErr;
    CFStringRef text =
        CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
    *folder = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFRelease(text);
    if (!*folder)
        return fnfErr;
    return noErr;
}
