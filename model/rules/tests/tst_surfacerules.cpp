/*
 * Data-driven Qt tests for the rules behind display, key-select, control-room monitor, dim and
 * surround-monitor parameters. The surface and control-room tables describe one write each, with
 * starting state, expected answer and expected cells, and run through runWriteRow on a new
 * fixture. The dim table instead plays a sequence of writes on one fixture and checks the counter
 * after each step. The surround-monitor tests call the rule functions directly with callRule,
 * because that element has no channels to write to, and judge them by their answer and by the
 * value they hand back.
 */
#include "RuleFixture.h"
#include "SoloSetupRows.h"
#include "model/rules/MonitorRules.h"
#include "model/rules/SurfaceRules.h"

#include <QtTest>

namespace {

constexpr std::uint32_t kAll = RuleFixture::kAll;
constexpr int kOK = RuleFixture::kOK;
// As in the rows below, a refused write answers kSameParam and the expected cells show the old
// value.
constexpr int kRefused = RuleFixture::kSameParam;

// The stream order must match the columns made by addWriteColumns: flags and recall go in before
// the result, although they come last in the parameter list.
void row(const char* name, const Cells& given, const Cells& before, const Cell& write, int result,
         const Cells& expect, std::uint32_t flags = kAll, bool recall = false)
{
    QTest::newRow(name) << given << before << write << flags << recall << result << expect;
}

Cell keySelect(const char* param, std::int32_t v)
{
    return {kBackupKeySelect, 0, param, v};
}
Cell monitor(const char* param, std::int32_t v)
{
    return {kBackupMonitor, 0, param, v};
}
// The counter behind the control-room dim. It lives in an element of its own, so the dim rows list
// it and the dim switch as separate cells.
Cell dimCount(std::int32_t v)
{
    return {kBackupDimmBack, 0, "kDimmBack", v};
}
Cell dim(std::int32_t v)
{
    return monitor("kMonitorCrDim", v);
}
Cell oscillator(std::int32_t v)
{
    return {kBackupOscSetting, 0, "kOscSettingOn", v};
}

// kSetupSurrMonitor indices; the element has no channels in this console.
constexpr std::uint32_t kMonitorMatrix = 0;
// These are passed as plain parameter indices to callRule, not looked up by name, so they must
// stay in step with the element's parameter order.
constexpr std::uint32_t kBassManageHPF = 15;
constexpr std::uint32_t kBassManageAMP = 19;
constexpr std::uint32_t kSurrMonitorSPL85 = 24;
constexpr std::uint32_t kMonitorSurrSPL85Level = 25;
constexpr std::uint32_t kSnapToSPL85 = 49;

} // namespace

// A slot with a _data partner runs once per row of that table, and the pairing goes by name alone.
// surroundMonitorBus has no table and runs once.
class TestSurfaceRules : public QObject
{
    Q_OBJECT

private slots:
    void surface_data();
    void surface();
    void controlRoom_data();
    void controlRoom();
    void dimCountsRequests_data();
    void dimCountsRequests();
    void surroundMonitorMatrix_data();
    void surroundMonitorMatrix();
    void surroundMonitor_data();
    void surroundMonitor();
    void bassManagePreset_data();
    void bassManagePreset();
    void surroundMonitorPatch_data();
    void surroundMonitorPatch();
    void surroundMonitorBus();
};

