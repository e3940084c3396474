/*
 * Feeds raw bytes and hand-made port lists to the transport and accessor classes and compares what
 * comes out, with no real device in play. Bytes enter through the transport's read, wait in a
 * queue and reach an observer on the pusher thread, so the tests start the pusher first and then
 * wait for the results. The port tests instead put fixed maps or fixed device names underneath and
 * check numbers, names and identities. Transports and device accessors are made with new and given
 * up through Release, while observers and the fake accessor live on the stack and must outlast
 * them.
 */
#include "server/MIDIPortList.h"
#include "server/TMIDITransport.h"
#include "server/UniIMIDIPortAccessor.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// An event as an observer saw it, in one comparable text: "40 ch0 40 7F 00 00" for a channel
// message, "10000 len5 43 10 3E 7F F7" for a long one (its data as the observer is given it).
QString describe(const tagMPEVENT& event)
{
    // The type is printed in hexadecimal without padding, so a note on gives "40" and a long
    // message "10000".
    QString text = QString::number(event.type, 16).toUpper();
    if (event.type & TMIDITransport::kLongMask) {
        text += QStringLiteral(" len%1").arg(event.length);
        // Only length bytes of data are read. toUpper covers just the piece being appended, which
        // is why "len" and "ch" stay in lower case beside upper-case digits.
        for (std::uint32_t i = 0; i < event.length; ++i)
            text += QStringLiteral(" %1").arg(event.data[i], 2, 16, QLatin1Char('0')).toUpper();
        return text;
    }
    // The four short data bytes are printed whatever the message uses, so the expected texts also
    // require the unused ones to be zero: a program change to 10 reads "200 ch5 10 00 00 00".
    text += QStringLiteral(" ch%1").arg(event.channel);
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral(" %1").arg(event.shortData[i], 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

// Turns events into text while the call runs and so keeps no pointer into the transport's data.
// The pusher thread appends while the test thread reads, hence the lock around the list.
class Recorder : public TMIDIReaderRefConInterface
{
public:
    int read(int length, const void* data) override
    {
        QMutexLocker guard(&lock);
        // A length of zero means that data points to a tagMPEVENT. Calls with another length are
        // ignored, because the cast would not fit them.
        if (length == 0)
            events << describe(*static_cast<const tagMPEVENT*>(data));
        return 0;
    }
    QStringList taken()
    {
        QMutexLocker guard(&lock);
        // The copy is made while the lock is held, so the caller can compare it at leisure while
        // more events arrive.
        return events;
    }
    QMutex lock;
    QStringList events;
};

// Answers plugs from two maps the test fills. Release does nothing because the object belongs to
// the test's stack frame, and the lookups by name or identity give null or empty answers.
class FakeAccessor : public IMIDIPortAccessor
{
public:
    void Release() override {}
    QUuid portIdentity(const QString&, bool) const override { return QUuid(); }
    QString portName(const QUuid&) const override { return QString(); }
    int numberOfPlugs(bool output) const override { return int(plugs(output).size()); }
    QMap<QUuid, QString> plugs(bool output) const override { return output ? outputs : inputs; }
    QMap<QUuid, QString> inputs;
    QMap<QUuid, QString> outputs;
};

// Has no port behind it: opening succeeds, written data is discarded, and input comes from the
// test calling read itself.
class DirectTransport : public TMIDITransport
{
public:
    explicit DirectTransport(IMIDIPortAccessor* accessor) : TMIDITransport(accessor) {}
    bool openPorts(const QUuid&, const QUuid&) override { return true; }
    void closePorts() override {}
    bool write(int, const void*) override { return true; }
};

// Replaces the system's device list with two string lists. They must be filled before init, which
// builds the ports from them.
class Devices : public UniIMIDIPortAccessor
{
public:
    QStringList inputs;
    QStringList outputs;

protected:
    QString deviceName(int index, bool output) const override
    {
        // The index counts from 0, and one outside the list gives an empty name instead of
        // failing.
        return (output ? outputs : inputs).value(index);
    }
    int deviceCount(bool output) const override { return int((output ? outputs : inputs).size()); }
};

// As map keys these sort kA, kB, kC. portListing relies on that to tell sorting by text from plain
// map order.
const QUuid kA = QUuid::fromString(QStringLiteral("{00000001-0000-0000-0000-000000000000}"));
const QUuid kB = QUuid::fromString(QStringLiteral("{00000002-0000-0000-0000-000000000000}"));
const QUuid kC = QUuid::fromString(QStringLiteral("{00000003-0000-0000-0000-000000000000}"));

// Runs the chunks through a transport with a pusher and answers what the observer saw.
QStringList parse(const QList<QByteArray>& chunks)
{
    auto* transport = new DirectTransport(nullptr);
    Recorder recorder;
    // The same observer is registered twice on purpose. The expected lists name each event once,
    // so a second registration must not double the delivery.
    transport->registerMIDIobserver(&recorder);
    transport->registerMIDIobserver(&recorder);
    // The pusher has to run before the first read, since what is read without it is not kept for
    // later.
    transport->startPusherThread();
    for (const QByteArray& chunk : chunks)
        transport->read(int(chunk.size()), chunk.constData());
    // Everything queued reaches the observer; then nothing more comes.
    QElapsedTimer timer;
    timer.start();
    // Starting from -1 forces at least two looks. With no events the first count of 0 differs from
    // -1 and the second equals 0, so the loop ends after about 40 ms; the 2 second limit stops a
    // count that keeps growing.
    int seen = -1;
    while (timer.elapsed() < 2000) {
        QThread::msleep(20);
        const int now = int(recorder.taken().size());
        if (now == seen)
            break;
        seen = now;
    }
    // The recorder is still registered here, so the transport is given up before the recorder goes
    // out of scope.
    transport->Release();
    return recorder.taken();
}

} // namespace

class TestMIDITransport : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheByteStream_data();
    void parsesTheByteStream();
    void withoutPusherNothingIsQueued();
    void fullQueueDropsEvents();
    void portListing();
    void descriptorPortsAndFriendlyNames_data();
    void descriptorPortsAndFriendlyNames();
    void deviceIdentitiesAreKept();
};

