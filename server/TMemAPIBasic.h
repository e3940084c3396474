#pragma once

#include "model/DirtyPlanes.h"
#include "server/TDocuSaveLoad.h"
#include "server/TEditorUIState.h"
#include "server/TSystemPreferences.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"
#include "transport/TMIDIReaderRefConInterface.h"

#include "qt3compat/qguardedptr.h"
#include "qt3compat/qworkspace.h"

#include <QChar>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <map>
#include <memory>
#include <set>

class CSimpleNotifier;
struct EditorDocument;
class ISyncProgress;
class IEditorWindows;
class ISyncProgress;
class MemAPITask;
class QBuffer;
class QMouseEvent;
class QPixmap;

class QTimer;
class TMarshallEvent;
class TMemProxy;
class QMenuBar;
class QThread;
class TMemProxyBasic;
class TObserverProxy;
class QWidget;
// The window side (window management).
class CHardwareWidget;
class ChannelGroup;
class MainMixerLayerWindow;
enum ESoundSelector : int;
enum EEditorIdentifier : int;

// The memory server: the one object per editor between the windows, the console model
// and the MIDI transport. The console-specific server fills in what is console-bound.
class TMemAPIBasic : public QObject,
                     public TMIDIReaderRefConInterface,
                     public NS_Utilities::TDocuSaveLoad
{
    Q_OBJECT

public:
    TMemAPIBasic(const char* name, IMIDIPortAccessor* port);
    ~TMemAPIBasic() override;

    // The Qt thread; recorded by the framework start, or by the first server built
    // before it.
    static QThread* s_guiThread;

    // The server lock: recursive, taken around every model access.
    void lock() const { m_lock.lock(); }
    void unlock() const { m_lock.unlock(); }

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

    QString moduleName() const override;
    // The model name the editor document's header carries.
    QString hostAppName() const override;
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
    // The console answered its online query within the last ten seconds.
    bool hardOnline() const;
    // Made once, connected to setHardOffline().
    QTimer* hardOnlineTimer();
    // The effective online state went or came: onlineStateChanged(online and hard online),
    // then the console's automix and sampling-frequency state asked for when both hold, then
    // the automix lock followed. The console server adds its automix library.
    virtual void broadcastOnlineStateTransition();

    // --- the editor windows' side ---

    // The window services: the window management installs its implementation when an editor
    // is built, in place of any held before. Without them the server opens no window and
    // builds no menu: the openers answer null and the commands do nothing.
    void setEditorWindows(std::unique_ptr<IEditorWindows> windows);
    IEditorWindows* editorWindows() const { return m_editorWindows.get(); }

    void preloadResources() const;
    void assignContext(QWorkspace* workspace);
    QWorkspace* editorContext() const;
    void insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar);
    // Arranges the reopening of the saved window layout from the event loop: false when the
    // layout is empty (the caller then opens the default window).
    bool triggerSavedUILoading();
    // Closes every window and opens the saved layout's; false without a workspace.
    bool reopenSavedEditorWindows();
    // Captures the open windows into the saved layout when there is a workspace; answers 0.
    int updateUIState();
    TEditorUIState& uiState() { return m_uiState; }
    bool checkForPageDeactivate();
    void closeAllEditors();
    void change_editor_mixer_size(const QSize& size);
    QSize editor_mixer_size();
    // The channel group of a mixer window's tree, or null. Defined by the window management
    // beside ChannelGroup, which the server does not see.
    static ChannelGroup* findChannelGroup(QObject* object);
    // The window opened when there is no saved layout: the primary mixer layer window.
    MainMixerLayerWindow* editor_defaultWindow();
    // The channel-following widget of a window: its first CHardwareWidget descendant. Defined
    // by the widget library beside CHardwareWidget, which the server does not see.
    static CHardwareWidget* Server(QWidget* w);
    // Registers a window made by the editor factory and names it.
    void justBornHelper(QWidget* editor, bool additional);
    void baptise(QWidget* editor, QObject* workspace, bool additional) const;
    const QWidgetList& primaryEditors() const { return m_primaryEditors; }
    const QWidgetList& additionalEditors() const { return m_additionalEditors; }
    // Deletes every editor window; the first step of the server's end.
    void deleteEditorsForTermination();
    // The effect unit of the per-unit editor being initialised, -1 outside that.
    void setUnitUnderConstruction(int unit);
    int unitUnderConstruction() const { return m_effectUnitOverride; }
    void resetScrollPos();
    void updatePatchEditor();
    QWidget* patchEditor() const { return m_patchEditor; }
    static void emitChannelChanged_bridge(QObject* object);
    // Host window commands are refused while blocked; blocks nest.
    void blockHalvnCommands() const;
    void unblockHalvnCommands() const;
    bool halvrdCommandsBlocked() const;
    bool automixRunning() const { return m_automixRunning; }
    void setAutomixRunning(bool running) { m_automixRunning = running; }
    QString rememberedHostTitle() const { return m_activeEditorName; }
    void window_closeAllAlsoDelete(bool keepLibrary, bool alsoDelete);
    // Openers: each answers the window shown or raised, or null. action is -1 for an
    // explicit request, else the value of a host window command.
    MainMixerLayerWindow* editor_mixer_helper(int action, int* id);
    MainMixerLayerWindow* editor_mixer_additionalView_helper(int action, int* layer);
    QWidget* editor_selectedChannel_helper(int action);
    QWidget* editor_selectedChannel_additionalView_helper(int action, int* channel);
    QWidget* editor_selectedChannel_helper2(int channel);
    QWidget* editor_surround_helper(int action);
    QWidget* editor_stereo_helper(int action);
    QWidget* editor_patch_helper(int action);
    QWidget* editor_SceneLibrary_helper(int action);
    QWidget* editor_ChannelLibrary_helper(int action);
    QWidget* editor_GateLibrary_helper(int action);
    QWidget* editor_CompLibrary_helper(int action);
    QWidget* editor_EqLibrary_helper(int action);
    QWidget* editor_InPatchLibrary_helper(int action);
    QWidget* editor_OutPatchLibrary_helper(int action);
    QWidget* editor_EffectLibrary_helper(int action);
    QWidget* editor_GEQLibrary_helper(int action);
    QWidget* editor_AutomixLibrary_helper(int action);
    QWidget* editor_meterWindow_helper(int action);
    QWidget* editor_timecode_helper(int action);
    QWidget* editor_geq_helper(int action);
    QWidget* editor_history_helper(int action);
    // Reopens a window of a saved layout with its unit and frame.
    QWidget* open_any_editor(EEditorIdentifier identifier, const QRect* frame, int unit);
    // Effect editors: a unit below 0 is the console's selected unit, above 3 is 3.
    void activateEffectUnitEditor(bool dedicatedOnly, int unit);
    QWidget* editor_generic_helper(int action, int unit);
    QWidget* editor_reelhaus_helper(int action, int unit);
    QWidget* editor_veq_helper(int action, int unit);
    QWidget* editor_dbx160_helper(int action, int unit);
    QWidget* editor_dbx160s_helper(int action, int unit);
    QWidget* editor_sscomp_helper(int action, int unit);
    QWidget* editor_sscomps_helper(int action, int unit);
    QWidget* editor_reverb_hall_helper(int action, int unit);
    QWidget* editor_reverb_room_helper(int action, int unit);
    QWidget* editor_reverb_plate_helper(int action, int unit);
    QWidget* editor_roomer_helper(int action, int unit);
    QWidget* editor_auto_doppler_helper(int action, int unit);
    QWidget* editor_field_rotation_helper(int action, int unit);
    QWidget* editor_tamber_helper(int action, int unit);
    QWidget* editor_vintage_phaser_helper(int action, int unit);
    QWidget* editor_dual_phaser_helper(int action, int unit);

    // Fills menu with the section items of a mixer layer window's group; disabled
    // placeholders without one.
    void populateViewMenu(class ChannelGroup* group, class QMenu& menu);
    // Lets receiver follow the online state that "Offline Edit" switches.
    void connectOnlineOfflineMenuItem(QObject* receiver, const char* slot) const;
    // Undo and Redo are enabled while their stacks hold a step.
    void updateUndoMenuItems();

    // The on state of the meter observer; the console server has one. Without a meter
    // observer the meters are off and switching them does nothing.
    virtual bool isMeterOn() const { return false; }
    virtual void setMeterOn(bool on) { (void)on; }

    // --- synchronisation jobs ---

    // Runs a whole (no selection) or selective synchronisation on a worker thread under a
    // modal progress dialog that can cancel it. 0, 1223 when the user cancelled, 0x80000008
    // when one was already running (a selection is queued with it), else the job's result.
    long spawnSyncJob(bool toConsole, bool libraries,
                      const QMap<QChar, QMap<int, bool>>* selection);
    long selectiveSync(bool toConsole, const QMap<QChar, QMap<int, bool>>* selection);
    // One channel's current data of a library.
    long syncCurrentData(bool toConsole, int library, unsigned short channelKind,
                         unsigned short channel, bool plus8192);
    // What the last re-synchronise command answered, and the text it showed (empty for none).
    long lastSyncResult() const { return m_lastSyncResult; }
    QString lastSyncMessage() const { return m_lastSyncMessage; }
    // The steps of the re-synchronise command after its dialog: the job and its outcome.
    long runSyncCommand(bool toConsole, bool libraries);

    // The bulk number of one channel's current data of a library.
    static int getIndexForCurrentDataBulk(int library, std::uint16_t channelKind,
                                          std::uint16_t channel, bool plus8192);
    // The meters show the peak hold the user chose again; the console server has meters.
    virtual void reapplyPeakHold() {}

    // Filled in by the console server.
    virtual long runSync(bool toConsole, bool libraries, ISyncProgress* progress,
                         const QMap<QChar, QMap<int, bool>>* selection)
    {
        return 0x8000FFFFL;
    }
    virtual bool bulkTaskRunning() const { return false; }
    virtual void terminateBulkTask(long code) {}
    // Queues a selection behind the running synchronisation; false when it is not taken.
    virtual bool pushSelectiveDesc(bool toConsole, const QMap<QChar, QMap<int, bool>>* selection)
    {
        return false;
    }

