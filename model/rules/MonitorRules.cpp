/*
 * Runs the rules for writes to the control-room and surround monitor parameters. The public
 * functions switch on the parameter index; a rule may correct the pending value in place, write
 * dependent parameters, and answer 1 to let the write stand or 0 to turn it down. The control-room
 * side shares one dim counter between the dim switch, talkback, slate and the oscillator, so these
 * rules have to keep it in step. The surround side depends on the surround mode, on the
 * bass-management pattern and on whether the SPL-85 calibration is on. Several of its rules step
 * aside during a recall, so that recalled values are not overwritten by side effects.
 */
#include "model/rules/MonitorRules.h"

#include "ElementNumbers.h"
#include "model/CElement.h"
#include "model/RuleOperations.h"
#include "model/rules/RuleAccess.h"

using RuleAccess::Read;
using RuleAccess::Write;

namespace {

// The thirteen low flag bits together; the dim counter is written with these whatever flags the
// triggering write carried.
constexpr std::uint32_t kAllKinds = 0x1FFF;

// kBackupMonitor
constexpr std::uint32_t kMonitorStdStOut = 0;
constexpr std::uint32_t kMonitorStdCr = 1;
constexpr std::uint32_t kMonitorStdAUX11 = 2;
constexpr std::uint32_t kMonitorStdAUX12 = 3;
constexpr std::uint32_t kMonitorCrMoni = 8;
constexpr std::uint32_t kMonitorCrDim = 13;
constexpr std::uint32_t kMonitorTalkBack = 17;
constexpr std::uint32_t kMonitorSlate = 18;
constexpr std::uint32_t kMonitorSurrLevel = 19;
// The backups of the three standard sources.
constexpr std::uint32_t kMonitorStdStOutBak = 24;
constexpr std::uint32_t kMonitorStdAUX11Bak = 25;
constexpr std::uint32_t kMonitorStdAUX12Bak = 26;

constexpr std::uint32_t kOscSettingOn = 0; // kBackupOscSetting
constexpr std::uint32_t kDimmBack = 0;     // kBackupDimmBack: the count of dim requests
constexpr std::uint32_t kD2TrInStatus = 0; // kBackupD2TrIn
constexpr std::int32_t kD2TrInLocked = 3;  // both low status bits
constexpr std::uint32_t kPairAUX7And8 = 6; // kAUXPair channel of AUX 7 and 8

// kSetupSurrMonitor
constexpr std::uint32_t kMonitorMatrix = 0;
constexpr std::uint32_t kBassManagePattern = 13;
constexpr std::uint32_t kBassManageOn = 14;
constexpr std::uint32_t kBassManageHPF = 15;
constexpr std::uint32_t kBassManageLPF1 = 16;
constexpr std::uint32_t kBassManageLPF2 = 17;
constexpr std::uint32_t kBassManageATT = 18;
constexpr std::uint32_t kBassManageAMP = 19;
constexpr std::uint32_t kMonitorBusSolo = 22;
constexpr std::uint32_t kSurrMonitorSPL85 = 24;
constexpr std::uint32_t kMonitorSurrSPL85Level = 25;
constexpr std::uint32_t kSpeakerOscOn = 26;
constexpr std::uint32_t kSpeakerOscRotOn = 27;
constexpr std::uint32_t kBassManageHPF2 = 46;
constexpr std::uint32_t kBassManageHPF3 = 47;
constexpr std::uint32_t kBassManageATT2 = 48;
constexpr std::uint32_t kSnapToSPL85 = 49;
// Levels from 126 up count as one calibration level.
constexpr std::int32_t kTopSPL85Level = 126;
// Levels 0 and 1 cannot serve as a calibration level.
constexpr std::int32_t kMinSPL85Level = 2;

// kSetupSurrMoniBus
constexpr std::uint32_t kMonitorBusOnBK = 3;
constexpr std::uint32_t kSpeakerOscBus = 4;
// One more than the largest mode uses, so loops up to this number also reach the buses outside the
// mode.
constexpr std::uint32_t kNumMonitorBuses = 8;

constexpr std::uint32_t kSurroundMode = 0; // kSceneSurroundMode

std::int32_t DimCount(CElement** elements)
{
    return Read(elements, kBackupDimmBack, 0, kDimmBack);
}

// The counter is written through its element's own write.
void SetDimCount(CElement** elements, std::int32_t count)
{
    elements[kBackupDimmBack]->SetIndParam(0, kDimmBack, count, kAllKinds);
}

// Gives 0 to 2 when both switches hold 0 or 1. The stored values are read, so a switch whose
// change is still being handled counts with its old state; DimOnProc relies on that.
std::int32_t TalkBackAndSlate(CElement** elements)
{
    return Read(elements, kBackupMonitor, 0, kMonitorTalkBack) +
           Read(elements, kBackupMonitor, 0, kMonitorSlate);
}

bool OscillatorOn(CElement** elements)
{
    return Read(elements, kBackupOscSetting, 0, kOscSettingOn) != 0;
}

// Has to run before ClearStandardSources, which would otherwise leave only zeros to back up.
void SaveStandardSources(CElement** elements)
{
    // The backups carry no dirty marks.
    Write(elements, kBackupMonitor, 0, kMonitorStdStOutBak,
          Read(elements, kBackupMonitor, 0, kMonitorStdStOut), 0);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX11Bak,
          Read(elements, kBackupMonitor, 0, kMonitorStdAUX11), 0);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX12Bak,
          Read(elements, kBackupMonitor, 0, kMonitorStdAUX12), 0);
}

