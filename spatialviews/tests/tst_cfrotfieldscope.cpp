// The field-rotation scope on a unit that holds the field rotation, against the emulated
// console: what it shows of the unit's words, where its handles and speakers lie, what each drag
// and arrow key writes at the console, and its binding.
#include "SurroundUnitFixture.h"

#include "spatialviews/CCircleDegreeAnimation.h"
#include "spatialviews/CFrotFieldScope.h"
#include "spatialviews/CLineStretchAnimation.h"
#include "spatialviews/FrotGeometry.h"

#include "server/CSimpleNotifier.h"
#include "server/TParamInfo.h"

#include <QBuffer>
#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kUnit = 1;

// The scope's words, by effect parameter.
constexpr int kDegree = 1;
constexpr int kDegreeStep = 2;
constexpr int kRadius = 5;
constexpr int kRRatio = 6;
constexpr int kOffsetX = 7;
constexpr int kOffsetY = 8;
constexpr int kRunMode = 9;
constexpr int kKey1Radius = 12;
constexpr int kKey1RRatio = 16;
constexpr int kKey1OffsetX = 20;
constexpr int kKey1OffsetY = 21;
constexpr int kRotationMode = 30;

} // namespace

// The unit and the scope, or the end of the test when they could not be set up.
#define START(...)                                                                                 \
    do {                                                                                           \
        start(__VA_ARGS__);                                                                        \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class tst_CFrotFieldScope : public QObject
{
    Q_OBJECT

    SurroundUnitFixture m_unit;
    std::unique_ptr<CFrotFieldScope> m_scope;
    // The buttons held between a press and its release, which every move carries.
    Qt::MouseButtons m_held = Qt::NoButton;

    // The unit with the field rotation and these words, the scope bound to it and painted.
    void start(int radius, int ratio, int x, int y, int degree)
    {
        QVERIFY(m_unit.init(kUnit, SurroundUnitFixture::kFieldRotation));
        // Step 1 degree: the model keeps the degree on the DEG STEP grid.
        m_unit.modelSets(kDegreeStep, 0);
        m_unit.modelSets(kRadius, radius);
        m_unit.modelSets(kRRatio, ratio);
        m_unit.modelSets(kOffsetX, x);
        m_unit.modelSets(kOffsetY, y);
        m_unit.modelSets(kDegree, degree);
        m_unit.modelSets(kRotationMode, 0);
        QCOMPARE(m_unit.editorParam(kRadius), radius);
        QCOMPARE(m_unit.editorParam(kRRatio), ratio);
        QCOMPARE(m_unit.editorParam(kOffsetX), x);
        QCOMPARE(m_unit.editorParam(kOffsetY), y);
        QCOMPARE(m_unit.editorParam(kDegree), degree);
        m_scope = std::make_unique<CFrotFieldScope>(nullptr, "fieldScope");
        m_scope->setGeometry(0, 0, 312, 312);
        m_scope->show();
        m_unit.server().assignServerChannel(m_scope.get(), kUnit);
        paint();
    }
    void paint() { m_scope->grab(); }

    // The scope keeps the pointer one pixel left and three above the event: these take the
    // point the scope is to keep.
    void send(QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::NoButton)
    {
        const QPointF pos(at + QPoint(1, 3));
        if (type == QEvent::MouseButtonPress)
            m_held |= button;
        else if (type == QEvent::MouseButtonRelease)
            m_held &= ~Qt::MouseButtons(button);
        QMouseEvent e(type, pos, m_scope->mapToGlobal(pos), button, m_held, Qt::NoModifier);
        QApplication::sendEvent(m_scope.get(), &e);
    }
    void move(const QPoint& at) { send(QEvent::MouseMove, at); }
    void press(const QPoint& at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void release(const QPoint& at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton); }
    // A key pressed on the scope: whether the scope took it.
    bool key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(m_scope.get(), &e);
        return e.isAccepted();
    }
    QPoint handleCentre(int handle) const { return m_scope->handlePosition(handle) + QPoint(5, 5); }
    // Onto a handle and down: the scope holds it.
    void grabHandle(int handle)
    {
        const QPoint at = handleCentre(handle);
        move(at);
        QVERIFY(m_scope->hovered(handle));
        press(at);
        QVERIFY(m_scope->pressed(handle));
    }
    bool sentChange(int n, int value)
    {
        const auto sent = m_unit.sent();
        return std::find(sent.begin(), sent.end(), m_unit.paramChange(n, value)) != sent.end();
    }
    // The word written in the editor, sent, and held at the console.
    void written(int n, int value)
    {
        QCOMPARE(m_unit.editorParam(n), value);
        QVERIFY(runHostLoopUntil([&] { return m_unit.consoleParam(n) == value; }));
        QVERIFY2(sentChange(n, value),
                 qPrintable(QStringLiteral("param %1 = %2").arg(n).arg(value)));
    }

private slots:
    void initTestCase() { SurroundUnitFixture::initTestCase(); }
    void cleanup()
    {
        m_held = Qt::NoButton;
        m_scope.reset();
        m_unit.cleanup();
    }

    void startsAsTheEditorNeedsIt();
    void displaysTheStoredWords_data();
    void displaysTheStoredWords();
    void fieldAndHandlesLieWhereTheWordsSay();
    void degreeHandleInEveryQuadrant_data();
    void degreeHandleInEveryQuadrant();
    void virtualSpeakers_data();
    void virtualSpeakers();
    void keyModesShowTheirOwnSet();
    void degreeLineAndOutlineColours();
    void parameterChangeMovesTheHandle();
    void rebindingReplacesTheNotifiers();
    void rebindingToAChannelNotServedDropsTheNotifiers();
    void outlinesCoverTheirPixels();
    void copyWritesTheEditModesWords();
    void runModeRepaintsOnTheDataTimer();
    void pointerInsideTheScope_data();
    void pointerInsideTheScope();
    void tinyFieldHoversTheRadiusHandleFirst();
    void leaveClearsHoverAndPress();
    void releaseAfterLeavingEndsTheDrag();
    void hoverPlaysTheHandlesGuides();
    void offsetDragWritesBothWords();
    void offsetDragStopsAtTheEdge();
    void radiusDrag_data();
    void radiusDrag();
    void rRatioDragKeepsTheOtherExtent();
    void degreeDragSnapsToTheStep_data();
    void degreeDragSnapsToTheStep();
    void degreeDragThroughTheConstantSpeedTables();
    void degreeHandleInKeyModesIsInert();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysWithoutAHeldHandleDoNothing();
    void unusedKeysGoOnToTheEditor_data();
    void unusedKeysGoOnToTheEditor();
    void rRatioArrowKeysStopAfterThirtySteps();
    void scopeMaskClipsAtTheScopeRadius();
};

