/*
 * Drives the library disks through their public calls and compares what comes back with known
 * items, bytes and signals. Each test slot builds its own objects, so no state passes from one
 * test to another and slots may be reordered. The helpers form a loop: MakeDisks gives a fresh
 * set, the Write helpers turn disks into bytes, the Read helpers feed bytes back, and Encode and
 * Decode do the same work without the disks, so each direction can be checked on its own. Take
 * freezes the whole state for before-and-after comparison. Most calls act on the current disk, so
 * a test has to select one before it sets, reads or compares items.
 */
#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "memory/ExternalUndoObject.h"
#include "memory/LibItemData.h"
#include "memory/LibraryDisk.h"
#include "memory/LibraryDiskData.h"
#include "memory/SmtRecords.h"
#include "memory/UndoMacro.h"

#include <QBuffer>
#include <QDataStream>
#include <QSignalSpy>
#include <QVariantMap>
#include <QtTest>

#include <memory>
#include <vector>

// The library disks of the library window: the items each kind holds, saving and loading them
// as containers, the two-step undo, refused files and items too short for a change in place.

namespace {

// As the library window creates them.
constexpr int kDiskIds[] = {0, 1, 2, 3, 4, 7, 8, 6, 5, 11};
// Runs parallel to kDiskIds: entry i is the item count of the disk with id kDiskIds[i]. Adding or
// moving a disk means changing both arrays, kNumDisks, the index constants and the rows of
// freshDisksHoldTheirDefaults_data together.
constexpr int kItemCounts[] = {99, 127, 124, 92, 160, 32, 32, 84, 0, 0};
constexpr int kNumDisks = 10;
constexpr unsigned kSceneIndex = 0;
constexpr unsigned kGateIndex = 2;
constexpr unsigned kEqIndex = 4;
constexpr unsigned kEffectIndex = 7;
// Ids go to setCurrentDisk, indexes to setCurrentDiskInternal. For EQ and gate both numbers happen
// to be equal, but they are not interchangeable: index 7 has id 6, and index 5 has id 7.
constexpr int kEqId = 4;
constexpr int kGateId = 2;
constexpr std::uint8_t kEqCategory = 0x31;
constexpr std::uint8_t kGateCategory = 0x32;
constexpr std::uint8_t kEffectCategory = 0x34;

// The length is given because a QByteArray built from the bare literal would stop before the zero:
// 16 characters of text plus the zero make 17, the size a default item reports.
const QByteArray kDefault("[   No Data!   ]", 17); // with its terminating zero

// An item of a library record's length: a title and a pattern that tells items apart.
QByteArray Item(char seed, int size = 40)
{
    QByteArray item(size, '\0');
    // Byte i is seed + i, so items with different seeds differ at every position, and a shifted or
    // shortened copy is noticed as well.
    for (int i = 0; i < size; ++i)
        item[i] = char(seed + i);
    return item;
}

std::unique_ptr<LibraryDiskData> MakeDisks()
{
    return std::make_unique<LibraryDiskData>(kNumDisks, kItemCounts, kDiskIds);
}

// Reads from the current disk. An index without an item gives an empty array instead of a crash,
// which then fails the comparison with the expected item.
QByteArray ItemOf(const LibraryDiskData& data, unsigned index)
{
    const char* bytes = data.getItemData(index);
    return bytes ? QByteArray(bytes, data.getItemSize(index)) : QByteArray();
}

// Every item of every disk with its valid flag, and the current disk: what a refused file must
// leave.
struct Snapshot
{
    // Part of the comparison, so a test that switches disks must switch back before it compares
    // two snapshots.
    int current;
    std::vector<std::vector<QByteArray>> items;
    bool operator==(const Snapshot& other) const
    {
        return current == other.current && items == other.items;
    }
};

// Reaches the disks through disk(d) rather than by selecting them, so taking a snapshot does not
// alter the current disk it records.
Snapshot Take(LibraryDiskData& data)
{
    Snapshot snapshot{data.currentDiskIndex(), {}};
    for (int d = 0; d < data.numDisks(); ++d) {
        std::vector<QByteArray> items;
        // The trailing sign keeps the valid flag in the comparison: a valid item that held the
        // default text would otherwise look the same as an empty one.
        for (const auto& item : data.disk(unsigned(d))->items())
            items.push_back(QByteArray(item->data(), item->size()) + (item->isValid() ? "+" : "-"));
        snapshot.items.push_back(items);
    }
    return snapshot;
}

struct Encoded
{
    std::uint8_t category;
    std::uint16_t number;
    QByteArray bytes;
};

// Builds a container with the given root category, which may be one kind or kSmtDirectory for a
// mix of kinds. A refused Start gives an empty array. The result is a deep copy, since the block
// belongs to the encoder, which ends with this function.
QByteArray Encode(std::uint8_t root, const std::vector<Encoded>& items)
{
    CSmtDataEncoder encoder;
    if (!encoder.Start(kSmtFileType, root))
        return QByteArray();
    for (const Encoded& item : items)
        encoder.SetData(item.category, item.number, item.bytes.constData(),
                        std::uint32_t(item.bytes.size()));
    std::uint32_t size = 0;
    const std::uint8_t* block = encoder.End(&size);
    return QByteArray(reinterpret_cast<const char*>(block), qsizetype(size));
}

std::vector<Encoded> Decode(const QByteArray& block)
{
    std::vector<Encoded> items;
    CSmtDataDecoder decoder;
    if (!decoder.Start(kSmtFileType, block.constData(), std::uint32_t(block.size()), 0))
        return items;
    std::uint16_t category = 0, number = 0;
    std::uint32_t size = 0;
    // Null from GetData ends the loop, and a block refused by Start gives an empty list. Callers
    // therefore compare the number of items before they index into the list.
    while (const std::uint8_t* bytes = decoder.GetData(&category, &number, &size))
        items.push_back({std::uint8_t(category), number,
                         QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size))});
    return items;
}

