/*
 * Keeps a library of packed automixes and one unpacked current automix, moves data between them
 * and weighs both against local or console memory. An entry number reaches its file through
 * m_index, so swapping and inserting reorder entries without moving their bytes. A packed automix
 * is a header followed by pieces, each a 4-byte length and an LH5 block. Store checks and unpacks
 * such data, then writes it both to an entry and to the current automix; Recall unpacks an entry
 * into the current automix. The current header and data are held apart and joined when read out.
 */
#include "memory/CAutomixLibrary.h"

#include "ElementNumbers.h"
#include "memory/Lh5Codec.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <algorithm>
#include <new>

namespace {

// The closing zero is part of the comparison, so a header whose text merely continues after the
// space is refused.
constexpr char kSignature[CAutomixLibrary::kSignatureLength] = {'A', 'm', 'x', 'F', 'i',
                                                                'l', 'e', ' ', '\0'};
// Sixteen characters and a zero. GetTitle copies all 17 bytes, so its caller's buffer must hold at
// least that many.
constexpr char kNoDataTitle[] = "[   No Data!   ]";
constexpr std::uint32_t kLengthFieldSize = 4;

// Works byte by byte, so neither the host's byte order nor the alignment of p matters: 00 00 04 01
// gives 1025. Each byte is widened before the shift to keep the top one out of the sign bit.
std::uint32_t ReadBE32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

void WriteBE32(std::uint8_t* p, std::uint32_t value)
{
    p[0] = std::uint8_t(value >> 24);
    p[1] = std::uint8_t(value >> 16);
    p[2] = std::uint8_t(value >> 8);
    p[3] = std::uint8_t(value);
}

// Clamps instead of cutting off high bits, so an oversized amount stays large in the comparisons
// that follow and cannot pass as a small one.
std::uint32_t Saturate(std::uint64_t value)
{
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(value);
}

const std::uint8_t* Bytes(const void* p)
{
    return static_cast<const std::uint8_t*>(p);
}

// Gives an empty pointer when memory runs out rather than throwing, which lets callers answer with
// a status code. The bytes are not initialised.
std::unique_ptr<std::uint8_t[]> AllocateBuffer(std::uint32_t size)
{
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
}

// One piece of a packed automix: its 4-byte length and the packed block behind it. Answers false
// when the length field or the block would reach beyond the source, or the block is too short to
// hold its own length field.
bool NextPiece(const std::uint8_t* data, std::uint32_t size, std::uint32_t* position,
               const std::uint8_t** block, std::uint32_t* blockLength)
{
    // Needs *position <= size on entry. The checks subtract from size instead of adding to the
    // position, since a length from the data could make an addition wrap.
    if (size - *position < kLengthFieldSize)
        return false;
    const std::uint32_t length = ReadBE32(data + *position);
    *position += kLengthFieldSize;
    // The lower limit is what lets callers read the 4-byte unpacked length at the start of the
    // block without a check of their own.
    if (length < lh5::kHeaderSize || length > size - *position)
        return false;
    *block = data + *position;
    *blockLength = length;
    *position += length;
    // The position now stands at the next length field: a piece at 100 with length 50 has its
    // block at 104 and leaves 154.
    return true;
}

// Takes its flag through a pointer to one byte so that it fits the edit callback of
// RewriteHeaderOf. Any nonzero flag is stored as 1.
void WriteProtect(std::uint8_t* header, const void* on)
{
    header[CAutomixLibrary::kProtectOffset] = *static_cast<const std::uint8_t*>(on) ? 1 : 0;
}

// The title's characters up to its zero, padded with spaces as the console's titles are.
void WriteTitle(std::uint8_t* header, const void* title)
{
    const char* text = static_cast<const char*>(title);
    std::uint32_t i = 0;
    // Stops at the zero before looking further, so a short title is never read past its end; a
    // longer one is cut at kTitleLength.
    for (; i < CAutomixLibrary::kTitleLength && text[i] != '\0'; ++i)
        header[CAutomixLibrary::kTitleOffset + i] = std::uint8_t(text[i]);
    for (; i < CAutomixLibrary::kTitleLength; ++i)
        header[CAutomixLibrary::kTitleOffset + i] = ' ';
    // One byte beyond the title field proper, so the edit touches kTitleLength + 1 bytes of the
    // header.
    header[CAutomixLibrary::kTitleOffset + CAutomixLibrary::kTitleLength] = 0;
}

} // namespace

// Starts with entry n in file n, so the index table is a valid permutation before Initialize is
// called.
CAutomixLibrary::CAutomixLibrary()
{
    for (std::uint32_t n = 0; n < kNumLibrary; ++n)
        SetSlot(n, n);
}

CAutomixLibrary::~CAutomixLibrary() = default;

// Empties the library and keeps the pointer to the element table without copying the table. It is
// read again whenever a console figure is looked up, so it must outlive this object. The current
// automix is left alone here.
int CAutomixLibrary::Initialize(CElement** elements)
{
    for (CAmxMemFile& file : m_files)
        file.Clear();
    m_elements = elements;
    return LibIndexTableInitialize();
}

