/*
 * Sets up the title field and turns Tab into a signal: event() catches Tab and Backtab and hands
 * them to keyPressEvent(), which emits tabPressed before the base class gets the key.
 */
#include "editors/library/CLibTitleEdit.h"

#include <QKeyEvent>
#include <QPalette>

CLibTitleEdit::CLibTitleEdit(QWidget* parent, const char* name) : CNameEditor(parent, name)
{
    setFrame(false);
    setMaxLength(16);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    hide();
}

bool CLibTitleEdit::event(QEvent* e)
{
    // Tab would move the focus before the key handling sees it.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return CNameEditor::event(e);
}

void CLibTitleEdit::keyPressEvent(QKeyEvent* e)
{
    // The comparison is exact: Shift with Ctrl also held gives false.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        emit tabPressed(e->modifiers() == Qt::ShiftModifier);
    CNameEditor::keyPressEvent(e);
}
