/*
 * Drives emulated consoles through encoded bulk messages and checks the outcome in their bulk
 * store, their model and the messages they send. The transfer test prepares a source, requests its
 * dump and feeds each message to a fresh target; the refusal test sends one damaged image and
 * expects entry and model unchanged. Entries are named by internal number for the store and by
 * wire number in messages, and wireOf converts between them. The remaining tests cover empty
 * dumps, the numbers that must be answered and those that must not.
 */
#include "console/CConsoleBulkStore.h"
#include "console/CConsoleMessageDecoder.h"
#include "console/CConsoleMessageEncoder.h"
#include "console/CEmulatedConsole.h"
#include "memory/CCollectionBase.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"

#include <QtTest>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Prepare = std::function<void(CEmulatedConsole&)>;

// Comparing images as hex text lets a failed QCOMPARE print the bytes that differ.
QByteArray toHex(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
        .toHex(' ');
}

// Turns an internal entry number into the one a message carries. Below 256 it is one less, except
// in the four categories counted from 0: scene entry 5 travels as 4, while 'V' 2 stays 2. Numbers
// from 256 up, such as 256 for current data or 8448 + 5, travel unchanged. Entry 0 of a category
// counted from 1 must not be passed, since the subtraction would wrap to 65535.
std::uint16_t wireOf(char category, std::uint16_t number)
{
    return number < 256 && category != 'V' && category != 'L' && category != 'U' && category != 'N'
               ? std::uint16_t(number - 1)
               : number;
}

// Writes another value into the first parameter of the first parameter row of a collection, so
// that the image differs from the power-on one.
void changeFirstRow(CEmulatedConsole& console, int collection)
{
    const CCollectionBase* c = console.memory().GetCollections()[collection];
    const CCollectionBase::ElementTable* table = c->GetCurrentElementTable();
    // The title, version and attribute rows come first.
    QVERIFY(table->count > 3);
    // Index 3 is the first row past the three leading ones, hence the check for more than three
    // rows above.
    const CCollectionBase::ElementRow& row = table->rows[3];
    CElement* element = console.memory().GetElements()[row.element];
    // Steps the value up by one and, when the setter returns non-zero because it did not take
    // that, down by one instead. This works without knowing the parameter's range, even when it
    // stands at its maximum. The value is read back afterwards, as the image would otherwise equal
    // the power-on one.
    const std::int32_t now = element->GetIndParam(0, row.first);
    if (element->SetIndParamAndDirty(0, row.first, now + 1, CElement::kAllDirtyKinds) != 0)
        element->SetIndParamAndDirty(0, row.first, now - 1, CElement::kAllDirtyKinds);
    QVERIFY(element->GetIndParam(0, row.first) != now);
}

void moveFader(CEmulatedConsole& console, std::uint32_t channel, std::int32_t value)
{
    // A failing QVERIFY leaves only this helper; the calling test function goes on with the
    // failure recorded.
    QVERIFY(console.set("kInputFader", "kFader", channel, value));
}

// What the console answers a bulk request with, each message whole.
std::vector<Bytes> dumpOf(CEmulatedConsole& console, char category, std::uint16_t number)
{
    // The sink holds a reference to this local vector, so it must be removed before the function
    // returns. Only messages sent while receiveMessage runs are collected, and an empty result
    // means the console answered nothing.
    std::vector<Bytes> out;
    console.setSink([&out](const Bytes& m) { out.push_back(m); });
    console.receiveMessage(CConsoleMessageEncoder::bulkRequest(console.deviceNumber(),
                                                               CConsoleMessageEncoder::kBulkTag,
                                                               category, wireOf(category, number)));
    console.setSink(nullptr);
    return out;
}

