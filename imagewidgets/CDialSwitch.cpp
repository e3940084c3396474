/*
 * Adds an off state, kept in m_off, to the high-precision knob. setValue is where that flag
 * changes after construction: it turns the off value into the off state and passes other values to
 * the base class. Dragging, Shift snapping and key steps differ in how they decide that the off
 * value is meant, then hand it to setValue. angleOfValue and valueFromDegrees are inverse mappings
 * and must change together, because a drag starts from the one and is read through the other.
 */
#include "imagewidgets/CDialSwitch.h"

#include "widgets/NS_Saturate.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// The traced angle comes back through a conversion to radians and back: it stands on the
// detent when it lies within rounding of it.
bool onDetent(double degrees, double detent)
{
    return std::fabs(degrees - detent) < 1e-9;
}

} // namespace

CDialSwitch::CDialSwitch(QWidget* parent, const char* name, Qt3::WFlags f)
    : CDialHighPrecision(parent, name, f)
{
    // The range starts at 1, so the default off value 0 lies outside it and no knob value is lost
    // to the off state.
    setMinimum(1);
    m_off = CDialHighPrecision::value() == m_offValue;
}

CDialSwitch::~CDialSwitch() = default;

// Redraws after a change of m_off that leaves the knob's own number as it was, so that no value
// change in the base class is there to do it.
void CDialSwitch::showOffChange()
{
    installPicture();
    update();
}

void CDialSwitch::setValue(int v)
{
    // A value past the end where the off value lies is off.
    if ((m_offValue <= minimum() && v < minimum()) || (m_offValue >= maximum() && v > maximum()))
        v = m_offValue;
    // m_off is changed before a signal goes out or the base class is called, so value(),
    // currentIndex() and angleOfValue() already answer for the new state when a receiver asks.
    if (v == m_offValue) {
        if (m_off)
            return;
        m_off = true;
        if (m_offValue < minimum() || m_offValue > maximum()) {
            // The knob cannot hold the off value: nothing is written, only the look changes.
            showOffChange();
            emit valueChanged(m_offValue);
        } else if (CDialHighPrecision::value() == m_offValue) {
            showOffChange();
            emit valueChanged(m_offValue);
        } else {
            CDialHighPrecision::setValue(m_offValue);
        }
        return;
    }
    // Leaving off for the number the knob already holds is no change to the base class, so the
    // redraw and the signal are done here.
    if (m_off) {
        m_off = false;
        if (v == CDialHighPrecision::value()) {
            showOffChange();
            emit valueChanged(value());
            return;
        }
    }
    CDialHighPrecision::setValue(v);
}

// When the off value is an end of the range, that number has no place on the arc and the rest
// share it. With range 0 to 10, off value 0 and an arc of -135 to 135, value 1 stands at -135 and
// value 10 at 135. The span > 1 tests avoid dividing by zero when a single value is left.
double CDialSwitch::angleOfValue() const
{
    if (m_off)
        return m_offDegree;
    const double from = minD();
    const double arc = maxD() - from;
    const double v = double(CDialHighPrecision::value());
    const double mn = double(minimum());
    const double span = double(maximum()) - mn;
    if (m_offValue == minimum())
        return span > 1 ? from + (v - mn - 1) * arc / (span - 1) : from;
    if (m_offValue == maximum())
        return span > 1 ? from + (v - mn) * arc / (span - 1) : from;
    return span > 0 ? from + (v - mn) * arc / span : from;
}

// Rounds to the nearest value: with range 0 to 10, off value 0 and an arc of -135 to 135, angle 0
// gives 1 + trunc(4.5 + 0.5) = 6. An arc of zero length cannot be divided by and gives the
// minimum.
int CDialSwitch::valueFromDegrees(double a) const
{
    const double from = minD();
    const double arc = maxD() - from;
    if (arc == 0)
        return minimum();
    const double mn = double(minimum());
    const double span = double(maximum()) - mn;
    if (m_offValue == minimum())
        return NS_Saturate::toInt(mn + 1 + std::trunc((span - 1) * (a - from) / arc + 0.5));
    if (m_offValue == maximum())
        return NS_Saturate::toInt(mn + std::trunc((span - 1) * (a - from) / arc + 0.5));
    return NS_Saturate::toInt(mn + std::trunc(span * (a - from) / arc + 0.5));
}