// Qt Test pairs this slot with parsesTheByteStream by its name, and the column names must match
// the QFETCH names there. The chunks of a row are handed over in separate reads, so a message may
// span two of them.
void TestMIDITransport::parsesTheByteStream_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("events");
    const auto bytes = [](const char* hex) { return QByteArray::fromHex(hex); };
    QTest::newRow("note on") << QList<QByteArray>{bytes("90407f")}
                             << QStringList{"40 ch0 40 7F 00 00"};
    QTest::newRow("program change")
        << QList<QByteArray>{bytes("c510")} << QStringList{"200 ch5 10 00 00 00"};
    // The low half of the status byte is the channel, so 8F gives channel 15. D3 takes a single
    // data byte, after which E4 is read as the next status.
    QTest::newRow("every kind") << QList<QByteArray>{bytes("8f0102a10304b20506d307e40809")}
                                << QStringList{"20 ch15 01 02 00 00", "80 ch1 03 04 00 00",
                                               "100 ch2 05 06 00 00", "400 ch3 07 00 00 00",
                                               "800 ch4 08 09 00 00"};
    QTest::newRow("note on cut off") << QList<QByteArray>{bytes("9040")} << QStringList{};
    // The leading F0 is not part of the data but the closing F7 is: 43 10 3E 7F F7 makes length 5,
    // gathered over two reads.
    QTest::newRow("system exclusive in two reads")
        << QList<QByteArray>{bytes("f04310"), bytes("3e7ff7")}
        << QStringList{"10000 len5 43 10 3E 7F F7"};
    // A status byte ends the open message, which is still delivered with an F7 added: 43 10 plus
    // F7 gives length 3. The interrupting note on is not lost.
    QTest::newRow("system exclusive interrupted by a note on")
        << QList<QByteArray>{bytes("f04310"), bytes("90407f")}
        << QStringList{"10000 len3 43 10 F7", "40 ch0 40 7F 00 00"};
    QTest::newRow("interrupted inside one chunk")
        << QList<QByteArray>{bytes("f0431090407f")}
        << QStringList{"10000 len3 43 10 F7", "40 ch0 40 7F 00 00"};
    QTest::newRow("clock between messages")
        << QList<QByteArray>{bytes("f8c501f8f8c602")}
        << QStringList{"200 ch5 01 00 00 00", "200 ch6 02 00 00 00"};
    // Between messages F8 is skipped, but inside a long message it ends it like another status
    // byte. The 10 and 20 that follow belong to nothing and are dropped until C3 starts a new
    // message.
    QTest::newRow("clock inside system exclusive")
        << QList<QByteArray>{bytes("f04310f81020c301")}
        << QStringList{"10000 len3 43 10 F7", "200 ch3 01 00 00 00"};
    QTest::newRow("two messages in one chunk stay two")
        << QList<QByteArray>{bytes("f04301f7f04302f7")}
        << QStringList{"10000 len3 43 01 F7", "10000 len3 43 02 F7"};
    // Data bytes 41 00 arrive with no status byte of their own and are dropped, not taken as a
    // second note on.
    QTest::newRow("running status is not received")
        << QList<QByteArray>{bytes("9040"
                                   "7f"
                                   "4100"
                                   "c001")}
        << QStringList{"40 ch0 40 7F 00 00", "200 ch0 01 00 00 00"};
    // C0 stands where the note number should be. The unfinished note on is given up and C0 is read
    // as a status, so 01 becomes its data.
    QTest::newRow("status byte in place of data")
        << QList<QByteArray>{bytes("90c001")} << QStringList{"200 ch0 01 00 00 00"};
    // A message opened by F7 has its own type, 20000, and again leaves the opening byte out: 11 22
    // F7 is length 3.
    QTest::newRow("message begun with F7")
        << QList<QByteArray>{bytes("f71122f7")} << QStringList{"20000 len3 11 22 F7"};
    QTest::newRow("long message waits for its end")
        << QList<QByteArray>{bytes("f04310")} << QStringList{};
}

