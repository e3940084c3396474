/*
 * Runs single writes against prepared channel pairs and compares both channels afterwards. The
 * three data functions build rows of start cells, recall state, write, expected result and
 * expected cells, and the matching slots hand them to runWriteRow, so a new case needs just a new
 * row. In a linked row the step is the written value minus the stored one, cut to what the
 * partner's range allows and then applied to both channels. Cells missing from a start state keep
 * the fixture's own values, and several rows depend on those being 0.
 */
#include "LinkTestRows.h"

// Links of a pair that keep the offset between the two channels: attenuators and delay times
// move by the same step, balances in mirror image, both only as far as the partner can go.

namespace {

constexpr int kOK = RuleFixture::kOK;
constexpr int kRefused = RuleFixture::kSameParam;
constexpr int kNoChannels = RuleFixture::kOutOfRange;

// Builds one parameter for both halves of a pair, a for channel first and b for the one after it.
// Pass the lower channel of the pair, also in rows that write the upper one.
Cells two(std::uint32_t element, std::uint32_t first, const char* param, std::int32_t a,
          std::int32_t b)
{
    return {at(element, first, param, a), at(element, first + 1, param, b)};
}

const Cells kDelayModeOn{at(kSceneDelayMode, 0, "kDelayMode", 1)};

} // namespace

class TestOffsetLinkRules : public QObject
{
    Q_OBJECT

private slots:
    void attenuators_data();
    void attenuators() { runWriteRow(); }
    void delays_data();
    void delays() { runWriteRow(); }
    void balances_data();
    void balances() { runWriteRow(); }
};

// The rows put the top of the attenuator range at 120 and the bottom at -960. A shortened step is
// still accepted; a step shortened to nothing is refused.
void TestOffsetLinkRules::attenuators_data()
{
    addWriteColumns();
    const Cells inputs = paired(kInputPair, 0);
    // From -100 to 50 is a step of 150, but the partner at 100 has just 20 left to the top. Both
    // move by 20, to -80 and 120, so the written channel does not get the value asked for.
    QTest::newRow("a step the partner cannot follow in full moves both as far as it can")
        << inputs + two(kInputAttenuator, 0, "kAtt", -100, 100) << Recall::None
        << at(kInputAttenuator, 0, "kAtt", 50) << kOK << two(kInputAttenuator, 0, "kAtt", -80, 120);
    QTest::newRow("raising while the partner is at the top is refused")
        << inputs + two(kInputAttenuator, 0, "kAtt", -80, 120) << Recall::None
        << at(kInputAttenuator, 0, "kAtt", 110) << kRefused
        << two(kInputAttenuator, 0, "kAtt", -80, 120);
    // The step asked for is -900. The first channel can go down by 60, from -900 to -960, so the
    // second stops at -160.
    QTest::newRow("lowering the second channel stops where the first reaches the bottom")
        << inputs + two(kInputAttenuator, 0, "kAtt", -900, -100) << Recall::None
        << at(kInputAttenuator, 1, "kAtt", -1000) << kOK
        << two(kInputAttenuator, 0, "kAtt", -960, -160);
    QTest::newRow("a step within range keeps the offset")
        << inputs + two(kInputAttenuator, 0, "kAtt", -300, -100) << Recall::None
        << at(kInputAttenuator, 1, "kAtt", -50) << kOK
        << two(kInputAttenuator, 0, "kAtt", -250, -50);
    QTest::newRow("an unpaired attenuator moves alone")
        << two(kInputAttenuator, 0, "kAtt", -100, 100) << Recall::None
        << at(kInputAttenuator, 0, "kAtt", 50) << kOK << two(kInputAttenuator, 0, "kAtt", 50, 100);
    // Same start and write as the first row, but the recall leaves the partner at 100. Linking
    // would shift a value that the recall did not write.
    QTest::newRow("a recall writes paired attenuators unlinked")
        << inputs + two(kInputAttenuator, 0, "kAtt", -100, 100) << Recall::Data
        << at(kInputAttenuator, 0, "kAtt", 50) << kOK << two(kInputAttenuator, 0, "kAtt", 50, 100);
    QTest::newRow("the bit shift of a paired input is not linked")
        << inputs << Recall::None << at(kInputAttenuator, 0, "kAttBitShift", 1) << kOK
        << Cells{at(kInputAttenuator, 1, "kAttBitShift", 0)};
    QTest::newRow("bus attenuators follow the bus pair")
        << paired(kBusPair, 2) + two(kBusAttenuator, 2, "kAtt", -100, 0) << Recall::None
        << at(kBusAttenuator, 2, "kAtt", -50) << kOK << two(kBusAttenuator, 2, "kAtt", -50, 50);
    // Neither attenuator is prepared, so equal values after the write show that both started at 0.
    QTest::newRow("AUX attenuators follow the AUX pair")
        << paired(kAUXPair, 6) << Recall::None << at(kAUXAttenuator, 7, "kAtt", -200) << kOK
        << two(kAUXAttenuator, 6, "kAtt", -200, -200);
    // Bus and AUX pairs use the same channel numbers. Pairing bus 6 must not move AUX channel 6
    // when 7 is written.
    QTest::newRow("AUX attenuators do not follow the bus pair")
        << paired(kBusPair, 6) << Recall::None << at(kAUXAttenuator, 7, "kAtt", -200) << kOK
        << two(kAUXAttenuator, 6, "kAtt", 0, -200);
}

