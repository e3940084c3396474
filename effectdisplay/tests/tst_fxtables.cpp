// The effect type and parameter control tables: their figures, their byte images, and the
// generator that refuses tables breaking them.
#include "effectdisplay/FxTables.h"

#include "FxTablesTool.h"

#include <QtTest>

#include <cstring>

namespace {

QByteArray field(const char* chars, int size)
{
    return QByteArray(chars, size);
}

QByteArray padded(const char* text, int size)
{
    QByteArray out(text);
    out.append(QByteArray(size - out.size(), ' '));
    return out;
}

bool twoWord(std::uint16_t row)
{
    return row < kFxPrmCtlCount && fx_prmCtl[row].maximum >= kFxTwoWordMaximum;
}

// The layout group entries of a type's words.
const std::uint16_t* layoutOf(int type)
{
    return fx_prmTypeNum[fx_type[type].layoutGroup];
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_FxTables : public QObject
{
    Q_OBJECT

private slots:
    void typeRows_data();
    void typeRows();
    void controlRows_data();
    void controlRows();
    void layoutRules();
    void layoutRows_data();
    void layoutRows();
    void defaultsFollowTheLayouts();
    void defaultRows_data();
    void defaultRows();
    void typeRecordBytes();
    void controlRecordBytes_data();
    void controlRecordBytes();
    void defaultRecordBytes();
    void bytesOutsideTheTables();
    void generatorAcceptsTheTables();
    void generatorRejects_data();
    void generatorRejects();

private:
    int runGenerator(const QString& directory, QByteArray* errors);
};

void tst_FxTables::typeRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("tempoRow");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("count");
    QTest::newRow("reverb hall") << 0 << QByteArray("REVERB HALL") << 0 << 14 << 255 << 0x11 << 0x02
                                 << 1;
    QTest::newRow("delay lcr") << 10 << QByteArray("DELAY LCR") << 6 << 20 << 3 << 0x11 << 0x02
                               << 1;
    QTest::newRow("freeze") << 41 << QByteArray("FREEZE") << 37 << 15 << 255 << 0x11 << 0x02 << 1;
    QTest::newRow("reverb 5.1") << 43 << QByteArray("REVERB 5.1") << 39 << 23 << 255 << 0x11 << 0x06
                                << 4;
    QTest::newRow("halo plate") << 60 << QByteArray("HALO PLATE") << 54 << 10 << 255 << 0x02 << 0x02
                                << 1;
    QTest::newRow("m.band comp.") << 61 << QByteArray("M.BAND COMP.") << 55 << 16 << 255 << 0x02
                                  << 0x02 << 1;
    QTest::newRow("field rotation")
        << 64 << QByteArray("FLD ROTATION") << 58 << 29 << 255 << 0xE7 << 0xE7 << 1;
    QTest::newRow("last") << 67 << QByteArray("DUAL PHASER") << 61 << 13 << 27 << 0x02 << 0x02 << 1;
}

void tst_FxTables::typeRows()
{
    QFETCH(int, type);
    QFETCH(QByteArray, name);
    const FxTypeRecord& r = fx_type[type];
    QCOMPARE(field(r.name, 16), padded(name.constData(), 16));
    QTEST(int(r.layoutGroup), "group");
    QTEST(int(r.wordCount), "words");
    QTEST(int(r.tempoRow), "tempoRow");
    QTEST(int(r.inputCode), "input");
    QTEST(int(r.outputCode), "output");
    QTEST(int(r.count), "count");
}

void tst_FxTables::controlRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("kindByte");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("formatter");
    QTest::newRow("reverb time via its table")
        << 0 << QByteArray("REV TIME") << QByteArray("s ") << 83 << 0 << 0x68 << 1 << 0;
    QTest::newRow("feedback, signed")
        << 19 << QByteArray("FB.GAIN") << QByteArray("% ") << 198 << -99 << 0x61 << 0 << 255;
    QTest::newRow("delay note") << 37 << QByteArray("NOTE") << QByteArray("  ") << 14 << 0 << 0x64
                                << 0 << 255;
    QTest::newRow("two-word delay")
        << 24 << QByteArray("DELAY") << QByteArray("ms") << 27300 << 0 << 0x60 << 1 << 255;
    QTest::newRow("hpf, formatter alone")
        << 8 << QByteArray("HPF") << QByteArray("Hz") << 104 << 0 << 0x63 << 0 << 3;
    QTest::newRow("sample count") << 142 << QByteArray("[SAMPLE]") << QByteArray("  ") << 262000
                                  << 0 << 0x60 << 0 << 255;
    QTest::newRow("ratio picture")
        << 171 << QByteArray("EXP.RAT") << QByteArray("  ") << 15 << 0 << 0x65 << 0 << 36;
    QTest::newRow("second formatter")
        << 206 << QByteArray("REV TIME") << QByteArray("s ") << 69 << 0 << 0x66 << 2 << 45;
    QTest::newRow("unit with a nul")
        << 219 << QByteArray("MAKE UP") << QByteArray(" \0", 2) << 1 << 0 << 0x62 << 0 << 7;
    QTest::newRow("blanks inside the name")
        << 248 << QByteArray("LO   SW") << QByteArray(" \0", 2) << 1 << 0 << 0x62 << 0 << 7;
    QTest::newRow("wide offset") << 164 << QByteArray("LOW GAIN") << QByteArray("dB") << 1080
                                 << -960 << 0x61 << 1 << 255;
    QTest::newRow("last") << 382 << QByteArray("IN MODE") << QByteArray("  ") << 3 << 1 << 0x60 << 0
                          << 255;
}