int CAutomixLibrary::SetToDefault()
{
    for (CAmxMemFile& file : m_files)
        file.Clear();
    // The status is ignored on purpose of flow: having no current automix to clear is no failure
    // here.
    ClearCurrent();
    return LibIndexTableInitialize();
}

// Entries.

bool CAutomixLibrary::IsReadOnly(std::uint32_t n) const
{
    // Both ends of the range are included.
    return n >= m_readOnlyFirst && n <= m_readOnlyLast;
}

// Goes through the index table, so the result changes with swaps and inserts. A number out of
// range yields the first file, not null; callers therefore check n themselves when it must be an
// error.
CAmxMemFile* CAutomixLibrary::GetFile(std::uint32_t n)
{
    return n < kNumLibrary ? &m_files[Slot(n)] : &m_files[0];
}

bool CAutomixLibrary::HasValidData(std::uint32_t n)
{
    return n < kNumLibrary && GetFile(n)->GetSize() != 0;
}

std::uint32_t CAutomixLibrary::GetDataSize(std::uint32_t n)
{
    return n < kNumLibrary ? GetFile(n)->GetSize() : 0;
}

// What the entry takes up in whole blocks, as opposed to GetDataSize: with blocks of 1024, 1500
// bytes count as 2048 and an empty entry as 0.
std::uint32_t CAutomixLibrary::GetBlockSize(std::uint32_t n)
{
    return n < kNumLibrary ? Saturate(GetFile(n)->GetRoundedSize()) : 0;
}

std::uint32_t CAutomixLibrary::GetOrgDataSize(std::uint32_t n)
{
    // Anything shorter than a header has no size field to read.
    if (n >= kNumLibrary || GetDataSize(n) < kHeaderSize)
        return 0;
    return GetOrgDataSizeFromBuffer(GetFile(n)->GetData());
}

int CAutomixLibrary::GetData(std::uint32_t n, void* to, std::uint32_t capacity)
{
    if (n == 0)
        return kMemStatusNotAvailable;
    if (!to || n >= kNumLibrary || capacity == 0)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    // The whole entry is copied or nothing; GetDataSize tells how much room is needed.
    if (capacity < GetDataSize(n))
        return kMemStatusBufferTooSmall;
    return GetFile(n)->Read(to, GetDataSize(n));
}

int CAutomixLibrary::SetData(std::uint32_t n, const void* data, std::uint32_t size,
                             std::uint8_t respectConsole, std::uint8_t force)
{
    if (n == 0)
        return kMemStatusNotAvailable;
    // The size is looked at before the signature is read: a short buffer has none.
    if (!data || n >= kNumLibrary || size == 0)
        return kMemStatusOutOfRange;
    if (const int result = CheckPackedForm(data, size))
        return result;
    // The blocks the entry holds already count as free, because the new data takes their place.
    if (size > GetFreeMemSizeOverwriteLibrary(n, respectConsole))
        return kMemStatusMemoryFull;
    // force overrides only the protect flag; the form and memory checks above apply regardless.
    if (HasValidData(n) && GetProtect(n) && !force)
        return kMemStatusProtected;
    return GetFile(n)->Write(data, size);
}

int CAutomixLibrary::Store(std::uint32_t n, const void* data, std::uint32_t size)
{
    if (n >= kNumLibrary || !data || size == 0)
        return kMemStatusOutOfRange;
    if (IsReadOnly(n))
        return kMemStatusReadOnly;
    if (HasValidData(n) && GetProtect(n))
        return kMemStatusProtected;
    if (const int result = CheckPackedForm(data, size))
        return result;
    if (size > GetFreeMemSizeOverwriteLibrary(n, 0))
        return kMemStatusMemoryFull;
    // The automix becomes the entry and the current automix: both must fit together before
    // either is written, so the current automix is measured against the memory that would be
    // left with the new entry in place.
    const std::uint64_t current = GetCurrentBlockSizeLocal();
    // Memory use as if the new entry were already in place: n counts with the rounded new size
    // instead of its present one.
    const std::uint64_t used = UsedMemSizeWith(n, RoundToBlocks(size), current);
    const std::uint64_t freeAfter = used < m_localMemSize ? m_localMemSize - used : 0;
    std::unique_ptr<std::uint8_t[]> expanded;
    std::uint32_t expandedSize = 0;
    // The current automix is to be replaced, so its own blocks are added back. With 100 KB in all,
    // 40 KB of entries including the new one and 10 KB current, 50 KB stay free and 60 KB may be
    // used. Unpacking comes before any write, so damaged pieces are refused while the entry and
    // the current automix are still untouched.
    if (const int result = ExpandToCurrentCopy(data, size, Saturate(freeAfter + current), &expanded,
                                               &expandedSize))
        return result;

    // A local file outside m_files, so the memory count does not see it.
    CAmxMemFile previous;
    GetFile(n)->CopyAmxFile(previous);
    // Runs its own checks again and refuses entry 0, in which case the current automix has not
    // been changed yet.
    if (const int result = SetData(n, data, size, 0, 0))
        return result;
    if (const int result = SetCurrentData(expanded.get(), expandedSize, 0, 0)) {
        if (previous.GetSize() == 0)
            GetFile(n)->Clear();
        else
            previous.CopyAmxFile(*GetFile(n));
        return result;
    }
    return kMemStatusOK;
}

