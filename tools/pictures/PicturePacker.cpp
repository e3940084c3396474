#include "PicturePacker.h"

#include "PaletteQuantizer.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

// Level 9: the table is built once and read at every start, so size wins over speed.
const int kCompressionLevel = 9;

QByteArray cString(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const uchar u = uchar(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7f || c == '?') {
            // Three octal digits always, so a following digit is never swallowed; '?'
            // too, against trigraphs.
            out += '\\';
            out += char('0' + ((u >> 6) & 7));
            out += char('0' + ((u >> 3) & 7));
            out += char('0' + (u & 7));
        } else {
            out += c;
        }
    }
    return out + '"';
}

QByteArray hexBytes(const QByteArray& data)
{
    const int perLine = 16;
    QByteArray out;
    for (int i = 0; i < data.size(); ++i) {
        if (i % perLine == 0)
            out += "    ";
        out += "0x" + QByteArray::number(uchar(data.at(i)), 16).rightJustified(2, '0') + ',';
        out += (i % perLine == perLine - 1 || i == data.size() - 1) ? '\n' : ' ';
    }
    return out;
}

QByteArray hexColors(const QList<QRgb>& colors)
{
    const int perLine = 8;
    QByteArray out;
    for (int i = 0; i < colors.size(); ++i) {
        if (i % perLine == 0)
            out += "    ";
        out += "0x" + QByteArray::number(colors.at(i), 16).rightJustified(8, '0') + ',';
        out += (i % perLine == perLine - 1 || i == colors.size() - 1) ? '\n' : ' ';
    }
    return out;
}

QString where(const PictureManifest::Entry& entry)
{
    return QStringLiteral("%1 (manifest line %2)").arg(entry.name).arg(entry.line);
}

} // namespace

bool PicturePacker::pixelBytes(const PictureManifest::Entry& entry, const QImage& image,
                               QByteArray* bytes, QList<QRgb>* colorTable, QString* error)
{
    if (image.isNull()) {
        *error = QStringLiteral("%1: no picture").arg(where(entry));
        return false;
    }
    if (image.width() != entry.width || image.height() != entry.height) {
        *error = QStringLiteral("%1: picture is %2 x %3, the manifest says %4 x %5")
                     .arg(where(entry))
                     .arg(image.width())
                     .arg(image.height())
                     .arg(entry.width)
                     .arg(entry.height);
        return false;
    }
    bytes->clear();
    colorTable->clear();

    if (entry.depth == 32) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        bytes->resize(qsizetype(entry.width) * entry.height * 4);
        uchar* out = reinterpret_cast<uchar*>(bytes->data());
        for (int y = 0; y < entry.height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < entry.width; ++x) {
                const QRgb pixel = entry.alpha ? line[x] : (line[x] | 0xff000000u);
                qToLittleEndian<quint32>(pixel, out);
                out += 4;
            }
        }
        return true;
    }

    // Keep the painter's own table when the file still carries it; a PNG writer may
    // have stored it otherwise (as grey levels, say), so anything else is redone.
    QImage indexed = image;
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() != entry.colors)
        indexed = PaletteQuantizer::toIndexed(image, entry.colors);
    if (indexed.colorCount() != entry.colors) {
        *error = QStringLiteral("%1: %2 colours, the manifest says %3")
                     .arg(where(entry))
                     .arg(indexed.colorCount())
                     .arg(entry.colors);
        return false;
    }
    const int stride = (entry.width + 3) & ~3;
    bytes->fill('\0', qsizetype(stride) * entry.height);
    for (int y = 0; y < entry.height; ++y)
        memcpy(bytes->data() + qsizetype(y) * stride, indexed.constScanLine(y), entry.width);
    for (QRgb c : indexed.colorTable())
        colorTable->append(entry.alpha ? c : (c | 0xff000000u));
    return true;
}

bool PicturePacker::pack(const PictureManifest::Entry& entry, const QImage& image, Packed* packed,
                         QString* error)
{
    QByteArray bytes;
    if (!pixelBytes(entry, image, &bytes, &packed->colorTable, error))
        return false;
    packed->unpackedSize = quint32(bytes.size());
    packed->data = qCompress(bytes, kCompressionLevel);
    if (packed->data.size() < 4 ||
        qFromBigEndian<quint32>(packed->data.constData()) != packed->unpackedSize) {
        *error = QStringLiteral("%1: compression failed").arg(where(entry));
        return false;
    }
    return true;
}

