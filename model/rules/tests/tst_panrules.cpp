/*
 * Runs table rows and two direct checks against the pan and surround rules that sit behind a
 * parameter write. A table row puts starting cells in place, makes one write and lists the return
 * code and the cells expected afterwards, so a rule is seen through its effect on neighbouring
 * parameters. The small builders below produce lists of cells that serve both as starting state
 * and as expectation. Two checks need dirty or edit flags, which a row has no column for, and so
 * drive a RuleFixture themselves.
 */
#include "LinkTestRows.h"

// Pans of a channel pair by the pan mode, the pan link of the sends to paired AUX buses, the
// surround X that follows the selected channel's pan, the surround mode and the assignment of
// buses to surround channels.

namespace {

constexpr int kOK = RuleFixture::kOK;
// A refused write reports the kSameParam code. Most refused rows therefore also list the cells
// that must have kept their values.
constexpr int kRefused = RuleFixture::kSameParam;
// The direct check passes this value to set() and later asks GetIndParamDirty() for the same one,
// so both calls have to use this constant.
constexpr std::uint32_t kEditorKind = 0x20;

// Covers two neighbouring channels, first and first + 1. Used as an expectation it also pins the
// neighbour: pans(0, 20, 0) says that channel 0 moved and channel 1 did not.
Cells pans(std::uint32_t first, std::int32_t a, std::int32_t b)
{
    return {at(kInputChannelPan, first, "kChannelPan", a),
            at(kInputChannelPan, first + 1, "kChannelPan", b)};
}

// The rows use three values: 0 leaves the two pans independent, 1 moves the partner in the same
// direction and 2 moves it in the opposite one.
Cells channelPanMode(std::int32_t mode)
{
    return {at(kScenePanMode, 0, "kPanModeChannel", mode)};
}

// The parameter name picks the AUX pair, while first and first + 1 are input channels, not buses.
Cells auxPans(std::uint32_t first, const char* param, std::int32_t a, std::int32_t b)
{
    return {at(kInputAUXPan, first, param, a), at(kInputAUXPan, first + 1, param, b)};
}

// The selected channel's pan drives its surround X: a surround mode, the key-select pan link on.
Cells surroundFollows(std::int32_t selected)
{
    return {at(kSceneSurroundMode, 0, "kSurroundMode", 1),
            at(kBackupKeySelect, 0, "kKeySelectPanLink", 1),
            at(kBackupKeySelect, 0, "kKeySelectSelCh", selected)};
}

// Writes a cell for each of the eight AUX buses, since the front/surround flag is held per bus and
// not per pair.
Cells frontSurroundPairs(std::int32_t on)
{
    Cells cells;
    for (std::uint32_t a = 0; a < 8; ++a)
        cells.push_back(at(kAUXPair, a, "kPairFS", on));
    return cells;
}

// The position in the list is the bus number, counted from 0, and the value is the surround
// channel it holds. A short list names only the first buses: four values say nothing about bus 4
// and above.
Cells busAssign(const char* param, std::initializer_list<std::int32_t> buses)
{
    Cells cells;
    std::uint32_t bus = 0;
    for (const std::int32_t value : buses)
        cells.push_back(at(kSetupSurrBusAssign, bus++, param, value));
    return cells;
}

} // namespace

// Qt Test calls the private slots by itself and fills the table of a slot from the slot of the
// same name plus _data, so the two names must be changed together. The last two slots have no
// table and run once.
class TestPanRules : public QObject
{
    Q_OBJECT

private slots:
    void channelPan_data();
    void channelPan() { runWriteRow(); }
    void surroundFollowsPan_data();
    void surroundFollowsPan() { runWriteRow(); }
    void auxPan_data();
    void auxPan() { runWriteRow(); }
    void panModeAndLink_data();
    void panModeAndLink() { runWriteRow(); }
    void surroundMode_data();
    void surroundMode() { runWriteRow(); }
    void surroundBusAssign_data();
    void surroundBusAssign() { runWriteRow(); }
    void linkedAUXPanIsStoredAndMarkedAsTheChannelPan();
    void editedSurroundXDoesNotFollow();
};