int CAutomixLibrary::Recall(std::uint32_t n)
{
    if (n >= kNumLibrary)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    // Weighs the unpacked size, as recorded in the entry's header, against local memory and, when
    // online, the console's.
    if (GetFreeMemSizeOverwriteCurrent(1) < GetOrgDataSize(n))
        return kMemStatusMemoryFull;
    const std::uint32_t size = GetDataSize(n);
    if (n == 0 || size == 0)
        return kMemStatusOK;
    std::unique_ptr<std::uint8_t[]> bytes = AllocateBuffer(size);
    if (!bytes)
        return kMemStatusMemoryFull;
    if (const int result = GetFile(n)->Read(bytes.get(), size))
        return result;
    // The console's memory was considered above, so this call passes 0 and weighs local memory
    // only.
    return SetCurrentDataWithExpand(bytes.get(), size, 0, 1);
}

int CAutomixLibrary::Clear(std::uint32_t n)
{
    if (n >= kNumLibrary)
        return kMemStatusOutOfRange;
    // An empty entry answers NoData even when it is read-only; the order of these checks decides
    // which status the caller sees.
    if (!HasValidData(n))
        return kMemStatusNoData;
    if (IsReadOnly(n))
        return kMemStatusReadOnly;
    if (GetProtect(n))
        return kMemStatusProtected;
    GetFile(n)->Clear();
    return kMemStatusOK;
}

int CAutomixLibrary::ExpandCopyToUndo(std::uint32_t n)
{
    if (n >= kNumLibrary)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    std::unique_ptr<std::uint8_t[]> expanded;
    std::uint32_t expandedSize = 0;
    // The room given is the whole local memory, not what is free, so other entries do not limit
    // this expansion.
    if (const int result = ExpandToCurrentCopy(GetFile(n)->GetData(), GetDataSize(n),
                                               m_localMemSize, &expanded, &expandedSize))
        return result;
    // Entry 0 receives the unpacked data without its header, unlike the packed form that SetData
    // stores in other entries. What it held before is replaced.
    return GetFile(0)->Write(expanded.get() + kHeaderSize, expandedSize - kHeaderSize);
}

// Protect flags and titles.

std::uint8_t CAutomixLibrary::GetProtect(std::uint32_t n)
{
    // A number out of range counts as protected, while an entry too short to have a header counts
    // as unprotected.
    if (n >= kNumLibrary)
        return 1;
    if (GetDataSize(n) < kHeaderSize)
        return 0;
    return GetProtectFromBuffer(GetFile(n)->GetData());
}

std::uint8_t CAutomixLibrary::GetProtectFromBuffer(const void* header)
{
    return header ? Bytes(header)[kProtectOffset] : 0;
}

int CAutomixLibrary::SetProtect(std::uint32_t n, std::uint8_t on)
{
    if (n >= kNumLibrary)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    // A flag that is already set does not stop this call; otherwise protection could never be
    // taken off again.
    return RewriteHeaderOf(n, WriteProtect, &on);
}

int CAutomixLibrary::SetProtectToBuffer(void* header, std::uint8_t on)
{
    if (!header)
        return kMemStatusNotAvailable;
    WriteProtect(static_cast<std::uint8_t*>(header), &on);
    return kMemStatusOK;
}

int CAutomixLibrary::GetTitle(std::uint32_t n, char* out)
{
    if (!out)
        return kMemStatusOutOfRange;
    // Filled in before n is checked, so the caller has a printable string even when the status is
    // an error. An entry shorter than a header also keeps this text, but answers OK.
    mem_Copy(kNoDataTitle, out, sizeof kNoDataTitle);
    if (n >= kNumLibrary)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    if (GetDataSize(n) >= kHeaderSize)
        GetTitleFromBuffer(GetFile(n)->GetData(), out);
    return kMemStatusOK;
}

int CAutomixLibrary::GetTitleFromBuffer(const void* header, char* out)
{
    if (!header || !out)
        return kMemStatusOutOfRange;
    mem_Copy(Bytes(header) + kTitleOffset, out, kTitleLength);
    // The zero is added here whatever the header holds, so out needs kTitleLength + 1 characters.
    // Padding spaces are kept.
    out[kTitleLength] = '\0';
    return kMemStatusOK;
}

int CAutomixLibrary::SetTitle(std::uint32_t n, const char* title)
{
    if (n >= kNumLibrary || !title)
        return kMemStatusOutOfRange;
    if (!HasValidData(n))
        return kMemStatusNoData;
    if (IsReadOnly(n))
        return kMemStatusReadOnly;
    if (GetProtect(n))
        return kMemStatusProtected;
    return RewriteHeaderOf(n, WriteTitle, title);
}

int CAutomixLibrary::SetTitleToBuffer(void* header, const char* title)
{
    if (!header || !title)
        return kMemStatusOutOfRange;
    WriteTitle(static_cast<std::uint8_t*>(header), title);
    return kMemStatusOK;
}

