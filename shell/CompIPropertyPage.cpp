/*
 * Shows the editor inside a window the host supplies. The host hands over the initialise component
 * with SetObjects, then Activate builds a workspace in the window and gives it to the memory
 * server as the place for its editors; Deactivate captures the layout and takes the user interface
 * down. Activate, Show, Move and removeUI touch widgets, so when called off the main thread they
 * pass through a marshaller. The initialise component must be set and connected before Activate
 * can build anything.
 */
#include "shell/CompIPropertyPage.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/CForeignWindowWrapper.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/HostCallMarshallers.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>

CompIPropertyPage::CompIPropertyPage(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory)
    : TComponent<IPropertyPage>(outer, factoryID, registerFactory, IID_IPropertyPage,
                                "CompIPropertyPage")
{
    Init_CompIPropertyPage();
}

HRESULT CompIPropertyPage::Init_CompIPropertyPage()
{
    m_workspace = nullptr;
    m_mainWindow = nullptr;
    m_pageSite = nullptr;
    return S_OK;
}

CompIPropertyPage::~CompIPropertyPage()
{
    // The site is a plain counted pointer, so a host that never cleared it has its reference given
    // back here.
    if (m_pageSite)
        m_pageSite->Release();
    m_pageSite = nullptr;
    m_initialise.release();
}

HRESULT CompIPropertyPage::SetPageSite(IPropertyPageSite* site)
{
    if (site) {
        // One site at a time: a second one is refused until the first has been cleared with null.
        if (m_pageSite)
            return E_UNEXPECTED;
        site->AddRef();
        m_pageSite = site;
        return S_OK;
    }
    if (!m_pageSite)
        return E_UNEXPECTED;
    IPropertyPageSite* old = m_pageSite;
    // The member is cleared before the release, so nothing that runs during Release can reach the
    // old site through this page.
    m_pageSite = nullptr;
    old->Release();
    return S_OK;
}

HRESULT CompIPropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    // The page serves one object. A count of 2 or more is accepted but leaves the present
    // component in place, a count of 1 sets it, and 0 clears it.
    if (count > 1)
        return S_OK;
    if (count == 1 && objects && objects[0]) {
        // Only the editor's own initialise component can serve the page: anything else
        // would be used as one.
        IMPInitialise* candidate = nullptr;
        if (FAILED(objects[0]->QueryInterface(IID_IMPInitialise,
                                              reinterpret_cast<void**>(&candidate))) ||
            !candidate)
            return E_NOINTERFACE;
        // Another implementation of the same interface passes QueryInterface but fails this cast;
        // the page then keeps the component it had.
        auto* initialise = dynamic_cast<CompIMPInitialise*>(candidate);
        if (initialise)
            m_initialise = initialise;
        // Gives back the reference from QueryInterface, on success and on a failed cast alike.
        candidate->Release();
        return initialise ? S_OK : E_NOINTERFACE;
    }
    m_initialise.release();
    return S_OK;
}

