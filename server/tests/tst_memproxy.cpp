// The binding mix-in: the named-address grammar, the choice of element, index and console
// channel for a window channel, showing and hiding of bound widgets, and the writes and
// reads of a bound object.
#include "ElementNumbers.h"
#include "server/TMemAPIBasic.h"
#include "server/TMemProxy.h"

#include <QWidget>
#include <QtTest>

#include <map>
#include <tuple>
#include <vector>

namespace {

// Global element numbers and parameter indexes, from the console's element table.
constexpr int kEffectParam12 = 27;
// Also the base index in the "#" rows below, where parse stores it as -1000 - 2 = -1002 in the
// range's index field.
constexpr int kAUX1Level = 2;
constexpr int kAUX2On = 3;
constexpr int kKeySelectLayer = 23;
// Numbers within their kinds.
constexpr int kBackupKeySelectInKind = 266 - 258;
// The kind's first global number is taken off: 174 - 128 = 46. The rows below pair these values
// with kind 4 for first number 258, kind 3 for 128 and kind 2 for 105. Elements of kind 1 appear
// there under their global number.
constexpr int kSetupSoloMasterOnInKind = 174 - 128;
constexpr int kInputChannelNameInKind = 108 - 105;
constexpr int kStereoInChannelNameInKind = 127 - 105;
constexpr int kMatrixModuleNameInKind = 121 - 105;

// A server that answers a fixed channel count and records the writes of bound objects.
class RecordingServer : public TMemAPIBasic
{
public:
    RecordingServer() : TMemAPIBasic("Recording", nullptr) {}

    // The same count is given for whatever element is asked. It matters to an address with a
    // single header range: with 4, window channels 0 to 3 bind and 4 does not.
    int channels = 4;
    // Element, index, channel and value of each setIndParam call, in call order. The tests read it
    // to see that a write happened, or that none did.
    std::vector<std::tuple<int, int, int, std::int32_t>> writes;
    // Keyed by element, index and channel. A test can fill it beforehand to decide what
    // getIndParam returns, and setIndParam stores into it as well.
    std::map<std::tuple<int, int, int>, std::int32_t> values;
    // Receivers of QEvent::User in the order they saw it. OrderFilter can append to this same
    // list, so one list shows which filter ran first.
    QList<QObject*> filtered;

    using TMemAPIBasic::setIndParam;
    using TMemAPIBasic::shutDownNotifications;

    int read(int, const void*) override { return 0; }
    std::uint32_t getNumChannels(std::uint32_t) const override { return channels; }
    std::int32_t getIndParam(std::uint32_t e, std::uint32_t i, int ch) const override
    {
        // find() is used because the method is const and operator[] would insert. A parameter that
        // was never set reads as 0.
        const auto found = values.find({int(e), int(i), ch});
        return found == values.end() ? 0 : found->second;
    }
    // With getIndParamMax this gives every parameter the fixed range -63 to 63, which
    // getInformationReadsTheParameter expects back.
    std::int32_t getIndParamMin(std::uint32_t, std::uint32_t, int) const override { return -63; }
    std::int32_t getIndParamMax(std::uint32_t, std::uint32_t, int) const override { return 63; }
    int setIndParam(int e, int i, int ch, std::int32_t v, std::uint32_t, EPostAction) override
    {
        // The value is recorded as it arrives, without clamping to the limits above, so a test
        // sees exactly what the bound object sent. The dirty flags and the post action are
        // ignored.
        writes.emplace_back(e, i, ch, v);
        values[{e, i, ch}] = v;
        return 0;
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::User)
            filtered.append(this);
        // The base filter still decides the result, so recording does not change how the event is
        // handled.
        return TMemAPIBasic::eventFilter(watched, e);
    }
};

// A plain bound object that counts its connections and records its commands.
class BoundObject : public QObject, public TMemProxy
{
public:
    // connectMemAPI only counts here and does not call the base, so the number is the count of
    // connections the mix-in asked for.
    int connects = 0;
    QList<int> commands;

    // The mix-in is not a QObject itself, so the bound class hands out its QObject side here.
    QObject* proxyObject() override { return this; }
    void connectMemAPI() override { ++connects; }
    // Stores the command number alone; the data pointer and the last argument are not touched, so
    // wrappers can be tested without a server or real data.
    void process(const UINT8*, int command, UInt32) override { commands.append(command); }
};

// A bound widget; the log records the order of assignments and what was blocked meanwhile.
class BoundWidget : public QWidget, public TMemProxy
{
public:
    explicit BoundWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    // Returned by disableAutoHide. When true, the widget stays visible although its window channel
    // lies in no range.
    bool keepVisible = false;
    int connects = 0;
    // Not owned, and null unless a test sets it. Several widgets share one list so that their
    // relative order shows; the list has to outlive the widgets that write to it.
    QStringList* log = nullptr;

