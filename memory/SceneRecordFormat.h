#pragma once

#include <cstdint>

// The byte forms of one scene: the record (the scene edit buffer taken as one block) and its
// compressed form, whose first 20 bytes are the record's own, so that title, version, attribute
// and patch links stay readable and writable without expanding. Multi-byte values are big-endian.
namespace SceneRecordFormat {

constexpr std::uint16_t kCurrentVersion = 7;
constexpr std::uint32_t kTitleBytes = 16;
constexpr std::uint32_t kVersionOffset = 16;
constexpr std::uint32_t kWordOffset = 18; // output patch, attribute and input patch share it
constexpr std::uint32_t kHeaderBytes = 20;
constexpr std::uint32_t kLengthFieldBytes = 4; // the packer's big-endian unpacked length
// Header, checksum, and the packed length field: the shortest compressed form.
constexpr std::uint32_t kMinCompressedBytes = kHeaderBytes + kLengthFieldBytes + 2;
// Patch numbers 1..33 name a patch library entry; 0 is no link.
constexpr std::uint8_t kMaxPatch = 33;
constexpr std::uint8_t kProtectBit = 0x01; // of the attribute

std::uint16_t GetVersion(const void* record);
std::uint8_t GetAttribute(const void* record);
void SetAttribute(void* record, std::uint8_t attribute);
// A stored link above 33 reads as none.
std::uint8_t GetInPatch(const void* record);
std::uint8_t GetOutPatch(const void* record);
void SetInPatch(void* record, std::uint8_t patch);
void SetOutPatch(void* record, std::uint8_t patch);

// The checksum of an image of size bytes, kept in its last 16-bit word.
void SetCheckSum(void* image, std::uint32_t size);
std::uint16_t GetCheckSum(const void* image, std::uint32_t size);
bool CheckCheckSum(const void* image, std::uint32_t size);

// Length of a compressed form whose packed part takes packedBytes (its length field included).
std::uint32_t CompressedSize(std::uint32_t packedBytes);
// Completes a compressed form whose header and packed part are in place: the pad byte of an odd
// packed length, then the checksum. Answers its length.
std::uint32_t FinishCompressed(void* compressed, std::uint32_t packedBytes);
// The record length that a compressed form expands to, as its length field says.
std::uint32_t ExpandedSize(const void* compressed);

// Checks a compressed scene before anything is expanded: 0, or -6 for a length that no
// compressed scene has, -2 for a bad checksum, -9 for a version that cannot be read, -1 when
// it would expand past capacity (the caller's block), -6 when a scene of the current version
// would not expand to exactly recordSize bytes.
int CheckCompressed(const void* compressed, std::uint32_t size, std::uint32_t capacity,
                    std::uint32_t recordSize);

// Compresses a record of recordSize bytes into compressed (capacity bytes): the header as it is,
// the packed scene parameters, pad and checksum. Answers the compressed length, or a negative
// status when it does not fit.
std::int32_t Compress(const void* record, std::uint32_t recordSize, void* compressed,
                      std::uint32_t capacity);
// Expands a compressed scene into record, a block of capacity bytes, after CheckCompressed; the
// record gets its checksum. Answers 0 or the refusal's status; record is untouched on a refusal
// found before unpacking.
int Expand(const void* compressed, std::uint32_t size, void* record, std::uint32_t capacity,
           std::uint32_t recordSize);
// What Expand answers for the same compressed scene, without expanding it: for a scene that is
// stored as it comes and only has to be known to expand.
int CheckExpands(const void* compressed, std::uint32_t size, std::uint32_t capacity,
                 std::uint32_t recordSize);

} // namespace SceneRecordFormat