// Changes a header by copying the entry, editing the copy and writing it back, since the file
// gives out its bytes only as const. arg must be what the callback expects: one byte for
// WriteProtect, a zero-terminated string for WriteTitle.
int CAutomixLibrary::RewriteHeaderOf(std::uint32_t n,
                                     void (*edit)(std::uint8_t* header, const void* arg),
                                     const void* arg)
{
    CAmxMemFile* file = GetFile(n);
    const std::uint32_t size = file->GetSize();
    // No header to edit: the entry is left as it is and the call counts as done.
    if (size < kHeaderSize)
        return kMemStatusOK;
    std::unique_ptr<std::uint8_t[]> copy = AllocateBuffer(size);
    if (!copy)
        return kMemStatusMemoryFull;
    if (const int result = file->Read(copy.get(), size))
        return result;
    edit(copy.get(), arg);
    // Write makes a copy of its own, and if that allocation fails the entry keeps its old header
    // and data.
    return file->Write(copy.get(), size);
}

// Headers.

std::uint32_t CAutomixLibrary::GetAutomixHeaderSize()
{
    return kHeaderSize;
}

// The header records the size of the data alone, so the header's own length is added: a recorded
// 5000 gives 5000 + kHeaderSize. The field is the same in packed and unpacked automixes.
std::uint32_t CAutomixLibrary::GetOrgDataSizeFromBuffer(const void* header)
{
    if (!header)
        return 0;
    // A recorded size near 2^32 must not wrap into a small one: it answers the largest size,
    // which no automix memory holds.
    return Saturate(std::uint64_t(ReadBE32(Bytes(header) + kDataSizeOffset)) + kHeaderSize);
}

int CAutomixLibrary::CheckDataCompatibility(const void* data, std::uint32_t size) const
{
    if (!data)
        return kMemStatusOutOfRange;
    // The length comes first, so the signature is compared only when all of its bytes are there.
    // Nothing else in the header is looked at.
    if (size < kSignatureOffset + kSignatureLength ||
        !mem_Compare(Bytes(data) + kSignatureOffset, kSignature, kSignatureLength))
        return kMemStatusInvalidCheckSum;
    return kMemStatusOK;
}

// Walks the pieces without unpacking them and compares their lengths with the header. It cannot
// tell whether a block's contents are sound; ExpandData finds that out.
int CAutomixLibrary::CheckPackedForm(const void* data, std::uint32_t size) const
{
    if (const int result = CheckDataCompatibility(data, size))
        return result;
    if (size <= kHeaderSize)
        return kMemStatusOutOfRange;
    const std::uint8_t* bytes = Bytes(data);
    const std::uint32_t pieces = ReadBE32(bytes + kPieceCountOffset);
    std::uint32_t position = kHeaderSize;
    // Summed in 64 bits, so huge lengths cannot wrap round to the size the header records.
    std::uint64_t unpacked = 0;
    for (std::uint32_t i = 0; i < pieces; ++i) {
        const std::uint8_t* block = nullptr;
        std::uint32_t blockLength = 0;
        // Also ends the loop early when the piece count is far too large, as soon as the source is
        // used up.
        if (!NextPiece(bytes, size, &position, &block, &blockLength))
            return kMemStatusWrongDataSize;
        // Each block starts with its own unpacked length; blocks of 4096 and 904 bytes, for
        // example, need 5000 in the header.
        unpacked += ReadBE32(block);
    }
    // The pieces must end exactly at the end of the data, add up to the recorded size and hold at
    // least one byte.
    if (position != size || unpacked != ReadBE32(bytes + kDataSizeOffset) || unpacked == 0)
        return kMemStatusWrongDataSize;
    return kMemStatusOK;
}

// Current automix.

std::uint32_t CAutomixLibrary::GetCurrentDataSize()
{
    // The header counts only when there is data, so 0 means that there is no current automix.
    return m_current.GetSize() == 0 ? 0 : m_current.GetSize() + kHeaderSize;
}

void CAutomixLibrary::GetCurrentHeader(void* to) const
{
    if (to)
        mem_Copy(m_currentHeader, to, kHeaderSize);
}

void CAutomixLibrary::SetCurrentHeader(const void* from)
{
    if (from)
        mem_Copy(from, m_currentHeader, kHeaderSize);
}

int CAutomixLibrary::GetCurrentData(void* to, std::uint32_t capacity)
{
    // Tested before the arguments, so an empty current automix answers NoData even for a null
    // buffer.
    if (m_current.GetSize() == 0)
        return kMemStatusNoData;
    if (!to || capacity == 0)
        return kMemStatusOutOfRange;
    if (capacity < GetCurrentDataSize())
        return kMemStatusBufferTooSmall;
    // Puts the separately held header and data back into one run, the layout SetCurrentData takes.
    mem_Copy(m_currentHeader, to, kHeaderSize);
    return m_current.Read(static_cast<std::uint8_t*>(to) + kHeaderSize, m_current.GetSize());
}

int CAutomixLibrary::CheckCurrentData(const void* data, std::uint32_t size) const
{
    if (!data || size == 0)
        return kMemStatusOutOfRange;
    if (const int result = CheckDataCompatibility(data, size))
        return result;
    if (size <= kHeaderSize)
        return kMemStatusWrongDataSize;
    // A truncated or padded automix: its header tells how much data follows.
    if (ReadBE32(Bytes(data) + kDataSizeOffset) != size - kHeaderSize)
        return kMemStatusWrongDataSize;
    return kMemStatusOK;
}