void ClearStandardSources(CElement** elements, std::uint32_t flags)
{
    Write(elements, kBackupMonitor, 0, kMonitorStdStOut, 0, flags);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX11, 0, flags);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX12, 0, flags);
}

void RestoreStandardSources(CElement** elements, std::uint32_t flags)
{
    Write(elements, kBackupMonitor, 0, kMonitorStdStOut,
          Read(elements, kBackupMonitor, 0, kMonitorStdStOutBak), flags);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX11,
          Read(elements, kBackupMonitor, 0, kMonitorStdAUX11Bak), flags);
    Write(elements, kBackupMonitor, 0, kMonitorStdAUX12,
          Read(elements, kBackupMonitor, 0, kMonitorStdAUX12Bak), flags);
}

void ControlRoomSourceProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    // With sources 1, 0, 0 selected, switching on backs up 1, 0, 0 and clears all three; switching
    // off writes 1, 0, 0 back.
    if (value == 1) {
        SaveStandardSources(elements);
        ClearStandardSources(elements, flags);
    } else {
        RestoreStandardSources(elements, flags);
    }
}

// A standard source selected while the control-room source is on ends the control-room source.
void StandardSourceProc(CElement** elements, std::uint32_t index, std::int32_t value,
                        std::uint32_t flags)
{
    // The control-room flag is cleared and the backed-up selection returns, so sources chosen
    // before the control room was switched on can come back beside the newly selected one.
    if (value == 1 && Read(elements, kBackupMonitor, 0, kMonitorStdCr) == 1) {
        Write(elements, kBackupMonitor, 0, kMonitorStdCr, 0, flags);
        RestoreStandardSources(elements, flags);
    }
    if (index == kMonitorStdStOut)
        return;
    // While the pair is on, the two AUX sources move together, for switching off as well as on.
    // This comes after the restore, so the new value overrides what the backup put into the other
    // source.
    if (IsPairOn(elements, kPairElementAUX, kPairAUX7And8)) {
        const std::uint32_t other = index == kMonitorStdAUX11 ? kMonitorStdAUX12 : kMonitorStdAUX11;
        Write(elements, kBackupMonitor, 0, other, value, flags);
    }
}

// A two-track source needs its digital input locked.
std::uint8_t ControlRoomMonitorProc(CElement** elements, std::int32_t value)
{
    // Values 1 and 2 select channels 0 and 1 of the digital input element; other values need no
    // lock. Both low bits must be set: a status of 3 or 7 passes, 1 or 2 is turned down.
    if (value != 1 && value != 2)
        return 1;
    const std::int32_t status =
        Read(elements, kBackupD2TrIn, std::uint32_t(value - 1), kD2TrInStatus);
    return (status & kD2TrInLocked) == kD2TrInLocked ? 1 : 0;
}

