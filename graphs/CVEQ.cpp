#include "graphs/CVEQ.h"

#include "graphs/CNLClassA.h"
#include "graphs/FILTER.h"
#include "graphs/FILTER2PEQ.h"
#include "graphs/MyVuMater.h"

CVEQ::CVEQ()
{
    m_band1A = std::make_unique<FILTER>();
    m_band1B = std::make_unique<FILTER>();
    for (auto& s : m_sections)
        s = std::make_unique<FILTER2PEQ>();
    m_band6A = std::make_unique<FILTER>();
    m_band6B = std::make_unique<FILTER>();
    m_stageA = std::make_unique<CNLClassA>();
    m_stageB = std::make_unique<CNLClassA>();
    m_meterA = std::make_unique<MyVuMater>(samplingRate);
    m_meterB = std::make_unique<MyVuMater>(samplingRate);
}
CVEQ::~CVEQ() = default;
void CVEQ::setSampleRate(double fs)
{
    samplingRate = fs;
}
void CVEQ::setParameter(long, float) {}
double CVEQ::filterPower(double, short) const
{
    return 0.0;
}
void CVEQ::FirstEQSet(FILTER*, double, double, double) {}
void CVEQ::LastEQSet(FILTER*, double, double, double) {}
short CVEQ::GetEqSwValue(short) const
{
    return -1;
}
double CVEQ::GetEqFreqValue(short) const
{
    return -1.0;
}
double CVEQ::GetEqLevValue(short) const
{
    return -1.0;
}
double CVEQ::GetEqQValue(short) const
{
    return -1.0;
}
void CVEQ::DoProcess(float**, float**, long) {}
double CVEQ::filterMainAnalog(double x, CEqAll*)
{
    return x;
}
double CVEQ::filterMainClassA(double x, CEqAll*, CNLClassA*)
{
    return x;
}
void CVEQ::suspend() {}
void CVEQ::resume() {}
double CVEQ::_peak2db(double)
{
    return 0.0;
}
const CNLClassA* CVEQ::classAStage(int channel) const
{
    return channel == 0 ? m_stageA.get() : m_stageB.get();
}
const MyVuMater* CVEQ::meter(int channel) const
{
    return channel == 0 ? m_meterA.get() : m_meterB.get();
}
