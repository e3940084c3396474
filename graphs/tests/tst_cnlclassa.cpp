// The class-A circuit's non-linear stage: its saturation curves, its switches and its emphasis
// pair.
#include "graphs/CNLClassA.h"
#include "graphs/FILTER.h"

#include <cmath>

#include <QtTest>

class tst_CNLClassA : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        CNLClassA stage;
        QCOMPARE(stage.sampleRate(), 44100.0);
        QCOMPARE(stage.squareMix(), 0.0);
        QCOMPARE(stage.emphasisGain(), 0.0);
        QCOMPARE(stage.tapeSwitch(), int16_t(0));
        QCOMPARE(stage.transistorSwitch(), int16_t(0));
        QVERIFY(stage.preFilter() && stage.postFilter());
        QVERIFY(stage.preFilter() != stage.postFilter());
    }

    // h = x/2: 1 above 1, 1 - (h - 1)^2 down to 0, (h + 1)^2 - 1 down to -1, -1 below.
    void transistorSaturation_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("0.5: h 0.25") << 0.5 << 0.4375;
        QTest::newRow("1: h 0.5") << 1.0 << 0.75;
        QTest::newRow("2: h 1, the knee") << 2.0 << 1.0;
        QTest::newRow("3: above the knee") << 3.0 << 1.0;
        QTest::newRow("-0.5") << -0.5 << -0.4375;
        QTest::newRow("-1.6: h -0.8") << -1.6 << -0.96;
        QTest::newRow("-2: h -1") << -2.0 << -1.0;
        QTest::newRow("-10") << -10.0 << -1.0;
    }
    void transistorSaturation()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        CNLClassA stage;
        QVERIFY2(std::fabs(stage.TrSat(x) - y) < 1e-12,
                 qPrintable(QString::number(stage.TrSat(x))));
    }

    // With mix m: x ± x^2 m inside ±1, then straight on with the slope it has at ±1.
    void squareLaw_data()
    {
        QTest::addColumn<double>("mix");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("no mix") << 0.0 << 0.7 << 0.7;
        QTest::newRow("0 stays 0") << 0.5 << 0.0 << 0.0;
        QTest::newRow("0.5, mix 0.1") << 0.1 << 0.5 << 0.525;
        QTest::newRow("-0.5, mix 0.1") << 0.1 << -0.5 << -0.525;
        QTest::newRow("1, mix 0.1: 1 + (2 - 1) 0.1") << 0.1 << 1.0 << 1.1;
        QTest::newRow("-1, mix 0.1: -1 - 0.1") << 0.1 << -1.0 << -1.1;
        QTest::newRow("2, mix 0.1: 2 + 3 0.1") << 0.1 << 2.0 << 2.3;
        QTest::newRow("-2, mix 0.1: -2 - 3 0.1") << 0.1 << -2.0 << -2.3;
        QTest::newRow("0.9, mix 0.029") << 0.029 << 0.9 << 0.9 + 0.81 * 0.029;
    }
    void squareLaw()
    {
        QFETCH(double, mix);
        QFETCH(double, x);
        QFETCH(double, y);
        CNLClassA stage;
        stage.setSqMix(mix);
        QVERIFY2(std::fabs(stage.Square(x) - y) < 1e-12,
                 qPrintable(QString::number(stage.Square(x))));
    }

    // Without emphasis: the tape's x / (|x|/2 + 1), the transistor, then the square law, each
    // switched off by a non-zero switch.
    void chain_data()
    {
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("transistor");
        QTest::addColumn<double>("mix");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // 1 -> 2/3 -> h 1/3: 1 - 4/9 = 5/9.
        QTest::newRow("1 through tape and transistor") << 0 << 0 << 0.0 << 1.0 << 5.0 / 9;
        QTest::newRow("1 through all, mix 0.2")
            << 0 << 0 << 0.2 << 1.0 << 5.0 / 9 + 25.0 / 81 * 0.2;
        QTest::newRow("-1 through all, mix 0.2")
            << 0 << 0 << 0.2 << -1.0 << -(5.0 / 9 + 25.0 / 81 * 0.2);
        QTest::newRow("4 through the tape only") << 0 << 1 << 0.0 << 4.0 << 4.0 / 3;
        QTest::newRow("4 through the transistor only") << 1 << 0 << 0.0 << 4.0 << 1.0;
        QTest::newRow("4, every stage off") << 1 << 1 << 0.0 << 4.0 << 4.0;
        QTest::newRow("any non-zero switch is off") << -3 << 7 << 0.0 << 4.0 << 4.0;
        QTest::newRow("0 stays 0") << 0 << 0 << 0.3 << 0.0 << 0.0;
    }
    void chain()
    {
        QFETCH(int, tape);
        QFETCH(int, transistor);
        QFETCH(double, mix);
        QFETCH(double, x);
        QFETCH(double, y);
        CNLClassA stage;
        stage.setTapeSw(short(tape));
        stage.setTrSw(short(transistor));
        stage.setSqMix(mix);
        for (int n = 0; n < 3; ++n)
            QVERIFY2(std::fabs(stage.cal(x) - y) < 1e-12,
                     qPrintable(QString::number(stage.cal(x))));
    }

    // The emphasis pair: the lows taken down by the gain before the clip and put back after it.
    void emphasis()
    {
        CNLClassA stage;
        stage.setLsvCoef(300, 9, 48000);
        QCOMPARE(stage.emphasisGain(), 9.0);
        QVERIFY(std::fabs(stage.preFilter()->power(0.1, 48000) + 9) < 1e-4);
        QVERIFY(std::fabs(stage.postFilter()->power(0.1, 48000) - 9) < 1e-4);
        QVERIFY(std::fabs(stage.preFilter()->power(20000, 48000)) < 1e-3);
        // Small steady levels pass the pair unchanged once it has settled, the clip being
        // nearly straight there and the transistor and square law switched off.
        stage.setTapeSw(1);
        stage.setTrSw(1);
        double y = 0;
        for (int n = 0; n < 48000; ++n)
            y = stage.cal(0.25);
        QVERIFY2(std::fabs(y - 0.25) < 1e-9, qPrintable(QString::number(y, 'g', 12)));
        // With the tape on, a low level is clipped on the lows taken down by 9 dB, so it comes out
        // less squeezed than without the emphasis: 0.25 V / (0.125 V + 1) / V with V = -9 dB.
        stage.setTapeSw(0);
        for (int n = 0; n < 48000; ++n)
            y = stage.cal(0.25);
        const double v = std::pow(10.0, -9 / 20.0);
        QVERIFY2(std::fabs(y - 0.25 * v / (0.125 * v + 1) / v) < 1e-9,
                 qPrintable(QString::number(y, 'g', 12)));
    }

    void setters()
    {
        CNLClassA stage;
        stage.setNLSampleRate(96000);
        stage.setSqMix(0.05);
        stage.setTapeSw(1);
        stage.setTrSw(2);
        QCOMPARE(stage.sampleRate(), 96000.0);
        QCOMPARE(stage.squareMix(), 0.05);
        QCOMPARE(stage.tapeSwitch(), int16_t(1));
        QCOMPARE(stage.transistorSwitch(), int16_t(2));
    }
};

QTEST_APPLESS_MAIN(tst_CNLClassA)

#include "tst_cnlclassa.moc"
