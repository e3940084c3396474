/*
 * Turns an effect unit into the short channel names shown for its meters: channelMap fetches the
 * unit's map under the server's lock, and channelText then makes a label from two name indices.
 */
#include "editors/effects/FxMeterChannels.h"

#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"

#include <QMutexLocker>

namespace FxMeterChannels {

const char fx_chname[kNameCount][3] = {
    "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "L ", "R ", "L ", "R ", "C ", "S ",
    "L ", "R ", "Ls", "Rs", "C ", "E ", "L ", "R ", "Ls", "Rs", "C ", "Bs", "E ",
};

bool channelMap(TMemAPIBasic& server, int unit, FX_CHN& map)
{
    auto* console = dynamic_cast<TMemAPI*>(&server);
    if (!console || !console->memory() || unit < 0 || unit > 255)
        return false;
    QMutexLocker<TMemAPIBasic> guard(&server);
    return fx_getFxChInfo(console->memory()->GetElements(), std::uint8_t(unit), &map) == 1;
}

QString channelText(std::uint8_t first, std::uint8_t second)
{
    QString text;
    for (const std::uint8_t index : {first, second}) {
        // An index of 27 or more, such as 255, ends the text, so a nameless first channel gives an
        // empty string even when the second has a name.
        if (index >= kNameCount)
            break;
        text += QLatin1String(fx_chname[index]) + QLatin1String("  ");
    }
    return text;
}

} // namespace FxMeterChannels
