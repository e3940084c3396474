#include "ElementNumbers.h"
#include "memory/CMemFile.h"
#include "memory/CMixerMemory.h"
#include "memory/CSceneMemory.h"
#include "memory/SceneFileStore.h"
#include "memory/SceneIndexTable.h"
#include "memory/SceneRecordFormat.h"
#include "model/CElement.h"
#include "model/ISceneShadow.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// The scene memory: its index table, the byte forms of a stored scene, and scene auto mode as the
// preference rule drives it.

namespace {

constexpr std::uint32_t kPreferenceSceneAuto = 17;
constexpr std::uint32_t kRecordBytes = 5544;
constexpr std::uint32_t kWorkBytes = 12032; // rounded up: 24 sectors kept for the undo scene
constexpr std::uint32_t kSector = 512;

std::vector<std::uint8_t> Bytes(std::uint32_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> data(size);
    for (std::uint32_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(seed + i * 7);
    return data;
}

// Scene memory stand-in for the preference rule.
class FakeShadow : public ISceneShadow
{
public:
    std::uint32_t ratio = 100;
    int copyResult = 0;
    int copies = 0;
    int frees = 0;

    std::uint32_t FreeMemRatio() override { return ratio; }
    int CopySceneShadow(std::uint8_t restore) override
    {
        if (restore == 0)
            ++copies;
        return copyResult;
    }
    int FreeShadow() override
    {
        ++frees;
        return 0;
    }
};

bool ReadOnlyBelowTwo(const void*, std::uint16_t entry)
{
    return entry <= 1;
}

std::vector<std::uint16_t> Values(const std::uint8_t* table)
{
    std::vector<std::uint16_t> values;
    for (std::uint16_t e = 0; e < SceneIndexTable::kNumEntries; ++e)
        values.push_back(SceneIndexTable::Get(table, e));
    return values;
}

std::vector<std::uint16_t> Identity()
{
    std::vector<std::uint16_t> values;
    for (std::uint16_t e = 0; e < SceneIndexTable::kNumEntries; ++e)
        values.push_back(e);
    return values;
}

// A compressed form of the current version with packed bytes (length field first) behind the
// header, finished with pad and checksum.
std::vector<std::uint8_t> Compressed(std::uint32_t unpackedLength, std::uint32_t packedBytes,
                                     std::uint16_t version = SceneRecordFormat::kCurrentVersion)
{
    std::vector<std::uint8_t> data(SceneRecordFormat::CompressedSize(packedBytes) + 8, 0xAA);
    for (std::uint32_t i = 0; i < 16; ++i)
        data[i] = 'A' + i;
    data[16] = static_cast<std::uint8_t>(version >> 8);
    data[17] = static_cast<std::uint8_t>(version);
    data[18] = 0;
    data[19] = 0;
    for (int i = 0; i < 4; ++i)
        data[20 + i] = static_cast<std::uint8_t>(unpackedLength >> (24 - 8 * i));
    data.resize(SceneRecordFormat::FinishCompressed(data.data(), packedBytes));
    return data;
}

} // namespace

class TestSceneMemory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    std::unique_ptr<CMemFile> m_files;
    std::unique_ptr<SceneFileStore> m_store;
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(kWorkBytes);

    int Write(std::uint16_t file, const std::vector<std::uint8_t>& data)
    {
        std::uint32_t size = std::uint32_t(data.size());
        return m_store->WriteIfSpaceAvailable(file, &size, data.data());
    }
    std::vector<std::uint8_t> Contents(std::uint16_t file)
    {
        std::uint32_t size = 0;
        if (m_store->Read(file, &size, m_buffer.data(), kWorkBytes) != 0)
            return {};
        return std::vector<std::uint8_t>(m_buffer.begin(), m_buffer.begin() + size);
    }
    // Fills file 60 until free bytes beyond the undo reserve are left.
    void LeaveFree(std::uint32_t bytes)
    {
        const std::uint32_t reserve = 24 * kSector;
        const std::uint32_t filler = m_store->FreeMem() - reserve - bytes;
        QCOMPARE(Write(60, Bytes(filler, 9)), 0);
        QCOMPARE(m_store->FreeMemExceptUndo(), bytes);
    }
    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    void WritePreference(std::int32_t value)
    {
        E(kSetupPreference)->SetIndParam(kPreferenceSceneAuto, 0, value, CElement::kAllDirtyKinds);
    }
    std::int32_t Preference() const
    {
        return E(kSetupPreference)->GetIndParam(kPreferenceSceneAuto, 0);
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_files = std::make_unique<CMemFile>(m_memory.get());
        m_files->Initialize(512, 1026, 201, 1);
        m_store = std::make_unique<SceneFileStore>(m_files.get(), kWorkBytes);
    }
    void cleanup()
    {
        m_store.reset();
        m_files.reset();
        m_memory.reset();
    }

