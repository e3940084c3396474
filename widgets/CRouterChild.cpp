/*
 * Keeps one toggle of a grid in step with a model parameter. It is no widget: the parent composite
 * supplies its settings and pictures and is asked to repaint. A press flips m_on and goes to
 * handleStateChanged, which writes a plain value, a bit of a mask or, in select mode, a channel
 * number. Values from the model come through process and setOn to the same method, with the
 * assignment count raised to hold back the write.
 */
#include "widgets/CRouterChild.h"

#include "server/TMemAPIBasic.h"
#include "server/TObserverProxy.h"
#include "widgets/CCompositeRouter.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>

namespace {

// The bit of a channel in a bit-mask parameter; none for a channel beyond the word.
int channelBit(int channel)
{
    // Channel 3 gives 8. Channel 31 would need the sign bit of an int, so it gets no bit either.
    return channel >= 0 && channel < 31 ? 1 << channel : 0;
}

} // namespace

CRouterChild::CRouterChild(QObject* parent, int index) : QObject(parent), m_childIndex(index)
{
    TMemProxy::setNumDefaultKind(0);
}

CRouterChild::~CRouterChild() = default;

CCompositeRouter* CRouterChild::composite() const
{
    return qobject_cast<CCompositeRouter*>(parent());
}

bool CRouterChild::bound() const
{
    const int element = globalElement();
    if (!memAPIReady() || !m_server || element < 0)
        return false;
    // A fixed channel in the address may lie beyond the element's channels.
    return std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

int CRouterChild::onValue() const
{
    const CCompositeRouter* c = composite();
    const int clip = c ? c->boolClipValue() : 0;
    // A clip value of 0 could not be told from off, so on is then 1.
    return clip == 0 ? 1 : clip;
}

void CRouterChild::refreshComposite(bool andUpdate)
{
    if (CCompositeRouter* c = composite()) {
        c->updateErasePixmap(nullptr);
        if (andUpdate)
            c->update();
    }
}

void CRouterChild::setPos(const QPoint& p)
{
    m_rect.moveTopLeft(p);
}

void CRouterChild::setSize(const QSize& s)
{
    m_rect.setSize(s);
}

void CRouterChild::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    // This writes the new state as well, unless the caller has raised the assignment count.
    handleStateChanged(0);
    if (CCompositeRouter* c = composite())
        c->update();
}

void CRouterChild::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    // The value written here is a plain 1 or 0; on-value, mask and inverted logic play no part.
    if (assignmentCount() == 0 && bound())
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, value ? 1 : 0,
                              TMemAPIBasic::dirtyAllFlags());
    if (CCompositeRouter* c = composite())
        c->valueChange(value ? 1 : 0);
}

void CRouterChild::handleStateChanged(int)
{
    if (!bound())
        return;
    const int element = globalElement();
    const bool suppressed = assignmentCount() > 0;
    CCompositeRouter* c = composite();
    const bool selectMode = c && c->selectMode();
    if (!selectMode) {
        if (!suppressed) {
            const int onV = onValue();
            const bool inverted = c && c->invertedLogic();
            // Inverted logic swaps the two values: with an on-value of 1, a toggle that is on
            // writes 0 and one that is off writes 1.
            int value = m_on != inverted ? onV : 0;
            const int mask = c ? c->bitMask() : 0;
            if (mask != 0) {
                // The other toggles' bits share this word, so it is read first and only the masked
                // bits change: with mask 2, a current 5 becomes 7 for on, and 7 becomes 5 for off.
                const int current = m_server->getIndParam(element, m_index, m_channel);
                value = value != 0 ? (current | mask) : (current & ~mask);
                // The channel's own bit is set whichever way the toggle went; process likewise
                // shows the toggle with that mask as set.
                value |= channelBit(m_channel);
            }
            m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                                  TMemAPIBasic::dirtyAllFlags());
        }
    } else if (m_on) {
        // Every toggle of the grid shows whether its channel is the selected one: all of them
        // read again.
        if (TObserverProxy* relay = m_server->findObserver(
                TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(element), m_index, 0)))
            relay->activate(nullptr);
        if (!suppressed) {
            // The choice is stored as a number at channel 0: the toggle of channel 5 writes 5
            // there. Switching a toggle off in select mode writes nothing.
            m_server->setIndParam(m_kind, m_element, m_index, 0, m_channel,
                                  TMemAPIBasic::dirtyAllFlags());
            m_server->setCurrentChannel(m_channel);
        }
    }
    refreshComposite(false);
}

