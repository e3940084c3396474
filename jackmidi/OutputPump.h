#pragma once

#include "jackmidi/MessageRing.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// What one period's MIDI output buffer offers the pump: the JACK port buffer, or a test's.
class MidiEventBuffer
{
public:
    virtual ~MidiEventBuffer() = default;
    // The largest event that can still be written this period.
    virtual std::size_t room() const = 0;
    // Writes one event at a frame of the period; false when it did not fit.
    virtual bool write(std::uint32_t frame, const std::uint8_t* bytes, std::size_t length) = 0;
};

// Moves the messages of one port pair's output from its ring into each period's buffer, on
// the process callback: a message is written whole (when it is due: one queued with a moment
// to leave at waits for the period that holds it and goes at its frame), in the next period when
// this one has no room or budget left for all of it; only one that no period can take whole (longer
// than the budget, or than the room of a period it starts first in) goes in pieces over the
// following periods, and the next message never starts before the one under way is out, so that
// nothing is reordered. Real-time safe: no lock, no allocation.
class OutputPump
{
public:
    // The ring is this pump's alone: one ring and one pump for each output port.
    explicit OutputPump(MessageRing& ring) : m_ring(ring) {}

    // Where a period lies on the steady clock, in microseconds, and its frames; endUs 0: not
    // known, and every message is due.
    struct Period
    {
        std::int64_t startUs = 0;
        std::int64_t endUs = 0;
        std::uint32_t frames = 0;
    };

    // The ring tag of a message to leave at dueUs (steady clock, microseconds; 0: at once).
    static std::uint32_t tagFor(std::int64_t dueUs);
    // The moment a tag names, read within about 17 minutes of near; -1 for a message due at once.
    static std::int64_t dueOf(std::uint32_t tag, std::int64_t nearUs);

    // One period: writes what fits and is due, at most budget bytes (0: no limit of its own);
    // answers the bytes written.
    std::size_t run(MidiEventBuffer& buffer, std::size_t budget, const Period& period);
    // The same with no period known.
    std::size_t run(MidiEventBuffer& buffer, std::size_t budget);

    // Asks the next run to drop what is queued and the rest of the message under way (the
    // port went away); any thread. The drops are counted.
    void requestDiscard() { m_discard.store(true); }

    std::uint64_t messagesSent() const { return m_sent.load(); }
    std::uint64_t messagesDropped() const { return m_droppedMessages.load(); }
    std::uint64_t bytesDropped() const { return m_droppedBytes.load(); }
    // A message is under way: part of it has gone, the rest waits for later periods.
    bool midMessage() const { return m_offset.load() != 0; }

private:
    void discardAll();

    MessageRing& m_ring;
    // Where a piece goes on its way from the ring to the buffer. As large as the largest event
    // a JACK MIDI buffer takes, so that a message the period has room for leaves in one event.
    std::array<std::uint8_t, 32768> m_scratch;
    std::atomic<std::uint32_t> m_offset{0};
    std::atomic<bool> m_discard{false};
    std::atomic<std::uint64_t> m_sent{0};
    std::atomic<std::uint64_t> m_droppedMessages{0};
    std::atomic<std::uint64_t> m_droppedBytes{0};
};
