/*
 * Draws a straight line that lengthens frame by frame. play() stores both ends and hands the
 * length in pixels to the base class, and drawFrame() asks endAt() how far the line reaches.
 */
#include "spatialviews/CLineStretchAnimation.h"

#include "spatialviews/AutoDopplerHelpers.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace AutoDopplerHelpers {

CLineStretchAnimation::CLineStretchAnimation(QWidget* owner, const QColor& colour, int penWidth)
    : CAnimation(owner), m_colour(colour), m_penWidth(penWidth)
{
}

void CLineStretchAnimation::play(int playTime, const QPoint& from, const QPoint& to, bool reverse)
{
    m_from = toVector2<int>(from);
    m_to = toVector2<int>(to);
    const double dx = m_to.x - m_from.x;
    const double dy = m_to.y - m_from.y;
    // The length is cut to whole pixels: (0, 0) to (3, 4) gives 5.
    CAnimation::play(playTime, int(std::sqrt(dx * dx + dy * dy)), reverse);
}

QPoint CLineStretchAnimation::endAt(int frame) const
{
    // One frame (a line under 2 pixels) is the whole line.
    const double t = frameCount() > 1 ? double(frame) / double(frameCount() - 1) : 1.0;
    // With 5 frames from x = 0 to x = 8, frame 2 has t = 0.5 and ends at 4.
    return QPoint(int(AutoDopplerHelpers::round(m_from.x + (m_to.x - m_from.x) * t)),
                  int(AutoDopplerHelpers::round(m_from.y + (m_to.y - m_from.y) * t)));
}

void CLineStretchAnimation::drawFrame(QPainter* painter, int frame)
{
    painter->setPen(QPen(m_colour, m_penWidth, Qt::SolidLine));
    painter->drawLine(QPoint(m_from.x, m_from.y), endAt(frame));
}

} // namespace AutoDopplerHelpers
