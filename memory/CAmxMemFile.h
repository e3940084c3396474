#pragma once

#include <cstdint>
#include <memory>

// One memory file of the automix library: bytes owned by the file and the unit in which the
// console counts automix memory. Results are 0 or a negative status code (model/MemStatus.h).
class CAmxMemFile
{
public:
    static constexpr std::uint32_t kDefaultBlockSize = 1024;

    CAmxMemFile() = default;
    virtual ~CAmxMemFile();

    CAmxMemFile(const CAmxMemFile&) = delete;
    CAmxMemFile& operator=(const CAmxMemFile&) = delete;

    // Replaces the bytes with a copy of n bytes. The old bytes stay when the copy cannot be
    // allocated.
    int Write(const void* data, std::uint32_t n);
    // Copies the first n bytes out.
    int Read(void* to, std::uint32_t n) const;
    void Clear();
    int CopyAmxFile(CAmxMemFile& to) const;

    std::uint32_t GetSize() const { return m_size; }
    const std::uint8_t* GetData() const { return m_data.get(); }
    std::uint32_t GetBlockSize() const { return m_blockSize; }
    // The size rounded up to whole blocks.
    std::uint64_t GetRoundedSize() const;

private:
    std::uint32_t m_size = 0;
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_blockSize = kDefaultBlockSize;
};