// The rows cover display writes on remote layers, cursor limits, the pan and effect links, layer
// and channel selection, and parameters shared between effect units.
void TestSurfaceRules::surface_data()
{
    addWriteColumns();
    const Cells none;
    // The display and page values differ from the 0 that the refusal rows expect, so a write that
    // slipped through would show.
    const Cell lcd{kBackupLCD, 0, "kLCDNo", 5};
    const Cell page{kBackupLCDPage, 3, "kLCDPage", 4};
    // A refusal needs both this target and layer 3. Rows further down keep one of the two and
    // change the other, and there the write is stored.
    const Cell daw = {kSetupRemote, 0, "kSetupRemoteTarget", 2};
    row("a display change on a DAW remote layer is refused", {keySelect("kKeySelectLayer", 3), daw},
        none, lcd, kRefused, {{kBackupLCD, 0, "kLCDNo", 0}});
    row("a page change on a DAW remote layer is refused", {keySelect("kKeySelectLayer", 3), daw},
        none, page, kRefused, {{kBackupLCDPage, 3, "kLCDPage", 0}});
    row("a display change on a remote layer of target 5 is stored",
        {keySelect("kKeySelectLayer", 3), {kSetupRemote, 0, "kSetupRemoteTarget", 5}}, none, lcd,
        kOK, {lcd});
    // Targets 3, 4 and 6 are refused like 2, while 1 and 5 are stored. The refused targets are
    // thus not one unbroken range, and a simple comparison could not replace the rule.
    for (std::int32_t target : {3, 4, 6}) {
        // QtTest copies the row name, so a temporary built inside the loop is enough.
        const QByteArray name = "a display change on a remote layer of target " +
                                QByteArray::number(target) + " is refused";
        row(name.constData(),
            {keySelect("kKeySelectLayer", 3), {kSetupRemote, 0, "kSetupRemoteTarget", target}},
            none, lcd, kRefused, {{kBackupLCD, 0, "kLCDNo", 0}});
    }
    row("a display change on a remote layer of target 1 is stored",
        {keySelect("kKeySelectLayer", 3), {kSetupRemote, 0, "kSetupRemoteTarget", 1}}, none, lcd,
        kOK, {lcd});
    row("a display change on layer 2 is stored", {keySelect("kKeySelectLayer", 2), daw}, none, lcd,
        kOK, {lcd});
    // Layer 4 counts as no DAW layer even though the target is still set to 2, so the page write
    // goes through.
    row("a remote layer this console lacks answers no DAW", {keySelect("kKeySelectLayer", 4), daw},
        none, page, kOK, {page});
    // Same state as the refused rows and the same element, but another parameter: the refusal
    // applies to the display number and not to the display element as a whole.
    row("the other display parameters are free", {keySelect("kKeySelectLayer", 3), daw}, none,
        {kBackupLCD, 0, "kLCDTab", 4}, kOK, {{kBackupLCD, 0, "kLCDTab", 4}});

    // An out-of-range cursor is corrected, not refused, so the answer is kOK. Starting from 9
    // shows that 0 was really written. The limit lies between 31999, which is kept, and 32000,
    // which becomes 0.
    row("a cursor of 40000 is stored as 0", {{kBackupLCDCursorPos, 7, "kLCDCp", 9}}, none,
        {kBackupLCDCursorPos, 7, "kLCDCp", 40000}, kOK, {{kBackupLCDCursorPos, 7, "kLCDCp", 0}});
    row("a cursor of 32000 is stored as 0", {{kBackupLCDCursorPos, 7, "kLCDCp", 9}}, none,
        {kBackupLCDCursorPos, 7, "kLCDCp", 32000}, kOK, {{kBackupLCDCursorPos, 7, "kLCDCp", 0}});
    row("the last cursor 31999 is stored", none, none, {kBackupLCDCursorPos, 7, "kLCDCp", 31999},
        kOK, {{kBackupLCDCursorPos, 7, "kLCDCp", 31999}});

    row("pan link refused while the effect link is on", {keySelect("kKeySelectEffLink", 1)}, none,
        keySelect("kKeySelectPanLink", 1), kRefused, {keySelect("kKeySelectPanLink", 0)});
    row("pan link refused in stereo", none, none, keySelect("kKeySelectPanLink", 1), kRefused,
        {keySelect("kKeySelectPanLink", 0)});
    // The AUX 3-4 pan mode is cleared because its pan link is 1. The AUX 1-2 mode has no link set
    // here and keeps its 2, while the channel mode is cleared without any link of its own.
    row("pan link in surround clears the channel and linked AUX pan modes",
        {{kSceneSurroundMode, 0, "kSurroundMode", 1},
         {kScenePanMode, 0, "kPanModeChannel", 2},
         {kScenePanMode, 0, "kPanModeAUX0304", 1},
         {kScenePanMode, 0, "kPanModeAUX0102", 2},
         {kScenePanLink, 0, "kPanLinkAUX0304", 1}},
        none, keySelect("kKeySelectPanLink", 1), kOK,
        {keySelect("kKeySelectPanLink", 1),
         {kScenePanMode, 0, "kPanModeChannel", 0},
         {kScenePanMode, 0, "kPanModeAUX0304", 0},
         {kScenePanMode, 0, "kPanModeAUX0102", 2}});
    // Surround mode is not set here, so the stereo refusal above applies only to switching the
    // link on.
    row("pan link off is taken", {keySelect("kKeySelectPanLink", 1)}, none,
        keySelect("kKeySelectPanLink", 0), kOK, {keySelect("kKeySelectPanLink", 0)});
    // The two links exclude each other, but not evenly: the effect link pushes the pan link out,
    // whereas the pan link is refused while the effect link is on.
    row("effect link on ends the pan link", {keySelect("kKeySelectPanLink", 1)}, none,
        keySelect("kKeySelectEffLink", 1), kOK,
        {keySelect("kKeySelectPanLink", 0), keySelect("kKeySelectEffLink", 1)});
    // Selecting layer 3 changes two further elements: the display number becomes 1, and entry 1 of
    // the page element is set to 6. Layer 2 in the next row changes neither.
    row("a remote layer brings up its display", none, none, keySelect("kKeySelectLayer", 3), kOK,
        {{kBackupLCD, 0, "kLCDNo", 1}, {kBackupLCDPage, 1, "kLCDPage", 6}});
    row("a console layer keeps the display", none, none, keySelect("kKeySelectLayer", 2), kOK,
        {{kBackupLCD, 0, "kLCDNo", 0}, {kBackupLCDPage, 1, "kLCDPage", 0}});
    // The stereo side is the channel number less 56: 57 gives 1 and 56 gives 0. Channel 55 is
    // below that range and leaves the side alone, which is why its row starts from side 1.
    row("selecting channel 57 selects stereo side 1", none, none, keySelect("kKeySelectSelCh", 57),
        kOK, {keySelect("kKeySelectSelStereo", 1)});
    row("selecting channel 56 selects stereo side 0", {keySelect("kKeySelectSelStereo", 1)}, none,
        keySelect("kKeySelectSelCh", 56), kOK, {keySelect("kKeySelectSelStereo", 0)});
    row("selecting channel 55 leaves the stereo side", {keySelect("kKeySelectSelStereo", 1)}, none,
        keySelect("kKeySelectSelCh", 55), kOK, {keySelect("kKeySelectSelStereo", 1)});

    // Written through unit 2, the value must reach units 0, 1 and 3 as well. The library number in
    // the next row sits in the same element but stays with its unit, so the sharing is decided per
    // parameter.
    row("an effect library undo kind is shared by all units", none, none,
        {kBackupMemoryEfLibrary, 2, "kMemEfLibUndoKind", 5}, kOK,
        {{kBackupMemoryEfLibrary, 0, "kMemEfLibUndoKind", 5},
         {kBackupMemoryEfLibrary, 1, "kMemEfLibUndoKind", 5},
         {kBackupMemoryEfLibrary, 3, "kMemEfLibUndoKind", 5}});
    row("an effect library number is not shared", none, none,
        {kBackupMemoryEfLibrary, 2, "kMemEfLibNow", 7}, kOK,
        {{kBackupMemoryEfLibrary, 2, "kMemEfLibNow", 7},
         {kBackupMemoryEfLibrary, 0, "kMemEfLibNow", 1}});
    row("an effect meter point is shared by all units", none, none,
        {kBackupEffect, 1, "kEffectMeterPos", 2}, kOK,
        {{kBackupEffect, 0, "kEffectMeterPos", 2},
         {kBackupEffect, 2, "kEffectMeterPos", 2},
         {kBackupEffect, 3, "kEffectMeterPos", 2}});
    row("an effect tap flag is not shared", none, none, {kBackupEffect, 1, "kEffectTapFlag", 1},
        kOK, {{kBackupEffect, 0, "kEffectTapFlag", 0}});
}