void tst_FxTables::controlRows()
{
    QFETCH(int, row);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, unit);
    const FxPrmCtlRecord& r = fx_prmCtl[row];
    QCOMPARE(field(r.name, 8), padded(name.constData(), 8));
    QCOMPARE(field(r.unit, 2), unit);
    QTEST(int(r.maximum), "maximum");
    QTEST(int(r.offset), "offset");
    QTEST(int(r.kindByte), "kindByte");
    QTEST(int(r.decimals), "decimals");
    QTEST(int(r.formatter), "formatter");
}

// What the display engine leans on: every word of a type names a control that exists, and
// every two-word control is followed by the mark of its second word.
void tst_FxTables::layoutRules()
{
    int used = 0;
    for (int type = 0; type < kFxTypeCount; ++type) {
        if (type == 61)
            continue;
        const std::uint16_t* layout = layoutOf(type);
        const int words = fx_type[type].wordCount;
        QVERIFY2(layout[0] != kFxContinuation, qPrintable(QString::number(type)));
        for (int k = 0; k < words; ++k) {
            const std::uint16_t e = layout[k];
            if (e == kFxContinuation) {
                QVERIFY(twoWord(layout[k - 1]));
                continue;
            }
            QVERIFY(e < kFxPrmCtlCount);
            ++used;
            if (twoWord(e) && e != kFxSampleRow) {
                QVERIFY2(k + 1 < words,
                         qPrintable(QStringLiteral("type %1 word %2").arg(type).arg(k)));
                QVERIFY(layout[k + 1] == kFxContinuation || layout[k + 1] == kFxSampleRow);
            }
        }
        for (int k = words; k < kFxWordCount; ++k)
            QCOMPARE(layout[k], kFxContinuation);
    }
    QVERIFY(used > 700);
    for (int k = 0; k < 16; ++k)
        QCOMPARE(fx_prmTypeNum[55][k], kFxContinuation);
    for (int row = 0; row < kFxPrmCtlCount; ++row) {
        const std::uint8_t f = fx_prmCtl[row].formatter;
        QVERIFY(f < 96 || f == kFxNoFormatter);
        QVERIFY(fx_prmCtl[row].maximum > 0);
    }
}

void tst_FxTables::layoutRows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("entries");
    const int m = kFxContinuation;
    QTest::newRow("reverbs") << 0 << QList<int>{1, 0, 2, 3, 4, 5, 8, 9, 6, 7, 10, 11, 12, 13};
    QTest::newRow("delay lcr") << 6 << QList<int>{26, m,  27, m, 28, m,  29, m,  56, 57,
                                                  58, 19, 2,  8, 9,  39, 40, 41, 42, 45};
    QTest::newRow("freeze") << 37 << QList<int>{134, 135, 136, 137, 138, 139, 142, 140,
                                                142, 141, 142, 143, 74,  77,  144};
    QTest::newRow("room er") << 56 << QList<int>{299, 300, 301, 302, 303, 304, 305, 306, 307,
                                                 308, 309, 310, 311, 312, 313, 356, 357, 314,
                                                 315, 316, 317, 318, 319, 320, 358, 359, 360};
    QTest::newRow("last") << 61 << QList<int>{370, 371, 372, 373, 374, 375, 376,
                                              377, 378, 379, 380, 381, 382};
}