    QObject* proxyObject() override { return this; }
    bool disableAutoHide() const override { return keepVisible; }
    void connectMemAPI() override { ++connects; }
    void process(const UINT8*, int command, UInt32) override
    {
        if (log)
            log->append(objectName() + QStringLiteral(" process %1").arg(command));
    }
    // Logs before it forwards, so the entry shows the state at the moment the server calls. "inner
    // assign 3 1 1" reads: window channel 3, the widget's own signals blocked, the server's
    // signals blocked.
    void assignServer(TMemAPIBasic* server, int windowChannel) override
    {
        if (log)
            log->append(objectName() + QStringLiteral(" assign %1 %2 %3")
                                           .arg(windowChannel)
                                           .arg(int(signalsBlocked()))
                                           .arg(int(server->signalsBlocked())));
        // The real assignment still has to run, because the tests check the channel and the
        // registration that come out of it.
        TMemProxy::assignServer(server, windowChannel);
    }
};

// Records the events it sees before the server does.
class OrderFilter : public QObject
{
public:
    // Not owned. It must be set before a QEvent::User arrives, since the filter uses it without a
    // null check.
    QList<QObject*>* order = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::User)
            order->append(this);
        // False lets the event go on to the filters installed earlier. True would stop it here,
        // and the server's filter would never record it.
        return false;
    }
};

using RangeList = QList<QList<int>>;

// Flattens a range into a list that QCOMPARE can compare whole. The order of the fields here is
// the order of the numbers in every RangeList row of parse_data.
QList<int> rangeFields(const TMemProxy::Range& r)
{
    return {r.offset, r.size, r.element, r.channelBase, r.indexOrMode, r.kind};
}

} // namespace

// Meters are found by class name; these stand in for the meter widgets.
class CMeter : public QWidget, public TMemProxy
{
    Q_OBJECT

public:
    // Raised by connectMemAPI in place of a real connection, for the threshold meter as well,
    // which inherits it.
    int connects = 0;
    QObject* proxyObject() override { return this; }
    void connectMemAPI() override { ++connects; }
    void process(const UINT8*, int, UInt32) override {}
};

// Q_OBJECT gives this class its own name in the meta-object. Without it className() would report
// "CMeter", and a lookup by name would treat it as a plain meter, which connects up to window
// channel 57 instead of 39.
class CThresholdMeter : public CMeter
{
    Q_OBJECT
};