void TestSurfaceRules::surface()
{
    RuleFixture f;
    runWriteRow(f);
}

void TestSurfaceRules::controlRoom_data()
{
    addWriteColumns();
    const Cells none;
    // Two sources on and one off, so that saving or restoring a fixed value instead of the real
    // one would fail.
    const Cells standard = {monitor("kMonitorStdStOut", 1), monitor("kMonitorStdAUX11", 1),
                            monitor("kMonitorStdAUX12", 0)};
    row("the control-room source saves and clears the standard sources", standard, none,
        monitor("kMonitorStdCr", 1), kOK,
        {monitor("kMonitorStdStOutBak", 1), monitor("kMonitorStdAUX11Bak", 1),
         monitor("kMonitorStdAUX12Bak", 0), monitor("kMonitorStdStOut", 0),
         monitor("kMonitorStdAUX11", 0), monitor("kMonitorStdAUX12", 0)});
    // The earlier write switches the control-room source on, which saves and clears the standard
    // sources. Switching it off must bring back the saved set, including the AUX12 source that was
    // off.
    row("the control-room source off restores them", standard, {monitor("kMonitorStdCr", 1)},
        monitor("kMonitorStdCr", 0), kOK,
        {monitor("kMonitorStdStOut", 1), monitor("kMonitorStdAUX11", 1),
         monitor("kMonitorStdAUX12", 0)});
    // The write names only the stereo source, yet AUX11 returns to 1 too: ending the control-room
    // source restores the whole saved set.
    row("the stereo source again ends the control-room source and restores", standard,
        {monitor("kMonitorStdCr", 1)}, monitor("kMonitorStdStOut", 1), kOK,
        {monitor("kMonitorStdCr", 0), monitor("kMonitorStdStOut", 1),
         monitor("kMonitorStdAUX11", 1), monitor("kMonitorStdAUX12", 0)});
    // The sources named AUX11 and AUX12 are linked by the pair flags of AUX channels 6 and 7,
    // counted from 0.
    row("paired AUX 7 and 8 share the source",
        {{kAUXPair, 6, "kPair", 1}, {kAUXPair, 7, "kPair", 1}}, none,
        monitor("kMonitorStdAUX11", 1), kOK,
        {monitor("kMonitorStdAUX11", 1), monitor("kMonitorStdAUX12", 1)});
    row("unpaired AUX sources are apart", none, none, monitor("kMonitorStdAUX12", 1), kOK,
        {monitor("kMonitorStdAUX11", 0), monitor("kMonitorStdAUX12", 1)});
    row("a locked two-track input is a source", {{kBackupD2TrIn, 0, "kD2TrInStatus", 7}}, none,
        monitor("kMonitorCrMoni", 1), kOK, {monitor("kMonitorCrMoni", 1)});
    row("an unlocked two-track input is refused", {{kBackupD2TrIn, 0, "kD2TrInStatus", 1}}, none,
        monitor("kMonitorCrMoni", 1), kRefused, {monitor("kMonitorCrMoni", 0)});
    // Status 3 does not matter for the outcome the row describes: source 2 asks for a second
    // two-track input, which a one-input console does not have.
    row("the second two-track input of a one-input console is refused",
        {{kBackupD2TrIn, 0, "kD2TrInStatus", 3}}, none, monitor("kMonitorCrMoni", 2), kRefused,
        {monitor("kMonitorCrMoni", 0)});
    // The two-track status is not consulted for source 4, so the row needs no starting state.
    row("other control-room sources are free", none, none, monitor("kMonitorCrMoni", 4), kOK,
        {monitor("kMonitorCrMoni", 4)});
    // The flags argument replaces kAll here. With 0x20 the level stays at 0 and the write is
    // refused; the next row makes the same write with 0x04 and it is stored.
    row("the surround level needs bit 0x04", none, none, monitor("kMonitorSurrLevel", 60), kRefused,
        {monitor("kMonitorSurrLevel", 0)}, 0x20);
    row("the surround level with bit 0x04 is stored", none, none, monitor("kMonitorSurrLevel", 60),
        kOK, {monitor("kMonitorSurrLevel", 60)}, 0x04);

    row("dim off stays on while talkback asks",
        {monitor("kMonitorTalkBack", 1), dim(1), dimCount(1)}, none, dim(0), kOK,
        {dim(1), dimCount(1)});
    // The count is rebuilt and not lowered by one: it drops from 3 to 1, which is the talkback
    // request alone. Because that request remains, the dim stays on even though the write asked
    // for off.
    row("dim off with talkback and the oscillator counts the talkback",
        {monitor("kMonitorTalkBack", 1), oscillator(1), dim(1), dimCount(3)}, none, dim(0), kOK,
        {dim(1), dimCount(1)});
    // With nothing else asking, the count goes from 2 straight to 0 and the dim can end.
    row("dim off without talkback or slate", {dim(1), dimCount(2)}, none, dim(0), kOK,
        {dim(0), dimCount(0)});
    // The oscillator makes the difference: a count of 1 grows to 3. Without it, a dim on raises 0
    // to 1, and with talkback already counted the count stays at 1.
    row("dim on with the oscillator adds two", {oscillator(1), dimCount(1)}, none, dim(1), kOK,
        {dim(1), dimCount(3)});
    row("dim on alone counts one", none, none, dim(1), kOK, {dim(1), dimCount(1)});
    row("dim on with talkback keeps the count", {monitor("kMonitorTalkBack", 1), dimCount(1)}, none,
        dim(1), kOK, {dim(1), dimCount(1)});
}

