// Tempo-synchronised effect parameters through the effect display over a console memory: a
// note sets its delay or speed, a tempo change rescales them from the tempo base, and limits
// keep every value within its control.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/FxTables.h"
#include "effectdisplay/FxTempoMath.h"
#include "effectdisplay/tests/EffectDispTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int kUnit = 1;
// The 32 parameter words take indexes 16 to 47, just below the type at 49 and the tempo at 50, so
// a word offset w is addressed as kEffectParam1 + w.
constexpr std::uint32_t kEffectParam1 = 16, kEffectType = 49, kEffectBPM = 50;
// The backup element keeps its copy of the words in the same order from index 11, so word 31 lands
// on 42 and the base tempo follows at 43.
constexpr std::uint32_t kTempoBasePrm1 = 11, kTempoBaseBPM = 43;
constexpr int kMonoDelay = 7, kStereoDelay = 8, kModDelay = 9, kEcho = 11, kChorus = 12,
              kHQPitch = 18, kReverbHall = 0;

// The SYNC word of the types used here.
int syncWord(int type)
{
    // The layout row belongs to the type's group, not to the type itself. It gives the control
    // number of each word, and control 39 is the SYNC switch. The scan stops at the type's own
    // wordCount, and -1 reports a type without the switch.
    const std::uint16_t* layout = fx_prmTypeNum[fx_type[type].layoutGroup];
    for (int w = 0; w < fx_type[type].wordCount; ++w)
        if (layout[w] == 39)
            return w;
    return -1;
}

} // namespace

