// The field rotation editor on a unit holding the field rotation: its form and pictures, the
// unit's values shown, the edit keys moving the centre controls between the values being edited
// and the two keys, the round step keys, a typed value and a dragged speed reaching the console,
// the surround mode's rear controls, and a window opened on a unit without the effect.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/FieldRotation.h"
#include "editors/effects/tests/EffectUnitTestSupport.h"
#include "imagewidgets/CButtonGroup.h"
#include "imagewidgets/CCircleButton.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/CIndicator.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CRadioButtonImages.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CFrotPreview.h"
#include "spatialviews/tests/SurroundModeServer.h"
#include "spatialviews/tests/SurroundUnitFixture.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Units count from 0 here while the window counts them from 1: index 2 appears as "Unit 3" in
// openedOnAUnitWithoutIt, so this one is the user's Unit 2.
constexpr int kUnit = 1;
// Written at index 0, 0 with the mode number: 0 stereo, 1 for 3-1, 2 for 5.1 and 3 for 6.1, the
// one mode here that brings the rear controls.
constexpr int kSurroundModeElement = 19;

// The words of the field rotation, kEffectParam n.
constexpr int kDegree = 1;
// Holds an index into the step table, not degrees: 0 turns by 1 degree, 4 by 10, 6 by 30, 7 by 45
// and 10 by 120.
constexpr int kStep = 2;
constexpr int kDistance = 3;
// Runs from 0 to 62 and is shown one higher, so word 20 reads "21".
constexpr int kRadius = 5;
// An index into the ratio table, 18 being the top: 4 reads "0.50", 10 reads "1.11" and 16 reads
// "3.33".
constexpr int kRratio = 6;
// Both offsets have their centre at 63 and show the distance from it with a letter: X 70 reads
// "R7" and X 53 "L10", Y 126 reads "F63" and Y 50 "R13".
constexpr int kOffsetX = 7;
constexpr int kOffsetY = 8;
// A speed word runs from 0 to 127 with standstill at 64, so 0 is the fastest turn one way and 127
// the fastest the other.
constexpr int kRadiusSpeed = 14;

// A point well inside the half of a round key that steps up; on a key of 66 by 66 it is (33, 16).
QPoint upperHalf(QWidget* w)
{
    return QPoint(w->width() / 2, w->height() / 4);
}
// The matching point in the half that steps down. The 2 added pixels keep it off the three-quarter
// line: 66 * 3 / 4 + 2 gives y = 51.
QPoint lowerHalf(QWidget* w)
{
    return QPoint(w->width() / 2, w->height() * 3 / 4 + 2);
}

} // namespace

