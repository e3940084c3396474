#include "shell/CompIPersistStream.h"

// The editor document the stream carries comes with the memory server's document
// support; until then the host is told that nothing is kept.

CompIPersistStream::CompIPersistStream(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IPersistStream>(outer, factoryID, registerFactory, IID_IPersistStream,
                                 "CompIPersistStream")
{
    Init_CompIPersistStream();
}

CompIPersistStream::~CompIPersistStream() = default;

HRESULT CompIPersistStream::GetClassID(CFUUIDBytes*)
{
    return E_NOTIMPL;
}

HRESULT CompIPersistStream::IsDirty()
{
    return E_NOTIMPL;
}

HRESULT CompIPersistStream::Load(IStream*)
{
    return E_NOTIMPL;
}

HRESULT CompIPersistStream::Save(IStream*, bool)
{
    return E_NOTIMPL;
}

HRESULT CompIPersistStream::GetSizeMax(ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}
