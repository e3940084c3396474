#pragma once

#include "shell/HostInterfaces.h"
#include "shell/TCOMPtr.h"
#include "shell/TComponent.h"

#include "qt3compat/qguardedptr.h"

class CompIEditorScripting;
class CompIMPEventFilter;
class CompIMPNotificationSink;
class CompIMPServices;
class CompIPersistStream;
class CompISpecifyPropertyPages;
class TInputOutput;
class TMemAPIBasic;

// The component the host creates for the editor: the outer object of the editor's
// aggregate. It starts the shared framework, and on connect builds the port object and
// the editor's memory server.
class CompIMPInitialise : public TComponent<IMPInitialise>
{
public:
    static constexpr CFUUIDBytes guid = CLSID_CompIMPInitialise;

    CompIMPInitialise(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIMPInitialise() override;

    HRESULT MPConnect(IUnknown* host, IMPAsyncOutput* output, _MPINITIALISE_MODE mode,
                      ULONG reserved, ULONG* flags) override;
    HRESULT MPDisconnect() override;

    HRESULT NonDelegatingQueryInterface(IUnknown* self, CFUUIDBytes iid, void** out) override;
    HRESULT AggrQueryInterface(CFUUIDBytes iid, void** out);

    TInputOutput* inputOutput() const;
    TMemAPIBasic* memoryServer() const { return m_server; }
    IUnknown* host() const { return m_host.get(); }
    CompIMPEventFilter* eventFilter() const { return m_eventFilter.get(); }

    // Delivers the platform keyboard event *event to the widget that should have it.
    bool key(void** event);

    static void InitializeFramework();
    static void TerminateFramework();

private:
    HRESULT Init_CompIMPInitialise();
    // counted false: the caller is the destructor, whose object must not gain a
    // reference from the marshaller that carries the call.
    HRESULT disconnect(bool counted);
    void detachPortObject();

    TCOMPtr<CompIMPNotificationSink> m_notificationSink;
    TCOMPtr<CompISpecifyPropertyPages> m_pageSpecifier;
    TMemAPIBasic* m_server = nullptr;
    TCOMPtr<CompIMPEventFilter> m_eventFilter;
    TCOMPtr<CompIPersistStream> m_persistStream;
    TCOMPtr<CompIMPServices> m_services;
    TCOMPtr<CompIEditorScripting> m_scripting;
    QGuardedPtr<TInputOutput> m_inputOutput;
    TCOMPtr<IUnknown> m_host;
    TCOMPtr<IMPAsyncOutput> m_output;
    ULONG m_cookie = 0;
};
