/*
 * Fills its whole area with the window colour taken from its parent at construction, giving the
 * row titles a plain ground.
 */
#include "widgets/CRowTitleView.h"

#include <QPainter>

CRowTitleView::CRowTitleView(QWidget* parent) : QWidget(parent)
{
    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        setPalette(pal);
    }
    // Qt no longer erases the background before painting, so paintEvent must cover the full
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CRowTitleView::~CRowTitleView() = default;

void CRowTitleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}
