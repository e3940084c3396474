/*
 * Turns a category letter and number into a target through one constant table, then reads, writes,
 * clears or protects that target in the mixer memory, the automix library or a buffer of its own.
 * Dump blocks collect per category in receiveBlock, which hands the finished image to store;
 * contents is the way back out. Numbers must already be internal ones: internalFromWire converts
 * them, and the other methods do not call it.
 */
#include "console/CConsoleBulkStore.h"

#include "memory/CAutomixLibrary.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "model/MemStatus.h"

#include <cstring>

namespace {

// One row of a category's number space: stored entries (offset 0), current data (offset = the
// first number of its row, or 256 for a single current entry) and the marker 8192, which stands
// for stored entry 0.
struct Range
{
    std::uint16_t first;
    std::uint16_t last;
    // Doubles as the test for current data: targetOf treats 256 and above as current and subtracts
    // it from the number to get the channel.
    std::int32_t offset;
    bool stored; // a row of stored library entries
};

// targetOf recognises this row by its first number and returns before the offset is looked at, so
// -1 never enters a calculation.
constexpr Range kMarker = {8192, 8192, -1, true};

struct CategoryRanges
{
    char category;
    CConsoleBulkStore::Target::Kind kind;
    int index;
    std::vector<Range> ranges;
};

using Kind = CConsoleBulkStore::Target::Kind;

// Per-channel current data of the module-kind libraries: input, bus, AUX and stereo channels
// (the console has no matrix strips), numbered 8448 + 128 x channel kind + channel.
const std::vector<Range> kModuleChannelRows = {
    {8448, 8487, 8448, false},
    {8576, 8583, 8576, false},
    {8704, 8711, 8704, false},
    {8960, 8961, 8960, false},
};

std::vector<Range> join(std::vector<Range> head, const std::vector<Range>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Built on the first call and then kept, so the pointers rangesOf and rangeOf return stay valid.
// Rows of a category must not overlap, since rangeOf stops at the first match. Numbers between
// rows are refused: for 'm', 101 lies between 2 to 100 and 102 to 200.
const std::vector<CategoryRanges>& categoryTable()
{
    static const std::vector<CategoryRanges> table = {
        {'V', Kind::Collection, 8, {{0, 7, 0, false}}},
        {'L', Kind::Collection, 6, {{0, 3, 0, false}}},
        {'U', Kind::Collection, 11, {{0, 3, 0, false}}},
        {'S', Kind::Collection, 9, {{256, 256, 256, false}}},
        {'C', Kind::Collection, 5, {{256, 256, 256, false}}},
        {'P', Kind::Collection, 4, {{256, 256, 256, false}}},
        {'N', Kind::PluginCard, 12, {{0, 0, 0, false}}},
        {'m',
         Kind::Library,
         0,
         {{2, 100, 0, true},
          {102, 200, 0, true},
          {256, 256, 256, false},
          kMarker,
          {8448, 8448, 8448, false}}},
        {'Q', Kind::Library, 4, join({{41, 200, 0, true}, kMarker}, kModuleChannelRows)},
        {'G', Kind::Library, 2, {{5, 128, 0, true}, kMarker, {8448, 8487, 8448, false}}},
        {'Y', Kind::Library, 3, join({{37, 128, 0, true}, kMarker}, kModuleChannelRows)},
        {'E', Kind::Library, 6, {{57, 128, 0, true}, kMarker, {8448, 8451, 8448, false}}},
        {'H', Kind::Library, 1,
         join({{3, 129, 0, true},
               kMarker,
               {256, 295, 256, false},
               {384, 391, 384, false},
               {512, 519, 512, false},
               {768, 769, 768, false}},
              kModuleChannelRows)},
        {'R',
         Kind::Library,
         7,
         {{2, 33, 0, true}, {256, 256, 256, false}, kMarker, {8448, 8448, 8448, false}}},
        {'O',
         Kind::Library,
         8,
         {{2, 33, 0, true}, {256, 256, 256, false}, kMarker, {8448, 8448, 8448, false}}},
        // The automix library: its sixteen entries, the current automix and the undo entry.
        {'a', Kind::Automix, 11, {{1, 16, 0, true}, {256, 256, 256, false}, kMarker}},
    };
    return table;
}

const CategoryRanges* rangesOf(char category)
{
    for (const CategoryRanges& c : categoryTable())
        if (c.category == category)
            return &c;
    return nullptr;
}

const Range* rangeOf(const CategoryRanges& c, std::uint16_t number)
{
    for (const Range& r : c.ranges)
        if (number >= r.first && number <= r.last)
            return &r;
    return nullptr;
}

bool countedFromOne(char category)
{
    switch (category) {
    case 'E':
    case 'G':
    case 'H':
    case 'J':
    case 'K':
    case 'O':
    case 'Q':
    case 'R':
    case 'Y':
    case 'a':
    case 'm':
        return true;
    }
    return false;
}

// Every plane but the one that marks a value to be sent back to the editor.
constexpr std::uint32_t kPlanes = 0x1FDF;

// Results of the libraries are 16-bit codes.
int code(int result)
{
    // Keeps the low 16 bits with their sign, so 0xFFFF comes out as -1; the callers take 0 as
    // success.
    return std::int16_t(result);
}

} // namespace

CConsoleBulkStore::CConsoleBulkStore(CMixerMemory& memory, CAutomixLibrary& automix)
    : m_memory(memory), m_automix(automix)
{
}

bool CConsoleBulkStore::validNumber(char category, std::uint16_t number)
{
    return targetOf(category, number).kind != Target::None;
}

// Must run before a number from the wire reaches the other methods. For 'a', wire 0 becomes entry
// 1 and wire 15 becomes 16, while 8192 stays as it is.
std::uint16_t CConsoleBulkStore::internalFromWire(char category, std::uint16_t wire)
{
    return wire < 256 && countedFromOne(category) ? std::uint16_t(wire + 1) : wire;
}

// An unknown letter or number leaves the default Target, whose kind is None. Traced for 'Q' 8578:
// the row from 8576 matches, its offset makes it current, a is (8576 - 8448) / 128 = 1 and b is
// 8578 - 8576 = 2. For 'H', 386 gives the same a and b from base 256.
CConsoleBulkStore::Target CConsoleBulkStore::targetOf(char category, std::uint16_t number)
{
    Target target;
    const CategoryRanges* c = rangesOf(category);
    if (c == nullptr)
        return target;
    const Range* r = rangeOf(*c, number);
    if (r == nullptr)
        return target;
    target.kind = c->kind;
    target.index = c->index;
    target.flagsStored = r->stored;
    // Has to come before the general cases, which would take 8192 as the entry number itself.
    if (r->first == kMarker.first) {
        target.a = 0; // the undo entry
        return target;
    }
    target.current = r->offset >= 256;
    if (!target.current) {
        target.a = number;
        return target;
    }
    // Current data: the channel kind from the row's place in the number space, the channel
    // within the row.
    const std::uint16_t base = r->first >= 8448 ? 8448 : 256;
    target.a = std::uint16_t((r->first - base) / 128);
    target.b = std::uint16_t(number - r->offset);
    return target;
}

// Reads the full image just to see whether it is empty. An unreadable entry gives false too, as
// does the plug-in card until data has been stored for it.
bool CConsoleBulkStore::hasData(char category, std::uint16_t number) const
{
    std::vector<std::uint8_t> bytes;
    return contents(category, number, bytes) && !bytes.empty();
}

std::vector<std::uint8_t> CConsoleBulkStore::contents(char category, std::uint16_t number) const
{
    std::vector<std::uint8_t> bytes;
    contents(category, number, bytes);
    return bytes;
}

// Empty and unreadable are kept apart: an entry without data returns true with out empty, a failed
// read returns false with out cleared. The overload that returns the vector loses this difference.
bool CConsoleBulkStore::contents(char category, std::uint16_t number,
                                 std::vector<std::uint8_t>& out) const
{
    out.clear();
    const Target t = targetOf(category, number);
    switch (t.kind) {
    case Target::None:
        return false;
    case Target::PluginCard:
        if (t.a == 0)
            out = m_pluginCard;
        return true;
    case Target::Collection: {
        CCollectionBase* collection = m_memory.GetCollections()[t.index];
        if (collection == nullptr || !collection->IsInitialized())
            return false;
        out.resize(collection->GetDataSize());
        if (code(collection->GetData(t.a, out.data(), std::uint32_t(out.size()))) != 0) {
            out.clear();
            return false;
        }
        return true;
    }
    case Target::Automix: {
        CAutomixLibrary& automix = m_automix;
        if (t.current) {
            const std::uint32_t size = automix.GetCurrentDataSize();
            if (size == 0)
                return true;
            out.resize(std::size_t(CAutomixLibrary::GetPackedSizeBound(size)));
            std::uint32_t packed = 0;
            if (code(automix.GetCurrentDataWithCompress(out.data(), std::uint32_t(out.size()),
                                                        &packed)) != 0) {
                out.clear();
                return false;
            }
            out.resize(packed);
            return true;
        }
        const std::uint32_t size = automix.HasValidData(t.a) ? automix.GetDataSize(t.a) : 0;
        if (size == 0)
            return true;
        out.resize(size);
        if (code(automix.GetData(t.a, out.data(), size)) != 0) {
            out.clear();
            return false;
        }
        return true;
    }
    case Target::Library:
        break;
    }

    CLibraryBase* library = m_memory.Library(std::uint32_t(t.index));
    if (library == nullptr || !library->IsInitialized())
        return false;
    // Library 0, the one behind 'm', is handled as CSceneMemory; the casts here and in store rest
    // on index 0 holding that type.
    const bool scenes = t.index == 0;
    if (t.current) {
        if (scenes) {
            // The current scene leaves compressed, as every stored scene does.
            auto* sceneMemory = static_cast<CSceneMemory*>(library);
            // The call is given no capacity, so the room must be ample beforehand: a data size of
            // 1000 allots 3024 bytes, later cut to the packed size.
            out.resize(2 * std::size_t(sceneMemory->GetDataSize()) + 1024);
            std::uint32_t size = 0;
            if (code(sceneMemory->CollectParamsCompressToBuffer(t.a, t.b, out.data(), &size)) !=
                0) {
                out.clear();
                return false;
            }
            out.resize(size);
            return true;
        }
        // A channel kind's current data has that kind's size.
        if (code(library->SwitchElementTable(t.a)) != 0)
            return false;
        // SwitchElementTable must come first, because the size asked for here is that of the
        // channel kind it selected.
        out.resize(library->GetDataSize());
        if (code(library->GetCurrentData(t.a, t.b, out.data(), std::uint32_t(out.size()))) != 0) {
            out.clear();
            return false;
        }
        return true;
    }
    // Scenes skip this test; for them GetDataInfo below tells an empty entry, by a refusal or a
    // size of 0.
    if (!scenes && !library->HasValidData(t.a))
        return true;
    void* address = nullptr;
    std::uint32_t size = 0;
    if (code(library->GetDataInfo(t.a, &address, &size)) != 0 || size == 0)
        return true; // an empty scene
    out.resize(size);
    if (code(library->GetData(t.a, out.data(), size)) != 0) {
        out.clear();
        return false;
    }
    return true;
}

// What an empty image does depends on the target: stored entries and the current automix are
// cleared and the plug-in card data becomes empty, while collections and the other current data
// are left alone and answer kMemStatusNoData.
int CConsoleBulkStore::store(char category, std::uint16_t number,
                             const std::vector<std::uint8_t>& data)
{
    const Target t = targetOf(category, number);
    const auto size = std::uint32_t(data.size());
    switch (t.kind) {
    case Target::None:
        return kMemStatusOutOfRange;
    case Target::PluginCard:
        if (t.a != 0)
            return kMemStatusOutOfRange;
        m_pluginCard = data;
        return kMemStatusOK;
    case Target::Collection: {
        CCollectionBase* collection = m_memory.GetCollections()[t.index];
        if (collection == nullptr || !collection->IsInitialized())
            return kMemStatusNotAvailable;
        if (data.empty())
            return kMemStatusNoData;
        return code(collection->SetData(t.a, data.data(), size, kPlanes, 1));
    }
    case Target::Automix:
        if (t.current)
            return code(data.empty() ? m_automix.ClearCurrent()
                                     : m_automix.SetCurrentDataWithExpand(data.data(), size, 0, 0));
        if (data.empty()) {
            if (!m_automix.HasValidData(t.a))
                return kMemStatusOK;
            m_automix.SetProtect(t.a, 0);
            return code(m_automix.Clear(t.a));
        }
        return code(m_automix.SetData(t.a, data.data(), size, 0, 1));
    case Target::Library:
        break;
    }

    CLibraryBase* library = m_memory.Library(std::uint32_t(t.index));
    if (library == nullptr || !library->IsInitialized())
        return kMemStatusNotAvailable;
    if (t.current) {
        if (data.empty())
            return kMemStatusNoData;
        if (t.index == 0)
            return code(static_cast<CSceneMemory*>(library)->DeliverParamsExpandFromBuffer(
                t.a, t.b, t.a, kPlanes, data.data(), size, 0));
        if (const int status = code(library->SwitchElementTable(t.a)))
            return status;
        return code(library->SetCurrentData(t.a, t.b, kPlanes, data.data(), size, 0));
    }
    if (data.empty()) {
        // An empty entry from the editor: the entry goes, protected or not.
        if (!library->HasValidData(t.a))
            return kMemStatusOK;
        // Protection is lifted first, and the status of Clear alone is returned.
        library->SetProtect(t.a, 0, kPlanes);
        return code(library->Clear(t.a, kPlanes));
    }
    return code(library->SetData(t.a, data.data(), size, kPlanes, 1));
}

// Example with lastBlock 2: block 0 starts the buffer and expectedBlock becomes 1, block 1 makes
// it 2, and block 2 completes the image and stores it. A repeat of block 1 no longer matches and
// is dropped. Blocks accepted before the last return true, so a bad number shows only when store
// sees the finished image.
bool CConsoleBulkStore::receiveBlock(char category, std::uint16_t number, std::uint16_t block,
                                     std::uint16_t lastBlock, const std::vector<std::uint8_t>& data,
                                     int* status)
{
    if (status != nullptr)
        *status = 0;
    // One assembly per category letter: transfers of 'm' and 'Q' may interleave, but two of one
    // category cannot, as block 0 of the second discards the first.
    Reception& reception = m_receptions[category];
    if (block == 0 && lastBlock == 0) {
        reception = Reception();
        const int result = store(category, number, data);
        if (status != nullptr)
            *status = result;
        return result == 0;
    }
    // Block 0 always starts a transfer anew, so that one whose last blocks were lost does not
    // hold back the next; any other block out of order is dropped on its own, and what came
    // before it stays assembled.
    if (block == 0)
        reception = Reception();
    else if (block != reception.expectedBlock || number != reception.number)
        return false;
    reception.number = number;
    reception.buffer.insert(reception.buffer.end(), data.begin(), data.end());
    ++reception.expectedBlock;
    if (block != lastBlock)
        return true;
    const std::vector<std::uint8_t> whole = std::move(reception.buffer);
    // Emptied before storing, so a refused image leaves nothing behind. With expectedBlock back at
    // 0, a stray later block fails the order test and is dropped.
    reception = Reception();
    const int result = store(category, number, whole);
    if (status != nullptr)
        *status = result;
    return result == 0;
}

// Works on stored entries of the libraries and the automix library, with 8192 passed on as entry
// 0. Unlike an empty image in store, it does not lift protection first, so the library decides
// about a protected entry.
bool CConsoleBulkStore::clear(char category, std::uint16_t number)
{
    const Target t = targetOf(category, number);
    if (t.current)
        return false;
    if (t.kind == Target::Automix)
        return code(m_automix.Clear(t.a)) == 0;
    if (t.kind != Target::Library)
        return false;
    CLibraryBase* library = m_memory.Library(std::uint32_t(t.index));
    return library != nullptr && code(library->Clear(t.a, kPlanes)) == 0;
}

bool CConsoleBulkStore::setProtected(char category, std::uint16_t number, bool on)
{
    const Target t = targetOf(category, number);
    if (t.current)
        return false;
    if (t.kind == Target::Automix)
        return code(m_automix.SetProtect(t.a, on ? 1 : 0)) == 0;
    if (t.kind != Target::Library)
        return false;
    CLibraryBase* library = m_memory.Library(std::uint32_t(t.index));
    return library != nullptr && code(library->SetProtect(t.a, on ? 1 : 0, kPlanes)) == 0;
}

// Exactly 1 counts as protected; any other answer of GetProtect, and a target that has no
// protection, reads as false.
bool CConsoleBulkStore::isProtected(char category, std::uint16_t number) const
{
    const Target t = targetOf(category, number);
    if (t.current)
        return false;
    if (t.kind == Target::Automix)
        return m_automix.GetProtect(t.a) == 1;
    if (t.kind != Target::Library)
        return false;
    CLibraryBase* library = m_memory.Library(std::uint32_t(t.index));
    return library != nullptr && library->GetProtect(t.a) == 1;
}
