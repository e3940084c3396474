#include "EqCurveShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// Each bell is given by a few measured points (the attenuation ln(512 / v) at some distances
// from the centre) and its half width; between the points the attenuation follows a power of
// the distance, and beyond the last one the last power goes on. The peaking bells fall to 0 at
// both ends; the band-pass bells of the second mode keep a small tail. The shelf and low-pass
// shapes are interpolated linearly between measured entries.

namespace {

constexpr int kCentre = 127;
constexpr int kQSteps = 41;
constexpr double kTiny = 1e-5;
const double kLn2 = std::log(2.0);

// The measured figures stay in their columns.
// clang-format off

// The half width (distances from the centre still at 256 or more) of each Q step.
constexpr int kEqHalf[kQSteps] = {
     3,  3,  4,  4,  4,  5,  5,  6,  6,  7,  8,  9, 10, 11, 12, 13, 14, 16, 18, 19, 20,
    22, 24, 26, 27, 29, 31, 33, 35, 37, 38, 41, 43, 45, 46, 48, 50, 53, 55, 57, 58};
constexpr int kBpfHalf[kQSteps] = {
     3,  3,  3,  3,  4,  4,  5,  5,  6,  6,  7,  8,  8,  9, 10, 11, 12, 14, 16, 17, 18,
    20, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 44, 45, 47, 49, 52, 55, 56, 58};

// Measured values at the distances 1, 6, 12 and 24 for some Q steps; the steps between are
// interpolated.
constexpr std::array<int, 4> kProbes = {1, 6, 12, 24};
struct MeasuredRow
{
    int q;
    std::array<int, 4> values;
};
const std::vector<MeasuredRow> kEqMeasured = {
    // Q    d=1  d=6  d=12 d=24
    { 0, {409,  98,  29,   5}},
    {10, {496, 297, 157,  44}},
    {20, {510, 462, 370, 201}},
    {30, {511, 505, 486, 404}},
    {40, {511, 511, 509, 496}},
};
const std::vector<MeasuredRow> kBpfMeasured = {
    { 0, {383, 103,  51,  21}},
    {20, {509, 449, 341, 185}},
    {40, {512, 511, 508, 492}},
};

// More measured points (distance, value) of the narrowest bell.
struct MeasuredPoint
{
    int distance;
    int value;
};
const std::vector<MeasuredPoint> kEqExtra = {{2, 293}, {3, 215}, {4, 162}, {5, 125}, {7, 78}};
const std::vector<MeasuredPoint> kBpfExtra = {{2, 259}, {3, 190}, {4, 149}, {5, 122}, {7, 89}};

// The measured entries of the low shelf and the low pass; the high ones are their mirrors.
struct ShelfPoint
{
    int at;
    int lowShelf;
    int lowPass;
};
const std::vector<ShelfPoint> kShelfPoints = {
    // at  shelf   pass
    {  0, 511,     0},
    { 32, 511,     0},
    { 64, 511,     0},
    { 96, 508,     0},
    {112, 492,    -3},
    {120, 467,   -22},
    {127, 428,   -85},
    {134, 370,  -222},
    {142, 288,  -431},
    {158, 121,  -884},
    {190,   5, -1798},
    {222,   0, -1798},
    {255,   0, -1798},
};

// clang-format on

struct BellFamily
{
    const int* half;
    const std::vector<MeasuredRow>& measured;
    const std::vector<MeasuredPoint>& extra; // of Q step 0
    bool taper;
};

double attenuation(int v)
{
    return v > 0 ? std::max(std::log(512.0 / v), kTiny) : 30.0;
}

// The attenuations at the probe distances: measured, or interpolated on a log scale between
// the measured steps around.
std::array<double, 4> probeAttenuations(int q, const std::vector<MeasuredRow>& measured)
{
    std::array<double, 4> out{};
    const MeasuredRow* lo = nullptr;
    const MeasuredRow* hi = nullptr;
    for (const MeasuredRow& row : measured) {
        if (row.q == q) {
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = attenuation(row.values[i]);
            return out;
        }
        if (row.q < q && (!lo || row.q > lo->q))
            lo = &row;
        if (row.q > q && (!hi || row.q < hi->q))
            hi = &row;
    }
    const double w = double(q - lo->q) / double(hi->q - lo->q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double la = std::log(attenuation(lo->values[i]));
        const double lb = std::log(attenuation(hi->values[i]));
        out[i] = std::exp(la + (lb - la) * w);
    }
    return out;
}

bool isMeasured(int q, const std::vector<MeasuredRow>& measured)
{
    return std::any_of(measured.begin(), measured.end(),
                       [q](const MeasuredRow& row) { return row.q == q; });
}

EqShape bell(int q, const BellFamily& family, int tail)
{
    const int half = family.half[q];
    const bool exact = isMeasured(q, family.measured);
    const std::array<double, 4> probes = probeAttenuations(q, family.measured);

    std::map<double, double> points; // distance -> attenuation, by distance
    for (std::size_t i = 0; i < kProbes.size(); ++i)
        points[kProbes[i]] = probes[i];
    if (q == 0) {
        for (const MeasuredPoint& p : family.extra)
            points[p.distance] = attenuation(p.value);
    }
    const double edge = half - 0.5;
    // Points that contradict the half width are dropped (only interpolated ones can).
    for (auto it = points.begin(); it != points.end();) {
        if (exact || (it->first < edge) == (it->second < kLn2))
            ++it;
        else
            it = points.erase(it);
    }
    points[edge] = kLn2;
    // The attenuation never falls with the distance.
    std::vector<double> ds;
    std::vector<double> as;
    for (const auto& [d, a] : points) {
        ds.push_back(d);
        as.push_back(as.empty() ? a : std::max(a, as.back()));
    }

    const auto att = [&](int d) {
        if (d == 0)
            return 0.0;
        if (d <= ds[0])
            return as[0] * std::pow(d / ds[0], 2.0);
        std::size_t k = 0;
        while (k + 2 < ds.size() && d > ds[k + 1])
            ++k;
        const double la = std::log(as[k]);
        const double lb = std::log(as[k + 1]);
        const double p = (lb - la) / (std::log(ds[k + 1]) - std::log(ds[k]));
        return std::exp(la + p * (std::log(double(d)) - std::log(ds[k])));
    };

    std::array<int, 129> values{};
    for (int d = 0; d <= 128; ++d) {
        double v = 512.0 * std::exp(-att(d));
        if (family.taper)
            v *= d < 127 ? 1.0 - std::pow(d / 127.0, 8.0) : 0.0;
        int n = int(std::floor(v + 0.5));
        n = d < half ? std::max(n, 256) : std::min(n, 255);
        values[d] = std::max(n, tail);
    }
    // Not rising anywhere after the clamps.
    for (std::size_t d = 1; d < values.size(); ++d)
        values[d] = std::min(values[d], values[d - 1]);
    if (family.taper)
        values[127] = values[128] = 0;
    values[0] = 512;

    EqShape shape{};
    for (int i = 0; i < 256; ++i)
        shape[i] = values[std::abs(i - kCentre)];
    return shape;
}

// Linear between the measured entries, rounded half to even.
EqShape interpolated(int ShelfPoint::*value)
{
    EqShape shape{};
    for (int i = 0; i < 256; ++i) {
        for (std::size_t k = 0; k + 1 < kShelfPoints.size(); ++k) {
            const ShelfPoint& a = kShelfPoints[k];
            const ShelfPoint& b = kShelfPoints[k + 1];
            if (a.at <= i && i <= b.at) {
                const double t = double(i - a.at) / double(b.at - a.at);
                shape[i] = int(std::nearbyint(a.*value + (b.*value - a.*value) * t));
                break;
            }
        }
    }
    return shape;
}

EqShape mirrored(const EqShape& shape)
{
    EqShape out{};
    for (int j = 0; j < 256; ++j)
        out[j] = j <= 254 ? shape[254 - j] : shape[0];
    return out;
}

} // namespace

std::vector<EqShape> EqCurveShapes::eqShapes()
{
    const BellFamily family{kEqHalf, kEqMeasured, kEqExtra, true};
    std::vector<EqShape> shapes;
    for (int q = 0; q < kQSteps; ++q)
        shapes.push_back(bell(q, family, 0));
    const EqShape shelf = interpolated(&ShelfPoint::lowShelf);
    const EqShape lowPass = interpolated(&ShelfPoint::lowPass);
    shapes.push_back(shelf);
    shapes.push_back(mirrored(shelf));
    shapes.push_back(lowPass);
    shapes.push_back(mirrored(lowPass));
    return shapes;
}

std::vector<EqShape> EqCurveShapes::bandPassShapes()
{
    const BellFamily family{kBpfHalf, kBpfMeasured, kBpfExtra, false};
    std::vector<EqShape> shapes;
    // The wider bells keep a tail that grows with the Q step.
    for (int q = 0; q < kQSteps; ++q)
        shapes.push_back(bell(q, family, q < 20 ? 0 : 1 + (7 * (q - 20)) / 20));
    return shapes;
}
