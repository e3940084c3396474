// The selected-channel window's gate, EQ and compressor: what each control binds on each kind
// of channel, the shelving bands' filter switch on their Q knobs, and where each value text
// and each key goes.
#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CEqCurve.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMeter.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPopupItem.h"
#include "widgets/CRadioButton.h"

#include <QtTest>

#include <memory>

namespace {

// The window with its library and pop-up slots recorded rather than run.
class RecordingWindow : public SelectedChannel
{
public:
    // One entry per call, in the order the calls came, so a test can compare the whole list and
    // notice a missing, doubled or stray call.
    QStringList calls;

    // The overridden functions are virtual, so a call made through the base class lands here, and
    // the real library or pop-up code does not run.
    void doGateLibrary() override { calls << QStringLiteral("gate library"); }
    void doEQLibrary() override { calls << QStringLiteral("EQ library"); }
    void doCompLibrary() override { calls << QStringLiteral("comp library"); }
    void doLibrary() override { calls << QStringLiteral("channel library"); }
    void updateOrderPopup() override { calls << QStringLiteral("order"); }
    void adjustKeyInPopup(int table) override
    {
        // The table number goes into the entry, so the test sees that the argument arrived as well
        // as the call.
        calls << QStringLiteral("key-in table %1").arg(table);
    }
};

// A cross cast between two base classes of the control, resolved at run time. The result is null
// when the object is not a TMemProxy.
TMemProxy* proxyOf(QObject* object)
{
    return dynamic_cast<TMemProxy*>(object);
}

// The value displays of the three sections.
const char* const kDisplays[] = {
    "gate_threshold_display",  "gate_range_display",  "gate_decay_display",
    "gate_hold_display",       "gate_attack_display", "att_display",
    "g_high_display",          "g_high_mid_display",  "g_low_display",
    "g_low_mid_display",       "q_low_display",       "q_low_mid_display",
    "q_high_display",          "q_high_mid_display",  "f_high_mid_display",
    "f_low_mid_display",       "f_high_display",      "f_low_display",
    "comp_threshhold_display", "comp_ratio_display",  "comp_attack_displa",
    "comp_release_display",    "outgain_display",     "comp_knee_display"};

} // namespace

