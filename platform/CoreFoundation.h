#pragma once

#include "platform/MacTypes.h"
#include "platform/PlatformExport.h"

#include <cstddef>

// The CoreFoundation services the editor and its host use: reference-counted objects
// (UUIDs, strings, URLs, arrays, bundles), compared with CFEqual and ended with CFRelease.

using CFTypeRef = const void*;
using CFAllocatorRef = const struct OpaqueCFAllocator*;
using CFUUIDRef = const struct OpaqueCFUUID*;
using CFStringRef = const struct OpaqueCFString*;
using CFURLRef = const struct OpaqueCFURL*;
using CFBundleRef = struct OpaqueCFBundle*;
using CFPlugInRef = CFBundleRef;
using CFArrayRef = const struct OpaqueCFArray*;
using CFTypeID = unsigned long;
using CFIndex = std::ptrdiff_t;
using Boolean = unsigned char;
using UniChar = std::uint16_t;
using CFStringEncoding = UInt32;

constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

// The 16 bytes of an identifier in the order they are written out: the first field
// big-endian in bytes 0-3, the second and third in 4-5 and 6-7, then eight single bytes.
struct CFUUIDBytes
{
    UInt8 byte[16];
};

// An identifier spelled as its text form XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX reads as
// MakeCFUUIDBytes(0xXXXXXXXX, 0xXXXX, 0xXXXX, 0xXX, 0xXX, 0xXX, ...).
constexpr CFUUIDBytes MakeCFUUIDBytes(UInt32 a, UInt16 b, UInt16 c, UInt8 d0, UInt8 d1, UInt8 d2,
                                      UInt8 d3, UInt8 d4, UInt8 d5, UInt8 d6, UInt8 d7)
{
    return CFUUIDBytes{{UInt8(a >> 24), UInt8(a >> 16), UInt8(a >> 8), UInt8(a), UInt8(b >> 8),
                        UInt8(b), UInt8(c >> 8), UInt8(c), d0, d1, d2, d3, d4, d5, d6, d7}};
}

// --- objects ---

MACPLATFORM_EXPORT CFTypeRef CFRetain(CFTypeRef object);
MACPLATFORM_EXPORT void CFRelease(CFTypeRef object);
MACPLATFORM_EXPORT CFIndex CFGetRetainCount(CFTypeRef object);
// Equal objects of one kind: UUIDs by their bytes, strings by their characters, URLs by
// their text. Objects of different kinds, or a null one, are never equal.
MACPLATFORM_EXPORT Boolean CFEqual(CFTypeRef a, CFTypeRef b);

// --- UUIDs ---

MACPLATFORM_EXPORT CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef allocator, CFUUIDBytes bytes);
MACPLATFORM_EXPORT CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);

// --- strings ---

MACPLATFORM_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                         CFStringEncoding encoding);
MACPLATFORM_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator,
                                                            const UniChar* characters,
                                                            CFIndex count);
// Number of UTF-16 units.
MACPLATFORM_EXPORT CFIndex CFStringGetLength(CFStringRef text);
// Copies the text, zero-terminated, into buffer; false when it does not fit.
MACPLATFORM_EXPORT Boolean CFStringGetCString(CFStringRef text, char* buffer, CFIndex size,
                                              CFStringEncoding encoding);

// --- URLs (file URLs only) ---

enum CFURLPathStyle
{
    kCFURLPOSIXPathStyle = 0,
};

MACPLATFORM_EXPORT CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator,
                                                          CFStringRef path, CFURLPathStyle style,
                                                          Boolean isDirectory);
// The path of the URL, without a trailing "/" (except for the root).
MACPLATFORM_EXPORT CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);

// --- bundles ---

// The bundle whose executable holds address: the folder that contains
// Contents/MacOS/<the shared object holding address>. Null when the object does not lie
// in such a folder. Not retained: it lives as long as the process.
MACPLATFORM_EXPORT CFBundleRef CFBundleGetBundleContainingAddress(const void* address);
// The bundle of the host program (the folder of its executable when it is no bundle).
MACPLATFORM_EXPORT CFBundleRef CFBundleGetMainBundle();
// The loaded bundle whose Contents/Info.plist names bundleID as its CFBundleIdentifier: the
// bundle of a shared object loaded in the process, or of the host program. Null when no
// loaded bundle has that identifier. Not retained.
MACPLATFORM_EXPORT CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
MACPLATFORM_EXPORT CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
MACPLATFORM_EXPORT CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);

// The bundle of the folder at bundleURL: a folder with Contents/Info.plist; null for any other
// item. Retained for the caller; bundles live as long as the process all the same.
MACPLATFORM_EXPORT CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// The value of key in the bundle's information dictionary (Contents/Info.plist): a string, or
// an array of strings; null when the dictionary does not hold key as one of those, or the
// bundle has no readable dictionary. Not retained: the bundle owns it.
MACPLATFORM_EXPORT CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle,
                                                                  CFStringRef key);

// --- type identities and arrays ---

MACPLATFORM_EXPORT CFTypeID CFGetTypeID(CFTypeRef object);
MACPLATFORM_EXPORT CFTypeID CFStringGetTypeID();
MACPLATFORM_EXPORT CFTypeID CFArrayGetTypeID();
MACPLATFORM_EXPORT CFIndex CFArrayGetCount(CFArrayRef array);
// Not retained: the array owns it. Null outside the array.
MACPLATFORM_EXPORT CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

// --- plug-ins ---

// The plug-in bundle of the folder at plugInURL: a bundle whose information dictionary names
// its executable (CFBundleExecutable) and its factories (CFPlugInFactories: a dictionary from
// factory identifier text to the name of the factory function in the executable). Registers the
// factories; null for any other item. Retained for the caller.
MACPLATFORM_EXPORT CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL);
// A new instance of typeID from a registered factory: loads the plug-in's executable and calls
// the factory function (allocator, typeID), answering what it answers (a component with one
// reference for the caller, or null). Null for a factory no plug-in registered, or an
// executable or function that cannot be found. Whether the factory makes that type is the
// factory's matter.
MACPLATFORM_EXPORT void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryID,
                                                CFUUIDRef typeID);

// --- plug-in instances ---

// Plug-in instances alive per factory, so that a loader can tell when a bundle is idle.
MACPLATFORM_EXPORT void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
MACPLATFORM_EXPORT void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
MACPLATFORM_EXPORT int CFPlugInInstanceCountForFactory(CFUUIDRef factoryID);

// --- atomic counts ---

// Adds amount to *target atomically and answers the value after the addition.
MACPLATFORM_EXPORT SInt32 InterlockedExchangeAdd(SInt32* target, SInt32 amount);