void TestMIDITransport::parsesTheByteStream()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, events);
    QCOMPARE(parse(chunks), events);
}

void TestMIDITransport::withoutPusherNothingIsQueued()
{
    auto* transport = new DirectTransport(nullptr);
    Recorder recorder;
    transport->registerMIDIobserver(&recorder);
    const QByteArray bytes = QByteArray::fromHex("f04310f790407f");
    // The bytes hold two complete messages, and read still answers 0. Starting the pusher
    // afterwards must not bring them back.
    QCOMPARE(transport->read(int(bytes.size()), bytes.constData()), 0);
    transport->startPusherThread();
    QThread::msleep(50);
    QVERIFY(recorder.taken().isEmpty());
    transport->stopPusherThread();
    QVERIFY(!transport->pusherRunning());
    QCOMPARE(transport->Release(), 0);
}

void TestMIDITransport::fullQueueDropsEvents()
{
    // An observer that holds the pusher keeps the queue full: beyond 512 records, events go.
    struct Holding : TMIDIReaderRefConInterface
    {
        QMutex gate;
        // Atomic because the test thread polls it without taking the gate.
        std::atomic<int> seen{0};
        int read(int, const void*) override
        {
            QMutexLocker guard(&gate);
            ++seen;
            return 0;
        }
    } holding;
    auto* transport = new DirectTransport(nullptr);
    transport->registerMIDIobserver(&holding);
    transport->startPusherThread();
    // From here the pusher blocks inside the observer, so the queue fills while the test thread
    // goes on reading.
    holding.gate.lock();
    QByteArray many;
    // Each F0 01 F7 is one complete message. 600 of them exceed the accepted maximum of 513 by 87,
    // so a queue that dropped nothing would fail the check.
    for (int i = 0; i < 600; ++i)
        many += QByteArray::fromHex("f001f7");
    transport->read(int(many.size()), many.constData());
    holding.gate.unlock();
    QElapsedTimer timer;
    timer.start();
    int last = -1;
    // Waits until the count stands still for 50 ms. The gate must be open by now, or the pusher
    // could not return from the observer.
    while (timer.elapsed() < 3000 && holding.seen != last) {
        last = holding.seen;
        QThread::msleep(50);
    }
    // The first message is being handed on while 512 more wait; the rest are dropped.
    QVERIFY2(holding.seen >= 512 && holding.seen <= 513, qPrintable(QString::number(holding.seen)));
    transport->Release();
}

void TestMIDITransport::portListing()
{
    FakeAccessor accessor;
    // The text before the semicolon becomes the entry's number and the rest its name. kA comes
    // first in the map yet must come second in the list.
    accessor.outputs.insert(kA, QStringLiteral("2;Port A"));
    accessor.outputs.insert(kB, QStringLiteral("10;Port B"));
    MIDIPortList list;
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    QCOMPARE(list.count, 2);
    // Text order: "10;..." sorts before "2;...".
    QCOMPARE(list.entries[0].number, 10);
    QCOMPARE(list.entries[0].uuid(), kB);
    // No length is passed, so the name has to end with a zero character.
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.entries[0].name)),
             QStringLiteral("Port B"));
    QCOMPARE(list.entries[1].number, 2);
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.entries[1].name)),
             QStringLiteral("Port A"));
    TMIDITransport::releaseMIDIPorts(list);
}

