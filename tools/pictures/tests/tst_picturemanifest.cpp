/*
 * These tests check the picture pipeline from its manifest text to the table linked into the
 * program. Bad and good manifest text goes through PictureManifest, hand-built images go through
 * PicturePacker, and the two command line tools run as child processes on a broken and on the real
 * manifest. The last two tests read embed_image_vec, the linked-in table, and compare its records
 * and pixels with the manifest and with what a user must be able to see. The helpers undo the
 * packing independently of the packer: zlibInflate for the bare stream, unpack32 for a whole
 * record.
 */
#include "PictureManifest.h"
#include "PicturePacker.h"
#include "images/EmbeddedImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

// Two good lines and a comment ahead of the line under test, so a parser that counts
// only pictures, or forgets comments, reports the wrong line.
const QByteArray kPrelude = "# header comment\n"
                            "Good.png 10 10 32 1 1 icon\n"
                            "\n"
                            "KnobWithAlpha.png 40 20 32 2 2 knob alpha=1\n";
const int kPreludeLines = 4;

// Builds an entry without the parser, so the packing tests can describe a picture directly. Frames
// and columns keep the defaults of the Entry type, and the colour count is left at 0 unless a
// depth 8 test passes one.
PictureManifest::Entry entry(const QString& name, int width, int height, int depth, bool alpha,
                             int colors = 0)
{
    PictureManifest::Entry e;
    e.name = name;
    e.width = width;
    e.height = height;
    e.depth = depth;
    e.style = QStringLiteral("icon");
    e.alpha = alpha;
    e.colors = colors;
    e.line = 7;
    return e;
}

// Inflates a bare zlib stream, without the length that qCompress puts in front. The result is
// empty if zlib reports an error or if the stream does not hold exactly the expected number of
// bytes; a stream that is too long fails because the output buffer is full.
QByteArray zlibInflate(const QByteArray& stream, uLong expected)
{
    QByteArray out(int(expected), '\0');
    // On entry this is the room in the buffer; uncompress overwrites it with the number of bytes
    // written, which is why it is compared with expected afterwards.
    uLongf size = expected;
    const int rc =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size()));
    if (rc != Z_OK || size != expected)
        return {};
    return out;
}

// Averages grey values weighted by opacity, so a fully transparent pixel counts as black whatever
// colour it carries. A white pixel at alpha 128 adds 255 * 128 / 255 = 128. The rectangle must lie
// inside the image and must not be empty, since its area is the divisor.
double meanLuminance(const QImage& image, const QRect& r)
{
    double sum = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += qGray(image.pixel(x, y)) * qAlpha(image.pixel(x, y)) / 255.0;
    return sum / (r.width() * r.height());
}

// Searches the table in order up to the end marker, a record whose data is null. The result points
// into the table itself, so nobody frees it; it is null for an unknown name, which callers have to
// check before using it.
const EmbedImage* findEmbedded(const QString& name)
{
    for (const EmbedImage* e = embed_image_vec; e->data; ++e)
        if (QString::fromUtf8(e->name) == name)
            return e;
    return nullptr;
}

// A depth-32 record back as an image, as the image library will read it.
QImage unpack32(const EmbedImage& e)
{
    // The stored data starts with the unpacked length as qUncompress expects it, so the whole
    // record goes in, prefix included. The record must be of depth 32, because the loop below
    // takes four bytes for each pixel and no row padding.
    const QByteArray bytes =
        qUncompress(reinterpret_cast<const uchar*>(e.data), qsizetype(e.compressed));
    QImage image(e.width, e.height, QImage::Format_ARGB32);
    const uchar* in = reinterpret_cast<const uchar*>(bytes.constData());
    // The bytes lie in the order blue, green, red, alpha, which a little-endian read turns into a
    // QRgb: 56 34 12 80 becomes 0x80123456 on any host.
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x, in += 4)
            image.setPixel(x, y, qFromLittleEndian<quint32>(in));
    return image;
}

} // namespace

