#include "console/CConsoleBulkStore.h"

#include "model/MemUtilities.h"

#include <cstring>

namespace {

struct Range
{
    std::uint16_t first;
    std::uint16_t last;
};

struct CategoryRanges
{
    char category;
    std::vector<Range> ranges;
};

// The number space of each category: stored entries below 256, single current data at 256, the
// marker 8192 (stored entry 0 of the editor), per-channel current data from 256 + 128 x kind and
// from 8448 on.
const std::vector<CategoryRanges>& categoryTable()
{
    static const std::vector<CategoryRanges> table = {
        {'V', {{0, 7}}},
        {'L', {{0, 3}}},
        {'U', {{0, 3}}},
        {'S', {{256, 256}}},
        {'C', {{256, 256}}},
        {'P', {{256, 256}}},
        {'N', {{0, 0}}},
        {'m', {{2, 100}, {102, 200}, {256, 256}, {8192, 8192}, {8448, 8448}}},
        {'Q', {{41, 200}, {8192, 8192}, {8448, 8487}, {8576, 8583}, {8704, 8711}, {8960, 8961}}},
        {'G', {{5, 128}, {8192, 8192}, {8448, 8487}}},
        {'Y', {{37, 128}, {8192, 8192}, {8448, 8487}, {8576, 8583}, {8704, 8711}, {8960, 8961}}},
        {'E', {{57, 128}, {8192, 8192}, {8448, 8451}}},
        {'H',
         {{3, 129},
          {8192, 8192},
          {256, 295},
          {384, 391},
          {512, 519},
          {768, 769},
          {8448, 8487},
          {8576, 8583},
          {8704, 8711},
          {8960, 8961}}},
        {'R', {{2, 33}, {256, 256}, {8192, 8192}, {8448, 8448}}},
        {'O', {{2, 33}, {256, 256}, {8192, 8192}, {8448, 8448}}},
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

struct CollectionImage
{
    char category;
    std::uint16_t version;
    std::uint32_t size;
};

// Current version and image size of the console's collections.
constexpr CollectionImage kCollections[] = {
    {'S', 7, 2074}, {'V', 2, 54}, {'U', 0, 54}, {'L', 1, 1894}, {'P', 0, 150}, {'C', 2, 5494},
};

} // namespace

bool CConsoleBulkStore::validNumber(char category, std::uint16_t number)
{
    const CategoryRanges* c = rangesOf(category);
    if (c == nullptr)
        return false;
    for (const Range& r : c->ranges)
        if (number >= r.first && number <= r.last)
            return true;
    return false;
}

std::uint16_t CConsoleBulkStore::internalFromWire(char category, std::uint16_t wire)
{
    return wire < 256 && countedFromOne(category) ? std::uint16_t(wire + 1) : wire;
}

std::vector<std::uint8_t> CConsoleBulkStore::blankCollectionImage(char category)
{
    for (const CollectionImage& c : kCollections) {
        if (c.category != category)
            continue;
        std::vector<std::uint8_t> image(c.size, 0x00);
        std::memset(image.data(), ' ', 16);
        image[16] = std::uint8_t(c.version >> 8);
        image[17] = std::uint8_t(c.version & 0xFF);
        // The checksum routine answers the value in the order that stores it big-endian.
        const std::uint16_t sum = mem_CalcCheckSum(image.data(), c.size);
        std::memcpy(image.data() + c.size - 2, &sum, 2);
        return image;
    }
    return {};
}

std::vector<std::uint8_t> CConsoleBulkStore::contents(char category, std::uint16_t number) const
{
    if (const std::vector<std::uint8_t>* stored = entry(category, number))
        return *stored;
    return blankCollectionImage(category);
}

bool CConsoleBulkStore::hasEntry(char category, std::uint16_t number) const
{
    return entry(category, number) != nullptr;
}

const std::vector<std::uint8_t>* CConsoleBulkStore::entry(char category, std::uint16_t number) const
{
    const auto it = m_entries.find({category, number});
    return it == m_entries.end() ? nullptr : &it->second;
}

bool CConsoleBulkStore::receiveBlock(char category, std::uint16_t number, std::uint16_t block,
                                     std::uint16_t lastBlock, const std::vector<std::uint8_t>& data)
{
    Reception& reception = m_receptions[category];
    if (block == 0 && lastBlock == 0) {
        reception = Reception();
        if (data.empty())
            clear(category, number);
        else
            setEntry(category, number, data);
        return true;
    }
    // A block out of order is dropped on its own; what came before it stays assembled.
    if (block != reception.expectedBlock || (block > 0 && number != reception.number))
        return false;
    if (block == 0)
        reception.buffer.clear();
    reception.number = number;
    reception.buffer.insert(reception.buffer.end(), data.begin(), data.end());
    ++reception.expectedBlock;
    if (block == lastBlock) {
        setEntry(category, number, std::move(reception.buffer));
        reception = Reception();
    }
    return true;
}

void CConsoleBulkStore::setEntry(char category, std::uint16_t number,
                                 std::vector<std::uint8_t> data)
{
    m_entries[{category, number}] = std::move(data);
}

bool CConsoleBulkStore::clear(char category, std::uint16_t number)
{
    if (isProtected(category, number))
        return false;
    m_entries.erase({category, number});
    return true;
}

void CConsoleBulkStore::setProtected(char category, std::uint16_t number, bool on)
{
    m_protected[{category, number}] = on;
}

bool CConsoleBulkStore::isProtected(char category, std::uint16_t number) const
{
    const auto it = m_protected.find({category, number});
    return it != m_protected.end() && it->second;
}
