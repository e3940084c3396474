#pragma once

#include "transport/IMIDIPortAccessor.h"

#include <QMap>
#include <QString>
#include <QUuid>

// The port list of a direct connection: every device of both directions, each with an
// identity that the preferences keep, so that a device keeps its identity from one run of the
// editor to the next. A platform subclass names the devices.
class UniIMIDIPortAccessor : public IMIDIPortAccessor
{
public:
    // Where the identities are kept (global scope).
    static const char* const kOrganisation;
    static const char* const kApplication;

    // Builds both maps from the devices and the stored identities.
    void init();
    // Stores the identities the preferences do not hold yet, then destroys the accessor.
    void Release() override;

    // The port text of identity in the input map, else the output map, else
    // "<unknown port name>".
    QString portName(const QUuid& identity) const override;
    // The first port, inputs first, whose name (after the semicolon) is name; the null identity
    // when none. The direction is not looked at.
    QUuid portIdentity(const QString& name, bool output) const override;
    int numberOfPlugs(bool output) const override;
    QMap<QUuid, QString> plugs(bool output) const override;

protected:
    UniIMIDIPortAccessor() = default;
    virtual ~UniIMIDIPortAccessor() = default;

    // The name of the device at index of a direction (empty for no device), and how many
    // devices the direction has.
    virtual QString deviceName(int index, bool output) const = 0;
    virtual int deviceCount(bool output) const = 0;

private:
    QMap<QUuid, QString> m_inputs;
    QMap<QUuid, QString> m_outputs;
};
