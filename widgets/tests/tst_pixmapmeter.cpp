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

#include <memory>

using namespace MeterTestKit;

namespace {

std::array<UINT8, 2> bytes(int level)
{
    return {UINT8((level >> 7) & 0x7F), UINT8(level & 0x7F)};
}

// One colour per frame, so that a drawn frame tells which it is.
QColor frameColour(int k)
{
    return QColor::fromHsv((k * 80) % 360, 255, 255);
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
};

QTEST_MAIN(tst_PixmapMeter)
#include "tst_pixmapmeter.moc"
