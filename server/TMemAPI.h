#pragma once

#include "server/TBulkTaskThread.h"
#include "server/TConsoleInputWriter.h"
#include "server/TLibraryInfo.h"
#include "server/TMemAPIBasic.h"
#include "server/TSysExReader.h"

#include <QMutex>
#include <QRecursiveMutex>

#include <deque>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CEffectDisp;
class TMeterObserverProxy;
class CMeterObserverElement;
class CMixerMemory;
class CAutomixLibrary;
class CElement;
struct FX_PRMINFO;

// The console server of the Briscai console.
class TMemAPI : public TMemAPIBasic
{
    Q_OBJECT

public:
    explicit TMemAPI(IMIDIPortAccessor* port);
    ~TMemAPI() override;

    // One incoming System Exclusive message (first byte 0xF0), on the host's thread.
    int read(int length, const void* data) override;

    // Sees every message read hands on, before it is decoded; for diagnostics.
    using ReadHook = std::function<int(TMemAPI* server, int length, const void* data)>;
    static void setReadHook(ReadHook hook);

    // Where console input lands in the model, and the reader that decodes it.
    TConsoleInputWriter& consoleInput() { return m_consoleInput; }
    TSysExReader& sysExReader() { return m_reader; }

    // --- parameter access by global element; every call takes the server lock ---

    using TMemAPIBasic::setIndParam;

    CMixerMemory* memory() const { return m_memory.get(); }
    // The editor's copy of the console's automix library, over the same elements.
    CAutomixLibrary* automixLibrary() const { return m_automix.get(); }
    std::uint32_t getNumElements() const;
    std::uint32_t getNumParams(std::uint32_t element) const;
    std::uint32_t getNumChannels(std::uint32_t element) const override;
    // The inverse; false for a global element outside 0..414.
    static bool getLibBaseInfo(std::uint32_t element, int* kind, std::uint32_t* inKind);

    std::int32_t getIndParam(std::uint32_t element, std::uint32_t index,
                             int channel) const override;
    std::int32_t getIndParamMin(std::uint32_t element, std::uint32_t index,
                                int channel) const override;
    std::int32_t getIndParamMax(std::uint32_t element, std::uint32_t index,
                                int channel) const override;
    std::int32_t getIndParamDefault(std::uint32_t element, std::uint32_t index,
                                    int channel) const override;
    bool getIndParamAltDefault(std::uint32_t element, std::uint32_t index, int channel,
                               std::int32_t* out) const override;
    std::uint8_t getIndParamDirty(std::uint32_t element, std::uint32_t index, int channel,
                                  std::uint32_t planes, std::uint8_t reset);
    std::uint8_t getElementDirty(std::uint32_t element, std::uint32_t planes) const;
    // The first element from `from` on, below the console's element count, with a mark in any
    // of the planes; -1 when none. Only marked elements are looked at.
    int nextDirtyElement(std::uint32_t from, std::uint32_t planes) const;
    // An editor write: 0 or the element's negative code. post 1 marks the console-send plane.
    int setIndParam(int element, int index, int channel, std::int32_t value, std::uint32_t planes,
                    EPostAction post) override;
    int setIndParamAndDirty(int element, int index, int channel, std::int32_t value,
                            std::uint32_t planes) override;
    // Copies the parameters of channel source of a pair element to target, tells the console
    // and lets the windows reload; the element's result code.
    int pairCopy(int element, std::uint32_t source, std::uint32_t target,
                 std::uint8_t flag) override;
    // --- channel copy and paste, window refresh ---

    // A channel strip is copied (one at most).
    bool hasChannelCopyBuffer() const override;
    // The copier's result, or 0x80000008 without a copier.
    int copyChannel(int serialChannel) override;
    // 0x80000008 when nothing is copied; else the paste's result. The windows follow.
    int pasteChannel(int serialChannel) override;
    // Refreshes the widget and everything in it, or, without a widget, re-binds and refreshes
    // every window of the editor; off the Qt thread it takes itself there.
    static void ForceRecursiveUpdate(TMemAPI& server, QWidget* widget);
    static void ForceRecursiveUpdate_bridge(QObject* server, QObject* widget);

    // --- the console data of the editor's documents ---

    // Modes 1 (a console file: the container bytes alone) and 2 (the console data inside an
    // editor file: a title and the container as a byte block); the others are the frame's.
    int saveViaStream(QDataStream& stream, int mode) override;
    int loadViaStream(QDataStream& stream, int mode) override;
    // The console file's extension.
    static QString smartMediaFileFormatExtension();
    double frequency() const override;

