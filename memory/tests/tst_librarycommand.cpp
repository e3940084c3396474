/*
 * Feeds typed library command lines to LibraryCommand::Run and checks whether the answer counts as
 * understood, whether it reports a change, its status number and its text. Each test starts from a
 * freshly built console memory with replaced library slots and a separate automix library that
 * works on the same memory's elements. Table-driven tests cover the kind words, the status texts,
 * refused lines and single commands. The later tests play whole rounds of commands, where a step
 * depends on what the steps before it stored, and look at channel elements or at the libraries
 * themselves to see that a command really took effect.
 */
#include "memory/tests/SmallGateLibrary.h"

#include "ElementNumbers.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/LibraryCommand.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The library commands on a console memory whose gate, compressor and EQ slots hold libraries
// of the test's own making, whatever the console memory builds there itself: a small gate
// library with two presets in the gate slot and, for the module words, in the compressor slot,
// and a plain library that never initialises (or none at all) in the EQ slot. Slots whose
// libraries others hold on to (the scene memory, the channel, effect and patch libraries) are
// left as the memory built them.

namespace {

// These indices into GetLibraries() must agree with the kind numbers in kindWords: "gate" is 2,
// "comp" 3 and "eq" 4, so a line naming a kind reaches the library that init() put in that slot.
constexpr std::uint32_t kGateSlot = 2;
constexpr std::uint32_t kCompSlot = 3;
constexpr std::uint32_t kEQSlot = 4;
constexpr std::uint32_t kAttack = SmallGateLibrary::kAttack;
constexpr std::int32_t kPresetAttack = SmallGateLibrary::kPresetAttack;

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of a data
// table, so a row such as "store gate 3" leaves nothing behind for the next one.
class TestLibraryCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMixerMemory> m_memory;
    // Initialised with the elements of m_memory, so it has to go first. Declared after m_memory,
    // it is also destroyed before it.
    std::unique_ptr<CAutomixLibrary> m_automix;

