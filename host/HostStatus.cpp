/*
 * Turns status codes into the text of the host's output lines, compares interface identifiers and
 * takes over strings the editor allocated.
 */
#include "host/HostStatus.h"

#include <cstdlib>
#include <cstring>

namespace {

// Only the digits are upper-cased, the prefix stays as it is: 5 gives 0x00000005.
QString hex32(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, u'0');
}

// Null for a code not listed; statusText() then shows the number alone.
const char* statusName(HRESULT status)
{
    switch (status) {
    case S_OK:
        return "S_OK";
    case S_FALSE:
        return "S_FALSE";
    case E_NOTIMPL:
        return "E_NOTIMPL";
    case E_OUTOFMEMORY:
        return "E_OUTOFMEMORY";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    case E_NOINTERFACE:
        return "E_NOINTERFACE";
    case E_ABORT:
        return "E_ABORT";
    case E_FAIL:
        return "E_FAIL";
    case E_UNEXPECTED:
        return "E_UNEXPECTED";
    case E_POINTER:
        return "E_POINTER";
    case CONNECT_E_NOCONNECTION:
        return "CONNECT_E_NOCONNECTION";
    case CONNECT_E_CANNOTCONNECT:
        return "CONNECT_E_CANNOTCONNECT";
    default:
        return nullptr;
    }
}

} // namespace

QString statusText(HRESULT status)
{
    const char* name = statusName(status);
    if (status == S_OK || status == S_FALSE)
        return QString::fromLatin1(name);
    const QString code = hex32(quint32(status));
    return name ? code + u' ' + QString::fromLatin1(name) : code;
}

bool sameIdentifier(const CFUUIDBytes& a, const CFUUIDBytes& b)
{
    // sizeof takes the size of the whole array, so every byte counts.
    return std::memcmp(a.byte, b.byte, sizeof a.byte) == 0;
}

QString takeOleString(LPOLESTR text)
{
    if (!text)
        return QString();
    const QString result = QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    // The text was copied above; the caller must not use the pointer after this.
    std::free(text);
    return result;
}
