/*
 * Tests the host's MIDI side without a window: port lists, sending and receiving, the event queue,
 * port reservations and the notification connection point. A message sent to the loopback output
 * passes from the host's async output to the input thread, which hands it in a batch to a
 * RecordingFilter. Posting gives a future that tells how the batch went. Most of the state is
 * reached through the interfaces an editor would query, and reference counts are compared at the
 * end to show that nothing is still held. Tests that start the input thread stop it before they
 * take the filter away, because the filter is a local object.
 */
#include "host/HexBytes.h"
#include "host/HostConsole.h"
#include "host/HostEventQueue.h"
#include "host/HostObject.h"
#include "host/HostOutput.h"
#include "host/HostStatus.h"
#include "host/MidiInputThread.h"
#include "host/tests/CapturedOutput.h"
#include "host/tests/CountingSink.h"
#include "host/tests/RecordingFilter.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// Asks the object for an interface and answers null if it refuses. The iid must be the one of
// Interface, since the cast from void* checks nothing. The reference gained belongs to the caller,
// who has to release it.
template <class Interface>
Interface* query(IUnknown& object, const CFUUIDBytes& iid)
{
    void* out = nullptr;
    if (FAILED(object.QueryInterface(iid, &out)))
        return nullptr;
    return static_cast<Interface*>(out);
}

} // namespace

class TestHostMidi : public QObject
{
    Q_OBJECT

private slots:
    // Both directions must list the same two names in the same order, and the reference taken for
    // the list must be the only one to give back.
    void listsTheLoopbackAndTheConsoleWithoutPortZero()
    {
        // The order of these three matters in each test: the input thread writes to the output and
        // the host uses both, so they are destroyed in reverse, the host first.
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        auto* list = query<IMPPortList>(host, IID_IMPPortList);
        QVERIFY(list);
        for (ULONG direction : {0u, 1u}) {
            tagMPPORTDATA ports{};
            QCOMPARE(list->MPGetPorts(direction, &ports), S_OK);
            QCOMPARE(ports.count, ULONG(2));
            QStringList names;
            for (ULONG i = 0; i < ports.count; ++i) {
                // Number 0 is reserved for "no port", which sending refuses, so no listed port may
                // carry it.
                QVERIFY(ports.ports[i].number != 0);
                names << QString::fromUtf16(reinterpret_cast<const char16_t*>(ports.ports[i].name));
                // The caller owns each name as well as the array. The names go first, because they
                // are reached through the array.
                std::free(ports.ports[i].name);
            }
            std::free(ports.ports);
            QCOMPARE(names, QStringList({"Loopback", "Emulated console"}));
        }
        tagMPPORTDATA none{};
        // Only 0 and 1 are directions.
        QCOMPARE(list->MPGetPorts(2, &none), E_INVALIDARG);
        list->Release();
        QCOMPARE(host.references(), 1);
    }

    // Follows one message out and back, then checks that sends which should not return leave the
    // filter's record alone.
    void loopbackOutputComesBackThroughTheEventFilter()
    {
        CapturedOutput out;
        // Turned on so that each message leaves an "out" or "in" line to compare below.
        out.output.setMidiLog(true);
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        RecordingFilter filter;
        input.setFilter(&filter);
        input.start();

        // An event carries the message without its leading 0xF0; the log and the filter's record
        // show it put back. The array stays the test's own and serves the later sends too.
        const std::uint8_t body[] = {0x43, 0x10, 0x3E, 0x7F, 0xF7};
        tagMPEVENT event{};
        event.type = MPEVENT_SystemExclusive;
        event.port = MidiPortTable::LoopbackOut;
        event.one = 1;
        event.length = sizeof body;
        event.data = body;
        QCOMPARE(host.asyncOutput().MPOutput(&event, 1), S_OK);
        // Delivery happens on the input thread, so the record is polled until it matches instead
        // of being read once.
        QTRY_COMPARE(
            filter.receivedNow(),
            QStringList({QStringLiteral("%1: F0 43 10 3E 7F F7").arg(MidiPortTable::LoopbackIn)}));
        // Waits until the input has nothing pending before the log is compared as a whole.
        QTRY_VERIFY(input.idle());
        QCOMPARE(out.lines(), QStringList({"out F0 43 10 3E 7F F7", "in F0 43 10 3E 7F F7"}));

        // The emulated console has nothing behind it yet: logged, and gone.
        event.port = MidiPortTable::ConsoleOut;
        QCOMPARE(host.asyncOutput().MPOutput(&event, 1), S_OK);
        // Port 0 names no port; an input port is no output.
        event.port = 0;
        QCOMPARE(host.asyncOutput().MPOutput(&event, 1), E_INVALIDARG);
        event.port = MidiPortTable::LoopbackIn;
        QCOMPARE(host.asyncOutput().MPOutput(&event, 1), E_INVALIDARG);
        // Nothing should arrive, so there is no condition to wait for: a message wrongly sent back
        // gets 20 ms to show up, and the count must still be the 1 from the loopback.
        QTest::qWait(20);
        QCOMPARE(filter.receivedNow().size(), 1);

        // The thread stops first, so that no delivery is under way when the filter goes. The
        // filter's own single reference must then be all that is left.
        input.stop();
        input.setFilter(nullptr);
        QCOMPARE(filter.refs.load(), 1);
    }

