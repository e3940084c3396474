/*
 * Binds elements of the console memory to their linked-parameter rules through one constant table,
 * which a single pass hands out element by element. The pass only reads the table; what it changes
 * is the rule set in the elements. The rules come from the included headers, so giving an element
 * another rule means editing its row and nothing in the pass. The elements must exist before the
 * pass runs, because it calls a method on each one listed, while elements without a row are left
 * as they are. GroupProcTableRows.h has to precede the definition, since its extern declaration
 * gives the const table external linkage.
 */
#include "model/GroupProcTable.h"
#include "model/GroupProcTableRows.h"

#include "model/CElement.h"
#include "model/TrivialRules.h"

// Pairs, offset links, pans and surround inputs.
#include "model/rules/OffsetLinkRules.h"
#include "model/rules/PairRules.h"
#include "model/rules/PanRules.h"
#include "model/rules/PluginRules.h"
#include "model/rules/SurroundInputRules.h"

// Fader laws, faders and channel-on, groups and group masters, dynamics and EQ.
#include "model/rules/DynamicsEQRules.h"
#include "model/rules/FaderOnRules.h"
#include "model/rules/GroupRules.h"

// Solo, setup, ports, console surface and monitor.
#include "model/rules/MonitorRules.h"
#include "model/rules/SetupRules.h"
#include "model/rules/SoloOperations.h"
#include "model/rules/SoloRules.h"
#include "model/rules/SurfaceRules.h"

// Names, patches, single-value rules and effect types.
#include "model/rules/NameCopyRules.h"
#include "model/rules/PatchRules.h"
#include "model/rules/ValueRules.h"

