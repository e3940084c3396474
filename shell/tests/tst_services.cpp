/*
 * Checks the services a host calls around a recall: starting and aborting it, putting error codes
 * into text, giving image URLs and describing the feature set, plus the list of property pages.
 * Most tests set CompIMPServices over a server that records what it is asked, or over none, and
 * compare the returned HRESULT with what reached the server. A recording handler shows the reports
 * on their way back. One test goes through the initialise component instead and keeps a fixed
 * order: get the services, connect, use them, release them, disconnect.
 */
#include "appserver/tests/HostLoop.h"
#include "server/ISyncProgress.h"
#include "server/TMemAPIBasic.h"
#include "shell/ComUtilities.h"
#include "shell/CompIMPInitialise.h"
#include "shell/CompIMPServices.h"
#include "shell/CompISpecifyPropertyPages.h"

#include "FakeHost.h"

#include <QDir>
#include <QTest>
#include <QUrl>

#include <cstdlib>

namespace {

// A server that records the synchronisations it is asked for.
class RecordingServer : public TMemAPIBasic
{
public:
    RecordingServer() : TMemAPIBasic("recording", nullptr) {}
    int read(int, const void*) override { return 0; }

    // Plays one synchronisation in miniature: notes the direction and the libraries flag as text,
    // sends one progress report, adds a failure report if result is not 0, and returns result.
    // With both flags true the note reads "console 1".
    long runSync(bool toConsole, bool libraries, ISyncProgress* progress,
                 const QMap<QChar, QMap<int, bool>>* selection) override
    {
        calls << QStringLiteral("%1 %2")
                     .arg(toConsole ? QStringLiteral("console") : QStringLiteral("editor"))
                     .arg(libraries);
        selectionGiven = selection != nullptr;
        progressGiven = progress != nullptr;
        if (progress) {
            // Spelled out character by character with its closing 0, because the interface takes
            // 16-bit units while a wide literal has 32-bit ones on many platforms.
            static const unsigned short text[] = {'S', 'c', 'e', 'n', 'e', 0};
            progress->MPProgress(3, 10, text);
            if (result != 0)
                progress->MPProgressFailed(result);
        }
        return result;
    }
    void terminateBulkTask(long code) override { terminations << code; }

    QStringList calls;
    QList<long> terminations;
    bool progressGiven = false;
    // Starts true, so the recall test's check that no selection was given passes only after
    // runSync has run and cleared it.
    bool selectionGiven = true;
    int result = 0;
};

// The services over a server of the test's choosing (none when null).
class TestedServices : public CompIMPServices
{
public:
    // The server is borrowed, not owned: each test declares it before the services and releases
    // the services first, so the pointer stays valid for their whole life.
    explicit TestedServices(TMemAPIBasic* server)
        : CompIMPServices(nullptr, IID_IUnknown, false), m_server(server)
    {
    }

protected:
    TMemAPIBasic* server() const override { return m_server; }

private:
    TMemAPIBasic* m_server;
};

// Keeps the reports as text in order of arrival, so comparing one list checks their content, their
// number and their sequence together.
class FakeProgress : public FakeCounted<IMPClientProgressHandler>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        // Refuses every interface, so the reports have to come through the very pointer the recall
        // was given.
        return E_NOINTERFACE;
    }
    HRESULT MPProgress(IUnknown* source, std::int32_t current, std::int32_t total,
                       unsigned short* text) override
    {
        reports
            << QStringLiteral("%1 of %2 %3").arg(current).arg(total).arg(OLEStringToQString(text));
        // Stored without AddRef: the pointer is only compared later, never called through.
        lastSource = source;
        return S_OK;
    }
    HRESULT MPProgressFailed(IUnknown* source, HRESULT status) override
    {
        reports << QStringLiteral("failed %1").arg(status);
        lastSource = source;
        return S_OK;
    }
    QStringList reports;
    IUnknown* lastSource = nullptr;
};

// Takes over a string that a service allocated with malloc. The text is copied into the QString
// before the free, and the caller's pointer must not be used again afterwards.
QString takeString(unsigned short* text)
{
    const QString out = OLEStringToQString(text);
    std::free(text);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row and reads the columns with QFETCH.
class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void recallChoosesDirectionAndLibraries_data();
    void recallChoosesDirectionAndLibraries();
    void withoutServer();
    void terminateAlwaysAborts();
    void translateErrorCode_data();
    void translateErrorCode();
    void imageURLs();
    void recallFeatureSet_data();
    void recallFeatureSet();
    void servicesOfTheInitialiseComponent();
    void pageList();
};

