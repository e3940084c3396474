/*
 * Scans a table of variable-length descriptors once in the constructor and answers lookups by
 * index from the offsets found; the table is not copied, so it must outlive the parser.
 */
#include "model/ElementDesc.h"

#include <cstring>

CElementDescParser::CElementDescParser(const std::uint32_t* table)
    : m_table(table), m_count(table ? int(table[0]) : 0), m_offsets(nullptr)
{
    if (m_count <= 0) {
        m_count = 0;
        return;
    }
    // Descriptors have variable length, so their offsets are found once here and every
    // lookup afterwards is constant-time.
    m_offsets = new std::uint32_t[std::size_t(m_count)];
    // Word 0 is the count. If descriptor 0 has 2 parameters it takes 5 words, so descriptor 1
    // starts at word 6.
    std::uint32_t offset = 1;
    for (int i = 0; i < m_count; ++i) {
        m_offsets[i] = offset;
        offset += reinterpret_cast<const ElementDesc*>(m_table + offset)->words();
    }
}

CElementDescParser::~CElementDescParser()
{
    delete[] m_offsets;
}

const ElementDesc* CElementDescParser::GetIndElementDescPtr(unsigned i) const
{
    if (m_count == 0)
        return nullptr;
    if (i >= unsigned(m_count))
        i = 0;
    return reinterpret_cast<const ElementDesc*>(m_table + m_offsets[i]);
}

void GetIndString(unsigned index, char* buffer)
{
    (void)index;
    std::memcpy(buffer, "        ", 9);
}
