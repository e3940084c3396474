// The selected-channel window following the console's selected channel: which sections each kind
// of channel shows, covers or hides, the window's size for it, what its widgets are bound to,
// how a run of selections is assigned once, and the matrix section gone once the window has its
// server. Sections the form does not build yet are stood in for by plain frames at the form's
// places, so that the layout is tested whichever sections exist.
#include "SelectedChannelTestSupport.h"

#include "ElementNumbers.h"

#include "appserver/tests/HostLoop.h"
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPI.h"
#include "server/TMemProxy.h"
#include "server/TSysExReader.h"
#include "widgets/CDial.h"
#include "widgets/CHardwareWidget.h"
#include "widgets/StateDisplayWidget.h"

#include <QFrame>
#include <QThread>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QColor kSlate(83, 94, 116);
const QColor kGrey(100, 100, 100);

// A window that counts its assignments and the channels they were for.
class CountingWindow : public SelectedChannel
{
public:
    QList<int> assigned;
    void handleChannelAssignment() override
    {
        assigned << currentChannel();
        SelectedChannel::handleChannelAssignment();
    }
};

struct Place
{
    const char* parent;
    const char* name;
    QRect rect;
};

// The sections the window lays out, at the form's places where the form gives them.
const Place kPlaces[] = {
    {nullptr, "frame21", {300, 80, 545, 433}},
    {nullptr, "frame20", {301, 513, 545, 66}},
    {nullptr, "remoteChannel", {303, 82, 193, 483}},
    {nullptr, "channelMatrix", {2, 2, 300, 580}},
    {nullptr, "frame18", {301, 1, 542, 79}},
    {nullptr, "faderPanel", {843, 2, 178, 578}},
    {"frame21", "gate", {0, 0, 180, 433}},
    {"gate", "gateBlankGroup", {0, 20, 180, 400}},
    {"frame21", "equalizer", {180, 0, 185, 433}},
    {"frame21", "compressor", {365, 0, 180, 433}},
    {"compressor", "compBlankGroup", {0, 20, 180, 400}},
    {"compBlankGroup", "linkGroup", {10, 360, 60, 30}},
    {"frame20", "inputGroupA_P", {0, 0, 300, 66}},
    {"inputGroupA_P", "pairBlank01", {250, 5, 40, 40}},
    {"frame20", "faderMuteGroupQX", {0, 0, 300, 66}},
    {"faderMuteGroupQX", "pairBlank", {250, 5, 40, 40}},
    {"frame20", "insert_out_in", {300, 0, 245, 66}},
    {"insert_out_in", "insBlankGroup", {0, 0, 245, 66}},
    {"frame18", "delay_phase", {0, 0, 300, 79}},
    {"delay_phase", "gainMixGroup", {5, 5, 100, 60}},
    {"delay_phase", "phaseBlankGroup", {110, 5, 40, 60}},
    {"delay_phase", "delayBlankGroup", {155, 5, 40, 60}},
    {"delay_phase", "delayTimeGroup", {200, 5, 90, 60}},
    {"frame18", "channel_select", {300, 0, 242, 79}},
    {"channel_select", "inputPatchBlank", {5, 40, 100, 30}},
    {"faderPanel", "auxBlankGroup", {5, 200, 160, 60}},
    {"faderPanel", "faderPanelSmall", {5, 270, 160, 40}},
    {"faderPanel", "blankSoloGroup", {5, 320, 80, 30}},
    {"faderPanel", "faderPanelSmallMatrix", {5, 360, 160, 40}},
    {"faderPanel", "directBlankGroup", {5, 410, 160, 40}},
    {"faderPanel", "autoBlankGroup", {5, 460, 160, 40}},
};

