// The level meter: block RMS through its smoothing pair, the held peak's attack and release,
// and the blocks the caller times.
#include "graphs/FILTER.h"
#include "graphs/MyVuMater.h"

#include <cmath>

#include <QtTest>

namespace {

const double kPi = 3.141592653589793;

} // namespace

class tst_MyVuMater : public QObject
{
    Q_OBJECT

private slots:
    // Each form designs both smoothers as one-pole low-passes, c = 1 - e^(-2 pi f / fs).
    void construction_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("fs");
        QTest::addColumn<double>("f");
        QTest::newRow("no arguments: 44.1 kHz, 2 Hz") << 0 << 44100.0 << 2.0;
        QTest::newRow("a rate: 2 Hz") << 1 << 96000.0 << 2.0;
        QTest::newRow("a corner and a rate") << 2 << 48000.0 << 10.0;
    }
    void construction()
    {
        QFETCH(int, form);
        QFETCH(double, fs);
        QFETCH(double, f);
        std::unique_ptr<MyVuMater> meter = form == 0   ? std::make_unique<MyVuMater>()
                                           : form == 1 ? std::make_unique<MyVuMater>(fs)
                                                       : std::make_unique<MyVuMater>(f, fs);
        QCOMPARE(meter->sampleRate(), fs);
        QCOMPARE(meter->level(), 0.0);
        QCOMPARE(meter->peak(), 0.0);
        QCOMPARE(meter->peakHold(), 0.0);
        QCOMPARE(meter->countdown(), 0);
        QCOMPARE(meter->blockLength(), 0);
        QCOMPARE(meter->selfTimedLength(), 0);
        const double c = 1 - std::exp(-2 * kPi * f / fs);
        for (const FILTER* filter : {meter->filterA(), meter->filterB()}) {
            QCOMPARE(filter->order(), 1);
            QVERIFY(std::fabs(filter->firstOrderB0() - c) < 1e-15);
            QVERIFY(std::fabs(filter->firstOrderA1() - (1 - c)) < 1e-15);
        }
    }

    // A new rate redesigns the smoothers as first-order Butterworth low-passes at 2 Hz.
    void sampleRate()
    {
        MyVuMater meter;
        meter.setSampleRate(48000);
        QCOMPARE(meter.sampleRate(), 48000.0);
        const double u = std::tan(kPi * 2 / 48000);
        for (const FILTER* filter : {meter.filterA(), meter.filterB()}) {
            QCOMPARE(filter->order(), 1);
            QVERIFY(std::fabs(filter->firstOrderB0() - u / (u + 1)) < 1e-15);
            QVERIFY(std::fabs(filter->firstOrderA1() - (1 - u) / (1 + u)) < 1e-15);
            QVERIFY(std::fabs(filter->power(2, 48000) + 3.0103) < 1e-4);
        }
    }

    // A settled steady level x reads x; a block's peak is the largest magnitude in it.
    void steadyLevel_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("-0.25") << -0.25;
        QTest::newRow("1") << 1.0;
    }
    void steadyLevel()
    {
        QFETCH(double, x);
        MyVuMater meter;
        meter.setVuDelay();
        // From the smoothers' delays at 1, a level of 1 reads 1 at once.
        if (x == 1.0) {
            meter.setSampleframes(10);
            for (int n = 0; n < 10; ++n)
                meter.setValue(1.0);
            QVERIFY(std::fabs(meter.level() - 1.0) < 1e-12);
        }
        for (int block = 0; block < 60; ++block) {
            meter.setSampleframes(4410);
            for (int n = 0; n < 4410; ++n)
                meter.setValue(x);
        }
        QVERIFY2(std::fabs(meter.level() - std::fabs(x)) < 1e-9,
                 qPrintable(QString::number(meter.level(), 'g', 12)));
        QCOMPARE(meter.blockPeak(), std::fabs(x));
        QCOMPARE(meter.peak(), std::fabs(x));
    }

    // The block peak: instant attack, a release of 0.08 of the way per block.
    void peakHold()
    {
        MyVuMater meter;
        const double blocks[] = {0.5, 0.2, 0.2, 0.9};
        const double held[] = {0.5, 0.5 - 0.08 * 0.3, 0.476 - 0.08 * 0.276, 0.9};
        for (int b = 0; b < 4; ++b) {
            meter.setSampleframes(3);
            meter.setValue(0.0);
            meter.setValue(-blocks[b]);
            QCOMPARE(meter.countdown(), 1);
            meter.setValue(0.1);
            QCOMPARE(meter.countdown(), 0);
            QVERIFY2(std::fabs(meter.peak() - held[b]) < 1e-12,
                     qPrintable(QString::number(meter.peak(), 'g', 12)));
            QCOMPARE(meter.attack(), 1.0);
            QCOMPARE(meter.release(), 0.08);
        }
        meter.clearVu();
        QCOMPARE(meter.peakHold(), 0.0);
    }

    void peakDCF_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("held");
        QTest::newRow("rise: at once") << 0.2 << 0.7 << 0.7;
        QTest::newRow("fall: 0.08 of the way") << 0.7 << 0.2 << 0.7 - 0.08 * 0.5;
        QTest::newRow("equal: stays") << 0.4 << 0.4 << 0.4;
    }
    void peakDCF()
    {
        QFETCH(double, start);
        QFETCH(double, x);
        QFETCH(double, held);
        MyVuMater meter;
        meter.peakDCF(start);
        QVERIFY(std::fabs(meter.peakDCF(x) - held) < 1e-12);
        QVERIFY(std::fabs(meter.peakHold() - held) < 1e-12);
    }

    // The caller counts the samples left; the block closes with the last.
    void selfTimedBlock()
    {
        MyVuMater meter;
        meter.setVuDelay();
        meter.setValue(1.0, 3);
        QCOMPARE(meter.selfTimedLength(), 3);
        meter.setValue(1.0, 2);
        meter.setValue(-0.6, 1);
        QCOMPARE(meter.level(), 0.0);
        meter.setValue(1.0, 0);
        QCOMPARE(meter.selfTimedLength(), 0);
        // Four samples of the smoothed square near 1 over the length of 3.
        QVERIFY2(meter.level() > 1.3 && meter.level() < 4.0 / 3,
                 qPrintable(QString::number(meter.level(), 'g', 12)));
        QCOMPARE(meter.peak(), 1.0);
        // The next block starts afresh.
        meter.setValue(0.3, 1);
        QVERIFY(meter.rmsSum() < 1.0);
        QCOMPARE(meter.blockPeak(), 0.3);
    }

    // A block whose first sample is already its last reads that sample rather than dividing by
    // a length of none.
    void selfTimedBlockOfNone()
    {
        MyVuMater meter;
        meter.setVuDelay();
        meter.setValue(1.0, 0);
        QVERIFY2(std::isfinite(meter.level()) && std::fabs(meter.level() - 1.0) < 1e-3,
                 qPrintable(QString::number(meter.level())));
        QCOMPARE(meter.peak(), 1.0);
    }

    // Samples beyond a block's end neither sum on nor ever close a block; the next block reads
    // as it would have.
    void samplesBeyondTheBlock()
    {
        MyVuMater meter;
        meter.setVuDelay();
        meter.setSampleframes(2);
        meter.setValue(1.0);
        meter.setValue(1.0);
        const double level = meter.level();
        const double sum = meter.rmsSum();
        for (int n = 0; n < 100; ++n)
            meter.setValue(2.0);
        QCOMPARE(meter.countdown(), 0);
        QCOMPARE(meter.rmsSum(), sum);
        QCOMPARE(meter.level(), level);
        QCOMPARE(meter.blockPeak(), 1.0);
        meter.setSampleframes(1);
        meter.setValue(0.5);
        QVERIFY(std::isfinite(meter.level()) && meter.level() > 1.0);
        QCOMPARE(meter.blockPeak(), 0.5);
    }
};

QTEST_APPLESS_MAIN(tst_MyVuMater)

#include "tst_myvumater.moc"
