// The Ferrule vintage EQ editor: its form, the bar that folds the graph panel away and back, the
// outer bands' gain knobs that apply only to a shelf, and the flat key whose held repeats end
// whenever the window can no longer be used.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/VeQ.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "graphwidgets/CVEQGraph.h"
#include "server/TMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CLabelDisplay.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/CToggleControl.h"

#include <QFrame>
#include <QPointer>
#include <QtTest>

namespace {

using namespace EffectUnitTest;

// The words count from 0 and the parameters in the names from 1, so word 6 is kEffectParam7.
// kFirstWord is added wherever the server is addressed directly; the fixture's word and setWord
// take the bare number.
constexpr int kLowType = 0;   // kEffectParam1
constexpr int kBand2Gain = 6; // kEffectParam7
constexpr int kWords = 27;

} // namespace

// Apart from form, the tests attach an editor to unit 0 and check its widgets against the unit's
// words on the server. Expected values such as defaults and ranges are asked of the server, so the
// tests do not break when those numbers change.
class tst_VeQ : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // Answers null when the effect cannot be loaded, which is why each caller checks the pointer
    // before using it. It is a QPointer because the window can delete itself, as on a change of
    // type.
    QPointer<VeQ> openFerrule(int unit)
    {
        if (!m_fixture.load(unit, VeQ::kOwnType, 0))
            return nullptr;
        return m_fixture.open<VeQ>(unit);
    }

    int defaultWord(int unit, int n)
    {
        return m_fixture.server().getIndParamDefault(kEffect, kFirstWord + n, unit);
    }

    // The panel as the bar's state has it: the window's height, the bar's place, the
    // background's height and whether the graph and its zoom keys show.
    static void comparePanel(VeQ& w, bool closed)
    {
        // Folding takes 192 pixels off the window, and the 19-pixel bar stays at the bottom edge:
        // its top is at 381 when open and at 189 when folded.
        const int height = closed ? 208 : 400;
        QCOMPARE(w.size(), QSize(530, height));
        // Equal limits keep the user from resizing the window, so both have to move along with
        // each fold.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.barStatus(), closed);
        QCOMPARE(w.closeBarLabel->geometry(), QRect(0, height - 19, 530, 19));
        QCOMPARE(w.backGround->height(), height);
        // isHidden is used because it reports the widget's own state and not that of its parents,
        // so a key that was hidden on purpose is told apart from one whose window is not showing.
        QCOMPARE(w.VEQGraphBG->isHidden(), closed);
        QCOMPARE(w.zoomInButton->isHidden(), closed);
        QCOMPARE(w.zoomOutButton->isHidden(), closed);
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        VeQ w;
        compareForm(w, "VeQ", "Ferrule", QSize(530, 400));
        compareDotFont(w);
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // An editor just constructed is attached to no server; that happens when it is opened on a
        // unit.
        QVERIFY(!w.memAPI());
        QCOMPARE(w.backGround->geometry(), QRect(0, 0, 530, 400));
        QCOMPARE(w.VEQGraphBG->geometry(), QRect(9, 197, 512, 179));
        QCOMPARE(w.VEQGraphBG->namedAddress(), QStringLiteral("FEkEffect"));
        // The zoom keys are children of the window and not of the graph, so hiding the graph does
        // not hide them. Folding and greying have to deal with them separately.
        QCOMPARE(w.zoomInButton->parentWidget(), &w);
        QCOMPARE(w.closeBarLabel->hotSpot(), QRect(200, 0, 128, 20));
        QCOMPARE(w.volumeDialQ1->namedAddress(), QStringLiteral("FEkEffect/kEffectParam5"));
        QCOMPARE(w.volumeDialQ1->imageList(), QStringLiteral("VEQVo_Q2.png"));
        QCOMPARE(w.volumeDialF1->tableId(), -118);
        QCOMPARE(w.volumeDialG6->namedAddress(), QStringLiteral("FEkEffect/kEffectParam23"));
        QCOMPARE(w.sw6Toggle->namedAddress(), QStringLiteral("FEkEffect/kEffectParam24"));
        QCOMPARE(w.sw6Toggle->geometry(), QRect(472, 162, 23, 23));
        // Two toggles share one parameter, so a change made with either is a change of the same
        // word.
        QCOMPARE(w.typeToggle->namedAddress(), w.driveCleanToggle->namedAddress());
        QCOMPARE(w.LevelMeterR->namedAddress(), QStringLiteral("FEkMeterEffectRaw/kMeterVU2"));
        // Every picture the form names is drawn, a frame for each position.
        QCOMPARE(w.volumeDialG1->pictures().value(0).size(), QSize(43, 51 * 42));
        QCOMPARE(w.volumeDialLC->pictures().value(0).size(), QSize(45, 4 * 43));
        QCOMPARE(w.volumeDialQ4->pictures().value(0).size(), QSize(35, 51 * 35));
        QCOMPARE(w.volumeDialL->pictures().value(0).size(), QSize(43, 51 * 43));
        QCOMPARE(w.volumeDialG6->disabledState().size(), QSize(43, 42));
        // The toggles hold a list of separate pictures, each the size of the widget, where the
        // dials above hold one tall picture of stacked frames.
        QCOMPARE(w.sw3Toggle->pictures().size(), 4);
        for (const QPixmap& p : w.sw3Toggle->pictures())
            QCOMPARE(p.size(), QSize(23, 23));
        QCOMPARE(w.driveCleanToggle->pictures().value(1).size(), QSize(64, 29));
        QCOMPARE(w.zoomOutButton->pictures().value(0).size(), QSize(21, 11));
        QCOMPARE(w.LevelMeterL->pictureCount(), 1);
        QCOMPARE(w.closeBarLabel->pixmap().size(), QSize(530, 19));
        QCOMPARE(w.VEQGraphBG->pixmap().size(), QSize(512, 179));
    }

    // The grip is the rectangle from (200, 0), 128 wide and 20 high, and its outermost pixels do
    // not count. x runs from 201 to 326, since 327 is the right edge; y starts at 1, and 18 is the
    // last row of the 19-pixel bar.
    void barClickFoldsThePanel_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("folds");
        QTest::newRow("the grip's middle") << QPoint(264, 9) << int(Qt::LeftButton) << true;
        QTest::newRow("just inside") << QPoint(201, 1) << int(Qt::LeftButton) << true;
        QTest::newRow("last inside") << QPoint(326, 18) << int(Qt::LeftButton) << true;
        QTest::newRow("the grip's left edge") << QPoint(200, 9) << int(Qt::LeftButton) << false;
        QTest::newRow("the grip's top edge") << QPoint(264, 0) << int(Qt::LeftButton) << false;
        QTest::newRow("beside the grip") << QPoint(100, 9) << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << QPoint(264, 9) << int(Qt::RightButton) << false;
    }
    void barClickFoldsThePanel()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, folds);
        auto w = openFerrule(0);
        QVERIFY(w);
        comparePanel(*w, false);
        QTest::mousePress(w->closeBarLabel, Qt::MouseButton(button), Qt::NoModifier, at);
        QTest::mouseRelease(w->closeBarLabel, Qt::MouseButton(button), Qt::NoModifier, at);
        // In the rows that miss the grip or use the right button, folds is false and the panel
        // must be just as it was.
        comparePanel(*w, folds);
        // The bar has moved with the panel: the same place on it unfolds it again.
        QTest::mouseClick(w->closeBarLabel, Qt::MouseButton(button), Qt::NoModifier, at);
        comparePanel(*w, false);
    }

    // Setting the state it already has must change nothing. If the second call took off another
    // 192 pixels, the folded height of 208 would fall to 16; if it toggled, the panel would be
    // open again.
    void barStatusSetOnce()
    {
        auto w = openFerrule(0);
        QVERIFY(w);
        w->setBarStatus(true);
        w->setBarStatus(true);
        comparePanel(*w, true);
        w->setBarStatus(false);
        w->setBarStatus(false);
        comparePanel(*w, false);
    }

    void foldedPanelHoldsWhenTheEffectIsShown()
    {
        // A layout restores the bar before the window is shown; the frame's showing every child
        // leaves the graph folded away.
        QVERIFY(m_fixture.load(0, VeQ::kOwnType, 0));
        // Built by hand and not through the fixture's open, because the bar has to be set between
        // construction and opening.
        QPointer<VeQ> w = new VeQ;
        w->setBarStatus(true);
        openAsTheFactoryDoes(m_fixture.server(), w, 0);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        comparePanel(*w, true);
        // Greyed and back, the panel is still folded.
        m_fixture.consoleWrites(0, kEffectUtilityIndex, 0);
        m_fixture.consoleWrites(0, kEffectUtilityIndex, 1);
        comparePanel(*w, true);
        // The test made this window itself, so it also deletes it.
        delete w.data();
    }

    void greyedWindowShowsNoZoomKeys()
    {
        auto w = openFerrule(0);
        QVERIFY(w);
        // Without its utility the window hides its contents but keeps its size. The zoom keys must
        // go with the background, and the return must bring back the open panel complete.
        m_fixture.consoleWrites(0, kEffectUtilityIndex, 0);
        QCOMPARE(w->state(), EffectEditorFrame::Greyed);
        QVERIFY(w->backGround->isHidden());
        QVERIFY(w->zoomInButton->isHidden());
        QVERIFY(w->zoomOutButton->isHidden());
        QCOMPARE(w->size(), QSize(530, 400));
        m_fixture.consoleWrites(0, kEffectUtilityIndex, 1);
        comparePanel(*w, false);
        QVERIFY(w->backGround->isVisible());
    }

    // Types 0 and 1 have no gain and types 2 and 3, the shelves, do. Both outer bands run through
    // all four types, which makes eight rows.
    void outerBandGainOnlyForAShelf_data()
    {
        QTest::addColumn<bool>("high");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("gain");
        for (const bool high : {false, true}) {
            const char* band = high ? "band 6" : "band 1";
            for (int type = 0; type < 4; ++type)
                QTest::addRow("%s type %d", band, type) << high << type << (type > 1);
        }
    }
    void outerBandGainOnlyForAShelf()
    {
        QFETCH(bool, high);
        QFETCH(int, type);
        QFETCH(bool, gain);
        auto w = openFerrule(0);
        QVERIFY(w);
        CDial* typeDial = high ? w->volumeDialHC : w->volumeDialLC;
        CDial* gainDial = high ? w->volumeDialG6 : w->volumeDialG1;
        CLabelDisplay* label = high ? w->G6Label : w->G1Label;
        // The two bands keep their type in different words, 0 for band 1 and 20 for band 6.
        const int typeWord = high ? 20 : kLowType;
        // From the other kind of type, so that each row changes something.
        m_fixture.consoleWrites(0, kFirstWord + typeWord, gain ? 0 : 3);
        // Taken while the type is still of the other kind. In the rows that end on a shelf, the
        // label is switched off at this point, and the text it kept must be the one it shows again
        // afterwards.
        const QString held = label->keptText(0);
        m_fixture.consoleWrites(0, kFirstWord + typeWord, type);
        QCOMPARE(typeDial->value(), type);
        QCOMPARE(gainDial->isEnabled(), gain);
        QCOMPARE(label->isVisible(), gain);
        QCOMPARE(label->isEnabled(), gain);
        // The graph's marker for the band's gain has to agree with the knob, or a gain that does
        // nothing would still be offered on the graph.
        QCOMPARE(high ? w->VEQGraphBG->band6GainMarker() : w->VEQGraphBG->band1GainMarker(), gain);
        if (gain)
            QCOMPARE(label->keptText(0), held);
    }

    void flatKeyFlattensAtOnce()
    {
        auto w = openFerrule(0);
        QVERIFY(w);
        QTest::mouseClick(w->flatToggle, Qt::LeftButton);
        // A click is a press and a release: the press flattens the gains and the release stops the
        // repeat timer, so nothing may be left running.
        QVERIFY(!w->flatTimerActive());
        // Every gain word to the middle of its range.
        TMemAPI& server = m_fixture.server();
        // The gain words of the six bands, four words apart.
        for (const int n : {2, 6, 10, 14, 18, 22}) {
            const int lowest = server.getIndParamMin(kEffect, kFirstWord + n, 0);
            const int highest = server.getIndParamMax(kEffect, kFirstWord + n, 0);
            // With an empty range the middle would equal both ends and the next check would say
            // nothing. The middle is a whole-number division: a range of 0 to 101 gives 50.
            QVERIFY(highest > lowest);
            QCOMPARE(m_fixture.word(0, n), (lowest + highest) / 2);
        }
    }

    void flatKeyUndoneInOneStep_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::newRow("clicked") << 0;
        // The wait runs past the repeat time by 300 ms, so the hold takes in both the flattening
        // at the press and the later reset to defaults. One undo has to take back the two
        // together.
        QTest::newRow("held past a reset to defaults") << VeQ::kFlatRepeatMs + 300;
    }
    void flatKeyUndoneInOneStep()
    {
        QFETCH(int, heldMs);
        auto w = openFerrule(0);
        QVERIFY(w);
        // Every word away from its default and from the middle of its range where it can be.
        TMemAPI& server = m_fixture.server();
        QList<int> before;
        for (int n = 0; n < kWords; ++n) {
            const int lowest = server.getIndParamMin(kEffect, kFirstWord + n, 0);
            const int highest = server.getIndParamMax(kEffect, kFirstWord + n, 0);
            // One above the lowest lies off the middle in a wide range: 1 against 50 for 0 to 100.
            // In a range as small as 0 to 2, 1 would be the middle itself, so the highest is taken
            // instead.
            const int value = highest > lowest + 2 ? lowest + 1 : highest;
            m_fixture.setWord(0, n, value);
            // Read back and not taken from value, so that the comparison after the undo is with
            // what the unit really held.
            before << m_fixture.word(0, n);
        }
        QTest::mousePress(w->flatToggle, Qt::LeftButton);
        if (heldMs > 0)
            QTest::qWait(heldMs);
        QTest::mouseRelease(w->flatToggle, Qt::LeftButton);
        // Makes sure that the key did something; otherwise an undo that did nothing would pass as
        // well.
        QVERIFY(m_fixture.word(0, kBand2Gain) != before.at(kBand2Gain));
        server.doUndo();
        runHostLoopFor(20);
        for (int n = 0; n < kWords; ++n)
            QCOMPARE(m_fixture.word(0, n), before.at(n));
    }

    // Holding the key sets every word to its default after the repeat time. Each of the other rows
    // ends the hold in its own way and expects the timer stopped and the words left alone. Only
    // the row named released sends a release during the wait, so the other three must stop without
    // one.
    void heldFlatKeyRepeatsOnlyWhileTheWindowIsUsable_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("resets");
        QTest::newRow("still held") << "" << true;
        QTest::newRow("released") << "release" << false;
        QTest::newRow("greyed, the release lost") << "grey" << false;
        QTest::newRow("hidden") << "hide" << false;
        QTest::newRow("disabled") << "disable" << false;
    }
    void heldFlatKeyRepeatsOnlyWhileTheWindowIsUsable()
    {
        QFETCH(QString, what);
        QFETCH(bool, resets);
        auto w = openFerrule(0);
        QVERIFY(w);
        QTest::mousePress(w->flatToggle, Qt::LeftButton);
        QVERIFY(w->flatTimerActive());
        if (what == QLatin1String("release"))
            QTest::mouseRelease(w->flatToggle, Qt::LeftButton);
        else if (what == QLatin1String("grey"))
            m_fixture.consoleWrites(0, kEffectUtilityIndex, 0);
        else if (what == QLatin1String("hide"))
            w->hide();
        else if (what == QLatin1String("disable"))
            w->setEnabled(false);
        // A change after the press that a repeat of the reset would undo.
        const int changed = defaultWord(0, kBand2Gain) + 5;
        m_fixture.setWord(0, kBand2Gain, changed);
        QTest::qWait(VeQ::kFlatRepeatMs + 300);
        QCOMPARE(m_fixture.word(0, kBand2Gain), resets ? defaultWord(0, kBand2Gain) : changed);
        // After its first reset the key is still down, so the timer must still be running; it
        // repeats and does not fire just once.
        QCOMPARE(w->flatTimerActive(), resets);
        if (resets) {
            for (int n = 0; n < kWords; ++n)
                QCOMPARE(m_fixture.word(0, n), defaultWord(0, n));
            QTest::mouseRelease(w->flatToggle, Qt::LeftButton);
            QVERIFY(!w->flatTimerActive());
        }
    }

    // Closing by a change of type has to stop the timer at once, while the window still waits to
    // be deleted. Otherwise a repeat could write this effect's defaults into a unit that now holds
    // another type.
    void heldFlatKeyEndsWithTheWindowOnAnotherType()
    {
        auto w = openFerrule(0);
        QVERIFY(w);
        QTest::mousePress(w->flatToggle, Qt::LeftButton);
        m_fixture.consoleWrites(0, kEffectTypeIndex, 7);
        QCOMPARE(w->state(), EffectEditorFrame::Closed);
        QVERIFY(!w->flatTimerActive());
        // Comes after the checks on the window, since delivering the deferred deletion destroys it
        // and w turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

QTEST_MAIN(tst_VeQ)
#include "tst_veq.moc"