public slots:
    // The "System Setup..." command: runs the system setup dialog modally over the editor's
    // windows; nothing off the Qt thread or without an editor workspace.
    void askUser2systemSetup();
    // The "Console Setup..." command: runs the console setup dialog modally over the editor's
    // windows; nothing off the Qt thread or without an editor workspace.
    void askUser2consoleSetup();
    // The "Re-Synchronize..." command: asks for the direction and scope, then synchronises.
    void askUser2sync();

public:
    // --- document, preferences, notification blocking ---

    // Bit 0 of the document status word: the document differs from its file.
    void setDocumentDirty(bool dirty);
    bool documentDirty() const override;
    bool documentSaved() const override;

    // --- the editor document and the session commands ---

    // Modes 0 (an editor file) and -1 (the host's persist stream, which keeps the MIDI ports
    // it stores): the document frame around the console data. Any other mode answers
    // 0x80000008 here; the console server adds the console data's own modes.
    int saveViaStream(QDataStream& stream, int mode) override;
    int loadViaStream(QDataStream& stream, int mode) override;
    int load(QWidget* parent, int kind) override;
    void updateDocumentStatus(QString& name) override;
    void eraseCurrentDocument() override;
    // The window state and preferences of the document frame; answers 0, or 0x80000008 when
    // a load finds them damaged (nothing is then changed).
    int saveLoadUIstate(bool load, QDataStream& stream, bool flag);
    // The user's commands may not act while the console plays an automix online: then a
    // warning shows and the answer is false.
    bool actionPossible();
    // A new untitled document after the current one was saved or discarded; false when the
    // user kept it.
    bool performNewSession();
    // The File menu's commands, answering the document operation's status (0 done,
    // 0x80000007 not done or refused, 0x80000008 failed); the slots run these.
    int runNewSession();
    int runOpenSession();
    int runSaveSession(bool saveAs);
    // The server's three byte arrays stored with the document; the first is the plug-in
    // effect card data.
    QByteArray documentArray(int i) const;
    void setDocumentArray(int i, const QByteArray& bytes);
    // The two spare values of the document's window state.
    QVariant spareValue(int i) const;
    // Raised around the user's commands: a modal interaction is under way.
    int busyCount() const { return m_busyCount; }
    // Raised while a window shows a modal question, dialog or menu; meanwhile the console's
    // window commands are not taken.
    int modalCounter() const { return m_modalCounter; }
    void raiseModalCounter();
    void lowerModalCounter();
    // The modal counter raised for one scope.
    class ModalScope
    {
    public:
        explicit ModalScope(TMemAPIBasic* server) : m_server(server)
        {
            if (m_server)
                m_server->raiseModalCounter();
        }
        ~ModalScope()
        {
            if (m_server)
                m_server->lowerModalCounter();
        }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        QPointer<TMemAPIBasic> m_server;
    };
    // A modal question captioned with caption, else componentName(): Yes and No, No the
    // default and the escape button; true for Yes. The counter is raised while it is open, and
    // a parent that goes while it is open takes the question along (an answer of No).
    bool askYesNo(const QString& text, QWidget* parent, const QString& caption = QString());
    // The window layout the document holds: four variants a window (identifier, frame,
    // private data, selector).
    QList<QVariant> savedLayout() const;
    static void showMessageBox_Bridge(QObject* server, QString* text);

    TSystemPreferences& preferences() { return m_preferences; }
    const TSystemPreferences& preferences() const { return m_preferences; }
    // The preferences' flag word (see TSystemPreferences::flags).
    std::uint32_t preferenceFlags() const;
    // The n of the System Exclusive status bytes.
    int midiCommunicationChannel() const;
    // Called by the preferences after a change of key; the port keys go to the transport.
    virtual void preferencesChanged(int key);
    // Called as the modal counter rises from 0 or falls back to it.
    virtual void modalStateChanged(bool modal) { Q_UNUSED(modal); }
    // Hands the preferred input and output ports to the transport; its answer, or -1
    // without a transport.
    int applyPortPreferences();

    void suspendNotifications();
    void resumeNotifications();
    void prohibitNotifications();
    void permitNotifications();
    bool blocked() const;
    // Each gate alone: suspended while suspendNotifications outnumbers its resumes,
    // prohibited likewise.
    bool suspended() const;
    bool prohibited() const;

    // --- parameter access, filled in by the console server ---

    // Dirty planes: display, console send, all 13, all but console send.
    static constexpr std::uint32_t lcdFlags() { return DirtyPlanes::kDisplay; }
    static constexpr std::uint32_t hvFlags() { return DirtyPlanes::kConsoleSend; }
    static constexpr std::uint32_t dirtyAllFlags() { return DirtyPlanes::kAll; }
    static constexpr std::uint32_t dirtyAllWOhvFlags() { return DirtyPlanes::kAllButConsoleSend; }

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
    // The write of values that came from the console (a channel c given as -1 - c) or from a
    // bulk transfer: never sent back, the written parameter alerted directly. 0 or a negative
    // code.
    virtual int setIndParamAndDirty(int element, int index, int channel, std::int32_t value,
                                    std::uint32_t planes)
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
    // A bound meter starts or stops wanting one meter (a meter element, its meter point as
    // index, a channel); its process gets value and peak as four bytes each display frame.
    virtual void reqMeterData(bool on, TMemProxyBasic* p, unsigned long element,
                              unsigned long index, int channel)
    {
    }
    // The number of meters bound objects want.
    virtual int meterUserCount() const { return 0; }

    // The model's sampling frequency in kHz, and the selected channel strip as a serial
    // number; the console server keeps both in the model.
    virtual double frequency() const { return 48.0; }
    // -1 where there is no console model.
    virtual int currentChannel() const { return -1; }
    virtual void setCurrentChannel(int serial) {}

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
    // The model's sampling frequency from the word clock master, while the console is not
    // there to say it; never sent.
    void setupSampleFreq();
    // The console is online and has answered.
    virtual bool consoleAnswering() const { return false; }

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

    // The one filter of every bound widget and editor window: the context menu of channels
    // and mixer layer windows, the reset of a control to its default by a Ctrl-click, undo
    // snapshots before the user's mouse, key and wheel changes (a burst of keys or wheel turns
    // on one control is one undo step), and the window's state for the host.
    bool eventFilter(QObject* object, QEvent* event) override;
    // True when the event was consumed; undoFlags go to save4undo unchanged.
    bool doEventFilter(QObject* object, QEvent* event, unsigned long undoFlags);
    // The control whose keys or wheel turns make the current undo step, or null.
    TMemProxy* lastEditedProxy() const;

    // --- the channel clipboard; the console server holds one ---

    // A channel strip is copied.
    virtual bool hasChannelCopyBuffer() const { return false; }
    // 0, or a negative code (-7 another kind of channel, -11 protected); 0x80000008 without a
    // copier.
    virtual int copyChannel(int serialChannel) { return static_cast<int>(0x80000008u); }
    virtual int pasteChannel(int serialChannel) { return static_cast<int>(0x80000008u); }

    // --- pairing ---

    // Makes two channels' settings equal before they are paired: copies the pair element's
    // channel source onto destination, or resets both when reset is set; the console server
    // tells the console. 0, or the element's negative code (-1 where there are no channels).
    virtual int pairCopy(int element, std::uint32_t source, std::uint32_t destination,
                         std::uint8_t reset);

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
    // The time display the server refreshes (its updateIfNeeded slot) after every observer
    // event it delivers; the display paints at most once per its interval since the mark.
    void setTimeDisplay(QObject* display) { m_timeDisplay = display; }
    QObject* timeDisplay() const { return m_timeDisplay; }
    QElapsedTimer& timeDisplayMark() { return m_timeDisplayMark; }
    bool event(QEvent* e) override;

    // After every model write: scans the element and alerts the parameter's relay.
    void trigerMemAPITask(int element, int index, int channel);
    // Makes the task on the Qt thread when missing (at once when direct, else through a
    // posted call), scans element (when 0 or more) and wakes the task. The scan leaves the
    // alert of (skipIndex, skipChannel) to the caller.
    void notifyTaskObject(int element, bool direct, int skipIndex = -1, int skipChannel = -1);
    void terminateMemApiTaskObject();
    MemAPITask* memApiTask() const { return m_task.get(); }
    bool terminating() const { return m_terminating; }

    // The blink clock that every blinking key of the editor shares: repeating every 512 ms,
    // made on first use, none once the server is terminating. Each timeout flips the phase.
    QTimer* blinkingTimer();
    bool blinkPhase() const { return m_blinkPhase; }

    // The Qt-thread half of notifyTaskObject.
    static void notifyTaskObject_bridge(QObject* server, int element);

    // doPairingDialog's work, and what came of it: refused without a question (no such
    // channel), not asked (another thread, no pairing dialog to ask with), declined by the
    // user, paired or broken, or the pair switches refused the change.
    enum class PairingOutcome
    {
        Refused,
        NotAsked,
        Declined,
        Paired,
        Broken,
        SwitchesRefused
    };
    PairingOutcome runPairingDialog(int channel, QWidget* parent);

