// Prints what saving and opening a full session costs: every scene and every user entry of the
// gate, compressor, EQ, effect, channel and patch libraries stored, saved as an editor file and
// as a console file through the File menu's commands (the file dialog answered by the program),
// and opened again. Each figure stands next to references from the same run on the same number
// of bytes: writing them through a QSaveFile, reading them back with QFile, reading them as
// 32-bit words through a plain QDataStream on the file, and packing them with zlib; an open is
// also given as its ratio to the words' reading, and beside it what its parts cost on their own:
// the reader's pass over the file (the frame and every check of the console data), the reset of
// the console memory to its power-on state that erasing the session takes, and the loading of the
// console data into the memory.

#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "server/EditorDocument.h"
#include "server/TConsoleDataRecord.h"
#include "server/TDocuSaveLoad.h"
#include "server/TMemAPI.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 15;

class Answers : public NS_Utilities::IDocuDialogs
{
public:
    QString file;
    QString filter;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString* selected) override
    {
        *selected = filter;
        return file;
    }
    QString getOpenFileName(QWidget* p, const QString& c, const QString& s, const QString& f,
                            QString* selected) override
    {
        return getSaveFileName(p, c, s, f, selected);
    }
    Button question(QWidget*, const QString&, const QString&, const QList<Button>&,
                    Button defaultButton, Button) override
    {
        return defaultButton;
    }
    void message(QWidget*, Icon, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename Work>
double medianMs(Work work)
{
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Answers answers;
    NS_Utilities::TDocuSaveLoad::setDialogs(&answers);
    auto* server = static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr));
    const int stored = TConsoleDataRecord::storeEveryEntry(*server->memory());
    std::printf("full session: %d entries stored\n", stored);

    struct Kind
    {
        const char* name;
        const char* file;
        const char* filter;
    } kinds[] = {{"editor file", "full.Vesk", "Editor File( *.Vesk)"},
                 {"console file", "full.Corvale", "Console File( *.Corvale)"}};
    for (const Kind& kind : kinds) {
        answers.file = dir.filePath(QString::fromLatin1(kind.file));
        answers.filter = QString::fromLatin1(kind.filter);
        int failures = 0;
        const double save = medianMs([&] { failures += server->runSaveSession(true) != 0; });
        QFile written(answers.file);
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        written.close();
        const double open = medianMs([&] { failures += server->runOpenSession() != 0; });

        const QString copy = dir.filePath(QStringLiteral("copy.bin"));
        const double saveFile = medianMs([&] {
            QSaveFile out(copy);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.commit();
        });
        const double readFile = medianMs([&] {
            QFile in(copy);
            in.open(QIODevice::ReadOnly);
            (void)in.readAll();
        });
        // What any reader of the file's words pays at least.
        quint32 sum = 0;
        const double readWords = medianMs([&] {
            QFile in(copy);
            in.open(QIODevice::ReadOnly);
            QDataStream words(&in);
            words.setVersion(QDataStream::Qt_3_3);
            quint32 word = 0;
            while (!words.atEnd()) {
                words >> word;
                sum += word;
            }
        });
        std::vector<Bytef> packed(compressBound(uLong(bytes.size())));
        const double zlib = medianMs([&] {
            uLongf size = uLongf(packed.size());
            compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                      uLong(bytes.size()), 6);
        });
        // The open's parts on their own, on the same bytes.
        const bool editorFile = &kind == &kinds[0];
        QByteArray container = bytes;
        if (editorFile) {
            QDataStream in(bytes);
            in.setVersion(QDataStream::Qt_3_3);
            EditorDocument d;
            if (EditorDocument::read(in, server->hostAppName(), &d) == EditorDocument::kOk)
                container = d.consoleData;
        }
        const double reader = medianMs([&] {
            if (editorFile) {
                QDataStream in(bytes);
                in.setVersion(QDataStream::Qt_3_3);
                EditorDocument d;
                failures +=
                    EditorDocument::read(in, server->hostAppName(), &d) != EditorDocument::kOk;
            } else {
                QString missing;
                failures +=
                    EditorDocument::containerStatus(container, &missing) != EditorDocument::kOk;
            }
        });
        const double reset = medianMs([&] { server->reset2defaults(); });
        const double consoleData = medianMs([&] {
            QByteArray card;
            failures += TConsoleDataRecord::load(*server->memory(), &card, container) != 0;
        });
        std::printf("%s: %lld bytes%s\n", kind.name, static_cast<long long>(bytes.size()),
                    failures ? " (some rounds failed)" : "");
        std::printf("  save session   %8.3f ms   (QSaveFile of the same bytes %8.3f ms, zlib "
                    "level 6 %8.3f ms)\n",
                    save, saveFile, zlib);
        std::printf("  open session   %8.3f ms   (QFile read of the same bytes %8.3f ms, their "
                    "words through a QDataStream %8.3f ms; ratio %.2f)\n",
                    open, readFile, readWords, readWords > 0 ? open / readWords : 0.0);
        std::printf("    its parts: the reader's pass %8.3f ms, the memory's reset to power-on "
                    "%8.3f ms, the console data's loading %8.3f ms\n",
                    reader, reset, consoleData);
        if (sum == 1)
            std::printf("  (the words add up to 1)\n");
    }
    NS_Utilities::TDocuSaveLoad::setDialogs(nullptr);
    delete server;
    return 0;
}
