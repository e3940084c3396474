#pragma once

#include "shell/TComponent.h"

// Tells the host which property page shows the editor.
class CompISpecifyPropertyPages : public TComponent<ISpecifyPropertyPages>
{
public:
    CompISpecifyPropertyPages(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompISpecifyPropertyPages() override;

    HRESULT GetPages(tagCAUUID* pages) override;

private:
    HRESULT Init_CompISpecifyPropertyPages() { return S_OK; }
};
