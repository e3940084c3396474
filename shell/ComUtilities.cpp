/*
 * Bridges the CFUUIDBytes, UTF-16 strings and connection points of the component interfaces to Qt
 * types and plain success flags. Both string builders end in one allocator, so their results share
 * the same ownership and terminator. The two connection functions share one lookup, and they must
 * be called as a pair with the same keepReference value: the second one undoes the reference
 * adjustment that the first one made.
 */
#include "shell/ComUtilities.h"

#include "shell/HostInterfaces.h"
#include "shell/ShellLog.h"

#include <QtGlobal>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

void COMPRINTF(const char* format, ...)
{
#ifndef NDEBUG
    va_list args;
    va_start(args, format);
    const QString line = QString::vasprintf(format, args);
    va_end(args);
    // The finished line goes through "%s", so a percent sign in it is not read as a format again.
    qCDebug(lcShellTrace, "%s", qPrintable(line));
#else
    (void)format;
#endif
}

bool IsEqualIID(const CFUUIDBytes& a, const CFUUIDBytes& b)
{
    return std::memcmp(a.byte, b.byte, sizeof a.byte) == 0;
}

namespace {

// Allocates one unit more than count for the terminator: three units take 8 bytes. With count 0
// the source is not touched and may be null.
LPOLESTR copyUnits(const unsigned short* units, std::size_t count)
{
    auto* out = static_cast<unsigned short*>(std::malloc((count + 1) * sizeof(unsigned short)));
    if (!out)
        return nullptr;
    if (count)
        std::memcpy(out, units, count * sizeof(unsigned short));
    out[count] = 0;
    return out;
}

} // namespace

LPOLESTR CreateOLEString(const QString& text)
{
    return copyUnits(reinterpret_cast<const unsigned short*>(text.utf16()),
                     std::size_t(text.size()));
}

LPOLESTR CreateOLEString(const unsigned short* text)
{
    std::size_t count = 0;
    if (text) {
        while (text[count])
            ++count;
    }
    return copyUnits(text, count);
}

QString OLEStringToQString(const unsigned short* text)
{
    if (!text)
        return QString();
    qsizetype count = 0;
    while (text[count])
        ++count;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), count);
}

QUuid Guid2QUuid(const CFUUIDBytes& b)
{
    // The bytes are joined most significant first: 12 34 56 78 become 0x12345678.
    const auto* u = b.byte;
    return QUuid(uint(u[0]) << 24 | uint(u[1]) << 16 | uint(u[2]) << 8 | uint(u[3]),
                 ushort(u[4] << 8 | u[5]), ushort(u[6] << 8 | u[7]), u[8], u[9], u[10], u[11],
                 u[12], u[13], u[14], u[15]);
}

CFUUIDBytes QUuid2Guid(const QUuid& q)
{
    return MakeCFUUIDBytes(q.data1, q.data2, q.data3, q.data4[0], q.data4[1], q.data4[2],
                           q.data4[3], q.data4[4], q.data4[5], q.data4[6], q.data4[7]);
}

namespace {

// On success the caller owns a reference to both the point and the container and must release
// both; on failure both come back null and nothing is held.
IConnectionPoint* findConnectionPoint(IUnknown* source, const CFUUIDBytes& iid,
                                      IConnectionPointContainer** containerOut)
{
    *containerOut = nullptr;
    if (!source)
        return nullptr;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(source->QueryInterface(IID_IConnectionPointContainer,
                                      reinterpret_cast<void**>(&container))) ||
        !container)
        return nullptr;
    IConnectionPoint* point = nullptr;
    if (FAILED(container->FindConnectionPoint(iid, &point)) || !point) {
        container->Release();
        return nullptr;
    }
    *containerOut = container;
    return point;
}

} // namespace

bool ConnectionAdvise(IUnknown* source, CFUUIDBytes iid, IUnknown* sink, bool keepReference,
                      ULONG* cookie)
{
    IConnectionPointContainer* container = nullptr;
    IConnectionPoint* point = findConnectionPoint(source, iid, &container);
    if (!point)
        return false;
    const bool ok = SUCCEEDED(point->Advise(sink, cookie));
    point->Release();
    if (ok && !keepReference && sink)
        sink->Release();
    container->Release();
    return ok;
}

bool ConnectionUnadvise(IUnknown* source, CFUUIDBytes iid, IUnknown* sink, bool keepReference,
                        ULONG cookie)
{
    // Unadvise drops the connection point's reference, which ConnectionAdvise had already given
    // back. Taking it again first keeps the count level: 1, 2 here, 1 after Unadvise. Without it
    // the sink could be destroyed while still in use.
    if (!keepReference && sink)
        sink->AddRef();
    bool ok = false;
    IConnectionPointContainer* container = nullptr;
    if (IConnectionPoint* point = findConnectionPoint(source, iid, &container)) {
        ok = SUCCEEDED(point->Unadvise(cookie));
        point->Release();
        container->Release();
    }
    // The registration was not ended, so nobody consumed the reference added above.
    if (!keepReference && sink && !ok)
        sink->Release();
    return ok;
}
