#pragma once

#include <cstdint>
#include <memory>

// The vintage EQ keeps its settings at the console as 26 integer parameters of the effect
// element; its response model works with physical values (hertz, decibels, quality factor, band
// type, on/off) addressed by an effect parameter index of its own. A scale converts one console
// parameter's integer into its physical value and back; the tables below tie the two numberings
// together and give each effect index its physical range and kind of scale.
class VEQParam
{
public:
    enum Kind : int32_t
    {
        Linear = 0,
        Logarithmic = 1,
        Identity = 2,
        FrequencyTable = 3
    };

    // One row of the range table per effect parameter index.
    struct Range
    {
        float physicalMinimum;
        float physicalMaximum;
        float unused;
        int32_t kind;
    };

    static constexpr int kConsoleParameters = 26;
    static constexpr int kEffectParameters = 38;
    static constexpr int kFrequencySteps = 137;

    // Every scale is made from its console parameter's range and its physical one.
    VEQParam(int consoleMin, int consoleMax, float physMin, float physMax)
        : m_consoleMin(consoleMin), m_consoleMax(consoleMax), m_physMin(physMin), m_physMax(physMax)
    {
    }
    virtual ~VEQParam() = default;

    virtual float toEffect(int v) const = 0;
    virtual int toMem(float x) const = 0;

    // A new scale of the given kind; null for a kind that has none.
    static std::unique_ptr<VEQParam> createParam(int kind, int consoleMin, int consoleMax,
                                                 float physMin, float physMax);

    // The effect index of console index i (kEffectParam(i + 1)); -1 outside 0 ... 25.
    static int memAPI2Effect(int i);
    // The first console index that gives effect index e; -1 when none does.
    static int effect2MemAPI(int e);
    // The range table's row of effect index e; null outside 0 ... 37.
    static const Range* paramRange(int e);
    // The frequency of step i, 10^(1.2 + i/40) Hz: 40 steps a decade from 15.85 Hz.
    static double frequencyStep(int i);

    int consoleMinimum() const { return m_consoleMin; }
    int consoleMaximum() const { return m_consoleMax; }
    float physicalMinimum() const { return m_physMin; }
    float physicalMaximum() const { return m_physMax; }

protected:
    // Where v lies in the console range, 0 at the minimum and 1 at the maximum.
    float consoleFraction(int v) const;

    int32_t m_consoleMin;
    int32_t m_consoleMax;
    float m_physMin;
    float m_physMax;
};

// Levels and switches: the console range spread evenly over the physical one.
class LinearVEQParam : public VEQParam
{
public:
    using VEQParam::VEQParam;
    float toEffect(int v) const override;
    int toMem(float x) const override;
};

// Quality factors: equal console steps are equal ratios.
class LogVEQParam : public VEQParam
{
public:
    using VEQParam::VEQParam;
    float toEffect(int v) const override;
    int toMem(float x) const override;
};

// Band types: the console value is the physical value.
class NullVEQParam : public VEQParam
{
public:
    using VEQParam::VEQParam;
    float toEffect(int v) const override;
    int toMem(float x) const override;
};

// Band frequencies: the console value is a step of the frequency table.
class FreqTblVEQParam : public VEQParam
{
public:
    using VEQParam::VEQParam;
    float toEffect(int v) const override;
    int toMem(float x) const override;
};