// QtTest runs the private slots as tests. A slot with a partner ending in _data runs once for each
// row the partner adds, and fetches that row's columns by name with QFETCH.
class tst_PictureManifest : public QObject
{
    Q_OBJECT

private slots:
    void rejectsMalformedLine_data();
    void rejectsMalformedLine();
    void readsWellFormedLines();
    void packsPixels_data();
    void packsPixels();
    void quantizesToExactColourCount();
    void rejectsPictureOfWrongSize();
    void toolsFailLoudly_data();
    void toolsFailLoudly();
    void drawingIsDeterministic();
    void embeddedTableMatchesManifest();
    void embeddedArtIsLegible();
};

void tst_PictureManifest::rejectsMalformedLine_data()
{
    // Each row holds one bad line without its newline, and a fragment the error message must
    // contain. The fragment ties the refusal to the intended rule, so a line refused for some
    // other reason still fails the test.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("too few columns") << QByteArray("A.png 10 10 32 1 1") << "6 columns";
    QTest::newRow("too many columns") << QByteArray("A.png 10 10 32 1 1 icon icon") << "8 columns";
    QTest::newRow("bare word among options")
        << QByteArray("A.png 10 10 32 1 1 icon label=x stray") << "expected key=value";
    QTest::newRow("letter in width") << QByteArray("A.png 1O 10 32 1 1 icon") << "width \"1O\"";
    QTest::newRow("negative height") << QByteArray("A.png 10 -1 32 1 1 icon") << "height \"-1\"";
    QTest::newRow("zero frames") << QByteArray("A.png 10 10 32 0 1 icon") << "frames \"0\"";
    QTest::newRow("fractional columns") << QByteArray("A.png 10 10 32 2 1.5 icon") << "columns";
    // The fields after the name are width, height, depth, frames and columns. Here 129 pixels
    // cannot be split into 2 columns; in the next row 4 frames in 2 columns make 2 rows, and 21
    // cannot be split into those.
    QTest::newRow("width not divisible")
        << QByteArray("A.png 129 22 32 3 2 knob") << "width 129 is not divisible by 2 columns";
    QTest::newRow("height not divisible")
        << QByteArray("A.png 20 21 32 4 2 knob") << "height 21 is not divisible by 2 rows";
    // The width of 30 divides evenly by 3 columns, so the divisibility check passes and the
    // complaint has to come from having 3 columns for 2 frames.
    QTest::newRow("more columns than frames")
        << QByteArray("A.png 30 10 32 2 3 knob") << "3 columns";
    QTest::newRow("depth 16") << QByteArray("A.png 10 10 16 1 1 icon") << "depth 16";
    QTest::newRow("depth 24") << QByteArray("A.png 10 10 24 1 1 icon") << "depth 24";
    // Good.png is already declared in kPrelude, so this line is a duplicate although it is well
    // formed by itself.
    QTest::newRow("duplicate name") << QByteArray("Good.png 10 10 32 1 1 icon") << "duplicate";
    // The name and the flag have to agree in both directions: alpha=1 demands the suffix, and the
    // suffix demands alpha=1. Leaving the flag out and writing alpha=0 are both refused.
    QTest::newRow("alpha without suffix")
        << QByteArray("Knob.png 10 10 32 1 1 knob alpha=1") << "does not end in WithAlpha.png";
    QTest::newRow("suffix without alpha")
        << QByteArray("FaderWithAlpha.png 10 10 32 1 1 knob") << "lacks alpha=1";
    QTest::newRow("suffix with alpha=0")
        << QByteArray("FaderWithAlpha.png 10 10 32 1 1 knob alpha=0") << "lacks alpha=1";
    QTest::newRow("alpha not a flag")
        << QByteArray("FaderWithAlpha.png 10 10 32 1 1 knob alpha=yes") << "alpha";
    QTest::newRow("colors on depth 32")
        << QByteArray("A.png 10 10 32 1 1 icon colors=16") << "depth 8 only";
    // A depth 8 pixel is a one-byte index, so 256 colours is the largest table it can address;
    // this row and the next test just outside the range of 1 to 256.
    QTest::newRow("too many colors") << QByteArray("A.png 10 10 8 1 1 icon colors=257") << "colors";
    QTest::newRow("no colors") << QByteArray("A.png 10 10 8 1 1 icon colors=0") << "colors";
    QTest::newRow("unknown style") << QByteArray("A.png 10 10 32 1 1 slider") << "unknown style";
    // A misspelt key must be an error. If it were ignored, the picture would be drawn with a
    // default and nobody would notice.
    QTest::newRow("unknown option") << QByteArray("A.png 10 10 32 1 1 icon colour=3") << "colour";
    QTest::newRow("option twice") << QByteArray("A.png 10 10 32 1 1 icon label=a label=b")
                                  << "twice";
    QTest::newRow("switch of three frames")
        << QByteArray("A.png 30 10 32 3 3 switch") << "2 frames";
    QTest::newRow("unterminated quote")
        << QByteArray("A.png 10 10 32 1 1 icon label=\"CH 20") << "quote";
    QTest::newRow("key state unknown")
        << QByteArray("A.png 27 9 32 1 1 key state=half") << "\"half\" for state";
    QTest::newRow("scale of no law")
        << QByteArray("A.png 38 291 32 1 1 faderbed scale=5") << "\"5\" for scale";
    QTest::newRow("knob origin unknown")
        << QByteArray("A.png 27 27 32 1 1 knob origin=left") << "\"left\" for origin";
    QTest::newRow("outline not a flag")
        << QByteArray("A.png 26 5 32 1 1 bar outline=2") << "\"2\" for outline";
    QTest::newRow("reverb zoom beyond the nine steps")
        << QByteArray("A.png 504 372 32 1 1 revbox zoom=9") << "for zoom";
    QTest::newRow("reverb box window of one figure")
        << QByteArray("A.png 298 92 32 1 1 revbox at=202") << "for at";
    QTest::newRow("legend row not a number")
        << QByteArray("A.png 35 44 32 1 1 section row=-3") << "for row";
    // A well is x, y, width, height, and wells are separated by semicolons. The first one fits;
    // the second ends at 30 + 11 = 41 in a picture 40 wide, so the check has to look past the
    // first item.
    QTest::newRow("well beyond the picture")
        << QByteArray("A.png 40 20 32 1 1 wellbed wells=2,2,10,10;30,2,11,10") << "for wells";
    QTest::newRow("well of three figures")
        << QByteArray("A.png 40 20 32 1 1 wellbed wells=2,2,10") << "for wells";
    QTest::newRow("well of no width")
        << QByteArray("A.png 40 20 32 1 1 wellbed wells=2,2,0,10") << "for wells";
    QTest::newRow("plot beyond the picture")
        << QByteArray("A.png 140 120 32 1 1 wellbed plot=30,10,116,114,wallbed") << "for plot";
    QTest::newRow("plot of a style that is no bed")
        << QByteArray("A.png 140 120 32 1 1 wellbed plot=0,0,20,20,knob") << "for plot";
    QTest::newRow("plot of four fields")
        << QByteArray("A.png 140 120 32 1 1 engraved plot=0,0,103,78") << "for plot";
    QTest::newRow("plot of no height")
        << QByteArray("A.png 140 120 32 1 1 engraved plot=0,0,103,0,pitchbed") << "for plot";
    QTest::newRow("caption beyond the picture")
        << QByteArray("A.png 40 20 32 1 1 engraved captions=2,2,20,GAIN;30,2,11,Q")
        << "for captions";
    // A caption gives no height because the pixel font fixes it at five rows: 16 + 5 = 21 exceeds
    // the height of 20.
    QTest::newRow("caption below the picture")
        << QByteArray("A.png 40 20 32 1 1 engraved captions=2,16,20,GAIN") << "for captions";
    QTest::newRow("caption without text")
        << QByteArray("A.png 40 20 32 1 1 engraved captions=2,2,20,") << "for captions";
    QTest::newRow("caption of no width")
        << QByteArray("A.png 40 20 32 1 1 engraved captions=2,2,0,Q") << "for captions";
    QTest::newRow("caption of three fields")
        << QByteArray("A.png 40 20 32 1 1 engraved captions=2,2,20") << "for captions";
    // Bars separate the frames' caption lists, and positions count from the frame's own corner.
    // Two frames in a height of 40 are 20 high each, so a caption at row 16 ends at 21 and leaves
    // its frame, though it would still fit the whole picture.
    QTest::newRow("frame caption below its frame")
        << QByteArray("A.png 40 40 32 2 1 engraved framecaptions=|2,16,20,REAR")
        << "for framecaptions";
    // Two bars make three lists, one more than the strip has frames.
    QTest::newRow("frame captions of more frames than the strip's")
        << QByteArray("A.png 40 40 32 2 1 engraved framecaptions=||2,2,20,REAR")
        << "for framecaptions";
    QTest::newRow("knob angle past a half turn")
        << QByteArray("A.png 10 20 32 2 1 knob from=-181 to=90") << "for from";
    QTest::newRow("knob angle not a number")
        << QByteArray("A.png 10 20 32 2 1 knob from=-132 to=+150") << "for to";
    QTest::newRow("lever travel sideways")
        << QByteArray("A.png 10 30 32 3 1 toggle travel=left") << "for travel";
    QTest::newRow("legend place beyond the picture")
        << QByteArray("A.png 10 40 32 4 1 selector places=0,0,11,5") << "for places";
    QTest::newRow("not a png") << QByteArray("A.bmp 10 10 32 1 1 icon") << ".png";
    QTest::newRow("path in name") << QByteArray("../A.png 10 10 32 1 1 icon") << "plain file";
    // The .mng ending and the tapemovie style require each other; this row breaks the rule from
    // the side of the name, the next from the side of the style.
    QTest::newRow("movie of another style")
        << QByteArray("A.mng 10 10 32 2 1 knob") << "only it, is named .mng";
    QTest::newRow("running tape as a png")
        << QByteArray("A.png 530 74 32 2 1 tapemovie") << "only it, is named .mng";
    QTest::newRow("tape of no kind")
        << QByteArray("A.mng 530 74 32 2 1 tapemovie tape=worn") << "\"worn\" for tape";
    QTest::newRow("well not a flag")
        << QByteArray("A.png 188 86 32 4 2 tapeknob well=2") << "\"2\" for well";
    QTest::newRow("fifth machine") << QByteArray("A.png 118 47 32 1 1 vuneedle machine=4")
                                   << "\"4\" for machine";
}

