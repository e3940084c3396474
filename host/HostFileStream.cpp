/*
 * Carries a stream interface's reads and writes to a file, adding up the bytes that really moved
 * and turning short transfers into result codes.
 */
#include "host/HostFileStream.h"

HostFileStream::HostFileStream(const QString& path, QIODevice::OpenMode mode) : m_file(path)
{
    m_file.open(mode | QIODevice::Unbuffered);
}

bool HostFileStream::close()
{
    if (!m_file.isOpen())
        return true;
    // Flushed separately because close() returns nothing; the error state is then read after
    // closing, so a failure in either step counts.
    const bool flushed = m_file.flush();
    m_file.close();
    return flushed && m_file.error() == QFileDevice::NoError;
}

HRESULT HostFileStream::QueryInterface(REFIID, void** out)
{
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT HostFileStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer && size)
        return E_POINTER;
    const qint64 n = m_file.read(static_cast<char*>(buffer), qint64(size));
    if (n < 0)
        return E_FAIL;
    m_transferred += n;
    if (read)
        *read = ULONG(n);
    // With 4 bytes left, a request for 10 reports 4 and S_FALSE; a request for 0 bytes is S_OK.
    return ULONG(n) == size ? S_OK : S_FALSE;
}

HRESULT HostFileStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer && size)
        return E_POINTER;
    const qint64 n = size ? m_file.write(static_cast<const char*>(buffer), qint64(size)) : 0;
    // A partial write is still counted and reported to the caller, although the result below is
    // E_FAIL.
    if (n > 0) {
        m_transferred += n;
        if (written)
            *written = ULONG(n);
    }
    return n == qint64(size) ? S_OK : E_FAIL;
}
