#pragma once

#include <cstdint>

// The response shapes of the EQ curve, sampled on the frequency-parameter scale: entry 127 is
// the band's own frequency and 512 its full gain.
// Rows 0..40 peaking bells by Q step (narrowest first), 41 low shelf, 42 high shelf, 43 low
// pass, 44 high pass.
extern const std::int16_t eq_tbl[45][256];

// The bells of the second EQ mode, by Q step 0..40.
extern const std::int16_t bpf_tbl_0[256];
extern const std::int16_t bpf_tbl_20[256];
extern const std::int16_t bpf_tbl_40[256];
extern const std::int16_t* const bpf_table[41];
