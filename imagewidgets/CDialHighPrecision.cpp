/*
 * Adds to CDial a drag that can run in fine steps, turn counter-clockwise and be gripped opposite
 * the mark. A press sets up the drag in startDrag, in global coordinates; mousePressMoveTrace then
 * hands later positions, mirrored or reflected as needed, to traceTo. Holding Shift with high
 * precision on applies the magnification, and releasing it lets the knob catch up with the
 * pointer. A placeholder is painted where a picture failed to load.
 */
#include "imagewidgets/CDialHighPrecision.h"

#include "imagewidgets/ImageStrip.h"
#include "widgets/NS_Saturate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// A grip this close to the side facing away from the mark counts as gripping the mark.
constexpr double kOppositeSpread = 0.3141592653589793;

// Wraps v into the range above -half and up to half. Truncation rounds towards zero, so half is
// added with v's sign: for half 180, 270 gives trunc(450 / 360) = 1 and becomes -90, while -270
// becomes 90. Both -180 and 180 end as 180, so a direction has one value.
double normalise(double v, double half)
{
    const double sign = v > 0 ? 1.0 : -1.0;
    double r = v - 2 * half * std::trunc((v + half * sign) / (2 * half));
    if (r == -half)
        r = half;
    return r;
}

// The angular distance between two directions, in radians.
double angularDistance(double a, double b)
{
    // Without the wrap, 170 and -170 degrees would seem 340 apart instead of 20.
    return std::fabs(normalise(a - b, kPi));
}

} // namespace

CDialHighPrecision::CDialHighPrecision(QWidget* parent, const char* name, Qt3::WFlags f)
    : CDial(parent, name, f)
{
}

CDialHighPrecision::~CDialHighPrecision() = default;

double CDialHighPrecision::adjustDegree(double d)
{
    return normalise(d, 180.0);
}

double CDialHighPrecision::adjustRadian(double r)
{
    return normalise(r, kPi);
}

double CDialHighPrecision::Degree(double r)
{
    return adjustDegree(r * 180.0 / kPi);
}

double CDialHighPrecision::Radian(double d)
{
    return adjustRadian(d * kPi / 180.0);
}

bool CDialHighPrecision::CalcAngle(double x, double y, double& out) const
{
    double a = 0;
    // On failure out is left untouched, so callers must test the result before using it.
    if (!CDial::CalcAngle(x, y, a))
        return false;
    out = adjustRadian(a);
    return true;
}

double CDialHighPrecision::offsetDegree(double d) const
{
    // Counter-clockwise angles are mirrored left to right: 30 degrees becomes 150, while 90 and
    // -90 stay.
    return m_clockwise ? d : adjustDegree(180.0 - d);
}

// --- settings ---

void CDialHighPrecision::setMinDegree(double d)
{
    m_minDegree = adjustDegree(d);
}

void CDialHighPrecision::setMaxDegree(double d)
{
    m_maxDegree = adjustDegree(d);
}

void CDialHighPrecision::setHighPrecision(bool on)
{
    m_highPrecision = on;
}

void CDialHighPrecision::setMagnification(double m)
{
    m_magnification = m;
}

void CDialHighPrecision::setClockwise(bool on)
{
    m_clockwise = on;
}

void CDialHighPrecision::setOpposite(bool on)
{
    m_opposite = on;
}

void CDialHighPrecision::setEffective(const QRect& r)
{
    m_effective = r;
}

void CDialHighPrecision::setEffectiveScope1(const QRect& r)
{
    m_scopes[0] = r;
}

void CDialHighPrecision::setEffectiveScope2(const QRect& r)
{
    m_scopes[1] = r;
}

void CDialHighPrecision::setEffectiveScope3(const QRect& r)
{
    m_scopes[2] = r;
}

void CDialHighPrecision::setEffectiveScope4(const QRect& r)
{
    m_scopes[3] = r;
}

void CDialHighPrecision::adjustParams()
{
    CDial::adjustParams();
    const QStringList names = imageList().split(QLatin1Char(';'));
    const QList<QPixmap>& loaded = pictures();
    for (int i = 0; i < loaded.size() && i < names.size(); ++i) {
        if (loaded.at(i).isNull())
            ImageStrip::reportMissing(names.at(i));
    }
    repaint();
}

