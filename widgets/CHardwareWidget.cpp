// The channel-following widget.
#include "widgets/CHardwareWidget.h"

#include "appserver/CAppServer.h"
#include "appserver/CMarshallDispatcher.h"
#include "appserver/TMarshallEvent.h"
#include "server/TMemAPIBasic.h"
#include "server/TNameObserver.h"

#include <QApplication>
#include <QPixmap>
#include <QTimerEvent>

namespace {

const char kSelectionAddress[] =
    "00kBackupKeySelect/kKeySelectSelCh;0800kBackupKeySelect/kKeySelectSelCh;"
    "0C00kBackupKeySelect/kKeySelectSelCh;0800kBackupKeySelect/kKeySelectSelCh;"
    "0200kBackupKeySelect/kKeySelectSelCh;1800kBackupKeySelect/kKeySelectSelRmt1;"
    "1800kBackupKeySelect/kKeySelectSelRmt2;1800kBackupKeySelect/kKeySelectSelRmt3;"
    "1800kBackupKeySelect/kKeySelectSelRmt4";

const char kNameAddress[] = "FEkInputChannelName;08FEkBusModuleName;0CFEkAUXModuleName;"
                            "08FEkMatrixModuleName;02FEkStereoOutModuleName;"
                            "60FEkSetupRemoteUDFBCName";

// The scene's pair mode: global element 4, parameter 0, channel 0.
constexpr std::uint32_t kScenePairModeElement = 4;
// The display table that names a global channel number.
constexpr int kChannelNameTable = 37;

// Takes over the event: postEvent owns it once posted, and without an application server it is
// deleted here, so the request is dropped.
void postToAppServer(TMarshallEvent* event)
{
    if (QObject* target = CAppServer::MS())
        QApplication::postEvent(target, event);
    else
        delete event;
}

// The surround editor's window class belongs to the channel editors; it is found by name.
QWidget* surroundEditorAncestor(QWidget* w)
{
    // The search starts at the parent, so w itself is never the answer; a null w gives null.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p->inherits("SurroundEditor"))
            return p;
    return nullptr;
}

} // namespace

CHardwareWidget::CHardwareWidget(QWidget* parent, const char* name, Qt3::WFlags f) : QWidget(parent)
{
    Q_UNUSED(name);
    Qt3::applyWidgetFlags(this, f);
    // Nothing to see: the widget only carries the window's channel.
    setVisible(false);
    setNamedAddress(QString::fromLatin1(kSelectionAddress));
    m_names = new TNameObserver(this, QString::fromLatin1(kNameAddress), 0, 19);
    connect(m_names, &TNameObserver::nameChange, this, &CHardwareWidget::handle_nameChange);
}

CHardwareWidget::~CHardwareWidget()
{
    if (m_onlineTimer)
        killTimer(m_onlineTimer);
    disconnectMemAPI();
    delete m_names;
    m_names = nullptr;
}

// Only flips the bit and leaves existing connections alone. It has to be set before assignServer,
// which decides by it whether the widget follows the console or keeps windowChannel.
void CHardwareWidget::setFixedChannel(bool on)
{
    m_hwFlags = on ? (m_hwFlags | kFixedChannel) : (m_hwFlags & ~unsigned(kFixedChannel));
}

void CHardwareWidget::assignServer(TMemAPIBasic* server, int windowChannel)
{
    // The widget stays with the first server it is given; rebinding a window only passes
    // the channel again.
    if (m_server || !server)
        return;
    m_server = server;
    if (!fixedChannel()) {
        // A state switched on before there was a server connected nothing yet.
        m_hwFlags &= ~unsigned(kConnectionOn);
        // setConnectionState returns early when the state is unchanged, so without clearing the
        // bit first the server's signals would stay unconnected.
        setConnectionState(true);
    } else
        m_channel = windowChannel;
    connectMemAPI();
}

