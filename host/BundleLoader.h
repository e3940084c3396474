#pragma once

#include "shell/ComInterfaces.h"

#include <QString>

// The editor bundle as a loaded shared object: its one export, MacLoaderFactory, makes
// the editor's components.
class BundleLoader
{
public:
    BundleLoader() = default;
    ~BundleLoader() { unload(); }
    BundleLoader(const BundleLoader&) = delete;
    BundleLoader& operator=(const BundleLoader&) = delete;

    // The bundle of the build tree, found from this program's own place
    // (bin/../consoleditor.bundle/Contents/MacOS/libconsoleditor.so).
    static QString defaultPath();

    bool load(const QString& path, QString* error);
    bool isLoaded() const { return m_handle != nullptr; }
    void unload();

    // A new component for typeID with one reference for the caller: its interface iid (the
    // factory's own reference is given back). Null when the factory made none or the
    // component lacks iid.
    void* create(const CFUUIDBytes& typeID, const CFUUIDBytes& iid, QString* error) const;

private:
    void* m_handle = nullptr;
    MacLoaderFactoryFunction m_factory = nullptr;
};
