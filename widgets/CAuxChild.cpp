/*
 * Keeps one send level in step with the memory server and draws it as a clipped picture inside the
 * parent stack. Mouse events become values in ValueFromPosition and go through SetValue, which
 * writes to the server and tells the stack. Server changes to the level or its two switches come
 * in through process, which works out the switch state, then calls SetValue. The assignment count
 * decides whether SetValue writes. Without a CCompositeAux parent the drawing and notifying steps
 * do nothing.
 */
#include "widgets/CAuxChild.h"

#include "ElementNumbers.h"

#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "widgets/CCompositeAux.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The on and pre-fader switches precede each send level in the AUX element.
constexpr int kOnBefore = 2;
// For example, a level at index 5 has its on switch at 3 and its pre-fader switch at 4.
constexpr int kPreBefore = 1;

// Truncated toward zero and held within int, as the bar's arithmetic is single precision.
int truncated(float v)
{
    // Tested first: NaN fails both comparisons below and would reach the conversion to int, which
    // is undefined for it.
    if (std::isnan(v))
        return 0;
    // This is the largest float below 2^31; the next one up no longer fits an int.
    if (v >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483520.0f)
        return std::numeric_limits<int>::min();
    return int(std::trunc(v));
}

} // namespace

CAuxChild::CAuxChild(QObject* parent) : QObject(parent)
{
    TMemProxy::setNumDefaultKind(2);
    // A child of the bar, so that binding the stack binds the send's switch as well.
    m_partner = new CSimpleNotifier(this);
    m_partner->setNumDefaultKind(0);
}

CAuxChild::~CAuxChild()
{
    // Deleting the partner here also takes it off the child list, so QObject's destructor does not
    // delete it again.
    delete m_partner;
}

CCompositeAux* CAuxChild::composite() const
{
    // Looked up on each call, and null when the parent is missing or of another class, so callers
    // test the result.
    return qobject_cast<CCompositeAux*>(parent());
}

void CAuxChild::setPos(const QPoint& p)
{
    m_rect.moveTopLeft(p);
}

void CAuxChild::setSize(const QSize& s)
{
    m_rect.setSize(s);
}

int CAuxChild::thumbWidth() const
{
    const CCompositeAux* c = composite();
    return c ? c->thumbImage().width() : 0;
}

int CAuxChild::PositionFromValue(int v) const
{
    if (!composite())
        return 1;
    // Each bound is converted before subtracting, so a wide range cannot overflow int.
    const float span = float(m_max) - float(m_min);
    // An empty range has no bar.
    if (span == 0.0f)
        return 0;
    // With a range of 0 to 127 and a picture 100 wide, 64 gives 50.39 and so 50 pixels. A value
    // above the maximum gives more than the picture's width.
    return truncated((float(v) - float(m_min)) / span * float(thumbWidth()));
}

int CAuxChild::ValueFromPosition(int x) const
{
    if (!composite())
        return std::min(std::max(m_min, 1), m_max);
    const int width = thumbWidth();
    // Without a picture the bar has no length to measure against: it stays at the minimum.
    if (width <= 0)
        return m_min;
    const float v =
        (float(x) - float(m_rect.left())) / float(width) * (float(m_max) - float(m_min));
    // std::clamp needs its upper bound to be no less than the lower one; std::max ensures that
    // even if the range is reversed.
    return std::clamp(truncated(v), m_min, std::max(m_min, m_max));
}

void CAuxChild::SetValue(int v)
{
    if (v == m_value)
        return;
    // Stored before the write: if the server reports the same value back, SetValue finds it equal
    // and stops.
    m_value = v;
    if (assignmentCount() == 0 && bound())
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, v,
                              TMemAPIBasic::dirtyAllFlags());
    if (CCompositeAux* c = composite())
        c->valueChange(v);
}

void CAuxChild::repaintComposite()
{
    if (CCompositeAux* c = composite()) {
        // The stack's stored picture is renewed before the paint is requested, so that the paint
        // finds the new bar.
        c->updateErasePixmap(nullptr);
        c->update();
    }
}

void CAuxChild::paintEventPrimitive(QPainter& p)
{
    const CCompositeAux* c = composite();
    if (!c)
        return;
    // An unbound bar has no switches to read, and m_sendState starts at -1, so a fixed state picks
    // its picture.
    const QPixmap picture =
        c->pictureForState(bound() ? m_sendState : int(CCompositeAux::kOnPostFader));
    const int length = PositionFromValue(m_value);
    if (length < 1 || picture.isNull())
        return;
    p.save();
    p.setClipRect(m_rect.left(), m_rect.top(), length, picture.height());
    p.drawPixmap(m_rect.topLeft(), picture);
    p.restore();
}

