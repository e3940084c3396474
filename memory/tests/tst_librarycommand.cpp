#include "memory/tests/SmallGateLibrary.h"

#include "ElementNumbers.h"
#include "memory/CLibraryBase.h"
#include "memory/CMixerMemory.h"
#include "memory/LibraryCommand.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>
#include <string>

// The library commands on a console memory whose gate, compressor and EQ slots hold libraries
// of the test's own making, whatever the console memory builds there itself: a small gate
// library with two presets in the gate slot and, for the module words, in the compressor slot,
// and a plain library that never initialises (or none at all) in the EQ slot. Slots whose
// libraries others hold on to (the scene memory, the channel, effect and patch libraries) are
// left as the memory built them.

namespace {

constexpr std::uint32_t kGateSlot = 2;
constexpr std::uint32_t kCompSlot = 3;
constexpr std::uint32_t kEQSlot = 4;
constexpr std::uint32_t kAttack = SmallGateLibrary::kAttack;
constexpr std::int32_t kPresetAttack = SmallGateLibrary::kPresetAttack;

} // namespace

class TestLibraryCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMixerMemory> m_memory;

    CLibraryBase* Gate() const { return m_memory->GetLibraries()[kGateSlot]; }
    CElement* Element(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    LibraryCommand::Answer Run(const char* line) const
    {
        return LibraryCommand::Run(*m_memory, std::string(line));
    }
    void SetTitle(const char* title)
    {
        for (std::uint32_t i = 0; i < CLibraryBase::kTitleLength; ++i) {
            const char c = i < std::strlen(title) ? title[i] : ' ';
            Element(kBackupGtLibraryTitle)->SetIndParam(0, i, c, CLibraryBase::kAllPlanes);
        }
    }
    std::int32_t Attack(std::uint32_t channel) const
    {
        return Element(kInputGate)->GetIndParam(channel, kAttack);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        SmallGateLibrary::Replace(*m_memory, kGateSlot, new SmallGateLibrary(m_memory.get()));
        SmallGateLibrary::Replace(*m_memory, kCompSlot, new SmallGateLibrary(m_memory.get()));
        SmallGateLibrary::Replace(*m_memory, kEQSlot, new CLibraryBase(m_memory.get()));
    }
    void cleanup() { m_memory.reset(); }

    void kindWords_data()
    {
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
        QTest::newRow("capitals") << "Gate" << -1;
        QTest::newRow("automix") << "automix" << -1;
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
        QTest::addColumn<QString>("start");
        const QString usage = QStringLiteral("library takes list KIND, clear KIND N, or store");
        QTest::newRow("nothing") << "" << usage;
        QTest::newRow("operation")
            << "fetch gate 40"
            << "no library operation \"fetch\" (library takes list KIND, clear KIND N, ";
        QTest::newRow("store alone") << "store" << usage;
        QTest::newRow("no entry") << "store gate" << usage;
        QTest::newRow("list alone") << "list" << usage;
        QTest::newRow("list entry") << "list gate 1" << usage;
        QTest::newRow("too many") << "store gate 40 input 3 4" << usage;
        QTest::newRow("kind") << "store lamp 40"
                              << "no library \"lamp\" (the kinds are scene, "
                                 "channel, gate, comp, eq, effect, inpatch, "
                                 "outpatch)";
        QTest::newRow("list kind") << "list lamp"
                                   << "no library \"lamp\"";
        QTest::newRow("word entry") << "store gate forty"
                                    << "bad entry number \"forty\"";
        QTest::newRow("negative entry") << "recall gate -1"
                                        << "bad entry number \"-1\"";
        QTest::newRow("long entry") << "clear gate 1234567890"
                                    << "bad entry number";
        QTest::newRow("module")
            << "store gate 40 side 3"
            << "no module \"side\" (the modules are input, bus, aux, matrix, stereo)";
        QTest::newRow("module alone") << "store gate 40 bus"
                                      << "bad channel \"bus\"";
        QTest::newRow("channel") << "recall gate 40 input x"
                                 << "bad channel \"x\"";
        QTest::newRow("wide channel") << "store gate 40 70000"
                                      << "bad channel \"70000\"";
        QTest::newRow("clear with a channel") << "clear gate 40 3" << usage;
        QTest::newRow("gate of a bus") << "store gate 40 bus 1"
                                       << "the gate library holds input channels only";
        QTest::newRow("scene channel") << "store scene 3 0"
                                       << "the scene library takes no module or channel";
        QTest::newRow("patch module") << "recall inpatch 3 input 0"
                                      << "the inpatch library takes no module or channel";
        QTest::newRow("effect module") << "recall effect 3 input 0"
                                       << "the effect library takes an effect unit, not a module";
        QTest::newRow("effect unit") << "recall effect 3 first"
                                     << "bad effect unit \"first\"";
    }
    void refusals()
    {
        QFETCH(QString, line);
        QFETCH(QString, start);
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
        QTest::newRow("store preset") << "store gate 2" << -5;
        QTest::newRow("store undo") << "store gate U" << -5;
        QTest::newRow("store below the numbers") << "store gate 0" << -1;
        QTest::newRow("store beyond the entries") << "store gate 129" << -1;
        QTest::newRow("store beyond 16 bits") << "store gate 99999" << -1;
        QTest::newRow("store user entry") << "store gate 3" << 0;
        QTest::newRow("store last entry") << "store gate 128 input 7" << 0;
        QTest::newRow("recall empty") << "recall gate 41" << -2;
        QTest::newRow("recall empty undo") << "recall gate u" << -3;
        QTest::newRow("recall preset") << "recall gate 1 5" << 0;
        QTest::newRow("clear empty") << "clear gate 41" << -2;
        QTest::newRow("clear preset") << "clear gate 2" << -5;
        // Channels the console does not have.
        QTest::newRow("input beyond 40") << "store gate 40 input 40" << -1;
        QTest::newRow("last input") << "store gate 40 input 39" << 0;
        QTest::newRow("bus beyond 8") << "store comp 40 bus 8" << -1;
        QTest::newRow("last bus") << "store comp 40 bus 7" << 0;
        QTest::newRow("matrix") << "recall comp 1 matrix 0" << -1;
        QTest::newRow("stereo beyond 2") << "recall comp 1 stereo 2" << -1;
        QTest::newRow("second stereo") << "recall comp 1 stereo 1" << 0;
        QTest::newRow("plain library") << "store eq 40" << -3;
        QTest::newRow("plain library list") << "list eq" << -3;
    }
    void statuses()
    {
        QFETCH(QString, line);
        QFETCH(int, status);
        const LibraryCommand::Answer answer = Run(line.toLatin1().constData());
        QVERIFY(answer.understood);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.changed, status == 0);
        QVERIFY2(answer.text.rfind(LibraryCommand::StatusText(status), 0) == 0,
                 answer.text.c_str());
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
        SetTitle("Kick \"in\"");
        QCOMPARE(Run("store gate 40").status, 0);
        QCOMPARE(Gate()->SetProtect(40, 1, CLibraryBase::kAllPlanes), 0);
        SetTitle("Snare");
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
        QVERIFY(!QString::fromStdString(Run("list gate").text).contains("\n  12 "));
        QCOMPARE(Run("recall gate 12 input 3").status, -2);
        QCOMPARE(Attack(3), 70);
    }

    void recallOfAPresetReachesTheChannel()
    {
        QCOMPARE(Run("recall gate 2 input 6").status, 0);
        QCOMPARE(Attack(6), kPresetAttack + 1);
        QCOMPARE(Element(kBackupMemoryGtLibrary)->GetIndParam(0, 1), 2);
    }
};

QTEST_APPLESS_MAIN(TestLibraryCommand)
#include "tst_librarycommand.moc"