    // --- effect parameters through the effect display ---

    // Asks the effect display for what (a request mask) of an effect parameter of the unit
    // given as channel; false when the address has no display position.
    bool getFxParam(FX_PRMINFO& info, std::uint32_t element, std::uint32_t index, int channel,
                    int what) const;
    // Writes through the effect display; false when the address has no display position.
    bool setFxParam(std::uint32_t element, std::uint32_t index, int channel, std::int32_t value,
                    std::uint32_t planes);
    bool isHiddenFxParam(int unit, int position) const;
    // 1 when the effect type cannot be loaded into the unit (see fx_chkHugeFxType).
    unsigned long chkHugeFxType(unsigned char unit, unsigned char type) const;

    // --- display strings, at the model's sampling frequency ---
    const char* const* stringTable(int table) const override;
    int maxStringIndex(int table) const override;
    const std::uint16_t* meterTable(int table, int& maxIndex) const override;
    using TMemAPIBasic::stringTable;
    int getDisplayStringForValue(int unit, int format, QString& text, QPixmap& picture, int value,
                                 unsigned long flags) override;
    int getDisplayStringForEffectValue(int unit, int position, QString& text, QPixmap& picture,
                                       int value) override;
    int getDisplayStringForEffectValue(unsigned long element, unsigned long index, int channel,
                                       QString& text, QPixmap& picture, int value) override;
    int getFxConfirm(int unit, int a, int b, int c, signed char* out) const;

    static std::int32_t FaderConvertLinearToNonLinear(std::int16_t element, std::int16_t index,
                                                      std::int32_t value);
    static std::int32_t FaderConvertNonLinearToLinear(std::int16_t element, std::int16_t index,
                                                      std::int32_t value);

    // --- serial channel numbers ---
    static int new_translateChannel(int serial);
    static int new_normalizeCh(int serial);
    static int normalizeCh(int serial);
    static int translateChannel(int serial);
    static int new_getChType(int serial, int* index);
    static void resolveSerialChannelNumber(int serial, std::uint16_t& kind, std::uint16_t& index);
    static std::int64_t new_layerPos2Channel(int layer, int position, int* type, int* index);
    static int new_channel2LayerPos2(int serial, int* type, int* layer);

    // The selected channel strip, as a serial number, kept in the key-select element.
    int currentChannel() const override;
    void setCurrentChannel(int serial) override;
    void nextChannel();
    void prevChannel();
    int internalLayer() const { return m_internalLayer; }

    // Power-on state: model, effect display and dirty marks; the server's own notifiers are
    // made again.
    void reset2defaults() override;
    // Makes the layer notifier (which keeps the internal layer) and the notifiers whose
    // change empties undo, on the Qt thread; posted there from any other thread.
    void threadedConstructor();
    bool consoleAnswering() const override;
    void broadcastOnlineStateTransition() override;

    // The default input and output patches, written as editor changes.
    void inPatchAutoSetup();
    void outPatchAutoSetup();

    // Has the notification task send every parameter marked in the console-send plane as a
    // parameter change and clear its mark.
    void sendDirtyChanges();
    int pendingConsoleSends() const override;

    // What the senders answer: 0 when the message went out; kSendRefusedAddress when it
    // cannot carry the address (an element outside the kinds, an index or channel of 128 and
    // above, a library without the function) and nothing was sent; kSendNoTransport without a
    // transport; kSendFailed when the transport refused it.
    static constexpr int kSendRefusedAddress = int(0x80000003u);
    static constexpr int kSendFailed = int(0x80000008u);
    static constexpr int kSendNoTransport = int(0x8000FFFFu);

