/*
 * Tells a close by the user from one announced through expectClose(), and accepts both.
 */
#include "host/HostWindow.h"

#include <QCloseEvent>

HostWindow::HostWindow()
{
    setWindowTitle(QStringLiteral("Briscai console editor"));
    setObjectName(QStringLiteral("editorhostWindow"));
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closeExpected)
        m_closedByUser = true;
    event->accept();
}
