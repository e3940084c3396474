/*
 * Keeps one set of reverb settings and turns it into the curves and knob times that are drawn.
 * Each setter limits its argument and stores it; those that shape the envelope or the reverb time
 * also pass it to the line of the current type. A new ratio or low frequency recomputes its shelf,
 * and SetRevTimeRatio then hands both shelves' combined gain at three frequencies to that line.
 * Only the current line receives settings, so a change of type replays them. The curve functions
 * read this state and write into buffers the caller owns.
 */
#include "graphs/RevShape.h"

#include "graphs/ReverbUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The high shelf of the reverb time turns at a fixed frequency; the low shelf's is a parameter.
constexpr double kHighShelfFrequency = 4000.0;
// The envelope lines are levels in dB below a 16-bit full scale.
constexpr double kFullScale = 96.0;
// FILTER::power's answer for a filter without response.
constexpr double kNoResponse = -100.0;
// The envelope and the reverb time are drawn at these frequencies: low, mid, high.
constexpr double kBandFrequency[3] = {100.0, 1000.0, 10000.0};

short clampShort(short v, short lo, short hi)
{
    return std::min(std::max(v, lo), hi);
}

// A ratio of tenths as a shelf gain in dB.
double ratioGain(short ratio)
{
    // A ratio of 10 gives 0 dB, 5 gives about -6 dB and 14 about +2.9 dB. The test keeps the
    // logarithm away from zero and negative ratios.
    const double r = ratio / 10.0;
    return r <= 0.0 ? kNoResponse : 20.0 * std::log10(r);
}

struct TypeCurves
{
    const AttackCurve* attack;
    const ReleaseCurve* release;
    short records;
};

// Indexed by reverb type, so the order must stay that of ReverbTypeBaseTable: hall, room, plate.
const TypeCurves kTypeCurves[kReverbTypeCount] = {
    {&HallAttackCurve, HallReleaseCurve, kHallReleaseCount},
    {&RoomAttackCurve, RoomReleaseCurve, kRoomReleaseCount},
    {&PlateAttackCurve, PlateReleaseCurve, kPlateReleaseCount},
};

} // namespace

RevShape::RevShape()
{
    // Every line is prepared here, so that a later change of type only moves m_current and replays
    // the settings. The user's settings are not applied yet.
    for (short type = 0; type < kReverbTypeCount; ++type) {
        RevLine& line = m_lines[type];
        const TypeCurves& curves = kTypeCurves[type];
        const ReverbTypeBase& base = ReverbTypeBaseTable[type];
        line.SetEnvelope(curves.attack, curves.release, curves.records);
        line.SetAtkMaxAdress();
        line.SetReleaseRate();
        line.SetBaseRevTime(type, base.roomSize, base.reverbTimeIndex);
        line.SetBaseDecayInit(base.decay);
    }
    m_current = &m_lines[0];
}

const RevLine& RevShape::GetRevLine(short type) const
{
    return m_lines[clampShort(type, 0, kReverbTypeCount - 1)];
}

void RevShape::SetReverbType(short type)
{
    // The limit keeps the index inside m_lines. The input filters are not replayed below, because
    // they belong to the shape and not to a line.
    m_reverbType = clampShort(type, 0, kReverbTypeCount - 1);
    m_current = &m_lines[m_reverbType];
    // The new line takes over every setting the shape holds.
    SetReverbTime_param(m_reverbTime);
    SetInitialDelay_param(m_initialDelayParam);
    SetRoomSize(m_roomSize);
    SetDecay(m_decay);
    SetHighRatio_param(m_highRatio);
    SetLowRatio_param(m_lowRatio);
    // This comes last because SetLowRatio_param computes the low shelf with the frequency held so
    // far, and this call renews both the frequency and the shelf. The replay also lifts fields
    // still at their initial 0 into range: a ratio of 0 becomes 1.
    SetLowFreq_param(m_lowFreq);
}

void RevShape::SetReverbTime_param(short index)
{
    m_reverbTime = clampShort(index, 0, kReverbTimeParamMax);
    m_current->SetReverbTime(m_reverbTime);
}

