// The whole host sequence against the built bundle, loaded the way the host loads it.

#include "appserver/tests/HostLoop.h"

#include "FakeHost.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

#include <atomic>
#include <dlfcn.h>
#include <thread>

// Drives the built plug-in bundle through one full session as a host would: load the library, make
// objects through its exported factory, connect, activate, show, move, deactivate, disconnect and
// release. initTestCase must succeed first, because it stores the factory pointer that make and
// both tests call. The fakes count references and sinks, so the test can check what a connect took
// and that a disconnect gave it back.
Q_DECLARE_METATYPE(CFUUIDBytes)

class TestHostSequence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryAnswersByType_data();
    void factoryAnswersByType();
    void wholeSequence();

private:
    void* make(const CFUUIDBytes& type);
    MacLoaderFactoryFunction m_factory = nullptr;
};

void TestHostSequence::initTestCase()
{
    // RTLD_NOW resolves the library's functions at load, so a missing one fails here with a
    // message from dlerror and not in the middle of a later test.
    void* bundle = dlopen(CONSOLEDITOR_BUNDLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(bundle, dlerror());
    m_factory = reinterpret_cast<MacLoaderFactoryFunction>(dlsym(bundle, "MacLoaderFactory"));
    QVERIFY(m_factory);
    // The bundle is kept loaded to the end of the process, as the host does.
}

// Wraps the bytes in a CFUUIDRef that lives only for the factory call. The caller owns the single
// reference on the result; null means that the factory does not serve the type.
void* TestHostSequence::make(const CFUUIDBytes& type)
{
    CFUUIDRef id = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, type);
    void* made = m_factory(kCFAllocatorDefault, id);
    CFRelease(id);
    return made;
}

void TestHostSequence::factoryAnswersByType_data()
{
    QTest::addColumn<CFUUIDBytes>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("property page") << IID_IPropertyPage << true;
    QTest::newRow("initialise") << IID_IMPInitialise << true;
    // The event filter is not made on its own. It is reached by QueryInterface on the initialise
    // object, as wholeSequence does.
    QTest::newRow("event filter") << IID_IMPEventFilter << false;
    QTest::newRow("page class") << CLSID_CompIPropertyPage << false;
}

void TestHostSequence::factoryAnswersByType()
{
    QFETCH(CFUUIDBytes, type);
    QFETCH(bool, made);
    void* object = make(type);
    QCOMPARE(object != nullptr, made);
    if (object) {
        void* asked = nullptr;
        QCOMPARE(static_cast<IUnknown*>(object)->QueryInterface(type, &asked), S_OK);
        QCOMPARE(asked, object);
        // QueryInterface added a second reference, so this Release leaves 1 and the next one
        // brings the object to 0.
        QCOMPARE(static_cast<IUnknown*>(asked)->Release(), ULONG(1));
        QCOMPARE(static_cast<IUnknown*>(object)->Release(), ULONG(0));
    }
    QCOMPARE(m_factory(kCFAllocatorDefault, nullptr), nullptr);
}

