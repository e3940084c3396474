#pragma once

// The effect types the display's own rules single out, by their number in the type table.
namespace FxTypeNumber {
constexpr int kFreeze = 41;
constexpr int kReverb51 = 43;
constexpr int kAutoPan51 = 45;
constexpr int kMultiBandDyna = 49;
constexpr int kComp51 = 50;
constexpr int kCompand51 = 51;
constexpr int kOsprey = 52;
constexpr int kOspreys = 53;
constexpr int kKestrel = 54;
constexpr int kKestrels = 55;
constexpr int kFerrule = 56;
constexpr int kReelhaus = 57;
constexpr int kRoomEr = 62;
constexpr int kAutoDoppler = 63;
constexpr int kFieldRotation = 64;
} // namespace FxTypeNumber
