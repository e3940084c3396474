#pragma once

#include "spatialviews/CAnimation.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

// The ellipse that grows out of the field centre when the pointer reaches the field scope's
// degree handle, and shrinks back when it leaves. One frame per 4/3 pixel of the larger side,
// so that the outline grows by about a pixel a frame.
class CCircleDegreeAnimation : public AutoDopplerHelpers::CAnimation
{
    Q_OBJECT

public:
    CCircleDegreeAnimation(QWidget* owner, const QColor& colour);
    ~CCircleDegreeAnimation() override;

    using AutoDopplerHelpers::CAnimation::play;
    virtual void play(int durationMs, const QPoint& centre, int width, int height, bool reverse);

    QPoint centre() const { return m_centre; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QColor colour() const { return m_colour; }

    // The bounding rectangle of the outline of a frame (empty for a play of fewer than two
    // frames, which draws nothing).
    QRect frameRect(int frame) const;

protected:
    void drawFrame(QPainter* painter, int frame) override;

private:
    QPoint m_centre;
    int m_width = 1;
    int m_height = 1;
    QColor m_colour;
};
