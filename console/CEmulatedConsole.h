#pragma once

#include "console/CConsoleBulkStore.h"
#include "console/CConsoleOutput.h"
#include "console/ConsoleMessage.h"
#include "memory/LibraryCommand.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CMixerMemory;
class CAutomixLibrary;

// A console at the other end of the MIDI cable, for an editor with no console attached. It keeps
// its own console state in a console memory at its power-on state, with the libraries, scene
// memory, collections and an automix library, takes the editor's System Exclusive messages
// (whole or as a byte stream), stores what they change and answers as a console does: parameter
// requests with parameter changes, bulk requests with bulk dumps of its own entries, index-table
// requests with its index tables, function messages on its libraries, and, driven by tick, the
// online answer. Changes made
// "at the console" (set) change its state and send the parameter changes a console sends.
//
// The interface is thread-agnostic: bytes go in through receive, come out through the sink, and
// time only advances through tick(nowMs). Every call takes one recursive lock, so calls from
// different threads are serialised; the sink runs under that lock and must not wait for a thread
// that is itself calling into the console.
class CEmulatedConsole
{
public:
    using Sink = CConsoleOutput::Sink;

    // The online answer goes out at least this often while ticks come (the editor gives up on a
    // console after 10 s of silence).
    static constexpr std::int64_t kDefaultOnlineIntervalMs = 5000;
    // A freeze recording runs its record timer from 0 to the parameter's maximum in this time.
    static constexpr std::int64_t kFreezeRecordMs = 2500;
    // While it records, the timer is reported this often.
    static constexpr std::int64_t kFreezeReportMs = 100;
    // While meter groups are requested, their levels go out this often.
    static constexpr std::int64_t kMeterIntervalMs = 100;
    // A meter group not asked for again within this time falls silent, as on the console
    // (the editor renews its requests every 8 s).
    static constexpr std::int64_t kMeterLapseMs = 12000;

    explicit CEmulatedConsole(std::uint8_t deviceNumber = 0);
    ~CEmulatedConsole();

    CEmulatedConsole(const CEmulatedConsole&) = delete;
    CEmulatedConsole& operator=(const CEmulatedConsole&) = delete;

    void setDeviceNumber(std::uint8_t deviceNumber);
    std::uint8_t deviceNumber() const;

    void setSink(Sink sink);
    // Paced output up to leadUs before the wire has carried it, with that moment (the clock of
    // tick, in microseconds), instead of the sink (CConsoleOutput::setTimedSink).
    void setTimedSink(CConsoleOutput::TimedSink sink, std::int64_t leadUs);
    // Paced output leaves at 3,125 bytes per second as tick advances the time.
    void setPaced(bool paced);

    // A byte stream, split into messages at F0 ... F7; real-time bytes inside are skipped and any
    // other status byte abandons the message it interrupts.
    void receive(const std::uint8_t* bytes, std::size_t length);
    void receive(const std::vector<std::uint8_t>& bytes) { receive(bytes.data(), bytes.size()); }
    // Exactly one message. False when the console ignored it (malformed, not its device, out of
    // range).
    bool receiveMessage(const std::uint8_t* bytes, std::size_t length);
    bool receiveMessage(const std::vector<std::uint8_t>& bytes)
    {
        return receiveMessage(bytes.data(), bytes.size());
    }

    // Advances the console's clock: sends the online answer when due and releases paced or
    // delayed output.
    void tick(std::int64_t nowMs);

