/*
 * Fills the clip window with the parent's window colour, copied at construction, wherever nothing
 * else is drawn.
 */
#include "widgets/CColTitleView.h"

CColTitleView::CColTitleView(QWidget* parent) : QWidget(parent)
{
    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        setPalette(pal);
    }
    setAutoFillBackground(true);
}

CColTitleView::~CColTitleView() = default;
