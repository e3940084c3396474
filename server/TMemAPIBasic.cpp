#include "server/TMemAPIBasic.h"

#include <QDebug>
#include <QMenuBar>
#include <QMutexLocker>
#include <QThread>

QThread* TMemAPIBasic::s_guiThread = nullptr;

bool mainThreadRunning()
{
    return TMemAPIBasic::s_guiThread == QThread::currentThread();
}

TMemAPIBasic::TMemAPIBasic(const char* name, IMIDIPortAccessor* port) : m_portAccessor(port)
{
    setObjectName(QString::fromLatin1(name));
    if (!s_guiThread)
        s_guiThread = QThread::currentThread();
    m_preferences.setOwner(this);
}

TMemAPIBasic::~TMemAPIBasic()
{
    assignTransport(nullptr);
}

void TMemAPIBasic::assignTransport(TMIDIProxyInOut* transport)
{
    QMutexLocker guard(&m_lock);
    if (transport == m_transport)
        return;
    TMIDIProxyInOut* old = m_transport;
    m_transport = transport;
    // Marks left while there was no transport go out now.
    if (transport)
        transportAssigned();
    // The accessor is usually the same object; it must not outlive its transport here.
    if (old && dynamic_cast<IMIDIPortAccessor*>(old) == m_portAccessor)
        m_portAccessor = nullptr;
    delete old;
}

void TMemAPIBasic::transportAssigned() {}

void TMemAPIBasic::assignPortAccessor(IMIDIPortAccessor* port)
{
    QMutexLocker guard(&m_lock);
    m_portAccessor = port;
}

void TMemAPIBasic::setResourcePath(const QString& path)
{
    QMutexLocker guard(&m_lock);
    m_resourcePath = path;
}

QString TMemAPIBasic::resourcePath() const
{
    QMutexLocker guard(&m_lock);
    return m_resourcePath;
}

QString TMemAPIBasic::moduleName() const
{
    return QStringLiteral("Briscai");
}

bool TMemAPIBasic::online() const
{
    QMutexLocker guard(&m_lock);
    return m_online;
}

void TMemAPIBasic::setOnline(bool on)
{
    {
        QMutexLocker guard(&m_lock);
        if (on == m_online)
            return;
        m_online = on;
    }
    emit onlineChanged(on);
}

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

void TMemAPIBasic::insertMenuBarElements(QWidget* workspace, QMenuBar* menuBar)
{
    if (m_menuBarElementsInserted)
        return;
    m_menuBarElementsInserted = true;
    (void)workspace;
    (void)menuBar;
    qDebug("TMemAPIBasic::insertMenuBarElements: the editor menus are not built yet");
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

void TMemAPIBasic::setDocumentDirty(bool dirty)
{
    QMutexLocker guard(&m_lock);
    if (dirty)
        m_documentStatus |= 1u;
    else
        m_documentStatus &= ~1u;
}

bool TMemAPIBasic::documentDirty() const
{
    QMutexLocker guard(&m_lock);
    return m_documentStatus & 1u;
}

std::uint32_t TMemAPIBasic::documentStatus() const
{
    QMutexLocker guard(&m_lock);
    return m_documentStatus;
}

std::uint32_t TMemAPIBasic::preferenceFlags() const
{
    QMutexLocker guard(&m_lock);
    return m_preferences.flags();
}

int TMemAPIBasic::midiCommunicationChannel() const
{
    QMutexLocker guard(&m_lock);
    return m_preferences.getProperty(TSystemPreferences::kDeviceNumber).toInt();
}

void TMemAPIBasic::preferencesChanged(int key)
{
    if (key == TSystemPreferences::kMidiInputPort || key == TSystemPreferences::kMidiOutputPort)
        applyPortPreferences();
}

int TMemAPIBasic::applyPortPreferences()
{
    QMutexLocker guard(&m_lock);
    if (!m_transport)
        return -1;
    return m_transport->selectPorts(m_preferences.getGUID(false), m_preferences.getGUID(true));
}

void TMemAPIBasic::suspendNotifications()
{
    QMutexLocker guard(&m_lock);
    ++m_suspendCount;
}

void TMemAPIBasic::resumeNotifications()
{
    QMutexLocker guard(&m_lock);
    if (m_suspendCount > 0)
        --m_suspendCount;
}

void TMemAPIBasic::prohibitNotifications()
{
    QMutexLocker guard(&m_lock);
    ++m_prohibitCount;
}

void TMemAPIBasic::permitNotifications()
{
    QMutexLocker guard(&m_lock);
    if (m_prohibitCount > 0)
        --m_prohibitCount;
}

bool TMemAPIBasic::blocked() const
{
    QMutexLocker guard(&m_lock);
    return m_suspendCount > 0 || m_prohibitCount > 0;
}
