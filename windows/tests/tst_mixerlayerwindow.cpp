// The mixer layer window: its 20 strip places and the channel each shows per layer, how the
// primary window follows the console's layer and an additional view keeps its own, the sound
// mode reaching the strips, a strip class plugged into the channel group, and the window's
// private data in the saved layout.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "windows/ChannelGroup.h"
#include "windows/ChannelStripAdaptor.h"
#include "windows/ChannelStripPlace.h"
#include "windows/MainMixerLayerWindow.h"

#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Global element numbers and parameter indexes, from the console's element table.
constexpr int kKeySelectLayer = 23;

// The channel at each of the 20 positions of a layer: inputs 1-16 or 17-32, the AUX outputs
// and buses, or the remote channels; the last four positions always hold the stereo inputs.
QList<int> channelsOfLayer(int layer)
{
    // Expected values written out independently of the window's own mapping. Channels count from
    // 0: position 3 gives channel 3 on layer 0, 16 + 3 = 19 on layer 1, 43 on layer 2 and 61 on
    // layer 3.
    QList<int> out;
    for (int position = 0; position < 16; ++position) {
        switch (layer) {
        case 0:
        case 1:
            out << position + 16 * layer;
            break;
        case 2:
            out << 40 + position;
            break;
        default:
            out << 58 + position;
            break;
        }
    }
    // Stepping by two, since a stereo input takes up a pair of channels. Together with the 16
    // above this makes the 20 places of the window.
    out << 32 << 34 << 36 << 38;
    return out;
}

// A strip class of its own, plugged in the way the channel strip's form plugs itself in.
class FakeStrip : public QWidget
{
    Q_OBJECT
public:
    FakeStrip(QWidget* parent, const char* name, Qt3::WFlags) : QWidget(parent)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void setStripType(int t) { type = t; }
    void postInitialize(TMemAPIBasic& s) { server = &s; }
    void setLayerPosition(int p) { position = p; }
    int getNumLayers() const { return 7; }
    // Only section 2 has a name; the others answer an empty string, not null.
    const char* GetLayerName(unsigned int section) const { return section == 2 ? "eq" : ""; }
    bool isLayerHidden(unsigned int section) const { return (state >> section) & 1u; }
    unsigned int getState() const { return state; }
    void setState(unsigned int s) { state = s; }
    // Counts calls as well as keeping the mode, so that a repeated call with the same mode can be
    // told from none.
    void setSurroundShown(bool on)
    {
        ++surroundCalls;
        surround = on;
    }
    bool surroundModeActive() const { return surround; }

    // The starting value -1 is neither a type nor a position used here, so a strip the group
    // forgot to set up stands out.
    int type = -1;
    int position = -1;
    TMemAPIBasic* server = nullptr;
    unsigned int state = 0;
    bool surround = false;
    int surroundCalls = 0;
    int updates = 0;
    // Records each layer announcement in order, which shows a repeated announcement that a single
    // value would hide.
    QList<int> layers;

public slots:
    void updateLayers() { ++updates; }
    void layerChanged(int layer) { layers << layer; }
};

// The channel group is given this object's address, so it has to outlive the windows; cleanup()
// unplugs it after each test.
const TChannelStripAdaptor<FakeStrip> fakeStrips;

} // namespace

