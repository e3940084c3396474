#include "host/BundleLoader.h"

#include "host/HostStatus.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

QString BundleLoader::defaultPath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return QStringLiteral("consoleditor.bundle/Contents/MacOS/libconsoleditor.so");
    const QString program = QString::fromLocal8Bit(buffer, int(length));
    return QFileInfo(program).absolutePath() +
           QStringLiteral("/../consoleditor.bundle/Contents/MacOS/libconsoleditor.so");
}

bool BundleLoader::load(const QString& path, QString* error)
{
    unload();
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // Local binding: the bundle's symbols must not satisfy anyone else's, as with a
    // plug-in that keeps to itself. The unload keeps it mapped: what its static data holds then
    // stays reachable (a leak checker sees no leaks that are not), and its static objects are
    // destroyed when the process ends.
    m_handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) {
        *error = QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    m_factory = reinterpret_cast<MacLoaderFactoryFunction>(dlsym(m_handle, "MacLoaderFactory"));
    if (!m_factory) {
        *error = QStringLiteral("%1 exports no MacLoaderFactory").arg(path);
        unload();
        return false;
    }
    return true;
}

void BundleLoader::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_factory = nullptr;
}

void* BundleLoader::create(const CFUUIDBytes& typeID, const CFUUIDBytes& iid, QString* error) const
{
    if (!m_factory) {
        *error = QStringLiteral("no bundle loaded");
        return nullptr;
    }
    CFUUIDRef type = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, typeID);
    auto* made = static_cast<IUnknown*>(m_factory(kCFAllocatorDefault, type));
    CFRelease(type);
    if (!made) {
        *error = QStringLiteral("MacLoaderFactory made nothing");
        return nullptr;
    }
    void* wanted = nullptr;
    const HRESULT status = made->QueryInterface(iid, &wanted);
    made->Release();
    if (FAILED(status) || !wanted) {
        *error =
            QStringLiteral("the new component lacks the interface: %1").arg(statusText(status));
        return nullptr;
    }
    return wanted;
}
