/*
 * Converts reverb values between parameter numbers, physical units, pixel positions and display
 * text. The functions keep no state; they read the constant tables and limit a parameter before it
 * becomes an index. The display functions take parameters as floats and reduce them to whole
 * numbers, some by truncation and some by rounding, so the choice in each decides which step a
 * fractional value shows. Text goes into a fixed-size buffer of the caller.
 */
#include "graphs/ReverbUtils.h"

#include "graphs/ReverbTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

template <typename T>
T clampTo(T v, T lo, T hi)
{
    return std::min(std::max(v, lo), hi);
}

std::int32_t clampIndex(double v, std::int32_t lo, std::int32_t hi)
{
    // Truncation comes before the limits, so 52.9 counts as 52.
    return clampTo(truncateTowardZero(v), lo, hi);
}

// floor(v + 0.5) as the console's conversions write it: truncation of v + 0.5.
std::int32_t roundUp(double v)
{
    // Halves go up, so 2.5 gives 3. A negative sum is cut towards zero, so -2.7 gives -2.
    return truncateTowardZero(v + 0.5);
}

// The buffer is passed as a reference to an array so that sizeof yields its full size and not that
// of a pointer. From 10 kHz the fraction is dropped: 12500 Hz reads " 12kHz".
void frequencyText(float v, std::int32_t lo, std::int32_t hi, ReverbText& text)
{
    const double f = FilterCutoffTable[clampIndex(v, lo, hi)];
    if (f < 1000.0)
        std::snprintf(text, sizeof text, "%4dHz", truncateTowardZero(f));
    else if (f < 10000.0)
        std::snprintf(text, sizeof text, "%3.1fkHz", f / 1000.0);
    else
        std::snprintf(text, sizeof text, "%3dkHz", truncateTowardZero(f / 1000.0));
}

} // namespace

int Float2Pos(double v, double min, double max, int p0, int p1)
{
    if (max == min)
        return p0;
    // Values outside min to max are extrapolated, not limited. p1 may be smaller than p0 for an
    // axis that runs backwards: 2.5 in 0 to 10 on pixels 200 to 0 gives 150.
    const double p = p0 + (v - min) / (max - min) * (p1 - p0);
    return truncateTowardZero(std::round(p));
}

double Pos2Float(double p, double min, double max, int p0, int p1)
{
    if (p1 == p0)
        return min;
    return min + (p - p0) / (p1 - p0) * (max - min);
}

int Log2Pos(double v, double min, double max, int p0, int p1)
{
    // Written as negated comparisons so that a NaN ratio also ends at p0. Equal limits would make
    // the logarithm in the divisor zero.
    if (!(v / min > 0.0) || !(max / min > 0.0) || max == min)
        return p0;
    // Truncates where Float2Pos rounds: 100 in 20 to 20000 on pixels 0 to 300 comes to 69.9 and
    // gives 69.
    return truncateTowardZero(p0 + std::log(v / min) * (p1 - p0) / std::log(max / min));
}

double Pos2Log(double p, double min, double max, int p0, int p1)
{
    if (p1 == p0 || !(max / min > 0.0))
        return min;
    // Equal pixel distances multiply the value by equal factors, so the middle of 20 to 20000 is
    // about 632.
    return min * std::exp(std::log(max / min) / (p1 - p0) * (p - p0));
}

double GetRoomSizeFactor(std::int16_t type, std::int16_t room)
{
    // An unknown type gets the neutral factor instead of a read outside the table.
    if (type < 0 || type >= kReverbTypeCount)
        return 1.0;
    const int d = ReverbTypeBaseTable[type].roomSize - room;
    // With a base size of 20, room 18 gives 0.965 squared, about 0.931, and room 22 gives 1.035
    // squared, about 1.071. The base size itself gives 1.
    return d > 0 ? std::pow(0.965, d) : std::pow(1.035, -d);
}

double GetActualReverbTime(std::int16_t type, std::int16_t room, std::int16_t index)
{
    const double t = ReverbTimeTable[clampTo<std::int16_t>(index, 0, kReverbTimeParamMax)];
    // Rounded to whole milliseconds after the room factor is applied: 2 s at one step below the
    // base gives 1.93 s.
    return truncateTowardZero(t * GetRoomSizeFactor(type, room) * 1000.0 + 0.5) * 0.001;
}

float ConvTLIBtoDisp_HPF(float v)
{
    return FilterCutoffTable[clampIndex(v, kHPFParamMin, kHPFParamMax)];
}

float ConvTLIBtoDisp_LPF(float v)
{
    return FilterCutoffTable[clampIndex(v, kLPFParamMin, kLPFParamMax)];
}

float ConvTLIBtoDisp_LowFreq(float v)
{
    return FilterCutoffTable[clampIndex(v, kLowFreqParamMin, kLowFreqParamMax)];
}

std::int16_t ConvDisptoTLIB_Freq(double f)
{
    // Without this test every comparison below would fail for NaN and the highest index would be
    // returned.
    if (std::isnan(f))
        return 0;
    // The search relies on the table rising. It stops at the first entry not below f, so f lies
    // between entries i - 1 and i; a value above the whole table gets the last index.
    for (int i = 0; i < kFilterCutoffCount; ++i) {
        if (FilterCutoffTable[i] >= f) {
            if (i == 0)
                return 0;
            // The boundary between two steps is their geometric mean.
            return f / FilterCutoffTable[i] > FilterCutoffTable[i - 1] / f ? i : i - 1;
        }
    }
    return kFilterCutoffCount - 1;
}

