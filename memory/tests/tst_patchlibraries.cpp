/*
 * Checks the input and output patch libraries by driving a whole LibraryConsole. A test changes a
 * live parameter, stores it to an entry, recalls entries and then compares what should agree: the
 * live value, the status returned, the number of the last entry used and the link the current
 * scene keeps to its patch entry. Most tests run the same body for both libraries, with the kind
 * taken from a data row. Every row starts from a console in its power-on state, so expected values
 * such as link 0 or an empty undo entry hold at the start of a test.
 */
#include "ElementNumbers.h"
#include "LibraryConsole.h"
#include "memory/CInPatchLibrary.h"
#include "memory/COutPatchLibrary.h"
#include "memory/ScenePatchLink.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>

namespace {

// These numbers go straight to LibraryConsole::Library and LibraryConsole::Title, so they must
// match the console's own library numbers. Link and NumberLast treat whatever is not kInPatch as
// the output patch, so a third kind would need its own branch there.
constexpr int kInPatch = 7;
constexpr int kOutPatch = 8;

// Number last of the library number element.
constexpr std::uint32_t kNumberLast = 1;

} // namespace

// Qt Test runs init() before and cleanup() after every data row, not just once for a test
// function. The functions named with _data run before init(), so they must not use the console.
class TestPatchLibraries : public QObject
{
    Q_OBJECT

private:
    // Null until init() and again after cleanup(). The helpers below use it unchecked, so they
    // belong in test bodies and not in the functions that build data rows.
    std::unique_ptr<LibraryConsole> m_console;

    CLibraryBase* Library(int kind) const { return m_console->Library(std::uint32_t(kind)); }
    // Entry number the current scene is linked to, where 0 stands for no link. That value is free
    // for this use because entry 0 is the undo entry, and recalling it links the scene to the
    // entry the undo came from instead.
    std::uint16_t Link(int kind) const
    {
        return kind == kInPatch ? ScenePatchLink::GetCurrentInPatch(&m_console->Memory())
                                : ScenePatchLink::GetCurrentOutPatch(&m_console->Memory());
    }
    // Reads channel 0 of the element that records the last used entry of this library. It is kept
    // apart from the scene's link and can differ from it, so the tests check the two separately.
    std::int32_t NumberLast(int kind) const
    {
        const std::uint32_t element =
            kind == kInPatch ? kBackupMemoryInPatch : kBackupMemoryOutPatch;
        return m_console->Elements()[element]->GetIndParam(0, kNumberLast);
    }
    // Hands back the library's status instead of checking it, so that successful and refused
    // stores can share this helper; 0 means success. The cast limits entry to 16 bits, which the
    // rows, with 40 as their highest entry, stay well within.
    int Store(int kind, int entry) const
    {
        return Library(kind)->Store(0, 0, std::uint16_t(entry), LibraryConsole::kAll);
    }
    int Recall(int kind, int entry) const
    {
        return Library(kind)->Recall(0, 0, std::uint16_t(entry), LibraryConsole::kAll);
    }

    // One patch value of either library, for the data rows.
    static void AddPatchColumns()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("channel");
    }
    // Values are streamed in the column order set by AddPatchColumns: kind, element, parameter,
    // channel. Channels count from 0, so "input of channel 40" uses 39. Elements are given by name
    // because no console exists yet to resolve them when the rows are built.
    static void AddPatchRows()
    {
        QTest::newRow("input of channel 4") << kInPatch << "kChannelInput"
                                            << "kChannelIn" << 3;
        QTest::newRow("input of channel 40") << kInPatch << "kChannelInput"
                                             << "kChannelIn" << 39;
        QTest::newRow("insert of channel 12") << kInPatch << "kChannelInsertInput"
                                              << "kChannelInsert" << 11;
        QTest::newRow("effect 3, second input") << kInPatch << "kEffectInput"
                                                << "kEffectIn2" << 2;
        // The name rows change one parameter out of a whole name, which is enough to show that the
        // entry carries the name elements along with the routing.
        QTest::newRow("long name of channel 32") << kInPatch << "kInputChannelName"
                                                 << "kChannelNameLong3" << 31;
        QTest::newRow("short name of stereo in 4") << kInPatch << "kStereoInChannelName"
                                                   << "kChannelNameShort1" << 3;
        // The 16 in this row's name comes from the parameter, not the channel; the 2 picks the
        // third channel of the element.
        QTest::newRow("slot output 16") << kOutPatch << "kSlotOutput"
                                        << "kSlotOut16" << 2;
        QTest::newRow("omni output 4") << kOutPatch << "kOmniOutput"
                                       << "kOmniOut" << 3;
        QTest::newRow("direct out of channel 20") << kOutPatch << "kDirectOut"
                                                  << "kDirectOutIndex" << 19;
        QTest::newRow("name of AUX 5") << kOutPatch << "kAUXModuleName"
                                       << "kAUXModuleNameLong2" << 4;
        QTest::newRow("name of the stereo") << kOutPatch << "kStereoOutModuleName"
                                            << "kStOutModuleNameShort4" << 0;
    }
    // Another valid value than the one the parameter holds.
    std::int32_t OtherValue(const QString& element, const QString& param, int channel) const
    {
        // Takes the maximum unless the parameter already holds it, then the minimum: with a range
        // of 0 to 1, 0 gives 1 and 1 gives 0. The parameter needs a minimum and maximum that
        // differ, otherwise the result equals the present value. Call it before writing, since it
        // reads the live value.
        const CDefaultParam p = m_console->Param(element, param);
        const std::int32_t now = p.Element()->GetIndParam(std::uint32_t(channel), p.Index());
        return now != p.Max() ? p.Max() : p.Min();
    }