void TestSurfaceRules::controlRoom()
{
    RuleFixture f;
    runWriteRow(f);
}

// Each row is a sequence of dim requests going on and off; after each step the counter and the
// control-room dim must be as listed.
void TestSurfaceRules::dimCountsRequests_data()
{
    // counts and dims run parallel to steps: entry i is the state expected after step i, so the
    // three lists of a row must be equally long.
    QTest::addColumn<Cells>("steps");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("dims");
    const Cell talkOn = monitor("kMonitorTalkBack", 1);
    const Cell talkOff = monitor("kMonitorTalkBack", 0);
    const Cell slateOn = monitor("kMonitorSlate", 1);
    const Cell slateOff = monitor("kMonitorSlate", 0);
    // Talkback raises the count to 1 and slate to 2. Talkback off leaves 1, so the dim has to stay
    // on until slate goes off and the count reaches 0.
    QTest::newRow("talkback, slate, talkback off, slate off")
        << Cells{talkOn, slateOn, talkOff, slateOff} << QList<int>{1, 2, 1, 0}
        << QList<int>{1, 1, 1, 0};
    QTest::newRow("slate, talkback, slate off, talkback off")
        << Cells{slateOn, talkOn, slateOff, talkOff} << QList<int>{1, 2, 1, 0}
        << QList<int>{1, 1, 1, 0};
    QTest::newRow("oscillator on and off")
        << Cells{oscillator(1), oscillator(0)} << QList<int>{1, 0} << QList<int>{1, 0};
    QTest::newRow("talkback, oscillator, oscillator off, talkback off")
        << Cells{talkOn, oscillator(1), oscillator(0), talkOff} << QList<int>{1, 2, 1, 0}
        << QList<int>{1, 1, 1, 0};
    // The requests overlap here instead of nesting as in the row above: the first to come is the
    // first to go, and the oscillator alone must hold the dim.
    QTest::newRow("talkback, oscillator, talkback off, oscillator off")
        << Cells{talkOn, oscillator(1), talkOff, oscillator(0)} << QList<int>{1, 2, 1, 0}
        << QList<int>{1, 1, 1, 0};
}

