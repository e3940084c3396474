/*
 * Turns the offset, angle, curve, speed and times of a parabolic movement into the source's
 * position frame by frame, the editing handles, a transit readout and a polyline in widget pixels.
 * The input is one PathParameters snapshot; results stay in members, except the frame positions,
 * which go to the caller's buffer. The handles and the pixel mapping depend on the zoom state, so
 * they have to be recomputed after it changes. calcPoints must run before calcParabolaPos, which
 * reads the start and end points it leaves behind.
 */
#include "spatialviews/CAutoDopplerFieldGeometry.h"

#include "graphs/TruncateTowardZero.h"
#include "spatialviews/CATDPMemProxy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AutoDopplerHelpers {

// The time words are copied as the proxy gives them; calcPoints masks them before use.
PathParameters PathParameters::read(const CATDPMemProxy& proxy)
{
    PathParameters p;
    p.offset = proxy.getOffsetPoint();
    p.angle = proxy.getAngle();
    p.curve = proxy.getCurve();
    p.transitPoint = proxy.getTransitPoint();
    p.speed = proxy.getSpeed();
    p.startTime = proxy.getStartTime();
    p.transitTime = proxy.getTransitTime();
    p.endTime = proxy.getEndTime();
    p.timeRefFrames = proxy.getTimeRefFrames();
    return p;
}

// With theta 0, a = 0.01 and o at the origin, t = 10 gives (10, 1); at 90 degrees the same t gives
// about (1, -10).
Vector2<double> parabolaFunc(double t, double theta, double a, const Vector2<double>& o)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return {o.x + t * c + a * t * t * s, o.y + a * t * t * c - t * s};
}

// Inverts parabolaFunc: for a point on the path the two a t^2 terms cancel and t remains, so the
// curvature is not needed. A point beside the path gets the parameter of its projection onto the
// axis.
double pathParameterOf(const Vector2<double>& q, double theta, const Vector2<double>& o)
{
    return (q.x - o.x) * std::cos(theta) - (q.y - o.y) * std::sin(theta);
}

// Bearings to the right are positive and to the left negative: (30, 50) gives 30.96, cut to 30,
// and (-30, 50) gives -30.
int bearingOf(const Vector2<double>& p, int previous)
{
    if (p.x > 0)
        return truncateTowardZero(90.0 - std::atan(p.y / p.x) * 180.0 / Pi);
    if (p.x < 0)
        return truncateTowardZero(-(std::atan(p.y / p.x) * 180.0 / Pi + 90.0));
    // With x = 0 the quotient y / x is unusable, so straight behind and straight ahead are fixed
    // values.
    if (p.y < 0)
        return 180;
    if (p.y > 0)
        return 0;
    return previous;
}

CAutoDopplerFieldGeometry::CAutoDopplerFieldGeometry()
{
    setZoom(100.0);
}

// --- zoom ---

void CAutoDopplerFieldGeometry::setZoom(double sliderValue)
{
    m_zoomSliderValue = sliderValue;
    // Each 100/6 slider steps down double the factor. Slider 50 gives 2^3 = 8, hence level 3, a
    // 200 decimetre grid and a visible width of 1600.
    m_zoomFactor = std::pow(2.0, (sliderValue - 100.0) * -6.0 / 100.0);
    // Needs m_zoomFactor already stored, because getAreaSize reads the member and not the
    // argument; the grid lookup in turn needs the new level.
    getZoom(m_zoomFactor);
    m_gridInterval = ZoomRange[m_zoomLevel].grid;
    getAreaSize(m_zoomLevel);
}

