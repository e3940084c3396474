/*
 * Paints a choice button from whichever of three pictures fits the press and checked state; while
 * that picture is null, the standard Qt radio button is painted instead.
 */
#include "widgets/CRadioButton.h"

#include <QPaintEvent>
#include <QPainter>

CRadioButton::CRadioButton(QWidget* parent, const char* name, Qt3::WFlags f)
    : CRadioKey(parent, name, f)
{
    setFocusPolicy(Qt::NoFocus);
}

void CRadioButton::setOffState(const QPixmap& pm)
{
    m_offState = pm;
    // The off picture alone fixes the widget's size; the other two are drawn from the same top
    // left corner and cut at its edges.
    setFixedSize(pm.size());
}

QPixmap CRadioButton::shownPicture() const
{
    if (m_pressed && !m_trackingState.isNull())
        return m_trackingState;
    return isChecked() ? m_onState : m_offState;
}

void CRadioButton::drawButton(QPainter* p)
{
    const QPixmap pm = shownPicture();
    if (p && !pm.isNull())
        p->drawPixmap(0, 0, pm);
}

void CRadioButton::paintEvent(QPaintEvent* e)
{
    if (shownPicture().isNull()) {
        QRadioButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawButton(&p);
}
