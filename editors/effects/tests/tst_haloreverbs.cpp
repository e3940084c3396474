// The hall, room and plate reverb windows: their forms and pictures, the zoom the menu, the grid
// and the graph share, the opening zoom from the unit's reverb time, the readouts in the
// console's texts, the fold-out panel, and the window closing when the unit changes type.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/reverbEffect.h"
#include "editors/effects/reverbPlateEffect.h"
#include "editors/effects/reverbRoomEffect.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "graphwidgets/ReverbKnob.h"
#include "server/TMemAPI.h"
#include "widgets/CAnimMenu.h"
#include "widgets/CFader.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CTextSlider.h"
#include "widgets/CToggleControl.h"
#include "widgets/FormPictures.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

using namespace EffectUnitTest;

// Index of a word counted from the effect's first parameter, so it is one less than the number in
// the kEffectParam name. setWord() and word() take this index as it is, while consoleWrites() is
// given kFirstWord plus the index.
constexpr int kReverbTimeWord = 0;   // kEffectParam1
constexpr int kInitialDelayWord = 1; // kEffectParam2
constexpr int kRoomSizeWord = 5;     // kEffectParam6
// Reverb parameters per unit. loadReverb() hands this number to the fixture and fills as many
// words, so its table of values must keep the same length.
constexpr int kWords = 10;

// Builds the window for an effect type, unbound and not shown; the caller owns it. A number that
// is neither the hall's nor the room's gives the plate window, so a wrong type shows up as a
// failed comparison and not as a null pointer.
HaloReverbForm* makeForm(int type)
{
    switch (type) {
    case reverbEffect::kOwnType:
        return new reverbEffect;
    case reverbRoomEffect::kOwnType:
        return new reverbRoomEffect;
    default:
        return new reverbPlateEffect;
    }
}

// Rows for the tests whose expectations are alike in the three windows. Such a test fetches
// nothing but "type"; one with expectations per type declares its own columns instead.
void addTypes()
{
    QTest::addColumn<int>("type");
    QTest::newRow("hall") << int(reverbEffect::kOwnType);
    QTest::newRow("room") << int(reverbRoomEffect::kOwnType);
    QTest::newRow("plate") << int(reverbPlateEffect::kOwnType);
}

QSize pictureSize(const QPixmap& pm)
{
    return pm.size();
}

} // namespace