// Flattens the current values into one list, by element, then parameter, then channel. The order
// is the same on each call, so comparing two lists shows whether anything in the model changed.
std::vector<std::int32_t> modelOf(CEmulatedConsole& console)
{
    std::vector<std::int32_t> values;
    CElement** elements = console.memory().GetElements();
    for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
        for (std::uint32_t i = 0; i < elements[e]->GetNumParams(); ++i)
            for (std::uint32_t c = 0; c < elements[e]->GetNumChannels(); ++c)
                values.push_back(elements[e]->GetIndParam(c, i));
    return values;
}

} // namespace

// Lets QTest store a Prepare in a data column and QFETCH take it out again. The macro has to stand
// at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(Prepare)

// The console's memory behind its bulk dumps: what one console dumps, another takes into its
// own memory, entry by entry, for every kind of library, scene, collection and current data;
// what a library refuses changes nothing.
class tst_ConsoleBulk : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added.
    void movesEntriesBetweenConsoles_data();
    void movesEntriesBetweenConsoles();
    void refusesDamagedImages_data();
    void refusesDamagedImages();
    void emptyDumpClearsEvenProtectedEntry();
    void answersEveryNumberOfTheSynchronisation();
    void answersNothingForNumbersOutsideTheLibraries_data();
    void answersNothingForNumbersOutsideTheLibraries();
};

void tst_ConsoleBulk::movesEntriesBetweenConsoles_data()
{
    QTest::addColumn<char>("category");
    QTest::addColumn<int>("number");
    QTest::addColumn<Prepare>("prepare");
    // For current data: a parameter that must arrive in the model.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<int>("channel");
    // An empty element name marks a row whose whole image is compared after the transfer; a named
    // element and parameter select the comparison of one model value instead.
    const QByteArray none;
    // Each entry is filled at the source from a channel whose state differs from power-on.
    const auto store = [](int library, int table, int channel, int entry) {
        // The numbers are captured by copy because the closure runs later, in the test itself,
        // when this function and its locals are gone. The EQ gain and the fader are set before
        // Store, so that the entry takes in the changed state.
        return Prepare([=](CEmulatedConsole& c) {
            c.set("kInputEQ", "kEQLowG", 3, 20);
            c.set("kInputFader", "kFader", 2, 321);
            QCOMPARE(c.memory()
                         .Library(std::uint32_t(library))
                         ->Store(std::uint16_t(table), std::uint16_t(channel), std::uint16_t(entry),
                                 CLibraryBase::kAllPlanes),
                     0);
        });
    };
    QTest::newRow("EQ entry") << 'Q' << 41 << store(4, 0, 3, 41) << none << none << 0;
    QTest::newRow("EQ last entry") << 'Q' << 200 << store(4, 0, 3, 200) << none << none << 0;
    QTest::newRow("gate entry") << 'G' << 5 << store(2, 0, 2, 5) << none << none << 0;
    QTest::newRow("compressor entry of a bus")
        << 'Y' << 37 << store(3, 1, 2, 37) << none << none << 0;
    QTest::newRow("effect entry") << 'E' << 57 << store(6, 0, 1, 57) << none << none << 0;
    QTest::newRow("channel entry") << 'H' << 3 << store(1, 0, 2, 3) << none << none << 0;
    QTest::newRow("input patch entry") << 'R' << 2 << store(7, 0, 0, 2) << none << none << 0;
    QTest::newRow("output patch entry") << 'O' << 33 << store(8, 0, 0, 33) << none << none << 0;
    // The console's scene 4 is internal entry 5, which is why the row asks for 5 while the command
    // says 4.
    QTest::newRow("scene") << 'm' << 5 << Prepare([](CEmulatedConsole& c) {
        moveFader(c, 7, 555);
        QCOMPARE(c.library("store scene 4").status, 0);
    }) << none << none << 0;
    // Current data is compared by what it carries: a delivery runs the console's rules, which
    // may bring derived values of the image up to date.
    QTest::newRow("current scene")
        << 'm' << 256 << Prepare([](CEmulatedConsole& c) { moveFader(c, 9, 432); })
        << QByteArray("kInputFader") << QByteArray("kFader") << 9;
    // The patch is written by element index, channel 4 and parameter 0, but checked by name: the
    // row's last three values must lead to that same parameter.
    QTest::newRow("current input patch") << 'R' << 256 << Prepare([](CEmulatedConsole& c) {
        CElement* patch = c.memory().GetElements()[105];
        QCOMPARE(patch->SetIndParamAndDirty(4, 0, 30, CElement::kAllDirtyKinds), 0);
    }) << QByteArray("kChannelInput") << QByteArray("kChannelIn")
                                         << 4;
    // The number carries the channel: 8448 + 5 asks for the current data of channel 5, the same
    // channel whose fader is moved and later compared.
    QTest::newRow("current channel of input 5")
        << 'H' << 8448 + 5 << Prepare([](CEmulatedConsole& c) { moveFader(c, 5, 600); })
        << QByteArray("kInputFader") << QByteArray("kFader") << 5;
    QTest::newRow("setup memory") << 'S' << 256
                                  << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 9); })
                                  << none << none << 0;
    QTest::newRow("control collection")
        << 'C' << 256 << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 5); }) << none << none
        << 0;
    QTest::newRow("program collection")
        << 'P' << 256 << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 4); }) << none << none
        << 0;
    QTest::newRow("user define layer bank 0")
        << 'L' << 0 << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 6); }) << none << none
        << 0;
    QTest::newRow("user define keys bank 0")
        << 'V' << 0 << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 8); }) << none << none
        << 0;
    QTest::newRow("user assignable layer bank 0")
        << 'U' << 0 << Prepare([](CEmulatedConsole& c) { changeFirstRow(c, 11); }) << none << none
        << 0;
    // With 5000 bytes the card needs more than one 3072-byte block, so this row also covers a dump
    // put together from several messages. The values wrap at 256 and differ from byte to byte, so
    // a shifted or swapped block would show.
    QTest::newRow("plug-in card data") << 'N' << 0 << Prepare([](CEmulatedConsole& c) {
        Bytes card(5000);
        for (std::size_t i = 0; i < card.size(); ++i)
            card[i] = std::uint8_t(i * 7);
        QCOMPARE(c.bulkStore().store('N', 0, card), 0);
    }) << none << none << 0;
}

