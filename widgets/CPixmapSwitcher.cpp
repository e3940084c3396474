/*
 * Loads a list of pictures and shows one of them, either painted directly or set as the widget's
 * background brush. A change of list, prefix, frame count or drawing mode goes through
 * adjustParams, which reloads the pictures. Clicks and toggles go through setCurrentImage, which
 * checks the number, resizes the widget, redraws and then emits indexChanged. The number is kept
 * relative to the picture group, and pictureIndex turns it into a list entry.
 */
#include "widgets/CPixmapSwitcher.h"

#include "server/NS_Utilities.h"
#include "widgets/WidgetsLog.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

CPixmapSwitcher::CPixmapSwitcher(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    setScaledContents(false);
}

int CPixmapSwitcher::pictureIndex(int n) const
{
    // The second group starts halfway through the list: with 6 pictures and the group on, number 1
    // gives 3 + 1 = 4, while number 3 gives 6, outside the list, and so -1.
    const int i = int(m_pictures.size()) / 2 * (m_imageGroup ? 1 : 0) + n;
    return i >= 0 && i < m_pictures.size() ? i : -1;
}

QPixmap CPixmapSwitcher::entry(int i) const
{
    return i >= 0 && i < m_pictures.size() ? m_pictures.at(i) : QPixmap();
}

QPixmap CPixmapSwitcher::shownPicture() const
{
    return entry(pictureIndex(m_current));
}

void CPixmapSwitcher::setImageList(const QString& list)
{
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CPixmapSwitcher::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CPixmapSwitcher::setnSubImages(int n)
{
    m_nSubImages = n;
    adjustParams();
}

void CPixmapSwitcher::setUsesPalleteBitmap(bool on)
{
    m_usesPalleteBitmap = on;
    adjustParams();
}

void CPixmapSwitcher::adjustParams()
{
    m_pictures.clear();
    // One entry is appended for each name, so picture positions stay equal to name positions.
    for (const QString& name : std::as_const(m_imageList))
        m_pictures.append(NS_Utilities::loadPixmap(name, &m_pathPrefix));
    updateHeight();
    if (m_usesPalleteBitmap) {
        const QPixmap pm = entry(m_current);
        if (!pm.isNull())
            setBackgroundPicture(pm);
    }
}

void CPixmapSwitcher::updateHeight()
{
    const QPixmap pm = entry(m_current);
    if (!pm.isNull() && m_nSubImages > 0)
        setFixedHeight(pm.height() / m_nSubImages);
}

void CPixmapSwitcher::updateDimensions()
{
    const QPixmap pm = shownPicture();
    if (!pm.isNull())
        setGeometry(QRect(pos(), pm.size()));
}

void CPixmapSwitcher::setBackgroundPicture(const QPixmap& pm)
{
    QPalette pal = palette();
    pal.setBrush(backgroundRole(), QBrush(pm));
    setPalette(pal);
    // Without this Qt would not fill a child widget with its own background brush.
    setAutoFillBackground(true);
}

void CPixmapSwitcher::setCurrentImage(int n)
{
    if (n >= m_pictures.size() || n == m_current)
        return;
    // Catches negative numbers, and numbers that fit the whole list but run past its end once the
    // group's offset is added.
    if (n < 0 || pictureIndex(n) < 0) {
        qCDebug(lcWidgets) << "CPixmapSwitcher" << objectName() << "has no picture" << n;
        return;
    }
    // Must be set before updateDimensions and shownPicture, which both read it.
    m_current = n;
    updateDimensions();
    const QPixmap pm = shownPicture();
    if (m_usesPalleteBitmap) {
        if (!pm.isNull())
            setBackgroundPicture(pm);
    } else {
        update();
    }
    emit indexChanged(n);
}

void CPixmapSwitcher::toggleImage()
{
    setCurrentImage(m_current + 1 < m_pictures.size() ? m_current + 1 : 0);
}

void CPixmapSwitcher::toggleVisible()
{
    // isHidden tells only whether this widget itself was hidden, so the toggle also works while a
    // parent is not shown.
    setVisible(isHidden());
}

void CPixmapSwitcher::paintEvent(QPaintEvent* e)
{
    if (m_usesPalleteBitmap) {
        QLabel::paintEvent(e);
        return;
    }
    const QPixmap pm = shownPicture();
    if (pm.isNull())
        return;
    QPainter p(this);
    // Of a picture with several frames only the topmost is drawn; a count below 1 draws nothing.
    if (m_nSubImages == 1)
        p.drawPixmap(0, 0, pm);
    else if (m_nSubImages > 1)
        p.drawPixmap(0, 0, pm, 0, 0, pm.width(), pm.height() / m_nSubImages);
}

void CPixmapSwitcher::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // Strictly inside: the strip's border belongs to no tab.
    const bool inside = at.x() > m_tabArea.left() && at.x() < m_tabArea.right() &&
                        at.y() > m_tabArea.top() && at.y() < m_tabArea.bottom();
    if (m_tabbed && inside && !m_pictures.isEmpty()) {
        // Each picture gets an equal share of the width: 3 pictures over 300 pixels give a step of
        // 100, so a click 150 pixels in chooses number 1.
        const float step = std::max(float(m_tabArea.width()) / float(m_pictures.size()), 0.1f);
        setCurrentImage(int(float(at.x() - m_tabArea.left()) / step));
    }
    QLabel::mousePressEvent(e);
}
