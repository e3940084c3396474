#pragma once

#include "memory/CCollectionBase.h"

// The console's setup: one bank. Delivery leaves out the settings that belong to the console's
// hardware state rather than to the setup.
class CSetupCollection : public CCollectionBase
{
public:
    explicit CSetupCollection(CMixerMemoryBase* memory);

    int Initialize() override;
    int ImportData(const void* data, std::uint32_t size, void* work, std::uint32_t workSize,
                   std::uint32_t bank, bool* converted) override;
};

// Whether a value of a setup image is delivered: not the sample-rate converter settings, the
// meter layer switch, the remote switch latch, the automix enable, the solo switches and the
// monitor sources, switches and levels of the control room.
bool setup_DeliverFilter(CElement** elements, std::uint32_t element, std::uint32_t index,
                         std::uint32_t channel, std::int32_t value, std::uint32_t kinds);
