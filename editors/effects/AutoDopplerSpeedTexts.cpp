/*
 * Translates between an index of the km/h scale and the text of a speed edit, one lookup and one
 * setup per unit. The lookups share a range check, the setups a nearest-entry search. For m/s and
 * mph both directions use the same rounded conversion, so what is shown and what is searched
 * agree. No state is kept between calls.
 */
#include "editors/effects/AutoDopplerSpeedTexts.h"

#include "imagewidgets/CEditSlider.h"
#include "spatialviews/AutoDopplerSpeeds.h"

#include <cmath>

namespace {

using AutoDopplerSpeeds::kCount;

double kmH(int i)
{
    return AutoDopplerSpeeds::kKmH[std::size_t(i)];
}

// Rounded to what the edit shows, so that a shown speed typed back is that entry again.
double metresPerSecond(int i)
{
    // 50 km/h is 13.888… m/s; times 100 plus 0.5 gives 1389.38…, cut to 1389, so the result is
    // 13.89.
    return std::trunc(kmH(i) * 1000.0 / 3600.0 * 100.0 + 0.5) / 100.0;
}

double milesPerHour(int i)
{
    return std::trunc(kmH(i) * 0.621371 * 10.0 + 0.5) / 10.0;
}

// The text of an index of the scale; an index outside it (a negative one too) leaves the text.
template <class TextOf>
bool speedText(QString& text, int index, TextOf textOf)
{
    // The cast turns -1 into 4294967295, so one comparison rejects both ends.
    if (unsigned(index) >= unsigned(kCount))
        return false;
    text = textOf(index);
    return true;
}

bool nearestIndex(QString& text, int& index, double (*unit)(int))
{
    if (!CEditSlider::isNumeric(text))
        return false;
    const double speed = text.toDouble();
    // Negated so that a NaN would land here too.
    if (!(speed > 0.0)) {
        index = 0;
        return true;
    }
    for (int i = 0; i + 1 < kCount; ++i) {
        // Needs an ascending scale. Between neighbours 10 and 20 the midpoint is 15: 14.9 stops at
        // 10, while 15 is not below it and moves on to 20.
        if ((unit(i) + unit(i + 1)) * 0.5 > speed) {
            index = i;
            return true;
        }
    }
    index = kCount - 1;
    return true;
}

} // namespace

bool SPEEDLookupFuncKmH(QString& text, int index)
{
    return speedText(text, index, [](int i) {
        return QString::number(AutoDopplerSpeeds::kKmH[std::size_t(i)]);
    });
}

bool SPEEDSetupFuncKmH(QString& text, int& index)
{
    return nearestIndex(text, index, kmH);
}

bool SPEEDLookupFuncMSec(QString& text, int index)
{
    return speedText(text, index,
                     [](int i) { return QString::asprintf("%1.2f", metresPerSecond(i)); });
}

bool SPEEDSetupFuncMSec(QString& text, int& index)
{
    return nearestIndex(text, index, metresPerSecond);
}

bool SPEEDLookupFuncMph(QString& text, int index)
{
    return speedText(text, index,
                     [](int i) { return QString::asprintf("%1.1f", milesPerHour(i)); });
}

bool SPEEDSetupFuncMph(QString& text, int& index)
{
    return nearestIndex(text, index, milesPerHour);
}
