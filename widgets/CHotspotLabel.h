/*
 * A left press strictly inside the stored rectangle emits hotspotClicked; until setHotSpot gives
 * it a size, the default null rectangle has no inside, so presses do nothing.
 */
#pragma once

#include "qt3compat/qt3widgetflags.h"

#include <QLabel>
#include <QRect>

// A picture label with one clickable rectangle.
class CHotspotLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QRect hotSpot READ hotSpot WRITE setHotSpot)

public:
    explicit CHotspotLabel(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags f = 0);

    QRect hotSpot() const { return m_hotSpot; }

signals:
    void hotspotClicked();

public slots:
    void setHotSpot(const QRect& r) { m_hotSpot = r; }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRect m_hotSpot;
};
