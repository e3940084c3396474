// The digit display: its places from a digit strip or as padded text, and its throttle: any
// number of values between two ticks cost one repaint, which shows the last, and the timer
// goes with the display.
#include "DigitStripKit.h"
#include "appserver/tests/HostLoop.h"
#include "imagewidgets/CShowDigit.h"
#include "qt3compat/qerasepixmap.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The size of one digit in the strip. The strip is built from these numbers and read back with the
// same width, so a picture and its check cannot drift apart.
constexpr int kPlaceWidth = 6;
constexpr int kPlaceHeight = 8;

// The cache key of a pixmap changes when its content is redrawn or replaced. Equal keys therefore
// show that no repaint took place, which comparing pixels could not: redrawing the same digits
// gives the same pixels.
qint64 pictureKey(const QWidget* w)
{
    return Qt3::erasePixmap(w).cacheKey();
}

} // namespace

// Setting a value and drawing it are two steps: setValue() leaves the display dirty, and
// timerUpdate() draws and clears that. Most tests call timerUpdate() themselves in place of a tick
// and read the result from the erase pixmap, so they need neither a visible window nor a wait.
class tst_ShowDigit : public QObject
{
    Q_OBJECT

private slots:
    void constructedDisplayTicks()
    {
        CShowDigit display;
        QCOMPARE(display.digits(), 2);
        QCOMPARE(display.updateInterval(), 30);
        QVERIFY(display.updateTimer()->isActive());
        QCOMPARE(display.updateTimer()->interval(), 30);
        // The new interval must reach the timer that is already running, not just the stored
        // number.
        display.setUpdateInterval(100);
        QCOMPARE(display.updateTimer()->interval(), 100);
    }

    void drawnPlaces_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        // Places are filled from the right: 7 in three places is 007, and 123 in two keeps 23. For
        // -4 there is no digit to draw, and the reader gives a question mark for each of the two
        // places.
        QTest::newRow("padded") << 3 << 7 << "007";
        // The display does not clamp: the low places show.
        QTest::newRow("more than the places") << 2 << 123 << "23";
        QTest::newRow("negative shows gaps") << 2 << -4 << "??";
    }
    void drawnPlaces()
    {
        QFETCH(int, places);
        QFETCH(int, value);
        QFETCH(QString, shown);
        CShowDigit display;
        display.resize(40, 20);
        display.setDigits(places);
        display.setDigitImage(DigitStripKit::digitStrip(kPlaceWidth, kPlaceHeight));
        display.setValue(value);
        // Stands in for the tick; until it comes the value is stored but not drawn.
        display.timerUpdate();
        const QImage image = Qt3::erasePixmap(&display).toImage();
        // A digit 8 high centred in a height of 20 covers rows 6 to 13. Reading the first and the
        // last of them catches digits that are cut off or shifted up or down.
        QCOMPARE(DigitStripKit::digitsAlong(image, places, kPlaceWidth, 1, 40, 6), shown);
        QCOMPARE(DigitStripKit::digitsAlong(image, places, kPlaceWidth, 1, 40, 13), shown);
    }

    void textWithoutAPicture()
    {
        CShowDigit display;
        display.resize(40, 20);
        display.setValue(5);
        display.timerUpdate();
        const QImage image = Qt3::erasePixmap(&display).toImage();
        // Right-aligned text padded with spaces: ink at the right, none at the left, where the
        // display's background is.
        const QRgb paper = display.palette().color(display.backgroundRole()).rgb();
        // Columns 0 to 14 must stay empty and 30 to 39 must hold ink. The columns between are left
        // open, because the width of the text depends on the font.
        bool left = false;
        bool right = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 15; ++x)
                left |= image.pixel(x, y) != paper;
            for (int x = 30; x < 40; ++x)
                right |= image.pixel(x, y) != paper;
        }
        QVERIFY(right);
        QVERIFY(!left);
    }

    void manyValuesWithinATickRepaintOnce()
    {
        CShowDigit display;
        display.resize(40, 20);
        display.setDigits(3);
        display.setDigitImage(DigitStripKit::digitStrip(kPlaceWidth, kPlaceHeight));
        // With the timer stopped, the calls of timerUpdate() below are the only ticks, so each
        // change of the picture can be put down to one of them.
        display.updateTimer()->stop();
        const qint64 before = pictureKey(&display);
        for (int v = 1; v <= 100; ++v)
            display.setValue(v);
        // A hundred values have come in and the picture is still the old one. The next tick draws
        // once, and what it draws is 100.
        QCOMPARE(pictureKey(&display), before);
        QVERIFY(display.isDirty());
        display.timerUpdate();
        QVERIFY(!display.isDirty());
        const qint64 after = pictureKey(&display);
        QVERIFY(after != before);
        const QImage image = Qt3::erasePixmap(&display).toImage();
        QCOMPARE(DigitStripKit::digitsAlong(image, 3, kPlaceWidth, 1, 40, 8),
                 QStringLiteral("100"));
        // A tick with nothing new draws nothing; an unchanged value is nothing new.
        display.timerUpdate();
        display.setValue(100);
        display.timerUpdate();
        QCOMPARE(pictureKey(&display), after);
    }

    void resizedDisplayDrawsItsValueAtTheNextTick()
    {
        CShowDigit display;
        display.resize(40, 20);
        display.setDigits(2);
        display.setDigitImage(DigitStripKit::digitStrip(kPlaceWidth, kPlaceHeight));
        display.updateTimer()->stop();
        display.setValue(64);
        // Qt holds back the resize event of a hidden widget until it is shown, so the display must
        // be on screen for the resize below to reach it.
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        display.timerUpdate();
        display.resize(30, 20);
        // Lets the pending events through. The picture then has the new width of 30, and the tick
        // that follows must put 64 back without another setValue().
        QCoreApplication::processEvents();
        QCOMPARE(Qt3::erasePixmap(&display).width(), 30);
        display.timerUpdate();
        const QImage image = Qt3::erasePixmap(&display).toImage();
        QCOMPARE(DigitStripKit::digitsAlong(image, 2, kPlaceWidth, 1, 30, 8), QStringLiteral("64"));
    }

    void theRunningTimerRepaints()
    {
        CShowDigit display;
        display.resize(40, 20);
        display.setUpdateInterval(5);
        display.setValue(42);
        // Here the real timer has to do the work. The 2000 ms are an upper limit for a slow
        // machine; at an interval of 5 ms the wait normally ends much sooner.
        QVERIFY(runHostLoopUntil([&] { return !display.isDirty(); }, 2000));
    }

    void theTimerGoesWithTheDisplay()
    {
        auto display = std::make_unique<CShowDigit>();
        // A QPointer turns null when its object is destroyed, so it can show what became of the
        // timer after the display is gone.
        QPointer<QTimer> timer = display->updateTimer();
        display->setUpdateInterval(1);
        display->setValue(9);
        display.reset();
        QVERIFY(timer.isNull());
        // At an interval of 1 ms a surviving timer would fire several times in this span and call
        // into the destroyed display.
        runHostLoopFor(20);
    }
};

APPSERVER_TEST_MAIN(tst_ShowDigit)

#include "tst_showdigit.moc"
