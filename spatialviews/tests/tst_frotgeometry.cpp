// The field rotation's shared geometry on hand-worked values: the shape factors, the quarter
// tables against the arc-length rule that defines them, the degree conversion in every quadrant
// and the ellipse direction points.
#include "spatialviews/FrotGeometry.h"

#include <QtTest>

#include <cmath>

// Checks table entries, converted degrees and direction points against values computed apart from
// the code under test. Qt Test calls each private slot as a test of its own, and a slot with a
// `_data` twin runs once for each row that twin adds, the two being paired by name alone. The
// table tests come first because DegreeConvert is then checked with numbers read from those same
// tables, and the last slots turn to ellipseDirectionPoint. The slots share only constants, so any
// of them can run alone or in another order.
class tst_FrotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void quarterTablesKeepTheirShape();
    void quarterTablesFollowTheArcLength();
    void tellingEntries_data();
    void tellingEntries();
    void degreeConvert_data();
    void degreeConvert();
    void circleRowIsTheIdentity();
    void lengthTableMirrorsTheUpperLeftQuadrant();
    void outOfRangeComesBackUnchanged();
    void angleAfterLengthReturnsTheColumn();
    void ellipseDirectionPoint_data();
    void ellipseDirectionPoint();
    void directionPointsLieOnTheEllipse();
    void horizontalAxisEnds();
};

namespace {

// Arc length along the ellipse x = a sin p, y = b cos p from the top (p = 0) to p, by Simpson's
// rule: an integration of its own, so the tables are checked against the rule, not themselves.
double arcLength(double a, double b, double p)
{
    // Simpson's rule needs an even number of strips: with an odd n the 4, 2, 4 weights would no
    // longer end on a 4 before the last point.
    const int n = 2000;
    const double h = p / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = i * h;
        // The length of the derivative (a cos p, -b sin p), which is what has to be summed up to
        // get the arc.
        const double v =
            std::sqrt(a * a * std::cos(x) * std::cos(x) + b * b * std::sin(x) * std::sin(x));
        sum += v * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
    }
    // For p = 0 the step h is 0, so the result is exactly 0.
    return sum * h / 3;
}

// Halves round up, so 2.5 gives 3; a plain cast would cut 2.9 down to 2.
int nearest(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

const double kHalfPi = std::acos(0.0);

} // namespace

