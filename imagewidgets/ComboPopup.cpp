/*
 * Shows a popup list of text rows below an owner widget and reports a choice through changed().
 * The owner's height gives the row height, and the item picture serves only to measure the list,
 * as the rows are drawn as text. Pointer and arrow keys move m_highlighted; a left press or Return
 * turns a row into m_selected and ends in commit(). m_hovered remembers the row last under the
 * pointer, so that moves within one row cause no repaint.
 */
#include "imagewidgets/ComboPopup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ComboPopup::ComboPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    // Without tracking, moves would arrive only while a button is held, and hovering would mark no
    // row.
    setMouseTracking(true);
}

ComboPopup::~ComboPopup() = default;

int ComboPopup::itemCountOf(const QPixmap& itemImage, int itemHeight)
{
    if (itemImage.isNull() || itemHeight < 1)
        return 0;
    // Only half the picture's height counts: 120 pixels with rows of 20 give 3 rows, and a partial
    // row is dropped.
    return (itemImage.height() / 2) / itemHeight;
}

QString ComboPopup::rowText(int row)
{
    switch (row) {
    case 0:
        return QStringLiteral("km/h");
    case 1:
        return QStringLiteral("m/sec");
    case 2:
        return QStringLiteral("mph");
    default:
        return QString();
    }
}

void ComboPopup::popup(QWidget* owner)
{
    if (!owner)
        return;
    m_owner = owner;
    m_itemRect = owner->rect();
    m_itemCount = itemCountOf(m_itemImage, m_itemRect.height());
    resize(owner->width() + 3, m_itemImage.height() / 2 + 3);
    move(owner->mapToGlobal(QPoint(0, owner->height() - 1)));
    show();
    // No row counts as hovered yet, so the first move onto a row registers as a change.
    m_hovered = -1;
    redrawing(false);
}

void ComboPopup::redrawing(bool highlight)
{
    m_paintHighlight = highlight;
    update();
}

int ComboPopup::rowAt(const QPoint& p) const
{
    const int h = m_itemRect.height();
    const int w = m_itemRect.width();
    for (int i = 0; i < m_itemCount; ++i) {
        // Both corner points belong to the rectangle, hence the - 1: with rows 20 high, row 1
        // covers y 20 to 39.
        if (QRect(QPoint(0, h * i), QPoint(w - 1, h * (i + 1) - 1)).contains(p))
            return i;
    }
    return -1;
}

void ComboPopup::commit()
{
    // A QPointer turns null when its widget is destroyed, so the second test still holds if a slot
    // on changed() deletes the owner.
    QPointer<QWidget> owner = m_owner;
    if (owner)
        owner->update();
    emit changed();
    hide();
    if (owner)
        owner->setFocus();
}

void ComboPopup::mouseMoveEvent(QMouseEvent* e)
{
    const int row = rowAt(e->position().toPoint());
    if (row == m_hovered)
        return;
    m_hovered = row;
    // Leaving the rows keeps the last highlight, so Return can still take it.
    if (row >= 0)
        m_highlighted = row;
    redrawing(true);
}

void ComboPopup::mousePressEvent(QMouseEvent* e)
{
    const int row = rowAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        // A press beside the rows keeps the choice there was.
        if (row >= 0)
            m_selected = row;
        commit();
    } else if (e->button() == Qt::RightButton && row < 0) {
        // Closes without changed(); a right press on a row does nothing.
        hide();
    }
}

void ComboPopup::keyPressEvent(QKeyEvent* e)
{
    const int last = m_itemCount - 1;
    const int before = m_highlighted;
    switch (e->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A highlight outside the list leaves the former choice, and commit() still announces it.
        if (m_highlighted >= 0 && m_highlighted <= last)
            m_selected = m_highlighted;
        commit();
        return;
    case Qt::Key_Up:
        // Wraps at the top and also catches an index left over from a longer list: with 3 rows, 0
        // goes to 2 and so does 5.
        if (last >= 0)
            m_highlighted = m_highlighted <= 0 || m_highlighted > last ? last : m_highlighted - 1;
        break;
    case Qt::Key_Down:
        if (last >= 0)
            m_highlighted = m_highlighted >= last || m_highlighted < 0 ? 0 : m_highlighted + 1;
        break;
    default:
        QFrame::keyPressEvent(e);
        return;
    }
    if (m_highlighted != before)
        redrawing(true);
}

void ComboPopup::drawList(QPainter& p, bool highlight)
{
    QRect inside = frameRect();
    inside.setTop(inside.top() + 1);
    inside.setLeft(inside.left() + 1);
    inside.setBottom(inside.bottom() - 3);
    inside.setRight(inside.right() - 2);
    p.fillRect(inside, palette().color(QPalette::Button));

    QFont font(QStringLiteral("Halvard Dot Font 3"));
    font.setPointSize(10);
    p.setFont(font);

    const int h = m_itemRect.height();
    const int w = m_itemRect.width();
    const int left = frameRect().left() + 1;
    for (int i = 0; i < m_itemCount; ++i) {
        const int top = h * i + 1;
        // The bar leaves the row's top pixel free: with rows 20 high, row 1 is filled from y 21 to
        // 39.
        const QRect row(QPoint(left, top), QPoint(left + w - 1, top + h - 2));
        const QRect textRect(QPoint(left, h * i), QPoint(left + w - 1, h * i + h + 1));
        QColor text = palette().color(QPalette::ButtonText);
        // The highlight wins where the highlighted row is also the selected one.
        if (i == m_highlighted && highlight) {
            p.fillRect(row, palette().color(QPalette::Highlight));
            text = palette().color(QPalette::HighlightedText);
        } else if (i == m_selected) {
            p.fillRect(row, palette().color(QPalette::Highlight).darker(200));
            text = palette().color(QPalette::BrightText);
        }
        p.setPen(text);
        p.drawText(textRect, Qt::AlignCenter, rowText(i));
    }
}

void ComboPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawList(p, m_paintHighlight);
    // The highlight is held back for one paint only, so a freshly opened list shows the selected
    // row in its own colour first.
    m_paintHighlight = true;
    // The bars start one pixel inside the edge and run under the border, so the border is drawn
    // last to stay whole.
    drawFrame(&p);
}