void TestSurfaceRules::dimCountsRequests()
{
    QFETCH(Cells, steps);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, dims);
    RuleFixture f;
    // The fixture is shared by all steps of a row, since the count depends on the earlier
    // requests. A failing QCOMPARE leaves the slot, so later steps are not judged on a wrong
    // state.
    for (int i = 0; i < steps.size(); ++i) {
        const Cell& s = steps[i];
        QCOMPARE(f.set(s.element, s.channel, s.param, s.value), kOK);
        QCOMPARE(f.get(kBackupDimmBack, 0, "kDimmBack"), counts[i]);
        QCOMPARE(f.get(kBackupMonitor, 0, "kMonitorCrDim"), dims[i]);
    }
}

// The surround mode limits which matrix values may be stored. Mode 1, for example, keeps 2 but
// turns both 3 and 0 into 1, while mode 2 turns 3 into 0.
void TestSurfaceRules::surroundMonitorMatrix_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("mode 0 forces 2") << 0 << 0 << 2;
    QTest::newRow("mode 0 keeps 2") << 0 << 2 << 2;
    QTest::newRow("mode 1 forces 1 for 3") << 1 << 3 << 1;
    QTest::newRow("mode 1 forces 1 for 0") << 1 << 0 << 1;
    QTest::newRow("mode 1 keeps 2") << 1 << 2 << 2;
    QTest::newRow("mode 2 forces 0 above 2") << 2 << 3 << 0;
    QTest::newRow("mode 2 keeps 1") << 2 << 1 << 1;
    QTest::newRow("mode 3 keeps 3") << 3 << 3 << 3;
}

