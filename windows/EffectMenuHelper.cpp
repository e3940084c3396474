#include "windows/EffectMenuHelper.h"

#include "diagnostics/ConsoleAssert.h"
#include "effectdisplay/FxValueText.h"
#include "memory/CMixerMemory.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"

namespace {

constexpr char kEffectElement[] = "kEffect";
constexpr char kNotWorking[] = "Not Work !! ";

// The parameter index of name in the effect element, -1 when the element has no such row.
int effectParameter(const char* name)
{
    return NS_LookupUtility::parameterIndex(NS_LookupUtility::globalElement(kEffectElement), name);
}

// The name of the effect the unit runs, twelve characters as the console shows them, from the
// effect type table of the console server's model. A server without that model names a working
// unit by its type number.
QString effectName(TMemAPIBasic& server, int unit)
{
    if (auto* console = dynamic_cast<TMemAPI*>(&server);
        console && console->memory() && console->memory()->GetElements()) {
        signed char name[13] = {};
        server.lock();
        const int answer = fx_getTypeName2(console->memory()->GetElements(), unit, name);
        server.unlock();
        // A type beyond the list has no name.
        return answer == 1 ? QString::fromLatin1(reinterpret_cast<const char*>(name)) : QString();
    }
    const int element = NS_LookupUtility::globalElement(kEffectElement);
    const int typeIndex = effectParameter("kEffectType");
    const int utilityIndex = effectParameter("kEffectUtility");
    // The element table is built in: an effect element without its type parameters is ours.
    CONSOLE_ASSERT(element >= 0 && typeIndex >= 0 && utilityIndex >= 0, return QString());
    const auto global = static_cast<std::uint32_t>(element);
    if (server.getIndParam(global, static_cast<std::uint32_t>(utilityIndex), unit) == 0)
        return QString::fromLatin1(kNotWorking);
    const int type = server.getIndParam(global, static_cast<std::uint32_t>(typeIndex), unit);
    return QStringLiteral("TYPE %1").arg(type);
}

} // namespace

QString effectMenuHelper(TMemAPIBasic* server, int unit)
{
    const QString name = server ? effectName(*server, unit) : QString();
    return QStringLiteral("%1 - %2").arg(unit + 1).arg(name.simplified());
}
