#include "platform/CoreFoundation.h"

#include "platform/InfoPlist.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <link.h>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Every object starts with this header, so that retain, release and CFEqual work on any
// of them without knowing its kind.
struct CFObjectHeader
{
    enum Kind
    {
        UUID,
        String,
        URL,
        Array,
        Bundle,
    };

    explicit CFObjectHeader(Kind k) : kind(k) {}
    virtual ~CFObjectHeader() = default;

    Kind kind;
    mutable std::atomic<CFIndex> retainCount{1};
};

struct OpaqueCFUUID : CFObjectHeader
{
    explicit OpaqueCFUUID(const CFUUIDBytes& b) : CFObjectHeader(UUID), bytes(b) {}
    CFUUIDBytes bytes;
};

struct OpaqueCFString : CFObjectHeader
{
    explicit OpaqueCFString(std::u16string t) : CFObjectHeader(String), text(std::move(t)) {}
    std::u16string text;
};

struct OpaqueCFURL : CFObjectHeader
{
    OpaqueCFURL(std::string p, bool dir) : CFObjectHeader(URL), path(std::move(p)), directory(dir)
    {
    }
    std::string path; // UTF-8, no trailing "/" except for the root
    bool directory;
};

struct OpaqueCFArray : CFObjectHeader
{
    OpaqueCFArray() : CFObjectHeader(Array) {}
    ~OpaqueCFArray() override
    {
        for (CFTypeRef value : values)
            CFRelease(value);
    }
    std::vector<CFTypeRef> values; // each retained by the array
};

// Bundles are never freed: retain and release count, and nothing more.
struct OpaqueCFBundle : CFObjectHeader
{
    explicit OpaqueCFBundle(std::string f) : CFObjectHeader(Bundle), folder(std::move(f)) {}
    std::string folder; // the bundle folder, without trailing "/"
    // The information dictionary, read on first use under the bundle table's lock.
    bool infoRead = false;
    InfoPlist info;
    std::map<std::string, CFTypeRef> infoValues; // strings and arrays of strings, the bundle's
};

