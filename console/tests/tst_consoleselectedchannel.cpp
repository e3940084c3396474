// What the selected-channel window needs of the console: every parameter it binds, for each
// channel kind, travels both ways between the editor's server and the emulated console; the
// console's channel selection reaches the server and the observers the window follows it by;
// the channel meters it shows answer as a console's do, gain reduction resting at the top.
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "memory/CMixerMemory.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "server/TMemProxyBasic.h"

#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using namespace ConsoleLink;

// An observer as the window's notifiers are: counts the reloads of its parameter.
class Watcher : public QObject, public TMemProxyBasic
{
public:
    std::atomic<int> reloads{0};
    void assignServer(TMemAPIBasic*, int) override {}
    void process(const UINT8*, int, UInt32) override { ++reloads; }
    QObject* proxyObject() override { return this; }
};

struct Address
{
    NS_LookupUtility::element_s element{};
    int global = -1;
};

bool resolve(const QByteArray& element, const QByteArray& param, Address& out)
{
    if (!NS_LookupUtility::lookup(out.element, element.constData(),
                                  param.isEmpty() ? nullptr : param.constData()))
        return false;
    out.global = NS_LookupUtility::globalElement(out.element.kind, out.element.element);
    return out.global >= 0;
}

// given: "element param channel value" set at the console first, or nothing.
void addRows(const char* element, const QList<QByteArray>& params, int channel,
             const QByteArray& given = QByteArray())
{
    for (const QByteArray& param : params)
        QTest::newRow(
            QByteArray(element + QByteArray(" ") + param + " ch" + QByteArray::number(channel))
                .constData())
            << QByteArray(element) << param << channel << given;
}

QList<QByteArray> numbered(const char* stem, int first, int last, const char* tail = "")
{
    QList<QByteArray> out;
    for (int n = first; n <= last; ++n)
        out << QByteArray(stem) + QByteArray::number(n) + tail;
    return out;
}

} // namespace

class tst_ConsoleSelectedChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<Link> m_link;

    // A value within the parameter's range that neither end holds yet, other than avoid.
    bool freshValue(const Address& a, int channel, std::int32_t avoid, std::int32_t* out) const
    {
        const CElement* e = m_console->memory().GetElements()[a.global];
        const std::int32_t lo = e->GetIndParamMin(a.element.index, std::uint32_t(channel));
        const std::int32_t hi = e->GetIndParamMax(a.element.index, std::uint32_t(channel));
        const std::int32_t held =
            m_console->value(a.global, a.element.index, std::uint32_t(channel));
        const std::int32_t seen = m_server->getIndParam(a.global, a.element.index, channel);
        // Near the bottom first: some ranges narrow by the rules (a knee by the compressor type).
        for (const std::int32_t v : {lo + 1, lo, hi, hi - 1, (lo + hi) / 2}) {
            if (v >= lo && v <= hi && v != held && v != seen && v != avoid) {
                *out = v;
                return true;
            }
        }
        return false;
    }

