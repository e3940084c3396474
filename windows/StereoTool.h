#pragma once

#include "editors/setup/BriscaStereoPanel.h"
#include "windows/IPersistPrivateData.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>

class CDockWindow;

enum ESoundSelector : int;

// The stereo master panel as an editor window: the one window that does not live in the
// workspace but in a dock window at the right edge of the host window's main window (it may
// be moved to the left edge or float, never to the top or bottom). It follows the editor's
// sound mode, and keeps where its dock window stands in the saved window layout.
class StereoTool : public BriscaStereoPanel, public IPersistPrivateData
{
    Q_OBJECT

public:
    // The name and flags are the form's own.
    StereoTool(QWidget* parent, const char* name, Qt3::WFlags fl);
    ~StereoTool() override;

    void postInitialize(TMemAPIBasic& server) override;
    // Where the dock window stands (StereoDockLayout's text); empty without a main window.
    int ppd_save(QVariant& data) override;
    // Keeps the layout and applies it once the restore under way has finished.
    int ppd_load(const QVariant& data) override;

    // Puts the dock window where the kept layout says (StereoDockLayout). A text that is no
    // layout changes nothing; a floating place off every screen docks it at the right edge.
    void try2undock() const;

    CDockWindow* dockWindow() const;
    QMainWindow* mainWindow() const { return m_mainWindow; }

public slots:
    void setSoundMode(ESoundSelector mode);
    // Deletes the dock window at once, the panel with it.
    void kill();

private:
    TMemAPIBasic* m_server = nullptr;
    QPointer<CDockWindow> m_dock;
    QPointer<QMainWindow> m_mainWindow;
    QByteArray m_dockLayout;
};

void undockit_bridge(QObject* object);
