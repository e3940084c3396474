// The console-side library operators against the editor's console model and the emulated
// console, both ends real: what a store, recall, title, protection, clear, patch link, swap,
// insert, copy and duplicate change in the editor's libraries and what reaches the console's,
// the refusals, the offline editor, and the undo steps they leave.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "console/CEmulatedConsole.h"
#include "console/tests/ConsoleLink.h"
#include "editors/library/CLibOperatorFileGen.h"
#include "editors/library/CLibOperatorIntGen.h"
#include "editors/library/LibOperatorFactory.h"
#include "editors/library/tests/LibOperatorTestSupport.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/LibraryDisk.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using namespace ConsoleLink;

Bytes entryOf(CLibraryBase* library, std::uint16_t entry)
{
    void* address = nullptr;
    std::uint32_t size = 0;
    if (!library->HasValidData(entry) || library->GetDataInfo(entry, &address, &size) != 0 ||
        size == 0)
        return {};
    Bytes out(size);
    if (library->GetData(entry, out.data(), size) != 0)
        return {};
    return out;
}

Bytes fileEntryOf(LibraryDiskData& disk, unsigned n)
{
    if (!disk.isValidItem(n))
        return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(disk.getItemData(n));
    return Bytes(bytes, bytes + disk.getItemSize(n));
}

QString titleOf(CLibraryBase* library, std::uint16_t entry)
{
    char text[17] = {};
    if (library->GetTitle(entry, text) != 0)
        return QString();
    return QString::fromLatin1(text);
}

} // namespace

class tst_LibConsoleOperators : public QObject
{
    Q_OBJECT

    std::unique_ptr<CEmulatedConsole> m_console;
    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<Link> m_link;
    std::unique_ptr<LibraryDiskData> m_disk;
    std::unique_ptr<ConsoleLink::Clock> m_clock;

