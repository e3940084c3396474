/*
 * Plays an ellipse outline that grows from a point to a given size, one frame at a time. play()
 * stores the geometry and hands the base class a frame count, and drawFrame() turns each frame
 * number back into a rectangle through frameRect().
 */
#include "spatialviews/CCircleDegreeAnimation.h"

#include "spatialviews/FrotGeometry.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

CCircleDegreeAnimation::CCircleDegreeAnimation(QWidget* owner, const QColor& colour)
    : AutoDopplerHelpers::CAnimation(owner), m_colour(colour)
{
}

CCircleDegreeAnimation::~CCircleDegreeAnimation() = default;

void CCircleDegreeAnimation::play(int durationMs, const QPoint& centre, int width, int height,
                                  bool reverse)
{
    m_centre = centre;
    m_width = width;
    m_height = height;
    const double side = 1.3333333333333333;
    // The count is truncated: a field of 90 by 40 gets 67 frames, from 90 / 1.333 = 67.5.
    const int frames = static_cast<int>(std::max(width / side, height / side));
    AutoDopplerHelpers::CAnimation::play(durationMs, frames, reverse);
}

QRect CCircleDegreeAnimation::frameRect(int frame) const
{
    // Fewer than two frames leave no step to grow by: such a play (a field of radius 1) shows
    // nothing rather than dividing by zero.
    if (frameCount() < 2)
        return QRect();
    // Dividing by frameCount() - 1 makes frame 0 empty and the last frame the full size.
    const double t = static_cast<double>(frame) / (frameCount() - 1);
    const int w = static_cast<int>(m_width * t);
    const int h = static_cast<int>(m_height * t);
    return QRect(m_centre.x() - w / 2, m_centre.y() - h / 2, w, h);
}

void CCircleDegreeAnimation::drawFrame(QPainter* painter, int frame)
{
    const QRect rect = frameRect(frame);
    if (!painter || rect.isNull())
        return;
    painter->setPen(QPen(m_colour, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(outlineRect(rect));
}
