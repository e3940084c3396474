// The effect display's knobs over a console memory: what raw words show as, what a knob write
// leaves in the words, the rules that tie words together, and what it refuses.
#include "effectdisplay/CEffectDisp.h"
#include "effectdisplay/tests/EffectDispTestSupport.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/ElementDesc.h"

#include <QtTest>

#include <algorithm>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Index into the element table from GetElements(). Within this element the channel picks the unit,
// and word k of a unit sits at parameter kFirstWord + k, so words 0 to 31 take parameters 16 to
// 47, with the type after them at 49.
constexpr std::uint32_t kEffect = 87;
constexpr std::uint32_t kCurrentFsElement = 293;
constexpr std::uint32_t kFirstWord = 16;
constexpr std::uint32_t kType = 49;
// Thirteen plane bits set together, used to clear dirty marks. Tests that look for marks use the
// single bit kShown instead.
constexpr std::uint32_t kAll = 0x1FFF;
constexpr std::uint32_t kShown = 8; // the display plane
// A unit other than 0, so display code that dropped the unit number would read and write the wrong
// channel and fail here.
constexpr int kUnit = 1;

// Word settings as pairs of word offset and raw value.
using Words = QList<int>;

// The effect element with writes of one parameter answered by a model code of the test's
// choosing, as the model answers a value that automix playback locks or one it refuses, and
// with a type the model's own range would not hold, as a newer console may report.
class AnsweringEffect : public CElement
{
public:
    // Takes the same descriptor and element index as the console's own effect element, so a test
    // can put it in slot 87 of a copied table and the display sees the same parameters.
    explicit AnsweringEffect(IElementMemory* memory) : CElement(Descriptor(), memory, kEffect) {}

    // A forced type changes only what is read back; nothing is stored. The channel is not looked
    // at, so a forced type shows for whichever unit is asked.
    std::int32_t GetIndParam(std::uint32_t channel, std::uint32_t index) const override
    {
        if (index == kType && m_type >= 0)
            return m_type;
        return CElement::GetIndParam(channel, index);
    }
    void forceType(int type) { m_type = type; }

    // This and SetIndParamAndDirty are both overridden because the display writes knob words and
    // band solo words through different calls; overriding one alone would let the other reach the
    // model.
    int SetIndParam(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                    std::uint32_t kinds) override
    {
        // Returning here skips the base class, so the word keeps its old value and gets no dirty
        // mark, even when the code given is 0.
        if (index == m_index)
            return m_answer;
        return CElement::SetIndParam(channel, index, value, kinds);
    }
    int SetIndParamAndDirty(std::uint32_t channel, std::uint32_t index, std::int32_t value,
                            std::uint32_t kinds) override
    {
        if (index == m_index)
            return m_answer;
        return CElement::SetIndParamAndDirty(channel, index, value, kinds);
    }
    // Holds one parameter at a time: a second call replaces the first. The index is the full
    // parameter number, so word 21 is given as kFirstWord + 21.
    void answer(std::uint32_t index, int code)
    {
        m_index = index;
        m_answer = code;
    }

private:
    static const ElementDesc* Descriptor()
    {
        // Static, so the parser is built once and outlives every element made from the descriptor
        // it hands out.
        static const CElementDescParser parser(gElementDescData);
        return parser.GetIndElementDescPtr(kEffect);
    }

    // No parameter used here has this index, so until answer() is called all writes go to the base
    // class.
    std::uint32_t m_index = 0xFFFF;
    int m_answer = 0;
    // Negative means that no type is forced and the stored one is read.
    int m_type = -1;
};

} // namespace

