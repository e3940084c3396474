#pragma once

#include "widgets/COnOffKey.h"

#include <QPixmap>

// The toggle key of the strips and windows: one console parameter switched between 0 and an
// on-value, drawn from an off, an on and a press picture. It can invert its logic, switch the
// bits of a bit mask after asking, or act as a channel select key that shows and makes its
// channel the current one and blinks while its channel is the current one's pair partner.
class COnOffButton : public COnOffKey
{
    Q_OBJECT
    Q_PROPERTY(QPixmap offState READ offState WRITE setOffState)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(QPixmap onState READ onState WRITE setOnState)

public:
    explicit COnOffButton(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QPixmap offState() const { return m_offState; }
    QPixmap trackingState() const { return m_trackingState; }
    QPixmap onState() const { return m_onState; }
    bool tracking() const { return m_pressed; }

    // The picture the button shows now.
    QPixmap staticPixmap() const;

    // The cached-pixmap drawing, with the stored picture as the state's picture.
    QPixmap lookupPixmapInCache() override;
    void repaintScreenPrimitive(QPainter& p, const QRect* r) override;

public slots:
    void setOffState(const QPixmap& pm);
    void setTrackingState(const QPixmap& pm);
    void setOnState(const QPixmap& pm);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool showsPress() const override { return !m_trackingState.isNull(); }

private:
    void reAdjust();

    QPixmap m_offState;
    QPixmap m_trackingState;
    QPixmap m_onState;
};
