/*
 * Checks the element and parameter descriptor tables against fixed figures, then runs the table
 * generator as a child process on its real input and on damaged copies. Element and parameter
 * names are turned into numbers through NS_LookupUtility; the parser finds the element's
 * descriptor, whose parameter entries carry indices into gParamDesc. The tests share one parser,
 * built in initTestCase, which Qt Test calls before the other slots. The rejection cases change
 * one field of one line in a temporary copy and look for the expected complaint, so they depend on
 * the column order of the input text.
 */
#include "ModelTablesTool.h"
#include "model/ElementDesc.h"
#include "model/NS_LookupUtility.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

int global(const char* name)
{
    return NS_LookupUtility::globalElement(name);
}

// Index of a parameter within its element, from the name map's rows.
int paramIndex(int element, const char* name)
{
    // The rows end at a null name. A null row pointer and an unknown name both end in -1, so
    // callers must test the result before using it as an index.
    const NS_LookupUtility::valentry* rows = NS_LookupUtility::parameterRows(element);
    for (int i = 0; rows && rows[i].name; ++i)
        if (std::strcmp(rows[i].name, name) == 0)
            return i;
    return -1;
}

// Counts rows up to the null name. The element must have a row list, because the first loop test
// already reads through the pointer.
int nameCount(int element)
{
    int n = 0;
    for (const NS_LookupUtility::valentry* r = NS_LookupUtility::parameterRows(element); r->name;
         ++r)
        ++n;
    return n;
}