void tst_CFrotFieldScope::startsAsTheEditorNeedsIt()
{
    CFrotFieldScope scope(nullptr, "fieldScope");
    QCOMPARE(scope.objectName(), QStringLiteral("fieldScope"));
    QCOMPARE(scope.degreeStep(), 1);
    QCOMPARE(scope.editMode(), 0);
    QVERIFY(scope.virtualSpeakersShown());
    QCOMPARE(scope.displayedRadius(), 1);
    QCOMPARE(scope.displayedRRatio(), 0);
    QCOMPARE(scope.lastPointer(), QPoint(298, 298));
    QCOMPARE(scope.focusPolicy(), Qt::ClickFocus);
    QVERIFY(scope.hasMouseTracking());
    QCOMPARE(scope.namedAddress(), QStringLiteral("FEkEffect/"));
    QCOMPARE(scope.degreeAnimation()->colour(), QColor(255, 255, 0));
    // Unbound, it paints the plain background and nothing of the field.
    scope.resize(312, 312);
    const QImage image = scope.grab().toImage();
    QCOMPARE(image.pixelColor(158, 159), image.pixelColor(5, 5));
}

void tst_CFrotFieldScope::displaysTheStoredWords_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("shownRadius");
    QTest::addColumn<int>("shownX");
    QTest::addColumn<int>("shownY");
    QTest::newRow("largest") << 62 << 126 << 126 << 63 << 63 << 63;
    QTest::newRow("smallest") << 0 << 0 << 0 << 1 << -63 << -63;
    QTest::newRow("middle") << 29 << 63 << 70 << 30 << 0 << 7;
}

void tst_CFrotFieldScope::displaysTheStoredWords()
{
    QFETCH(int, radius);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, shownRadius);
    QFETCH(int, shownX);
    QFETCH(int, shownY);
    START(radius, 4, x, y, 123);
    QCOMPARE(m_scope->displayedRadius(), shownRadius);
    QCOMPARE(m_scope->displayedRRatio(), 4);
    QCOMPARE(m_scope->displayedOffsetX(), shownX);
    QCOMPARE(m_scope->displayedOffsetY(), shownY);
    QCOMPARE(m_scope->displayedDegree(), 123);
}

void tst_CFrotFieldScope::fieldAndHandlesLieWhereTheWordsSay()
{
    // Radius 30 (stored 29), a circle, offset (15, -6), degree 0.
    START(29, 9, 63 + 15, 63 - 6, 0);
    // Centre (158 + trunc(15 * 4/3), 159 - trunc(-6 * 4/3)); semi-axes trunc(30 * 4/3 + 0.5).
    QCOMPARE(m_scope->fieldCentre(), QPoint(178, 167));
    QCOMPARE(m_scope->semiAxisA(), 40);
    QCOMPARE(m_scope->semiAxisB(), 40);
    // The 45-degree point: trunc(40 * 40 / sqrt(3200)) = 28; hit squares from centre - (5, 5).
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RadiusUpperRight), QPoint(201, 134));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RadiusUpperLeft), QPoint(145, 134));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RadiusLowerLeft), QPoint(145, 190));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RadiusLowerRight), QPoint(201, 190));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::OffsetHandle), QPoint(173, 162));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RRatioRight), QPoint(213, 162));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RRatioLeft), QPoint(133, 162));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RRatioBottom), QPoint(173, 202));
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RRatioTop), QPoint(173, 122));
    // Degree 0: half way up to the top of the ellipse.
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::DegreeHandle), QPoint(173, 142));
    // The guides' far ends: the diagonals through the centre to the scope's sides.
    QCOMPARE(m_scope->guidePoint(CFrotFieldScope::GuideUpperRight), QPoint(312, 167 - 134));
    QCOMPARE(m_scope->guidePoint(CFrotFieldScope::GuideLowerLeft), QPoint(0, 167 + 178));
    QCOMPARE(m_scope->guidePoint(CFrotFieldScope::GuideTop), QPoint(178, 5));
    QCOMPARE(m_scope->guidePoint(CFrotFieldScope::GuideRight), QPoint(312, 167));
}

