// picturegen MANIFEST OUT_DIR
//
// Draws every picture of the manifest into OUT_DIR/<name> as PNG.

#include "PictureManifest.h"
#include "PicturePainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

int failure(const QString& message)
{
    std::fprintf(stderr, "picturegen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application, but the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return failure(QStringLiteral("usage: picturegen MANIFEST OUT_DIR"));

    PictureManifest manifest;
    if (!manifest.load(args.at(1)))
        return failure(manifest.errorString());

    const QDir out(args.at(2));
    if (!QDir().mkpath(out.absolutePath()))
        return failure(QStringLiteral("%1: cannot create").arg(out.absolutePath()));
    for (const PictureManifest::Entry& entry : manifest.entries()) {
        const QImage image = PicturePainter::paint(entry);
        QImageWriter writer(out.filePath(entry.name), "png");
        if (!writer.write(image))
            return failure(QStringLiteral("%1: %2 (manifest line %3)")
                               .arg(out.filePath(entry.name), writer.errorString())
                               .arg(entry.line));
    }
    return 0;
}
