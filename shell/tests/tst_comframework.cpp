/*
 * Checks the COM groundwork of the shell, largely by comparing reference counts and pointer
 * identity: the factory function, the outer object with its inner components, id conversion, sink
 * connections, strings and the smart pointer. A slot whose name ends in _data fills a table, and
 * Qt Test runs the slot of the same name without that ending once for each row, with QFETCH
 * reading the columns. Tests that create a real object end by expecting its last Release to answer
 * 0, which shows that no reference leaked. The connection and smart pointer tests use fakes on the
 * stack, whose counts can still be read afterwards.
 */
#include "appserver/tests/HostLoop.h"
#include "shell/ComUtilities.h"
#include "shell/CompIMPEventFilter.h"
#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"
#include "shell/MyFactoryFunction.h"
#include "shell/TCOMPtr.h"

#include "FakeHost.h"

#include <QTest>

// Qt's meta-type system must know the type before it can be a column of a test table.
Q_DECLARE_METATYPE(CFUUIDBytes)

class TestComFramework : public QObject
{
    Q_OBJECT

private slots:
    void factoryByType_data();
    void factoryByType();
    void innerAddRefCountsOnOuter();
    void innerNonDelegatingQueryAnswersItself();
    void aggregateQuery_data();
    void aggregateQuery();
    void interlockedExchangeAddAnswersNewValue_data();
    void interlockedExchangeAddAnswersNewValue();
    void guidRoundTrip_data();
    void guidRoundTrip();
    void connectionAdviseReleasesSinkOnlyOnSuccess_data();
    void connectionAdviseReleasesSinkOnlyOnSuccess();
    void connectionUnadviseGivesTheReferenceBack();
    void oleStrings();
    void tcomptrAssignment();
};

void TestComFramework::factoryByType_data()
{
    QTest::addColumn<CFUUIDBytes>("type");
    QTest::addColumn<int>("kind"); // 0 none, 1 property page, 2 initialise
    QTest::newRow("property page") << IID_IPropertyPage << 1;
    QTest::newRow("initialise") << IID_IMPInitialise << 2;
    QTest::newRow("persist stream") << IID_IPersistStream << 0;
    // The id of the class itself is refused although its interface is accepted: the factory goes
    // by the interface type asked for.
    QTest::newRow("initialise class id") << CLSID_CompIMPInitialise << 0;
    QTest::newRow("IUnknown") << IID_IUnknown << 0;
}

void TestComFramework::factoryByType()
{
    QFETCH(CFUUIDBytes, type);
    QFETCH(int, kind);
    CFUUIDRef typeID = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, type);
    void* made = MyFactoryFunction(kCFAllocatorDefault, typeID);
    // The id was created here and so is released here, before the checks that can leave the
    // function early.
    CFRelease(typeID);
    if (kind == 0) {
        QVERIFY(made == nullptr);
        return;
    }
    QVERIFY(made != nullptr);
    auto* unknown = static_cast<IUnknown*>(made);
    void* asked = nullptr;
    const CFUUIDBytes iid = kind == 1 ? IID_IPropertyPage : IID_IMPInitialise;
    QCOMPARE(unknown->QueryInterface(iid, &asked), S_OK);
    // The factory's pointer must be the very address of the requested interface, since its caller
    // gets a bare void pointer.
    QCOMPARE(asked, made);
    // The creation's count of 1 plus the query's.
    QCOMPARE(unknown->Release(), ULONG(1));
    QCOMPARE(unknown->Release(), ULONG(0));
}

// AddRef and Release on an inner component act on the outer object's count and answer with it: the
// inner AddRef gives 2 while the inner's own count stays 1. A client that holds just an inner
// interface thereby keeps the whole object alive.
void TestComFramework::innerAddRefCountsOnOuter()
{
    auto* outer = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    QCOMPARE(outer->referenceCount(), 1);
    CompIMPEventFilter* inner = outer->eventFilter();
    QCOMPARE(inner->referenceCount(), 1);
    QCOMPARE(inner->AddRef(), ULONG(2));
    QCOMPARE(outer->referenceCount(), 2);
    QCOMPARE(inner->referenceCount(), 1);
    QCOMPARE(inner->Release(), ULONG(1));
    QCOMPARE(outer->referenceCount(), 1);
    QCOMPARE(inner->referenceCount(), 1);
    QCOMPARE(outer->Release(), ULONG(0));
}

