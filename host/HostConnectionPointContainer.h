/*
 * Lets the editor reach the sink's connection point by its identifier, while a request to list the
 * points answers E_NOTIMPL.
 */
#pragma once

#include "host/HostConnectionPoint.h"

// The host object's connection points: one, for the editor's notification sink.
class HostConnectionPointContainer final : public HostPart<IConnectionPointContainer>
{
public:
    HostConnectionPointContainer(IUnknown& outer, HostConnectionPoint& sinkPoint)
        : HostPart(outer), m_sinkPoint(sinkPoint)
    {
    }

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
    // Held by reference, so the connection point must outlive this object.
    HostConnectionPoint& m_sinkPoint;
};
