// The context menu of a right click on a channel strip, the stereo master panel or a mixer
// layer window: its entries and their names, copy and paste of a channel reaching the model,
// pastes onto a channel of another kind refused with the model untouched, opening a channel,
// choosing a layer, and no menu where there is neither a channel nor a mixer window.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/TMemAPI.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripPlace.h"
#include "windows/EditorWindows.h"
#include "windows/MainMixerLayerWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int kSceneKind = 1;

// The stereo master panel as the menu knows it: by its class name.
class BriscaStereoPanel : public QWidget
{
    Q_OBJECT
};

// The window services with the selected-channel editor's opener recorded.
class RecordingWindows : public EditorWindows
{
public:
    using EditorWindows::EditorWindows;
    QWidget* openSelectedChannel(int channel) override
    {
        opened << channel;
        return nullptr;
    }
    QList<int> opened;
};

// One entry as the user sees it: "-" a separator, a trailing ">" a submenu, a leading "[x] "
// a check mark, a trailing " (off)" a disabled entry.
QString describe(const QAction* a)
{
    if (a->isSeparator())
        return QStringLiteral("-");
    QString text = a->text();
    if (a->menu())
        text += u'>';
    if (a->isChecked())
        text.prepend(QStringLiteral("[x] "));
    if (!a->isEnabled())
        text += QStringLiteral(" (off)");
    return text;
}

void sendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

struct MenuRun
{
    bool consumed = false;
    bool shown = false;
    // The menu's entries, then those of each submenu opened on the way to the choice.
    QList<QStringList> levels;
};

// Right-clicks target as Qt does after a right press, and while the menu runs chooses the
// entry of path ("Layer/Master Layer") with the keyboard as a user could; where the path
// ends in a submenu or names nothing, the menu is closed with Escape.
MenuRun runContextMenu(QWidget* target, const QStringList& path)
{
    MenuRun run;
    int level = 0;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || run.levels.size() > level)
            return;
        run.shown = true;
        QStringList entries;
        for (const QAction* a : menu->actions())
            entries << describe(a);
        run.levels << entries;
        QAction* item = nullptr;
        if (level < path.size())
            for (QAction* a : menu->actions())
                if (a->text() == path[level])
                    item = a;
        if (!item) {
            // Escape closes one level; every level goes.
            while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                sendKey(open, Qt::Key_Escape);
            return;
        }
        menu->setActiveAction(item);
        ++level;
        sendKey(menu, item->menu() ? Qt::Key_Right : Qt::Key_Return);
    });
    driver.start();
    const QPoint at(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // Qt passes an event that nobody took on to the parents and answers it not accepted.
    run.consumed = event.isAccepted();
    driver.stop();
    return run;
}

// Closes every message box that opens, keeping its text.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->reject();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace

