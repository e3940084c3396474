/*
 * Adds no behaviour to CSimpleNotifierRange: the constructor just forwards its arguments.
 */
#include "server/CProxyNotifier.h"

CProxyNotifier::CProxyNotifier(QObject* parent, int channelCount)
    : CSimpleNotifierRange(parent, channelCount)
{
}
