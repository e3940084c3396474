#pragma once

#include "model/CElement.h"

#include <QList>

#include <cstdint>

// The effect element's layout as the server tests load a unit: the type word and the 32
// parameter words that follow the first.
constexpr std::uint32_t kEffectFirstWord = 16;
constexpr std::uint32_t kEffectTypeParam = 49;

using Words = QList<int>;

// Loads a unit as the console may leave it: the type and the words (offset, value pairs) stored
// as they are, every other word 0.
inline void loadEffectUnit(CElement* effect, int unit, int type, const Words& words)
{
    const auto channel = std::uint32_t(unit);
    effect->SetIndParamCoreComp(channel, kEffectTypeParam, type, 0);
    for (std::uint32_t k = 0; k < 32; ++k)
        effect->SetIndParamCoreComp(channel, kEffectFirstWord + k, 0, 0);
    for (int i = 0; i + 1 < words.size(); i += 2)
        effect->SetIndParamCoreComp(channel, kEffectFirstWord + std::uint32_t(words[i]),
                                    words[i + 1], 0);
}
