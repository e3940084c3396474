#pragma once

#include "shell/HostInterfaces.h"

#include <atomic>

// The site the host gives the property page: an object of its own, as a property frame's
// site is, so that what the page holds of it is told apart from what the connection holds
// of the host. The editor holds it and never calls it; it answers what a plain frame would.
class HostPageSite final : public IPropertyPageSite
{
public:
    HostPageSite() = default;
    HostPageSite(const HostPageSite&) = delete;
    HostPageSite& operator=(const HostPageSite&) = delete;
    ~HostPageSite() = default;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return ULONG(++m_refCount); }
    ULONG Release() override { return ULONG(--m_refCount); }
    // 1 when the page holds none of it.
    int references() const { return m_refCount.load(); }

    HRESULT OnStatusChange(ULONG) override { return S_OK; }
    HRESULT GetLocaleID(ULONG* locale) override;
    HRESULT GetPageContainer(IUnknown** container) override;
    HRESULT TranslateAccelerator(void**) override { return S_FALSE; }

private:
    std::atomic<int> m_refCount{1};
};
