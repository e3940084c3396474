#pragma once

#include "model/ElementParams.h"

#include <cstdint>

class CElement;

// The four solo sources of the console (input channels, bus and AUX outputs, input fader groups,
// output fader groups) and the "all off" source, each described once, with the operations that
// set, clear, save and restore solos.

// The kind of a solo source, as kBackupSolo's kSoloInOutLocal holds it.
enum SoloKind : std::uint32_t
{
    kSoloKindInputChannels = 0,
    kSoloKindOutputChannels = 1,
    kSoloKindAllOff = 2,
    kSoloKindInputGroups = 3,
    kSoloKindOutputGroups = 4,
};

struct SoloAtrbt;

// Switches the solo of one channel of the source; answers the code of its last write.
using SoloSetProc = int (*)(CElement** elements, const SoloAtrbt* record, std::uint32_t channel,
                            std::int32_t value, std::uint32_t flags);

struct SoloAtrbt
{
    std::uint32_t element;
    std::uint32_t onIndex;
    std::uint32_t totalOnIndex;
    std::uint32_t kind; // SoloKind
    std::uint8_t input;
    std::uint8_t output; // the output sources keep their stack at index 1
    SoloSetProc set;
};

// In this order: InputChannelSolo, OutputChannelSolo, InputGroupSolo, OutputGroupSolo,
// AllOffSolo.
extern const SoloAtrbt SoloAtrbtTable[5];
extern const SoloAtrbt& InputChannelSolo;
extern const SoloAtrbt& OutputChannelSolo;
extern const SoloAtrbt& InputGroupSolo;
extern const SoloAtrbt& OutputGroupSolo;
extern const SoloAtrbt& AllOffSolo;

// The record of a solo source kind; a value that is no kind counts as input channels.
const SoloAtrbt& SoloRecordOfKind(std::int32_t kind);

void ClearAllSolo(CElement** elements, const SoloAtrbt* record, std::uint32_t flags);
void ClearSoloStack(CElement** elements, const SoloAtrbt* record, std::uint32_t flags);
// 1 when no channel of the element holds 1 at the index, else 0.
std::uint8_t SoloIsAllOff(CElement** elements, std::uint32_t element, std::uint32_t index);
void SoloSwitchInOutMode(CElement** elements, const SoloAtrbt* from, const SoloAtrbt* to,
                         std::uint32_t flags, bool restore);
// The reset of the whole solo state.
std::uint8_t SoloSelProc(CElement** elements, ElementParams* params, std::uint32_t flags);
// Releases the group solo of a user-assignable key that goes away. With check set, a key that
// still exists in another cell keeps its solo.
void RemoveGroupMasterAssign(CElement** elements, std::uint32_t layer, std::uint32_t cell,
                             std::uint32_t flags, bool check);

std::uint8_t UserAssignableLayerProc(CElement** elements, ElementParams* params,
                                     std::uint32_t flags);
