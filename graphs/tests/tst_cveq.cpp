// The vintage EQ's model: its settings from the effect parameters, the responses of its bands
// and of the whole equaliser against the analog prototypes they are designed from, and its
// sample processor.
#include "graphs/CNLClassA.h"
#include "graphs/CVEQ.h"
#include "graphs/FILTER.h"
#include "graphs/MyVuMater.h"
#include "graphs/VEQPreset.h"

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <vector>

#include <QtTest>

namespace {

using Complex = std::complex<double>;
// Effect parameter index and value, applied in order.
using Settings = std::vector<std::pair<int, float>>;

const double kPi = 3.141592653589793;
// The middle coefficient of a Butterworth quadratic s^2 + sqrt2 K s + K^2. At s = jK the outer
// terms cancel and sqrt2 K^2 remains, so a pass filter built on it is down by sqrt2, which is
// 3.0103 dB, at its corner.
const double kSqrt2 = 1.4142135623730951;

// Turns a level in dB into a factor on the samples, twenty dB to a factor of ten: 6 gives 1.99526,
// -20 gives 0.1 and 0 gives 1.
double amplitude(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

// std::norm is the squared magnitude, hence 10 and not 20 before the logarithm. Multiplying
// complex responses adds their decibels, which the expected values of cascaded bands rely on.
double decibels(Complex h)
{
    return 10.0 * std::log10(std::norm(h));
}

// The bilinear transform maps f to the analog frequency tan(pi f / fs); a design at f0 puts its
// corner at K = tan(pi f0 / fs). Each prototype below is evaluated at s = j tan(pi f / fs).
Complex jw(double f, double fs)
{
    // Meaningful below half the rate: at fs/4 the tangent is 1, towards fs/2 it grows without
    // bound and past it the sign turns negative.
    return Complex(0.0, std::tan(kPi * f / fs));
}

// The same tangent as in jw, so reading a prototype at its own design frequency gives s = jK
// exactly, up to rounding, and the s^2 and K^2 terms cancel.
double warped(double f, double fs)
{
    return std::tan(kPi * f / fs);
}

// The peaking band: 1 + k H for a boost, 1 / (1 + k H) for a cut, H the band-pass
// (K/Q) s / (s^2 + (K/Q) s + K^2).
Complex bandPass(double f, double f0, double q, double fs)
{
    const Complex s = jw(f, fs);
    const double K = warped(f0, fs);
    // At the centre s^2 + K^2 is 0 and the quotient is 1 whatever the Q, so a band reaches its
    // full gain there. A larger Q narrows the band around that point.
    return (K / q) * s / (s * s + (K / q) * s + K * K);
}

// The sign of the gain picks the form and its size sets k. With 12 dB, k is 2.981 and the centre
// reads 1 + k = 3.981, which is +12 dB; with -12 dB the reciprocal gives -12 dB, so a cut is the
// exact mirror of the boost.
Complex peaking(double f, double f0, double q, double gain, double fs)
{
    const Complex h = 1.0 + (amplitude(std::fabs(gain)) - 1.0) * bandPass(f, f0, q, fs);
    return gain < 0 ? 1.0 / h : h;
}

// The first-order low shelf, its pole and zero a decade up on the warped axis: V (s + K) /
// (V s + K) for a boost, (s + V K) / (s + K) with V below 1 for a cut.
Complex lowShelf(double f, double f0, double gain, double fs)
{
    const Complex s = jw(f, fs);
    // The factor of ten keeps the shelf near its full gain at the nominal frequency. For +12 dB
    // read at 100 Hz with f0 at 100 Hz, s is 0.1j K and the result is about 11.4 dB.
    const double K = 10.0 * warped(f0, fs);
    // The signed gain is used here, unlike in the other shelves: V is below 1 for a cut. In both
    // forms the response is V at s = 0 and tends to 1 as s grows.
    const double V = amplitude(gain);
    return gain >= 0 ? V * (s + K) / (V * s + K) : (s + V * K) / (s + K);
}

// The second-order low shelf, half a decade up: the Butterworth quadratic over the one moved
// down by sqrt V for a boost, the other way round for a cut.
Complex lowShelf2(double f, double f0, double gain, double fs)
{
    const Complex s = jw(f, fs);
    const double K = std::sqrt(10.0) * warped(f0, fs);
    // V comes from the size of the gain and the choice of numerator supplies the sign. At s = 0
    // the boost is K^2 / (K^2 / V) = V and the cut 1/V; far above the corner both tend to 1.
    const double V = amplitude(std::fabs(gain));
    const Complex plain = s * s + kSqrt2 * K * s + K * K;
    const Complex down = s * s + kSqrt2 * K / std::sqrt(V) * s + K * K / V;
    return gain >= 0 ? plain / down : down / plain;
}

// The first-order high shelf a decade down: V (s + K) / (s + V K) for a boost, and its mirror.
Complex highShelf(double f, double f0, double gain, double fs)
{
    const Complex s = jw(f, fs);
    const double K = 0.1 * warped(f0, fs);
    // V is at least 1 for either sign. At s = 0 both forms give 1, leaving the lows alone, and for
    // large s the boost tends to V and the cut to 1/V.
    const double V = amplitude(std::fabs(gain));
    return gain >= 0 ? V * (s + K) / (s + V * K) : (s + V * K) / (V * (s + K));
}

// The second-order high shelf half a decade down: V times the Butterworth quadratic over the
// one moved up by sqrt V for a boost, and its inverse for a cut.
Complex highShelf2(double f, double f0, double gain, double fs)
{
    const Complex s = jw(f, fs);
    const double K = warped(f0, fs) / std::sqrt(10.0);
    const double V = amplitude(std::fabs(gain));
    const Complex plain = s * s + kSqrt2 * K * s + K * K;
    // Scaling K by sqrt V multiplies the constant term by V. That cancels the V in front of the
    // plain quadratic at s = 0, so the lows stay at 0 dB while the highs reach V for a boost or
    // 1/V for a cut.
    const Complex up = s * s + kSqrt2 * std::sqrt(V) * K * s + V * K * K;
    return gain >= 0 ? V * plain / up : up / (V * plain);
}

// Second-order Butterworth high- and low-pass.
Complex highPass(double f, double f0, double fs)
{
    const Complex s = jw(f, fs);
    const double K = warped(f0, fs);
    // At f0 the numerator is -K^2 and the denominator j sqrt2 K^2, which gives -3.0103 dB. The
    // band rows use that figure for the corner.
    return s * s / (s * s + kSqrt2 * K * s + K * K);
}

// Shares its denominator with highPass and keeps the constant term instead of s^2, so the two are
// equally far down, 3.0103 dB, at a common corner.
Complex lowPass(double f, double f0, double fs)
{
    const Complex s = jw(f, fs);
    const double K = warped(f0, fs);
    return K * K / (s * s + kSqrt2 * K * s + K * K);
}

// The one-pole sections with c = 1 - e^(-2 pi f0 / fs): a DC cut g (1 - z^-1) / (1 - g z^-1)
// with g = 1 - c/2, and a smoother c / (1 - (1 - c) z^-1).
Complex zInverse(double f, double fs)
{
    // A delay of one sample at the true frequency. The one-pole sections are written directly in
    // z, so no tangent warping applies to them.
    return std::polar(1.0, -2.0 * kPi * f / fs);
}

Complex dcCut(double f, double f0, double fs)
{
    // Equal to (1 + e^(-2 pi f0 / fs)) / 2, so it lies between 0.5 and 1 for a positive f0 and the
    // pole stays inside the unit circle. The numerator 1 - z^-1 removes a constant signal
    // altogether.
    const double g = 1.0 - (1.0 - std::exp(-2.0 * kPi * f0 / fs)) / 2.0;
    return g * (1.0 - zInverse(f, fs)) / (1.0 - g * zInverse(f, fs));
}

Complex smoother(double f, double f0, double fs)
{
    // At 0 Hz the delay is 1 and the quotient is c / c = 1, so the lows pass at 0 dB. A higher f0
    // brings c nearer to 1 and smooths less.
    const double c = 1.0 - std::exp(-2.0 * kPi * f0 / fs);
    return c / (1.0 - (1.0 - c) * zInverse(f, fs));
}

// Sends the whole preset in index order. Index 1 resets the model before the later values arrive,
// so a used model ends in the same settings as a new one. Index 36, the preset's rate, is ignored
// by the model, so a rate given beforehand with setSampleRate survives this call.
void loadInit(CVEQ& model)
{
    for (int i = 0; i < CVEQ::kPresetValues; ++i)
        model.setParameter(i, VEQPresets::Default.values[i]);
}

// A later pair for the same index wins, and the pairs reach the model in the order written.
// Indices that are not named keep the values they had, usually those of the preset.
void applySettings(CVEQ& model, const Settings& settings)
{
    for (const auto& [index, value] : settings)
        model.setParameter(index, value);
}

// Everything a caller can read of the model: its settings and its responses.
std::vector<double> snapshot(const CVEQ& model)
{
    // Callers compare two of these lists with ==, so the elements must match exactly and a NaN in
    // one would make it differ even from itself.
    std::vector<double> all = {model.samplingRate,
                               double(model.circuit),
                               model.inputGain,
                               model.outputGain,
                               double(model.band1Type),
                               double(model.band6Type),
                               double(model.classAPlacement),
                               model.emphasisFrequency,
                               model.emphasisGain,
                               model.squareMix,
                               model.drive,
                               model.classAOutput,
                               double(model.tapeSwitch),
                               double(model.transistorSwitch)};
    // Bands 1 and 6 have no Q and contribute a constant -1 there; the uniform loop keeps every
    // band at four entries.
    for (short band = 1; band <= 6; ++band) {
        all.push_back(model.GetEqSwValue(band));
        all.push_back(model.GetEqLevValue(band));
        all.push_back(model.GetEqFreqValue(band));
        all.push_back(model.GetEqQValue(band));
    }
    // These readings come from the designed coefficients, so they catch a setting that was stored
    // without a redesign, or a redesign without a stored setting. Response 0 is the whole
    // equaliser and 1 to 6 the single bands.
    for (double f : {30.0, 400.0, 2500.0, 15000.0})
        for (short which = 0; which <= 6; ++which)
            all.push_back(model.filterPower(f, which));
    return all;
}

// A steady sine through the processor: its peak once the filters have settled.
double steadyPeak(CVEQ& model, double f, double level)
{
    // One second of samples. At 400 Hz and 44100 the sine repeats after 441 samples and so meets
    // 441 different phases, which puts the largest sample within 0.003 percent of the true crest.
    const int frames = int(model.samplingRate);
    std::vector<float> a(frames);
    std::vector<float> b(frames);
    for (int n = 0; n < frames; ++n)
        a[n] = b[n] = float(level * std::sin(2 * kPi * f * n / model.samplingRate));
    float* in[2] = {a.data(), b.data()};
    std::vector<float> outA(frames);
    std::vector<float> outB(frames);
    float* out[2] = {outA.data(), outB.data()};
    model.DoProcess(in, out, frames);
    double peak = 0.0;
    // The first half second is left out, because the filters start with a transient that can
    // exceed the steady level.
    for (int n = frames / 2; n < frames; ++n) {
        peak = std::max(peak, double(std::fabs(outA[n])));
        // Both channels run the same settings.
        if (outA[n] != outB[n])
            return -1.0;
    }
    // The -1 returned above for differing channels can't pass for a peak: the logarithm of a
    // negative ratio is NaN and fails its comparison, and in the linear comparison it lies far
    // outside the tolerance.
    return peak;
}

} // namespace

// Lets Settings travel through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand outside any namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(Settings)

class tst_CVEQ : public QObject
{
    Q_OBJECT

private slots:
    // The model before any parameter has arrived. Its emphasis values, 1000 Hz and 0 dB, differ
    // from the preset's 307.4 Hz and 10.53 dB, so a caller that wants the preset's voicing has to
    // load it.
    void construction()
    {
        CVEQ model;
        QCOMPARE(model.samplingRate, 44100.0);
        QCOMPARE(model.circuit, int16_t(0));
        const double frequencies[6] = {100, 200, 400, 800, 1600, 3200};
        for (short band = 1; band <= 6; ++band) {
            QCOMPARE(model.GetEqLevValue(band), 0.0);
            QCOMPARE(model.GetEqFreqValue(band), frequencies[band - 1]);
            QCOMPARE(model.GetEqSwValue(band), short(1));
            // -1 is the getters' answer where there is no such value, and the two outer bands have
            // no Q.
            QCOMPARE(model.GetEqQValue(band), band == 1 || band == 6 ? -1.0 : 1.0);
        }
        QCOMPARE(model.band1Type, int16_t(CVEQ::kFirstOrderShelf));
        QCOMPARE(model.band6Type, int16_t(CVEQ::kFirstOrderShelf));
        QCOMPARE(model.inputGain, 1.0);
        QCOMPARE(model.outputGain, 1.0);
        QCOMPARE(model.emphasisFrequency, 1000.0);
        QCOMPARE(model.emphasisGain, 0.0);
        QCOMPARE(model.drive, 1.0);
        QCOMPARE(model.classAOutput, 1.0);
        QCOMPARE(model.classAStage(0)->sampleRate(), 44100.0);
        QCOMPARE(model.classAStage(1)->sampleRate(), 44100.0);
        QCOMPARE(model.meter(0)->sampleRate(), 44100.0);
        // There are two channels, 0 and 1; an index on either side of them gives a null pointer,
        // which callers can test.
        QVERIFY(!model.classAStage(2));
        QVERIFY(!model.meter(-1));
        // The two channels have filters of their own.
        QVERIFY(model.channelA()->band1 != model.channelB()->band1);
        QVERIFY(model.channelA()->band3 != model.channelB()->band3);
        // Nothing is designed yet: the low and high bands pass nothing, the peaking bands no
        // band-pass.
        QCOMPARE(model.filterPower(1000, 1), -100.0);
        QCOMPARE(model.filterPower(1000, 6), -100.0);
        // A peaking band is 1 + k H, so with no band-pass H is 0 and the band reads 0 dB. A low or
        // high band has no such direct path and reads the floor of -100 dB.
        QCOMPARE(model.filterPower(1000, 3), 0.0);
    }