void tst_FrotGeometry::quarterTablesKeepTheirShape()
{
    for (const auto* table : {aTblCLV, aTblCAV}) {
        for (int row = 0; row < 19; ++row) {
            QCOMPARE(table[row][0], 0);
            QCOMPARE(table[row][90], 90);
            // Equal neighbours are allowed: where the ellipse is flat, several columns round to
            // the same degree, as columns 1 to 3 of row 18 in aTblCAV all hold 0.
            for (int column = 1; column <= 90; ++column)
                QVERIFY2(table[row][column] >= table[row][column - 1],
                         qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
        }
    }
    // Row 9 is the circle, with both factors 1. The rows checked below it shrink the first factor
    // and those above it the second.
    QCOMPARE(double(aRcxRcyTbl[9][0]), 1.0);
    QCOMPARE(double(aRcxRcyTbl[9][1]), 1.0);
    QCOMPARE(aRcxRcyTbl[0][0], 0.1f);
    QCOMPARE(aRcxRcyTbl[13][1], 0.6f);
    QCOMPARE(aRcxRcyTbl[18][1], 0.1f);
}

void tst_FrotGeometry::quarterTablesFollowTheArcLength()
{
    // The console's own entries that the rule misses by a degree: (row, column) of aTblCLV.
    const QList<QPair<int, int>> consoleEntries = {{0, 20},  {0, 85}, {4, 25},
                                                   {14, 35}, {18, 5}, {18, 30}};
    // Counts the listed exceptions actually met, so that a pair outside the loops' range can't go
    // unnoticed.
    int offRule = 0;
    for (int row = 0; row < 19; ++row) {
        const double a = aRcxRcyTbl[row][0];
        const double b = aRcxRcyTbl[row][1];
        const double quarter = arcLength(a, b, kHalfPi);
        for (int column = 0; column <= 90; ++column) {
            // Parameter to angle: find p where the arc is column/90 of the quarter.
            double lo = 0, hi = kHalfPi;
            // The arc grows with p, so there is one crossing to close in on; 50 halvings shrink
            // the interval to about 1e-15. Each halving integrates anew, which makes this loop the
            // costly part: 19 * 91 * 50 = 86450 integrations of 2001 points.
            for (int i = 0; i < 50; ++i) {
                const double mid = (lo + hi) / 2;
                (arcLength(a, b, mid) < quarter * column / 90 ? lo : hi) = mid;
            }
            const double p = (lo + hi) / 2;
            // With x as the first argument atan2 measures from the top towards the right, and it
            // divides nothing by the y that is almost 0 at column 90.
            const int angle = nearest(std::atan2(a * std::sin(p), b * std::cos(p)) * 90 / kHalfPi);
            const int stored = aTblCLV[row][column];
            if (consoleEntries.contains({row, column})) {
                // Exactly one degree off is required, so an entry changed to follow the rule fails
                // here just like one that drifts further.
                QCOMPARE(std::abs(stored - angle), 1);
                ++offRule;
            } else {
                QVERIFY2(stored == angle, qPrintable(QStringLiteral("aTblCLV row %1 column %2: %3, "
                                                                    "rule %4")
                                                         .arg(row)
                                                         .arg(column)
                                                         .arg(stored)
                                                         .arg(angle)));
            }
            // Angle to parameter.
            const double q =
                column == 90 ? kHalfPi : std::atan(b / a * std::tan(column * kHalfPi / 90));
            // The inverse way: x / y = (a / b) tan p, so tan p is b / a times the tangent of the
            // angle. Column 90 skips the tangent, which has no finite value there. The share of
            // the quarter arc is then scaled to 90, and aTblCAV has no exceptions.
            const int parameter = nearest(arcLength(a, b, q) / quarter * 90);
            QVERIFY2(aTblCAV[row][column] == parameter,
                     qPrintable(QStringLiteral("aTblCAV row %1 column %2: %3, rule %4")
                                    .arg(row)
                                    .arg(column)
                                    .arg(aTblCAV[row][column])
                                    .arg(parameter)));
        }
    }
    QCOMPARE(offRule, 6);
}

void tst_FrotGeometry::tellingEntries_data()
{
    QTest::addColumn<bool>("lengthTable");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entries");
    // Each string lists columns 0, 5, 10 up to 90. These four rows take in all six exceptions of
    // the arc-length test, which accepts a degree off either way; the literal numbers here settle
    // which way.
    QTest::newRow("CLV 0") << true << 0 << "0 2 3 4 5 5 6 7 8 10 11 13 16 19 23 30 41 60 90";
    QTest::newRow("CLV 4") << true << 4 << "0 4 8 11 15 19 22 26 30 34 39 44 49 55 61 68 75 82 90";
    QTest::newRow("CLV 14") << true << 14
                            << "0 8 15 22 29 35 41 47 51 56 60 64 68 72 75 79 82 86 90";
    QTest::newRow("CLV 18") << true << 18
                            << "0 30 49 60 67 71 75 77 79 80 82 83 84 85 86 86 87 88 90";
    QTest::newRow("CAV 0") << false << 0
                           << "0 23 46 59 67 71 75 77 80 81 83 84 85 86 87 88 88 89 90";
    QTest::newRow("CAV 4") << false << 4
                           << "0 7 13 20 27 34 40 46 51 56 61 65 69 73 77 80 83 87 90";
    QTest::newRow("CAV 14") << false << 14
                            << "0 3 7 10 13 17 21 25 29 34 39 44 50 56 63 70 77 83 90";
    QTest::newRow("CAV 18") << false << 18 << "0 1 2 2 3 4 5 6 7 9 10 13 15 19 23 31 44 67 90";
}

void tst_FrotGeometry::tellingEntries()
{
    QFETCH(bool, lengthTable);
    QFETCH(int, row);
    QFETCH(QString, entries);
    const auto* table = lengthTable ? aTblCLV : aTblCAV;
    const QStringList words = entries.split(' ');
    // Must come before the loop, which indexes 19 words; a failed QCOMPARE leaves the slot.
    QCOMPARE(words.size(), 19);
    for (int i = 0; i < 19; ++i)
        QCOMPARE(int(table[row][i * 5]), words[i].toInt());
}

void tst_FrotGeometry::degreeConvert_data()
{
    QTest::addColumn<bool>("lengthTable");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("expected");
    // Row 0 of aTblCLV: column 20 holds 5, column 80 holds 41, column 5 holds 2.
    QTest::newRow("first quadrant") << true << 0 << 20 << 5;
    // The other quadrants are mirrored onto the first: 100 reads column 180 - 100 = 80 and gives
    // 180 - 41 = 139, 200 reads column 20 and gives 185, and 340 reads column 360 - 340 = 20 and
    // gives 355.
    QTest::newRow("second quadrant") << true << 0 << 100 << 180 - 41;
    QTest::newRow("third quadrant") << true << 0 << 200 << 180 + 5;
    QTest::newRow("fourth quadrant") << true << 0 << 340 << 360 - 5;
    QTest::newRow("fourth near the top") << true << 0 << 355 << 360 - 2;
    QTest::newRow("up") << true << 0 << 0 << 0;
    QTest::newRow("right") << true << 0 << 90 << 90;
    QTest::newRow("down") << true << 0 << 180 << 180;
    QTest::newRow("left") << true << 0 << 270 << 270;
    // Row 18 of aTblCAV holds 0 in columns 1 to 3 (the three degrees left of the top wrap to 0)
    // and 1 in column 5; row 4 holds 56 in column 45.
    QTest::newRow("CAV 18 at 357") << false << 18 << 357 << 0;
    // Column 1 holds 0, and 360 - 0 must come back as 0, not 360.
    QTest::newRow("CAV 18 at 359") << false << 18 << 359 << 0;
    QTest::newRow("CAV 18 at 355") << false << 18 << 355 << 360 - 1;
    QTest::newRow("CAV 4 at 135") << false << 4 << 135 << 180 - 56;
}

void tst_FrotGeometry::degreeConvert()
{
    QFETCH(bool, lengthTable);
    QFETCH(int, ratio);
    QFETCH(int, degree);
    QFETCH(int, expected);
    QCOMPARE(int(DegreeConvert(ratio, degree, lengthTable ? aTblCLV : aTblCAV)), expected);
}

void tst_FrotGeometry::circleRowIsTheIdentity()
{
    // On a circle equal arcs span equal angles, so both tables have to return their column in
    // every quadrant.
    for (int degree = 0; degree < 360; ++degree) {
        QCOMPARE(int(DegreeConvert(9, degree, aTblCLV)), degree);
        QCOMPARE(int(DegreeConvert(9, degree, aTblCAV)), degree);
    }
}

void tst_FrotGeometry::lengthTableMirrorsTheUpperLeftQuadrant()
{
    for (int ratio = 0; ratio < 19; ++ratio) {
        // Up is checked apart because its mirror image, 360, is out of range. The loop below also
        // needs aTblCLV to be above 0 from column 1 on: aTblCAV would fail it in row 18, where 359
        // gives 0 and the formula asks for 360.
        QCOMPARE(int(DegreeConvert(ratio, 0, aTblCLV)), 0);
        QCOMPARE(int(DegreeConvert(ratio, 270, aTblCLV)), 270);
        for (int x = 1; x <= 89; ++x)
            QCOMPARE(int(DegreeConvert(ratio, 360 - x, aTblCLV)),
                     360 - int(DegreeConvert(ratio, x, aTblCLV)));
    }
}

void tst_FrotGeometry::outOfRangeComesBackUnchanged()
{
    QCOMPARE(int(DegreeConvert(19, 45, aTblCLV)), 45);
    // The cast turns -1 into 65535, far above the last row, 18.
    QCOMPARE(int(DegreeConvert(static_cast<unsigned short>(-1), 100, aTblCAV)), 100);
    // A full turn is not wrapped to 0, so a caller who wants that has to do it first.
    QCOMPARE(int(DegreeConvert(4, 360, aTblCLV)), 360);
    QCOMPARE(int(DegreeConvert(4, 1000, aTblCAV)), 1000);
}

void tst_FrotGeometry::angleAfterLengthReturnsTheColumn()
{
    for (int ratio = 0; ratio < 19; ++ratio) {
        // Rounding loses more in the flattest rows, 0, 17 and 18. In row 0 columns 20 and 25 both
        // hold 5 in aTblCLV, and column 5 of aTblCAV holds 23, so 20 comes back 3 degrees off.
        const int allowed = ratio >= 1 && ratio <= 16 ? 1 : 3;
        for (int column = 0; column <= 90; ++column) {
            const int back = aTblCAV[ratio][aTblCLV[ratio][column]];
            QVERIFY2(std::abs(back - column) <= allowed,
                     qPrintable(QStringLiteral("ratio %1 column %2 comes back as %3")
                                    .arg(ratio)
                                    .arg(column)
                                    .arg(back)));
        }
    }
}

void tst_FrotGeometry::ellipseDirectionPoint_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("degree");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    // On a 40 x 20 ellipse the 45-degree point has dx = dy = 40 * 20 / sqrt(40^2 + 20^2).
    const double d45 = 800 / std::sqrt(2000.0);
    // Positive dy points up, unlike widget coordinates, and degrees run clockwise from there.
    QTest::newRow("up") << 40.0 << 20.0 << 0 << 0.0 << 20.0;
    QTest::newRow("upper right") << 40.0 << 20.0 << 45 << d45 << d45;
    QTest::newRow("lower right") << 40.0 << 20.0 << 135 << d45 << -d45;
    QTest::newRow("down") << 40.0 << 20.0 << 180 << 0.0 << -20.0;
    QTest::newRow("lower left") << 40.0 << 20.0 << 225 << -d45 << -d45;
    QTest::newRow("upper left") << 40.0 << 20.0 << 315 << -d45 << d45;
    // At 60 degrees tan^2 = 3: dy = 800 / sqrt(1600 + 3 * 400), dx = sqrt(3) dy.
    QTest::newRow("60 degrees") << 40.0 << 20.0 << 60 << std::sqrt(3.0) * 800 / std::sqrt(2800.0)
                                << 800 / std::sqrt(2800.0);
    QTest::newRow("240 degrees") << 40.0 << 20.0 << 240 << -std::sqrt(3.0) * 800 / std::sqrt(2800.0)
                                 << -800 / std::sqrt(2800.0);
    // A circle of radius 10 at 30 degrees: (5, 5 sqrt 3).
    QTest::newRow("circle 30") << 10.0 << 10.0 << 30 << 5.0 << 5 * std::sqrt(3.0);
    QTest::newRow("circle 150") << 10.0 << 10.0 << 150 << 5.0 << -5 * std::sqrt(3.0);
    QTest::newRow("tall 300") << 10.0 << 30.0 << 300 << -0.0 << 0.0;
}

