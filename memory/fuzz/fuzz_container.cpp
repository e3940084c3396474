// Walks arbitrary bytes as a container file: every item the decoder hands back must lie inside the
// block, the decoder must stay at its end once it answered nothing, and what it read must come
// back the same when the encoder writes it again and the decoder reads that.
#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "memory/SmtRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Item
{
    std::uint16_t category;
    std::uint16_t number;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Item& other) const
    {
        return category == other.category && number == other.number && bytes == other.bytes;
    }
};

// The items of a block; false when the decoder did not start.
bool Decode(const std::uint8_t* block, std::size_t size, std::vector<Item>* items,
            std::uint8_t* root)
{
    CSmtDataDecoder decoder;
    if (!decoder.Start(kSmtFileType, block, static_cast<std::uint32_t>(size), 0))
        return false;
    *root = decoder.Category();
    std::uint16_t category = 0;
    std::uint16_t number = 0;
    std::uint32_t length = 0;
    while (const std::uint8_t* bytes = decoder.GetData(&category, &number, &length)) {
        if (bytes < block || length > size || bytes + length > block + size)
            std::abort();
        items->push_back({category, number, std::vector<std::uint8_t>(bytes, bytes + length)});
    }
    if (decoder.GetData(&category, &number, &length) != nullptr)
        std::abort();
    return true;
}

// Whether the encoder takes every item back under the number it was read as.
bool Storable(std::uint8_t root, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        std::uint16_t id = 0;
        if (item.category > 0xFF || item.category == kSmtDirectory ||
            !smtIsCategory(std::uint8_t(item.category)) ||
            !smtStoredId(std::uint8_t(item.category), item.number, &id) ||
            smtNumberFromId(std::uint8_t(item.category), id) != item.number)
            return false;
        if (root != kSmtDirectory && item.category != root)
            return false;
    }
    return root == kSmtDirectory || smtIsCategory(root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<Item> items;
    std::uint8_t root = 0;
    if (!Decode(data, size, &items, &root) || !Storable(root, items))
        return 0;

    CSmtDataEncoder encoder;
    if (!encoder.Start(kSmtFileType, root))
        std::abort();
    for (const Item& item : items)
        encoder.SetData(std::uint8_t(item.category), item.number, item.bytes.data(),
                        static_cast<std::uint32_t>(item.bytes.size()));
    std::uint32_t length = 0;
    const std::uint8_t* block = encoder.End(&length);

    std::vector<Item> again;
    std::uint8_t rootAgain = 0;
    // A directory without items is written without entries, which no reader takes.
    if (!Decode(block, length, &again, &rootAgain)) {
        if (root == kSmtDirectory && items.empty())
            return 0;
        std::abort();
    }
    if (rootAgain != root || again != items)
        std::abort();
    return 0;
}
