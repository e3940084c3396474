/*
 * Translates patch source numbers into display names and looks up which source feeds a destination
 * port. The naming functions walk down ascending ranges, so each branch relies on the ones before
 * it and the order must stay. The two check functions turn a port into an element, parameter and
 * channel, read the source there and pass it to the naming function for that kind of destination.
 * Effect inputs are shared by both and go through the effect tables.
 */
#include "widgets/PatchNames.h"

#include "ElementNumbers.h"

#include "server/TMemAPIBasic.h"

#include <cstdio>

// Effects 0 and 1 have eight outputs each, effects 2 to 7 two each.
const unsigned char table_effectId[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1,
                                          1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
// Read with the same entry number as table_effectId: entry 17 is output 1 of effect 2, both
// counted from 0.
const unsigned char table_effectPortNo[28] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5,
                                              6, 7, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

namespace {

// Equals the length of both effect tables and is the bound that keeps entries inside them.
constexpr int kEffectOutputs = 28;

// The format may use none, one or both of the numbers, as snprintf ignores arguments left over. A
// name too long for the buffer is cut, still with its terminator.
void put(char* name, const char* format, int a = 0, int b = 0)
{
    std::snprintf(name, kPatchNameSize, format, a, b);
}

char leftOrRight(bool left)
{
    return left ? 'L' : 'R';
}

// Stereo pairs split by distance from the first source of their block: source 24 is 3 past 21, so
// 3 / 2 + 1 gives 2, the odd remainder gives R, and the name is MATRIX2-R. The flag matters only
// from 157 on.
void slotOmniOut(char* name, int source, bool digital2tr)
{
    // Indexed by source - 157 for sources 157 to 164, so 160 is RS; the eight entries and that
    // range must change together.
    static const char* const kSurround[8] = {"L", "R", "LS", "RS", "C", "SW", "LS2", "RS2"};
    if (source <= 0)
        put(name, "NONE");
    else if (source <= 8)
        put(name, "BUS%d", source);
    else if (source <= 20)
        put(name, "AUX%d", source - 8);
    else if (source <= 28)
        std::snprintf(name, kPatchNameSize, "MATRIX%d-%c", (source - 21) / 2 + 1,
                      leftOrRight((source - 21) % 2 == 0));
    else if (source <= 30)
        std::snprintf(name, kPatchNameSize, "STEREO-%c", leftOrRight(source == 29));
    else if (source <= 126)
        put(name, "Ins_Out CH%d", source - 30);
    else if (source <= 134)
        put(name, "Ins_Out BUS%d", source - 126);
    else if (source <= 146)
        put(name, "Ins_Out AUX%d", source - 134);
    else if (source <= 154)
        std::snprintf(name, kPatchNameSize, "Ins_Out MATRIX%d-%c", (source - 147) / 2 + 1,
                      leftOrRight((source - 147) % 2 == 0));
    else if (source <= 156)
        std::snprintf(name, kPatchNameSize, "Ins_Out STEREO-%c", leftOrRight(source == 155));
    else if (digital2tr)
        std::snprintf(name, kPatchNameSize, "CR-%c", leftOrRight((source - 157) % 2 == 0));
    else if (source <= 164)
        std::snprintf(name, kPatchNameSize, "SURR %s", kSurround[source - 157]);
    else
        // The parameter reaches further than the console's named sources.
        put(name, "SOURCE%d", source);
}

} // namespace

void charSlotOmniOutPatch(char* name, int source)
{
    slotOmniOut(name, source, false);
}

// From 157 on the names alternate without an upper limit: 157 is CR-L, 158 is CR-R.
void charDigital2trOutPatch(char* name, int source)
{
    slotOmniOut(name, source, true);
}

// Slots hold 16 inputs each: source 42 is 17 past 25, giving SLOT2-IN2. Source 130 is table entry
// 9, giving FX2-OUT2. Both two-track blocks start at an odd number, which is why an odd source is
// the left side.
void charInputPatch(char* name, int source)
{
    if (source <= 0)
        put(name, "NONE");
    else if (source <= 24)
        put(name, "AD%d", source);
    else if (source <= 120)
        put(name, "SLOT%d-IN%d", (source - 25) / 16 + 1, (source - 25) % 16 + 1);
    else if (source <= 148)
        put(name, "FX%d-OUT%d", table_effectId[source - 121] + 1,
            table_effectPortNo[source - 121] + 1);
    else if (source <= 154)
        std::snprintf(name, kPatchNameSize, "2TRD%d-%c", (source - 149) / 2 + 1,
                      leftOrRight(source % 2 == 1));
    else if (source <= 158)
        std::snprintf(name, kPatchNameSize, "2TRA%d-%c", (source - 155) / 2 + 1,
                      leftOrRight(source % 2 == 1));
    else if (source <= 166)
        put(name, "BUS%d", source - 158);
    else
        put(name, "AUX%d", source - 166);
}

// The last branch counts in pairs and has no upper limit: source 142 is 3 past 139, giving FX2-2.
void charEffectInPatch(char* name, int source)
{
    if (source <= 0)
        put(name, "NONE");
    else if (source <= 12)
        put(name, "AUX%d", source);
    else if (source <= 108)
        put(name, "Ins_Out CH%d", source - 12);
    else if (source <= 116)
        put(name, "Ins_Out BUS%d", source - 108);
    else if (source <= 128)
        put(name, "Ins_Out AUX%d", source - 116);
    else if (source <= 136)
        std::snprintf(name, kPatchNameSize, "Ins_Out MATRIX%d-%c", (source - 129) / 2 + 1,
                      leftOrRight(source % 2 == 1));
    else if (source <= 138)
        std::snprintf(name, kPatchNameSize, "Ins_Out STEREO-%c", leftOrRight(source == 137));
    else
        put(name, "FX%d-%d", (source - 139) / 2 + 1, (source - 139) % 2 + 1);
}

namespace {

int readSource(TMemAPIBasic& server, int element, int index, int channel)
{
    return server.getIndParam(std::uint32_t(element), std::uint32_t(index), channel);
}

// The source of effect input entry 0..27: parameter "output", channel "effect".
int effectInputSource(TMemAPIBasic& server, int entry, char* name)
{
    // The port number is the parameter index and the effect number the channel; entry 17 reads
    // parameter 1 of channel 2.
    const int source =
        readSource(server, kEffectInput, table_effectPortNo[entry], table_effectId[entry]);
    charEffectInPatch(name, source);
    return source;
}

} // namespace

int checkInsOutPatch(int port, TMemAPIBasic& server, char* name)
{
    if (port <= 0)
        return 0;
    // Stays 0 for ports past 138, where no branch below applies and name is left alone.
    int source = 0;
    if (port <= 96) {
        // Each slot is a channel of 16 parameters: port 20 gives index 3 on channel 1. The omni
        // and two-track outputs below use parameter 0 and one channel per port instead.
        source = readSource(server, kSlotOutput, (port - 1) % 16, (port - 1) / 16);
        charSlotOmniOutPatch(name, source);
    } else if (port <= 104) {
        source = readSource(server, kOmniOutput, 0, port - 97);
        charSlotOmniOutPatch(name, source);
    } else if (port <= 110) {
        source = readSource(server, kDigital2trOut, 0, port - 105);
        // The two-track outputs need their own naming function, since sources from 157 on have
        // other names there.
        charDigital2trOutPatch(name, source);
    } else if (port - 111 < kEffectOutputs) {
        // Ports 111 to 138 become entries 0 to 27.
        source = effectInputSource(server, port - 111, name);
    }
    return source;
}

int checkFxOutPatch(int port, TMemAPIBasic& server, char* name)
{
    if (port <= 0)
        return 0;
    struct Range
    {
        int last;
        int element;
        int first;
    };
    // The rows must stay in ascending order of last, because the search takes the first row that
    // reaches the port.
    static const Range kRanges[] = {{96, kChannelInput, 1},         {192, kChannelInsertInput, 97},
                                    {200, kBusInsertInput, 193},    {212, kAUXInsertInput, 201},
                                    {220, kMatrixInsertInput, 213}, {222, kStereoInsertInput, 221}};
    for (const Range& r : kRanges) {
        if (port <= r.last) {
            // Port 195 falls in the row that starts at 193 and reads channel 2 of kBusInsertInput.
            const int source = readSource(server, r.element, 0, port - r.first);
            charInputPatch(name, source);
            return source;
        }
    }
    // Every port up to 222 has returned by now, so the entry cannot be negative; port 250 gives
    // the last one, 27.
    if (port - 223 < kEffectOutputs)
        return effectInputSource(server, port - 223, name);
    return 0;
}
