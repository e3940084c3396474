#pragma once

#include <QString>

#include <cstdint>

class TMemAPIBasic;

// The global number of the console's current (selected) channel: 0-31 the inputs, 32-39 the
// stereo inputs' sides, 40-47 the AUX outputs, 48-55 the buses, 56 and 57 the stereo output's
// sides, from 58 the channels of the remote layers, 16 a layer.
int getCurrentChannel(TMemAPIBasic& server);

// What the toggle keys share whatever they are drawn from: the values an on/off key writes and
// reads, with its bit mask, and the channel select keys' choice of the channel a press makes
// current and of when a key blinks.
namespace NS_SelectKey {

// The last global channel a select key can stand for: the four remote layers' last.
constexpr int kLastChannel = 58 + 4 * 16 - 1;

// The pair switch of each channel kind: input, bus, AUX, matrix, stereo.
const QString& pairSwitchList();

// The channel a select key also stands for (the stereo output's other side); -1 for none.
int pairPartner(int channel);

// The value written for on: the bool clip value, 0 standing for 1.
inline int onValue(int boolClipValue)
{
    return boolClipValue == 0 ? 1 : boolClipValue;
}

// The bit of a console channel in a bit mask; 0 for a channel no int bit stands for.
int ownChannelBit(int channel);

// What a key on a bit mask writes over the current value: the mask's bits set for a non-zero
// value, cleared for 0, and the key's own channel bit always set.
std::int32_t maskedWrite(std::int32_t current, std::int32_t value, int mask, int ownBit);

// A bit-mask parameter read as the key's on-value 1 or 0: any mask bit set, or a mask that is
// the own channel's bit alone.
std::int32_t maskedRead(std::int32_t value, int mask, int ownBit);

// The current channel as a select key of selectChannel compares with it: the stereo output's
// keys read the plain selection, all others the selection of the current layer.
int currentChannelFor(TMemAPIBasic& server, int selectChannel);

// The channel a press on the key of selectChannel makes current while current is: a second
// press on a selected stereo pair selects its other side.
int pressTarget(TMemAPIBasic& server, int selectChannel, int current);

// Whether the key of selectChannel holds while current is current: the key of the current
// channel (or of its pair partner) cannot be switched off.
bool holdsCurrent(int selectChannel, int current);

// Whether the key of selectChannel blinks: paired, and its partner is the current channel.
bool blinks(int selectChannel, bool pairMode, int current);

} // namespace NS_SelectKey
