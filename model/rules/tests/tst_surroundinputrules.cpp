/*
 * Checks that one write to a surround parameter of an input leaves the right values on that
 * channel, on its pair partner and on the stereo pan. Every test function is a table: a row lists
 * the cells to set first, whether a recall is running, the single cell written, the expected
 * answer and the cells expected afterwards. The helpers at the top build these cell lists, and one
 * shared row runner carries them out. Channels pair as even and odd neighbours, 0 with 1 and 2
 * with 3, and an unset position starts at X 0 and Y 63.
 */
#include "LinkTestRows.h"

// The surround panner of the inputs: the shape a direction gives, the partner of a
// surround-linked pair placed by the pattern, the divergence link, and the stereo pan that
// follows the surround X.

namespace {

constexpr int kOK = RuleFixture::kOK;

Cell surround(std::uint32_t channel, const char* param, std::int32_t value)
{
    return at(kInputSurround, channel, param, value);
}

// A surround-linked pair with the same pattern on both channels, as the link keeps them.
Cells linkedPair(std::uint32_t first, std::int32_t pattern)
{
    // The first channel has to be the even one of a pair, as the second is taken as first + 1:
    // linkedPair(4, 3) links channels 4 and 5 with pattern 3.
    return {surround(first, "kSurroundLink", 1), surround(first + 1, "kSurroundLink", 1),
            surround(first, "kSurroundPattLink", pattern),
            surround(first + 1, "kSurroundPattLink", pattern)};
}

Cells shape(std::uint32_t channel, std::int32_t width, std::int32_t depth, std::int32_t offsetX,
            std::int32_t offsetY)
{
    return {surround(channel, "kSurroundWidth", width), surround(channel, "kSurroundDepth", depth),
            surround(channel, "kSurroundOffsetX", offsetX),
            surround(channel, "kSurroundOffsetY", offsetY)};
}

Cells place(std::uint32_t channel, std::int32_t x, std::int32_t y)
{
    return {surround(channel, "kSurroundX", x), surround(channel, "kSurroundY", y)};
}

// The stereo pan of the selected channel follows its surround X.
Cells panFollows(std::int32_t selected)
{
    // Rows that expect the pan to move start from these three cells, and rows without them expect
    // the pan to stay 0 though X changes. Only the selected channel's write counts, so
    // panFollows(1) leaves a write to channel 0 without effect on its pan.
    return {at(kSceneSurroundMode, 0, "kSurroundMode", 1),
            at(kBackupKeySelect, 0, "kKeySelectPanLink", 1),
            at(kBackupKeySelect, 0, "kKeySelectSelCh", selected)};
}

} // namespace

class TestSurroundInputRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data once to fill the table, then runs the slot of the same
    // name without that ending once for each row, so the two names have to match.
    void direction_data();
    void direction() { runWriteRow(); }
    void linkAndPattern_data();
    void linkAndPattern() { runWriteRow(); }
    void shapeAndDivergence_data();
    void shapeAndDivergence() { runWriteRow(); }
    void position_data();
    void position() { runWriteRow(); }
};

void TestSurroundInputRules::direction_data()
{
    addWriteColumns();
    QTest::newRow("direction 5 gives a width of -63, full depth and no offsets")
        << shape(0, 20, 10, 5, -5) << Recall::None << surround(0, "kSurroundDirection", 5) << kOK
        << shape(0, -63, 63, 0, 0);
    // Channel 0 starts at direction 5 with its width of -63, so the row shows that leaving
    // direction 5 turns the width back to 63 and also renews the depth and offsets.
    QTest::newRow("any other direction gives a width of 63")
        << shape(0, -63, 10, 5, -5) + Cells{surround(0, "kSurroundDirection", 5)} << Recall::None
        << surround(0, "kSurroundDirection", 2) << kOK << shape(0, 63, 63, 0, 0);
    QTest::newRow("an unlinked partner keeps its direction and shape")
        << shape(1, 20, 10, 5, -5) << Recall::None << surround(0, "kSurroundDirection", 5) << kOK
        << shape(1, 20, 10, 5, -5) + Cells{surround(1, "kSurroundDirection", 0)};
    QTest::newRow("pattern 3 keeps direction 2 for the partner and swaps width and depth")
        << linkedPair(4, 3) + shape(5, 10, 10, 5, 5) + Cells{surround(4, "kSurroundDirection", 1)}
        << Recall::None << surround(4, "kSurroundDirection", 2) << kOK
        << Cells{surround(5, "kSurroundDirection", 2)} + shape(5, 63, 63, 0, 0);
    // Pattern 3 swaps the axes, so the partner's direction may differ from the written one: 0
    // becomes 1 here, while 2 stays 2 above. Channel 4 starts at direction 1 so that writing 0 is
    // a change.
    QTest::newRow("pattern 3 turns direction 0 into 1 for the partner")
        << linkedPair(4, 3) + Cells{surround(4, "kSurroundDirection", 1)} << Recall::None
        << surround(4, "kSurroundDirection", 0) << kOK
        << Cells{surround(5, "kSurroundDirection", 1)};
    QTest::newRow("pattern 2 mirrors the negative width of direction 5")
        << linkedPair(0, 2) << Recall::None << surround(0, "kSurroundDirection", 5) << kOK
        << Cells{surround(1, "kSurroundDirection", 5)} + shape(1, 63, 63, 0, 0);
    QTest::newRow("pattern 1 mirrors the depth of direction 4")
        << linkedPair(0, 1) << Recall::None << surround(0, "kSurroundDirection", 4) << kOK
        << Cells{surround(1, "kSurroundDirection", 4)} + shape(1, 63, -63, 0, 0);
    // The write goes to the odd channel 3, so the partner is the even channel 2. Its direction
    // becomes 5 rather than 4, and with it the width, not the depth, is the negative one: -63 by
    // 63.
    QTest::newRow("pattern 6 turns the depth of direction 4 into the odd partner's width")
        << linkedPair(2, 6) << Recall::None << surround(3, "kSurroundDirection", 4) << kOK
        << Cells{surround(2, "kSurroundDirection", 5)} + shape(2, -63, 63, 0, 0);
}

