/*
 * Lets the host store the editor's state in its own documents. Each call finds the memory server
 * through the outer initialise component and leaves the stream's format to TPersistBlock. Load and
 * Save fail with E_FAIL when either the server or the stream is missing.
 */
#include "shell/CompIPersistStream.h"

#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/TPersistBlock.h"

CompIPersistStream::CompIPersistStream(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IPersistStream>(outer, factoryID, registerFactory, IID_IPersistStream,
                                 "CompIPersistStream")
{
    Init_CompIPersistStream();
}

CompIPersistStream::~CompIPersistStream() = default;

CompIMPInitialise* CompIPersistStream::owner() const
{
    // Null both without an outer object and when the outer object is of another type, so callers
    // must check.
    return dynamic_cast<CompIMPInitialise*>(outerUnknown());
}

TMemAPIBasic* CompIPersistStream::server() const
{
    CompIMPInitialise* initialise = owner();
    return initialise ? initialise->memoryServer() : nullptr;
}

HRESULT CompIPersistStream::GetClassID(CFUUIDBytes* classID)
{
    if (!classID || !owner())
        return E_FAIL;
    *classID = CompIMPInitialise::guid;
    return S_OK;
}

HRESULT CompIPersistStream::IsDirty()
{
    // The host takes anything but S_OK as clean; S_FALSE is not what it was ever told.
    TMemAPIBasic* memory = server();
    return memory && memory->documentDirty() ? S_OK : E_FAIL;
}

HRESULT CompIPersistStream::Load(IStream* stream)
{
    TMemAPIBasic* memory = server();
    if (!memory || !stream)
        return E_FAIL;
    return TPersistBlock::load(*memory, stream);
}

HRESULT CompIPersistStream::Save(IStream* stream, bool clearDirty)
{
    TMemAPIBasic* memory = server();
    if (!memory || !stream)
        return E_FAIL;
    return TPersistBlock::save(*memory, stream, clearDirty);
}

HRESULT CompIPersistStream::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_FAIL;
    // A fixed upper bound that needs no server, so the host can ask before the editor is
    // connected.
    size->QuadPart = TPersistBlock::kSizeMax;
    return S_OK;
}
