// The file-side library operators on the window's library disk data, with the console model's
// libraries as the codec of their entries and a console-side partner to store from and recall
// into: what each operation changes in a file entry, what the disk data records for undo and
// reports as changed, the checks of swap, insert and copy, and damaged entries.
#include "appserver/tests/HostLoop.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/CLibOperatorFileGen.h"
#include "editors/library/LibOperatorFactory.h"
#include "editors/library/tests/LibOperatorTestSupport.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/LibraryDisk.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QByteArray bytesOf(LibraryDiskData& disk, unsigned n)
{
    return QByteArray(disk.getItemData(n), disk.getItemSize(n));
}

} // namespace

class tst_LibFileOperators : public QObject, public ModelWithWindow
{
    Q_OBJECT

    FakeListSide& m_fileSide = m_window.fileSide;

    // File entries stored from the console's current data, each after a change of the
    // selected channel's fader, so that every entry differs.
    void storeFileEntries(std::initializer_list<int> numbers)
    {
        for (int n : numbers) {
            m_server->setIndParam(27, 0, 3, 100 + 7 * n, TMemAPIBasic::dirtyAllFlags(),
                                  TMemAPIBasic::kPost);
            QCOMPARE(m_file->storeLibrary(std::uint16_t(n)), short(0));
        }
    }

private slots:
    void init() { startModel(); }
    void cleanup() { stopModel(); }

    // Clearing an empty file entry is refused; an empty console entry answers 0.
    void clearOfAnEmptyEntry()
    {
        QCOMPARE(m_file->clearLibrary(5, false), short(-17));
        QCOMPARE(m_console->clearLibrary(80, false), short(0));
        QVERIFY(!m_disk->hasUndo());
    }