void TestPanRules::channelPan_data()
{
    // The columns must exist before the first newRow(). The values of a row then follow in column
    // order: starting cells, kind of recall, the cell to write, the expected return code and the
    // cells expected afterwards.
    addWriteColumns();
    const Cells pair = paired(kInputPair, 0);
    // The step is -30 - (-10) = -20, so the partner moves by +20 from 10 to 30. The step is
    // mirrored, not the position.
    QTest::newRow("mirrored pans of a pair")
        << pair + channelPanMode(2) + pans(0, -10, 10) << Recall::None
        << at(kInputChannelPan, 0, "kChannelPan", -30) << kOK << pans(0, -30, 30);
    // The step of +30 is added to the partner as well: 10 + 30 = 40. The distance of 20 between
    // the pans is kept.
    QTest::newRow("same-direction pans of a pair")
        << pair + channelPanMode(1) + pans(0, -10, 10) << Recall::None
        << at(kInputChannelPan, 0, "kChannelPan", 20) << kOK << pans(0, 20, 40);
    // A full step of 10 would put the partner at 70, past the end at 63. Only 3 fits, and the
    // written channel is shortened to the same step, ending at 3 instead of 10.
    QTest::newRow("a same-direction step stops at the partner's end")
        << pair + channelPanMode(1) + pans(0, 0, 60) << Recall::None
        << at(kInputChannelPan, 0, "kChannelPan", 10) << kOK << pans(0, 3, 63);
    // The partner already stands at 63, so the step shrinks to nothing and neither pan changes.
    QTest::newRow("a step the partner cannot follow is refused")
        << pair + channelPanMode(1) + pans(0, 0, 63) << Recall::None
        << at(kInputChannelPan, 0, "kChannelPan", 10) << kRefused << pans(0, 0, 63);
    // The step of -10 asks the partner for +10, but from 60 only 3 is left. The written channel
    // therefore goes from -10 to -13.
    QTest::newRow("a mirrored step stops at the partner's end")
        << pair + channelPanMode(2) + pans(0, -10, 60) << Recall::None
        << at(kInputChannelPan, 0, "kChannelPan", -20) << kOK << pans(0, -13, 63);
    QTest::newRow("the second channel of a mirrored pair moves the first")
        << pair + channelPanMode(2) << Recall::None << at(kInputChannelPan, 1, "kChannelPan", -5)
        << kOK << pans(0, 5, -5);
    QTest::newRow("independent pans of a pair")
        << pair + channelPanMode(0) << Recall::None << at(kInputChannelPan, 0, "kChannelPan", 20)
        << kOK << pans(0, 20, 0);
    QTest::newRow("the pan mode does not reach an unpaired channel")
        << channelPanMode(1) << Recall::None << at(kInputChannelPan, 0, "kChannelPan", 20) << kOK
        << pans(0, 20, 0);
    // The same pair and pan mode would move the partner in an ordinary write. In a recall it stays
    // at 0, so that each channel can receive its own stored value.
    QTest::newRow("a recall writes paired pans unlinked")
        << pair + channelPanMode(1) << Recall::Data << at(kInputChannelPan, 0, "kChannelPan", 20)
        << kOK << pans(0, 20, 0);
    // Both pan links are on but only the AUX buses 2 and 3 are paired. The 0102 send thus shows
    // that a pan link without a paired bus carries nothing over.
    const Cells aux34Linked =
        paired(kAUXPair, 2) + Cells{at(kScenePanLink, 0, "kPanLinkAUX0304", 1),
                                    at(kScenePanLink, 0, "kPanLinkAUX0102", 1)};
    QTest::newRow("the pan goes to the sends of a paired pan-linked AUX bus only")
        << aux34Linked << Recall::None << at(kInputChannelPan, 5, "kChannelPan", 20) << kOK
        << Cells{at(kInputAUXPan, 5, "kAUX0304Pan", 20), at(kInputAUXPan, 5, "kAUX0102Pan", 0)};
    // Two rules run in a chain: the write to channel 4 gives channel 5 a pan of -10, and that
    // derived pan has to reach channel 5's send just as the written one reaches channel 4's.
    QTest::newRow("a linked partner's new pan goes to its sends as well")
        << aux34Linked + paired(kInputPair, 4) + channelPanMode(2) << Recall::None
        << at(kInputChannelPan, 4, "kChannelPan", 10) << kOK
        << pans(4, 10, -10) + auxPans(4, "kAUX0304Pan", 10, -10);
    // A recall suspends the link between paired channels but not this one, so the send still ends
    // up equal to the channel pan.
    QTest::newRow("pan-linked sends follow in a recall too")
        << aux34Linked << Recall::Data << at(kInputChannelPan, 5, "kChannelPan", 20) << kOK
        << Cells{at(kInputAUXPan, 5, "kAUX0304Pan", 20)};
}

