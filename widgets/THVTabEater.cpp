/*
 * Calls the owner's resizeToAncher() on a watched resize while its anchor() holds, then passes the
 * event on.
 */
#include "widgets/THVTabEater.h"

#include "widgets/CHVTabWidget.h"

#include <QEvent>

THVTabEater::THVTabEater(CHVTabWidget* owner) : QObject(owner), m_owner(owner) {}

bool THVTabEater::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize && m_owner && m_owner->anchor())
        m_owner->resizeToAncher();
    return QObject::eventFilter(watched, e);
}
