/*
 * Pins down the bytes of the container block the encoder writes and checks that the decoder gives
 * the same items back or stops with the right status. One helper builds a block from a list of
 * items, the other drains a block into such a list together with the decoder's final status; tests
 * that need single return values drive the classes directly. The damage rows change bytes of a
 * valid block at fixed offsets, so a change of the layout means working those offsets out again.
 * The tests share no state.
 */
#include "memory/CSmtDataDecoder.h"
#include "memory/CSmtDataEncoder.h"
#include "memory/SmtRecords.h"
#include "model/MemUtilities.h"

#include <QtTest>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Item
{
    std::uint16_t category;
    std::uint16_t number;
    Bytes bytes;
    bool operator==(const Item& other) const
    {
        return category == other.category && number == other.number && bytes == other.bytes;
    }
};
using Items = std::vector<Item>;

// A library entry as the console stores it: 16 title characters, the version, the attribute,
// the values and the checksum in the last two bytes.
Bytes LibraryRecord(const char* title, std::uint16_t version, std::uint32_t length,
                    std::uint8_t seed)
{
    // The zero fill leaves byte 18, the attribute, at 0: the title takes 0 to 15, the version 16
    // and 17, and the values start at 19. Callers keep the title to 16 characters at most, since
    // its own length decides how much is copied.
    Bytes record(length, 0);
    std::memset(record.data(), ' ', 16);
    std::memcpy(record.data(), title, std::strlen(title));
    smtPut16(&record[16], version);
    // The sum wraps to a byte: with seed 1, byte 19 is 248 and byte 20 is 261 - 256 = 5. A length
    // of 42 gives 21 values, at 19 to 39.
    for (std::uint32_t i = 19; i + 2 < length; ++i)
        record[i] = std::uint8_t(seed + i * 13);
    // Taken while the last two bytes are still zero, then copied there in the machine's own byte
    // order, unlike the version, which goes through smtPut16.
    const std::uint16_t sum = mem_CalcCheckSum(record.data(), length);
    std::memcpy(&record[length - 2], &sum, 2);
    return record;
}

// Root 0 makes a directory with one sub-file per item, another root a single file of that
// category. The vector is empty when Start refuses the root. What SetData returns is not looked
// at, so a refused item shows only by its absence from the block.
Bytes Encode(std::uint8_t rootCategory, const Items& items)
{
    CSmtDataEncoder encoder;
    if (!encoder.Start(kSmtFileType, rootCategory))
        return {};
    for (const Item& item : items)
        encoder.SetData(std::uint8_t(item.category), item.number, item.bytes.data(),
                        std::uint32_t(item.bytes.size()));
    std::uint32_t size = 0;
    const std::uint8_t* block = encoder.End(&size);
    return Bytes(block, block + size);
}

// Every item of a block, and the decoder's status at the end.
Items Decode(const Bytes& block, CSmtDataDecoder::Status* status, bool* started = nullptr)
{
    CSmtDataDecoder decoder;
    Items items;
    const bool ok = decoder.Start(kSmtFileType, block.data(), std::uint32_t(block.size()), 0);
    if (started)
        *started = ok;
    std::uint16_t category = 0;
    std::uint16_t number = 0;
    std::uint32_t size = 0;
    // Runs even after a failed Start and relies on GetData giving null then, which notStarted
    // checks. Null is the end mark, so an item of size 0 must still come with a non-null pointer
    // or the loop would stop at it.
    while (const std::uint8_t* data = decoder.GetData(&category, &number, &size))
        items.push_back({category, number, Bytes(data, data + size)});
    *status = decoder.GetStatus();
    return items;
}

void Put32(Bytes& block, std::size_t at, std::uint32_t value)
{
    smtPut32(&block[at], value);
}

} // namespace

// QFETCH and the test columns need these types known to Qt's meta-type system. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Items)

class TestContainerFile : public QObject
{
    Q_OBJECT

private slots:
    // A file without items still has 24 bytes: a record header of 8, its 8 bytes of content and
    // the header of a table record of length 0. Numbers are stored high byte first. The decoder
    // must start on it and go straight to kEnd.
    void emptyFile()
    {
        const Bytes block = Encode(0x31, {});
        // File header record, version, category, flags, entry count, file type, table record.
        const Bytes expected = {1, 0, 0,    0,    0, 0, 0, 8, 0x01, 0x00, 0x31, 0x00,
                                0, 0, 0x03, 0x00, 2, 0, 0, 0, 0,    0,    0,    0};
        QCOMPARE(block, expected);
        CSmtDataDecoder::Status status;
        bool started = false;
        QVERIFY(Decode(block, &status, &started).empty());
        QVERIFY(started);
        QCOMPARE(status, CSmtDataDecoder::kEnd);
    }