void TestPanRules::surroundFollowsPan_data()
{
    addWriteColumns();
    QTest::newRow("the selected channel's surround X follows its pan")
        << surroundFollows(2) << Recall::None << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 30)};
    QTest::newRow("a channel that is not selected keeps its surround X")
        << surroundFollows(3) << Recall::None << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 0)};
    // The added cell sets the surround mode a second time, after surroundFollows() has set it to
    // 1. The row relies on the later cell winning, as do the rows below that override or extend
    // that state.
    QTest::newRow("in stereo mode the surround X stays")
        << surroundFollows(2) + Cells{at(kSceneSurroundMode, 0, "kSurroundMode", 0)} << Recall::None
        << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 0)};
    QTest::newRow("with the effect link on the surround X stays")
        << surroundFollows(2) + Cells{at(kBackupKeySelect, 0, "kKeySelectEffLink", 1)}
        << Recall::None << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 0)};
    QTest::newRow("with the key-select pan link off the surround X stays")
        << surroundFollows(2) + Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 0)}
        << Recall::None << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 0)};
    // Pattern 2 places the partner at -X, Y.
    const Cells linked{
        at(kInputSurround, 2, "kSurroundLink", 1), at(kInputSurround, 3, "kSurroundLink", 1),
        at(kInputSurround, 2, "kSurroundPattLink", 2), at(kInputSurround, 2, "kSurroundY", 40)};
    // Channel 3 is selected but channel 2 is written. Without the surround link this leaves
    // channel 2's X at 0, as in the row above for an unselected channel; with it X becomes 30.
    // From X 30 and Y 40 the partner gets X -30 and Y 40, and its pan takes its new X.
    QTest::newRow("a surround-linked partner is placed and panned by the pattern")
        << surroundFollows(3) + linked << Recall::None << at(kInputChannelPan, 2, "kChannelPan", 30)
        << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 30), at(kInputSurround, 3, "kSurroundX", -30),
                 at(kInputSurround, 3, "kSurroundY", 40),
                 at(kInputChannelPan, 3, "kChannelPan", -30)};
    // With X 20 and Y -10 the partner gets X -10 and Y -20. Its pan is -10, again its own X and
    // not the mirrored pan of channel 0.
    QTest::newRow("pattern 6 on an even channel places the partner at Y, -X")
        << surroundFollows(0) + Cells{at(kInputSurround, 0, "kSurroundLink", 1),
                                      at(kInputSurround, 0, "kSurroundPattLink", 6),
                                      at(kInputSurround, 0, "kSurroundY", -10)}
        << Recall::None << at(kInputChannelPan, 0, "kChannelPan", 20) << kOK
        << Cells{at(kInputSurround, 1, "kSurroundX", -10), at(kInputSurround, 1, "kSurroundY", -20),
                 at(kInputChannelPan, 1, "kChannelPan", -10)};
    QTest::newRow("a recall leaves the surround X")
        << surroundFollows(2) << Recall::Data << at(kInputChannelPan, 2, "kChannelPan", 30) << kOK
        << Cells{at(kInputSurround, 2, "kSurroundX", 0)};
}