void tst_FxTables::layoutRows()
{
    QFETCH(int, group);
    QFETCH(QList<int>, entries);
    for (int k = 0; k < entries.size(); ++k)
        QCOMPARE(int(fx_prmTypeNum[group][k]), entries[k]);
}

// Each factory setting: a known type in table order, mix 100, every word within its control's
// range and a two-word value within the first word's control.
void tst_FxTables::defaultsFollowTheLayouts()
{
    QList<int> expected;
    for (int t = 0; t <= 42; ++t)
        expected << t;
    expected << 49 << 52 << 53 << 54 << 55 << 56 << 57 << 58 << 59 << 60 << 65 << 66 << 67;
    QCOMPARE(expected.size(), kFxDefaultCount);
    for (int i = 0; i < kFxDefaultCount; ++i) {
        const FxDefaultRecord& d = EffDefault[i];
        QCOMPARE(int(d.type), expected[i]);
        QCOMPARE(int(d.mix), 100);
        const QByteArray title = field(d.title, 16).trimmed();
        QVERIFY(!title.isEmpty());
        QVERIFY2(title != title.toUpper(), title.constData());
        const std::uint16_t* layout = layoutOf(d.type);
        const int words = fx_type[d.type].wordCount;
        for (int k = 0; k < kFxWordCount; ++k) {
            QVERIFY(d.words[k] <= 0x3FFF);
            if (k >= words) {
                QCOMPARE(int(d.words[k]), 0);
                continue;
            }
            const std::uint16_t e = layout[k];
            if (e == kFxContinuation || (e == kFxSampleRow && k > 0 && twoWord(layout[k - 1])))
                continue;
            std::int32_t value = d.words[k];
            if (twoWord(e))
                value = (std::int32_t(d.words[k]) << 14) | d.words[k + 1];
            QVERIFY2(value <= fx_prmCtl[e].maximum,
                     qPrintable(QStringLiteral("type %1 word %2").arg(d.type).arg(k)));
        }
    }
}

void tst_FxTables::defaultRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("value"); // of the parameter starting at that word
    QTest::newRow("hall: pre-delay 20 ms") << 0 << QByteArray("Reverb Hall") << 0 << 0 << 200;
    QTest::newRow("hall: high-pass through") << 0 << QByteArray("Reverb Hall") << 0 << 6 << 0;
    QTest::newRow("hall: low-pass through") << 0 << QByteArray("Reverb Hall") << 0 << 7 << 101;
    QTest::newRow("mono delay: a quarter at 120 BPM, two words")
        << 7 << QByteArray("Mono Delay") << 7 << 0 << 5000;
    QTest::newRow("ring mod: 440 Hz, two words")
        << 21 << QByteArray("Ring Mod.") << 21 << 1 << 4400;
    QTest::newRow("freeze: end of the memory, with its sample word")
        << 41 << QByteArray("Freeze") << 41 << 7 << 262000;
    QTest::newRow("band dynamics") << 43 << QByteArray("M.Band Dyna.") << 49 << 0 << 960;
    QTest::newRow("halo hall") << 50 << QByteArray("Halo Hall") << 58 << 1 << 200;
    QTest::newRow("last") << 55 << QByteArray("Dual Phaser") << 67 << 6 << 1;
}

void tst_FxTables::defaultRows()
{
    QFETCH(int, index);
    QFETCH(QByteArray, title);
    QFETCH(int, word);
    QFETCH(int, value);
    const FxDefaultRecord& d = EffDefault[index];
    QCOMPARE(field(d.title, 16), padded(title.constData(), 16));
    QTEST(int(d.type), "type");
    const std::uint16_t row = layoutOf(d.type)[word];
    if (twoWord(row)) {
        QCOMPARE(int(d.words[word]), value >> 14);
        QCOMPARE(int(d.words[word + 1]), value & 0x3FFF);
    } else {
        QCOMPARE(int(d.words[word]), value);
    }
}