QByteArray readAll(const char* path)
{
    QFile f(QString::fromUtf8(path));
    // An unreadable file comes back as empty data; generatorRejects notices it through its check
    // on the number of lines.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// The data slots feed the test of the same name, one run per row. The parser reads
// gElementDescData in place, which is why countAndWalk can compare descriptor addresses with
// offsets into that array.
class tst_ElementDesc : public QObject
{
    Q_OBJECT

    std::unique_ptr<CElementDescParser> m_parser;

    // A negative element turns into a huge unsigned index, and the parser answers an index beyond
    // the count with descriptor 0. A failed name lookup would therefore read as element 0, so
    // tests that start from a name check the number first or compare figures that element 0 does
    // not have.
    const ElementDesc* desc(int element) const
    {
        return m_parser->GetIndElementDescPtr(unsigned(element));
    }
    // Goes from the element's parameter to its shared descriptor. Neither index is checked here:
    // tellingRows tests its own beforehand, and referencedEntries proves that the stored
    // descriptor indices lie inside the table.
    const ParamDesc& paramDescOf(int element, int index) const
    {
        return gParamDesc[desc(element)->param(unsigned(index)).descIndex];
    }
    int runGenerator(const QString& elements, const QString& paramdesc, QByteArray* errors);

private slots:
    void initTestCase();

    void countAndWalk();
    void beyondCountGivesFirst_data();
    void beyondCountGivesFirst();
    void indStringIsBlank_data();
    void indStringIsBlank();

    void parameterTotals();
    void descriptorKinds();
    void referencedEntries();
    void tellingRows_data();
    void tellingRows();
    void sceneTitleSpellsItsDefault();
    void paramsVersusNames_data();
    void paramsVersusNames();

    void layout_data();
    void layout();
    void layoutSets();
    void groups_data();
    void groups();
    void groupFigures();
    void sceneElementsFillTheSceneRecord();

    void generatorAcceptsTheTables();
    void generatorRejects_data();
    void generatorRejects();
};

void tst_ElementDesc::initTestCase()
{
    m_parser = std::make_unique<CElementDescParser>(gElementDescData);
}

// Word 0 holds the count, so descriptor 0 starts at word 1. With 16 parameters it takes 3 + 16 =
// 19 words, which puts descriptor 1 at word 20. Comparing each address on the way catches a wrong
// parameter count at the next element, and the end offset proves that no words are left over.
void tst_ElementDesc::countAndWalk()
{
    QCOMPARE(gElementDescData[0], 416u);
    QCOMPARE(m_parser->GetNumElementDesc(), 416);
    // Walk the words by hand: each descriptor is 3 header words and one per parameter.
    unsigned offset = 1;
    for (int i = 0; i < 416; ++i) {
        QCOMPARE(reinterpret_cast<const std::uint32_t*>(desc(i)), gElementDescData + offset);
        offset += 3 + desc(i)->numParams;
    }
    QCOMPARE(offset, unsigned(kElementDescWords));
    QCOMPARE(offset, 4539u);
}

void tst_ElementDesc::beyondCountGivesFirst_data()
{
    QTest::addColumn<unsigned>("index");
    QTest::newRow("416") << 416u;
    QTest::newRow("417") << 417u;
    // The value that -1 becomes when desc() converts it to unsigned.
    QTest::newRow("max") << 0xFFFFFFFFu;
}

void tst_ElementDesc::beyondCountGivesFirst()
{
    QFETCH(unsigned, index);
    QCOMPARE(m_parser->GetIndElementDescPtr(index), m_parser->GetIndElementDescPtr(0));
    QCOMPARE(reinterpret_cast<const std::uint32_t*>(m_parser->GetIndElementDescPtr(index)),
             gElementDescData + 1);
    // Index 415 is the last valid one and must not fall back to the first descriptor, which pins
    // the limit at exactly 416.
    QVERIFY(m_parser->GetIndElementDescPtr(415) != m_parser->GetIndElementDescPtr(0));
}

void tst_ElementDesc::indStringIsBlank_data()
{
    QTest::addColumn<unsigned>("index");
    QTest::newRow("0") << 0u;
    QTest::newRow("27") << 27u;
    QTest::newRow("1006") << 1006u;
    QTest::newRow("65535") << 65535u;
}

void tst_ElementDesc::indStringIsBlank()
{
    QFETCH(unsigned, index);
    char buffer[12];
    // The buffer is longer than the nine expected bytes and filled with a visible character, so a
    // write past the terminator shows up at position 9.
    std::memset(buffer, 'x', sizeof buffer);
    GetIndString(index, buffer);
    QCOMPARE(QByteArray(buffer, 9), QByteArray("        \0", 9));
    QCOMPARE(buffer[9], 'x'); // nothing written beyond the nine bytes
}

void tst_ElementDesc::parameterTotals()
{
    int params = 0;
    for (int i = 0; i < 416; ++i)
        params += desc(i)->numParams;
    // Takes the total from the array size: 4539 words less the count word and 3 header words for
    // each of 416 elements, 4539 - 1 - 1248 = 3290.
    QCOMPARE(params, 4539 - 1 - 3 * 416);
    QCOMPARE(params, 3290);
}

void tst_ElementDesc::descriptorKinds()
{
    QMap<std::uint32_t, int> kinds;
    for (int i = 0; i < kNumParamDesc; ++i)
        ++kinds[gParamDesc[i].kind];
    QCOMPARE(kinds.value(kParamKindBit), 360);
    QCOMPARE(kinds.value(kParamKindU8), 391);
    QCOMPARE(kinds.value(kParamKindS8), 112);
    QCOMPARE(kinds.value(kParamKindU16), 98);
    QCOMPARE(kinds.value(kParamKindS16), 28);
    QCOMPARE(kinds.value(kParamKindS32), 16);
    QCOMPARE(kinds.value(kParamKindU32), 2);
    // Seven distinct kinds means that no entry has a kind outside those counted above; the counts
    // add up to 1007 entries.
    QCOMPARE(kinds.size(), 7);
    // The last 20 bytes of the table are filler.
    const ParamDesc& filler = gParamDesc[kNumParamDesc];
    QCOMPARE(filler.kind, 0u);
    QCOMPARE(filler.min, 0);
    QCOMPARE(filler.max, 0);
    QCOMPARE(filler.def, 0);
    // 1007 entries of 20 bytes make 20140, and the filler adds one more entry, which is why index
    // kNumParamDesc can be read above.
    QCOMPARE(sizeof gParamDesc, std::size_t(20140 + 20));
    for (int i = 0; i < kNumParamDesc; ++i) {
        const ParamDesc& d = gParamDesc[i];
        // The limits are signed fields, so a full-range unsigned maximum reads as -1 and the
        // ordering test would fail with 0 <= -1.
        if (d.kind == kParamKindU32)
            continue;
        QVERIFY2(d.min <= d.def && d.def <= d.max, qPrintable(QString::number(i)));
    }
}

void tst_ElementDesc::referencedEntries()
{
    QVector<int> uses(kNumParamDesc, 0);
    for (int i = 0; i < 416; ++i)
        for (unsigned p = 0; p < desc(i)->numParams; ++p) {
            const unsigned d = desc(i)->param(p).descIndex;
            QVERIFY(d < unsigned(kNumParamDesc));
            ++uses[int(d)];
        }
    // 987 of the 1007 descriptors are used by some element, so 20 are referenced by none. An
    // unused entry is thus expected and not an error.
    QCOMPARE(int(std::count_if(uses.begin(), uses.end(), [](int u) { return u > 0; })), 987);
    QCOMPARE(uses[96], 40);
    QCOMPARE(gParamDesc[96].kind, std::uint32_t(kParamKindU16));
    QCOMPARE(gParamDesc[96].min, 0);
    QCOMPARE(gParamDesc[96].max, 1023);
}

void tst_ElementDesc::tellingRows_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("param");
    QTest::addColumn<std::uint32_t>("kind");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("def");
    auto row = [](const char* e, const char* p, std::uint32_t kind, int min, int max, int def) {
        QTest::addRow("%s/%s", e, p) << QString(e) << QString(p) << kind << min << max << def;
    };
    row("kInputPhase", "kPhase", kParamKindBit, 0, 1, 0);
    row("kInputChannelPan", "kChannelPan", kParamKindS8, -63, 63, 0);
    row("kInputFader", "kFader", kParamKindU16, 0, 1023, 0);
    row("kInputFader", "kFadeTime", kParamKindU16, 0, 300, 0);
    row("kInputAttenuator", "kAtt", kParamKindS16, -960, 120, 0);
    row("kInputAttenuator", "kAttBitShift", kParamKindS8, -24, 2, 0);
    row("kInputGate", "kGateRange", kParamKindS8, -70, 0, -56);
    row("kInputEQ", "kEQLowG", kParamKindS16, -180, 180, 0);
    row("kInputPair", "kPairMS", kParamKindBit, 0, 0, 0);
    row("kBackupLCDCursorPos", "kLCDCp", kParamKindU16, 0, 65535, 0);
    // The maximum of -1 is the signed reading of 0xFFFFFFFF.
    row("kMeterStereo32P", "kMeterChannel", kParamKindU32, 0, -1, 0);
    row("kAutomixInfo", "kAutomixTotalSize", kParamKindS32, 0, 7251968, 7251968);
    row("kSetupMachineControl", "kMachineOutClock", kParamKindS32, 0, 786431, 1);
    row("kEffectAdditional", "kEffectAddParam1", kParamKindS32, -134217728, 134217727, 0);
}

