#include "shell/THostSyncProgress.h"

void THostSyncProgress::MPProgress(int current, int total, const unsigned short* text)
{
    // The host's interface takes the text without const; it only reads it.
    m_handler->MPProgress(m_source, current, total, const_cast<unsigned short*>(text));
}

void THostSyncProgress::MPProgressFailed(long status)
{
    m_handler->MPProgressFailed(m_source, HRESULT(status));
}
