// The high-precision image knob: its arc, either sense of turning, the grip area and the far-side
// grip, fine turning with Shift that never leaves the arc and snaps back to the pointer, the
// printed scale labels, hovering, and its binding to a real console server.
#include "DialGestures.h"
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/TMemAPI.h"
#include "widgets/tests/ConsoleModelKit.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace DialGestures;

namespace {

// Used both for the kit's watched element and for binding the dials, so that a dial and watched()
// look at the same channel.
constexpr int kChannel = 3;
const QString kFaderAddress = QStringLiteral("03kInputFader/kFader");

// A knob of one value per degree over its default arc, its mark straight up at 135.
std::unique_ptr<CDialHighPrecision> degreeDial()
{
    auto dial = std::make_unique<CDialHighPrecision>(nullptr, "hpdial");
    dial->setGeometry(0, 0, 100, 100);
    // With 270 values on 270 degrees, value v sits at v - 135 degrees. A plain drag of 40 degrees
    // is therefore 40 steps, which the expected numbers below rely on.
    dial->setRange(0, 270);
    dial->setValue(135);
    return dial;
}

// Kept at namespace scope because a Qt message handler is a plain function and cannot capture a
// local list.
QStringList g_logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}

bool showsPlaceholder(QWidget& w)
{
    // Looks for one exact colour and stops at the first match, so a single placeholder pixel is
    // enough.
    const QImage image = w.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0xd0, 0x30, 0x30))
                return true;
    return false;
}

} // namespace