void tst_FxTables::typeRecordBytes()
{
    std::uint8_t b[kFxTypeRecordSize];
    std::memset(b, 0xAA, sizeof b);
    QVERIFY(fxTypeRecordBytes(10, b));
    const std::uint8_t expected[kFxTypeRecordSize] = {'D', 'E', 'L', 'A', 'Y',  ' ',  'L', 'C',
                                                      'R', ' ', ' ', ' ', ' ',  ' ',  ' ', ' ',
                                                      0,   6,   20,  3,   0x11, 0x02, 1};
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(b), sizeof b),
             QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
}

void tst_FxTables::controlRecordBytes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sample count: a 32-bit maximum")
        << 142 << QByteArray("[SAMPLE]\0  \0\x70\xFF\x03\x00\x00\x00\x60\x00\xFF\x00\x00\x00", 24);
    QTest::newRow("feedback: a negative offset")
        << 19 << QByteArray("FB.GAIN \0% \0\xC6\x00\x00\x00\x9D\xFF\x61\x00\xFF\x00\x00\x00", 24);
    QTest::newRow("reverb time: via a table, one decimal")
        << 0 << QByteArray("REV TIME\0s \0\x53\x00\x00\x00\x00\x00\x68\x01\x00\x00\x00\x00", 24);
    QTest::newRow("make-up: a nul in the unit")
        << 219 << QByteArray("MAKE UP \0 \0\0\x01\x00\x00\x00\x00\x00\x62\x00\x07\x00\x00\x00", 24);
}

void tst_FxTables::controlRecordBytes()
{
    QFETCH(int, row);
    QFETCH(QByteArray, bytes);
    std::uint8_t b[kFxPrmCtlRecordSize];
    std::memset(b, 0xAA, sizeof b);
    QVERIFY(fxPrmCtlRecordBytes(row, b));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(b), sizeof b), bytes);
}

void tst_FxTables::defaultRecordBytes()
{
    std::uint8_t b[kFxDefaultRecordSize];
    std::memset(b, 0xAA, sizeof b);
    // Mono delay: its first parameter spans words 0 and 1.
    QVERIFY(fxDefaultRecordBytes(7, b));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(b), 20),
             QByteArray("Mono Delay      \0\0\0\0", 20));
    const FxDefaultRecord& d = EffDefault[7];
    for (int k = 0; k < kFxWordCount; ++k) {
        QCOMPARE(int(b[20 + 2 * k]), d.words[k] >> 8);
        QCOMPARE(int(b[21 + 2 * k]), d.words[k] & 0xFF);
    }
    // 5000 = 0 << 14 | 5000: the high word first, then 0x1388 high byte first.
    QCOMPARE(int(b[20]), 0);
    QCOMPARE(int(b[21]), 0);
    QCOMPARE(int(b[22]), 0x13);
    QCOMPARE(int(b[23]), 0x88);
    QCOMPARE(int(b[84]), 100);
    QCOMPARE(int(b[85]), 7);
    QCOMPARE(int(b[86]), 0);
    QCOMPARE(int(b[87]), 0);
    // The freeze end point 262000 = 15 << 14 | 16240.
    QVERIFY(fxDefaultRecordBytes(41, b));
    QCOMPARE(int(b[20 + 2 * 7]) << 8 | b[21 + 2 * 7], 15);
    QCOMPARE(int(b[20 + 2 * 8]) << 8 | b[21 + 2 * 8], 16240);
    QCOMPARE(int(b[85]), 41);
}

void tst_FxTables::bytesOutsideTheTables()
{
    std::uint8_t t[kFxTypeRecordSize];
    std::uint8_t c[kFxPrmCtlRecordSize];
    std::uint8_t d[kFxDefaultRecordSize];
    std::memset(t, 0xAA, sizeof t);
    std::memset(c, 0xAA, sizeof c);
    std::memset(d, 0xAA, sizeof d);
    QVERIFY(!fxTypeRecordBytes(kFxTypeCount, t));
    QVERIFY(!fxPrmCtlRecordBytes(-1, c));
    QVERIFY(!fxDefaultRecordBytes(kFxDefaultCount, d));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(t), sizeof t), QByteArray(sizeof t, 0));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(c), sizeof c), QByteArray(sizeof c, 0));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(d), sizeof d), QByteArray(sizeof d, 0));
}