// A typical test clears the unit, stores raw words, makes one display call, and then checks the
// words and dirty marks directly in the model. Reading the result past the display keeps an error
// in its reading from hiding one in its writing.
class tst_EffectDisp : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMixerMemory> m_memory;
    // Declared after the memory so that it is destroyed first, since it works on the memory's
    // elements.
    std::unique_ptr<CEffectDisp> m_display;

    // Looked up at every use because init() builds a new memory for each test and data row, which
    // would leave a kept pointer dangling.
    CElement* effect() const { return m_memory->GetElements()[kEffect]; }
    // Raw stores, past the rules and the ranges, as the console's own state can be.
    void setType(int type) { effect()->SetIndParamCoreComp(kUnit, kType, type, 0); }
    // The list is flat: {0, 1, 1, 3000} stores 1 in word 0 and 3000 in word 1. An odd last entry
    // is ignored, and words that are not listed keep their value.
    void setWords(const Words& words)
    {
        for (int i = 0; i + 1 < words.size(); i += 2)
            effect()->SetIndParamCoreComp(kUnit, kFirstWord + std::uint32_t(words[i]), words[i + 1],
                                          0);
    }
    int word(int ofs) const
    {
        return effect()->GetIndParam(kUnit, kFirstWord + std::uint32_t(ofs));
    }
    // A snapshot of the unit's 32 words, taken before a call and compared afterwards to show that
    // nothing changed.
    QList<int> allWords() const
    {
        QList<int> out;
        for (int k = 0; k < 32; ++k)
            out << word(k);
        return out;
    }
    // Sets the rate code the display reads for rate-dependent limits. In these tests 1 is a single
    // rate, while 2 and 3 are double rates.
    void setFs(int code)
    {
        m_memory->GetElements()[kCurrentFsElement]->SetIndParamCoreComp(0, 0, code, 0);
    }
    void clearUnit(int type)
    {
        setType(type);
        for (int k = 0; k < 32; ++k)
            setWords({k, 0});
        // Comes last so that marks left by the power-on reset or by earlier steps are gone, and a
        // mark found later comes from the call under test.
        effect()->ResetAllParamDirty(kAll);
    }
    bool wordShown(int ofs) const
    {
        // Only a result above zero counts as a mark, so an error code below zero reads as not
        // shown.
        return effect()->GetIndParamDirty(kUnit, kFirstWord + std::uint32_t(ofs), kShown, 0) > 0;
    }

