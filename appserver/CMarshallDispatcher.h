#pragma once

#include "appserver/appserver_export.h"

#include <QObject>

// The receiver of exactly one marshalling event: it runs the event's call on the Qt
// thread and then deletes itself.
class APPSERVER_EXPORT CMarshallDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit CMarshallDispatcher(QObject* parent = nullptr);

    bool event(QEvent* e) override;
};