float ConvDisptoTLIB_HPF(double f)
{
    return clampTo<std::int16_t>(ConvDisptoTLIB_Freq(f), kHPFParamMin, kHPFParamMax);
}

float ConvDisptoTLIB_LPF(double f)
{
    return clampTo<std::int16_t>(ConvDisptoTLIB_Freq(f), kLPFParamMin, kLPFParamMax);
}

float ConvDisptoTLIB_LowFreq(double f)
{
    return clampTo<std::int16_t>(ConvDisptoTLIB_Freq(f), kLowFreqParamMin, kLowFreqParamMax);
}

float ConvTLIBtoDisp_InitDly(float v)
{
    return ConvTLIBtoDispLog(v, 0.0f, 0.0f, 0, kInitialDelayParamMax);
}

float ConvDisptoTLIB_InitDly(float ms)
{
    // Whole milliseconds only: 20.7 ms becomes 20 and then parameter 200. The cap of 125 ms
    // matches the highest parameter, 1250.
    float whole;
    if (ms < 0.1f)
        whole = 0.0f;
    else if (ms > 125.0f)
        whole = 125.0f;
    else
        whole = truncateTowardZero(ms);
    return clampTo<std::int32_t>(roundUp(whole * 10.0), 0, kInitialDelayParamMax);
}

float ConvTLIBtoDispLog(float v, float, float, std::int16_t lo, std::int16_t hi)
{
    return clampTo<std::int32_t>(roundUp(v), lo, hi) / 10.0f;
}

float ConvDisptoTLIBExp(float v, float a, float b, std::int16_t lo, std::int16_t hi)
{
    // The limits a and b apply in the unit of v, while lo and hi apply to the result in tenths:
    // 12.9 within 0 to 100 gives 120.
    const float limited = std::min(std::max(v, a), b);
    return clampTo<std::int32_t>(roundUp(truncateTowardZero(limited) * 10.0), lo, hi);
}

void Float2RevTimeStr(double s, ReverbText& text)
{
    // The format is chosen before rounding, so 9.999 still takes the two-decimal form and reads
    // "10.00 s".
    if (s < 1.0)
        std::snprintf(text, sizeof text, "%3dms", truncateTowardZero(s * 1000.0));
    else if (s < 10.0)
        std::snprintf(text, sizeof text, "%4.2f s", s);
    else
        std::snprintf(text, sizeof text, "%4.1f s", s);
}

void Float2InitDlyStr(float v, ReverbText& text)
{
    // The value is limited to whole tenths of a millisecond first, so any decimals after the first
    // are zeros.
    const double ms = clampTo<std::int32_t>(roundUp(v), 0, kInitialDelayParamMax) / 10.0;
    if (ms < 1.0)
        std::snprintf(text, sizeof text, "%1.3fms", ms);
    else if (ms < 10.0)
        std::snprintf(text, sizeof text, "%2.2fms", ms);
    else
        std::snprintf(text, sizeof text, "%3.1fms", ms);
}

void Float2HPFStr(float v, ReverbText& text)
{
    frequencyText(v, kHPFParamMin, kHPFParamMax, text);
}

void Float2LPFStr(float v, ReverbText& text)
{
    frequencyText(v, kLPFParamMin, kLPFParamMax, text);
}

void Float2LowFreqStr(float v, ReverbText& text)
{
    frequencyText(v, kLowFreqParamMin, kLowFreqParamMax, text);
}

void Float2MixStr(float v, ReverbText& text)
{
    // Two equal halves meet at 64: 1 gives 0, 64 gives 50 and 127 gives 100. The result is
    // truncated, so 65, at 50.8, still reads 50.
    const double percent = (truncateTowardZero(v) - 64) / 63.0 * 50.0 + 50.0;
    std::snprintf(text, sizeof text, "%3d", truncateTowardZero(percent));
}

void Float2TypeStr(float v, ReverbText& text)
{
    const std::int32_t type = truncateTowardZero(v);
    // Any number other than 1 or 2 reads as "Hall".
    std::snprintf(text, sizeof text, "%s", type == 1 ? "Room" : type == 2 ? "Plate" : "Hall");
}

void Float2RatioStr(float v, ReverbText& text)
{
    std::snprintf(text, sizeof text, "%.1f", truncateTowardZero(v) / 10.0);
}

void Float2ApfStr(float v, ReverbText& text)
{
    // The offset of 1000 lets the parameter carry a sign: 1250 reads "0.250" and 750 reads
    // "-0.250".
    std::snprintf(text, sizeof text, "%.3f", (truncateTowardZero(v) - 1000) / 1000.0);
}

void Float2ApfDStr(float v, ReverbText& text)
{
    // Rounds to the nearest step, unlike the coefficient above, which truncates.
    std::snprintf(text, sizeof text, "%.2fms", roundUp(v) / 100.0);
}

void Float2StrShort(float v, ReverbText& text)
{
    std::snprintf(text, sizeof text, "%d", truncateTowardZero(v));
}
