#pragma once

#include "appserver/appserver_export.h"

#include <QEvent>
#include <QPointer>
#include <QString>

// A call carried over to the Qt thread: posted to a CMarshallDispatcher, it runs its
// function there for its receiver, which is null by then if the receiver was deleted.
// The type decides the function's arguments and what the event owns.
class APPSERVER_EXPORT TMarshallEvent : public QEvent
{
public:
    enum Kind
    {
        Plain = 1256,         // f(receiver)
        WithInt = 1257,       // f(receiver, int)
        WithULong = 1258,     // f(receiver, unsigned long)
        WithObject = 1259,    // f(receiver, second object or null); owns a guard on it
        WithThreeInts = 1260, // f(receiver, a, b, c)
        WithString = 1261,    // f(receiver, text); owns the text
    };

    using PlainFunction = void (*)(QObject*);
    using IntFunction = void (*)(QObject*, int);
    using ULongFunction = void (*)(QObject*, unsigned long);
    using ObjectFunction = void (*)(QObject*, QObject*);
    using ThreeIntFunction = void (*)(QObject*, int, int, int);
    using StringFunction = void (*)(QObject*, QString*);

    TMarshallEvent(QObject* receiver, PlainFunction f);
    TMarshallEvent(QObject* receiver, IntFunction f, int value);
    TMarshallEvent(QObject* receiver, ULongFunction f, unsigned long value);
    TMarshallEvent(QObject* receiver, ObjectFunction f, QObject* second);
    TMarshallEvent(QObject* receiver, ThreeIntFunction f, int a, int b, int c);
    // text is allocated with new by the poster; the event deletes it after the call.
    TMarshallEvent(QObject* receiver, StringFunction f, QString* text);
    ~TMarshallEvent() override;

    TMarshallEvent(const TMarshallEvent&) = delete;
    TMarshallEvent& operator=(const TMarshallEvent&) = delete;

    static bool isMarshallType(int type) { return type >= Plain && type <= WithString; }

    void process();

private:
    QPointer<QObject> m_receiver;
    union {
        PlainFunction plain;
        IntFunction withInt;
        ULongFunction withULong;
        ObjectFunction withObject;
        ThreeIntFunction withThreeInts;
        StringFunction withString;
    } m_function;
    union {
        int i;
        unsigned long ul;
        QPointer<QObject>* object;
        QString* text;
    } m_first;
    int m_second = 0;
    int m_third = 0;
};
