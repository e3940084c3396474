// picturepack MANIFEST PICTURE_DIR OUT_SOURCE OUT_LISTING
//
// Packs the pictures picturegen drew into the embedded image table.

#include "PictureManifest.h"
#include "PicturePacker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {

// Returns 1, the exit code of a failed run, so main() can report and leave in one return
// statement.
int failure(const QString& message)
{
    std::fprintf(stderr, "picturepack: %s\n", qPrintable(message));
    return 1;
}

// QSaveFile writes to a temporary file and replaces path only at commit(), so a failed run leaves
// an earlier output as it was. *error is set only when false is returned.
bool write(const QString& path, const QByteArray& contents, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit()) {
        *error = QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so four operands make five.
    if (args.size() != 5)
        return failure(QStringLiteral("usage: picturepack MANIFEST PICTURE_DIR OUT_SOURCE "
                                      "OUT_LISTING"));

    PictureManifest manifest;
    if (!manifest.load(args.at(1)))
        return failure(manifest.errorString());

    const QDir pictures(args.at(2));
    PicturePacker packer;
    for (const PictureManifest::Entry& entry : manifest.entries()) {
        QImageReader reader(pictures.filePath(entry.name), "png");
        const QImage image = reader.read();
        // A missing or undecodable picture gives a null image and ends the run before either
        // output is touched.
        if (image.isNull())
            return failure(QStringLiteral("%1: %2 (manifest line %3)")
                               .arg(pictures.filePath(entry.name), reader.errorString())
                               .arg(entry.line));
        if (!packer.add(entry, image))
            return failure(packer.errorString());
    }

    // QSaveFile creates no directories, so both parents must exist before write() opens its files.
    QDir().mkpath(QFileInfo(args.at(3)).absolutePath());
    QDir().mkpath(QFileInfo(args.at(4)).absolutePath());
    QString error;
    // The listing is written only after the source is committed; if it fails, the new source
    // stays.
    if (!write(args.at(3), packer.source(args.at(1)), &error) ||
        !write(args.at(4), packer.listing(args.at(1)), &error))
        return failure(error);
    return 0;
}
