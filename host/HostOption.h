#pragma once

#include "host/HostPart.h"

// The host's options, read by the editor at connect. This host asks for no special mode.
class HostOption final : public HostPart<IMPHostOption>
{
public:
    explicit HostOption(IUnknown& outer, ULONG options = 0) : HostPart(outer), m_options(options) {}

    HRESULT MPGetOptions(ULONG* options) override
    {
        if (!options)
            return E_INVALIDARG;
        *options = m_options;
        return S_OK;
    }

private:
    ULONG m_options;
};
