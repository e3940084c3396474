// Writes the seeds of the editor document fuzzer into the folder it is given: editor files and
// console files of a power-on session, of one with stored entries and of a full session (every
// entry stored), as the server writes them, one with a window layout and that layout alone,
// and a frame without console data.
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "server/EditorDocument.h"
#include "server/TConsoleDataRecord.h"
#include "server/TMemAPI.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QRect>

#include <cstdio>
#include <string>

namespace {

SeedFile::Bytes document(TMemAPI& server, int mode)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_3_3);
    if (server.saveViaStream(out, mode) != 0)
        return {};
    return SeedFile::Bytes(bytes.begin(), bytes.end());
}

// The header and window state of a new document, then an empty console data block.
SeedFile::Bytes emptyFrame()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_3_3);
    out << QVariant(EditorDocument::headerText("Briscai")) << QVariant() << QVariant();
    out << QVariant(1) << QVariant(2) << qint32(1);
    out << qint32(0) << qint32(5);
    EditorDocument::writeLayoutEnd(out);
    EditorDocument::writeConsoleData(out, QByteArray());
    for (int k = 0; k < 3; ++k)
        EditorDocument::writeArray(out, QByteArray("ab"));
    return SeedFile::Bytes(bytes.begin(), bytes.end());
}

// A layout of windows as the editor saves them: the primary mixer layer window with its
// private word, an additional view, an effect editor of unit 1, a selected-channel view, and
// records an editor of another day might hold (an identifier that names nothing, a frame of
// no size).
QList<QVariant> layout()
{
    const QVariant none;
    return {QStringLiteral("23"),
            QRect(0, 0, 750, 640),
            QVariant(0x02000105u),
            none,
            QStringLiteral("23"),
            QRect(24, 24, 750, 640),
            QVariant(0x01000000u),
            QVariant(1),
            QStringLiteral("18"),
            QRect(48, 48, 400, 300),
            QVariant(2),
            QVariant(1),
            QStringLiteral("24"),
            QRect(72, 72, 300, 600),
            none,
            QVariant(7),
            QStringLiteral("21"),
            QRect(-20, 5000, 0, 0),
            QVariant(QByteArray("dock")),
            none};
}

// The same layout alone, as the window state holds it after the current channel.
SeedFile::Bytes layoutAlone()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_3_3);
    for (const QVariant& v : layout())
        out << v;
    EditorDocument::writeLayoutEnd(out);
    return SeedFile::Bytes(bytes.begin(), bytes.end());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The server's timers want an application.
    QCoreApplication app(argc, argv);
    TMemAPI server(nullptr);
    bool ok = SeedFile::Write(folder, "power-on.Vesk", document(server, 0)) &&
              SeedFile::Write(folder, "power-on.Corvale", document(server, 1)) &&
              SeedFile::Write(folder, "empty-frame.Vesk", emptyFrame());
    server.uiState().setRecords(layout());
    ok = ok && SeedFile::Write(folder, "window-layout.Vesk", document(server, 0)) &&
         SeedFile::Write(folder, "window-layout.records", layoutAlone());
    server.memory()->Library(2)->Store(0, 3, 40, CLibraryBase::kAllPlanes);
    server.memory()->Library(0)->Store(0, 0, 5, CLibraryBase::kAllPlanes);
    server.setDocumentArray(0, QByteArray("plug-in card"));
    ok = ok && SeedFile::Write(folder, "stored.Vesk", document(server, 0)) &&
         SeedFile::Write(folder, "stored.Corvale", document(server, 1));
    // A full session: every scene and every user entry of the libraries stored.
    ok = ok && TConsoleDataRecord::storeEveryEntry(*server.memory()) > 0 &&
         SeedFile::Write(folder, "full-session.Vesk", document(server, 0)) &&
         SeedFile::Write(folder, "full-session.Corvale", document(server, 1));
    return ok ? 0 : 1;
}
