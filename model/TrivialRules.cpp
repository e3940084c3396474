/*
 * Rules with a fixed answer: 1 lets the write through and 0 stops it. None of them reads its
 * arguments or changes the model, so the answer is the same for every element, value and flag.
 */
#include "model/TrivialRules.h"

namespace {

constexpr std::uint8_t kAccept = 1;
constexpr std::uint8_t kRefuse = 0;

} // namespace

std::uint8_t SetupAutomixProc(CElement**, ElementParams*, std::uint32_t)
{
    return kAccept;
}

std::uint8_t SetupMIDICasLinkProc(CElement**, ElementParams*, std::uint32_t)
{
    return kAccept;
}

std::uint8_t EsamSetupProc(CElement**, ElementParams*, std::uint32_t)
{
    return kAccept;
}

std::uint8_t EsamMachineProc(CElement**, ElementParams*, std::uint32_t)
{
    return kAccept;
}

// Lets the write through, whatever the name suggests.
std::uint8_t RejectCommAccessForFirm(CElement**, ElementParams*, std::uint32_t)
{
    return kAccept;
}

std::uint8_t RejectDirectAccess(CElement**, ElementParams*, std::uint32_t)
{
    return kRefuse;
}

std::uint8_t GEQInsertProc(CElement**, ElementParams*, std::uint32_t)
{
    return kRefuse;
}

std::uint8_t MatrixPairProc(CElement**, ElementParams*, std::uint32_t)
{
    return kRefuse;
}