    // A change at the console's surface. The console's linked-parameter rules run, and every
    // parameter that changed is sent as a parameter change, the one asked for first. A new effect
    // type loads the unit's factory setting for it (console/CConsoleEffectUnits.h). False for an
    // unknown or out-of-range address or a value the element or the console's
    // rules refuse (with what the rules changed on the way sent all the same).
    bool set(const char* elementName, const char* paramName, std::uint32_t channel,
             std::int32_t value);
    bool set(int globalElement, std::uint32_t index, std::uint32_t channel, std::int32_t value);
    std::int32_t value(const char* elementName, const char* paramName, std::uint32_t channel) const;
    std::int32_t value(int globalElement, std::uint32_t index, std::uint32_t channel) const;
    // An effect type put into a unit as a scene file loaded at the console puts it there: the
    // type check, which refuses the surround types as a change, lets a recall through. Nothing is
    // sent; the editor takes the unit with a synchronisation. False, and nothing changed, for a
    // unit beyond the four or a scene that could not be read or written back.
    bool loadEffectTypeAsFile(std::uint32_t unit, std::int32_t type);
    // A library command at the console's surface (memory/LibraryCommand.h): list, store, recall
    // or clear on the console's own libraries. Every parameter the command changed (a recall's
    // values, the library's memory numbers) is sent as a parameter change.
    LibraryCommand::Answer library(const std::string& command);

    // The level every requested meter reports (14 bits; 0 is silence). A negative level
    // (the default) lets each meter move slowly, scaled by its channel's fader and on switch.
    void setMeterLevel(std::int32_t level);
    // A steady level (0..0x3FFF) in place of the slow swing, still scaled by each meter's fader
    // and on switch, so that a closed channel's meter stays dark; negative swings again.
    void setSteadyMeterLevel(std::int32_t level);
    // The moving level of one meter at a time, 0..0x3FFF.
    std::int32_t movingMeterLevel(std::uint8_t kind, std::uint8_t point, std::uint32_t channel,
                                  std::int64_t nowMs) const;

    // Fault injection on the console's output, for the next messages it sends (its answers and
    // the changes made at its surface; the online answer and the meter levels pass untouched).
    void dropNext(unsigned count);
    void delayNext(unsigned count, std::int64_t delayMs);
    void corruptNext(std::size_t offset = std::size_t(-1));
    void truncateNext(std::size_t keepBytes);
    // For the next count bulk dumps: a wrong checksum, or the dump cut short.
    void corruptNextDumps(unsigned count);
    void truncateNextDumps(unsigned count);
    void clearFaults();

    // For tests and for a later host connection. These hand out the state itself and so are
    // outside the lock: use them only while no other thread calls in (a clock thread's tick),
    // or for what never changes (the elements and their channel counts).
    CMixerMemory& memory() { return *m_memory; }
    CAutomixLibrary& automixLibrary() { return *m_automix; }
    const CConsoleBulkStore& bulkStore() const { return m_bulk; }
    CConsoleBulkStore& bulkStore() { return m_bulk; }
    // The scene memory's (0) or the automix library's (11) index table, as it is exchanged.
    std::vector<std::uint8_t> indexTable(std::uint8_t table) const;
    // The function messages received and accepted, in order.
    std::vector<ConsoleMessage> functionLog() const;
    // The effect events (freeze and auto-pan keys) received and accepted, in order.
    std::vector<ConsoleMessage> effectEventLog() const;
    // Whether the unit's freeze is recording (its record timer advancing with tick).
    bool freezeRecording(std::uint8_t unit) const;
    bool metersRunning() const;
    // The meter groups asked for and not lapsed, and the bytes one round of their levels takes
    // on the wire.
    std::size_t meterGroupCount() const;
    std::size_t meterRoundBytes() const;
    bool timeCodeRunning() const;
    // The counter's reading, sent as the console sends it while the editor has the stream on:
    // the mode byte (0 a time code, else a date) and four fields. False, and nothing sent, while
    // the stream is off.
    bool sendTimeCode(const std::array<std::uint8_t, 5>& bytes);
    std::uint64_t messagesHandled() const;
    std::uint64_t messagesIgnored() const;
    std::size_t queuedOutputBytes() const;
    // Of those, the bytes of its answers and changes (not of its meter levels or online answer).
    std::size_t queuedAnswerBytes() const;
    std::uint64_t outputBytesReleased() const;

private:
    bool handle(const ConsoleMessage& message);
    bool setAtSurface(int global, std::uint32_t index, std::uint32_t channel, std::int32_t value);
    // The global solo state follows the console's own solo when that changes, its changes
    // sent to the editor.
    void followLocalSolo();
    bool applyParameterChange(const ConsoleMessage& message);
    static bool isEffectType(int global, std::uint32_t index);
    // Loads the factory setting of the unit's new type and sends it, every title, word and the
    // mix, then every other parameter that changed since before (the type itself excepted).
    void loadEffectType(std::uint32_t unit, const std::vector<std::int32_t>& before);
    bool answerParameterRequest(const ConsoleMessage& message);
    bool applyFunction(const ConsoleMessage& message);
    bool applyPair(const ConsoleMessage& message);
    bool applyIndexTable(const ConsoleMessage& message);
    bool answerBulkRequest(const ConsoleMessage& message);
    bool applyBulkDump(const ConsoleMessage& message);
    bool applyEffectEvent(const ConsoleMessage& message);
    // A parameter the console changes on its own (effect keys, the freeze record timer),
    // sent to the editor when it changed.
    void setFromConsole(int global, std::uint32_t index, std::uint32_t channel, std::int32_t value);
    void advanceFreezeRecording();

