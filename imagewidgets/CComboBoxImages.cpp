/*
 * Shows the current item as one frame of a picture and leaves the choosing to a ComboPopup that
 * gets the same picture. A choice in the popup arrives at selectedProc, which stores it through
 * setCurrentItem and then emits activated; calling setCurrentItem directly emits changed without
 * activated.
 */
#include "imagewidgets/CComboBoxImages.h"

#include "imagewidgets/ComboPopup.h"
#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CComboBoxImages::CComboBoxImages(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::ClickFocus);
    // The face covers the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Qt3::setBackgroundMode(this, Qt3::NoBackground);
    m_popup = new ComboPopup(this);
    m_popup->setSelectedRow(m_currentItem);
    connect(m_popup, &ComboPopup::changed, this, &CComboBoxImages::selectedProc);
}

CComboBoxImages::~CComboBoxImages() = default;

bool CComboBoxImages::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CComboBoxImages::polish() {}

int CComboBoxImages::itemCount() const
{
    return ComboPopup::itemCountOf(m_itemImage, height());
}

void CComboBoxImages::setItemImage(const QPixmap& pm)
{
    m_itemImage = pm;
    m_popup->setItemImage(pm);
    update();
}

void CComboBoxImages::setCurrentItem(int item)
{
    // The item is stored unchecked, and changed is emitted even for the same value; paintEvent
    // copes with an item that has no face.
    m_currentItem = item;
    m_popup->setSelectedRow(item);
    emit changed();
    update();
}

void CComboBoxImages::selectedProc()
{
    // Stored first, so a slot on activated already reads the new choice from currentItem().
    setCurrentItem(m_popup->selectedRow());
    emit activated(m_currentItem);
    repaint();
}

void CComboBoxImages::signalProc()
{
    emit activated(m_currentItem);
}

// The picture is a column of frames as tall as the box: at height 20, item 2 has its face at 5 *
// 20, rows 100 to 119.
void CComboBoxImages::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_itemImage.isNull()) {
        ImageStrip::drawPlaceholder(p, rect());
        return;
    }
    // Frame 2i + 1 is item i's closed face.
    const QRect source(0, (2 * m_currentItem + 1) * height(), width(), height());
    // An item without a face draws nothing rather than some other part of the picture.
    if (m_itemImage.rect().contains(source))
        p.drawPixmap(QPoint(0, 0), m_itemImage, source);
}

void CComboBoxImages::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        m_popup->popup(this);
}

void CComboBoxImages::keyPressEvent(QKeyEvent* e)
{
    // With no items last is 0 rather than -1, so Down cannot produce a negative row.
    const int last = std::max(0, itemCount() - 1);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return leaves the method here; a break would go on to the code that hides the popup.
        m_popup->popup(this);
        return;
    case Qt::Key_Up:
        m_popup->setSelectedRow(std::max(0, m_popup->selectedRow() - 1));
        break;
    case Qt::Key_Down:
        m_popup->setSelectedRow(std::min(last, m_popup->selectedRow() + 1));
        break;
    default:
        e->ignore();
        return;
    }
    if (QWidget* owner = m_popup->owner()) {
        owner->update();
        emit changed();
        m_popup->hide();
        owner->setFocus();
    }
}