void tst_ElementDesc::tellingRows()
{
    QFETCH(QString, element);
    QFETCH(QString, param);
    QFETCH(std::uint32_t, kind);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, def);
    const int e = global(element.toLatin1().constData());
    QVERIFY(e >= 0);
    const int i = paramIndex(e, param.toLatin1().constData());
    // The name map can list more names than the element has parameters, as with kSetupCorvane (11
    // names, 10 parameters), so a name found there may still have no descriptor entry.
    QVERIFY(i >= 0 && i < desc(e)->numParams);
    const ParamDesc& d = paramDescOf(e, i);
    QCOMPARE(d.kind, kind);
    QCOMPARE(d.min, min);
    QCOMPARE(d.max, max);
    QCOMPARE(d.def, def);
}

// The default title is stored one character per parameter, as the default of 16 different
// descriptors. Joining the defaults in parameter order gives the text; the range 32 to 122 runs
// from space to 'z' in ASCII.
void tst_ElementDesc::sceneTitleSpellsItsDefault()
{
    const int e = global("kSceneTitle");
    QCOMPARE(e, 0);
    QCOMPARE(int(desc(e)->numParams), 16);
    QSet<unsigned> entries;
    QByteArray title;
    for (unsigned i = 0; i < 16; ++i) {
        entries.insert(desc(e)->param(i).descIndex);
        const ParamDesc& d = paramDescOf(e, int(i));
        QCOMPARE(d.kind, std::uint32_t(kParamKindS8));
        QCOMPARE(d.min, 32);
        QCOMPARE(d.max, 122);
        title.append(char(d.def));
    }
    QCOMPARE(entries.size(), 16);
    QCOMPARE(title.size(), 16);
    QVERIFY(title.trimmed().size() > 0); // a title, not blanks
}

