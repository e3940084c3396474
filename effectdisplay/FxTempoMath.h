#pragma once

#include <cstdint>

struct FX_PRM;

// Tempo arithmetic of the delay, modulation and pitch effects: note values in ticks (48 to a
// quarter note), delay times in tenths of a millisecond and modulation speeds as the raw word of
// a frequency control, whose display is (raw + 1) x 0.05 Hz.
//
// Every tempo that these functions divide by or scale with is first brought into the console's
// range of kFxMinBPM to kFxMaxBPM, so that a tempo of 0 or a corrupted one gives a defined
// answer instead of a division by zero.

constexpr int kFxMinBPM = 25;
constexpr int kFxMaxBPM = 300;
constexpr int kFxNoteCount = 15;  // note values 0 to 14
constexpr int kFxModNoteMax = 12; // a modulation note holds the note value minus 2
constexpr int kFxTempoRowCount = 28;

// The ticks of note values 0 to 14; the sixteenth entry is never read.
extern const std::uint16_t noteCvtTbl[16];

// Per tempo row and word offset: the word's role in the high byte, its partner word in the low
// byte; kFxTempoNone for a word without a role.
extern const std::uint16_t (&fx_prmAdrTempo)[kFxTempoRowCount][32];

constexpr std::uint16_t kFxTempoNone = 255;

namespace FxTempoRole {
constexpr int kNone = 0;
constexpr int kDelay = 1;          // one-word delay time, partner = its note
constexpr int kDelayHigh = 2;      // first word of a two-word delay, partner = its note
constexpr int kDelayLow = 3;       // second word of a two-word delay
constexpr int kDelayNote = 4;      // note of a one-word delay, partner = the delay
constexpr int kDelayNoteWide = 5;  // note of a two-word delay, partner = its first word
constexpr int kSpeed = 6;          // one-word modulation speed, partner = its note
constexpr int kSpeedHigh = 7;      // first word of a two-word speed
constexpr int kSpeedLow = 8;       // second word of a two-word speed
constexpr int kSpeedNote = 9;      // note of a one-word speed, partner = the speed
constexpr int kSpeedNoteWide = 10; // note of a two-word speed, partner = its first word
} // namespace FxTempoRole

// Role and partner of a word of a tempo row; kNone and 255 beyond the table.
int fxTempoRole(int row, int offset);
int fxTempoPartner(int row, int offset);

// A tempo brought into kFxMinBPM..kFxMaxBPM.
int fxClampTempo(int bpm);

// The note value nearest a delay (0 for no delay).
int dlyToNote(int delay, int bpm);
// The delay of a note value (values beyond 0..14 count as the nearest end).
int noteToDelay(int note, int bpm);
// The modulation note (0 to 12) of a speed.
int modToNote(int speed, int bpm);
// The speed of a modulation note (0 to 12).
int noteToMod(int note, int bpm);
// A value taken at tempo base, rescaled to newBpm.
int bpmToDelay(int newBpm, int base, int delay);
int bpmToMod(int newBpm, int base, int speed);
// The tempo at which a value taken at tempo base reaches its maximum; base itself when the
// maximum gives no bound.
int dlyMaxToBpm(int delayMax, int base, int delay);
int freqMaxToBpm(int speedMax, int base, int speed);
// The largest of count delays; 0 for none.
unsigned long compareDly(const unsigned long* delays, int count);

// Limits a new tempo (mode 0; the buffer holds the tempo base taken at tempo base) so that every
// delay and speed of the buffer's type stays within its control, or a delay note (mode 1) to the
// longest note whose delay fits at the buffer's tempo; other modes answer value.
int checkTempoRange(int mode, const FX_PRM* prm, int value, int base);
