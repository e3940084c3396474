// The bar meter: raw levels to lit segments and the picture, the peak-hold segment, gain
// reduction hanging from the top, the subscription following the meter's visibility, and a
// console reply moving the bar. What it shares with the other meters is tested in
// tst_meterwidget.
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "qt3compat/qerasepixmap.h"
#include "server/NS_SysExMessages.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"
#include "server/tests/ServerTestSupport.h"
#include "widgets/CMeter.h"
#include "widgets/tests/CapturedMessages.h"
#include "widgets/tests/MeterTestKit.h"

#include <QtTest>

#include <memory>

using namespace MeterTestKit;

namespace {

const QColor kLit(250, 20, 20);
QPixmap litPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(kLit);
    return pm;
}

// The four bytes a meter element hands its meters.
std::array<UINT8, 4> bytes(int level, int peak)
{
    return {UINT8((level >> 7) & 0x7F), UINT8(level & 0x7F), UINT8((peak >> 7) & 0x7F),
            UINT8(peak & 0x7F)};
}

bool litAt(const CMeter& m, int x, int y)
{
    const QImage img = Qt3::erasePixmap(&m).toImage();
    return !img.isNull() && QColor(img.pixel(x, y)) == kLit;
}

} // namespace

class tst_Meter : public QObject, protected MeterServerFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    void levelIndex_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("points32");
        QTest::addColumn<bool>("reduction");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("index");
        QTest::newRow("12 points, silence") << 8 << 120 << false << false << 0 << 12 << 0;
        QTest::newRow("12 points, 3074") << 8 << 120 << false << false << 3074 << 12 << 4;
        QTest::newRow("12 points, 3073") << 8 << 120 << false << false << 3073 << 12 << 3;
        QTest::newRow("12 points, 4095") << 8 << 120 << false << false << 4095 << 12 << 11;
        QTest::newRow("12 points, 8191") << 8 << 120 << false << false << 8191 << 12 << 12;
        QTest::newRow("12 points, 16383") << 8 << 120 << false << false << 16383 << 12 << 12;
        QTest::newRow("32 points, 3074") << 8 << 128 << true << false << 3074 << 32 << 13;
        QTest::newRow("horizontal, 1031") << 128 << 8 << false << false << 1031 << 32 << 1;
        QTest::newRow("horizontal 32, 8191") << 128 << 8 << true << false << 8191 << 32 << 32;
        QTest::newRow("reduction, resting") << 8 << 120 << false << true << 8191 << 12 << 11;
        QTest::newRow("reduction, 3331") << 8 << 120 << false << true << 3331 << 12 << 1;
        QTest::newRow("reduction, deep") << 8 << 120 << false << true << 100 << 12 << 0;
    }
    void levelIndex()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, points32);
        QFETCH(bool, reduction);
        QFETCH(int, raw);
        QFETCH(int, maximum);
        QFETCH(int, index);
        CMeter meter;
        meter.setMeterImage(litPicture(width, height));
        meter.setPoints32Mode(points32);
        meter.setReductionMode(reduction);
        QCOMPARE(meter.maxValue(), maximum);
        const auto b = bytes(raw, 0);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.value(), index);
    }

    // The library's bars: the lit part shows the picture, the unlit part does not.
    void libraryPicturesAreRevealed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reduction");
        QTest::addColumn<int>("litRow");
        QTest::addColumn<int>("unlitRow");
        QTest::newRow("level") << QStringLiteral("CMeterLevel12.png") << false << 90 << 20;
        QTest::newRow("reduction") << QStringLiteral("CMeterReduction12.png") << true << 20 << 90;
    }
    void libraryPicturesAreRevealed()
    {
        QFETCH(QString, name);
        QFETCH(bool, reduction);
        QFETCH(int, litRow);
        QFETCH(int, unlitRow);
        const QPixmap picture = NS_Utilities::loadPixmap(name);
        QCOMPARE(picture.size(), QSize(6, 96));
        CMeter meter;
        meter.setMeterImage(picture);
        meter.setReductionMode(reduction);
        QVERIFY(meter.isVertical());
        // Index 6 of 12 either way: half the bar.
        const auto b = bytes(reduction ? 3883 : 3529, 0);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.value(), 6);
        const QImage shown = Qt3::erasePixmap(&meter).toImage();
        const QImage lit = picture.toImage();
        QCOMPARE(shown.pixel(3, litRow), lit.pixel(3, litRow));
        QVERIFY(shown.pixel(3, unlitRow) != lit.pixel(3, unlitRow));
        // What the screen shows is that picture.
        meter.resize(picture.size());
        const QImage onScreen = meter.grab().toImage();
        QCOMPARE(onScreen.pixel(3, litRow), lit.pixel(3, litRow));
    }

    void otherKindsDoNothing()
    {
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        const auto b = bytes(4095, 4095);
        meter.process(b.data(), 1, 0);
        QCOMPARE(meter.value(), 0);
    }

    // A vertical 12-point meter of 120 rows: ten rows a segment, lit from the bottom.
    void barAndPeakPicture_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("peak");
        QTest::addColumn<int>("litFrom");
        QTest::addColumn<int>("peakRow");
        QTest::newRow("level 4, peak 7") << 3074 << 3585 << 80 << 50;
        QTest::newRow("level 4, peak at level") << 3074 << 3074 << 80 << -1;
        QTest::newRow("level 4, peak below") << 3074 << 2052 << 80 << -1;
        QTest::newRow("silence, peak top") << 0 << 8191 << 120 << 0;
        QTest::newRow("full") << 8191 << 0 << 0 << -1;
    }
    void barAndPeakPicture()
    {
        QFETCH(int, level);
        QFETCH(int, peak);
        QFETCH(int, litFrom);
        QFETCH(int, peakRow);
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        const auto b = bytes(level, peak);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.segmentSize(), 10);
        for (int y = 0; y < 120; ++y) {
            const bool inPeak = peakRow >= 0 && y >= peakRow && y < peakRow + 10;
            QVERIFY2(litAt(meter, 4, y) == (y >= litFrom || inPeak),
                     qPrintable(QString::number(y)));
        }
    }

    // A meter in a plain group frame shows the picture of the section around the group where
    // it is unlit, never a colour of its own.
    void unlitPartShowsTheSectionPicture_data()
    {
        QTest::addColumn<bool>("inGroup");
        QTest::newRow("in the section") << false;
        QTest::newRow("in a group of the section") << true;
    }
    void unlitPartShowsTheSectionPicture()
    {
        QFETCH(bool, inGroup);
        QWidget section;
        section.resize(40, 140);
        QPixmap picture(40, 140);
        picture.fill(QColor(10, 20, 30));
        Qt3::setPaletteBackgroundPixmap(&section, picture);
        section.setAutoFillBackground(true);
        QWidget group(&section);
        group.setGeometry(5, 5, 30, 130);
        CMeter meter(inGroup ? &group : &section);
        meter.setGeometry(3, 4, 8, 120);
        QPalette own = meter.palette();
        own.setColor(QPalette::Window, QColor(255, 255, 0));
        meter.setPalette(own);
        meter.setMeterImage(litPicture(8, 120));
        const auto b = bytes(0, 0);
        meter.process(b.data(), 0, 0);
        const QImage img = Qt3::erasePixmap(&meter).toImage();
        QVERIFY(!img.isNull());
        QCOMPARE(QColor(img.pixel(4, 10)), QColor(10, 20, 30));
    }

    void peakRecomputedOnlyWhenRawPeakChanges()
    {
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        auto b = bytes(0, 3585);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.peakIndex(), 7);
        b = bytes(3074, 3585);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.peakIndex(), 7);
        QCOMPARE(meter.value(), 4);
        b = bytes(3074, 0);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.peakIndex(), 0);
    }

    // Gain reduction hangs from the top: the deeper the reduction, the longer the bar; the
    // peak bytes do not count and only a reset lights nothing at all.
    void reductionHangsFromTheTop_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("litTo");
        QTest::newRow("resting 8191") << 8191 << 11;
        QTest::newRow("3331") << 3331 << 110;
        QTest::newRow("deepest") << 0 << 120;
    }
    void reductionHangsFromTheTop()
    {
        QFETCH(int, raw);
        QFETCH(int, litTo);
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        meter.setReductionMode(true);
        QCOMPARE(meter.value(), 12);
        const auto b = bytes(raw, 8191);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.peakIndex(), 0);
        for (int y = 0; y < 120; ++y)
            QVERIFY2(litAt(meter, 4, y) == (y >= 11 && y < litTo), qPrintable(QString::number(y)));
        meter.resetMeter();
        QCOMPARE(meter.value(), 12);
    }

    void reductionPictureIsDrawnInReductionMode()
    {
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        QPixmap blue(8, 120);
        blue.fill(Qt::blue);
        meter.setReductionImage(blue);
        meter.setReductionMode(true);
        const auto b = bytes(0, 0);
        meter.process(b.data(), 0, 0);
        const QImage img = Qt3::erasePixmap(&meter).toImage();
        QCOMPARE(QColor(img.pixel(4, 60)), QColor(Qt::blue));
        QVERIFY(meter.classifyState().endsWith(QStringLiteral("/reduction")));
    }

    void horizontalLevelGrowsFromTheLeft()
    {
        CMeter meter;
        meter.setMeterImage(litPicture(128, 8));
        QVERIFY(!meter.isVertical());
        const auto b = bytes(3074, 0); // index 13 of 32, 4 columns a segment
        meter.process(b.data(), 0, 0);
        const QImage img = Qt3::erasePixmap(&meter).toImage();
        QCOMPARE(QColor(img.pixel(51, 4)), kLit);
        QVERIFY(QColor(img.pixel(52, 4)) != kLit);
    }

    void nullPictureDrawsNothing()
    {
        CMeter meter;
        meter.resize(8, 120);
        const auto b = bytes(8191, 8191);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.value(), 12);
        const QImage img = Qt3::erasePixmap(&meter).toImage();
        QVERIFY(img.isNull() || QColor(img.pixel(4, 100)) != kLit);
    }

    // The meter asks only while it can be seen: its window hidden or the meter itself hidden,
    // it gives its group back; shown again, it takes it again; ended while hidden, it gives
    // nothing back twice.
    void subscriptionFollowsTheVisibility_data()
    {
        QTest::addColumn<bool>("hideWindow");
        QTest::addColumn<bool>("endHidden");
        QTest::newRow("window hidden, shown") << true << false;
        QTest::newRow("meter hidden, shown") << false << false;
        QTest::newRow("window hidden, meter deleted") << true << true;
        QTest::newRow("meter hidden, meter deleted") << false << true;
    }
    void subscriptionFollowsTheVisibility()
    {
        QFETCH(bool, hideWindow);
        QFETCH(bool, endHidden);
        QWidget window;
        auto* meter = new CMeter(&window);
        auto* other = new CMeter(&window);
        meter->setNamedAddress(eqOutMeter(3));
        other->setNamedAddress(QStringLiteral("05kMeterInputRaw/kMeterChannel"));
        // Bound before the window is shown, as a window's form binds its widgets: no request
        // goes out for a window nobody sees.
        m_server->assignServerChannel(meter, 3);
        m_server->assignServerChannel(other, 5);
        QCOMPARE(m_server->meterUserCount(), 0);
        QCOMPARE(meterRequests(0x00010010u), 0);
        window.show();
        QCOMPARE(m_server->meterUserCount(), 2);
        QCOMPARE(meterRequests(0x00010010u), 1);
        QWidget* hidden = hideWindow ? &window : static_cast<QWidget*>(meter);
        hidden->hide();
        QCOMPARE(m_server->meterUserCount(), hideWindow ? 0 : 1);
        QCOMPARE(m_server->meterObserver()->groupUsage(0x00010010u), 0);
        if (endHidden) {
            delete meter;
            QCOMPARE(m_server->meterUserCount(), hideWindow ? 0 : 1);
            QCOMPARE(m_server->meterObserver()->groupUsage(0x00010010u), 0);
            return;
        }
        hidden->show();
        QCOMPARE(m_server->meterUserCount(), 2);
        QCOMPARE(m_server->meterObserver()->groupUsage(0x00010010u), 1);
        QCOMPARE(meterRequests(0x00010010u), 2);
        delete meter;
        QCOMPARE(m_server->meterUserCount(), 1);
    }

    void channelModePicksThePairsMeter_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("requested");
        QTest::newRow("any 7") << int(CMeter::anyCh) << 7 << 7;
        QTest::newRow("even 7") << int(CMeter::evenCh) << 7 << 6;
        QTest::newRow("odd 6") << int(CMeter::oddCh) << 6 << 7;
        QTest::newRow("odd 7") << int(CMeter::oddCh) << 7 << 7;
    }
    void channelModePicksThePairsMeter()
    {
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, requested);
        CMeter meter;
        meter.setChMode(CMeter::meterChMode(mode));
        meter.setNamedAddress(eqOutMeter(channel));
        m_server->assignServerChannel(&meter, channel);
        QCOMPARE(meter.requestChannel(), requested);
        // The mode stays while the meter is connected.
        meter.setChMode(CMeter::anyCh);
        QCOMPARE(int(meter.chMode()), mode);
    }

    // A channel whose kind has no such meter (a bus has no gate) shows no meter, asks the
    // console for nothing and says nothing; the same address on an input meters.
    void meterTheChannelsKindLacksIsNotThere_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("there");
        const QString gateOut =
            QStringLiteral("FEkMeterInputRaw/kMeterGateOut;08FEkMeterBusRaw/kMeterGateOut");
        QTest::newRow("inputs' gate meter on a bus")
            << QStringLiteral("FEkMeterInputRaw/kMeterGateGR") << 49 << false;
        QTest::newRow("gate out on a bus") << gateOut << 49 << false;
        QTest::newRow("gate out on an input") << gateOut << 3 << true;
    }
    void meterTheChannelsKindLacksIsNotThere()
    {
        QFETCH(QString, address);
        QFETCH(int, channel);
        QFETCH(bool, there);
        CMeter meter;
        meter.setNamedAddress(address);
        meter.show();
        const QStringList messages =
            CapturedMessages::during([&] { m_server->assignServerChannel(&meter, channel); });
        QCOMPARE(meter.isVisible(), there);
        QCOMPARE(m_server->meterUserCount(), there ? 1 : 0);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A console reply reaches the meter through the observer and moves its bar.
    // However the levels and the peak move, the picture repainted in bands is the picture
    // drawn afresh for the last levels, and the screen shows it.
    void bandsRepaintedMatchAFreshPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("reduction");
        QTest::addColumn<bool>("points32");
        QTest::newRow("level, 12 points") << QSize(3, 168) << false << false;
        QTest::newRow("level, 32 points") << QSize(6, 96) << false << true;
        QTest::newRow("reduction") << QSize(8, 120) << true << false;
        QTest::newRow("horizontal") << QSize(128, 8) << false << false;
    }
    void bandsRepaintedMatchAFreshPicture()
    {
        QFETCH(QSize, size);
        QFETCH(bool, reduction);
        QFETCH(bool, points32);
        QWidget section;
        section.resize(size + QSize(20, 20));
        QImage backdrop(section.size(), QImage::Format_RGB32);
        for (int y = 0; y < backdrop.height(); ++y)
            for (int x = 0; x < backdrop.width(); ++x)
                backdrop.setPixel(x, y, qRgb(x * 7 % 256, y * 3 % 256, 90));
        Qt3::setErasePixmap(&section, QPixmap::fromImage(backdrop));
        QImage lit(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                lit.setPixel(x, y, qRgba(255, y * 2 % 256, x * 20 % 256, 160 + y % 96));
        CMeter meter(&section);
        meter.move(7, 9);
        meter.setMeterImage(QPixmap::fromImage(lit));
        meter.setReductionMode(reduction);
        meter.setPoints32Mode(points32);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        const int levels[][2] = {{3074, 3585}, {3074, 3585}, {3329, 3585}, {2052, 3585},
                                 {8191, 0},    {0, 8191},    {3585, 2052}, {1542, 3946},
                                 {3946, 3946}, {0, 0},       {3480, 4095}, {2819, 1031}};
        for (const auto& level : levels) {
            const auto b = bytes(level[0], level[1]);
            meter.process(b.data(), 0, 0);
            const QString at = QStringLiteral("level %1, peak %2").arg(level[0]).arg(level[1]);
            const QImage shown = Qt3::erasePixmap(&meter).toImage();
            QVERIFY2(!shown.isNull(), qPrintable(at));
            QVERIFY2(shown == meter.lookupPixmapInCache().toImage(), qPrintable(at));
            QCoreApplication::processEvents();
            QVERIFY2(meter.grab().toImage().convertToFormat(shown.format()) == shown,
                     qPrintable(at));
        }
    }

    // A level that moves repaints the rows of the bar it changes, and nothing behind the
    // meter: the section around it is not painted again.
    void levelChangeRepaintsItsBandAlone()
    {
        class Paints : public QObject
        {
        public:
            QList<QRect> rects;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    rects.append(static_cast<QPaintEvent*>(e)->rect());
                return false;
            }
        };
        QWidget section;
        section.resize(40, 160);
        QPixmap backdrop(section.size());
        backdrop.fill(QColor(10, 20, 30));
        Qt3::setErasePixmap(&section, backdrop);
        CMeter meter(&section);
        meter.move(5, 10);
        meter.setMeterImage(litPicture(8, 120));
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        auto b = bytes(3074, 0); // level 4 of 12: rows 80 to 119 lit
        meter.process(b.data(), 0, 0);
        QCoreApplication::processEvents();
        Paints sectionPaints, meterPaints;
        section.installEventFilter(&sectionPaints);
        meter.installEventFilter(&meterPaints);
        b = bytes(3329, 0); // level 5: rows 70 to 79 light up
        meter.process(b.data(), 0, 0);
        QCoreApplication::processEvents();
        QCOMPARE(meterPaints.rects, QList<QRect>{QRect(0, 70, 8, 10)});
        QCOMPARE(sectionPaints.rects, QList<QRect>{});
    }

    void replyMovesTheMeter()
    {
        CMeter meter;
        meter.setMeterImage(litPicture(8, 120));
        meter.setNamedAddress(eqOutMeter(1));
        m_server->assignServerChannel(&meter, 1);
        // Meter point 1 (EQ out) of input block 0: channel 0 silent, channel 1 at 3074.
        const Bytes m = eqOutReply({0, 3074});
        m_server->read(int(m.size()), m.data());
        QTRY_COMPARE_WITH_TIMEOUT(meter.value(), 4, 1000);
        QVERIFY(litAt(meter, 4, 100));
        QVERIFY(!litAt(meter, 4, 70));
        // Going offline puts the meter back to silence.
        meter.onlineChange(false);
        QCOMPARE(meter.value(), 0);
    }
};

QTEST_MAIN(tst_Meter)
#include "tst_meter.moc"