void CHardwareWidget::connectMemAPI()
{
    // A fixed channel needs no selection reports and is not registered; the registered() test
    // keeps a repeated call from registering twice.
    if (!memAPIReady() || !m_server || fixedChannel() || registered() || globalElement() < 0)
        return;
    // The registration is bracketed as an assignment: while assignmentCount() is not zero,
    // changeChannel neither writes the channel back to the server nor rebinds a surround editor.
    raiseAssignment();
    m_server->registerObserver(this, uniqueKey());
    setFlag(kRegistered, true);
    lowerAssignment();
}

int CHardwareWidget::serverChannel() const
{
    return m_server ? m_server->currentChannel() : -1;
}

void CHardwareWidget::setServerChannel(int channel)
{
    if (m_server)
        m_server->setCurrentChannel(channel);
}

bool CHardwareWidget::pairing() const
{
    return m_server && m_server->getIndParam(kScenePairModeElement, 0, 0) != 0;
}

int CHardwareWidget::currentChannel() const
{
    // A fixed window that has no channel yet falls through to the server's, or to -1 without a
    // server.
    if (fixedChannel() && m_channel >= 0)
        return m_channel;
    return serverChannel();
}

void CHardwareWidget::process(const UINT8*, int command, UInt32)
{
    // A window with a fixed channel keeps it, whatever the console selects.
    if (command != 0 || !m_server || fixedChannel())
        return;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    // The data argument is not used. The channel is read from the server at this moment, so a
    // report handled late still picks up the current selection.
    changeChannel(serverChannel());
}

void CHardwareWidget::changeChannel(int channel)
{
    // The highest channel accepted is 39 with inputs only and 57 otherwise. Refusing the channel
    // already held also ends the loop in which the server reports back a change made here.
    if (channel < 0 || channel > (onlyInputs() ? 39 : 57) || channel == m_channel)
        return;
    if (!mainThreadRunning()) {
        // Off the main thread the call is posted and runs again from the top, so the channel is
        // checked a second time against the state of that moment.
        postToAppServer(new TMarshallEvent(this, &CHardwareWidget::changeChannel_bridge, channel));
        return;
    }
    if (!m_server)
        return;
    // Has to be stored before setServerChannel, or a report coming straight back would not be
    // recognised as the channel already held.
    m_channel = channel;
    if (assignmentCount() == 0) {
        if (connectionOn())
            setServerChannel(channel);
        // Rebinding runs after the event in which the channel changed.
        if (QWidget* surround = surroundEditorAncestor(this))
            postToAppServer(new TMarshallEvent(
                surround, &CHardwareWidget::assignServerChannel_bridge, channel));
    }
    emit channelChanged(m_channel);
    QString text;
    QPixmap picture;
    // The parameter hides the method of the same name, hence this->channel(); the two can be
    // different numbers.
    m_server->getDisplayStringForValue(this->channel() + rangeOffset(), kChannelNameTable, text,
                                       picture, m_channel, 0);
    emit channelRomName(text);
}

void CHardwareWidget::nextChannel()
{
    if (!m_server)
        return;
    // Unless the channel is fixed, stepping starts from the console's selection, not from
    // m_channel. With inputs only, a selection of 40 or above is replaced by the widget's own
    // channel.
    int start = currentChannel();
    if (onlyInputs() && start >= 40)
        start = m_channel;
    int next = start + 1;
    // With pairing on, 28 steps to 30, 29 to 31 and 30 to 1; from 31 upwards the steps are single.
    if (pairing() && start <= 30)
        next = start == 30 ? 1 : start + 2;
    if (next > 73)
        return;
    changeChannel(next);
    // Read afresh instead of sending next: changeChannel may have refused the step, for example 39
    // to 40 with inputs only, and a refused number must not reach the server.
    if (connectionOn())
        setServerChannel(currentChannel());
}

void CHardwareWidget::prevChannel()
{
    if (!m_server)
        return;
    int start = currentChannel();
    if (onlyInputs() && start >= 40)
        start = m_channel;
    int prev = start - 1;
    // With pairing on, 31 steps to 29, 2 to 0 and 1 to 30, while 32 goes to 31 in a single step.
    // From 0 the result is negative and nothing happens.
    if (pairing() && start <= 32 && start - 1 != 31)
        prev = start == 1 ? 30 : start - 2;
    if (prev < 0)
        return;
    changeChannel(prev);
    if (connectionOn())
        setServerChannel(currentChannel());
}

