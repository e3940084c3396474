#pragma once

#include "shell/ComInterfaces.h"

// One interface of the host object, as a tear-off part: its identity and its count are
// the host object's, so every part answers the same queries and counts on one object.
template <class Interface>
class HostPart : public Interface
{
public:
    explicit HostPart(IUnknown& outer) : m_outer(outer) {}
    HostPart(const HostPart&) = delete;
    HostPart& operator=(const HostPart&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        return m_outer.QueryInterface(iid, out);
    }
    ULONG AddRef() override { return m_outer.AddRef(); }
    ULONG Release() override { return m_outer.Release(); }

protected:
    ~HostPart() = default;
    IUnknown& outer() const { return m_outer; }

private:
    IUnknown& m_outer;
};