    // The "Init" preset: flat everywhere with both outer bands first-order shelves at 0 dB, and
    // the class-A stage's voicing.
    void initPreset()
    {
        // Two C strings are compared by their text here, not by their addresses.
        QCOMPARE(VEQPresets::Default.name, "Init");
        CVEQ model;
        loadInit(model);
        // 22000 Hz lies above 0.48 of the rate (21168 Hz), so the last entry also passes through
        // the limit on the reading frequency.
        for (double f : {10.0, 20.0, 100.0, 440.0, 1000.0, 3200.0, 10000.0, 20000.0, 22000.0})
            for (short which = 0; which <= 6; ++which)
                QVERIFY2(std::fabs(model.filterPower(f, which)) < 1e-9,
                         qPrintable(QStringLiteral("%1 Hz, band %2").arg(f).arg(which)));
        QCOMPARE(model.circuit, int16_t(0));
        // The value reached the model as a float, and 307.4f widened to double is not the double
        // 307.4. The expected value has to take the same path, or the comparison, which allows
        // about one part in 10^12, would fail.
        QCOMPARE(model.emphasisFrequency, double(307.4f));
        QCOMPARE(model.emphasisGain, double(10.53f));
        QCOMPARE(model.squareMix, double(0.029f));
        // Drive and output are held as factors, not decibels: -1.32 dB is 10^(-0.066) = 0.8590 and
        // 1.84 dB is 10^0.092 = 1.2359.
        QVERIFY(std::fabs(model.drive - 0.8590135) < 1e-6);
        QVERIFY(std::fabs(model.classAOutput - 1.2359474) < 1e-6);
        for (int channel : {0, 1}) {
            const CNLClassA* stage = model.classAStage(channel);
            QCOMPARE(stage->emphasisGain(), double(10.53f));
            QCOMPARE(stage->squareMix(), double(0.029f));
            // The emphasis pair: the pre-filter takes the lows down by the gain, the post-filter
            // puts them back.
            QVERIFY(std::fabs(stage->preFilter()->power(0.1, 44100) + 10.53) < 1e-4);
            // 0.1 Hz is far below the emphasis frequency of 307.4 Hz, so each shelf shows its full
            // gain there, and the two gains cancel.
            QVERIFY(std::fabs(stage->postFilter()->power(0.1, 44100) - 10.53) < 1e-4);
        }
    }

