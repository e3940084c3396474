/*
 * Plays the host's side of the COM interfaces, so that a test can drive the code under it and then
 * read what happened from public fields. The way in is FakeHost's QueryInterface, which hands out
 * the host's own member objects; its container leads on to the connection point that holds the
 * sinks. Fields such as hasContainer, hasPoint and refuseAdvise are set before the call to make
 * one chosen step fail. FakeOutput and FakeQueue are no part of the host, and a test passes them
 * in itself. The fakes share the counting of FakeCounted, so a leaked or surplus reference shows
 * as a count other than 1.
 */
#pragma once

// A small host for the tests: a host object with connection points, port lists, port
// reservation and options, an asynchronous output that records what it is given, and
// an event queue over a list of events.

#include "shell/ComUtilities.h"
#include "shell/HostInterfaces.h"

#include <QList>
#include <QString>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

// Counts its own references; never deletes itself (the test owns it).
template <class Interface>
class FakeCounted : public Interface
{
public:
    virtual ~FakeCounted() = default;
    ULONG AddRef() override { return ULONG(++refs); }
    // Reaching zero frees nothing, so a fake can live on the stack or as a member of another fake.
    // The calls are counted apart from refs because refs alone cannot tell an AddRef and Release
    // pair from no call at all.
    ULONG Release() override
    {
        ++releases;
        return ULONG(--refs);
    }
    // The 1 stands for the test's own reference; code that gives back what it takes leaves the
    // count at 1 again.
    std::atomic<int> refs{1};
    std::atomic<int> releases{0};
};

class FakeSink : public FakeCounted<IUnknown>
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
};

class FakeConnectionPoint : public FakeCounted<IConnectionPoint>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT GetConnectionInterface(CFUUIDBytes*) override { return E_NOTIMPL; }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    // On success the point holds one reference to the sink until Unadvise. A refusal takes no
    // reference and leaves the cookie unwritten, but is still counted in adviseCalls.
    HRESULT Advise(IUnknown* sink, ULONG* cookie) override
    {
        ++adviseCalls;
        if (refuseAdvise || !sink)
            return E_FAIL;
        sink->AddRef();
        sinks.push_back(sink);
        *cookie = ULONG(nextCookie++);
        cookies.push_back(*cookie);
        return S_OK;
    }
    HRESULT Unadvise(ULONG cookie) override
    {
        for (int i = 0; i < int(cookies.size()); ++i) {
            if (cookies[i] == cookie) {
                // The pointer is read before the erase, which would move another sink into slot i
                // or leave the slot past the end.
                IUnknown* sink = sinks[i];
                sinks.erase(sinks.begin() + i);
                cookies.erase(cookies.begin() + i);
                sink->Release();
                return S_OK;
            }
        }
        return E_FAIL;
    }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    bool refuseAdvise = false;
    int adviseCalls = 0;
    // Starts above zero, so a cookie variable still at its initial 0 cannot pass for one that was
    // handed out.
    int nextCookie = 7;
    // Runs parallel to cookies: the entries at one index belong together, so both vectors must
    // grow and shrink in step.
    std::vector<IUnknown*> sinks;
    std::vector<ULONG> cookies;
};

class FakeContainer : public FakeCounted<IConnectionPointContainer>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // The reference is taken for the caller, who must release it. The point itself is a member and
    // lives as long as the container.
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        if (!hasPoint || !IsEqualIID(iid, IID_IMPNotificationSink)) {
            *point = nullptr;
            return E_FAIL;
        }
        connectionPoint.AddRef();
        *point = &connectionPoint;
        return S_OK;
    }
    bool hasPoint = true;
    FakeConnectionPoint connectionPoint;
};

struct FakePort
{
    std::uint32_t number;
    CFUUIDBytes identity;
    QString name;
};

class FakePortList : public FakeCounted<IMPPortList>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Zero asks for the inputs, any other direction for the outputs. The array and its names are
    // made anew for the call and not kept here, so they pass to the caller.
    HRESULT MPGetPorts(ULONG direction, tagMPPORTDATA* list) override
    {
        const QList<FakePort>& ports = direction ? outputs : inputs;
        list->count = ULONG(ports.size());
        // An empty list still gets room for one record, because malloc of zero bytes may answer
        // null; the caller then sees a count of 0 with a valid pointer.
        list->ports = static_cast<tagMPPORTRECORD*>(
            std::malloc(sizeof(tagMPPORTRECORD) * std::size_t(ports.size() ? ports.size() : 1)));
        for (int i = 0; i < ports.size(); ++i) {
            list->ports[i].number = ports[i].number;
            list->ports[i].identity = ports[i].identity;
            list->ports[i].name = CreateOLEString(ports[i].name);
        }
        return S_OK;
    }
    QList<FakePort> inputs;
    QList<FakePort> outputs;
};

class FakeReservation : public FakeCounted<IMPPortReservation>
{
public:
    struct Call
    {
        ULONG code;
        CFUUIDBytes port;
    };
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT MPReservationState(const CFUUIDBytes*, ULONG*) override { return E_NOTIMPL; }
    HRESULT MPReservationOwner(const CFUUIDBytes*, CFUUIDBytes*) override { return E_NOTIMPL; }
    HRESULT MPReservationCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT MPReleaseAll(const CFUUIDBytes*) override { return E_NOTIMPL; }
    // The request is recorded before the answer is chosen, so calls holds refused requests too.
    // Refusal goes by the code alone: with 2 in refuse, a request with code 2 fails for whichever
    // port it names. The port must not be null, while the client may be.
    HRESULT MPReservePort(ULONG code, const CFUUIDBytes* port, ULONG, const CFUUIDBytes* client,
                          IUnknown*, ULONG) override
    {
        calls.push_back(Call{code, *port});
        if (client && IsEqualIID(*client, CLSID_CompIMPInitialise))
            ++fromEditor;
        return refuse.contains(int(code)) ? E_FAIL : S_OK;
    }
    std::vector<Call> calls;
    QList<int> refuse;
    int fromEditor = 0;
};