    // The global element and the (index, channel) addresses of a change or request, by the
    // rules for 0x7F; false for an unknown element or an address out of range.
    bool addresses(const ConsoleMessage& message, int& global,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;
    std::int32_t read(int global, std::uint32_t index, std::uint32_t channel) const;
    // runRules: the console's linked-parameter rules act on the write, as on one change a user
    // made in the editor.
    bool writeFromEditor(int global, std::uint32_t index, std::uint32_t channel, std::int32_t value,
                         bool runRules);
    void sendChange(int global, std::uint32_t index, std::uint32_t channel);
    // Sends every parameter whose value differs from before (a snapshot), except the one given.
    void sendChangesSince(const std::vector<std::int32_t>& before, int skipGlobal = -1,
                          std::uint32_t skipIndex = 0, std::uint32_t skipChannel = 0);
    // Answers and changes; unasked: what the console sends unasked (no fault touches it), of
    // which ownClock: what flows for as long as it is asked for (meter levels, the online answer).
    void send(std::vector<std::uint8_t> message, bool unasked = false, bool ownClock = false);
    // The console memory's library number and bulk category of a function message's module code.
    bool runFunction(unsigned code, int library, char category, std::uint16_t entry,
                     const ConsoleMessage& message);
    std::vector<std::int32_t> snapshot() const;
    // The values a snapshot holds, known from the first one.
    mutable std::size_t m_snapshotSize = 0;

    mutable std::recursive_mutex m_lock;
    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<CAutomixLibrary> m_automix;
    CConsoleBulkStore m_bulk;
    CConsoleOutput m_output;
    std::uint8_t m_device;
    std::int64_t m_nowMs = 0;
    std::int64_t m_lastOnlineMs = 0;
    bool m_onlineSent = false;
    std::array<std::int32_t, 4> m_automixInfo{};
    std::vector<ConsoleMessage> m_functions;
    std::vector<ConsoleMessage> m_effectEvents;
    // The time each effect unit's freeze recording began, or -1 while it does not record.
    std::array<std::int64_t, 4> m_freezeRecordStartMs{-1, -1, -1, -1};
    std::array<std::int64_t, 4> m_freezeReportMs{};
    struct MeterGroup
    {
        std::uint8_t count = 0;
        std::int64_t requestedMs = 0;
    };
    // Requested meter groups: kind << 16 | point << 8 | first channel, to the number of meters
    // and the time of the last request.
    std::map<std::uint32_t, MeterGroup> m_meterGroups;
    std::int32_t m_meterLevel = -1;
    std::int32_t m_steadyMeterLevel = -1;
    std::int64_t m_lastMeterMs = 0;
    bool m_timeCodeRunning = false;
    // The console's own solo (kSoloLocal, kSoloInOutLocal) the global solo last followed.
    std::pair<std::int32_t, std::int32_t> m_localSolo;
    std::uint64_t m_handled = 0;
    std::uint64_t m_ignored = 0;
    // The stream splitter's message in progress.
    std::vector<std::uint8_t> m_partial;
    bool m_inMessage = false;
};
