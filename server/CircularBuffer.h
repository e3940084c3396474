#pragma once

#include <QRecursiveMutex>

#include <atomic>
#include <memory>

// The byte ring between the MIDI transport's threads. One writer thread and one reader
// thread may use it at the same time without a lock: the write position belongs to the
// writer, the read position to the reader, and only the fill count is shared.
class CircularBuffer
{
public:
    explicit CircularBuffer(int size);
    ~CircularBuffer();

    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    // Bytes held.
    int avail() const;
    // Bytes that can still be written.
    int space() const;
    int size() const { return m_size; }

    // Stores up to n bytes of data (as many as there is space for); answers how many.
    int write(const unsigned char* data, int n);
    // Takes up to n bytes into out (a null out drops them); answers how many.
    int read(unsigned char* out, int n);

    // For callers with more than one writer or reader; the operations above don't take it.
    QRecursiveMutex* mutex() { return &m_mutex; }

private:
    int m_writePos = 0;
    int m_readPos = 0;
    std::atomic<int> m_count{0};
    std::unique_ptr<unsigned char[]> m_storage;
    int m_size = 0;
    QRecursiveMutex m_mutex;
};
