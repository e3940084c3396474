// Feeds arbitrary bytes to the automix library as a packed automix from the console or a file:
// the unpacker, the entry writer, the store and the current automix writers. The input is copied
// to a heap buffer of exactly its length, so the sanitizers catch any read past it. So that the
// bytes get past the signature, it is written into them unless their byte 4 is 0xFF.
//
// Each input checks that a refused call changes nothing, that an accepted entry reads back as
// written and recalls to what the unpacker gives, and that the memory in use never exceeds the
// library's memory.
#include "memory/CAmxMemFile.h"
#include "memory/CAutomixLibrary.h"
#include "model/MemStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using L = CAutomixLibrary;

// A header can claim up to 4 GiB; the unpacker is given at most this much room of its own.
constexpr std::uint32_t kMaxRoom = 1u << 20;
constexpr std::uint32_t kEntry = 3;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_automix: %s\n", what);
    std::abort();
}

Bytes fileBytes(const CAmxMemFile* file)
{
    return Bytes(file->GetData(), file->GetData() + file->GetSize());
}

struct State
{
    Bytes entry;
    Bytes current;
    Bytes header;
    bool operator==(const State& other) const
    {
        return entry == other.entry && current == other.current && header == other.header;
    }
};

State take(CAutomixLibrary& library)
{
    State s;
    s.entry = fileBytes(library.GetFile(kEntry));
    s.current.resize(library.GetCurrentDataSize());
    if (!s.current.empty() &&
        library.GetCurrentData(s.current.data(), std::uint32_t(s.current.size())) != 0)
        fail("the current automix does not read back");
    s.header.resize(L::kHeaderSize);
    library.GetCurrentHeader(s.header.data());
    return s;
}

void checkMemory(CAutomixLibrary& library)
{
    if (library.GetUsedMemSize() > library.GetTotalMemSizeLocal())
        fail("more memory in use than the library has");
}

// A refused call must leave entry and current automix as they were.
template <typename Call>
int unchangedOnRefusal(CAutomixLibrary& library, Call call)
{
    const State before = take(library);
    const int result = call();
    if (result < 0 && !(take(library) == before))
        fail("a refused call changed the library");
    if (result > 0)
        fail("a positive result");
    checkMemory(library);
    return result;
}

// A current automix and an entry to be kept or replaced; forced over an entry that an input
// left protected.
void prepare(CAutomixLibrary& library)
{
    Bytes automix(L::kHeaderSize + 3000, 0x11);
    std::memset(automix.data(), 0, L::kHeaderSize);
    std::memcpy(automix.data() + L::kSignatureOffset, "AmxFile ", L::kSignatureLength);
    automix[L::kDataSizeOffset + 2] = 3000 >> 8;
    automix[L::kDataSizeOffset + 3] = 3000 & 0xFF;
    if (library.SetCurrentData(automix.data(), std::uint32_t(automix.size()), 0, 0) != 0)
        fail("the prepared current automix is refused");
    Bytes packed(L::GetPackedSizeBound(std::uint32_t(automix.size())));
    std::uint32_t packedSize = 0;
    if (library.GetCurrentDataWithCompress(packed.data(), std::uint32_t(packed.size()),
                                           &packedSize) != 0 ||
        library.SetData(kEntry, packed.data(), packedSize, 0, 1) != 0)
        fail("the prepared entry is refused");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 24)
        return 0;
    const auto length = static_cast<std::uint32_t>(size);
    std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[size ? size : 1]);
    std::memcpy(input.get(), data, size);
    if (size >= L::kSignatureOffset + L::kSignatureLength && data[L::kSignatureOffset] != 0xFF)
        std::memcpy(input.get() + L::kSignatureOffset, "AmxFile ", L::kSignatureLength);
    const std::uint8_t* bytes = input.get();

    CAutomixLibrary library;
    library.Initialize(nullptr);
    prepare(library);

    // The unpacker on its own, into a room of the claimed size (up to a bound).
    const std::uint32_t claimed =
        size >= L::kHeaderSize ? library.GetOrgDataSizeFromBuffer(bytes) : 0;
    const std::uint32_t room = std::min(claimed, kMaxRoom);
    Bytes expanded(room ? room : 1);
    const int expand = library.ExpandData(bytes, length, expanded.data(), room);
    if (expand == 0 && claimed != room)
        fail("unpacked into less room than the header claims");

    const int setData =
        unchangedOnRefusal(library, [&] { return library.SetData(kEntry, bytes, length, 0, 1); });
    if (setData == 0) {
        if (fileBytes(library.GetFile(kEntry)) != Bytes(bytes, bytes + length))
            fail("an accepted entry does not read back as written");
        const int recall = unchangedOnRefusal(library, [&] { return library.Recall(kEntry); });
        if (recall == 0 && expand == 0) {
            Bytes current(library.GetCurrentDataSize());
            if (current.size() != room ||
                library.GetCurrentData(current.data(), std::uint32_t(current.size())) != 0 ||
                current != Bytes(expanded.begin(), expanded.begin() + room))
                fail("a recalled entry differs from what the unpacker gives");
        }
        prepare(library);
    }

    unchangedOnRefusal(library, [&] { return library.Store(kEntry, bytes, length); });
    unchangedOnRefusal(library,
                       [&] { return library.SetCurrentDataWithExpand(bytes, length, 0, 0); });
    unchangedOnRefusal(library, [&] { return library.SetCurrentData(bytes, length, 0, 0); });
    return 0;
}
