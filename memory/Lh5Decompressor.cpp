#include "memory/Lh5Codec.h"

#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <algorithm>
#include <limits>
#include <memory>

using namespace lh5;

namespace {

constexpr std::uint32_t kBitBufSize = 16;
// The direct table of the literal and length codes is built again for every block, and a
// block of a scene or an automix piece holds a few hundred codes: 512 entries, with the
// rarer longer codes found through the tree, unpack faster than the classic 4,096.
constexpr std::uint32_t kCTableBits = 9;
constexpr std::uint32_t kPTTableBits = 8;
constexpr std::uint32_t kMaxCodeLength = 16;

struct MEM_LH5_DECOMP_WORK
{
    const std::uint8_t* source;
    const std::uint8_t* sourceEnd;
    std::uint8_t text[2 * kDicSize + kMaxMatch];
    std::uint8_t c_len[kNC];
    std::uint8_t pt_len[kNPT];
    std::uint16_t c_table[1u << kCTableBits];
    std::uint16_t pt_table[1u << kPTTableBits];

    std::uint32_t bitbuf;
    std::uint32_t subbitbuf;
    std::int32_t bitcount;
    // Bits the codes took from the stream; the look-ahead is not counted.
    std::uint64_t consumedBits;

    std::uint32_t ringPos;
    std::uint32_t blocksize;
    std::uint16_t left[2 * kNC - 1];
    std::uint16_t right[2 * kNC - 1];

