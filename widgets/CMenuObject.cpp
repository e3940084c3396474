#include "widgets/CMenuObject.h"

#include "qt3compat/qt3widgetflags.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>

CMenuObject::CMenuObject(QWidget* parent, const char* name) : QMenu(parent)
{
    Qt3::setName(this, name);
    setMouseTracking(true);
}

void CMenuObject::popup(QWidget* owner)
{
    m_owner = owner;
    if (owner)
        move(owner->mapToGlobal(QPoint(0, owner->height())));
    show();
    setFocus();
}

void CMenuObject::mouseReleaseEvent(QMouseEvent* e)
{
    // A press on the owner dragged out of the menu is no choice.
    if (!rect().contains(e->position().toPoint())) {
        e->ignore();
        return;
    }
    QMenu::mouseReleaseEvent(e);
}

void CMenuObject::mouseMoveEvent(QMouseEvent* e)
{
    QMenu::mouseMoveEvent(e);
}

void CMenuObject::closeEvent(QCloseEvent* e)
{
    e->accept();
    QMenu::closeEvent(e);
    // The owner saw the press that opened the menu; it gets the release that ends it.
    if (QWidget* owner = m_owner) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0),
                            QPointF(owner->mapToGlobal(QPoint(0, 0))), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(owner, &release);
    }
}
