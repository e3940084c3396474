#pragma once

#include "server/TSystemPreferences.h"
#include "shell/IMIDIPortAccessor.h"
#include "shell/TMIDIProxyInOut.h"
#include "shell/TMIDIReaderRefConInterface.h"

#include "qt3compat/qguardedptr.h"
#include "qt3compat/qworkspace.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>

#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <set>

class CSimpleNotifier;
class MemAPITask;
class QBuffer;
class QPixmap;

class QTimer;
class TMemProxy;
class QMenuBar;
class QThread;
class TMemProxyBasic;
class TObserverProxy;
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
    // The caption of the system's message boxes: the title of the workspace's top-level
    // window (the host window's for a foreign window wrapper), or the model name.
    QString componentName() const;

    // The pause between System Exclusive messages a transfer keeps; values of 301 ms and
    // more are refused.
    void setSysexInterval(int ms);
    int sysexInterval() const { return m_sysexInterval; }

    // Channel orders: to and from the console's pair order (channels 0..31; enable 0 keeps
    // every channel), and a remote layer channel's place in its bank of 16.
    static int translatePairCh(int channel, bool toPairOrder, int enable, int unused = 0);
    static int translateRemoteCh(int channel);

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
    // @windows-members (window management: add declarations below this line)

    // @menu-members (menus: add declarations below this line)

    // @setup-members (system setup: add declarations below this line)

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

    // --- parameter access, filled in by the console server ---

    // Dirty planes: display, console send, all 13, all but console send.
    static constexpr std::uint32_t lcdFlags() { return 8; }
    static constexpr std::uint32_t hvFlags() { return 32; }
    static constexpr std::uint32_t dirtyAllFlags() { return 8191; }
    static constexpr std::uint32_t dirtyAllWOhvFlags() { return 8159; }

    enum EPostAction
    {
        kNoPost = 0,
        kPost = 1
    };

    // Global element = base(kind) + element; -1 for an unknown kind.
    static int translateElementIndex(int kind, int element);

    virtual std::uint32_t getNumChannels(std::uint32_t element) const { return 0; }
    virtual std::int32_t getIndParam(std::uint32_t element, std::uint32_t index, int channel) const
    {
        return 0;
    }
    virtual std::int32_t getIndParamMin(std::uint32_t element, std::uint32_t index,
                                        int channel) const
    {
        return 0;
    }
    virtual std::int32_t getIndParamMax(std::uint32_t element, std::uint32_t index,
                                        int channel) const
    {
        return 0;
    }
    virtual std::int32_t getIndParamDefault(std::uint32_t element, std::uint32_t index,
                                            int channel) const
    {
        return 0;
    }
    virtual bool getIndParamAltDefault(std::uint32_t element, std::uint32_t index, int channel,
                                       std::int32_t* out) const
    {
        return false;
    }
    // An editor write by global element: 0 or a negative code. kPost sends it to the console.
    virtual int setIndParam(int element, int index, int channel, std::int32_t value,
                            std::uint32_t planes, EPostAction post)
    {
        return -1;
    }
    // The kind-addressed write of bound objects; always sent to the console.
    int setIndParam(unsigned char kind, int element, int index, int channel, std::int32_t value,
                    std::uint32_t mask);
    // A plain int as post action would silently pick the kind-addressed write.
    int setIndParam(int, int, int, std::int32_t, std::uint32_t, int) = delete;

    // --- display strings and value tables ---

    // A table's entries (null-terminated), their number, and a meter table's thresholds.
    virtual const char* const* stringTable(int table) const { return nullptr; }
    virtual int maxStringIndex(int table) const { return 0; }
    virtual const std::uint16_t* meterTable(int table, int& maxIndex) const
    {
        maxIndex = 0;
        return nullptr;
    }
    // Every value's display string of a table; false when the table does not exist.
    bool stringTable(int table, QStringList& out);
    // The text (and picture, for pictured effect values) of value in format; answers 1.
    virtual int getDisplayStringForValue(int unit, int format, QString& text, QPixmap& picture,
                                         int value, unsigned long flags)
    {
        return 1;
    }
    virtual int getDisplayStringForEffectValue(int unit, int position, QString& text,
                                               QPixmap& picture, int value)
    {
        return 1;
    }
    virtual int getDisplayStringForEffectValue(unsigned long element, unsigned long index,
                                               int channel, QString& text, QPixmap& picture,
                                               int value)
    {
        return 1;
    }
    // The effect unit the effect windows work on: the override when set, else the console's
    // key selection, 0..3.
    int selectedEffectUnit() const;

    // Switches the console's time-code stream on or off for p; the console server's meter and
    // time-code relay answers it.
    virtual void reqTimeCodeCounter(bool on, TMemProxyBasic* p) {}

    // The number of parameters marked for the console and not yet sent.
    virtual int pendingConsoleSends() const { return 0; }

    // --- binding of window trees ---

    enum EActionMode
    {
        kBlockSignals = 0,
        kUnblockSignals = 1,
        kAssign = 2,
        kReload = 3
    };
    // Binds every bound object of the tree under o to the window channel.
    void assignServerChannel(QObject* o, int channel);
    void assignServerChannel(EActionMode mode, QObject* o, int channel);

    // The server's own notifiers, made on first use.
    CSimpleNotifier* layerNotifier();
    CSimpleNotifier* fsNotifier();
    // The base part of a reset: the server's notifiers go.
    virtual void reset2defaults();

    // --- undo, redo and clipboard ---

    QBuffer* save4undo(TMemProxy* p, unsigned long flags);
    QBuffer* save4undo(TMemProxy** list, int n, unsigned long flags);
    // False only when b repeated the top of the undo stack (b then took its place).
    bool pushUndoObject(QBuffer* b, bool toUndo, bool clearRedo, bool notify);
    void performUndoRedo(bool undo);
    const QList<QBuffer*>& undoData() const { return m_undoStack; }
    const QList<QBuffer*>& redoData() const { return m_redoStack; }
    void pushClipboard(QBuffer* b);
    void killClipboard();
    QBuffer* clipboard() const { return m_clipboard; }
    static constexpr int kMaxUndoEntries = 1024;

    // Mouse presses on bound widgets start undo groups.
    bool eventFilter(QObject* watched, QEvent* e) override;

    // --- observers and the change-notification task ---

    // The key of one parameter: element << 20 | channel << 12 | index.
    static unsigned long buildUniqueKey(unsigned long element, int index, unsigned long channel);
    static constexpr unsigned long kMeterObserverKey = 0xBEAFDEAD;
    static constexpr unsigned long kTimeCodeObserverKey = 0xDEADBEEF;

    // Binds p's process to the relay of key, making the relay when the key has none.
    void registerObserver(TMemProxyBasic* p, unsigned long key, TObserverProxy* relay = nullptr,
                          bool direct = false);
    // Ends p's binding; the relay stays, except the meter relay, which its owner keeps.
    void unregisterObserver(TMemProxyBasic* p, unsigned long key);
    TObserverProxy* findObserver(unsigned long key);
    // Alerts the relay of key, or keeps the alert for the end of blocking; whether the key
    // has a relay.
    bool alertObserver(unsigned long key);

    // Asks for p's process on the Qt thread; one request waits per object.
    void postObserverEvent(TMemProxyBasic* p);
    bool event(QEvent* e) override;

    // After every model write: scans the element and alerts the parameter's relay.
    void trigerMemAPITask(int element, int index, int channel);
    // Makes the task on the Qt thread when missing, scans element (when 0 or more) and
    // wakes the task.
    void notifyTaskObject(int element, bool direct);
    void terminateMemApiTaskObject();
    MemAPITask* memApiTask() const { return m_task; }
    bool terminating() const { return m_terminating; }

    // The Qt-thread half of notifyTaskObject.
    static void notifyTaskObject_bridge(QObject* server, int element);

