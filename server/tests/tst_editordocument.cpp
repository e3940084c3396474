// The editor document and the console file: the frame's bytes, the header check, the file
// kinds, saving through a file that takes the old one's place only when whole, and loading
// that refuses what it cannot read whole and then changes nothing.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "memory/SceneRecordFormat.h"
#include "model/CElement.h"
#include "model/NS_LookupUtility.h"
#include "server/EditorDocument.h"
#include "server/TConsoleDataRecord.h"
#include "server/TDocuSaveLoad.h"
#include "server/TMemAPI.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <memory>

#include <sys/resource.h>

using NS_Utilities::IDocuDialogs;
using NS_Utilities::TDocuSaveLoad;

namespace {

constexpr int kGate = 2;
constexpr int kScene = 0;

// Answers every file dialog with one file and filter and every question with its default
// button, and keeps the messages shown.
class AnsweringDialogs : public IDocuDialogs
{
public:
    QString file;
    QString filter;
    QStringList messages;
    QStringList questions;

    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString* selected) override
    {
        if (selected && !filter.isEmpty())
            *selected = filter;
        return file;
    }
    QString getOpenFileName(QWidget* p, const QString& c, const QString& s, const QString& f,
                            QString* selected) override
    {
        return getSaveFileName(p, c, s, f, selected);
    }
    Button question(QWidget*, const QString&, const QString& text, const QList<Button>&,
                    Button defaultButton, Button) override
    {
        questions.append(text);
        return defaultButton;
    }
    void message(QWidget*, Icon, const QString&, const QString& text) override
    {
        messages.append(text);
    }
};

// A server whose console data cannot be made, as when its container cannot be started.
class NoContainerServer : public TMemAPI
{
public:
    NoContainerServer() : TMemAPI(nullptr) {}

protected:
    bool saveConsoleData(QByteArray*) override { return false; }
};

QByteArray qt3String(const QString& text)
{
    QByteArray b;
    const auto n = quint32(text.size() * 2);
    b.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    for (QChar c : text)
        b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return b;
}

// A string variant of Qt 3's stream: its type 3, then the string.
QByteArray qt3StringVariant(const QString& text)
{
    return QByteArray::fromHex("00000003") + qt3String(text);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Where the container starts in a saved file: at once in a console file, after the console
// data's title and the block's length in an editor file.
int containerStart(const QByteArray& file, bool consoleFile)
{
    if (consoleFile)
        return 0;
    const QByteArray title = qt3StringVariant(QStringLiteral("Briscai - Binary Data"));
    return int(file.indexOf(title) + title.size() + 4);
}

// The category byte of the container's sub-file of category, inside file; -1 without one. The
// directory's table lists each sub-file by its category and its offset from the container's
// start.
int subFileCategoryAt(const QByteArray& file, int container, int category)
{
    const auto byteAt = [&](int at) { return int(quint8(file.at(at))); };
    const int entries = (byteAt(container + 12) << 8) | byteAt(container + 13);
    for (int k = 0; k < entries; ++k) {
        const int entry = container + 24 + 8 * k;
        const int id = (byteAt(entry) << 8) | byteAt(entry + 1);
        const int offset = int(qFromBigEndian<quint32>(file.constData() + entry + 4));
        if (id == category)
            return container + offset + 10;
    }
    return -1;
}

// The records of a container again, in their order, with those extra adds after them.
QByteArray reencoded(const QByteArray& container,
                     const std::function<void(CSmtDataEncoder&)>& extra)
{
    CSmtDataDecoder decoder;
    CSmtDataEncoder encoder;
    if (!decoder.Start(768, container.constData(), std::uint32_t(container.size()), 0) ||
        !encoder.Start(768, 0))
        return QByteArray();
    std::uint16_t type = 0, number = 0;
    std::uint32_t size = 0;
    while (const std::uint8_t* data = decoder.GetData(&type, &number, &size))
        encoder.SetData(type, number, data, size);
    extra(encoder);
    std::uint32_t length = 0;
    const std::uint8_t* block = encoder.End(&length);
    return block ? QByteArray(reinterpret_cast<const char*>(block), int(length)) : QByteArray();
}

int fader()
{
    return NS_LookupUtility::globalElement("kInputFader");
}

int faderIndex()
{
    return NS_LookupUtility::parameterIndex(fader(), "kFader");
}

// Every value of the console memory, element by element, parameter by parameter, channel by
// channel, each as "element/parameter/channel=value".
QStringList allValues(TMemAPI& server)
{
    QStringList values;
    CMixerMemory& memory = *server.memory();
    for (std::uint32_t e = 0; e < memory.GetNumElements(); ++e) {
        const CElement* element = memory.GetElements()[e];
        for (std::uint32_t i = 0; element && i < element->GetNumParams(); ++i)
            for (std::uint32_t c = 0; c < element->GetNumChannels(); ++c)
                values.append(QStringLiteral("%1/%2/%3=%4")
                                  .arg(e)
                                  .arg(i)
                                  .arg(c)
                                  .arg(element->GetIndParam(c, i)));
    }
    return values;
}

QByteArray entryBytes(TMemAPI& server, int library, int entry)
{
    CLibraryBase* lib = server.memory()->Library(library);
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!lib->HasValidData(std::uint16_t(entry)) ||
        lib->GetDataInfo(std::uint32_t(entry), &address, &size) != 0)
        return QByteArray();
    QByteArray bytes(int(size), 0);
    if (lib->GetData(std::uint32_t(entry), bytes.data(), size) != 0)
        return QByteArray();
    return bytes;
}

} // namespace

