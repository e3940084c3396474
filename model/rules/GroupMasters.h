#pragma once

#include <cstdint>

class CElement;

// The group masters. Once a master kind is enabled, every member of an enabled group is assigned
// to its group's master (assignment g + 1), and the channel's effective switch (its DSP-on, or
// its total solo) follows the master as well as the channel's own switch.
struct GroupMasterMasterClass
{
    // One channel kind under one master kind: the channel's own switch, the effective switch the
    // master drives, and where the channel's assignment to a master is kept.
    struct GroupMasterChannelClass
    {
        using SetOperation = int (*)(CElement** elements, const GroupMasterChannelClass* member,
                                     std::uint32_t channel, std::int32_t value,
                                     std::uint32_t flags);

        std::uint16_t ownElement;
        std::uint16_t ownIndex;
        std::uint16_t effectiveElement;
        std::uint16_t effectiveIndex;
        std::uint16_t assignElement;
        std::uint16_t assignIndex;
        // Where the kind's channels start in the effective element (the AUX solos follow the
        // bus solos in one element).
        std::uint32_t channelOffset;
        const GroupMasterMasterClass* master;
        SetOperation set;
    };

    using AssignOperation = void (*)(CElement** elements, const GroupMasterMasterClass* master,
                                     const GroupMasterChannelClass* member, bool assign,
                                     std::uint32_t channel, std::uint32_t group,
                                     std::uint32_t flags);
    using SetOperation = int (*)(CElement** elements, const GroupMasterMasterClass* master,
                                 std::uint32_t group, std::int32_t value, std::uint32_t flags);

    std::uint16_t enableElement;
    std::uint16_t enableIndex;
    std::uint16_t masterElement;
    std::uint16_t masterIndex;
    std::uint32_t numMembers;
    const GroupMasterChannelClass* const* members;
    AssignOperation assign;
    SetOperation set;
};

using GroupMasterChannelClass = GroupMasterMasterClass::GroupMasterChannelClass;

// Master kinds.
extern const GroupMasterMasterClass GroupMasterInGrpSolo;
extern const GroupMasterMasterClass GroupMasterOutGrpSolo;
extern const GroupMasterMasterClass GroupMasterInMasterMute;
extern const GroupMasterMasterClass GroupMasterOutMasterMute;

// On switches (set operation SetChannelOn).
extern const GroupMasterChannelClass GroupMasterInputChannelOn;
extern const GroupMasterChannelClass GroupMasterBusChannelOn;
extern const GroupMasterChannelClass GroupMasterAUXChannelOn;
extern const GroupMasterChannelClass GroupMasterMatrixChannelOn;
extern const GroupMasterChannelClass GroupMasterStereoChannelOn;

// Solo switches. The bus and AUX solos share kSetupSoloMasterOn (buses 0-7, AUX 8-15); the
// matrix and stereo records point past its 16 channels, so their solo writes fail and change
// nothing.
extern const GroupMasterChannelClass GroupMasterInputSolo;
extern const GroupMasterChannelClass GroupMasterBusSolo;
extern const GroupMasterChannelClass GroupMasterAUXSolo;
extern const GroupMasterChannelClass GroupMasterMatrixSolo;
extern const GroupMasterChannelClass GroupMasterStereoSolo;

// Assign operations: assign (or release) channel of member to group's master.
void AssignToGroupMasterFader(CElement** elements, const GroupMasterMasterClass* master,
                              const GroupMasterChannelClass* member, bool assign,
                              std::uint32_t channel, std::uint32_t group, std::uint32_t flags);
void AssignToGroupMasterMute(CElement** elements, const GroupMasterMasterClass* master,
                             const GroupMasterChannelClass* member, bool assign,
                             std::uint32_t channel, std::uint32_t group, std::uint32_t flags);

// Set operations. SetChannelOn writes the on switch and, unless the channel's mute master is
// muting it, the DSP-on switch; each answers the code of the first (own) write.
int SetChannelOn(CElement** elements, const GroupMasterChannelClass* member, std::uint32_t channel,
                 std::int32_t value, std::uint32_t flags);
int SetMasterMute(CElement** elements, const GroupMasterMasterClass* master, std::uint32_t group,
                  std::int32_t value, std::uint32_t flags);
int SetGroupSolo(CElement** elements, const GroupMasterMasterClass* master, std::uint32_t group,
                 std::int32_t value, std::uint32_t flags);

// The automix write of a channel-on element (25, 40, 53, 66 or 76): SetChannelOn of the
// element's record and its code; -1 for any other element.
int mem_SetChannelOnAmx(CElement** elements, std::uint32_t onElement, std::uint32_t channel,
                        std::int32_t value, std::uint32_t flags);