    // One parameter change or request to the console, for a global element.
    int postParamChangeMIDImsg(std::uint32_t element, std::uint32_t index, int channel,
                               std::int32_t value);
    int postParamRequestMIDImsg(std::uint32_t element, std::uint32_t index, int channel);
    // The requests of the model's sampling frequency and of the automix sequencer's state.
    int reqSampleFreq();
    int reqAutomixSeqStatus();
    // The pair message of a pair element's channels; refused for any other element.
    int postPairMessage(int element, std::uint16_t first, std::uint16_t second, std::uint8_t flag);
    // A library function for an entry: code 4096 recall, 4128 store, 4160 title, 4192 clear,
    // 5120 protection, 5152 patch link (scene memory), 5184 move; number as the library
    // numbers its entries (library 11: the automix library). The operands are the library's
    // own: channel word, title, protection, the scene's patches.
    int postFunctionRequest(int library, unsigned short channelKind, unsigned short channel,
                            unsigned short number, unsigned short code);
    // The index table of the scene memory (library 0) or the automix library (11).
    int postSetLibIndexTable(int library);
    // The plug-in effect card's data, as the console last dumped it.
    std::vector<std::uint8_t> pluginCardData() const;
    // The element's stored value as it stands: no effect redirection, the channel as given.
    std::int32_t getIndParamDirectMemAPI(std::uint32_t element, std::uint32_t index,
                                         int channel) const;
    void transportAssigned() override { sendDirtyChanges(); }

    // --- meters and time code ---

    void reqMeterData(bool on, TMemProxyBasic* p, unsigned long element, unsigned long index,
                      int channel) override;
    int meterUserCount() const override { return m_meterUsers.loadAcquire(); }
    void reqTimeCodeCounter(bool on, TMemProxyBasic* p) override;
    TMeterObserverProxy* meterObserver() const { return m_meterObserver.get(); }
    bool isMeterOn() const override;
    void setMeterOn(bool on) override;
    // Keeps the console-input filter on the preferences' flag word.
    void preferencesChanged(int key) override;
    void modalStateChanged(bool modal) override;

    // --- bulk synchronisation ---

