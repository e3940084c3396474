// Feeds arbitrary bytes to the editor's document readers: as an editor file through the
// server's load of the document frame (header, window state and preferences, console data,
// byte arrays) into a real console memory, and as a console file through the console data
// record. A frame read whole must hold console data that loads whole, and its window layout
// must be held whole and written back as read; a console file must load exactly when it
// checks out; nothing may be shown but the load's own message. The bytes are also read as a
// window layout alone, as the server's layout reads one.
#include "memory/CMixerMemory.h"
#include "server/EditorDocument.h"
#include "server/TConsoleDataRecord.h"
#include "server/TDocuSaveLoad.h"
#include "server/TEditorUIState.h"
#include "server/TMemAPI.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "editor document: %s\n", what);
    std::abort();
}

// Nobody answers: every dialog is cancelled, every message kept from the screen.
class SilentDialogs : public NS_Utilities::IDocuDialogs
{
public:
    int messages = 0;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    Button question(QWidget*, const QString&, const QString&, const QList<Button>&, Button,
                    Button escape) override
    {
        return escape;
    }
    void message(QWidget*, Icon, const QString&, const QString&) override { ++messages; }
};

struct Harness
{
    int argc = 1;
    char name[8] = "fuzzer";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    SilentDialogs dialogs;
    TMemAPI server{nullptr};

    Harness()
    {
        NS_Utilities::TDocuSaveLoad::setDialogs(&dialogs);
        // Every refused input would log its message.
        QLoggingCategory::setFilterRules(QStringLiteral("briscai.server.debug=false"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The frame alone.
    EditorDocument document;
    EditorDocument::Status status = EditorDocument::kOk;
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        status = EditorDocument::read(in, "Briscai", &document);
        if (status == EditorDocument::kOk && !document.consoleData.isEmpty() &&
            !TConsoleDataRecord::check(document.consoleData))
            fail("a frame read whole with console data that does not check out");
    }

    // The server's load of the same bytes; a frame it refuses changes nothing.
    {
        QByteArray memoryBefore;
        if (status != EditorDocument::kOk) {
            QMutexLocker<TMemAPI> guard(&harness->server);
            TConsoleDataRecord::save(*harness->server.memory(), QByteArray(), &memoryBefore);
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        const int before = harness->dialogs.messages;
        const int r = harness->server.loadViaStream(in, 0);
        const int shown = harness->dialogs.messages - before;
        // A load says why it failed, and a success says only that the layout was lost.
        const int expected = r != 0 || document.layoutDamaged ? 1 : 0;
        if (shown != expected)
            fail("a load that failed without its message, lost its layout unsaid, or showed "
                 "more than one");
        // A loaded layout is held whole, and written back it reads as the same records.
        if (status == EditorDocument::kOk && r == 0) {
            if (harness->server.savedLayout().size() != document.layout.size())
                fail("a loaded window layout held with records missing or added");
            QByteArray written;
            {
                QDataStream out(&written, QIODevice::WriteOnly);
                out.setVersion(QDataStream::Qt_3_3);
                harness->server.saveLoadUIstate(false, out, true);
            }
            QDataStream back(written);
            back.setVersion(QDataStream::Qt_3_3);
            EditorDocument again;
            if (EditorDocument::readUIState(back, &again) != EditorDocument::kOk ||
                again.layout.size() != document.layout.size())
                fail("a held window layout that does not read back as written");
        }
        if (status != EditorDocument::kOk) {
            QByteArray after;
            QMutexLocker<TMemAPI> guard(&harness->server);
            TConsoleDataRecord::save(*harness->server.memory(), QByteArray(), &after);
            if (after != memoryBefore)
                fail("a refused frame changed the console memory");
        }
    }

    // As a window layout alone: one read whole is held record for record, one refused leaves
    // the empty layout.
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        QList<QVariant> layout;
        QDataStream again(bytes);
        again.setVersion(QDataStream::Qt_3_3);
        const bool whole =
            bytes.isEmpty() || EditorDocument::readLayout(again, &layout) == EditorDocument::kOk;
        TEditorUIState& state = harness->server.uiState();
        if ((state.loadViaStream(in) == 0) != whole)
            fail("a window layout refused though it reads whole, or the other way");
        if (!whole && !state.isEmpty())
            fail("a refused window layout left records held");
        if (whole && harness->server.savedLayout().size() != layout.size())
            fail("a window layout held with records missing or added");
    }

    // As a console file.
    {
        const bool whole = TConsoleDataRecord::check(bytes);
        QByteArray card;
        QMutexLocker<TMemAPI> guard(&harness->server);
        const int refused = TConsoleDataRecord::load(*harness->server.memory(), &card, bytes);
        if (!bytes.isEmpty() && whole != (refused >= 0))
            fail("a console file that checks out and does not load whole, or the other way");
    }
    return 0;
}
