#pragma once

#include <cstdint>
#include <memory>

// The base of the record tree of a container file. A record knows the id and reserved word of
// its entry in its parent's table, its offset once assembled, its header bytes and the next
// record of its parent, which it owns.
class CSmtRecHdr
{
public:
    CSmtRecHdr(std::uint16_t id, std::uint8_t kind);
    virtual ~CSmtRecHdr();

    CSmtRecHdr(const CSmtRecHdr&) = delete;
    CSmtRecHdr& operator=(const CSmtRecHdr&) = delete;

    // Bytes of this record alone (a file with its children); the base is a bare header.
    virtual std::uint32_t GetSize() const;
    // Writes this record at offset, and its table entry at tableOffset when that is not 0;
    // answers the offset behind what it wrote. The base writes nothing.
    virtual std::uint32_t Assemble(std::uint8_t* buffer, std::uint32_t offset,
                                   std::uint32_t tableOffset);
    // Adds an item behind this record; the base adds nothing.
    virtual std::uint32_t AddData(std::uint16_t id, const void* data, std::uint32_t size);

    // This record and every record behind it.
    std::uint32_t GetChainSize() const;
    // Assembles this record and the ones behind it one after the other, their table entries
    // one after the other from tableOffset on (none when it is 0).
    std::uint32_t AssembleChain(std::uint8_t* buffer, std::uint32_t offset,
                                std::uint32_t tableOffset);

    CSmtRecHdr* Next() const { return m_next.get(); }
    void SetNext(std::unique_ptr<CSmtRecHdr> next) { m_next = std::move(next); }
    std::uint16_t Id() const { return m_id; }
    std::uint32_t Offset() const { return m_offset; }

protected:
    // The table entry, when there is a table, and the 8 header bytes at offset; answers the
    // offset behind the header.
    std::uint32_t WriteHeader(std::uint8_t* buffer, std::uint32_t offset,
                              std::uint32_t tableOffset);

    std::uint16_t m_id;
    std::uint16_t m_reserved;
    std::uint32_t m_offset;
    std::uint8_t m_kind;
    std::uint8_t m_flag;
    std::uint8_t m_headerReserved[2];
    std::uint32_t m_length;
    std::unique_ptr<CSmtRecHdr> m_next;
};
