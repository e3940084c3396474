#include "imagewidgets/COnOffButtonImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_SelectKey.h"

#include <QDataStream>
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

COnOffButtonImages::COnOffButtonImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : QToolButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setFocusPolicy(Qt::ClickFocus);
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? On : Off); });
    TMemProxy::setNumDefaultKind(0);
}

COnOffButtonImages::~COnOffButtonImages()
{
    delete m_clickDelayTimer;
}

// --- frames and drawing ---

void COnOffButtonImages::setImage(const QPixmap& pm)
{
    m_image = pm;
    if (!pm.isNull()) {
        QPixmap erase(pm.size());
        erase.fill(Qt::transparent);
        Qt3::setErasePixmap(this, erase);
    }
    reAdjust();
}

void COnOffButtonImages::setnSubImages(int n)
{
    m_nSubImages = n;
    reAdjust();
}

void COnOffButtonImages::setReverse(bool on)
{
    if (on == m_reverse)
        return;
    m_reverse = on;
    reAdjust();
}

void COnOffButtonImages::setPictureIndex(int n)
{
    m_offIndex = 0;
    if (n % 2 != 0) {
        m_onIndex = n - 1;
        m_pressedOnIndex = m_pressedOffIndex = (n - 1) / 2;
    } else {
        m_onIndex = n / 2;
        m_pressedOnIndex = (n / 2) / 2;
        m_pressedOffIndex = n / 2 + (n / 2) / 2;
    }
    if (m_reverse) {
        std::swap(m_onIndex, m_offIndex);
        std::swap(m_pressedOnIndex, m_pressedOffIndex);
    }
}

void COnOffButtonImages::reAdjust()
{
    if (!m_image.isNull() && m_nSubImages < 1) {
        setFixedSize(m_image.size());
    } else {
        setPictureIndex(m_nSubImages);
        // A missing strip keeps the size the form gave, so that its placeholder shows.
        if (const int h = ImageStrip::frameHeight(m_image, m_nSubImages); h > 0)
            setFixedSize(m_image.width(), h);
    }
    updateGeometry();
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

int COnOffButtonImages::imageIndex() const
{
    if (m_pressed)
        return isChecked() ? m_pressedOnIndex : m_pressedOffIndex;
    if (m_blinking)
        return m_server && m_server->blinkPhase() ? m_onIndex : m_offIndex;
    return isChecked() ? m_onIndex : m_offIndex;
}

void COnOffButtonImages::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool COnOffButtonImages::event(QEvent* e)
{
    const bool done = QToolButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString COnOffButtonImages::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("COnOffButtonImages/%1/%2", this, imageIndex());
}

QPixmap COnOffButtonImages::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void COnOffButtonImages::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (m_image.isNull()) {
        ImageStrip::drawPlaceholder(p, rect());
        return;
    }
    ImageStrip::drawVerticalFrame(p, 0, 0, m_image, m_nSubImages, imageIndex());
}

void COnOffButtonImages::drawButton(QPainter* p)
{
    if (p)
        repaintScreenPrimitive(*p, nullptr);
}

void COnOffButtonImages::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void COnOffButtonImages::updateErasePixmapSlot()
{
    updateErasePixmap(nullptr);
}

void COnOffButtonImages::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawButton(&p);
}

// --- the mouse ---

bool COnOffButtonImages::outsideEffective(const QPoint& pos) const
{
    return m_effective.isValid() && !m_effective.contains(pos);
}

bool COnOffButtonImages::pushTriggered() const
{
    return isChecked() ? m_offStateTrigger == buttonPush : m_onStateTrigger == buttonPush;
}

