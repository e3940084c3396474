/*
 * Guards and completes writes to the surface state: display number and page, cursor, key
 * selections, and the effect values that four units hold in common. A rule answers 1 to let the
 * requested write through and 0 to refuse it, and may correct the value in place or write
 * dependent parameters first. The selected layer in kBackupKeySelect ties the parts together:
 * selecting a remote layer brings up its display, and the display rules then consult that layer to
 * decide whether the display may change.
 */
#include "model/rules/SurfaceRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/MemUtilities.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

constexpr std::uint32_t kLCDNo = 0;   // kBackupLCD
constexpr std::uint32_t kLCDPage = 0; // kBackupLCDPage
constexpr std::uint32_t kLCDCp = 0;   // kBackupLCDCursorPos

// kBackupKeySelect
constexpr std::uint32_t kKeySelectPanLink = 9;
constexpr std::uint32_t kKeySelectEffLink = 10;
constexpr std::uint32_t kKeySelectLayer = 23;
constexpr std::uint32_t kKeySelectSelCh = 24;
constexpr std::uint32_t kKeySelectSelStereo = 33;

// Layers 0 to 2 are the console's own; from layer 3 on each is a remote layer.
constexpr std::int32_t kFirstRemoteLayer = 3;
// The display that a remote layer brings up: number 1, page 6 on its channel 1.
constexpr std::int32_t kRemoteLCDNo = 1;
constexpr std::uint32_t kRemoteLCDChannel = 1;
constexpr std::int32_t kRemoteLCDPage = 6;
// Selecting surface channel 56 or 57 selects the stereo output, side 0 or 1.
constexpr std::int32_t kFirstStereoSelCh = 56;
constexpr std::int32_t kLastStereoSelCh = 57;

constexpr std::uint32_t kSetupRemoteTarget = 0; // kSetupRemote
constexpr std::uint32_t kSurroundMode = 0;      // kSceneSurroundMode
constexpr std::uint32_t kPanModeChannel = 6;    // kScenePanMode
constexpr std::uint32_t kNumAUXPanPairs = 6;    // kScenePanMode, kScenePanLink 0 to 5

// kBackupMemoryEfLibrary 3 to 5 (undo status, kind and number), kBackupEffect 10 (meter point)
constexpr std::uint32_t kMemEfLibUndoStatus = 3;
constexpr std::uint32_t kMemEfLibUndoNum = 5;
constexpr std::uint32_t kEffectMeterPos = 10;
constexpr std::uint32_t kNumEffectUnits = 4;

// The display number and the page both sit at index 0 of their elements, so one test serves both
// rules. Other indices pass unchecked.
std::uint8_t DisplayProc(CElement** elements, ElementParams* params)
{
    return *params->index == 0 ? LCDNoChangeProc(elements) : 1;
}

// The stereo pan link goes on: the channel pan mode and the pan modes of the linked AUX pairs
// become 0.
void ClearLinkedPanModes(CElement** elements, std::uint32_t flags)
{
    // The mode at index 6 is written only when it is not 0 yet. For the AUX pairs, index k means
    // the same pair in kScenePanLink and kScenePanMode: with links 2 and 4 on, modes 2 and 4
    // become 0 and the other pairs keep theirs.
    if (Read(elements, kScenePanMode, 0, kPanModeChannel) != 0)
        Write(elements, kScenePanMode, 0, kPanModeChannel, 0, flags);
    for (std::uint32_t k = 0; k < kNumAUXPanPairs; ++k) {
        if (Read(elements, kScenePanLink, 0, k) == 1)
            Write(elements, kScenePanMode, 0, k, 0, flags);
    }
}

// While the effect link is on, any write is refused, even one that switches the pan link off.
// Otherwise switching off passes, and switching on needs a surround mode other than 0; the pan
// modes are cleared only once both tests have passed.
std::uint8_t PanLinkKeyProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (Read(elements, kBackupKeySelect, 0, kKeySelectEffLink) == 1)
        return 0;
    if (value != 1)
        return 1;
    if (Read(elements, kSceneSurroundMode, 0, kSurroundMode) == 0)
        return 0;
    ClearLinkedPanModes(elements, flags);
    return 1;
}

