// Parameter access of the console server: limits, defaults, the document-dirty bit, the
// console-send plane and the parameter-change message a write sends to the transport.
#include "ElementNumbers.h"
#include "effectdisplay/CEffectDisp.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/NS_DisplayStrings.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TObserverProxy.h"
#include "server/tests/ServerTestSupport.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

} // namespace

// Lets a Bytes value travel in a QVariant. The macro specialises a Qt template, so it has to stand
// at global scope, outside the class and any namespace.
Q_DECLARE_METATYPE(Bytes)

class tst_MemAPIParams : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // The messages that transports from makeTransport() were given to send. It is declared after
    // m_server, so it is destroyed first; cleanup() has already dropped the server by then.
    SentMessages m_sent;
    // The port ids last handed to a transport made by makeTransport(), which gets their addresses.
    // portPreferencesReachTransport() reads them back.
    QUuid m_in, m_out;

    // Fixes the type to std::size_t, because QCOMPARE wants the same type on both sides and the
    // tests compare with std::size_t(n).
    std::size_t sentCount() { return m_sent.size(); }

    // Each call makes another transport, but they all record into m_sent and the same two port
    // ids, so the tests look in one place whichever transport is in use.
    FakeTransport* makeTransport() { return m_sent.newTransport(&m_in, &m_out); }
    // A value other than the stored one, within the parameter's limits.
    std::int32_t otherValue(std::uint32_t e, std::uint32_t i, int c)
    {
        // Steps one up, or one down when the value is already at its maximum: in a range of 0 to
        // 1, 0 gives 1 and 1 gives 0. The range must hold at least two values. Tests need a
        // different value because writing the stored one changes nothing, as
        // sameValueChangesNothing() shows.
        const std::int32_t now = m_server->getIndParam(e, i, c);
        return now < m_server->getIndParamMax(e, i, c) ? now + 1 : now - 1;
    }
    // The relay the server alerts for one parameter, registered for the test.
    TObserverProxy* relayOf(std::uint32_t e, std::uint32_t i, int c)
    {
        // The spies attach to this relay before the write, so that an alert raised inside the
        // write call is counted.
        return registeredRelay(*m_server, e, int(i), c);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // values, marks or preferences left in the server by an earlier one.
    void init()
    {
        m_sent.clear();
        // The factory's result is cast down without a run-time check, so it must really be a
        // TMemAPI. The unique_ptr owns it from here and deletes it in cleanup().
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
    }
    // Ends the server while m_sent and the port ids still exist, since its transport may hold
    // references to them.
    void cleanup() { m_server.reset(); }

    void effectParameterThroughDisplay_data()
    {
        QTest::addColumn<int>("post");
        QTest::addColumn<bool>("marked");
        QTest::newRow("post 1 marks the console-send plane") << 1 << true;
        // A write that never sends must not be marked through the effect display either.
        QTest::newRow("post 0 marks nothing for the console") << 0 << false;
    }
    void effectParameterThroughDisplay()
    {
        QFETCH(int, post);
        QFETCH(bool, marked);
        // Display position 4, counted from 0, as effectValueByAddress() shows by asking the
        // display for parameter 4.
        const std::uint32_t index = 20; // kEffectParam5
        const int unit = 2;
        const std::int32_t value = otherValue(kEffect, index, unit);
        // No events run between the write and the count below, so the single alert has to come
        // from within setIndParam() itself.
        QSignalSpy alerted(relayOf(kEffect, index, unit), &TObserverProxy::trigger);
        // 0 is the success result. The planes argument asks for all planes in both rows, so only
        // the post action can make the difference in the console-send mark.
        QCOMPARE(m_server->setIndParam(int(kEffect), int(index), unit, value,
                                       TMemAPI::dirtyAllFlags(),
                                       static_cast<TMemAPI::EPostAction>(post)),
                 0);
        QCOMPARE(m_server->getIndParam(kEffect, index, unit), value);
        // The element takes the channel first and the index second, the reverse of the server's
        // order. Swapping them still compiles, as both are plain integers.
        QCOMPARE(m_server->memory()->GetElements()[kEffect]->GetIndParam(unit, index), value);
        QVERIFY(m_server->documentDirty());
        // The call returns a mask of planes; bool() turns it into a yes or no that can be compared
        // with the row.
        QCOMPARE(bool(m_server->getIndParamDirty(kEffect, index, unit, TMemAPI::hvFlags(), 0)),
                 marked);
        // The observers are alerted in both rows: kept back from the console does not mean kept
        // back from the display.
        QCOMPARE(alerted.count(), 1);
    }
    void effectLimitsOutsideTheParameters()
    {
        // Only the 32 effect parameters have display positions; others have no minimum. A
        // parameter's range is its control's, not the 14-bit word's.
        QCOMPARE(m_server->getIndParamMin(kEffect, 49, 0), 0);
        // The maximum depends on the effect loaded in the unit, here unit 1, so this figure holds
        // for the effects a new server starts with.
        QCOMPARE(m_server->getIndParamMax(kEffect, 20, 1), 10); // REVERB HALL's DIFF.
        QCOMPARE(m_server->getIndParamMin(kEffect, 20, 1), 0);
    }

    void displayStrings()
    {
        QString text;
        QPixmap picture;
        // The value counts tenths of a decibel, so -125 becomes "-12.5dB". The text comes back
        // through the reference argument, and the return value is a status.
        QCOMPARE(m_server->getDisplayStringForValue(0, -1, text, picture, -125, 0), 1);
        QCOMPARE(text, QStringLiteral("-12.5dB"));
        // The table list holds each value's own display string.
        QStringList list;
        QVERIFY(m_server->stringTable(19, list));
        // maxStringIndex() equals the number of entries, so the last valid entry is one below it.
        QCOMPARE(list.size(), m_server->maxStringIndex(19));
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first(), QString::fromLatin1(NS_DisplayStrings::tableEntry(19, 0)));
    }
    void displayStringsFollowTheSamplingFrequency()
    {
        // Table 6 counts samples: its texts depend on the model's frequency (3 is 96 kHz).
        QCOMPARE(m_server->setIndParam(int(kBackupCurrentFs), 0, 0, 3, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kNoPost),
                 0);
        // The expected table is asked for in hertz, whereas the model stores the code 3.
        QCOMPARE(m_server->stringTable(6), NS_DisplayStrings::stringTable(6, 96000));
        // Guards the comparison above: if the table ignored the frequency, that one would pass
        // without proving anything.
        QVERIFY(m_server->stringTable(6) != NS_DisplayStrings::stringTable(6, 48000));
    }
    void effectValueByAddress()
    {
        QString text;
        QPixmap picture;
        m_server->getDisplayStringForEffectValue(kEffect, 20, 1, text, picture, 0);
        // The effect display's text of the address's knob.
        CEffectDisp display;
        // A second display working on the same elements as the server gives the reference text, so
        // the test does not have to hard-code what the effect shows.
        display.Initialize(m_server->memory()->GetElements());
        FX_PRMINFO info;
        // Index 20 of unit 1 is parameter 4 of unit 1 here. Only bit 0 of the result is looked at;
        // other bits may be set too.
        QCOMPARE(display.GetParam(1, 4, &info, FxRequest::kAll) & 1u, 1u);
        // simplified() trims the ends and turns runs of blanks into one, so padding in the
        // display's text does not count as a difference.
        QCOMPARE(text, QString::fromLatin1(info.text).simplified());
        // No display position: the address shows as none.
        m_server->getDisplayStringForEffectValue(kEffect, 10, 1, text, picture, 0);
        QCOMPARE(text, QStringLiteral("None"));
    }
    void selectedEffectUnitFollowsTheKeySelection()
    {
        QCOMPARE(m_server->selectedEffectUnit(), 0);
        // Index 5 of the key-select element holds the selected unit. kNoPost keeps this selection
        // from being marked for the console.
        QCOMPARE(m_server->setIndParam(int(kBackupKeySelect), 5, 0, 2, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kNoPost),
                 0);
        QCOMPARE(m_server->selectedEffectUnit(), 2);
    }

    void pairOrder_data()
    {
        // With pairs, channels 0 to 15 go to the even places (5 gives 10, 15 gives 30) and 16 to
        // 31 to the odd ones (16 gives 1, 31 gives 31). The way back halves an even number, and
        // puts an odd one in the upper half: 1 gives 16.
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("toPair");
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("expected");
        QTest::newRow("to pair, first") << 0 << true << 1 << 0;
        QTest::newRow("to pair, below 16") << 5 << true << 1 << 10;
        QTest::newRow("to pair, 15") << 15 << true << 1 << 30;
        QTest::newRow("to pair, 16") << 16 << true << 1 << 1;
        QTest::newRow("to pair, 31") << 31 << true << 1 << 31;
        QTest::newRow("above 31 unchanged") << 32 << true << 1 << 32;
        QTest::newRow("back, even") << 10 << false << 1 << 5;
        QTest::newRow("back, odd") << 1 << false << 1 << 16;
        QTest::newRow("back, 31") << 31 << false << 1 << 31;
        QTest::newRow("not enabled") << 5 << true << 0 << 5;
    }
    void pairOrder()
    {
        QFETCH(int, channel);
        QFETCH(bool, toPair);
        QFETCH(int, enable);
        QFETCH(int, expected);
        // With enable 0 the channel comes back as it went in, and so does a number above 31 in
        // either setting that the rows try.
        QCOMPARE(TMemAPIBasic::translatePairCh(channel, toPair, enable), expected);
        // Every channel of the 32 comes back where it started.
        if (enable && channel <= 31)
            QCOMPARE(TMemAPIBasic::translatePairCh(TMemAPIBasic::translatePairCh(channel, true, 1),
                                                   false, 1),
                     channel);
    }
    void remoteChannel_data()
    {
        // The rows fit a remainder by 16 that takes one less from 58 on: 57 % 16 is 9, 58 gives 57
        // % 16, again 9, and 73 gives 72 % 16, which is 8. C++ remainders keep the sign of the
        // left operand, hence -3 for -3.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("expected");
        QTest::newRow("input 5") << 5 << 5;
        QTest::newRow("57 is not yet remote") << 57 << 9;
        QTest::newRow("first remote") << 58 << 9;
        QTest::newRow("remote 73") << 73 << 8;
        QTest::newRow("negative keeps its sign") << -3 << -3;
    }
    void remoteChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, expected);
        QCOMPARE(TMemAPIBasic::translateRemoteCh(channel), expected);
    }
    void sysexInterval()
    {
        // A new server starts at 200.
        QCOMPARE(m_server->sysexInterval(), 200);
        m_server->setSysexInterval(300);
        QCOMPARE(m_server->sysexInterval(), 300);
        // 300 is the highest interval that can be set; asking for 301 leaves 300 in place.
        m_server->setSysexInterval(301);
        QCOMPARE(m_server->sysexInterval(), 300);
    }
    void componentNameWithoutWorkspace()
    {
        QCOMPARE(m_server->componentName(), QStringLiteral("Briscai"));
    }
    void parameterRequestMessage()
    {
        // The transport must be there first, since the request is sent to it.
        m_server->assignTransport(makeTransport());
        m_server->postParamRequestMIDImsg(kInputFader, 0, 3);
        // F0 43 3n 3E 7F kind (element + 1) index channel F7.
        QTRY_COMPARE(sentCount(), std::size_t(1));
        // The upper half of the third byte tells the messages apart: 3 here asks for a value, 1 in
        // writeReachesTransport_data() carries one. Element 27 goes out as 28, which is 0x1C.
        QVERIFY(m_sent[0] ==
                fromList({0xF0, 0x43, 0x30, 0x3E, 0x7F, 0x01, 0x1C, 0x00, 0x03, 0xF7}));
        // Elements run from 0 to 415, so 416 is the first number past the end, and no message goes
        // out for it.
        m_server->postParamRequestMIDImsg(415 + 1, 0, 0);
        QCOMPARE(sentCount(), std::size_t(1));
    }

    void instanceStartsClean()
    {
        QVERIFY(m_server->memory() != nullptr);
        QCOMPARE(m_server->getNumElements(), 416u);
        // Code 1 stands for 48 kHz, which frequency() reports in kilohertz rather than in hertz.
        QCOMPARE(m_server->getIndParam(kBackupCurrentFs, 0, 0), 1);
        QCOMPARE(m_server->frequency(), 48.0);
        QVERIFY(!m_server->documentDirty());
        // A mark left over from construction would be sent as soon as a transport is assigned, as
        // marksWaitForTransport() shows for an ordinary write.
        QCOMPARE(int(m_server->getIndParamDirty(kBackupCurrentFs, 0, 0, TMemAPI::hvFlags(), 0)), 0);
        // The console input works on the server's own memory, not a copy, so values it receives
        // show up in the server's reads.
        QCOMPARE(m_server->consoleInput().memory(), m_server->memory());
    }

    // What the notification thread does with a parameter marked in the given planes alone:
    // only the display and console-send planes alert its observers, and only the console-send
    // plane sends it to the console.
    void planesTheNotificationThreadActsOn_data()
    {
        // Each row gives the mask to set and whether it should alert the observers and reach the
        // transport. Both can be true together, as console-send does both.
        QTest::addColumn<uint>("planes");
        QTest::addColumn<bool>("alerts");
        QTest::addColumn<bool>("sends");
        // Walks the thirteen planes one bit at a time, 1 << 0 up to 1 << 12. Bit 3 alerts without
        // sending, bit 5 does both, and a bit such as 1 << 4 does neither.
        for (unsigned k = 0; k <= 12; ++k)
            QTest::addRow("plane %u", k) << (1u << k) << (k == 3 || k == 5) << (k == 5);
        QTest::newRow("display") << uint(TMemAPI::lcdFlags()) << true << false;
        QTest::newRow("console send") << uint(TMemAPI::hvFlags()) << true << true;
        QTest::newRow("all") << uint(TMemAPI::dirtyAllFlags()) << true << true;
        QTest::newRow("all but console send")
            << uint(TMemAPI::dirtyAllWOhvFlags()) << true << false;
    }
    void planesTheNotificationThreadActsOn()
    {
        QFETCH(uint, planes);
        QFETCH(bool, alerts);
        QFETCH(bool, sends);
        m_server->assignTransport(makeTransport());
        // Gives the notification task time to start and to send what assigning a transport may
        // bring with it. The clear that follows keeps that out of the count.
        QTest::qWait(50);
        m_sent.clear();
        QSignalSpy alerted(relayOf(kInputFader, 0, 3), &TObserverProxy::trigger);
        {
            // The notification task reads the same marks, so they are set under the server's own
            // lock. The braces release it before notifyTaskObject() is called.
            QMutexLocker<TMemAPI> guard(m_server.get());
            CElement* fader = m_server->memory()->GetElements()[kInputFader];
            // Channel 3 first, then index 0. Going to the element directly marks exactly the
            // planes of the row; setIndParam() would choose the console-send plane by its post
            // action and raise an alert of its own.
            fader->SetIndParamDirty(3, 0, planes);
        }
        // A scan of the element, as after a write, without the write's own alert.
        m_server->notifyTaskObject(int(kInputFader), true);
        // A fixed wait, because the rows that expect nothing have no event to wait for.
        QTest::qWait(50);
        // Only whether an alert came matters, not how many; one scan may raise more than one.
        QCOMPARE(alerted.count() > 0, alerts);
        QCOMPARE(sentCount() > 0, sends);
        // Reads the first message only when one must exist. The value was not changed, so the
        // message carries the one the model holds now.
        if (sends)
            QCOMPARE(m_sent[0],
                     NS_SysExMessages::parameterChange(0, 1, kInputFader, 0, 3,
                                                       m_server->getIndParam(kInputFader, 0, 3)));
    }

    void elementIndex_data()
    {
        // The kinds lie one after another in the global numbering: scene from 0, patch from 105,
        // setup from 128, backup from 258 and window at 415. Backup element 35 is thus 258 + 35 =
        // 293.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("global");
        QTest::newRow("scene") << 1 << 27 << 27;
        QTest::newRow("patch") << 2 << 0 << 105;
        QTest::newRow("setup") << 3 << 0 << 128;
        QTest::newRow("backup") << 4 << 35 << 293;
        QTest::newRow("window") << 5 << 0 << 415;
    }
    void elementIndex()
    {
        QFETCH(int, kind);
        QFETCH(int, element);
        QFETCH(int, global);
        QCOMPARE(TMemAPI::translateElementIndex(kind, element), global);
        int k = 0;
        std::uint32_t e = 0;
        // The way back from a global number. It refuses 415, so the window element translates in
        // one direction only, and k and e are compared just when the call succeeds.
        const bool known = TMemAPI::getLibBaseInfo(global, &k, &e);
        QCOMPARE(known, global <= 414);
        if (known) {
            QCOMPARE(k, kind);
            QCOMPARE(int(e), element);
        }
    }

    void geqLimits_data()
    {
        // The console memory holds no channel of kGEQ, so its limit type reads 0 there.
        QTest::addColumn<int>("index");
        // Bands run from index 4 to 34, which makes 31 of them, and share the range -150 to 150.
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("first band") << 4 << -150 << 150;
        QTest::newRow("band 20") << 20 << -150 << 150;
        QTest::newRow("last band") << 34 << -150 << 150;
        QTest::newRow("not a band") << 37 << 0 << 0;
    }
    void geqLimits()
    {
        QFETCH(int, index);
        QFETCH(int, min);
        QFETCH(int, max);
        // States the condition the limits below depend on: the value at index 35, the limit type,
        // reads 0.
        QCOMPARE(m_server->getIndParam(kGEQ, 35, 0), 0);
        QCOMPARE(m_server->getIndParamMin(kGEQ, index, 0), min);
        // Outside the bands only the minimum is compared.
        if (index <= 34)
            QCOMPARE(m_server->getIndParamMax(kGEQ, index, 0), max);
    }

    void compressorKnee()
    {
        // The maximum of 5 below is expected while this value is 0 or 1. presetDefaults_data() has
        // a knee of 23 for compressor kind 3, so one knee range cannot serve all kinds.
        QCOMPARE(m_server->getIndParam(kInputComp, 3, 0) <= 1, true);
        QCOMPARE(m_server->getIndParamMax(kInputComp, 8, 0), 5);
        QCOMPARE(m_server->getIndParamMax(kBackupEffect, 46, 0), 20);
    }

    void altDefaults_data()
    {
        // Which parameters have an alternative default depends on both numbers: in element 34,
        // index 2 has one and index 3 has none.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("found");
        QTest::newRow("input fader") << 27 << 0 << true;
        QTest::newRow("aux send 2") << 34 << 2 << true;
        QTest::newRow("aux send 35") << 34 << 35 << true;
        QTest::newRow("aux 3") << 34 << 3 << false;
        QTest::newRow("bus to matrix 15") << 47 << 15 << true;
        QTest::newRow("aux to matrix 1") << 61 << 1 << true;
        QTest::newRow("stereo to matrix 2") << 83 << 2 << false;
        QTest::newRow("bus fader") << 42 << 0 << false;
    }
    void altDefaults()
    {
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(bool, found);
        // Starts at a value that neither outcome gives, so the test sees that the call writes the
        // result even when it finds nothing.
        std::int32_t value = -1;
        QCOMPARE(m_server->getIndParamAltDefault(element, index, 5, &value), found);
        // 0 goes with false, so callers have to look at the return value and not at the number.
        QCOMPARE(value, found ? 823 : 0);
    }

    void defaultsFromElement()
    {
        const CElement* e = m_server->memory()->GetElements()[kInputFader];
        // The element's default takes an index and no channel. The fader has no library preset
        // behind its default, unlike the parameters in presetDefaults().
        QCOMPARE(m_server->getIndParamDefault(kInputFader, 0, 0), e->GetIndParamDefault(0));
    }

    // A reset gives a gate, a compressor or a pan the value of the library preset that holds
    // it: the gate or compressor preset of the kind the channel runs (presets 1 "Gate", 2
    // "Ducking"; 1 "Comp", 2 "Expand", 3 "Compander(H)", 4 "Compander(S)"), the initial scene's
    // pan of the channel.
    void presetDefaults_data()
    {
        // Elements and parameters are given by name and looked up at run time, so the rows do not
        // depend on the numbering.
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("param");
        QTest::addColumn<QByteArray>("kindParam");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("expected");
        // Kinds count from 0 and presets from 1, so kind 1 is preset 2, "Ducking". Its threshold
        // of -190 differs from the -260 of preset 1, which shows that the channel's kind picks the
        // preset.
        QTest::newRow("ducking gate threshold")
            << QByteArray("kInputGate") << QByteArray("kGateThreshold") << QByteArray("kGateType")
            << 1 << 4 << -190;
        QTest::newRow("ducking gate attack")
            << QByteArray("kInputGate") << QByteArray("kGateAttack") << QByteArray("kGateType") << 1
            << 4 << 93;
        QTest::newRow("ducking gate hold") << QByteArray("kInputGate") << QByteArray("kGateHold")
                                           << QByteArray("kGateType") << 1 << 7 << 202;
        QTest::newRow("gate threshold") << QByteArray("kInputGate") << QByteArray("kGateThreshold")
                                        << QByteArray("kGateType") << 0 << 4 << -260;
        QTest::newRow("expander input compressor threshold")
            << QByteArray("kInputComp") << QByteArray("kCompThreshold") << QByteArray("kCompType")
            << 1 << 2 << -230;
        QTest::newRow("expander input compressor gain")
            << QByteArray("kInputComp") << QByteArray("kCompGain") << QByteArray("kCompType") << 1
            << 2 << 35;
        // Kind 2 is preset 3, "Compander(H)". The same kind is tried on bus and input compressors,
        // as the default has to be found whichever compressor element the channel belongs to.
        QTest::newRow("hard compander bus compressor gain")
            << QByteArray("kBusComp") << QByteArray("kCompGain") << QByteArray("kCompType") << 2
            << 3 << 180;
        QTest::newRow("hard compander bus compressor threshold")
            << QByteArray("kBusComp") << QByteArray("kCompThreshold") << QByteArray("kCompType")
            << 2 << 3 << -100;
        QTest::newRow("soft compander stereo compressor knee")
            << QByteArray("kStereoComp") << QByteArray("kCompKnee") << QByteArray("kCompType") << 3
            << 1 << 23;
        QTest::newRow("soft compander AUX compressor attack")
            << QByteArray("kAUXComp") << QByteArray("kCompAttack") << QByteArray("kCompType") << 3
            << 5 << 25;
        QTest::newRow("hard compander input compressor ratio")
            << QByteArray("kInputComp") << QByteArray("kCompRatio") << QByteArray("kCompType") << 2
            << 9 << 8;
        QTest::newRow("compressor release") << QByteArray("kAUXComp") << QByteArray("kCompRelease")
                                            << QByteArray("kCompType") << 0 << 6 << 37;
        // The initial scene is the console's: one that holds another pan gives that one.
        QTest::newRow("input pan of the initial scene")
            << QByteArray("kInputChannelPan") << QByteArray("kChannelPan") << QByteArray() << 0 << 6
            << 20;
    }
    void presetDefaults()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, param);
        QFETCH(QByteArray, kindParam);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, expected);
        // The lookups give a negative number for a name they do not know. The check below stops
        // the row there, before such a number is used as an index.
        const int e = NS_LookupUtility::globalElement(element.constData());
        const int index = NS_LookupUtility::parameterIndex(e, param.constData());
        QVERIFY(e >= 0 && index >= 0);
        // An empty kind parameter marks the pan row, whose default comes from a scene and not from
        // a preset chosen by kind.
        if (!kindParam.isEmpty()) {
            const int kindIndex = NS_LookupUtility::parameterIndex(e, kindParam.constData());
            QVERIFY(kindIndex >= 0);
            // The kind has to be in place before the default is asked for, because the default is
            // looked up by the kind the channel runs at that moment.
            QCOMPARE(m_server->setIndParam(e, kindIndex, channel, kind, TMemAPI::dirtyAllFlags(),
                                           TMemAPI::kPost),
                     0);
        } else {
            // The initial scene as a console whose own holds the pan.
            CLibraryBase* scenes = m_server->memory()->GetLibraries()[0];
            // The pan is set to the expected 20 first, so that the store below puts that value
            // into the scene.
            m_server->setIndParam(e, index, channel, expected, TMemAPI::dirtyAllFlags(),
                                  TMemAPI::kPost);
            // Writing is forced just around the store to number 0 and switched back at once, so
            // the rest of the test runs under normal protection.
            scenes->ForceWriteEnable(1);
            QCOMPARE(scenes->Store(0, 0, 1, CLibraryBase::kAllPlanes), 0);
            scenes->ForceWriteEnable(0);
            // Moves the live pan on to 25. A default of 20 can then only come from the stored
            // scene, not from the current value.
            m_server->setIndParam(e, index, channel, expected + 5, TMemAPI::dirtyAllFlags(),
                                  TMemAPI::kPost);
        }
        QCOMPARE(int(m_server->getIndParamDefault(e, index, channel)), expected);
        // Another channel of another kind keeps its own default.
        if (!kindParam.isEmpty() && kind != 0)
            QVERIFY(m_server->getIndParamDefault(e, index, channel + 1) != expected);
    }

    void sameValueChangesNothing()
    {
        // Reads the stored value so that the write below is certain to repeat it.
        const std::int32_t now = m_server->getIndParam(kInputFader, 0, 3);
        // The result is still 0: a write that changes nothing counts as a success, so callers
        // cannot tell from it whether the value moved.
        QCOMPARE(
            m_server->setIndParam(kInputFader, 0, 3, now, TMemAPI::dirtyAllFlags(), TMemAPI::kPost),
            0);
        QVERIFY(!m_server->documentDirty());
        // Looks at the whole element in all planes, although the write asked for all of them and
        // for posting. An unchanged value leaves no mark, so there is nothing to send.
        QCOMPARE(int(m_server->getElementDirty(kInputFader, TMemAPI::dirtyAllFlags())), 0);
    }

    void documentDirty_data()
    {
        // Element 266 is 258 + 8, so it belongs to the backup kind. Moving the selection there is
        // stored like any value but does not make the document need saving.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("input fader") << 27 << 0 << true;
        QTest::newRow("key select channel") << 266 << 24 << false;
    }
    void documentDirty()
    {
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(bool, dirty);
        const std::int32_t v = otherValue(element, index, 0);
        QCOMPARE(
            m_server->setIndParam(element, index, 0, v, TMemAPI::dirtyAllFlags(), TMemAPI::kPost),
            0);
        // Needed for the row that stays clean: it shows the write did happen, so the clear bit is
        // not the result of a refused write.
        QCOMPARE(m_server->getIndParam(element, index, 0), v);
        QCOMPARE(m_server->documentDirty(), dirty);
    }

    void effectPlayFlagNeverWritten()
    {
        const std::int32_t now = m_server->getIndParam(kBackupEffect, 2, 0);
        // Asks for the opposite of the stored flag. The call reports success although the flag
        // keeps its value and the document stays clean, so a caller has to read it back to find
        // out.
        QCOMPARE(m_server->setIndParam(kBackupEffect, 2, 0, now ? 0 : 1, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kPost),
                 0);
        QCOMPARE(m_server->getIndParam(kBackupEffect, 2, 0), now);
        QVERIFY(!m_server->documentDirty());
    }

    void sendPlane_data()
    {
        // 8191 has the thirteen low bits set; 8159 is 32 less, which leaves out bit 5, the
        // console-send plane. The first and last rows pass the same mask and differ in the post
        // action alone.
        QTest::addColumn<int>("post");
        QTest::addColumn<int>("planes");
        QTest::addColumn<bool>("marked");
        QTest::newRow("post 1") << 1 << 8191 << true;
        QTest::newRow("post 1, no send plane asked") << 1 << 8159 << true;
        QTest::newRow("post 0, send plane asked") << 0 << 8191 << false;
    }
    void sendPlane()
    {
        QFETCH(int, post);
        QFETCH(int, planes);
        QFETCH(bool, marked);
        QSignalSpy alerted(relayOf(kInputFader, 0, 3), &TObserverProxy::trigger);
        // The value 600 has to differ from the fader's starting value, or the write would change
        // nothing and raise no alert.
        QCOMPARE(m_server->setIndParam(kInputFader, 0, 3, 600, std::uint32_t(planes),
                                       static_cast<TMemAPI::EPostAction>(post)),
                 0);
        // The post action decides this plane, whatever the mask says: posting sets it unasked, and
        // not posting drops it though asked.
        QCOMPARE(bool(m_server->getIndParamDirty(kInputFader, 0, 3, TMemAPI::hvFlags(), 0)),
                 marked);
        QCOMPARE(alerted.count(), 1);
    }

    void keySelectSendFollowsPreference_data()
    {
        // The preference key goes with the index: key 2 governs the channel at index 24, key 4 the
        // layer at index 23.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("preference");
        QTest::addColumn<bool>("marked");
        QTest::newRow("channel, send on") << 24 << 2 << 1 << true;
        QTest::newRow("channel, send off") << 24 << 2 << 0 << false;
        QTest::newRow("layer, send on") << 23 << 4 << 1 << true;
        QTest::newRow("layer, send off") << 23 << 4 << 0 << false;
    }
    void keySelectSendFollowsPreference()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, preference);
        QFETCH(bool, marked);
        // Set before the write, because the write consults it when deciding on the console-send
        // mark.
        m_server->preferences().setProperty(key, preference);
        const std::int32_t v = otherValue(kBackupKeySelect, index, 0);
        m_server->setIndParam(kBackupKeySelect, index, 0, v, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kPost);
        // With sending off the selection still changes in the model; the preference holds back the
        // message alone.
        QCOMPARE(m_server->getIndParam(kBackupKeySelect, index, 0), v);
        QCOMPARE(
            bool(m_server->getIndParamDirty(kBackupKeySelect, index, 0, TMemAPI::hvFlags(), 0)),
            marked);
    }

    void consoleInputIsNotSentBack()
    {
        // Input fader, channel 3, value 700 = 0x2BC: groups 00 00 05 3C.
        const Bytes message = fromList(
            {0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C, 0x00, 0x03, 0x00, 0x00, 0x05, 0x3C, 0xF7});
        QSignalSpy alerted(relayOf(kInputFader, 0, 3), &TObserverProxy::trigger);
        // The value comes in 7-bit groups, high group first: 5 * 128 + 60 = 700.
        m_server->read(int(message.size()), message.data());
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 3), 700);
        QVERIFY(m_server->documentDirty());
        // A mark here would send the value straight back to the console it came from.
        QCOMPARE(int(m_server->getIndParamDirty(kInputFader, 0, 3, TMemAPI::hvFlags(), 0)), 0);
        // The observers hear of it directly; the console-send plane stays clear.
        QCOMPARE(alerted.count(), 1);
    }

    void writeReachesTransport_data()
    {
        // The device number is the lower half of the third byte: device 5 turns 0x10 into 0x15.
        // Values are split into 7-bit groups, so 823 is 6 * 128 + 55, sent as 06 37.
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("bytes");
        // Kind 1, element 27 sent as 28; 823 = 0x337: groups 00 00 06 37.
        QTest::newRow("input fader")
            << 0 << 27 << 0 << 3 << 823 << QList<int>{0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x01, 0x1C,
                                                      0x00, 0x03, 0x00, 0x00, 0x06, 0x37, 0xF7};
        // Kind 4, element 35 sent as 36, model byte 0x1A; device 5 in the status byte.
        QTest::newRow("sampling frequency, device 5")
            << 5 << 293 << 0 << 0 << 2 << QList<int>{0xF0, 0x43, 0x15, 0x3E, 0x1A, 0x04, 0x24,
                                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xF7};
    }
    void writeReachesTransport()
    {
        QFETCH(int, device);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(QList<int>, bytes);
        // Preference 1 is the device number. It is set before the write, so the message built for
        // that write carries it.
        m_server->preferences().setProperty(1, device);
        m_server->assignTransport(makeTransport());
        QCOMPARE(m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllFlags(),
                                       TMemAPI::kPost),
                 0);
        // The notification task sends; it is made on the Qt thread, so events must run.
        QTRY_COMPARE(sentCount(), std::size_t(1));
        QCOMPARE(m_sent[0], fromList(bytes));
        // The mark is cleared once the message has gone out; if it stayed, the next scan would
        // send the same value again.
        QCOMPARE(int(m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 0)),
                 0);
    }

    void postZeroSendsNothing()
    {
        m_server->assignTransport(makeTransport());
        m_server->setIndParam(kInputFader, 0, 3, 500, TMemAPI::dirtyAllFlags(), TMemAPI::kNoPost);
        // Lets the notification task run. Without the wait the count would be 0 even if a message
        // were on its way.
        QTest::qWait(50);
        QCOMPARE(sentCount(), std::size_t(0));
        QCOMPARE(m_server->getIndParam(kInputFader, 0, 3), 500);
    }

    void marksWaitForTransport()
    {
        m_server->setIndParam(kInputFader, 0, 3, 823, TMemAPI::dirtyAllFlags(), TMemAPI::kPost);
        // The task gets time to run without a transport. It must leave the mark in place, or the
        // change would be lost to the console.
        QTest::qWait(50);
        QCOMPARE(sentCount(), std::size_t(0));
        m_server->assignTransport(makeTransport());
        // Nothing writes again after the transport is assigned, so the message comes from the mark
        // that was waiting.
        QTRY_COMPARE(sentCount(), std::size_t(1));
        QCOMPARE(int(m_server->getIndParamDirty(kInputFader, 0, 3, TMemAPI::hvFlags(), 0)), 0);
    }

    void portPreferencesReachTransport()
    {
        // The transport comes before the preferences here, so the test covers a change of port on
        // a transport already in use.
        m_server->assignTransport(makeTransport());
        const QUuid in = QUuid::createUuid();
        const QUuid out = QUuid::createUuid();
        // Preference 9 is the input port and 10 the output, both stored as the text form of the
        // id. The ids are compared without running events, so they must reach the transport during
        // setProperty().
        m_server->preferences().setProperty(9, in.toString());
        m_server->preferences().setProperty(10, out.toString());
        QCOMPARE(m_in, in);
        QCOMPARE(m_out, out);
    }

    void faderCurves_data()
    {
        // The ends of a fader's travel are the same on both scales. An element without a fader
        // curve passes its value through, so 77 stays 77.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("linear");
        QTest::newRow("bus fader top") << int(kBusFader) << 1023 << 1023;
        QTest::newRow("bus fader zero") << int(kBusFader) << 0 << 0;
        QTest::newRow("input fader zero") << int(kInputFader) << 0 << 0;
        QTest::newRow("not a fader") << int(kGEQ) << 77 << 77;
    }
    void faderCurves()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(int, linear);
        QCOMPARE(TMemAPI::FaderConvertNonLinearToLinear(element, 0, value), linear);
        // Converts the expected result back and must arrive at the row's value, so the two
        // conversions are inverse to each other at these points.
        QCOMPARE(TMemAPI::FaderConvertLinearToNonLinear(element, 0, linear), value);
    }

    void layerPositionRoundTrip_data()
    {
        // Layer 1 adds 16 to the position (15 gives 31) and layer 2 adds 40 (3 gives 43). Position
        // 17 of layer 0 is a stereo strip of two serial numbers: 32 + 2 * (17 - 16) = 34.
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("serial");
        QTest::newRow("layer 0") << 0 << 5 << 5;
        QTest::newRow("layer 1") << 1 << 15 << 31;
        QTest::newRow("aux") << 2 << 3 << 43;
        QTest::newRow("bus") << 2 << 9 << 49;
        QTest::newRow("stereo input") << 0 << 17 << 34;
    }
    void layerPositionRoundTrip()
    {
        QFETCH(int, layer);
        QFETCH(int, position);
        QFETCH(int, serial);
        // The result is wider than the serial number, which sits in its low 32 bits. The mask
        // removes the rest before the comparison.
        const int s =
            int(TMemAPI::new_layerPos2Channel(layer, position, nullptr, nullptr) & 0xFFFFFFFF);
        QCOMPARE(s, serial);
        // The way back gives the position alone; the layer has to be asked for separately.
        QCOMPARE(TMemAPI::new_channel2LayerPos2(s, nullptr, nullptr), position);
    }

    void channelStepping_data()
    {
        // Serial numbers from 58 on are remote-layer strips: they go to the remote layer's
        // own index of the key-select element, and the selected channel stays.
        QTest::addColumn<int>("start");
        // A remoteValue of -1 means the step stays among the ordinary channels, so the remote
        // selection is left out of the row.
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("remoteValue");
        QTest::newRow("next from 5") << 5 << true << 6 << 1 << 0 << -1;
        QTest::newRow("next from 31") << 31 << true << 32 << 1 << 2 << -1;
        // Position 15 of the remote layer, but the model keeps the remote selections as one
        // bit, and the element clamps the write to it.
        QTest::newRow("prev from 0 selects 73") << 0 << false << 0 << 0 << 3 << 1;
        QTest::newRow("next from 57 selects 58") << 57 << true << 57 << 0 << 3 << 0;
    }
    void channelStepping()
    {
        QFETCH(int, start);
        QFETCH(bool, forward);
        QFETCH(int, channel);
        QFETCH(int, emitted);
        QFETCH(int, layer);
        QFETCH(int, remoteValue);
        // Sets the starting channel without posting and without the console-send plane, then
        // checks below that the server has taken it over.
        m_server->setIndParam(kBackupKeySelect, 24, 0, start, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        // Puts the opposite of the expected bit in first, so that a step which wrote nothing would
        // be noticed.
        if (remoteValue >= 0)
            m_server->setIndParam(kBackupKeySelect, 25, 0, remoteValue == 0 ? 1 : 0,
                                  TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        QCOMPARE(m_server->currentChannel(), start);
        // Attached after the start value is set, so only the step itself is counted.
        QSignalSpy changed(m_server.get(), &TMemAPIBasic::channelChanged);
        forward ? m_server->nextChannel() : m_server->prevChannel();
        QCOMPARE(m_server->currentChannel(), channel);
        // A step to a remote strip leaves the channel as it was and therefore emits nothing,
        // though the layer does change to 3.
        QCOMPARE(int(changed.count()), emitted);
        QCOMPARE(m_server->internalLayer(), layer);
        if (remoteValue >= 0)
            QCOMPARE(m_server->getIndParam(kBackupKeySelect, 25, 0), remoteValue);
    }

    void outputPatchDefaults()
    {
        m_server->outPatchAutoSetup();
        QCOMPARE(m_server->getIndParam(109, 11, 1), 4);
        // Elements 109, 110 and 116 are numbers 4, 5 and 11 of the patch kind, which starts at
        // 105. The three values sample different elements, since one call fills them all.
        QCOMPARE(m_server->getIndParam(110, 0, 3), 12);
        QCOMPARE(m_server->getIndParam(116, 0, 1), 30);
    }

    void serialNumbers_data()
    {
        // The translation swaps the AUX and bus blocks: AUX 1 goes from 40 to 48 and bus 8 from 55
        // to 47. The normal number counts within the strip's own group, so 60 is 60 - 58 = 2 and
        // 85 is 3 in a group starting at 82.
        QTest::addColumn<int>("serial");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("translated");
        QTest::newRow("mono") << 7 << 1 << 7 << 7;
        QTest::newRow("stereo input") << 35 << 2 << 35 << 35;
        QTest::newRow("aux 1") << 40 << 4 << 0 << 48;
        QTest::newRow("bus 8") << 55 << 3 << 7 << 47;
        QTest::newRow("stereo R") << 57 << 6 << 1 << 57;
        QTest::newRow("remote") << 60 << 7 << 2 << 0;
        QTest::newRow("further") << 85 << 8 << 3 << 0;
    }
    void serialNumbers()
    {
        QFETCH(int, serial);
        QFETCH(int, type);
        QFETCH(int, normal);
        QFETCH(int, translated);
        QCOMPARE(TMemAPI::new_getChType(serial, nullptr), type);
        QCOMPARE(TMemAPI::new_normalizeCh(serial), normal);
        QCOMPARE(TMemAPI::new_translateChannel(serial), translated);
    }
    void hostAppName() { QCOMPARE(m_server->hostAppName(), QStringLiteral("Briscai")); }

    // Types this console cannot load into a unit.
    void hugeEffectTypes_data()
    {
        // Units count from 0, so unit 3 is the fourth. A huge value of 1 means the type cannot be
        // loaded there; types 52 and 67 can be once their add-on is enabled.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("addOnEnabled");
        QTest::addColumn<int>("huge");
        QTest::newRow("standard type") << 0 << 0 << 0 << 0;
        QTest::newRow("units 1 and 2 type on unit 4") << 3 << 18 << 0 << 0;
        QTest::newRow("unit 5") << 4 << 0 << 0 << 1;
        QTest::newRow("type past 67") << 0 << 68 << 0 << 1;
        QTest::newRow("not available 43") << 1 << 43 << 0 << 1;
        QTest::newRow("not available 51") << 1 << 51 << 0 << 1;
        QTest::newRow("not available 64") << 1 << 64 << 0 << 1;
        QTest::newRow("add-on not enabled") << 0 << 52 << 0 << 1;
        QTest::newRow("add-on enabled") << 0 << 52 << 1 << 0;
        QTest::newRow("last add-on enabled") << 2 << 67 << 1 << 0;
    }
    void hugeEffectTypes()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(int, addOnEnabled);
        QFETCH(int, huge);
        // The type serves as the channel of the add-on element, so each add-on type has a flag of
        // its own. It must be set before the check, which reads it.
        m_server->memory()->GetElements()[kEffectAddOnEnable]->SetIndParam(std::uint32_t(type), 0,
                                                                           addOnEnabled, 0);
        QCOMPARE(int(m_server->chkHugeFxType(std::uint8_t(unit), std::uint8_t(type))), huge);
    }

    // Without the console, the word clock master sets the model's sampling frequency; nothing
    // is sent.
    void sampleFrequencyFromTheWordClock_data()
    {
        // The first four clock codes equal their frequency codes. Any source without a frequency
        // of its own, such as 6, falls back to 1, which is 48 kHz.
        QTest::addColumn<int>("clock");
        QTest::addColumn<int>("fs");
        QTest::newRow("44.1 kHz") << 0 << 0;
        QTest::newRow("48 kHz") << 1 << 1;
        QTest::newRow("88.2 kHz") << 2 << 2;
        QTest::newRow("96 kHz") << 3 << 3;
        QTest::newRow("another source") << 6 << 1;
    }
    void sampleFrequencyFromTheWordClock()
    {
        QFETCH(int, clock);
        QFETCH(int, fs);
        m_server->assignTransport(makeTransport());
        // Written straight to the element, past the server, so this preparation does not itself go
        // through the posting logic being tested.
        m_server->memory()->GetElements()[kSetupDIOParam]->SetIndParam(0, 0, clock, 0);
        // Starts from a frequency other than the expected one, 2 when 3 is expected and 3
        // otherwise, so setupSampleFreq() has to change it for the row to pass.
        m_server->setIndParam(kBackupCurrentFs, 0, 0, fs == 3 ? 2 : 3, TMemAPI::dirtyAllFlags(),
                              TMemAPI::kNoPost);
        m_server->setupSampleFreq();
        QCOMPARE(m_server->getIndParam(kBackupCurrentFs, 0, 0), fs);
        // Sends whatever is marked at once rather than waiting for the task. A count of 0 then
        // means that nothing was marked, not that it was late.
        m_server->sendDirtyChanges();
        QCOMPARE(sentCount(), std::size_t(0));
    }
    void consoleAnsweringKeepsItsFrequency()
    {
        const Bytes online = fromList({0xF0, 0x43, 0x10, 0x3E, 0x1A, 0x7F, 0xF7});
        // This message counts as the console answering. It has to be read before
        // setupSampleFreq(), which then leaves the frequency to the console.
        m_server->read(int(online.size()), online.data());
        m_server->memory()->GetElements()[kSetupDIOParam]->SetIndParam(0, 0, 3, 0);
        m_server->setupSampleFreq();
        // The clock code 3 would have set 3, as in the test above; 1 is the value a new server
        // starts with, so it was left alone.
        QCOMPARE(m_server->getIndParam(kBackupCurrentFs, 0, 0), 1);
    }

    // A pair copy takes the source's values, tells the console and marks the document.
    void pairCopy()
    {
        m_server->assignTransport(makeTransport());
        CElement* eq = m_server->memory()->GetElements()[kInputEQ];
        // Takes the maximum, or the minimum if channel 6 is at its maximum already, so that the
        // source value is a change in either case.
        const std::int32_t source = eq->GetIndParamMax(0) == eq->GetIndParam(6, 0)
                                        ? eq->GetIndParamMin(0)
                                        : eq->GetIndParamMax(0);
        eq->SetIndParam(6, 0, source, 0);
        // Makes sure the copy has something to do: with equal channels the check after it would
        // pass without any copying.
        QVERIFY(eq->GetIndParam(7, 0) != source);
        QCOMPARE(m_server->pairCopy(kInputPair, 6, 7, 0), 0);
        QCOMPARE(eq->GetIndParam(7, 0), source);
        QVERIFY(m_server->documentDirty());
        // At least one, as the copy may bring further messages with it. The check below therefore
        // searches all of them and does not rely on their order.
        QTRY_VERIFY(sentCount() >= 1);
        // Here the byte after 7F is 11, not a plain parameter kind. The two channels follow as
        // byte pairs, source 00 06 and then destination 00 07.
        QVERIFY(m_sent.contains(
            fromList({0xF0, 0x43, 0x10, 0x3E, 0x7F, 0x11, 0x00, 0x00, 0x06, 0x00, 0x07, 0xF7})));
    }
};

// Supplies the application object that QPixmap and the event-driven waits need. The generated
// include after it is required because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(tst_MemAPIParams)
#include "tst_memapiparams.moc"
