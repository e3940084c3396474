#pragma once

#include "spatialviews/CAnimation.h"

#include <QColor>
#include <QPoint>

namespace AutoDopplerHelpers {

// A guide circle that grows one pixel of radius per frame around a point.
class CCircleSpreadAnimation : public CAnimation
{
    Q_OBJECT

public:
    CCircleSpreadAnimation(QWidget* owner, const QColor& colour, int penWidth);

    using CAnimation::play;
    // One frame per pixel of radius, ending on the full radius (forward) or on 1 (reverse).
    virtual void play(int playTime, const QPoint& centre, int radius, bool reverse);

    QPoint centre() const { return m_centre; }
    int radius() const { return m_radius; }

protected:
    void drawFrame(QPainter* painter, int frame) override;

private:
    QPoint m_centre;
    int m_radius = 0;
    QColor m_colour;
    int m_penWidth = 0;
};

} // namespace AutoDopplerHelpers