// The windows are local to the test functions and so are gone before cleanup() destroys the server
// they are bound to. A new test should keep to that and not store a window in the fixture.
class tst_MixerLayerWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // The role has to be set before postInitialize(), because a primary window takes over the
    // console's layer there and an additional view must not.
    std::unique_ptr<MainMixerLayerWindow> makeWindow(bool additional)
    {
        auto w = std::make_unique<MainMixerLayerWindow>(nullptr, nullptr, 0x790);
        if (additional)
            w->setSlaveWindow(true);
        w->postInitialize(*m_server);
        return w;
    }
    static QList<ChannelStripPlace*> places(MainMixerLayerWindow& w)
    {
        QList<ChannelStripPlace*> out;
        for (QWidget* strip : w.channelGroup()->strips())
            out << qobject_cast<ChannelStripPlace*>(strip);
        return out;
    }
    // A strip that is not a ChannelStripPlace gives -100, a number no layer contains, so the
    // comparison fails with the position visible instead of crashing on a null pointer.
    static QList<int> channels(MainMixerLayerWindow& w)
    {
        QList<int> out;
        for (ChannelStripPlace* p : places(w))
            out << (p ? p->currentChannel() : -100);
        return out;
    }
    int consoleLayer() const { return m_server->getIndParam(kBackupKeySelect, kKeySelectLayer, 0); }
    // Changes the stored value with kNoPost, for setting up a starting state. Tests of how a
    // window reacts to a change use consoleSelectsLayer() instead.
    void setConsoleLayerQuietly(int layer)
    {
        m_server->setIndParam(kBackupKeySelect, kKeySelectLayer, 0, layer,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
    }
    // The console reports a layer change with a parameter-change message.
    void consoleSelectsLayer(int layer)
    {
        // The message names an element by its group, 4, and its offset within that group, so the
        // group's first global number is subtracted from the global one.
        const int inKind = kBackupKeySelect - TMemAPIBasic::translateElementIndex(4, 0);
        const auto message = NS_SysExMessages::parameterChange(
            m_server->midiCommunicationChannel(), 4, inKind, kKeySelectLayer, 0, layer);
        // Feeds the bytes in where the console's messages are read, so the whole path from message
        // to window is covered. Callers must run the loop before they look for the result.
        m_server->read(int(message.size()), message.data());
    }

private slots:
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        // Puts the console on the first layer, so that tests can expect 0 as the starting point
        // whatever the server begins with.
        setConsoleLayerQuietly(0);
    }
    void cleanup()
    {
        ChannelGroup::setStripAdaptor(nullptr);
        m_server.reset();
    }

    void windowLaysOutTwentyStripPlaces()
    {
        auto w = makeWindow(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Layer"));
        auto* mainGroup = w->widget();
        QVERIFY(mainGroup);
        QCOMPARE(mainGroup->objectName(), QStringLiteral("Main Group"));
        ChannelGroup* group = w->channelGroup();
        QVERIFY(group);
        QCOMPARE(group->parentWidget(), mainGroup);
        QCOMPARE(group->channelType(), 3);
        const QList<ChannelStripPlace*> strips = places(*w);
        QCOMPARE(strips.size(), 20);
        // The default page: the view fits the group to itself and scrolls what is left over.
        w->resize(996, 716);
        w->show();
        // The layout settles while events are handled, so positions and widths are read only after
        // this.
        runHostLoopFor(20);
        for (int position = 0; position < 20; ++position) {
            ChannelStripPlace* strip = strips.at(position);
            QVERIFY(strip);
            QCOMPARE(strip->objectName(), QStringLiteral("ChannelStrip%1").arg(position));
            QCOMPARE(strip->layerPosition(), position);
            QCOMPARE(strip->stripType(), 3);
            // One row, strip beside strip, each the width of a strip.
            QCOMPARE(strip->geometry().width(), ChannelStripPlace::kStripWidth);
            // The strips touch without gaps or margins: position 3 starts at three strip widths. A
            // spacing or margin in the layout would show up here.
            QCOMPARE(strip->geometry().x(), position * ChannelStripPlace::kStripWidth);
            QCOMPARE(strip->geometry().y(), 0);
        }
        QCOMPARE(group->referenceStrip(), strips.first());
        // A place draws nothing of its own.
        QVERIFY(!strips.first()->autoFillBackground());
    }

    void secondPostInitializeAddsNothing()
    {
        auto w = makeWindow(false);
        // makeWindow() has already made the first call. The second must leave one group and 20
        // strips, not two groups or 40 strips.
        w->postInitialize(*m_server);
        QCOMPARE(w->findChildren<ChannelGroup*>().size(), 1);
        QCOMPARE(w->channelGroup()->strips().size(), 20);
    }

    void stripChannelsPerLayer_data()
    {
        QTest::addColumn<int>("layer");
        QTest::newRow(" 1-16 Layer") << 0;
        QTest::newRow("17-32 Layer") << 1;
        QTest::newRow("Master Layer") << 2;
        QTest::newRow("Remote Layer") << 3;
    }
    void stripChannelsPerLayer()
    {
        QFETCH(int, layer);
        // An additional view, so choosing the layer has no effect on the console.
        auto w = makeWindow(true);
        w->setLayer(layer);
        QCOMPARE(w->layer(), layer);
        QCOMPARE(channels(*w), channelsOfLayer(layer));
    }

    void stripsAreBoundToTheirChannel()
    {
        // Input 20 sits at position 3 of the 17-32 layer; a bound object inside that strip
        // follows it there.
        m_server->setIndParam(kInputFader, 0, 19, 777, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        auto w = makeWindow(true);
        // Belongs to the strip as its child, which both ties it to the strip's channel and deletes
        // it with the window.
        auto* inside = new CSimpleNotifier(places(*w).at(3));
        inside->setNamedAddress(QStringLiteral("FEkInputFader/kFader"));
        w->setLayer(1);
        QCOMPARE(inside->getValue(), 777);
    }

    void primaryWindowTakesTheConsoleLayer()
    {
        setConsoleLayerQuietly(1);
        auto w = makeWindow(false);
        QCOMPARE(w->layer(), 1);
        QCOMPARE(channels(*w), channelsOfLayer(1));
        QVERIFY(!w->property("layerId").isValid());
        // QObject::property() is not virtual, so a call through the base class may take another
        // route than one on the window itself. Both must agree that a primary window has no layer
        // of its own to save.
        QVERIFY(!static_cast<QObject*>(w.get())->property("layerId").isValid());
    }

    void consoleLayerChangeMovesThePrimaryWindow()
    {
        auto w = makeWindow(false);
        QCOMPARE(w->layer(), 0);
        // Created after the window is set up, so the count covers only the console's change and
        // must be exactly one.
        QSignalSpy changed(w.get(), &MainMixerLayerWindow::layerChanged);
        consoleSelectsLayer(2);
        QVERIFY(runHostLoopUntil([&] { return w->layer() == 2; }));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(channels(*w), channelsOfLayer(2));
        consoleSelectsLayer(3);
        QVERIFY(runHostLoopUntil([&] { return w->layer() == 3; }));
        QCOMPARE(channels(*w), channelsOfLayer(3));
    }

    void layerChosenInThePrimaryWindowReachesTheConsole()
    {
        auto w = makeWindow(false);
        w->setLayer(2);
        QCOMPARE(consoleLayer(), 2);
        QCOMPARE(channels(*w), channelsOfLayer(2));
    }

    void sameLayerEmitsNothing()
    {
        auto w = makeWindow(true);
        // Makes layer 1 current before the spy starts listening, so that the second call is the
        // one that asks for the layer already shown.
        w->setLayer(1);
        QSignalSpy changed(w.get(), &MainMixerLayerWindow::layerChanged);
        w->setLayer(1);
        QCOMPARE(changed.count(), 0);
    }

    void additionalViewKeepsItsLayer()
    {
        auto primary = makeWindow(false);
        auto view = makeWindow(true);
        view->setLayer(3);
        QCOMPARE(view->property("layerId"), QVariant(3));
        QCOMPARE(static_cast<QObject*>(view.get())->property("layerId"), QVariant(3));
        // The view writes nothing to the console.
        QCOMPARE(consoleLayer(), 0);

        consoleSelectsLayer(1);
        QVERIFY(runHostLoopUntil([&] { return primary->layer() == 1; }));
        // The primary window has moved at this point, but a late change to the view could still be
        // waiting. Running on for a while keeps the next check from passing too early.
        runHostLoopFor(50);
        QCOMPARE(view->layer(), 3);
        QCOMPARE(channels(*view), channelsOfLayer(3));
        QCOMPARE(channels(*primary), channelsOfLayer(1));
    }

    void privateDataRoundTrip()
    {
        auto w = makeWindow(true);
        w->setLayer(2);
        for (ChannelStripPlace* p : places(*w))
            p->setState(0x000105);
        QVariant data;
        QCOMPARE(w->ppd_save(data), 0);
        // The layer sits in the top byte and the strips' section mask in the lower 24 bits: 2
        // shifted left by 24 is 0x02000000, and adding 0x000105 gives 0x02000105.
        QCOMPARE(data.toUInt(), 0x02000105u);

        auto other = makeWindow(true);
        // Starts on a different layer from the saved one, so layer 2 afterwards can only come from
        // the loaded data.
        other->setLayer(0);
        QCOMPARE(other->ppd_load(data), 0);
        QCOMPARE(other->layer(), 2);
        QCOMPARE(channels(*other), channelsOfLayer(2));
        for (ChannelStripPlace* p : places(*other))
            QCOMPARE(p->getState(), 0x000105u);
    }

    void privateDataRestoresThePrimaryLayerOnTheConsole()
    {
        auto w = makeWindow(false);
        // Top byte 1 and mask 0, so layer 1 with no section hidden. Unlike an additional view, the
        // primary window also passes the restored layer on to the console, which init() had set to
        // 0.
        QCOMPARE(w->ppd_load(QVariant(0x01000000u)), 0);
        QCOMPARE(w->layer(), 1);
        QCOMPARE(consoleLayer(), 1);
    }

    void privateDataThatHoldsNoLayerChangesNothing_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::newRow("nothing saved") << QVariant();
        QTest::newRow("not a word") << QVariant(QStringLiteral("layer"));
        // Saved by a window that never showed a layer.
        QTest::newRow("no layer") << QVariant(0x0F000003u);
    }
    void privateDataThatHoldsNoLayerChangesNothing()
    {
        QFETCH(QVariant, data);
        auto w = makeWindow(false);
        // Layer 2 and not 0, so that falling back to the first layer would be noticed. Unusable
        // data is no error for the caller: ppd_load() still answers 0.
        w->setLayer(2);
        QCOMPARE(w->ppd_load(data), 0);
        QCOMPARE(w->layer(), 2);
        QCOMPARE(consoleLayer(), 2);
    }

    void windowWithoutGroupKeepsData()
    {
        // postInitialize() is left out on purpose, so there is no channel group. Saving then
        // leaves the caller's value as it was, loading is ignored, and the layer stays at -1,
        // meaning none chosen yet.
        MainMixerLayerWindow w(nullptr, nullptr, 0);
        QVariant data(42);
        QCOMPARE(w.ppd_save(data), 0);
        QCOMPARE(data, QVariant(42));
        QCOMPARE(w.ppd_load(QVariant(0x02000000u)), 0);
        QCOMPARE(w.layer(), -1);
    }

    void pluggedStripClassIsDrivenByTheGroup()
    {
        ChannelGroup::setStripAdaptor(&fakeStrips);
        auto w = makeWindow(true);
        ChannelGroup* group = w->channelGroup();
        const QList<QWidget*> strips = group->strips();
        QCOMPARE(strips.size(), 20);
        for (int position = 0; position < 20; ++position) {
            auto* s = qobject_cast<FakeStrip*>(strips.at(position));
            QVERIFY(s);
            QCOMPARE(s->type, 3);
            QCOMPARE(s->position, position);
            QCOMPARE(s->server, static_cast<TMemAPIBasic*>(m_server.get()));
            // The window's postInitialize announced the sections once.
            QCOMPARE(s->updates, 1);
        }
        w->setLayer(2);
        // Exactly one entry: setting up an additional view announces no layer, and choosing one
        // announces it once.
        QCOMPARE(qobject_cast<FakeStrip*>(strips.last())->layers, QList<int>{2});
        QCOMPARE(group->GetNumLayers(), 7);
        QCOMPARE(QByteArray(group->GetLayerName(2)), QByteArray("eq"));
        // Bit 2 hides section 2 and leaves section 1 visible. Only the first strip is changed,
        // which shows that the group answers for all strips from that one.
        qobject_cast<FakeStrip*>(strips.first())->state = 0x4;
        QVERIFY(!group->getLayerVisible(2));
        QVERIFY(group->getLayerVisible(1));
    }

    void soundModeReachesEveryStripOnce()
    {
        ChannelGroup::setStripAdaptor(&fakeStrips);
        auto w = makeWindow(false);
        const QList<QWidget*> strips = w->channelGroup()->strips();
        w->setSoundMode(kSurroundSound);
        QVERIFY(w->channelGroup()->surroundMode());
        for (QWidget* strip : strips)
            QVERIFY(qobject_cast<FakeStrip*>(strip)->surround);
        // Remembers the count instead of expecting a fixed number, since the strips may also have
        // been told the mode while the window was set up. Setting the same mode again must not add
        // to it.
        const int calls = qobject_cast<FakeStrip*>(strips.at(5))->surroundCalls;
        w->setSoundMode(kSurroundSound);
        QCOMPARE(qobject_cast<FakeStrip*>(strips.at(5))->surroundCalls, calls);
        w->setSoundMode(kStereoSound);
        for (QWidget* strip : strips)
            QVERIFY(!qobject_cast<FakeStrip*>(strip)->surround);
    }

    void serverSoundModeSignalReachesTheStrips()
    {
        // A renamed signal fails here rather than leaving the strips unreached.
        QVERIFY(m_server->metaObject()->indexOfSignal("surroundModeChanged(ESoundSelector)") >= 0);
        auto w = makeWindow(false);
        // Called by name, so a missing slot or a mismatched argument type gives false here. Server
        // and test share a thread, so the window can be checked without running the loop.
        QVERIFY(QMetaObject::invokeMethod(m_server.get(), "setSoundMode",
                                          Q_ARG(ESoundSelector, kSurroundSound)));
        QVERIFY(w->channelGroup()->surroundMode());
        // A new window starts in the stored mode.
        auto other = makeWindow(true);
        QVERIFY(other->channelGroup()->surroundMode());
    }

    void findChannelGroupOfAnObject()
    {
        auto w = makeWindow(false);
        ChannelGroup* group = w->channelGroup();
        QWidget* inside = new QWidget(group->strips().at(4));
        // From a widget inside a strip the search goes up through the parents; from the window, in
        // the next check, it goes down to the group it contains.
        QCOMPARE(ChannelGroup::findChannelGroup(inside), group);
        QCOMPARE(ChannelGroup::findChannelGroup(w.get()), group);
        QCOMPARE(ChannelGroup::findChannelGroup(group), group);
        MainMixerLayerWindow bare(nullptr, nullptr, 0);
        // The null is cast because QCOMPARE needs both sides to have the same type. A window
        // before postInitialize() has no group to find.
        QCOMPARE(ChannelGroup::findChannelGroup(&bare), static_cast<ChannelGroup*>(nullptr));
        QCOMPARE(ChannelGroup::findChannelGroup(nullptr), static_cast<ChannelGroup*>(nullptr));
    }

    void groupWithoutStripsAnswersNothing()
    {
        // Built directly, without a window or a server, so there is no first strip to ask. Each
        // question has to get a harmless answer: 0, null or false.
        ChannelGroup group(nullptr, MIXER_CHANNEL_TYPE, nullptr, "ChGroup Unique Name", 0);
        QCOMPARE(group.GetNumLayers(), 0);
        QCOMPARE(group.GetLayerName(0), static_cast<const char*>(nullptr));
        QVERIFY(!group.getLayerVisible(0));
        QVERIFY(!group.surroundMode());
    }
};

APPSERVER_TEST_MAIN(tst_MixerLayerWindow)
#include "tst_mixerlayerwindow.moc"
