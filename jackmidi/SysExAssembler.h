#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Puts System Exclusive messages back together from the pieces a MIDI port delivers: a
// message may come split over several events and periods, with real-time bytes (clock, active
// sensing) between its bytes. Only whole messages, F0 to F7, leave it; what cannot become one
// is dropped and said.
class SysExAssembler
{
public:
    using Message = std::vector<std::uint8_t>;

    struct Drop
    {
        enum Reason
        {
            Interrupted, // a status byte other than F7 came before the end byte
            TooLong,     // longer than the largest message taken
            Stalled,     // no byte came for the stall time before the end byte
            Reset,       // the port went away or the assembler was reset
            StrayData,   // data bytes after no status byte at all (a short message's are its own)
        };
        Reason reason;
        std::size_t bytes;          // how many bytes were dropped
        std::uint64_t silentMs = 0; // Stalled: how long no byte of it had come
        std::size_t largest = 0;    // TooLong: the largest message taken
    };

    struct Output
    {
        std::vector<Message> messages;
        std::vector<Drop> drops;
    };

    explicit SysExAssembler(std::size_t largestMessage = 1 << 20);

    // The bytes of one incoming event, which need not start or end a message; nowMs is when
    // they arrived, on any steady clock.
    void feed(const std::uint8_t* bytes, std::size_t length, std::uint64_t nowMs, Output& out);
    // Drops a message under way whose last byte came stallMs or longer before nowMs.
    void expire(std::uint64_t nowMs, std::uint64_t stallMs, Output& out);
    // Drops a message under way (reason Reset).
    void reset(Output& out);

    bool inMessage() const { return m_inMessage; }
    std::size_t pendingBytes() const { return m_pending.size(); }

    // "a System Exclusive message without its end byte (12 bytes) dropped: no byte came for
    // 2000 ms" and the like, for the host's report.
    static std::string describe(const Drop& drop);

private:
    void take(std::uint8_t byte, Output& out);
    void start();
    void append(std::uint8_t byte);
    void endUnfinished(Drop::Reason reason, Output& out, std::uint64_t silentMs = 0);
    void endStrayRun(Output& out);

    std::size_t m_largest;
    Message m_pending;
    bool m_inMessage = false;
    bool m_overlong = false;
    std::size_t m_overlongBytes = 0;
    std::uint64_t m_lastByteMs = 0;
    // After a short message's status byte its data bytes are its own, skipped without a word;
    // data bytes after no status at all are a stray run, said once when the run ends.
    bool m_afterShortStatus = false;
    std::size_t m_strayBytes = 0;
};