namespace {

const CFObjectHeader* header(CFTypeRef object)
{
    return static_cast<const CFObjectHeader*>(object);
}

std::u16string fromUtf8(const std::string& s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                cp = 0xFFFD;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string toUtf8(const std::u16string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string parentFolder(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string lastComponent(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// Bundles live as long as the process; one per folder. The table is never destroyed, so
// that a bundle stays valid for code that runs while the process ends.
std::mutex& bundleLock()
{
    static std::mutex lock;
    return lock;
}

CFBundleRef bundleForFolder(const std::string& folder)
{
    static auto* bundles = new std::map<std::string, OpaqueCFBundle*>;
    std::lock_guard<std::mutex> guard(bundleLock());
    auto it = bundles->find(folder);
    if (it == bundles->end())
        it = bundles->emplace(folder, new OpaqueCFBundle(folder)).first;
    return it->second;
}

// The bundle folder of an executable: <folder>/Contents/MacOS/<executable>.
std::string bundleFolderOf(const std::string& executable)
{
    const std::string macos = parentFolder(executable);
    const std::string contents = parentFolder(macos);
    if (lastComponent(macos) != "MacOS" || lastComponent(contents) != "Contents")
        return std::string();
    return parentFolder(contents);
}

// The CFBundleIdentifier of a bundle folder's Contents/Info.plist (an XML property list), or
// empty when it has none.
std::string bundleIdentifierOf(const std::string& folder)
{
    std::ifstream file(folder + "/Contents/Info.plist");
    if (!file)
        return std::string();
    std::ostringstream text;
    text << file.rdbuf();
    const std::string plist = text.str();
    const std::string key = "<key>CFBundleIdentifier</key>";
    const auto at = plist.find(key);
    if (at == std::string::npos)
        return std::string();
    const std::string open = "<string>";
    const auto begin = plist.find(open, at + key.size());
    const auto end = plist.find("</string>", begin);
    // Only white space may stand between the key and its value.
    if (begin == std::string::npos || end == std::string::npos ||
        plist.find_first_not_of(" \t\r\n", at + key.size()) != begin)
        return std::string();
    const std::string value = plist.substr(begin + open.size(), end - begin - open.size());
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// The files of the shared objects loaded in the process and of the program itself.
std::vector<std::string> loadedObjects()
{
    std::vector<std::string> files;
    char executable[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (n > 0) {
        executable[n] = 0;
        files.emplace_back(executable);
    }
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The program itself has no name here.
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &files);
    return files;
}

std::mutex& instanceLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, int>& instanceCounts()
{
    static std::map<std::string, int> counts;
    return counts;
}

std::string uuidKey(CFUUIDRef id)
{
    return std::string(reinterpret_cast<const char*>(id->bytes.byte), 16);
}

} // namespace

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object)
        header(object)->retainCount.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (!object)
        return;
    auto* h = const_cast<CFObjectHeader*>(header(object));
    if (h->retainCount.fetch_sub(1) == 1 && h->kind != CFObjectHeader::Bundle)
        delete h;
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? header(object)->retainCount.load() : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    const CFObjectHeader* ha = header(a);
    const CFObjectHeader* hb = header(b);
    if (ha->kind != hb->kind)
        return false;
    switch (ha->kind) {
    case CFObjectHeader::UUID:
        return std::memcmp(static_cast<const OpaqueCFUUID*>(ha)->bytes.byte,
                           static_cast<const OpaqueCFUUID*>(hb)->bytes.byte, 16) == 0;
    case CFObjectHeader::String:
        return static_cast<const OpaqueCFString*>(ha)->text ==
               static_cast<const OpaqueCFString*>(hb)->text;
    case CFObjectHeader::URL:
        return static_cast<const OpaqueCFURL*>(ha)->path ==
                   static_cast<const OpaqueCFURL*>(hb)->path &&
               static_cast<const OpaqueCFURL*>(ha)->directory ==
                   static_cast<const OpaqueCFURL*>(hb)->directory;
    case CFObjectHeader::Array: {
        const auto& va = static_cast<const OpaqueCFArray*>(ha)->values;
        const auto& vb = static_cast<const OpaqueCFArray*>(hb)->values;
        if (va.size() != vb.size())
            return false;
        for (std::size_t i = 0; i < va.size(); ++i)
            if (!CFEqual(va[i], vb[i]))
                return false;
        return true;
    }
    case CFObjectHeader::Bundle:
        return false; // one per folder: equal only to itself
    }
    return false;
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes)
{
    return new OpaqueCFUUID(bytes);
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid)
{
    if (!uuid)
        return CFUUIDBytes{};
    return uuid->bytes;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (!text || encoding != kCFStringEncodingUTF8)
        return nullptr;
    return new OpaqueCFString(fromUtf8(text));
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count)
{
    if (count < 0 || (!characters && count > 0))
        return nullptr;
    std::u16string text;
    for (CFIndex i = 0; i < count; ++i)
        text.push_back(char16_t(characters[i]));
    return new OpaqueCFString(std::move(text));
}

CFIndex CFStringGetLength(CFStringRef text)
{
    return text ? CFIndex(text->text.size()) : 0;
}

Boolean CFStringGetCString(CFStringRef text, char* buffer, CFIndex size, CFStringEncoding encoding)
{
    if (!text || !buffer || size <= 0 || encoding != kCFStringEncodingUTF8)
        return false;
    const std::string utf8 = toUtf8(text->text);
    if (CFIndex(utf8.size()) + 1 > size)
        return false;
    std::memcpy(buffer, utf8.c_str(), utf8.size() + 1);
    return true;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style,
                                       Boolean isDirectory)
{
    if (!path || style != kCFURLPOSIXPathStyle)
        return nullptr;
    return new OpaqueCFURL(withoutTrailingSlash(toUtf8(path->text)), isDirectory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style)
{
    if (!url || style != kCFURLPOSIXPathStyle)
        return nullptr;
    return new OpaqueCFString(fromUtf8(url->path));
}

CFBundleRef CFBundleGetBundleContainingAddress(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname)
        return nullptr;
    const std::string folder = bundleFolderOf(canonical(info.dli_fname));
    if (folder.empty())
        return nullptr;
    return bundleForFolder(folder);
}

CFBundleRef CFBundleGetMainBundle()
{
    char executable[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (n <= 0)
        return nullptr;
    executable[n] = 0;
    std::string folder = bundleFolderOf(executable);
    if (folder.empty())
        folder = parentFolder(executable);
    return bundleForFolder(folder);
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID)
{
    if (!bundleID)
        return nullptr;
    const std::string wanted = toUtf8(bundleID->text);
    if (wanted.empty())
        return nullptr;
    for (const std::string& file : loadedObjects()) {
        const std::string folder = bundleFolderOf(canonical(file));
        if (!folder.empty() && bundleIdentifierOf(folder) == wanted)
            return bundleForFolder(folder);
    }
    return nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    if (!bundle)
        return nullptr;
    return new OpaqueCFURL(bundle->folder, true);
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle)
{
    if (!bundle)
        return nullptr;
    return new OpaqueCFURL(bundle->folder + "/Contents/Resources", true);
}

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID)
{
    if (!factoryID)
        return;
    std::lock_guard<std::mutex> guard(instanceLock());
    ++instanceCounts()[uuidKey(factoryID)];
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID)
{
    if (!factoryID)
        return;
    std::lock_guard<std::mutex> guard(instanceLock());
    auto it = instanceCounts().find(uuidKey(factoryID));
    if (it != instanceCounts().end() && --it->second <= 0)
        instanceCounts().erase(it);
}

int CFPlugInInstanceCountForFactory(CFUUIDRef factoryID)
{
    if (!factoryID)
        return 0;
    std::lock_guard<std::mutex> guard(instanceLock());
    auto it = instanceCounts().find(uuidKey(factoryID));
    return it == instanceCounts().end() ? 0 : it->second;
}

SInt32 InterlockedExchangeAdd(SInt32* target, SInt32 amount)
{
    // The platform's atomic add answers the value after the addition; counts rely on it.
    return __atomic_add_fetch(target, amount, __ATOMIC_SEQ_CST);
}

CFTypeID CFGetTypeID(CFTypeRef object)
{
    return object ? CFTypeID(header(object)->kind) + 1 : 0;
}

CFTypeID CFStringGetTypeID()
{
    return CFTypeID(CFObjectHeader::String) + 1;
}

CFTypeID CFArrayGetTypeID()
{
    return CFTypeID(CFObjectHeader::Array) + 1;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array ? CFIndex(array->values.size()) : 0;
}

CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || index >= CFIndex(array->values.size()))
        return nullptr;
    return array->values[std::size_t(index)];
}

namespace {

bool isFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The bundle's information dictionary, read once; the caller holds the bundle table's lock.
const InfoPlist& infoOf(OpaqueCFBundle* bundle)
{
    if (bundle->infoRead)
        return bundle->info;
    bundle->infoRead = true;
    std::ifstream file(bundle->folder + "/Contents/Info.plist");
    if (!file)
        return bundle->info;
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseInfoPlist(text.str(), &bundle->info))
        return bundle->info;
    for (const auto& [key, value] : bundle->info) {
        if (value.kind == InfoPlistValue::String) {
            bundle->infoValues[key] = new OpaqueCFString(fromUtf8(value.text));
        } else if (value.kind == InfoPlistValue::Array) {
            auto* array = new OpaqueCFArray;
            for (const std::string& item : value.items)
                array->values.push_back(new OpaqueCFString(fromUtf8(item)));
            bundle->infoValues[key] = array;
        }
    }
    return bundle->info;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX, in either case.
bool uuidFromText(const std::string& text, CFUUIDBytes* bytes)
{
    if (text.size() != 36)
        return false;
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            ++i;
            continue;
        }
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes->byte[n++] = UInt8(high << 4 | low);
        i += 2;
    }
    return n == 16;
}