void CAutoDopplerFieldGeometry::getZoom(double z)
{
    // An exact power of two belongs to the lower level: 2.0 is level 1, 2.1 is level 2. Slider 101
    // gives about 0.96, which matches no branch.
    if (z == 1.0)
        m_zoomLevel = 0;
    else if (z > 1.0 && z <= 2.0)
        m_zoomLevel = 1;
    else if (z > 2.0 && z <= 4.0)
        m_zoomLevel = 2;
    else if (z > 4.0 && z <= 8.0)
        m_zoomLevel = 3;
    else if (z > 8.0 && z <= 16.0)
        m_zoomLevel = 4;
    else if (z > 16.0 && z <= 32.0)
        m_zoomLevel = 5;
    else if (z > 32.0 && z <= 64.0)
        m_zoomLevel = 6;
    getAreaSize(m_zoomLevel);
}

void CAutoDopplerFieldGeometry::getAreaSize(int level)
{
    level = std::clamp(level, 0, ZoomLevels - 1);
    m_areaSize = ZoomRange[level].width;
    // The visible width follows the factor smoothly instead of jumping between table rows. Slider
    // 60 gives a factor of about 5.28, so v is about 1056 where the row says 1600, and the scale
    // is about 12.1.
    const double v = ZoomMin * m_zoomFactor;
    if (v >= ZoomMax) {
        m_zoomScale = 1.0;
    } else {
        m_areaSize = v;
        m_zoomScale = ZoomMax / v;
    }
}

int CAutoDopplerFieldGeometry::zoomFitSliderValue(const Vector2<double>& start,
                                                  const Vector2<double>& transit,
                                                  const Vector2<double>& end)
{
    long m = 0;
    for (const Vector2<double>& p : {start, transit, end})
        m = std::max({m, std::labs(truncateTowardZero(p.x)), std::labs(truncateTowardZero(p.y))});
    // Stays at 64 when the farthest coordinate exceeds 3200 decimetres and no bound in the loop
    // holds it.
    double z = 64.0;
    for (double bound = 100.0, f = 1.0; bound <= 3200.0; bound *= 2.0, f *= 2.0) {
        if (m <= bound) {
            z = f;
            break;
        }
    }
    // A farthest coordinate of 300 stops at bound 400 with z = 4, so the result is -33.3 + 101 =
    // 67.7, cut to 67.
    return truncateTowardZero(std::log10(z) / std::log10(2.0) / -6.0 * 100.0 + 101.0);
}

// --- mapping ---

int CAutoDopplerFieldGeometry::logicalXToDeviceX(double x) const
{
    // The plane's origin lands on DAreaCenter: 21 + 123 (from 123.5) = 144 across, and likewise 23
    // + 119 = 142 down.
    return DAreaLeft +
           truncateTowardZero((x * m_zoomScale + AreaRectMax) * DAreaWidth / (AreaRectMax * 2));
}

int CAutoDopplerFieldGeometry::logicalYToDeviceY(double y) const
{
    // y is negated because it grows to the front in the plane but downwards on the screen.
    return DAreaTop +
           truncateTowardZero((-y * m_zoomScale + AreaRectMax) * DAreaHeight / (AreaRectMax * 2));
}

QPoint CAutoDopplerFieldGeometry::logicalToDevice(const Vector2<double>& p) const
{
    return QPoint(logicalXToDeviceX(p.x), logicalYToDeviceY(p.y));
}

double CAutoDopplerFieldGeometry::deviceXToLogicalX(int x) const
{
    return (AreaRectMin + double(x - DAreaLeft) * (AreaRectMax * 2) / DAreaWidth) / m_zoomScale;
}

double CAutoDopplerFieldGeometry::deviceYToLogicalY(int y) const
{
    return -(AreaRectMin + double(y - DAreaTop) * (AreaRectMax * 2) / DAreaHeight) / m_zoomScale;
}

Vector2<double> CAutoDopplerFieldGeometry::deviceToLogical(const QPoint& p) const
{
    return {deviceXToLogicalX(p.x()), deviceYToLogicalY(p.y())};
}

double CAutoDopplerFieldGeometry::deviceLengthToLogicalLength(int n) const
{
    // The x of a column n pixels right of the centre serves as a length, since the origin is drawn
    // in the centre column. The result depends on the current zoom scale.
    return deviceXToLogicalX(DAreaCenter().x() + n);
}