int CAutomixLibrary::SetCurrentData(const void* data, std::uint32_t size,
                                    std::uint8_t respectConsole, std::uint8_t)
{
    if (const int result = CheckCurrentData(data, size))
        return result;
    // The header is kept in a fixed field and not in m_current, so only the data counts towards
    // memory.
    if (size - kHeaderSize > GetFreeMemSizeOverwriteCurrent(respectConsole))
        return kMemStatusMemoryFull;
    if (const int result = m_current.Write(Bytes(data) + kHeaderSize, size - kHeaderSize))
        return result;
    // Copied only once the data has been written, so a failed write leaves the old header with its
    // old data.
    mem_Copy(data, m_currentHeader, kHeaderSize);
    return kMemStatusOK;
}

int CAutomixLibrary::ClearCurrent()
{
    if (m_current.GetSize() == 0)
        return kMemStatusNoData;
    m_current.Clear();
    mem_Clear(m_currentHeader, kHeaderSize);
    return kMemStatusOK;
}

int CAutomixLibrary::GetCurrentDataWithCompress(void* to, std::uint32_t capacity,
                                                std::uint32_t* size)
{
    // Zeroed first so that the caller reads a size of 0 after any failure.
    if (size)
        *size = 0;
    if (m_current.GetSize() == 0)
        return kMemStatusNoData;
    if (!to || !size)
        return kMemStatusOutOfRange;
    const std::uint32_t unpackedSize = GetCurrentDataSize();
    // CompressData wants header and data in one run, hence the joined copy.
    std::unique_ptr<std::uint8_t[]> unpacked = AllocateBuffer(unpackedSize);
    if (!unpacked)
        return kMemStatusMemoryFull;
    if (const int result = GetCurrentData(unpacked.get(), unpackedSize))
        return result;
    return CompressData(unpacked.get(), unpackedSize, to, capacity, size);
}

int CAutomixLibrary::SetCurrentDataWithExpand(const void* data, std::uint32_t size,
                                              std::uint8_t respectConsole, std::uint8_t unused)
{
    if (!data || size == 0)
        return kMemStatusOutOfRange;
    if (const int result = CheckDataCompatibility(data, size))
        return result;
    std::unique_ptr<std::uint8_t[]> expanded;
    std::uint32_t expandedSize = 0;
    // The room is taken with the same respectConsole as in the SetCurrentData call below, so both
    // apply the same limit.
    if (const int result = ExpandToCurrentCopy(
            data, size, GetFreeMemSizeOverwriteCurrent(respectConsole), &expanded, &expandedSize))
        return result;
    return SetCurrentData(expanded.get(), expandedSize, respectConsole, unused);
}

// Unpacks into a new buffer that passes to the caller. The two outputs are set only on success,
// and the current automix is not touched.
int CAutomixLibrary::ExpandToCurrentCopy(const void* data, std::uint32_t size, std::uint32_t room,
                                         std::unique_ptr<std::uint8_t[]>* expanded,
                                         std::uint32_t* expandedSize)
{
    if (const int result = CheckDataCompatibility(data, size))
        return result;
    if (size <= kHeaderSize)
        return kMemStatusOutOfRange;
    // The header's size is weighed before a buffer of that size is taken.
    const std::uint32_t orgSize = GetOrgDataSizeFromBuffer(data);
    // room is for data alone, so the header is taken off. The difference cannot wrap, as orgSize
    // is at least kHeaderSize.
    if (orgSize - kHeaderSize > room)
        return kMemStatusMemoryFull;
    std::unique_ptr<std::uint8_t[]> buffer = AllocateBuffer(orgSize);
    if (!buffer)
        return kMemStatusMemoryFull;
    if (const int result = ExpandData(data, size, buffer.get(), orgSize))
        return result;
    *expanded = std::move(buffer);
    *expandedSize = orgSize;
    return kMemStatusOK;
}

// Packing.

std::uint64_t CAutomixLibrary::GetPackedSizeBound(std::uint32_t size)
{
    // Gives the largest size CompressData can need. A header, two full pieces and 100 more bytes
    // make the header plus twice (4 + the bound for a full piece) plus 4 + the bound for 100.
    if (size <= kHeaderSize)
        return kHeaderSize;
    const std::uint64_t data = size - kHeaderSize;
    const std::uint64_t fullPieces = data / kPieceSize;
    const std::uint32_t rest = std::uint32_t(data % kPieceSize);
    std::uint64_t bound =
        kHeaderSize + fullPieces * (kLengthFieldSize + mem_Lh5CompBound(kPieceSize));
    if (rest != 0)
        bound += kLengthFieldSize + mem_Lh5CompBound(rest);
    return bound;
}

