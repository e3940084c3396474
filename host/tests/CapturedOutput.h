#pragma once

#include "host/HostOutput.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

// The host's standard output, caught in memory.
class CapturedOutput
{
public:
    CapturedOutput() : m_stream(open_memstream(&m_buffer, &m_size)), output(m_stream) {}
    ~CapturedOutput()
    {
        std::fclose(m_stream);
        std::free(m_buffer);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // The host writes from its JACK thread too, so the buffer is read under a lock.
    QString text()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::fflush(m_stream);
        return QString::fromUtf8(m_buffer, int(m_size));
    }
    QStringList lines() { return text().split(u'\n', Qt::SkipEmptyParts); }

private:
    std::mutex m_mutex;
    char* m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE* m_stream;

public:
    HostOutput output;
};
