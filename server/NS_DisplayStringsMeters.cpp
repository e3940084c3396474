// The meter threshold tables. The effect editors' tables are the console's own, written from
// their text table; each of the others is its console name, its size, the thresholds that start
// it, the threshold it climbs to and the sentinel that closes it when it has one.
#include "server/MeterScaleTables.h"
#include "server/NS_DisplayStringsData.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace NS_DisplayStringsData {

namespace {

struct MeterScale
{
    int number;
    const char* name;
    int count;
    std::vector<std::uint16_t> first; // the known opening thresholds; at least one
    std::uint16_t top;                // the last real threshold
    std::uint16_t sentinel;           // 0: none; otherwise the closing entry, counted
};

// Level meters read 16-bit levels and close with 65535; the dB-coded ones read 13-bit codes
// and close with 8191. Between the first thresholds and the top the steps grow evenly in ratio.
const std::vector<MeterScale> kMeters = {
    {1, "s_meter_values", 99, {132, 149, 167, 187}, 65000, 65535},
    {2, "s_grmeter_values", 99, {132}, 65000, 65535},
    {11, "s_db48gr", 13, {3331, 3586, 3756}, 8000, 8191},
    {12, "s_db48", 13, {2052, 2563, 2819}, 8000, 8191},
    {32, "s_db72", 33, {1000}, 8000, 8191},
    {1120, "s_tblReelhausLvl", 18, {100}, 65000, 65535},
    {1121, "s_tblReelhausVULvl", 60, {100}, 65000, 65535},
    {1130, "s_tblVeqLvl", 12, {100}, 65000, 65535},
    {1140, "s_tblRevLvl", 51, {100}, 65000, 65535},
};

// The compressor meters' strips hold one picture per threshold, so their tables are exact.
const RegisteredMeter kFixedMeters[] = {
    {1100, s_tblSSCompVUGR, kOspreyGainReductionCount},
    {1101, s_tblSSCompVULvl, kOspreyVuLevelCount},
    {1110, s_tblDbxLvl, kKestrelLevelCount},
};

std::vector<std::uint16_t> build(const MeterScale& m)
{
    std::vector<std::uint16_t> v = m.first;
    const int real = m.sentinel ? m.count - 1 : m.count;
    const int given = int(v.size());
    const double start = v.back();
    const int steps = real - given;
    for (int i = 1; i <= steps; ++i) {
        double x = start * std::pow(double(m.top) / start, double(i) / steps);
        long t = std::lround(x);
        if (t <= v.back())
            t = v.back() + 1;
        v.push_back(std::uint16_t(t));
    }
    if (m.sentinel)
        v.push_back(m.sentinel);
    return v;
}

} // namespace

std::vector<RegisteredMeter> meterTables()
{
    static const std::vector<std::vector<std::uint16_t>> built = [] {
        std::vector<std::vector<std::uint16_t>> all;
        for (const MeterScale& m : kMeters)
            all.push_back(build(m));
        return all;
    }();
    std::vector<RegisteredMeter> out(std::begin(kFixedMeters), std::end(kFixedMeters));
    for (std::size_t i = 0; i < kMeters.size(); ++i)
        out.push_back({kMeters[i].number, built[i].data(), int(built[i].size())});
    return out;
}

} // namespace NS_DisplayStringsData
