/*
 * Builds a whole CMixerMemory for each test row, moves values between its elements and its
 * collections as byte images, and checks both sides. A typical test changes element values,
 * gathers them with GetData, resets or edits something, clears the dirty marks and hands the image
 * to SetData. The element values, the dirty marks and the return code then tell what the delivery
 * did. Images that a test edits or lays out by hand must be sealed again after the last byte is
 * written, unless a bad checksum is wanted. Refusals are checked by comparing the images of all
 * banks of the six working collections before and after the call.
 */
#include "ElementNumbers.h"
#include "memory/CCollectionBase.h"
#include "memory/CMixerMemory.h"
#include "memory/CSetupCollection.h"
#include "model/CElement.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

// The six collections of the console memory over the console's own data: their sizes, round
// trips of real values, the setup's filter and import rule, and the refusals of bad images.

namespace {

// Collection kinds of the console memory.
constexpr std::uint32_t kProgram = 4;
constexpr std::uint32_t kControl = 5;
constexpr std::uint32_t kUdefLayer = 6;
constexpr std::uint32_t kUdefKey = 8;
constexpr std::uint32_t kSetup = 9;
constexpr std::uint32_t kAsgnLayer = 11;
// Everything() and the bad-image rows walk this list. The kinds left out, 0 to 3, 7 and 10, are
// the ones inertKindsAnswerNotAvailable covers.
const std::uint32_t kRealKinds[] = {kProgram, kControl, kUdefLayer, kUdefKey, kSetup, kAsgnLayer};

// A dirty kind, not a collection kind, although kUdefKey is 8 as well. Tests that deliver with
// this one kind can then ask for exactly that mark.
constexpr std::uint32_t kDisplay = 8;
constexpr std::uint32_t kAll = CElement::kAllDirtyKinds;

using Image = std::vector<std::uint8_t>;

// The checksum as the console computes it: the complement of the sum of every big-endian
// word but the last, stored big-endian in the last word.
void Seal(Image& image)
{
    // The 16-bit sum wraps, and the casts drop the carry. Words 0x0003 and 0x0800 add up to
    // 0x0803, whose complement 0xF7FC is stored as bytes F7 FC.
    std::uint16_t sum = 0;
    // The last word stays out of the sum, so sealing an already sealed image leaves it as it is.
    // The shape test relies on this.
    for (std::size_t i = 0; i + 2 < image.size(); i += 2)
        sum = static_cast<std::uint16_t>(sum + ((image[i] << 8) | image[i + 1]));
    sum = static_cast<std::uint16_t>(~sum);
    image[image.size() - 2] = static_cast<std::uint8_t>(sum >> 8);
    image[image.size() - 1] = static_cast<std::uint8_t>(sum);
}

// Writes the high byte first, the order Seal and the version word at byte 16 use. The caller must
// make sure that offset + 1 lies inside the image.
void PutU16(Image& image, std::uint32_t offset, std::uint16_t value)
{
    image[offset] = static_cast<std::uint8_t>(value >> 8);
    image[offset + 1] = static_cast<std::uint8_t>(value);
}

// Turns a bank number into the model channel at which a row starts, from two bits of the row's
// flags.
std::uint32_t FirstChannel(const CCollectionBase::ElementRow& row, std::uint32_t bank)
{
    switch (row.flags & 0x3000) {
    case 0x2000:
        // The bank is a single channel: user keys of bank 6 live in channel 6.
        return bank;
    case 0x3000:
        // The bank is a block of channels: a row of 16 channels in bank 2 starts at channel 32.
        return bank * row.channels;
    default:
        // The row does not depend on the bank and starts at channel 0.
        return 0;
    }
}

// One delivered value of a bank: where it is in the model.
struct Place
{
    // Not owned. The element belongs to the test's CMixerMemory, so a Place must not outlive
    // cleanup().
    CElement* element;
    std::uint32_t index;
    // Counted in the model, with the bank's first channel already added; an image counts from 0
    // within its bank.
    std::uint32_t channel;
};

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so a row starts from power-on
// values and may leave the model changed.
class TestCollections : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMixerMemory> m_memory;
    CElement* E(std::uint32_t e) const { return m_memory->GetElements()[e]; }
    CCollectionBase* C(std::uint32_t kind) const { return m_memory->GetCollections()[kind]; }

