#pragma once

// A host stream over bytes in memory, for the tests and the fuzzer: reads from the start,
// writes append. It can hand out its bytes in small pieces, and fail like a full disk.

#include "shell/HostInterfaces.h"

#include <QByteArray>

#include <algorithm>

class MemoryStream final : public IStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(const QByteArray& bytes) : data(bytes) {}

    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override
    {
        ++reads;
        const qsizetype left = data.size() - position;
        ULONG n = ULONG(std::min<qsizetype>(left, size));
        if (piece)
            n = std::min(n, piece);
        std::copy_n(data.constData() + position, n, static_cast<char*>(buffer));
        position += n;
        if (read)
            *read = n;
        // As the host's streams do: fewer bytes than asked for is S_FALSE.
        return n == size ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override
    {
        const qsizetype room = capacity < 0 ? qsizetype(size) : capacity - data.size();
        const ULONG n = ULONG(std::clamp<qsizetype>(room, 0, size));
        data.append(static_cast<const char*>(buffer), n);
        if (written)
            *written = n;
        if (n == size)
            return S_OK;
        return shortWriteSucceeds ? S_OK : E_FAIL;
    }

    QByteArray data;
    qsizetype position = 0;
    // The most bytes one read hands out; 0 for no limit.
    ULONG piece = 0;
    // The most bytes the stream takes in all; -1 for no limit.
    qsizetype capacity = -1;
    // A write cut short by the capacity still answers S_OK.
    bool shortWriteSucceeds = false;
    int reads = 0;
};
