#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CAutomixLibrary;
class CMixerMemory;

// The console's side of the bulk data: every library entry, scene, collection, automix and the
// plug-in card data that the console keeps in its own memory, as the byte images it exchanges in
// bulk dumps, by category letter and internal entry number. A number names a stored entry
// (below 256, the undo entry by the marker 8192) or current data (a collection's bank, the
// current scene or patch, a channel's or an effect unit's current state); current scenes and
// automixes travel compressed, as the console sends them. Dumps from the editor are taken into
// the memory only when the library accepts them, so a damaged or foreign image changes nothing.
// The blocks of a multi-block dump are assembled here. Not thread-safe on its own: the console
// serialises the calls.
class CConsoleBulkStore
{
public:
    // What a number of a category stands for.
    struct Target
    {
        enum Kind
        {
            None,
            Library,    // index: the console memory's library number
            Collection, // index: the collection number
            Automix,
            PluginCard,
        };
        Kind kind = None;
        int index = 0;
        bool current = false; // current data instead of a stored entry
        // Stored: a the entry. Current: a the channel kind (or bank), b the channel or unit.
        std::uint16_t a = 0;
        std::uint16_t b = 0;
        bool flagsStored = false; // a row of stored library entries (not current data)
    };

    CConsoleBulkStore(CMixerMemory& memory, CAutomixLibrary& automix);

    // Whether number (internal) is an entry of the category.
    static bool validNumber(char category, std::uint16_t number);
    // Numbers below 256 of the libraries counted from 1 travel as one less.
    static std::uint16_t internalFromWire(char category, std::uint16_t wire);
    static Target targetOf(char category, std::uint16_t number);

    // The bytes the console dumps for an entry: nothing for an empty one. False (and nothing)
    // when the entry cannot be read.
    bool contents(char category, std::uint16_t number, std::vector<std::uint8_t>& out) const;
    std::vector<std::uint8_t> contents(char category, std::uint16_t number) const;
    // Whether a stored entry holds data (current data always does).
    bool hasData(char category, std::uint16_t number) const;

    // One received dump block (unpacked data). Single blocks store (or, with no data, clear) the
    // entry at once; the blocks of a multi-block dump must come in order and are stored when the
    // last one arrives; block 0 always begins a new assembly. False when the block was dropped or
    // the memory refused the data; status then holds the memory's code (0 for a dropped block).
    bool receiveBlock(char category, std::uint16_t number, std::uint16_t block,
                      std::uint16_t lastBlock, const std::vector<std::uint8_t>& data,
                      int* status = nullptr);
    // Takes a whole entry; 0 or the memory's status code. An empty image clears a stored entry,
    // its protection first, as the editor's synchronisation expects.
    int store(char category, std::uint16_t number, const std::vector<std::uint8_t>& data);

    // Function messages on stored entries: false when the library refused.
    bool clear(char category, std::uint16_t number);
    bool setProtected(char category, std::uint16_t number, bool on);
    bool isProtected(char category, std::uint16_t number) const;

    const std::vector<std::uint8_t>& pluginCardData() const { return m_pluginCard; }

private:
    struct Reception
    {
        std::uint16_t number = 0;
        std::uint16_t expectedBlock = 0;
        std::vector<std::uint8_t> buffer;
    };

    CMixerMemory& m_memory;
    CAutomixLibrary& m_automix;
    std::vector<std::uint8_t> m_pluginCard;
    std::map<char, Reception> m_receptions;
};
