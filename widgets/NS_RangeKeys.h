#pragma once

#include <QKeyEvent>

// The keys of the value fields: Home and End go to the ends of the range, Up and Down step a
// line, Page Up and Page Down a page. Every other key, Left and Right too, is the parent's.
// W needs setValue(int), minValue(), maxValue(), addLine(), subtractLine(), addPage() and
// subtractPage().
namespace NS_RangeKeys {

template <class W>
void keyPress(W& w, QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Home:
        w.setValue(w.minValue());
        break;
    case Qt::Key_End:
        w.setValue(w.maxValue());
        break;
    case Qt::Key_Up:
        w.addLine();
        break;
    case Qt::Key_Down:
        w.subtractLine();
        break;
    case Qt::Key_PageUp:
        w.addPage();
        break;
    case Qt::Key_PageDown:
        w.subtractPage();
        break;
    default:
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace NS_RangeKeys
