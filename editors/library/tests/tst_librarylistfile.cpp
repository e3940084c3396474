// A file list as the document of its library file: saved and opened again whole, the question
// whether to save a changed file, a damaged file refused, and the kinds' files.
#include "appserver/tests/HostLoop.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/tests/LibraryListTestSupport.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "server/TMemAPI.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace LibraryListTestSupport;

namespace {

// Clicks through a file list's document buttons with scripted dialogs in place of real ones, then
// checks rows, dirty and saved flags, title signals and bytes on disk. init() builds a new server
// and list pair before each test or data row, and the dialog object is reset with them. A test
// fills file rows by dropping console rows on them, sets the file name and answer the dialogs will
// give, and only then clicks. The temporary directory belongs to the test object, so files written
// by one test are still there for the next.
constexpr int kChannelKind = 1;

// The file dialogs answered with one file name, the questions with a given button; what was
// asked and shown is kept.
class Dialogs : public NS_Utilities::IDocuDialogs
{
public:
    // Returned by both the save and the open dialog, so a test that saves and then opens works on
    // the same path without setting it twice.
    QString file;
    Button answer = kYes;
    QStringList asked;
    QStringList filters;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString& filter,
                            QString*) override
    {
        filters << filter;
        return file;
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString& filter,
                            QString*) override
    {
        filters << filter;
        return file;
    }
    Button question(QWidget*, const QString& caption, const QString& text,
                    const QList<Button>& buttons, Button, Button) override
    {
        // The suffix records which buttons were offered, so one string comparison covers caption,
        // text and whether the user could cancel.
        asked << caption + QStringLiteral(": ") + text +
                     (buttons.contains(kCancel) ? QString() : QStringLiteral(" (no Cancel)"));
        return answer;
    }
    void message(QWidget*, Icon, const QString& caption, const QString& text) override
    {
        // Messages go into the same list as questions, which lets a test check their order and
        // total number.
        asked << caption + QStringLiteral(": ") + text;
    }
};

} // namespace

