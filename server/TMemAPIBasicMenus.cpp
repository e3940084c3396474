// The editor's menus in the host window's menu bar.
#include "server/TMemAPIBasic.h"

#include <QDebug>
#include <QMenuBar>

void TMemAPIBasic::insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar)
{
    if (m_menuBarElementsInserted)
        return;
    m_menuBarElementsInserted = true;
    (void)workspace;
    (void)menuBar;
    qDebug("TMemAPIBasic::insertMenuBarElements: the editor menus are not built yet");
}
