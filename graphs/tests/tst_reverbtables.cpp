// The generator of the reverb shapes' tables: it writes the tables it is given and refuses any
// that is short, too long, holds a word that is no number or leaves a block open.
#include "cmake/tests/TableScriptRun.h"

#include <QtTest>

class tst_ReverbTables : public QObject
{
    Q_OBJECT

    // Runs the generator on the shipped table with one piece changed.
    int generate(const QByteArray& from, const QByteArray& to, QByteArray* source,
                 QByteArray* messages = nullptr)
    {
        return runTableScript(QStringLiteral(REVERB_CMAKE_COMMAND),
                              QStringLiteral(REVERB_TABLE_SCRIPT), QStringLiteral(REVERB_TABLE),
                              from, to, source, messages);
    }

private slots:
    void shippedTable()
    {
        QByteArray source;
        QCOMPARE(generate({}, {}, &source), 0);
        QVERIFY(source.contains("const float ReverbTimeTable[70] = {0.3f,0.4f,"));
        QVERIFY(source.contains(",25.0f,30.0f,};"));
        QVERIFY(source.contains("const AttackCurve HallAttackCurve = {8199, 2.593975};"));
        QVERIFY(source.contains("const ReleaseCurve RoomReleaseCurve[5] = {{24015, -2.44e-4},"));
        QVERIFY(source.contains("const ReverbTypeBase ReverbTypeBaseTable[3] = {{30, 26, 51},{19, "
                                "2, 26},{15, 25, 0},};"));
    }

    // Each row changes one piece and names the error the script must give for it.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("a time short") << QByteArray("    0.3 0.4 ") << QByteArray("    0.4 ")
                                      << QByteArray("table ReverbTimeTable has 69 entries, not 70");
        QTest::newRow("a time more") << QByteArray("    0.3 0.4 ") << QByteArray("    0.3 0.3 0.4 ")
                                     << QByteArray("table ReverbTimeTable has 71 entries, not 70");
        QTest::newRow("a stray word") << QByteArray("    0.3 0.4 ") << QByteArray("    0.3s 0.4 ")
                                      << QByteArray("\"0.3s\" is no number");
        QTest::newRow("a record short")
            << QByteArray("    24015 -2.44e-4\n") << QByteArray("")
            << QByteArray("table RoomReleaseCurve has 4 entries, not 5");
        QTest::newRow("a record without its rate")
            << QByteArray("    24015 -2.44e-4\n") << QByteArray("    24015\n")
            << QByteArray("a record is a start and a rate");
        QTest::newRow("a start that is no whole number")
            << QByteArray("    24015 -2.44e-4\n") << QByteArray("    24015.5 -2.44e-4\n")
            << QByteArray("\"24015.5 -2.44e-4\" is no record");
        QTest::newRow("an attack without its slope")
            << QByteArray("RoomAttackCurve 2808 8.55235") << QByteArray("RoomAttackCurve 2808")
            << QByteArray("an attack is a name, a length, a slope");
        // Only the last block can run to the end of the table: an end missing before another
        // line reads that line as the block's.
        QTest::newRow("a block still open at the end")
            << QByteArray("base plate  15         25                 0\n")
            << QByteArray("base plate  15         25                 0\nfloats Extra 1\n    1\n")
            << QByteArray("table Extra has no end");
        QTest::newRow("an end missing before the next block")
            << QByteArray("    20000\nend") << QByteArray("    20000\n")
            << QByteArray("\"attack\" is no number");
        QTest::newRow("types out of order")
            << QByteArray("base room   19") << QByteArray("base plate  19")
            << QByteArray("type plate where room belongs");
        QTest::newRow("a type missing")
            << QByteArray("base plate  15         25                 0") << QByteArray("")
            << QByteArray("the bases of hall;room;plate are not all there");
        QTest::newRow("an unknown block")
            << QByteArray("floats FilterCutoffTable") << QByteArray("doubles FilterCutoffTable")
            << QByteArray("\"doubles FilterCutoffTable 61\" is no block");
    }
    void refused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, error);
        QByteArray source;
        QByteArray messages;
        const int code = generate(from, to, &source, &messages);
        QVERIFY2(code > 0, qPrintable(QString::number(code)));
        QVERIFY(source.isEmpty());
        // The message may be wrapped over lines.
        QVERIFY2(messages.simplified().contains(error), messages.constData());
    }
};

QTEST_MAIN(tst_ReverbTables)
#include "tst_reverbtables.moc"
