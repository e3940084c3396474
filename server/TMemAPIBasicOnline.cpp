// The two kinds of online: the user's switch and whether the console answered in the last ten
// seconds; their combination and the automix lock that follows from it.
#include "server/TMemAPIBasic.h"

#include "appserver/TMarshallEvent.h"
#include "model/NS_LookupUtility.h"
#include "server/CForeignWindowWrapper.h"

#include <QMutexLocker>
#include <QTimer>

namespace {

constexpr int kHardOnlineMs = 10000;
// kAutomixInfo; bit 0 of its sequencer status is set while the automix does not play.
constexpr int kAutomixInfo = 343;

void setHardOnline_bridge(QObject* object)
{
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->setHardOnline();
}

void setHardOffline_bridge(QObject* object)
{
    if (auto* server = qobject_cast<TMemAPIBasic*>(object))
        server->setHardOffline();
}

QString automixText()
{
    return TMemAPIBasic::tr(" - [Automix Is Running]");
}

} // namespace

bool TMemAPIBasic::hardOnline() const
{
    QMutexLocker guard(&m_lock);
    return m_hardOnline;
}

void TMemAPIBasic::toggleOnlineState()
{
    setOnline(!online());
}

QTimer* TMemAPIBasic::hardOnlineTimer()
{
    QMutexLocker guard(&m_lock);
    if (!m_hardOnlineTimer && !m_terminating) {
        m_hardOnlineTimer = new QTimer(this);
        m_hardOnlineTimer->setSingleShot(true);
        connect(m_hardOnlineTimer, &QTimer::timeout, this, &TMemAPIBasic::setHardOffline);
    }
    return m_hardOnlineTimer;
}

void TMemAPIBasic::setHardOnline()
{
    if (!mainThreadRunning()) {
        postToAppServer(new TMarshallEvent(this, &setHardOnline_bridge));
        return;
    }
    QTimer* timer = hardOnlineTimer();
    if (timer)
        timer->stop();
    if (m_terminating || !timer)
        return;
    emit mixerOnline();
    timer->start(kHardOnlineMs);
    blinkingTimer();
    bool changed = false;
    {
        QMutexLocker guard(&m_lock);
        changed = !m_hardOnline;
        m_hardOnline = true;
    }
    if (changed)
        broadcastOnlineStateTransition();
}

void TMemAPIBasic::setHardOffline()
{
    if (!mainThreadRunning()) {
        postToAppServer(new TMarshallEvent(this, &setHardOffline_bridge));
        return;
    }
    bool changed = false;
    {
        QMutexLocker guard(&m_lock);
        changed = m_hardOnline;
        m_hardOnline = false;
    }
    if (changed)
        broadcastOnlineStateTransition();
}

void TMemAPIBasic::broadcastOnlineStateTransition()
{
    if (m_terminating)
        return;
    const bool both = online() && hardOnline();
    emit onlineStateChanged(both);
    if (both)
        requestOnlineState();
    toggleAutomixOnOffState();
}

void TMemAPIBasic::toggleAutomixOnOffState()
{
    static const int statusIndex =
        NS_LookupUtility::parameterIndex(kAutomixInfo, "kAutomixSeqStatus");
    // A model whose element holds no channel for the status cannot keep what the console
    // reports and answers the power-on 0 for it, which would read as an automix that always
    // plays and lock every command of a connected editor.
    const bool known = statusIndex >= 0 && getNumChannels(kAutomixInfo) > 0;
    const bool running = online() && hardOnline() && known &&
                         !(getIndParam(kAutomixInfo, std::uint32_t(statusIndex), 0) & 1);
    if (running == m_automixRunning)
        return;
    QWidget* top = nullptr;
    if (QWorkspace* workspace = editorContext())
        top = workspace->window();
    auto* wrapper = qobject_cast<CForeignWindowWrapper*>(top);
    QString title = wrapper ? wrapper->getForeignWindowTitle()
                    : top   ? top->windowTitle()
                            : QString();
    if (!title.isEmpty()) {
        if (running)
            title += automixText();
        else
            title.remove(automixText());
        if (wrapper)
            wrapper->setForeignWindowTitle(title);
        else
            top->setWindowTitle(title);
    }
    m_automixRunning = running;
}