void tst_PictureManifest::rejectsMalformedLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, complaint);

    // The same object parses twice on purpose. The good prelude fills it first, so the second call
    // also shows that a failed parse leaves none of the earlier entries behind, nor the good ones
    // it met before the bad line.
    PictureManifest manifest;
    QVERIFY(manifest.parse(kPrelude, QStringLiteral("test.manifest")));
    QCOMPARE(manifest.entries().size(), 2);

    // A good line after the bad one must not hide it.
    const QByteArray text = kPrelude + line + "\nLater.png 10 10 32 1 1 icon\n";
    QVERIFY(!manifest.parse(text, QStringLiteral("test.manifest")));
    QCOMPARE(manifest.errorLine(), kPreludeLines + 1);
    // Gives "test.manifest:5: ", the file and line prefix that lets a reader jump straight to the
    // faulty line.
    const QString where = QStringLiteral("test.manifest:%1: ").arg(kPreludeLines + 1);
    QVERIFY2(manifest.errorString().startsWith(where), qPrintable(manifest.errorString()));
    QVERIFY2(manifest.errorString().contains(complaint), qPrintable(manifest.errorString()));
    QVERIFY(manifest.entries().isEmpty());
}

void tst_PictureManifest::readsWellFormedLines()
{
    const QByteArray text = "  # indented comment\r\n"
                            "Strip.png 60 40 32 5 3 knob hue=20 # trailing comment\r\n"
                            "\t\r\n"
                            "Tag.png 40 14 8 1 1 icon label=\"CH 20\"\n"
                            "Small.png 3 3 8 1 1 icon colors=255 glyph=dot";
    PictureManifest manifest;
    QVERIFY2(manifest.parse(text), qPrintable(manifest.errorString()));
    QCOMPARE(manifest.entries().size(), 3);

    const PictureManifest::Entry& strip = manifest.entries().at(0);
    QCOMPARE(strip.line, 2);
    // Five frames in three columns need two rows, the sixth cell staying unused. That makes a
    // frame 60 / 3 = 20 wide and 40 / 2 = 20 high.
    QCOMPARE(strip.rows(), 2);
    QCOMPARE(strip.frameWidth(), 20);
    QCOMPARE(strip.frameHeight(), 20);
    // Frames run along a row before the next row starts.
    QCOMPARE(strip.frameRect(2), QRect(40, 0, 20, 20));
    // Frame 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so it starts at (20, 20).
    QCOMPARE(strip.frameRect(4), QRect(20, 20, 20, 20));
    QCOMPARE(strip.intOption(QStringLiteral("hue"), 0), 20);
    QVERIFY(!strip.alpha);
    QCOMPARE(strip.colors, 0);

    const PictureManifest::Entry& tag = manifest.entries().at(1);
    QCOMPARE(tag.line, 4);
    QCOMPARE(tag.option(QStringLiteral("label")), QStringLiteral("CH 20"));
    // Without colors= a depth 8 picture gets the full 256 entries, whereas the depth 32 strip
    // above reports 0.
    QCOMPARE(tag.colors, 256);

    QCOMPARE(manifest.entries().at(2).colors, 255);
}

