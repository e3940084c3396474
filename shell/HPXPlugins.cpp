/*
 * Finds the plug-in bundles in the host's folder, describes their components and creates instances
 * of them. EnumHPXPlugins walks the folder and keeps the descriptions whose type bits fit;
 * LoadHPXComponent takes one description and has CreateIUnknown make and initialise the object.
 * Core Foundation references follow the usual rule: what comes from a Create or Copy call is
 * released here, what comes from a Get call is not.
 */
#include "shell/HPXPlugins.h"

#include "platform/FolderSearch.h"
#include "shell/ComUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <vector>

const char* const kHPXPluginFolder = "Tarnwick/HV2/Plugins";

namespace {

// Components whose type has none of these bits are not the host's plug-ins.
constexpr int kPluginTypes = 0x7002;

CFStringRef makeString(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

CFURLRef makeURL(const QString& path, bool folder)
{
    CFStringRef text = makeString(path.toUtf8().constData());
    CFURLRef url =
        CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, folder);
    CFRelease(text);
    return url;
}

QString pathOf(CFURLRef url)
{
    // The Copy call hands over a reference, so the conversion is told to release it.
    return CFString2QString(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle), true);
}

int hexType(QString text)
{
    text = text.trimmed();
    // The prefix is optional: "0x4000" and "4000" both give 0x4000. Text that is no hexadecimal
    // number gives 0, which has no type bit, so the walk drops that component.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool number = false;
    const int value = int(text.toUInt(&number, 16));
    return number ? value : 0;
}

// One description from the four fields of an entry: class identifier, name, type, icon URL.
TPlugDescription* describe(const QStringList& fields, const QString& bundlePath, CFPlugInRef plug)
{
    auto* description = new TPlugDescription;
    // value() gives an empty string for a field that is absent, so a short entry does not read
    // past the list.
    description->classIdentifier = QUuid::fromString(fields.value(0).trimmed());
    description->name = fields.value(1);
    description->type = hexType(fields.value(2));
    description->iconURL = fields.value(3);
    if (description->name.isEmpty()) {
        const QFileInfo info(bundlePath);
        // The fallback name is the path without its last suffix: for "/P/Echo.bundle" the 6
        // letters and the dot are cut, leaving "/P/Echo" with its folder.
        description->name = info.suffix().isEmpty()
                                ? bundlePath
                                : bundlePath.left(bundlePath.size() - info.suffix().size() - 1);
    }
    description->setComponent(plug);
    return description;
}

// The descriptions one bundle gives: one per element of its key array, else one from its
// single keys.
std::vector<TPlugDescription*> descriptionsOf(CFPlugInRef plug, const QString& bundlePath)
{
    std::vector<TPlugDescription*> out;
    CFStringRef keysName = makeString("HV2_KEYS");
    CFTypeRef keys = CFBundleGetValueForInfoDictionaryKey(plug, keysName);
    CFRelease(keysName);
    // An array, even an empty one, decides the result; the single keys are read only when the
    // value is absent or of another type.
    if (keys && CFGetTypeID(keys) == CFArrayGetTypeID()) {
        const auto array = static_cast<CFArrayRef>(keys);
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            CFTypeRef entry = CFArrayGetValueAtIndex(array, i);
            // An element that is not a string becomes an empty entry with type 0, which the walk
            // later deletes.
            const QString text = entry && CFGetTypeID(entry) == CFStringGetTypeID()
                                     ? CFString2QString(static_cast<CFStringRef>(entry), false)
                                     : QString();
            out.push_back(describe(text.split(QLatin1Char(';')), bundlePath, plug));
        }
        return out;
    }
    QStringList fields;
    for (const char* key :
         {"HV2_KEY_CLSID", "HV2_KEY_PLUGIN_NAME", "HV2_KEY_TYPE", "HV2_KEY_ICON_URL"}) {
        CFStringRef name = makeString(key);
        fields << queryKeyValue(plug, name);
        CFRelease(name);
    }
    out.push_back(describe(fields, bundlePath, plug));
    return out;
}

} // namespace