bool CDialHighPrecision::pictureMissing() const
{
    const QList<QPixmap>& loaded = pictures();
    if (loaded.isEmpty())
        return false;
    // With imageLookup on, the first picture alone decides. Otherwise an index past the loaded
    // list counts as missing, a negative one does not.
    if (imageLookup())
        return loaded.first().isNull();
    const int k = currentIndex();
    return k >= 0 && (k >= loaded.size() || loaded.at(k).isNull());
}

void CDialHighPrecision::paintEvent(QPaintEvent* e)
{
    CDial::paintEvent(e);
    if (!isEnabled() || !pictureMissing())
        return;
    QPainter p(this);
    ImageStrip::drawPlaceholder(p, rect());
}

// --- dragging ---

int CDialHighPrecision::valueFromDegrees(double degrees) const
{
    // Maps the arc linearly onto the value range and rounds: with -150 to 150 degrees for 0 to
    // 100, 2 degrees gives 152 * 100 / 300 = 50.67 and so 51. A zero arc is caught first because
    // it is the divisor.
    const double from = minD();
    const double arc = maxD() - from;
    if (arc == 0)
        return minimum();
    const double span = double(maximum()) - double(minimum());
    return NS_Saturate::toInt(double(minimum()) + std::trunc((degrees - from) * span / arc + 0.5));
}

QPointF CDialHighPrecision::dragPoint(const QPointF& global) const
{
    QPointF p = global;
    // Mirrors the point about the centre's height, so one set of arithmetic serves both
    // directions. With m_cy 200, y 230 becomes 170; m_cy must be set before this is called.
    if (!m_clockwise)
        p.setY(p.y() - 2 * (p.y() - m_cy));
    return p;
}

void CDialHighPrecision::startDrag(QMouseEvent* e, double minAngle, double maxAngle, double theta,
                                   bool fromTip)
{
    QPoint centre(width() / 2, height() / 2);
    // QRect::right() is the last pixel inside, hence the + 1: an area from 10 to 49 has its centre
    // at 10 + 40 / 2 = 30.
    if (effectiveValid())
        centre = QPoint(m_effective.left() + (m_effective.right() - m_effective.left() + 1) / 2,
                        m_effective.top() + (m_effective.bottom() - m_effective.top() + 1) / 2);
    const QPoint global = mapToGlobal(centre);
    m_cx = global.x();
    m_cy = global.y();
    m_minAngle = minAngle;
    m_maxAngle = maxAngle;
    m_pressAngle = m_angle = theta;

    QPointF p = dragPoint(e->globalPosition());
    m_oppositeGrab = false;
    double pointerAngle = 0;
    if (m_opposite && CalcAngle(p.x(), p.y(), pointerAngle)) {
        // Half a turn is taken off so that the grip compares directly with the mark: with the mark
        // at 0 and the pointer at 170 degrees, away is -10, within the 18 allowed.
        const double away = adjustRadian(pointerAngle - kPi);
        const double lo = adjustRadian(m_angle - kOppositeSpread);
        const double hi = adjustRadian(m_angle + kOppositeSpread);
        // The window may straddle the half turn, where the normalised ends swap.
        const bool within = lo < hi ? (away > lo && away < hi) : (away > lo || away < hi);
        // The grip is reflected through the centre, as if the mark itself were held;
        // mousePressMoveTrace repeats this during the drag.
        if (within) {
            m_oppositeGrab = true;
            p = QPointF(p.x() - 2 * (p.x() - m_cx), p.y() - 2 * (p.y() - m_cy));
        }
    }
    m_pointerX = p.x();
    m_pointerY = p.y();
    setTipAt(m_angle);
    m_px = p.x();
    m_py = p.y();
    m_grabOffset = 0;
    m_fromTip = fromTip;
    // Remembers the angle from grip to mark, which keyReleaseEvent adds back: a mark at 30 gripped
    // at 50 degrees gives -20.
    if (!fromTip && CalcAngle(p.x(), p.y(), pointerAngle))
        m_grabOffset = m_pressAngle - pointerAngle;
}

