#pragma once

#include "server/NS_DisplayStrings.h"

#include <QString>

// How the server turns a parameter value into the text a widget shows, given the widget's
// format: a numeric format, a string table number, or an effect parameter position.
namespace NS_DisplayStringsFormat {

// The unit number that stands for the effect unit selected in the editor.
constexpr int kSelectedEffectUnit = -2;
// The mask handed to the effect display object when asking for a parameter.
constexpr int kEffectParamMask = 8191;
// The effect parameter shown as a tempo.
constexpr int kTempoPosition = 66;
// Where effect pictures are loaded from.
inline const char* pictureFolder()
{
    return "images/";
}

// Formats below -99 or above 4095 name an effect parameter.
bool isEffectFormat(int format);
// The effect parameter position a format names: -101 - format for negative formats,
// format & 0xFF otherwise; -1 when the format names none (including -100, whose
// position would be negative).
int effectPosition(int format);
// The unit an effect format reads: the selected unit for kSelectedEffectUnit.
int effectUnit(int unit, int selectedUnit);

// The table a format reads for a unit: the strips 40 .. 57 have 0 dB faders, so their
// fader format 5 reads table 15.
int tableFor(int unit, int format);

// The text of a numeric or table format. Effect formats answer the empty string: their text
// comes from the effect display object through effectValueText.
QString displayStringForValue(int unit, int format, int value, unsigned long flags,
                              int frequencyHz = NS_DisplayStrings::kDefaultFrequencyHz);

// What the effect display object's answer shows.
struct EffectText
{
    QString text;
    // Set when the answer is a picture: its file name inside pictureFolder().
    QString pictureName;
};

// From the answer r of the effect display object and the text it gave: a picture for any of
// bits 5..7, the text for r = 1 (a tempo at kTempoPosition), else "INF"; white space simplified.
EffectText effectValueText(int answer, const QString& answerText, int position, int value);

} // namespace NS_DisplayStringsFormat
