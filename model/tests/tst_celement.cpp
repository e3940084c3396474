/*
 * Builds a small mixer memory from a hand-written descriptor table and checks how its elements
 * store, clamp, mark and copy parameters. TestLayouts describes the elements, BuildTable flattens
 * them into words, and CTestMemory walks those words to create the elements. The table is built
 * once, while init() makes a new memory and clears the two logging globals before each test
 * function and each data row, so tests do not see one another's writes. Group rules and pair
 * callbacks are plain functions, which is why they report through those globals. Element numbers
 * in the tests refer to the layouts set in TestLayouts, so a change of channels, parameters,
 * region or plane mask there changes the numbers expected below.
 */
#include "memory/CMixerMemoryBase.h"
#include "model/CElement.h"
#include "model/DirtyElements.h"
#include "model/MemStatus.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// The element store over a small descriptor table of our own. Elements that the store treats
// in their own way keep their console numbers; the others exist with no channels.

namespace {

// Each value is an index into kTestParams, and the layouts store that index in their parameter
// words. The two lists must keep the same order: a row inserted in only one of them would silently
// give every later parameter another kind and range. kNumTestDesc must stay last because it sizes
// the table.
enum TestDesc : std::uint16_t
{
    kDescBit,      // bit 0..1
    kDescLevel,    // u8 0..100, default 10
    kDescPan,      // s8 -63..63
    kDescFader,    // u16 0..1023
    kDescAtt,      // s16 -960..120
    kDescGate,     // s8 -70..0, default -56
    kDescMeter,    // u32, never clamped
    kDescAdd,      // s32 -134217728..134217727
    kDescChar,     // s8 32..122, default 32
    kDescFadeTime, // u16 0..300
    kDescFive,     // u8 0..9, default 5
    kDescGEQBand,  // s16 -240..150
    kDescGEQRange, // u8 0..3
    kDescByte,     // u8 0..255
    kNumTestDesc
};

// The columns used here are kind, minimum, maximum and default, in that order, so the fourth row
// is a u16 of 0..1023 that defaults to 0. The extra all-zero row at the end lies beyond every
// TestDesc value and no layout refers to it.
const ParamDesc kTestParams[kNumTestDesc + 1] = {
    {kParamKindBit, 0, 1, 0, 0},
    {kParamKindU8, 0, 100, 10, 0},
    {kParamKindS8, -63, 63, 0, 0},
    {kParamKindU16, 0, 1023, 0, 0},
    {kParamKindS16, -960, 120, 0, 0},
    {kParamKindS8, -70, 0, -56, 0},
    {kParamKindU32, 0, -1, 0, 0},
    {kParamKindS32, -134217728, 134217727, 0, 0},
    {kParamKindS8, 32, 122, 32, 0},
    {kParamKindU16, 0, 300, 0, 0},
    {kParamKindU8, 0, 9, 5, 0},
    {kParamKindS16, -240, 150, 0, 0},
    {kParamKindU8, 0, 3, 0, 0},
    {kParamKindU8, 0, 255, 0, 0},
    {0, 0, 0, 0, 0},
};

// Also the first element number that does not exist: the out-of-range rows pass 416 for that
// reason, and the callback test uses 415 as the last valid number. The highest element given a
// layout of its own is 400.
constexpr std::uint32_t kNumTestElements = 416;
// Set in an element's flags word when it keeps edit flags. Element 27 has it and remembers a flag;
// element 28 lacks it, accepts the call with 0 and still reads 0.
constexpr std::uint32_t kEditFlags = 1u << 26;
// Set when an element has play buffer storage. It says nothing about the scene: element 140 has
// the bit but lies in region 3, so it holds play values yet refuses to sync.
constexpr std::uint32_t kPlayBuffer = 1u << 27;

std::uint32_t Region(std::uint32_t region)
{
    // The region number fills the top four bits of the flags word, above the edit-flag and
    // play-buffer bits and the low plane mask, so the parts can be joined with a bitwise or.
    // Region(3) | 0x7d gives 0x3000007D.
    return region << 28;
}

// The readable form of one descriptor before BuildTable packs it. An element left at these
// defaults has no channels and no parameters, and takes up only the three header words in the
// table.
struct ElementLayout
{
    std::uint32_t flags = 0;
    std::uint16_t channels = 0;
    std::uint16_t groups = 0;
    std::vector<ElementDescParam> params;
};

// The table words: the count, then each descriptor's header and parameter words.
std::vector<std::uint32_t> BuildTable(const std::vector<ElementLayout>& layouts)
{
    // The count goes into word 0, and CTestMemory::Initialize starts reading descriptors at word
    // 1. The descriptors have no separators, so each one's position follows only from the lengths
    // of those before it.
    std::vector<std::uint32_t> words{static_cast<std::uint32_t>(layouts.size())};
    for (const ElementLayout& layout : layouts) {
        ElementDesc header{};
        header.flags = layout.flags;
        header.numChannels = layout.channels;
        header.nameIndex = 0;
        header.numParams = static_cast<std::uint16_t>(layout.params.size());
        header.numGroups = layout.groups;
        // The start is kept as an index, not a pointer, because the resize that follows may move
        // the vector's storage.
        const std::size_t at = words.size();
        // Three words for the header and one for each parameter. This must agree with what
        // ElementDesc::words() answers, since Initialize steps by that amount; element 27 with two
        // parameters takes five words.
        words.resize(at + 3 + layout.params.size());
        std::memcpy(&words[at], &header, sizeof header);
        // Copying the bytes avoids writing through a pointer of another type. One word is reserved
        // for each entry, so an ElementDescParam must fit in four bytes or it would run into the
        // next one.
        for (std::size_t i = 0; i < layout.params.size(); ++i)
            std::memcpy(&words[at + 3 + i], &layout.params[i], sizeof(ElementDescParam));
    }
    return words;
}

// Parameters each in a group of their own.
ElementLayout Layout(std::uint32_t flags, std::uint16_t channels, std::vector<std::uint16_t> descs)
{
    // The position of a parameter doubles as its group number, and the group count equals the
    // parameter count. Layouts that share groups change params[i].group and the count afterwards,
    // and must change both to stay consistent.
    ElementLayout layout;
    layout.flags = flags;
    layout.channels = channels;
    for (std::uint16_t i = 0; i < descs.size(); ++i)
        layout.params.push_back({descs[i], i});
    layout.groups = static_cast<std::uint16_t>(descs.size());
    return layout;
}

std::vector<ElementLayout> TestLayouts()
{
    // Every number gets a layout, including those no test names, because the table is positional:
    // element e is simply the e-th descriptor. Numbers below 105 start in region 0 and the rest in
    // region 3, with an empty plane mask; the assignments below replace the whole layout, region
    // included.
    std::vector<ElementLayout> layouts(kNumTestElements);
    for (std::uint32_t e = 0; e < kNumTestElements; ++e)
        layouts[e].flags = Region(e < 105 ? 0x0 : 0x3);

    // One channel of 16 characters makes this the first 16 bytes of region 0, which sceneOffsets
    // counts on. Its mask 0x28 keeps only planes 3 and 5, and the dirty tests use it as the
    // element that drops most kinds.
    layouts[0] = Layout(Region(0) | 0x28, 1, std::vector<std::uint16_t>(16, kDescChar));
    layouts[23] = Layout(Region(0) | 0x3d, 40, {kDescBit, kDescBit});
    layouts[25] = Layout(Region(0) | 0x3f | kEditFlags | kPlayBuffer, 40, {kDescBit});
    layouts[26] = Layout(Region(0) | 0x3f | kPlayBuffer, 40, {kDescPan});
    // Fader and fade time share one group; every dirty kind has its array.
    layouts[27] =
        Layout(Region(0) | 0xFFF | kEditFlags | kPlayBuffer, 40, {kDescFader, kDescFadeTime});
    // Layout had put the fade time in group 1. Moving it to group 0 and lowering the count to 1
    // makes the two parameters share one mark in the group-level plane.
    layouts[27].params[1].group = 0;
    layouts[27].groups = 1;
    layouts[28] = Layout(Region(0) | 0x3d, 40, {kDescAtt});
    // Gate: groups 0 {bit}, 1 {gate, level}, 2 empty.
    layouts[29] = Layout(Region(0) | 0x3d, 40, {kDescBit, kDescGate, kDescLevel});
    // The level, index 2, joins the gate in group 1 while the count stays 3, so group 2 is valid
    // but has no members. paramsInGroup needs exactly this difference between an empty group and
    // group 3, which does not exist.
    layouts[29].params[2].group = 1;
    layouts[29].groups = 3;
    // Same kind, channel count and parameter count as element 28. That match lets a block be
    // copied between the two and lets RetargetRule swap the element number without touching
    // channel or index.
    layouts[31] = Layout(Region(0) | 0x3d, 40, {kDescAtt});
    // Two parameters but no channels: descriptor queries still have something to answer, while no
    // value can be stored.
    layouts[68] = Layout(Region(0) | 0x3f | kEditFlags, 0, {kDescFader, kDescFive});
    std::vector<std::uint16_t> geq(36, kDescGEQBand);
    // Indexes 0..3 become plain levels and 35 the range selector, which leaves 4..34 as the bands
    // whose limits depend on that selector.
    geq[0] = geq[1] = geq[2] = geq[3] = kDescLevel;
    geq[35] = kDescGEQRange;
    layouts[86] = Layout(Region(0) | 0x3d, 1, geq);
    std::vector<std::uint16_t> effect(20, kDescChar);
    effect[16] = effect[17] = effect[18] = effect[19] = kDescLevel;
    // The first 16 parameters are characters and the last four levels, so index 15 and index 16
    // fall on either side of the title boundary that sceneEditedMark checks.
    layouts[87] = Layout(Region(0) | 0x3f, 4, effect);
    layouts[88] =
        Layout(Region(0) | 0xbe | kPlayBuffer, 1, std::vector<std::uint16_t>(10, kDescLevel));
    layouts[108] = Layout(Region(1) | 0x38, 40, std::vector<std::uint16_t>(16, kDescChar));
    layouts[128] = Layout(Region(3) | 0x7d, 47, {kDescBit});
    // A descriptor that names a group beyond its count.
    layouts[133] = Layout(Region(3) | 0x1, 4, {kDescLevel, kDescLevel});
    layouts[133].params[1].group = 2;
    // Only one group is declared although the second parameter claims group 2, so the group-level
    // plane has a single bit per channel here.
    layouts[133].groups = 1;
    // Has a play buffer outside region 0, the one case that separates having a buffer from being
    // able to follow the scene.
    layouts[140] = Layout(Region(3) | 0x2c | kPlayBuffer, 8, {kDescLevel});
    layouts[203] = Layout(Region(3) | 0x2c, 1, {kDescBit, kDescBit, kDescBit, kDescBit});
    layouts[267] = Layout(Region(4) | 0x7c, 1, std::vector<std::uint16_t>(6, kDescByte));
    layouts[300] = Layout(Region(0xA) | 0x18, 2, {kDescLevel});
    layouts[367] = Layout(Region(4) | 0x39, 1, {kDescAdd});
    layouts[369] = Layout(Region(0xA) | 0x18, 1, {kDescBit});
    // No plane bits at all in the mask, so this element never keeps a mark. It carries the u32
    // kind and also serves as the second element in the shared switch test.
    layouts[385] = Layout(Region(0xA), 2, {kDescMeter, kDescMeter});
    layouts[400] = Layout(Region(0xA) | 0x28, 2, {kDescByte});
    return layouts;
}

// The smallest concrete memory the tests need: it creates the elements from the table and exposes
// the element array and the raw region bytes. The destructor releases the elements, and
// liveInstanceCount depends on that to see the class count fall back.
class CTestMemory : public CMixerMemoryBase
{
public:
    // The table arrives as a bare pointer with no length, so the count in word 0 and each
    // descriptor's own size are all that bound the walk in Initialize.
    explicit CTestMemory(const std::uint32_t* table) : CMixerMemoryBase(table, kTestParams) {}
    ~CTestMemory() override { DestroyElements(); }

