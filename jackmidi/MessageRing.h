#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A ring of whole messages between one producer thread and one consumer thread, neither of
// which ever waits for the other or allocates: the JACK process callback is one side. Each
// message carries a tag (the port pair it belongs to).
class MessageRing
{
public:
    // capacityBytes is rounded up to a power of two (16 at least); each message takes 8 bytes
    // more.
    explicit MessageRing(std::size_t capacityBytes);
    MessageRing(const MessageRing&) = delete;
    MessageRing& operator=(const MessageRing&) = delete;

    // Producer. False, and nothing queued, when the whole message does not fit now.
    bool push(std::uint32_t tag, const std::uint8_t* data, std::uint32_t length);

    // Consumer. The front message's tag and length; false when the ring is empty.
    bool front(std::uint32_t* tag, std::uint32_t* length) const;
    // Consumer. Copies up to max bytes of the front message, from offset on, into out;
    // answers how many it copied.
    std::uint32_t copyFront(std::uint32_t offset, std::uint8_t* out, std::uint32_t max) const;
    // Consumer. Takes the front message out.
    void pop();

    // Either side: bytes in use (headers included) and the capacity, as a snapshot.
    std::size_t usedBytes() const;
    std::size_t capacity() const { return m_buffer.size(); }
    // The largest message that can ever fit.
    std::uint32_t largestMessage() const;

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_mask;
    std::atomic<std::uint64_t> m_head{0}; // written by the producer
    std::atomic<std::uint64_t> m_tail{0}; // written by the consumer
};