// --- the walk ---

struct CAutoDopplerFieldGeometry::WalkState
{
    // theta, a, o and v stay fixed during a walk, while t, h and r move with it.
    double theta;
    double a;
    Vector2<double> o;
    double v; // decimetres of chord per frame
    double t; // where the walk stands on the path
    // After a frame ends between two samples this lies on the chord, so it can differ from a * t *
    // t; point() uses t alone and stays on the parabola.
    double h; // height of the last sample
    double r; // distance left in the current frame
    bool exhausted = false;

    Vector2<double> point() const { return parabolaFunc(t, theta, a, o); }
    Vector2<double> pointAt(double tau) const { return parabolaFunc(tau, theta, a, o); }
};

// Steps outwards from the transit, frame by frame, spending v decimetres of chord length in each.
// Frame numbers count from the transit, negative before it; calcPoints handles frame 0 itself, so
// n begins at 1 or -1.
void CAutoDopplerFieldGeometry::walk(WalkState& w, Walk kind, long fS, long fE,
                                     SoundSourcePosBuffer& q)
{
    const bool forward = kind == Walk::ForwardAfterTransit || kind == Walk::Forward;
    const double dir = forward ? 1.0 : -1.0;
    const long first = forward ? 1 : -1;
    const long last = forward ? fE : fS;
    auto clamped = [&] {
        // The walk may run far beyond the drawn range, but the start and end points are held at
        // its limit.
        if (forward && w.t > AreaPQRectMax)
            return w.pointAt(AreaPQRectMax);
        if (!forward && w.t < AreaPQRectMin)
            return w.pointAt(AreaPQRectMin);
        return w.point();
    };
    auto keep = [&](const Vector2<double>& p) {
        // Backward walks add at the front, so the buffer is in time order whichever way the path
        // is walked.
        if (forward)
            q.push_back(p);
        else
            q.push_front(p);
    };

    for (long n = first; forward ? n <= last : n >= last; n += first) {
        // Sample the path a unit of parameter at a time until the frame's distance is used up.
        double tau = 0.0, d = 0.0;
        bool reached = false;
        while (!w.exhausted) {
            tau = w.t + dir;
            if (tau >= AreaCalcLimitRectMax || tau <= AreaCalcLimitRectMin) {
                // A walk that can never cover its distance ends without the later frames.
                w.exhausted = true;
                // The start or end not yet met keeps its flag false and its point from an earlier
                // computation.
                break;
            }
            const double along = tau - w.t;
            const double rise = w.a * tau * tau - w.h;
            // On a straight path d is 1; with a = 0.01 the step from 100 to 101 rises 2.01 and
            // costs about 2.25. Since along is one unit, d cannot be zero in the divisions below.
            d = std::sqrt(along * along + rise * rise);
            if (d > w.r) {
                reached = true;
                break;
            }
            w.r -= d;
            w.t = tau;
            w.h = w.a * tau * tau;
        }
        if (!reached)
            return;

        bool advance = true;
        switch (kind) {
        case Walk::ForwardAfterTransit:
            // Frames before the start store nothing but still advance the walk.
            if (n < fS) {
            } else if (fS == fE && n == fS) {
                // This case has to come before the test for fS alone, which would set the start
                // and leave the end unset.
                m_startReached = m_endReached = true;
                m_startPoint = m_endPoint = clamped();
                // Leaves w where it is, because calcPoints may still add w.point() to an empty
                // buffer.
                advance = false;
            } else if (n == fS) {
                keep(w.point());
                m_startReached = true;
                m_startPoint = clamped();
            } else if (n == fE) {
                keep(w.point());
                m_endReached = true;
                m_endPoint = clamped();
                advance = false;
            } else {
                keep(w.point());
            }
            break;
        case Walk::Forward:
            keep(w.point());
            if (n == fE) {
                m_endReached = true;
                m_endPoint = clamped();
                advance = false;
            }
            break;
        case Walk::Backward:
            keep(w.point());
            if (n == fS) {
                m_startReached = true;
                m_startPoint = clamped();
                advance = false;
            }
            break;
        case Walk::BackwardToEnd:
            if (n > fE) {
            } else if (fS == fE && n == fS) {
                m_startReached = m_endReached = true;
                m_startPoint = m_endPoint = clamped();
                advance = false;
            } else if (n == fE) {
                keep(w.point());
                m_endReached = true;
                m_endPoint = clamped();
            } else if (n == fS) {
                keep(w.point());
                m_startReached = true;
                m_startPoint = clamped();
                advance = false;
            } else {
                keep(w.point());
            }
            break;
        }
        if (advance) {
            // On to the exact point on the chord where the frame's distance ends.
            w.h += w.r * (w.a * tau * tau - w.h) / d;
            // The cases above have stored the last sample; only now does t move to the end of the
            // frame's distance. On a straight path with v = 2.5 the first frame stores u + 2, then
            // t becomes u + 2.5.
            w.t += w.r * (tau - w.t) / d;
            w.r = w.v;
        }
    }
}

