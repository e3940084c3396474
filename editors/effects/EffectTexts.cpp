#include "editors/effects/EffectTexts.h"

#include "model/NS_LookupUtility.h"
#include "server/TMemAPIBasic.h"

namespace {

constexpr char kNotWorking[] = "Not Work !! ";

int effectParameter(const char* name)
{
    return NS_LookupUtility::parameterIndex(NS_LookupUtility::globalElement("kEffect"), name);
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
    return QStringLiteral("TYPE %1").arg(type);
}

QString ioText(TMemAPIBasic&, int)
{
    return QString();
}

} // namespace EffectTexts