// The dim switch operated by hand. Unlike DimOnProc it changes the pending dim value itself,
// because this write is the one that stores the dim.
void ControlRoomDimProc(CElement** elements, ElementParams* params)
{
    const std::int32_t requests = TalkBackAndSlate(elements);
    if (*params->value == 0) {
        if (requests == 0) {
            SetDimCount(elements, 0);
            return;
        }
        // Talkback or slate still asks for the dim.
        *params->value = 1;
        // Only the talkback and slate requests stay counted; the share of the oscillator is
        // dropped although it is still running, which DimOnProc allows for when the oscillator
        // stops.
        if (OscillatorOn(elements))
            SetDimCount(elements, requests);
        return;
    }
    // Switching the dim off by hand with only the oscillator running leaves the count at 0, so
    // switching it on again must count both the oscillator and the hand. The count becomes 2, the
    // oscillator going off takes it to 1, and the dim stays on.
    if (OscillatorOn(elements))
        SetDimCount(elements, DimCount(elements) + 2);
    else if (requests == 0)
        SetDimCount(elements, 1);
}

bool SameSPL85Level(std::int32_t a, std::int32_t b)
{
    // 126 and 127 match each other, but 125 and 126 do not.
    return a == b || (a >= kTopSPL85Level && b >= kTopSPL85Level);
}

std::uint8_t SurrLevelProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    // Without flag bit 0x04 the level is refused before the snap state is touched.
    if ((flags & 0x04) == 0)
        return 0;
    // While calibration is on, the snap flag follows the level: 1 when it meets the calibration
    // level, 0 as soon as it leaves it.
    if (Read(elements, kSetupSurrMonitor, 0, kSurrMonitorSPL85) == 1) {
        const bool snap =
            SameSPL85Level(Read(elements, kSetupSurrMonitor, 0, kMonitorSurrSPL85Level), value);
        Write(elements, kSetupSurrMonitor, 0, kSnapToSPL85, snap ? 1 : 0, flags);
    }
    return 1;
}

std::int32_t SurroundMode(CElement** elements)
{
    return Read(elements, kSceneSurroundMode, 0, kSurroundMode);
}

// The monitor buses of a surround mode, or -1 for a mode that has none.
std::int32_t MonitorBusCount(std::int32_t mode)
{
    switch (mode) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 6;
    case 3:
        return 7;
    default:
        return -1;
    }
}

// Patterns 5 to 7 lock the bass-management parameters to their preset while bass management is on.
bool IsPresetPattern(std::int32_t pattern)
{
    return pattern >= 5 && pattern <= 7;
}

// States the same limits for patterns 5 to 7 as BassManageAmpProc; if the two differed, a preset
// load could keep an amplification that a direct write refuses.
bool KeepsAmplification(std::uint32_t preset, std::int32_t amp)
{
    if (preset <= 4)
        return true;
    if (preset <= 6)
        return amp == 10;
    return amp == 10 || amp == 0;
}

// Corrects a matrix number instead of refusing it. Mode 0 gives 2 whatever is asked; mode 1 turns
// a 3 into 1, mode 2 turns it into 0, and mode 3 keeps it.
std::int32_t MonitorMatrixOfMode(std::int32_t mode, std::int32_t value)
{
    switch (mode) {
    case 0:
        return 2;
    case 1:
        return value == 1 || value == 2 ? value : 1;
    case 2:
        return value > 2 ? 0 : value;
    case 3:
        return value > 3 ? 3 : value;
    default:
        return value;
    }
}

// Filters and attenuation can be edited freely while bass management is off, and under patterns
// outside 5 to 7 even when it is on.
std::uint8_t BassManageParamProc(CElement** elements)
{
    if (IsRecalling(elements) || Read(elements, kSetupSurrMonitor, 0, kBassManageOn) != 1)
        return 1;
    return IsPresetPattern(Read(elements, kSetupSurrMonitor, 0, kBassManagePattern)) ? 0 : 1;
}

// Amplification is looser than the other parameters: patterns 5 and 6 still admit 10, and pattern
// 7 admits 10 or 0.
std::uint8_t BassManageAmpProc(CElement** elements, std::int32_t value)
{
    if (IsRecalling(elements) || Read(elements, kSetupSurrMonitor, 0, kBassManageOn) != 1)
        return 1;
    const std::int32_t pattern = Read(elements, kSetupSurrMonitor, 0, kBassManagePattern);
    if (pattern == 5 || pattern == 6)
        return value == 10 ? 1 : 0;
    if (pattern == 7)
        return value == 10 || value == 0 ? 1 : 0;
    return 1;
}

