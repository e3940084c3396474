// The hover animations on a clock the test turns: which frame each repaint draws over plays of
// 150 and 200 ms, growing and shrinking, a play reversed half-way, the end of a play, and what
// the circle and the line put on a picture.
#include "spatialviews/CCircleSpreadAnimation.h"
#include "spatialviews/CLineStretchAnimation.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

using namespace AutoDopplerHelpers;

namespace {

const QColor kInk(255, 255, 0);

// The rightmost and lowest inked pixels of a picture, or (-1, -1) when it is blank.
QPoint inkedExtent(const QImage& image)
{
    QPoint extent(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kInk)
                extent = QPoint(std::max(extent.x(), x), std::max(extent.y(), y));
    return extent;
}

QImage blank()
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// What one repaint draws at the clock's time.
QImage repaint(CAnimation& animation)
{
    QImage image = blank();
    QPainter painter(&image);
    animation.draw(&painter);
    painter.end();
    return image;
}

// An owner that draws its animation from its paint code, as the views do, and counts the
// repaints that showed a frame.
class Owner : public QWidget
{
public:
    Owner() : circle(this, kInk, 1) { resize(120, 120); }
    CCircleSpreadAnimation circle;
    int paintsWhilePlaying = 0;
    int paintsAfter = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool playing = circle.isPlaying();
        circle.draw(&painter);
        ++(playing ? paintsWhilePlaying : paintsAfter);
    }
};

} // namespace

class tst_CAnimation : public QObject
{
    Q_OBJECT

    qint64 m_clock = 0;

    void useClock(CAnimation& a)
    {
        a.setClock([this] { return m_clock; });
    }

private slots:
    void init() { m_clock = 1000; }
    void circleGrowsOverItsPlay_data();
    void circleGrowsOverItsPlay();
    void circleDrawsItsRadius();
    void reversedHalfWayShrinksFromWhereItStands();
    void reversePlayFromIdleStartsFull();
    void drawWhileIdleDrawsNothing();
    void slowRepaintsSkipFrames();
    void lineFrames_data();
    void lineFrames();
    void lineGrowsAndShrinksOver200ms();
    void lineDrawsToItsMovingEnd();
    void shortLinesStillEnd_data();
    void shortLinesStillEnd();
    void nullPainterStillEndsThePlay();
    void playTimeZeroShowsTheLastFrameAtOnce();
    void ownerRepaintsUntilThePlayEnds();
};

void tst_CAnimation::circleGrowsOverItsPlay_data()
{
    QTest::addColumn<int>("playTime");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("frame");
    // 150 / 46 ms a frame: frame ceil(t / 3.26) - 1, radius frame + 1.
    QTest::newRow("150 ms, at 75: radius 23") << 150 << 46 << 75 << 22;
    QTest::newRow("150 ms, at 1: radius 1") << 150 << 46 << 1 << 0;
    QTest::newRow("150 ms, at 0: radius 1") << 150 << 46 << 0 << 0;
    QTest::newRow("150 ms, at 50: radius 16") << 150 << 46 << 50 << 15;
    QTest::newRow("150 ms, at 146") << 150 << 46 << 146 << 44;
    // 200 / 23 ms a frame.
    QTest::newRow("200 ms, 23, at 100") << 200 << 23 << 100 << 11;
    QTest::newRow("200 ms, 23, at 9") << 200 << 23 << 9 << 1;
}

void tst_CAnimation::circleGrowsOverItsPlay()
{
    QFETCH(int, playTime);
    QFETCH(int, radius);
    QFETCH(int, at);
    QFETCH(int, frame);
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(playTime, QPoint(50, 50), radius, false);
    QVERIFY(circle.isPlaying());
    QCOMPARE(circle.frameCount(), radius);
    m_clock += at;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), frame);
    QVERIFY(circle.isPlaying());
    // At the play time or later the full circle is drawn once and the play ends.
    m_clock += playTime;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), radius - 1);
    QVERIFY(!circle.isPlaying());
}

