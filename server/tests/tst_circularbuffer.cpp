/*
 * Checks a byte ring of fixed size through its return values, its fill level and the bytes that
 * come out. The first tests work on one thread with rings of 8 bytes, small enough to follow both
 * positions by hand across the wrap. They fix the contract that write and read move as much as
 * they can and return that count, so a caller has to carry on with the rest. The last test relies
 * on this contract while one thread writes and another reads.
 */
#include "server/CircularBuffer.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Returns n consecutive byte values from first on, so sequence(50, 4) gives 50, 51, 52, 53 and a
// misplaced byte is recognisable by its value.
std::vector<unsigned char> sequence(int first, int n)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(first + i);
    return bytes;
}

} // namespace

class tst_circularbuffer : public QObject
{
    Q_OBJECT

private slots:
    void newBufferIsEmpty();
    void writeIsCutToSpaceAndWraps();
    void readAcrossTheEnd();
    void readMoreThanAvailable();
    void readIntoNullSkips();
    void oneWriterOneReader();
};

void tst_circularbuffer::newBufferIsEmpty()
{
    CircularBuffer buffer(8);
    QCOMPARE(buffer.size(), 8);
    QCOMPARE(buffer.avail(), 0);
    QCOMPARE(buffer.space(), 8);
    unsigned char out[4] = {};
    // Reading an empty buffer returns 0 at once instead of waiting for data.
    QCOMPARE(buffer.read(out, 4), 0);
}

void tst_circularbuffer::writeIsCutToSpaceAndWraps()
{
    // 8 bytes holding 6 with the write position at 6: of 4 bytes only 2 fit.
    CircularBuffer buffer(8);
    const auto held = sequence(1, 6);
    QCOMPARE(buffer.write(held.data(), 6), 6);
    const auto more = sequence(50, 4);
    // 50 and 51 are taken, 52 and 53 are not kept anywhere.
    QCOMPARE(buffer.write(more.data(), 4), 2);
    // All 8 bytes are usable. Both positions are then equal, just as in an empty buffer, so the
    // two states must be told apart by something other than the positions.
    QCOMPARE(buffer.avail(), 8);
    QCOMPARE(buffer.space(), 0);
    QCOMPARE(buffer.write(more.data(), 1), 0);

    // The write position wrapped to 0: after taking 3, the next bytes go to the start.
    unsigned char out[8] = {};
    // Takes 1, 2, 3 and frees places 0 to 2, which 90, 91, 92 fill next while 4, 5, 6, 50, 51
    // still wait in front of them.
    QCOMPARE(buffer.read(out, 3), 3);
    const auto last = sequence(90, 3);
    QCOMPARE(buffer.write(last.data(), 3), 3);
    QCOMPARE(buffer.read(out, 8), 8);
    const unsigned char expected[8] = {4, 5, 6, 50, 51, 90, 91, 92};
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 8),
             QByteArray(reinterpret_cast<const char*>(expected), 8));
    QCOMPARE(buffer.avail(), 0);
}

void tst_circularbuffer::readAcrossTheEnd()
{
    CircularBuffer buffer(8);
    const auto first = sequence(1, 6);
    buffer.write(first.data(), 6);
    unsigned char out[8] = {};
    QCOMPARE(buffer.read(out, 4), 4);
    // Read position 4, write position 6: five bytes take 6, 7, 0, 1, 2.
    const auto second = sequence(20, 5);
    QCOMPARE(buffer.write(second.data(), 5), 5);
    QCOMPARE(buffer.avail(), 7);
    // This read comes in two pieces: 5, 6, 20, 21 from places 4 to 7, then 22, 23, 24 from places
    // 0 to 2.
    QCOMPARE(buffer.read(out, 7), 7);
    const unsigned char expected[7] = {5, 6, 20, 21, 22, 23, 24};
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 7),
             QByteArray(reinterpret_cast<const char*>(expected), 7));
    // Both positions went on past the wrap to 3.
    const auto third = sequence(60, 3);
    QCOMPARE(buffer.write(third.data(), 3), 3);
    QCOMPARE(buffer.read(out, 8), 3);
    QCOMPARE(out[0], 60);
    QCOMPARE(out[2], 62);
}

