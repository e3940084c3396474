// picturegen MANIFEST OUT_DIR
//
// Draws every picture of the manifest into OUT_DIR/<name> as PNG; a running tape (a name in
// .mng) as a looping movie of its frames.

#include "MovieWriter.h"
#include "PictureManifest.h"
#include "PicturePainter.h"

#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// A running tape's frames move its grain two pixels: 40 pixels a second at full speed.
constexpr int kMovieFrameMs = 50;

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
        if (entry.style == QLatin1String("tapemovie")) {
            QList<QImage> frames;
            for (int f = 0; f < entry.frames; ++f)
                frames.append(image.copy(entry.frameRect(f)));
            QSaveFile file(out.filePath(entry.name));
            if (!file.open(QIODevice::WriteOnly) ||
                !MovieWriter::write(&file, frames, kMovieFrameMs) || !file.commit())
                return failure(QStringLiteral("%1: cannot write (manifest line %2)")
                                   .arg(out.filePath(entry.name))
                                   .arg(entry.line));
            continue;
        }
        QImageWriter writer(out.filePath(entry.name), "png");
        if (!writer.write(image))
            return failure(QStringLiteral("%1: %2 (manifest line %3)")
                               .arg(out.filePath(entry.name), writer.errorString())
                               .arg(entry.line));
    }
    return 0;
}