    CLibraryBase* Gate() const { return m_memory->GetLibraries()[kGateSlot]; }
    CElement* Element(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    // Passes the automix library as a separate argument, because it does not sit in the memory's
    // library slots. automixMissing() calls LibraryCommand::Run directly to leave it out.
    LibraryCommand::Answer Run(const char* line) const
    {
        return LibraryCommand::Run(*m_memory, std::string(line), m_automix.get());
    }
    // Sets the title that the next gate store puts into its entry, as
    // listShowsPresetsAndStoredEntries() relies on.
    void SetTitle(const char* title)
    {
        // All kTitleLength places are written, with spaces after the end of the text. Setting
        // "Snare" after the nine characters of Kick "in" therefore leaves no rest of the longer
        // title; anything past kTitleLength is dropped.
        for (std::uint32_t i = 0; i < CLibraryBase::kTitleLength; ++i) {
            const char c = i < std::strlen(title) ? title[i] : ' ';
            Element(kBackupGtLibraryTitle)->SetIndParam(0, i, c, CLibraryBase::kAllPlanes);
        }
    }
    // Reads the attack straight from the input gate element, so a recall is judged by what reached
    // the channel and not by the answer. Channels count from 0, as in the command lines.
    std::int32_t Attack(std::uint32_t channel) const
    {
        return Element(kInputGate)->GetIndParam(channel, kAttack);
    }

private slots:
    void init()
    {
        // The memory is built and reset before its slots are replaced, and the automix library
        // comes last because it needs the finished elements.
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        // The test keeps no pointer to the new library and does not delete it in cleanup(); Gate()
        // fetches it from the slot when needed.
        SmallGateLibrary::Replace(*m_memory, kGateSlot, new SmallGateLibrary(m_memory.get()));
        SmallGateLibrary::Replace(*m_memory, kCompSlot, new SmallGateLibrary(m_memory.get()));
        // A bare CLibraryBase stands in the EQ slot to get the answer of a library that is present
        // but not initialised, status -3 in statuses().
        SmallGateLibrary::Replace(*m_memory, kEQSlot, new CLibraryBase(m_memory.get()));
        m_automix = std::make_unique<CAutomixLibrary>();
        m_automix->Initialize(m_memory->GetElements());
    }
    void cleanup()
    {
        // The reverse of the order in init(): the automix library was given the memory's elements,
        // so it is released while they still exist.
        m_automix.reset();
        m_memory.reset();
    }

    void kindWords_data()
    {
        // The numbers have gaps: no row gives a word for 5, 9 or 10. An unknown word yields -1.
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("kind");
        QTest::newRow("scene") << "scene" << 0;
        QTest::newRow("channel") << "channel" << 1;
        QTest::newRow("gate") << "gate" << 2;
        QTest::newRow("comp") << "comp" << 3;
        QTest::newRow("eq") << "eq" << 4;
        QTest::newRow("effect") << "effect" << 6;
        QTest::newRow("inpatch") << "inpatch" << 7;
        QTest::newRow("outpatch") << "outpatch" << 8;
        // The words are case-sensitive, so "Gate" is as unknown as the empty word.
        QTest::newRow("capitals") << "Gate" << -1;
        QTest::newRow("automix") << "automix" << 11;
        QTest::newRow("empty") << "" << -1;
    }
    void kindWords()
    {
        QFETCH(QString, word);
        QFETCH(int, kind);
        QCOMPARE(LibraryCommand::KindOfWord(word.toStdString()), kind);
    }

    void statusText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << 0 << "0 ok";
        QTest::newRow("read only") << -5 << "-5 MEM:Read Only";
        QTest::newRow("protected") << -11 << "-11 MEM:Protected";
        // A status without a text of its own gives the bare number, with no space after it.
        QTest::newRow("no text") << -16 << "-16";
    }
    void statusText()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(LibraryCommand::StatusText(status)), text);
    }

    // Words that name nothing are refused before any library is touched.
    void refusals_data()
    {
        QTest::addColumn<QString>("line");
        // Only the beginning of the answer is compared, so a row may stop early, as "list kind"
        // does before the list of kinds.
        QTest::addColumn<QString>("start");
        const QString usage =
            QStringLiteral("library takes list KIND, clear, protect or unprotect KIND N, or store");
        QTest::newRow("nothing") << "" << usage;
        // The usage text is repeated in brackets after the unknown operation, so changing its
        // wording breaks this row as well as those that use the usage constant.
        QTest::newRow("operation")
            << "fetch gate 40"
            << "no library operation \"fetch\" (library takes list KIND, clear, protect or ";
        QTest::newRow("store alone") << "store" << usage;
        QTest::newRow("no entry") << "store gate" << usage;
        QTest::newRow("list alone") << "list" << usage;
        QTest::newRow("list entry") << "list gate 1" << usage;
        // One word more than the longest form, which is operation, kind, entry, module and
        // channel.
        QTest::newRow("too many") << "store gate 40 input 3 4" << usage;
        QTest::newRow("kind") << "store lamp 40"
                              << "no library \"lamp\" (the kinds are scene, "
                                 "channel, gate, comp, eq, effect, inpatch, "
                                 "outpatch, automix)";
        QTest::newRow("list kind") << "list lamp"
                                   << "no library \"lamp\"";
        QTest::newRow("word entry") << "store gate forty"
                                    << "bad entry number \"forty\"";
        QTest::newRow("negative entry") << "recall gate -1"
                                        << "bad entry number \"-1\"";
        // 1234567890 would fit into 32 bits but is refused as a number, whereas 99999 in
        // statuses() is understood and answered with -1.
        QTest::newRow("long entry") << "clear gate 1234567890"
                                    << "bad entry number";
        QTest::newRow("module")
            << "store gate 40 side 3"
            << "no module \"side\" (the modules are input, bus, aux, matrix, stereo)";
        // A single word after the entry is read as a channel, not as a module, so the complaint is
        // about the channel "bus". The same rule makes "recall gate 12 3" mean input channel 3.
        QTest::newRow("module alone") << "store gate 40 bus"
                                      << "bad channel \"bus\"";
        QTest::newRow("channel") << "recall gate 40 input x"
                                 << "bad channel \"x\"";
        // 70000 is above 65535 and is refused as a word. A channel that is merely too high for the
        // console, such as input 40, is understood and gets status -1.
        QTest::newRow("wide channel") << "store gate 40 70000"
                                      << "bad channel \"70000\"";
        // Clear and protect work on an entry alone, so a channel after it makes the line malformed
        // rather than being ignored.
        QTest::newRow("clear with a channel") << "clear gate 40 3" << usage;
        QTest::newRow("protect with a channel") << "protect gate 40 3" << usage;
        QTest::newRow("automix channel") << "recall automix 3 0"
                                         << "the automix library takes no module or channel";
        // A well-formed line can still be refused for its kind: the gate takes inputs only, while
        // "store comp 40 bus 7" succeeds in statuses().
        QTest::newRow("gate of a bus") << "store gate 40 bus 1"
                                       << "the gate library holds input channels only";
        QTest::newRow("scene channel") << "store scene 3 0"
                                       << "the scene library takes no module or channel";
        QTest::newRow("patch module") << "recall inpatch 3 input 0"
                                      << "the inpatch library takes no module or channel";
        QTest::newRow("effect module") << "recall effect 3 input 0"
                                       << "the effect library takes an effect unit, not a module";
        // For effects the single word after the entry is an effect unit, which is why the message
        // differs from the one for a bad channel.
        QTest::newRow("effect unit") << "recall effect 3 first"
                                     << "bad effect unit \"first\"";
    }
    void refusals()
    {
        QFETCH(QString, line);
        QFETCH(QString, start);
        // The temporary byte array lives until the end of the full expression, and Run() copies
        // the characters into a std::string, so the pointer is valid for the whole call.
        const LibraryCommand::Answer answer = Run(line.toLatin1().constData());
        QVERIFY(!answer.understood);
        QVERIFY(!answer.changed);
        QVERIFY2(QString::fromStdString(answer.text).startsWith(start), answer.text.c_str());
        // Nothing was stored on the way: only the presets hold data.
        QCOMPARE(QString::fromStdString(Run("list gate").text).left(17), "0 ok, 2 entries\n ");
    }

    // The libraries' own answers, on a fresh memory.
    void statuses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("status");
        // The answer's text when it is not the status's own.
        QTest::addColumn<QString>("text");
        QTest::newRow("store preset") << "store gate 2" << -5 << QString();
        QTest::newRow("store undo") << "store gate U" << -5 << QString();
        // Entries are numbered 1 to 128 here, so 0 and 129 are the nearest numbers outside on
        // either side.
        QTest::newRow("store below the numbers") << "store gate 0" << -1 << QString();
        QTest::newRow("store beyond the entries") << "store gate 129" << -1 << QString();
        // 99999 does not fit into 16 bits, yet it gets the same -1 as 129 instead of being refused
        // as a bad number.
        QTest::newRow("store beyond 16 bits") << "store gate 99999" << -1 << QString();
        QTest::newRow("store user entry") << "store gate 3" << 0 << QString();
        QTest::newRow("store last entry") << "store gate 128 input 7" << 0 << QString();
        // An entry without data is said to be empty, not to have a wrong checksum.
        QTest::newRow("recall empty") << "recall gate 41" << -2 << "-2 entry 41 is empty";
        // The undo entry may be written in small letters, but the answer names it U. Its status
        // when empty is -3, not the -2 of a numbered entry.
        QTest::newRow("recall empty undo") << "recall gate u" << -3 << "-3 entry U is empty";
        QTest::newRow("recall preset") << "recall gate 1 5" << 0 << QString();
        QTest::newRow("clear empty") << "clear gate 41" << -2 << "-2 entry 41 is empty";
        // Protecting an empty entry gives -3, the same number as a library that is not available.
        // Only the text tells the two apart.
        QTest::newRow("protect empty") << "protect gate 41" << -3 << "-3 entry 41 is empty";
        QTest::newRow("unprotect empty") << "unprotect gate 41" << -3 << "-3 entry 41 is empty";
        QTest::newRow("protect preset") << "protect gate 2" << -5 << QString();
        QTest::newRow("protect beyond the entries") << "protect gate 129" << -1 << QString();
        QTest::newRow("list automix") << "list automix" << 0 << "0 ok, 0 entries";
        // No current automix has been set in this test, so the store fails for lack of a source,
        // with a text of its own.
        QTest::newRow("store automix without one")
            << "store automix 1" << -17 << "-17 no current automix to store";
        QTest::newRow("recall empty automix")
            << "recall automix 1" << -17 << "-17 entry 1 is empty";
        QTest::newRow("clear empty automix")
            << "clear automix 16" << -17 << "-17 entry 16 is empty";
        QTest::newRow("protect empty automix")
            << "protect automix 3" << -17 << "-17 entry 3 is empty";
        QTest::newRow("recall automix undo") << "recall automix U" << -17 << "-17 entry U is empty";
        // The automix library ends at entry 16, where the gate library goes on to 128.
        QTest::newRow("automix beyond 16") << "clear automix 17" << -1 << QString();
        QTest::newRow("automix 0 without U") << "clear automix 0" << -1 << QString();
        QTest::newRow("clear preset") << "clear gate 2" << -5 << QString();
        // Channels the console does not have.
        QTest::newRow("input beyond 40") << "store gate 40 input 40" << -1 << QString();
        QTest::newRow("last input") << "store gate 40 input 39" << 0 << QString();
        QTest::newRow("bus beyond 8") << "store comp 40 bus 8" << -1 << QString();
        QTest::newRow("last bus") << "store comp 40 bus 7" << 0 << QString();
        // Even matrix 0 gets -1 from the compressor library, although "matrix" is a known module
        // word and the line is understood.
        QTest::newRow("matrix") << "recall comp 1 matrix 0" << -1 << QString();
        QTest::newRow("stereo beyond 2") << "recall comp 1 stereo 2" << -1 << QString();
        QTest::newRow("second stereo") << "recall comp 1 stereo 1" << 0 << QString();
        QTest::newRow("plain library") << "store eq 40" << -3 << QString();
        QTest::newRow("plain library list") << "list eq" << -3 << QString();
    }
    void statuses()
    {
        QFETCH(QString, line);
        QFETCH(int, status);
        QFETCH(QString, text);
        const LibraryCommand::Answer answer = Run(line.toLatin1().constData());
        QVERIFY(answer.understood);
        QCOMPARE(answer.status, status);
        // A recall counts as a change just like a store, but a list does not: "recall gate 1 5"
        // with status 0 must report true, "list automix" with status 0 false, and "store gate 2"
        // with -5 false.
        QCOMPARE(answer.changed, status == 0 && !line.startsWith("list"));
        // An empty expectation asks only that the answer begins with the usual text for its
        // status, since a successful list goes on after "0 ok". rfind from position 0 can match at
        // the start alone.
        if (text.isEmpty())
            QVERIFY2(answer.text.rfind(LibraryCommand::StatusText(status), 0) == 0,
                     answer.text.c_str());
        else
            QCOMPARE(QString::fromStdString(answer.text), text);
    }

    // A kind the memory has not built answers as a library that is not initialised.
    void missingLibrary_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("store") << "store eq 40 bus 2";
        QTest::newRow("recall") << "recall eq 1";
        QTest::newRow("clear") << "clear eq 40";
        QTest::newRow("list") << "list eq";
    }
    void missingLibrary()
    {
        QFETCH(QString, line);
        // init() has put a plain library in the slot for each row, so it is taken out here to
        // leave the slot null.
        SmallGateLibrary::Replace(*m_memory, kEQSlot, nullptr);
        const LibraryCommand::Answer answer = Run(line.toLatin1().constData());
        QVERIFY(answer.understood);
        QCOMPARE(answer.status, -3);
        QCOMPARE(QString::fromStdString(answer.text), "-3 MEM:Not Available");
    }

    void listShowsPresetsAndStoredEntries()
    {
        QCOMPARE(QString::fromStdString(Run("list gate").text),
                 "0 ok, 2 entries\n"
                 "  1 \"Gate\" unprotected read-only\n"
                 "  2 \"Ducking\" unprotected read-only");
        // The quotes inside the title check that the list escapes them; otherwise the end of the
        // title could not be told.
        SetTitle("Kick \"in\"");
        QCOMPARE(Run("store gate 40").status, 0);
        // Protection is set on the library itself, so the list is tested without relying on the
        // protect command.
        QCOMPARE(Gate()->SetProtect(40, 1, CLibraryBase::kAllPlanes), 0);
        SetTitle("Snare");
        // Stored after entry 40 but listed before it, which shows that the list follows entry
        // numbers and not the order of storing.
        QCOMPARE(Run("store gate 7").status, 0);
        QCOMPARE(QString::fromStdString(Run("list gate").text),
                 "0 ok, 4 entries\n"
                 "  1 \"Gate\" unprotected read-only\n"
                 "  2 \"Ducking\" unprotected read-only\n"
                 "  7 \"Snare\" unprotected\n"
                 "  40 \"Kick \\\"in\\\"\" protected");
        // A protected entry keeps what it holds.
        const LibraryCommand::Answer refused = Run("store gate 40");
        QCOMPARE(refused.status, -11);
        QCOMPARE(QString::fromStdString(refused.text), "-11 MEM:Protected");
        QCOMPARE(Run("clear gate 40").status, -11);
    }

    // A user's round: store a channel's gate, change it, recall it, undo the recall, clear.
    void storeRecallUndoClear()
    {
        // The attack is 40 when stored and then set to 70, so the two states can be told apart:
        // the recall must bring back 40 and the undo 70.
        QCOMPARE(Element(kInputGate)->SetIndParam(3, kAttack, 40, CLibraryBase::kAllPlanes), 0);
        QCOMPARE(Run("store gate 12 input 3").status, 0);
        QCOMPARE(Element(kInputGate)->SetIndParam(3, kAttack, 70, CLibraryBase::kAllPlanes), 0);
        QCOMPARE(Run("recall gate 12 3").status, 0);
        QCOMPARE(Attack(3), 40);
        // The undo entry holds the state from before the recall; recalling it swaps back.
        QVERIFY(QString::fromStdString(Run("list gate").text)
                    .contains("\n  U \"   Undo Data\" unprotected read-only\n"));
        QCOMPARE(Run("recall gate U input 3").status, 0);
        QCOMPARE(Attack(3), 70);
        // Another channel takes the entry as well.
        QCOMPARE(Run("recall gate 12 input 9").status, 0);
        QCOMPARE(Attack(9), 40);
        QCOMPARE(Attack(3), 70);
        QCOMPARE(Run("clear gate 12").status, 0);
        // The line break before the number and the space after it make the search match the start
        // of an entry's line, not digits elsewhere in the list.
        QVERIFY(!QString::fromStdString(Run("list gate").text).contains("\n  12 "));
        QCOMPARE(Run("recall gate 12 input 3").status, -2);
        // The failed recall must leave the channel as it was.
        QCOMPARE(Attack(3), 70);
    }

    // Protection as a user sets it: a protected entry refuses store and clear until it is
    // unprotected.
    void protectAndUnprotect()
    {
        QCOMPARE(Run("store gate 40 input 3").status, 0);
        const LibraryCommand::Answer on = Run("protect gate 40");
        QCOMPARE(QString::fromStdString(on.text), "0 ok");
        QVERIFY(on.changed);
        QCOMPARE(Gate()->GetProtect(40), std::uint8_t(1));
        const QString list = QString::fromStdString(Run("list gate").text);
        // The space before "protected" matters, because "unprotected" ends in the same letters.
        // The end of the whole list can be checked because 40 is its highest entry.
        QVERIFY2(list.contains("\n  40 ") && list.endsWith(" protected"), qPrintable(list));
        QCOMPARE(Run("store gate 40 input 3").status, -11);
        QCOMPARE(Run("clear gate 40").status, -11);
        QCOMPARE(Run("unprotect gate 40").status, 0);
        QCOMPARE(Gate()->GetProtect(40), std::uint8_t(0));
        QCOMPARE(Run("clear gate 40").status, 0);
    }

    // The automix library: the current automix stored into an entry, listed, protected,
    // recalled back into the current automix, cleared.
    void automixRound()
    {
        // Longer than one byte can count: 5000 is 0x1388, so both size bytes written below are
        // non-zero, 0x13 and 0x88.
        constexpr std::uint32_t kData = 5000;
        std::vector<std::uint8_t> automix(CAutomixLibrary::kHeaderSize + kData);
        // Multiples of 7 carry their index cut to eight bits and the other bytes are 3, so runs of
        // equal bytes alternate with changing ones: index 7 gives 7, 8 gives 3 and 266 gives 10.
        for (std::uint32_t i = 0; i < kData; ++i)
            automix[CAutomixLibrary::kHeaderSize + i] = std::uint8_t(i % 7 == 0 ? i : 3);
        // Nine bytes are the eight characters, trailing space included, and the terminating zero.
        std::memcpy(&automix[CAutomixLibrary::kSignatureOffset], "AmxFile ", 9);
        // The size is stored with the high byte first. The two bytes before it stay zero from the
        // vector's initialisation.
        automix[CAutomixLibrary::kDataSizeOffset + 2] = std::uint8_t(kData >> 8);
        automix[CAutomixLibrary::kDataSizeOffset + 3] = std::uint8_t(kData & 0xFF);
        // The title fills its 16 characters with spaces and has no terminating zero. The list
        // shows it without the padding.
        std::memcpy(&automix[CAutomixLibrary::kTitleOffset], "Chorus Ride     ", 16);
        QCOMPARE(m_automix->SetCurrentData(automix.data(), std::uint32_t(automix.size()), 0, 0), 0);

        const LibraryCommand::Answer stored = Run("store automix 2");
        QCOMPARE(QString::fromStdString(stored.text), "0 ok");
        QVERIFY(stored.changed);
        QCOMPARE(QString::fromStdString(Run("list automix").text),
                 "0 ok, 1 entry\n  2 \"Chorus Ride\" unprotected");
        QCOMPARE(Run("protect automix 2").status, 0);
        QCOMPARE(QString::fromStdString(Run("list automix").text),
                 "0 ok, 1 entry\n  2 \"Chorus Ride\" protected");
        QCOMPARE(QString::fromStdString(Run("clear automix 2").text), "-11 MEM:Protected");
        QCOMPARE(Run("store automix 2").status, -11);
        QCOMPARE(Run("unprotect automix 2").status, 0);
        QCOMPARE(Run("store automix U").status, -5);

        // Without clearing the current automix first, the comparison below would succeed even if
        // the recall did nothing.
        QCOMPARE(m_automix->ClearCurrent(), 0);
        QCOMPARE(Run("recall automix 2").status, 0);
        std::vector<std::uint8_t> current(automix.size());
        QCOMPARE(m_automix->GetCurrentData(current.data(), std::uint32_t(current.size())), 0);
        // Only the data after the header is compared; the header itself is left out of the check.
        QVERIFY(std::equal(current.begin() + CAutomixLibrary::kHeaderSize, current.end(),
                           automix.begin() + CAutomixLibrary::kHeaderSize));
        QCOMPARE(Run("clear automix 2").status, 0);
        QCOMPARE(QString::fromStdString(Run("list automix").text), "0 ok, 0 entries");
        QCOMPARE(QString::fromStdString(Run("recall automix 2").text), "-17 entry 2 is empty");
    }

    // Without an automix library the kind answers as a library the memory has not built.
    void automixMissing()
    {
        // m_automix exists here too, but it is not handed over; the call relies on the default for
        // the third argument.
        const LibraryCommand::Answer answer =
            LibraryCommand::Run(*m_memory, std::string("list automix"));
        QVERIFY(answer.understood);
        QCOMPARE(QString::fromStdString(answer.text), "-3 MEM:Not Available");
    }

    void recallOfAPresetReachesTheChannel()
    {
        QCOMPARE(Run("recall gate 2 input 6").status, 0);
        // Preset 2 has an attack one above kPresetAttack, so recalling the wrong preset would
        // show.
        QCOMPARE(Attack(6), kPresetAttack + 1);
        // The library's own record in the elements must also name entry 2 after the recall.
        QCOMPARE(Element(kBackupMemoryGtLibrary)->GetIndParam(0, 1), 2);
    }
};

// Makes a main() without an application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestLibraryCommand)
#include "tst_librarycommand.moc"