public slots:
    virtual void setOnline(bool on);
    void toggleOnlineState();
    // The reader of console messages calls it on the console's online answer, from any thread.
    void setHardOnline();
    void setHardOffline();
    // The automix lock: running while online, hard online and the console's automix sequencer
    // plays (bit 0 of kAutomixInfo/kAutomixSeqStatus clear); the host window's title says so.
    void toggleAutomixOnOffState();
    void newSession() override;
    void doNewSession();
    void openSession();
    void saveSession();
    void saveSessionAs();
    void killUndo();
    void killUndo(int);
    void doUndo() { performUndoRedo(true); }
    void doRedo() { performUndoRedo(false); }
    void newUndoAction();
    void removeEditor(QObject* object);
    void redrawLibList();
    void setSoundMode(ESoundSelector mode);
    void forceSurroundModeChange();
    // Pairs a channel (0 to 73) with its neighbour after asking whose settings the pair
    // takes, or breaks its pair after asking; Qt thread only, other channels do nothing.
    void doPairingDialog(int channel, QWidget* parent);
    void emitChannelChanged();
    void window_close(int);
    void window_closeAll(int);
    // Closes and deletes every window but the library window.
    void window_closeWithoutLib();
    void editor_SceneLibrary();
    void editor_SceneLibrary(int action);
    void editor_ChannelLibrary();
    void editor_GateLibrary();
    void editor_CompLibrary();
    void editor_EqLibrary();
    void editor_InPatchLibrary();
    void editor_OutPatchLibrary();
    void editor_EffectLibrary();
    void editor_GEQLibrary();
    void editor_AutomixLibrary();
    void editor_reelhaus();
    void editor_veq();
    void editor_dbx160();
    void editor_dbx160s();
    void editor_sscomp();
    void editor_sscomps();
    void editor_reverb_hall();
    void editor_reverb_room();
    void editor_reverb_plate();
    void editor_stereo();
    void editor_stereo(int action);
    void editor_mixer();
    void editor_mixer(int action);
    void editor_mixer_additionalView();
    void editor_selectedChannel();
    void editor_selectedChannel(int action);
    void editor_selectedChannel_additionalView();
    void editor_patch();
    void editor_patch(int action);
    void editor_surround();
    void editor_surround(int action);
    void editor_timecode();
    void editor_timecode(int action);
    void editor_generic();
    void editor_generic(int action);
    void editor_geq();
    void editor_geq(int action);
    void editor_meterWindow();
    void editor_meterWindow(int action);
    void editor_history();
    void editor_open_unit1();
    void editor_open_unit2();
    void editor_open_unit3();
    void editor_open_unit4();
    void editor_open_unit5();
    void editor_open_unit6();
    void editor_open_unit7();
    void editor_open_unit8();

    // "Close" and "Close All": the active window, every window.
    void doCloseWindow();
    void doCloseAllWindows();
    // Bring the rebuilt menus up to date as they are about to show.
    void syncMenuActivated();
    void effectMenuActivated();
    void viewMenuActivated();
    // Flips one section of every strip of the active mixer layer window.
    void changeLayer(int section);
    void doTile();
    void doCascade();
    // Opens the help document; virtual so that a test can stand in for the viewer.
    virtual void doHelp();
    // Shows the about box.
    void doAbout();

