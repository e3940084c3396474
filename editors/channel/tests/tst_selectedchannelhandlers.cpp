// The selected-channel window's handlers against a real console server: gate and compressor
// types, the gate key-in pop-up and what its entries write, the greyed ON button, the
// insert/compressor order, follow-surround pairs, group undo, the channel name and the
// library buttons.
#include "ElementNumbers.h"
#include "editors/channel/tests/SelectedChannelPartsSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/TNameObserver.h"
#include "widgets/CHardwareWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace SelectedChannelPartsSupport;

// QtTest calls init() and cleanup() around each data row, so a row starts on its own server and
// leaves no parameters, solo state or undo steps to the next. A typical test seeds the server with
// put(), opens the window with openParts(), selects a channel, runs a handler, and then compares
// widgets or values read back. Tests that check how the window follows the console write after
// selecting, and let the host loop deliver the change. Window channels number the strips in one
// run: AUXes start at 40 and buses at 48, while server elements count from 0 within their own
// kind.
class tst_SelectedChannelHandlers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // QCOMPARE returns from this helper alone. A refused write marks the test as failed, but the
    // calling test carries on to its next line.
    void put(int element, const char* parameter, int channel, int value)
    {
        QCOMPARE(write(*m_server, element, parameter, channel, value), 0);
    }
    // Tests compare this with an earlier reading, so steps recorded before that reading do not
    // matter. The cast gives QCOMPARE two operands of the same type.
    int undoCount() const { return int(m_server->undoData().size()); }

