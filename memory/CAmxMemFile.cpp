/*
 * Owns one block of bytes that is replaced, copied out or dropped as a whole, with m_size 0
 * meaning no data.
 */
#include "memory/CAmxMemFile.h"

#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <new>

CAmxMemFile::~CAmxMemFile()
{
    Clear();
}

int CAmxMemFile::Write(const void* data, std::uint32_t n)
{
    if (!data || n == 0)
        return kMemStatusOutOfRange;
    std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[n]);
    if (!copy)
        return kMemStatusMemoryFull;
    mem_Copy(data, copy.get(), n);
    // The old bytes go only now, after copying, so data may point into this same file.
    m_data = std::move(copy);
    m_size = n;
    return kMemStatusOK;
}

int CAmxMemFile::Read(void* to, std::uint32_t n) const
{
    if (!to || n == 0)
        return kMemStatusOutOfRange;
    if (m_size == 0)
        return kMemStatusNoData;
    if (n > m_size)
        return kMemStatusWrongDataSize;
    mem_Copy(m_data.get(), to, n);
    return kMemStatusOK;
}

void CAmxMemFile::Clear()
{
    m_data.reset();
    m_size = 0;
}

int CAmxMemFile::CopyAmxFile(CAmxMemFile& to) const
{
    if (&to == this)
        return kMemStatusOK;
    // An empty source leaves the target's bytes untouched.
    if (m_size == 0)
        return kMemStatusNoData;
    return to.Write(m_data.get(), m_size);
}

std::uint64_t CAmxMemFile::GetRoundedSize() const
{
    // Widened to 64 bits so the sum cannot wrap: 1025 bytes give 2048, and 0 gives 0.
    const std::uint64_t block = m_blockSize;
    return (m_size + block - 1) / block * block;
}
