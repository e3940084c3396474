/*
 * Checks the property page that puts the editor's workspace into a host's window. A fresh host,
 * component, page and window surround each test; connectAndBind then connects the component and
 * gives it to the page, without which Activate fails. A QMainWindow takes the workspace as its
 * central widget, while another handle gets a CForeignWindowWrapper. Activate and Deactivate
 * called off the Qt thread answer S_OK at once and leave the widget work to the host loop, which
 * the tests run afterwards.
 */
#include "appserver/tests/HostLoop.h"
#include "server/CForeignWindowWrapper.h"
#include "server/TMemAPIBasic.h"
#include "shell/CompIMPInitialise.h"
#include "shell/CompIPropertyPage.h"

#include "FakeHost.h"

#include <QMainWindow>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Has no behaviour of its own; what matters is its reference count, which shows whether the page
// holds the site.
class FakeSite : public FakeCounted<IPropertyPageSite>
{
public:
    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT OnStatusChange(ULONG) override { return S_OK; }
    HRESULT GetLocaleID(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT TranslateAccelerator(void**) override { return S_FALSE; }
};

// An object that claims to be an initialise component but is not the editor's.
class ForeignInitialise : public FakeCounted<IMPInitialise>
{
public:
    // Hands out a counted reference for IMPInitialise, so the page cannot tell from the interface
    // alone that this is a stranger. It must look further and then give the reference back.
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IMPInitialise) || IsEqualIID(iid, IID_IUnknown)) {
            AddRef();
            *out = static_cast<IMPInitialise*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT MPConnect(IUnknown*, IMPAsyncOutput*, _MPINITIALISE_MODE, ULONG, ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT MPDisconnect() override { return E_NOTIMPL; }
};

// Takes edges, not sizes: the width is r - l and the height b - t.
tagRECT rect(int l, int t, int r, int b)
{
    return tagRECT{l, t, r, b};
}

} // namespace

class TestPropertyPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageInfoWithoutInitialise();
    void pageInfoFollowsMove();
    void setObjectsRules();
    void setObjectsRefusesForeignObjects();
    void pageSiteOnlyOnce();
    void activateInHostMainWindow();
    void activateWithoutServerFailsQuietly();
    void activateInForeignWindowMakesWrapper();
    void activateOffTheQtThread();
    void showCommands_data();
    void showCommands();
    void moveSizesMainWindow();
    void deactivateClosesAndReactivates();
    void deactivateOffTheQtThread();

private:
    // Declared outside the slots section, as Qt Test would otherwise run it as a test.
    void connectAndBind();

    // The page and the component are reference counted and end with Release; the host, the output
    // and the window are deleted directly.
    FakeHost* m_host = nullptr;
    FakeOutput* m_output = nullptr;
    CompIMPInitialise* m_init = nullptr;
    CompIPropertyPage* m_page = nullptr;
    QMainWindow* m_hostWindow = nullptr;
};

// Qt Test calls this before each test function and each data row, so no state passes from one to
// the next.
void TestPropertyPage::init()
{
    m_host = new FakeHost;
    m_output = new FakeOutput;
    m_init = new CompIMPInitialise(nullptr, IID_IUnknown, false);
    m_page = new CompIPropertyPage(nullptr, IID_IUnknown, false);
    m_hostWindow = new QMainWindow;
}

// The order matters. The page is deactivated and released while the component and the window still
// exist, the component is disconnected before its release, and the host and output go after the
// component that was connected to them. Both Release calls must return 0, so a test that leaves a
// reference behind fails here.
void TestPropertyPage::cleanup()
{
    m_page->Deactivate();
    QCOMPARE(m_page->Release(), ULONG(0));
    m_init->MPDisconnect();
    QCOMPARE(m_init->Release(), ULONG(0));
    delete m_hostWindow;
    delete m_output;
    delete m_host;
    runHostLoopFor(20);
}

// A failed QCOMPARE returns from this helper but not from the test that called it, which goes on
// with an unbound page.
void TestPropertyPage::connectAndBind()
{
    ULONG flags = 0;
    QCOMPARE(m_init->MPConnect(m_host, m_output, MPINITIALISE_MODE_DEFAULT, 0, &flags), S_OK);
    IUnknown* objects[1] = {static_cast<IMPInitialise*>(m_init)};
    QCOMPARE(m_page->SetObjects(1, objects), S_OK);
}

void TestPropertyPage::pageInfoWithoutInitialise()
{
    tagPROPPAGEINFO info{};
    QCOMPARE(m_page->GetPageInfo(nullptr), E_INVALIDARG);
    QCOMPARE(m_page->GetPageInfo(&info), S_OK);
    QCOMPARE(info.cb, ULONG(28));
    // The size reported as long as no Move has set another.
    QCOMPARE(info.size.cx, 996);
    QCOMPARE(info.size.cy, 716);
    QCOMPARE(OLEStringToQString(info.pszTitle), QStringLiteral("Briscai"));
    // Unused strings come back as allocated empty strings, not null, and the caller has to free
    // them like the title.
    QVERIFY(info.pszDocString && info.pszDocString[0] == 0);
    QVERIFY(info.pszHelpFile && info.pszHelpFile[0] == 0);
    QCOMPARE(info.dwHelpContext, ULONG(0));
    std::free(info.pszTitle);
    std::free(info.pszDocString);
    std::free(info.pszHelpFile);
}

