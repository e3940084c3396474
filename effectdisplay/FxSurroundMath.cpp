/*
 * Works out whole-degree directions, room limits, the closest point of a straight or curved path,
 * and bounded times. The functions keep no state between calls and share only constant tables. A
 * direction goes from fxFacingDirection through fxAtan2 to the angle table. fxClosestApproach gets
 * its curvature from fxCurvature and, when one real solution exists, uses the cube roots.
 * fxSnapDegree bounds its arguments before fxSnapToStep rounds.
 */
#include "effectdisplay/FxSurroundMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>

const std::uint8_t aAtanTbl[129] = {
    0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  8,  9,  9,
    10, 10, 11, 11, 11, 12, 12, 13, 13, 14, 14, 14, 15, 15, 16, 16, 17, 17, 17, 18, 18, 19,
    19, 19, 20, 20, 21, 21, 21, 22, 22, 22, 23, 23, 24, 24, 24, 25, 25, 25, 26, 26, 27, 27,
    27, 28, 28, 28, 29, 29, 29, 30, 30, 30, 31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34,
    35, 35, 35, 35, 36, 36, 36, 37, 37, 37, 37, 38, 38, 38, 39, 39, 39, 39, 40, 40, 40, 40,
    41, 41, 41, 41, 42, 42, 42, 42, 43, 43, 43, 43, 44, 44, 44, 44, 45, 45, 45};

const std::uint16_t aStepTbl[11] = {1, 2, 3, 6, 10, 20, 30, 45, 60, 90, 120};

namespace {

// The table angle of the ratio 128 x smaller / larger; the caller passes larger >= smaller > 0
// or smaller = 0.
int tableAngle(long long smaller, long long larger)
{
    if (larger <= 0)
        return 0;
    return aAtanTbl[std::clamp<long long>(128 * smaller / larger, 0, 128)];
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

int fxAtan2(int ia, int ib)
{
    // 64 bits so that the negation of the most negative int is defined.
    const long long a = ia;
    const long long b = ib;
    if (a == 0)
        return b > 0 ? 0 : 180;
    // The table covers only 0 to 45 degrees, so the smaller leg always goes first and the rest is
    // measured back from the next axis: (1, 2) gives index 64 and 27 degrees, (2, 1) gives 90 - 27
    // = 63.
    if (a > 0 && b >= 0)
        return a < b ? tableAngle(a, b) : 90 - tableAngle(b, a);
    if (a < 0 && b >= 0)
        // A table angle of 0 just below the 0-degree axis is that axis itself.
        return b <= -a ? 270 + tableAngle(b, -a) : (360 - tableAngle(-a, b)) % 360;
    if (a < 0 && b < 0)
        return a >= b ? 180 + tableAngle(-a, -b) : 270 - tableAngle(-b, -a);
    // a > 0, b < 0
    return a >= -b ? 90 + tableAngle(-b, a) : 180 - tableAngle(a, -b);
}

double fxCubeRoot(double x)
{
    if (x == 0 || std::isnan(x))
        return x == 0 ? 0 : x;
    const double m = std::fabs(x);
    if (std::isinf(m))
        return x;
    // The larger of m and 1 is never below the root, which the falling sequence needs. For m = 8
    // it starts at 8 and the first step gives about 4.09.
    double r = std::max(m, 1.0);
    // Newton-like steps from above; the sequence falls toward the root and stops when it no
    // longer falls.
    for (;;) {
        const double next = r + (m - r * r * r) / (2 * r * r + m / r);
        if (!(next < r))
            break;
        r = next;
    }
    return x < 0 ? -r : r;
}

long double fxLongCubeRoot(double x)
{
    if (x == 0)
        return 0;
    const long double r = fxCubeRoot(x);
    if (r == 0 || !std::isfinite(r))
        return r;
    return ((long double)x / (r * r) + 2 * r) / 3;
}

FxRoomLimits fxRoomLimits(int aspect)
{
    const int a = std::clamp(aspect, 0, 60);
    const int span = a > 29 ? a - 20 : 40 - a;
    // Shifting by 11, adding 1 and shifting once more rounds to the nearest whole. Span 10 gives h
    // = 63, the full 0 to 126; span 40 gives h = 10, thus 53 to 73.
    const int h = ((((10240 / span) * 280 - 28735) >> 11) + 1) >> 1;
    if (a > 29)
        return {63 - h, 63 + h, 0, 126};
    return {0, 126, 63 - h, 63 + h};
}

int fxFacingDirection(int fromLR, int fromFR, int toLR, int toFR)
{
    long long dFR = (long long)toFR - fromFR;
    long long dLR = (long long)toLR - fromLR;
    // Only the direction counts: halve a difference too wide for the angle's arguments.
    while (dFR > INT_MAX || dFR < -INT_MAX || dLR > INT_MAX || dLR < -INT_MAX) {
        dFR /= 2;
        dLR /= 2;
    }
    // 630 is 270 plus a full turn, which keeps the left side of % positive. Equal points give
    // fxAtan2 = 180, thus 90.
    return (630 - fxAtan2(int(dFR), int(dLR))) % 360;
}

double fxCurvature(int curve)
{
    // The size doubles every 8 steps away from 64 and mirrors around it: 0 gives -0.0025, 128
    // gives 0.0025.
    if (curve < 64)
        return -std::pow(2.0, (-8 - curve) / 8.0) / 200;
    if (curve > 64)
        return std::pow(2.0, (curve - 136) / 8.0) / 200;
    return 0.0;
}

bool fxClosestApproach(int inflLR, int inflFR, int angle, int curve, FxApproach* out)
{
    const double x = inflLR - 3200;
    const double y = inflFR - 3200;
    const double theta = (180 - angle) * kPi / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = fxCurvature(curve);

    // The listener in the path's own frame, as the console computes it.
    const float P = float(-x * c - y * s);
    const float Q = float(x * s - y * c);

    double t = P;
    // The path is (t, k * t * t) in its own frame. Setting the derivative of the squared distance
    // to (P, Q) to zero gives t^3 + p * t = q. A straight path keeps t = P, since k = 0 would
    // divide by zero.
    if (k != 0) {
        const double p = (1 - 2 * k * Q) / (2 * k * k);
        const double q = P / (2 * k * k);
        const double D = (q / 2) * (q / 2) + (p / 3) * (p / 3) * (p / 3);
        if (D >= 0) {
            const double sd = std::sqrt(D);
            t = double(fxLongCubeRoot(q / 2 + sd) - fxLongCubeRoot(sd - q / 2));
        } else {
            using C = std::complex<double>;
            const double si = std::sqrt(-D);
            const C z1 = std::pow(C(q / 2, si), 1.0 / 3);
            const C z2 = std::pow(C(q / 2, -si), 1.0 / 3);
            const C w(-0.5, std::sqrt(3.0) / 2);
            const C roots[3] = {z1 * w + z2 * w * w, z1 * w * w + z2 * w, z1 + z2};
            double dist[3];
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(roots[i].imag()) >= 1e-10) {
                    dist[i] = -1;
                    continue;
                }
                const double r = roots[i].real();
                dist[i] = (r - P) * (r - P) + (k * r * r - Q) * (k * r * r - Q);
            }
            if (dist[0] < 0 && dist[1] < 0 && dist[2] < 0)
                return false;
            const double tA = roots[0].real(), tB = roots[1].real(), tC = roots[2].real();
            const double dA = dist[0], dB = dist[1], dC = dist[2];
            auto close = [](double u, double v) { return std::fabs(u - v) < 1.0; };
            // Squared distances less than 1.0 apart count as a tie. If the third root ties with
            // one root and beats the other, the smaller t of the tied pair wins.
            if (!close(dC, dA) && dC < dA && !close(dC, dB) && dC < dB)
                t = tC;
            else if (close(dC, dA) && !close(dC, dB) && dC < dB)
                t = std::min(tC, tA);
            else if (close(dC, dB) && !close(dC, dA) && dC < dA)
                t = std::min(tC, tB);
            else
                t = dA < dB ? tA : tB;
        }
    }
    const double X = x + t * c - k * t * t * s;
    const double Y = y + t * s + k * t * t * c;
    if (!std::isfinite(X) || !std::isfinite(Y))
        return false;
    // The stored words are 14-bit.
    out->x = int(std::clamp(std::trunc(X + 6400), 0.0, 16383.0));
    out->y = int(std::clamp(std::trunc(Y + 6400), 0.0, 16383.0));
    return true;
}

