#pragma once

#include "shell/TComponent.h"

class CompIMPInitialise;
class TMemAPIBasic;

// Keeps the editor's state inside the host's documents: one block of the host's stream that
// carries the memory server's editor document.
class CompIPersistStream : public TComponent<IPersistStream>
{
public:
    CompIPersistStream(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIPersistStream() override;

    HRESULT GetClassID(CFUUIDBytes* classID) override;
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, bool clearDirty) override;
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override;

private:
    HRESULT Init_CompIPersistStream() { return S_OK; }
    // The outer initialise component and its memory server; null when there is none.
    CompIMPInitialise* owner() const;
    TMemAPIBasic* server() const;
};