void tst_CFrotFieldScope::degreeHandleInEveryQuadrant_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("degree");
    QTest::addColumn<QPoint>("position");
    // Radius 30 wide (ratio 14: Rcx 1.0, Rcy 0.5): A = trunc(40.5) = 40, B = trunc(20.5) = 20,
    // centre (158, 159). The handle lies at (trunc(cx + dx/2 - 5), trunc(cy - dy/2 - 5)).
    const double d45 = 800 / std::sqrt(2000.0) / 2; // 8.94
    QTest::newRow("up") << 14 << 0 << QPoint(153, 159 - 10 - 5);
    // At 90 the vertical part is tiny but positive: 159 - 5 - tiny truncates to 153.
    QTest::newRow("right") << 14 << 90 << QPoint(158 + 20 - 5, 153);
    QTest::newRow("down") << 14 << 180 << QPoint(153, 159 + 10 - 5);
    QTest::newRow("left") << 14 << 270 << QPoint(158 - 20 - 5, 153);
    QTest::newRow("upper right") << 14 << 45 << QPoint(int(158 + d45 - 5), int(159 - d45 - 5));
    QTest::newRow("lower right") << 14 << 135 << QPoint(int(158 + d45 - 5), int(159 + d45 - 5));
    QTest::newRow("lower left") << 14 << 225 << QPoint(int(158 - d45 - 5), int(159 + d45 - 5));
    QTest::newRow("upper left") << 14 << 315 << QPoint(int(158 - d45 - 5), int(159 - d45 - 5));
}

void tst_CFrotFieldScope::degreeHandleInEveryQuadrant()
{
    QFETCH(int, ratio);
    QFETCH(int, degree);
    QFETCH(QPoint, position);
    START(29, ratio, 63, 63, degree);
    QCOMPARE(m_scope->semiAxisA(), 40);
    QCOMPARE(m_scope->semiAxisB(), 20);
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::DegreeHandle), position);
}

void tst_CFrotFieldScope::virtualSpeakers_data()
{
    QTest::addColumn<int>("surround");
    QTest::addColumn<int>("speakers");
    QTest::newRow("stereo shows 5.1") << 0 << 5;
    QTest::newRow("3-1") << 1 << 4;
    QTest::newRow("5.1") << 2 << 5;
    QTest::newRow("6.1") << 3 << 6;
}

void tst_CFrotFieldScope::virtualSpeakers()
{
    QFETCH(int, surround);
    QFETCH(int, speakers);
    // Radius 30 circle at the centre, turned by 30 degrees.
    START(29, 9, 63, 63, 30);
    m_scope->setSurrMode(surround);
    paint();
    QCOMPARE(m_scope->speakerPositions().size(), speakers);
    // The front-left speaker (330) turned by 30 stands straight up on the ring of 40.5 + 9,
    // facing down (frame 180): top-left (158 - 12, trunc(159 - 49.5 - 12)).
    QCOMPARE(m_scope->speakerPositions().at(0), QPoint(146, 97));
    QCOMPARE(m_scope->speakerFrames().at(0), 180);
    // The front-right one (30) at 60 degrees faces 240.
    QCOMPARE(m_scope->speakerFrames().at(1), 240);
    const QPointF at = ellipseDirectionPoint(49.5, 49.5, 60);
    QCOMPARE(m_scope->speakerPositions().at(1),
             QPoint(int(158 + at.x() - 12), int(159 - at.y() - 12)));
    m_scope->virtSpViewChg(false);
    paint();
    QVERIFY(m_scope->speakerPositions().isEmpty());
}

void tst_CFrotFieldScope::keyModesShowTheirOwnSet()
{
    START(29, 9, 63, 63, 200);
    m_unit.modelSets(kKey1Radius, 10);
    m_unit.modelSets(kKey1RRatio, 3);
    m_unit.modelSets(kKey1OffsetX, 100);
    m_unit.modelSets(kKey1OffsetY, 20);
    m_scope->setEditMode(1);
    QCOMPARE(m_scope->displayedRadius(), 11);
    QCOMPARE(m_scope->displayedRRatio(), 3);
    QCOMPARE(m_scope->displayedOffsetX(), 37);
    QCOMPARE(m_scope->displayedOffsetY(), -43);
    // The keys hold no rotation: the line points straight up and no degree handle is drawn.
    QCOMPARE(m_scope->displayedDegree(), 0);
    // A change of the current set no longer moves the field; one of key 1 does.
    m_unit.modelSets(kRadius, 50);
    QCOMPARE(m_scope->displayedRadius(), 11);
    m_unit.modelSets(kKey1Radius, 12);
    QCOMPARE(m_scope->displayedRadius(), 13);
    m_scope->setEditMode(0);
    QCOMPARE(m_scope->displayedRadius(), 51);
    QCOMPARE(m_scope->displayedDegree(), 200);
    // A mode beyond the three sets is ignored.
    m_scope->setEditMode(3);
    QCOMPARE(m_scope->editMode(), 0);
}

