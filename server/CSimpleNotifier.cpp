/*
 * Carries one parameter's value both ways between the server's model and Qt signals. process turns
 * a command into a value and hands it to setValue, which stores it, writes it back and emits both
 * signals. writeBack reaches the server only while the assignment count is 0, so a reload can
 * update listeners without writing to the model.
 */
#include "server/CSimpleNotifier.h"

#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"

#include <QDataStream>

CSimpleNotifier::CSimpleNotifier(QObject* parent) : QObject(parent) {}

CSimpleNotifier* CSimpleNotifier::Create(TMemAPIBasic& server, QObject* owner,
                                         const QString& address, int channel, const char* slot)
{
    auto* notifier = new CSimpleNotifier(owner);
    if (slot && owner)
        QObject::connect(notifier, SIGNAL(valueChanged(int)), owner, slot);
    notifier->setNamedAddress(address);
    if (channel >= 0)
        server.assignServerChannel(notifier, channel);
    return notifier;
}

void CSimpleNotifier::connectMemAPI()
{
    registerOneValue();
}

int CSimpleNotifier::modelValue() const
{
    return m_server->getIndParam(globalElement(), m_index, m_channel);
}

int CSimpleNotifier::getValue()
{
    // Without a usable binding the last value is returned, which is kUnset until one has been
    // stored.
    if (memAPIReady() && assigned() && globalElement() >= 0)
        m_value = modelValue();
    return m_value;
}

void CSimpleNotifier::triggerValueChanged()
{
    emit valueChanged(m_value);
    emit valueChangedObj(m_value, this);
}

void CSimpleNotifier::writeBack(int value)
{
    if (assigned() && memAPIReady() && globalElement() >= 0 && assignmentCount() == 0)
        m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel,
                              value, TMemAPIBasic::dirtyAllFlags());
}

void CSimpleNotifier::setValue(int value)
{
    if (value == m_value)
        return;
    // Stored before the signals go out, so a slot that calls setValue with the same value returns
    // at the check above instead of recursing.
    m_value = value;
    writeBack(value);
    triggerValueChanged();
}

void CSimpleNotifier::process(const UINT8* data, int command, UInt32)
{
    if (!memAPIReady() || !assigned() || globalElement() < 0)
        return;
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    const int v = commandValue(data, command, modelValue());
    // A reload shows the model's value; it must not send it back to the console.
    if (command == 0)
        raiseAssignment();
    // On a reload the count stays raised while directly connected slots run, so a setValue they
    // make here isn't written back either.
    setValue(v);
    if (command == 0)
        lowerAssignment();
}

TMEMPROXY_SETTER_SLOTS(CSimpleNotifier)

void CSimpleNotifier::reloadMemoryAPIValues()
{
    process(nullptr, 0, 0);
}