    // Five bytes become a record of length 6 with the padded mark in its second byte, and the
    // decoder must take the extra byte off again.
    void oddItemIsPadded()
    {
        const Bytes item = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
        const Bytes block = Encode(0x34, {{0x34, 9, item}});
        const Bytes expected = {
            1,    0,    0,    0,    0,    0, 0, 8, 0x01, 0x00, 0x34,
            0x00, 0x00, 0x01, 0x03, 0x00, 2, 0, 0, 0,    0,    0,
            0,    8,    0x00, 0x09, 0,    0, 0, 0, 0,    32, // the entry: id 9 at offset 32
            3,    1,    0,    0,    0,    0, 0, 6,           // data record: padded, length 6
            0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0};
        QCOMPARE(block, expected);
        CSmtDataDecoder::Status status;
        const Items items = Decode(block, &status);
        QCOMPARE(status, CSmtDataDecoder::kEnd);
        QCOMPARE(items, Items({{0x34, 9, item}}));
    }

    void numberRules_data()
    {
        QTest::addColumn<uint>("category");
        QTest::addColumn<uint>("number");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<uint>("id");
        QTest::addColumn<uint>("readBack");
        // Scene, automix and input patch store 0x100 as 0xFFFE. The two layer categories store the
        // number plus one, so 7 becomes 8 and is read back as 7. Setup, program and control lose
        // their number: 12 is stored as 0 and comes back as 0x100.
        QTest::newRow("scene 0x100 as 0xFFFE") << 0x10u << 0x100u << true << 0xFFFEu << 0x100u;
        QTest::newRow("scene 5") << 0x10u << 5u << true << 5u << 5u;
        QTest::newRow("scene 0x101 refused") << 0x10u << 0x101u << false << 0u << 0u;
        QTest::newRow("automix 0x100") << 0x20u << 0x100u << true << 0xFFFEu << 0x100u;
        QTest::newRow("input patch 0x100") << 0x37u << 0x100u << true << 0xFFFEu << 0x100u;
        QTest::newRow("EQ 0xFF") << 0x31u << 0xFFu << true << 0xFFu << 0xFFu;
        QTest::newRow("EQ 0x100 refused") << 0x31u << 0x100u << false << 0u << 0u;
        QTest::newRow("channel 0x100 refused") << 0x35u << 0x100u << false << 0u << 0u;
        QTest::newRow("user define layer 0 as 1") << 0x41u << 0u << true << 1u << 0u;
        QTest::newRow("user assignable layer 7") << 0x44u << 7u << true << 8u << 7u;
        QTest::newRow("user define keys 3") << 0x43u << 3u << true << 3u << 3u;
        QTest::newRow("setup 12 as 0") << 0x50u << 12u << true << 0u << 0x100u;
        QTest::newRow("program 0 as 0") << 0x60u << 0u << true << 0u << 0x100u;
        QTest::newRow("control 400") << 0x70u << 400u << true << 0u << 0x100u;
        QTest::newRow("plug-in card 0x1234") << 0xF0u << 0x1234u << true << 0x1234u << 0x1234u;
        QTest::newRow("unknown 0x45") << 0x45u << 1u << false << 0u << 0u;
    }
    void numberRules()
    {
        QFETCH(uint, category);
        QFETCH(uint, number);
        QFETCH(bool, stored);
        QFETCH(uint, id);
        QFETCH(uint, readBack);
        const Bytes item = {1, 2, 3, 4};
        CSmtDataEncoder encoder;
        QCOMPARE(encoder.Start(kSmtFileType, 0), true);
        QCOMPARE(encoder.SetData(std::uint8_t(category), std::uint16_t(number), item.data(), 4),
                 stored ? 4u : 0u);
        // A refused item leaves no sub-file to look into, so the id and readBack of such a row go
        // unused.
        if (!stored)
            return;
        std::uint32_t size = 0;
        const std::uint8_t* data = encoder.End(&size);
        const Bytes block(data, data + size);
        // The sub-file's table entry lies behind the directory's header and its one entry.
        QCOMPARE(uint(smtGet16(&block[24 + 8 + 24])), id);
        CSmtDataDecoder::Status status;
        QCOMPARE(Decode(block, &status),
                 Items({{std::uint16_t(category), std::uint16_t(readBack), item}}));
        QCOMPARE(status, CSmtDataDecoder::kEnd);
    }

