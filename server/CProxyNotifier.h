#pragma once

#include "server/CSimpleNotifierRange.h"

// A range notifier under a class of its own, so that owners can tell their proxies apart.
class CProxyNotifier : public CSimpleNotifierRange
{
    Q_OBJECT

public:
    explicit CProxyNotifier(QObject* parent = nullptr, int channelCount = 1);
};
