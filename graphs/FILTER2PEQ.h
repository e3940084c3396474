#pragma once

#include <complex>
#include <cstdint>
#include <memory>

// One peaking band of the vintage EQ: a second-order band-pass g·(1 − z⁻²)/(1 + a1·z⁻¹ + a2·z⁻²)
// weighted by k. As a boost band its output is added to the signal (y = x·(1 + k·H)); as a cut
// band the same section sits in a feedback path (y = x/(1 + k·H)), so a cut is the exact inverse
// of the equal boost. Samples are processed in two steps, predict (cal_cut, cal_boost) and then
// commit (dlyupdate_bpf), so that several bands can share the one feedback node of the model.
class FILTER2PEQ
{
public:
    enum Mode : int32_t
    {
        Undesigned = 0,
        Cut = 1,
        Boost = 2,
        Flat = 3
    };

    FILTER2PEQ();
    ~FILTER2PEQ();
    FILTER2PEQ(const FILTER2PEQ&) = delete;
    FILTER2PEQ& operator=(const FILTER2PEQ&) = delete;

    // The argument is ignored: a peaking band is always of order 2. Clears the coefficients and
    // the delays.
    void _setOrder(long order);

    // Designs the band at f Hz for the sampling rate fs, quality q and gain in dB. The delays are
    // left as they are, so a band can be retuned while samples run through it.
    void setCoefBPF_C(double f, double fs, double q, double gain);
    void setCoefByCopy(const FILTER2PEQ* other);

    double cal_cut() const;
    double cal_boost(double x) const;
    void dlyupdate_bpf(double x);

    std::complex<double> response_bpf(double f, double fs) const;
    double power_boost(double f, double fs, double k) const;
    double power_cut(double f, double fs, double k) const;

    int32_t order() const { return m_order; }
    int32_t mode() const { return m_mode; }
    double k() const { return m_k; }
    double gk() const { return m_gk; }
    // a1, a2 and g, in this order.
    const double* coefficients() const { return m_coefficients.get(); }
    // y[n], y[n-1], g·x[n], g·x[n-1].
    const double* delays() const { return m_delays.get(); }

private:
    std::unique_ptr<double[]> m_delays;
    std::unique_ptr<double[]> m_coefficients;
    int32_t m_order = 0;
    int32_t m_mode = Undesigned;
    double m_k = 0.0;
    double m_gk = 0.0;
};