// Each test, and each row of a test with data, gets a freshly loaded unit from init() and has its
// windows removed by cleanup(). Tests that concern only the form build a FieldRotation on the
// stack and never bind it; the others set words at the console, call open(), act on the widgets
// and then poll both sides, because changes travel between editor and console only while the host
// loop runs.
class tst_FieldRotation : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    // Guarded pointers, because a window may be gone before cleanup() runs:
    // unknownSurroundModeShowsNoRearControls deletes its own, the entry turns null and deleting it
    // again does nothing.
    QList<QPointer<FieldRotation>> m_windows;

    // The window as the editor factory opens it on the unit: bound, shown, evaluated.
    QPointer<FieldRotation> open(TMemAPI& server, int unit = kUnit)
    {
        // The window has no parent to delete it, so it goes on the list before it is opened;
        // whatever happens in the test afterwards, cleanup() still finds it.
        QPointer<FieldRotation> w = new FieldRotation;
        m_windows << w;
        openAsTheFactoryDoes(server, w, unit);
        return w;
    }
    QPointer<FieldRotation> open() { return open(m_unit.server()); }

    // Waits until the exact parameter message is among those sent. The whole list is searched, so
    // messages before or after it do not matter, but an equal message from an earlier step would
    // also match; call clearSent() first where that could happen.
    bool sent(int n, int value)
    {
        return runHostLoopUntil([&] {
            // Taken as one copy per poll so that begin() and end() belong to the same list.
            const auto all = m_unit.sent();
            return std::find(all.begin(), all.end(), m_unit.paramChange(n, value)) != all.end();
        });
    }
    // Polls the console's value, not the editor's own, so it turns true only once a change has
    // made the whole way across.
    bool consoleHas(int n, int value)
    {
        return runHostLoopUntil([&] { return m_unit.consoleParam(n) == value; });
    }
    // Sets the words in list order, which counts where one word limits another, as the step does
    // the degree. A failed QVERIFY leaves only this helper by default: the failure is recorded,
    // but the calling test goes on.
    void setWords(const QList<QPair<int, int>>& words)
    {
        for (const auto& [n, v] : words)
            QVERIFY(m_unit.consoleSets(n, v));
    }
    // Enters a value as a user would: a double click opens the line editor inside the control, the
    // text replaces the old one and Return commits it. As in setWords, a failed check ends only
    // the helper.
    static void typeInto(CEditSlider* e, const QString& text)
    {
        e->window()->activateWindow();
        // Keyboard focus exists only in an active window, so the activation is awaited before the
        // focus is set.
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        e->setFocus();
        QTest::mouseDClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(e->isEditing());
        // Without the selection the keys would be inserted into the old text instead of replacing
        // it.
        e->editor()->selectAll();
        QTest::keyClicks(e->editor(), text);
        QTest::keyClick(e->editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    // Runs before every data row as well, so no row sees the words left by the one before.
    void init() { QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kFieldRotation)); }
    void cleanup()
    {
        // The windows are bound to the unit's server, so they must be gone before m_unit.cleanup()
        // takes the unit down.
        for (const QPointer<FieldRotation>& w : std::as_const(m_windows))
            delete w.data();
        m_windows.clear();
        // processEvents() does not by itself deliver deleteLater() requests, so they are carried
        // out explicitly here, while the unit still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_unit.cleanup();
    }

    void form()
    {
        // Never opened on a unit: everything compared below comes from the constructor alone.
        FieldRotation w;
        EffectUnitTest::compareForm(w, "FieldRotation", "Field Rotation", QSize(889, 335));
        EffectUnitTest::compareDotFont(w);
        // Equal minimum and maximum make the window a fixed size.
        QCOMPARE(w.minimumSize(), QSize(889, 335));
        QCOMPARE(w.maximumSize(), QSize(889, 335));
        QCOMPARE(w.frame3->geometry(), QRect(0, 0, 889, 335));
        QCOMPARE(w.fieldScope->geometry(), QRect(0, 0, 312, 312));
        QCOMPARE(w.prevScope->geometry(), QRect(563, 63, 112, 109));
        QCOMPARE(w.surroundPanel->geometry(), QRect(549, 190, 118, 125));
        QCOMPARE(w.offsetButton->geometry(), QRect(339, 210, 66, 66));
        QCOMPARE(w.viewButton->parentWidget(), w.fieldScope);
        QVERIFY(w.viewButton->isChecked());
        QVERIFY(w.btnEdit->isChecked());
        QVERIFY(!w.btnKey1->isChecked() && !w.btnKey2->isChecked());
        QCOMPARE(w.offsetButton->btnStyle(), 4);
        QCOMPARE(w.radiusButton->btnStyle(), 2);
        QVERIFY(!w.radiusButton->isCheckable());
        QVERIFY(w.radiusButton->autoRepeat());
        QCOMPARE(w.offsetVEdit->negativeLabel(), QStringLiteral("R"));
        QCOMPARE(w.offsetVEdit->positiveLabel(), QStringLiteral("F"));
        QCOMPARE(w.offsetHEdit->negativeLabel(), QStringLiteral("L"));
        // The degree edit wraps at its ends, since a turn has none; the roundKeys rows past 359
        // and below 0 rely on the same idea.
        QVERIFY(w.degreeEdit->rangeRepeat());
        // The offset that makes word 0 read "1" in the edit.
        QCOMPARE(w.radiusEdit->rangeOffset(), 1);
        // Every control the tables bind, on the word it edits.
        const QList<QPair<QWidget*, int>> bound = {
            {w.degreeEdit, 1},      {w.degreeButton, 1},     {w.stepDial, 2},
            {w.stepEdit, 2},        {w.distanceDial, 3},     {w.distanceEdit, 3},
            {w.radiusButton, 5},    {w.radiusEdit, 5},       {w.rratioButton, 6},
            {w.rratioEdit, 6},      {w.offsetHEdit, 7},      {w.offsetVEdit, 8},
            {w.degreeSpSlider, 10}, {w.radiusKey1Edit, 12},  {w.radiusKey2Edit, 13},
            {w.radiusSpSlider, 14}, {w.rratioKey1Edit, 16},  {w.rratioKey2Edit, 17},
            {w.rratioSpSlider, 18}, {w.offsetXKey1Edit, 20}, {w.offsetYKey1Edit, 21},
            {w.offsetSpSlider, 22}, {w.offsetXKey2Edit, 24}, {w.offsetYKey2Edit, 25},
            {w.divFDial, 27},       {w.divFEdit, 27},        {w.divRDial, 28},
            {w.divREdit, 28},       {w.surrLinkButton, 29},
        };
        // Read through the property system because the bound widgets are of several classes and
        // the list holds them as plain QWidget pointers.
        for (const auto& [widget, n] : bound)
            QCOMPARE(widget->property("namedAddress").toString(),
                     QStringLiteral("FEkEffect/kEffectParam%1").arg(n));
        const QList<QPair<CButtonGroup*, int>> groups = {
            {w.btnGrpRot, 30},     {w.btnGrpDegree, 11}, {w.btnGrpRadius, 15},
            {w.btnGrpPlay, 9},     {w.btnGrpOffset, 23}, {w.btnGrpOffsetIpMode, 26},
            {w.btnGrpRRation, 19},
        };
        // The keys of a group share one word and differ by the value each writes when lit, its
        // onValue(), some of which are compared further down.
        for (const auto& [g, n] : groups)
            for (CRadioButtonImages* b : g->findChildren<CRadioButtonImages*>())
                QCOMPARE(b->namedAddress(), QStringLiteral("FEkEffect/kEffectParam%1").arg(n));
        // One round key serves two words, the X word first and the Y word second; the editKeys
        // test expects the same order after the set changes.
        QCOMPARE(w.offsetButton->referNamedAddressList(),
                 QStringLiteral("FEkEffect/kEffectParam7;FEkEffect/kEffectParam8"));
        // Which set is being edited is a matter of this window only, so the key has no word in the
        // unit.
        QVERIFY(w.btnEdit->namedAddress().isEmpty());
        QCOMPARE(w.rBtnLoopDegree->onValue(), 2);
        QCOMPARE(w.rBtnGoRevDegree->onValue(), 1);
        QCOMPARE(w.cRadioButtonImages16->onValue(), 2);
        QCOMPARE(w.cRadioButtonImages16->trigger(), CRadioButtonImages::buttonPush);
        QVERIFY(w.cRadioButtonImages18->clickFixed());
        QCOMPARE(w.rBtnClv->onValue(), 1);
    }

    void tabOrder()
    {
        // The focus chain is fixed when the form is built, so no unit is needed.
        FieldRotation w;
        const QList<QWidget*> order = {w.distanceDial, w.rratioEdit,  w.radiusEdit,
                                       w.stepDial,     w.degreeEdit,  w.stepEdit,
                                       w.offsetHEdit,  w.offsetVEdit, w.distanceEdit};
        // Compares each widget with its successor and stops one short of the end; what follows the
        // last widget is left open.
        for (int i = 0; i + 1 < order.size(); ++i)
            QCOMPARE(order.at(i)->nextInFocusChain(), order.at(i + 1));
    }

    void everyPictureDrawn()
    {
        FieldRotation w;
        // The radio keys: off, held, on, each of the key's size.
        for (CRadioButtonImages* b : w.findChildren<CRadioButtonImages*>())
            QCOMPARE(b->image().size(), QSize(b->width(), 3 * b->height()));
        // The round keys: idle, then each half or quarter lit.
        for (CCircleButton* b : {w.radiusButton, w.rratioButton, w.degreeButton})
            QCOMPARE(b->image().size(), QSize(66, 3 * 66));
        // Five frames, since this key has four quarters to light besides the idle picture: 66 by
        // 330.
        QCOMPARE(w.offsetButton->image().size(), QSize(66, 5 * 66));
        QCOMPARE(w.surrLinkButton->image().size(), QSize(32, 3 * 18));
        QCOMPARE(w.viewButton->image().size(), QSize(32, 3 * 30));
        // The speed faders: a whole fader a frame, one for each of the 128 speeds.
        for (CFaderImages* f :
             {w.radiusSpSlider, w.rratioSpSlider, w.offsetSpSlider, w.degreeSpSlider}) {
            QCOMPARE(f->thumbImage().width(), 110);
            QCOMPARE(f->frameCount(), 128);
        }
        // The knobs: 101 positions.
        for (CDialHighPrecision* k : {w.stepDial, w.distanceDial, w.divFDial, w.divRDial})
            QCOMPARE(k->pictures().value(0).size(), QSize(23, 101 * 23));
        QCOMPARE(w.surroundPanel->image().size(), QSize(118, 3 * 125));
        // The background is the texture of the frame's palette brush, so a picture that failed to
        // load would show as a null texture here.
        QVERIFY(!w.frame3->palette().brush(QPalette::Window).texture().isNull());
        QCOMPARE(w.frame3->palette().brush(QPalette::Window).texture().size(), QSize(889, 335));
    }

    void showsTheUnit()
    {
        // Set before the window opens, so what it shows must come from its first reading of the
        // unit and not from a later change report. Word 12 is the radius of key 1.
        setWords({{kDegree, 300},
                  {kStep, 7},
                  {kDistance, 0},
                  {kRadius, 0},
                  {kRratio, 10},
                  {kOffsetX, 63},
                  {kOffsetY, 126},
                  {12, 62},
                  {kRadiusSpeed, 64}});
        auto w = open();
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QCOMPARE(w->effectUnit(), kUnit);
        QCOMPARE(w->degreeEdit->text(), QStringLiteral("300"));
        // Word 7 is the entry for 45 degrees in the step table.
        QCOMPARE(w->stepEdit->text(), QStringLiteral("45"));
        QCOMPARE(w->distanceEdit->text(), QStringLiteral("OFF"));
        // The radius counts from 1.
        QCOMPARE(w->radiusEdit->text(), QStringLiteral("1"));
        QCOMPARE(w->radiusKey1Edit->text(), QStringLiteral("63"));
        QCOMPARE(w->rratioEdit->text(), QStringLiteral("1.11"));
        // 126 - 63 = 63 steps to the front.
        QCOMPARE(w->offsetVEdit->text(), QStringLiteral("F63"));
        QCOMPARE(w->radiusSpSlider->value(), 64);
        // The step reached the degree edit and both views.
        QCOMPARE(w->degreeEdit->lineStep(), 45);
        // A page is two steps: 2 * 45.
        QCOMPARE(w->degreeEdit->pageStep(), 90);
        QCOMPARE(w->fieldScope->degreeStep(), 45);
        QCOMPARE(w->prevScope->settings().degreeStep, 45);
        // A change at the console shows.
        QVERIFY(m_unit.consoleSets(kRratio, 16));
        QVERIFY(runHostLoopUntil([&] { return w->rratioEdit->text() == QLatin1String("3.33"); }));
        QCOMPARE(w->fieldScope->displayedRRatio(), 16);
    }

    void editKeys_data()
    {
        // "set" is the index into the test's keys[] array and the edit mode of the scope; the four
        // columns after it are word numbers, not values.
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("rratio");
        QTest::addColumn<int>("offsetX");
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<QString>("degree");
        // The degree texts are compared as shown, padded to three places: hence the two blanks
        // before the 0 of key 1.
        QTest::newRow("edit") << 0 << 5 << 6 << 7 << 8 << "123";
        QTest::newRow("key 1") << 1 << 12 << 16 << 20 << 21 << "  0";
        QTest::newRow("key 2") << 2 << 13 << 17 << 24 << 25 << "360";
    }
    void editKeys()
    {
        QFETCH(int, set);
        QFETCH(int, radius);
        QFETCH(int, rratio);
        QFETCH(int, offsetX);
        QFETCH(int, offsetY);
        QFETCH(QString, degree);
        // Each row fills only its own set's words, with values whose texts are checked below: 20
        // reads "21", 4 reads "0.50", X 70 is 7 right of 63 and Y 50 is 13 behind it.
        setWords({{kDegree, 123}, {radius, 20}, {rratio, 4}, {offsetX, 70}, {offsetY, 50}});
        auto w = open();
        // Away from the edit set and, for it, back again.
        CRadioButtonImages* keys[] = {w->btnEdit, w->btnKey1, w->btnKey2};
        // The edit key is already lit when the window opens, so its row goes by way of key 2;
        // otherwise nothing would have to change for the checks to hold.
        EffectUnitTest::click(keys[set == 0 ? 2 : set]);
        if (set == 0)
            EffectUnitTest::click(keys[0]);
        QVERIFY(keys[set]->isChecked());
        for (int other = 0; other < 3; ++other)
            QCOMPARE(keys[other]->isChecked(), other == set);
        QCOMPARE(w->fieldScope->editMode(), set);
        const auto address = [](int n) {
            return QStringLiteral("FEkEffect/kEffectParam%1").arg(n);
        };
        // Changing the set rebinds the same controls to other words; there is no separate round
        // key for each set.
        QCOMPARE(w->radiusEdit->namedAddress(), address(radius));
        QCOMPARE(w->radiusButton->namedAddress(), address(radius));
        QCOMPARE(w->rratioEdit->namedAddress(), address(rratio));
        QCOMPARE(w->rratioButton->namedAddress(), address(rratio));
        QCOMPARE(w->offsetHEdit->namedAddress(), address(offsetX));
        QCOMPARE(w->offsetVEdit->namedAddress(), address(offsetY));
        QCOMPARE(w->offsetButton->referNamedAddressList(),
                 address(offsetX) + QLatin1Char(';') + address(offsetY));
        // Each control shows its set's value at once.
        QCOMPARE(w->radiusEdit->text(), QStringLiteral("21"));
        QCOMPARE(w->rratioEdit->text(), QStringLiteral("0.50"));
        QCOMPARE(w->offsetHEdit->text(), QStringLiteral("R7"));
        QCOMPARE(w->offsetVEdit->text(), QStringLiteral("R13"));
        // The keys have no degree: the edit shows the end of the turn, unbound and in black.
        QCOMPARE(w->degreeEdit->text(), degree);
        QCOMPARE(w->degreeEdit->isEnabled(), set == 0);
        QCOMPARE(w->degreeButton->isEnabled(), set == 0);
        // An edit still bound while showing "  0" or "360" could carry that figure into the degree
        // word; the check of 123 at the end covers the same point.
        QCOMPARE(w->degreeEdit->namedAddress().isEmpty(), set != 0);
        QCOMPARE(w->degreeEdit->palette().color(QPalette::WindowText),
                 set == 0 ? QColor(174, 199, 255) : QColor(0, 0, 0));
        // A step of the round key reaches the set's word at the console, and only that word.
        m_unit.clearSent();
        QTest::mouseClick(w->radiusButton, Qt::LeftButton, Qt::NoModifier,
                          upperHalf(w->radiusButton));
        QVERIFY(sent(radius, 21));
        QVERIFY(consoleHas(radius, 21));
        // The top quarter of the key steps Y forward by one: 50 becomes 51.
        QTest::mouseClick(w->offsetButton, Qt::LeftButton, Qt::NoModifier, QPoint(33, 10));
        QVERIFY(consoleHas(offsetY, 51));
        // 5, 12 and 13 are the radius words of the three sets. The two not being edited must still
        // agree between console and editor after the clicks.
        for (int n : {5, 12, 13})
            if (n != radius)
                QCOMPARE(m_unit.consoleParam(n), m_unit.editorParam(n));
        QCOMPARE(m_unit.consoleParam(kDegree), 123);
    }

    // The arrow keys move the lit edit key as a click does, and the controls follow it.
    void arrowKeyMovesTheEditSet()
    {
        auto w = open();
        EffectUnitTest::click(w->btnKey1);
        QCOMPARE(w->fieldScope->editMode(), 1);
        // Key events go to the focused widget, and the arrow moves on from there: from key 1, Left
        // leads to the edit key.
        w->btnKey1->setFocus();
        QTest::keyClick(w->btnKey1, Qt::Key_Left);
        QVERIFY(w->btnEdit->isChecked());
        QVERIFY(!w->btnKey1->isChecked());
        QCOMPARE(w->fieldScope->editMode(), 0);
        QCOMPARE(w->radiusEdit->namedAddress(), QStringLiteral("FEkEffect/kEffectParam5"));
        QVERIFY(w->degreeEdit->isEnabled());
    }

    void roundKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The radius and ratio keys stop at their ends, so from and to are equal in those rows,
        // whereas the degree key wraps.
        QTest::newRow("radius up") << "radiusButton" << true << 0 << kRadius << 30 << 31;
        QTest::newRow("radius at its top") << "radiusButton" << true << 0 << kRadius << 62 << 62;
        QTest::newRow("radius at its bottom") << "radiusButton" << false << 0 << kRadius << 0 << 0;
        QTest::newRow("ratio at its top") << "rratioButton" << true << 0 << kRratio << 18 << 18;
        QTest::newRow("ratio down") << "rratioButton" << false << 0 << kRratio << 9 << 8;
        // The console keeps the degree on its step: the rows start on one.
        QTest::newRow("degree past 359") << "degreeButton" << true << 4 << kDegree << 350 << 0;
        // Step 4 is 10 degrees: 0 - 10 wraps to 350, as 350 + 10 wraps to 0 in the row before.
        QTest::newRow("degree below 0") << "degreeButton" << false << 4 << kDegree << 0 << 350;
        QTest::newRow("45 past 359") << "degreeButton" << true << 7 << kDegree << 315 << 0;
        // Step 10 is 120 degrees: 0 - 120 + 360 = 240.
        QTest::newRow("120 below 0") << "degreeButton" << false << 10 << kDegree << 0 << 240;
        QTest::newRow("one degree") << "degreeButton" << true << 0 << kDegree << 100 << 101;
    }
    void roundKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, upper);
        QFETCH(int, step);
        QFETCH(int, word);
        QFETCH(int, from);
        QFETCH(int, to);
        // The step goes first: a degree set under another step might not be one the console keeps.
        setWords({{kStep, step}, {word, from}});
        QVERIFY(m_unit.inStep());
        auto w = open();
        // Found by object name so that a data row can name its key before any window exists.
        auto* b = w->findChild<CCircleButton*>(key);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, upper ? upperHalf(b) : lowerHalf(b));
        QVERIFY(consoleHas(word, to));
        // The editor's own copy has to end on the same value, so a wrap or a stop is the same on
        // both sides.
        QCOMPARE(m_unit.editorParam(word), to);
    }

    void offsetKeyQuarters_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Y is already at its largest value, 126, so the click up must leave it there. In the
        // other rows one word moves by one and the other stays.
        QTest::newRow("up, at the front") << QPoint(33, 10) << 63 << 126;
        QTest::newRow("down") << QPoint(33, 58) << 63 << 125;
        QTest::newRow("left") << QPoint(8, 34) << 62 << 126;
        QTest::newRow("right") << QPoint(58, 34) << 64 << 126;
    }
    void offsetKeyQuarters()
    {
        QFETCH(QPoint, at);
        QFETCH(int, x);
        QFETCH(int, y);
        setWords({{kOffsetX, 63}, {kOffsetY, 126}});
        QVERIFY(m_unit.inStep());
        auto w = open();
        QTest::mouseClick(w->offsetButton, Qt::LeftButton, Qt::NoModifier, at);
        // Both words are checked in one poll: the quarter clicked must move its own word without
        // disturbing the other.
        QVERIFY(runHostLoopUntil([&] {
            return m_unit.editorParam(kOffsetX) == x && m_unit.editorParam(kOffsetY) == y;
        }));
        QVERIFY(m_unit.inStep());
    }

    void offsetKeyWithoutDirection()
    {
        setWords({{kOffsetX, 40}, {kOffsetY, 50}});
        auto w = open();
        // Must be registered before the call. It also makes the test fail if the warning does not
        // appear.
        QTest::ignoreMessage(QtWarningMsg,
                             "FieldRotation::offsetButtonSlot(int): Not implemented yet");
        // 5 stands for none of the four directions, so the slot warns and leaves both offsets
        // alone.
        w->offsetButtonSlot(5);
        QCOMPARE(w->offsetHEdit->value(), 40);
        QCOMPARE(w->offsetVEdit->value(), 50);
    }

    void typedValue_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        // A ratio that is not in the table settles on an entry that is: 1.2 becomes entry 10, and
        // the edit then shows that entry's "1.11", not the text typed.
        QTest::newRow("a ratio between two") << "rratioEdit"
                                             << "1.2" << kRratio << 10 << "1.11";
        QTest::newRow("a ratio of the table") << "rratioEdit"
                                              << "3.33" << kRratio << 16 << "3.33";
        QTest::newRow("distance off") << "distanceEdit"
                                      << "off" << kDistance << 0 << "OFF";
        // Fractions are cut, not rounded: 7.9 gives 7. In the next row, 25 is held to the largest
        // distance, 10.
        QTest::newRow("distance cut") << "distanceEdit"
                                      << "7.9" << kDistance << 7 << "7";
        QTest::newRow("distance beyond") << "distanceEdit"
                                         << "25" << kDistance << 10 << "10";
        // 44 lies between entries 6 (30 degrees) and 7 (45) and takes the lower one, although 45
        // is nearer.
        QTest::newRow("a step rounded down") << "stepEdit"
                                             << "44" << kStep << 6 << "30";
        // The typed figure counts from 1, so 63 is stored as 62.
        QTest::newRow("radius from 1") << "radiusEdit"
                                       << "63" << kRadius << 62 << "63";
        // 63 - 10 = 53; the letter gives the side of the centre.
        QTest::newRow("offset to the left") << "offsetHEdit"
                                            << "L10" << kOffsetX << 53 << "L10";
    }
    void typedValue()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(int, word);
        QFETCH(int, value);
        QFETCH(QString, shown);
        // Every word starts on a value that no row expects for it, so a match at the console can
        // only come from the typed text.
        setWords({{kRratio, 3}, {kDistance, 5}, {kStep, 2}, {kRadius, 10}, {kOffsetX, 63}});
        auto w = open();
        auto* e = w->findChild<CEditSlider*>(edit);
        QVERIFY(e);
        typeInto(e, text);
        QVERIFY(consoleHas(word, value));
        // The text is awaited separately, since the edit must return to the form of the stored
        // value, such as "OFF" for a typed "off".
        QVERIFY(runHostLoopUntil([&] { return e->text() == shown; }));
    }

    void textNotANumberChangesNothing()
    {
        setWords({{kRratio, 3}});
        auto w = open();
        // Cleared after opening, so that the messages of setWords() and of the opening do not
        // count against the edit.
        m_unit.clearSent();
        typeInto(w->rratioEdit, QStringLiteral("1.2."));
        // There is no event to wait for when nothing should happen, so the loop runs for a fixed
        // time in which a wrong message could still show up.
        runHostLoopFor(50);
        QCOMPARE(m_unit.editorParam(kRratio), 3);
        QVERIFY(m_unit.sent().empty());
    }

    void draggedSpeed()
    {
        setWords({{kRadiusSpeed, 0}});
        auto w = open();
        CFaderImages* f = w->radiusSpSlider;
        // The drag must start from a thumb at the left end, so the fader has to show speed 0
        // before the mouse touches it.
        QVERIFY(runHostLoopUntil([&] { return f->value() == 0; }));
        // Hovering shows the speed's indicator; the drag carries it to the top speed.
        QTest::mouseMove(f, QPoint(6, 6));
        QTest::mousePress(f, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QVERIFY(w->radiusSpIndicator->isVisible());
        // Moves in small steps, as a hand would, from x = 16 to 126; the release then falls on the
        // last point, so it adds no movement of its own.
        for (int x = 16; x <= 126; x += 10)
            QTest::mouseMove(f, QPoint(x, 6));
        QTest::mouseRelease(f, Qt::LeftButton, Qt::NoModifier, QPoint(126, 6));
        QVERIFY(consoleHas(kRadiusSpeed, 127));
        QVERIFY(sent(kRadiusSpeed, 127));
    }

    void speedIndicatorTexts_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("text");
        // The text is the word minus 64, with a sign except at 0: 0 gives "-64" and 127 gives
        // "+63".
        QTest::newRow("centre") << 64 << "0";
        QTest::newRow("slowest back") << 0 << "-64";
        QTest::newRow("fastest") << 127 << "+63";
    }
    void speedIndicatorTexts()
    {
        QFETCH(int, speed);
        QFETCH(QString, text);
        FieldRotation w;
        // The indicators take the speed texts from the window.
        for (CIndicator* d :
             {w.radiusSpIndicator, w.rratioSpIndicator, w.offsetSpIndicator, w.degreeSpIndicator}) {
            // Set directly on the indicator, so the text is checked without a unit or a drag.
            d->setValue(speed);
            QCOMPARE(d->valueText(), text);
        }
    }

    void surroundMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("rear");
        QTest::newRow("stereo") << 0 << false;
        QTest::newRow("3-1") << 1 << false;
        QTest::newRow("5.1") << 2 << false;
        QTest::newRow("6.1") << 3 << true;
    }
    void surroundMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, rear);
        auto w = open();
        // Moves to a different mode first, 5.1 for the 6.1 row and 6.1 for the rest, so that the
        // write being tested is a real change even if the unit was already in that mode.
        writeModel(m_unit.server(), kSurroundModeElement, 0, 0, mode == 3 ? 2 : 3);
        // Gives the first change time to arrive before the second one is written.
        runHostLoopFor(20);
        writeModel(m_unit.server(), kSurroundModeElement, 0, 0, mode);
        QVERIFY(runHostLoopUntil([&] { return w->fieldScope->surroundMode() == mode; }));
        QCOMPARE(int(w->surroundPanel->sorroundMode()), mode);
        // The list names its type because the three widgets are of different classes.
        for (QWidget* c :
             std::initializer_list<QWidget*>{w->surrLinkButton, w->divRDial, w->divREdit})
            QCOMPARE(c->isVisible(), rear);
        // The front divergence controls belong to every mode.
        QVERIFY(w->divFDial->isVisible());
        QVERIFY(w->divFEdit->isVisible());
    }

    void busAssignmentAppliesTheModeAgain()
    {
        // Written before opening, so that the window starts in 6.1 with its rear controls visible.
        writeModel(m_unit.server(), kSurroundModeElement, 0, 0, 3);
        auto w = open();
        QVERIFY(w->surrLinkButton->isVisible());
        // The button and the scope are put out of step with 6.1 by hand. The mode itself does not
        // change again, so only the bus assignment's report can restore them.
        w->surrLinkButton->hide();
        w->fieldScope->setSurrMode(0);
        // Read first so that the write is sure to change the value: 0 becomes 1, and anything else
        // becomes 0.
        const int before = m_unit.server().getIndParam(kSetupSurrBusAssign, 2, 5);
        writeModel(m_unit.server(), kSetupSurrBusAssign, 2, 5, before == 0 ? 1 : 0);
        QVERIFY(runHostLoopUntil([&] { return w->surrLinkButton->isVisible(); }));
        QCOMPARE(w->fieldScope->surroundMode(), 3);
    }

    // The link lamp shows the link word, whatever came first: the word changed while the lamp
    // was hidden in 5.1, or the mode changed to 6.1 before the word.
    void linkLampShowsTheWord_data()
    {
        QTest::addColumn<bool>("wordFirst");
        QTest::newRow("word, then 6.1") << true;
        QTest::newRow("6.1, then word") << false;
    }
    void linkLampShowsTheWord()
    {
        QFETCH(bool, wordFirst);
        // 5.1 hides the lamp, which lets the first row change its word while it is out of sight.
        writeModel(m_unit.server(), kSurroundModeElement, 0, 0, 2);
        setWords({{29, 0}});
        auto w = open();
        QVERIFY(!w->surrLinkButton->isVisible());
        QVERIFY(!w->surrLinkButton->isChecked());
        // Shared by both orders. A QVERIFY failing in a lambda leaves only the lambda, but the
        // failure still counts for the test.
        const auto word = [&] { QVERIFY(m_unit.consoleSets(29, 1)); };
        const auto mode = [&] {
            writeModel(m_unit.server(), kSurroundModeElement, 0, 0, 3);
            QVERIFY(runHostLoopUntil([&] { return w->surrLinkButton->isVisible(); }));
        };
        if (wordFirst) {
            word();
            mode();
        } else {
            mode();
            word();
        }
        // Polled because in the second row the word is the last thing to change and its report may
        // still be on the way.
        QVERIFY(runHostLoopUntil([&] { return w->surrLinkButton->isChecked(); }));
        QVERIFY(w->surrLinkButton->isVisible());
    }

    // A mode this editor does not know leaves no rear control showing because an earlier
    // report happened to be 6.1.
    void unknownSurroundModeShowsNoRearControls()
    {
        // A server of the test's own, whose mode can be set to a number outside the four known
        // ones.
        SurroundModeServer server;
        std::vector<std::uint8_t> record;
        {
            // Holds the server's lock while its memory is read and loaded; the inner block
            // releases it before the window is opened on the server.
            QMutexLocker<TMemAPI> guard(&server);
            QVERIFY(SurroundUnitLoad::sceneRecordWithType(
                *server.memory(), kUnit, SurroundUnitLoad::kFieldRotation, &record));
            QVERIFY(SurroundUnitLoad::loadAsFileDoes(*server.memory(), record));
        }
        server.mode = 3;
        auto w = open(server);
        QCOMPARE(w->state(), EffectEditorFrame::Enabled);
        QVERIFY(w->surrLinkButton->isVisible());
        server.mode = 7;
        // Called directly because the mode was changed by assigning the server's field, not by a
        // model write as in the other tests.
        w->surroundModeChanged(0);
        QVERIFY(!w->surrLinkButton->isVisible());
        QVERIFY(!w->divRDial->isVisible());
        QVERIFY(!w->divREdit->isVisible());
        QVERIFY(w->divFDial->isVisible());
        // The window must go before the local server does at the end of this function, which is
        // earlier than cleanup() would delete it.
        delete w.data();
    }

    void openedOnAUnitWithoutIt()
    {
        // Unit 2 holds what the console started with; a saved layout asks for the field
        // rotation there.
        QVERIFY(m_unit.editorType(2) != SurroundUnitFixture::kFieldRotation);
        QPointer<FieldRotation> w = open(m_unit.server(), 2);
        // A window that had asked for its own deletion on finding no effect would vanish here, and
        // the guarded pointer would then be null in the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runHostLoopFor(50);
        QVERIFY(w);
        QCOMPARE(w->state(), EffectEditorFrame::NotLoaded);
        auto* notice =
            w->findChild<QLabel*>(QLatin1String(EffectEditorFrame::kNotLoadedNoticeName));
        QVERIFY(notice && notice->isVisible());
        // The notice counts units from 1, so index 2 is Unit 3.
        QCOMPARE(notice->text(), QStringLiteral("Field Rotation is not loaded in Unit 3."));
        // The controls are hidden along with the frame, so none can be used for an effect that is
        // not there.
        QVERIFY(!w->frame3->isVisible());
        // The effect arrives in the unit, as a file opened with it: the window is live.
        QVERIFY(m_unit.load(2, SurroundUnitFixture::kFieldRotation));
        // The same window has to come alive without being opened again: the notice goes and the
        // frame returns.
        QVERIFY(runHostLoopUntil([&] { return w->state() == EffectEditorFrame::Enabled; }));
        QVERIFY(!notice->isVisible());
        QVERIFY(w->frame3->isVisible());
    }
};

// Supplies the program's main. The moc output is included after it because the Q_OBJECT class is
// declared in a source file, not in a header.
APPSERVER_TEST_MAIN(tst_FieldRotation)
#include "tst_fieldrotation.moc"