    // The library map; reset empties every reception buffer.
    TLibraryMap& libMapper(bool reset);
    // Runs one whole (no selection) or selective synchronisation and waits for it; then the
    // selective ones asked for meanwhile, each in its own direction. 0, 1223 when the user
    // cancelled, else the error of the transfer (0x8000FFFF without a transport).
    long sync(bool receive, bool libraries, ISyncProgress* progress,
              const TSyncSelection* selection);
    long syncPcWithConsole(bool libraries, ISyncProgress* progress,
                           const TSyncSelection* selection);
    long syncConsoleWithPc(bool libraries, ISyncProgress* progress,
                           const TSyncSelection* selection);
    long runSync(bool toConsole, bool libraries, ISyncProgress* progress,
                 const TSyncSelection* selection) override;
    bool bulkTaskRunning() const override { return m_syncActive.load(); }
    void terminateBulkTask(long code) override;
    bool pushSelectiveDesc(bool toConsole, const TSyncSelection* selection) override;
    // How many synchronisations wait behind the running one.
    int queuedSyncs() const;
    // An entry the console stored by itself (a store whose channel word asks the editor to
    // store it): collected with the others that follow within the external-store delay, then
    // fetched from the console in one selective synchronisation. Any thread.
    void pushSelectiveGroupElement(int library, int entry);
    // The entries collected and not yet fetched.
    int externalStoresPending() const;
    static constexpr int kExternalStoreDelayMs = 3000;
    // The prologue (status list) and epilogue (get-and-set list) of a whole synchronisation:
    // requested from the console, or the get-and-set list sent to it. With countOnly the
    // number of rows; else 0 or the failure.
    long prepareForBulkTransfer(bool send, bool statusList, bool countOnly);
    void reapplyPeakHold() override;
    // Library entries by library number (11 the automix library), under the server lock.
    int getData(int library, std::uint16_t entry, void* buffer, unsigned long size);
    int setData(int library, std::uint16_t entry, const void* data, unsigned long size,
                unsigned long planes);
    // Removes the entry's protection, then clears it.
    int clear(int library, std::uint16_t entry, std::uint32_t planes);
    bool hasValidData(int library, std::uint16_t entry);
    // The plug-in effect card's data as the console last sent it, for the bulk transfers: the
    // first of the document's byte arrays, so that a session keeps it.
    void setPluginCardData(const std::uint8_t* bytes, std::uint32_t size)
    {
        setDocumentArray(0, QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    }
    // A whole dump from the reader, under the server lock: true when its library took it.
    bool takeBulkDump(const TSysExBulkDump& dump);
    bool knowsCategory(std::uint8_t category) const;
    // The running task, under the server lock; null between synchronisations.
    TBulkTaskThread* bulkTask() const { return m_bulkTask; }
    // Messages the last synchronisation sent and replies it waited for.
    int lastSyncMessages() const { return m_lastSyncMessages.load(); }
    int lastSyncReplies() const { return m_lastSyncReplies.load(); }

public slots:
    void setInternalLayer(int layer) { m_internalLayer = layer; }

protected:
    MemAPITask* createMemApiTask() override;
    void requestOnlineState() override;
    bool saveConsoleData(QByteArray* container) override;
    int loadConsoleData(const QByteArray& container, bool consoleFile) override;
    bool checkConsoleData(const QByteArray& container) const override;

private:
    friend class MemAPITask;

    CElement* element(std::uint32_t element) const;
    // The default a library preset gives the parameter (the pans, gates and compressors), when
    // the preset holds it.
    bool presetDefault(std::uint32_t element, std::uint32_t index, std::uint32_t channel,
                       std::int32_t* value) const;
    // One built message to the transport; an empty one (the builder refused) sends nothing.
    // Answers as the senders do.
    int sendToConsole(const std::vector<std::uint8_t>& message);
    // Library work that the console's function messages, index tables and bulk dumps ask
    // for, on the host's input thread under the server lock.
    void connectLibraryInput();
    // An entry the console holds empty, emptied in the editor without the undo a clear makes.
    bool emptyAsTheConsole(int library, std::uint16_t entry);
    bool applyConsoleFunction(const TSysExFunction& function);
    bool applyAutomixFunction(const TSysExFunction& function);
    std::size_t consoleIndexTableSize(int library) const;
    bool takeConsoleIndexTable(int library, const std::uint8_t* table, std::size_t length);
    // The library windows show what the console changed.
    void refreshLibraryWindows();
    // Runs work at once on the Qt thread, else posts it there; nothing once terminating.
    void onQtThread(std::function<void()> work);
    // The effect display position of an effect address for the unit (channel) and its current
    // effect type; false when the address has none.
    // converted is the address's index at its first position; paired tells that the address
    // has a second position.
    bool effectPosition(std::uint32_t element, std::uint32_t index, int channel, int* unit,
                        int* position, std::uint32_t* converted = nullptr,
                        bool* paired = nullptr) const;
    static void threadedConstructor_bridge(QObject* server);
    // Hands meter and time-code replies from the reader to their observers.
    void connectMeterInput();
    bool excludedFromSend(std::uint32_t element, std::uint32_t index) const;
    // Whether a change of element is a change of the document, to be saved.
    static bool marksDocument(std::uint32_t element);

    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<CAutomixLibrary> m_automix;
    std::unique_ptr<CEffectDisp> m_effectDisp;
    int m_internalLayer = 0;
    TConsoleInputWriter m_consoleInput;
    TSysExReader m_reader;
    std::unique_ptr<TMeterObserverProxy> m_meterObserver;
    QAtomicInt m_meterUsers{0};
    // Which bound object follows which meter, so that a repeated start or stop of the same
    // meter neither counts twice nor takes another's place.
    std::map<std::pair<CMeterObserverElement*, TMemProxyBasic*>, QMetaObject::Connection>
        m_meterBindings;

    // Routes the reader's dumps and their progress to the library map, and the console's
    // automix state to the automix library.
    void connectSyncInput();
    long runBulkTask(bool receive, bool libraries, ISyncProgress* progress,
                     const TSyncSelection* selection);
    // Lets the windows show what a synchronisation changed.
    void refreshAfterSync();

    struct QueuedSync
    {
        bool toConsole;
        TSyncSelection selection;
    };

    TLibraryMap m_libraries;
    // Keeps two synchronisations apart; taken before anything else.
    QMutex m_syncLock;
    std::atomic<bool> m_syncActive{false};
    TBulkTaskThread* m_bulkTask = nullptr;
    // Guards m_bulkTask for the reader's progress counts; taken after the server lock.
    QMutex m_taskMutex;
    int m_blockCredit = 0;
    std::deque<QueuedSync> m_syncQueue;
    std::atomic<int> m_lastSyncMessages{0};
    std::atomic<int> m_lastSyncReplies{0};
    // The external store: the entries collected, and the timer each new one restarts (Qt
    // thread).
    void restartExternalStoreTimer();
    // Forgets the entries waiting to be fetched.
    void dropExternalStores();
    void externStoreProcess();
    mutable QRecursiveMutex m_externStoreLock;
    TSyncSelection m_externStores;
    QTimer* m_externStoreTimer = nullptr;

    static ReadHook s_readHook;
};