int CAutomixLibrary::CompressData(const void* from, std::uint32_t size, void* to,
                                  std::uint32_t capacity, std::uint32_t* packedSize)
{
    if (packedSize)
        *packedSize = 0;
    if (!from || !to || !packedSize || size == 0 || size <= kHeaderSize)
        return kMemStatusOutOfRange;
    if (capacity < kHeaderSize)
        return kMemStatusBufferTooSmall;
    const std::uint8_t* source = Bytes(from);
    std::uint8_t* destination = static_cast<std::uint8_t*>(to);
    // Copied as it is, including the recorded data size, so the source header must already carry
    // the right one. Only the piece count is replaced, after the loop.
    mem_Copy(source, destination, kHeaderSize);
    std::uint32_t position = kHeaderSize;
    std::uint32_t pieces = 0;
    for (std::uint32_t offset = kHeaderSize; offset < size; offset += kPieceSize, ++pieces) {
        // The last piece takes what is left and may be shorter than kPieceSize.
        const std::uint32_t length = std::min(kPieceSize, size - offset);
        if (capacity - position < kLengthFieldSize)
            return kMemStatusBufferTooSmall;
        // Packs four bytes further on, leaving a gap for the length, which is known only
        // afterwards.
        const std::int32_t packed =
            mem_Lh5Comp(source + offset, length, destination + position + kLengthFieldSize,
                        capacity - position - kLengthFieldSize);
        // A negative result is already a status code and goes to the caller as it is. *packedSize
        // is still 0 then, though part of the destination may have been written.
        if (packed < 0)
            return packed;
        WriteBE32(destination + position, std::uint32_t(packed));
        position += kLengthFieldSize + std::uint32_t(packed);
    }
    WriteBE32(destination + kPieceCountOffset, pieces);
    *packedSize = position;
    return kMemStatusOK;
}

int CAutomixLibrary::ExpandData(const void* from, std::uint32_t size, void* to,
                                std::uint32_t capacity)
{
    if (size == 0 || !from || !to)
        return kMemStatusOutOfRange;
    if (const int result = CheckDataCompatibility(from, size))
        return result;
    if (size <= kHeaderSize)
        return kMemStatusOutOfRange;
    const std::uint32_t expected = GetOrgDataSizeFromBuffer(from);
    // Decided from the header before anything is written to the destination.
    if (expected > capacity)
        return kMemStatusBufferTooSmall;
    const std::uint8_t* source = Bytes(from);
    std::uint8_t* destination = static_cast<std::uint8_t*>(to);
    // The piece count comes along too, so the unpacked header still has the count of the packed
    // form; packing writes a new one.
    mem_Copy(source, destination, kHeaderSize);
    const std::uint32_t pieces = ReadBE32(source + kPieceCountOffset);
    std::uint32_t position = kHeaderSize;
    std::uint32_t written = kHeaderSize;
    for (std::uint32_t i = 0; i < pieces; ++i) {
        const std::uint8_t* block = nullptr;
        std::uint32_t blockLength = 0;
        if (!NextPiece(source, size, &position, &block, &blockLength))
            return kMemStatusWrongDataSize;
        const std::uint32_t length = ReadBE32(block);
        // Keeps written from passing expected, so the subtraction here and in the next call never
        // wraps.
        if (length > expected - written)
            return kMemStatusWrongDataSize;
        const std::int32_t unpacked =
            mem_Lh5Decomp(block, blockLength, destination + written, expected - written);
        // The codec must yield exactly the length the block claims; a shorter or longer result
        // would shift all pieces after it.
        if (unpacked < 0 || std::uint32_t(unpacked) != length)
            return kMemStatusWrongDataSize;
        written += length;
    }
    // Bytes behind the last piece mean the piece count and the size disagree.
    if (written != expected || position != size)
        return kMemStatusWrongDataSize;
    return kMemStatusOK;
}

// Index table.

std::uint32_t CAutomixLibrary::Slot(std::uint32_t n) const
{
    // Table values are held high byte first whatever the host's order, so bytes 01 2C mean slot
    // 300. That is the layout SetLibIndexTable takes in. n must be below kNumLibrary.
    const std::uint8_t* value = reinterpret_cast<const std::uint8_t*>(&m_index[n]);
    return (std::uint32_t(value[0]) << 8) | value[1];
}

void CAutomixLibrary::SetSlot(std::uint32_t n, std::uint32_t slot)
{
    std::uint8_t* value = reinterpret_cast<std::uint8_t*>(&m_index[n]);
    // The counterpart of Slot; going through bytes keeps the stored order the same on every host.
    value[0] = std::uint8_t(slot >> 8);
    value[1] = std::uint8_t(slot);
}

int CAutomixLibrary::LibIndexTableInitialize()
{
    for (std::uint32_t n = 0; n < kNumLibrary; ++n)
        SetSlot(n, n);
    return kMemStatusOK;
}

std::uint32_t CAutomixLibrary::GetLibIndexTableSize()
{
    // In bytes, not entries.
    return sizeof m_index;
}

int CAutomixLibrary::GetLibIndexTable(std::uint16_t* table)
{
    if (!table)
        return kMemStatusOutOfRange;
    // Handed out in its stored byte order, so on a little-endian host the values do not read as
    // plain numbers.
    mem_Copy(m_index, table, sizeof m_index);
    return kMemStatusOK;
}

