/*
 * Builds the menu text of one effect unit from its number and its effect's name.
 */
#include "windows/EffectMenuHelper.h"

#include "editors/effects/EffectTexts.h"
#include "server/TMemAPIBasic.h"

QString effectMenuHelper(TMemAPIBasic* server, int unit)
{
    const QString name = server ? EffectTexts::unitTypeName(*server, unit) : QString();
    // Units count from 0 but are shown from 1; without a server unit 0 reads "1 - ".
    return QStringLiteral("%1 - %2").arg(unit + 1).arg(name.simplified());
}