void TestOffsetLinkRules::delays_data()
{
    addWriteColumns();
    const Cells inputs = paired(kInputPair, 4) + two(kInputDelay, 4, "kInDelayTime", 100, 200);
    // The inputs are paired, but delay mode is not switched on, and the pair alone does not link
    // delay times.
    QTest::newRow("with delay mode off paired delay times move independently")
        << inputs << Recall::None << at(kInputDelay, 4, "kInDelayTime", 300) << kOK
        << two(kInputDelay, 4, "kInDelayTime", 300, 200);
    QTest::newRow("with delay mode on paired delay times keep their offset")
        << inputs + kDelayModeOn << Recall::None << at(kInputDelay, 4, "kInDelayTime", 300) << kOK
        << two(kInputDelay, 4, "kInDelayTime", 300, 400);
    // The step of 400 would take the partner from 43300 to 43700. It has 100 left up to 43400, so
    // both move by 100.
    QTest::newRow("a delay step is shortened at the partner's longest time")
        << paired(kInputPair, 4) + kDelayModeOn + two(kInputDelay, 4, "kInDelayTime", 43000, 43300)
        << Recall::None << at(kInputDelay, 4, "kInDelayTime", 43400) << kOK
        << two(kInputDelay, 4, "kInDelayTime", 43100, 43400);
    // The partner is at 0 and cannot go lower, so the step of -100 shrinks to nothing and the
    // written channel keeps 500.
    QTest::newRow("a delay step the partner cannot follow is refused")
        << paired(kInputPair, 4) + kDelayModeOn + two(kInputDelay, 4, "kInDelayTime", 500, 0)
        << Recall::None << at(kInputDelay, 4, "kInDelayTime", 400) << kRefused
        << two(kInputDelay, 4, "kInDelayTime", 500, 0);
    QTest::newRow("the delay switch of a paired input is not linked")
        << inputs + kDelayModeOn << Recall::None << at(kInputDelay, 4, "kInDelayOn", 1) << kOK
        << Cells{at(kInputDelay, 5, "kInDelayOn", 0)};
    QTest::newRow("a recall writes paired delay times unlinked")
        << inputs + kDelayModeOn << Recall::Data << at(kInputDelay, 4, "kInDelayTime", 300) << kOK
        << two(kInputDelay, 4, "kInDelayTime", 300, 200);
    QTest::newRow("bus delay times follow the bus pair")
        << paired(kBusPair, 0) + kDelayModeOn << Recall::None
        << at(kBusDelay, 1, "kOutDelayTime", 1000) << kOK
        << two(kBusDelay, 0, "kOutDelayTime", 1000, 1000);
    QTest::newRow("AUX delay times follow the AUX pair")
        << paired(kAUXPair, 2) + kDelayModeOn + two(kAUXDelay, 2, "kOutDelayTime", 0, 50)
        << Recall::None << at(kAUXDelay, 2, "kOutDelayTime", 25) << kOK
        << two(kAUXDelay, 2, "kOutDelayTime", 25, 75);
    QTest::newRow("stereo delay times follow the stereo pair")
        << paired(kStereoPair, 0) + kDelayModeOn << Recall::None
        << at(kStereoDelay, 0, "kOutDelayTime", 480) << kOK
        << two(kStereoDelay, 0, "kOutDelayTime", 480, 480);
    QTest::newRow("stereo delay times of an unpaired stereo bus are their own")
        << kDelayModeOn << Recall::None << at(kStereoDelay, 0, "kOutDelayTime", 480) << kOK
        << two(kStereoDelay, 0, "kOutDelayTime", 480, 0);
    QTest::newRow("the matrices have no delay on this console")
        << kDelayModeOn << Recall::None << at(kMatrixDelay, 0, "kOutDelayTime", 480) << kNoChannels
        << Cells{};
}