// Switching solo on starts from a known state: in mode 1, buses 0 to 3 go on and 4 to 7 off.
// Switching it off leaves the buses as they are.
void MonitorBusSoloProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (IsRecalling(elements) || value != 1)
        return;
    const std::int32_t count = MonitorBusCount(SurroundMode(elements));
    if (count < 0)
        return;
    for (std::uint32_t b = 0; b < kNumMonitorBuses; ++b)
        Write(elements, kSetupSurrMoniBus, b, kMonitorBusOnBK, std::int32_t(b) < count ? 1 : 0,
              flags);
}

// Switching calibration on takes the present surround level as the calibration level, so the two
// match at once and snap is set. A level below the minimum refuses the switch and writes nothing.
std::uint8_t SPL85Proc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (value == 0) {
        Write(elements, kSetupSurrMonitor, 0, kSnapToSPL85, 0, flags);
        return 1;
    }
    if (IsRecalling(elements))
        return 1;
    const std::int32_t level = Read(elements, kBackupMonitor, 0, kMonitorSurrLevel);
    if (level < kMinSPL85Level)
        return 0;
    Write(elements, kSetupSurrMonitor, 0, kMonitorSurrSPL85Level, level, flags);
    Write(elements, kSetupSurrMonitor, 0, kSnapToSPL85, 1, flags);
    return 1;
}

// Mirrors SurrLevelProc from the other side: here the calibration level changes and is compared
// with the stored monitor level. The minimum applies only while calibration is on.
std::uint8_t SPL85LevelProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (Read(elements, kSetupSurrMonitor, 0, kSurrMonitorSPL85) != 1)
        return 1;
    if (value < kMinSPL85Level)
        return 0;
    const bool snap = SameSPL85Level(value, Read(elements, kBackupMonitor, 0, kMonitorSurrLevel));
    Write(elements, kSetupSurrMonitor, 0, kSnapToSPL85, snap ? 1 : 0, flags);
    return 1;
}

// Rotation cannot outlast the oscillator, so switching the oscillator off ends it; switching it on
// leaves rotation alone.
void SpeakerOscProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (IsRecalling(elements) || value != 0)
        return;
    if (Read(elements, kSetupSurrMonitor, 0, kSpeakerOscRotOn) != 0)
        Write(elements, kSetupSurrMonitor, 0, kSpeakerOscRotOn, 0, flags);
}

// Rotation brings the oscillator with it in both directions: starting it starts a silent
// oscillator, and ending it also stops the oscillator.
void SpeakerOscRotationProc(CElement** elements, std::int32_t value, std::uint32_t flags)
{
    if (IsRecalling(elements))
        return;
    const bool oscillatorOn = Read(elements, kSetupSurrMonitor, 0, kSpeakerOscOn) != 0;
    if (value != 0) {
        if (!oscillatorOn)
            Write(elements, kSetupSurrMonitor, 0, kSpeakerOscOn, 1, flags);
        Write(elements, kSetupSurrMonitor, 0, kSpeakerOscRotOn, 1, flags);
    } else if (oscillatorOn) {
        Write(elements, kSetupSurrMonitor, 0, kSpeakerOscOn, 0, flags);
    }
}

// Snap can be set only while calibration is on, and cleared only while the level and the
// calibration level differ; with equal levels the flag would contradict them.
std::uint8_t SnapToSPL85Proc(CElement** elements, std::int32_t value)
{
    if (value == 1)
        return Read(elements, kSetupSurrMonitor, 0, kSurrMonitorSPL85) == 0 ? 0 : 1;
    return SameSPL85Level(Read(elements, kBackupMonitor, 0, kMonitorSurrLevel),
                          Read(elements, kSetupSurrMonitor, 0, kMonitorSurrSPL85Level))
               ? 0
               : 1;
}

