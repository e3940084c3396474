#include "imagewidgets/CRadioButtonImages.h"

#include "imagewidgets/ImageStrip.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CRadioButtonImages::CRadioButtonImages(QWidget* parent, const char* name, Qt3::WFlags f)
    : CRadioKey(parent, name, f)
{
    setFocusPolicy(Qt::ClickFocus);
}

const QLoggingCategory& CRadioButtonImages::logCategory() const
{
    return lcImageWidgets();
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

void CRadioButtonImages::setState(int state)
{
    setChecked(state == On);
    refreshLook();
}

void CRadioButtonImages::refreshLook()
{
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

// --- the mouse ---

void CRadioButtonImages::pressTaken()
{
    if (m_trigger == buttonPush)
        setChecked(true);
    update();
}

void CRadioButtonImages::releaseButton(QMouseEvent* e)
{
    if (m_trigger == buttonRelease) {
        QRadioButton::mouseReleaseEvent(e);
    } else {
        // Chosen at the press already: the release only lets the button up.
        setDown(false);
        QWidget::mouseReleaseEvent(e);
    }
    update();
}