// No row here sets the stereo pair, yet both sides move: the balance link does not depend on it.
// The range runs from -63 to 63.
void TestOffsetLinkRules::balances_data()
{
    addWriteColumns();
    QTest::newRow("the stereo balance moves in mirror image")
        << two(kStereoBalance, 0, "kBalance", -10, 10) << Recall::None
        << at(kStereoBalance, 0, "kBalance", -30) << kOK
        << two(kStereoBalance, 0, "kBalance", -30, 30);
    QTest::newRow("further out in mirror image")
        << two(kStereoBalance, 0, "kBalance", -30, 30) << Recall::None
        << at(kStereoBalance, 0, "kBalance", -60) << kOK
        << two(kStereoBalance, 0, "kBalance", -60, 60);
    QTest::newRow("to the ends in mirror image")
        << two(kStereoBalance, 0, "kBalance", -60, 60) << Recall::None
        << at(kStereoBalance, 0, "kBalance", -63) << kOK
        << two(kStereoBalance, 0, "kBalance", -63, 63);
    // The left side asks for -20, which mirrored would take the right side from 60 to 80. Only 3
    // are left up to 63, so the left moves from 10 to 7.
    QTest::newRow("the mirrored step is shortened at the other side's end")
        << two(kStereoBalance, 0, "kBalance", 10, 60) << Recall::None
        << at(kStereoBalance, 0, "kBalance", -10) << kOK
        << two(kStereoBalance, 0, "kBalance", 7, 63);
    // Unlike an attenuator or a delay time, a balance whose partner is at its end reports success
    // although neither side moves. Code that takes the result as proof of a change would be wrong
    // here.
    QTest::newRow("a balance step that cannot move at all is still accepted")
        << two(kStereoBalance, 0, "kBalance", -50, 63) << Recall::None
        << at(kStereoBalance, 0, "kBalance", -60) << kOK
        << two(kStereoBalance, 0, "kBalance", -50, 63);
    // Balances stay linked while recall data is written, where attenuators and delay times are
    // not. From 0, a step of 20 on the right gives -20 on the left.
    QTest::newRow("the right side moves the left, in a recall too")
        << two(kStereoBalance, 0, "kBalance", 0, 0) << Recall::Data
        << at(kStereoBalance, 1, "kBalance", 20) << kOK
        << two(kStereoBalance, 0, "kBalance", -20, 20);
    QTest::newRow("the matrices have no balance on this console")
        << Cells{} << Recall::None << at(kMatrixBalance, 0, "kBalance", 20) << kNoChannels
        << Cells{};
}

QTEST_GUILESS_MAIN(TestOffsetLinkRules)
#include "tst_offsetlinkrules.moc"
