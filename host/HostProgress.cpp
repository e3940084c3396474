/*
 * Stores the latest progress report, a count of reports and the latest failure under one mutex, so
 * that describe() sees values that belong together.
 */
#include "host/HostProgress.h"

#include "host/HostStatus.h"

// Refuses every interface, IUnknown included.
HRESULT HostProgress::QueryInterface(REFIID, void** out)
{
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT HostProgress::MPProgress(IUnknown*, std::int32_t current, std::int32_t total,
                                 unsigned short* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_reports;
    m_current = current;
    m_total = total;
    // A report without text keeps the text of an earlier one, so describe() may pair it with newer
    // numbers.
    if (text)
        m_text = QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    return S_OK;
}

HRESULT HostProgress::MPProgressFailed(IUnknown*, HRESULT status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = true;
    m_failure = status;
    return S_OK;
}

QString HostProgress::describe() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QString text = m_reports == 0 ? QStringLiteral("no progress reported")
                                  : QStringLiteral("%1 progress report(s), last %2 of %3 \"%4\"")
                                        .arg(m_reports)
                                        .arg(m_current)
                                        .arg(m_total)
                                        .arg(m_text);
    // A later progress report does not clear the failure.
    if (m_failed)
        text += QStringLiteral(", failed with ") + statusText(m_failure);
    return text;
}
