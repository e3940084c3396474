#pragma once

#include <cstdint>

// The lh5 packing of scenes and automix pieces: an LZ77 coder over a 1,024-byte dictionary whose
// codes are written with static Huffman codes in blocks. A packed buffer is the unpacked length
// (4 bytes, big-endian) followed by the bit stream, most significant bit first.
namespace lh5 {

constexpr std::uint32_t kDicBit = 10;
constexpr std::uint32_t kDicSize = 1u << kDicBit;
constexpr std::uint32_t kMaxMatch = 255;
constexpr std::uint32_t kThreshold = 3;
// 256 literals and the match lengths kThreshold..kMaxMatch.
constexpr std::uint32_t kNC = 256 + kMaxMatch + 1 - kThreshold;
constexpr std::uint32_t kCBit = 9;
// Bit lengths 0..kDicBit of a match distance.
constexpr std::uint32_t kNP = kDicBit + 1;
constexpr std::uint32_t kPBit = 4;
// The code of the c lengths: three zero-run codes and the lengths 1..16.
constexpr std::uint32_t kNT = 16 + 3;
constexpr std::uint32_t kTBit = 5;
constexpr std::uint32_t kNPT = kNT;
constexpr std::uint32_t kHeaderSize = 4;
// Codes of one block are gathered here before the block is written.
constexpr std::uint32_t kBlockBufferSize = 2048;

} // namespace lh5

// Room that packing length bytes needs at most, length field included: incompressible data grows
// by the code tables of each block and by codes longer than 8 bits.
std::uint32_t mem_Lh5CompBound(std::uint32_t length);

// Packs length bytes of source into destination (capacity bytes) and answers the bytes written,
// the length field included, or kMemStatusBufferTooSmall when the result does not fit (nothing
// is then written past capacity) and kMemStatusOutOfRange for a missing buffer or a length the
// answer cannot carry.
std::int32_t mem_Lh5Comp(const void* source, std::uint32_t length, void* destination,
                         std::uint32_t capacity);

// Unpacks the sourceLength bytes of a packed buffer into destination (capacity bytes) and answers
// the unpacked length. The buffer must be exactly what the packer writes. A length field above
// capacity answers kMemStatusBufferTooSmall; a buffer shorter than its length field, a stream
// whose codes run past its end or stop short of the length, a damaged code table, codes that
// reach beyond the length, a stream without the packer's closing zero bits, or bytes behind the
// stream answer kMemStatusWrongDataSize. Nothing is written past the unpacked length; after a
// refusal the destination's first bytes may hold part of the output.
std::int32_t mem_Lh5Decomp(const void* source, std::uint32_t sourceLength, void* destination,
                           std::uint32_t capacity);

// The same for a packed buffer that other bytes may follow within sourceLength: every check but
// the one on bytes behind the stream; *packedLength (when given) is set to the bytes the packed
// buffer takes, its length field included, or to 0 after a refusal.
std::int32_t mem_Lh5DecompFront(const void* source, std::uint32_t sourceLength, void* destination,
                                std::uint32_t capacity, std::uint32_t* packedLength);

// What mem_Lh5DecompFront answers for the same buffer, without producing the bytes: for a
// packed buffer that only has to be known whole.
std::int32_t mem_Lh5CheckFront(const void* source, std::uint32_t sourceLength,
                               std::uint32_t capacity, std::uint32_t* packedLength);
