#pragma once

#include "appserver/tests/HostLoop.h"
#include "editors/effects/genericEditor.h"
#include "server/TMemAPI.h"

#include <memory>

// A generic effect editor as the editor factory opens it: bound, then initialised; a slave
// window is bound to its unit and switched to it.
inline std::unique_ptr<genericEditor> openGenericEditor(TMemAPI& server, int unit, bool slave)
{
    auto w = std::make_unique<genericEditor>();
    server.assignServerChannel(w.get(), slave ? unit : 0);
    if (slave)
        w->setSlaveWindow(true);
    w->postInitialize(server);
    if (slave)
        w->handle_unitChange(unit);
    runHostLoopFor(20);
    return w;
}
