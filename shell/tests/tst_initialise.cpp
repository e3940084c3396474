/*
 * Checks the object a host connects to, made here directly and not through the bundle's factory. A
 * connect gives the memory server a transport and port accessor, gives the event filter a target
 * and registers a sink with the host; a disconnect undoes all this but keeps the server. The
 * threaded tests call from a second thread while the main thread runs the host loop, because the
 * work itself is done on the Qt thread. Reference and usage counts show whether anything is kept
 * too long or ended twice.
 */
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPEventFilter.h"
#include "shell/CompIMPInitialise.h"
#include "shell/TInputOutput.h"

#include "FakeHost.h"

#include <QTest>

#include <atomic>
#include <thread>

class TestInitialise : public QObject
{
    Q_OBJECT

private slots:
    void connectWithoutHostOrFlags();
    void connectKeepsOnlyBit6_data();
    void connectKeepsOnlyBit6();
    void connectRegistersSinkAndTakesHostOption();
    void secondConnectDisconnectsFirst();
    void disconnectKeepsServerWithoutTransport();
    void reconnectGivesServerTheNewTransport();
    void refusedSinkRegistrationDetachesPortObject();
    void disconnectOffTheQtThreadWaitsForIt();
    void finalReleaseOffTheQtThreadDeletesOnce();
    void frameworkUsesPerComponent();
    void portsChangedNotification();
};

void TestInitialise::connectWithoutHostOrFlags()
{
    // Made on the heap with one reference; the final Release deletes it, so no test deletes it
    // directly.
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0xFF;
    // Bad arguments must be refused before anything changes: the flags keep 0xFF, no server or
    // port object is made, and the host's count stays at 1.
    QCOMPARE(init->MPConnect(nullptr, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), E_INVALIDARG);
    QCOMPARE(flags, ULONG(0xFF));
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, nullptr), E_INVALIDARG);
    QVERIFY(!init->memoryServer());
    QVERIFY(!init->inputOutput());
    QCOMPARE(host.refs.load(), 1);
    init->Release();
}

// The flags go in and come out through the same variable, masked with 0x40. 0x3F has only bits 0
// to 5 and gives 0; 0xFFFFFF00 gives 0 too, because its low byte is empty.
void TestInitialise::connectKeepsOnlyBit6_data()
{
    QTest::addColumn<uint>("given");
    QTest::addColumn<uint>("kept");
    QTest::newRow("all") << 0xFFu << 0x40u;
    QTest::newRow("below bit 6") << 0x3Fu << 0u;
    QTest::newRow("bit 6 alone") << 0x40u << 0x40u;
    QTest::newRow("high bits") << 0xFFFFFF00u << 0u;
}

void TestInitialise::connectKeepsOnlyBit6()
{
    QFETCH(uint, given);
    QFETCH(uint, kept);
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = given;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    QCOMPARE(uint(flags), kept);
    QCOMPARE(init->MPDisconnect(), S_OK);
    init->Release();
}

void TestInitialise::connectRegistersSinkAndTakesHostOption()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    QVERIFY(init->memoryServer());
    QVERIFY(init->inputOutput());
    // Both sides are brought to the same base class before the cast to void. The port object has
    // several bases, and each may sit at a different address inside it, so comparing the raw
    // object pointer could fail for the right object.
    QCOMPARE(static_cast<void*>(init->memoryServer()->transport()),
             static_cast<void*>(static_cast<TMIDIProxyInOut*>(init->inputOutput())));
    QCOMPARE(init->eventFilter()->inputTarget(), init->inputOutput());
    QVERIFY(init->eventFilter()->hostOption());
    QCOMPARE(int(host.container.connectionPoint.sinks.size()), 1);
    // The host is given the IUnknown reached through IMPInitialise. With several interfaces there
    // are several IUnknown bases, so the cast must take the same path.
    QCOMPARE(host.container.connectionPoint.sinks[0],
             static_cast<IUnknown*>(static_cast<IMPInitialise*>(init)));
    QVERIFY(init->memoryServer()->resourcePath().endsWith(QLatin1String("/Resources/")));
    QCOMPARE(init->MPDisconnect(), S_OK);
    QVERIFY(host.container.connectionPoint.sinks.empty());
    QCOMPARE(host.refs.load(), 1);
    init->Release();
}