// The page has not been activated, so Move must remember the size without a window: 810 - 10 = 800
// and 620 - 20 = 600.
void TestPropertyPage::pageInfoFollowsMove()
{
    connectAndBind();
    const tagRECT r = rect(10, 20, 810, 620);
    QCOMPARE(m_page->Move(&r), S_OK);
    tagPROPPAGEINFO info{};
    QCOMPARE(m_page->GetPageInfo(&info), S_OK);
    QCOMPARE(info.size.cx, 800);
    QCOMPARE(info.size.cy, 600);
    std::free(info.pszTitle);
    std::free(info.pszDocString);
    std::free(info.pszHelpFile);
}

// Two objects are answered with S_OK but leave the earlier binding as it was; a count of zero
// clears it.
void TestPropertyPage::setObjectsRules()
{
    connectAndBind();
    QCOMPARE(m_page->initialise(), m_init);
    IUnknown* two[2] = {nullptr, nullptr};
    QCOMPARE(m_page->SetObjects(2, two), S_OK);
    QCOMPARE(m_page->initialise(), m_init);
    QCOMPARE(m_page->SetObjects(0, nullptr), S_OK);
    QVERIFY(!m_page->initialise());
}

void TestPropertyPage::setObjectsRefusesForeignObjects()
{
    ForeignInitialise foreign;
    FakeSink sink;
    IUnknown* a[1] = {&foreign};
    QCOMPARE(m_page->SetObjects(1, a), E_NOINTERFACE);
    QVERIFY(!m_page->initialise());
    // Back at 1: the reference gained through QueryInterface was returned when the object was
    // refused.
    QCOMPARE(foreign.refs.load(), 1);
    IUnknown* b[1] = {&sink};
    QCOMPARE(m_page->SetObjects(1, b), E_NOINTERFACE);
    QVERIFY(!m_page->initialise());
    QCOMPARE(sink.refs.load(), 1);
    // Without an initialise component keys are left to the host.
    void* event = nullptr;
    QCOMPARE(m_page->TranslateAccelerator(&event), S_FALSE);
}

void TestPropertyPage::pageSiteOnlyOnce()
{
    FakeSite site;
    // Clearing a site that was never set is an error, while the same call after a successful
    // SetPageSite succeeds and drops the page's reference.
    QCOMPARE(m_page->SetPageSite(nullptr), E_UNEXPECTED);
    QCOMPARE(m_page->SetPageSite(&site), S_OK);
    QCOMPARE(site.refs.load(), 2);
    // Even the same site is refused a second time; the host must clear it with null first.
    QCOMPARE(m_page->SetPageSite(&site), E_UNEXPECTED);
    QCOMPARE(m_page->SetPageSite(nullptr), S_OK);
    QCOMPARE(site.refs.load(), 1);
}

void TestPropertyPage::activateInHostMainWindow()
{
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    // A null window is refused on the first activation, but accepted further down once the page
    // has a main window to go on with.
    QCOMPARE(m_page->Activate(nullptr, nullptr, false), E_UNEXPECTED);
    // The parameter is typed as void** but carries the address of the window itself, so the cast
    // is needed and nothing is to be read through it as a pointer.
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    QVERIFY(m_page->workspace());
    QCOMPARE(m_page->mainWindow(), m_hostWindow);
    QCOMPARE(m_hostWindow->centralWidget(), static_cast<QWidget*>(m_page->workspace()));
    QCOMPARE(m_page->workspace()->objectName(), QStringLiteral("Briscai"));
    QVERIFY(m_page->workspace()->scrollBarsEnabled());
    QCOMPARE(m_init->memoryServer()->editorContext(), m_page->workspace());
    QVERIFY(m_hostWindow->isVisible());
    QCOMPARE(m_page->Activate(nullptr, nullptr, false), S_OK);
    QWorkspace* first = m_page->workspace();
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    // Activating again must reuse the workspace, not build a second one.
    QCOMPARE(m_page->workspace(), first);
}

// The component is bound but not connected, so it has no memory server. Activate must fail before
// it changes the host's window, which keeps no central widget.
void TestPropertyPage::activateWithoutServerFailsQuietly()
{
    IUnknown* objects[1] = {static_cast<IMPInitialise*>(m_init)};
    QCOMPARE(m_page->SetObjects(1, objects), S_OK);
    const tagRECT r = rect(0, 0, 640, 480);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), E_UNEXPECTED);
    QVERIFY(!m_page->workspace());
    QVERIFY(!m_hostWindow->centralWidget());
}

