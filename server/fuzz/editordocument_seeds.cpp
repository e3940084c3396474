// Writes the seeds of the editor document fuzzer into the folder it is given: editor files and
// console files of a power-on session and of one with stored entries, as the server writes them,
// and a frame without console data.
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "server/EditorDocument.h"
#include "server/TMemAPI.h"
#include "tools/fuzzseeds/SeedFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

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
    server.memory()->Library(2)->Store(0, 3, 40, CLibraryBase::kAllPlanes);
    server.memory()->Library(0)->Store(0, 0, 5, CLibraryBase::kAllPlanes);
    server.setDocumentArray(0, QByteArray("plug-in card"));
    ok = ok && SeedFile::Write(folder, "stored.Vesk", document(server, 0)) &&
         SeedFile::Write(folder, "stored.Corvale", document(server, 1));
    return ok ? 0 : 1;
}
