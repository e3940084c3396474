/*
 * Keeps a checkable button and one server parameter in step. A click or setOn changes the checked
 * state, toggled brings it to handleStateChanged, and that writes the parameter or, for a select
 * key, changes the current channel. In the other direction process reads the value and sets the
 * button. The assignment count is the guard between the two: while it is raised, switching the
 * button writes nothing, so each raise needs its lower. m_pressed lives apart from Qt's own down
 * state, since the press picture may outlast the release.
 */
#include "widgets/COnOffKey.h"

#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_SelectKey.h"
#include "widgets/WidgetsLog.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kStereoOutLeft = 56;
constexpr int kStereoOutRight = 57;

} // namespace

COnOffKey::COnOffKey(QWidget* parent, const char* name, Qt3::WFlags f) : QToolButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? On : Off); });
    TMemProxy::setNumDefaultKind(0);
}

COnOffKey::~COnOffKey()
{
    delete m_clickDelayTimer;
}

const QLoggingCategory& COnOffKey::logCategory() const
{
    return lcWidgets();
}

// --- drawing ---

bool COnOffKey::blinkShowsOn() const
{
    return m_server && m_server->blinkPhase();
}

void COnOffKey::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool COnOffKey::event(QEvent* e)
{
    const bool done = QToolButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void COnOffKey::drawButton(QPainter* p)
{
    if (p)
        repaintScreenPrimitive(*p, nullptr);
}

void COnOffKey::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void COnOffKey::updateErasePixmapSlot()
{
    updateErasePixmap(nullptr);
}

void COnOffKey::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawButton(&p);
}

// --- the mouse ---

bool COnOffKey::pushTriggered() const
{
    // The trigger that counts is that of the switch to come: a checked key is about to go off and
    // asks m_offStateTrigger.
    return isChecked() ? m_offStateTrigger == buttonPush : m_onStateTrigger == buttonPush;
}

void COnOffKey::mousePressEvent(QMouseEvent* e)
{
    // m_pressed stays set while the click delay runs, so a second press within that time is
    // dropped too.
    if (disabledUI() || m_pressed || e->button() != Qt::LeftButton ||
        !sensitiveAt(e->position().toPoint())) {
        e->ignore();
        return;
    }
    m_pressed = true;
    if (pushTriggered()) {
        clickDelayDone();
        QToolButton::mousePressEvent(e);
        // The switch happens now, as if the button had been let go at once.
        QMouseEvent release(QEvent::MouseButtonRelease, e->position(), e->globalPosition(),
                            Qt::LeftButton, Qt::NoButton, e->modifiers());
        QAbstractButton::mouseReleaseEvent(&release);
        return;
    }
    QToolButton::mousePressEvent(e);
}

