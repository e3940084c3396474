#pragma once

#include <QString>

#include <cstdint>

// The value texts of the field rotation editor: the degree step, the distance and the radius
// ratio are indices into fixed tables, and the four speeds are signed about their centre of 64.
// A lookup answers false for a value outside its table and leaves the text as it was; a setup
// answers false for a text that is no number and leaves the value as it was. The steps of the
// degree step's indices are those the console snaps to (aStepTbl of the surround maths).

// For each degree step index, the page step of the degree edit in degrees.
extern const std::uint16_t degPageStepTable[11];
// The radius ratios as shown, index 0 first.
extern const char* const rratioTable[19];
// The distances as shown, "OFF" at 0.
extern const char* const distanceTable[11];

bool degStepLookupFunc(QString& text, int value);
// A step between two of the table rounds down to the lower one.
bool degStepSetupFunc(QString& text, int& value);
bool distanceLookupFunc(QString& text, int value);
// Any text beginning with the letter o means "OFF"; a number is taken as it is, for the edit to
// keep within its range.
bool distanceSetupFunc(QString& text, int& value);
bool rratioLookupFunc(QString& text, int value);
// A ratio between two of the table rounds down to the lower one, compared in thousandths.
bool rratioSetupFunc(QString& text, int& value);
// "0" at the centre, else the signed distance from it ("-64" to "+63").
bool speedLookupFunc(QString& text, int value);