// Every row carries its rule; the rule's name stays beside it for the messages and tests that
// name a row.
const GroupProcTableData groupProcTable = {
    kNumGroupProcRows,
    {
        {4, PairModeProc, "PairModeProc"},                            // 0 kScenePairMode
        {7, ChPairProc, "ChPairProc"},                                // 1 kSceneRecallSafeIn
        {8, BusPairProc, "BusPairProc"},                              // 2 kSceneRecallSafeBus
        {9, AUXModulePairProc, "AUXModulePairProc"},                  // 3 kSceneRecallSafeAUX
        {14, SceneRecallSafeEnableProc, "SceneRecallSafeEnableProc"}, // 4 kSceneRecallSafeEnable
        {16, PanModeProc, "PanModeProc"},                             // 5 kScenePanMode
        {17, PanLinkProc, "PanLinkProc"},                             // 6 kScenePanLink
        {19, SurrModeProc, "SurrModeProc"},                           // 7 kSceneSurroundMode
        {20, SceneInGroupProc, "SceneInGroupProc"},                   // 8 kSceneInputGroup
        {21, SceneOutGroupProc, "SceneOutGroupProc"},                 // 9 kSceneOutputGroup
        {23, InputPairProc, "InputPairProc"},                         // 10 kInputPair
        {24, ChPairProc, "ChPairProc"},                               // 11 kInputInsert
        {25, ChOnProc, "ChOnProc"},                                   // 12 kInputChannelOn
        {26, ChPanProc, "ChPanProc"},                                 // 13 kInputChannelPan
        {27, ChFaderProc, "ChFaderProc"},                             // 14 kInputFader
        {28, InputAttenuatorProc, "InputAttenuatorProc"},             // 15 kInputAttenuator
        {29, ChGateProc, "ChGateProc"},                               // 16 kInputGate
        {30, ChCompProc, "ChCompProc"},                               // 17 kInputComp
        {31, ChEQProc, "ChEQProc"},                                   // 18 kInputEQ
        {32, ChDelayProc, "ChDelayProc"},                             // 19 kInputDelay
        {34, ChPairAUXProc, "ChPairAUXProc"},                         // 20 kInputAUX
        {35, ChPanLinkProc, "ChPanLinkProc"},                         // 21 kInputAUXPan
        {33, InputRoutingProc, "InputRoutingProc"},                   // 22 kInputRouting
        {36, InputSurroundProc, "InputSurroundProc"},                 // 23 kInputSurround
        {37, InGroupProc, "InGroupProc"},                             // 24 kInputGroup
        {38, PairProc, "PairProc"},                                   // 25 kBusPair
        {39, BusInsertProc, "BusInsertProc"},                         // 26 kBusInsert
        {40, BusOnProc, "BusOnProc"},                                 // 27 kBusChannelOn
        {42, BusFaderProc, "BusFaderProc"},                           // 28 kBusFader
        {43, BusAttenuatorProc, "BusAttenuatorProc"},                 // 29 kBusAttenuator
        {44, BusCompProc, "BusCompProc"},                             // 30 kBusComp
        {45, BusEQProc, "BusEQProc"},                                 // 31 kBusEQ
        {46, BusDelayProc, "BusDelayProc"},                           // 32 kBusDelay
        {47, BusToMatrixProc, "BusToMatrixProc"},                     // 33 kBusToMatrix
        {49, BusToStereoProc, "BusToStereoProc"},                     // 34 kBusToStereo
        {50, BusGroupProc, "BusGroupProc"},                           // 35 kBusOutGroup
        {51, AUXPairProc, "AUXPairProc"},                             // 36 kAUXPair
        {52, AUXModulePairProc, "AUXModulePairProc"},                 // 37 kAUXInsert
        {53, AUXOnProc, "AUXOnProc"},                                 // 38 kAUXChannelOn
        {54, AUXTypeProc, "AUXTypeProc"},                             // 39 kAUXType
        {56, AUXFaderProc, "AUXFaderProc"},                           // 40 kAUXFader
        {57, AUXAttenuatorProc, "AUXAttenuatorProc"},                 // 41 kAUXAttenuator
        {58, AUXCompProc, "AUXCompProc"},                             // 42 kAUXComp
        {59, AUXEQProc, "AUXEQProc"},                                 // 43 kAUXEQ
        {60, AUXDelayProc, "AUXDelayProc"},                           // 44 kAUXDelay
        {61, BusToMatrixProc, "BusToMatrixProc"},                     // 45 kAUXToMatrix
        {63, AUXGroupProc, "AUXGroupProc"},                           // 46 kAUXOutGroup
        {95, AUXModulePairProc, "AUXModulePairProc"},                 // 47 kAuxSendPrePoint
        {64, PairProc, "PairProc"},                                   // 48 kMatrixPair
        {65, PairProc, "PairProc"},                                   // 49 kMatrixInsert
        {66, MatrixOnProc, "MatrixOnProc"},                           // 50 kMatrixChannelOn
        {67, MatrixBalanceProc, "MatrixBalanceProc"},                 // 51 kMatrixBalance
        {68, MatrixFaderProc, "MatrixFaderProc"},                     // 52 kMatrixFader
        {69, MatrixPairProc, "MatrixPairProc"},                       // 53 kMatrixAttenuator
        {70, MatrixCompProc, "MatrixCompProc"},                       // 54 kMatrixComp
        {71, MatrixEQProc, "MatrixEQProc"},                           // 55 kMatrixEQ
        {72, MatrixDelayProc, "MatrixDelayProc"},                     // 56 kMatrixDelay
        {73, MatrixGroupProc, "MatrixGroupProc"},                     // 57 kMatrixOutGroup
        {74, PairProc, "PairProc"},                                   // 58 kStereoPair
        {75, PairProc, "PairProc"},                                   // 59 kStereoInsert
        {76, StereoOnProc, "StereoOnProc"},                           // 60 kStereoChannelOn
        {77, StereoBalanceProc, "StereoBalanceProc"},                 // 61 kStereoBalance
        {78, StereoFaderProc, "StereoFaderProc"},                     // 62 kStereoFader
        {79, StereoPairProc, "StereoPairProc"},                       // 63 kStereoAttenuator
        {80, StereoCompProc, "StereoCompProc"},                       // 64 kStereoComp
        {81, StereoEQProc, "StereoEQProc"},                           // 65 kStereoEQ
        {82, StereoDelayProc, "StereoDelayProc"},                     // 66 kStereoDelay
        {83, BusToMatrixProc, "BusToMatrixProc"},                     // 67 kStereoToMatrix
        {85, StereoGroupProc, "StereoGroupProc"},                     // 68 kStereoOutGroup
        {86, GEQProc, "GEQProc"},                                     // 69 kGEQ
        {87, EffectProc, "EffectProc"},                               // 70 kEffect
        {91, InGroupMasterFaderProc, "InGroupMasterFaderProc"},       // 71 kInFaderGrpMaster
        {92, InGroupMasterMuteProc, "InGroupMasterMuteProc"},         // 72 kInMuteGrpMaster
        {94, OutGroupMasterMuteProc, "OutGroupMasterMuteProc"},       // 73 kOutMuteGrpMaster
        {144, SetupMachineConfigProc, "SetupMachineConfigProc"},      // 74 kSetupMachineConfig
        {147, SetupPluginUDTPortProc, "SetupPluginUDTPortProc"},      // 75 kSetupPluginUDTPort
        {88, PluginProc, "PluginProc"},                               // 76 kPlugin
        {149, PluginKnobMinMaxProc, "PluginKnobMinMaxProc"},          // 77 kSetupPluginUDFKnob
        {150, SetupRemoteProc, "SetupRemoteProc"},                    // 78 kSetupRemote
        {105, InputPatchProc, "InputPatchProc"},                      // 79 kChannelInput
        {106, InputPatchProc, "InputPatchProc"},                      // 80 kChannelInsertInput
        {107, DataLimitProc, "DataLimitProc"},                        // 81 kEffectInput
        {108, ChNameCopyProc, "ChNameCopyProc"},                      // 82 kInputChannelName
        {109, SlotOutProc, "SlotOutProc"},                            // 83 kSlotOutput
        {110, OmniOutProc, "OmniOutProc"},                            // 84 kOmniOutput
        {111, InputPatchProc, "InputPatchProc"},                      // 85 kBusInsertInput
        {112, InputPatchProc, "InputPatchProc"},                      // 86 kAUXInsertInput
        {114, InputPatchProc, "InputPatchProc"},                      // 87 kStereoInsertInput
        {115, DirectOutProc, "DirectOutProc"},                        // 88 kDirectOut
        {116, D2TrOutProc, "D2TrOutProc"},                            // 89 kDigital2trOut
        {118, GEQInsertProc, "GEQInsertProc"},                        // 90 kGEQInsertion
        {119, BusNameCopyProc, "BusNameCopyProc"},                    // 91 kBusModuleName
        {120, AUXNameCopyProc, "AUXNameCopyProc"},                    // 92 kAUXModuleName
        {121, MatrixNameCopyProc, "MatrixNameCopyProc"},              // 93 kMatrixModuleName
        {122, StereoNameCopyProc, "StereoNameCopyProc"},              // 94 kStereoOutModuleName
        {123, CascadeInProc, "CascadeInProc"},                        // 95 kBusCascadeInput
        {124, CascadeInProc, "CascadeInProc"},                        // 96 kAUXCascadeInput
        {125, CascadeInProc, "CascadeInProc"},                        // 97 kStereoCascadeInput
        {126, CascadeInProc, "CascadeInProc"},                        // 98 kSoloCascadeInput
        {127, StereoInNameCopyProc, "StereoInNameCopyProc"},          // 99 kStereoInChannelName
        {128, PreferenceProc, "PreferenceProc"},                      // 100 kSetupPreference
        {134, SetupCorvaneProc, "SetupCorvaneProc"},                  // 101 kSetupCorvane
        {135, SetRemoteTerminalProc, "SetRemoteTerminalProc"},        // 102 kSetupRemoteFunc
        {140, SetupMachineControlProc, "SetupMachineControlProc"},    // 103 kSetupMachineControl
        {154, SetupExtraPreferenceProc, "SetupExtraPreferenceProc"},  // 104 kSetupRemoteFreeChAss
        {155, ADNameCopyProc, "ADNameCopyProc"},                      // 105 kSetupPortNameAD
        {156, SlotInNameCopyProc, "SlotInNameCopyProc"},              // 106 kSetupPortNameSlotIn
        {157, D2TrInNameCopyProc, "D2TrInNameCopyProc"},              // 107 kSetupPortNameD2TrIn
        {158, A2TrNameCopyProc, "A2TrNameCopyProc"},                  // 108 kSetupPortNameA2Tr
        {159, SlotOutNameCopyProc, "SlotOutNameCopyProc"},            // 109 kSetupPortNameSlotOut
        {160, OmniOutNameCopyProc, "OmniOutNameCopyProc"},            // 110 kSetupPortNameOmniOut
        {161, D2TrOutNameCopyProc, "D2TrOutNameCopyProc"},            // 111 kSetupPortNameD2TrOut
        {162, SetupDIOParamProc, "SetupDIOParamProc"},                // 112 kSetupDIOParam
        {172, SetupSolo, "SetupSolo"},                                // 113 kSetupSolo
        {173, SetupSoloChOnProc, "SetupSoloChOnProc"},                // 114 kSetupSoloChOn
        {174, SetupSoloMasterOnProc, "SetupSoloMasterOnProc"},        // 115 kSetupSoloMasterOn
        {246, SetupSoloInGroupOnProc, "SetupSoloInGroupOnProc"},      // 116 kSetupGroupSoloChOn
        {247, SetupSoloOutGroupOnProc, "SetupSoloOutGroupOnProc"},    // 117 kSetupGroupSoloMasterOn
        {175, SetupSurrMonitorProc, "SetupSurrMonitorProc"},          // 118 kSetupSurrMonitor
        {177, SetupSurrMoniBusProc, "SetupSurrMoniBusProc"},          // 119 kSetupSurrMoniBus
        {178, SetupSurrMoniPatchProc, "SetupSurrMoniPatchProc"},      // 120 kSetupSurrMonitorPatch
        {184, SetupAutomixProc, "SetupAutomixProc"},                  // 121 kSetupAutomixSetup
        {204, SetModeToHostProc, "SetModeToHostProc"},                // 122 kSetupToHostSerial
        {205, SetupMIDIRxProc, "SetupMIDIRxProc"},                    // 123 kSetupMIDIRx
        {206, SetupMIDITxProc, "SetupMIDITxProc"},                    // 124 kSetupMIDITx
        {207, SetupMIDIThruPortProc, "SetupMIDIThruPortProc"},        // 125 kSetupMIDIThruPort
        {208, SetupProToolsPortProc, "SetupProToolsPortProc"},        // 126 kSetupProToolsPort
        {209, SetupHalvardPortProc, "SetupHalvardPortProc"},          // 127 kSetupHalvardPort
        {210, SetupTimeReferenceProc, "SetupTimeReferenceProc"},      // 128 kSetupTimeReference
        {219, SurrBusAssignProc, "SurrBusAssignProc"},                // 129 kSetupSurrBusAssign
        {222, UserAssignableLayerProc, "UserAssignableLayerProc"},    // 130 kUserAssignableLayer
        {224, SetupMIDICasLinkProc, "SetupMIDICasLinkProc"},          // 131 kSetupMIDICasLink
        {227, ChPairProc, "ChPairProc"},                              // 132 kGlobalRecallSafeIn
        {228, BusPairProc, "BusPairProc"},                            // 133 kGlobalRecallSafeBus
        {229, AUXModulePairProc, "AUXModulePairProc"},                // 134 kGlobalRecallSafeAUX
        {234, SceneRecallSafeEnableProc,
         "SceneRecallSafeEnableProc"},                     // 135 kGlobalRecallSafeEnable
        {235, ChPairProc, "ChPairProc"},                   // 136 kGlobalInputFadeTime
        {236, BusPairProc, "BusPairProc"},                 // 137 kGlobalBusFadeTime
        {237, AUXModulePairProc, "AUXModulePairProc"},     // 138 kGlobalAUXFadeTime
        {238, MatrixPairProc, "MatrixPairProc"},           // 139 kGlobalMatrixFadeTime
        {239, StereoPairProc, "StereoPairProc"},           // 140 kGlobalStereoFadeTime
        {255, EsamSetupProc, "EsamSetupProc"},             // 141 kEsamSetup
        {256, EsamMachineProc, "EsamMachineProc"},         // 142 kEsamMachine
        {258, BackupLCDProc, "BackupLCDProc"},             // 143 kBackupLCD
        {259, BackupLCDPageProc, "BackupLCDPageProc"},     // 144 kBackupLCDPage
        {260, BackupLCDCursorProc, "BackupLCDCursorProc"}, // 145 kBackupLCDCursorPos
        {266, BackupKeySelectProc, "BackupKeySelectProc"}, // 146 kBackupKeySelect
        {274, BackupMemoryEfLibraryProc, "BackupMemoryEfLibraryProc"}, // 147 kBackupMemoryEfLibrary
        {278, BackupMonitorProc, "BackupMonitorProc"},                 // 148 kBackupMonitor
        {283, BackupOscSettingProc, "BackupOscSettingProc"},           // 149 kBackupOscSetting
        {302, BackupEffectProc, "BackupEffectProc"},                   // 150 kBackupEffect
        {305, SoloInOutGlobalProc, "SoloInOutGlobalProc"},             // 151 kBackupSolo
        {329, OutPortTrimInitProc, "OutPortTrimInitProc"},             // 152 kOutPortTrimParam
        {343, RejectCommAccessForFirm, "RejectCommAccessForFirm"},     // 153 kAutomixInfo
        {346, RejectCommAccessForFirm, "RejectCommAccessForFirm"},     // 154 kEffectAddOnEnable
        {347, RejectDirectAccess, "RejectDirectAccess"},               // 155 kInputChannelDSPOn
        {348, RejectDirectAccess, "RejectDirectAccess"},               // 156 kBusChannelDSPOn
        {349, RejectDirectAccess, "RejectDirectAccess"},               // 157 kAUXChannelDSPOn
        {350, RejectDirectAccess, "RejectDirectAccess"},               // 158 kMatrixChannelDSPOn
        {351, RejectDirectAccess, "RejectDirectAccess"},               // 159 kStereoChannelDSPOn
        {352, ChPairProc, "ChPairProc"},                               // 160 kGlobalPasteIn
        {353, BusPairProc, "BusPairProc"},                             // 161 kGlobalPasteBus
        {354, AUXModulePairProc, "AUXModulePairProc"},                 // 162 kGlobalPasteAUX
        {366, GlobalPasteProc, "GlobalPasteProc"},                     // 163 kGlobalPasteEnable
    },
};

