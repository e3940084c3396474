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
// the process callback: a message is written whole when it fits, else in pieces over the
// following periods, and the next message never starts before the one under way is out, so
// that nothing is reordered. Real-time safe: no lock, no allocation.
class OutputPump
{
public:
    // The ring is this pump's alone: one ring and one pump for each output port.
    explicit OutputPump(MessageRing& ring) : m_ring(ring) {}

    // One period: writes what fits, at most budget bytes (0: no limit of its own); answers
    // the bytes written.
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