int tst_FxTables::runGenerator(const QString& directory, QByteArray* errors)
{
    QProcess process;
    process.start(QStringLiteral(FXTABLES_PATH), {QStringLiteral("--check"), directory});
    if (!process.waitForFinished(30000))
        return -1;
    *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void tst_FxTables::generatorAcceptsTheTables()
{
    QByteArray errors;
    QCOMPARE(runGenerator(QStringLiteral(FXTABLES_DATA), &errors), 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
}

void tst_FxTables::generatorRejects_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("find");    // the first line holding this is changed
    QTest::addColumn<QByteArray>("replace"); // this part of it
    QTest::addColumn<QByteArray>("with");    // by this; an empty find drops the line
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("atLine");
    const QString types = QStringLiteral("fxtypes.txt");
    const QString layouts = QStringLiteral("fxlayouts.txt");
    const QString controls = QStringLiteral("fxcontrols.txt");
    const QString positions = QStringLiteral("fxpositions.txt");
    const QString defaults = QStringLiteral("fxdefaults.txt");
    QTest::newRow("a type missing") << types << QByteArray("\"ECHO\"") << QByteArray()
                                    << QByteArray() << QByteArray("holds 67 types") << false;
    QTest::newRow("delay lcr's tempo row")
        << types << QByteArray("\"DELAY LCR\"") << QByteArray("    3  ") << QByteArray("    4  ")
        << QByteArray("DELAY LCR") << true;
    QTest::newRow("a tempo row beyond the tempo table")
        << types << QByteArray("\"DUAL PHASER\"") << QByteArray("   27  ") << QByteArray("   28  ")
        << QByteArray("tempo row 28") << true;
    QTest::newRow("a type name too long")
        << types << QByteArray("\"CHORUS\"") << QByteArray("\"CHORUS\"")
        << QByteArray("\"CHORUS CHORUS CHORUS\"") << QByteArray("1 to 16") << true;
    QTest::newRow("a control missing") << controls << QByteArray("\"IN MODE\"") << QByteArray()
                                       << QByteArray() << QByteArray("holds 382 controls") << false;
    QTest::newRow("a control name too long")
        << controls << QByteArray("\"DENSITY\"") << QByteArray("\"DENSITY\"")
        << QByteArray("\"DENSITIES\"") << QByteArray("1 to 8") << true;
    QTest::newRow("formatter beyond the table")
        << controls << QByteArray("\"SYNC B\"") << QByteArray(" 95 ") << QByteArray(" 96 ")
        << QByteArray("formatter 96") << true;
    QTest::newRow("the sample row's maximum")
        << controls << QByteArray("\"[SAMPLE]\"") << QByteArray("262000") << QByteArray("262001")
        << QByteArray("[SAMPLE]") << true;
    QTest::newRow("a two-word control without its mark")
        << layouts << QByteArray("G  3  24 - 19") << QByteArray("24 - 19") << QByteArray("24 19 19")
        << QByteArray("not followed by a continuation mark") << true;
    QTest::newRow("a mark without a two-word control")
        << layouts << QByteArray("G  4  30 31") << QByteArray("30 31") << QByteArray("30 -")
        << QByteArray("without a two-word parameter") << true;
    QTest::newRow("a two-word control at the last word")
        << layouts << QByteArray("G 59") << QByteArray("361 362") << QByteArray("361 24")
        << QByteArray("word 1 is the two-word control 24") << true;
    QTest::newRow("a sample mark without a point")
        << layouts << QByteArray("G 59") << QByteArray("361 362") << QByteArray("361 142")
        << QByteArray("[SAMPLE] mark without a two-word point") << true;
    QTest::newRow("a control that does not exist")
        << layouts << QByteArray("G 61") << QByteArray(" 382") << QByteArray(" 383")
        << QByteArray("does not exist") << true;
    QTest::newRow("group 55 with a control")
        << layouts << QByteArray("G 55") << QByteArray("G 55  -") << QByteArray("G 55  1")
        << QByteArray("only continuation marks") << true;
    QTest::newRow("a group shorter than its type")
        << layouts << QByteArray("G 59") << QByteArray("361 362") << QByteArray("361")
        << QByteArray("lists 1 words, type 65 uses 2") << true;
    QTest::newRow("a position beyond the words")
        << positions << QByteArray("P 65 ") << QByteArray(": 0 1") << QByteArray(": 0 1 2")
        << QByteArray("beyond its 2 words") << true;
    QTest::newRow("a position on a second word")
        << positions << QByteArray("P 7 ") << QByteArray(": 0 2") << QByteArray(": 1 2")
        << QByteArray("second word 1") << true;
    QTest::newRow("a word shown nowhere")
        << positions << QByteArray("P 66 ") << QByteArray("5 6") << QByteArray("5 -")
        << QByteArray("word 6 nowhere") << true;
    QTest::newRow("a type without positions")
        << positions << QByteArray("P 23 ") << QByteArray() << QByteArray()
        << QByteArray("type 23 has no positions row") << false;
    QTest::newRow("a default beyond its control")
        << defaults << QByteArray("\"REV TIME\"  23") << QByteArray("\"REV TIME\"  23")
        << QByteArray("\"REV TIME\"  84") << QByteArray("beyond 0 to 83") << true;
    QTest::newRow("a default naming the wrong control")
        << defaults << QByteArray("\"INI.DLY\"   200") << QByteArray("\"INI.DLY\"")
        << QByteArray("\"E/R DLY\"") << QByteArray("which is \"INI.DLY\"") << true;
    QTest::newRow("a default value missing")
        << defaults << QByteArray("\"SW A\"") << QByteArray("\"SW A\"      1") << QByteArray()
        << QByteArray("for word 6, which is \"SW A\"") << true;
    QTest::newRow("a second word given a value")
        << defaults << QByteArray("\"DELAY\"") << QByteArray("\"DELAY\"     5000")
        << QByteArray("\"DELAY\"     5000 \"DELAY\" 0") << QByteArray("names \"DELAY\" for word 2")
        << true;
    QTest::newRow("a default out of order")
        << defaults << QByteArray("D 49 ") << QByteArray("D 49 ") << QByteArray("D 50 ")
        << QByteArray("expected 49") << true;
    QTest::newRow("a default mix other than 100")
        << defaults << QByteArray("\"Tamber\"") << QByteArray(" 100") << QByteArray(" 90")
        << QByteArray("mix balance 90") << true;
    QTest::newRow("a title in capitals")
        << defaults << QByteArray("\"Tamber\"") << QByteArray("\"Tamber\"")
        << QByteArray("\"TAMBER\"") << QByteArray("mixed case") << true;
}

void tst_FxTables::generatorRejects()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replace);
    QFETCH(QByteArray, with);
    QFETCH(QByteArray, message);
    QFETCH(bool, atLine);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir source(QStringLiteral(FXTABLES_DATA));
    for (const QString& name : source.entryList({QStringLiteral("*.txt")}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), dir.filePath(name)));
    QList<QByteArray> lines = readAll(source.filePath(file)).split('\n');
    int changed = -1;
    for (int i = 0; i < lines.size() && changed < 0; ++i) {
        if (lines[i].startsWith('#') || !lines[i].contains(find))
            continue;
        if (replace.isEmpty()) {
            lines[i].clear();
        } else {
            QVERIFY2(lines[i].contains(replace), lines[i].constData());
            lines[i].replace(lines[i].indexOf(replace), replace.size(), with);
        }
        changed = i + 1;
    }
    QVERIFY2(changed > 0, find.constData());
    QFile out(dir.filePath(file));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join('\n'));
    out.close();

    QByteArray errors;
    QCOMPARE(runGenerator(dir.path(), &errors), 1);
    QVERIFY2(errors.contains(message), errors.constData());
    if (atLine)
        QVERIFY2(
            errors.contains(dir.filePath(file).toUtf8() + ':' + QByteArray::number(changed) + ':'),
            errors.constData());
}

QTEST_APPLESS_MAIN(tst_FxTables)
#include "tst_fxtables.moc"
