#pragma once

#include "graphs/CEqAll.h"

#include <array>
#include <cstdint>
#include <memory>

class CNLClassA;
class FILTER;
class FILTER2PEQ;
class MyVuMater;

// A software model of the console's vintage six-band equaliser: band 1 a low band (high-pass,
// DC cut or low shelf), bands 2 to 5 peaking bands, band 6 a high band (low-pass, smoother or
// high shelf). It keeps the effect's settings as physical values, designs every band for the
// current sampling rate and answers the response in dB at a frequency, for the whole
// equaliser or one band, in closed form. It also carries the effect's two-channel sample
// processor, with the analog and the class-A circuit and a level meter per channel.
//
// The settings are public: the graph reads the bands' gains, Q, frequencies, types and on flags
// to place its markers; they change only through setParameter, which designs what they feed.
class CVEQ
{
public:
    // Effect parameter indices of setParameter.
    enum Parameter : int32_t
    {
        kCircuit = 0,
        kReset = 1,
        kInputLevel = 2,
        kBand1Type = 3,
        kBand1On = 4,
        kBand1Gain = 5,
        kBand1Frequency = 6,
        kBand2On = 7,
        kBand2Gain = 8,
        kBand2Q = 9,
        kBand2Frequency = 10,
        kBand3On = 11,
        kBand3Gain = 12,
        kBand3Q = 13,
        kBand3Frequency = 14,
        kBand4On = 15,
        kBand4Gain = 16,
        kBand4Q = 17,
        kBand4Frequency = 18,
        kBand5On = 19,
        kBand5Gain = 20,
        kBand5Q = 21,
        kBand5Frequency = 22,
        kBand6Type = 23,
        kBand6On = 24,
        kBand6Gain = 25,
        kBand6Frequency = 26,
        kOutputLevel = 27,
        kClassAPlacement = 28,
        kEmphasisFrequency = 29,
        kEmphasisGain = 30,
        kSquareMix = 31,
        kDrive = 32,
        kClassAOutput = 33,
        kTapeSwitch = 34,
        kTransistorSwitch = 35,
        kPresetSampleRate = 36,
    };
    // The last index setParameter acts on; a preset holds one more, its sampling rate.
    static constexpr int kLastParameter = kTransistorSwitch;
    static constexpr int kPresetValues = kPresetSampleRate + 1;

    // Band 1 and band 6 types.
    enum BandType : int16_t
    {
        kPassFilter = 0,
        kOnePole = 1,
        kFirstOrderShelf = 2,
        kSecondOrderShelf = 3,
    };

    CVEQ();
    ~CVEQ();
    CVEQ(const CVEQ&) = delete;
    CVEQ& operator=(const CVEQ&) = delete;

    // Takes effect at the next design: a rate change is followed by every parameter again.
    void setSampleRate(double fs);
    void setParameter(long index, float value);

    // The response in dB at f: which 0 the whole equaliser (the bands that are on), 1 ... 6 that
    // band alone whether on or not, 0 dB for any other number.
    double filterPower(double f, short which) const;

    void FirstEQSet(FILTER* filter, double f, double fs, double gain);
    void LastEQSet(FILTER* filter, double f, double fs, double gain);

    // Band 1 ... 6; -1 for another number.
    short GetEqSwValue(short band) const;
    double GetEqFreqValue(short band) const;
    double GetEqLevValue(short band) const;
    // Band 2 ... 5; -1 for another number.
    double GetEqQValue(short band) const;

    // One block of two channels: in[0], in[1] to out[0], out[1].
    void DoProcess(float** in, float** out, long frames);
    double filterMainAnalog(double x, CEqAll* set);
    double filterMainClassA(double x, CEqAll* set, CNLClassA* stage);
    void suspend();
    void resume();

    // The meter position 0 ... 1 of a linear peak: eleven 3-dB steps up from -31.6 dB.
    static double _peak2db(double x);

    const CEqAll* channelA() const { return &m_setA; }
    const CEqAll* channelB() const { return &m_setB; }
    // Channel 0 (A) or 1 (B); null for another number.
    const CNLClassA* classAStage(int channel) const;
    const MyVuMater* meter(int channel) const;

    double samplingRate = 44100.0;
    // 0 class A, any other value analog.
    int16_t circuit = 0;
    double band1Gain = 0.0;
    double band1Frequency = 100.0;
    double band2Gain = 0.0;
    double band2Q = 1.0;
    double band2Frequency = 200.0;
    double band3Gain = 0.0;
    double band3Q = 1.0;
    double band3Frequency = 400.0;
    double band4Gain = 0.0;
    double band4Q = 1.0;
    double band4Frequency = 800.0;
    double band5Gain = 0.0;
    double band5Q = 1.0;
    double band5Frequency = 1600.0;
    double band6Gain = 0.0;
    double band6Frequency = 3200.0;
    // Linear factors.
    double inputGain = 1.0;
    double outputGain = 1.0;
    // BandType; any value above 2 is the second-order shelf.
    int16_t band1Type = kFirstOrderShelf;
    int16_t band6Type = kFirstOrderShelf;
    int16_t band1On = 1;
    int16_t band2On = 1;
    int16_t band3On = 1;
    int16_t band4On = 1;
    int16_t band5On = 1;
    int16_t band6On = 1;

private:
    std::unique_ptr<FILTER> m_band1A;
    std::unique_ptr<FILTER> m_band1B;
    // Per band 2 ... 5, channel A then channel B.
    std::array<std::unique_ptr<FILTER2PEQ>, 8> m_sections;
    std::unique_ptr<FILTER> m_band6A;
    std::unique_ptr<FILTER> m_band6B;
    CEqAll m_setA;
    CEqAll m_setB;
    std::unique_ptr<CNLClassA> m_stageA;
    std::unique_ptr<CNLClassA> m_stageB;

public:
    // 0: the non-linear stage takes only the boost signal; other: the whole equaliser output.
    int16_t classAPlacement = 0;
    double emphasisFrequency = 1000.0;
    double emphasisGain = 0.0;
    double squareMix = 0.0;
    // Linear factors.
    double drive = 1.0;
    double classAOutput = 1.0;
    // 0 means the stage is active.
    int16_t tapeSwitch = 0;
    int16_t transistorSwitch = 0;

private:
    std::unique_ptr<MyVuMater> m_meterA;
    std::unique_ptr<MyVuMater> m_meterB;
    // The dither of the sample being processed; the class-A circuit adds it inside its stage.
    double m_dither = 0.0;

    void resetBands();
    void redesignBand(int band);
    void redesignEmphasis();
    void redesignAll();
    // The shared node of the peaking bands for input x, with the boost bands' sum beside it;
    // commits the node to every band that is on.
    double peakingNode(double x, CEqAll* set, double& boost);
};
