#include "editors/effects/RoomERTexts.h"

#include "imagewidgets/CEditSlider.h"
#include "widgets/NS_Saturate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

const char* const lpfTable[102] = {
    "50.0",  "53.0",  "56.0",  "60.0",  "63.0",  "67.0",  "71.0",  "75.0",  "80.0",  "85.0",
    "90.0",  "95.0",  "100",   "106",   "112",   "118",   "125",   "132",   "140",   "150",
    "160",   "170",   "180",   "190",   "200",   "212",   "224",   "236",   "250",   "265",
    "280",   "300",   "315",   "335",   "355",   "375",   "400",   "425",   "450",   "475",
    "500",   "530",   "560",   "600",   "630",   "670",   "710",   "750",   "800",   "850",
    "900",   "950",   "1.00k", "1.06k", "1.12k", "1.18k", "1.25k", "1.32k", "1.40k", "1.50k",
    "1.60k", "1.70k", "1.80k", "1.90k", "2.00k", "2.12k", "2.24k", "2.36k", "2.50k", "2.65k",
    "2.80k", "3.00k", "3.15k", "3.35k", "3.55k", "3.75k", "4.00k", "4.25k", "4.50k", "4.75k",
    "5.00k", "5.30k", "5.60k", "6.00k", "6.30k", "6.70k", "7.10k", "7.50k", "8.00k", "8.50k",
    "9.00k", "9.50k", "10.0k", "10.6k", "11.2k", "11.8k", "12.5k", "13.2k", "14.0k", "15.0k",
    "16.0k", "THRU"};

namespace {

constexpr int kSquare = 30;
constexpr int kThru = int(std::size(lpfTable)) - 1;
constexpr int kHighest = kThru - 1;

// An aspect step worked out from a decimal ratio lands a few units of the last place beside a
// whole step (1/3.8 gives 1.9999999999999964): so close to a step, the text names that step.
// Anything further off is cut off toward zero, so 1.25 stays 32.
constexpr double kNamesAStep = 1e-6;

int aspectOf(double steps)
{
    const double nearest = std::round(steps);
    if (std::abs(steps - nearest) <= kNamesAStep)
        return NS_Saturate::toInt(nearest);
    return NS_Saturate::toInt(steps);
}

// A list entry's frequency in hertz: a "k" after the number stands for thousands.
double lpfFrequency(int index)
{
    const char* entry = lpfTable[index];
    const double number = std::atof(entry);
    const char* k = std::strpbrk(entry + 1, "kK");
    return k ? number * 1000.0 : number;
}

} // namespace

bool AspectLookupFunc(QString& text, int value)
{
    // Worked out wide, so that no int overflows; the edit's range keeps it within 0 to 60.
    const double steps = double(value) - kSquare;
    if (value < kSquare)
        text = QString::asprintf("1/%0.1f", -steps / 10.0 + 1.0);
    else if (value == kSquare)
        text = QStringLiteral("1/1");
    else
        text = QString::asprintf("%0.1f/1", steps / 10.0 + 1.0);
    return true;
}

bool AspectSetupFunc(QString& text, int& value)
{
    double ratio = 0.0;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        QString left = text.left(slash);
        QString right = text.mid(slash + 1);
        if (!CEditSlider::isNumeric(left) || !CEditSlider::isNumeric(right))
            return false;
        const double divisor = right.toDouble();
        if (!(divisor > 0.0))
            return false;
        ratio = left.toDouble() / divisor;
    } else {
        // A leading "/" makes the whole text the number, which it is not.
        if (!CEditSlider::isNumeric(text))
            return false;
        ratio = text.toDouble();
    }
    if (!(ratio > 0.0))
        return false;
    const double steps = ratio < 1.0 ? (1.0 / ratio - 1.0) * -10.0 : (ratio - 1.0) * 10.0;
    value = aspectOf(steps + kSquare);
    return true;
}

bool LPFLookupFunc(QString& text, int value)
{
    if (unsigned(value) > unsigned(kThru))
        return false;
    text = QString::fromLatin1(lpfTable[value]);
    return true;
}

bool LPFSetupFunc(QString& text, int& value)
{
    // The word is looked for before any white space is stripped.
    if (!text.isEmpty() && text.at(0).toUpper() == QLatin1Char('T')) {
        value = kThru;
        return true;
    }
    double frequency = 0.0;
    if (!text.isEmpty() && text.back().toUpper() == QLatin1Char('K')) {
        QString number = text.chopped(1);
        if (!CEditSlider::isNumeric(number))
            return false;
        frequency = number.toDouble() * 1000.0;
    } else {
        if (!CEditSlider::isNumeric(text))
            return false;
        frequency = text.toDouble();
    }
    double previous = lpfFrequency(0);
    for (int i = 0; i < kHighest; ++i) {
        const double current = lpfFrequency(i + 1);
        if ((previous + current) * 0.5 > frequency) {
            value = i;
            return true;
        }
        previous = current;
    }
    value = kHighest;
    return true;
}
