/*
 * Holds an item's bytes with a valid flag; constructors, assignment and setData all end in either
 * copied bytes or the default, whose form m_large selects.
 */
#include "memory/LibItemData.h"

#include <algorithm>

const char LibItemData::defaultLibString[17] = "[   No Data!   ]";

LibItemData::LibItemData(const char* data, int size) : m_valid(false), m_large(false)
{
    setData(data, size);
}

LibItemData::LibItemData(bool large) : m_valid(false), m_large(large)
{
    setDefault();
}

LibItemData::LibItemData(const LibItemData& other) : m_valid(false), m_large(other.m_large)
{
    *this = other;
}

LibItemData& LibItemData::operator=(const LibItemData& other)
{
    if (this == &other)
        return *this;
    // Must precede setDefault, which picks the 17-byte or 1024-byte default by this flag.
    m_large = other.m_large;
    if (other.m_valid) {
        m_bytes = other.m_bytes;
        m_valid = true;
    } else {
        setDefault();
    }
    return *this;
}

LibItemData::~LibItemData() = default;

std::unique_ptr<LibItemData> LibItemData::clone() const
{
    return std::make_unique<LibItemData>(*this);
}

void LibItemData::setData(const char* data, int size)
{
    // A size of 0 with non-null data passes and gives a valid, empty item.
    if (!data || size < 0) {
        setDefault();
        return;
    }
    m_bytes.assign(data, data + size);
    m_valid = true;
}

void LibItemData::setDefault()
{
    m_valid = false;
    if (!m_large) {
        m_bytes.assign(defaultLibString, defaultLibString + sizeof defaultLibString);
        return;
    }
    // The header's other bytes carry nothing; they are zero.
    m_bytes.assign(kLargeDefaultSize, 0);
    // The text and its terminating zero fill bytes 40 to 56 of the 1024.
    std::copy_n(defaultLibString, sizeof defaultLibString, m_bytes.begin() + kLargeTitleOffset);
}
