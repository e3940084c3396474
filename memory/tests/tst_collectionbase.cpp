/*
 * Runs CCollectionBase on a nine-row table of real console elements whose byte offsets are worked
 * out by hand, so that images can be patched and checked byte by byte. Collecting goes from the
 * elements into a big-endian image with version and checksum; SetData() goes the other way and
 * checks size, version and checksum before it delivers. A patched image must pass through Seal()
 * again, or it is refused. Version 1 is read directly and version 0 through a conversion list.
 * ClearDirty(), AnyDirty() and Snapshot() show what a call changed in the model.
 */
#include "ElementNumbers.h"
#include "memory/CCollectionBase.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "model/MemStatus.h"
#include "model/MemUtilities.h"

#include <QtTest>

#include <memory>
#include <vector>

// The collection base over a small collection of the console's own elements: the layout of its
// image, collecting, delivering, converting an older version and the refusals of bad images.

namespace {

using Row = CCollectionBase::ElementRow;

// Takes the first index before the last, while the row stores last before first, so the rows below
// read in natural order. In the tests 0xD000 rows are collected and delivered, 0x9000 rows only
// collected, and the 0xE000 row uses the bank number as its channel.
constexpr Row MakeRow(std::uint16_t element, std::uint16_t first, std::uint16_t last,
                      std::uint16_t channels, std::uint16_t flags)
{
    return {channels, element, last, first, flags, 0};
}

// Version 1, the current one. Offsets by the layout rules: title 0-15, version 16-17 (u16),
// attribute 18 (u8), user key 0 at 19 (u8, collected only), 40 channel-on bits 20-24 (five
// bytes), 40 faders from 26 (u16, aligned up from 25) to 105, two stereo balances 106-107 (s8),
// user key 1 of the bank's channel at 108 (u8), checksum at 110 (aligned up from 109): 112.
constexpr Row kRows1[] = {
    MakeRow(kSceneTitle, 0, 15, 1, 0x1000),     MakeRow(kSceneVersion, 0, 0, 1, 0x9000),
    MakeRow(kSceneAttribute, 0, 0, 1, 0x1000),  MakeRow(kSetupUserDefine, 0, 0, 1, 0x9000),
    MakeRow(kInputChannelOn, 0, 0, 40, 0xD000), MakeRow(kInputFader, 0, 0, 40, 0xD000),
    MakeRow(kStereoBalance, 0, 0, 2, 0xD000),   MakeRow(kSetupUserDefine, 1, 1, 1, 0xE000),
    MakeRow(kSceneCheckSum, 0, 0, 1, 0x1000),
};
// The count must equal the number of rows above and has to change with them.
constexpr CCollectionBase::ElementTable kTable1 = {9, kRows1};

// Version 0: faders were 8-bit. Title, version, attribute 0-18, faders 19-58, balances 59-60,
// checksum 62: 64 bytes.
constexpr Row kRows0[] = {
    MakeRow(kSceneTitle, 0, 15, 1, 0x1000),    MakeRow(kSceneVersion, 0, 0, 1, 0x9000),
    MakeRow(kSceneAttribute, 0, 0, 1, 0x1000), MakeRow(kInputFader, 0, 0, 40, 0xD000),
    MakeRow(kStereoBalance, 0, 0, 2, 0xD000),  MakeRow(kSceneCheckSum, 0, 0, 1, 0x1000),
};
// There is no row for channel-on or the user keys, so an image of this version has nothing to say
// about them and the model keeps its values.
constexpr CCollectionBase::ElementTable kTable0 = {6, kRows0};
// Only the fader changed its format, so only it is listed; the balances go across unchanged.
constexpr CCollectionBase::ConvertRow kConvertRows0[] = {
    {kInputFader, 0, kParamKindU8, mem_upConvertFader00dB},
};
constexpr CCollectionBase::ConvertList kConvert0 = {1, kConvertRows0};

// Version 2 cannot be read.
constexpr CCollectionBase::VerCtrl kVerTable[] = {
    {&kTable0, &kConvert0},
    {&kTable1, nullptr},
    {nullptr, nullptr},
};

constexpr std::uint32_t kSize1 = 112;
constexpr std::uint32_t kSize0 = 64;
constexpr std::uint32_t kOnOffset = 20;
constexpr std::uint32_t kFaderOffset = 26;
constexpr std::uint32_t kBalanceOffset = 106;
constexpr std::uint32_t kKeyOffset = 108;
constexpr std::uint32_t kKey0Offset = 19;
// The faders follow the attribute directly, as version 0 has no user key at 19. 40 one-byte faders
// later, at 59, come the balances.
constexpr std::uint32_t kOldFaderOffset = 19;
constexpr std::uint32_t kOldBalanceOffset = 59;
// A single dirty kind, so the tests can see that the kind passed in is the one marked on the
// parameters.
constexpr std::uint32_t kDisplay = 8;

// The smallest usable collection: it supplies versions, banks and tables, and leaves the work to
// the base.
class TestCollection : public CCollectionBase
{
public:
    explicit TestCollection(CMixerMemoryBase* memory) : CCollectionBase(memory)
    {
        m_currentVersion = 1;
        // Versions index kVerTable, so the table needs a row for each number from 0 to this one,
        // even for a version that cannot be read.
        m_lastVersion = 2;
        m_numBanks = 2;
    }
    int Initialize() override
    {
        // The table has to be in place before the sizes are worked out from it. Until this has
        // run, the collection answers -3 to data calls.
        m_verCtrlTable = kVerTable;
        InitializeSizes();
        return 0;
    }
};

using Image = std::vector<std::uint8_t>;

// The checksum as the console computes it: the complement of the sum of every big-endian
// word but the last, stored big-endian in the last word.
void Seal(Image& image)
{
    // The 16-bit sum drops its carries. A four-byte image starting 12 34 gives the sum 0x1234, and
    // its complement 0xEDCB is stored as ED CB. The image must have at least two bytes, since the
    // last two are written without a check.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i + 2 < image.size(); i += 2)
        sum = static_cast<std::uint16_t>(sum + ((image[i] << 8) | image[i + 1]));
    // The operator works on a wider int, so the cast cuts the complement back to 16 bits.
    sum = static_cast<std::uint16_t>(~sum);
    image[image.size() - 2] = static_cast<std::uint8_t>(sum >> 8);
    image[image.size() - 1] = static_cast<std::uint8_t>(sum);
}

std::uint16_t U16(const Image& image, std::uint32_t offset)
{
    return static_cast<std::uint16_t>((image[offset] << 8) | image[offset + 1]);
}

void PutU16(Image& image, std::uint32_t offset, std::uint16_t value)
{
    image[offset] = static_cast<std::uint8_t>(value >> 8);
    image[offset + 1] = static_cast<std::uint8_t>(value);
}

// Returning false refuses a value. Here that is the input fader of channel 3, and everything else
// passes.
bool BlockDeliveredFilter(CElement**, std::uint32_t element, std::uint32_t, std::uint32_t channel,
                          std::int32_t, std::uint32_t)
{
    return !(element == kInputFader && channel == 3);
}

} // namespace

