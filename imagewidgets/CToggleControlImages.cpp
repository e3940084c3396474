#include "imagewidgets/CToggleControlImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

CToggleControlImages::CToggleControlImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setScaledContents(false);
    setFocusPolicy(Qt::ClickFocus);
    TMemProxy::setNumDefaultKind(0);
}

// --- frames and drawing ---

int CToggleControlImages::framesPerRow() const
{
    return m_nSubImages / std::max(1, m_nImageCategories);
}

void CToggleControlImages::setImage(const QPixmap& pm)
{
    m_image = pm;
    updateInternal();
}

void CToggleControlImages::setnSubImages(int n)
{
    m_nSubImages = n;
    updateInternal();
}

void CToggleControlImages::setCurrentImage(int row)
{
    m_currentRow = row;
    updateInternal();
}

void CToggleControlImages::updateInternal()
{
    const int p = std::max(1, framesPerRow());
    const int frame = m_state ? m_currentRow * p + p - 1 : m_currentRow * p;
    m_framePos = frame % p;
    if (m_image.isNull())
        return;
    if (m_nSubImages < 1)
        setFixedSize(m_image.size());
    else if (const int h = ImageStrip::frameHeight(m_image, m_nSubImages); h > 0)
        setFixedSize(m_image.width(), h);
    repaintImage(frame);
}

void CToggleControlImages::repaintImage(int frame)
{
    m_drawnFrame = frame;
    m_showTrackingPicture = false;
    update();
}

void CToggleControlImages::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CToggleControlImages::event(QEvent* e)
{
    const bool done = QLabel::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CToggleControlImages::drawContents(QPainter* p)
{
    if (!p)
        return;
    if (m_showTrackingPicture && !m_trackingState.isNull()) {
        p->drawPixmap(0, 0, m_trackingState);
        return;
    }
    if (m_image.isNull()) {
        ImageStrip::drawPlaceholder(*p, rect());
        return;
    }
    ImageStrip::drawVerticalFrame(*p, 0, 0, m_image, m_nSubImages, m_drawnFrame);
}

void CToggleControlImages::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawContents(&p);
}

void CToggleControlImages::resizeEvent(QResizeEvent* e)
{
    if (!e->size().isEmpty()) {
        QPixmap erase(e->size());
        erase.fill(Qt::transparent);
        Qt3::setErasePixmap(this, erase);
    }
    QLabel::resizeEvent(e);
}

// --- state ---

void CToggleControlImages::write(int value)
{
    if (!memAPIReady() || !m_server || globalElement() < 0 || assignmentCount() != 0)
        return;
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, value,
                          TMemAPIBasic::dirtyAllFlags());
}

void CToggleControlImages::setState(bool on)
{
    if (on == m_state)
        return;
    m_state = on;
    updateInternal();
    const bool v = on != m_turnoverOrder;
    if (m_operation != Push)
        emit stateChanged(v);
    if (m_operation == Push && m_memLinkMode == OutState)
        return;
    write(m_operation == Push ? on : v);
}

void CToggleControlImages::toggleState()
{
    setState(!m_state);
}

void CToggleControlImages::setCurrentOutState(int n)
{
    // Fewer than one output state still leaves state 0 to stand in.
    m_outState = std::clamp(n, 0, std::max(1, m_outStateNum) - 1);
    write(m_outState);
}

void CToggleControlImages::toggleOutState()
{
    setCurrentOutState(m_outState < m_outStateNum - 1 ? m_outState + 1 : 0);
}

// --- regions and drags ---

int CToggleControlImages::clickedRegion(const QPoint& pt) const
{
    const int p = framesPerRow();
    if (p < 1)
        return 0;
    const bool vertical = m_operation == VerticalSwitch;
    int at = vertical ? pt.y() : pt.x();
    int length = vertical ? height() : width();
    if (effectiveValid()) {
        at -= vertical ? m_effective.top() : m_effective.left();
        length = vertical ? m_effective.height() : m_effective.width();
    }
    int k = p - 1;
    for (int i = 0; i < p; ++i)
        if (at < length * (i + 1) / p) {
            k = i;
            break;
        }
    if (vertical)
        k = p - 1 - k;
    // Mirrored within the row, so that a reversed switch still lands on one of its frames.
    if (m_swReverse)
        k = p - 1 - k;
    return k;
}

void CToggleControlImages::updateState(int r)
{
    const int last = framesPerRow() - 1;
    if (r < 0) {
        setState(false);
    } else if (r > last) {
        setState(true);
    } else if (r > 0 && r < last) {
        m_framePos = r;
        repaintImage(r);
    } else {
        setState(r != 0);
        repaintImage(r);
    }
}

// --- the mouse ---

