#include "model/GroupProcTable.h"
#include "model/GroupProcTableRows.h"

#include "model/CElement.h"
#include "model/TrivialRules.h"

// Pairs, offset links, pans and surround inputs.

// Fader laws, faders and channel-on, groups and group masters, dynamics and EQ.
#include "model/rules/DynamicsEQRules.h"
#include "model/rules/FaderOnRules.h"
#include "model/rules/GroupRules.h"

// Solo, setup, ports, console surface and monitor.

// Names, patches, single-value rules and effect types.

// Rows whose rule is null belong to rule families that are not built yet; their rule name
// stays in the row so that binding one later is a matter of filling in the function.
const GroupProcTableData groupProcTable = {
    kNumGroupProcRows,
    {
        {4, nullptr, "PairModeProc"},                              // 0 kScenePairMode
        {7, nullptr, "ChPairProc"},                                // 1 kSceneRecallSafeIn
        {8, nullptr, "BusPairProc"},                               // 2 kSceneRecallSafeBus
        {9, nullptr, "AUXModulePairProc"},                         // 3 kSceneRecallSafeAUX
        {14, nullptr, "SceneRecallSafeEnableProc"},                // 4 kSceneRecallSafeEnable
        {16, nullptr, "PanModeProc"},                              // 5 kScenePanMode
        {17, nullptr, "PanLinkProc"},                              // 6 kScenePanLink
        {19, nullptr, "SurrModeProc"},                             // 7 kSceneSurroundMode
        {20, SceneInGroupProc, "SceneInGroupProc"},                // 8 kSceneInputGroup
        {21, SceneOutGroupProc, "SceneOutGroupProc"},              // 9 kSceneOutputGroup
        {23, nullptr, "InputPairProc"},                            // 10 kInputPair
        {24, nullptr, "ChPairProc"},                               // 11 kInputInsert
        {25, ChOnProc, "ChOnProc"},                                // 12 kInputChannelOn
        {26, nullptr, "ChPanProc"},                                // 13 kInputChannelPan
        {27, ChFaderProc, "ChFaderProc"},                          // 14 kInputFader
        {28, nullptr, "InputAttenuatorProc"},                      // 15 kInputAttenuator
        {29, nullptr, "ChGateProc"},                               // 16 kInputGate
        {30, ChCompProc, "ChCompProc"},                            // 17 kInputComp
        {31, ChEQProc, "ChEQProc"},                                // 18 kInputEQ
        {32, nullptr, "ChDelayProc"},                              // 19 kInputDelay
        {34, nullptr, "ChPairAUXProc"},                            // 20 kInputAUX
        {35, nullptr, "ChPanLinkProc"},                            // 21 kInputAUXPan
        {33, nullptr, "InputRoutingProc"},                         // 22 kInputRouting
        {36, nullptr, "InputSurroundProc"},                        // 23 kInputSurround
        {37, InGroupProc, "InGroupProc"},                          // 24 kInputGroup
        {38, nullptr, "PairProc"},                                 // 25 kBusPair
        {39, nullptr, "BusInsertProc"},                            // 26 kBusInsert
        {40, BusOnProc, "BusOnProc"},                              // 27 kBusChannelOn
        {42, BusFaderProc, "BusFaderProc"},                        // 28 kBusFader
        {43, nullptr, "BusAttenuatorProc"},                        // 29 kBusAttenuator
        {44, BusCompProc, "BusCompProc"},                          // 30 kBusComp
        {45, BusEQProc, "BusEQProc"},                              // 31 kBusEQ
        {46, nullptr, "BusDelayProc"},                             // 32 kBusDelay
        {47, nullptr, "BusToMatrixProc"},                          // 33 kBusToMatrix
        {49, nullptr, "BusToStereoProc"},                          // 34 kBusToStereo
        {50, BusGroupProc, "BusGroupProc"},                        // 35 kBusOutGroup
        {51, nullptr, "AUXPairProc"},                              // 36 kAUXPair
        {52, nullptr, "AUXModulePairProc"},                        // 37 kAUXInsert
        {53, AUXOnProc, "AUXOnProc"},                              // 38 kAUXChannelOn
        {54, nullptr, "AUXTypeProc"},                              // 39 kAUXType
        {56, AUXFaderProc, "AUXFaderProc"},                        // 40 kAUXFader
        {57, nullptr, "AUXAttenuatorProc"},                        // 41 kAUXAttenuator
        {58, AUXCompProc, "AUXCompProc"},                          // 42 kAUXComp
        {59, AUXEQProc, "AUXEQProc"},                              // 43 kAUXEQ
        {60, nullptr, "AUXDelayProc"},                             // 44 kAUXDelay
        {61, nullptr, "BusToMatrixProc"},                          // 45 kAUXToMatrix
        {63, AUXGroupProc, "AUXGroupProc"},                        // 46 kAUXOutGroup
        {95, nullptr, "AUXModulePairProc"},                        // 47 kAuxSendPrePoint
        {64, nullptr, "PairProc"},                                 // 48 kMatrixPair
        {65, nullptr, "PairProc"},                                 // 49 kMatrixInsert
        {66, MatrixOnProc, "MatrixOnProc"},                        // 50 kMatrixChannelOn
        {67, nullptr, "MatrixBalanceProc"},                        // 51 kMatrixBalance
        {68, MatrixFaderProc, "MatrixFaderProc"},                  // 52 kMatrixFader
        {69, MatrixPairProc, "MatrixPairProc"},                    // 53 kMatrixAttenuator
        {70, MatrixCompProc, "MatrixCompProc"},                    // 54 kMatrixComp
        {71, MatrixEQProc, "MatrixEQProc"},                        // 55 kMatrixEQ
        {72, nullptr, "MatrixDelayProc"},                          // 56 kMatrixDelay
        {73, MatrixGroupProc, "MatrixGroupProc"},                  // 57 kMatrixOutGroup
        {74, nullptr, "PairProc"},                                 // 58 kStereoPair
        {75, nullptr, "PairProc"},                                 // 59 kStereoInsert
        {76, StereoOnProc, "StereoOnProc"},                        // 60 kStereoChannelOn
        {77, nullptr, "StereoBalanceProc"},                        // 61 kStereoBalance
        {78, StereoFaderProc, "StereoFaderProc"},                  // 62 kStereoFader
        {79, nullptr, "StereoPairProc"},                           // 63 kStereoAttenuator
        {80, StereoCompProc, "StereoCompProc"},                    // 64 kStereoComp
        {81, StereoEQProc, "StereoEQProc"},                        // 65 kStereoEQ
        {82, nullptr, "StereoDelayProc"},                          // 66 kStereoDelay
        {83, nullptr, "BusToMatrixProc"},                          // 67 kStereoToMatrix
        {85, StereoGroupProc, "StereoGroupProc"},                  // 68 kStereoOutGroup
        {86, nullptr, "GEQProc"},                                  // 69 kGEQ
        {87, nullptr, "EffectProc"},                               // 70 kEffect
        {91, InGroupMasterFaderProc, "InGroupMasterFaderProc"},    // 71 kInFaderGrpMaster
        {92, InGroupMasterMuteProc, "InGroupMasterMuteProc"},      // 72 kInMuteGrpMaster
        {94, OutGroupMasterMuteProc, "OutGroupMasterMuteProc"},    // 73 kOutMuteGrpMaster
        {144, nullptr, "SetupMachineConfigProc"},                  // 74 kSetupMachineConfig
        {147, nullptr, "SetupPluginUDTPortProc"},                  // 75 kSetupPluginUDTPort
        {88, nullptr, "PluginProc"},                               // 76 kPlugin
        {149, nullptr, "PluginKnobMinMaxProc"},                    // 77 kSetupPluginUDFKnob
        {150, nullptr, "SetupRemoteProc"},                         // 78 kSetupRemote
        {105, nullptr, "InputPatchProc"},                          // 79 kChannelInput
        {106, nullptr, "InputPatchProc"},                          // 80 kChannelInsertInput
        {107, nullptr, "DataLimitProc"},                           // 81 kEffectInput
        {108, nullptr, "ChNameCopyProc"},                          // 82 kInputChannelName
        {109, nullptr, "SlotOutProc"},                             // 83 kSlotOutput
        {110, nullptr, "OmniOutProc"},                             // 84 kOmniOutput
        {111, nullptr, "InputPatchProc"},                          // 85 kBusInsertInput
        {112, nullptr, "InputPatchProc"},                          // 86 kAUXInsertInput
        {114, nullptr, "InputPatchProc"},                          // 87 kStereoInsertInput
        {115, nullptr, "DirectOutProc"},                           // 88 kDirectOut
        {116, nullptr, "D2TrOutProc"},                             // 89 kDigital2trOut
        {118, GEQInsertProc, "GEQInsertProc"},                     // 90 kGEQInsertion
        {119, nullptr, "BusNameCopyProc"},                         // 91 kBusModuleName
        {120, nullptr, "AUXNameCopyProc"},                         // 92 kAUXModuleName
        {121, nullptr, "MatrixNameCopyProc"},                      // 93 kMatrixModuleName
        {122, nullptr, "StereoNameCopyProc"},                      // 94 kStereoOutModuleName
        {123, nullptr, "CascadeInProc"},                           // 95 kBusCascadeInput
        {124, nullptr, "CascadeInProc"},                           // 96 kAUXCascadeInput
        {125, nullptr, "CascadeInProc"},                           // 97 kStereoCascadeInput
        {126, nullptr, "CascadeInProc"},                           // 98 kSoloCascadeInput
        {127, nullptr, "StereoInNameCopyProc"},                    // 99 kStereoInChannelName
        {128, nullptr, "PreferenceProc"},                          // 100 kSetupPreference
        {134, nullptr, "SetupCorvaneProc"},                        // 101 kSetupCorvane
        {135, nullptr, "SetRemoteTerminalProc"},                   // 102 kSetupRemoteFunc
        {140, nullptr, "SetupMachineControlProc"},                 // 103 kSetupMachineControl
        {154, nullptr, "SetupExtraPreferenceProc"},                // 104 kSetupRemoteFreeChAss
        {155, nullptr, "ADNameCopyProc"},                          // 105 kSetupPortNameAD
        {156, nullptr, "SlotInNameCopyProc"},                      // 106 kSetupPortNameSlotIn
        {157, nullptr, "D2TrInNameCopyProc"},                      // 107 kSetupPortNameD2TrIn
        {158, nullptr, "A2TrNameCopyProc"},                        // 108 kSetupPortNameA2Tr
        {159, nullptr, "SlotOutNameCopyProc"},                     // 109 kSetupPortNameSlotOut
        {160, nullptr, "OmniOutNameCopyProc"},                     // 110 kSetupPortNameOmniOut
        {161, nullptr, "D2TrOutNameCopyProc"},                     // 111 kSetupPortNameD2TrOut
        {162, nullptr, "SetupDIOParamProc"},                       // 112 kSetupDIOParam
        {172, nullptr, "SetupSolo"},                               // 113 kSetupSolo
        {173, nullptr, "SetupSoloChOnProc"},                       // 114 kSetupSoloChOn
        {174, nullptr, "SetupSoloMasterOnProc"},                   // 115 kSetupSoloMasterOn
        {246, nullptr, "SetupSoloInGroupOnProc"},                  // 116 kSetupGroupSoloChOn
        {247, nullptr, "SetupSoloOutGroupOnProc"},                 // 117 kSetupGroupSoloMasterOn
        {175, nullptr, "SetupSurrMonitorProc"},                    // 118 kSetupSurrMonitor
        {177, nullptr, "SetupSurrMoniBusProc"},                    // 119 kSetupSurrMoniBus
        {178, nullptr, "SetupSurrMoniPatchProc"},                  // 120 kSetupSurrMonitorPatch
        {184, SetupAutomixProc, "SetupAutomixProc"},               // 121 kSetupAutomixSetup
        {204, nullptr, "SetModeToHostProc"},                       // 122 kSetupToHostSerial
        {205, nullptr, "SetupMIDIRxProc"},                         // 123 kSetupMIDIRx
        {206, nullptr, "SetupMIDITxProc"},                         // 124 kSetupMIDITx
        {207, nullptr, "SetupMIDIThruPortProc"},                   // 125 kSetupMIDIThruPort
        {208, nullptr, "SetupProToolsPortProc"},                   // 126 kSetupProToolsPort
        {209, nullptr, "SetupHalvardPortProc"},                    // 127 kSetupHalvardPort
        {210, nullptr, "SetupTimeReferenceProc"},                  // 128 kSetupTimeReference
        {219, nullptr, "SurrBusAssignProc"},                       // 129 kSetupSurrBusAssign
        {222, nullptr, "UserAssignableLayerProc"},                 // 130 kUserAssignableLayer
        {224, SetupMIDICasLinkProc, "SetupMIDICasLinkProc"},       // 131 kSetupMIDICasLink
        {227, nullptr, "ChPairProc"},                              // 132 kGlobalRecallSafeIn
        {228, nullptr, "BusPairProc"},                             // 133 kGlobalRecallSafeBus
        {229, nullptr, "AUXModulePairProc"},                       // 134 kGlobalRecallSafeAUX
        {234, nullptr, "SceneRecallSafeEnableProc"},               // 135 kGlobalRecallSafeEnable
        {235, nullptr, "ChPairProc"},                              // 136 kGlobalInputFadeTime
        {236, nullptr, "BusPairProc"},                             // 137 kGlobalBusFadeTime
        {237, nullptr, "AUXModulePairProc"},                       // 138 kGlobalAUXFadeTime
        {238, MatrixPairProc, "MatrixPairProc"},                   // 139 kGlobalMatrixFadeTime
        {239, nullptr, "StereoPairProc"},                          // 140 kGlobalStereoFadeTime
        {255, EsamSetupProc, "EsamSetupProc"},                     // 141 kEsamSetup
        {256, EsamMachineProc, "EsamMachineProc"},                 // 142 kEsamMachine
        {258, nullptr, "BackupLCDProc"},                           // 143 kBackupLCD
        {259, nullptr, "BackupLCDPageProc"},                       // 144 kBackupLCDPage
        {260, nullptr, "BackupLCDCursorProc"},                     // 145 kBackupLCDCursorPos
        {266, nullptr, "BackupKeySelectProc"},                     // 146 kBackupKeySelect
        {274, nullptr, "BackupMemoryEfLibraryProc"},               // 147 kBackupMemoryEfLibrary
        {278, nullptr, "BackupMonitorProc"},                       // 148 kBackupMonitor
        {283, nullptr, "BackupOscSettingProc"},                    // 149 kBackupOscSetting
        {302, nullptr, "BackupEffectProc"},                        // 150 kBackupEffect
        {305, nullptr, "SoloInOutGlobalProc"},                     // 151 kBackupSolo
        {329, nullptr, "OutPortTrimInitProc"},                     // 152 kOutPortTrimParam
        {343, RejectCommAccessForFirm, "RejectCommAccessForFirm"}, // 153 kAutomixInfo
        {346, RejectCommAccessForFirm, "RejectCommAccessForFirm"}, // 154 kEffectAddOnEnable
        {347, RejectDirectAccess, "RejectDirectAccess"},           // 155 kInputChannelDSPOn
        {348, RejectDirectAccess, "RejectDirectAccess"},           // 156 kBusChannelDSPOn
        {349, RejectDirectAccess, "RejectDirectAccess"},           // 157 kAUXChannelDSPOn
        {350, RejectDirectAccess, "RejectDirectAccess"},           // 158 kMatrixChannelDSPOn
        {351, RejectDirectAccess, "RejectDirectAccess"},           // 159 kStereoChannelDSPOn
        {352, nullptr, "ChPairProc"},                              // 160 kGlobalPasteIn
        {353, nullptr, "BusPairProc"},                             // 161 kGlobalPasteBus
        {354, nullptr, "AUXModulePairProc"},                       // 162 kGlobalPasteAUX
        {366, nullptr, "GlobalPasteProc"},                         // 163 kGlobalPasteEnable
    },
};

void mem_SetGroupProc(CElement** elements)
{
    for (std::uint32_t row = 0; row < groupProcTable.count; ++row) {
        const GroupProcRow& entry = groupProcTable.rows[row];
        if (entry.rule != nullptr)
            elements[entry.element]->SetGroupProcPtr(entry.rule);
    }
}
