#include "ElementNumbers.h"
#include "memory/CAmxMemFile.h"
#include "memory/CAutomixLibrary.h"
#include "memory/CMixerMemory.h"
#include "memory/Lh5Codec.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <memory>
#include <vector>

// The automix library over the console memory's element array: entries, the current automix,
// the index table, the memory accounting and the packed form.

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes in front of the data in both the packed and the unpacked form; the data size kept in the
// header does not include them.
constexpr std::uint32_t kHeader = 1024;
// The whole automix memory, 7,082 blocks of 1,024 bytes, so sums of whole blocks can fill it
// without a remainder.
constexpr std::uint32_t kTotal = 7251968;
// Entries run from 0 to 16, which makes 17 the first number out of range in the tests below and
// gives an index table of 34 bytes.
constexpr std::uint32_t kEntries = 17;

// Each byte is widened before it is shifted: a plain uint8_t would be promoted to int, and a top
// byte of 0x80 or more would not fit after a shift by 24.
std::uint32_t BE32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

void PutBE32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// Grows the vector first and then writes into its new last four bytes, so data() is taken after a
// possible reallocation.
void AppendBE32(Bytes& bytes, std::uint32_t v)
{
    bytes.resize(bytes.size() + 4);
    PutBE32(bytes.data() + bytes.size() - 4, v);
}

// The library's sizes are 32-bit; the narrowing is kept in this one place.
std::uint32_t Size(const Bytes& bytes)
{
    return std::uint32_t(bytes.size());
}

// What the data part holds.
enum Fill
{
    kPattern, // compressible
    kNoise,   // barely compressible
    kZeros,
};

// An unpacked automix: the header with its signature, data size and title, then the data.
Bytes Unpacked(std::uint32_t dataSize, Fill fill = kPattern, const char* title = "Take One        ",
               std::uint8_t seed = 1)
{
    // Bytes not set below stay zero, among them the piece count in bytes 0-3 and the protect flag
    // in byte 57.
    Bytes bytes(kHeader + dataSize, 0);
    const char signature[] = "AmxFile ";
    // Nine bytes are copied, the terminating zero included, so the signature fills bytes 4 to 12
    // and an automix needs at least 13 bytes to hold it whole.
    std::copy(signature, signature + 9, bytes.begin() + 4);
    PutBE32(&bytes[36], dataSize);
    // Copies exactly 16 characters into bytes 40 to 55, so a title passed in has to be padded to
    // that length; a shorter one would be read past its end.
    std::copy(title, title + 16, bytes.begin() + 40);
    bytes[100] = 0x5A; // a header byte that is carried unchanged
    // A fixed start value makes the noise the same on each run, so packed sizes computed from it
    // can be repeated.
    std::uint32_t noise = 0x12345678u + seed;
    for (std::uint32_t i = 0; i < dataSize; ++i) {
        // Unsigned arithmetic wraps at 2^32, which the generator relies on. The top byte is the
        // one used below because the low bits of such a generator repeat after short periods.
        noise = noise * 1103515245u + 12345u;
        // The pattern holds each value for 16 bytes and then steps by 7: with seed 1, bytes 0-15
        // are 1, bytes 16-31 are 8, and so on modulo 256. Such runs pack well, but the data still
        // differs from piece to piece, so swapped pieces would show.
        bytes[kHeader + i] = fill == kZeros     ? 0
                             : fill == kPattern ? std::uint8_t((i / 16) * 7 + seed)
                                                : std::uint8_t(noise >> 24);
    }
    return bytes;
}

Bytes PackedPiece(const std::uint8_t* data, std::uint32_t length)
{
    // The buffer is made as large as the coder may need and cut to the real length afterwards. A
    // failure ends the whole run, because no test could go on without its input.
    Bytes piece(mem_Lh5CompBound(length));
    const std::int32_t packed = mem_Lh5Comp(data, length, piece.data(), Size(piece));
    if (packed < 0)
        qFatal("lh5 packing failed");
    piece.resize(std::uint32_t(packed));
    return piece;
}

// The packed form: the header with the piece count in bytes 0-3, then per 2,048 data bytes a
// big-endian length and one lh5 block.
Bytes Pack(const Bytes& unpacked)
{
    Bytes packed(unpacked.begin(), unpacked.begin() + kHeader);
    std::uint32_t pieces = 0;
    // Walks the data behind the header. With 5,000 data bytes the automix is 6,024 long, the
    // offsets are 1024, 3072 and 5120, and the pieces hold 2,048, 2,048 and 904 bytes. A bare
    // header gives no pieces.
    for (std::uint32_t offset = kHeader; offset < unpacked.size(); offset += 2048, ++pieces) {
        const Bytes piece =
            PackedPiece(&unpacked[offset], std::min<std::uint32_t>(2048, Size(unpacked) - offset));
        AppendBE32(packed, Size(piece));
        packed.insert(packed.end(), piece.begin(), piece.end());
    }
    // Overwrites the count copied from the unpacked header, which can be written only once the
    // loop has counted the pieces.
    PutBE32(&packed[0], pieces);
    return packed;
}

// A packed automix of count pieces of 2,048 zero bytes, built without packing each piece.
Bytes PackedZeros(std::uint32_t count)
{
    const Bytes zeros(2048, 0);
    // One packed piece serves for all of them, since equal input packs to equal bytes. That makes
    // automixes with a very large number of pieces affordable.
    const Bytes piece = PackedPiece(zeros.data(), 2048);
    Bytes packed = Unpacked(0);
    PutBE32(&packed[0], count);
    // The data size is patched to match the pieces appended below. A count of 0 leaves the bare
    // header, which the memory tests use to work out sizes.
    PutBE32(&packed[36], count * 2048);
    for (std::uint32_t i = 0; i < count; ++i) {
        AppendBE32(packed, Size(piece));
        packed.insert(packed.end(), piece.begin(), piece.end());
    }
    return packed;
}

// An unpacked automix as unpacking gives it back: its header keeps the packed form's piece
// count in bytes 0-3.
Bytes Expanded(Bytes unpacked)
{
    // Rounds the data up to whole pieces: 5,000 bytes give (5000 + 2047) / 2048 = 3, while exactly
    // 2,048 bytes give 1.
    PutBE32(&unpacked[0], (Size(unpacked) - kHeader + 2047) / 2048);
    return unpacked;
}

std::uint32_t RoundUp(std::uint32_t size)
{
    // Rounds up to whole blocks of 1,024 bytes, as the library accounts for its memory: 1024 stays
    // 1024 and 1025 becomes 2048.
    return (size + 1023) / 1024 * 1024;
}

// Faults to build into a packed or unpacked automix.
enum Damage
{
    kIntact,
    kNoSignature,
    kTooShortForSignature,
    kHeaderOnly,
    kTruncated,
    kTrailingByte,
    kHeaderClaimsMore,
    kHeaderClaimsLess,
    kPieceBeyondSource,
    kWrappingSize,
    kLargestSize,
    kLargestWithHeader,
    kNoPieces,
};

// Works on its own copy, so the automix passed in stays intact for comparison. Most faults suit
// both forms; those that touch the piece count or a piece length make sense for the packed form
// only.
Bytes Damaged(Bytes bytes, Damage damage)
{
    switch (damage) {
    case kIntact:
        break;
    case kNoSignature:
        // Byte 7 is the F of the signature, so the result differs from a good one in the case of a
        // single letter.
        bytes[7] = 'f';
        break;
    case kTooShortForSignature:
        // Ends just before byte 12, the signature's terminating zero.
        bytes.resize(12);
        break;
    case kHeaderOnly:
        bytes.resize(kHeader);
        break;
    case kTruncated:
        bytes.pop_back();
        break;
    case kTrailingByte:
        bytes.push_back(0);
        break;
    case kHeaderClaimsMore:
        PutBE32(&bytes[36], BE32(&bytes[36]) + 1);
        break;
    case kHeaderClaimsLess:
        PutBE32(&bytes[36], BE32(&bytes[36]) - 1);
        break;
    case kPieceBeyondSource:
        // The first piece's length field follows the header directly; 65,536 bytes more reach far
        // behind the few kilobytes the tests use.
        PutBE32(&bytes[kHeader], BE32(&bytes[kHeader]) + 0x10000);
        break;
    case kWrappingSize:
        // 0xFFFFFC00 + the header's 1,024 bytes is 2^32.
        PutBE32(&bytes[36], 0xFFFFFC00u);
        break;
    case kLargestSize:
        // With the header's 1,024 bytes added, this wraps to 1,023.
        PutBE32(&bytes[36], 0xFFFFFFFFu);
        break;
    case kLargestWithHeader:
        // The largest data size that does not wrap: 0xFFFFFBFF + 0x400 is 0xFFFFFFFF.
        PutBE32(&bytes[36], 0xFFFFFBFFu);
        break;
    case kNoPieces:
        PutBE32(&bytes[0], 0);
        break;
    }
    return bytes;
}