void TestSurroundInputRules::linkAndPattern_data()
{
    addWriteColumns();
    // Channel 1 at direction 3, pattern 5 (the partner at -X, -Y, offsets negated).
    const Cells placed =
        place(1, 20, 30) + shape(1, 40, 50, 7, -8) +
        Cells{surround(1, "kSurroundDirection", 3), surround(1, "kSurroundPattLink", 5),
              surround(0, "kSurroundPattLink", 5)};
    // Pattern 5 negates both axes: (20, 30) becomes (-20, -30) and the offsets 7 and -8 become -7
    // and 8, while width 40, depth 50 and direction 3 carry over unchanged. The partner's pan
    // stays 0, as no cell here makes it follow.
    QTest::newRow("linking places the whole partner by the pattern")
        << placed << Recall::None << surround(1, "kSurroundLink", 1) << kOK
        << Cells{surround(0, "kSurroundLink", 1), surround(0, "kSurroundDirection", 3)} +
               place(0, -20, -30) + shape(0, 40, 50, -7, 8) +
               Cells{at(kInputChannelPan, 0, "kChannelPan", 0)};
    QTest::newRow("linking the selected channel pans the partner to its new X")
        << placed + panFollows(1) << Recall::None << surround(1, "kSurroundLink", 1) << kOK
        << place(0, -20, -30) + place(1, 20, 30) +
               Cells{at(kInputChannelPan, 0, "kChannelPan", -20)};
    QTest::newRow("a recall links without panning the partner")
        << placed + panFollows(1) << Recall::Data << surround(1, "kSurroundLink", 1) << kOK
        << place(0, -20, -30) + Cells{at(kInputChannelPan, 0, "kChannelPan", 0)};
    QTest::newRow("unlinking unlinks the partner and leaves it where it is")
        << linkedPair(0, 5) + place(1, 20, 30) << Recall::None << surround(1, "kSurroundLink", 0)
        << kOK << Cells{surround(0, "kSurroundLink", 0)} + place(0, 0, 63);
    // Pattern 1 negates Y only, so (10, 20) becomes (10, -20), and direction 2 becomes 3.
    QTest::newRow("a new pattern of a linked pair places the partner by it")
        << linkedPair(2, 0) + place(2, 10, 20) + Cells{surround(2, "kSurroundDirection", 2)}
        << Recall::None << surround(2, "kSurroundPattLink", 1) << kOK
        << Cells{surround(3, "kSurroundPattLink", 1), surround(3, "kSurroundDirection", 3)} +
               place(3, 10, -20);
    QTest::newRow("a new pattern of an unlinked pair goes to the partner only")
        << place(2, 10, 20) << Recall::None << surround(2, "kSurroundPattLink", 1) << kOK
        << Cells{surround(3, "kSurroundPattLink", 1)} + place(3, 0, 63);
}

