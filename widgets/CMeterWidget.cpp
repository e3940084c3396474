/*
 * Hands a meter's polish event and erase pixmap on to the cached-pixmap protocol.
 */
#include "widgets/CMeterWidget.h"

#include "widgets/NS_PixmapProtocol.h"

#include <QEvent>

void CMeterWidget::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CMeterWidget::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CMeterWidget::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CMeterWidget::reloadMemoryAPIValues()
{
    // Null data carries no new reading; CMeter then works from the raw levels it kept.
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CMeterWidget)