// A copy on the heap of exactly the given bytes, so that a read past them is caught.
std::unique_ptr<std::uint8_t[]> Exact(const Bytes& bytes)
{
    // A vector may own more memory than its size, which could hide an overrun; this allocation
    // ends with the last byte. An empty input still gets one byte, so the pointer is valid.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

// The console's automix figures as its replies give them, answered as channel 0 of
// kAutomixInfo. The element table gives that element no channels on this console model, so the
// model's own element cannot hold them and answers its defaults.
class ConsoleAutomixFigures : public CElement
{
public:
    explicit ConsoleAutomixFigures(IElementMemory* memory)
        : CElement(Descriptor(), memory, kAutomixInfo)
    {
    }

    // Only channel 0 and the indexes from the current size to the total size are answered from
    // m_figures; everything else goes to the ordinary element. The array has four places, so those
    // index constants must stay below 4.
    std::int32_t GetIndParam(std::uint32_t channel, std::uint32_t index) const override
    {
        if (channel == 0 && index >= CAutomixLibrary::kAutomixCurrentSize &&
            index <= CAutomixLibrary::kAutomixTotalSize)
            return m_figures[index];
        return CElement::GetIndParam(channel, index);
    }

    void Set(std::uint32_t current, std::uint32_t free, std::uint32_t total)
    {
        m_figures[CAutomixLibrary::kAutomixCurrentSize] = std::int32_t(current);
        m_figures[CAutomixLibrary::kAutomixFreeSize] = std::int32_t(free);
        m_figures[CAutomixLibrary::kAutomixTotalSize] = std::int32_t(total);
    }

private:
    static const ElementDesc* Descriptor()
    {
        // Static, so the parser is built at the first call and lives until the program ends,
        // longer than any element that holds the descriptor taken from it.
        static const CElementDescParser parser(gElementDescData);
        return parser.GetIndElementDescPtr(kAutomixInfo);
    }

    std::int32_t m_figures[4] = {};
};

} // namespace

// Lets Qt carry Damage in a test data column. The macro specializes a Qt template and therefore
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class TestAutomixLibrary : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // The memory's element array with the console's figures in place of kAutomixInfo.
    std::unique_ptr<ConsoleAutomixFigures> m_figures;
    // Holds pointers that belong to m_memory and, in one place, to m_figures. The vector owns none
    // of them, so both owners must live as long as a library uses it.
    std::vector<CElement*> m_elements;
    std::unique_ptr<CAutomixLibrary> m_library;

    void SetConsole(std::uint32_t current, std::uint32_t free, std::uint32_t total)
    {
        m_figures->Set(current, free, total);
    }

    // Copies the stored bytes, so the result stays valid after the entry is overwritten or
    // cleared. An empty entry gives an empty vector.
    Bytes Entry(std::uint32_t n) const
    {
        const CAmxMemFile* file = m_library->GetFile(n);
        return Bytes(file->GetData(), file->GetData() + file->GetSize());
    }

    Bytes Current() const
    {
        Bytes bytes(m_library->GetCurrentDataSize());
        // Skipped without a current automix, where the library would answer with an error code; an
        // empty vector then stands for none.
        if (!bytes.empty())
            m_library->GetCurrentData(bytes.data(), Size(bytes));
        return bytes;
    }

    // The table is fetched as raw bytes, two for each of the 17 entries, so a test can check the
    // byte order as well as the numbers.
    Bytes Table() const
    {
        Bytes bytes(34);
        m_library->GetLibIndexTable(reinterpret_cast<std::uint16_t*>(bytes.data()));
        return bytes;
    }

    // The slot of each entry, read big-endian from the table.
    std::vector<std::uint32_t> Slots() const
    {
        const Bytes table = Table();
        std::vector<std::uint32_t> fileSlots;
        // The high byte comes first whatever the host's byte order: entry 16 lies in bytes 32 and
        // 33.
        for (std::uint32_t n = 0; n < kEntries; ++n)
            fileSlots.push_back((std::uint32_t(table[2 * n]) << 8) | table[2 * n + 1]);
        return fileSlots;
    }

    // Everything the library holds, to show that a refused call changed nothing.
    struct Snapshot
    {
        std::vector<Bytes> entries;
        Bytes current;
        // Kept beside the current automix because Current gives no bytes when there is none, while
        // the header can be read at any time.
        Bytes header;
        Bytes table;
        bool operator==(const Snapshot& other) const
        {
            return entries == other.entries && current == other.current && header == other.header &&
                   table == other.table;
        }
    };

    // Reads each entry through the index table and the table itself too, so both changed files and
    // changed order make two snapshots differ.
    Snapshot Take() const
    {
        Snapshot s;
        for (std::uint32_t n = 0; n < kEntries; ++n)
            s.entries.push_back(Entry(n));
        s.current = Current();
        s.header.resize(kHeader);
        m_library->GetCurrentHeader(s.header.data());
        s.table = Table();
        return s;
    }

    // Stores an automix in packed form, neither weighing it against the console's figures nor
    // forcing it over a protected entry. A failing QCOMPARE leaves only this helper; the calling
    // test runs on with the failure recorded.
    void Fill(std::uint32_t n, const Bytes& unpacked)
    {
        const Bytes packed = Pack(unpacked);
        QCOMPARE(m_library->SetData(n, packed.data(), Size(packed), 0, 0), 0);
    }