std::list<TPlugDescription*>* EnumHPXPlugins(std::list<TPlugDescription*>*& list)
{
    // A list already filled is returned as it is, without a new walk; DisposeEnumHPXPlugins must
    // clear it before the folder is read again.
    if (list)
        return list;
    CFURLRef support = nullptr;
    // Asks for the folder to be created if it is absent. On this and the other early failures the
    // result is null and the caller's list stays untouched, while a readable folder without
    // plug-ins gives an empty list.
    if (FSFindFolder(kLocalDomain, kApplicationSupportFolderType, true, &support) != noErr)
        return nullptr;
    const QString folder = pathOf(support) + QLatin1Char('/') + QLatin1String(kHPXPluginFolder);
    CFRelease(support);
    QDir dir(folder);
    if (!QDir().mkpath(folder) || !dir.isReadable())
        return nullptr;
    const QFileInfoList items =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // An unreadable folder lists nothing; it is the walk's error.
    if (!QFileInfo(folder).isReadable() || !QFileInfo(folder).isExecutable())
        return nullptr;

    auto* found = new std::list<TPlugDescription*>;
    for (const QFileInfo& item : items) {
        CFURLRef url = makeURL(item.absoluteFilePath(), item.isDir());
        CFPlugInRef plug = url ? CFPlugInCreate(kCFAllocatorDefault, url) : nullptr;
        if (url)
            CFRelease(url);
        // Items that are no bundle, such as stray files, are passed over and do not end the walk.
        if (!plug)
            continue;
        for (TPlugDescription* description : descriptionsOf(plug, item.absoluteFilePath())) {
            // One shared bit is enough: type 0x2 gives 0x2 and is kept, type 0x1 gives 0 and is
            // deleted, as nobody else would own it.
            if (description->type & kPluginTypes)
                found->push_back(description);
            else
                delete description;
        }
        CFRelease(plug);
    }
    // Stored only after the whole walk, so the caller never sees a partly filled list.
    list = found;
    return list;
}

void DisposeEnumHPXPlugins(std::list<TPlugDescription*>*& list)
{
    if (!list)
        return;
    for (TPlugDescription* description : *list)
        delete description;
    delete list;
    // Null makes a second call harmless and lets the next enumeration walk the folder anew.
    list = nullptr;
}

HRESULT LoadHPXComponent(IUnknown*& component, const TPlugDescription& description)
{
    // The description's class identifier serves as the factory, and the type asked for is always
    // the initialise interface.
    component = CreateIUnknown(IID_IMPInitialise, QUuid2Guid(description.classIdentifier));
    return component ? S_OK : E_FAIL;
}

IUnknown* CreateIUnknown(const CFUUIDBytes& type, const CFUUIDBytes& factory)
{
    CFUUIDRef factoryID = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factory);
    CFUUIDRef typeID = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, type);
    // The factory goes first here, the reverse of this function's own parameter order.
    void* made = CFPlugInInstanceCreate(kCFAllocatorDefault, factoryID, typeID);
    CFRelease(factoryID);
    CFRelease(typeID);
    if (!made)
        return nullptr;
    // The factory's one reference is the caller's once the instance is ready.
    auto* unknown = static_cast<IUnknown*>(made);
    IMPPlugInInstance* instance = nullptr;
    if (FAILED(
            unknown->QueryInterface(IID_IMPPlugInInstance, reinterpret_cast<void**>(&instance))) ||
        !instance) {
        unknown->Release();
        return nullptr;
    }
    // The instance must accept its factory and type before anyone uses it. The extra reference
    // from QueryInterface goes back whatever the answer, and a refusal also releases the object
    // itself.
    const HRESULT ready = instance->MPInitInstance(factory, type);
    instance->Release();
    if (FAILED(ready)) {
        unknown->Release();
        return nullptr;
    }
    return unknown;
}

QString queryKeyValue(CFBundleRef bundle, CFStringRef key)
{
    CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(bundle, key);
    // A missing key and a value of another type both read as empty text.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return QString();
    // The value still belongs to the bundle, so it must not be released.
    return CFString2QString(static_cast<CFStringRef>(value), false);
}

QString CFString2QString(CFStringRef text, bool release)
{
    if (!text)
        return QString();
    // Four bytes of UTF-8 at most for each UTF-16 unit, and the terminating zero.
    std::vector<char> buffer(std::size_t(CFStringGetLength(text)) * 4 + 1);
    const bool ok =
        CFStringGetCString(text, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingUTF8);
    // Released even when the conversion failed, so a caller passing true has given up its
    // reference in either case.
    if (release)
        CFRelease(text);
    return ok ? QString::fromUtf8(buffer.data()) : QString();
}
