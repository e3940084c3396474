// A plug-in for the plug-in folder enumerator's tests: two factories, one whose instances
// answer IMPPlugInInstance and one whose instances answer nothing. The test reads what was
// made and what is still alive through the counters below.
#include "shell/ComInterfaces.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_alive{0};
std::atomic<int> g_readied{0};
CFUUIDBytes g_factory{};
CFUUIDBytes g_type{};

bool same(const CFUUIDBytes& a, const CFUUIDBytes& b)
{
    return std::memcmp(a.byte, b.byte, 16) == 0;
}

// Starts with one reference, which belongs to whoever called the factory, and deletes itself when
// the last is released. An instance made with ready false answers IUnknown alone.
class Instance final : public IMPPlugInInstance
{
public:
    explicit Instance(bool ready) : m_ready(ready) { ++g_alive; }
    ~Instance() { --g_alive; }

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (same(iid, IID_IUnknown) || (m_ready && same(iid, IID_IMPPlugInInstance))) {
            AddRef();
            *out = static_cast<IMPPlugInInstance*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ULONG(++m_refs); }
    ULONG Release() override
    {
        // The new count is kept in a local because the object may be gone by the return, when
        // m_refs can no longer be read.
        const int left = --m_refs;
        if (left == 0)
            delete this;
        return ULONG(left);
    }
    HRESULT MPInitInstance(CFUUIDBytes factory, CFUUIDBytes type) override
    {
        // The counter runs over all instances, while the two ids keep just the latest call's
        // values.
        ++g_readied;
        g_factory = factory;
        g_type = type;
        return S_OK;
    }

private:
    std::atomic<int> m_refs{1};
    bool m_ready;
};

} // namespace

extern "C" {

// C linkage and default visibility keep the plain name findable in the built module. The result is
// an IUnknown pointer passed as void, so the caller must cast it back to that type.
__attribute__((visibility("default"))) void* TestPlugInFactory(CFAllocatorRef, CFUUIDRef)
{
    return static_cast<IUnknown*>(new Instance(true));
}

__attribute__((visibility("default"))) void* BarePlugInFactory(CFAllocatorRef, CFUUIDRef)
{
    return static_cast<IUnknown*>(new Instance(false));
}

__attribute__((visibility("default"))) int TestPlugInAlive()
{
    return g_alive;
}

__attribute__((visibility("default"))) int TestPlugInReadied(CFUUIDBytes* factory,
                                                             CFUUIDBytes* type)
{
    *factory = g_factory;
    *type = g_type;
    return g_readied;
}
}
