// The undo records of the library operators over the editor's console model and the window's
// disk data: what each record keeps, what executing it restores, that undo and redo alternate
// on the newest record, and the shape of the macros of multi-entry changes.
#include "appserver/tests/HostLoop.h"
#include "editors/library/CLibOperatorBasic.h"
#include "editors/library/InternalLibTableUndoObject.h"
#include "editors/library/InternalRecallUndoObject.h"
#include "editors/library/InternalUndoObject.h"
#include "editors/library/InternalUndoPostProcObject.h"
#include "editors/library/InternalUndoPreProcObject.h"
#include "editors/library/LibLinkUndoObject.h"
#include "editors/library/LibOperatorFactory.h"
#include "editors/library/LibProtectUndoObject.h"
#include "editors/library/LibTitleUndoObject.h"
#include "editors/library/tests/LibOperatorTestSupport.h"
#include "memory/CSceneMemory.h"
#include "memory/LibItemData.h"
#include "memory/UndoMacro.h"
#include "server/NS_SysExMessages.h"
#include "server/TMemAPI.h"
#include "server/tests/ServerTestSupport.h"

#include <QtTest>

#include <memory>

class tst_LibUndoRecords : public QObject, public ModelWithWindow
{
    Q_OBJECT

    std::int32_t fader(int channel) const { return m_server->getIndParam(27, 0, channel); }
    void setFader(int channel, std::int32_t value)
    {
        m_server->setIndParam(27, 0, channel, value, TMemAPIBasic::dirtyAllFlags(),
                              TMemAPIBasic::kPost);
    }

private slots:
    void init() { startModel(); }
    void cleanup() { stopModel(); }

    // Each record carries its fixed name.
    void recordNames()
    {
        CLibOperatorBasic* op = m_console;
        QCOMPARE(InternalUndoObject(op, 5).name(), std::string("Int_SetDataUndo"));
        QCOMPARE(InternalUndoPreProcObject(op).name(), std::string("Int_SetDataPreProcess"));
        QCOMPARE(InternalUndoPostProcObject(op).name(), std::string("Int_SetDataPostProcess"));
        QCOMPARE(LibProtectUndoObject(op, 5).name(), std::string("Protect"));
        QCOMPARE(LibTitleUndoObject(op, 5).name(), std::string("Title"));
        QCOMPARE(LibLinkUndoObject(op, 5, 0).name(), std::string("PatchLink"));
        QCOMPARE(InternalRecallUndoObject(op, 0).name(), std::string("Recall"));
        QCOMPARE(InternalLibTableUndoObject(op).name(), std::string("LibIndexTable"));
    }

    // A record without an operator does nothing; a link record of neither link keeps 0 and
    // does nothing; a library without an index table keeps no table.
    void recordsThatDoNothing()
    {
        InternalUndoObject entry(nullptr, 5);
        entry.execute();
        QVERIFY(!entry.saved().isValid());
        LibProtectUndoObject(nullptr, 5).execute();
        InternalRecallUndoObject(nullptr, 0).execute();
        openKind(0);
        QCOMPARE(m_console->storeLibrary(9), short(0));
        QCOMPARE(m_console->setPatchLinkIn(9, 4), short(0));
        LibLinkUndoObject neither(m_console, 9, 2);
        QCOMPARE(int(neither.link()), 0);
        neither.execute();
        QCOMPARE(int(m_console->getPatchLinkIn(9)), 4);
        openKind(1);
        QVERIFY(!InternalLibTableUndoObject(m_console).hasTable());
    }

    // What each record captures at construction is what the entry held before the change.
    void recordsCaptureTheStateBefore()
    {
        QCOMPARE(m_console->storeLibrary(30), short(0));
        QCOMPARE(m_console->setTitle(30, QStringLiteral("Bass DI")), short(0));
        const InternalUndoObject entry(m_console, 30);
        QVERIFY(entry.saved().isValid());
        QCOMPARE(entry.saved().size(), int(m_console->getDataSize(30)));
        QCOMPARE(LibTitleUndoObject(m_console, 30).title(), QStringLiteral("Bass DI         "));
        QVERIFY(!LibProtectUndoObject(m_console, 30).protection());
        QVERIFY(!InternalUndoObject(m_console, 31).saved().isValid());
    }

    // Protecting an entry, then Undo twice, leaves it protected.
    void protectUndoTwice()
    {
        QCOMPARE(m_console->storeLibrary(30), short(0));
        QCOMPARE(m_console->setProtect(30, true), short(0));
        m_disk->UndoCurrentDisk();
        QVERIFY(!m_console->getProtect(30));
        m_disk->UndoCurrentDisk();
        QVERIFY(m_console->getProtect(30));
    }

    // After two changes, Undo undoes the second; a further Undo redoes it and never reaches
    // the first change.
    void undoAlwaysTakesTheNewest()
    {
        QCOMPARE(m_console->storeLibrary(30), short(0));
        QCOMPARE(m_console->setTitle(30, QStringLiteral("First")), short(0));
        QCOMPARE(m_console->setTitle(30, QStringLiteral("Second")), short(0));
        for (const char* expected : {"First", "Second", "First", "Second"}) {
            m_disk->UndoCurrentDisk();
            QCOMPARE(m_console->getTitle(30).trimmed(), QString::fromLatin1(expected));
        }
    }

