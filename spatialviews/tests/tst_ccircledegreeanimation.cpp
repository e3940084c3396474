// The degree circle of the field scope: its frame count, the outline each frame draws as the
// clock runs, forward and back, and the play too small to grow.
#include "spatialviews/CCircleDegreeAnimation.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

class tst_CCircleDegreeAnimation : public QObject
{
    Q_OBJECT

private slots:
    void startsSmallAndIdle();
    void frameCount_data();
    void frameCount();
    void frameRects_data();
    void frameRects();
    void drawsTheFrameTheClockReached();
    void reversePlayShrinksAndStops();
    void playTooSmallToGrowDrawsNothingAndEnds();
};

namespace {

// The bounding rectangle of the pixels a draw leaves on a clear image; a pixel of another colour
// than the outline's yellow makes it invalid.
QRect drawnRect(CCircleDegreeAnimation& animation)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        animation.draw(&painter);
    }
    QRect rect;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                if (QColor(image.pixel(x, y)) != QColor(255, 255, 0))
                    return QRect(0, 0, -5, -5);
                rect |= QRect(x, y, 1, 1);
            }
    return rect;
}

} // namespace

void tst_CCircleDegreeAnimation::startsSmallAndIdle()
{
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, QColor(255, 255, 0));
    QCOMPARE(animation.centre(), QPoint(0, 0));
    QCOMPARE(animation.width(), 1);
    QCOMPARE(animation.height(), 1);
    QCOMPARE(animation.colour(), QColor(255, 255, 0));
    QVERIFY(!animation.isPlaying());
    QVERIFY(drawnRect(animation).isNull());
}

void tst_CCircleDegreeAnimation::frameCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    // One frame per 4/3 pixel of the larger side, truncated.
    QTest::newRow("80 x 40") << 80 << 40 << 60;
    QTest::newRow("40 x 80") << 40 << 80 << 60;
    QTest::newRow("84 x 84") << 84 << 84 << 63;
    QTest::newRow("10 x 3") << 10 << 3 << 7;
    QTest::newRow("2 x 2") << 2 << 2 << 1;
}

void tst_CCircleDegreeAnimation::frameCount()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, Qt::yellow);
    animation.play(200, QPoint(100, 100), width, height, false);
    QCOMPARE(animation.frameCount(), frames);
    QCOMPARE(animation.playTime(), 200);
    QVERIFY(animation.isPlaying());
}

void tst_CCircleDegreeAnimation::frameRects_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRect>("rect");
    // 80 x 40 around (100, 100) over 60 frames: frame f is t = f / 59 of the size.
    QTest::newRow("first") << 0 << QRect(100, 100, 0, 0);
    QTest::newRow("half way") << 30 << QRect(80, 90, 40, 20); // 40.68 x 20.34
    QTest::newRow("frame 1") << 1 << QRect(100, 100, 1, 0);   // 1.36 x 0.68
    QTest::newRow("frame 3") << 3 << QRect(98, 99, 4, 2);     // 4.07 x 2.03
    QTest::newRow("last") << 59 << QRect(60, 80, 80, 40);
}

void tst_CCircleDegreeAnimation::frameRects()
{
    QFETCH(int, frame);
    QFETCH(QRect, rect);
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, Qt::yellow);
    animation.play(200, QPoint(100, 100), 80, 40, false);
    const QRect got = animation.frameRect(frame);
    QCOMPARE(got.topLeft(), rect.topLeft());
    QCOMPARE(got.size(), rect.size());
}

void tst_CCircleDegreeAnimation::drawsTheFrameTheClockReached()
{
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, QColor(255, 255, 0));
    qint64 now = 1000;
    animation.setClock([&now] { return now; });
    animation.play(200, QPoint(100, 100), 80, 40, false);
    // 101 ms of 200 over 60 frames: ceil(101 / (200 / 60)) - 1 = frame 30, 40 x 20.
    now += 101;
    const QRect half = drawnRect(animation);
    QCOMPARE(half, QRect(80, 90, 40, 20));
    QVERIFY(animation.isPlaying());
    // At the end of the play the full outline, 80 x 40 centred on (100, 100), once.
    now += 150;
    const QRect full = drawnRect(animation);
    QCOMPARE(full, QRect(60, 80, 80, 40));
    QVERIFY(!animation.isPlaying());
    QVERIFY(drawnRect(animation).isNull());
}

void tst_CCircleDegreeAnimation::reversePlayShrinksAndStops()
{
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, QColor(255, 255, 0));
    qint64 now = 0;
    animation.setClock([&now] { return now; });
    // Reversed from idle, the play starts full size.
    animation.play(200, QPoint(150, 150), 80, 40, true);
    QCOMPARE(animation.elapsed(), 200);
    QCOMPARE(animation.currentFrame(), 59);
    now += 99; // 101 ms left: frame 30
    const QRect half = drawnRect(animation);
    QCOMPARE(half.topLeft(), QPoint(130, 140));
    now += 200;
    QVERIFY(drawnRect(animation).isNull()); // frame 0 has no size
    QVERIFY(!animation.isPlaying());
}

void tst_CCircleDegreeAnimation::playTooSmallToGrowDrawsNothingAndEnds()
{
    // The field of displayed radius 1 gives a 1 x 1 ellipse: a single frame, no growth.
    QWidget owner;
    CCircleDegreeAnimation animation(&owner, QColor(255, 255, 0));
    qint64 now = 0;
    animation.setClock([&now] { return now; });
    animation.play(200, QPoint(50, 50), 1, 1, false);
    QCOMPARE(animation.frameCount(), 1);
    QVERIFY(animation.frameRect(0).isNull());
    QVERIFY(drawnRect(animation).isNull());
    QVERIFY(!animation.isPlaying());
}

QTEST_MAIN(tst_CCircleDegreeAnimation)
#include "tst_ccircledegreeanimation.moc"
