#pragma once

class HostLoop;

// Runs the host's loop until Qt has delivered what the editor left posted to the main thread
// (marshalled calls, deferred deletions and whatever they post in turn): done once a pass of
// Qt's delivery brings nothing but a marker event of its own. Qt's own loop never runs here, so
// only the loop's passes deliver; without a Qt application there is nothing to wait for.
class QtSettle
{
public:
    // False when boundMs passed first (something keeps posting).
    static bool run(HostLoop& loop, int boundMs);
};