    // Must be called after construction and before any element is used; the constructor creates
    // none. The order inside matters: the element array has to exist before BuildElement fills it,
    // and base addresses are set only after the last element has been built.
    int Initialize() override
    {
        ClearState();
        const std::uint32_t count = m_elementDescTable[0];
        AllocateElementArray(count);
        AllocateLibraryArray();
        // Word 0 is the count, so the first descriptor starts at 1.
        std::uint32_t offset = 1;
        for (std::uint32_t e = 0; e < count; ++e) {
            // Reads the descriptor in place. This works because the table is made of 32-bit words
            // and each descriptor starts on a word boundary.
            const auto* desc = reinterpret_cast<const ElementDesc*>(m_elementDescTable + offset);
            BuildElement(desc, e);
            // Each descriptor tells its own length, so a wrong parameter count in one would shift
            // the reading of all that follow.
            offset += desc->words();
        }
        SetBaseAddresses();
        return 0;
    }
    int PowerOnReset() override { return 0; }

    // No range check: e must be below the element count. The pointer belongs to this memory and
    // dies with it.
    CElement* operator[](std::uint32_t e) const { return m_elements[e]; }
    // Lets a test look at the stored bytes directly instead of through an element's accessors,
    // which clamp, convert and substitute defaults.
    std::uint8_t* RegionBase(unsigned region) { return Regions().Base(region); }
};

// Rules of the tests, with what they saw.
struct RuleLog
{
    int calls = 0;
    std::uint32_t flags = 0;
    std::uint32_t relatedMask = 0;
};
// Global because a rule is a plain function pointer and cannot carry state of its own. init()
// resets it; a test that runs rules during its setup has to reset it again.
RuleLog gRuleLog;

// Lets every write through unchanged. The related mask is read here, while the write is still in
// progress, because by the time SetIndParam returns it is back at 0x1FFF and the test could no
// longer see it.
std::uint8_t AcceptRule(CElement** elements, ElementParams*, std::uint32_t flags)
{
    ++gRuleLog.calls;
    gRuleLog.flags = flags;
    gRuleLog.relatedMask = elements[0]->GetRelatedDIrtyFlag();
    return 1;
}

// Refuses every write but first sets element 28, on the same channel, to -100, which is inside
// that parameter's -960..120. The tests use this to show that a refusal does not undo what the
// rule has already written.
std::uint8_t RefuseRule(CElement** elements, ElementParams* params, std::uint32_t flags)
{
    ++gRuleLog.calls;
    // A related write made before refusing stays.
    elements[0]->SetRelatedParam(28, *params->channel, 0, -100, flags);
    // Zero stops the write, and the caller of SetIndParam then gets kMemStatusSameParam, the same
    // answer as for an unchanged value.
    return 0;
}

// Sends a fader write to the fade time of the partner channel, doubled.
std::uint8_t RedirectRule(CElement**, ElementParams* params, std::uint32_t)
{
    // The parameters are pointers, so what is changed here is where and what the caller then
    // stores. The exclusive or swaps the channels of a pair: 4 becomes 5 and 5 becomes 4. A write
    // of 100 to channel 4, index 0 ends as 200 at channel 5, index 1. Nothing here limits the
    // doubled value.
    ++gRuleLog.calls;
    *params->index = 1;
    *params->channel ^= 1u;
    *params->value *= 2;
    return 1;
}

// Changes only the element number, so it may be set only on an element whose channels and indexes
// are also valid for element 31; element 28 is.
std::uint8_t RetargetRule(CElement**, ElementParams* params, std::uint32_t)
{
    *params->element = 31;
    return 1;
}

// Keeps the channels in call order, so a test can check both which callbacks ran and in what
// sequence. Cleared by init().
std::vector<unsigned short> gCallbackChannels;
void RecordCallback(unsigned short channel)
{
    gCallbackChannels.push_back(channel);
}

// Puts the high byte first whatever the host's own byte order, so stored bytes 0x03 0x04 read as
// 0x0304. Comparing through this shows the storage format and not just that a write and a read
// agree.
std::uint16_t ReadBE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// One call on an element and its answer, for rows of calls.
using FaderCall = int (*)(CElement*);

} // namespace

// Lets QTest hold a function pointer in a data column. It has to stand at global scope, hence
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(FaderCall)

class TestCElement : public QObject
{
    Q_OBJECT

private:
    // Declared before m_memory, so it is destroyed after it; the memory is handed a pointer into
    // this vector. It must not be resized once a memory has been made from it.
    std::vector<std::uint32_t> m_table;
    std::unique_ptr<CTestMemory> m_memory;
    // A borrowed pointer, valid until cleanup() or the next init(). The number is not checked.
    CElement* E(std::uint32_t e) const { return (*m_memory)[e]; }
    // Whether each of the 12 arrays of (channel, index) is marked.
    std::uint32_t DirtyKinds(std::uint32_t e, std::uint32_t channel, std::uint32_t index) const
    {
        // Asks for one kind at a time because a query with several kinds answers for only one of
        // them. The last argument 0 makes the query leave the mark in place; with 1 it would clear
        // it, and the check would change what it measures. Marks in planes 3 and 4 give 0x18.
        std::uint32_t kinds = 0;
        for (unsigned k = 0; k < CElement::kNumDirtyKinds; ++k) {
            if (E(e)->GetIndParamDirty(channel, index, 1u << k, 0) == 1)
                kinds |= 1u << k;
        }
        return kinds;
    }

private slots:
    void initTestCase() { m_table = BuildTable(TestLayouts()); }
    // QTest runs this before every test function and every row of a data-driven one, so each
    // starts with unmarked planes, no rules, no callbacks and the switches at their initial
    // values.
    void init()
    {
        m_memory = std::make_unique<CTestMemory>(m_table.data());
        m_memory->Initialize();
        gRuleLog = RuleLog();
        gCallbackChannels.clear();
    }
    void cleanup() { m_memory.reset(); }

    void liveInstanceCount()
    {
        // The memory made by init() is already alive, so the count is compared with this starting
        // value rather than with zero. The inner block ends the second memory before the last
        // check.
        const int before = CElement::sNumAllocatedForClass;
        {
            CTestMemory other(m_table.data());
            other.Initialize();
            QCOMPARE(CElement::sNumAllocatedForClass, before + int(kNumTestElements));
            QCOMPARE(other[0]->GetNumTotalElements(), kNumTestElements);
        }
        QCOMPARE(CElement::sNumAllocatedForClass, before);
    }

    void descriptorQueries()
    {
        // Element 27 gives the worked sizes: 40 channels of two bytes are 80 for one parameter and
        // 160 for both, while 40 one-bit channels need 5. Index 2 is the first invalid index. The
        // zero answers there mean that a caller cannot tell a bad index from a real minimum or
        // default of 0.
        CElement* fader = E(27);
        QCOMPARE(fader->GetElementNumber(), 27u);
        QCOMPARE(fader->GetNumChannels(), 40u);
        QCOMPARE(fader->GetNumParams(), 2u);
        QCOMPARE(fader->GetNumGroups(), 1u);
        QCOMPARE(fader->GetIndParamKind(0), std::uint32_t(kParamKindU16));
        QCOMPARE(fader->GetIndParamSize(0), 2u);
        QCOMPARE(fader->GetIndParamMax(1), 300);
        QCOMPARE(fader->GetIndParamDescIndex(1), std::uint32_t(kDescFadeTime));
        QCOMPARE(fader->GetIndParamBlockSize(0), 80u);
        QCOMPARE(fader->GetFlagRequire(), 0xFFFu);
        QCOMPARE(E(23)->GetIndParamBlockSize(0), 5u); // 40 bits
        QCOMPARE(E(385)->GetIndParamSize(0), 4u);
        QCOMPARE(E(367)->GetIndParamKind(0), std::uint32_t(kParamKindS32));
        QCOMPARE(E(367)->GetIndParamSize(0), 4u);
        // Beyond the parameters every query answers 0.
        QCOMPARE(fader->GetIndParamKind(2), 0u);
        QCOMPARE(fader->GetIndParamMin(2), 0);
        QCOMPARE(fader->GetIndParamMax(2), 0);
        QCOMPARE(fader->GetIndParamDefault(2), 0);
        QCOMPARE(fader->GetIndParamGroup(2), 0u);
        QCOMPARE(fader->GetIndParamBlockSize(2), 0u);
        QCOMPARE(fader->GetIndParamDescIndex(2), 0u);
        QCOMPARE(E(29)->GetMaxParamsInGroup(), 2u);
        // 40 channels of two 16-bit parameters, back to back.
        QCOMPARE(fader->GetAllocatedBytesTotal(), 160u);
        QCOMPARE(E(68)->GetAllocatedBytesTotal(), 0u);
    }

