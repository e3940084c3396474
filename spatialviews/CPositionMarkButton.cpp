/*
 * Draws a toggle from a picture strip and sets the stored positions on it as white pixels.
 * setMark() appends a position and clearMark() empties the list, both refreshing the picture,
 * while the blink and light flags override the toggle's own state in lit().
 */
#include "spatialviews/CPositionMarkButton.h"

#include "widgets/NS_PixmapProtocol.h"

#include <QPainter>

CPositionMarkButton::CPositionMarkButton(QWidget* parent, const char* name)
    : COnOffButtonImages(parent, name)
{
    setnSubImages(kFrames);
}

QPoint CPositionMarkButton::dotAt(int lr, int fr)
{
    // FR is turned over so that the front is at the top: 126 gives row 4 and 0 gives row 18. LR 63
    // gives column 11.
    return QPoint((lr * 15) / 127 + 4, ((126 - fr) * 15) / 127 + 4);
}

bool CPositionMarkButton::lit() const
{
    return m_blink ? m_light : isOn();
}

int CPositionMarkButton::imageIndex() const
{
    if (lit())
        return m_pressed ? 1 : 2;
    return m_pressed ? 3 : 0;
}

void CPositionMarkButton::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QPixmap strip = image();
    // A strip with fewer rows than frames would give a frame height of 0.
    if (strip.isNull() || strip.width() < 1 || strip.height() / kFrames < 1)
        return;
    const int frameHeight = strip.height() / kFrames;
    // The width of -1 takes the strip up to its right edge.
    p.drawPixmap(0, 0, strip, 0, imageIndex() * frameHeight, -1, frameHeight);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255));
    // The dots move down one pixel while the button is pressed.
    const QPoint pressed(0, m_pressed ? 1 : 0);
    for (int k = 0; k < m_count; ++k)
        p.drawPoint(dotAt(m_lr[k], m_fr[k]) + pressed);
}

void CPositionMarkButton::refresh()
{
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CPositionMarkButton::setMark(int lr, int fr)
{
    if (m_count >= kMaxPositions)
        return;
    m_lr[m_count] = lr;
    m_fr[m_count] = fr;
    ++m_count;
    refresh();
}

void CPositionMarkButton::clearMark()
{
    if (m_count == 0)
        return;
    m_count = 0;
    refresh();
}

void CPositionMarkButton::setBlink(bool on)
{
    m_blink = on;
    update();
}

void CPositionMarkButton::setLight(bool on)
{
    m_light = on;
    update();
}

void CPositionMarkButton::enterEvent(QEnterEvent* e)
{
    COnOffButtonImages::enterEvent(e);
    if (m_entered)
        return;
    m_entered = true;
    emit mouseEntered(true);
}

void CPositionMarkButton::leaveEvent(QEvent* e)
{
    COnOffButtonImages::leaveEvent(e);
    if (!m_entered)
        return;
    m_entered = false;
    emit mouseEntered(false);
}
