// The picture meter: levels to frames through the bound list, frames of a strip drawn, and a
// console reply moving it. What it shares with the other meters is tested in tst_meterwidget.
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/TMeterObserverProxy.h"
#include "server/tests/ServerTestSupport.h"
#include "widgets/CPixmapMeter.h"
#include "widgets/tests/MeterTestKit.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace MeterTestKit;

namespace {

std::array<UINT8, 2> bytes(int level)
{
    return {UINT8((level >> 7) & 0x7F), UINT8(level & 0x7F)};
}

// One colour per frame, so that a drawn frame tells which it is: the hues differ for every frame
// of the longest strip.
QColor frameColour(int k)
{
    return QColor::fromHsv((k * 37) % 360, 255, 255);
}

// A strip of frames of 6 x 10 pixels, stacked or side by side, written where the meter
// looks for it.
QString writeStrip(const QTemporaryDir& dir, const QString& name, int frames, bool rows)
{
    QImage img(rows ? 6 * frames : 6, rows ? 10 : 10 * frames, QImage::Format_RGB32);
    for (int k = 0; k < frames; ++k) {
        const QRect r = rows ? QRect(6 * k, 0, 6, 10) : QRect(0, 10 * k, 6, 10);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                img.setPixel(x, y, frameColour(k).rgb());
    }
    img.save(dir.filePath(name));
    return dir.path() + QLatin1Char('/');
}

// What the meter shows: its own painting over its erase pixmap.
QRgb shown(CPixmapMeter& m)
{
    const QImage img = m.grab().toImage();
    return img.isNull() ? 0 : img.pixel(3, 5);
}

} // namespace