    void names()
    {
        char buffer[16];
        // Filling the buffer first shows that the call writes its own terminator: QByteArray reads
        // up to the first zero byte, so leftover characters would appear after the eight blanks.
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(E(27)->GetIndParamName(0, buffer), 0);
        QCOMPARE(QByteArray(buffer), QByteArray("        "));
        QCOMPARE(E(27)->GetIndParamName(2, buffer), int(kMemStatusOutOfRange));
        // Filled again so that the element name cannot pass on the blanks left by the parameter
        // name.
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(E(27)->GetElementName(buffer), 0);
        QCOMPARE(QByteArray(buffer), QByteArray("        "));
    }

    void clampByKind_data()
    {
        QTest::addColumn<uint>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("result");
        // The result column is an int, so the status is converted once here. A row expects it when
        // the clamped value equals what is already stored: -5 becomes 0, and 0 is there already.
        const int same = kMemStatusSameParam;
        QTest::newRow("u16 above max") << 27u << 0u << 2000 << 1023 << 0;
        // Clamped onto the value already stored (0).
        QTest::newRow("u16 below min") << 27u << 0u << -5 << 0 << same;
        QTest::newRow("u16 in range") << 27u << 1u << 299 << 299 << 0;
        QTest::newRow("s16 below min") << 28u << 0u << -2000 << -960 << 0;
        QTest::newRow("s16 above max") << 28u << 0u << 500 << 120 << 0;
        QTest::newRow("s8 above max") << 26u << 0u << 100 << 63 << 0;
        QTest::newRow("s8 below min") << 26u << 0u << -100 << -63 << 0;
        QTest::newRow("s8 negative range") << 29u << 1u << -100 << -70 << 0;
        QTest::newRow("u8 above max") << 108u << 0u << 200 << 122 << 0;
        QTest::newRow("bit above max") << 23u << 0u << 5 << 1 << 0;
        // The value column is a signed int, so 0xFFFFFFF0 travels as -16 and must come back with
        // the same bits. Clamping it as a signed number against a minimum of 0 would turn it into
        // 0.
        QTest::newRow("u32 never clamped")
            << 385u << 0u << int(0xFFFFFFF0u) << int(0xFFFFFFF0u) << 0;
        QTest::newRow("u32 top bit") << 385u << 1u << int(0x80000000u) << int(0x80000000u) << 0;
        QTest::newRow("s32 above max") << 367u << 0u << 200000000 << 134217727 << 0;
        QTest::newRow("s32 below min") << 367u << 0u << -200000000 << -134217728 << 0;
    }
    void clampByKind()
    {
        QFETCH(uint, element);
        QFETCH(uint, index);
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(int, result);
        // Writes to the last channel, where a wrong channel stride shows most. An element with no
        // channels must not be used in a row, as the subtraction would wrap around.
        const std::uint32_t channel = E(element)->GetNumChannels() - 1;
        // Channel 0 is remembered before the write to detect a spill into it. For one-channel
        // elements such as 367 the last channel is channel 0 itself, so the later comparison is
        // skipped.
        const std::int32_t first = E(element)->GetIndParam(0, index);
        QCOMPARE(E(element)->SetIndParam(channel, index, value, 0x1FFF), result);
        QCOMPARE(E(element)->GetIndParam(channel, index), stored);
        // Only the written channel changed.
        if (channel > 0)
            QCOMPARE(E(element)->GetIndParam(0, index), first);
    }

    void sameValueRefused()
    {
        // The comparison comes after the clamp: 2000 is stored as 1023, and then both 1023 and
        // 5000, which also clamps to 1023, are refused as unchanged.
        QCOMPARE(E(27)->SetIndParam(0, 0, 2000, 0x1FFF), 0);
        QCOMPARE(E(27)->SetIndParam(0, 0, 1023, 0x1FFF), int(kMemStatusSameParam));
        QCOMPARE(E(27)->SetIndParam(0, 0, 5000, 0x1FFF), int(kMemStatusSameParam));
        // The 32-bit unsigned kind has no unchanged-value test.
        QCOMPARE(E(385)->SetIndParam(0, 0, 7, 0x1FFF), 0);
        QCOMPARE(E(385)->SetIndParam(0, 0, 7, 0x1FFF), 0);
    }

    void bigEndianAndBitPacking()
    {
        // Channel 3 of a two-byte parameter starts at byte 6, so 0x0123 must appear as 0x01 in
        // byte 6 and 0x23 in byte 7. Writing and reading through the element alone would not
        // reveal a swapped order.
        QCOMPARE(E(27)->SetIndParam(3, 0, 0x0123, 0x1FFF), 0);
        const std::uint8_t* array = E(27)->GetIndParamAddress(0);
        QCOMPARE(int(array[6]), 0x01);
        QCOMPARE(int(array[7]), 0x23);
        QCOMPARE(E(385)->SetIndParam(1, 0, 0x11223344, 0x1FFF), 0);
        const std::uint8_t* meter = E(385)->GetIndParamAddress(0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(meter + 4), 4),
                 QByteArray("\x11\x22\x33\x44", 4));
        QCOMPARE(E(28)->SetIndParam(0, 0, -2, 0x1FFF), 0);
        QCOMPARE(ReadBE16(E(28)->GetIndParamAddress(0)), std::uint16_t(0xFFFE));
        QCOMPARE(E(28)->GetIndParam(0, 0), -2);

        // Channel c of a bit parameter is bit c mod 8 of byte c / 8.
        QCOMPARE(E(23)->SetIndParam(9, 0, 1, 0x1FFF), 0);
        // Channel 39 is bit 7 of byte 4, hence 0x80, and channel 9 is bit 1 of byte 1, hence 0x02.
        // Setting both lets the later clearing of channel 9 show that the other bytes are left
        // alone.
        QCOMPARE(E(23)->SetIndParam(39, 0, 1, 0x1FFF), 0);
        const std::uint8_t* bits = E(23)->GetIndParamAddress(0);
        QCOMPARE(int(bits[0]), 0x00);
        QCOMPARE(int(bits[1]), 0x02);
        QCOMPARE(int(bits[4]), 0x80);
        QCOMPARE(E(23)->GetIndParam(9, 0), 1);
        QCOMPARE(E(23)->GetIndParam(8, 0), 0);
        QCOMPARE(E(23)->GetIndParam(10, 0), 0);
        QCOMPARE(E(23)->SetIndParam(9, 0, 0, 0x1FFF), 0);
        QCOMPARE(int(bits[1]), 0x00);
        QCOMPARE(int(bits[4]), 0x80);

