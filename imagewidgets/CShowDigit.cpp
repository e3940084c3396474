#include "imagewidgets/CShowDigit.h"

#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

CShowDigit::CShowDigit(QWidget* parent, const char* name)
    : QWidget(parent), m_timer(new QTimer(this))
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::ClickFocus);
    // The timer is a child: it stops and goes with the row, so no tick reaches a dead one.
    connect(m_timer, &QTimer::timeout, this, &CShowDigit::timerUpdate);
    m_timer->start(m_updateInterval);
}

CShowDigit::~CShowDigit()
{
    m_timer->stop();
}

void CShowDigit::refresh()
{
    updateErasePixmap(nullptr);
    update();
}

void CShowDigit::setDigitImage(const QPixmap& pm)
{
    m_digitImage = pm;
    refresh();
}

void CShowDigit::setDigits(int n)
{
    m_digits = n;
    refresh();
}

void CShowDigit::setDigitInterval(int n)
{
    m_digitInterval = n;
    refresh();
}

void CShowDigit::setUpdateInterval(int ms)
{
    m_updateInterval = ms;
    m_timer->setInterval(std::max(0, ms));
}

void CShowDigit::setValue(int v)
{
    if (v == m_value)
        return;
    m_value = v;
    m_dirty = true;
}

void CShowDigit::timerUpdate()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    refresh();
}

void CShowDigit::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CShowDigit::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CShowDigit::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // The parent's background shows through; without one the box is erased with its own, as
    // Qt 3 erased it.
    const QPixmap behind = Qt3::erasePixmap(parentWidget());
    if (!behind.isNull())
        p.drawTiledPixmap(rect(), behind, pos());
    else
        p.fillRect(rect(), p.background());
    const int places = std::clamp(m_digits, 1, ImageStrip::kMaxDigitPlaces);
    if (m_digitImage.isNull()) {
        const QByteArray format = QString::asprintf("%%%dd", places).toLatin1();
        p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter,
                   QString::asprintf(format.constData(), m_value));
        return;
    }
    ImageStrip::drawDigitRow(p, m_digitImage, m_value, places, m_digitInterval, width(), 0,
                             height());
}

void CShowDigit::updateErasePixmap(QPixmap* pm)
{
    if (!pm && width() > 0 && height() > 0) {
        // Every pixel is drawn anew: the digits of the last value must go.
        QPixmap fresh(width(), height());
        fresh.fill(Qt::transparent);
        Qt3::setErasePixmap(this, fresh);
    }
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CShowDigit::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CShowDigit::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    QPixmap blank(std::max(1, width()), std::max(1, height()));
    blank.fill(Qt::transparent);
    updateErasePixmap(&blank);
    // The blank picture waits for the next tick, which draws the value at the new size.
    m_dirty = true;
    update();
}

void CShowDigit::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    updateErasePixmap(nullptr);
}
