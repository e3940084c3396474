#include "server/CircularBuffer.h"

#include <algorithm>
#include <cstring>

CircularBuffer::CircularBuffer(int size) : m_size(std::max(size, 0))
{
    m_storage = std::make_unique<unsigned char[]>(static_cast<size_t>(m_size));
}

CircularBuffer::~CircularBuffer() = default;

int CircularBuffer::avail() const
{
    // Acquire: the bytes counted here were stored before the writer added them.
    return m_count.load(std::memory_order_acquire);
}

int CircularBuffer::space() const
{
    return m_size - avail();
}

int CircularBuffer::write(const unsigned char* data, int n)
{
    n = std::min(n, space());
    if (n <= 0 || !data)
        return 0;
    const int first = std::min(n, m_size - m_writePos);
    std::memcpy(m_storage.get() + m_writePos, data, static_cast<size_t>(first));
    if (n > first)
        std::memcpy(m_storage.get(), data + first, static_cast<size_t>(n - first));
    m_writePos = (m_writePos + n) % m_size;
    // Release: the reader sees the bytes before it sees them counted.
    m_count.fetch_add(n, std::memory_order_acq_rel);
    return n;
}

int CircularBuffer::read(unsigned char* out, int n)
{
    n = std::min(n, avail());
    if (n <= 0)
        return 0;
    const int first = std::min(n, m_size - m_readPos);
    if (out) {
        std::memcpy(out, m_storage.get() + m_readPos, static_cast<size_t>(first));
        if (n > first)
            std::memcpy(out + first, m_storage.get(), static_cast<size_t>(n - first));
    }
    m_readPos = (m_readPos + n) % m_size;
    // Release: the writer may reuse the bytes only after they have been copied out.
    m_count.fetch_add(-n, std::memory_order_acq_rel);
    return n;
}
