// libFuzzer over the System Exclusive assembler: any bytes, fed in slices as the first bytes
// choose. The first byte sets the largest message, the second the slices' sizes, the third
// the time between slices and how often the host would expire and reset. Every message that
// leaves is whole (F0, data bytes, F7) and within the largest, nothing under way grows past
// the largest, and the slices never change the outcome: fed whole or in slices at one time,
// the same messages and drops come out.
#include "jackmidi/SysExAssembler.h"

#include <cstdint>
#include <cstdlib>

namespace {

using Output = SysExAssembler::Output;

void check(const SysExAssembler& assembler, const Output& out, std::size_t largest)
{
    for (const auto& message : out.messages) {
        if (message.size() < 2 || message.size() > largest || message.front() != 0xF0 ||
            message.back() != 0xF7)
            std::abort();
        for (std::size_t i = 1; i + 1 < message.size(); ++i)
            if (message[i] & 0x80)
                std::abort();
    }
    for (const auto& drop : out.drops) {
        if (drop.bytes == 0 || SysExAssembler::describe(drop).empty())
            std::abort();
        if (drop.reason == SysExAssembler::Drop::TooLong && drop.bytes <= largest)
            std::abort();
    }
    if (assembler.pendingBytes() > largest || (!assembler.inMessage() && assembler.pendingBytes()))
        std::abort();
}

void append(Output& all, const Output& out)
{
    all.messages.insert(all.messages.end(), out.messages.begin(), out.messages.end());
    all.drops.insert(all.drops.end(), out.drops.begin(), out.drops.end());
}

bool same(const Output& a, const Output& b)
{
    if (a.messages != b.messages || a.drops.size() != b.drops.size())
        return false;
    for (std::size_t i = 0; i < a.drops.size(); ++i)
        if (a.drops[i].reason != b.drops[i].reason || a.drops[i].bytes != b.drops[i].bytes)
            return false;
    return true;
}

// The slices' sizes, from a small generator the input seeds.
class Slicer
{
public:
    explicit Slicer(std::uint8_t choice) : m_state(choice >> 4 | 1), m_max(1u << (choice & 15)) {}
    std::size_t next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) % m_max + 1;
    }

private:
    std::uint32_t m_state;
    std::uint32_t m_max;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t limits = size > 0 ? data[0] : 0x80;
    const std::uint8_t slicing = size > 1 ? data[1] : 0;
    const std::uint8_t timing = size > 2 ? data[2] : 0;
    const std::uint8_t* stream = data + (size > 3 ? 3 : size);
    const std::size_t length = size > 3 ? size - 3 : 0;
    const std::size_t largest = limits & 0x80 ? std::size_t(1) << 20 : std::size_t(limits) + 1;

    // Whole against sliced, at one time and with nothing expired between.
    {
        SysExAssembler whole(largest), sliced(largest);
        Output wholeOut, slicedOut;
        whole.feed(stream, length, 0, wholeOut);
        check(whole, wholeOut, largest);
        Slicer slicer(slicing);
        for (std::size_t at = 0; at < length;) {
            const std::size_t n = std::min(slicer.next(), length - at);
            Output out;
            sliced.feed(stream + at, n, 0, out);
            check(sliced, out, largest);
            append(slicedOut, out);
            at += n;
        }
        Output out;
        whole.reset(out);
        append(wholeOut, out);
        out = {};
        sliced.reset(out);
        append(slicedOut, out);
        if (!same(wholeOut, slicedOut))
            std::abort();
    }

    // As the host runs it: time passing between slices, expiry and resets among them.
    {
        SysExAssembler assembler(largest);
        Slicer slicer(slicing);
        const std::uint64_t step = (timing & 7) * 300;
        const unsigned expireEvery = (timing >> 3 & 3) + 1;
        const unsigned resetEvery = (timing >> 5) + 2;
        std::uint64_t now = 0;
        unsigned feeds = 0;
        for (std::size_t at = 0; at < length;) {
            const std::size_t n = std::min(slicer.next(), length - at);
            Output out;
            assembler.feed(stream + at, n, now += step, out);
            at += n;
            ++feeds;
            if (feeds % expireEvery == 0)
                assembler.expire(now + step / 2, 1000, out);
            if (feeds % resetEvery == 0)
                assembler.reset(out);
            check(assembler, out, largest);
        }
        Output out;
        assembler.expire(now + 1000, 1000, out);
        check(assembler, out, largest);
        if (assembler.inMessage())
            std::abort();
    }
    return 0;
}