class tst_PixmapMeter : public QObject, protected MeterServerFixture
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        qInitImages_hv2_briscai_resources();
        QVERIFY(m_dir.isValid());
    }
    void init() { startServer(); }
    void cleanup() { stopServer(); }

    // Without a meter table the bounds choose the frame; 65535 is never reached.
    void levelChoosesTheFrame_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("frame");
        QTest::newRow("silence") << 0 << 0;
        QTest::newRow("2047") << 2047 << 0;
        QTest::newRow("2048") << 2048 << 1;
        QTest::newRow("3071") << 3071 << 1;
        QTest::newRow("3072") << 3072 << 2;
        QTest::newRow("3839") << 3839 << 2;
        QTest::newRow("3840") << 3840 << 3;
        QTest::newRow("full 14 bits") << 16383 << 3;
    }
    void levelChoosesTheFrame()
    {
        QFETCH(int, raw);
        QFETCH(int, frame);
        CPixmapMeter meter;
        meter.setPathPrefix(writeStrip(m_dir, QStringLiteral("col4.png"), 4, false));
        meter.setImageList(QStringLiteral("col4.png"));
        meter.setnSubImages(4);
        meter.setBoundList(QStringLiteral("800;C00;F00"));
        QCOMPARE(meter.size(), QSize(6, 10));
        const auto b = bytes(raw);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.currentFrame(), frame);
        QCOMPARE(shown(meter), frameColour(frame).rgb());
        QCOMPARE(meter.classifyState(), QStringLiteral("CPixmapMeter//%1").arg(frame));
        meter.resetMeter();
        QCOMPARE(meter.currentFrame(), 0);
    }

    void framesSideBySide()
    {
        CPixmapMeter meter;
        meter.setSubDirection(CPixmapMeter::RowImages);
        meter.setPathPrefix(writeStrip(m_dir, QStringLiteral("row3.png"), 3, true));
        meter.setImageList(QStringLiteral(";row3.png;"));
        QCOMPARE(meter.imageList(), QStringLiteral("row3.png"));
        meter.setnSubImages(3);
        meter.setBoundList(QStringLiteral("100;200"));
        QCOMPARE(meter.size(), QSize(6, 10));
        const auto b = bytes(0x200);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.currentFrame(), 2);
        QCOMPARE(shown(meter), frameColour(2).rgb());
    }

    // A frame count below one acts as one; a longer bound list than frames stops at the
    // frames, and the search keeps within the table after it is resized.
    void frameCountGuards_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("nSubImages");
        QTest::addColumn<int>("frame");
        QTest::newRow("zero acts as one") << 0 << QString() << 16383 << 1 << 0;
        QTest::newRow("negative acts as one") << -3 << QStringLiteral("1") << 16383 << 1 << 0;
        QTest::newRow("list longer than frames")
            << 2 << QStringLiteral("10;20;30;40") << 16383 << 2 << 1;
        QTest::newRow("bad entry stays unreached")
            << 3 << QStringLiteral("10;zz") << 16383 << 3 << 1;
    }
    void frameCountGuards()
    {
        QFETCH(int, frames);
        QFETCH(QString, bounds);
        QFETCH(int, raw);
        QFETCH(int, nSubImages);
        QFETCH(int, frame);
        CPixmapMeter meter;
        meter.setBoundList(bounds);
        meter.setnSubImages(5);
        meter.setnSubImages(frames);
        QCOMPARE(meter.nSubImages(), nSubImages);
        QCOMPARE(meter.highestLevelIndex(), nSubImages - 1);
        const auto b = bytes(raw);
        meter.process(b.data(), 0, 0);
        QCOMPARE(meter.currentFrame(), frame);
    }

    void pictureIndexOutsideTheListIsIgnored()
    {
        CPixmapMeter meter;
        meter.setPathPrefix(writeStrip(m_dir, QStringLiteral("one.png"), 2, false));
        meter.setImageList(QStringLiteral("one.png;missing.png"));
        QCOMPARE(meter.pictureCount(), 2);
        meter.setCurrentImage(2);
        QCOMPARE(meter.currentImage(), 0);
        meter.setCurrentImage(-1);
        QCOMPARE(meter.currentImage(), 0);
        // A picture that cannot be loaded leaves the size and draws nothing.
        const QSize before = meter.size();
        meter.setCurrentImage(1);
        QCOMPARE(meter.currentImage(), 1);
        QCOMPARE(meter.size(), before);
        QPixmap pm(6, 10);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        meter.repaintScreenPrimitive(p, nullptr);
        p.end();
        QCOMPARE(pm.toImage().pixelColor(3, 5).alpha(), 0);
    }

    // A console reply reaches the meter through the observer and moves its frame.
    void replyMovesTheMeter()
    {
        CPixmapMeter meter;
        meter.setnSubImages(4);
        meter.setBoundList(QStringLiteral("800;C00;F00"));
        meter.setNamedAddress(eqOutMeter(1));
        m_server->assignServerChannel(&meter, 1);
        const Bytes m = eqOutReply({0, 3074});
        m_server->read(int(m.size()), m.data());
        QTRY_COMPARE_WITH_TIMEOUT(meter.currentFrame(), 2, 1000);
        meter.onlineChange(false);
        QCOMPARE(meter.currentFrame(), 0);
    }
    // The compressor meters read their thresholds from the server: the picture shown is the
    // count of thresholds not above the raw level, no further than the last picture. Without a
    // table the meter's own bounds choose; a table, when there is one, wins over them.
    void serverTableChoosesThePicture_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("thresholds");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("picture");
        const QString none;
        const QString bounds = QStringLiteral("800;C00;F00");
        // Osprey gain reduction: 2595 … 4095, then 65535.
        QTest::newRow("1100 silence") << 1100 << 41 << 41 << none << 0 << 0;
        QTest::newRow("1100 below the first") << 1100 << 41 << 41 << none << 2594 << 0;
        QTest::newRow("1100 at the first") << 1100 << 41 << 41 << none << 2595 << 1;
        QTest::newRow("1100 above the first") << 1100 << 41 << 41 << none << 2596 << 1;
        QTest::newRow("1100 below the 19th") << 1100 << 41 << 41 << none << 3650 << 18;
        QTest::newRow("1100 at the 19th") << 1100 << 41 << 41 << none << 3651 << 19;
        QTest::newRow("1100 below 4095") << 1100 << 41 << 41 << none << 4094 << 39;
        QTest::newRow("1100 at 4095") << 1100 << 41 << 41 << none << 4095 << 40;
        QTest::newRow("1100 above 4095") << 1100 << 41 << 41 << none << 4096 << 40;
        QTest::newRow("1100 full scale") << 1100 << 41 << 41 << none << 16383 << 40;
        QTest::newRow("1100 65535") << 1100 << 41 << 41 << none << 65535 << 40;
        // Osprey VU level: 2339 … 4095, 8191, then 65535.
        QTest::newRow("1101 silence") << 1101 << 52 << 52 << none << 0 << 0;
        QTest::newRow("1101 below the first") << 1101 << 52 << 52 << none << 2338 << 0;
        QTest::newRow("1101 at the first") << 1101 << 52 << 52 << none << 2339 << 1;
        QTest::newRow("1101 below 3840") << 1101 << 52 << 52 << none << 3839 << 32;
        QTest::newRow("1101 at 3840") << 1101 << 52 << 52 << none << 3840 << 33;
        QTest::newRow("1101 at 4095") << 1101 << 52 << 52 << none << 4095 << 50;
        QTest::newRow("1101 above 4095") << 1101 << 52 << 52 << none << 4096 << 50;
        QTest::newRow("1101 below 8191") << 1101 << 52 << 52 << none << 8190 << 50;
        QTest::newRow("1101 at 8191") << 1101 << 52 << 52 << none << 8191 << 51;
        QTest::newRow("1101 above 8191") << 1101 << 52 << 52 << none << 8192 << 51;
        QTest::newRow("1101 full scale") << 1101 << 52 << 52 << none << 16383 << 51;
        QTest::newRow("1101 65535") << 1101 << 52 << 52 << none << 65535 << 51;
        // Kestrel level and gain reduction: 1797 … 4095, then 65535.
        QTest::newRow("1110 silence") << 1110 << 20 << 20 << none << 0 << 0;
        QTest::newRow("1110 below the first") << 1110 << 20 << 20 << none << 1796 << 0;
        QTest::newRow("1110 at the first") << 1110 << 20 << 20 << none << 1797 << 1;
        QTest::newRow("1110 above the first") << 1110 << 20 << 20 << none << 1798 << 1;
        QTest::newRow("1110 below 2818") << 1110 << 20 << 20 << none << 2817 << 8;
        QTest::newRow("1110 at 2818") << 1110 << 20 << 20 << none << 2818 << 9;
        QTest::newRow("1110 below 4095") << 1110 << 20 << 20 << none << 4094 << 18;
        QTest::newRow("1110 at 4095") << 1110 << 20 << 20 << none << 4095 << 19;
        QTest::newRow("1110 above 4095") << 1110 << 20 << 20 << none << 4096 << 19;
        QTest::newRow("1110 full scale") << 1110 << 20 << 20 << none << 16383 << 19;
        QTest::newRow("1110 65535") << 1110 << 20 << 20 << none << 65535 << 19;
        // Fewer pictures than thresholds: the last picture is as far as it goes.
        QTest::newRow("1110 on 10 pictures, 2925") << 1110 << 20 << 10 << none << 2925 << 9;
        QTest::newRow("1110 on 10 pictures, 2924") << 1110 << 20 << 10 << none << 2924 << 9;
        QTest::newRow("1110 on 10 pictures, 2817") << 1110 << 20 << 10 << none << 2817 << 8;
        QTest::newRow("1110 over bounds") << 1110 << 20 << 20 << QStringLiteral("800") << 2048 << 2;
        // Table 0 is none: the bounds 800, C00, F00 choose.
        QTest::newRow("0, below the bounds") << 0 << 0 << 4 << bounds << 2047 << 0;
        QTest::newRow("0, at the second") << 0 << 0 << 4 << bounds << 3072 << 2;
        QTest::newRow("0, full scale") << 0 << 0 << 4 << bounds << 16383 << 3;
    }
    void serverTableChoosesThePicture()
    {
        QFETCH(int, table);
        QFETCH(int, thresholds);
        QFETCH(int, pictures);
        QFETCH(QString, bounds);
        QFETCH(int, raw);
        QFETCH(int, picture);

        int last = -1;
        const std::uint16_t* values = m_server->meterTable(table, last);
        if (table == 0) {
            QVERIFY(!values);
            QCOMPARE(last, 0);
        } else {
            QVERIFY(values);
            QCOMPARE(last, thresholds - 1);
            const int notAbove = int(std::upper_bound(values, values + thresholds, raw) - values);
            QCOMPARE(std::min(notAbove, pictures - 1), picture);
        }

        // A meter as a form builds it, bound to a console meter, given levels as the meter
        // observer hands them on: two seven-bit bytes, so 14 bits at most.
        CPixmapMeter meter;
        const QString strip = QStringLiteral("strip%1.png").arg(pictures);
        meter.setPathPrefix(writeStrip(m_dir, strip, pictures, false));
        meter.setImageList(strip);
        meter.setnSubImages(pictures);
        meter.setBoundList(bounds);
        meter.setMeterTableId(table);
        meter.setNamedAddress(eqOutMeter(1));
        m_server->assignServerChannel(&meter, 1);
        // Start from a picture the level has to change.
        const auto start = bytes(picture == 0 ? 16383 : 0);
        meter.process(start.data(), 0, 0);
        QVERIFY(meter.currentFrame() != picture);
        const auto level = bytes(std::min(raw, 16383));
        meter.process(level.data(), 0, 0);
        QCOMPARE(meter.currentFrame(), picture);
        QCOMPARE(shown(meter), frameColour(picture).rgb());
    }
};

QTEST_MAIN(tst_PixmapMeter)
#include "tst_pixmapmeter.moc"