void tst_ConsoleBulk::movesEntriesBetweenConsoles()
{
    QFETCH(char, category);
    QFETCH(int, number);
    QFETCH(Prepare, prepare);
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, parameter);
    QFETCH(int, channel);
    CEmulatedConsole source;
    CEmulatedConsole target;
    prepare(source);
    const auto n = std::uint16_t(number);
    const Bytes image = source.bulkStore().contents(category, n);
    QVERIFY(!image.empty());
    // The target must start out different, or the comparison at the end would pass even if the
    // dump had changed nothing.
    QVERIFY(toHex(image) != toHex(target.bulkStore().contents(category, n)));

    const std::vector<Bytes> dump = dumpOf(source, category, n);
    // Rounds up to blocks of at most 3072 image bytes: 3072 bytes give 6143 / 3072 = 1 message,
    // 5000 give 8071 / 3072 = 2.
    QCOMPARE(int(dump.size()), int((image.size() + 3071) / 3072));
    // The blocks go over in the order they were sent, and the target has to accept each of them,
    // not just the last.
    for (const Bytes& m : dump)
        QVERIFY(target.receiveMessage(m));
    // A stored entry is kept as it came; current data lands in the model itself.
    if (element.isEmpty())
        QCOMPARE(toHex(target.bulkStore().contents(category, n)), toHex(image));
    else
        QCOMPARE(target.value(element.constData(), parameter.constData(), std::uint32_t(channel)),
                 source.value(element.constData(), parameter.constData(), std::uint32_t(channel)));
}

