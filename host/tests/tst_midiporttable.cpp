/*
 * Exercises MidiPortTable through its public calls: numbering, identities, unplugging, the limit
 * on JACK ports, and reading in one thread while another writes. Each test builds its own table,
 * adds ports with addJackPort and asks for them again by number, name, identity or list, comparing
 * pointers so that a copy of a record would not pass. Slots ending in _data supply the rows for
 * the slot of the same name.
 */
#include "host/HostStatus.h"
#include "host/MidiPortTable.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

QString hexOf(const CFUUIDBytes& identity)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(identity.byte), 16).toHex());
}

// Takes over the list although it is passed by const reference: each name and then the array
// itself are freed here, so a list can be passed only once and its pointers must not be used
// afterwards.
QStringList namesIn(const tagMPPORTDATA& list)
{
    QStringList names;
    for (ULONG i = 0; i < list.count; ++i) {
        names << QString::fromUtf16(reinterpret_cast<const char16_t*>(list.ports[i].name));
        std::free(list.ports[i].name);
    }
    std::free(list.ports);
    return names;
}

} // namespace

class TestMidiPortTable : public QObject
{
    Q_OBJECT

private slots:
    // Each word adds a JACK port: "o:NAME" one the editor sends to, "i:NAME" one it reads.
    void jackPortsAreNumberedInOrderOfFirstAppearance_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QList<uint>>("numbers");
        QTest::newRow("one") << QStringList{"o:a:in"} << QList<uint>{5};
        QTest::newRow("both directions share the numbers")
            << QStringList{"i:a:out", "o:a:in", "i:b:out"} << QList<uint>{5, 6, 7};
        // Four additions make three ports: the second "o:a:in" gives back 5, and "o:c:in" then
        // gets 7 rather than 8, so a repeat uses up no number.
        QTest::newRow("a name seen again keeps its number")
            << QStringList{"o:a:in", "o:b:in", "o:a:in", "o:c:in"} << QList<uint>{5, 6, 5, 7};
        QTest::newRow("one name, two directions: two ports")
            << QStringList{"o:x:midi", "i:x:midi", "o:x:midi"} << QList<uint>{5, 6, 5};
        QTest::newRow("names differ in case: two ports")
            << QStringList{"o:Dev:in", "o:dev:in"} << QList<uint>{5, 6};
    }

    void jackPortsAreNumberedInOrderOfFirstAppearance()
    {
        QFETCH(QStringList, added);
        QFETCH(QList<uint>, numbers);
        MidiPortTable table;
        for (int i = 0; i < added.size(); ++i) {
            const bool output = added[i].startsWith(QLatin1String("o:"));
            // Only the first two characters go, since the names contain colons themselves:
            // "o:a:in" gives the name "a:in".
            const QString name = added[i].mid(2);
            const MidiPort* port = table.addJackPort(name, output);
            QVERIFY(port);
            QCOMPARE(port->number, numbers[i]);
            QCOMPARE(port->name, name);
            QCOMPARE(port->output, output);
            QVERIFY(port->jack);
            QVERIFY(table.isPlugged(port->number));
            QCOMPARE(table.byNumber(port->number), port);
            QCOMPARE(table.find(name, output), port);
            // find also takes a port's number written as text, yet the direction still has to
            // match: output port 5 is found as "5" with true and not with false.
            QCOMPARE(table.find(QString::number(port->number), output), port);
            QVERIFY(!table.find(QString::number(port->number), !output));
        }
        // The fixed ports keep their numbers and names.
        QCOMPARE(table.byNumber(MidiPortTable::ConsoleOut)->name,
                 QStringLiteral("Emulated console"));
        QVERIFY(!table.byNumber(MidiPortTable::ConsoleOut)->jack);
    }

    void anIdentityFollowsTheNameAndDirectionAcrossRuns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("identity");
        // Version-5 layout of the first 16 bytes of SHA-1("jack:in:" or "jack:out:" + name),
        // worked out apart from the host: what the editor saved in an earlier run.
        QTest::newRow("a device's capture port")
            << "system:midi_capture_1" << false << "a45b47135a1d5b9c9cbdc12a2e26df3d";
        QTest::newRow("a device's playback port")
            << "system:midi_playback_1" << true << "5a78734e337b5657af589e8b9a2e2042";
    }

    void anIdentityFollowsTheNameAndDirectionAcrossRuns()
    {
        QFETCH(QString, name);
        QFETCH(bool, output);
        QFETCH(QString, identity);
        MidiPortTable first;
        // Takes number 5 so that the port under test gets 6 here and 5 in the second table;
        // without it the check that the numbers differ would fail.
        first.addJackPort(QStringLiteral("other:port"), !output);
        const MidiPort* port = first.addJackPort(name, output);
        QCOMPARE(hexOf(port->identity), identity);
        // Another run, where the port came first: another number, the same identity.
        MidiPortTable next;
        const MidiPort* again = next.addJackPort(name, output);
        QVERIFY(again->number != port->number);
        QCOMPARE(hexOf(again->identity), identity);
        QCOMPARE(next.byIdentity(again->identity), again);
        // The other direction of the same name is another port.
        const MidiPort* reverse = next.addJackPort(name, !output);
        QVERIFY(!sameIdentifier(reverse->identity, again->identity));
        for (std::uint32_t fixed = 1; fixed < MidiPortTable::FirstJackPort; ++fixed)
            QVERIFY(!sameIdentifier(next.byNumber(fixed)->identity, again->identity));
    }

    void anUnpluggedJackPortLeavesTheListsAndComesBackAsItWas_data()
    {
        QTest::addColumn<bool>("output");
        QTest::newRow("a port the editor sends to") << true;
        QTest::newRow("a port the editor reads") << false;
    }

    void anUnpluggedJackPortLeavesTheListsAndComesBackAsItWas()
    {
        QFETCH(bool, output);
        MidiPortTable table;
        const QString name = QStringLiteral("usb:midi 1");
        const MidiPort* port = table.addJackPort(name, output);
        const CFUUIDBytes identity = port->identity;
        QVERIFY(namesIn(table.listFor(output)).contains(name));

        QVERIFY(table.setPlugged(port->number, false));
        QVERIFY(!table.isPlugged(port->number));
        // byNumber, byIdentity and find pass over an unplugged port and return null, so code that
        // looks a port up has to allow for one that has gone meanwhile.
        QVERIFY(!table.byNumber(port->number));
        QVERIFY(!table.byIdentity(identity));
        QVERIFY(!table.find(name, output));
        QVERIFY(!namesIn(table.listFor(output)).contains(name));
        // Still known, so that it comes back the same.
        QCOMPARE(table.jackPort(name, output), port);
        // Four fixed ports and this one: ports() goes on counting an unplugged port.
        QCOMPARE(int(table.ports().size()), 5);

        // Starts as true so that the check for false proves the call wrote it; a known name gives
        // back the old record and does not count as added.
        bool added = true;
        QCOMPARE(table.addJackPort(name, output, &added), port);
        QVERIFY(!added);
        QVERIFY(table.setPlugged(port->number, true));
        QCOMPARE(table.byIdentity(identity), port);
        QVERIFY(namesIn(table.listFor(output)).contains(name));
        // As the only JACK port this one has number 5, so 6 belongs to nothing and setPlugged
        // returns false.
        QVERIFY(!table.setPlugged(port->number + 1, false));
    }

    void theTableTakesSoManyJackPortsAndNoMore()
    {
        MidiPortTable table;
        const MidiPort* first = table.addJackPort(QStringLiteral("c:0"), true);
        // Starts at 1 because c:0 is already in. Odd numbers are ports to read and even ones ports
        // to send to, which shows that both directions draw on one limit.
        for (std::size_t i = 1; i < MidiPortTable::MaxJackPorts; ++i)
            QVERIFY(table.addJackPort(QStringLiteral("c:%1").arg(i), i % 2 == 0));
        bool added = true;
        QVERIFY(!table.addJackPort(QStringLiteral("c:one too many"), true, &added));
        QVERIFY(!added);
        QVERIFY(!table.find(QStringLiteral("c:one too many"), true));
        // What is there stays, where it was.
        QCOMPARE(table.addJackPort(QStringLiteral("c:0"), true), first);
        QCOMPARE(first->name, QStringLiteral("c:0"));
        QCOMPARE(table.ports().size(), MidiPortTable::MaxJackPorts + 4);
        QCOMPARE(table.ports().back().number,
                 std::uint32_t(MidiPortTable::MaxJackPorts + MidiPortTable::FirstJackPort - 1));
    }

    void lookUpsRunWhilePortsAreAddedAndPlugged()
    {
        MidiPortTable table;
        const MidiPort* first = table.addJackPort(QStringLiteral("dev:first"), true);
        std::atomic<bool> adding{true};
        std::thread worker([&] {
            // With the first port this fills the table exactly to its limit, so addJackPort has
            // room for each name and p can be used without a null check.
            for (std::size_t i = 1; i < MidiPortTable::MaxJackPorts; ++i) {
                const MidiPort* p = table.addJackPort(QStringLiteral("dev:%1").arg(i), i % 2 == 1);
                // Ports 3, 6, 9 and so on are unplugged, so the reader meets ports leaving the
                // lists as well as joining them.
                table.setPlugged(p->number, i % 3 != 0);
            }
            // Set after the last port is done, since it ends the reading loop in the main thread.
            adding = false;
        });
        int seen = 0;
        while (adding.load()) {
            // The first port's record stays where it was while the table grows.
            QCOMPARE(table.byNumber(first->number), first);
            QCOMPARE(first->name, QStringLiteral("dev:first"));
            seen = std::max(seen, int(table.ports().size()));
            tagMPPORTDATA list = table.listFor(true);
            namesIn(list);
        }
        worker.join();
        QCOMPARE(int(table.ports().size()), int(MidiPortTable::MaxJackPorts + 4));
        QVERIFY(seen <= int(table.ports().size()));
    }
};

QTEST_GUILESS_MAIN(TestMidiPortTable)
#include "tst_midiporttable.moc"
