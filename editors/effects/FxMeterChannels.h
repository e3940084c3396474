#pragma once

#include <QString>

#include <cstdint>

class TMemAPIBasic;

// The names of the channels an effect unit's level meters show: the channel map of the unit's
// effect (which inputs and outputs it uses) and the two-character name of each channel.
namespace FxMeterChannels {

constexpr int kNameCount = 27;
// By name index: the numbered channels, then the stereo and surround speakers.
extern const char fx_chname[kNameCount][3];

// The channel map of one unit, 8 bytes: the two input ports, their channels, the two output
// ports, their channels; a channel of 255 is not used.
struct ChannelMap
{
    std::uint8_t inPort[2];
    std::uint8_t inChannel[2];
    std::uint8_t outPort[2];
    std::uint8_t outChannel[2];
};

// The unit's channel map; false when the effect's inputs or outputs have no fixed channels (the
// surround and four-channel codes) or the type is unknown.
bool channelMap(TMemAPIBasic& server, int unit, ChannelMap& map);

// The names of the first and then the second channel, each followed by two blanks; stops at the
// first channel that has no name.
QString channelText(std::uint8_t first, std::uint8_t second);

} // namespace FxMeterChannels
