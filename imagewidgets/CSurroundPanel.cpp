/*
 * Shows one of four stored pictures, chosen by the mode, at the top left of a widget of fixed
 * size.
 */
#include "imagewidgets/CSurroundPanel.h"

#include "qt3compat/qt3widgetflags.h"

#include <QPainter>

CSurroundPanel::CSurroundPanel(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    setFixedSize(430, 482);
    setFocusPolicy(Qt::ClickFocus);
}

CSurroundPanel::~CSurroundPanel() = default;

void CSurroundPanel::setSorroundMode(TSorroundMode mode)
{
    m_mode = mode;
    update();
}

void CSurroundPanel::changeSurroundMode(int mode)
{
    // An int outside the enum, such as 4, leaves the mode and the picture as they were.
    if (mode < SurroundMode::TStereo || mode > SurroundMode::T6_1Channel)
        return;
    m_mode = TSorroundMode(mode);
    update();
}

void CSurroundPanel::setImage(int mode, const QPixmap& pm)
{
    m_images[mode] = pm;
    if (mode == m_mode)
        update();
}

void CSurroundPanel::paintEvent(QPaintEvent*)
{
    const int mode = int(m_mode);
    if (mode < SurroundMode::TStereo || mode > SurroundMode::T6_1Channel)
        return;
    if (!m_images[mode].isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, m_images[mode]);
    }
    // Sent from painting, so a new mode is reported once the widget is painted, and again at later
    // repaints.
    emit is61CH(m_mode == SurroundMode::T6_1Channel);
}
