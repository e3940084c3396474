/*
 * Sorts a MIDI byte stream into whole System Exclusive messages and records of what was dropped,
 * with state that outlives each call so that a message may span several. feed filters out
 * real-time bytes and hands the rest to take, where a status byte first closes what was open and
 * then may open a message. expire and reset close things when no byte does. Results are appended
 * to the caller's Output, which is not cleared here.
 */
#include "jackmidi/SysExAssembler.h"

namespace {

constexpr std::uint8_t Start = 0xF0;
constexpr std::uint8_t End = 0xF7;
constexpr std::uint8_t FirstRealTime = 0xF8;

bool isStatus(std::uint8_t byte)
{
    return byte & 0x80;
}

std::string bytesText(std::size_t bytes)
{
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace

SysExAssembler::SysExAssembler(std::size_t largestMessage) : m_largest(largestMessage) {}

void SysExAssembler::feed(const std::uint8_t* bytes, std::size_t length, std::uint64_t nowMs,
                          Output& out)
{
    if (!bytes)
        return;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = bytes[i];
        // Clock, active sensing and the like may come anywhere, even inside a message; they
        // belong to no message and neither end nor prolong one.
        if (byte >= FirstRealTime)
            continue;
        m_lastByteMs = nowMs;
        take(byte, out);
    }
}

void SysExAssembler::take(std::uint8_t byte, Output& out)
{
    if (!isStatus(byte)) {
        // Data joins the open message, is skipped after a short status, or else counts as stray.
        if (m_inMessage)
            append(byte);
        else if (!m_afterShortStatus)
            ++m_strayBytes;
        return;
    }
    endStrayRun(out);
    if (m_inMessage && byte == End) {
        // Appended before the overlong test, because the end byte itself can be the one that
        // passes the limit.
        append(byte);
        if (m_overlong)
            out.drops.push_back({Drop::TooLong, m_overlongBytes, 0, m_largest});
        else
            out.messages.push_back(m_pending);
        m_inMessage = false;
        m_overlong = false;
        m_pending.clear();
        m_afterShortStatus = false;
        return;
    }
    // The interrupting byte is still handled below: in F0 01 02 F0 the first three bytes are
    // dropped as Interrupted and the second F0 starts a new message.
    if (m_inMessage)
        endUnfinished(Drop::Interrupted, out);
    if (byte == Start) {
        start();
        return;
    }
    // An end byte of no message ends nothing; data after it has no status of its own.
    m_afterShortStatus = byte != End;
}

void SysExAssembler::start()
{
    m_inMessage = true;
    m_overlong = false;
    m_overlongBytes = 0;
    m_pending.clear();
    m_afterShortStatus = false;
    append(Start);
}

void SysExAssembler::append(std::uint8_t byte)
{
    if (m_overlong) {
        ++m_overlongBytes;
        return;
    }
    // Past the largest a message is only counted, so that a sender that never ends one costs
    // no more memory than the largest message.
    if (m_pending.size() + 1 > m_largest) {
        // With a largest of 8, F0 and seven data bytes fit; the next byte sets the count to 9 and
        // empties m_pending. One more data byte and F7 make it 11, the size the drop reports.
        m_overlong = true;
        m_overlongBytes = m_pending.size() + 1;
        m_pending.clear();
        return;
    }
    m_pending.push_back(byte);
}

void SysExAssembler::endUnfinished(Drop::Reason reason, Output& out, std::uint64_t silentMs)
{
    // Being too long outranks the reason passed in: m_pending is already empty then, and its size
    // would report 0 bytes.
    if (m_overlong)
        out.drops.push_back({Drop::TooLong, m_overlongBytes, 0, m_largest});
    else
        out.drops.push_back({reason, m_pending.size(), silentMs, 0});
    // Data of the dropped message that arrives after this counts as stray until the next status
    // byte.
    m_inMessage = false;
    m_overlong = false;
    m_overlongBytes = 0;
    m_pending.clear();
    m_afterShortStatus = false;
}

void SysExAssembler::endStrayRun(Output& out)
{
    if (m_strayBytes == 0)
        return;
    out.drops.push_back({Drop::StrayData, m_strayBytes, 0, 0});
    m_strayBytes = 0;
}

void SysExAssembler::expire(std::uint64_t nowMs, std::uint64_t stallMs, Output& out)
{
    // The order test comes first because the unsigned difference would wrap if nowMs lay behind
    // the last byte. Silence equal to stallMs is enough: last byte at 5000, now 6000, stall 1000
    // expires.
    if ((!m_inMessage && m_strayBytes == 0) || nowMs < m_lastByteMs ||
        nowMs - m_lastByteMs < stallMs)
        return;
    endStrayRun(out);
    if (m_inMessage)
        endUnfinished(Drop::Stalled, out, nowMs - m_lastByteMs);
}

void SysExAssembler::reset(Output& out)
{
    endStrayRun(out);
    if (m_inMessage)
        endUnfinished(Drop::Reset, out);
    // Needed when no message was open: data after a reset no longer belongs to an earlier short
    // status.
    m_afterShortStatus = false;
}

std::string SysExAssembler::describe(const Drop& drop)
{
    const std::string size = " (" + bytesText(drop.bytes) + ")";
    switch (drop.reason) {
    case Drop::Interrupted:
        return "an unfinished System Exclusive message" + size +
               " dropped: a status byte came before its end";
    case Drop::TooLong:
        return "a System Exclusive message longer than " + bytesText(drop.largest) + size +
               " dropped";
    case Drop::Stalled:
        return "a System Exclusive message without its end byte" + size +
               " dropped: no byte came for " + std::to_string(drop.silentMs) + " ms";
    case Drop::Reset:
        return "an unfinished System Exclusive message" + size +
               " dropped: its port was closed or reset";
    case Drop::StrayData:
        return std::to_string(drop.bytes) + (drop.bytes == 1 ? " data byte" : " data bytes") +
               " outside any message dropped";
    }
    return "a System Exclusive message" + size + " dropped";
}
