// Prints what a scene costs: its record and compressed sizes, the time to store it (into an
// empty entry and over a stored scene, whose old contents become the undo scene), to recall it
// (through the rules and the recall-safe filter, with every input fader and EQ band changed)
// and to recall the undo scene, each next to two references from the same run: a plain memcpy
// of the scene's bytes, and the time the compressed scene takes on the MIDI wire at 31,250 baud
// (ten bits per byte).

#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "model/CElement.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;
constexpr int kRounds = 200;
constexpr double kWireBitsPerByte = 10.0;
constexpr double kBaud = 31250.0;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Two scene states that differ in every input fader and in one EQ band of every input.
void SetState(CElement** elements, std::int32_t level)
{
    for (std::uint32_t c = 0; c < elements[kInputFader]->GetNumChannels(); ++c) {
        elements[kInputFader]->SetIndParam(c, 0, level + std::int32_t(c), kAll);
        elements[kInputEQ]->SetIndParam(c, 2, (level / 10 + std::int32_t(c)) % 60, kAll);
    }
}

template <typename Work>
double MedianMicroseconds(Work work, int rounds = kRounds)
{
    std::vector<double> us;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work(round);
        us.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    return median(us);
}

} // namespace

int main()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    CElement** elements = memory.GetElements();
    CSceneMemory* scenes = memory.GetSceneMemory();
    const std::uint32_t recordBytes = scenes->GetSceneSize();

    SetState(elements, 300);
    scenes->Store(0, 0, 5, kAll);
    SetState(elements, 600);
    scenes->Store(0, 0, 6, kAll);
    void* address = nullptr;
    std::uint32_t compressedBytes = 0;
    scenes->GetDataInfo(5, &address, &compressedBytes);
    std::printf("scene record %u bytes, compressed %u bytes (%.1f%%)\n", recordBytes,
                compressedBytes, 100.0 * compressedBytes / recordBytes);

    // References.
    std::vector<std::uint8_t> copy(recordBytes);
    volatile std::uint8_t sink = 0;
    const double memcpyUs =
        MedianMicroseconds(
            [&](int) {
                for (int k = 0; k < 100; ++k) {
                    std::memcpy(copy.data(), memory.GetSceneBaseAddress(), recordBytes);
                    sink = sink + copy[std::size_t(k) % recordBytes];
                }
            },
            50) /
        100.0;
    const double wireUs = compressedBytes * kWireBitsPerByte / kBaud * 1e6;
    const double wirePlainUs = recordBytes * kWireBitsPerByte / kBaud * 1e6;
    std::printf("reference: memcpy of the record %.2f us; compressed scene on the MIDI wire "
                "%.0f us (the record uncompressed %.0f us)\n",
                memcpyUs, wireUs, wirePlainUs);

    auto report = [&](const char* what, double us) {
        std::printf("%s: %.1f us (median of %d), %.0fx a memcpy, %.3f of the wire time\n", what, us,
                    kRounds, memcpyUs > 0 ? us / memcpyUs : 0.0, wireUs > 0 ? us / wireUs : 0);
    };

    // Store into an empty entry: the entry is emptied before each timed store.
    std::vector<double> emptyUs;
    for (int round = 0; round < kRounds; ++round) {
        scenes->FileStore()->Empty(20);
        QElapsedTimer timer;
        timer.start();
        scenes->Store(0, 0, 20, kAll);
        emptyUs.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    report("store into an empty entry", median(emptyUs));
    report("store over a stored scene (undo scene written)",
           MedianMicroseconds([&](int) { scenes->Store(0, 0, 20, kAll); }));

    // Recall alternately two scenes, so that every recall changes 80 values.
    report("recall (80 values change)",
           MedianMicroseconds([&](int round) { scenes->Recall(0, 0, round % 2 ? 5 : 6, kAll); }));
    report("recall of an unchanged scene",
           MedianMicroseconds([&](int) { scenes->Recall(0, 0, 5, kAll); }));
    report("recall of the undo scene",
           MedianMicroseconds([&](int) { scenes->Recall(0, 0, 0, kAll); }));

    std::vector<std::uint8_t> record(CSceneMemory::kMinWorkSize);
    report("expand a stored scene",
           MedianMicroseconds([&](int) { scenes->GetDataWithExpand(5, record.data(), nullptr); }));
    std::printf("free scene memory after the run: %u%%\n", scenes->FreeMemRatio());
    // The copies are read once so that the compiler keeps them.
    return sink == 0 && recordBytes == 0 ? 1 : 0;
}