// The stream writes into bytes through the buffer, so the array is complete as soon as the call
// returns.
QByteArray WriteCurrent(LibraryDiskData& data)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    data.WriteCurrentDisk(stream);
    return bytes;
}

QByteArray WriteAll(LibraryDiskData& data)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    data.WriteAllDisks(stream);
    return bytes;
}

// Takes the array by value because QBuffer needs a pointer to one it could modify. The caller's
// file stays unchanged and can be read again.
bool ReadCurrent(LibraryDiskData& data, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    return data.ReadCurrentDisk(stream);
}

bool ReadAll(LibraryDiskData& data, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    return data.ReadAllDisks(stream);
}

// Overwrites four bytes with the most significant first: 0x10000 becomes 00 01 00 00. The block
// must reach at least to at + 3.
void Put32(QByteArray& block, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. A failed QCOMPARE or QVERIFY returns from the
// function it stands in, so the steps after it are not run for that row.
class TestLibraryDiskData : public QObject
{
    Q_OBJECT

private slots:
    void freshDisksHoldTheirDefaults_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("diskId");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("category");
        // The count of read-only entries is also the offset between an item's index and its number
        // in a file: with 41 for EQ, index 0 is number 41 and index 159 is number 200.
        QTest::addColumn<int>("readOnly");
        QTest::newRow("scene") << 0 << 0 << 99 << 0x10 << 1;
        QTest::newRow("channel") << 1 << 1 << 127 << 0x35 << 2;
        QTest::newRow("gate") << 2 << 2 << 124 << 0x32 << 5;
        QTest::newRow("comp") << 3 << 3 << 92 << 0x33 << 37;
        QTest::newRow("EQ") << 4 << 4 << 160 << 0x31 << 41;
        QTest::newRow("input patch") << 5 << 7 << 32 << 0x37 << 1;
        QTest::newRow("output patch") << 6 << 8 << 32 << 0x38 << 1;
        QTest::newRow("effect") << 7 << 6 << 84 << 0x34 << 45;
        QTest::newRow("no entries") << 8 << 5 << 0 << 0x36 << 1;
        QTest::newRow("automix") << 9 << 11 << 0 << 0x20 << 1;
    }
    void freshDisksHoldTheirDefaults()
    {
        QFETCH(int, index);
        auto data = MakeDisks();
        QCOMPARE(data->numDisks(), kNumDisks);
        QCOMPARE(data->currentDiskIndex(), 0);
        data->setCurrentDiskInternal(unsigned(index));
        QCOMPARE(data->currentDiskIndex(), index);
        QTEST(data->currentDisk()->diskId(), "diskId");
        QTEST(int(data->currentDisk()->items().size()), "items");
        QTEST(data->currentDisk()->libCatId(), "category");
        QTEST(data->getCurrentNumReadOnly(), "readOnly");
        QCOMPARE(data->getCurrentDisplayName(), QStringLiteral("No File"));
        QVERIFY(data->getCurrentFilename().isNull());
        QFETCH(int, items);
        for (int i = 0; i < items; ++i) {
            QVERIFY(!data->isValidItem(unsigned(i)));
            QCOMPARE(ItemOf(*data, unsigned(i)), kDefault);
        }
        // The first index past the end. For the two disks without items this is index 0, so they
        // check the same bound.
        QVERIFY(data->getItem(unsigned(items)) == nullptr);
        QCOMPARE(data->getItemSize(unsigned(items)), 0);
        QVERIFY(data->getItemData(unsigned(items)) == nullptr);
    }

    // These ids do not appear in kDiskIds. A disk can still be built for them, and the lookups by
    // kind answer 0.
    void disksWithoutKind()
    {
        QCOMPARE(LibraryDisk(9).libCatId(), 0);
        QCOMPARE(LibraryDisk(10).numReadOnly(), 0);
        QCOMPARE(LibraryDisk(12).libCatId(), 0);
    }

    void largeItemsHoldAnAutomixHeader()
    {
        const int counts[] = {2};
        const int ids[] = {11};
        LibraryDiskData data(1, counts, ids);
        const LibItemData* item = data.getItem(1);
        QVERIFY(item && item->isLarge() && !item->isValid());
        QCOMPARE(item->size(), 1024);
        // In a large item the default text starts at byte 40, behind the header, while in a small
        // one it starts at byte 0.
        QCOMPARE(QByteArray(item->data() + 40, 17), kDefault);
        // Set and reset, it is the large default again.
        data.setItemData(1, "abc", 3);
        QCOMPARE(data.getItemSize(1), 3);
        data.setItemData(1, nullptr, 0);
        QCOMPARE(data.getItemSize(1), 1024);
        QVERIFY(!data.isValidItem(1));
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::newRow("path") << QStringLiteral("/Users/mix/libs/scene1")
                              << QStringLiteral("scene1");
        QTest::newRow("no slash") << QStringLiteral("eqfile") << QStringLiteral("eqfile");
        QTest::newRow("null") << QString() << QStringLiteral("No File");
    }
    void displayNames()
    {
        QFETCH(QString, name);
        auto data = MakeDisks();
        // Set first so that the null row shows a name being cleared, not one that was never set.
        data->setCurrentFilename(QStringLiteral("/first/name"));
        data->setCurrentFilename(name);
        QCOMPARE(data->getCurrentFilename(), name);
        QTEST(data->getCurrentDisplayName(), "display");
        // The file name belongs to a disk, so another disk still shows that it has none.
        data->setCurrentDiskInternal(1);
        QCOMPARE(data->getCurrentDisplayName(), QStringLiteral("No File"));
    }

    void itemsAreHeldPerKind()
    {
        auto data = MakeDisks();
        data->setCurrentDisk(kEqId);
        QCOMPARE(data->currentDiskIndex(), int(kEqIndex));
        QSignalSpy changed(data.get(), &LibraryDiskData::dataChanged);
        data->setItemData(3, Item('e').constData(), 40);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QVERIFY(data->isValidItem(3));
        QCOMPARE(ItemOf(*data, 3), Item('e'));

        data->setCurrentDisk(kGateId);
        QVERIFY(!data->isValidItem(3));
        data->setItemData(3, Item('g').constData(), 40);
        // Gate item 3 was written in between, so finding 'e' here shows that the same index on two
        // disks means two separate items.
        QVERIFY(data->setCurrentDiskByCatId(kEqCategory));
        QCOMPARE(ItemOf(*data, 3), Item('e'));
        QVERIFY(!data->setCurrentDiskByCatId(0x45));
        QCOMPARE(data->currentDiskIndex(), int(kEqIndex));
        // An unknown disk id leaves the current disk.
        data->setCurrentDisk(42);
        QCOMPARE(data->currentDiskIndex(), int(kEqIndex));

        // Erasing puts the current disk's items back to their defaults only.
        data->eraseCurrentDisk();
        QVERIFY(!data->isValidItem(3));
        QCOMPARE(ItemOf(*data, 3), kDefault);
        data->setCurrentDiskInternal(kGateIndex);
        QCOMPARE(ItemOf(*data, 3), Item('g'));

        // No item, no change.
        data->setItemData(124, Item('x').constData(), 40);
        QVERIFY(data->getRawItemDataForWrite(124) == nullptr);
        QCOMPARE(changed.count(), 2);
    }

    void freshSceneDiskWritesAnEmptyContainer()
    {
        auto data = MakeDisks();
        const QByteArray file = WriteCurrent(*data);
        // An item that is not valid is not written, so 99 empty scenes leave just the 24-byte
        // header with an entry count of 0.
        QCOMPARE(file.size(), 24);
        CSmtDataDecoder decoder;
        QVERIFY(decoder.Start(kSmtFileType, file.constData(), 24, 0));
        QCOMPARE(decoder.Category(), std::uint8_t(0x10));
        QCOMPARE(decoder.NumEntries(), std::uint16_t(0));
        QCOMPARE(decoder.FileType(), kSmtFileType);
    }

    void saveAndLoadACurrentDisk()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        data->setItemData(0, Item('a').constData(), 40);
        // One byte longer than its neighbours, so the length has to survive the round trip per
        // item; an odd length also shows that no padding is counted as data.
        data->setItemData(5, Item('b', 41).constData(), 41);
        data->setItemData(159, Item('c').constData(), 40);
        const QByteArray file = WriteCurrent(*data);
        const std::vector<Encoded> items = Decode(file);
        QCOMPARE(items.size(), std::size_t(3));
        QCOMPARE(items[0].category, kEqCategory);
        QCOMPARE(items[0].number, std::uint16_t(41));
        // Number = index + 41 read-only entries: 5 + 41 = 46, and likewise 0 gives 41 and 159
        // gives 200.
        QCOMPARE(items[1].number, std::uint16_t(46));
        QCOMPARE(items[1].bytes, Item('b', 41));
        QCOMPARE(items[2].number, std::uint16_t(200));

        auto loaded = MakeDisks();
        loaded->setCurrentDiskInternal(kEqIndex);
        loaded->setItemData(7, Item('k').constData(), 40); // not in the file: kept
        // Drops the step that setItemData has just recorded. Without this, hasUndo would be true
        // below whether or not loading recorded anything. The spy is created after the change for
        // the same reason.
        loaded->flushUndos();
        QSignalSpy changed(loaded.get(), &LibraryDiskData::dataChanged);
        QVERIFY(ReadCurrent(*loaded, file));
        QCOMPARE(ItemOf(*loaded, 0), Item('a'));
        QCOMPARE(ItemOf(*loaded, 5), Item('b', 41));
        QCOMPARE(ItemOf(*loaded, 159), Item('c'));
        QCOMPARE(ItemOf(*loaded, 7), Item('k'));
        QVERIFY(!loaded->isValidItem(1));
        // Loading records no undo step and tells nobody.
        QVERIFY(!loaded->hasUndo());
        QCOMPARE(changed.count(), 0);
    }

    // An item whose number has no place on the disk is passed over, and the read still succeeds
    // with the remaining items. For EQ, 40 lies just below index 0, which is number 41.
    void numbersOutsideTheDiskAreSkipped()
    {
        const QByteArray file =
            Encode(kEqCategory, {{kEqCategory, 40, Item('r')}, {kEqCategory, 41, Item('s')}});
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        const Snapshot before = Take(*data);
        QVERIFY(ReadCurrent(*data, file));
        QCOMPARE(ItemOf(*data, 0), Item('s'));
        // Number 40 is a read-only entry of the console: nothing else changed.
        data->setItemData(0, nullptr, 0);
        QCOMPARE(Take(*data), before);

        // The scene disk holds numbers 1 to 99.
        data->setCurrentDiskInternal(kSceneIndex);
        QVERIFY(ReadCurrent(
            *data,
            Encode(0x10, {{0x10, 0, Item('0')}, {0x10, 100, Item('1')}, {0x10, 99, Item('9')}})));
        QCOMPARE(ItemOf(*data, 98), Item('9'));
        data->setItemData(98, nullptr, 0);
        // The snapshot was taken with EQ current, so the selection has to be restored before
        // comparing.
        data->setCurrentDiskInternal(kEqIndex);
        QCOMPARE(Take(*data), before);
    }

    void foreignCategoryLeavesTheDisk()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        data->setItemData(0, Item('q').constData(), 40);
        const Snapshot before = Take(*data);
        // Number 41 would be index 0 on the EQ disk, which holds 'q', and index 36 on the gate
        // disk. The snapshot covers both, so neither a read that ignores the category nor one that
        // goes to the other disk passes. What the read returns is left open here.
        ReadCurrent(*data, Encode(kGateCategory, {{kGateCategory, 41, Item('z')}}));
        QCOMPARE(Take(*data), before);
    }

    void directoryReadAsOneDiskStopsAtAnotherCategory()
    {
        const QByteArray file = Encode(kSmtDirectory, {{kEqCategory, 41, Item('1')},
                                                       {kGateCategory, 5, Item('2')},
                                                       {kEqCategory, 42, Item('3')}});
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        QVERIFY(ReadCurrent(*data, file));
        QCOMPARE(ItemOf(*data, 0), Item('1'));
        // Number 42 would be index 1 and is of the right category, but it comes after the gate
        // item, where reading ends. The gate item is not passed on to its own disk either.
        QVERIFY(!data->isValidItem(1));
        data->setCurrentDiskInternal(kGateIndex);
        QVERIFY(!data->isValidItem(0));
    }

    void saveAndLoadAllDisks()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        data->setItemData(2, Item('E').constData(), 40);
        data->setCurrentDiskInternal(kGateIndex);
        data->setItemData(0, Item('G').constData(), 40);
        data->setCurrentDiskInternal(kEffectIndex);
        data->setItemData(83, Item('F').constData(), 40);
        // Selects a disk that gets no items, so that the checks after writing and reading can tell
        // whether the current disk was kept.
        data->setCurrentDiskInternal(1);
        const Snapshot written = Take(*data);

        const QByteArray file = WriteAll(*data);
        QCOMPARE(data->currentDiskIndex(), 1);
        const std::vector<Encoded> items = Decode(file);
        QCOMPARE(items.size(), std::size_t(3));
        // The file follows the order of the disks, not the order of the changes: gate (index 2)
        // comes before EQ (index 4), although EQ was set first. The numbers are 0 + 5 = 5, 2 + 41
        // = 43 and 83 + 45 = 128.
        QCOMPARE(items[0].category, kGateCategory);
        QCOMPARE(items[0].number, std::uint16_t(5));
        QCOMPARE(items[1].category, kEqCategory);
        QCOMPARE(items[1].number, std::uint16_t(43));
        QCOMPARE(items[2].category, kEffectCategory);
        QCOMPARE(items[2].number, std::uint16_t(128));

        auto loaded = MakeDisks();
        loaded->setCurrentDiskInternal(1);
        QVERIFY(ReadAll(*loaded, file));
        QCOMPARE(Take(*loaded), written);

        QVariant variant;
        QVERIFY(data->WriteAllDisks(variant));
        // The map has one entry per disk, including those without a valid item. Its keys are the
        // disk indexes as text.
        QCOMPARE(variant.toMap().size(), kNumDisks);
        auto fromVariant = MakeDisks();
        fromVariant->setCurrentDiskInternal(1);
        QVERIFY(fromVariant->ReadAllDisks(variant));
        QCOMPARE(Take(*fromVariant), written);
    }

    void variantOfOneDisk()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kGateIndex);
        data->setItemData(1, Item('v').constData(), 40);
        QVariant variant;
        QVERIFY(data->WriteCurrentDisk(variant, kGateCategory));
        QCOMPARE(variant.toByteArray(), WriteCurrent(*data));
        // A directory is not one disk's category, so the call is refused. The variant is read
        // again below, so a refused call must leave its earlier content alone.
        QVERIFY(!data->WriteCurrentDisk(variant, kSmtDirectory));
        auto loaded = MakeDisks();
        loaded->setCurrentDiskInternal(kGateIndex);
        QVERIFY(loaded->ReadCurrentDisk(variant, kGateCategory));
        QCOMPARE(ItemOf(*loaded, 1), Item('v'));
    }

    // Each row is a file to be refused as a whole. In most rows the EQ sub-file at the front is
    // intact and the damage comes later, so a reader that stored items while still checking would
    // already have changed the EQ disk.
    void damagedFileLeavesEveryDisk_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = Encode(kSmtDirectory, {{kEqCategory, 41, Item('1')},
                                                       {kGateCategory, 5, Item('2')},
                                                       {kEffectCategory, 50, Item('3')}});
        // The directory: header and table of three entries (48), then the EQ sub-file (24 +
        // 8 + 8 + 40 = 80), the gate sub-file from 128, the effect sub-file from 208.
        QCOMPARE(good.size(), 288);
        // Leaves 278 bytes, so the effect item has 30 of its 40. The next two cuts fall inside the
        // gate sub-file's 24-byte header (150 - 128 = 22) and inside the first table entry (30 -
        // 24 = 6 of 8 bytes).
        QTest::newRow("cut in the last item") << good.left(good.size() - 10);
        QTest::newRow("cut in the second sub-file") << good.left(150);
        QTest::newRow("cut in the table") << good.left(30);
        QByteArray bad = good;
        // Offset 160: the gate sub-file starts at 128, and its 24-byte header and single 8-byte
        // table entry come before the record.
        bad[128 + 24 + 8] = 2; // the gate item's record is a table record
        QTest::newRow("second item not a data record") << bad;
        bad = good;
        // Offset 236 is the second half of the table entry, which holds the position of the
        // record. The length changed further down is in the second half of the record's own 8-byte
        // head, at 244.
        Put32(bad, 208 + 24 + 4, 0x10000); // the effect sub-file's entry points far beyond
        QTest::newRow("entry beyond the file") << bad;
        bad = good;
        Put32(bad, 208 + 24 + 8 + 4, 0x7FFFFFF0); // the effect item is longer than the file
        QTest::newRow("item longer than the file") << bad;
        bad = good;
        // In a container's header, bytes 8 and 9 hold the version and bytes 10 and 11 the
        // category. The rows below use the same offsets, from 0 for the directory and from 128 for
        // the gate sub-file.
        bad[208 + 8] = 0x01;
        bad[208 + 9] = 0x01; // the effect sub-file's version 0x0101
        QTest::newRow("sub-file of a later version") << bad;
        bad = good;
        bad[8] = 0x02;
        QTest::newRow("directory of a later version") << bad;
        bad = good;
        bad[128 + 10] = 0;
        bad[128 + 11] = char(0x80); // the gate sub-file is a directory itself
        QTest::newRow("directory inside the directory") << bad;
        bad = good;
        bad[24 + 8] = 0;
        bad[24 + 9] = 0; // the directory's second entry has id 0
        QTest::newRow("second entry without id") << bad;
        QTest::newRow("not a container") << QByteArray("Just some text in a file.");
    }
    void damagedFileLeavesEveryDisk()
    {
        QFETCH(QByteArray, file);
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        data->setItemData(0, Item('o').constData(), 40);
        data->setCurrentDiskInternal(kGateIndex);
        data->setItemData(0, Item('p').constData(), 40);
        data->setCurrentDiskInternal(1);
        const Snapshot before = Take(*data);
        QVERIFY(!ReadAll(*data, file));
        QCOMPARE(Take(*data), before);

        // Reading the same file as one disk must fail too, even where the damage lies behind the
        // point at which a directory read for EQ would stop. A new snapshot is needed because the
        // current disk has changed.
        data->setCurrentDiskInternal(kEqIndex);
        const Snapshot beforeOne = Take(*data);
        QVERIFY(!ReadCurrent(*data, file));
        QCOMPARE(Take(*data), beforeOne);

        QVariantMap map;
        // A good EQ entry, number 45 for index 4, stands beside the damaged gate entry. It must
        // not be stored, so the refusal covers the whole map, whichever entry is looked at first.
        map.insert(QString::number(kEqIndex), Encode(kEqCategory, {{kEqCategory, 45, Item('m')}}));
        map.insert(QString::number(kGateIndex), file);
        QVariant variant = map;
        QVERIFY(!data->ReadAllDisks(variant));
        QCOMPARE(Take(*data), beforeOne);
    }

    // Without this check the damaged rows would prove little, as they would also pass if every
    // directory were refused. Number 50 on the effect disk is 50 - 45 = index 5.
    void goodDirectoryOfTheDamagedRows()
    {
        // The file the damaged rows start from reads well.
        auto data = MakeDisks();
        QVERIFY(ReadAll(*data, Encode(kSmtDirectory, {{kEqCategory, 41, Item('1')},
                                                      {kGateCategory, 5, Item('2')},
                                                      {kEffectCategory, 50, Item('3')}})));
        QCOMPARE(data->currentDiskIndex(), 0);
        data->setCurrentDiskInternal(kEffectIndex);
        QCOMPARE(ItemOf(*data, 5), Item('3'));
    }

    void emptyDeviceReadsNothing()
    {
        auto data = MakeDisks();
        const Snapshot before = Take(*data);
        QVERIFY(!ReadCurrent(*data, QByteArray()));
        QVERIFY(!ReadAll(*data, QByteArray()));
        QCOMPARE(Take(*data), before);
    }

    // Undo toggles between the last two states of what was changed last.
    void undoAndRedo()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        data->setItemData(4, Item('1').constData(), 40);
        data->setItemData(4, Item('2').constData(), 40);
        data->setItemData(4, Item('3').constData(), 40);
        // Three changes leave two steps, so the state with '1' can no longer be reached.
        QCOMPARE(data->numUndos(), 2u);
        QVERIFY(data->popUndo() != nullptr);
        // popUndo returns the newest step and leaves it on the stack: after these two calls there
        // is still something to undo.
        QCOMPARE(data->popUndo()->name(), std::string("Ext_setDataUndo"));

        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 4), Item('2'));
        // An undo records the state it replaces, which makes the next undo a redo: the item goes
        // from '3' to '2', back to '3' and to '2' again.
        QCOMPARE(data->numUndos(), 2u);
        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 4), Item('3'));
        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 4), Item('2'));
    }

    void undoOfAFirstChangeRestoresTheDefault()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kEqIndex);
        QSignalSpy changed(data.get(), &LibraryDiskData::dataChanged);
        data->setItemData(9, Item('n').constData(), 40);
        data->UndoCurrentDisk();
        QVERIFY(!data->isValidItem(9));
        QCOMPARE(ItemOf(*data, 9), kDefault);
        // One signal for the change and one for its undo, so a view listening to dataChanged
        // follows both.
        QCOMPARE(changed.count(), 2);
        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 9), Item('n'));
    }

    void macroIsOneStep()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kGateIndex);
        data->setItemData(0, Item('a').constData(), 40);
        data->setItemData(1, Item('b').constData(), 40);
        // Clears the steps of the two preparing changes, so the counts below belong to the macro
        // alone.
        data->flushUndos();
        data->startUndoMacro();
        data->setItemData(0, Item('A').constData(), 40);
        data->setItemData(1, Item('B').constData(), 40);
        // While the macro is open, changes collect inside it and do not appear on the stack. They
        // become a single step when it ends.
        QCOMPARE(data->numUndos(), 0u);
        data->endUndoMacro();
        QCOMPARE(data->numUndos(), 1u);
        QCOMPARE(data->popUndo()->name(), std::string("MacroUndo"));
        auto* macro = dynamic_cast<UndoMacro*>(data->popUndo());
        // Children are counted from 0, so a child at 1 and none at 2 means exactly the two
        // changes.
        QVERIFY(macro && macro->child(1) && !macro->child(2));

        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 0), Item('a'));
        QCOMPARE(ItemOf(*data, 1), Item('b'));
        // The macro step plus the one recorded by undoing it. The redo must again cover both items
        // in one step.
        QCOMPARE(data->numUndos(), 2u);
        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 0), Item('A'));
        QCOMPARE(ItemOf(*data, 1), Item('B'));

        // A macro that recorded nothing leaves the stack.
        undoObject* newest = data->popUndo();
        data->startUndoMacro();
        data->endUndoMacro();
        QCOMPARE(data->numUndos(), 2u);
        QCOMPARE(data->popUndo(), newest);
    }

    // An abandoned macro takes what it recorded with it; an outer macro stays open.
    void abandonedMacroRecordsNothing()
    {
        auto data = MakeDisks();
        data->setCurrentDiskInternal(kGateIndex);
        data->setItemData(0, Item('a').constData(), 40);
        undoObject* newest = data->popUndo();
        data->startUndoMacro();
        data->setItemData(1, Item('b').constData(), 40);
        data->startUndoMacro();
        data->setItemData(2, Item('c').constData(), 40);
        // Closes the inner macro, so the change to item 2 leaves no step. The endUndoMacro that
        // follows closes the outer one, which holds the change to item 1 as its single child. With
        // the first change to item 0 that makes two steps.
        data->abandonUndoMacro();
        data->endUndoMacro();
        QCOMPARE(data->numUndos(), 2u);
        auto* macro = dynamic_cast<UndoMacro*>(data->popUndo());
        QVERIFY(macro && macro->numChildren() == 1);
        data->abandonUndoMacro(); // none open
        QVERIFY(data->popUndo() != newest);
    }

    void diskChangesDropTheSteps()
    {
        auto data = MakeDisks();
        data->setCurrentDisk(kEqId);
        data->setItemData(0, Item('1').constData(), 40);
        // Selecting by index keeps the steps, whereas setCurrentDisk drops them even when the disk
        // stays the same. Tests that undo after selecting a disk depend on this difference.
        data->setCurrentDiskInternal(kEqIndex);
        QVERIFY(data->hasUndo());
        data->setCurrentDisk(kEqId); // the disk already current
        QVERIFY(!data->hasUndo());
        data->UndoCurrentDisk(); // nothing to undo
        QCOMPARE(ItemOf(*data, 0), Item('1'));
    }

    void shortItemIsNotEditedInPlace_data()
    {
        QTest::addColumn<int>("diskIndex");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("editable");
        // A size of -1 leaves the item as created, with its 17 bytes of default text. The other
        // rows come in pairs around each disk's smallest editable size: 21 bytes for EQ, 24 for
        // channel and 22 for scene.
        QTest::newRow("EQ default text") << int(kEqIndex) << -1 << false;
        QTest::newRow("EQ 20 bytes") << int(kEqIndex) << 20 << false;
        QTest::newRow("EQ header and checksum") << int(kEqIndex) << 21 << true;
        QTest::newRow("channel 23 bytes") << 1 << 23 << false;
        QTest::newRow("channel 24 bytes") << 1 << 24 << true;
        QTest::newRow("scene 21 bytes") << int(kSceneIndex) << 21 << false;
        QTest::newRow("scene 22 bytes") << int(kSceneIndex) << 22 << true;
    }
    void shortItemIsNotEditedInPlace()
    {
        QFETCH(int, diskIndex);
        QFETCH(int, size);
        QFETCH(bool, editable);
        auto data = MakeDisks();
        data->setCurrentDiskInternal(unsigned(diskIndex));
        if (size >= 0)
            data->setItemData(2, Item('s', size).constData(), unsigned(size));
        data->flushUndos();
        QSignalSpy changed(data.get(), &LibraryDiskData::dataChanged);
        const Snapshot before = Take(*data);
        // Handing out the pointer already counts as a change: the step is recorded and the signal
        // sent before the caller writes a byte, because the old bytes could not be saved
        // afterwards. A refused call does neither.
        char* bytes = data->getRawItemDataForWrite(2);
        QCOMPARE(bytes != nullptr, editable);
        QCOMPARE(data->hasUndo(), editable);
        QCOMPARE(changed.count(), editable ? 1 : 0);
        if (!editable) {
            QCOMPARE(Take(*data), before);
            return;
        }
        QVERIFY(bytes == data->getItemData(2)); // the item itself, not a copy
        // Offset 18 lies inside the smallest editable item, which has 21 bytes. The write goes
        // straight to the item, and undo must bring back the bytes from before the pointer was
        // handed out.
        bytes[18] = 0x01; // the protect flag
        data->UndoCurrentDisk();
        QCOMPARE(ItemOf(*data, 2), Item('s', size));
    }

    void itemCopies()
    {
        LibItemData item(Item('c').constData(), 40);
        QVERIFY(item.isValid());
        LibItemData copy(item);
        QCOMPARE(QByteArray(copy.data(), copy.size()), Item('c'));
        // Without data the given size is ignored: the item takes the default text and reports 17
        // bytes, not 12.
        LibItemData empty(nullptr, 12);
        QVERIFY(!empty.isValid());
        QCOMPARE(QByteArray(empty.data(), empty.size()), kDefault);
        copy = empty;
        QVERIFY(!copy.isValid());
        QCOMPARE(copy.size(), 17);
        // Assigning an item to itself must keep its bytes, which would be lost if the old buffer
        // were released before copying.
        item = item;
        QCOMPARE(QByteArray(item.data(), item.size()), Item('c'));
        const std::unique_ptr<LibItemData> clone = item.clone();
        // Resetting the original must not reach the clone, so the clone has to own its bytes.
        item.setData(nullptr, 0);
        QCOMPARE(QByteArray(clone->data(), clone->size()), Item('c'));
    }
};

// Runs the tests under a QCoreApplication, so they need no display; a test using widgets would
// need another main macro. The include after it is required because a class with Q_OBJECT is
// defined in this source file and its generated code has to be compiled with it.
QTEST_GUILESS_MAIN(TestLibraryDiskData)
#include "tst_librarydiskdata.moc"
