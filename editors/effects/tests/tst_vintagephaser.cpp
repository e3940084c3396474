// The vintage phaser editor: the displays' texts, the colour section greyed where mode and stage
// leave the colour knob without effect, and the knobs, numbers and switches writing the unit's
// parameters.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/VintagePhaser.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CDialSwitch.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CToggleControlImages.h"
#include "model/NS_LookupUtility.h"
#include "server/TMemAPI.h"
#include "widgets/FormPictures.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

using namespace EffectUnitTest;

// These count from zero while the form's addresses count from one, so kMode 5 is the word the form
// names kEffectParam6. Used plain they go to word() and loadPhaser(); consoleWrites() wants
// kFirstWord added.
constexpr int kSpeed = 0, kManual = 1, kDepth = 2, kFeedback = 3, kColor = 4, kMode = 5, kStage = 6;
// The bypass is not among the seven words above, so it is written through writeModel() and read
// through param() with this index.
constexpr int kBypassIndex = 52;

// Compares pixels, so two separately loaded copies of a picture count as the same. A null pixmap
// is refused first: two null images compare equal, and a picture missing on both sides would pass.
bool samePicture(const QPixmap& a, const char* name)
{
    return !a.isNull() && a.toImage() == FormPictures::picture(name).toImage();
}

} // namespace

class tst_VintagePhaser : public QObject
{
    Q_OBJECT

    EffectEditorFixture m_fixture;

    // A vintage phaser in the unit, every word 0 but the ones given.
    void loadPhaser(int unit, const QList<QPair<int, int>>& words = {})
    {
        // QVERIFY returns from this helper alone: a failed load marks the test as failed, but the
        // calling test runs on.
        QVERIFY(m_fixture.load(unit, VintagePhaser::kOwnType, 7, words));
        // The bypass lies outside the loaded words and is cleared on its own, so that the click in
        // modeSwitchAndFootSwitch() starts from 0 and must end at 1.
        writeModel(m_fixture.server(), kEffect, kBypassIndex, unit, 0);
    }

    // The guarded pointer turns null if the window is destroyed, so a test does not keep a
    // dangling address.
    QPointer<VintagePhaser> open(int unit) { return m_fixture.open<VintagePhaser>(unit); }

    // Whether the colour knob and its display show their normal pictures, else the greyed.
    static bool colourLooksNormal(VintagePhaser& w, bool* consistent)
    {
        // Three pieces change together: the knob's picture strip, the display's font and the
        // display's background. The result speaks for the knob alone; consistent, which must not
        // be null, tells whether the other two agree with it. A normal knob beside a greyed font
        // returns true with consistent false.
        const bool knob =
            w.cDialHighPrecision_COLOR->imageList() == QLatin1String("vph_Vo_Color.png");
        const bool font = samePicture(w.cIndicator_COLOR->fontImage(), "vph_Font.png");
        // The background is not a picture property but the texture of the palette brush for the
        // widget's own background role. A brush without a texture yields a null pixmap, which
        // samePicture() refuses.
        const QPixmap back =
            w.cIndicator_COLOR->palette().brush(w.cIndicator_COLOR->backgroundRole()).texture();
        const bool background = samePicture(back, "vph_Fontback.png");
        const bool greyKnob =
            w.cDialHighPrecision_COLOR->imageList() == QLatin1String("vph_Vo_Color_dis.png");
        const bool greyFont = samePicture(w.cIndicator_COLOR->fontImage(), "vph_Font_dis.png");
        const bool greyBackground = samePicture(back, "vph_Fontback_dis.png");
        *consistent = (knob && font && background) || (greyKnob && greyFont && greyBackground);
        return knob;
    }

private slots:
    void initTestCase() { EffectEditorFixture::initTestCase(); }

