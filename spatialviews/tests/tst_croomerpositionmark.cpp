// The store of the early-reflection position marks: what a mark holds after stores and clears,
// the reads outside the ten marks, and the signal every change sends.
#include "spatialviews/CRoomERPositionMark.h"

#include <QSignalSpy>
#include <QtTest>

class tst_CRoomERPositionMark : public QObject
{
    Q_OBJECT

private slots:
    void freshStoreIsEmpty()
    {
        CRoomERPositionMark store;
        for (int m = 0; m < 10; ++m)
            QCOMPARE(store.getMarkCount(m), 0);
    }

    void storesInOrderUpToFive()
    {
        CRoomERPositionMark store;
        QSignalSpy changed(&store, &CRoomERPositionMark::markChanged);
        const int lr[] = {0, 126, 63, 10, 99, 7};
        const int fr[] = {126, 0, 63, 88, 1, 7};
        for (int k = 0; k < 6; ++k)
            store.setMark(4, lr[k], fr[k]);
        QCOMPARE(store.getMarkCount(4), 5);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(store.getMarkLR(4, k), lr[k]);
            QCOMPARE(store.getMarkFR(4, k), fr[k]);
        }
        // The sixth stored nothing but was still told.
        QCOMPARE(changed.count(), 6);
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.at(0).toInt(), 4);
        // The other marks were not touched.
        QCOMPARE(store.getMarkCount(3), 0);
        QCOMPARE(store.getMarkCount(5), 0);
    }

    void clearEmptiesAndTells()
    {
        CRoomERPositionMark store;
        store.setMark(9, 1, 2);
        store.setMark(0, 3, 4);
        QSignalSpy changed(&store, &CRoomERPositionMark::markChanged);
        store.clearMark(9);
        QCOMPARE(store.getMarkCount(9), 0);
        QCOMPARE(store.getMarkCount(0), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 9);
        // Stored again after a clear, the mark starts from its first position.
        store.setMark(9, 50, 60);
        QCOMPARE(store.getMarkCount(9), 1);
        QCOMPARE(store.getMarkLR(9, 0), 50);
        QCOMPARE(store.getMarkFR(9, 0), 60);
    }

    void outsideTheTenMarks_data()
    {
        QTest::addColumn<int>("mark");
        QTest::newRow("10") << 10;
        QTest::newRow("-1") << -1;
        QTest::newRow("1000") << 1000;
    }
    void outsideTheTenMarks()
    {
        QFETCH(int, mark);
        CRoomERPositionMark store;
        QSignalSpy changed(&store, &CRoomERPositionMark::markChanged);
        store.setMark(mark, 5, 5);
        store.clearMark(mark);
        QCOMPARE(store.getMarkCount(mark), 0);
        QCOMPARE(store.getMarkLR(mark, 0), -1);
        QCOMPARE(store.getMarkFR(mark, 0), -1);
        // Still told both times, with the mark as given.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), mark);
        for (int m = 0; m < 10; ++m)
            QCOMPARE(store.getMarkCount(m), 0);
    }

    void sharedIsOneStore()
    {
        CRoomERPositionMark& a = CRoomERPositionMark::shared();
        CRoomERPositionMark& b = CRoomERPositionMark::shared();
        QCOMPARE(&a, &b);
        a.clearMark(2);
        a.setMark(2, 12, 34);
        QCOMPARE(b.getMarkCount(2), 1);
        QCOMPARE(b.getMarkLR(2, 0), 12);
        a.clearMark(2);
    }
};

QTEST_MAIN(tst_CRoomERPositionMark)
#include "tst_croomerpositionmark.moc"