class tst_ContextMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    RecordingWindows* m_windows = nullptr;
    std::unique_ptr<MainMixerLayerWindow> m_window;

    // A child of the strip at a position, with the server's filter, as a bound control is.
    QWidget* control(int position)
    {
        QWidget* strip = m_window->channelGroup()->strips().at(position);
        auto* probe = strip->findChild<QWidget*>(QStringLiteral("probe"));
        if (!probe) {
            probe = new QWidget(strip);
            probe->setObjectName(QStringLiteral("probe"));
            probe->installEventFilter(m_server.get());
        }
        return probe;
    }
    void write(int element, int index, int channel, std::int32_t value)
    {
        m_server->setIndParam(element, index, channel, value, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
    }
    std::int32_t read(int element, int index, int channel)
    {
        return m_server->getIndParam(element, index, channel);
    }
    // The settings a channel copy carries, of an input channel, as (element, index) pairs.
    static QList<QPair<int, int>> inputSettings()
    {
        return {{kInputFader, 0}, {kInputChannelPan, 0}, {kInputChannelOn, 0}, {kInputEQ, 1},
                {kInputEQ, 4},    {kInputAttenuator, 0}, {kInputDelay, 1}};
    }
    QList<std::int32_t> valuesOf(const QList<QPair<int, int>>& settings, int channel)
    {
        QList<std::int32_t> out;
        for (const auto& s : settings)
            out << read(s.first, s.second, channel);
        return out;
    }
    // Distinct values within each parameter's range, different for each channel.
    void giveValues(const QList<QPair<int, int>>& settings, int channel, int seed)
    {
        for (const auto& s : settings) {
            const std::int32_t lo = m_server->getIndParamMin(s.first, s.second, channel);
            const std::int32_t hi = m_server->getIndParamMax(s.first, s.second, channel);
            write(s.first, s.second, channel, lo + (seed + s.second) % (hi - lo + 1));
        }
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        auto windows = std::make_unique<RecordingWindows>(*m_server);
        m_windows = windows.get();
        m_server->setEditorWindows(std::move(windows));
        runHostLoopFor(20);
        m_window = std::make_unique<MainMixerLayerWindow>(nullptr, nullptr, 0);
        m_window->setSlaveWindow(true);
        m_window->postInitialize(*m_server);
        m_window->setLayer(0);
        m_window->installEventFilter(m_server.get());
        m_window->resize(996, 716);
        m_window->show();
        runHostLoopFor(20);
    }
    void cleanup()
    {
        m_window.reset();
        m_server.reset();
    }

    void entries_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position"); // -1: the window itself
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<QStringList>("entries");
        const QStringList tail{"-", "Layer>", "-", "View>"};
        QTest::newRow("channel 5")
            << 0 << 5 << 0 << (QStringList{"Copy", "Paste (off)", "-", "Open CH6"} + tail);
        QTest::newRow("channel 5 paired")
            << 0 << 5 << 1 << (QStringList{"Copy", "Paste (off)", "-", "Open CH19"} + tail);
        QTest::newRow("channel 4 paired")
            << 0 << 4 << 1 << (QStringList{"Copy", "Paste (off)", "-", "Open CH3"} + tail);
        QTest::newRow("channel 17")
            << 1 << 0 << 0 << (QStringList{"Copy", "Paste (off)", "-", "Open CH17"} + tail);
        QTest::newRow("AUX 1") << 2 << 0 << 0
                               << (QStringList{"Copy", "Paste (off)", "-", "Open AUX1"} + tail);
        QTest::newRow("bus 8") << 2 << 15 << 0
                               << (QStringList{"Copy", "Paste (off)", "-", "Open BUS8"} + tail);
        // Remote channels lie beyond the console's 58: no channel for the menu.
        QTest::newRow("remote channel") << 3 << 0 << 0 << QStringList{"Layer>", "-", "View>"};
        QTest::newRow("the window") << 0 << -1 << 0 << QStringList{"Layer>", "-", "View>"};
    }
    void entries()
    {
        QFETCH(int, layer);
        QFETCH(int, position);
        QFETCH(int, pairMode);
        QFETCH(QStringList, entries);
        write(TMemAPIBasic::translateElementIndex(kSceneKind, kScenePairMode), 0, 0, pairMode);
        m_window->setLayer(layer);
        QWidget* target = position < 0 ? static_cast<QWidget*>(m_window.get()) : control(position);
        const MenuRun run = runContextMenu(target, {QStringLiteral("Layer")});
        QVERIFY(run.shown);
        QVERIFY(run.consumed);
        QCOMPARE(run.levels.value(0), entries);
        QStringList layers{" 1-16 Layer", "17-32 Layer", "Master Layer", "Remote Layer"};
        layers[layer].prepend(QStringLiteral("[x] "));
        QCOMPARE(run.levels.value(1), layers);
    }

    void stereoPanelHasTheChannelEntriesOnly()
    {
        BriscaStereoPanel panel;
        auto* button = new QWidget(&panel);
        button->installEventFilter(m_server.get());
        const MenuRun run = runContextMenu(button, {QStringLiteral("Open STEREO")});
        QCOMPARE(run.levels.value(0), (QStringList{"Copy", "Paste (off)", "-", "Open STEREO"}));
        QCOMPARE(m_windows->opened, QList<int>({56}));
    }

    void openEntryOpensTheChannel()
    {
        runContextMenu(control(5), {QStringLiteral("Open CH6")});
        QCOMPARE(m_windows->opened, QList<int>({5}));
    }

    void layerEntryChoosesTheLayer()
    {
        runContextMenu(control(3), {QStringLiteral("Layer"), QStringLiteral("Master Layer")});
        QCOMPARE(m_window->layer(), 2);
        auto* first = qobject_cast<ChannelStripPlace*>(m_window->channelGroup()->strips().at(0));
        QCOMPARE(first->currentChannel(), 40);
    }

    void noMenuWithoutChannelOrMixerWindow()
    {
        QWidget plain;
        auto* child = new QWidget(&plain);
        child->installEventFilter(m_server.get());
        plain.show();
        const MenuRun run = runContextMenu(child, {QStringLiteral("Copy")});
        QVERIFY(!run.shown);
        QVERIFY(!run.consumed);
    }

    void copyAndPasteReachTheModel_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("CH4 onto CH6") << 0 << 3 << 5;
        QTest::newRow("CH17 onto CH32") << 1 << 0 << 15;
    }
    void copyAndPasteReachTheModel()
    {
        QFETCH(int, layer);
        QFETCH(int, from);
        QFETCH(int, to);
        m_window->setLayer(layer);
        const int source = 16 * layer + from;
        const int target = 16 * layer + to;
        giveValues(inputSettings(), source, 3);
        giveValues(inputSettings(), target, 11);
        QVERIFY(valuesOf(inputSettings(), source) != valuesOf(inputSettings(), target));
        m_server->pushUndoObject(m_server->save4undo(nullptr, 0), true, true, false);
        QVERIFY(!m_server->undoData().isEmpty());

        MessageCatcher messages;
        runContextMenu(control(from), {QStringLiteral("Copy")});
        const MenuRun paste = runContextMenu(control(to), {QStringLiteral("Paste")});
        QCOMPARE(paste.levels.value(0).value(1), QStringLiteral("Paste"));
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(valuesOf(inputSettings(), target), valuesOf(inputSettings(), source));
        // What undo held was about the channel as it was.
        QVERIFY(m_server->undoData().isEmpty());
    }

    void pasteOntoAnotherKindIsRefused_data()
    {
        QTest::addColumn<bool>("fromStereo");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("position");
        QTest::newRow("input channel onto AUX 1") << false << 2 << 0;
        QTest::newRow("input channel onto bus 3") << false << 2 << 10;
        QTest::newRow("stereo output onto CH2") << true << 0 << 1;
    }
    void pasteOntoAnotherKindIsRefused()
    {
        QFETCH(bool, fromStereo);
        QFETCH(int, layer);
        QFETCH(int, position);
        BriscaStereoPanel panel;
        auto* stereoControl = new QWidget(&panel);
        stereoControl->installEventFilter(m_server.get());
        MessageCatcher messages;
        runContextMenu(fromStereo ? stereoControl : control(3), {QStringLiteral("Copy")});
        QVERIFY(messages.texts.isEmpty());

        m_window->setLayer(layer);
        auto* place =
            qobject_cast<ChannelStripPlace*>(m_window->channelGroup()->strips().at(position));
        const int channel = place->currentChannel();
        // Every parameter of every element on the target channel, before and after.
        QList<std::int32_t> before;
        const auto snapshot = [&] {
            QList<std::int32_t> all;
            for (int element = 0; element < int(m_server->getNumElements()); ++element) {
                if (int(m_server->getNumChannels(element)) <= channel)
                    continue;
                for (int index = 0; index < int(m_server->getNumParams(element)); ++index)
                    all << read(element, index, channel);
            }
            return all;
        };
        before = snapshot();
        m_server->pushUndoObject(m_server->save4undo(nullptr, 0), true, true, false);

        runContextMenu(control(position), {QStringLiteral("Paste")});
        QCOMPARE(messages.texts,
                 QStringList{QStringLiteral("Paste operation failure code: -7.\n\n  Incompatible "
                                            "data types (e.g. Channel --> BUS).")});
        QCOMPARE(snapshot(), before);
        // A refused paste leaves undo as it was.
        QCOMPARE(m_server->undoData().size(), 1);
    }
};

APPSERVER_TEST_MAIN(tst_ContextMenu)
#include "tst_contextmenu.moc"