namespace {

// Whether a colour lies in the 5 x 5 pixels around a point.
bool colourNear(const QImage& image, const QPoint& at, const QColor& colour)
{
    for (int y = at.y() - 2; y <= at.y() + 2; ++y)
        for (int x = at.x() - 2; x <= at.x() + 2; ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

void tst_CFrotFieldScope::degreeLineAndOutlineColours()
{
    const QColor line(174, 199, 255);
    const QColor outline(175, 170, 227);
    const QColor yellow(255, 255, 0);
    // A circle of radius 30 in the middle turned to 90: the degree line runs to the right.
    START(29, 9, 63, 63, 90);
    QImage image = m_scope->grab().toImage();
    QVERIFY(colourNear(image, QPoint(158 + 20, 158), line));
    QVERIFY(!colourNear(image, QPoint(157, 159 - 20), line));
    // The outline at its top, trunc(159 - 40.5).
    QVERIFY(colourNear(image, QPoint(158, 119), outline));
    // In a key mode the line points straight up: the keys hold no rotation.
    m_unit.modelSets(kKey1Radius, 29);
    m_unit.modelSets(kKey1RRatio, 9);
    m_unit.modelSets(kKey1OffsetX, 63);
    m_unit.modelSets(kKey1OffsetY, 63);
    m_scope->setEditMode(1);
    image = m_scope->grab().toImage();
    QVERIFY(colourNear(image, QPoint(157, 159 - 20), line));
    QVERIFY(!colourNear(image, QPoint(158 + 20, 158), line));
    m_scope->setEditMode(0);
    // The offset handle under the pointer lights the outline and the line (the outline taken
    // at 20 degrees, (158 + 40.5 sin 20, 159 - 40.5 cos 20), clear of the handles).
    const QPoint outlineAt20(172, 121);
    move(QPoint(158, 159));
    QVERIFY(m_scope->hovered(CFrotFieldScope::OffsetHandle));
    image = m_scope->grab().toImage();
    QVERIFY(colourNear(image, outlineAt20, yellow));
    QVERIFY(!colourNear(image, outlineAt20, outline));
    // (Between the degree handle, drawn half way, and the right R-ratio handle.)
    QVERIFY(colourNear(image, QPoint(158 + 32, 158), yellow));
    // The editor's radius control lights the outline alone.
    move(QPoint(100, 60));
    m_scope->mOverRadiBtnSlot(true);
    image = m_scope->grab().toImage();
    QVERIFY(colourNear(image, outlineAt20, yellow));
    QVERIFY(colourNear(image, QPoint(158 + 32, 158), line));
    m_scope->mOverRadiBtnSlot(false);
    image = m_scope->grab().toImage();
    QVERIFY(colourNear(image, outlineAt20, outline));
    QVERIFY(!colourNear(image, outlineAt20, yellow));
}

void tst_CFrotFieldScope::parameterChangeMovesTheHandle()
{
    START(29, 9, 63, 63, 0);
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::OffsetHandle), QPoint(153, 154));
    // Changed at the console: x offset +12 is 16 pixels right, y offset +3 is 4 up.
    QVERIFY(m_unit.consoleSets(kOffsetX, 63 + 12));
    QVERIFY(m_unit.consoleSets(kOffsetY, 63 + 3));
    paint();
    QCOMPARE(m_scope->displayedOffsetX(), 12);
    QCOMPARE(m_scope->displayedOffsetY(), 3);
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::OffsetHandle), QPoint(169, 150));
    QVERIFY(m_unit.consoleSets(kRadius, 44));
    paint();
    QCOMPARE(m_scope->semiAxisA(), 60); // trunc(45 * 4/3 + 0.5)
    QCOMPARE(m_scope->handlePosition(CFrotFieldScope::RRatioRight), QPoint(158 + 16 + 60 - 5, 150));
}

void tst_CFrotFieldScope::rebindingReplacesTheNotifiers()
{
    START(29, 9, 63, 63, 0);
    QCOMPARE(m_scope->notifiers(0).size(), 5);
    QCOMPARE(m_scope->notifiers(1).size(), 4);
    QCOMPARE(m_scope->notifiers(2).size(), 4);
    QCOMPARE(m_scope->notifiers(3).size(), 2);
    const QPointer<CSimpleNotifier> first = m_scope->notifiers(0).first();
    m_unit.server().assignServerChannel(m_scope.get(), kUnit);
    QVERIFY(first.isNull());
    QCOMPARE(m_scope->findChildren<CSimpleNotifier*>().size(), 15);
    // Each change reaches the scope once.
    int calls = 0;
    for (CSimpleNotifier* n : m_scope->notifiers(0))
        connect(n, &CSimpleNotifier::valueChanged, this, [&calls] { ++calls; });
    m_unit.modelSets(kRadius, 33);
    QCOMPARE(calls, 1);
    QCOMPARE(m_scope->displayedRadius(), 34);
}

void tst_CFrotFieldScope::rebindingToAChannelNotServedDropsTheNotifiers()
{
    START(29, 9, 63, 63, 0);
    const QPointer<CSimpleNotifier> first = m_scope->notifiers(0).first();
    QCOMPARE(m_scope->findChildren<CSimpleNotifier*>().size(), 15);
    // Channel 200 lies beyond every effect unit: the scope is bound to nothing there.
    m_unit.server().assignServerChannel(m_scope.get(), 200);
    QVERIFY(first.isNull());
    QVERIFY(m_scope->findChildren<CSimpleNotifier*>().isEmpty());
    for (int list = 0; list < 4; ++list)
        QVERIFY(m_scope->notifiers(list).isEmpty());
    // The unit's changes no longer reach it.
    m_unit.modelSets(kRadius, 33);
    QCOMPARE(m_scope->displayedRadius(), 30);
}