int CAutomixLibrary::SetLibIndexTable(const std::uint16_t* table)
{
    if (!table)
        return kMemStatusOutOfRange;
    // The table is the console's; one that is not a permutation of the files would let two
    // entries share a file or send an entry past the last file, so it is refused whole.
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(table);
    bool seen[kNumLibrary] = {};
    for (std::uint32_t n = 0; n < kNumLibrary; ++n) {
        // Decoded as in Slot: entry n lies in bytes 2n and 2n + 1.
        const std::uint32_t slot = (std::uint32_t(bytes[2 * n]) << 8) | bytes[2 * n + 1];
        if (slot >= kNumLibrary || seen[slot])
            return kMemStatusOutOfRange;
        // There are as many entries as files, so with every slot in range and none repeated, each
        // file is used exactly once.
        seen[slot] = true;
    }
    mem_Copy(table, m_index, sizeof m_index);
    return kMemStatusOK;
}

// Checks a run of count entries for SwapLibrary and InsertLibrary. In a swap, to is the first
// entry of the second run; in an insert it is the entry before which the run is placed.
int CAutomixLibrary::CheckInsSwapCondition(std::uint32_t from, std::uint32_t to,
                                           std::uint32_t count, bool isSwap) const
{
    if (from == to || count == 0)
        return kMemStatusOutOfRange;
    // Ends are inclusive and computed in 64 bits, so a huge count cannot wrap to a small end.
    // count is at least 1 here.
    const std::uint64_t fromEnd = std::uint64_t(from) + count - 1;
    const std::uint64_t toEnd = std::uint64_t(to) + count - 1;
    if (isSwap) {
        if (fromEnd >= kNumLibrary || toEnd >= kNumLibrary)
            return kMemStatusOutOfRange;
        // The two runs must not overlap: from 10, to 12 and count 3 give 10 to 12 and 12 to 14,
        // which share entry 12.
        if ((to <= fromEnd && from <= to) || (to <= from && from <= toEnd))
            return kMemStatusOutOfRange;
    } else if (fromEnd >= kNumLibrary || (from <= to && to <= fromEnd) || to > kNumLibrary) {
        // Here to may equal kNumLibrary, which places the run behind the last entry. A target
        // inside the run itself is refused.
        return kMemStatusOutOfRange;
    }
    const auto touchesReadOnly = [this](std::uint64_t first, std::uint64_t last) {
        return first <= m_readOnlyLast && last >= m_readOnlyFirst;
    };
    if (touchesReadOnly(from, fromEnd) || touchesReadOnly(to, toEnd))
        return kMemStatusReadOnly;
    return kMemStatusOK;
}

int CAutomixLibrary::SwapLibrary(std::uint32_t from, std::uint32_t to, std::uint32_t count,
                                 std::uint32_t)
{
    if (const int result = CheckInsSwapCondition(from, to, count, true))
        return result;
    // Only table values change places; no file is copied, so this needs no memory. The 16-bit
    // values move whole, which keeps their byte order. The last parameter is not used.
    for (std::uint32_t i = 0; i < count; ++i)
        std::swap(m_index[from + i], m_index[to + i]);
    return kMemStatusOK;
}

int CAutomixLibrary::InsertLibrary(std::uint32_t from, std::uint32_t to, std::uint32_t count,
                                   std::uint32_t)
{
    if (const int result = CheckInsSwapCondition(from, to, count, false))
        return result;
    // Set aside first, because the shift below overwrites the run's old places.
    std::uint16_t run[kNumLibrary];
    std::copy(m_index + from, m_index + from + count, run);
    std::uint32_t landing = to;
    if (to < from) {
        // Entries from to up to from move up by count; copying from the back keeps the overlap
        // intact. From 5, to 2, count 2: entries 2 to 4 go to 4 to 6, and the run lands at 2.
        std::copy_backward(m_index + to, m_index + from, m_index + from + count);
    } else {
        std::copy(m_index + from + count, m_index + to, m_index + from);
        // The entries before the target have moved down by count, so the landing moves with them.
        // From 2, to 6, count 2: entries 4 and 5 go to 2 and 3, and the run lands at 4 and 5.
        landing = to - count;
    }
    std::copy(run, run + count, m_index + landing);
    return kMemStatusOK;
}

// Memory accounting.

void CAutomixLibrary::SetOnLine(std::uint8_t online)
{
    m_online = online;
}

void CAutomixLibrary::SetConsoleInfo(std::uint32_t param, std::int32_t value)
{
    if (param >= kNumAutomixInfo)
        return;
    m_consoleInfo[param] = value;
    // From now on this value takes precedence over the one in the element table.
    m_consoleInfoKnown[param] = true;
}

std::int32_t CAutomixLibrary::GetConsoleInfo(std::uint32_t param) const
{
    // Gives the value as it was set, negative ones included; the memory arithmetic uses
    // AutomixInfo instead.
    if (param < kNumAutomixInfo && m_consoleInfoKnown[param])
        return m_consoleInfo[param];
    if (!m_elements || !m_elements[kAutomixInfo])
        return 0;
    return m_elements[kAutomixInfo]->GetIndParam(0, param);
}

