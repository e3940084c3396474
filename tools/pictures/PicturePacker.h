#pragma once

#include "PictureManifest.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Packs drawn pictures into the records of the embedded image table (see
// images/EmbeddedImage.h) and writes the table out as a C++ source file.
class PicturePacker
{
public:
    struct Packed
    {
        QByteArray data;          // 4-byte big-endian unpacked length, then zlib
        quint32 unpackedSize = 0; // what the length header must say
        QList<QRgb> colorTable;   // depth 8 only
    };

    // The bytes a reader of the table gets back after unpacking.
    static bool pixelBytes(const PictureManifest::Entry& entry, const QImage& image,
                           QByteArray* bytes, QList<QRgb>* colorTable, QString* error);
    static bool pack(const PictureManifest::Entry& entry, const QImage& image, Packed* packed,
                     QString* error);

    // Appends one record; on failure errorString() names the picture and its line.
    bool add(const PictureManifest::Entry& entry, const QImage& image);

    QByteArray source(const QString& manifestName) const;
    QByteArray listing(const QString& manifestName) const;
    QString errorString() const { return m_error; }

private:
    struct Record
    {
        PictureManifest::Entry entry;
        Packed packed;
    };
    QList<Record> m_records;
    QString m_error;
};