namespace {

// The bounding rectangle of the pixels of a colour, those within skip left out.
QRect colourBounds(const QImage& image, const QColor& colour, const QList<QRect>& skip = {})
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour &&
                std::none_of(skip.begin(), skip.end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

void tst_CFrotFieldScope::outlinesCoverTheirPixels()
{
    // A circle of radius 30 in the middle turned to 45: rx = ry = 30 * 4/3 + 0.5 = 40.5.
    START(29, 9, 63, 63, 45);
    // The field: from trunc(158 - 40.5), trunc(159 - 40.5), trunc(81) + 1 = 82 pixels across,
    // 117 to 198 and 118 to 199. Its 2-pixel pen straddles that outline: one pixel outside it
    // at the left and top, the outline's last pixel at the right and bottom.
    QImage image = m_scope->grab().toImage();
    QCOMPARE(colourBounds(image, QColor(175, 170, 227)), QRect(116, 117, 83, 83));
    // On the degree handle, once its circle has grown: the half-size outline A by B = 40 by
    // 40 from (158 - 20, 159 - 20), the handles' pictures (the degree one on that outline at
    // 45) left out.
    move(handleCentre(CFrotFieldScope::DegreeHandle));
    QVERIFY(m_scope->hovered(CFrotFieldScope::DegreeHandle));
    QTRY_VERIFY(!m_scope->degreeAnimation()->isPlaying());
    image = m_scope->grab().toImage();
    QList<QRect> handles;
    for (int k = 0; k < CFrotFieldScope::HandleCount; ++k)
        handles << QRect(m_scope->handlePosition(k) - QPoint(2, 2), QSize(15, 15));
    QCOMPARE(colourBounds(image, QColor(255, 255, 0), handles), QRect(138, 139, 40, 40));
    // Turned to 180 with the editor's degree control under the pointer: the arc on the circle
    // of the smaller semi-axis, 40 by 40 from (138, 139), swept from 89 degrees round the right
    // to the bottom (the upright guide and the degree line on x = 158 left out). It keeps to
    // that square: at its top row, and at the right within the pixel its curve reaches there.
    move(QPoint(100, 60));
    QTRY_VERIFY(!m_scope->degreeAnimation()->isPlaying());
    m_unit.modelSets(kDegree, 180);
    m_scope->mOverDegBtnSlot(true);
    image = m_scope->grab().toImage();
    const QRect arc = colourBounds(image, QColor(100, 110, 50), {QRect(0, 0, 160, 312)});
    QCOMPARE(arc.top(), 139);
    QVERIFY2(QRect(138, 139, 40, 40).contains(arc) && arc.right() >= 176,
             qPrintable(QStringLiteral("right %1, bottom %2").arg(arc.right()).arg(arc.bottom())));
}

void tst_CFrotFieldScope::copyWritesTheEditModesWords()
{
    START(29, 9, 70, 80, 12);
    for (int mode : {0, 1}) {
        m_scope->setEditMode(mode);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        m_scope->copyParameters(out, 0);
        buffer.seek(0);
        QDataStream in(&buffer);
        QList<int> values;
        while (!in.atEnd()) {
            TParamInfoReader record(&in);
            if (!record.ok())
                break;
            values.append(int(record.value));
        }
        if (mode == 0)
            QCOMPARE(values, (QList<int>{29, 9, 70, 80, 12}));
        else
            QCOMPARE(values.size(), 4);
    }
}

void tst_CFrotFieldScope::runModeRepaintsOnTheDataTimer()
{
    START(29, 9, 63, 63, 0);
    const QTimer* timer = m_scope->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    m_unit.modelSets(kRunMode, 1);
    QCOMPARE(m_scope->runMode(), 1);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 45);
    m_unit.modelSets(kRunMode, 0);
    QVERIFY(!timer->isActive());
}

void tst_CFrotFieldScope::pointerInsideTheScope_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << QPoint(158, 159) << true;
    QTest::newRow("148 right") << QPoint(158 + 148, 159) << true;
    QTest::newRow("149 down") << QPoint(158, 159 + 149) << false;
    QTest::newRow("corner") << QPoint(2, 2) << false;
}

void tst_CFrotFieldScope::pointerInsideTheScope()
{
    QFETCH(QPoint, at);
    QFETCH(bool, inside);
    START(29, 9, 63, 63, 0);
    move(at);
    QCOMPARE(m_scope->lastPointer(), at);
    QCOMPARE(m_scope->pointerInside(), inside);
}

void tst_CFrotFieldScope::tinyFieldHoversTheRadiusHandleFirst()
{
    // Radius 1: every handle lies within a pixel or two of the centre.
    START(0, 9, 63, 63, 0);
    move(QPoint(158, 159));
    QVERIFY(m_scope->hovered(CFrotFieldScope::RadiusUpperRight));
    for (int k = 1; k < CFrotFieldScope::HandleCount; ++k)
        QVERIFY2(!m_scope->hovered(k), qPrintable(QString::number(k)));
}

void tst_CFrotFieldScope::hoverPlaysTheHandlesGuides()
{
    // Radius 30 in the middle: the guides of a radius handle run from the field centre to the
    // scope's sides along the diagonals.
    START(29, 9, 63, 63, 0);
    move(QPoint(100, 60));
    using Line = AutoDopplerHelpers::CLineStretchAnimation;
    const auto ends = [](const Line* l) { return QPoint(l->to().x, l->to().y); };
    const Line* upperRight = m_scope->lineAnimation(CFrotFieldScope::LineRadiusUpperRight);
    const Line* lowerLeft = m_scope->lineAnimation(CFrotFieldScope::LineRadiusLowerLeft);
    QVERIFY(!upperRight->isPlaying());
    move(handleCentre(CFrotFieldScope::RadiusLowerLeft));
    QVERIFY(m_scope->hovered(CFrotFieldScope::RadiusLowerLeft));
    QVERIFY(upperRight->isPlaying() && !upperRight->isReverse());
    QCOMPARE(ends(upperRight), QPoint(312, 159 - (312 - 158)));
    QCOMPARE(ends(lowerLeft), QPoint(0, 159 + 158));
    QCOMPARE(QPoint(upperRight->from().x, upperRight->from().y), QPoint(158, 159));
    QVERIFY(!m_scope->lineAnimation(CFrotFieldScope::LineRRatioLeft)->isPlaying());
    QVERIFY(!m_scope->degreeAnimation()->isPlaying());
    // Off the handle the guides shrink back.
    move(QPoint(100, 60));
    QVERIFY(upperRight->isPlaying() && upperRight->isReverse());
    // The degree handle grows the half-size ellipse, A by B around the field centre.
    move(handleCentre(CFrotFieldScope::DegreeHandle));
    QVERIFY(m_scope->hovered(CFrotFieldScope::DegreeHandle));
    CCircleDegreeAnimation* circle = m_scope->degreeAnimation();
    QVERIFY(circle->isPlaying() && !circle->isReverse());
    QCOMPARE(circle->centre(), QPoint(158, 159));
    QCOMPARE(circle->width(), 40);
    QCOMPARE(circle->height(), 40);
    QCOMPARE(circle->playTime(), 200);
    // The horizontal R-ratio guides run to (5, cy) and (W, cy).
    move(handleCentre(CFrotFieldScope::RRatioLeft));
    QCOMPARE(ends(m_scope->lineAnimation(CFrotFieldScope::LineRRatioLeft)), QPoint(5, 159));
    QCOMPARE(ends(m_scope->lineAnimation(CFrotFieldScope::LineRRatioRight)), QPoint(312, 159));
}

