#pragma once

#include <cstdint>

// The constant data of the reverb shapes, written at build time from graphs/data/reverbtables.txt.

// The reverb times the console's reverb-time parameter selects, in seconds.
inline constexpr int kReverbTimeCount = 70;
extern const float ReverbTimeTable[kReverbTimeCount];

// The cut-off frequencies the console's filter parameters select, in Hz.
inline constexpr int kFilterCutoffCount = 61;
extern const float FilterCutoffTable[kFilterCutoffCount];

// The rise of a reverb's envelope: its length in samples and its slope in amplitude per sample,
// on a 16-bit sample scale.
struct AttackCurve
{
    std::int32_t length;
    double slope;
};

// One stretch of a reverb's decay: the amplitude it starts at and its rate in nepers per sample.
// Each record covers kReleaseRecordSamples samples; the last one goes on for ever.
struct ReleaseCurve
{
    std::int32_t start;
    double rate;
};

inline constexpr int kReleaseRecordSamples = 4000;

extern const AttackCurve HallAttackCurve;
extern const AttackCurve RoomAttackCurve;
extern const AttackCurve PlateAttackCurve;

inline constexpr int kHallReleaseCount = 19;
inline constexpr int kRoomReleaseCount = 5;
inline constexpr int kPlateReleaseCount = 23;
extern const ReleaseCurve HallReleaseCurve[kHallReleaseCount];
extern const ReleaseCurve RoomReleaseCurve[kRoomReleaseCount];
extern const ReleaseCurve PlateReleaseCurve[kPlateReleaseCount];

// The settings at which a reverb type's envelope was measured; every time conversion is taken
// relative to them.
struct ReverbTypeBase
{
    std::int16_t roomSize;
    std::int16_t reverbTimeIndex;
    std::int16_t decay;
};

// Hall 0, room 1, plate 2.
inline constexpr int kReverbTypeCount = 3;
extern const ReverbTypeBase ReverbTypeBaseTable[kReverbTypeCount];