// Names and parameters may differ in either direction: kUserAssignableLayer has 8 more names,
// kMeterEffect12H one fewer. Loops over parameters must therefore take their limit from numParams
// and not from the name rows.
void tst_ElementDesc::paramsVersusNames_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("params");
    QTest::addColumn<int>("names");
    QTest::newRow("kSetupCorvane") << "kSetupCorvane" << 10 << 11;
    QTest::newRow("kSetupTalkback") << "kSetupTalkback" << 4 << 5;
    QTest::newRow("kUserAssignableLayer") << "kUserAssignableLayer" << 16 << 24;
    QTest::newRow("kHuiChannel") << "kHuiChannel" << 16 << 21;
    QTest::newRow("kOperationLock") << "kOperationLock" << 17 << 22;
    QTest::newRow("kMeterEffect12H") << "kMeterEffect12H" << 16 << 15;
    QTest::newRow("kInputAUX") << "kInputAUX" << 36 << 36;
    QTest::newRow("kHuiPanel") << "kHuiPanel" << 140 << 140;
}

void tst_ElementDesc::paramsVersusNames()
{
    QFETCH(QString, element);
    QFETCH(int, params);
    QFETCH(int, names);
    const int e = global(element.toLatin1().constData());
    QVERIFY(e >= 0);
    QCOMPARE(int(desc(e)->numParams), params);
    QCOMPARE(nameCount(e), names);
}

void tst_ElementDesc::layout_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("dirty");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("play");
    auto row = [](int e, int ch, int region, int dirty, bool edit, bool play) {
        QTest::addRow("%d", e) << e << ch << region << dirty << edit << play;
    };
    // Run boundaries of the console's layout.
    row(0, 1, 0, 0x28, false, false);
    row(3, 1, 0, 0x0, false, false);
    row(6, 0, 0, 0x3f, true, false);
    row(7, 40, 0, 0x2c, false, false);
    row(24, 32, 0, 0x3d, false, false);
    row(27, 40, 0, 0x3f, true, true);
    row(29, 32, 0, 0x3d, false, false);
    row(64, 0, 0, 0x3c, true, false);
    row(86, 0, 0, 0x3d, false, false);
    row(88, 1, 0, 0xbe, true, true);
    row(89, 0, 0, 0x23c, false, false);
    row(93, 4, 0, 0x3f, true, true);
    row(103, 140, 0, 0x0, false, false);
    row(104, 1, 0, 0x0, false, false);
    row(105, 40, 1, 0x2d, false, false);
    row(109, 3, 2, 0x2d, false, false);
    row(122, 1, 2, 0x38, false, false);
    row(123, 8, 1, 0x2d, false, false);
    row(127, 4, 1, 0x38, false, false);
    row(128, 47, 3, 0x7d, false, false);
    row(135, 1, 3, 0xa2c, true, false);
    row(210, 1, 3, 0x86a, true, false);
    row(217, 128, 3, 0x828, false, false);
    row(218, 114, 3, 0x828, false, false);
    row(257, 1, 3, 0x20, false, false);
    row(258, 1, 4, 0x58, false, false);
    row(260, 512, 4, 0x18, false, false);
    row(299, 24, 0xA, 0x18, false, false);
    row(303, 4, 4, 0x19, true, false);
    row(317, 0, 4, 0x2, true, false);
    row(331, 1, 4, 0x8, true, false);
    row(334, 1, 3, 0x3c, false, false);
    row(336, 1, 4, 0x8, false, false);
    row(337, 40, 0xA, 0x30, false, false);
    row(346, 68, 0xA, 0x9, false, false);
    row(347, 40, 4, 0x39, false, false);
    row(367, 0, 4, 0x3d, false, false);
    row(368, 0, 0xA, 0x0, false, false);
    row(415, 1, 0xA, 0x30, false, false);
}

