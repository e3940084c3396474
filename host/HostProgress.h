#pragma once

#include "shell/HostInterfaces.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

// The host's progress handler of a whole synchronisation: it keeps what it is told, for the
// answer of the command that started it. The editor may call it from any thread.
class HostProgress final : public IMPClientProgressHandler
{
public:
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return ULONG(++m_refs); }
    ULONG Release() override { return ULONG(--m_refs); }
    HRESULT MPProgress(IUnknown* source, std::int32_t current, std::int32_t total,
                       unsigned short* text) override;
    HRESULT MPProgressFailed(IUnknown* source, HRESULT status) override;

    // "3 progress report(s), last 10 of 10 \"Scene\"" or "no progress reported", and a failure.
    QString describe() const;

private:
    std::atomic<int> m_refs{1};
    mutable std::mutex m_mutex;
    int m_reports = 0;
    std::int32_t m_current = 0;
    std::int32_t m_total = 0;
    QString m_text;
    bool m_failed = false;
    HRESULT m_failure = S_OK;
};