    void singleCategoryRefusesOthers()
    {
        CSmtDataEncoder encoder;
        const Bytes item = {7, 7};
        QVERIFY(encoder.Start(kSmtFileType, 0x31));
        QCOMPARE(encoder.SetData(0x32, 1, item.data(), 2), 0u);
        QCOMPARE(encoder.SetData(0x31, 1, item.data(), 2), 2u);
        std::uint32_t size = 0;
        encoder.End(&size);
        // Header, one table entry, data record header and two bytes of data make 42. An entry left
        // behind by the refused 0x32 item would make it longer.
        QCOMPARE(size, 24u + 8u + 8u + 2u);
        QVERIFY(!encoder.Start(kSmtFileType, 0x45));
        QVERIFY(encoder.End(&size) == nullptr);
        // size still held 42 from the first file, so the zero shows that End writes it even when
        // it returns null.
        QCOMPARE(size, 0u);
        QCOMPARE(encoder.SetData(0x31, 1, item.data(), 2), 0u);
    }

    // The two items of 0x31 are not joined: each item gets its own sub-file, in the order given,
    // and the root's table holds categories where a single file's table holds item numbers.
    void directoryKeepsTheOrder()
    {
        const Items items = {
            {0x31, 1, {1, 1, 1, 1}}, {0x32, 2, {2, 2, 2, 2}}, {0x31, 3, {3, 3, 3, 3}}};
        const Bytes block = Encode(0, items);
        // Three sub-files of 24 + 8 + 12 bytes behind the directory's 24 + 3 x 8.
        QCOMPARE(block.size(), std::size_t(48 + 3 * 44));
        QCOMPARE(block[10], std::uint8_t(0));
        QCOMPARE(block[11], std::uint8_t(0x80));
        QCOMPARE(smtGet16(&block[12]), std::uint16_t(3));
        const std::uint32_t ids[] = {0x31, 0x32, 0x31};
        for (std::uint32_t k = 0; k < 3; ++k) {
            QCOMPARE(uint(smtGet16(&block[24 + 8 * k])), ids[k]);
            // Sub-files follow each other without gaps, at 48, 92 and 136. The second one's own
            // table entry therefore points to 92 + 32 = 124, its data record.
            const std::uint32_t offset = smtGet32(&block[28 + 8 * k]);
            QCOMPARE(offset, 48u + 44u * k);
            QCOMPARE(uint(block[offset + 10]), ids[k]);
            QCOMPARE(smtGet16(&block[offset + 14]), kSmtFileType);
            // Offsets inside a sub-file count from the start of the whole block.
            QCOMPARE(smtGet32(&block[offset + 28]), offset + 32);
        }
        CSmtDataDecoder::Status status;
        QCOMPARE(Decode(block, &status), items);
        QCOMPARE(status, CSmtDataDecoder::kEnd);
    }

    void roundTrip_data()
    {
        QTest::addColumn<uint>("root");
        QTest::addColumn<Items>("items");
        Items eq;
        // Ten entries, 41 to 194; the number also seeds the values, so mixed-up entries do not
        // compare equal.
        for (std::uint16_t n = 41; n < 200; n += 17)
            eq.push_back({0x31, n, LibraryRecord("Bass Cut", 7, 42, std::uint8_t(n))});
        QTest::newRow("EQ library file") << 0x31u << eq;
        Items patch = {{0x37, 2, LibraryRecord("Live Set", 4, 990, 3)},
                       {0x37, 33, LibraryRecord("Studio", 4, 990, 9)}};
        QTest::newRow("input patch library file") << 0x37u << patch;
        // Setup and programs go in as 0x100 because that is the number they come back with. The
        // lengths 1311 and 2047 are odd and bring in padding. The last item has no bytes and must
        // still be read as an item, not as the end.
        Items console = {{0x50, 0x100, LibraryRecord("Setup", 7, 4020, 1)},
                         {0x10, 2, LibraryRecord("Opening", 7, 1311, 5)},
                         {0x10, 0x100, LibraryRecord("Current", 7, 2047, 6)},
                         {0x41, 0, LibraryRecord("Layer", 7, 64, 8)},
                         {0x60, 0x100, LibraryRecord("Programs", 7, 260, 2)},
                         {0xF0, 3, {}}};
        QTest::newRow("console data directory") << 0u << console;
        Items automix = {{0x20, 1, LibraryRecord("Amx", 0, 1024 + 4 + 300, 4)}};
        QTest::newRow("automix file") << 0x20u << automix;
    }
    void roundTrip()
    {
        QFETCH(uint, root);
        QFETCH(Items, items);
        const Bytes block = Encode(std::uint8_t(root), items);
        CSmtDataDecoder::Status status;
        QCOMPARE(Decode(block, &status), items);
        QCOMPARE(status, CSmtDataDecoder::kEnd);
    }