// Monitor bus solo: the buses of the mode that are on decide what the others become.
std::uint8_t MonitorBusOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (IsRecalling(elements))
        return 1;
    const std::int32_t count = MonitorBusCount(SurroundMode(elements));
    // A mode without monitor buses refuses the write, whereas MonitorBusSoloProc merely does
    // nothing.
    if (count < 0)
        return 0;
    const std::uint32_t bus = *params->channel;
    if (std::int32_t(bus) >= count || Read(elements, kSetupSurrMonitor, 0, kMonitorBusSolo) != 1)
        return 1;
    // The touched bus is included with its stored state, not with the pending value.
    std::int32_t on = 0;
    for (std::int32_t b = 0; b < count; ++b) {
        if (Read(elements, kSetupSurrMoniBus, std::uint32_t(b), kMonitorBusOnBK) != 0)
            ++on;
    }
    if (on == 0)
        return 1;
    // In mode 2 with all six buses on, touching bus 2 switches the other five off. Writing 0 to
    // bus 2 while it is alone brings them all back, and writing 1 to bus 4 instead moves the solo
    // there. The touched bus ends up on in each case.
    const std::int32_t others = on > 1 ? 0 : (*params->value != 1 ? 1 : 0);
    for (std::int32_t b = 0; b < count; ++b) {
        if (std::uint32_t(b) != bus)
            Write(elements, kSetupSurrMoniBus, std::uint32_t(b), kMonitorBusOnBK, others, flags);
    }
    *params->value = 1;
    return 1;
}

// Touching a bus during rotation only stops the rotation and the oscillator. The pending value is
// replaced by the stored one, so the bus selection itself does not change.
std::uint8_t SpeakerOscBusProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    if (IsRecalling(elements) || Read(elements, kSetupSurrMonitor, 0, kSpeakerOscRotOn) != 1)
        return 1;
    Write(elements, kSetupSurrMonitor, 0, kSpeakerOscRotOn, 0, flags);
    Write(elements, kSetupSurrMonitor, 0, kSpeakerOscOn, 0, flags);
    *params->value = Read(elements, kSetupSurrMoniBus, *params->channel, kSpeakerOscBus);
    return 1;
}

bool IsFixedPatchPosition(std::uint32_t index)
{
    return index == 6 || index == 7 || (index >= 11 && index <= 16) ||
           (index >= 21 && index <= 24) || index == 32;
}

} // namespace

// Indexed by the bass-management pattern. Rows 5 and 7 are equal; they differ only in the
// amplifications that KeepsAmplification accepts for them.
const BassManagePreset BassManagementTable[8] = {
    {1, 1, 1, 0, 10}, {1, 3, 1, 0, 10}, {1, 1, 1, -3, 10}, {1, 3, 1, -3, 10},
    {0, 0, 3, 0, 0},  {1, 3, 2, 0, 10}, {1, 3, 2, -3, 10}, {1, 3, 2, 0, 10},
};

// Switching on always adds a request and sets the dim. Switching off takes a request away and
// clears the dim only from a count of 1, so talkback and slate together count to 2 and the first
// one released leaves the dim on.
std::uint8_t DimOnProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t count = DimCount(elements);
    if (*params->value != 0) {
        SetDimCount(elements, count + 1);
        Write(elements, kBackupMonitor, 0, kMonitorCrDim, 1, flags);
        return 1;
    }
    // When talkback or slate is being switched off, its own stored 1 is still in this sum; for the
    // oscillator the sum holds only the requests of others. That is why the last check expects 1
    // in the first case and 0 in the second.
    const std::int32_t requests = TalkBackAndSlate(elements);
    const bool fromMonitor = *params->element == kBackupMonitor;
    if (count == 0)
        return 1;
    if (count >= 2) {
        // Talkback and slate may account for the whole count once ControlRoomDimProc has dropped
        // the oscillator. With both on and a count of 2, the oscillator going off takes nothing;
        // from 3 it takes the count to 2.
        if (!fromMonitor && count <= requests)
            return 1;
        SetDimCount(elements, count - 1);
        return 1;
    }
    // The last request: the one being switched off must be the only one left.
    if (requests != (fromMonitor ? 1 : 0))
        return 1;
    SetDimCount(elements, 0);
    Write(elements, kBackupMonitor, 0, kMonitorCrDim, 0, flags);
    return 1;
}