void TestInitialise::secondConnectDisconnectsFirst()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    // Two Advise calls but one sink: the second connect removed the first registration before it
    // made its own. Otherwise the host would notify the object twice.
    QCOMPARE(int(host.container.connectionPoint.sinks.size()), 1);
    QCOMPARE(host.container.connectionPoint.adviseCalls, 2);
    QCOMPARE(init->MPDisconnect(), S_OK);
    init->Release();
}

void TestInitialise::disconnectKeepsServerWithoutTransport()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    // The server outlives the connection, so this pointer stays good after the disconnect. Its
    // transport and accessor pointed into the port object, which is gone, so both must be null.
    TMemAPIBasic* server = init->memoryServer();
    QCOMPARE(init->MPDisconnect(), S_OK);
    QCOMPARE(init->memoryServer(), server);
    QVERIFY(!server->transport());
    QVERIFY(!server->portAccessor());
    QVERIFY(!init->inputOutput());
    QVERIFY(!init->eventFilter()->inputTarget());
    init->Release();
}

void TestInitialise::reconnectGivesServerTheNewTransport()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    addStandardPorts(host);
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    QCOMPARE(init->MPDisconnect(), S_OK);
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    // This server dates from the first connect, while the port object is new. Each link has to be
    // set again, or the server would still be without a transport after the first disconnect.
    TMemAPIBasic* server = init->memoryServer();
    TInputOutput* io = init->inputOutput();
    QVERIFY(io);
    QCOMPARE(static_cast<void*>(server->transport()),
             static_cast<void*>(static_cast<TMIDIProxyInOut*>(io)));
    QCOMPARE(static_cast<void*>(server->portAccessor()),
             static_cast<void*>(static_cast<IMIDIPortAccessor*>(io)));
    // And the new port object knows its server: a message goes out through it.
    io->selectPorts(Guid2QUuid(host.portList.inputs[0].identity),
                    Guid2QUuid(host.portList.outputs[0].identity));
    const unsigned char message[] = {0xF0, 0x43, 0x10, 0xF7};
    QVERIFY(server->transport()->write(4, message));
    QCOMPARE(int(output.sent.size()), 1);
    QCOMPARE(init->MPDisconnect(), S_OK);
    init->Release();
}

void TestInitialise::refusedSinkRegistrationDetachesPortObject()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    // Makes the host refuse the sink, so the connect fails part way. It must leave the state a
    // disconnect leaves: the server stays, but nothing refers to a port object.
    host.container.connectionPoint.refuseAdvise = true;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), E_FAIL);
    QVERIFY(!init->inputOutput());
    QVERIFY(init->memoryServer());
    QVERIFY(!init->memoryServer()->transport());
    QVERIFY(!init->memoryServer()->portAccessor());
    QVERIFY(!init->eventFilter()->inputTarget());
    // A batch after the failure reaches nothing.
    FakeQueue queue;
    queue.events.push_back(FakeQueue::event(MPEVENT_SystemExclusive, 0, QByteArray("\x43\xF7", 2)));
    QCOMPARE(init->eventFilter()->MPOnEvents(&queue, statusWithFlags(0x40)), S_OK);
    // Zero calls: with no target the filter does not even read the queue, yet it answers S_OK.
    QCOMPARE(queue.calls, 0);
    // The event's data was allocated for this test and nothing else frees it.
    std::free(const_cast<std::uint8_t*>(queue.events[0].data));
    // A disconnect after a failed connect must be harmless, as nothing is registered.
    init->MPDisconnect();
    init->Release();
}

void TestInitialise::disconnectOffTheQtThreadWaitsForIt()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    std::atomic<bool> returned{false};
    std::atomic<bool> transportGoneOnReturn{false};
    std::thread caller([&] {
        // Blocks until the Qt thread has done the work, so the main thread must run its loop
        // before it joins; joining first would hang both.
        init->MPDisconnect();
        // Read on the calling thread before returned is set, which shows that the transport was
        // gone when the call came back and not some time later.
        transportGoneOnReturn = !init->memoryServer()->transport();
        returned = true;
    });
    QVERIFY(runHostLoopUntil([&] { return returned.load(); }, 5000));
    caller.join();
    QVERIFY(transportGoneOnReturn.load());
    QVERIFY(host.container.connectionPoint.sinks.empty());
    // The marshaller keeps a reference until it goes, 2 s after the caller read it.
    QCOMPARE(init->referenceCount(), 2);
    QVERIFY(runHostLoopUntil([&] { return init->referenceCount() == 1; }, 5000));
    init->Release();
}

