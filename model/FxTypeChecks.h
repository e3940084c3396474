#pragma once

#include <cstdint>

class CElement;

// Whether an effect type can go into one of the console's four effect units. A unit is the
// channel of the effect elements, 0 to 3.

// What a unit can do with a type.
enum class FxTypeClass
{
    Standard,      // every unit
    FirstTwoUnits, // units 0 and 1 only
    AddOn,         // only while the type's add-on is enabled
    NotAvailable,  // this console does not have it
};
FxTypeClass fx_typeClass(std::uint8_t type);

// The DSP that serves the unit at the current sampling rate; kNoFxDsp when the unit has none.
constexpr std::uint8_t kNoFxDsp = 255;
std::uint8_t fx_unitDsp(std::uint8_t unit, CElement** elements);

// Answers of the recall check.
constexpr std::int16_t kFxValid = 0;
constexpr std::int16_t kFxNotAvailable = -12; // "EFF:Not Available"
constexpr std::int16_t kFxAddOnDisabled = -13;
constexpr std::int16_t kFxNoDsp = -14;

// Whether a type may be recalled into a unit: 0, or kFxNotAvailable for a unit or type the
// console does not have (a type of the first two units on unit 2 or 3 included),
// kFxAddOnDisabled for an add-on type that is not enabled, kFxNoDsp when the unit has no DSP at
// the current sampling rate. The two middle arguments are not used.
std::int16_t fx_chkRclValidity(std::uint8_t unit, std::uint8_t type, std::uint8_t, std::uint8_t,
                               CElement** elements);

// 1 for a unit above 3, a type above 67 or a type the console does not have; 2 for a type of
// the first two units on unit 2 or 3; 3 for an add-on type that is not enabled; 0 otherwise.
std::uint32_t fx_chkUsableFxType(std::uint8_t unit, std::uint8_t type, CElement** elements);

// 1 for a unit above 3, a type above 67, a type this console does not have, or an add-on type
// whose add-on is not enabled; 0 otherwise. Types of the first two units pass on every unit.
std::uint32_t fx_chkHugeFxType(std::uint8_t unit, std::uint8_t type, CElement** elements);

// The recall check of a type for a unit, with the units' current types beside it. Any unit or
// type outside the console's answers kFxNotAvailable.
int mem_FxTypeValidity(std::uint32_t unit, std::int32_t type, CElement** elements);
// The same for a set of four types, one per unit: the unit's own entry is checked.
int mem_FxTypeCombiValidity(std::uint32_t unit, const std::int32_t types[4], CElement** elements);