void tst_CFrotFieldScope::leaveClearsHoverAndPress()
{
    START(29, 9, 63, 63, 0);
    grabHandle(CFrotFieldScope::OffsetHandle);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_scope.get(), &leave);
    QVERIFY(!m_scope->pointerInside());
    QVERIFY(!m_scope->hovered(CFrotFieldScope::OffsetHandle));
    QVERIFY(!m_scope->pressed(CFrotFieldScope::OffsetHandle));
    // The drag target stays until the button is released.
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragOffset));
}

void tst_CFrotFieldScope::releaseAfterLeavingEndsTheDrag()
{
    START(29, 9, 63, 63, 0);
    grabHandle(CFrotFieldScope::OffsetHandle);
    const QPoint from = handleCentre(CFrotFieldScope::OffsetHandle);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_scope.get(), &leave);
    release(QPoint(400, 400));
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::NoDrag));
    QVERIFY(!m_scope->keyboardEdit());
    // Back inside with the button up, the pointer moves the field no more.
    m_unit.clearSent();
    move(from + QPoint(41, -21));
    move(from + QPoint(-30, 30));
    QCOMPARE(m_scope->displayedOffsetX(), 0);
    QCOMPARE(m_scope->displayedOffsetY(), 0);
    QCOMPARE(m_unit.editorParam(kOffsetX), 63);
    QCOMPARE(m_unit.editorParam(kOffsetY), 63);
    QTest::qWait(20);
    QVERIFY(m_unit.sent().empty());
}

void tst_CFrotFieldScope::offsetDragWritesBothWords()
{
    START(29, 9, 63, 63, 0);
    m_unit.clearSent();
    grabHandle(CFrotFieldScope::OffsetHandle);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragOffset));
    // 41 pixels right and 21 up: trunc(41 / (4/3)) = 30 right, trunc(-21 / (4/3)) = -15.
    const QPoint from = handleCentre(CFrotFieldScope::OffsetHandle);
    move(from + QPoint(41, -21));
    QCOMPARE(m_scope->displayedOffsetX(), 30);
    QCOMPARE(m_scope->displayedOffsetY(), 15);
    written(kOffsetX, 63 + 30);
    written(kOffsetY, 63 + 15);
    release(from + QPoint(41, -21));
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::NoDrag));
    paint();
    QCOMPARE(m_scope->fieldCentre(), QPoint(158 + 40, 159 - 20));
}

void tst_CFrotFieldScope::offsetDragStopsAtTheEdge()
{
    START(29, 9, 63, 63, 0);
    grabHandle(CFrotFieldScope::OffsetHandle);
    const QPoint from = handleCentre(CFrotFieldScope::OffsetHandle);
    // 147 pixels left and down (110 steps) is beyond the 63 either side.
    move(from + QPoint(-104, 104));
    QCOMPARE(m_scope->displayedOffsetX(), -63);
    QCOMPARE(m_scope->displayedOffsetY(), -63);
    written(kOffsetX, 0);
    written(kOffsetY, 0);
    move(from + QPoint(104, -104));
    written(kOffsetX, 126);
    written(kOffsetY, 126);
    // Beyond the scope the drag no longer follows.
    move(from + QPoint(-150, 0));
    QCOMPARE(m_unit.editorParam(kOffsetX), 126);
}

void tst_CFrotFieldScope::radiusDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<int>("stored");
    // On a circle one step is 4/3 pixel: 30 pixels are 22 steps, sqrt(22^2 + 22^2) = 31.
    QTest::newRow("upper right outwards") << 0 << 20 << QPoint(30, -30) << 20 + 31;
    QTest::newRow("upper right outwards, capped") << 0 << 40 << QPoint(30, -30) << 62;
    QTest::newRow("upper right inwards") << 0 << 40 << QPoint(-30, 30) << 40 - 31;
    QTest::newRow("lower left outwards") << 2 << 20 << QPoint(-30, 30) << 20 + 31;
    QTest::newRow("lower right inwards, to 0") << 3 << 20 << QPoint(-30, -30) << 0;
    QTest::newRow("upper left outwards") << 1 << 20 << QPoint(-15, -15) << 20 + 15;
    // Along an axis or sideways the radius stays as stored.
    QTest::newRow("along the x axis") << 0 << 20 << QPoint(30, 0) << 20;
    QTest::newRow("sideways") << 0 << 20 << QPoint(30, 30) << 20;
}