void tst_FrotGeometry::ellipseDirectionPoint()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, degree);
    QFETCH(double, dx);
    QFETCH(double, dy);
    // This row gets its expected point here, matched by its name: renamed in the data slot alone,
    // it would be compared with (0, 0).
    if (QByteArray(QTest::currentDataTag()) == "tall 300") {
        // tan 300 = -sqrt 3: dy = 300 / sqrt(100 + 3 * 900), dx = -sqrt(3) dy.
        dy = 300 / std::sqrt(2800.0);
        // Uses the dy just set, so the order matters: dy is about 5.67 and dx about -9.82.
        dx = -std::sqrt(3.0) * dy;
    }
    // The leading `::` picks the free function; without it the name would mean this slot. The
    // checks use an absolute tolerance because some rows expect 0, where a relative one is of no
    // use.
    const QPointF p = ::ellipseDirectionPoint(a, b, degree);
    // The console's pi differs from the true one by 4e-9: far below a thousandth of a pixel.
    QVERIFY2(std::abs(p.x() - dx) < 1e-4, qPrintable(QString::number(p.x())));
    QVERIFY2(std::abs(p.y() - dy) < 1e-4, qPrintable(QString::number(p.y())));
}

void tst_FrotGeometry::directionPointsLieOnTheEllipse()
{
    for (int degree = 0; degree < 360; ++degree) {
        const QPointF p = ::ellipseDirectionPoint(30, 12, degree);
        // 900 and 144 are the squared half axes, 30 * 30 and 12 * 12, so a point on the ellipse
        // gives 1.
        const double onEllipse = p.x() * p.x() / 900 + p.y() * p.y() / 144;
        QVERIFY2(std::abs(onEllipse - 1) < 1e-6, qPrintable(QString::number(degree)));
        // And in the degree's own direction: clockwise from up.
        const double angle = std::atan2(p.x(), p.y()) * 90 / kHalfPi;
        // atan2 answers from -180 to 180, so the left half is shifted to match: 270 becomes -90.
        const double wanted = degree > 180 ? degree - 360 : degree;
        // At 180 a tiny x of either sign decides between 180 and -180, so only the size counts
        // there.
        QVERIFY2(std::abs(angle - wanted) < 1e-5 || (degree == 180 && std::abs(angle) > 179.9999),
                 qPrintable(QString::number(degree)));
    }
}

