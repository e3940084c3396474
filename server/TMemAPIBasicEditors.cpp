// The window side of the server: the editor context, the registry of editor windows, the
// page size and the services the host shell calls.
#include "server/TMemAPIBasic.h"

#include <QDebug>
#include <QMutexLocker>

void TMemAPIBasic::preloadResources() const
{
    // Preloading builds a channel-strip window, which the window toolkit provides.
    qDebug("TMemAPIBasic::preloadResources: the channel-strip window is not built yet");
}

void TMemAPIBasic::assignContext(QWorkspace* workspace)
{
    QMutexLocker guard(&m_lock);
    if (workspace == m_workspace)
        return;
    m_workspace = workspace;
    m_activeEditorName.clear();
}

QWorkspace* TMemAPIBasic::editorContext() const
{
    QMutexLocker guard(&m_lock);
    return m_workspace;
}

bool TMemAPIBasic::triggerSavedUILoading()
{
    // No saved window layout exists before the window management keeps one.
    return false;
}

int TMemAPIBasic::editor_defaultWindow()
{
    qDebug("TMemAPIBasic::editor_defaultWindow: the mixer window is not built yet");
    return 0;
}

int TMemAPIBasic::updateUIState()
{
    return 0;
}

bool TMemAPIBasic::checkForPageDeactivate()
{
    return true;
}

void TMemAPIBasic::closeAllEditors()
{
    // No editor window can be open before the window management exists.
}

void TMemAPIBasic::change_editor_mixer_size(const QSize& size)
{
    QMutexLocker guard(&m_lock);
    m_pageSize = size;
}

QSize TMemAPIBasic::editor_mixer_size()
{
    QMutexLocker guard(&m_lock);
    if (m_pageSize.width() < 0 || m_pageSize.height() < 0)
        m_pageSize = QSize(996, 716);
    return m_pageSize;
}
