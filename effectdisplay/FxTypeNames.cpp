// The texts of effect types: names, inputs and outputs, and the channels a unit's effect uses.
#include "effectdisplay/FxValueText.h"

#include "ElementNumbers.h"
#include "model/CElement.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kEffectTypeIndex = 49;
constexpr std::uint32_t kEffectUtilityIndex = 53;
constexpr std::uint32_t kSurroundModeIndex = 0;

CElement* effectElement(CElement** elements, int unit)
{
    if (!elements || !elements[kEffect] || unit < 0 ||
        std::uint32_t(unit) >= elements[kEffect]->GetNumChannels())
        return nullptr;
    return elements[kEffect];
}

// Answers 0 when the scene element is absent or has no channels; channelCount then takes its
// default counts, 6 and 5.
int surroundMode(CElement** elements)
{
    CElement* scene = elements ? elements[kSceneSurroundMode] : nullptr;
    if (!scene || scene->GetNumChannels() == 0)
        return 0;
    return scene->GetIndParam(0, kSurroundModeIndex);
}

// The channels of one side of a type: 0xE and 0xD codes follow the surround mode.
int channelCount(std::uint8_t code, int mode)
{
    // The low digit counts only for the plain codes: 0x12 gives 2 in any mode, while 0xE0 gives 4
    // in mode 1, 7 in mode 3 and 6 otherwise.
    switch (code >> 4) {
    case 0xE:
        return mode == 1 ? 4 : mode == 3 ? 7 : 6;
    case 0xD:
        return mode == 1 ? 4 : mode == 3 ? 6 : 5;
    default:
        return code & 0x0F;
    }
}

// The ports' channels of one side; false for a code that names no fixed channels.
bool channels(std::uint8_t code, std::uint8_t out[2])
{
    if ((code >> 4) == 0xD || (code >> 4) == 0xE || code == 4 || code == 6 || code == 7)
        return false;
    // Codes from 16 up take channels 0 and 1, lower ones 8 and 9, and 255 fills what lies beyond
    // the low digit's count: 0x11 gives {0, 255} and 2 gives {8, 9}.
    for (int i = 0; i < 2; ++i)
        out[i] = i >= (code & 0x0F) ? 255 : code >= 16 ? std::uint8_t(i) : std::uint8_t(i + 8);
    return true;
}

} // namespace

int fx_getTypeName(int type, signed char* name)
{
    if (type < 0 || type >= kFxTypeCount || !name)
        return 2;
    std::memcpy(name, fx_type[type].name, 16);
    // The table's name has no terminator, so the caller's buffer needs room for 17 characters.
    name[16] = 0;
    return 1;
}

int fx_getTypeName2(CElement** elements, int unit, signed char* name)
{
    CElement* effect = effectElement(elements, unit);
    if (!effect || !name)
        return 4;
    const auto channel = std::uint32_t(unit);
    const std::int32_t type = effect->GetIndParam(channel, kEffectTypeIndex);
    if (type < 0 || type >= kFxTypeCount)
        return 2;
    // The type is checked first, so a unit not in use whose type is beyond the list answers 2 and
    // not this text.
    if (effect->GetIndParam(channel, kEffectUtilityIndex) == 0) {
        std::memcpy(name, "Not Work !! ", 13);
        return 1;
    }
    std::memcpy(name, fx_type[type].name, 12);
    name[12] = 0;
    return 1;
}

int fx_getIOType(CElement** elements, int type, signed char* text)
{
    if (type < 0 || type >= kFxTypeCount || !text)
        return 2;
    const int mode = surroundMode(elements);
    char field[24];
    std::snprintf(field, sizeof field, "%dIN/%dOUT", channelCount(fx_type[type].inputCode, mode),
                  channelCount(fx_type[type].outputCode, mode));
    // Never wider than the display: a code of more than 9 channels would be.
    field[kFxTextLength] = 0;
    // Each number has at least one digit, so field holds 8 characters after the cut and every
    // column of text is written; 10 inputs and 2 outputs would show as 10IN/2OU.
    std::memcpy(text, field, std::strlen(field));
    text[kFxTextLength] = 0;
    return 1;
}

int fx_getFxChInfo(CElement** elements, unsigned char unit, FX_CHN* info)
{
    CElement* effect = effectElement(elements, unit);
    if (!effect || !info)
        return 2;
    // With every channel at 255 this is already the answer for a unit not in use, whose type is
    // not looked at. The map is local because the input side may be filled before the output side
    // fails.
    FX_CHN map{{0, 1}, {255, 255}, {0, 1}, {255, 255}};
    if (effect->GetIndParam(unit, kEffectUtilityIndex) != 0) {
        const std::int32_t type = effect->GetIndParam(unit, kEffectTypeIndex);
        if (type < 0 || type >= kFxTypeCount)
            return 2;
        if (!channels(fx_type[type].inputCode, map.inChannel) ||
            !channels(fx_type[type].outputCode, map.outChannel))
            return 2;
    }
    *info = map;
    return 1;
}
