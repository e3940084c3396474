#include "editors/effects/FxMeterChannels.h"

#include "effectdisplay/FxTables.h"
#include "server/TMemAPIBasic.h"

namespace {

constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kEffectTypeIndex = 49;
constexpr std::uint32_t kEffectUtilityIndex = 53;
constexpr std::uint8_t kUnused = 255;

// One direction of the map from the type's input or output code: the low nibble counts the
// channels, codes of 16 and more use the numbered channels, the others the stereo pair.
bool fillDirection(std::uint8_t code, std::uint8_t ports[2], std::uint8_t channels[2])
{
    const std::uint8_t high = code >> 4;
    if (high == 0xD || high == 0xE || code == 4 || code == 6 || code == 7)
        return false;
    const int count = code & 0x0F;
    for (int i = 0; i < 2; ++i) {
        ports[i] = std::uint8_t(i);
        channels[i] = i >= count ? kUnused : std::uint8_t(code >= 16 ? i : i + 8);
    }
    return true;
}

} // namespace

namespace FxMeterChannels {

const char fx_chname[kNameCount][3] = {
    "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "L ", "R ", "L ", "R ", "C ", "S ",
    "L ", "R ", "Ls", "Rs", "C ", "E ", "L ", "R ", "Ls", "Rs", "C ", "Bs", "E ",
};

bool channelMap(TMemAPIBasic& server, int unit, ChannelMap& map)
{
    if (server.getIndParam(kEffectElement, kEffectUtilityIndex, unit) == 0) {
        map = ChannelMap{{0, 1}, {kUnused, kUnused}, {0, 1}, {kUnused, kUnused}};
        return true;
    }
    const int type = server.getIndParam(kEffectElement, kEffectTypeIndex, unit);
    if (type < 0 || type >= kFxTypeCount)
        return false;
    return fillDirection(fx_type[type].inputCode, map.inPort, map.inChannel) &&
           fillDirection(fx_type[type].outputCode, map.outPort, map.outChannel);
}

QString channelText(std::uint8_t first, std::uint8_t second)
{
    QString text;
    for (const std::uint8_t index : {first, second}) {
        if (index >= kNameCount)
            break;
        text += QLatin1String(fx_chname[index]) + QLatin1String("  ");
    }
    return text;
}

} // namespace FxMeterChannels
