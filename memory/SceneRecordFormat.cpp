/*
 * Converts a scene record to its compressed form and back, and gives access to the header fields
 * both forms keep in their first 20 bytes. Compress copies the header, packs the body and lets
 * FinishCompressed add pad and checksum. Expand and CheckExpands share Unpack, which runs
 * CheckCompressed before it touches the stream, so both refuse the same input. No state is kept
 * between calls. The attribute and patch setters leave the stored checksum as it was, so an edited
 * image needs SetCheckSum before it passes CheckCheckSum again.
 */
#include "memory/SceneRecordFormat.h"
#include "memory/Lh5Codec.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

namespace SceneRecordFormat {

namespace {

// Bits of the shared word at bytes 18-19.
constexpr std::uint16_t kOutPatchMask = 0x007F;
// The input patch is split around the attribute, which sits in bits 8-9: its lowest bit is bit 7,
// the rest bits 10-15. Input patch 33 is stored as 0x4000 | 0x0080.
constexpr std::uint16_t kInPatchLowBit = 0x0080;
constexpr std::uint16_t kInPatchHighMask = 0xFC00;
constexpr unsigned kInPatchHighShift = 10;

const std::uint8_t* Bytes(const void* p)
{
    return static_cast<const std::uint8_t*>(p);
}

std::uint8_t* Bytes(void* p)
{
    return static_cast<std::uint8_t*>(p);
}

// Built byte by byte, so neither the host's byte order nor the record's alignment matters.
std::uint16_t Word(const void* record)
{
    const std::uint8_t* b = Bytes(record) + kWordOffset;
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

void SetWord(void* record, std::uint16_t word)
{
    std::uint8_t* b = Bytes(record) + kWordOffset;
    b[0] = static_cast<std::uint8_t>(word >> 8);
    b[1] = static_cast<std::uint8_t>(word);
}

std::uint8_t Link(std::uint32_t patch)
{
    return patch > kMaxPatch ? 0 : static_cast<std::uint8_t>(patch);
}

} // namespace

std::uint16_t GetVersion(const void* record)
{
    const std::uint8_t* b = Bytes(record) + kVersionOffset;
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

std::uint8_t GetAttribute(const void* record)
{
    return static_cast<std::uint8_t>(Bytes(record)[kWordOffset] & 0x03);
}

void SetAttribute(void* record, std::uint8_t attribute)
{
    std::uint8_t& b = Bytes(record)[kWordOffset];
    b = static_cast<std::uint8_t>((b & ~0x03) | (attribute & 0x03));
}

std::uint8_t GetInPatch(const void* record)
{
    const std::uint16_t w = Word(record);
    return Link(((w & kInPatchHighMask) >> kInPatchHighShift) << 1 | (w & kInPatchLowBit) >> 7);
}

std::uint8_t GetOutPatch(const void* record)
{
    return Link(Word(record) & kOutPatchMask);
}

// Keeps seven bits and does not check the range: 40 is stored as given, but GetInPatch reads it
// back as 0.
void SetInPatch(void* record, std::uint8_t patch)
{
    std::uint16_t w = Word(record) & ~(kInPatchHighMask | kInPatchLowBit);
    w |= static_cast<std::uint16_t>((patch & 1) << 7);
    w |= static_cast<std::uint16_t>((patch >> 1) << kInPatchHighShift) & kInPatchHighMask;
    SetWord(record, w);
}

void SetOutPatch(void* record, std::uint8_t patch)
{
    SetWord(record,
            static_cast<std::uint16_t>((Word(record) & ~kOutPatchMask) | (patch & kOutPatchMask)));
}

// An odd size is rounded down first, so size 21 puts the sum at bytes 18-19. Size must be at least
// 2, or the subtraction wraps.
void SetCheckSum(void* image, std::uint32_t size)
{
    const std::uint16_t sum = mem_CalcCheckSum(image, size);
    mem_Copy(&sum, Bytes(image) + (size & ~1u) - 2, 2);
}

std::uint16_t GetCheckSum(const void* image, std::uint32_t size)
{
    std::uint16_t sum = 0;
    mem_Copy(Bytes(image) + (size & ~1u) - 2, &sum, 2);
    return sum;
}

bool CheckCheckSum(const void* image, std::uint32_t size)
{
    return size >= 2 && GetCheckSum(image, size) == mem_CalcCheckSum(image, size);
}

// Odd and even lengths can share a size: 7 and 8 packed bytes both give 30.
std::uint32_t CompressedSize(std::uint32_t packedBytes)
{
    return kHeaderBytes + packedBytes + (packedBytes & 1) + 2;
}

// The buffer must have room for CompressedSize(packedBytes) bytes. The pad is zeroed because
// Unpack refuses any other value there.
std::uint32_t FinishCompressed(void* compressed, std::uint32_t packedBytes)
{
    const std::uint32_t size = CompressedSize(packedBytes);
    if (packedBytes & 1)
        Bytes(compressed)[kHeaderBytes + packedBytes] = 0;
    SetCheckSum(compressed, size);
    return size;
}

// Reads bytes 20-23: a field of 1000 gives 1022. A field too large for the sum answers the maximum
// instead of wrapping to a small length that could pass the capacity test.
std::uint32_t ExpandedSize(const void* compressed)
{
    const std::uint8_t* b = Bytes(compressed) + kHeaderBytes;
    const std::uint32_t packed =
        std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    // The header and the record's checksum are not packed.
    return packed > 0xFFFFFFFFu - (kHeaderBytes + 2) ? 0xFFFFFFFFu : packed + kHeaderBytes + 2;
}

int CheckCompressed(const void* compressed, std::uint32_t size, std::uint32_t capacity,
                    std::uint32_t recordSize)
{
    // Comes first because the later tests read the checksum, version and length field inside these
    // bytes.
    if (compressed == nullptr || size < kMinCompressedBytes || (size & 1) != 0)
        return kMemStatusWrongDataSize;
    if (!CheckCheckSum(compressed, size))
        return kMemStatusInvalidCheckSum;
    if (GetVersion(compressed) != kCurrentVersion)
        return kMemStatusWrongVersion;
    const std::uint32_t expanded = ExpandedSize(compressed);
    if (expanded > capacity)
        return kMemStatusOutOfRange;
    if (expanded != recordSize)
        return kMemStatusWrongDataSize;
    return kMemStatusOK;
}

std::int32_t Compress(const void* record, std::uint32_t recordSize, void* compressed,
                      std::uint32_t capacity)
{
    // Keeps both subtractions below from wrapping.
    if (recordSize < kHeaderBytes + 2 || capacity < kMinCompressedBytes)
        return kMemStatusBufferTooSmall;
    mem_Copy(record, compressed, kHeaderBytes);
    // Room for the pad byte and the checksum stays behind the packed part.
    const std::int32_t packed =
        mem_Lh5Comp(Bytes(record) + kHeaderBytes, recordSize - kHeaderBytes - 2,
                    Bytes(compressed) + kHeaderBytes, capacity - 23);
    // The header has already been copied by now, so a failure still leaves compressed changed.
    if (packed <= 0)
        return packed < 0 ? packed : kMemStatusOutOfRange;
    return static_cast<std::int32_t>(FinishCompressed(compressed, std::uint32_t(packed)));
}

namespace {

// Expands into record, or only checks when record is null: one set of refusals for both.
int Unpack(const void* compressed, std::uint32_t size, void* record, std::uint32_t capacity,
           std::uint32_t recordSize)
{
    if (int status = CheckCompressed(compressed, size, capacity, recordSize))
        return status;
    const std::uint32_t expanded = ExpandedSize(compressed);
    // May count the pad byte; streamBytes later tells how much the stream really used.
    const std::uint32_t packedBytes = size - kHeaderBytes - 2;
    // Cannot wrap, since ExpandedSize never answers less than 22.
    const std::uint32_t unpackedBytes = expanded - kHeaderBytes - 2;
    std::uint32_t streamBytes = 0;
    const std::int32_t unpacked =
        record == nullptr
            ? mem_Lh5CheckFront(Bytes(compressed) + kHeaderBytes, packedBytes, unpackedBytes,
                                &streamBytes)
            : mem_Lh5DecompFront(Bytes(compressed) + kHeaderBytes, packedBytes,
                                 Bytes(record) + kHeaderBytes, unpackedBytes, &streamBytes);
    if (unpacked < 0)
        return unpacked;
    // A stream that ends early is refused, though part of the record's body may already be
    // overwritten.
    if (std::uint32_t(unpacked) != unpackedBytes)
        return kMemStatusWrongDataSize;
    // Behind the stream only the pad byte that makes the size even, and it is zero.
    if (CompressedSize(streamBytes) != size ||
        (streamBytes < packedBytes && Bytes(compressed)[kHeaderBytes + streamBytes] != 0))
        return kMemStatusWrongDataSize;
    // The header is written only after the stream has passed, and the sum comes last, once header
    // and body are both in place.
    if (record != nullptr) {
        mem_Copy(compressed, record, kHeaderBytes);
        SetCheckSum(record, expanded);
    }
    return kMemStatusOK;
}

} // namespace

int Expand(const void* compressed, std::uint32_t size, void* record, std::uint32_t capacity,
           std::uint32_t recordSize)
{
    // A null record would be taken for a check.
    if (record == nullptr)
        return kMemStatusOutOfRange;
    return Unpack(compressed, size, record, capacity, recordSize);
}

// Capacity is still tested although nothing is written, so the answer matches Expand's for the
// same block.
int CheckExpands(const void* compressed, std::uint32_t size, std::uint32_t capacity,
                 std::uint32_t recordSize)
{
    return Unpack(compressed, size, nullptr, capacity, recordSize);
}

} // namespace SceneRecordFormat