void tst_PictureManifest::packsPixels_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::newRow("with alpha") << true;
    QTest::newRow("without alpha") << false;
}

void tst_PictureManifest::packsPixels()
{
    QFETCH(bool, alpha);

    // Not premultiplied, and a translucent pixel whose colour would not survive
    // premultiplication, so any detour through another format shows.
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[2][3] = {{0x80123456u, 0x00abcdefu, 0xff000001u},
                               {0x01ff0000u, 0xfe00ff00u, 0x7f0000ffu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);

    PicturePacker::Packed packed;
    QString error;
    QVERIFY2(PicturePacker::pack(entry(QStringLiteral("P.png"), 3, 2, 32, alpha), image, &packed,
                                 &error),
             qPrintable(error));
    QVERIFY(packed.colorTable.isEmpty());
    // Three by two pixels of four bytes each, with no padding: 24 bytes. The four checks below
    // read the same number from the big-endian length in front of the stream.
    QCOMPARE(packed.unpackedSize, 24u);
    const uchar* head = reinterpret_cast<const uchar*>(packed.data.constData());
    QCOMPARE(int(head[0]), 0);
    QCOMPARE(int(head[1]), 0);
    QCOMPARE(int(head[2]), 0);
    QCOMPARE(int(head[3]), 24);

    QByteArray expected;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Without alpha the packer has to force each pixel opaque and leave its colour alone,
            // so 0x00abcdef is stored as 0xffabcdef and not as black.
            const QRgb p = alpha ? pixels[y][x] : (pixels[y][x] | 0xff000000u);
            expected += char(qBlue(p));
            expected += char(qGreen(p));
            expected += char(qRed(p));
            expected += char(qAlpha(p));
        }
    }
    QCOMPARE(qUncompress(packed.data), expected);
    // The reader may use zlib directly on what follows the length.
    QCOMPARE(zlibInflate(packed.data.mid(4), 24), expected);
}

