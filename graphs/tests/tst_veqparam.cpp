// The vintage EQ's parameter scales between the console's integers and physical values, and the
// tables that tie console parameters to the response model's indices.
#include "graphs/VEQParam.h"

#include <cmath>
#include <limits>

#include <QtTest>

// Most checks here come in pairs: a slot ending in _data fills a table, and the slot of the same
// name runs once for each row. QFETCH finds a column by its name and type, so an addColumn line
// and the matching QFETCH line have to change together. An expected number is written as a
// literal, so an error in the scales cannot cancel itself out in the check.
class tst_VEQParam : public QObject
{
    Q_OBJECT

private:
    // Builds a scale as the graph would need it: the console ends come from the caller, the
    // physical ends from the model's own range table at an index of the wanted kind. Index 5 is a
    // gain (-18 to 18), 9 a Q (0.5 to 16), 3 a type (0 to 1) and 6 a frequency (16 to 20000). A
    // change to those table entries therefore moves the expected values below.
    static std::unique_ptr<VEQParam> scale(int kind, int consoleMin, int consoleMax)
    {
        const VEQParam::Range* range = nullptr;
        switch (kind) {
        case VEQParam::Linear:
            range = VEQParam::paramRange(5);
            break;
        case VEQParam::Logarithmic:
            range = VEQParam::paramRange(9);
            break;
        case VEQParam::Identity:
            range = VEQParam::paramRange(3);
            break;
        default:
            range = VEQParam::paramRange(6);
            break;
        }
        // The caller's console ends need not start at 0, which lets a row use 10 to 22 and show
        // that the lower end is subtracted before scaling.
        return VEQParam::createParam(kind, consoleMin, consoleMax, range->physicalMinimum,
                                     range->physicalMaximum);
    }

private slots:
    // Console value to physical value: a band gain 0 ... 72 over -18 ... 18 dB, a Q 0 ... 60
    // over 0.5 ... 16 (each 12 steps double it), a type, a frequency step (10^(1.2 + v/40) Hz).
    void toEffect_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("consoleMin");
        QTest::addColumn<int>("consoleMax");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("physical");
        const int lin = VEQParam::Linear;
        const int log = VEQParam::Logarithmic;
        const int id = VEQParam::Identity;
        const int tbl = VEQParam::FrequencyTable;
        QTest::newRow("gain at its bottom") << lin << 0 << 72 << 0 << -18.0f;
        QTest::newRow("gain in the middle") << lin << 0 << 72 << 36 << 0.0f;
        QTest::newRow("gain at its top") << lin << 0 << 72 << 72 << 18.0f;
        // A linear scale goes by the share of the console range: 12/72 of the 36 dB width is 6 dB,
        // and -18 + 6 = -12 dB.
        QTest::newRow("gain a sixth up") << lin << 0 << 72 << 12 << -12.0f;
        // The offset counts from the lower end: (16 - 10) / (22 - 10) is one half, which lands in
        // the middle of -18 to 18 dB.
        QTest::newRow("gain on an offset range") << lin << 10 << 22 << 16 << 0.0f;
        QTest::newRow("Q at its bottom") << log << 0 << 60 << 0 << 0.5f;
        QTest::newRow("Q at its top") << log << 0 << 60 << 60 << 16.0f;
        // The logarithmic scale multiplies by the ratio of its ends, 16 / 0.5 = 32, raised to the
        // share of the range. At 30 of 60 that is 0.5 x the square root of 32 = 2.828; at 12 of 60
        // it is 0.5 x 2 = 1.
        QTest::newRow("Q in the middle, the geometric mean") << log << 0 << 60 << 30 << 2.8284271f;
        QTest::newRow("Q a fifth up, doubled") << log << 0 << 60 << 12 << 1.0f;
        QTest::newRow("Q four fifths up") << log << 0 << 60 << 48 << 8.0f;
        QTest::newRow("type 0") << id << 0 << 1 << 0 << 0.0f;
        QTest::newRow("type 1") << id << 0 << 1 << 1 << 1.0f;
        // A table scale ignores the physical ends it was created with. They are 16 and 20000 Hz,
        // yet step 0 gives 10^1.2 = 15.85 Hz and step 136 gives 10^4.6 = 39811 Hz.
        QTest::newRow("frequency step 0") << tbl << 0 << 136 << 0 << 15.848932f;
        QTest::newRow("frequency step 32") << tbl << 0 << 136 << 32 << 100.0f;
        QTest::newRow("frequency step 72") << tbl << 0 << 136 << 72 << 1000.0f;
        QTest::newRow("frequency step 112") << tbl << 0 << 136 << 112 << 10000.0f;
        QTest::newRow("frequency step 124") << tbl << 0 << 136 << 124 << 19952.623f;
        QTest::newRow("frequency step 136") << tbl << 0 << 136 << 136 << 39810.717f;
        // Outside the table a step reads the nearest end.
        QTest::newRow("frequency step -1") << tbl << 0 << 136 << -1 << 15.848932f;
        QTest::newRow("frequency step 137") << tbl << 0 << 136 << 137 << 39810.717f;
    }
    void toEffect()
    {
        QFETCH(int, kind);
        QFETCH(int, consoleMin);
        QFETCH(int, consoleMax);
        QFETCH(int, value);
        QFETCH(float, physical);
        const auto param = scale(kind, consoleMin, consoleMax);
        // A failed QVERIFY leaves the slot at once, so a null scale is reported rather than
        // dereferenced below.
        QVERIFY(param);
        const float result = param->toEffect(value);
        // The tolerance is relative above 1 and absolute below it: about 0.04 Hz at 39810.717, but
        // 1e-6 at an expected 0, where a purely relative one would shrink to nothing. The message
        // prints nine digits, enough to tell two neighbouring floats apart.
        QVERIFY2(std::fabs(result - physical) <= 1e-6f * std::max(1.0f, std::fabs(physical)),
                 qPrintable(QString::number(result, 'g', 9)));
    }

    // Physical value to console value, truncated toward zero.
    void toMem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("consoleMin");
        QTest::addColumn<int>("consoleMax");
        QTest::addColumn<float>("physical");
        QTest::addColumn<int>("value");
        const int lin = VEQParam::Linear;
        const int log = VEQParam::Logarithmic;
        const int id = VEQParam::Identity;
        const int tbl = VEQParam::FrequencyTable;
        QTest::newRow("gain 0 dB") << lin << 0 << 72 << 0.0f << 36;
        QTest::newRow("gain -18 dB") << lin << 0 << 72 << -18.0f << 0;
        // The ends must come out as whole steps. Since the fraction is cut off, a result a hair
        // under 72 would already read 71.
        QTest::newRow("gain +18 dB") << lin << 0 << 72 << 18.0f << 72;
        // Each console step is 0.5 dB, so the step is (dB + 18) x 2: -11.9 gives 12.2 and is cut
        // to 12, while -12.1 gives 11.8 and is cut to 11, not rounded to 12.
        QTest::newRow("gain -11.9 dB, 12.2 steps") << lin << 0 << 72 << -11.9f << 12;
        QTest::newRow("gain -12.1 dB, 11.8 steps") << lin << 0 << 72 << -12.1f << 11;
        QTest::newRow("gain -18.2 dB, -0.4 steps toward zero") << lin << 0 << 72 << -18.2f << 0;
        QTest::newRow("gain on an offset range") << lin << 10 << 22 << 0.0f << 16;
        QTest::newRow("Q 0.5") << log << 0 << 60 << 0.5f << 0;
        QTest::newRow("Q 16") << log << 0 << 60 << 16.0f << 60;
        // The inverse of the Q scale is 12 x log2(Q / 0.5), as 12 steps double the Q. For 2.9 that
        // is 12 x log2(5.8) = 30.43, cut to 30.
        QTest::newRow("Q 2.9, 30.43 steps") << log << 0 << 60 << 2.9f << 30;
        QTest::newRow("Q 1.05, 12.84 steps") << log << 0 << 60 << 1.05f << 12;
        QTest::newRow("Q 8.1, 48.21 steps") << log << 0 << 60 << 8.1f << 48;
        QTest::newRow("type 1.9") << id << 0 << 1 << 1.9f << 1;
        // The identity scale cuts the fraction but does not clamp: -1 comes back although the
        // console range starts at 0.
        QTest::newRow("type -1.9") << id << 0 << 1 << -1.9f << -1;
        QTest::newRow("type 0") << id << 0 << 1 << 0.0f << 0;
        QTest::newRow("1000 Hz is step 72") << tbl << 0 << 136 << 1000.0f << 72;
        // The table scale does not truncate. It takes the first step whose frequency is not below
        // the one given, so 1000 Hz stays on step 72 and 1000.1 Hz moves to 73. In the same way 20
        // kHz lies above step 124 (19952.6 Hz) and gives 125.
        QTest::newRow("1000.1 Hz rounds up to step 73") << tbl << 0 << 136 << 1000.1f << 73;
        QTest::newRow("100 Hz is step 32") << tbl << 0 << 136 << 100.0f << 32;
        QTest::newRow("20 kHz, above step 124") << tbl << 0 << 136 << 20000.0f << 125;
        QTest::newRow("10 Hz, below the table") << tbl << 0 << 136 << 10.0f << 0;
        QTest::newRow("50 kHz, above the table") << tbl << 0 << 136 << 50000.0f << 136;
    }
    void toMem()
    {
        QFETCH(int, kind);
        QFETCH(int, consoleMin);
        QFETCH(int, consoleMax);
        QFETCH(float, physical);
        QFETCH(int, value);
        const auto param = scale(kind, consoleMin, consoleMax);
        QVERIFY(param);
        QCOMPARE(param->toMem(physical), value);
    }

    // Values no console range holds still give a number rather than an undefined conversion.
    void toMemOutsideTheIntegers()
    {
        // A result beyond 32 bits stops at the nearest integer limit: 1e12 dB would be about 2e12
        // steps. NaN has no nearest limit and becomes 0.
        const auto gain = scale(VEQParam::Linear, 0, 72);
        QCOMPARE(gain->toMem(1e12f), std::numeric_limits<int32_t>::max());
        QCOMPARE(gain->toMem(-1e12f), std::numeric_limits<int32_t>::min());
        QCOMPARE(gain->toMem(std::nanf("")), 0);
        // A physical range of no width divides by zero.
        const auto flat = VEQParam::createParam(VEQParam::Linear, 0, 10, 1, 1);
        // Here (2 - 1) / 0 is positive infinity, which is treated like any other value that is too
        // large.
        QCOMPARE(flat->toMem(2.0f), std::numeric_limits<int32_t>::max());
    }

    // The kinds are plain numbers instead of enumerators, which ties the number itself to a class.
    // Renumbering the enumeration would go unnoticed if these rows used its names.
    void createParam_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("className");
        QTest::newRow("linear") << 0 << "LinearVEQParam";
        QTest::newRow("logarithmic") << 1 << "LogVEQParam";
        QTest::newRow("identity") << 2 << "NullVEQParam";
        QTest::newRow("frequency table") << 3 << "FreqTblVEQParam";
        QTest::newRow("kind 4") << 4 << QString();
        QTest::newRow("kind -1") << -1 << QString();
    }
    // An unknown kind must give a null pointer. A dynamic_cast of null is null again, so no branch
    // is taken, made stays empty and equals the empty name of that row.
    void createParam()
    {
        QFETCH(int, kind);
        QFETCH(QString, className);
        const auto param = VEQParam::createParam(kind, 0, 10, 1, 2);
        QString made;
        if (dynamic_cast<LinearVEQParam*>(param.get()))
            made = "LinearVEQParam";
        else if (dynamic_cast<LogVEQParam*>(param.get()))
            made = "LogVEQParam";
        else if (dynamic_cast<NullVEQParam*>(param.get()))
            made = "NullVEQParam";
        else if (dynamic_cast<FreqTblVEQParam*>(param.get()))
            made = "FreqTblVEQParam";
        QCOMPARE(made, className);
        if (param) {
            QCOMPARE(param->consoleMinimum(), 0);
            QCOMPARE(param->consoleMaximum(), 10);
            QCOMPARE(param->physicalMinimum(), 1.0f);
            QCOMPARE(param->physicalMaximum(), 2.0f);
        }
    }

    // Console index (kEffectParam1 is 0) to the model's effect index and back, and the range
    // the model gives that index: the scale a console parameter gets.
    void consoleParameters_data()
    {
        // In these rows the console counts four parameters a band, so the third band's frequency
        // is 2 x 4 + 1 = 9. The model orders its bands differently: band 1 begins with its type at
        // 3, band 5 with its switch at 19. That is why a table joins the two instead of a formula.
        QTest::addColumn<int>("console");
        QTest::addColumn<int>("effect");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<int>("kind");
        QTest::newRow("band 1 type") << 0 << 3 << 0.0f << 1.0f << int(VEQParam::Identity);
        QTest::newRow("band 1 frequency")
            << 1 << 6 << 16.0f << 20000.0f << int(VEQParam::FrequencyTable);
        QTest::newRow("band 1 gain") << 2 << 5 << -18.0f << 18.0f << int(VEQParam::Linear);
        QTest::newRow("band 1 on") << 3 << 4 << 0.0f << 1.0f << int(VEQParam::Linear);
        QTest::newRow("band 2 Q") << 4 << 9 << 0.5f << 16.0f << int(VEQParam::Logarithmic);
        QTest::newRow("band 3 frequency")
            << 9 << 14 << 16.0f << 20000.0f << int(VEQParam::FrequencyTable);
        QTest::newRow("band 5 Q") << 16 << 21 << 0.5f << 16.0f << int(VEQParam::Logarithmic);
        QTest::newRow("band 5 on") << 19 << 19 << 0.0f << 1.0f << int(VEQParam::Linear);
        QTest::newRow("band 6 type") << 20 << 23 << 0.0f << 1.0f << int(VEQParam::Identity);
        QTest::newRow("band 6 gain") << 22 << 25 << -18.0f << 18.0f << int(VEQParam::Linear);
        QTest::newRow("input level") << 24 << 2 << -18.0f << 18.0f << int(VEQParam::Linear);
        QTest::newRow("output level") << 25 << 27 << -18.0f << 18.0f << int(VEQParam::Linear);
    }
    void consoleParameters()
    {
        QFETCH(int, console);
        QFETCH(int, effect);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(int, kind);
        // Both directions are checked on the same row, so a table edited on one side alone fails
        // here.
        QCOMPARE(VEQParam::memAPI2Effect(console), effect);
        QCOMPARE(VEQParam::effect2MemAPI(effect), console);
        const VEQParam::Range* range = VEQParam::paramRange(effect);
        QVERIFY(range);
        QCOMPARE(range->physicalMinimum, minimum);
        QCOMPARE(range->physicalMaximum, maximum);
        QCOMPARE(range->kind, kind);
    }

    // Effect indices no console parameter holds, and indices outside the tables.
    void unmappedIndices_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << 0 << 0.0f << 1.0f << int(VEQParam::Linear);
        QTest::newRow("29") << 29 << 16.0f << 20000.0f << int(VEQParam::Logarithmic);
        QTest::newRow("30") << 30 << 0.0f << 20.0f << int(VEQParam::Linear);
        QTest::newRow("31") << 31 << 0.0f << 0.1f << int(VEQParam::Linear);
        QTest::newRow("33") << 33 << -20.0f << 20.0f << int(VEQParam::Linear);
        QTest::newRow("36 the sampling rate")
            << 36 << 44100.0f << 96000.0f << int(VEQParam::Logarithmic);
        // Index 37 is the last one in the tables. Its range has no width, yet the pointer is
        // valid, unlike that for 38.
        QTest::newRow("37") << 37 << 0.0f << 0.0f << int(VEQParam::Linear);
    }
    void unmappedIndices()
    {
        QFETCH(int, effect);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(int, kind);
        QCOMPARE(VEQParam::effect2MemAPI(effect), -1);
        const VEQParam::Range* range = VEQParam::paramRange(effect);
        QVERIFY(range);
        QCOMPARE(range->physicalMinimum, minimum);
        QCOMPARE(range->physicalMaximum, maximum);
        QCOMPARE(range->kind, kind);
    }

    // Console indices run from 0 to 25 and effect indices from 0 to 37. An unknown console index
    // gives -1, and paramRange(-1) is null, so a chained lookup ends in a null that the caller can
    // test for.
    void outsideTheTables()
    {
        QCOMPARE(VEQParam::memAPI2Effect(-1), -1);
        QCOMPARE(VEQParam::memAPI2Effect(26), -1);
        QCOMPARE(VEQParam::effect2MemAPI(38), -1);
        QVERIFY(!VEQParam::paramRange(-1));
        QVERIFY(!VEQParam::paramRange(38));
    }

    // No two console parameters feed one effect index.
    void everyConsoleParameterComesBack()
    {
        // If two console parameters shared an effect index, the way back could return just one of
        // them, and the other would fail this comparison.
        for (int i = 0; i < VEQParam::kConsoleParameters; ++i)
            QCOMPARE(VEQParam::effect2MemAPI(VEQParam::memAPI2Effect(i)), i);
    }
};

QTEST_APPLESS_MAIN(tst_VEQParam)
#include "tst_veqparam.moc"
