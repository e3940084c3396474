#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CSmtFile;

// Builds a container in memory from items handed to it one by one: Start, SetData for each
// item, End for the encoded bytes.
class CSmtDataEncoder
{
public:
    CSmtDataEncoder();
    ~CSmtDataEncoder();

    CSmtDataEncoder(const CSmtDataEncoder&) = delete;
    CSmtDataEncoder& operator=(const CSmtDataEncoder&) = delete;

    // Drops the previous tree and block and starts a root file of the category (0 for a
    // directory); false, and no root, for a category that is not stored.
    bool Start(std::uint16_t fileType, std::uint8_t category);
    // Adds a copy of an item under its number; answers the size, or 0 when the item is refused
    // (unknown category, number out of range for it, other category than a single-category
    // root's, no root).
    std::uint32_t SetData(std::uint8_t category, std::uint16_t number, const void* data,
                          std::uint32_t size);
    // The encoded block, which the encoder keeps until the next Start; null without a root.
    const std::uint8_t* End(std::uint32_t* size);

private:
    std::unique_ptr<CSmtFile> m_root;
    std::vector<std::uint8_t> m_block;
};