void tst_PictureManifest::quantizesToExactColourCount()
{
    // Odd width: each row of 5 indices is padded to 8 bytes.
    QImage indexed(5, 3, QImage::Format_Indexed8);
    indexed.setColorTable({0xff102030u, 0xffa0b0c0u, 0x80ffffffu});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));

    PicturePacker::Packed packed;
    QString error;
    // The source has exactly the three colours asked for, so its indices must come through
    // unchanged instead of being renumbered by a quantizer.
    QVERIFY2(PicturePacker::pack(entry(QStringLiteral("I.png"), 5, 3, 8, false, 3), indexed,
                                 &packed, &error),
             qPrintable(error));
    QCOMPARE(packed.unpackedSize, 24u);
    QCOMPARE(qFromBigEndian<quint32>(packed.data.constData()), 24u);
    const QByteArray bytes = qUncompress(packed.data);
    QCOMPARE(bytes.size(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(int(uchar(bytes.at(y * 8 + x))), (x + y) % 3);
    // Without alpha the table is opaque, the translucent white included.
    QCOMPARE(packed.colorTable, QList<QRgb>({0xff102030u, 0xffa0b0c0u, 0xffffffffu}));

    // A 32-bit source with more colours than asked for, and one with fewer: both come
    // back with exactly the requested table, and every pixel close to its original.
    struct Case
    {
        int rows;
        int colors;
        // Largest permitted error of a pixel, as the sum of its red, green and blue differences.
        // Zero demands an exact copy.
        int worstAllowed;
    };
    // 280 colours into 16 boxes of a 3-D ramp; 70 colours fit 255 exactly.
    for (const Case& c : {Case{40, 16, 120}, Case{10, 255, 0}}) {
        QImage ramp(7, c.rows, QImage::Format_ARGB32);
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < 7; ++x)
                ramp.setPixel(x, y, qRgb(y * 6, x * 30, 255 - y * 6));
        // The same Packed object is filled again on each round, so pack must replace the old
        // contents: the first round leaves 8 * 40 = 320 bytes, the second has to end with 80, not
        // 400.
        QVERIFY2(PicturePacker::pack(entry(QStringLiteral("R.png"), 7, c.rows, 8, false, c.colors),
                                     ramp, &packed, &error),
                 qPrintable(error));
        // The table has the requested size even when the picture uses fewer colours: the second
        // case has 70 colours and still returns 255 entries.
        QCOMPARE(packed.colorTable.size(), c.colors);
        const QByteArray unpacked = qUncompress(packed.data);
        QCOMPARE(unpacked.size(), 8 * c.rows);
        int worst = 0;
        for (int y = 0; y < c.rows; ++y) {
            for (int x = 0; x < 7; ++x) {
                const QRgb got = packed.colorTable.at(uchar(unpacked.at(y * 8 + x)));
                const QRgb want = ramp.pixel(x, y);
                worst =
                    qMax(worst, qAbs(qRed(got) - qRed(want)) + qAbs(qGreen(got) - qGreen(want)) +
                                    qAbs(qBlue(got) - qBlue(want)));
            }
        }
        QVERIFY2(worst <= c.worstAllowed, qPrintable(QString::number(worst)));
    }
}

