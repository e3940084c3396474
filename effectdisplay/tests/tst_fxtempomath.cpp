// The tempo arithmetic: notes, delays and modulation speeds at a tempo, and their rescaling.
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTempoMath.h"

#include <climits>
#include <cstring>

#include <QtTest>

// The slots call free functions that keep no state, so there is no fixture and the tests may run
// in any order. Table-driven tests pin the arithmetic to worked values, and the last three check
// the tempo role tables, first by sample and then over every row and type. Several slots share
// their name with the function they test, which is why those calls carry a leading "::"; without
// it the slot would hide the function.
class tst_FxTempoMath : public QObject
{
    Q_OBJECT

private slots:
    void noteToDelay_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("delay");
        // A quarter note lasts 60000 ms / tempo, in tenths of a millisecond.
        QTest::newRow("quarter at 120") << 9 << 120 << 5000;
        // Half the tempo, twice the length: 60000 / 60 = 1000 ms, raw 10000.
        QTest::newRow("quarter at 60") << 9 << 60 << 10000;
        QTest::newRow("eighth at 120") << 6 << 120 << 2500;
        QTest::newRow("dotted eighth at 100") << 8 << 100 << 4500;
        // Two whole notes are eight quarters of 2400 ms each, 19200 ms in all. This is the longest
        // result possible, as 14 is the last note and 25 the slowest tempo.
        QTest::newRow("two wholes at 25") << 14 << 25 << 192000;
        QTest::newRow("no note") << 0 << 120 << 0;
        QTest::newRow("tempo 0 counts as 25") << 9 << 0 << 24000;
        QTest::newRow("tempo 1000 counts as 300") << 9 << 1000 << 2000;
        // A note past the end is taken as the last one, 14, and a negative note as 0, so neither
        // reads outside the table.
        QTest::newRow("note beyond the table") << 40 << 25 << 192000;
        QTest::newRow("negative note") << -3 << 120 << 0;
    }
    void noteToDelay()
    {
        QFETCH(int, note);
        QFETCH(int, bpm);
        QFETCH(int, delay);
        QCOMPARE(::noteToDelay(note, bpm), delay);
    }

    void dlyToNote_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("note");
        QTest::newRow("no delay") << 0 << 120 << 0;
        QTest::newRow("500 ms at 120 is a quarter") << 5000 << 120 << 9;
        QTest::newRow("1 s at 60 is a quarter") << 10000 << 60 << 9;
        // The delay is rounded to ticks of 1/48 quarter before the note is looked up: 4950 / 5000
        // x 48 = 47.52 counts as 48, a quarter. Without the rounding it would fall to the next
        // shorter note.
        QTest::newRow("a little short of a quarter") << 4950 << 120 << 9;
        QTest::newRow("a dotted eighth") << 3750 << 120 << 8;
        // A delay that is not zero gets at least note 1; only a delay of 0 gives "no note".
        QTest::newRow("shortest") << 1 << 120 << 1;
        QTest::newRow("4 s at 120 is two wholes") << 40000 << 120 << 14;
        // At 25 BPM a quarter is 24000, so 27300 is about 1.14 quarters. The answer is the longest
        // note that fits within the delay.
        QTest::newRow("longest delay at 25") << 27300 << 25 << 9;
        QTest::newRow("tempo 0 counts as 25") << 24000 << 0 << 9;
        // 2^27 x 300 is about 40 billion, beyond 32 bits, so the product needs a wider type. The
        // result then stops at the last note.
        QTest::newRow("a two-word delay does not overflow") << (1 << 27) << 300 << 14;
    }
    void dlyToNote()
    {
        QFETCH(int, delay);
        QFETCH(int, bpm);
        QFETCH(int, note);
        QCOMPARE(::dlyToNote(delay, bpm), note);
    }

    void notesRoundTrip_data()
    {
        QTest::addColumn<int>("bpm");
        QTest::newRow("25") << 25;
        QTest::newRow("90") << 90;
        QTest::newRow("120") << 120;
        QTest::newRow("300") << 300;
    }
    // noteToDelay cuts off fractions, so a quarter at 90 BPM comes back as 6666 instead of
    // 6666.67. The rounding in dlyToNote has to make up for that loss, or a note would slip to its
    // shorter neighbour. Note 0 is left to the rows for no note and no delay.
    void notesRoundTrip()
    {
        QFETCH(int, bpm);
        for (int note = 1; note < kFxNoteCount; ++note)
            QCOMPARE(::dlyToNote(::noteToDelay(note, bpm), bpm), note);
    }

    void modulation_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("speed");
        // A quarter (modulation note 7) at 120 BPM is 2 Hz, raw 39 ((39 + 1) x 0.05 Hz).
        QTest::newRow("quarter at 120") << 7 << 120 << 39;
        QTest::newRow("quarter at 60") << 7 << 60 << 19;
        QTest::newRow("half at 120") << 9 << 120 << 19;
        // Modulation note 1 is note value 3, a sixteenth. At 300 BPM it lasts 50 ms, so the speed
        // is 20 Hz, raw 20 / 0.05 - 1 = 399.
        QTest::newRow("sixteenth at 300") << 1 << 300 << 399;
        // A quarter at 25 BPM lasts 2.4 s, or 0.417 Hz. That is 8.33 steps of 0.05 Hz, cut to 8,
        // and raw 7.
        QTest::newRow("quarter at tempo 0 counts as 25") << 7 << 0 << 7;
        // 19.2 s is 0.052 Hz, just over one step, so even the slowest combination still gives raw
        // 0 and not a negative value.
        QTest::newRow("two wholes at 25 is the slowest") << 12 << 25 << 0;
    }
    void modulation()
    {
        QFETCH(int, note);
        QFETCH(int, bpm);
        QFETCH(int, speed);
        QCOMPARE(::noteToMod(note, bpm), speed);
        // Raw 0 is not converted back here; modToNoteEnds checks that end of the range.
        if (speed > 0)
            QCOMPARE(::modToNote(speed, bpm), note);
    }

    // Speeds with no matching note stop at the ends of the range, 0 and 12. Raw 799 is 40 Hz, far
    // shorter than any note at 25 BPM, while raw 1 is 0.1 Hz, a period of 10 s against the 4 s of
    // two wholes at 120.
    void modToNoteEnds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("note");
        QTest::newRow("no speed is the longest note") << 0 << 120 << 12;
        QTest::newRow("negative speed") << -5 << 120 << 12;
        QTest::newRow("fastest speed") << 799 << 25 << 0;
        QTest::newRow("very slow") << 1 << 120 << 12;
    }
    void modToNoteEnds()
    {
        QFETCH(int, speed);
        QFETCH(int, bpm);
        QFETCH(int, note);
        QCOMPARE(::modToNote(speed, bpm), note);
    }

    // Delays scale as value x base / new and speeds as (value + 1) x new / base - 1, both rounded
    // to the nearest. The added one turns the raw speed into its count of 0.05 Hz steps before
    // scaling.
    void rescale_data()
    {
        QTest::addColumn<int>("newBpm");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("speed");
        QTest::newRow("half the tempo doubles the delay and halves the speed")
            << 60 << 120 << 5000 << 10000 << 2500;
        QTest::newRow("same tempo keeps the value") << 120 << 120 << 5000 << 5000 << 5000;
        // The delay 39 x 120 / 240 = 19.5 rounds up to 20; the speed is 40 x 2 - 1 = 79.
        QTest::newRow("double the tempo") << 240 << 120 << 39 << 20 << 79;
        // 1001 x 120 / 90 = 1334.67 becomes 1335. For the speed, 1002 x 90 / 120 = 751.5 rounds to
        // 752, less one is 751.
        QTest::newRow("rounds to the nearest") << 90 << 120 << 1001 << 1335 << 751;
        QTest::newRow("new tempo 0 counts as 25") << 0 << 120 << 5000 << 24000 << 1041;
        QTest::newRow("base 0 counts as 25") << 120 << 0 << 39 << 8 << 191;
        // Both the product with the tempo and the value + 1 of the speed formula pass the range of
        // a 32-bit int here, so the arithmetic must be wider.
        QTest::newRow("the largest value stays the largest")
            << 120 << 120 << INT_MAX << INT_MAX << INT_MAX;
    }
    void rescale()
    {
        QFETCH(int, newBpm);
        QFETCH(int, base);
        QFETCH(int, value);
        QFETCH(int, delay);
        QFETCH(int, speed);
        QCOMPARE(::bpmToDelay(newBpm, base, value), delay);
        QCOMPARE(::bpmToMod(newBpm, base, value), speed);
    }

    // These invert the rescale: the delay tempo is value x base / max, the speed tempo (max + 1) x
    // base / (value + 1), both cut to whole BPM. Results such as 21 or 2400 lie outside 25 to 300,
    // so that limit is not applied here.
    void tempoAtMaximum_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("delayBpm");
        QTest::addColumn<int>("speedBpm");
        // 5000 x 120 / 27300 = 21.98 is cut to 21. At 21 BPM the delay would slightly exceed its
        // maximum, so a caller still has to limit the delay itself.
        QTest::newRow("a 500 ms delay reaches 2730 ms at 21 BPM")
            << 27300 << 120 << 5000 << 21 << 655;
        QTest::newRow("a speed of 39 reaches 799 at 2400 BPM") << 799 << 120 << 39 << 5 << 2400;
        // A maximum of 0 would mean dividing by zero for the delay, so the base is returned. The
        // speed formula needs no such case: 1 x 120 / 40 = 3.
        QTest::newRow("no maximum gives the base") << 0 << 120 << 39 << 120 << 3;
        QTest::newRow("largest values") << INT_MAX << 120 << INT_MAX << 120 << 120;
    }
    void tempoAtMaximum()
    {
        QFETCH(int, max);
        QFETCH(int, base);
        QFETCH(int, value);
        QFETCH(int, delayBpm);
        QFETCH(int, speedBpm);
        QCOMPARE(::dlyMaxToBpm(max, base, value), delayBpm);
        QCOMPARE(::freqMaxToBpm(max, base, value), speedBpm);
    }

    // The count limits what is read: with 1 only the 300 is seen, although a larger delay follows.
    // No entries, a negative count or a null array all give 0. The expected values carry "ul"
    // because QCOMPARE wants the same type on both sides.
    void largestDelay()
    {
        const unsigned long delays[] = {300, 27300, 4000};
        QCOMPARE(compareDly(delays, 3), 27300ul);
        QCOMPARE(compareDly(delays, 1), 300ul);
        QCOMPARE(compareDly(delays, 0), 0ul);
        QCOMPARE(compareDly(delays, -2), 0ul);
        QCOMPARE(compareDly(nullptr, 3), 0ul);
    }

    // Roles and partners are written as plain numbers, so renumbering a role shows up here. A
    // partner of 255 goes with role 0, also for rows or words outside the table.
    void tempoRoles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("partner");
        QTest::newRow("mono delay time") << 0 << 0 << 2 << 7;
        // Both words of a two-word delay name note word 7, but the note names only word 0, the
        // high one.
        QTest::newRow("mono delay second word") << 0 << 1 << 3 << 7;
        QTest::newRow("mono delay note") << 0 << 7 << 5 << 0;
        QTest::newRow("mono delay feedback has none") << 0 << 2 << 0 << 255;
        QTest::newRow("stereo delay right note") << 1 << 9 << 4 << 1;
        QTest::newRow("echo feedback right") << 4 << 3 << 1 << 15;
        QTest::newRow("chorus speed") << 5 << 0 << 6 << 13;
        QTest::newRow("dist->delay mod note") << 21 << 14 << 9 << 9;
        QTest::newRow("sympho 5.1 speed") << 24 << 0 << 6 << 7;
        QTest::newRow("tamber has none") << 25 << 0 << 0 << 255;
        QTest::newRow("row beyond the table") << 28 << 0 << 0 << 255;
        QTest::newRow("negative row") << -1 << 0 << 0 << 255;
        QTest::newRow("word beyond 31") << 0 << 32 << 0 << 255;
    }
    void tempoRoles()
    {
        QFETCH(int, row);
        QFETCH(int, offset);
        QFETCH(int, role);
        QFETCH(int, partner);
        QCOMPARE(fxTempoRole(row, offset), role);
        QCOMPARE(fxTempoPartner(row, offset), partner);
    }

    void everyTempoWordPointsAtItsPartner()
    {
        // A time or speed names its note, and the note names the time or speed back.
        for (int row = 0; row < kFxTempoRowCount; ++row) {
            for (int w = 0; w < 32; ++w) {
                const int role = fxTempoRole(row, w);
                const int partner = fxTempoPartner(row, w);
                if (role == FxTempoRole::kNone) {
                    QCOMPARE(fx_prmAdrTempo[row][w], kFxTempoNone);
                    continue;
                }
                // The low word of a two-word delay is left out, since its partner does not point
                // back to it: word 1 of the mono delay names 7, and 7 names 0.
                if (role == FxTempoRole::kDelay || role == FxTempoRole::kDelayHigh) {
                    const int back = fxTempoRole(row, partner);
                    QVERIFY(back == FxTempoRole::kDelayNote || back == FxTempoRole::kDelayNoteWide);
                    QCOMPARE(fxTempoPartner(row, partner), w);
                }
                if (role == FxTempoRole::kSpeed) {
                    QCOMPARE(fxTempoRole(row, partner), FxTempoRole::kSpeedNote);
                    QCOMPARE(fxTempoPartner(row, partner), w);
                }
            }
        }
    }
    void tempoRowsFitTheTypesControls()
    {
        // Every word with a tempo role is the kind of control the role says, and every type
        // with tempo words has its SYNC switch.
        int rowsSeen = 0;
        for (int type = 0; type < kFxTypeCount; ++type) {
            // Types without a tempo row are skipped before the row is used as an index.
            const int row = fx_type[type].tempoRow;
            if (row == kFxNoTempoRow)
                continue;
            QVERIFY(row < kFxTempoRowCount);
            ++rowsSeen;
            const std::uint16_t* layout = fx_prmTypeNum[fx_type[type].layoutGroup];
            bool anyRole = false, hasSync = false;
            for (int w = 0; w < fx_type[type].wordCount; ++w) {
                // SYNC is looked for before the skip of words without a role, so that the switch
                // is found even though it has no role itself.
                hasSync = hasSync || layout[w] == 39;
                const int role = fxTempoRole(row, w);
                if (role == FxTempoRole::kNone)
                    continue;
                anyRole = true;
                const QByteArray where = QByteArray::number(type) + "/" + QByteArray::number(w);
                // A low word carries a continuation mark in the layout instead of a control
                // number. It has to be handled before the lookup in fx_prmCtl, which it must not
                // index.
                if (role == FxTempoRole::kDelayLow) {
                    QVERIFY2(layout[w] == kFxContinuation, where);
                    continue;
                }
                QVERIFY2(layout[w] < kFxPrmCtlCount, where);
                const FxPrmCtlRecord& ctl = fx_prmCtl[layout[w]];
                const int kind = ctl.kindByte & kFxKindMask;
                switch (role) {
                // The role has to agree with the storage: below 16384 a delay fits in one 14-bit
                // word, from there on it needs two. memcmp looks at the first two characters only,
                // so the unit text may be padded or unterminated.
                case FxTempoRole::kDelay:
                    QVERIFY2(std::memcmp(ctl.unit, "ms", 2) == 0 && ctl.maximum < 16384, where);
                    break;
                case FxTempoRole::kDelayHigh:
                    QVERIFY2(std::memcmp(ctl.unit, "ms", 2) == 0 && ctl.maximum >= 16384, where);
                    break;
                case FxTempoRole::kDelayNote:
                case FxTempoRole::kDelayNoteWide:
                    // The offset is what the control adds to the stored word to get the note
                    // value. A delay note is stored as it is, while a modulation note is stored 2
                    // lower, so 7 + 2 = 9 is the quarter.
                    QVERIFY2(kind == kFxKindNoteImage && ctl.offset == 0, where);
                    break;
                case FxTempoRole::kSpeed:
                    QVERIFY2(std::memcmp(ctl.unit, "Hz", 2) == 0, where);
                    break;
                case FxTempoRole::kSpeedNote:
                    QVERIFY2(kind == kFxKindNoteImage && ctl.offset == 2, where);
                    break;
                default:
                    QFAIL(where + " has a role no table row uses");
                }
            }
            // Checked after all words have been seen, because SYNC may stand before or after the
            // words it governs.
            QVERIFY(!anyRole || hasSync);
        }
        // 13 + 2 + 12 + 3 + 3 types. The count keeps the test from passing merely because types
        // lost their tempo row and were skipped.
        QCOMPARE(rowsSeen, 33); // types 7 to 19, 21, 22, 28 to 39, 46 to 48, 65 to 67
    }
};

// The tests need no event loop or application object, so none is created.
QTEST_APPLESS_MAIN(tst_FxTempoMath)
#include "tst_fxtempomath.moc"
