#include "imagewidgets/CRadioButtonImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

CRadioButtonImages::CRadioButtonImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : QRadioButton(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The parameter makes the choice exclusive, not the buttons' common parent.
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? On : Off); });
    TMemProxy::setNumDefaultKind(0);
}

// --- frames and drawing ---

void CRadioButtonImages::setImage(const QPixmap& pm)
{
    m_image = pm;
    reAdjust();
}

void CRadioButtonImages::setnSubImages(int n)
{
    m_nSubImages = n;
    reAdjust();
}

void CRadioButtonImages::reAdjust()
{
    const int n = m_nSubImages;
    if (n < 1) {
        if (!m_image.isNull())
            setFixedSize(m_image.size());
    } else {
        m_offIndex = 0;
        m_onIndex = n % 2 != 0 ? n - 1 : n / 2;
        m_pressedIndex = m_onIndex / 2;
        if (const int h = ImageStrip::frameHeight(m_image, n); h > 0)
            setFixedSize(m_image.width(), h);
    }
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

int CRadioButtonImages::imageIndex() const
{
    if (m_image.isNull() || m_nSubImages < 1)
        return -1;
    if (m_pressed && m_nSubImages > 2)
        return m_pressedIndex;
    if (!isChecked())
        return m_offIndex;
    return m_clickFixed ? m_pressedIndex : m_onIndex;
}

void CRadioButtonImages::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CRadioButtonImages::event(QEvent* e)
{
    const bool done = QRadioButton::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CRadioButtonImages::classifyState() const
{
    return NS_PixmapProtocol::cacheKey("CRadioButtonImages/%1/%2", this, imageIndex());
}

QPixmap CRadioButtonImages::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CRadioButtonImages::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    ImageStrip::drawVerticalFrame(p, 0, 0, m_image, m_nSubImages, imageIndex());
}

void CRadioButtonImages::drawButton(QPainter* p)
{
    if (p)
        repaintScreenPrimitive(*p, nullptr);
}

void CRadioButtonImages::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CRadioButtonImages::paintEvent(QPaintEvent* e)
{
    // Without frames the standard look stands in.
    if (imageIndex() < 0) {
        QRadioButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawButton(&p);
}

bool CRadioButtonImages::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CRadioButtonImages::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

void CRadioButtonImages::setState(int state)
{
    setChecked(state == On);
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

// --- the mouse ---

void CRadioButtonImages::mousePressEvent(QMouseEvent* e)
{
    if (m_pressed) {
        e->ignore();
        return;
    }
    m_pressed = true;
    QRadioButton::mousePressEvent(e);
    if (m_trigger == buttonPush)
        setChecked(true);
    update();
}

void CRadioButtonImages::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_image.isNull() && m_nSubImages >= 3) {
        if (!m_clickDelayTimer) {
            m_clickDelayTimer = new QTimer(this);
            m_clickDelayTimer->setSingleShot(true);
            // The press frame is to stay no shorter than the delay.
            m_clickDelayTimer->setTimerType(Qt::PreciseTimer);
            connect(m_clickDelayTimer, &QTimer::timeout, this, &CRadioButtonImages::clickDelayDone);
        }
        m_clickDelayTimer->start(m_clickDelay);
    } else {
        m_pressed = false;
    }
    if (m_trigger == buttonRelease) {
        QRadioButton::mouseReleaseEvent(e);
    } else {
        // Chosen at the press already: the release only lets the button up.
        setDown(false);
        QWidget::mouseReleaseEvent(e);
    }
    update();
}

void CRadioButtonImages::clickDelayDone()
{
    m_pressed = false;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

// --- binding ---

void CRadioButtonImages::handleStateChanged(int state)
{
    if (state != On)
        return;
    if (memAPIReady() && m_server && globalElement() >= 0 && assignmentCount() == 0)
        m_server->setIndParam(m_kind, m_element, m_index, m_channel, m_onValue,
                              TMemAPIBasic::dirtyAllFlags());
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

void CRadioButtonImages::process(const UINT8* data, int kind, UInt32)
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
    // The echo of a choice is shown, not written again.
    if (kind == 0)
        raiseAssignment();
    setState(value == m_onValue ? On : Off);
    if (kind == 0)
        lowerAssignment();
}

void CRadioButtonImages::connectMemAPI()
{
    if (registerOneValue() != Registration::NoParameter)
        return;
    qCDebug(lcImageWidgets) << "CRadioButtonImages" << objectName() << "named address"
                            << namedAddress() << "names no parameter";
    setEnabled(false);
}

void CRadioButtonImages::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}

TMEMPROXY_SETTER_SLOTS(CRadioButtonImages)
