#include "FaderScale.h"

#include <cmath>
#include <limits>

namespace {

struct Point
{
    double x;
    double y;
};

// The level of a 10-bit position, in dB, at the corners of each law; linear in between.
// Position 0 is "off", below the first corner.
const Point kLevels10[] = {{1, -138}, {15, -96}, {33, -78}, {223, -40}, {423, -20}, {1023, 10}};
const Point kLevels00[] = {{1, -138},  {3, -134},  {35, -102}, {83, -78},
                           {223, -50}, {423, -30}, {1023, 0}};

// The 10-bit position of an 8-bit step, at the corners of each law; linear in between.
const Point kSteps10[] = {{0, 0}, {2, 15}, {64, 381}, {128, 584}, {207, 823}, {255, 1023}};
const Point kSteps00[] = {{0, 0},     {2, 7},     {64, 284},  {124, 512},
                          {128, 533}, {192, 781}, {255, 1023}};

template <std::size_t N>
double along(const Point (&points)[N], double x, bool inverse)
{
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const Point a = inverse ? Point{points[i].y, points[i].x} : points[i];
        const Point b = inverse ? Point{points[i + 1].y, points[i + 1].x} : points[i + 1];
        if (x <= b.x || i + 2 == N) {
            if (x <= a.x)
                return a.y;
            if (x >= b.x)
                return b.y;
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return 0;
}

} // namespace

double FaderScale::travel(int topDb, double db)
{
    const bool plus10 = topDb > 0;
    const double lowest = plus10 ? kLevels10[0].y : kLevels00[0].y;
    if (!(db >= lowest))
        return 0.0; // off, minus infinity included
    const double position = plus10 ? along(kLevels10, db, true) : along(kLevels00, db, true);
    const double step = plus10 ? along(kSteps10, position, true) : along(kSteps00, position, true);
    // The travel counts four positions a step, except that the last step is the very top.
    return step >= 255.0 ? 1.0 : 4.0 * step / 1023.0;
}

QList<FaderScale::Mark> FaderScale::marks(int topDb)
{
    struct Level
    {
        double db;
        bool labelled;
    };
    // Only as many numbers as a 5-pixel face can stack without touching; the levels between
    // them get a tick.
    static const Level plus10[] = {{10, true},   {5, true},   {0, true},   {-5, true},
                                   {-10, true},  {-20, true}, {-30, true}, {-40, true},
                                   {-50, false}, {-60, true}, {-70, false}};
    static const Level plus0[] = {{0, true},   {-5, true},  {-10, true},  {-20, true}, {-30, true},
                                  {-40, true}, {-50, true}, {-60, false}, {-70, false}};
    QList<Mark> out;
    auto add = [&](const Level* first, const Level* last) {
        for (const Level* l = first; l != last; ++l) {
            const QString text = QString::number(int(std::abs(l->db)));
            out.append({l->db, travel(topDb, l->db), l->labelled ? text : QString(), l->db == 0});
        }
    };
    if (topDb > 0)
        add(std::begin(plus10), std::end(plus10));
    else
        add(std::begin(plus0), std::end(plus0));
    out.append({-std::numeric_limits<double>::infinity(), 0.0, QString(QChar(0x221e)), false});
    return out;
}
