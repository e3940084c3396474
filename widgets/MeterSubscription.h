#pragma once

#include "server/TMemAPIBasic.h"
#include "server/TMemProxy.h"

#include <QObject>
#include <QPointer>

class QWidget;

// A meter's request to the server's meter observer for its meter group, kept with the
// arguments it was started with so that it ends with the same ones, and the meter's
// following of the online state while it is subscribed.
//
// The console sends the levels of every group it is asked for down the one MIDI cable, seen or
// not, and that cable also carries its parameter changes. So a started subscription asks only
// while its meter is visible: a meter in a hidden or closed window, or hidden in a shown one,
// gives its group back, and takes it again when it is shown.
class MeterSubscription : public QObject
{
public:
    MeterSubscription() = default;
    ~MeterSubscription() override;
    MeterSubscription(const MeterSubscription&) = delete;
    MeterSubscription& operator=(const MeterSubscription&) = delete;

    // Subscribes meter to the group its binding names, on channel; false when the binding
    // names no meter group.
    template <class Meter>
    bool start(TMemAPIBasic* server, Meter* meter, int channel)
    {
        const int element = TMemAPIBasic::translateElementIndex(meter->kind(), meter->element());
        if (!server || element < 0)
            return false;
        begin(server, meter, meter, static_cast<unsigned long>(element),
              static_cast<unsigned long>(meter->index()), channel);
        QObject::connect(server, SIGNAL(onlineChanged(bool)), meter, SLOT(onlineChange(bool)),
                         Qt::UniqueConnection);
        return true;
    }

    template <class Meter>
    void end(TMemAPIBasic* server, Meter* meter)
    {
        if (m_active && server)
            QObject::disconnect(server, SIGNAL(onlineChanged(bool)), meter,
                                SLOT(onlineChange(bool)));
        finish(server);
    }

    // Started and not ended.
    bool active() const { return m_active; }
    // Asking the server for the group now: started and the meter visible.
    bool held() const { return m_held; }
    int channel() const { return m_channel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(TMemAPIBasic* server, TMemProxyBasic* proxy, QWidget* widget, unsigned long element,
               unsigned long index, int channel);
    void finish(TMemAPIBasic* server);
    void hold(bool on);

    bool m_active = false;
    bool m_held = false;
    QPointer<TMemAPIBasic> m_server;
    TMemProxyBasic* m_proxy = nullptr;
    QPointer<QWidget> m_widget;
    unsigned long m_element = 0;
    unsigned long m_index = 0;
    int m_channel = 0;
};
