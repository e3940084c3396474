#include "widgets/CRadioButton.h"

#include "server/TMemAPIBasic.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Qt 3's toggle states, as handleStateChanged takes them.
constexpr int kOff = 0;
constexpr int kOn = 2;

} // namespace

CRadioButton::CRadioButton(QWidget* parent, const char* name, Qt3::WFlags f) : QRadioButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The parameter makes the choice exclusive, not the buttons' common parent.
    setAutoExclusive(false);
    setFocusPolicy(Qt::NoFocus);
    TMemProxy::setNumDefaultKind(0);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? kOn : kOff); });
}

// --- pictures and drawing ---

void CRadioButton::setOffState(const QPixmap& pm)
{
    m_offState = pm;
    setFixedSize(pm.size());
}

QPixmap CRadioButton::shownPicture() const
{
    if (m_tracking && !m_trackingState.isNull())
        return m_trackingState;
    return isChecked() ? m_onState : m_offState;
}

void CRadioButton::drawButton(QPainter* p)
{
    const QPixmap pm = shownPicture();
    if (p && !pm.isNull())
        p->drawPixmap(0, 0, pm);
}

void CRadioButton::paintEvent(QPaintEvent* e)
{
    if (shownPicture().isNull()) {
        QRadioButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawButton(&p);
}

bool CRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CRadioButton::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

// --- the mouse ---

void CRadioButton::mousePressEvent(QMouseEvent* e)
{
    if (m_tracking) {
        e->ignore();
        return;
    }
    m_tracking = true;
    QRadioButton::mousePressEvent(e);
}

void CRadioButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_trackingState.isNull()) {
        if (!m_delayTimer) {
            m_delayTimer = new QTimer(this);
            m_delayTimer->setSingleShot(true);
            // The press picture is to stay no shorter than the delay.
            m_delayTimer->setTimerType(Qt::PreciseTimer);
            connect(m_delayTimer, &QTimer::timeout, this, &CRadioButton::clickDelayDone);
        }
        m_delayTimer->start(m_clickDelay);
    } else {
        m_tracking = false;
    }
    QRadioButton::mouseReleaseEvent(e);
}

void CRadioButton::clickDelayDone()
{
    m_tracking = false;
    update();
}

// --- binding ---

void CRadioButton::handleStateChanged(int state)
{
    if (state != kOn || !memAPIReady() || !m_server || globalElement() < 0 ||
        assignmentCount() != 0)
        return;
    m_server->setIndParam(m_kind, m_element, m_index, m_channel, m_onValue,
                          TMemAPIBasic::dirtyAllFlags());
}

void CRadioButton::process(const UINT8* data, int kind, UInt32)
{
    // The echo of a choice is shown, not written again.
    showOneValue(data, kind, [this](std::int32_t value) { setChecked(value == m_onValue); });
}

void CRadioButton::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    qCDebug(lcWidgets) << "CRadioButton" << objectName() << "named address" << namedAddress()
                       << "names no parameter";
    setEnabled(false);
}

void CRadioButton::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CRadioButton)
