#pragma once

// The built-in pictures of the decoration panel and the switch guards, as XPM.
extern const char* const upperDecoration_xpm[];
extern const char* const lowerDecoration_xpm[];
extern const char* const swGuard_xpm[];
extern const char* const upperBound_xpm[];
extern const char* const lowerBound_xpm[];
extern const char* const swGuard1_xpm[];
extern const char* const swGuard2_xpm[];