class tst_EditorDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    AnsweringDialogs m_dialogs;
    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString editorFilter() const { return QStringLiteral("Editor File( *.Vesk)"); }
    QString consoleFilter() const { return QStringLiteral("Console File( *.Corvale)"); }

    // A session with a fader moved, a gate entry and a scene stored.
    void editSession(int faderValue)
    {
        m_server->setIndParam(fader(), faderIndex(), 3, faderValue,
                              TMemAPIBasic::dirtyAllWOhvFlags(), TMemAPIBasic::kNoPost);
        QCOMPARE(m_server->memory()->Library(kGate)->Store(0, 3, 40, CLibraryBase::kAllPlanes), 0);
        QCOMPARE(m_server->memory()->Library(kScene)->Store(0, 0, 5, CLibraryBase::kAllPlanes), 0);
        m_server->setDocumentArray(1, QByteArray("second array"));
        m_server->setDocumentDirty(true);
    }

    int save(const QString& file, const QString& filter)
    {
        m_dialogs.file = file;
        m_dialogs.filter = filter;
        return m_server->runSaveSession(true);
    }

    int open(const QString& file, const QString& filter)
    {
        m_dialogs.file = file;
        m_dialogs.filter = filter;
        return m_server->runOpenSession();
    }

    int faderValue() const { return m_server->getIndParam(fader(), faderIndex(), 3); }
    // Rows of a test run on an editor file and on a console file.
    static void fileKinds()
    {
        QTest::addColumn<bool>("consoleFile");
        QTest::newRow("editor file") << false;
        QTest::newRow("console file") << true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TDocuSaveLoad::setDialogs(&m_dialogs);
    }
    void cleanupTestCase() { TDocuSaveLoad::setDialogs(nullptr); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_dialogs = AnsweringDialogs();
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    // The frame begins with the header variant, in Qt 3.3's form, whatever the stream's
    // version was, and holds the console data's title after the window state.
    void headerBytes()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QCOMPARE(m_server->saveViaStream(out, 0), 0);
        QCOMPARE(out.version(), int(QDataStream::Qt_DefaultCompiledVersion));
        const QByteArray header = qt3StringVariant(QStringLiteral("Version;1.00;Console;Briscai"));
        QCOMPARE(bytes.left(header.size()).toHex(), header.toHex());
        // Two invalid spare values follow: Qt 3 wrote an invalid variant as type 0 and a
        // null string.
        const QByteArray spares = QByteArray::fromHex("00000000ffffffff00000000ffffffff");
        QCOMPARE(bytes.mid(header.size(), spares.size()).toHex(), spares.toHex());
        QVERIFY(bytes.contains(qt3StringVariant(QStringLiteral("Briscai - Binary Data"))));
    }

    void checkFileFormat_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("written") << "Version;1.00;Console;Briscai" << true;
        QTest::newRow("other model") << "Version;1.00;Console;Corvale" << false;
        QTest::newRow("newer") << "Version;1.50;Console;Briscai" << false;
        QTest::newRow("other major") << "Version;0.90;Console;Briscai" << false;
        QTest::newRow("three parts") << "Version;1.00;Console" << false;
        QTest::newRow("not a number") << "Version;one;Console;Briscai" << false;
    }
    void checkFileFormat()
    {
        QFETCH(QString, header);
        QFETCH(bool, accepted);
        const QVariant h(header);
        QCOMPARE(TDocuSaveLoad::checkFileFormat(QStringLiteral("Briscai"), h) &&
                     TDocuSaveLoad::checkFileFormat(EditorDocument::kVersion, h),
                 accepted);
    }

    void appendExt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("kind");
        QTest::newRow("other extension") << "/a/song.txt" << editorFilter() << "/a/song.Vesk" << 0;
        QTest::newRow("console") << "/a/song.Vesk" << consoleFilter() << "/a/song.Corvale" << 1;
        QTest::newRow("dot in folder")
            << "/a.b/song" << consoleFilter() << "/a.b/song.Corvale" << 1;
        QTest::newRow("no filter") << "/a/song" << QString() << "/a/song.Vesk" << 0;
    }
    void appendExt()
    {
        QFETCH(QString, file);
        QFETCH(QString, filter);
        QFETCH(QString, named);
        QFETCH(int, kind);
        QCOMPARE(m_server->appendExt(file, filter), kind);
        QCOMPARE(file, named);
        QCOMPARE(m_server->prompt(), editorFilter() + ";;" + consoleFilter());
    }

    // Save, start over, open: the session comes back, in either kind of file.
    void roundTrip_data() { fileKinds(); }
    void roundTrip()
    {
        QFETCH(bool, consoleFile);
        const QString filter = consoleFile ? consoleFilter() : editorFilter();
        const QString file = path(consoleFile ? "trip.Corvale" : "trip.Vesk");
        editSession(700);
        const QByteArray gate = entryBytes(*m_server, kGate, 40);
        const QByteArray scene = entryBytes(*m_server, kScene, 5);
        QVERIFY(!gate.isEmpty());
        QVERIFY(!scene.isEmpty());

        QCOMPARE(save(file, filter), 0);
        QVERIFY(!m_server->documentDirty());
        QVERIFY(m_server->documentSaved());
        QCOMPARE(m_server->documentName(), file);
        // A console file is the container alone; an editor file begins with its header.
        const QByteArray bytes = readAll(file);
        QCOMPARE(TConsoleDataRecord::check(bytes), consoleFile);
        QCOMPARE(bytes.startsWith(qt3StringVariant(QStringLiteral("Version;1.00;Console;Briscai"))),
                 !consoleFile);

        QCOMPARE(m_server->runNewSession(), 0);
        QVERIFY(m_server->documentName().startsWith("Untitled "));
        QVERIFY(faderValue() != 700);
        QVERIFY(entryBytes(*m_server, kGate, 40).isEmpty());

        QCOMPARE(open(file, filter), 0);
        QCOMPARE(entryBytes(*m_server, kGate, 40), gate);
        QCOMPARE(entryBytes(*m_server, kScene, 5), scene);
        QCOMPARE(faderValue(), 700);
        if (!consoleFile)
            QCOMPARE(m_server->documentArray(1), QByteArray("second array"));
        QCOMPARE(m_server->documentName(), file);
        QVERIFY(!m_server->documentDirty());
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // A console data record that cannot be made fails the save and keeps the file that was
    // there; the document stays unsaved and dirty.
    void failedSaveKeepsOldFile()
    {
        const QString file = path("kept.Vesk");
        writeAll(file, "previous document");
        m_server.reset(new NoContainerServer);
        m_server->setDocumentDirty(true);
        QCOMPARE(save(file, editorFilter()), int(TDocuSaveLoad::kFailed));
        QCOMPARE(readAll(file), QByteArray("previous document"));
        QVERIFY(m_server->documentDirty());
        QVERIFY(!m_server->documentSaved());
        // No reason of the file system: the file was never written.
        QCOMPARE(m_dialogs.messages,
                 QStringList{QStringLiteral("Document \"%1\" not saved.").arg(file)});
        // The overwrite question was asked and answered with its default, Yes.
        QCOMPARE(m_dialogs.questions.size(), 1);
    }

    // Answering No to the overwrite question saves nothing and leaves the file.
    void overwriteRefused()
    {
        const QString file = path("refused.Vesk");
        writeAll(file, "someone's document");
        m_server->setDocumentDirty(true);
        class NoToAll : public AnsweringDialogs
        {
        public:
            Button question(QWidget*, const QString&, const QString&, const QList<Button>&, Button,
                            Button) override
            {
                return kNo;
            }
        } dialogs;
        dialogs.file = file;
        dialogs.filter = editorFilter();
        TDocuSaveLoad::setDialogs(&dialogs);
        const int r = m_server->runSaveSession(true);
        TDocuSaveLoad::setDialogs(&m_dialogs);
        QCOMPARE(r, int(TDocuSaveLoad::kNotDone));
        QCOMPARE(readAll(file), QByteArray("someone's document"));
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Document \"%1\" not saved.").arg(file)});
        QVERIFY(m_server->documentDirty());
    }

    // Messages other threads ask for: "kind;text", or a text alone as information.
    void messageBoxRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("shown");
        QTest::newRow("warning") << "warning;Careful"
                                 << "Careful";
        QTest::newRow("text alone") << "Just so"
                                    << "Just so";
        QTest::newRow("unknown kind") << "loud;Hello;there"
                                      << "Hello;there";
    }
    void messageBoxRequests()
    {
        QFETCH(QString, request);
        QFETCH(QString, shown);
        TMemAPIBasic::showMessageBox_Bridge(m_server.get(), &request);
        QCOMPARE(m_dialogs.messages, QStringList{shown});
    }

    void unwritableFolder()
    {
        m_server->setDocumentDirty(true);
        QCOMPARE(save(path("no/such/folder/x.Vesk"), editorFilter()), int(TDocuSaveLoad::kFailed));
        QVERIFY(m_server->documentDirty());
        QVERIFY(!m_server->documentSaved());
        QVERIFY(m_dialogs.messages.value(0).startsWith("Could not open '"));
    }

    // A save the file system refuses half-way says why, and keeps the file that was there.
    void saveRefusedByTheFileSystem_data()
    {
        // The largest file the process may write, in bytes: a write beyond it fails with the
        // file system's EFBIG, as a full disk fails with ENOSPC.
        QTest::addColumn<int>("limit");
        QTest::newRow("within the header") << 16;
        QTest::newRow("within the console data") << 4096;
    }
    void saveRefusedByTheFileSystem()
    {
        QFETCH(int, limit);
        const QString file = path("limited.Vesk");
        writeAll(file, "previous document");
        editSession(620);
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Beyond the limit a write fails instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = rlim_t(limit);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const int r = save(file, editorFilter());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
        QCOMPARE(r, int(TDocuSaveLoad::kFailed));
        QCOMPARE(m_dialogs.messages.size(), 1);
        const QString prefix = QStringLiteral("Document \"%1\" not saved.\n\n").arg(file);
        // The reason is the system's for the write that failed.
        QCOMPARE(m_dialogs.messages[0], prefix + qt_error_string(EFBIG));
        QVERIFY(m_server->documentDirty());
        QVERIFY(!m_server->documentSaved());
        QCOMPARE(readAll(file), QByteArray("previous document"));
    }

    void cancelledSave()
    {
        m_server->setDocumentDirty(true);
        QCOMPARE(save(QString(), editorFilter()), int(TDocuSaveLoad::kNotDone));
        QVERIFY(m_server->documentDirty());
        QVERIFY(!m_server->documentSaved());
    }

    // A file that cannot be read whole is refused with a message and changes nothing.
    void refusedFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("consoleFile");
        QTest::addColumn<QString>("message");
        const QString kinds = "Different Kinds of Data!";
        const QString damaged = "The file is incomplete or damaged.";
        const QString data = "The console data of the file is damaged.";
        QTest::newRow("editor file cut to 10 bytes") << "cut10" << false << damaged;
        QTest::newRow("editor file cut in half") << "half" << false << damaged;
        QTest::newRow("editor file less its last byte") << "last" << false << damaged;
        QTest::newRow("other model") << "model" << false << kinds;
        QTest::newRow("console data overwritten") << "container" << false << data;
        QTest::newRow("empty editor file") << "empty" << false << damaged;
        QTest::newRow("list claiming two billion items") << "list" << false << damaged;
        QTest::newRow("console file cut in half") << "half" << true << data;
        QTest::newRow("empty console file") << "empty" << true << data;
        QTest::newRow("editor file as console file") << "editor" << true << data;
        QTest::newRow("console record refused") << "record" << true << data;
        QTest::newRow("scene entry that does not expand") << "scene-stream" << true << data;
        // One bit flipped in the category of the scene memory's sub-file: its records are of a
        // type no library has (or, with bit 6, the setup memory's), the current scene among
        // them; with bit 4 the sub-file claims to be a directory.
        for (int bit = 0; bit < 8; ++bit) {
            const QString lacks = bit == 4 ? data
                                           : QStringLiteral("The console data of the file is "
                                                            "incomplete: it holds no Scene Memory "
                                                            "data.");
            for (const bool console : {false, true})
                QTest::addRow("%s, scene memory category bit %d flipped",
                              console ? "console file" : "editor file", bit)
                    << QStringLiteral("scene-bit-%1").arg(bit) << console << lacks;
        }
    }
    void refusedFile()
    {
        QFETCH(QString, damage);
        QFETCH(bool, consoleFile);
        QFETCH(QString, message);
        const QString filter = consoleFile ? consoleFilter() : editorFilter();
        const QString file = path(consoleFile ? "bad.Corvale" : "bad.Vesk");
        editSession(650);
        QCOMPARE(save(path(consoleFile ? "good.Corvale" : "good.Vesk"), filter), 0);
        QByteArray bytes = readAll(m_server->documentName());
        if (damage == "cut10")
            bytes.truncate(10);
        else if (damage == "half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "last")
            bytes.chop(1);
        else if (damage == "empty")
            bytes.clear();
        else if (damage == "model") {
            const QByteArray ours = qt3String("Version;1.00;Console;Briscai");
            bytes.replace(4, ours.size(), qt3String("Version;1.00;Console;Corvalx"));
        } else if (damage == "list") {
            // The first spare value becomes a list variant (Qt 3's type 2) of 0x7FFFFFFF items.
            const int at = qt3StringVariant("Version;1.00;Console;Briscai").size();
            bytes.replace(at, 8, QByteArray::fromHex("000000027fffffff"));
        } else if (damage == "container") {
            const QByteArray title = qt3StringVariant("Briscai - Binary Data");
            const int at = bytes.indexOf(title) + title.size() + 4;
            for (int k = 0; k < 8; ++k)
                bytes[at + k] = char(0xA5);
        } else if (damage == "editor") {
            QByteArray frame;
            QDataStream out(&frame, QIODevice::WriteOnly);
            QCOMPARE(m_server->saveViaStream(out, 0), 0);
            bytes = frame;
        } else if (damage == "record") {
            // A whole container whose gate record the gate library cannot take.
            const char junk[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            bytes = reencoded(bytes, [&](CSmtDataEncoder& encoder) {
                encoder.SetData(50, 41, junk, sizeof junk);
            });
            QVERIFY(!bytes.isEmpty());
        } else if (damage == "scene-stream") {
            // A stored scene whose frame is whole (size, checksum, version and the length it
            // expands to) but whose packed stream is not: only expanding it finds the fault.
            QByteArray scene = entryBytes(*m_server, kScene, 5);
            QVERIFY(!scene.isEmpty());
            const auto size = std::uint32_t(scene.size());
            QByteArray bad;
            for (std::uint32_t at = SceneRecordFormat::kMinCompressedBytes; at + 2 < size; ++at) {
                QByteArray candidate = scene;
                candidate[at] = char(candidate[at] ^ 0xFF);
                SceneRecordFormat::SetCheckSum(candidate.data(), size);
                const std::uint32_t expanded = SceneRecordFormat::ExpandedSize(candidate.data());
                std::vector<char> record(expanded);
                if (SceneRecordFormat::CheckCompressed(candidate.constData(), size, expanded,
                                                       expanded) == 0 &&
                    SceneRecordFormat::Expand(candidate.constData(), size, record.data(), expanded,
                                              expanded) != 0) {
                    bad = candidate;
                    break;
                }
            }
            QVERIFY(!bad.isEmpty());
            bytes = reencoded(bytes, [&](CSmtDataEncoder& encoder) {
                encoder.SetData(16, 50, bad.constData(), size);
            });
            QVERIFY(!bytes.isEmpty());
        } else if (damage.startsWith("scene-bit-")) {
            const int at = subFileCategoryAt(bytes, containerStart(bytes, consoleFile), 0x10);
            QVERIFY(at > 0);
            QCOMPARE(int(quint8(bytes[at])), 0x10);
            bytes[at] = char(0x10 ^ (1 << damage.mid(10).toInt()));
        }
        writeAll(file, bytes);
        const QByteArray gate = entryBytes(*m_server, kGate, 40);
        const QString name = m_server->documentName();
        m_server->setIndParam(fader(), faderIndex(), 3, 640, TMemAPIBasic::dirtyAllWOhvFlags(),
                              TMemAPIBasic::kNoPost);
        m_server->setDocumentDirty(false);
        m_dialogs.messages.clear();

        QCOMPARE(open(file, filter), int(TDocuSaveLoad::kFailed));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages[0].endsWith(message), qPrintable(m_dialogs.messages[0]));
        QCOMPARE(faderValue(), 640);
        QCOMPARE(entryBytes(*m_server, kGate, 40), gate);
        QCOMPARE(m_server->documentName(), name);
        QVERIFY(m_server->documentSaved());
        QVERIFY(!m_server->documentDirty());
    }

    // A damaged window layout costs the file its windows' places only: it opens with the
    // default window, says so once, and every other part of the file is loaded.
    void damagedWindowLayout_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("identifier of a kind no writer writes (a list)") << "list";
        QTest::newRow("identifier longer than the file") << "length";
        QTest::newRow("frame read as a string") << "frame";
        QTest::newRow("terminator lost") << "terminator";
    }
    void damagedWindowLayout()
    {
        QFETCH(QString, damage);
        editSession(630);
        const QByteArray gate = entryBytes(*m_server, kGate, 40);
        m_server->uiState().setRecords({QStringLiteral("23"), QRect(0, 0, 750, 640), QVariant(),
                                        QVariant(), QStringLiteral("24"), QRect(24, 24, 300, 600),
                                        QVariant(), QVariant(7)});
        // The two records are saved as they are: no workspace replaces them.
        QCOMPARE(save(path("layout.Vesk"), editorFilter()), 0);
        QByteArray bytes = readAll(m_server->documentName());
        const QByteArray identifier = qt3StringVariant(QStringLiteral("23"));
        const int record = int(bytes.indexOf(identifier));
        const int title =
            int(bytes.indexOf(qt3StringVariant(QStringLiteral("Briscai - Binary Data"))));
        QVERIFY(record > 0 && title > record);
        if (damage == "list")
            bytes[record + 3] = 2;
        else if (damage == "length")
            bytes.replace(record + 4, 4, QByteArray::fromHex("7ffffff0"));
        else if (damage == "frame")
            bytes[record + identifier.size() + 3] = 3;
        else if (damage == "terminator")
            bytes[title - 32 + 3] = 16; // the first of its four invalid variants is an int now
        const QString file = path("damaged-layout.Vesk");
        writeAll(file, bytes);
        QCOMPARE(m_server->runNewSession(), 0);
        m_server->setDocumentArray(1, QByteArray());
        m_dialogs.messages.clear();

        QCOMPARE(open(file, editorFilter()), 0);
        QCOMPARE(m_dialogs.messages, QStringList{EditorDocument::damagedLayoutMessage()});
        QVERIFY(m_server->savedLayout().isEmpty());
        QCOMPARE(faderValue(), 630);
        QCOMPARE(entryBytes(*m_server, kGate, 40), gate);
        QCOMPARE(m_server->documentArray(1), QByteArray("second array"));
        QCOMPARE(m_server->documentName(), file);
        QVERIFY(!m_server->documentDirty());
    }

    // The host's stored state is read without the document command: a record refused there
    // puts back what was before too.
    void refusedRecordFromStream()
    {
        editSession(630);
        const QByteArray gate = entryBytes(*m_server, kGate, 40);
        // Another session's whole console data (its fader at 100), and one gate record the
        // gate library cannot take after all of it.
        QByteArray other;
        {
            std::unique_ptr<TMemAPI> second(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
            second->setIndParam(fader(), faderIndex(), 3, 100, TMemAPIBasic::dirtyAllWOhvFlags(),
                                TMemAPIBasic::kNoPost);
            QVERIFY(TConsoleDataRecord::save(*second->memory(), QByteArray(), &other));
        }
        CSmtDataEncoder encoder;
        QVERIFY(encoder.Start(768, 0));
        CSmtDataDecoder decoder;
        QVERIFY(decoder.Start(768, other.constData(), std::uint32_t(other.size()), 0));
        std::uint16_t type = 0, number = 0;
        std::uint32_t length = 0;
        while (const std::uint8_t* data = decoder.GetData(&type, &number, &length))
            QCOMPARE(encoder.SetData(std::uint8_t(type), number, data, length), length);
        const char junk[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QCOMPARE(encoder.SetData(50, 41, junk, sizeof junk), std::uint32_t(sizeof junk));
        std::uint32_t size = 0;
        const std::uint8_t* block = encoder.End(&size);
        QByteArray frame;
        {
            QDataStream out(&frame, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_3_3);
            out << QVariant(EditorDocument::headerText("Briscai"));
            QCOMPARE(m_server->saveLoadUIstate(false, out, true), 0);
            EditorDocument::writeConsoleData(
                out, QByteArray(reinterpret_cast<const char*>(block), int(size)));
            for (int k = 0; k < 3; ++k)
                EditorDocument::writeArray(out, QByteArray("x"));
        }
        m_server->setIndParam(fader(), faderIndex(), 3, 333, TMemAPIBasic::dirtyAllWOhvFlags(),
                              TMemAPIBasic::kNoPost);
        QDataStream in(frame);
        QCOMPARE(m_server->loadViaStream(in, -1), int(TDocuSaveLoad::kFailed));
        QCOMPARE(faderValue(), 333);
        QCOMPARE(entryBytes(*m_server, kGate, 40), gate);
        QCOMPARE(m_server->documentArray(1), QByteArray("second array"));
        QCOMPARE(m_dialogs.messages.size(), 1);
    }

    // The window state's current channel comes from the file: one that names no console
    // channel selects nothing and writes no other key-select parameter.
    void savedCurrentChannelOutsideTheConsole_data()
    {
        QTest::addColumn<qint32>("channel");
        QTest::addColumn<bool>("selected");
        QTest::newRow("input channel") << qint32(5) << true;
        QTest::newRow("stereo output") << qint32(57) << true;
        QTest::newRow("past the remote layer") << qint32(74) << false;
        QTest::newRow("far past") << qint32(250) << false;
        QTest::newRow("largest") << std::numeric_limits<qint32>::max() << false;
        QTest::newRow("negative") << qint32(-100) << false;
        QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << false;
    }
    void savedCurrentChannelOutsideTheConsole()
    {
        QFETCH(qint32, channel);
        QFETCH(bool, selected);
        m_server->setCurrentChannel(3);
        QByteArray block;
        {
            QDataStream out(&block, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_3_3);
            QCOMPARE(m_server->saveLoadUIstate(false, out, true), 0);
        }
        // Without windows the block ends with the channel and the end record: four invalid
        // variants, each its type 0 and an empty text.
        QCOMPARE(block.right(32), QByteArray::fromHex("00000000ffffffff").repeated(4));
        qToBigEndian(channel, block.data() + block.size() - 36);
        QList<int> keys;
        for (std::uint32_t k = 0; k < 64; ++k)
            keys << m_server->getIndParam(kBackupKeySelect, k, 0);
        const int layer = m_server->internalLayer();

        QDataStream in(block);
        in.setVersion(QDataStream::Qt_3_3);
        QCOMPARE(m_server->saveLoadUIstate(true, in, true), 0);
        if (selected) {
            QCOMPARE(m_server->currentChannel(), int(channel));
            return;
        }
        QCOMPARE(m_server->currentChannel(), 3);
        QCOMPARE(m_server->internalLayer(), layer);
        for (std::uint32_t k = 0; k < 64; ++k)
            QCOMPARE(m_server->getIndParam(kBackupKeySelect, k, 0), keys.at(int(k)));
    }

    // The window state's selected effect unit comes from the file too: a unit the console
    // does not have leaves the selected one.
    void savedEffectUnitOutsideTheConsole_data()
    {
        QTest::addColumn<qint32>("unit");
        QTest::addColumn<int>("selected");
        QTest::newRow("unit 3") << qint32(2) << 2;
        QTest::newRow("unit 4") << qint32(3) << 3;
        QTest::newRow("past the last") << qint32(4) << 1;
        QTest::newRow("far past") << std::numeric_limits<qint32>::max() << 1;
        QTest::newRow("negative") << qint32(-1) << 1;
    }
    void savedEffectUnitOutsideTheConsole()
    {
        QFETCH(qint32, unit);
        QFETCH(int, selected);
        m_server->setIndParam(kBackupKeySelect, 5, 0, 1, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kNoPost);
        QCOMPARE(m_server->selectedEffectUnit(), 1);
        QByteArray block;
        {
            QDataStream out(&block, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_3_3);
            QCOMPARE(m_server->saveLoadUIstate(false, out, true), 0);
        }
        // The unit, the channel, then the end record of a layout without windows.
        QCOMPARE(qFromBigEndian<qint32>(block.constData() + block.size() - 40), 1);
        qToBigEndian(unit, block.data() + block.size() - 40);
        QDataStream in(block);
        in.setVersion(QDataStream::Qt_3_3);
        QCOMPARE(m_server->saveLoadUIstate(true, in, true), 0);
        QCOMPARE(m_server->selectedEffectUnit(), selected);
    }

    // A record of a type no library saves (a library kind the editor keeps no entries of) is
    // skipped; the file opens with all the rest.
    void unknownRecordSkipped_data()
    {
        QTest::addColumn<bool>("consoleFile");
        QTest::newRow("editor file") << false;
        QTest::newRow("console file") << true;
    }
    void unknownRecordSkipped()
    {
        QFETCH(bool, consoleFile);
        const QString filter = consoleFile ? consoleFilter() : editorFilter();
        editSession(610);
        const QByteArray gate = entryBytes(*m_server, kGate, 40);
        QCOMPARE(save(path(consoleFile ? "known.Corvale" : "known.Vesk"), filter), 0);
        QByteArray bytes = readAll(m_server->documentName());
        // An editor file holds the container as a block after its length.
        const int start = containerStart(bytes, consoleFile);
        const int length = consoleFile
                               ? int(bytes.size())
                               : int(qFromBigEndian<quint32>(bytes.constData() + start - 4));
        const char unknown[4] = {1, 2, 3, 4};
        const QByteArray more = reencoded(bytes.mid(start, length), [&](CSmtDataEncoder& encoder) {
            encoder.SetData(0x36, 3, unknown, sizeof unknown);
        });
        QVERIFY(!more.isEmpty());
        if (consoleFile) {
            bytes = more;
        } else {
            QByteArray prefix(4, 0);
            qToBigEndian<quint32>(quint32(more.size()), prefix.data());
            bytes = bytes.left(start - 4) + prefix + more + bytes.mid(start + length);
        }
        const QString file = path(consoleFile ? "unknown.Corvale" : "unknown.Vesk");
        writeAll(file, bytes);
        QCOMPARE(m_server->runNewSession(), 0);
        QVERIFY(entryBytes(*m_server, kGate, 40).isEmpty());
        QCOMPARE(open(file, filter), 0);
        QCOMPARE(entryBytes(*m_server, kGate, 40), gate);
        QCOMPARE(faderValue(), 610);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // The numbers the records carry: scene memory entry 2 is record 1, the current scene 256;
    // the channel library's current data is not in the record.
    void recordNumbers()
    {
        QCOMPARE(m_server->memory()->Library(kScene)->Store(0, 0, 2, CLibraryBase::kAllPlanes), 0);
        QByteArray container;
        QVERIFY(TConsoleDataRecord::save(*m_server->memory(), QByteArray("card"), &container));
        CSmtDataDecoder decoder;
        QVERIFY(decoder.Start(768, container.constData(), std::uint32_t(container.size()), 0));
        QList<QPair<int, int>> records;
        std::uint16_t type = 0, number = 0;
        std::uint32_t size = 0;
        while (decoder.GetData(&type, &number, &size))
            records.append({type, number});
        QVERIFY(!decoder.Failed());
        QVERIFY(records.contains(QPair<int, int>(16, 1)));
        QVERIFY(!records.contains(QPair<int, int>(16, 0)));
        QVERIFY(records.contains(QPair<int, int>(16, 256)));
        QVERIFY(records.contains(QPair<int, int>(55, 256)));
        QVERIFY(records.contains(QPair<int, int>(240, 0)));
        QVERIFY(records.contains(QPair<int, int>(80, 256)));
        for (const auto& r : records)
            QVERIFY2(!(r.first == 53 && r.second >= 256), "channel current data saved");
    }

    // Answering No to "Save changes" and then cancelling the file dialog leaves the document
    // dirty as before.
    void cancelledOpenKeepsDirty()
    {
        m_server->setDocumentDirty(true);
        class NoThenCancel : public AnsweringDialogs
        {
        public:
            Button question(QWidget*, const QString&, const QString&, const QList<Button>&, Button,
                            Button) override
            {
                return kNo;
            }
        } dialogs;
        TDocuSaveLoad::setDialogs(&dialogs);
        const int r = m_server->runOpenSession();
        TDocuSaveLoad::setDialogs(&m_dialogs);
        QCOMPARE(r, int(TDocuSaveLoad::kNotDone));
        QVERIFY(m_server->documentDirty());
    }

    void untitledNumbers()
    {
        QCOMPARE(m_server->runNewSession(), 0);
        const int first = m_server->documentName().mid(9).toInt();
        QCOMPARE(m_server->runNewSession(), 0);
        QCOMPARE(m_server->documentName(), QStringLiteral("Untitled %1").arg(first + 1));
        QVERIFY(!m_server->documentSaved());
    }

    // A session opened over a model changed everywhere, the parameters the power-on state
    // sets from its own tables among them, holds exactly what the same file opened on a fresh
    // editor holds, and saves the same bytes again.
    void openOverChangedModel_data() { fileKinds(); }
    void openOverChangedModel()
    {
        QFETCH(bool, consoleFile);
        const QString filter = consoleFile ? consoleFilter() : editorFilter();
        const QString file = path(consoleFile ? "over.Corvale" : "over.Vesk");
        editSession(610);
        QVERIFY(TConsoleDataRecord::storeEveryEntry(*m_server->memory()) > 0);
        QCOMPARE(save(file, filter), 0);

        std::unique_ptr<TMemAPI> fresh(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_dialogs.file = file;
        m_dialogs.filter = filter;
        QCOMPARE(fresh->runOpenSession(), 0);
        const QStringList expected = allValues(*fresh);
        m_dialogs.file = path(consoleFile ? "fresh.Corvale" : "fresh.Vesk");
        QCOMPARE(fresh->runSaveSession(true), 0);
        const QByteArray freshSaved = readAll(m_dialogs.file);
        QVERIFY(!freshSaved.isEmpty());

        // Channel 0 of every parameter at its largest value and the last channel at its
        // smallest, through the rules as an edit goes.
        CMixerMemory& memory = *m_server->memory();
        int changed = 0;
        for (std::uint32_t e = 0; e < memory.GetNumElements(); ++e) {
            CElement* element = memory.GetElements()[e];
            const std::uint32_t channels = element ? element->GetNumChannels() : 0;
            for (std::uint32_t i = 0; channels > 0 && i < element->GetNumParams(); ++i) {
                changed += element->SetIndParam(0, i, element->GetIndParamMax(i, 0),
                                                CElement::kAllDirtyKinds) == 0;
                changed +=
                    element->SetIndParam(channels - 1, i, element->GetIndParamMin(i, channels - 1),
                                         CElement::kAllDirtyKinds) == 0;
            }
        }
        QVERIFY(changed > 1000);
        QVERIFY(allValues(*m_server) != expected);

        QCOMPARE(open(file, filter), 0);
        const QStringList values = allValues(*m_server);
        QCOMPARE(values.size(), expected.size());
        for (int k = 0; k < values.size(); ++k)
            QCOMPARE(values[k], expected[k]);
        QCOMPARE(save(path(consoleFile ? "again.Corvale" : "again.Vesk"), filter), 0);
        QCOMPARE(readAll(m_dialogs.file), freshSaved);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void automixRefusesSessions()
    {
        m_server->setAutomixRunning(true);
        m_server->setDocumentDirty(true);
        QCOMPARE(m_server->runNewSession(), int(TDocuSaveLoad::kNotDone));
        QCOMPARE(m_server->runSaveSession(false), int(TDocuSaveLoad::kNotDone));
        QCOMPARE(m_dialogs.messages.size(), 2);
        QVERIFY(m_dialogs.messages[0].startsWith("This operation is not allowed during Automix"));
        // Offline the commands act.
        m_server->setOnline(false);
        m_dialogs.file = path("offline.Vesk");
        QCOMPARE(m_server->runSaveSession(false), 0);
        m_server->setAutomixRunning(false);
    }
};

QTEST_MAIN(tst_EditorDocument)
#include "tst_editordocument.moc"