// The tests build their windows in two ways. Where the form, the pictures, the keys or the panel
// are looked at, a bare window comes from makeForm() or stands on the stack, with no unit behind
// it. Where words matter, loadReverb() first fills a unit, then open() binds a window to it, and
// the test changes the unit's words or works the widgets and compares the two sides.
class tst_HaloReverbs : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;
    // The windows made by open(), deleted in cleanup(). They are guarded pointers because a window
    // may delete itself during a test, as it does when its unit changes type; its entry then reads
    // null.
    QList<QPointer<HaloReverbForm>> m_forms;

    // The window as the editor factory hands it back: bound, shown, evaluated, zoomed to fit.
    QPointer<HaloReverbForm> open(int type, int unit)
    {
        QPointer<HaloReverbForm> w = makeForm(type);
        m_forms << w;
        openAsTheFactoryDoes(m_fixture.server(), w, unit);
        // The guard covers a window that is gone after opening. The caller gets a null pointer
        // back, which is why the tests check the result with QVERIFY before using it.
        if (w)
            w->openingAutoZoom();
        return w;
    }

    // Loads the reverb type into the unit and sets its words to known values that later tests
    // count on: reverb time 30, initial delay 10 (1.0 ms), room size 10, low shelf frequency 20. A
    // test that needs other values overwrites them afterwards and before open().
    void loadReverb(int type, int unit)
    {
        // On failure the macro returns from this helper and not from the calling test, which goes
        // on although it is already marked as failed.
        QVERIFY(m_fixture.load(unit, type, kWords));
        // Mid-range values of the ten words, as a factory program has.
        const int values[kWords] = {30, 10, 5, 10, 5, 10, 5, 20, 10, 40};
        for (int n = 0; n < kWords; ++n)
            m_fixture.setWord(unit, n, values[n]);
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }
    // Runs before each data row, not once per test function, so no row sees words or windows left
    // by the row before.
    void init() { m_fixture.init(); }
    void cleanup()
    {
        // The windows go before the fixture they were opened on is cleaned up. Entries of windows
        // that have already deleted themselves are null, and deleting null does nothing.
        for (const QPointer<HaloReverbForm>& w : std::as_const(m_forms))
            delete w.data();
        m_forms.clear();
        m_fixture.cleanup();
    }

    // The types stand here as plain numbers, so the table also pins the windows' kOwnType
    // constants: were the hall's no longer 58, makeForm(58) would build another window and the
    // name would not match.
    void form_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prefix");
        // The key's object name has a column of its own because it cannot be put together from the
        // prefix: the room's ends in "DecZomTgl", the other two in "DecZoomTgl".
        QTest::addColumn<QString>("decZoom");
        QTest::addColumn<QString>("meters");
        QTest::addColumn<int>("reverbType");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("background");
        // Tells whether the meters are children of the page, as in the hall, or of the window
        // itself, as in the room and the plate.
        QTest::addColumn<bool>("metersOnPage");
        QTest::newRow("hall") << 58 << "reverbEffect"
                              << "Halo Hall"
                              << "largeHall"
                              << "largeHallDecZoomTgl"
                              << "HaloHall" << int(CReverbGraph::Large_Hall)
                              << QColor(220, 221, 215) << 4 << QSize(530, 460) << QSize(530, 450)
                              << true;
        QTest::newRow("room") << 59 << "reverbRoomEffect"
                              << "Halo Room"
                              << "warmRoom"
                              << "warmRoomDecZomTgl"
                              << "HaloRoom" << int(CReverbGraph::Warm_Room) << QColor(0, 204, 255)
                              << 1 << QSize(530, 450) << QSize(530, 450) << false;
        QTest::newRow("plate") << 60 << "reverbPlateEffect"
                               << "Halo Plate"
                               << "plate1"
                               << "plate1DecZoomTgl"
                               << "HaloPlate" << int(CReverbGraph::Plate_1) << QColor(255, 0, 0)
                               << 3 << QSize(530, 450) << QSize(610, 530) << false;
    }
    void form()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, prefix);
        QFETCH(QString, decZoom);
        QFETCH(QString, meters);
        QFETCH(int, reverbType);
        QFETCH(QColor, text);
        QFETCH(int, zoom);
        QFETCH(QSize, page);
        QFETCH(QSize, background);
        QFETCH(bool, metersOnPage);
        std::unique_ptr<HaloReverbForm> w(makeForm(type));
        compareForm(*w, name, caption, QSize(530, 450));
        compareDotFont(*w);
        QCOMPARE(w->ownEffectType(), type);
        // The window keeps this size even where its contents are larger: the hall's page is 460
        // high and the plate's background is 610 by 530.
        QCOMPARE(w->maximumSize(), QSize(530, 450));
        // Stays on top, but keeps no static contents and erases as it draws.
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!w->testAttribute(Qt::WA_StaticContents));
        QVERIFY(!w->testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(w->page->size(), page);
        QCOMPARE(w->background->size(), background);
        QCOMPARE(w->graph->reverbType(), CReverbGraph::revType(reverbType));
        QCOMPARE(w->graph->namedAddress(), QStringLiteral("FEkEffect/"));
        QCOMPARE(w->mixFader->namedAddress(), QStringLiteral("FEkEffect/kEffectMix"));
        QVERIFY(child<CToggleControl>(*w, decZoom));
        QCOMPARE(w->decZoomKey->objectName(), decZoom);
        const char* const names[] = {"ParamDecay",    "ParamRoomSize",     "ParamHPF",
                                     "ParamLPF",      "ParamHiRatio",      "ParamLowRatio",
                                     "ParamLowFreq",  "ParamInitialDelay", "ParamReverbTime",
                                     "ParamDiffusion"};
        // Parameter numbers, paired by position with the names above: ParamDecay is kEffectParam7,
        // ParamRoomSize is kEffectParam6. The loop runs to HaloReverbForm::kReadouts, so a further
        // readout needs an entry in both arrays.
        const int words[] = {7, 6, 9, 10, 3, 4, 8, 2, 1, 5};
        for (int i = 0; i < HaloReverbForm::kReadouts; ++i) {
            auto* r = child<CTextSlider>(*w, prefix + QLatin1String(names[i]));
            QVERIFY(r);
            QCOMPARE(r->parentWidget(), w->params);
            QCOMPARE(r->size(), QSize(42, 9));
            QCOMPARE(r->namedAddress(), QStringLiteral("FEkEffect/kEffectParam%1").arg(words[i]));
            QCOMPARE(r->palette().color(r->foregroundRole()), text);
            // readoutOfParameter() takes the parameter number counted from 1, not the word index.
            // The readout found by object name and the one found by number must be the same
            // widget.
            QCOMPARE(w->readoutOfParameter(words[i]), r);
        }
        auto* left = child<CPixmapMeter>(*w, meters + QLatin1String("Meter_L"));
        auto* right = child<CPixmapMeter>(*w, meters + QLatin1String("Meter_R"));
        QVERIFY(left && right);
        QCOMPARE(left->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterOut1"));
        QCOMPARE(right->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterOut2"));
        QCOMPARE(left->parentWidget(), metersOnPage ? w->page : static_cast<QWidget*>(w.get()));
        // Mapped to the window, because pos() would be relative to the parent and the parent
        // differs between the types. On the screen the left meter sits at the same place in all
        // three.
        QCOMPARE(left->mapTo(w.get(), QPoint(0, 0)), QPoint(102, 430));
        // After the set-up: the zoom of the window's own, the panel open with its label.
        QCOMPARE(w->zoomMenu->current(), zoom);
        // The menu's entry, the grid's picture and the graph's zoom are one index kept in three
        // widgets. A change that reaches just one of them leaves the curve drawn over the wrong
        // scale, so the tests compare all three.
        QCOMPARE(w->grid->getCurrentImageID(), zoom);
        QCOMPARE(w->graph->zoom(), zoom);
        QCOMPARE(w->menuStatus(), 1);
        QVERIFY(!w->params->isHidden());
        // Of the label's four pictures, 2 goes with the open panel and 0 with the closed one.
        QCOMPARE(w->openCloseLabel->getCurrentImageID(), 2);
        QVERIFY(!w->autoZoomKey->isChecked());
    }

    void slotsOfTheWindow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("roomSizeSlot");
        QTest::addColumn<QByteArray>("openingSlot");
        QTest::newRow("hall") << 58 << QByteArray("HallRSizeChanged(int)")
                              << QByteArray("HallOpeningAutoZoom()");
        QTest::newRow("room") << 59 << QByteArray("RoomRSizeChanged(int)")
                              << QByteArray("RoomOpeningAutoZoom()");
        QTest::newRow("plate") << 60 << QByteArray("PlateRSizeChanged(int)")
                               << QByteArray("PlateOpeningAutoZoom()");
    }
    void slotsOfTheWindow()
    {
        // What a connection by name or the window layout may call; the panel's state is
        // asked for only.
        QFETCH(int, type);
        // The room size and opening slots carry the type in their names, so each window must
        // declare its own pair. The signatures are written in Qt's normalized form, without spaces
        // or argument names, since indexOfSlot() compares them as text.
        QFETCH(QByteArray, roomSizeSlot);
        QFETCH(QByteArray, openingSlot);
        std::unique_ptr<HaloReverbForm> w(makeForm(type));
        const QMetaObject* meta = w->metaObject();
        for (const QByteArray& slot :
             {QByteArray("setMenuStatus(int)"), roomSizeSlot, openingSlot, QByteArray("init()")})
            QVERIFY2(meta->indexOfSlot(slot.constData()) >= 0, slot.constData());
        // A result of -1 means the meta-object does not know the method: menuStatus() has to stay
        // a plain member function, neither a slot nor invokable.
        QCOMPARE(meta->indexOfMethod("menuStatus()"), -1);
    }

    void pictures_data() { addTypes(); }
    void pictures()
    {
        // Every picture the window names is drawn at its widget's size.
        QFETCH(int, type);
        std::unique_ptr<HaloReverbForm> w(makeForm(type));
        // One grid picture per zoom step, since the zoom index is used directly as the picture's
        // index.
        QCOMPARE(w->grid->pictures().size(), HaloReverbForm::kZoomSteps);
        for (const QPixmap& pm : w->grid->pictures())
            QCOMPARE(pictureSize(pm), QSize(504, 372));
        QCOMPARE(w->openCloseLabel->pictures().size(), 4);
        for (const QPixmap& pm : w->openCloseLabel->pictures())
            QCOMPARE(pictureSize(pm), QSize(296, 23));
        QCOMPARE(w->animMenu->closeImage().size(), QSize(298, 92));
        QCOMPARE(w->animMenu->moveImage().size(), QSize(298, 92));
        QCOMPARE(w->animMenu->size(), QSize(298, 92));
        QCOMPARE(w->autoZoomKey->offState().size(), QSize(84, 14));
        QCOMPARE(w->autoZoomKey->onState().size(), QSize(84, 14));
        QCOMPARE(w->mixFader->thumbImage().height(), 20);
        // These two are painted through a texture brush, which Qt repeats when it is smaller than
        // the widget and cuts off when it is larger, so the texture has to match the widget
        // exactly. The casts give both list entries one type.
        for (QWidget* f : {static_cast<QWidget*>(w->background), static_cast<QWidget*>(w->params)})
            QCOMPARE(f->palette().brush(f->backgroundRole()).texture().size(), f->size());
        QCOMPARE(FormPictures::picture("HaloMeter.png").size(), QSize(156, 51 * 5));
    }

    void zoomKeysStopAtTheEnds_data() { addTypes(); }
    void zoomKeysStopAtTheEnds()
    {
        QFETCH(int, type);
        std::unique_ptr<HaloReverbForm> w(makeForm(type));
        QSignalSpy changes(w->zoomMenu, &CPullDownMenu::valueChanged);
        // Index 8 is the last zoom, the 50 s range. Setting it makes the menu report a change of
        // its own, so the spy is cleared afterwards and then counts just what the key does.
        w->zoomMenu->indexChanged(8);
        changes.clear();
        // The left key (longer ranges) at 50 s, the right one (shorter) at 500 ms: nothing.
        emit w->incZoomKey->pushed();
        QCOMPARE(changes.size(), 0);
        QCOMPARE(w->graph->zoom(), 8);
        // The other key still works at this end: it lowers the index by one, from 8 to 7, and all
        // three widgets follow.
        emit w->decZoomKey->pushed();
        QCOMPARE(w->zoomMenu->current(), 7);
        QCOMPARE(w->grid->getCurrentImageID(), 7);
        QCOMPARE(w->graph->zoom(), 7);
        // The same at the other end. At index 0 the decZoom key changes nothing, and the incZoom
        // key leads on to 1.
        w->zoomMenu->indexChanged(0);
        changes.clear();
        emit w->decZoomKey->pushed();
        QCOMPARE(changes.size(), 0);
        emit w->incZoomKey->pushed();
        QCOMPARE(w->graph->zoom(), 1);
    }

    void openingZoomFitsTheReverbTime_data()
    {
        // The reverb time of the graph's table at the room size, in whole ms, plus the initial
        // delay; the first zoom whose 95 % (475, 950, 1900, 2850, 3800, 4750, 9500, 23750,
        // 47500 ms) is longer, the last when none is.
        QTest::addColumn<int>("type");
        // Both times are words as the unit stores them. The reverb time is an index into the
        // graph's table, so 5 stands for 0.8 s; the initial delay counts tenths of a millisecond,
        // so 500 is 50 ms.
        QTest::addColumn<int>("reverbTime");
        QTest::addColumn<int>("initialDelay");
        QTest::addColumn<int>("roomSize");
        QTest::addColumn<int>("zoom");
        // A hall at room size 28 rings 0.965^2 of its table's time.
        QTest::newRow("hall 0.3 s, room 0: 103 ms") << 58 << 0 << 0 << 0 << 0;
        QTest::newRow("hall 0.8 s: 745 ms") << 58 << 5 << 0 << 28 << 1;
        QTest::newRow("hall 2.9 s: 2701 ms") << 58 << 26 << 0 << 28 << 3;
        // This row and the next stand on either side of a limit. 3000 ms times 0.965 twice is 2794
        // ms; with 50 ms of delay that makes 2844, below 2850, so zoom 3 fits. With 60 ms it is
        // 2854, and zoom 4 is needed.
        QTest::newRow("hall 3.0 s, 50 ms: 2844 ms") << 58 << 27 << 500 << 28 << 3;
        QTest::newRow("hall 3.0 s, 60 ms: 2854 ms") << 58 << 27 << 600 << 28 << 4;
        QTest::newRow("hall 5.0 s: 4656 ms") << 58 << 47 << 0 << 28 << 5;
        // The delay alone tips the choice here: the row above has the same reverb time and fits
        // zoom 5, but 4656 plus 100 passes 4750.
        QTest::newRow("hall 5.0 s, 100 ms: 4756 ms") << 58 << 47 << 1000 << 28 << 6;
        QTest::newRow("hall 10 s, 125 ms: 9437 ms") << 58 << 57 << 1250 << 28 << 6;
        QTest::newRow("hall 11 s: 10243 ms") << 58 << 58 << 0 << 28 << 7;
        QTest::newRow("hall 30 s: 27937 ms") << 58 << 69 << 0 << 28 << 8;
        QTest::newRow("room 0.5 s, room 10: 363 ms") << 59 << 2 << 0 << 10 << 0;
        QTest::newRow("room 1.3 s, 5 ms: 1305 ms") << 59 << 10 << 50 << 19 << 2;
        // Above the type's own room size the time grows: nine steps from 19 to 28 turn 4300 ms
        // into 4300 times 1.035 to the ninth, about 5860 ms. The graph's table gives 4.3 s for
        // word 40, while the readout rows further down expect 5.6 s for the same word, so the
        // figures of one table cannot be carried over to the other.
        QTest::newRow("room 4.3 s, room 28: 5860 ms") << 59 << 40 << 0 << 28 << 6;
        QTest::newRow("room 30 s, room 28, 125 ms: 41012 ms") << 59 << 69 << 1250 << 28 << 8;
        QTest::newRow("plate 0.3 s, room 0: 176 ms") << 60 << 0 << 0 << 0 << 0;
        QTest::newRow("plate 1.6 s, 1 ms: 1601 ms") << 60 << 13 << 10 << 15 << 2;
        QTest::newRow("plate 4.3 s: 4300 ms") << 60 << 40 << 0 << 15 << 5;
        // The longest the console holds: still short of 95 % of 50 s.
        QTest::newRow("plate 30 s, room 28, 125 ms: 47044 ms") << 60 << 69 << 1250 << 28 << 8;
    }
    void openingZoomFitsTheReverbTime()
    {
        QFETCH(int, type);
        QFETCH(int, reverbTime);
        QFETCH(int, initialDelay);
        QFETCH(int, roomSize);
        QFETCH(int, zoom);
        const int unit = 1;
        loadReverb(type, unit);
        // The words are set before open(), because the opening zoom is worked out from what the
        // unit holds at that moment.
        m_fixture.setWord(unit, kReverbTimeWord, reverbTime);
        m_fixture.setWord(unit, kInitialDelayWord, initialDelay);
        m_fixture.setWord(unit, kRoomSizeWord, roomSize);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        QCOMPARE(w->graph->zoom(), zoom);
        QCOMPARE(w->zoomMenu->current(), zoom);
        QCOMPARE(w->grid->getCurrentImageID(), zoom);
    }

    void longerReverbOpensLonger_data() { addTypes(); }
    void longerReverbOpensLonger()
    {
        // The shortest and the longest reverb time of a unit open at different zooms.
        QFETCH(int, type);
        // Two units hold the same reverb type, each with its own window open at the same time, so
        // the zoom must come from the window's own unit. For the hall at room size 10 the two ends
        // are about 147 ms and 14.7 s, which give zooms 0 and 7.
        loadReverb(type, 0);
        loadReverb(type, 2);
        m_fixture.setWord(0, kReverbTimeWord, 0);
        m_fixture.setWord(2, kReverbTimeWord, 69);
        QPointer<HaloReverbForm> shortOne = open(type, 0);
        QPointer<HaloReverbForm> longOne = open(type, 2);
        QVERIFY(shortOne && longOne);
        QVERIFY(shortOne->zoomMenu->current() < longOne->zoomMenu->current());
    }

    void readoutsShowTheConsoleTexts_data()
    {
        // The console display's texts for the unit's words: a ratio is the word plus 1 in
        // tenths; a frequency the sixth-octave step (20 Hz at step 0) of the word, the low
        // shelf's plus 1, the low-pass's plus 34, with "Thru" at the high-pass's 0 and the
        // low-pass's 26; the reverb time its table's entry times 0.965 for each step the room
        // lies below the type's own size (hall 30, room 19, plate 15), 1.035 for each above.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("roomSize");
        QTest::addColumn<QString>("text");
        struct Row
        {
            const char* name;
            int parameter;
            int value;
            const char* text;
        };
        // Texts that depend on neither the type nor the room size. The offsets show where ranges
        // meet: the low-pass's word 25 plus 34 and the low shelf's word 58 plus 1 are both step
        // 59, and both read "18.0kHz".
        const Row rows[] = {
            {"HPF through", 9, 0, "Thru"},          {"HPF 63 Hz", 9, 10, "63.0 Hz"},
            {"HPF 200 Hz", 9, 20, "200 Hz"},        {"HPF 8 kHz", 9, 52, "8.00kHz"},
            {"LPF 1 kHz", 10, 0, "1.00kHz"},        {"LPF 3.2 kHz", 10, 10, "3.20kHz"},
            {"LPF 18 kHz", 10, 25, "18.0kHz"},      {"LPF through", 10, 26, "Thru"},
            {"HI RATIO 0.1", 3, 0, "0.1"},          {"HI RATIO 0.6", 3, 5, "0.6"},
            {"HI RATIO 1.0", 3, 9, "1.0"},          {"LO RATIO 0.1", 4, 0, "0.1"},
            {"LO RATIO 1.1", 4, 10, "1.1"},         {"LO RATIO 1.4", 4, 13, "1.4"},
            {"LO FREQ 22 Hz", 8, 0, "22.0 Hz"},     {"LO FREQ 100 Hz", 8, 13, "100 Hz"},
            {"LO FREQ 220 Hz", 8, 20, "220 Hz"},    {"LO FREQ 18 kHz", 8, 58, "18.0kHz"},
            {"INI.DLY 0", 2, 0, "0.0ms"},           {"INI.DLY 1 ms", 2, 10, "1.0ms"},
            {"INI.DLY 125 ms", 2, 1250, "125.0ms"},
        };
        const int types[] = {58, 59, 60};
        for (int type : types)
            for (const Row& r : rows)
                QTest::addRow("%d %s", type, r.name)
                    << type << r.parameter << r.value << 10 << QString::fromLatin1(r.text);
        // From here on the room size counts. The hall lies two steps below its own 30: 2.6 s times
        // 0.965 twice is 2.42 s.
        QTest::newRow("hall 2.6 s, room 28") << 58 << 1 << 23 << 28 << "2.42s";
        QTest::newRow("hall 0.3 s, room 28") << 58 << 1 << 0 << 28 << "0.28s";
        QTest::newRow("hall 3.6 s, room 10") << 58 << 1 << 30 << 10 << "1.77s";
        QTest::newRow("room 1.3 s, room 19") << 59 << 1 << 10 << 19 << "1.30s";
        // Nine steps above the room's own 19, so the readout goes beyond the table's 38 s: 38
        // times 1.035 to the ninth is 51.79.
        QTest::newRow("room 38 s, room 28") << 59 << 1 << 69 << 28 << "51.79s";
        QTest::newRow("plate 1.6 s, room 15") << 60 << 1 << 13 << 15 << "1.60s";
        QTest::newRow("plate 5.6 s, room 5") << 60 << 1 << 40 << 5 << "3.92s";
        // Diffusion, room size and decay are plain numbers.
        QTest::newRow("diffusion") << 58 << 5 << 7 << 10 << "  7";
        // Plain numbers are padded with blanks to three characters, and the blanks are part of the
        // text compared.
        QTest::newRow("room size") << 59 << 6 << 28 << 28 << " 28";
        QTest::newRow("decay") << 60 << 7 << 53 << 10 << " 53";
    }
    void readoutsShowTheConsoleTexts()
    {
        QFETCH(int, type);
        QFETCH(int, parameter);
        QFETCH(int, value);
        QFETCH(int, roomSize);
        QFETCH(QString, text);
        const int unit = 3;
        loadReverb(type, unit);
        m_fixture.setWord(unit, kRoomSizeWord, roomSize);
        // Parameter numbers count from 1 and word indices from 0. The value is written after the
        // room size, so in the "room size" row, where both go to the same word, it is the value
        // that stays.
        m_fixture.setWord(unit, parameter - 1, value);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        CTextSlider* r = w->readoutOfParameter(parameter);
        QCOMPARE(r->value(), value);
        QCOMPARE(r->text(), text);
    }

    void readoutFollowsTheConsole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reverbTimeAtRoomSize1");
        // The base is the 3.6 s of word 30, which loadReverb() sets. For the hall, 29 steps down
        // give 3.6 times 0.965 to the 29th, about 1.28 s.
        QTest::newRow("hall") << int(reverbEffect::kOwnType) << "1.28s";
        QTest::newRow("room") << int(reverbRoomEffect::kOwnType) << "1.90s";
        QTest::newRow("plate") << int(reverbPlateEffect::kOwnType) << "2.19s";
    }
    void readoutFollowsTheConsole()
    {
        QFETCH(int, type);
        QFETCH(QString, reverbTimeAtRoomSize1);
        const int unit = 0;
        loadReverb(type, unit);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        // The words change while the window is open, so the readouts have to follow the console
        // without being opened again.
        m_fixture.consoleWrites(unit, kFirstWord + 1, 30);
        QCOMPARE(w->paramInitialDelay->value(), 30);
        QCOMPARE(w->paramInitialDelay->text(), QStringLiteral("3.0ms"));
        // A new room size limits the reverb time anew: its readout reads it again (3.6 s at
        // room size 1, 29, 18 and 14 steps below the type's own).
        m_fixture.consoleWrites(unit, kFirstWord + kRoomSizeWord, 1);
        QCOMPARE(w->paramRoomSize->value(), 1);
        QCOMPARE(w->paramReverbTime->text(), reverbTimeAtRoomSize1);
        // The room size alters the text of the reverb time; the readout's value still has to equal
        // the word the unit holds.
        QCOMPARE(w->paramReverbTime->value(), m_fixture.word(unit, kReverbTimeWord));
        // A longer reverb time at the console moves the graph's tab to the right.
        const int before = w->graph->knob(1)->knobRect().center().x();
        m_fixture.consoleWrites(unit, kFirstWord + kReverbTimeWord, 60);
        QVERIFY(w->graph->knob(1)->knobRect().center().x() > before);
        QCOMPARE(w->paramReverbTime->value(), 60);
    }

    void readoutWheelWritesTheWord_data() { addTypes(); }
    void readoutWheelWritesTheWord()
    {
        QFETCH(int, type);
        const int unit = 2;
        loadReverb(type, unit);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        const int before = m_fixture.word(unit, 7);
        // Makes sure the start is the 20 from loadReverb(), since the expected 21 and "250 Hz"
        // below rest on it.
        QCOMPARE(before, 20);
        wheel(w->paramLowFreq, 1);
        // One notch up: the next sixth-octave step, 250 Hz.
        QCOMPARE(m_fixture.word(unit, 7), 21);
        QCOMPARE(w->paramLowFreq->text(), QStringLiteral("250 Hz"));
    }

    void graphKnobWritesTheWord_data() { addTypes(); }
    void graphKnobWritesTheWord()
    {
        QFETCH(int, type);
        const int unit = 1;
        loadReverb(type, unit);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        // Knob 1 is the one that carries the reverb time, as the word read back at the end shows.
        // Its rectangle is in the graph's coordinates, so the mouse events go to the graph and not
        // to the knob.
        ReverbKnob* knob = w->graph->knob(1);
        QVERIFY(knob);
        const int before = m_fixture.word(unit, kReverbTimeWord);
        const QPoint from = knob->knobRect().center();
        QTest::mousePress(w->graph, Qt::LeftButton, Qt::NoModifier, from);
        // Built by hand so that the move reports the left button as held. A move has no button of
        // its own, so button() is NoButton while buttons() says LeftButton, which is how a drag
        // differs from mere hovering.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)),
                         w->graph->mapToGlobal(QPointF(from + QPoint(60, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->graph, &move);
        QTest::mouseRelease(w->graph, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 0));
        // Just the direction is checked: how much time 60 pixels stand for depends on the zoom in
        // use. The readout has to arrive at the same word as the drag.
        QVERIFY(m_fixture.word(unit, kReverbTimeWord) > before);
        QCOMPARE(w->paramReverbTime->value(), m_fixture.word(unit, kReverbTimeWord));
    }

    void panelStatus_data() { addTypes(); }
    void panelStatus()
    {
        QFETCH(int, type);
        std::unique_ptr<HaloReverbForm> w(makeForm(type));
        // Two rounds, so that closing is also tried on a panel that has been closed and opened
        // before, and not just on the state after construction.
        for (int round = 0; round < 2; ++round) {
            w->setMenuStatus(0);
            QCOMPARE(w->menuStatus(), 0);
            // isHidden() tells whether the widget itself was hidden. isVisible() would be of no
            // use here, because the window is never shown and its children are therefore not
            // visible in either state.
            QVERIFY(w->params->isHidden());
            QCOMPARE(w->openCloseLabel->getCurrentImageID(), 0);
            w->setMenuStatus(1);
            QCOMPARE(w->menuStatus(), 1);
            QVERIFY(!w->params->isHidden());
            QCOMPARE(w->openCloseLabel->getCurrentImageID(), 2);
            // The state announced again leaves the label with the state.
            w->setMenuStatus(1);
            QCOMPARE(w->openCloseLabel->getCurrentImageID(), 2);
        }
    }

    void panelInTheSavedLayout_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<int>("status");
        QTest::newRow("closed") << QVariant(0) << 0;
        QTest::newRow("open") << QVariant(1) << 1;
        // QVariant::toInt() gives 0 for a text that is no number and for an empty variant, and 0
        // is also the value for a closed panel. These two rows therefore require that a failed
        // conversion is told apart from a stored 0 and leaves the panel open.
        QTest::newRow("no number") << QVariant(QStringLiteral("open")) << 1;
        QTest::newRow("nothing") << QVariant() << 1;
    }
    void panelInTheSavedLayout()
    {
        QFETCH(QVariant, data);
        QFETCH(int, status);
        reverbRoomEffect w;
        // Loading reports 0 even for data it cannot use, so the result does not show whether the
        // stored state was taken over; the status does.
        QCOMPARE(w.ppd_load(data), 0);
        QCOMPARE(w.menuStatus(), status);
        QCOMPARE(w.params->isHidden(), status == 0);
        QVariant saved;
        QCOMPARE(w.ppd_save(saved), 0);
        QCOMPARE(saved, QVariant(status));
    }

    void panelDialFoldsThePanel()
    {
        reverbEffect w;
        // An open panel hides its readouts at once and slides closed.
        emit w.animDial->pushed();
        QVERIFY(w.params->isHidden());
        QCOMPARE(w.animMenu->status(), CAnimMenu::Closing);
        // The slide runs on the event loop, so the test waits for the end state. The label and the
        // status are compared after that, once the panel has come to rest.
        QTRY_COMPARE(w.animMenu->status(), CAnimMenu::Closed);
        QCOMPARE(w.openCloseLabel->getCurrentImageID(), 0);
        QCOMPARE(w.menuStatus(), 0);
        emit w.animDial->pushed();
        // Opening goes in the reverse order of closing: the readouts stay hidden while the panel
        // slides and appear when it has arrived.
        QVERIFY(w.params->isHidden());
        QTRY_COMPARE(w.animMenu->status(), CAnimMenu::Open);
        QVERIFY(!w.params->isHidden());
        QCOMPARE(w.openCloseLabel->getCurrentImageID(), 2);
    }

    void autoZoomFollowsTheGraph()
    {
        const int unit = 0;
        loadReverb(58, unit);
        QPointer<HaloReverbForm> w = open(58, unit);
        QVERIFY(w);
        // Starts from the shortest range, so that any step the graph takes for the longer reverb
        // shows as a zoom above 0.
        w->zoomMenu->indexChanged(0);
        // Checking the key must switch the graph's own automatic zoom on. From then on the graph
        // chooses the zoom, and the menu and the grid follow it rather than lead.
        w->autoZoomKey->setChecked(true);
        QVERIFY(w->graph->autoZoom());
        // The longest reverb time at the console: the graph picks a longer zoom, the menu and
        // the grid go with it.
        m_fixture.consoleWrites(unit, kFirstWord + kReverbTimeWord, 69);
        QVERIFY(w->graph->zoom() > 0);
        QCOMPARE(w->zoomMenu->current(), w->graph->zoom());
        QCOMPARE(w->grid->getCurrentImageID(), w->graph->zoom());
    }

    void typeChangeClosesTheWindow_data() { addTypes(); }
    void typeChangeClosesTheWindow()
    {
        QFETCH(int, type);
        const int unit = 1;
        loadReverb(type, unit);
        QPointer<HaloReverbForm> w = open(type, unit);
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        // Another Halo is another window's: this one goes.
        const int other = type == 58 ? 59 : 58;
        // Hall units get the room reverb, the other two get the hall, so the new type is always a
        // reverb too but never the window's own. Staying open for any reverb would not pass.
        QVERIFY(loadEffect(m_fixture.server(), unit, other));
        // Gives the host loop time to bring the type change to the window. Deferred deletions are
        // then sent explicitly, because a plain run through the event loop from test code need not
        // carry them out. After that the guarded pointer reads null, and cleanup() finds nothing
        // left to delete.
        runHostLoopFor(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }
};

// Provides main() and creates the application object that widgets need before any of them is
// built. The .moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(tst_HaloReverbs)
#include "tst_haloreverbs.moc"
