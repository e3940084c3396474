#include "memory/CMixerMemory.h"
#include "memory/Lh5Codec.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSceneBytes = 5544;
constexpr std::uint8_t kGuard = 0xA5;
constexpr std::uint32_t kGuardBytes = 64;

Bytes FromText(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

Bytes Random(std::uint32_t count, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

Bytes Scene()
{
    CMixerMemory memory;
    memory.Initialize();
    memory.PowerOnReset();
    const std::uint8_t* scene = memory.GetSceneBaseAddress();
    return Bytes(scene, scene + kSceneBytes);
}

// A fader curve of 16-bit big-endian steps that move by a step or two now and then.
Bytes FaderCurve(std::uint32_t count)
{
    Bytes bytes;
    std::uint32_t value = 600;
    for (std::uint32_t i = 0; bytes.size() < count; ++i) {
        if (i % 7 == 0)
            value = (value + (i % 3)) % 1024;
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    bytes.resize(count);
    return bytes;
}

// A piece of automix data as the automix library packs it: 2,048 bytes of events, each a
// 32-bit time stamp that grows by a few ticks, a channel, an element and a 16-bit value that
// moves a little at a time.
Bytes AutomixPiece()
{
    Bytes bytes;
    std::uint32_t time = 0;
    std::uint32_t value = 512;
    for (std::uint32_t i = 0; bytes.size() < 2048; ++i) {
        time += 3 + (i % 5);
        value = (value + (i % 4 == 0 ? 2 : 1023)) % 1024;
        const std::uint8_t channel = static_cast<std::uint8_t>(i % 8);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(time >> shift));
        bytes.push_back(channel);
        bytes.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 0x10 : 0x11));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    bytes.resize(2048);
    return bytes;
}

Bytes Pack(const Bytes& data)
{
    Bytes packed(mem_Lh5CompBound(static_cast<std::uint32_t>(data.size())));
    const std::int32_t n = mem_Lh5Comp(data.data(), static_cast<std::uint32_t>(data.size()),
                                       packed.data(), static_cast<std::uint32_t>(packed.size()));
    packed.resize(n > 0 ? std::size_t(n) : 0);
    return packed;
}

struct Unpacked
{
    std::int32_t status;
    Bytes bytes;
    bool guardIntact;
};

// Unpacks into capacity bytes followed by guard bytes that must stay as they are. The source
// is a vector of exactly its length, so a read past it is a read out of bounds.
Unpacked Unpack(const Bytes& source, std::uint32_t capacity)
{
    Bytes destination(capacity + kGuardBytes, kGuard);
    Unpacked result;
    result.status = mem_Lh5Decomp(source.data(), static_cast<std::uint32_t>(source.size()),
                                  destination.data(), capacity);
    const std::size_t written = result.status > 0 ? std::size_t(result.status) : 0;
    result.guardIntact = std::all_of(destination.begin() + std::ptrdiff_t(capacity),
                                     destination.end(), [](std::uint8_t b) { return b == kGuard; });
    result.bytes.assign(destination.begin(), destination.begin() + std::ptrdiff_t(written));
    return result;
}

// A check of source answers what unpacking it answers, the bytes it takes included.
bool CheckAnswersAsUnpacking(const Bytes& source, std::uint32_t capacity)
{
    Bytes destination(capacity);
    std::uint32_t unpackedLength = 1;
    std::uint32_t checkedLength = 2;
    const auto size = static_cast<std::uint32_t>(source.size());
    const std::int32_t unpacked =
        mem_Lh5DecompFront(source.data(), size, destination.data(), capacity, &unpackedLength);
    const std::int32_t checked = mem_Lh5CheckFront(source.data(), size, capacity, &checkedLength);
    return unpacked == checked && unpackedLength == checkedLength;
}

// A packed buffer from its length field and its bit stream written as '0' and '1' (spaces
// ignored), closed as the packer closes it: 16 zero bits, of which the completed bytes are
// written.
Bytes Stream(std::uint32_t length, const char* bits)
{
    Bytes bytes{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    std::uint32_t current = 0;
    int count = 0;
    // The packer ends a stream with 16 zero bits and writes only the bytes they complete.
    const std::string all = std::string(bits) + "0000000000000000";
    for (const char c : all) {
        if (c == ' ')
            continue;
        current = (current << 1) | (c == '1' ? 1u : 0u);
        if (++count == 8) {
            bytes.push_back(static_cast<std::uint8_t>(current));
            current = 0;
            count = 0;
        }
    }
    return bytes;
}

Bytes Hex(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// Pieces of block heads. Two literals 'A' and 'B' of one bit each need the t code of the zero
// run of 20 or more (t code 2) and of length 1 (t code 3), each one bit: 0 and 1.
constexpr const char* kTwoCodeT = "00100 000 000 001 00 001";
// One literal 'A' as the only c code, and no distance.
constexpr const char* kSingleA = "00000 00000 000000000 001000001";
constexpr const char* kNoDistance = "0000 0000";

std::string Cat(std::initializer_list<const char*> pieces)
{
    std::string all;
    for (const char* p : pieces)
        all += std::string(p) + " ";
    return all;
}

} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestLh5 : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Bytes>("data");
        QTest::newRow("0 bytes") << Bytes{};
        QTest::newRow("1 byte") << FromText("A");
        QTest::newRow("2 bytes") << FromText("AB");
        QTest::newRow("3 equal bytes: a match only from 3") << FromText("xxx");
        QTest::newRow("run of 1,000 equal bytes") << Bytes(1000, 'x');
        QTest::newRow("scene of a console after power-on reset") << Scene();
        QTest::newRow("fader curves over 3 windows") << FaderCurve(3 * 1024 + 77);
        QTest::newRow("automix piece of 2,048 bytes") << AutomixPiece();
        QTest::newRow("random bytes, blocks of 2,048 and more") << Random(5000, 7);
        QTest::newRow("random 1,024 exactly: no slide") << Random(1024, 8);
        QTest::newRow("random 1,280: the first slide") << Random(1280, 9);
        // The long run ends inside a block of random bytes: the last match is cut at the data.
        Bytes tail = Random(600, 10);
        tail.insert(tail.end(), 700, 'z');
        QTest::newRow("last block ends with a match") << tail;
    }
    void roundTrip()
    {
        QFETCH(Bytes, data);
        const std::uint32_t length = static_cast<std::uint32_t>(data.size());
        const Bytes packed = Pack(data);
        QVERIFY(packed.size() >= lh5::kHeaderSize);
        QVERIFY(packed.size() <= mem_Lh5CompBound(length));
        QCOMPARE(packed[0], std::uint8_t(length >> 24));
        QCOMPARE(packed[1], std::uint8_t(length >> 16));
        QCOMPARE(packed[2], std::uint8_t(length >> 8));
        QCOMPARE(packed[3], std::uint8_t(length));
        // Exactly the room of the data, and more room than that: nothing lands past the length.
        for (std::uint32_t room : {length, length + 100}) {
            const Unpacked unpacked = Unpack(packed, room);
            QCOMPARE(unpacked.status, std::int32_t(length));
            QVERIFY(unpacked.bytes == data);
            QVERIFY(unpacked.guardIntact);
            if (room > length) {
                Bytes destination(room, kGuard);
                mem_Lh5Decomp(packed.data(), std::uint32_t(packed.size()), destination.data(),
                              room);
                QVERIFY(std::all_of(destination.begin() + std::ptrdiff_t(length), destination.end(),
                                    [](std::uint8_t b) { return b == kGuard; }));
            }
        }
    }

    // Streams worked out bit by bit from the block layout: the code count in 16 bits, the
    // t-length table, the c-length table, the p-length table, the codes, then 16 zero bits of
    // which only whole bytes are written.
    void knownStream_data()
    {
        QTest::addColumn<Bytes>("data");
        QTest::addColumn<Bytes>("packed");
        QTest::newRow("0 bytes: the length field alone") << Bytes{} << Hex({0, 0, 0, 0});
        // One code; single t code 0, c count 0 and c code 0x41 in 9 bits; single p code 0;
        // the literal itself takes no bits. 52 bits, then the flush.
        QTest::newRow("1 byte: the single-code form")
            << FromText("A")
            << Hex({0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x04, 0x10, 0x00, 0x00});
        QTest::newRow("2 equal bytes: two literals, one symbol")
            << FromText("AA")
            << Hex({0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x04, 0x10, 0x00, 0x00});
        // c lengths 1 for 0x41 and 0x42: count 67; 65 zeros as t code 2 with 45; then two 1s.
        QTest::newRow("2 bytes: two literals of one bit")
            << FromText("AB")
            << Hex({0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x20, 0x04, 0x24, 0x30, 0xB7, 0x00, 0x40,
                    0x00});
        // A literal, then a match of 5 at distance 0 (code 258); c count 259, zero runs of 65
        // and 192; the distance's bit length 0 is the single p code.
        QTest::newRow("6 equal bytes: a literal and a match of 5")
            << Bytes(6, 'A')
            << Hex({0x00, 0x00, 0x00, 0x06, 0x00, 0x02, 0x20, 0x04, 0x30, 0x30, 0xB6, 0x56, 0x40,
                    0x10, 0x00});
    }
    void knownStream()
    {
        QFETCH(Bytes, data);
        QFETCH(Bytes, packed);
        QVERIFY(Pack(data) == packed);
        const Unpacked unpacked = Unpack(packed, std::uint32_t(data.size()));
        QCOMPARE(unpacked.status, std::int32_t(data.size()));
        QVERIFY(unpacked.bytes == data);
    }

    void layout_data()
    {
        QTest::addColumn<Bytes>("data");
        QTest::addColumn<Bytes>("head");
        QTest::addColumn<uint>("minPacked");
        // 1,000 bytes begin 00 00 03 E8; the block holds a literal and matches of 255, 255, 255
        // and 234: five codes, no match longer than 255.
        QTest::newRow("run of 1,000: four matches")
            << Bytes(1000, 'x') << Hex({0x00, 0x00, 0x03, 0xE8, 0x00, 0x05}) << 0u;
        // The second copy of a random kilobyte lies 2,048 bytes back: out of the window's
        // reach, so the whole packs no smaller than its bytes.
        Bytes far = Random(1024, 3);
        const Bytes between = Random(1024, 4);
        far.insert(far.end(), between.begin(), between.end());
        far.insert(far.end(), far.begin(), far.begin() + 1024);
        QTest::newRow("repeat beyond the window") << far << Hex({0x00, 0x00, 0x0C, 0x00}) << 3072u;
    }
    void layout()
    {
        QFETCH(Bytes, data);
        QFETCH(Bytes, head);
        QFETCH(uint, minPacked);
        const Bytes packed = Pack(data);
        QVERIFY(Bytes(packed.begin(), packed.begin() + std::ptrdiff_t(head.size())) == head);
        QVERIFY(packed.size() >= minPacked);
        QVERIFY(Unpack(packed, std::uint32_t(data.size())).bytes == data);
    }

    void packRoom_data()
    {
        QTest::addColumn<Bytes>("data");
        QTest::addColumn<uint>("room");
        QTest::addColumn<int>("status");
        const Bytes random = Random(3000, 5);
        const Bytes scene = Scene();
        const uint randomSize = uint(Pack(random).size());
        QTest::newRow("room of the result") << random << randomSize << int(randomSize);
        QTest::newRow("one byte short")
            << random << randomSize - 1 << int(kMemStatusBufferTooSmall);
        QTest::newRow("one byte short of a scene")
            << scene << uint(Pack(scene).size()) - 1 << int(kMemStatusBufferTooSmall);
        QTest::newRow("incompressible into its own size")
            << random << uint(random.size()) << int(kMemStatusBufferTooSmall);
        QTest::newRow("no room for the length field")
            << FromText("A") << 3u << int(kMemStatusBufferTooSmall);
    }
    void packRoom()
    {
        QFETCH(Bytes, data);
        QFETCH(uint, room);
        QFETCH(int, status);
        Bytes destination(room + kGuardBytes, kGuard);
        QCOMPARE(mem_Lh5Comp(data.data(), std::uint32_t(data.size()), destination.data(), room),
                 std::int32_t(status));
        QVERIFY(std::all_of(destination.begin() + room, destination.end(),
                            [](std::uint8_t b) { return b == kGuard; }));
    }

    // Missing buffers and lengths the answer cannot carry are refused before anything is read.
    void missingBuffers()
    {
        Bytes room(64, kGuard);
        const Bytes packed = Pack(FromText("AB"));
        QCOMPARE(mem_Lh5Comp(nullptr, 5, room.data(), 64), std::int32_t(kMemStatusOutOfRange));
        QCOMPARE(mem_Lh5Comp("AB", 2, nullptr, 64), std::int32_t(kMemStatusOutOfRange));
        QCOMPARE(mem_Lh5Comp("AB", 0x80000000u, room.data(), 64),
                 std::int32_t(kMemStatusOutOfRange));
        QCOMPARE(mem_Lh5Decomp(nullptr, 16, room.data(), 64),
                 std::int32_t(kMemStatusWrongDataSize));
        QCOMPARE(mem_Lh5Decomp(packed.data(), std::uint32_t(packed.size()), nullptr, 64),
                 std::int32_t(kMemStatusOutOfRange));
        QVERIFY(std::all_of(room.begin(), room.end(), [](std::uint8_t b) { return b == kGuard; }));
        // Packing nothing needs no source and answers the length field alone.
        QCOMPARE(mem_Lh5Comp(nullptr, 0, room.data(), 64), std::int32_t(lh5::kHeaderSize));
        QVERIFY(Bytes(room.begin(), room.begin() + 4) == Bytes(4, 0));
    }

    void damaged_data()
    {
        QTest::addColumn<Bytes>("source");
        QTest::addColumn<uint>("capacity");
        QTest::addColumn<int>("status");
        const int wrong = kMemStatusWrongDataSize;
        const Bytes ab = Pack(FromText("AB"));
        const Bytes scene = Pack(Scene());

        QTest::newRow("shorter than the length field") << Hex({0, 0, 0}) << 16u << wrong;
        QTest::newRow("length field above the room") << ab << 1u << int(kMemStatusBufferTooSmall);
        QTest::newRow("length field alone, stream missing") << Hex({0, 0, 0, 5}) << 16u << wrong;
        // The tables of the 2-byte stream end on a byte boundary; its two code bits are cut.
        QTest::newRow("codes cut after the tables")
            << Bytes(ab.begin(), ab.begin() + 12) << 2u << wrong;
        QTest::newRow("scene cut by 3 bytes")
            << Bytes(scene.begin(), scene.end() - 3) << kSceneBytes << wrong;
        QTest::newRow("scene cut to half")
            << Bytes(scene.begin(), scene.begin() + std::ptrdiff_t(scene.size() / 2)) << kSceneBytes
            << wrong;
        QTest::newRow("t count 31 over 19 lengths")
            << Stream(2, "0000000000000010 11111 000 000 000 00 000") << 2u << wrong;
        QTest::newRow("single t code 25 past 19")
            << Stream(2, "0000000000000010 00000 11001") << 2u << wrong;
        QTest::newRow("t length 17")
            << Stream(2, "0000000000000010 00001 1111111111111 0") << 2u << wrong;
        QTest::newRow("t code incomplete: one length of 1")
            << Stream(2, "0000000000000010 00001 001") << 2u << wrong;
        QTest::newRow("c count 511 over 509")
            << Stream(2, Cat({"0000000000000010", kTwoCodeT, "111111111"}).c_str()) << 2u << wrong;
        QTest::newRow("single c code 510 past 509")
            << Stream(2, "0000000000000010 00000 00000 000000000 111111110") << 2u << wrong;
        // 509 lengths announced; t code 2 with 511 gives 531 zeros.
        QTest::newRow("zero run past the last index")
            << Stream(2, Cat({"0000000000000010", kTwoCodeT, "111111101 0 111111111"}).c_str())
            << 2u << wrong;
        QTest::newRow("c code incomplete: one length of 1")
            << Stream(2, Cat({"0000000000000010", kTwoCodeT, "000000001 1"}).c_str()) << 2u
            << wrong;
        QTest::newRow("c code over-full: three lengths of 1")
            << Stream(2, Cat({"0000000000000010", kTwoCodeT, "000000011 1 1 1"}).c_str()) << 2u
            << wrong;
        QTest::newRow("p count 15 over 11")
            << Stream(2, Cat({"0000000000000010", kSingleA, "1111"}).c_str()) << 2u << wrong;
        QTest::newRow("single p code 12 past 11")
            << Stream(2, Cat({"0000000000000010", kSingleA, "0000 1100"}).c_str()) << 2u << wrong;
        QTest::newRow("p code incomplete: one length of 1")
            << Stream(2, Cat({"0000000000000010", kSingleA, "0001 001"}).c_str()) << 2u << wrong;
        // Three bytes announced; the only code is a match of 5 (code 258).
        QTest::newRow("match past the length")
            << Stream(
                   3,
                   Cat({"0000000000000001 00000 00000 000000000 100000010", kNoDistance}).c_str())
            << 3u << wrong;
        // A stream may end inside its closing zeros, but what it has there is zero, and it leaves
        // no bytes unused behind it.
        QTest::newRow("stream without its last zero byte, a closing bit set") << [&] {
            Bytes cut(ab.begin(), ab.end() - 1);
            cut.back() = static_cast<std::uint8_t>(cut.back() | 0x01);
            return cut;
        }() << 2u << wrong;
        QTest::newRow("stream with a zero byte behind it") << [&] {
            Bytes padded = ab;
            padded.push_back(0);
            return padded;
        }() << 2u << wrong;
        QTest::newRow("scene with a byte behind it") << [&] {
            Bytes longer = scene;
            longer.push_back(0x5A);
            return longer;
        }() << kSceneBytes << wrong;
        QTest::newRow("closing zero bits not zero") << [&] {
            Bytes marked = ab;
            marked.back() = 0x01;
            return marked;
        }() << 2u << wrong;
        // A length field made smaller stops the codes short of their end.
        QTest::newRow("scene announcing one byte less") << [&] {
            Bytes less = scene;
            less[3] = static_cast<std::uint8_t>(less[3] - 1);
            return less;
        }() << kSceneBytes << wrong;
        QTest::newRow("scene announcing half") << [&] {
            Bytes half = scene;
            half[2] = static_cast<std::uint8_t>((kSceneBytes / 2) >> 8);
            half[3] = static_cast<std::uint8_t>((kSceneBytes / 2) & 0xFF);
            return half;
        }() << kSceneBytes << wrong;
        QTest::newRow("empty data with a stream behind the length field")
            << Hex({0, 0, 0, 0, 0, 0}) << 16u << wrong;
        // Six equal bytes pack as a literal and a match of 5; announcing 4 cuts the match.
        Bytes shortened = Pack(Bytes(6, 'A'));
        shortened[3] = 4;
        QTest::newRow("last match past the room of the announced length")
            << shortened << 4u << wrong;
    }
    void damaged()
    {
        QFETCH(Bytes, source);
        QFETCH(uint, capacity);
        QFETCH(int, status);
        const Unpacked unpacked = Unpack(source, capacity);
        QCOMPARE(unpacked.status, status);
        QVERIFY(unpacked.guardIntact);
        QVERIFY(CheckAnswersAsUnpacking(source, capacity));
    }

    // A stream cut short is refused although the bytes that were cut off still lie behind the
    // given length: the decoder reads nothing past it. The packer's end adds at most two bytes
    // of padding, so a cut of three always takes code bits.
    void readsOnlyItsLength_data()
    {
        QTest::addColumn<Bytes>("data");
        QTest::addColumn<uint>("cut");
        const Bytes scene = Scene();
        const Bytes piece = AutomixPiece();
        const Bytes random = Random(3000, 11);
        QTest::newRow("scene, 3 bytes") << scene << 3u;
        QTest::newRow("scene, half") << scene << uint(Pack(scene).size() / 2);
        QTest::newRow("automix piece, 3 bytes") << piece << 3u;
        QTest::newRow("random, 3 bytes") << random << 3u;
        QTest::newRow("random, all but the tables") << random << uint(Pack(random).size() - 40);
    }
    void readsOnlyItsLength()
    {
        QFETCH(Bytes, data);
        QFETCH(uint, cut);
        const Bytes packed = Pack(data);
        const std::uint32_t capacity = std::uint32_t(data.size());
        Bytes destination(capacity);
        QCOMPARE(mem_Lh5Decomp(packed.data(), std::uint32_t(packed.size()), destination.data(),
                               capacity),
                 std::int32_t(capacity));
        QCOMPARE(mem_Lh5Decomp(packed.data(), std::uint32_t(packed.size()) - cut,
                               destination.data(), capacity),
                 std::int32_t(kMemStatusWrongDataSize));
        for (std::uint32_t length = 0; length <= packed.size(); ++length)
            QVERIFY2(
                CheckAnswersAsUnpacking(Bytes(packed.begin(), packed.begin() + length), capacity),
                qPrintable(QString::number(length)));
    }

    // What the damaged rows refuse is not over-strict: a hand-made stream in the same pieces
    // unpacks, and the packer's last zero byte is look-ahead only.
    void wellFormed_data()
    {
        QTest::addColumn<Bytes>("source");
        QTest::addColumn<Bytes>("data");
        QTest::newRow("two literals from the pieces")
            << Stream(2, Cat({"0000000000000010", kTwoCodeT, "001000011 0 000101101 1 1",
                              kNoDistance, "0 1"})
                             .c_str())
            << FromText("AB");
        QTest::newRow("single literal repeated by the code count")
            << Stream(3, Cat({"0000000000000011", kSingleA, kNoDistance}).c_str())
            << FromText("AAA");
        // Files and dumps the console wrote may end their stream inside the closing zeros.
        const Bytes ab = Pack(FromText("AB"));
        QTest::newRow("stream without its last zero byte")
            << Bytes(ab.begin(), ab.end() - 1) << FromText("AB");
        const Bytes scene = Scene();
        const Bytes packedScene = Pack(scene);
        QTest::newRow("scene without its last zero byte")
            << Bytes(packedScene.begin(), packedScene.end() - 1) << scene;
    }
    void wellFormed()
    {
        QFETCH(Bytes, source);
        QFETCH(Bytes, data);
        const Unpacked unpacked = Unpack(source, std::uint32_t(data.size()));
        QCOMPARE(unpacked.status, std::int32_t(data.size()));
        QVERIFY(unpacked.bytes == data);
        QVERIFY(unpacked.guardIntact);
        QVERIFY(CheckAnswersAsUnpacking(source, std::uint32_t(data.size())));
    }

    // Every single-bit flip of a packed scene either unpacks to the announced length or is
    // refused, and never writes past the room; a check of the stream answers the same.
    void bitFlips()
    {
        const Bytes packed = Pack(Scene());
        int refused = 0;
        for (std::size_t bit = 0; bit < packed.size() * 8; ++bit) {
            Bytes damaged = packed;
            damaged[bit / 8] = static_cast<std::uint8_t>(damaged[bit / 8] ^ (0x80 >> (bit % 8)));
            const std::uint32_t announced = std::uint32_t(damaged[0]) << 24 |
                                            std::uint32_t(damaged[1]) << 16 |
                                            std::uint32_t(damaged[2]) << 8 | damaged[3];
            const Unpacked unpacked = Unpack(damaged, kSceneBytes);
            QVERIFY2(unpacked.guardIntact, qPrintable(QString::number(bit)));
            QVERIFY2(CheckAnswersAsUnpacking(damaged, kSceneBytes),
                     qPrintable(QString::number(bit)));
            if (unpacked.status < 0) {
                QVERIFY(unpacked.status == kMemStatusWrongDataSize ||
                        unpacked.status == kMemStatusBufferTooSmall);
                ++refused;
            } else {
                QCOMPARE(std::uint32_t(unpacked.status), announced);
            }
        }
        // A flip in the length field's top byte alone asks for more room than there is.
        QVERIFY(refused >= 8);
    }
};

QTEST_APPLESS_MAIN(TestLh5)
#include "tst_lh5.moc"
