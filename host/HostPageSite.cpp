#include "host/HostPageSite.h"

#include "host/HostStatus.h"

namespace {

// The published component model's identifier of the page site.
constexpr CFUUIDBytes IID_IPropertyPageSite =
    MakeCFUUIDBytes(0xB196B28C, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

} // namespace

HRESULT HostPageSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (sameIdentifier(iid, IID_IUnknown) || sameIdentifier(iid, IID_IPropertyPageSite)) {
        AddRef();
        *out = static_cast<IPropertyPageSite*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT HostPageSite::GetLocaleID(ULONG* locale)
{
    if (!locale)
        return E_POINTER;
    *locale = 0x0409; // English (United States), the editor's only language
    return S_OK;
}

HRESULT HostPageSite::GetPageContainer(IUnknown** container)
{
    if (container)
        *container = nullptr;
    return E_NOTIMPL;
}
