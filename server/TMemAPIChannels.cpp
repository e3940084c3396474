// The serial numbering of the console's channel strips, kept apart from the model access of
// TMemAPI.cpp because none of it touches the model or the lock.
#include "server/TMemAPI.h"

namespace {

// Out-of-range serials are pulled to the nearest end, so -3 becomes 0 and 90 becomes 85, and the
// callers need no range check of their own.
int clampSerial(int serial)
{
    return serial < 0 ? 0 : (serial > 85 ? 85 : serial);
}

} // namespace

// Swaps the blocks 40 to 47 and 48 to 55 (48 gives 40, 40 gives 48) and passes 0 to 39, 56 and 57
// through, so a second call undoes the first. Other serials give 0, which cannot be told from the
// answer for serial 0.
int TMemAPI::new_translateChannel(int serial)
{
    if ((serial >= 0 && serial <= 39) || serial == 56 || serial == 57)
        return serial;
    if (serial >= 48 && serial <= 55)
        return serial - 8;
    if (serial >= 40 && serial <= 47)
        return serial + 8;
    return 0;
}

// Gives the position inside the serial's own block after clamping: 53 gives (53 - 40) % 8 = 5.
// Here 74 to 81 and 82 to 85 are counted apart, while new_getChType counts 74 to 85 as one block,
// so 83 gives 1 here and index 9 there.
int TMemAPI::new_normalizeCh(int serial)
{
    const int s = clampSerial(serial);
    if (s <= 39)
        return s;
    if (s <= 55)
        return (s - 40) % 8;
    if (s <= 57)
        return s - 56;
    if (s <= 73)
        return s - 58;
    if (s <= 81)
        return s - 74;
    return s - 82;
}

int TMemAPI::normalizeCh(int serial)
{
    return new_normalizeCh(serial);
}

int TMemAPI::translateChannel(int serial)
{
    const int s = clampSerial(serial);
    // Serials up to 73 keep their number and the last twelve move up by 48: 74 becomes 122 and 85
    // becomes 133.
    return s <= 73 ? s : s - 74 + 122;
}

int TMemAPI::new_getChType(int serial, int* index)
{
    int type = 0;
    int i = 0;
    if (serial >= 0 && serial <= 31) {
        type = 1;
        i = serial;
    } else if (serial >= 32 && serial <= 39) {
        type = 2;
        // This block keeps the serial itself as its index, 32 to 39, where the later blocks count
        // from 0.
        i = serial;
    } else if (serial >= 40 && serial <= 47) {
        type = 4;
        i = serial - 40;
    } else if (serial >= 48 && serial <= 55) {
        type = 3;
        i = serial - 48;
    } else if (serial >= 56 && serial <= 57) {
        type = 6;
        i = serial - 56;
    } else if (serial >= 58 && serial <= 73) {
        type = 7;
        i = serial - 58;
    } else if (serial >= 74 && serial <= 85) {
        type = 8;
        i = serial - 74;
    }
    if (index)
        *index = i;
    return type;
}

void TMemAPI::resolveSerialChannelNumber(int serial, std::uint16_t& kind, std::uint16_t& index)
{
    // Both answers are cleared first, so a serial outside 0 to 57 reads the same as serial 0.
    kind = 0;
    index = 0;
    if (serial >= 0 && serial <= 39) {
        index = static_cast<std::uint16_t>(serial);
    } else if (serial >= 40 && serial <= 47) {
        kind = 2;
        index = static_cast<std::uint16_t>(serial - 40);
    } else if (serial >= 48 && serial <= 55) {
        kind = 1;
        index = static_cast<std::uint16_t>(serial - 48);
    } else if (serial >= 56 && serial <= 57) {
        kind = 4;
        index = static_cast<std::uint16_t>(serial - 56);
    }
}

std::int64_t TMemAPI::new_layerPos2Channel(int layer, int position, int* type, int* index)
{
    int t = 0;
    int i = 0;
    int serial = 0;
    // Positions from 16 up are tested before the layer because they mean the same strips on every
    // layer. Each covers two serials: position 17 gives index 1 and serial 34.
    if (position >= 16) {
        i = position - 16;
        t = 2;
        serial = 32 + 2 * i;
    } else if (layer == 0 || layer == 1) {
        serial = position + 16 * layer;
        t = 1;
        i = serial;
    } else if (layer == 2) {
        serial = position + 40;
        if (position < 8) {
            t = 4;
            i = position;
        } else {
            t = 3;
            i = position - 8;
        }
    } else if (layer == 3) {
        serial = position + 58;
        t = 7;
        i = position;
    }
    if (type)
        *type = t;
    if (index)
        *index = i;
    // The index fills the upper 32 bits and the serial the lower: layer 2, position 10 packs index
    // 2 with serial 50.
    return (static_cast<std::int64_t>(i) << 32) | static_cast<std::uint32_t>(serial);
}

int TMemAPI::new_channel2LayerPos2(int serial, int* type, int* layer)
{
    int t = 0;
    int l = 0;
    int position = 0;
    if (serial >= 0 && serial <= 31) {
        position = serial % 16;
        t = 1;
        l = serial / 16;
    } else if (serial >= 32 && serial <= 39) {
        // Both serials of a pair share one position, so 34 and 35 give 17, and layer -1 says that
        // no single layer holds it.
        position = 16 + (serial - 32) / 2;
        t = 2;
        l = -1;
    } else if (serial >= 40 && serial <= 47) {
        position = serial - 40;
        t = 4;
        l = 2;
    } else if (serial >= 48 && serial <= 55) {
        position = serial - 40;
        t = 3;
        l = 2;
    }
    if (type)
        *type = t;
    if (layer)
        *layer = l;
    return position;
}
