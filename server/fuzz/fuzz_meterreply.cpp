// Feeds arbitrary bytes to the server as the console's meter replies, through the reader and the
// meter observer that real console input takes. One meter of each group is bound, so that the
// replies reach the observer and its frames reach the bound meters, and every other meter slot
// exists, so that a level landing in a slot its reply does not address shows.
//
// The input is a run of replies, each ending at an F7 (the last one may leave it out). A reply
// that does not begin with the meter-reply header gets one; the rest is the fuzzer's own. So the
// bytes stay meter replies: the other console messages are the System Exclusive target's.
#include "server/CMeterObserverElement.h"
#include "server/TMemAPI.h"
#include "server/TMemProxyBasic.h"
#include "server/TMeterObserverProxy.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using P = TMeterObserverProxy;
using Level = std::array<std::uint8_t, 4>;

constexpr std::uint8_t kEnd = 0xF7;
constexpr std::size_t kHeaderLength = 6;
constexpr std::size_t kFirstLevel = 9;

// The meter element of each kind a reply can name, in the kinds' order.
constexpr unsigned long kElementOfKind[] = {
    P::kMeterInputRaw,  P::kMeterBusRaw,     P::kMeterAUXRaw,   P::kMeterMatrixRaw,
    P::kMeterStereoRaw, P::kMeterMonitorRaw, P::kMeterEffectRaw};

[[noreturn]] void fail(const char* what, int slot)
{
    std::fprintf(stderr, "meter reply: %s (slot %d)\n", what, slot);
    std::abort();
}

// A level as the console sends it is two 7-bit bytes; the element keeps them as they came.
void checkDataBytes(const Level& b, int slot)
{
    for (std::uint8_t x : b)
        if (x & 0x80)
            fail("a level byte outside 7 bits", slot);
}

// A bound meter: what it is shown must be what a reply can carry.
class MeterUser : public QObject, public TMemProxyBasic
{
public:
    void process(const UINT8* data, int command, UInt32) override
    {
        if (!data || command != 0)
            return;
        checkDataBytes({data[0], data[1], data[2], data[3]}, -1);
    }
    void assignServer(TMemAPIBasic*, int) override {}
    QObject* proxyObject() override { return this; }
};

struct Harness
{
    int argc = 1;
    char name[16] = "fuzz_meterreply";
    char* argv[2] = {name, nullptr};
    // The observer's timers need an event dispatcher; its events are never run.
    QCoreApplication app{argc, argv};
    TMemAPI server{nullptr};
    std::vector<MeterUser*> users;
    std::array<std::uint8_t, kHeaderLength> header{};
    std::array<CMeterObserverElement*, P::kSlotCount> elements{};
    std::array<Level, P::kSlotCount> shown{};

    Harness()
    {
        // Peak hold on, so that the peaks take levels too.
        server.setIndParam(139, 6, 0, 1, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        // One meter of each group, a gain-reduction one among the inputs and the effects; the
        // matrix has no meters on this console and is refused.
        const struct
        {
            unsigned long element, index;
            int channel;
        } bound[] = {
            {P::kMeterInputRaw, 1, 20},  {P::kMeterInputRaw, 3, 33},  {P::kMeterBusRaw, 0, 1},
            {P::kMeterAUXRaw, 2, 7},     {P::kMeterMatrixRaw, 0, 0},  {P::kMeterStereoRaw, 1, 1},
            {P::kMeterMonitorRaw, 0, 4}, {P::kMeterEffectRaw, 16, 2}, {P::kMeterEffectRaw, 31, 3}};
        for (const auto& m : bound) {
            users.push_back(new MeterUser);
            server.reqMeterData(true, users.back(), m.element, m.index, m.channel);
        }
        if (server.meterUserCount() != int(std::size(bound)) - 1)
            fail("the bound meters are not the server's meter users", -1);
        for (unsigned long element : kElementOfKind)
            for (unsigned long index = 0; index < 40; ++index)
                for (int channel = 0; channel < 40; ++channel)
                    meters()->channelProxy(element, index, channel);
        for (int slot = 0; slot < P::kSlotCount; ++slot)
            if (!(elements[std::size_t(slot)] = meters()->element(slot)))
                fail("a slot without its meter", slot);

        const int device = server.midiCommunicationChannel();
        header = {0xF0, 0x43, std::uint8_t(0x10 | (device & 0x0F)), 0x3E, 0x1A, 0x21};
    }

    P* meters() { return server.meterObserver(); }

    void snapshot()
    {
        for (int slot = 0; slot < P::kSlotCount; ++slot)
            shown[std::size_t(slot)] = elements[std::size_t(slot)]->bytes();
    }

    // What one reply may change: the slots of the row it addresses, from its first channel on,
    // one per whole level, each to the level it carries; nothing for a reply the reader refuses.
    void checkReply(const std::vector<std::uint8_t>& m)
    {
        std::array<int, P::kSlotCount> level;
        level.fill(-1);
        bool dataOnly = true;
        for (std::size_t i = 1; i + 1 < m.size(); ++i)
            dataOnly = dataOnly && !(m[i] & 0x80);
        if (dataOnly && m.size() > kFirstLevel && m[kHeaderLength] < std::size(kElementOfKind)) {
            const unsigned long element = kElementOfKind[m[kHeaderLength]];
            const unsigned long point = m[kHeaderLength + 1];
            const int first = m[kHeaderLength + 2];
            for (std::size_t i = kFirstLevel, c = 0; i + 2 < m.size(); i += 2, ++c) {
                const int slot = P::slotIndex(element, point, first + int(c));
                if (slot >= 0)
                    level[std::size_t(slot)] = m[i] << 8 | m[i + 1];
            }
        }
        for (int slot = 0; slot < P::kSlotCount; ++slot) {
            const Level before = shown[std::size_t(slot)];
            const Level now = elements[std::size_t(slot)]->bytes();
            checkDataBytes(now, slot);
            if (now == before)
                continue;
            const int wanted = level[std::size_t(slot)];
            if (wanted < 0)
                fail("a level in a slot the reply does not address", slot);
            if ((now[0] << 8 | now[1]) != wanted && (now[0] != before[0] || now[1] != before[1]))
                fail("a value that is not the reply's level", slot);
            if ((now[2] << 8 | now[3]) != wanted && (now[2] != before[2] || now[3] != before[3]))
                fail("a peak that is not the reply's level", slot);
            shown[std::size_t(slot)] = now;
        }
    }

    void feed(const std::uint8_t* piece, std::size_t length)
    {
        std::vector<std::uint8_t> m;
        m.reserve(kHeaderLength + length + 1);
        const bool headed =
            length >= kHeaderLength && std::equal(header.begin(), header.end(), piece);
        if (!headed)
            m.assign(header.begin(), header.end());
        m.insert(m.end(), piece, piece + length);
        m.push_back(kEnd);
        server.read(int(m.size()), m.data());
        checkReply(m);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    // Each input starts from silent meters, so that it does the same whenever it runs.
    harness->meters()->resetMeter();
    harness->snapshot();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size && start == size && size > 0)
            break;
        if (i == size || data[i] == kEnd) {
            harness->feed(data + start, i - start);
            start = i + 1;
        }
    }
    // One display frame: the bound meters are shown what the replies left.
    harness->meters()->updateMeter();
    return 0;
}
