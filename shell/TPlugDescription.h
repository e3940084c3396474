#pragma once

#include "platform/CoreFoundation.h"

#include <QString>
#include <QUuid>

// One component that an installed plug-in bundle offers, as its information dictionary
// describes it.
class TPlugDescription
{
public:
    TPlugDescription() = default;
    ~TPlugDescription();
    TPlugDescription(const TPlugDescription&) = delete;
    TPlugDescription& operator=(const TPlugDescription&) = delete;

    // The bundle's plug-in; the description holds one reference of it.
    CFPlugInRef component() const { return m_component; }
    void setComponent(CFPlugInRef component);

    // The component's type field read as a hexadecimal number; 0 when it is not a number.
    int type = 0;
    // The plug-in name; the bundle's path without its extension when the entry names none.
    QString name;
    QString iconURL;
    // The component's class: the identifier of its factory.
    QUuid classIdentifier;

private:
    CFPlugInRef m_component = nullptr;
};