void tst_ConsoleBulk::refusesDamagedImages_data()
{
    // Each row does one kind of damage, either a cut or a flip. The flip offsets count from the
    // start of the image and must lie inside it, which the test checks before it uses them.
    QTest::addColumn<char>("category");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("cut");  // bytes left off the end, or 0
    QTest::addColumn<int>("flip"); // a byte whose bit 0 is flipped, from the start, or -1
    QTest::newRow("EQ entry with a wrong byte") << 'Q' << 41 << 0 << 30;
    QTest::newRow("EQ entry cut short") << 'Q' << 41 << 10 << -1;
    QTest::newRow("scene with a wrong byte") << 'm' << 5 << 0 << 40;
    QTest::newRow("scene cut short") << 'm' << 5 << 100 << -1;
    QTest::newRow("current scene cut short") << 'm' << 256 << 100 << -1;
    QTest::newRow("setup with a wrong byte") << 'S' << 256 << 0 << 100;
    QTest::newRow("setup cut short") << 'S' << 256 << 2 << -1;
    QTest::newRow("user define keys with a wrong version") << 'V' << 2 << 0 << 16;
}

void tst_ConsoleBulk::refusesDamagedImages()
{
    QFETCH(char, category);
    QFETCH(int, number);
    QFETCH(int, cut);
    QFETCH(int, flip);
    CEmulatedConsole source;
    // The fader move and the two stores fill EQ entry 41 and scene entry 5 with valid data to
    // damage. The setup and user define rows use the image the source has at power-on.
    moveFader(source, 7, 555);
    source.memory().Library(4)->Store(0, 3, 41, CLibraryBase::kAllPlanes);
    QCOMPARE(source.library("store scene 4").status, 0);
    const auto n = std::uint16_t(number);
    Bytes image = source.bulkStore().contents(category, n);
    QVERIFY(std::size_t(cut) < image.size() && flip < int(image.size()));
    // The cut comes before the message is built, so the encoder frames the shortened image as if
    // it were complete.
    image.resize(image.size() - std::size_t(cut));
    if (flip >= 0)
        image[std::size_t(flip)] ^= 0x01;

    CEmulatedConsole target;
    // Both snapshots are taken before the message goes out. The entry alone would not be enough,
    // as a refused image of current data could still have altered some model values.
    const Bytes before = target.bulkStore().contents(category, n);
    const std::vector<std::int32_t> model = modelOf(target);
    // A well-framed dump with a right message checksum: only the image itself is wrong.
    const Bytes message = CConsoleMessageEncoder::bulkDump(
        0, CConsoleMessageEncoder::kBulkTag, category, wireOf(category, n), 0, 0, image);
    QVERIFY(!target.receiveMessage(message));
    QCOMPARE(toHex(target.bulkStore().contents(category, n)), toHex(before));
    QVERIFY(modelOf(target) == model);
}

void tst_ConsoleBulk::emptyDumpClearsEvenProtectedEntry()
{
    // Storing scene 4 fills entry 5. Once protected, the entry withstands clear, which returns
    // false and leaves the data; the empty dump, sent under wire number 4, must then remove both
    // the data and the protection.
    CEmulatedConsole console;
    QCOMPARE(console.library("store scene 4").status, 0);
    QVERIFY(console.bulkStore().setProtected('m', 5, true));
    QVERIFY(!console.bulkStore().clear('m', 5));
    QVERIFY(console.bulkStore().hasData('m', 5));
    // The editor's synchronisation sends an entry it holds empty as an empty dump.
    QVERIFY(console.receiveMessage(
        CConsoleMessageEncoder::bulkDump(0, CConsoleMessageEncoder::kBulkTag, 'm', 4, 0, 0, {})));
    QVERIFY(!console.bulkStore().hasData('m', 5));
    QVERIFY(!console.bulkStore().isProtected('m', 5));
    // An empty entry stays empty and the dump is still taken.
    QVERIFY(console.receiveMessage(
        CConsoleMessageEncoder::bulkDump(0, CConsoleMessageEncoder::kBulkTag, 'm', 4, 0, 0, {})));
}

