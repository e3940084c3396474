/*
 * Checks the port object of a connected editor: how it sends messages, names ports and reserves
 * them with the host. Each test makes its own Connected, which connects on construction and
 * disconnects at the end of the scope, so no reservation carries over. The fake records every
 * reservation call by code: 1 reserves a port, 3 changes from one port to another and 0 frees one.
 * Which port is selected and whether it is reserved are separate facts, and the tests check both.
 */
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/TInputOutput.h"

#include "FakeHost.h"

#include <QTest>

// One connected editor over the standard fake ports.
struct Connected
{
    Connected()
    {
        // The ports are added before the connect, so the port object finds them when it first
        // reads the host's list.
        addStandardPorts(host);
        init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
        ULONG flags = 0;
        connected = init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags) == S_OK;
    }
    ~Connected()
    {
        // Runs while host and output still exist, since members are destroyed after this body. A
        // test may have disconnected already, so a second disconnect must do no harm.
        init->MPDisconnect();
        init->Release();
    }
    // Asked for anew each time, because the port object is gone after a disconnect.
    TInputOutput* io() const { return init->inputOutput(); }
    QUuid in(int i) const { return Guid2QUuid(host.portList.inputs[i].identity); }
    QUuid out(int i) const { return Guid2QUuid(host.portList.outputs[i].identity); }

    FakeHost host;
    FakeOutput output;
    CompIMPInitialise* init = nullptr;
    bool connected = false;
};

class TestInputOutput : public QObject
{
    Q_OBJECT

private slots:
    void writeHandsTheHostOneRecord();
    void writeRefusedWithoutOutputPortOrOffline();
    void portNames_data();
    void portNames();
    void portListsCount();
    void sameReservedPortTwiceReservesOnce();
    void refusedChangeIsNotRecordedAsReserved();
    void vanishedPortIsFreed();
    void refusedReservationIsRetried();
    void portsFreedAtDisconnect();
};

void TestInputOutput::writeHandsTheHostOneRecord()
{
    Connected c;
    QVERIFY(c.connected);
    c.io()->selectPorts(c.in(0), c.out(1));
    const unsigned char message[10] = {0xF0, 0x43, 0x10, 0x3E, 1, 2, 3, 4, 5, 0xF7};
    QVERIFY(c.io()->write(10, message));
    QVERIFY(c.io()->write(10, message));
    QCOMPARE(int(c.output.sent.size()), 2);
    const FakeOutput::Sent& first = c.output.sent[0];
    QCOMPARE(first.event.type, std::uint32_t(0x10000));
    // The number of the second output, not its index.
    QCOMPARE(first.event.port, std::uint32_t(7));
    // The leading 0xF0 is left out: 10 bytes in, 9 sent, with the closing 0xF7 kept.
    QCOMPARE(first.event.length, std::uint32_t(9));
    // The record points into the caller's own buffer, one byte in, so nothing is copied on the way
    // to the host. The buffer must stay valid during the call.
    QCOMPARE(first.data, static_cast<const void*>(message + 1));
    QCOMPARE(first.event.one, std::uint32_t(1));
    QCOMPARE(first.event.reserved1[0] | first.event.reserved1[1] | first.event.channel |
                 first.event.reserved2,
             std::uint32_t(0));
    QCOMPARE(first.bytes, QByteArray("\x43\x10\x3E\x01\x02\x03\x04\x05\xF7", 9));
    // Each record gets the next time stamp, so two equal messages still differ and keep their
    // order.
    QCOMPARE(c.output.sent[1].event.timeStamp, first.event.timeStamp + 1);
}

void TestInputOutput::writeRefusedWithoutOutputPortOrOffline()
{
    Connected c;
    const unsigned char message[3] = {0xF0, 0x01, 0xF7};
    QVERIFY(!c.io()->write(3, message)); // no output port
    c.io()->selectPorts(c.in(0), c.out(0));
    c.init->memoryServer()->setOnline(false);
    QVERIFY(!c.io()->write(3, message));
    c.init->memoryServer()->setOnline(true);
    QVERIFY(c.io()->write(3, message));
    // Only the last write reached the host; the two refused ones left no record.
    QCOMPARE(int(c.output.sent.size()), 1);
}

void TestInputOutput::portNames_data()
{
    QTest::addColumn<int>("which"); // 0..2 inputs, 10.. outputs, -1 none
    QTest::addColumn<QString>("name");
    // A port's name is its number, a semicolon and the host's name for it.
    QTest::newRow("input 3") << 0 << QStringLiteral("3;Console In");
    QTest::newRow("input 5") << 2 << QStringLiteral("5;Third In");
    QTest::newRow("output 7") << 11 << QStringLiteral("7;Other Out");
    QTest::newRow("unknown") << -1 << QStringLiteral("<unknown port name>");
}