private slots:
    // Runs once, before the first init(), so the images are registered before any window is
    // opened.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        // m_server takes ownership of the instance. The static_cast is unchecked at run time, so
        // the instance has to be a TMemAPI.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    // reset() with a new pointer builds the new object before deleting the old one. Emptying
    // m_server here keeps two servers from existing side by side in the next init().
    void cleanup() { m_server.reset(); }

    // The last two rows sit just outside the known types 0 and 1, one on either side, so both
    // bounds of the lookup are tested.
    void gateTypeText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("gate") << 0 << QStringLiteral("GATE");
        QTest::newRow("ducking") << 1 << QStringLiteral("DUCKING");
        QTest::newRow("unknown") << 2 << QStringLiteral("WRONG");
        QTest::newRow("negative") << -1 << QStringLiteral("WRONG");
    }
    void gateTypeText()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        auto w = openParts(*m_server);
        w->handle_gateTypeChange(type);
        QCOMPARE(w->sc_gate_type->text(), text);
    }

    // The table column is the gain scale that goes with the type: 91 for the two companders, 90
    // for the others. The unknown type 4 changes the text to WRONG but still gets scale 90.
    void compressorTypeTextAndGainScale_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("table");
        QTest::newRow("comp") << 0 << QStringLiteral("COMP") << 90;
        QTest::newRow("expander") << 1 << QStringLiteral("EXPANDER") << 90;
        QTest::newRow("hard compander") << 2 << QStringLiteral("COMPANDER(H)") << 91;
        QTest::newRow("soft compander") << 3 << QStringLiteral("COMPANDER(S)") << 91;
        QTest::newRow("unknown") << 4 << QStringLiteral("WRONG") << 90;
    }
    void compressorTypeTextAndGainScale()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, table);
        auto w = openParts(*m_server);
        // Starts from another type so that the second call has something to change. Types 0, 1 and
        // 4 come from type 2 and must bring table 91 back to 90; type 2 comes from type 0 and must
        // go from 90 to 91. Type 3 also comes from type 2 and must stay at 91.
        w->handle_compTypeChange(type == 2 ? 0 : 2);
        w->handle_compTypeChange(type);
        QCOMPARE(w->sc_comp_type->text(), text);
        QCOMPARE(w->comp_outgain->tableId(), table);
    }

    void sampleFrequencyRefreshesTheTimeTexts()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 5);
        // The spies are held by pointer because a QSignalSpy is a QObject and cannot be copied
        // into a list. They are attached after selectChannel(), so texts sent while the channel
        // loads are not counted.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (CDial* d : {w->inut_delay_time, w->gate_attack, w->gate_decay, w->gate_hold,
                         w->comp_attack, w->comp_release})
            spies << std::make_shared<QSignalSpy>(d, SIGNAL(textualValueChange(QString)));
        // The count must be exactly one per dial: zero means a stale time text, two means a
        // needless second refresh.
        w->handle_sampleFreqChanged(48000);
        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 1);
    }

    void compressorTypeFollowsTheConsole()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 49);
        // Window channel 49 is bus 1, since buses start at 48. No handler is called here, so the
        // new text has to come from the change the server reports while the host loop runs.
        put(kBusComp, "kCompType", 1, 3);
        runHostLoopFor(10);
        QCOMPARE(w->sc_comp_type->text(), QStringLiteral("COMPANDER(S)"));
    }

    // The pop-up lists self at entry 0, the n key channels at 1 to n, and the eight AUXes at n + 1
    // to n + 8. QtTest builds these rows before init() has made a server to ask for n, so entries
    // are given relative to n. A keyCh of -1 likewise stands for n - 1.
    void keyInEntryWrites_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("entryFromN"); // the entry less n, or -1000 - entry for a fixed one
        QTest::addColumn<int>("keyIn");
        QTest::addColumn<int>("keyCh");
        QTest::addColumn<int>("keyAux");
        // Before each choice: key-in 1 from channel 3; AUX 5 held.
        for (int channel : {5, 30}) {
            const QByteArray c = QByteArray::number(channel);
            // Choosing self changes the key-in alone; the held channel 3 and AUX 5 must survive,
            // as they do in the other rows that do not pick a new one.
            QTest::newRow(c + ": self") << channel << -1000 << 0 << 3 << 5;
            QTest::newRow(c + ": first channel") << channel << -1001 << 1 << 0 << 5;
            QTest::newRow(c + ": entry n") << channel << 0 << 1 << -1 << 5;
            QTest::newRow(c + ": first AUX") << channel << 1 << 2 << 3 << 0;
            QTest::newRow(c + ": third AUX") << channel << 3 << 2 << 3 << 2;
            QTest::newRow(c + ": eighth AUX") << channel << 8 << 2 << 3 << 7;
            // Entry n + 9 is one past the eighth AUX, so the three seeded values must come back
            // unchanged.
            QTest::newRow(c + ": past the list") << channel << 9 << 1 << 3 << 5;
        }
    }
    void keyInEntryWrites()
    {
        QFETCH(int, channel);
        QFETCH(int, entryFromN);
        QFETCH(int, keyIn);
        QFETCH(int, keyCh);
        QFETCH(int, keyAux);
        put(kInputGate, "kGateKeyIn", channel, 1);
        put(kInputGate, "kGateKeyCh", channel, 3);
        put(kInputGate, "kGateKeyAUX", channel, 5);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, channel);
        const int keyChIndex = NS_LookupUtility::parameterIndex(kInputGate, "kGateKeyCh");
        // The key channel counts from 0, so its maximum plus one is the number of channel entries;
        // a maximum of 11 gives 12. From channel 24 up the list has a fixed 8.
        const int n =
            channel < 24 ? m_server->getIndParamMax(kInputGate, keyChIndex, channel) + 1 : 8;
        // Fixed entries are coded below -1000: -1001 gives -1000 + 1001 = entry 1. Others are
        // offsets: with n = 12, an offset of 3 gives entry 15, the third AUX, stored as 2.
        const int entry = entryFromN <= -1000 ? -1000 - entryFromN : n + entryFromN;
        if (keyCh == -1)
            keyCh = n - 1;
        const int undo = undoCount();
        w->handle_gateKeyInSelect(entry, w->popupMenu_2);
        // One choice is one undo step, however many parameters it writes. This also holds for the
        // entry past the list, which changes no value.
        QCOMPARE(undoCount(), undo + 1);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyIn", channel), keyIn);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyCh", channel), keyCh);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyAUX", channel), keyAux);
    }

    // The expected entry is the stored number plus what stands before it: AUX 2 after twelve
    // channels is 12 + 1 + 2 = 15, after eight it is 8 + 1 + 2 = 11. The table ids agree with 1000
    // + channel / 12, so channels 5, 14 and 30 give 1000, 1001 and 1002.
    void keyInShowsTheConsolesChoiceWithoutWriting_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("keyIn");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("table");
        // Channel 5: channel 3 (entry 4), AUX 2 after twelve channels; channel 30 after eight.
        QTest::newRow("5 self") << 5 << 0 << 0 << 1000;
        QTest::newRow("5 channel") << 5 << 1 << 4 << 1000;
        QTest::newRow("5 AUX") << 5 << 2 << 15 << 1000;
        QTest::newRow("30 channel") << 30 << 1 << 4 << 1002;
        QTest::newRow("30 AUX") << 30 << 2 << 11 << 1002;
        QTest::newRow("14 AUX") << 14 << 2 << 15 << 1001;
    }
    void keyInShowsTheConsolesChoiceWithoutWriting()
    {
        QFETCH(int, channel);
        QFETCH(int, keyIn);
        QFETCH(int, entry);
        QFETCH(int, table);
        put(kInputGate, "kGateKeyIn", channel, keyIn);
        put(kInputGate, "kGateKeyCh", channel, 3);
        put(kInputGate, "kGateKeyAUX", channel, 2);
        auto w = openParts(*m_server);
        // Taken before the channel is selected, so a step recorded by the selection itself would
        // also fail the test.
        const int undo = undoCount();
        selectChannel(*w, *m_server, channel);
        // The argument is 0 in every row, yet the rows with key-in 1 or 2 expect a channel or AUX
        // entry. The selection therefore has to come from the server's values, not from the
        // argument.
        w->handle_gateKeyInChange(0);
        QCOMPARE(w->popupMenu_2->currentSelection(), entry);
        // The sign of the table id is left out of the comparison; the test is about which table is
        // chosen.
        QCOMPARE(std::abs(w->popupMenu_2->tableId()), table);
        // Showing it wrote nothing and recorded nothing.
        QCOMPARE(undoCount(), undo);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyIn", channel), keyIn);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyCh", channel), 3);
        QCOMPARE(read(*m_server, kInputGate, "kGateKeyAUX", channel), 2);
    }

    // Channel 13 is in the second block of twelve, the same as channel 14, which gets table 1001
    // when the inputs are not paired. With pair mode 1 the second block uses 1011.
    void keyInTableOfPairedInputs()
    {
        put(kScenePairMode, "kPairMode", 0, 1);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 13);
        w->handle_gateKeyInChange(0);
        QCOMPARE(std::abs(w->popupMenu_2->tableId()), 1011);
    }

    void keyInKeepsItsEntriesWhereNoTableFits()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 30);
        w->handle_gateKeyInChange(0);
        const QStringList entries = w->popupMenu_2->labelList();
        // Two empty lists would compare equal below, so the list has to be filled before the check
        // means anything.
        QVERIFY(!entries.isEmpty());
        // Stereo inputs 3 and 4 lie past the last block of twelve.
        selectChannel(*w, *m_server, 37);
        w->handle_gateKeyInChange(0);
        QCOMPARE(w->popupMenu_2->labelList(), entries);
    }

    // The same call on channel 5 or 30 records one step, so an unchanged count shows that the
    // choice was turned away before the undo was pushed.
    void keyInChoiceOffTheInputsWritesNothing()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 34);
        const int undo = undoCount();
        w->handle_gateKeyInSelect(2, w->popupMenu_2);
        QCOMPARE(undoCount(), undo);
    }

    // Solo is on in every row. An input greys when its DSP is off, or when in/out is 0 or 3 and it
    // is neither soloed nor solo safe. AUXes and buses answer to their DSP switch, not to the
    // solo.
    void onButtonGreysWhenTheChannelIsSilenced_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("dspOn");
        QTest::addColumn<int>("soloed");
        QTest::addColumn<int>("safe");
        QTest::addColumn<int>("inOut");
        QTest::addColumn<bool>("grey");
        QTest::newRow("input silenced by solo") << 5 << 1 << 0 << 0 << 0 << true;
        QTest::newRow("input, in/out 3") << 5 << 1 << 0 << 0 << 3 << true;
        QTest::newRow("input soloed itself") << 5 << 1 << 1 << 0 << 0 << false;
        QTest::newRow("input solo safe") << 5 << 1 << 0 << 1 << 0 << false;
        QTest::newRow("input, other in/out") << 5 << 1 << 0 << 0 << 1 << false;
        // Soloed and with in/out 1, this input has no solo reason to be grey, which leaves the DSP
        // switch as the cause.
        QTest::newRow("input DSP off") << 5 << 0 << 1 << 0 << 1 << true;
        QTest::newRow("stereo input silenced") << 34 << 1 << 0 << 0 << 0 << true;
        QTest::newRow("AUX under solo") << 41 << 1 << 0 << 0 << 0 << false;
        QTest::newRow("AUX DSP off") << 41 << 0 << 0 << 0 << 0 << true;
        QTest::newRow("bus DSP off") << 50 << 0 << 0 << 0 << 0 << true;
    }
    void onButtonGreysWhenTheChannelIsSilenced()
    {
        QFETCH(int, channel);
        QFETCH(int, dspOn);
        QFETCH(int, soloed);
        QFETCH(int, safe);
        QFETCH(int, inOut);
        QFETCH(bool, grey);
        // Turns the window channel into an element and its own index: 34 stays input channel 34,
        // 41 becomes AUX 1 and 50 becomes bus 2.
        const int element = channel < 40   ? kInputChannelDSPOn
                            : channel < 48 ? kAUXChannelDSPOn
                                           : kBusChannelDSPOn;
        const int dspChannel = channel < 40 ? channel : channel < 48 ? channel - 40 : channel - 48;
        put(element, "kChannelOn", dspChannel, dspOn);
        put(kSetupSolo, "kSoloStatus", 0, 1);
        put(kBackupSolo, "kSoloGlobal", 0, 1);
        put(kBackupSolo, "kSoloInOutGlobal", 0, inOut);
        // The solo flags are written for inputs alone; the soloed and safe columns have no effect
        // in the AUX and bus rows.
        if (channel < 40) {
            put(kSetupSoloChOn, "kSoloChTotalOn", channel, soloed);
            put(kSetupSoloChOn, "kSoloChSafe", channel, safe);
        }
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, channel);
        w->handle_soloStatusChanged();
        QCOMPARE(shown(w->onButton_Gray), grey);
        // Both buttons are checked because exactly one of them may show; a grey button over a
        // visible normal one would pass the first check.
        QCOMPARE(shown(w->onButton), !grey);
    }

    // A channel with no ON switch (the remote layer, a channel past it) shows neither ON
    // button: a shown one would be a switch that switches nothing.
    void onButtonOnlyWhereTheChannelHasOne_data()
    {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<bool>("shownOn");
        QTest::newRow("remote 5") << QList<int>{62} << false;
        QTest::newRow("remote 1 after an input") << QList<int>{5, 58} << false;
        QTest::newRow("past the remote layer") << QList<int>{50, 90} << false;
        QTest::newRow("input after the remote layer") << QList<int>{62, 5} << true;
        QTest::newRow("bus after the remote layer") << QList<int>{62, 50} << true;
    }
    // The last channel in the list is the one tested. Those before it leave their button state
    // behind, which the change to the last one has to clear or restore.
    void onButtonOnlyWhereTheChannelHasOne()
    {
        QFETCH(QList<int>, channels);
        QFETCH(bool, shownOn);
        auto w = openParts(*m_server);
        for (int channel : channels) {
            w->handleChannelChange(channel);
            runHostLoopFor(30);
        }
        // Confirms that the window really moved, even to 90. Without this, a window that stayed on
        // the earlier channel would be judged by the wrong strip.
        QCOMPARE(w->currentChannel(), channels.last());
        // As a solo change on the console would run it.
        w->handle_soloStatusChanged();
        QCOMPARE(shown(w->onButton), shownOn);
        // The test has written no solo and no DSP-off, so the grey button has no reason to show
        // even in the rows that end on an input or a bus.
        QVERIFY(!shown(w->onButton_Gray));
    }

    // Covers both directions without calling a handler: the solo elsewhere greys channel 5, then
    // soloing channel 5 itself brings the normal button back.
    void onButtonFollowsTheSoloOnTheConsole()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 5);
        put(kSetupSolo, "kSoloStatus", 0, 1);
        put(kBackupSolo, "kSoloGlobal", 0, 1);
        put(kBackupSolo, "kSoloInOutGlobal", 0, 0);
        runHostLoopFor(10);
        QVERIFY(shown(w->onButton_Gray));
        put(kSetupSoloChOn, "kSoloChTotalOn", 5, 1);
        runHostLoopFor(10);
        QVERIFY(shown(w->onButton));
        QVERIFY(!shown(w->onButton_Gray));
    }

    // elementChannel is the index inside the element: 42 - 40 = 2 for the AUX, 53 - 48 = 5 for the
    // bus, and 0 for window channel 56. Window channel 33 is the exception, as it uses index 0 of
    // the input elements and not its own number.
    void orderPopupOnlyWhenInsertAndCompressorSitTogether_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("insertElement");
        QTest::addColumn<int>("compElement");
        QTest::addColumn<int>("elementChannel");
        QTest::newRow("input") << 5 << int(kInputInsert) << int(kInputComp) << 5;
        QTest::newRow("AUX") << 42 << int(kAUXInsert) << int(kAUXComp) << 2;
        QTest::newRow("bus") << 53 << int(kBusInsert) << int(kBusComp) << 5;
        QTest::newRow("stereo") << 56 << int(kStereoInsert) << int(kStereoComp) << 0;
        QTest::newRow("stereo input reads input 1")
            << 33 << int(kInputInsert) << int(kInputComp) << 0;
    }
    void orderPopupOnlyWhenInsertAndCompressorSitTogether()
    {
        QFETCH(int, channel);
        QFETCH(int, insertElement);
        QFETCH(int, compElement);
        QFETCH(int, elementChannel);
        put(insertElement, "kInsertLocInsert", elementChannel, 1);
        put(compElement, "kCompLocComp", elementChannel, 1);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, channel);
        w->updateOrderPopup();
        // The compressor section may be covered: the cover is the pop-up's own business.
        QVERIFY(w->order_disable->isHidden());
        // Moving the compressor alone to position 2 parts it from the insert at 1. With no order
        // left to choose, the disabling cover has to appear.
        put(compElement, "kCompLocComp", elementChannel, 2);
        w->updateOrderPopup();
        QVERIFY(!w->order_disable->isHidden());
    }

    // The message counts AUXes from 1 and names the pair from either side, so channels 40 and 41
    // give the same text. Channel 43 is index 3, the second half of AUX3 and AUX4.
    void followSurroundPairRefusesTheDialog_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        QTest::newRow("AUX 1") << 40 << QStringLiteral("AUX1 and AUX2 are Follow Surround.");
        QTest::newRow("AUX 2") << 41 << QStringLiteral("AUX1 and AUX2 are Follow Surround.");
        QTest::newRow("AUX 4") << 43 << QStringLiteral("AUX3 and AUX4 are Follow Surround.");
    }
    void followSurroundPairRefusesTheDialog()
    {
        QFETCH(int, channel);
        QFETCH(QString, text);
        put(kAUXPair, "kPairFS", channel - 40, 1);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, channel);
        QStringList seen;
        // doPairing() does not return while a message box is open, so the box has to be answered
        // from a timer that fires inside the box's own event loop.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Any other modal window is noted as "dialog" and closed, so a pairing dialog opened
            // by mistake fails the comparison instead of hanging the test.
            seen << (box ? box->text() : QStringLiteral("dialog"));
            if (box)
                box->button(QMessageBox::Ok)->click();
            else
                modal->close();
        });
        // Has to start before doPairing(), which blocks until the box is closed. It repeats
        // because the box may not be up at the first tick.
        closer.start(10);
        w->doPairing(channel);
        closer.stop();
        // Comparing the whole list checks the text and also that one box appeared, once.
        QCOMPARE(seen, QStringList{text});
        // Whatever is counted while a modal window is open must be taken off again by the time
        // doPairing() returns.
        QCOMPARE(m_server->modalCounter(), 0);
    }

    void pairingOutOfRangeDoesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the pairs") << 72;
        QTest::newRow("negative") << -1;
    }
    void pairingOutOfRangeDoesNothing()
    {
        QFETCH(int, index);
        // AUX 1 is made follow surround and selected, so an index wrongly clamped to the first
        // pair or replaced by the current channel would raise the message box and be noticed.
        put(kAUXPair, "kPairFS", 0, 1);
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 40);
        bool asked = false;
        // If a box opens, this fires inside its loop and closes it, so a failure cannot hang the
        // run.
        QTimer::singleShot(50, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = true;
                modal->close();
            }
        });
        w->doPairing(index);
        // Runs longer than the 50 of the single shot. The timer thus fires while the local
        // variable asked, captured by reference, still exists.
        runHostLoopFor(60);
        QVERIFY(!asked);
    }

    // Input channels have eight groups in a set and outputs four. Channel 49 is bus 1, hence
    // elementChannel 1 in the output rows.
    void groupPressRecordsTheWholeSetForUndo_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("elementChannel");
        QTest::addColumn<QByteArray>("stem");
        QTest::addColumn<int>("count");
        QTest::newRow("input fader groups")
            << 0 << 5 << int(kInputGroup) << 5 << QByteArray("kInGroupFader") << 8;
        QTest::newRow("input mute groups")
            << 1 << 5 << int(kInputGroup) << 5 << QByteArray("kInGroupMute") << 8;
        QTest::newRow("output fader groups")
            << 2 << 49 << int(kBusOutGroup) << 1 << QByteArray("kBusGroupFader") << 4;
        QTest::newRow("output mute groups")
            << 3 << 49 << int(kBusOutGroup) << 1 << QByteArray("kBusGroupMute") << 4;
    }
    void groupPressRecordsTheWholeSetForUndo()
    {
        QFETCH(int, set);
        QFETCH(int, channel);
        QFETCH(int, element);
        QFETCH(int, elementChannel);
        QFETCH(QByteArray, stem);
        QFETCH(int, count);
        // Group parameters are numbered from 1, so the stem kInGroupFader with 8 gives
        // kInGroupFader8, the last of its set.
        const auto group = [&](int n) { return stem + QByteArray::number(n); };
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, channel);
        // The last group starts at 1 and the first is expected back at 0, so the undo has to
        // restore a set group as well as a cleared one.
        put(element, group(count).constData(), elementChannel, 1);
        const int undo = undoCount();
        // The push comes before the writes below, because the step has to hold the values from
        // before the press.
        switch (set) {
        case 0:
            w->pushUndo_InFaderGrp();
            break;
        case 1:
            w->pushUndo_InMuteGrp();
            break;
        case 2:
            w->pushUndo_OutFaderGrp();
            break;
        default:
            w->pushUndo_OutMuteGrp();
            break;
        }
        QCOMPARE(undoCount(), undo + 1);
        // The press changes the first and the last group of the set; one undo step takes both
        // back.
        put(element, group(1).constData(), elementChannel, 1);
        put(element, group(count).constData(), elementChannel, 0);
        // The argument true takes the step back; the two reads below expect the older values.
        m_server->performUndoRedo(true);
        runHostLoopFor(10);
        QCOMPARE(read(*m_server, element, group(1).constData(), elementChannel), 0);
        QCOMPARE(read(*m_server, element, group(count).constData(), elementChannel), 1);
    }

    void nameEditWritesTheLongName()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 7);
        CNameEditor& editor = *w->customname_display;
        editor.setText(QStringLiteral("Kick"));
        // Marks the text as typed by the user. handle_fixNameEdit() leaves an unmodified text
        // unwritten, as unmodifiedNameIsNotWritten() shows.
        editor.setModified(true);
        w->handle_fixNameEdit();
        runHostLoopFor(10);
        // Trimmed on this side because the name may come back with blanks around it, which are of
        // no interest here.
        QCOMPARE(w->nameObserver()->getName(false).trimmed(), QStringLiteral("Kick"));
        QCOMPARE(editor.text().trimmed(), QStringLiteral("Kick"));

        // Escape puts the console's name back.
        editor.setText(QStringLiteral("Snare"));
        w->handle_abortNameEdit();
        QCOMPARE(editor.text().trimmed(), QStringLiteral("Kick"));
    }

    void unmodifiedNameIsNotWritten()
    {
        auto w = openParts(*m_server);
        selectChannel(*w, *m_server, 7);
        const QString before = w->nameObserver()->getName(false);
        w->customname_display->setText(QStringLiteral("Kick"));
        // The text differs from the console's name, but the flag says it was not edited. The flag
        // has to decide, so the name on the server stays as it was.
        w->customname_display->setModified(false);
        w->handle_fixNameEdit();
        QCOMPARE(w->nameObserver()->getName(false), before);
    }

    void libraryButtonsGiveWayOnALocalChannel_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("following the console") << false;
        QTest::newRow("a channel of its own") << true;
    }
    void libraryButtonsGiveWayOnALocalChannel()
    {
        QFETCH(bool, local);
        auto w = openParts(*m_server);
        auto* follower = w->findChild<CHardwareWidget*>();
        // findChild() returns null when the window has no such child, and the next line would then
        // dereference it.
        QVERIFY(follower);
        follower->setFixedChannel(local);
        w->updateLibraryButton();
        // The casts give the braced list a single element type, which a range-for over it needs.
        // The placeholders below share a type and need no cast.
        for (QWidget* b : {static_cast<QWidget*>(w->gate_libraryButton),
                           static_cast<QWidget*>(w->eq_libraryButton),
                           static_cast<QWidget*>(w->comp_libraryButton),
                           static_cast<QWidget*>(w->cs_libraryButton)})
            QCOMPARE(shown(b), !local);
        // Each button and its placeholder swap places, so checking both sides catches a row where
        // the two show together or neither does.
        for (QWidget* p : {w->gate_libraryButtonDisable, w->eq_libraryButtonDisable,
                           w->comp_libraryButtonDisable, w->cs_libraryButtonDisable})
            QCOMPARE(shown(p), local);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class definition, or the test would not link.
APPSERVER_TEST_MAIN(tst_SelectedChannelHandlers)
#include "tst_selectedchannelhandlers.moc"
