#include "graphs/VEQPreset.h"

namespace VEQPresets {

const VEQPreset Default = {"Init",
                           {{
                               0,      //  0 circuit: class A
                               0,      //  1 reset to the initial settings
                               0,      //  2 input level, dB
                               2,      //  3 band 1 type: first-order shelf
                               1,      //  4 band 1 on
                               0,      //  5 band 1 gain
                               100,    //  6 band 1 frequency
                               1,      //  7 band 2 on
                               0,      //  8 band 2 gain
                               1,      //  9 band 2 Q
                               200,    // 10 band 2 frequency
                               1,      // 11 band 3 on
                               0,      // 12 band 3 gain
                               1,      // 13 band 3 Q
                               400,    // 14 band 3 frequency
                               1,      // 15 band 4 on
                               0,      // 16 band 4 gain
                               1,      // 17 band 4 Q
                               800,    // 18 band 4 frequency
                               1,      // 19 band 5 on
                               0,      // 20 band 5 gain
                               1,      // 21 band 5 Q
                               1600,   // 22 band 5 frequency
                               2,      // 23 band 6 type: first-order shelf
                               1,      // 24 band 6 on
                               0,      // 25 band 6 gain
                               3200,   // 26 band 6 frequency
                               0,      // 27 output level, dB
                               0,      // 28 class-A placement: boost signal only
                               307.4f, // 29 emphasis frequency
                               10.53f, // 30 emphasis gain, dB
                               0.029f, // 31 square mix
                               -1.32f, // 32 drive, dB
                               1.84f,  // 33 class-A output, dB
                               0,      // 34 tape switch: active
                               0,      // 35 transistor switch: active
                               44100,  // 36 sampling rate
                           }}};

} // namespace VEQPresets
