#include "windows/CDockWindow.h"

CDockWindow::CDockWindow() : QDockWidget(nullptr)
{
    setObjectName(QString::fromLatin1(kObjectName));
    setAttribute(Qt::WA_DeleteOnClose);
}

void CDockWindow::handle_visibilityChanged(bool visible)
{
    // Out of sight with a hidden main window is no close: the window shows again with it.
    if (!visible && isHidden())
        deleteLater();
}