HRESULT CompIPropertyPage::Activate(void** parentWindow, const tagRECT* rect, bool modal)
{
    (void)modal;
    // Without a rectangle the call only reports whether a workspace exists. The test must come
    // before the marshalling, which dereferences rect.
    if (!rect)
        return m_workspace ? S_OK : E_UNEXPECTED;
    if (!mainThreadRunning()) {
        auto* marshaller = new IPropertyPage_Activate_params(this, parentWindow, *rect, modal);
        return marshaller->post(&IPropertyPage_Activate_params::marshall, true);
    }
    if (m_initialise) {
        // A repeated call while the workspace lives builds nothing, so menus and windows are not
        // added twice.
        if (m_workspace)
            return S_OK;
        TMemAPIBasic* server = m_initialise->memoryServer();
        // A page whose editor has not connected has nothing to show.
        if (!server)
            return E_UNEXPECTED;
        if (!m_mainWindow) {
            void* window = static_cast<void*>(parentWindow);
            // If the host's window is already a Qt main window it is used directly; any other
            // window gets a wrapper of the rectangle's size. The result is kept, so a later
            // activation uses the same window as long as it exists.
            QWidget* hostWidget = CForeignWindowWrapper::findWidget(window);
            if (auto* hostMain = qobject_cast<QMainWindow*>(hostWidget))
                m_mainWindow = hostMain;
            else
                m_mainWindow = new CForeignWindowWrapper(window, rect->right - rect->left,
                                                         rect->bottom - rect->top);
        }
        // The host decides the page's size; the menu bar and the workspace must not hold
        // the window larger than the host's rectangle.
        if (QLayout* layout = m_mainWindow->layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        auto* workspace = new QWorkspace(m_mainWindow, "Briscai");
        m_workspace = workspace;
        workspace->setScrollBarsEnabled(true);
        // QMainWindow deletes the central widget it had before, so a workspace left by an earlier
        // page goes here.
        m_mainWindow->setCentralWidget(workspace);

        // The server needs its workspace before the saved layout is loaded, since the editor
        // windows open in it.
        server->assignContext(workspace);
        server->insertMenuBarElements(workspace, m_mainWindow->menuBar());
        // With no saved layout to load, the default window is opened by a posted event, so it
        // comes after this call has shown the workspace and the main window.
        if (!server->triggerSavedUILoading()) {
            if (CMarshallDispatcher* dispatcher = CAppServer::MS())
                QCoreApplication::postEvent(dispatcher,
                                            new TMarshallEvent(server, createDefaultWindow_bridge));
        }
        workspace->show();
        m_mainWindow->show();
    }
    return m_workspace ? S_OK : E_UNEXPECTED;
}

HRESULT CompIPropertyPage::Deactivate()
{
    // The layout is captured while the editors are still open, since removeUI goes on to close
    // them.
    if (m_initialise) {
        if (TMemAPIBasic* server = m_initialise->memoryServer())
            server->updateUIState();
    }
    removeUI();
    return S_OK;
}

void CompIPropertyPage::removeUI()
{
    TMemAPIBasic* server = m_initialise ? m_initialise->memoryServer() : nullptr;
    if (mainThreadRunning()) {
        if (server) {
            server->checkForPageDeactivate();
            // This has to come before closeAllEditors; afterwards there would be no open windows
            // left to record.
            server->updateUIState();
            server->closeAllEditors();
            // The page's workspace stays behind in the host's window until the next page takes
            // its place; a document saved meanwhile must keep the layout just captured, not
            // the emptied workspace's, and no window command may open a window in it.
            server->assignContext(nullptr);
        }
        if (m_mainWindow)
            m_mainWindow->close();
        return;
    }
    if (server)
        server->checkForPageDeactivate();
    if (auto* wrapper = qobject_cast<CForeignWindowWrapper*>(m_mainWindow.data())) {
        wrapper->hide();
        wrapper->mySetParent(nullptr, -1, -1);
    }
    auto* marshaller = new IPropertyPage_removeUI_params(this, m_initialise.get());
    marshaller->post(&IPropertyPage_removeUI_params::marshall, true);
}

void CompIPropertyPage::createDefaultWindow_bridge(QObject* object)
{
    // The event carries the server as a plain QObject, and an object of another type is ignored.
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->editor_defaultWindow();
}

HRESULT CompIPropertyPage::GetPageInfo(tagPROPPAGEINFO* info)
{
    if (!info)
        return E_INVALIDARG;
    // The default of 996 by 716 stands until a connected server can give the editor's own size.
    QSize size(kDefaultWidth, kDefaultHeight);
    if (m_initialise) {
        if (TMemAPIBasic* server = m_initialise->memoryServer())
            size = server->editor_mixer_size();
    }
    // The record's size as hosts know it from the original 32-bit layout.
    info->cb = 28;
    info->size.cx = size.width();
    info->size.cy = size.height();
    info->pszTitle = CreateOLEString(QStringLiteral("Briscai"));
    info->pszDocString = CreateOLEString(QString());
    info->pszHelpFile = CreateOLEString(QString());
    info->dwHelpContext = 0;
    return S_OK;
}

HRESULT CompIPropertyPage::Show(unsigned int command)
{
    if (!mainThreadRunning()) {
        auto* marshaller = new IPropertyPage_Show_params(this, command);
        return marshaller->post(&IPropertyPage_Show_params::marshall, true);
    }
    if (!m_mainWindow)
        return E_UNEXPECTED;
    // 1 and 5 both show the window and 0 hides it; any other command is refused and leaves the
    // window as it is.
    switch (command) {
    case 1:
    case 5:
        m_mainWindow->show();
        return S_OK;
    case 0:
        m_mainWindow->hide();
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

HRESULT CompIPropertyPage::Move(const tagRECT* rect)
{
    if (!rect)
        return E_FAIL;
    if (!mainThreadRunning()) {
        auto* marshaller = new IPropertyPage_Move_params(this, *rect);
        return marshaller->post(&IPropertyPage_Move_params::marshall, true);
    }
    // Only the extent is used, not the position: left 10, right 810, top 20, bottom 620 gives 800
    // by 600. The server is told even when there is no window yet, so GetPageInfo can ask it for
    // the size later.
    const QSize size(rect->right - rect->left, rect->bottom - rect->top);
    if (m_initialise) {
        if (TMemAPIBasic* server = m_initialise->memoryServer())
            server->change_editor_mixer_size(size);
    }
    if (m_mainWindow)
        m_mainWindow->resize(size);
    return S_OK;
}

HRESULT CompIPropertyPage::IsPageDirty()
{
    // S_OK whatever the state; the document's own changes are reported by
    // CompIPersistStream::IsDirty.
    return S_OK;
}

HRESULT CompIPropertyPage::Apply()
{
    return S_OK;
}

HRESULT CompIPropertyPage::Help(const unsigned short*)
{
    return E_NOTIMPL;
}

HRESULT CompIPropertyPage::TranslateAccelerator(void** event)
{
    if (!m_initialise)
        return S_FALSE;
    // S_FALSE tells the host that the key was not used here, so it can handle it itself.
    return m_initialise->key(event) ? S_OK : S_FALSE;
}
