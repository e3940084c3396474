#include "images/EmbeddedImage.h"

#include "images/ImagesLog.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// Inflates the record's stream straight into the image's pixels, which must take exactly
// the stream's bytes: packed rows of bytesPerLine. False when the stream is truncated,
// corrupt, or longer or shorter than the image.
bool inflateInto(const EmbedImage& record, QImage& image, quint64 bytesPerLine, const char** why)
{
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(record.data + 4);
    stream.avail_in = uInt(record.compressed - 4);
    if (inflateInit(&stream) != Z_OK) {
        *why = "zlib cannot start";
        return false;
    }
    int result = Z_OK;
    bool full = false;
    if (quint64(image.bytesPerLine()) == bytesPerLine) {
        // One call for the whole picture: zlib then keeps no window of its own either.
        stream.next_out = image.bits();
        stream.avail_out = uInt(bytesPerLine * quint64(image.height()));
        result = inflate(&stream, Z_FINISH);
        full = stream.avail_out == 0;
    } else {
        // QImage pads its rows differently from the packed rows: a row at a time.
        for (int y = 0; y < image.height() && result == Z_OK; ++y) {
            stream.next_out = image.scanLine(y);
            stream.avail_out = uInt(bytesPerLine);
            while (stream.avail_out > 0 && result == Z_OK)
                result = inflate(&stream, Z_NO_FLUSH);
            full = stream.avail_out == 0 && y == image.height() - 1;
        }
        if (result == Z_OK && full) {
            // Every row is full; the stream must end here, with nothing left over.
            Bytef spare = 0;
            stream.next_out = &spare;
            stream.avail_out = 1;
            result = inflate(&stream, Z_FINISH);
            full = stream.avail_out == 1;
        }
    }
    inflateEnd(&stream);
    if (result == Z_STREAM_END && full)
        return true;
    if (result == Z_STREAM_END)
        *why = "the stream and the picture differ in length";
    else if (result == Z_DATA_ERROR)
        *why = "the stream is corrupt";
    else
        *why = "the stream is truncated or longer than the picture";
    return false;
}

QImage refuse(const EmbedImage& record, const char* why)
{
    qCDebug(lcImages, "picture %s not unpacked: %s", record.name ? record.name : "(unnamed)", why);
    return QImage();
}

} // namespace

QImage unpackEmbedImage(const EmbedImage& record)
{
    if (!record.data || record.compressed < 4)
        return refuse(record, "no packed data");
    if (record.width <= 0 || record.height <= 0)
        return refuse(record, "no size");
    if (record.depth != 32 && record.depth != 8)
        return refuse(record, "neither 32 nor 8 bits deep");
    if (record.depth == 8 &&
        (record.numColors <= 0 || record.numColors > 256 || !record.colorTable))
        return refuse(record, "an 8-bit picture without its colours");

    // At most 2^33 bytes a row and 2^31 rows: the product fits.
    const quint64 bytesPerLine =
        record.depth == 32 ? quint64(record.width) * 4 : (quint64(record.width) + 3) & ~quint64(3);
    const quint64 expected = bytesPerLine * quint64(record.height);
    // The length header is checked before anything is allocated, so a corrupt one costs
    // nothing; it also keeps the size within what one inflate call can write.
    if (qFromBigEndian<quint32>(record.data) != expected)
        return refuse(record, "the length header does not match the size");

    const QImage::Format format =
        record.depth == 8 ? QImage::Format_Indexed8
                          : (record.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage image(record.width, record.height, format);
    if (image.isNull())
        return refuse(record, "no memory for the picture");
    const char* why = "";
    if (!inflateInto(record, image, bytesPerLine, &why))
        return refuse(record, why);

    if (record.depth == 8) {
        image.setColorTable(QList<QRgb>(record.colorTable, record.colorTable + record.numColors));
        return image;
    }
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // The pixels are stored little-endian; QImage wants them in the machine's order.
    for (int y = 0; y < image.height(); ++y) {
        auto* words = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            words[x] = qFromLittleEndian(words[x]);
    }
#endif
    return image;
}
