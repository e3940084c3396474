#pragma once

#include <array>
#include <cstdint>

class CMixerMemory;

// The console's four effect units as its own surface and its editor see them: the factory
// setting each unit is switched on with, and the factory setting a unit loads when its effect
// type changes (words, title and mix of the type's default record; a type without one starts
// with its words at zero), followed by the fix-ups a recall of an effect runs.
class CConsoleEffectUnits
{
public:
    static constexpr std::uint32_t kNumUnits = 4;
    // kEffect's parameters.
    static constexpr std::uint32_t kEffectTitle1 = 0;
    static constexpr std::uint32_t kEffectParam1 = 16;
    static constexpr std::uint32_t kEffectMix = 48;
    static constexpr std::uint32_t kEffectType = 49;
    static constexpr std::int32_t kLastType = 67;

    // The types the units hold after power-on: REVERB HALL, REVERB ROOM, MONO DELAY, CHORUS, as
    // the console's first units are usually set up (two reverbs, a delay and a modulation).
    static constexpr std::array<std::uint8_t, kNumUnits> kPowerOnTypes = {0, 1, 7, 12};

    // Puts every unit at its power-on type and that type's factory setting.
    static void powerOn(CMixerMemory& memory);
    // Loads the factory setting of the unit's current type. False for a unit the console does
    // not have or a type above the last one (nothing changes then).
    static bool loadFactorySetting(CMixerMemory& memory, std::uint32_t unit);
    // Whether the value names an effect type, 0 to 67.
    static bool knownType(std::int32_t type) { return type >= 0 && type <= kLastType; }
    // The record of a type in the default table, or -1 when the type has none.
    static int defaultRecord(int type);
};
