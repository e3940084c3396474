#include "server/NS_Utilities.h"

#include "platform/CoreFoundation.h"

#include <QThread>

namespace NS_Utilities {

void milisecondDelay(long ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

QString moduleLocation(const void* address)
{
    CFBundleRef bundle = CFBundleGetBundleContainingAddress(address);
    if (!bundle)
        bundle = CFBundleGetMainBundle();
    if (!bundle)
        return QString();
    QString result;
    if (CFURLRef url = CFBundleCopyResourcesDirectoryURL(bundle)) {
        if (CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)) {
            // The system takes at most 256 characters of the path.
            char buffer[257];
            if (CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8))
                result = QString::fromUtf8(buffer);
            CFRelease(path);
        }
        CFRelease(url);
    }
    return result;
}

} // namespace NS_Utilities