void TestPropertyPage::activateInForeignWindowMakesWrapper()
{
    connectAndBind();
    // A plain QWidget has no place for a central widget, which is why the page needs a wrapper
    // inside it.
    QWidget plainHostWindow;
    const tagRECT r = rect(5, 5, 305, 205);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(&plainHostWindow), &r, false), S_OK);
    auto* wrapper = qobject_cast<CForeignWindowWrapper*>(m_page->mainWindow());
    QVERIFY(wrapper);
    QCOMPARE(wrapper->parentWidget(), &plainHostWindow);
    // 305 - 5 = 300 and 205 - 5 = 200.
    QCOMPARE(wrapper->size(), QSize(300, 200));
    // A handle that names no widget gives a wrapper of its own.
    m_page->Deactivate();
    // Deactivate leaves the wrapper alive, so the test deletes it, here before the widget that is
    // its parent goes.
    delete wrapper;
    // The address of an int is a handle that matches no widget, so the page must recognise that
    // without using it as one.
    int notAWidget = 0;
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(&notAWidget), &r, false), S_OK);
    wrapper = qobject_cast<CForeignWindowWrapper*>(m_page->mainWindow());
    QVERIFY(wrapper);
    QVERIFY(!wrapper->parentWidget());
    m_page->Deactivate();
    delete wrapper;
}

void TestPropertyPage::activateOffTheQtThread()
{
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    std::atomic<int> status{-1};
    std::thread host(
        [&] { status = m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false); });
    // The thread ends without the host loop having run, which proves that Activate did not wait
    // for the Qt thread. There is no workspace yet for the same reason.
    host.join();
    QCOMPARE(status.load(), int(S_OK));
    QVERIFY(!m_page->workspace());
    RunDueEventLoopTimers(GetMainEventLoop());
    QVERIFY(runHostLoopUntil([&] { return m_page->workspace() != nullptr; }, 1000));
    QCOMPARE(m_hostWindow->centralWidget(), static_cast<QWidget*>(m_page->workspace()));
}

// visible is the state after the command. Activate has already shown the window, so the refused
// command 2 must leave it visible.
void TestPropertyPage::showCommands_data()
{
    QTest::addColumn<uint>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("visible");
    QTest::newRow("show 1") << 1u << int(S_OK) << true;
    QTest::newRow("show 5") << 5u << int(S_OK) << true;
    QTest::newRow("hide 0") << 0u << int(S_OK) << false;
    QTest::newRow("unknown 2") << 2u << int(E_INVALIDARG) << true;
}

void TestPropertyPage::showCommands()
{
    QFETCH(uint, command);
    QFETCH(int, result);
    QFETCH(bool, visible);
    // The command is a valid one, so the refusal comes from the page not being activated.
    QCOMPARE(m_page->Show(1), E_UNEXPECTED);
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    QCOMPARE(int(m_page->Show(command)), result);
    QCOMPARE(m_hostWindow->isVisible(), visible);
}

// The rectangle gives 110 - 10 = 100 by 70 - 20 = 50, which must reach both the host's window and
// the size kept by the server.
void TestPropertyPage::moveSizesMainWindow()
{
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    const tagRECT moved = rect(10, 20, 110, 70);
    QCOMPARE(m_page->Move(&moved), S_OK);
    QCOMPARE(m_hostWindow->size(), QSize(100, 50));
    QCOMPARE(m_init->memoryServer()->editor_mixer_size(), QSize(100, 50));
    QCOMPARE(m_page->Move(nullptr), E_FAIL);
}

void TestPropertyPage::deactivateClosesAndReactivates()
{
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    QCOMPARE(m_page->Deactivate(), S_OK);
    QVERIFY(!m_hostWindow->isVisible());
    // A workspace that Qt deleted is built anew.
    delete m_page->workspace();
    // The page's pointer turns null when the workspace is deleted behind its back, and that is how
    // the next Activate knows to build a new one.
    QVERIFY(!m_page->workspace());
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    QVERIFY(m_page->workspace());
    QVERIFY(m_hostWindow->isVisible());
}

void TestPropertyPage::deactivateOffTheQtThread()
{
    connectAndBind();
    const tagRECT r = rect(0, 0, 640, 480);
    QCOMPARE(m_page->Activate(reinterpret_cast<void**>(m_hostWindow), &r, false), S_OK);
    QVERIFY(m_hostWindow->isVisible());
    // Taken after activation, so references that the page and its workspace may hold are already
    // in the figure.
    const int references = m_init->referenceCount();
    std::atomic<int> status{-1};
    std::thread host([&] { status = m_page->Deactivate(); });
    host.join();
    QCOMPARE(status.load(), int(S_OK));
    // The one extra reference belongs to the queued call and keeps the component alive until the
    // Qt thread has handled it.
    QCOMPARE(m_init->referenceCount(), references + 1);
    // The widget work waits for the Qt thread.
    QVERIFY(m_hostWindow->isVisible());
    QVERIFY(runHostLoopUntil([&] { return !m_hostWindow->isVisible(); }, 1000));
    // The marshaller held the initialise component until it was done with it.
    QVERIFY(runHostLoopUntil([&] { return m_init->referenceCount() == references; }, 1000));
}

APPSERVER_TEST_MAIN(TestPropertyPage)
#include "tst_propertypage.moc"
