// The console server's meters and time code: bound meters ask for meter groups through the
// meter observer, and the time display switches the console's time-code stream.
#include "server/TMemAPI.h"

#include "server/CMeterObserverElement.h"
#include "server/NS_SysExMessages.h"
#include "server/ServerLog.h"
#include "server/TMeterObserverProxy.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <vector>

namespace {

// The time-code reply carries five bytes from byte 6 on.
constexpr std::size_t kShortestTimeCodeReply = 12;

} // namespace

void TMemAPI::connectMeterInput()
{
    // Replies arrive on the MIDI input thread; the meter elements take them there.
    m_consoleInput.meterObserver = [this](const std::uint8_t* bytes, std::size_t length) {
        if (m_meterObserver && findObserver(kMeterObserverKey) == m_meterObserver.get())
            m_meterObserver->activate(bytes, length);
    };
    // The time display reads the message after the reader has let it go: a copy travels to
    // the Qt thread, where the relay hands it on at once.
    m_consoleInput.timeCodeObserver = [this](const std::uint8_t* bytes, std::size_t length) {
        if (!bytes || length < kShortestTimeCodeReply)
            return;
        auto copy = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + length);
        QPointer<TMemAPI> self(this);
        auto deliver = [self, copy] {
            if (!self)
                return;
            if (TObserverProxy* relay = self->findObserver(kTimeCodeObserverKey))
                relay->activate(copy->data());
        };
        if (mainThreadRunning())
            deliver();
        else if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, deliver, Qt::QueuedConnection);
    };
}

void TMemAPI::reqMeterData(bool on, TMemProxyBasic* p, unsigned long element, unsigned long index,
                           int channel)
{
    if (!m_meterObserver || terminating())
        return;
    CMeterObserverElement* meter = m_meterObserver->channelProxy(element, index, channel);
    if (!meter) {
        qCDebug(lcServer) << "no meter at element" << element << "index" << index << "channel"
                          << channel;
        return;
    }
    const auto bindingKey = std::make_pair(meter, p);
    const auto binding = m_meterBindings.find(bindingKey);
    const bool bound = binding != m_meterBindings.end();
    if (bound) {
        QObject::disconnect(binding->second);
        m_meterBindings.erase(binding);
    }
    if (!on) {
        if (!bound)
            return;
        // A group nobody wants any more is stopped at the console, not left running until
        // its request lapses.
        if (m_meterObserver->setGroupUsage(false, element, index, channel) == 0)
            m_meterObserver->releaseGroup();
        if (m_meterUsers.fetchAndSubOrdered(1) == 1)
            unregisterObserver(nullptr, kMeterObserverKey);
        return;
    }
    if (!bound) {
        const int groupUsers = m_meterObserver->setGroupUsage(true, element, index, channel);
        if (m_meterUsers.fetchAndAddOrdered(1) == 0) {
            registerObserver(nullptr, kMeterObserverKey, m_meterObserver.get());
            m_meterObserver->postMeterRequest();
            m_meterObserver->updateMeter();
        } else if (groupUsers == 1) {
            m_meterObserver->postMeterRequest(
                TMeterObserverProxy::groupIdentifier(element, index, channel));
        }
    }
    QObject* target = p ? p->proxyObject() : nullptr;
    if (target)
        m_meterBindings[bindingKey] = QObject::connect(
            meter, &TObserverProxy::trigger, target,
            [p](const UINT8* data, int length, UInt32 flags) { p->process(data, length, flags); });
    meter->peakHoldChange(getIndParam(139, 6, 0));
}

void TMemAPI::reqTimeCodeCounter(bool on, TMemProxyBasic* p)
{
    sendToConsole(NS_SysExMessages::timeCodeRequest(midiCommunicationChannel(), on));
    unregisterObserver(p, kTimeCodeObserverKey);
    if (on)
        registerObserver(p, kTimeCodeObserverKey, nullptr, true);
}

bool TMemAPI::isMeterOn() const
{
    return m_meterObserver && m_meterObserver->state();
}

void TMemAPI::setMeterOn(bool on)
{
    if (m_meterObserver)
        m_meterObserver->setState(on);
}
