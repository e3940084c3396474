#pragma once

#include <QMap>
#include <QString>
#include <QUuid>

// The list of MIDI ports and their names, as the editor's dialogs show them.
class IMIDIPortAccessor
{
public:
    // Ends the accessor.
    virtual void Release() = 0;
    // The port whose text is name; the null identity when there is none.
    virtual QUuid portIdentity(const QString& name, bool output) const = 0;
    virtual QString portName(const QUuid& identity) const = 0;
    virtual int numberOfPlugs(bool output) const = 0;
    // Identity to port text of every port of the direction.
    virtual QMap<QUuid, QString> plugs(bool output) const = 0;

protected:
    ~IMIDIPortAccessor() = default;
};
