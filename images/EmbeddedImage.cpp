#include "images/EmbeddedImage.h"

#include <QByteArray>
#include <QtEndian>

QImage unpackEmbedImage(const EmbedImage& record)
{
    if (!record.data || record.compressed < 4 || record.width <= 0 || record.height <= 0)
        return QImage();
    if (record.depth != 32 && record.depth != 8)
        return QImage();
    if (record.depth == 8 &&
        (record.numColors <= 0 || record.numColors > 256 || !record.colorTable))
        return QImage();

    const qsizetype bytesPerLine = record.depth == 32
                                       ? qsizetype(record.width) * 4
                                       : (qsizetype(record.width) + 3) & ~qsizetype(3);
    const qsizetype expected = bytesPerLine * record.height;
    // The length header is checked before inflating, so a corrupt one costs nothing.
    if (qFromBigEndian<quint32>(record.data) != quint64(expected))
        return QImage();
    QByteArray pixels = qUncompress(record.data, qsizetype(record.compressed));
    if (pixels.size() != expected)
        return QImage();

    if (record.depth == 8) {
        const QImage view(reinterpret_cast<const uchar*>(pixels.constData()), record.width,
                          record.height, bytesPerLine, QImage::Format_Indexed8);
        QImage image = view.copy();
        QList<QRgb> colours(record.colorTable, record.colorTable + record.numColors);
        image.setColorTable(colours);
        return image;
    }

#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // The pixels are stored little-endian; QImage wants them in the machine's order.
    auto* words = reinterpret_cast<quint32*>(pixels.data());
    for (qsizetype i = 0; i < expected / 4; ++i)
        words[i] = qFromLittleEndian(words[i]);
#endif
    const QImage view(reinterpret_cast<const uchar*>(pixels.constData()), record.width,
                      record.height, bytesPerLine,
                      record.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return view.copy();
}
