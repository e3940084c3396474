/*
 * Turns mouse presses, drags and parameter values into an on/off or output state, and leaves the
 * drawing to the subclass. For a lever, a press or drag picks a frame region, and the release may
 * start a timer that steps m_frame until the subclass's UpdateAnim ends the run and calls
 * setState, which redraws, signals and writes. A second timer takes Simple2 to its waiting frame
 * on the press. Values from the parameter come in through process and end in the same setters, and
 * write sends nothing while an assignment is raised.
 */
#include "widgets/CToggleSwitch.h"

#include "server/TMemAPIBasic.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

CToggleSwitch::CToggleSwitch(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setScaledContents(false);
    TMemProxy::setNumDefaultKind(0);
}

const QLoggingCategory& CToggleSwitch::logCategory() const
{
    return lcWidgets();
}

void CToggleSwitch::setCurrentImage(int category)
{
    m_category = category;
    updateInternal();
}

// --- state ---

void CToggleSwitch::write(int value)
{
    if (!memAPIReady() || !m_server || globalElement() < 0 || assignmentCount() != 0)
        return;
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                          TMemAPIBasic::dirtyAllFlags());
}

void CToggleSwitch::setState(bool on)
{
    // Setting the state it already has ends here, so a repeated value neither signals nor writes.
    if (on == m_state)
        return;
    m_state = on;
    updateInternal();
    // With m_turnoverOrder set, turning on gives v = false: outside Push, listeners get false and
    // the parameter 0. process applies the same flip on the way in.
    const bool v = on != m_turnoverOrder;
    if (m_operation != Push)
        emit stateChanged(v);
    if (m_operation == Push && m_memLinkMode == OutState)
        return;
    write(m_operation == Push ? on : v);
}

void CToggleSwitch::toggleState()
{
    setState(!m_state);
}

void CToggleSwitch::setCurrentOutState(int n)
{
    // Fewer than one output state still leaves state 0 to stand in.
    m_outState = std::clamp(n, 0, std::max(1, m_outStateNum) - 1);
    write(m_outState);
}

void CToggleSwitch::toggleOutState()
{
    // With 3 output states the steps run 0, 1, 2 and back to 0; with one or none it stays at 0.
    setCurrentOutState(m_outState < m_outStateNum - 1 ? m_outState + 1 : 0);
}

// --- regions ---

int CToggleSwitch::clickedRegion(const QPoint& pt) const
{
    const int p = framesPerCategory();
    if (p < 1)
        return 0;
    const bool vertical = m_operation == VerticalSwitch;
    int at = vertical ? pt.y() : pt.x();
    int length = vertical ? height() : width();
    if (effectiveValid()) {
        at -= vertical ? m_effective.top() : m_effective.left();
        length = vertical ? m_effective.height() : m_effective.width();
    }
    // The length is cut into p equal bands: with 5 frames over 100 pixels, 45 lies below 100 * 3 /
    // 5 = 60 and gives 2. A point before the start falls into band 0, and one past the end, as a
    // drag may reach, keeps this preset p - 1.
    int k = p - 1;
    for (int i = 0; i < p; ++i)
        if (at < length * (i + 1) / p) {
            k = i;
            break;
        }
    // A vertical switch counts from the bottom: of 5 frames the top band is 4, the on end, before
    // any reversal.
    if (vertical)
        k = p - 1 - k;
    // Mirrored within the category, so that a reversed switch still lands on one of its frames.
    if (m_swReverse)
        k = p - 1 - k;
    return k;
}

// --- the mouse ---

void CToggleSwitch::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressAccepted = true;
    if (effectiveValid() && !m_effective.contains(e->position().toPoint())) {
        // Outside the sensitive area the press is the parent's.
        m_pressAccepted = false;
        e->ignore();
        return;
    }
    switch (m_operation) {
    case HorizontalSwitch:
    case VerticalSwitch:
        m_lastRegion = clickedRegion(e->position().toPoint());
        m_pressed = true;
        break;
    case Simple:
        if (!m_trackingState.isNull())
            showTrackingPicture();
        emit pushed();
        break;
    case Push:
        setState(true);
        break;
    case Simple2:
        startAnimationToTrackingState(m_frameDelay, !m_state);
        emit pushed();
        break;
    }
    emit pressed();
}

void CToggleSwitch::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressed) {
        m_lastRegion = clickedRegion(e->position().toPoint());
        updateState(m_lastRegion);
    }
    QLabel::mouseMoveEvent(e);
}

