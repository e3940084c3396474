#pragma once

#include <cstddef>
#include <cstdint>

class CElement;

// Which channels and parameter categories a scene recall leaves alone (recall safe, per scene or
// global) and which ones a global scene paste carries. Both choices live in setup elements of the
// model; both are evaluated against one table that classifies every scene parameter.

// Tells whether a channel is paired (or linked) for the parameters of one classification row.
using PairTestProc = bool (*)(CElement** elements, std::uint32_t channel);

// One row of the classification: a parameter range of one element and how it is selected.
struct ParamClassificationTable
{
    std::uint16_t element;
    std::uint8_t first;
    std::uint8_t last;
    // Bit 5: the row follows the all-parameters mode; bits 0-4: category number + 1 (0 = none).
    // A row without flags is selected by its channel alone.
    std::uint8_t flags;
    // Low nibble: which channel-selection element of the record; high nibble: 0x10 reads its
    // channel 0, 0x20 the channel halved, 0 the channel itself.
    std::uint8_t channelMap;
    std::uint8_t reserved[2];
    PairTestProc pairTest;
};

// Where one selection is kept: the all-parameters mode, the category mask, and one
// channel-selection element per kind of channel, all read at one parameter.
struct TargetSelectParam
{
    std::uint16_t allModeElement;
    std::uint16_t allModeParam;
    std::uint16_t categoryElement;
    std::uint16_t categoryParam;
    // Input, bus, AUX, matrix, stereo, effect, graphic EQ, external converter, remote, plug-in,
    // input master fader, input master mute, output master fader, output master mute.
    std::uint16_t channelSelect[14];
    std::uint16_t selectParam;
};

namespace SceneRecallSafe {
constexpr std::uint8_t kFollowsAllMode = 0x20;
constexpr std::uint8_t kCategoryMask = 0x1F;
constexpr std::uint8_t kMapChannel0 = 0x10;
constexpr std::uint8_t kMapHalfChannel = 0x20;
// Channel of "kSetupPreference" whose parameter 0 picks the global recall-safe setting.
constexpr std::uint32_t kGlobalRecallSafePreference = 43;
} // namespace SceneRecallSafe

extern const ParamClassificationTable classifiedScenePrmTable[];
extern const std::size_t classifiedScenePrmTableSize;
extern const TargetSelectParam sceneRecallSafeTargetSelectPrm;
extern const TargetSelectParam globalRecallSafeTargetSelectPrm;
extern const TargetSelectParam globalCopyPasteTargetSelectParam;

// The recall deliver filter: true delivers the value, false keeps the model's.
bool mem_SceneRecallSafe(CElement** elements, std::uint32_t element, std::uint32_t parameter,
                         std::uint32_t channel, std::int32_t value, std::uint32_t mask);
// The global copier's filter: true pastes the value.
bool mem_GlobalPasteFilter(CElement** elements, std::uint32_t element, std::uint32_t parameter,
                           std::uint32_t channel, std::int32_t value, std::uint32_t mask);
// 1 when the paste setting selects anything at all.
int mem_CheckPasteSettingValidity(CElement** elements);

int TableElementIsSelected(CElement** elements, const TargetSelectParam* record,
                           const ParamClassificationTable* row, std::uint32_t channel);
// The first row of element whose range holds parameter; null when there is none.
const ParamClassificationTable* mem_FindClassification(std::uint32_t element,
                                                       std::uint32_t parameter);
// The category mask bit of a category number.
std::uint32_t mem_BitPattern(std::uint32_t category);

bool checkPairDefault(CElement** elements, std::uint32_t channel);
bool checkPairInput(CElement** elements, std::uint32_t channel);
bool checkPairInputGate(CElement** elements, std::uint32_t channel);
bool checkPairInputComp(CElement** elements, std::uint32_t channel);
bool checkPairInputSurr(CElement** elements, std::uint32_t channel);
bool checkPairBus(CElement** elements, std::uint32_t channel);
bool checkPairBusComp(CElement** elements, std::uint32_t channel);
bool checkPairAUX(CElement** elements, std::uint32_t channel);
bool checkPairAUXComp(CElement** elements, std::uint32_t channel);
