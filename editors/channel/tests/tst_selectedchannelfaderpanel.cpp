// The selected-channel window's fader panel against a real console server: what each control
// binds on an input, a bus, an AUX master and the stereo master, the value texts its dials and
// fader feed, the fader's start state, and the on keys that switch at the press.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "editors/channel/tests/SelectedChannelTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/COnOffButton.h"
#include "widgets/StateDisplayWidget.h"

#include <QtTest>

#include <memory>

namespace {

// The cast runs sideways from QObject to TMemProxy, so it works only at run time and only for a
// control that derives from both. It gives null for a null pointer or a plain widget, and the
// callers test for that before they read a binding.
TMemProxy* proxyOf(QObject* o)
{
    return dynamic_cast<TMemProxy*>(o);
}

} // namespace

// The server is declared ahead of the window, so if the fixture is destroyed with both still set,
// members go in reverse order and the window is deleted while its server still exists.
class tst_SelectedChannelFaderPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<SelectedChannel> m_window;

    // The window bound to one channel, as the console's selection would bind it.
    void openOn(int channel)
    {
        m_window = openSelectedChannel(*m_server);
        // The channel number is zero-based across the whole console. The tests here use 4 for
        // input 5, 41 for AUX 2, 50 for bus 3 and 56 for the left side of the stereo master.
        m_server->assignServerChannel(m_window.get(), channel);
        // Callers look at the controls' bindings as soon as this returns, so the host loop gets
        // its turn here.
        runHostLoopFor(20);
    }
    // The parameter a fixed address names, bound without any window channel.
    CSimpleNotifier* reference(const QString& address)
    {
        // The digits before the k are hexadecimal and pick the channel within the element, counted
        // from zero: "04kInputFader" is input 5, and "0BkAUXPair" is entry 11. The window is
        // passed along too, so openOn has to run before this.
        return CSimpleNotifier::Create(*m_server, m_window.get(), address, 0, nullptr);
    }
    // Sets one parameter in the server directly, past the panel, so that a test can watch the
    // change arrive at a control.
    void write(int element, int index, int channel, int value)
    {
        // Group pairing is off for this one write only. It goes back on before the result is
        // compared, because a failing QCOMPARE leaves the function at once and would otherwise
        // keep pairing off for whatever follows.
        m_server->memory()->SetGroupPairEnable(0);
        const int result = m_server->setIndParam(element, index, channel, value,
                                                 TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->memory()->SetGroupPairEnable(1);
        QCOMPARE(result, 0);
        // The value was set with kNoPost, so the task for the same element, index and channel is
        // triggered by hand here. A failed write never gets this far.
        m_server->trigerMemAPITask(std::uint32_t(element), std::uint32_t(index), channel);
    }

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    // Qt Test calls this before each data row, not just before each test function, so every row
    // gets its server from a fresh call, after cleanup has deleted the one before.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // The window is bound to the server and therefore goes first. Qt Test also runs this after a
    // row that failed halfway, when m_window may still be set or may never have been opened; reset
    // copes with both.
    void cleanup()
    {
        m_window.reset();
        m_server.reset();
    }

    // Before any binding the fader lies at the bottom of a 0..255 travel, its values flipped,
    // with the display table and the two default kinds of a channel fader.
    void faderIsBuiltFlippedBeforeBinding()
    {
        // No server is involved: the window is built on its own, so the values checked below come
        // from its construction and not from a console parameter.
        SelectedChannel w;
        QVERIFY(!w.Fader->assigned());
        QCOMPARE(w.Fader->parentWidget(), static_cast<QWidget*>(w.faderScaleState));
        QCOMPARE(w.Fader->maxValue(), 255);
        QCOMPARE(w.Fader->value(), 0);
        QVERIFY(w.Fader->flipValues());
        QCOMPARE(w.Fader->tableId(), 5);
        QCOMPARE(w.Fader->numDefaultKind(), 2);
    }

    // What a control of the panel binds on each kind of channel, given as the fixed address of
    // the same console parameter; an empty reference means the control stays unbound there.
    void controlBindsItsChannelsParameter_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("expected");
        // Inputs start at channel 0, so input 5 is 4, and the same 4 appears as the 04 prefix of
        // the expected addresses.
        const int input5 = 4;
        QTest::newRow("input fader") << input5 << "Fader"
                                     << "04kInputFader";
        QTest::newRow("input on") << input5 << "onButton"
                                  << "04kInputChannelOn";
        QTest::newRow("input grey on") << input5 << "onButton_Gray"
                                       << "04kInputChannelOn";
        QTest::newRow("input pan") << input5 << "cDial1_11"
                                   << "04kInputChannelPan";
        QTest::newRow("input AUX 3 level") << input5 << "auxDial3"
                                           << "04kInputAUX/kAUX3Level";
        QTest::newRow("input AUX 8 level") << input5 << "auxDial8"
                                           << "04kInputAUX/kAUX8Level";
        QTest::newRow("input AUX 12 level") << input5 << "auxDial12"
                                            << "04kInputAUX/kAUX12Level";
        QTest::newRow("input AUX 1 pre") << input5 << "postButton1"
                                         << "04kInputAUX/kAUX1Pre";
        QTest::newRow("input AUX 11 pre") << input5 << "postButton11"
                                          << "04kInputAUX/kAUX11Pre";
        QTest::newRow("input stereo routing") << input5 << "stereoButton_sc"
                                              << "04kInputRouting/kRoutingStereo";
        QTest::newRow("input pan routing") << input5 << "fPanButton"
                                           << "04kInputRouting/kRoutingPan";
        QTest::newRow("input direct") << input5 << "directButton"
                                      << "04kInputRouting/kRoutingDirect";
        QTest::newRow("input direct patch") << input5 << "sourcePopup_2"
                                            << "04kDirectOut/kDirectOutIndex";
        QTest::newRow("input solo") << input5 << "soloButton"
                                    << "04kSetupSoloChOn/kSoloChOn";
        QTest::newRow("input meter") << input5 << "channel_meter"
                                     << "04kMeterInputRaw/kMeterChannel";
        QTest::newRow("input automix") << input5 << "w_auto"
                                       << "04kInputAutoStatus/kAutoStatus";
        // The pair flags name a fixed AUX whatever the channel.
        QTest::newRow("input pair 1-2") << input5 << "sc_auxPair1"
                                        << "01kAUXPair";
        // The number is that of the pair's second AUX counted from zero: AUX 2 gives 01 for pair
        // 1-2, and AUX 12 gives 0B, which is 11, for pair 11-12.
        QTest::newRow("input pair 11-12") << input5 << "sc_auxPair11"
                                          << "0BkAUXPair";
        // A default QString is empty, which the test function takes to mean that the control must
        // not be registered on this channel.
        QTest::newRow("input no bus to stereo") << input5 << "busToStereoLevDial" << QString();
        QTest::newRow("input no balance") << input5 << "matrixBalanceDial" << QString();

        // Buses start at channel 48, so bus 3 is 50 and its element channel is 50 - 48 = 2, the 02
        // in the addresses.
        const int bus3 = 50;
        QTest::newRow("bus fader") << bus3 << "Fader"
                                   << "02kBusFader";
        QTest::newRow("bus on") << bus3 << "onButton"
                                << "02kBusChannelOn";
        QTest::newRow("bus to stereo level") << bus3 << "busToStereoLevDial"
                                             << "02kBusToStereo/kBusToStereoLevel";
        QTest::newRow("bus to stereo pan") << bus3 << "busToStereoPanDial"
                                           << "02kBusToStereo/kBusToStereoPan";
        QTest::newRow("bus to stereo on") << bus3 << "onButton_2"
                                          << "02kBusToStereo/kBusToStereoOn";
        // The outputs' solo switches: buses 1 to 8, then AUX 1 to 8.
        QTest::newRow("bus solo") << bus3 << "soloButton"
                                  << "02kSetupSoloMasterOn";
        QTest::newRow("bus meter") << bus3 << "channel_meter"
                                   << "02kMeterBusRaw/kMeterChannel";
        QTest::newRow("bus automix") << bus3 << "w_auto"
                                     << "02kBusAutoStatus/kAutoStatus";
        QTest::newRow("bus no pan") << bus3 << "cDial1_11" << QString();
        QTest::newRow("bus no AUX send") << bus3 << "auxDial1" << QString();
        QTest::newRow("bus no direct out") << bus3 << "sourcePopup_2" << QString();
        QTest::newRow("bus no balance") << bus3 << "matrixBalanceDial" << QString();

        // AUX masters start at channel 40, so AUX 2 is 41 and its fader is entry 01.
        const int aux2 = 41;
        QTest::newRow("AUX fader") << aux2 << "Fader"
                                   << "01kAUXFader";
        // The solo element holds the eight buses at 0 to 7 and the AUX masters after them, so AUX
        // 2 is 8 + 1 = 9. This differs from the 01 its fader uses.
        QTest::newRow("AUX solo") << aux2 << "soloButton"
                                  << "09kSetupSoloMasterOn";
        QTest::newRow("AUX no bus to stereo") << aux2 << "busToStereoLevDial" << QString();
        QTest::newRow("AUX no bus to stereo on") << aux2 << "onButton_2" << QString();

        const int stereoLeft = 56;
        QTest::newRow("stereo fader") << stereoLeft << "Fader"
                                      << "00kStereoFader";
        QTest::newRow("stereo on") << stereoLeft << "onButton_Gray"
                                   << "00kStereoChannelOn";
        // The balance of the pair lives on its right channel.
        QTest::newRow("stereo balance") << stereoLeft << "matrixBalanceDial"
                                        << "01kStereoBalance/kBalance";
        QTest::newRow("stereo meter") << stereoLeft << "channel_meter"
                                      << "00kMeterStereoRaw/kMeterChannel";
        QTest::newRow("stereo no solo") << stereoLeft << "soloButton" << QString();
        QTest::newRow("stereo no bus to stereo") << stereoLeft << "busToStereoPanDial" << QString();
        QTest::newRow("stereo no pan") << stereoLeft << "cDial1_11" << QString();
    }
    // Compares two independent bindings: the one the control received through the window's
    // channel, and the one a fixed address gives. Element, index and channel must all agree, since
    // a control on the right parameter of the wrong channel would pass a weaker check.
    void controlBindsItsChannelsParameter()
    {
        QFETCH(int, channel);
        QFETCH(QString, object);
        QFETCH(QString, expected);
        openOn(channel);
        auto* w = m_window->faderPanel->findChild<QWidget*>(object);
        QVERIFY2(w, qPrintable(object));
        TMemProxy* proxy = proxyOf(w);
        QVERIFY(proxy);
        if (expected.isEmpty()) {
            // There is no address to compare with in this case, so the row ends once the control
            // is known to be unbound.
            QVERIFY2(!proxy->registered(), qPrintable(object + QStringLiteral(" is bound")));
            return;
        }
        QVERIFY2(proxy->registered(), qPrintable(object + QStringLiteral(" is not bound")));
        CSimpleNotifier* ref = reference(expected);
        // Guards the test data: a mistyped address in the table fails here, before the comparison
        // of the two bindings.
        QVERIFY(ref->registered());
        QCOMPARE(proxy->globalElement(), ref->globalElement());
        QCOMPARE(proxy->index(), ref->index());
        QCOMPARE(proxy->channel(), ref->channel());
    }

    // An AUX send's alternative parameter is the on switch of the same AUX.
    void sendsTakeTheirOnSwitchAsAlternative_data()
    {
        QTest::addColumn<int>("aux");
        QTest::newRow("AUX 1") << 1;
        QTest::newRow("AUX 8") << 8;
        QTest::newRow("AUX 10") << 10;
    }
    void sendsTakeTheirOnSwitchAsAlternative()
    {
        QFETCH(int, aux);
        SelectedChannel w;
        // The list starts at zero, so AUX 10 is entry 9. The object name is compared next to show
        // that the list really runs in AUX order, "auxDial10" in this case.
        CDial* send = w.faderPanelSendDials().at(aux - 1);
        QCOMPARE(send->objectName(), QStringLiteral("auxDial%1").arg(aux));
        QCOMPARE(send->property("altNamedAddress").toString(),
                 QStringLiteral("FEkInputAUX/kAUX%1On").arg(aux));
        QCOMPARE(send->focusPolicy(), Qt::NoFocus);
    }

    // A change on the console reaches the value text beside the control that shows it.
    void consoleChangeReachesTheValueText_data()
    {
        // Channel 0 is input 1, 49 is bus 2 (49 - 48 = 1) and 57 is the right side of the stereo
        // master, so other channels are used here than in the binding test.
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("display");
        QTest::newRow("input fader") << 0 << "Fader"
                                     << "fader_display_sc";
        QTest::newRow("input pan") << 0 << "cDial1_11"
                                   << "valueLabel_11";
        QTest::newRow("input AUX 1") << 0 << "auxDial1"
                                     << "auxDisplay1";
        QTest::newRow("input AUX 6") << 0 << "auxDial6"
                                     << "auxDisplay6";
        QTest::newRow("input AUX 11") << 0 << "auxDial11"
                                      << "auxDisplay11";
        QTest::newRow("bus to stereo level") << 49 << "busToStereoLevDial"
                                             << "busToStereoLevLabel";
        QTest::newRow("bus to stereo pan") << 49 << "busToStereoPanDial"
                                           << "busToStereoPanLabel";
        QTest::newRow("stereo balance") << 57 << "matrixBalanceDial"
                                        << "matrixBalanceLabel";
        QTest::newRow("stereo fader") << 57 << "Fader"
                                      << "fader_display_sc";
    }
    // Finds the parameter through the control's own binding, writes it in the server and watches
    // the label. No text is spelled out, so the test does not depend on how a value is formatted.
    void consoleChangeReachesTheValueText()
    {
        QFETCH(int, channel);
        QFETCH(QString, control);
        QFETCH(QString, display);
        openOn(channel);
        auto* w = m_window->faderPanel->findChild<QWidget*>(control);
        auto* label = m_window->faderPanel->findChild<CLabelDisplay*>(display);
        QVERIFY(w && label);
        TMemProxy* proxy = proxyOf(w);
        QVERIFY(proxy && proxy->registered());
        const int element = proxy->globalElement();
        const int min = m_server->getIndParamMin(element, proxy->index(), proxy->channel());
        const int max = m_server->getIndParamMax(element, proxy->index(), proxy->channel());
        // The minimum comes first so that the write of the maximum is a real change even if the
        // parameter already stood at its maximum. The loop ends with the maximum in the server.
        for (const int value : {min, max}) {
            write(element, proxy->index(), proxy->channel(), value);
            QVERIFY(runHostLoopUntil([&] {
                return m_server->getIndParam(element, proxy->index(), proxy->channel()) == value;
            }));
            // The wait above ends when the server holds the value, which says nothing about the
            // label yet. The extra turn lets the text follow before it is read below.
            runHostLoopFor(20);
        }
        const QString atMax = label->text();
        write(element, proxy->index(), proxy->channel(), min);
        QVERIFY2(runHostLoopUntil([&] { return label->text() != atMax; }),
                 qPrintable(display + QStringLiteral(" kept ") + atMax));
        // A label that was merely cleared would also differ from the text at the maximum, so
        // emptiness is ruled out separately.
        QVERIFY(!label->text().isEmpty());
    }

    // The two on keys switch on at the press; the solo key, as every other key, at the
    // release.
    void keySwitchesAtItsTrigger_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("atPress");
        QTest::newRow("on") << "onButton" << true;
        QTest::newRow("grey on") << "onButton_Gray" << true;
        QTest::newRow("solo") << "soloButton" << false;
        QTest::newRow("direct") << "directButton" << false;
    }
    // Reads the parameter before the press, between press and release, and after the release. An
    // on key must differ already in the second reading, a solo or direct key only in the third.
    void keySwitchesAtItsTrigger()
    {
        QFETCH(QString, object);
        QFETCH(bool, atPress);
        openOn(2);
        m_window->show();
        // The mouse events below go to a real shown window, so the test waits until the window
        // system has exposed it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* key = m_window->faderPanel->findChild<COnOffButton*>(object);
        QVERIFY(key && key->registered());
        // Both on keys lie in one place; the one under test is brought to the top.
        key->show();
        key->raise();
        const int element = key->globalElement();
        write(element, key->index(), key->channel(), 0);
        // The key must start off, both in the server and in its own state, or the first click
        // would not be a change from 0 to on.
        QVERIFY(runHostLoopUntil([&] { return !key->isOn(); }));
        const int before = m_server->getIndParam(element, key->index(), key->channel());
        QTest::mousePress(key, Qt::LeftButton);
        runHostLoopFor(20);
        const int pressed = m_server->getIndParam(element, key->index(), key->channel());
        QCOMPARE(pressed != before, atPress);
        QTest::mouseRelease(key, Qt::LeftButton);
        // For the keys that act at the press this also shows that the release does not switch them
        // back, since the value must still differ from the one before the press.
        QVERIFY(runHostLoopUntil([&] {
            return m_server->getIndParam(element, key->index(), key->channel()) != before;
        }));
        QVERIFY(key->isOn());
    }
};

// Supplies main with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SelectedChannelFaderPanel)
#include "tst_selectedchannelfaderpanel.moc"