void TestInitialise::finalReleaseOffTheQtThreadDeletesOnce()
{
    CAppServer* app = CAppServer::Instance();
    const int before = app->usageCount();
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    // One component accounts for both uses. Its destruction gives back one, and the release at the
    // end of the test gives back the other.
    QCOMPARE(app->usageCount(), before + 2);
    QCOMPARE(init->MPDisconnect(), S_OK);
    QCOMPARE(init->referenceCount(), 1);
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        // The destructor's own disconnect runs through the Qt thread.
        init->Release();
        returned = true;
    });
    QVERIFY(runHostLoopUntil([&] { return returned.load(); }, 5000));
    caller.join();
    // Past the marshaller's own end: a second destruction would end the framework again.
    runHostLoopFor(2300);
    QCOMPARE(app->usageCount(), before + 1);
    QVERIFY(host.container.connectionPoint.sinks.empty());
    QCOMPARE(host.refs.load(), 1);
    app->release();
}

void TestInitialise::frameworkUsesPerComponent()
{
    CAppServer* app = CAppServer::Instance();
    const int before = app->usageCount();
    auto* a = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    auto* b = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    // Two uses for each component make 4. Each destruction gives back one, so 4 - 2 = 2 are left
    // after both.
    QCOMPARE(app->usageCount(), before + 4);
    a->Release();
    b->Release();
    QCOMPARE(app->usageCount(), before + 2);
    app->release();
}

void TestInitialise::portsChangedNotification()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    FakeHost host;
    addStandardPorts(host);
    FakeOutput output;
    ULONG flags = 0;
    IMPNotificationSink* sink = nullptr;
    // Adds a reference, which the sink's own Release near the end drops; only then can the last
    // Release return 0.
    QCOMPARE(init->QueryInterface(IID_IMPNotificationSink, reinterpret_cast<void**>(&sink)), S_OK);
    tagMPMSG portsChanged{MPMSG_PortsChanged, 0, nullptr};
    // Before a connect there is no port object to tell.
    QCOMPARE(sink->MPNotify(portsChanged), S_FALSE);
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    TInputOutput* io = init->inputOutput();
    io->selectPorts(Guid2QUuid(host.portList.inputs[0].identity),
                    Guid2QUuid(host.portList.outputs[0].identity));
    // One reservation for the input and one for the output.
    QCOMPARE(int(host.reservation.calls.size()), 2);

    // A message with any other identifier is answered with S_FALSE and changes nothing.
    tagMPMSG other{IID_IMPServices, 0, nullptr};
    QCOMPARE(sink->MPNotify(other), S_FALSE);

    host.portList.inputs.append(
        {9, MakeCFUUIDBytes(0x66666666, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8), QStringLiteral("New In")});
    // On the Qt thread the list is read again at once, so the new input counts straight away: 3 +
    // 1 = 4.
    QCOMPARE(sink->MPNotify(portsChanged), S_OK);
    QCOMPARE(io->numberOfPlugs(false), 4);
    // The same ports are still there and still reserved: no new reservation.
    QCOMPARE(int(host.reservation.calls.size()), 2);
    QCOMPARE(io->selectedPortNumber(false), std::uint32_t(3));

    // From another thread the change is handed to the Qt thread.
    host.portList.outputs.removeFirst();
    std::atomic<int> status{-1};
    std::thread caller([&] { status = sink->MPNotify(portsChanged); });
    caller.join();
    // S_FALSE here means that the change is not yet made: the port object still counts 2 outputs
    // although the host has 1. The call does not wait, so the join cannot hang.
    QCOMPARE(status.load(), int(S_FALSE));
    QCOMPARE(io->numberOfPlugs(true), 2);
    QVERIFY(runHostLoopUntil([&] { return io->numberOfPlugs(true) == 1; }, 1000));
    // The selected output vanished: its reservation is freed.
    QCOMPARE(host.reservation.calls.back().code, ULONG(0));
    // Number 0 stands for a selected port that the host does not list.
    QCOMPARE(io->selectedPortNumber(true), std::uint32_t(0));
    runHostLoopFor(20);
    sink->Release();
    init->MPDisconnect();
    QCOMPARE(init->Release(), ULONG(0));
}

APPSERVER_TEST_MAIN(TestInitialise)
#include "tst_initialise.moc"