public slots:
    void killUndo();
    void killUndo(int);
    void doUndo() { performUndoRedo(true); }
    void doRedo() { performUndoRedo(false); }
    void newUndoAction();
    // @windows-slots

    // @menu-slots

signals:
    void onlineChanged(bool on);
    void channelChanged(int channel);
    void undoStackChange(bool undo, bool notify);
    void undoStackRebuild();
    void undoStackFlushRedo();
    // @windows-signals

    // @menu-signals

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

protected:
    // The console server makes its task; the basic server has nothing to scan.
    virtual MemAPITask* createMemApiTask() { return nullptr; }
    // Stops the task and forgets the relays; from the destructors, before the model goes.
    void shutDownNotifications();

private:
    void deliverHeldAlerts();

    std::map<unsigned long, TObserverProxy*> m_observers;
    std::map<std::pair<unsigned long, TMemProxyBasic*>, QMetaObject::Connection> m_bindings;
    // Keys alerted while notifications were blocked: told once blocking ends.
    std::set<unsigned long> m_heldAlerts;
    MemAPITask* m_task = nullptr;
    bool m_taskRequested = false;

    CSimpleNotifier* m_layerNotifier = nullptr;
    CSimpleNotifier* m_fsNotifier = nullptr;
    QList<CSimpleNotifier*> m_undoKillers;

    QList<QBuffer*> m_undoStack;
    QList<QBuffer*> m_redoStack;
    QBuffer* m_clipboard = nullptr;
    QTimer* m_undoGroupTimer = nullptr;
    QPointer<QObject> m_undoWidget;
    int m_effectUnitOverride = -1;
    // @windows-fields

    // @menu-fields

    int m_sysexInterval = 200;
    std::atomic<bool> m_terminating{false};
};

// True on the Qt thread; work that touches widgets marshals itself there otherwise.
bool mainThreadRunning();

// The one server of an editor, on its port list.
TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port);
