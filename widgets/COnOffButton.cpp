/*
 * Draws a toggle key from an off, a tracking and an on picture and leaves the switching to
 * COnOffKey. The off picture rules the geometry: each setter runs reAdjust, which fixes the key to
 * that size and scales the other two pictures to it. When painting, staticPixmap picks the picture
 * from the press, blink and checked states.
 */
#include "widgets/COnOffButton.h"

#include "qt3compat/qerasepixmap.h"
#include "server/NS_Utilities.h"

#include <QPaintEvent>
#include <QPainter>

COnOffButton::COnOffButton(QWidget* parent, const char* name, Qt3::WFlags f)
    : COnOffKey(parent, name, f)
{
}

// --- pictures and drawing ---

void COnOffButton::setOffState(const QPixmap& pm)
{
    m_offState = pm;
    reAdjust();
}

void COnOffButton::setTrackingState(const QPixmap& pm)
{
    m_trackingState = pm;
    reAdjust();
}

void COnOffButton::setOnState(const QPixmap& pm)
{
    m_onState = pm;
    reAdjust();
}

void COnOffButton::reAdjust()
{
    // Without an off picture there is no size to scale to, so a picture set earlier waits unscaled
    // until the off picture arrives.
    if (m_offState.isNull())
        return;
    setFixedSize(m_offState.size());
    updateGeometry();
    // Every picture takes the off picture's size; buttons of one name share the scaled ones.
    if (!m_trackingState.isNull()) {
        QPixmap scaled;
        NS_Utilities::convertOnFly(scaled, m_trackingState, m_offState,
                                   QStringLiteral("COnOffButton/trackingStateCache/") +
                                       objectName());
        m_trackingState = scaled;
    }
    if (!m_onState.isNull()) {
        QPixmap scaled;
        NS_Utilities::convertOnFly(scaled, m_onState, m_offState,
                                   QStringLiteral("COnOffButton/onStateCache/") + objectName());
        m_onState = scaled;
    }
}

QPixmap COnOffButton::staticPixmap() const
{
    // The press outranks blinking and the checked state, so a held key does not flicker.
    if (m_pressed)
        return m_trackingState;
    if (blinking())
        return blinkShowsOn() ? m_onState : m_offState;
    return isChecked() ? m_onState : m_offState;
}

QPixmap COnOffButton::lookupPixmapInCache()
{
    return staticPixmap();
}

void COnOffButton::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QPixmap pm = staticPixmap();
    if (!pm.isNull())
        p.drawPixmap(0, 0, pm);
}

void COnOffButton::paintEvent(QPaintEvent* e)
{
    // A button the form gave no pictures looks like a tool button.
    if (m_offState.isNull() && !Qt3::hasErasePixmap(this)) {
        QToolButton::paintEvent(e);
        return;
    }
    COnOffKey::paintEvent(e);
}
