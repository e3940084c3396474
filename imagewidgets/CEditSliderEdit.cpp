/*
 * Names an in-place line editor and signals its loss of focus.
 */
#include "imagewidgets/CEditSliderEdit.h"

#include "qt3compat/qt3widgetflags.h"

#include <QFocusEvent>

CEditSliderEdit::CEditSliderEdit(QWidget* parent, const char* name) : QLineEdit(parent)
{
    Qt3::setName(this, name);
}

void CEditSliderEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Sent last, so the base class has already handled the focus loss.
    emit lostFocus();
}
