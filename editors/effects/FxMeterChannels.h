#pragma once

#include "effectdisplay/FxValueText.h"

#include <QString>

#include <cstdint>

class TMemAPIBasic;

// The names of the channels an effect unit's level meters show: the channel map of the unit's
// effect (which inputs and outputs it uses) and the two-character name of each channel.
namespace FxMeterChannels {

constexpr int kNameCount = 27;
// By name index: the numbered channels, then the stereo and surround speakers.
extern const char fx_chname[kNameCount][3];

// The unit's channel map from the effect display (which ports and channels its effect takes
// and gives, 255 for none); false when the effect's inputs or outputs have no fixed channels
// (the surround codes), for an unknown type and without a console model.
bool channelMap(TMemAPIBasic& server, int unit, FX_CHN& map);

// The names of the first and then the second channel, each followed by two blanks; stops at the
// first channel that has no name.
QString channelText(std::uint8_t first, std::uint8_t second);

} // namespace FxMeterChannels