    // Each row sends one parameter to a model holding the preset and names the field that must
    // show it. Levels become amplitude factors, with -100 dB and below meaning exactly off; types
    // and switches lose their fraction; gains, frequencies and Q are kept as given.
    void conversions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::newRow("input level -100 dB is off") << 2 << -100.0f << "input" << 0.0;
        QTest::newRow("input level below -100 dB is off") << 2 << -120.0f << "input" << 0.0;
        QTest::newRow("input level +6 dB") << 2 << 6.0f << "input" << 1.9952623149688795;
        QTest::newRow("input level -20 dB") << 2 << -20.0f << "input" << 0.1;
        QTest::newRow("output level 0 dB") << 27 << 0.0f << "output" << 1.0;
        QTest::newRow("output level -100 dB is off") << 27 << -100.0f << "output" << 0.0;
        QTest::newRow("output level +20 dB") << 27 << 20.0f << "output" << 10.0;
        QTest::newRow("drive -6 dB") << 32 << -6.0f << "drive" << 0.5011872336272722;
        QTest::newRow("drive -100 dB is off") << 32 << -100.0f << "drive" << 0.0;
        QTest::newRow("class-A output +12 dB") << 33 << 12.0f << "classAOutput" << 3.98107170553497;
        QTest::newRow("circuit truncated") << 0 << 1.9f << "circuit" << 1.0;
        // Tells truncation from rounding down: -1.5 becomes -1, where a floor would give -2.
        QTest::newRow("circuit truncated toward zero") << 0 << -1.5f << "circuit" << -1.0;
        QTest::newRow("band 1 type truncated") << 3 << 2.99f << "band1Type" << 2.0;
        QTest::newRow("band 6 type 3") << 23 << 3.0f << "band6Type" << 3.0;
        // A switch is truncated, not rounded, so anything from 0 up to just below 1 counts as off.
        QTest::newRow("band 1 on 0.7 is off") << 4 << 0.7f << "on1" << 0.0;
        QTest::newRow("band 4 on") << 15 << 0.0f << "on4" << 0.0;
        QTest::newRow("band 6 on") << 24 << 0.0f << "on6" << 0.0;
        QTest::newRow("band 2 gain") << 8 << -7.5f << "gain2" << -7.5;
        QTest::newRow("band 5 gain") << 20 << 3.25f << "gain5" << 3.25;
        QTest::newRow("band 3 Q") << 13 << 4.0f << "q3" << 4.0;
        QTest::newRow("band 4 frequency") << 18 << 1234.0f << "f4" << 1234.0;
        QTest::newRow("band 1 gain") << 5 << 4.5f << "gain1" << 4.5;
        QTest::newRow("band 6 frequency") << 26 << 8000.0f << "f6" << 8000.0;
        QTest::newRow("class-A placement truncated") << 28 << 1.5f << "placement" << 1.0;
        QTest::newRow("square mix") << 31 << 0.05f << "squareMix" << double(0.05f);
        QTest::newRow("tape switch") << 34 << 1.0f << "tape" << 1.0;
        QTest::newRow("transistor switch") << 35 << 1.0f << "transistor" << 1.0;
        // 1000000 does not fit in 16 bits and is held at 32767, the largest value there, as
        // truncateToShort does. It stays non-zero, so the switch keeps its meaning instead of
        // wrapping to some other number.
        QTest::newRow("a switch beyond 16 bits saturates") << 34 << 1e6f << "tape" << 32767.0;
    }
    void conversions()
    {
        QFETCH(int, index);
        QFETCH(float, value);
        QFETCH(QString, field);
        QFETCH(double, expected);
        CVEQ model;
        loadInit(model);
        model.setParameter(index, value);
        // The readers capture the model by reference and run when called, so they see the state
        // after setParameter. Each key must match a name in the field column of the table.
        const QMap<QString, std::function<double()>> fields = {
            {"input", [&] { return model.inputGain; }},
            {"output", [&] { return model.outputGain; }},
            {"drive", [&] { return model.drive; }},
            {"classAOutput", [&] { return model.classAOutput; }},
            {"circuit", [&] { return double(model.circuit); }},
            {"band1Type", [&] { return double(model.band1Type); }},
            {"band6Type", [&] { return double(model.band6Type); }},
            {"on1", [&] { return double(model.GetEqSwValue(1)); }},
            {"on4", [&] { return double(model.GetEqSwValue(4)); }},
            {"on6", [&] { return double(model.GetEqSwValue(6)); }},
            {"gain1", [&] { return model.GetEqLevValue(1); }},
            {"gain2", [&] { return model.GetEqLevValue(2); }},
            {"gain5", [&] { return model.GetEqLevValue(5); }},
            {"q3", [&] { return model.GetEqQValue(3); }},
            {"f4", [&] { return model.GetEqFreqValue(4); }},
            {"f6", [&] { return model.GetEqFreqValue(6); }},
            {"placement", [&] { return double(model.classAPlacement); }},
            {"squareMix", [&] { return model.squareMix; }},
            {"tape", [&] { return double(model.tapeSwitch); }},
            {"transistor", [&] { return double(model.transistorSwitch); }},
        };
        // Looking up an absent key in a const map yields an empty function, and calling that
        // throws. This check turns a misspelt field name into a plain test failure.
        QVERIFY(fields.contains(field));
        const double got = fields[field]();
        // The allowance is absolute below 1 and relative above it: 1e-6 for a factor of 0.1, but
        // 0.008 for a frequency of 8000.
        QVERIFY2(std::fabs(got - expected) <= 1e-6 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QString::number(got, 'g', 12)));
    }

    // The stage's switches and square mix follow the model's settings.
    void classAStagesFollow()
    {
        CVEQ model;
        loadInit(model);
        // The negative emphasis gain reverses the pair, since the pre-filter carries the gain with
        // its sign turned: -6 gives +6 dB before the clip and -6 dB after it.
        applySettings(model, {{31, 0.07f}, {34, 1}, {35, 1}, {29, 500}, {30, -6}});
        for (int channel : {0, 1}) {
            const CNLClassA* stage = model.classAStage(channel);
            QCOMPARE(stage->squareMix(), double(0.07f));
            QCOMPARE(stage->tapeSwitch(), int16_t(1));
            QCOMPARE(stage->transistorSwitch(), int16_t(1));
            QCOMPARE(stage->emphasisGain(), -6.0);
            // A low shelf of +6 dB before the clip, -6 dB after it, turning at 500 Hz.
            QVERIFY(std::fabs(stage->preFilter()->power(1, 44100) - 6.0) < 1e-3);
            QVERIFY(std::fabs(stage->postFilter()->power(1, 44100) + 6.0) < 1e-3);
            // Far above the 500 Hz turn the shelf has almost returned to 0 dB, though not quite,
            // hence the wider allowance than at 1 Hz.
            QVERIFY(std::fabs(stage->postFilter()->power(20000, 44100)) < 0.05);
        }
    }

    // Input that is not a setting changes nothing: no index of the model, a value that is not a
    // number, a Q of none or a negative frequency (which would put the poles outside the unit
    // circle and the curves out of reach).
    void ignoredInput_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("value");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The preset carries its rate as its last value, so loading it would pull a 96 kHz model
        // back to 44100 if this index were obeyed. setSampleRate is the way to change the rate.
        QTest::newRow("the preset's sampling rate") << 36 << 48000.0f;
        QTest::newRow("index 37") << 37 << 1.0f;
        QTest::newRow("index 1000") << 1000 << 1.0f;
        QTest::newRow("index -1") << -1 << 1.0f;
        QTest::newRow("band 3 gain not a number") << 12 << nan;
        QTest::newRow("band 1 frequency infinite") << 6 << inf;
        QTest::newRow("input level not a number") << 2 << nan;
        QTest::newRow("circuit not a number") << 0 << nan;
        // The band-pass divides by Q, so 0 would give an infinite coefficient; the previous Q has
        // to stay in force.
        QTest::newRow("band 2 Q of 0") << 9 << 0.0f;
        QTest::newRow("band 5 Q negative") << 21 << -1.0f;
        QTest::newRow("band 4 frequency negative") << 18 << -400.0f;
        QTest::newRow("band 6 frequency negative") << 26 << -100.0f;
        QTest::newRow("band 1 frequency negative") << 6 << -100.0f;
        QTest::newRow("emphasis frequency negative") << 29 << -300.0f;
    }
    void ignoredInput()
    {
        QFETCH(int, index);
        QFETCH(float, value);
        CVEQ model;
        loadInit(model);
        // Moves the model away from the preset first. Without this, an input that wrongly restored
        // the initial settings would leave the snapshot unchanged and go unnoticed.
        applySettings(model, {{12, 9}, {13, 2}, {5, -6}, {25, 4}, {23, 3}});
        const std::vector<double> before = snapshot(model);
        // The snapshot holds the emphasis settings but not the designed emphasis filters, so their
        // response is read separately. 50 Hz lies inside the 307.4 Hz shelf, where a redesign
        // would show.
        const double emphasis = model.classAStage(0)->preFilter()->power(50, 44100);
        model.setParameter(index, value);
        QCOMPARE(snapshot(model), before);
        QCOMPARE(model.classAStage(0)->preFilter()->power(50, 44100), emphasis);
    }

    // Reset 2 takes every gain to 0 and the shelves back where a band is on; any other value
    // restores the initial settings. Either redesigns the bands.
    void reset_data()
    {
        QTest::addColumn<bool>("band1On");
        QTest::addColumn<bool>("band6On");
        QTest::newRow("both outer bands on") << true << true;
        QTest::newRow("band 1 off") << false << true;
        QTest::newRow("band 6 off") << true << false;
    }
    void reset()
    {
        QFETCH(bool, band1On);
        QFETCH(bool, band6On);
        CVEQ model;
        loadInit(model);
        // Every band is moved off its preset gain or type, so that the partial reset has something
        // to undo. Band 1 becomes a high-pass and band 6 a one-pole smoother, neither of which is
        // the shelf that the reset restores.
        applySettings(model, {{3, 0},
                              {5, 6},
                              {6, 80},
                              {23, 1},
                              {25, -3},
                              {26, 9000},
                              {8, 5},
                              {9, 3},
                              {10, 250},
                              {12, -8},
                              {16, 2},
                              {20, -4},
                              {19, 0},
                              {4, float(band1On)},
                              {24, float(band6On)},
                              {2, 6},
                              {27, -6}});

        model.setParameter(1, 2.0f);
        for (short band = 1; band <= 6; ++band)
            QCOMPARE(model.GetEqLevValue(band), 0.0);
        // A band that is off keeps the type it was given: the high-pass for band 1 here, and the
        // smoother for band 6 in the next check.
        QCOMPARE(model.band1Type, int16_t(band1On ? CVEQ::kFirstOrderShelf : CVEQ::kPassFilter));
        QCOMPARE(model.band6Type, int16_t(band6On ? CVEQ::kFirstOrderShelf : CVEQ::kOnePole));
        // From here on, the values the partial reset must leave alone: frequencies, Q, switches
        // and levels.
        QCOMPARE(model.GetEqFreqValue(1), 80.0);
        QCOMPARE(model.GetEqFreqValue(2), 250.0);
        QCOMPARE(model.GetEqFreqValue(6), 9000.0);
        QCOMPARE(model.GetEqQValue(2), 3.0);
        QCOMPARE(model.GetEqSwValue(5), short(0));
        QCOMPARE(model.GetEqSwValue(1), short(band1On));
        QCOMPARE(model.inputGain, 1.9952623149688795);
        // Redesigned: the peaking bands are flat, and the outer bands are either flat shelves
        // or the filters they were switched to, now redesigned.
        for (short band = 2; band <= 5; ++band)
            QCOMPARE(model.filterPower(250, band), 0.0);
        if (band1On)
            QVERIFY(std::fabs(model.filterPower(80, 1)) < 1e-9);
        else
            QVERIFY(std::fabs(model.filterPower(80, 1) - decibels(highPass(80, 80, 44100))) < 1e-9);
        if (band6On)
            QVERIFY(std::fabs(model.filterPower(9000, 6)) < 1e-9);
        else
            QVERIFY(std::fabs(model.filterPower(9000, 6) - decibels(smoother(9000, 9000, 44100))) <
                    1e-9);

        // Follows the partial reset on the same model, so what is left to restore is just what
        // that one spared, including the bands switched off. The result must equal a new model
        // holding the preset, settings and curves alike.
        model.setParameter(1, 0.0f);
        CVEQ fresh;
        loadInit(fresh);
        QCOMPARE(snapshot(model), snapshot(fresh));
    }

    // One band alone against its analog prototype, designed at the model's rate.
    void bandResponse_data()
    {
        // A row names only what differs from the preset. Band 3 at 400 Hz with Q 1, for instance,
        // comes from the preset when the row gives a gain alone.
        QTest::addColumn<double>("fs");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("expected");

        const double f48 = 48000;
        QTest::newRow("band 3 +12 dB at its centre")
            << f48 << Settings{{12, 12}, {13, 1}} << 3 << 400.0 << 12.0;
        QTest::newRow("band 3 +12 dB an octave up")
            << f48 << Settings{{12, 12}} << 3 << 800.0 << decibels(peaking(800, 400, 1, 12, f48));
        QTest::newRow("band 2 -6 dB, Q 4, at its centre")
            << f48 << Settings{{8, -6}, {9, 4}, {10, 1000}} << 2 << 1000.0 << -6.0;
        QTest::newRow("band 2 -6 dB, Q 4, a third away")
            << f48 << Settings{{8, -6}, {9, 4}, {10, 1000}} << 2 << 1260.0
            << decibels(peaking(1260, 1000, 4, -6, f48));
        QTest::newRow("band 5 +9 dB, Q 0.5, at 100 Hz")
            << 44100.0 << Settings{{20, 9}, {21, 0.5f}, {22, 1800}} << 5 << 100.0
            << decibels(peaking(100, 1800, 0.5, 9, 44100));
        // A single band is drawn whether it is on or off; the switch counts in the whole response,
        // where the same setting leaves the band out.
        QTest::newRow("band 4 switched off keeps its curve")
            << f48 << Settings{{16, 6}, {15, 0}} << 4 << 800.0 << 6.0;

        QTest::newRow("band 1 high-pass at its corner, whatever its gain")
            << f48 << Settings{{3, 0}, {5, 6}} << 1 << 100.0 << -3.010299956639812;
        // Written out from the squared magnitude r^4 / (1 + r^4), with r the ratio of the warped
        // frequencies, as a check that does not go through highPass. With r close to 0.5 this is
        // about 1/17, or -12.3 dB.
        QTest::newRow("band 1 high-pass an octave down")
            << f48 << Settings{{3, 0}, {5, -6}} << 1 << 50.0
            << 10 * std::log10(std::pow(warped(50, f48) / warped(100, f48), 4) /
                               (1 + std::pow(warped(50, f48) / warped(100, f48), 4)));
        QTest::newRow("band 1 DC cut at 40 Hz")
            << f48 << Settings{{3, 1}, {6, 80}} << 1 << 40.0 << decibels(dcCut(40, 80, f48));
        QTest::newRow("band 1 first-order shelf +12 dB at its frequency")
            << f48 << Settings{{5, 12}} << 1 << 100.0 << decibels(lowShelf(100, 100, 12, f48));
        QTest::newRow("band 1 first-order shelf +12 dB at 10 Hz")
            << f48 << Settings{{5, 12}} << 1 << 10.0 << decibels(lowShelf(10, 100, 12, f48));
        QTest::newRow("band 1 first-order shelf -9 dB at 300 Hz")
            << 44100.0 << Settings{{5, -9}, {6, 150}} << 1 << 300.0
            << decibels(lowShelf(300, 150, -9, 44100));
        QTest::newRow("band 1 second-order shelf +10 dB at 200 Hz")
            << f48 << Settings{{3, 3}, {5, 10}, {6, 120}} << 1 << 200.0
            << decibels(lowShelf2(200, 120, 10, f48));
        // Type 7 takes the same path as type 3, so a type above the known ones still gives a shelf
        // and not a silent band.
        QTest::newRow("band 1 type 7 is the second-order shelf too")
            << f48 << Settings{{3, 7}, {5, -10}, {6, 120}} << 1 << 60.0
            << decibels(lowShelf2(60, 120, -10, f48));

        QTest::newRow("band 6 low-pass at its corner")
            << f48 << Settings{{23, 0}, {25, 12}} << 6 << 3200.0 << -3.010299956639812;
        QTest::newRow("band 6 low-pass an octave up")
            << f48 << Settings{{23, 0}} << 6 << 6400.0 << decibels(lowPass(6400, 3200, f48));
        QTest::newRow("band 6 smoother at 5 kHz")
            << f48 << Settings{{23, 1}} << 6 << 5000.0 << decibels(smoother(5000, 3200, f48));
        QTest::newRow("band 6 first-order shelf +6 dB at its frequency")
            << f48 << Settings{{25, 6}} << 6 << 3200.0 << decibels(highShelf(3200, 3200, 6, f48));
        QTest::newRow("band 6 first-order shelf -12 dB at 15 kHz")
            << 96000.0 << Settings{{25, -12}, {26, 5000}} << 6 << 15000.0
            << decibels(highShelf(15000, 5000, -12, 96000));
        QTest::newRow("band 6 second-order shelf -6 dB at 8 kHz")
            << f48 << Settings{{23, 3}, {25, -6}, {26, 4000}} << 6 << 8000.0
            << decibels(highShelf2(8000, 4000, -6, f48));
        QTest::newRow("band 6 second-order shelf +15 dB at 2 kHz")
            << 88200.0 << Settings{{23, 3}, {25, 15}, {26, 4000}} << 6 << 2000.0
            << decibels(highShelf2(2000, 4000, 15, 88200));

        // Above 0.48 of the rate a response is read there.
        QTest::newRow("band 6 low-pass read at 23040 Hz for 30 kHz")
            << f48 << Settings{{23, 0}, {26, 10000}} << 6 << 30000.0
            << decibels(lowPass(23040, 10000, f48));
        // Past half the rate the tangent changes sign: 30000 Hz at 44100 would give a corner of
        // about -1.57. The design frequency is therefore held at 0.499 of the rate, 22005.9 Hz.
        QTest::newRow("band 1 shelf set above half the rate is designed just below it")
            << 44100.0 << Settings{{5, 12}, {6, 30000}} << 1 << 1000.0
            << decibels(lowShelf(1000, 0.499 * 44100, 12, 44100));

        // A band number outside 0 to 6 reads 0 dB, even though band 3 is raised by 12 dB at the
        // very frequency asked for.
        QTest::newRow("band 0 alone") << f48 << Settings{{12, 12}} << 7 << 400.0 << 0.0;
        QTest::newRow("band -1") << f48 << Settings{{12, 12}} << -1 << 400.0 << 0.0;
    }
    void bandResponse()
    {
        QFETCH(double, fs);
        QFETCH(Settings, settings);
        QFETCH(int, which);
        QFETCH(double, f);
        QFETCH(double, expected);
        CVEQ model;
        // The rate has to come before the preset. A new rate designs nothing by itself, and it is
        // the parameters sent afterwards that build the filters for it.
        model.setSampleRate(fs);
        loadInit(model);
        applySettings(model, settings);
        const double got = model.filterPower(f, short(which));
        // So small an allowance works because the non-integer settings in the table are exact in
        // binary, such as 0.5. The float given to the model and the double given to the prototype
        // are then the same number.
        QVERIFY2(std::fabs(got - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1, expected %2").arg(got, 0, 'g', 12).arg(expected)));
    }

    // The whole equaliser: boost bands add in parallel and cut bands share one divisor, so a
    // boost and a cut combine as the sum of their curves in dB while two boosts (or two cuts)
    // do not; then the outer bands add in dB.
    void wholeResponse_data()
    {
        QTest::addColumn<double>("fs");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("expected");

        const double fs = 48000;
        // k = 10^(6/20) - 1 = 0.99526 for each.
        const double twoBoosts = 20 * std::log10(1 + 2 * (amplitude(6) - 1));
        QTest::newRow("two boosts at one frequency")
            << fs << Settings{{8, 6}, {10, 1000}, {12, 6}, {14, 1000}} << 1000.0 << twoBoosts;
        // The cuts share one divisor, 1 / (1 + 2k), so the result is the mirror of the two boosts:
        // -9.52 dB and not -12 dB.
        QTest::newRow("two cuts at one frequency")
            << fs << Settings{{8, -6}, {10, 1000}, {12, -6}, {14, 1000}} << 1000.0 << -twoBoosts;
        // The sum of the boosts over the shared divisor is (1 + k) / (1 + k) = 1, which is 0 dB.
        QTest::newRow("a boost and an equal cut cancel")
            << fs << Settings{{8, 6}, {10, 1000}, {12, -6}, {14, 1000}} << 1000.0 << 0.0;
        const Complex boostCut = peaking(700, 500, 2, 8, fs) * peaking(700, 900, 1.5, -5, fs);
        QTest::newRow("a boost and a cut apart")
            << fs << Settings{{16, 8}, {17, 2}, {18, 500}, {20, -5}, {21, 1.5f}, {22, 900}} << 700.0
            << decibels(boostCut);
        // The band-passes are added as complex numbers, phase included, before the magnitude is
        // taken. Adding the two curves in dB would give another figure.
        const Complex twoApart = (1.0 + (amplitude(8) - 1) * bandPass(700, 500, 2, fs) +
                                  (amplitude(5) - 1) * bandPass(700, 900, 1.5, fs));
        QTest::newRow("two boosts apart share the one sum")
            << fs << Settings{{16, 8}, {17, 2}, {18, 500}, {20, 5}, {21, 1.5f}, {22, 900}} << 700.0
            << decibels(twoApart);
        // With band 2 out, the other band's 6 dB remains alone, against the 9.52 dB of the pair
        // above.
        QTest::newRow("band 2 off is left out")
            << fs << Settings{{8, 6}, {10, 1000}, {12, 6}, {14, 1000}, {7, 0}} << 1000.0 << 6.0;
        QTest::newRow("band 1 and band 6 off are left out")
            << fs << Settings{{3, 0}, {23, 0}, {4, 0}, {24, 0}, {12, 3}} << 400.0 << 3.0;
        const double outer = decibels(lowShelf(250, 120, 9, fs)) +
                             decibels(peaking(250, 300, 1, -4, fs)) +
                             decibels(highShelf2(250, 6000, -12, fs));
        QTest::newRow("shelves and a cut add in dB")
            << fs << Settings{{5, 9}, {6, 120}, {12, -4}, {14, 300}, {23, 3}, {25, -12}, {26, 6000}}
            << 250.0 << outer;
        // Two filters in series, each 3.0103 dB down at the shared corner, come to -6.0206 dB.
        QTest::newRow("high-pass and low-pass at their corners")
            << fs << Settings{{3, 0}, {6, 1000}, {23, 0}, {26, 1000}} << 1000.0
            << 2 * -3.010299956639812;
        // The input, output and class-A gains never enter the curve.
        QTest::newRow("levels and drive left out")
            << 44100.0 << Settings{{2, 12}, {27, -9}, {32, 6}, {33, -6}, {12, 3}} << 400.0 << 3.0;
        QTest::newRow("read at 23040 Hz above 0.48 of the rate")
            << fs << Settings{{23, 0}, {26, 12000}, {20, 6}, {22, 2000}} << 30000.0
            << decibels(lowPass(23040, 12000, fs) * peaking(23040, 2000, 1, 6, fs));
    }
    void wholeResponse()
    {
        QFETCH(double, fs);
        QFETCH(Settings, settings);
        QFETCH(double, f);
        QFETCH(double, expected);
        CVEQ model;
        model.setSampleRate(fs);
        loadInit(model);
        applySettings(model, settings);
        const double got = model.filterPower(f, 0);
        QVERIFY2(std::fabs(got - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1, expected %2").arg(got, 0, 'g', 12).arg(expected)));
    }

    // A shelf set at or above half the rate is designed just below it, where its pre-warped
    // corner stays positive: an impulse through it dies away instead of growing without bound.
    void shelfAboveHalfTheRateStaysStable_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::newRow("band 1 first-order shelf at 30 kHz") << Settings{{5, 12}, {6, 30000}};
        QTest::newRow("band 1 second-order shelf at 30 kHz")
            << Settings{{3, 3}, {5, -12}, {6, 30000}};
        QTest::newRow("band 6 first-order shelf at 40 kHz") << Settings{{25, 12}, {26, 40000}};
        QTest::newRow("band 6 second-order shelf at 25 kHz")
            << Settings{{23, 3}, {25, 12}, {26, 25000}};
    }
    void shelfAboveHalfTheRateStaysStable()
    {
        QFETCH(Settings, settings);
        CVEQ model;
        loadInit(model);
        // Selects the analog circuit, so the impulse response is judged on the equaliser's filters
        // without the class-A stage.
        model.setParameter(0, 1);
        applySettings(model, settings);
        std::vector<float> a(44100, 0.0f);
        std::vector<float> b(44100, 0.0f);
        a[0] = b[0] = 1.0f;
        float* in[2] = {a.data(), b.data()};
        model.DoProcess(in, in, 44100);
        // The last 100 samples of one second. A growing response would by then be huge, infinite
        // or NaN; a stable one has fallen below a millionth of the impulse.
        for (int n = 44000; n < 44100; ++n)
            QVERIFY2(std::isfinite(a[n]) && std::fabs(a[n]) < 1e-6,
                     qPrintable(QString::number(a[n])));
        for (short which : {0, 1, 6})
            QVERIFY(std::isfinite(model.filterPower(1000, which)));
    }

    // A new rate designs nothing by itself; the parameters sent again redesign every band for it.
    void sampleRateChange()
    {
        CVEQ model;
        loadInit(model);
        const Settings settings = {{23, 0},  {26, 10000}, {3, 3},    {5, 9},
                                   {6, 200}, {12, 6},     {14, 1000}};
        applySettings(model, settings);
        QVERIFY(std::fabs(model.filterPower(10000, 6) + 3.0103) < 1e-4);

        // Filter coefficients answer to f / fs alone, so until they are redesigned a frequency
        // reads as f * 44100 / 96000 did before: 10000 becomes 4593.75.
        model.setSampleRate(96000);
        QCOMPARE(model.samplingRate, 96000.0);
        QCOMPARE(model.classAStage(0)->sampleRate(), 96000.0);
        QCOMPARE(model.classAStage(1)->sampleRate(), 96000.0);
        // The old coefficients read at the new rate: 10 kHz now falls where 4594 Hz fell.
        QVERIFY(std::fabs(model.filterPower(10000, 6) - decibels(lowPass(4593.75, 10000, 44100))) <
                1e-9);

        // The preset alone is not enough here: it puts back its own gains and types, so the test's
        // settings have to be sent again after it.
        loadInit(model);
        applySettings(model, settings);
        QVERIFY(std::fabs(model.filterPower(10000, 6) + 3.010299956639812) < 1e-9);
        QVERIFY(std::fabs(model.filterPower(300, 1) - decibels(lowShelf2(300, 200, 9, 96000))) <
                1e-9);
        QVERIFY(std::fabs(model.filterPower(1000, 3) - 6.0) < 1e-9);
        // 40000 Hz is below 0.48 of the new rate (46080 Hz), so it is read as it stands, which the
        // old rate would not have allowed.
        QVERIFY(std::fabs(model.filterPower(40000, 0) -
                          decibels(lowShelf2(40000, 200, 9, 96000) * lowPass(40000, 10000, 96000) *
                                   peaking(40000, 1000, 1, 6, 96000))) < 1e-9);
    }

    // A rate that no design can divide by changes nothing.
    void unusableSampleRate_data()
    {
        QTest::addColumn<double>("fs");
        QTest::newRow("0") << 0.0;
        QTest::newRow("negative") << -48000.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void unusableSampleRate()
    {
        QFETCH(double, fs);
        CVEQ model;
        loadInit(model);
        model.setSampleRate(fs);
        QCOMPARE(model.samplingRate, 44100.0);
        // Sending the preset again forces every band to be designed with the rate the model kept.
        // Had the bad rate been taken in, the curve would come out NaN or wrong.
        loadInit(model);
        // The comparison's allowance is relative, so against 0 it passes on an exact 0.
        QCOMPARE(model.filterPower(1000, 0), 0.0);
    }

    void getters_data()
    {
        // -1 stands for a value that does not exist, either for a band outside 1 to 6 or for the Q
        // of an outer band. The real settings in the rows avoid -1, so the two cases can't be
        // confused. Band 1 also shows that a band switched off still reports its frequency and
        // gain.
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("on");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::newRow("band 0") << 0 << -1 << -1.0 << -1.0 << -1.0;
        QTest::newRow("band 1") << 1 << 0 << 90.0 << 3.0 << -1.0;
        QTest::newRow("band 3") << 3 << 1 << 410.0 << -2.0 << 2.5;
        QTest::newRow("band 6") << 6 << 1 << 9000.0 << 1.5 << -1.0;
        QTest::newRow("band 7") << 7 << -1 << -1.0 << -1.0 << -1.0;
    }
    void getters()
    {
        QFETCH(int, band);
        QFETCH(int, on);
        QFETCH(double, frequency);
        QFETCH(double, gain);
        QFETCH(double, q);
        CVEQ model;
        loadInit(model);
        applySettings(
            model,
            {{4, 0}, {5, 3}, {6, 90}, {12, -2}, {13, 2.5f}, {14, 410}, {25, 1.5f}, {26, 9000}});
        QCOMPARE(model.GetEqSwValue(short(band)), short(on));
        QCOMPARE(model.GetEqFreqValue(short(band)), frequency);
        QCOMPARE(model.GetEqLevValue(short(band)), gain);
        QCOMPARE(model.GetEqQValue(short(band)), q);
    }

    // Samples through a flat equaliser come out as they went in, scaled by the levels: the
    // dither lies far below a float's last bit. The class-A stage takes only the boost signal
    // by default, so a flat class-A equaliser passes the signal clean too.
    void flatProcessing_data()
    {
        QTest::addColumn<int>("circuit");
        QTest::addColumn<float>("input");
        QTest::addColumn<float>("output");
        QTest::addColumn<double>("factor");
        QTest::newRow("analog, unity") << 1 << 0.0f << 0.0f << 1.0;
        // 6.0206 dB is a factor of 2 and -6.0206 dB one of 0.5, so the two levels cancel and the
        // samples return unchanged.
        QTest::newRow("analog, +6.0206 in, -6.0206 out") << 1 << 6.0206f << -6.0206f << 1.0;
        QTest::newRow("analog, -20 dB out") << 1 << 0.0f << -20.0f << 0.1;
        QTest::newRow("analog, input off") << 1 << -100.0f << 0.0f << 0.0;
        QTest::newRow("class A, unity") << 0 << 0.0f << 0.0f << 1.0;
        // The sample of -1 is expected back as -10, so the processor must not hold its output to
        // full scale.
        QTest::newRow("class A, +20 dB in") << 0 << 20.0f << 0.0f << 10.0;
        QTest::newRow("class A, output off") << 0 << 0.0f << -100.0f << 0.0;
    }
    void flatProcessing()
    {
        QFETCH(int, circuit);
        QFETCH(float, input);
        QFETCH(float, output);
        QFETCH(double, factor);
        CVEQ model;
        loadInit(model);
        applySettings(model, {{0, float(circuit)}, {2, input}, {27, output}});
        const std::vector<float> a = {0.5f, -0.25f, 0.125f, 0.0f, 0.75f, -1.0f, 0.3f, 0.0f};
        const std::vector<float> b = {-0.1f, 0.0f, 0.2f, 0.9f, -0.9f, 0.05f, 0.0f, 1.0f};
        // Filled with a value that no row expects, so a sample the processor failed to write shows
        // up as an error.
        std::vector<float> outA(a.size(), 7.0f);
        std::vector<float> outB(a.size(), 7.0f);
        // DoProcess takes pointers to non-const samples. Casting the const away is valid just as
        // long as the processor does not write to its input when separate output buffers are
        // given.
        float* in[2] = {const_cast<float*>(a.data()), const_cast<float*>(b.data())};
        float* out[2] = {outA.data(), outB.data()};
        model.DoProcess(in, out, long(a.size()));
        for (std::size_t n = 0; n < a.size(); ++n) {
            QVERIFY2(std::fabs(outA[n] - factor * a[n]) < 1e-6,
                     qPrintable(QStringLiteral("A %1: %2").arg(n).arg(outA[n])));
            QVERIFY2(std::fabs(outB[n] - factor * b[n]) < 1e-6,
                     qPrintable(QStringLiteral("B %1: %2").arg(n).arg(outB[n])));
        }
    }

    // With the whole output through the class-A stage and no emphasis, a steady level x comes out
    // as c(x): x / (|x|/2 + 1) for the tape, the transistor's parabola, then the square law.
    void classAProcessing_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("transistor");
        QTest::addColumn<float>("mix");
        QTest::addColumn<double>("expected");
        // 0.5 -> 0.4 -> 1 - 0.8^2 = 0.36 -> 0.36 + 0.36^2 0.029.
        QTest::newRow("0.5 through all") << 0.5f << 0 << 0 << 0.029f << 0.3637584;
        QTest::newRow("-0.5 through all") << -0.5f << 0 << 0 << 0.029f << -0.3637584;
        // 3 -> 1.2 -> h 0.6: 1 - 0.16 = 0.84 -> 0.84 + 0.7056 0.1.
        QTest::newRow("3 through all, mix 0.1") << 3.0f << 0 << 0 << 0.1f << 0.91056;
        // Half of 3 is above the knee, so the transistor gives 1, and the square law then adds the
        // mix: 1 + 0.029.
        QTest::newRow("3, transistor only") << 3.0f << 1 << 0 << 0.029f << 1.029;
        // The tape gives 3 / 2.5 = 1.2. Above 1 the square law goes on in a straight line, adding
        // (2 * 1.2 - 1) times the mix.
        QTest::newRow("3, tape only") << 3.0f << 0 << 1 << 0.029f << 1.2 + 1.4 * 0.029;
        QTest::newRow("3, square law only") << 3.0f << 1 << 1 << 0.029f << 3.145;
        QTest::newRow("-3, square law only") << -3.0f << 1 << 1 << 0.029f << -3.145;
        QTest::newRow("0.5, nothing") << 0.5f << 1 << 1 << 0.0f << 0.5;
    }
    void classAProcessing()
    {
        QFETCH(float, x);
        QFETCH(int, tape);
        QFETCH(int, transistor);
        QFETCH(float, mix);
        QFETCH(double, expected);
        CVEQ model;
        loadInit(model);
        // Index 28 at 1 sends the whole output through the stage. The zero emphasis gain makes its
        // filters flat and the two 0 dB levels leave the signal unscaled, so what remains is the
        // curve alone.
        applySettings(model, {{28, 1},
                              {30, 0},
                              {32, 0},
                              {33, 0},
                              {34, float(tape)},
                              {35, float(transistor)},
                              {31, mix}});
        std::vector<float> a(64, x);
        // Channel B carries the negated level, so each row also checks that the curve is odd: the
        // expected value with its sign turned.
        std::vector<float> b(64, -x);
        float* in[2] = {a.data(), b.data()};
        // In place: the output overwrites the input.
        model.DoProcess(in, in, 64);
        // The first sample already has to match. With flat filters nothing in the path needs time
        // to settle.
        for (int n = 0; n < 64; ++n) {
            QVERIFY2(std::fabs(a[n] - expected) < 1e-6, qPrintable(QString::number(a[n])));
            QVERIFY2(std::fabs(b[n] + expected) < 1e-6, qPrintable(QString::number(b[n])));
        }
    }

    // The analog circuit's running bands give the gains the closed form draws, both boosts and
    // cuts in the shared feedback node.
    void analogBandsRun_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("gain");
        QTest::newRow("boost at its centre") << Settings{{12, 12}} << 400.0 << 12.0;
        QTest::newRow("cut at its centre") << Settings{{16, -12}} << 800.0 << -12.0;
        QTest::newRow("two boosts") << Settings{{8, 6}, {10, 1000}, {12, 6}, {14, 1000}} << 1000.0
                                    << 20 * std::log10(1 + 2 * (amplitude(6) - 1));
        QTest::newRow("two cuts") << Settings{{8, -6}, {10, 1000}, {12, -6}, {14, 1000}} << 1000.0
                                  << -20 * std::log10(1 + 2 * (amplitude(6) - 1));
        QTest::newRow("a cut and a boost beside it")
            << Settings{{16, -9}, {18, 1000}, {20, 6}, {22, 1500}} << 1200.0
            << decibels(peaking(1200, 1000, 1, -9, 44100) * peaking(1200, 1500, 1, 6, 44100));
        QTest::newRow("shelf and low-pass")
            << Settings{{5, 6}, {6, 100}, {23, 0}, {26, 8000}} << 500.0
            << decibels(lowShelf(500, 100, 6, 44100) * lowPass(500, 8000, 44100));
        QTest::newRow("a band switched off") << Settings{{12, 12}, {11, 0}} << 400.0 << 0.0;
    }
    void analogBandsRun()
    {
        QFETCH(Settings, settings);
        QFETCH(double, f);
        QFETCH(double, gain);
        CVEQ model;
        loadInit(model);
        // Loading the preset chose the class-A circuit, so the analog one has to be selected after
        // it.
        model.setParameter(0, 1);
        applySettings(model, settings);
        const double peak = steadyPeak(model, f, 0.25);
        // The gain is measured from samples, with the rest of the transient and a crest that falls
        // between samples, so 0.01 dB is allowed where the closed form is held to 1e-9.
        QVERIFY2(std::fabs(20 * std::log10(peak / 0.25) - gain) < 0.01,
                 qPrintable(QString::number(20 * std::log10(peak / 0.25))));
    }

    // The class-A circuit with its stage made straight (every switch off, no square law, no
    // emphasis): placed on the boost signal alone it scales only the boost, k -> drive out k;
    // placed on the whole output it scales everything by drive out.
    void classAPlacement_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<float>("drive");
        QTest::addColumn<float>("output");
        QTest::addColumn<double>("factor");
        const double k = amplitude(12) - 1;
        const float half = -6.0206f;
        // Computed from the same float that the model receives, so the factor, very nearly 0.5,
        // matches the model's own conversion.
        const double h = amplitude(half);
        QTest::newRow("boost only, unity") << 0 << 0.0f << 0.0f << 1 + k;
        QTest::newRow("boost only, half the drive") << 0 << half << 0.0f << 1 + h * k;
        QTest::newRow("boost only, twice the output") << 0 << 0.0f << -half << 1 + k / h;
        // The dry signal does not pass through the stage in this placement, so shutting off its
        // output loses the boost and leaves a factor of 1. In the whole placement, shutting off
        // the drive silences everything.
        QTest::newRow("boost only, output off") << 0 << 0.0f << -100.0f << 1.0;
        QTest::newRow("whole, half drive, twice out") << 1 << half << -half << 1 + k;
        QTest::newRow("whole, twice out") << 1 << 0.0f << -half << (1 + k) / h;
        QTest::newRow("whole, drive off") << 1 << -100.0f << 0.0f << 0.0;
    }
    void classAPlacement()
    {
        QFETCH(int, placement);
        QFETCH(float, drive);
        QFETCH(float, output);
        QFETCH(double, factor);
        CVEQ model;
        loadInit(model);
        applySettings(model, {{28, float(placement)},
                              {30, 0},
                              {31, 0},
                              {34, 1},
                              {35, 1},
                              {32, drive},
                              {33, output},
                              {12, 12}});
        // 400 Hz is the centre of band 3, the band raised by 12 dB, so the band-pass is 1 there
        // and the boost signal is exactly k times the input.
        const double peak = steadyPeak(model, 400, 0.05);
        QVERIFY2(std::fabs(peak - 0.05 * factor) < 1e-4 * std::max(1.0, factor),
                 qPrintable(QString::number(peak / 0.05, 'g', 8)));
    }

    // The meters read the processed output: a sine's RMS as the level, its peak held.
    void meters_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("output");
        QTest::newRow("full scale") << 1.0 << 0.0;
        QTest::newRow("half") << 0.5 << 0.0;
        QTest::newRow("half, -6.0206 dB out") << 1.0 << -6.0206;
        QTest::newRow("a tenth") << 0.1 << 0.0;
    }
    void meters()
    {
        QFETCH(double, level);
        QFETCH(double, output);
        CVEQ model;
        loadInit(model);
        applySettings(model, {{0, 1}, {27, float(output)}});
        const double expected = level * amplitude(output);
        // 441 Hz: a period of exactly 100 samples, its peak on a sample.
        const int frames = 4410;
        std::vector<float> a(frames);
        // Channel B stays silent, so any reading on its meter would have leaked from channel A.
        std::vector<float> b(frames, 0.0f);
        std::vector<float> outA(frames);
        std::vector<float> outB(frames);
        float* in[2] = {a.data(), b.data()};
        float* out[2] = {outA.data(), outB.data()};
        // Forty blocks of 4410 samples make four seconds, which gives the smoothed level time to
        // settle before it is read.
        for (int block = 0; block < 40; ++block) {
            // The sample count runs on across blocks. A block holds 44.1 periods, so starting the
            // sine afresh each time would put a jump in the phase and disturb the readings.
            for (int n = 0; n < frames; ++n)
                a[n] = float(level * std::sin(2 * kPi * 441 * (block * frames + n) / 44100.0));
            model.DoProcess(in, out, frames);
        }
        const MyVuMater* meter = model.meter(0);
        // The level of a sine is its amplitude over sqrt2: full scale reads 0.7071, while the peak
        // checked next reads 1.
        QVERIFY2(std::fabs(meter->level() - expected / std::sqrt(2.0)) < 1e-4 * expected,
                 qPrintable(QString::number(meter->level(), 'g', 10)));
        QVERIFY(std::fabs(meter->peak() - expected) < 1e-6);
        QVERIFY(std::fabs(CVEQ::_peak2db(meter->peak()) - CVEQ::_peak2db(expected)) < 1e-6);
        QVERIFY(model.meter(1)->level() < 1e-12);
        QVERIFY(model.meter(1)->peak() < 1e-12);

        // The meter belongs to the model, so the pointer taken earlier still sees the change:
        // suspending clears the held peak.
        model.suspend();
        QCOMPARE(meter->peakHold(), 0.0);
    }

    // Processing asked of nothing does nothing.
    void processNothing()
    {
        CVEQ model;
        loadInit(model);
        std::vector<float> a(4, 0.5f);
        std::vector<float> outA(4, 7.0f);
        float* in[2] = {a.data(), nullptr};
        // Both channels point at one buffer, so a write from either would show against the 7 it
        // was filled with.
        float* out[2] = {outA.data(), outA.data()};
        model.DoProcess(in, out, 4);
        model.DoProcess(nullptr, out, 4);
        // With both inputs valid again, the zero and the negative count are the sole reasons left
        // for doing nothing.
        in[1] = a.data();
        model.DoProcess(in, out, 0);
        model.DoProcess(in, out, -5);
        for (float v : outA)
            QCOMPARE(v, 7.0f);
    }

    // Eleven 3-dB steps up from -31.6 dB, nothing at or below 0.001.
    void peak2db_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("position");
        // The position is (dB / 3.0103 + 10.501) / 11. Here -6.0206 dB is two steps down, which
        // leaves 8.501 of 11, or 0.773.
        QTest::newRow("0.5, -6 dB: step 8.5 of 11") << 0.5 << (-2.0 + 10.501) / 11;
        QTest::newRow("-30 dB") << 0.0316227766 << (-30.0 / 3.01029995664 + 10.501) / 11;
        QTest::newRow("-3 dB") << 0.7079457843841379 << (-1.0 * 3 / 3.01029995664 + 10.501) / 11;
        QTest::newRow("just below full scale")
            << 0.999 << (20 * std::log10(0.999) / 3.01029995664 + 10.501) / 11;
        // The scale jumps here: 0.999 reads about 0.954, and from 1 upwards the position is 1.
        QTest::newRow("full scale") << 1.0 << 1.0;
        QTest::newRow("over") << 2.0 << 1.0;
        QTest::newRow("0.001") << 0.001 << 0.0;
        // Above the cut-off of 0.001 but about 59 dB down, so the formula gives a negative
        // position, which is held at 0.
        QTest::newRow("just above 0.001, below the scale") << 0.0011 << 0.0;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("negative") << -0.5 << 0.0;
        // The NaN has to end at 0 and not travel on into the drawing position.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void peak2db()
    {
        QFETCH(double, x);
        QFETCH(double, position);
        QVERIFY2(std::fabs(CVEQ::_peak2db(x) - position) < 1e-9,
                 qPrintable(QString::number(CVEQ::_peak2db(x), 'g', 10)));
    }
};

// Makes a main without an application object, since nothing here needs a window or an event loop.
// The moc output is included after it because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_APPLESS_MAIN(tst_CVEQ)

#include "tst_cveq.moc"
