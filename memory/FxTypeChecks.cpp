/*
 * Decides from fixed type ranges, and for add-on types from the enable element, whether an effect
 * type may be loaded.
 */
#include "memory/FxTypeChecks.h"
#include "ElementNumbers.h"

#include "model/CElement.h"

namespace {

bool notAvailable(unsigned char type)
{
    return (type >= 43 && type <= 48) || type == 50 || type == 51 || (type >= 61 && type <= 64) ||
           type > 67;
}

bool addOn(unsigned char type)
{
    return (type >= 52 && type <= 60) || (type >= 65 && type <= 67);
}

} // namespace

unsigned long fx_chkHugeFxType(unsigned char unit, unsigned char type, CElement** elements)
{
    if (unit > 3 || notAvailable(type))
        return 1;
    if (addOn(type)) {
        const CElement* enable = elements ? elements[kEffectAddOnEnable] : nullptr;
        // The type number doubles as the channel, so it is checked against the channel count
        // before the read. Null elements count as not enabled.
        if (!enable || type >= enable->GetNumChannels() || enable->GetIndParam(type, 0) == 0)
            return 1;
    }
    return 0;
}