class tst_LibraryListFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    // Built on the raw server pointer, so it is declared after m_server and destroyed before it.
    std::unique_ptr<ListPair> m_lists;
    Dialogs m_dialogs;
    QTemporaryDir m_dir;

    CLibraryList* file() const { return m_lists->file; }
    QString shown(int row) const
    {
        // Titles come back padded with spaces, hence the trim; "-" stands for a row without valid
        // data.
        return file()->lib_HasValidData(row) ? file()->lib_GetTitle(row).trimmed()
                                             : QStringLiteral("-");
    }
    // File rows 0 and 1 from console entries 5 and 6.
    void fillFile()
    {
        CLibraryBase* library = m_server->memory()->Library(kChannelKind);
        QCOMPARE(library->StoreWithTitle(0, 0, 5, "Kick", 0), 0);
        QCOMPARE(library->StoreWithTitle(0, 0, 6, "Snare", 0), 0);
        // Console rows count from 0 and entries from 1, so rows 4 and 5 are entries 5 and 6; they
        // land from file row 0 on.
        QCOMPARE(file()->dropRows(m_lists->console, {4, 5}, 0, false, Qt::NoModifier), 0);
        QCOMPARE(shown(0), QStringLiteral("Kick"));
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(&m_dialogs); }
    // The registered pointer refers to a member of this object, so it is withdrawn before the
    // object goes away.
    void cleanupTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(nullptr); }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        m_server->preferences().setProperty(TSystemPreferences::kConfirmStore, 0);
        m_lists = std::make_unique<ListPair>(m_server.get());
        m_lists->showKind(kChannelKind);
        // Assigned in place: the address registered in initTestCase() stays valid while answers
        // and records return to their defaults.
        m_dialogs = Dialogs();
    }
    void cleanup()
    {
        // The lists go first because they were built on the server.
        m_lists.reset();
        m_server.reset();
    }

    void savedAndOpenedAgain()
    {
        QSignalSpy names(file(), &CLibraryList::titleChange);
        fillFile();
        QVERIFY(file()->documentDirty());
        m_dialogs.file = m_dir.filePath(QStringLiteral("drums.VJH"));
        file()->saveasBtnClick();
        QCOMPARE(m_dialogs.filters, QStringList{"Lib File( *.VJH)"});
        QVERIFY(!file()->documentDirty());
        QVERIFY(file()->documentSaved());
        // The signal carries the bare file name, while documentName() gives the whole path.
        QCOMPARE(names.last().first().toString(), QStringLiteral("drums.VJH"));
        const QByteArray saved = bytesOf(m_dialogs.file);
        // bytesOf() returns an empty array when a file can't be opened, so without this check two
        // failed reads would compare equal at the end.
        QVERIFY(!saved.isEmpty());

        // A clean file closes without a question.
        file()->closeBtnClick();
        QVERIFY(m_dialogs.asked.isEmpty());
        QCOMPARE(shown(0), QStringLiteral("-"));
        QCOMPARE(names.last().first().toString(), QStringLiteral("No File"));
        QVERIFY(!file()->documentSaved());

        file()->openBtnClick();
        QVERIFY(m_dialogs.asked.isEmpty());
        QCOMPARE(shown(0), QStringLiteral("Kick"));
        QCOMPARE(shown(1), QStringLiteral("Snare"));
        QCOMPARE(shown(2), QStringLiteral("-"));
        QVERIFY(!file()->documentDirty());
        QCOMPARE(names.last().first().toString(), QStringLiteral("drums.VJH"));
        // Saved again unchanged, the file is the same to the byte.
        QVERIFY(QFile::remove(m_dialogs.file));
        file()->saveBtnClick();
        QCOMPARE(bytesOf(m_dialogs.file), saved);
    }

    void changedFileAsksBeforeClosing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("kept");
        QTest::newRow("no") << int(Dialogs::kNo) << false << false << "-";
        QTest::newRow("cancel") << int(Dialogs::kCancel) << false << true << "Kick";
        // Answering No while the window closes clears the dirty flag but leaves the rows in place,
        // unlike No on the close button, which empties the list.
        QTest::newRow("the window closing, no") << int(Dialogs::kNo) << true << false << "Kick";
    }
    void changedFileAsksBeforeClosing()
    {
        QFETCH(int, answer);
        QFETCH(bool, closing);
        QFETCH(bool, cancelled);
        QFETCH(QString, kept);
        fillFile();
        // The window title becomes the first part of the question's caption, giving "Library -
        // Channel".
        m_lists->window.setWindowTitle(QStringLiteral("Library"));
        m_dialogs.answer = Dialogs::Button(answer);
        if (closing) {
            // thisWindowClose() returns true for a cancelled close; the one row that comes here
            // expects false.
            QCOMPARE(file()->thisWindowClose(), cancelled);
            QCOMPARE(m_dialogs.asked, QStringList{"Library - Channel: Save changes? (no Cancel)"});
        } else {
            file()->closeBtnClick();
            QCOMPARE(m_dialogs.asked, QStringList{"Library - Channel: Save changes?"});
        }
        QCOMPARE(shown(0), kept);
        // Only Cancel keeps the list dirty; No drops the flag on both paths.
        QCOMPARE(file()->documentDirty(), cancelled);
    }

    void consoleListIsNoDocument()
    {
        fillFile();
        // The file list is dirty at this point, so a question would show up if the console list
        // asked on its behalf.
        QVERIFY(!m_lists->console->checkForFileAbort(false));
        QVERIFY(m_dialogs.asked.isEmpty());
    }

    void damagedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a library file at all");
        // These bytes are only a placeholder; the test replaces them with half of a really saved
        // file.
        QTest::newRow("cut") << QByteArray("cut");
    }
    void damagedFileChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(QStringLiteral("bad.VJH"));
        // Comparing with a QByteArray compares the text of the tag, not two pointers.
        if (QTest::currentDataTag() == QByteArray("cut")) {
            // A whole file cut in half.
            fillFile();
            m_dialogs.file = m_dir.filePath(QStringLiteral("whole.VJH"));
            file()->saveasBtnClick();
            const QByteArray whole = bytesOf(m_dialogs.file);
            bytes = whole.left(whole.size() / 2);
            // The list was just saved, so this empties it without a question.
            file()->closeBtnClick();
        }
        {
            // The inner scope closes the file, and so flushes it, before the list opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        CLibraryBase* library = m_server->memory()->Library(kChannelKind);
        QCOMPARE(library->StoreWithTitle(0, 0, 7, "Toms", 0), 0);
        // An unsaved row makes the list dirty, so opening has to ask first; entry 7 is console row
        // 6.
        QCOMPARE(file()->dropRows(m_lists->console, {6}, 3, false, Qt::NoModifier), 0);
        m_dialogs.asked.clear();
        m_dialogs.answer = Dialogs::kNo;
        m_dialogs.file = path;
        file()->openBtnClick();
        // First the question about saving, answered No, then the error message.
        QCOMPARE(m_dialogs.asked.size(), 2);
        QVERIFY2(m_dialogs.asked.last().endsWith(
                     "Load operation not complete due to an error.\n\nThe file is incomplete or "
                     "damaged."),
                 qPrintable(m_dialogs.asked.join(QLatin1Char('|'))));
        // Although No gave up the changes, the failed load leaves the old rows standing.
        QCOMPARE(shown(3), QStringLiteral("Toms"));
    }

    void eachKindHasItsFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::newRow("scene") << 0 << "Lib File( *.VJM)";
        QTest::newRow("gate") << 2 << "Lib File( *.VJG)";
        QTest::newRow("compressor") << 3 << "Lib File( *.VJY)";
        QTest::newRow("EQ") << 4 << "Lib File( *.VJQ)";
        QTest::newRow("effect") << 6 << "Lib File( *.VJE)";
        QTest::newRow("input patch") << 7 << "Lib File( *.WKR)";
        QTest::newRow("output patch") << 8 << "Lib File( *.WKO)";
    }
    void eachKindHasItsFile()
    {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        // The channel file stays with its disk while another kind is shown.
        fillFile();
        m_dialogs.file = m_dir.filePath(QStringLiteral("drums.VJH"));
        file()->saveasBtnClick();
        // Created after the save, so the last signal seen comes from the change of kind.
        QSignalSpy names(file(), &CLibraryList::titleChange);
        m_lists->showKind(kind);
        QCOMPARE(names.last().first().toString(), QStringLiteral("No File"));
        QCOMPARE(file()->prompt(), filter);
        QCOMPARE(shown(0), QStringLiteral("-"));
        m_lists->showKind(kChannelKind);
        QCOMPARE(names.last().first().toString(), QStringLiteral("drums.VJH"));
        QCOMPARE(file()->documentName(), m_dialogs.file);
        // Switching back brings the rows along with the name, with no open click in between.
        QCOMPARE(shown(0), QStringLiteral("Kick"));
    }

    void sceneRenamedInTheFileMarksItChanged()
    {
        m_lists->showKind(0);
        QCOMPARE(m_server->memory()->Library(0)->StoreWithTitle(0, 0, 4, "Act One", 0), 0);
        QCOMPARE(file()->dropRows(m_lists->console, {3}, 0, false, Qt::NoModifier), 0);
        m_dialogs.file = m_dir.filePath(QStringLiteral("show.VJM"));
        file()->saveasBtnClick();
        // The list must be clean here, so that the dirty flag below can only come from the rename.
        QVERIFY(!file()->documentDirty());
        file()->lib_SetTitle(0, QStringLiteral("Act Two"));
        // "Act Two" has 7 characters and reads back with 9 spaces added, 16 in all.
        QCOMPARE(file()->lib_GetTitle(0), QStringLiteral("Act Two         "));
        QVERIFY(file()->documentDirty());
    }
};

APPSERVER_TEST_MAIN(tst_LibraryListFile)
#include "tst_librarylistfile.moc"
