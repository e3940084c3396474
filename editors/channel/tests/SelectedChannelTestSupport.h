#pragma once

#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "server/TMemAPI.h"

#include <memory>

// A selected-channel window (or a test's subclass of it) as the editor factory opens it: bound
// on channel 0, then initialised, which assigns the console's selected channel at once.
template <class Window = SelectedChannel>
std::unique_ptr<Window> openSelectedChannel(TMemAPI& server)
{
    auto w = std::make_unique<Window>();
    server.assignServerChannel(w.get(), 0);
    w->postInitialize(server);
    runHostLoopFor(20);
    return w;
}

// Shown within its window (a widget of a hidden window counts as shown when it would be).
inline bool shownIn(const QWidget* w)
{
    return w && w->isVisibleTo(w->window());
}
