// Undo, redo and clipboard of the server (placeholder until the undo work lands).
#include "server/TMemAPIBasic.h"

#include <QBuffer>

QBuffer* TMemAPIBasic::save4undo(TMemProxy*, unsigned long) { return nullptr; }
QBuffer* TMemAPIBasic::save4undo(TMemProxy**, int, unsigned long) { return nullptr; }
bool TMemAPIBasic::pushUndoObject(QBuffer* b, bool, bool, bool) { delete b; return true; }
void TMemAPIBasic::performUndoRedo(bool) {}
void TMemAPIBasic::pushClipboard(QBuffer* b) { m_clipboard = b; }
void TMemAPIBasic::killClipboard() { delete m_clipboard; m_clipboard = nullptr; }
bool TMemAPIBasic::eventFilter(QObject* w, QEvent* e) { return QObject::eventFilter(w, e); }
void TMemAPIBasic::killUndo() {}
void TMemAPIBasic::killUndo(int) { killUndo(); }
void TMemAPIBasic::newUndoAction() { m_undoWidget = nullptr; }
