// The effect display's address conversions and its reads and writes over a console memory.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxAddressConversion.h"
#include "effectdisplay/FxTables.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

// Checks the mapping between positions on the effect display and the memory addresses of their
// values, in both directions. Data rows name a type and a position or address, and the test bodies
// compare the conversion's answer code and the record it fills in. The words of an effect sit on
// element 87 from parameter 16 on, so an expected parameter is the word number plus 16. Two tests
// chain both directions: one over all knobs of all types, one for words that are shown in two
// places. The last test covers types, positions and addresses beyond their ranges and null
// records.
class tst_FxAddressConversion : public QObject
{
    Q_OBJECT

private slots:
    // Knob position to address, per family of types; 255 is a position without a word.
    void knobToAddress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        // 1 means the position has an address, 0 that it has none for this type, and 0x100 that
        // the type has the position but no word is stored for it.
        QTest::addColumn<int>("answer");
        // Word number plus 16, so word 13 is 29. Rows without an address expect 54.
        QTest::addColumn<int>("param");
        // 1 says the value continues in the next word, -1 that its other half is the word before,
        // 0 that the word stands alone.
        QTest::addColumn<int>("pairFlag");
        QTest::newRow("hall: position 0 is the pre-delay, word 1") << 0 << 0 << 1 << 17 << 0;
        QTest::newRow("hall: position 1 is the reverb time, word 0") << 0 << 1 << 1 << 16 << 0;
        QTest::newRow("hall: position 10 is empty") << 0 << 10 << 0 << 54 << 0;
        QTest::newRow("hall: position 15 is the decay, word 13") << 3 << 15 << 1 << 29 << 0;
        QTest::newRow("mono delay: the delay drives words 0 and 1") << 7 << 0 << 1 << 16 << 1;
        QTest::newRow("mono delay: position 1 is word 2") << 7 << 1 << 1 << 18 << 0;
        QTest::newRow("mono delay: position 3 is empty") << 7 << 3 << 0 << 54 << 0;
        QTest::newRow("delay lcr: the centre delay, words 2 and 3") << 10 << 1 << 1 << 18 << 1;
        QTest::newRow("delay lcr: position 4 is the left level") << 10 << 4 << 1 << 24 << 0;
        QTest::newRow("delay lcr: position 16 has no knob") << 10 << 16 << 0 << 54 << 0;
        QTest::newRow("chorus: word 13 at position 13") << 12 << 13 << 1 << 29 << 0;
        QTest::newRow("dual pitch: position 2 is word 6") << 19 << 2 << 1 << 22 << 0;
        QTest::newRow("ring mod: the oscillator, words 1 and 2") << 21 << 1 << 1 << 17 << 1;
        QTest::newRow("freeze: the start time, words 5 and 6") << 41 << 5 << 1 << 21 << 1;
        // Positions 5 and 9 are two views of the value in words 5 and 6. Position 9 leads with
        // word 6, so the parameter is 16 + 6 = 22 and the partner lies one below it.
        QTest::newRow("freeze: the start samples, words 6 and 5") << 41 << 9 << 1 << 22 << -1;
        QTest::newRow("freeze: the loop samples") << 41 << 11 << 1 << 26 << -1;
        QTest::newRow("freeze: position 8 is the loop count") << 41 << 8 << 1 << 27 << 0;
        QTest::newRow("reverb 5.1: word 22 at position 22") << 43 << 22 << 1 << 38 << 0;
        QTest::newRow("room er: word 26 at position 26") << 62 << 26 << 1 << 42 << 0;
        QTest::newRow("field rotation: position 9 is empty") << 64 << 9 << 0 << 54 << 0;
        // Empty positions shift the words behind them: word 9 sits at position 10, and by position
        // 30 the lag is two. A word can therefore not be worked out from its position by one fixed
        // offset.
        QTest::newRow("field rotation: position 30 is word 28") << 64 << 30 << 1 << 44 << 0;
        QTest::newRow("field rotation: position 31 is empty") << 64 << 31 << 0 << 54 << 0;
        QTest::newRow("reelhaus: position 1 is word 4") << 57 << 1 << 1 << 20 << 0;
        QTest::newRow("m.band comp.: no knob at all") << 61 << 0 << 0 << 54 << 0;
        // Knob positions end at 31 and the special ones below start at 64, so 32 and 63 are the
        // two edges of the unused range.
        QTest::newRow("a position beyond the knobs") << 0 << 32 << 0 << 54 << 0;
        QTest::newRow("position 63") << 12 << 63 << 0 << 54 << 0;
        // The special positions.
        QTest::newRow("mix") << 0 << 64 << 1 << 48 << 0;
        // Type 61 has no knob, yet its bypass has an address: the special positions do not depend
        // on the type's knobs.
        QTest::newRow("bypass") << 61 << 65 << 1 << 52 << 0;
        QTest::newRow("tempo of a delay") << 7 << 66 << 1 << 50 << 0;
        QTest::newRow("tempo of a reverb") << 0 << 66 << 0 << 54 << 0;
        QTest::newRow("tap tempo of a delay stores nothing") << 7 << 68 << 0x100 << 54 << 0;
        QTest::newRow("tap tempo of a reverb") << 0 << 68 << 0 << 54 << 0;
        QTest::newRow("freeze buttons") << 41 << 70 << 0x100 << 54 << 0;
        QTest::newRow("freeze buttons of a chorus") << 12 << 70 << 0 << 54 << 0;
        QTest::newRow("band solo 2") << 50 << 82 << 1 << 46 << 0;
        QTest::newRow("band solo of a chorus") << 12 << 82 << 0 << 54 << 0;
        // Position 88 leads to parameter 42, but that address converts back to position 87 in
        // addressToPositions_data, so the special positions are not all one to one.
        QTest::newRow("ferrule algorithm") << 56 << 88 << 1 << 42 << 0;
        QTest::newRow("osprey meter") << 52 << 91 << 0x100 << 54 << 0;
        QTest::newRow("kestrels meter") << 55 << 90 << 0x100 << 54 << 0;
        QTest::newRow("a surround item has no address here") << 62 << 100 << 0 << 54 << 0;
        QTest::newRow("position 255") << 62 << 255 << 0 << 54 << 0;
    }
    void knobToAddress()
    {
        QFETCH(int, type);
        QFETCH(int, position);
        QFETCH(int, answer);
        // Filled with values no row expects, because the record must be written even when there is
        // no address: element 87 and parameter 54.
        FX_MEMAPI_ADR a{1, 2};
        QCOMPARE(fx_cnvDispToAdrOfs(std::uint8_t(type), std::uint8_t(position), &a), answer);
        QCOMPARE(int(a.element), 87);
        QTEST(int(a.param), "param");
        FX_MEMAPI_ADR b;
        int pair = 7;
        QCOMPARE(cnvFxDispToAdrOfs(std::uint8_t(type), std::uint8_t(position), &b, &pair), answer);
        QCOMPARE(int(b.param), int(a.param));
        // The pair flag is written only together with an address. For the answers 0 and 0x100 the
        // caller's 7 has to survive.
        if (answer == 1)
            QTEST(pair, "pairFlag");
        else
            QCOMPARE(pair, 7);
        // Without a pair flag the answer is the same.
        QCOMPARE(cnvFxDispToAdrOfs(std::uint8_t(type), std::uint8_t(position), &b, nullptr),
                 answer);
    }

    void specialPositionsElsewhere_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        // These positions are kept on elements 302 and 266 instead of the unit's own 87, so the
        // element is a column of its own here.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("param");
        QTest::newRow("midi clock of a delay") << 8 << 67 << 302 << 0;
        QTest::newRow("reverb 5.1 key link") << 43 << 72 << 266 << 10;
        QTest::newRow("auto pan 5.1 trigger") << 45 << 79 << 302 << 5;
        QTest::newRow("compand 5.1 meter select") << 51 << 85 << 302 << 6;
    }
    void specialPositionsElsewhere()
    {
        QFETCH(int, type);
        QFETCH(int, position);
        QFETCH(int, element);
        QFETCH(int, param);
        FX_MEMAPI_ADR a;
        QCOMPARE(fx_cnvDispToAdrOfs(std::uint8_t(type), std::uint8_t(position), &a), 1);
        QCOMPARE(int(a.element), element);
        QCOMPARE(int(a.param), param);
        FX_ADR2POS p;
        // The record just filled is fed straight back, so the two directions are checked against
        // each other as well as against the row.
        QCOMPARE(fx_cnvAdrToDispPos(std::uint8_t(type), &a, &p), 1);
        QCOMPARE(int(p.pos0), position);
        QCOMPARE(int(p.pos1), 255);
        // Another type does not have the position, nor the address.
        const std::uint8_t other = type == 8 ? 0 : 12;
        QCOMPARE(fx_cnvDispToAdrOfs(other, std::uint8_t(position), &a), 0);
        // Built again from the row, because the refused conversion above was handed the same
        // record and a refusal can rewrite it.
        FX_MEMAPI_ADR back{std::uint32_t(element), std::uint32_t(param)};
        QCOMPARE(fx_cnvAdrToDispPos(other, &back, &p), 0);
        QCOMPARE(int(p.pos0), 255);
    }

    // Address to positions, per family of types.
    void addressToPositions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pos0");
        QTest::addColumn<int>("pos1");
        QTest::newRow("hall: word 0 at position 1") << 0 << 87 << 16 << 1 << 1 << 255;
        QTest::newRow("hall: word 10 at position 12") << 2 << 87 << 26 << 1 << 12 << 255;
        // Having a word does not mean being shown: word 14 has no position in this type, so the
        // answer is 0 and both positions are 255.
        QTest::newRow("hall: word 14 shown nowhere") << 0 << 87 << 30 << 0 << 255 << 255;
        // Both words of a pair lead to the one knob that drives them: parameters 16 and 17 give
        // position 0.
        QTest::newRow("mono delay: the delay's second word") << 7 << 87 << 17 << 1 << 0 << 255;
        QTest::newRow("mono delay: word 2") << 7 << 87 << 18 << 1 << 1 << 255;
        QTest::newRow("delay lcr: the feedback delay's second word")
            << 10 << 87 << 23 << 1 << 3 << 255;
        // The two directions differ here. Word 20 gives position 16, although position 16 converts
        // to no address in knobToAddress_data.
        QTest::newRow("delay lcr: word 20 beyond its knobs") << 10 << 87 << 36 << 1 << 16 << 255;
        QTest::newRow("delay lcr: word 23") << 10 << 87 << 39 << 1 << 19 << 255;
        QTest::newRow("delay lcr: word 24") << 10 << 87 << 40 << 0 << 255 << 255;
        QTest::newRow("flange: word 3") << 13 << 87 << 19 << 1 << 3 << 255;
        // Either word of the start time reports both views, the time at 5 in pos0 and the samples
        // at 9 in pos1.
        QTest::newRow("freeze: start time and its samples") << 41 << 87 << 21 << 1 << 5 << 9;
        QTest::newRow("freeze: the start's sample word") << 41 << 87 << 22 << 1 << 5 << 9;
        QTest::newRow("freeze: the loop's sample word") << 41 << 87 << 26 << 1 << 7 << 11;
        QTest::newRow("freeze: loop count, no second view") << 41 << 87 << 27 << 1 << 8 << 255;
        QTest::newRow("band dynamics: solo buttons") << 49 << 87 << 46 << 1 << 82 << 255;
        QTest::newRow("ferrule: the algorithm word") << 56 << 87 << 42 << 1 << 87 << 255;
        QTest::newRow("reverb 5.1: word 7") << 43 << 87 << 23 << 1 << 7 << 255;
        QTest::newRow("room er: word 26") << 62 << 87 << 42 << 1 << 26 << 255;
        QTest::newRow("auto doppler: word 2 at position 2") << 63 << 87 << 18 << 1 << 2 << 255;
        QTest::newRow("field rotation: word 9 at position 10") << 64 << 87 << 25 << 1 << 10 << 255;
        QTest::newRow("reelhaus: word 8 at position 2") << 57 << 87 << 24 << 1 << 2 << 255;
        QTest::newRow("m.band comp.: nothing") << 61 << 87 << 16 << 0 << 255 << 255;
        QTest::newRow("mix") << 61 << 87 << 48 << 1 << 64 << 255;
        QTest::newRow("bypass") << 0 << 87 << 52 << 1 << 65 << 255;
        QTest::newRow("tempo of a chorus") << 12 << 87 << 50 << 1 << 66 << 255;
        QTest::newRow("tempo of a reverb") << 0 << 87 << 50 << 0 << 255 << 255;
        QTest::newRow("the type word") << 0 << 87 << 49 << 0 << 255 << 255;
        // One below the first word. Parameters are unsigned, so 15 - 16 would wrap to a huge index
        // if the lower bound were not respected.
        QTest::newRow("before the words") << 0 << 87 << 15 << 0 << 255 << 255;
        // Parameter 16 would be a valid word on element 87; the element alone has to rule it out.
        QTest::newRow("a channel fader") << 0 << 3 << 16 << 0 << 255 << 255;
    }
    void addressToPositions()
    {
        QFETCH(int, type);
        QFETCH(int, element);
        QFETCH(int, param);
        FX_MEMAPI_ADR a{std::uint32_t(element), std::uint32_t(param)};
        // Neither 3 nor 4 is the right result together in any row, so positions left unwritten
        // show up, also where 255 is expected.
        FX_ADR2POS p{3, 4};
        QTEST(fx_cnvAdrToDispPos(std::uint8_t(type), &a, &p), "answer");
        QTEST(int(p.pos0), "pos0");
        QTEST(int(p.pos1), "pos1");
    }

    // Every knob's address converts back to that knob, for every type.
    void everyKnobRoundTrips()
    {
        int knobs = 0;
        for (int type = 0; type < 68; ++type) {
            for (int pos = 0; pos < 32; ++pos) {
                FX_MEMAPI_ADR a;
                // Empty positions answer 0 and are skipped; only positions with an address take
                // part.
                if (fx_cnvDispToAdrOfs(std::uint8_t(type), std::uint8_t(pos), &a) != 1)
                    continue;
                ++knobs;
                // The subtraction is unsigned, so a parameter below 16 wraps to a large number and
                // fails this check as well.
                QVERIFY(a.param - 16 < std::uint32_t(fx_type[type].wordCount));
                FX_ADR2POS p;
                QCOMPARE(fx_cnvAdrToDispPos(std::uint8_t(type), &a, &p), 1);
                // A second view comes back in pos1: freeze position 9 gives parameter 22, which
                // converts to 5 and 9.
                QVERIFY2(p.pos0 == pos || p.pos1 == pos,
                         qPrintable(QStringLiteral("type %1 position %2").arg(type).arg(pos)));
            }
        }
        // Every parameter word of every type but the second words and M.BAND COMP.'s.
        QVERIFY(knobs > 700);
    }

    // How the memory server picks a position: the second view when the address is not the
    // one the main position gives back.
    void serverPicksTheView_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("position");
        QTest::newRow("freeze: the start's samples") << 41 << 22 << 9;
        QTest::newRow("freeze: the start's time") << 41 << 21 << 5;
        QTest::newRow("mono delay: the delay's second word") << 7 << 17 << 0;
    }
    void serverPicksTheView()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        FX_MEMAPI_ADR a{87, std::uint32_t(param)};
        FX_ADR2POS p;
        QCOMPARE(fx_cnvAdrToDispPos(std::uint8_t(type), &a, &p), 1);
        FX_MEMAPI_ADR back;
        QCOMPARE(fx_cnvDispToAdrOfs(std::uint8_t(type), p.pos0, &back), 1);
        // For freeze, parameter 22 gives positions 5 and 9. Position 5 converts back to 21, not
        // 22, so 9 is chosen; parameter 21 matches and keeps 5. The delay's second word 17 does
        // not match 16 either, but pos1 is 255, so position 0 stays.
        const int chosen = p.pos1 < 255 && back.param != a.param ? p.pos1 : p.pos0;
        QTEST(chosen, "position");
    }

    void outOfRange()
    {
        // Answer 2 is kept for a type out of range. Unlike answer 0 it leaves the caller's records
        // as they were, hence the recognisable values.
        FX_MEMAPI_ADR a{5, 6};
        FX_ADR2POS p{7, 8};
        // A type above 67 touches nothing.
        QCOMPARE(fx_cnvDispToAdrOfs(68, 0, &a), 2);
        QCOMPARE(fx_cnvDispToAdrOfs(255, 64, &a), 2);
        QCOMPARE(int(a.element), 5);
        QCOMPARE(int(a.param), 6);
        FX_MEMAPI_ADR knob{87, 16};
        QCOMPARE(fx_cnvAdrToDispPos(68, &knob, &p), 2);
        QCOMPARE(int(p.pos0), 7);
        QCOMPARE(int(p.pos1), 8);
        int pair = 9;
        QCOMPARE(cnvFxDispToAdrOfs(99, 0, &a, &pair), 2);
        QCOMPARE(pair, 9);
        // The table lookups.
        QCOMPARE(int(fx_DispToAdrOfs(68, 0)), 255);
        QCOMPARE(int(fx_DispToAdrOfs(0, 32)), 255);
        // The bare lookup returns the word number, without the 16 that the address conversion
        // adds: 2 here, parameter 18 there.
        QCOMPARE(int(fx_DispToAdrOfs(7, 1)), 2);
        QCOMPARE(int(fx_AdrToDispPos(68, 0).pos0), 255);
        QCOMPARE(int(fx_AdrToDispPos(0, 32).pos0), 255);
        QCOMPARE(int(fx_AdrToDispPos(0, 255).pos1), 255);
        QCOMPARE(int(fx_AdrToDispPos(41, 10).pos1), 11);
        // Parameters past the 32 words, and an index that wraps when narrowed.
        FX_MEMAPI_ADR past{87, 16 + 32};
        // 48 is one past the last word at 47 and belongs to the mix, so the end of the words is
        // not the end of the valid addresses.
        QCOMPARE(fx_cnvAdrToDispPos(0, &past, &p), 1); // kEffectMix
        // Cut to 16 bits this would be 16, the reverb time's word. The range has to be judged on
        // the full 32-bit value.
        FX_MEMAPI_ADR wrapped{87, 0x10000u + 16};
        QCOMPARE(fx_cnvAdrToDispPos(0, &wrapped, &p), 0);
        // The mix address left a found position in this record, so 255 proves that the refusal
        // cleared it.
        QCOMPARE(int(p.pos0), 255);
        // The same trap for the element: cut to 16 bits it would be 87 again.
        FX_MEMAPI_ADR otherElement{87 + 0x10000u, 16};
        QCOMPARE(fx_cnvAdrToDispPos(0, &otherElement, &p), 0);
        // Missing records.
        QCOMPARE(fx_cnvDispToAdrOfs(0, 0, nullptr), 0);
        // A missing record answers 0, not the 2 of a bad type.
        QCOMPARE(fx_cnvAdrToDispPos(0, nullptr, &p), 0);
        QCOMPARE(int(p.pos0), 255);
        QCOMPARE(fx_cnvAdrToDispPos(0, &knob, nullptr), 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a source file; without
// it the class's meta-object would be undefined when linking.
QTEST_MAIN(tst_FxAddressConversion)
#include "tst_fxaddressconversion.moc"