    // A write that does not fit answers -1005 and leaves the file as it was.
    void fullStoreLeavesFile()
    {
        const std::vector<std::uint8_t> old = Bytes(300, 1);
        QCOMPARE(Write(5, old), 0);
        LeaveFree(kSector);
        // Two sectors need more than the free one and the file's own one.
        QCOMPARE(Write(5, Bytes(2 * kSector, 2)), -1005);
        QCOMPARE(Contents(5), old);
        // One sector fits in the file's own.
        const std::vector<std::uint8_t> next = Bytes(kSector - 1, 3);
        QCOMPARE(Write(5, next), 0);
        QCOMPARE(Contents(5), next);
    }

    void undoSceneAlwaysFits()
    {
        // A write must leave at least a sector free, so one free sector holds no scene.
        LeaveFree(kSector);
        QCOMPARE(Write(7, Bytes(10, 1)), -1005);
        QCOMPARE(Write(0, Bytes(kRecordBytes, 1)), 0);
        QCOMPARE(Contents(0), Bytes(kRecordBytes, 1));
    }

    // In scene auto mode a scene needs room for itself and its shadow.
    void memoryAvailable_data()
    {
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("result");

        // 4 free sectors beyond the undo reserve.
        QTest::newRow("three sectors") << 5 << false << 3 * 512 << 0;
        QTest::newRow("four sectors") << 5 << false << 4 * 512 << -15;
        QTest::newRow("auto: one sector twice") << 5 << true << 512 << 0;
        QTest::newRow("auto: two sectors twice") << 5 << true << 2 * 512 << -15;
        QTest::newRow("shadow alone") << 105 << true << 3 * 512 << 0;
        QTest::newRow("undo scene has no shadow") << 0 << true << 3 * 512 << 0;
        QTest::newRow("file out of range") << 201 << false << 1 << -1;
    }
    void memoryAvailable()
    {
        QFETCH(int, file);
        QFETCH(bool, autoMode);
        QFETCH(int, size);
        QFETCH(int, result);

        LeaveFree(4 * kSector);
        QCOMPARE(m_store->CheckMemoryAvailable(std::uint16_t(file), std::uint32_t(size), autoMode),
                 result);
    }

    // A shadow that cannot be written in scene auto mode leaves the scene stored before in its
    // file (it used to be cleared, losing both scenes).
    void failedShadowKeepsPreviousScene_data()
    {
        QTest::addColumn<bool>("hadScene");
        QTest::newRow("scene stored before") << true;
        QTest::newRow("empty before") << false;
    }
    void failedShadowKeepsPreviousScene()
    {
        QFETCH(bool, hadScene);
        const std::vector<std::uint8_t> old = Bytes(100, 4);
        if (hadScene)
            QCOMPARE(Write(5, old), 0);
        // Room for the new scene in its file, none left for its shadow.
        LeaveFree(2 * kSector - (hadScene ? kSector : 0));
        const std::vector<std::uint8_t> next = Bytes(600, 5);
        QCOMPARE(m_store->WriteSceneWithShadow(5, std::uint32_t(next.size()), next.data(), true,
                                               m_buffer.data(), kWorkBytes),
                 -1005);
        QCOMPARE(Contents(5), hadScene ? old : std::vector<std::uint8_t>{});
        QVERIFY(!m_store->HasData(105));
    }

    void shadowsCopiedAndFreed()
    {
        QCOMPARE(Write(3, Bytes(40, 1)), 0);
        QCOMPARE(Write(9, Bytes(700, 2)), 0);
        QCOMPARE(m_store->CopyShadows(false, m_buffer.data(), kWorkBytes), 0);
        QCOMPARE(Contents(103), Bytes(40, 1));
        QCOMPARE(Contents(109), Bytes(700, 2));
        QVERIFY(!m_store->HasData(104));
        QCOMPARE(Write(103, Bytes(50, 3)), 0);
        QCOMPARE(m_store->CopyShadows(true, m_buffer.data(), kWorkBytes), 0);
        QCOMPARE(Contents(3), Bytes(50, 3));
        QCOMPARE(m_store->FreeShadows(), 0);
        QVERIFY(!m_store->HasData(103));
        QVERIFY(!m_store->HasData(109));
        QCOMPARE(Contents(9), Bytes(700, 2));
    }

