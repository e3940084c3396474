// Prints what the console model costs: one parameter read, one dirty-marking write through the
// linked-parameter rules, writing every parameter of every channel once, and the model's memory
// next to the bytes its values need.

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
