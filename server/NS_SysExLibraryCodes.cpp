/*
 * Translates library, entry and channel numbers between their internal form and the form they take
 * in System Exclusive messages. Module bytes come from a lookup table that is built on first use
 * and that moduleByteFor searches backwards, from library to entry. The index, channel and bulk
 * number conversions keep no state and come in pairs, one for each direction, so a change to one
 * side has to be mirrored in the other.
 */
#include "server/NS_SysExLibraryCodes.h"

#include <cstring>

namespace NS_SysExLibraryCodes {

namespace {

// Module code -> library number, in module-code order.
constexpr int kModuleLibrary[12] = {0, 4, 2, 3, 6, 5, 1, 7, 8, 9, 10, 11};

struct MapperTable
{
    int entries[2][129];
    MapperTable()
    {
        // Entries start as kNoLibrary because a zero would read as library 0.
        for (auto& half : entries)
            for (int& entry : half)
                entry = kNoLibrary;
        // Function 0x10: all four operations for all twelve modules.
        for (int op = 0; op < 0x80; op += 0x20)
            for (int module = 0; module < 12; ++module)
                entries[0][op | module] = kModuleLibrary[module];
        // Function 0x14: protection and move for scene memory and automix, patch link for
        // scene memory only; 0x60 for none.
        entries[1][0x00 | 0] = 0;
        entries[1][0x00 | 11] = 11;
        entries[1][0x40 | 0] = 0;
        entries[1][0x40 | 11] = 11;
        entries[1][0x20 | 0] = 0;
    }
};

const MapperTable& mapper()
{
    // Built once on the first call, even if several threads arrive together, and only read
    // afterwards.
    static const MapperTable table;
    return table;
}

} // namespace

int libFunctionMapper(int half, int entry)
{
    // Entry 128 is in range because each half has 129 entries; nothing fills it, so it answers
    // kNoLibrary.
    if (half < 0 || half > 1 || entry < 0 || entry > 128)
        return kNoLibrary;
    return mapper().entries[half][entry];
}

int moduleByteFor(int code, int library)
{
    switch (code) {
    case 0x1000:
    case 0x1020:
    case 0x1040:
    case 0x1060:
    case 0x1400:
    case 0x1420:
    case 0x1440:
        break;
    default:
        return -1;
    }
    const int half = code < 0x1400 ? 0 : 1;
    const int start = code & 0xFF;
    // Library 4 with code 0x1020 starts at 0x20 and matches at 0x21. The 32 entries cover one
    // operation, so the search can't return a byte of the next one.
    for (int entry = start; entry < start + 32; ++entry)
        if (libFunctionMapper(half, entry) == library)
            return entry;
    return -1;
}

std::uint16_t convertIndexToParamChng(int library, std::uint16_t number)
{
    if (library == kAutomixLibrary)
        return number;
    // Zero is caught before the subtraction, which would wrap it to 65535. It needs its own number
    // because in library 0, for example, entry 1 already travels as 0.
    if (number == 0)
        return kEntryZeroOnWire;
    if (library == 2 || library == 3 || library == 4 || library == kEffectLibrary)
        return number;
    return static_cast<std::uint16_t>(number - 1);
}

std::uint16_t convertIndexFromParamChng(int library, std::uint16_t number)
{
    if (library == kAutomixLibrary)
        return number;
    // Tested before the shift, or the marker would come back as 8193.
    if (number == kEntryZeroOnWire)
        return 0;
    if (library == 2 || library == 3 || library == 4 || library == kEffectLibrary)
        return number;
    return static_cast<std::uint16_t>(number + 1);
}

std::uint16_t convertChToParamChng(int library, std::uint16_t channelKind, std::uint16_t channel)
{
    if (library == 0 || (library >= 7 && library <= 11))
        return kNoChannelWord;
    // Kind 2, channel 5 gives 5 + 128 × 2 = 261, which the reverse splits again at bit 7.
    if (library >= 1 && library <= 4 && channelKind <= 4)
        return static_cast<std::uint16_t>(channel + 128 * channelKind);
    return channel;
}

bool convertChFromParamChng(int library, std::uint16_t word, std::uint16_t* channelKind,
                            std::uint16_t* channel)
{
    if (library >= 1 && library <= 4) {
        *channelKind = word >> 7;
        *channel = word & 0x7F;
        return true;
    }
    // From here on channelKind keeps whatever the caller put in it.
    if (library == 0 || (library >= 7 && library <= 11)) {
        *channel = kNoChannelWord;
        return true;
    }
    if (library == 5 || library == 6) {
        *channel = word;
        return true;
    }
    return false;
}

std::uint8_t getBulkCategoryID(int library)
{
    switch (library) {
    case 1:
        return 'H';
    case 2:
        return 'G';
    case 3:
        return 'Y';
    case 4:
        return 'Q';
    case 6:
        return 'E';
    case 7:
        return 'R';
    case 8:
        return 'O';
    case 9:
        return 'J';
    case 10:
        return 'K';
    case 11:
        return 'a';
    // Libraries 0 and 5 land here, as does an unlisted number, so this letter doesn't identify one
    // library.
    default:
        return 'm';
    }
}

bool isShiftedCategory(std::uint8_t category)
{
    // strchr also finds the terminating zero, so category 0 has to be ruled out first.
    return category != 0 && std::strchr("EGHJKOQRYam", category) != nullptr;
}

int bulkNumberToWire(std::uint8_t category, int number)
{
    int wire = number;
    // Only stored entries (below 256) are counted from 1 on the internal side; current data
    // and the marker keep their number on the wire.
    if (isShiftedCategory(category) && number < 256)
        wire = number - 1;
    // Number 0 of a shifted category became -1 and is refused here; 0x3FFF is the most that two
    // 7-bit bytes hold.
    if (wire < 0 || wire > 0x3FFF)
        return -1;
    return wire;
}

int bulkNumberFromWire(std::uint8_t category, int wireNumber)
{
    if (isShiftedCategory(category) && wireNumber < 256)
        return wireNumber + 1;
    return wireNumber;
}

} // namespace NS_SysExLibraryCodes