void COnOffButtonImages::mousePressEvent(QMouseEvent* e)
{
    if (disabledUI() || m_pressed || e->button() != Qt::LeftButton ||
        outsideEffective(e->position().toPoint())) {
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

void COnOffButtonImages::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (disabledUI()) {
        m_pressed = false;
    } else if (pushTriggered()) {
        clickDelayDone();
    } else if (m_bitMask != 0 && rect().contains(pos)) {
        const QString text = isChecked() ? tr("Unlink GEQ?") : tr("Link GEQ?");
        // The window may close while the question is open and take the button with it.
        const QPointer<COnOffButtonImages> self(this);
        const bool yes = m_server ? m_server->askYesNo(text, this)
                                  : QMessageBox::question(this, window()->windowTitle(), text,
                                                          QMessageBox::Yes | QMessageBox::No,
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
            // The press frame is to stay no shorter than the delay.
            m_clickDelayTimer->setTimerType(Qt::PreciseTimer);
            connect(m_clickDelayTimer, &QTimer::timeout, this, &COnOffButtonImages::clickDelayDone);
        }
        m_clickDelayTimer->start(m_clickDelay);
    }
    if (outsideEffective(pos)) {
        // Let go outside the sensitive area: no click, and the button comes up again.
        setDown(false);
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

void COnOffButtonImages::clickDelayDone()
{
    m_pressed = false;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// --- writing ---

int COnOffButtonImages::ownChannelBit() const
{
    return NS_SelectKey::ownChannelBit(m_channel);
}

void COnOffButtonImages::handleStateChangedSilent(int state)
{
    raiseAssignment();
    handleStateChanged(state);
    lowerAssignment();
}

void COnOffButtonImages::handleStateChanged(int state)
{
    if (!m_server)
        return;
    if (m_selectMode) {
        selectChannelNow(state);
        return;
    }
    const int global = globalElement();
    const int on = NS_SelectKey::onValue(m_boolClipValue);
    std::int32_t value = (state == On) != m_invertedLogic ? on : 0;
    if (memAPIReady() && global >= 0) {
        if (m_bitMask != 0) {
            const std::int32_t current = m_server->getIndParam(global, m_index, m_channel);
            value = NS_SelectKey::maskedWrite(current, value, m_bitMask, ownChannelBit());
        }
        // A key that stands for a group never writes a parameter of its own.
        if (assignmentCount() == 0 && m_referList.isEmpty())
            m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                                  TMemAPIBasic::dirtyAllFlags());
    }
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

void COnOffButtonImages::selectChannelNow(int state)
{
    TMemAPIBasic& server = *m_server;
    const bool wasPressed = m_pressed;
    m_pressed = false;

    const int current = NS_SelectKey::currentChannelFor(server, m_selectChannel);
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

void COnOffButtonImages::process(const UINT8* data, int kind, UInt32)
{
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int global = globalElement();
    if (!memAPIReady() || !server || global < 0)
        return;

    const int own = ownChannelBit();
    if (!m_referList.isEmpty()) {
        switch (kind) {
        case 1:
            emit reset2Defaults();
            break;
        case 2: {
            std::int32_t value = 0;
            bool found = false;
            if (auto* stream =
                    const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data))) {
                TParamInfoReader record(stream);
                if (record.ok() && record.identicalElements(m_element, m_index)) {
                    value = record.value;
                    found = true;
                }
            }
            if (!found)
                break;
            if (m_bitMask != 0)
                value = NS_SelectKey::maskedRead(value, m_bitMask, own);
            // Nothing is written: the group's own entries paste their parameters.
            raiseAssignment();
            setOn((value == NS_SelectKey::onValue(m_boolClipValue)) != m_invertedLogic);
            lowerAssignment();
            break;
        }
        case 3:
            if (auto* stream = const_cast<QDataStream*>(reinterpret_cast<const QDataStream*>(data)))
                for (const QPointer<CSimpleNotifier>& n : std::as_const(m_referNotifiers))
                    if (n && n->memAPIReady())
                        TParamInfoWriter(*n, n->getValue(), stream);
            break;
        default:
            break;
        }
        return;
    }

    const int on = m_selectMode ? m_selectChannel : NS_SelectKey::onValue(m_boolClipValue);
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
        value = NS_SelectKey::maskedRead(value, m_bitMask, own);
    bool shown = (value == on) != m_invertedLogic;
    // The stereo output's key stands for both its sides: it shows on while either is current.
    if (m_selectMode && NS_SelectKey::holdsCurrent(m_selectChannel, NS_SelectKey::currentChannelFor(
                                                                        *server, m_selectChannel)))
        shown = true;
    // A value read from the model is never written back; reset and paste write theirs.
    if (kind == 0)
        raiseAssignment();
    setOn(shown);
    if (kind == 0)
        lowerAssignment();
}

void COnOffButtonImages::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void COnOffButtonImages::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
}

void COnOffButtonImages::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void COnOffButtonImages::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

void COnOffButtonImages::setReferNamedAddressList(const QString& list)
{
    m_referList = list;
    if (namedAddress().isEmpty())
        TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    if (memAPIReady())
        rebuildReferNotifiers();
}

void COnOffButtonImages::rebuildReferNotifiers()
{
    for (const QPointer<CSimpleNotifier>& n : std::as_const(m_referNotifiers))
        delete n.data();
    m_referNotifiers.clear();
    if (!m_server)
        return;
    const QStringList entries = m_referList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        m_referNotifiers.append(
            CSimpleNotifier::Create(*m_server, this, entry, m_channel, nullptr));
}

// --- binding ---

void COnOffButtonImages::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (!memAPIReady() || !server)
        return;
    if (registered() && globalElement() < 0) {
        qCDebug(lcImageWidgets) << "COnOffButtonImages" << objectName() << "named address"
                                << namedAddress() << "names no parameter";
        setEnabled(false);
        return;
    }
    raiseAssignment();
    if (registered()) {
        const unsigned long element = static_cast<unsigned long>(globalElement());
        bool bind = true;
        if (m_selectMode) {
            // A fixed channel was set to 0 by the last connection: the address gives it again.
            if (m_ranges.empty())
                parseSymbolicAddress();
            const int selected = m_channel + m_rangeOffset;
            if (selected < 0 || selected > NS_SelectKey::kLastChannel) {
                qCDebug(lcImageWidgets) << "COnOffButtonImages" << objectName() << "named address"
                                        << namedAddress() << "selects no channel:" << selected;
                setEnabled(false);
                bind = false;
            } else {
                m_selectChannel = selected;
                // The key follows the first channel of its parameter.
                m_channel = 0;
                if (m_selectChannel == kStereoOutLeft)
                    server->registerObserver(
                        this, TMemAPIBasic::buildUniqueKey(element, m_index, kStereoOutRight));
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
                connect(server, &TMemAPIBasic::channelChanged, this,
                        &COnOffButtonImages::channelChanged, Qt::UniqueConnection);
            }
        }
        if (bind)
            server->registerObserver(
                this, TMemAPIBasic::buildUniqueKey(element, m_index,
                                                   static_cast<unsigned long>(m_channel)));
    }
    if (!Qt3::hasErasePixmap(this))
        handleStateChanged(isChecked() ? NoChange : Off);
    rebuildReferNotifiers();
    lowerAssignment();
}

void COnOffButtonImages::disconnectMemAPI()
{
    if (m_server && registered() && memAPIReady() && globalElement() >= 0) {
        const unsigned long element = static_cast<unsigned long>(globalElement());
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

void COnOffButtonImages::checkBlinkState()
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
        connect(timer, &QTimer::timeout, this, &COnOffButtonImages::doBlink, Qt::UniqueConnection);
    }
}

void COnOffButtonImages::stopBlinking()
{
    if (!m_blinking)
        return;
    m_blinking = false;
    if (m_server && !m_server->terminating()) {
        if (QTimer* timer = m_server->blinkingTimer())
            disconnect(timer, &QTimer::timeout, this, &COnOffButtonImages::doBlink);
        doBlink();
    }
}

void COnOffButtonImages::doBlink()
{
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void COnOffButtonImages::pairModeChanged(int v)
{
    if ((v != 0) == m_pairMode)
        return;
    m_pairMode = v != 0;
    checkBlinkState();
}

void COnOffButtonImages::channelChanged(int)
{
    checkBlinkState();
}
