#pragma once

#include "graphs/ReverbTables.h"

#include <cstdint>
#include <vector>

// The envelope of one reverb type: its fixed attack-and-release curve, sampled once into a table
// of one level in dB per millisecond, and the time warp that stretches it to the reverb time,
// room size and decay the user sets. The attack part is scaled alone, so that a longer decay
// setting lengthens the rise; the release part of each band (low, mid, high) is stretched by the
// reverb time that band's shelf gain gives. Times are milliseconds of the display unless said
// otherwise.
class RevLine
{
public:
    RevLine();

    RevLine(const RevLine&) = delete;
    RevLine& operator=(const RevLine&) = delete;

    // Set-up, once per type: the curves and the table, the attack length, the last rate, the
    // base reverb time (the type, its base room size and base reverb-time index) and the base
    // decay with the attack's share of the base reverb time.
    void SetEnvelope(const AttackCurve* attack, const ReleaseCurve* release, short records);
    void SetAtkMaxAdress();
    void SetReleaseRate();
    void SetBaseRevTime(short type, short room, short index);
    void SetBaseDecayInit(short decay);

    // The user's settings; each recomputes the warp.
    void SetReverbTime(short index);
    void SetRoomSize(short room);
    void SetDecayTime(short decay);
    // The linear gains of the reverb-time shelves at 10 kHz, 1 kHz and 100 Hz; each recomputes
    // the warp.
    void SetHighShelfGain(float gain);
    void SetMidShelfGain(float gain);
    void SetLowShelfGain(float gain);
    // The ratio settings (1 to 10, 1 to 14), for the knob positions alone.
    void SetHighRatio(short ratio);
    void SetLowRatio(short ratio);
    // The initial delay in ms, which every knob position includes.
    void SetInitialDelay(float ms);
    void CalcRatio();

    // Table entry: the level in dB of the curve at a millisecond of the table.
    float CalcEnvelope(std::int32_t ms) const;
    // The level in dB at a time after the initial delay, for band 0 low, 1 mid, 2 high.
    float GetEnvelope(short band, float ms) const;

    // Knob positions on the time axis, each including the initial delay.
    float GetReverbTimeEditNob() const;
    float GetIRoomSizeEditNob() const;
    float GetDecayEditNob() const;
    float GetHighRatioNob() const;
    float GetLowRatioNob() const;
    float GetInitialDelayEditNob() const;

    // The settings that put a knob at a time, each taken into its range.
    short GetReverbTimeParam(float ms) const;
    short GetRoomSizeParam(float ms) const;
    short GetDecayParam(float ms) const;
    short GetHighRatioParam(float ms) const;
    short GetLowRatioParam(float ms) const;
    short GetInitialDelayParam(float ms) const;
    float GetRoomSizeParam_Float(float ms) const;
    float GetHighRatioParam_Float(float ms) const;
    float GetLowRatioParam_Float(float ms) const;

    // The state the warp holds, for drawing and for tests.
    std::int32_t GetTableLength() const { return m_tableLength; }
    float GetAttackLength() const { return m_attackLength; }
    float GetAttackEnd() const { return m_attackEnd; }
    float GetAttackTimeScale() const { return m_attackTimeScale; }
    float GetBandRatio(short band) const;
    float GetBandOffset(short band) const;
    float GetReleaseRate() const { return m_releaseRate; }
    float GetInitialDelay() const { return m_initialDelay; }
    float GetBaseReverbTime() const { return m_baseReverbTime; }
    float GetAttackShare() const { return m_attackShare; }
    // The reverb time in ms at the present settings.
    double GetActualReverbTimeMs() const;

private:
    static short clampBand(short band);
    // The room size, unrounded and unlimited, whose room-size knob sits at a time.
    double roomSizeAt(float ms) const;

    std::int32_t m_tableLength = 0;
    float m_attackLength = 0.0f;
    const AttackCurve* m_attackCurve = nullptr;
    const ReleaseCurve* m_releaseCurve = nullptr;
    short m_releaseCount = 0;
    std::vector<float> m_envelope;
    float m_attackTimeScale = 1.0f;
    float m_bandRatio[3] = {1.0f, 1.0f, 1.0f};
    float m_bandOffset[3] = {0.0f, 0.0f, 0.0f};
    float m_attackEnd = 0.0f;
    float m_releaseRate = 0.0f;
    float m_initialDelay = 0.0f;
    float m_baseReverbTime = 0.0f;
    float m_attackShare = 0.0f;
    float m_samplingRate = 44100.0f;
    short m_reverbTimeIndex = 0;
    short m_roomSize = 0;
    short m_decay = 0;
    short m_highRatio = 10;
    short m_lowRatio = 10;
    short m_type = 0;
    short m_baseReverbTimeIndex = 0;
    short m_baseRoomSize = 0;
    short m_baseDecay = 0;
    // The shelf gains at 10 kHz, 1 kHz and 100 Hz: high, mid, low.
    float m_shelfGain[3] = {1.0f, 1.0f, 1.0f};
};