    void versions_data()
    {
        // The limit is 0x0100: a lower version is read as usual, a higher one makes Start fail
        // with kWrongVersion.
        QTest::addColumn<uint>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0x0100") << 0x0100u << true;
        QTest::newRow("0x00FF") << 0x00FFu << true;
        QTest::newRow("0x0101") << 0x0101u << false;
    }
    void versions()
    {
        QFETCH(uint, version);
        QFETCH(bool, accepted);
        Bytes block = Encode(0x32, {{0x32, 6, {5, 6}}});
        smtPut16(&block[8], std::uint16_t(version));
        CSmtDataDecoder::Status status;
        bool started = false;
        const Items items = Decode(block, &status, &started);
        QCOMPARE(started, accepted);
        QCOMPARE(items.size(), accepted ? std::size_t(1) : std::size_t(0));
        QCOMPARE(status, accepted ? CSmtDataDecoder::kEnd : CSmtDataDecoder::kWrongVersion);
    }

    // Each row damages a valid file at a place fixed by the layout: a single-category file of
    // one 5-byte item (data record at 32), or a directory of two sub-files (0x31 at 40, 0x32 at
    // 84, each with one 4-byte item).
    void damage_data()
    {
        // The started column tells where the damage is noticed. Start looks at the file header,
        // the table and, in a directory, the first sub-file, so damage there gives false. A bad
        // data record or a bad later entry shows only in GetData.
        QTest::addColumn<Bytes>("block");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("status");
        const Bytes single = Encode(0x33, {{0x33, 40, {1, 2, 3, 4, 5}}});
        const Bytes directory = Encode(0, {{0x31, 1, {1, 1, 1, 1}}, {0x32, 2, {2, 2, 2, 2}}});
        Bytes b;

        // Each damaged row takes a fresh copy. A padded record holds at least its padding byte, so
        // length 0 would make the item's size 0 - 1.
        b = single;
        Put32(b, 36, 0); // padded, length 0
        QTest::newRow("padded record of length 0")
            << b << true << int(CSmtDataDecoder::kBadPadding);
        b = directory;
        // Byte 36 is the offset in the second entry, so Start still succeeds on the first
        // sub-file; the same zero at 28 stops Start itself.
        Put32(b, 36, 0);
        QTest::newRow("directory entry at the root")
            << b << true << int(CSmtDataDecoder::kNestedDirectory);
        b = directory;
        Put32(b, 28, 0);
        QTest::newRow("first entry at the root")
            << b << false << int(CSmtDataDecoder::kNestedDirectory);
        b = directory;
        b[84 + 10] = 0;
        b[84 + 11] = 0x80;
        QTest::newRow("entry at a directory")
            << b << true << int(CSmtDataDecoder::kNestedDirectory);
        b = directory;
        smtPut16(&b[24], 0);
        QTest::newRow("first entry id 0") << b << false << int(CSmtDataDecoder::kBadTable);
        // Unlike the single-category file in emptyFile, a directory needs at least one entry to
        // start.
        QTest::newRow("directory without entries")
            << Encode(0, {}) << false << int(CSmtDataDecoder::kEmptyDirectory);
        b = single;
        // Table entries are 8 bytes, so 12 is one and a half. The 32 in the next row is whole
        // entries but ends at 24 + 32 = 56, past the block's 46 bytes.
        Put32(b, 20, 12);
        QTest::newRow("table of part of an entry") << b << false << int(CSmtDataDecoder::kBadTable);
        b = single;
        Put32(b, 20, 32);
        QTest::newRow("table past the block") << b << false << int(CSmtDataDecoder::kTruncated);
        b = single;
        b[16] = 3;
        QTest::newRow("no table record") << b << false << int(CSmtDataDecoder::kBadTable);
        b = single;
        Put32(b, 28, 0xFFFFFFF0);
        QTest::newRow("entry offset past the block")
            << b << true << int(CSmtDataDecoder::kTruncated);
        b = single;
        Put32(b, 28, std::uint32_t(single.size() - 4));
        QTest::newRow("record header past the end")
            << b << true << int(CSmtDataDecoder::kTruncated);
        b = single;
        // In 32 bits the end of this record, 40 + 0xFFFFFFFE, wraps to 38. That lies inside the 46
        // bytes, so a check on the wrapped sum would let the record through.
        Put32(b, 36, 0xFFFFFFFE);
        QTest::newRow("record length past the block")
            << b << true << int(CSmtDataDecoder::kTruncated);
        b = single;
        // Offset 16 lies inside the block, but the record there is the table, type 2, and an entry
        // must lead to a data record, type 3.
        Put32(b, 28, 16);
        QTest::newRow("entry at the table record") << b << true << int(CSmtDataDecoder::kBadRecord);
        b = single;
        // Flag and category must agree: 0x80 goes with category 0. The row for a directory without
        // its flag tests the reverse.
        b[11] = 0x80;
        QTest::newRow("single file with directory flags")
            << b << false << int(CSmtDataDecoder::kBadFileHeader);
        b = single;
        Put32(b, 4, 9);
        QTest::newRow("file header of length 9")
            << b << false << int(CSmtDataDecoder::kBadFileHeader);
        b = directory;
        b[11] = 0;
        QTest::newRow("directory without its flag")
            << b << false << int(CSmtDataDecoder::kBadFileHeader);
        b = directory;
        b.resize(b.size() - 1);
        QTest::newRow("directory cut by one byte") << b << true << int(CSmtDataDecoder::kTruncated);
        QTest::newRow("nothing") << Bytes() << false << int(CSmtDataDecoder::kTruncated);
    }
    void damage()
    {
        QFETCH(Bytes, block);
        QFETCH(bool, started);
        QFETCH(int, status);
        CSmtDataDecoder::Status end;
        bool ok = false;
        const Items items = Decode(block, &end, &ok);
        QCOMPARE(ok, started);
        QCOMPARE(int(end), status);
        // Nothing past the damage is handed out; what lies before it stays within the block.
        for (const Item& item : items)
            QVERIFY(item.bytes.size() <= block.size());
    }

