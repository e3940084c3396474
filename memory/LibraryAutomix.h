#pragma once

#include "ElementNumbers.h"

#include "model/CElement.h"
#include "model/DirtyPlanes.h"

#include <cstdint>

// The automix record of the libraries: the entry a library last recalled onto a channel. The
// console keeps one record element per module kind (LibKindTable) and one per effect and patch
// library.
namespace LibraryAutomix {

constexpr std::uint32_t kNumModuleKinds = 5; // input, bus, AUX, matrix, stereo
// What the automix recorder looks for in the record.
constexpr std::uint32_t kRecordedPlanes = 2;

// kAutomixInputLib .. kAutomixStereoLib by module kind; 0 for a kind past them.
inline std::uint32_t RecordElementOfModule(std::uint32_t module)
{
    constexpr std::uint32_t LibKindTable[kNumModuleKinds] = {
        kAutomixInputLib, kAutomixBusLib, kAutomixAUXLib, kAutomixMatrixLib, kAutomixStereoLib};
    return module < kNumModuleKinds ? LibKindTable[module] : 0;
}

// Writes the entry into the record and marks it for the recorder; answers the write's result.
// This console gives the record elements no channels, so both steps are refused here.
inline int Notify(CElement** elements, std::uint32_t element, std::uint32_t channel,
                  std::uint32_t index, std::uint16_t entry)
{
    if (elements == nullptr || element == 0)
        return -1;
    CElement* record = elements[element];
    const int result = record->SetIndParam(channel, index, entry, DirtyPlanes::kAll);
    record->SetIndParamDirty(channel, index, kRecordedPlanes);
    return result;
}

} // namespace LibraryAutomix