void TestPanRules::auxPan_data()
{
    addWriteColumns();
    const Cells aux34 = paired(kAUXPair, 2);
    QTest::newRow("the send pan to an unpaired AUX bus is refused")
        << Cells{} << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kRefused
        << Cells{at(kInputAUXPan, 0, "kAUX0304Pan", 0)};
    QTest::newRow("the send pan to a front/surround paired AUX bus is refused")
        << aux34 + Cells{at(kAUXPair, 2, "kPairFS", 1)} << Recall::None
        << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kRefused << Cells{};
    QTest::newRow("AUX 9-10 do not exist on this console")
        << Cells{} << Recall::None << at(kInputAUXPan, 0, "kAUX0910Pan", 10) << kRefused << Cells{};
    // No pan mode is set for this AUX pair, so the pairing of the input channels alone does not
    // move the other send, and without a pan link the channel pans stay at 0.
    QTest::newRow("the send pan of a paired AUX bus is the channel's own")
        << aux34 + paired(kInputPair, 0) << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10)
        << kOK << auxPans(0, "kAUX0304Pan", 10, 0) + pans(0, 0, 0);
    QTest::newRow("same-direction send pans of a channel pair")
        << aux34 + paired(kInputPair, 0) + Cells{at(kScenePanMode, 0, "kPanModeAUX0304", 1)}
        << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kOK
        << auxPans(0, "kAUX0304Pan", 10, 10);
    // The step of 10 would take the partner from -60 to -70. It stops at -63, so both sends move
    // by 3 only.
    QTest::newRow("mirrored send pans of a channel pair, shortened at the partner's end")
        << aux34 + paired(kInputPair, 0) + auxPans(0, "kAUX0304Pan", 0, -60) +
               Cells{at(kScenePanMode, 0, "kPanModeAUX0304", 2)}
        << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kOK
        << auxPans(0, "kAUX0304Pan", 3, -63);
    QTest::newRow("a send pan step the partner cannot follow is refused")
        << aux34 + paired(kInputPair, 0) + auxPans(0, "kAUX0304Pan", 0, 63) +
               Cells{at(kScenePanMode, 0, "kPanModeAUX0304", 1)}
        << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kRefused
        << auxPans(0, "kAUX0304Pan", 0, 63);
    QTest::newRow("the pan mode of another AUX pair does not apply")
        << aux34 + paired(kInputPair, 0) + Cells{at(kScenePanMode, 0, "kPanModeAUX0102", 1)}
        << Recall::None << at(kInputAUXPan, 1, "kAUX0304Pan", 10) << kOK
        << auxPans(0, "kAUX0304Pan", 0, 10);
    // The send pan mode is left unset here. The partner moves by the channel pan mode, because a
    // linked send pan is handled as a write to the channel pan, which then feeds both sends.
    QTest::newRow("a linked send pan of a mirrored pair moves both channel pans")
        << aux34 + paired(kInputPair, 0) + channelPanMode(2) +
               Cells{at(kScenePanLink, 0, "kPanLinkAUX0304", 1)}
        << Recall::None << at(kInputAUXPan, 0, "kAUX0304Pan", 10) << kOK
        << pans(0, 10, -10) + auxPans(0, "kAUX0304Pan", 10, -10);
}

