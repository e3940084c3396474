// Feeds arbitrary bytes to the lh5 unpacker as a packed buffer (length field and stream). The
// destination is exactly as large as the length the buffer announces (up to a bound), so the
// sanitizers catch any write past it, and the source is the fuzzer's own buffer of exactly its
// length, so they catch any read past it. An input that unpacks must answer its announced length
// and pack and unpack again to the same bytes; a check of it answers what unpacking it answers.
#include "memory/Lh5Codec.h"
#include "model/MemStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A few bytes of stream can announce megabytes (a block of one code repeats it 65,536 times);
// larger announcements are refused for want of room, which costs nothing to try.
constexpr std::uint32_t kMaxRoom = 1u << 20;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_lh5: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    std::uint32_t announced = 0;
    if (size >= lh5::kHeaderSize)
        announced = (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16) |
                    (std::uint32_t(data[2]) << 8) | data[3];
    const std::uint32_t room = announced < kMaxRoom ? announced : kMaxRoom;
    std::vector<std::uint8_t> unpacked(room);
    // A non-null destination also for an empty room.
    std::uint8_t spare = 0;
    std::uint8_t* destination = room != 0 ? unpacked.data() : &spare;

    const std::int32_t status =
        mem_Lh5Decomp(data, static_cast<std::uint32_t>(size), destination, room);
    // A check of the stream answers what unpacking it answers, the bytes it takes included.
    std::uint32_t unpackedLength = 0;
    std::uint32_t checkedLength = 0;
    const std::int32_t front = mem_Lh5DecompFront(data, static_cast<std::uint32_t>(size),
                                                  destination, room, &unpackedLength);
    if (mem_Lh5CheckFront(data, static_cast<std::uint32_t>(size), room, &checkedLength) != front ||
        checkedLength != unpackedLength)
        fail("a check answered other than the unpacking");
    if (status < 0) {
        if (status != kMemStatusWrongDataSize && status != kMemStatusBufferTooSmall)
            fail("a refusal other than wrong data size or no room");
        if (status == kMemStatusBufferTooSmall && announced <= room)
            fail("no room answered for a length that fits");
        return 0;
    }
    if (std::uint32_t(status) != announced)
        fail("unpacked a length other than the announced one");

    std::vector<std::uint8_t> packed(mem_Lh5CompBound(announced));
    const std::int32_t packedLength = mem_Lh5Comp(destination, announced, packed.data(),
                                                  static_cast<std::uint32_t>(packed.size()));
    if (packedLength < std::int32_t(lh5::kHeaderSize))
        fail("what unpacked does not pack again");
    std::vector<std::uint8_t> again(room);
    std::uint8_t* againDestination = room != 0 ? again.data() : &spare;
    if (mem_Lh5Decomp(packed.data(), static_cast<std::uint32_t>(packedLength), againDestination,
                      room) != status)
        fail("a packed result does not unpack");
    if (again != unpacked)
        fail("a packed result unpacks to other bytes");
    return 0;
}
