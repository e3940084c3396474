// Writes the seeds of the library entries' fuzzer into the folder it is given: for every kind,
// the entry a file list stores from the console's current data (a compressed scene for scene
// memory), with the kind's choice byte first.
#include "editors/library/fuzz/LibraryEntryFuzzing.h"
#include "editors/library/tests/LibOperatorTestSupport.h"
#include "server/TMemAPI.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    TMemAPI server(nullptr);
    for (std::size_t k = 0; k < LibraryEntryFuzzing::kNumKinds; ++k) {
        const std::unique_ptr<LibraryDiskData> disk = windowDiskData();
        LibraryWindowOperators w;
        w.open(&server, disk.get(), LibraryEntryFuzzing::kKinds[k]);
        if (w.file->storeLibrary(1) != 0 || !disk->isValidItem(1))
            continue;
        QByteArray seed(1, char(k));
        seed.append(disk->getItemData(1), disk->getItemSize(1));
        QFile out(folder.filePath(QStringLiteral("kind-%1").arg(LibraryEntryFuzzing::kKinds[k])));
        if (!out.open(QIODevice::WriteOnly) || out.write(seed) != seed.size())
            return 1;
    }
    return 0;
}
