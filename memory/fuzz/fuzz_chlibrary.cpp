// Feeds arbitrary bytes to the channel library as raw entries from the console or a library
// file, and as a channel's current data. The first three bytes choose: byte 0 the operation
// (bit 0 clear: an entry, set: current data; bit 1 set: the record's checksum is made right
// first, so that the bytes behind it are reached), byte 1 the entry or module, byte 2 the
// channel and the force switch; the rest is the record.
//
// A refused entry must be left as it was; an accepted one must be valid and recallable onto a
// channel of its own module.
#include "memory/CChLibrary.h"
#include "memory/CMixerMemory.h"
#include "model/MemStatus.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kAll = 0x1FFF;
constexpr std::uint16_t kFirstUserEntry = 3;
constexpr std::uint16_t kNumEntries = 130;

CMixerMemory& Memory()
{
    static CMixerMemory* memory = [] {
        auto* m = new CMixerMemory;
        m->Initialize();
        m->PowerOnReset();
        return m;
    }();
    return *memory;
}

std::vector<std::uint8_t> EntryBytes(CChLibrary* library, std::uint16_t entry)
{
    std::uint8_t* address = nullptr;
    if (library->GetIndLibAddress(entry, &address) != kMemStatusOK || address == nullptr)
        std::abort();
    return std::vector<std::uint8_t>(address, address + library->GetMaxDataSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    auto* library = dynamic_cast<CChLibrary*>(Memory().GetLibraries()[1]);
    if (library == nullptr)
        std::abort();
    std::vector<std::uint8_t> bytes(data + 3, data + size);
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if ((data[0] & 2) != 0)
        library->SetCheckSumCore(bytes.data(), length);
    const std::uint8_t* record = bytes.data();

    if (data[0] % 2 == 0) {
        const auto entry =
            static_cast<std::uint16_t>(kFirstUserEntry + data[1] % (kNumEntries - kFirstUserEntry));
        const std::vector<std::uint8_t> before = EntryBytes(library, entry);
        const int result = library->SetData(entry, record, length, kAll, data[2] & 1);
        if (result != kMemStatusOK) {
            if (EntryBytes(library, entry) != before)
                std::abort();
            return 0;
        }
        if (!library->HasValidData(entry))
            std::abort();
        const std::uint16_t module = library->GetModule(entry);
        const int recalled = library->Recall(module, data[2] >> 1 & 1, entry, kAll);
        if (recalled != kMemStatusOK && recalled != kMemStatusOutOfRange)
            std::abort();
        return 0;
    }
    library->SetCurrentData(data[1] % 6, data[2] % 40, kAll, record, length, 1);
    return 0;
}