signals:
    void onlineChanged(bool on);
    void channelChanged(int channel);
    void undoStackChange(bool undo, bool notify);
    void undoStackRebuild();
    void undoStackFlushRedo();
    void surroundModeChanged(ESoundSelector mode);
    void stereoModeActivated();
    void surroundModeActivated();
    // The console answered: the channel-following widgets show the online state.
    void mixerOnline();
    // Online and hard online, whenever either changes.
    void onlineStateChanged(bool on);
    // An effect was loaded into a unit; the effect editors rebuild on it. Nothing emits it.
    void effectLoaded();
    void effectLoaded(int unit);

private:
    mutable QRecursiveMutex m_lock;
    TMIDIProxyInOut* m_transport = nullptr;
    IMIDIPortAccessor* m_portAccessor = nullptr;
    QGuardedPtr<QWorkspace> m_workspace;
    QString m_activeEditorName;
    QString m_resourcePath;
    QSize m_pageSize{-1, -1};
    bool m_online = true;
    bool m_hardOnline = false;
    QTimer* m_hardOnlineTimer = nullptr;
    QVariant m_spareValues[2];
    QByteArray m_documentArrays[3];
    TEditorUIState m_uiState;
    bool m_libraryAbort = false;
    int m_busyCount = 0;
    int m_modalCounter = 0;
    int m_documentCommandLoads = 0;
    static int s_documentCounter;
    int m_suspendCount = 0;
    int m_prohibitCount = 0;
    TSystemPreferences m_preferences;