    // What waits for the editor, leaving out the console's meter levels and online answer: a
    // wait for the console's answers does not wait for the meter stream.
    void idleLeavesOutTheConsolesOwnStream()
    {
        CapturedOutput out;
        MidiInputThread input(out.output);
        RecordingFilter filter;
        input.setFilter(&filter);
        const QByteArray meters = QByteArray::fromHex("F0 43 10 3E 1A 21 00 00 00 00 00 00 00 F7");
        const QByteArray online = QByteArray::fromHex("F0 43 10 3E 1A 7F F7");
        const QByteArray answer = QByteArray::fromHex("F0 43 10 3E 7F 01 1C 00 05 00 00 05 3C F7");
        QVERIFY(HostConsole::ownClock(meters));
        QVERIFY(HostConsole::ownClock(online));
        QVERIFY(!HostConsole::ownClock(answer));
        std::vector<std::future<DeliveryReport>> reports;
        reports.push_back(input.post(2, meters));
        reports.push_back(input.post(2, online));
        // The thread is not started yet, so both messages stay queued: plain idle() sees them,
        // while the one given ownClock passes over them.
        QVERIFY(!input.idle());
        QVERIFY(input.idle(&HostConsole::ownClock));
        reports.push_back(input.post(2, answer));
        // A single message that ownClock does not claim is enough to make the input busy by either
        // measure.
        QVERIFY(!input.idle(&HostConsole::ownClock));
        input.start();
        // A future becomes ready once its message has been dealt with; five seconds is the limit
        // for a thread that hangs, not an expected time.
        for (std::future<DeliveryReport>& f : reports)
            QVERIFY(f.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        QTRY_VERIFY(input.idle());
        QVERIFY(input.idle(&HostConsole::ownClock));
        input.stop();
        input.setFilter(nullptr);
    }

    // Compares a message posted with no filter set to the same message posted with one.
    void aBatchReportsWhatTheFilterTook()
    {
        CapturedOutput out;
        MidiInputThread input(out.output);
        RecordingFilter filter;
        input.start();
        // Without a filter nothing is delivered.
        std::future<DeliveryReport> lost = input.post(2, QByteArray("\xF0\x7E\xF7", 3));
        // Even a message that nobody takes must complete its future, or whoever waits on it would
        // wait forever.
        QVERIFY(lost.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        QVERIFY(!lost.get().delivered);

        // The filter is set while the thread is already running, and the next message must reach
        // it.
        input.setFilter(&filter);
        std::future<DeliveryReport> kept = input.post(2, QByteArray("\xF0\x7E\xF7", 3));
        QVERIFY(kept.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        // get() can be called only once on a future, so the report is kept for the several checks.
        const DeliveryReport report = kept.get();
        QVERIFY(report.delivered);
        QVERIFY(report.taken);
        QCOMPARE(report.status, S_OK);
        QCOMPARE(filter.receivedNow(), QStringList({"2: F0 7E F7"}));
        input.stop();
        input.setFilter(nullptr);
        QCOMPARE(filter.refs.load(), 1);
    }

    // Checks how posted messages are grouped into batches and how many of each batch the reader
    // got. postAlone() must give a batch of one, even with other messages queued on both sides.
    void aMessageAloneCountsWhatTheReaderReceivedOfItOnly()
    {
        CapturedOutput out;
        MidiInputThread input(out.output);
        RecordingFilter filter;
        filter.readPort = 2;
        input.setFilter(&filter);
        // The callback gives a running total, whereas a report tells only its own batch's share.
        // The filter raises the total from the thread that delivers, hence the atomic.
        input.setReaderCount([&](std::uint32_t* count) {
            *count = filter.read.load();
            return true;
        });
        // Queued before the thread runs, so that the batches are the queue's to make.
        const QByteArray message("\xF0\x7E\xF7", 3);
        // The futures can be moved but not copied, so they go straight into the vector, in the
        // order posted; the results below line up with them.
        std::vector<std::future<DeliveryReport>> reports;
        reports.push_back(input.post(2, message));
        reports.push_back(input.post(2, message));
        reports.push_back(input.postAlone(1, message)); // a port the reader does not read
        reports.push_back(input.postAlone(2, message));
        reports.push_back(input.post(2, message));
        reports.push_back(input.post(1, message));
        input.start();
        QList<int> sizes;
        QList<int> counted;
        for (std::future<DeliveryReport>& f : reports) {
            QVERIFY(f.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
            const DeliveryReport r = f.get();
            sizes << r.batchSize;
            counted << r.readerReceived;
        }
        // Four batches come out of six messages: the first two together, each lone one by itself,
        // then the last two. Every message reports the size of its whole batch.
        QCOMPARE(sizes, QList<int>({2, 2, 1, 1, 2, 2}));
        // The reader counts port 2 only. The first batch has two such messages, the lone one on
        // port 1 none, the lone one on port 2 one, and the last batch one of its two. The total
        // then stands at 4, but no report shows it.
        QCOMPARE(counted, QList<int>({2, 2, 0, 1, 1, 1}));

        // Without a count to ask, nothing is claimed.
        input.setReaderCount({});
        std::future<DeliveryReport> unknown = input.postAlone(2, message);
        QVERIFY(unknown.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        // -1 means the number is unknown, unlike the 0 above, which means that the reader received
        // none.
        QCOMPARE(unknown.get().readerReceived, -1);
        input.stop();
        input.setFilter(nullptr);
        QCOMPARE(filter.refs.load(), 1);
    }

    // Reads a queue of three events through a mask that fits the first and the last, and checks
    // that the middle one is passed over but not lost.
    void theQueueHandsOutOnlyTheMaskedTypesInOrder()
    {
        HostEventQueue queue;
        queue.addSystemExclusive(1, QByteArray("\xF0\x01\xF7", 3), 0);
        tagMPEVENT other{};
        other.type = 0x200000; // a type without data of its own
        queue.addEvent(other);
        // The last argument comes back as the event's time stamp, which tells this event from the
        // first.
        queue.addSystemExclusive(1, QByteArray("\xF0\x02\xF7", 3), 1);

        tagMPEVENT event{};
        ULONG found = 0;
        ULONG more = 0;
        QCOMPARE(queue.MPGetFirstEvent(&found, &event, &more, MPEVENT_SystemExclusive), S_OK);
        QCOMPARE(found, ULONG(1));
        // More tells that another event within the mask follows this one.
        QCOMPARE(more, ULONG(1));
        // Two of the three bytes remain, as the 0xF0 is not part of the data.
        QCOMPARE(event.length, std::uint32_t(2));
        QCOMPARE(event.data[0], std::uint8_t(0x01));
        // The data handed out belongs to the receiver. It is freed before the next call, which
        // overwrites the pointer.
        std::free(const_cast<std::uint8_t*>(event.data));
        QCOMPARE(queue.MPGetNextEvent(&found, &event, &more, MPEVENT_SystemExclusive), S_OK);
        QCOMPARE(found, ULONG(1));
        QCOMPARE(more, ULONG(0)); // the 0x200000 event is outside the mask
        QCOMPARE(event.timeStamp, std::uint64_t(1));
        QCOMPARE(event.data[0], std::uint8_t(0x02));
        std::free(const_cast<std::uint8_t*>(event.data));
        // Reading past the last match is no error: the status is still S_OK and found is 0, so
        // there is nothing to free.
        QCOMPARE(queue.MPGetNextEvent(&found, &event, &more, MPEVENT_SystemExclusive), S_OK);
        QCOMPARE(found, ULONG(0));
        ULONG left = 0;
        QCOMPARE(queue.MPEventCount(&left), S_OK);
        // The event left is the one outside the mask.
        QCOMPARE(left, ULONG(1));
        // The index is the order of adding, so 0 and 2 are the System Exclusive events and 1 is
        // the one between them.
        QVERIFY(queue.taken(0) && !queue.taken(1) && queue.taken(2));
    }

    // Walks one client through reserving, changing and freeing, with a second client and an
    // unknown port tried in between.
    void reservationsMoveWithinADirectionAndBelongToOneClient()
    {
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        auto* reservation = query<IMPPortReservation>(host, IID_IMPPortReservation);
        QVERIFY(reservation);
        // A client is told apart by its identifier alone, so two different ones serve as two
        // clients.
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        const CFUUIDBytes other = IID_IUnknown;
        const auto& ports = host.ports();
        const CFUUIDBytes loopIn = ports.byNumber(MidiPortTable::LoopbackIn)->identity;
        const CFUUIDBytes consoleIn = ports.byNumber(MidiPortTable::ConsoleIn)->identity;
        const CFUUIDBytes loopOut = ports.byNumber(MidiPortTable::LoopbackOut)->identity;

        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &loopIn, 0, &editor, &host, 0),
                 S_OK);
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &loopOut, 0, &editor, &host, 0),
                 S_OK);
        QCOMPARE(host.reservation().reservedPort(false), MidiPortTable::LoopbackIn);
        // Change names only the new port. The input reservation moves from the loopback to the
        // console, and the output one must stay where it was.
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Change, &consoleIn, 0, &editor, &host, 0),
                 S_OK);
        QCOMPARE(host.reservation().reservedPort(false), MidiPortTable::ConsoleIn);
        QCOMPARE(host.reservation().reservedPort(true), MidiPortTable::LoopbackOut);
        // The editor holds this port, so another client is refused with E_FAIL; an identity that
        // no port has gives E_INVALIDARG instead.
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &consoleIn, 0, &other, &host, 0),
                 E_FAIL);
        const CFUUIDBytes unknown = IID_IMPServices;
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &unknown, 0, &editor, &host, 0),
                 E_INVALIDARG);
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Free, &consoleIn, 0, &editor, &host, 0),
                 S_OK);
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Free, &loopOut, 0, &editor, &host, 0), S_OK);
        // Freeing the port of each direction must leave nothing, including the loopback input that
        // the change gave up.
        QCOMPARE(host.reservation().describe(), QStringLiteral("none"));
        reservation->Release();
        QCOMPARE(host.references(), 1);
    }

    // Steps on the reservations: "reserve N", "change N", "free N", "release", "drop N",
    // "other N" (another client's reserve); each followed by what the observer saw since the
    // step before, the reserved ports as describe() tells them, or "-" for no call.
    // What stands behind the JACK ports answers for each message; the editor hears of a refusal.
    void aJackPortsRefusalIsTheSendsResult_data()
    {
        // Without a peer the takes column serves only to set how many events are sent.
        QTest::addColumn<bool>("peer");
        QTest::addColumn<QList<bool>>("takes"); // the peer's answer to each event in turn
        QTest::addColumn<int>("expected");
        QTest::newRow("taken") << true << QList<bool>{true} << int(S_OK);
        QTest::newRow("refused") << true << QList<bool>{false} << int(E_FAIL);
        QTest::newRow("one of two refused") << true << QList<bool>{true, false} << int(E_FAIL);
        QTest::newRow("JACK off") << false << QList<bool>{true} << int(E_FAIL);
    }

    // Sends all events in one call and compares the single result with the peer's answers. The
    // input thread is never started: the peer is called within the send, so calls can be checked
    // right after it.
    void aJackPortsRefusalIsTheSendsResult()
    {
        QFETCH(bool, peer);
        QFETCH(QList<bool>, takes);
        QFETCH(int, expected);
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        const MidiPort* port = host.ports().addJackPort(QStringLiteral("synth:midi_in"), true);
        QVERIFY(port);
        int calls = 0;
        if (peer)
            host.asyncOutput().setJackPeer([&](std::uint32_t number, const QByteArray&) {
                // The answer is used up only when the number fits, so calls counts just the events
                // that came for this port. An event beyond the end of takes would be refused.
                return number == port->number && takes.value(calls++, false);
            });
        const std::uint8_t body[] = {0x43, 0x10, 0xF7};
        std::vector<tagMPEVENT> events(std::size_t(takes.size()));
        // The events share one body, which has to outlive the send.
        for (tagMPEVENT& event : events) {
            event.type = MPEVENT_SystemExclusive;
            event.port = port->number;
            event.length = sizeof body;
            event.data = body;
        }
        QCOMPARE(int(host.asyncOutput().MPOutput(events.data(), ULONG(events.size()))), expected);
        // A refusal stops none of the others.
        QCOMPARE(calls, peer ? int(takes.size()) : 0);
        // The peer refers to locals that are destroyed before the host, so it must not stay set.
        host.asyncOutput().setJackPeer(nullptr);
    }

    // Each entry of seen belongs to the step at the same index. Ports 1 and 2 share a direction,
    // so "change 2" replaces 1, while 1 and 3 can be held together. The last row has steps that
    // alter nothing: freeing or dropping a port that is not held, and another client's refused
    // reserve.
    void theReservationObserverHearsEveryChangeAfterIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("reserve and free")
            << QStringList{"reserve 1", "reserve 3", "free 1"} << QStringList{"1", "1 3", "3"};
        QTest::newRow("a change moves the direction's port")
            << QStringList{"reserve 1", "change 2"} << QStringList{"1", "2"};
        QTest::newRow("release all")
            << QStringList{"reserve 2", "reserve 4", "release"} << QStringList{"2", "2 4", "none"};
        QTest::newRow("a dropped port")
            << QStringList{"reserve 2", "reserve 4", "drop 4"} << QStringList{"2", "2 4", "2"};
        QTest::newRow("nothing changed: no call")
            << QStringList{"free 1", "drop 3", "reserve 2", "other 2"}
            << QStringList{"-", "-", "2", "-"};
    }

    // Plays the steps one at a time and compares what the observer heard during each.
    void theReservationObserverHearsEveryChangeAfterIt()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, seen);
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        HostPortReservation& reservation = host.reservation();
        QStringList heard;
        // It reads the reservations from inside the call, which only works outside their lock.
        reservation.setObserver([&] { heard << reservation.describe(); });
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        const CFUUIDBytes other = IID_IUnknown;
        for (int i = 0; i < steps.size(); ++i) {
            heard.clear();
            const QStringList words = steps[i].split(u' ');
            // "release" has no number, which leaves port 0 and an empty identity and avoids
            // looking up a port that does not exist.
            const std::uint32_t port = words.size() > 1 ? words[1].toUInt() : 0;
            const CFUUIDBytes identity =
                port ? host.ports().byNumber(port)->identity : CFUUIDBytes{};
            if (words[0] == QLatin1String("reserve"))
                reservation.MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor, &host, 0);
            else if (words[0] == QLatin1String("change"))
                reservation.MPReservePort(MPRESERVE_Change, &identity, 0, &editor, &host, 0);
            else if (words[0] == QLatin1String("free"))
                reservation.MPReservePort(MPRESERVE_Free, &identity, 0, &editor, &host, 0);
            else if (words[0] == QLatin1String("other"))
                reservation.MPReservePort(MPRESERVE_Reserve, &identity, 0, &other, &host, 0);
            else if (words[0] == QLatin1String("release"))
                reservation.MPReleaseAll(&editor);
            else if (words[0] == QLatin1String("drop"))
                reservation.dropPort(port);
            // Calls are joined with commas, so a change announced twice would read "1,1" and fail
            // against "1".
            QCOMPARE(heard.isEmpty() ? QStringLiteral("-") : heard.join(u','), seen[i]);
        }
        reservation.setObserver(nullptr);
        heard.clear();
        // Some rows end with a port still reserved, such as 3 in the first. Releasing it would
        // have been heard, had the observer not been removed.
        reservation.MPReleaseAll(&editor);
        QVERIFY(heard.isEmpty());
    }

    // left is the name that must remain in the direction of the unplugged port.
    void anUnpluggedPortLeavesTheListsAndItsReservations_data()
    {
        QTest::addColumn<uint>("port");
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("left");
        QTest::newRow("loopback in")
            << uint(MidiPortTable::LoopbackIn) << false << "Emulated console";
        QTest::newRow("console in") << uint(MidiPortTable::ConsoleIn) << false << "Loopback";
        QTest::newRow("loopback out")
            << uint(MidiPortTable::LoopbackOut) << true << "Emulated console";
        QTest::newRow("console out") << uint(MidiPortTable::ConsoleOut) << true << "Loopback";
    }

    // Unplugs a reserved port, checks that lookups, lists, reserving and sending no longer know
    // it, then plugs it in again.
    void anUnpluggedPortLeavesTheListsAndItsReservations()
    {
        QFETCH(uint, port);
        QFETCH(bool, output);
        QFETCH(QString, left);
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        auto* reservation = query<IMPPortReservation>(host, IID_IMPPortReservation);
        const CFUUIDBytes editor = CLSID_CompIMPInitialise;
        // Copied while the port is plugged in, because looking it up by number gives null
        // afterwards, and the identity is still needed to try reserving it.
        const CFUUIDBytes identity = host.ports().byNumber(port)->identity;
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor, &host, 0),
                 S_OK);

        QVERIFY(host.ports().setPlugged(port, false));
        // Dropping the reservation is a step of its own, taken once the port has left the table.
        host.reservation().dropPort(port);
        QVERIFY(!host.ports().isPlugged(port));
        QVERIFY(!host.ports().byNumber(port));
        QVERIFY(!host.ports().byIdentity(identity));
        QCOMPARE(host.reservation().describe(), QStringLiteral("none"));
        // Gone from its direction's list; the other direction keeps both.
        tagMPPORTDATA list = host.ports().listFor(output);
        QCOMPARE(list.count, ULONG(1));
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(list.ports[0].name)), left);
        std::free(list.ports[0].name);
        std::free(list.ports);
        tagMPPORTDATA other = host.ports().listFor(!output);
        QCOMPARE(other.count, ULONG(2));
        for (ULONG i = 0; i < other.count; ++i)
            std::free(other.ports[i].name);
        std::free(other.ports);
        // Nothing reaches it and it cannot be reserved.
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor, &host, 0),
                 E_INVALIDARG);
        // An input port is refused as a target whether plugged in or not, so the send tells
        // something only for an output.
        if (output) {
            const std::uint8_t bytes[] = {0x43, 0xF7};
            tagMPEVENT event{};
            event.type = MPEVENT_SystemExclusive;
            event.port = port;
            event.length = 2;
            event.data = bytes;
            QCOMPARE(host.asyncOutput().MPOutput(&event, 1), E_INVALIDARG);
        }

        QVERIFY(host.ports().setPlugged(port, true));
        QVERIFY(host.ports().byNumber(port));
        // The port returns with the same number and identity, so the copy taken at the start works
        // again.
        QCOMPARE(reservation->MPReservePort(MPRESERVE_Reserve, &identity, 0, &editor, &host, 0),
                 S_OK);
        // No port has the number 99, and the answer false says so.
        QVERIFY(!host.ports().setPlugged(99, false));
        reservation->Release();
    }

    // Connects a sink, notifies it once and disconnects it, following its reference count all the
    // way.
    void theSinkConnectionPointCountsAndNotifies()
    {
        CapturedOutput out;
        MidiInputThread input(out.output);
        HostObject host(input, out.output);
        auto* container = query<IConnectionPointContainer>(host, IID_IConnectionPointContainer);
        QVERIFY(container);
        IConnectionPoint* point = nullptr;
        // Only the notification sink has a connection point; for another interface the pointer
        // must stay null.
        QCOMPARE(container->FindConnectionPoint(IID_IMPServices, &point), CONNECT_E_NOCONNECTION);
        QVERIFY(!point);
        QCOMPARE(container->FindConnectionPoint(IID_IMPNotificationSink, &point), S_OK);
        QVERIFY(point);

        CountingSink sink;
        ULONG cookie = 0;
        QCOMPARE(point->Advise(&sink, &cookie), S_OK);
        QVERIFY(cookie != 0);
        // The sink starts with one reference of its own, and Advise adds the second.
        QCOMPARE(sink.refs, 2);
        tagMPMSG message{MPMSG_PortsChanged, 0, nullptr};
        // The result is the number of sinks told. The call reaches the sink directly, so its
        // counter can be read at once.
        QCOMPARE(host.sinkPoint().notifyAll(message), 1);
        QCOMPARE(sink.portChanges, 1);
        // A cookie that was never given out must not disconnect anyone, which the right cookie's
        // success then confirms.
        QCOMPARE(point->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
        QCOMPARE(point->Unadvise(cookie), S_OK);
        QCOMPARE(sink.refs, 1);
        QCOMPARE(host.sinkPoint().sinkCount(), 0);

        // Both interfaces are given back before the host's count is compared with its starting
        // value of 1.
        point->Release();
        container->Release();
        QCOMPARE(host.references(), 1);
    }
};

// Needs no display, but still creates the core application whose event loop the waiting macros
// run.
QTEST_GUILESS_MAIN(TestHostMidi)
#include "tst_hostmidi.moc"
