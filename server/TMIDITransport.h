#pragma once

#include "transport/MPEvent.h"
#include "transport/TMIDIReaderRefConInterface.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUuid>

#include <atomic>
#include <vector>

class IMIDIPortAccessor;
class TMIDIEventPushThread;
struct MIDIPortList;

// The MIDI transport of a direct connection to MIDI ports: it parses the raw incoming byte
// stream into event records, queues them, and hands them on its pusher thread to every
// registered observer. Opening ports and sending are a platform subclass's; the editor inside
// the host uses the host's port object instead and never makes one. The port listing for the
// system setup dialog is a class-level operation that any port accessor serves.
class TMIDITransport : public QObject, public TMIDIReaderRefConInterface
{
    Q_OBJECT

public:
    // Channel-message kinds: event type and length in bytes, by status >> 4 (0 below 0x80).
    static const std::uint32_t mpevent_short[16];
    static const int high_lengths[16];
    // The type of the event being assembled while none is.
    static constexpr std::uint32_t kNoEvent = 1;
    // Long-message types: begun with 0xF0, begun with 0xF7; any bit of the mask marks one.
    static constexpr std::uint32_t kLongF0 = 0x10000;
    static constexpr std::uint32_t kLongF7 = 0x20000;
    static constexpr std::uint32_t kLongMask = 0x3F0000;

    // Fills list (a MIDIPortList) with the ports of one direction (output true) of the
    // accessor, sorted by their port text; nothing without an accessor or when the list
    // already has entries.
    static void MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list);
    // Frees every name and the entry array of list, and empties it.
    static void releaseMIDIPorts(MIDIPortList& list);

    // No pusher thread, no observers, one reference. accessor is not owned.
    explicit TMIDITransport(IMIDIPortAccessor* accessor);
    ~TMIDITransport() override;

    int AddRef();
    // The last reference marks the transport closing and destroys it.
    int Release();
    bool closing() const { return m_closing; }

    // Appends observer unless it is listed already; observers stay for the transport's life.
    void registerMIDIobserver(TMIDIReaderRefConInterface* observer);

    // Starts the pusher thread at time-critical priority when none runs.
    void startPusherThread();
    // Stops the pusher thread and waits for it; events still queued are dropped.
    void stopPusherThread();
    bool pusherRunning() const { return m_pusher != nullptr; }

    // Feeds raw incoming bytes to the parser, from one thread at a time; answers 0.
    int read(int length, const void* bytes) override;
    // Feeds a single 0xF7: ends the long message in progress, or starts one of type 0x20000.
    // Whether bytes begins with 0xF7.
    bool pushLongEvent(int length, const unsigned char* bytes);

    // Hands one event to every observer (read(0, event)), unless the transport is closing. A
    // long message's data is moved past its first byte and its array destroyed afterwards,
    // unless keepData.
    void doEvent(tagMPEVENT* event, bool keepData);

    // The port number of identity in the accessor's input or output map; 0 when absent.
    int getInpDescriptorPort(const QUuid& identity) const;
    int getOutDescriptorPort(const QUuid& identity) const;
    // A port's display name: its name without the direction markers, or the identity's text.
    QString friendlyName(const QUuid& identity) const;

    // The platform side: opening and closing the ports of a connection and sending.
    virtual bool openPorts(const QUuid& input, const QUuid& output) = 0;
    virtual void closePorts() = 0;
    virtual bool write(int length, const void* bytes) = 0;

    // The byte array a long message's record carries (kept in its last eight bytes).
    static std::vector<std::uint8_t>* longData(const tagMPEVENT& event);

private:
    int readShort(int length, const std::uint8_t* bytes);
    int readLong(int length, const std::uint8_t* bytes);
    // Queues the event being assembled (when a pusher runs) and marks none assembled.
    void pushEvent(bool isLong);
    void dropLongMessage();

    IMIDIPortAccessor* m_accessor;
    std::atomic<int> m_refCount{1};
    std::atomic<bool> m_closing{false};
    mutable QMutex m_observerLock;
    QList<TMIDIReaderRefConInterface*> m_observers;
    TMIDIEventPushThread* m_pusher = nullptr;
    tagMPEVENT m_event{};
    std::vector<std::uint8_t>* m_long = nullptr;
};
