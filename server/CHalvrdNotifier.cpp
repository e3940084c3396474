/*
 * Answers command 0 with the model's value and ignores other commands, reporting even an unchanged
 * value.
 */
#include "server/CHalvrdNotifier.h"

#include "server/TMemAPIBasic.h"

CHalvrdNotifier::CHalvrdNotifier(QObject* parent) : CSimpleNotifier(parent)
{
    setObjectName(QString::fromLatin1(objectNameText()));
}

void CHalvrdNotifier::setValue(int value)
{
    m_value = value;
    writeBack(value);
}

void CHalvrdNotifier::process(const UINT8*, int command, UInt32)
{
    if (command != 0 || !memAPIReady() || !assigned() || globalElement() < 0)
        return;
    // While mainThreadRunning() is false nothing is read or emitted; the server is given an event
    // instead.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    m_value = modelValue();
    emit valueChanged(m_value);
}