int fxSnapDegree(int degree, int degStep)
{
    return fxSnapToStep(std::clamp(degree, 0, 359), aStepTbl[std::clamp(degStep, 0, 10)]);
}

int fxSnapToStep(int degree, int step)
{
    const int s = std::max(1, step);
    const int r = degree % s;
    // An exact half goes up, and 360 wraps to 0: 359 with step 6 leaves 5, moves up to 360 and
    // returns 0.
    const int snapped = (2 * r < s ? degree - r : degree - r + s) % 360;
    return snapped < 0 ? snapped + 360 : snapped;
}

FxAdopTimes fxAdopTimes(FxAdopTimes t, std::int32_t startOffset, std::int32_t endOffset, int frame,
                        bool passMoved)
{
    const bool frame25 = frame == 25;
    // The last frame before 23:40:00, 23:59:20 and 24:00:00.
    if (t.pass > 51119999)
        t.pass = frame25 ? 51119975 : 51119980;
    if (t.pass < 0)
        t.pass = 0;
    if (passMoved) {
        t.start = std::int32_t(
            std::clamp<long long>((long long)t.pass + startOffset, INT32_MIN, INT32_MAX));
        t.end = std::int32_t(
            std::clamp<long long>((long long)t.pass + endOffset, INT32_MIN, INT32_MAX));
    }
    // The end lies from the pass to two minutes after it, less a frame.
    t.end = std::max(t.end, t.pass);
    // The pass must already be bounded here, as both limits are measured from it. With pass 100
    // and frame 20, an end of 80100 becomes 72080.
    t.end = std::min(t.end, t.pass - frame + 72000);
    if (t.end > 51191999)
        t.end = frame25 ? 51191975 : 51191980;
    // The start lies within twenty minutes of the pass, in the day.
    t.start = std::clamp(t.start, t.pass - 720000, t.pass + 720000);
    if (t.start < 0)
        t.start = 0;
    if (t.start > 51839999)
        t.start = frame25 ? 51839975 : 51839980;
    return t;
}