class TestCollectionBase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    // Built on a pointer to m_memory and declared after it, so it is also destroyed first, the
    // order cleanup() keeps as well.
    std::unique_ptr<TestCollection> m_collection;
    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }

    // Collects one bank, or returns an empty image when the collection refuses, which a later
    // comparison of size or content then exposes.
    Image Collect(std::uint32_t bank = 0)
    {
        Image image(kSize1);
        if (m_collection->GetData(bank, image.data(), kSize1) != 0)
            return {};
        return image;
    }
    // Values the image rows cover, in row order.
    std::vector<std::int32_t> Snapshot() const
    {
        std::vector<std::int32_t> values;
        for (std::uint32_t c = 0; c < 40; ++c) {
            values.push_back(E(kInputChannelOn)->GetIndParam(c, 0));
            values.push_back(E(kInputFader)->GetIndParam(c, 0));
        }
        for (std::uint32_t c = 0; c < 2; ++c)
            values.push_back(E(kStereoBalance)->GetIndParam(c, 0));
        // All eight channels and both keys are taken, more than the two banks and the one
        // delivered key, so a value that lands in the wrong place is seen too.
        for (std::uint32_t c = 0; c < 8; ++c) {
            values.push_back(E(kSetupUserDefine)->GetIndParam(c, 0));
            values.push_back(E(kSetupUserDefine)->GetIndParam(c, 1));
        }
        return values;
    }
    void ClearDirty()
    {
        // Goes over every element of the memory, not just those in the table, so AnyDirty() also
        // finds marks set where none belong.
        for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
            E(e)->ResetAllParamDirty(CElement::kAllDirtyKinds);
    }
    bool AnyDirty() const
    {
        for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
            if (E(e)->GetElementDirty(CElement::kAllDirtyKinds) != 0)
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        m_memory = std::make_unique<CMixerMemory>();
        // The elements must exist before a collection is built on them and tested.
        QCOMPARE(m_memory->Initialize(), 0);
        m_collection = std::make_unique<TestCollection>(m_memory.get());
        QCOMPARE(m_collection->Initialize(), 0);
    }
    void cleanup()
    {
        m_collection.reset();
        m_memory.reset();
    }

    void sizesFollowTheLayout()
    {
        QCOMPARE(m_collection->GetDataSize(), kSize1);
        // The size is worked out for the table passed in, not for the current version, and no
        // table gives 0.
        QCOMPARE(m_collection->CalcDataSize(&kTable0), kSize0);
        QCOMPARE(m_collection->CalcDataSize(nullptr), 0u);
        // The work buffer has room for the current version's 112 bytes, which is also where an old
        // image is converted.
        QCOMPARE(m_collection->GetWorkSize(), kSize1);
        QCOMPARE(m_collection->GetNumBanks(), std::uint16_t(2));
        QVERIFY(m_collection->GetWorkBuffer() != nullptr);
    }

    void offsetsFollowTheLayout_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<quint32>("channel");
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("offset");
        QTest::addColumn<quint32>("bit");
        QTest::addColumn<quint32>("channels");
        QTest::newRow("version") << quint32(kSceneVersion) << 0u << 0u << 0 << 16u << 0u << 1u;
        QTest::newRow("first bit")
            << quint32(kInputChannelOn) << 0u << 0u << 0 << kOnOffset << 0u << 40u;
        // Bits fill a byte from the lowest up: channel 9 is byte 9 / 8 = 1 and bit 9 % 8 = 1.
        QTest::newRow("tenth bit, second byte")
            << quint32(kInputChannelOn) << 0u << 9u << 0 << kOnOffset + 1 << 1u << 40u;
        QTest::newRow("last bit, fifth byte")
            << quint32(kInputChannelOn) << 0u << 39u << 0 << kOnOffset + 4 << 7u << 40u;
        QTest::newRow("16-bit after the bits aligned even")
            << quint32(kInputFader) << 0u << 0u << 0 << kFaderOffset << 0u << 40u;
        // Two bytes per fader, so channel 39 lies 78 bytes after the first.
        QTest::newRow("last fader")
            << quint32(kInputFader) << 0u << 39u << 0 << kFaderOffset + 78 << 0u << 40u;
        QTest::newRow("second balance")
            << quint32(kStereoBalance) << 0u << 1u << 0 << kBalanceOffset + 1 << 0u << 2u;
        QTest::newRow("checksum aligned even")
            << quint32(kSceneCheckSum) << 0u << 0u << 0 << kSize1 - 2 << 0u << 1u;
        // A parameter that is not in the table gives -1 and sets all three outputs to 0.
        QTest::newRow("index the table lacks")
            << quint32(kInputFader) << 1u << 0u << -1 << 0u << 0u << 0u;
        QTest::newRow("channel beyond the row")
            << quint32(kInputFader) << 0u << 40u << -1 << 0u << 0u << 0u;
    }
    void offsetsFollowTheLayout()
    {
        QFETCH(quint32, element);
        QFETCH(quint32, index);
        QFETCH(quint32, channel);
        QFETCH(int, result);
        // The outputs start at 99, so the zeros expected in the failing rows must have been
        // written by the call.
        std::uint32_t offset = 99, bit = 99, channels = 99;
        QCOMPARE(m_collection->GetIndParamOffset(&kTable1, element, index, channel, &offset, &bit,
                                                 &channels),
                 result);
        QTEST(offset, "offset");
        QTEST(bit, "bit");
        QTEST(channels, "channels");
    }

    void collectsTheModelBigEndian()
    {
        // 0x2A5 has different high and low bytes, so a wrong byte order would show. Channel 5 lies
        // at 26 + 10.
        E(kInputFader)->SetIndParam(5, 0, 0x2A5, CElement::kAllDirtyKinds);
        E(kInputChannelOn)->SetIndParam(9, 0, 0, CElement::kAllDirtyKinds);
        E(kStereoBalance)->SetIndParam(1, 0, -5, CElement::kAllDirtyKinds);
        E(kSetupUserDefine)->SetIndParam(1, 1, 77, CElement::kAllDirtyKinds);
        E(kSceneAttribute)->SetIndParam(0, 0, 9, CElement::kAllDirtyKinds);
        const std::int32_t modelVersion = E(kSceneVersion)->GetIndParam(0, 0);
        // If the model's version were 1 as well, the version check below could not tell where the
        // number came from.
        QVERIFY(modelVersion != 1);

        const Image image = Collect(1);
        QCOMPARE(image.size(), std::size_t(kSize1));
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(image[i], std::uint8_t(' '));
        QCOMPARE(U16(image, 16), std::uint16_t(1)); // the collection's version, not the model's
        QCOMPARE(image[18], std::uint8_t(0));       // a row that is not collected
        QCOMPARE(U16(image, kFaderOffset + 10), std::uint16_t(0x2A5));
        QCOMPARE(image[kOnOffset + 1] & 0x02, 0); // channel 9 off
        // -5 is stored as a signed byte: 256 - 5 = 251 = 0xFB.
        QCOMPARE(image[kBalanceOffset + 1], std::uint8_t(0xFB));
        QCOMPARE(image[kKeyOffset], std::uint8_t(77)); // bank 1 is channel 1
        QCOMPARE(image[25], std::uint8_t(0));          // alignment padding
        // Sealing a copy gives the checksum the image should have, which is then compared with the
        // one it came with.
        Image resealed = image;
        Seal(resealed);
        QCOMPARE(U16(image, kSize1 - 2), U16(resealed, kSize1 - 2));

        void* address = nullptr;
        std::uint32_t size = 0;
        // GetDataInfo() collects into the work buffer and hands out its address, so the bytes
        // there must equal those GetData() copied out.
        QCOMPARE(m_collection->GetDataInfo(1, &address, &size), 0);
        QCOMPARE(size, kSize1);
        QVERIFY(address == m_collection->GetWorkBuffer());
        QVERIFY(std::memcmp(address, image.data(), kSize1) == 0);
    }

    void roundTripRestoresTheModel()
    {
        for (std::uint32_t c = 0; c < 30; ++c) {
            // Values run from 0 to 870, a different one on each of the 30 channels, so a shift by
            // one channel cannot go unnoticed.
            E(kInputFader)->SetIndParam(c, 0, std::int32_t(c * 30), CElement::kAllDirtyKinds);
            E(kInputChannelOn)
                ->SetIndParam(c, 0, std::int32_t(c % 3 == 0), CElement::kAllDirtyKinds);
        }
        E(kStereoBalance)->SetIndParam(0, 0, 12, CElement::kAllDirtyKinds);
        E(kSetupUserDefine)->SetIndParam(0, 1, 33, CElement::kAllDirtyKinds);
        const Image image = Collect(0);
        // Taken in the same state as the image, before the values are overwritten.
        const std::vector<std::int32_t> expected = Snapshot();

        for (std::uint32_t c = 0; c < 30; ++c) {
            E(kInputFader)->SetIndParam(c, 0, 1000, CElement::kAllDirtyKinds);
            E(kInputChannelOn)->SetIndParam(c, 0, 1, CElement::kAllDirtyKinds);
        }
        E(kStereoBalance)->SetIndParam(0, 0, -40, CElement::kAllDirtyKinds);
        E(kSetupUserDefine)->SetIndParam(0, 1, 1, CElement::kAllDirtyKinds);
        // Overwriting has left dirty marks of its own. They are cleared here, so the marks checked
        // below come from the delivery.
        ClearDirty();

        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, kDisplay, 0), 0);
        QCOMPARE(Snapshot(), expected);
        QCOMPARE(E(kInputFader)->GetIndParamDirty(4, 0, kDisplay, 0), 1);
        QCOMPARE(E(kSetupUserDefine)->GetIndParamDirty(0, 1, kDisplay, 0), 1);
        // Collecting once more gives the same bytes, checksum included.
        QCOMPARE(Collect(0), image);
        // The recalling state must be over when SetData() returns.
        QCOMPARE(m_memory->GetRecalling(), std::uint8_t(0));
    }

    void sameValuesChangeNothing()
    {
        const Image image = Collect(0);
        ClearDirty();
        // Delivering an image of the present state must not mark anything, since no value differs.
        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, CElement::kAllDirtyKinds, 0), 0);
        QVERIFY(!AnyDirty());
    }

    void rowWithoutDeliverBitIsSteppedOver()
    {
        // The byte of key 0 has to be counted although its value is not delivered; otherwise all
        // later rows would be read one byte early.
        Image image = Collect(0);
        image[kKey0Offset] = 99;              // collected only: not delivered
        PutU16(image, kFaderOffset + 2, 700); // the rows after it land right
        image[kKeyOffset] = 55;
        Seal(image);
        const std::int32_t key0 = E(kSetupUserDefine)->GetIndParam(0, 0);
        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, kDisplay, 0), 0);
        QCOMPARE(E(kSetupUserDefine)->GetIndParam(0, 0), key0);
        QCOMPARE(E(kInputFader)->GetIndParam(1, 0), 700);
        QCOMPARE(E(kSetupUserDefine)->GetIndParam(0, 1), 55);
    }

    void bankSelectsTheChannel()
    {
        Image image = Collect(1);
        image[kKeyOffset] = 66;
        Seal(image);
        // Channel 0 is noted beforehand to show that bank 1 writes to channel 1 and nowhere else.
        const std::int32_t channel0 = E(kSetupUserDefine)->GetIndParam(0, 1);
        QCOMPARE(m_collection->SetData(1, image.data(), kSize1, kDisplay, 0), 0);
        QCOMPARE(E(kSetupUserDefine)->GetIndParam(1, 1), 66);
        QCOMPARE(E(kSetupUserDefine)->GetIndParam(0, 1), channel0);
    }

    void flipBalanceSwapsTheStereoChannels()
    {
        Image image = Collect(0);
        image[kBalanceOffset] = 20;
        image[kBalanceOffset + 1] = static_cast<std::uint8_t>(-30);
        Seal(image);
        // The stereo pair's balance rule is left out, so that only the swap shows.
        m_memory->SetGroupPairEnable(0);
        m_collection->SetFlipBalanceCh(1);
        // The switch is kept in the memory, not in the collection, so it is read back from there.
        QCOMPARE(m_memory->GetColFlipBalanceCh(), std::uint8_t(1));
        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, kDisplay, 0), 0);
        // SetData() leaves a switch set by hand alone here, so the test turns it off itself. The
        // 20 from the first place is then found in channel 1, the -30 in channel 0.
        m_collection->SetFlipBalanceCh(0);
        QCOMPARE(E(kStereoBalance)->GetIndParam(1, 0), 20);
        QCOMPARE(E(kStereoBalance)->GetIndParam(0, 0), -30);
    }

    void filterRefusesValues()
    {
        Image image = Collect(0);
        PutU16(image, kFaderOffset + 2 * 3, 600);
        PutU16(image, kFaderOffset + 2 * 4, 601);
        Seal(image);
        const std::int32_t refused = E(kInputFader)->GetIndParam(3, 0);
        m_collection->SetDeliverFilter(BlockDeliveredFilter);
        // A refused value is not an error: the call still returns 0, and the next fader, with 601,
        // arrives.
        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, kDisplay, 0), 0);
        QCOMPARE(E(kInputFader)->GetIndParam(3, 0), refused);
        QCOMPARE(E(kInputFader)->GetIndParam(4, 0), 601);
    }

    void rawDeliveryStoresWithoutRules()
    {
        Image image = Collect(0);
        PutU16(image, kFaderOffset + 2 * 6, 2000); // beyond the fader's range
        Seal(image);
        m_collection->SetRawDelivery(1);
        ClearDirty();
        QCOMPARE(m_collection->SetData(0, image.data(), kSize1, kDisplay, 0), 0);
        std::uint8_t* address = nullptr;
        std::uint32_t size = 0, bit = 0;
        // The bytes are read at the element's own address to see what is really stored; 2000 is
        // 0x07D0, so 07 comes first.
        QCOMPARE(E(kInputFader)->GetIndParamAddress(6, 0, &address, &size, &bit), 0);
        QCOMPARE(int((address[0] << 8) | address[1]), 2000); // stored as it came
        QCOMPARE(E(kInputFader)->GetIndParamDirty(6, 0, kDisplay, 0), 1);
    }

    void olderVersionIsConverted()
    {
        Image old(kSize0, 0);
        // The version lies at bytes 16-17 in both layouts, so it can be read before the layout is
        // known.
        PutU16(old, 16, 0);
        for (std::uint32_t c = 0; c < 40; ++c)
            old[kOldFaderOffset + c] = 0;
        old[kOldFaderOffset + 0] = 64;
        old[kOldFaderOffset + 1] = 128;
        old[kOldFaderOffset + 2] = 255;
        old[kOldBalanceOffset] = 7;
        old[kOldBalanceOffset + 1] = static_cast<std::uint8_t>(-7);
        Seal(old);
        // Neither value has a place in version 0, so both must survive the delivery.
        E(kInputChannelOn)->SetIndParam(2, 0, 0, CElement::kAllDirtyKinds);
        E(kSetupUserDefine)->SetIndParam(0, 1, 44, CElement::kAllDirtyKinds);
        // A copy to show that the conversion does not change the caller's buffer.
        const Image keep = old;

        QCOMPARE(m_collection->SetData(0, old.data(), kSize0, kDisplay, 0), 0);
        // 64 gives 284, 128 gives 533 and 255 gives 1023. Times four the first would be 256, so
        // the conversion is more than a plain scaling.
        QCOMPARE(E(kInputFader)->GetIndParam(0, 0), 284);
        QCOMPARE(E(kInputFader)->GetIndParam(1, 0), 533);
        QCOMPARE(E(kInputFader)->GetIndParam(2, 0), 1023);
        QCOMPARE(E(kStereoBalance)->GetIndParam(0, 0), 7);
        QCOMPARE(E(kStereoBalance)->GetIndParam(1, 0), -7);
        // What the old version lacks keeps its current value.
        QCOMPARE(E(kInputChannelOn)->GetIndParam(2, 0), 0);
        QCOMPARE(E(kSetupUserDefine)->GetIndParam(0, 1), 44);
        QCOMPARE(m_collection->GetForceRule(), std::uint8_t(0));
        QCOMPARE(old, keep);
        // The converted image in the work buffer carries the current version and a checksum.
        const auto* work = static_cast<const std::uint8_t*>(m_collection->GetWorkBuffer());
        Image converted(work, work + kSize1);
        QCOMPARE(U16(converted, 16), std::uint16_t(1));
        Image resealed = converted;
        Seal(resealed);
        // Sealing the converted image again changes nothing, so its checksum was already right.
        QCOMPARE(converted, resealed);
    }

    void badImagesAreRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("seal");
        QTest::addColumn<int>("result");
        // The codes are -2 for a wrong checksum, -9 for a version that cannot be read and -6 for a
        // wrong length.
        QTest::newRow("bad checksum") << int(kSize1) << 1 << false << -2;
        // Version 2 is within the range but has no table, and version 3 is beyond it; both give
        // the same answer.
        QTest::newRow("version without table") << int(kSize1) << 2 << true << -9;
        QTest::newRow("version above the last") << int(kSize1) << 3 << true << -9;
        QTest::newRow("current version cut short") << int(kSize1 - 2) << 1 << true << -6;
        QTest::newRow("current version too long") << int(kSize1 + 2) << 1 << true << -6;
        // The expected length follows the version in the image: 66 bytes are too long for version
        // 0, although they are far below the current 112.
        QTest::newRow("older version too long") << int(kSize0 + 2) << 0 << true << -6;
        QTest::newRow("older version cut short") << int(kSize0 - 2) << 0 << true << -6;
        // The version ends at byte 17, so at least 18 bytes are needed to read it.
        QTest::newRow("no version to read") << 17 << 1 << false << -6;
        QTest::newRow("three bytes") << 3 << 1 << false << -6;
        QTest::newRow("one byte") << 1 << 1 << false << -6;
        QTest::newRow("empty") << 0 << 1 << false << -6;
    }
    void badImagesAreRefused()
    {
        QFETCH(int, size);
        QFETCH(int, version);
        QFETCH(bool, seal);
        // A real image of the model, changed everywhere, then cut, lengthened or renumbered.
        Image image = Collect(0);
        // XOR with a non-zero value changes each byte it touches, so a value delivered from a
        // refused image would show in the snapshot. Title, version, attribute and the checksum
        // word are left as they are.
        for (std::uint32_t i = 19; i + 2 < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(image[i] ^ 0x5A);
        image.resize(std::size_t(size) + 4, 0x33);
        if (size >= 18)
            PutU16(image, 16, std::uint16_t(version));
        // The four extra bytes above make sure that image holds at least this many bytes,
        // whichever size the row asks for.
        Image input(image.begin(), image.begin() + size);
        if (size >= 4)
            Seal(input);
        // One step on the last byte is enough to break a correct checksum.
        if (!seal && size >= 2)
            input[size - 1] = static_cast<std::uint8_t>(input[size - 1] + 1);
        const std::vector<std::int32_t> before = Snapshot();
        ClearDirty();
        const Image keep = input;
        // An empty vector may have no data address, so for size 0 a real buffer is passed and only
        // the length is wrong.
        QTEST(m_collection->SetData(0, size == 0 ? image.data() : input.data(), std::uint32_t(size),
                                    CElement::kAllDirtyKinds, 0),
              "result");
        QCOMPARE(Snapshot(), before);
        QVERIFY(!AnyDirty());
        QCOMPARE(input, keep);
    }

    void refusesBeforeInitializeAndBeyondTheBanks()
    {
        TestCollection fresh(m_memory.get());
        Image image(kSize1);
        void* address = &image;
        // Starts at 5, so the 0 below shows that a refused call resets the size.
        std::uint32_t size = 5;
        QCOMPARE(fresh.GetDataInfo(0, &address, &size), -3);
        QCOMPARE(size, 0u);
        QCOMPARE(fresh.GetData(0, image.data(), kSize1), -3);
        QCOMPARE(fresh.SetData(0, image.data(), kSize1, kDisplay, 0), -3);
        QCOMPARE(fresh.DeliverParamsFromBuffer(0, 0, kDisplay, image.data()), -3);
        // Banks 0 and 1 exist, so 2 is the first one refused.
        QCOMPARE(m_collection->GetDataInfo(2, &address, &size), -1);
        QCOMPARE(m_collection->GetData(2, image.data(), kSize1), -1);
        // A buffer one byte short is refused with -1, whereas GetInitialData() answers a wrong
        // length with -6.
        QCOMPARE(m_collection->GetData(0, image.data(), kSize1 - 1), -1);
        QCOMPARE(m_collection->SetData(2, image.data(), kSize1, kDisplay, 0), -1);
        QCOMPARE(m_collection->GetInitialData(image.data(), kSize1 - 2, 0), -6);
    }

    void countsLiveInstances()
    {
        // The collection from init() is alive already, so the test counts from the value it finds
        // instead of from 0.
        const int before = CCollectionBase::sNumAllocatedForClass;
        {
            TestCollection another(m_memory.get());
            QCOMPARE(CCollectionBase::sNumAllocatedForClass, before + 1);
        }
        QCOMPARE(CCollectionBase::sNumAllocatedForClass, before);
    }

    void convertInfoAnswers_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<bool>("function");
        QTest::newRow("listed") << quint32(kInputFader) << 0 << 0 << quint32(kParamKindU8) << true;
        // -3 means that there is nothing to convert, either because the parameter is not listed or
        // because the version has no list; -9 means that the version itself cannot be read.
        QTest::newRow("not listed") << quint32(kStereoBalance) << 0 << -3 << 0u << false;
        QTest::newRow("version without a list") << quint32(kInputFader) << 1 << -3 << 0u << false;
        QTest::newRow("version without a table") << quint32(kInputFader) << 2 << -9 << 0u << false;
        QTest::newRow("version above the last") << quint32(kInputFader) << 3 << -9 << 0u << false;
    }
    void convertInfoAnswers()
    {
        QFETCH(quint32, element);
        QFETCH(int, version);
        // Both outputs start with something other than the failure result, so a call that leaves
        // them untouched is caught.
        std::uint32_t kind = 77;
        ValueConvertProc function = noNeedToConvert;
        QTEST(m_collection->GetConvertInfo(element, 0, std::uint16_t(version), &kind, &function),
              "result");
        QTEST(kind, "kind");
        QTEST(function != nullptr, "function");
    }

    void extractAndInsertSingleValues()
    {
        Image image = Collect(0);
        std::int32_t value = 0;
        QCOMPARE(m_collection->InsertIndParamToBuf(kStereoBalance, 0, 1, -9, image.data()), 0);
        QCOMPARE(image[kBalanceOffset + 1], std::uint8_t(0xF7));
        // Writing the value that is already there is answered with -4, not 0.
        QCOMPARE(m_collection->InsertIndParamToBuf(kStereoBalance, 0, 1, -9, image.data()), -4);
        QCOMPARE(m_collection->ExtractIndParamCore(kStereoBalance, 0, 1, &value, image.data()), 0);
        QCOMPARE(value, -9); // sign-extended
        // With the byte cleared, the insert must set just bit 1, channel 9, and give 0x02.
        image[kOnOffset + 1] = 0;
        QCOMPARE(m_collection->InsertIndParamToBuf(kInputChannelOn, 0, 9, 1, image.data()), 0);
        QCOMPARE(image[kOnOffset + 1], std::uint8_t(0x02));
        QCOMPARE(m_collection->ExtractIndParamCore(kInputFader, 1, 0, &value, image.data()), -1);
        // The image's own version decides which table is used, and version 2 has none, so both
        // extracting and inserting are refused.
        PutU16(image, 16, 2);
        QCOMPARE(m_collection->ExtractIndParamCore(kInputFader, 0, 0, &value, image.data()), -9);
        QCOMPARE(value, 0);
        QCOMPARE(m_collection->InsertIndParamToBuf(kInputFader, 0, 0, 1, image.data()), -9);
    }

    void layoutSteps()
    {
        std::uint32_t offset = 3, bits = 0;
        // Eight bits fill byte 3 and move on to byte 4, where the ninth leaves one bit in use.
        for (int i = 0; i < 9; ++i)
            CCollectionBase::CountOffsetChannel(kParamKindBit, &offset, &bits);
        QCOMPARE(offset, 4u);
        QCOMPARE(bits, 1u);
        CCollectionBase::CountOffsetParam(kParamKindS16, &offset, &bits); // closes, aligns to 2
        QCOMPARE(offset, 6u);
        QCOMPARE(bits, 0u);
        // The channel step moves past a value, the parameter step only closes open bits and
        // aligns. From 6 the 16-bit value leads to 8, which already suits a 32-bit one.
        CCollectionBase::CountOffsetChannel(kParamKindS16, &offset, &bits);
        CCollectionBase::CountOffsetParam(kParamKindU32, &offset, &bits);
        QCOMPARE(offset, 8u);
        CCollectionBase::CountOffsetChannel(kParamKindU8, &offset, &bits);
        // One byte more makes 9, and a 32-bit kind aligns to 4 and so goes on to 12; aligning to 2
        // would have given 10.
        CCollectionBase::CountOffsetParam(kParamKindS32, &offset, &bits);
        QCOMPARE(offset, 12u);
        CCollectionBase::CountOffsetParam(kParamKindU8, &offset, &bits);
        QCOMPARE(offset, 12u);
    }

    void dirtyForTheTableMarksDeliveredRowsOfTheBank()
    {
        ClearDirty();
        // No buffer is passed, so no values arrive and only the dirty marks are set, for bank 1
        // and the given kind.
        QCOMPARE(m_collection->DeliverParamsWithEnableCore(1, kDisplay, 0, nullptr), 0);
        QCOMPARE(E(kInputFader)->GetIndParamDirty(39, 0, kDisplay, 0), 1);
        QCOMPARE(E(kSetupUserDefine)->GetIndParamDirty(1, 1, kDisplay, 0), 1);
        QCOMPARE(E(kSetupUserDefine)->GetIndParamDirty(0, 1, kDisplay, 0), 0);
        QCOMPARE(E(kSetupUserDefine)->GetIndParamDirty(1, 0, kDisplay, 0), 0); // not delivered
        QCOMPARE(m_collection->SetDirtyForElementTable(0, 0), 0);
    }
};

// No application object is created, as the tests here need no event loop.
QTEST_APPLESS_MAIN(TestCollectionBase)
#include "tst_collectionbase.moc"