void RevShape::SetInitialDelay_param(short v)
{
    m_initialDelayParam = clampShort(v, 0, kInitialDelayParamMax);
    // The parameter counts tenths of a millisecond, so 205 gives 20.5 ms.
    m_initialDelay = truncateTowardZero(m_initialDelayParam + 0.5) / 10.0f;
    m_current->SetInitialDelay(m_initialDelay);
}

void RevShape::SetDiffusion(short v)
{
    // Stored for reading back; no curve here depends on it, and the same holds for the mix.
    m_diffusion = clampShort(v, 0, kDiffusionMax);
}

void RevShape::SetRoomSize(short v)
{
    m_roomSize = clampShort(v, 0, kRoomSizeMax);
    m_current->SetRoomSize(m_roomSize);
}

void RevShape::SetDecay(short v)
{
    m_decay = clampShort(v, 0, kDecayMax);
    m_current->SetDecayTime(m_decay);
}

void RevShape::SetHPF_param(short index)
{
    m_hpf = clampShort(index, kHPFParamMin, kHPFParamMax);
    // The limits of both input filters lie within the 61 entries of the table, so the limited
    // index can be used directly.
    m_hpfFrequency = FilterCutoffTable[m_hpf];
    m_hpfFilter.setDcfHPF(m_hpfFrequency, m_samplingRate);
}

void RevShape::SetLPF_param(short index)
{
    m_lpf = clampShort(index, kLPFParamMin, kLPFParamMax);
    m_lpfFrequency = FilterCutoffTable[m_lpf];
    m_lpfFilter.setDcfLPF(m_lpfFrequency, m_samplingRate);
}

void RevShape::SetHighRatio_param(short ratio)
{
    // The upper limit of 10 means 0 dB, so the high shelf can only shorten the reverb time, while
    // the low ratio goes to 14 and can lengthen it.
    m_highRatio = clampShort(ratio, kHighRatioMin, kHighRatioMax);
    m_highShelf.setCoefHIGS(kHighShelfFrequency, ratioGain(m_highRatio), m_samplingRate);
    m_current->SetHighRatio(m_highRatio);
    SetRevTimeRatio();
}

void RevShape::SetLowRatio_param(short ratio)
{
    m_lowRatio = clampShort(ratio, kLowRatioMin, kLowRatioMax);
    m_lowShelf.setCoefLOWS_A(m_lowFreqFrequency, ratioGain(m_lowRatio), m_samplingRate);
    m_current->SetLowRatio(m_lowRatio);
    SetRevTimeRatio();
}

void RevShape::SetLowFreq_param(short index)
{
    m_lowFreq = clampShort(index, kLowFreqParamMin, kLowFreqParamMax);
    // The frequency must be updated before the shelf is computed from it, and the shelf before
    // SetRevTimeRatio samples it.
    m_lowFreqFrequency = FilterCutoffTable[m_lowFreq];
    m_lowShelf.setCoefLOWS_A(m_lowFreqFrequency, ratioGain(m_lowRatio), m_samplingRate);
    SetRevTimeRatio();
}

void RevShape::SetMix(short v)
{
    m_mix = clampShort(v, kMixMin, kMixMax);
}

// Returns a linear factor for the reverb time, unlike inputFilterGain, which stays in dB. The two
// shelves act in series, so their dB values add: -6.02 dB in total halves the time. A sum of
// exactly -100 dB becomes 0 instead of 0.00001.
double RevShape::shelfGain(double f) const
{
    const double db = m_highShelf.power(f, m_samplingRate) + m_lowShelf.power(f, m_samplingRate);
    return db == kNoResponse ? 0.0 : std::pow(10.0, db / 20.0);
}

double RevShape::inputFilterGain(double f) const
{
    return m_hpfFilter.power(f, m_samplingRate) + m_lpfFilter.power(f, m_samplingRate);
}

void RevShape::SetRevTimeRatio()
{
    // Must run after every change to either shelf, or the line keeps stretching its release with
    // the old gains.
    m_current->SetLowShelfGain(float(shelfGain(kBandFrequency[0])));
    m_current->SetMidShelfGain(float(shelfGain(kBandFrequency[1])));
    m_current->SetHighShelfGain(float(shelfGain(kBandFrequency[2])));
}