void tst_ElementDesc::layout()
{
    QFETCH(int, element);
    QFETCH(int, channels);
    QFETCH(int, region);
    QFETCH(int, dirty);
    QFETCH(bool, edit);
    QFETCH(bool, play);
    const ElementDesc* d = desc(element);
    QCOMPARE(int(d->numChannels), channels);
    QCOMPARE(int(d->region()), region);
    QCOMPARE(int(d->dirtyMask()), dirty);
    QCOMPARE(d->hasEditFlags(), edit);
    QCOMPARE(d->hasPlayBuffer(), play);
    QCOMPARE(d->flags & 0x03FFF000u, 0u); // bits 12-25 stay clear
    // The descriptor stores its own position, so a reordered table fails here even where
    // neighbouring elements have the same layout.
    QCOMPARE(int(d->nameIndex), element);
}

void tst_ElementDesc::layoutSets()
{
    int edit = 0, play = 0, empty = 0;
    for (int i = 0; i < 416; ++i) {
        edit += desc(i)->hasEditFlags();
        play += desc(i)->hasPlayBuffer();
        empty += desc(i)->numChannels == 0;
        // A play buffer goes only with region 0; the 35 elements counted below all keep to this.
        if (desc(i)->hasPlayBuffer())
            QCOMPARE(desc(i)->region(), 0u);
    }
    QCOMPARE(edit, 77);
    QCOMPARE(play, 35);
    QCOMPARE(empty, 110);
    // Would also fail on a missing name: desc() would then give element 0, which has one channel.
    QCOMPARE(int(desc(global("kMatrixFader"))->numChannels), 0);
}

void tst_ElementDesc::groups_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("params");
    QTest::addColumn<int>("groups");
    QTest::newRow("kInputAUX") << "kInputAUX" << 36 << 24;
    QTest::newRow("kSceneInputGroup") << "kSceneInputGroup" << 27 << 7;
    QTest::newRow("kInputEQ") << "kInputEQ" << 16 << 6;
    QTest::newRow("kHuiChannel") << "kHuiChannel" << 16 << 12;
    QTest::newRow("kInputFader") << "kInputFader" << 2 << 2;
}

void tst_ElementDesc::groups()
{
    QFETCH(QString, element);
    QFETCH(int, params);
    QFETCH(int, groups);
    const ElementDesc* d = desc(global(element.toLatin1().constData()));
    QCOMPARE(int(d->numParams), params);
    QCOMPARE(int(d->numGroups), groups);
    // The two checks together prove that the group numbers run from 0 to numGroups - 1 without a
    // gap: none lies outside, and the number of distinct ones equals the count. For kInputAUX, 36
    // parameters share 24 groups.
    QSet<int> used;
    for (unsigned i = 0; i < d->numParams; ++i) {
        QVERIFY(d->param(i).group < d->numGroups);
        used.insert(d->param(i).group);
    }
    QCOMPARE(used.size(), groups);
}

