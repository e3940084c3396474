/*
 * Tests the embedded pictures from registration to pixels: the use count of CImageServer, lookup
 * by name through the default factory, each record of embed_image_vec, and damaged records. The
 * test functions run in the order they are declared, and that order matters. The first needs the
 * factory registered by loading the library, and useAndReleaseKeepOneRegistration then leaves a
 * server in use, which keeps the factory registered for the lookups after it. Damaged records go
 * into a separate local factory, so the shared one is not touched.
 */
#include "images/CImageServer.h"
#include "images/EmbeddedImage.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <vector>

namespace {

// Counts by type, since other factories may be registered too; the cast gives null for those.
int registeredImageFactories()
{
    int n = 0;
    for (QMimeSourceFactory* f : QMimeSourceFactory::addedFactories())
        n += dynamic_cast<MimeSourceFactory_hv2_briscai_resources*>(f) ? 1 : 0;
    return n;
}

const EmbedImage* findRecord(const char* name)
{
    for (const EmbedImage* r = embed_image_vec; r->data; ++r) {
        if (qstrcmp(r->name, name) == 0)
            return r;
    }
    return nullptr;
}

} // namespace

class tst_ImageServer : public QObject
{
    Q_OBJECT

private slots:
    void loadingTheLibraryRegistersItsFactory() { QCOMPARE(registeredImageFactories(), 1); }

    // The first Instance finds the factory already registered by the library, so the number stays
    // 1. The last release removes that one as well, hence the 0 below.
    void useAndReleaseKeepOneRegistration()
    {
        CImageServer* s = CImageServer::Instance();
        QCOMPARE(s->usageCount(), 1);
        QCOMPARE(CImageServer::Instance(), s);
        QCOMPARE(s->usageCount(), 2);
        QCOMPARE(registeredImageFactories(), 1);
        s->release();
        s->release(); // the last user: the pictures go away with the server
        QCOMPARE(registeredImageFactories(), 0);
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("12020_OVc_20.png"));

