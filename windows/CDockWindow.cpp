#include "windows/CDockWindow.h"

#include <QTimer>

CDockWindow::CDockWindow() : QDockWidget(nullptr)
{
    setObjectName(QString::fromLatin1(kObjectName));
    setAttribute(Qt::WA_DeleteOnClose);
}

void CDockWindow::handle_visibilityChanged(bool visible)
{
    // Out of sight with a hidden main window is no close: the window shows again with it. Nor
    // is the moment of floating or docking, in which Qt hides and shows it again at once.
    if (visible || !isHidden())
        return;
    QTimer::singleShot(0, this, [this] {
        if (isHidden())
            deleteLater();
    });
}