void tst_PictureManifest::rejectsPictureOfWrongSize()
{
    // The pixels are left uninitialised because the height alone, 9 instead of 10, has to cause
    // the refusal.
    const QImage image(10, 9, QImage::Format_ARGB32);
    PicturePacker packer;
    QVERIFY(!packer.add(entry(QStringLiteral("W.png"), 10, 10, 32, false), image));
    QVERIFY2(packer.errorString().contains(QLatin1String("line 7")),
             qPrintable(packer.errorString()));
}

void tst_PictureManifest::toolsFailLoudly_data()
{
    QTest::addColumn<QString>("tool");
    // The build defines both paths as string literals, so the test runs the tools of the same
    // build and not whatever is found on the search path.
    QTest::newRow("picturegen") << QStringLiteral(PICTUREGEN_PATH);
    QTest::newRow("picturepack") << QStringLiteral(PICTUREPACK_PATH);
}

void tst_PictureManifest::toolsFailLoudly()
{
    QFETCH(QString, tool);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString manifest = dir.filePath(QStringLiteral("bad.manifest"));
    QFile file(manifest);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPrelude + "Broken.png 129 22 32 3 2 knob\n");
    // Closing flushes the text to disk before the child process opens the file.
    file.close();

    QProcess process;
    QStringList args{manifest, dir.filePath(QStringLiteral("out"))};
    // picturepack takes two more output paths than picturegen, the source file to generate and a
    // text file.
    if (tool.endsWith(QLatin1String("picturepack")))
        args << dir.filePath(QStringLiteral("t.cpp")) << dir.filePath(QStringLiteral("t.txt"));
    process.start(tool, args);
    QVERIFY(process.waitForFinished(60000));
    // An exit code means something only after a normal exit, so a crash is told apart here from
    // the deliberate failure the next line demands.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("bad.manifest:%1:").arg(kPreludeLines + 1)),
             qPrintable(err));
    // A failed run must not leave a generated source behind, since a later build could take it for
    // a finished one.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t.cpp"))));
}