    // Lists the model values a bank's image carries, by walking the collection's current element
    // table. Tests use it to change, read and compare the same set in the same order.
    std::vector<Place> DeliveredPlaces(std::uint32_t kind, std::uint32_t bank) const
    {
        std::vector<Place> places;
        const CCollectionBase::ElementTable* table = C(kind)->GetCurrentElementTable();
        for (std::uint32_t r = 0; r < table->count; ++r) {
            const CCollectionBase::ElementRow& row = table->rows[r];
            // Rows without this flag are left out, so no test expects their values to come back
            // from an image.
            if ((row.flags & 0x4000) == 0)
                continue;
            CElement* element = E(row.element);
            // The last index of a row is inclusive, so a row with first equal to last still gives
            // one parameter.
            for (std::uint32_t index = row.first; index <= row.last; ++index) {
                for (std::uint32_t c = 0; c < row.channels; ++c) {
                    const std::uint32_t channel = FirstChannel(row, bank) + c;
                    // A row may name more channels or parameters than its element has; such places
                    // are dropped here because the element could not be asked for them.
                    if (channel < element->GetNumChannels() && index < element->GetNumParams())
                        places.push_back({element, index, channel});
                }
            }
        }
        return places;
    }
    // Keeps the order of the places, so that result i belongs to place i and two readings can be
    // compared item by item.
    std::vector<std::int32_t> Values(const std::vector<Place>& places) const
    {
        std::vector<std::int32_t> values;
        for (const Place& p : places)
            values.push_back(p.element->GetIndParam(p.channel, p.index));
        return values;
    }
    // Gathers one bank into a new buffer of exactly the collection's data size. A failure gives an
    // empty image, which callers can tell from its size.
    Image Collect(std::uint32_t kind, std::uint32_t bank) const
    {
        Image image(C(kind)->GetDataSize());
        if (C(kind)->GetData(bank, image.data(), std::uint32_t(image.size())) != 0)
            return {};
        return image;
    }
    // Every bank of every collection, as images.
    std::vector<Image> Everything() const
    {
        // The order is fixed, by kind and then by bank, so two results can be compared directly to
        // show that no value held by these collections has moved.
        std::vector<Image> all;
        for (std::uint32_t kind : kRealKinds) {
            for (std::uint32_t bank = 0; bank < C(kind)->GetNumBanks(); ++bank)
                all.push_back(Collect(kind, bank));
        }
        return all;
    }
    // Must run after a test has prepared the model and before the delivery under test; otherwise
    // marks left by SetIndParam or PowerOnReset would be counted as the delivery's.
    void ClearDirty()
    {
        for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e)
            E(e)->ResetAllParamDirty(kAll);
    }
    bool AnyDirty() const
    {
        for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
            if (E(e)->GetElementDirty(kAll) != 0)
                return true;
        }
        return false;
    }
    // A value of the parameter's range that is not its default.
    static std::int32_t Changed(const Place& p)
    {
        const std::int32_t def = p.element->GetIndParamDefault(p.index);
        const std::int32_t max = p.element->GetIndParamMax(p.index, p.channel);
        const std::int32_t min = p.element->GetIndParamMin(p.index, p.channel);
        // Spreads the values over five steps by channel and index, so that a value delivered to a
        // neighbouring place is likely to show up as a difference.
        const std::int32_t step = std::int32_t((p.channel + p.index) % 5);
        // With range 0 to 127, default 0, channel 7 and index 0, step is 2 and the result 3. If
        // that would pass the maximum, it counts from the minimum; a span above 8 keeps min +
        // step, at most min + 4, clear of a default that near the top.
        if (max - min > 8)
            return def + 1 + step <= max ? def + 1 + step : min + step;
        // A narrow range offers just its ends: a 0 to 1 switch with default 0 gives 1. A range of
        // a single value has nothing else to offer and returns the default.
        return def != max ? max : min;
    }
    // Tells whether SetData is expected to write this place. The setup alone has a filter; for the
    // other kinds each place counts as delivered.
    bool Delivered(std::uint32_t kind, const Place& p) const
    {
        return kind != kSetup || setup_DeliverFilter(nullptr, p.element->GetElementNumber(),
                                                     p.index, p.channel, 0, 0);
    }

