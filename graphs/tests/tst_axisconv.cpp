// The affine map of the reverb graph from curve points to widget pixels.
#include "graphs/AxisConv.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<float>)

class tst_AxisConv : public QObject
{
    Q_OBJECT

private slots:
    // A configuration (the nine arguments, along x or along y), a source point and where it
    // lands, worked out as u = (x - a1)/(a3 - a1), v = (y - a2)/(a4 - a2).
    void getPoint_data()
    {
        QTest::addColumn<bool>("alongX");
        QTest::addColumn<QList<float>>("axis");
        QTest::addColumn<QPointF>("source");
        QTest::addColumn<QPointF>("destination");
        const QList<float> slanted = {0, 0, 10, 10, 100, 200, 300, 250, 2};
        // Along y: source x runs from (100, 200) to (300, 250), a unit of y moves 2 down.
        QTest::newRow("y: the middle") << false << slanted << QPointF(5, 5) << QPointF(200, 226);
        QTest::newRow("y: the origin") << false << slanted << QPointF(0, 0) << QPointF(100, 200);
        QTest::newRow("y: the end of x") << false << slanted << QPointF(10, 0) << QPointF(300, 250);
        QTest::newRow("y: source y moves only in y")
            << false << slanted << QPointF(0, 10) << QPointF(100, 202);
        // Along x: source y runs from (100, 200) to (300, 250), a unit of x moves 2 right.
        QTest::newRow("x: the middle") << true << slanted << QPointF(5, 5) << QPointF(201, 225);
        QTest::newRow("x: the end of y") << true << slanted << QPointF(0, 10) << QPointF(300, 250);
        QTest::newRow("x: source x moves only in x")
            << true << slanted << QPointF(10, 0) << QPointF(102, 200);
        const QList<float> offset = {20, 10, 120, 60, 0, 100, 400, 100, -50};
        QTest::newRow("y: offset source, upward y")
            << false << offset << QPointF(70, 35) << QPointF(200, 75);
        QTest::newRow("y: outside the source rectangle")
            << false << offset << QPointF(170, 60) << QPointF(600, 50);
        QTest::newRow("x: offset source") << true << offset << QPointF(70, 35) << QPointF(175, 100);
    }
    void getPoint()
    {
        QFETCH(bool, alongX);
        QFETCH(QList<float>, axis);
        QFETCH(QPointF, source);
        QFETCH(QPointF, destination);
        const auto configure = [&](AxisConv& conv, bool integer) {
            const auto a = [&](int i) { return axis[i - 1]; };
            const auto n = [&](int i) { return int32_t(axis[i - 1]); };
            if (alongX && integer)
                conv.SetAxisX(n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9));
            else if (alongX)
                conv.SetAxisX(a(1), a(2), a(3), a(4), a(5), a(6), a(7), a(8), a(9));
            else if (integer)
                conv.SetAxisY(n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9));
            else
                conv.SetAxisY(a(1), a(2), a(3), a(4), a(5), a(6), a(7), a(8), a(9));
        };

        AxisConv floats{};
        configure(floats, false);
        float fx = float(source.x());
        float fy = float(source.y());
        floats.GetPoint(&fx, &fy);
        QCOMPARE(fx, float(destination.x()));
        QCOMPARE(fy, float(destination.y()));

        AxisConv integers{};
        configure(integers, true);
        int32_t ix = int32_t(source.x());
        int32_t iy = int32_t(source.y());
        integers.GetPoint(&ix, &iy);
        QCOMPARE(ix, int32_t(destination.x()));
        QCOMPARE(iy, int32_t(destination.y()));
    }

    // Each configuring call leaves the other cross term as the owner set it.
    void crossTermsLeftAlone()
    {
        AxisConv conv{};
        conv.m9 = 7;
        conv.SetAxisY(0, 0, 10, 10, 100, 200, 300, 250, 2);
        QCOMPARE(conv.m9, 7.0f);
        float x = 0;
        float y = 10;
        conv.GetPoint(&x, &y);
        QCOMPARE(x, 107.0f);
        QCOMPARE(y, 202.0f);

        conv = AxisConv{};
        conv.m8 = -3;
        conv.SetAxisX(0, 0, 10, 10, 100, 200, 300, 250, 2);
        QCOMPARE(conv.m8, -3.0f);
        x = 10;
        y = 0;
        conv.GetPoint(&x, &y);
        QCOMPARE(x, 102.0f);
        QCOMPARE(y, 197.0f);
    }

    // The integer form truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    void integerPointsTruncate_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("mappedX");
        QTest::addColumn<int>("mappedY");
        QTest::newRow("positive x, negative y") << 10 << 10 << 2 << -2;
        QTest::newRow("negative x, positive y") << -10 << -10 << -2 << 2;
        QTest::newRow("halfway along x") << 5 << 0 << 1 << 0;
    }
    void integerPointsTruncate()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, mappedX);
        QFETCH(int, mappedY);
        AxisConv conv{};
        conv.SetAxisY(0.f, 0.f, 10.f, 10.f, 0.f, 0.f, 2.9f, 0.f, -2.9f);
        int32_t px = x;
        int32_t py = y;
        conv.GetPoint(&px, &py);
        QCOMPARE(px, mappedX);
        QCOMPARE(py, mappedY);
    }
};

QTEST_APPLESS_MAIN(tst_AxisConv)
#include "tst_axisconv.moc"