void TestPanRules::panModeAndLink_data()
{
    addWriteColumns();
    // Two pairs are linked and two are not, so the rows can check both that a mode spreads and
    // that it stops at the unlinked pairs.
    const Cells links{at(kScenePanLink, 0, "kPanLinkAUX0102", 1),
                      at(kScenePanLink, 0, "kPanLinkAUX0708", 1)};
    QTest::newRow("the channel pan mode goes to the pan-linked AUX pairs")
        << links << Recall::None << at(kScenePanMode, 0, "kPanModeChannel", 1) << kOK
        << Cells{at(kScenePanMode, 0, "kPanModeAUX0102", 1),
                 at(kScenePanMode, 0, "kPanModeAUX0708", 1),
                 at(kScenePanMode, 0, "kPanModeAUX0304", 0)};
    QTest::newRow("a linked AUX pan mode goes to the channel and the other linked pairs")
        << links << Recall::None << at(kScenePanMode, 0, "kPanModeAUX0708", 2) << kOK
        << Cells{at(kScenePanMode, 0, "kPanModeAUX0102", 2),
                 at(kScenePanMode, 0, "kPanModeChannel", 2),
                 at(kScenePanMode, 0, "kPanModeAUX0506", 0)};
    // The key-select pan link is on at the start and must survive: only a mode that reaches the
    // channel pan mode may turn it off.
    QTest::newRow("an unlinked AUX pan mode is its own")
        << links + Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)} << Recall::None
        << at(kScenePanMode, 0, "kPanModeAUX0304", 2) << kOK
        << Cells{at(kScenePanMode, 0, "kPanModeChannel", 0),
                 at(kScenePanMode, 0, "kPanModeAUX0102", 0),
                 at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)};
    QTest::newRow("a linked pan mode turns the key-select pan link off")
        << Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)} << Recall::None
        << at(kScenePanMode, 0, "kPanModeChannel", 1) << kOK
        << Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 0)};
    QTest::newRow("independent pans keep the key-select pan link")
        << Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 1),
                 at(kScenePanMode, 0, "kPanModeChannel", 1)}
        << Recall::None << at(kScenePanMode, 0, "kPanModeChannel", 0) << kOK
        << Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)};
    // Switching the link on copies once for the whole console, which channel 39 stands for. The
    // old send pans of 5 are overwritten with 10 and 0, and this happens although no AUX pair is
    // set up in the row.
    QTest::newRow("a new pan link takes the channel pan mode and the channel pans")
        << channelPanMode(2) + pans(0, 10, 0) +
               Cells{at(kInputChannelPan, 39, "kChannelPan", -20)} + auxPans(0, "kAUX0506Pan", 5, 5)
        << Recall::None << at(kScenePanLink, 0, "kPanLinkAUX0506", 1) << kOK
        << Cells{at(kScenePanMode, 0, "kPanModeAUX0506", 2), at(kInputAUXPan, 0, "kAUX0506Pan", 10),
                 at(kInputAUXPan, 1, "kAUX0506Pan", 0), at(kInputAUXPan, 39, "kAUX0506Pan", -20)};
    // The channel pan is 10 and the link is on, yet the send is expected at 0. This holds only
    // because putting the starting cells does not run the copy that a written link would.
    QTest::newRow("a pan link switched off leaves the send pans")
        << pans(0, 10, 0) + Cells{at(kScenePanLink, 0, "kPanLinkAUX0506", 1)} << Recall::None
        << at(kScenePanLink, 0, "kPanLinkAUX0506", 0) << kOK
        << Cells{at(kInputAUXPan, 0, "kAUX0506Pan", 0)};
}

void TestPanRules::surroundMode_data()
{
    addWriteColumns();
    // Starts with all eight flags set, so that every flag a lower mode has to clear is visible as
    // a change from 1 to 0.
    const Cells from3 =
        frontSurroundPairs(1) + Cells{at(kSceneSurroundMode, 0, "kSurroundMode", 3),
                                      at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)};
    QTest::newRow("stereo mode clears every front/surround pair and the key-select pan link")
        << from3 << Recall::None << at(kSceneSurroundMode, 0, "kSurroundMode", 0) << kOK
        << frontSurroundPairs(0) + Cells{at(kBackupKeySelect, 0, "kKeySelectPanLink", 0)};
    // The cells check the border: bus index 3 is the last one kept and index 4 the first one
    // cleared. The key-select pan link stays on, unlike in stereo mode.
    QTest::newRow("surround mode 1 keeps the front/surround pairs of AUX 1 to 4")
        << from3 << Recall::None << at(kSceneSurroundMode, 0, "kSurroundMode", 1) << kOK
        << Cells{at(kAUXPair, 3, "kPairFS", 1), at(kAUXPair, 4, "kPairFS", 0),
                 at(kAUXPair, 7, "kPairFS", 0), at(kBackupKeySelect, 0, "kKeySelectPanLink", 1)};
    QTest::newRow("surround mode 2 keeps the front/surround pairs of AUX 1 to 6")
        << from3 << Recall::None << at(kSceneSurroundMode, 0, "kSurroundMode", 2) << kOK
        << Cells{at(kAUXPair, 5, "kPairFS", 1), at(kAUXPair, 6, "kPairFS", 0),
                 at(kAUXPair, 7, "kPairFS", 0)};
    QTest::newRow("surround mode 3 keeps every front/surround pair")
        << frontSurroundPairs(1) << Recall::None << at(kSceneSurroundMode, 0, "kSurroundMode", 3)
        << kOK << frontSurroundPairs(1);
}