// Each test writes a starting state straight into the effect element, drives the display through
// SetParam, SetBPMData or the buffer calls, then reads the result back from the same element and
// from the backup element holding the tempo base. The direct writes bypass the display, so the
// base does not follow them: a test needs takeBase, or an edit through SetParam, before it depends
// on a rescale.
class tst_FxTempo : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMixerMemory> m_memory;
    // Declared after m_memory, so it is destroyed first even without cleanup; the display was
    // built over that memory.
    std::unique_ptr<CEffectDisp> m_display;
    // Both element pointers are borrowed from the memory and are fetched again by each init. After
    // cleanup they dangle until the next one.
    CElement* m_effect = nullptr;
    CElement* m_backup = nullptr;

    // Puts the unit in a known state without touching the tempo base. SYNC has to come last,
    // because the loop over the 32 words would clear it again. The test for a negative syncWord
    // matters: word -1 would be written to index 15, just below the parameter words.
    void setUnit(int type, int bpm, bool sync)
    {
        m_effect->SetIndParam(kUnit, kEffectType, type, 0x1FFF);
        for (std::uint32_t w = 0; w < 32; ++w)
            m_effect->SetIndParam(kUnit, kEffectParam1 + w, 0, 0x1FFF);
        m_effect->SetIndParam(kUnit, kEffectBPM, bpm, 0x1FFF);
        if (syncWord(type) >= 0)
            putWord(syncWord(type), sync ? 1 : 0);
    }
    void putWord(int w, int v) { m_effect->SetIndParam(kUnit, kEffectParam1 + w, v, 0x1FFF); }
    // Splits a value over two 14-bit words, high part first, since one word holds at most 16383.
    // For example 27300 becomes 1 and 10916, because 1 x 16384 + 10916 = 27300.
    void putTwoWords(int w, int v)
    {
        putWord(w, v >> 14 & 0x3FFF);
        putWord(w + 1, v & 0x3FFF);
    }
    int word(int w) const { return m_effect->GetIndParam(kUnit, kEffectParam1 + std::uint32_t(w)); }
    // The inverse of putTwoWords: w names the high word and w + 1 the low one. A single word is
    // returned as it is stored, without the mask.
    int value(int w, bool twoWords) const
    {
        return twoWords ? (word(w) & 0x3FFF) << 14 | (word(w + 1) & 0x3FFF) : word(w);
    }
    int bpm() const { return m_effect->GetIndParam(kUnit, kEffectBPM); }
    // SetParam takes a position on the display, not a word offset, so tests convert the offset
    // through the table of the type in use.
    int position(int type, int w) const { return fxAdrOfsToPosTbl[type][w]; }
    // Records the words and tempo now in the unit as the base for later tempo changes. A failed
    // QCOMPARE returns only from this helper: the test is marked as failed, but its remaining
    // lines still run.
    void takeBase() { QCOMPARE(m_display->InitTempoPrmBase(kUnit) >= -10, true); }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the words,
    // tempo or base left by another.
    void init()
    {
        m_memory = poweredOnMemory();
        m_display = displayOver(*m_memory);
        m_effect = m_memory->GetElements()[87];
        m_backup = m_memory->GetElements()[302];
    }
    // The display goes before the memory it works on.
    void cleanup()
    {
        m_display.reset();
        m_memory.reset();
    }

    void tempoBaseHoldsWordsAndTempo()
    {
        // An odd tempo, a delay above 16383 and a note give the three kinds of value to copy. The
        // delay must arrive as its two separate words, 1 and 10916, and the note at its own offset
        // 7.
        setUnit(kMonoDelay, 137, true);
        putTwoWords(0, 27300);
        putWord(7, 14);
        takeBase();
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBasePrm1), 1);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBasePrm1 + 1), 27300 - 16384);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBasePrm1 + 7), 14);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBaseBPM), 137);
    }

    void noteSetsItsPartner_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("noteWord");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("partner");
        QTest::addColumn<bool>("twoWords");
        QTest::addColumn<int>("storedNote");
        QTest::addColumn<int>("partnerValue");
        // A quarter at 120 BPM lasts 60000 / 120 = 500 ms, stored as 5000 tenths of a millisecond.
        // Note value 9 is the quarter, and the mono delay spreads its time over words 0 and 1.
        QTest::newRow("mono delay quarter at 120")
            << kMonoDelay << 120 << true << 7 << 9 << 0 << true << 9 << 5000;
        QTest::newRow("mono delay quarter at 60")
            << kMonoDelay << 60 << true << 7 << 9 << 0 << true << 9 << 10000;
        // Two whole notes at 25 would be 19.2 s: the longest note within 2.73 s is a quarter.
        QTest::newRow("mono delay note too long at 25")
            << kMonoDelay << 25 << true << 7 << 14 << 0 << true << 9 << 24000;
        QTest::newRow("stereo delay left eighth at 120")
            << kStereoDelay << 120 << true << 8 << 6 << 0 << false << 6 << 2500;
        // Note 11 is a half, 2 s at 60 BPM, which does not fit the 1.35 s of this delay. The note
        // drops to the quarter, and the right delay in word 1 becomes 1 s.
        QTest::newRow("stereo delay right note too long at 60")
            << kStereoDelay << 60 << true << 9 << 11 << 1 << false << 9 << 10000;
        // At 100 BPM a quarter is 600 ms and an eighth 300 ms, so the dotted eighth is 450 ms, raw
        // 4500.
        QTest::newRow("echo feedback left dotted eighth at 100")
            << kEcho << 100 << true << 14 << 8 << 2 << false << 8 << 4500;
        // 60000 / 90 is 666.67 ms; the fraction is cut off, not rounded, hence 6666.
        QTest::newRow("mod.delay quarter at 90")
            << kModDelay << 90 << true << 10 << 9 << 0 << true << 9 << 6666;
        QTest::newRow("pitch delay eighth at 120")
            << kHQPitch << 120 << true << 6 << 6 << 2 << false << 6 << 2500;
        // The modulation note holds the note value minus 2: 7 is a quarter, 2 Hz at 120.
        QTest::newRow("chorus speed quarter at 120")
            << kChorus << 120 << true << 13 << 7 << 0 << false << 7 << 39;
        // A half at 120 BPM lasts 1 s, so the speed is 1 Hz, raw 19 because (19 + 1) x 0.05 Hz = 1
        // Hz.
        QTest::newRow("mod.delay speed half at 120")
            << kModDelay << 120 << true << 11 << 9 << 4 << false << 9 << 19;
        QTest::newRow("sync off leaves the delay")
            << kMonoDelay << 120 << false << 7 << 9 << 0 << true << 9 << 1234;
        // The limit on the note does not depend on SYNC, only the write to the delay does: 14
        // still falls to 9 while the delay keeps its 1234.
        QTest::newRow("sync off still limits the note")
            << kMonoDelay << 25 << false << 7 << 14 << 0 << true << 9 << 1234;
    }
    // The partner starts at 1234, a value no synchronised row expects, so a partner that was not
    // written is told apart from one that was.
    void noteSetsItsPartner()
    {
        QFETCH(int, type);
        QFETCH(int, bpm);
        QFETCH(bool, sync);
        QFETCH(int, noteWord);
        QFETCH(int, note);
        QFETCH(int, partner);
        QFETCH(bool, twoWords);
        setUnit(type, bpm, sync);
        if (twoWords)
            putTwoWords(partner, 1234);
        else
            putWord(partner, 1234);
        QCOMPARE(int(m_display->SetParam(kUnit, position(type, noteWord), note, 0x1FFF)), 1);
        QTEST(word(noteWord), "storedNote");
        QTEST(value(partner, twoWords), "partnerValue");
    }

    void delaySetsItsNote_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("delayWord");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("noteWord");
        QTest::addColumn<int>("note");
        QTest::newRow("mono delay 500 ms at 120 is a quarter") << kMonoDelay << 0 << 5000 << 7 << 9;
        QTest::newRow("stereo delay 250 ms at 120 is an eighth")
            << kStereoDelay << 1 << 2500 << 9 << 6;
        // 1.35 s at 120 BPM is 2.7 quarters. The half (1 s) is the answer although the dotted half
        // (1.5 s) is nearer, since a note has to fit within the delay.
        QTest::newRow("echo 1.35 s at 120 holds a half") << kEcho << 3 << 13500 << 15 << 11;
        QTest::newRow("chorus 2 Hz at 120 is a quarter") << kChorus << 0 << 39 << 13 << 7;
    }
    // The opposite direction to noteSetsItsPartner: the edited time or speed stays as entered and
    // the note follows it. SetParam takes the whole delay at the position of its first word, even
    // where it is stored in two.
    void delaySetsItsNote()
    {
        QFETCH(int, type);
        QFETCH(int, delayWord);
        QFETCH(int, delay);
        QFETCH(int, noteWord);
        setUnit(type, 120, true);
        QCOMPARE(int(m_display->SetParam(kUnit, position(type, delayWord), delay, 0x1FFF)), 1);
        QTEST(word(noteWord), "note");
        // The edit becomes the tempo base.
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBaseBPM), 120);
        // A control whose maximum is 16384 or more cannot fit in one 14-bit word, so its base has
        // to be put together from two.
        const bool two =
            fx_prmCtl[fx_prmTypeNum[fx_type[type].layoutGroup][delayWord]].maximum >= 16384;
        const int base = two ? (m_backup->GetIndParam(kUnit, kTempoBasePrm1 + delayWord) << 14 |
                                m_backup->GetIndParam(kUnit, kTempoBasePrm1 + delayWord + 1))
                             : m_backup->GetIndParam(kUnit, kTempoBasePrm1 + delayWord);
        QCOMPARE(base, delay);
    }

    void tempoChangeRescales_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("valueWord");
        QTest::addColumn<bool>("twoWords");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("newBpm");
        QTest::addColumn<int>("storedBpm");
        QTest::addColumn<int>("rescaled");
        // A delay moves against the tempo: 5000 x 120 / 60 = 10000.
        QTest::newRow("mono delay at half the tempo")
            << kMonoDelay << 0 << true << 5000 << true << 60 << 60 << 10000;
        QTest::newRow("stereo delay at half the tempo")
            << kStereoDelay << 0 << false << 5000 << true << 60 << 60 << 10000;
        QTest::newRow("echo at 100") << kEcho << 0 << false << 3000 << true << 100 << 100 << 3600;
        // A speed moves with the tempo, and the raw value is one less than its count of 0.05 Hz
        // steps: (39 + 1) x 60 / 120 - 1 = 19.
        QTest::newRow("chorus speed at half the tempo")
            << kChorus << 0 << false << 39 << true << 60 << 60 << 19;
        // The limit of 25 is applied before the rescale, so the delay is 5000 x 120 / 25 = 24000
        // and the stored tempo is 25 as well.
        QTest::newRow("tempo 0 is taken as 25")
            << kMonoDelay << 0 << true << 5000 << true << 0 << 25 << 24000;
        QTest::newRow("tempo 20 is taken as 25")
            << kMonoDelay << 0 << true << 5000 << true << 20 << 25 << 24000;
        QTest::newRow("tempo 400 is taken as 300")
            << kMonoDelay << 0 << true << 5000 << true << 400 << 300 << 2000;
        QTest::newRow("sync off changes only the tempo")
            << kMonoDelay << 0 << true << 5000 << false << 60 << 60 << 5000;
        // 4 s at 60 BPM would be 4 s x 2: the tempo stops where the delay reaches 2.73 s.
        QTest::newRow("delay beyond its maximum holds the tempo")
            << kMonoDelay << 0 << true << 20000 << true << 60 << 87 << 27300;
        // 20.05 Hz at 300 BPM would be 50 Hz: the tempo stops where the speed still fits.
        QTest::newRow("chorus speed beyond its maximum holds the tempo")
            << kChorus << 0 << false << 400 << true << 300 << 239 << 798;
    }
    // All rows start at 120 BPM. Where the scaled value would pass its maximum, the tempo itself
    // is held back: 20000 x 120 / 27300 = 87.9 gives 87 with the delay at 27300, and 800 x 120 /
    // 401 = 239.4 gives 239 with the speed at 798. The base must be taken after the start value is
    // written, or the rescale would work from other words.
    void tempoChangeRescales()
    {
        QFETCH(int, type);
        QFETCH(int, valueWord);
        QFETCH(bool, twoWords);
        QFETCH(int, start);
        QFETCH(bool, sync);
        QFETCH(int, newBpm);
        setUnit(type, 120, sync);
        if (twoWords)
            putTwoWords(valueWord, start);
        else
            putWord(valueWord, start);
        takeBase();
        QCOMPARE(int(m_display->SetBPMData(kUnit, 66, newBpm, 0x1FFF)), 1);
        QTEST(bpm(), "storedBpm");
        QTEST(value(valueWord, twoWords), "rescaled");
    }

    // Each tempo is worked out from the base of 5000 at 120 BPM, not from the last result, so
    // rounding cannot build up and returning to 120 gives exactly 5000. The slowest tempo, 26,
    // needs 23077, which is still under 27300, so no step is held back by the maximum.
    void tempoChangesDoNotAccumulate()
    {
        setUnit(kMonoDelay, 120, true);
        QCOMPARE(int(m_display->SetParam(kUnit, position(kMonoDelay, 0), 5000, 0x1FFF)), 1);
        for (int tempo : {97, 61, 143, 77, 299, 26})
            QCOMPARE(int(m_display->SetBPMData(kUnit, 66, tempo, 0x1FFF)), 1);
        QCOMPARE(value(0, true), bpmToDelay(26, 120, 5000));
        QCOMPARE(int(m_display->SetBPMData(kUnit, 66, 120, 0x1FFF)), 1);
        QCOMPARE(value(0, true), 5000);
    }

    void tempoAfterAnEditStartsFromTheEdit()
    {
        setUnit(kStereoDelay, 120, true);
        takeBase();
        QCOMPARE(int(m_display->SetBPMData(kUnit, 66, 60, 0x1FFF)), 1);
        // An edit at 60 BPM is the new base: back at 120 the delay halves from the edit.
        QCOMPARE(int(m_display->SetParam(kUnit, position(kStereoDelay, 0), 8000, 0x1FFF)), 1);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBaseBPM), 60);
        // From the new base this is 8000 x 60 / 120 = 4000. Had the base tempo stayed at 120, the
        // delay would have remained 8000.
        QCOMPARE(int(m_display->SetBPMData(kUnit, 66, 120, 0x1FFF)), 1);
        QCOMPARE(word(0), 4000);
    }

    // Turning SYNC on leaves the delays alone and derives the notes from them: 500 ms is a quarter
    // (9), 250 ms an eighth (6). The same edit records both delays and the tempo as the base,
    // without a call to takeBase.
    void syncSwitchedOnSetsTheNotes()
    {
        setUnit(kStereoDelay, 120, false);
        putWord(0, 5000);
        putWord(1, 2500);
        QCOMPARE(int(m_display->SetParam(kUnit, position(kStereoDelay, syncWord(kStereoDelay)), 1,
                                         0x1FFF)),
                 1);
        QCOMPARE(word(syncWord(kStereoDelay)), 1);
        QCOMPARE(word(8), 9);
        QCOMPARE(word(9), 6);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBasePrm1), 5000);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBasePrm1 + 1), 2500);
        QCOMPARE(m_backup->GetIndParam(kUnit, kTempoBaseBPM), 120);
    }

    // The answer 2 has to come from both the buffer call and the one that writes to the unit, and
    // the stored tempo must still be 120 afterwards.
    void typeWithoutTempoRefusesATempo()
    {
        setUnit(kReverbHall, 120, false);
        FX_PRM prm{};
        QCOMPARE(int(m_display->SetPrmBuf(kUnit, &prm)), 1);
        QCOMPARE(int(m_display->UpdateTempoData(kUnit, 90, &prm)), 2);
        QCOMPARE(int(m_display->SetBPMData(kUnit, 66, 90, 0x1FFF)), 2);
        QCOMPARE(bpm(), 120);
    }

    void outOfRangeInputsStayDefined()
    {
        setUnit(kMonoDelay, 120, true);
        FX_PRM prm{};
        QCOMPARE(int(m_display->SetPrmBuf(kUnit, &prm)), 1);
        // A note word beyond the note values, straight from a corrupted buffer.
        const int note = m_display->CheckTempoPrm(kUnit, 7, 16383, &prm);
        // The note is used to index tables of kFxNoteCount entries, so it has to be brought into
        // range, and the delay derived from it must still respect the 2.73 s maximum.
        QVERIFY(note >= 0 && note < kFxNoteCount);
        QVERIFY(((prm.words[0] & 0x3FFF) << 14 | (prm.words[1] & 0x3FFF)) <= 27300);
        // A word offset outside the buffer and a missing buffer change nothing.
        QCOMPARE(m_display->CheckTempoPrm(kUnit, 40, 77, &prm), 77);
        QCOMPARE(m_display->CheckTempoPrm(kUnit, -1, 77, &prm), 77);
        QCOMPARE(m_display->CheckTempoPrm(kUnit, 0, 77, nullptr), 77);
        // A missing buffer is answered with 4, apart from the 2 for a type without tempo.
        // checkTempoRange has no status to return and hands back the value it was given.
        QCOMPARE(int(m_display->UpdateTempoData(kUnit, 90, nullptr)), 4);
        QCOMPARE(int(m_display->SyncStart(kUnit, nullptr)), 4);
        QCOMPARE(checkTempoRange(0, nullptr, 90, 120), 90);
        // A tempo for a unit the console does not have writes nothing.
        QVERIFY(!(m_display->SetBPMData(4, 66, 90, 0x1FFF) & 1));
        QVERIFY(!(m_display->SetBPMData(-1, 66, 90, 0x1FFF) & 1));
        QCOMPARE(bpm(), 120);
    }

    // Mode 1 checks a note and mode 0 a tempo; another mode returns the value unchanged.
    void rangeCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("bpm");
        QTest::addColumn<int>("answer");
        QTest::newRow("note that fits") << 1 << 9 << 120 << 120 << 9;
        // 1.35 s holds a half (1 s) at 120 BPM, not a dotted half (1.5 s).
        QTest::newRow("note too long") << 1 << 14 << 120 << 120 << 11;
        // At 44 BPM 1.35 s is 47.5 ticks, counted as a quarter (1.36 s): a dotted eighth fits.
        QTest::newRow("note of the maximum just too long") << 1 << 14 << 120 << 44 << 8;
        QTest::newRow("tempo that fits") << 0 << 100 << 120 << 120 << 100;
        // The longer delay decides: 1 s at 120 BPM reaches 1.35 s at 10000 x 120 / 13500 = 88.9,
        // cut to 88. The 0.5 s delay alone would have allowed a far slower tempo.
        QTest::newRow("tempo too slow") << 0 << 25 << 120 << 120 << 88;
        QTest::newRow("tempo 0") << 0 << 0 << 120 << 120 << 88;
        // Without a base tempo there is nothing to scale from, so the requested tempo comes back
        // as it is.
        QTest::newRow("base 0") << 0 << 60 << 0 << 120 << 60;
        QTest::newRow("other mode") << 2 << 12345 << 120 << 120 << 12345;
    }
    void rangeCheck()
    {
        // Stereo delay at 120 BPM: 1 s and 0.5 s, at most 1.35 s.
        FX_PRM prm{};
        prm.type = kStereoDelay;
        QFETCH(int, bpm);
        prm.bpm = std::uint16_t(bpm);
        prm.words[0] = 10000;
        prm.words[1] = 5000;
        QFETCH(int, mode);
        QFETCH(int, value);
        QFETCH(int, base);
        QTEST(checkTempoRange(mode, &prm, value, base), "answer");
    }
};

// QTEST_MAIN creates the application object before running the tests. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FxTempo)
#include "tst_fxtempo.moc"