void tst_PictureManifest::drawingIsDeterministic()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList outs{dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))};
    // Each run is a process of its own, so anything that varies from one process to the next, such
    // as Qt's random hash seed leaking into the drawing order, can show as a difference.
    for (const QString& out : outs) {
        QProcess process;
        process.start(QStringLiteral(PICTUREGEN_PATH), {QStringLiteral(PICTURES_MANIFEST), out});
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    }
    PictureManifest manifest;
    QVERIFY(manifest.load(QStringLiteral(PICTURES_MANIFEST)));
    for (const PictureManifest::Entry& e : manifest.entries()) {
        QFile a(QDir(outs[0]).filePath(e.name));
        QFile b(QDir(outs[1]).filePath(e.name));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Compares the files byte by byte, not the decoded pixels, so a changing encoding or
        // metadata counts as a difference too.
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(e.name));
    }
}

void tst_PictureManifest::embeddedTableMatchesManifest()
{
    PictureManifest manifest;
    QVERIFY2(manifest.load(QStringLiteral(PICTURES_MANIFEST)), qPrintable(manifest.errorString()));

    const EmbedImage* record = embed_image_vec;
    // Walks the manifest and the table side by side, which makes the order of the records part of
    // the contract. A missing record shifts those after it and fails at the first name that
    // differs.
    for (const PictureManifest::Entry& e : manifest.entries()) {
        // Has to come before the other fields are read: with null data this is the end marker,
        // whose name is null as well.
        QVERIFY2(record->data, qPrintable(QStringLiteral("table ends before ") + e.name));
        QCOMPARE(QString::fromUtf8(record->name), e.name);
        QCOMPARE(record->width, e.width);
        QCOMPARE(record->height, e.height);
        QCOMPARE(record->depth, e.depth);
        QCOMPARE(record->alpha, e.name.endsWith(QLatin1String("WithAlpha.png")));
        QCOMPARE(record->numColors, e.depth == 8 ? e.colors : 0);
        QCOMPARE(record->colorTable != nullptr, e.depth == 8);

        // Depth 32 rows need no padding, while rows of one-byte indices are rounded up to a
        // multiple of four: a width of 5 gives (5 + 3) & ~3 = 8.
        const quint32 rowBytes = e.depth == 32 ? quint32(e.width) * 4 : quint32(e.width + 3) & ~3u;
        const quint32 size = rowBytes * quint32(e.height);
        QCOMPARE(qFromBigEndian<quint32>(record->data), size);
        const QByteArray bytes = qUncompress(reinterpret_cast<const uchar*>(record->data),
                                             qsizetype(record->compressed));
        QCOMPARE(quint32(bytes.size()), size);
        // The padding bytes are checked along with the pixels, so they too must be valid indices;
        // an index at or past numColors would make a reader look beyond the colour table.
        if (e.depth == 8) {
            for (const char index : bytes)
                QVERIFY(uchar(index) < record->numColors);
        }
        ++record;
    }
    // After the last manifest entry the table must be at its end marker, so a surplus record fails
    // here.
    QVERIFY(!record->data);
    QVERIFY(!record->name);
}

