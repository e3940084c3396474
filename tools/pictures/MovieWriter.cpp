/*
 * Builds the whole animation in memory and hands it to the device in one call, so a frame of the
 * wrong size makes write return false before any byte has gone out. Each frame is reduced to 256
 * colours, its table is written as red, green and blue bytes, and its pixels go row by row into
 * compress. There the LZW codes gather in a bit stream whose bytes are then cut into
 * length-prefixed blocks.
 */
#include "MovieWriter.h"

#include "PaletteQuantizer.h"

#include <QHash>
#include <QIODevice>

namespace {

constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kMaxCode = 4096;

// Low byte first, as the format stores its 16-bit fields: 300 goes out as 0x2C, 0x01. Higher bits
// are dropped, so v must stay within 0xFFFF.
void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Codes packed from the lowest bit up, as the format reads them.
class CodeStream
{
public:
    void put(int code, int bits)
    {
        // At most 7 bits are left over from the call before and a code has at most 12, so 32 bits
        // hold both.
        m_accumulator |= quint32(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_bytes.append(char(m_accumulator & 0xFF));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_accumulator & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_accumulator = 0;
    int m_bits = 0;
};

} // namespace

QByteArray MovieWriter::compress(const QByteArray& pixels)
{
    CodeStream codes;
    QHash<int, int> table;
    int bits = 9;
    int next = kEnd + 1;
    // The reader widens its codes once the table reaches the next power of two; the writer
    // follows it one code later, after writing the code that fills the table.
    auto emitCode = [&](int code) {
        codes.put(code, bits);
        // Entry 511 raises next to 512; the code written after that still takes 9 bits, and the
        // ones after it take 10. The width stops at 12 because the last entry is 4095.
        if (next > (1 << bits) - 1 && bits < 12)
            ++bits;
    };
    codes.put(kClear, bits);
    if (!pixels.isEmpty()) {
        int prefix = uchar(pixels.at(0));
        for (int i = 1; i < pixels.size(); ++i) {
            const int c = uchar(pixels.at(i));
            // A prefix code is below 4096, so every pair of prefix and following byte has its own
            // key.
            const int key = (prefix << 8) | c;
            const auto it = table.constFind(key);
            if (it != table.constEnd()) {
                prefix = it.value();
                continue;
            }
            emitCode(prefix);
            prefix = c;
            if (next < kMaxCode) {
                table.insert(key, next++);
            } else {
                // A full table starts again at the narrowest codes.
                codes.put(kClear, bits);
                table.clear();
                next = kEnd + 1;
                bits = 9;
            }
        }
        emitCode(prefix);
    }
    codes.put(kEnd, bits);
    const QByteArray data = codes.finish();
    QByteArray out;
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
    return out;
}

bool MovieWriter::write(QIODevice* device, const QList<QImage>& frames, int delayMs)
{
    if (!device || frames.isEmpty())
        return false;
    const QSize size = frames.first().size();
    if (size.width() > 0xFFFF || size.height() > 0xFFFF || size.isEmpty())
        return false;
    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0x00)); // no global colour table
    out.append(char(0x00)); // background
    out.append(char(0x00)); // square pixels
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // 33 ms gives 3 hundredths; 4 ms would round to 0 and is raised to 1.
    const int delay = qBound(1, (delayMs + 5) / 10, 0xFFFF);
    for (const QImage& frame : frames) {
        if (frame.size() != size)
            return false;
        const QImage indexed =
            PaletteQuantizer::toIndexed(frame.convertToFormat(QImage::Format_ARGB32), 256);
        // Each frame replaces the one before; none is transparent.
        out.append("\x21\xF9\x04\x04", 4);
        put16(out, delay);
        out.append(char(0x00));
        out.append(char(0x00));
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append(char(0x87)); // a local table of 256 colours
        const QList<QRgb> colours = indexed.colorTable();
        for (int i = 0; i < 256; ++i) {
            const QRgb c = colours.value(i, 0);
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
        QByteArray pixels;
        pixels.reserve(size.width() * size.height());
        // QImage pads its scan lines to 4 bytes, so a row of 21 pixels occupies 24; the padding
        // must not reach the code stream.
        for (int y = 0; y < size.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), size.width());
        // The minimum code size, which has to agree with kClear being 256 and with the first width
        // of 9 bits in compress.
        out.append(char(8));
        out.append(compress(pixels));
    }
    out.append(char(0x3B));
    return device->write(out) == out.size();
}
