#pragma once

#include "imagewidgets/COnOffButtonImages.h"

// The button of one early-reflection position mark: a toggle drawn from a strip of four frames
// (0 off, 1 lit and pressed, 2 lit, 3 off and pressed) with a 16 x 16 miniature of the room in
// which each of the mark's positions (up to five) shows as one white pixel, front at the top.
// While the store button of the form is on, the buttons blink: they then show lit only while
// their light is set, whatever their own state.
class CPositionMarkButton : public COnOffButtonImages
{
    Q_OBJECT

public:
    static constexpr int kFrames = 4;
    static constexpr int kMaxPositions = 5;

    explicit CPositionMarkButton(QWidget* parent = nullptr, const char* name = nullptr);

    // Where a position (LR, FR, 0 to 126) shows in the miniature, not pressed.
    static QPoint dotAt(int lr, int fr);

    bool blink() const { return m_blink; }
    bool light() const { return m_light; }
    // Whether the pointer is over the button; the form reads it when the button toggles.
    bool entered() const { return m_entered; }
    bool lit() const;
    int positionCount() const { return m_count; }
    int positionLR(int k) const { return m_lr[k]; }
    int positionFR(int k) const { return m_fr[k]; }
    // The frame of the strip the button shows now.
    int imageIndex() const;

    QPixmap lookupPixmapInCache() override { return QPixmap(); }
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;

signals:
    void mouseEntered(bool inside);

public slots:
    void clearMark();
    void setMark(int lr, int fr);
    void setBlink(bool on);
    void setLight(bool on);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void refresh();

    bool m_blink = false;
    bool m_light = false;
    bool m_entered = false;
    int m_count = 0;
    int m_lr[kMaxPositions] = {};
    int m_fr[kMaxPositions] = {};
};
