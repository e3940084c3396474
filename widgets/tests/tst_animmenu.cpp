// The sliding menu panel: its states, the rows of the moving picture each step shows, and
// when the form is told to show or hide the real controls.
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "server/NS_Utilities.h"
#include "widgets/CAnimMenu.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

// The default height of 40 sets the length of the animations below, which move two rows a step.
QPixmap filled(const QColor& c, int w = 30, int h = 40)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// RGB32 has no alpha channel, so the pixels compare equal to plain opaque colours.
QImage shown(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Steps a running animation to its end; answers the offset after each step.
std::vector<int> stepToTheEnd(CAnimMenu& m, int limit = 100)
{
    std::vector<int> offsets;
    // The steps are called directly, with no wait for the timer, so the offsets do not depend on
    // timing. The limit ends the loop if the animation never does, and the caller's checks then
    // fail instead of hanging.
    while (m.animating() && limit-- > 0) {
        QMetaObject::invokeMethod(&m, "animProc", Qt::DirectConnection);
        offsets.push_back(m.offset());
    }
    return offsets;
}

} // namespace

// Lets the test read the status back out of the QVariant that a signal spy records.
Q_DECLARE_METATYPE(CAnimMenu::AnimWindowStatus)

class tst_AnimMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CImageServer::Instance();
        qRegisterMetaType<CAnimMenu::AnimWindowStatus>();
    }

    void constructedPanel()
    {
        CAnimMenu m(nullptr, "slide");
        QCOMPARE(m.status(), CAnimMenu::Closed);
        QCOMPARE(m.offset(), 0);
        QVERIFY(m.closeImage().isNull());
        m.setCloseImage(filled(Qt::red, 30, 40));
        QCOMPARE(m.size(), QSize(30, 40));
        // A null picture must leave the size taken from the closed one.
        m.setMoveImage(QPixmap());
        QCOMPARE(m.size(), QSize(30, 40));
    }

    void opensStepByStep()
    {
        CAnimMenu m(nullptr, "slide");
        m.setCloseImage(filled(Qt::red));
        m.setMoveImage(filled(Qt::green));
        m.setOpenImage(filled(Qt::blue));
        QSignalSpy states(&m, &CAnimMenu::stateChanged);
        QSignalSpy shows(&m, &CAnimMenu::showMenu);
        m.startAnimation();
        QCOMPARE(m.status(), CAnimMenu::Opening);
        // Opening takes 21 steps: at offset 40 the panel is still moving, and only the step to 42,
        // past the picture's height, ends it.
        std::vector<int> expected;
        for (int o = 2; o <= 42; o += 2)
            expected.push_back(o);
        QCOMPARE(stepToTheEnd(m), expected);
        QCOMPARE(m.status(), CAnimMenu::Open);
        // One change to Opening at the start and one to Open at the end.
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.at(1).at(0).value<CAnimMenu::AnimWindowStatus>(), CAnimMenu::Open);
        QCOMPARE(shows.count(), 1);
        QCOMPARE(shows.at(0).at(0).toBool(), true);
        QCOMPARE(shown(m).pixelColor(5, 35), QColor(Qt::blue));
    }

    // While it moves, the bottom rows of the moving picture cover the top of the closed one.
    void movingPictureSlidesIn_data()
    {
        QTest::addColumn<int>("steps");
        // The three cases cover 2, 20 and 38 rows, all below 40, so a row of the closed picture is
        // left to check under the moving one.
        QTest::newRow("one step") << 1;
        QTest::newRow("half") << 10;
        QTest::newRow("nearly open") << 19;
    }
    void movingPictureSlidesIn()
    {
        QFETCH(int, steps);
        CAnimMenu m(nullptr, "slide");
        m.setCloseImage(filled(Qt::red));
        QPixmap move(30, 40);
        {
            move.fill(Qt::green);
            // The painter ends with this block, before the pixmap is handed to the panel. The
            // yellow row shows which part of the picture is drawn, which plain green could not.
            QPainter p(&move);
            p.fillRect(0, 39, 30, 1, Qt::yellow); // the moving picture's last row
        }
        m.setMoveImage(move);
        m.startAnimation();
        for (int i = 0; i < steps; ++i)
            QMetaObject::invokeMethod(&m, "animProc", Qt::DirectConnection);
        // After 10 steps, for example, 20 rows are covered: row 39 of the moving picture lies at y
        // 19, row 38 at y 18, and the closed picture shows from y 20.
        const int rows = 2 * steps;
        QCOMPARE(m.offset(), rows);
        const QImage image = shown(m);
        QCOMPARE(image.pixelColor(5, rows - 1), QColor(Qt::yellow));
        if (rows > 1)
            QCOMPARE(image.pixelColor(5, rows - 2), QColor(Qt::green));
        QCOMPARE(image.pixelColor(5, rows), QColor(Qt::red));
    }

    void closesAndHidesTheMenuAtOnce()
    {
        CAnimMenu m(nullptr, "slide");
        m.setCloseImage(filled(Qt::red));
        m.setOpenImage(filled(Qt::blue));
        m.setOpen(true);
        // Set open without animation, the offset is the picture's height, not the 42 that the
        // animation ends on.
        QCOMPARE(m.offset(), 40);
        QCOMPARE(shown(m).pixelColor(5, 5), QColor(Qt::blue));
        // Made after setOpen, so that it counts only what the closing sends.
        QSignalSpy shows(&m, &CAnimMenu::showMenu);
        m.startAnimation();
        // The controls are told to hide by the start itself, before the first step.
        QCOMPARE(shows.count(), 1);
        QCOMPARE(shows.at(0).at(0).toBool(), false);
        QCOMPARE(m.status(), CAnimMenu::Closing);
        const std::vector<int> offsets = stepToTheEnd(m);
        QCOMPARE(offsets.back(), 0);
        // From 40 down to 0 by twos is 20 steps, one fewer than opening takes.
        QCOMPARE(int(offsets.size()), 20);
        QCOMPARE(m.status(), CAnimMenu::Closed);
        QCOMPARE(shows.count(), 1);
        QCOMPARE(shown(m).pixelColor(5, 5), QColor(Qt::red));
    }

    void startDuringTheAnimationKeepsItsWay()
    {
        CAnimMenu m(nullptr, "slide");
        m.setCloseImage(filled(Qt::red));
        QSignalSpy states(&m, &CAnimMenu::stateChanged);
        m.startAnimation();
        QMetaObject::invokeMethod(&m, "animProc", Qt::DirectConnection);
        // A second start neither turns the panel round nor begins again: the offset stays at 2 and
        // no further state is signalled.
        m.startAnimation();
        QCOMPARE(m.status(), CAnimMenu::Opening);
        QCOMPARE(states.count(), 1);
        QCOMPARE(m.offset(), 2);
    }

    // Without pictures nothing is drawn and the states still run.
    void panelWithoutPictures()
    {
        CAnimMenu m(nullptr, "slide");
        // With no picture to take a size from, the panel needs one set by hand.
        m.resize(20, 10);
        QSignalSpy shows(&m, &CAnimMenu::showMenu);
        m.startAnimation();
        stepToTheEnd(m);
        m.grab();
        QCOMPARE(m.status(), CAnimMenu::Open);
        m.setOpen(false);
        QCOMPARE(m.status(), CAnimMenu::Closed);
        // One signal from the end of the opening and one from setOpen(false).
        QCOMPARE(shows.count(), 2);
    }

    void timerRunsTheSteps()
    {
        CAnimMenu m(nullptr, "slide");
        // A picture only 6 rows high keeps the wait short: the offsets run 2, 4, 6, 8.
        m.setCloseImage(filled(Qt::red, 10, 6));
        m.startAnimation();
        // Here nothing calls animProc by hand, so the panel's own timer must do it. The 3000 ms
        // are only an upper bound, as the wait ends once the panel is open.
        QVERIFY(QTest::qWaitFor([&] { return m.status() == CAnimMenu::Open; }, 3000));
    }
};

APPSERVER_TEST_MAIN(tst_AnimMenu)
#include "tst_animmenu.moc"