private slots:
    void initTestCase()
    {
        m_memory = std::make_unique<CMixerMemory>();
        m_memory->Initialize();
        m_memory->PowerOnReset();
        m_figures = std::make_unique<ConsoleAutomixFigures>(m_memory.get());
        CElement** elements = m_memory->GetElements();
        // The pointer array is copied so that one slot can be replaced without touching the
        // memory's own array, which theModelsElementAnswersItsDefaults still needs unchanged.
        m_elements.assign(elements, elements + CMixerMemory::kNumElements);
        m_elements[kAutomixInfo] = m_figures.get();
    }

    void cleanupTestCase()
    {
        // Users go before what they use: the library works on the elements, and the figures
        // element was built on the memory.
        m_library.reset();
        m_figures.reset();
        m_memory.reset();
    }

    // Runs before every test and every data row, so no row sees entries, table changes or the
    // online state of another. The figures are reset as well, because their element outlives the
    // library.
    void init()
    {
        SetConsole(0, kTotal, kTotal);
        CAutomixLibrary* library = nullptr;
        // The new library comes back through the pointer and is handed to m_library, which deletes
        // it at the end of the test.
        QCOMPARE(amx_InitAmxLibrary(&library, m_elements.data()), 0);
        m_library.reset(library);
    }

    void cleanup() { m_library.reset(); }

    // Over the console memory's own elements the figures are kAutomixInfo's defaults: an empty
    // current automix and the whole automix memory free.
    void theModelsElementAnswersItsDefaults()
    {
        // A separate library over the memory's own array; m_library sees the replaced figures
        // element instead.
        CAutomixLibrary library;
        QCOMPARE(library.Initialize(m_memory->GetElements()), 0);
        QCOMPARE(library.GetCurrentBlockSizeRemote(), 0u);
        QCOMPARE(library.GetFreeMemSizeRemote(), kTotal);
        QCOMPARE(library.GetTotalMemSizeRemote(), kTotal);
        // Online the console's figures take part in the sums below, so unusable defaults would
        // show here as less than the full memory.
        library.SetOnLine(1);
        QCOMPARE(library.GetFreeMemSizeOverwriteCurrent(1), kTotal);
        QCOMPARE(library.CheckRemoteMemCapacity(), 0);
    }

    void aNewLibraryIsEmptyWithTheIdentityTable()
    {
        QCOMPARE(m_library->GetNumLibrary(), kEntries);
        QCOMPARE(m_library->GetAutomixHeaderSize(), kHeader);
        QCOMPARE(m_library->GetLibIndexTableSize(), 34u);
        QCOMPARE(m_library->GetTotalMemSizeLocal(), kTotal);
        for (std::uint32_t n = 0; n < kEntries; ++n) {
            QVERIFY(!m_library->HasValidData(n));
            QCOMPARE(Slots()[n], n);
        }
        QCOMPARE(m_library->GetCurrentDataSize(), 0u);
        QCOMPARE(m_library->GetUsedMemSize(), 0u);
        QCOMPARE(m_library->GetFreeMemSizeLocal(), kTotal);
        QVERIFY(m_library->IsReadOnly(0));
        QVERIFY(!m_library->IsReadOnly(1));
        // A number past the last entry reads as protected and empty, and its file is that of entry
        // 0. A caller that fails to check the number gets a valid pointer, not null.
        QCOMPARE(m_library->GetProtect(17), std::uint8_t(1));
        QCOMPARE(m_library->GetDataSize(17), 0u);
        QCOMPARE(m_library->GetFile(17), m_library->GetFile(0));
        // Filled beforehand, so the comparison proves that the placeholder is really written
        // although the call reports an error.
        char title[17] = "xxxxxxxxxxxxxxx";
        QCOMPARE(m_library->GetTitle(3, title), int(kMemStatusNoData));
        QCOMPARE(QByteArray(title), QByteArray("[   No Data!   ]"));
        QCOMPARE(amx_InitAmxLibrary(nullptr, nullptr), int(kMemStatusOutOfRange));
        // Passes by returning: terminating nothing is allowed.
        amx_TerminateAmxLibrary(nullptr);
    }

    void memoryFiles()
    {
        CAmxMemFile file;
        CAmxMemFile other;
        const std::uint8_t bytes[5] = {1, 2, 3, 4, 5};
        std::uint8_t out[5] = {};
        QCOMPARE(file.GetBlockSize(), 1024u);
        QCOMPARE(file.Read(out, 1), int(kMemStatusNoData));
        // An empty file cannot be copied; the target keeps whatever it had.
        QCOMPARE(file.CopyAmxFile(other), int(kMemStatusNoData));
        QCOMPARE(file.Write(nullptr, 5), int(kMemStatusOutOfRange));
        QCOMPARE(file.Write(bytes, 0), int(kMemStatusOutOfRange));
        QCOMPARE(file.Write(bytes, 5), 0);
        QCOMPARE(file.GetSize(), 5u);
        // Five bytes still take up one whole block.
        QCOMPARE(file.GetRoundedSize(), 1024u);
        // Asking for more than the file holds is refused outright instead of giving the part that
        // exists.
        QCOMPARE(file.Read(out, 6), int(kMemStatusWrongDataSize));
        QCOMPARE(file.Read(out, 0), int(kMemStatusOutOfRange));
        QCOMPARE(file.Read(nullptr, 1), int(kMemStatusOutOfRange));
        // A read may be shorter than the file. The last two bytes of out stay 0, which shows that
        // nothing beyond the three was written.
        QCOMPARE(file.Read(out, 3), 0);
        QCOMPARE(Bytes(out, out + 5), (Bytes{1, 2, 3, 0, 0}));
        // Copying a file onto itself has to succeed without losing its bytes, which the next copy
        // confirms.
        QCOMPARE(file.CopyAmxFile(file), 0);
        QCOMPARE(file.CopyAmxFile(other), 0);
        QCOMPARE(Bytes(other.GetData(), other.GetData() + other.GetSize()),
                 Bytes(bytes, bytes + 5));
        // Clearing the source must leave the copy whole, so the two cannot share storage.
        file.Clear();
        QCOMPARE(file.GetSize(), 0u);
        QCOMPARE(other.GetSize(), 5u);
    }

    // Packed form.

    void packingFramesPiecesOf2048Bytes()
    {
        const Bytes unpacked = Unpacked(5000);
        Bytes packed(CAutomixLibrary::GetPackedSizeBound(Size(unpacked)));
        std::uint32_t packedSize = 1;
        QCOMPARE(m_library->CompressData(unpacked.data(), Size(unpacked), packed.data(),
                                         Size(packed), &packedSize),
                 0);
        packed.resize(packedSize);
        QCOMPARE(BE32(&packed[0]), 3u);
        // Bytes 0-3 are left out of the comparison because packing puts the piece count there; the
        // rest of the header has to come through unchanged.
        QCOMPARE(Bytes(packed.begin() + 4, packed.begin() + kHeader),
                 Bytes(unpacked.begin() + 4, unpacked.begin() + kHeader));
        // Each piece: its length, then an lh5 block that starts with its unpacked length.
        std::uint32_t position = kHeader;
        // Follows the framing by hand: the lengths add up to the 5,000 data bytes, and each step
        // passes the four length bytes and the block.
        for (const std::uint32_t length : {2048u, 2048u, 904u}) {
            const std::uint32_t blockLength = BE32(&packed[position]);
            QCOMPARE(BE32(&packed[position + 4]), length);
            position += 4 + blockLength;
        }
        // Nothing may follow the last piece.
        QCOMPARE(position, packedSize);
        QCOMPARE(packed, Pack(unpacked));
    }

    void packingRefuses()
    {
        const Bytes unpacked = Unpacked(5000);
        Bytes packed(CAutomixLibrary::GetPackedSizeBound(Size(unpacked)));
        std::uint32_t size = 1;
        // A header without data has nothing to pack. The size starts at 1, so the 0 checked next
        // must have been written by the refused call.
        QCOMPARE(
            m_library->CompressData(unpacked.data(), kHeader, packed.data(), Size(packed), &size),
            int(kMemStatusOutOfRange));
        QCOMPARE(size, 0u);
        QCOMPARE(
            m_library->CompressData(nullptr, Size(unpacked), packed.data(), Size(packed), &size),
            int(kMemStatusOutOfRange));
        // Pins the limit from both sides: one byte less than the packed size is too small, and the
        // exact size is enough. A buffer as large as GetPackedSizeBound is therefore not required.
        const std::uint32_t needed = Size(Pack(unpacked));
        QCOMPARE(m_library->CompressData(unpacked.data(), Size(unpacked), packed.data(), needed - 1,
                                         &size),
                 int(kMemStatusBufferTooSmall));
        QCOMPARE(size, 0u);
        QCOMPARE(
            m_library->CompressData(unpacked.data(), Size(unpacked), packed.data(), needed, &size),
            0);
        QCOMPARE(size, needed);
    }

    void roundTrips_data()
    {
        // The sizes lie around the piece limit: 1, 2,047 and 2,048 bytes make one piece and 2,049
        // make two. The two longer rows end in a partial fifth piece, for instance 10,000 - 4 x
        // 2,048 = 1,808 bytes.
        QTest::addColumn<std::uint32_t>("dataSize");
        QTest::addColumn<int>("fill");
        QTest::newRow("one data byte") << 1u << int(kPattern);
        QTest::newRow("one piece less a byte") << 2047u << int(kPattern);
        QTest::newRow("exactly one piece") << 2048u << int(kPattern);
        QTest::newRow("one piece and a byte") << 2049u << int(kPattern);
        QTest::newRow("noise over several pieces") << 10000u << int(kNoise);
        QTest::newRow("zeros over several pieces") << 9000u << int(kZeros);
    }

    // The current automix packs into the console's form, which stored as an entry and recalled
    // gives the same automix back.
    void roundTrips()
    {
        QFETCH(std::uint32_t, dataSize);
        QFETCH(int, fill);
        // The class has a member function named Fill, which hides the enumeration; the leading
        // colons reach the type.
        const Bytes unpacked = Unpacked(dataSize, static_cast<::Fill>(fill));
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), Size(unpacked), 0, 0), 0);
        // At this point bytes 0-3 are still 0 as they were set. After the recall below they carry
        // the piece count, hence Expanded there.
        QCOMPARE(Current(), unpacked);
        QCOMPARE(m_library->GetCurrentDataRawSize(), dataSize);

        Bytes packed(CAutomixLibrary::GetPackedSizeBound(Size(unpacked)));
        std::uint32_t packedSize = 0;
        QCOMPARE(m_library->GetCurrentDataWithCompress(packed.data(), Size(packed), &packedSize),
                 0);
        packed.resize(packedSize);
        QCOMPARE(packed, Pack(unpacked));

        Bytes expanded(Size(unpacked));
        QCOMPARE(m_library->ExpandData(packed.data(), packedSize, expanded.data(), Size(expanded)),
                 0);
        QCOMPARE(expanded, Expanded(unpacked));

        QCOMPARE(m_library->SetData(4, packed.data(), packedSize, 0, 0), 0);
        // Empties the current automix, so that what is read after the recall can only have come
        // from entry 4.
        QCOMPARE(m_library->ClearCurrent(), 0);
        QCOMPARE(m_library->Recall(4), 0);
        QCOMPARE(Current(), Expanded(unpacked));
        // The current header carries the piece count of the packed form.
        Bytes header(kHeader);
        m_library->GetCurrentHeader(header.data());
        QCOMPARE(BE32(&header[0]), BE32(&packed[0]));
        // The original size counts the header and is read from the packed entry; the data size is
        // what the entry occupies packed.
        QCOMPARE(m_library->GetOrgDataSize(4), Size(unpacked));
        QCOMPARE(m_library->GetDataSize(4), packedSize);
    }

    // Readers of a packed automix from outside: the unpacker, the entry writer and the current
    // automix writer all refuse a damaged one with its code and change nothing.
    void packedReadersRefuse_data()
    {
        // One expected code for each of the three readers. They agree on damage to the signature,
        // the length or the pieces and part ways only for the enormous header sizes at the end,
        // where each stops at a different test.
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("expand");
        QTest::addColumn<int>("setData");
        QTest::addColumn<int>("setCurrent");
        QTest::newRow("intact") << kIntact << 0 << 0 << 0;
        QTest::newRow("signature differs") << kNoSignature << -2 << -2 << -2;
        QTest::newRow("too short for a signature") << kTooShortForSignature << -2 << -2 << -2;
        QTest::newRow("a header and nothing else") << kHeaderOnly << -1 << -1 << -1;
        QTest::newRow("last byte missing") << kTruncated << -6 << -6 << -6;
        QTest::newRow("a byte behind the last piece") << kTrailingByte << -6 << -6 << -6;
        QTest::newRow("header claims more than its pieces") << kHeaderClaimsMore << -6 << -6 << -6;
        QTest::newRow("header claims less than its pieces") << kHeaderClaimsLess << -6 << -6 << -6;
        QTest::newRow("piece reaches beyond the source") << kPieceBeyondSource << -6 << -6 << -6;
        QTest::newRow("no pieces") << kNoPieces << -6 << -6 << -6;
        // The size wraps to 0 or to 1,023 when the header is added, or is 2^32 - 1 with it: no
        // tiny buffer is taken for it, the size is weighed against the free memory first.
        QTest::newRow("header size wraps to 0") << kWrappingSize << -16 << -6 << -15;
        QTest::newRow("header size 0xFFFFFFFF") << kLargestSize << -16 << -6 << -15;
        QTest::newRow("header size 2^32 - 1 with the header")
            << kLargestWithHeader << -16 << -6 << -15;
    }

    void packedReadersRefuse()
    {
        QFETCH(Damage, damage);
        QFETCH(int, expand);
        QFETCH(int, setData);
        QFETCH(int, setCurrent);
        const Bytes unpacked = Unpacked(5000);
        const Bytes packed = Damaged(Pack(unpacked), damage);
        const auto exact = Exact(packed);
        // A byte more room than the automix needs, so that a header claiming a byte more is
        // found short by its pieces.
        Bytes out(Size(unpacked) + 1, 0xEE);
        QCOMPARE(m_library->ExpandData(exact.get(), Size(packed), out.data(), Size(out)), expand);
        // After these refusals the output must be untouched. A fault in the pieces may be found
        // only once some of them are unpacked, so for those codes nothing is claimed about the
        // buffer.
        if (expand == kMemStatusBufferTooSmall || expand == kMemStatusInvalidCheckSum ||
            expand == kMemStatusOutOfRange)
            QCOMPARE(out, Bytes(Size(unpacked) + 1, 0xEE));

        // Entry 2 and the current automix are filled with titles of their own, so a refused call
        // that cleared or replaced either would show in the snapshot.
        Fill(2, Unpacked(3000, kPattern, "Old Entry       "));
        const Bytes current = Unpacked(100, kPattern, "Old Current     ");
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        const Snapshot before = Take();
        // Forced, so that no refusal can be put down to protection.
        QCOMPARE(m_library->SetData(2, exact.get(), Size(packed), 0, 1), setData);
        if (setData == 0)
            QCOMPARE(Entry(2), packed);
        else
            QVERIFY(Take() == before);
        // Puts the old entry back after the intact row has replaced it; otherwise the later
        // comparison with the snapshot would not hold for the second writer.
        QCOMPARE(m_library->SetData(2, before.entries[2].data(), Size(before.entries[2]), 0, 1), 0);

        QCOMPARE(m_library->SetCurrentDataWithExpand(exact.get(), Size(packed), 0, 0), setCurrent);
        if (setCurrent == 0)
            QCOMPARE(Current(), Expanded(unpacked));
        else
            QVERIFY(Take() == before);
    }

    // A size too short for the signature is refused before the signature is read: the whole
    // header lies in the buffer, but only size bytes of it are the automix's.
    void signatureIsReadOnlyAfterTheSizeTest_data()
    {
        // The sizes stop short of 13, the first that covers the whole signature in bytes 4 to 12.
        // A size of 0 has its own code in most of the calls.
        QTest::addColumn<std::uint32_t>("size");
        QTest::addColumn<int>("expected"); // of every reader but the cut header's
        QTest::newRow("no bytes") << 0u << -1;
        QTest::newRow("one byte") << 1u << -2;
        QTest::newRow("up to the signature") << 4u << -2;
        QTest::newRow("the signature but its zero") << 12u << -2;
    }
    void signatureIsReadOnlyAfterTheSizeTest()
    {
        QFETCH(std::uint32_t, size);
        QFETCH(int, expected);
        const Bytes unpacked = Unpacked(5000);
        const Bytes packed = Pack(unpacked);
        Bytes out(Size(unpacked));
        Fill(2, Unpacked(3000, kPattern, "Old Entry       "));
        const Snapshot before = Take();
        // The compatibility check does not single out a size of 0 and answers as for a missing
        // signature, unlike the other readers.
        QCOMPARE(m_library->CheckDataCompatibility(packed.data(), size), size == 0 ? -2 : expected);
        QCOMPARE(m_library->ExpandData(packed.data(), size, out.data(), Size(out)), expected);
        QCOMPARE(m_library->SetData(3, packed.data(), size, 0, 0), expected);
        QCOMPARE(m_library->Store(3, packed.data(), size), expected);
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), size, 0, 0), expected);
        QCOMPARE(m_library->SetCurrentDataWithExpand(packed.data(), size, 0, 0), expected);
        QVERIFY(Take() == before);
        // With the signature whole, a size not longer than a header is refused as such.
        QCOMPARE(m_library->SetData(3, packed.data(), 13, 0, 0), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), 13, 0, 0),
                 int(kMemStatusWrongDataSize));
    }

    void unpackingChecksTheCapacity()
    {
        const Bytes unpacked = Unpacked(5000);
        const Bytes packed = Pack(unpacked);
        // One byte below the 6,024 the automix needs, header included.
        Bytes out(Size(unpacked) - 1);
        QCOMPARE(m_library->ExpandData(packed.data(), Size(packed), out.data(), Size(out)),
                 int(kMemStatusBufferTooSmall));
        QCOMPARE(m_library->ExpandData(packed.data(), 0, out.data(), Size(out)),
                 int(kMemStatusOutOfRange));
        QCOMPARE(m_library->ExpandData(nullptr, Size(packed), out.data(), Size(out)),
                 int(kMemStatusOutOfRange));
    }

    void headerSizesDoNotWrap()
    {
        Bytes header = Unpacked(0);
        // The sum with the header sticks at the largest 32-bit value instead of wrapping, so a
        // caller comparing it with a capacity sees a size too large and not a tiny one. An
        // ordinary 5,000 gives 6,024, and a null buffer counts as 0.
        PutBE32(&header[36], 0xFFFFFFFFu);
        QCOMPARE(m_library->GetOrgDataSizeFromBuffer(header.data()), 0xFFFFFFFFu);
        PutBE32(&header[36], 0xFFFFFC00u);
        QCOMPARE(m_library->GetOrgDataSizeFromBuffer(header.data()), 0xFFFFFFFFu);
        PutBE32(&header[36], 5000);
        QCOMPARE(m_library->GetOrgDataSizeFromBuffer(header.data()), 6024u);
        QCOMPARE(m_library->GetOrgDataSizeFromBuffer(nullptr), 0u);
    }

    // The unpacked current automix from outside.
    void currentWriterRefuses_data()
    {
        // For the unpacked form the length has to equal the header plus the size it states, so one
        // byte less or more is refused alike. A bare header also fails as a wrong length here,
        // while the packed readers have another code for it.
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("expected");
        QTest::newRow("intact") << kIntact << 0;
        QTest::newRow("signature differs") << kNoSignature << -2;
        QTest::newRow("too short for a signature") << kTooShortForSignature << -2;
        QTest::newRow("a header and nothing else") << kHeaderOnly << -6;
        QTest::newRow("last byte missing") << kTruncated << -6;
        QTest::newRow("a byte more than the header says") << kTrailingByte << -6;
        QTest::newRow("header size wraps") << kWrappingSize << -6;
    }

    void currentWriterRefuses()
    {
        QFETCH(Damage, damage);
        QFETCH(int, expected);
        // Differs from the new automix in size and title, so a partial overwrite could not pass
        // for the old one.
        const Bytes old = Unpacked(300, kPattern, "Old Current     ");
        QCOMPARE(m_library->SetCurrentData(old.data(), Size(old), 0, 0), 0);
        const Snapshot before = Take();
        const Bytes unpacked = Damaged(Unpacked(5000), damage);
        const auto exact = Exact(unpacked);
        QCOMPARE(m_library->SetCurrentData(exact.get(), Size(unpacked), 0, 0), expected);
        if (expected == 0)
            QCOMPARE(Current(), unpacked);
        else
            QVERIFY(Take() == before);
        QCOMPARE(m_library->SetCurrentData(nullptr, 10, 0, 0), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetCurrentData(exact.get(), 0, 0, 0), int(kMemStatusOutOfRange));
    }

    void currentAutomix()
    {
        Bytes out(100);
        std::uint32_t size = 7;
        // Without a current automix reading, packing and clearing all report that there is no
        // data, and packing sets the size from 7 to 0.
        QCOMPARE(m_library->GetCurrentData(out.data(), Size(out)), int(kMemStatusNoData));
        QCOMPARE(m_library->GetCurrentDataWithCompress(out.data(), Size(out), &size),
                 int(kMemStatusNoData));
        QCOMPARE(size, 0u);
        QCOMPARE(m_library->ClearCurrent(), int(kMemStatusNoData));
        const Bytes unpacked = Unpacked(1500);
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), Size(unpacked), 0, 0), 0);
        QCOMPARE(m_library->GetCurrentDataSize(), 2524u);
        // Blocks are counted from the data alone: 1,500 bytes take two, whereas 2,524 with the
        // header would have taken three.
        QCOMPARE(m_library->GetCurrentBlockSizeLocal(), 2048u);
        // One byte less than the automix needs.
        out.resize(2523);
        QCOMPARE(m_library->GetCurrentData(out.data(), Size(out)), int(kMemStatusBufferTooSmall));
        QCOMPARE(m_library->GetCurrentData(out.data(), 0), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->ClearCurrent(), 0);
        QCOMPARE(m_library->GetCurrentDataSize(), 0u);
        // Filled with 0xFF first, so the zeros found afterwards prove that clearing also resets
        // the header and that it is still handed out.
        Bytes header(kHeader, 0xFF);
        m_library->GetCurrentHeader(header.data());
        QCOMPARE(header, Bytes(kHeader, 0));
    }

    // Entries.

    void getAndSetDataRefuse()
    {
        Fill(3, Unpacked(3000));
        const Bytes packed = Entry(3);
        Bytes out(Size(packed));
        // Entry 0 can be neither read nor written this way, and the force flag set in the write
        // does not change that.
        QCOMPARE(m_library->GetData(0, out.data(), Size(out)), int(kMemStatusNotAvailable));
        QCOMPARE(m_library->SetData(0, packed.data(), Size(packed), 0, 1),
                 int(kMemStatusNotAvailable));
        QCOMPARE(m_library->GetData(17, out.data(), Size(out)), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetData(17, packed.data(), Size(packed), 0, 1),
                 int(kMemStatusOutOfRange));
        QCOMPARE(m_library->GetData(3, nullptr, Size(out)), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->GetData(3, out.data(), 0), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetData(5, nullptr, Size(packed), 0, 1), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetData(5, packed.data(), 0, 0, 1), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->GetData(4, out.data(), Size(out)), int(kMemStatusNoData));
        QCOMPARE(m_library->GetData(3, out.data(), Size(out) - 1), int(kMemStatusBufferTooSmall));
        QCOMPARE(m_library->GetData(3, out.data(), Size(out)), 0);
        QCOMPARE(out, packed);
        // Entry 5 was the target of the refused writes and must still be empty.
        QVERIFY(!m_library->HasValidData(5));
    }

    void protectedEntriesAreKept()
    {
        Fill(3, Unpacked(3000));
        QCOMPARE(m_library->SetProtect(3, 1), 0);
        QCOMPARE(m_library->GetProtect(3), std::uint8_t(1));
        // The protect flag is part of the stored automix, in byte 57 of its header, and so travels
        // with the data.
        QCOMPARE(Entry(3)[57], std::uint8_t(1));
        const Snapshot before = Take();
        const Bytes other = Pack(Unpacked(2000, kPattern, "Other           "));
        // The last argument is 0 here and 1 further down; it alone decides whether SetData may
        // replace a protected entry. Store, Clear and SetTitle have no such argument and are
        // refused.
        QCOMPARE(m_library->SetData(3, other.data(), Size(other), 0, 0), int(kMemStatusProtected));
        QCOMPARE(m_library->Store(3, other.data(), Size(other)), int(kMemStatusProtected));
        QCOMPARE(m_library->Clear(3), int(kMemStatusProtected));
        QCOMPARE(m_library->SetTitle(3, "New Title       "), int(kMemStatusProtected));
        QVERIFY(Take() == before);
        // Forced, the entry is replaced.
        QCOMPARE(m_library->SetData(3, other.data(), Size(other), 0, 1), 0);
        QCOMPARE(Entry(3), other);
        // The protection goes with the old bytes: the new automix has 0 in byte 57.
        QCOMPARE(m_library->GetProtect(3), std::uint8_t(0));
    }

    void protectAndTitle()
    {
        char title[17] = {};
        QCOMPARE(m_library->SetProtect(5, 1), int(kMemStatusNoData));
        QCOMPARE(m_library->SetProtect(17, 1), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetTitle(5, "x"), int(kMemStatusNoData));
        QCOMPARE(m_library->GetTitle(17, title), int(kMemStatusOutOfRange));
        // Even for a number out of range the title buffer receives the placeholder, so a caller
        // may show it without looking at the code.
        QCOMPARE(QByteArray(title), QByteArray("[   No Data!   ]"));

        Fill(5, Unpacked(3000, kPattern, "Take One        "));
        const Bytes packed = Entry(5);
        QCOMPARE(m_library->GetTitle(5, title), 0);
        QCOMPARE(QByteArray(title), QByteArray("Take One        "));
        QCOMPARE(m_library->SetTitle(5, "Chorus Ride Out!"), 0);
        QCOMPARE(m_library->GetTitle(5, title), 0);
        QCOMPARE(QByteArray(title), QByteArray("Chorus Ride Out!"));
        // A short title is padded with spaces to the field's 16 characters.
        QCOMPARE(m_library->SetTitle(5, "Verse"), 0);
        Bytes expected = packed;
        std::copy_n("Verse           ", 16, expected.begin() + 40);
        // The byte behind the 16 characters ends the title with a zero.
        expected[56] = 0;
        QCOMPARE(Entry(5), expected);
        // Any value other than 0 is stored as 1.
        QCOMPARE(m_library->SetProtect(5, 7), 0);
        expected[57] = 1;
        QCOMPARE(Entry(5), expected);
        QCOMPARE(m_library->SetProtect(5, 0), 0);
        expected[57] = 0;
        QCOMPARE(Entry(5), expected);

        // The buffer functions need no signature: they work on a header of zeros, which the
        // compatibility check further down then refuses.
        Bytes header(kHeader, 0);
        QCOMPARE(m_library->SetTitleToBuffer(header.data(), "Buffer Title    "), 0);
        QCOMPARE(m_library->GetTitleFromBuffer(header.data(), title), 0);
        QCOMPARE(QByteArray(title), QByteArray("Buffer Title    "));
        QCOMPARE(m_library->SetProtectToBuffer(header.data(), 1), 0);
        QCOMPARE(m_library->GetProtectFromBuffer(header.data()), std::uint8_t(1));
        QCOMPARE(m_library->SetProtectToBuffer(nullptr, 1), int(kMemStatusNotAvailable));
        QCOMPARE(m_library->CheckDataCompatibility(header.data(), kHeader),
                 int(kMemStatusInvalidCheckSum));
        QCOMPARE(m_library->CheckDataCompatibility(nullptr, kHeader), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->CheckDataCompatibility(packed.data(), Size(packed)), 0);
    }

    void storeAndRecall()
    {
        const Bytes unpacked = Unpacked(5000, kPattern, "Stored          ");
        const Bytes packed = Pack(unpacked);
        QCOMPARE(m_library->Store(6, packed.data(), Size(packed)), 0);
        QCOMPARE(Entry(6), packed);
        // Store does two things, filling the entry with the packed bytes and making the unpacked
        // automix the current one.
        QCOMPARE(Current(), Expanded(unpacked));

        // Replaces the current automix, as the recall would otherwise have nothing visible to do.
        const Bytes other = Unpacked(700, kPattern, "Other           ");
        QCOMPARE(m_library->SetCurrentData(other.data(), Size(other), 0, 0), 0);
        QCOMPARE(m_library->Recall(6), 0);
        QCOMPARE(Current(), Expanded(unpacked));

        QCOMPARE(m_library->Recall(17), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->Recall(7), int(kMemStatusNoData));
        QCOMPARE(m_library->Recall(0), int(kMemStatusNoData));
    }

    void storeRefuses()
    {
        Fill(2, Unpacked(3000));
        const Snapshot before = Take();
        const Bytes packed = Pack(Unpacked(2000));
        QCOMPARE(m_library->Store(17, packed.data(), Size(packed)), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->Store(2, nullptr, Size(packed)), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->Store(2, packed.data(), 0), int(kMemStatusOutOfRange));
        // Store reports entry 0 as read-only, whereas SetData calls it not available; callers that
        // tell codes apart have to expect both.
        QCOMPARE(m_library->Store(0, packed.data(), Size(packed)), int(kMemStatusReadOnly));
        const Bytes damaged = Damaged(packed, kTruncated);
        QCOMPARE(m_library->Store(2, damaged.data(), Size(damaged)), int(kMemStatusWrongDataSize));
        QVERIFY(Take() == before);
    }

    // Entry 0 is the undo copy: read-only, never recalled into the current automix.
    void entryZeroHoldsTheUndoCopy()
    {
        // Zeros, so that the undo copy, which has no header, does not read as a size beyond the
        // free memory where a header's size would lie.
        const Bytes unpacked = Unpacked(3000, kZeros);
        // Entry 4 is unpacked into entry 0 without its header, so the undo copy is 3,000 bytes
        // long. An empty entry such as 5 is refused.
        Fill(4, unpacked);
        QCOMPARE(m_library->ExpandCopyToUndo(4), 0);
        QCOMPARE(Entry(0), Bytes(unpacked.begin() + kHeader, unpacked.end()));
        QCOMPARE(m_library->ExpandCopyToUndo(5), int(kMemStatusNoData));
        const Bytes current = Unpacked(100);
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        const Snapshot before = Take();
        // With content in entry 0 the recall reports success, yet the snapshot shows that nothing
        // changed. While entry 0 is empty the same call reports no data instead.
        QCOMPARE(m_library->Recall(0), 0);
        QCOMPARE(m_library->Clear(0), int(kMemStatusReadOnly));
        QCOMPARE(m_library->SetTitle(0, "Undo            "), int(kMemStatusReadOnly));
        QVERIFY(Take() == before);
        // Entry 0 does not count against the automix memory.
        QCOMPARE(m_library->GetUsedMemSize(), RoundUp(Size(Entry(4))) + 1024);
    }

    void clearEmptiesAnEntry()
    {
        Fill(8, Unpacked(3000));
        QCOMPARE(m_library->Clear(17), int(kMemStatusOutOfRange));
        QCOMPARE(m_library->Clear(9), int(kMemStatusNoData));
        QCOMPARE(m_library->Clear(8), 0);
        QVERIFY(!m_library->HasValidData(8));
        QCOMPARE(m_library->GetUsedMemSize(), 0u);
    }

    // Memory accounting.

    void usedMemoryCountsWholeBlocks()
    {
        // The first and last writable entries are used, so a sum that missed either end of the
        // range would come out wrong.
        Fill(1, Unpacked(3000));
        Fill(16, Unpacked(9000, kNoise));
        const Bytes current = Unpacked(1025);
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        // The 2048 stands for the current automix, whose 1,025 data bytes need two blocks.
        const std::uint32_t used = RoundUp(Size(Entry(1))) + RoundUp(Size(Entry(16))) + 2048;
        QCOMPARE(m_library->GetBlockSize(1), RoundUp(Size(Entry(1))));
        QCOMPARE(m_library->GetUsedMemSize(), used);
        QCOMPARE(m_library->GetFreeMemSizeLocal(), kTotal - used);
        // What is about to be overwritten counts as free: the current automix gives back its 2,048
        // bytes, entry 1 its own blocks and the empty entry 2 nothing.
        QCOMPARE(m_library->GetFreeMemSizeOverwriteCurrent(0), kTotal - used + 2048);
        QCOMPARE(m_library->GetFreeMemSizeOverwriteLibrary(1, 0),
                 kTotal - used + RoundUp(Size(Entry(1))));
        QCOMPARE(m_library->GetFreeMemSizeOverwriteLibrary(2, 0), kTotal - used);
        QCOMPARE(m_library->CheckRemoteMemCapacity(), 0);
    }

    void consoleFigures_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<std::uint32_t>("consoleCurrent");
        QTest::addColumn<std::uint32_t>("consoleFree");
        QTest::addColumn<std::uint32_t>("consoleTotal");
        QTest::addColumn<std::uint32_t>("overwriteCurrent"); // respecting the console
        QTest::addColumn<std::uint32_t>("overwriteEntry");   // entry 3, respecting the console
        QTest::addColumn<int>("capacity");
        // The library: entry 3 of 2 blocks, a current automix of 1 block.
        const std::uint32_t localFree = kTotal - 3 * 1024;
        // Offline the console's much smaller figures have no effect. What is overwritten is added
        // to the local free memory: one block for the current automix, two for entry 3.
        QTest::newRow("offline: local figures")
            << false << 500u << 1000u << 2000u << localFree + 1024 << localFree + 2048 << 0;
        // The console sets the limit: 500 + 1000 = 1500 for the current automix and 1000 + 2048 =
        // 3048 for entry 3. Its total of 2,000 bytes cannot hold the library's 3,072, hence the
        // capacity code.
        QTest::newRow("online, console smaller")
            << true << 500u << 1000u << 2000u << 1500u << 1000u + 2048 << -15;
        // The smaller of the two sides counts, so a console with more room than the local memory
        // does not raise the local figures.
        QTest::newRow("online, console larger")
            << true << 0u << kTotal << kTotal << localFree + 1024 << localFree + 2048 << 0;
        // This row and the next pin the limit: 3,072 bytes hold the library's three blocks and
        // 3,071 do not.
        QTest::newRow("online, console total just holds the library")
            << true << 1024u << localFree << 3u * 1024 << localFree + 1024 << localFree + 2048 << 0;
        QTest::newRow("online, console total a byte short")
            << true << 1024u << localFree << 3u * 1024 - 1 << localFree + 1024 << localFree + 2048
            << -15;
    }

    void consoleFigures()
    {
        QFETCH(bool, online);
        QFETCH(std::uint32_t, consoleCurrent);
        QFETCH(std::uint32_t, consoleFree);
        QFETCH(std::uint32_t, consoleTotal);
        QFETCH(std::uint32_t, overwriteCurrent);
        QFETCH(std::uint32_t, overwriteEntry);
        QFETCH(int, capacity);
        // A header and 900 bytes of noise pack into more than 1,024 bytes: two blocks.
        Fill(3, Unpacked(900, kNoise));
        QCOMPARE(m_library->GetBlockSize(3), 2048u);
        const Bytes current = Unpacked(10);
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        SetConsole(consoleCurrent, consoleFree, consoleTotal);
        m_library->SetOnLine(online);
        QCOMPARE(m_library->GetCurrentBlockSizeRemote(), consoleCurrent);
        QCOMPARE(m_library->GetFreeMemSizeRemote(), consoleFree);
        QCOMPARE(m_library->GetTotalMemSizeRemote(), consoleTotal);
        QCOMPARE(m_library->GetFreeMemSizeOverwriteCurrent(1), overwriteCurrent);
        QCOMPARE(m_library->GetFreeMemSizeOverwriteLibrary(3, 1), overwriteEntry);
        QCOMPARE(m_library->CheckRemoteMemCapacity(), capacity);
        // Without respecting the console, the local figures.
        QCOMPARE(m_library->GetFreeMemSizeOverwriteCurrent(0), kTotal - 3 * 1024 + 1024);
        QCOMPARE(m_library->GetFreeMemSizeOverwriteLibrary(3, 0), kTotal - 3 * 1024 + 2048);
    }

    // The console's figures, online, refuse what its memory would not take.
    void writesThatDoNotFitTheConsoleAreRefused()
    {
        const Bytes unpacked = Unpacked(5000, kNoise);
        const Bytes packed = Pack(unpacked);
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), Size(unpacked), 0, 0), 0);
        Fill(4, unpacked);
        const Snapshot before = Take();
        // The console reports one byte less than the 5,000 data bytes, while the local memory has
        // ample room, so the refusals can come from the console's side alone. The third argument
        // set to 1 asks for that side to be respected.
        SetConsole(0, 4999, kTotal);
        m_library->SetOnLine(1);
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), Size(unpacked), 1, 0),
                 int(kMemStatusMemoryFull));
        QCOMPARE(m_library->SetCurrentDataWithExpand(packed.data(), Size(packed), 1, 0),
                 int(kMemStatusMemoryFull));
        QCOMPARE(m_library->SetData(5, packed.data(), Size(packed), 1, 0),
                 int(kMemStatusMemoryFull));
        // A recall is weighed with the header counted.
        SetConsole(0, 6023, kTotal);
        QCOMPARE(m_library->Recall(4), int(kMemStatusMemoryFull));
        QVERIFY(Take() == before);
        SetConsole(0, 6024, kTotal);
        QCOMPARE(m_library->Recall(4), 0);
        QCOMPARE(m_library->SetCurrentData(unpacked.data(), Size(unpacked), 1, 0), 0);
        // An entry is weighed by its packed size against the console's free memory.
        SetConsole(0, Size(packed) - 1, kTotal);
        QCOMPARE(m_library->SetData(5, packed.data(), Size(packed), 1, 0),
                 int(kMemStatusMemoryFull));
        QVERIFY(!m_library->HasValidData(5));
        SetConsole(0, Size(packed), kTotal);
        QCOMPARE(m_library->SetData(5, packed.data(), Size(packed), 1, 0), 0);
        // Not respecting the console, the local figures hold.
        SetConsole(0, 0, kTotal);
        QCOMPARE(m_library->SetData(6, packed.data(), Size(packed), 0, 0), 0);
    }

    void storeWeighsTheEntryAndTheCurrentAutomixTogether_data()
    {
        // Each limit is tried with entry 9 empty and in use. The results have to match, because
        // the blocks of a replaced entry count as free.
        QTest::addColumn<int>("extraPieces");
        QTest::addColumn<bool>("entryHeld");
        QTest::addColumn<int>("expected");
        QTest::newRow("both fit exactly") << 0 << false << 0;
        QTest::newRow("both fit exactly in place of an entry") << 0 << true << 0;
        QTest::newRow("the current automix a piece too large") << 1 << false << -15;
        QTest::newRow("the current automix a piece too large, over an entry") << 1 << true << -15;
    }

    // The entry fits the free memory, but the automix it also becomes the current one of does
    // not fit what the entry leaves: nothing is stored.
    void storeWeighsTheEntryAndTheCurrentAutomixTogether()
    {
        QFETCH(int, extraPieces);
        QFETCH(bool, entryHeld);
        QFETCH(int, expected);
        // The most pieces of zeros whose unpacked data fits beside its own packed entry.
        std::uint32_t pieces = 1;
        while (true) {
            // The packed size for one more piece, worked out without building it: the bare header
            // plus, for each piece, its length field and block.
            const std::uint32_t next =
                Size(PackedZeros(0)) + (pieces + 1) * (Size(PackedZeros(1)) - kHeader);
            // Weighs both parts as Store has to: the data without its header against what the
            // memory has left after the entry in whole blocks. The search ends at the last count
            // for which both fit.
            if ((pieces + 1) * 2048 > kTotal - RoundUp(next))
                break;
            ++pieces;
        }
        const Bytes packed = PackedZeros(pieces + std::uint32_t(extraPieces));
        // The packed entry is small beside the memory, so the refusal cannot be due to the entry
        // alone. The check before the store confirms this against the library's own free figure.
        QVERIFY(Size(packed) < kTotal / 2);
        const Bytes current = Unpacked(100, kPattern, "Old Current     ");
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        if (entryHeld)
            Fill(9, Unpacked(3000, kPattern, "Old Entry       "));
        QVERIFY(Size(packed) <= m_library->GetFreeMemSizeOverwriteLibrary(9, 0));
        const Snapshot before = Take();
        QCOMPARE(m_library->Store(9, packed.data(), Size(packed)), expected);
        if (expected == 0) {
            QCOMPARE(Entry(9), packed);
            // Holds because the rows expected to succeed add no extra piece.
            QCOMPARE(m_library->GetCurrentDataRawSize(), pieces * 2048);
            QVERIFY(m_library->GetUsedMemSize() <= kTotal);
        } else {
            QVERIFY(Take() == before);
        }
    }

    // An entry larger than the whole automix memory is refused before it is unpacked.
    void storeOfAnEntryLargerThanTheMemory()
    {
        const std::uint32_t perPiece = Size(PackedZeros(1)) - kHeader;
        // Rounding the quotient up by one makes the pieces alone larger than the memory, even
        // before the header is added.
        const Bytes packed = PackedZeros(kTotal / perPiece + 1);
        QVERIFY(Size(packed) > kTotal);
        Fill(9, Unpacked(3000, kPattern, "Old Entry       "));
        const Bytes current = Unpacked(100, kPattern, "Old Current     ");
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        const Snapshot before = Take();
        QCOMPARE(m_library->Store(9, packed.data(), Size(packed)), int(kMemStatusMemoryFull));
        // Forcing overrides protection but not a lack of memory.
        QCOMPARE(m_library->SetData(9, packed.data(), Size(packed), 0, 1),
                 int(kMemStatusMemoryFull));
        QVERIFY(Take() == before);
    }

    // Index table.

    void indexTable_data()
    {
        QTest::addColumn<bool>("swap");
        QTest::addColumn<std::uint32_t>("from");
        QTest::addColumn<std::uint32_t>("to");
        QTest::addColumn<std::uint32_t>("count");
        QTest::addColumn<int>("expected");
        QTest::addColumn<std::vector<std::uint32_t>>("fileSlots");
        const std::vector<std::uint32_t> identity = {0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                     9, 10, 11, 12, 13, 14, 15, 16};
        // The list gives the slot behind each entry after the call: entries 1 and 2 now lead to
        // files 5 and 6, and the other way round.
        QTest::newRow("swap 1..2 with 5..6")
            << true << 1u << 5u << 2u << 0
            << std::vector<std::uint32_t>{0, 5, 6, 3, 4, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        QTest::newRow("swap the last entry")
            << true << 16u << 1u << 1u << 0
            << std::vector<std::uint32_t>{0, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1};
        // Entries 1..3 and 2..4 share 2 and 3, so the exchange would have no clear result; the
        // table must stay as it was.
        QTest::newRow("swap overlapping runs") << true << 1u << 2u << 3u << -1 << identity;
        QTest::newRow("swap overlapping runs backwards")
            << true << 4u << 2u << 3u << -1 << identity;
        QTest::newRow("swap with itself") << true << 3u << 3u << 1u << -1 << identity;
        QTest::newRow("swap nothing") << true << 3u << 5u << 0u << -1 << identity;
        QTest::newRow("swap 15..16 with 1..2")
            << true << 15u << 1u << 2u << 0
            << std::vector<std::uint32_t>{0, 15, 16, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 2};
        // The run would cover 16 and 17, and 17 does not exist.
        QTest::newRow("swap past the last entry") << true << 16u << 1u << 2u << -1 << identity;
        QTest::newRow("swap onto a run past the last entry")
            << true << 1u << 16u << 2u << -1 << identity;
        QTest::newRow("swap into entry 0") << true << 3u << 0u << 1u << -5 << identity;
        // The moved entry lands in front of the target, and those between move up by one: entry 5
        // becomes 2, and 2 to 4 become 3 to 5.
        QTest::newRow("insert 5 at 2")
            << false << 5u << 2u << 1u << 0
            << std::vector<std::uint32_t>{0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // The target number is taken before the entry is removed, so entry 2 lands in front of the
        // former 5 and ends up as number 4, not 5.
        QTest::newRow("insert 2 at 5")
            << false << 2u << 5u << 1u << 0
            << std::vector<std::uint32_t>{0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // One past the last entry is a valid target for an insertion and means the end of the
        // list; 18 is refused below.
        QTest::newRow("insert 1..3 behind the last entry")
            << false << 1u << 17u << 3u << 0
            << std::vector<std::uint32_t>{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3};
        QTest::newRow("insert 14..16 at 1")
            << false << 14u << 1u << 3u << 0
            << std::vector<std::uint32_t>{0, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        // The target 3 lies inside the run 2..4 that is to be moved.
        QTest::newRow("insert into its own run") << false << 2u << 3u << 3u << -1 << identity;
        QTest::newRow("insert past the end") << false << 2u << 18u << 1u << -1 << identity;
        QTest::newRow("insert a run past the last entry")
            << false << 16u << 3u << 2u << -1 << identity;
        // Entry 0 can be neither the target nor the source, and its refusal has a code of its own.
        QTest::newRow("insert at entry 0") << false << 3u << 0u << 1u << -5 << identity;
        QTest::newRow("insert entry 0") << false << 0u << 5u << 1u << -5 << identity;
    }

    void indexTable()
    {
        QFETCH(bool, swap);
        QFETCH(std::uint32_t, from);
        QFETCH(std::uint32_t, to);
        QFETCH(std::uint32_t, count);
        QFETCH(int, expected);
        QFETCH(std::vector<std::uint32_t>, fileSlots);
        // Every entry gets a different length, 101 to 116 data bytes, so no two files are equal
        // and a mix-up cannot go unnoticed.
        for (std::uint32_t n = 1; n < kEntries; ++n)
            Fill(n, Unpacked(100 + n));
        std::vector<Bytes> files;
        for (std::uint32_t n = 0; n < kEntries; ++n)
            files.push_back(Entry(n));
        const int result = swap ? m_library->SwapLibrary(from, to, count, 0)
                                : m_library->InsertLibrary(from, to, count, 0);
        QCOMPARE(result, expected);
        QCOMPARE(Slots(), fileSlots);
        // The files stay; the entries follow the table.
        for (std::uint32_t n = 0; n < kEntries; ++n)
            QCOMPARE(Entry(n), files[fileSlots[n]]);
    }

    void tableIsExchangedByteForByte()
    {
        Bytes table(34);
        const std::uint32_t fileSlots[kEntries] = {0, 2,  1,  3,  4,  5,  6,  7, 8,
                                                   9, 10, 11, 12, 13, 14, 16, 15};
        // Written high byte first by hand, so a library that used the host's byte order would fail
        // on a little-endian machine.
        for (std::uint32_t n = 0; n < kEntries; ++n) {
            table[2 * n] = 0;
            table[2 * n + 1] = std::uint8_t(fileSlots[n]);
        }
        QCOMPARE(m_library->SetLibIndexTable(reinterpret_cast<std::uint16_t*>(table.data())), 0);
        QCOMPARE(Table(), table);
        QCOMPARE(m_library->LibIndexTableInitialize(), 0);
        QCOMPARE(Slots()[1], 1u);

        // Not a permutation of the files: refused whole.
        QCOMPARE(m_library->SetLibIndexTable(reinterpret_cast<std::uint16_t*>(table.data())), 0);
        Bytes duplicate = table;
        // Byte 3 is the low byte of entry 1, which now names slot 0 a second time; slot 2 would be
        // lost.
        duplicate[3] = 0;
        QCOMPARE(m_library->SetLibIndexTable(reinterpret_cast<std::uint16_t*>(duplicate.data())),
                 int(kMemStatusOutOfRange));
        Bytes pastTheEnd = table;
        // Entry 16 now names slot 17, one past the last file.
        pastTheEnd[33] = 17;
        QCOMPARE(m_library->SetLibIndexTable(reinterpret_cast<std::uint16_t*>(pastTheEnd.data())),
                 int(kMemStatusOutOfRange));
        Bytes highByte = table;
        // Sets the high byte of entry 16, giving 0x010F = 271. Its low byte is a valid slot, so a
        // check that looked at that byte alone would let it through.
        highByte[32] = 1;
        QCOMPARE(m_library->SetLibIndexTable(reinterpret_cast<std::uint16_t*>(highByte.data())),
                 int(kMemStatusOutOfRange));
        QCOMPARE(m_library->SetLibIndexTable(nullptr), int(kMemStatusOutOfRange));
        QCOMPARE(Table(), table);
    }

    void defaultingEmptiesEverything()
    {
        Fill(3, Unpacked(3000));
        const Bytes current = Unpacked(100);
        QCOMPARE(m_library->SetCurrentData(current.data(), Size(current), 0, 0), 0);
        // Disturbs the table first, as the identity found after the reset would prove nothing
        // otherwise.
        QCOMPARE(m_library->SwapLibrary(1, 3, 1, 0), 0);
        QCOMPARE(m_library->SetToDefault(), 0);
        for (std::uint32_t n = 0; n < kEntries; ++n) {
            QVERIFY(!m_library->HasValidData(n));
            QCOMPARE(Slots()[n], n);
        }
        QCOMPARE(m_library->GetCurrentDataSize(), 0u);
        QCOMPARE(m_library->GetUsedMemSize(), 0u);
    }
};

// Runs the tests without a GUI application. The generated moc code is included behind it because
// the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestAutomixLibrary)
#include "tst_automixlibrary.moc"
