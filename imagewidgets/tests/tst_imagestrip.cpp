// The frame arithmetic of picture strips: the frame a value shows, whatever its range, and the
// frames a strip holds, never a frame outside the strip.
#include "DigitStripKit.h"
#include "imagewidgets/ImageStrip.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class tst_ImageStrip : public QObject
{
    Q_OBJECT

private slots:
    void frameForValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frame");
        QTest::newRow("minimum, first frame") << 0.0 << 0.0 << 127.0 << 64 << 0;
        QTest::newRow("maximum, last frame") << 127.0 << 0.0 << 127.0 << 64 << 63;
        // 63 * 64 / 127 = 31.7
        QTest::newRow("middle truncates") << 64.0 << 0.0 << 127.0 << 64 << 31;
        QTest::newRow("negative range") << -6.0 << -12.0 << 12.0 << 5 << 1;
        QTest::newRow("below the range") << -3.0 << 0.0 << 10.0 << 11 << 0;
        QTest::newRow("above the range") << 30.0 << 0.0 << 10.0 << 11 << 10;
        QTest::newRow("empty range") << 5.0 << 5.0 << 5.0 << 11 << 0;
        QTest::newRow("inverted range") << 7.0 << 10.0 << 0.0 << 11 << 7;
        QTest::newRow("one frame") << 9.0 << 0.0 << 10.0 << 1 << 0;
        QTest::newRow("no frames") << 5.0 << 0.0 << 10.0 << 0 << -1;
        QTest::newRow("not a number") << std::nan("") << 0.0 << 10.0 << 11 << 0;
    }
    void frameForValue()
    {
        QFETCH(double, value);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, count);
        QFETCH(int, frame);
        QCOMPARE(ImageStrip::frameForValue(value, minimum, maximum, count), frame);
    }

    void verticalFrames_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("frame");
        // A 20 x 90 strip.
        QTest::newRow("first of three") << 3 << 0 << QRect(0, 0, 20, 30);
        QTest::newRow("last of three") << 3 << 2 << QRect(0, 60, 20, 30);
        QTest::newRow("past the last") << 3 << 3 << QRect();
        QTest::newRow("negative index") << 3 << -1 << QRect();
        QTest::newRow("no count") << 0 << 0 << QRect();
        QTest::newRow("frames under a pixel") << 91 << 0 << QRect();
        // 90 / 4 = 22: the strip's last two rows belong to no frame.
        QTest::newRow("uneven strip") << 4 << 3 << QRect(0, 66, 20, 22);
    }
    void verticalFrames()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QRect, frame);
        const QPixmap strip(20, 90);
        QCOMPARE(ImageStrip::verticalFrame(strip, count, index), frame);
        // The same strip turned on its side holds its frames side by side.
        const QPixmap side(90, 20);
        const QRect turned =
            frame.isNull() ? QRect() : QRect(frame.y(), frame.x(), frame.height(), frame.width());
        QCOMPARE(ImageStrip::horizontalFrame(side, count, index), turned);
    }

    void framesOfASize()
    {
        const QPixmap strip(20, 90);
        QCOMPARE(ImageStrip::framesOfHeight(strip, 30), 3);
        QCOMPARE(ImageStrip::framesOfHeight(strip, 0), 0);
        QCOMPARE(ImageStrip::framesOfWidth(strip, 7), 2);
        QCOMPARE(ImageStrip::framesOfHeight(QPixmap(), 30), 0);
    }

    // Only the chosen frame reaches the widget: frame 1 of a red, green, blue strip is green.
    void drawsTheChosenFrame()
    {
        QImage strip(4, 6, QImage::Format_RGB32);
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                strip.setPixel(x, y, colours[y / 2]);
        QImage target(4, 2, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter p(&target);
        QVERIFY(ImageStrip::drawVerticalFrame(p, 0, 0, QPixmap::fromImage(strip), 3, 1));
        QVERIFY(!ImageStrip::drawVerticalFrame(p, 0, 0, QPixmap::fromImage(strip), 3, 3));
        p.end();
        QCOMPARE(target.pixel(0, 0), colours[1]);
        QCOMPARE(target.pixel(3, 1), colours[1]);
    }

    void digitRows_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("shown");
        QTest::newRow("padded with zeros") << qint64(42) << 3 << 1 << "042";
        QTest::newRow("only the low places") << qint64(12345) << 2 << 2 << "45";
        QTest::newRow("no gap") << qint64(907) << 3 << 0 << "907";
        // A negative number's places have no frame: they show a placeholder.
        QTest::newRow("negative") << qint64(-7) << 2 << 1 << "??";
    }
    void digitRows()
    {
        QFETCH(qint64, n);
        QFETCH(int, places);
        QFETCH(int, interval);
        QFETCH(QString, shown);
        const QPixmap strip = DigitStripKit::digitStrip(6, 8);
        QImage target(60, 20, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter p(&target);
        ImageStrip::drawDigitRow(p, strip, n, places, interval, 60, 0, 20);
        p.end();
        // Centred: 8 rows from row 6.
        QCOMPARE(DigitStripKit::digitsAlong(target, places, 6, interval, 60, 6), shown);
        QCOMPARE(DigitStripKit::digitsAlong(target, places, 6, interval, 60, 13), shown);
        QCOMPARE(target.pixel(59, 5), qRgb(0, 0, 0));
        QCOMPARE(target.pixel(59, 14), qRgb(0, 0, 0));
    }

    void largestForPlaces_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<qint64>("largest");
        QTest::newRow("one") << 1 << qint64(9);
        QTest::newRow("three") << 3 << qint64(999);
        QTest::newRow("none reads as one") << 0 << qint64(9);
        QTest::newRow("beyond an int's places") << 40 << qint64(9999999999);
    }
    void largestForPlaces()
    {
        QFETCH(int, places);
        QFETCH(qint64, largest);
        QCOMPARE(ImageStrip::largestForPlaces(places), largest);
    }

    void missingPictureLoadsNull()
    {
        QVERIFY(ImageStrip::load(QStringLiteral("no such picture")).isNull());
    }
};

QTEST_MAIN(tst_ImageStrip)
#include "tst_imagestrip.moc"