void tst_CFrotFieldScope::radiusDrag()
{
    QFETCH(int, handle);
    QFETCH(int, radius);
    QFETCH(QPoint, by);
    QFETCH(int, stored);
    START(radius, 9, 63, 63, 0);
    m_unit.clearSent();
    grabHandle(handle);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragRadius));
    move(handleCentre(handle) + by);
    QCOMPARE(m_scope->displayedRadius(), stored + 1);
    QCOMPARE(m_unit.editorParam(kRadius), stored);
    if (stored != radius)
        written(kRadius, stored);
}

void tst_CFrotFieldScope::rRatioDragKeepsTheOtherExtent()
{
    // A circle of radius 40: the top handle 20 pixels up asks for a height of 53.3 + 20 = 73.3
    // over the kept width of 53.3. Ratios 0 to 5 would need a radius above 63; ratio 6
    // (Rcx 0.7) comes nearest, trunc(53.3 / 0.7) = 76, with radius trunc(53.3 / 0.7 / (4/3)) = 57.
    START(39, 9, 63, 63, 0);
    m_unit.clearSent();
    grabHandle(CFrotFieldScope::RRatioTop);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragRRatioY));
    move(handleCentre(CFrotFieldScope::RRatioTop) + QPoint(0, -20));
    QCOMPARE(m_scope->displayedRRatio(), 6);
    QCOMPARE(m_scope->displayedRadius(), 57);
    written(kRRatio, 6);
    written(kRadius, 56);
    paint();
    // The width stays: trunc(0.7 * 57 * 4/3 + 0.5) = 53, as the circle's trunc(40 * 4/3 + 0.5).
    QCOMPARE(m_scope->semiAxisA(), 53);
    QVERIFY(m_scope->semiAxisB() > m_scope->semiAxisA());
    release(handleCentre(CFrotFieldScope::RRatioTop));

    // The right handle 30 pixels out on that ellipse: the width grows, the height stays.
    grabHandle(CFrotFieldScope::RRatioRight);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragRRatioX));
    const int height = m_scope->semiAxisB();
    move(handleCentre(CFrotFieldScope::RRatioRight) + QPoint(30, 0));
    paint();
    QVERIFY(m_scope->displayedRRatio() > 6);
    QVERIFY(std::abs(m_scope->semiAxisB() - height) <= 1);
}

void tst_CFrotFieldScope::degreeDragSnapsToTheStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("degree");
    // From the field centre: (37, -93) is 21.7 degrees, (40, -92) 23.5 degrees.
    QTest::newRow("step 45, 21 degrees") << 45 << QPoint(37, -93) << 0;
    QTest::newRow("step 45, 23 degrees") << 45 << QPoint(40, -92) << 45;
    QTest::newRow("step 1, 23 degrees") << 1 << QPoint(40, -92) << 23;
    // A step of 0 from the editor steps by single degrees rather than dividing by it.
    QTest::newRow("step 0, 23 degrees") << 0 << QPoint(40, -92) << 23;
    // Straight down-left: 225.
    QTest::newRow("step 1, lower left") << 1 << QPoint(-50, 50) << 225;
    QTest::newRow("step 90, 300 degrees") << 90 << QPoint(-87, -50) << 270;
    QTest::newRow("step 90, 320 degrees") << 90 << QPoint(-64, -77) << 0;
}

void tst_CFrotFieldScope::degreeDragSnapsToTheStep()
{
    QFETCH(int, step);
    QFETCH(QPoint, pointer);
    QFETCH(int, degree);
    START(29, 9, 63, 63, 90);
    m_scope->setDegreeStep(step);
    m_unit.clearSent();
    grabHandle(CFrotFieldScope::DegreeHandle);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::DragDegree));
    move(QPoint(158, 159) + pointer);
    QCOMPARE(m_scope->displayedDegree(), degree);
    written(kDegree, degree);
}

void tst_CFrotFieldScope::degreeDragThroughTheConstantSpeedTables()
{
    START(29, 14, 63, 63, 90);
    m_unit.modelSets(kRotationMode, 1);
    QCOMPARE(m_scope->rotationMode(), 1);
    paint();
    grabHandle(CFrotFieldScope::DegreeHandle);
    // The pointer at 23.5 degrees on the wide ellipse of ratio 14: angle 23 is parameter 15
    // there (aTblCAV[14][23]), and parameter 15 is drawn at 22 degrees (aTblCLV[14][15]).
    move(QPoint(158, 159) + QPoint(40, -92));
    QCOMPARE(m_scope->displayedDegree(), 15);
    written(kDegree, 15);
    QCOMPARE(m_scope->drawingAngle(), 22);
}

void tst_CFrotFieldScope::degreeHandleInKeyModesIsInert()
{
    START(29, 9, 63, 63, 0);
    m_scope->setEditMode(2);
    paint();
    m_unit.clearSent();
    const QPoint at = handleCentre(CFrotFieldScope::DegreeHandle);
    move(at);
    press(at);
    QCOMPARE(m_scope->dragTarget(), int(CFrotFieldScope::NoDrag));
    move(at + QPoint(30, 10));
    QCOMPARE(m_scope->displayedDegree(), 0);
    QTest::qWait(20);
    QVERIFY(m_unit.sent().empty());
}

void tst_CFrotFieldScope::arrowKeys_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("value");
    // Radius 30 (29), offsets (10, -10), degree 100, step 5.
    QTest::newRow("radius up") << 0 << int(Qt::Key_Up) << kRadius << 30;
    QTest::newRow("radius down") << 3 << int(Qt::Key_Down) << kRadius << 28;
    QTest::newRow("offset up") << 4 << int(Qt::Key_Up) << kOffsetY << 63 - 10 + 1;
    QTest::newRow("offset down") << 4 << int(Qt::Key_Down) << kOffsetY << 63 - 10 - 1;
    QTest::newRow("offset right") << 4 << int(Qt::Key_Right) << kOffsetX << 63 + 10 + 1;
    QTest::newRow("offset left") << 4 << int(Qt::Key_Left) << kOffsetX << 63 + 10 - 1;
    QTest::newRow("degree up") << 9 << int(Qt::Key_Up) << kDegree << 105;
    QTest::newRow("degree left") << 9 << int(Qt::Key_Left) << kDegree << 95;
    // Left and right do nothing to the radius.
    QTest::newRow("radius right") << 0 << int(Qt::Key_Right) << kRadius << 29;
}

