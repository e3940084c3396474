#pragma once

#include "imagewidgets/COnOffButtonImages.h"

// A round key face divided into two halves or four quarters: a press shows the frame of the
// region it hit and a click reports that region; hovering reports whether the pointer is on
// the face and, on a four-way face, whether it points up or down or left or right.
class CCircleButton : public COnOffButtonImages
{
    Q_OBJECT
    Q_PROPERTY(int btnStyle READ btnStyle WRITE setBtnStyle)

public:
    explicit CCircleButton(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags f = 0);

    int btnStyle() const { return m_btnStyle; }
    int pressedRegion() const { return m_pressedRegion; }
    bool pointerInside() const { return m_inside; }

    // The region of a four-way face a face position points to: 1 up, 2 down, 3 left, 4 right.
    int quarterAt(const QPointF& facePos) const;

signals:
    void buttonChanged(int region);
    void mouseOn(bool inside);
    void changeDirt(int direction);

public slots:
    void setBtnStyle(int style) { m_btnStyle = style; }
    void process_bridge() {}

protected slots:
    void handleMouseEnter();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // The position on the face, whose picture sits one pixel right and three down.
    static QPointF facePosition(const QMouseEvent* e);
    QPointF centre() const { return QPointF(width() / 2, height() / 2); }
    double radius() const { return width() / 2; }

    int m_btnStyle = 2;
    int m_pressedRegion = 0;
    bool m_inside = false;
};
