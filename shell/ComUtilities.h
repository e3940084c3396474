#pragma once

// The identifier, string and connection-point helpers shared by the components.

#include "shell/ComInterfaces.h"

#include <QString>
#include <QUuid>

// The debug trace of the components; prints nothing in a release build.
void COMPRINTF(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool IsEqualIID(const CFUUIDBytes& a, const CFUUIDBytes& b);

// A new zero-terminated UTF-16 string from malloc, which the receiver frees; null when
// memory runs out.
LPOLESTR CreateOLEString(const QString& text);
// The same from a zero-terminated UTF-16 string; a null source gives an empty string.
LPOLESTR CreateOLEString(const unsigned short* text);
// The text of a zero-terminated UTF-16 string; empty for null.
QString OLEStringToQString(const unsigned short* text);

QUuid Guid2QUuid(const CFUUIDBytes& bytes);
CFUUIDBytes QUuid2Guid(const QUuid& uuid);

// Registers sink at source's connection point for iid. With keepReference false the
// connection point's own reference is given back, so that the registration does not
// keep the sink alive.
bool ConnectionAdvise(IUnknown* source, CFUUIDBytes iid, IUnknown* sink, bool keepReference,
                      ULONG* cookie);
bool ConnectionUnadvise(IUnknown* source, CFUUIDBytes iid, IUnknown* sink, bool keepReference,
                        ULONG cookie);

// An inner component's own answer to a query, whatever its outer object is.
template <class Inner>
HRESULT ProxyQueryInterface(Inner* inner, CFUUIDBytes iid, void** out)
{
    if (!inner)
        return E_NOINTERFACE;
    return inner->NonDelegatingQueryInterface(inner, iid, out);
}
