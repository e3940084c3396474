#pragma once

#include "shell/HostInterfaces.h"

#include <QFile>
#include <QString>

// A stream of the host's documents on a file: what the host gives the editor's persist stream.
// Writes go straight to the file, so that a full disk fails the write that meets it.
class HostFileStream final : public IStream
{
public:
    HostFileStream(const QString& path, QIODevice::OpenMode mode);

    bool isOpen() const { return m_file.isOpen(); }
    QString errorString() const { return m_file.errorString(); }
    // The bytes read or written through the stream.
    qint64 transferred() const { return m_transferred; }
    // Closes the file; false when what was written could not be kept.
    bool close();

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Fewer bytes than asked for at the file's end answer S_FALSE.
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    // Anything less than every byte is E_FAIL.
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;

private:
    QFile m_file;
    qint64 m_transferred = 0;
};
