#pragma once

#include "shell/HostInterfaces.h"

class TMemAPIBasic;

// The editor's state as one block of the host's stream: a 4-byte big-endian length, then the
// memory server's editor document stream of that many bytes.
class TPersistBlock
{
public:
    // The longest payload a block holds; what the host is told to reserve, less the length.
    static constexpr ULONG kSizeMax = 0x1000000;

    // Writes the server's document as one block. The document-dirty flag is cleared (when
    // asked) only once the whole block is written. The server's code when it cannot write its
    // document (nothing is written then), E_FAIL for a document larger than kSizeMax, else
    // the stream's result.
    static HRESULT save(TMemAPIBasic& server, IStream* stream, bool clearDirty);
    // Reads one block and hands its payload to the server. A length beyond kSizeMax, or a
    // block that ends before its length, is refused with E_FAIL and the server is not given
    // any of it. The sample frequency is set up again in every case.
    static HRESULT load(TMemAPIBasic& server, IStream* stream);
};
