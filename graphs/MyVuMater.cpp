#include "graphs/MyVuMater.h"

#include "graphs/FILTER.h"

MyVuMater::MyVuMater() : MyVuMater(44100.0) {}
MyVuMater::MyVuMater(double fs) : MyVuMater(2.0, fs) {}
MyVuMater::MyVuMater(double, double fs)
    : m_sampleRate(fs), m_filterA(std::make_unique<FILTER>()), m_filterB(std::make_unique<FILTER>())
{
}
MyVuMater::~MyVuMater() = default;
void MyVuMater::setSampleRate(double) {}
void MyVuMater::setSampleframes(long) {}
void MyVuMater::setValue(double) {}
void MyVuMater::setValue(double, long) {}
double MyVuMater::peakDCF(double)
{
    return 0.0;
}
void MyVuMater::clearVu() {}
void MyVuMater::setVuDelay() {}
void MyVuMater::accumulate(double) {}
void MyVuMater::closeBlock(int32_t) {}