void TestSurroundInputRules::shapeAndDivergence_data()
{
    addWriteColumns();
    // The answer is still kOK: the write is taken and its value limited, so a caller cannot tell
    // from the answer that 0 was stored instead of -20.
    QTest::newRow("a negative width is stored as 0 unless the direction is 5")
        << Cells{} << Recall::None << surround(0, "kSurroundWidth", -20) << kOK
        << Cells{surround(0, "kSurroundWidth", 0)};
    QTest::newRow("direction 5 keeps a negative width")
        << Cells{surround(0, "kSurroundDirection", 5)} << Recall::None
        << surround(0, "kSurroundWidth", -20) << kOK << Cells{surround(0, "kSurroundWidth", -20)};
    // Direction 5 is set to show that the permission is per axis: it allows a negative width but
    // not a negative depth.
    QTest::newRow("a negative depth is stored as 0 unless the direction is 4")
        << Cells{surround(0, "kSurroundDirection", 5)} << Recall::None
        << surround(0, "kSurroundDepth", -20) << kOK << Cells{surround(0, "kSurroundDepth", 0)};
    QTest::newRow("direction 4 keeps a negative depth")
        << Cells{surround(0, "kSurroundDirection", 4)} << Recall::None
        << surround(0, "kSurroundDepth", -20) << kOK << Cells{surround(0, "kSurroundDepth", -20)};
    QTest::newRow("pattern 3 gives a linked partner the width as its depth")
        << linkedPair(0, 3) << Recall::None << surround(0, "kSurroundWidth", 30) << kOK
        << shape(1, 63, 30, 0, 0);
    // With offset X at 10 and offset Y at 0, the partner gets X = -0 = 0 and Y = -10.
    QTest::newRow("pattern 4 places a linked partner's offsets at -OY, -OX")
        << linkedPair(0, 4) << Recall::None << surround(0, "kSurroundOffsetX", 10) << kOK
        << shape(1, 63, 63, 0, -10);
    QTest::newRow("an unlinked partner keeps its shape")
        << Cells{} << Recall::None << surround(0, "kSurroundOffsetX", 10) << kOK
        << shape(1, 63, 63, 0, 0);
    const Cells divLink{surround(0, "kSurroundDivLink", 1)};
    QTest::newRow("a linked front divergence goes to the rear")
        << divLink << Recall::None << surround(0, "kSurroundDiv", 50) << kOK
        << Cells{surround(0, "kSurroundDivRear", 50)};
    QTest::newRow("a linked rear divergence goes to the front")
        << divLink << Recall::None << surround(0, "kSurroundDivRear", 30) << kOK
        << Cells{surround(0, "kSurroundDiv", 30)};
    QTest::newRow("an unlinked divergence is its own")
        << Cells{} << Recall::None << surround(0, "kSurroundDiv", 50) << kOK
        << Cells{surround(0, "kSurroundDivRear", 100)};
    QTest::newRow("linking the divergences gives the rear the front's")
        << Cells{surround(0, "kSurroundDiv", 40)} << Recall::None
        << surround(0, "kSurroundDivLink", 1) << kOK << Cells{surround(0, "kSurroundDivRear", 40)};
}

void TestSurroundInputRules::position_data()
{
    addWriteColumns();
    QTest::newRow("X of a linked pair places the partner")
        << linkedPair(0, 2) << Recall::None << surround(0, "kSurroundX", 30) << kOK
        << place(1, -30, 63) + Cells{at(kInputChannelPan, 0, "kChannelPan", 0)};
    QTest::newRow("X of an unlinked channel stays its own")
        << Cells{} << Recall::None << surround(0, "kSurroundX", 30) << kOK << place(1, 0, 63);
    QTest::newRow("the selected channel's X pans it")
        << panFollows(0) << Recall::None << surround(0, "kSurroundX", 25) << kOK
        << Cells{at(kInputChannelPan, 0, "kChannelPan", 25)};
    QTest::newRow("X of a channel that is not selected leaves its pan")
        << panFollows(1) << Recall::None << surround(0, "kSurroundX", 25) << kOK
        << Cells{at(kInputChannelPan, 0, "kChannelPan", 0)};
    QTest::newRow("with the effect link on X leaves the pan")
        << panFollows(0) + Cells{at(kBackupKeySelect, 0, "kKeySelectEffLink", 1)} << Recall::None
        << surround(0, "kSurroundX", 25) << kOK << Cells{at(kInputChannelPan, 0, "kChannelPan", 0)};
    // Pattern 3 hands the partner X and Y swapped, so writing Y = 10 beside X = 20 puts it at (10,
    // 20). The partner's X has moved although the written channel's has not, so the partner's pan
    // has to follow to 10.
    QTest::newRow("Y of the selected linked channel pans the partner to its new X")
        << linkedPair(0, 3) + panFollows(0) + place(0, 20, 63) << Recall::None
        << surround(0, "kSurroundY", 10) << kOK
        << place(1, 10, 20) + Cells{at(kInputChannelPan, 1, "kChannelPan", 10)};
    QTest::newRow("a recall places the partner but pans nothing")
        << linkedPair(0, 2) + panFollows(0) << Recall::Data << surround(0, "kSurroundX", 30) << kOK
        << place(1, -30, 63) + Cells{at(kInputChannelPan, 0, "kChannelPan", 0),
                                     at(kInputChannelPan, 1, "kChannelPan", 0)};
}

// The macro builds a main without a GUI. The moc output is included below it because the Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestSurroundInputRules)
#include "tst_surroundinputrules.moc"