void CAuxChild::mousePressEvent(QMouseEvent* e)
{
    // A press with Shift or Control leaves m_dragging false, so the moves and the release after it
    // are ignored too.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    SetValue(ValueFromPosition(int(e->position().x())));
    m_dragging = true;
    repaintComposite();
}

void CAuxChild::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    SetValue(ValueFromPosition(int(e->position().x())));
    repaintComposite();
}

void CAuxChild::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    SetValue(ValueFromPosition(int(e->position().x())));
    repaintComposite();
    // Cleared last: whoever asks dragging() while the final value is set still gets true.
    m_dragging = false;
}

bool CAuxChild::bound() const
{
    const int element = globalElement();
    if (!memAPIReady() || !m_server || element < 0)
        return false;
    // A fixed channel in the address may lie beyond the element's channels.
    return std::uint32_t(m_channel) < m_server->getNumChannels(std::uint32_t(element));
}

unsigned long CAuxChild::keyAt(int index) const
{
    // Built from the address as it is now, so disconnectMemAPI must run before the address
    // changes; afterwards it would work out other keys than those registered.
    return TMemAPIBasic::buildUniqueKey(static_cast<unsigned long>(globalElement()), index,
                                        static_cast<unsigned long>(m_channel));
}

void CAuxChild::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (!bound()) {
        if (server)
            qCDebug(lcWidgets) << "CAuxChild" << namedAddress() << "names no send level";
        return;
    }
    // Held raised through the setup so that a SetValue reached from here does not write to the
    // model.
    raiseAssignment();
    const int element = globalElement();
    m_min = server->getIndParamMin(element, m_index, m_channel);
    m_max = server->getIndParamMax(element, m_index, m_channel);
    server->registerObserver(this, keyAt(m_index));
    // A level named before the first switch of the element has no switches to follow.
    if (m_index >= kOnBefore) {
        // The switches report to the same process as the level, which reads all three again
        // whichever one changed.
        server->registerObserver(this, keyAt(m_index - kOnBefore));
        server->registerObserver(this, keyAt(m_index - kPreBefore));
    }
    lowerAssignment();
}

void CAuxChild::disconnectMemAPI()
{
    if (registered() && memAPIReady() && m_server && globalElement() >= 0) {
        m_server->unregisterObserver(this, keyAt(m_index));
        // The same condition as in connectMemAPI, so that the keys given up match those
        // registered.
        if (m_index >= kOnBefore) {
            m_server->unregisterObserver(this, keyAt(m_index - kOnBefore));
            m_server->unregisterObserver(this, keyAt(m_index - kPreBefore));
        }
    }
    setFlag(kRegistered, false);
}

void CAuxChild::process(const UINT8* data, int kind, UInt32)
{
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    if (!bound())
        return;

    int v = server->getIndParam(element, m_index, m_channel);
    // Kind 4 asks for the alternative default and falls back to the ordinary default when the
    // server has none.
    if (kind == 4) {
        std::int32_t alt = 0;
        v = server->getIndParamAltDefault(element, m_index, m_channel, &alt)
                ? alt
                : server->getIndParamDefault(element, m_index, m_channel);
    } else {
        v = commandValue(data, kind, v);
    }

    // A value read from the model is not written back; reset, paste and the alternative
    // default are.
    if (kind == 0)
        raiseAssignment();
    // On counts 2 and pre-fader 1: both on give 3, on alone 2, pre-fader alone 1. A level without
    // switches stays at 0.
    int state = 0;
    if (m_index >= kOnBefore) {
        const int on = server->getIndParam(kInputAUX, m_index - kOnBefore, m_channel) & 1;
        const int pre = server->getIndParam(kInputAUX, m_index - kPreBefore, m_channel) & 1;
        state = 2 * on + pre;
    }
    // SetValue says nothing when the level is unchanged, so a change of switch alone has to reach
    // the stack from here. The initial -1 matches no state, so the first pass always gets in.
    if (state != m_sendState) {
        m_sendState = state;
        if (CCompositeAux* c = composite())
            c->valueChange(v);
    }
    SetValue(v);
    if (kind == 0)
        lowerAssignment();
}

TMEMPROXY_SETTER_SLOTS(CAuxChild)

void CAuxChild::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}
