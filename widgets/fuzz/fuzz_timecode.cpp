// Feeds arbitrary bytes to the server as the console's time-code messages, through the reader
// and the time-code relay that real console input takes, to a shown time display.
//
// The input is a run of messages, each ending at an F7 (the last one may leave it out). A
// message that does not begin with the time-code header gets one; the rest is the fuzzer's own.
// After each message the display holds either the reading it held before or the message's, and
// only a reading a clock can have; what it paints is the text of what it holds.
#include "server/TMemAPI.h"
#include "widgets/CTimeDisplay.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using TimeBytes = CTimeDisplay::TimeBytes;

constexpr std::uint8_t kEnd = 0xF7;
constexpr std::size_t kHeaderLength = 6;
// Header, mode byte, four fields, F7.
constexpr std::size_t kMessageLength = 12;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "time code: %s\n", what);
    std::abort();
}

struct Harness
{
    int argc = 1;
    char name[16] = "fuzz_timecode";
    char* argv[2] = {name, nullptr};
    // The display is a widget; it needs no screen.
    bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app{argc, argv};
    TMemAPI server{nullptr};
    CTimeDisplay display{nullptr, "timeDisplay"};
    std::array<std::uint8_t, kHeaderLength> header{};

    Harness()
    {
        server.assignServerChannel(&display, 0);
        display.resize(display.sizeHint());
        display.show();
        const int device = server.midiCommunicationChannel();
        header = {0xF0, 0x43, std::uint8_t(0x10 | (device & 0x0F)), 0x3E, 0x1A, 0x22};
        // A reading as the console sends it must arrive, or the fuzzer tests nothing.
        const std::uint8_t first[] = {0, 1, 2, 3, 4};
        feed(first, sizeof first);
        if (display.timeBytes() != TimeBytes{0, 1, 2, 3, 4})
            fail("a console's reading does not reach the display");
    }

    void feed(const std::uint8_t* piece, std::size_t length)
    {
        std::vector<std::uint8_t> m;
        const bool headed =
            length >= kHeaderLength && std::equal(header.begin(), header.end(), piece);
        if (!headed)
            m.assign(header.begin(), header.end());
        m.insert(m.end(), piece, piece + length);
        m.push_back(kEnd);
        const TimeBytes before = display.timeBytes();
        server.read(int(m.size()), m.data());
        check(m, before);
    }

    void check(const std::vector<std::uint8_t>& m, const TimeBytes& before)
    {
        const TimeBytes now = display.timeBytes();
        if (now != before) {
            if (m.size() < kMessageLength)
                fail("a reading from a message too short to hold one");
            if (!std::equal(now.begin(), now.end(), m.begin() + CTimeDisplay::kTimeBytesOffset))
                fail("a reading that is not the message's");
            if (!CTimeDisplay::plausible(now))
                fail("a reading no clock has");
        }
        const int paints = display.paintCount();
        server.timeDisplayMark().invalidate();
        display.repaint();
        if (display.paintCount() > paints && now[0] != 0 &&
            display.text() != CTimeDisplay::format(now, 0))
            fail("a date painted that is not the display's reading");
        if (display.text().size() > 12)
            fail("a text longer than the display is wide");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size && start == size && size > 0)
            break;
        if (i == size || data[i] == kEnd) {
            harness->feed(data + start, i - start);
            start = i + 1;
        }
    }
    return 0;
}
