/*
 * Answers the host's question about property pages with a single class identifier, that of
 * CompIPropertyPage, which the host can then create to show the editor.
 */
#include "shell/CompISpecifyPropertyPages.h"

#include <cstdlib>

CompISpecifyPropertyPages::CompISpecifyPropertyPages(IUnknown* outer, CFUUIDBytes factoryID,
                                                     bool registerFactory)
    : TComponent<ISpecifyPropertyPages>(outer, factoryID, registerFactory,
                                        IID_ISpecifyPropertyPages, "CompISpecifyPropertyPages")
{
    Init_CompISpecifyPropertyPages();
}

CompISpecifyPropertyPages::~CompISpecifyPropertyPages() = default;

HRESULT CompISpecifyPropertyPages::GetPages(tagCAUUID* pages)
{
    if (!pages)
        return E_OUTOFMEMORY;
    pages->cElems = 1;
    // The array passes to the caller, who frees it, so it has to be heap memory and not the
    // address of a constant.
    pages->pElems = static_cast<CFUUIDBytes*>(std::malloc(sizeof(CFUUIDBytes)));
    if (!pages->pElems)
        return E_OUTOFMEMORY;
    pages->pElems[0] = CLSID_CompIPropertyPage;
    return S_OK;
}
