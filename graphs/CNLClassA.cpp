#include "graphs/CNLClassA.h"

#include "graphs/FILTER.h"

CNLClassA::CNLClassA()
    : m_preFilter(std::make_unique<FILTER>()), m_postFilter(std::make_unique<FILTER>())
{
}
CNLClassA::~CNLClassA() = default;
void CNLClassA::setLsvCoef(double, double, double) {}
void CNLClassA::setSqMix(double) {}
void CNLClassA::setTapeSw(short) {}
void CNLClassA::setTrSw(short) {}
void CNLClassA::setNLSampleRate(double) {}
double CNLClassA::cal(double x)
{
    return x;
}
double CNLClassA::TrSat(double x) const
{
    return x;
}
double CNLClassA::Square(double x) const
{
    return x;
}