void RevShape::SetTimeSpan(float ms)
{
    // The time step, span over count, is used as a divisor, so both values have to stay positive.
    if (std::isfinite(ms) && ms > 0.0f)
        m_timeSpan = ms;
}

void RevShape::SetPointCount(std::int32_t count)
{
    if (count > 0)
        m_pointCount = count;
}

// The buffer must hold m_pointCount values. A band outside 0 to 2 is taken to the nearest one.
void RevShape::GetEnvelopeLine(float* out, std::int32_t band)
{
    if (!out)
        return;
    band = std::min<std::int32_t>(std::max<std::int32_t>(band, 0), 2);
    const RevLine& line = *m_current;
    const double step = double(m_timeSpan) / m_pointCount;
    const double delay = line.GetInitialDelay();
    // The curve is shifted by less than a step so that the end of the attack, its peak, falls
    // on a sample rather than between two.
    const double attackEnd = double(line.GetAttackEnd()) + delay;
    // With 800 ms over 1024 points a step is 0.78125 ms. If the attack ends at 60 ms, delay
    // included, 76 whole steps make 59.375 ms and the phase is 0.625 ms, so sample 76 reads the
    // curve exactly at the attack's end.
    const double phase = attackEnd - truncateTowardZero(attackEnd / step) * step;
    // The band's filter gain is constant over time, so it shifts the whole line up or down
    // together with the full-scale offset.
    const double shaping = inputFilterGain(kBandFrequency[band]) - kFullScale;
    for (std::int32_t i = 0; i < m_pointCount; ++i) {
        const double t = i * step;
        double level = 0.0;
        // Samples before the initial delay keep level 0, the same floor that limits the decay, so
        // the line rests at the value of shaping on both sides.
        if (t >= delay)
            level = std::max<double>(line.GetEnvelope(short(band), float(t - delay + phase)), 0.0);
        out[i] = float(level + shaping);
    }
}

void RevShape::GetEnvelopeLine(std::int32_t band, float* out)
{
    GetEnvelopeLine(out, band);
}

namespace {

// The i-th of n frequencies from 20 Hz to 20 kHz on a logarithmic scale.
double curveFrequency(std::int32_t i, std::int32_t n)
{
    // Index 0 gives 20 Hz and n/2 about 632 Hz. Since the division is by n, the last sample, n -
    // 1, lies just below 20 kHz. The callers' loops do not run for n of 0 or less, so n is not
    // zero here.
    return 20.0 * std::exp(i * std::log(1000.0) / n);
}

} // namespace

void RevShape::GetFilterCurve(float* out, std::int32_t n)
{
    if (!out)
        return;
    for (std::int32_t i = 0; i < n; ++i)
        out[i] = float(std::max(inputFilterGain(curveFrequency(i, n)), -kFullScale));
}

void RevShape::GetReverbTimeCurve(float* out, std::int32_t n)
{
    if (!out)
        return;
    // Converted from seconds to milliseconds to match the delay. A time of 2 s, a shelf gain of
    // 0.5 and a delay of 20 ms give 1020 ms.
    const double rt = GetActualReverbTime(m_reverbType, m_roomSize, m_reverbTime) * 1000.0;
    for (std::int32_t i = 0; i < n; ++i)
        out[i] = float(shelfGain(curveFrequency(i, n)) * rt + m_initialDelay);
}

float RevShape::GetDecayEditNob()
{
    const double step = double(m_timeSpan) / m_pointCount;
    const double a = m_current->GetDecayEditNob();
    // Both times are cut to whole steps before they are compared. With a step of 0.78125 ms and a
    // delay of 20 ms the lower limit is 25 + 3 = 28 steps, or 21.875 ms; a knob at 100 ms stays at
    // step 128.
    const std::int32_t steps =
        std::max(truncateTowardZero(a / step), truncateTowardZero(m_initialDelay / step) + 3);
    return float(steps * step);
}