void tst_circularbuffer::readMoreThanAvailable()
{
    CircularBuffer buffer(8);
    const auto bytes = sequence(7, 3);
    buffer.write(bytes.data(), 3);
    // The filler differs from the bytes written, so that a read storing too much would show in
    // out[3].
    unsigned char out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    QCOMPARE(buffer.read(out, 8), 3);
    QCOMPARE(out[0], 7);
    QCOMPARE(out[2], 9);
    // Nothing beyond what was there is written.
    QCOMPARE(out[3], 0xEE);
    QCOMPARE(buffer.avail(), 0);
    QCOMPARE(buffer.space(), 8);
}

void tst_circularbuffer::readIntoNullSkips()
{
    CircularBuffer buffer(8);
    const auto bytes = sequence(1, 5);
    buffer.write(bytes.data(), 5);
    // A null target drops the bytes but still counts them and advances the read position, so 1 and
    // 2 are gone and the next read starts at 3.
    QCOMPARE(buffer.read(nullptr, 2), 2);
    QCOMPARE(buffer.avail(), 3);
    unsigned char out[3] = {};
    QCOMPARE(buffer.read(out, 3), 3);
    QCOMPARE(out[0], 3);
    QCOMPARE(out[2], 5);
}

void tst_circularbuffer::oneWriterOneReader()
{
    // A ring size prime to the chunk sizes, so that wraps fall everywhere.
    CircularBuffer buffer(97);
    constexpr int total = 400000;
    // Lets the reader stop the writer after a wrong byte. Without it the writer would wait forever
    // for space in a full ring, and join would never return.
    std::atomic<bool> failed{false};

    std::thread writer([&] {
        int sent = 0;
        int chunk = 1;
        unsigned char data[64];
        while (sent < total && !failed) {
            const int n = std::min(chunk, total - sent);
            // The byte depends on its place in the stream modulo 251. That is more than the 97
            // bytes the ring holds, so data one lap old cannot pass for the right one.
            for (int i = 0; i < n; ++i)
                data[i] = static_cast<unsigned char>((sent + i) % 251);
            int done = 0;
            while (done < n && !failed) {
                // A write may take only part of the chunk, so the next attempt starts after the
                // bytes already accepted.
                const int w = buffer.write(data + done, n - done);
                if (w == 0)
                    std::this_thread::yield();
                done += w;
            }
            sent += n;
            // Chunks run from 1 to 61 and start over, within the 64 bytes of data. The reader's
            // run from 1 to 43, so the two sides keep meeting at different offsets.
            chunk = chunk % 61 + 1;
        }
    });

    int received = 0;
    int firstWrong = -1;
    int chunk = 1;
    unsigned char data[64];
    while (received < total) {
        const int n = buffer.read(data, chunk);
        if (n == 0)
            std::this_thread::yield();
        for (int i = 0; i < n; ++i) {
            // Only the first mismatch is kept, as its position in the whole stream.
            if (data[i] != static_cast<unsigned char>((received + i) % 251) && firstWrong < 0)
                firstWrong = received + i;
        }
        received += n;
        chunk = chunk % 43 + 1;
        if (firstWrong >= 0) {
            failed = true;
            break;
        }
    }
    // The join comes before the checks: a failing QCOMPARE returns, and destroying a thread that
    // is still joinable ends the program.
    writer.join();
    QCOMPARE(firstWrong, -1);
    QCOMPARE(received, total);
    QCOMPARE(buffer.avail(), 0);
}

QTEST_MAIN(tst_circularbuffer)
#include "tst_circularbuffer.moc"
