#pragma once

// At or above half the sampling rate the bilinear transform's pre-warped frequency is infinite
// or negative, and a section designed there has its poles outside the unit circle. A frequency
// asked for there is designed at 0.499 of the rate instead: close enough that the response keeps
// its shape, far enough that the poles stay clear of the unit circle and a section dies away
// within a second rather than ringing on.
inline double designFrequencyBelowHalfTheRate(double f, double fs)
{
    constexpr double kHighestDesignRatio = 0.499;
    return f >= 0.5 * fs ? kHighestDesignRatio * fs : f;
}