void TestHostSequence::wholeSequence()
{
    CAppServer* app = CAppServer::Instance();
    // Later counts are compared with this one, since other users in the process may already hold
    // the framework.
    const int before = app->usageCount();

    auto* init = static_cast<IMPInitialise*>(make(IID_IMPInitialise));
    auto* page = static_cast<IPropertyPage*>(make(IID_IPropertyPage));
    QVERIFY(init && page);
    QCOMPARE(app->usageCount(), before + 2);

    FakeHost host;
    addStandardPorts(host);
    FakeOutput output;
    // Starts with all eight low bits set, so the answer shows the masking: 0xFF keeps only 0x40.
    ULONG flags = 0xFF;
    QCOMPARE(init->MPConnect(&host, &output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    QCOMPARE(flags, ULONG(0x40));
    QCOMPARE(int(host.container.connectionPoint.sinks.size()), 1);
    QCOMPARE(host.portList.refs.load(), 2); // the port object holds the port list

    // The aggregate names its page.
    ISpecifyPropertyPages* pages = nullptr;
    QCOMPARE(init->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&pages)),
             S_OK);
    tagCAUUID list{0, nullptr};
    QCOMPARE(pages->GetPages(&list), S_OK);
    QCOMPARE(list.cElems, ULONG(1));
    QVERIFY(IsEqualIID(list.pElems[0], CLSID_CompIPropertyPage));
    // The callee allocates the array and the caller frees it.
    std::free(list.pElems);
    pages->Release();

    IUnknown* objects[1] = {init};
    QCOMPARE(page->SetObjects(1, objects), S_OK);
    tagPROPPAGEINFO info{};
    QCOMPARE(page->GetPageInfo(&info), S_OK);
    QCOMPARE(info.size.cx, 996);
    QCOMPARE(info.size.cy, 716);
    QCOMPARE(OLEStringToQString(info.pszTitle), QStringLiteral("Briscai"));
    std::free(info.pszTitle);
    std::free(info.pszDocString);
    std::free(info.pszHelpFile);

    // The host activates from its own thread; the page answers at once and builds its
    // workspace when the host loop next lets Qt run.
    QMainWindow hostWindow;
    const tagRECT rect{0, 0, 996, 716};
    std::atomic<int> status{-1};
    // The join comes before the host loop runs, so an Activate that waited for the Qt thread would
    // hang here.
    std::thread caller(
        [&] { status = page->Activate(reinterpret_cast<void**>(&hostWindow), &rect, false); });
    caller.join();
    QCOMPARE(status.load(), int(S_OK));
    QVERIFY(!hostWindow.centralWidget());
    QVERIFY(runHostLoopUntil([&] { return hostWindow.centralWidget() != nullptr; }, 2000));
    auto* workspace = qobject_cast<QMdiArea*>(hostWindow.centralWidget());
    QVERIFY(workspace);
    QCOMPARE(workspace->objectName(), QStringLiteral("Briscai"));
    QVERIFY(hostWindow.isVisible());
    runHostLoopFor(50); // the default window's turn

    QCOMPARE(page->Show(0), S_OK);
    QVERIFY(!hostWindow.isVisible());
    QCOMPARE(page->Show(5), S_OK);
    QVERIFY(hostWindow.isVisible());

    // The edges are left, top, right and bottom: 110 - 10 gives a width of 100 and 70 - 20 a
    // height of 50.
    const tagRECT moved{10, 20, 110, 70};
    QCOMPARE(page->Move(&moved), S_OK);
    QCOMPARE(hostWindow.size(), QSize(100, 50));
    QCOMPARE(page->GetPageInfo(&info), S_OK);
    QCOMPARE(info.size.cx, 100);
    QCOMPARE(info.size.cy, 50);
    std::free(info.pszTitle);
    std::free(info.pszDocString);
    std::free(info.pszHelpFile);

    // MIDI in: a batch before any port is selected reaches nothing and is answered.
    IMPEventFilter* filter = nullptr;
    QCOMPARE(init->QueryInterface(IID_IMPEventFilter, reinterpret_cast<void**>(&filter)), S_OK);
    FakeQueue queue;
    QCOMPARE(filter->MPOnEvents(&queue, statusWithFlags(0x40)), S_OK);
    filter->Release();

    QCOMPARE(page->Deactivate(), S_OK);
    QVERIFY(!hostWindow.isVisible());
    QCOMPARE(init->MPDisconnect(), S_OK);
    // The disconnect must remove the sink and drop the references to the port list and the host,
    // which leaves 1 on each, held by the fake itself.
    QVERIFY(host.container.connectionPoint.sinks.empty());
    QCOMPARE(host.portList.refs.load(), 1);
    QCOMPARE(host.refs.load(), 1);

    // The page was given the initialise object, so it goes first; the Release after it can reach 0
    // only if the page kept no reference.
    QCOMPARE(page->Release(), ULONG(0));
    QCOMPARE(init->Release(), ULONG(0));
    runHostLoopFor(20);
    // Started twice, ended once: one use stays for the rest of the process.
    QCOMPARE(app->usageCount(), before + 1);
    app->release();
}

APPSERVER_TEST_MAIN(TestHostSequence)
#include "tst_hostsequence.moc"