void TestMIDITransport::descriptorPortsAndFriendlyNames_data()
{
    QTest::addColumn<QUuid>("identity");
    QTest::addColumn<int>("inputPort");
    QTest::addColumn<int>("outputPort");
    QTest::addColumn<QString>("name");
    QTest::newRow("output port with its marker") << kA << 0 << 3 << "Port";
    QTest::newRow("input port with its marker") << kB << 12 << 0 << "In Port";
    // With its markers removed nothing is left of this name, so the identity's own text is
    // expected.
    QTest::newRow("name of markers only") << kC << 5 << 0 << kC.toString();
    // The identity is made up when the row is built, so an empty name stands for the text of that
    // identity.
    QTest::newRow("unknown identity") << QUuid::createUuid() << 0 << 0 << "";
}

void TestMIDITransport::descriptorPortsAndFriendlyNames()
{
    QFETCH(QUuid, identity);
    QFETCH(int, inputPort);
    QFETCH(int, outputPort);
    QFETCH(QString, name);
    FakeAccessor accessor;
    accessor.outputs.insert(kA, QStringLiteral("3;<[Out]>Port"));
    accessor.inputs.insert(kB, QStringLiteral("12;<[Inp]>In Port"));
    accessor.inputs.insert(kC, QStringLiteral("5;<[Inp]><[Out]>"));
    auto* transport = new DirectTransport(&accessor);
    QCOMPARE(transport->getInpDescriptorPort(identity), inputPort);
    QCOMPARE(transport->getOutDescriptorPort(identity), outputPort);
    QCOMPARE(transport->friendlyName(identity), name.isEmpty() ? identity.toString() : name);
    transport->Release();
}

void TestMIDITransport::deviceIdentitiesAreKept()
{
    QTemporaryDir dir;
    // The path applies to the whole process and must be set before a QSettings object is made, so
    // that the test reads and writes in the temporary directory.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.path());
    {
        QSettings stored(QSettings::IniFormat, QSettings::SystemScope,
                         QString::fromLatin1(UniIMIDIPortAccessor::kOrganisation),
                         QString::fromLatin1(UniIMIDIPortAccessor::kApplication));
        // The two lists run in parallel: the name at a position belongs to the identity at the
        // same position.
        stored.setValue(QStringLiteral("/preferences/SystemPorts/Input/portNames"),
                        QStringList{QStringLiteral("1;Keyboard")});
        stored.setValue(QStringLiteral("/preferences/SystemPorts/Input/portIds"),
                        QStringList{kA.toString()});
    }
    auto* devices = new Devices;
    // The empty name in the middle makes no port but keeps its place: Console at index 2 becomes
    // "3;Console", not 2.
    devices->inputs = {QStringLiteral("Keyboard"), QString(), QStringLiteral("Console")};
    devices->outputs = {QStringLiteral("Console")};
    devices->init();
    // A device stored with its identity keeps it; an index without a device has no port.
    QCOMPARE(devices->plugs(false).value(kA), QStringLiteral("1;Keyboard"));
    QCOMPARE(devices->numberOfPlugs(false), 2);
    // The lookup takes the bare device name, without the number that the plug text carries, and
    // must find the identity filed under the inputs although an output has the same name.
    const QUuid console = devices->portIdentity(QStringLiteral("Console"), true);
    QVERIFY(!console.isNull() && console != kA);
    QCOMPARE(devices->plugs(false).value(console), QStringLiteral("3;Console"));
    QCOMPARE(devices->portName(console), QStringLiteral("3;Console"));
    QCOMPARE(devices->portName(QUuid::createUuid()), QStringLiteral("<unknown port name>"));
    const QUuid output = devices->plugs(true).firstKey();
    devices->Release();

    // The new devices' identities were stored behind the old ones and come back.
    QSettings stored(QSettings::IniFormat, QSettings::SystemScope,
                     QString::fromLatin1(UniIMIDIPortAccessor::kOrganisation),
                     QString::fromLatin1(UniIMIDIPortAccessor::kApplication));
    QCOMPARE(
        stored.value(QStringLiteral("/preferences/SystemPorts/Input/portNames")).toStringList(),
        (QStringList{QStringLiteral("1;Keyboard"), QStringLiteral("3;Console")}));
    QCOMPARE(stored.value(QStringLiteral("/preferences/SystemPorts/Input/portIds")).toStringList(),
             (QStringList{kA.toString(), console.toString()}));
    // A second accessor with the same devices starts from the stored settings alone, so equal
    // identities show that input and output were both saved.
    auto* again = new Devices;
    again->inputs = {QStringLiteral("Keyboard"), QString(), QStringLiteral("Console")};
    again->outputs = {QStringLiteral("Console")};
    again->init();
    QCOMPARE(again->plugs(false).value(console), QStringLiteral("3;Console"));
    QCOMPARE(again->plugs(true).firstKey(), output);
    again->Release();
}

QTEST_GUILESS_MAIN(TestMIDITransport)

#include "tst_miditransport.moc"