void tst_FrotGeometry::horizontalAxisEnds()
{
    // The console's pi keeps tan(90) finite, so the vertical part at 90 and 270 is tiny but
    // positive; the preview's reading turns it negative at 270.
    const QPointF right = ::ellipseDirectionPoint(40, 20, 90);
    QCOMPARE(right.x(), 40.0);
    // The sign is the point of this check: a plain comparison with 0 would not tell the two
    // readings apart.
    QVERIFY(right.y() > 0 && right.y() < 1e-6);
    const QPointF left = ::ellipseDirectionPoint(40, 20, 270);
    QCOMPARE(left.x(), -40.0);
    QVERIFY(left.y() > 0 && left.y() < 1e-6);
    const QPointF previewLeft = ::ellipseDirectionPoint(40, 20, 270, true);
    QCOMPARE(previewLeft.x(), -40.0);
    QVERIFY(previewLeft.y() < 0 && previewLeft.y() > -1e-6);
    // Elsewhere both readings agree.
    QCOMPARE(::ellipseDirectionPoint(40, 20, 200, true), ::ellipseDirectionPoint(40, 20, 200));
    // 271 is the next whole degree after 270, so the preview's change of sign must not reach past
    // the axis itself.
    QCOMPARE(::ellipseDirectionPoint(40, 20, 271, true), ::ellipseDirectionPoint(40, 20, 271));
}

// This main creates no application object, so a test that needs one or an event loop can't simply
// be added here. The moc file is included below because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(tst_FrotGeometry)
#include "tst_frotgeometry.moc"
