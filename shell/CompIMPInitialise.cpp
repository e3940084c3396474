#include "shell/CompIMPInitialise.h"

#include "shell/CompIEditorScripting.h"

#include "appserver/CAppServer.h"
#include "editors/channel/ChannelStrip.h"
#include "images/CImageServer.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPEventFilter.h"
#include "shell/CompIMPNotificationSink.h"
#include "shell/CompIMPServices.h"
#include "shell/CompIPersistStream.h"
#include "shell/CompISpecifyPropertyPages.h"
#include "shell/HostCallMarshallers.h"
#include "shell/SendKeyEvent.h"
#include "shell/TInputOutput.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/EditorWindows.h"
#include "windows/MainMixerLayerWindow.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <memory>

#if __has_include("model/NS_LookupUtility.h")
#include "model/NS_LookupUtility.h"
#define CONSOLE_HAS_NAME_MAP 1
#endif

namespace {

CAppServer* s_app_server = nullptr;
CImageServer* s_image_server = nullptr;

template <class Inner>
TCOMPtr<Inner> createInner(IUnknown* outer)
{
    // The creation's own reference stays with the pointer; while the outer object lives
    // it is counted there, and the inner component's own count stays at 1.
    auto* inner = new Inner(outer, IID_IUnknown, false);
    TCOMPtr<Inner> ptr;
    ptr = inner;
    inner->Release();
    return ptr;
}

} // namespace

void CompIMPInitialise::InitializeFramework()
{
    s_app_server = CAppServer::Instance();
    TMemAPIBasic::s_guiThread = s_app_server->guiThread();
    s_image_server = CImageServer::Instance();
#ifdef CONSOLE_HAS_NAME_MAP
    NS_LookupUtility::AddRef();
#endif
}

void CompIMPInitialise::TerminateFramework()
{
#ifdef CONSOLE_HAS_NAME_MAP
    NS_LookupUtility::Release();
#endif
    if (s_image_server)
        s_image_server->release();
    if (s_app_server)
        s_app_server->release();
}

