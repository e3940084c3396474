/*
 * Draws a circle outline around a point, its radius following the frame number; the full radius
 * doubles as the frame count handed to the base class.
 */
#include "spatialviews/CCircleSpreadAnimation.h"

#include <QPainter>
#include <QPen>

namespace AutoDopplerHelpers {

CCircleSpreadAnimation::CCircleSpreadAnimation(QWidget* owner, const QColor& colour, int penWidth)
    : CAnimation(owner), m_colour(colour), m_penWidth(penWidth)
{
}

void CCircleSpreadAnimation::play(int playTime, const QPoint& centre, int radius, bool reverse)
{
    m_centre = centre;
    m_radius = radius;
    CAnimation::play(playTime, radius, reverse);
}

void CCircleSpreadAnimation::drawFrame(QPainter* painter, int frame)
{
    painter->setPen(QPen(m_colour, m_penWidth, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    // Frame 0 has radius 1 and the last frame, radius - 1, has the full radius.
    const int r = frame + 1;
    painter->drawEllipse(m_centre.x() - r, m_centre.y() - r, 2 * r, 2 * r);
}

} // namespace AutoDopplerHelpers
