/*
 * Deletes the four notifiers the object owns, nulling each field first so it never dangles.
 */
#include "editors/channel/TUserAssignableInfo.h"

#include "server/CSimpleNotifier.h"

TUserAssignableInfo::~TUserAssignableInfo()
{
    for (Field* f : {&remoteTarget, &userAssignBank, &assignedChannel, &remoteBank}) {
        CSimpleNotifier* n = f->notifier;
        f->notifier = nullptr;
        delete n;
    }
}