void TestComFramework::innerNonDelegatingQueryAnswersItself()
{
    auto* outer = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    CompIMPEventFilter* inner = outer->eventFilter();
    void* out = nullptr;
    QCOMPARE(inner->NonDelegatingQueryInterface(inner, IID_IUnknown, &out), S_OK);
    QCOMPARE(out, static_cast<void*>(static_cast<IMPEventFilter*>(inner)));
    QVERIFY(out != static_cast<void*>(static_cast<IMPInitialise*>(outer)));
    // This Release counts on the outer object, so the query must have counted there too. Otherwise
    // the outer would reach 0 here and be gone before the next step.
    static_cast<IUnknown*>(out)->Release();
    // The delegating query of the same inner goes to the outer object.
    QCOMPARE(inner->QueryInterface(IID_IUnknown, &out), S_OK);
    // COM tells objects apart by their IUnknown pointer, so the inner must lead to the same one as
    // the outer for both to pass as a single object.
    QCOMPARE(out, static_cast<void*>(static_cast<IMPInitialise*>(outer)));
    static_cast<IUnknown*>(out)->Release();
    QCOMPARE(outer->Release(), ULONG(0));
}

void TestComFramework::aggregateQuery_data()
{
    QTest::addColumn<CFUUIDBytes>("iid");
    QTest::addColumn<bool>("answered");
    QTest::newRow("IUnknown") << IID_IUnknown << true;
    QTest::newRow("IMPInitialise") << IID_IMPInitialise << true;
    QTest::newRow("IMPServices") << IID_IMPServices << true;
    QTest::newRow("IMPEventFilter") << IID_IMPEventFilter << true;
    QTest::newRow("IPersistStream") << IID_IPersistStream << true;
    QTest::newRow("IMPNotificationSink") << IID_IMPNotificationSink << true;
    QTest::newRow("ISpecifyPropertyPages") << IID_ISpecifyPropertyPages << true;
    QTest::newRow("IPropertyPage") << IID_IPropertyPage << false;
    QTest::newRow("IConnectionPointContainer") << IID_IConnectionPointContainer << false;
}

void TestComFramework::aggregateQuery()
{
    QFETCH(CFUUIDBytes, iid);
    QFETCH(bool, answered);
    auto* outer = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    // Starts as a junk non-null value, so finding null after a refused query proves that the query
    // cleared it.
    void* out = reinterpret_cast<void*>(0x1);
    const HRESULT r = outer->QueryInterface(iid, &out);
    if (!answered) {
        QCOMPARE(r, E_NOINTERFACE);
        QVERIFY(out == nullptr);
        QCOMPARE(outer->referenceCount(), 1);
        // With nowhere to put the answer the error is E_INVALIDARG, even for an interface that
        // would be refused anyway.
        QCOMPARE(outer->QueryInterface(iid, nullptr), E_INVALIDARG);
    } else {
        QCOMPARE(r, S_OK);
        QVERIFY(out != nullptr);
        // Whichever part answered, the new reference shows on the outer object.
        QCOMPARE(outer->referenceCount(), 2);
        // The outer object answers only its own two; an inner component the rest.
        const bool own = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMPInitialise);
        // Compares two truths: for IMPInitialise the pointers are equal and own is true, for
        // IMPServices they differ and own is false.
        QCOMPARE(out == static_cast<void*>(static_cast<IMPInitialise*>(outer)), own);
        if (IsEqualIID(iid, IID_IMPEventFilter))
            QCOMPARE(out, static_cast<void*>(static_cast<IMPEventFilter*>(outer->eventFilter())));
        // What answers is the object of that interface: asking it again for the same
        // interface gives the same pointer.
        void* again = nullptr;
        QCOMPARE(static_cast<IUnknown*>(out)->QueryInterface(iid, &again), S_OK);
        QCOMPARE(again, out);
        // Two queries succeeded, so two references go back before the creator's own; miss one and
        // the final Release would not answer 0.
        static_cast<IUnknown*>(again)->Release();
        static_cast<IUnknown*>(out)->Release();
    }
    QCOMPARE(outer->Release(), ULONG(0));
}