void TestServices::recallChoosesDirectionAndLibraries_data()
{
    QTest::addColumn<bool>("toConsole");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("call");
    QTest::newRow("to the console, with libraries") << true << 0u << 0 << "console 1";
    QTest::newRow("from the console, without libraries") << false << 1u << 0 << "editor 0";
    // Bit 0 is clear in 0xFFFFFFFE although all others are set, so the libraries still go along; 3
    // in the next row has it set and leaves them out.
    QTest::newRow("only bit 0 counts") << true << 0xFFFFFFFEu << 0 << "console 1";
    QTest::newRow("bit 0 among others") << false << 3u << 0 << "editor 0";
    QTest::newRow("a time-out comes back") << false << 0u << 1460 << "editor 1";
    QTest::newRow("a user's cancel comes back") << true << 1u << 1223 << "console 0";
    QTest::newRow("a failure comes back") << true << 0u << int(0x80000008u) << "console 1";
}

void TestServices::recallChoosesDirectionAndLibraries()
{
    QFETCH(bool, toConsole);
    QFETCH(uint, flags);
    QFETCH(int, result);
    QFETCH(QString, call);
    RecordingServer server;
    server.result = result;
    auto* services = new TestedServices(&server);
    FakeProgress progress;
    QCOMPARE(services->MPRecall(toConsole, &progress, ULONG(flags)), HRESULT(result));
    // Comparing the whole list also demands that one recall starts exactly one synchronisation.
    QCOMPARE(server.calls, QStringList{call});
    // Nothing is selected: everything is transferred. The reports reach the host's handler as
    // they come, from the services.
    QVERIFY(!server.selectionGiven);
    QStringList reports{QStringLiteral("3 of 10 Scene")};
    if (result != 0)
        reports << QStringLiteral("failed %1").arg(result);
    QCOMPARE(progress.reports, reports);
    // COM identifies an object by the pointer it returns for IID_IUnknown, so the source of the
    // reports is compared with that one and not with the C++ pointer, which may differ.
    IUnknown* servicesObject = nullptr;
    QCOMPARE(services->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&servicesObject)),
             S_OK);
    QCOMPARE(progress.lastSource, servicesObject);
    servicesObject->Release();
    // The handler lives on the stack, so the recall must have given back any reference it took.
    QCOMPARE(progress.refs.load(), 1);

    // Without a handler the synchronisation runs without reports.
    QCOMPARE(services->MPRecall(toConsole, nullptr, ULONG(flags)), HRESULT(result));
    // The first recall left this true, so false shows that the second one reached the server with
    // a null progress.
    QVERIFY(!server.progressGiven);
    services->Release();
}

// The calls that need a server answer E_UNEXPECTED and leave the text pointer null. The feature
// set still succeeds, and offline starts true to show that false is really written.
void TestServices::withoutServer()
{
    auto* services = new TestedServices(nullptr);
    QCOMPARE(services->MPRecall(true, nullptr, 0), E_UNEXPECTED);
    QCOMPARE(services->MPTerminateRecall(), E_UNEXPECTED);
    unsigned short* text = nullptr;
    QCOMPARE(services->MPTranslateErrorCode(5, &text), E_UNEXPECTED);
    QVERIFY(!text);
    bool offline = true;
    QCOMPARE(services->MPRecallFeatureSet(nullptr, nullptr, nullptr, &offline, nullptr), S_OK);
    QVERIFY(!offline);
    services->Release();
}

// E_ABORT is the regular answer here, not a failure of the call. The server gets 1223 each time,
// even with no synchronisation running, and a repeated call is passed on again.
void TestServices::terminateAlwaysAborts()
{
    RecordingServer server;
    auto* services = new TestedServices(&server);
    QCOMPARE(services->MPTerminateRecall(), E_ABORT);
    QCOMPARE(services->MPTerminateRecall(), E_ABORT);
    QCOMPARE(server.terminations, (QList<long>{1223, 1223}));
    QVERIFY(server.calls.isEmpty());
    services->Release();
}

// The expected text is the code as a signed decimal number: 0x80000008 is 2147483656 unsigned,
// less 4294967296 gives -2147483640.
void TestServices::translateErrorCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("E_FAIL") << int(0x80000008u) << "-2147483640";
    QTest::newRow("reply time-out") << 1460 << "1460";
    QTest::newRow("model status") << -15 << "-15";
    QTest::newRow("success") << 0 << "0";
}