void CHardwareWidget::setConnectionState(bool on)
{
    // Besides saving work, this keeps the signals from being connected twice, which would run each
    // slot twice per report.
    if (connectionOn() == on)
        return;
    m_hwFlags = on ? (m_hwFlags | kConnectionOn) : (m_hwFlags & ~unsigned(kConnectionOn));
    // Without a server only the bit is kept; assignServer makes the connections later.
    if (!m_server)
        return;
    if (on) {
        connect(m_server, &TMemAPIBasic::mixerOnline, this, &CHardwareWidget::setMixerOnline);
        connect(m_server, &TMemAPIBasic::channelChanged, this, &CHardwareWidget::changeChannel);
    } else {
        disconnect(m_server, &TMemAPIBasic::mixerOnline, this, &CHardwareWidget::setMixerOnline);
        disconnect(m_server, &TMemAPIBasic::channelChanged, this,
                   &CHardwareWidget::changeChannel);
    }
}

void CHardwareWidget::handle_nameChange(bool shortName, const QString& name)
{
    if (shortName)
        emit channelCustomNameShort(name.trimmed());
    else
        emit channelCustomName(name.trimmed());
}

void CHardwareWidget::setOnlyInputs(bool on)
{
    // The channel already held stays, even above 39; the new limit applies from the next
    // changeChannel.
    m_hwFlags = on ? (m_hwFlags | kOnlyInputs) : (m_hwFlags & ~unsigned(kOnlyInputs));
}

// The remote layers' channels lie above the console's 58; changeChannel refuses them.
void CHardwareWidget::bridge_rmt1(int n)
{
    // With n at 0 this gives 58, one above the highest channel changeChannel accepts.
    changeChannel(n + 58);
}

void CHardwareWidget::bridge_rmt2(int n)
{
    changeChannel(n + 74);
}

void CHardwareWidget::bridge_rmt3(int n)
{
    changeChannel(n + 90);
}

void CHardwareWidget::bridge_rmt4(int n)
{
    changeChannel(n + 106);
}

void CHardwareWidget::setMixerOnline()
{
    if (!mainThreadRunning()) {
        postToAppServer(new TMarshallEvent(this, &CHardwareWidget::setMixerOnline_bridge));
        return;
    }
    // Each report starts the full timeout again. An old timer left running would no longer match
    // m_onlineTimer and would keep firing to no effect.
    if (m_onlineTimer)
        killTimer(m_onlineTimer);
    m_onlineTimer = startTimer(kOnlineTimeoutMs);
    m_hwFlags |= kOnline;
    emit connectionChanged(1);
}

void CHardwareWidget::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_onlineTimer) {
        QWidget::timerEvent(e);
        return;
    }
    // The timer keeps running: without new reports the offline state repeats.
    m_hwFlags &= ~unsigned(kOnline);
    emit connectionChanged(0);
}

void CHardwareWidget::changeChannel_bridge(QObject* object, int channel)
{
    // The cast gives null for a null object or one of another class, and the call is then dropped.
    if (auto* w = qobject_cast<CHardwareWidget*>(object))
        w->changeChannel(channel);
}

void CHardwareWidget::setMixerOnline_bridge(QObject* object)
{
    if (auto* w = qobject_cast<CHardwareWidget*>(object))
        w->setMixerOnline();
}

void CHardwareWidget::assignServerChannel_bridge(QObject* object, int channel)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || !editor->inherits("SurroundEditor"))
        return;
    // The editor is asked for the CHardwareWidget inside it, whose server then rebinds the whole
    // editor; with no such widget or no server nothing happens.
    CHardwareWidget* follower = TMemAPIBasic::Server(editor);
    if (follower && follower->server())
        follower->server()->assignServerChannel(editor, channel);
}

// The server declares it but cannot see this class; the widget library that defines the class
// answers it, so that only what links the widgets can ask.
CHardwareWidget* TMemAPIBasic::Server(QWidget* w)
{
    // findChild searches all depths and, given no name, matches the unnamed and hidden widget too.
    return w ? w->findChild<CHardwareWidget*>() : nullptr;
}
