#pragma once

#include "ElementNumbers.h"
#include "server/TMemAPI.h"

#include <cstdint>
#include <optional>

// A server whose scene surround mode reads as given, as a console model newer than the editors
// may hold one, a mode the console does not have included; every other word is the model's.
class SurroundModeServer : public TMemAPI
{
public:
    SurroundModeServer() : TMemAPI(nullptr) {}
    std::int32_t getIndParam(std::uint32_t element, std::uint32_t index, int channel) const override
    {
        if (element == std::uint32_t(kSceneSurroundMode) && index == 0 && mode)
            return *mode;
        return TMemAPI::getIndParam(element, index, channel);
    }
    std::optional<int> mode;
};
