#include "editors/effects/EffectTexts.h"

#include "effectdisplay/FxTables.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPIBasic.h"

namespace {

constexpr char kNotWorking[] = "Not Work !! ";
constexpr int kShownNameLength = 12;

int effectParameter(const char* name)
{
    return NS_LookupUtility::parameterIndex(NS_LookupUtility::globalElement("kEffect"), name);
}

// The number of channels an input or output code gives at the console's surround mode.
int channelCount(std::uint8_t code, int surroundMode)
{
    switch (code >> 4) {
    case 0xE:
        return surroundMode == 1 ? 4 : surroundMode == 3 ? 7 : 6;
    case 0xD:
        return surroundMode == 1 ? 4 : surroundMode == 3 ? 6 : 5;
    default:
        return code & 0x0F;
    }
}

} // namespace

namespace EffectTexts {

QString unitTypeName(TMemAPIBasic& server, int unit)
{
    const int element = NS_LookupUtility::globalElement("kEffect");
    const int typeIndex = effectParameter("kEffectType");
    const int utilityIndex = effectParameter("kEffectUtility");
    if (element < 0 || typeIndex < 0 || utilityIndex < 0)
        return QString();
    const auto global = std::uint32_t(element);
    if (server.getIndParam(global, std::uint32_t(utilityIndex), unit) == 0)
        return QString::fromLatin1(kNotWorking);
    const int type = server.getIndParam(global, std::uint32_t(typeIndex), unit) & 0xFF;
    if (type >= kFxTypeCount)
        return QString();
    return QString::fromLatin1(fx_type[type].name, kShownNameLength);
}

QString ioText(TMemAPIBasic& server, int type)
{
    if (type < 0 || type >= kFxTypeCount)
        return QString();
    const int scene = NS_LookupUtility::globalElement("kSceneSurroundMode");
    const int index = NS_LookupUtility::parameterIndex(scene, "kSurroundMode");
    const int mode =
        scene >= 0 && index >= 0 ? server.getIndParam(std::uint32_t(scene), std::uint32_t(index), 0)
                                 : 0;
    const FxTypeRecord& record = fx_type[type];
    return QStringLiteral("%1IN/%2OUT")
        .arg(channelCount(record.inputCode, mode))
        .arg(channelCount(record.outputCode, mode));
}

} // namespace EffectTexts