    // Every prefix of a valid file is refused: at its start or before its last item.
    void everyTruncationIsRefused()
    {
        // The block has 48 + 240 + 82 + 242 = 612 bytes. The last item is 201 bytes long and gets
        // a padding byte, so the cut at 611 loses nothing but padding and must be refused all the
        // same.
        const Items items = {{0x35, 2, LibraryRecord("Vocal", 2, 200, 1)},
                             {0x31, 41, LibraryRecord("Bass Cut", 7, 42, 2)},
                             {0x35, 9, LibraryRecord("Kick", 2, 201, 3)}};
        const Bytes block = Encode(0, items);
        for (std::size_t length = 0; length < block.size(); ++length) {
            const Bytes cut(block.begin(), block.begin() + length);
            CSmtDataDecoder::Status status;
            const Items read = Decode(cut, &status);
            QVERIFY2(status != CSmtDataDecoder::kEnd, qPrintable(QString::number(length)));
            QVERIFY(read.size() < items.size());
        }
    }

    // Decode calls GetData whatever Start returned, so it must give null both before a Start and
    // after a failed one.
    void notStarted()
    {
        CSmtDataDecoder decoder;
        std::uint16_t category = 0;
        std::uint16_t number = 0;
        std::uint32_t size = 0;
        QVERIFY(decoder.GetData(&category, &number, &size) == nullptr);
        QCOMPARE(decoder.GetStatus(), CSmtDataDecoder::kNotStarted);
        const Bytes bad = {1, 2, 3};
        QVERIFY(!decoder.Start(kSmtFileType, bad.data(), 3, 0));
        QVERIFY(decoder.GetData(&category, &number, &size) == nullptr);
    }
};

// The tests need no application object. The moc output is included because the Q_OBJECT class is
// declared in a source file, not a header.
QTEST_APPLESS_MAIN(TestContainerFile)
#include "tst_containerfile.moc"
