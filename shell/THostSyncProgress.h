#pragma once

#include "server/ISyncProgress.h"
#include "shell/HostInterfaces.h"

// Carries a whole synchronisation's progress to the host's progress handler, which the
// synchronisation is given as it is: each report goes to the handler with the editor's
// services as its source.
class THostSyncProgress : public ISyncProgress
{
public:
    THostSyncProgress(IMPClientProgressHandler* handler, IUnknown* source)
        : m_handler(handler), m_source(source)
    {
    }

    void MPProgress(int current, int total, const unsigned short* text) override;
    void MPProgressFailed(long status) override;

private:
    IMPClientProgressHandler* m_handler;
    IUnknown* m_source;
};
