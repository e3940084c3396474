#pragma once

#include "shell/IMIDIPortAccessor.h"
#include "shell/TMIDIProxyInOut.h"
#include "shell/TMIDIReaderRefConInterface.h"

#include "qt3compat/qguardedptr.h"
#include "qt3compat/qworkspace.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QSize>
#include <QString>

class QMenuBar;
class QThread;
class QWidget;

// The memory server: the one object per editor between the windows, the console model
// and the MIDI transport. The console-specific server fills in what is console-bound.
class TMemAPIBasic : public QObject, public TMIDIReaderRefConInterface
{
    Q_OBJECT

public:
    TMemAPIBasic(const char* name, IMIDIPortAccessor* port);
    ~TMemAPIBasic() override;

    // The Qt thread; recorded by the framework start, or by the first server built
    // before it.
    static QThread* s_guiThread;

    // The server lock: recursive, taken around every model access.
    void lock() { m_lock.lock(); }
    void unlock() { m_lock.unlock(); }

    // Replaces the transport; the one held before is deleted.
    virtual void assignTransport(TMIDIProxyInOut* transport);
    TMIDIProxyInOut* transport() const { return m_transport; }

    // The port list of the current connection; not owned (it is normally the transport).
    void assignPortAccessor(IMIDIPortAccessor* port);
    IMIDIPortAccessor* portAccessor() const { return m_portAccessor; }

    // Where the editor's resources lie, with a trailing "/".
    void setResourcePath(const QString& path);
    QString resourcePath() const;

    virtual QString moduleName() const;

    // The user's online switch.
    bool online() const;
    virtual void setOnline(bool on);

    // --- the editor windows' side ---

    void preloadResources() const;
    void assignContext(QWorkspace* workspace);
    QWorkspace* editorContext() const;
    void insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar);
    bool triggerSavedUILoading();
    int editor_defaultWindow();
    int updateUIState();
    bool checkForPageDeactivate();
    void closeAllEditors();
    void change_editor_mixer_size(const QSize& size);
    QSize editor_mixer_size();

signals:
    void onlineChanged(bool on);

private:
    mutable QRecursiveMutex m_lock;
    TMIDIProxyInOut* m_transport = nullptr;
    IMIDIPortAccessor* m_portAccessor = nullptr;
    QGuardedPtr<QWorkspace> m_workspace;
    QString m_activeEditorName;
    QString m_resourcePath;
    QSize m_pageSize{-1, -1};
    bool m_online = true;
    bool m_menuBarElementsInserted = false;
};

// True on the Qt thread; work that touches widgets marshals itself there otherwise.
bool mainThreadRunning();

// The one server of an editor, on its port list.
TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port);