void TestComFramework::interlockedExchangeAddAnswersNewValue_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("expected");
    QTest::newRow("last release") << 1 << -1 << 0;
    QTest::newRow("add ref") << 1 << 1 << 2;
    QTest::newRow("below zero") << 0 << -1 << -1;
    // 0x7FFFFFF0 plus 15 is exactly 0x7FFFFFFF, the largest signed 32-bit value, so the sum does
    // not overflow.
    QTest::newRow("large") << 0x7FFFFFF0 << 15 << 0x7FFFFFFF;
}

// The answer is the value after the addition, unlike the Windows function of this name, which
// answers the value before it. Code that frees an object when the result is 0 depends on this: a
// count of 1 with -1 added must answer 0, not 1.
void TestComFramework::interlockedExchangeAddAnswersNewValue()
{
    QFETCH(int, start);
    QFETCH(int, amount);
    QFETCH(int, expected);
    SInt32 value = start;
    QCOMPARE(InterlockedExchangeAdd(&value, amount), expected);
    QCOMPARE(value, expected);
}

void TestComFramework::guidRoundTrip_data()
{
    QTest::addColumn<CFUUIDBytes>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("IMPInitialise")
        << IID_IMPInitialise << QStringLiteral("{0958eca1-6709-4267-9696-33d56fec4f6a}");
    QTest::newRow("IPropertyPage")
        << IID_IPropertyPage << QStringLiteral("{b196b28d-bab4-101a-b69c-00aa00341d07}");
    QTest::newRow("IUnknown") << IID_IUnknown
                              << QStringLiteral("{00000000-0000-0000-c000-000000000046}");
    QTest::newRow("page class") << CLSID_CompIPropertyPage
                                << QStringLiteral("{0674ee9f-b17c-43e8-b4e7-7885e79a9010}");
}

void TestComFramework::guidRoundTrip()
{
    QFETCH(CFUUIDBytes, bytes);
    QFETCH(QString, text);
    const QUuid uuid = Guid2QUuid(bytes);
    // The text is checked as well as the way back, because two conversions that swap bytes in the
    // same wrong way would still make a perfect round trip.
    QCOMPARE(uuid.toString(), text);
    const CFUUIDBytes back = QUuid2Guid(uuid);
    QVERIFY(IsEqualIID(back, bytes));
    QVERIFY(IsEqualIID(QUuid2Guid(QUuid(text)), bytes));
}

void TestComFramework::connectionAdviseReleasesSinkOnlyOnSuccess_data()
{
    QTest::addColumn<bool>("hasContainer");
    QTest::addColumn<bool>("hasPoint");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("expected");
    // Each of the failing rows below breaks one step of the chain: the query for the container,
    // the search for the point, and the advise itself.
    QTest::newRow("success") << true << true << false << true;
    QTest::newRow("no container") << false << true << false << false;
    QTest::newRow("no connection point") << true << false << false << false;
    QTest::newRow("advise refused") << true << true << true << false;
}

