/*
 * Drives the port patch rules one write at a time: a table row gives the patches to store first,
 * the write, its result code and the patches that must stand afterwards. init() builds a fresh
 * fixture with no port in use, and run() stores the starting patches, makes the write and
 * compares. The test slots only call run(), while their _data functions call columns() before
 * adding rows. Port 0 means unpatched throughout. Cascade values and output positions are numbered
 * differently from the ports they compete for, so many rows depend on a translation, such as
 * cascade 21 to channel port 25.
 */
#include "RuleFixture.h"

#include <QtTest>

#include <cstdint>
#include <memory>

// One patch parameter and its port value.
struct Patch
{
    // Element, channel and index together name one stored parameter, so two entries of a list that
    // agree in all three address the same place and the later one wins.
    std::uint32_t element;
    std::uint32_t channel;
    // 0 for elements with one port per channel. It is the output within a slot for kSlotOutput,
    // the input within an effect for kEffectInput, and 2 for the direct switch of kInputRouting.
    std::uint32_t index;
    // A port or source number, with 0 for none, or an on/off switch when the element is
    // kInputRouting.
    std::int32_t value;
};
using Patches = QList<Patch>;
// QTest::addColumn needs both types known to Qt's meta-type system. The macro has to stand at
// global scope, which is why it comes before the anonymous namespace.
Q_DECLARE_METATYPE(Patch)
Q_DECLARE_METATYPE(Patches)

namespace {

// Fixes the index at 0, so it fits only elements with a single port per channel. Effect inputs
// need all four fields spelled out, and slot outputs go through slot().
Patch at(std::uint32_t element, std::uint32_t channel, std::int32_t value)
{
    return {element, channel, 0, value};
}
// Slot and output both count from 0, while direct-out ports count from 1. slot(1, 7, 186) is
// output 8 of the second slot and competes for direct-out port 1 * 16 + 7 + 1 = 24.
Patch slot(std::uint32_t slot, std::uint32_t output, std::int32_t value)
{
    return {kSlotOutput, slot, output, value};
}
// kInputRouting's kRoutingDirect of a channel.
Patch direct(std::uint32_t channel, std::int32_t on)
{
    return {kInputRouting, channel, 2, on};
}

constexpr std::uint32_t kAutoDirectRouting = 20; // kSetupPreference channel

} // namespace

// Port patches: values a patch cannot take, cascade inputs against channel sources, unique
// cascade inputs and direct outs, direct outs against the output patches.
class TestPatchRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<RuleFixture> m_fixture;

    // Takes the channel count from the element itself, but the number of indices from the caller.
    // With the default of 1 only index 0 is cleared, so an element with more ports per channel
    // must pass its count or keeps its other ports.
    void clearAll(std::uint32_t element, std::uint32_t indices = 1)
    {
        CElement* e = m_fixture->element(element);
        for (std::uint32_t c = 0; c < e->GetNumChannels(); ++c)
            for (std::uint32_t i = 0; i < indices; ++i)
                m_fixture->put(element, c, i, 0);
    }
    // Sets up state without checking a result. Rows rely on conflicting patches staying as listed,
    // such as two direct outs both on port 4, because the write under test has to resolve them.
    void put(const Patches& patches)
    {
        for (const Patch& p : patches)
            m_fixture->put(p.element, p.channel, p.index, p.value);
    }
    // Checks only the patches a row lists. A side effect on any other patch goes unnoticed, so a
    // row that wants something left alone has to name it with its old value.
    void compare(const Patches& expected)
    {
        for (const Patch& p : expected) {
            // Names the failing place as element/channel/index, since one row may compare many
            // patches and the row name alone would not tell which one differs.
            const QByteArray where = QByteArray::number(p.element) + "/" +
                                     QByteArray::number(p.channel) + "/" +
                                     QByteArray::number(p.index);
            // On a mismatch the macro returns from compare(), so only the first wrong patch of a
            // row is reported.
            QVERIFY2(m_fixture->get(p.element, p.channel, p.index) == p.value,
                     (where + " is " +
                      QByteArray::number(m_fixture->get(p.element, p.channel, p.index)) +
                      ", expected " + QByteArray::number(p.value))
                         .constData());
        }
    }
    // Columns of every table: starting patches, automatic direct routing, a recall in
    // progress, the write, its result and the patches afterwards.
    static void columns()
    {
        // The order here is the order in which rows must stream their values. QTest checks the
        // type of each value against its column, but the two bool columns stand side by side and
        // can be swapped unnoticed.
        QTest::addColumn<Patches>("start");
        QTest::addColumn<bool>("autoRouting");
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<Patch>("write");
        QTest::addColumn<int>("result");
        QTest::addColumn<Patches>("after");
    }
    // Shared body of all test slots; QFETCH reads the columns of the current row by name, so the
    // local names must match those in columns().
    void run()
    {
        QFETCH(Patches, start);
        QFETCH(bool, autoRouting);
        QFETCH(bool, recalling);
        QFETCH(Patch, write);
        QFETCH(int, result);
        QFETCH(Patches, after);
        put(start);
        // Written for both states, so that a row never depends on the fixture's default. The
        // unsigned suffix keeps the index from also matching the fixture calls that take a
        // parameter name, because a plain 0 converts to a null pointer.
        m_fixture->put(kSetupPreference, kAutoDirectRouting, 0u, autoRouting ? 1 : 0);
        m_fixture->memory().SetRecalling(recalling, recalling);
        // The only write whose result code is examined; the answer is kept so that the recall
        // state can be reset before anything is compared.
        const int answer = m_fixture->set(write.element, write.channel, write.index, write.value);
        // Must come before QCOMPARE, which returns from run() on a mismatch and would leave the
        // recall state switched on.
        m_fixture->memory().SetRecalling(0, 0);
        // When the result code is wrong the patches are not compared, so a failure here says
        // nothing about them.
        QCOMPARE(answer, result);
        compare(after);
    }