// The window's member for each top-level section, which a stand-in has to fill.
QFrame** topFrame(SelectedChannel& w, const QByteArray& name)
{
    const std::map<QByteArray, QFrame**> frames = {{"frame21", &w.frame21},
                                                   {"frame20", &w.frame20},
                                                   {"remoteChannel", &w.remoteChannel},
                                                   {"channelMatrix", &w.channelMatrix},
                                                   {"frame18", &w.frame18},
                                                   {"faderPanel", &w.faderPanel}};
    const auto it = frames.find(name);
    return it == frames.end() ? nullptr : it->second;
}

// Puts a plain frame in every place the form leaves empty; answers how many it put.
int standInForMissingSections(SelectedChannel& w)
{
    int added = 0;
    for (const Place& p : kPlaces) {
        if (w.findChild<QWidget*>(QString::fromLatin1(p.name)))
            continue;
        QWidget* parent = p.parent ? w.findChild<QWidget*>(QString::fromLatin1(p.parent)) : &w;
        auto* f = new QFrame(parent);
        f->setObjectName(QString::fromLatin1(p.name));
        f->setGeometry(p.rect);
        f->setProperty("standIn", true);
        if (QFrame** member = topFrame(w, p.name))
            *member = f;
        ++added;
    }
    return added;
}

QWidget* section(const QWidget& w, const char* name)
{
    return w.findChild<QWidget*>(QString::fromLatin1(name));
}

// The cover shown over a section: a sibling named "blankWidget" at the section's place.
QWidget* coverOf(const QWidget* s)
{
    if (!s || !s->parentWidget())
        return nullptr;
    const QString name = s->objectName();
    QRect place = s->geometry();
    if (name == QLatin1String("gateBlankGroup") || name == QLatin1String("compBlankGroup"))
        place.adjust(5, 5, -5, -5);
    // The insert's cover stays under its caption.
    if (name == QLatin1String("insBlankGroup"))
        place.adjust(5, 12, -5, -5);
    for (QObject* o : s->parentWidget()->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && c->objectName() == QLatin1String("blankWidget") && !c->isHidden() &&
            c->geometry() == place)
            return c;
    }
    return nullptr;
}

enum Look
{
    Shown,
    Covered,
    CoveredGrey,
    Hidden
};

// What the window shows in a section's place; fails the test where it differs.
void expectLook(const QWidget& w, const char* name, Look look)
{
    const QWidget* s = section(w, name);
    QVERIFY2(s, name);
    const QWidget* cover = coverOf(s);
    const QByteArray what = QByteArray(name) + " look " + QByteArray::number(look);
    switch (look) {
    case Shown:
        QVERIFY2(!s->isHidden(), what);
        QVERIFY2(!cover, what);
        break;
    case Covered:
    case CoveredGrey:
        QVERIFY2(s->isHidden(), what);
        QVERIFY2(cover, what);
        QCOMPARE(cover->palette().color(QPalette::Window), look == Covered ? kSlate : kGrey);
        QVERIFY(cover->autoFillBackground());
        QCOMPARE(cover->focusPolicy(), Qt::ClickFocus);
        break;
    case Hidden:
        QVERIFY2(s->isHidden(), what);
        QVERIFY2(!cover, what);
        break;
    }
}

// The bindings of every widget whose address follows the window's channel. A dial's
// alternative parameter follows the console's selection rather than the window's: it is left
// out.
std::map<const QObject*, unsigned long> channelBindings(const QWidget& w)
{
    std::map<const QObject*, unsigned long> keys;
    for (QObject* o : w.findChildren<QObject*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(o);
        if (!proxy || !proxy->namedAddress().contains(QLatin1String("FE")))
            continue;
        if (qobject_cast<CSimpleNotifier*>(o) && qobject_cast<CDial*>(o->parent()))
            continue;
        if (proxy->registered() && proxy->memAPIReady())
            keys[o] = proxy->uniqueKey();
    }
    return keys;
}