private slots:
    void init()
    {
        // A new memory for each row also gives new collections, so buffers filled by an earlier
        // row cannot influence this one.
        m_memory = std::make_unique<CMixerMemory>();
        QCOMPARE(m_memory->Initialize(), 0);
        m_memory->PowerOnReset();
    }
    void cleanup() { m_memory.reset(); }

    void collectionsHaveTheirShape_data()
    {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("lastVersion");
        QTest::addColumn<int>("banks");
        QTest::addColumn<quint32>("size");
        // The work size exceeds the data size where an older layout is longer: version 1 of the
        // assignable layers takes 62 bytes against 54, version 0 of the remote layers 2822 against
        // 1894. The setup's version 3, at 2038 bytes, fits within 2074.
        QTest::addColumn<quint32>("workSize");
        QTest::newRow("setup") << kSetup << 7 << 7 << 1 << 2074u << 2074u;
        QTest::newRow("user keys") << kUdefKey << 2 << 3 << 8 << 54u << 54u;
        QTest::newRow("assignable layers") << kAsgnLayer << 0 << 1 << 4 << 54u << 62u;
        QTest::newRow("remote layers") << kUdefLayer << 1 << 1 << 4 << 1894u << 2822u;
        QTest::newRow("program changes") << kProgram << 0 << 0 << 1 << 150u << 150u;
        QTest::newRow("control changes") << kControl << 2 << 4 << 1 << 5494u << 5494u;
    }
    void collectionsHaveTheirShape()
    {
        QFETCH(quint32, kind);
        CCollectionBase* collection = C(kind);
        QVERIFY(collection != nullptr);
        QVERIFY(collection->IsInitialized());
        QTEST(int(collection->GetCurrentVersion()), "version");
        QTEST(int(collection->GetLastVersion()), "lastVersion");
        QTEST(int(collection->GetNumBanks()), "banks");
        QTEST(collection->GetDataSize(), "size");
        QTEST(collection->GetWorkSize(), "workSize");

        // Its image: a blank title, its own version at byte 16 and the checksum in its last word.
        Image image = Collect(kind, collection->GetNumBanks() - 1u);
        QCOMPARE(image.size(), std::size_t(collection->GetDataSize()));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.data()), 16), QByteArray(16, ' '));
        QTEST(int((image[16] << 8) | image[17]), "version");
        const Image collected = image;
        // Sealing again must change nothing; a difference would mean that the collection computed
        // its checksum in another way.
        Seal(image);
        QCOMPARE(image, collected);
    }

    void everyCollectionIsBuiltAndGoesWithItsMemory()
    {
        // The libraries count among the collections too; only the difference is the memory's.
        const int before = CCollectionBase::sNumAllocatedForClass;
        auto memory = std::make_unique<CMixerMemory>();
        QCOMPARE(memory->Initialize(), 0);
        int built = 0;
        for (std::uint32_t kind = 0; kind < CMixerMemory::kNumCollections; ++kind)
            built += memory->GetCollections()[kind] != nullptr ? 1 : 0;
        // The six working kinds and the six inert ones: inert kinds are real objects too, not null
        // entries.
        QCOMPARE(built, 12);
        QVERIFY(CCollectionBase::sNumAllocatedForClass - before >= 12);
        memory.reset();
        QCOMPARE(CCollectionBase::sNumAllocatedForClass, before);
    }

    void inertKindsAnswerNotAvailable()
    {
        Image image(64);
        for (std::uint32_t kind : {0u, 1u, 2u, 3u, 7u, 10u}) {
            CCollectionBase* collection = C(kind);
            QVERIFY(collection != nullptr);
            QVERIFY(!collection->IsInitialized());
            void* address = nullptr;
            // Starts at a value other than 0 so that the call gets a plainly initialised variable;
            // the test looks at the return code alone.
            std::uint32_t size = 1;
            QCOMPARE(collection->GetDataInfo(0, &address, &size), -3);
            QCOMPARE(collection->GetData(0, image.data(), 64), -3);
            QCOMPARE(collection->SetData(0, image.data(), 64, kAll, 0), -3);
        }
    }

    void roundTripRestoresRealData_data()
    {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<quint32>("bank");
        QTest::newRow("setup") << kSetup << 0u;
        QTest::newRow("user keys bank 0") << kUdefKey << 0u;
        QTest::newRow("user keys bank 7") << kUdefKey << 7u;
        QTest::newRow("assignable layer 3") << kAsgnLayer << 3u;
        QTest::newRow("remote layer 0") << kUdefLayer << 0u;
        QTest::newRow("remote layer 2") << kUdefLayer << 2u;
        QTest::newRow("program changes") << kProgram << 0u;
        QTest::newRow("control changes") << kControl << 0u;
    }
    void roundTripRestoresRealData()
    {
        QFETCH(quint32, kind);
        QFETCH(quint32, bank);
        const std::vector<Place> places = DeliveredPlaces(kind, bank);
        QVERIFY(!places.empty());
        for (const Place& p : places)
            p.element->SetIndParam(p.channel, p.index, Changed(p), kAll);
        // Read back instead of reusing what was written: stereo partners share a fade time, so
        // writing one channel can change the value of another already set.
        const std::vector<std::int32_t> changed = Values(places);
        const Image image = Collect(kind, bank);
        QCOMPARE(image.size(), std::size_t(C(kind)->GetDataSize()));

        // Puts the model back to other values, so that the delivery has something to restore. The
        // places stay usable because the same elements are reset, not rebuilt.
        m_memory->PowerOnReset();
        const std::vector<std::int32_t> reset = Values(places);
        // Without a difference here the round trip would succeed even if SetData wrote nothing.
        QVERIFY(reset != changed);
        ClearDirty();
        QCOMPARE(C(kind)->SetData(bank, image.data(), std::uint32_t(image.size()), kDisplay, 0), 0);
        const std::vector<std::int32_t> delivered = Values(places);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const Place& p = places[i];
            // A value the setup's filter holds back must keep its reset value, although the image
            // carries the changed one.
            const std::int32_t expected = Delivered(kind, p) ? changed[i] : reset[i];
            // QCOMPARE prints the two numbers alone, so the place is named first.
            if (delivered[i] != expected)
                qWarning("element %u index %u channel %u", p.element->GetElementNumber(), p.index,
                         p.channel);
            QCOMPARE(delivered[i], expected);
            // A mark is required just where the value really moved; equal values are the subject
            // of sameImageChangesNothing.
            if (expected != reset[i])
                QCOMPARE(p.element->GetIndParamDirty(p.channel, p.index, kDisplay, 0), 1);
        }
    }

    void sameImageChangesNothing_data()
    {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<quint32>("bank");
        QTest::newRow("setup") << kSetup << 0u;
        QTest::newRow("user keys bank 5") << kUdefKey << 5u;
        QTest::newRow("assignable layer 1") << kAsgnLayer << 1u;
        QTest::newRow("remote layer 3") << kUdefLayer << 3u;
        QTest::newRow("program changes") << kProgram << 0u;
        QTest::newRow("control changes") << kControl << 0u;
    }
    void sameImageChangesNothing()
    {
        QFETCH(quint32, kind);
        QFETCH(quint32, bank);
        const std::vector<Place> places = DeliveredPlaces(kind, bank);
        for (const Place& p : places)
            p.element->SetIndParam(p.channel, p.index, Changed(p), kAll);
        const Image image = Collect(kind, bank);
        // Taken before the marks are cleared, so that nothing but SetData lies between ClearDirty
        // and AnyDirty.
        const std::vector<Image> before = Everything();
        ClearDirty();
        QCOMPARE(C(kind)->SetData(bank, image.data(), std::uint32_t(image.size()), kAll, 0), 0);
        QVERIFY(!AnyDirty());
        QVERIFY(Everything() == before);

        // The collection's own buffer, as GetDataInfo hands it out, delivers the same way.
        void* address = nullptr;
        std::uint32_t size = 0;
        QCOMPARE(C(kind)->GetDataInfo(bank, &address, &size), 0);
        QCOMPARE(size, std::uint32_t(image.size()));
        // Shows that the buffer holds the same bytes GetData copied out, before the collection is
        // given its own memory as input.
        QVERIFY(std::equal(image.begin(), image.end(), static_cast<std::uint8_t*>(address)));
        QCOMPARE(C(kind)->SetData(bank, address, size, kAll, 0), 0);
        QVERIFY(!AnyDirty());
    }

    void deliveringWritesOnlyWhatChanged_data()
    {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<quint32>("bank");
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<quint32>("channel");
        // Channel 7 lies below the inputs that are paired after a reset, so one changed fade time
        // marks one channel and not a partner as well.
        QTest::newRow("setup fade time")
            << kSetup << 0u << quint32(kGlobalInputFadeTime) << 0u << 7u;
        QTest::newRow("setup port name") << kSetup << 0u << quint32(kSetupPortNameAD) << 3u << 9u;
        QTest::newRow("user key of bank 6")
            << kUdefKey << 6u << quint32(kSetupUserDefine) << 17u << 6u;
        QTest::newRow("assignable layer 2")
            << kAsgnLayer << 2u << quint32(kUserAssignableLayer) << 5u << 2u;
        QTest::newRow("remote layer 1 format")
            << kUdefLayer << 1u << quint32(kSetupRemoteUDFBDForm) << 40u << 20u;
        QTest::newRow("program change 99")
            << kProgram << 0u << quint32(kSetupPGMChangeTable) << 0u << 99u;
        QTest::newRow("control change")
            << kControl << 0u << quint32(kSetupCntrlChangeTable) << 47u << 113u;
    }
    void deliveringWritesOnlyWhatChanged()
    {
        QFETCH(quint32, kind);
        QFETCH(quint32, bank);
        QFETCH(quint32, element);
        QFETCH(quint32, index);
        QFETCH(quint32, channel);
        const Place p{E(element), index, channel};
        const std::int32_t before = p.element->GetIndParam(channel, index);
        const std::int32_t other = Changed(p);
        // Guards the test itself: an unchanged value would leave nothing to mark and the count of
        // one below would fail for the wrong reason.
        QVERIFY(other != before);
        Image image = Collect(kind, bank);
        // Channels of a bank's rows count from the bank's first channel.
        std::uint32_t imageChannel = channel;
        // User keys and assignable layers have one channel per bank, number 0 in the image. A
        // remote layer has 16, so model channel 20 of bank 1 is image channel 20 - 16 = 4.
        if (kind == kUdefKey || kind == kAsgnLayer)
            imageChannel = 0;
        else if (kind == kUdefLayer)
            imageChannel = channel - 16 * bank;
        QCOMPARE(C(kind)->InsertIndParamToBuf(element, index, imageChannel, other, image.data()),
                 0);
        // The inserted value makes the stored checksum stale, and SetData would answer -2 instead
        // of delivering.
        Seal(image);
        ClearDirty();
        QCOMPARE(C(kind)->SetData(bank, image.data(), std::uint32_t(image.size()), kDisplay, 0), 0);
        QCOMPARE(p.element->GetIndParam(channel, index), other);
        QCOMPARE(p.element->GetIndParamDirty(channel, index, kDisplay, 0), 1);
        // Counts marks over the whole model, not just the target element, so that a write to an
        // unrelated parameter is noticed too. The one mark allowed is the one checked above.
        int dirty = 0;
        for (std::uint32_t e = 0; e < CMixerMemory::kNumElements; ++e) {
            CElement* el = E(e);
            for (std::uint32_t i = 0; i < el->GetNumParams(); ++i) {
                for (std::uint32_t c = 0; c < el->GetNumChannels(); ++c)
                    dirty += el->GetIndParamDirty(c, i, kDisplay, 0) == 1 ? 1 : 0;
            }
        }
        QCOMPARE(dirty, 1);
    }

    // Pairs indices on both sides of the filter's edges, such as 14 and 15 of the monitor and 45
    // and 46 of the DIO parameters, so that a limit moved by one is caught.
    void setupFilterKeepsConsoleState_data()
    {
        QTest::addColumn<quint32>("element");
        QTest::addColumn<quint32>("index");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("solo channel on") << quint32(kSetupSoloChOn) << 0u << false;
        QTest::newRow("solo channel safe") << quint32(kSetupSoloChOn) << 1u << true;
        QTest::newRow("monitor stereo out") << quint32(kBackupMonitor) << 0u << false;
        QTest::newRow("monitor assign 1L") << quint32(kBackupMonitor) << 4u << true;
        QTest::newRow("monitor index 14") << quint32(kBackupMonitor) << 14u << true;
        QTest::newRow("monitor index 15") << quint32(kBackupMonitor) << 15u << false;
        QTest::newRow("first sample-rate converter") << quint32(kSetupDIOParam) << 46u << false;
        QTest::newRow("DIO before it") << quint32(kSetupDIOParam) << 45u << true;
        QTest::newRow("meter layer switch") << quint32(kSetupMeterSetup) << 2u << false;
        QTest::newRow("remote switch latch") << quint32(kSetupRemote) << 2u << false;
    }
    void setupFilterKeepsConsoleState()
    {
        QFETCH(quint32, element);
        QFETCH(quint32, index);
        QFETCH(bool, delivered);
        CCollectionBase* setup = C(kSetup);
        Image image = Collect(kSetup, 0);
        const Place p{E(element), index, 0};
        const std::int32_t before = p.element->GetIndParam(0, index);
        const std::int32_t other = Changed(p);
        QCOMPARE(setup->InsertIndParamToBuf(element, index, 0, other, image.data()), 0);
        Seal(image);
        // A filtered value is not an error: SetData answers 0 in both cases, and only the
        // element's value tells whether it was delivered.
        QCOMPARE(setup->SetData(0, image.data(), std::uint32_t(image.size()), kAll, 0), 0);
        QCOMPARE(p.element->GetIndParam(0, index), delivered ? other : before);
    }

    void remoteLayerBankTakesItsChannelBlock()
    {
        CElement* names = E(kSetupRemoteUDFBCName);
        for (std::uint32_t c = 0; c < 64; ++c)
            names->SetIndParam(c, 0, 'A' + std::int32_t(c % 26), kAll);
        const Image image = Collect(kUdefLayer, 2);
        // The channel names follow the 19 bytes of title, version and attribute, the bank's
        // switch latch at 19 and its sixteen title characters: channel c of name 0 at 36 + c.
        for (std::uint32_t c = 0; c < 16; ++c)
            QCOMPARE(int(image[36 + c]), int('A' + (32 + c) % 26));

        // A lower-case letter cannot come from the image, whose names are all capitals, so a
        // channel that still holds it was not written.
        for (std::uint32_t c = 0; c < 64; ++c)
            names->SetIndParam(c, 0, 'z', kAll);
        QCOMPARE(C(kUdefLayer)->SetData(2, image.data(), std::uint32_t(image.size()), kAll, 0), 0);
        for (std::uint32_t c = 0; c < 64; ++c) {
            // Four banks of 16 channels make up the 64; bank 2 may write 32 to 47 and must leave
            // its neighbours alone.
            const bool inBank = c >= 32 && c < 48;
            QCOMPARE(names->GetIndParam(c, 0), inBank ? std::int32_t('A' + c % 26) : 'z');
        }
    }

    void userKeysHaveEightBanks()
    {
        Image image(C(kUdefKey)->GetDataSize());
        // Fills the image from the last valid bank, so that the -1 for bank 8 below is due to the
        // bank number and not to the image.
        QCOMPARE(C(kUdefKey)->GetData(7, image.data(), std::uint32_t(image.size())), 0);
        QCOMPARE(C(kUdefKey)->GetData(8, image.data(), std::uint32_t(image.size())), -1);
        QCOMPARE(C(kUdefKey)->SetData(8, image.data(), std::uint32_t(image.size()), kAll, 0), -1);
    }

    void setupOfVersion3IsConverted_data()
    {
        QTest::addColumn<bool>("fromWorkBuffer");
        QTest::newRow("caller's image") << false;
        // The collection clears its work buffer before converting into it.
        QTest::newRow("image in the collection's work buffer") << true;
    }
    void setupOfVersion3IsConverted()
    {
        QFETCH(bool, fromWorkBuffer);
        // A version 3 image: the 46 preference bits open it at byte 19, and it ends with the
        // three recall-safe switches, one byte each (the individual mode was 8-bit then), at
        // 1917-1919, the 40 input, 8 bus, 8 AUX and 2 stereo fade times (16-bit) from 1920 and
        // the checksum at 2036.
        Image old(2038, 0);
        PutU16(old, 16, 3);
        // The bits count from the lowest one, so preference 3 is 1 << 3.
        old[19] = 0x08; // preference 3 on, the others off
        old[1919] = 1;  // individual recall-safe mode
        // Inputs 33-40 are stereo pairs after a power-on reset: the partners share a fade time.
        const auto fade = [](std::uint32_t c) {
            // Clearing the lowest bit gives both partners the even channel's time: channels 32 and
            // 33 both get 132. With different times the later write would decide, and the check
            // could not expect what was stored.
            return std::int32_t(100 + (c < 32 ? c : c & ~1u));
        };
        for (std::uint32_t c = 0; c < 40; ++c)
            PutU16(old, 1920 + 2 * c, std::uint16_t(fade(c)));
        PutU16(old, 2032, 250); // stereo fade time 0
        Seal(old);
        const Image keep = old;
        CElement* preference = E(kSetupPreference);
        // Set to 1 beforehand because the old image has no value for it: a conversion that filled
        // the gap with zero would switch it off.
        preference->SetIndParam(46, 0, 1, kAll); // version 3 has no 47th preference
        // Preferences 3 and 4 start as the opposite of the image, so that both an imported 1 and
        // an imported 0 are visible.
        preference->SetIndParam(3, 0, 0, kAll);
        preference->SetIndParam(4, 0, 1, kAll);
        // These group fade times are not in version 3 either; 77 must survive the import.
        E(kGlobalInGroupFadeTime)->SetIndParam(2, 0, 77, kAll);

        // The individual mode must start off, or finding it on afterwards would prove nothing.
        QCOMPARE(E(kGlobalRecallSafeEnable)->GetIndParam(0, 2), 0);

        std::uint8_t* data = old.data();
        if (fromWorkBuffer) {
            QVERIFY(C(kSetup)->GetWorkSize() >= old.size());
            data = static_cast<std::uint8_t*>(C(kSetup)->GetWorkBuffer());
            // Places the source inside the buffer the conversion writes to, so the collection has
            // to save the image before clearing.
            std::copy(old.begin(), old.end(), data);
        }
        QCOMPARE(C(kSetup)->SetData(0, data, 2038, kAll, 0), 0);
        // The conversion must not be done in the caller's image. In the work-buffer row this
        // compares the test's own copy, which was not passed in.
        QCOMPARE(old, keep);
        QCOMPARE(preference->GetIndParam(3, 0), 1);
        QCOMPARE(preference->GetIndParam(4, 0), 0);
        QCOMPARE(preference->GetIndParam(46, 0), 1);
        for (std::uint32_t c = 0; c < 40; ++c)
            QCOMPARE(E(kGlobalInputFadeTime)->GetIndParam(c, 0), fade(c));
        QCOMPARE(E(kGlobalStereoFadeTime)->GetIndParam(0, 0), 250);
        QCOMPARE(E(kGlobalInGroupFadeTime)->GetIndParam(2, 0), 77);
        QCOMPARE(E(kGlobalRecallSafeEnable)->GetIndParam(0, 2), 1);
        // The force rule must be back at 0 once the import is over.
        QCOMPARE(C(kSetup)->GetForceRule(), std::uint8_t(0));
    }

    void assignableLayerOfVersion1IsConverted()
    {
        // Version 1: 24 parameters, the first 16 (16-bit) from byte 20, eight more the model
        // does not have (a byte each), checksum at 60.
        Image old(62, 0);
        PutU16(old, 16, 1);
        for (std::uint32_t i = 0; i < 16; ++i)
            PutU16(old, 20 + 2 * i, std::uint16_t(i + 10));
        // The surplus bytes are filled with ones so that they would show if the conversion read
        // them as values of the sixteen parameters.
        for (std::uint32_t i = 52; i < 60; ++i)
            old[i] = 0xFF;
        Seal(old);
        QCOMPARE(C(kAsgnLayer)->SetData(2, old.data(), 62, kAll, 0), 0);
        // Bank 2 is channel 2 of the element, so parameter 0 of that layer becomes 10 and
        // parameter 15 becomes 25.
        for (std::uint32_t i = 0; i < 16; ++i)
            QCOMPARE(E(kUserAssignableLayer)->GetIndParam(2, i), std::int32_t(i + 10));
        // A neighbouring layer keeps its power-on value.
        QCOMPARE(E(kUserAssignableLayer)->GetIndParam(1, 0), 0);
    }

    void remoteLayerOfVersion0IsConverted()
    {
        // Version 0 gave each layer 24 channels: the bank's switch latch (a bit) at 19, its
        // sixteen title characters at 20-35, the 20 channel names of 24 channels each from 36 (name
        // 0 of channel c at 36 + c), the 48 display formats (16-bit) from 516, the checksum at
        // 2820. The first 16 channels of a layer become the layer's 16.
        Image old(2822, 0);
        PutU16(old, 16, 0);
        old[19] = 0x01;
        old[20] = 'L';
        // The 24 names run from 'a' to 'x'; 'a' to 'p' belong to the channels that are kept, and
        // 'q' to 'x' must not spill into the next layer.
        for (std::uint32_t c = 0; c < 24; ++c)
            old[36 + c] = std::uint8_t('a' + c);
        Seal(old);
        CElement* names = E(kSetupRemoteUDFBCName);
        for (std::uint32_t c = 0; c < 64; ++c)
            names->SetIndParam(c, 0, 'Z', kAll);
        // Parameter 16 of the bank element is the latch, after the sixteen title characters 0 to
        // 15. It starts off so that the imported 1 can be seen.
        E(kSetupRemoteUDFBank)->SetIndParam(1, 16, 0, kAll);

        QCOMPARE(C(kUdefLayer)->SetData(1, old.data(), 2822, kAll, 0), 0);
        QCOMPARE(E(kSetupRemoteUDFBank)->GetIndParam(1, 16), 1);
        QCOMPARE(E(kSetupRemoteUDFBank)->GetIndParam(1, 0), std::int32_t('L'));
        for (std::uint32_t c = 0; c < 64; ++c) {
            // Bank 1 owns channels 16 to 31, so channel 16 receives 'a' and channel 31 receives
            // 'p'.
            const bool inBank = c >= 16 && c < 32;
            QCOMPARE(names->GetIndParam(c, 0), inBank ? std::int32_t('a' + c - 16) : 'Z');
        }
    }

    // The codes expected here are -2 for the checksum, -6 for the length and -9 for the version.
    // The short unsealed rows show that a wrong length is reported ahead of a bad checksum.
    void badImagesChangeNothing_data()
    {
        // length: -1 for the collection's own image length; delta: added to it.
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("delta");
        // -1 keeps the version the collection wrote itself.
        QTest::addColumn<int>("version");
        // A sealed row has a valid checksum, so that the length or version under test is the only
        // thing wrong with it.
        QTest::addColumn<bool>("seal");
        QTest::addColumn<int>("result");
        for (std::uint32_t kind : kRealKinds) {
            const QByteArray k = "kind " + QByteArray::number(kind);
            QTest::newRow(k + " bad checksum") << kind << -1 << 0 << -1 << false << -2;
            QTest::newRow(k + " two bytes short") << kind << -1 << -2 << -1 << true << -6;
            QTest::newRow(k + " two bytes long") << kind << -1 << 2 << -1 << true << -6;
            QTest::newRow(k + " version above the last") << kind << -1 << 0 << 9 << true << -9;
            QTest::newRow(k + " empty") << kind << 0 << 0 << -1 << false << -6;
            QTest::newRow(k + " three bytes") << kind << 3 << 0 << -1 << false << -6;
            QTest::newRow(k + " no room for the version") << kind << 17 << 0 << -1 << false << -6;
        }
        // Versions without a table.
        QTest::newRow("setup version 6") << kSetup << -1 << 0 << 6 << true << -9;
        // Version 3 is not above the last version GetLastVersion reports for user keys, yet it is
        // refused: being within the range is not enough without a table.
        QTest::newRow("user keys version 3") << kUdefKey << -1 << 0 << 3 << true << -9;
        QTest::newRow("control changes version 4") << kControl << -1 << 0 << 4 << true << -9;
        // Older versions at a length that is not their own table's.
        QTest::newRow("setup version 3 at the current length")
            << kSetup << -1 << 0 << 3 << true << -6;
        QTest::newRow("setup version 3 two bytes long") << kSetup << 2040 << 0 << 3 << true << -6;
        // The length of version 3 laid out without its 8-bit individual recall-safe mode.
        QTest::newRow("setup version 3 at 2042") << kSetup << 2042 << 0 << 3 << true << -6;
        QTest::newRow("assignable layer version 1 at 54")
            << kAsgnLayer << -1 << 0 << 1 << true << -6;
        QTest::newRow("remote layer version 0 at 1894") << kUdefLayer << -1 << 0 << 0 << true << -6;
        QTest::newRow("remote layer version 0 two bytes long")
            << kUdefLayer << 2824 << 0 << 0 << true << -6;
        QTest::newRow("assignable layer version 1 two bytes short")
            << kAsgnLayer << 60 << 0 << 1 << true << -6;
    }
    void badImagesChangeNothing()
    {
        QFETCH(quint32, kind);
        QFETCH(int, length);
        QFETCH(int, delta);
        QFETCH(int, version);
        QFETCH(bool, seal);
        // A real image of other values than the model's, then damaged.
        const std::vector<Place> places = DeliveredPlaces(kind, 0);
        for (const Place& p : places)
            p.element->SetIndParam(p.channel, p.index, Changed(p), kAll);
        Image image = Collect(kind, 0);
        // The image now differs from the model, so a wrongly accepted image would change values
        // instead of passing unnoticed.
        m_memory->PowerOnReset();
        const int size = (length < 0 ? int(image.size()) : length) + delta;
        // Pads the image beyond the tested size, so that longer lengths have bytes to take, the
        // version word can be written even for a size of 3, and a size of 0 still has memory
        // behind it.
        image.resize(std::size_t(size) + 64, 0x5A);
        if (version >= 0)
            PutU16(image, 16, std::uint16_t(version));
        Image input(image.begin(), image.begin() + size);
        if (size >= 4)
            Seal(input);
        // Flips one bit of the stored checksum after sealing, which leaves the data itself intact.
        // An empty input has no byte to flip.
        if (!seal && size >= 2)
            input[std::size_t(size) - 1] ^= 0x01;
        const Image keep = input;
        const std::vector<Image> before = Everything();
        ClearDirty();
        // An empty vector may give a null pointer, so the row of size 0 passes the padded image
        // instead and tests the length alone.
        QTEST(C(kind)->SetData(0, size > 0 ? input.data() : image.data(), std::uint32_t(size), kAll,
                               0),
              "result");
        QCOMPARE(input, keep);
        QVERIFY(!AnyDirty());
        QVERIFY(Everything() == before);
    }

    void oldConsoleSetupIsRefusedUntouched_data()
    {
        QTest::addColumn<bool>("seal");
        QTest::newRow("sealed") << true;
        QTest::newRow("bad checksum") << false;
    }
    void oldConsoleSetupIsRefusedUntouched()
    {
        QFETCH(bool, seal);
        // 4,700 bytes of version 0 stand for version 1, which cannot be read either.
        Image old(4700, 0x41);
        PutU16(old, 16, 0);
        Seal(old);
        // One flipped bit in the data makes the sum differ from the stored checksum.
        if (!seal)
            old[100] ^= 0x10;
        const Image keep = old;
        const std::vector<Image> before = Everything();
        ClearDirty();
        // Both rows expect -9: the version is refused whatever the checksum says, and although
        // 4700 bytes are more than the 2074-byte work buffer holds.
        QCOMPARE(C(kSetup)->SetData(0, old.data(), 4700, kAll, 0), -9);
        QCOMPARE(old, keep);
        QVERIFY(!AnyDirty());
        QVERIFY(Everything() == before);
    }
};

// Runs the tests without creating an application object. The class has Q_OBJECT inside a source
// file, so the generated moc code must be included after it.
QTEST_APPLESS_MAIN(TestCollections)
#include "tst_collections.moc"
