#include "widgets/CPopupLabel.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/CPopupItem.h"

#include <QEnterEvent>
#include <QPainter>

CPopupLabel::CPopupLabel(QWidget* parent) : QPushButton(parent)
{
    Qt3::setBackgroundMode(this, Qt3::PaletteBackground);
}

CPopupLabel::~CPopupLabel() = default;

CPopupItem* CPopupLabel::popupItem() const
{
    return qobject_cast<CPopupItem*>(parentWidget());
}

bool CPopupLabel::event(QEvent* e)
{
    const bool done = QPushButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CPopupLabel::polish()
{
    if (m_palettesMade)
        return;
    m_palettesMade = true;
    const QPalette base = palette();
    m_normal = base;
    m_hover = base;
    m_hover.setColor(QPalette::Button, base.color(QPalette::Active, QPalette::Highlight));
    m_hover.setColor(QPalette::ButtonText, base.color(QPalette::Active, QPalette::HighlightedText));
    m_selected = base;
    m_selected.setColor(QPalette::Button,
                        base.color(QPalette::Active, QPalette::Highlight).darker(200));
    m_selected.setColor(QPalette::ButtonText, base.color(QPalette::Active, QPalette::BrightText));
}

QSize CPopupLabel::sizeHint() const
{
    // Every cell has the fixed size of the selector's cells.
    return maximumSize();
}

void CPopupLabel::install(QPalette* p)
{
    m_current = p;
    setPalette(*p);
    update();
}

void CPopupLabel::setNormalPalette()
{
    ensurePolished();
    install(&m_normal);
}

void CPopupLabel::setSelectedPalette()
{
    ensurePolished();
    install(&m_selected);
}

void CPopupLabel::pushPalette(QPalette& p)
{
    m_previous = m_current;
    install(&p);
}

void CPopupLabel::setHoverPalette()
{
    ensurePolished();
    pushPalette(m_hover);
}

void CPopupLabel::popPalette()
{
    if (m_previous)
        install(m_previous);
}

void CPopupLabel::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    if (CPopupItem* item = popupItem())
        item->setHighlightedItem(this);
}

void CPopupLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawButton(&p);
}

void CPopupLabel::drawButton(QPainter* p)
{
    p->fillRect(rect(), palette().color(QPalette::Button));
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(rect(), Qt::AlignCenter, text());
}

void CPopupLabel::customPressed()
{
    if (CPopupItem* item = popupItem())
        item->customClose(this, true);
}
