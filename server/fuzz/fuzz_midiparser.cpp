// libFuzzer over the direct-connection transport's parser: any bytes, in reads of 1 to 16 bytes
// as the first byte chooses. Every event an observer is handed must be well formed: a channel
// message of a known kind with data bytes below 0x80, or a long message whose data (without its
// first byte) is data bytes ending in one 0xF7.
#include "server/TMIDITransport.h"

#include <cstdint>
#include <cstdlib>

namespace {

class Transport : public TMIDITransport
{
public:
    Transport() : TMIDITransport(nullptr) {}
    bool openPorts(const QUuid&, const QUuid&) override { return true; }
    void closePorts() override {}
    bool write(int, const void*) override { return true; }
};

class Checker : public TMIDIReaderRefConInterface
{
public:
    int read(int length, const void* data) override
    {
        const auto& event = *static_cast<const tagMPEVENT*>(data);
        if (length != 0)
            std::abort();
        if (event.type == TMIDITransport::kLongF0 || event.type == TMIDITransport::kLongF7) {
            if (event.length == 0 || event.data[event.length - 1] != 0xF7)
                std::abort();
            for (std::uint32_t i = 0; i + 1 < event.length; ++i)
                if (event.data[i] >= 0x80)
                    std::abort();
            return 0;
        }
        bool known = false;
        for (std::uint32_t type : TMIDITransport::mpevent_short)
            known = known || (type && type == event.type);
        if (!known || event.channel > 15 || event.length != 0 || event.shortData[0] >= 0x80 ||
            event.shortData[1] >= 0x80)
            std::abort();
        for (int i = 2; i < 8; ++i)
            if (event.shortData[i] != 0)
                std::abort();
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Checker checker;
    auto* transport = new Transport;
    transport->registerMIDIobserver(&checker);
    transport->startPusherThread();
    const int piece = size ? data[0] % 16 + 1 : 1;
    for (std::size_t at = 0; at < size; at += std::size_t(piece)) {
        const std::size_t n = size - at < std::size_t(piece) ? size - at : std::size_t(piece);
        transport->read(int(n), data + at);
    }
    transport->Release();
    return 0;
}