private slots:
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<Link>(*m_server, *m_console);
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    void boundParameterTravelsBothWays_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("given");
        const QList<QByteArray> eq{"kEQMode", "kEQOn",      "kEQLowG",    "kEQLowMidG", "kEQHiMidG",
                                   "kEQHiG",  "kEQLowQ",    "kEQLowMidQ", "kEQHiMidQ",  "kEQHiQ",
                                   "kEQLowF", "kEQLowMidF", "kEQHiMidF",  "kEQHiF"};
        const QList<QByteArray> comp{"kCompThreshold", "kCompRatio",  "kCompKnee", "kCompAttack",
                                     "kCompRelease",   "kCompGain",   "kCompType", "kCompOn",
                                     "kCompLink",      "kCompLocComp"};
        const QList<QByteArray> insert{"kInsertLocInsertFirst", "kInsertOn", "kInsertLocInsert"};
        // Input channel 4 (flat number 3).
        addRows("kInputGate",
                {"kGateThreshold", "kGateRange", "kGateAttack", "kGateHold", "kGateDecay",
                 "kGateOn", "kGateLink"},
                3);
        addRows("kInputEQ", eq, 3);
        addRows("kInputAttenuator", {"kAtt"}, 3);
        addRows("kInputComp", comp, 3);
        addRows("kInputInsert", insert, 3);
        addRows("kChannelInsertInput", {""}, 3);
        addRows("kInputDelay", {"kInDelayMix", "kInDelayFBGain", "kInDelayOn", "kInDelayTime"}, 3);
        addRows("kInputPhase", {"kPhase"}, 3);
        addRows("kChannelInput", {"kChannelIn"}, 3);
        addRows("kInputChannelPan", {""}, 3);
        addRows("kInputAUX", numbered("kAUX", 1, 12, "Level"), 3);
        addRows("kInputAUX", numbered("kAUX", 1, 12, "On"), 3);
        addRows("kInputAUX", numbered("kAUX", 1, 12, "Pre"), 3);
        addRows("kInputRouting", numbered("kRoutingBus", 1, 8), 3);
        addRows("kInputRouting", {"kRoutingPan", "kRoutingStereo", "kRoutingDirect"}, 3);
        addRows("kInputGroup", numbered("kInGroupFader", 1, 8), 3);
        addRows("kInputGroup", numbered("kInGroupMute", 1, 8), 3);
        addRows("kInputPair", {"kPair"}, 3);
        addRows("kInputChannelOn", {""}, 3);
        addRows("kInputFader", {""}, 3);
        addRows("kSetupSoloChOn", {"kSoloChOn"}, 3);
        addRows("kDirectOut", {"kDirectOutIndex"}, 3);
        addRows("kInputAutoStatus", {"kAutoStatus"}, 3);
        // A stereo input's left half (flat number 34, input element channel 34).
        addRows("kInputEQ", {"kEQLowG"}, 34);
        addRows("kInputFader", {""}, 34);
        // Bus 3.
        addRows("kBusEQ", eq, 2);
        addRows("kBusAttenuator", {"kAtt"}, 2);
        addRows("kBusComp", comp, 2);
        addRows("kBusInsert", insert, 2);
        addRows("kBusInsertInput", {""}, 2);
        addRows("kBusDelay", {"", "kOutDelayTime"}, 2);
        addRows("kBusToStereo", {"kBusToStereoLevel", "kBusToStereoPan", "kBusToStereoOn"}, 2);
        addRows("kBusOutGroup", numbered("kBusGroupFader", 1, 4), 2);
        addRows("kBusOutGroup", numbered("kBusGroupMute", 1, 4), 2);
        addRows("kBusPair", {"kPair"}, 2);
        addRows("kBusChannelOn", {""}, 2);
        addRows("kBusFader", {""}, 2);
        addRows("kBusAutoStatus", {"kAutoStatus"}, 2);
        // AUX 6.
        addRows("kAUXEQ", {"kEQHiG", "kEQOn"}, 5);
        addRows("kAUXComp", {"kCompThreshold", "kCompType"}, 5);
        addRows("kAUXInsert", {"kInsertOn"}, 5);
        addRows("kAUXInsertInput", {""}, 5);
        addRows("kAUXDelay", {"", "kOutDelayTime"}, 5);
        addRows("kAUXOutGroup", {"kBusGroupFader2", "kBusGroupMute4"}, 5);
        addRows("kAUXPair", {"kPair"}, 5);
        addRows("kAUXChannelOn", {""}, 5);
        addRows("kAUXFader", {""}, 5);
        addRows("kAUXAutoStatus", {"kAutoStatus"}, 5);
        // The matrix sends and balance are not rows: this console has no matrix channels (its
        // matrix elements hold none), and the window drops the matrix items of its addresses.
        // The stereo master, left.
        addRows("kStereoEQ", {"kEQLowF", "kEQOn"}, 0);
        addRows("kStereoComp", {"kCompRatio"}, 0);
        addRows("kStereoInsert", {"kInsertLocInsert"}, 0);
        addRows("kStereoInsertInput", {""}, 0);
        addRows("kStereoDelay", {"", "kOutDelayTime"}, 0);
        addRows("kStereoBalance", {"kBalance"}, 0);
        addRows("kStereoOutGroup", {"kBusGroupFader1", "kBusGroupMute1"}, 0);
        addRows("kStereoChannelOn", {""}, 0);
        addRows("kStereoFader", {""}, 0);
        addRows("kStereoAutoStatus", {"kAutoStatus"}, 0);
        // What the window's handlers and the AUX and insert-out parts read and write: gate
        // key-in and type, the AUX pans of a stereo send, the AUX type and follow-surround pairs,
        // the outputs an insert can patch to, solo, pair mode, the channel name, DSP on.
        addRows("kInputGate", {"kGateKeyIn", "kGateKeyCh", "kGateKeyAUX", "kGateType"}, 3);
        // (A send's pan exists while its AUX pair is paired, follow surround for a pair.)
        const char* const pans[] = {"kAUX0102Pan", "kAUX0304Pan", "kAUX0506Pan", "kAUX0708Pan"};
        for (int k = 0; k < 4; ++k)
            addRows("kInputAUXPan", {pans[k]}, 3,
                    "kAUXPair kPair " + QByteArray::number(2 * k) + " 1");
        addRows("kAUXType", {"kAUXTypeIndex"}, 5);
        addRows("kAUXPair", {"kPairFS"}, 4, "kSceneSurroundMode kSurroundMode 0 2");
        addRows("kSlotOutput", {"kSlotOut1"}, 0);
        addRows("kOmniOutput", {"kOmniOut"}, 0);
        addRows("kEffectInput", {"kEffectIn1"}, 0);
        addRows("kDigital2trOut", {"kDigital2trOutIndex"}, 0);
        addRows("kSetupSolo", {"kSoloStatus"}, 0);
        addRows("kSetupSoloChOn", {"kSoloChSafe", "kSoloChTotalOn"}, 3);
        addRows("kBackupSolo", {"kSoloGlobal"}, 0);
        addRows("kScenePairMode", {"kPairMode"}, 0);
        addRows("kInputChannelName", {"kChannelNameShort1"}, 3);
        // The solo of a master, and the channel selection itself.
        addRows("kSetupSoloMasterOn", {""}, 0);
        addRows("kBackupKeySelect", {"kKeySelectSelCh"}, 0);
    }

    void boundParameterTravelsBothWays()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, param);
        QFETCH(int, channel);
        QFETCH(QByteArray, given);
        if (!given.isEmpty()) {
            const QList<QByteArray> g = given.split(' ');
            QVERIFY(
                m_console->set(g[0].constData(), g[1].constData(), g[2].toUInt(), g[3].toInt()));
        }
        Address a;
        QVERIFY2(resolve(element, param, a), "the console does not know the parameter");
        const std::uint32_t index = a.element.index;

        // A change at the console reaches the editor's server.
        std::int32_t v = 0;
        QVERIFY(freshValue(a, channel, 0x7FFFFFFF, &v));
        QVERIFY(m_console->set(element.constData(), param.isEmpty() ? nullptr : param.constData(),
                               std::uint32_t(channel), v));
        QCOMPARE(m_console->value(a.global, index, std::uint32_t(channel)), v);
        QVERIFY(
            runHostLoopUntil([&] { return m_server->getIndParam(a.global, index, channel) == v; }));

        // The window's write (the bound objects' kind-addressed write) reaches the console.
        std::int32_t w = 0;
        QVERIFY(freshValue(a, channel, v, &w));
        QCOMPARE(m_server->setIndParam(a.element.kind, a.element.element, int(index), channel, w,
                                       TMemAPIBasic::dirtyAllFlags()),
                 0);
        QVERIFY(runHostLoopUntil(
            [&] { return m_console->value(a.global, index, std::uint32_t(channel)) == w; }));
    }

    // The DSP on states the window reads follow the channel on switch at the console; the
    // console tells the editor of the derived change too.
    void derivedDspOnReachesTheEditor_data()
    {
        QTest::addColumn<QByteArray>("on");
        QTest::addColumn<QByteArray>("dsp");
        QTest::addColumn<int>("channel");
        QTest::newRow("input 4") << QByteArray("kInputChannelOn")
                                 << QByteArray("kInputChannelDSPOn") << 3;
        QTest::newRow("stereo right")
            << QByteArray("kStereoChannelOn") << QByteArray("kStereoChannelDSPOn") << 1;
    }

    void derivedDspOnReachesTheEditor()
    {
        QFETCH(QByteArray, on);
        QFETCH(QByteArray, dsp);
        QFETCH(int, channel);
        Address d;
        QVERIFY(resolve(dsp, "", d));
        const auto ch = std::uint32_t(channel);
        for (const std::int32_t v : {0, 1}) {
            QVERIFY(m_console->set(on.constData(), nullptr, ch, v));
            QCOMPARE(m_console->value(d.global, d.element.index, ch), v);
            QVERIFY(runHostLoopUntil(
                [&] { return m_server->getIndParam(d.global, d.element.index, channel) == v; }));
        }
    }

    void consoleSelectionReachesTheWindowsObserver_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("input 1") << 0;
        QTest::newRow("input 32") << 31;
        QTest::newRow("stereo input 2 right") << 35;
        QTest::newRow("AUX 5") << 44;
        QTest::newRow("bus 3") << 50;
        QTest::newRow("stereo master right") << 57;
        QTest::newRow("stereo master left") << 56;
    }

    void consoleSelectionReachesTheWindowsObserver()
    {
        QFETCH(int, selected);
        Address a;
        QVERIFY(resolve("kBackupKeySelect", "kKeySelectSelCh", a));
        Watcher watcher;
        const auto key = TMemAPIBasic::buildUniqueKey(a.global, a.element.index, 0);
        m_server->registerObserver(&watcher, key);
        // From somewhere else first, so that the selection is a change whatever the start.
        const int other = selected == 0 ? 1 : 0;
        QVERIFY(m_console->set("kBackupKeySelect", "kKeySelectSelCh", 0, other));
        QVERIFY(runHostLoopUntil(
            [&] { return m_server->getIndParam(a.global, a.element.index, 0) == other; }));
        const int before = watcher.reloads;
        QVERIFY(m_console->set("kBackupKeySelect", "kKeySelectSelCh", 0, selected));
        QVERIFY(runHostLoopUntil([&] {
            return m_server->getIndParam(a.global, a.element.index, 0) == selected &&
                   watcher.reloads > before;
        }));
        m_server->unregisterObserver(&watcher, key);
    }

    // A change the console's rules refuse is no success: the follow-surround switch of an AUX
    // pair beyond the surround mode's front pairs. Where the mode has the pair, it is.
    void refusedChangeIsNoSuccess()
    {
        m_link.reset();
        std::vector<Bytes> sent;
        m_console->setSink([&sent](const Bytes& m) { sent.push_back(m); });
        QCOMPARE(m_console->value("kSceneSurroundMode", "kSurroundMode", 0), 0);
        QVERIFY(!m_console->set("kAUXPair", "kPairFS", 4, 1));
        QCOMPARE(m_console->value("kAUXPair", "kPairFS", 4), 0);
        QVERIFY(sent.empty());
        // A value the console already holds is still a success that sends nothing.
        QVERIFY(m_console->set("kAUXPair", "kPairFS", 4, 0));
        QVERIFY(sent.empty());

        QVERIFY(m_console->set("kSceneSurroundMode", "kSurroundMode", 0, 2));
        sent.clear();
        QVERIFY(m_console->set("kAUXPair", "kPairFS", 4, 1));
        QCOMPARE(m_console->value("kAUXPair", "kPairFS", 4), 1);
        QCOMPARE(m_console->value("kAUXPair", "kPairFS", 5), 1);
        QVERIFY(sent.size() >= 2);
        m_console->setSink(nullptr);
    }

    void channelGainReductionRestsAtTheTop_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("point");
        QTest::addColumn<QByteArray>("fader");
        QTest::addColumn<QByteArray>("on");
        QTest::newRow("input compressor")
            << 0 << 3 << QByteArray("kInputFader") << QByteArray("kInputChannelOn");
        QTest::newRow("input gate")
            << 0 << 5 << QByteArray("kInputFader") << QByteArray("kInputChannelOn");
        QTest::newRow("bus compressor")
            << 1 << 3 << QByteArray("kBusFader") << QByteArray("kBusChannelOn");
        QTest::newRow("AUX compressor")
            << 2 << 3 << QByteArray("kAUXFader") << QByteArray("kAUXChannelOn");
        QTest::newRow("stereo compressor")
            << 4 << 3 << QByteArray("kStereoFader") << QByteArray("kStereoChannelOn");
    }

    void channelGainReductionRestsAtTheTop()
    {
        QFETCH(int, kind);
        QFETCH(int, point);
        QFETCH(QByteArray, fader);
        QFETCH(QByteArray, on);
        m_link.reset();
        CEmulatedConsole& console = *m_console;
        Address f;
        QVERIFY(resolve(fader, "", f));
        const CElement* e = console.memory().GetElements()[f.global];
        const std::int32_t full = e->GetIndParamMax(0, 1);
        const std::int32_t closed = e->GetIndParamMin(0, 1);
        QVERIFY(console.set(fader.constData(), nullptr, 1, full));
        QVERIFY(console.set(on.constData(), nullptr, 1, 1));
        QVERIFY(console.set(fader.constData(), nullptr, 0, closed));
        const auto k = std::uint8_t(kind);
        const auto p = std::uint8_t(point);
        std::int32_t deepest = 4095;
        for (std::int64_t t = 0; t < 4000; t += 50) {
            // An open channel reduces a little and moves; never beyond the top.
            const std::int32_t open = console.movingMeterLevel(k, p, 1, t);
            QVERIFY2(open >= 3600 && open <= 4095, qPrintable(QString::number(open)));
            deepest = std::min(deepest, open);
            // A closed fader lets nothing through to reduce.
            QCOMPARE(console.movingMeterLevel(k, p, 0, t), 4095);
        }
        QVERIFY(deepest < 4000);
        // Nor does a channel switched off.
        QVERIFY(console.set(on.constData(), nullptr, 1, 0));
        for (std::int64_t t = 0; t < 4000; t += 130)
            QCOMPARE(console.movingMeterLevel(k, p, 1, t), 4095);
        // The level points of the same channel still fall silent, as before.
        QCOMPARE(console.movingMeterLevel(k, 0, 1, 1000), 0);
    }
};

APPSERVER_TEST_MAIN(tst_ConsoleSelectedChannel)
#include "tst_consoleselectedchannel.moc"
