/*
 * Turns a press on a round face into a region number and selects that region's frame before the
 * base class handles the press. The later clicked signal runs handleMouseEnter, which reports the
 * stored region. Hovering is tracked separately, through mouseOn and changeDirt.
 */
#include "imagewidgets/CCircleButton.h"

#include <QMouseEvent>

#include <cmath>

namespace {

constexpr double kTurn = 6.2831853;
// Quarter borders in radians, counter-clockwise from the right: 45, 135, 225 and 315 degrees. Each
// border belongs to the quarter that ends there.
constexpr double kUpFrom = 0.7853981625;
constexpr double kLeftFrom = 2.3561944875;
constexpr double kDownFrom = 3.9269908125;
constexpr double kRightFrom = 5.4977871375;

constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;

} // namespace

CCircleButton::CCircleButton(QWidget* parent, const char* name, Qt3::WFlags f)
    : COnOffButtonImages(parent, name, f)
{
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, &CCircleButton::handleMouseEnter);
}

QPointF CCircleButton::facePosition(const QMouseEvent* e)
{
    return e->position() - QPointF(1, 3);
}

int CCircleButton::quarterAt(const QPointF& pos) const
{
    const QPointF c = centre();
    // Screen y grows downwards, so it is flipped here. A point 10 right of and 20 above the centre
    // gives 1.107, which is up.
    double angle = std::atan2(c.y() - pos.y(), pos.x() - c.x());
    if (angle < 0)
        angle += kTurn;
    if (angle > kUpFrom && angle <= kLeftFrom)
        return kUp;
    if (angle > kLeftFrom && angle <= kDownFrom)
        return kLeft;
    if (angle > kDownFrom && angle <= kRightFrom)
        return kDown;
    return kRight;
}

void CCircleButton::mousePressEvent(QMouseEvent* e)
{
    const QPointF pos = facePosition(e);
    const QPointF c = centre();
    // The press area is a diamond inside the circle used for hovering: at width 40, a point 12
    // right and 12 below sums to 24 > 20 and is passed on to the parent.
    if (std::abs(pos.x() - c.x()) + std::abs(pos.y() - c.y()) > radius()) {
        m_pressedRegion = 0;
        e->ignore();
        return;
    }
    int region = 0;
    if (m_btnStyle == 2)
        region = pos.y() <= height() / 2 ? 1 : 2;
    else if (m_btnStyle == 4)
        region = quarterAt(pos);
    if (region != 0) {
        m_pressedRegion = region;
        // The strip holds the idle frame, then one frame per region.
        m_onIndex = m_pressedOnIndex = m_pressedOffIndex = region;
    }
    COnOffButtonImages::mousePressEvent(e);
}

void CCircleButton::mouseReleaseEvent(QMouseEvent* e)
{
    COnOffButtonImages::mouseReleaseEvent(e);
}

void CCircleButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = facePosition(e);
    const QPointF d = pos - centre();
    const bool inside = std::hypot(d.x(), d.y()) <= radius();
    if (inside != m_inside) {
        m_inside = inside;
        emit mouseOn(inside);
    }
    if (m_inside && m_btnStyle == 4) {
        const int q = quarterAt(pos);
        emit changeDirt(q == kUp || q == kDown ? 1 : 2);
    }
    COnOffButtonImages::mouseMoveEvent(e);
}

void CCircleButton::leaveEvent(QEvent* e)
{
    m_inside = false;
    // Sent even if a move off the circle has already reported false.
    emit mouseOn(false);
    COnOffButtonImages::leaveEvent(e);
}

void CCircleButton::handleMouseEnter()
{
    emit buttonChanged(m_pressedRegion);
}
