// Prints what the console model costs: one parameter read, one dirty-marking write through the
// linked-parameter rules, writing every parameter of every channel once, the writes per second
// of a fader alone, of a paired fader and of a fader in a group of eight, each next to the same
// writes with the rules off, and the model's memory next to the bytes its values need.

#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Address
{
    CElement* element;
    std::uint32_t channel;
    std::uint32_t index;
};

std::vector<Address> EveryParameter(CElement** elements, std::uint32_t count)
{
    std::vector<Address> all;
    for (std::uint32_t e = 0; e < count; ++e) {
        CElement* element = elements[e];
        for (std::uint32_t i = 0; i < element->GetNumParams(); ++i) {
            for (std::uint32_t c = 0; c < element->GetNumChannels(); ++c)
                all.push_back({element, c, i});
        }
    }
    return all;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A value for the parameter that differs from the stored one, so that the write is a change.
std::int32_t OtherValue(const Address& a)
{
    const std::int32_t now = a.element->GetIndParam(a.channel, a.index);
    const std::int32_t min = a.element->GetIndParamMin(a.index, a.channel);
    const std::int32_t max = a.element->GetIndParamMax(a.index, a.channel);
    return now == max ? min : max;
}

// Element numbers and indexes of the name map used by the fader figures.
constexpr std::uint32_t kInputPair = 23;
constexpr std::uint32_t kInputFader = 27;
constexpr std::uint32_t kInputGroup = 37;
constexpr std::uint32_t kSceneInputGroup = 20;
constexpr std::uint32_t kInGroupLevel = 24;

// A starting point past every rule.
void Put(CMixerMemory& memory, std::uint32_t element, std::uint32_t channel, std::uint32_t index,
         std::int32_t value)
{
    const std::uint8_t enabled = memory.GetGroupPairEnable();
    memory.SetGroupPairEnable(0);
    memory.GetElements()[element]->SetIndParam(channel, index, value, 0x1FFF);
    memory.SetGroupPairEnable(enabled);
}

// Writes per second of one input fader moving to and fro between two positions.
double FaderWritesPerSecond(CMixerMemory& memory, std::uint32_t channel)
{
    constexpr int kWrites = 200000;
    CElement* fader = memory.GetElements()[kInputFader];
    std::vector<double> rates;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int k = 0; k < kWrites; ++k)
            fader->SetIndParamAndDirty(channel, 0, (k & 1) ? 700 : 701, 0x1FFF);
        rates.push_back(double(kWrites) * 1e9 / double(std::max<qint64>(timer.nsecsElapsed(), 1)));
    }
    return median(rates);
}

void PrintFaderFigures()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    // Channel 0 alone; channels 2 and 3 a pair; channels 8 to 15 in fader group 1, enabled.
    for (std::uint32_t c = 0; c < 16; ++c)
        Put(memory, kInputPair, c, 0, 0);
    Put(memory, kInputPair, 2, 0, 1);
    Put(memory, kInputPair, 3, 0, 1);
    Put(memory, kSceneInputGroup, 0, 0, 1);
    for (std::uint32_t c = 8; c < 16; ++c) {
        Put(memory, kInputFader, c, 0, 600 + std::int32_t(c));
        Put(memory, kInputGroup, c, 0, 1);
        Put(memory, kInputGroup, c, kInGroupLevel, 600 + std::int32_t(c));
    }
    struct Case
    {
        const char* name;
        std::uint32_t channel;
    };
    const Case cases[] = {{"fader alone", 0}, {"paired fader", 2}, {"fader in a group of 8", 8}};
    for (const Case& c : cases) {
        memory.SetGroupPairEnable(1);
        const double on = FaderWritesPerSecond(memory, c.channel);
        memory.SetGroupPairEnable(0);
        const double off = FaderWritesPerSecond(memory, c.channel);
        std::printf("%s: %.2f million writes/s with the rules, %.2f million without (%.2fx)\n",
                    c.name, on / 1e6, off / 1e6, off > 0 ? on / off : 0.0);
    }
    memory.SetGroupPairEnable(1);
}

} // namespace

int main()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    CElement** elements = memory.GetElements();
    const std::vector<Address> all = EveryParameter(elements, memory.GetNumElements());
    std::printf("elements %u, parameter values %zu\n", memory.GetNumElements(), all.size());

    constexpr int kRounds = 20;
    std::vector<double> readNs;
    volatile std::int64_t sink = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        std::int64_t sum = 0;
        for (const Address& a : all)
            sum += a.element->GetIndParam(a.channel, a.index);
        readNs.push_back(double(timer.nsecsElapsed()) / double(all.size()));
        sink = sink + sum;
    }
    std::printf("GetIndParam: %.1f ns per read (median of %d passes)\n", median(readNs), kRounds);

    std::vector<std::int32_t> values(all.size());
    std::vector<double> writeNs;
    std::vector<double> passMs;
    int changed = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Values are chosen beforehand so that only the writes are timed; a rule may have moved
        // a partner since, in which case its write is simply refused as unchanged.
        for (std::size_t k = 0; k < all.size(); ++k)
            values[k] = OtherValue(all[k]);
        QElapsedTimer timer;
        timer.start();
        changed = 0;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Address& a = all[k];
            if (a.element->SetIndParamAndDirty(a.channel, a.index, values[k], 0x1FFF) == 0)
                ++changed;
        }
        const qint64 ns = timer.nsecsElapsed();
        writeNs.push_back(double(ns) / double(all.size()));
        passMs.push_back(double(ns) / 1e6);
    }
    std::printf("SetIndParamAndDirty (rules on): %.1f ns per write (median of %d passes, %d of "
                "%zu changed in the last)\n",
                median(writeNs), kRounds, changed, all.size());
    std::printf("every parameter of every channel written once: %.3f ms\n", median(passMs));

    PrintFaderFigures();

    std::uint64_t valueBytes = 0;
    for (std::uint32_t e = 0; e < memory.GetNumElements(); ++e) {
        for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
            valueBytes += elements[e]->GetIndParamBlockSize(i);
    }
    std::uint64_t modelBytes = memory.GetOverflowTotal();
    for (std::uint32_t region = 0; region < 16; ++region)
        modelBytes += memory.GetMemorySize(region << 28);
    modelBytes += std::uint64_t(memory.GetNumElements()) * sizeof(CElement);
    std::uint64_t poolBytes = 0;
    for (unsigned region = 0; region < CMemoryRegions::kNumRegions; ++region)
        poolBytes += CMemoryRegions::PoolSize(region);
    std::printf("model memory in use %llu bytes (element objects included; pools reserve %llu), "
                "value arrays %llu bytes, ratio %.2f\n",
                static_cast<unsigned long long>(modelBytes),
                static_cast<unsigned long long>(poolBytes),
                static_cast<unsigned long long>(valueBytes),
                valueBytes != 0 ? double(modelBytes) / double(valueBytes) : 0.0);
    return 0;
}