    // The undo of a store into an empty entry clears it (and asks the console to), even once
    // the entry was protected; the clear's undo writes the entry back.
    void storeUndoClearsAProtectedEntry()
    {
        QCOMPARE(m_console->storeLibrary(30), short(0));
        std::unique_ptr<InternalUndoObject> beforeStore =
            std::make_unique<InternalUndoObject>(m_console, 31);
        QCOMPARE(m_console->storeLibrary(31), short(0));
        QCOMPARE(m_console->setProtect(31, true), short(0));
        m_sent.clear();
        beforeStore->execute();
        QVERIFY(!m_console->hasValidData(31));
        QVERIFY(m_sent.contains(NS_SysExMessages::functionRequest(0, 1, 0x1060, 31, {})));
    }

    // A recall into channel 5, then Undo, recalls library number 0 into channel 5 and so
    // restores its state; Undo again recalls number 0 once more, which now holds the recalled
    // state.
    void recallUndoAlternates()
    {
        setFader(3, 640);
        QCOMPARE(m_console->storeLibrary(30), short(0));
        m_server->setCurrentChannel(5);
        setFader(5, 120);
        QCOMPARE(m_console->recallLibrary(30, TMemAPIBasic::dirtyAllFlags()), short(0));
        QCOMPARE(fader(5), 640);
        QCOMPARE(QString::fromStdString(m_disk->popUndo()->name()), QStringLiteral("Recall"));
        m_sent.clear();
        m_disk->UndoCurrentDisk();
        QCOMPARE(fader(5), 120);
        QVERIFY(m_sent.contains(NS_SysExMessages::functionRequest(
            0, 1, 0x1000, 0, NS_SysExMessages::channelWordOperands(1, 0, 5))));
        m_disk->UndoCurrentDisk();
        QCOMPARE(fader(5), 640);
    }

    // The undo of a recall from a file entry puts the module back the same way.
    void fileRecallUndo()
    {
        setFader(3, 700);
        QCOMPARE(m_file->storeLibrary(12), short(0));
        setFader(3, 150);
        QCOMPARE(m_file->recallLibrary(12, TMemAPIBasic::dirtyAllFlags()), short(0));
        QCOMPARE(fader(3), 700);
        m_disk->UndoCurrentDisk();
        QCOMPARE(fader(3), 150);
    }

    // A swap between the console and the file is one macro: the brackets of both operators
    // open first, the two entries' records follow, the brackets close last; executing it
    // leaves a macro of the same shape.
    void swapMacroShape()
    {
        setFader(3, 310);
        QCOMPARE(m_console->storeLibrary(30), short(0));
        setFader(3, 320);
        QCOMPARE(m_file->storeLibrary(10), short(0));
        QCOMPARE(m_console->swapLibrary(m_file, 10, 30), short(0));
        const QStringList shape = {"Int_SetDataPreProcess",  "Int_SetDataPreProcess",
                                   "Ext_setDataUndo",        "Int_SetDataUndo",
                                   "Int_SetDataPostProcess", "Int_SetDataPostProcess"};
        for (int round = 0; round < 2; ++round) {
            auto* macro = dynamic_cast<UndoMacro*>(m_disk->popUndo());
            QVERIFY(macro);
            QStringList names;
            for (unsigned i = 0; i < macro->numChildren(); ++i)
                names.append(QString::fromStdString(macro->child(i)->name()));
            QCOMPARE(names, shape);
            m_disk->UndoCurrentDisk();
        }
    }

    // A same-list swap of console scenes records the index table; its undo restores the table
    // and can itself be undone.
    void indexTableUndo()
    {
        openKind(0);
        QCOMPARE(m_console->storeLibrary(5), short(0));
        QCOMPARE(m_console->setTitle(5, QStringLiteral("Verse")), short(0));
        QCOMPARE(m_console->storeLibrary(6), short(0));
        QCOMPARE(m_console->setTitle(6, QStringLiteral("Chorus")), short(0));
        QCOMPARE(m_console->swapLibrary(m_console, 5, 6), short(0));
        QCOMPARE(QString::fromStdString(m_disk->popUndo()->name()),
                 QStringLiteral("LibIndexTable"));
        QCOMPARE(m_console->getTitle(5).trimmed(), QStringLiteral("Chorus"));
        m_disk->UndoCurrentDisk();
        QCOMPARE(m_console->getTitle(5).trimmed(), QStringLiteral("Verse"));
        m_disk->UndoCurrentDisk();
        QCOMPARE(m_console->getTitle(5).trimmed(), QStringLiteral("Chorus"));
    }

    // Without disk data nothing is recorded.
    void withoutDiskDataNothingIsRecorded()
    {
        m_console->setFileData(nullptr);
        QCOMPARE(m_console->storeLibrary(30), short(0));
        m_console->pushUndo(std::make_unique<LibTitleUndoObject>(m_console, 30));
        QVERIFY(!m_disk->hasUndo());
    }
};

APPSERVER_TEST_MAIN(tst_LibUndoRecords)
#include "tst_libundorecords.moc"
