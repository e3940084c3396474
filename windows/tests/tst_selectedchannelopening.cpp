// Opening the selected-channel window: from the Windows menu's entries and the host's window
// command, from a channel strip's double click (which selects the strip's channel), additional
// views that keep their channel, and a saved window reopened in its place.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/channel/ChannelStrip.h"
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/EEditorIdentifier.h"
#include "server/TMemAPI.h"
#include "windows/EditorWindows.h"
#include "windows/WorkspaceWindows.h"

#include "qt3compat/qworkspace.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

constexpr int kMixerStripType = 3;

} // namespace

// The tests watch two lists of the server. A primary window is unique, follows the selected
// channel and is hidden when closed; an additional one is made anew for each request, keeps its
// channel and is deleted when closed.
class tst_SelectedChannelOpening : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<QMainWindow> m_host;
    // Owned by the host window. It dangles from cleanup() until the next init() sets it again.
    QWorkspace* m_workspace = nullptr;

    // Keeps the list's order and drops editors of other classes, so a size check counts
    // selected-channel windows alone.
    QList<SelectedChannel*> windows(const QWidgetList& list) const
    {
        QList<SelectedChannel*> out;
        for (QWidget* w : list)
            if (auto* s = qobject_cast<SelectedChannel*>(w))
                out << s;
        return out;
    }
    // Carries out pending deleteLater() calls at once instead of waiting for the event loop, so a
    // QPointer can be checked right after a close.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Runs once, before the first init(), so the images are registered before a window or strip is
    // built.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        m_server->notifyTaskObject(-1, true);
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1400, 1000);
        m_host->show();
        m_server->assignContext(m_workspace);
    }

    void cleanup()
    {
        // The host window takes the workspace and the editors in it along. Deletions still pending
        // are carried out before the server goes, as the editors refer to it.
        m_host.reset();
        flushDeletes();
        m_server.reset();
    }

    void mainViewOpensOneWindow()
    {
        m_server->editor_selectedChannel();
        runHostLoopFor(20);
        const QList<SelectedChannel*> open = windows(m_server->primaryEditors());
        QCOMPARE(open.size(), 1);
        SelectedChannel* w = open.first();
        QCOMPARE(w->objectName(), QStringLiteral("Briscai;24"));
        QVERIFY(WorkspaceWindows::frame(w));
        QVERIFY(w->isVisible());
        QCOMPARE(w->memoryServer(), m_server.get());
        QCOMPARE(WorkspaceWindows::activeWindow(m_workspace), w);

        // A second request raises the same window, a host command on the window in front
        // closes (hides) it, the next shows it again.
        QCOMPARE(m_server->editor_selectedChannel_helper(-1), w);
        // The request with -1 found the window already in front and still left it open, whereas
        // the argument 1 used next toggles it.
        QCOMPARE(windows(m_server->primaryEditors()).size(), 1);
        // A null result means that the window was put away. It is only hidden: w stays valid, and
        // the next command returns the same pointer.
        QVERIFY(!m_server->editor_selectedChannel_helper(1));
        QVERIFY(!w->isVisible());
        QCOMPARE(m_server->editor_selectedChannel_helper(1), w);
        QVERIFY(w->isVisible());
        QVERIFY(m_server->additionalEditors().isEmpty());
    }

    void openingAChannelSelectsIt_data()
    {
        QTest::addColumn<int>("first");
        // Global channel numbers from zero: inputs from 0, AUX outputs from 40, buses from 48,
        // stereo at 56 and 57. So 49 is bus 2 and 31 is input 32. Each row moves to a channel of
        // another kind.
        QTest::addColumn<int>("second");
        QTest::newRow("input 5, then bus 2") << 4 << 49;
        QTest::newRow("AUX 1, then input 32") << 40 << 31;
        QTest::newRow("stereo L, then input 1") << 56 << 0;
    }
    void openingAChannelSelectsIt()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        // Opening by channel changes the server's selection too, which the next lines read back at
        // once.
        QWidget* w = m_server->editor_selectedChannel_helper2(first);
        QVERIFY(qobject_cast<SelectedChannel*>(w));
        QCOMPARE(m_server->currentChannel(), first);
        // The open window is the one that a second channel reaches.
        QCOMPARE(m_server->editor_selectedChannel_helper2(second), w);
        QCOMPARE(m_server->currentChannel(), second);
        // The primary window follows the selection and answers no channel of its own.
        auto* window = qobject_cast<SelectedChannel*>(w);
        // Polls, because the window may catch up with the selection later than the server does.
        QTRY_COMPARE(window->currentChannel(), second);
        QVERIFY(!window->property("channelId").isValid());
        // QObject::property() is not virtual, so the pointer's type decides which function runs.
        // Asking through the base as well makes sure that both ways report no channel.
        QVERIFY(!static_cast<QObject*>(window)->property("channelId").isValid());
        QCOMPARE(windows(m_server->primaryEditors()).size(), 1);
        QVERIFY(m_server->additionalEditors().isEmpty());
    }

    void stripDoubleClickOpensItsChannel()
    {
        // A local of the test, so it and its strip are gone before cleanup() deletes the server
        // that the strip was initialised with.
        QWidget holder;
        auto* strip = new ChannelStrip(&holder, "ChannelStrip");
        strip->setStripType(kMixerStripType);
        strip->postInitialize(*m_server);
        // Position 6 on layer 0 stands for channel 6, which the strip shows once it has been told
        // of the layer.
        strip->setLayerPosition(6);
        strip->updateLayers();
        holder.show();
        strip->layerChanged(0);
        QTRY_COMPARE(strip->channel(), 6);
        // If channel 6 were selected already, the last check would pass without the double click
        // doing anything.
        QVERIFY(m_server->currentChannel() != 6);

        QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        runHostLoopFor(20);
        const QList<SelectedChannel*> open = windows(m_server->primaryEditors());
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first()->isVisible());
        QCOMPARE(m_server->currentChannel(), 6);
    }

    void additionalViewsAreNewEachTime_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("opens");
        // The accepted rows reach up to 57, the stereo output's right side; 58 is the first number
        // past it and must open nothing.
        QTest::newRow("input 1") << 0 << true;
        QTest::newRow("input 12") << 11 << true;
        QTest::newRow("bus 8") << 55 << true;
        QTest::newRow("stereo R") << 57 << true;
        QTest::newRow("remote 1") << 58 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void additionalViewsAreNewEachTime()
    {
        QFETCH(int, channel);
        QFETCH(bool, opens);
        // The helper takes the channel by pointer, so it gets a local copy and the expected value
        // stays untouched.
        int value = channel;
        QWidget* first = m_server->editor_selectedChannel_additionalView_helper(-1, &value);
        QCOMPARE(first != nullptr, opens);
        // A refusal must leave both lists empty. The row ends here, as there is no window for the
        // remaining checks.
        if (!opens) {
            QVERIFY(m_server->additionalEditors().isEmpty());
            QVERIFY(m_server->primaryEditors().isEmpty());
            return;
        }
        // The same channel asked for twice gives two windows, unlike the primary window, which is
        // found again.
        QWidget* second = m_server->editor_selectedChannel_additionalView_helper(-1, &value);
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(windows(m_server->additionalEditors()).size(), 2);
        QVERIFY(m_server->primaryEditors().isEmpty());
        // Each view keeps its channel when the console selects another.
        auto* view = qobject_cast<SelectedChannel*>(first);
        QTRY_COMPARE(view->currentChannel(), channel);
        QCOMPARE(view->property("channelId"), QVariant(channel));
        // Selects a channel that differs from the view's own: 3, or 4 if the view shows 3. With
        // the rows above it is 3 each time.
        m_server->setCurrentChannel(channel == 3 ? 4 : 3);
        // A polling check would pass at once, since the value is right already. The fixed wait
        // gives a view that wrongly follows the selection time to change.
        runHostLoopFor(30);
        QTest::qWait(30);
        QCOMPARE(view->currentChannel(), channel);
        QCOMPARE(view->property("channelId"), QVariant(channel));
        // The saved layout and the host read it through the widget.
        QCOMPARE(static_cast<QWidget*>(view)->property("channelId"), QVariant(channel));
        // An additional view closes for good.
        QPointer<QWidget> gone = first;
        first->close();
        flushDeletes();
        QVERIFY(gone.isNull());
    }

    void viewOfTheSelectedChannel()
    {
        // The call below passes no channel. Channel 9 is selected first, and one additional window
        // must come of it.
        m_server->setCurrentChannel(9);
        m_server->editor_selectedChannel_additionalView();
        QCOMPARE(windows(m_server->additionalEditors()).size(), 1);
    }

    void reopenedInItsPlace_data()
    {
        // A unit of -1 asks for the primary window; any other is the view's channel from zero, so
        // 5 is input 6.
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("additional");
        QTest::newRow("primary") << -1 << false;
        QTest::newRow("view of input 6") << 5 << true;
    }
    void reopenedInItsPlace()
    {
        QFETCH(int, unit);
        QFETCH(bool, additional);
        // Only 10 by 10, far smaller than the window, so the size checks at the end would notice
        // if the rectangle's size were applied along with its position.
        const QRect place(40, 30, 10, 10);
        QWidget* w = m_server->open_any_editor(kSelectedChannelEditor, &place, unit);
        QVERIFY(qobject_cast<SelectedChannel*>(w));
        QCOMPARE(m_server->additionalEditors().contains(w), additional);
        QCOMPARE(m_server->primaryEditors().contains(w), !additional);
        // The saved position belongs to the workspace frame around the editor, not to the editor
        // inside it.
        QMdiSubWindow* frame = WorkspaceWindows::frame(w);
        QVERIFY(frame);
        QCOMPARE(frame->pos(), place.topLeft());
        // The window keeps its size.
        QVERIFY(frame->width() > place.width());
        QVERIFY(frame->height() > place.height());
    }
};

APPSERVER_TEST_MAIN(tst_SelectedChannelOpening)
#include "tst_selectedchannelopening.moc"
