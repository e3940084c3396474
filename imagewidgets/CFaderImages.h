#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "widgets/CFader.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>

// A fader whose whole face is a film strip: one picture of the complete fader per position,
// the one for the value shown. It moves and binds as the channel fader does; what it adds is
// a thumb and a travel set by rectangles, a fine mode while Shift is held on the grabbed
// thumb, a wheel that steps one value per notch, and signals for the pointer entering and
// leaving the thumb. A form gives it the strip (setThumbImage, each frame the widget's size), the
// thumb's rectangle at the start of the travel (setSlider) and the travel's rectangle
// (setSliderRange, the widget's rectangle at construction), then a named address.
class CFaderImages : public CFader
{
    Q_OBJECT
    Q_PROPERTY(QRect slider READ slider WRITE setSlider)
    Q_PROPERTY(QRect sliderRange READ sliderRange WRITE setSliderRange)
    Q_PROPERTY(bool highPrecisionFlag READ highPrecisionFlag WRITE setHighPrecisionFlag)

public:
    explicit CFaderImages(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CFaderImages() override;

    QRect slider() const { return m_slider; }
    QRect sliderRange() const { return m_sliderRange; }
    bool highPrecisionFlag() const { return m_highPrecision; }
    int currentFrame() const { return m_currentFrame; }
    bool fineMode() const { return m_fine; }
    bool thumbGrabbed() const { return m_thumbGrabbed; }
    bool pointerOverThumb() const { return m_overThumb; }

    // The frames of the strip: stacked for a horizontal fader, side by side for a vertical
    // one, each the widget's size.
    virtual int frameCount() const;

    QString classifyState() const override;
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;
    void updateErasePixmap(QPixmap* pm) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QRect sliderRect() const override;
    int available() const override;

    int positionFromValue(int v) const override;
    int valueFromPosition(int position) const override;

signals:
    void sliderMoved(const QPoint& position);
    void mouseEnter();
    void mouseLeave();

public slots:
    void setSlider(const QRect r);
    void setSliderRange(const QRect r);
    void setHighPrecisionFlag(bool on);

protected:
    void valueChange() override;
    int draggedValue() const override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

    // Draws the frame index of the strip at the widget's origin, or the placeholder of a
    // missing strip.
    void drawFrame(QPainter& p, int index);

    int m_currentFrame = 0;

private:
    // Tells mouseEnter and mouseLeave as the pointer crosses the thumb.
    void trackThumbHover(const QPoint& at);

    QRect m_slider{QPoint(0, 0), QPoint(12, 16)};
    QRect m_sliderRange;
    bool m_highPrecision = true;
    bool m_fine = false;
    int m_fineStart = 0;
    QPoint m_lastPos;
    double m_fineValue = 0;
    int m_grabOffset = 0;
    bool m_thumbGrabbed = false;
    bool m_overThumb = false;
};
