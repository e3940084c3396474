#pragma once

// Where a whole synchronisation reports its progress: the host's progress handler, or the
// editor's own progress dialog. Called on the synchronisation's thread.
class ISyncProgress
{
public:
    virtual ~ISyncProgress() = default;
    // text: zero-terminated UTF-16, the caller's; null for none.
    virtual void MPProgress(int current, int total, const unsigned short* text) = 0;
    // A transfer failed with status.
    virtual void MPProgressFailed(long status) = 0;
};