void TestPanRules::surroundBusAssign_data()
{
    addWriteColumns();
    // Bus 2 holds channel 2 and bus 5 holds channel 3. The write swaps the two, so each surround
    // channel is still held by exactly one bus.
    QTest::newRow("in 5.1 bus 2 takes surround channel 3 from bus 5, which takes bus 2's")
        << busAssign("kSurr51BusAssign", {0, 1, 2, 5, 4, 3}) << Recall::None
        << at(kSetupSurrBusAssign, 2, "kSurr51BusAssign", 3) << kOK
        << busAssign("kSurr51BusAssign", {0, 1, 3, 5, 4, 2});
    QTest::newRow("bus 6 takes no part in 5.1")
        << Cells{} << Recall::None << at(kSetupSurrBusAssign, 6, "kSurr51BusAssign", 1) << kRefused
        << busAssign("kSurr51BusAssign", {0, 1, 2, 3, 4, 5});
    // Starting from the default order, where each bus holds its own number, bus 6 gets channel 0
    // and bus 0 gets 6 in exchange.
    QTest::newRow("bus 6 takes part in 6.1")
        << Cells{} << Recall::None << at(kSetupSurrBusAssign, 6, "kSurr61BusAssign", 0) << kOK
        << busAssign("kSurr61BusAssign", {6, 1, 2, 3, 4, 5, 0});
    QTest::newRow("bus 4 takes no part in 3.1")
        << Cells{} << Recall::None << at(kSetupSurrBusAssign, 4, "kSurr31BusAssign", 1) << kRefused
        << busAssign("kSurr31BusAssign", {0, 1, 2, 3});
    // Buses 2 and 3 both hold channel 2 and none holds 3. There is no bus to swap with, so the
    // write changes nothing.
    QTest::newRow("a surround channel no bus holds is refused")
        << busAssign("kSurr31BusAssign", {0, 1, 2, 2}) << Recall::None
        << at(kSetupSurrBusAssign, 0, "kSurr31BusAssign", 3) << kRefused
        << busAssign("kSurr31BusAssign", {0, 1, 2, 2});
}

void TestPanRules::linkedAUXPanIsStoredAndMarkedAsTheChannelPan()
{
    RuleFixture fixture;
    putAll(fixture, paired(kAUXPair, 2) + Cells{at(kScenePanLink, 0, "kPanLinkAUX0304", 1)});
    // Putting the starting cells may leave dirty marks, so they are cleared first. The mark
    // checked below can then only come from the write under test.
    fixture.element(kInputChannelPan)->ResetAllParamDirty(RuleFixture::kAll);
    QCOMPARE(fixture.set(kInputAUXPan, 5, "kAUX0304Pan", 20, kEditorKind), kOK);
    QCOMPARE(fixture.get(kInputChannelPan, 5, "kChannelPan"), 20);
    // The mark is looked up on the channel pan element, although the write named the send pan.
    // This shows that the write was redirected and kept its kind.
    QCOMPARE(fixture.element(kInputChannelPan)->GetIndParamDirty(5, 0, kEditorKind, 0), 1);
    // The send pan follows the channel pan it now is.
    QCOMPARE(fixture.get(kInputAUXPan, 5, "kAUX0304Pan"), 20);
    // Channels 4 and 5 are not paired here, so the redirected pan must not reach the neighbour.
    QCOMPARE(fixture.get(kInputChannelPan, 4, "kChannelPan"), 0);
}

// Uses the same state and write as the first row of surroundFollowsPan_data(), where X becomes 30.
// The edit flag is the only difference, and it keeps X at 0 while the pan write itself still
// succeeds.
void TestPanRules::editedSurroundXDoesNotFollow()
{
    RuleFixture fixture;
    putAll(fixture, surroundFollows(2));
    // The edit flag is addressed by parameter index and not by name, so the index is looked up
    // once and used for the flag and for reading the value back.
    const std::uint32_t x = RuleFixture::index(kInputSurround, "kSurroundX");
    QCOMPARE(fixture.element(kInputSurround)->SetIndEditFlag(2, x, 1), kOK);
    QCOMPARE(fixture.set(kInputChannelPan, 2, "kChannelPan", 30), kOK);
    QCOMPARE(fixture.get(kInputSurround, 2, x), 0);
}

// Runs the class without a GUI application. The moc include has to stay after it in this source,
// because a Q_OBJECT class defined in a .cpp file gets its meta-object code only that way.
QTEST_GUILESS_MAIN(TestPanRules)
#include "tst_panrules.moc"