private slots:
    void init()
    {
        // QTest calls init() for each data row, not just once per test function, so rows cannot
        // influence each other and may stand in any order.
        m_fixture = std::make_unique<RuleFixture>();
        // No port in use anywhere, so that each row names every patch it relies on.
        for (std::uint32_t e :
             {kChannelInput, kChannelInsertInput, kBusInsertInput, kAUXInsertInput,
              kStereoInsertInput, kBusCascadeInput, kAUXCascadeInput, kStereoCascadeInput,
              kSoloCascadeInput, kDirectOut, kOmniOutput, kDigital2trOut})
            clearAll(e);
        // These two hold several ports per channel: 16 outputs for a slot and 8 inputs for an
        // effect. Without the counts, only the first of each would be cleared.
        clearAll(kSlotOutput, 16);
        clearAll(kEffectInput, 8);
        // Direct routing starts off on channels 0 to 31, so a row expecting direct(7, 1) proves
        // that the write switched it on, and one expecting direct(7, 0) that it did not.
        for (std::uint32_t c = 0; c < 32; ++c)
            m_fixture->put(kInputRouting, c, 2, 0);
    }
    void cleanup() { m_fixture.reset(); }

    void valuesAPatchCannotTake_data()
    {
        columns();
        // Starts with nothing patched, so a refused write must leave the 0 from init(), and an
        // accepted one must read back its own value. Neither automatic routing nor a recall plays
        // a part here.
        auto row = [](const char* name, Patch write, bool taken) {
            QTest::newRow(name) << Patches{} << false << false << write
                                << (taken ? RuleFixture::kOK : RuleFixture::kSameParam)
                                << Patches{{write.element, write.channel, write.index,
                                            taken ? write.value : 0}};
        };
        // Rows sit on edges of the accepted values. 16 taken with 17 refused and 56 refused with
        // 57 taken belong to separate gaps, not one: port 29 is taken in
        // inputPatchAgainstCascadeInputs.
        row("channel input 16", at(kChannelInput, 0, 16), true);
        row("channel input 17", at(kChannelInput, 0, 17), false);
        row("channel input 56", at(kChannelInput, 39, 56), false);
        row("channel input 57", at(kChannelInput, 39, 57), true);
        row("channel input 121", at(kChannelInput, 1, 121), true);
        row("channel input 148", at(kChannelInput, 1, 148), false);
        row("channel input 149", at(kChannelInput, 1, 149), true);
        row("channel insert 73", at(kChannelInsertInput, 31, 73), false);
        // The edge between 130 and 131 is split over two elements, bus inserts and AUX inserts, so
        // a single pair exercises both.
        row("bus insert 130", at(kBusInsertInput, 7, 130), true);
        row("AUX insert 131", at(kAUXInsertInput, 0, 131), false);
        row("stereo insert 140", at(kStereoInsertInput, 1, 140), true);
        row("stereo insert 141", at(kStereoInsertInput, 1, 141), false);
        // Index 7 is the last effect input, which shows that the check reaches every index and not
        // only the first. The accepted values differ from those of channel inputs: 9 is already
        // refused.
        row("effect input 8", {kEffectInput, 3, 7, 8}, true);
        row("effect input 9", {kEffectInput, 3, 7, 9}, false);
        row("effect input 108", {kEffectInput, 0, 0, 108}, false);
        row("effect input 109", {kEffectInput, 0, 0, 109}, true);
        row("effect input 136", {kEffectInput, 0, 1, 136}, false);
        row("effect input 137", {kEffectInput, 0, 1, 137}, true);
        // Output 15 is the last of a slot. Source 167, accepted here, is also the lowest source
        // that makes an output compete with direct outs in the later tables.
        row("slot output 28", slot(2, 15, 28), false);
        row("slot output 29", slot(2, 15, 29), true);
        row("slot output 157", slot(0, 0, 157), false);
        row("slot output 167", slot(0, 0, 167), true);
        row("omni output 143", at(kOmniOutput, 3, 143), false);
        row("omni output 186", at(kOmniOutput, 3, 186), true);
        row("direct out 24", at(kDirectOut, 0, 24), true);
        row("direct out 25", at(kDirectOut, 0, 25), false);
        row("direct out 48", at(kDirectOut, 0, 48), true);
        row("direct out 49", at(kDirectOut, 0, 49), false);
        row("direct out 101", at(kDirectOut, 31, 101), false);
        row("direct out 105", at(kDirectOut, 31, 105), true);
        // Both values of this gap are tried: 157 on the left output and 158 on the right, with 156
        // and 159 taken on either side.
        row("two-track output 156", at(kDigital2trOut, 0, 156), true);
        row("two-track output 157", at(kDigital2trOut, 0, 157), false);
        row("two-track output 158", at(kDigital2trOut, 1, 158), false);
        row("two-track output 159", at(kDigital2trOut, 1, 159), true);
        // Each row uses another cascade element, so the four share the two edges between them: 16
        // against 17, and 52 against 53.
        row("cascade input 16", at(kBusCascadeInput, 0, 16), true);
        row("cascade input 17", at(kAUXCascadeInput, 0, 17), false);
        row("cascade input 52", at(kStereoCascadeInput, 1, 52), false);
        row("cascade input 53", at(kSoloCascadeInput, 1, 53), true);
    }
    void valuesAPatchCannotTake() { run(); }

    void inputPatchAgainstCascadeInputs_data()
    {
        columns();
        // In this direction the cascade input wins: the new channel source is refused and stays at
        // 0, and the port is not taken away from its holder.
        QTest::newRow("port held by a cascade input is refused")
            << Patches{at(kBusCascadeInput, 2, 5)} << false << false << at(kChannelInput, 0, 5)
            << RuleFixture::kSameParam << Patches{at(kChannelInput, 0, 0)};
        // Above 16 the numbers part. Cascade values 21, 30 and 44 stand for channel ports 25, 34
        // and 48, each 4 higher.
        QTest::newRow("cascade 21 holds channel port 25")
            << Patches{at(kAUXCascadeInput, 7, 21)} << false << false
            << at(kChannelInsertInput, 4, 25) << RuleFixture::kSameParam
            << Patches{at(kChannelInsertInput, 4, 0)};
        QTest::newRow("cascade 44 holds channel port 48")
            << Patches{at(kStereoCascadeInput, 1, 44)} << false << false
            << at(kBusInsertInput, 0, 48) << RuleFixture::kSameParam
            << Patches{at(kBusInsertInput, 0, 0)};
        // The upper cascade values shift by 96 instead of 4: 53 + 96 = 149 and, in the next row,
        // 54 + 96 = 150.
        QTest::newRow("cascade 53 holds channel port 149")
            << Patches{at(kSoloCascadeInput, 1, 53)} << false << false
            << at(kStereoInsertInput, 1, 149) << RuleFixture::kSameParam
            << Patches{at(kStereoInsertInput, 1, 0)};
        QTest::newRow("cascade 54 holds channel port 150")
            << Patches{at(kBusCascadeInput, 7, 54)} << false << false << at(kAUXInsertInput, 7, 150)
            << RuleFixture::kSameParam << Patches{at(kAUXInsertInput, 7, 0)};
        // Guards against a wrong shift: 21 + 4 is 25, so port 29 is not held even though a cascade
        // input is patched.
        QTest::newRow("cascade 21 leaves channel port 29 free")
            << Patches{at(kBusCascadeInput, 0, 21)} << false << false << at(kChannelInput, 0, 29)
            << RuleFixture::kOK << Patches{at(kChannelInput, 0, 29)};
        QTest::newRow("another port is free")
            << Patches{at(kBusCascadeInput, 0, 5)} << false << false << at(kChannelInput, 0, 6)
            << RuleFixture::kOK << Patches{at(kChannelInput, 0, 6), at(kBusCascadeInput, 0, 5)};
        QTest::newRow("a port without cascade counterpart is free")
            << Patches{at(kBusCascadeInput, 0, 5)} << false << false << at(kChannelInput, 0, 121)
            << RuleFixture::kOK << Patches{at(kChannelInput, 0, 121)};
        // Port 0 must not count as held. init() leaves the other cascade inputs at 0, so a plain
        // comparison would find a match and refuse every unpatch.
        QTest::newRow("unpatching is always taken")
            << Patches{at(kChannelInput, 3, 9), at(kBusCascadeInput, 0, 9)} << false << false
            << at(kChannelInput, 3, 0) << RuleFixture::kOK << Patches{at(kChannelInput, 3, 0)};
    }
    void inputPatchAgainstCascadeInputs() { run(); }

    void cascadeInputs_data()
    {
        columns();
        // Writing a cascade input works the other way round: the write wins and the old holder is
        // unpatched. Once another cascade input has given up the port, channel sources are not
        // touched, so channel input 9 keeps port 10 here.
        QTest::newRow("port taken from another cascade input; channel patches kept")
            << Patches{at(kBusCascadeInput, 0, 10), at(kChannelInput, 9, 10)} << false << false
            << at(kAUXCascadeInput, 1, 10) << RuleFixture::kOK
            << Patches{at(kAUXCascadeInput, 1, 10), at(kBusCascadeInput, 0, 0),
                       at(kChannelInput, 9, 10)};
        // The search stops at the first match and takes elements before channels: bus channel 3
        // gives way although stereo channel 0 has the lower channel number.
        QTest::newRow("only the first cascade input holding the port gives it up")
            << Patches{at(kBusCascadeInput, 3, 7), at(kStereoCascadeInput, 0, 7)} << false << false
            << at(kSoloCascadeInput, 1, 7) << RuleFixture::kOK
            << Patches{at(kSoloCascadeInput, 1, 7), at(kBusCascadeInput, 3, 0),
                       at(kStereoCascadeInput, 0, 7)};
        // Unlike the search among cascade inputs, this one goes through every holder. Channel
        // input 4 on port 30 shows that the translated number 34 is compared and not the raw 30,
        // and channel input 5 on port 35 that neighbours are kept.
        QTest::newRow("port 30 unpatches every channel source on port 34")
            << Patches{at(kChannelInput, 3, 34),        at(kChannelInput, 39, 34),
                       at(kChannelInsertInput, 31, 34), at(kBusInsertInput, 7, 34),
                       at(kAUXInsertInput, 0, 34),      at(kStereoInsertInput, 1, 34),
                       at(kChannelInput, 4, 30),        at(kChannelInput, 5, 35)}
            << false << false << at(kBusCascadeInput, 0, 30) << RuleFixture::kOK
            << Patches{at(kBusCascadeInput, 0, 30),  at(kChannelInput, 3, 0),
                       at(kChannelInput, 39, 0),     at(kChannelInsertInput, 31, 0),
                       at(kBusInsertInput, 7, 0),    at(kAUXInsertInput, 0, 0),
                       at(kStereoInsertInput, 1, 0), at(kChannelInput, 4, 30),
                       at(kChannelInput, 5, 35)};
        QTest::newRow("port 16 unpatches channel port 16")
            << Patches{at(kChannelInput, 15, 16)} << false << false
            << at(kStereoCascadeInput, 1, 16) << RuleFixture::kOK
            << Patches{at(kChannelInput, 15, 0)};
        // 53 + 96 = 149 loses its holder, while port 150, which belongs to cascade 54, stays.
        QTest::newRow("port 53 unpatches channel port 149")
            << Patches{at(kChannelInput, 0, 149), at(kChannelInput, 1, 150)} << false << false
            << at(kSoloCascadeInput, 0, 53) << RuleFixture::kOK
            << Patches{at(kChannelInput, 0, 0), at(kChannelInput, 1, 150)};
        QTest::newRow("unpatching a cascade input touches nothing else")
            << Patches{at(kBusCascadeInput, 2, 8), at(kAUXCascadeInput, 2, 9),
                       at(kChannelInput, 7, 8)}
            << false << false << at(kBusCascadeInput, 2, 0) << RuleFixture::kOK
            << Patches{at(kBusCascadeInput, 2, 0), at(kAUXCascadeInput, 2, 9),
                       at(kChannelInput, 7, 8)};
    }
    void cascadeInputs() { run(); }

    void directOuts_data()
    {
        columns();
        // Four effects of one write: the new port is stored, the old holder drops to 0, and direct
        // routing goes on for channel 7 and off for channel 2.
        QTest::newRow("port moves to the new channel, direct routing follows")
            << Patches{at(kDirectOut, 2, 3), direct(2, 1)} << true << false << at(kDirectOut, 7, 3)
            << RuleFixture::kOK
            << Patches{at(kDirectOut, 7, 3), direct(7, 1), at(kDirectOut, 2, 0), direct(2, 0)};
        QTest::newRow("without automatic routing only the old direct out is cleared")
            << Patches{at(kDirectOut, 2, 3), direct(2, 1)} << false << false << at(kDirectOut, 7, 3)
            << RuleFixture::kOK
            << Patches{at(kDirectOut, 7, 3), direct(7, 0), at(kDirectOut, 2, 0), direct(2, 1)};
        // Routing goes on only when a channel gets its first port. Channel 7 moves from port 5 to
        // port 3, so its routing stays off, while channel 2 loses its port and is switched off.
        QTest::newRow("a channel that had a direct out keeps its routing")
            << Patches{at(kDirectOut, 2, 3), direct(2, 1), at(kDirectOut, 7, 5)} << true << false
            << at(kDirectOut, 7, 3) << RuleFixture::kOK
            << Patches{at(kDirectOut, 7, 3), direct(7, 0), at(kDirectOut, 2, 0), direct(2, 0)};
        QTest::newRow("only the first other channel on the port loses it")
            << Patches{at(kDirectOut, 1, 4), at(kDirectOut, 30, 4)} << false << false
            << at(kDirectOut, 31, 4) << RuleFixture::kOK
            << Patches{at(kDirectOut, 31, 4), at(kDirectOut, 1, 0), at(kDirectOut, 30, 4)};
        QTest::newRow("unpatching switches direct routing off")
            << Patches{at(kDirectOut, 7, 3), direct(7, 1)} << true << false << at(kDirectOut, 7, 0)
            << RuleFixture::kOK << Patches{at(kDirectOut, 7, 0), direct(7, 0)};
        // A recall suppresses only the routing changes. The port still moves, and the old holder
        // is still cleared.
        QTest::newRow("during a recall direct routing is left alone")
            << Patches{at(kDirectOut, 2, 3), direct(2, 1)} << true << true << at(kDirectOut, 7, 3)
            << RuleFixture::kOK
            << Patches{at(kDirectOut, 7, 3), direct(7, 0), at(kDirectOut, 2, 0), direct(2, 1)};
        // The slot output claims port 0 * 16 + 2 + 1 = 3 because its source 170 is a direct-out
        // source. The refused write must not switch routing on either, although automatic routing
        // is enabled.
        QTest::newRow("slot port claimed by the slot output")
            << Patches{slot(0, 2, 170)} << true << false << at(kDirectOut, 7, 3)
            << RuleFixture::kSameParam << Patches{at(kDirectOut, 7, 0), direct(7, 0)};
        QTest::newRow("port 24 claimed by slot 1 output 8")
            << Patches{slot(1, 7, 186)} << false << false << at(kDirectOut, 0, 24)
            << RuleFixture::kSameParam << Patches{at(kDirectOut, 0, 0)};
        // 166 lies one below 167, the lowest source that claims a port in these tables, so the
        // position alone does not claim it.
        QTest::newRow("a slot output on another source claims nothing")
            << Patches{slot(0, 2, 166)} << false << false << at(kDirectOut, 7, 3)
            << RuleFixture::kOK << Patches{at(kDirectOut, 7, 3)};
        // Omni outputs compete for ports from 97 upwards: channel 3 gives 97 + 3 = 100.
        QTest::newRow("omni port claimed by omni output 4")
            << Patches{at(kOmniOutput, 3, 167)} << false << false << at(kDirectOut, 0, 100)
            << RuleFixture::kSameParam << Patches{at(kDirectOut, 0, 0)};
        // The two-track pair follows the same pattern from 105: the right output is channel 1, so
        // 105 + 1 = 106.
        QTest::newRow("two-track port claimed by the right output")
            << Patches{at(kDigital2trOut, 1, 159)} << false << false << at(kDirectOut, 0, 106)
            << RuleFixture::kSameParam << Patches{at(kDirectOut, 0, 0)};
        QTest::newRow("a two-track output on another source claims nothing")
            << Patches{at(kDigital2trOut, 0, 150)} << false << false << at(kDirectOut, 0, 105)
            << RuleFixture::kOK << Patches{at(kDirectOut, 0, 105)};
    }
    void directOuts() { run(); }

    void outputPatchesFreeDirectOuts_data()
    {
        columns();
        // Same positions as in directOuts, seen from the other side: now the output patch is the
        // write, it succeeds, and the direct out on its port gives way. Channel 6 on port 4 shows
        // that other ports are kept.
        QTest::newRow("slot 0 output 3 on a direct-out source clears port 3")
            << Patches{at(kDirectOut, 5, 3), direct(5, 1), at(kDirectOut, 6, 4)} << true << false
            << slot(0, 2, 170) << RuleFixture::kOK
            << Patches{slot(0, 2, 170), at(kDirectOut, 5, 0), direct(5, 0), at(kDirectOut, 6, 4)};
        QTest::newRow("without automatic routing the routing stays")
            << Patches{at(kDirectOut, 5, 3), direct(5, 1)} << false << false << slot(0, 2, 167)
            << RuleFixture::kOK << Patches{at(kDirectOut, 5, 0), direct(5, 1)};
        QTest::newRow("slot 1 output 8 clears port 24")
            << Patches{at(kDirectOut, 0, 24)} << false << false << slot(1, 7, 186)
            << RuleFixture::kOK << Patches{at(kDirectOut, 0, 0)};
        // Port 33 is USB 1, not a slot output's port: a slot output leaves it alone.
        QTest::newRow("slot 2 output 1 leaves USB port 33")
            << Patches{at(kDirectOut, 0, 33)} << false << false << slot(2, 0, 186)
            << RuleFixture::kOK << Patches{slot(2, 0, 186), at(kDirectOut, 0, 33)};
        QTest::newRow("another source clears nothing")
            << Patches{at(kDirectOut, 5, 3)} << false << false << slot(0, 2, 140)
            << RuleFixture::kOK << Patches{at(kDirectOut, 5, 3)};
        // The value has to be checked before any direct out is released; otherwise a refused write
        // would still cost channel 5 its port.
        QTest::newRow("a refused value clears nothing")
            << Patches{at(kDirectOut, 5, 3)} << false << false << slot(0, 2, 160)
            << RuleFixture::kSameParam << Patches{slot(0, 2, 0), at(kDirectOut, 5, 3)};
        // One channel per write is released, the lowest on the port, as when a direct out is
        // written.
        QTest::newRow("only the first channel on the port is cleared")
            << Patches{at(kDirectOut, 8, 3), at(kDirectOut, 9, 3)} << false << false
            << slot(0, 2, 180) << RuleFixture::kOK
            << Patches{at(kDirectOut, 8, 0), at(kDirectOut, 9, 3)};
        QTest::newRow("omni output 2 clears port 98")
            << Patches{at(kDirectOut, 31, 98), direct(31, 1)} << true << false
            << at(kOmniOutput, 1, 186) << RuleFixture::kOK
            << Patches{at(kDirectOut, 31, 0), direct(31, 0)};
        QTest::newRow("two-track left clears port 105")
            << Patches{at(kDirectOut, 0, 105)} << false << false << at(kDigital2trOut, 0, 159)
            << RuleFixture::kOK << Patches{at(kDirectOut, 0, 0)};
        QTest::newRow("two-track right clears port 106")
            << Patches{at(kDirectOut, 0, 106)} << false << false << at(kDigital2trOut, 1, 178)
            << RuleFixture::kOK << Patches{at(kDirectOut, 0, 0)};
        // 156 is a valid two-track source but below 159, so it is stored without claiming port
        // 105.
        QTest::newRow("two-track output below its direct-out sources clears nothing")
            << Patches{at(kDirectOut, 0, 105)} << false << false << at(kDigital2trOut, 0, 156)
            << RuleFixture::kOK << Patches{at(kDirectOut, 0, 105)};
    }
    void outputPatchesFreeDirectOuts() { run(); }
};

// Needs an application object but no GUI. The moc include that follows is required because a class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPatchRules)
#include "tst_patchrules.moc"
