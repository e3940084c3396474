/*
 * Queues tagged, length-prefixed messages in a byte buffer that two threads share. push writes
 * header and payload at m_head and then advances it; front and copyFront read at m_tail, which pop
 * advances. Each side publishes its own position with release and loads the other's with acquire,
 * so the bytes are in place before the position that announces them. The consumer may copy a
 * message in pieces before it calls pop.
 */
#include "jackmidi/MessageRing.h"

#include <algorithm>
#include <cstring>

// The process callback must never wait: a position guarded by a lock would make it.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

namespace {

constexpr std::size_t HeaderBytes = 8;
// The smallest ring still holds a header and a few bytes.
constexpr std::size_t SmallestCapacity = 16;

std::size_t roundedCapacity(std::size_t wanted)
{
    std::size_t capacity = SmallestCapacity;
    // A power of two lets size - 1 serve as the mask: 100 wanted gives 128, 0 gives 16.
    while (capacity < wanted)
        capacity <<= 1;
    return capacity;
}

} // namespace

MessageRing::MessageRing(std::size_t capacityBytes)
    : m_buffer(roundedCapacity(capacityBytes)), m_mask(m_buffer.size() - 1)
{
}

// Copies in and out at byte positions that only ever grow; a stretch that passes the end of
// the buffer goes on at its start.
static void copyIn(std::vector<std::uint8_t>& buffer, std::size_t mask, std::uint64_t at,
                   const std::uint8_t* data, std::size_t length)
{
    const std::size_t start = std::size_t(at) & mask;
    // Position 30 in a 16-byte ring starts at index 14, so 8 bytes go as 2 there and 6 at index 0.
    const std::size_t first = std::min(length, buffer.size() - start);
    std::memcpy(buffer.data() + start, data, first);
    std::memcpy(buffer.data(), data + first, length - first);
}

static void copyOut(const std::vector<std::uint8_t>& buffer, std::size_t mask, std::uint64_t at,
                    std::uint8_t* out, std::size_t length)
{
    const std::size_t start = std::size_t(at) & mask;
    const std::size_t first = std::min(length, buffer.size() - start);
    std::memcpy(out, buffer.data() + start, first);
    std::memcpy(out + first, buffer.data(), length - first);
}

bool MessageRing::push(std::uint32_t tag, const std::uint8_t* data, std::uint32_t length)
{
    if (length > largestMessage() || (!data && length))
        return false;
    const std::uint64_t head = m_head.load(std::memory_order_relaxed);
    const std::uint64_t tail = m_tail.load(std::memory_order_acquire);
    // The unmasked positions tell full from empty: head - tail is the capacity or 0. In an empty
    // 16-byte ring a 3-byte message takes 11, and the 5 left hold no further header.
    const std::uint64_t free = m_buffer.size() - (head - tail);
    if (HeaderBytes + length > free)
        return false;
    std::uint8_t header[HeaderBytes];
    std::memcpy(header, &length, 4);
    std::memcpy(header + 4, &tag, 4);
    copyIn(m_buffer, m_mask, head, header, HeaderBytes);
    if (length)
        copyIn(m_buffer, m_mask, head + HeaderBytes, data, length);
    // Stored last: moved any earlier, it would let front read a half-written message.
    m_head.store(head + HeaderBytes + length, std::memory_order_release);
    return true;
}

bool MessageRing::front(std::uint32_t* tag, std::uint32_t* length) const
{
    const std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
    const std::uint64_t head = m_head.load(std::memory_order_acquire);
    if (head == tail)
        return false;
    std::uint8_t header[HeaderBytes];
    copyOut(m_buffer, m_mask, tail, header, HeaderBytes);
    if (length)
        std::memcpy(length, header, 4);
    if (tag)
        std::memcpy(tag, header + 4, 4);
    return true;
}

std::uint32_t MessageRing::copyFront(std::uint32_t offset, std::uint8_t* out,
                                     std::uint32_t max) const
{
    std::uint32_t length = 0;
    // This test also keeps length - offset from wrapping below zero.
    if (!front(nullptr, &length) || offset >= length)
        return 0;
    const std::uint32_t count = std::min(max, length - offset);
    const std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
    copyOut(m_buffer, m_mask, tail + HeaderBytes + offset, out, count);
    return count;
}

void MessageRing::pop()
{
    std::uint32_t length = 0;
    if (!front(nullptr, &length))
        return;
    const std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
    // From here the producer may overwrite these bytes, so copying must be finished. An empty
    // message still frees its 8-byte header.
    m_tail.store(tail + HeaderBytes + length, std::memory_order_release);
}

std::size_t MessageRing::usedBytes() const
{
    // The tail first: the head read after it is never behind it.
    const std::uint64_t tail = m_tail.load(std::memory_order_acquire);
    const std::uint64_t head = m_head.load(std::memory_order_acquire);
    // Pops and pushes between the two loads can push the difference past the capacity, hence the
    // cap.
    return std::size_t(std::min<std::uint64_t>(head - tail, m_buffer.size()));
}

std::uint32_t MessageRing::largestMessage() const
{
    return std::uint32_t(std::min<std::size_t>(m_buffer.size() - HeaderBytes, UINT32_MAX));
}