private slots:
    // Constructing the console is enough to bring it to its power-on state; the power-on tests
    // below read their values with no further call.
    void init() { m_console = std::make_unique<LibraryConsole>(); }
    void cleanup() { m_console.reset(); }

    void librariesHaveTheirKindsSizes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("recordLength");
        QTest::newRow("input patch") << kInPatch << 990;
        QTest::newRow("output patch") << kOutPatch << 574;
    }
    // The 34 entries are the undo entry 0, the preset entry 1 and the user entries 2 to 33, so the
    // highest valid number is 33.
    void librariesHaveTheirKindsSizes()
    {
        QFETCH(int, kind);
        QFETCH(int, recordLength);
        CLibraryBase* library = Library(kind);
        QVERIFY(library != nullptr);
        QCOMPARE(library->GetNumLibrary(), 34u);
        QCOMPARE(library->GetNumPresets(), 1u);
        void* address = nullptr;
        std::uint32_t size = 0;
        // The call must be given somewhere to put the address, but just the size is compared.
        QCOMPARE(library->GetDataInfo(1, &address, &size), 0);
        QCOMPARE(size, std::uint32_t(recordLength));
        // The console numbers the entries from 0.
        char number[5] = {};
        // The text is the entry less one, right-aligned in three places and followed by a dot:
        // entry 1 gives "  0." and entry 33 gives " 32.". Those four characters and the terminator
        // fill the five bytes.
        QCOMPARE(library->GetNumberString(1, number), 0);
        QCOMPARE(QString::fromLatin1(number), QString("  0."));
        QCOMPARE(library->GetNumberString(33, number), 0);
        QCOMPARE(QString::fromLatin1(number), QString(" 32."));
        // One past the last entry, so the limit is tested right at its edge.
        QCOMPARE(library->GetNumberString(34, number), kMemStatusOutOfRange);
    }

    // After the power-on reset the patch is the initial patch, entry 1, which is read-only, and
    // the scene is linked to no patch entry.
    void initialPatchAfterPowerOn_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::newRow("input 1") << "kChannelInput"
                                 << "kChannelIn" << 0 << 1;
        QTest::newRow("input 16") << "kChannelInput"
                                  << "kChannelIn" << 15 << 16;
        // The rows sit at the ends of the runs. Channels 16 and 23 hold 41 and 48, both 25 above
        // the channel index, while channel 24 returns to index plus one, 25.
        QTest::newRow("input 17") << "kChannelInput"
                                  << "kChannelIn" << 16 << 41;
        QTest::newRow("input 24") << "kChannelInput"
                                  << "kChannelIn" << 23 << 48;
        QTest::newRow("input 25") << "kChannelInput"
                                  << "kChannelIn" << 24 << 25;
        // Channels 32 and 35 hold 121 and 130, nine apart over three steps, so these inputs are
        // not numbered consecutively as the ones before them are.
        QTest::newRow("input 33") << "kChannelInput"
                                  << "kChannelIn" << 32 << 121;
        QTest::newRow("input 36") << "kChannelInput"
                                  << "kChannelIn" << 35 << 130;
        QTest::newRow("input 37") << "kChannelInput"
                                  << "kChannelIn" << 36 << 137;
        QTest::newRow("input 40") << "kChannelInput"
                                  << "kChannelIn" << 39 << 140;
        QTest::newRow("insert 5") << "kChannelInsertInput"
                                  << "kChannelInsert" << 4 << 0;
        QTest::newRow("effect 1, first input") << "kEffectInput"
                                               << "kEffectIn1" << 0 << 1;
        QTest::newRow("effect 4, first input") << "kEffectInput"
                                               << "kEffectIn1" << 3 << 4;
        QTest::newRow("effect 4, eighth input") << "kEffectInput"
                                                << "kEffectIn8" << 3 << 0;
        QTest::newRow("bus cascade 2") << "kBusCascadeInput"
                                       << "kBusCascadeIn" << 1 << 0;
        // The direct outs begin with the upper ports: channels 0 to 7 run from 17 to 24, channels
        // 8 to 15 from 1 to 8, and from channel 16 the value is 0, no port.
        QTest::newRow("direct out 1") << "kDirectOut"
                                      << "kDirectOutIndex" << 0 << 17;
        QTest::newRow("direct out 8") << "kDirectOut"
                                      << "kDirectOutIndex" << 7 << 24;
        QTest::newRow("direct out 9") << "kDirectOut"
                                      << "kDirectOutIndex" << 8 << 1;
        QTest::newRow("direct out 16") << "kDirectOut"
                                       << "kDirectOutIndex" << 15 << 8;
        QTest::newRow("direct out 17") << "kDirectOut"
                                       << "kDirectOutIndex" << 16 << 0;
        // The power-on defaults that follow the initial patch give the stereo outputs their
        // ports.
        QTest::newRow("stereo out L") << "kStereoOut"
                                      << "kStereoOutIndex" << 0 << 9;
        QTest::newRow("stereo out R") << "kStereoOut"
                                      << "kStereoOutIndex" << 1 << 10;
    }
    // Reads the live parameters, not a library entry, so the rows need no kind and may include the
    // stereo outputs, whose live ports differ from those in entry 1.
    void initialPatchAfterPowerOn()
    {
        QFETCH(QString, element);
        QFETCH(QString, param);
        QFETCH(int, channel);
        QFETCH(int, value);
        QCOMPARE(m_console->Get(element, param, std::uint32_t(channel)), value);
    }

    void initialNamesAfterPowerOn_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("shortFirst");
        QTest::addColumn<QString>("longFirst");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("longName");
        // The short name is written out to its four characters, as in "CH1 ", because it is
        // compared as it stands. The long name is given unpadded and filled up in the test.
        QTest::newRow("channel 1") << "kInputChannelName"
                                   << "kChannelNameShort1"
                                   << "kChannelNameLong1" << 0 << "CH1 "
                                   << "CH1";
        QTest::newRow("channel 32") << "kInputChannelName"
                                    << "kChannelNameShort1"
                                    << "kChannelNameLong1" << 31 << "CH32"
                                    << "CH32";
        QTest::newRow("stereo in 2") << "kStereoInChannelName"
                                     << "kChannelNameShort1"
                                     << "kChannelNameLong1" << 1 << "STI2"
                                     << "STEREO IN2";
        QTest::newRow("bus 3") << "kBusModuleName"
                               << "kBusModuleNameShort1"
                               << "kBusModuleNameLong1" << 2 << "BUS3"
                               << "BUS3";
        QTest::newRow("AUX 8") << "kAUXModuleName"
                               << "kAUXModuleNameShort1"
                               << "kAUXModuleNameLong1" << 7 << "AUX8"
                               << "AUX8";
        QTest::newRow("stereo") << "kStereoOutModuleName"
                                << "kStOutModuleNameShort1"
                                << "kStOutModuleNameLong1" << 0 << "STER"
                                << "STEREO";
    }
    void initialNamesAfterPowerOn()
    {
        QFETCH(QString, element);
        QFETCH(QString, shortFirst);
        QFETCH(QString, longFirst);
        QFETCH(int, channel);
        QFETCH(QString, shortName);
        QFETCH(QString, longName);
        QCOMPARE(m_console->Text(element, shortFirst, std::uint32_t(channel), 4), shortName);
        QCOMPARE(m_console->Text(element, longFirst, std::uint32_t(channel), 16),
                 LibraryConsole::Padded(longName));
    }

    void initialEntryAfterPowerOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("input patch") << kInPatch;
        QTest::newRow("output patch") << kOutPatch;
    }
    void initialEntryAfterPowerOn()
    {
        QFETCH(int, kind);
        CLibraryBase* library = Library(kind);
        QVERIFY(library->HasValidData(1));
        QVERIFY(library->IsReadOnly(1));
        QCOMPARE(m_console->Title(std::uint32_t(kind), 1), LibraryConsole::Padded("Initial Data"));
        // The power-on defaults that follow the initial patch give every library the title
        // of new data.
        char title[17] = {};
        library->GetCurrentTitle(title);
        QCOMPARE(QString::fromLatin1(title), QString("   New Data     "));
        // The last number is 1 because power-on recalls the initial patch, yet the scene's link is
        // 0. The two are expected to differ here.
        QCOMPARE(NumberLast(kind), 1);
        QCOMPARE(Link(kind), std::uint16_t(0));
        // The recall at power-on leaves no undo behind; the user entries start empty.
        QVERIFY(!library->HasValidData(0));
        QVERIFY(!library->HasValidData(2));
        QVERIFY(!library->HasValidData(33));
        QCOMPARE(Store(kind, 1), kMemStatusReadOnly);
        if (kind == kOutPatch) {
            // The initial patch itself leaves the stereo outputs unpatched.
            std::int32_t port = -1;
            // ExtractIndParam reads the value kept in entry 1. For the right stereo output that is
            // 0, although the live parameter holds 10 after power-on. Starting port at -1 keeps a
            // call that writes nothing from passing as 0.
            QCOMPARE(library->ExtractIndParam(1, kStereoOut, 0, std::uint16_t(1), &port), 0);
            QCOMPARE(port, 0);
            QCOMPARE(library->ExtractIndParam(1, kDirectOut, 0, std::uint16_t(8), &port), 0);
            QCOMPARE(port, 1);
        }
    }

    // An entry keeps the whole patch; a store and a recall link the current scene to it.
    void storesAndRecallsThePatch_data()
    {
        AddPatchColumns();
        AddPatchRows();
    }
    void storesAndRecallsThePatch()
    {
        QFETCH(int, kind);
        QFETCH(QString, element);
        QFETCH(QString, param);
        QFETCH(int, channel);
        // Must be read before the Put below, as it is the value that entry 1 has to bring back
        // later.
        const std::int32_t initial = m_console->Get(element, param, std::uint32_t(channel));
        const std::int32_t changed = OtherValue(element, param, channel);
        m_console->Put(element, param, std::uint32_t(channel), changed);
        QCOMPARE(m_console->Get(element, param, std::uint32_t(channel)), changed);

        QCOMPARE(Store(kind, 5), 0);
        QCOMPARE(Link(kind), std::uint16_t(5));
        QCOMPARE(NumberLast(kind), 5);

        // Entry 1 restores the starting value just for parameters that the power-on defaults leave
        // as the initial patch set them. A stereo output row would not fit: it starts at 9 or 10,
        // but entry 1 holds 0 for it.
        QCOMPARE(Recall(kind, 1), 0);
        QCOMPARE(m_console->Get(element, param, std::uint32_t(channel)), initial);
        QCOMPARE(Link(kind), std::uint16_t(1));

        // Going back to 5 after entry 1 has overwritten the live value proves that the changed
        // value came from the entry and not from what was left in memory.
        QCOMPARE(Recall(kind, 5), 0);
        QCOMPARE(m_console->Get(element, param, std::uint32_t(channel)), changed);
        QCOMPARE(Link(kind), std::uint16_t(5));
        // The other library's link is its own.
        QCOMPARE(Link(kind == kInPatch ? kOutPatch : kInPatch), std::uint16_t(0));
    }

    // Recalling the undo entry links the scene to the entry the undo came from.
    void recallOfTheUndoLinksTheEntryBefore_data()
    {
        AddPatchColumns();
        AddPatchRows();
    }
    void recallOfTheUndoLinksTheEntryBefore()
    {
        QFETCH(int, kind);
        QFETCH(QString, element);
        QFETCH(QString, param);
        QFETCH(int, channel);
        const std::int32_t initial = m_console->Get(element, param, std::uint32_t(channel));
        const std::int32_t changed = OtherValue(element, param, channel);
        // Stored before the Put, so entry 5 holds the initial value and entry 6 the changed one.
        // The value read at the end then tells which of the two the undo brought back.
        QCOMPARE(Store(kind, 5), 0);
        m_console->Put(element, param, std::uint32_t(channel), changed);
        QCOMPARE(Store(kind, 6), 0);

        // Recalling 5 links the scene to it. The recall of 6 then moves that patch into the undo
        // entry, together with the number 5, and links the scene to 6.
        QCOMPARE(Recall(kind, 5), 0);
        QCOMPARE(Recall(kind, 6), 0);
        QCOMPARE(Link(kind), std::uint16_t(6));
        // Entry 0 has data here thanks to the recalls above. The link becomes 5, not 0, since 5 is
        // where the undone patch came from.
        QCOMPARE(Recall(kind, 0), 0);
        QCOMPARE(Link(kind), std::uint16_t(5));
        QCOMPARE(m_console->Get(element, param, std::uint32_t(channel)), initial);
    }

    // A store the library refuses keeps the entry, the library's numbers and the scene's link
    // as they were: the scene is not linked to an entry that does not hold its patch.
    void refusedStoreKeepsTheLink_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        for (const int kind : {kInPatch, kOutPatch}) {
            const char* name = kind == kInPatch ? "input patch" : "output patch";
            // The status is cast to int because the column was declared as int, and Qt Test
            // requires the streamed type to match the column's type exactly.
            QTest::addRow("%s, the initial patch", name) << kind << 1 << int(kMemStatusReadOnly);
            QTest::addRow("%s, the undo entry", name) << kind << 0 << int(kMemStatusReadOnly);
            QTest::addRow("%s, past the last entry", name)
                << kind << 34 << int(kMemStatusOutOfRange);
            QTest::addRow("%s, a protected entry", name) << kind << 7 << int(kMemStatusProtected);
        }
    }
    void refusedStoreKeepsTheLink()
    {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(int, result);
        CLibraryBase* library = Library(kind);
        // Entry 7 has to be stored before it is protected, since a protected entry refuses stores.
        // Entry 5 is stored last so that the link and the last number both read 5, a number none
        // of the refused rows uses.
        QCOMPARE(Store(kind, 7), 0);
        QCOMPARE(library->SetProtect(7, 1, LibraryConsole::kAll), 0);
        QCOMPARE(Store(kind, 5), 0);
        QCOMPARE(Link(kind), std::uint16_t(5));
        // Large enough for a record of either library, so the size need not depend on the kind.
        // Both this buffer and the later one start zeroed, so bytes beyond the record compare
        // equal.
        std::uint8_t before[COutPatchLibrary::kRecordLength + CInPatchLibrary::kRecordLength] = {};
        const bool hadData = library->HasValidData(std::uint16_t(entry));
        if (hadData)
            QCOMPARE(library->GetData(std::uint16_t(entry), before, sizeof before), 0);

        QCOMPARE(Store(kind, entry), result);
        QCOMPARE(Link(kind), std::uint16_t(5));
        QCOMPARE(NumberLast(kind), 5);
        // For a row whose entry held no data there are no bytes to compare; this makes sure that
        // the refused store did not fill it.
        QCOMPARE(library->HasValidData(std::uint16_t(entry)), hadData);
        if (hadData) {
            std::uint8_t after[sizeof before] = {};
            QCOMPARE(library->GetData(std::uint16_t(entry), after, sizeof after), 0);
            QCOMPARE(QByteArray(reinterpret_cast<char*>(after), sizeof after),
                     QByteArray(reinterpret_cast<char*>(before), sizeof before));
        }
    }

    // A recall the library refuses leaves the link too.
    void refusedRecallKeepsTheLink_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("result");
        QTest::newRow("input patch, empty entry")
            << kInPatch << 9 << int(kMemStatusInvalidCheckSum);
        // Unlike a store past the end, which reports kMemStatusOutOfRange, a recall past the end
        // gives the same checksum status as an empty entry. Recalling the undo entry before there
        // is an undo has a status of its own.
        QTest::newRow("input patch, past the last")
            << kInPatch << 40 << int(kMemStatusInvalidCheckSum);
        QTest::newRow("output patch, empty entry")
            << kOutPatch << 33 << int(kMemStatusInvalidCheckSum);
        QTest::newRow("output patch, no undo yet") << kOutPatch << 0 << int(kMemStatusNotAvailable);
    }
    void refusedRecallKeepsTheLink()
    {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(int, result);
        // Gives the link a value other than the 0 it has at power-on; without it, a refused recall
        // that cleared the link could not be told from one that kept it.
        QCOMPARE(Store(kind, 5), 0);
        QCOMPARE(Recall(kind, entry), result);
        QCOMPARE(Link(kind), std::uint16_t(5));
        QCOMPARE(NumberLast(kind), 5);
    }
};

// Runs the tests with a QCoreApplication and no window system. The .moc include after it is needed
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPatchLibraries)
#include "tst_patchlibraries.moc"