        std::uint8_t* address = nullptr;
        // Start values that no valid answer has here, so each output is seen to be written. For a
        // bit parameter the size is 0 and the bit number carries the position: channel 13 is byte
        // 1, bit 5. For a two-byte parameter channel 5 is at byte 10 and the bit is 0.
        std::uint32_t size = 9, bit = 9;
        QCOMPARE(E(23)->GetIndParamAddress(13, 0, &address, &size, &bit), 0);
        QCOMPARE(address, E(23)->GetIndParamAddress(0) + 1);
        QCOMPARE(size, 0u);
        QCOMPARE(bit, 5u);
        QCOMPARE(E(27)->GetIndParamAddress(5, 1, &address, &size, &bit), 0);
        QCOMPARE(address, E(27)->GetIndParamAddress(1) + 10);
        QCOMPARE(size, 2u);
        QCOMPARE(bit, 0u);
    }

    void readingDefaults()
    {
        // One channel beyond the last reads the default; one index beyond the last reads 0.
        QCOMPARE(E(29)->GetIndParam(40, 1), -56);
        QCOMPARE(E(29)->GetIndParam(0, 3), 0);
        // A stored value outside the range reads as the default unless raw access is on.
        QCOMPARE(E(0)->SetRelatedParam(29, 2, 1, 5, 0x1FFF), 0);
        // The related write stored 5 without a clamp, and the gate's range ends at 0, so the read
        // gives the default -56. The byte itself still holds 5, as the raw read shows.
        QCOMPARE(E(29)->GetIndParam(2, 1), -56);
        m_memory->SetRawAccess(1);
        QCOMPARE(E(29)->GetIndParam(2, 1), 5);
        m_memory->SetRawAccess(0);
        // The unchanged-value test compares with what reads back: the default.
        QCOMPARE(E(29)->SetIndParam(2, 1, -56, 0x1FFF), int(kMemStatusSameParam));
        // Any other value in range is a change and replaces the stray 5. Writing the default
        // itself was refused above, so it cannot be used to repair an out-of-range byte.
        QCOMPARE(E(29)->SetIndParam(2, 1, -55, 0x1FFF), 0);
        QCOMPARE(E(29)->GetIndParam(2, 1), -55);
    }

    void touchSensePreference()
    {
        // The 1 is written and read back before the switch in element 369 is turned on, so the 0
        // read afterwards comes from the switch and not from a failed write. Channel 41 is the
        // control: with the switch on it still reads what is written to it.
        QCOMPARE(E(128)->SetIndParam(42, 0, 1, 0x1FFF), 0);
        QCOMPARE(E(128)->GetIndParam(42, 0), 1);
        QCOMPARE(E(369)->SetIndParam(0, 0, 1, 0x1FFF), 0);
        QCOMPARE(E(128)->GetIndParam(42, 0), 0);
        QCOMPARE(E(128)->GetIndParam(41, 0), 0);
        QCOMPARE(E(128)->SetIndParam(41, 0, 1, 0x1FFF), 0);
        QCOMPARE(E(128)->GetIndParam(41, 0), 1);
    }

    void geqLimits_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("recalling");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("range 0") << 0 << false << -150 << 150;
        QTest::newRow("range 1") << 1 << false << -120 << 120;
        QTest::newRow("range 2") << 2 << false << -60 << 60;
        QTest::newRow("range 3") << 3 << false << -240 << 0;
        // Range 2 is stored, yet while recalling the limits are the descriptor's own -240..150 and
        // not -60..60.
        QTest::newRow("recalling") << 2 << true << -240 << 150;
    }
    void geqLimits()
    {
        QFETCH(int, range);
        QFETCH(bool, recalling);
        QFETCH(int, min);
        QFETCH(int, max);
        CElement* geq = E(86);
        // The result is not checked, because for range 0 the value is already stored and the call
        // answers that nothing changed; the read that follows is what counts.
        geq->SetIndParam(0, 35, range, 0x1FFF);
        QCOMPARE(geq->GetIndParam(0, 35), range);
        m_memory->SetRecalling(recalling, 0);
        // The first, a middle and the last band. Indexes 3 and 35 on either side of them must not
        // follow the selector.
        for (std::uint32_t index : {4u, 20u, 34u}) {
            QCOMPARE(geq->GetIndParamMin(index, 0), min);
            QCOMPARE(geq->GetIndParamMax(index, 0), max);
        }
        // Other indexes keep the descriptor's limits.
        QCOMPARE(geq->GetIndParamMin(3, 0), 0);
        QCOMPARE(geq->GetIndParamMax(35, 0), 3);
        // Without a channel argument the query ignores the range selector and gives the
        // descriptor's minimum, whatever the row.
        QCOMPARE(geq->GetIndParamMin(4), -240);
        // Stored without a clamp, so that each clamped write below is a change.
        geq->SetRelatedParam(86, 0, 10, -1, 0x1FFF);
        geq->SetRelatedParam(86, 0, 11, 1, 0x1FFF);
        // In range 3 the maximum is 0, so 1000 clamps to 0. Had the band still held 0, the write
        // would have been refused as unchanged; with -1 in it, the clamped value is a change and
        // the call answers 0.
        QCOMPARE(geq->SetIndParam(0, 10, 1000, 0x1FFF), 0);
        QCOMPARE(geq->GetIndParam(0, 10), std::min(max, 150));
        QCOMPARE(geq->SetIndParam(0, 11, -1000, 0x1FFF), 0);
        QCOMPARE(geq->GetIndParam(0, 11), min);
    }

    void noChannelsRefusesEverything()
    {
        // Both parameter indexes are valid, so each refusal comes from the missing channels. The
        // answers are not uniform: writes give an out-of-range status, reads give the default (5
        // or 0), a block copy is not available, and element-wide marking answers 0 although it
        // marks nothing.
        CElement* matrix = E(68);
        QCOMPARE(matrix->GetNumChannels(), 0u);
        QCOMPARE(matrix->SetIndParam(0, 0, 1, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetIndParamAndDirty(0, 1, 1, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetIndParamAmx(0, 0, 1), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetIndParamCoreComp(0, 0, 1, 0), int(kMemStatusOutOfRange));
        QCOMPARE(E(0)->SetRelatedParam(68, 0, 0, 1, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->GetIndParam(0, 1), 5);
        QCOMPARE(matrix->GetIndParam(0, 0), 0);
        char block[8];
        QCOMPARE(matrix->GetIndParamBlock(0, sizeof block, block), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetIndParamDirty(0, 0, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetIndParamDirtyCore(0, 0, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->SetElementDirty(0x1FFF), 0);
        QCOMPARE(matrix->GetElementDirty(0x1FFF), 0);
        QCOMPARE(matrix->ResetAllParamDirty(0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(matrix->GetIndParamDirty(0, 0, 0x1FFF, 1), 0);
        QCOMPARE(matrix->SetIndEditFlag(0, 0, 1), int(kMemStatusOutOfRange));
        // An edit flag that cannot be addressed reads as 1, the same as one that is set, so a
        // caller must check the address itself if it needs to tell them apart.
        QCOMPARE(matrix->GetIndEditFlag(0, 0), 1);
        QCOMPARE(matrix->CopyIndParamBlock(68, 0, 27, 0), int(kMemStatusNotAvailable));
        QCOMPARE(matrix->SyncPlayBufferWithScene(), int(kMemStatusOutOfRange));
    }

    // Each row: one call on the input fader (40 channels, two parameters) with an argument
    // out of range, and what it answers.
    void outOfRangeArguments_data()
    {
        QTest::addColumn<FaderCall>("call");
        QTest::addColumn<int>("result");
        // QTest checks that each value in a row has exactly its column's type, so the status
        // constants are turned into int once here.
        const int outOfRange = kMemStatusOutOfRange;
        const int notAvailable = kMemStatusNotAvailable;
        // The cast turns a lambda into the plain function pointer of the column. It works only for
        // lambdas that capture nothing, so every argument is written out inside the call.
        QTest::newRow("SetIndParam, channel")
            << FaderCall([](CElement* f) { return f->SetIndParam(40, 0, 1, 0x1FFF); })
            << outOfRange;
        QTest::newRow("SetIndParam, index")
            << FaderCall([](CElement* f) { return f->SetIndParam(0, 2, 1, 0x1FFF); }) << outOfRange;
        QTest::newRow("SetIndParamAmx, channel")
            << FaderCall([](CElement* f) { return f->SetIndParamAmx(40, 0, 1); }) << outOfRange;
        QTest::newRow("SetIndParamCoreComp, index")
            << FaderCall([](CElement* f) { return f->SetIndParamCoreComp(0, 2, 1, 0); })
            << outOfRange;
        // The largest unsigned number, which is what -1 becomes as a channel. A bound test that
        // added one to it would wrap to 0 and let it pass, whereas channel 40 would still be
        // caught.
        QTest::newRow("SetIndParamCoreComp, channel -1")
            << FaderCall([](CElement* f) { return f->SetIndParamCoreComp(0xFFFFFFFFu, 0, 1, 0); })
            << outOfRange;
        QTest::newRow("SetRelatedParam, element")
            << FaderCall([](CElement* f) { return f->SetRelatedParam(416, 0, 0, 1, 0x1FFF); })
            << outOfRange;
        QTest::newRow("SetRelatedParam, channel")
            << FaderCall([](CElement* f) { return f->SetRelatedParam(27, 40, 0, 1, 0x1FFF); })
            << outOfRange;
        QTest::newRow("SetRelatedParam, index")
            << FaderCall([](CElement* f) { return f->SetRelatedParam(27, 0, 2, 1, 0x1FFF); })
            << outOfRange;
        // Block copies report a bad element number as not available, unlike the single-parameter
        // writes, which report it as out of range.
        QTest::newRow("CopyIndParamBlock, source element")
            << FaderCall([](CElement* f) { return f->CopyIndParamBlock(416, 0, 27, 0); })
            << notAvailable;
        QTest::newRow("CopyIndParamBlock, target element")
            << FaderCall([](CElement* f) { return f->CopyIndParamBlock(28, 0, 0xFFFFFFFFu, 0); })
            << notAvailable;
        QTest::newRow("SetIndParamDirty, channel")
            << FaderCall([](CElement* f) { return f->SetIndParamDirty(40, 0, 0x1FFF); })
            << outOfRange;
        QTest::newRow("SetIndParamDirtyAmx, index")
            << FaderCall([](CElement* f) { return f->SetIndParamDirtyAmx(0, 2, 0x1FFF); })
            << outOfRange;
        QTest::newRow("SetIndParamDirtyCore, channel")
            << FaderCall([](CElement* f) { return f->SetIndParamDirtyCore(40, 0, 0x1FFF); })
            << outOfRange;
        QTest::newRow("ResetIndParamDirty, index")
            << FaderCall([](CElement* f) { return f->ResetIndParamDirty(0, 2, 0x1FFF); })
            << outOfRange;
        QTest::newRow("GetIndParamDirty, channel")
            << FaderCall([](CElement* f) { return f->GetIndParamDirty(40, 0, 0x1FFF, 1); }) << 0;
        QTest::newRow("SetIndEditFlag, channel")
            << FaderCall([](CElement* f) { return f->SetIndEditFlag(40, 0, 1); }) << outOfRange;
        QTest::newRow("GetIndEditFlag, index")
            << FaderCall([](CElement* f) { return f->GetIndEditFlag(0, 2); }) << 1;
        QTest::newRow("SetIndPlayBuffer, channel")
            << FaderCall([](CElement* f) { return f->SetIndPlayBuffer(40, 0, 1); }) << outOfRange;
        QTest::newRow("GetIndPlayBuffer, index")
            << FaderCall([](CElement* f) { return int(f->GetIndPlayBuffer(0, 2)); }) << 0;
        QTest::newRow("SyncPlayBufferWithScene, channel")
            << FaderCall([](CElement* f) { return f->SyncPlayBufferWithScene(40); }) << outOfRange;
        // Zero kinds are refused by every marking operation.
        QTest::newRow("SetIndParamDirty, no kinds")
            << FaderCall([](CElement* f) { return f->SetIndParamDirty(0, 0, 0); }) << outOfRange;
        QTest::newRow("SetAllParamDirty, no kinds")
            << FaderCall([](CElement* f) { return f->SetAllParamDirty(0); }) << outOfRange;
        QTest::newRow("ResetAllParamDirty, no kinds")
            << FaderCall([](CElement* f) { return f->ResetAllParamDirty(0); }) << outOfRange;
        // With no kinds the answer is a status and not a yes or no, so code that tests for a mark
        // should compare with 1, as DirtyKinds does.
        QTest::newRow("GetElementDirty, no kinds")
            << FaderCall([](CElement* f) { return f->GetElementDirty(0); }) << outOfRange;
    }
    void outOfRangeArguments()
    {
        QFETCH(FaderCall, call);
        QFETCH(int, result);
        QCOMPARE(call(E(27)), result);
        // A refused call marks nothing.
        QCOMPARE(DirtyKinds(27, 39, 1), 0u);
    }

    void outOfRangeAddresses()
    {
        CElement* fader = E(27);
        QCOMPARE(fader->GetIndParamAddress(2), static_cast<std::uint8_t*>(nullptr));
        // Starts from a real address and non-zero numbers so that the clearing by the refused call
        // can be seen.
        std::uint8_t* address = fader->GetIndParamAddress(0);
        std::uint32_t size = 7, bit = 7;
        QCOMPARE(fader->GetIndParamAddress(40, 0, &address, &size, &bit),
                 int(kMemStatusOutOfRange));
        // The answers are cleared, not left as they were.
        QCOMPARE(address, static_cast<std::uint8_t*>(nullptr));
        QCOMPARE(size, 0u);
        QCOMPARE(bit, 0u);
    }

    void dirtyPlanesFollowKinds_data()
    {
        QTest::addColumn<uint>("kinds");
        QTest::newRow("all planes") << 0x1FFFu;
        QTest::newRow("console send") << 0x20u;
        QTest::newRow("display") << 0x08u;
        // 8159 is 0x1FDF, the full 0x1FFF without 0x20, so every plane but number 5 is expected.
        QTest::newRow("all but console send") << 8159u;
        QTest::newRow("group level only") << 0x01u;
        // The planes are numbered 0 to 11, so bit 12 names none of them. The write still succeeds
        // and the expected mask, 0x1000 & 0xFFF, is 0.
        QTest::newRow("bit 12 only") << 0x1000u;
    }
    void dirtyPlanesFollowKinds()
    {
        QFETCH(uint, kinds);
        // The fade time is written with 100, inside 0..300 and different from the initial 0, so
        // the write is accepted and the marks can be judged. The element keeps all twelve planes,
        // which lets the expected marks be the requested kinds themselves.
        CElement* fader = E(27);
        QCOMPARE(fader->SetIndParamAndDirty(5, 1, 100, kinds), 0);
        QCOMPARE(DirtyKinds(27, 5, 1), kinds & 0xFFFu);
        for (unsigned k = 0; k < CElement::kNumDirtyKinds; ++k)
            QCOMPARE(fader->GetElementDirty(1u << k), int((kinds >> k) & 1u));
        // The fader shares the fade time's group: only the group-level plane sees it.
        QCOMPARE(DirtyKinds(27, 5, 0), kinds & 0x1u);
        // The channels next to the written one must stay clear, which would fail if marks were
        // placed one position off.
        QCOMPARE(DirtyKinds(27, 4, 1), 0u);
        QCOMPARE(DirtyKinds(27, 6, 1), 0u);
        // An element keeps only the planes of its mask.
        QCOMPARE(E(0)->SetIndParamAndDirty(0, 4, 'A', kinds), 0);
        QCOMPARE(DirtyKinds(0, 0, 4), kinds & 0x28u);
    }

    void plainSetIndParamMarksNothing()
    {
        // The kinds passed here do not mark anything because the memory's direct-dirty switch is
        // off. SetIndParamAndDirty raises that switch only for its own call.
        QCOMPARE(E(27)->SetIndParam(5, 0, 100, 0x1FFF), 0);
        QCOMPARE(E(27)->GetIndParam(5, 0), 100);
        QCOMPARE(DirtyKinds(27, 5, 0), 0u);
        QCOMPARE(E(27)->GetElementDirty(0x1FFF), 0);
        QCOMPARE(m_memory->GetDirectDirty(), std::uint8_t(0));
        // SetIndParamAndDirty leaves the switch off again.
        QCOMPARE(E(27)->SetIndParamAndDirty(5, 0, 101, 0x1FFF), 0);
        QCOMPARE(m_memory->GetDirectDirty(), std::uint8_t(0));
        QCOMPARE(E(27)->SetIndParam(6, 0, 100, 0x1FFF), 0);
        QCOMPARE(DirtyKinds(27, 6, 0), 0u);
    }

    void firstRequestedKindAnswers()
    {
        CElement* fader = E(27);
        // Only kind 2 is marked. The query for 0x6 names kinds 1 and 2, the element keeps both,
        // and the lower one answers: 0. So a combined mask does not mean that any of the kinds is
        // marked.
        fader->SetIndParamDirtyCore(2, 0, 0x4);
        QCOMPARE(fader->GetIndParamDirty(2, 0, 0x6, 0), 0);
        QCOMPARE(fader->GetIndParamDirty(2, 0, 0x4, 0), 1);
        fader->SetIndParamDirtyCore(2, 0, 0x2);
        QCOMPARE(fader->GetIndParamDirty(2, 0, 0x6, 1), 1);
        // Clearing touched kind 1 only.
        QCOMPARE(fader->GetIndParamDirty(2, 0, 0x2, 0), 0);
        QCOMPARE(fader->GetIndParamDirty(2, 0, 0x4, 0), 1);
        QCOMPARE(fader->GetElementDirty(0x2), 0);
        QCOMPARE(fader->GetElementDirty(0x4), 1);
        // A kind the element does not keep is skipped for the next one.
        QCOMPARE(E(0)->SetIndParamDirtyCore(0, 0, 0x8), 0);
        // Element 0 keeps planes 3 and 5. The mask 0xC names 2 and 3; 2 is not kept, so 3 gives
        // the answer.
        QCOMPARE(E(0)->GetIndParamDirty(0, 0, 0xC, 0), 1);
        QCOMPARE(E(0)->GetElementDirty(0x4), 0);
        QCOMPARE(E(0)->GetElementDirty(0xC), 1);
    }

    void summaryFollowsArrays()
    {
        CElement* fader = E(27);
        // Two marks in one plane, so that clearing the first must leave the element's summary at 1
        // and clearing the second must bring it to 0. A summary dropped at the first clear would
        // lose the remaining mark.
        fader->SetIndParamDirtyCore(1, 0, 0x20);
        fader->SetIndParamDirtyCore(7, 1, 0x20);
        QCOMPARE(fader->GetElementDirty(0x20), 1);
        QCOMPARE(fader->GetIndParamDirty(1, 0, 0x20, 1), 1);
        QCOMPARE(fader->GetElementDirty(0x20), 1);
        QCOMPARE(fader->ResetIndParamDirty(7, 1, 0x20), 0);
        QCOMPARE(fader->GetElementDirty(0x20), 0);
        // 0x28 marks planes 3 and 5 together; resetting 0x20 may empty only plane 5.
        fader->SetIndParamDirtyCore(3, 0, 0x28);
        QCOMPARE(fader->ResetAllParamDirty(0x20), 0);
        QCOMPARE(fader->GetElementDirty(0x20), 0);
        QCOMPARE(fader->GetElementDirty(0x08), 1);
        QCOMPARE(fader->GetIndParamDirty(3, 0, 0x08, 0), 1);
    }

    // The memory's list of marked elements says, for every plane, what each element's own dirty
    // test says, through marks, clears and resets; an element without channels is never marked.
    void markedElementsFollowElements()
    {
        // Looks for the first element without channels, which in this table is element 1, left at
        // its default layout. Searching keeps the test valid if that number is given channels
        // later.
        std::uint32_t channelless = 0;
        while (channelless < kNumTestElements &&
               (E(channelless) == nullptr || E(channelless)->GetNumChannels() != 0))
            ++channelless;
        QVERIFY(channelless < kNumTestElements);
        // The steps build on one another and their order matters: marks come first, then clears
        // and resets of those same marks. At the end only element 0, in plane 5, and element 203,
        // in plane 3, are still marked.
        const std::vector<std::function<void()>> steps = {
            [&] { E(27)->SetIndParamDirtyCore(1, 0, 0x20); },
            [&] { E(203)->SetIndParamDirtyCore(0, 2, 0x28); },
            [&] { E(0)->SetIndParamAndDirty(0, 4, 'A', 0x1FFF); },
            [&] { E(25)->SetElementDirty(0x08); },
            [&] { E(channelless)->SetAllParamDirty(0x1FFF); },
            [&] { E(27)->GetIndParamDirty(1, 0, 0x20, 1); },
            [&] { E(203)->ResetIndParamDirty(0, 2, 0x20); },
            [&] { E(0)->ResetAllParamDirty(0x08); },
            [&] { E(25)->GetIndParamDirty(3, 0, 0x08, 1); },
            [&] { E(25)->ResetAllParamDirty(0x1FFF); },
        };
        // The steps mark only planes 3 and 5, so 0x01 must give an empty list each time, while
        // 0x28 and 0x1FFF must list an element marked in either of the two.
        const std::uint32_t masks[] = {0x08, 0x20, 0x28, 0x01, 0x1FFF};
        for (std::size_t step = 0; step < steps.size(); ++step) {
            steps[step]();
            for (std::uint32_t mask : masks) {
                std::vector<int> expected;
                for (std::uint32_t e = 0; e < kNumTestElements; ++e) {
                    bool marked = false;
                    // Each plane is asked on its own and the answers are joined, because an
                    // element is expected in the list when any plane of the mask is marked.
                    for (unsigned k = 0; k < CElement::kNumDirtyKinds; ++k)
                        marked = marked || (((mask >> k) & 1u) && E(e) &&
                                            E(e)->GetElementDirty(1u << k) == 1);
                    if (marked)
                        expected.push_back(int(e));
                }
                std::vector<int> listed;
                const DirtyElements& list = *m_memory->GetDirtyElements();
                // Each search starts one past the last hit, so an element cannot be listed twice
                // and the numbers come in rising order. A negative answer ends the loop.
                for (int e = list.next(mask, 0, kNumTestElements); e >= 0;
                     e = list.next(mask, std::uint32_t(e) + 1, kNumTestElements))
                    listed.push_back(e);
                QVERIFY2(listed == expected,
                         qPrintable(QStringLiteral("step %1, planes %2").arg(step).arg(mask)));
            }
        }
        // The list ends where it is asked to.
        QCOMPARE(m_memory->GetDirtyElements()->next(0x1FFF, 1, 204), 203);
        // The end is exclusive: with 204 the search from 1 still reaches element 203, with 203 it
        // finds nothing. Starting at 1 skips element 0, which is marked too.
        QCOMPARE(m_memory->GetDirtyElements()->next(0x1FFF, 1, 203), -1);
    }

    void elementDirtySetsEveryBit()
    {
        // Forty channels of one parameter need 40 marks. Clearing them one by one and then finding
        // the summary at 0 proves that marking the whole element set no unused bits, which no
        // later query could ever clear.
        CElement* on = E(25);
        QCOMPARE(on->SetElementDirty(0x2), 0);
        QCOMPARE(on->GetElementDirty(0x2), 1);
        QCOMPARE(on->GetElementDirty(0x4), 0);
        for (std::uint32_t channel = 0; channel < 40; ++channel)
            QCOMPARE(on->GetIndParamDirty(channel, 0, 0x2, 1), 1);
        // No bit beyond the 40th stays behind.
        QCOMPARE(on->GetElementDirty(0x2), 0);

        // Four bits in a byte: the other four stay clear.
        QCOMPARE(E(203)->SetElementDirty(0x4), 0);
        for (std::uint32_t index = 0; index < 4; ++index)
            QCOMPARE(E(203)->GetIndParamDirty(0, index, 0x4, 1), 1);
        QCOMPARE(E(203)->GetElementDirty(0x4), 0);

        // Plane 0 keeps one mark per group, and both parameters of element 27 are in group 0.
        // Clearing through index 1 alone therefore empties the plane.
        QCOMPARE(E(27)->SetAllParamDirty(0x1), 0);
        for (std::uint32_t channel = 0; channel < 40; ++channel)
            QCOMPARE(E(27)->GetIndParamDirty(channel, 1, 0x1, 1), 1);
        QCOMPARE(E(27)->GetElementDirty(0x1), 0);
    }

    void groupBeyondCountStaysInItsChannel()
    {
        // With one group per channel, placing a mark at channel + group would put channel 0, group
        // 2 on channel 2. The loop over channels 1..3 shows that this does not happen; instead the
        // mark falls on the channel's own bit, so reading it through index 0 finds it as well.
        CElement* bank = E(133);
        QCOMPARE(bank->GetIndParamGroup(1), 2u);
        QCOMPARE(bank->SetIndParamAndDirty(0, 1, 3, 0x1), 0);
        QCOMPARE(bank->GetIndParamDirty(0, 1, 0x1, 0), 1);
        for (std::uint32_t channel = 1; channel < 4; ++channel)
            QCOMPARE(bank->GetIndParamDirty(channel, 0, 0x1, 0), 0);
        QCOMPARE(bank->SetIndParamAndDirty(3, 1, 3, 0x1), 0);
        QCOMPARE(bank->GetIndParamDirty(3, 0, 0x1, 1), 1);
        QCOMPARE(bank->GetIndParamDirty(0, 0, 0x1, 1), 1);
        QCOMPARE(bank->GetElementDirty(0x1), 0);
    }

    void editFlags()
    {
        // The flag belongs to one channel and one parameter, so the other index and both
        // neighbouring channels are checked as well.
        CElement* fader = E(27);
        QCOMPARE(fader->GetIndEditFlag(4, 1), 0);
        QCOMPARE(fader->SetIndEditFlag(4, 1, 1), 0);
        QCOMPARE(fader->GetIndEditFlag(4, 1), 1);
        QCOMPARE(fader->GetIndEditFlag(4, 0), 0);
        QCOMPARE(fader->GetIndEditFlag(5, 1), 0);
        QCOMPARE(fader->GetIndEditFlag(3, 1), 0);
        // A set flag neither refuses the write nor drops the automix plane.
        QVERIFY(!fader->IsLockedByAutomix(4, 1));
        QCOMPARE(fader->SetIndParamAndDirty(4, 1, 9, 0x1FFF), 0);
        QCOMPARE(DirtyKinds(27, 4, 1) & 0x2u, 0x2u);
        QCOMPARE(fader->SetIndEditFlag(4, 1, 0), 0);
        QCOMPARE(fader->GetIndEditFlag(4, 1), 0);
        // Without edit flags nothing is kept.
        QCOMPARE(E(28)->SetIndEditFlag(0, 0, 1), 0);
        QCOMPARE(E(28)->GetIndEditFlag(0, 0), 0);
    }

    void playBuffer()
    {
        CElement* fader = E(27);
        // The play buffer clamps and refuses unchanged values just as the scene does, 2000
        // becoming 1023, but it is separate storage: the scene value of the same channel stays 0.
        QCOMPARE(fader->SetIndPlayBuffer(2, 0, 2000), 0);
        QCOMPARE(fader->GetIndPlayBuffer(2, 0), 1023);
        QCOMPARE(fader->SetIndPlayBuffer(2, 0, 1023), int(kMemStatusSameParam));
        QCOMPARE(fader->GetIndParam(2, 0), 0);
        QCOMPARE(E(28)->SetIndPlayBuffer(0, 0, 1), int(kMemStatusOutOfRange));
        QCOMPARE(E(28)->GetIndPlayBuffer(0, 0), 0);
        QCOMPARE(E(28)->SyncPlayBufferWithScene(), int(kMemStatusOutOfRange));
        // A play buffer outside the scene keeps values but never follows the scene.
        QCOMPARE(E(140)->SetIndPlayBuffer(1, 0, 7), 0);
        QCOMPARE(E(140)->GetIndPlayBuffer(1, 0), 7);
        QCOMPARE(E(140)->SyncPlayBufferWithScene(), int(kMemStatusOutOfRange));
        QCOMPARE(E(140)->SyncPlayBufferWithScene(1), int(kMemStatusOutOfRange));

        fader->SetIndParam(0, 0, 11, 0x1FFF);
        fader->SetIndParam(1, 0, 22, 0x1FFF);
        fader->SetIndParam(1, 1, 33, 0x1FFF);
        // The form with a channel copies both parameters of that channel and no other: channel 0
        // keeps 0 although the scene holds 11, and channel 2 keeps its 1023. The form without one
        // then overwrites everything, which replaces that 1023 with the scene's 0.
        QCOMPARE(fader->SyncPlayBufferWithScene(1), 0);
        QCOMPARE(fader->GetIndPlayBuffer(1, 0), 22);
        QCOMPARE(fader->GetIndPlayBuffer(1, 1), 33);
        QCOMPARE(fader->GetIndPlayBuffer(0, 0), 0);
        QCOMPARE(fader->GetIndPlayBuffer(2, 0), 1023);
        QCOMPARE(fader->SyncPlayBufferWithScene(), 0);
        QCOMPARE(fader->GetIndPlayBuffer(0, 0), 11);
        QCOMPARE(fader->GetIndPlayBuffer(2, 0), 0);

        std::uint32_t offset = 0, size = 0, bit = 0;
        QCOMPARE(fader->GetIndPlayBufferAddessOffset(3, 1, &offset, &size, &bit), 0);
        // The offset counts from the element's play buffer base, not from the scene region, and
        // the bytes there have the same high-byte-first order.
        const std::uint8_t* item = fader->GetPlayBufferBaseAddress() + offset;
        QCOMPARE(fader->SetIndPlayBuffer(3, 1, 0x0102), 0);
        QCOMPARE(ReadBE16(item), std::uint16_t(0x0102));
        QCOMPARE(size, 2u);
        QCOMPARE(E(28)->GetIndPlayBufferAddessOffset(0, 0, &offset, &size, &bit),
                 int(kMemStatusOutOfRange));
        QCOMPARE(offset, 0u);
    }

    void sceneOffsets()
    {
        std::uint32_t offset = 99, size = 99, bit = 99;
        QCOMPARE(E(0)->GetIndSceneParamAddessOffset(0, 0, &offset, &size, &bit), 0);
        QCOMPARE(offset, 0u);
        QCOMPARE(size, 1u);
        QCOMPARE(E(0)->GetSceneBaseAddress(), m_memory->RegionBase(0));
        // The title's 16 bytes come first, then the pair switches of 40 channels.
        QCOMPARE(E(23)->GetIndSceneParamAddessOffset(17, 1, &offset, &size, &bit), 0);
        // Title 16 bytes, then 5 for all 40 channels of index 0, then 17 / 8 = 2 whole bytes into
        // index 1. The remaining 17 mod 8 gives bit 1.
        QCOMPARE(offset, 16u + 5u + 2u);
        QCOMPARE(bit, 1u);
        QCOMPARE(E(27)->GetIndSceneParamAddessOffset(1, 0, &offset, &size, &bit), 0);
        E(27)->SetIndParam(1, 0, 0x0304, 0x1FFF);
        QCOMPARE(ReadBE16(m_memory->RegionBase(0) + offset), std::uint16_t(0x0304));
        // Element 128 lies in region 3, so it has no place in the scene; the call refuses and
        // clears the outputs that the earlier calls had filled.
        QCOMPARE(E(128)->GetIndSceneParamAddessOffset(0, 0, &offset, &size, &bit),
                 int(kMemStatusOutOfRange));
        QCOMPARE(offset, 0u);
        QCOMPARE(size, 0u);
    }

    void parameterBlock()
    {
        CElement* gate = E(29);
        // One byte short of the 40 the gate needs. The size is compared with the whole block, and
        // no shortened copy is made.
        std::vector<std::int8_t> small(39);
        QCOMPARE(gate->GetIndParamBlock(1, 39, small.data()), int(kMemStatusBufferTooSmall));
        QCOMPARE(gate->GetIndParamBlock(3, 100, small.data()), int(kMemStatusOutOfRange));
        gate->SetIndParam(3, 1, -20, 0x1FFF);
        gate->SetRelatedParam(29, 4, 1, 5, 0x1FFF); // out of range: reads as the default
        std::vector<std::int8_t> block(40);
        QCOMPARE(gate->GetIndParamBlock(1, 40, block.data()), 0);
        QCOMPARE(int(block[3]), -20);
        QCOMPARE(int(block[4]), -56);
        QCOMPARE(int(block[0]), 0);

        CElement* fader = E(27);
        fader->SetIndParam(2, 0, 0x0203, 0x1FFF);
        // The block is delivered as numbers in the host's order, not as the stored high-byte-first
        // bytes, so values[2] compares directly with 0x0203. The 80 passed above is in bytes,
        // twice the number of entries.
        std::vector<std::uint16_t> values(40);
        QCOMPARE(fader->GetIndParamBlock(0, 80, values.data()), 0);
        QCOMPARE(values[2], std::uint16_t(0x0203));
        QCOMPARE(values[1], std::uint16_t(0));

        E(23)->SetIndParam(10, 0, 1, 0x1FFF);
        // Filled with ones so that cleared channels must really be written as zeros. Channel 10 is
        // bit 2 of byte 1, hence 0x04.
        std::uint8_t bits[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        QCOMPARE(E(23)->GetIndParamBlock(0, 5, bits), 0);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(bits), 5), QByteArray("\0\x04\0\0\0", 5));
    }

    void copyParameterBlock()
    {
        E(28)->SetIndParam(6, 0, -300, 0x1FFF);
        // Source and target are both named in the arguments; the element the call is made on, here
        // 0, takes no part. The values are copied without marking the target. Kind and size must
        // match: 27 to 28 fails on u16 against s16, 86 to 28 on one channel against 40, and index
        // 1 does not exist in 28.
        QCOMPARE(E(0)->CopyIndParamBlock(28, 0, 31, 0), 0);
        QCOMPARE(E(31)->GetIndParam(6, 0), -300);
        QCOMPARE(E(31)->GetIndParamDirty(6, 0, 0x1FFF, 0), 0);
        QCOMPARE(E(0)->CopyIndParamBlock(27, 0, 28, 0), int(kMemStatusNotAvailable));
        QCOMPARE(E(0)->CopyIndParamBlock(86, 4, 28, 0), int(kMemStatusNotAvailable));
        QCOMPARE(E(0)->CopyIndParamBlock(28, 1, 31, 0), int(kMemStatusNotAvailable));
        QCOMPARE(E(0)->CopyIndParamBlock(28, 0, 28, 0), 0);
        QCOMPARE(E(28)->GetIndParam(6, 0), -300);
    }

    void paramsInGroup()
    {
        CElement* gate = E(29);
        gate->SetIndParam(2, 1, -30, 0x1FFF);
        gate->SetIndParam(2, 2, 40, 0x1FFF);
        // Entry 0 receives the number of members and the values follow, so the array needs one
        // place more than the largest group.
        std::int32_t values[3] = {-1, -1, -1};
        std::uint32_t first = 77;
        QCOMPARE(gate->GetParamsInGroup(1, 2, &first, values), 0);
        QCOMPARE(values[0], 2);
        QCOMPARE(values[1], -30);
        QCOMPARE(values[2], 40);
        QCOMPARE(first, 1u);
        // The first index is left as it was when the group is empty, so a caller has to look at
        // the count before using it.
        first = 77;
        QCOMPARE(gate->GetParamsInGroup(2, 2, &first, values), 0);
        QCOMPARE(values[0], 0);
        QCOMPARE(first, 77u);
        values[0] = values[1] = values[2] = -1;
        QCOMPARE(gate->GetParamsInGroup(3, 2, &first, values), int(kMemStatusOutOfRange));
        QCOMPARE(values[0], 0);
        QCOMPARE(values[1], 0);
        QCOMPARE(values[2], 0);
    }

    void sceneEditedMark_data()
    {
        // Values are chosen to differ from what is there, because a refused write would leave the
        // mark unset for the wrong reason. The title and type rows show parameters of region 0
        // that do not count as an edit, and the last two rows lie in other regions.
        QTest::addColumn<uint>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("marked");
        QTest::newRow("fader") << 27u << 0u << 100 << true;
        QTest::newRow("scene title") << 0u << 3u << int('Q') << false;
        QTest::newRow("graphic EQ type") << 86u << 3u << 4 << false;
        QTest::newRow("graphic EQ band") << 86u << 0u << 4 << true;
        QTest::newRow("effect title") << 87u << 15u << int('Q') << false;
        QTest::newRow("effect parameter") << 87u << 16u << 4 << true;
        QTest::newRow("patch element") << 108u << 0u << int('Q') << false;
        QTest::newRow("setup element") << 128u << 0u << 1 << false;
    }
    void sceneEditedMark()
    {
        QFETCH(uint, element);
        QFETCH(uint, index);
        QFETCH(int, value);
        QFETCH(bool, marked);
        // Index 2 of element 267 holds the mark. It is set and marked dirty even though this is a
        // plain SetIndParam with the direct-dirty switch off, which leaves the written element
        // itself unmarked.
        QCOMPARE(E(element)->SetIndParam(0, index, value, 0x1FFF), 0);
        QCOMPARE(E(267)->GetIndParam(0, 2), marked ? 1 : 0);
        // Marked for the planes of 0x1F9B that the element keeps (mask 0x7c): 3 and 4.
        QCOMPARE(DirtyKinds(267, 0, 2), marked ? 0x18u : 0u);
    }

    void sceneEditedMarkOnlyOnChange()
    {
        QCOMPARE(E(27)->SetIndParam(0, 0, 100, 0x1FFF), 0);
        // Only the planes are cleared; the value stays 1. The next edit finds it already set and
        // so does not mark it again.
        E(267)->ResetAllParamDirty(0x1FFF);
        QCOMPARE(E(27)->SetIndParam(0, 0, 101, 0x1FFF), 0);
        QCOMPARE(DirtyKinds(267, 0, 2), 0u);
        // The edit-flag mask suppresses the mark.
        E(267)->SetIndParamCoreComp(0, 2, 0, 0);
        E(0)->SetEditFlagMask(1);
        QCOMPARE(E(27)->SetIndParam(0, 0, 102, 0x1FFF), 0);
        QCOMPARE(E(267)->GetIndParam(0, 2), 0);
        E(0)->SetEditFlagMask(0);
        // A related write sets the mark as well, once the edit-flag mask is off again.
        QCOMPARE(E(0)->SetRelatedParam(27, 0, 0, 103, 0x20), 0);
        QCOMPARE(E(267)->GetIndParam(0, 2), 1);
    }

    void sceneTargetRelocation()
    {
        QCOMPARE(E(27)->SetIndParam(1, 0, 500, 0x1FFF), 0);
        QCOMPARE(E(128)->SetIndParam(0, 0, 1, 0x1FFF), 0);
        const std::uint32_t sceneBytes = m_memory->GetMemorySize(0x00000000u);
        // A copy of region 0 taken after the first writes, so both places start with 500 in
        // channel 1 and later differences show which one was written.
        std::vector<std::uint8_t> copy(m_memory->RegionBase(0),
                                       m_memory->RegionBase(0) + sceneBytes);
        m_memory->SetSceneTargetAddress(copy.data());

        // While the scene points elsewhere, elements of other regions cannot be written, but they
        // can still be read. Region 0 stays writable and goes to the copy.
        QVERIFY(E(128)->IsReadOnly());
        QVERIFY(E(108)->IsReadOnly());
        QVERIFY(!E(27)->IsReadOnly());
        QCOMPARE(E(128)->SetIndParam(0, 0, 0, 0x1FFF), int(kMemStatusReadOnly));
        QCOMPARE(E(128)->GetIndParam(0, 0), 1);
        QCOMPARE(E(0)->SetRelatedParam(108, 0, 0, 'Z', 0x1FFF), int(kMemStatusReadOnly));
        QCOMPARE(E(108)->GetIndParamDirty(0, 0, 0x1FFF, 0), 0);

        QCOMPARE(E(27)->GetIndParam(1, 0), 500);
        QCOMPARE(E(27)->SetIndParam(1, 0, 600, 0x1FFF), 0);
        QCOMPARE(E(27)->GetIndParam(1, 0), 600);
        std::uint32_t offset = 0, size = 0, bit = 0;
        QCOMPARE(E(27)->GetIndSceneParamAddessOffset(1, 0, &offset, &size, &bit), 0);
        QCOMPARE(ReadBE16(copy.data() + offset), std::uint16_t(600));
        QCOMPARE(ReadBE16(m_memory->RegionBase(0) + offset), std::uint16_t(500));
        std::uint32_t first = 0;
        // Offsets do not change with the target, so the same offset finds 600 in the copy and 500
        // in the original. The address query by index alone follows the target, while the one by
        // channel below keeps pointing into the original.
        QCOMPARE(E(27)->GetIndSceneParamAddessOffset(0, 0, &first, &size, &bit), 0);
        QCOMPARE(E(27)->GetIndParamAddress(0), copy.data() + first);
        // The stored address stays the edit buffer's.
        std::uint8_t* address = nullptr;
        QCOMPARE(E(27)->GetIndParamAddress(1, 0, &address, &size, &bit), 0);
        QCOMPARE(address, m_memory->RegionBase(0) + offset);

        // Must happen before this function ends: the copy is a local vector, and the memory lives
        // on until cleanup(). It also lifts the write refusal and brings back the original 500.
        m_memory->SetSceneTargetAddress(m_memory->GetSceneBaseAddress());
        QVERIFY(!E(128)->IsReadOnly());
        QCOMPARE(E(27)->GetIndParam(1, 0), 500);
        QCOMPARE(E(128)->SetIndParam(0, 0, 0, 0x1FFF), 0);
    }

    void nameAutoCopyException_data()
    {
        QTest::addColumn<int>("autoCopy");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("auto copy on") << 1 << 3u << int('A') << 0;
        QTest::newRow("auto copy off") << 0 << 3u << int('A') << int(kMemStatusSameParam);
        QTest::newRow("beyond the short name") << 1 << 9u << int('A') << int(kMemStatusSameParam);
        QTest::newRow("last of the short name") << 1 << 7u << int('A') << 0;
        QTest::newRow("clamped to the stored") << 1 << 3u << 200 << int(kMemStatusSameParam);
    }
    void nameAutoCopyException()
    {
        QFETCH(int, autoCopy);
        QFETCH(uint, index);
        QFETCH(int, value);
        QFETCH(int, result);
        // Repeats the clamp for the 200 row, so that 122 is stored first. The later request for
        // 200 then clamps to exactly that value and is refused, even though auto copy is on and
        // index 3 is within the short name.
        const std::int32_t stored = value > 122 ? 122 : value;
        QCOMPARE(E(108)->SetIndParam(5, index, stored, 0x1FFF), 0);
        // Index 2 of the auto-copy element belongs to the channel names; index 3 must not count.
        E(203)->SetIndParam(0, 3, 1, 0x1FFF);
        // Not checked, since writing 0 over 0 answers that nothing changed. Index 3 has just been
        // set to 1, so in the row with auto copy off a look at the wrong switch would let the
        // write through.
        E(203)->SetIndParam(0, 2, autoCopy, 0x1FFF);
        gRuleLog = RuleLog();
        E(108)->SetGroupProcPtr(AcceptRule);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(E(108)->SetIndParamAndDirty(5, index, value, 0x1FFF), result);
        // The rule runs only if the write gets past the unchanged-value test, so the call count
        // shows where it was stopped.
        QCOMPARE(gRuleLog.calls, result == 0 ? 1 : 0);
        QCOMPARE(E(108)->GetIndParamDirty(5, index, 0x8, 0), result == 0 ? 1 : 0);
    }

    void refusedWriteChangesNothing()
    {
        QCOMPARE(E(27)->SetIndParam(3, 0, 200, 0x1FFF), 0);
        // Set after the first write, and rules are enabled only after that, so 200 is stored
        // without a rule. From here on a write passes the range check, then the unchanged-value
        // test, and only then the rule; the call count stays at 1 for both later refusals.
        E(27)->SetGroupProcPtr(RefuseRule);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(E(27)->SetIndParamAndDirty(3, 0, 300, 0x1FFF), int(kMemStatusSameParam));
        QCOMPARE(E(27)->GetIndParam(3, 0), 200);
        QCOMPARE(DirtyKinds(27, 3, 0), 0u);
        QCOMPARE(gRuleLog.calls, 1);
        // The rule's own related write stays, marked.
        QCOMPARE(E(28)->GetIndParam(3, 0), -100);
        QCOMPARE(E(28)->GetIndParamDirty(3, 0, 0x4, 0), 1);
        // Refused before the rule: an unchanged value.
        QCOMPARE(E(27)->SetIndParamAndDirty(3, 0, 200, 0x1FFF), int(kMemStatusSameParam));
        QCOMPARE(gRuleLog.calls, 1);
        QCOMPARE(DirtyKinds(27, 3, 0), 0u);
        QCOMPARE(E(27)->SetIndParamAndDirty(40, 0, 1, 0x1FFF), int(kMemStatusOutOfRange));
        QCOMPARE(gRuleLog.calls, 1);
        // With rules off the write goes through.
        m_memory->SetGroupPairEnable(0);
        QCOMPARE(E(27)->SetIndParamAndDirty(3, 0, 300, 0x1FFF), 0);
        QCOMPARE(E(27)->GetIndParam(3, 0), 300);
        QCOMPARE(gRuleLog.calls, 1);
    }

    void ruleRedirects()
    {
        E(27)->SetGroupProcPtr(RedirectRule);
        m_memory->SetGroupPairEnable(1);
        // The rule turns channel 4, index 0, value 100 into channel 5, index 1, value 200. Value
        // and marks both land at the new place, and the place first asked for stays untouched.
        QCOMPARE(E(27)->SetIndParamAndDirty(4, 0, 100, 0x28), 0);
        QCOMPARE(E(27)->GetIndParam(4, 0), 0);
        QCOMPARE(E(27)->GetIndParam(5, 1), 200);
        QCOMPARE(DirtyKinds(27, 5, 1), 0x28u);
        QCOMPARE(DirtyKinds(27, 4, 0), 0u);
        // No second unchanged-value or range test after the rule.
        QCOMPARE(E(27)->SetIndParam(4, 0, 1000, 0x1FFF), 0);
        QCOMPARE(E(27)->GetIndParam(5, 1), 0); // 2000 stored, beyond 300: reads the default
        m_memory->SetRawAccess(1);
        QCOMPARE(E(27)->GetIndParam(5, 1), 2000);
        m_memory->SetRawAccess(0);

        E(28)->SetGroupProcPtr(RetargetRule);
        // Rules are still enabled here. The value -7 is stored and marked in element 31, while
        // element 28, which was called, keeps 0.
        QCOMPARE(E(28)->SetIndParamAndDirty(2, 0, -7, 0x20), 0);
        QCOMPARE(E(28)->GetIndParam(2, 0), 0);
        QCOMPARE(E(31)->GetIndParam(2, 0), -7);
        QCOMPARE(E(31)->GetIndParamDirty(2, 0, 0x20, 0), 1);
    }

    void ruleSeesTheWriteKinds()
    {
        E(27)->SetGroupProcPtr(AcceptRule);
        QCOMPARE(E(27)->GetRelatedDIrtyFlag(), 0x1FFFu);
        m_memory->SetGroupPairEnable(1);
        // The kinds of the write reach the rule twice: as its flags argument and as the mask for
        // related writes. That mask is narrowed only for the duration of the call and is 0x1FFF
        // again afterwards.
        QCOMPARE(E(27)->SetIndParam(0, 0, 5, 0x28), 0);
        QCOMPARE(gRuleLog.flags, 0x28u);
        QCOMPARE(gRuleLog.relatedMask, 0x28u);
        QCOMPARE(E(27)->GetRelatedDIrtyFlag(), 0x1FFFu);
    }

    void execGroupProc()
    {
        // Works as a question only: with no rule it answers 1, and otherwise the rule's answer,
        // even with rules disabled in the memory. What a rule changes through its pointers is
        // dropped, so the redirection to channel 1, index 1 stores nothing.
        QCOMPARE(E(27)->ExecGroupProc(0, 0, 5, 0x1FFF), std::uint8_t(1));
        E(27)->SetGroupProcPtr(RefuseRule);
        QCOMPARE(E(27)->ExecGroupProc(0, 0, 5, 0x1FFF), std::uint8_t(0));
        E(27)->SetGroupProcPtr(RedirectRule);
        QCOMPARE(E(27)->ExecGroupProc(0, 0, 5, 0x1FFF), std::uint8_t(1));
        QCOMPARE(E(27)->GetIndParam(1, 1), 0);
        QCOMPARE(E(27)->GetIndParam(0, 0), 0);
    }

    void relatedParamWrites()
    {
        // No clamp, no rule, marked with the kinds whatever the direct-dirty switch.
        E(28)->SetGroupProcPtr(RefuseRule);
        m_memory->SetGroupPairEnable(1);
        QCOMPARE(E(0)->SetRelatedParam(28, 1, 0, 80, 0x20), 0);
        QCOMPARE(E(28)->GetIndParam(1, 0), 80);
        QCOMPARE(DirtyKinds(28, 1, 0), 0x20u);
        QCOMPARE(gRuleLog.calls, 0);
        E(28)->ResetAllParamDirty(0x1FFF);
        QCOMPARE(E(0)->SetRelatedParam(28, 1, 0, 80, 0x20), int(kMemStatusSameParam));
        QCOMPARE(DirtyKinds(28, 1, 0), 0u);
        // 500 is above the maximum of 120 but is stored as it is. It reads back as the default 0
        // until raw access is turned on.
        QCOMPARE(E(0)->SetRelatedParam(28, 2, 0, 500, 0x20), 0);
        QCOMPARE(E(28)->GetIndParam(2, 0), 0);
        m_memory->SetRawAccess(1);
        QCOMPARE(E(28)->GetIndParam(2, 0), 500);
    }

    void automixWrites()
    {
        // The direct-dirty switch is on here, so the empty planes below show that automix writes
        // do not mark even then.
        m_memory->SetDirectDirty(1);
        QCOMPARE(E(27)->SetIndParamAmx(0, 0, 2000), 0);
        QCOMPARE(E(27)->GetIndParam(0, 0), 1023);
        QCOMPARE(E(27)->SetIndParamAmx(0, 0, 1023), int(kMemStatusSameParam));
        QCOMPARE(DirtyKinds(27, 0, 0), 0u);
        m_memory->SetDirectDirty(0);
        // Automix writes of a channel-on switch go through its group master (whose DSP-on
        // switch the rule tests follow on a whole console) and answer 0.
        QCOMPARE(E(25)->SetIndParamAmx(3, 0, 1), 0);
        QCOMPARE(E(25)->GetIndParam(3, 0), 1);

        // Plug-in knobs run the rule with no kinds; other plug-in parameters do not.
        E(88)->SetGroupProcPtr(AcceptRule);
        m_memory->SetGroupPairEnable(1);
        // A value the rule cannot have left there, so the 0 found afterwards is known to come from
        // this call.
        gRuleLog.flags = 0xFFFF;
        QCOMPARE(E(88)->SetIndParamAmx(0, 5, 50), 0);
        QCOMPARE(gRuleLog.calls, 1);
        QCOMPARE(gRuleLog.flags, 0u);
        QCOMPARE(E(88)->GetIndParam(0, 5), 50);
        QCOMPARE(E(88)->SetIndParamAmx(0, 4, 50), 0);
        QCOMPARE(gRuleLog.calls, 1);
        E(88)->SetGroupProcPtr(RefuseRule);
        // A refusal through the automix path gives the same status as elsewhere, and with rules
        // disabled the same write of 60 is stored.
        QCOMPARE(E(88)->SetIndParamAmx(0, 8, 60), int(kMemStatusSameParam));
        QCOMPARE(E(88)->GetIndParam(0, 8), 0);
        m_memory->SetGroupPairEnable(0);
        QCOMPARE(E(88)->SetIndParamAmx(0, 8, 60), 0);
        QCOMPARE(E(88)->GetIndParam(0, 8), 60);
    }

    void sharedSwitches()
    {
        QCOMPARE(E(27)->GetGroupPairEnable(), std::uint8_t(0));
        QCOMPARE(E(27)->GetFaderGroupEnable(), std::uint8_t(1));
        QCOMPARE(E(27)->GetFaderPairEnable(), std::uint8_t(1));
        QCOMPARE(E(27)->GetSoloPairEnable(), std::uint8_t(1));
        // Set through element 27 and read through 385: the switches live in the shared memory, not
        // in an element. The starting values matter too, since the pair rules are off at first
        // while the other three switches are on.
        E(27)->SetGroupPairEnable(1);
        E(27)->SetFaderGroupEnable(0);
        E(27)->SetFaderPairEnable(0);
        E(27)->SetSoloPairEnable(0);
        E(27)->SetEditFlagMask(1);
        QCOMPARE(E(385)->GetGroupPairEnable(), std::uint8_t(1));
        QCOMPARE(E(385)->GetFaderGroupEnable(), std::uint8_t(0));
        QCOMPARE(E(385)->GetFaderPairEnable(), std::uint8_t(0));
        QCOMPARE(E(385)->GetSoloPairEnable(), std::uint8_t(0));
        QCOMPARE(E(385)->GetEditFlagMask(), std::uint8_t(1));
        // The two arguments are separate states: the first shows in GetRecalling, the second in
        // GetSceneRecalling.
        m_memory->SetRecalling(1, 0);
        QCOMPARE(E(0)->GetRecalling(), std::uint8_t(1));
        QCOMPARE(E(0)->GetSceneRecalling(), std::uint8_t(0));
        m_memory->SetPairCopying(1);
        QCOMPARE(E(0)->GetPairCopying(), std::uint8_t(1));
        QVERIFY(E(300)->IsNonBackup());
        QVERIFY(E(385)->IsNonBackup());
        QVERIFY(!E(267)->IsNonBackup());
        QVERIFY(!E(27)->IsNonBackup());
        QVERIFY(E(27)->GetLibrary() == m_memory->GetLibraries());
    }

    void pairCallbacks()
    {
        E(0)->SetChPairCallbackProc(RecordCallback);
        // Recorded only if the enable switch is on and a procedure is set. The first 4 comes
        // before enabling, and 5 before a bus procedure exists, so neither is kept and the list
        // ends as 4, 6, 7.
        E(0)->ChPairCallback(4);
        QVERIFY(gCallbackChannels.empty());
        E(0)->SetCallbackEnable(1);
        E(0)->ChPairCallback(4);
        E(0)->BusPairCallback(5);
        E(0)->SetBusPairCallbackProc(RecordCallback);
        E(0)->SetAUXPairCallbackProc(RecordCallback);
        E(0)->BusPairCallback(6);
        E(0)->AUXPairCallback(7);
        QCOMPARE(gCallbackChannels, (std::vector<unsigned short>{4, 6, 7}));
        // Removing an element takes the procedures away.
        ElementDesc spare{};
        // Destroying any one element clears the procedures for the whole memory, not just for
        // itself. The call with channel 8 is made while callbacks are still enabled, so its
        // absence from the list comes from the missing procedure.
        delete new CElement(&spare, m_memory.get(), 415);
        E(0)->ChPairCallback(8);
        QCOMPARE(gCallbackChannels.size(), std::size_t(3));
        QVERIFY(m_memory->GetAUXPairCallbackProc() == nullptr);
    }
};

// Runs the tests without creating an application object. The moc output is included below because
// the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestCElement)
#include "tst_celement.moc"