// Switching has hysteresis. With the detent at -145 and the arc starting at -135, a knob that is
// on stays on at -140 and goes off on reaching -145, while one that is off stays off until it is
// back at -135.
int CDialSwitch::valueOfDrag(double a) const
{
    if (offBelow() && ((m_off && minDegree() > a) || onDetent(a, m_offDegree)))
        return m_offValue;
    if (offAbove() && ((m_off && a > maxDegree()) || onDetent(a, m_offDegree)))
        return m_offValue;
    return valueFromDegrees(a);
}

// A snap has no such memory: the midpoint between detent and arc end decides. For -145 and -135,
// anything below -140 is off.
int CDialSwitch::valueAtSnap(double a) const
{
    if (offBelow() && a < (m_offDegree + minDegree()) / 2)
        return m_offValue;
    if (offAbove() && a > (m_offDegree + maxDegree()) / 2)
        return m_offValue;
    return valueFromDegrees(a);
}

double CDialSwitch::mousePressMoveStart(QMouseEvent* e, double minDeg, double maxDeg, bool fromTip)
{
    // The drag reaches the off detent beyond the arc.
    const double lo = m_offDegree < minDeg ? m_offDegree : minDeg;
    const double hi = m_offDegree > maxDeg ? m_offDegree : maxDeg;
    // The drag starts from angleOfValue, which is the detent while off, so the knob does not leap
    // when it is grabbed.
    startDrag(e, Radian(lo), Radian(hi), Radian(angleOfValue()), fromTip);
    return Degree(currentAngle());
}

void CDialSwitch::mousePressEventInternal(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    setDragging(true);
    setValue(valueOfDrag(mousePressMoveTrace(e)));
    emit dialPressed();
}

void CDialSwitch::mouseMoveEventInternal(QMouseEvent* e)
{
    if (!dragging() || !(e->buttons() & Qt::LeftButton))
        return;
    setValue(valueOfDrag(mousePressMoveTrace(e)));
    emit dialMoved(value());
}

// From the last value before the detent a step up switches off; from an off detent below the arc
// it enters at the first value on the arc. The base steps are called with their class name, since
// a virtual call would come straight back here.
void CDialSwitch::stepUp(bool page)
{
    if (offAbove() &&
        (value() == maximum() || (m_offValue == maximum() && value() == maximum() - 1)))
        setValue(m_offValue);
    else if (m_off && offBelow())
        setValue(m_offValue == minimum() ? minimum() + 1 : minimum());
    else if (page)
        CDialHighPrecision::addPage();
    else
        CDialHighPrecision::addLine();
}

void CDialSwitch::stepDown(bool page)
{
    if (offBelow() &&
        (value() == minimum() || (m_offValue == minimum() && value() == minimum() + 1)))
        setValue(m_offValue);
    else if (m_off && offAbove())
        setValue(m_offValue == maximum() ? maximum() - 1 : maximum());
    else if (page)
        CDialHighPrecision::subtractPage();
    else
        CDialHighPrecision::subtractLine();
}

void CDialSwitch::addLine()
{
    stepUp(false);
}

void CDialSwitch::subtractLine()
{
    stepDown(false);
}

void CDialSwitch::addPage()
{
    stepUp(true);
}

void CDialSwitch::subtractPage()
{
    stepDown(true);
}

// Frame 0 is the off picture and the other values spread over the frames from m_minIndex on. With
// 24 frames, m_minIndex 4, range 1 to 11 and off value 0, each frame covers 0.5, so value 6 shows
// frame 4 + 10 = 14. The maximum works out at 24, one past the strip, and the last line brings it
// back to 23.
int CDialSwitch::currentIndex() const
{
    const int n = imageLookup() ? nSubImages() : int(pictures().size());
    if (m_off || n <= m_minIndex)
        return 0;
    const float mn = float(minimum());
    const float v = float(CDialHighPrecision::value());
    const float span = float(qint64(maximum()) - qint64(minimum()));
    const float frames = float(n - m_minIndex);
    float index = 0;
    if (m_offValue == minimum()) {
        const float per = (span - 1) / frames;
        index = per > 0 ? (v - mn - 1) / per : 0;
    } else if (m_offValue == maximum()) {
        const float per = (span - 1) / frames;
        index = per > 0 ? (v - mn) / per : 0;
    } else {
        const float per = span / frames;
        index = per > 0 ? (v - mn) / per : 0;
    }
    const int k = m_minIndex + std::max(0, NS_Saturate::toInt(double(std::trunc(index))));
    return std::min(k, n - 1);
}