void TestInputOutput::portNames()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    Connected c;
    // 11 becomes output 1 and 2 stays input 2; -1 takes an identity that no port has.
    const QUuid id = which < 0     ? QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"))
                     : which >= 10 ? c.out(which - 10)
                                   : c.in(which);
    QCOMPARE(c.io()->portName(id), name);
    // The lookup must also work backwards, from the full name to the identity. An unknown name
    // gives a null identity.
    if (which >= 0)
        QCOMPARE(c.io()->portIdentity(name, which >= 10), id);
    else
        QVERIFY(c.io()->portIdentity(name, false).isNull());
}

void TestInputOutput::portListsCount()
{
    Connected c;
    QCOMPARE(c.io()->numberOfPlugs(true), 2);
    QCOMPARE(c.io()->numberOfPlugs(false), 3);
}

void TestInputOutput::sameReservedPortTwiceReservesOnce()
{
    Connected c;
    c.io()->selectPort(c.in(1), false);
    c.io()->selectPort(c.in(1), false);
    // The second selection finds the port already reserved and does not ask the host again.
    QCOMPARE(int(c.host.reservation.calls.size()), 1);
    QCOMPARE(c.host.reservation.calls[0].code, ULONG(1));
    QCOMPARE(c.host.reservation.fromEditor, 1);
    QVERIFY(c.io()->portReserved(false));
    QCOMPARE(c.io()->selectedPortNumber(false), std::uint32_t(4));
}

void TestInputOutput::refusedChangeIsNotRecordedAsReserved()
{
    Connected c;
    c.io()->selectPort(c.in(0), false);
    QVERIFY(c.io()->portReserved(false));
    // From here the host refuses code 3, the change from one reserved port to another.
    c.host.reservation.refuse = {3};
    c.io()->selectPort(c.in(2), false);
    // Change refused: the new port is not ours, and the old one is given back.
    QVERIFY(!c.io()->portReserved(false));
    // The new port is selected although the host refused to reserve it; only the reservation is
    // missing.
    QCOMPARE(c.io()->selectedPortNumber(false), std::uint32_t(5));
    // The calls in order: 1 for input 0, 3 for the refused change, then 0 to free input 0.
    QCOMPARE(int(c.host.reservation.calls.size()), 3);
    QCOMPARE(c.host.reservation.calls[1].code, ULONG(3));
    QCOMPARE(c.host.reservation.calls[2].code, ULONG(0));
    QVERIFY(IsEqualIID(c.host.reservation.calls[2].port, c.host.portList.inputs[0].identity));
    // A later selection asks again, with a plain reservation.
    c.host.reservation.refuse.clear();
    c.io()->selectPort(c.in(2), false);
    QCOMPARE(c.host.reservation.calls.back().code, ULONG(1));
    QVERIFY(c.io()->portReserved(false));
}

void TestInputOutput::vanishedPortIsFreed()
{
    Connected c;
    c.io()->selectPort(c.out(0), true);
    const QUuid gone(QStringLiteral("{fedcba98-7654-3210-fedc-ba9876543210}"));
    c.io()->selectPort(gone, true);
    QCOMPARE(c.host.reservation.calls.back().code, ULONG(0));
    QVERIFY(IsEqualIID(c.host.reservation.calls.back().port, c.host.portList.outputs[0].identity));
    QCOMPARE(c.io()->selectedPortNumber(true), std::uint32_t(0));
    // The identity is remembered even though the host has no such port.
    QCOMPARE(c.io()->portIdentity(1), gone);
    QVERIFY(!c.io()->portReserved(true));
}

void TestInputOutput::refusedReservationIsRetried()
{
    Connected c;
    c.host.reservation.refuse = {1};
    c.io()->selectPort(c.in(0), false);
    QVERIFY(!c.io()->portReserved(false));
    QCOMPARE(c.io()->selectedPortNumber(false), std::uint32_t(3));
    c.host.reservation.refuse.clear();
    c.io()->selectPort(c.in(0), false);
    QVERIFY(c.io()->portReserved(false));
    // Two calls for the same port, because a refused reservation is not recorded. Compare the
    // single call when the first one succeeds.
    QCOMPARE(int(c.host.reservation.calls.size()), 2);
}

void TestInputOutput::portsFreedAtDisconnect()
{
    Connected c;
    c.io()->selectPorts(c.in(0), c.out(0));
    QCOMPARE(int(c.host.reservation.calls.size()), 2);
    // Disconnected by hand, so the fake's records can be read while they still exist. Two ports
    // reserved and two freed make 4 calls.
    c.init->MPDisconnect();
    QCOMPARE(int(c.host.reservation.calls.size()), 4);
    QCOMPARE(c.host.reservation.calls[2].code, ULONG(0));
    QCOMPARE(c.host.reservation.calls[3].code, ULONG(0));
    QCOMPARE(c.host.portList.refs.load(), 1);
    QCOMPARE(c.host.reservation.refs.load(), 1);
}

APPSERVER_TEST_MAIN(TestInputOutput)
#include "tst_inputoutput.moc"