    // Moves and swaps permute the index values; refusals leave the table as it was.
    void indexTable_data()
    {
        QTest::addColumn<bool>("swap");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("changed"); // position, value pairs

        // Scene 3 moved to position 7: the scenes 4..7 move up by one.
        QTest::newRow("sort 3 to 7")
            << false << 3 << 8 << 1 << 0 << QList<int>{3, 4, 4, 5, 5, 6, 6, 7, 7, 3};
        QTest::newRow("sort 7 to 3")
            << false << 7 << 3 << 1 << 0 << QList<int>{3, 7, 4, 3, 5, 4, 6, 5, 7, 6};
        QTest::newRow("block of two to the end")
            << false << 98 << 101 << 2 << 0 << QList<int>{98, 100, 99, 98, 100, 99};
        QTest::newRow("swap blocks")
            << true << 2 << 10 << 2 << 0 << QList<int>{2, 10, 3, 11, 10, 2, 11, 3};
        QTest::newRow("same place") << false << 5 << 5 << 1 << -1 << QList<int>{};
        QTest::newRow("empty block") << true << 5 << 9 << 0 << -1 << QList<int>{};
        QTest::newRow("block past the end") << false << 100 << 3 << 2 << -1 << QList<int>{};
        QTest::newRow("swap past the end") << true << 3 << 100 << 2 << -1 << QList<int>{};
        QTest::newRow("insert into itself") << false << 4 << 6 << 3 << -1 << QList<int>{};
        QTest::newRow("overlapping swap") << true << 4 << 6 << 3 << -1 << QList<int>{};
        QTest::newRow("initial scene moved") << false << 1 << 5 << 1 << -5 << QList<int>{};
        QTest::newRow("move over the initial scene") << false << 5 << 0 << 1 << -5 << QList<int>{};
        QTest::newRow("swap with the undo scene") << true << 0 << 7 << 1 << -5 << QList<int>{};
    }
    void indexTable()
    {
        QFETCH(bool, swap);
        QFETCH(int, source);
        QFETCH(int, destination);
        QFETCH(int, count);
        QFETCH(int, result);
        QFETCH(QList<int>, changed);

        std::array<std::uint8_t, SceneIndexTable::kSizeBytes> table{};
        SceneIndexTable::SetIdentity(table.data());
        const auto s = static_cast<std::uint16_t>(source);
        const auto d = static_cast<std::uint16_t>(destination);
        const auto n = static_cast<std::uint16_t>(count);
        const int answer =
            SceneIndexTable::CheckCondition(s, d, n, swap, ReadOnlyBelowTwo, nullptr);
        QCOMPARE(answer, result);
        if (answer == 0) {
            if (swap)
                SceneIndexTable::Swap(table.data(), s, d, n);
            else
                SceneIndexTable::Insert(table.data(), s, d, n);
        }
        std::vector<std::uint16_t> expected = Identity();
        for (int i = 0; i < changed.size(); i += 2)
            expected[changed[i]] = static_cast<std::uint16_t>(changed[i + 1]);
        QCOMPARE(Values(table.data()), expected);
    }

    // The word at bytes 18-19 carries the output patch in bits 0-6, the attribute in bits 8-9
    // and the input patch in bit 7 (its bit 0) and bits 10-15 (its bits 1-6).
    void patchLinks_data()
    {
        QTest::addColumn<int>("inPatch");
        QTest::addColumn<int>("outPatch");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("byte18");
        QTest::addColumn<int>("byte19");

        QTest::newRow("none") << 0 << 0 << 0 << 0x00 << 0x00;
        QTest::newRow("odd input patch") << 1 << 0 << 0 << 0x00 << 0x80;
        QTest::newRow("highest patches, protected") << 33 << 33 << 1 << 0x41 << 0xA1;
        QTest::newRow("even input patch") << 2 << 5 << 0 << 0x04 << 0x05;
    }
    void patchLinks()
    {
        QFETCH(int, inPatch);
        QFETCH(int, outPatch);
        QFETCH(int, attribute);
        QFETCH(int, byte18);
        QFETCH(int, byte19);

        std::array<std::uint8_t, 24> record{};
        SceneRecordFormat::SetAttribute(record.data(), static_cast<std::uint8_t>(attribute));
        SceneRecordFormat::SetInPatch(record.data(), static_cast<std::uint8_t>(inPatch));
        SceneRecordFormat::SetOutPatch(record.data(), static_cast<std::uint8_t>(outPatch));
        QCOMPARE(int{record[18]}, byte18);
        QCOMPARE(int{record[19]}, byte19);
        QCOMPARE(int{SceneRecordFormat::GetInPatch(record.data())}, inPatch);
        QCOMPARE(int{SceneRecordFormat::GetOutPatch(record.data())}, outPatch);
        QCOMPARE(int{SceneRecordFormat::GetAttribute(record.data())}, attribute);
    }