// Only the server is a member here. Each test holds its window as a local, so the window is gone
// before cleanup deletes the server it was bound to.
class tst_SelectedChannelGateEqComp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Hands the caller a window already bound to the given console channel, with the host loop run
    // so that its controls can be inspected at once. The caller owns the window and must let it go
    // before the server is reset.
    std::unique_ptr<SelectedChannel> windowOn(int channel)
    {
        auto w = std::make_unique<SelectedChannel>();
        m_server->assignServerChannel(w.get(), channel);
        runHostLoopFor(20);
        return w;
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // Windows need no care here, because they were locals of the test function and were destroyed
    // when it returned, also after a failed check.
    void cleanup() { m_server.reset(); }

    // What a control reads and writes with the window on a channel: the element and parameter
    // by their console names (none: the control stays unbound and out of sight), and the
    // element's channel.
    void controlBindsItsParameter_data()
    {
        // Two channel columns are needed because the window counts across the whole console while
        // an element counts within its own kind. Bus 2 is window channel 49 but element channel 1.
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("channel");

        // Some controls share a parameter: the gate and compressor curves sit on the thresholds of
        // their sections, and both EQ type keys sit on kEQMode. A repeated parameter in this table
        // is therefore intended.
        const struct
        {
            const char* object;
            const char* element;
            const char* parameter;
        } onInput[] = {
            {"gate_threshold", "kInputGate", "kGateThreshold"},
            {"gate_range", "kInputGate", "kGateRange"},
            {"gate_attack", "kInputGate", "kGateAttack"},
            {"gate_hold", "kInputGate", "kGateHold"},
            {"gate_decay", "kInputGate", "kGateDecay"},
            {"cGateCurve1", "kInputGate", "kGateThreshold"},
            {"cMeter1", "kMeterInputRaw", "kMeterGateGR"},
            {"cMeter_gateout", "kMeterInputRaw", "kMeterGateOut"},
            {"cOnOffButton4_2", "kInputGate", "kGateOn"},
            {"linkOnOffButton", "kInputGate", "kGateLink"},
            {"sc_radio_type1", "kInputEQ", "kEQMode"},
            {"sc_radio_type2", "kInputEQ", "kEQMode"},
            {"sc_eq_on_button", "kInputEQ", "kEQOn"},
            {"g_low", "kInputEQ", "kEQLowG"},
            {"g_low_mid", "kInputEQ", "kEQLowMidG"},
            {"g_high_mid", "kInputEQ", "kEQHiMidG"},
            {"g_high", "kInputEQ", "kEQHiG"},
            {"q_low", "kInputEQ", "kEQLowQ"},
            {"q_low_mid", "kInputEQ", "kEQLowMidQ"},
            {"q_high_mid", "kInputEQ", "kEQHiMidQ"},
            {"q_high", "kInputEQ", "kEQHiQ"},
            {"f_low", "kInputEQ", "kEQLowF"},
            {"f_low_mid", "kInputEQ", "kEQLowMidF"},
            {"f_high_mid", "kInputEQ", "kEQHiMidF"},
            {"f_high", "kInputEQ", "kEQHiF"},
            {"att", "kInputAttenuator", "kAtt"},
            {"comp_threshhold", "kInputComp", "kCompThreshold"},
            {"comp_ratio", "kInputComp", "kCompRatio"},
            {"comp_knee", "kInputComp", "kCompKnee"},
            {"comp_attack", "kInputComp", "kCompAttack"},
            {"comp_release", "kInputComp", "kCompRelease"},
            {"comp_outgain", "kInputComp", "kCompGain"},
            {"cCompCurve1", "kInputComp", "kCompThreshold"},
            {"stateKneeWidth", "kInputComp", "kCompType"},
            {"cMeter1_2", "kMeterInputRaw", "kMeterCompGR"},
            {"cMeter3", "kMeterInputRaw", "kMeterCompOut"},
            {"cOnOffButton4", "kInputComp", "kCompOn"},
            {"linkOnOffButton_2", "kInputComp", "kCompLink"},
            {"popupMenu_2_2", "kInputComp", "kCompLocComp"},
            {"popupMenu_2_2_2", "kInputInsert", "kInsertLocInsertFirst"},
        };
        // Inputs are the first channels of the console, so input 6 is 5 in both columns. Qt Test
        // stores a plain C string in a QString column, which is why the table can hold const char
        // pointers.
        for (const auto& r : onInput)
            QTest::addRow("input 6: %s", r.object)
                << 5 << r.object << r.element << r.parameter << 5;

        // The five-kind lists on the other kinds; the gate is an input channel's only.
        QTest::newRow("stereo input 1 R: EQ low Q") << 33 << "q_low"
                                                    << "kInputEQ"
                                                    << "kEQLowQ" << 33;
        // An empty element name marks a control that must be unbound. The -1 is a filler that is
        // not compared, since the test returns before it gets there.
        QTest::newRow("stereo input 1 R: no gate") << 33 << "cOnOffButton4_2"
                                                   << ""
                                                   << "" << -1;
        QTest::newRow("stereo input 1 R: no gate threshold") << 33 << "gate_threshold"
                                                             << ""
                                                             << "" << -1;
        // From here on the element changes with the kind of channel: the same g_high knob is on
        // kInputEQ for an input and on kBusEQ for a bus. Buses start at 48, so 49 - 48 = 1.
        QTest::newRow("bus 2: EQ high gain") << 49 << "g_high"
                                             << "kBusEQ"
                                             << "kEQHiG" << 1;
        QTest::newRow("bus 2: attenuator") << 49 << "att"
                                           << "kBusAttenuator"
                                           << "kAtt" << 1;
        QTest::newRow("bus 2: ratio") << 49 << "comp_ratio"
                                      << "kBusComp"
                                      << "kCompRatio" << 1;
        QTest::newRow("bus 2: order") << 49 << "popupMenu_2_2_2"
                                      << "kBusInsert"
                                      << "kInsertLocInsertFirst" << 1;
        QTest::newRow("bus 2: comp output meter") << 49 << "cMeter3"
                                                  << "kMeterBusRaw"
                                                  << "kMeterCompOut" << 1;
        QTest::newRow("bus 2: no gate") << 49 << "gate_range"
                                        << ""
                                        << "" << -1;
        // AUX masters start at 40, so AUX 3 is window channel 42 and element channel 2.
        QTest::newRow("AUX 3: EQ low frequency") << 42 << "f_low"
                                                 << "kAUXEQ"
                                                 << "kEQLowF" << 2;
        QTest::newRow("AUX 3: comp on") << 42 << "cOnOffButton4"
                                        << "kAUXComp"
                                        << "kCompOn" << 2;
        QTest::newRow("AUX 3: comp gain reduction") << 42 << "cMeter1_2"
                                                    << "kMeterAUXRaw"
                                                    << "kMeterCompGR" << 2;
        // The stereo master takes 56 and 57, which become 0 for the left side and 1 for the right.
        QTest::newRow("stereo L: EQ on") << 56 << "sc_eq_on_button"
                                         << "kStereoEQ"
                                         << "kEQOn" << 0;
        QTest::newRow("stereo R: comp knee") << 57 << "comp_knee"
                                             << "kStereoComp"
                                             << "kCompKnee" << 1;
        QTest::newRow("stereo R: gain reduction") << 57 << "cMeter1_2"
                                                  << "kMeterStereoRaw"
                                                  << "kMeterCompGR" << 1;
    }
    // Turns the names from the row into numbers through NS_LookupUtility and compares them with
    // what the control is registered on. The table can thus stay in console names and needs no
    // change if the numbering moves.
    void controlBindsItsParameter()
    {
        QFETCH(int, windowChannel);
        QFETCH(QString, object);
        QFETCH(QString, element);
        QFETCH(QString, parameter);
        QFETCH(int, channel);
        auto w = windowOn(windowChannel);
        auto* widget = w->frame21->findChild<QWidget*>(object);
        QVERIFY2(widget, qPrintable(object));
        TMemProxy* proxy = proxyOf(widget);
        QVERIFY(proxy);
        if (element.isEmpty()) {
            QVERIFY2(!proxy->registered(), qPrintable(object + QStringLiteral(" is bound")));
            // The window is never shown in this test, so isVisible would be false for every
            // control. isVisibleTo asks whether the control would appear if the window did, and
            // that is false only when it or a parent below the window was hidden.
            QVERIFY(!widget->isVisibleTo(w.get()));
            return;
        }
        const int global = NS_LookupUtility::globalElement(element.toLatin1().constData());
        // A negative number means the name was not found, so a typing error in the table stops
        // here and is not mistaken for a wrong binding.
        QVERIFY(global >= 0);
        const int index =
            NS_LookupUtility::parameterIndex(global, parameter.toLatin1().constData());
        QVERIFY(index >= 0);
        QVERIFY2(proxy->registered(), qPrintable(object + QStringLiteral(" is not bound")));
        QCOMPARE(proxy->globalElement(), global);
        QCOMPARE(int(proxy->index()), index);
        QCOMPARE(int(proxy->channel()), channel);
    }

    // The curve follows the whole EQ element of the channel's kind.
    void eqCurveFollowsTheChannelsEq_data()
    {
        // One row for each kind, two of them at the last channel of their range: bus 8 is 55 - 48
        // = 7 and the right stereo side is 57 - 56 = 1.
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("channel");
        QTest::newRow("input 1") << 0 << "kInputEQ" << 0;
        QTest::newRow("bus 8") << 55 << "kBusEQ" << 7;
        QTest::newRow("AUX 1") << 40 << "kAUXEQ" << 0;
        QTest::newRow("stereo R") << 57 << "kStereoEQ" << 1;
    }
    // Only element and channel are compared. The curve stands for the whole EQ of a channel, so no
    // single parameter index is expected of it.
    void eqCurveFollowsTheChannelsEq()
    {
        QFETCH(int, windowChannel);
        QFETCH(QString, element);
        QFETCH(int, channel);
        auto w = windowOn(windowChannel);
        TMemProxy* proxy = proxyOf(w->cEqCurve2);
        QCOMPARE(proxy->globalElement(),
                 NS_LookupUtility::globalElement(element.toLatin1().constData()));
        QCOMPARE(int(proxy->channel()), channel);
    }

    // At its lowest Q a shelving band's gain knob switches the band's filter and shows it as
    // ON or OFF; turning the Q up gives the knob its gain back. The mid bands have no filter.
    void qKnobAtMinimumSwitchesTheGainKnob_data()
    {
        // For the two mid bands the last column repeats the gain parameter. That is how a row says
        // that the knob must stay as it is when the Q reaches its minimum.
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("gain");
        QTest::addColumn<QString>("gainParameter");
        QTest::addColumn<QString>("atMinimum");
        QTest::newRow("low") << "q_low"
                             << "g_low"
                             << "kEQLowG"
                             << "kEQHPFOn";
        QTest::newRow("high") << "q_high"
                              << "g_high"
                              << "kEQHiG"
                              << "kEQLPFOn";
        QTest::newRow("low mid") << "q_low_mid"
                                 << "g_low_mid"
                                 << "kEQLowMidG"
                                 << "kEQLowMidG";
        QTest::newRow("high mid") << "q_high_mid"
                                  << "g_high_mid"
                                  << "kEQHiMidG"
                                  << "kEQHiMidG";
    }
    // Moves the Q knob to its minimum and then to its maximum and checks after each move which
    // parameter the gain knob is bound to. The Q has to start above its minimum, because the gain
    // knob is expected on its plain parameter first.
    void qKnobAtMinimumSwitchesTheGainKnob()
    {
        QFETCH(QString, q);
        QFETCH(QString, gain);
        QFETCH(QString, gainParameter);
        QFETCH(QString, atMinimum);
        auto w = windowOn(2);
        auto* qDial = w->findChild<CDial*>(q);
        auto* gainDial = w->findChild<CDial*>(gain);
        // The display's name is built from the knob's, so g_low leads to g_low_display.
        auto* gainDisplay = w->findChild<CLabelDisplay*>(gain + QStringLiteral("_display"));
        QVERIFY(qDial && gainDial && gainDisplay);
        const int eq = NS_LookupUtility::globalElement("kInputEQ");
        const int plain =
            NS_LookupUtility::parameterIndex(eq, gainParameter.toLatin1().constData());
        const int alternative =
            NS_LookupUtility::parameterIndex(eq, atMinimum.toLatin1().constData());
        QCOMPARE(int(gainDial->index()), plain);

        qDial->setValue(qDial->minimum());
        runHostLoopFor(20);
        QCOMPARE(int(gainDial->index()), alternative);
        // The switch must change the parameter only. The knob has to stay on input 3, which is
        // channel 2.
        QCOMPARE(int(gainDial->channel()), 2);
        // True for the low and high bands only. On a mid band both indexes are the same, and there
        // is no switch to test.
        if (alternative != plain) {
            QVERIFY(gainDial->altAddressModeOn());
            QVERIFY2(gainDisplay->text() == QLatin1String("ON") ||
                         gainDisplay->text() == QLatin1String("OFF"),
                     qPrintable(gainDisplay->text()));
            // The filter switch is what the knob now writes.
            gainDial->setValue(gainDial->maximum());
            runHostLoopFor(20);
            QCOMPARE(m_server->getIndParam(eq, alternative, 2), 1);
            QCOMPARE(gainDisplay->text(), QStringLiteral("ON"));
        }

        qDial->setValue(qDial->maximum());
        runHostLoopFor(20);
        QCOMPARE(int(gainDial->index()), plain);
        QVERIFY(!gainDial->altAddressModeOn());
        // With the Q back up, a display that had missed the change would still read ON from the
        // step above.
        QVERIFY(gainDisplay->text() != QLatin1String("ON"));
    }

    // Each knob's value text reaches its own display and no other.
    void knobTextReachesItsDisplay_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("display");
        // These 22 knobs have a display named after them. With the two exceptions added below, the
        // 24 rows cover the 24 names in kDisplays, one knob for each display.
        const char* const sameName[] = {
            "gate_threshold", "gate_range",  "gate_attack", "gate_hold",       "gate_decay",
            "g_high",         "g_high_mid",  "g_low_mid",   "g_low",           "q_high",
            "q_high_mid",     "q_low_mid",   "q_low",       "f_high",          "f_high_mid",
            "f_low_mid",      "f_low",       "att",         "comp_threshhold", "comp_ratio",
            "comp_knee",      "comp_release"};
        for (const char* name : sameName)
            QTest::newRow(name) << name << QString::fromLatin1(name) + QStringLiteral("_display");
        // The names here must match the object names letter for letter, since findChild looks them
        // up as they stand. This display lacks the final y, and the one for comp_outgain lacks the
        // prefix.
        QTest::newRow("comp_attack") << "comp_attack"
                                     << "comp_attack_displa";
        QTest::newRow("comp_outgain") << "comp_outgain"
                                      << "outgain_display";
    }
    // Sends a text from one knob by emitting its signal directly, so no server or value is needed,
    // and then looks at all the displays and not just the expected one. A connection to a wrong or
    // second display fails too.
    void knobTextReachesItsDisplay()
    {
        QFETCH(QString, dial);
        QFETCH(QString, display);
        SelectedChannel w;
        auto* knob = w.frame21->findChild<CDial*>(dial);
        QVERIFY(knob);
        // The texts are recorded before the signal because the displays may start with different
        // contents; the 23 others are each compared with their own earlier text.
        QHash<QString, QString> before;
        for (const char* name : kDisplays) {
            auto* d = w.frame21->findChild<CLabelDisplay*>(QString::fromLatin1(name));
            QVERIFY2(d, name);
            before.insert(QString::fromLatin1(name), d->text());
        }
        // Built from the knob's name, for example "Tg_low", so the text tells which knob it came
        // from and is unlike a value a display would show by itself.
        const QString text = QStringLiteral("T") + dial;
        emit knob->textualValueChange(text);
        for (const char* name : kDisplays) {
            const QString n = QString::fromLatin1(name);
            const QString shown = w.frame21->findChild<CLabelDisplay*>(n)->text();
            if (n == display)
                QCOMPARE(shown, text);
            else
                QVERIFY2(shown == before.value(n), qPrintable(n + QStringLiteral(" changed")));
        }
    }

    // The library keys and the two pop-ups reach the window.
    void keyReachesTheWindow_data()
    {
        // The second column is the exact text RecordingWindow notes down, so it has to be changed
        // together with the overrides there.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("call");
        QTest::newRow("gate library") << "gate_libraryButton"
                                      << "gate library";
        QTest::newRow("EQ library") << "eq_libraryButton"
                                    << "EQ library";
        QTest::newRow("comp library") << "comp_libraryButton"
                                      << "comp library";
        QTest::newRow("comp position") << "popupMenu_2_2"
                                       << "order";
        QTest::newRow("key-in source") << "popupMenu_2"
                                       << "key-in table 1003";
    }
    // The sender's type decides how it is set off: a key is clicked like a real one, while a
    // pop-up has its signal emitted without being opened.
    void keyReachesTheWindow()
    {
        QFETCH(QString, sender);
        QFETCH(QString, call);
        RecordingWindow w;
        QObject* s = w.frame21->findChild<QObject*>(sender);
        QVERIFY(s);
        if (auto* key = qobject_cast<COnOffButton*>(s)) {
            key->click();
        } else {
            auto* popup = qobject_cast<CPopup*>(s);
            QVERIFY(popup);
            // The two pop-ups report through different signals. The key-in selector passes a table
            // number, and the 1003 must come back in the recorded text; the position selector
            // reports a selection.
            if (sender == QLatin1String("popupMenu_2"))
                emit popup->updateTableId(1003);
            else
                emit popup->selectionChanged(1);
        }
        // Comparing whole lists demands exactly one call. An additional call during construction
        // or from a second connection would fail the row.
        QCOMPARE(w.calls, QStringList{call});
    }

    // The two EQ type keys choose the channel's EQ mode and show the mode the console holds.
    void eqTypeKeysChooseTheMode_data()
    {
        // Input 8 is 7 in both counts, while bus 3 is 50 in the window and 50 - 48 = 2 within
        // kBusEQ.
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("channel");
        QTest::newRow("input 8") << 7 << "kInputEQ" << 7;
        QTest::newRow("bus 3") << 50 << "kBusEQ" << 2;
    }
    void eqTypeKeysChooseTheMode()
    {
        QFETCH(int, windowChannel);
        QFETCH(QString, element);
        QFETCH(int, channel);
        auto w = windowOn(windowChannel);
        w->show();
        const int eq = NS_LookupUtility::globalElement(element.toLatin1().constData());
        const int mode = NS_LookupUtility::parameterIndex(eq, "kEQMode");
        // The second key goes first and the first key after it, so the mode has to move from 1
        // back to 0. Starting with the first key would prove nothing on a channel whose mode is 0
        // already.
        w->sc_radio_type2->click();
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(eq, mode, channel), 1);
        // The keys are checked besides the server value, because they are two separate buttons on
        // one parameter and exactly one of them may be down.
        QVERIFY(w->sc_radio_type2->isChecked());
        QVERIFY(!w->sc_radio_type1->isChecked());
        w->sc_radio_type1->click();
        runHostLoopFor(20);
        QCOMPARE(m_server->getIndParam(eq, mode, channel), 0);
        QVERIFY(w->sc_radio_type1->isChecked());
        QVERIFY(!w->sc_radio_type2->isChecked());
    }

    // Gain reduction hangs from the top on a black ground; the output meters light from the
    // bottom on yellow, the compressor's over its dark picture.
    void metersReadTheirWay_data()
    {
        QTest::addColumn<QString>("meter");
        QTest::addColumn<bool>("reduction");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("groundPicture");
        QTest::newRow("gate reduction") << "cMeter1" << true << QColor(5, 5, 5) << false;
        QTest::newRow("gate output") << "cMeter_gateout" << false << QColor(255, 255, 0) << false;
        QTest::newRow("comp reduction") << "cMeter1_2" << true << QColor(5, 5, 5) << false;
        QTest::newRow("comp output") << "cMeter3" << false << QColor(255, 255, 0) << true;
    }
    // Reads the settings of a meter in an unbound window, so they are those the window gave it at
    // construction.
    void metersReadTheirWay()
    {
        QFETCH(QString, meter);
        QFETCH(bool, reduction);
        QFETCH(QColor, ground);
        SelectedChannel w;
        auto* m = w.frame21->findChild<CMeter*>(meter);
        QVERIFY(m);
        QCOMPARE(m->reductionMode(), reduction);
        QFETCH(bool, groundPicture);
        // One brush carries both the colour and the picture. A brush without a picture returns a
        // null texture, so the compressor's output meter can be told from the gate's although both
        // are yellow.
        const QBrush brush = m->palette().brush(QPalette::Window);
        QCOMPARE(brush.color(), ground);
        QCOMPARE(!brush.texture().isNull(), groundPicture);
        QVERIFY(m->isVertical());
    }

    // Where sections overlap, a later widget lies above an earlier one: each section creates
    // its widgets in one fixed order.
    void sectionsCreateTheirWidgetsInOrder_data()
    {
        // The expected order is the full list of direct child widgets. A widget added to a section
        // must be entered here at the place where it is created, or the row fails.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("order");
        QTest::newRow("gate") << "gateBlankGroup"
                              << "gate_range,gate_attack,gate_decay,gate_threshold,cMeter1,"
                                 "linkOnOffButton,gate_hold,cGateCurve1,gate_threshold_display,"
                                 "gate_range_display,gate_decay_display,gate_hold_display,"
                                 "gate_attack_display,cOnOffButton4_2,popupMenu_2,"
                                 "gate_libraryButton,gate_libraryButtonDisable,sc_gate_type,"
                                 "cMeter_gateout";
        QTest::newRow("equalizer")
            << "equalizer"
            << "buttonGroup7,cEqCurve2,att_display,sc_eq_on_button,g_high,g_low_mid,"
               "g_high_display,g_low,g_high_mid_display,g_low_display,g_low_mid_display,"
               "g_high_mid,q_low_display,q_high,q_low_mid_display,q_high_display,q_low,"
               "q_low_mid,q_high_mid_display,q_high_mid,f_low_mid,f_high_mid_display,"
               "f_high_mid,f_low_mid_display,f_high,f_low,f_high_display,f_low_display,"
               "eq_libraryButton,eq_libraryButtonDisable,att";
        // The two type keys are children of the button group and not of the equalizer, so they
        // have a row of their own and only buttonGroup7 appears in the list above.
        QTest::newRow("EQ type") << "buttonGroup7"
                                 << "sc_radio_type1,sc_radio_type2";
        QTest::newRow("compressor")
            << "compBlankGroup"
            << "cMeter1_2,cMeter3,comp_threshhold,comp_ratio,comp_knee,linkGroup,comp_release,"
               "stateKneeWidth,cCompCurve1,comp_threshhold_display,comp_ratio_display,"
               "comp_attack_displa,comp_release_display,outgain_display,comp_knee_display,"
               "cOnOffButton4,popupMenu_2_2,popupMenu_2_2_2,comp_attack,comp_outgain,"
               "comp_libraryButton,comp_libraryButtonDisable,sc_comp_type,order_disable";
        QTest::newRow("frame21") << "frame21"
                                 << "gate,equalizer,compressor";
    }
    void sectionsCreateTheirWidgetsInOrder()
    {
        QFETCH(QString, section);
        QFETCH(QString, order);
        SelectedChannel w;
        // findChild searches below an object and never returns the object itself, so frame21 has
        // to be taken from the window directly.
        QWidget* s = section == QLatin1String("frame21") ? w.frame21
                                                         : w.frame21->findChild<QWidget*>(section);
        QVERIFY(s);
        QStringList names;
        // Qt keeps children in the order they were added and moves a widget within that list when
        // it is raised or lowered, so the list also gives the stacking from bottom to top.
        // Children that are not widgets, such as layouts, take no part in stacking and are left
        // out.
        for (QObject* child : s->children())
            if (child->isWidgetType())
                names << child->objectName();
        QCOMPARE(names.join(QLatin1Char(',')), order);
    }

    // The order pop-up alone keeps a free size; the other selectors are fixed.
    void selectorSizes_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("columns");
        QTest::newRow("key-in source") << "popupMenu_2" << true << 5;
        QTest::newRow("comp position") << "popupMenu_2_2" << true << 2;
        QTest::newRow("order") << "popupMenu_2_2_2" << false << 2;
    }
    void selectorSizes()
    {
        QFETCH(QString, popup);
        QFETCH(bool, fixed);
        QFETCH(int, columns);
        SelectedChannel w;
        auto* p = w.frame21->findChild<CPopup*>(popup);
        QVERIFY(p);
        // A widget has a fixed size when its minimum and maximum are equal. For the order pop-up
        // the two must differ.
        QCOMPARE(p->minimumSize() == p->maximumSize(), fixed);
        QCOMPARE(p->columnsCount(), columns);
    }
};

// Provides main and the application object the widgets depend on. The moc file included below
// holds the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_SelectedChannelGateEqComp)
#include "tst_selectedchannelgateeqcomp.moc"
