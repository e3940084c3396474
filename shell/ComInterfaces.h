#pragma once

// The component model between the host and the editor: status codes, interface
// identifiers, IUnknown and the interfaces the editor's components offer to the host.
// Every interface is an abstract class whose operations sit in the order given here;
// the host calls them through that order, so it must never change.
//
// Quantities that were 32 bits on the original system are spelled with fixed widths:
// ULONG is 32 bits, HRESULT a signed 32-bit status (negative means failure).

#include "platform/CoreFoundation.h"

#include <cstdint>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using REFIID = CFUUIDBytes;
using LPOLESTR = unsigned short*; // zero-terminated UTF-16 from malloc; the receiver frees it

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80000001u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x80000002u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80000003u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80000004u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_ABORT = HRESULT(0x80000007u);
constexpr HRESULT E_FAIL = HRESULT(0x80000008u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);

constexpr bool SUCCEEDED(HRESULT r)
{
    return r >= 0;
}
constexpr bool FAILED(HRESULT r)
{
    return r < 0;
}

// --- identifiers ---

// The published component model's.
constexpr CFUUIDBytes IID_IUnknown =
    MakeCFUUIDBytes(0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
constexpr CFUUIDBytes IID_IPropertyPage =
    MakeCFUUIDBytes(0xB196B28D, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
constexpr CFUUIDBytes IID_ISpecifyPropertyPages =
    MakeCFUUIDBytes(0xB196B28B, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
constexpr CFUUIDBytes IID_IConnectionPointContainer =
    MakeCFUUIDBytes(0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
constexpr CFUUIDBytes IID_IPersistStream =
    MakeCFUUIDBytes(0x00000109, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

// The host's plug-in model.
// IMPInitialise is also the editor's component type given to the factory.
constexpr CFUUIDBytes IID_IMPInitialise =
    MakeCFUUIDBytes(0x0958ECA1, 0x6709, 0x4267, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A);
constexpr CFUUIDBytes IID_IMPEventFilter =
    MakeCFUUIDBytes(0x0958ECA3, 0x6709, 0x4267, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A);
// Also the connection point through which the host reports port changes.
constexpr CFUUIDBytes IID_IMPNotificationSink =
    MakeCFUUIDBytes(0x0958ECAB, 0x6709, 0x4267, 0x96, 0x96, 0x33, 0xD5, 0x6F, 0xEC, 0x4F, 0x6A);
constexpr CFUUIDBytes IID_IMPServices =
    MakeCFUUIDBytes(0xFF804522, 0x7B40, 0x44D4, 0x8C, 0x42, 0xBE, 0xB6, 0x56, 0xA2, 0x81, 0x01);

// The editor's classes.
constexpr CFUUIDBytes CLSID_CompIMPInitialise =
    MakeCFUUIDBytes(0x968C91B8, 0x8CFE, 0x4815, 0x87, 0xA4, 0xA5, 0x6F, 0x89, 0x09, 0xA4, 0xD4);
constexpr CFUUIDBytes CLSID_CompIPropertyPage =
    MakeCFUUIDBytes(0x0674EE9F, 0xB17C, 0x43E8, 0xB4, 0xE7, 0x78, 0x85, 0xE7, 0x9A, 0x90, 0x10);

// Asked of a freshly created plug-in instance by the plug-in folder enumerator.
constexpr CFUUIDBytes IID_IMPPlugInInstance =
    MakeCFUUIDBytes(0x814B47E3, 0xF1BF, 0x4F0B, 0xBF, 0xA4, 0x2F, 0x52, 0xC0, 0x43, 0x83, 0xB7);

// --- types passed through the interfaces ---

struct IUnknown;
struct IMPAsyncOutput;
struct IMPEventQueue;
struct IMPClientProgressHandler;
struct IPropertyPageSite;
struct IStream;
struct tagMPQSTATUS;

enum _MPINITIALISE_MODE : std::int32_t
{
    MPINITIALISE_MODE_DEFAULT = 0,
};

using _MPTIME_FORMAT = std::int32_t;

// Four 32-bit edges.
struct tagRECT
{
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct tagSIZE
{
    std::int32_t cx;
    std::int32_t cy;
};

// The page's self-description. cb is the size the original record had on its 32-bit
// system (28), which hosts check; it is not sizeof of this layout.
struct tagPROPPAGEINFO
{
    ULONG cb;
    LPOLESTR pszTitle;
    tagSIZE size;
    LPOLESTR pszDocString;
    LPOLESTR pszHelpFile;
    ULONG dwHelpContext;
};

// A counted array of identifiers; pElems comes from malloc and the receiver frees it.
struct tagCAUUID
{
    ULONG cElems;
    CFUUIDBytes* pElems;
};

// A notification from the host: its first 16 bytes say what it is; the rest is the
// host's own.
struct tagMPMSG
{
    CFUUIDBytes identifier;
    ULONG parameter;
    void* data;
};

// The host's ports-changed notification.
constexpr CFUUIDBytes MPMSG_PortsChanged =
    MakeCFUUIDBytes(0x9DD48DE6, 0x9F3F, 0x4E80, 0xBC, 0xB5, 0x44, 0x82, 0xA5, 0xB5, 0x24, 0x0A);

struct ULARGE_INTEGER
{
    std::uint64_t QuadPart;
};

// --- interfaces ---

struct IUnknown
{
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IMPInitialise : IUnknown
{
    // flags: in and out; only bit 6 (0x40) survives the call.
    virtual HRESULT MPConnect(IUnknown* host, IMPAsyncOutput* output, _MPINITIALISE_MODE mode,
                              ULONG reserved, ULONG* flags) = 0;
    virtual HRESULT MPDisconnect() = 0;

protected:
    ~IMPInitialise() = default;
};

struct IMPEventFilter : IUnknown
{
    virtual HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) = 0;
    virtual HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT* input, _MPTIME_FORMAT* output,
                                              ULONG* supported) = 0;
    virtual HRESULT MPSetTimeFormat(_MPTIME_FORMAT format) = 0;

protected:
    ~IMPEventFilter() = default;
};

struct IMPServices : IUnknown
{
    virtual HRESULT MPRecall(bool toConsole, IMPClientProgressHandler* progress, ULONG flags) = 0;
    virtual HRESULT MPTranslateErrorCode(std::int32_t code, unsigned short** text) = 0;
    virtual HRESULT MPTerminateRecall() = 0;
    virtual HRESULT MPImageURL(unsigned short** first, unsigned short** second) = 0;
    virtual HRESULT MPRecallFeatureSet(ULONG* count, unsigned short** names, ULONG* third,
                                       bool* offline, ULONG* fifth) = 0;

protected:
    ~IMPServices() = default;
};

struct IPersist : IUnknown
{
    virtual HRESULT GetClassID(CFUUIDBytes* classID) = 0;

protected:
    ~IPersist() = default;
};

struct IPersistStream : IPersist
{
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;

protected:
    ~IPersistStream() = default;
};

struct IPropertyPage : IUnknown
{
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    // parentWindow is the host window's handle itself, not a pointer to one: on this
    // platform the host's QWidget (a QMainWindow to carry the editor directly) cast
    // to void**.
    virtual HRESULT Activate(void** parentWindow, const tagRECT* rect, bool modal) = 0;
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(tagPROPPAGEINFO* info) = 0;
    virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
    virtual HRESULT Show(unsigned int command) = 0;
    virtual HRESULT Move(const tagRECT* rect) = 0;
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;
    virtual HRESULT Help(const unsigned short* helpDirectory) = 0;
    // event points to the platform keyboard event (an EventRef).
    virtual HRESULT TranslateAccelerator(void** event) = 0;

protected:
    ~IPropertyPage() = default;
};

struct ISpecifyPropertyPages : IUnknown
{
    virtual HRESULT GetPages(tagCAUUID* pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

// What a plug-in instance that the plug-in folder enumerator creates must answer
// (IID_IMPPlugInInstance): its first operation readies the instance for the factory that made
// it and the type it was made as.
struct IMPPlugInInstance : IUnknown
{
    virtual HRESULT MPInitInstance(CFUUIDBytes factory, CFUUIDBytes type) = 0;

protected:
    ~IMPPlugInInstance() = default;
};

struct IMPNotificationSink : IUnknown
{
    virtual HRESULT MPNotify(const tagMPMSG& message) = 0;

protected:
    ~IMPNotificationSink() = default;
};

// The bundle's factory export: a new component for typeID (IID_IPropertyPage or
// IID_IMPInitialise) with one reference that belongs to the caller, or null.
using MacLoaderFactoryFunction = void* (*)(CFAllocatorRef allocator, CFUUIDRef typeID);