CompIMPInitialise::CompIMPInitialise(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IMPInitialise>(nullptr, factoryID, registerFactory, IID_IMPInitialise,
                                "CompIMPInitialise")
{
    (void)outer; // the outer object of the aggregate has none of its own
    Init_CompIMPInitialise();
}

HRESULT CompIMPInitialise::Init_CompIMPInitialise()
{
    // Started twice and ended once: the Qt application the first editor makes must
    // outlive every editor, since Qt cannot be started again inside the host.
    InitializeFramework();
    InitializeFramework();
    m_server = nullptr;
    m_cookie = 0;
    m_notificationSink = createInner<CompIMPNotificationSink>(this);
    m_pageSpecifier = createInner<CompISpecifyPropertyPages>(this);
    m_eventFilter = createInner<CompIMPEventFilter>(this);
    m_persistStream = createInner<CompIPersistStream>(this);
    m_services = createInner<CompIMPServices>(this);
    m_scripting = createInner<CompIEditorScripting>(this);
    m_scripting->setInitialise(this);
    return S_OK;
}

CompIMPInitialise::~CompIMPInitialise()
{
    disconnect(false);
    // Should the Qt thread not have come in time, the port object still goes with the
    // server; the filter must not be left pointing at it.
    if (m_eventFilter)
        m_eventFilter->setInputTarget(nullptr);
    delete m_server;
    m_server = nullptr;
    TerminateFramework();
    m_output.release();
    m_host.release();
    m_inputOutput = nullptr;
    m_scripting.release();
    m_services.release();
    m_persistStream.release();
    m_eventFilter.release();
    m_pageSpecifier.release();
    m_notificationSink.release();
}

HRESULT CompIMPInitialise::NonDelegatingQueryInterface(IUnknown* self, CFUUIDBytes iid, void** out)
{
    // IUnknown and IMPInitialise: the component itself, as every component answers.
    const HRESULT own = TComponent<IMPInitialise>::NonDelegatingQueryInterface(self, iid, out);
    if (own != E_NOINTERFACE)
        return own;
    if (SUCCEEDED(AggrQueryInterface(iid, out)))
        return S_OK;
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CompIMPInitialise::AggrQueryInterface(CFUUIDBytes iid, void** out)
{
    if (ProxyQueryInterface(m_services.get(), iid, out) == S_OK)
        return S_OK;
    if (ProxyQueryInterface(m_scripting.get(), iid, out) == S_OK)
        return S_OK;
    if (ProxyQueryInterface(m_eventFilter.get(), iid, out) == S_OK)
        return S_OK;
    if (ProxyQueryInterface(m_persistStream.get(), iid, out) == S_OK)
        return S_OK;
    if (ProxyQueryInterface(m_notificationSink.get(), iid, out) == S_OK)
        return S_OK;
    if (ProxyQueryInterface(m_pageSpecifier.get(), iid, out) == S_OK)
        return S_OK;
    return E_NOINTERFACE;
}

TInputOutput* CompIMPInitialise::inputOutput() const
{
    return m_inputOutput.data();
}

void CompIMPInitialise::detachPortObject()
{
    // The filter lets go of the port object under its lock first, so that no batch is
    // inside it when it goes.
    if (m_eventFilter)
        m_eventFilter->setInputTarget(nullptr);
    if (m_server && m_server->transport() == static_cast<TMIDIProxyInOut*>(m_inputOutput.data()))
        m_server->assignTransport(nullptr);
    if (TInputOutput* io = m_inputOutput.data()) {
        m_inputOutput = nullptr;
        io->Release();
    }
}

HRESULT CompIMPInitialise::MPConnect(IUnknown* host, IMPAsyncOutput* output,
                                     _MPINITIALISE_MODE mode, ULONG reserved, ULONG* flags)
{
    (void)mode;
    (void)reserved;
    if (!host || !flags)
        return E_INVALIDARG;
    *flags &= 0x40;

    if (m_host) {
        COMPRINTF("WARNING: MPConnect - MPDisconnect sequence error");
        MPDisconnect();
    }

    m_host = host;
    m_output = output;

    TInputOutput* io = new TInputOutput(this, output);
    m_inputOutput = io;

    if (!m_server) {
        m_server = MemAPIBasicInstance(io);
        if (m_server) {
            m_server->setResourcePath(m_services->moduleLocation() + QLatin1Char('/'));
            // The server opens its windows, menus and dialogs through the window management.
            m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
            // The mixer windows' rows are made of channel strips.
            static const TChannelStripAdaptor<ChannelStrip> strips;
            ChannelGroup::setStripAdaptor(&strips);
        }
    }
    if (m_server) {
        // Every connection brings its own port object: the server takes it as port list
        // and transport, including after a reconnect.
        m_server->assignPortAccessor(io);
        m_server->assignTransport(io);
        io->connect(*m_server);
    }
    m_eventFilter->setInputTarget(io);

    HRESULT result = E_FAIL;
    if (m_server && m_server->transport()) {
        IMPHostOption* option = nullptr;
        if (SUCCEEDED(host->QueryInterface(IID_IMPHostOption, reinterpret_cast<void**>(&option))) &&
            option) {
            ULONG value = 0;
            if (option->MPGetOptions(&value) == 0 && (value & 1))
                m_eventFilter->setHostOption(true);
            option->Release();
        }
        m_server->preloadResources();
        result = S_OK;
    }

    if (!ConnectionAdvise(host, IID_IMPNotificationSink, this, true, &m_cookie))
        result = E_FAIL;
    else if (result == S_OK)
        return S_OK;

    // The port object goes; nothing may keep pointing at it.
    detachPortObject();
    return result;
}

HRESULT CompIMPInitialise::MPDisconnect()
{
    return disconnect(true);
}

HRESULT CompIMPInitialise::disconnect(bool counted)
{
    COMPRINTF("CompIMPInitialise::MPDisconnect(void)");
    if (mainThreadRunning()) {
        if (m_eventFilter)
            m_eventFilter->setInputTarget(nullptr);
        if (m_server) {
            m_server->assignPortAccessor(nullptr);
            m_server->assignTransport(nullptr);
        }
        // A port object the server never took (no server) is ours to end.
        if (TInputOutput* io = m_inputOutput.data()) {
            m_inputOutput = nullptr;
            io->Release();
        }
        if (m_host && m_cookie != 0) {
            ConnectionUnadvise(m_host, IID_IMPNotificationSink, this, true, m_cookie);
            m_cookie = 0;
        }
        m_host.release();
        m_output.release();
    } else {
        auto* marshaller = new IMPInitialise_MPDisconnect_params(this, counted);
        marshaller->post(&IMPInitialise_MPDisconnect_params::marshall, false);
    }
    return S_OK;
}

bool CompIMPInitialise::key(void** event)
{
    if (!qApp || !event)
        return false;
    QWidget* target = QWidget::keyboardGrabber();
    if (!target)
        target = QApplication::focusWidget();
    if (!target && m_server) {
        if (QWidget* context = m_server->editorContext())
            target = context->window();
    }
    if (!target || !target->isEnabled())
        return false;
    return SendKeyEvent(static_cast<EventRef>(*event), target);
}
