#include "memory/CAutomixLibrary.h"
#include "memory/CMixerMemory.h"

#include <QtTest>

#include <cstdint>
#include <cstring>
#include <vector>

// The console's bulk-dump fuzz target itself, run on inputs of the kinds that once made it
// abort on a dump the console took rightly: it checks the entry the console reads the wire
// number as. An abort ends this test with a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The selector of a category in the fuzz target's list: V L U S C P N m Q G Y E H R O a.
constexpr std::uint8_t kAutomix = 15;
constexpr std::uint8_t kInputGate = 9;
constexpr std::uint8_t kScene = 8;

// A packed automix, as the console dumps a stored one.
Bytes PackedAutomix()
{
    CMixerMemory memory;
    memory.Initialize();
    CAutomixLibrary library;
    library.Initialize(memory.GetElements());
    constexpr std::uint32_t kData = 300;
    Bytes whole(CAutomixLibrary::kHeaderSize + kData, 0x11);
    std::memset(whole.data(), 0, CAutomixLibrary::kHeaderSize);
    std::memcpy(whole.data() + CAutomixLibrary::kSignatureOffset, "AmxFile ", 9);
    whole[CAutomixLibrary::kDataSizeOffset + 2] = std::uint8_t(kData >> 8);
    whole[CAutomixLibrary::kDataSizeOffset + 3] = std::uint8_t(kData & 0xFF);
    std::memcpy(whole.data() + CAutomixLibrary::kTitleOffset, "Fuzzed Ride     ", 16);
    if (library.SetCurrentData(whole.data(), std::uint32_t(whole.size()), 0, 0) != 0)
        return {};
    Bytes packed(std::size_t(CAutomixLibrary::GetPackedSizeBound(std::uint32_t(whole.size()))));
    std::uint32_t size = 0;
    if (library.GetCurrentDataWithCompress(packed.data(), std::uint32_t(packed.size()), &size) != 0)
        return {};
    packed.resize(size);
    return packed;
}

} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestConsoleBulkFuzzer : public QObject
{
    Q_OBJECT

private slots:
    void inputs_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("number");
        QTest::addColumn<Bytes>("image");
        const Bytes automix = PackedAutomix();
        QVERIFY(!automix.empty());
        // Entry 0 of a category counted from 1 has no wire number of its own.
        QTest::newRow("automix entry 0") << int(kAutomix) << 0 << automix;
        QTest::newRow("automix entry 1") << int(kAutomix) << 1 << automix;
        QTest::newRow("automix entry 16") << int(kAutomix) << 16 << automix;
        QTest::newRow("automix entry 0, no data") << int(kAutomix) << 0 << Bytes();
        QTest::newRow("gate entry 0, no data") << int(kInputGate) << 0 << Bytes();
        QTest::newRow("scene entry 0, no data") << int(kScene) << 0 << Bytes();
    }
    void inputs()
    {
        QFETCH(int, selector);
        QFETCH(int, number);
        QFETCH(Bytes, image);
        Bytes input = {std::uint8_t(selector), std::uint8_t(number >> 8),
                       std::uint8_t(number & 0xFF)};
        input.insert(input.end(), image.begin(), image.end());
        QCOMPARE(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
};

QTEST_GUILESS_MAIN(TestConsoleBulkFuzzer)
#include "tst_consolebulkfuzzer.moc"
