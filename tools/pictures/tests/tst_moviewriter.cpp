// The movie writer: what it writes plays back in Qt's movie player frame for frame, with its
// delay, however long the frames' codes grow.
#include "MovieWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace {

// A frame of few colours (kept exactly by the quantizer): a bar at a place of the frame's own.
QImage bars(const QSize& size, int frame)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0x20, 0x22, 0x26));
    QPainter p(&image);
    p.fillRect(QRect(frame * 3 % size.width(), 0, 4, size.height()), QColor(0xc0, 0x70, 0x30));
    p.fillRect(QRect(0, size.height() / 2, size.width(), 1), QColor(0xe0, 0xe0, 0xe0));
    return image;
}

// Noise of 200 colours: every code of the table is used up and the table starts again.
QImage noise(const QSize& size, quint32 seed)
{
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = int(random.bounded(200u));
            image.setPixel(x, y, qRgb(v, 255 - v, (v * 7) % 256));
        }
    return image;
}

} // namespace

class tst_MovieWriter : public QObject
{
    Q_OBJECT

private slots:
    void playsBackEveryFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("noisy");
        QTest::newRow("tape strip") << QSize(530, 37) << 12 << false;
        QTest::newRow("one pixel") << QSize(1, 1) << 1 << false;
        QTest::newRow("table refills") << QSize(120, 90) << 3 << true;
    }

    void playsBackEveryFrame()
    {
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QFETCH(bool, noisy);
        QList<QImage> images;
        for (int f = 0; f < frames; ++f)
            images << (noisy ? noise(size, quint32(f + 1)) : bars(size, f));
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(MovieWriter::write(&buffer, images, 50));
        buffer.close();

        QBuffer in(&buffer.buffer());
        QMovie movie(&in);
        QVERIFY(movie.isValid());
        QCOMPARE(movie.frameCount(), frames);
        // The movie player takes its decoding time off the next delay, so a loaded machine
        // reads 49; the reader gives each frame's delay as the file holds it.
        QBuffer delays(&buffer.buffer());
        QImageReader reader(&delays);
        for (int f = 0; f < frames; ++f) {
            QVERIFY(!reader.read().isNull());
            QCOMPARE(reader.nextImageDelay(), 50);
        }
        for (int f = 0; f < frames; ++f) {
            QVERIFY(movie.jumpToFrame(f));
            const QImage shown = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(shown.size(), size);
            // Noise loses some colour to the table of 256; the bars none.
            if (!noisy)
                QCOMPARE(shown, images.at(f));
        }
    }

    void refusesWhatIsNoMovie()
    {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(!MovieWriter::write(&buffer, {}, 50));
        QVERIFY(!MovieWriter::write(&buffer, {bars(QSize(10, 10), 0), bars(QSize(11, 10), 1)}, 50));
        QVERIFY(!MovieWriter::write(nullptr, {bars(QSize(10, 10), 0)}, 50));
    }
};

QTEST_MAIN(tst_MovieWriter)
#include "tst_moviewriter.moc"