    // Qt Test calls init() and cleanup() around each data row too, so the fixture is set up anew
    // for each row.
    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void form()
    {
        // The window is built directly, without a unit loaded through the fixture, so layout,
        // addresses and pictures must be right without one.
        VintagePhaser w;
        compareForm(w, "VintagePhaser", "Vintage Phaser", QSize(330, 250));
        QCOMPARE(w.maximumSize(), QSize(330, 250));
        QCOMPARE(w.cDialSwitch_SPEED->geometry(), QRect(27, 49, 48, 52));
        QCOMPARE(w.cDialHighPrecision_COLOR->geometry(), QRect(259, 38, 48, 55));
        QCOMPARE(w.cToggleControlImages_MODE->geometry(), QRect(53, 108, 49, 15));
        QCOMPARE(w.cDialHighPrecision_STAGE->geometry(), QRect(32, 152, 89, 83));
        QCOMPARE(w.cIndicator_FEEDBACK->geometry(), QRect(205, 95, 36, 16));
        QCOMPARE(w.cOnOffButtonImages_FOOT->geometry(), QRect(196, 106, 59, 123));
        QCOMPARE(w.cToggleControlImages_MODE->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectParam6"));
        QCOMPARE(w.cDialHighPrecision_STAGE->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectParam7"));
        QCOMPARE(w.cDialHighPrecision_COLOR->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectParam5"));
        QCOMPARE(w.cOnOffButtonImages_FOOT->namedAddress(),
                 QStringLiteral("FEkEffect/kEffectBypass"));
        // Every picture the form names is drawn, a frame for each position.
        QCOMPARE(w.cDialSwitch_SPEED->pictures().value(0).size(), QSize(48, 52 * 52));
        for (CDialHighPrecision* k : {w.cDialHighPrecision_MANUAL, w.cDialHighPrecision1_DEPTH,
                                      w.cDialHighPrecision_FEEDBACK})
            QCOMPARE(k->pictures().value(0).size(), QSize(48, 51 * 44));
        // The colour knob's frames are 55 pixels high, as its geometry above is, where the three
        // knobs before it have frames of 44.
        QCOMPARE(w.cDialHighPrecision_COLOR->pictures().value(0).size(), QSize(48, 51 * 55));
        // One frame for each of the four stages, each as high as the knob: 4 times 83 is 332.
        QCOMPARE(w.cDialHighPrecision_STAGE->pictures().value(0).size(), QSize(89, 4 * 83));
        QCOMPARE(w.cToggleControlImages_MODE->image().size(), QSize(49, 2 * 15));
        QCOMPARE(w.cOnOffButtonImages_FOOT->image().size(), QSize(59, 4 * 123));
        QCOMPARE(w.cIndicator_SPEED->image().size(), QSize(46, 16));
        QCOMPARE(w.cIndicator_MANUAL->fontImage().size(), QSize(6, 20 * 10));
        // The greyed pictures are looked up by name, since which set the widgets hold depends on
        // mode and stage.
        for (const char* name :
             {"vph_Vo_Color_dis.png", "vph_Fontback_dis.png", "vph_Font_dis.png"})
            QVERIFY2(!FormPictures::picture(name).isNull(), name);
        // A display stays readable above the foot switch that reaches into its window.
        QVERIFY(w.childAt(220, 108) == w.cIndicator_FEEDBACK || w.cIndicator_FEEDBACK->isHidden());
        // Children are listed in stacking order, later ones lying on top, so the display must come
        // after the foot switch. The two overlap in the rows 106 to 110, and the point (220, 108)
        // above lies in both.
        const QList<QWidget*> order = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QVERIFY(order.indexOf(w.cIndicator_FEEDBACK) > order.indexOf(w.cOnOffButtonImages_FOOT));
    }

    void texts_data()
    {
        QTest::addColumn<bool>("speed");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("text");
        // A refused value must leave the caller's string alone, so the refused rows expect the
        // very text that texts() starts with.
        const QString untouched = QStringLiteral("untouched");
        // Four-character amounts get a blank before them.
        QTest::newRow("manual 0") << false << 0 << true << " 0.00";
        // An amount is the value over 25 with two decimals: 1 gives 0.04 and 249 gives 9.96. The
        // blank makes these as wide as 10.00, which comes only at 250, the last value accepted.
        QTest::newRow("manual 1") << false << 1 << true << " 0.04";
        QTest::newRow("manual 25") << false << 25 << true << " 1.00";
        QTest::newRow("manual 249") << false << 249 << true << " 9.96";
        QTest::newRow("manual 250") << false << 250 << true << "10.00";
        QTest::newRow("manual 251") << false << 251 << false << untouched;
        QTest::newRow("manual -1") << false << -1 << false << untouched;
        QTest::newRow("manual INT_MIN") << false << INT_MIN << false << untouched;
        // No speed text is four characters long.
        QTest::newRow("speed 0") << true << 0 << true << "SYNC ON";
        // The speeds rise in equal ratios: the 125 steps from 1 to 126 take 0.100 to 1.000, and
        // 125 more reach 10.00. One step below the end is 10.00 divided by the 125th root of ten,
        // which is 9.817.
        QTest::newRow("speed 1") << true << 1 << true << "0.100";
        QTest::newRow("speed 126") << true << 126 << true << "1.000";
        QTest::newRow("speed 250") << true << 250 << true << "9.817";
        // SYNC ON takes the value 0 and shifts the speeds up by one, so 251 is still valid here
        // though it is refused as an amount.
        QTest::newRow("speed 251") << true << 251 << true << "10.00";
        QTest::newRow("speed 252") << true << 252 << false << untouched;
        QTest::newRow("speed -1") << true << -1 << false << untouched;
    }

    void texts()
    {
        QFETCH(bool, speed);
        QFETCH(int, value);
        QFETCH(bool, handled);
        QFETCH(QString, text);
        QString shown = QStringLiteral("untouched");
        const bool answer =
            speed ? VintagePhaser::Speed_LookupFunc(shown, value)
                  : VintagePhaser::Manual_Depth_Feedback_Color_LookupFunc(shown, value);
        QCOMPARE(answer, handled);
        QCOMPARE(shown, text);
    }

    void tableValueWithoutATable()
    {
        QString shown = QStringLiteral("untouched");
        // A missing table is refused before the count is believed, here with a count of 10 that
        // would admit the value 0.
        QVERIFY(!VintagePhaser::GetVintagePhaserTableValue(shown, 0, nullptr, 10));
        const QStringList two{QStringLiteral("abcd"), QStringLiteral("abcde")};
        // The value 2 is below the count of 3 passed in but beyond the two texts of the list, so
        // the list's real length must be checked as well.
        QVERIFY(!VintagePhaser::GetVintagePhaserTableValue(shown, 2, &two, 3));
        QCOMPARE(shown, QStringLiteral("untouched"));
        QVERIFY(VintagePhaser::GetVintagePhaserTableValue(shown, 1, &two, 2));
        QCOMPARE(shown, QStringLiteral("abcde"));
    }

    void displayBeyondTheTable()
    {
        // The plain value over 25 when the text function declines.
        VintagePhaser w;
        // The text function accepts 0 to 250, so 251 falls to the display's own formatting: 251
        // over 25 is 10.04.
        w.cIndicator_MANUAL->setValue(251);
        QCOMPARE(w.cIndicator_MANUAL->valueText(), QStringLiteral("10.04"));
        w.cIndicator_DEPTH->setValue(25);
        QCOMPARE(w.cIndicator_DEPTH->valueText(), QStringLiteral(" 1.00"));
    }

    void colourFollowsModeAndStage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("enabled");
        // Of the eight pairs, three leave the knob in effect: mode 0 with stage 3, and mode 1 with
        // stage 1 or 2.
        for (int mode = 0; mode < 2; ++mode)
            for (int stage = 0; stage < 4; ++stage)
                QTest::addRow("mode %d stage %d", mode, stage)
                    << mode << stage << (mode == 1 ? stage == 1 || stage == 2 : stage == 3);
    }

    void colourFollowsModeAndStage()
    {
        QFETCH(int, mode);
        QFETCH(int, stage);
        QFETCH(bool, enabled);
        // As the unit holds them when the window opens, and as they change later.
        loadPhaser(0, {{kMode, mode}, {kStage, stage}});
        auto w = open(0);
        QCOMPARE(w->IsEnableColorDial(), enabled);
        bool consistent = false;
        QCOMPARE(colourLooksNormal(*w, &consistent), enabled);
        QVERIFY(consistent);
        // The writes lead away from the pair and back, so the last look must come from both words
        // as they then stand. From mode 1 and stage 2 they pass (1, 3) greyed, (0, 3) normal and
        // (1, 3) greyed before (1, 2) is normal again.
        m_fixture.consoleWrites(0, kFirstWord + kStage, (stage + 1) % 4);
        m_fixture.consoleWrites(0, kFirstWord + kMode, 1 - mode);
        m_fixture.consoleWrites(0, kFirstWord + kMode, mode);
        m_fixture.consoleWrites(0, kFirstWord + kStage, stage);
        QCOMPARE(colourLooksNormal(*w, &consistent), enabled);
        QVERIFY(consistent);
        // Greyed or not, the knob and its display stay usable.
        QVERIFY(w->cDialHighPrecision_COLOR->isEnabled());
        QVERIFY(w->cIndicator_COLOR->isEnabled());
    }

    void greyedColourKnobStillWrites()
    {
        // Mode 0 with stage 0 greys the knob, yet two wheel steps must take the word from 100 to
        // 102 and the display to 102 over 25, which is 4.08.
        loadPhaser(1, {{kMode, 0}, {kStage, 0}, {kColor, 100}});
        auto w = open(1);
        QVERIFY(!w->IsEnableColorDial());
        turnWheel(w->cDialHighPrecision_COLOR, 2, QPointF(22, 22));
        QCOMPARE(m_fixture.word(1, kColor), 102);
        QCOMPARE(w->cIndicator_COLOR->valueText(), QStringLiteral(" 4.08"));
    }

    void knobsWriteTheirParameter_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("n");
        QTest::newRow("speed") << "cDialSwitch_SPEED" << kSpeed;
        QTest::newRow("manual") << "cDialHighPrecision_MANUAL" << kManual;
        // The rows hold object names, which findChild() matches exactly; the depth knob's has a 1
        // that the others lack.
        QTest::newRow("depth") << "cDialHighPrecision1_DEPTH" << kDepth;
        QTest::newRow("feedback") << "cDialHighPrecision_FEEDBACK" << kFeedback;
        QTest::newRow("colour") << "cDialHighPrecision_COLOR" << kColor;
    }

    void knobsWriteTheirParameter()
    {
        QFETCH(QString, knob);
        QFETCH(int, n);
        const int unit = 2;
        loadPhaser(unit, {{n, 20}});
        auto w = open(unit);
        // findChild() matches the class as well as the name, so the speed row also needs
        // CDialSwitch to be a CDialHighPrecision.
        auto* k = w->findChild<CDialHighPrecision*>(knob);
        QVERIFY(k);
        turnWheel(k, 3, QPointF(22, 22));
        QCOMPARE(m_fixture.word(unit, n), 23);
        // The other six words were loaded as 0 and must stay so, which catches a knob bound to a
        // neighbour's address.
        for (int other = 0; other < 7; ++other)
            if (other != n)
                QCOMPARE(m_fixture.word(unit, other), 0);
        // A window that ignored its unit number would write here instead of into unit 2.
        QCOMPARE(m_fixture.word(0, n), 0);
    }

    void stageNumbersPickTheStage_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("stage");
        // The row names are the stage numbers clicked, while the word holds their index: 10 is
        // written as 3.
        QTest::newRow("4") << QPoint(60, 223) << 0;
        QTest::newRow("6") << QPoint(46, 208) << 1;
        QTest::newRow("8") << QPoint(42, 192) << 2;
        QTest::newRow("10") << QPoint(45, 175) << 3;
    }

