// The fine-tune fader: each half of its travel and of its strip covers one side of the centre,
// both ends of the range are reached, and it draws nothing without a centre above the minimum.
#include "StripFixtures.h"
#include "imagewidgets/CFaderTune.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace StripFixtures;

namespace {

// 100 wide with a thumb 10 wide: 90 pixels of travel, 45 for the left half; 128 frames.
constexpr int kLength = 100;
constexpr int kThick = 20;
constexpr int kThumb = 10;
constexpr int kFrames = 128;

std::unique_ptr<CFaderTune> tuneFader(int center = 64)
{
    auto f = std::make_unique<CFaderTune>(nullptr, "tune");
    f->resize(kLength, kThick);
    f->setThumbImage(strip(QSize(kLength, kThick), kFrames, true));
    f->setSlider(QRect(0, 0, kThumb, kThick));
    f->setSliderRange(QRect(0, 0, kLength, kThick));
    f->setRange(0, 127);
    f->setcenterPoint(center);
    return f;
}

} // namespace

class tst_FaderTune : public QObject
{
    Q_OBJECT

private slots:
    void constructedTuneIsHorizontal()
    {
        CFaderTune f(nullptr, "tune");
        QCOMPARE(f.orientation(), Qt::Horizontal);
        QCOMPARE(f.centerPoint(), 0);
        QCOMPARE(f.property("center").toInt(), 0);
    }

    void halvesShareTheTravel_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("minimum") << 0 << 0;
        QTest::newRow("quarter") << 32 << 23;
        QTest::newRow("centre ends the left half") << 64 << 45;
        QTest::newRow("first of the right half") << 65 << 46;
        QTest::newRow("inside the right half") << 96 << 68;
        QTest::newRow("maximum at the end") << 127 << 90;
    }
    void halvesShareTheTravel()
    {
        QFETCH(int, value);
        QFETCH(int, position);
        auto f = tuneFader();
        f->setValue(value);
        QCOMPARE(f->sliderPosition(), position);
    }

    void positionGivesTheValue_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("left inside") << 23 << 33;
        QTest::newRow("left end") << 45 << 64;
        QTest::newRow("right start") << 46 << 65;
        QTest::newRow("right inside") << 68 << 96;
        QTest::newRow("end") << 90 << 127;
    }
    void positionGivesTheValue()
    {
        QFETCH(int, position);
        QFETCH(int, value);
        auto f = tuneFader();
        QCOMPARE(f->valueFromPosition(position), value);
    }

    void dragReachesBothEnds_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("value");
        QTest::newRow("past the right end") << 200 << 127;
        QTest::newRow("to the centre") << 45 + kThumb / 2 << 64;
        QTest::newRow("past the left end") << -50 << 0;
    }
    void dragReachesBothEnds()
    {
        QFETCH(int, to);
        QFETCH(int, value);
        auto f = tuneFader();
        f->setValue(70);
        const QPoint grip = f->sliderRect().center();
        const int offset = grip.x() - f->sliderPosition();
        sendMouse(f.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        sendMouse(f.get(), QEvent::MouseMove, QPoint(to + offset - kThumb / 2, 10), Qt::NoButton,
                  Qt::LeftButton);
        sendMouse(f.get(), QEvent::MouseButtonRelease, QPoint(to, 10), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(f->value(), value);
    }

    void valueShowsItsHalfsFrame_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("frame");
        // The left half: 63 * value / 64; the right one: 63 * (value - 65) / 62 + 64.
        QTest::newRow("minimum") << 0 << 0;
        QTest::newRow("quarter") << 32 << 31;
        QTest::newRow("centre is the left half's last") << 64 << 63;
        QTest::newRow("right half's first") << 65 << 64;
        QTest::newRow("three quarters") << 96 << 95;
        QTest::newRow("maximum") << 127 << 127;
    }
    void valueShowsItsHalfsFrame()
    {
        QFETCH(int, value);
        QFETCH(int, frame);
        auto f = tuneFader();
        f->setValue(value);
        QCOMPARE(f->frameForValue(value), frame);
        QCOMPARE(shownFrame(f.get(), kFrames), frame);
    }

    void centreAtTheMinimumDrawsNothing()
    {
        auto f = tuneFader(0);
        f->setValue(40);
        QCOMPARE(f->frameForValue(40), -1);
        QCOMPARE(shownFrame(f.get(), kFrames), -1);
    }

    void centreJustBelowTheMaximumStaysInTheStrip()
    {
        auto f = tuneFader(126);
        QCOMPARE(f->frameForValue(127), kFrames - 1);
        QCOMPARE(f->frameForValue(126), 63);
        f->setValue(127);
        QCOMPARE(f->sliderPosition(), 46);
    }

    void keysAndWheelStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("value");
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 71;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 69;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 127;
        QTest::newRow("wheel up") << 0 << 120 << 71;
        QTest::newRow("wheel down twice") << 0 << -240 << 68;
    }
    void keysAndWheelStep()
    {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, value);
        auto f = tuneFader();
        f->setValue(70);
        if (key)
            sendKey(f.get(), key);
        else
            sendWheel(f.get(), wheel);
        QCOMPARE(f->value(), value);
    }

    void valueChangeTellsNoPosition()
    {
        auto f = tuneFader();
        QSignalSpy moved(f.get(), qOverload<const QPoint&>(&CFaderImages::sliderMoved));
        QSignalSpy changed(f.get(), &CSlider::valueChanged);
        f->setValue(90);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(moved.count(), 0);
    }
};

QTEST_MAIN(tst_FaderTune)
#include "tst_fadertune.moc"
