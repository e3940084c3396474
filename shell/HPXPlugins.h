#pragma once

#include "shell/ComInterfaces.h"
#include "shell/TPlugDescription.h"

#include <QString>

#include <list>

// The host's plug-in folder, "Tarnwick/HV2/Plugins" inside the local domain's Application
// Support folder: the plug-in bundles installed there, the components each offers, and the
// creation of one of them. Nothing in the editor calls these; they let a host, or a later
// part, find sibling plug-ins.

// The folder's relative path inside Application Support.
extern const char* const kHPXPluginFolder;

// The descriptions of the components the folder's bundles offer whose type has any bit of
// 0x7002 set, built when list is null (the folder is made when missing) and stored in list;
// list itself when it is set already. Null when the folder cannot be found or read.
std::list<TPlugDescription*>* EnumHPXPlugins(std::list<TPlugDescription*>*& list);
// Deletes every description and the list; list becomes null.
void DisposeEnumHPXPlugins(std::list<TPlugDescription*>*& list);
// A new component of the description's class, made as an IMPInitialise: S_OK with component
// holding the one reference that is the caller's, else E_FAIL and component null.
HRESULT LoadHPXComponent(IUnknown*& component, const TPlugDescription& description);
// A new instance from factory made for type, readied through its IMPPlugInInstance; null when
// it cannot be made or readied (a made instance is released then).
IUnknown* CreateIUnknown(const CFUUIDBytes& type, const CFUUIDBytes& factory);
// The string value of key in the bundle's information dictionary; empty when there is none.
QString queryKeyValue(CFBundleRef bundle, CFStringRef key);
// The string's text; the string is released when release is true.
QString CFString2QString(CFStringRef text, bool release);
