#include "graphs/AxisConv.h"

#include "graphs/TruncateTowardZero.h"

// The pixel coordinates a graph passes are exact in single precision, so the integer form
// converts first and takes the spans in floats.
void AxisConv::SetAxisY(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8, int32_t a9)
{
    SetAxisY(float(a1), float(a2), float(a3), float(a4), float(a5), float(a6), float(a7), float(a8),
             float(a9));
}

void AxisConv::SetAxisY(float a1, float a2, float a3, float a4, float a5, float a6, float a7,
                        float a8, float a9)
{
    m0 = a3 - a1;
    m1 = a1;
    m2 = a4 - a2;
    m3 = a2;
    m4 = a7 - a5;
    m5 = a5;
    m6 = a9;
    m7 = a6;
    m8 = a8 - a6;
}

void AxisConv::SetAxisX(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8, int32_t a9)
{
    SetAxisX(float(a1), float(a2), float(a3), float(a4), float(a5), float(a6), float(a7), float(a8),
             float(a9));
}

void AxisConv::SetAxisX(float a1, float a2, float a3, float a4, float a5, float a6, float a7,
                        float a8, float a9)
{
    m0 = a3 - a1;
    m1 = a1;
    m2 = a4 - a2;
    m3 = a2;
    m4 = a9;
    m5 = a5;
    m6 = a8 - a6;
    m7 = a6;
    m9 = a7 - a5;
}

void AxisConv::GetPoint(int32_t* x, int32_t* y) const
{
    float fx = float(*x);
    float fy = float(*y);
    GetPoint(&fx, &fy);
    *x = truncateTowardZero(fx);
    *y = truncateTowardZero(fy);
}

void AxisConv::GetPoint(float* x, float* y) const
{
    const float u = (*x - m1) / m0;
    const float v = (*y - m3) / m2;
    *x = u * m4 + v * m9 + m5;
    *y = v * m6 + u * m8 + m7;
}