void TestSurfaceRules::surroundMonitorMatrix()
{
    QFETCH(int, mode);
    QFETCH(int, value);
    QFETCH(int, stored);
    RuleFixture f;
    f.put(kSceneSurroundMode, 0, "kSurroundMode", mode);
    // The rule corrects the value in place, so it gets a variable of its own that can be compared
    // afterwards. The answer is 1 even when the value was changed: a matrix outside the mode is
    // adjusted, not refused.
    std::int32_t v = value;
    QCOMPARE(callRule(f, SetupSurrMonitorProc, kSetupSurrMonitor, 0, kMonitorMatrix, v),
             std::uint8_t(1));
    QCOMPARE(v, stored);
}

// The surround monitor has no channels here: its own parameters read their defaults (SPL-85
// off, calibration level 0, bass management off) and the rule is called directly.
void TestSurfaceRules::surroundMonitor_data()
{
    QTest::addColumn<int>("surrLevel");
    QTest::addColumn<bool>("recall");
    // QFETCH needs the exact column type, hence the uint conversions of the index constants in the
    // rows below.
    QTest::addColumn<uint>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // The limit is a surround level of 2: level 1 is refused and level 2 accepted. A recall skips
    // this check, and switching off is accepted even at level 0.
    QTest::newRow("SPL-85 on refused below level 2")
        << 1 << false << uint(kSurrMonitorSPL85) << 1 << false;
    QTest::newRow("SPL-85 on at level 2") << 2 << false << uint(kSurrMonitorSPL85) << 1 << true;
    QTest::newRow("SPL-85 on during a recall") << 0 << true << uint(kSurrMonitorSPL85) << 1 << true;
    QTest::newRow("SPL-85 off") << 0 << false << uint(kSurrMonitorSPL85) << 0 << true;
    QTest::newRow("a low calibration level with SPL-85 off")
        << 0 << false << uint(kMonitorSurrSPL85Level) << 1 << true;
    QTest::newRow("snap on refused with SPL-85 off")
        << 5 << false << uint(kSnapToSPL85) << 1 << false;
    // The calibration level reads its default 0, so a surround level of 0 equals it and snap
    // cannot be switched off. At level 5 the two differ and switching off is accepted.
    QTest::newRow("snap off refused at the calibration level")
        << 0 << false << uint(kSnapToSPL85) << 0 << false;
    QTest::newRow("snap off away from the calibration level")
        << 5 << false << uint(kSnapToSPL85) << 0 << true;
    QTest::newRow("a filter with bass management off")
        << 0 << false << uint(kBassManageHPF) << 2 << true;
    QTest::newRow("an amplification with bass management off")
        << 0 << false << uint(kBassManageAMP) << 4 << true;
}

