#pragma once

// The marks a library list draws on its rows, as XPM: the padlock of a protected entry and the
// boxed R of a read-only one, 11 by 13 pixels in the list's two colours.
extern const char* const protect_xpm[];
extern const char* const ReadOnly_xpm[];
