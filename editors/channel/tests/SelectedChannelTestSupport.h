#pragma once

#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "server/TMemAPI.h"

#include <memory>

// A selected-channel window as the editor factory opens it: bound on channel 0, then
// initialised, which assigns the console's selected channel at once.
inline std::unique_ptr<SelectedChannel> openSelectedChannel(TMemAPI& server)
{
    auto w = std::make_unique<SelectedChannel>();
    server.assignServerChannel(w.get(), 0);
    w->postInitialize(server);
    runHostLoopFor(20);
    return w;
}