double CDialHighPrecision::mousePressMoveStart(QMouseEvent* e, double minDeg, double maxDeg,
                                               bool fromTip)
{
    // The mark's angle follows from the value: 25 in 0 to 100 on an arc from -150 to 150 degrees
    // gives 25 * 300 / 100 - 150 = -75.
    const double span = double(maximum()) - double(minimum());
    // An empty range leaves the knob at the start of its arc.
    const double degrees =
        span > 0 ? (double(value()) - double(minimum())) * (maxDeg - minDeg) / span + minD()
                 : minD();
    startDrag(e, Radian(minDeg), Radian(maxDeg), Radian(degrees), fromTip);
    return Degree(m_angle);
}

double CDialHighPrecision::mousePressMoveTrace(QMouseEvent* e)
{
    QPointF p = dragPoint(e->globalPosition());
    if (m_oppositeGrab)
        p = QPointF(p.x() - 2 * (p.x() - m_cx), p.y() - 2 * (p.y() - m_cy));
    const double mx = std::trunc(p.x());
    const double my = std::trunc(p.y());
    // Stored already mirrored and reflected, so keyReleaseEvent can use the point as it is.
    m_pointerX = mx;
    m_pointerY = my;
    const bool fine = m_highPrecision && m_fine;
    const double fx = m_fromTip ? m_tx : m_px;
    const double fy = m_fromTip ? m_ty : m_py;
    traceTo(mx, my, fx, fy, fine ? m_magnification : 1.0, fine);
    return Degree(m_angle);
}

// --- mouse and keys ---

void CDialHighPrecision::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // With all four scopes valid, a press in scope i sets the value to i, 0 to 3, and starts no
    // drag.
    if (e->button() == Qt::LeftButton && std::all_of(std::begin(m_scopes), std::end(m_scopes),
                                                     [](const QRect& r) { return r.isValid(); })) {
        // The scopes lie in the parent's coordinates, like the dial's own geometry.
        for (int i = 0; i < 4; ++i) {
            if (m_scopes[i].translated(-x(), -y()).contains(pos)) {
                setValue(i);
                return;
            }
        }
    }
    if (pressPending() || e->button() != Qt::LeftButton || (e->modifiers() & Qt::ControlModifier))
        return;
    if (effectiveValid() && !m_effective.contains(pos))
        return;
    setPressPending(true);
    m_pressing = true;
    m_fine = (e->modifiers() & Qt::ShiftModifier) != 0;
    mousePressMoveStart(e, minD(), maxD(), false);
    emit dialPressed();
}

void CDialHighPrecision::mouseMoveEvent(QMouseEvent* e)
{
    // Shift is read again on each move, ahead of the base class, so fine mode can change in
    // mid-drag.
    m_fine = (e->modifiers() & Qt::ShiftModifier) != 0;
    CDial::mouseMoveEvent(e);
    if (!hasMouseTracking())
        return;
    const QPoint pos = e->position().toPoint();
    const bool inside = effectiveValid() ? m_effective.contains(pos) : rect().contains(pos);
    if (inside == m_inside)
        return;
    m_inside = inside;
    if (inside)
        emit mouseEnter();
    else
        emit mouseLeave();
}

void CDialHighPrecision::leaveEvent(QEvent* e)
{
    // The m_inside test avoids repeating a leave that mouseMoveEvent has already reported.
    if (hasMouseTracking() && m_inside) {
        m_inside = false;
        emit mouseLeave();
    }
    CDial::leaveEvent(e);
}

void CDialHighPrecision::mouseReleaseEvent(QMouseEvent* e)
{
    CDial::mouseReleaseEvent(e);
    m_pressing = false;
}

void CDialHighPrecision::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Shift && m_highPrecision && m_pressing && m_fine) {
        m_fine = false;
        double pointerAngle = 0;
        if (CalcAngle(m_pointerX, m_pointerY, pointerAngle)) {
            // Fine steps may have let knob and pointer drift apart; this is where the knob belongs
            // without them.
            double theta = adjustRadian(pointerAngle + m_grabOffset);
            // Where the pointer points beyond the arc, the knob waits at the nearer end.
            if (theta < m_minAngle || theta > m_maxAngle)
                theta = angularDistance(theta, m_minAngle) <= angularDistance(theta, m_maxAngle)
                            ? m_minAngle
                            : m_maxAngle;
            // On an arc from -150 to 150, a theta of 170 is 20 degrees from the upper end and 40
            // from the lower, so the knob goes to 150.
            m_angle = theta;
            setTipAt(m_angle);
            setValue(valueAtSnap(Degree(m_angle)));
        }
    }
    CDial::keyReleaseEvent(e);
}