std::uint8_t BackupMonitorProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::uint32_t index = *params->index;
    const std::int32_t value = *params->value;
    switch (index) {
    case kMonitorStdCr:
        ControlRoomSourceProc(elements, value, flags);
        return 1;
    case kMonitorStdStOut:
    case kMonitorStdAUX11:
    case kMonitorStdAUX12:
        StandardSourceProc(elements, index, value, flags);
        return 1;
    case kMonitorCrMoni:
        return ControlRoomMonitorProc(elements, value);
    case kMonitorCrDim:
        ControlRoomDimProc(elements, params);
        return 1;
    case kMonitorTalkBack:
    case kMonitorSlate:
        return DimOnProc(elements, params, flags);
    case kMonitorSurrLevel:
        return SurrLevelProc(elements, value, flags);
    default:
        return 1;
    }
}

std::uint8_t BackupOscSettingProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return *params->index == kOscSettingOn ? DimOnProc(elements, params, flags) : 1;
}

int LoadBassManagePreset(CElement** elements, std::uint32_t preset, std::uint32_t flags,
                         std::uint8_t keep)
{
    // A negative pattern converted to unsigned is far above 7, so this check also keeps it out of
    // the table.
    if (preset >= 8)
        return keep;
    const BassManagePreset& row = BassManagementTable[preset];
    Write(elements, kSetupSurrMonitor, 0, kBassManageHPF, row.hpf, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageHPF2, row.hpf, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageHPF3, row.hpf, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageLPF1, row.lpf1, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageLPF2, row.lpf2, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageATT, row.att, flags);
    Write(elements, kSetupSurrMonitor, 0, kBassManageATT2, row.att, flags);
    // With keep set, pattern 7 leaves an amplification of 0 in place, while pattern 5 replaces the
    // same 0 with the 10 of its row.
    const std::int32_t amp = Read(elements, kSetupSurrMonitor, 0, kBassManageAMP);
    if (keep && KeepsAmplification(preset, amp))
        return amp;
    return Write(elements, kSetupSurrMonitor, 0, kBassManageAMP, row.amp, flags);
}

std::uint8_t SetupSurrMonitorProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    const std::int32_t value = *params->value;
    switch (*params->index) {
    case kMonitorMatrix:
        *params->value = MonitorMatrixOfMode(SurroundMode(elements), value);
        return 1;
    case kBassManagePattern:
        // Choosing a pattern replaces the amplification as well, since keep is 0. A pattern
        // outside the table loads nothing but is still accepted.
        if (!IsRecalling(elements))
            LoadBassManagePreset(elements, std::uint32_t(value), flags, 0);
        return 1;
    case kBassManageOn:
        // The parameters may have been edited while bass management was off, so patterns 5 to 7
        // are loaded again before their lock takes hold. Other patterns keep the edited values.
        if (!IsRecalling(elements) && value == 1) {
            const std::int32_t pattern = Read(elements, kSetupSurrMonitor, 0, kBassManagePattern);
            if (IsPresetPattern(pattern))
                LoadBassManagePreset(elements, std::uint32_t(pattern), flags, 1);
        }
        return 1;
    case kBassManageHPF:
    case kBassManageLPF1:
    case kBassManageLPF2:
    case kBassManageATT:
    case kBassManageHPF2:
    case kBassManageHPF3:
    case kBassManageATT2:
        return BassManageParamProc(elements);
    case kBassManageAMP:
        return BassManageAmpProc(elements, value);
    case kMonitorBusSolo:
        MonitorBusSoloProc(elements, value, flags);
        return 1;
    case kSurrMonitorSPL85:
        return SPL85Proc(elements, value, flags);
    case kMonitorSurrSPL85Level:
        return SPL85LevelProc(elements, value, flags);
    case kSpeakerOscOn:
        SpeakerOscProc(elements, value, flags);
        return 1;
    case kSpeakerOscRotOn:
        SpeakerOscRotationProc(elements, value, flags);
        return 1;
    case kSnapToSPL85:
        return SnapToSPL85Proc(elements, value);
    default:
        return 1;
    }
}

std::uint8_t SetupSurrMoniBusProc(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    switch (*params->index) {
    case kMonitorBusOnBK:
        return MonitorBusOnProc(elements, params, flags);
    case kSpeakerOscBus:
        return SpeakerOscBusProc(elements, params, flags);
    default:
        return 1;
    }
}

// Writes to the fixed positions are refused even during a recall; the other positions accept any
// value.
std::uint8_t SetupSurrMoniPatchProc(CElement**, ElementParams* params, std::uint32_t)
{
    return IsFixedPatchPosition(*params->index) ? 0 : 1;
}