    // Protection changes the byte inside the raw entry, reports the entry changed and is
    // undone through the disk data's own step.
    void protectChangesTheRawEntry()
    {
        storeFileEntries({4});
        const QByteArray before = bytesOf(*m_disk, 4);
        QSignalSpy changed(m_disk.get(), &LibraryDiskData::dataChanged);
        QSignalSpy rows(m_file, &CLibOperatorBasic::libraryChanged);
        QCOMPARE(m_file->setProtect(4, true), short(0));
        QVERIFY(m_file->getProtect(4));
        QVERIFY(bytesOf(*m_disk, 4) != before);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 4);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QString::fromStdString(m_disk->popUndo()->name()),
                 QStringLiteral("Ext_setDataUndo"));
        m_disk->UndoCurrentDisk();
        QVERIFY(!m_file->getProtect(4));
        QCOMPARE(bytesOf(*m_disk, 4), before);
    }

    // Renaming a channel entry of the file writes the title into the entry.
    void renameOfAFileEntry()
    {
        storeFileEntries({4});
        QCOMPARE(m_file->setTitle(4, QStringLiteral("Lead Vox")), short(0));
        QCOMPARE(m_file->getTitle(4), QStringLiteral("Lead Vox        "));
        m_disk->UndoCurrentDisk();
        QVERIFY(m_file->getTitle(4) != QStringLiteral("Lead Vox        "));
    }

    // A damaged entry (too short for its kind) is never written through: protection, title
    // and links answer -17 and change, record and report nothing.
    void damagedEntriesAreNotWrittenThrough_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::newRow("channel protect") << 1 << "protect";
        QTest::newRow("channel title") << 1 << "title";
        QTest::newRow("scene protect") << 0 << "protect";
        QTest::newRow("scene input link") << 0 << "link";
        QTest::newRow("scene title") << 0 << "title";
    }
    void damagedEntriesAreNotWrittenThrough()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        openKind(kind);
        m_disk->setItemData(2, "abc", 3);
        const unsigned undos = m_disk->numUndos();
        const undoObject* newest = m_disk->popUndo();
        QSignalSpy changed(m_disk.get(), &LibraryDiskData::dataChanged);
        short code = 0;
        if (change == "protect")
            code = m_file->setProtect(2, true);
        else if (change == "title")
            code = m_file->setTitle(2, QStringLiteral("Broken"));
        else
            code = m_file->setPatchLinkIn(2, 3);
        QCOMPARE(code, short(-17));
        QCOMPARE(bytesOf(*m_disk, 2), QByteArray("abc"));
        // Nor is it read past its end.
        QCOMPARE(m_file->getTitle(2), QStringLiteral("[   No Data!   ]"));
        QVERIFY(!m_file->getProtect(2));
        QCOMPARE(int(m_file->getPatchLinkIn(2)), 0);
        QCOMPARE(m_disk->numUndos(), undos);
        QCOMPARE(m_disk->popUndo(), newest);
        QCOMPARE(changed.size(), 0);
    }

    // Storing the console's current scene into a file entry stores the compressed scene, of
    // the size the scene memory gives it, not the buffer's.
    void storedSceneIsTheCompressedScene()
    {
        openKind(0);
        QByteArray scene(int(2 * m_console->getCurrentSize()), 0);
        unsigned long written = 0;
        QCOMPARE(m_console->getCurrentData(0, scene.data(), (unsigned long)scene.size(), &written),
                 short(0));
        QVERIFY(written > 0 && written < m_console->getCurrentSize());
        QCOMPARE(m_file->storeLibrary(7), short(0));
        QCOMPARE(m_disk->getItemSize(7), int(written));
        QCOMPARE(bytesOf(*m_disk, 7), scene.left(int(written)));
    }

    // A file scene's link change rewrites the entry's checksum; a link past the patches is
    // refused and changes nothing.
    void sceneLinksKeepTheChecksum()
    {
        openKind(0);
        QCOMPARE(m_file->storeLibrary(7), short(0));
        auto* scenes = static_cast<CSceneMemory*>(m_server->memory()->Library(0));
        QCOMPARE(m_file->setPatchLinkIn(7, 4), short(0));
        QCOMPARE(m_file->setPatchLinkOut(7, 9), short(0));
        QCOMPARE(int(m_file->getPatchLinkIn(7)), 4);
        QCOMPARE(int(m_file->getPatchLinkOut(7)), 9);
        QCOMPARE(
            scenes->CheckCheckSumBuf(m_disk->getItemData(7), std::uint32_t(m_disk->getItemSize(7))),
            1);
        const QByteArray before = bytesOf(*m_disk, 7);
        const undoObject* newest = m_disk->popUndo();
        QVERIFY(m_file->setPatchLinkIn(7, 250) != 0);
        QCOMPARE(bytesOf(*m_disk, 7), before);
        QCOMPARE(m_disk->popUndo(), newest);
        m_disk->UndoCurrentDisk();
        QCOMPARE(int(m_file->getPatchLinkOut(7)), 0);
    }

    // Renaming a file scene records one title step, not a copy of the scene, and marks the
    // file changed so that closing asks to save it.
    void renameOfAFileSceneMarksTheFile()
    {
        openKind(0);
        QCOMPARE(m_file->storeLibrary(7), short(0));
        const QString title = m_file->getTitle(7);
        const unsigned undos = m_disk->numUndos();
        QSignalSpy changed(m_disk.get(), &LibraryDiskData::dataChanged);
        QCOMPARE(m_file->setTitle(7, QStringLiteral("Intro")), short(0));
        QCOMPARE(m_file->getTitle(7), QStringLiteral("Intro           "));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 7);
        QCOMPARE(m_disk->numUndos(), std::min(undos + 1, LibraryDiskData::maxUndoStackSize));
        QCOMPARE(QString::fromStdString(m_disk->popUndo()->name()), QStringLiteral("Title"));
        m_disk->UndoCurrentDisk();
        QCOMPARE(m_file->getTitle(7), title);
    }

    // An insert moves a block before another entry and shifts the entries between; the list
    // selects the block and redraws the range.
    void insertMovesTheBlock_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order"); // what 5 to 12 hold afterwards
        QTest::addColumn<int>("movedRow");
        QTest::addColumn<int>("lastChanged");
        QTest::newRow("down") << 5 << 10 << QList<int>{8, 9, 5, 6, 7, 10, 11, 12} << 7 << 9;
        QTest::newRow("up") << 10 << 5 << QList<int>{10, 11, 12, 5, 6, 7, 8, 9} << 5 << 12;
    }
    void insertMovesTheBlock()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        QFETCH(int, movedRow);
        QFETCH(int, lastChanged);
        for (int n = 5; n <= 12; ++n) {
            // 60 bytes whether the number has one digit or two.
            const QByteArray data = QByteArray::number(n).repeated(60).left(60);
            m_disk->setItemData(unsigned(n), data.constData(), unsigned(data.size()));
        }
        QSignalSpy moved(m_file, &CLibOperatorBasic::libraryMoved);
        QSignalSpy changed(m_file, &CLibOperatorBasic::libraryChanged);
        QCOMPARE(m_file->insertLibrary(from, to, 3), short(0));
        for (int k = 0; k < order.size(); ++k)
            QCOMPARE(bytesOf(*m_disk, unsigned(5 + k)).left(2),
                     QByteArray::number(order[k]).repeated(2).left(2));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().at(0).toInt(), movedRow);
        QCOMPARE(moved.first().at(1).toInt(), 3);
        QSet<int> changedRows;
        for (const QList<QVariant>& signal : changed)
            changedRows.insert(signal.first().toInt());
        for (int n = 5; n <= lastChanged; ++n)
            QVERIFY(changedRows.contains(n));
        QCOMPARE(changed.last().first().toInt(), lastChanged);
        // One undo step takes the whole move back.
        m_disk->UndoCurrentDisk();
        for (int n = 5; n <= 12; ++n)
            QCOMPARE(bytesOf(*m_disk, unsigned(n)).left(2),
                     QByteArray::number(n).repeated(2).left(2));
    }

    // A file list is mostly empty: an insert moves its entries over empty ones, which stay
    // empty where they land, and one undo step takes the move back.
    void insertOverASparseRange_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order"); // what 0 to 9 hold afterwards, -1 for nothing
        QTest::newRow("down past empty entries")
            << QList<int>{0, 1, 2, 3} << 0 << 10 << QList<int>{2, 3, -1, -1, -1, -1, -1, -1, 0, 1};
        QTest::newRow("up over empty entries")
            << QList<int>{0, 1, 8, 9} << 8 << 2 << QList<int>{0, 1, 8, 9, -1, -1, -1, -1, -1, -1};
    }
    void insertOverASparseRange()
    {
        QFETCH(QList<int>, filled);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        for (int n : filled)
            m_disk->setItemData(unsigned(n), QByteArray::number(n).repeated(30).constData(), 30);
        m_disk->flushUndos();
        QCOMPARE(m_file->insertLibrary(from, to, 2), short(0));
        for (int n = 0; n < order.size(); ++n) {
            const int held = order[n];
            QVERIFY2(m_file->hasValidData(std::uint16_t(n)) == (held >= 0),
                     qPrintable(QString::number(n)));
            if (held >= 0)
                QCOMPARE(bytesOf(*m_disk, unsigned(n)), QByteArray::number(held).repeated(30));
        }
        QCOMPARE(m_disk->numUndos(), 1u);
        m_disk->UndoCurrentDisk();
        for (int n = 0; n < order.size(); ++n)
            QVERIFY2(m_file->hasValidData(std::uint16_t(n)) == filled.contains(n),
                     qPrintable(QString::number(n)));
    }

    // An insert over a sparse range whose write is refused part-way answers the refusal, puts
    // the range back, and leaves no undo step.
    void refusedSparseInsertLeavesNoStep()
    {
        auto file = std::make_unique<RefusingOperator<CLibOperatorFileGen>>(&m_fileSide, 1);
        m_window.adopt(m_server.get(), m_disk.get(), m_console, file.get());
        const QList<int> filled = {0, 1, 8, 9};
        for (int n : filled)
            m_disk->setItemData(unsigned(n), QByteArray::number(n).repeated(30).constData(), 30);
        m_disk->flushUndos();
        // 8 and 9 go before 2: the empty 2 to 7 move down two first, over empty entries and
        // then over 8 and 9, and of the writes of 8 and 9 into 2 and 3 the second refuses.
        file->refusedWrites = {3};
        QCOMPARE(file->insertLibrary(8, 2, 2), file->kRefused);
        for (int n = 0; n < 10; ++n) {
            QVERIFY2(file->hasValidData(std::uint16_t(n)) == filled.contains(n),
                     qPrintable(QString::number(n)));
            if (filled.contains(n))
                QCOMPARE(bytesOf(*m_disk, unsigned(n)), QByteArray::number(n).repeated(30));
        }
        QVERIFY(!m_disk->hasUndo());
    }

    // An insert whose range holds a read-only entry is refused and changes nothing, even when
    // the block itself is not read-only.
    void insertOverAReadOnlyEntryIsRefused()
    {
        QVERIFY(m_console->isReadOnly(2));
        QVERIFY(!m_console->isReadOnly(3));
        QSignalSpy moved(m_console, &CLibOperatorBasic::libraryMoved);
        QCOMPARE(m_console->insertLibrary(3, 1, 1), short(-5));
        QCOMPARE(moved.size(), 0);
        QVERIFY(!m_disk->hasUndo());
    }

    // A copy that would run past the end is refused; cut to what fits it goes ahead.
    void copyPastTheEnd()
    {
        storeFileEntries({0, 1, 2, 3});
        const int first = m_fileSide.rows - 2;
        CLibOperatorBasic::NumberList numbers = {0, 1, 2, 3};
        QCOMPARE(m_file->checkCopyLibrary(numbers, first), short(-1));
        QCOMPARE(m_file->copyLibrary(m_file, numbers, first), short(-1));
        QVERIFY(!m_file->hasValidData(std::uint16_t(first)));
        m_file->limitNumCopyLibrary(numbers, first);
        QCOMPARE(numbers, (CLibOperatorBasic::NumberList{0, 1}));
        QCOMPARE(m_file->copyLibrary(m_file, numbers, first), short(0));
        QCOMPARE(bytesOf(*m_disk, unsigned(first + 1)), bytesOf(*m_disk, 1));
    }

    // Copying an empty entry clears the target; a copy is one undo step.
    void copyOfAnEmptyEntryClears()
    {
        storeFileEntries({20, 21});
        CLibOperatorBasic::NumberList numbers = {19, 20};
        QCOMPARE(m_file->copyLibrary(m_file, numbers, 21), short(0));
        QVERIFY(!m_file->hasValidData(21));
        QCOMPARE(bytesOf(*m_disk, 22), bytesOf(*m_disk, 20));
        QCOMPARE(QString::fromStdString(m_disk->popUndo()->name()), QStringLiteral("MacroUndo"));
        m_disk->UndoCurrentDisk();
        QVERIFY(m_file->hasValidData(21));
        QVERIFY(!m_file->hasValidData(22));
    }

    // A copy whose every data write is refused still keeps the clears it made: they were
    // done, so their undo step stays and takes them back.
    void copyKeepsTheClearsOfARefusedCopy()
    {
        storeFileEntries({1, 5});
        const QByteArray entry = bytesOf(*m_disk, 5);
        auto file = std::make_unique<RefusingOperator<CLibOperatorFileGen>>(&m_fileSide, 1);
        m_window.adopt(m_server.get(), m_disk.get(), m_console, file.get());
        m_disk->flushUndos();
        // The empty 0 clears 5; the write of 1 into 6 is refused.
        file->refusedWrites = {6};
        CLibOperatorBasic::NumberList numbers = {0, 1};
        QCOMPARE(file->copyLibrary(file.get(), numbers, 5), file->kRefused);
        QVERIFY(!file->hasValidData(5));
        QVERIFY(!file->hasValidData(6));
        QCOMPARE(m_disk->numUndos(), 1u);
        m_disk->UndoCurrentDisk();
        QCOMPARE(bytesOf(*m_disk, 5), entry);
    }

    // A duplicate within one list leaves the source alone; each target is an undo step of its
    // own, of which the list keeps the newest two.
    void duplicateWithinTheList()
    {
        storeFileEntries({30});
        const QByteArray entry = bytesOf(*m_disk, 30);
        CLibOperatorBasic::NumberList targets = {31, 30, 32, 33};
        QCOMPARE(m_file->duplicateLibrary(m_file, 30, targets), short(0));
        for (unsigned n : {30u, 31u, 32u, 33u})
            QCOMPARE(bytesOf(*m_disk, n), entry);
        QCOMPARE(m_disk->numUndos(), 2u);
        m_disk->UndoCurrentDisk();
        QVERIFY(!m_file->hasValidData(33));
        QVERIFY(m_file->hasValidData(32));
    }

    // Protection does not stop a swap inside one list; between the console and the file it
    // does.
    void swapAndProtection()
    {
        storeFileEntries({40, 41});
        QCOMPARE(m_file->setProtect(40, true), short(0));
        QCOMPARE(m_file->setProtect(41, true), short(0));
        const QByteArray a = bytesOf(*m_disk, 40);
        const QByteArray b = bytesOf(*m_disk, 41);
        QCOMPARE(m_file->swapLibrary(m_file, 40, 41), short(0));
        QCOMPARE(bytesOf(*m_disk, 40), b);
        QCOMPARE(bytesOf(*m_disk, 41), a);
        QCOMPARE(m_console->swapLibrary(m_file, 40, 50), short(-11));
        QCOMPARE(m_console->checkSwapLibrary(nullptr, 40, 50), short(-1));
        QVERIFY(!m_console->hasValidData(50));
    }

    // An automix goes from the file into the console only when the console's automix memory
    // holds it in place of the console's entry.
    void automixSwapNeedsTheConsolesMemory_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("code");
        QTest::newRow("fits") << 1500 << 0;
        QTest::newRow("too large") << 5000 << -15;
    }
    void automixSwapNeedsTheConsolesMemory()
    {
        QFETCH(int, size);
        QFETCH(int, code);
        static const int kinds[] = {11};
        static const int counts[] = {17};
        LibraryDiskData automixDisk(1, counts, kinds);
        automixDisk.setCurrentDisk(11);
        LibraryWindowOperators w;
        w.open(m_server.get(), &automixDisk, 11);
        CAutomixLibrary* automix = m_server->automixLibrary();
        automix->SetOnLine(1);
        automix->SetConsoleInfo(CAutomixLibrary::kAutomixFreeSize, 2000);
        automixDisk.setItemData(2, QByteArray(size, 0).constData(), unsigned(size));
        QCOMPARE(w.console->checkSwapLibrary(w.file.get(), 2, 4), short(code));
        QCOMPARE(w.file->checkSwapLibrary(w.console.get(), 4, 2), short(code));
    }

    // A file recall writes the entry into the console's module through the partner.
    void recallIntoTheModule()
    {
        m_server->setIndParam(27, 0, 3, 456, TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        QCOMPARE(m_file->storeLibrary(12), short(0));
        m_server->setCurrentChannel(9);
        QCOMPARE(m_file->recallLibrary(12, TMemAPIBasic::dirtyAllFlags()), short(0));
        QCOMPARE(m_server->getIndParam(27, 0, 9), 456);
        QCOMPARE(m_file->recallLibrary(13, TMemAPIBasic::dirtyAllFlags()), short(-17));
    }

    // A value read out of a file entry is the one read out of the same entry in the console's
    // library; a file scene is read expanded; an entry shorter than its kind's record is not
    // read past its end.
    void valuesOutOfFileEntries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("channel") << 1;
        QTest::newRow("scene") << 0;
    }
    void valuesOutOfFileEntries()
    {
        QFETCH(int, kind);
        openKind(kind);
        m_server->setIndParam(27, 0, 3, 543, TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
        QCOMPARE(m_console->storeLibrary(30), short(0));
        CLibOperatorBasic::NumberList numbers = {30};
        QCOMPARE(m_file->copyLibrary(m_console, numbers, 4), short(0));
        bool readOne = false;
        for (unsigned long element : {0ul, 27ul}) {
            for (unsigned long channel : {0ul, 3ul}) {
                long console = -1;
                long file = -2;
                const short a = m_console->extractIndParam(&console, 30, element, 0, channel);
                const short b = m_file->extractIndParam(&file, 4, element, 0, channel);
                QCOMPARE(b, a);
                QCOMPARE(file, console);
                readOne = readOne || (a == 0 && console == 543);
            }
        }
        QVERIFY(readOne);
        m_disk->setItemData(5, m_disk->getItemData(4), 40);
        long value = -1;
        QVERIFY(m_file->extractIndParam(&value, 5, 27, 0, 3) != 0);
        QCOMPARE(value, 0L);
    }

    // Without disk data nothing of the file happens and nothing is recorded.
    void withoutDiskData()
    {
        m_file->setFileData(nullptr);
        QVERIFY(!m_file->hasValidData(3));
        QCOMPARE(m_file->storeLibrary(3), short(0));
        QCOMPARE(m_file->setLibData(3, "abc", 3, false), short(0));
        QCOMPARE(m_file->getTitle(3), QStringLiteral("[   No Data!   ]"));
    }
};

APPSERVER_TEST_MAIN(tst_LibFileOperators)
#include "tst_libfileoperators.moc"
