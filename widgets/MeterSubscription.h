#pragma once

#include "server/TMemAPIBasic.h"
#include "server/TMemProxy.h"

#include <QObject>

// A meter's request to the server's meter observer for its meter group, kept with the
// arguments it was started with so that it ends with the same ones, and the meter's
// following of the online state while it is subscribed.
class MeterSubscription
{
public:
    // Subscribes meter to the group its binding names, on channel; false when the binding
    // names no meter group.
    template <class Meter>
    bool start(TMemAPIBasic* server, Meter* meter, int channel)
    {
        const int element = TMemAPIBasic::translateElementIndex(meter->kind(), meter->element());
        if (!server || element < 0)
            return false;
        m_element = static_cast<unsigned long>(element);
        m_index = static_cast<unsigned long>(meter->index());
        m_channel = channel;
        server->reqMeterData(true, meter, m_element, m_index, m_channel);
        m_active = true;
        QObject::connect(server, SIGNAL(onlineChanged(bool)), meter, SLOT(onlineChange(bool)),
                         Qt::UniqueConnection);
        return true;
    }

    template <class Meter>
    void end(TMemAPIBasic* server, Meter* meter)
    {
        if (m_active && server) {
            server->reqMeterData(false, meter, m_element, m_index, m_channel);
            QObject::disconnect(server, SIGNAL(onlineChanged(bool)), meter,
                                SLOT(onlineChange(bool)));
        }
        m_active = false;
    }

    bool active() const { return m_active; }
    int channel() const { return m_channel; }

private:
    bool m_active = false;
    unsigned long m_element = 0;
    unsigned long m_index = 0;
    int m_channel = 0;
};