void TestComFramework::connectionAdviseReleasesSinkOnlyOnSuccess()
{
    QFETCH(bool, hasContainer);
    QFETCH(bool, hasPoint);
    QFETCH(bool, refuse);
    QFETCH(bool, expected);
    FakeHost host;
    host.hasContainer = hasContainer;
    host.container.hasPoint = hasPoint;
    host.container.connectionPoint.refuseAdvise = refuse;
    FakeSink sink;
    ULONG cookie = 0;
    QCOMPARE(ConnectionAdvise(&host, IID_IMPNotificationSink, &sink, false, &cookie), expected);
    // On success the point's AddRef takes the sink from 1 to 2 and ConnectionAdvise releases it
    // back to 1. On failure neither happens and the count is also 1, so it takes the number of
    // releases to tell the two apart.
    QCOMPARE(sink.releases.load(), expected ? 1 : 0);
    // The point keeps one reference; the advise gave one back, so the sink's count is
    // as before.
    QCOMPARE(sink.refs.load(), 1);
    // Nothing of the host's is left held.
    QCOMPARE(host.container.refs.load(), 1);
    // The container and the point each gave out a reference on the way, and both must be returned
    // whether the advise worked or not.
    QCOMPARE(host.container.connectionPoint.refs.load(), 1);
    QCOMPARE(int(host.container.connectionPoint.sinks.size()), expected ? 1 : 0);
    if (expected)
        QCOMPARE(cookie, ULONG(7));
}

// After the advise the count is 1, and the point's Unadvise releases once more. Ending at 1
// therefore means that ConnectionUnadvise adds a reference of its own. For a sink that deletes
// itself at zero, that must come before the point lets go.
void TestComFramework::connectionUnadviseGivesTheReferenceBack()
{
    FakeHost host;
    FakeSink sink;
    ULONG cookie = 0;
    QVERIFY(ConnectionAdvise(&host, IID_IMPNotificationSink, &sink, false, &cookie));
    QVERIFY(ConnectionUnadvise(&host, IID_IMPNotificationSink, &sink, false, cookie));
    QCOMPARE(sink.refs.load(), 1);
    QVERIFY(host.container.connectionPoint.sinks.empty());
    // An unknown cookie fails and leaves the count alone.
    QVERIFY(!ConnectionUnadvise(&host, IID_IMPNotificationSink, &sink, false, 99));
    QCOMPARE(sink.refs.load(), 1);
}

void TestComFramework::oleStrings()
{
    LPOLESTR s = CreateOLEString(QStringLiteral("Bri\u00dfcai"));
    QVERIFY(s);
    const unsigned short expected[] = {'B', 'r', 'i', 0xDF, 'c', 'a', 'i', 0};
    // Compares eight 16-bit units, the seven letters and the closing zero, so a missing terminator
    // fails too. The sharp s is a single unit, 0xDF.
    QVERIFY(std::memcmp(s, expected, sizeof expected) == 0);
    LPOLESTR copy = CreateOLEString(static_cast<const unsigned short*>(s));
    QVERIFY(std::memcmp(copy, expected, sizeof expected) == 0);
    // Null gives an allocated empty string rather than null, so the result can be read and must be
    // freed like the others.
    LPOLESTR empty = CreateOLEString(static_cast<const unsigned short*>(nullptr));
    QVERIFY(empty);
    QCOMPARE(int(empty[0]), 0);
    std::free(s);
    std::free(copy);
    std::free(empty);
}

void TestComFramework::tcomptrAssignment()
{
    FakeSink a;
    FakeSink b;
    {
        TCOMPtr<IUnknown> p;
        p = &a;
        QCOMPARE(a.refs.load(), 2);
        p = &a; // already held: nothing
        QCOMPARE(a.refs.load(), 2);
        TCOMPtr<IUnknown> q;
        q = &b;
        // Taking over q's pointer drops a from 2 to 1 and raises b from 2 to 3: the test's own
        // reference, q's and now p's.
        p = q;
        QCOMPARE(a.refs.load(), 1);
        QCOMPARE(b.refs.load(), 3);
        // Assigning to itself must leave the count alone; a release without a matching AddRef
        // would show as 2.
        p = p;
        QCOMPARE(b.refs.load(), 3);
    }
    // Leaving the block destroyed both pointers, which brings b from 3 back to 1.
    QCOMPARE(a.refs.load(), 1);
    QCOMPARE(b.refs.load(), 1);
}

APPSERVER_TEST_MAIN(TestComFramework)
#include "tst_comframework.moc"
