#include "memory/CSetupCollection.h"

#include "memory/CollectionRows.h"
#include "model/ElementDesc.h"
#include "model/MemStatus.h"

#include <vector>

using namespace CollectionRows;

namespace {

constexpr std::uint16_t D = kFromChannel0;

constexpr CCollectionBase::ElementRow kSetupRows7[] = {
    kTitleRow,
    kVersionRow,
    kAttributeRow,
    Row(kSetupPreference, 0, 0, 47, D),
    Row(kSetupDelayFunc, 0, 2, 1, D),
    Row(kSetupUserDefineBank, 0, 0, 1, D),
    Row(kSetupRemoteFunc, 0, 0, 1, D),
    Row(kSetupTalkback, 0, 3, 1, D),
    Row(kSetupTalkbackSlot, 0, 15, 1, D),
    Row(kSetupTalkbackOmni, 0, 15, 1, D),
    Row(kSetupMeterSetup, 0, 8, 1, D),
    Row(kSetupMachineControl, 0, 60, 1, D),
    Row(kSetupMachineConfig, 0, 7, 1, D),
    Row(kSetupTrackConfig, 0, 1, 24, D),
    Row(kSetupMasterConfig, 0, 1, 24, D),
    Row(kSetupPluginUDTPort, 0, 5, 1, D),
    Row(kSetupRemote, 0, 8, 1, D),
    Row(kSetupRemoteFreeChAss, 0, 23, 1, D),
    Row(kSetupPortNameAD, 0, 19, 16, D),
    Row(kSetupPortNameSlotIn, 0, 19, 16, D),
    Row(kSetupPortNameD2TrIn, 0, 19, 2, D),
    Row(kSetupPortNameSlotOut, 0, 19, 16, D),
    Row(kSetupPortNameOmniOut, 0, 19, 4, D),
    Row(kSetupPortNameD2TrOut, 0, 19, 2, D),
    Row(kSetupDIOParam, 0, 69, 1, D),
    Row(kSetupDIODitherSlot, 0, 7, 2, D),
    Row(kSetupDIODitherD2Tr, 0, 2, 1, D),
    Row(kSetupDIOCascade, 0, 46, 1, D),
    Row(kSetupDIOTASCAM, 0, 0, 1, D),
    Row(kSoloSafeInput, 0, 0, 40, D),
    Row(kSoloSafeBus, 0, 0, 8, D),
    Row(kSoloSafeAUX, 0, 0, 8, D),
    Row(kSoloSafeStereo, 0, 0, 1, D),
    Row(kSetupSolo, 0, 9, 1, D),
    Row(kSetupSoloChOn, 0, 1, 40, D),
    Row(kMuteSafeInput, 0, 0, 40, D),
    Row(kMuteSafeBus, 0, 0, 8, D),
    Row(kMuteSafeAUX, 0, 0, 8, D),
    Row(kMuteSafeStereo, 0, 0, 1, D),
    Row(kSetupNameAutoCopy, 0, 3, 1, D),
    Row(kSetupToHostSerial, 0, 0, 1, D),
    Row(kSetupMIDIRx, 0, 2, 1, D),
    Row(kSetupMIDITx, 0, 2, 1, D),
    Row(kSetupMIDIThruPort, 0, 1, 2, D),
    Row(kSetupProToolsPort, 0, 1, 1, D),
    Row(kSetupHalvardPort, 0, 2, 1, D),
    Row(kSetupTimeReference, 0, 4, 1, D),
    Row(kSetupTimeSignature, 0, 1, 56, D),
    Row(kSetupMIDITxEnable, 0, 6, 1, D),
    Row(kSetupMIDIRxEnable, 0, 5, 1, D),
    Row(kSetupMIDIOmniEnable, 0, 5, 1, D),
    Row(kSetupMIDIEchoEnable, 0, 5, 1, D),
    Row(kSetupMIDIControl, 0, 0, 1, D),
    Row(kBackupMonitor, 0, 19, 1, D),
    Row(kSetupMachineDaw, 0, 0, 1, D),
    Row(kSetupSurrBusAssign, 0, 2, 8, D),
    Row(kSetupMIDISetup, 0, 0, 1, D),
    Row(kSetupUserAssignLayer, 0, 0, 1, D),
    Row(kSetupMIDICasLink, 0, 1, 1, D),
    Row(kSetupSurrLRtoSTOut, 0, 0, 1, D),
    Row(kOutPortAttLevel, 0, 0, 34, D),
    Row(kGlobalRecallSafeIn, 0, 0, 40, D),
    Row(kGlobalRecallSafeBus, 0, 0, 8, D),
    Row(kGlobalRecallSafeAUX, 0, 0, 8, D),
    Row(kGlobalRecallSafeStereo, 0, 0, 1, D),
    Row(kGlobalRecallSafeEffect, 0, 0, 1, D),
    Row(kGlobalRecallSafeRemote, 0, 0, 1, D),
    Row(kGlobalRecallSafePlugIn, 0, 0, 1, D),
    Row(kGlobalRecallSafeInMasterFader, 0, 0, 1, D),
    Row(kGlobalRecallSafeInMasterMute, 0, 0, 1, D),
    Row(kGlobalRecallSafeOutMasterFader, 0, 0, 1, D),
    Row(kGlobalRecallSafeOutMasterMute, 0, 0, 1, D),
    Row(kGlobalRecallSafeEnable, 0, 2, 1, D),
    Row(kGlobalInputFadeTime, 0, 0, 40, D),
    Row(kGlobalBusFadeTime, 0, 0, 8, D),
    Row(kGlobalAUXFadeTime, 0, 0, 8, D),
    Row(kGlobalStereoFadeTime, 0, 0, 2, D),
    Row(kGlobalInGroupFadeTime, 0, 0, 8, D),
    Row(kGlobalOutGroupFadeTime, 0, 0, 4, D),
    kSetupCheckSumRow,
};
constexpr CCollectionBase::ElementTable kSetupTable7 = Table(kSetupRows7);

// Version 3 had one preference less, automix banks and analogue two-track names without
// channels, fewer solo settings, and neither the recall-safe rows of remote, plug-in and
// masters nor the group fade times.
constexpr CCollectionBase::ElementRow kSetupRows3[] = {
    kTitleRow,
    kVersionRow,
    kAttributeRow,
    Row(kSetupPreference, 0, 0, 46, D),
    Row(kSetupDelayFunc, 0, 2, 1, D),
    Row(kSetupUserDefineBank, 0, 0, 1, D),
    Row(kSetupRemoteFunc, 0, 0, 1, D),
    Row(kSetupTalkback, 0, 3, 1, D),
    Row(kSetupTalkbackSlot, 0, 15, 1, D),
    Row(kSetupTalkbackOmni, 0, 15, 1, D),
    Row(kSetupMeterSetup, 0, 8, 1, D),
    Row(kSetupMachineControl, 0, 60, 1, D),
    Row(kAutomixCopyBank, 0, 32, 0, D),
    Row(kAutomixEditBank, 0, 40, 0, D),
    Row(kSetupMachineConfig, 0, 7, 1, D),
    Row(kSetupTrackConfig, 0, 1, 24, D),
    Row(kSetupMasterConfig, 0, 1, 24, D),
    Row(kSetupPluginUDTPort, 0, 5, 1, D),
    Row(kSetupRemote, 0, 8, 1, D),
    Row(kSetupRemoteFreeChAss, 0, 23, 1, D),
    Row(kSetupPortNameAD, 0, 19, 16, D),
    Row(kSetupPortNameSlotIn, 0, 19, 16, D),
    Row(kSetupPortNameD2TrIn, 0, 19, 2, D),
    Row(kSetupPortNameA2Tr, 0, 19, 0, D),
    Row(kSetupPortNameSlotOut, 0, 19, 16, D),
    Row(kSetupPortNameOmniOut, 0, 19, 4, D),
    Row(kSetupPortNameD2TrOut, 0, 19, 2, D),
    Row(kSetupDIOParam, 0, 69, 1, D),
    Row(kSetupDIODitherSlot, 0, 7, 2, D),
    Row(kSetupDIODitherD2Tr, 0, 2, 1, D),
    Row(kSetupDIOCascade, 0, 46, 1, D),
    Row(kSetupDIOTASCAM, 0, 0, 1, D),
    Row(kSoloSafeInput, 0, 0, 40, D),
    Row(kSoloSafeBus, 0, 0, 8, D),
    Row(kSoloSafeAUX, 0, 0, 8, D),
    Row(kSoloSafeStereo, 0, 0, 1, D),
    Row(kSetupSolo, 0, 6, 1, D),
    Row(kSetupSoloChOn, 0, 1, 40, D),
    Row(kMuteSafeInput, 0, 0, 40, D),
    Row(kMuteSafeBus, 0, 0, 8, D),
    Row(kMuteSafeAUX, 0, 0, 8, D),
    Row(kMuteSafeStereo, 0, 0, 1, D),
    Row(kSetupNameAutoCopy, 0, 3, 1, D),
    Row(kSetupToHostSerial, 0, 0, 1, D),
    Row(kSetupMIDIRx, 0, 2, 1, D),
    Row(kSetupMIDITx, 0, 2, 1, D),
    Row(kSetupMIDIThruPort, 0, 1, 2, D),
    Row(kSetupProToolsPort, 0, 1, 1, D),
    Row(kSetupHalvardPort, 0, 2, 1, D),
    Row(kSetupTimeReference, 0, 4, 1, D),
    Row(kSetupTimeSignature, 0, 1, 56, D),
    Row(kSetupMIDITxEnable, 0, 6, 1, D),
    Row(kSetupMIDIRxEnable, 0, 5, 1, D),
    Row(kSetupMIDIOmniEnable, 0, 5, 1, D),
    Row(kSetupMIDIEchoEnable, 0, 5, 1, D),
    Row(kSetupMIDIControl, 0, 0, 1, D),
    Row(kBackupMonitor, 0, 19, 1, D),
    Row(kSetupMachineDaw, 0, 0, 1, D),
    Row(kSetupSurrBusAssign, 0, 2, 8, D),
    Row(kSetupMIDISetup, 0, 0, 1, D),
    Row(kSetupUserAssignLayer, 0, 0, 1, D),
    Row(kSetupMIDICasLink, 0, 1, 1, D),
    Row(kSetupSurrLRtoSTOut, 0, 0, 1, D),
    Row(kOutPortAttLevel, 0, 0, 34, D),
    Row(kGlobalRecallSafeIn, 0, 0, 40, D),
    Row(kGlobalRecallSafeBus, 0, 0, 8, D),
    Row(kGlobalRecallSafeAUX, 0, 0, 8, D),
    Row(kGlobalRecallSafeStereo, 0, 0, 1, D),
    Row(kGlobalRecallSafeEffect, 0, 0, 1, D),
    Row(kGlobalRecallSafeEnable, 0, 2, 1, D),
    Row(kGlobalInputFadeTime, 0, 0, 40, D),
    Row(kGlobalBusFadeTime, 0, 0, 8, D),
    Row(kGlobalAUXFadeTime, 0, 0, 8, D),
    Row(kGlobalStereoFadeTime, 0, 0, 2, D),
    kSetupCheckSumRow,
};
constexpr CCollectionBase::ElementTable kSetupTable3 = Table(kSetupRows3);

// The individual recall-safe mode was an 8-bit value in version 3.
constexpr std::uint16_t kRecallSafeIndMode = 2;
constexpr CCollectionBase::ConvertRow kSetupConvertRows3[] = {
    {kSceneRecallSafeEnable, kRecallSafeIndMode, kParamKindU8, noNeedToConvert},
    {kGlobalRecallSafeEnable, kRecallSafeIndMode, kParamKindU8, noNeedToConvert},
};
constexpr CCollectionBase::ConvertList kSetupConvert3 = {2, kSetupConvertRows3};

constexpr CCollectionBase::VerCtrl SetUpVerTable[] = {
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {&kSetupTable3, &kSetupConvert3},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {&kSetupTable7, nullptr},
};

// Images of an old console's setup: this length and version 0 stand for version 1.
constexpr std::uint32_t kOldSetupImageSize = 4700;
constexpr std::uint8_t kOldSetupVersion = 1;

// Parameters that delivery leaves alone.
constexpr std::uint32_t kDIOFirstSRC = 46; // kDIOSL1SRC12Fs
constexpr std::uint32_t kDIOLastSRC = 69;  // kDIOSL6SRC78Fs
constexpr std::uint32_t kMeterSetupLayerSwMB = 2;
constexpr std::uint32_t kSetupRemoteSwLatch = 2;
constexpr std::uint32_t kAutomixAmixEnable = 5;
constexpr std::uint32_t kSoloChOn = 0;
constexpr std::uint32_t kSoloChTotalOn = 2;
// Monitor sources, control-room switches and levels: indexes 0-3, 8-13, 15-19 and 21.
constexpr std::uint32_t kMonitorRefusedMask = 0x2FBF0F;
constexpr std::uint32_t kMonitorMaskIndexes = 22;

} // namespace