    // Null when the stream is only checked: the bytes are counted, not produced.
    std::uint8_t* out;
    std::uint32_t outCount;
};

using Work = MEM_LH5_DECOMP_WORK;

void mem_fill_byte(void* buffer, std::uint32_t count, std::uint8_t value)
{
    mem_Fill(buffer, count, value);
}

void mem_copy_byte(const void* source, void* destination, std::uint32_t count)
{
    mem_Copy(source, destination, count);
}

// ---- Bit reader ----

// The look-ahead runs up to two bytes past the last code of a stream: bytes past the source's
// end read as zeros.
std::uint32_t NextByte(Work& d)
{
    return d.source < d.sourceEnd ? *d.source++ : 0;
}

void fillbuf(Work& d, std::int32_t n)
{
    d.consumedBits += static_cast<std::uint32_t>(n);
    d.bitbuf = (d.bitbuf << n) & 0xFFFF;
    while (n > d.bitcount) {
        n -= d.bitcount;
        d.bitbuf |= (d.subbitbuf << n) & 0xFFFF;
        d.subbitbuf = NextByte(d);
        d.bitcount = 8;
    }
    d.bitcount -= n;
    d.bitbuf |= d.subbitbuf >> d.bitcount;
}

std::uint32_t getbits(Work& d, std::int32_t n)
{
    if (n == 0)
        return 0;
    const std::uint32_t x = d.bitbuf >> (kBitBufSize - static_cast<std::uint32_t>(n));
    fillbuf(d, n);
    return x;
}

void init_getbits(Work& d)
{
    d.bitbuf = 0;
    d.subbitbuf = 0;
    d.bitcount = 0;
    fillbuf(d, kBitBufSize);
    d.consumedBits = 0;
}

// ---- Decoding tables ----

// Builds the direct table of the top tablebits bits and the tree of the longer codes. Lengths
// that do not form a complete prefix code are refused: an incomplete code leaves table entries
// that lead nowhere, an over-full one overruns the tree.
bool make_table(Work& d, std::uint32_t nchar, const std::uint8_t* bitlen, std::uint32_t tablebits,
                std::uint16_t* table)
{
    std::uint32_t count[17] = {};
    std::uint32_t weight[17];
    std::uint32_t start[18];
    for (std::uint32_t i = 0; i < nchar; i++)
        count[bitlen[i]]++;
    start[1] = 0;
    for (std::uint32_t i = 1; i <= 16; i++)
        start[i + 1] = start[i] + (count[i] << (16 - i));
    if (start[17] != (1u << 16))
        return false;

    const std::uint32_t jutbits = 16 - tablebits;
    std::uint32_t i = 1;
    for (; i <= tablebits; i++) {
        start[i] >>= jutbits;
        weight[i] = 1u << (tablebits - i);
    }
    for (; i <= 16; i++)
        weight[i] = 1u << (16 - i);

    i = start[tablebits + 1] >> jutbits;
    const std::uint32_t k = 1u << tablebits;
    while (i < k)
        table[i++] = 0;

    std::uint32_t avail = nchar;
    const std::uint32_t mask = 1u << (15 - tablebits);
    for (std::uint32_t ch = 0; ch < nchar; ch++) {
        const std::uint32_t len = bitlen[ch];
        if (len == 0)
            continue;
        const std::uint32_t nextcode = start[len] + weight[len];
        if (len <= tablebits) {
            for (i = start[len]; i < nextcode; i++)
                table[i] = static_cast<std::uint16_t>(ch);
        } else {
            std::uint32_t code = start[len];
            std::uint16_t* p = &table[code >> jutbits];
            for (i = len - tablebits; i != 0; i--) {
                if (*p == 0) {
                    d.right[avail] = d.left[avail] = 0;
                    *p = static_cast<std::uint16_t>(avail++);
                }
                p = (code & mask) ? &d.right[*p] : &d.left[*p];
                code <<= 1;
            }
            *p = static_cast<std::uint16_t>(ch);
        }
        start[len] = nextcode;
    }
    return true;
}

// One symbol through the direct table of the top tablebits bits and the tree below it.
std::uint32_t DecodeSymbol(Work& d, const std::uint16_t* table, std::uint32_t tablebits,
                           std::uint32_t nchar, const std::uint8_t* bitlen)
{
    std::uint32_t j = table[d.bitbuf >> (kBitBufSize - tablebits)];
    if (j >= nchar) {
        std::uint32_t mask = 1u << (kBitBufSize - 1 - tablebits);
        do {
            j = (d.bitbuf & mask) ? d.right[j] : d.left[j];
            mask >>= 1;
        } while (j >= nchar);
    }
    fillbuf(d, bitlen[j]);
    return j;
}

// Reads a t- or p-length table of nn lengths; after the i_special-th length a 2-bit count of
// zero lengths follows.
bool read_pt_len(Work& d, std::uint32_t nn, std::int32_t nbit, std::int32_t i_special)
{
    const std::uint32_t n = getbits(d, nbit);
    if (n == 0) {
        const std::uint32_t c = getbits(d, nbit);
        if (c >= nn)
            return false;
        for (std::uint32_t i = 0; i < nn; i++)
            d.pt_len[i] = 0;
        for (std::uint16_t& entry : d.pt_table)
            entry = static_cast<std::uint16_t>(c);
        return true;
    }
    if (n > nn)
        return false;
    std::uint32_t i = 0;
    while (i < n) {
        std::uint32_t c = d.bitbuf >> (kBitBufSize - 3);
        if (c == 7) {
            std::uint32_t mask = 1u << (kBitBufSize - 1 - 3);
            while (mask & d.bitbuf) {
                mask >>= 1;
                c++;
            }
            if (c > kMaxCodeLength)
                return false;
        }
        fillbuf(d, c < 7 ? 3 : static_cast<std::int32_t>(c - 3));
        d.pt_len[i++] = static_cast<std::uint8_t>(c);
        if (static_cast<std::int32_t>(i) == i_special) {
            for (std::uint32_t zeros = getbits(d, 2); zeros > 0 && i < nn; zeros--)
                d.pt_len[i++] = 0;
        }
    }
    while (i < nn)
        d.pt_len[i++] = 0;
    return make_table(d, nn, d.pt_len, kPTTableBits, d.pt_table);
}

bool read_c_len(Work& d)
{
    const std::uint32_t n = getbits(d, kCBit);
    if (n == 0) {
        const std::uint32_t c = getbits(d, kCBit);
        if (c >= kNC)
            return false;
        for (std::uint32_t i = 0; i < kNC; i++)
            d.c_len[i] = 0;
        for (std::uint16_t& entry : d.c_table)
            entry = static_cast<std::uint16_t>(c);
        return true;
    }
    if (n > kNC)
        return false;
    std::uint32_t i = 0;
    while (i < n) {
        std::uint32_t c = DecodeSymbol(d, d.pt_table, kPTTableBits, kNT, d.pt_len);
        if (c > 2) {
            d.c_len[i++] = static_cast<std::uint8_t>(c - 2);
            continue;
        }
        if (c == 0)
            c = 1;
        else if (c == 1)
            c = getbits(d, 4) + 3;
        else
            c = getbits(d, kCBit) + 20;
        if (c > kNC - i)
            return false;
        for (; c > 0; c--)
            d.c_len[i++] = 0;
    }
    while (i < kNC)
        d.c_len[i++] = 0;
    return make_table(d, kNC, d.c_len, kCTableBits, d.c_table);
}

// The stream ran out when its codes took more bits than it holds.
bool Overran(const Work& d, std::uint32_t streamBytes)
{
    return d.consumedBits > 8 * std::uint64_t(streamBytes);
}

bool ReadBlockHead(Work& d, std::uint32_t streamBytes)
{
    d.blocksize = getbits(d, 16);
    return read_pt_len(d, kNT, kTBit, 3) && read_c_len(d) && read_pt_len(d, kNP, kPBit, -1) &&
           !Overran(d, streamBytes);
}

std::uint32_t decode_p(Work& d)
{
    std::uint32_t j = DecodeSymbol(d, d.pt_table, kPTTableBits, kNP, d.pt_len);
    if (j > 1)
        j = (1u << (j - 1)) + getbits(d, static_cast<std::int32_t>(j - 1));
    return j;
}

// The ring leaves in whole copies of the dictionary.
void PutRingByte(Work& d, std::uint8_t byte)
{
    d.text[d.ringPos++] = byte;
    if (d.ringPos == kDicSize) {
        mem_copy_byte(d.text, d.out + d.outCount, kDicSize);
        d.outCount += kDicSize;
        d.ringPos = 0;
    }
}

std::uint32_t ReadLength(const std::uint8_t* from)
{
    return (std::uint32_t(from[0]) << 24) | (std::uint32_t(from[1]) << 16) |
           (std::uint32_t(from[2]) << 8) | from[3];
}

// Produces length bytes; false when the stream is damaged.
bool Decode(Work& d, std::uint32_t length, std::uint32_t streamBytes)
{
    std::uint32_t produced = 0;
    while (produced < length) {
        if (d.blocksize == 0 && !ReadBlockHead(d, streamBytes))
            return false;
        d.blocksize = (d.blocksize - 1) & 0xFFFF;
        const std::uint32_t c = DecodeSymbol(d, d.c_table, kCTableBits, kNC, d.c_len);
        // A cut stream is refused at its end, not after the zeros behind it have been decoded
        // up to the length.
        if (Overran(d, streamBytes))
            return false;
        if (c < 256) {
            if (d.out != nullptr)
                PutRingByte(d, static_cast<std::uint8_t>(c));
            produced++;
            continue;
        }
        const std::uint32_t count = c - (256 - kThreshold);
        // The packer never lets a match run past the length.
        if (count > length - produced)
            return false;
        const std::uint32_t distance = decode_p(d);
        if (d.out == nullptr) {
            produced += count;
            continue;
        }
        std::uint32_t from = (d.ringPos - distance - 1) & (kDicSize - 1);
        for (std::uint32_t k = 0; k < count; k++) {
            PutRingByte(d, d.text[from]);
            from = (from + 1) & (kDicSize - 1);
        }
        produced += count;
    }
    // The last block gives exactly the codes it announces.
    if (d.blocksize != 0 || Overran(d, streamBytes))
        return false;
    if (d.out == nullptr)
        return true;
    mem_copy_byte(d.text, d.out + d.outCount, d.ringPos);
    d.outCount += d.ringPos;
    return true;
}

// The bytes the packer writes for a stream whose codes took bits: the codes, then 16 zero bits
// of which the completed bytes are written.
std::uint32_t PackedStreamBytes(std::uint64_t bits)
{
    return static_cast<std::uint32_t>(bits / 8 + 2);
}

// The bits behind the last code, as far as the stream goes, are the packer's zeros.
bool ZeroBehindCodes(const std::uint8_t* stream, std::uint64_t bits, std::uint32_t streamBytes)
{
    const auto first = static_cast<std::uint32_t>(bits / 8);
    if (first >= streamBytes)
        return true;
    if ((stream[first] & (0xFFu >> (bits % 8))) != 0)
        return false;
    for (std::uint32_t i = first + 1; i < streamBytes; ++i) {
        if (stream[i] != 0)
            return false;
    }
    return true;
}

} // namespace

