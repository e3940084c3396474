#pragma once

class CSimpleNotifier;

// What a strip on a remote layer follows of the remote layer's setup: each setting's
// notifier and the value it last reported (-1 until it reports).
class TUserAssignableInfo
{
public:
    struct Field
    {
        CSimpleNotifier* notifier = nullptr;
        int value = -1;
    };

    TUserAssignableInfo() = default;
    ~TUserAssignableInfo();
    TUserAssignableInfo(const TUserAssignableInfo&) = delete;
    TUserAssignableInfo& operator=(const TUserAssignableInfo&) = delete;

    Field remoteTarget;
    Field userAssignBank;
    Field assignedChannel;
    Field remoteBank;
};
