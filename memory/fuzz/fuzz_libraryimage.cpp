// Imports arbitrary bytes as the raw record of a library entry, as bulk data from the console
// and library files hand them in. The first byte chooses the entry (low three bits), whether
// the import is forced (0x08), whether a record delivered into a channel runs the recall hooks
// (0x10) and the channel (0x20); the rest is the record. A refused record must leave the entry
// as it was, and the same bytes delivered into a channel must be refused the same way and leave
// the channel; an accepted one must be a valid entry that reads, recalls and undoes.
#include "memory/CMixerMemory.h"
#include "memory/fuzz/FuzzLibrary.h"
#include "model/MemStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kAllPlanes = 0x1FFF;

struct Fixture
{
    CMixerMemory memory;
    Bytes preset;
    FuzzLibrary* library = nullptr;

    Fixture()
    {
        if (memory.Initialize() != 0 || memory.PowerOnReset() != 0)
            std::abort();
        // The preset is what the library collects from a channel at power-on.
        FuzzLibrary probe(&memory);
        probe.Initialize();
        preset.assign(probe.GetDataSize(), 0);
        if (probe.GetCurrentData(0, 0, preset.data(), std::uint32_t(preset.size())) != 0)
            std::abort();
        library = new FuzzLibrary(&memory, preset.data());
        library->Initialize();
    }
};

Fixture& Get()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

Bytes EntryOf(FuzzLibrary& library, std::uint16_t entry)
{
    Bytes bytes(library.GetDataSize());
    if (library.GetData(entry, bytes.data(), std::uint32_t(bytes.size())) != 0)
        std::abort();
    return bytes;
}

Bytes ChannelOf(FuzzLibrary& library, std::uint16_t channel)
{
    Bytes bytes(library.GetDataSize());
    if (library.GetCurrentData(0, channel, bytes.data(), std::uint32_t(bytes.size())) != 0)
        std::abort();
    return bytes;
}

bool IsImportRefusal(int result)
{
    return result == kMemStatusInvalidCheckSum || result == kMemStatusWrongDataSize ||
           result == kMemStatusWrongVersion || result == kMemStatusBufferTooSmall;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size < 1)
        return 0;
    FuzzLibrary& library = *Get().library;
    const std::uint8_t control = input[0];
    const auto entry = static_cast<std::uint16_t>(control & 0x07);
    const std::uint8_t force = (control & 0x08) != 0 ? 1 : 0;
    const std::uint8_t hooks = (control & 0x10) != 0 ? 1 : 0;
    const auto channel = static_cast<std::uint16_t>((control & 0x20) != 0 ? 1 : 0);
    const std::uint8_t* record = input + 1;
    const auto length = static_cast<std::uint32_t>(size - 1);

    const Bytes before = EntryOf(library, entry);
    const bool wasProtected = library.HasValidData(entry) && library.GetProtect(entry) == 1;
    const int result = library.SetData(entry, record, length, kAllPlanes, force);
    if (result != kMemStatusOK) {
        if (EntryOf(library, entry) != before)
            std::abort();
    } else {
        if (library.IsPreset(entry) || (wasProtected && !force) || !library.HasValidData(entry))
            std::abort();
        std::uint16_t version = 0;
        char title[17];
        std::int32_t value = 0;
        if (library.GetVersion(entry, &version) != 0 || version != FuzzLibrary::kCurrent ||
            library.GetTitle(entry, title) != 0 || title[16] != '\0' ||
            library.ExtractIndParam(entry, kInputFader, 1, &value) != 0)
            std::abort();
        // A recall and its undo give the channel back.
        const Bytes state = ChannelOf(library, channel);
        if (library.Recall(0, channel, entry, kAllPlanes) != 0 ||
            library.Recall(0, channel, 0, kAllPlanes) != 0)
            std::abort();
        const Bytes undone = ChannelOf(library, channel);
        if (entry != 0 && undone != state)
            std::abort();
        library.SetProtect(entry, 0, kAllPlanes);
        library.Clear(entry, kAllPlanes);
    }

    // Delivered into a channel, the bytes are checked the same way.
    const Bytes state = ChannelOf(library, channel);
    const int delivered = library.SetCurrentData(0, channel, kAllPlanes, record, length, hooks);
    if (IsImportRefusal(result) && (delivered != result || ChannelOf(library, channel) != state))
        std::abort();
    if (result == kMemStatusOK && delivered != kMemStatusOK)
        std::abort();
    return 0;
}
