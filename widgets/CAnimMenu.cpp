/*
 * Runs a timer-driven slide between two still pictures. startAnimation picks the direction from
 * the resting status, animProc moves m_offset one step per tick until it leaves the panel's range,
 * and paintEvent turns the offset into a split between two pictures. setOpen jumps to either end
 * without a slide.
 */
#include "widgets/CAnimMenu.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

CAnimMenu::CAnimMenu(QWidget* parent, const char* name, Qt3::WFlags f) : QFrame(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // The pictures cover the whole panel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    emit showMenu(false);
}

bool CAnimMenu::animating() const
{
    return m_timer && m_timer->isActive();
}

void CAnimMenu::setAnimStatus(AnimWindowStatus status)
{
    m_status = status;
    emit stateChanged(status);
}

void CAnimMenu::fitTo(const QPixmap& pm)
{
    if (!pm.isNull())
        setFixedSize(pm.size());
}

void CAnimMenu::setCloseImage(const QPixmap& pm)
{
    m_closeImage = pm;
    fitTo(pm);
}

void CAnimMenu::setMoveImage(const QPixmap& pm)
{
    m_moveImage = pm;
    fitTo(pm);
}

void CAnimMenu::setOpenImage(const QPixmap& pm)
{
    m_openImage = pm;
    fitTo(pm);
}

void CAnimMenu::setOpen(bool open)
{
    if (open) {
        setAnimStatus(Open);
        // A later closing counts down from here, so it needs the full height: with 40 rows its
        // first step shows 38.
        m_offset = m_closeImage.height();
    } else {
        setAnimStatus(Closed);
        m_offset = 0;
    }
    update();
    emit showMenu(open);
}

void CAnimMenu::startAnimation()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CAnimMenu::animProc);
    }
    // A call during a slide only restarts the current interval; the direction stays.
    m_timer->start(kStepMs);
    if (m_status == Open) {
        emit showMenu(false);
        setAnimStatus(Closing);
    } else if (m_status == Closed) {
        setAnimStatus(Opening);
    }
}

void CAnimMenu::animProc()
{
    if (!animating())
        return;
    m_offset += m_status == Opening ? kStepRows : -kStepRows;
    if (m_offset > 0 && m_offset <= height()) {
        repaint();
        return;
    }
    // Stopped before the repaint below, because paintEvent draws a still picture only when
    // animating() is false.
    m_timer->stop();
    if (m_status == Opening)
        setAnimStatus(Open);
    else if (m_status == Closing)
        setAnimStatus(Closed);
    repaint();
    if (m_status == Open)
        emit showMenu(true);
}

void CAnimMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (animating()) {
        // The offset runs past the panel by one step before the animation ends.
        const int rows = qBound(0, m_offset, height());
        // The lowest rows of the moving picture come first, so it slides down from the top: at 10
        // of 40 rows, source rows 30 to 39 land on 0 to 9.
        if (!m_moveImage.isNull() && rows > 0)
            p.drawPixmap(0, 0, m_moveImage, 0, m_moveImage.height() - rows, m_moveImage.width(),
                         rows);
        if (!m_closeImage.isNull())
            p.drawPixmap(0, rows, m_closeImage, 0, rows, m_closeImage.width(), -1);
        return;
    }
    const QPixmap& pm = m_status == Open ? m_openImage : m_closeImage;
    if (!pm.isNull())
        p.drawPixmap(0, 0, pm);
}
