#pragma once

// The host's side of the component model: the interfaces of the host that the editor
// calls, and the records that pass through them. A host program implements these; the
// editor calls only the operations named in the comments and relies on nothing else.

#include "shell/ComInterfaces.h"
#include "transport/MPEvent.h"

#include <cstddef>
#include <cstdint>

// --- identifiers of host interfaces, queried on the host object ---

constexpr CFUUIDBytes IID_IMPPortList =
    MakeCFUUIDBytes(0x0958ECA9, 0x6709, 0x4267, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A);
constexpr CFUUIDBytes IID_IMPPortReservation =
    MakeCFUUIDBytes(0xD2CB5842, 0xC52D, 0x421A, 0x85, 0x47, 0xF5, 0xCB, 0x3A, 0xEB, 0x2E, 0x6C);
constexpr CFUUIDBytes IID_IMPHostOption =
    MakeCFUUIDBytes(0xED160025, 0xEE78, 0x4BA1, 0xAD, 0xDF, 0x85, 0x4E, 0x88, 0x3C, 0xBE, 0x39);

// --- MIDI events: the event record and its types (transport/MPEvent.h) ---

// The status of an event batch. The editor reads only the flags byte at offset 24; it
// looks at a batch only when MPQSTATUS_Events (bit 6) is set there.
struct tagMPQSTATUS
{
    std::uint8_t host[24];
    std::uint8_t flags; // 24
    std::uint8_t more[7];
};
static_assert(offsetof(tagMPQSTATUS, flags) == 24, "host status record layout");
constexpr std::uint8_t MPQSTATUS_Events = 0x40;

// --- MIDI ports ---

// One port as the host lists it.
struct tagMPPORTRECORD
{
    std::uint32_t number; // port number; 0 never names a port
    CFUUIDBytes identity; // 4
    unsigned short* name; // zero-terminated UTF-16 from malloc, or null
};

// A port list: filled by the host, freed by the editor (each name, then the array,
// with free()).
struct tagMPPORTDATA
{
    ULONG count;
    tagMPPORTRECORD* ports; // count records from malloc
};

// The host's MIDI output.
struct IMPAsyncOutput : IUnknown
{
    // Takes count events; their data stays the caller's. 0 when the host took them.
    virtual HRESULT MPOutput(const tagMPEVENT* events, ULONG count) = 0;

protected:
    ~IMPAsyncOutput() = default;
};

// A batch of incoming events, handed to the editor's event filter.
struct IMPEventQueue : IUnknown
{
    // Not called by the editor.
    virtual HRESULT MPEventCount(ULONG* count) = 0;
    // The first event of a type within mask: *found becomes nonzero when one is
    // delivered into *event, *more nonzero when further events follow. The event's
    // data then belongs to the caller (for types of MPEVENT_OwnsDataMask).
    virtual HRESULT MPGetFirstEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) = 0;
    // The next event, as MPGetFirstEvent.
    virtual HRESULT MPGetNextEvent(ULONG* found, tagMPEVENT* event, ULONG* more, ULONG mask) = 0;

protected:
    ~IMPEventQueue() = default;
};

// IID_IMPPortList: the host's ports.
struct IMPPortList : IUnknown
{
    // direction 0 inputs, 1 outputs; fills *ports (the caller frees it).
    virtual HRESULT MPGetPorts(ULONG direction, tagMPPORTDATA* ports) = 0;

protected:
    ~IMPPortList() = default;
};

// Codes of MPReservePort.
constexpr ULONG MPRESERVE_Free = 0;
constexpr ULONG MPRESERVE_Reserve = 1;
constexpr ULONG MPRESERVE_Change = 3;

// IID_IMPPortReservation: a client reserves the ports it uses.
struct IMPPortReservation : IUnknown
{
    // Not called by the editor.
    virtual HRESULT MPReservationState(const CFUUIDBytes* port, ULONG* state) = 0;
    virtual HRESULT MPReservationOwner(const CFUUIDBytes* port, CFUUIDBytes* client) = 0;
    virtual HRESULT MPReservationCount(ULONG* count) = 0;
    virtual HRESULT MPReleaseAll(const CFUUIDBytes* client) = 0;
    // code MPRESERVE_Free, _Reserve or _Change for port, on behalf of client (the editor's
    // CLSID_CompIMPInitialise) and its object; the two other arguments are 0.
    virtual HRESULT MPReservePort(ULONG code, const CFUUIDBytes* port, ULONG reserved1,
                                  const CFUUIDBytes* client, IUnknown* clientObject,
                                  ULONG reserved2) = 0;

protected:
    ~IMPPortReservation() = default;
};

// IID_IMPHostOption: the host's options at connect.
struct IMPHostOption : IUnknown
{
    // *options arrives as 0; bit 0 set asks the editor's event filter for its host mode.
    virtual HRESULT MPGetOptions(ULONG* options) = 0;

protected:
    ~IMPHostOption() = default;
};

// --- connection points (the published component model's) ---

struct IConnectionPoint;
struct IEnumConnectionPoints;
struct IEnumConnections;

struct IConnectionPointContainer : IUnknown
{
    // Not called by the editor.
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    // A counted connection point for iid.
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

struct IConnectionPoint : IUnknown
{
    // Not called by the editor.
    virtual HRESULT GetConnectionInterface(CFUUIDBytes* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // Holds one reference of sink until Unadvise.
    virtual HRESULT Advise(IUnknown* sink, ULONG* cookie) = 0;
    virtual HRESULT Unadvise(ULONG cookie) = 0;
    // Not called by the editor.
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

// --- the property page's site; held by the editor, never called ---

struct IPropertyPageSite : IUnknown
{
    virtual HRESULT OnStatusChange(ULONG flags) = 0;
    virtual HRESULT GetLocaleID(ULONG* locale) = 0;
    virtual HRESULT GetPageContainer(IUnknown** container) = 0;
    virtual HRESULT TranslateAccelerator(void** event) = 0;

protected:
    ~IPropertyPageSite() = default;
};

// --- streams of the host's documents ---

struct IStream : IUnknown
{
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

protected:
    ~IStream() = default;
};

// --- progress of a whole synchronisation ---

struct IMPClientProgressHandler : IUnknown
{
    // text: zero-terminated UTF-16, the caller's.
    virtual HRESULT MPProgress(IUnknown* source, std::int32_t current, std::int32_t total,
                               unsigned short* text) = 0;
    // A transfer failed with status.
    virtual HRESULT MPProgressFailed(IUnknown* source, HRESULT status) = 0;

protected:
    ~IMPClientProgressHandler() = default;
};