void TestServices::translateErrorCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    RecordingServer server;
    auto* services = new TestedServices(&server);
    unsigned short* answer = nullptr;
    QCOMPARE(services->MPTranslateErrorCode(code, &answer), S_OK);
    QCOMPARE(takeString(answer), text);
    // A null out pointer is refused even though a server is there.
    QCOMPARE(services->MPTranslateErrorCode(code, nullptr), E_UNEXPECTED);
    services->Release();
}

void TestServices::imageURLs()
{
    // The URLs depend on the module's location alone, so no server is needed.
    auto* services = new TestedServices(nullptr);
    unsigned short* first = nullptr;
    unsigned short* second = nullptr;
    QCOMPARE(services->MPImageURL(&first, &second), S_OK);
    const QUrl one(takeString(first));
    const QUrl two(takeString(second));
    const QDir resources(services->moduleLocation());
    QCOMPARE(one.scheme(), QStringLiteral("file"));
    QCOMPARE(one.toLocalFile(), resources.filePath(QStringLiteral("Briscai_01.png")));
    QCOMPARE(two.toLocalFile(), resources.filePath(QStringLiteral("Briscai_02.png")));
    // Either may be asked for alone.
    second = nullptr;
    QCOMPARE(services->MPImageURL(nullptr, &second), S_OK);
    QCOMPARE(QUrl(takeString(second)), two);
    QCOMPARE(services->MPImageURL(nullptr, nullptr), S_OK);
    services->Release();
}

void TestServices::recallFeatureSet_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void TestServices::recallFeatureSet()
{
    QFETCH(bool, online);
    RecordingServer server;
    server.setOnline(online);
    auto* services = new TestedServices(&server);
    QCOMPARE(services->MPRecallFeatureSet(nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    // None of the expected answers is 7, and offline starts as the opposite of its expected value,
    // so an output left unwritten fails the test.
    ULONG count = 7, third = 7, fifth = 7;
    unsigned short* names = nullptr;
    bool offline = online;
    QCOMPARE(services->MPRecallFeatureSet(&count, &names, &third, &offline, &fifth), S_OK);
    QCOMPARE(count, ULONG(1));
    // The names come as one string parted by a semicolon, not as an array of strings.
    QCOMPARE(takeString(names), QStringLiteral("All;Current"));
    QCOMPARE(third, ULONG(0));
    QCOMPARE(fifth, ULONG(0));
    QCOMPARE(offline, !online);
    services->Release();
}

void TestServices::servicesOfTheInitialiseComponent()
{
    auto* init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    IMPServices* services = nullptr;
    // QueryInterface adds a reference, which is given back before the disconnect.
    QCOMPARE(init->QueryInterface(IID_IMPServices, reinterpret_cast<void**>(&services)), S_OK);
    // Before the first connect there is no server: nothing starts.
    QCOMPARE(services->MPRecall(false, nullptr, 0), E_UNEXPECTED);
    QCOMPARE(services->MPTerminateRecall(), E_UNEXPECTED);

    FakeHost host;
    FakeOutput output;
    ULONG flags = 0;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    unsigned short* text = nullptr;
    // The pointer obtained before the connect now reaches a server, so a host need not ask for the
    // services again.
    QCOMPARE(services->MPTranslateErrorCode(-4, &text), S_OK);
    QCOMPARE(takeString(text), QStringLiteral("-4"));
    QCOMPARE(services->MPTerminateRecall(), E_ABORT);
    bool offline = true;
    QCOMPARE(services->MPRecallFeatureSet(nullptr, nullptr, nullptr, &offline, nullptr), S_OK);
    QCOMPARE(offline, !init->memoryServer()->online());
    services->Release();
    QCOMPARE(init->MPDisconnect(), S_OK);
    runHostLoopFor(20);
    // A count of 0 shows that neither the services pointer nor the connection still holds the
    // component once the loop has run.
    QCOMPARE(init->Release(), ULONG(0));
}

// GetPages allocates the array and the caller frees it. A null list is answered with
// E_OUTOFMEMORY.
void TestServices::pageList()
{
    auto* pages = new CompISpecifyPropertyPages(nullptr, IID_IUnknown, false);
    tagCAUUID list{0, nullptr};
    QCOMPARE(pages->GetPages(&list), S_OK);
    QCOMPARE(list.cElems, ULONG(1));
    QVERIFY(IsEqualIID(list.pElems[0], CLSID_CompIPropertyPage));
    std::free(list.pElems);
    QCOMPARE(pages->GetPages(nullptr), E_OUTOFMEMORY);
    pages->Release();
}

// The test class is declared in a source file, so the moc output has to be included after it for
// the program to link.
APPSERVER_TEST_MAIN(TestServices)

#include "tst_services.moc"