void tst_ElementDesc::groupFigures()
{
    int onePerGroup = 0, beyond = 0;
    for (int i = 0; i < 416; ++i) {
        const ElementDesc* d = desc(i);
        onePerGroup += d->numGroups == d->numParams;
        for (unsigned p = 0; p < d->numParams; ++p)
            beyond += d->param(p).group >= d->numGroups;
    }
    QCOMPARE(onePerGroup, 298);
    // One parameter in the whole table has a group number outside its element's count. It is
    // pinned below: kSetupUserDefineBank has one group, yet its parameter says group 2. Code that
    // indexes by group must allow for it.
    QCOMPARE(beyond, 1);
    const ElementDesc* bank = desc(global("kSetupUserDefineBank"));
    QCOMPARE(int(bank->numGroups), 1);
    QCOMPARE(int(bank->numParams), 1);
    QCOMPARE(int(bank->param(0).group), 2);
}

void tst_ElementDesc::sceneElementsFillTheSceneRecord()
{
    // The console memory builds the scene elements in this order, so that their values lie
    // in the scene edit buffer as a scene record does; the record is 5,544 bytes.
    QVector<int> order;
    // The ranges and single numbers cover elements 0 to 104 once each. The order matters to the
    // total, since the padding before a value depends on where the previous one ended.
    for (int i = 0; i <= 13; ++i)
        order << i;
    for (int i = 96; i <= 102; ++i)
        order << i;
    for (int i = 14; i <= 21; ++i)
        order << i;
    order << 51 << 54 << 37;
    for (int i = 22; i <= 36; ++i)
        order << i;
    order << 50;
    for (int i = 38; i <= 49; ++i)
        order << i;
    order << 63 << 52 << 53;
    for (int i = 55; i <= 62; ++i)
        order << i;
    order << 73;
    for (int i = 64; i <= 72; ++i)
        order << i;
    order << 85;
    for (int i = 74; i <= 84; ++i)
        order << i;
    for (int i = 86; i <= 95; ++i)
        order << i;
    order << 103 << 104;
    QCOMPARE(order.size(), 105);

    unsigned used = 0;
    for (int e : order) {
        const ElementDesc* d = desc(e);
        QCOMPARE(d->region(), 0u);
        for (unsigned p = 0; p < d->numParams; ++p) {
            // With the top bit masked off, the kind is the size of a value in bytes; zero stands
            // for a single bit.
            const unsigned size = gParamDesc[d->param(p).descIndex].kind & 0x7FFFFFFFu;
            if (size == 0) {
                // Bits are packed eight channels to a byte and rounded up for each parameter: 40
                // channels take 5 bytes, one channel takes 1, none takes 0.
                used += (d->numChannels + 7u) / 8u;
                continue;
            }
            // Rounds up to a multiple of the value size: at offset 5, a 2-byte value starts at (5
            // + 1) / 2 * 2 = 6. This happens even for an element without channels, which may add
            // padding but no values.
            used = (used + size - 1) / size * size;
            used += size * d->numChannels;
        }
    }
    QCOMPARE(used, 5544u);
}