void CAutoDopplerFieldGeometry::calcPoints(const PathParameters& p, SoundSourcePosBuffer& q)
{
    const double theta = p.theta();
    const double a = p.curvature();
    const int fps = framesPerSecond(p.timeRefFrames);
    m_startReached = m_endReached = false;
    // Converts km/h to decimetres per frame: 9 km/h at 25 frames per second gives 1.
    const double v = 10000.0 * p.speed / (3600.0 * fps);
    const Vector2<double> transit = p.transitPoint;
    const double u = pathParameterOf(transit, theta, p.offset);
    const Vector2<double> atTransit = parabolaFunc(u, theta, a, p.offset);
    q.clear();

    // The start word also carries its trigger in bit 27, which must not enter the tick
    // differences.
    const long s = p.startTime & CATDPMemProxy::TimeMask;
    const long tt = p.transitTime & CATDPMemProxy::TimeMask;
    const long e = p.endTime & CATDPMemProxy::TimeMask;
    const long fS = framesOfTicks(s - tt, p.timeRefFrames);
    const long fE = framesOfTicks(e - tt, p.timeRefFrames);

    if (fS == 0) {
        m_startReached = true;
        m_startPoint = transit;
        q.push_front(atTransit);
    }
    if (fE == 0) {
        m_endReached = true;
        m_endPoint = transit;
        // When the start is on frame 0 as well, the transit position is already in the buffer.
        if (fS != 0)
            q.push_front(atTransit);
    }
    if (fS == 0 && fE == 0)
        return;

    // The walk begins at the transit with a full frame's distance to spend.
    WalkState w{theta, a, p.offset, v, u, a * u * u, v};
    if (s > tt) {
        walk(w, Walk::ForwardAfterTransit, fS, fE, q);
    } else if (tt < e) {
        walk(w, Walk::Backward, fS, fE, q);
        // Joins the two halves. With fS = -50 and fE = 25 the buffer gets 50 + 1 + 25 = 76
        // positions; if either is 0, the transit position was added above.
        if (fS != 0 && fE != 0)
            q.push_back(atTransit);
        // The backward walk has moved the state, so the forward one needs a fresh start at the
        // transit.
        w = WalkState{theta, a, p.offset, v, u, a * u * u, v};
        walk(w, Walk::Forward, fS, fE, q);
    } else {
        walk(w, Walk::BackwardToEnd, fS, fE, q);
    }
    // A start and end on the same frame away from the transit store nothing in walk, so their
    // single position is added here. The buffer is thus never left empty.
    if (q.empty())
        q.push_back(w.point());
}

void CAutoDopplerFieldGeometry::calcPoints(CATDPMemProxy& proxy)
{
    // Updates only the path positions; the handles, readout and polyline keep their values until
    // calcFieldArea.
    calcPoints(PathParameters::read(proxy), proxy.soundSourcePosBuffer());
    proxy.setStartPoint(m_startPoint);
    proxy.setEndPoint(m_endPoint);
}