std::int32_t CAutomixLibrary::AutomixInfo(AutomixInfoParam param) const
{
    // Negative values become 0 because callers cast the result to unsigned: -1 would otherwise
    // count as about 4 GB. With neither a set value nor an element the answer is also 0.
    if (m_consoleInfoKnown[param])
        return std::max<std::int32_t>(0, m_consoleInfo[param]);
    if (!m_elements || !m_elements[kAutomixInfo])
        return 0;
    return std::max<std::int32_t>(0, m_elements[kAutomixInfo]->GetIndParam(0, param));
}

bool CAutomixLibrary::RespectsConsole(std::uint8_t respectConsole) const
{
    // While offline the console's figures are disregarded even if the caller asks for them.
    return respectConsole && m_online;
}

std::uint64_t CAutomixLibrary::RoundToBlocks(std::uint64_t size) const
{
    // For sizes not yet held in a file, with the block size files start out with: 2500 bytes
    // become 3072.
    const std::uint64_t block = CAmxMemFile::kDefaultBlockSize;
    return (size + block - 1) / block * block;
}

// Adds up the memory in use with entry n counted as entryBlocks, which lets Store look at a state
// before it exists. Read-only entries do not count.
std::uint64_t CAutomixLibrary::UsedMemSizeWith(std::uint32_t n, std::uint64_t entryBlocks,
                                               std::uint64_t currentBlocks)
{
    std::uint64_t used = currentBlocks;
    for (std::uint32_t e = 0; e < kNumLibrary; ++e) {
        if (!IsReadOnly(e))
            used += e == n ? entryBlocks : GetBlockSize(e);
    }
    return used;
}

std::uint32_t CAutomixLibrary::GetUsedMemSize()
{
    // kNumLibrary matches no entry, so every entry counts with its real size.
    return Saturate(UsedMemSizeWith(kNumLibrary, 0, GetCurrentBlockSizeLocal()));
}

std::uint32_t CAutomixLibrary::GetFreeMemSizeLocal()
{
    const std::uint32_t used = GetUsedMemSize();
    // Answers 0 when more is used than there is, where a plain subtraction would wrap to a huge
    // amount.
    return used < m_localMemSize ? m_localMemSize - used : 0;
}

std::uint32_t CAutomixLibrary::GetCurrentBlockSizeLocal() const
{
    return Saturate(m_current.GetRoundedSize());
}

std::uint32_t CAutomixLibrary::GetFreeMemSizeOverwriteCurrent(std::uint8_t respectConsole)
{
    // The current automix's own blocks are added, since they are given up when it is overwritten.
    const std::uint64_t local = std::uint64_t(GetFreeMemSizeLocal()) + GetCurrentBlockSizeLocal();
    const std::uint64_t console =
        std::uint64_t(GetFreeMemSizeRemote()) + GetCurrentBlockSizeRemote();
    // The smaller figure wins when the console is respected: local 60 KB and console 50 KB give 50
    // KB, otherwise 60 KB.
    return Saturate(RespectsConsole(respectConsole) && local > console ? console : local);
}

std::uint32_t CAutomixLibrary::GetFreeMemSizeOverwriteLibrary(std::uint32_t n,
                                                              std::uint8_t respectConsole)
{
    const std::uint32_t local = GetFreeMemSizeLocal();
    const std::uint32_t remote = GetFreeMemSizeRemote();
    const std::uint32_t free = RespectsConsole(respectConsole) && remote < local ? remote : local;
    // The entry's blocks come back when it is overwritten: 3072 free and an entry of 2048 give
    // 5120.
    return Saturate(std::uint64_t(free) + GetBlockSize(n));
}

int CAutomixLibrary::CheckRemoteMemCapacity()
{
    // Compares what the library uses locally with the console's total while online, and with the
    // local memory size otherwise.
    const std::uint32_t total = m_online ? GetTotalMemSizeRemote() : m_localMemSize;
    return total < GetUsedMemSize() ? kMemStatusMemoryFull : kMemStatusOK;
}

std::uint32_t CAutomixLibrary::GetCurrentBlockSizeRemote() const
{
    return std::uint32_t(AutomixInfo(kAutomixCurrentSize));
}

std::uint32_t CAutomixLibrary::GetFreeMemSizeRemote() const
{
    return std::uint32_t(AutomixInfo(kAutomixFreeSize));
}

std::uint32_t CAutomixLibrary::GetTotalMemSizeRemote() const
{
    return std::uint32_t(AutomixInfo(kAutomixTotalSize));
}

// Creates the library and passes it to the caller, who owns it until amx_TerminateAmxLibrary.
// After a failed allocation *out is null.
int amx_InitAmxLibrary(CAutomixLibrary** out, CElement** elements)
{
    if (!out)
        return kMemStatusOutOfRange;
    *out = nullptr;
    CAutomixLibrary* library = new (std::nothrow) CAutomixLibrary();
    if (!library)
        return kMemStatusMemoryFull;
    library->Initialize(elements);
    library->SetToDefault();
    *out = library;
    return kMemStatusOK;
}

void amx_TerminateAmxLibrary(CAutomixLibrary* library)
{
    // A null pointer is accepted, as delete does nothing with it.
    delete library;
}