bool setup_DeliverFilter(CElement**, std::uint32_t element, std::uint32_t index, std::uint32_t,
                         std::int32_t, std::uint32_t)
{
    switch (element) {
    case kSetupDIOParam:
        return index < kDIOFirstSRC || index > kDIOLastSRC;
    case kSetupMeterSetup:
        return index != kMeterSetupLayerSwMB;
    case kSetupRemote:
        return index != kSetupRemoteSwLatch;
    case kSetupAutomixSetup:
        return index != kAutomixAmixEnable;
    case kSetupSoloChOn:
        return index != kSoloChOn && index != kSoloChTotalOn;
    case kBackupMonitor:
        return index >= kMonitorMaskIndexes || ((kMonitorRefusedMask >> index) & 1u) == 0;
    default:
        return true;
    }
}

CSetupCollection::CSetupCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
{
    m_currentVersion = 7;
    m_lastVersion = 7;
    m_numBanks = 1;
}

int CSetupCollection::Initialize()
{
    m_verCtrlTable = SetUpVerTable;
    InitializeSizes();
    SetDeliverFilter(setup_DeliverFilter);
    return 0;
}

int CSetupCollection::ImportData(const void* data, std::uint32_t size, void* work,
                                 std::uint32_t workSize, std::uint32_t, bool* converted)
{
    *converted = false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (data == nullptr || size != kOldSetupImageSize || bytes[kVersionOffset] != 0 ||
        bytes[kVersionOffset + 1] != 0)
        return CCollectionBase::ImportData(data, size, work, workSize, 0, converted);
    // An old console's image is judged as it came, before anything is renumbered: a version
    // that cannot be read or a wrong checksum is refused with the caller's image as it was.
    if (TableOf(kOldSetupVersion) == nullptr)
        return kMemStatusWrongVersion;
    std::uint16_t stored = 0;
    mem_Copy(bytes + size - 2, &stored, 2);
    if (stored != mem_CalcCheckSum(data, size))
        return kMemStatusInvalidCheckSum;
    // The renumbering is done on a copy; the caller's image never changes.
    std::vector<std::uint8_t> renumbered(bytes, bytes + size);
    renumbered[kVersionOffset + 1] = kOldSetupVersion;
    const std::uint16_t checksum = mem_CalcCheckSum(renumbered.data(), size);
    mem_Copy(&checksum, renumbered.data() + size - 2, 2);
    return CCollectionBase::ImportData(renumbered.data(), size, work, workSize, 0, converted);
}
