#pragma once

#include "shell/TComponent.h"

// Keeps the editor's state inside the host's documents.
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
};