void tst_CAnimation::circleDrawsItsRadius()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(150, QPoint(50, 40), 46, false);
    m_clock += 75;
    // Radius 23 around (50, 40): the outline's box ends 23 pixels right and below.
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(73, 63));
    m_clock += 200;
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(96, 86));
    // Ended: the next repaint shows the owner's own drawing only.
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(-1, -1));
}

void tst_CAnimation::reversedHalfWayShrinksFromWhereItStands()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(150, QPoint(50, 50), 46, false);
    m_clock += 50;
    repaint(circle);
    QCOMPARE(circle.currentFrame() + 1, 16);
    circle.play(150, QPoint(50, 50), 46, true);
    QCOMPARE(circle.elapsed(), 50);
    m_clock += 25;
    repaint(circle);
    // 25 ms left: ceil(25 / 3.26) - 1 = 7, radius 8.
    QCOMPARE(circle.currentFrame() + 1, 8);
    QVERIFY(circle.isPlaying());
    m_clock += 25;
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(51, 51));
    QVERIFY(!circle.isPlaying());
}

void tst_CAnimation::reversePlayFromIdleStartsFull()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(150, QPoint(50, 50), 46, true);
    QCOMPARE(circle.elapsed(), 150);
    repaint(circle);
    QCOMPARE(circle.currentFrame(), 45);
    m_clock += 75;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), 22);
    m_clock += 75;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), 0);
    QVERIFY(!circle.isPlaying());
}

void tst_CAnimation::drawWhileIdleDrawsNothing()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(-1, -1));
    QVERIFY(!circle.isPlaying());
    circle.play(150, QPoint(50, 50), 46, false);
    m_clock += 500;
    repaint(circle);
    QVERIFY(!circle.isPlaying());
    // Between plays the last geometry stays; nothing is drawn.
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(-1, -1));
    QCOMPARE(circle.radius(), 46);
}

void tst_CAnimation::slowRepaintsSkipFrames()
{
    // Three repaints over a play: the frames follow the time, not the count of repaints.
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(150, QPoint(50, 50), 46, false);
    m_clock += 10;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), 3);
    m_clock += 100;
    repaint(circle);
    QCOMPARE(circle.currentFrame(), 33);
}

void tst_CAnimation::lineFrames_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("end");
    // Length 5: frame 2 of 0 to 4 is half way, (11.5, 12); the half rounds down.
    QTest::newRow("(10,10)-(13,14) frame 2")
        << QPoint(10, 10) << QPoint(13, 14) << 5 << 2 << QPoint(11, 12);
    QTest::newRow("(10,10)-(13,14) frame 0")
        << QPoint(10, 10) << QPoint(13, 14) << 5 << 0 << QPoint(10, 10);
    QTest::newRow("(10,10)-(13,14) last")
        << QPoint(10, 10) << QPoint(13, 14) << 5 << 4 << QPoint(13, 14);
    // Leftwards: -1.5 rounds down to -2.
    QTest::newRow("(13,14)-(10,10) frame 2")
        << QPoint(13, 14) << QPoint(10, 10) << 5 << 2 << QPoint(11, 12);
    // sqrt(46^2 + 3^2) = 46.1: 46 frames; frame 15 of 45 is a third.
    QTest::newRow("46 across") << QPoint(0, 0) << QPoint(46, 3) << 46 << 15 << QPoint(15, 1);
}

void tst_CAnimation::lineFrames()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, frames);
    QFETCH(int, frame);
    QFETCH(QPoint, end);
    CLineStretchAnimation line(nullptr, kInk, 1);
    useClock(line);
    line.play(150, from, to, false);
    QCOMPARE(line.frameCount(), frames);
    QCOMPARE(line.endAt(frame), end);
    QCOMPARE(line.from(), toVector2<int>(from));
    QCOMPARE(line.to(), toVector2<int>(to));
}