void COnOffKey::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // With no press picture to hold, the press ends here and no delay timer starts; the release
    // itself is still handled below.
    if (disabledUI() || !showsPress()) {
        m_pressed = false;
    } else if (pushTriggered()) {
        clickDelayDone();
    } else if (m_bitMask != 0 && rect().contains(pos)) {
        const QString text = isChecked() ? tr("Unlink GEQ?") : tr("Link GEQ?");
        // The window may close while the question is open and take the button with it.
        const QPointer<COnOffKey> self(this);
        const bool yes = m_server ? m_server->askYesNo(text, this)
                                  : QMessageBox::question(questionParent(), window()->windowTitle(),
                                                          text, QMessageBox::Yes | QMessageBox::No,
                                                          QMessageBox::No) == QMessageBox::Yes;
        if (!self)
            return;
        clickDelayDone();
        if (yes) {
            // The question took the press away from the button; the release still toggles.
            setDown(true);
            QAbstractButton::mouseReleaseEvent(e);
        } else {
            setDown(false);
        }
        return;
    } else {
        if (!m_clickDelayTimer) {
            m_clickDelayTimer = new QTimer(this);
            m_clickDelayTimer->setSingleShot(true);
            // The press picture is to stay no shorter than the delay.
            m_clickDelayTimer->setTimerType(Qt::PreciseTimer);
            connect(m_clickDelayTimer, &QTimer::timeout, this, &COnOffKey::clickDelayDone);
        }
        // Only the picture waits: the release below toggles at once, and with the default of 100
        // the press picture stays 100 ms longer.
        m_clickDelayTimer->start(m_clickDelay);
    }
    if (!sensitiveAt(pos)) {
        // Let go outside the sensitive area: no click, and the button comes up again.
        setDown(false);
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

void COnOffKey::clickDelayDone()
{
    // Cleared before the refresh, because a face such as COnOffButton picks the press picture as
    // long as this is set.
    m_pressed = false;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// --- writing ---

int COnOffKey::onValue() const
{
    return NS_SelectKey::onValue(m_boolClipValue);
}

int COnOffKey::ownChannelBit() const
{
    return NS_SelectKey::ownChannelBit(m_channel);
}

void COnOffKey::handleStateChangedSilent(int state)
{
    // With the count above zero handleStateChanged refreshes the picture but leaves the parameter
    // and the current channel alone.
    raiseAssignment();
    handleStateChanged(state);
    lowerAssignment();
}

void COnOffKey::handleStateChanged(int state)
{
    if (!m_server)
        return;
    if (m_selectMode) {
        selectChannelNow(state);
        return;
    }
    const int global = globalElement();
    // Inversion swaps the two values: with a clip value of 5, on writes 5 and off 0, but inverted
    // on writes 0 and off 5. NoChange counts as off here.
    std::int32_t value = (state == On) != m_invertedLogic ? onValue() : 0;
    if (memAPIReady() && global >= 0) {
        if (m_bitMask != 0) {
            const std::int32_t current = m_server->getIndParam(global, m_index, m_channel);
            value = NS_SelectKey::maskedWrite(current, value, m_bitMask, ownChannelBit());
        }
        // The count is raised while a value is being shown or the key is being bound; a write then
        // would echo it to the server.
        if (assignmentCount() == 0 && writesOwnParameter())
            m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                                  TMemAPIBasic::dirtyAllFlags());
    }
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

void COnOffKey::selectChannelNow(int state)
{
    TMemAPIBasic& server = *m_server;
    const bool wasPressed = m_pressed;
    // The pictures refreshed below are to show the checked state and not the press; the flag is
    // put back at the end for the running click to finish.
    m_pressed = false;

    const int current = NS_SelectKey::currentChannelFor(server, m_selectChannel);
    // Switching back on below re-enters this method with On through toggled; that inner call
    // cannot reach the second branch again, so it ends after one level.
    if (state == On && m_selectChannel >= 0) {
        const int target = NS_SelectKey::pressTarget(server, m_selectChannel, current);
        if (assignmentCount() == 0)
            server.setCurrentChannel(target);
    } else if (state != On && NS_SelectKey::holdsCurrent(m_selectChannel, current) &&
               !isChecked()) {
        // The key of the current channel cannot be switched off.
        setOn(true);
    }

    checkBlinkState();
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    m_pressed = wasPressed;
}

// --- reading ---

void COnOffKey::process(const UINT8* data, int kind, UInt32)
{
    // Off the main thread no widget may be touched, so only an event is posted, without data and
    // kind.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int global = globalElement();
    if (!memAPIReady() || !server || global < 0)
        return;
    if (processOther(data, kind))
        return;

    // A select key compares channel numbers, its own against the current one; the others compare
    // the parameter with the on-value.
    const int on = m_selectMode ? m_selectChannel : onValue();
    std::int32_t value =
        m_selectMode ? getCurrentChannel(*server) : server->getIndParam(global, m_index, m_channel);
    switch (kind) {
    case 0:
        break;
    case 1:
        value = server->getIndParamDefault(global, m_index, m_channel);
        break;
    case 2:
        pasteRecordInto(data, value);
        break;
    case 3:
        copyRecordOf(data, value);
        return;
    default:
        return;
    }
    if (m_bitMask != 0)
        value = NS_SelectKey::maskedRead(value, m_bitMask, ownChannelBit());
    // Only the exact on-value counts as on: with an on-value of 5 a stored 3 shows off, or on when
    // inverted.
    bool shown = (value == on) != m_invertedLogic;
    if (m_selectMode && m_stereoKeyShowsBoth &&
        NS_SelectKey::holdsCurrent(m_selectChannel,
                                   NS_SelectKey::currentChannelFor(*server, m_selectChannel)))
        shown = true;
    // A value read from the model is never written back; reset and paste write theirs.
    if (kind == 0)
        raiseAssignment();
    // For reset and paste the write comes from toggled, so nothing is written when the button
    // already shows that state.
    setOn(shown);
    if (kind == 0)
        lowerAssignment();
}

void COnOffKey::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(COnOffKey)

// --- binding ---

void COnOffKey::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (!memAPIReady() || !server)
        return;
    const char* const cls = metaObject()->className();
    const QLoggingCategory& category = logCategory();
    // This way out lies before the count is raised, so no lower is owed.
    if (registered() && globalElement() < 0) {
        qCDebug(category) << cls << objectName() << "named address" << namedAddress()
                          << "names no parameter";
        setEnabled(false);
        return;
    }
    // Nothing done while binding may write: the call of handleStateChanged below would otherwise
    // send the button's initial state to the server.
    raiseAssignment();
    if (registered()) {
        const unsigned long element = static_cast<unsigned long>(globalElement());
        bool bind = true;
        if (m_selectMode) {
            // A fixed channel was set to 0 by the last connection: the address gives it again.
            if (m_ranges.empty())
                parseSymbolicAddress();
            // The address gives a channel within its range and the offset moves it: channel 3 with
            // offset 8 selects 11.
            const int selected = m_channel + m_rangeOffset;
            if (selected < 0 || selected > NS_SelectKey::kLastChannel) {
                qCDebug(category) << cls << objectName() << "named address" << namedAddress()
                                  << "selects no channel:" << selected;
                setEnabled(false);
                // No return here, as the count raised above must still be lowered.
                bind = false;
            } else {
                m_selectChannel = selected;
                // The key follows the first channel of its parameter.
                m_channel = 0;
                // The stereo output's key stands for both sides, so it also listens at the right
                // one; disconnectMemAPI has to undo the same pair.
                if (m_selectChannel == kStereoOutLeft)
                    server->registerObserver(
                        this, TMemAPIBasic::buildUniqueKey(element, m_index, kStereoOutRight));
                // The notifier outlives a rebinding and is only moved to the new channel; the
                // QPointer turns null if it is deleted elsewhere, and a new one is made.
                if (!m_pairNotifier)
                    m_pairNotifier =
                        CSimpleNotifier::Create(*server, this, NS_SelectKey::pairSwitchList(),
                                                m_selectChannel, SLOT(pairModeChanged(int)));
                else if (m_pairNotifier->channel() != m_selectChannel)
                    server->assignServerChannel(m_pairNotifier, m_selectChannel);
                const bool pair = m_pairNotifier->getValue() != 0;
                if (pair != m_pairMode) {
                    m_pairMode = pair;
                    checkBlinkState();
                }
                connect(server, &TMemAPIBasic::channelChanged, this, &COnOffKey::channelChanged,
                        Qt::UniqueConnection);
            }
        }
        if (bind)
            server->registerObserver(
                this, TMemAPIBasic::buildUniqueKey(element, m_index,
                                                   static_cast<unsigned long>(m_channel)));
    }
    if (!Qt3::hasErasePixmap(this))
        handleStateChanged(isChecked() ? NoChange : Off);
    bindMore();
    lowerAssignment();
}

void COnOffKey::disconnectMemAPI()
{
    if (m_server && registered() && memAPIReady() && globalElement() >= 0) {
        const unsigned long element = static_cast<unsigned long>(globalElement());
        // The key must be built exactly as in connectMemAPI; a bound select key has channel 0
        // there and here.
        m_server->unregisterObserver(
            this,
            TMemAPIBasic::buildUniqueKey(element, m_index, static_cast<unsigned long>(m_channel)));
        if (m_selectMode && m_selectChannel == kStereoOutLeft)
            m_server->unregisterObserver(
                this, TMemAPIBasic::buildUniqueKey(element, m_index, kStereoOutRight));
    }
    setFlag(kRegistered, false);
}

// --- blinking ---

void COnOffKey::checkBlinkState()
{
    if (!m_server ||
        !NS_SelectKey::blinks(m_selectChannel, m_pairMode, m_server->currentChannel())) {
        stopBlinking();
        return;
    }
    if (m_blinking || m_server->terminating())
        return;
    if (QTimer* timer = m_server->blinkingTimer()) {
        m_blinking = true;
        connect(timer, &QTimer::timeout, this, &COnOffKey::doBlink, Qt::UniqueConnection);
    }
}

void COnOffKey::stopBlinking()
{
    if (!m_blinking)
        return;
    // Cleared before doBlink, so the last refresh shows the checked state and not the phase the
    // blinking stopped in.
    m_blinking = false;
    if (m_server && !m_server->terminating()) {
        if (QTimer* timer = m_server->blinkingTimer())
            disconnect(timer, &QTimer::timeout, this, &COnOffKey::doBlink);
        doBlink();
    }
}

void COnOffKey::doBlink()
{
    // The phase belongs to the server, not to the key, so keys refreshed by the same timer blink
    // together.
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void COnOffKey::pairModeChanged(int v)
{
    // Any nonzero value means paired, so going from 1 to 2 changes nothing.
    if ((v != 0) == m_pairMode)
        return;
    m_pairMode = v != 0;
    checkBlinkState();
}

void COnOffKey::channelChanged(int)
{
    checkBlinkState();
}