// Returns the generator's exit code, or -1 if it did not start, crashed or ran past 30 seconds.
// The errors are filled in only once the process has finished, so after a timeout the caller's
// array is unchanged.
int tst_ElementDesc::runGenerator(const QString& elements, const QString& paramdesc,
                                  QByteArray* errors)
{
    QProcess process;
    process.start(QStringLiteral(MODELTABLES_PATH),
                  {QStringLiteral("--check"), elements, paramdesc});
    if (!process.waitForFinished(30000))
        return -1;
    *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void tst_ElementDesc::generatorAcceptsTheTables()
{
    QByteArray errors;
    // Success needs both exit code 0 and silence on the error stream, so a mere warning fails the
    // test too.
    QCOMPARE(runGenerator(MODELTABLES_ELEMENTS, MODELTABLES_PARAMDESC, &errors), 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
}

void tst_ElementDesc::generatorRejects_data()
{
    QTest::addColumn<bool>("elementsFile");
    QTest::addColumn<QByteArray>("find");  // the first line holding this is changed
    QTest::addColumn<int>("field");        // which field of it, counted from 0
    QTest::addColumn<QByteArray>("value"); // to what
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("atLine"); // the message names the changed line

    // The table ends at index 1006, so 1007 is the first bad value. The space after a name in the
    // search text keeps a longer name with the same beginning from matching.
    QTest::newRow("descriptor index past the table")
        << true << QByteArray("kFadeTime ") << 3 << QByteArray("1007")
        << QByteArray("beyond the table") << true;
    QTest::newRow("documented group exception gone")
        << true << QByteArray("kUserDefineBankSel ") << 4 << QByteArray("0")
        << QByteArray("group 2") << false;
    // Element 27 has 40 channels, as the layout test also expects, so 32 is a plausible number
    // that is wrong for this element.
    QTest::newRow("channels not the console's")
        << true << QByteArray("E   27 ") << 4 << QByteArray("32") << QByteArray("channels") << true;
    // Turning one bit entry into u8 upsets the totals of 360 and 391. The fault lies in the sums,
    // so no particular line is expected in the message.
    QTest::newRow("counts by kind") << false << QByteArray(" bit ") << 2 << QByteArray("u8")
                                    << QByteArray("entries of kind") << false;
    // Descriptor 96 allows 0 to 1023, so a default of 2000 lies above its maximum.
    QTest::newRow("default outside range")
        << false << QByteArray("D      96 ") << 5 << QByteArray("2000")
        << QByteArray("default outside the range") << true;
    QTest::newRow("unknown record") << false << QByteArray("D     500 ") << 0 << QByteArray("X")
                                    << QByteArray("unknown record") << true;
}

void tst_ElementDesc::generatorRejects()
{
    QFETCH(bool, elementsFile);
    QFETCH(QByteArray, find);
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, message);
    QFETCH(bool, atLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QByteArray> lines =
        readAll(elementsFile ? MODELTABLES_ELEMENTS : MODELTABLES_PARAMDESC).split('\n');
    QVERIFY(lines.size() > 1000);
    int changed = -1;
    for (int i = 0; i < lines.size() && changed < 0; ++i) {
        // Comment lines are passed over, since a change there would leave the tables valid and the
        // generator with nothing to reject.
        if (lines[i].startsWith('#') || !lines[i].contains(find))
            continue;
        // Runs of blanks are collapsed first, so field 0 is the record letter whatever the column
        // alignment. The search text, in contrast, is matched against the raw line and must have
        // the file's exact spacing.
        QList<QByteArray> f = lines[i].simplified().split(' ');
        QVERIFY(field < f.size());
        f[field] = value;
        lines[i] = f.join(' ');
        // Counted from 1, as in the generator's messages; it also ends the loop, so a single line
        // is changed.
        changed = i + 1;
    }
    QVERIFY(changed > 0);
    const QString bad = dir.filePath(elementsFile ? "elements.txt" : "paramdesc.txt");
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    // Closing flushes the buffered text to disk before the generator opens the file.
    out.close();

    QByteArray errors;
    // The changed copy replaces one input and the other stays the real table, so the complaint can
    // come only from the changed field.
    const int code = runGenerator(elementsFile ? bad : QString(MODELTABLES_ELEMENTS),
                                  elementsFile ? QString(MODELTABLES_PARAMDESC) : bad, &errors);
    // Exactly 1 is required, which keeps a crash or timeout, reported as -1, from passing as a
    // rejection.
    QCOMPARE(code, 1);
    QVERIFY2(errors.contains(message), errors.constData());
    // Every message names a file and a line.
    QVERIFY2(errors.startsWith(bad.toUtf8() + ':') ||
                 errors.startsWith(QByteArray(MODELTABLES_ELEMENTS) + ':'),
             errors.constData());
    if (atLine)
        QVERIFY2(errors.contains(bad.toUtf8() + ':' + QByteArray::number(changed) + ':'),
                 errors.constData());
}

// Creates no application object. The child process can still be run because waitForFinished blocks
// without needing an event loop.
QTEST_APPLESS_MAIN(tst_ElementDesc)
#include "tst_elementdesc.moc"