// The class has no fields, and each test builds its own server and bound objects, so no state
// passes from one test to the next. Qt Test runs a slot once for each row of the slot with the
// same name and "_data".
class tst_MemProxy : public QObject
{
    Q_OBJECT

private slots:
    void readHexSignedByte_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("7F") << QByteArray("7F") << 127;
        // The two digits are a signed byte in two's complement: 0x80 is 128, and 128 - 256 = -128.
        // In the same way FE is 254 - 256 = -2 and FD is -3, the two values that carry a special
        // meaning in addresses.
        QTest::newRow("80") << QByteArray("80") << -128;
        QTest::newRow("FE") << QByteArray("FE") << -2;
        QTest::newRow("FD") << QByteArray("FD") << -3;
        QTest::newRow("08") << QByteArray("08") << 8;
        QTest::newRow("38") << QByteArray("38") << 56;
        QTest::newRow("0C") << QByteArray("0C") << 12;
        QTest::newRow("A0") << QByteArray("A0") << -96;
        QTest::newRow("00") << QByteArray("00") << 0;
        // The remote names' channel numbers below 16 come with a leading space.
        QTest::newRow("space 5") << QByteArray(" 5") << 5;
        QTest::newRow("space F") << QByteArray(" F") << 15;
    }
    void readHexSignedByte()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        // The added text shows that reading stops after two characters even when more follows. The
        // array is a named variable because p points into its buffer.
        const QByteArray withRest = text + "kX";
        const char* p = withRest.constData();
        QCOMPARE(int(TMemProxy::readHexSignedByte(p)), value);
        QCOMPARE(p, withRest.constData() + 2);
    }

    // With one digit before the terminator the pointer may move by one only; a second step would
    // leave the string. The returned value is not checked.
    void readHexSignedByteStopsAtTheEnd()
    {
        const char* text = "F";
        const char* p = text;
        TMemProxy::readHexSignedByte(p);
        QCOMPARE(p, text + 1);
    }

    void readString_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QByteArray>("rest");
        // The name ends at "/", the parameter at ";", and the pointer ends up behind the ";", so
        // "08", the start of the next item, is what remains.
        QTest::newRow("name and param") << QByteArray("kA/kB;08") << "kA"
                                        << "kB" << QByteArray("08");
        QTest::newRow("name only") << QByteArray("kA;08") << "kA"
                                   << "" << QByteArray("08");
        // Text between a second "/" and the ";" is skipped, not added to the parameter, and the
        // pointer still lands behind the ";".
        QTest::newRow("third part dropped") << QByteArray("kA/kB/kC;08") << "kA"
                                            << "kB" << QByteArray("08");
        // Without a ";" the pointer stops on the terminator, so the rest is empty and a loop over
        // items can end there.
        QTest::newRow("to the end") << QByteArray("kA/kB") << "kA"
                                    << "kB" << QByteArray();
        QTest::newRow("empty") << QByteArray(";08") << ""
                               << "" << QByteArray("08");
    }
    void readString()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(QString, sub);
        QFETCH(QByteArray, rest);
        const char* p = text.constData();
        // Both strings start with old text, so the rows that expect an empty name or parameter
        // prove that readString overwrites them instead of leaving them alone.
        QString gotName = QStringLiteral("old");
        QString gotSub = QStringLiteral("old");
        TMemProxy::readString(gotName, p, gotSub);
        QCOMPARE(gotName, name);
        QCOMPARE(gotSub, sub);
        QCOMPARE(QByteArray(p), rest);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("rangeOffset");
        QTest::addColumn<RangeList>("ranges");

        // A range reads offset, size, element, channel base, index or mode, kind. FE is -2, which
        // means the channel comes from the window, and a header with FE opens a range of 40 window
        // channels from 0.
        QTest::newRow("effect from the window")
            << "FEkEffect/kEffectParam12" << int(kEffect) << kEffectParam12 << 1 << -2 << 0
            << RangeList{{0, 40, kEffect, -2, kEffectParam12, 1}};
        // 00 names channel 0 itself, so the object is bound to it whatever the window channel is,
        // and no ranges are needed.
        QTest::newRow("fixed channel, no ranges")
            << "00kBackupKeySelect/kKeySelectLayer" << kBackupKeySelectInKind << kKeySelectLayer
            << 4 << 0 << 0 << RangeList{};
        QTest::newRow("FE alone") << "FE" << 0 << 0 << 0 << -2 << 0
                                  << RangeList{{0, 40, 0, -2, 0, 0}};
        // The first two items trade places; the third is read over.
        QTest::newRow("header without a name")
            << "FE;08FE;0CFE;0800@kAUXToMatrix" << 0 << 0 << 0 << -2 << 0
            << RangeList{{0, 40, 0, -2, 0, 0}, {40, 8, 0, -2, 0, 0}, {48, 8, 0, -2, 0, 0}};
        // After the swap the second item holds window channels 40 to 47 and the first 48 to 55.
        // The "=" item follows at 56 with 16 channels, so the "#" item starts at 56 + 16 = 72. Its
        // index field is -1000 - 2 = -1002, which carries both the mode and the base index.
        QTest::newRow("item positions")
            << "FEkInputFader;0800kInputAUX/kAUX2On;0CFEkInputPhase;10FEkEffect;"
               "0802=kInputAUX/kAUX2On;60FE#kInputAUX/kAUX1Level"
            << int(kInputFader) << 0 << 1 << -2 << 0
            << RangeList{{0, 40, kInputFader, -2, 0, 1},
                         {40, 8, kInputPhase, -2, 0, 1},
                         {48, 8, kInputAUX, 0, kAUX2On, 1},
                         {56, 16, kInputAUX, 2, -2, 1},
                         {72, 16, kInputAUX, -2, -1000 - kAUX1Level, 1}};
        // FD reads as -3, which cannot be a size; in the size position it stands for 16 window
        // channels.
        QTest::newRow("FD means 16")
            << "FEkInputFader;FDFEkInputAUX/kAUX2On" << int(kInputFader) << 0 << 1 << -2 << 0
            << RangeList{{0, 40, kInputFader, -2, 0, 1}, {40, 16, kInputAUX, -2, kAUX2On, 1}};
        // Size 08 becomes 16 because two neighbouring window channels share one index. The -2 in
        // the index field marks the "=" mode; it is not a channel here.
        QTest::newRow("= doubles")
            << "FEkInputFader;08FE=kInputAUX" << int(kInputFader) << 0 << 1 << -2 << 0
            << RangeList{{0, 40, kInputFader, -2, 0, 1}, {40, 16, kInputAUX, -2, -2, 1}};
        // "@" is stored as mode -4 and "^" as mode -3. The "^" item is written second but comes
        // first, at 40, because the first two items are swapped.
        QTest::newRow("@ and ^") << "FEkInputFader;0803@kInputAUX;04FE^kInputAUX"
                                 << int(kInputFader) << 0 << 1 << -2 << 0
                                 << RangeList{{0, 40, kInputFader, -2, 0, 1},
                                              {40, 8, kInputAUX, -2, -4, 1},
                                              {48, 8, kInputAUX, 3, -3, 1}};
        // The range stays, so that later offsets do not shift, but element, index and kind are 0
        // and the "#" mode is lost.
        QTest::newRow("unknown item name")
            << "FEkInputFader;08FE#kNoSuchElement" << int(kInputFader) << 0 << 1 << -2 << 0
            << RangeList{{0, 40, kInputFader, -2, 0, 1}, {40, 8, 0, -2, 0, 0}};
        // This header is split: window channels 0 to 31 keep the input names and 32 to 39 go to
        // the stereo input names, so the two sizes still add up to 40.
        QTest::newRow("input names with the stereo inputs")
            << "FEkInputChannelName/kChannelNameShort1" << kInputChannelNameInKind << 0 << 2 << -2
            << 0
            << RangeList{{0, 32, kInputChannelNameInKind, -2, 0, 2},
                         {32, 8, kStereoInChannelNameInKind, -2, 0, 2}};
        // 0x38 is 56. It ends up as the range offset while the channel becomes 0, and no ranges
        // are made.
        QTest::newRow("channel 38")
            << "38kInputFader" << int(kInputFader) << 0 << 1 << 0 << 56 << RangeList{};
        // One character cannot hold the channel byte. The result differs from "FE" alone, which
        // gives element 0, channel -2 and one range.
        QTest::newRow("too short") << "F" << -4 << -1 << 1 << -3 << 0 << RangeList{};
    }
    void parse()
    {
        QFETCH(QString, address);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, rangeOffset);
        QFETCH(RangeList, ranges);

        BoundObject o;
        o.setNamedAddress(address);
        QCOMPARE(o.namedAddress(), address);
        QCOMPARE(int(o.element()), element);
        QCOMPARE(int(o.index()), index);
        QCOMPARE(int(o.kind()), kind);
        QCOMPARE(int(o.channel()), channel);
        QCOMPARE(int(o.rangeOffset()), rangeOffset);
        RangeList got;
        for (const TMemProxy::Range& r : o.ranges())
            got.append(rangeFields(r));
        // Compares the complete list, so an extra, missing or misplaced range fails as well as a
        // wrong field.
        QCOMPARE(got, ranges);
    }

    // The address has a channel but no name, so its kind is 0 and there is no parameter to read or
    // write.
    void feAloneIsNotReady()
    {
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FE"));
        QVERIFY(!o.memAPIReady());
    }

    // The first address leaves two ranges and channel -2. The second needs none, so any range left
    // over would send later window channels to the wrong element.
    void newAddressReplacesTheRanges()
    {
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FEkInputFader;08FEkInputAUX"));
        o.setNamedAddress(QStringLiteral("00kInputFader"));
        QVERIFY(o.ranges().empty());
        QCOMPARE(int(o.channel()), 0);
    }

    void reparseWithRangesResetsTheChannel()
    {
        RecordingServer server;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FEkInputFader;08FEkInputAUX"));
        o.assignServer(&server, 42);
        // Window channel 42 lies in the item that starts at 40, so the channel is 42 - 40 = 2.
        QCOMPARE(int(o.channel()), 2);
        o.parseSymbolicAddress();
        QCOMPARE(int(o.channel()), -2);
        // Parsing again rebuilds the list. Appending to it would give four ranges.
        QCOMPARE(int(o.ranges().size()), 2);
    }

    void assign_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");

        // Window channels by range: 0 to 39 kInputFader, 40 to 47 kInputPhase, 48 to 55 kInputAUX
        // with fixed channel 0, 56 to 71 the "=" item and 72 to 87 the "#" item. The rows below
        // probe the edges of these.
        const QString items =
            QStringLiteral("FEkInputFader;0800kInputAUX/kAUX2On;0CFEkInputPhase;10FEkEffect;"
                           "0802=kInputAUX/kAUX2On;60FE#kInputAUX/kAUX1Level");
        QTest::newRow("one range sized by its element")
            << "FEkEffect/kEffectParam12" << 4 << 3 << true << int(kEffect) << kEffectParam12 << 1
            << 3;
        // Parse gives this range 40 window channels, but with a single range the server's count of
        // 4 is the limit. An address with items is not limited this way: "header range" binds
        // window channel 5 with the same count.
        QTest::newRow("beyond the element's channels")
            << "FEkEffect/kEffectParam12" << 4 << 4 << false << int(kEffect) << kEffectParam12 << 1
            << -2;
        QTest::newRow("fixed channel") << "00kBackupKeySelect/kKeySelectLayer" << 4 << 17 << true
                                       << kBackupKeySelectInKind << kKeySelectLayer << 4 << 0;
        QTest::newRow("header range") << items << 4 << 5 << true << int(kInputFader) << 0 << 1 << 5;
        QTest::newRow("second item first")
            << items << 4 << 41 << true << int(kInputPhase) << 0 << 1 << 1;
        // The item gives channel 0 itself instead of FE, so position 50 - 48 = 2 does not change
        // the channel.
        QTest::newRow("first item moved up")
            << items << 4 << 50 << true << int(kInputAUX) << kAUX2On << 1 << 0;
        QTest::newRow("= first of a pair")
            << items << 4 << 56 << true << int(kInputAUX) << 0 << 1 << 2;
        QTest::newRow("= second of a pair")
            << items << 4 << 57 << true << int(kInputAUX) << 0 << 1 << 2;
        // "=" divides the position by two for the index and keeps the item's channel 2: 58 - 56 =
        // 2 gives index 1, and 71 - 56 = 15 gives index 7.
        QTest::newRow("= next pair") << items << 4 << 58 << true << int(kInputAUX) << 1 << 1 << 2;
        QTest::newRow("= last pair") << items << 4 << 71 << true << int(kInputAUX) << 7 << 1 << 2;
        // "#": index from the base by position, channel from the remote layer.
        QTest::newRow("# first") << items << 4 << 72 << true << int(kInputAUX) << kAUX1Level << 1
                                 << 0;
        // Position 75 - 72 = 3 is added to the base index, 2 + 3 = 5. The last row reaches 2 + 15
        // = 17.
        QTest::newRow("# fourth") << items << 4 << 75 << true << int(kInputAUX) << kAUX1Level + 3
                                  << 1 << 1;
        QTest::newRow("# last") << items << 4 << 87 << true << int(kInputAUX) << kAUX1Level + 15
                                << 1 << 1;
        // 72 + 16 = 88 is the first window channel behind the last range. Element, index and
        // channel keep what the header gave.
        QTest::newRow("outside every range")
            << items << 4 << 88 << false << int(kInputFader) << 0 << 1 << -2;
        // "@" gives twice the position plus one: 42 - 40 = 2 gives index 5. The channel is the
        // item's fixed 3.
        QTest::newRow("@ gives odd indexes")
            << "FEkInputFader;0803@kInputAUX" << 4 << 42 << true << int(kInputAUX) << 5 << 1 << 3;
        // "^" gives twice the position, here 4. With FE the channel is the position itself, 2.
        QTest::newRow("^ gives even indexes")
            << "FEkInputFader;08FE^kInputAUX" << 4 << 42 << true << int(kInputAUX) << 4 << 1 << 2;
        QTest::newRow("FD covers 16")
            << "FEkInputFader;FDFEkInputAUX" << 4 << 55 << true << int(kInputAUX) << 0 << 1 << 15;
        QTest::newRow("FD ends after 16") << "FEkInputFader;FDFEkInputAUX" << 4 << 56 << false
                                          << int(kInputFader) << 0 << 1 << -2;
        // The range is found, so the object takes over its zeros and channel 41 - 40 = 1, but with
        // kind 0 it does not register.
        QTest::newRow("unknown name")
            << "FEkInputFader;08FEkNoSuchElement" << 4 << 41 << false << 0 << 0 << 0 << 1;
        // Both window channels of a pair lead to the odd channel: positions 2 and 3 give 3, and in
        // the stereo balance row position 0 gives 1.
        QTest::newRow("matrix balance even") << "FEkInputFader;08FEkMatrixBalance" << 4 << 42
                                             << true << int(kMatrixBalance) << 0 << 1 << 3;
        QTest::newRow("matrix balance odd") << "FEkInputFader;08FEkMatrixBalance" << 4 << 43 << true
                                            << int(kMatrixBalance) << 0 << 1 << 3;
        QTest::newRow("stereo balance even") << "FEkInputFader;08FEkStereoBalance" << 4 << 40
                                             << true << int(kStereoBalance) << 0 << 1 << 1;
        // The 16 solo masters are turned by eight: 3 + 8 = 11, and 8 + 8 = 16 wraps to 0.
        QTest::newRow("solo master 3") << "FEkSetupSoloMasterOn/kSoloMasterOn" << 16 << 3 << true
                                       << kSetupSoloMasterOnInKind << 0 << 3 << 11;
        QTest::newRow("solo master 8") << "FEkSetupSoloMasterOn/kSoloMasterOn" << 16 << 8 << true
                                       << kSetupSoloMasterOnInKind << 0 << 3 << 0;
        QTest::newRow("solo master 20") << "FEkSetupSoloMasterOn/kSoloMasterOn" << 16 << 20 << false
                                        << kSetupSoloMasterOnInKind << 0 << 3 << -2;
        // Size 0x20 is 32, so position 60 - 40 = 20 lies in the range but past the 16 masters. It
        // is not turned and not registered, and the channel shows the plain position 20.
        QTest::newRow("solo master beyond 16") << "FEkInputFader;20FEkSetupSoloMasterOn" << 4 << 60
                                               << false << kSetupSoloMasterOnInKind << 0 << 3 << 20;
        QTest::newRow("solo master in an item") << "FEkInputFader;20FEkSetupSoloMasterOn" << 4 << 43
                                                << true << kSetupSoloMasterOnInKind << 0 << 3 << 11;
        QTest::newRow("input name") << "FEkInputChannelName/kChannelNameShort1" << 32 << 5 << true
                                    << kInputChannelNameInKind << 0 << 2 << 5;
        // Position 35 - 32 = 3 in the stereo part is halved to channel 1, as two window channels
        // share one stereo name. The matrix name row works alike: 45 - 40 = 5 gives 2.
        QTest::newRow("stereo input name halved")
            << "FEkInputChannelName/kChannelNameShort1" << 32 << 35 << true
            << kStereoInChannelNameInKind << 0 << 2 << 1;
        QTest::newRow("matrix name halved")
            << "FEkInputFader;08FEkMatrixModuleName/kMatrixModuleNameShort1" << 4 << 45 << true
            << kMatrixModuleNameInKind << 0 << 2 << 2;
        QTest::newRow("negative window channel")
            << "FEkInputFader;08FEkInputAUX" << 4 << -1 << true << int(kInputFader) << 0 << 1 << -2;
    }
    void assign()
    {
        QFETCH(QString, address);
        QFETCH(int, channels);
        QFETCH(int, windowChannel);
        QFETCH(bool, registered);
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(int, channel);

        // Declared before the bound object, so it is destroyed after it; the object keeps a
        // pointer to the server.
        RecordingServer server;
        server.channels = channels;
        BoundObject o;
        o.setNamedAddress(address);
        o.assignServer(&server, windowChannel);
        QCOMPARE(o.server(), &server);
        QCOMPARE(o.registered(), registered);
        QCOMPARE(int(o.element()), element);
        QCOMPARE(int(o.index()), index);
        QCOMPARE(int(o.kind()), kind);
        QCOMPARE(int(o.channel()), channel);
        // connectMemAPI must run exactly once for a registered object and not at all for the
        // others.
        QCOMPARE(o.connects, registered ? 1 : 0);
    }

    void reassignedOutsideEveryRangeForgetsTheOldChannel()
    {
        RecordingServer server;
        server.channels = 4;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FEkEffect/kEffectParam12"));
        o.assignServer(&server, 3);
        QVERIFY(o.memAPIReady());
        QCOMPARE(int(o.channel()), 3);
        // Window channel 200 lies in no range: the binding must not keep writing channel 3.
        o.assignServer(&server, 200);
        QVERIFY(!o.registered());
        QVERIFY(!o.memAPIReady());
    }

    void hiddenOutsideEveryRange_data()
    {
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<bool>("keepVisible");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("connects");
        QTest::newRow("in a range") << 41 << false << false << 1;
        // The item covers 40 to 47, so 48 is the first window channel outside.
        QTest::newRow("outside") << 48 << false << true << 0;
        QTest::newRow("outside, kept visible") << 48 << true << false << 0;
    }
    void hiddenOutsideEveryRange()
    {
        QFETCH(int, windowChannel);
        QFETCH(bool, keepVisible);
        QFETCH(bool, hidden);
        QFETCH(int, connects);

        RecordingServer server;
        QWidget window;
        auto* w = new BoundWidget(&window);
        w->keepVisible = keepVisible;
        w->setNamedAddress(QStringLiteral("FEkInputFader;08FEkInputAUX"));
        window.show();
        // A widget hidden before must come back when its channel lies in a range.
        if (!hidden)
            w->setVisible(keepVisible);
        w->assignServer(&server, windowChannel);
        // isHidden() tells whether the widget itself was hidden, whatever the state of its parent,
        // so the check does not depend on the window being on screen.
        QCOMPARE(w->isHidden(), hidden && !keepVisible);
        QCOMPARE(w->connects, connects);
    }

    void widgetWithoutAddressIsNotHidden()
    {
        RecordingServer server;
        QWidget window;
        auto* w = new BoundWidget(&window);
        window.show();
        // An object without an address is no binding to hide.
        w->setFlag(TMemProxyBasic::kRegistered, false);
        // Called directly, without assignServer, to reach the decision about showing and
        // connecting on its own.
        w->applyConnection(3);
        QVERIFY(!w->isHidden());
        QCOMPARE(w->connects, 0);
    }

    void meters_data()
    {
        QTest::addColumn<bool>("threshold");
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<bool>("connected");
        // 57 is the last window channel a meter connects on, 39 the last for a threshold meter.
        // Meters connect although "FE" alone gives kind 0, which leaves other objects not ready.
        QTest::newRow("meter 57") << false << 57 << true;
        QTest::newRow("meter 58") << false << 58 << false;
        QTest::newRow("threshold meter 39") << true << 39 << true;
        QTest::newRow("threshold meter 40") << true << 40 << false;
    }
    void meters()
    {
        QFETCH(bool, threshold);
        QFETCH(int, windowChannel);
        QFETCH(bool, connected);

        RecordingServer server;
        server.channels = 1;
        CMeter* meter = threshold ? new CThresholdMeter : new CMeter;
        // "FE" alone covers window channel 0 only, with no parameter.
        meter->setNamedAddress(QStringLiteral("FE"));
        meter->show();
        meter->assignServer(&server, windowChannel);
        QCOMPARE(meter->connects, connected ? 1 : 0);
        QCOMPARE(meter->registered(), connected);
        QCOMPARE(meter->isHidden(), !connected);
        delete meter;
    }

    void disconnectClearsTheRegistration()
    {
        RecordingServer server;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("00kInputFader"));
        o.assignServer(&server, 0);
        QVERIFY(o.registered());
        o.disconnectMemAPI();
        QVERIFY(!o.registered());
        // A new address disconnects as well.
        o.assignServer(&server, 0);
        o.setNamedAddress(QStringLiteral("00kInputAUX"));
        QVERIFY(!o.registered());
    }

    void setInformationTruncates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("written");
        QTest::newRow("3.9") << 3.9 << 3;
        // The fraction is cut towards zero. Rounding down would give -4 here, and rounding to
        // nearest would give 4 for the row above.
        QTest::newRow("-3.9") << -3.9 << -3;
        QTest::newRow("0.5") << 0.5 << 0;
    }
    void setInformationTruncates()
    {
        QFETCH(double, value);
        QFETCH(int, written);

        RecordingServer server;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FEkInputAUX/kAUX1Level"));
        o.assignServer(&server, 2);
        o.setInformation(value);
        QCOMPARE(int(server.writes.size()), 1);
        // Window channel 2 goes straight through as the parameter's channel. The size check before
        // it keeps the access to writes[0] in bounds.
        QCOMPARE(server.writes[0], std::make_tuple(kInputAUX, kAUX1Level, 2, written));
    }

    void notReadyNeitherWritesNorReads()
    {
        RecordingServer server;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FE"));
        o.assignServer(&server, 0);
        o.setInformation(5.0);
        QVERIFY(server.writes.empty());
        // Start values that a successful read from this server would not leave, so an untouched
        // value shows that getInformation returned early.
        double value = 1, min = 2, max = 3;
        bool valid = false;
        QVERIFY(!o.getInformation(value, min, max, valid));
        QCOMPARE(value, 1.0);
        QVERIFY(!valid);
    }

    void getInformationReadsTheParameter()
    {
        RecordingServer server;
        // The key must match what the address and window channel lead to: element, index 2 and
        // channel 2. For any other key the server would answer 0.
        server.values[{kInputAUX, kAUX1Level, 2}] = 17;
        BoundObject o;
        o.setNamedAddress(QStringLiteral("FEkInputAUX/kAUX1Level"));
        o.assignServer(&server, 2);
        double value = 0, min = 0, max = 0;
        bool valid = false;
        QVERIFY(o.getInformation(value, min, max, valid));
        QVERIFY(valid);
        QCOMPARE(value, 17.0);
        QCOMPARE(min, -63.0);
        QCOMPARE(max, 63.0);
    }

    void wrappersGoThroughProcess()
    {
        BoundObject o;
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::ReadWrite);
        o.copyParameters(s, 0);
        o.pasteParameters(s, 0);
        o.reset2defaults(0);
        o.reset2AltDefaults(0);
        // The wrappers differ only in the command they pass to process: copy is 3, paste 2,
        // defaults 1 and alternative defaults 4. Command 0 is the reload that the tree test logs.
        QCOMPARE(o.commands, (QList<int>{3, 2, 1, 4}));
    }

    void options()
    {
        BoundObject o;
        QVERIFY(o.isUndoEnable());
        QCOMPARE(o.numDefaultKind(), 1);
        o.setUndoEnable(false);
        o.setNumDefaultKind(3);
        // A second flag is set first, so the exact comparisons of flags() below show that
        // switching the disabled state changes its own bit and leaves this one alone.
        o.setFlag(TMemProxyBasic::kRegistered, true);
        o.setDisabledUI(true);
        QVERIFY(!o.isUndoEnable());
        QCOMPARE(o.numDefaultKind(), 3);
        QVERIFY(o.disabledUI());
        QCOMPARE(o.flags(), UInt32(TMemProxyBasic::kRegistered | TMemProxyBasic::kUIDisabled));
        o.setDisabledUI(false);
        QCOMPARE(o.flags(), UInt32(TMemProxyBasic::kRegistered));
    }

    void treeBindsDescendantsFirstAndFiltersOnce()
    {
        RecordingServer server;
        QStringList log;
        BoundWidget top;
        top.setObjectName(QStringLiteral("top"));
        top.log = &log;
        top.setNamedAddress(QStringLiteral("FEkInputFader"));
        // A widget without a binding between two bound ones: the walk has to go through it to
        // reach inner.
        auto* plain = new QWidget(&top);
        auto* inner = new BoundWidget(plain);
        inner->setObjectName(QStringLiteral("inner"));
        inner->log = &log;
        inner->setNamedAddress(QStringLiteral("FEkInputAUX"));
        auto* second = new BoundWidget(&top);
        second->setObjectName(QStringLiteral("second"));
        second->log = &log;
        second->setNamedAddress(QStringLiteral("FEkInputAUX"));

        // Needed for the second assignment below: with the default of 4, window channel 4 would
        // lie outside the single range of each widget.
        server.channels = 40;
        server.assignServerChannel(&top, 3);
        // Signals of the objects and of the server are blocked while they are assigned,
        // and the reload comes after every assignment.
        QCOMPARE(log, (QStringList{"inner assign 3 1 1", "second assign 3 1 1", "top assign 3 1 1",
                                   "inner process 0", "second process 0", "top process 0"}));
        QVERIFY(!top.signalsBlocked());
        QVERIFY(!inner->signalsBlocked());
        QVERIFY(!server.signalsBlocked());
        // Back at zero, so every count raised during the assignment was taken down again.
        QCOMPARE(inner->assignmentCount(), std::uint8_t(0));
        QVERIFY(inner->testFlag(TMemProxyBasic::kEventFilterInstalled));
        QCOMPARE(int(inner->channel()), 3);

        // A filter installed later sees events first unless the server installs itself again.
        OrderFilter first;
        first.order = &server.filtered;
        // Qt calls the filter installed last first, and installing the same filter again moves it
        // to the front. The list compared below would therefore start with the server if the
        // second assignment had installed it once more.
        inner->installEventFilter(&first);
        server.assignServerChannel(&top, 4);
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(inner, &probe);
        QCOMPARE(server.filtered, (QList<QObject*>{&first, &server}));
        QCOMPARE(int(inner->channel()), 4);
    }

    void treeAssignmentDoesNothingWhenTerminatingOrNull()
    {
        RecordingServer server;
        server.channels = 40;
        // Both overloads must accept a null widget and return with the server's signals unblocked.
        server.assignServerChannel(nullptr, 0);
        server.assignServerChannel(TMemAPIBasic::kAssign, nullptr, 0);
        QVERIFY(!server.signalsBlocked());

        // The tree that treeBindsDescendantsFirstAndFiltersOnce binds, after the server's end.
        QStringList log;
        BoundWidget top;
        top.setObjectName(QStringLiteral("top"));
        top.log = &log;
        top.setNamedAddress(QStringLiteral("FEkInputFader"));
        auto* inner = new BoundWidget(&top);
        inner->setObjectName(QStringLiteral("inner"));
        inner->log = &log;
        inner->setNamedAddress(QStringLiteral("FEkInputAUX"));
        const int channelBefore = inner->channel();
        // From here on the server is terminating. The tree was built and addressed before, so only
        // this state can keep the calls below from binding it.
        server.shutDownNotifications();
        QVERIFY(server.terminating());

        server.assignServerChannel(&top, 3);
        // The three steps of an assignment are also tried one by one, since each can be called
        // without the full assignment around it.
        for (const auto mode :
             {TMemAPIBasic::kBlockSignals, TMemAPIBasic::kAssign, TMemAPIBasic::kReload})
            server.assignServerChannel(mode, &top, 3);
        // No assignment and no reload reached a bound object, nothing registered, nothing was
        // written and nothing was left blocked or filtered.
        QCOMPARE(log, QStringList());
        for (BoundWidget* bound : {&top, inner}) {
            QCOMPARE(bound->connects, 0);
            QVERIFY(!bound->testFlag(TMemProxyBasic::kRegistered));
            QVERIFY(!bound->testFlag(TMemProxyBasic::kEventFilterInstalled));
            QVERIFY(!bound->signalsBlocked());
            QCOMPARE(bound->assignmentCount(), std::uint8_t(0));
        }
        QCOMPARE(int(inner->channel()), channelBefore);
        QVERIFY(!server.signalsBlocked());
        QVERIFY(server.writes.empty());
        // The flag alone could be wrong, so a real event is sent: with no filter installed on
        // inner, the server records nothing.
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(inner, &probe);
        QVERIFY(server.filtered.isEmpty());
    }
};

// The tests create widgets, so they need the application object that this main function sets up
// before it runs them.
QTEST_MAIN(tst_MemProxy)
#include "tst_memproxy.moc"