void tst_CFrotFieldScope::arrowKeys()
{
    QFETCH(int, handle);
    QFETCH(int, key);
    QFETCH(int, param);
    QFETCH(int, value);
    START(29, 9, 63 + 10, 63 - 10, 100);
    m_scope->setDegreeStep(5);
    grabHandle(handle);
    m_unit.clearSent();
    this->key(key);
    QCOMPARE(m_unit.editorParam(param), value);
    if (handle == 0 && key == int(Qt::Key_Right)) {
        QVERIFY(!m_scope->keyboardEdit());
        return;
    }
    QVERIFY(m_scope->keyboardEdit());
    written(param, value);
    // While the keys edit, the pointer no longer drags.
    move(handleCentre(handle) + QPoint(20, -20));
    QCOMPARE(m_unit.editorParam(param), value);
    release(handleCentre(handle));
    QVERIFY(!m_scope->keyboardEdit());
}

void tst_CFrotFieldScope::arrowKeysWithoutAHeldHandleDoNothing()
{
    START(29, 9, 63, 63, 100);
    m_unit.clearSent();
    for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        key(k);
    // A vertical R-ratio handle takes no left or right.
    grabHandle(CFrotFieldScope::RRatioTop);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    QVERIFY(!m_scope->keyboardEdit());
    QTest::qWait(20);
    QVERIFY(m_unit.sent().empty());
    QCOMPARE(m_unit.editorParam(kRadius), 29);
    QCOMPARE(m_unit.editorParam(kRRatio), 9);
}

void tst_CFrotFieldScope::unusedKeysGoOnToTheEditor_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    // -1: no handle held.
    QTest::newRow("escape, nothing held") << -1 << int(Qt::Key_Escape) << false;
    QTest::newRow("up, nothing held") << -1 << int(Qt::Key_Up) << false;
    QTest::newRow("escape on the radius") << 0 << int(Qt::Key_Escape) << false;
    QTest::newRow("left on the radius") << 0 << int(Qt::Key_Left) << false;
    QTest::newRow("up on the radius") << 0 << int(Qt::Key_Up) << true;
    QTest::newRow("escape on the offset") << 4 << int(Qt::Key_Escape) << false;
    QTest::newRow("left on the offset") << 4 << int(Qt::Key_Left) << true;
    QTest::newRow("tab on the degree") << 9 << int(Qt::Key_Tab) << false;
    QTest::newRow("down on the degree") << 9 << int(Qt::Key_Down) << true;
    QTest::newRow("left on the top R ratio") << 8 << int(Qt::Key_Left) << false;
    QTest::newRow("escape on the top R ratio") << 8 << int(Qt::Key_Escape) << false;
    QTest::newRow("up on the top R ratio") << 8 << int(Qt::Key_Up) << true;
}

void tst_CFrotFieldScope::unusedKeysGoOnToTheEditor()
{
    QFETCH(int, handle);
    QFETCH(int, key);
    QFETCH(bool, taken);
    START(29, 9, 63, 63, 100);
    if (handle >= 0)
        grabHandle(handle);
    QCOMPARE(this->key(key), taken);
}

void tst_CFrotFieldScope::rRatioArrowKeysStopAfterThirtySteps()
{
    START(29, 9, 63, 63, 0);
    grabHandle(CFrotFieldScope::RRatioRight);
    for (int i = 0; i < 30; ++i)
        key(Qt::Key_Right);
    QVERIFY(m_scope->keyboardEdit());
    // 30 steps of 7 pixels: the virtual pointer stands 210 pixels out.
    QCOMPARE(m_scope->keyStepCount(), 30);
    QVERIFY(m_scope->displayedRRatio() > 9);
    const int ratio = m_unit.editorParam(kRRatio);
    QVERIFY(ratio > 9);
    key(Qt::Key_Right);
    QCOMPARE(m_scope->keyStepCount(), 30);
    // Back the other way from the last step that wrote.
    key(Qt::Key_Left);
    QVERIFY(m_scope->keyStepCount() < 30);
}

void tst_CFrotFieldScope::scopeMaskClipsAtTheScopeRadius()
{
    START(29, 9, 63, 63, 0);
    const QImage mask = m_scope->scopeMask().toImage();
    QCOMPARE(mask.size(), QSize(312, 312));
    QCOMPARE(qAlpha(mask.pixel(158 + 147, 159)), 0);
    QCOMPARE(qAlpha(mask.pixel(158, 159 - 147)), 0);
    QCOMPARE(qAlpha(mask.pixel(158 + 148, 159)), 255);
    QCOMPARE(qAlpha(mask.pixel(2, 2)), 255);
    // What is drawn inside the scope's circle shows; outside it the background covers it.
    const QImage image = m_scope->grab().toImage();
    QVERIFY(image.pixelColor(158, 159) != image.pixelColor(2, 2));
    QCOMPARE(image.pixelColor(158 + 149, 159), image.pixelColor(2, 2));
}

APPSERVER_TEST_MAIN(tst_CFrotFieldScope)
#include "tst_cfrotfieldscope.moc"