        s = CImageServer::Instance();
        QCOMPARE(registeredImageFactories(), 1);
        QVERIFY(QMimeSourceFactory::defaultFactory()->data("12020_OVc_20.png"));
        s->release();
        s = CImageServer::Instance(); // stays for the rest of the test
        QCOMPARE(registeredImageFactories(), 1);
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("colours");
        QTest::newRow("alpha knob") << "ReverbHPFWithAlpha.png" << QSize(44, 60) << 32 << true << 0;
        QTest::newRow("alpha strip")
            << "ReverbTimeKnobWithAlpha.png" << QSize(129, 22) << 32 << true << 0;
        QTest::newRow("opaque") << "12020_OVc_20.png" << QSize(27, 27) << 32 << false << 0;
        QTest::newRow("one row") << "CS_HiLight.png" << QSize(38, 1) << 32 << false << 0;
        // An invalid QSize leaves the size of these two rows unchecked.
        QTest::newRow("8-bit, 256 colours") << "100.png" << QSize() << 8 << false << 256;
        QTest::newRow("8-bit, 255 colours") << "13303_GEgeq_1.png" << QSize() << 8 << false << 255;
    }

    void lookup()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, depth);
        QFETCH(bool, alpha);
        QFETCH(int, colours);
        const QMimeSource* source = QMimeSourceFactory::defaultFactory()->data(name);
        QVERIFY(source);
        const QImage& image = source->image();
        if (size.isValid())
            QCOMPARE(image.size(), size);
        QCOMPARE(image.depth(), depth);
        QCOMPARE(image.hasAlphaChannel(), alpha);
        QCOMPARE(image.colorCount(), colours);
        QCOMPARE(qPixmapFromMimeSource(name).size(), image.size());
    }

    void pictureIsUnpackedOnce()
    {
        const QString name = "rmer_bak_all.png";
        // Expects the embedded pictures' factory to be the first one added; another type there
        // gives null and fails the check.
        auto* f = dynamic_cast<MimeSourceFactory_hv2_briscai_resources*>(
            QMimeSourceFactory::addedFactories().value(0));
        QVERIFY(f);
        const QMimeSource* first = QMimeSourceFactory::defaultFactory()->data(name);
        QVERIFY(first);
        QVERIFY(f->isStored(name));
        // A second unpack would store a new source in place of the first.
        QCOMPARE(QMimeSourceFactory::defaultFactory()->data(name), first);
        QCOMPARE(first->image().size(), QSize(867, 387));
    }

    void emptyAndUnknownNamesGiveNothing()
    {
        auto* f = dynamic_cast<MimeSourceFactory_hv2_briscai_resources*>(
            QMimeSourceFactory::addedFactories().value(0));
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data(QString()));
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data(""));
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("no-such-picture.png"));
        // Names match by case: "100.png" exists, "100.PNG" does not.
        QVERIFY(!QMimeSourceFactory::defaultFactory()->data("100.PNG"));
        QVERIFY(!f->isStored("no-such-picture.png"));
        QVERIFY(qPixmapFromMimeSource("no-such-picture.png").isNull());
    }

    void everyRecordUnpacksToItsOwnShape()
    {
        QSet<QByteArray> names;
        int count = 0;
        for (const EmbedImage* r = embed_image_vec; r->data; ++r, ++count) {
            const QByteArray name(r->name);
            // A lookup stops at the first record of a name, so a second one could never be
            // reached.
            QVERIFY2(!names.contains(name), r->name);
            names.insert(name);
            QVERIFY2(name.endsWith(".png"), r->name);
            QCOMPARE(r->alpha, name.endsWith("WithAlpha.png"));
            QCOMPARE(r->numColors == 0, r->depth == 32);
            const QImage image = unpackEmbedImage(*r);
            QVERIFY2(!image.isNull(), r->name);
            QCOMPARE(image.size(), QSize(r->width, r->height));
            QCOMPARE(image.depth(), r->depth);
        }
        // An empty table would pass the loop without checking anything.
        QVERIFY(count > 0);
    }

    // What the table holds is what the picture files hold, pixel for pixel.
    void packedPixelsMatchThePictureFiles()
    {
        int compared = 0;
        for (const EmbedImage* r = embed_image_vec; r->data; ++r) {
            const QImage file(QDir(PICTURES_DIR).filePath(QString::fromUtf8(r->name)));
            QVERIFY2(!file.isNull(), r->name);
            const QImage packed = unpackEmbedImage(*r);
            // Both sides are brought to one 32-bit format, because an indexed picture and its file
            // may differ in format or colour order while showing the same pixels.
            const QImage::Format f = r->alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
            QCOMPARE(packed.convertToFormat(f), file.convertToFormat(f));
            ++compared;
        }
        QVERIFY(compared > 0);
    }

    void brokenRecordsGiveNullAndAreNotStored_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("truncated stream") << 0;
        QTest::newRow("corrupt stream") << 1;
        QTest::newRow("length header too large") << 2;
        QTest::newRow("length header too small") << 3;
        QTest::newRow("too short for a header") << 4;
        QTest::newRow("bad depth") << 5;
        QTest::newRow("8-bit without colours") << 6;
        QTest::newRow("stream longer than the picture") << 7;
        QTest::newRow("stream shorter than the picture") << 8;
    }

    void brokenRecordsGiveNullAndAreNotStored()
    {
        QFETCH(int, fault);
        const EmbedImage* good = findRecord("12020_OVc_20.png");
        QVERIFY(good);
        // A copy, so that the faults below leave the good record's bytes alone.
        QByteArray bytes(reinterpret_cast<const char*>(good->data), int(good->compressed));
        EmbedImage broken = *good;
        broken.name = "broken.png";
        switch (fault) {
        case 0:
            // The length header stays right, so the size check passes and inflating runs out of
            // input.
            broken.compressed = good->compressed / 2;
            break;
        case 1:
            // Starts past the four bytes of length and the two of the zlib header, so the damage
            // falls in the compressed data.
            for (int i = 6; i < bytes.size(); i += 3)
                bytes[i] = char(bytes[i] ^ 0x5a);
            break;
        case 2:
            // The length is big-endian, so this is its highest byte: the result is far above the
            // 2916 bytes of a 27 by 27 picture at 4 bytes a pixel.
            bytes[0] = char(0x7f);
            break;
        case 3:
            // One less in the lowest byte: 2916 is 0x0B64, so the header says 2915.
            bytes[3] = char(bytes[3] - 1);
            break;
        case 4:
            broken.compressed = 3;
            break;
        case 5:
            broken.depth = 16;
            break;
        case 6:
            broken.depth = 8;
            broken.numColors = 0;
            broken.colorTable = nullptr;
            break;
        case 7:
        case 8: {
            // The header agrees with the size; only inflating shows that the stream does not.
            broken.height = good->height + (fault == 7 ? -1 : 1);
            // The stream holds 27 rows, 2916 bytes. Fault 7 claims 26 rows, 2808 bytes, and fault
            // 8 claims 28 rows, 3024 bytes.
            const quint32 length = quint32(broken.width) * 4 * quint32(broken.height);
            qToBigEndian(length, bytes.data());
            break;
        }
        }
        // Set after the edits, for every fault; bytes has to outlive the factory's use of the
        // table.
        broken.data = reinterpret_cast<const unsigned char*>(bytes.constData());
        // The good record follows the broken one, and a null-data record closes the table as the
        // lookup loop needs.
        const EmbedImage table[] = {
            broken, *good, {0, 0, 0, nullptr, 0, 0, nullptr, false, nullptr}};
        MimeSourceFactory_hv2_briscai_resources f(table);
        // Has to precede the lookup, and fails the test if the message never comes; it covers one
        // message, the one from the single failed unpack.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^picture broken\\.png not unpacked: "));
        QVERIFY(!f.data("broken.png"));
        QVERIFY(!f.isStored("broken.png"));
        QVERIFY(f.data("12020_OVc_20.png")); // the table goes on working
    }
};

QTEST_MAIN(tst_ImageServer)
#include "tst_imageserver.moc"
