#include "editors/effects/DualPhaserTexts.h"

#include "editors/effects/DualPhaserRateTables.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kAmountCount = 251;

// A table of texts made once from its values; the entries point into the texts it keeps.
class TextTable
{
public:
    template <class TextOf>
    TextTable(int count, TextOf textOf)
    {
        m_texts.reserve(count);
        for (int i = 0; i < count; ++i)
            m_texts.push_back(textOf(i));
        for (const std::string& s : m_texts)
            m_entries.push_back(s.c_str());
    }
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    const char* const* entries() const { return m_entries.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<const char*> m_entries;
};

// Hundredths as "u.hh".
std::string hundredths(int h)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", h / 100, h % 100);
    return text;
}

// A rate in thousandths of a hertz: three decimals below 10 Hz, two from there up.
std::string rate(int milliHertz)
{
    char text[16];
    if (milliHertz < 10000)
        std::snprintf(text, sizeof text, "%d.%03d", milliHertz / 1000, milliHertz % 1000);
    else
        std::snprintf(text, sizeof text, "%d.%02d", milliHertz / 1000, milliHertz % 1000 / 10);
    return text;
}

// Made in place: the entries point into the table's own texts.
TextTable rateTexts(const std::uint16_t* rates)
{
    return TextTable(kDualPhaserRateCount,
                     [rates](int i) { return i == 0 ? std::string("SYNC ON") : rate(rates[i]); });
}

const char* const* lfo1Table()
{
    static const TextTable table = rateTexts(dph_Lfo1Rates);
    return table.entries();
}

const char* const* lfo2Table()
{
    static const TextTable table = rateTexts(dph_Lfo2Rates);
    return table.entries();
}

// 0.00 to 10.00 in steps of 0.04.
const char* const* feedbackTable()
{
    static const TextTable table(kAmountCount, [](int i) { return hundredths(4 * i); });
    return table.entries();
}

// 1 + 0.036 i to two decimals, 1.00 to 10.00: 3.6 i hundredths, rounded half up (no step
// lands on a half).
const char* const* depthTable()
{
    static const TextTable table(kAmountCount,
                                 [](int i) { return hundredths(100 + (36 * i + 5) / 10); });
    return table.entries();
}

} // namespace

bool GetDualPhaserTableValue(QString& text, int index, const char* const* table, int count)
{
    if (!table || index < 0 || index >= count)
        return false;
    const QString entry = QString::fromLatin1(table[index]);
    text = entry.size() == 4 ? QLatin1Char(' ') + entry : entry;
    return true;
}

bool FeedbackLookupFunc(QString& text, int value)
{
    return GetDualPhaserTableValue(text, value, feedbackTable(), kAmountCount);
}

bool DepthLookupFunc(QString& text, int value)
{
    return GetDualPhaserTableValue(text, value, depthTable(), kAmountCount);
}

bool Lfo1RateLookupFunc(QString& text, int value)
{
    return GetDualPhaserTableValue(text, value, lfo1Table(), kDualPhaserRateCount);
}

bool Lfo2RateLookupFunc(QString& text, int value)
{
    return GetDualPhaserTableValue(text, value, lfo2Table(), kDualPhaserRateCount);
}