private slots:
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // what another wrote. The memory must exist before the display is built over its elements.
    void init()
    {
        m_memory = poweredOnMemory();
        m_display = displayOver(*m_memory);
        setFs(1);
    }
    void cleanup()
    {
        // The display goes before the memory whose elements it uses.
        m_display.reset();
        m_memory.reset();
    }

    // The position is the knob's place on the screen, while param is the model parameter behind
    // it, 16 plus the word offset. The two orders differ by type, so each row pins both.
    void knobReads_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("fs");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("param");
        // The first knob is backed by word 1, not word 0, hence parameter 16 + 1 = 17.
        QTest::newRow("reverb: time at the first knob")
            << 0 << Words{1, 40} << 1 << 0 << 40 << 83 << QByteArray("REV TIME") << 23 << 17;
        QTest::newRow("reverb: initial delay at the second knob")
            << 0 << Words{0, 1234} << 1 << 1 << 1234 << 5000 << QByteArray("INI.DLY ") << 200 << 16;
        // The first word counts units of 16384 and the second holds the low 14 bits, so 1 and 3000
        // read as 19384. The parameter reported is that of the high word.
        QTest::newRow("delay: one time in two words")
            << 7 << Words{0, 1, 1, 3000} << 1 << 0 << 16384 + 3000 << 27300
            << QByteArray("DELAY   ") << 5000 << 16;
        QTest::newRow("delay: the knob after the time reads the third word")
            << 7 << Words{2, 150} << 1 << 1 << 150 << 198 << QByteArray("FB.GAIN ") << 119 << 18;
        QTest::newRow("modulation: speed")
            << 12 << Words{0, 19} << 1 << 0 << 19 << 799 << QByteArray("FREQ.   ") << 9 << 16;
        QTest::newRow("switch: sync on")
            << 12 << Words{12, 1} << 1 << 12 << 1 << 1 << QByteArray("SYNC    ") << 0 << 28;
        // The words hold 9 * 16384 = 147456, which is past the 131000 limit of a single rate, so
        // the limit is shown.
        QTest::newRow("freeze: end time at a single rate stops at the sample memory")
            << 41 << Words{7, 9, 8, 0} << 1 << 6 << 131000 << 131000 << QByteArray("END     ")
            << 131000 << 23;
        // 147461 fits below the double rate's 262000 and is shown as it is. This view of the end
        // reports the low word, 16 + 8 = 24, where position 6 reports the high one, 23.
        QTest::newRow("freeze: the end's sample count at a double rate")
            << 41 << Words{7, 9, 8, 5} << 2 << 10 << 9 * 16384 + 5 << 262000
            << QByteArray("[SAMPLE]") << 262000 << 24;
        QTest::newRow("a word beyond its control's range shows the limit")
            << 0 << Words{4, 50} << 1 << 4 << 10 << 10 << QByteArray("DIFF.   ") << 10 << 20;
    }
    void knobReads()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, fs);
        QFETCH(int, pos);
        QFETCH(int, value);
        QFETCH(int, max);
        QFETCH(QByteArray, name);
        QFETCH(int, defaultValue);
        QFETCH(int, param);
        clearUnit(type);
        setWords(words);
        setFs(fs);
        const QList<int> before = allWords();
        FX_PRMINFO info;
        // Set to a value that GetParam must replace, so the zero checked below proves that the
        // field was filled.
        info.min = -1;
        const std::uint32_t answer = m_display->GetParam(kUnit, pos, &info, FxRequest::kAll);
        // The result code is in the low five bits, where 1 means done. Further bits may be set, so
        // the whole answer is only compared with its copy in info.status.
        QCOMPARE(answer & 0x1Fu, 1u);
        QCOMPARE(info.status, answer);
        QCOMPARE(info.value, value);
        QCOMPARE(info.max, max);
        QCOMPARE(info.min, 0);
        QCOMPARE(QByteArray(info.name), name);
        QCOMPARE(info.defaultValue, defaultValue);
        QCOMPARE(info.element, kEffect);
        QCOMPARE(info.channel, std::uint32_t(kUnit));
        QCOMPARE(info.param, std::uint32_t(param));
        QCOMPARE(int(info.enabled), 1);
        QCOMPARE(int(info.effectType), type);
        QCOMPARE(info.controlKind, 0u);
        QCOMPARE(info.text[8], '\0');
        // Reading never writes: an out-of-range word stays as the console left it.
        QCOMPARE(allWords(), before);
    }

    // The expected list names only the words worth checking; a word that is not listed is not
    // looked at.
    void knobWrites_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("value");
        QTest::addColumn<Words>("expected");
        // Checks word 0 as well, since a write that took the position for the word offset would
        // land there.
        QTest::newRow("reverb: time") << 0 << Words{} << 0 << 40 << Words{1, 40, 0, 0};
        QTest::newRow("reverb: time past its range stops at the top")
            << 0 << Words{} << 0 << 500 << Words{1, 83};
        QTest::newRow("reverb: below zero is zero") << 0 << Words{0, 300} << 1 << -7 << Words{0, 0};
        // 16384 splits into 1 and 0. The old low word of 77 has to be overwritten, or the time
        // would read 16461.
        QTest::newRow("delay: 16384 is one high word and no low word")
            << 7 << Words{0, 0, 1, 77} << 0 << 16384 << Words{0, 1, 1, 0};
        // 40000 is first limited to 27300, which then splits into 1 and 10916. Limiting the two
        // words separately would give another time.
        QTest::newRow("delay: a long time stops at the longest delay")
            << 7 << Words{} << 0 << 40000 << Words{0, 27300 >> 14, 1, 27300 & 0x3FFF};
        QTest::newRow("modulation: speed") << 12 << Words{0, 3} << 0 << 600 << Words{0, 600};
        QTest::newRow("switch: on") << 12 << Words{} << 12 << 1 << Words{12, 1};
        QTest::newRow("switch: 5 is on") << 12 << Words{} << 12 << 5 << Words{12, 1};
    }
    void knobWrites()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, pos);
        QFETCH(int, value);
        QFETCH(Words, expected);
        clearUnit(type);
        setWords(words);
        QCOMPARE(m_display->SetParam(kUnit, pos, value, kShown), 1u);
        for (int i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(word(expected[i]), expected[i + 1]);
    }

    void aWordBeyondItsRangeIsLeftAsItIsByOtherWrites()
    {
        clearUnit(0);
        setWords({4, 50}); // DIFF., whose top is 10
        QCOMPARE(m_display->SetParam(kUnit, 0, 40, kShown), 1u);
        QCOMPARE(word(1), 40);
        QCOMPARE(word(4), 50);
        // The write to the time must neither correct nor mark this word, though it is out of
        // range.
        QVERIFY(!wordShown(4));
        // Written itself, it comes into range.
        QCOMPARE(m_display->SetParam2(kUnit, 4, -1, kShown), 1u);
        QCOMPARE(word(4), 9);
    }

    void twoWordKnobIsDirtyAsAPair()
    {
        clearUnit(7);
        QCOMPARE(m_display->SetParam(kUnit, 0, 16384, kShown), 1u);
        QVERIFY(wordShown(0));
        QVERIFY(wordShown(1));
        QVERIFY(!wordShown(2));
        QCOMPARE(m_display->GetParamDirty(kUnit, 0, kShown, 0), 1u);
        // Clears the high word's mark alone. The knob must still report dirty because of its low
        // word; only the reset through the display clears both.
        effect()->ResetIndParamDirty(kUnit, kFirstWord, kShown);
        QCOMPARE(m_display->GetParamDirty(kUnit, 0, kShown, 0), 1u);
        QCOMPARE(m_display->ResetParamDirty(kUnit, 0, kShown), 1u);
        QCOMPARE(m_display->GetParamDirty(kUnit, 0, kShown, 0), 0u);
        // Position 1 is word 2 for this type, because the time before it takes words 0 and 1.
        QCOMPARE(m_display->SetParamDirty(kUnit, 1, kShown), 1u);
        QVERIFY(wordShown(2));
        QVERIFY(!wordShown(0));
    }

    void relativeAndSwitchWrites()
    {
        clearUnit(12);
        setWords({0, 100, 12, 1});
        QCOMPARE(m_display->SetParam2(kUnit, 0, 25, kShown), 1u);
        QCOMPARE(word(0), 125);
        // 125 - 1000 is below zero and stops there rather than being refused.
        QCOMPARE(m_display->SetParam2(kUnit, 0, -1000, kShown), 1u);
        QCOMPARE(word(0), 0);
        // A switch already on stays on: the model's "same value" is done.
        QCOMPARE(m_display->SetParam3(kUnit, 12, 1, kShown), 1u);
        QCOMPARE(word(12), 1);
        QCOMPARE(m_display->SetParam3(kUnit, 12, 0, kShown), 1u);
        QCOMPARE(word(12), 0);
        // Only 0 and 1 switch.
        QCOMPARE(m_display->SetParam3(kUnit, 12, 7, kShown), 1u);
        QCOMPARE(word(12), 0);
    }

    // A switch word the console left beyond its range shows as on: switching it off turns it
    // off, and switching it on leaves the word as the console left it.
    void aSwitchBeyondItsRangeSwitchesAsItShows()
    {
        clearUnit(12);
        setWords({12, 5}); // SYNC, whose top is 1
        QCOMPARE(m_display->SetParam3(kUnit, 12, 1, kShown), 1u);
        QCOMPARE(word(12), 5);
        // The word already shows as on, so nothing was written and there is nothing to mark.
        QVERIFY(!wordShown(12));
        QCOMPARE(m_display->SetParam3(kUnit, 12, 0, kShown), 1u);
        QCOMPARE(word(12), 0);
        QVERIFY(wordShown(12));
    }

    // Positions 5, 6 and 7 write start, end and loop. The start and end may cross, and neither
    // moves the other; the loop alone is pulled to lie between them, whichever is the lower.
    void freezePoints_data()
    {
        QTest::addColumn<int>("fs");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newEnd");
        QTest::addColumn<int>("newLoop");
        // The start stops at 131000, above the end at 100000. The loop's range is then 100000 to
        // 131000, so 50000 rises to 100000.
        QTest::newRow("a start past the sample memory of a single rate")
            << 1 << 0 << 100000 << 50000 << 5 << 200000 << 131000 << 100000 << 100000;
        // The end drops to 20000 below the start at 60000, and the loop at 90000 comes down to the
        // higher of the two, 60000.
        QTest::newRow("an end below the start keeps the loop between them")
            << 1 << 60000 << 100000 << 90000 << 6 << 20000 << 60000 << 20000 << 60000;
        QTest::newRow("a loop outside the points moves to the nearer one")
            << 1 << 10000 << 20000 << 15000 << 7 << 30000 << 10000 << 20000 << 20000;
        // A double rate is needed here, since 200000 and 250000 are both past the single rate's
        // 131000. The loop follows the start from 1000 up to 200000.
        QTest::newRow("the sample count view edits the start")
            << 2 << 0 << 250000 << 1000 << 9 << 200000 << 200000 << 250000 << 200000;
    }
    void freezePoints()
    {
        QFETCH(int, fs);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, loop);
        QFETCH(int, pos);
        QFETCH(int, value);
        QFETCH(int, newStart);
        QFETCH(int, newEnd);
        QFETCH(int, newLoop);
        clearUnit(41);
        setFs(fs);
        // Each point is split into a high word and a low 14-bit word: 100000 becomes 6 and 1696,
        // as 6 * 16384 + 1696 = 100000.
        setWords({5, start >> 14, 6, start & 0x3FFF, 7, end >> 14, 8, end & 0x3FFF, 9, loop >> 14,
                  10, loop & 0x3FFF});
        QCOMPARE(m_display->SetParam(kUnit, pos, value, kShown), 1u);
        QCOMPARE(word(5) * 16384 + word(6), newStart);
        QCOMPARE(word(7) * 16384 + word(8), newEnd);
        QCOMPARE(word(9) * 16384 + word(10), newLoop);
    }

    // Some types tie words together, so one knob write can change several. The knob being turned
    // wins and its partner gives way; the rows list the partner words too.
    void linkedWords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Words>("words");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("value");
        QTest::addColumn<Words>("expected");
        // M.BAND DYNA.: L-M XOVR at position 12 (word 20), M-H XOVR at 13 (word 21).
        QTest::newRow("a low crossover above the high one raises it")
            << 49 << Words{20, 30, 21, 50} << 12 << 70 << Words{20, 70, 21, 70};
        QTest::newRow("a low crossover below the high one leaves it")
            << 49 << Words{20, 30, 21, 50} << 12 << 40 << Words{20, 40, 21, 50};
        QTest::newRow("a high crossover below the low one lowers it")
            << 49 << Words{20, 30, 21, 50} << 13 << 10 << Words{20, 10, 21, 10};
        QTest::newRow("COMP 5.1 crossovers sit at words 11 and 12")
            << 50 << Words{11, 30, 12, 50} << 12 << 60 << Words{11, 60, 12, 60};
        // CMP.THRE at position 4 (word 8), LIM.THRE at 20 (word 14).
        QTest::newRow("a compressor threshold above the limiter's raises the limiter's")
            << 49 << Words{8, 100, 14, 30} << 4 << 200 << Words{8, 200, 14, 80};
        // The same distance from the other side: a limiter at 40 allows a compressor of at most
        // 160, so 200 comes down to 160.
        QTest::newRow("a limiter threshold below the compressor's lowers the compressor's")
            << 49 << Words{8, 200, 14, 100} << 20 << 40 << Words{8, 160, 14, 40};
        // KESTREL: RATIO 1 at position 4 (word 4), OUTPUT 1 at 1 (word 5), ST LINK at 15.
        QTest::newRow("linked: channel 1's ratio is channel 2's")
            << 54 << Words{12, 1, 4, 10, 10, 10} << 4 << 60 << Words{4, 60, 10, 60};
        QTest::newRow("linked: channel 2's ratio is channel 1's")
            << 54 << Words{12, 1, 4, 10, 10, 10} << 12 << 33 << Words{4, 33, 10, 33};
        QTest::newRow("linked: an output is its own")
            << 54 << Words{12, 1, 5, 100, 11, 100} << 1 << 150 << Words{5, 150, 11, 100};
        QTest::newRow("not linked: each channel its own")
            << 54 << Words{4, 10, 10, 10} << 4 << 60 << Words{4, 60, 10, 10};
        // Words 0 to 4 are copied to words 6 to 10 in the same order, so whatever channel 2 held
        // there is lost. For example, word 2 with 7 goes to word 8.
        QTest::newRow("switching the link on copies channel 1 to channel 2")
            << 54 << Words{0, 5, 1, 2, 2, 7, 3, 9, 4, 11, 6, 0, 10, 0} << 15 << 1
            << Words{6, 5, 7, 2, 8, 7, 9, 9, 10, 11, 12, 1};
        // FERRULE: LO F at position 17 (word 1), HI TYPE at 20 (word 20), HI F at 21.
        QTest::newRow("a frequency past 20 kHz at a single rate")
            << 56 << Words{} << 17 << 130 << Words{1, 124};
        // Choosing type 2 raises the frequency word from 50 to 72, the lowest it allows, whereas
        // type 1 in the next row leaves it at 50.
        QTest::newRow("a shelving high band starts at 1 kHz")
            << 56 << Words{21, 50} << 20 << 2 << Words{20, 2, 21, 72};
        QTest::newRow("a peaking high band keeps its frequency")
            << 56 << Words{21, 50} << 20 << 1 << Words{20, 1, 21, 50};
        // REELHAUS: REC LVL at position 4 (word 1), REPR LVL 5 (word 5), MAKE UP 6 (word 10).
        QTest::newRow("make-up on: more record level is less reproduce level")
            << 57 << Words{1, 500, 5, 600, 10, 1, 11, 500, 12, 1100} << 4 << 510
            << Words{1, 510, 5, 590, 10, 1, 11, 510, 12, 1100};
        // Word 10 goes to 0, and the kept sum stays 1100 in this same write although the levels
        // now add up to 1200.
        QTest::newRow("make-up on: the reproduce level alone switches it off")
            << 57 << Words{1, 500, 5, 600, 10, 1, 11, 500, 12, 1100} << 5 << 700
            << Words{1, 500, 5, 700, 10, 0, 11, 500, 12, 1100};
        // With make-up off, the sum is taken anew: 500 + 700 = 1200.
        QTest::newRow("make-up off: the sum follows the levels")
            << 57 << Words{1, 500, 5, 600, 11, 500, 12, 1100} << 5 << 700
            << Words{5, 700, 10, 0, 11, 500, 12, 1200};
    }
    void linkedWords()
    {
        QFETCH(int, type);
        QFETCH(Words, words);
        QFETCH(int, pos);
        QFETCH(int, value);
        QFETCH(Words, expected);
        clearUnit(type);
        setWords(words);
        QCOMPARE(m_display->SetParam(kUnit, pos, value, kShown), 1u);
        for (int i = 0; i + 1 < expected.size(); i += 2) {
            // Compared by hand rather than with QCOMPARE so that a failure names the word as well
            // as the two values.
            if (word(expected[i]) != expected[i + 1])
                QFAIL(qPrintable(QStringLiteral("word %1 is %2, not %3")
                                     .arg(expected[i])
                                     .arg(word(expected[i]))
                                     .arg(expected[i + 1])));
        }
    }

    void haloRoomSizeRefreshesTheReverbTime()
    {
        clearUnit(58);
        // No plane is passed, so the mark expected on word 0 can only come from the display's own
        // rule and not from the caller's mask.
        QCOMPARE(m_display->SetParam(kUnit, 5, 20, 0), 1u);
        QCOMPARE(word(5), 20);
        QVERIFY(wordShown(0));
        // Removes the mark of the first write, so that the check below speaks only of position 4.
        effect()->ResetAllParamDirty(kAll);
        QCOMPARE(m_display->SetParam(kUnit, 4, 5, 0), 1u);
        QVERIFY(!wordShown(0));
    }

    void bandSoloWordsAreWrittenBeyondTheKnobs()
    {
        clearUnit(49);
        FX_PRM prm{};
        // Fills the buffer from the unit first, so the words not changed below are written back
        // with their own values.
        QCOMPARE(m_display->SetPrmBuf(kUnit, &prm), 1u);
        prm.words[29] = 1;
        prm.words[31] = 1;
        prm.words[26] = 9; // not a word of the type
        // The words that belong to the type are written, and the foreign word 26 is dropped
        // without turning the answer into an error.
        QCOMPARE(m_display->UpdateMemory(kUnit, &prm, kShown), 1u);
        QCOMPARE(word(29), 1);
        QCOMPARE(word(30), 0);
        QCOMPARE(word(31), 1);
        QCOMPARE(word(26), 0);
        QVERIFY(wordShown(29));
    }

    // The answers tell two refusals apart: 2 when the type itself is not known, and 4 when the
    // type is known but has no knob at that position.
    void refusals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<unsigned>("answer");
        QTest::newRow("a type past the console's") << 68 << 0 << 2u;
        QTest::newRow("a foreign type") << 200 << 3 << 2u;
        QTest::newRow("position 32") << 0 << 32 << 4u;
        QTest::newRow("position 63") << 7 << 63 << 4u;
        QTest::newRow("a negative position") << 0 << -1 << 4u;
        QTest::newRow("a knob the type does not have") << 7 << 3 << 4u;
        QTest::newRow("M.BAND COMP. has no knob") << 61 << 0 << 4u;
    }
    void refusals()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(unsigned, answer);
        AnsweringEffect unit(m_memory.get());
        // Copies the table of pointers, so replacing slot 87 affects this display only and leaves
        // the memory's own table alone. It is declared before the display and so outlives it.
        std::vector<CElement*> elements(m_memory->GetElements(),
                                        m_memory->GetElements() + m_memory->GetNumElements());
        elements[kEffect] = &unit;
        CEffectDisp display;
        display.Initialize(elements.data());
        // The stored type stays within 67, the highest the model holds; higher types are only
        // simulated on reading by forceType.
        unit.SetIndParamCoreComp(kUnit, kType, std::min(type, 67), 0);
        if (type > 67)
            unit.forceType(type);
        // The words become 5, 6 and 7, which differ from 0 and from the 1 written below, so a
        // write that slipped through would be noticed.
        for (std::uint32_t k = 0; k < 3; ++k)
            unit.SetIndParamCoreComp(kUnit, kFirstWord + k, 5 + int(k), 0);
        unit.ResetAllParamDirty(kAll);
        QList<int> before;
        for (std::uint32_t k = 0; k < 32; ++k)
            before << unit.GetIndParam(kUnit, kFirstWord + k);
        FX_PRMINFO info;
        QCOMPARE(display.GetParam(kUnit, pos, &info, FxRequest::kValue), answer);
        QCOMPARE(display.SetParam(kUnit, pos, 1, kShown), answer);
        QCOMPARE(display.SetParam2(kUnit, pos, 1, kShown), answer);
        QCOMPARE(display.SetParam3(kUnit, pos, 1, kShown), answer);
        QCOMPARE(display.SetParamDirty(kUnit, pos, kShown), answer);
        QCOMPARE(display.ResetParamDirty(kUnit, pos, kShown), answer);
        QCOMPARE(display.GetParamDirty(kUnit, pos, kShown, 0), answer);
        // A refused call must leave no trace, neither a changed word nor a dirty mark, and that
        // includes the refused SetParamDirty.
        for (std::uint32_t k = 0; k < 32; ++k) {
            QCOMPARE(int(unit.GetIndParam(kUnit, kFirstWord + k)), before[int(k)]);
            QCOMPARE(unit.GetIndParamDirty(kUnit, kFirstWord + k, kShown, 0), 0);
        }
    }

    // Asking for visibility at a knob place the type leaves empty succeeds and reports it as
    // hidden, where asking for its value in refusals() answers 4. An enabled of -1 in a row means
    // that the field must stay untouched.
    void hiddenKnobs_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pos");
        QTest::addColumn<unsigned>("answer");
        QTest::addColumn<int>("enabled");
        QTest::newRow("a knob the type does not have is hidden") << 7 << 3 << 1u << 0;
        QTest::newRow("every knob of M.BAND COMP. is hidden") << 61 << 5 << 1u << 0;
        QTest::newRow("a knob of the type is there") << 7 << 2 << 1u << 1;
        QTest::newRow("position 40 is no knob at all") << 7 << 40 << 4u << -1;
    }
    void hiddenKnobs()
    {
        QFETCH(int, type);
        QFETCH(int, pos);
        QFETCH(unsigned, answer);
        QFETCH(int, enabled);
        clearUnit(type);
        FX_PRMINFO info;
        // Neither 0 nor 1, so a field that was left alone can be told from one that was filled.
        info.enabled = 99;
        QCOMPARE(m_display->GetParam(kUnit, pos, &info, FxRequest::kVisibility), answer);
        QCOMPARE(int(info.enabled), enabled < 0 ? 99 : enabled);
    }

    void typesWithoutAFactorySetting_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("REVERB 5.1") << 43;
        QTest::newRow("COMP 5.1") << 50;
        QTest::newRow("ROOM ER") << 62;
    }
    void typesWithoutAFactorySetting()
    {
        QFETCH(int, type);
        clearUnit(type);
        FX_PRMINFO info;
        // The refused request must leave this value in place.
        info.defaultValue = -5;
        QCOMPARE(m_display->GetParam(kUnit, 0, &info, FxRequest::kDefault), 2u);
        QCOMPARE(info.defaultValue, -5);
        // Here the rule is the opposite: GetDefaultTblIndex sets the index to 0 even as it answers
        // 2, so a caller has to check the answer before using it.
        unsigned char index = 9;
        QCOMPARE(m_display->GetDefaultTblIndex(std::uint8_t(type), &index), 2u);
        QCOMPARE(int(index), 0);
    }

    void wordsOutsideTheTypeAreNoParameter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ofs");
        QTest::newRow("word 31 of the longest type") << 64 << 31;
        QTest::newRow("the word after the last one") << 64 << 29;
        QTest::newRow("a negative word") << 7 << -1;
        QTest::newRow("word 31 of a two-word type") << 7 << 31;
    }
    void wordsOutsideTheTypeAreNoParameter()
    {
        QFETCH(int, type);
        QFETCH(int, ofs);
        clearUnit(type);
        FX_PRM prm{};
        m_display->SetPrmBuf(kUnit, &prm);
        // UpdateDispPrmData takes the buffer to change, so a copy is kept to show that its refusal
        // altered nothing.
        const FX_PRM before = prm;
        std::int32_t value = -3;
        QCOMPARE(m_display->GetDispPrmValue(ofs, &prm, &value), 4u);
        QCOMPARE(value, -3);
        QCOMPARE(m_display->GetDispPrmMax(type, ofs, &value), 4u);
        signed char name[9] = {};
        QCOMPARE(m_display->GetDispPrmName(type, ofs, name), 4u);
        QCOMPARE(m_display->UpdateDispPrmData(kUnit, ofs, 5, &prm), 4u);
        QCOMPARE(std::memcmp(&prm, &before, sizeof prm), 0);
    }

    // The model's "same value" (-4) and "locked by automix" (-10) leave the write done; any
    // other refusal is reported, and the other words are still written.
    void modelAnswers_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<unsigned>("answer");
        QTest::newRow("written") << 0 << 1u;
        QTest::newRow("same value") << -4 << 1u;
        QTest::newRow("locked by automix") << -10 << 1u;
        QTest::newRow("out of range") << -1 << 16u;
    }
    // Raising the low crossover from 30 to 70 passes the high one at 50, so a single knob write
    // has to store two words. Refusing only the second shows whether the first still goes through.
    void modelAnswers()
    {
        QFETCH(int, code);
        QFETCH(unsigned, answer);
        AnsweringEffect answering(m_memory.get());
        std::vector<CElement*> elements(m_memory->GetElements(),
                                        m_memory->GetElements() + m_memory->GetNumElements());
        elements[kEffect] = &answering;
        CEffectDisp display;
        display.Initialize(elements.data());
        answering.SetIndParamCoreComp(kUnit, kType, 49, 0);
        answering.SetIndParamCoreComp(kUnit, kFirstWord + 20, 30, 0);
        answering.SetIndParamCoreComp(kUnit, kFirstWord + 21, 50, 0);
        // The high crossover (word 21) answers the code; the low one is written.
        answering.answer(kFirstWord + 21, code);
        QCOMPARE(display.SetParam(kUnit, 12, 70, kShown), answer);
        QCOMPARE(int(answering.GetIndParam(kUnit, kFirstWord + 20)), 70);
        // A band solo word beyond the knobs is written the other way.
        answering.answer(kFirstWord + 29, code);
        FX_PRM prm{};
        display.SetPrmBuf(kUnit, &prm);
        // The buffer holds just what the unit holds, so an answer of 16 shows that the band solo
        // word is sent to the model even when its value has not changed.
        QCOMPARE(display.UpdateMemory(kUnit, &prm, kShown), answer);
    }

    // What the effect Parts store in the model comes back as it was written.
    void effectDescriptorsHoldTheirValues_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("readBack");
        // The tempo base keeps 32 words per unit at parameters 11 to 42, followed by the BPM at
        // 43; the channel is the unit.
        QTest::newRow("a tempo base word") << 302 << 2 << 11 << 5000 << 5000;
        QTest::newRow("the last tempo base word") << 302 << 3 << 42 << 16383 << 16383;
        QTest::newRow("the tempo base's BPM") << 302 << 0 << 43 << 120 << 120;
        QTest::newRow("the tempo base's fastest BPM") << 302 << 1 << 43 << 300 << 300;
        QTest::newRow("the freeze record timer at a double rate")
            << 302 << 0 << 4 << 0x3FFFF << 0x3FFFF;
        QTest::newRow("the last meter select") << 302 << 1 << 6 << 3 << 3;
        QTest::newRow("the MIDI clock switch") << 302 << 3 << 0 << 1 << 1;
        QTest::newRow("the pan trigger") << 302 << 2 << 5 << 1 << 1;
        QTest::newRow("the joystick link") << 266 << 0 << 10 << 1 << 1;
        // Parameter 47 is the last of the 32 words, 16 + 31, and 16383 is the largest value 14
        // bits hold.
        QTest::newRow("a 14-bit parameter word") << 87 << 0 << 47 << 16383 << 16383;
        QTest::newRow("the effect's tempo") << 87 << 0 << 50 << 300 << 300;
        QTest::newRow("a double sampling rate") << 293 << 0 << 0 << 3 << 3;
    }
    void effectDescriptorsHoldTheirValues()
    {
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, param);
        QFETCH(int, value);
        QFETCH(int, readBack);
        CElement* e = m_memory->GetElements()[element];
        const int answer =
            e->SetIndParam(std::uint32_t(channel), std::uint32_t(param), value, kAll);
        // -4 is accepted because the element may already hold the value; the read-back below is
        // what decides.
        QVERIFY(answer == 0 || answer == -4);
        QCOMPARE(int(e->GetIndParam(std::uint32_t(channel), std::uint32_t(param))), readBack);
    }

    void everyEffectTypeCountsAsInstalledUntilTheConsoleSays()
    {
        CElement* enable = m_memory->GetElements()[346];
        // In this element the channel is the effect type, 0 to 67, with one switch at parameter 0.
        // It is read straight after the power-on reset, before anything writes to it.
        for (std::uint32_t type = 0; type < 68; ++type)
            QCOMPARE(int(enable->GetIndParam(type, 0)), 1);
    }

    void tempoBaseIsTaken()
    {
        clearUnit(7);
        setWords({0, 0, 1, 5000});
        effect()->SetIndParamCoreComp(kUnit, 50, 120, 0);
        m_display->InitTempoPrmBase(kUnit);
        CElement* base = m_memory->GetElements()[302];
        // Effect word 1, parameter 17, arrives at parameter 11 + 1 = 12 of the same unit, and the
        // effect's tempo at parameter 50 arrives at 43.
        QCOMPARE(int(base->GetIndParam(kUnit, 12)), 5000);
        QCOMPARE(int(base->GetIndParam(kUnit, 43)), 120);
    }
};

// Supplies main(), which runs the private slots above. The moc output is included below because a
// class with Q_OBJECT defined in a source file needs its generated code in the same translation
// unit.
QTEST_MAIN(tst_EffectDisp)
#include "tst_effectdisp.moc"
