#pragma once

#include "host/HostPart.h"
#include "host/MidiPortTable.h"

// The host's port lists, which the editor's port object reads at connect and after
// every port change.
class HostPortList final : public HostPart<IMPPortList>
{
public:
    HostPortList(IUnknown& outer, const MidiPortTable& ports) : HostPart(outer), m_ports(ports) {}

    HRESULT MPGetPorts(ULONG direction, tagMPPORTDATA* ports) override;

private:
    const MidiPortTable& m_ports;
};
