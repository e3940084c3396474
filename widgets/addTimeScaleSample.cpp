#include "widgets/addTimeScaleSample.h"

#include <QtGlobal>

#include <cstdint>

long addTimeScaleSample(long value, long step, double kHz)
{
    // The console's sums fit 32 bits for times up to about 2 s; 64 bits keep longer times
    // from overflowing while giving the same truncations.
    const std::int64_t tenthRate = static_cast<std::int64_t>(kHz * 10);
    const std::int64_t rateHz = static_cast<std::int64_t>(kHz * 1000);
    if (tenthRate == 0)
        return value;
    const std::int64_t microseconds = std::int64_t(value) * 10000 / tenthRate;
    const std::int64_t tenths = (microseconds + 50) / 100;
    return static_cast<long>((tenths + step) * rateHz / 10000);
}
