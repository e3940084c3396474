#pragma once

#include <QString>

// The value texts of the early reflection editor that no format gives: the room's aspect as a
// ratio ("1/2.0", "1/1", "2.0/1" for 0 to 60, 30 a square room) and the low-pass filter's
// cut-off from its list of 101 frequencies and "THRU". A setup answers false for a text that
// names no value and leaves the value as it was; it does not limit the value, the edit does.

// The cut-off texts, "50.0" at 0 to "16.0k" at 100 and "THRU" at 101.
extern const char* const lpfTable[102];

bool AspectLookupFunc(QString& text, int value);
// A ratio typed as "a/b" or as one number; 1/r and r/1 name the same room turned.
bool AspectSetupFunc(QString& text, int& value);
bool LPFLookupFunc(QString& text, int value);
// The nearest frequency of the list (half-way goes up), in hertz or with "k" in kilohertz;
// any text beginning with the letter t means "THRU".
bool LPFSetupFunc(QString& text, int& value);
