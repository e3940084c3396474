#include "widgets/MeterSubscription.h"

#include <QEvent>
#include <QWidget>

MeterSubscription::~MeterSubscription()
{
    // The meter ends its subscription in its own destructor; this only lets go of the widget.
    if (m_widget)
        m_widget->removeEventFilter(this);
}

void MeterSubscription::begin(TMemAPIBasic* server, TMemProxyBasic* proxy, QWidget* widget,
                              unsigned long element, unsigned long index, int channel)
{
    // A meter bound again gives back what it held under its old address first.
    hold(false);
    m_active = true;
    m_server = server;
    m_proxy = proxy;
    if (m_widget != widget) {
        if (m_widget)
            m_widget->removeEventFilter(this);
        m_widget = widget;
        if (widget)
            widget->installEventFilter(this);
    }
    m_element = element;
    m_index = index;
    m_channel = channel;
    hold(widget && widget->isVisible());
}

void MeterSubscription::finish(TMemAPIBasic* server)
{
    // Without a server there is nobody left to tell.
    if (!server)
        m_held = false;
    hold(false);
    m_active = false;
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = nullptr;
}

void MeterSubscription::hold(bool on)
{
    if (on == m_held || (on && !m_active))
        return;
    if (m_server)
        m_server->reqMeterData(on, m_proxy, m_element, m_index, m_channel);
    m_held = on && m_server;
}

bool MeterSubscription::eventFilter(QObject* watched, QEvent* event)
{
    // Show and Hide reach a widget when it or any window around it is shown or hidden (a
    // window minimised included), so these two follow what the user can see.
    if (watched == m_widget && m_active) {
        if (event->type() == QEvent::Show)
            hold(m_widget->isVisible());
        else if (event->type() == QEvent::Hide)
            hold(false);
    }
    return false;
}
