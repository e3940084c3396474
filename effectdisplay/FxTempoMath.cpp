/*
 * Converts delay times and modulation speeds to note values and back at a given tempo, and
 * rescales them when the tempo changes. A sparse list of entries is expanded at compile time into
 * a table by row and word offset, which tells a word's role and its partner. The scaling runs in
 * 64 bits with integer division, and the note searches allow for what that division cuts off.
 */
#include "effectdisplay/FxTempoMath.h"

#include <algorithm>
#include <climits>

const std::uint16_t noteCvtTbl[16] = {0,  4,  8,  12, 16,  18,  24,  32,
                                      36, 48, 72, 96, 144, 192, 384, 0};

namespace {

struct TempoEntry
{
    int row;
    int offset;
    // The number of an FxTempoRole constant. Both halves of a two-word delay name the note as
    // partner, while the note names only the first half.
    int role;
    int partner;
};

// Rows as word:role/partner; the types of each row are in the effect type table.
constexpr TempoEntry kTempoEntries[] = {
    // MONO DELAY
    {0, 0, 2, 7},
    {0, 1, 3, 7},
    {0, 7, 5, 0},
    // STEREO DELAY
    {1, 0, 1, 8},
    {1, 1, 1, 9},
    {1, 8, 4, 0},
    {1, 9, 4, 1},
    // MOD.DELAY
    {2, 0, 2, 10},
    {2, 1, 3, 10},
    {2, 4, 6, 11},
    {2, 10, 5, 0},
    {2, 11, 9, 4},
    // DELAY LCR
    {3, 0, 2, 16},
    {3, 1, 3, 16},
    {3, 2, 2, 17},
    {3, 3, 3, 17},
    {3, 4, 2, 18},
    {3, 5, 3, 18},
    {3, 6, 2, 19},
    {3, 7, 3, 19},
    {3, 16, 5, 0},
    {3, 17, 5, 2},
    {3, 18, 5, 4},
    {3, 19, 5, 6},
    // ECHO
    {4, 0, 1, 12},
    {4, 1, 1, 13},
    {4, 2, 1, 14},
    {4, 3, 1, 15},
    {4, 12, 4, 0},
    {4, 13, 4, 1},
    {4, 14, 4, 2},
    {4, 15, 4, 3},
    // CHORUS, FLANGE, SYMPHONIC, PHASER, AUTO PAN, TREMOLO
    {5, 0, 6, 13},
    {5, 13, 9, 0},
    {6, 0, 6, 13},
    {6, 13, 9, 0},
    {7, 0, 6, 12},
    {7, 12, 9, 0},
    {8, 0, 6, 11},
    {8, 11, 9, 0},
    {9, 0, 6, 12},
    {9, 12, 9, 0},
    {10, 0, 6, 11},
    {10, 11, 9, 0},
    // HQ.PITCH
    {11, 2, 1, 6},
    {11, 6, 4, 2},
    // DUAL PITCH
    {12, 4, 1, 14},
    {12, 10, 1, 15},
    {12, 14, 4, 4},
    {12, 15, 4, 10},
    // RING MOD., MOD.FILTER
    {13, 3, 6, 6},
    {13, 6, 9, 3},
    {14, 0, 6, 8},
    {14, 8, 9, 0},
    // reverb combinations with a modulation
    {15, 8, 6, 14},
    {15, 14, 9, 8},
    {16, 8, 6, 14},
    {16, 14, 9, 8},
    {17, 8, 6, 13},
    {17, 13, 9, 8},
    {18, 8, 6, 13},
    {18, 13, 9, 8},
    // DELAY+ER., DELAY->ER.
    {19, 0, 1, 16},
    {19, 1, 1, 17},
    {19, 2, 1, 18},
    {19, 16, 4, 0},
    {19, 17, 4, 1},
    {19, 18, 4, 2},
    // DELAY+REV, DELAY->REV
    {20, 0, 1, 14},
    {20, 1, 1, 15},
    {20, 2, 1, 16},
    {20, 14, 4, 0},
    {20, 15, 4, 1},
    {20, 16, 4, 2},
    // DIST->DELAY
    {21, 5, 2, 13},
    {21, 6, 3, 13},
    {21, 9, 6, 14},
    {21, 13, 5, 5},
    {21, 14, 9, 9},
    // CHORUS 5.1, FLANGE 5.1, SYMPHO. 5.1
    {22, 0, 6, 8},
    {22, 8, 9, 0},
    {23, 0, 6, 8},
    {23, 8, 9, 0},
    {24, 0, 6, 7},
    {24, 7, 9, 0},
    // rows 25 to 27 have no tempo word
};

struct TempoTable
{
    std::uint16_t rows[kFxTempoRowCount][32];
};

constexpr TempoTable makeTempoTable()
{
    TempoTable t{};
    for (auto& row : t.rows)
        for (auto& word : row)
            word = kFxTempoNone;
    // {0, 7, 5, 0} packs to 0x0500. As the table is a constexpr value, an entry with a row or
    // offset outside it stops the build.
    for (const TempoEntry& e : kTempoEntries)
        t.rows[e.row][e.offset] = std::uint16_t(e.role << 8 | e.partner);
    return t;
}

constexpr TempoTable kTempoTable = makeTempoTable();

int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

const std::uint16_t (&fx_prmAdrTempo)[kFxTempoRowCount][32] = kTempoTable.rows;

int fxTempoRole(int row, int offset)
{
    if (row < 0 || row >= kFxTempoRowCount || offset < 0 || offset >= 32)
        return FxTempoRole::kNone;
    return fx_prmAdrTempo[row][offset] >> 8;
}

int fxTempoPartner(int row, int offset)
{
    if (row < 0 || row >= kFxTempoRowCount || offset < 0 || offset >= 32)
        return 255;
    return fx_prmAdrTempo[row][offset] & 0xFF;
}

int fxClampTempo(int bpm)
{
    return std::clamp(bpm, kFxMinBPM, kFxMaxBPM);
}

int dlyToNote(int delay, int bpm)
{
    if (delay == 0)
        return 0;
    // The delay in ticks: tenths of a millisecond x tempo / (600000 / 48).
    const long long x = (long long)delay * fxClampTempo(bpm) / 12500;
    // Each bound is one tick below the length of the following note, so a delay made by
    // noteToDelay finds its own note again although both divisions round down. 5000 (500 ms) at
    // 120 BPM is 48 ticks, which passes 47, stops at 71 and gives note 9.
    static const int kUpper[] = {7, 11, 15, 17, 23, 31, 35, 47, 71, 95, 143, 191, 383};
    int note = 1;
    for (int upper : kUpper) {
        if (x < upper)
            return note;
        ++note;
    }
    return note; // 14
}

int noteToDelay(int note, int bpm)
{
    const int n = std::clamp(note, 0, kFxNoteCount - 1);
    return int((long long)noteCvtTbl[n] * 600000 / ((long long)fxClampTempo(bpm) * 48));
}

int modToNote(int speed, int bpm)
{
    // A speed of 0 would divide by zero below; it counts as the longest note.
    if (speed <= 0)
        return kFxModNoteMax;
    // The period in ticks.
    const long long x = (long long)fxClampTempo(bpm) * 960 / ((long long)speed * 60);
    // Note 0 is entry 2 of noteCvtTbl here, so the bounds start at 12 - 1. Speed 39 at 120 BPM
    // gives 49 ticks and note 7, which is entry 9 with 48 ticks.
    static const int kUpper[] = {11, 15, 17, 23, 31, 35, 47, 71, 95, 143, 191};
    int note = 0;
    for (int upper : kUpper) {
        if (x < upper)
            return note;
        ++note;
    }
    return x > 382 ? kFxModNoteMax : kFxModNoteMax - 1;
}

int noteToMod(int note, int bpm)
{
    const int n = std::clamp(note, 0, kFxModNoteMax);
    // The quotient is raw + 1, hence the 1 taken off: note 7 at 120 BPM gives 115200 / 2880 = 40,
    // so speed 39.
    const long long s = (long long)fxClampTempo(bpm) * 960 / ((long long)noteCvtTbl[n + 2] * 60);
    return clampToInt(s != 0 ? s - 1 : s);
}

int bpmToDelay(int newBpm, int base, int delay)
{
    // One more decimal digit is kept for rounding: 1000 from 120 to 110 BPM gives 10909, then
    // 1091.
    const long long d = (long long)delay * fxClampTempo(base) * 10 / fxClampTempo(newBpm);
    return clampToInt((d + 5) / 10);
}

int bpmToMod(int newBpm, int base, int speed)
{
    // The frequency follows raw + 1, so that is what gets scaled: 39 from 120 to 90 BPM turns 40
    // into 30 and answers 29. A t of 0 is kept, or speed 0 could become -1.
    const long long t =
        (((long long)speed + 1) * fxClampTempo(newBpm) * 10 / fxClampTempo(base) + 5) / 10;
    return clampToInt(t >= 1 ? t - 1 : t);
}

int dlyMaxToBpm(int delayMax, int base, int delay)
{
    if (delayMax <= 0)
        return base;
    // Delays grow as the tempo falls, so this is a lower bound: 5000 at 120 BPM with a maximum of
    // 10000 gives 60.
    return clampToInt((long long)delay * base / delayMax);
}

int freqMaxToBpm(int speedMax, int base, int speed)
{
    if (speed < 0 || speedMax < 0)
        return base;
    // Speeds rise with the tempo, so this is an upper bound: 39 at 120 BPM with a maximum of 79
    // gives 240.
    return clampToInt(((long long)speedMax + 1) * base / ((long long)speed + 1));
}

unsigned long compareDly(const unsigned long* delays, int count)
{
    unsigned long largest = 0;
    if (delays == nullptr)
        return 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, delays[i]);
    return largest;
}
