#pragma once

// The keyboard step of a time held in samples: value (samples) rounded to the nearest
// 0.1 ms at kHz, moved by step tenths of a millisecond and turned back into whole samples.
long addTimeScaleSample(long value, long step, double kHz);