void tst_ConsoleBulk::answersEveryNumberOfTheSynchronisation()
{
    // Every number a whole synchronisation asks for, the marker included, gets a dump that a
    // receiver reads back: the editor waits for each one.
    struct Row
    {
        char category;
        // Pairs of first and last internal number, both included; a single number is written
        // twice. Scenes leave out 101, so their requests skip wire number 100.
        std::vector<std::pair<int, int>> ranges;
    };
    const Row rows[] = {
        {'S', {{256, 256}}},
        {'m', {{8192, 8192}, {2, 100}, {102, 200}, {256, 256}}},
        {'Q', {{8192, 8192}, {41, 200}}},
        {'G', {{8192, 8192}, {5, 128}}},
        {'Y', {{8192, 8192}, {37, 128}}},
        {'H', {{8192, 8192}, {3, 129}}},
        {'E', {{8192, 8192}, {57, 128}}},
        {'R', {{2, 33}, {256, 256}, {8192, 8192}}},
        {'O', {{2, 33}, {256, 256}, {8192, 8192}}},
        {'L', {{0, 3}}},
        {'V', {{0, 7}}},
        {'U', {{0, 3}}},
        {'P', {{256, 256}}},
        {'C', {{256, 256}}},
        {'N', {{0, 0}}},
    };
    // Nothing is stored beforehand, so these answers come from the power-on state, entries without
    // data of their own included.
    CEmulatedConsole console;
    for (const Row& row : rows)
        for (const auto& [first, last] : row.ranges)
            for (int n = first; n <= last; ++n) {
                const std::vector<Bytes> dump = dumpOf(console, row.category, std::uint16_t(n));
                QVERIFY2(!dump.empty(), qPrintable(QString("%1 %2").arg(row.category).arg(n)));
                for (std::size_t k = 0; k < dump.size(); ++k) {
                    ConsoleMessage m;
                    QVERIFY(CConsoleMessageDecoder::decode(dump[k].data(), dump[k].size(), m));
                    QCOMPARE(m.category, row.category);
                    // The answer must carry the wire number that was asked for, not the internal
                    // one: for EQ entry 41 that is 40.
                    QCOMPARE(int(m.number), int(wireOf(row.category, std::uint16_t(n))));
                    // Blocks count from 0 and each names the last one, so a dump of two messages
                    // reads 0 of 1, then 1 of 1.
                    QCOMPARE(int(m.block), int(k));
                    QCOMPARE(int(m.lastBlock), int(dump.size() - 1));
                }
            }
}

void tst_ConsoleBulk::answersNothingForNumbersOutsideTheLibraries_data()
{
    // These are wire numbers, sent as they stand without wireOf. EQ wire 200 is therefore internal
    // entry 201, one past the last, and scene wire 100 is entry 101, which the synchronisation
    // ranges leave out.
    QTest::addColumn<char>("category");
    QTest::addColumn<int>("wire");
    QTest::newRow("EQ preset") << 'Q' << 0;
    QTest::newRow("EQ past the last") << 'Q' << 200;
    QTest::newRow("scene 101, the gap") << 'm' << 100;
    QTest::newRow("matrix channel of the channel library") << 'H' << 8832;
    QTest::newRow("user define keys bank 8") << 'V' << 8;
    QTest::newRow("automix of the editor's map only") << 'J' << 1;
}

void tst_ConsoleBulk::answersNothingForNumbersOutsideTheLibraries()
{
    QFETCH(char, category);
    QFETCH(int, wire);
    CEmulatedConsole console;
    std::vector<Bytes> out;
    console.setSink([&out](const Bytes& m) { out.push_back(m); });
    // Both signs of a refusal are required: receiveMessage returns false and the sink has received
    // no message.
    QVERIFY(!console.receiveMessage(CConsoleMessageEncoder::bulkRequest(
        0, CConsoleMessageEncoder::kBulkTag, category, std::uint16_t(wire))));
    QVERIFY(out.empty());
}

// The tests need no window system, so this main sets up a core application only.
QTEST_GUILESS_MAIN(tst_ConsoleBulk)
#include "tst_consolebulk.moc"
