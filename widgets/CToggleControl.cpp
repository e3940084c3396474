#include "widgets/CToggleControl.h"

#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

CToggleControl::CToggleControl(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setScaledContents(false);
    TMemProxy::setNumDefaultKind(0);
}

// --- pictures ---

int CToggleControl::framesPerCategory() const
{
    // No categories counts as one: the whole list is then one travel.
    return int(m_pictures.size()) / std::max(1, m_nImageCategories);
}

int CToggleControl::listEntry(int frame) const
{
    const int frames = framesPerCategory();
    if (frame < 0 || frame >= frames || m_category < 0)
        return -1;
    const int i = frames * m_category + frame;
    return i < m_pictures.size() ? i : -1;
}

bool CToggleControl::showEntry(int i)
{
    if (i < 0 || i >= m_pictures.size() || m_pictures.at(i).isNull())
        return false;
    setPixmap(m_pictures.at(i));
    m_shownEntry = i;
    return true;
}

void CToggleControl::setImageList(const QString& list)
{
    if (list == imageList())
        return;
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CToggleControl::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CToggleControl::adjustParams()
{
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageList))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    if (m_nImageCategories > 0 && m_pictures.size() < m_nImageCategories)
        qCDebug(lcWidgets) << "CToggleControl" << objectName() << "has" << m_pictures.size()
                           << "pictures for" << m_nImageCategories << "categories";
    updateInternal();
}

void CToggleControl::setCurrentImage(int category)
{
    m_category = category;
    updateInternal();
}

void CToggleControl::updateInternal()
{
    const int frame = m_state ? framesPerCategory() - 1 : 0;
    const int i = listEntry(frame);
    if (!showEntry(i))
        return;
    m_currentFrame = frame;
    setFixedSize(m_pictures.at(i).size());
}

// --- state ---

void CToggleControl::write(int value)
{
    if (!memAPIReady() || !m_server || globalElement() < 0 || assignmentCount() != 0)
        return;
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                          TMemAPIBasic::dirtyAllFlags());
}

void CToggleControl::setState(bool on)
{
    if (on == m_state)
        return;
    m_state = on;
    updateInternal();
    if (m_operation != Push)
        emit stateChanged(m_state);
    if (!(m_operation == Push && m_memLinkMode == OutState))
        write(m_state ? 1 : 0);
}

void CToggleControl::toggleState()
{
    setState(!m_state);
}

void CToggleControl::setCurrentOutState(int n)
{
    // Fewer than one output state still leaves state 0 to stand in.
    m_outState = std::clamp(n, 0, std::max(1, m_outStateNum) - 1);
    write(m_outState);
}

void CToggleControl::toggleOutState()
{
    setCurrentOutState(m_outState < m_outStateNum - 1 ? m_outState + 1 : 0);
}

// --- regions and drags ---

int CToggleControl::clickedRegion(const QPoint& p) const
{
    const int frames = framesPerCategory();
    if (frames < 1)
        return 0;
    const bool vertical = m_operation == VerticalSwitch;
    const int extent = vertical ? height() : width();
    const int at = vertical ? p.y() : p.x();
    for (int i = 0; i < frames; ++i)
        if (extent * (i + 1) / frames > at)
            return vertical ? frames - 1 - i : i;
    return vertical ? 0 : frames - 1;
}

void CToggleControl::updateState(int region)
{
    const int frames = framesPerCategory();
    if (region <= 0 || region >= frames - 1) {
        const bool on = region > 0;
        if (on == m_state)
            updateInternal(); // back at the end it stands at: the in-between picture goes
        else
            setState(on);
        return;
    }
    if (showEntry(listEntry(region)))
        m_currentFrame = region;
}

// --- the mouse ---

void CToggleControl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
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
        if (!m_trackingState.isNull()) {
            setPixmap(m_trackingState);
            m_shownEntry = -1;
        }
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

void CToggleControl::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressed) {
        m_lastRegion = clickedRegion(e->position().toPoint());
        updateState(m_lastRegion);
    }
    QLabel::mouseMoveEvent(e);
}

void CToggleControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressed = false;
    const int last = framesPerCategory() - 1;
    switch (m_operation) {
    case Push:
        if (rect().contains(e->position().toPoint()))
            emit pushed();
        setState(false);
        if (m_memLinkMode == OutState)
            toggleOutState();
        break;
    case HorizontalSwitch:
    case VerticalSwitch: {
        const int r = m_lastRegion;
        if ((r == 0 && m_state) || (r == last && !m_state) || (r > 0 && r < last))
            startAnimation(m_frameDelay, !m_state);
        break;
    }
    case Simple:
    case Simple2:
        startAnimation(m_frameDelay, !m_state);
        break;
    }
    emit released();
    QLabel::mouseReleaseEvent(e);
}

// --- animation ---

bool CToggleControl::animating() const
{
    return m_animTimer && m_animTimer->isActive();
}

bool CToggleControl::tracking() const
{
    return m_trackingTimer && m_trackingTimer->isActive();
}

void CToggleControl::startAnimation(int delay, bool toOn)
{
    if (!m_animTimer) {
        m_animTimer = new QTimer(this);
        connect(m_animTimer, &QTimer::timeout, this, &CToggleControl::animProc);
    }
    // A running animation keeps its target.
    if (m_animTimer->isActive())
        return;
    m_animTarget = toOn ? framesPerCategory() : -1;
    m_animTimer->start(std::max(0, delay));
    // Both runs would step the one frame, and the tracking run would leave its picture over
    // the end the release animation reaches: the release animation carries on alone.
    if (tracking())
        m_trackingTimer->stop();
}

void CToggleControl::animProc()
{
    if (!animating())
        return;
    if (m_currentFrame < m_animTarget)
        ++m_currentFrame;
    else if (m_currentFrame > m_animTarget)
        --m_currentFrame;
    UpdateAnim(m_currentFrame);
}

void CToggleControl::UpdateAnim(int frame)
{
    const int last = framesPerCategory() - 1;
    if (frame <= 0 || frame >= last) {
        if (animating()) {
            m_animTimer->stop();
            setState(frame > 0);
            // A state that stood already still drops the travel's picture.
            updateInternal();
        }
        return;
    }
    // The frame stays counted within its category, so that every category travels the whole
    // way and not only category 0.
    if (showEntry(listEntry(frame)))
        m_currentFrame = frame;
}

void CToggleControl::startAnimationToTrackingState(int delay, bool)
{
    if (!m_trackingTimer) {
        m_trackingTimer = new QTimer(this);
        connect(m_trackingTimer, &QTimer::timeout, this, &CToggleControl::animProcToTrackingState);
    }
    if (m_trackingTimer->isActive())
        return;
    m_trackingTarget = std::clamp(m_trackingStateIndex, 0, std::max(0, framesPerCategory() - 1));
    m_trackingTimer->start(std::max(0, delay));
}

void CToggleControl::animProcToTrackingState()
{
    if (!tracking())
        return;
    if (m_currentFrame < m_trackingTarget)
        ++m_currentFrame;
    else if (m_currentFrame > m_trackingTarget)
        --m_currentFrame;
    UpdateAnimToTrackingState(m_currentFrame);
}

void CToggleControl::UpdateAnimToTrackingState(int frame)
{
    if (frame == m_trackingTarget && tracking()) {
        m_trackingTimer->stop();
        setStateUnderTracking(true);
    }
    showEntry(listEntry(frame));
}

void CToggleControl::setStateUnderTracking(bool on)
{
    if (on == m_state || m_operation != Simple2)
        return;
    // An off control waits for the console's echo to turn it on.
    if (m_state)
        m_state = on;
    write(on ? 1 : 0);
}

// --- binding ---

void CToggleControl::process(const UINT8* data, int kind, UInt32)
{
    showOneValue(data, kind, [this](std::int32_t value) {
        if (m_operation == Push && m_memLinkMode == OutState)
            setCurrentOutState(value);
        else
            setState(value != 0);
    });
}

void CToggleControl::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    qCDebug(lcWidgets) << "CToggleControl" << objectName() << "named address" << namedAddress()
                       << "names no parameter";
}

void CToggleControl::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CToggleControl::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
}

void CToggleControl::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CToggleControl::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}