// Indexes elements by the numbers in the table and checks neither the array nor its entries. The
// array must therefore reach at least entry 366, the highest number listed (row 163), which makes
// 367 entries the smallest size that fits, and every listed entry must already point to a built
// element. Entries whose number has no row, such as 5 and 6, are not even read, so they may still
// be null at this point. The function itself calls no rule. An element object put into the array
// after the pass has not received its rule from it.
void mem_SetGroupProc(CElement** elements)
{
    // The bound is the count stored in the table, kNumGroupProcRows or 164, which is also the size
    // of the row array, so rows 0 to 163 are visited. The constant and the rows must change
    // together: a row too many does not compile, but a row too few does, and leaves a last row of
    // zeros that this loop would apply to element 0. The rows do not strictly ascend by element,
    // as 34, 35, 33 in rows 20 to 22 show, but since no number occurs twice, the order does not
    // affect which rule an element ends up with.
    for (std::uint32_t row = 0; row < groupProcTable.count; ++row) {
        // Several rows may carry the same rule: ChPairProc stands in five, for elements 7, 24,
        // 227, 235 and 352, and RejectDirectAccess in five, for 347 to 351. Editing such a
        // function therefore affects all its elements; to treat one of them differently, give its
        // row a rule of its own. The name string must then be changed by hand along with the
        // function, because nothing ties the two together and the compiler accepts a pair that
        // differs.
        const GroupProcRow& entry = groupProcTable.rows[row];
        // The index is the global element number from the row, not the row's position: row 22
        // gives InputRoutingProc to elements[33], while row 33 gives BusToMatrixProc to
        // elements[47]. Indexing by row would hand nearly every rule to the wrong element. A row
        // can thus move within the table without effect, whereas a new number in it moves the rule
        // to another element. The rule's name is not passed on and stays in the table.
        elements[entry.element]->SetGroupProcPtr(entry.rule);
    }
}
