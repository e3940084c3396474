// The scale tables: fader positions, times, gains, ratios, Q values and frequencies. The long
// scales are given by their ends and breakpoints and built once, so their shape reads here.
#include "server/NS_DisplayStringsData.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace NS_DisplayStringsData {

namespace {

// A fader point: position and level in hundredths of a dB. Between points the level moves
// evenly, so each stretch of the fader has its own resolution.
struct FaderPoint
{
    int position;
    int centiDb;
};

// The +10 dB fader of 1024 positions: 3 dB steps at the bottom, 0.05 dB steps at the top.
const std::vector<FaderPoint> kFader10 = {{1, -13800},  {27, -6000}, {227, -4000},
                                          {523, -2000}, {823, 0},    {1023, 1000}};
// The 0 dB fader of 1024 positions.
const std::vector<FaderPoint> kFader0 = {
    {1, -13800}, {40, -6000}, {240, -4000}, {623, -2000}, {1023, 0}};
// The 256-step fader; its two lowest positions are both off.
const std::vector<FaderPoint> kFader8Bit = {{2, -9600},   {3, -9000}, {13, -6000}, {63, -4000},
                                            {163, -1000}, {254, 979}, {255, 1000}};

struct TimeScale
{
    int number;
    int frequencyHz;
    const char* fallback;
};

// The short times of table 6, one table per frequency; the 44.1 kHz table writes seconds
// with a blank before the unit, as the console does.
const std::vector<TimeScale> kShortTimes = {{6441, 44100, "s_tbl6_44_1"},
                                            {6480, 48000, "s_tbl6_48_0"},
                                            {6882, 88200, "s_tbl6_88_2"},
                                            {6960, 96000, "s_tbl6_96_0"}};
const std::vector<TimeScale> kLongTimes = {{7441, 44100, "s_tbl7_44_1"},
                                           {7480, 48000, "s_tbl7_48_0"},
                                           {7882, 88200, "s_tbl7_88_2"},
                                           {7960, 96000, "s_tbl7_96_0"}};

// Times are counted in samples, so one position means a different time at each frequency.
constexpr int kShortTimeCount = 216;
constexpr long kShortTimeLast = 94080; // 1.96 s at 48 kHz
constexpr long kShortTimeBeforeLast = 89760;
constexpr int kLongTimeCount = 160;
constexpr int kLongTimeUnit = 256;   // long times move in blocks of 256 samples
constexpr long kLongTimeLast = 7931; // blocks: 42.3 s at 48 kHz
constexpr long kLongTimeBeforeLast = 7669;

const std::vector<const char*> kRatios = {"1:1",   "1.1:1", "1.3:1", "1.5:1", "1.7:1", "2:1",
                                          "2.5:1", "3:1",   "3.5:1", "4:1",   "5:1",   "6:1",
                                          "8:1",   "10:1",  "20:1",  "INF:1"};

const std::vector<const char*> kQ = {
    "10.0", "9.0",  "8.0",  "7.0",  "6.3",  "5.6",     "5.0",     "4.5",  "4.0",
    "3.5",  "3.2",  "2.8",  "2.5",  "2.2",  "2.0",     "1.8",     "1.6",  "1.4",
    "1.2",  "1.1",  "1.0",  "0.90", "0.80", "0.70",    "0.63",    "0.56", "0.50",
    "0.45", "0.40", "0.35", "0.32", "0.28", "0.25",    "0.22",    "0.20", "0.18",
    "0.16", "0.14", "0.12", "0.11", "0.10", "L.SHELF", "H.SHELF", "LPF",  "HPF"};

// The frequency scale walks the 40-per-decade preferred numbers from 16 Hz to 23.6 kHz.
const std::vector<int> kPreferred40 = {100, 106, 112, 118, 125, 132, 140, 150, 160, 170,
                                       180, 190, 200, 212, 224, 236, 250, 265, 280, 300,
                                       315, 335, 355, 375, 400, 425, 450, 475, 500, 530,
                                       560, 600, 630, 670, 710, 750, 800, 850, 900, 950};
constexpr int kFrequencyFirst = 8; // 1.60 in the first decade: 16.0 Hz
constexpr int kFrequencyCount = 128;

struct Built
{
    std::vector<std::string> strings;
    std::vector<const char*> pointers;
};

std::string format(const char* f, double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Hundredths of a dB as the faders show them: two decimals, one from 100 dB down.
std::string centiDbText(long centi)
{
    const char* sign = centi < 0 ? "-" : "";
    const long a = std::labs(centi);
    char buf[32];
    if (a >= 10000) {
        const long tenths = (a + 5) / 10;
        std::snprintf(buf, sizeof buf, "%s%ld.%lddB", sign, tenths / 10, tenths % 10);
    } else {
        std::snprintf(buf, sizeof buf, "%s%ld.%02lddB", sign, a / 100, a % 100);
    }
    return buf;
}

std::vector<std::string> fader(int count, int offCount, const std::vector<FaderPoint>& points)
{
    std::vector<std::string> out(offCount, "-INF");
    for (int i = offCount; i < count; ++i) {
        std::size_t s = 0;
        while (s + 2 < points.size() && i > points[s + 1].position)
            ++s;
        const FaderPoint& p0 = points[s];
        const FaderPoint& p1 = points[s + 1];
        const double t = double(i - p0.position) / (p1.position - p0.position);
        out.push_back(centiDbText(std::lround(p0.centiDb + t * (p1.centiDb - p0.centiDb))));
    }
    return out;
}

// A count from 1 growing evenly in ratio up to the last-but-one value, but never by less than
// one, so the short end has the finest steps the unit allows.
std::vector<long> growth(int count, long beforeLast, long last)
{
    std::vector<long> out;
    const double ratio = std::pow(double(beforeLast), 1.0 / (count - 2));
    long previous = 0;
    for (int i = 0; i < count - 2; ++i) {
        long v = std::lround(std::pow(ratio, i));
        if (v <= previous)
            v = previous + 1;
        out.push_back(v);
        previous = v;
    }
    out.push_back(beforeLast);
    out.push_back(last);
    return out;
}

std::string shortTimeText(long samples, int hz)
{
    const double ms = samples * 1000.0 / hz;
    if (ms < 9.995)
        return format("%.2fms", ms);
    if (ms < 99.95)
        return format("%.1fms", ms);
    if (ms < 999.5)
        return format("%.0fms", ms);
    return format(hz == 44100 ? "%.2f s" : "%.2fs", ms / 1000.0);
}

std::string longTimeText(long samples, int hz)
{
    const double ms = samples * 1000.0 / hz;
    if (ms < 999.5)
        return format("%.0fms", ms);
    if (ms < 9995.0)
        return format("%.2fs", ms / 1000.0);
    return format("%.1fs", ms / 1000.0);
}

std::string frequencyText(int i)
{
    const int k = kFrequencyFirst + i;
    // Preferred number × 10^(k / 40) / 100, in Hz.
    const double hz = kPreferred40[k % 40] * std::pow(10.0, k / 40) / 10.0;
    if (hz < 100.0)
        return format("%.1fHz", hz);
    if (hz < 1000.0)
        return format("%.0fHz", hz);
    if (hz < 10000.0)
        return format("%.2fkHz", hz / 1000.0);
    return format("%.1fkHz", hz / 1000.0);
}

Built finish(std::vector<std::string> entries, const char* fallback)
{
    Built b;
    b.strings = std::move(entries);
    b.strings.push_back(fallback);
    for (std::size_t i = 0; i + 1 < b.strings.size(); ++i)
        b.pointers.push_back(b.strings[i].c_str());
    b.pointers.push_back(nullptr);
    b.pointers.push_back(b.strings.back().c_str());
    return b;
}

std::vector<std::string> literal(const std::vector<const char*>& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace

std::vector<RegisteredStrings> scaleTables()
{
    struct All
    {
        std::vector<std::pair<std::vector<int>, Built>> tables;
    };
    static const All all = [] {
        All a;
        auto add = [&a](std::vector<int> numbers, Built b) {
            a.tables.emplace_back(std::move(numbers), std::move(b));
        };
        add({5, 509}, finish(fader(1024, 1, kFader10), "Table 5"));
        add({508}, finish(fader(256, 2, kFader8Bit), "Table 5 8bits"));
        add({15}, finish(fader(1024, 1, kFader0), "s_tbl15_2"));

        const std::vector<long> shortSamples =
            growth(kShortTimeCount, kShortTimeBeforeLast, kShortTimeLast);
        for (const TimeScale& t : kShortTimes) {
            std::vector<std::string> e;
            for (long s : shortSamples)
                e.push_back(shortTimeText(s, t.frequencyHz));
            add({t.number}, finish(std::move(e), t.fallback));
        }
        const std::vector<long> longBlocks =
            growth(kLongTimeCount, kLongTimeBeforeLast, kLongTimeLast);
        for (const TimeScale& t : kLongTimes) {
            std::vector<std::string> e;
            for (long b : longBlocks)
                e.push_back(longTimeText(b * kLongTimeUnit, t.frequencyHz));
            add({t.number}, finish(std::move(e), t.fallback));
        }

        add({8}, finish(literal(kRatios), "Table 8"));
        {
            // ±18 dB in 0.1 dB steps; 91 is the same table.
            std::vector<std::string> e;
            for (int tenths = -180; tenths <= 180; ++tenths)
                e.push_back(format("%.1fdB", tenths / 10.0));
            add({9, 91}, finish(std::move(e), "Table 9"));
        }
        add({11}, finish(literal(kQ), "Table 11"));
        {
            std::vector<std::string> e;
            for (int i = 0; i < kFrequencyCount; ++i)
                e.push_back(frequencyText(i));
            add({12}, finish(std::move(e), "Table 12 "));
        }
        return a;
    }();

    std::vector<RegisteredStrings> out;
    for (const auto& [numbers, built] : all.tables) {
        for (int n : numbers)
            out.push_back({n, built.pointers.data()});
        // 90 is the upper half of the gain table, sharing its end marker and fallback.
        if (numbers.front() == 9)
            out.push_back({90, built.pointers.data() + 180});
    }
    return out;
}

} // namespace NS_DisplayStringsData