protected:
    int saveMode(int kind, int extensionIndex) const override;
    bool checkDocument(const QByteArray& bytes, int mode, QString* message) override;
    bool takeSnapshot(QByteArray* bytes) override;
    // The console data of a document: its container bytes (false when the model cannot
    // give them), and their load (0, or 0x80000008 when a record was refused or the
    // container is damaged). The basic server holds no console data.
    virtual bool saveConsoleData(QByteArray* container);
    virtual int loadConsoleData(const QByteArray& container, bool consoleFile);
    // Whether a console file's bytes can be loaded whole.
    virtual bool checkConsoleData(const QByteArray& container) const;
    // Shows a failure of a document operation: at once on the Qt thread, else posted there.
    void showMessage(const QString& kindAndText);
    void applyUIState(const EditorDocument& document, bool keepPorts);
    // The window state, console data and arrays of a frame read whole; 0 or the console data's
    // failure.
    int applyDocument(const EditorDocument& document, bool keepPorts);
    QWidget* dialogParent() const;

    // Asks the console for the state the effective online state brings along; the basic
    // server has no console to ask.
    virtual void requestOnlineState() {}

    // The console server makes its task; the basic server has nothing to scan.
    virtual MemAPITask* createMemApiTask() { return nullptr; }
    // Makes and starts the task when there is none; whether one runs. Qt thread only.
    bool startMemApiTask();
    // Posts a marshalling event to the application server's dispatcher; false (the event
    // deleted) when there is none to deliver it.
    static bool postToAppServer(TMarshallEvent* event);
    // Stops the task and forgets the relays; from the destructors, before the model goes.
    void shutDownNotifications();