// Drives the knob with synthetic pointer, key and wheel events and reads back its value, signals
// and picture frame. Most tests use a free-standing dial from degreeDial(), where one degree is
// one value; the last two bind a dial to the server and check both directions of the link. QtTest
// runs init() and cleanup() around each data row, so each row has a newly started server. Dials
// are local to their test and are gone before cleanup() stops that server.
class tst_DialHighPrecision : public QObject, protected ConsoleModelKit
{
    Q_OBJECT

public:
    tst_DialHighPrecision() : ConsoleModelKit(kInputFader, 0, kChannel) {}

private:
private slots:
    void initTestCase() { CImageServer::Instance(); }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void missingPictureShowsAPlaceholderAndIsLoggedOnce_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<int>("value");
        // The rows use different file names on purpose. A name is reported once, so a name used
        // again in a later row would leave the cleared log empty and fail the count.
        QTest::newRow("strip") << "hp-missing-strip.png" << true << 100;
        QTest::newRow("frame list, first") << "hp-missing-a.png;hp-missing-b.png" << false << 0;
        QTest::newRow("frame list, last") << "hp-missing-c.png;hp-missing-d.png" << false << 270;
    }
    void missingPictureShowsAPlaceholderAndIsLoggedOnce()
    {
        QFETCH(QString, names);
        QFETCH(bool, lookup);
        QFETCH(int, value);
        // The category's debug output has to be on, or the messages could be filtered out before
        // they reach the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("briscai.imagewidgets.debug=true"));
        g_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        // The second round builds a new dial with the same names: it must show the placeholder
        // again but add nothing to the log.
        for (int i = 0; i < 2; ++i) {
            auto dial = degreeDial();
            // With lookup on, the name is one strip cut into sub-images; with it off, the list is
            // split at semicolons into one picture per frame.
            dial->setImageLookup(lookup);
            dial->setnSubImages(3);
            dial->setImageList(names);
            dial->setGeometry(0, 0, 30, 30);
            dial->setValue(value);
            QVERIFY(showsPlaceholder(*dial));
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Both names of a frame list must be logged once, although the row's value shows just one
        // of the two frames.
        for (const QString& name : names.split(QLatin1Char(';')))
            QCOMPARE(g_logged.filter(name).size(), 1);
    }

    void constructedLikeTheDial()
    {
        CDialHighPrecision dial(nullptr, "hpdial");
        QCOMPARE(dial.minimum(), -559038801);
        QCOMPARE(dial.maximum(), 2125315823);
        QCOMPARE(dial.pageStep(), 10);
        QCOMPARE(dial.focusPolicy(), Qt::ClickFocus);
        // degreeDial() leaves these two limits alone, so its one value per degree depends on them.
        QCOMPARE(dial.minDegree(), -135.0);
        QCOMPARE(dial.maxDegree(), 135.0);
        QCOMPARE(dial.magnification(), 0.25);
        QVERIFY(dial.clockwise());
        QVERIFY(!dial.highPrecision());
        QVERIFY(!dial.opposite());
        // An unset grip area is a default QRect, which is both null and invalid. The knob then
        // accepts a press anywhere, as the corner row of gripAreaLimitsThePress shows.
        QVERIFY(dial.effective().isNull());
        QVERIFY(!dial.effective().isValid());
    }

    void anglesAreNormalised_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("inside") << 45.0 << 45.0;
        QTest::newRow("half turn stays") << 180.0 << 180.0;
        // The result lies above -180 and goes up to 180 inclusive, so each direction has exactly
        // one number. 190 becomes 190 - 360 = -170, and -180 moves to the included end.
        QTest::newRow("minus half turn becomes half turn") << -180.0 << 180.0;
        QTest::newRow("past the half turn") << 190.0 << -170.0;
        QTest::newRow("below minus half turn") << -190.0 << 170.0;
        QTest::newRow("one and a half turns") << 540.0 << 180.0;
        QTest::newRow("full turn") << 360.0 << 0.0;
        QTest::newRow("minus 350") << -350.0 << 10.0;
    }
    void anglesAreNormalised()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(CDialHighPrecision::adjustDegree(in), out);
        CDialHighPrecision dial;
        // The setter must normalise as the static function does, so the getter returns the
        // adjusted angle and not the one passed in.
        dial.setMinDegree(in);
        QCOMPARE(dial.minDegree(), out);
        QVERIFY(std::fabs(CDialHighPrecision::adjustRadian(in * M_PI / 180) - out * M_PI / 180) <
                1e-12);
    }

    void dragTurnsTheKnobWithAndWithoutShift_data()
    {
        QTest::addColumn<bool>("highPrecision");
        QTest::addColumn<double>("magnification");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        // A 40 degree sweep from the mark at 135.
        QTest::newRow("plain drag") << true << 0.25 << int(Qt::NoModifier) << 175;
        QTest::newRow("shift, default magnification")
            << true << 0.25 << int(Qt::ShiftModifier) << 145;
        // The knob turns by the pointer's sweep times the magnification: 40 * 0.25 = 10 gives 145,
        // and 40 * 0.5 = 20 gives 155. Without high precision the factor is not applied and the
        // value is 135 + 40 = 175.
        QTest::newRow("shift, half") << true << 0.5 << int(Qt::ShiftModifier) << 155;
        QTest::newRow("shift without high precision")
            << false << 0.25 << int(Qt::ShiftModifier) << 175;
    }
    void dragTurnsTheKnobWithAndWithoutShift()
    {
        QFETCH(bool, highPrecision);
        QFETCH(double, magnification);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        auto dial = degreeDial();
        dial->setHighPrecision(highPrecision);
        dial->setMagnification(magnification);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        QSignalSpy pressed(dial.get(), &CDialHighPrecision::dialPressed);
        // The press lands on the mark itself, at 0 degrees for value 135, so no grip offset enters
        // the result.
        press(dial.get(), 0, mods);
        QCOMPARE(pressed.count(), 1);
        // fine() reports Shift even in the row without high precision, where the drag still turns
        // one to one. It does not tell whether the magnification is applied.
        QCOMPARE(dial->fine(), bool(mods & Qt::ShiftModifier));
        sweep(dial.get(), 0, 40, mods);
        QCOMPARE(dial->value(), expected);
        release(dial.get(), 40);
        QVERIFY(!dial->pressing());
    }

    void fineStepsStayInsideTheArc_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("overshoot");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("back");
        // 100 degrees of pointer are 25 of knob: far past the limit 5 away.
        QTest::newRow("past the maximum") << 265 << 130.0 << 100.0 << 270 << 265;
        // Value 5 sits at -130 degrees. The fine sweep asks for 25 degrees down and the knob stops
        // at 0; the way back is 20 * 0.25 = 5 degrees, which gives 5 again.
        QTest::newRow("past the minimum") << 5 << -130.0 << -100.0 << 0 << 5;
    }
    void fineStepsStayInsideTheArc()
    {
        QFETCH(int, start);
        QFETCH(double, from);
        QFETCH(double, overshoot);
        QFETCH(int, limit);
        QFETCH(int, back);
        auto dial = degreeDial();
        dial->setValue(start);
        dial->setHighPrecision(true);
        QSignalSpy moved(dial.get(), &CDialHighPrecision::dialMoved);
        press(dial.get(), from, Qt::ShiftModifier);
        sweep(dial.get(), from, from + overshoot, Qt::ShiftModifier);
        QCOMPARE(dial->value(), limit);
        // The limit has to hold for each value announced on the way, not just for the last one.
        for (const QList<QVariant>& m : std::as_const(moved))
            QVERIFY(m.at(0).toInt() >= 0 && m.at(0).toInt() <= 270);
        // Had the knob run on past its limit, turning back would not move it at once.
        const double sign = overshoot > 0 ? -1 : 1;
        // A knob that had run on to 290 would come back to 285 here and still show 270, so
        // reaching 265 proves that the angle itself was held at the limit.
        sweep(dial.get(), from + overshoot, from + overshoot + sign * 20, Qt::ShiftModifier);
        QCOMPARE(dial->value(), back);
    }

    void releasingShiftSnapsToThePointer_data()
    {
        QTest::addColumn<double>("grip");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("fine");
        QTest::addColumn<int>("snapped");
        // Gripped 10 degrees right of the mark: the knob keeps that offset when it snaps.
        QTest::newRow("inside the arc") << 10.0 << 50.0 << 145 << 175;
        // The fine value is a quarter of the sweep and the snapped value the whole of it: -40
        // gives 135 - 10 = 125, then 135 - 40 = 95.
        QTest::newRow("gripped on the mark") << 0.0 << -40.0 << 125 << 95;
        // Where the pointer points past the arc the knob waits at the nearer end.
        QTest::newRow("beyond the maximum") << 0.0 << 165.0 << 176 << 270;
        // A quarter of -165 is -41.25, which leaves the knob near 94. The snap would ask for 135 -
        // 165 = -30 and ends at 0.
        QTest::newRow("beyond the minimum") << 0.0 << -165.0 << 94 << 0;
    }
    void releasingShiftSnapsToThePointer()
    {
        QFETCH(double, grip);
        QFETCH(double, to);
        QFETCH(int, fine);
        QFETCH(int, snapped);
        auto dial = degreeDial();
        dial->setHighPrecision(true);
        press(dial.get(), grip, Qt::ShiftModifier);
        sweep(dial.get(), grip, to, Qt::ShiftModifier);
        // Fine sweeps can end on fractions of a value, such as 176.25, so one step of rounding is
        // allowed.
        QVERIFY(std::abs(dial->value() - fine) <= 1);
        // The mouse button is still held here; letting go of Shift alone ends the fine mode and
        // moves the knob.
        key(dial.get(), QEvent::KeyRelease, Qt::Key_Shift);
        QVERIFY(!dial->fine());
        QCOMPARE(dial->value(), snapped);
        // From here on the knob follows the pointer one to one again.
        if (snapped > 0 && snapped < 270) {
            sweep(dial.get(), to, to + 10);
            QCOMPARE(dial->value(), snapped + 10);
        } else {
            // A knob left beyond its end would not come back at once.
            const double back = snapped == 0 ? 20 : -20;
            // From 165 the pointer goes back to 145, which is still past the arc's end at 135, yet
            // the knob must move at once. With Shift the 20 degrees are 5 of knob: 270 becomes
            // 265, or 0 becomes 5.
            sweep(dial.get(), to, to + back, Qt::ShiftModifier);
            QCOMPARE(dial->value(), snapped == 0 ? 5 : 265);
        }
    }

    void shiftReleaseOutsideAFineDragDoesNothing()
    {
        auto dial = degreeDial();
        dial->setHighPrecision(true);
        press(dial.get(), 0);
        // A drag without Shift already has the knob under the pointer, so the key release has
        // nothing to catch up with.
        sweep(dial.get(), 0, 20);
        QCOMPARE(dial->value(), 155);
        key(dial.get(), QEvent::KeyRelease, Qt::Key_Shift);
        QCOMPARE(dial->value(), 155);
    }

    void pressWithControlDoesNothing()
    {
        auto dial = degreeDial();
        QSignalSpy pressed(dial.get(), &CDialHighPrecision::dialPressed);
        press(dial.get(), 0, Qt::ControlModifier);
        // Moving after the refused press must leave the value alone too, which shows that no drag
        // was started.
        sweep(dial.get(), 0, 30);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(dial->value(), 135);
        QVERIFY(!dial->pressing());
    }

    void counterClockwiseKnobTurnsTheOtherWay()
    {
        // -135..135 act as -45..45 on the mirrored pointer: the mark of 45 (the middle) points
        // straight down, and turning the pointer counter-clockwise raises the value.
        auto dial = std::make_unique<CDialHighPrecision>(nullptr, "hpdial");
        // The 90 values cover the 90 effective degrees, so one degree is again one step.
        dial->setGeometry(0, 0, 100, 100);
        dial->setRange(0, 90);
        dial->setValue(45);
        dial->setClockwise(false);
        press(dial.get(), 180);
        sweep(dial.get(), 180, 160);
        QCOMPARE(dial->value(), 65);
        // The sweep crosses straight down, where a normalised angle jumps from 180 to -180. The
        // drag must carry on across it: 65 - 40 = 25.
        sweep(dial.get(), 160, 200);
        QCOMPARE(dial->value(), 25);
    }

    void farSideGripDragsTheMark_data()
    {
        QTest::addColumn<bool>("opposite");
        QTest::addColumn<double>("grip");
        QTest::addColumn<bool>("reflected");
        QTest::addColumn<int>("expected");
        QTest::newRow("opposite, facing away") << true << 180.0 << true << 155;
        QTest::newRow("opposite, 15 degrees off") << true << 195.0 << true << 155;
        // At 15 degrees from the far side the grip counts as reflected, at 30 it does not. The 20
        // degree sweep gives 135 + 20 = 155 either way, so oppositeGrab() is what tells the two
        // apart.
        QTest::newRow("opposite, 30 degrees off") << true << 150.0 << false << 155;
        // Without it the pointer lies on the far side of the mark and the knob waits.
        QTest::newRow("plain, facing away") << false << 180.0 << false << 135;
    }
    void farSideGripDragsTheMark()
    {
        QFETCH(bool, opposite);
        QFETCH(double, grip);
        QFETCH(bool, reflected);
        QFETCH(int, expected);
        auto dial = degreeDial();
        dial->setOpposite(opposite);
        press(dial.get(), grip);
        QCOMPARE(dial->oppositeGrab(), reflected);
        sweep(dial.get(), grip, grip + 20);
        QCOMPARE(dial->value(), expected);
    }

    void scaleLabelsPickTheirValues_data()
    {
        QTest::addColumn<bool>("allValid");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("presses");
        // The scopes lie in the parent's coordinates; the dial sits at (50, 40) in it.
        QTest::newRow("first scope") << true << QPoint(5, 5) << 0 << 0;
        QTest::newRow("fourth scope") << true << QPoint(85, 85) << 3 << 0;
        // The point is in the dial's coordinates: (85, 5) plus the dial's position (50, 40) is
        // (135, 45), inside the second scope. Scope n picks value n - 1 here.
        QTest::newRow("second scope") << true << QPoint(85, 5) << 1 << 0;
        QTest::newRow("outside every scope") << true << QPoint(50, 50) << 135 << 1;
        // One invalid scope switches off all four. The same point that picked 0 before now starts
        // an ordinary press and leaves the value at 135.
        QTest::newRow("one scope invalid") << false << QPoint(5, 5) << 135 << 1;
    }
    void scaleLabelsPickTheirValues()
    {
        QFETCH(bool, allValid);
        QFETCH(QPoint, at);
        QFETCH(int, expected);
        QFETCH(int, presses);
        QWidget parent;
        // The parent owns the dial and deletes it when the test ends.
        auto* dial = new CDialHighPrecision(&parent, "hpdial");
        dial->setGeometry(50, 40, 100, 100);
        dial->setRange(0, 270);
        dial->setValue(135);
        dial->setEffectiveScope1(QRect(50, 40, 20, 20));
        dial->setEffectiveScope2(QRect(130, 40, 20, 20));
        dial->setEffectiveScope3(allValid ? QRect(50, 120, 20, 20) : QRect());
        dial->setEffectiveScope4(QRect(130, 120, 20, 20));
        QSignalSpy pressed(dial, &CDialHighPrecision::dialPressed);
        pressAt(dial, dial->mapToGlobal(QPointF(at)));
        QCOMPARE(dial->value(), expected);
        QCOMPARE(pressed.count(), presses);
        // Picking a label sets the value without starting a drag, so neither dialPressed nor the
        // pressing state may appear.
        QCOMPARE(dial->pressing(), presses > 0);
    }

    void gripAreaLimitsThePress_data()
    {
        QTest::addColumn<QRect>("effective");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("grips");
        // The area spans 20 to 79 in both directions, so (50, 30) is in and (5, 5) is out.
        QTest::newRow("inside the grip area") << QRect(20, 20, 60, 60) << QPoint(50, 30) << true;
        QTest::newRow("outside the grip area") << QRect(20, 20, 60, 60) << QPoint(5, 5) << false;
        QTest::newRow("no grip area, corner") << QRect() << QPoint(2, 2) << true;
    }
    void gripAreaLimitsThePress()
    {
        QFETCH(QRect, effective);
        QFETCH(QPoint, at);
        QFETCH(bool, grips);
        auto dial = degreeDial();
        dial->setEffective(effective);
        QSignalSpy pressed(dial.get(), &CDialHighPrecision::dialPressed);
        pressAt(dial.get(), dial->mapToGlobal(QPointF(at)));
        QCOMPARE(pressed.count(), grips ? 1 : 0);
        QCOMPARE(dial->pressing(), grips);
    }

    void gripAreaCentresTheDrag()
    {
        // The centre is that of the grip area (60, 60), not of the widget.
        auto dial = degreeDial();
        dial->setEffective(QRect(40, 40, 40, 40));
        const QPoint centre(60, 60);
        // Pressed inside the grip area, straight above its centre.
        pressAt(dial.get(), dial->mapToGlobal(QPointF(60, 50)));
        // The moves are sent one by one here so that they can circle the grip area's centre. They
        // end at 30 degrees, hence 135 + 30 = 165.
        for (int a = 10; a <= 30; a += 10)
            send(dial.get(), QEvent::MouseMove, atAngle(dial.get(), a, centre), Qt::NoButton,
                 Qt::LeftButton);
        QCOMPARE(dial->value(), 165);
    }

    void hoverIsAnnouncedPerCrossing_data()
    {
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<int>("enters");
        QTest::addColumn<int>("leaves");
        // Entries are counted at (30, 30) and at the final (50, 50); exits at (90, 50) and at the
        // first Leave event. Moves that stay on one side add nothing.
        QTest::newRow("tracking") << true << 2 << 2;
        // The moves are sent straight to the dial, so Qt does not hold them back when tracking is
        // off. The dial itself has to stay silent.
        QTest::newRow("no tracking") << false << 0 << 0;
    }
    void hoverIsAnnouncedPerCrossing()
    {
        QFETCH(bool, tracking);
        QFETCH(int, enters);
        QFETCH(int, leaves);
        auto dial = degreeDial();
        dial->setMouseTracking(tracking);
        dial->setEffective(QRect(20, 20, 60, 60));
        QSignalSpy entered(dial.get(), &CDialHighPrecision::mouseEnter);
        QSignalSpy left(dial.get(), &CDialHighPrecision::mouseLeave);
        const QPoint path[] = {{5, 5}, {30, 30}, {50, 50}, {90, 50}, {95, 50}, {50, 50}};
        for (const QPoint& p : path)
            send(dial.get(), QEvent::MouseMove, dial->mapToGlobal(QPointF(p)), Qt::NoButton,
                 Qt::NoButton);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(dial.get(), &leave);
        // The pointer is already outside, so a repeated Leave must not announce another exit.
        QCoreApplication::sendEvent(dial.get(), &leave);
        QCOMPARE(entered.count(), enters);
        QCOMPARE(left.count(), leaves);
    }

    void frameFollowsTheValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("frame");
        QTest::newRow("minimum") << 0 << 0;
        // A frame covers 270 / 51, about 5.29 values. The maximum divides to exactly 51, one past
        // the last frame, and must be held at 50.
        QTest::newRow("maximum") << 270 << 50;
        // 135 / (270 / 51) = 25.5
        QTest::newRow("middle") << 135 << 25;
    }
    void frameFollowsTheValue()
    {
        QFETCH(int, value);
        QFETCH(int, frame);
        auto dial = degreeDial();
        dial->setImageList(QStringLiteral("ImgDialHP.png"));
        dial->setImageLookup(true);
        dial->setnSubImages(51);
        // The dial has taken the size of one frame, replacing the 100 x 100 set in degreeDial().
        QCOMPARE(dial->size(), QSize(40, 40));
        dial->setValue(value);
        // The quotient is cut off and not rounded, so 25.5 shows frame 25.
        QCOMPARE(dial->currentIndex(), frame);
        QCOMPARE(dial->classifyState(), QStringLiteral("CFader/hpdial/%1").arg(frame));
    }

    void consoleChangeIsShownWithoutEcho()
    {
        // The value is on the server before the dial is bound, and binding alone must bring it to
        // the dial.
        setWatchedQuietly(100);
        auto dial = std::make_unique<CDialHighPrecision>(nullptr, "hpdial");
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        QCOMPARE(dial->value(), 100);
        // Clears what the set-up may have marked, so that the check below sees just what the
        // incoming change causes.
        clearConsoleMark();
        m_server->setIndParam(kInputFader, 0, kChannel, 600, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputFader, 0, kChannel);
        // The change reaches the dial through the host loop, so the test has to run that loop
        // before it can compare.
        QVERIFY(runHostLoopUntil([&] { return dial->value() == 600; }));
        // A dial that treated the incoming value as a user's edit would write it back and mark it
        // for the console again.
        QVERIFY(!markedForConsole());
        QCOMPARE(watched(), 600);
    }

    void userChangeReachesTheServer_data()
    {
        // A row fills one of key, wheel and turn; the test takes the first that is not zero, in
        // that order.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<double>("turn");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        const int none = int(Qt::NoModifier);
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 0.0 << none << 501;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 0.0 << none << 490;
        QTest::newRow("wheel 240") << 0 << 240 << 0.0 << none << 502;
        // One wheel step is 120 units, so 240 gives two steps and 60 on its own gives none.
        QTest::newRow("wheel 60") << 0 << 60 << 0.0 << none << 500;
        // Shift makes only the drag fine: keys and wheel step as without it.
        QTest::newRow("shift up") << int(Qt::Key_Up) << 0 << 0.0 << shift << 501;
        QTest::newRow("shift page up") << int(Qt::Key_PageUp) << 0 << 0.0 << shift << 510;
        QTest::newRow("shift wheel -240") << 0 << -240 << 0.0 << shift << 498;
        // The fader spans 1023 over 270 degrees: a fine turn of 40 degrees is 10 of them.
        QTest::newRow("fine turn")
            << 0 << 0 << 40.0 << shift << 500 + int(std::trunc(1023.0 * 10 / 270 + 0.5));
        QTest::newRow("plain turn")
            << 0 << 0 << 40.0 << none << 500 + int(std::trunc(1023.0 * 40 / 270 + 0.5));
    }
    void userChangeReachesTheServer()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(double, turn);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        setWatchedQuietly(500);
        auto dial = std::make_unique<CDialHighPrecision>(nullptr, "hpdial");
        dial->setGeometry(0, 0, 100, 100);
        dial->setHighPrecision(true);
        dial->setNamedAddress(kFaderAddress);
        m_server->assignServerChannel(dial.get(), kChannel);
        // The expected turns are computed for a span of 1023, so the range that came with the
        // binding is checked first.
        QCOMPARE(dial->maximum() - dial->minimum(), 1023);
        clearConsoleMark();
        if (key) {
            // The fetched variable key hides the helper of the same name, so the call needs its
            // namespace.
            DialGestures::key(dial.get(), QEvent::KeyPress, key, mods);
        } else if (wheel) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, wheel), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(dial.get(), &e);
        } else {
            // The knob's mark sits where 500 of 1023 puts it on the arc.
            const double mark = 500.0 * 270 / 1023 - 135;
            press(dial.get(), mark, mods);
            sweep(dial.get(), mark, mark + turn, mods);
            release(dial.get(), mark + turn);
        }
        // Key and wheel steps must be exact. A turn goes through angles and rounding, so it may be
        // off by one.
        QVERIFY(std::abs(dial->value() - expected) <= (turn != 0 ? 1 : 0));
        QCOMPARE(watched(), dial->value());
        // An input that changes nothing, such as the half wheel step, must not mark the element
        // either.
        QCOMPARE(markedForConsole(), dial->value() != 500);
        // The gesture is one undo step.
        if (dial->value() != 500) {
            // However many moves a turn was made of, a single undo has to return to 500. The row
            // that changed nothing has no step to undo and is left out.
            m_server->doUndo();
            QCOMPARE(watched(), 500);
        }
    }
};

QTEST_MAIN(tst_DialHighPrecision)
#include "tst_dialhighprecision.moc"
