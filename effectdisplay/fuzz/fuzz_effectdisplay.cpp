// Feeds arbitrary unit states to the effect display, as the console's messages and files can
// leave them: the input gives the unit's effect type, the sampling-rate code, the 32 raw words
// (two bytes each, high byte first) and then the values of writes. Every display position is
// read with every field, and written plainly, relatively and as a switch; the display must stay
// within its buffers and tables, keep its texts terminated, and never write a word of another
// unit.
#include "effectdisplay/CEffectDisp.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint32_t kEffect = 87;
constexpr std::uint32_t kFirstWord = 16;
constexpr std::uint32_t kType = 49;
constexpr int kUnit = 1;
constexpr std::size_t kStateBytes = 2 + 64;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_effectdisplay: %s\n", what);
    std::abort();
}

CMixerMemory& memory()
{
    static std::unique_ptr<CMixerMemory> m = [] {
        auto built = std::make_unique<CMixerMemory>();
        built->Initialize();
        built->PowerOnReset();
        return built;
    }();
    return *m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kStateBytes)
        return 0;
    CMixerMemory& m = memory();
    CElement** elements = m.GetElements();
    CElement* effect = elements[kEffect];
    // Raw stores: the model's own checks are not what is tried here.
    effect->SetIndParamCoreComp(kUnit, kType, data[0], 0);
    elements[293]->SetIndParamCoreComp(0, 0, data[1] & 7, 0);
    for (std::uint32_t k = 0; k < 32; ++k)
        effect->SetIndParamCoreComp(kUnit, kFirstWord + k,
                                    std::int32_t((data[2 + 2 * k] << 8) | data[3 + 2 * k]), 0);
    std::int32_t others[32];
    for (std::uint32_t k = 0; k < 32; ++k)
        others[k] = effect->GetIndParam(0, kFirstWord + k);

    CEffectDisp display;
    display.Initialize(elements);
    std::size_t next = kStateBytes;
    auto value = [&]() -> int {
        if (next + 2 > size)
            return 0;
        const int v = std::int16_t((data[next] << 8) | data[next + 1]);
        next += 2;
        return v * 8;
    };
    for (int pos = -1; pos <= 132; ++pos) {
        FX_PRMINFO info;
        display.GetParam(kUnit, pos, &info, FxRequest::kAll);
        if (info.name[8] != 0 || info.text[8] != 0)
            fail("an unterminated name or text");
        if (next < size) {
            display.SetParam(kUnit, pos, value(), 0x1FFF);
            display.SetParam2(kUnit, pos, value(), 0x1FFF);
            display.SetParam3(kUnit, pos, value(), 0x1FFF);
            display.GetParamDirty(kUnit, pos, 0x1FFF, 1);
        }
    }
    for (std::uint32_t k = 0; k < 32; ++k)
        if (effect->GetIndParam(0, kFirstWord + k) != others[k])
            fail("a write reached another unit");
    return 0;
}
