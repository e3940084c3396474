/*
 * Ties a Qt radio button to one parameter value. Checking the button leads through toggled to
 * handleStateChanged, which writes the on-value; a value from the server enters through process,
 * which sets the check mark by comparison. The assignment count guards the write, and m_pressed
 * spans the press and, with a press picture, the delay after the release.
 */
#include "widgets/CRadioKey.h"

#include "server/TMemAPIBasic.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QTimer>

CRadioKey::CRadioKey(QWidget* parent, const char* name, Qt3::WFlags f) : QRadioButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The parameter makes the choice exclusive, not the buttons' common parent.
    setAutoExclusive(false);
    TMemProxy::setNumDefaultKind(0);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? On : Off); });
}

const QLoggingCategory& CRadioKey::logCategory() const
{
    return lcWidgets();
}

bool CRadioKey::hitButton(const QPoint& pos) const
{
    // The whole rectangle takes clicks, since a picture may fill it, where Qt's own radio button
    // takes only its indicator and label.
    return rect().contains(pos);
}

void CRadioKey::nextCheckState()
{
    // A click on a checked button changes nothing, so toggled is not emitted and nothing is
    // written.
    if (!isChecked())
        setChecked(true);
}

// --- the mouse ---

void CRadioKey::mousePressEvent(QMouseEvent* e)
{
    // m_pressed can outlast the release by the click delay; a press in that time is passed on to
    // the parent and chooses nothing.
    if (m_pressed) {
        e->ignore();
        return;
    }
    m_pressed = true;
    QRadioButton::mousePressEvent(e);
    pressTaken();
}

void CRadioKey::mouseReleaseEvent(QMouseEvent* e)
{
    if (showsPress()) {
        if (!m_clickDelayTimer) {
            m_clickDelayTimer = new QTimer(this);
            m_clickDelayTimer->setSingleShot(true);
            // The press picture is to stay no shorter than the delay.
            m_clickDelayTimer->setTimerType(Qt::PreciseTimer);
            connect(m_clickDelayTimer, &QTimer::timeout, this, &CRadioKey::clickDelayDone);
        }
        m_clickDelayTimer->start(m_clickDelay);
    } else {
        m_pressed = false;
    }
    releaseButton(e);
}

void CRadioKey::clickDelayDone()
{
    m_pressed = false;
    refreshLook();
    update();
}

// --- binding ---

void CRadioKey::handleStateChanged(int state)
{
    // Going off must not write: the button loses its check because the parameter already holds
    // another button's value.
    if (state != On)
        return;
    if (memAPIReady() && m_server && globalElement() >= 0 && assignmentCount() == 0)
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, m_onValue,
                              TMemAPIBasic::dirtyAllFlags());
    refreshLook();
}

void CRadioKey::process(const UINT8* data, int kind, UInt32)
{
    // The echo of a choice is shown, not written again.
    showOneValue(data, kind, [this](std::int32_t value) {
        setChecked(value == m_onValue);
        refreshLook();
    });
}

void CRadioKey::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    const QLoggingCategory& category = logCategory();
    qCDebug(category) << metaObject()->className() << objectName() << "named address"
                      << namedAddress() << "names no parameter";
    // A button without a parameter could choose nothing, so it is disabled.
    setEnabled(false);
}

void CRadioKey::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CRadioKey)