class FakeOption : public FakeCounted<IMPHostOption>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT MPGetOptions(ULONG* options) override
    {
        *options = value;
        return S_OK;
    }
    ULONG value = 1;
};

class FakeOutput : public FakeCounted<IMPAsyncOutput>
{
public:
    struct Sent
    {
        tagMPEVENT event;
        // The pointer as it was passed, fit for comparing but not for reading later, since the
        // sender may free its buffer after the call. The bytes field is a copy made during the
        // call.
        const void* data;
        QByteArray bytes;
    };
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT MPOutput(const tagMPEVENT* events, ULONG count) override
    {
        for (ULONG i = 0; i < count; ++i)
            sent.push_back(Sent{
                events[i], events[i].data,
                QByteArray(reinterpret_cast<const char*>(events[i].data), int(events[i].length))});
        return S_OK;
    }
    std::vector<Sent> sent;
};

class FakeHost : public FakeCounted<IUnknown>
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        IUnknown* found = nullptr;
        if (IsEqualIID(iid, IID_IUnknown))
            found = this;
        else if (IsEqualIID(iid, IID_IConnectionPointContainer) && hasContainer)
            found = &container;
        else if (IsEqualIID(iid, IID_IMPPortList) && hasPortList)
            found = &portList;
        else if (IsEqualIID(iid, IID_IMPPortReservation) && hasReservation)
            found = &reservation;
        else if (IsEqualIID(iid, IID_IMPHostOption) && hasOption)
            found = &option;
        if (!found) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The reference is counted on the member that answers, not on the host, so a test must
        // look at that member's refs to find a leak. A member does not lead back to the host: its
        // own QueryInterface refuses.
        found->AddRef();
        *out = found;
        return S_OK;
    }

    bool hasContainer = true;
    bool hasPortList = true;
    bool hasReservation = true;
    bool hasOption = true;
    FakeContainer container;
    FakePortList portList;
    FakeReservation reservation;
    FakeOption option;
};

class FakeQueue : public FakeCounted<IMPEventQueue>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT MPEventCount(ULONG* count) override
    {
        *count = ULONG(events.size());
        return S_OK;
    }
    // Rewinds and then reads like any other call, so it adds one to calls: four events read by one
    // first and three next calls give 4.
    HRESULT MPGetFirstEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) override
    {
        next = 0;
        return MPGetNextEvent(found, event, more, mask);
    }
    // The mask is recorded but not applied, so events of other types come out as well. With two
    // events the answers are found 1 and more 1, then found 1 and more 0, then found 0 with the
    // event left unwritten. The event is copied with its data pointer, and the queue does not free
    // that data.
    HRESULT MPGetNextEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) override
    {
        ++calls;
        lastMask = mask;
        if (next >= int(events.size())) {
            *found = 0;
            *more = 0;
            return S_OK;
        }
        *event = events[std::size_t(next++)];
        *found = 1;
        *more = next < int(events.size()) ? 1 : 0;
        return S_OK;
    }

    // A System Exclusive event whose data (behind the 0xF0) comes from malloc.
    static tagMPEVENT event(std::uint32_t type, std::uint32_t port, const QByteArray& data)
    {
        tagMPEVENT e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.port = port;
        e.length = std::uint32_t(data.size());
        // The extra byte keeps the request above zero for empty data; it is not part of the
        // event's length.
        auto* bytes = static_cast<std::uint8_t*>(std::malloc(std::size_t(data.size()) + 1));
        std::memcpy(bytes, data.constData(), std::size_t(data.size()));
        e.data = bytes;
        return e;
    }

    std::vector<tagMPEVENT> events;
    // Index of the next event to hand out. Events from here on have not been given to a reader, so
    // their data is still the test's to free.
    int next = 0;
    int calls = 0;
    ULONG lastMask = 0;
};

inline tagMPQSTATUS statusWithFlags(std::uint8_t flags)
{
    tagMPQSTATUS s;
    std::memset(&s, 0, sizeof s);
    s.flags = flags;
    return s;
}

// Three ports each way, numbered 3, 4 and 5 in and 6, 7 out.
inline void addStandardPorts(FakeHost& host)
{
    // Tests pick ports by position, such as inputs[1] for number 4 and outputs[0] for number 6, so
    // the order matters as much as the numbers. No number occurs in both directions, which makes a
    // mix-up of input and output visible.
    host.portList.inputs = {
        {3, MakeCFUUIDBytes(0x11111111, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8),
         QStringLiteral("Console In")},
        {4, MakeCFUUIDBytes(0x22222222, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8), QStringLiteral("Other In")},
        {5, MakeCFUUIDBytes(0x33333333, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8), QStringLiteral("Third In")},
    };
    host.portList.outputs = {
        {6, MakeCFUUIDBytes(0x44444444, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8),
         QStringLiteral("Console Out")},
        {7, MakeCFUUIDBytes(0x55555555, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8), QStringLiteral("Other Out")},
    };
}
