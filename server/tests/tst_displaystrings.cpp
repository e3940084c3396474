/*
 * Checks, with data-driven QtTest slots, how numbered tables, formats and effect answers become
 * display text, and how numbered meter tables yield thresholds. A slot ending in _data fills typed
 * rows, and the slot of the same name without that ending runs once per row and fetches the
 * columns by name. The string-table slots cover one contract from several sides: the text at an
 * index, the entry count, the terminator, arrays shared under two numbers, and the choice of array
 * by sampling frequency. The later slots go through the format layer, which reads the same tables
 * for positive format numbers and computes text for small negative ones.
 */
#include "server/NS_DisplayStrings.h"
#include "server/NS_DisplayStringsFormat.h"

#include <QtTest>

#include <cstdint>
#include <vector>

using namespace NS_DisplayStrings;
using namespace NS_DisplayStringsFormat;

// The object holds no data of its own, so the slots do not depend on each other's results. QtTest
// finds them through the meta-object, which is why they must stay private slots and why a _data
// slot must keep the exact name of its partner.
class TestDisplayStrings : public QObject
{
    Q_OBJECT

private slots:
    // Rows sit where an index error would show: the first entries, the last ones and the first
    // index past the end. Past the end the expected text is the table's own fallback text, not an
    // empty string. Table 4 has 127 entries, so 126 gives "R63" while 127 gives "Table 4".
    void entries_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Cells are matched to columns by position, and QtTest checks only their types. Number, hz
        // and value are all int, so swapping two of them here would compile and run but test the
        // wrong entry.
        auto row = [](const char* name, int number, int hz, int value, const char* text) {
            QTest::newRow(name) << number << hz << value << QString::fromLatin1(text);
        };
        row("4 first", 4, 48000, 0, "L63");
        row("4 second", 4, 48000, 1, "L62");
        // Index 0 is L63, so the centre falls at 63 and the right side counts up from there: 125 -
        // 63 = 62 gives "R62".
        row("4 centre", 4, 48000, 63, "Center");
        row("4 R62", 4, 48000, 125, "R62");
        row("4 last", 4, 48000, 126, "R63");
        row("4 past end", 4, 48000, 127, "Table 4");
        // A negative index must take the same fallback as one past the end, so the lookup has to
        // check both bounds before it reads the array.
        row("4 negative", 4, 48000, -1, "Table 4");
        row("5 off", 5, 48000, 0, "-INF");
        row("5 bottom", 5, 48000, 1, "-138.0dB");
        row("5 second", 5, 48000, 2, "-135.0dB");
        row("5 below top", 5, 48000, 1022, "9.95dB");
        row("5 top", 5, 48000, 1023, "10.00dB");
        row("5 past end", 5, 48000, 1024, "Table 5");
        row("509 bottom", 509, 48000, 1, "-138.0dB");
        row("509 top", 509, 48000, 1023, "10.00dB");
        row("508 off", 508, 48000, 0, "-INF");
        // The first two of the 256 entries both read "-INF", so the first finite level is at index
        // 2 here, where table 5 already has it at index 1.
        row("508 off again", 508, 48000, 1, "-INF");
        row("508 first level", 508, 48000, 2, "-96.00dB");
        row("508 second level", 508, 48000, 3, "-90.00dB");
        row("508 below top", 508, 48000, 254, "9.79dB");
        row("508 top", 508, 48000, 255, "10.00dB");
        row("508 past end", 508, 48000, 256, "Table 5 8bits");
        row("15 off", 15, 48000, 0, "-INF");
        row("15 bottom", 15, 48000, 1, "-138.0dB");
        row("15 second", 15, 48000, 2, "-136.0dB");
        row("15 below top", 15, 48000, 1022, "-0.05dB");
        // This table is as long as table 5 but ends at 0.00dB where that one ends at 10.00dB. The
        // difference at 1023 is what lets the unit rows of the format test tell which of the two
        // was read.
        row("15 top", 15, 48000, 1023, "0.00dB");
        row("15 past end", 15, 48000, 1024, "s_tbl15_2");
        row("6 48k first", 6, 48000, 0, "0.02ms");
        row("6 48k second", 6, 48000, 1, "0.04ms");
        row("6 48k below end", 6, 48000, 214, "1.87s");
        row("6 48k last", 6, 48000, 215, "1.96s");
        // Number 6 stands for a different array at each sampling frequency. The fallback text
        // differs between those arrays, so the past-end rows show which one was picked: index 216
        // gives "s_tbl6_48_0" at 48000 and "s_tbl6_44_1" at 44100.
        row("6 48k past end", 6, 48000, 216, "s_tbl6_48_0");
        // The blank before the unit belongs to the stored text of the 44.1 kHz array, while the 48
        // kHz one has none. The comparison is exact, so spacing must be kept as it is.
        row("6 44.1k below end", 6, 44100, 214, "2.04 s");
        row("6 44.1k last", 6, 44100, 215, "2.13 s");
        row("6 44.1k past end", 6, 44100, 216, "s_tbl6_44_1");
        row("6 88.2k past end", 6, 88200, 216, "s_tbl6_88_2");
        row("6 96k past end", 6, 96000, 216, "s_tbl6_96_0");
        row("7 48k first", 7, 48000, 0, "5ms");
        row("7 48k second", 7, 48000, 1, "11ms");
        row("7 48k below end", 7, 48000, 158, "40.9s");
        row("7 48k last", 7, 48000, 159, "42.3s");
        row("7 48k past end", 7, 48000, 160, "s_tbl7_48_0");
        row("7 44.1k past end", 7, 44100, 160, "s_tbl7_44_1");
        row("7 88.2k past end", 7, 88200, 160, "s_tbl7_88_2");
        row("7 96k past end", 7, 96000, 160, "s_tbl7_96_0");
        row("8 first", 8, 48000, 0, "1:1");
        row("8 fourth", 8, 48000, 3, "1.5:1");
        row("8 20:1", 8, 48000, 14, "20:1");
        row("8 last", 8, 48000, 15, "INF:1");
        row("8 past end", 8, 48000, 16, "Table 8");
        row("9 first", 9, 48000, 0, "-18.0dB");
        row("9 second", 9, 48000, 1, "-17.9dB");
        row("9 below end", 9, 48000, 359, "17.9dB");
        row("9 last", 9, 48000, 360, "18.0dB");
        row("9 past end", 9, 48000, 361, "Table 9");
        // Table 90 starts 180 entries into table 9. Table 9 begins at -18.0dB and rises by 0.1dB,
        // so its index 180 is 0.0dB and becomes index 0 here; index 180 here is index 360 there,
        // 18.0dB.
        row("90 first", 90, 48000, 0, "0.0dB");
        row("90 last", 90, 48000, 180, "18.0dB");
        row("91 first", 91, 48000, 0, "-18.0dB");
        row("91 last", 91, 48000, 360, "18.0dB");
        row("11 first", 11, 48000, 0, "10.0");
        row("11 sixth", 11, 48000, 5, "5.6");
        row("11 LPF", 11, 48000, 43, "LPF");
        row("11 last", 11, 48000, 44, "HPF");
        row("11 past end", 11, 48000, 45, "Table 11");
        row("12 first", 12, 48000, 0, "16.0Hz");
        row("12 second", 12, 48000, 1, "17.0Hz");
        row("12 below end", 12, 48000, 126, "22.4kHz");
        row("12 last", 12, 48000, 127, "23.6kHz");
        // The trailing blank is part of the expected fallback text, so trimming it would fail the
        // row.
        row("12 past end", 12, 48000, 128, "Table 12 ");
        row("19 first", 19, 48000, 0, "NONE");
        row("19 AD1", 19, 48000, 1, "AD1");
        row("19 AD2", 19, 48000, 2, "AD2");
        row("19 below end", 19, 48000, 177, "AUX11");
        row("19 last", 19, 48000, 178, "AUX12");
        // An index far beyond the 179 entries must give the same fallback as the first one past
        // the end. The format test repeats this case through displayStringForValue.
        row("19 value 500", 19, 48000, 500, "Table 19");
        row("20 first", 20, 48000, 0, "NONE");
        row("20 AUX1", 20, 48000, 1, "AUX1");
        row("20 AUX2", 20, 48000, 2, "AUX2");
        row("20 below end", 20, 48000, 153, "FX8-1");
        row("20 last", 20, 48000, 154, "FX8-2");
        row("20 past end", 20, 48000, 155, "Table 20");
        // Paired as the console pairs its channels: CH1's insert, then CH17's, CH2's ...
        row("21 INSCH1", 21, 48000, 13, "INSCH1");
        row("21 INSCH17", 21, 48000, 14, "INSCH17");
        // The pairing puts INSCH1 at 13 and INSCH17 at 14, then moves two places per pair. The
        // sixteenth pair therefore ends at 13 + 2 * 15 + 1 = 44 with INSCH32, and INSCH33 follows
        // at 45.
        row("21 INSCH32", 21, 48000, 44, "INSCH32");
        row("21 INSCH33", 21, 48000, 45, "INSCH33");
        row("21 last", 21, 48000, 154, "FX8-2");
        row("21 past end", 21, 48000, 155, "Table 21");
        row("22 past end", 22, 48000, 155, "Table 22");
        row("23 INSCH17", 23, 48000, 14, "INSCH17");
        row("23 INSCH48", 23, 48000, 60, "INSCH48");
        row("23 INSCH73", 23, 48000, 62, "INSCH73");
        row("23 last", 23, 48000, 154, "FX8-2");
        row("23 past end", 23, 48000, 155, "Table 23");
        row("24 first", 24, 48000, 0, "NONE");
        row("24 S1-1", 24, 48000, 1, "S1-1");
        row("24 S1-2", 24, 48000, 2, "S1-2");
        row("24 below end", 24, 48000, 109, "2TD3L");
        row("24 last", 24, 48000, 110, "2TD3R");
        row("24 past end", 24, 48000, 111, "Table 24");
        row("2100 CH1", 2100, 48000, 1, "CH1");
        row("2100 CH3", 2100, 48000, 3, "CH3");
        row("2100 below end", 2100, 48000, 249, "FX8-1");
        row("2100 last", 2100, 48000, 250, "FX8-2");
        row("2100 past end", 2100, 48000, 251, "Table2100");
        row("2101 CH1", 2101, 48000, 1, "CH1");
        // Tables 2100, 2101 and 2103 have equal sizes and the same last entry, so only the order
        // near the start tells them apart. Index 2 is CH17 here and CH25 in 2103, while 2100 runs
        // straight on, with CH3 at index 3.
        row("2101 CH17", 2101, 48000, 2, "CH17");
        row("2101 CH2", 2101, 48000, 3, "CH2");
        row("2101 last", 2101, 48000, 250, "FX8-2");
        row("2101 past end", 2101, 48000, 251, "Table2101");
        row("2102 last", 2102, 48000, 250, "FX8-2");
        row("2102 past end", 2102, 48000, 251, "Table2102");
        row("2103 CH1", 2103, 48000, 1, "CH1");
        row("2103 CH25", 2103, 48000, 2, "CH25");
        row("2103 CH2", 2103, 48000, 3, "CH2");
        row("2103 last", 2103, 48000, 250, "FX8-2");
        row("2103 past end", 2103, 48000, 251, "Table2103");
        row("50 first", 50, 48000, 0, "CH1");
        row("50 second", 50, 48000, 1, "CH2");
        row("50 below end", 50, 48000, 56, "STEREO-L");
        row("50 last", 50, 48000, 57, "STEREO-R");
        row("50 past end", 50, 48000, 58, "Table50");
        row("51 CH1", 51, 48000, 0, "CH1");
        // Channels 16 apart alternate: CH1 and CH17 at 0 and 1, CH2 and CH18 at 2 and 3. An index
        // from table 50, where CH2 is at 1, therefore names another channel here.
        row("51 CH17", 51, 48000, 1, "CH17");
        row("51 CH2", 51, 48000, 2, "CH2");
        row("51 CH18", 51, 48000, 3, "CH18");
        row("51 past end", 51, 48000, 58, "Table51");
        row("37 first", 37, 48000, 0, "CH1");
        row("37 below end", 37, 48000, 72, "RMT-15");
        row("37 last", 37, 48000, 73, "RMT-16");
        row("37 past end", 37, 48000, 74, "Table37");
        row("38 first", 38, 48000, 0, "CH1");
        row("38 below end", 38, 48000, 80, "RMT1-15");
        row("38 last", 38, 48000, 81, "RMT1-16");
        row("38 past end", 38, 48000, 82, "Table37");
        row("39 first", 39, 48000, 0, "MTX1 L");
        row("39 second", 39, 48000, 1, "MTX1 R");
        row("39 below end", 39, 48000, 6, "MTX4 L");
        row("39 last", 39, 48000, 7, "MTX4 R");
        row("39 past end", 39, 48000, 8, "Table39");
        row("40 first", 40, 48000, 0, "GrpA");
        // Twelve entries run from A to T, so the letters are not consecutive and an index cannot
        // be turned into a group letter by adding it to 'A'; that would give L for 11.
        row("40 last", 40, 48000, 11, "GrpT");
        row("40 past end", 40, 48000, 12, "Table40");
        row("41 first", 41, 48000, 0, "GroupA");
        row("41 last", 41, 48000, 11, "GroupT");
        row("41 past end", 41, 48000, 12, "Table41");
        row("42 first", 42, 48000, 0, "ST1L");
        row("42 second", 42, 48000, 1, "ST1R");
        row("42 below end", 42, 48000, 6, "ST4L");
        row("42 last", 42, 48000, 7, "ST4R");
        row("42 past end", 42, 48000, 8, "Table42");
        row("130 first", 130, 48000, 0, "CH1");
        row("130 below end", 130, 48000, 38, "ST IN 4L");
        row("130 last", 130, 48000, 39, "ST IN 4R");
        row("130 past end", 130, 48000, 40, "Table130");
        row("131 CH17", 131, 48000, 1, "CH17");
        row("131 CH18", 131, 48000, 3, "CH18");
        row("131 past end", 131, 48000, 40, "Table131");
        row("138 first", 138, 48000, 0, "CH1");
        row("138 last", 138, 48000, 55, "CH56");
        row("138 past end", 138, 48000, 56, "Table138");
        row("148 first", 148, 48000, 0, "BUS 1");
        row("148 below end", 148, 48000, 26, "CR L");
        row("148 last", 148, 48000, 27, "CR R");
        row("148 past end", 148, 48000, 28, "Table148");
        // Entry 0 is "Self", so the channels start at 1. Tables 1000 to 1002 differ in the channel
        // found at index 1: CH1, CH13 and CH25. Table 1002 is also four entries shorter, which
        // moves AUX8 from 20 to 16.
        row("1000 Self", 1000, 48000, 0, "Self");
        row("1000 CH1", 1000, 48000, 1, "CH1");
        row("1000 CH2", 1000, 48000, 2, "CH2");
        row("1000 AUX7", 1000, 48000, 19, "AUX7");
        row("1000 AUX8", 1000, 48000, 20, "AUX8");
        row("1000 past end", 1000, 48000, 21, "Table 1000");
        row("1001 CH13", 1001, 48000, 1, "CH13");
        row("1001 CH14", 1001, 48000, 2, "CH14");
        row("1001 AUX8", 1001, 48000, 20, "AUX8");
        row("1002 Self", 1002, 48000, 0, "Self");
        row("1002 CH25", 1002, 48000, 1, "CH25");
        row("1002 CH26", 1002, 48000, 2, "CH26");
        row("1002 AUX7", 1002, 48000, 15, "AUX7");
        row("1002 AUX8", 1002, 48000, 16, "AUX8");
        row("1002 past end", 1002, 48000, 17, "Table 1002");
        row("1010 CH1", 1010, 48000, 1, "CH1");
        row("1010 CH17", 1010, 48000, 2, "CH17");
        row("1010 AUX8", 1010, 48000, 20, "AUX8");
        row("1011 CH7", 1011, 48000, 1, "CH7");
        // In the 1010 to 1012 group each checked pair is 16 channels apart, here CH7 and CH23,
        // whereas 1000 to 1002 list neighbouring channels one after the other.
        row("1011 CH23", 1011, 48000, 2, "CH23");
        row("1012 CH13", 1012, 48000, 1, "CH13");
        row("1012 CH29", 1012, 48000, 2, "CH29");
        row("1012 AUX8", 1012, 48000, 16, "AUX8");
        row("1012 past end", 1012, 48000, 17, "Table 1012");
        // From table 140 on the entries are semicolon-separated records rather than finished
        // labels. They are compared byte for byte, tabs included, because the lookup must hand
        // them over unparsed.
        row("140 first", 140, 48000, 0,
            "CH;32;NUM;\t\t00;FEkInputChannelName/kChannelNameLong1;16;1");
        row("140 last", 140, 48000, 5, "CAS SOLO;2;LR");
        row("140 past end", 140, 48000, 6, "Table140");
        row("141 past end", 141, 48000, 7, "Table141");
        row("143 last", 143, 48000, 3,
            "STEREO-;2;LR;\t00;FEkStereoOutModuleName/kStOutModuleNameLong1;16;0");
        row("144 past end", 144, 48000, 1, "Table144");
        // The %n must come back literally: the table lookup does not fill in a number.
        row("150 second", 150, 48000, 1, "ADAT;8;NUM;ADAT IN %n");
        row("150 past end", 150, 48000, 9, "Table150");
        row("154 first", 154, 48000, 0, "ADAT;8;NUM;ADAT OUT %n");
        row("152 fourth", 152, 48000, 3, "FX1;2;NUM;Effect1 IN %n");
        row("152 past end", 152, 48000, 9, "Table152");
        row("153 past end", 153, 48000, 9, "Table153");
        row("160 last", 160, 48000, 16, "TRANS;32;0;8;256;-16");
        row("160 past end", 160, 48000, 17, "Table160");
        row("161 last", 161, 48000, 9, "BLANK;24;18;16;20");
        row("162 last", 162, 48000, 16, "MASK;48;156;6;256");
        row("163 first", 163, 48000, 0, "00;32;FEkChannelInsertInput/kChannelInsert;0;0");
        row("164 last", 164, 48000, 5, "TRANS;16;0;8;256;-16");
        row("164 past end", 164, 48000, 6, "Table164");
    }
    // The lookup takes the value before the frequency, while the rows hold the frequency first, so
    // the fetched names matter more here than the column order.
    void entries()
    {
        QFETCH(int, number);
        QFETCH(int, hz);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromLatin1(tableEntry(number, value, hz)), text);
    }

    void sizes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("size");
        // Each pair is a table number and its count of real entries. The terminating null and the
        // string after it are not counted, so the last valid index is the size less one.
        const int sizes[][2] = {
            {4, 127},    {5, 1024},   {509, 1024}, {508, 256},  {15, 1024},  {8, 16},
            {9, 361},    {90, 181},   {91, 361},   {11, 45},    {12, 128},   {19, 179},
            {20, 155},   {21, 155},   {22, 155},   {23, 155},   {24, 111},   {2100, 251},
            {2101, 251}, {2102, 251}, {2103, 251}, {50, 58},    {51, 58},    {37, 74},
            {38, 82},    {39, 8},     {40, 12},    {41, 12},    {42, 8},     {130, 40},
            {131, 40},   {138, 56},   {148, 28},   {1000, 21},  {1001, 21},  {1002, 17},
            {1010, 21},  {1011, 21},  {1012, 17},  {140, 6},    {141, 7},    {142, 4},
            {143, 4},    {144, 1},    {150, 9},    {151, 5},    {152, 9},    {153, 9},
            {154, 5},    {160, 17},   {161, 10},   {162, 17},   {163, 12},   {164, 6},
            {6441, 216}, {6480, 216}, {6882, 216}, {6960, 216}, {7441, 160}, {7480, 160},
            {7882, 160}, {7960, 160}};
        // These rows all run at 48000, including the numbers that already name one frequency's
        // array, such as 6441. Numbers 6 and 7 need a frequency to resolve, so they get rows of
        // their own below.
        for (const auto& s : sizes)
            QTest::newRow(qPrintable(QString::number(s[0]))) << s[0] << 48000 << s[1];
        QTest::newRow("6 at 44.1k") << 6 << 44100 << 216;
        QTest::newRow("7 at 96k") << 7 << 96000 << 160;
        // A number that names no table has no entries.
        QTest::newRow("unregistered 3") << 3 << 48000 << 0;
        QTest::newRow("unregistered -50") << -50 << 48000 << 0;
        // A frequency with no array of its own gives an empty table instead of falling back to 48
        // kHz. Only 0 is expected to read as 48 kHz, as the frequencyStep rows show.
        QTest::newRow("6 at an unknown frequency") << 6 << 32000 << 0;
    }
    void sizes()
    {
        QFETCH(int, number);
        QFETCH(int, hz);
        QFETCH(int, size);
        QCOMPARE(maxStringIndex(number, hz), size);
        // Counted once; the second answer comes from the cache and must agree.
        QCOMPARE(maxStringIndex(number, hz), size);
        // Both counts have been compared by now, and a failed QCOMPARE leaves the slot, so the
        // reads below use a confirmed size. They check the layout: entries, one null, then one
        // more string. For table 39 that means entries 0 to 7, null at 8 and a string at 9. An
        // unregistered number must have the same layout with size 0.
        const char* const* table = stringTable(number, hz);
        QVERIFY(table);
        QVERIFY(table[size] == nullptr);
        QVERIFY(table[size + 1] != nullptr);
    }

    void sharedTables_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("hzA");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("offset");
        QTest::newRow("5 and 509") << 5 << 48000 << 509 << 0;
        QTest::newRow("91 is 9") << 91 << 48000 << 9 << 0;
        // The offset counts entries, not bytes, because it is added to a pointer to strings.
        QTest::newRow("90 is the upper half of 9") << 90 << 48000 << 9 << 180;
        QTest::newRow("143 is 142") << 143 << 48000 << 142 << 0;
        QTest::newRow("154 is 151") << 154 << 48000 << 151 << 0;
        QTest::newRow("6 at 96 kHz is 6960") << 6 << 96000 << 6960 << 0;
        QTest::newRow("6 at 44.1 kHz is 6441") << 6 << 44100 << 6441 << 0;
        QTest::newRow("6 at 88.2 kHz is 6882") << 6 << 88200 << 6882 << 0;
        QTest::newRow("6 at 48 kHz is 6480") << 6 << 48000 << 6480 << 0;
        QTest::newRow("7 at 44.1 kHz is 7441") << 7 << 44100 << 7441 << 0;
        QTest::newRow("7 at 48 kHz is 7480") << 7 << 48000 << 7480 << 0;
        QTest::newRow("7 at 88.2 kHz is 7882") << 7 << 88200 << 7882 << 0;
        QTest::newRow("7 at 96 kHz is 7960") << 7 << 96000 << 7960 << 0;
    }
    void sharedTables()
    {
        QFETCH(int, a);
        QFETCH(int, hzA);
        QFETCH(int, b);
        QFETCH(int, offset);
        // Pointers are compared, not texts, so a copied table with equal contents would fail. The
        // right-hand numbers each name one fixed array, so no frequency is passed for them.
        QCOMPARE(stringTable(a, hzA), stringTable(b) + offset);
    }

    void frequencyStep_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("resolved");
        QTest::newRow("6 at 44.1") << 6 << 44100 << 6441;
        QTest::newRow("6 at 96") << 6 << 96000 << 6960;
        QTest::newRow("7 at 88.2") << 7 << 88200 << 7882;
        QTest::newRow("7 at 48") << 7 << 48000 << 7480;
        QTest::newRow("other numbers unchanged") << 19 << 96000 << 19;
        // In these rows a resolved number equals the table number times 1000 plus the frequency
        // divided by 100: 7 at 88200 gives 7000 + 882 = 7882. A frequency of 0 breaks that pattern
        // and takes the 48 kHz number.
        QTest::newRow("no frequency reads as 48") << 6 << 0 << 6480;
    }
    void frequencyStep()
    {
        QFETCH(int, number);
        QFETCH(int, hz);
        QFETCH(int, resolved);
        QCOMPARE(resolveTableNumber(number, hz), resolved);
    }

    // An unknown number gives a valid pointer to an empty list, not a null pointer, so a loop that
    // runs up to the terminator needs no separate test. The text comparison accepts a null and an
    // empty string alike, since Qt treats the two as equal.
    void unregisteredTable()
    {
        QVERIFY(!isRegisteredTable(3));
        const char* const* table = stringTable(3);
        QVERIFY(table);
        QVERIFY(table[0] == nullptr);
        QCOMPARE(QString::fromLatin1(tableEntry(3, 1)), QString());
    }

    void meters_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("first");
        QTest::newRow("s_meter_values") << 1 << 99 << QList<int>{132, 149, 167, 187};
        // An empty list means no leading thresholds are compared for that meter; its count and the
        // rising order are still checked.
        QTest::newRow("s_grmeter_values") << 2 << 99 << QList<int>{};
        // Meter numbers are separate from string table numbers: 11 and 12 exist in both sets and
        // name unrelated data.
        QTest::newRow("s_db48gr") << 11 << 13 << QList<int>{3331, 3586, 3756};
        QTest::newRow("s_db48") << 12 << 13 << QList<int>{2052, 2563, 2819};
        QTest::newRow("s_db72") << 32 << 33 << QList<int>{};
        QTest::newRow("s_tblSSCompVUGR") << 1100 << 41 << QList<int>{2595, 2765, 2893};
        QTest::newRow("s_tblSSCompVULvl") << 1101 << 52 << QList<int>{2339, 2510, 2638};
        QTest::newRow("s_tblDbxLvl") << 1110 << 20 << QList<int>{1797, 1905, 2052};
        QTest::newRow("s_tblReelhausLvl") << 1120 << 18 << QList<int>{};
        QTest::newRow("s_tblReelhausVULvl") << 1121 << 60 << QList<int>{};
        QTest::newRow("s_tblVeqLvl") << 1130 << 12 << QList<int>{};
        QTest::newRow("s_tblRevLvl") << 1140 << 51 << QList<int>{};
    }
    void meters()
    {
        QFETCH(int, number);
        QFETCH(int, count);
        QFETCH(QList<int>, first);
        // No row expects -1, so a lookup that left the output untouched would fail the comparison
        // below.
        int maxIndex = -1;
        const std::uint16_t* values = meterTable(number, maxIndex);
        QVERIFY(values);
        // The function reports the last index, not the count: 13 thresholds give 12. This check
        // must come before the loops, which rely on that index to stay inside the array.
        QCOMPARE(maxIndex, count - 1);
        for (int i = 0; i < first.size(); ++i)
            QCOMPARE(int(values[i]), first[i]);
        // Thresholds rise, or a meter would light segments out of order.
        for (int i = 1; i <= maxIndex; ++i)
            QVERIFY2(values[i] > values[i - 1], qPrintable(QString::number(i)));
    }

    void unregisteredMeter_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("negative") << -1;
        // Number 19 names a string table but no meter, so this row catches a lookup that consults
        // the wrong set.
        QTest::newRow("string table number") << 19;
    }
    void unregisteredMeter()
    {
        QFETCH(int, number);
        // The 7 is there to be overwritten: on failure the function must set the index to 0 as
        // well as return null.
        int maxIndex = 7;
        QVERIFY(meterTable(number, maxIndex) == nullptr);
        QCOMPARE(maxIndex, 0);
    }

    // A positive format is a table number, and the small negative ones choose a computed text.
    // Those rows pair a raw value with its scaled form, such as -125 tenths giving "-12.5dB" for
    // format -1.
    void formats_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("hz");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, int unit, int format, int value, int flags, int hz,
                      const char* text) {
            QTest::newRow(name) << unit << format << value << flags << hz
                                << QString::fromLatin1(text);
        };
        row("table 19 value 500", 0, 19, 500, 0, 48000, "Table 19");
        row("hard knee", 0, -3, 0, 1, 48000, "HARD");
        row("knee with flag", 0, -3, 3, 1, 48000, "3");
        // With format -3 the flag changes the meaning of the same value: 0 reads "HARD" with it
        // and "1dB" without it. With the flag set, 3 reads "3", with no unit.
        row("knee 0 without flag", 0, -3, 0, 0, 48000, "1dB");
        row("tenths of dB", 0, -1, -125, 0, 48000, "-12.5dB");
        row("tenths of dB zero", 0, -1, 0, 0, 48000, "0.0dB");
        row("integer", 0, -10, -42, 0, 48000, "-42");
        row("tenths", 0, -9, 125, 0, 48000, "12.5");
        row("percent positive", 0, -8, 5, 0, 48000, "+5%");
        // Only values above zero get a plus sign, so zero must read "0%" and not "+0%".
        row("percent zero", 0, -8, 0, 0, 48000, "0%");
        row("percent negative", 0, -5, -3, 0, 48000, "-3%");
        row("samples to ms", 0, -7, 480, 0, 48000, "10.0ms");
        // The sample count is divided by the frequency: 480 samples last 480 * 1000 / 48000 =
        // 10.0ms, and half of that at 96000.
        row("samples to ms 96k", 0, -7, 480, 0, 96000, "5.0ms");
        row("per tenth kHz", 0, -6, 48, 0, 48000, "10.0");
        row("whole dB", 0, -4, -6, 0, 48000, "-6dB");
        row("milliseconds", 0, -2, 20, 0, 48000, "20ms");
        row("unit 45 fader reads 15", 45, 5, 1023, 0, 48000, "0.00dB");
        // For this unit table 5 is replaced by table 15 as a whole, so an index past the end gives
        // the fallback of 15 too. The neighbouring rows set the limits of the rule: units 40 and
        // 57 are replaced, 39 and 58 are not.
        row("unit 45 fader 15 fallback", 45, 5, 1024, 0, 48000, "s_tbl15_2");
        row("unit 40 fader reads 15", 40, 5, 1023, 0, 48000, "0.00dB");
        row("unit 57 fader reads 15", 57, 5, 1023, 0, 48000, "0.00dB");
        row("unit 39 fader reads 5", 39, 5, 1023, 0, 48000, "10.00dB");
        row("unit 58 fader reads 5", 58, 5, 1023, 0, 48000, "10.00dB");
        // Table 509 is the same array as table 5, yet it is not replaced for this unit. The rule
        // depends on the format number, not on the array behind it.
        row("unit 45 table 509 unchanged", 45, 509, 1023, 0, 48000, "10.00dB");
        row("table 6 at 96k", 0, 6, 216, 0, 96000, "s_tbl6_96_0");
        row("unregistered table", 0, 3, 1, 0, 48000, "");
    }
    void formats()
    {
        QFETCH(int, unit);
        QFETCH(int, format);
        QFETCH(int, value);
        QFETCH(int, flags);
        QFETCH(int, hz);
        QFETCH(QString, text);
        // The flags travel through the row as int, to match the column type, and are cast only for
        // the call.
        QCOMPARE(displayStringForValue(unit, format, value, (unsigned long)flags, hz), text);
    }

    // Effect positions are encoded in two ranges. From -101 downwards the position is -101 minus
    // the format, so -167 gives 66; from 4096 upwards it is the format minus 4096, so 0x1042, or
    // 4162, also gives 66. Format -100 counts as an effect format but has position -1, while -99
    // and 4095 lie just outside both ranges.
    void effectFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("effect");
        QTest::addColumn<int>("position");
        QTest::newRow("-101 is position 0") << -101 << true << 0;
        QTest::newRow("-167 is position 66") << -167 << true << 66;
        QTest::newRow("-100 names no position") << -100 << true << -1;
        QTest::newRow("-99 is a table") << -99 << false << -1;
        QTest::newRow("4095 is a table") << 4095 << false << -1;
        QTest::newRow("4096 is position 0") << 4096 << true << 0;
        QTest::newRow("0x1042 is position 66") << 0x1042 << true << 66;
    }
    void effectFormats()
    {
        QFETCH(int, format);
        QFETCH(bool, effect);
        QFETCH(int, position);
        QCOMPARE(isEffectFormat(format), effect);
        QCOMPARE(effectPosition(format), position);
        // A format that belongs to an effect must give no text here, because its text depends on
        // an answer from the effect; effectValueText below turns that answer into text.
        if (effect)
            QCOMPARE(displayStringForValue(0, format, 0, 0), QString());
    }

    // The special constant stands for the unit passed as second argument, so it gives 3. An
    // explicit unit comes back as it is, and the second argument is ignored.
    void effectUnits()
    {
        QCOMPARE(effectUnit(kSelectedEffectUnit, 3), 3);
        QCOMPARE(effectUnit(1, 3), 1);
    }

    void effectAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        // Bits 5, 6 and 7 of the answer select a picture with base 0, 100 or 200. The value is
        // added to the base and padded to three digits: 0x40 with value 5 gives "105.png". The
        // name is expected as text and as picture, and the answer text "x" is ignored.
        QTest::newRow("picture base 0") << 0x20 << "x" << 3 << 5 << "005.png"
                                        << "005.png";
        QTest::newRow("picture base 100") << 0x40 << "x" << 3 << 5 << "105.png"
                                          << "105.png";
        QTest::newRow("picture base 200") << 0x80 << "x" << 3 << 5 << "205.png"
                                          << "205.png";
        QTest::newRow("bit 6 wins over 7") << 0xC0 << "x" << 3 << 5 << "105.png"
                                           << "105.png";
        // Answer 1 means the text itself is used, with blanks trimmed at both ends and inner runs
        // reduced to one. At position 66 the unit " BPM" is added after that clean-up, so " 120 "
        // gives "120 BPM".
        QTest::newRow("text") << 1 << "  12.0   ms " << 3 << 0 << "12.0 ms"
                              << "";
        QTest::newRow("tempo") << 1 << "120" << 66 << 0 << "120 BPM"
                               << "";
        QTest::newRow("tempo with blanks") << 1 << " 120 " << 66 << 0 << "120 BPM"
                                           << "";
        QTest::newRow("no text") << 0 << "x" << 3 << 0 << "INF"
                                 << "";
        // An answer that is neither a picture nor 1 shows "INF" whatever text came with it, just
        // as answer 0 does.
        QTest::newRow("other answer") << 2 << "x" << 3 << 0 << "INF"
                                      << "";
    }
    void effectAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, answerText);
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, picture);
        const EffectText out = effectValueText(answer, answerText, position, value);
        QCOMPARE(out.text, text);
        // The picture name is checked for text answers too: it must stay empty there, since it is
        // what tells a picture from plain text.
        QCOMPARE(out.pictureName, picture);
    }
};

// The guiless main creates only a QCoreApplication, so the test runs without a display; it would
// not do if a slot began to use widgets. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDisplayStrings)
#include "tst_displaystrings.moc"