    void linkAboveLastPatchReadsAsNone()
    {
        std::array<std::uint8_t, 24> record{};
        record[18] = 0x44; // input patch bits 1-6 = 17, bit 0 below
        record[19] = 0xA2; // input bit 0 set: input 35; output 34
        QCOMPARE(int{SceneRecordFormat::GetInPatch(record.data())}, 0);
        QCOMPARE(int{SceneRecordFormat::GetOutPatch(record.data())}, 0);
    }

    void oddPackedLengthCarriesPadByte()
    {
        const std::vector<std::uint8_t> odd = Compressed(kRecordBytes - 22, 7);
        QCOMPARE(odd.size(), std::size_t{20 + 7 + 1 + 2});
        QCOMPARE(int{odd[27]}, 0);
        QVERIFY(SceneRecordFormat::CheckCheckSum(odd.data(), std::uint32_t(odd.size())));
        const std::vector<std::uint8_t> even = Compressed(kRecordBytes - 22, 8);
        QCOMPARE(even.size(), std::size_t{20 + 8 + 2});
    }

    // The initial scene holds the state it was stored from, however often the same power-on
    // state was stored before, and a reset stores the power-on state again.
    void initialSceneFollowsWhatIsStored()
    {
        CSceneMemory* scenes = m_memory->GetSceneMemory();
        QVERIFY(scenes);
        const std::int32_t powerOn = E(kInputFader)->GetIndParam(3, 0);
        const std::int32_t moved = powerOn == 600 ? 601 : 600;
        auto storeInitial = [&] {
            scenes->ForceWriteEnable(1);
            QCOMPARE(scenes->Store(0, 0, CSceneMemory::kInitialScene, CElement::kAllDirtyKinds), 0);
            scenes->ForceWriteEnable(0);
        };
        auto recalledFader = [&] {
            E(kInputFader)->SetIndParam(3, 0, 77, CElement::kAllDirtyKinds);
            if (scenes->Recall(0, 0, CSceneMemory::kInitialScene, CElement::kAllDirtyKinds) != 0)
                return std::int32_t(-1);
            return E(kInputFader)->GetIndParam(3, 0);
        };
        for (int round = 0; round < 2; ++round) {
            m_memory->PowerOnReset();
            QCOMPARE(recalledFader(), powerOn);
            m_memory->PowerOnReset();
            E(kInputFader)->SetIndParam(3, 0, moved, CElement::kAllDirtyKinds);
            storeInitial();
            QCOMPARE(recalledFader(), moved);
        }
    }

    // A stored scene is checked whole before anything is expanded; it may expand only into the
    // block the caller gives, not into whatever the work buffer would hold.
    void damagedScenesRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");