// The unit being written is left out because the accepted request stores its value itself: a write
// to unit 2 is copied to units 0, 1 and 3. Element and index come from the request, so the same
// loop serves both effect rules.
void ShareWithOtherUnits(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    for (std::uint32_t unit = 0; unit < kNumEffectUnits; ++unit) {
        if (unit != *params->channel)
            Write(elements, *params->element, unit, *params->index, *params->value, flags);
    }
}

} // namespace

bool IsDAWRemoteTarget(std::int32_t target)
{
    return target == 2 || target == 3 || target == 4 || target == 6;
}

// Layer 4 looks up remote 1, and a target of 3 there makes the answer 0. Layers 0 to 2 return
// early, which also keeps the subtraction from going below zero. The stored layer is read, so
// during a layer change the answer still concerns the layer being left.
std::uint8_t LCDNoChangeProc(CElement** elements)
{
    const std::int32_t layer = Read(elements, kBackupKeySelect, 0, kKeySelectLayer);
    if (layer < kFirstRemoteLayer)
        return 1;
    const std::uint32_t remote = std::uint32_t(layer - kFirstRemoteLayer);
    return IsDAWRemoteTarget(Read(elements, kSetupRemote, remote, kSetupRemoteTarget)) ? 0 : 1;
}

std::uint8_t BackupLCDProc(CElement** elements, ElementParams* params, std::uint32_t)
{
    return DisplayProc(elements, params);
}

std::uint8_t BackupLCDPageProc(CElement** elements, ElementParams* params, std::uint32_t)
{
    return DisplayProc(elements, params);
}

std::uint8_t BackupLCDCursorProc(CElement**, ElementParams* params, std::uint32_t)
{
    if (*params->index != kLCDCp)
        return 1;
    // The channel of the cursor element is the page number. A position past the last one is
    // replaced by the page's initial cursor, not by its last: with 5 positions, 4 is kept and 5
    // becomes the initial one. The change is made in params, so the accepted write stores the
    // corrected value.
    const std::uint32_t page = *params->channel;
    if (*params->value > mem_GetNumLCDCursor(page) - 1)
        *params->value = mem_GetLCDInitCursor(page);
    return 1;
}

std::uint8_t BackupKeySelectProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t value = *params->value;
    switch (*params->index) {
    case kKeySelectPanLink:
        return PanLinkKeyProc(elements, value, flags);
    // The effect link takes over from the pan link. Switching it off does not bring the pan link
    // back.
    case kKeySelectEffLink:
        if (value == 1)
            Write(elements, kBackupKeySelect, 0, kKeySelectPanLink, 0, flags);
        return 1;
    // The display number and the page of that display are set together; returning to layers 0 to 2
    // leaves both as they are.
    case kKeySelectLayer:
        if (value >= kFirstRemoteLayer) {
            Write(elements, kBackupLCD, 0, kLCDNo, kRemoteLCDNo, flags);
            Write(elements, kBackupLCDPage, kRemoteLCDChannel, kLCDPage, kRemoteLCDPage, flags);
        }
        return 1;
    // Channel 56 stores side 0 and channel 57 side 1. Any other channel leaves the last stereo
    // side in place.
    case kKeySelectSelCh:
        if (value >= kFirstStereoSelCh && value <= kLastStereoSelCh) {
            Write(elements, kBackupKeySelect, 0, kKeySelectSelStereo, value - kFirstStereoSelCh,
                  flags);
        }
        return 1;
    default:
        return 1;
    }
}

std::uint8_t BackupMemoryEfLibraryProc(CElement** elements, ElementParams* params,
                                       std::uint32_t flags)
{
    // The three undo values describe one state for the four units, so they are shared as a range;
    // the other indices stay separate for each unit.
    if (*params->index >= kMemEfLibUndoStatus && *params->index <= kMemEfLibUndoNum)
        ShareWithOtherUnits(elements, params, flags);
    return 1;
}

std::uint8_t BackupEffectProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (*params->index == kEffectMeterPos)
        ShareWithOtherUnits(elements, params, flags);
    return 1;
}