void CToggleControlImages::mousePressEvent(QMouseEvent* e)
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
        m_dragTracking = true;
        break;
    case Simple:
        if (!m_trackingState.isNull()) {
            m_showTrackingPicture = true;
            update();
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

void CToggleControlImages::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragTracking) {
        m_lastRegion = clickedRegion(e->position().toPoint());
        updateState(m_lastRegion);
    }
    QLabel::mouseMoveEvent(e);
}

void CToggleControlImages::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_dragTracking = false;
    const QPoint pos = e->position().toPoint();
    const int last = framesPerRow() - 1;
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
        const int r = m_lastRegion;
        const bool s = m_state;
        if ((r == 0 && s) || (r == last && !s) || (r > 0 && r < last && m_pressAccepted))
            startAnimation(m_frameDelay, !s);
        else if (effectiveValid() && !m_effective.contains(pos) && m_framePos > 0 &&
                 m_framePos < last)
            startAnimation(m_frameDelay, !s);
        break;
    }
    }
    emit released();
    QLabel::mouseReleaseEvent(e);
}

// --- animation ---

bool CToggleControlImages::animating() const
{
    return m_animTimer && m_animTimer->isActive();
}

bool CToggleControlImages::trackingAnimating() const
{
    return m_trackingTimer && m_trackingTimer->isActive();
}

void CToggleControlImages::startAnimation(int delay, bool toOn)
{
    if (!m_animTimer) {
        m_animTimer = new QTimer(this);
        connect(m_animTimer, &QTimer::timeout, this, &CToggleControlImages::animProc);
    }
    // A running animation keeps its target.
    if (m_animTimer->isActive())
        return;
    m_animTarget = toOn ? framesPerRow() : -1;
    m_animTimer->start(std::max(0, delay));
}

void CToggleControlImages::animProc()
{
    if (!animating())
        return;
    if (m_animTarget < m_framePos)
        --m_framePos;
    else
        ++m_framePos;
    UpdateAnim(m_framePos);
}

void CToggleControlImages::UpdateAnim(int i)
{
    const int p = framesPerRow();
    if (i > 0 && i < p - 1) {
        // The position stays counted within the row, so that every row travels the whole way.
        m_framePos = i;
        repaintImage(i + m_currentRow * p);
        return;
    }
    if (animating())
        m_animTimer->stop();
    setState(i >= 1);
    // A state that stood already still drops the travel's frame.
    updateInternal();
}

void CToggleControlImages::startAnimationToTrackingState(int delay, bool)
{
    if (!m_trackingTimer) {
        m_trackingTimer = new QTimer(this);
        connect(m_trackingTimer, &QTimer::timeout, this,
                &CToggleControlImages::animProcToTrackingState);
    }
    if (m_trackingTimer->isActive())
        return;
    m_trackingTarget = std::clamp(m_trackingStateIndex, 0, std::max(0, framesPerRow() - 1));
    m_trackingTimer->start(std::max(0, delay));
}

void CToggleControlImages::animProcToTrackingState()
{
    if (m_framePos < m_trackingTarget)
        ++m_framePos;
    else if (m_framePos > m_trackingTarget)
        --m_framePos;
    UpdateAnimToTrackingState(m_framePos);
}

void CToggleControlImages::UpdateAnimToTrackingState(int i)
{
    if (i == m_trackingTarget && trackingAnimating()) {
        m_trackingTimer->stop();
        setStateUnderTracking(true);
    }
    repaintImage(i + m_currentRow * framesPerRow());
}

void CToggleControlImages::setStateUnderTracking(bool on)
{
    if (m_operation != Simple2 || on == m_state)
        return;
    // An off control waits for the console's echo to turn it on.
    if (m_state)
        m_state = on;
    write(on ? 1 : 0);
}

// --- binding ---

void CToggleControlImages::process(const UINT8* data, int kind, UInt32)
{
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    const int global = globalElement();
    if (!memAPIReady() || !m_server || global < 0 || kind > 3)
        return;
    const std::int32_t value =
        commandValue(data, kind, m_server->getIndParam(global, m_index, m_channel));
    if (kind == 3)
        return;
    if (kind == 0)
        raiseAssignment();
    if (m_operation == Push && m_memLinkMode == OutState)
        setCurrentOutState(value);
    else
        setState((value != 0) != m_turnoverOrder);
    if (kind == 0)
        lowerAssignment();
}

void CToggleControlImages::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    qCDebug(lcImageWidgets) << "CToggleControlImages" << objectName() << "named address"
                            << namedAddress() << "names no parameter";
}

void CToggleControlImages::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

void CToggleControlImages::setNamedAddress(const QString& address)
{
    TMemProxy::setNamedAddress(address);
}

void CToggleControlImages::setUndoEnable(bool on)
{
    TMemProxy::setUndoEnable(on);
}

void CToggleControlImages::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}
