#include "ElementNumbers.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneFileStore.h"
#include "memory/SceneIndexTable.h"
#include "memory/SceneRecordFormat.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

// The scene memory as the console memory owns it: storing and recalling the scene edit buffer
// through the compressed files, recall safe, undo, titles, protection, sorting and the refusals
// that leave everything as it was.

namespace {

constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;
constexpr std::uint32_t kRecordBytes = 5544;
constexpr std::uint32_t kPreferenceSceneAuto = 17;
constexpr std::uint32_t kUndoKind = 4;
constexpr std::uint32_t kUndoNumber = 5;
constexpr std::uint32_t kNumberNow = 0;
constexpr std::uint32_t kNumberLast = 1;
constexpr std::uint32_t kEditFlag = 2;

// Where a title is written.
enum Where
{
    kSceneEntry,
    kSceneCurrent,
    kSceneCompressed,
    kEffectCurrent,
    kEffectEntry,
    kGateCurrent,
    kGateEntry,
};

std::vector<std::uint8_t> Title(const char* text)
{
    std::vector<std::uint8_t> title(16, ' ');
    std::memcpy(title.data(), text, std::min<std::size_t>(16, std::strlen(text)));
    return title;
}

} // namespace

class TestSceneLibrary : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    CSceneMemory* m_scenes = nullptr;

    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    std::int32_t Value(std::uint32_t e, std::uint32_t channel, std::uint32_t index) const
    {
        return E(e)->GetIndParam(channel, index);
    }
    void Put(std::uint32_t e, std::uint32_t channel, std::uint32_t index, std::int32_t value)
    {
        E(e)->SetIndParam(channel, index, value, kAll);
    }
    std::int32_t Number(std::uint32_t index) const { return Value(kBackupMemoryScene, 0, index); }
    std::vector<std::uint8_t> EditBuffer() const
    {
        const std::uint8_t* base = m_memory->GetSceneBaseAddress();
        return std::vector<std::uint8_t>(base, base + kRecordBytes);
    }
    std::vector<std::uint8_t> File(std::uint16_t file) const
    {
        SceneFileStore* store = m_scenes->FileStore();
        std::vector<std::uint8_t> data(CSceneMemory::kMinWorkSize);
        std::uint32_t size = 0;
        if (store->Read(file, &size, data.data(), std::uint32_t(data.size())) != 0)
            return {};
        data.resize(size);
        return data;
    }
    std::vector<std::uint8_t> Compressed(std::uint16_t entry)
    {
        void* address = nullptr;
        std::uint32_t size = 0;
        if (m_scenes->GetDataInfo(entry, &address, &size) != 0)
            return {};
        const auto* bytes = static_cast<const std::uint8_t*>(address);
        return std::vector<std::uint8_t>(bytes, bytes + size);
    }
    QByteArray TitleOf(std::uint16_t entry)
    {
        char title[17] = {};
        m_scenes->GetTitle(entry, title);
        return QByteArray(title);
    }
    void SetTitle(const char* text)
    {
        const std::vector<std::uint8_t> title = Title(text);
        m_scenes->SetCurrentTitle(0, 0, reinterpret_cast<const char*>(title.data()), kAll);
    }
    // Leaves bytes free beyond the undo reserve by filling a shadow file nobody uses.
    void LeaveFree(std::uint32_t bytes)
    {
        SceneFileStore* store = m_scenes->FileStore();
        const std::uint32_t filler = store->FreeMemExceptUndo() - bytes;
        std::vector<std::uint8_t> data(filler, 0x5A);
        std::uint32_t size = filler;
        QCOMPARE(store->WriteIfSpaceAvailable(190, &size, data.data()), 0);
        QCOMPARE(store->FreeMemExceptUndo(), bytes);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_scenes = m_memory->GetSceneMemory();
        QVERIFY(m_scenes != nullptr);
    }
    void cleanup() { m_memory.reset(); }

    // The scene table lays its values out exactly as the elements lie in region 0.
    void tableIsTheEditBuffer()
    {
        QCOMPARE(m_scenes->GetSceneSize(), kRecordBytes);
        QCOMPARE(m_memory->GetLibraries()[0], static_cast<CLibraryBase*>(m_scenes));
        const CCollectionBase::ElementTable* table = m_scenes->GetCurrentElementTable();
        QVERIFY(table != nullptr);
        int checked = 0;
        for (std::uint32_t r = 0; r < table->count; ++r) {
            const CCollectionBase::ElementRow& row = table->rows[r];
            for (std::uint32_t index = row.first; index <= row.last; ++index) {
                std::uint32_t offset = 0, bit = 0, channels = 0, size = 0, sceneBit = 0;
                std::uint32_t sceneOffset = 0;
                QCOMPARE(m_scenes->GetIndParamOffset(table, row.element, index, 0, &offset, &bit,
                                                     &channels),
                         0);
                QCOMPARE(
                    E(row.element)
                        ->GetIndSceneParamAddessOffset(0, index, &sceneOffset, &size, &sceneBit),
                    0);
                QCOMPARE(offset, sceneOffset);
                QCOMPARE(bit, sceneBit);
                ++checked;
            }
        }
        QVERIFY(checked > 500);
    }

    // After a power-on reset entry 1 holds the power-on state and stays read-only.
    void initialScene()
    {
        QVERIFY(m_scenes->HasValidData(1));
        QVERIFY(!m_scenes->HasValidData(2));
        QVERIFY(m_scenes->IsReadOnly(0));
        QVERIFY(m_scenes->IsReadOnly(1));
        QVERIFY(!m_scenes->IsReadOnly(2));
        QCOMPARE(m_scenes->Store(0, 0, 1, kAll), int(kMemStatusReadOnly));
        char number[5] = {};
        QCOMPARE(m_scenes->GetNumberString(1, number), 0);
        QCOMPARE(QByteArray(number), QByteArray("  0."));
        // The stored initial scene expands to the edit buffer as the reset left it, apart
        // from its checksum.
        std::vector<std::uint8_t> record(CSceneMemory::kMinWorkSize);
        QCOMPARE(m_scenes->GetDataWithExpand(1, record.data(), nullptr), 0);
        record.resize(kRecordBytes);
        std::vector<std::uint8_t> edit = EditBuffer();
        QVERIFY(std::equal(edit.begin() + 20, edit.end() - 2, record.begin() + 20));
        QCOMPARE(TitleOf(2), QByteArray("[   No Data!   ]"));
        // Nothing is undoable yet.
        QCOMPARE(m_scenes->Recall(0, 0, 0, kAll), int(kMemStatusNotAvailable));
    }

    void storeRecallRoundTrip_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("index");

        QTest::newRow("input fader") << int(kInputFader) << 3 << 0;
        QTest::newRow("input on") << int(kInputChannelOn) << 5 << 0;
        QTest::newRow("input EQ") << int(kInputEQ) << 10 << 2;
        QTest::newRow("input AUX send") << int(kInputAUX) << 7 << 5;
        QTest::newRow("input delay") << int(kInputDelay) << 2 << 1;
        QTest::newRow("bus fader") << int(kBusFader) << 2 << 0;
        QTest::newRow("AUX fader") << int(kAUXFader) << 1 << 0;
        QTest::newRow("stereo fader") << int(kStereoFader) << 0 << 0;
    }
    // Store, change the model, recall: the model is back, and the title with it.
    void storeRecallRoundTrip()
    {
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, index);
        const auto e = std::uint32_t(element);
        const auto c = std::uint32_t(channel);
        const auto i = std::uint32_t(index);
        const std::int32_t low = E(e)->GetIndParamMin(i, c);
        const std::int32_t high = E(e)->GetIndParamMax(i, c);
        QVERIFY(high > low);
        const std::int32_t stored = low + (high - low) / 3 + 1;
        Put(e, c, i, stored);
        QCOMPARE(Value(e, c, i), stored);
        SetTitle("Round trip");

        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(Number(kNumberLast), 5);
        QCOMPARE(TitleOf(5), QByteArray("Round trip      "));
        // The stored file is the compressed form: clear header, much shorter than the record.
        const std::vector<std::uint8_t> file = File(5);
        QVERIFY(file.size() < kRecordBytes / 2);
        QVERIFY(std::equal(file.begin(), file.begin() + 16, Title("Round trip").begin()));

        Put(e, c, i, high);
        SetTitle("Other");
        QCOMPARE(Value(e, c, i), high);
        QCOMPARE(m_scenes->Recall(0, 0, 5, kAll), 0);
        QCOMPARE(Value(e, c, i), stored);
        char title[17] = {};
        m_scenes->GetCurrentTitle(title);
        QCOMPARE(QByteArray(title), QByteArray("Round trip      "));
        QCOMPARE(Number(kNumberLast), 5);
        QCOMPARE(Number(kEditFlag), 0);
    }

    // Recall safe on input index 4 (all parameters): its fader keeps the value it had, the
    // neighbour's comes back from the scene.
    void recallSafeKeepsChosenChannel()
    {
        Put(kSceneRecallSafeEnable, 0, 0, 1);
        Put(kSceneRecallSafeEnable, 0, 1, 1);
        Put(kSceneRecallSafeIn, 4, 0, 1);
        Put(kInputFader, 3, 0, 400);
        Put(kInputFader, 4, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 6, kAll), 0);
        Put(kInputFader, 3, 0, 700);
        Put(kInputFader, 4, 0, 700);
        QCOMPARE(m_scenes->Recall(0, 0, 6, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);
        QCOMPARE(Value(kInputFader, 4, 0), 700);

        // With the switch off in the scene, every value comes back.
        Put(kSceneRecallSafeEnable, 0, 0, 0);
        QCOMPARE(m_scenes->Store(0, 0, 7, kAll), 0);
        Put(kInputFader, 4, 0, 100);
        QCOMPARE(m_scenes->Recall(0, 0, 7, kAll), 0);
        QCOMPARE(Value(kInputFader, 4, 0), 700);
    }

    void damagedSceneRefused_data()
    {
        QTest::addColumn<int>("offset"); // from the end of the file when negative
        QTest::newRow("title byte") << 3;
        QTest::newRow("packed byte") << 40;
        QTest::newRow("checksum") << -1;
    }
    // A stored scene whose bytes were damaged is refused before anything is delivered.
    void damagedSceneRefused()
    {
        QFETCH(int, offset);
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->Store(0, 0, 6, kAll), 0); // the undo scene now holds something
        Put(kInputFader, 3, 0, 700);
        std::vector<std::uint8_t> file = File(5);
        const std::uint32_t at =
            offset >= 0 ? std::uint32_t(offset) : std::uint32_t(int(file.size()) + offset);
        const std::uint8_t flipped = static_cast<std::uint8_t>(file[at] ^ 0x41);
        QCOMPARE(m_scenes->FileStore()->Patch(5, at, 1, &flipped), 0);

        const std::vector<std::uint8_t> before = EditBuffer();
        const std::vector<std::uint8_t> undo = File(0);
        const std::int32_t now = Number(kNumberNow);
        QCOMPARE(m_scenes->Recall(0, 0, 5, kAll), int(kMemStatusInvalidCheckSum));
        QVERIFY(EditBuffer() == before);
        QVERIFY(File(0) == undo);
        QCOMPARE(Number(kNumberNow), now);
        QCOMPARE(Value(kInputFader, 3, 0), 700);
        // Its header is not rewritten over the damage either.
        QCOMPARE(m_scenes->SetTitle(5, "Rename          ", kAll), int(kMemStatusInvalidCheckSum));
    }

    void importedSceneRefused_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("bad checksum") << 0;
        QTest::newRow("truncated") << 1;
        QTest::newRow("expands past the record") << 2;
        QTest::newRow("packed bytes garbled, checksum fixed") << 3;
        QTest::newRow("older version") << 4;
        QTest::newRow("longer than two records") << 5;
    }
    // A scene handed in from outside is checked whole, expansion included, before it is
    // written; a refused one leaves the entry as it was.
    void importedSceneRefused()
    {
        QFETCH(int, fault);
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        std::vector<std::uint8_t> data = Compressed(5);
        QVERIFY(data.size() > 40);
        QCOMPARE(m_scenes->Store(0, 0, 8, kAll), 0);
        const std::vector<std::uint8_t> before = File(8);
        int expected = kMemStatusInvalidCheckSum;
        switch (fault) {
        case 0:
            data[30] ^= 0x10;
            break;
        case 1:
            data.resize(data.size() - 6);
            SceneRecordFormat::SetCheckSum(data.data(), std::uint32_t(data.size()));
            expected = kMemStatusWrongDataSize;
            break;
        case 2:
            data[22] = 0x7F; // the length field says far more than a record
            SceneRecordFormat::SetCheckSum(data.data(), std::uint32_t(data.size()));
            expected = kMemStatusOutOfRange;
            break;
        case 3:
            for (std::size_t i = 24; i + 2 < data.size(); ++i)
                data[i] = static_cast<std::uint8_t>(i * 37);
            SceneRecordFormat::SetCheckSum(data.data(), std::uint32_t(data.size()));
            expected = 0; // any refusal
            break;
        case 4:
            data[17] = 6;
            SceneRecordFormat::SetCheckSum(data.data(), std::uint32_t(data.size()));
            expected = kMemStatusWrongVersion;
            break;
        case 5:
            data.resize(2 * kRecordBytes + 2, 0);
            SceneRecordFormat::SetCheckSum(data.data(), std::uint32_t(data.size()));
            expected = kMemStatusWrongDataSize;
            break;
        }
        const int result = m_scenes->SetData(8, data.data(), std::uint32_t(data.size()), kAll, 0);
        if (expected == 0)
            QVERIFY(result < 0);
        else
            QCOMPARE(result, expected);
        QVERIFY(File(8) == before);
    }

    // A scene exchanged with the console goes out compressed and comes back unchanged.
    void rawExchange()
    {
        Put(kInputFader, 9, 0, 333);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        const std::vector<std::uint8_t> data = Compressed(5);
        QVERIFY(!data.empty());
        QCOMPARE(m_scenes->SetData(40, data.data(), std::uint32_t(data.size()), kAll, 0), 0);
        QVERIFY(File(40) == File(5));
        std::vector<std::uint8_t> small(data.size() - 1);
        QCOMPARE(m_scenes->GetData(5, small.data(), std::uint32_t(small.size())),
                 int(kMemStatusOutOfRange));
        QCOMPARE(m_scenes->GetData(41, small.data(), std::uint32_t(small.size())),
                 int(kMemStatusNotAvailable));
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(40, kInputFader, 0, 9, &value), 0);
        QCOMPARE(value, 333);
        // The undo scene leaves compressed too.
        Put(kInputFader, 9, 0, 444);
        QCOMPARE(m_scenes->Recall(0, 0, 40, kAll), 0);
        const std::vector<std::uint8_t> undo = Compressed(0);
        QVERIFY(!undo.empty() && undo.size() < kRecordBytes);
        QCOMPARE(m_scenes->SetData(41, undo.data(), std::uint32_t(undo.size()), kAll, 0), 0);
        QCOMPARE(m_scenes->ExtractIndParam(41, kInputFader, 0, 9, &value), 0);
        QCOMPARE(value, 444);
    }

    // Moving scene 3 to position 7 moves index values only; the files stay where they are.
    void sortMovesIndexOnly()
    {
        const char* names[] = {"S3", "S4", "S5", "S6", "S7", "S8"};
        for (std::uint16_t e = 3; e <= 8; ++e) {
            SetTitle(names[e - 3]);
            QCOMPARE(m_scenes->Store(0, 0, e, kAll), 0);
        }
        std::vector<std::vector<std::uint8_t>> files;
        for (std::uint16_t f = 3; f <= 8; ++f)
            files.push_back(File(f));
        QCOMPARE(m_scenes->SortScene(3, 7, kAll), 0);
        QCOMPARE(TitleOf(3), QByteArray("S4              "));
        QCOMPARE(TitleOf(6), QByteArray("S7              "));
        QCOMPARE(TitleOf(7), QByteArray("S3              "));
        QCOMPARE(TitleOf(8), QByteArray("S8              "));
        for (std::uint16_t f = 3; f <= 8; ++f)
            QVERIFY(File(f) == files[f - 3]);
        std::uint8_t table[SceneIndexTable::kSizeBytes];
        QCOMPARE(m_scenes->GetLibIndexTable(reinterpret_cast<std::uint16_t*>(table)), 0);
        QCOMPARE(SceneIndexTable::Get(table, 7), std::uint16_t(3));
        QCOMPARE(SceneIndexTable::Get(table, 3), std::uint16_t(4));

        // The read-only scenes stay where they are.
        QCOMPARE(m_scenes->SortScene(1, 5, kAll), int(kMemStatusReadOnly));
        QCOMPARE(m_scenes->SortScene(5, 1, kAll), int(kMemStatusReadOnly));
        QCOMPARE(m_scenes->SortScene(5, 5, kAll), int(kMemStatusOutOfRange));
        QCOMPARE(m_scenes->SwapLibrary(3, 8, 1, kAll), 0);
        QCOMPARE(TitleOf(3), QByteArray("S8              "));
        QCOMPARE(TitleOf(8), QByteArray("S4              "));
        // A moved scene recalls from its file wherever it stands.
        Put(kInputFader, 3, 0, 10);
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(7, kInputFader, 0, 3, &value), 0);
        QCOMPARE(m_scenes->Recall(0, 0, 7, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), value);
        QCOMPARE(TitleOf(7), QByteArray("S3              "));
    }

    // A table that is no permutation keeping the read-only scenes in place is refused.
    void indexTableFromOutside()
    {
        std::uint8_t table[SceneIndexTable::kSizeBytes];
        SceneIndexTable::SetIdentity(table);
        SceneIndexTable::Swap(table, 10, 20, 1);
        QCOMPARE(m_scenes->SetLibIndexTable(reinterpret_cast<const std::uint16_t*>(table)), 0);
        QCOMPARE(m_scenes->RawNumber(10), std::uint16_t(20));
        std::uint8_t bad[SceneIndexTable::kSizeBytes];
        std::memcpy(bad, table, sizeof bad);
        SceneIndexTable::Set(bad, 30, 20); // 20 twice
        QCOMPARE(m_scenes->SetLibIndexTable(reinterpret_cast<const std::uint16_t*>(bad)), -1);
        SceneIndexTable::SetIdentity(bad);
        SceneIndexTable::Swap(bad, 1, 2, 1); // the initial scene moves
        QCOMPARE(m_scenes->SetLibIndexTable(reinterpret_cast<const std::uint16_t*>(bad)), -1);
        QCOMPARE(m_scenes->RawNumber(10), std::uint16_t(20));
    }

    // Recall, then recall of the undo scene: the state before comes back, and recalling the undo
    // scene again swaps the two states.
    void undoOfRecall()
    {
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        Put(kInputFader, 3, 0, 700);
        QCOMPARE(m_scenes->Recall(0, 0, 5, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);
        QCOMPARE(Number(kUndoKind), 1);
        QCOMPARE(Number(kUndoNumber), 5);
        QCOMPARE(m_scenes->Recall(0, 0, 0, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 700);
        QCOMPARE(Number(kUndoKind), 2);
        QCOMPARE(Number(kNumberLast), 0);
        // The state brought back was an edit of scene 5.
        QCOMPARE(Number(kEditFlag), 1);
        QCOMPARE(m_scenes->Recall(0, 0, 0, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);

        // Undoing the recall of another scene brings scene 5 back as it is stored: unedited.
        Put(kInputFader, 3, 0, 100);
        QCOMPARE(m_scenes->Store(0, 0, 6, kAll), 0);
        QCOMPARE(m_scenes->Recall(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->Recall(0, 0, 6, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 100);
        QCOMPARE(m_scenes->Recall(0, 0, 0, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);
        QCOMPARE(Number(kEditFlag), 0);
    }

    // Storing over a scene keeps the overwritten one as the undo scene; recalling it brings
    // that scene back into the edit buffer. A store into an empty entry leaves the undo scene.
    void undoOfStore()
    {
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QVERIFY(!m_scenes->FileStore()->HasData(0));
        Put(kInputFader, 3, 0, 700);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(Number(kUndoKind), 0);
        QCOMPARE(Number(kUndoNumber), 5);
        const std::vector<std::uint8_t> undo = File(0);
        QCOMPARE(undo.size(), std::size_t(kRecordBytes));
        QCOMPARE(m_scenes->Store(0, 0, 9, kAll), 0);
        QVERIFY(File(0) == undo);
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(5, kInputFader, 0, 3, &value), 0);
        QCOMPARE(value, 700);
        QCOMPARE(m_scenes->Recall(0, 0, 0, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);
    }

    // A full memory answers -15 and changes neither the entry nor the undo scene nor the
    // numbers.
    void memoryFull()
    {
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        const std::vector<std::uint8_t> scene = Compressed(5);
        // One free sector: no scene fits beside the sector every write must leave.
        LeaveFree(512);
        const std::vector<std::uint8_t> undo = File(0);
        const std::vector<std::uint8_t> old = File(5);
        const std::int32_t now = Number(kNumberNow);
        const std::int32_t undoKind = Number(kUndoKind);
        Put(kInputFader, 3, 0, 600);
        QCOMPARE(m_scenes->Store(0, 0, 11, kAll), int(kMemStatusMemoryFull));
        QVERIFY(!m_scenes->HasValidData(11));
        QCOMPARE(m_scenes->SetData(12, scene.data(), std::uint32_t(scene.size()), kAll, 0),
                 int(kMemStatusMemoryFull));
        QVERIFY(!m_scenes->HasValidData(12));
        QVERIFY(File(0) == undo);
        QVERIFY(File(5) == old);
        QCOMPARE(Number(kNumberNow), now);
        QCOMPARE(Number(kUndoKind), undoKind);
        // The scene's own sectors still hold a new version of it, and titles need no room.
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->SetTitle(5, "Full memory     ", kAll), 0);
        QCOMPARE(TitleOf(5), QByteArray("Full memory     "));
    }

    void protectionAndClear()
    {
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->SetProtect(5, 1, kAll), 0);
        QCOMPARE(m_scenes->GetProtect(5), 1);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), int(kMemStatusProtected));
        QCOMPARE(m_scenes->SetTitle(5, "Protected       ", kAll), int(kMemStatusProtected));
        QCOMPARE(m_scenes->Clear(5, kAll), int(kMemStatusProtected));
        QCOMPARE(m_scenes->SetProtect(5, 0, kAll), 0);
        QCOMPARE(m_scenes->GetProtect(5), 0);
        QCOMPARE(m_scenes->SetTitle(5, "Free again      ", kAll), 0);

        QCOMPARE(m_scenes->Clear(1, kAll), int(kMemStatusReadOnly));
        QCOMPARE(m_scenes->Clear(6, kAll), int(kMemStatusInvalidCheckSum));
        QCOMPARE(m_scenes->Clear(5, kAll), 0);
        QVERIFY(!m_scenes->HasValidData(5));
        QCOMPARE(TitleOf(5), QByteArray("[   No Data!   ]"));
        QCOMPARE(Number(kUndoKind), 3);
        QCOMPARE(Number(kUndoNumber), 5);
        // The cleared scene is the undo scene now.
        const std::vector<std::uint8_t> undo = File(0);
        QCOMPARE(undo.size(), std::size_t(kRecordBytes));
        QVERIFY(std::equal(undo.begin(), undo.begin() + 16, Title("Free again").begin()));
    }

    // In scene auto mode every store writes the scene's shadow too, and a recall of another
    // scene keeps the edits of the current one in its shadow.
    void sceneAutoModeShadows()
    {
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        Put(kSetupPreference, kPreferenceSceneAuto, 0, 1);
        QCOMPARE(Value(kSetupPreference, kPreferenceSceneAuto, 0), 1);
        QVERIFY(m_scenes->IsSceneAutoMode());
        QVERIFY(File(105) == File(5));
        QCOMPARE(m_scenes->Store(0, 0, 6, kAll), 0);
        QVERIFY(!File(106).empty());
        QVERIFY(File(106) == File(6));

        // Edit scene 6, recall scene 5 from its shadow: the edit is kept in 6's shadow.
        QCOMPARE(m_scenes->Recall(0, 0, 6, kAll), 0);
        Put(kInputFader, 3, 0, 650);
        E(kBackupMemoryScene)->SetIndParam(0, kEditFlag, 1, kAll);
        QCOMPARE(m_scenes->Recall(0, 0, 5, 0x1FFF), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 400);
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(6, kInputFader, 0, 3, &value), 0);
        QCOMPARE(value, 400);
        QVERIFY(File(106) != File(6));
        QCOMPARE(m_scenes->Recall(0, 0, 6, 0x1FFF), 0);
        QCOMPARE(Value(kInputFader, 3, 0), 650);
        QCOMPARE(Number(kEditFlag), 1);

        Put(kSetupPreference, kPreferenceSceneAuto, 0, 0);
        QVERIFY(File(105).empty());
        QVERIFY(File(106).empty());
    }

    // With preference 15 the initial scene brings every input fader that recall safe leaves
    // to the scene to 823.
    void initialSceneRaisesFaders()
    {
        Put(kInputFader, 3, 0, 100);
        Put(kInputFader, 4, 0, 100);
        Put(kSetupPreference, 15, 0, 1);
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(1, kInputFader, 0, 3, &value), 0);
        QCOMPARE(value, CSceneMemory::kInitialFaderLevel);
        // The initial scene's own recall safe is off: put it on for index 4 in the global
        // record, which preference 43 selects.
        Put(kGlobalRecallSafeEnable, 0, 0, 1);
        Put(kGlobalRecallSafeEnable, 0, 1, 1);
        Put(kGlobalRecallSafeIn, 4, 0, 1);
        Put(kSetupPreference, 43, 0, 1);
        QCOMPARE(m_scenes->Recall(0, 0, 1, kAll), 0);
        QCOMPARE(Value(kInputFader, 3, 0), CSceneMemory::kInitialFaderLevel);
        QCOMPARE(Value(kInputFader, 20, 0), CSceneMemory::kInitialFaderLevel);
        QCOMPARE(Value(kInputFader, 4, 0), 100);
        Put(kSetupPreference, 15, 0, 0);
        QCOMPARE(m_scenes->ExtractIndParam(1, kInputFader, 0, 3, &value), 0);
        QVERIFY(value != CSceneMemory::kInitialFaderLevel);
    }

    // The patch links of the edit buffer are stored with the scene, can be changed in the
    // stored scene without expanding it, and come back with a recall.
    void patchLinks()
    {
        m_scenes->SetCurrentInPatch(7);
        m_scenes->SetCurrentOutPatch(33);
        QCOMPARE(m_scenes->Store(0, 0, 9, kAll), 0);
        std::uint8_t in = 0;
        std::uint8_t out = 0;
        QCOMPARE(m_scenes->GetInPatch(9, &in), 0);
        QCOMPARE(m_scenes->GetOutPatch(9, &out), 0);
        QCOMPARE(int(in), 7);
        QCOMPARE(int(out), 33);
        QCOMPARE(m_scenes->SetInPatch(9, 34, kAll), int(kMemStatusOutOfRange));
        QCOMPARE(m_scenes->SetInPatch(1, 3, kAll), int(kMemStatusReadOnly));
        QCOMPARE(m_scenes->SetInPatch(10, 3, kAll), int(kMemStatusNotAvailable));
        QCOMPARE(m_scenes->SetInPatch(9, 12, kAll), 0);
        QCOMPARE(m_scenes->GetInPatch(9, &in), 0);
        QCOMPARE(int(in), 12);
        // The stored scene is still whole and expands.
        std::vector<std::uint8_t> record(CSceneMemory::kMinWorkSize);
        QCOMPARE(m_scenes->GetDataWithExpand(9, record.data(), nullptr), 0);
        QCOMPARE(int(CSceneMemory::GetInPatchFromBuffer(record.data())), 12);
        m_scenes->SetCurrentInPatch(0);
        m_scenes->SetCurrentOutPatch(0);
        m_scenes->Recall(0, 0, 9, kAll);
        QCOMPARE(int(m_scenes->GetCurrentInPatch()), 12);
        QCOMPARE(int(m_scenes->GetCurrentOutPatch()), 33);
    }

    // Every recall starts the registered fade procedures with its mask.
    void fadeProcedures()
    {
        static std::vector<std::uint32_t> calls;
        calls.clear();
        QCOMPARE(m_scenes->SetFadeTimeCallbackProc(4, nullptr), int(kMemStatusOutOfRange));
        QCOMPARE(
            m_scenes->SetFadeTimeCallbackProc(2, [](std::uint32_t mask) { calls.push_back(mask); }),
            0);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QVERIFY(calls.empty());
        QCOMPARE(m_scenes->Recall(0, 0, 5, 0x19), 0);
        QCOMPARE(calls, std::vector<std::uint32_t>{0x19});
    }

    // The value of a stored scene, and the next one without expanding it again.
    void extractFromStoredScene()
    {
        Put(kInputFader, 12, 0, 512);
        Put(kInputFader, 13, 0, 256);
        QCOMPARE(m_scenes->Store(0, 0, 30, kAll), 0);
        Put(kInputFader, 12, 0, 0);
        std::int32_t value = 0;
        QCOMPARE(m_scenes->ExtractIndParam(30, kInputFader, 0, 12, &value), 0);
        QCOMPARE(value, 512);
        QCOMPARE(m_scenes->ExtractIndParamCont(kInputFader, 0, 13, &value), 0);
        QCOMPARE(value, 256);
        // Another operation takes the buffer: nothing is answered from it any more.
        QCOMPARE(m_scenes->Store(0, 0, 31, kAll), 0);
        QCOMPARE(m_scenes->ExtractIndParamCont(kInputFader, 0, 13, &value),
                 int(kMemStatusNotAvailable));
        QCOMPARE(m_scenes->ExtractIndParam(32, kInputFader, 0, 12, &value),
                 int(kMemStatusInvalidCheckSum));
        QCOMPARE(m_scenes->ExtractIndParam(101, kInputFader, 0, 12, &value),
                 int(kMemStatusOutOfRange));
    }

    // Storing, clearing, sorting and importing scenes lose the global paste's undo; recalling
    // does not.
    void globalPasteUndoCleared()
    {
        static int clears = 0;
        clears = 0;
        m_scenes->SetGlobalPasteUndoClear([](void* context) { ++*static_cast<int*>(context); },
                                          &clears);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(clears, 1);
        QCOMPARE(m_scenes->Recall(0, 0, 5, kAll), 0);
        QCOMPARE(clears, 1);
        QCOMPARE(m_scenes->Store(0, 0, 6, kAll), 0);
        QCOMPARE(m_scenes->SortScene(5, 9, kAll), 0);
        QCOMPARE(clears, 3);
        const std::vector<std::uint8_t> data = Compressed(9);
        QCOMPARE(m_scenes->SetData(20, data.data(), std::uint32_t(data.size()), kAll, 0), 0);
        QCOMPARE(clears, 4);
        QCOMPARE(m_scenes->Clear(20, kAll), 0);
        QCOMPARE(clears, 5);
        m_scenes->SetGlobalPasteUndoClear(nullptr, nullptr);
    }

    // A power-on reset formats the memory file and puts the index table back: only the
    // initial scene is left, where it belongs.
    void powerOnResetFormats()
    {
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        QCOMPARE(m_scenes->SortScene(5, 20, kAll), 0);
        QVERIFY(m_scenes->FileStore()->HasData(0));
        m_memory->PowerOnReset();
        QCOMPARE(m_scenes->RawNumber(20), std::uint16_t(20));
        QCOMPARE(m_scenes->RawNumber(5), std::uint16_t(5));
        QVERIFY(m_scenes->HasValidData(1));
        for (std::uint16_t n = 0; n < CSceneMemory::kNumRawNumbers; ++n) {
            if (n != 1)
                QVERIFY2(!m_scenes->FileStore()->HasData(n), qPrintable(QString::number(n)));
        }
        QCOMPARE(m_scenes->FreeMemRatio(), 100u);
    }

    // A title shorter than 16 characters ends at its terminator: whatever the caller's buffer
    // holds behind it is not stored, and the title is padded with blanks, in the scene memory
    // and the effect library as in the gate library.
    void shortTitleIsPadded_data()
    {
        QTest::addColumn<int>("where");
        QTest::newRow("scene entry") << int(kSceneEntry);
        QTest::newRow("scene current") << int(kSceneCurrent);
        QTest::newRow("scene compressed buffer") << int(kSceneCompressed);
        QTest::newRow("effect current") << int(kEffectCurrent);
        QTest::newRow("effect entry") << int(kEffectEntry);
        QTest::newRow("gate current") << int(kGateCurrent);
        QTest::newRow("gate entry") << int(kGateEntry);
    }
    void shortTitleIsPadded()
    {
        QFETCH(int, where);
        // "Kick" and its terminator, then bytes of the caller's that are no part of the title.
        char buffer[40];
        std::memset(buffer, 'X', sizeof buffer);
        std::memcpy(buffer, "Kick", 5);
        CLibraryBase* effects = m_memory->GetLibraries()[6];
        CLibraryBase* gates = m_memory->GetLibraries()[2];
        char stored[17] = {};
        switch (Where(where)) {
        case kSceneEntry:
            QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
            QCOMPARE(m_scenes->SetTitle(5, buffer, kAll), 0);
            QCOMPARE(m_scenes->GetTitle(5, stored), 0);
            break;
        case kSceneCurrent:
            QCOMPARE(m_scenes->SetCurrentTitle(0, 0, buffer, kAll), 0);
            QCOMPARE(m_scenes->GetCurrentTitle(stored), 0);
            break;
        case kSceneCompressed: {
            QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
            std::vector<std::uint8_t> data = Compressed(5);
            QCOMPARE(m_scenes->SetTitleToCompressedBuffer(data.data(), std::uint32_t(data.size()),
                                                          buffer),
                     0);
            QCOMPARE(m_scenes->GetTitleFromCompressedBuffer(data.data(), stored), 0);
            break;
        }
        case kEffectCurrent:
            QCOMPARE(effects->SetCurrentTitle(0, 2, buffer, kAll), 0);
            QCOMPARE(effects->GetCurrentTitle(0, 2, stored), 0);
            break;
        case kEffectEntry:
            QCOMPARE(effects->Store(0, 2, 60, kAll), 0);
            QCOMPARE(effects->SetTitle(60, buffer, kAll), 0);
            QCOMPARE(effects->GetTitle(60, stored), 0);
            break;
        case kGateCurrent:
            QCOMPARE(gates->SetCurrentTitle(0, 0, buffer, kAll), 0);
            QCOMPARE(gates->GetCurrentTitle(stored), 0);
            break;
        case kGateEntry:
            QCOMPARE(gates->Store(0, 3, 40, kAll), 0);
            QCOMPARE(gates->SetTitle(40, buffer, kAll), 0);
            QCOMPARE(gates->GetTitle(40, stored), 0);
            break;
        }
        QCOMPARE(QByteArray(stored), QByteArray("Kick            "));
    }

    // A recall into a caller's image leaves the model untouched.
    void recallToBuffer()
    {
        Put(kInputFader, 3, 0, 400);
        QCOMPARE(m_scenes->Store(0, 0, 5, kAll), 0);
        Put(kInputFader, 3, 0, 700);
        std::vector<std::uint8_t> image = EditBuffer();
        const std::vector<std::uint8_t> before = EditBuffer();
        QCOMPARE(m_scenes->RecallToBuffer(0, 0, 5, image.data()), 0);
        QVERIFY(EditBuffer() == before);
        QVERIFY(image != before);
        QCOMPARE(m_scenes->RecallToBuffer(0, 0, 0, image.data()), int(kMemStatusOutOfRange));
        QCOMPARE(m_scenes->RecallToBuffer(0, 0, 9, image.data()), int(kMemStatusInvalidCheckSum));
    }
};

QTEST_GUILESS_MAIN(TestSceneLibrary)
#include "tst_scenelibrary.moc"
