#pragma once

#include "model/ElementParams.h"
#include "model/rules/GroupMasters.h"

#include <cstdint>

class CElement;

// Group membership of the input channels (8 fader, 8 mute, 4 dynamics, 4 EQ groups) and of the
// output buses (4 of each), the group enables of the scene, and the lookups and resets the level
// and on rules use.

// One group kind of one channel kind.
struct GroupProcParam
{
    std::uint16_t paramElement; // the linked parameter: fader, on, compressor or EQ
    std::uint16_t pairElement;
    std::uint16_t numGroups;
    std::uint16_t enableElement; // kSceneInputGroup or kSceneOutputGroup, channel 0
    std::uint16_t enableBase;
    std::uint16_t memberElement;
    std::uint16_t memberBase;
    std::uint16_t levelIndex;              // the group level of a fader kind
    const GroupMasterChannelClass* master; // none for dynamics and EQ
};

extern const GroupProcParam GroupParamInFader;
extern const GroupProcParam GroupParamInMute;
extern const GroupProcParam GroupParamInDynamics;
extern const GroupProcParam GroupParamInEQ;
extern const GroupProcParam GroupParamBusFader;
extern const GroupProcParam GroupParamBusMute;
extern const GroupProcParam GroupParamBusDynamics;
extern const GroupProcParam GroupParamBusEQ;
extern const GroupProcParam GroupParamAUXFader;
extern const GroupProcParam GroupParamAUXMute;
extern const GroupProcParam GroupParamAUXDynamics;
extern const GroupProcParam GroupParamAUXEQ;
extern const GroupProcParam GroupParamMatrixFader;
extern const GroupProcParam GroupParamMatrixMute;
extern const GroupProcParam GroupParamMatrixDynamics;
extern const GroupProcParam GroupParamMatrixEQ;
extern const GroupProcParam GroupParamStereoFader;
extern const GroupProcParam GroupParamStereoMute;
extern const GroupProcParam GroupParamStereoDynamics;
extern const GroupProcParam GroupParamStereoEQ;

// The first group the channel is a member of, if that group is enabled; otherwise -1. Only the
// first membership counts.
std::int32_t FindGroupCommon(CElement** elements, const GroupProcParam* table,
                             std::uint32_t channel);
std::int32_t mem_ChFaderFindGroup(CElement** elements, std::uint32_t channel);
std::int32_t mem_ChOnFindGroup(CElement** elements, std::uint32_t channel);
std::int32_t mem_ChEQFindGroup(CElement** elements, std::uint32_t channel);
std::int32_t mem_ChCompFindGroup(CElement** elements, std::uint32_t channel);
// element: the output kind's fader (42, 56, 68, 78), on (40, 53, 66, 76), EQ (45, 59, 71, 81)
// or compressor (44, 58, 70, 80); another element answers -1.
std::int32_t mem_OutFaderFindGroup(CElement** elements, std::uint32_t element,
                                   std::uint32_t channel);
std::int32_t mem_OutOnFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel);
std::int32_t mem_OutEQFindGroup(CElement** elements, std::uint32_t element, std::uint32_t channel);
std::int32_t mem_OutCompFindGroup(CElement** elements, std::uint32_t element,
                                  std::uint32_t channel);

// After a scene recall: the master assignments anew from the recalled memberships and enables,
// and, with the fader master off, every group level from its fader.
void mem_ResetAllFaderGroupInput(CElement** elements, std::uint32_t flags);
void mem_ResetAllFaderGroupOutput(CElement** elements, std::uint32_t flags);
void mem_ResetAllMuteGroupInput(CElement** elements, std::uint32_t flags);
// The effective solos of every channel and its fader master assignment anew from its own solo,
// the group solos and the fader groups; no group level changes.
void mem_ResetAllGroupSolo(CElement** elements, std::uint32_t flags);
void mem_ResetAllMuteGroupOutput(CElement** elements, std::uint32_t flags);
// The group levels of the members of group: each member's level := its fader.
void mem_ResetFaderGroupLevelInput(CElement** elements, std::uint32_t group, std::uint32_t flags);
void mem_ResetFaderGroupLevelOutput(CElement** elements, std::uint32_t group, std::uint32_t flags);

// Membership and enable operations.
void ResetFaderGroupLevelCommon(CElement** elements, const GroupProcParam* table,
                                std::uint32_t group, std::uint32_t flags);
void FaderGroupAssignProc(CElement** elements, const GroupProcParam* table, bool assign,
                          std::uint32_t channel, std::uint32_t group, std::uint32_t flags);
void FaderGroupEnableProc(CElement** elements, const GroupProcParam* table, std::uint32_t group,
                          bool enable, std::uint32_t flags);
void MuteGroupEnableProc(CElement** elements, const GroupProcParam* table, std::uint32_t group,
                         bool on, std::uint32_t flags);
void ResetAllFaderGroupCommon(CElement** elements, const GroupProcParam* table,
                              std::uint32_t flags);
void ResetAllMuteGroupCommon(CElement** elements, const GroupProcParam* table, std::uint32_t flags);

// Rules.
std::uint8_t InGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t BusGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t AUXGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t MatrixGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t StereoGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SceneInGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t SceneOutGroupProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t InGroupMasterFaderProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
std::uint8_t InGroupMasterMuteProc(CElement** elements, ElementParams* params, std::uint32_t flags);
std::uint8_t OutGroupMasterMuteProc(CElement** elements, ElementParams* params,
                                    std::uint32_t flags);
