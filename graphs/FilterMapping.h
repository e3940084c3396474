#pragma once

// Stand-alone value mappings in single precision beside the filter maths.

// lo + (hi - lo) x.
float float2lin(float x, float lo, float hi);
// n x truncated toward zero, at most n - 1.
int float2int(float x, int n);
// 0 at x = 0, 1 at x = 1, exponential over range dB between.
float float2expz(float x, float range);
// A piecewise-linear 2^(16 (x - 1)): 2^-16 at x <= 0, 1 at x >= 1.
float ExpLinCoef(float x);
// 0 for 44.1 kHz, 1 for 48 kHz, 2 for 88.2 kHz, 3 for 96 kHz; between them the geometric means
// divide.
int getFSid(float fs);
