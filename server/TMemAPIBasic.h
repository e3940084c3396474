#pragma once

#include "server/TSystemPreferences.h"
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
    // Called under the lock when a transport took the place of none or another.
    virtual void transportAssigned();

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

    // --- document, preferences, notification blocking ---

    // Bit 0 of the document status word: the document differs from its file.
    void setDocumentDirty(bool dirty);
    bool documentDirty() const;
    std::uint32_t documentStatus() const;

    TSystemPreferences& preferences() { return m_preferences; }
    const TSystemPreferences& preferences() const { return m_preferences; }
    // The preferences' flag word (see TSystemPreferences::flags).
    std::uint32_t preferenceFlags() const;
    // The n of the System Exclusive status bytes.
    int midiCommunicationChannel() const;
    // Called by the preferences after a change of key; the port keys go to the transport.
    virtual void preferencesChanged(int key);
    // Hands the preferred input and output ports to the transport; its answer, or -1
    // without a transport.
    int applyPortPreferences();

    void suspendNotifications();
    void resumeNotifications();
    void prohibitNotifications();
    void permitNotifications();
    bool blocked() const;

signals:
    void onlineChanged(bool on);
    void channelChanged(int channel);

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
    std::uint32_t m_documentStatus = 0;
    int m_suspendCount = 0;
    int m_prohibitCount = 0;
    TSystemPreferences m_preferences;
};

// True on the Qt thread; work that touches widgets marshals itself there otherwise.
bool mainThreadRunning();

// The one server of an editor, on its port list.
TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port);
