// The tape machine editor: the machines the console holds restyle their side of the window, the
// VU type swaps the pictures and re-addresses the level meters, the knobs and switches write
// their parameters, and the running tape follows the speed and tape kind switches.
#include "EffectUnitTestSupport.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/Reelhaus.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CMovieWidget.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CToggleControl.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using namespace EffectUnitTest;

// Both constants are indices of kBackupEffect with the unit as the channel. They lie outside the
// unit's numbered words, so the tests reach them with getIndParam and writeModel and not with
// m_fixture.word.
constexpr int kEffectVUType = 45;
constexpr int kEffectVUAdjust = 46;

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

} // namespace

// One fixture serves the whole class. Qt Test calls init and cleanup around each data row, so a
// row starts from a freshly initialised fixture and must not count on what an earlier row wrote.
class tst_Reelhaus : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // Reads the VU type back from the server, not from the window, so a comparison with it shows
    // that a click has got through to the model.
    int vuType(int unit)
    {
        return m_fixture.server().getIndParam(kBackupEffect, kEffectVUType, unit);
    }

    // The tape machine in the unit, the machines given (left, right), every other word at 0.
    void loadReelhaus(int unit, int left = 1, int right = 1, int utility = 1)
    {
        // Word 0 holds the left machine and word 4 the right one. QVERIFY returns from this helper
        // alone: after a failed load the test is marked as failed, but its caller still runs on to
        // its next line.
        QVERIFY(m_fixture.load(unit, Reelhaus::kOwnType, 11, {{0, left}, {4, right}}, 0, utility));
    }

    // The editor as its opener attaches it to a unit.
    QPointer<Reelhaus> open(int unit) { return m_fixture.open<Reelhaus>(unit); }

    // A lever switch is thrown by a click on the side it goes to.
    static void flip(QWidget* w, bool on)
    {
        // The click lands two pixels inside the chosen edge, at half height. For the speed switch
        // of 58 by 15 that is (55, 7) for on and (2, 7) for off. Clicking the side the lever
        // already lies on leaves it there.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                          QPoint(on ? w->width() - 3 : 2, w->height() / 2));
    }

    static QColor textColour(const CLabelDisplay* l)
    {
        // The colour is read from the palette and not from drawn pixels, so labels in a window
        // that has not been shown can be compared too.
        return l->palette().color(QPalette::WindowText);
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }
    // Runs once after the last test, when the cleanup of each row is already done.
    void cleanupTestCase() { NS_LookupUtility::Release(); }

    void init()
    {
        // The fixture has to be set up before its server is notified. The host loop then turns
        // briefly, so that events queued by the two calls are handled before a test loads its
        // unit.
        m_fixture.init();
        m_fixture.server().notifyTaskObject(-1, true);
        runHostLoopFor(20);
    }

    void cleanup() { m_fixture.cleanup(); }

    void labelColour_data()
    {
        // The colour changes between ids 1 and 2: 0 and 1 give red, 2 and 3 give white. The last
        // two rows hold ids that name no machine and must come out white as well.
        QTest::addColumn<int>("machine");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Swiss 70") << 0 << kRed;
        QTest::newRow("Swiss 78") << 1 << kRed;
        QTest::newRow("Swiss 85") << 2 << kWhite;
        QTest::newRow("America 70") << 3 << kWhite;
        // Read unsigned: a negative id is far above the Swiss ones.
        QTest::newRow("negative") << -1 << kWhite;
        QTest::newRow("beyond") << 9 << kWhite;
    }

    void labelColour()
    {
        QFETCH(int, machine);
        QFETCH(QColor, colour);
        QCOMPARE(Reelhaus::labelColour(machine), colour);
    }

    void levelMeterAddresses_data()
    {
        // Mode 1 alone selects the record pair, VU5 and VU6. The rows for 2 and -1 show that an
        // unknown mode falls back to the reproduce pair instead of giving an empty list.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("reproduce") << 0 << "FEkMeterEffectRaw/kMeterVU3"
                                   << "FEkMeterEffectRaw/kMeterVU4";
        QTest::newRow("record") << 1 << "FEkMeterEffectRaw/kMeterVU5"
                                << "FEkMeterEffectRaw/kMeterVU6";
        QTest::newRow("other") << 2 << "FEkMeterEffectRaw/kMeterVU3"
                               << "FEkMeterEffectRaw/kMeterVU4";
        QTest::newRow("negative") << -1 << "FEkMeterEffectRaw/kMeterVU3"
                                  << "FEkMeterEffectRaw/kMeterVU4";
    }

    void levelMeterAddresses()
    {
        QFETCH(int, mode);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The order in the list counts: the first address goes to LevelMeter1 and the second to
        // LevelMeter2, as the window shows once it is bound to a unit.
        QCOMPARE(Reelhaus::levelMeterAddresses(mode), QStringList({first, second}));
    }

    void machineName_data()
    {
        QTest::addColumn<int>("machine");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Swiss 70";
        QTest::newRow("1") << 1 << "Swiss 78";
        QTest::newRow("2") << 2 << "Swiss 85";
        QTest::newRow("3") << 3 << "America 70";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("-1") << -1 << "";
    }

    void machineName()
    {
        QFETCH(int, machine);
        QFETCH(QString, name);
        // An id outside 0 to 3 gives an empty name. QString compares a null and an empty string as
        // equal, so either would pass.
        QCOMPARE(Reelhaus::machineName(machine), name);
        Reelhaus w;
        // The ids without a name have no menu entry to compare. For the four real machines the
        // menu text must match the static name, or the user would pick one machine and read
        // another.
        if (!name.isEmpty())
            QCOMPARE(w.leftPullDownMenu->itemText(machine), name);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Background") << "Background" << QRect(0, 0, 530, 270);
        // The two machine pictures join without a gap: the left one starts at 24 and is 318 wide,
        // so it ends at 342, where the right one begins. The right one ends at 342 + 164 = 506.
        QTest::newRow("left machine") << "leftPixmapSwitcher" << QRect(24, 23, 318, 177);
        QTest::newRow("right machine") << "rightPixmapSwitcher" << QRect(342, 23, 164, 177);
        QTest::newRow("left menu") << "leftPullDownMenu" << QRect(113, 6, 68, 12);
        QTest::newRow("right menu") << "rightPullDownMenu" << QRect(349, 6, 68, 12);
        QTest::newRow("far left") << "farLeftDial" << QRect(45, 83, 59, 48);
        QTest::newRow("left top") << "leftTopDial" << QRect(116, 54, 47, 43);
        QTest::newRow("bottom left") << "bottomLeftDial" << QRect(116, 129, 47, 43);
        QTest::newRow("far right") << "farRightDial" << QRect(426, 83, 59, 48);
        QTest::newRow("right top") << "rightTopDial" << QRect(367, 54, 47, 43);
        QTest::newRow("low") << "lowDial" << QRect(367, 126, 47, 43);
        // This knob lies over both lower meters. It covers y 126 to 169, while LevelMeter2 reaches
        // down to 134 and VuMeter2 starts there, so the window has to hide the meters whenever it
        // shows the knob.
        QTest::newRow("VU adjust") << "vuAdjustDial" << QRect(242, 126, 47, 43);
        QTest::newRow("record") << "recordToggleControl" << QRect(251, 6, 28, 15);
        QTest::newRow("speed") << "speedToggleControl" << QRect(287, 254, 58, 15);
        QTest::newRow("old new") << "oldNewToggleControl" << QRect(428, 254, 70, 15);
        QTest::newRow("make up") << "MakeUpToggle" << QRect(48, 169, 52, 11);
        QTest::newRow("VU adjust key") << "vuAdjustToggle" << QRect(34, 254, 11, 11);
        QTest::newRow("tape") << "tapeMovie" << QRect(0, 210, 530, 37);
        QTest::newRow("level 1") << "LevelMeter1" << QRect(206, 47, 119, 7);
        QTest::newRow("level 2") << "LevelMeter2" << QRect(203, 102, 127, 32);
        QTest::newRow("VU 1") << "VuMeter1" << QRect(206, 55, 118, 47);
        QTest::newRow("VU 2") << "VuMeter2" << QRect(206, 134, 118, 59);
        QTest::newRow("left high") << "lHighDisplay" << QRect(124, 100, 29, 8);
        QTest::newRow("VU adjust label") << "lHighDisplay_2_2_2" << QRect(260, 172, 11, 8);
        QTest::newRow("right far") << "lHighDisplay_2_2_2_2_2_2" << QRect(441, 136, 29, 8);
    }

    void geometry()
    {
        // Every picture is drawn at its widget's size, so the widgets keep the window's places.
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        Reelhaus w;
        // The widget is looked up by its object name, so the names in the rows must follow any
        // renaming in the form. No server is needed, since the places are set when the window is
        // built.
        QCOMPARE(child<QWidget>(w, name)->geometry(), rect);
    }

    void form()
    {
        Reelhaus w;
        compareForm(w, "Reelhaus", "Reelhaus", QSize(533, 270));
        compareDotFont(w);
        // Both machine sets are drawn: no-record 318 + 164 wide, record 165 + 317.
        const QList<QPixmap>& left = w.leftPixmapSwitcher->pictures();
        const QList<QPixmap>& right = w.rightPixmapSwitcher->pictures();
        // Entries 0 to 3 are the no-record pictures and 4 to 7 the record ones. Both sets add up
        // to the same width, 318 + 164 = 165 + 317 = 482, so only the seam between the sides moves
        // when the set changes.
        QCOMPARE(left.size(), 8);
        QCOMPARE(right.size(), 8);
        for (int m = 0; m < 4; ++m) {
            QCOMPARE(left.at(m).size(), QSize(318, 177));
            QCOMPARE(right.at(m).size(), QSize(164, 177));
            QCOMPARE(left.at(4 + m).size(), QSize(165, 177));
            QCOMPARE(right.at(4 + m).size(), QSize(317, 177));
        }
        // A knob strip: one column per machine, 51 positions.
        QCOMPARE(w.farLeftDial->pictures().value(0).size(), QSize(4 * 59, 51 * 48));
        QCOMPARE(w.lowDial->pictures().value(0).size(), QSize(4 * 47, 51 * 43));
        QCOMPARE(w.VuMeter2->pictureCount(), 4);
        QCOMPARE(w.LevelMeter1->meterTableId(), 1120);
        QCOMPARE(w.VuMeter1->meterTableId(), 1121);
        QCOMPARE(w.MakeUpToggle->pictures().size(), 8);
        QCOMPARE(w.leftPullDownMenu->pictures().size(), 4);
        // The size check above returns on failure, which keeps at(3) within the list here.
        QVERIFY(!w.leftPullDownMenu->pictures().at(3).isNull());
        // The order of the names sets the movie numbers: the old tape is movie 0 and the new one
        // movie 1. The tape kind switch relies on it, because its word 0 or 1 selects the movie of
        // that number.
        QCOMPARE(w.tapeMovie->imageFileNameList(),
                 QStringLiteral("tapeAnimOld.mng;tapeAnimNew.mng"));
    }

    void opensAsSwiss78()
    {
        // Before the console's values arrive: Swiss 78 on both sides, the first movie, no VU
        // adjust knob.
        Reelhaus w;
        QCOMPARE(w.leftPixmapSwitcher->getCurrentImageID(), 1);
        QCOMPARE(w.rightPixmapSwitcher->getCurrentImageID(), 1);
        QCOMPARE(w.leftPullDownMenu->current(), 1);
        QCOMPARE(w.farLeftDial->currentImage(), 1);
        QCOMPARE(w.lowDial->currentImage(), 1);
        QCOMPARE(w.MakeUpToggle->category(), 1);
        QCOMPARE(w.tapeMovie->currentMovie(), 0);
        // isHidden tells whether the widget itself was hidden. isVisible would be false for
        // everything here, because the window is never shown.
        QVERIFY(w.vuAdjustDial->isHidden());
        QVERIFY(!w.vuAdjustDial->isEnabled());
        QVERIFY(!w.LevelMeter2->isHidden());
        QCOMPARE(w.leftImageId(), 1);
        QCOMPARE(w.recordMode(), 0);
        // Not bound: the level meters keep their addresses.
        w.meterModeChange(1);
        // levelMeterAddresses(1) would give kMeterVU5. The old address is still here because the
        // window has no server yet.
        QCOMPARE(w.LevelMeter1->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
    }

    void machinesFromTheConsole_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // Left and right differ in each row, so a side that read the other side's word would fail.
        // In this row both label colours are white; the other two rows tell the colours of the
        // sides apart.
        QTest::newRow("Swiss 85 and America 70") << 2 << 3;
        QTest::newRow("Swiss 70 and Swiss 85") << 0 << 2;
        QTest::newRow("America 70 and Swiss 78") << 3 << 1;
    }

    void machinesFromTheConsole()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        loadReelhaus(2, left, right);
        QPointer<Reelhaus> w = open(2);
        // The unit was loaded with its utility on, so the window must be live before its pictures
        // mean anything.
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QCOMPARE(w->leftPixmapSwitcher->getCurrentImageID(), left);
        QCOMPARE(w->rightPixmapSwitcher->getCurrentImageID(), right);
        QCOMPARE(w->leftImageId(), left);
        QCOMPARE(w->rightImageId(), right);
        QCOMPARE(w->farLeftDial->currentImage(), left);
        QCOMPARE(w->vuAdjustDial->currentImage(), left);
        QCOMPARE(w->MakeUpToggle->category(), left);
        QCOMPARE(w->rightTopDial->currentImage(), right);
        // With the VU type off the VU section is on the left machine.
        QCOMPARE(w->VuMeter1->currentImage(), left);
        for (CLabelDisplay* l : w->leftLabels())
            QCOMPARE(textColour(l), Reelhaus::labelColour(left));
        for (CLabelDisplay* l : w->rightLabels())
            QCOMPARE(textColour(l), Reelhaus::labelColour(right));
        // The VU adjust label stands apart from the left and right label lists because it changes
        // sides with the VU type. With the type off it takes the left machine's colour.
        QCOMPARE(textColour(w->lHighDisplay_2_2_2), Reelhaus::labelColour(left));
    }

    void choosingALeftMachineRecoloursTheLeftOnly()
    {
        loadReelhaus(0, 0, 0);
        QPointer<Reelhaus> w = open(0);
        QCOMPARE(textColour(w->lHighDisplay), kRed);
        // The text is kept to show that recolouring a label leaves its read-out alone. The check
        // for an empty text keeps the later comparison from passing on nothing.
        const QString text = w->lHighDisplay->text();
        QVERIFY(!text.isEmpty());
        m_fixture.setWord(0, 0, 2);
        runHostLoopFor(20);
        QCOMPARE(textColour(w->lHighDisplay), kWhite);
        QCOMPARE(textColour(w->lHighDisplay_2_2), kWhite);
        QCOMPARE(w->lHighDisplay->text(), text);
        // This label belongs to the low knob on the right side, whose machine is still 0, so it
        // must stay red.
        QCOMPARE(textColour(w->lHighDisplay_2_2_2_2), kRed);
        // The menu writes the machine back only when the user chose it: nothing else moved.
        QCOMPARE(m_fixture.word(0, 4), 0);
        m_fixture.setWord(0, 0, 1);
        runHostLoopFor(20);
        QCOMPARE(textColour(w->lHighDisplay), kRed);
    }

    void menuWritesTheMachine_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("n");
        QTest::newRow("left") << "leftPullDownMenu" << 0;
        QTest::newRow("right") << "rightPullDownMenu" << 4;
    }

    void menuWritesTheMachine()
    {
        QFETCH(QString, menu);
        QFETCH(int, n);
        loadReelhaus(1);
        QPointer<Reelhaus> w = open(1);
        // Both machines start at 1, so one step up gives 2 and two steps down then give 0. Going
        // both ways shows that the menu writes each new choice and not just the first.
        auto* m = child<CPullDownMenu>(*w, menu);
        m->incMenu();
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(1, n), 2);
        QCOMPARE(n == 0 ? w->leftImageId() : w->rightImageId(), 2);
        m->decMenu();
        m->decMenu();
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(1, n), 0);
        // 4 - n is the machine word of the other side: 4 when the left menu is tested and 0 when
        // the right one is. It must still hold the 1 it was loaded with.
        QCOMPARE(m_fixture.word(1, 4 - n), 1);
    }

    void vuTypeSwapsThePictureSets()
    {
        // Machine 0 has red labels and machine 3 white ones, so the colour of the VU label tells
        // which side the VU section follows.
        loadReelhaus(3, 0, 3);
        QPointer<Reelhaus> w = open(3);
        // The unit a meter reads is the sum of its channel and range offset. Giving the meter a
        // new address must not lose it, so the sum is checked again after each change of the VU
        // type.
        QCOMPARE(w->LevelMeter1->channel() + w->LevelMeter1->rangeOffset(), 3);
        flip(w->recordToggleControl, true);
        // The click reaches the model through the event loop, so the comparison is repeated until
        // the value arrives or the time runs out.
        QTRY_COMPARE(vuType(3), 1);
        QCOMPARE(w->recordMode(), 1);
        // The seam moves to 24 + 165 = 189 and the right picture still ends at 189 + 317 = 506.
        QCOMPARE(w->leftPixmapSwitcher->geometry(), QRect(24, 23, 165, 177));
        QCOMPARE(w->rightPixmapSwitcher->geometry(), QRect(189, 23, 317, 177));
        QCOMPARE(w->LevelMeter1->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU5"));
        QCOMPARE(w->LevelMeter2->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU6"));
        QCOMPARE(w->LevelMeter2->channel() + w->LevelMeter2->rangeOffset(), 3);
        // The VU type moves the level meters to other addresses; this meter still reads kMeterVU1.
        QCOMPARE(w->VuMeter1->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU1"));
        // The VU section and its label go with the right machine now.
        QCOMPARE(w->VuMeter2->currentImage(), 3);
        QCOMPARE(textColour(w->lHighDisplay_2_2_2), kWhite);
        // A left machine change leaves them on the right one.
        m_fixture.setWord(3, 0, 1);
        runHostLoopFor(20);
        QCOMPARE(w->VuMeter1->currentImage(), 3);
        QCOMPARE(w->vuAdjustDial->currentImage(), 3);
        QCOMPARE(w->farLeftDial->currentImage(), 1);

        // From the console, back to the reproduce pictures.
        writeModel(m_fixture.server(), kBackupEffect, kEffectVUType, 3, 0);
        runHostLoopFor(20);
        QCOMPARE(w->recordMode(), 0);
        QCOMPARE(w->rightPixmapSwitcher->geometry(), QRect(342, 23, 164, 177));
        QCOMPARE(w->LevelMeter1->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU3"));
        QCOMPARE(w->LevelMeter1->channel() + w->LevelMeter1->rangeOffset(), 3);
        // The section returns to the left machine as it is now, 1, and not to the 0 it was opened
        // with. A change made while the record set was showing is therefore not lost.
        QCOMPARE(w->VuMeter1->currentImage(), 1);
        QCOMPARE(textColour(w->lHighDisplay_2_2_2), kRed);
    }

    void vuTypeHeldOpensInTheRecordSet()
    {
        loadReelhaus(0);
        // The type is written before the window opens, so no change arrives later to correct it:
        // the window has to read the held value while it binds.
        writeModel(m_fixture.server(), kBackupEffect, kEffectVUType, 0, 1);
        QPointer<Reelhaus> w = open(0);
        QCOMPARE(w->recordMode(), 1);
        QVERIFY(w->recordToggleControl->getState());
        QCOMPARE(w->rightPixmapSwitcher->x(), 189);
        QCOMPARE(w->LevelMeter2->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU6"));
    }

    void vuAdjustKeySwapsTheLowerMeters()
    {
        loadReelhaus(0);
        QPointer<Reelhaus> w = open(0);
        QVERIFY(w->vuAdjustDial->isHidden());
        // The key moves three things together: the knob is shown, it is enabled, and the lower
        // level meter and VU meter are hidden. A second click puts them back.
        click(w->vuAdjustToggle);
        QVERIFY(w->vuAdjustMode());
        QVERIFY(!w->vuAdjustDial->isHidden());
        QVERIFY(w->vuAdjustDial->isEnabled());
        QVERIFY(w->LevelMeter2->isHidden());
        QVERIFY(w->VuMeter2->isHidden());
        // The knob writes the unit's VU adjust, shown as its number.
        wheel(w->vuAdjustDial, 3);
        runHostLoopFor(20);
        // Three wheel steps leave 3 at index 46 of kBackupEffect, and the label below the knob
        // shows the bare number.
        QCOMPARE(m_fixture.server().getIndParam(kBackupEffect, kEffectVUAdjust, 0), 3);
        QCOMPARE(w->lHighDisplay_2_2_2->text(), QStringLiteral("3"));
        click(w->vuAdjustToggle);
        QVERIFY(!w->vuAdjustMode());
        QVERIFY(w->vuAdjustDial->isHidden());
        QVERIFY(!w->vuAdjustDial->isEnabled());
        QVERIFY(!w->VuMeter2->isHidden());
        // The key is the window's own: nothing of it reaches the console.
        QCOMPARE(vuType(0), 0);
    }

    void knobsWriteTheirParameter_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("dropped");
        // Words 1 to 3 belong to the left side and 5 to 7 to the right, with the machines in 0 and
        // 4 between them. The last column is the number of characters cut from the end of the
        // knob's text: a text of six characters with 2 dropped is shown as its first four.
        QTest::newRow("rec level") << "farLeftDial" << 1 << "lHighDisplay_2_2" << 2;
        QTest::newRow("rec high") << "leftTopDial" << 2 << "lHighDisplay" << 2;
        QTest::newRow("rec bias") << "bottomLeftDial" << 3 << "lHighDisplay_2" << 0;
        QTest::newRow("repro level") << "farRightDial" << 5 << "lHighDisplay_2_2_2_2_2_2" << 2;
        QTest::newRow("repro high") << "rightTopDial" << 6 << "lHighDisplay_2_2_2_2_2" << 2;
        QTest::newRow("repro low") << "lowDial" << 7 << "lHighDisplay_2_2_2_2" << 2;
    }

    void knobsWriteTheirParameter()
    {
        QFETCH(QString, dial);
        QFETCH(int, n);
        QFETCH(QString, label);
        QFETCH(int, dropped);
        const int unit = 1;
        loadReelhaus(unit);
        // The word is set to 20 before the window opens, so ending at 23 shows that the knob
        // started from the held value. A knob that started at 0 would write 3.
        m_fixture.setWord(unit, n, 20);
        QPointer<Reelhaus> w = open(unit);
        auto* d = child<CDial>(*w, dial);
        wheel(d, 3);
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(unit, n), 23);
        // The read-out is the knob's value text, without its unit where it has no room.
        const std::optional<QString> reported = reloadedValueText(d);
        // The text is optional, and this check returns before an empty one could be dereferenced.
        QVERIFY(reported);
        const QString text = *reported;
        QCOMPARE(child<CLabelDisplay>(*w, label)->text(), text.left(text.size() - dropped));
        for (int other = 0; other < 11; ++other)
            if (other != n && other != 0 && other != 4)
                QCOMPARE(m_fixture.word(unit, other), 0);
        // The window is on unit 1, so the same word of unit 0 must be untouched.
        QCOMPARE(m_fixture.word(0, n), 0);
    }

    void switchesWriteTheirParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::newRow("speed") << "speedToggleControl" << 8;
        QTest::newRow("tape kind") << "oldNewToggleControl" << 9;
        QTest::newRow("make up") << "MakeUpToggle" << 10;
    }

    void switchesWriteTheirParameter()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        loadReelhaus(2);
        QPointer<Reelhaus> w = open(2);
        auto* t = child<CToggleControl>(*w, name);
        // A lever: a click on its left half while it is off leaves it off.
        flip(t, false);
        // The word is 0 already, so a repeated comparison would pass at once. The wait gives an
        // unwanted write time to arrive before the word is read.
        QTest::qWait(150);
        QCOMPARE(m_fixture.word(2, n), 0);
        flip(t, true);
        QTRY_COMPARE(m_fixture.word(2, n), 1);
        QVERIFY(t->getState());
        flip(t, false);
        QTRY_COMPARE(m_fixture.word(2, n), 0);
        QVERIFY(!t->getState());
    }

    void tapeFollowsItsSwitches()
    {
        loadReelhaus(0);
        QPointer<Reelhaus> w = open(0);
        // The window opens at 15 ips: the tape at half speed.
        QCOMPARE(w->tapeMovie->playbackSpeed(), 50);
        QVERIFY(!w->playbackSpeed());
        m_fixture.setWord(0, 8, 1);
        runHostLoopFor(20);
        QCOMPARE(w->tapeMovie->playbackSpeed(), 100);
        QVERIFY(w->playbackSpeed());
        m_fixture.setWord(0, 9, 1);
        runHostLoopFor(20);
        QCOMPARE(w->tapeMovie->currentMovie(), 1);
        m_fixture.setWord(0, 9, 0);
        runHostLoopFor(20);
        QCOMPARE(w->tapeMovie->currentMovie(), 0);
        // The slot sets the switch, which writes the speed.
        w->setPlaybackSpeed(false);
        // Word 8 was 1 until now. Its return to 0 shows that the call went through the switch to
        // the console and did not just slow the movie in the window.
        runHostLoopFor(20);
        QCOMPARE(m_fixture.word(0, 8), 0);
        QCOMPARE(w->tapeMovie->playbackSpeed(), 50);
    }

    void movieFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("resources")
            << QStringLiteral(TAPE_MOVIES_DIR) << QStringLiteral(TAPE_MOVIES_DIR);
        // Without a resource folder the movies stay under the window's own prefix.
        QTest::newRow("none") << QString() << QStringLiteral("images/");
    }

    void movieFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        Reelhaus w;
        w.setMovieFolder(folder);
        QCOMPARE(w.tapeMovie->pathPrefix(), prefix);
        // Folder and file name are joined with nothing between them, so TAPE_MOVIES_DIR has to end
        // in a separator, as images/ does. The second movie is checked because a folder applied to
        // the current movie alone would miss it.
        QCOMPARE(w.tapeMovie->movies().at(1)->fileName(),
                 prefix + QStringLiteral("tapeAnimNew.mng"));
    }

    void tapeMoviesStepTheirFrames_data()
    {
        QTest::addColumn<int>("movie");
        QTest::newRow("old tape") << 0;
        QTest::newRow("new tape") << 1;
    }

    void tapeMoviesStepTheirFrames()
    {
        // The movies the build draws into the resources play as a running tape: twelve frames
        // of 50 ms at the window's size, each one on from the last, the thirteenth the first.
        QFETCH(int, movie);
        Reelhaus w;
        w.setMovieFolder(QStringLiteral(TAPE_MOVIES_DIR));
        w.tapeMovie->setCurrentMovie(movie);
        QMovie* m = w.tapeMovie->movie();
        QVERIFY(m);
        // A missing file, or a Qt without a reader for this picture format, stops the test here
        // and not at a puzzling frame comparison.
        QVERIFY(m->isValid());
        // The movie is paused so that its own timer cannot move it on between two jumps, which
        // would upset the frame numbers below.
        m->setPaused(true);
        QVERIFY(m->jumpToFrame(0));
        const QImage first = m->currentImage();
        QCOMPARE(first.size(), QSize(530, 37));
        QCOMPARE(m->frameCount(), 12);
        // Twelve frames of 50 ms make one pass of 600 ms at normal speed, or 1200 ms when the tape
        // runs at 50 percent.
        QCOMPARE(m->nextFrameDelay(), 50);
        QImage previous = first;
        for (int f = 1; f < 12; ++f) {
            QVERIFY(m->jumpToNextFrame());
            QCOMPARE(m->currentFrameNumber(), f);
            // Each frame is compared with the one just before it, so two equal neighbours fail
            // even if both differ from the first frame.
            QVERIFY(m->currentImage() != previous);
            previous = m->currentImage();
        }
        // The old and the new tape differ.
        QMovie other(QStringLiteral(TAPE_MOVIES_DIR) + (movie ? QStringLiteral("tapeAnimOld.mng")
                                                              : QStringLiteral("tapeAnimNew.mng")));
        // The other tape is read through a movie of its own, which leaves the widget's current
        // movie where it is.
        QVERIFY(other.jumpToFrame(0));
        QVERIFY(other.currentImage() != first);
    }

    void greyedWhileTheUtilityIsOff()
    {
        loadReelhaus(0, 2, 2, 0);
        QPointer<Reelhaus> w = open(0);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        QVERIFY(w->leftPixmapSwitcher->isHidden());
        // Index 53 of kEffect holds the utility switch of the unit in the channel, the one loaded
        // as 0 above. Switching it on must bring the open window to life without opening it again.
        writeModel(m_fixture.server(), kEffect, 53, 0, 1);
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Enabled; }, 2000));
        QVERIFY(!w->leftPixmapSwitcher->isHidden());
        QVERIFY(!w->VuMeter2->isHidden());
        // The VU section shows the meters or the adjust knob, not both.
        QVERIFY(w->vuAdjustDial->isHidden());
    }

    void closes_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        // The first two rows change the type in the unit. The third leaves the type as it is and
        // switches off an add-on, which must close the window as well.
        QTest::newRow("another type") << int(kEffect) << 49 << 0 << 7;
        QTest::newRow("another add-on") << int(kEffect) << 49 << 0 << 56;
        QTest::newRow("add-on off") << int(kEffectAddOnEnable) << 0 << 57 << 0;
    }

    void closes()
    {
        QFETCH(int, element);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, value);
        // Add-on 56 is enabled before the unit is loaded, so the row that puts type 56 into the
        // unit moves to an add-on that is switched on.
        writeModel(m_fixture.server(), kEffectAddOnEnable, 0, 56, 1);
        loadReelhaus(0);
        QPointer<Reelhaus> w = open(0);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        writeModel(m_fixture.server(), element, index, channel, value);
        QVERIFY(runHostLoopUntil(
            [&] {
                // Qt holds back deferred deletes until control returns to a suitable event loop,
                // which may not happen while the host loop is being polled. They are delivered by
                // hand here, and the QPointer turns null once the window is gone.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return w.isNull();
            },
            2000));
    }

    void setCurrentImageKeepsTheChoice()
    {
        // Both sides show the machine at once; the chosen ids change only when the menus
        // report the machine back.
        Reelhaus w;
        QSignalSpy left(&w, &Reelhaus::updateLeftView);
        QSignalSpy right(&w, &Reelhaus::updateRightView);
        // With their signals blocked the menus cannot report the new machine, which separates what
        // the window shows from what it holds as chosen.
        w.leftPullDownMenu->blockSignals(true);
        w.rightPullDownMenu->blockSignals(true);
        w.setCurrentImage(3);
        QCOMPARE(left.size(), 1);
        QCOMPARE(right.size(), 1);
        QCOMPARE(w.leftPixmapSwitcher->getCurrentImageID(), 3);
        QCOMPARE(w.rightPixmapSwitcher->getCurrentImageID(), 3);
        QCOMPARE(w.leftImageId(), 1);
        QCOMPARE(w.rightImageId(), 1);
        // The label colours follow the chosen ids and not the pictures: machine 3 would give
        // white, but the chosen machine is still 1.
        QCOMPARE(textColour(w.lHighDisplay), kRed);
        w.leftPullDownMenu->blockSignals(false);
        w.rightPullDownMenu->blockSignals(false);
        // With the menus reporting again, the same call also moves both chosen ids to 2, and the
        // labels turn white.
        w.setCurrentImage(2);
        QCOMPARE(w.leftImageId(), 2);
        QCOMPARE(w.rightImageId(), 2);
        QCOMPARE(textColour(w.lHighDisplay), kWhite);
    }
};

// The macro creates the application object that widgets need and runs the private slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Reelhaus)
#include "tst_reelhaus.moc"
