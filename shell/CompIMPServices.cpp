#include "shell/CompIMPServices.h"

#include "server/NS_Utilities.h"

// Synchronisation, error texts and pictures come with the memory server's transfer
// support; until then the host is told they are not there.

CompIMPServices::CompIMPServices(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IMPServices>(outer, factoryID, registerFactory, IID_IMPServices, "CompIMPServices")
{
    Init_CompIMPServices();
}

HRESULT CompIMPServices::Init_CompIMPServices()
{
    m_lock = new QRecursiveMutex;
    return S_OK;
}

CompIMPServices::~CompIMPServices()
{
    delete m_lock;
}

HRESULT CompIMPServices::MPRecall(bool, IMPClientProgressHandler*, ULONG)
{
    return E_NOTIMPL;
}

HRESULT CompIMPServices::MPTranslateErrorCode(std::int32_t, unsigned short**)
{
    return E_NOTIMPL;
}

HRESULT CompIMPServices::MPTerminateRecall()
{
    return E_NOTIMPL;
}

HRESULT CompIMPServices::MPImageURL(unsigned short**, unsigned short**)
{
    return E_NOTIMPL;
}

HRESULT CompIMPServices::MPRecallFeatureSet(ULONG*, unsigned short**, ULONG*, bool*, ULONG*)
{
    return E_NOTIMPL;
}

QString CompIMPServices::moduleLocation() const
{
    // Any address inside the bundle finds it.
    static const int anchor = 0;
    return NS_Utilities::moduleLocation(&anchor);
}
