#include "widgets/CHotspotLabel.h"

#include <QMouseEvent>

CHotspotLabel::CHotspotLabel(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
}

void CHotspotLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // Strictly inside: the rectangle's border is not part of the spot.
    if (e->button() == Qt::LeftButton && at.x() > m_hotSpot.left() && at.x() < m_hotSpot.right() &&
        at.y() > m_hotSpot.top() && at.y() < m_hotSpot.bottom())
        emit hotspotClicked();
}