// A window opened as the editor factory opens it, over stand-ins for the sections it lacks.
std::unique_ptr<CountingWindow> openWindow(TMemAPI& server, int* standIns = nullptr)
{
    auto w = std::make_unique<CountingWindow>();
    const int added = standInForMissingSections(*w);
    if (standIns)
        *standIns = added;
    server.assignServerChannel(w.get(), 0);
    w->postInitialize(server);
    runHostLoopFor(20);
    return w;
}

void selectOnWindow(SelectedChannel& w, int channel)
{
    w.handleChannelChange(channel);
    runHostLoopFor(30);
}

} // namespace

class tst_SelectedChannelLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void kindOfChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kind");
        QTest::newRow("negative") << -1 << -1;
        QTest::newRow("input 1") << 0 << 0;
        QTest::newRow("input 32") << 31 << 0;
        QTest::newRow("stereo input 1 left") << 32 << 6;
        QTest::newRow("stereo input 4 right") << 39 << 6;
        QTest::newRow("AUX 1") << 40 << 2;
        QTest::newRow("AUX 8") << 47 << 2;
        QTest::newRow("bus 1") << 48 << 1;
        QTest::newRow("bus 8") << 55 << 1;
        QTest::newRow("stereo left") << 56 << 4;
        QTest::newRow("stereo right") << 57 << 4;
        QTest::newRow("remote 1") << 58 << 5;
        QTest::newRow("remote 16") << 73 << 5;
        QTest::newRow("past the remote layer") << 74 << -1;
    }
    void kindOfChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, kind);
        SelectedChannel w;
        QCOMPARE(w.channelType(channel), kind);
    }

    // Each kind of channel shows what applies to it; what does not is covered or hidden.
    void sectionsOfEachKind_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("looks");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("remoteHeight");
        QTest::addColumn<int>("faderScale");

        // Columns of looks: gate, compressor, compressor link, delay mix, delay on button,
        // delay time, phase, input patch, input groups, output groups, input pair item,
        // output pair item, insert, solo, small fader panel, balance panel, direct out,
        // remote panel, automix status.
        const QList<int> input = {Shown,  Shown,  Shown,  Shown,  Shown,      Shown, Shown,
                                  Shown,  Shown,  Hidden, Shown,  Shown,      Shown, Shown,
                                  Hidden, Hidden, Shown,  Hidden, CoveredGrey};
        const QList<int> stereoInput = {Covered, Covered,     Shown,   Covered,    Covered,
                                        Covered, Shown,       Shown,   Shown,      Hidden,
                                        Covered, Covered,     Covered, Shown,      Hidden,
                                        Hidden,  CoveredGrey, Hidden,  CoveredGrey};
        const QList<int> aux = {Covered,     Shown,  Shown,  Covered, Shown,      Shown, Covered,
                                Covered,     Hidden, Shown,  Shown,   Shown,      Shown, Shown,
                                CoveredGrey, Hidden, Hidden, Hidden,  CoveredGrey};
        const QList<int> bus = {Covered, Shown,  Shown,  Covered, Shown,      Shown, Covered,
                                Covered, Hidden, Shown,  Shown,   Shown,      Shown, Shown,
                                Shown,   Hidden, Hidden, Hidden,  CoveredGrey};
        const QList<int> stereo = {Covered, Shown,   Covered, Covered,     Shown,
                                   Shown,   Covered, Covered, Hidden,      Shown,
                                   Shown,   Covered, Shown,   CoveredGrey, Hidden,
                                   Shown,   Hidden,  Hidden,  CoveredGrey};
        QList<int> remote = bus;
        remote[14] = Hidden; // the remote layer leaves the small panels as they were
        remote[17] = Shown;

        QTest::newRow("input 4") << -1 << 3 << input << "wide" << false << 1;
        QTest::newRow("stereo input 2 left") << -1 << 34 << stereoInput << "wide" << false << 1;
        QTest::newRow("AUX 3") << -1 << 42 << aux << "narrow" << false << 0;
        QTest::newRow("bus 2") << -1 << 49 << bus << "narrow" << false << 0;
        QTest::newRow("stereo right") << -1 << 57 << stereo << "narrow" << false << 0;
        QTest::newRow("remote 5") << -1 << 62 << remote << "remote" << true << 0;
        QTest::newRow("input after a bus") << 50 << 3 << input << "wide" << false << 1;
        QTest::newRow("input after the stereo") << 56 << 3 << input << "wide" << false << 1;
        QTest::newRow("input after a remote") << 60 << 3 << input << "wide" << false << 1;
        QTest::newRow("bus after a stereo input") << 33 << 49 << bus << "narrow" << false << 0;
        QTest::newRow("AUX after a bus") << 50 << 42 << aux << "narrow" << false << 0;
        QTest::newRow("bus after an AUX") << 42 << 49 << bus << "narrow" << false << 0;
        // No channel: the layout stays the one of the channel before.
        QTest::newRow("past the remote layer after a bus")
            << 50 << 74 << bus << "narrow" << false << 0;
        QTest::newRow("channel 200 after an input") << 3 << 200 << input << "wide" << false << 1;
    }
    void sectionsOfEachKind()
    {
        QFETCH(int, before);
        QFETCH(int, channel);
        QFETCH(QList<int>, looks);
        QFETCH(QString, width);
        QFETCH(bool, remoteHeight);
        QFETCH(int, faderScale);

        auto w = openWindow(*m_server);
        if (before >= 0)
            selectOnWindow(*w, before);
        selectOnWindow(*w, channel);
        QCOMPARE(w->currentChannel(), channel);

        const char* const names[] = {
            "gateBlankGroup",   "compBlankGroup",   "linkGroup",       "gainMixGroup",
            "delayBlankGroup",  "delayTimeGroup",   "phaseBlankGroup", "inputPatchBlank",
            "inputGroupA_P",    "faderMuteGroupQX", "pairBlank01",     "pairBlank",
            "insBlankGroup",    "blankSoloGroup",   "faderPanelSmall", "faderPanelSmallMatrix",
            "directBlankGroup", "remoteChannel",    "autoBlankGroup"};
        QCOMPARE(looks.size(), int(std::size(names)));
        for (int i = 0; i < looks.size(); ++i) {
            expectLook(*w, names[i], Look(looks.at(i)));
            if (QTest::currentTestFailed())
                return;
        }
        // AUX 9 to 12 do not exist on this console, whatever the channel; the form's own group
        // is covered as the window is built, before a stand-in could be put there.
        if (!section(*w, "auxBlankGroup")->property("standIn").toBool())
            expectLook(*w, "auxBlankGroup", CoveredGrey);

        const int wide = w->frame18->width() + w->faderPanel->width();
        const int expectedWidth = width == QLatin1String("wide")     ? wide
                                  : width == QLatin1String("narrow") ? wide - 106
                                                                     : w->remoteChannel->width();
        QCOMPARE(w->width(), expectedWidth);
        QCOMPARE(w->minimumWidth(), w->maximumWidth());
        const int expectedHeight =
            remoteHeight ? w->remoteChannel->height() + section(*w, "channel_select")->height()
                         : w->faderPanel->height();
        QCOMPARE(w->height(), expectedHeight);
        QCOMPARE(w->minimumHeight(), w->maximumHeight());

        if (auto* scale = w->findChild<StateDisplayWidget*>(QStringLiteral("faderScaleState")))
            QCOMPARE(scale->value(), faderScale);
    }

    // A covered section gets its cover back uncovered, and one cover at most at a time.
    void coverComesAndGoes()
    {
        auto w = openWindow(*m_server);
        selectOnWindow(*w, 3);
        QWidget* gate = section(*w, "gateBlankGroup");
        for (int channel : {49, 42, 56, 33}) {
            selectOnWindow(*w, channel);
            QVERIFY(coverOf(gate));
        }
        int covers = 0;
        for (QObject* o : gate->parentWidget()->children())
            covers += o->objectName() == QLatin1String("blankWidget");
        QCOMPARE(covers, 1);
        // Another channel of the same kind keeps the layout as it is, covers and all.
        selectOnWindow(*w, 34);
        const QWidget* stereoInputCover = coverOf(gate);
        selectOnWindow(*w, 37);
        QCOMPARE(coverOf(gate), stereoInputCover);
        selectOnWindow(*w, 3);
        QVERIFY(!coverOf(gate));
        QVERIFY(!gate->isHidden());
        for (QObject* o : gate->parentWidget()->children())
            QVERIFY(o->objectName() != QLatin1String("blankWidget"));
    }

    // Every widget whose address follows the window's channel is re-bound on a change: none
    // keeps the binding it had on channel 0, where it would edit the first input.
    void everyChannelWidgetLeavesChannel0_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("input 2") << 1;
        QTest::newRow("stereo input 1 right") << 33;
        QTest::newRow("AUX 1") << 40;
        QTest::newRow("bus 8") << 55;
        QTest::newRow("stereo left") << 56;
        QTest::newRow("remote 1") << 58;
        QTest::newRow("past the remote layer") << 90;
    }
    void everyChannelWidgetLeavesChannel0()
    {
        QFETCH(int, channel);
        auto w = openWindow(*m_server);
        QCOMPARE(w->currentChannel(), 0);
        const auto onChannel0 = channelBindings(*w);
        QVERIFY(!onChannel0.empty());
        // The console selects what it can; the remote layer and no channel reach the window
        // from its channel widget.
        if (channel <= 57) {
            m_server->setCurrentChannel(channel);
            runHostLoopFor(40);
        } else {
            selectOnWindow(*w, channel);
        }
        QCOMPARE(w->currentChannel(), channel);
        const auto now = channelBindings(*w);
        for (const auto& [object, key] : now) {
            const auto before = onChannel0.find(object);
            QVERIFY2(before == onChannel0.end() || before->second != key,
                     qPrintable(object->objectName() + QLatin1Char(' ') +
                                dynamic_cast<const TMemProxy*>(object)->namedAddress()));
        }
        if (channel > 73)
            QVERIFY(now.empty());
    }

    // The first channel is assigned at once, without waiting for the timer.
    void firstChannelAssignedAtOnce_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("input 1") << 0;
        QTest::newRow("input 8") << 7;
        QTest::newRow("bus 3") << 50;
        QTest::newRow("stereo right") << 57;
    }
    void firstChannelAssignedAtOnce()
    {
        QFETCH(int, selected);
        m_server->setCurrentChannel(selected);
        CountingWindow w;
        standInForMissingSections(w);
        m_server->assignServerChannel(&w, 0);
        w.postInitialize(*m_server);
        QCOMPARE(w.assigned, QList<int>{selected});
        QCOMPARE(w.currentKind(), w.channelType(selected));
        runHostLoopFor(30);
        QCOMPARE(w.assigned, QList<int>{selected});
        // The window has its server once: a second call assigns nothing.
        w.postInitialize(*m_server);
        runHostLoopFor(30);
        QCOMPARE(w.memoryServer(), m_server.get());
        QCOMPARE(w.assigned, QList<int>{selected});
    }

    // A fast run of selections on the console assigns only the last one, once; the same
    // channel again changes nothing.
    void followsConsoleSelectionOnce_data()
    {
        QTest::addColumn<QList<int>>("run");
        QTest::newRow("inputs 4, 5 and 6") << QList<int>{3, 4, 5};
        QTest::newRow("an input, a bus, an AUX") << QList<int>{3, 50, 41};
        QTest::newRow("one bus") << QList<int>{52};
        QTest::newRow("to the stereo and back to input 1") << QList<int>{56, 0, 20};
    }
    void followsConsoleSelectionOnce()
    {
        QFETCH(QList<int>, run);
        auto w = openWindow(*m_server);
        w->assigned.clear();
        for (int channel : run)
            m_server->setCurrentChannel(channel);
        QVERIFY(w->assigned.isEmpty());
        QCOMPARE(w->currentChannel(), run.last());
        runHostLoopFor(40);
        QCOMPARE(w->assigned, QList<int>{run.last()});
        QCOMPARE(w->currentKind(), w->channelType(run.last()));

        w->handleChannelChange(run.last());
        runHostLoopFor(30);
        QCOMPARE(w->assigned, QList<int>{run.last()});
    }

    // A change reported off the Qt thread is carried over to it and assigned there.
    void changeOffTheQtThreadArrivesOnIt()
    {
        auto w = openWindow(*m_server);
        w->assigned.clear();
        std::unique_ptr<QThread> t(QThread::create([&] { w->handleChannelChange(50); }));
        t->start();
        QVERIFY(t->wait(5000));
        QCOMPARE(w->currentChannel(), 0);
        QVERIFY(runHostLoopUntil([&] { return !w->assigned.isEmpty(); }));
        QCOMPARE(w->assigned, QList<int>{50});
        QCOMPARE(w->currentKind(), 1);
    }

    // An additional view keeps the channel it was opened on, whatever the console selects, and
    // follows only its own channel widget.
    void additionalViewKeepsItsChannel_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("stepped");
        QTest::newRow("input 8, then bus 2") << 7 << 49;
        QTest::newRow("bus 3, then input 1") << 50 << 0;
        QTest::newRow("stereo input 2, then the stereo") << 35 << 56;
    }
    void additionalViewKeepsItsChannel()
    {
        QFETCH(int, opened);
        QFETCH(int, stepped);
        auto w = std::make_unique<CountingWindow>();
        standInForMissingSections(*w);
        auto* follower = w->findChild<CHardwareWidget*>();
        if (!follower)
            QSKIP("needs the form's channel widget");
        follower->setFixedChannel(true);
        m_server->assignServerChannel(w.get(), opened);
        w->postInitialize(*m_server);
        QCOMPARE(w->assigned, QList<int>{opened});
        QCOMPARE(w->property("channelId").toInt(), opened);

        m_server->setCurrentChannel(opened == 20 ? 21 : 20);
        runHostLoopFor(40);
        QCOMPARE(w->currentChannel(), opened);
        QCOMPARE(w->assigned, QList<int>{opened});

        follower->changeChannel(stepped);
        runHostLoopFor(40);
        QCOMPARE(w->currentChannel(), stepped);
        QCOMPARE(w->assigned, (QList<int>{opened, stepped}));
        QCOMPARE(w->currentKind(), w->channelType(stepped));
        QCOMPARE(w->property("channelId").toInt(), stepped);
    }

    // A change carried over for a window closed meanwhile reaches nobody.
    void changeOffTheQtThreadForAClosedWindow()
    {
        auto w = openWindow(*m_server);
        std::unique_ptr<QThread> t(QThread::create([&] { w->handleChannelChange(50); }));
        t->start();
        QVERIFY(t->wait(5000));
        w.reset();
        runHostLoopFor(30);
        auto other = openWindow(*m_server);
        QCOMPARE(other->currentChannel(), 0);
    }

    // Without a server nothing is assigned.
    void noServerNoAssignment()
    {
        CountingWindow w;
        standInForMissingSections(w);
        w.handleChannelChange(5);
        runHostLoopFor(30);
        QCOMPARE(w.currentChannel(), -1);
        QCOMPARE(w.currentKind(), -1);
        QVERIFY(w.assigned.isEmpty());
    }

    // The matrix section is gone once the window has its server, the other sections moved
    // into its place, and showing or hiding the matrix then changes nothing.
    void matrixGoneAfterPostInitialize()
    {
        auto w = std::make_unique<CountingWindow>();
        standInForMissingSections(*w);
        const int matrixWidth = w->channelMatrix->width();
        std::map<QFrame*, int> xBefore;
        for (QFrame* f : {w->frame21, w->frame20, w->frame18, w->faderPanel, w->remoteChannel})
            xBefore[f] = f->x();
        m_server->assignServerChannel(w.get(), 0);
        w->postInitialize(*m_server);
        QCOMPARE(w->channelMatrix, nullptr);
        QVERIFY(!section(*w, "channelMatrix"));
        for (const auto& [f, x] : xBefore)
            QCOMPARE(f->x(), x - matrixWidth);
        QCOMPARE(w->frame21->x(), 0);

        const QSize size = w->size();
        w->matrixSetVisible(true);
        w->matrixSetVisible(false);
        QCOMPARE(w->size(), size);
        for (const auto& [f, x] : xBefore)
            QCOMPARE(f->x(), x - matrixWidth);
    }

    // Before the server, hiding the matrix moves the sections into its place once, however
    // often asked, and showing it puts them back.
    void matrixHiddenAndShownBeforeTheServer()
    {
        SelectedChannel w;
        standInForMissingSections(w);
        const int matrixWidth = w.channelMatrix->width();
        const int x = w.faderPanel->x();
        const int width = w.width();
        w.matrixSetVisible(false);
        w.matrixSetVisible(false);
        QCOMPARE(w.faderPanel->x(), x - matrixWidth);
        QCOMPARE(w.frame21->x(), 300 - matrixWidth);
        QVERIFY(w.channelMatrix->isHidden());
        QCOMPARE(w.width(), width - matrixWidth);
        w.matrixSetVisible(true);
        QCOMPARE(w.faderPanel->x(), x);
        QCOMPARE(w.width(), width);
    }

    // The designed window before the server: frame21 and the fader panel side by side, AUX 9
    // to 12 covered, the input groups shown.
    void sizeBeforeTheServer()
    {
        SelectedChannel w;
        if (!w.frame21 || !w.faderPanel)
            QSKIP("needs the form's gate, EQ and compressor and its fader panel");
        QCOMPARE(w.size(), QSize(545 + 178, 578));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        if (section(w, "auxBlankGroup"))
            expectLook(w, "auxBlankGroup", CoveredGrey);
        if (section(w, "inputGroupA_P")) {
            expectLook(w, "inputGroupA_P", Shown);
            expectLook(w, "faderMuteGroupQX", Hidden);
        }
        if (auto* scale = w.findChild<StateDisplayWidget*>(QStringLiteral("faderScaleState")))
            QCOMPARE(scale->value(), 0);
        if (auto* knee = w.findChild<StateDisplayWidget*>(QStringLiteral("stateKneeWidth")))
            QCOMPARE(knee->value(), 0);
        // The name editor: its own colours while active and inactive, the form's when disabled.
        if (const QWidget* name = section(w, "customname_display")) {
            const QPalette pal = name->palette();
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                QCOMPARE(pal.color(g, QPalette::Window), QColor(57, 62, 76));
                QCOMPARE(pal.color(g, QPalette::Highlight), QColor(145, 255, 255));
                QCOMPARE(pal.color(g, QPalette::HighlightedText), QColor(49, 50, 119));
            }
            QVERIFY(pal.color(QPalette::Disabled, QPalette::Highlight) != QColor(145, 255, 255));
        }
    }

    // The window as the editor factory opens it, with only the sections the form has, goes
    // through every kind of channel and keeps its matrix section gone.
    void formAsItIsGoesThroughEveryKind()
    {
        auto w = openSelectedChannel(*m_server);
        QCOMPARE(w->channelMatrix, nullptr);
        QVERIFY(!section(*w, "channelMatrix"));
        for (int channel : {3, 33, 42, 50, 56, 60, 80, 0}) {
            selectOnWindow(*w, channel);
            QCOMPARE(w->currentChannel(), channel);
        }
        QCOMPARE(w->currentKind(), 0);
        if (w->frame18 && w->faderPanel)
            QCOMPARE(w->width(), w->frame18->width() + w->faderPanel->width());
        if (w->faderPanel)
            QCOMPARE(w->height(), w->faderPanel->height());
        if (w->gateBlankGroup)
            expectLook(*w, "gateBlankGroup", Shown);
    }

    // A section covered for a kind of channel that lacks it keeps its caption readable: the
    // caption band looks as it does over the section's own controls.
    void coveredSectionKeepsItsCaption_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QRect>("caption");
        QTest::newRow("insert on a stereo input") << "insert_out_in" << 33 << QRect(0, 0, 288, 12);
        QTest::newRow("delay on a stereo input") << "delay_phase" << 33 << QRect(0, 0, 96, 10);
        QTest::newRow("delay on a bus") << "delay_phase" << 50 << QRect(0, 0, 96, 10);
    }
    void coveredSectionKeepsItsCaption()
    {
        QFETCH(QString, section);
        QFETCH(int, channel);
        QFETCH(QRect, caption);
        auto w = openSelectedChannel(*m_server);
        w->show();
        selectOnWindow(*w, 3);
        auto* s = w->findChild<QWidget*>(section);
        QVERIFY(s);
        const QImage open = s->grab(caption).toImage();
        selectOnWindow(*w, channel);
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("blankWidget")));
        QCOMPARE(s->grab(caption).toImage(), open);
    }

    // The console's own report of a new selection, however often it comes, reaches the window
    // on the Qt thread and is assigned once.
    void followsTheConsolesReport()
    {
        auto w = openWindow(*m_server);
        w->assigned.clear();
        const int selCh = NS_LookupUtility::parameterIndex(kBackupKeySelect, "kKeySelectSelCh");
        QVERIFY(selCh >= 0);
        for (int channel : {4, 49, 41}) {
            QVERIFY(m_server->setIndParamAndDirty(kBackupKeySelect, selCh, -1, channel,
                                                  TSysExReader::kConsoleInputPlanes) >= 0);
            m_server->emitChannelChanged();
        }
        QVERIFY(w->assigned.isEmpty());
        runHostLoopFor(40);
        QCOMPARE(w->assigned, QList<int>{41});
        QCOMPARE(w->currentKind(), 2);
    }

    void disabledFaderPanelShowsItsPicture()
    {
        auto w = openWindow(*m_server);
        QWidget* panel = w->faderPanel;
        w->setFaderPanelEnabled(false);
        auto* shield = w->findChild<QWidget*>(QStringLiteral("disableShield"));
        QVERIFY(shield);
        QCOMPARE(shield->parentWidget(), w.get());
        QCOMPARE(shield->geometry(), panel->geometry());
        QVERIFY(panel->isHidden());
        QVERIFY(!shield->isHidden());
        w->setFaderPanelEnabled(false);
        QCOMPARE(w->findChildren<QWidget*>(QStringLiteral("disableShield")).size(), 1);
        w->setFaderPanelEnabled(true);
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("disableShield")));
        QVERIFY(!panel->isHidden());
    }

    void blankGreysASectionAndGivesItBack()
    {
        auto w = openWindow(*m_server);
        QWidget* s = section(*w, "channel_select");
        auto* child = new QWidget(s);
        QColor grey = kGrey;
        w->blank(true, *s, grey);
        QVERIFY(child->isHidden());
        QVERIFY(!child->isEnabled());
        QCOMPARE(s->palette().color(QPalette::Window), kGrey);
        w->blank(false, *s, grey);
        QVERIFY(!child->isHidden());
        QVERIFY(child->isEnabled());
    }

    void titleKeepsItsText()
    {
        auto w = openWindow(*m_server);
        w->updateTitle();
        QCOMPARE(w->windowTitle(), QStringLiteral("Selected Channel"));
        selectOnWindow(*w, 50);
        QCOMPARE(w->windowTitle(), QStringLiteral("Selected Channel"));
    }
};

APPSERVER_TEST_MAIN(tst_SelectedChannelLayout)
#include "tst_selectedchannellayout.moc"