// --- handles, readout, polyline ---

void CAutoDopplerFieldGeometry::calcClossPoint(const PathParameters& p)
{
    // The guide circle's pixel radius in decimetres at the current visible width.
    const double l = CurveHandleGuideCircleRadius * m_areaSize / DAreaWidth;
    const double a = p.curvature();
    double th = l;
    if (a > 0)
        th = std::sqrt((std::sqrt(l * l + 1.0 / (4.0 * a * a)) - 1.0 / (2.0 * a)) / a);
    else if (a < 0)
        th = std::sqrt((std::sqrt(l * l + 1.0 / (4.0 * a * a)) + 1.0 / (2.0 * a)) / -a);
    m_curveHandlePlus = parabolaFunc(th, p.theta(), a, p.offset);
    m_curveHandleMinus = parabolaFunc(-th, p.theta(), a, p.offset);
}

void CAutoDopplerFieldGeometry::calcAngPoint(const PathParameters& p)
{
    const double l = deviceLengthToLogicalLength(AngleHandleGuideCircleRadius);
    const double theta = p.theta();
    // The concave side of the path; for a straight path the (sin, cos) side.
    const double side = p.curve >= 64 ? 1.0 : -1.0;
    // (sin theta, cos theta) is the path's normal at the vertex, so the handle changes sides when
    // the curve word drops below 64.
    m_rotationHandle = {p.offset.x + side * l * std::sin(theta),
                        p.offset.y + side * l * std::cos(theta)};
}

void CAutoDopplerFieldGeometry::calcTransit(const PathParameters& p)
{
    const Vector2<double> t = p.transitPoint;
    // Passing the old bearing keeps the readout steady while the transit point is on the listener.
    m_transitBearing = bearingOf(t, m_transitBearing);
    m_transitDistance = truncateTowardZero(std::sqrt(t.x * t.x + t.y * t.y));
}

void CAutoDopplerFieldGeometry::calcParabolaPos(const PathParameters& p)
{
    const double step = ZoomRange[m_zoomLevel].polylineStep;
    const int n = truncateTowardZero(28000.0 / step);
    const double theta = p.theta();
    const double a = p.curvature();
    const double tS = pathParameterOf(m_startPoint, theta, p.offset);
    const double tE = pathParameterOf(m_endPoint, theta, p.offset);
    m_parabolaPoints.clear();
    // The last pass can begin with n - 1 points and append three, which makes n + 2.
    m_parabolaPoints.reserve(n + 2);
    for (double tau = AreaPQRectMin; tau <= AreaPQRectMax && m_parabolaPoints.size() < n;
         tau += step) {
        m_parabolaPoints.append(logicalToDevice(parabolaFunc(tau, theta, a, p.offset)));
        // The start and end points as exact vertices, where the travelled part's colour
        // begins and ends.
        if (tau < tS && tS < tau + step)
            m_parabolaPoints.append(logicalToDevice(m_startPoint));
        if (tau < tE && tE < tau + step)
            m_parabolaPoints.append(logicalToDevice(m_endPoint));
    }
}

void CAutoDopplerFieldGeometry::calcFieldArea(const PathParameters& p, SoundSourcePosBuffer& q)
{
    calcPoints(p, q);
    calcClossPoint(p);
    calcAngPoint(p);
    calcTransit(p);
    calcParabolaPos(p);
}

void CAutoDopplerFieldGeometry::calcFieldArea(CATDPMemProxy& proxy)
{
    // One snapshot serves all the steps, and the proxy gets the start and end points only after
    // they are done.
    const PathParameters p = PathParameters::read(proxy);
    calcFieldArea(p, proxy.soundSourcePosBuffer());
    proxy.setStartPoint(m_startPoint);
    proxy.setEndPoint(m_endPoint);
}

} // namespace AutoDopplerHelpers
