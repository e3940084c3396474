#pragma once

#include "shell/ComUtilities.h"

#include "platform/CoreFoundation.h"

// What the host holds of every component: its count, read by the inner components of
// an aggregate to tell whether their outer object is still alive.
class TComponentCount
{
public:
    SInt32 referenceCount() const { return __atomic_load_n(&m_refCount, __ATOMIC_SEQ_CST); }

protected:
    SInt32 m_refCount = 1;
};

// The common part of the editor's components over the one interface each of them offers:
// reference counting, aggregation under an outer object, the non-delegating query and
// the optional factory registration.
template <class Interface>
class TComponent : public Interface, public TComponentCount
{
public:
    // outer: the aggregate's outer object, or null; not counted.
    TComponent(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory,
               const CFUUIDBytes& ownIID, const char* traceName)
        : m_outer(outer), m_outerCount(outer ? dynamic_cast<TComponentCount*>(outer) : nullptr),
          m_ownIID(ownIID), m_traceName(traceName)
    {
        CFUUIDRef id = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factoryID);
        if (registerFactory && id) {
            m_factoryID = static_cast<CFUUIDRef>(CFRetain(id));
            CFPlugInAddInstanceForFactory(m_factoryID);
        }
        if (id)
            CFRelease(id);
    }

    virtual ~TComponent() = default;

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (m_outer)
            return m_outer->QueryInterface(iid, out);
        return NonDelegatingQueryInterface(this, iid, out);
    }

    ULONG AddRef() override
    {
        if (m_outer)
            return m_outer->AddRef();
        const SInt32 count = InterlockedExchangeAdd(&m_refCount, 1);
        COMPRINTF("%s:: AddRef() yields:%d", m_traceName, int(count));
        return ULONG(count);
    }

    // While the outer object lives, its count is the aggregate's; once it is being
    // destroyed (its count is 0) the inner components fall back on their own counts
    // and die with it.
    ULONG Release() override
    {
        if (m_outer && outerAlive())
            return m_outer->Release();
        const SInt32 count = InterlockedExchangeAdd(&m_refCount, -1);
        COMPRINTF("%s:: Release() yields:%d", m_traceName, int(count));
        if (count == 0) {
            CFUUIDRef factoryID = m_factoryID;
            delete this;
            if (factoryID) {
                CFPlugInRemoveInstanceForFactory(factoryID);
                CFRelease(factoryID);
            }
        }
        return ULONG(count);
    }

    // IUnknown and the component's own interface answer the component itself.
    virtual HRESULT NonDelegatingQueryInterface(IUnknown* self, CFUUIDBytes iid, void** out)
    {
        if (!out)
            return E_INVALIDARG;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, m_ownIID)) {
            AddRef();
            *out = static_cast<Interface*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    IUnknown* outerUnknown() const { return m_outer; }

protected:
    bool outerAlive() const { return !m_outerCount || m_outerCount->referenceCount() != 0; }

private:
    IUnknown* m_outer = nullptr;
    const TComponentCount* m_outerCount = nullptr;
    CFUUIDBytes m_ownIID;
    CFUUIDRef m_factoryID = nullptr;
    const char* m_traceName;
};
