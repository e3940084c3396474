#pragma once

#include <QString>

// The auto doppler editor's speed edit in the three units its selector offers. The parameter is
// an index 0 to 127 into the speed scale in km/h (AutoDopplerSpeeds::kKmH, the one table the
// field and the pitch graph read too); the edit shows the index's speed in km/h as the table
// has it, in m/s to hundredths or in mph to tenths. A lookup answers false for an index outside
// the scale and leaves the text as it was. A setup takes the scale's speed nearest to the typed
// one in the unit shown (half-way goes up), 0 for a speed not above 0 and 127 past the last
// midpoint; it answers false for a text that is no number.

bool SPEEDLookupFuncKmH(QString& text, int index);
bool SPEEDSetupFuncKmH(QString& text, int& index);
bool SPEEDLookupFuncMSec(QString& text, int index);
bool SPEEDSetupFuncMSec(QString& text, int& index);
bool SPEEDLookupFuncMph(QString& text, int index);
bool SPEEDSetupFuncMph(QString& text, int& index);
