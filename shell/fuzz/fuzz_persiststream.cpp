// libFuzzer over the persist stream's reader: any bytes as the host's stream, handed out in
// pieces of 1 to 4 bytes or all at once. A block is taken exactly when its length word is there,
// is at most 16 MiB and the stream holds that many bytes after it; then the server is given
// exactly those bytes, and saving them gives the same block back. A refused block gives the
// server nothing.
#include "server/TMemAPIBasic.h"
#include "shell/TPersistBlock.h"
#include "shell/tests/MemoryStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstdint>
#include <cstdlib>

namespace {

class PayloadServer : public TMemAPIBasic
{
public:
    PayloadServer() : TMemAPIBasic("fuzz", nullptr) {}
    int read(int, const void*) override { return 0; }
    int saveViaStream(QDataStream& stream, int) override
    {
        stream.writeRawData(payload.constData(), int(payload.size()));
        return 0;
    }
    int loadViaStream(QDataStream& stream, int mode) override
    {
        ++loads;
        if (mode != -1)
            std::abort();
        payload = stream.device()->readAll();
        return 0;
    }
    QByteArray payload;
    int loads = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PayloadServer* server = new PayloadServer;
    server->loads = 0;
    server->payload.clear();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    MemoryStream stream(bytes);
    stream.piece = ULONG(size % 5);
    const HRESULT result = TPersistBlock::load(*server, &stream);

    const std::uint64_t length = size < 4
                                     ? 0
                                     : std::uint64_t(data[0]) << 24 | std::uint64_t(data[1]) << 16 |
                                           std::uint64_t(data[2]) << 8 | data[3];
    const bool whole = size >= 4 && length <= TPersistBlock::kSizeMax && size - 4 >= length;
    if ((result == S_OK) != whole)
        std::abort();
    if (!whole) {
        if (server->loads != 0)
            std::abort();
        return 0;
    }
    if (server->loads != 1 || server->payload != bytes.mid(4, qsizetype(length)) ||
        stream.position != qsizetype(4 + length))
        std::abort();
    MemoryStream out;
    if (TPersistBlock::save(*server, &out, true) != S_OK ||
        out.data != bytes.left(qsizetype(4 + length)))
        std::abort();
    return 0;
}