private:
    void deliverHeldAlerts();
    // The parts of doEventFilter.
    bool reportWindowState(QObject* object, QEvent* event);
    bool filterKeyOrWheel(TMemProxy* proxy, QObject* object, QEvent* event,
                          unsigned long undoFlags);
    bool filterMouseButton(TMemProxy* proxy, QMouseEvent* event, unsigned long undoFlags);
    void recordUndo(TMemProxy* proxy, unsigned long undoFlags);
    void restartUndoTimer();
    // A channel's name in the pairing questions, numbered as the scene's pair mode says.
    QString pairChannelName(int channel) const;
    // The window services' opener of an identifier; null without window services.
    QWidget* openEditor(EEditorIdentifier identifier, int action, int unit = -1);

    std::map<unsigned long, TObserverProxy*> m_observers;
    std::map<std::pair<unsigned long, TMemProxyBasic*>, QMetaObject::Connection> m_bindings;
    // Keys alerted while notifications were blocked: told once blocking ends.
    std::set<unsigned long> m_heldAlerts;
    std::unique_ptr<MemAPITask> m_task;
    bool m_taskRequested = false;

    CSimpleNotifier* m_layerNotifier = nullptr;
    CSimpleNotifier* m_fsNotifier = nullptr;
    QList<CSimpleNotifier*> m_undoKillers;

    QList<QBuffer*> m_undoStack;
    QList<QBuffer*> m_redoStack;
    QBuffer* m_clipboard = nullptr;
    QTimer* m_undoGroupTimer = nullptr;
    // The last edited control, compared only while the object that carries it lives.
    TMemProxy* m_lastEdited = nullptr;
    QPointer<QObject> m_lastEditedObject;
    QPointer<QObject> m_timeDisplay;
    QElapsedTimer m_timeDisplayMark;
    int m_effectUnitOverride = -1;
    QWidgetList m_primaryEditors;
    QWidgetList m_additionalEditors;
    QGuardedPtr<QWidget> m_patchEditor;
    mutable int m_halvrdBlockCount = 0;
    bool m_channelChangePending = false;
    bool m_automixRunning = false;
    std::unique_ptr<IEditorWindows> m_editorWindows;

    int m_sysexInterval = 200;
    int m_syncDialogCount = 0;
    long m_lastSyncResult = 0;
    QString m_lastSyncMessage;
    std::atomic<bool> m_terminating{false};
    QTimer* m_blinkingTimer = nullptr;
    bool m_blinkPhase = false;
};

// True on the Qt thread; work that touches widgets marshals itself there otherwise.
bool mainThreadRunning();

// The one server of an editor, on its port list.
TMemAPIBasic* MemAPIBasicInstance(IMIDIPortAccessor* port);

// The marshalled reopening of the saved window layout: the receiver is the server.
void reopenSavedEditorWindows_bridge(QObject* object);
