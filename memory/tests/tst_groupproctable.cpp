#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/GroupProcTable.h"
#include "model/GroupProcTableRows.h"
#include "model/NS_LookupUtility.h"
#include "model/RuleOperations.h"
#include "model/TrivialRules.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <set>

namespace {

constexpr std::uint32_t kAll = 0x1FFF;
constexpr int kSameParam = -4;
constexpr int kOutOfRange = -1;

// Element numbers of the name map used below.
constexpr std::uint32_t kInputPair = 23;
constexpr std::uint32_t kInputFader = 27;
constexpr std::uint32_t kBusFader = 42;
constexpr std::uint32_t kInputPhase = 22;

// Test rules. They reach the console memory only through their arguments.
std::uint8_t RedirectToNextChannelHalfValue(CElement**, ElementParams* params, std::uint32_t)
{
    *params->channel += 1;
    *params->value /= 2;
    return 1;
}

std::uint8_t RedirectToBusFaderChannel3(CElement**, ElementParams* params, std::uint32_t)
{
    *params->element = kBusFader;
    *params->channel = 3;
    return 1;
}

// Writes the partner channel, then refuses the requested write.
std::uint8_t WritePartnerThenRefuse(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    elements[0]->SetRelatedParam(*params->element, PartnerChannel(*params->channel), *params->index,
                                 *params->value, flags);
    return 0;
}

std::uint8_t PairWithInputs(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    return ModulePairProcCommon(elements, params, kPairElementInput, flags);
}

std::uint8_t AlwaysRefuse(CElement**, ElementParams*, std::uint32_t)
{
    return 0;
}

std::uint32_t gSeenFlags = 0;
std::uint8_t RecordFlags(CElement**, ElementParams*, std::uint32_t flags)
{
    gSeenFlags = flags;
    return 1;
}

const GroupProcRow* RowOf(std::uint32_t element)
{
    for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
        if (groupProcTable.rows[r].element == element)
            return &groupProcTable.rows[r];
    }
    return nullptr;
}

// A value of the parameter other than the one it holds.
std::int32_t OtherValue(CElement* element, std::uint32_t channel, std::uint32_t index)
{
    const std::int32_t current = element->GetIndParam(channel, index);
    return current == element->GetIndParamMax(index) ? element->GetIndParamMin(index)
                                                     : element->GetIndParamMax(index);
}

} // namespace

class TestGroupProcTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    CElement** m_elements = nullptr;

    // Sets a value as a starting point, bypassing every rule.
    void Put(std::uint32_t element, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        const std::uint8_t enabled = m_memory->GetGroupPairEnable();
        m_memory->SetGroupPairEnable(0);
        m_elements[element]->SetIndParam(channel, index, value, kAll);
        m_memory->SetGroupPairEnable(enabled);
        QCOMPARE(m_elements[element]->GetIndParam(channel, index), value);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_elements = m_memory->GetElements();
    }
    void cleanup()
    {
        m_memory.reset();
        m_elements = nullptr;
    }

    void tableHasAllRowsOnceEach()
    {
        QCOMPARE(groupProcTable.count, 164u);
        std::set<std::uint32_t> seen;
        for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
            const GroupProcRow& row = groupProcTable.rows[r];
            QVERIFY2(row.element < 416, qPrintable(QString("row %1").arg(r)));
            QVERIFY2(seen.insert(row.element).second, qPrintable(QString("row %1").arg(r)));
            QVERIFY(row.ruleName != nullptr && row.ruleName[0] != '\0');
        }
        QCOMPARE(seen.size(), std::size_t(164));
    }

    // Every row of the installation table: its place, element number, element name and rule.
    void rowsInTableOrder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rule");
        QTest::newRow("0 kScenePairMode") << 0 << 4 << "kScenePairMode" << "PairModeProc";
        QTest::newRow("1 kSceneRecallSafeIn") << 1 << 7 << "kSceneRecallSafeIn" << "ChPairProc";
        QTest::newRow("2 kSceneRecallSafeBus") << 2 << 8 << "kSceneRecallSafeBus" << "BusPairProc";
        QTest::newRow("3 kSceneRecallSafeAUX") << 3 << 9 << "kSceneRecallSafeAUX" << "AUXModulePairProc";
        QTest::newRow("4 kSceneRecallSafeEnable") << 4 << 14 << "kSceneRecallSafeEnable" << "SceneRecallSafeEnableProc";
        QTest::newRow("5 kScenePanMode") << 5 << 16 << "kScenePanMode" << "PanModeProc";
        QTest::newRow("6 kScenePanLink") << 6 << 17 << "kScenePanLink" << "PanLinkProc";
        QTest::newRow("7 kSceneSurroundMode") << 7 << 19 << "kSceneSurroundMode" << "SurrModeProc";
        QTest::newRow("8 kSceneInputGroup") << 8 << 20 << "kSceneInputGroup" << "SceneInGroupProc";
        QTest::newRow("9 kSceneOutputGroup") << 9 << 21 << "kSceneOutputGroup" << "SceneOutGroupProc";
        QTest::newRow("10 kInputPair") << 10 << 23 << "kInputPair" << "InputPairProc";
        QTest::newRow("11 kInputInsert") << 11 << 24 << "kInputInsert" << "ChPairProc";
        QTest::newRow("12 kInputChannelOn") << 12 << 25 << "kInputChannelOn" << "ChOnProc";
        QTest::newRow("13 kInputChannelPan") << 13 << 26 << "kInputChannelPan" << "ChPanProc";
        QTest::newRow("14 kInputFader") << 14 << 27 << "kInputFader" << "ChFaderProc";
        QTest::newRow("15 kInputAttenuator") << 15 << 28 << "kInputAttenuator" << "InputAttenuatorProc";
        QTest::newRow("16 kInputGate") << 16 << 29 << "kInputGate" << "ChGateProc";
        QTest::newRow("17 kInputComp") << 17 << 30 << "kInputComp" << "ChCompProc";
        QTest::newRow("18 kInputEQ") << 18 << 31 << "kInputEQ" << "ChEQProc";
        QTest::newRow("19 kInputDelay") << 19 << 32 << "kInputDelay" << "ChDelayProc";
        QTest::newRow("20 kInputAUX") << 20 << 34 << "kInputAUX" << "ChPairAUXProc";
        QTest::newRow("21 kInputAUXPan") << 21 << 35 << "kInputAUXPan" << "ChPanLinkProc";
        QTest::newRow("22 kInputRouting") << 22 << 33 << "kInputRouting" << "InputRoutingProc";
        QTest::newRow("23 kInputSurround") << 23 << 36 << "kInputSurround" << "InputSurroundProc";
        QTest::newRow("24 kInputGroup") << 24 << 37 << "kInputGroup" << "InGroupProc";
        QTest::newRow("25 kBusPair") << 25 << 38 << "kBusPair" << "PairProc";
        QTest::newRow("26 kBusInsert") << 26 << 39 << "kBusInsert" << "BusInsertProc";
        QTest::newRow("27 kBusChannelOn") << 27 << 40 << "kBusChannelOn" << "BusOnProc";
        QTest::newRow("28 kBusFader") << 28 << 42 << "kBusFader" << "BusFaderProc";
        QTest::newRow("29 kBusAttenuator") << 29 << 43 << "kBusAttenuator" << "BusAttenuatorProc";
        QTest::newRow("30 kBusComp") << 30 << 44 << "kBusComp" << "BusCompProc";
        QTest::newRow("31 kBusEQ") << 31 << 45 << "kBusEQ" << "BusEQProc";
        QTest::newRow("32 kBusDelay") << 32 << 46 << "kBusDelay" << "BusDelayProc";
        QTest::newRow("33 kBusToMatrix") << 33 << 47 << "kBusToMatrix" << "BusToMatrixProc";
        QTest::newRow("34 kBusToStereo") << 34 << 49 << "kBusToStereo" << "BusToStereoProc";
        QTest::newRow("35 kBusOutGroup") << 35 << 50 << "kBusOutGroup" << "BusGroupProc";
        QTest::newRow("36 kAUXPair") << 36 << 51 << "kAUXPair" << "AUXPairProc";
        QTest::newRow("37 kAUXInsert") << 37 << 52 << "kAUXInsert" << "AUXModulePairProc";
        QTest::newRow("38 kAUXChannelOn") << 38 << 53 << "kAUXChannelOn" << "AUXOnProc";
        QTest::newRow("39 kAUXType") << 39 << 54 << "kAUXType" << "AUXTypeProc";
        QTest::newRow("40 kAUXFader") << 40 << 56 << "kAUXFader" << "AUXFaderProc";
        QTest::newRow("41 kAUXAttenuator") << 41 << 57 << "kAUXAttenuator" << "AUXAttenuatorProc";
        QTest::newRow("42 kAUXComp") << 42 << 58 << "kAUXComp" << "AUXCompProc";
        QTest::newRow("43 kAUXEQ") << 43 << 59 << "kAUXEQ" << "AUXEQProc";
        QTest::newRow("44 kAUXDelay") << 44 << 60 << "kAUXDelay" << "AUXDelayProc";
        QTest::newRow("45 kAUXToMatrix") << 45 << 61 << "kAUXToMatrix" << "BusToMatrixProc";
        QTest::newRow("46 kAUXOutGroup") << 46 << 63 << "kAUXOutGroup" << "AUXGroupProc";
        QTest::newRow("47 kAuxSendPrePoint") << 47 << 95 << "kAuxSendPrePoint" << "AUXModulePairProc";
        QTest::newRow("48 kMatrixPair") << 48 << 64 << "kMatrixPair" << "PairProc";
        QTest::newRow("49 kMatrixInsert") << 49 << 65 << "kMatrixInsert" << "PairProc";
        QTest::newRow("50 kMatrixChannelOn") << 50 << 66 << "kMatrixChannelOn" << "MatrixOnProc";
        QTest::newRow("51 kMatrixBalance") << 51 << 67 << "kMatrixBalance" << "MatrixBalanceProc";
        QTest::newRow("52 kMatrixFader") << 52 << 68 << "kMatrixFader" << "MatrixFaderProc";
        QTest::newRow("53 kMatrixAttenuator") << 53 << 69 << "kMatrixAttenuator" << "MatrixPairProc";
        QTest::newRow("54 kMatrixComp") << 54 << 70 << "kMatrixComp" << "MatrixCompProc";
        QTest::newRow("55 kMatrixEQ") << 55 << 71 << "kMatrixEQ" << "MatrixEQProc";
        QTest::newRow("56 kMatrixDelay") << 56 << 72 << "kMatrixDelay" << "MatrixDelayProc";
        QTest::newRow("57 kMatrixOutGroup") << 57 << 73 << "kMatrixOutGroup" << "MatrixGroupProc";
        QTest::newRow("58 kStereoPair") << 58 << 74 << "kStereoPair" << "PairProc";
        QTest::newRow("59 kStereoInsert") << 59 << 75 << "kStereoInsert" << "PairProc";
        QTest::newRow("60 kStereoChannelOn") << 60 << 76 << "kStereoChannelOn" << "StereoOnProc";
        QTest::newRow("61 kStereoBalance") << 61 << 77 << "kStereoBalance" << "StereoBalanceProc";
        QTest::newRow("62 kStereoFader") << 62 << 78 << "kStereoFader" << "StereoFaderProc";
        QTest::newRow("63 kStereoAttenuator") << 63 << 79 << "kStereoAttenuator" << "StereoPairProc";
        QTest::newRow("64 kStereoComp") << 64 << 80 << "kStereoComp" << "StereoCompProc";
        QTest::newRow("65 kStereoEQ") << 65 << 81 << "kStereoEQ" << "StereoEQProc";
        QTest::newRow("66 kStereoDelay") << 66 << 82 << "kStereoDelay" << "StereoDelayProc";
        QTest::newRow("67 kStereoToMatrix") << 67 << 83 << "kStereoToMatrix" << "BusToMatrixProc";
        QTest::newRow("68 kStereoOutGroup") << 68 << 85 << "kStereoOutGroup" << "StereoGroupProc";
        QTest::newRow("69 kGEQ") << 69 << 86 << "kGEQ" << "GEQProc";
        QTest::newRow("70 kEffect") << 70 << 87 << "kEffect" << "EffectProc";
        QTest::newRow("71 kInFaderGrpMaster") << 71 << 91 << "kInFaderGrpMaster" << "InGroupMasterFaderProc";
        QTest::newRow("72 kInMuteGrpMaster") << 72 << 92 << "kInMuteGrpMaster" << "InGroupMasterMuteProc";
        QTest::newRow("73 kOutMuteGrpMaster") << 73 << 94 << "kOutMuteGrpMaster" << "OutGroupMasterMuteProc";
        QTest::newRow("74 kSetupMachineConfig") << 74 << 144 << "kSetupMachineConfig" << "SetupMachineConfigProc";
        QTest::newRow("75 kSetupPluginUDTPort") << 75 << 147 << "kSetupPluginUDTPort" << "SetupPluginUDTPortProc";
        QTest::newRow("76 kPlugin") << 76 << 88 << "kPlugin" << "PluginProc";
        QTest::newRow("77 kSetupPluginUDFKnob") << 77 << 149 << "kSetupPluginUDFKnob" << "PluginKnobMinMaxProc";
        QTest::newRow("78 kSetupRemote") << 78 << 150 << "kSetupRemote" << "SetupRemoteProc";
        QTest::newRow("79 kChannelInput") << 79 << 105 << "kChannelInput" << "InputPatchProc";
        QTest::newRow("80 kChannelInsertInput") << 80 << 106 << "kChannelInsertInput" << "InputPatchProc";
        QTest::newRow("81 kEffectInput") << 81 << 107 << "kEffectInput" << "DataLimitProc";
        QTest::newRow("82 kInputChannelName") << 82 << 108 << "kInputChannelName" << "ChNameCopyProc";
        QTest::newRow("83 kSlotOutput") << 83 << 109 << "kSlotOutput" << "SlotOutProc";
        QTest::newRow("84 kOmniOutput") << 84 << 110 << "kOmniOutput" << "OmniOutProc";
        QTest::newRow("85 kBusInsertInput") << 85 << 111 << "kBusInsertInput" << "InputPatchProc";
        QTest::newRow("86 kAUXInsertInput") << 86 << 112 << "kAUXInsertInput" << "InputPatchProc";
        QTest::newRow("87 kStereoInsertInput") << 87 << 114 << "kStereoInsertInput" << "InputPatchProc";
        QTest::newRow("88 kDirectOut") << 88 << 115 << "kDirectOut" << "DirectOutProc";
        QTest::newRow("89 kDigital2trOut") << 89 << 116 << "kDigital2trOut" << "D2TrOutProc";
        QTest::newRow("90 kGEQInsertion") << 90 << 118 << "kGEQInsertion" << "GEQInsertProc";
        QTest::newRow("91 kBusModuleName") << 91 << 119 << "kBusModuleName" << "BusNameCopyProc";
        QTest::newRow("92 kAUXModuleName") << 92 << 120 << "kAUXModuleName" << "AUXNameCopyProc";
        QTest::newRow("93 kMatrixModuleName") << 93 << 121 << "kMatrixModuleName" << "MatrixNameCopyProc";
        QTest::newRow("94 kStereoOutModuleName") << 94 << 122 << "kStereoOutModuleName" << "StereoNameCopyProc";
        QTest::newRow("95 kBusCascadeInput") << 95 << 123 << "kBusCascadeInput" << "CascadeInProc";
        QTest::newRow("96 kAUXCascadeInput") << 96 << 124 << "kAUXCascadeInput" << "CascadeInProc";
        QTest::newRow("97 kStereoCascadeInput") << 97 << 125 << "kStereoCascadeInput" << "CascadeInProc";
        QTest::newRow("98 kSoloCascadeInput") << 98 << 126 << "kSoloCascadeInput" << "CascadeInProc";
        QTest::newRow("99 kStereoInChannelName") << 99 << 127 << "kStereoInChannelName" << "StereoInNameCopyProc";
        QTest::newRow("100 kSetupPreference") << 100 << 128 << "kSetupPreference" << "PreferenceProc";
        QTest::newRow("101 kSetupCorvane") << 101 << 134 << "kSetupCorvane" << "SetupCorvaneProc";
        QTest::newRow("102 kSetupRemoteFunc") << 102 << 135 << "kSetupRemoteFunc" << "SetRemoteTerminalProc";
        QTest::newRow("103 kSetupMachineControl") << 103 << 140 << "kSetupMachineControl" << "SetupMachineControlProc";
        QTest::newRow("104 kSetupRemoteFreeChAss") << 104 << 154 << "kSetupRemoteFreeChAss" << "SetupExtraPreferenceProc";
        QTest::newRow("105 kSetupPortNameAD") << 105 << 155 << "kSetupPortNameAD" << "ADNameCopyProc";
        QTest::newRow("106 kSetupPortNameSlotIn") << 106 << 156 << "kSetupPortNameSlotIn" << "SlotInNameCopyProc";
        QTest::newRow("107 kSetupPortNameD2TrIn") << 107 << 157 << "kSetupPortNameD2TrIn" << "D2TrInNameCopyProc";
        QTest::newRow("108 kSetupPortNameA2Tr") << 108 << 158 << "kSetupPortNameA2Tr" << "A2TrNameCopyProc";
        QTest::newRow("109 kSetupPortNameSlotOut") << 109 << 159 << "kSetupPortNameSlotOut" << "SlotOutNameCopyProc";
        QTest::newRow("110 kSetupPortNameOmniOut") << 110 << 160 << "kSetupPortNameOmniOut" << "OmniOutNameCopyProc";
        QTest::newRow("111 kSetupPortNameD2TrOut") << 111 << 161 << "kSetupPortNameD2TrOut" << "D2TrOutNameCopyProc";
        QTest::newRow("112 kSetupDIOParam") << 112 << 162 << "kSetupDIOParam" << "SetupDIOParamProc";
        QTest::newRow("113 kSetupSolo") << 113 << 172 << "kSetupSolo" << "SetupSolo";
        QTest::newRow("114 kSetupSoloChOn") << 114 << 173 << "kSetupSoloChOn" << "SetupSoloChOnProc";
        QTest::newRow("115 kSetupSoloMasterOn") << 115 << 174 << "kSetupSoloMasterOn" << "SetupSoloMasterOnProc";
        QTest::newRow("116 kSetupGroupSoloChOn") << 116 << 246 << "kSetupGroupSoloChOn" << "SetupSoloInGroupOnProc";
        QTest::newRow("117 kSetupGroupSoloMasterOn") << 117 << 247 << "kSetupGroupSoloMasterOn" << "SetupSoloOutGroupOnProc";
        QTest::newRow("118 kSetupSurrMonitor") << 118 << 175 << "kSetupSurrMonitor" << "SetupSurrMonitorProc";
        QTest::newRow("119 kSetupSurrMoniBus") << 119 << 177 << "kSetupSurrMoniBus" << "SetupSurrMoniBusProc";
        QTest::newRow("120 kSetupSurrMonitorPatch") << 120 << 178 << "kSetupSurrMonitorPatch" << "SetupSurrMoniPatchProc";
        QTest::newRow("121 kSetupAutomixSetup") << 121 << 184 << "kSetupAutomixSetup" << "SetupAutomixProc";
        QTest::newRow("122 kSetupToHostSerial") << 122 << 204 << "kSetupToHostSerial" << "SetModeToHostProc";
        QTest::newRow("123 kSetupMIDIRx") << 123 << 205 << "kSetupMIDIRx" << "SetupMIDIRxProc";
        QTest::newRow("124 kSetupMIDITx") << 124 << 206 << "kSetupMIDITx" << "SetupMIDITxProc";
        QTest::newRow("125 kSetupMIDIThruPort") << 125 << 207 << "kSetupMIDIThruPort" << "SetupMIDIThruPortProc";
        QTest::newRow("126 kSetupProToolsPort") << 126 << 208 << "kSetupProToolsPort" << "SetupProToolsPortProc";
        QTest::newRow("127 kSetupHalvardPort") << 127 << 209 << "kSetupHalvardPort" << "SetupHalvardPortProc";
        QTest::newRow("128 kSetupTimeReference") << 128 << 210 << "kSetupTimeReference" << "SetupTimeReferenceProc";
        QTest::newRow("129 kSetupSurrBusAssign") << 129 << 219 << "kSetupSurrBusAssign" << "SurrBusAssignProc";
        QTest::newRow("130 kUserAssignableLayer") << 130 << 222 << "kUserAssignableLayer" << "UserAssignableLayerProc";
        QTest::newRow("131 kSetupMIDICasLink") << 131 << 224 << "kSetupMIDICasLink" << "SetupMIDICasLinkProc";
        QTest::newRow("132 kGlobalRecallSafeIn") << 132 << 227 << "kGlobalRecallSafeIn" << "ChPairProc";
        QTest::newRow("133 kGlobalRecallSafeBus") << 133 << 228 << "kGlobalRecallSafeBus" << "BusPairProc";
        QTest::newRow("134 kGlobalRecallSafeAUX") << 134 << 229 << "kGlobalRecallSafeAUX" << "AUXModulePairProc";
        QTest::newRow("135 kGlobalRecallSafeEnable") << 135 << 234 << "kGlobalRecallSafeEnable" << "SceneRecallSafeEnableProc";
        QTest::newRow("136 kGlobalInputFadeTime") << 136 << 235 << "kGlobalInputFadeTime" << "ChPairProc";
        QTest::newRow("137 kGlobalBusFadeTime") << 137 << 236 << "kGlobalBusFadeTime" << "BusPairProc";
        QTest::newRow("138 kGlobalAUXFadeTime") << 138 << 237 << "kGlobalAUXFadeTime" << "AUXModulePairProc";
        QTest::newRow("139 kGlobalMatrixFadeTime") << 139 << 238 << "kGlobalMatrixFadeTime" << "MatrixPairProc";
        QTest::newRow("140 kGlobalStereoFadeTime") << 140 << 239 << "kGlobalStereoFadeTime" << "StereoPairProc";
        QTest::newRow("141 kEsamSetup") << 141 << 255 << "kEsamSetup" << "EsamSetupProc";
        QTest::newRow("142 kEsamMachine") << 142 << 256 << "kEsamMachine" << "EsamMachineProc";
        QTest::newRow("143 kBackupLCD") << 143 << 258 << "kBackupLCD" << "BackupLCDProc";
        QTest::newRow("144 kBackupLCDPage") << 144 << 259 << "kBackupLCDPage" << "BackupLCDPageProc";
        QTest::newRow("145 kBackupLCDCursorPos") << 145 << 260 << "kBackupLCDCursorPos" << "BackupLCDCursorProc";
        QTest::newRow("146 kBackupKeySelect") << 146 << 266 << "kBackupKeySelect" << "BackupKeySelectProc";
        QTest::newRow("147 kBackupMemoryEfLibrary") << 147 << 274 << "kBackupMemoryEfLibrary" << "BackupMemoryEfLibraryProc";
        QTest::newRow("148 kBackupMonitor") << 148 << 278 << "kBackupMonitor" << "BackupMonitorProc";
        QTest::newRow("149 kBackupOscSetting") << 149 << 283 << "kBackupOscSetting" << "BackupOscSettingProc";
        QTest::newRow("150 kBackupEffect") << 150 << 302 << "kBackupEffect" << "BackupEffectProc";
        QTest::newRow("151 kBackupSolo") << 151 << 305 << "kBackupSolo" << "SoloInOutGlobalProc";
        QTest::newRow("152 kOutPortTrimParam") << 152 << 329 << "kOutPortTrimParam" << "OutPortTrimInitProc";
        QTest::newRow("153 kAutomixInfo") << 153 << 343 << "kAutomixInfo" << "RejectCommAccessForFirm";
        QTest::newRow("154 kEffectAddOnEnable") << 154 << 346 << "kEffectAddOnEnable" << "RejectCommAccessForFirm";
        QTest::newRow("155 kInputChannelDSPOn") << 155 << 347 << "kInputChannelDSPOn" << "RejectDirectAccess";
        QTest::newRow("156 kBusChannelDSPOn") << 156 << 348 << "kBusChannelDSPOn" << "RejectDirectAccess";
        QTest::newRow("157 kAUXChannelDSPOn") << 157 << 349 << "kAUXChannelDSPOn" << "RejectDirectAccess";
        QTest::newRow("158 kMatrixChannelDSPOn") << 158 << 350 << "kMatrixChannelDSPOn" << "RejectDirectAccess";
        QTest::newRow("159 kStereoChannelDSPOn") << 159 << 351 << "kStereoChannelDSPOn" << "RejectDirectAccess";
        QTest::newRow("160 kGlobalPasteIn") << 160 << 352 << "kGlobalPasteIn" << "ChPairProc";
        QTest::newRow("161 kGlobalPasteBus") << 161 << 353 << "kGlobalPasteBus" << "BusPairProc";
        QTest::newRow("162 kGlobalPasteAUX") << 162 << 354 << "kGlobalPasteAUX" << "AUXModulePairProc";
        QTest::newRow("163 kGlobalPasteEnable") << 163 << 366 << "kGlobalPasteEnable" << "GlobalPasteProc";
    }
    void rowsInTableOrder()
    {
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(QString, name);
        QFETCH(QString, rule);
        const GroupProcRow& entry = groupProcTable.rows[row];
        QCOMPARE(entry.element, std::uint32_t(element));
        QCOMPARE(QString(entry.ruleName), rule);
        QCOMPARE(QString(NS_LookupUtility::elementName(int(entry.element))), name);
    }

    // The rules of the framework itself are bound; every other row waits for its family.
    void onlyFrameworkRulesAreBound()
    {
        const std::pair<const char*, GroupProc> bound[] = {
            {"SetupAutomixProc", SetupAutomixProc},
            {"SetupMIDICasLinkProc", SetupMIDICasLinkProc},
            {"EsamSetupProc", EsamSetupProc},
            {"EsamMachineProc", EsamMachineProc},
            {"RejectCommAccessForFirm", RejectCommAccessForFirm},
            {"RejectDirectAccess", RejectDirectAccess},
            {"GEQInsertProc", GEQInsertProc},
            {"MatrixPairProc", MatrixPairProc},
        };
        int boundRows = 0;
        for (std::uint32_t r = 0; r < groupProcTable.count; ++r) {
            const GroupProcRow& row = groupProcTable.rows[r];
            GroupProc expected = nullptr;
            for (const auto& [name, proc] : bound) {
                if (std::strcmp(name, row.ruleName) == 0)
                    expected = proc;
            }
            QVERIFY2(row.rule == expected, row.ruleName);
            boundRows += expected != nullptr;
        }
        QCOMPARE(boundRows, 14);
    }

    void trivialRuleResults_data()
    {
        QTest::addColumn<void*>("rule");
        QTest::addColumn<int>("result");
        QTest::newRow("SetupAutomixProc") << reinterpret_cast<void*>(SetupAutomixProc) << 1;
        QTest::newRow("SetupMIDICasLinkProc") << reinterpret_cast<void*>(SetupMIDICasLinkProc) << 1;
        QTest::newRow("EsamSetupProc") << reinterpret_cast<void*>(EsamSetupProc) << 1;
        QTest::newRow("EsamMachineProc") << reinterpret_cast<void*>(EsamMachineProc) << 1;
        QTest::newRow("RejectCommAccessForFirm")
            << reinterpret_cast<void*>(RejectCommAccessForFirm) << 1;
        QTest::newRow("RejectDirectAccess") << reinterpret_cast<void*>(RejectDirectAccess) << 0;
        QTest::newRow("GEQInsertProc") << reinterpret_cast<void*>(GEQInsertProc) << 0;
        QTest::newRow("MatrixPairProc") << reinterpret_cast<void*>(MatrixPairProc) << 0;
    }
    void trivialRuleResults()
    {
        QFETCH(void*, rule);
        QFETCH(int, result);
        std::uint32_t element = 347, channel = 0, index = 0;
        std::int32_t value = 1;
        ElementParams params{&element, &channel, &index, &value};
        const GroupProc proc = reinterpret_cast<GroupProc>(rule);
        QCOMPARE(int(proc(m_elements, &params, kAll)), result);
        // Trivial rules leave the write as it was.
        QCOMPARE(element, 347u);
        QCOMPARE(channel, 0u);
        QCOMPARE(value, 1);
    }

    // The channel-DSP-on elements are refused while group/pair handling is on and written
    // directly when it is off.
    void directWritesThroughInstalledRules_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("resultWithRules");
        QTest::newRow("kInputChannelDSPOn") << 347 << 39 << kSameParam;
        QTest::newRow("kBusChannelDSPOn") << 348 << 7 << kSameParam;
        QTest::newRow("kAUXChannelDSPOn") << 349 << 0 << kSameParam;
        QTest::newRow("kStereoChannelDSPOn") << 351 << 1 << kSameParam;
        QTest::newRow("kSetupMIDICasLink accepts") << 224 << 0 << 0;
        QTest::newRow("kEffectAddOnEnable accepts") << 346 << 67 << 0;
    }
    void directWritesThroughInstalledRules()
    {
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, resultWithRules);
        CElement* target = m_elements[element];
        QCOMPARE(target->GetGroupPairEnable(), std::uint8_t(1));

        const std::int32_t before = target->GetIndParam(channel, 0);
        const std::int32_t other = OtherValue(target, channel, 0);
        QCOMPARE(target->SetIndParam(channel, 0, other, kAll), resultWithRules);
        QCOMPARE(target->GetIndParam(channel, 0), resultWithRules == 0 ? other : before);

        if (resultWithRules != 0) {
            target->SetGroupPairEnable(0);
            QCOMPARE(target->SetIndParam(channel, 0, other, kAll), 0);
            QCOMPARE(target->GetIndParam(channel, 0), other);
        }
    }

    void elementsWithoutChannelsFailBeforeTheirRule()
    {
        // kMatrixChannelDSPOn carries RejectDirectAccess but has no channels here.
        QCOMPARE(m_elements[350]->SetIndParam(0, 0, 1, kAll), kOutOfRange);
        QCOMPARE(m_elements[350]->ExecGroupProc(0, 0, 1, kAll), std::uint8_t(0));
    }

    void installingTwiceKeepsTheSameRules()
    {
        mem_SetGroupProc(m_elements);
        CElement* dspOn = m_elements[347];
        const std::int32_t other = OtherValue(dspOn, 3, 0);
        QCOMPARE(dspOn->SetIndParam(3, 0, other, kAll), kSameParam);
        QCOMPARE(dspOn->ExecGroupProc(3, 0, other, kAll), std::uint8_t(0));
        // An unbound row leaves its element without a rule.
        QVERIFY(RowOf(kInputFader)->rule == nullptr);
        QCOMPARE(m_elements[kInputFader]->ExecGroupProc(0, 0, 100, kAll), std::uint8_t(1));
    }

    void redirectedChannelAndValueAreStored()
    {
        CElement* fader = m_elements[kInputFader];
        Put(kInputFader, 0, 0, 10);
        Put(kInputFader, 1, 0, 20);
        fader->ResetAllParamDirty(kAll);
        fader->SetGroupProcPtr(RedirectToNextChannelHalfValue);

        QCOMPARE(fader->SetIndParamAndDirty(0, 0, 600, kAll), 0);
        QCOMPARE(fader->GetIndParam(1, 0), 300);
        QCOMPARE(fader->GetIndParam(0, 0), 10);
        // The parameter actually stored is the one marked.
        QCOMPARE(fader->GetIndParamDirty(1, 0, 0x2, 0), 1);
        QCOMPARE(fader->GetIndParamDirty(0, 0, 0x2, 0), 0);
    }

    void redirectedElementIsStored()
    {
        CElement* inputFader = m_elements[kInputFader];
        CElement* busFader = m_elements[kBusFader];
        Put(kInputFader, 3, 0, 10);
        Put(kBusFader, 3, 0, 20);
        busFader->ResetAllParamDirty(kAll);
        inputFader->ResetAllParamDirty(kAll);
        inputFader->SetGroupProcPtr(RedirectToBusFaderChannel3);

        QCOMPARE(inputFader->SetIndParamAndDirty(3, 0, 700, kAll), 0);
        QCOMPARE(busFader->GetIndParam(3, 0), 700);
        QCOMPARE(inputFader->GetIndParam(3, 0), 10);
        QCOMPARE(busFader->GetIndParamDirty(3, 0, 0x2, 0), 1);
        QCOMPARE(inputFader->GetIndParamDirty(3, 0, 0x2, 0), 0);
    }

    void refusingRuleKeepsItsRelatedWrites()
    {
        CElement* fader = m_elements[kInputFader];
        Put(kInputFader, 6, 0, 10);
        Put(kInputFader, 7, 0, 20);
        fader->SetGroupProcPtr(WritePartnerThenRefuse);

        QCOMPARE(fader->SetIndParam(6, 0, 512, kAll), kSameParam);
        QCOMPARE(fader->GetIndParam(7, 0), 512);
        QCOMPARE(fader->GetIndParam(6, 0), 10);
    }

    void rulesDoNotRunWhileGroupPairHandlingIsOff()
    {
        CElement* fader = m_elements[kInputFader];
        fader->SetGroupProcPtr(AlwaysRefuse);
        const std::int32_t value = OtherValue(fader, 2, 0);
        QCOMPARE(fader->SetIndParam(2, 0, value, kAll), kSameParam);
        fader->SetGroupPairEnable(0);
        QCOMPARE(fader->SetIndParam(2, 0, value, kAll), 0);
        QCOMPARE(fader->GetIndParam(2, 0), value);
    }

    void ruleSeesTheFlagsOfTheWrite()
    {
        CElement* fader = m_elements[kInputFader];
        fader->SetGroupProcPtr(RecordFlags);
        gSeenFlags = 0;
        QCOMPARE(fader->SetIndParam(9, 0, OtherValue(fader, 9, 0), 0x24), 0);
        QCOMPARE(gSeenFlags, 0x24u);
    }

    void partnerFollowsOnlyWhilePaired_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("paired");
        QTest::newRow("even, paired") << 4 << true;
        QTest::newRow("odd, paired") << 11 << true;
        QTest::newRow("even, unpaired") << 4 << false;
        QTest::newRow("odd, unpaired") << 11 << false;
    }
    void partnerFollowsOnlyWhilePaired()
    {
        QFETCH(int, channel);
        QFETCH(bool, paired);
        const std::uint32_t partner = PartnerChannel(channel);
        CElement* fader = m_elements[kInputFader];

        Put(kInputPair, channel, 0, paired ? 1 : 0);
        Put(kInputPair, partner, 0, paired ? 1 : 0);
        Put(kInputFader, channel, 0, 100);
        Put(kInputFader, partner, 0, 200);

        fader->SetGroupProcPtr(PairWithInputs);
        QCOMPARE(fader->SetIndParam(channel, 0, 900, kAll), 0);
        QCOMPARE(fader->GetIndParam(channel, 0), 900);
        QCOMPARE(fader->GetIndParam(partner, 0), paired ? 900 : 200);
    }

    void partnerChannels()
    {
        QCOMPARE(PartnerChannel(0), 1u);
        QCOMPARE(PartnerChannel(1), 0u);
        QCOMPARE(PartnerChannel(38), 39u);
        QCOMPARE(FirstChannelOfPair(7), 6u);
        QCOMPARE(FirstChannelOfPair(6), 6u);
    }

    void recallTestsReadTheSharedState()
    {
        QVERIFY(!IsRecalling(m_elements));
        QVERIFY(!IsSceneRecalling(m_elements));
        m_memory->SetRecalling(1, 0);
        QVERIFY(IsRecalling(m_elements));
        QVERIFY(!IsSceneRecalling(m_elements));
        m_memory->SetRecalling(1, 1);
        QVERIFY(IsSceneRecalling(m_elements));
    }

    // The cascading write runs the target's own rule and marks what it stored.
    void cascadingWriteRunsTheTargetRule()
    {
        CElement* phase = m_elements[kInputPhase];
        phase->ResetAllParamDirty(kAll);
        const std::int32_t other = OtherValue(phase, 5, 0);

        phase->SetGroupProcPtr(AlwaysRefuse);
        QCOMPARE(SetIndParamFromGroupProc(m_elements, kInputPhase, 5, 0, other, kAll), kSameParam);
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x4, 0), 0);

        phase->SetGroupProcPtr(PairWithInputs);
        QCOMPARE(SetIndParamFromGroupProc(m_elements, kInputPhase, 5, 0, other, 0x4), 0);
        QCOMPARE(phase->GetIndParam(5, 0), other);
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x4, 0), 1);
        // Only the kinds the write carried.
        QCOMPARE(phase->GetIndParamDirty(5, 0, 0x8, 0), 0);
    }
};

QTEST_APPLESS_MAIN(TestGroupProcTable)
#include "tst_groupproctable.moc"
