#include "editors/effects/FieldRotationTexts.h"

#include "effectdisplay/FxSurroundMath.h"
#include "imagewidgets/CEditSlider.h"
#include "widgets/NS_Saturate.h"

#include <cstdlib>
#include <iterator>

const std::uint16_t degPageStepTable[11] = {10, 20, 30, 60, 60, 60, 60, 90, 120, 180, 240};

const char* const rratioTable[19] = {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70",
                                     "0.80", "0.90", "1.00", "1.11", "1.25", "1.43", "1.67",
                                     "2.00", "2.50", "3.33", "5.00", "10.0"};

const char* const distanceTable[11] = {"OFF", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

namespace {

constexpr int kDegStepCount = int(std::size(aStepTbl));
constexpr int kRratioCount = int(std::size(rratioTable));
constexpr int kDistanceCount = int(std::size(distanceTable));

static_assert(std::size(degPageStepTable) == std::size(aStepTbl));

bool tableEntry(QString& text, int value, const char* const* table, int count)
{
    // Compared unsigned, so that a negative value is outside too.
    if (unsigned(value) >= unsigned(count))
        return false;
    text = QString::fromLatin1(table[value]);
    return true;
}

// The largest index whose entry is at most n (index 0 when every entry is larger).
template <class EntryOf>
int roundDown(int n, int count, EntryOf entryOf)
{
    int index = 0;
    while (index + 1 < count && entryOf(index + 1) <= n)
        ++index;
    return index;
}

// Single precision, as the edit reads a typed number, cut off toward zero; a lone sign reads
// as 0.
float typedFloat(const QString& text)
{
    return text.toFloat();
}

} // namespace

bool degStepLookupFunc(QString& text, int value)
{
    if (unsigned(value) >= unsigned(kDegStepCount))
        return false;
    text = QString::number(aStepTbl[value]);
    return true;
}

bool degStepSetupFunc(QString& text, int& value)
{
    if (!CEditSlider::isNumeric(text))
        return false;
    const int n = NS_Saturate::toInt(double(typedFloat(text)));
    value = roundDown(n, kDegStepCount, [](int i) { return int(aStepTbl[i]); });
    return true;
}

bool distanceLookupFunc(QString& text, int value)
{
    return tableEntry(text, value, distanceTable, kDistanceCount);
}

bool distanceSetupFunc(QString& text, int& value)
{
    // The word is looked for before any white space is stripped.
    if (!text.isEmpty() && text.at(0).toUpper() == QLatin1Char('O')) {
        value = 0;
        return true;
    }
    if (!CEditSlider::isNumeric(text))
        return false;
    value = NS_Saturate::toInt(double(typedFloat(text)));
    return true;
}

bool rratioLookupFunc(QString& text, int value)
{
    return tableEntry(text, value, rratioTable, kRratioCount);
}

bool rratioSetupFunc(QString& text, int& value)
{
    if (!CEditSlider::isNumeric(text))
        return false;
    // The typed ratio in thousandths in single precision, the entries in double: both cut off
    // toward zero, so that every entry reads back as itself.
    const float thousandths = typedFloat(text) * 1000.0f;
    const int m = NS_Saturate::toInt(double(thousandths));
    value = roundDown(m, kRratioCount,
                      [](int i) { return NS_Saturate::toInt(std::atof(rratioTable[i]) * 1000.0); });
    return true;
}

bool speedLookupFunc(QString& text, int value)
{
    if (value == 64)
        text = QStringLiteral("0");
    else
        text = QString::asprintf("%+lld", static_cast<long long>(value) - 64);
    return true;
}