        QTest::newRow("sound, into a record block") << 0 << 5544 << 0;
        QTest::newRow("bad checksum") << 1 << 5544 << -2;
        QTest::newRow("unknown version") << 2 << 5544 << -9;
        QTest::newRow("truncated") << 3 << 5544 << -6;
        QTest::newRow("longer than the caller's block") << 4 << 5544 << -1;
        QTest::newRow("longer, into a work-sized block") << 4 << 12032 << -6;
        QTest::newRow("shorter than a record") << 5 << 12032 << -6;
    }
    void damagedScenesRefused()
    {
        QFETCH(int, damage);
        QFETCH(int, capacity);
        QFETCH(int, result);

        std::uint32_t unpacked = kRecordBytes - 22;
        std::uint16_t version = SceneRecordFormat::kCurrentVersion;
        if (damage == 2)
            version = 8;
        if (damage == 4)
            unpacked = 12032 - 22; // fits the work buffer, not a 5,544-byte block
        if (damage == 5)
            unpacked = 100;
        std::vector<std::uint8_t> data = Compressed(unpacked, 40, version);
        if (damage == 1)
            data[30] ^= 0x01;
        std::uint32_t size = std::uint32_t(data.size());
        if (damage == 3)
            size = 24;
        QCOMPARE(SceneRecordFormat::CheckCompressed(data.data(), size, std::uint32_t(capacity),
                                                    kRecordBytes),
                 result);
    }

    // A record from the console's own data, changed, compresses and expands back to itself;
    // expanding is bounded by the block the caller hands in.
    void compressRoundTrip()
    {
        CElement* fader = E(kInputFader);
        fader->SetIndParam(3, 0, 500, CElement::kAllDirtyKinds);
        std::vector<std::uint8_t> record(m_memory->GetSceneBaseAddress(),
                                         m_memory->GetSceneBaseAddress() + kRecordBytes);
        SceneRecordFormat::SetInPatch(record.data(), 7);
        SceneRecordFormat::SetCheckSum(record.data(), kRecordBytes);
        std::vector<std::uint8_t> compressed(kWorkBytes);
        const std::int32_t size =
            SceneRecordFormat::Compress(record.data(), kRecordBytes, compressed.data(), kWorkBytes);
        QVERIFY(size > 0 && size < std::int32_t(kRecordBytes));
        QVERIFY(std::equal(record.begin(), record.begin() + 20, compressed.begin()));

        std::vector<std::uint8_t> block(kRecordBytes, 0xEE);
        QCOMPARE(SceneRecordFormat::Expand(compressed.data(), std::uint32_t(size), block.data(),
                                           kRecordBytes, kRecordBytes),
                 0);
        QCOMPARE(block, record);
        QCOMPARE(int{SceneRecordFormat::GetInPatch(block.data())}, 7);

        // One byte short of a record: refused before anything is written.
        std::vector<std::uint8_t> small(kRecordBytes - 1, 0xEE);
        QCOMPARE(SceneRecordFormat::Expand(compressed.data(), std::uint32_t(size), small.data(),
                                           kRecordBytes - 1, kRecordBytes),
                 -1);
        QVERIFY(std::all_of(small.begin(), small.end(), [](std::uint8_t b) { return b == 0xEE; }));
    }

    // Preference 17 switched on copies every scene into its shadow while enough scene memory is
    // free, and is refused otherwise; switched off it frees the shadows.
    void sceneAutoModeThroughTheRule_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("copyResult");
        QTest::addColumn<int>("preference");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("frees");

        QTest::newRow("half free") << 50 << 0 << 1 << 1 << 0;
        QTest::newRow("49 percent free") << 49 << 0 << 0 << 0 << 0;
        QTest::newRow("copy fails") << 80 << -15 << 0 << 1 << 1;
    }
    void sceneAutoModeThroughTheRule()
    {
        QFETCH(int, ratio);
        QFETCH(int, copyResult);
        QFETCH(int, preference);
        QFETCH(int, copies);
        QFETCH(int, frees);

        FakeShadow shadow;
        shadow.ratio = std::uint32_t(ratio);
        shadow.copyResult = copyResult;
        m_memory->SetSceneShadow(&shadow);
        WritePreference(1);
        QCOMPARE(Preference(), preference);
        QCOMPARE(shadow.copies, copies);
        QCOMPARE(shadow.frees, frees);
        m_memory->SetSceneShadow(nullptr);
    }

    void sceneAutoModeOffFreesShadows()
    {
        FakeShadow shadow;
        m_memory->SetSceneShadow(&shadow);
        WritePreference(1);
        QCOMPARE(Preference(), 1);
        WritePreference(0);
        QCOMPARE(Preference(), 0);
        QCOMPARE(shadow.frees, 1);
        m_memory->SetSceneShadow(nullptr);
    }

    void sceneAutoModeWithoutSceneMemory()
    {
        // The console memory's own scene memory registers itself; a memory without one has
        // no shadow.
        QVERIFY(m_memory->GetSceneShadow() != nullptr);
        m_memory->SetSceneShadow(nullptr);
        WritePreference(1);
        QCOMPARE(Preference(), 1);
        WritePreference(0);
        QCOMPARE(Preference(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSceneMemory)
#include "tst_scenememory.moc"
