// The insert-out patch of the selected-channel window: which destination the pop-up's entries
// name, how the window finds the channel's insert out among every destination, and how
// choosing an entry moves it.
#include "ElementNumbers.h"
#include "editors/channel/tests/SelectedChannelAuxTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/CSimpleNotifier.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CPopup.h"

#include <QMap>

namespace {

// A destination parameter: element, channel, parameter index.
struct Destination
{
    // For slot outputs, channel picks the group of outputs: 0 for S1, 1 for ADAT and 2 for USB.
    // For the OMNI and 2TD outputs it picks the output itself, and for effects the unit. All three
    // numbers count from zero, while the labels count from one.
    int element;
    int channel;
    int index;
};

// The destinations by the pop-up's labels.
Destination destination(const QString& label)
{
    // S1, USB and FX labels have two parts, so FX3-2 gives FX3 and 2. ADAT, OMNI and 2TD labels
    // have no dash and must return before parts.at(1) is read. NONE is no destination: it would
    // fall through to the last return and read past the end of the list, so callers must not pass
    // it.
    const QStringList parts = label.split(QLatin1Char('-'));
    if (label.startsWith(QLatin1String("ADAT")))
        return {kSlotOutput, 1, label.mid(4).toInt() - 1};
    if (label.startsWith(QLatin1String("S1-")))
        return {kSlotOutput, 0, parts.at(1).toInt() - 1};
    if (label.startsWith(QLatin1String("USB-")))
        return {kSlotOutput, 2, parts.at(1).toInt() - 1};
    // Each OMNI output is a channel of its own with a single parameter, so OMNI3 gives channel 2,
    // index 0.
    if (label.startsWith(QLatin1String("OMNI")))
        return {kOmniOutput, label.mid(4).toInt() - 1, 0};
    if (label == QLatin1String("2TDL") || label == QLatin1String("2TDR"))
        return {kDigital2trOut, label.endsWith(QLatin1Char('R')) ? 1 : 0, 0};
    // FXu-i: unit u, input i.
    return {kEffectInput, parts.at(0).mid(2).toInt() - 1, parts.at(1).toInt() - 1};
}

// Every destination the pop-up offers, in its order.
const QStringList& destinationLabels()
{
    // Built once, on the first call. The order matters: a label's position plus one is the value
    // getAddr takes for it. ADAT starts at 1, S1 at 9, USB at 25, OMNI at 41, 2TD at 45 and FX at
    // 47, and the 54th label is FX4-2.
    static const QStringList labels = [] {
        QStringList l;
        for (int i = 1; i <= 8; ++i)
            l << QStringLiteral("ADAT%1").arg(i);
        for (int i = 1; i <= 16; ++i)
            l << QStringLiteral("S1-%1").arg(i);
        for (int i = 1; i <= 16; ++i)
            l << QStringLiteral("USB-%1").arg(i);
        l << "OMNI1"
          << "OMNI2"
          << "OMNI3"
          << "OMNI4"
          << "2TDL"
          << "2TDR";
        // Both inputs of a unit come before the next unit, so FX1-2 is followed by FX2-1.
        for (int u = 1; u <= 4; ++u)
            l << QStringLiteral("FX%1-1").arg(u) << QStringLiteral("FX%1-2").arg(u);
        return l;
    }();
    return labels;
}

// Label=code pairs.
using Patch = QList<QPair<QString, int>>;

} // namespace

// Lets QTest columns carry a Patch. The alias also keeps the comma inside QPair out of the macro's
// argument list, where it would split the type in two.
Q_DECLARE_METATYPE(Patch)