void CRouterChild::paintEventPrimitive(QPainter& p)
{
    const CCompositeRouter* c = composite();
    const QPixmap picture = c ? c->getImage(m_on, m_tracking, m_childIndex) : QPixmap();
    if (!picture.isNull() && picture.width() > 0) {
        p.drawPixmap(m_rect.topLeft(), picture);
        return;
    }
    p.save();
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    // A thin pen draws the right and bottom edges one pixel outside the given rectangle, so it is
    // shrunk to stay within the toggle.
    p.drawRect(m_rect.adjusted(0, 0, -1, -1));
    p.restore();
}

void CRouterChild::mousePressEvent(QMouseEvent*)
{
    // Tracking lasts until the click delay ends, so a quick second press does not flip the toggle
    // back.
    if (m_tracking)
        return;
    // The state must flip first, because handleStateChanged writes what m_on holds.
    m_on = !m_on;
    m_tracking = true;
    handleStateChanged(0);
    refreshComposite(true);
}

void CRouterChild::mouseReleaseEvent(QMouseEvent*)
{
    CCompositeRouter* c = composite();
    const QPixmap tracking = c ? c->getImage(m_on, true, m_childIndex) : QPixmap();
    // Past this check c is not null, since a picture can only have come from a composite. Without
    // a picture there is nothing to hold, and tracking ends with the release.
    if (tracking.isNull() || tracking.width() == 0) {
        m_tracking = false;
        refreshComposite(true);
        return;
    }
    if (!m_clickDelayTimer) {
        m_clickDelayTimer = new QTimer(this);
        m_clickDelayTimer->setSingleShot(true);
        connect(m_clickDelayTimer, &QTimer::timeout, this, &CRouterChild::clickDelayDone);
    }
    m_clickDelayTimer->start(c->clickDelay());
}

void CRouterChild::clickDelayDone()
{
    m_tracking = false;
    refreshComposite(true);
}

void CRouterChild::connectMemAPI()
{
    if (!bound()) {
        if (m_server)
            qCDebug(lcWidgets) << "CRouterChild" << namedAddress() << "names no routing switch";
        return;
    }
    // With the count raised, handleStateChanged below refreshes the composite but writes nothing
    // to the model while binding.
    raiseAssignment();
    const CCompositeRouter* c = composite();
    const std::int16_t channel = m_channel;
    // In select mode every toggle follows the one parameter at channel 0.
    if (c && c->selectMode())
        m_channel = 0;
    m_server->registerObserver(this, uniqueKey());
    // The real channel must be back before handleStateChanged runs, as bound and the writes depend
    // on it.
    m_channel = channel;
    handleStateChanged(0);
    lowerAssignment();
}

void CRouterChild::process(const UINT8* data, int kind, UInt32)
{
    // The update is handed to the server as a posted event here, before any toggle state is
    // touched.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    if (!bound())
        return;
    const int element = globalElement();
    const CCompositeRouter* c = composite();
    const int onV = onValue();
    int value = commandValue(data, kind, m_server->getIndParam(element, m_index, m_channel));
    const int mask = c ? c->bitMask() : 0;
    // A value of 6 with mask 2 gives 1; with mask 8 it gives 0, unless 8 is the bit of this
    // toggle's own channel, 3.
    if (mask != 0)
        value = (value & mask) != 0 ? 1 : (mask == channelBit(m_channel) ? 1 : 0);
    bool on = false;
    if (c && c->selectMode())
        // The selected channel is written as the value at channel 0.
        on = m_server->getIndParam(element, m_index, 0) == m_channel;
    else
        on = value == onV;
    if (c && c->invertedLogic())
        on = !on;
    // A value read from the model is shown, not written back; reset and paste write.
    if (kind == 0)
        raiseAssignment();
    setOn(on);
    if (kind == 0)
        lowerAssignment();
}

TMEMPROXY_SETTER_SLOTS(CRouterChild)

void CRouterChild::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}
