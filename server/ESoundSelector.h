#pragma once

// The console's output mode. The fixed underlying type lets the server's header declare the
// type without seeing this one.
enum ESoundSelector : int
{
    kStereoSound = 0,
    kSurroundSound = 1
};
