/*
 * Stateless mappings of a control position, and a sorting of sampling rates into four classes;
 * ExpLinCoef clamps its input, while float2lin and float2expz extrapolate outside 0 to 1.
 */
#include "graphs/FilterMapping.h"

#include <climits>
#include <cmath>

float float2lin(float x, float lo, float hi)
{
    return lo + (hi - lo) * x;
}

int float2int(float x, int n)
{
    const float product = float(n) * x;
    // The cap first, so that a product too large for an int (or not a number) never reaches
    // the conversion.
    if (!(product < float(n - 1)))
        return n - 1;
    if (product <= float(INT_MIN))
        return INT_MIN;
    return int(product);
}

float float2expz(float x, float range)
{
    const float e = std::pow(10.0f, -range / 20.0f);
    // Taking off e and dividing by 1 - e pins both ends, so range must not be 0. Over 40 dB, x =
    // 0.5 gives (0.1 - 0.01) / 0.99 = 0.091.
    return (std::pow(10.0f, range * (x - 1.0f) / 20.0f) - e) / (1.0f - e);
}

float ExpLinCoef(float x)
{
    static const float shift[17] = {
        1.0f / 65536, 1.0f / 32768, 1.0f / 16384, 1.0f / 8192, 1.0f / 4096, 1.0f / 2048,
        1.0f / 1024,  1.0f / 512,   1.0f / 256,   1.0f / 128,  1.0f / 64,   1.0f / 32,
        1.0f / 16,    1.0f / 8,     1.0f / 4,     1.0f / 2,    1.0f};
    float y;
    if (!(x >= 0.0f))
        y = 0.0f;
    else if (x > 1.0f)
        y = 16.0f;
    else
        y = 16.0f * x;
    const int i = int(y);
    // x = 0.53125 gives y = 8.5, hence 1.5 / 256; x = 1 reaches the 17th entry.
    return (1.0f + (y - float(i))) * shift[i];
}

int getFSid(float fs)
{
    if (fs < 46008.69483043395)
        return 0;
    if (fs < 65066.1202162846)
        return 1;
    if (fs < 92017.3896608679)
        return 2;
    return 3;
}