    CLibraryBase* editorLibrary(int kind) const
    {
        return m_server->memory()->Library(std::uint32_t(kind));
    }
    CLibraryBase* consoleLibrary(int kind) const
    {
        return m_console->memory().Library(std::uint32_t(kind));
    }
    std::size_t sentCount()
    {
        std::lock_guard<std::mutex> lock(m_link->transport->guard);
        return m_link->transport->sent.size();
    }
    // The window's two operators of a kind.
    std::unique_ptr<LibraryWindowOperators> window(int kind)
    {
        auto w = std::make_unique<LibraryWindowOperators>();
        w->open(m_server.get(), m_disk.get(), kind);
        return w;
    }
    void adopt(LibraryWindowOperators& w, CLibOperatorBasic* console, CLibOperatorBasic* file)
    {
        w.adopt(m_server.get(), m_disk.get(), console, file);
    }
    void setFader(int channel, std::int32_t value)
    {
        m_server->setIndParam(kInputFader, 0, channel, value, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        QVERIFY(runHostLoopUntil(
            [&] { return m_console->value(kInputFader, 0, std::uint32_t(channel)) == value; }));
    }
    std::int32_t editorFader(int channel) const
    {
        return m_server->getIndParam(kInputFader, 0, channel);
    }
    // Stores the console's selected channel with its fader at value into a channel library
    // entry, and waits for the console's entry.
    void storeChannel(CLibOperatorBasic& op, int channel, std::int32_t value, int number)
    {
        m_server->setCurrentChannel(channel);
        setFader(channel, value);
        QCOMPARE(op.storeLibrary(std::uint16_t(number)), short(0));
        QVERIFY(runHostLoopUntil([&] {
            return entryOf(consoleLibrary(1), std::uint16_t(number)) ==
                   entryOf(editorLibrary(1), std::uint16_t(number));
        }));
    }
    // Waits until nothing more arrives from the editor.
    void settle()
    {
        std::size_t before = sentCount();
        for (;;) {
            runHostLoopFor(150);
            const std::size_t now = sentCount();
            if (now == before)
                return;
            before = now;
        }
    }

private slots:
    void init()
    {
        m_console = std::make_unique<CEmulatedConsole>();
        m_console->setPaced(false);
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_link = std::make_unique<Link>(*m_server, *m_console);
        m_clock = std::make_unique<ConsoleLink::Clock>(*m_console);
        QVERIFY(runHostLoopUntil([&] { return m_server->hardOnline(); }));
        m_disk = windowDiskData();
    }
    void cleanup()
    {
        m_disk.reset();
        m_clock.reset();
        m_link.reset();
        m_server.reset();
        m_console.reset();
    }

    // A store reads the console's selected channel, as its module, into the entry, and the
    // console stores its own channel into its entry; the list is told the entry's row.
    void storeReachesTheConsole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("number");
        QTest::newRow("channel library, input 4 into 5") << 1 << 3 << 5;
        QTest::newRow("EQ library, AUX 6 into 41") << 4 << 45 << 41;
        QTest::newRow("gate library, input 3 into 5") << 2 << 2 << 5;
        QTest::newRow("compressor library, stereo into 37") << 3 << 56 << 37;
        QTest::newRow("output patch into 3") << 8 << 0 << 3;
    }
    void storeReachesTheConsole()
    {
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, number);
        auto w = window(kind);
        m_server->setCurrentChannel(channel);
        QVERIFY(entryOf(editorLibrary(kind), std::uint16_t(number)).empty());
        QSignalSpy changed(w->console.get(), &CLibOperatorBasic::libraryChanged);
        QCOMPARE(w->console->storeLibrary(std::uint16_t(number)), short(0));
        const Bytes stored = entryOf(editorLibrary(kind), std::uint16_t(number));
        QVERIFY(!stored.empty());
        QVERIFY(runHostLoopUntil(
            [&] { return entryOf(consoleLibrary(kind), std::uint16_t(number)) == stored; }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), number - 1);
    }

    // A channel stored from input 4 and recalled onto input 8 moves input 8's fader in the
    // editor and at the console; Undo puts it back on both, a second Undo recalls it again.
    void recallFollowsAtTheConsoleAndUndoes()
    {
        auto w = window(1);
        storeChannel(*w->console, 3, 611, 5);
        m_server->setCurrentChannel(7);
        setFader(7, 222);
        QCOMPARE(w->console->recallLibrary(5, TMemAPIBasic::dirtyAllFlags()), short(0));
        QCOMPARE(editorFader(7), 611);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(kInputFader, 0, 7) == 611; }));

        m_disk->UndoCurrentDisk();
        QCOMPARE(editorFader(7), 222);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(kInputFader, 0, 7) == 222; }));
        m_disk->UndoCurrentDisk();
        QCOMPARE(editorFader(7), 611);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(kInputFader, 0, 7) == 611; }));
    }

    // A store into an empty entry, then Undo, empties the entry at both ends; a second Undo
    // brings the stored entry back, at the console too.
    void storeUndoAndRedoReachTheConsole()
    {
        auto w = window(1);
        storeChannel(*w->console, 3, 612, 33);
        const Bytes stored = entryOf(editorLibrary(1), 33);
        m_disk->UndoCurrentDisk();
        QVERIFY(!w->console->hasValidData(33));
        QVERIFY(runHostLoopUntil([&] { return !consoleLibrary(1)->HasValidData(33); }));
        m_disk->UndoCurrentDisk();
        QVERIFY(entryOf(editorLibrary(1), 33) == stored);
        QVERIFY(runHostLoopUntil([&] { return entryOf(consoleLibrary(1), 33) == stored; }));
    }

    // Title, protection and clear of a console entry reach the console's entry (the console
    // takes protection requests for scenes and automixes only).
    void entryChangesReachTheConsole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::newRow("channel title") << 1 << "title";
        QTest::newRow("scene title") << 0 << "title";
        QTest::newRow("scene protect") << 0 << "protect";
        QTest::newRow("channel clear") << 1 << "clear";
        QTest::newRow("scene clear") << 0 << "clear";
    }
    void entryChangesReachTheConsole()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        auto w = window(kind);
        m_server->setCurrentChannel(3);
        CLibraryBase* console = consoleLibrary(kind);
        QCOMPARE(w->console->storeLibrary(20), short(0));
        QVERIFY(runHostLoopUntil([&] { return console->HasValidData(20); }));
        if (change == "title") {
            QCOMPARE(w->console->setTitle(20, QStringLiteral("Kick In")), short(0));
            QCOMPARE(w->console->getTitle(20), QStringLiteral("Kick In         "));
            QVERIFY(runHostLoopUntil([&] { return titleOf(console, 20) == "Kick In         "; }));
        } else if (change == "protect") {
            QCOMPARE(w->console->setProtect(20, true), short(0));
            QVERIFY(w->console->getProtect(20));
            QVERIFY(runHostLoopUntil([&] { return console->GetProtect(20) == 1; }));
        } else {
            QCOMPARE(w->console->clearLibrary(20, false), short(0));
            QVERIFY(!w->console->hasValidData(20));
            QVERIFY(runHostLoopUntil([&] { return !console->HasValidData(20); }));
        }
    }

    // A scene's links to an input and an output patch entry reach the console's scene.
    void scenePatchLinksReachTheConsole()
    {
        auto w = window(0);
        QCOMPARE(w->console->storeLibrary(5), short(0));
        auto* consoleScenes = static_cast<CSceneMemory*>(consoleLibrary(0));
        QVERIFY(runHostLoopUntil([&] { return consoleScenes->HasValidData(5); }));
        QCOMPARE(w->console->setPatchLinkIn(5, 3), short(0));
        QCOMPARE(w->console->setPatchLinkOut(5, 7), short(0));
        QCOMPARE(int(w->console->getPatchLinkIn(5)), 3);
        QCOMPARE(int(w->console->getPatchLinkOut(5)), 7);
        std::uint8_t in = 0;
        std::uint8_t out = 0;
        QVERIFY(runHostLoopUntil([&] {
            return consoleScenes->GetInPatch(5, &in) == 0 && in == 3 &&
                   consoleScenes->GetOutPatch(5, &out) == 0 && out == 7;
        }));
        // Libraries other than the scene memory have no links.
        auto channels = window(1);
        QCOMPARE(channels->console->setPatchLinkIn(5, 3), short(-3));
    }

    // A swap between the file and the console exchanges the entries and sends the console's
    // by bulk transfer; its Undo puts both back and sends the console's entry again.
    void swapWithTheFileReachesTheConsoleAndUndoes()
    {
        auto w = window(1);
        storeChannel(*w->console, 3, 700, 30);
        const Bytes consoleEntry = entryOf(editorLibrary(1), 30);
        setFader(3, 300);
        QCOMPARE(w->file->storeLibrary(10), short(0));
        const Bytes fileEntry = fileEntryOf(*m_disk, 10);
        QVERIFY(!fileEntry.empty() && fileEntry != consoleEntry);

        QSignalSpy moved(w->console.get(), &CLibOperatorBasic::libraryMoved);
        QCOMPARE(w->console->swapLibrary(w->file.get(), 10, 30), short(0));
        QVERIFY(fileEntryOf(*m_disk, 10) == consoleEntry);
        QVERIFY(entryOf(editorLibrary(1), 30) == fileEntry);
        QVERIFY(runHostLoopUntil([&] { return entryOf(consoleLibrary(1), 30) == fileEntry; }));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(0).toInt(), 29);

        m_disk->UndoCurrentDisk();
        QVERIFY(fileEntryOf(*m_disk, 10) == fileEntry);
        QVERIFY(entryOf(editorLibrary(1), 30) == consoleEntry);
        QVERIFY(runHostLoopUntil([&] { return entryOf(consoleLibrary(1), 30) == consoleEntry; }));
    }

    // A swap whose second write is refused puts the first side back: the file keeps its entry,
    // the editor and the console keep theirs, nothing is sent and no undo step is left.
    void swapWithRefusedSecondWritePutsTheFirstBack()
    {
        auto w = window(1);
        auto console = std::make_unique<RefusingOperator<CLibOperatorIntGen>>(&w->consoleSide, 1);
        adopt(*w, console.get(), w->file.get());
        storeChannel(*console, 3, 700, 30);
        setFader(3, 300);
        QCOMPARE(w->file->storeLibrary(10), short(0));
        const Bytes fileEntry = fileEntryOf(*m_disk, 10);
        const Bytes consoleEntry = entryOf(editorLibrary(1), 30);
        settle();
        const undoObject* newest = m_disk->popUndo();
        const unsigned undos = m_disk->numUndos();
        const std::size_t sent = sentCount();

        console->refusedWrites = {30};
        QCOMPARE(console->swapLibrary(w->file.get(), 10, 30), console->kRefused);
        QVERIFY(fileEntryOf(*m_disk, 10) == fileEntry);
        QVERIFY(entryOf(editorLibrary(1), 30) == consoleEntry);
        settle();
        QCOMPARE(sentCount(), sent);
        QVERIFY(entryOf(consoleLibrary(1), 30) == consoleEntry);
        QCOMPARE(m_disk->numUndos(), undos);
        QCOMPARE(m_disk->popUndo(), newest);
    }

    // An insert whose write is refused part-way puts the whole range back: no entry is left
    // twice or lost, nothing goes to the console and no undo step is left.
    void insertWithRefusedWriteRestoresTheRange()
    {
        auto w = window(1);
        auto console = std::make_unique<RefusingOperator<CLibOperatorIntGen>>(&w->consoleSide, 1);
        adopt(*w, console.get(), w->file.get());
        std::vector<Bytes> before;
        for (int n = 40; n <= 44; ++n) {
            storeChannel(*console, 3, 100 + n, n);
            before.push_back(entryOf(editorLibrary(1), std::uint16_t(n)));
        }
        settle();
        const std::size_t sent = sentCount();
        const undoObject* newest = m_disk->popUndo();

        // The block 40 to 42 goes to 42 to 44 first, then 43 and 44 to 40 and 41: 41 refuses.
        console->refusedWrites = {41};
        QCOMPARE(console->insertLibrary(40, 45, 3), console->kRefused);
        for (int n = 40; n <= 44; ++n)
            QVERIFY2(entryOf(editorLibrary(1), std::uint16_t(n)) == before[std::size_t(n - 40)],
                     qPrintable(QString::number(n)));
        settle();
        QCOMPARE(sentCount(), sent);
        for (int n = 40; n <= 44; ++n)
            QVERIFY(entryOf(consoleLibrary(1), std::uint16_t(n)) == before[std::size_t(n - 40)]);
        QCOMPARE(m_disk->popUndo(), newest);
    }

    // An insert inside the console's list moves the entries in the editor and at the console.
    void insertReachesTheConsole()
    {
        auto w = window(1);
        std::vector<Bytes> before;
        for (int n = 40; n <= 44; ++n) {
            storeChannel(*w->console, 3, 100 + n, n);
            before.push_back(entryOf(editorLibrary(1), std::uint16_t(n)));
        }
        QCOMPARE(w->console->insertLibrary(43, 40, 2), short(0));
        const std::vector<int> order = {43, 44, 40, 41, 42};
        for (int k = 0; k < 5; ++k) {
            const Bytes& expected = before[std::size_t(order[std::size_t(k)] - 40)];
            QVERIFY(entryOf(editorLibrary(1), std::uint16_t(40 + k)) == expected);
            QVERIFY(runHostLoopUntil(
                [&] { return entryOf(consoleLibrary(1), std::uint16_t(40 + k)) == expected; }));
        }
    }

    // A copy with one refused write still writes the others and sends them to the console; it
    // answers the refusal and the list still selects the copied rows.
    void copyWithRefusedWriteSendsWhatWasWritten()
    {
        auto w = window(1);
        auto console = std::make_unique<RefusingOperator<CLibOperatorIntGen>>(&w->consoleSide, 1);
        adopt(*w, console.get(), w->file.get());
        m_server->setCurrentChannel(3);
        std::vector<Bytes> file;
        for (int n = 0; n < 3; ++n) {
            setFader(3, 400 + 10 * n);
            QCOMPARE(w->file->storeLibrary(std::uint16_t(n)), short(0));
            file.push_back(fileEntryOf(*m_disk, unsigned(n)));
        }
        console->refusedWrites = {51};
        QSignalSpy moved(console.get(), &CLibOperatorBasic::libraryMoved);
        CLibOperatorBasic::NumberList numbers = {0, 1, 2};
        QCOMPARE(console->copyLibrary(w->file.get(), numbers, 50), console->kRefused);
        QVERIFY(entryOf(editorLibrary(1), 50) == file[0]);
        QVERIFY(entryOf(editorLibrary(1), 51).empty());
        QVERIFY(entryOf(editorLibrary(1), 52) == file[2]);
        QVERIFY(runHostLoopUntil([&] {
            return entryOf(consoleLibrary(1), 50) == file[0] &&
                   entryOf(consoleLibrary(1), 52) == file[2];
        }));
        QVERIFY(entryOf(consoleLibrary(1), 51).empty());
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(0).toInt(), 49);
        QCOMPARE(moved.first().at(1).toInt(), 3);
    }

    // A duplicate whose source cannot be read writes nothing anywhere.
    void duplicateStopsOnAFailedRead()
    {
        auto w = window(1);
        auto file = std::make_unique<RefusingOperator<CLibOperatorFileGen>>(&w->fileSide, 1);
        adopt(*w, w->console.get(), file.get());
        m_server->setCurrentChannel(3);
        QCOMPARE(file->storeLibrary(4), short(0));
        file->refusedReads = {4};
        CLibOperatorBasic::NumberList targets = {60, 61};
        QCOMPARE(w->console->duplicateLibrary(file.get(), 4, targets), file->kRefused);
        QVERIFY(!w->console->hasValidData(60));
        QVERIFY(!w->console->hasValidData(61));
    }

    // A duplicate writes the entry into every target, each write its own undo step, and sends
    // them to the console.
    void duplicateReachesTheConsole()
    {
        auto w = window(1);
        storeChannel(*w->console, 3, 321, 60);
        const Bytes entry = entryOf(editorLibrary(1), 60);
        CLibOperatorBasic::NumberList targets = {60, 61, 62, 63};
        QSignalSpy moved(w->console.get(), &CLibOperatorBasic::libraryMoved);
        QCOMPARE(w->console->duplicateLibrary(w->console.get(), 60, targets), short(0));
        for (std::uint16_t n : {61, 62, 63}) {
            QVERIFY(entryOf(editorLibrary(1), n) == entry);
            QVERIFY(runHostLoopUntil([&] { return entryOf(consoleLibrary(1), n) == entry; }));
        }
        QCOMPARE(moved.size(), 0);
        QCOMPARE(m_disk->numUndos(), 2u);
    }

    // A change the model refuses leaves no undo step: after a protection, a refused change and
    // Undo, the protection is what is undone.
    void refusedChangesRecordNoUndo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("code");
        QTest::newRow("clear of the protected entry") << "clear" << -11;
        QTest::newRow("store into a read-only entry") << "store" << -5;
        QTest::newRow("title of a read-only entry") << "title" << -5;
        QTest::newRow("recall past the end") << "recall" << -1;
        QTest::newRow("title past the end") << "title-end" << -1;
    }
    void refusedChangesRecordNoUndo()
    {
        QFETCH(QString, change);
        QFETCH(int, code);
        auto w = window(1);
        storeChannel(*w->console, 3, 444, 25);
        QCOMPARE(w->console->setProtect(25, true), short(0));
        short result = 0;
        if (change == "clear")
            result = w->console->clearLibrary(25, false);
        else if (change == "store")
            result = w->console->storeLibrary(1);
        else if (change == "title")
            result = w->console->setTitle(2, QStringLiteral("Nope"));
        else if (change == "recall")
            result = w->console->recallLibrary(200, TMemAPIBasic::dirtyAllFlags());
        else
            result = w->console->setTitle(200, QStringLiteral("Nope"));
        QCOMPARE(int(result), code);
        QVERIFY(w->console->getProtect(25));
        m_disk->UndoCurrentDisk();
        QVERIFY(!w->console->getProtect(25));
        QVERIFY(w->console->hasValidData(25));
    }

    // The codes without a message of the list's own have the model's texts.
    void refusalsHaveTheirTexts()
    {
        auto w = window(1);
        const short outOfRange = w->console->recallLibrary(200, TMemAPIBasic::dirtyAllFlags());
        QCOMPARE(CLibOperatorBasic::resultText(outOfRange), QStringLiteral("MEM:Out Of Range"));
        auto geq = window(5);
        const short unavailable = geq->console->recallLibrary(3, TMemAPIBasic::dirtyAllFlags());
        QCOMPARE(CLibOperatorBasic::resultText(unavailable), QStringLiteral("MEM:Not Available"));
        QCOMPARE(CLibOperatorBasic::resultText(-5), QString());
        QCOMPARE(CLibOperatorBasic::resultText(0), QString());
    }

    // The console stores its own current automix: the store is asked for and the editor's copy
    // is not written, so the store offers no undo step that would write that copy back.
    void automixStoreOffersNoUndo()
    {
        auto w = window(11);
        settle();
        const std::size_t sent = sentCount();
        QCOMPARE(w->console->storeLibrary(3), short(0));
        QCOMPARE(sentCount(), sent + 1);
        {
            std::lock_guard<std::mutex> lock(m_link->transport->guard);
            QVERIFY(m_link->transport->sent.back() ==
                    NS_SysExMessages::functionRequest(
                        0, 11, 0x1020, 3, NS_SysExMessages::channelWordOperands(11, 0, 0)));
        }
        QVERIFY(!m_disk->hasUndo());
    }

    // Offline, what a copy writes stays in the editor: no bulk transfer is started.
    void offlineCopyStaysInTheEditor()
    {
        auto w = window(1);
        m_server->setCurrentChannel(3);
        QCOMPARE(w->file->storeLibrary(0), short(0));
        settle();
        m_server->setOnline(false);
        const std::size_t sent = sentCount();
        CLibOperatorBasic::NumberList numbers = {0};
        QCOMPARE(w->console->copyLibrary(w->file.get(), numbers, 71), short(0));
        QVERIFY(entryOf(editorLibrary(1), 71) == fileEntryOf(*m_disk, 0));
        settle();
        QCOMPARE(sentCount(), sent);
        QVERIFY(!consoleLibrary(1)->HasValidData(71));
        m_server->setOnline(true);
    }

    // Clear refuses a selection it cannot clear with the list's texts, and asks while it holds
    // no lock: the console's input keeps flowing meanwhile.
    void clearRefusesWithoutHoldingTheLock_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("text");
        QTest::newRow("protected") << QList<int>{25, 26} << "Protected.";
        QTest::newRow("read-only") << QList<int>{1, 26} << "Read only.";
        QTest::newRow("empty") << QList<int>{80, 81} << "Selected Library is empty.";
    }
    void clearRefusesWithoutHoldingTheLock()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, text);
        auto w = window(1);
        storeChannel(*w->console, 3, 444, 25);
        storeChannel(*w->console, 3, 445, 26);
        QCOMPARE(w->console->setProtect(25, true), short(0));
        RecordingQuestion question;
        bool lockFree = false;
        question.probe = [&] {
            auto other = std::async(std::launch::async, [&] {
                m_server->lock();
                m_server->unlock();
            });
            lockFree = other.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
        };
        QVERIFY(w->console->clearLibraries(numbers, &question) != 0);
        QCOMPARE(question.refusals, QStringList{text});
        QVERIFY(lockFree);
        QVERIFY(w->console->hasValidData(26));
    }

    // Clearing a selection clears every entry at the console; one Undo brings them all back,
    // at the console too.
    void clearOfASelectionIsOneUndoStep()
    {
        auto w = window(1);
        std::vector<Bytes> before;
        for (int n = 90; n <= 92; ++n) {
            storeChannel(*w->console, 3, 200 + n, n);
            before.push_back(entryOf(editorLibrary(1), std::uint16_t(n)));
        }
        RecordingQuestion question;
        QCOMPARE(w->console->clearLibraries({90, 91, 92, 93}, &question), short(0));
        QVERIFY(question.refusals.isEmpty());
        QVERIFY(runHostLoopUntil([&] {
            return !consoleLibrary(1)->HasValidData(90) && !consoleLibrary(1)->HasValidData(92);
        }));
        m_disk->UndoCurrentDisk();
        for (int n = 90; n <= 92; ++n) {
            const Bytes& entry = before[std::size_t(n - 90)];
            QVERIFY(entryOf(editorLibrary(1), std::uint16_t(n)) == entry);
            QVERIFY(runHostLoopUntil(
                [&] { return entryOf(consoleLibrary(1), std::uint16_t(n)) == entry; }));
        }
    }

    // Two scenes swapped inside the console's list change places in the index table, which
    // the console receives; both rows change; Undo puts the table back at both ends.
    void sceneSwapInsideTheListSendsTheIndexTable()
    {
        auto w = window(0);
        QCOMPARE(w->console->storeLibrary(5), short(0));
        QCOMPARE(w->console->setTitle(5, QStringLiteral("Verse")), short(0));
        QCOMPARE(w->console->storeLibrary(6), short(0));
        QCOMPARE(w->console->setTitle(6, QStringLiteral("Chorus")), short(0));
        const std::vector<std::uint8_t> table = m_console->indexTable(0);
        QSignalSpy changed(w->console.get(), &CLibOperatorBasic::libraryChanged);
        QCOMPARE(w->console->swapLibrary(w->console.get(), 5, 6), short(0));
        QCOMPARE(w->console->getTitle(5).trimmed(), QStringLiteral("Chorus"));
        QCOMPARE(w->console->getTitle(6).trimmed(), QStringLiteral("Verse"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).first().toInt(), 4);
        QCOMPARE(changed.at(1).first().toInt(), 5);
        auto* console = static_cast<CSceneMemory*>(consoleLibrary(0));
        QVERIFY(runHostLoopUntil([&] { return titleOf(console, 5).trimmed() == "Chorus"; }));
        QVERIFY(titleOf(console, 6).trimmed() == "Verse");

        m_disk->UndoCurrentDisk();
        QCOMPARE(w->console->getTitle(5).trimmed(), QStringLiteral("Verse"));
        QVERIFY(runHostLoopUntil([&] { return m_console->indexTable(0) == table; }));
    }

    // The module of a store or recall follows the console's selected channel.
    void targetModuleFollowsTheSelectedChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("moduleClass");
        QTest::newRow("AUX 6") << 45 << 5 << 2;
        QTest::newRow("bus 3") << 50 << 2 << 1;
        QTest::newRow("stereo right") << 57 << 1 << 4;
        QTest::newRow("stereo input 3 left") << 36 << 36 << 0;
        QTest::newRow("input 1") << 0 << 0 << 0;
    }
    void targetModuleFollowsTheSelectedChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, number);
        QFETCH(int, moduleClass);
        auto w = window(4);
        m_server->setCurrentChannel(channel);
        const CLibOperatorBasic::TTargetModule module = w->console->targetModule();
        QCOMPARE(int(CLibOperatorBasic::moduleNumberOf(module)), number);
        QCOMPARE(int(CLibOperatorBasic::moduleClassOf(module)), moduleClass);
        QCOMPARE(w->file->targetModule(), module);
    }

    // Recalling a file EQ entry with channel 10 selected writes the entry into channel 10 and
    // sends that channel's data to the console.
    void recallFromTheFileReachesTheConsole()
    {
        auto w = window(4);
        m_server->setCurrentChannel(9);
        const int eqElement = kInputEQ;
        const std::int32_t before = m_server->getIndParam(eqElement, 2, 9);
        m_server->setIndParam(eqElement, 2, 9, before + 3, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        QCOMPARE(w->file->storeLibrary(7), short(0));
        m_server->setIndParam(eqElement, 2, 9, before, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(eqElement, 2, 9) == before; }));
        QCOMPARE(w->file->recallLibrary(7, TMemAPIBasic::dirtyAllFlags()), short(0));
        QCOMPARE(m_server->getIndParam(eqElement, 2, 9), before + 3);
        QVERIFY(runHostLoopUntil([&] { return m_console->value(eqElement, 2, 9) == before + 3; }));
    }
};

APPSERVER_TEST_MAIN(tst_LibConsoleOperators)
#include "tst_libconsoleoperators.moc"
