// The cell geometry of a patch matrix: cells 13 pixels square, a 1-pixel line inside each pair
// of columns and a 2-pixel line between pairs, a 2-pixel line between rows and a 4-pixel line
// after every fourth row; a pixel on a line belongs to the cell after it.
#include "widgets/CPatchCommon.h"

#include <QMetaEnum>
#include <QWidget>
#include <QtTest>

class tst_PatchCommon : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheDefaults_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("cursorColumn");
        QTest::newRow("input patch") << "cPatchMatrix1" << 0;
        QTest::newRow("insert left") << "cPatchMatrix3" << 0;
        // The right insert matrix shares its rows with the left one and starts without a
        // column cursor.
        QTest::newRow("insert right") << "cPatchMatrix4" << -1;
    }
    void startsWithTheDefaults()
    {
        QFETCH(QString, owner);
        QFETCH(int, cursorColumn);
        QWidget matrix;
        matrix.setObjectName(owner);
        const CPatchCommon c(&matrix);
        QCOMPARE(c.owner, &matrix);
        QCOMPARE(c.cellSize, 13);
        QCOMPARE(c.colTitleHeight, 100);
        QCOMPARE(c.rowTitle1Width, 60);
        QCOMPARE(c.rowTitle2Width, 100);
        QCOMPARE(c.cursorColumn, cursorColumn);
        QCOMPARE(c.cursorRow, 0);
        QCOMPARE(c.signalDirection, CPatchCommon::RowToCol);
        QVERIFY(c.disabledCells.empty());
        QCOMPARE(c.matrixWidth(), 0);
        QCOMPARE(c.matrixHeight(), 0);
    }

    void directionsHaveTheirNames()
    {
        const QMetaEnum e = QMetaEnum::fromType<CPatchCommon::ConnectDirection>();
        QCOMPARE(e.keyToValue("RowToCol"), 0);
        QCOMPARE(e.keyToValue("ColToRow"), 1);
        QCOMPARE(e.keyToValue("OneToOne"), 2);
    }

    void cellsAndLines_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("first") << 0 << 0 << 13 << 0 << 13;
        // One pixel inside the first pair of columns; two between rows.
        QTest::newRow("second") << 1 << 14 << 27 << 15 << 28;
        // Two pixels between pairs of columns.
        QTest::newRow("third") << 2 << 29 << 42 << 30 << 43;
        QTest::newRow("fourth") << 3 << 43 << 56 << 45 << 58;
        // Four pixels after the fourth row.
        QTest::newRow("fifth") << 4 << 58 << 71 << 62 << 75;
        QTest::newRow("ninth") << 8 << 116 << 129 << 124 << 137;
    }
    void cellsAndLines()
    {
        QFETCH(int, i);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        const CPatchCommon c(nullptr);
        QCOMPARE(c.cellLeft(i), left);
        QCOMPARE(c.cellRight(i), right);
        QCOMPARE(c.cellTop(i), top);
        QCOMPARE(c.cellBottom(i), bottom);
    }

    void pixelsFindTheirCell_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("origin") << 0 << 0 << 0;
        QTest::newRow("last pixel of the first cell") << 12 << 0 << 0;
        // The lines after the first cell belong to the second one.
        QTest::newRow("first line") << 13 << 1 << 1;
        QTest::newRow("second line pixel") << 14 << 1 << 1;
        QTest::newRow("between pairs") << 28 << 2 << 2;
        QTest::newRow("in the wide row gap") << 60 << 4 << 4;
        // Past the last of 4 columns and 4 rows: the count.
        QTest::newRow("past the end") << 200 << 4 << 4;
    }
    void pixelsFindTheirCell()
    {
        QFETCH(int, pixel);
        QFETCH(int, column);
        QFETCH(int, row);
        CPatchCommon c(nullptr);
        c.columnCount = 4;
        c.rowCount = 4;
        QCOMPARE(c.pixelToIndexX(pixel), column);
        QCOMPARE(c.pixelToIndexY(pixel), row);
    }

    void matrixAndTitleSizes_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one cell") << 1 << 1 << 13 << 13;
        // 66 cells, 33 single lines, 32 double ones; 60 cells, 14 wide gaps, 45 narrow ones.
        QTest::newRow("input patch") << 66 << 60 << 955 << 926;
        QTest::newRow("output patch") << 46 << 38 << 665 << 586;
        QTest::newRow("direct out") << 46 << 32 << 665 << 492;
    }
    void matrixAndTitleSizes()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, width);
        QFETCH(int, height);
        CPatchCommon c(nullptr);
        c.columnCount = columns;
        c.rowCount = rows;
        QCOMPARE(c.matrixWidth(), width);
        QCOMPARE(c.matrixHeight(), height);
        QCOMPARE(c.titleHeight(), 100 + 26 + 8);
        QCOMPARE(c.titleWidth(), 164);
    }

    void titleBands()
    {
        const CPatchCommon c(nullptr);
        QCOMPARE(c.colTitleTop(0), 2);
        QCOMPARE(c.colTitleBottom(0), 15);
        QCOMPARE(c.colTitleTop(1), 17);
        QCOMPARE(c.colTitleBottom(1), 30);
        QCOMPARE(c.colTitleTop(2), 32);
        QCOMPARE(c.colTitleBottom(2), 132);
        QCOMPARE(c.colTitleTop(3), 0);
        QCOMPARE(c.rowTitleLeft(0), 1);
        QCOMPARE(c.rowTitleRight(0), 61);
        QCOMPARE(c.rowTitleLeft(1), 62);
        QCOMPARE(c.rowTitleRight(1), 162);
        QCOMPARE(c.rowTitleRight(2), 0);
    }

    void disabledCellsTakeNoPatch()
    {
        CPatchCommon c(nullptr);
        c.columnCount = 10;
        c.rowCount = 10;
        c.disabledCells = {QPoint(3, 4), QPoint(4, 4)};
        QVERIFY(!c.isEnablePatch(3, 4));
        QVERIFY(!c.isEnablePatch(4, 4));
        QVERIFY(c.isEnablePatch(4, 3));
        QVERIFY(c.holdsCell(9, 9));
        QVERIFY(!c.holdsCell(10, 0));
        QVERIFY(!c.holdsCell(0, -1));
    }
};

QTEST_MAIN(tst_PatchCommon)
#include "tst_patchcommon.moc"
