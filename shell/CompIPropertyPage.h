/*
 * Declares the page object that joins a host window, the editor's workspace and the initialise
 * component. Its widgets are held by guarded pointers and its COM partners by references, because
 * Qt or the host may destroy either side first.
 */
#pragma once

#include "shell/HostInterfaces.h"
#include "shell/TCOMPtr.h"
#include "shell/TComponent.h"

#include "qt3compat/qguardedptr.h"
#include "qt3compat/qworkspace.h"

#include <QMainWindow>

class CompIMPInitialise;

// The page in which the host shows the editor: it places a workspace in the host's
// window, in which the editor windows open.
class CompIPropertyPage : public TComponent<IPropertyPage>
{
public:
    static constexpr CFUUIDBytes guid = CLSID_CompIPropertyPage;
    // Size reported by GetPageInfo while no memory server is connected.
    static constexpr int kDefaultWidth = 996;
    static constexpr int kDefaultHeight = 716;

    CompIPropertyPage(IUnknown* outer, CFUUIDBytes factoryID, bool registerFactory);
    ~CompIPropertyPage() override;

    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(void** parentWindow, const tagRECT* rect, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(tagPROPPAGEINFO* info) override;
    HRESULT SetObjects(ULONG count, IUnknown** objects) override;
    HRESULT Show(unsigned int command) override;
    HRESULT Move(const tagRECT* rect) override;
    HRESULT IsPageDirty() override;
    HRESULT Apply() override;
    HRESULT Help(const unsigned short* helpDirectory) override;
    HRESULT TranslateAccelerator(void** event) override;

    void removeUI();
    static void createDefaultWindow_bridge(QObject* object);

    // Null before the first successful Activate, and again once Qt has deleted the widget.
    QWorkspace* workspace() const { return m_workspace; }
    QMainWindow* mainWindow() const { return m_mainWindow; }
    CompIMPInitialise* initialise() const { return m_initialise.get(); }

private:
    HRESULT Init_CompIPropertyPage();

    // Guarded because the host's window may take these widgets down with it; each use has to test
    // for null.
    QGuardedPtr<QWorkspace> m_workspace;
    QGuardedPtr<QMainWindow> m_mainWindow;
    TCOMPtr<CompIMPInitialise> m_initialise;
    // Counted by hand: SetPageSite adds the reference, and either SetPageSite with null or the
    // destructor releases it.
    IPropertyPageSite* m_pageSite = nullptr;
};