struct Factory
{
    OpaqueCFBundle* bundle;
    std::string function;
};

std::map<std::string, Factory>& factories()
{
    static auto* table = new std::map<std::string, Factory>;
    return *table;
}

} // namespace

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    if (!bundleURL || !isFolder(bundleURL->path) || !isFolder(bundleURL->path + "/Contents"))
        return nullptr;
    std::ifstream plist(bundleURL->path + "/Contents/Info.plist");
    if (!plist)
        return nullptr;
    CFBundleRef bundle = bundleForFolder(canonical(bundleURL->path));
    CFRetain(bundle);
    return bundle;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    if (!bundle || !key)
        return nullptr;
    std::lock_guard<std::mutex> guard(bundleLock());
    infoOf(bundle);
    const auto it = bundle->infoValues.find(toUtf8(key->text));
    return it == bundle->infoValues.end() ? nullptr : it->second;
}

CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL)
{
    CFBundleRef bundle = CFBundleCreate(allocator, plugInURL);
    if (!bundle)
        return nullptr;
    std::lock_guard<std::mutex> guard(bundleLock());
    const InfoPlist& info = infoOf(bundle);
    const auto executable = info.find("CFBundleExecutable");
    const auto table = info.find("CFPlugInFactories");
    if (executable == info.end() || executable->second.kind != InfoPlistValue::String ||
        executable->second.text.empty() || table == info.end() ||
        table->second.kind != InfoPlistValue::Dictionary) {
        CFRelease(bundle);
        return nullptr;
    }
    for (const auto& [id, function] : table->second.entries) {
        CFUUIDBytes bytes{};
        if (uuidFromText(id, &bytes) && !function.empty())
            factories()[std::string(reinterpret_cast<const char*>(bytes.byte), 16)] = {bundle,
                                                                                       function};
    }
    return bundle;
}

void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryID, CFUUIDRef typeID)
{
    if (!factoryID || !typeID)
        return nullptr;
    std::string path;
    std::string function;
    {
        std::lock_guard<std::mutex> guard(bundleLock());
        const auto it = factories().find(uuidKey(factoryID));
        if (it == factories().end())
            return nullptr;
        const InfoPlist& info = infoOf(it->second.bundle);
        path = it->second.bundle->folder + "/Contents/MacOS/" + info.at("CFBundleExecutable").text;
        function = it->second.function;
    }
    // The plug-in's code stays loaded, as a loaded plug-in does.
    void* code = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!code)
        return nullptr;
    using FactoryFunction = void* (*)(CFAllocatorRef, CFUUIDRef);
    auto make = reinterpret_cast<FactoryFunction>(dlsym(code, function.c_str()));
    void* instance = make ? make(allocator, typeID) : nullptr;
    dlclose(code);
    return instance;
}