void TestSurfaceRules::surroundMonitor()
{
    QFETCH(int, surrLevel);
    QFETCH(bool, recall);
    QFETCH(uint, index);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    RuleFixture f;
    f.put(kBackupMonitor, 0, "kMonitorSurrLevel", surrLevel);
    // An ordinary write is turned away as out of range, which proves that the element has no
    // channels here and that the rule has to be called directly.
    QCOMPARE(f.set(kSetupSurrMonitor, 0, index, value), RuleFixture::kOutOfRange);
    // The recall state must be set before the rule runs, as the SPL-85 check depends on it.
    f.memory().SetRecalling(recall ? 1 : 0, 0);
    std::int32_t v = value;
    QCOMPARE(callRule(f, SetupSurrMonitorProc, kSetupSurrMonitor, 0, index, v) != 0, accepted);
    // Unlike the matrix rule, this one leaves the value untouched whether it accepts or refuses.
    QCOMPARE(v, value);
}

void TestSurfaceRules::bassManagePreset_data()
{
    QTest::addColumn<uint>("preset");
    QTest::addColumn<bool>("keep");
    // The answer has several meanings: the amplification that was kept, the result of a failed
    // write, or the keep argument itself.
    QTest::addColumn<int>("answer");
    // The amplification reads its default 10.
    QTest::newRow("preset 5 keeps amplification 10") << 5u << true << 10;
    QTest::newRow("preset 7 keeps amplification 10") << 7u << true << 10;
    QTest::newRow("preset 0 keeps any amplification") << 0u << true << 10;
    // Without keep the preset tries to write its own amplification, and the element without
    // channels answers that with kOutOfRange.
    QTest::newRow("without keep the preset's is written")
        << 5u << false << RuleFixture::kOutOfRange;
    // Preset 8 is not loaded; the function hands back the keep argument, 1 or 0.
    QTest::newRow("preset 8 answers keep") << 8u << true << 1;
    QTest::newRow("preset 8 without keep") << 8u << false << 0;
}

void TestSurfaceRules::bassManagePreset()
{
    QFETCH(uint, preset);
    QFETCH(bool, keep);
    QFETCH(int, answer);
    RuleFixture f;
    // The surround monitor has no channels here: only the answer can be seen.
    QCOMPARE(LoadBassManagePreset(f.elements(), preset, kAll, keep ? 1 : 0), answer);
}

void TestSurfaceRules::surroundMonitorPatch_data()
{
    QTest::addColumn<uint>("index");
    QTest::addColumn<bool>("accepted");
    // The two lists meet at neighbouring positions, such as 5 and 6, 7 and 8, 10 and 11 or 16 and
    // 17, so a limit moved by one position fails a row.
    for (uint i : {6u, 7u, 11u, 16u, 21u, 24u, 32u})
        QTest::newRow(qPrintable(QString("position %1 is fixed").arg(i))) << i << false;
    for (uint i : {0u, 5u, 8u, 10u, 17u, 20u, 25u, 31u})
        QTest::newRow(qPrintable(QString("position %1 is free").arg(i))) << i << true;
}

void TestSurfaceRules::surroundMonitorPatch()
{
    QFETCH(uint, index);
    QFETCH(bool, accepted);
    RuleFixture f;
    std::int32_t v = 3;
    // Only acceptance is tested. Comparing with 0 turns the rule's numeric answer into the bool of
    // the column.
    QCOMPARE(callRule(f, SetupSurrMoniPatchProc, kSetupSurrMonitorPatch, 0, index, v) != 0,
             accepted);
}

// With the monitor-bus solo and the rotation off (their defaults here), bus writes are taken as
// they are.
void TestSurfaceRules::surroundMonitorBus()
{
    RuleFixture f;
    for (std::uint32_t index : {3u, 4u}) {
        // The variable is declared inside the loop, so a value changed for index 3 could not carry
        // over to index 4.
        std::int32_t v = 0;
        QCOMPARE(callRule(f, SetupSurrMoniBusProc, kSetupSurrMoniBus, 2, index, v),
                 std::uint8_t(1));
        QCOMPARE(v, 0);
    }
}

// This defines main, so these tests build into a program separate from the solo tests, which
// define their own.
QTEST_APPLESS_MAIN(TestSurfaceRules)
#include "tst_surfacerules.moc"