void tst_PictureManifest::embeddedArtIsLegible()
{
    // Off and On of a switch must read apart at a glance: On is clearly brighter.
    const EmbedImage* sw = findEmbedded(QStringLiteral("LY_RBOn.png"));
    QVERIFY(sw);
    const QImage strip = unpack32(*sw);
    // The switch strip stacks two frames of 46 x 18, Off in rows 0 to 17 and On from row 18. The
    // required difference of 60 is out of 255.
    const double off = meanLuminance(strip, QRect(0, 0, 46, 18));
    const double on = meanLuminance(strip, QRect(0, 18, 46, 18));
    QVERIFY2(on > off + 60, qPrintable(QStringLiteral("off %1 on %2").arg(off).arg(on)));

    // A knob strip turns: its first and last frames differ, and the pointer tip moves
    // from the lower left to the lower right.
    const EmbedImage* knob = findEmbedded(QStringLiteral("VEQVo_F1.png"));
    QVERIFY(knob);
    const QImage knobs = unpack32(*knob);
    // Frames are 35 x 35 in a single column, so frame n starts at row 35 * n; 50 is the last one
    // and 25 the middle.
    const QImage first = knobs.copy(0, 0, 35, 35);
    const QImage last = knobs.copy(0, 35 * 50, 35, 35);
    const QImage middle = knobs.copy(0, 35 * 25, 35, 35);
    QVERIFY(first != last);
    // The boxes at x 8 and x 19 mirror each other about the knob's centre. Each comparison uses
    // the same box in two frames, so shading of the knob that does not turn cancels out and the
    // pointer decides.
    QVERIFY(meanLuminance(first, QRect(8, 18, 8, 8)) > meanLuminance(last, QRect(8, 18, 8, 8)));
    QVERIFY(meanLuminance(last, QRect(19, 18, 8, 8)) > meanLuminance(first, QRect(19, 18, 8, 8)));
    QVERIFY(meanLuminance(middle, QRect(14, 6, 7, 8)) > meanLuminance(first, QRect(14, 6, 7, 8)));

    // Every key of the channel strip: held down brighter than off, on brighter still, as seen
    // on the key's face below its legend.
    int keys = 0;
    for (const EmbedImage* e = embed_image_vec; e->data; ++e) {
        const QString name = QString::fromUtf8(e->name);
        if (!name.startsWith(QLatin1String("CS_")) || !name.endsWith(QLatin1String("Off.png")))
            continue;
        // Cuts "Off.png" from the name to find the companions: CS_XOff.png gives CS_X, and from it
        // CS_Xtrack.png and CS_XOn.png.
        const QString stem = name.chopped(int(qstrlen("Off.png")));
        const EmbedImage* track = findEmbedded(stem + QStringLiteral("track.png"));
        const EmbedImage* lit = findEmbedded(stem + QStringLiteral("On.png"));
        // A picture without both companions is skipped here, not failed; the exact count after the
        // loop is what catches a key that has lost one of them.
        if (!track || !lit)
            continue;
        ++keys;
        // One row high, the second from the bottom, and two pixels in from either side. It is
        // taken from the Off picture and used for all three, so they need the same size.
        const QRect face(2, e->height - 2, e->width - 4, 1);
        const double a = meanLuminance(unpack32(*e), face);
        const double b = meanLuminance(unpack32(*track), face);
        const double c = meanLuminance(unpack32(*lit), face);
        QVERIFY2(a + 15 < b && b + 30 < c,
                 qPrintable(QStringLiteral("%1: %2 %3 %4").arg(stem).arg(a).arg(b).arg(c)));
    }
    // Eleven strip keys and the eight bus routing keys.
    QCOMPARE(keys, 19);

    // Only the alpha pictures may be see-through.
    for (const EmbedImage* e = embed_image_vec; e->data; ++e) {
        // Depth 8 records hold indices, which unpack32 cannot read.
        if (e->depth != 32)
            continue;
        const QImage image = unpack32(*e);
        bool translucent = false;
        for (int y = 0; y < image.height() && !translucent; ++y)
            for (int x = 0; x < image.width() && !translucent; ++x)
                translucent = qAlpha(image.pixel(x, y)) != 255;
        // Works in both directions: an opaque picture must not have a translucent pixel, and one
        // flagged alpha must have at least one.
        QVERIFY2(translucent == e->alpha, e->name);
    }
}

// Starts the tests with a QCoreApplication, which is enough for QImage and QProcess and needs no
// display. The moc include below is required because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_PictureManifest)
#include "tst_picturemanifest.moc"
