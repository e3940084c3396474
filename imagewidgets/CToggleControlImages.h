#pragma once

#include "widgets/CToggleSwitch.h"

#include <QPixmap>
#include <QRect>

// A two-state control drawn from a strip of frames that travels between its states: a slide
// switch that follows the pointer (horizontal or vertical), a simple animated toggle, a push
// button that can step an output state, and a toggle that travels to a tracking frame. The
// strip holds nImageCategories rows of nSubImages / nImageCategories frames each; the current
// row picks the look, every frame is the control's size.
class CToggleControlImages : public CToggleSwitch
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(QRect effective READ effective WRITE setEffective)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(bool swReverse READ swReverse WRITE setSWReverse)
    Q_PROPERTY(bool turnoverOrder READ turnoverOrder WRITE setTurnoverOrder)

public:
    explicit CToggleControlImages(QWidget* parent = nullptr, const char* name = nullptr,
                                  Qt3::WFlags f = 0);

    bool swReverse() const { return m_swReverse; }
    bool turnoverOrder() const { return m_turnoverOrder; }
    int currentImage() const { return m_category; }
    int framePosition() const { return m_frame; }
    int drawnFrame() const { return m_drawnFrame; }
    int currentOutState() const { return m_outState; }
    bool dragTracking() const { return m_pressed; }
    bool trackingAnimating() const { return tracking(); }
    // Frames of one row.
    int framesPerRow() const { return framesPerCategory(); }
    int framesPerCategory() const override;

    void updateInternal() override;
    void updateState(int region) override;

    virtual void repaintImage(int frame);

public slots:
    void setSWReverse(bool on) { m_swReverse = on; }
    void setTurnoverOrder(bool on) { m_turnoverOrder = on; }
    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void UpdateAnim(int frame) override;
    void UpdateAnimToTrackingState(int frame) override;
    void setEffective(const QRect& r) { m_effective = r; }
    QRect effective() const { return m_effective; }

protected:
    void polish();
    bool event(QEvent* e) override;
    virtual void drawContents(QPainter* p);
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showTrackingPicture() override;
    const QLoggingCategory& logCategory() const override;

private:
    QPixmap m_image;
    int m_nSubImages = 2;
    int m_drawnFrame = 0;
    // The tracking picture a Simple press shows until the next frame is drawn.
    bool m_showTrackingPicture = false;
};
