/*
 * Moves the server's document between memory and the host's stream as a length-prefixed block.
 * Both directions pass through a byte array: saving needs the size before the first byte goes out,
 * and loading must hold the complete payload before the server sees it.
 */
#include "shell/TPersistBlock.h"

#include "server/TMemAPIBasic.h"
#include "shell/StreamInt4.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstdint>

HRESULT TPersistBlock::save(TMemAPIBasic& server, IStream* stream, bool clearDirty)
{
    if (!stream)
        return E_FAIL;
    QByteArray bytes;
    {
        // The inner scope ends the data stream and buffer before the array is measured.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream data(&buffer);
        const int result = server.saveViaStream(data, -1);
        if (result != 0)
            return result;
    }
    // A block the load would refuse is not written at all.
    if (std::uint64_t(bytes.size()) > kSizeMax)
        return E_FAIL;
    const ULONG size = ULONG(bytes.size());
    // A document of 300 bytes goes out as 00 00 01 2C followed by its 300 bytes.
    HRESULT result = NS_Utilities::write_int4(stream, size);
    if (result != S_OK)
        return result;
    ULONG written = 0;
    result = stream->Write(bytes.constData(), size, &written);
    if (FAILED(result))
        return result;
    if (result != S_OK || written != size)
        return E_FAIL;
    // The document counts as kept only now that the host's stream holds all of it.
    if (clearDirty)
        server.setDocumentDirty(false);
    return S_OK;
}

HRESULT TPersistBlock::load(TMemAPIBasic& server, IStream* stream)
{
    if (!stream)
        return E_FAIL;
    std::uint32_t size = 0;
    HRESULT result = NS_Utilities::read_int4(stream, size);
    // The length comes from the stream, so it is checked before memory of that size is allocated.
    if (result == S_OK && size > kSizeMax)
        result = E_FAIL;
    if (result == S_OK) {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        HRESULT readResult = S_OK;
        // A length of 0 reads nothing and succeeds; the server then gets an empty stream.
        const ULONG read = NS_Utilities::read_fully(stream, bytes.data(), size, &readResult);
        if (FAILED(readResult))
            result = readResult;
        else if (read != size)
            result = E_FAIL;
        if (result == S_OK) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QDataStream data(&buffer);
            result = server.loadViaStream(data, -1);
        }
    }
    server.setupSampleFreq();
    return result;
}
