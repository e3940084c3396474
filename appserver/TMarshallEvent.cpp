/*
 * Packs one function pointer and its arguments into a Qt event and makes the call when the event
 * is delivered. Each constructor sets the event type together with the matching member of both
 * unions, and that type is the only record of which members are valid. process() and the
 * destructor therefore switch on it before they read anything. process() frees nothing, so an
 * event that is dropped undelivered still releases what it owns when it is destroyed.
 */
#include "appserver/TMarshallEvent.h"

TMarshallEvent::TMarshallEvent(QObject* receiver, PlainFunction f)
    : QEvent(QEvent::Type(Plain)), m_receiver(receiver)
{
    m_function.plain = f;
    m_first.ul = 0;
}

TMarshallEvent::TMarshallEvent(QObject* receiver, IntFunction f, int value)
    : QEvent(QEvent::Type(WithInt)), m_receiver(receiver)
{
    m_function.withInt = f;
    m_first.i = value;
}

TMarshallEvent::TMarshallEvent(QObject* receiver, ULongFunction f, unsigned long value)
    : QEvent(QEvent::Type(WithULong)), m_receiver(receiver)
{
    m_function.withULong = f;
    m_first.ul = value;
}

TMarshallEvent::TMarshallEvent(QObject* receiver, ObjectFunction f, QObject* second)
    : QEvent(QEvent::Type(WithObject)), m_receiver(receiver)
{
    m_function.withObject = f;
    // The union can hold only a pointer to the guard, hence the heap. The guard turns null if the
    // second object dies before delivery.
    m_first.object = new QPointer<QObject>(second);
}

TMarshallEvent::TMarshallEvent(QObject* receiver, ThreeIntFunction f, int a, int b, int c)
    : QEvent(QEvent::Type(WithThreeInts)), m_receiver(receiver), m_second(b), m_third(c)
{
    m_function.withThreeInts = f;
    // Only the first number uses the union; b and c have fields of their own.
    m_first.i = a;
}

TMarshallEvent::TMarshallEvent(QObject* receiver, StringFunction f, QString* text)
    : QEvent(QEvent::Type(WithString)), m_receiver(receiver)
{
    m_function.withString = f;
    m_first.text = text;
}

TMarshallEvent::~TMarshallEvent()
{
    // The number kinds keep an integer in these same bytes, so deleting without this test would
    // take a number for an address.
    if (type() == QEvent::Type(WithObject))
        delete m_first.object;
    else if (type() == QEvent::Type(WithString))
        delete m_first.text;
}

void TMarshallEvent::process()
{
    QObject* receiver = m_receiver.data();
    switch (int(type())) {
    case Plain:
        if (m_function.plain)
            m_function.plain(receiver);
        break;
    case WithInt:
        if (m_function.withInt)
            m_function.withInt(receiver, m_first.i);
        break;
    case WithULong:
        if (m_function.withULong)
            m_function.withULong(receiver, m_first.ul);
        break;
    case WithObject:
        if (m_function.withObject)
            m_function.withObject(receiver, m_first.object ? m_first.object->data() : nullptr);
        break;
    case WithThreeInts:
        if (m_function.withThreeInts)
            m_function.withThreeInts(receiver, m_first.i, m_second, m_third);
        break;
    case WithString:
        if (m_function.withString)
            m_function.withString(receiver, m_first.text);
        break;
    default:
        break;
    }
}
