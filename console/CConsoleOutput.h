#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// The console's MIDI output: hands each message to a sink, either at once or paced at the MIDI
// wire's 3,125 bytes per second (a queue that tick drains against the time it is given), and
// injects the faults that tests ask for into the messages that pass. Messages leave in the order
// they were sent; a delayed message holds back those behind it, as a console's serial output
// would. Faults act on the answers and changes a console sends, never on what it sends on its own
// clock (the online answer, meter levels), so that a fault armed for a transfer hits the
// transfer. Not thread-safe on its own: its owner serialises the calls.
class CConsoleOutput
{
public:
    using Sink = std::function<void(const std::vector<std::uint8_t>&)>;
    // Also told when the wire has carried the message (microseconds on the clock tick runs on).
    using TimedSink = std::function<void(const std::vector<std::uint8_t>&, std::int64_t dueUs)>;

    // The wire carries 31,250 bits per second, ten bits per byte: 320 microseconds a byte.
    static constexpr std::int64_t kMicrosecondsPerByte = 320;

    void setSink(Sink sink) { m_sink = std::move(sink); }
    // Instead of the sink: paced messages go to it up to leadUs before the wire has carried
    // them, with that moment, for an interface of its own that holds each until then (a JACK
    // port, which sends only once a period and so would add up to a period to each message).
    void setTimedSink(TimedSink sink, std::int64_t leadUs)
    {
        m_timedSink = std::move(sink);
        m_leadUs = m_timedSink ? leadUs : 0;
    }
    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }

    // Sends one message at time nowMs, through the faults that are armed unless it is one the
    // console sends unasked (faultable false). ownClock: it flows for as long as it is asked for
    // (meter levels, the online answer), so queuedAnswerBytes leaves it out.
    void send(std::vector<std::uint8_t> message, std::int64_t nowMs, bool faultable = true,
              bool ownClock = false);
    // Releases what the wire has carried by nowMs (paced) or what is due (delayed).
    void tick(std::int64_t nowMs);

    // Faults, each for the next messages sent.
    void dropNext(unsigned count) { m_drop += count; }
    void delayNext(unsigned count, std::int64_t delayMs)
    {
        m_delayCount = count;
        m_delayMs = delayMs;
    }
    // XORs 0x01 into the byte at offset (counted from the start; past the end: the byte before
    // F7), so the message keeps its framing but carries a wrong byte.
    void corruptNext(std::size_t offset) { m_corruptOffset = offset, m_corrupt = true; }
    // Cuts the next message to its first keep bytes (so it ends without F7).
    void truncateNext(std::size_t keep) { m_truncateKeep = keep, m_truncate = true; }
    // Faults on the next count bulk dumps, whatever passes between them: a wrong checksum (the
    // byte before F7 XOR 0x01), or the dump cut short (the first half of the bytes before the
    // checksum, then F7), so that its size field promises more than it carries.
    void corruptNextDumps(unsigned count) { m_corruptDumps = count; }
    void truncateNextDumps(unsigned count) { m_truncateDumps = count; }
    // Every fault disarmed.
    void clearFaults();
    static bool isBulkDump(const std::vector<std::uint8_t>& message);

    std::size_t queuedMessages() const { return m_queue.size(); }
    // The bytes the wire has not carried yet: queued, or handed to the timed sink ahead of
    // their moment.
    std::size_t queuedBytes() const;
    // The queued bytes of the answers and changes alone, leaving out what the console sends on
    // its own clock: meter levels flow for as long as they are asked for, so a wait for the
    // console's answers to leave must not wait for them.
    std::size_t queuedAnswerBytes() const;
    std::uint64_t bytesReleased() const { return m_bytesReleased; }
    std::uint64_t messagesDropped() const { return m_messagesDropped; }

private:
    struct Pending
    {
        std::vector<std::uint8_t> bytes;
        std::int64_t readyUs;
        bool ownClock = false;
    };

    void release(const std::vector<std::uint8_t>& bytes, std::int64_t dueUs);

    Sink m_sink;
    TimedSink m_timedSink;
    std::int64_t m_leadUs = 0;
    bool m_paced = false;
    std::deque<Pending> m_queue;
    // Answers handed to the timed sink ahead of their moment, with it: until then the wire has
    // not carried them, so they still count as queued.
    struct Ahead
    {
        std::int64_t dueUs;
        std::size_t bytes;
    };
    std::deque<Ahead> m_ahead;
    // When the wire has finished the last message released.
    std::int64_t m_wireFreeUs = 0;
    std::uint64_t m_bytesReleased = 0;
    std::uint64_t m_messagesDropped = 0;

    unsigned m_drop = 0;
    unsigned m_delayCount = 0;
    std::int64_t m_delayMs = 0;
    bool m_corrupt = false;
    std::size_t m_corruptOffset = 0;
    bool m_truncate = false;
    std::size_t m_truncateKeep = 0;
    unsigned m_corruptDumps = 0;
    unsigned m_truncateDumps = 0;
};