void CToggleSwitch::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressed = false;
    const QPoint pos = e->position().toPoint();
    const int last = framesPerCategory() - 1;
    switch (m_operation) {
    case Push:
        if (rect().contains(pos))
            emit pushed();
        setState(false);
        if (m_memLinkMode == OutState)
            toggleOutState();
        break;
    case Simple:
    case Simple2:
        startAnimation(m_frameDelay, !m_state);
        break;
    case HorizontalSwitch:
    case VerticalSwitch: {
        // With 5 frames, a release at region 0 starts a run only if the state is on, one at 4 only
        // if it is off, and one at 1 to 3 after an accepted press carries on to the opposite
        // state. A drag that reached an end already set the state through updateState, so region
        // and state agree there and nothing runs.
        const int r = m_lastRegion;
        const bool s = m_state;
        if ((r == 0 && s) || (r == last && !s) || (r > 0 && r < last && m_pressAccepted))
            startAnimation(m_frameDelay, !s);
        else if (effectiveValid() && !m_effective.contains(pos) && m_frame > 0 && m_frame < last)
            startAnimation(m_frameDelay, !s);
        break;
    }
    }
    emit released();
    QLabel::mouseReleaseEvent(e);
}

// --- animation ---

bool CToggleSwitch::animating() const
{
    return m_animTimer && m_animTimer->isActive();
}

bool CToggleSwitch::tracking() const
{
    return m_trackingTimer && m_trackingTimer->isActive();
}

void CToggleSwitch::startAnimation(int delay, bool toOn)
{
    if (!m_animTimer) {
        m_animTimer = new QTimer(this);
        connect(m_animTimer, &QTimer::timeout, this, &CToggleSwitch::animProc);
    }
    // A running animation keeps its target.
    if (m_animTimer->isActive())
        return;
    // The target lies one frame past either end, so that m_frame keeps moving until UpdateAnim
    // stops the run at the end frame. Turning on from 0 of 5 frames, the ticks give 1, 2, 3 and
    // then 4, which settles the state.
    m_animTarget = toOn ? framesPerCategory() : -1;
    m_animTimer->start(std::max(0, delay));
    // Both runs would step the one frame, and the tracking run would leave its picture over
    // the end the release animation reaches: the release animation carries on alone.
    if (m_releaseStopsTracking && tracking())
        m_trackingTimer->stop();
}

void CToggleSwitch::animProc()
{
    if (!animating())
        return;
    if (m_frame < m_animTarget)
        ++m_frame;
    else if (m_frame > m_animTarget)
        --m_frame;
    UpdateAnim(m_frame);
}

void CToggleSwitch::startAnimationToTrackingState(int delay, bool)
{
    if (!m_trackingTimer) {
        m_trackingTimer = new QTimer(this);
        connect(m_trackingTimer, &QTimer::timeout, this, &CToggleSwitch::animProcToTrackingState);
    }
    if (m_trackingTimer->isActive())
        return;
    m_trackingTarget = std::clamp(m_trackingStateIndex, 0, std::max(0, framesPerCategory() - 1));
    m_trackingTimer->start(std::max(0, delay));
}

void CToggleSwitch::animProcToTrackingState()
{
    if (!tracking())
        return;
    if (m_frame < m_trackingTarget)
        ++m_frame;
    else if (m_frame > m_trackingTarget)
        --m_frame;
    UpdateAnimToTrackingState(m_frame);
}

bool CToggleSwitch::reachedTrackingFrame(int frame)
{
    if (frame != m_trackingTarget || !tracking())
        return false;
    m_trackingTimer->stop();
    setStateUnderTracking(true);
    return true;
}

bool CToggleSwitch::stopAnimation()
{
    if (!animating())
        return false;
    m_animTimer->stop();
    return true;
}

// Sets m_state directly rather than through setState, so neither a redraw nor stateChanged follows
// and the waiting frame stays up.
void CToggleSwitch::setStateUnderTracking(bool on)
{
    if (on == m_state || m_operation != Simple2)
        return;
    // An off control waits for the console's echo to turn it on.
    if (m_state)
        m_state = on;
    write(on ? 1 : 0);
}

// --- binding ---

void CToggleSwitch::process(const UINT8* data, int kind, UInt32)
{
    // An output state is taken as a number and clamped by setCurrentOutState. Otherwise any value
    // but 0 counts as set, and with m_turnoverOrder a 0 turns the control on.
    showOneValue(data, kind, [this](std::int32_t value) {
        if (m_operation == Push && m_memLinkMode == OutState)
            setCurrentOutState(value);
        else
            setState((value != 0) != m_turnoverOrder);
    });
}

void CToggleSwitch::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    const QLoggingCategory& category = logCategory();
    qCDebug(category) << metaObject()->className() << objectName() << "named address"
                      << namedAddress() << "names no parameter";
}

void CToggleSwitch::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CToggleSwitch)
