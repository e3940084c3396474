/*
 * Draws a switch frame in one of two forms and keeps it at a margin from its parent's edges. A
 * filter on the parent calls moveToAncher at each resize while an anchor is set, and the anchor
 * and margin setters call it too. The type decides the picture and the size limits, and painting
 * follows the same type.
 */
#include "imagewidgets/CSwGuard.h"

#include "imagewidgets/DecorationPictures.h"
#include "qt3compat/qt3widgetflags.h"

#include <QEvent>
#include <QPainter>

// The guard is the filter's QObject parent, so the filter is destroyed along with the guard it
// points to.
TSwGuardEater::TSwGuardEater(CSwGuard* guard) : QObject(guard), m_guard(guard) {}

bool TSwGuardEater::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Resize && (m_guard->anchorRight() || m_guard->anchorBottom()))
        m_guard->moveToAncher();
    return false;
}

CSwGuard::CSwGuard(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    m_eater = new TSwGuardEater(this);
    if (parent)
        parent->installEventFilter(m_eater);
    setGuardPix();
}

CSwGuard::~CSwGuard() = default;

void CSwGuard::setAnchorRight(bool on)
{
    m_anchorRight = on;
    moveToAncher();
    update();
}

void CSwGuard::setAnchorBottom(bool on)
{
    m_anchorBottom = on;
    moveToAncher();
    update();
}

void CSwGuard::setAnchorMarginRight(int margin)
{
    m_marginRight = margin;
    moveToAncher();
}

void CSwGuard::setAnchorMarginBottom(int margin)
{
    m_marginBottom = margin;
    moveToAncher();
}

void CSwGuard::setGuardPixType(SwGuardType type)
{
    m_type = type;
    setGuardPix();
    update();
}

void CSwGuard::setSwVisible(bool on)
{
    // Kept apart from isVisible(), which is also false while a parent is hidden.
    m_swVisible = on;
    setVisible(on);
}

void CSwGuard::setGuardPix()
{
    if (m_type == BigGuard) {
        m_pix = QPixmap(swGuard2_xpm);
        setMinimumSize(m_pix.size());
        setMaximumSize(m_pix.size());
    } else {
        m_pix = QPixmap(swGuard1_xpm);
        // Lifts the limits a big guard had set: the height is fixed at 14, while the width may be
        // anything from 8 pixels up.
        setFixedHeight(kSmallHeight);
        setMinimumWidth(8);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void CSwGuard::moveToAncher()
{
    const QWidget* p = parentWidget();
    if (!p)
        return;
    // Qt 3 measured its rectangles as right - left, one less than the size.
    const int parentWidth = p->rect().right() - p->rect().left();
    const int parentHeight = p->rect().bottom() - p->rect().top();
    const int ownWidth = rect().right() - rect().left();
    const int ownHeight = rect().bottom() - rect().top();
    // The two missing pixels cancel out: a parent 200 wide, a guard 50 wide and a margin of 10
    // give 199 - 49 - 10 = 140, which leaves 10 pixels free. An axis without an anchor keeps its
    // position.
    const int x = m_anchorRight ? parentWidth - ownWidth - m_marginRight : this->x();
    const int y = m_anchorBottom ? parentHeight - ownHeight - m_marginBottom : this->y();
    move(x, y);
}

void CSwGuard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_type == BigGuard) {
        p.drawPixmap(0, 0, m_pix);
        return;
    }
    const int w = width();
    const int h = height();
    p.setPen(QColor(82, 85, 82));
    // The four lines stop short of the corners, so the corner pixels stay undrawn.
    p.drawLine(1, 0, w - 2, 0);
    p.setPen(Qt::black);
    p.drawLine(1, h - 1, w - 2, h - 1);
    p.drawLine(0, 1, 0, h - 2);
    p.drawLine(w - 1, 1, w - 1, h - 2);
    p.drawPixmap(1, 1, m_pix);
    p.drawPixmap(w - 4, 1, m_pix);
}