bool PicturePacker::add(const PictureManifest::Entry& entry, const QImage& image)
{
    Record record{entry, {}};
    if (!pack(entry, image, &record.packed, &m_error))
        return false;
    m_records.append(record);
    return true;
}

QByteArray PicturePacker::source(const QString& manifestName) const
{
    QByteArray out;
    out += "// Generated by picturepack from " + QFileInfo(manifestName).fileName().toUtf8() +
           ". Do not edit: change the manifest.\n\n";
    out += "#include \"images/EmbeddedImage.h\"\n\n";
    out += "namespace {\n\n";
    for (int i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records.at(i);
        const PictureManifest::Entry& e = r.entry;
        out += QStringLiteral("// %1: %2 x %3, depth %4, %5 frame(s) of %6 x %7\n")
                   .arg(e.name)
                   .arg(e.width)
                   .arg(e.height)
                   .arg(e.depth)
                   .arg(e.frames)
                   .arg(e.frameWidth())
                   .arg(e.frameHeight())
                   .toUtf8();
        out += "const unsigned char picture" + QByteArray::number(i) + "[] = {\n";
        out += hexBytes(r.packed.data);
        out += "};\n";
        if (!r.packed.colorTable.isEmpty()) {
            out += "const QRgb picture" + QByteArray::number(i) + "Colors[] = {\n";
            out += hexColors(r.packed.colorTable);
            out += "};\n";
        }
        out += '\n';
    }
    out += "} // namespace\n\n";
    out += "const EmbedImage embed_image_vec[] = {\n";
    for (int i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records.at(i);
        const PictureManifest::Entry& e = r.entry;
        const QByteArray id = "picture" + QByteArray::number(i);
        const bool indexed = !r.packed.colorTable.isEmpty();
        out += "    {" + QByteArray::number(e.width) + ", " + QByteArray::number(e.height) + ", " +
               QByteArray::number(e.depth) + ", " + id + ", " +
               QByteArray::number(r.packed.data.size()) + "u, " +
               QByteArray::number(r.packed.colorTable.size()) + ", " +
               (indexed ? id + "Colors" : QByteArray("nullptr")) + ", " +
               (e.alpha ? "true" : "false") + ", " + cString(e.name) + "},\n";
    }
    out += "    {0, 0, 0, nullptr, 0u, 0, nullptr, false, nullptr},\n";
    out += "};\n";
    return out;
}

QByteArray PicturePacker::listing(const QString& manifestName) const
{
    int nameWidth = 4;
    for (const Record& r : m_records)
        nameWidth = qMax(nameWidth, int(r.entry.name.size()));

    auto row = [nameWidth](const QString& name, const QString& size, const QString& depth,
                           const QString& frames, const QString& packed, const QString& unpacked) {
        return (name.leftJustified(nameWidth) + "  " + size.leftJustified(11) + "  " +
                depth.rightJustified(5) + "  " + frames.rightJustified(6) + "  " +
                packed.rightJustified(8) + "  " + unpacked.rightJustified(9))
                   .trimmed()
                   .toUtf8() +
               '\n';
    };

    QByteArray out =
        "# Embedded pictures, from " + QFileInfo(manifestName).fileName().toUtf8() + "\n";
    out += row(QStringLiteral("name"), QStringLiteral("size"), QStringLiteral("depth"),
               QStringLiteral("frames"), QStringLiteral("packed"), QStringLiteral("unpacked"));
    qint64 packedTotal = 0;
    qint64 unpackedTotal = 0;
    for (const Record& r : m_records) {
        const PictureManifest::Entry& e = r.entry;
        QString depth = QString::number(e.depth);
        if (e.depth == 8)
            depth += QStringLiteral("/%1").arg(e.colors);
        out += row(e.name, QStringLiteral("%1x%2").arg(e.width).arg(e.height), depth,
                   QString::number(e.frames), QString::number(r.packed.data.size()),
                   QString::number(r.packed.unpackedSize));
        packedTotal += r.packed.data.size();
        unpackedTotal += r.packed.unpackedSize;
    }
    out += row(QStringLiteral("total: %1 pictures").arg(m_records.size()), {}, {}, {},
               QString::number(packedTotal), QString::number(unpackedTotal));
    return out;
}
