#pragma once

#include "widgets/CRadioKey.h"

#include <QPixmap>

// One choice of a parameter, drawn from an off, an on and a press picture: several buttons on
// one parameter, each with its own value, form the choice, and the parameter's echo switches
// the others off.
class CRadioButton : public CRadioKey
{
    Q_OBJECT
    Q_PROPERTY(QPixmap offState READ offState WRITE setOffState)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(QPixmap onState READ onState WRITE setOnState)

public:
    explicit CRadioButton(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QPixmap offState() const { return m_offState; }
    QPixmap trackingState() const { return m_trackingState; }
    QPixmap onState() const { return m_onState; }
    bool tracking() const { return m_pressed; }

    // The picture the button shows now; null where the standard look stands in.
    QPixmap shownPicture() const;
    virtual void drawButton(QPainter* p);

public slots:
    void setOffState(const QPixmap& pm);
    void setTrackingState(const QPixmap& pm) { m_trackingState = pm; }
    void setOnState(const QPixmap& pm) { m_onState = pm; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool showsPress() const override { return !m_trackingState.isNull(); }

private:
    QPixmap m_offState;
    QPixmap m_trackingState;
    QPixmap m_onState;
};
