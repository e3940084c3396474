#pragma once

#include "spatialviews/CAnimation.h"
#include "spatialviews/Vector2.h"

#include <QColor>
#include <QPoint>

namespace AutoDopplerHelpers {

// A guide line that grows from its fixed end to its far end, one frame per pixel of length.
class CLineStretchAnimation : public CAnimation
{
    Q_OBJECT

public:
    CLineStretchAnimation(QWidget* owner, const QColor& colour, int penWidth);

    using CAnimation::play;
    // A line shorter than 2 pixels plays one frame, the whole line, so that the play ends.
    virtual void play(int playTime, const QPoint& from, const QPoint& to, bool reverse);

    Vector2<int> from() const { return m_from; }
    Vector2<int> to() const { return m_to; }
    // The moving end at a frame.
    QPoint endAt(int frame) const;

protected:
    void drawFrame(QPainter* painter, int frame) override;

private:
    Vector2<int> m_from;
    Vector2<int> m_to;
    QColor m_colour;
    int m_penWidth = 0;
};

} // namespace AutoDopplerHelpers
