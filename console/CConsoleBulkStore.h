#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The console's side of the bulk data: the entries of its libraries and collections as the byte
// images it exchanges in bulk dumps, keyed by category letter and internal entry number, with the
// reassembly of multi-block dumps and the protection flags that functions set. The console model
// holds no libraries, so the emulated console keeps their entries here as opaque images; the six
// collections that a console always holds answer a blank image of their current version until
// the editor sends one.
class CConsoleBulkStore
{
public:
    CConsoleBulkStore() = default;

    // Whether number (internal) is an entry of the category.
    static bool validNumber(char category, std::uint16_t number);
    // Numbers below 256 of the libraries counted from 1 travel as one less.
    static std::uint16_t internalFromWire(char category, std::uint16_t wire);

    // The bytes the console dumps for an entry: what is stored, a blank collection image, or
    // nothing for an empty entry.
    std::vector<std::uint8_t> contents(char category, std::uint16_t number) const;
    bool hasEntry(char category, std::uint16_t number) const;
    const std::vector<std::uint8_t>* entry(char category, std::uint16_t number) const;

    // One received dump block (unpacked data). Single blocks store (or, with no data, clear) the
    // entry at once; the blocks of a multi-block dump must come in order and are stored when the
    // last one arrives. False when the block was dropped.
    bool receiveBlock(char category, std::uint16_t number, std::uint16_t block,
                      std::uint16_t lastBlock, const std::vector<std::uint8_t>& data);

    void setEntry(char category, std::uint16_t number, std::vector<std::uint8_t> data);
    // False when the entry is protected.
    bool clear(char category, std::uint16_t number);
    void setProtected(char category, std::uint16_t number, bool on);
    bool isProtected(char category, std::uint16_t number) const;

    // The blank image of a collection: spaces for the title, the version big-endian at byte 16,
    // zeros, and the image checksum in the last two bytes. Empty for other categories.
    static std::vector<std::uint8_t> blankCollectionImage(char category);

private:
    using Key = std::pair<char, std::uint16_t>;
    struct Reception
    {
        std::uint16_t number = 0;
        std::uint16_t expectedBlock = 0;
        std::vector<std::uint8_t> buffer;
    };

    std::map<Key, std::vector<std::uint8_t>> m_entries;
    std::map<Key, bool> m_protected;
    std::map<char, Reception> m_receptions;
};