namespace {

// Unpacks into destination, or only checks the stream when destination is null: the same codes
// are read and refused either way, so that a check answers what an unpacking would.
std::int32_t DecompFront(const void* source, std::uint32_t sourceLength, void* destination,
                         std::uint32_t capacity, std::uint32_t* packedLength, bool check)
{
    if (packedLength != nullptr)
        *packedLength = 0;
    if (source == nullptr || sourceLength < kHeaderSize)
        return kMemStatusWrongDataSize;
    const auto* from = static_cast<const std::uint8_t*>(source);
    const std::uint32_t length = ReadLength(from);
    if (length > capacity)
        return kMemStatusBufferTooSmall;
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return kMemStatusWrongDataSize;
    // The packer writes the length field alone for no data.
    if (length == 0) {
        if (packedLength != nullptr)
            *packedLength = kHeaderSize;
        return 0;
    }
    if (destination == nullptr && !check)
        return kMemStatusOutOfRange;

    auto work = std::make_unique<Work>();
    Work& d = *work;
    d.source = from + kHeaderSize;
    d.sourceEnd = from + sourceLength;
    d.out = check ? nullptr : static_cast<std::uint8_t*>(destination);
    if (!check)
        mem_fill_byte(d.text, kDicSize, 0x20);
    init_getbits(d);
    const std::uint32_t streamBytes = sourceLength - kHeaderSize;
    if (!Decode(d, length, streamBytes))
        return kMemStatusWrongDataSize;
    // Files and dumps the console wrote may end inside the packer's closing zeros: those bytes
    // carry no code, so a stream cut there is whole. What lies behind the codes must be zero.
    const std::uint32_t packedBytes = std::min(PackedStreamBytes(d.consumedBits), streamBytes);
    if (!ZeroBehindCodes(from + kHeaderSize, d.consumedBits, packedBytes))
        return kMemStatusWrongDataSize;
    if (packedLength != nullptr)
        *packedLength = kHeaderSize + packedBytes;
    return static_cast<std::int32_t>(length);
}

} // namespace

std::int32_t mem_Lh5DecompFront(const void* source, std::uint32_t sourceLength, void* destination,
                                std::uint32_t capacity, std::uint32_t* packedLength)
{
    return DecompFront(source, sourceLength, destination, capacity, packedLength, false);
}

std::int32_t mem_Lh5CheckFront(const void* source, std::uint32_t sourceLength,
                               std::uint32_t capacity, std::uint32_t* packedLength)
{
    return DecompFront(source, sourceLength, nullptr, capacity, packedLength, true);
}

std::int32_t mem_Lh5Decomp(const void* source, std::uint32_t sourceLength, void* destination,
                           std::uint32_t capacity)
{
    std::uint32_t packedLength = 0;
    const std::int32_t length =
        mem_Lh5DecompFront(source, sourceLength, destination, capacity, &packedLength);
    // Bytes behind the stream are no part of it: a length field made smaller leaves them.
    if (length >= 0 && packedLength != sourceLength)
        return kMemStatusWrongDataSize;
    return length;
}