void tst_CAnimation::lineGrowsAndShrinksOver200ms()
{
    // The field-rotation scope's 200 ms: a 46-pixel line, 200 / 46 ms a frame.
    CLineStretchAnimation line(nullptr, kInk, 1);
    useClock(line);
    line.play(200, QPoint(10, 60), QPoint(56, 60), false);
    m_clock += 100;
    // ceil(100 / 4.348) - 1 = 22: 46 * 22 / 45 = 22.49 pixels out.
    QCOMPARE(inkedExtent(repaint(line)), QPoint(32, 60));
    m_clock += 100;
    QCOMPARE(inkedExtent(repaint(line)), QPoint(56, 60));
    QVERIFY(!line.isPlaying());
    line.play(200, QPoint(10, 60), QPoint(56, 60), true);
    repaint(line);
    QCOMPARE(line.currentFrame(), 45);
    m_clock += 150;
    // 50 ms left: ceil(11.5) - 1 = 11, 46 * 11 / 45 = 11.24 out.
    QCOMPARE(inkedExtent(repaint(line)), QPoint(21, 60));
    m_clock += 50;
    QCOMPARE(inkedExtent(repaint(line)), QPoint(10, 60));
    QVERIFY(!line.isPlaying());
}

void tst_CAnimation::lineDrawsToItsMovingEnd()
{
    CLineStretchAnimation line(nullptr, kInk, 1);
    useClock(line);
    line.play(150, QPoint(10, 10), QPoint(13, 14), false);
    // 150 / 5 = 30 ms a frame: at 90 ms frame 2, the end at (11, 12).
    m_clock += 90;
    QCOMPARE(inkedExtent(repaint(line)), QPoint(11, 12));
}

void tst_CAnimation::shortLinesStillEnd_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("reverse");
    QTest::newRow("no length") << QPoint(20, 20) << false;
    QTest::newRow("no length, reverse") << QPoint(20, 20) << true;
    QTest::newRow("one pixel") << QPoint(21, 20) << false;
    QTest::newRow("one pixel, reverse") << QPoint(21, 20) << true;
}

void tst_CAnimation::shortLinesStillEnd()
{
    QFETCH(QPoint, to);
    QFETCH(bool, reverse);
    CLineStretchAnimation line(nullptr, kInk, 1);
    useClock(line);
    line.play(150, QPoint(20, 20), to, reverse);
    QCOMPARE(line.frameCount(), 1);
    m_clock += 10;
    // The one frame is the whole line.
    QCOMPARE(inkedExtent(repaint(line)), to);
    QVERIFY(!line.isPlaying());
}

void tst_CAnimation::nullPainterStillEndsThePlay()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(150, QPoint(50, 50), 46, false);
    m_clock += 75;
    circle.draw(nullptr);
    QCOMPARE(circle.currentFrame(), 22);
    m_clock += 75;
    circle.draw(nullptr);
    QVERIFY(!circle.isPlaying());
}

void tst_CAnimation::playTimeZeroShowsTheLastFrameAtOnce()
{
    CCircleSpreadAnimation circle(nullptr, kInk, 1);
    useClock(circle);
    circle.play(0, QPoint(50, 50), 10, false);
    QCOMPARE(inkedExtent(repaint(circle)), QPoint(60, 60));
    QVERIFY(!circle.isPlaying());
}

void tst_CAnimation::ownerRepaintsUntilThePlayEnds()
{
    // On the real clock and timer: the owner is asked to repaint while the play runs, and once
    // more after its last frame.
    Owner owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    owner.circle.play(150, QPoint(60, 60), 46, false);
    QTRY_VERIFY_WITH_TIMEOUT(!owner.circle.isPlaying(), 5000);
    QTRY_VERIFY(owner.paintsAfter > 0);
    QVERIFY(owner.paintsWhilePlaying >= 1);
    QCOMPARE(owner.circle.currentFrame(), 45);
}

QTEST_MAIN(tst_CAnimation)
#include "tst_canimation.moc"
