// The generator of the value texts' number tables: it writes the tables it is given and refuses
// any table that is short, too long or holds a number its type cannot.
#include "cmake/tests/TableScriptRun.h"

#include <QtTest>

// Runs the table generator as a separate script on the shipped number table, once unchanged and
// once per row with a single piece of text replaced. The unchanged table must give exit code 0 and
// the expected array declarations; each damaged one must give a positive code and no source at
// all.
class tst_FxNumberTables : public QObject
{
    Q_OBJECT

    // Runs the generator on the shipped table with one piece changed.
    int generate(const QByteArray& from, const QByteArray& to, QByteArray* source)
    {
        // The three macros have to expand to string literals, since QStringLiteral accepts nothing
        // else. Empty from and to leave the table as it is.
        return runTableScript(QStringLiteral(FX_CMAKE_COMMAND), QStringLiteral(FX_NUMBER_SCRIPT),
                              QStringLiteral(FX_NUMBER_TABLE), from, to, source);
    }

private slots:
    void shippedTable()
    {
        QByteArray source;
        QCOMPARE(generate({}, {}, &source), 0);
        QVERIFY(source.contains("const std::uint16_t revtim[84] = {3,4,5,"));
        QVERIFY(source.contains("const std::uint8_t fx_dyn_hld_dt[6][52] = {"));
        QVERIFY(source.contains("const std::uint16_t fx_dyn_decay[6][160] = {"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        // The numbers left are all valid, so only the count can give the error away; the next row
        // does the same with one too many.
        QTest::newRow("a number short") << QByteArray("    3 4 5 6") << QByteArray("    4 5 6");
        QTest::newRow("a number more") << QByteArray("    3 4 5 6") << QByteArray("    3 3 4 5 6");
        // 65535 is the largest 16-bit number, so 65536 is the first that must be refused. The
        // 8-bit row uses 256 likewise.
        QTest::newRow("beyond 16 bits")
            << QByteArray("    3 4 5 6") << QByteArray("    65536 4 5 6");
        // The table's header is part of the searched text, which ties the change to the 8-bit
        // table.
        QTest::newRow("beyond 8 bits") << QByteArray("table fx_dyn_hld_dt u8 6x52\n    3 ")
                                       << QByteArray("table fx_dyn_hld_dt u8 6x52\n    256 ");
        QTest::newRow("negative") << QByteArray("    3 4 5 6") << QByteArray("    -3 4 5 6");
        QTest::newRow("a stray word") << QByteArray("    3 4 5 6") << QByteArray("    3 4 x5 6");
        QTest::newRow("no end") << QByteArray("750\nend") << QByteArray("750\n");
        QTest::newRow("numbers outside")
            << QByteArray("\ntable revtim") << QByteArray("\n1\ntable revtim");
        QTest::newRow("unknown type")
            << QByteArray("table revtim u16") << QByteArray("table revtim s16");
    }
    void refused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QByteArray source;
        const int code = generate(from, to, &source);
        QVERIFY2(code > 0, qPrintable(QString::number(code)));
        // A refusal must not leave a partly written table behind.
        QVERIFY(source.isEmpty());
    }
};

QTEST_MAIN(tst_FxNumberTables)
#include "tst_fxnumbertables.moc"
