// libFuzzer over the records the gate, compressor, EQ, effect and patch libraries take from
// outside (the console, library files): imported into an entry, delivered straight into a
// channel, then recalled and read back. Input: the library (one of the six, by the first byte),
// the table, the channel and the entry, then the record.
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uint32_t kKinds[] = {2, 3, 4, 6, 7, 8};
constexpr std::size_t kHeader = 4;
constexpr std::uint32_t kAll = 0x1FFF;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return 0;
    CLibraryBase* library = Memory().Library(kKinds[data[0] % std::size(kKinds)]);
    const std::uint16_t table = data[1] & 0x07;
    const std::uint16_t channel = data[2] & 0x3F;
    const std::uint16_t entry = data[3];
    const std::uint8_t* record = data + kHeader;
    const auto length = static_cast<std::uint32_t>(size - kHeader);

    library->SetData(entry, record, length, kAll, data[0] & 0x80);
    library->SetCurrentData(table, channel, kAll, record, length, 1);
    library->Recall(table, channel, entry, kAll);
    char title[17] = {};
    library->GetTitle(entry, title);
    std::int32_t value = 0;
    library->ExtractIndParam(entry, 0, 0, channel, &value);
    // Entries stay apart from input to input.
    library->ForceWriteEnable(1);
    library->Clear(entry, kAll);
    library->ForceWriteEnable(0);
    return 0;
}