class tst_SelectedChannelInsertOut : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // The server takes the index before the channel, the reverse of the order in Destination.
    int held(const QString& label) const
    {
        const Destination d = destination(label);
        return int(
            m_server->getIndParam(std::uint32_t(d.element), std::uint32_t(d.index), d.channel));
    }
    void patch(const Patch& p)
    {
        for (const auto& [label, code] : p) {
            const Destination d = destination(label);
            // A write the console refuses fails here, and reading the value back then proves that
            // the code really is in place. A failed QCOMPARE leaves only this helper: the calling
            // test is marked as failed but runs on.
            QCOMPARE(consoleWrite(*m_server, d.element, d.index, d.channel, code), 0);
            QCOMPARE(held(label), code);
        }
    }
    // What every destination holds.
    QMap<QString, int> destinations() const
    {
        QMap<QString, int> m;
        for (const QString& label : destinationLabels())
            m.insert(label, held(label));
        return m;
    }
    // Every destination holds what it held, but the patched ones that after leaves out hold 0,
    // and those after names hold its codes.
    void compareDestinations(QMap<QString, int> expected, const Patch& patched, const Patch& after)
    {
        // The zeros go in first, so a label in both lists ends with the code from after. ADAT2
        // patched with 37 before and after becomes 0 and then 37 again, while a label only in
        // patched stays 0.
        for (const auto& p : patched)
            expected[p.first] = 0;
        for (const auto& p : after)
            expected[p.first] = p.second;
        // Walks all the labels rather than just the patched ones, so a stray write to an unrelated
        // destination is caught too.
        for (const QString& label : destinationLabels()) {
            QVERIFY2(held(label) == expected.value(label),
                     qPrintable(QStringLiteral("%1 holds %2, not %3")
                                    .arg(label)
                                    .arg(held(label))
                                    .arg(expected.value(label))));
        }
    }
    static CPopup* insertOutPopup(SelectedChannel& w)
    {
        return w.findChild<CPopup*>(QStringLiteral("popupMenu_2_3"));
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // QtTest runs init and cleanup around each data row, so every row obtains its own server.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void valueNamesItsDestination_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("index");
        // Zero names no destination: the element is 0, and channel and index are expected to be 0
        // as well.
        QTest::newRow("NONE") << 0 << 0 << 0 << 0;
        QTest::newRow("ADAT1") << 1 << int(kSlotOutput) << 1 << 0;
        QTest::newRow("ADAT8") << 8 << int(kSlotOutput) << 1 << 7;
        QTest::newRow("S1-1") << 9 << int(kSlotOutput) << 0 << 0;
        // S1 starts at 9, so 11 is two further on: index 2.
        QTest::newRow("S1-3") << 11 << int(kSlotOutput) << 0 << 2;
        QTest::newRow("S1-16") << 24 << int(kSlotOutput) << 0 << 15;
        QTest::newRow("USB-1") << 25 << int(kSlotOutput) << 2 << 0;
        QTest::newRow("USB-16") << 40 << int(kSlotOutput) << 2 << 15;
        QTest::newRow("OMNI1") << 41 << int(kOmniOutput) << 0 << 0;
        QTest::newRow("OMNI2") << 42 << int(kOmniOutput) << 1 << 0;
        QTest::newRow("OMNI4") << 44 << int(kOmniOutput) << 3 << 0;
        QTest::newRow("2TDL") << 45 << int(kDigital2trOut) << 0 << 0;
        QTest::newRow("2TDR") << 46 << int(kDigital2trOut) << 1 << 0;
        QTest::newRow("FX1-1") << 47 << int(kEffectInput) << 0 << 0;
        QTest::newRow("FX1-2") << 48 << int(kEffectInput) << 0 << 1;
        // Effect inputs start at 47 with two to a unit. 51 is 4 past the start, and 4 / 2 gives
        // unit index 2 while the remainder 0 gives the first input.
        QTest::newRow("FX3-1") << 51 << int(kEffectInput) << 2 << 0;
        QTest::newRow("FX4-2") << 54 << int(kEffectInput) << 3 << 1;
        // Past FX4-2 there is no effect unit with inputs: no destination at all.
        QTest::newRow("past FX4-2") << 55 << 0 << 0 << 0;
        // By the same arithmetic 62 would be 15 past the start, unit index 7 and input index 1. It
        // must still answer 0, so the range has to be checked and not just calculated.
        QTest::newRow("unit 8") << 62 << 0 << 0 << 0;
        QTest::newRow("beyond the table") << 64 << 0 << 0 << 0;
        QTest::newRow("negative") << -1 << 0 << 0 << 0;
    }
    void valueNamesItsDestination()
    {
        QFETCH(int, value);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, index);
        // No row expects -7, so the test fails if getAddr leaves either output untouched, even
        // where it answers 0.
        long c = -7;
        long i = -7;
        QCOMPARE(getAddr(value, c, i), long(element));
        QCOMPARE(c, long(channel));
        QCOMPARE(i, long(index));
    }

    void findsTheInsertOut_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<Patch>("patched");
        // The answer is 0 for no destination, the destination's value when there is just one, and
        // the negated value of the first one in the pop-up's order when there are several.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("input 6 nowhere") << 5 << Patch{} << 0 << "NONE";
        // A channel has one code for outputs and another for effect inputs. In these rows an
        // input's output code is its channel plus 31 and its effect code is its channel plus 13,
        // so channel 5 gives 36 and 18.
        QTest::newRow("input 6 on S1-3") << 5 << Patch{{"S1-3", 36}} << 11 << "S1-3";
        QTest::newRow("input 6 on FX1-2") << 5 << Patch{{"FX1-2", 18}} << 48 << "FX1-2";
        QTest::newRow("input 6 on S1-3 and FX1-2")
            << 5 << Patch{{"S1-3", 36}, {"FX1-2", 18}} << -11 << "S1-3";
        // The values are 26, 43 and 46. The lowest comes first, so the answer is -26 and the
        // pop-up shows USB-2.
        QTest::newRow("input 6 on three")
            << 5 << Patch{{"USB-2", 36}, {"OMNI3", 36}, {"2TDR", 36}} << -26 << "USB-2";
        // Another channel's code, or this channel's effect code on an output, is no match.
        QTest::newRow("input 7 on S1-3") << 5 << Patch{{"S1-3", 37}} << 0 << "NONE";
        QTest::newRow("effect code on an output") << 5 << Patch{{"ADAT1", 18}} << 0 << "NONE";
        QTest::newRow("input 1 on ADAT1") << 0 << Patch{{"ADAT1", 31}} << 1 << "ADAT1";
        // AUX channels have an offset of their own: 40 gives 135 on an output, and 47 gives 124 on
        // an effect input.
        QTest::newRow("AUX 1 on OMNI2") << 40 << Patch{{"OMNI2", 135}} << 42 << "OMNI2";
        QTest::newRow("AUX 8 on FX4-2") << 47 << Patch{{"FX4-2", 124}} << 54 << "FX4-2";
        QTest::newRow("bus 1 on USB-16") << 48 << Patch{{"USB-16", 127}} << 40 << "USB-16";
        QTest::newRow("stereo R on 2TDR") << 57 << Patch{{"2TDR", 156}} << 46 << "2TDR";
        // A remote channel has no insert out, whatever its number would make of a code.
        QTest::newRow("remote 1") << 58 << Patch{{"S1-1", 89}} << 0 << "NONE";
    }
    void findsTheInsertOut()
    {
        QFETCH(int, channel);
        QFETCH(Patch, patched);
        QFETCH(int, answer);
        QFETCH(QString, shown);
        patch(patched);
        auto w = openAuxWindow(*m_server, channel);
        QCOMPARE(w->getInsertOutPatch(), answer);
        // Called directly, so the pop-up's text can be checked at once without waiting for a
        // notification.
        w->handle_InsertOutChange(0);
        QCOMPARE(insertOutPopup(*w)->text(), shown);
    }

    // A change of any destination in the console refreshes the pop-up.
    void popupFollowsTheConsole_data()
    {
        QTest::addColumn<QString>("label");
        // One label from each group that destination() tells apart.
        QTest::newRow("ADAT4") << "ADAT4";
        QTest::newRow("S1-16") << "S1-16";
        QTest::newRow("USB-9") << "USB-9";
        QTest::newRow("OMNI4") << "OMNI4";
        QTest::newRow("2TDL") << "2TDL";
        QTest::newRow("FX3-2") << "FX3-2";
    }
    void popupFollowsTheConsole()
    {
        QFETCH(QString, label);
        auto w = openAuxWindow(*m_server, 2);
        CPopup* popup = insertOutPopup(*w);
        QCOMPARE(popup->text(), QStringLiteral("NONE"));
        // The window is on channel 2, whose codes are 15 for an effect input and 33 for an output.
        patch({{label, label.startsWith("FX") ? 15 : 33}});
        QVERIFY(runHostLoopUntil([&] { return popup->text() == label; }));
        patch({{label, 0}});
        QVERIFY(runHostLoopUntil([&] { return popup->text() == QLatin1String("NONE"); }));
    }

    void choosingMovesTheInsertOut_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<Patch>("before");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<Patch>("after");
        QTest::addColumn<QString>("shown");
        // Another channel's patch always stays.
        const QPair<QString, int> other{"ADAT2", 37};
        const QPair<QString, int> otherFx{"FX4-1", 19};
        // The channel sits in three places, under its output code and its effect code. All three
        // must be cleared, leaving OMNI2 as its only destination.
        QTest::newRow("AUX 1 to OMNI2")
            << 40 << Patch{{"S1-1", 135}, {"USB-3", 135}, {"FX2-1", 117}, other, otherFx} << "OMNI2"
            << Patch{{"OMNI2", 135}, other, otherFx} << "OMNI2";
        // Moving from an output to an effect input changes the code as well as the place, from 36
        // to 18.
        QTest::newRow("input 6 to FX1-2")
            << 5 << Patch{{"S1-3", 36}, other} << "FX1-2" << Patch{{"FX1-2", 18}, other} << "FX1-2";
        QTest::newRow("input 6 from nowhere to USB-1")
            << 5 << Patch{other} << "USB-1" << Patch{{"USB-1", 36}, other} << "USB-1";
        QTest::newRow("bus 2 to 2TDL") << 49 << Patch{{"OMNI1", 128}, otherFx} << "2TDL"
                                       << Patch{{"2TDL", 128}, otherFx} << "2TDL";
        QTest::newRow("stereo L to ADAT8")
            << 56 << Patch{{"FX1-1", 137}} << "ADAT8" << Patch{{"ADAT8", 155}} << "ADAT8";
        QTest::newRow("input 6 NONE")
            << 5 << Patch{{"S1-3", 36}, {"FX1-2", 18}, other} << "NONE" << Patch{other} << "NONE";
        QTest::newRow("AUX 1 NONE") << 40 << Patch{{"USB-16", 135}, {"FX1-1", 117}, otherFx}
                                    << "NONE" << Patch{otherFx} << "NONE";
        // A remote channel has no insert out to move: nothing is written.
        QTest::newRow("remote 3 to S1-1") << 60 << Patch{other} << "S1-1" << Patch{other} << "NONE";
        // The console refuses a stereo input's code on an output.
        QTest::newRow("stereo input 1 to S1-1")
            << 32 << Patch{other} << "S1-1" << Patch{other} << "NONE";
    }
    void choosingMovesTheInsertOut()
    {
        QFETCH(int, channel);
        QFETCH(Patch, before);
        QFETCH(QString, choice);
        QFETCH(Patch, after);
        QFETCH(QString, shown);
        patch(before);
        // Taken after patching, so it also records what the untouched destinations hold.
        const QMap<QString, int> start = destinations();
        auto w = openAuxWindow(*m_server, channel);
        CPopup* popup = insertOutPopup(*w);
        const int index = popup->labelList().indexOf(choice);
        QVERIFY(index >= 0);
        // If the pop-up already stands on the choice, setting it again would be no change, so the
        // handler is called directly.
        if (popup->currentSelection() == index)
            w->handle_InsertOutSelect(index, popup);
        else
            popup->setSelection(index);
        // Gives a late or unwanted write time to happen before the destinations are compared.
        runHostLoopFor(30);
        compareDestinations(start, before, after);
        QVERIFY(runHostLoopUntil([&] { return popup->text() == shown; }));
    }

    void clearingAnswersWhetherItCleared_data()
    {
        QTest::addColumn<Patch>("before");
        QTest::addColumn<bool>("cleared");
        // 37 is the code of channel 6, while the window is on channel 5, so there is nothing to
        // clear.
        QTest::newRow("nothing") << Patch{{"S1-3", 37}} << false;
        QTest::newRow("one") << Patch{{"S1-3", 36}} << true;
        // Clearing has to match both codes, 36 on the output and 18 on the effect input.
        QTest::newRow("two") << Patch{{"OMNI1", 36}, {"FX2-2", 18}} << true;
    }
    void clearingAnswersWhetherItCleared()
    {
        QFETCH(Patch, before);
        QFETCH(bool, cleared);
        patch(before);
        auto w = openAuxWindow(*m_server, 5);
        QCOMPARE(w->clearInsertOutPatch(), cleared);
        QCOMPARE(w->getInsertOutPatch(), 0);
    }

    void withoutAServerNothingHappens()
    {
        // This window is never given a server, so each call below has to return without reaching
        // for one.
        AuxTestWindow w;
        addInsertOutLabels(w);
        w.handleChannelChange(5);
        w.handle_InsertOutChange(0);
        w.handle_InsertOutSelect(11, insertOutPopup(w));
        QCOMPARE(w.getInsertOutPatch(), 0);
        QVERIFY(!w.clearInsertOutPatch());
        w.helpAssign(&w, "FEkOmniOutput/kOmniOut", SLOT(handle_InsertOutChange(int)));
        // helpAssign must not leave a notifier under the window when there is nothing to bind it
        // to.
        QVERIFY(w.findChildren<CSimpleNotifier*>().isEmpty());
    }
};

QTEST_MAIN(tst_SelectedChannelInsertOut)
#include "tst_selectedchannelinsertout.moc"