    void stageNumbersPickTheStage()
    {
        QFETCH(QPoint, at);
        QFETCH(int, stage);
        // The unit starts on a stage other than the one clicked, so the word can match only if the
        // click wrote it. Mode 1 makes the colour section follow stages 1 and 2.
        loadPhaser(3, {{kStage, stage == 0 ? 3 : 0}, {kMode, 1}});
        auto w = open(3);
        CDialHighPrecision* knob = w->cDialHighPrecision_STAGE;
        // The points are in window coordinates and the click wants the knob's own: (60, 223) less
        // the knob's corner (32, 152) is (28, 71).
        QTest::mouseClick(knob, Qt::LeftButton, Qt::NoModifier, knob->mapFrom(w.data(), at));
        runHostLoopFor(10);
        QCOMPARE(m_fixture.word(3, kStage), stage);
        bool consistent = false;
        QCOMPARE(colourLooksNormal(*w, &consistent), stage == 1 || stage == 2);
    }

    void modeSwitchAndFootSwitch()
    {
        // Stage 3 has the colour knob in effect in mode 0 but not in mode 1, so the mode click
        // alone must grey it.
        loadPhaser(0, {{kStage, 3}});
        auto w = open(0);
        bool consistent = false;
        QVERIFY(colourLooksNormal(*w, &consistent));
        QTest::mouseClick(w->cToggleControlImages_MODE, Qt::LeftButton);
        // The write may arrive only after the event loop has run, so these checks poll until the
        // value is there or the time is up.
        QTRY_COMPARE(m_fixture.word(0, kMode), 1);
        QTRY_VERIFY(!colourLooksNormal(*w, &consistent));
        // The point is in the switch's own coordinates, well below its top rows, where the
        // feedback display covers it.
        QTest::mouseClick(w->cOnOffButtonImages_FOOT, Qt::LeftButton, Qt::NoModifier,
                          QPoint(28, 88));
        QTRY_COMPARE(m_fixture.param(0, kBypassIndex), 1);
    }
};

// The class with Q_OBJECT stands in a source file, so its generated moc code is included here,
// after the class it needs.
QTEST_MAIN(tst_VintagePhaser)
#include "tst_vintagephaser.moc"
